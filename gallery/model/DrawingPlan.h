// SPDX-License-Identifier: MIT
// How a frame is drawn, in the terms of the lighting, depth and blending equations: what the
// picture model computes a frame from, and what each exhibit says it changes. No OpenGL.
#pragma once

// In which order the translucent pass blends its layers when a second translucent sphere, blue,
// joins the red one: each sphere whole, red then blue; each sphere whole, the one whose centre is
// farther from the eye first; every layer on its own, the farthest first; or in no order at all,
// as the order-free approximation takes them: in one pass every layer multiplies the colour
// behind by its 1 - alpha, and in a second each adds alpha times its colour.
enum class TranslucentOrder { redThenBlue, farCentreFirst, farToNear, orderFree };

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
    // With the layers far to near: how many of them depth peeling takes at each pixel, the
    // nearest first, each copied through the framebuffer once more to be composited (0: every
    // layer, blended straight into the frame). Those beyond the last peel are missing.
    int peels = 0;

    // This plan with one of its switches set otherwise.
    DrawingPlan with(bool DrawingPlan::*change, bool value) const {
        DrawingPlan plan = *this;
        plan.*change = value;
        return plan;
    }
};
