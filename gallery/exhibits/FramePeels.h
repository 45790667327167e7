// SPDX-License-Identifier: MIT
// One frame's depth peeling, as the platform draws it: by fixed-function OpenGL with depth
// textures and the shadow comparison (FixedFunctionPeels.cpp), or on the web page, whose emulation
// of fixed-function OpenGL cannot peel, by WebGL's own shaders (PagePeels.cpp). The steps a frame's
// peels take are depth peeling's own (Peeling.cpp).
#pragma once

#include <functional>

#include "FrameChange.h"

namespace peeling {
// How far behind the last peel's depth a fragment must lie to be peeled next, in window depth
// units. The comparison takes the fragment's depth otherwise than the depth buffer stores it:
// without a margin a layer can be peeled twice. See docs/DEVELOPING.md for how it was chosen.
constexpr float bias = 1e-5f;
// What a peel writes in the stencil buffer where it keeps a sphere's surface, so that the layer's
// alpha can be drawn afterwards as one flat quad a sphere.
constexpr int redMark = 1, blueMark = 2;
}  // namespace peeling

// Both translucent spheres as the scene draws them. Marked, each sets the stencil reference to
// its own mark first, so that a stencil test that replaces where the depth test passes leaves
// the mark of the surface whose colour and depth the buffers keep.
void drawTranslucentSpheres(SceneSteps& scene, bool marked = false);

// Depth peeling's part of a frame of width x height pixels, after the opaque pass and through the
// translucent pass's matrices, as the platform draws it: what a frame needs is worked out once,
// then the steps are taken through takePeelSteps.
void drawPeels(SceneSteps& scene, int width, int height, int peels);

// The frame's peel steps, each one of the scene's own named steps: peel k for k from 1 to peels
// (the nearest translucent surface in front of the opaque sphere and behind the last peel, kept
// as a layer; where stepping stops there, shown alone over white), then composite (the layers far
// to near over the opaque frame, with the opaque depth as one pass leaves it).
void takePeelSteps(SceneSteps& scene, int peels, const std::function<void(int)>& peel,
                   const std::function<void()>& composite);
