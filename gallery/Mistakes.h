// SPDX-License-Identifier: MIT
// The classic mistakes of drawing translucent geometry over opaque geometry, each the program's
// own scene with one change to one step of its frame: the scene's step is called and then one
// thing is changed, or, where the order is the mistake, the scene's steps are taken in another
// order. So whatever is later added to a step of the scene reaches every mistake too. The table
// in Exhibits.h names and captions them; the tests check each against the lighting, depth and
// blending equations.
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
// The depth test is switched back on with the next frame's opaque pass.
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

// Depth writes stay off for the opaque pass, and so for the clear. The clear obeys the depth
// write mask, so the depth buffer is never cleared or written again: it keeps what the last
// frame drawn before this mistake left, and that frame's yellow sphere hides whatever is drawn
// behind it afterwards.
class DepthNeverCleared : public BlendScene {
protected:
    void beginOpaquePass() override;
};

// Colour material switched off: under lighting glColor no longer sets the material, which stays
// as colour material last left it, white from the current colour when it was switched on, with
// an alpha of 1: both spheres come out white, and the red one opaque.
class NoColourMaterial : public BlendScene {
protected:
    void beginOpaquePass() override;
};

// Not a mistake but a step past the program: the red sphere is drawn twice, culled, first its
// back faces and then its front faces, so that its far layer is blended before its near one,
// back to front, as blending that depends on order wants. The program's single pass leaves the
// order of its two layers to the order of GLUT's triangles.
class BackFacesFirst : public BlendScene {
protected:
    void drawTranslucentSphere() override;
};
