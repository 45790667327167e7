// SPDX-License-Identifier: MIT
// The classic mistakes of drawing translucent geometry over opaque geometry, each the scene's own
// frame with one change: a step of the scene is taken and then one thing is changed, or the
// scene's steps are taken in another order. Whatever is later added to a step of the scene so
// reaches every mistake too. Each also says, in the terms of the lighting, depth and blending
// equations, what it changes (drawingPlan()), which is how its pixels are predicted. The table in
// Exhibits.h names and captions them.
#pragma once

#include "FrameChange.h"

// The translucent pass leaves depth writes on. GLUT draws the red sphere's near layer first, so
// that layer's depth then hides its far layer: off the yellow sphere only one layer of red shows.
class TranslucentWritesDepth : public FrameChange {
public:
    void beginTranslucentPass(SceneSteps& scene) const override;
    DrawingPlan drawingPlan() const override;
};

// The translucent pass runs with the depth test off: the red behind the yellow sphere is blended
// over it as if it were in front, and the middle of the yellow sphere shows two layers of tint.
// The depth test is switched back on with the next frame's opaque pass.
class TranslucentNotDepthTested : public FrameChange {
public:
    void beginOpaquePass(SceneSteps& scene) const override;
    void beginTranslucentPass(SceneSteps& scene) const override;
    DrawingPlan drawingPlan() const override;
};

// The red sphere is drawn before the yellow one. It writes no depth, so the yellow sphere, drawn
// after it, passes the depth test everywhere and covers it: nowhere is the yellow tinted.
class TranslucentFirst : public FrameChange {
public:
    void drawFrame(SceneSteps& scene) const override;
    DrawingPlan drawingPlan() const override;
};

// Depth writes stay off for the opaque pass, and so for the clear. The clear obeys the depth
// write mask, so the depth buffer is never cleared or written again: it keeps what the last
// frame drawn before this mistake left, and that frame's yellow sphere hides whatever is drawn
// behind it afterwards.
class DepthNeverCleared : public FrameChange {
public:
    void beginOpaquePass(SceneSteps& scene) const override;
    DrawingPlan drawingPlan() const override;
};

// Colour material switched off: under lighting glColor no longer sets the material, which stays
// as colour material last left it, white from the current colour when it was switched on, with
// an alpha of 1: both spheres come out white, and the red one opaque.
class NoColourMaterial : public FrameChange {
public:
    void beginOpaquePass(SceneSteps& scene) const override;
    DrawingPlan drawingPlan() const override;
};

// Not a mistake but a step past the program: the red sphere is drawn twice, culled, first its
// back faces and then its front faces, so that its far layer is blended before its near one,
// back to front, as blending that depends on order wants. The program's single pass leaves the
// order of its two layers to the order of GLUT's triangles.
class BackFacesFirst : public FrameChange {
public:
    void drawTranslucentSphere(SceneSteps& scene) const override;
    DrawingPlan drawingPlan() const override;
};
