// SPDX-License-Identifier: MIT
// The classic mistakes of drawing translucent geometry over opaque geometry, each as the program's
// own scene with exactly one thing changed. The gallery draws them beside the right frame, and
// the tests check each against the lighting and blending equations.
#pragma once

#include "BlendScene.h"

// The translucent pass leaves depth writes on. GLUT draws the red sphere's near layer first, so
// that layer's depth then hides its far layer: off the yellow sphere only one layer of red shows.
class TranslucentWritesDepth : public BlendScene {
protected:
    void beginTranslucentPass() override;
};

// The translucent pass runs with the depth test off: the red behind the yellow sphere is blended
// over it as if it were in front, and the middle of the yellow sphere shows two layers of tint.
class TranslucentNotDepthTested : public BlendScene {
protected:
    void beginOpaquePass() override;
    void beginTranslucentPass() override;
};

// The red sphere is drawn before the yellow one. It writes no depth, so the yellow sphere, drawn
// after it, passes the depth test everywhere and covers it: nowhere is the yellow tinted.
class TranslucentFirst : public BlendScene {
public:
    void display() override;
};

// Depth writes are not switched back on before the clear. The clear obeys the depth write mask,
// so the depth buffer keeps what the first frame wrote, and the yellow sphere's first place hides
// whatever is drawn behind it afterwards.
class DepthNeverCleared : public BlendScene {
protected:
    void beginOpaquePass() override;
};

// Colour material switched off: under lighting glColor no longer sets the material, which stays
// as colour material last left it, white from the current colour when it was switched on, with
// an alpha of 1: both spheres come out white, and the red one opaque.
class NoColourMaterial : public BlendScene {
public:
    void init() override;
};
