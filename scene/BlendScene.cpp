// SPDX-License-Identifier: MIT
// How the scene sets up OpenGL and draws a frame. The order inside display() is the lesson:
// opaque geometry first with depth writes on, then translucent geometry blended over it with
// depth writes off, so the red sphere is hidden where the yellow one is in front of it, tints it
// where it is behind, and never blocks any of its own layers.
#include "BlendScene.h"

#include <cstdlib>

#include "BoundedStep.h"
#include "GlutHeaders.h"
#include "RigidRotation.h"
#include "SceneValues.h"

namespace v = sceneValues;

BlendScene::BlendScene()
    : width(0), height(0), rotating(true), offset(0.0f), step(v::initialStep) {}

void BlendScene::init() {
    glLightfv(GL_LIGHT0, GL_DIFFUSE, v::lightDiffuse);
    // Given while the modelview matrix is still the identity, the direction is fixed in eye
    // coordinates: the light stays put relative to the viewer however the view turns.
    glLightfv(GL_LIGHT0, GL_POSITION, v::lightPosition);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glEnable(GL_COLOR_MATERIAL);
    // The current colour becomes the ambient and diffuse material; with lighting on, the lit
    // colour's alpha is the diffuse alpha, which is how the red sphere's 0.4 reaches blending.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);

    glMatrixMode(GL_PROJECTION);
    gluPerspective(v::initialFieldOfView, v::initialAspect, v::initialNear, v::initialFar);
    // The modelview matrix holds the camera and, from here on, every turn of the view.
    glMatrixMode(GL_MODELVIEW);
    gluLookAt(v::eye[0], v::eye[1], v::eye[2], v::centre[0], v::centre[1], v::centre[2], v::up[0],
              v::up[1], v::up[2]);

    glClearColor(v::clearColour[0], v::clearColour[1], v::clearColour[2], v::clearColour[3]);
}

void BlendScene::reshape(int w, int h) {
    width = w;
    height = h;
    glMatrixMode(GL_PROJECTION);
    glViewport(0, 0, width, height);
    glLoadIdentity();
    // A minimised window reports a height of 0; the aspect of a 1-pixel-high window keeps the
    // projection finite, and the next real size restores the picture.
    const int safeHeight = height > 0 ? height : 1;
    gluPerspective(v::fieldOfView, static_cast<double>(width) / safeHeight, v::zNear, v::zFar);
    // The modelview matrix is left current and untouched: it holds the accumulated turn.
    glMatrixMode(GL_MODELVIEW);
}

void BlendScene::display() {
    beginOpaquePass();
    clearFrame();
    drawOpaqueSphere();
    beginTranslucentPass();
    drawTranslucentSphere();
    presentFrame();
}

// Depth writes go back on first: the last frame ended with them off, and glClear obeys the depth
// write mask, so the depth buffer would otherwise never be cleared.
void BlendScene::beginOpaquePass() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void BlendScene::clearFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

// The translation is made in the turned frame, so the sphere slides along the scene's own x axis;
// the push and pop keep the turn in the modelview matrix intact.
void BlendScene::drawOpaqueSphere() {
    glColor4fv(v::yellow);
    glPushMatrix();
    glTranslatef(offset, 0.0f, 0.0f);
    glutSolidSphere(v::yellowRadius, v::sphereSlices, v::sphereStacks);
    glPopMatrix();
}

// Still depth-tested, so what lies behind the yellow sphere is hidden, but without depth writes,
// so no red layer can hide another red layer.
void BlendScene::beginTranslucentPass() {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
}

const float* BlendScene::translucentColour() const { return v::red; }

void BlendScene::drawTranslucentSphere() {
    glColor4fv(translucentColour());
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glutSolidSphere(v::redRadius, v::sphereSlices, v::sphereStacks);
}

void BlendScene::presentFrame() { swapBuffers(); }

void BlendScene::idle() {
    // A step past a bound is refused, and the step turns back for the next tick.
    stepWithin(offset, step, v::offsetBound);
    if (rotating) turnView();
    display();
}

void BlendScene::keyboard(unsigned char key) {
    if (key == v::escapeKey) std::exit(0);
    if (key == ' ') rotating = !rotating;
    display();
}

// The turn accumulates in the modelview matrix, one small rotation multiplied on per tick. Each
// product is rounded to 32-bit floats, and over millions of ticks the rounding would shrink and
// shear the view, so the rotation part is made orthonormal again after every turn.
void BlendScene::turnView() {
    glRotatef(v::turnDegrees, v::turnAxis[0], v::turnAxis[1], v::turnAxis[2]);
    makeModelviewRigid();
}
