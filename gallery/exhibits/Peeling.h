// SPDX-License-Identifier: MIT
// The third chapter: the exact picture drawn by OpenGL instead of computed, and the cheap picture
// that needs no order. Depth peeling draws the translucent spheres once a layer, each time
// keeping at each pixel only the nearest surface behind the one kept the time before, and then
// blends the layers so peeled far to near over the opaque frame. The order-free blend draws them
// twice with plain blending, which gets each layer's transparency exactly and its colour only
// roughly. Neither changes the opaque pass, and each says so in the equations' terms.
#pragma once

#include <string>

#include "FrameChange.h"

namespace peeling {
// The number of peels the keys choose from, and the one the gallery starts with: four, as many
// layers as the two spheres ever lay over a pixel.
constexpr int fewest = 1, most = 8, atStart = 4;
}  // namespace peeling

// What depth peeling needs and an OpenGL whose extensions are those named in extensions (as
// glGetString gives them) lacks, in words; empty when it lacks nothing. It needs depth textures
// (GL_ARB_depth_texture), their comparison with a texture coordinate (GL_ARB_shadow), two
// texture units to compare two of them at once (GL_ARB_multitexture), and a stencil buffer.
std::string whatPeelingLacks(const std::string& extensions, bool stencil);

// Depth peeling with the number of peels the keys set. Peel k draws both translucent spheres
// once, keeping only what lies between two depth textures, peel k - 1's and the opaque
// sphere's, each compared with the fragment's own depth through texture coordinate generation,
// the shadow comparison and the alpha test; the depth buffer keeps the nearest of that. Each
// peel is kept as two pictures, its layer's colour and its layer's alpha (drawn from the sphere
// each pixel's surface came from, which the stencil buffer marks), so that the framebuffer needs
// no alpha of its own; the composite blends each layer in with one quad, farthest first, its
// alpha on one texture unit and its colour on the other. Each peel works only within the box on
// screen where its surfaces can lie: the first two where either sphere lies, the next two where
// both do. On the web page, whose emulation of fixed-function OpenGL cannot do this, WebGL's own
// shaders peel instead (FramePeels.h). Where OpenGL lacks what it needs, the picture model's
// answer takes its place, and the caption says so.
class DepthPeeling : public FrameChange {
public:
    void drawTranslucentSphere(SceneSteps& scene) const override;
    DrawingPlan drawingPlan() const override;
    std::string said(const SceneSteps& scene, const SceneModel& frame) const override;
};

// No order and no extension: one pass multiplies the colour behind by every layer's 1 - alpha
// (exact for what lies behind them all), a second adds every layer's alpha times its colour
// (which leaves out how the layers cover one another).
class OrderFreeBlend : public FrameChange {
public:
    void drawTranslucentSphere(SceneSteps& scene) const override;
    DrawingPlan drawingPlan() const override;
};
