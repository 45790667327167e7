// SPDX-License-Identifier: MIT
// Each mistake is the scene's own step followed by one change, or the scene's steps in another
// order; beside it, the same change as the equations see it.
#include "Mistakes.h"

#include "GlutHeaders.h"

// The scene's pass is taken first and the depth mask changed after it, so that this change wins
// over whatever mask the scene's step sets.
void TranslucentWritesDepth::beginTranslucentPass(SceneSteps& scene) const {
    scene.beginTranslucentPass();
    glDepthMask(GL_TRUE);
}

DrawingPlan TranslucentWritesDepth::drawingPlan() const {
    return DrawingPlan{}.with(&DrawingPlan::translucentWritesDepth, true);
}

// The depth test has to be switched back on here, as the translucent pass of the frame before left
// it off.
void TranslucentNotDepthTested::beginOpaquePass(SceneSteps& scene) const {
    scene.beginOpaquePass();
    glEnable(GL_DEPTH_TEST);
}

void TranslucentNotDepthTested::beginTranslucentPass(SceneSteps& scene) const {
    scene.beginTranslucentPass();
    glDisable(GL_DEPTH_TEST);
}

DrawingPlan TranslucentNotDepthTested::drawingPlan() const {
    return DrawingPlan{}.with(&DrawingPlan::translucentDepthTested, false);
}

// The scene's passes, the translucent one first.
void TranslucentFirst::drawFrame(SceneSteps& scene) const {
    // The opaque pass begins before the clear so that the clear runs under its state. After the
    // translucent sphere, the opaque pass begins again for the yellow sphere.
    scene.beginOpaquePass();
    scene.clearFrame();
    scene.beginTranslucentPass();
    scene.drawTranslucentSphere();
    scene.beginOpaquePass();
    scene.drawOpaqueSphere();
    scene.presentFrame();
}

DrawingPlan TranslucentFirst::drawingPlan() const {
    return DrawingPlan{}.with(&DrawingPlan::translucentFirst, true);
}

// In the scene's order the clear comes after this step, so the clear runs with depth writes off
// and leaves the depth buffer as it was.
void DepthNeverCleared::beginOpaquePass(SceneSteps& scene) const {
    scene.beginOpaquePass();
    glDepthMask(GL_FALSE);
}

DrawingPlan DepthNeverCleared::drawingPlan() const {
    return DrawingPlan{}.with(&DrawingPlan::opaqueWritesDepth, false);
}

void NoColourMaterial::beginOpaquePass(SceneSteps& scene) const {
    scene.beginOpaquePass();
    glDisable(GL_COLOR_MATERIAL);
}

DrawingPlan NoColourMaterial::drawingPlan() const {
    return DrawingPlan{}.with(&DrawingPlan::colourMaterial, false);
}

// Culling front faces leaves only the back faces, the far layer, for the first draw; culling back
// faces leaves the near layer for the second. Culling is switched off at the end so that nothing
// drawn later is culled.
void BackFacesFirst::drawTranslucentSphere(SceneSteps& scene) const {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    scene.drawTranslucentSphere();
    glCullFace(GL_BACK);
    scene.drawTranslucentSphere();
    glDisable(GL_CULL_FACE);
}

DrawingPlan BackFacesFirst::drawingPlan() const {
    return DrawingPlan{}.with(&DrawingPlan::farLayerFirst, true);
}
