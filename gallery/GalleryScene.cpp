// SPDX-License-Identifier: MIT
// How the gallery switches exhibits, takes its keys and counts its ticks. Switching must not let
// one exhibit's OpenGL state reach the next: the state the exhibits may change is saved on
// OpenGL's attribute stack when the window opens, and restored from it at every switch.
#include "GalleryScene.h"

#include "Caption.h"
#include "GlutHeaders.h"

namespace {

constexpr int windowSize = 400;
constexpr const char* windowTitle = "Halomere gallery";
constexpr unsigned char tabKey = '\t';

// What an exhibit's frames change, or might: enables (depth test, colour material, blending,
// culling), the depth write mask, the blend function, materials, the culled face, and the
// current colour. Not the viewport or the matrices, which follow the window and hold the turn.
constexpr GLbitfield exhibitState = GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT |
                                    GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT;

void saveExhibitState() { glPushAttrib(exhibitState); }

// Colour material makes the material follow glColor, but restoring the current colour does not
// reach the material in every implementation (Mesa's pop restores the colour and leaves the
// material as the last glColor made it). So the tracked material is set from the restored colour
// directly, with colour material off for that one call so that it takes: an exhibit that then
// switches colour material off finds the same material however it was reached.
void restoreExhibitState() {
    glPopAttrib();
    if (!glIsEnabled(GL_COLOR_MATERIAL)) return;
    GLfloat colour[4];
    GLint face = 0, parameter = 0;
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetIntegerv(GL_COLOR_MATERIAL_FACE, &face);
    glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &parameter);
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(static_cast<GLenum>(face), static_cast<GLenum>(parameter), colour);
    glEnable(GL_COLOR_MATERIAL);
}

std::string keysHint() {
    const std::size_t last = exhibits().size() - 1;
    return std::string("Keys: ") + static_cast<char>(keyOf(0)) + "-" +
           static_cast<char>(keyOf(last)) + " pick, Tab next, h caption, p pause, space turn, " +
           "Esc quit";
}

}  // namespace

GalleryScene::GalleryScene(const GalleryOptions& options)
    : options(options), caption(options.caption) {
    rotating = options.turning;
}

void GalleryScene::open() { openWindow(windowTitle, true, windowSize, windowSize); }

void GalleryScene::run() {
    open();
    glutMainLoop();
}

void GalleryScene::init() {
    BlendScene::init();
    saveExhibitState();
    glutSetWindowTitle(titleOf(current).c_str());
}

void GalleryScene::show(std::size_t index) {
    restoreExhibitState();
    saveExhibitState();
    current = index;
    glutSetWindowTitle(titleOf(index).c_str());
    display();
}

std::string GalleryScene::titleOf(std::size_t index) {
    const Exhibit& exhibit = exhibits()[index];
    return std::string(windowTitle) + ": " + std::to_string(index + 1) + " " + spokenName(exhibit) +
           " - " + exhibit.caption;
}

void GalleryScene::reshape(int w, int h) {
    BlendScene::reshape(w, h);
    if (reshaped) return;
    reshaped = true;
    // A run that is watched starts with a frame drawn right, so that an exhibit which keeps the
    // depth of earlier frames always keeps the same one.
    if (options.watcher) display();
    if (options.exhibit != current) show(options.exhibit);
}

void GalleryScene::idle() {
    // A watched run counts its ticks from the first reshape. While the motion is paused no tick
    // is taken, so nothing moves and no frame is drawn but on a key.
    if ((options.watcher && !reshaped) || pausedMotion) return;
    ++tick;
    inTick = true;
    BlendScene::idle();
    inTick = false;
    if (options.watcher) options.watcher->tickEnded(tick);
}

void GalleryScene::keyboard(unsigned char key) {
    if (const auto index = exhibitOfKey(key)) return show(*index);
    if (key == tabKey) return show((current + 1) % exhibits().size());
    // The scene then draws a frame, as it does for any key, now with or without the caption.
    if (key == 'h' || key == 'H') caption = !caption;
    if (key == 'p' || key == 'P') pausedMotion = !pausedMotion;
    BlendScene::keyboard(key);
}

void GalleryScene::display() { change().drawFrame(steps); }
void GalleryScene::beginOpaquePass() { change().beginOpaquePass(steps); }
void GalleryScene::beginTranslucentPass() { change().beginTranslucentPass(steps); }
void GalleryScene::drawTranslucentSphere() { change().drawTranslucentSphere(steps); }

void GalleryScene::presentFrame() {
    if (caption) {
        const Exhibit& exhibit = exhibits()[current];
        drawCaption({std::to_string(current + 1) + "/" + std::to_string(exhibits().size()) + "  " +
                         spokenName(exhibit),
                     exhibit.caption, keysHint()},
                    width, height);
    }
    if (options.watcher) options.watcher->frameFinished(inTick ? tick : 0, width, height);
    BlendScene::presentFrame();
}
