// SPDX-License-Identifier: MIT
// The live gallery: the program's scene in one window, drawn right or with one classic mistake,
// and switched between them by keys while the spheres move. There is one scene, whose motion and
// turn simply go on; a switch changes only which exhibit's change its frame is drawn with.
// The keys and the mouse button, and what each does, are written once, in data/gallery-keys.tsv
// (Keys.h reads it); each row names an action, which keyboard() looks up among keyActions(),
// and mouse() carries out the button's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "BlendScene.h"
#include "Caption.h"
#include "Crossing.h"
#include "Exhibits.h"
#include "FrameQuestions.h"
#include "Peeling.h"
#include "PictureModel.h"
#include "WindowImage.h"
#include "Words.h"

// Told of every frame the gallery finishes and every idle tick it takes, such as a recorder of
// stills. Ticks are counted from 1.
class FrameWatcher {
public:
    virtual ~FrameWatcher() = default;
    // A frame is drawn and about to be presented in a window of width x height pixels (its
    // picture at the left, the caption's panel beside it, if any); tick is the idle tick that
    // drew it, or 0 for a frame drawn outside a tick (a key, an exposure).
    virtual void frameFinished(long tick, int width, int height) = 0;
    // Idle tick tick has ended.
    virtual void tickEnded(long tick) = 0;
};

struct GalleryOptions {
    std::size_t exhibit = 0;              // the exhibit shown once the window has its size
    bool turning = true;                  // whether the view starts turning
    bool caption = true;                  // whether the caption starts shown
    FrameView view = FrameView::colours;  // what the window starts showing of each frame
    std::optional<PixelPlace> ask;        // a pixel marked from the start, as if clicked
    // Whether OpenGL's extensions are hidden from the exhibits, as if it had none: depth peeling
    // then shows the picture model's answer, as it does where they are missing.
    bool plainOpenGl = false;
    int peels = peeling::atStart;  // how many layers depth peeling takes
    int redAlphaTenths = -1;       // the red sphere's alpha in tenths, as + and - set it; -1: 0.4
    // With a watcher, ticks are counted from the first reshape, which first draws a frame right,
    // so that every run is the same, and then shows the exhibit.
    FrameWatcher* watcher = nullptr;
};

class GalleryScene : public BlendScene {
public:
    explicit GalleryScene(const GalleryOptions& options = {});

    // Opens the window on the right frame: a picture of 400 x 400 pixels, and beside it, when the
    // caption is shown from the start, the caption's panel; run() opens it and enters GLUT's main
    // loop for good.
    void open();
    void run();

    // Shows exhibit index from now on and draws its frame. OpenGL state that the exhibit before
    // changed is taken back first, so none of it leaks; the depth buffer is left as the last
    // frame left it.
    void show(std::size_t index);
    std::size_t showing() const { return current; }
    bool captionShown() const { return caption; }
    // Whether every line of the last caption drawn fitted its panel.
    bool captionFitted() const { return captionPanel.fitted(); }
    // While stepping through a frame, how many of its drawing steps (the clear, each sphere or
    // each culled half of one) the frame shows, in the exhibit's own order; 0 when not stepping.
    // The first s shows the first step; each further s one more; after the last, play goes on.
    int stepShown() const { return stepsShown; }
    // The red sphere's alpha, from 0 to 1 in steps of 0.1; the program's own to start with.
    double redAlpha() const { return redAlphaTenths / 10.0; }
    // How many layers depth peeling takes, as [ and ] set it.
    int peels() const { return peelCount; }
    FrameView viewShown() const { return view; }
    // With the difference view shown, how the last frame differed from the exact picture.
    const Difference& lastDifference() const { return questions.lastDifference(); }
    // The picture model of the frame as it is drawn now: the exhibit's plan, the yellow sphere's
    // place, the red alpha, the step shown and the current modelview matrix.
    SceneModel modelOfFrame() const;

    // The names of the actions the keys' rows may name, each carried out by a member of this
    // class (the button's by mouse()).
    static std::vector<std::string> keyActionNames();

    // A stencil buffer, in which OpenGL counts the layers over each pixel for the layers view.
    unsigned int extraBuffers() const override;
    void init() override;
    void display() override;
    void reshape(int width, int height) override;
    void idle() override;
    void keyboard(unsigned char key) override;
    void mouse(bool otherButton, int x, int y) override;

protected:
    // Each step of the frame through the shown exhibit's change, and counted, so that a frame
    // can be shown as it stands after any of its drawing steps.
    void beginOpaquePass() override;
    void clearFrame() override;
    void drawOpaqueSphere() override;
    void beginTranslucentPass() override;
    void drawTranslucentSphere() override;
    // The program's red, with the alpha that + and - set.
    const float* translucentColour() const override { return redRgba; }
    // Draws the caption over the finished frame, tells the watcher, and presents it.
    void presentFrame() override;

private:
    // The scene's own steps, as the exhibit's change takes them. While a frame is stepped
    // through, the drawing steps past the one shown, and the state changes after it, are left
    // out; every frame counts its drawing steps and names the last one taken.
    class CountedSteps : public SceneSteps {
    public:
        explicit CountedSteps(GalleryScene& scene) : scene(scene) {}
        void frame() override;
        void beginOpaquePass() override;
        void clearFrame() override;
        void drawOpaqueSphere() override;
        void beginTranslucentPass() override;
        void drawTranslucentSphere() override;
        void presentFrame() override { scene.presentFrame(); }
        void ownStep(const char* name, const std::function<void()>& draw) override;
        bool shownLast() const override {
            return scene.stepsShown != 0 && drawingSteps == scene.stepsShown;
        }
        void drawOverFrame(int width, int height, const unsigned char* rgba) override;
        const float* redColour() const override { return scene.redRgba; }
        std::array<float, 3> blueCentre() const override;
        float yellowOffset() const override { return scene.offset; }
        bool depthCanBeRead() const override { return scene.depthReadsBack; }
        int peels() const override { return scene.peelCount; }
        const std::string& peelingLacks() const override { return scene.peelingLacking; }
        unsigned int ownTexture(std::size_t slot) override;

        // Whether state may still be changed: the step shown has not been drawn yet.
        bool beforeTheStepShown() const;

        int drawingSteps = 0;  // in the frame being drawn, taken or left out
        std::string lastTaken;

    private:
        // Counts a drawing step, named by name(); says whether it is taken.
        bool countStep(const std::function<std::string()>& name);
        GalleryScene& scene;
    };

    struct KeyAction;
    static const std::vector<KeyAction>& keyActions();
    void pick(unsigned char key);
    void showNext(unsigned char key);
    void switchCaption(unsigned char key);
    void switchMotion(unsigned char key);
    void stepOnce(unsigned char key);
    void turnAlpha(unsigned char key);
    void changePeels(unsigned char key);
    void switchDepthView(unsigned char key);
    void switchDifferenceView(unsigned char key);
    void switchLayersView(unsigned char key);
    // Counts, in the stencil buffer, the translucent layers in front of the depth the frame left.
    std::vector<unsigned char> countLayers() const;
    // The scene's own keys, and any other key: the scene draws a frame and acts on them.
    void leaveToTheScene(unsigned char key);

    const FrameChange& change() const { return exhibits()[current].change; }
    void setRedAlpha(int tenths);
    // What is asked of the frame now: the marked pixel, the view, the measure against exact.
    Asked asked() const;

    bool depthReadsBack = true;
    bool hasStencil = false;
    std::string peelingLacking;
    int peelCount = peeling::atStart;
    // The textures the exhibits asked for, by slot (0: none made yet).
    std::vector<unsigned int> exhibitTextures;
    std::optional<PixelPlace> marked;
    FrameView view = FrameView::colours;
    // The answers, and what they keep from frame to frame.
    FrameQuestions questions;
    // What an exhibit draws in place of the frame.
    WindowImage frameImage;

    GalleryOptions options;
    CountedSteps steps{*this};
    std::size_t current = 0;
    bool caption;
    Caption captionPanel;
    // Whether the window has the caption's panel beside the picture, and its whole width.
    bool withPanel = false;
    int windowWidth = 0;
    // Whether the frame being drawn writes no colours (the depth view's, with no pixel asked).
    bool coloursMasked = false;
    bool pausedMotion = false;
    int stepsShown = 0;    // while stepping through a frame; 0 when not
    int stepsInFrame = 0;  // drawing steps of the last whole frame
    std::string shownTitle;
    int programsRedAlphaTenths;
    int redAlphaTenths;
    float redRgba[4];  // the program's red, with the alpha that + and - set
    // The second chapter's blue sphere, which moves whichever exhibit is shown.
    BluePath bluePath;
    bool reshaped = false;
    bool inTick = false;
    long tick = 0;
};
