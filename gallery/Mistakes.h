// SPDX-License-Identifier: MIT
// The classic mistakes of drawing translucent geometry over opaque geometry, each the scene's own
// frame with one change: a step of the scene is taken and then one thing is changed, or the
// scene's steps are taken in another order. Whatever is later added to a step of the scene so
// reaches every mistake too. Each also says, in the terms of the lighting, depth and blending
// equations, what it changes (drawingPlan()), which is how its pixels are predicted. The table in
// Exhibits.h names and captions them.
#pragma once

#include <array>
#include <functional>

// The scene's own steps of one frame, as the gallery's scene hands them to an exhibit's change.
class SceneSteps {
public:
    virtual ~SceneSteps() = default;
    // The scene's whole frame, its steps in the scene's order, each through the exhibit's change,
    // and presented.
    virtual void frame() = 0;
    virtual void beginOpaquePass() = 0;
    virtual void clearFrame() = 0;
    virtual void drawOpaqueSphere() = 0;
    virtual void beginTranslucentPass() = 0;
    virtual void drawTranslucentSphere() = 0;
    virtual void presentFrame() = 0;

    // A drawing step of an exhibit's own, named for the step-by-step view; while a frame is
    // stepped through, a step past the one shown is counted but not drawn.
    virtual void ownStep(const char* name, const std::function<void()>& draw) = 0;
    // Draws width x height RGBA pixels (bottom row first) over the whole frame in its place, as
    // they are: nothing tested, blended or lit on the way, and no depth written.
    virtual void drawOverFrame(int width, int height, const unsigned char* rgba) = 0;
    // The red sphere's colour, with the alpha set by the keys, and where the second chapter's
    // blue sphere is in the scene's own space.
    virtual const float* redColour() const = 0;
    virtual std::array<float, 3> blueCentre() const = 0;
    // Where the yellow sphere is along the scene's x axis.
    virtual float yellowOffset() const = 0;
    // Whether the depth buffer can be read back, as asked once when the window opened.
    virtual bool depthCanBeRead() const = 0;
};

// In which order the translucent pass blends its layers when a second translucent sphere, blue,
// joins the red one: each sphere whole, red then blue; each sphere whole, the one whose centre is
// farther from the eye first; or every layer on its own, the farthest first.
enum class TranslucentOrder { redThenBlue, farCentreFirst, farToNear };

// How a frame is drawn, in the terms of the equations: the state each pass draws with and the
// order of the passes and of the translucent sphere's layers. As built, the program's frame.
struct DrawingPlan {
    // Off: depth writes are off from before the clear, so depth is neither cleared nor written.
    bool opaqueWritesDepth = true;
    bool translucentWritesDepth = false;
    bool translucentDepthTested = true;
    bool translucentFirst = false;
    // Off: the material stays as colour material last left it, white with alpha 1.
    bool colourMaterial = true;
    // The translucent sphere's far layer drawn before its near one (GLUT draws near first).
    bool farLayerFirst = false;
    // A blue translucent sphere too, blended with the red one in the order given.
    bool blueSphere = false;
    TranslucentOrder translucentOrder = TranslucentOrder::redThenBlue;

    // This plan with one of its switches set otherwise.
    DrawingPlan with(bool DrawingPlan::*change, bool value) const {
        DrawingPlan plan = *this;
        plan.*change = value;
        return plan;
    }
};

// One exhibit's change to the scene's frame. Each hook is one step and by default takes the
// scene's step as it is, so this class itself is the program's frame, drawn right.
class FrameChange {
public:
    virtual ~FrameChange() = default;
    // Draws and presents a whole frame.
    virtual void drawFrame(SceneSteps& scene) const { scene.frame(); }
    virtual void beginOpaquePass(SceneSteps& scene) const { scene.beginOpaquePass(); }
    virtual void beginTranslucentPass(SceneSteps& scene) const { scene.beginTranslucentPass(); }
    virtual void drawTranslucentSphere(SceneSteps& scene) const { scene.drawTranslucentSphere(); }
    // What the change does, as the equations see it.
    virtual DrawingPlan drawingPlan() const { return {}; }
};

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
