// SPDX-License-Identifier: MIT
#include "PictureModel.h"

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
    Vec3 centre{};  // the sphere's, in eye space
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
    hit.centre = centre;
    if (disc <= 0) return hit;
    hit.met = true;
    hit.nearT = (-b - std::sqrt(disc)) / (2 * a);
    hit.farT = (-b + std::sqrt(disc)) / (2 * a);
    hit.nearNormal = unit(hit.nearT * direction - centre);
    hit.farNormal = unit(hit.farT * direction - centre);
    return hit;
}

// Where a point of the scene's own space lies in eye space, through the modelview matrix.
Vec3 toEye(const ViewMatrix& m, const Vec3& p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Where a point of eye space lies in the scene's own space, through a rigid modelview matrix.
Vec3 toScene(const ViewMatrix& m, const Vec3& e) {
    const Vec3 d{e.x - m[12], e.y - m[13], e.z - m[14]};
    return {m[0] * d.x + m[1] * d.y + m[2] * d.z, m[4] * d.x + m[5] * d.y + m[6] * d.z,
            m[8] * d.x + m[9] * d.y + m[10] * d.z};
}

// When GLUT draws the facet of a sphere of 32 slices and stacks that holds a point, counted in
// facets: it draws the stacks from the +z pole of the sphere's own space down, each as one strip
// that goes round the slices, from +x towards -y.
int facetOrder(const Vec3& onUnitSphere) {
    constexpr int slices = 32, stacks = 32;
    const double z = std::clamp(onUnitSphere.z, -1.0, 1.0);
    const int stack = std::min(stacks - 1, static_cast<int>(std::acos(z) / pi * stacks));
    double turn = -std::atan2(onUnitSphere.y, onUnitSphere.x) / (2 * pi);
    if (turn < 0) turn += 1;
    const int slice = std::min(slices - 1, static_cast<int>(turn * slices));
    return stack * slices + slice;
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

    // The frame's clear: colour always, depth only when depth writes are on.
    void clear(bool depthToo) {
        colour = white;
        passes = 0;
        rough = false;
        written.clear();
        if (depthToo) depth = INFINITY;
    }

    // Draws one sphere's fragments on this pixel in the order the sphere is drawn.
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

// A sphere's two surfaces along a ray, in the order GLUT draws the facets that hold them (with
// the view not turned, the near one first). With colour material off, the material is what
// colour material last made it: the current colour when it was switched on, white with alpha 1.
std::vector<Fragment> fragments(const ViewMatrix& view, const Vec3& ray, const Hit& hit,
                                const Rgb& colour, double alpha, bool colourMaterial,
                                const char* nearName, const char* farName) {
    if (!hit.met) return {};
    const Rgb material = colourMaterial ? colour : Rgb{1, 1, 1};
    const double a = colourMaterial ? alpha : 1.0;
    auto rough = [&](const Vec3& normal) {
        return std::fabs(dot(normal, unit(ray))) < edgeOnCosine ||
               std::fabs(dot(normal, unit({1, 1, 1}))) < lightEdgeCosine;
    };
    std::vector<Fragment> both = {
        {hit.nearT, litColour(material, hit.nearNormal), a, nearName, rough(hit.nearNormal)},
        {hit.farT, litColour(material, hit.farNormal), a, farName, rough(hit.farNormal)}};
    const Vec3 centre = toScene(view, hit.centre);
    auto order = [&](double t) {
        const Vec3 p = toScene(view, t * ray);
        return facetOrder(unit(p - centre));
    };
    if (order(hit.farT) < order(hit.nearT)) std::swap(both[0], both[1]);
    return both;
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

ViewMatrix unturnedView() {
    ViewMatrix m{};
    m[0] = m[5] = m[10] = m[15] = 1;
    m[14] = -eyeDistance;
    return m;
}

bool SceneModel::meetsYellow(int x, int y) const {
    return intersect(rayThrough(x, y, width, height), toEye(modelview, {offset, 0, 0}),
                     yellowRadius)
        .met;
}

namespace {

// Draws one frame on a pixel through the view given: the opaque pass, then the translucent pass,
// each with the state the plan gives it, or in the other order.
void drawFrame(Pixel& pixel, const ViewMatrix& view, const DrawingPlan& plan, const Vec3& ray,
               double offset, double alpha = redAlpha, int steps = 0) {
    const auto opaque =
        fragments(view, ray, intersect(ray, toEye(view, {offset, 0, 0}), yellowRadius), yellow, 1.0,
                  plan.colourMaterial, "yellow front", "yellow back");
    auto translucent = fragments(view, ray, intersect(ray, toEye(view, {0, 0, 0}), redRadius), red,
                                 alpha, plan.colourMaterial, "red near", "red far");
    // The back faces, the far layer, in a pass of their own before the front faces.
    if (plan.farLayerFirst && translucent.size() == 2 &&
        translucent[0].depth < translucent[1].depth)
        std::swap(translucent[0], translucent[1]);
    // Depth writes off for the opaque pass are off from before the clear, which obeys them.
    const PassState opaquePass{true, plan.opaqueWritesDepth, false};
    const PassState translucentPass{plan.translucentDepthTested, plan.translucentWritesDepth, true};
    auto taken = [&](int step) { return steps == 0 || step <= steps; };
    if (taken(1)) pixel.clear(opaquePass.depthWrite);
    if (plan.translucentFirst) {
        if (taken(2)) pixel.draw(translucent, translucentPass);
        if (taken(3)) pixel.draw(opaque, opaquePass);
    } else {
        if (taken(2)) pixel.draw(opaque, opaquePass);
        if (taken(3)) pixel.draw(translucent, translucentPass);
    }
}

}  // namespace

Expectation SceneModel::expect(int x, int y) const {
    const Vec3 ray = rayThrough(x, y, width, height);
    Pixel pixel;
    for (const EarlierFrame& frame : before)
        drawFrame(pixel, modelview, frame.plan, ray, frame.offset);
    drawFrame(pixel, modelview, plan, ray, offset, redAlpha, steps);
    return pixel.expectation();
}

bool SceneModel::steadyAround(int x, int y, int margin) const {
    const std::string region = expect(x, y).region;
    for (int dy = -margin; dy <= margin; ++dy)
        for (int dx = -margin; dx <= margin; ++dx)
            if (expect(x + dx, y + dy).region != region) return false;
    return true;
}
