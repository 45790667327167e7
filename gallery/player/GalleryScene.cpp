// SPDX-License-Identifier: MIT
// How the gallery switches exhibits, takes its keys and counts its ticks. Switching must not let
// one exhibit's OpenGL state reach the next: the state the exhibits may change is saved on
// OpenGL's attribute stack when the window opens, and restored from it at every switch.
#include "GalleryScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GlutHeaders.h"
#include "Keys.h"
#include "Overlay.h"
#include "SceneValues.h"

namespace {

constexpr int windowSize = 400;

// What an exhibit's frames change, or might: enables (depth test, colour material, blending,
// culling, the alpha test), the depth write mask and test, the blend function and clear colour,
// materials, the culled face, the current colour, and the texture state that depth peeling
// uses (bindings, coordinate generation, environment). Not the viewport or the matrices, which
// follow the window and hold the turn.
constexpr GLbitfield exhibitState = GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT |
                                    GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT |
                                    GL_TEXTURE_BIT;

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

// The state a drawing step draws with, in words.
std::string drawingState() {
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    auto onOff = [](bool on) { return on ? std::string("on") : std::string("off"); };
    return "depth test " + onOff(glIsEnabled(GL_DEPTH_TEST)) + ", depth writes " +
           onOff(depthWrites) + ", blending " + onOff(glIsEnabled(GL_BLEND)) +
           ", colour material " + onOff(glIsEnabled(GL_COLOR_MATERIAL));
}

// The translucent sphere, or the half of it that culling leaves.
std::string translucentSphereInWords() {
    if (!glIsEnabled(GL_CULL_FACE)) return "the red sphere";
    GLint culled = GL_BACK;
    glGetIntegerv(GL_CULL_FACE_MODE, &culled);
    return culled == GL_FRONT ? "the red sphere's back faces" : "the red sphere's front faces";
}

}  // namespace

GalleryScene::GalleryScene(const GalleryOptions& options)
    : options(options), caption(options.caption) {
    marked = options.ask;
    view = options.view;
    rotating = options.turning;
    peelCount = options.peels;
    const float* programs = BlendScene::translucentColour();
    programsRedAlphaTenths = static_cast<int>(std::lround(programs[3] * 10));
    for (int i = 0; i < 4; ++i) redRgba[i] = programs[i];
    redAlphaTenths = programsRedAlphaTenths;
    if (options.redAlphaTenths >= 0) setRedAlpha(options.redAlphaTenths);
}

void GalleryScene::setRedAlpha(int tenths) {
    redAlphaTenths = std::clamp(tenths, 0, 10);
    redRgba[3] = static_cast<float>(redAlphaTenths) / 10.0f;
}

// A window that starts with its caption has the caption's panel beside the picture.
void GalleryScene::open() {
    withPanel = caption && Caption::panelWidth() > 0;
    openWindow(galleryName, true, windowSize + (withPanel ? Caption::panelWidth() : 0), windowSize);
}

void GalleryScene::run() {
    open();
    glutMainLoop();
}

// WebGL cannot read a stencil buffer back: on the page the model counts the layers instead.
unsigned int GalleryScene::extraBuffers() const {
#ifdef __EMSCRIPTEN__
    return 0;
#else
    return GLUT_STENCIL;
#endif
}

void GalleryScene::init() {
    BlendScene::init();
    depthReadsBack = depthReadable();
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    hasStencil = stencilBits > 0 && extraBuffers() != 0;
    questions.setDepthReadsBack(depthReadsBack);
#ifdef __EMSCRIPTEN__
    // The page peels with WebGL's own shaders, which need WebGL's depth textures.
    peelingLacking = webPeelingLacks(options.plainOpenGl);
#else
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    peelingLacking =
        whatPeelingLacks(options.plainOpenGl || !extensions ? "" : extensions, hasStencil);
#endif
    captionPanel.prepare();
    saveExhibitState();
    shownTitle = galleryTitle(current);
    glutSetWindowTitle(shownTitle.c_str());
}

void GalleryScene::show(std::size_t index) {
    restoreExhibitState();
    saveExhibitState();
    current = index;
    // Stepping goes on from the new exhibit's first step.
    if (stepsShown) stepsShown = 1;
    display();
}

// The picture takes the window but for the caption's panel, at least a pixel of it.
void GalleryScene::reshape(int w, int h) {
    tickWhenIdle(true);  // idle() decides anew whether there is anything to tick
    windowWidth = w;
    BlendScene::reshape(std::max(1, w - (withPanel ? Caption::panelWidth() : 0)), h);
    if (reshaped) return;
    reshaped = true;
    // A run that is watched starts with a frame drawn right, so that an exhibit which keeps the
    // depth of earlier frames always keeps the same one.
    if (options.watcher) display();
    if (options.exhibit != current) show(options.exhibit);
}

void GalleryScene::idle() {
    // A watched run counts its ticks from the first reshape. While the motion is paused no tick
    // is taken, so nothing moves and no frame is drawn but on a key. Until a key or a reshape
    // changes that, GLUT waits for events rather than calling this again at once, which would
    // keep a core busy doing nothing.
    if ((options.watcher && !reshaped) || pausedMotion || stepsShown) {
        tickWhenIdle(false);
        return;
    }
    ++tick;
    inTick = true;
    bluePath.tick();
    BlendScene::idle();
    inTick = false;
    if (options.watcher) options.watcher->tickEnded(tick);
}

// Each action that the table of keys names, carried out by one member. Showing an exhibit draws
// its frame; after any other action the scene draws a frame as it does for any key, and carries
// out its own keys (Space, Escape) there.
struct GalleryScene::KeyAction {
    const char* name;
    void (GalleryScene::*act)(unsigned char key);  // none: the mouse's (mouse())
    bool showsAnExhibit;
};

const std::vector<GalleryScene::KeyAction>& GalleryScene::keyActions() {
    static const std::vector<KeyAction> actions = {
        {"pick", &GalleryScene::pick, true},
        {"next", &GalleryScene::showNext, true},
        {"caption", &GalleryScene::switchCaption, false},
        {"pause", &GalleryScene::switchMotion, false},
        {"step", &GalleryScene::stepOnce, false},
        {"alpha", &GalleryScene::turnAlpha, false},
        {"peels", &GalleryScene::changePeels, false},
        {"depth", &GalleryScene::switchDepthView, false},
        {"difference", &GalleryScene::switchDifferenceView, false},
        {"layers", &GalleryScene::switchLayersView, false},
        {"mark", nullptr, false},
        {"turn", &GalleryScene::leaveToTheScene, false},
        {"quit", &GalleryScene::leaveToTheScene, false},
        {"frame", &GalleryScene::leaveToTheScene, false},
    };
    return actions;
}

std::vector<std::string> GalleryScene::keyActionNames() {
    std::vector<std::string> names;
    for (const KeyAction& action : keyActions()) names.emplace_back(action.name);
    return names;
}

void GalleryScene::keyboard(unsigned char key) {
    tickWhenIdle(true);  // idle() decides anew whether there is anything to tick
    const GalleryKey* row = keyRowOf(key);
    const std::string named = exhibitOfKey(key) ? "pick" : row ? row->action : "frame";
    for (const KeyAction& action : keyActions()) {
        if (named != action.name || !action.act) continue;
        (this->*action.act)(key);
        if (action.showsAnExhibit) return;
    }
    BlendScene::keyboard(key);
}

void GalleryScene::pick(unsigned char key) { show(*exhibitOfKey(key)); }
void GalleryScene::showNext(unsigned char) { show((current + 1) % exhibits().size()); }
// A window opened without the caption's panel gets it, wider, the first time it shows the
// caption; it then keeps it, blank while the caption is hidden.
void GalleryScene::switchCaption(unsigned char) {
    caption = !caption;
    if (!caption || withPanel || Caption::panelWidth() == 0) return;
    withPanel = true;
    glutReshapeWindow(width + Caption::panelWidth(), height);
}
void GalleryScene::switchMotion(unsigned char) { pausedMotion = !pausedMotion; }
void GalleryScene::stepOnce(unsigned char) {
    stepsShown = stepsShown < stepsInFrame ? stepsShown + 1 : 0;
}
// - turns the alpha down; + and =, which is + without Shift on many keyboards, up.
void GalleryScene::turnAlpha(unsigned char key) {
    setRedAlpha(redAlphaTenths + (key == '-' ? -1 : 1));
}
// [ takes one peel fewer, ] one more.
void GalleryScene::changePeels(unsigned char key) {
    peelCount = std::clamp(peelCount + (key == '[' ? -1 : 1), peeling::fewest, peeling::most);
}
void GalleryScene::switchDepthView(unsigned char) {
    view = view == FrameView::depth ? FrameView::colours : FrameView::depth;
}
void GalleryScene::switchDifferenceView(unsigned char) {
    view = view == FrameView::difference ? FrameView::colours : FrameView::difference;
}
void GalleryScene::switchLayersView(unsigned char) {
    view = view == FrameView::layers ? FrameView::colours : FrameView::layers;
}
void GalleryScene::leaveToTheScene(unsigned char) {}

// Both translucent spheres (the blue one where the exhibit draws it) drawn again with nothing
// but the stencil written, each fragment that passes the depth test adding one. The frame's
// colours and depth stay as they are.
std::vector<unsigned char> GalleryScene::countLayers() const {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glutSolidSphere(sceneValues::redRadius, sceneValues::sphereSlices, sceneValues::sphereStacks);
    // Its colour becomes the current one, as after a frame that draws it: the next frame's
    // colours are set anew, and the current colour is not taken back, as taking it back would
    // leave the material behind (see restoreExhibitState).
    if (change().drawingPlan().blueSphere) drawBlueSphereAt(bluePath.centre());
    glPopAttrib();
    return readStencil(width, height);
}

// The shell counts y upward from the window's bottom edge, the top row being the height; a pixel
// row counts from 0. The story of the frame clicked on is also written to standard output, to be
// read at leisure or copied.
void GalleryScene::mouse(bool otherButton, int x, int y) {
    if (otherButton)
        marked.reset();
    else if (x >= 0 && x < width && y >= 1 && y <= height)
        marked = PixelPlace{x, y - 1};
    display();
    if (!marked) return;
    std::printf("%s\n\n", questions.story().c_str());
    std::fflush(stdout);
}

SceneModel GalleryScene::modelOfFrame() const {
    SceneModel model{width, height};
    model.offset = offset;
    model.plan = change().drawingPlan();
    if (model.plan.peels > 0) model.plan.peels = peelCount;
    model.steps = stepsShown;
    model.redAlpha = redAlpha();
    const std::array<float, 3> blue = steps.blueCentre();
    model.blueCentre = {blue[0], blue[1], blue[2]};
    model.modelview = currentModelview();
    return model;
}

Asked GalleryScene::asked() const {
    Asked now;
    now.marked = marked;
    now.view = view;
    now.measured = caption && change().drawingPlan().blueSphere && referenceOf(current) != current;
    return now;
}

// In the depth view with no pixel asked about, the frame's colours are never seen, so they are
// not drawn: its depth is drawn as ever, and the view shows it.
void GalleryScene::display() {
    if (width > 0 && height > 0)
        questions.beforeFrame(asked(), change().drawingPlan().opaqueWritesDepth);
    steps.drawingSteps = 0;
    coloursMasked = view == FrameView::depth && !marked;
    if (coloursMasked) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    change().drawFrame(steps);
}

// Past the step shown, an exhibit's own changes to the state before a pass are left out, as the
// scene's are.
void GalleryScene::beginOpaquePass() {
    if (steps.beforeTheStepShown()) change().beginOpaquePass(steps);
}

void GalleryScene::clearFrame() { steps.clearFrame(); }

void GalleryScene::drawOpaqueSphere() { steps.drawOpaqueSphere(); }

void GalleryScene::beginTranslucentPass() {
    if (steps.beforeTheStepShown()) change().beginTranslucentPass(steps);
}

// Always taken, so that its drawing steps are counted; those past the step shown draw nothing.
void GalleryScene::drawTranslucentSphere() { change().drawTranslucentSphere(steps); }

void GalleryScene::presentFrame() {
    stepsInFrame = steps.drawingSteps;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    Shown shown;
    const SceneModel frame = modelOfFrame();
    Asked now = asked();
    if (view == FrameView::layers && hasStencil) now.countedLayers = countLayers();
    shown.seen = questions.afterFrame(now, frame);
    // Beside a story or a view the caption has no room for it; the story tells the peels too.
    if (caption && !marked && view == FrameView::colours) {
        const std::string said = change().said(steps, frame);
        if (!said.empty()) shown.seen = said + (shown.seen.empty() ? "" : "\n" + shown.seen);
    }
    shown.exhibit = current;
    shown.redAlphaTenths = redAlphaTenths;
    shown.programsRedAlphaTenths = programsRedAlphaTenths;
    shown.stepShown = stepsShown;
    shown.stepsInFrame = stepsInFrame;
    shown.lastStepTaken = steps.lastTaken;
    shown.captionShown = caption;
    shown.marked = marked.has_value();
    shown.story = questions.story();
    const FrameWords words = wordsFor(shown);
    if (words.title != shownTitle) {
        shownTitle = words.title;
        glutSetWindowTitle(shownTitle.c_str());
    }
    // A hidden caption is drawn empty: nothing in a window, an empty caption on the page.
    // A frame that wrote no colours, or a view that cleared the window to its own background,
    // leaves the panel to be cleared again.
    captionPanel.draw(words.caption, width, windowWidth, height,
                      !coloursMasked && view == FrameView::colours);
    if (options.watcher) options.watcher->frameFinished(inTick ? tick : 0, windowWidth, height);
    BlendScene::presentFrame();
}

void GalleryScene::CountedSteps::frame() { scene.BlendScene::display(); }

void GalleryScene::CountedSteps::beginOpaquePass() {
    if (beforeTheStepShown()) scene.BlendScene::beginOpaquePass();
}

void GalleryScene::CountedSteps::clearFrame() {
    if (countStep([] { return std::string("the clear"); })) scene.BlendScene::clearFrame();
}

void GalleryScene::CountedSteps::drawOpaqueSphere() {
    if (countStep([] { return std::string("the yellow sphere"); }))
        scene.BlendScene::drawOpaqueSphere();
}

void GalleryScene::CountedSteps::beginTranslucentPass() {
    if (beforeTheStepShown()) scene.BlendScene::beginTranslucentPass();
}

void GalleryScene::CountedSteps::drawTranslucentSphere() {
    if (countStep(translucentSphereInWords)) scene.BlendScene::drawTranslucentSphere();
}

void GalleryScene::CountedSteps::ownStep(const char* name, const std::function<void()>& draw) {
    if (countStep([&] { return std::string(name); })) draw();
}

void GalleryScene::CountedSteps::drawOverFrame(int width, int height, const unsigned char* rgba) {
    scene.frameImage.set(width, height, rgba);
    const Overlay overlay(width, height);
    scene.frameImage.draw(0, 0);
}

unsigned int GalleryScene::CountedSteps::ownTexture(std::size_t slot) {
    std::vector<unsigned int>& textures = scene.exhibitTextures;
    if (textures.size() <= slot) textures.resize(slot + 1, 0);
    if (textures[slot] == 0) glGenTextures(1, &textures[slot]);
    return textures[slot];
}

std::array<float, 3> GalleryScene::CountedSteps::blueCentre() const {
    return scene.bluePath.centre();
}

// Only while a frame is stepped through is the step described: that asks OpenGL for its state,
// which a frame in play has no use for.
bool GalleryScene::CountedSteps::countStep(const std::function<std::string()>& name) {
    const bool taken = beforeTheStepShown();
    ++drawingSteps;
    if (taken && scene.stepsShown) lastTaken = name() + ", drawn with " + drawingState();
    return taken;
}

bool GalleryScene::CountedSteps::beforeTheStepShown() const {
    return scene.stepsShown == 0 || drawingSteps < scene.stepsShown;
}
