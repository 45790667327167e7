// SPDX-License-Identifier: MIT
#include "PictureModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CrossingValues.h"
#include "SceneValues.h"

namespace {

namespace v = sceneValues;

constexpr double pi = 3.14159265358979323846;
constexpr Rgb rgbOf(const float (&rgba)[4]) {
    return {asWritten(rgba[0]), asWritten(rgba[1]), asWritten(rgba[2])};
}

// The scene's own values. The model places the camera on +z looking at the origin with y up, and
// lights with one white directional light: a scene set otherwise stops the build here rather
// than drawing one picture and explaining another.
static_assert(v::eye[0] == 0 && v::eye[1] == 0 && v::eye[2] > 0 && v::centre[0] == 0 &&
                  v::centre[1] == 0 && v::centre[2] == 0 && v::up[0] == 0 && v::up[1] > 0 &&
                  v::up[2] == 0,
              "the model's camera is on +z, looking at the origin, y up");
static_assert(v::lightPosition[3] == 0 && v::lightDiffuse[0] == 1 && v::lightDiffuse[1] == 1 &&
                  v::lightDiffuse[2] == 1,
              "the model's light is white and directional");
constexpr double fieldOfViewDegrees = v::fieldOfView;
constexpr double eyeDistance = v::eye[2];
// OpenGL's default global ambient light, which the scene keeps.
constexpr double globalAmbient = 0.2;
constexpr Rgb clearColour = rgbOf(v::clearColour);
constexpr Rgb yellow = rgbOf(v::yellow);
constexpr Rgb red = rgbOf(v::red);
constexpr double redAlpha = asWritten(v::red[3]);
constexpr double yellowRadius = v::yellowRadius;
constexpr double redRadius = v::redRadius;
// The crossing chapter's second translucent sphere.
constexpr Rgb blueColour = rgbOf(crossing::blue);
constexpr double blueAlpha = asWritten(crossing::blue[3]);
constexpr double blueRadius = crossing::blueRadius;
// The perspective's near and far planes.
constexpr double zNear = v::zNear, zFar = v::zFar;
// Where the rendered polyhedron's interpolated shading strays furthest from the true sphere's:
// a surface seen nearly edge on, and the edge of the light, where N . L passes through 0.
constexpr double edgeOnCosine = 0.35;
constexpr double lightEdgeCosine = 0.15;

Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(double s, const Vec3& a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 unit(const Vec3& a) { return (1.0 / std::sqrt(dot(a, a))) * a; }

const Vec3 towardsLight = unit({v::lightPosition[0], v::lightPosition[1], v::lightPosition[2]});

double nDotL(const Vec3& normal) { return std::max(0.0, dot(unit(normal), towardsLight)); }

// The lighting equation's colour for a material whose surface has the given N . L.
Rgb litWith(const Rgb& m, double nDotL) {
    auto channel = [&](double material) {
        return std::clamp(globalAmbient * material + nDotL * material, 0.0, 1.0);
    };
    return {channel(m.r), channel(m.g), channel(m.b)};
}

struct Hit {
    Vec3 centre{};  // the sphere's, in eye space
    bool met = false;
    double nearT = 0, farT = 0;
    Vec3 nearNormal{}, farNormal{};
};

// Whether the ray t * direction from the eye (the origin of eye space) meets a sphere, and how:
// the discriminant of the equation for t, which is positive where the ray meets the sphere twice.
struct RayQuadratic {
    double a, b, disc;
};
RayQuadratic quadratic(const Vec3& direction, const Vec3& centre, double radius) {
    const double a = dot(direction, direction);
    const double b = -2.0 * dot(direction, centre);
    const double c = dot(centre, centre) - radius * radius;
    return {a, b, b * b - 4 * a * c};
}

// Where the ray t * direction from the eye meets a sphere, as its two t; met false where it
// misses.
struct Span {
    bool met = false;
    double nearT = 0, farT = 0;
};
Span spanOf(const Vec3& direction, const Vec3& centre, double radius) {
    const auto [a, b, disc] = quadratic(direction, centre, radius);
    if (disc <= 0) return {};
    return {true, (-b - std::sqrt(disc)) / (2 * a), (-b + std::sqrt(disc)) / (2 * a)};
}

// Where the ray t * direction from the eye meets a sphere, with the normals there.
Hit intersect(const Vec3& direction, const Vec3& centre, double radius) {
    const Span span = spanOf(direction, centre, radius);
    Hit hit;
    hit.centre = centre;
    if (!span.met) return hit;
    hit.met = true;
    hit.nearT = span.nearT;
    hit.farT = span.farT;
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

// When GLUT draws the facets of a sphere of the scene's slices and stacks: it draws the stacks from
// the +z pole of the sphere's own space down, each as one strip that goes round the slices, from +x
// towards -y. Whether the facet that holds point a (on the unit sphere) comes before the one that
// holds b: by their stacks, and only within one stack by their slices, which take an arctangent.
bool drawnBefore(const Vec3& a, const Vec3& b) {
    constexpr int slices = v::sphereSlices, stacks = v::sphereStacks;
    static_assert(crossing::blueSlices == slices && crossing::blueStacks == stacks,
                  "the blue sphere is as finely divided as the others");
    auto stack = [](const Vec3& p) {
        return std::min(stacks - 1,
                        static_cast<int>(std::acos(std::clamp(p.z, -1.0, 1.0)) / pi * stacks));
    };
    auto slice = [](const Vec3& p) {
        double turn = -std::atan2(p.y, p.x) / (2 * pi);
        if (turn < 0) turn += 1;
        return std::min(slices - 1, static_cast<int>(turn * slices));
    };
    const int stackA = stack(a), stackB = stack(b);
    return stackA != stackB ? stackA < stackB : slice(a) < slice(b);
}

const double halfFieldTangent = std::tan(fieldOfViewDegrees / 2 * pi / 180);

Vec3 rayThrough(int x, int y, int width, int height) {
    const double t = halfFieldTangent;
    const double aspect = static_cast<double>(width) / height;
    const double ndcX = 2.0 * (x + 0.5) / width - 1.0;
    const double ndcY = 2.0 * (y + 0.5) / height - 1.0;
    return {ndcX * t * aspect, ndcY * t, -1.0};
}

// One surface of a sphere where the ray meets it, as a fragment to be drawn.
struct Fragment {
    double depth;  // distance along the view direction; the depth test compares these
    Rgb material;
    double nDotL;
    Rgb colour;
    double alpha;
    const char* name;
    bool red;
    bool nearLayer;
    bool rough;  // where the polyhedron's shading strays furthest; see edgeOnCosine
    // Under depth peeling: the peel that takes it, counted from the nearest layer in front of
    // the opaque surface (0: none), and whether that lies beyond the last peel, so it is missing.
    int peel = 0;
    bool unpeeled = false;
};

// A sphere's layers along one ray, in the order they are drawn: none, one or both (or both
// spheres', up to four). Kept in place, as a whole picture asks for hundreds of thousands of
// them, and only the layers held are ever set or copied: most rays meet no sphere at all.
class Layers {
public:
    // Not defaulted: that would zero all four layers wherever a Layers is made with {}.
    Layers() {}
    Layers(const Layers& other) : count(other.count) {
        std::copy_n(other.at.begin(), count, at.begin());
    }
    Layers& operator=(const Layers& other) {
        count = other.count;
        std::copy_n(other.at.begin(), count, at.begin());
        return *this;
    }

    void add(const Fragment& f) { at[count++] = f; }
    Fragment& operator[](std::size_t i) { return at[i]; }
    const Fragment* begin() const { return at.data(); }
    const Fragment* end() const { return at.data() + count; }
    std::size_t size() const { return count; }
    Layers only(std::size_t i) const {
        Layers one;
        one.add(at[i]);
        return one;
    }
    // Both spheres' layers, the farthest first, as an exact blend takes them.
    Layers farToNearWith(const Layers& other) const {
        Layers all = *this;
        for (const Fragment& f : other) all.add(f);
        // At most four: an insertion sort.
        for (std::size_t i = 1; i < all.count; ++i)
            for (std::size_t j = i; j > 0 && all.at[j - 1].depth < all.at[j].depth; --j)
                std::swap(all.at[j - 1], all.at[j]);
        return all;
    }

private:
    // Beyond count left as a Fragment's own initialisers leave it.
    std::array<Fragment, 4> at;
    std::size_t count = 0;
};

// The state one pass of the frame draws with.
struct PassState {
    bool depthTest = true;
    bool depthWrite = true;
    bool blend = false;
    Mix mix = Mix::over;
    // How many times each fragment drawn is rounded to the framebuffer's precision.
    int writes = 1;
};

// What blending one fragment over the colour under it gives, as the pass mixes them.
Rgb mixed(Mix mix, const Fragment& f, const Rgb& under) {
    const double a = f.alpha;
    switch (mix) {
        case Mix::transmit:
            return {(1 - a) * under.r, (1 - a) * under.g, (1 - a) * under.b};
        case Mix::add:
            return {std::min(1.0, under.r + a * f.colour.r),
                    std::min(1.0, under.g + a * f.colour.g),
                    std::min(1.0, under.b + a * f.colour.b)};
        case Mix::over:
            break;
    }
    return blendOver(f.colour, a, under);
}

// A pixel's colour and depth buffer, and the record of what was written to it: in words when
// named, surface by surface when told is given.
struct Pixel {
    Rgb colour = clearColour;
    double depth = INFINITY;
    int passes = 0;
    bool rough = false;
    bool named = true;
    std::string written;
    std::vector<SurfaceStory>* told = nullptr;

    // The frame's clear: colour always, depth only when depth writes are on.
    void clear(bool depthToo) {
        colour = clearColour;
        passes = 0;
        rough = false;
        written.clear();
        if (told) told->clear();
        if (depthToo) depth = INFINITY;
    }

    // Draws one sphere's fragments on this pixel in the order the sphere is drawn, as drawing
    // step step.
    void draw(const Layers& fragments, const PassState& state, int step) {
        for (const Fragment& f : fragments) {
            const bool passes = (!state.depthTest || f.depth < depth) && !f.unpeeled;
            const Rgb under = colour;
            const double held = depth;
            if (passes) {
                colour = state.blend ? mixed(state.mix, f, colour) : f.colour;
                if (state.depthWrite) depth = f.depth;
                this->passes += state.writes;
                rough = rough || f.rough;
                if (named) written += written.empty() ? f.name : std::string(" + ") + f.name;
            }
            if (told)
                told->push_back({f.name, f.red, f.nearLayer, step, windowDepth(f.depth),
                                 windowDepth(held), state.depthTest, passes, state.depthWrite,
                                 f.material, f.nDotL, f.colour, f.alpha, state.blend, under, colour,
                                 state.mix, f.peel, f.unpeeled});
        }
    }

    Expectation expectation() const {
        return {colour, passes, passes ? written : "white", rough, windowDepth(depth)};
    }
};

// Which sphere: whether it is the red one, whether it is drawn in the translucent pass, and what
// its layers are called.
struct SphereNames {
    bool red;
    bool translucent;
    const char* nearName;
    const char* farName;
};
constexpr SphereNames yellowNames{false, false, "yellow front", "yellow back"};
constexpr SphereNames redNames{true, true, "red near", "red far"};
constexpr SphereNames blueNames{false, true, "blue near", "blue far"};

// Whether the plan's translucent pass takes every layer far to near, whatever order its
// triangles come in.
bool sortsLayers(const DrawingPlan& plan) {
    return plan.blueSphere && plan.translucentOrder == TranslucentOrder::farToNear;
}

// A sphere's two surfaces along a ray, in the order GLUT draws the facets that hold them (with
// the view not turned, the near one first), unless the plan's translucent pass sorts them by
// depth anyway: working out the facets' order takes an arccosine or two a layer. With colour
// material off, the material is what colour material last made it: the current colour when it was
// switched on, white with alpha 1.
Layers fragments(const ViewMatrix& view, const Vec3& ray, const Hit& hit, const Rgb& colour,
                 double alpha, const DrawingPlan& plan, const SphereNames& names) {
    if (!hit.met) return {};
    const Rgb material = plan.colourMaterial ? colour : Rgb{1, 1, 1};
    const double a = plan.colourMaterial ? alpha : 1.0;
    const Vec3 along = unit(ray);
    auto rough = [&](const Vec3& normal) {
        return std::fabs(dot(normal, along)) < edgeOnCosine ||
               std::fabs(dot(normal, towardsLight)) < lightEdgeCosine;
    };
    auto fragment = [&](double t, const Vec3& normal, const char* name, bool near) {
        const double d = nDotL(normal);
        return Fragment{t,    material,  d,    litWith(material, d), a,
                        name, names.red, near, rough(normal)};
    };
    Layers both;
    both.add(fragment(hit.nearT, hit.nearNormal, names.nearName, true));
    both.add(fragment(hit.farT, hit.farNormal, names.farName, false));
    if (names.translucent && sortsLayers(plan)) return both;
    const Vec3 centre = toScene(view, hit.centre);
    auto onSphere = [&](double t) { return unit(toScene(view, t * ray) - centre); };
    if (drawnBefore(onSphere(hit.farT), onSphere(hit.nearT))) std::swap(both[0], both[1]);
    return both;
}

}  // namespace

Rgb litColour(const Rgb& m, const Vec3& normal) { return litWith(m, nDotL(normal)); }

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

namespace {

// How one frame is drawn on a pixel: through which view, as which plan, where the spheres' centres
// lie in eye space, with what red alpha and how many of its steps (0 for all). With otherOrder, a
// pass that blends both layers of a sphere takes them in the order opposite to its triangles'.
struct FrameDrawing {
    const ViewMatrix& view;
    const DrawingPlan& plan;
    SpherePlaces places;
    double alpha = redAlpha;
    int steps = 0;
    bool otherOrder = false;
};

// The layers far to near as depth peeling takes them at a pixel whose depth buffer holds depth
// (the opaque surface's): those in front of it numbered from the nearest, peel 1, and those
// beyond the last of peels peels marked missing.
Layers peeled(Layers layers, double depth, int peels) {
    int peel = 0;
    for (std::size_t i = layers.size(); i-- > 0;) {
        Fragment& f = layers[i];
        if (f.depth >= depth) continue;
        f.peel = ++peel;
        f.unpeeled = peel > peels;
    }
    return layers;
}

// The translucent pass with the blue sphere beside the red one, in the plan's order: red then
// blue, each a step; the farther centre first, each a step; every layer far to near in one, or
// peeled; or with no order, all the layers in each of two passes, a step each.
void drawWithBlue(Pixel& pixel, const FrameDrawing& frame, const Vec3& ray, const Layers& redLayers,
                  const PassState& pass, int step) {
    const Vec3& centre = frame.places.blue;
    const Layers blue = fragments(frame.view, ray, intersect(ray, centre, blueRadius), blueColour,
                                  blueAlpha, frame.plan, blueNames);
    auto taken = [&](int s) { return frame.steps == 0 || s <= frame.steps; };
    switch (frame.plan.translucentOrder) {
        case TranslucentOrder::farToNear: {
            if (!taken(step)) return;
            const Layers all = redLayers.farToNearWith(blue);
            if (frame.plan.peels == 0) return pixel.draw(all, pass, step);
            // Each layer's colour is rounded when peeled, as is its alpha, and the composite
            // that blends them in rounds once more.
            PassState peeling = pass;
            peeling.writes = 3;
            const Layers layers = peeled(all, pixel.depth, frame.plan.peels);
            // Each peel is a step, which shows its layer alone over white; the composite is the
            // step after the last peel.
            const int alone = frame.steps == 0 ? 0 : frame.steps - step + 1;
            if (alone < 1 || alone > frame.plan.peels) return pixel.draw(layers, peeling, step);
            Layers one;
            for (const Fragment& f : layers)
                if (f.peel == alone && !f.unpeeled) one.add(f);
            pixel.colour = clearColour;
            pixel.passes = 0;
            pixel.written.clear();
            pixel.draw(one, peeling, step);
            return;
        }
        case TranslucentOrder::orderFree: {
            PassState transmit = pass, add = pass;
            transmit.mix = Mix::transmit;
            add.mix = Mix::add;
            const Layers all = redLayers.farToNearWith(blue);
            if (taken(step)) pixel.draw(all, transmit, step);
            if (taken(step + 1)) pixel.draw(all, add, step + 1);
            return;
        }
        case TranslucentOrder::farCentreFirst:
            // Eye space looks down -z: the farther centre has the lower z.
            if (centre.z < frame.places.red.z) {
                if (taken(step)) pixel.draw(blue, pass, step);
                if (taken(step + 1)) pixel.draw(redLayers, pass, step + 1);
                return;
            }
            break;
        case TranslucentOrder::redThenBlue:
            break;
    }
    if (taken(step)) pixel.draw(redLayers, pass, step);
    if (taken(step + 1)) pixel.draw(blue, pass, step + 1);
}

// Draws one frame on a pixel: the opaque pass, then the translucent pass, each with the state
// the plan gives it, or in the other order.
void drawFrame(Pixel& pixel, const FrameDrawing& frame, const Vec3& ray) {
    const DrawingPlan& plan = frame.plan;
    const auto opaque =
        fragments(frame.view, ray, intersect(ray, frame.places.yellow, yellowRadius), yellow, 1.0,
                  plan, yellowNames);
    auto translucent = fragments(frame.view, ray, intersect(ray, frame.places.red, redRadius), red,
                                 frame.alpha, plan, redNames);
    // The back faces, the far layer, in a pass of their own before the front faces.
    if (plan.farLayerFirst && translucent.size() == 2 &&
        translucent[0].depth < translucent[1].depth)
        std::swap(translucent[0], translucent[1]);
    if (frame.otherOrder && !plan.farLayerFirst && translucent.size() == 2)
        std::swap(translucent[0], translucent[1]);
    // Depth writes off for the opaque pass are off from before the clear, which obeys them.
    const PassState opaquePass{true, plan.opaqueWritesDepth, false};
    const PassState translucentPass{plan.translucentDepthTested, plan.translucentWritesDepth, true};
    auto taken = [&](int step) { return frame.steps == 0 || step <= frame.steps; };
    // Back faces first draws the sphere twice, culled each time, so each layer is a step.
    auto drawTranslucent = [&](int step) {
        if (plan.blueSphere)
            return drawWithBlue(pixel, frame, ray, translucent, translucentPass, step);
        if (!plan.farLayerFirst || translucent.size() < 2) {
            if (taken(step)) pixel.draw(translucent, translucentPass, step);
            return;
        }
        if (taken(step)) pixel.draw(translucent.only(0), translucentPass, step);
        if (taken(step + 1)) pixel.draw(translucent.only(1), translucentPass, step + 1);
    };
    if (taken(drawingStep::clear)) pixel.clear(opaquePass.depthWrite);
    if (plan.translucentFirst) {
        // The translucent pass takes the opaque sphere's place in the order, and it the next.
        drawTranslucent(drawingStep::opaqueSphere);
        const int opaqueStep = drawingStep::opaqueSphere + (plan.farLayerFirst ? 2 : 1);
        if (taken(opaqueStep)) pixel.draw(opaque, opaquePass, opaqueStep);
    } else {
        if (taken(drawingStep::opaqueSphere))
            pixel.draw(opaque, opaquePass, drawingStep::opaqueSphere);
        drawTranslucent(drawingStep::translucentPass);
    }
}

}  // namespace

double pictureTolerance(int channelBits, int passes) {
    // The largest difference between the polyhedral sphere and the true one seen on 8-bit
    // channels once rounding is accounted for.
    constexpr double geometryAllowance = 4.5 / 255;
    const double step = 1.0 / ((1 << channelBits) - 1);
    return geometryAllowance + passes * step / 2;
}

double distance(const Rgb& a, const Rgb& b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// Without a library call, as a whole picture asks for half a million of them.
int levelOf(double intensity) {
    return static_cast<int>(std::clamp(intensity, 0.0, 1.0) * 255 + 0.5);
}

double windowDepth(double eyeDepth) {
    if (std::isinf(eyeDepth)) return 1.0;
    const double ndc =
        (zFar + zNear) / (zFar - zNear) - 2 * zFar * zNear / ((zFar - zNear) * eyeDepth);
    return (ndc + 1) / 2;
}

double eyeDepthOf(double depth) {
    if (depth >= 1.0) return INFINITY;
    const double ndc = 2 * depth - 1;
    return 2 * zFar * zNear / ((zFar + zNear) - ndc * (zFar - zNear));
}

namespace {

// Where the spheres' centres lie in eye space through view, the yellow sphere at offset.
SpherePlaces placesOf(const ViewMatrix& view, double offset, const Vec3& blueCentre) {
    return {toEye(view, {offset, 0, 0}), toEye(view, {0, 0, 0}), toEye(view, blueCentre)};
}

// A pixel of the model's frame as the frame starts: the depth the earlier frames left, or was read.
Pixel startingPixel(const SceneModel& model, const Vec3& ray) {
    Pixel pixel;
    if (model.depthAtStart) {
        pixel.depth = eyeDepthOf(*model.depthAtStart);
    } else {
        pixel.named = false;
        for (const EarlierFrame& frame : model.before)
            drawFrame(pixel,
                      {model.modelview, frame.plan,
                       placesOf(model.modelview, frame.offset, model.blueCentre)},
                      ray);
        pixel.named = true;
    }
    return pixel;
}

// The same, for the frame's colour and depth alone: a frame whose clear resets the depth buffer
// shows nothing of what came before it, so only a story, which tells what the clear found, or a
// frame that keeps the depth needs the earlier frames drawn.
Pixel startingPixelSeen(const SceneModel& model, const Vec3& ray) {
    return model.plan.opaqueWritesDepth ? Pixel{} : startingPixel(model, ray);
}

// Whether that start is drawn from earlier frames, rather than given or wiped by the clear.
bool startDrawsEarlierFrames(const SceneModel& model) {
    return !model.plan.opaqueWritesDepth && !model.depthAtStart && !model.before.empty();
}

FrameDrawing thisFrame(const SceneModel& model, const SpherePlaces& places) {
    return {model.modelview, model.plan, places, model.redAlpha, model.steps};
}

// Where the spheres of the model's own frame lie.
SpherePlaces placesOf(const SceneModel& model) {
    return placesOf(model.modelview, model.offset, model.blueCentre);
}

}  // namespace

Expectation SceneModel::expect(int x, int y) const {
    const Vec3 ray = rayThrough(x, y, width, height);
    Pixel pixel = startingPixelSeen(*this, ray);
    drawFrame(pixel, thisFrame(*this, placesOf(*this)), ray);
    return pixel.expectation();
}

Expectation SceneModel::colourAndDepth(int x, int y) const {
    return FramePixels(*this).colourAndDepth(x, y);
}

PixelStory SceneModel::story(int x, int y) const {
    const Vec3 ray = rayThrough(x, y, width, height);
    const Pixel start = startingPixel(*this, ray);
    PixelStory story{};
    story.clearsDepth = plan.opaqueWritesDepth;
    story.depthAtStart = windowDepth(start.depth);
    Pixel pixel = start;
    pixel.told = &story.surfaces;
    FrameDrawing drawing = thisFrame(*this, placesOf(*this));
    drawFrame(pixel, drawing, ray);
    story.expected = pixel.expectation();

    // The red sphere's two layers, when one pass blends both and the frame gets that far.
    int redDrawn = 0;
    for (const SurfaceStory& s : story.surfaces)
        if (s.red && s.passes) ++redDrawn;
    if (redDrawn == 2 && !plan.farLayerFirst) {
        story.sharedPass = "the red sphere";
        for (const SurfaceStory& s : story.surfaces)
            if (s.red) {
                story.farFirst = !s.nearLayer;
                break;
            }
        Pixel other = start;
        other.named = false;
        drawing.otherOrder = true;
        drawFrame(other, drawing, ray);
        story.otherOrder = other.colour;
    }
    return story;
}

Rgb SceneModel::translucentOver(int x, int y, const Rgb& under, double depth) const {
    return FramePixels(*this).translucentOver(x, y, under, depth);
}

int SceneModel::translucentLayers(int x, int y) const {
    return FramePixels(*this).translucentLayers(x, y);
}

FramePixels::FramePixels(const SceneModel& model) : model(model), places(placesOf(model)) {}

// Most of a window is background: a ray that meets no sphere of the frame, when no earlier frame
// is drawn first, only sees the clear (which leaves the depth it starts with when depth writes are
// off), and that is all that is drawn for it.
Expectation FramePixels::colourAndDepth(int x, int y) const {
    const Vec3 ray = rayThrough(x, y, model.width, model.height);
    auto misses = [&](const Vec3& centre, double radius) {
        return quadratic(ray, centre, radius).disc <= 0;
    };
    if (!startDrawsEarlierFrames(model) && misses(places.red, redRadius) &&
        misses(places.yellow, yellowRadius) &&
        (!model.plan.blueSphere || misses(places.blue, blueRadius)))
        return {clearColour, 0, "white", false, windowDepth(startingPixelSeen(model, ray).depth)};
    Pixel pixel = startingPixelSeen(model, ray);
    pixel.named = false;
    drawFrame(pixel, thisFrame(model, places), ray);
    return pixel.expectation();
}

Rgb FramePixels::translucentOver(int x, int y, const Rgb& under, double depth) const {
    const Vec3 ray = rayThrough(x, y, model.width, model.height);
    Pixel pixel;
    pixel.named = false;
    pixel.colour = under;
    pixel.depth = eyeDepthOf(depth);
    const DrawingPlan& plan = model.plan;
    const Layers redLayers = fragments(model.modelview, ray, intersect(ray, places.red, redRadius),
                                       red, model.redAlpha, plan, redNames);
    const PassState pass{plan.translucentDepthTested, plan.translucentWritesDepth, true};
    if (plan.blueSphere)
        drawWithBlue(pixel, thisFrame(model, places), ray, redLayers, pass,
                     drawingStep::translucentPass);
    else
        pixel.draw(redLayers, pass, drawingStep::translucentPass);
    return pixel.colour;
}

// Counts the translucent surfaces in front of the opaque one.
int FramePixels::translucentLayers(int x, int y) const {
    const Vec3 ray = rayThrough(x, y, model.width, model.height);
    const Span opaque = spanOf(ray, places.yellow, yellowRadius);
    const double behind = opaque.met ? opaque.nearT : INFINITY;
    int count = 0;
    auto add = [&](const Span& span) {
        if (span.met) count += (span.nearT < behind) + (span.farT < behind);
    };
    add(spanOf(ray, places.red, redRadius));
    if (model.plan.blueSphere) add(spanOf(ray, places.blue, blueRadius));
    return count;
}

std::vector<int> layerPicture(const SceneModel& model) {
    const FramePixels pixels(model);
    std::vector<int> layers;
    layers.reserve(static_cast<std::size_t>(model.width) * model.height);
    for (int y = 0; y < model.height; ++y)
        for (int x = 0; x < model.width; ++x) layers.push_back(pixels.translucentLayers(x, y));
    return layers;
}

std::vector<int> layerCounts(const SceneModel& model) {
    std::vector<int> pixels;
    for (const int layers : layerPicture(model)) {
        const auto count = static_cast<std::size_t>(layers);
        if (pixels.size() <= count) pixels.resize(count + 1);
        ++pixels[count];
    }
    return pixels;
}

std::vector<float> depthPicture(const SceneModel& model) {
    const FramePixels pixels(model);
    std::vector<float> depth(static_cast<std::size_t>(model.width) * model.height);
    for (int y = 0; y < model.height; ++y)
        for (int x = 0; x < model.width; ++x)
            depth[static_cast<std::size_t>(y) * model.width + x] =
                static_cast<float>(pixels.colourAndDepth(x, y).depth);
    return depth;
}
