// SPDX-License-Identifier: MIT
// Each mistake is the scene's own step with one call changed, added or left out.
#include "Mistakes.h"

#include "GlutHeaders.h"

// The scene's beginTranslucentPass() without glDepthMask(GL_FALSE).
void TranslucentWritesDepth::beginTranslucentPass() { glEnable(GL_BLEND); }

// The depth test goes off for the red sphere, and back on for the next frame's yellow one.
void TranslucentNotDepthTested::beginOpaquePass() {
    glEnable(GL_DEPTH_TEST);
    BlendScene::beginOpaquePass();
}

void TranslucentNotDepthTested::beginTranslucentPass() {
    BlendScene::beginTranslucentPass();
    glDisable(GL_DEPTH_TEST);
}

// The scene's passes, the translucent one first.
void TranslucentFirst::display() {
    beginOpaquePass();
    clearFrame();
    beginTranslucentPass();
    drawTranslucentSphere();
    beginOpaquePass();
    drawOpaqueSphere();
    swapBuffers();
}

// The scene's beginOpaquePass() without glDepthMask(GL_TRUE).
void DepthNeverCleared::beginOpaquePass() { glDisable(GL_BLEND); }

void NoColourMaterial::init() {
    BlendScene::init();
    glDisable(GL_COLOR_MATERIAL);
}
