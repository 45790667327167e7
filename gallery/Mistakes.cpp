// SPDX-License-Identifier: MIT
// Each mistake is the scene's own step followed by one change, or the scene's steps in another
// order.
#include "Mistakes.h"

#include "GlutHeaders.h"

void TranslucentWritesDepth::beginTranslucentPass() {
    BlendScene::beginTranslucentPass();
    glDepthMask(GL_TRUE);
}

void TranslucentNotDepthTested::beginOpaquePass() {
    BlendScene::beginOpaquePass();
    glEnable(GL_DEPTH_TEST);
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
    presentFrame();
}

void DepthNeverCleared::beginOpaquePass() {
    BlendScene::beginOpaquePass();
    glDepthMask(GL_FALSE);
}

void NoColourMaterial::beginOpaquePass() {
    BlendScene::beginOpaquePass();
    glDisable(GL_COLOR_MATERIAL);
}

void BackFacesFirst::drawTranslucentSphere() {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    BlendScene::drawTranslucentSphere();
    glCullFace(GL_BACK);
    BlendScene::drawTranslucentSphere();
    glDisable(GL_CULL_FACE);
}
