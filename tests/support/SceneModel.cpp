// SPDX-License-Identifier: MIT
#include "SceneModel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "Image.h"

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

namespace {

// Draws one frame on a pixel: the opaque pass, then the translucent pass, each with the state the
// plan gives it, or in the other order. Each sphere's fragments are in the order GLUT draws them:
// it builds its sphere from the +z pole to the -z pole, so with the view not turned the near
// surface comes before the far one.
void drawFrame(Pixel& pixel, const DrawingPlan& plan, const Vec3& ray, double offset,
               double alpha = redAlpha, int steps = 0) {
    const auto opaque = fragments(ray, intersect(ray, {offset, 0, -eyeDistance}, yellowRadius),
                                  yellow, 1.0, plan.colourMaterial, "yellow front", "yellow back");
    auto translucent = fragments(ray, intersect(ray, {0, 0, -eyeDistance}, redRadius), red, alpha,
                                 plan.colourMaterial, "red near", "red far");
    // The back faces, the far layer, in a pass of their own before the front faces.
    if (plan.farLayerFirst) std::reverse(translucent.begin(), translucent.end());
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
    for (const EarlierFrame& frame : before) drawFrame(pixel, frame.plan, ray, frame.offset);
    drawFrame(pixel, plan, ray, offset, redAlpha, steps);
    return pixel.expectation();
}

bool SceneModel::steadyAround(int x, int y, int margin) const {
    const std::string region = expect(x, y).region;
    for (int dy = -margin; dy <= margin; ++dy)
        for (int dx = -margin; dx <= margin; ++dx)
            if (expect(x + dx, y + dy).region != region) return false;
    return true;
}

::testing::AssertionResult matchesOnGrid(const Image& image, const SceneModel& model,
                                         int channelBits, int step, int bottom) {
    // The regions the model predicts, and how much of the window each covers, sampled every few
    // pixels: a comparison that leaves one of the larger ones out has not looked at the picture.
    constexpr int sample = 4;
    std::map<std::string, int> covered, probed;
    for (int y = 0; y < model.height; y += sample)
        for (int x = 0; x < model.width; x += sample) ++covered[model.expect(x, y).region];

    int probes = 0, differing = 0;
    std::string examples;
    for (int y = bottom; y < model.height - 4; y += step)
        for (int x = 8; x < model.width - 4; x += step) {
            if (!model.steadyAround(x, y, 3)) continue;
            const Expectation e = model.expect(x, y);
            if (e.rough) continue;
            ++probes;
            ++probed[e.region];
            const auto near = pixelNear(e.region, x, y, e.colour, image.at(x, y),
                                        pictureTolerance(channelBits, e.passes));
            if (!near && ++differing <= 10) examples += std::string("\n  ") + near.message();
        }

    std::string unprobed;
    const int samples =
        ((model.width + sample - 1) / sample) * ((model.height + sample - 1) / sample);
    for (const auto& [region, count] : covered)
        if (100.0 * count / samples >= minimumRegionPercent && probed[region] == 0)
            unprobed += "\n  " + region + " (" + std::to_string(100 * count / samples) +
                        " % of the window)";
    if (!unprobed.empty())
        return ::testing::AssertionFailure()
               << probes << " probes compared, none of them in these regions that the model "
               << "predicts, so the picture was not checked there:" << unprobed;
    if (differing == 0) return ::testing::AssertionSuccess() << probes << " probes agree";
    return ::testing::AssertionFailure()
           << differing << " of " << probes
           << " probes differ from the model, among them:" << examples;
}
