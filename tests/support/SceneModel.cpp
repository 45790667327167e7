// SPDX-License-Identifier: MIT
#include "SceneModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double fieldOfViewDegrees = 40.0;
constexpr double eyeDistance = 4.0;
constexpr double globalAmbient = 0.2;
constexpr Rgb white{1, 1, 1};
constexpr Rgb yellow{1, 1, 0};
constexpr Rgb red{1, 0, 0};
constexpr double redAlpha = 0.4;
constexpr double yellowRadius = 0.5;
constexpr double redRadius = 0.8;
// Where the rendered polyhedron's interpolated shading strays furthest from the true sphere's:
// a surface seen nearly edge on, and the edge of the light, where N . L passes through 0.
constexpr double edgeOnCosine = 0.35;
constexpr double lightEdgeCosine = 0.15;

Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(double s, const Vec3& a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 unit(const Vec3& a) { return (1.0 / std::sqrt(dot(a, a))) * a; }

double nDotL(const Vec3& normal) { return std::max(0.0, dot(unit(normal), unit({1, 1, 1}))); }

struct Hit {
    bool met = false;
    double nearT = 0, farT = 0;
    Vec3 nearNormal{}, farNormal{};
};

// Where the ray t * direction from the eye (the origin of eye space) meets a sphere.
Hit intersect(const Vec3& direction, const Vec3& centre, double radius) {
    const double a = dot(direction, direction);
    const double b = -2.0 * dot(direction, centre);
    const double c = dot(centre, centre) - radius * radius;
    const double disc = b * b - 4 * a * c;
    Hit hit;
    if (disc <= 0) return hit;
    hit.met = true;
    hit.nearT = (-b - std::sqrt(disc)) / (2 * a);
    hit.farT = (-b + std::sqrt(disc)) / (2 * a);
    hit.nearNormal = unit(hit.nearT * direction - centre);
    hit.farNormal = unit(hit.farT * direction - centre);
    return hit;
}

Vec3 rayThrough(int x, int y, int width, int height) {
    const double t = std::tan(fieldOfViewDegrees / 2 * pi / 180);
    const double aspect = static_cast<double>(width) / height;
    const double ndcX = 2.0 * (x + 0.5) / width - 1.0;
    const double ndcY = 2.0 * (y + 0.5) / height - 1.0;
    return {ndcX * t * aspect, ndcY * t, -1.0};
}

// One surface of a sphere where the ray meets it, as a fragment to be drawn.
struct Fragment {
    double depth;  // distance along the ray; the depth test compares these
    Rgb colour;
    double alpha;
    const char* name;
    bool rough;  // where the polyhedron's shading strays furthest; see edgeOnCosine
};

// The state one pass of the frame draws with.
struct PassState {
    bool depthTest = true;
    bool depthWrite = true;
    bool blend = false;
};

// A pixel's colour and depth buffer, and the record of what was written to it.
struct Pixel {
    Rgb colour = white;
    double depth = INFINITY;
    int passes = 0;
    bool rough = false;
    std::string written;

    // Draws one sphere's fragments on this pixel in the order the sphere is drawn. GLUT builds
    // its sphere from the +z pole to the -z pole, so with the view not turned the near surface
    // is drawn before the far one.
    void draw(const std::vector<Fragment>& fragments, const PassState& state) {
        for (const Fragment& f : fragments) {
            if (state.depthTest && !(f.depth < depth)) continue;
            colour = state.blend ? blendOver(f.colour, f.alpha, colour) : f.colour;
            if (state.depthWrite) depth = f.depth;
            ++passes;
            rough = rough || f.rough;
            written += written.empty() ? f.name : std::string(" + ") + f.name;
        }
    }

    Expectation expectation() const { return {colour, passes, passes ? written : "white", rough}; }
};

// A sphere's two surfaces along a ray. With colour material off, the material is what colour
// material last made it: the current colour when it was switched on, white with alpha 1.
std::vector<Fragment> fragments(const Vec3& ray, const Hit& hit, const Rgb& colour, double alpha,
                                bool colourMaterial, const char* nearName, const char* farName) {
    if (!hit.met) return {};
    const Rgb material = colourMaterial ? colour : Rgb{1, 1, 1};
    const double a = colourMaterial ? alpha : 1.0;
    auto rough = [&](const Vec3& normal) {
        return std::fabs(dot(normal, unit(ray))) < edgeOnCosine ||
               std::fabs(dot(normal, unit({1, 1, 1}))) < lightEdgeCosine;
    };
    return {{hit.nearT, litColour(material, hit.nearNormal), a, nearName, rough(hit.nearNormal)},
            {hit.farT, litColour(material, hit.farNormal), a, farName, rough(hit.farNormal)}};
}

}  // namespace

Rgb litColour(const Rgb& m, const Vec3& normal) {
    const double d = nDotL(normal);
    auto channel = [&](double material) {
        return std::clamp(globalAmbient * material + d * material, 0.0, 1.0);
    };
    return {channel(m.r), channel(m.g), channel(m.b)};
}

Rgb blendOver(const Rgb& s, double alpha, const Rgb& d) {
    return {alpha * s.r + (1 - alpha) * d.r, alpha * s.g + (1 - alpha) * d.g,
            alpha * s.b + (1 - alpha) * d.b};
}

bool SceneModel::meetsYellow(int x, int y) const {
    return intersect(rayThrough(x, y, width, height), {offset, 0, -eyeDistance}, yellowRadius).met;
}

Expectation SceneModel::expect(int x, int y) const {
    const Vec3 ray = rayThrough(x, y, width, height);
    const bool colourMaterial = mistake != Mistake::noColourMaterial;
    const auto opaque = fragments(ray, intersect(ray, {offset, 0, -eyeDistance}, yellowRadius),
                                  yellow, 1.0, colourMaterial, "yellow front", "yellow back");
    const auto translucent = fragments(ray, intersect(ray, {0, 0, -eyeDistance}, redRadius), red,
                                       redAlpha, colourMaterial, "red near", "red far");

    PassState opaquePass;
    PassState translucentPass{true, false, true};
    Pixel pixel;
    switch (mistake) {
        case Mistake::none:
        case Mistake::noColourMaterial:
            break;
        case Mistake::translucentWritesDepth:
            translucentPass.depthWrite = true;
            break;
        case Mistake::translucentNotDepthTested:
            translucentPass.depthTest = false;
            break;
        case Mistake::translucentFirst:
            pixel.draw(translucent, translucentPass);
            pixel.draw(opaque, opaquePass);
            return pixel.expectation();
        case Mistake::depthNeverCleared: {
            // The first frame cleared depth and wrote its yellow sphere's front into it; since
            // then neither the clear nor any pass writes depth.
            const Hit first = intersect(ray, {firstOffset, 0, -eyeDistance}, yellowRadius);
            if (first.met) pixel.depth = first.nearT;
            opaquePass.depthWrite = false;
            break;
        }
    }
    pixel.draw(opaque, opaquePass);
    pixel.draw(translucent, translucentPass);
    return pixel.expectation();
}

bool SceneModel::steadyAround(int x, int y, int margin) const {
    const std::string region = expect(x, y).region;
    for (int dy = -margin; dy <= margin; ++dy)
        for (int dx = -margin; dx <= margin; ++dx)
            if (expect(x + dx, y + dy).region != region) return false;
    return true;
}
