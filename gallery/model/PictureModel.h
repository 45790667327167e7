// SPDX-License-Identifier: MIT
// What the scene's frame should look like, computed from first principles rather than drawn: a
// ray from the eye through each pixel, the true spheres it meets, the fixed-function lighting
// equation at each surface, and the depth test, depth writes and blend equation applied surface
// by surface in the order the frame draws them, for any turn of the view and any exhibit's
// drawing plan. It takes the scene's values where the program takes them (SceneValues.h, and
// CrossingValues.h for the second chapter), so that the two cannot drift apart, and works out
// what they make independently of the code that draws them. No OpenGL and no window: the gallery
// explains with it, and the tests check against it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DrawingPlan.h"
#include "SceneValues.h"

// The scene keeps its values in floats, as OpenGL takes them; the model works with the decimal
// each was written as (0.4, not 0.4000000059604645), to six places.
constexpr double asWritten(float value) {
    const double scaled = static_cast<double>(value) * 1e6;
    return static_cast<double>(static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5))) / 1e6;
}

// A colour, each channel from 0 to 1.
struct Rgb {
    double r, g, b;
};

struct Vec3 {
    double x, y, z;
};

// Fixed-function lighting with this scene's state: the default global ambient (0.2, 0.2, 0.2),
// light 0 white and directional from (1, 1, 1) in eye coordinates with no ambient or specular
// part of its own, and colour material for ambient and diffuse. Per channel:
//   c = 0.2 m + max(N . L, 0) m, clamped to [0, 1]; N is the eye-space unit normal.
Rgb litColour(const Rgb& material, const Vec3& normal);

// Source-alpha blending: alpha * source + (1 - alpha) * destination.
Rgb blendOver(const Rgb& source, double alpha, const Rgb& destination);

// How far apart two colours are: the largest difference of one channel.
double distance(const Rgb& a, const Rgb& b);
// An intensity from 0 to 1 as the nearest of 8-bit's levels, 0 to 255.
int levelOf(double intensity);
// The colour of a pixel read back as bytes: its first three, red, green and blue, 0 to 255 each.
inline Rgb colourOfBytes(const unsigned char* rgb) {
    return {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0};
}

// How far a drawn pixel may lie from the colour the model expects (per channel, 0 to 1). Two
// things part them. The rendered sphere is a 32 x 32 polyhedron with colours interpolated across
// each face, while the model has the true sphere: a fixed allowance of 4.5/255, which is all
// that the white clear colour needs. And each drawing pass that writes the pixel rounds it to the
// framebuffer's precision, by up to half a step of a channel of channelBits bits. With 8-bit
// channels that gives 5/255 for one pass up to 6/255 for three; with 5-bit channels 8.6/255 up
// to 16.8/255.
double pictureTolerance(int channelBits, int passes);

// The depth buffer's value, from 0 at the near plane to 1 at the far plane, of a point at
// distance eyeDepth in front of the eye (along the view direction), and back.
double windowDepth(double eyeDepth);
double eyeDepthOf(double windowDepth);

// A frame drawn before the one expected, how it was drawn (DrawingPlan{} for the right frame)
// and where its yellow sphere was: its depth may still be in the depth buffer.
struct EarlierFrame {
    DrawingPlan plan;
    double offset;
};

// What one pixel should show: its colour, how many drawing passes wrote it (each rounds it to
// the framebuffer's precision; the clear is exact), what it shows, in words, and whether it is
// rough: a surface it shows is seen nearly edge on or lies at the edge of the light, where the
// rendered polyhedron's interpolated shading strays furthest from the true sphere's.
// depth is the depth buffer's value there after the frame, in window units.
struct Expectation {
    Rgb colour;
    int passes = 0;
    std::string region;
    bool rough = false;
    double depth = 1.0;
};

// How a blended surface meets the colour under it: over it, weighted by alpha; multiplying it by
// 1 - alpha; or adding alpha times its own colour, up to 1.
enum class Mix { over, transmit, add };

// One surface that the ray through a pixel meets, as the frame draws it, and what drawing it
// there did.
struct SurfaceStory {
    std::string name;  // which sphere and which layer: "yellow front", "red near", ...
    bool red;          // of the red sphere, else of the yellow one
    bool nearLayer;    // the layer nearer the eye, else the farther one
    int step;          // the frame's drawing step that draws it (the clear is step 1)
    double depth;      // in window units
    double heldDepth;  // what the depth buffer held when it came, in window units
    bool depthTested;
    bool passes;  // the depth test passed, or there was none: the surface was drawn
    bool writesDepth;
    Rgb material;  // the material's ambient and diffuse colour
    double nDotL;  // N . L, clamped at 0
    Rgb lit;       // 0.2 material + (N . L) material, clamped
    double alpha;
    bool blended;
    Rgb under;   // the pixel's colour before it
    Rgb result;  // and after it
    Mix mix;
    // Under depth peeling: the peel that took it, counted from the nearest layer (0: none), and
    // whether that lies beyond the last peel, so that it is missing from the frame.
    int peel;
    bool unpeeled;
};

// Why a pixel has its colour: the depth earlier frames left there, every surface in the order
// the frame draws it, and the colour that results.
struct PixelStory {
    bool clearsDepth;     // the frame's clear resets the depth buffer
    double depthAtStart;  // what earlier frames left in the depth buffer, in window units
    std::vector<SurfaceStory> surfaces;
    Expectation expected;
    // Where one pass blends both layers of a sphere in the order its triangles come, which one
    // came first and what the other order would give; empty when no pass does.
    std::string sharedPass;
    bool farFirst = false;
    Rgb otherOrder{};
};

// The drawing steps of a frame drawn in the program's order, as SceneModel::steps counts them:
// the clear, the opaque sphere, then the translucent pass's.
namespace drawingStep {
constexpr int clear = 1, opaqueSphere = 2, translucentPass = 3;
}

// A modelview matrix, column-major as OpenGL keeps it.
using ViewMatrix = std::array<double, 16>;

// The camera alone: the eye 4 units in front of the origin on +z, looking at it, y up.
ViewMatrix unturnedView();

// The scene as seen through a window of width x height pixels with the 40-degree perspective,
// through the modelview matrix given (the camera and the view's turn), with the yellow sphere at
// x = offset along the scene's own x axis, drawn as plan says (an exhibit's drawingPlan(); as
// built, the right frame).
struct SceneModel {
    int width;
    int height;
    double offset = 0.0;
    DrawingPlan plan = {};

    // The frames drawn before this one, oldest first, through the same view; only a frame that
    // clears no depth shows anything of them. The gallery starts with a frame drawn right with
    // the sphere at 0.
    std::vector<EarlierFrame> before = {{DrawingPlan{}, 0.0}};
    // Or, in place of those frames, the depth buffer's value at the pixel as this frame starts,
    // in window units (as read back from it).
    std::optional<double> depthAtStart = std::nullopt;
    // How many of this frame's drawing steps are taken, in its order: the clear, the first
    // sphere, the second (whose back faces and front faces are two steps when the plan draws
    // the far layer first); 0 for all of them.
    int steps = 0;
    // The red sphere's alpha in this frame.
    double redAlpha = asWritten(sceneValues::red[3]);
    // Must be rigid (a rotation and a translation), as the scene keeps it.
    ViewMatrix modelview = unturnedView();
    // Where the blue sphere's centre is, in the scene's own space, for a plan that draws it.
    Vec3 blueCentre = {0, 0, 0};

    // What the centre of pixel (x, y), counted from the bottom left, should show.
    Expectation expect(int x, int y) const;
    // The same, told surface by surface.
    PixelStory story(int x, int y) const;
    // The colour and depth alone, without the words, for a whole picture at once.
    Expectation colourAndDepth(int x, int y) const;
    // For a frame whose opaque pass is drawn already: the colour that the translucent pass, as
    // the plan draws it, gives pixel (x, y) over the colour and the depth (window units) that
    // the opaque pass left there.
    Rgb translucentOver(int x, int y, const Rgb& under, double depth) const;
    // How many translucent surfaces the ray through pixel (x, y) meets in front of the opaque
    // surface, if any: its depth complexity, the peels that depth peeling needs there.
    int translucentLayers(int x, int y) const;
};

// Where the spheres' centres lie in eye space in one frame: the yellow sphere's at its offset, the
// red sphere's at the origin and the blue sphere's.
struct SpherePlaces {
    Vec3 yellow, red, blue;
};

// A model's frame asked pixel by pixel, as a whole picture asks for it: what every pixel shares,
// where the spheres lie, is worked out once. The model must outlive it, unchanged.
class FramePixels {
public:
    explicit FramePixels(const SceneModel& model);
    // What the model's own functions of the same names answer.
    Expectation colourAndDepth(int x, int y) const;
    Rgb translucentOver(int x, int y, const Rgb& under, double depth) const;
    int translucentLayers(int x, int y) const;

private:
    const SceneModel& model;
    SpherePlaces places;
};

// Each pixel's depth complexity in the model's frame, width x height, bottom row first.
std::vector<int> layerPicture(const SceneModel& model);

// How many pixels of the model's frame have each depth complexity: the count at index k is the
// number with k translucent layers in front of the opaque surface.
std::vector<int> layerCounts(const SceneModel& model);

// The depth buffer's values for a whole frame as the model draws it, width x height, bottom row
// first: what the views and the exact blend take where the depth buffer cannot be read back
// (WebGL).
std::vector<float> depthPicture(const SceneModel& model);
