// SPDX-License-Identifier: MIT
// What an exhibit is: a change to the scene's frame, made through the scene's own steps, which
// the gallery's scene hands it; and, beside the change, the same change as the equations see it
// (a DrawingPlan), which is how its pixels are predicted and its story told.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "DrawingPlan.h"
#include "PictureModel.h"

// The scene's own steps of one frame, as the gallery's scene hands them to an exhibit's change.
class SceneSteps {
public:
    virtual ~SceneSteps() = default;
    // The scene's whole frame, its steps in the scene's order, each through the exhibit's change,
    // and presented.
    virtual void frame() = 0;
    virtual void beginOpaquePass() = 0;
    virtual void clearFrame() = 0;
    virtual void drawOpaqueSphere() = 0;
    virtual void beginTranslucentPass() = 0;
    virtual void drawTranslucentSphere() = 0;
    virtual void presentFrame() = 0;

    // A drawing step of an exhibit's own, named for the step-by-step view; while a frame is
    // stepped through, a step past the one shown is counted but not drawn.
    virtual void ownStep(const char* name, const std::function<void()>& draw) = 0;
    // Within an own step's drawing: whether the frame stops at this step, as stepping shows
    // it, so that the step may draw what it has made for the eye.
    virtual bool shownLast() const = 0;
    // Draws width x height RGBA pixels (bottom row first) over the whole frame in its place, as
    // they are: nothing tested, blended or lit on the way, and no depth written.
    virtual void drawOverFrame(int width, int height, const unsigned char* rgba) = 0;
    // The red sphere's colour, with the alpha set by the keys, and where the second chapter's
    // blue sphere is in the scene's own space.
    virtual const float* redColour() const = 0;
    virtual std::array<float, 3> blueCentre() const = 0;
    // Where the yellow sphere is along the scene's x axis.
    virtual float yellowOffset() const = 0;
    // Whether the depth buffer can be read back, as asked once when the window opened.
    virtual bool depthCanBeRead() const = 0;
    // How many layers depth peeling takes, as the keys set it, and what this OpenGL lacks for
    // it, in words, as asked once when the window opened (empty: nothing).
    virtual int peels() const = 0;
    virtual const std::string& peelingLacks() const = 0;
    // A texture of the window's OpenGL context for the exhibit's own use, one a slot, made at
    // its first use; it lives as long as the window.
    virtual unsigned int ownTexture(std::size_t slot) = 0;
};

// One exhibit's change to the scene's frame. Each hook is one step and by default takes the
// scene's step as it is, so this class itself is the program's frame, drawn right.
class FrameChange {
public:
    virtual ~FrameChange() = default;
    // Draws and presents a whole frame.
    virtual void drawFrame(SceneSteps& scene) const { scene.frame(); }
    virtual void beginOpaquePass(SceneSteps& scene) const { scene.beginOpaquePass(); }
    virtual void beginTranslucentPass(SceneSteps& scene) const { scene.beginTranslucentPass(); }
    virtual void drawTranslucentSphere(SceneSteps& scene) const { scene.drawTranslucentSphere(); }
    // What the change does, as the equations see it.
    virtual DrawingPlan drawingPlan() const { return {}; }
    // What the caption says of the frame just drawn (frame is its model), beyond the exhibit's
    // own caption: for most exhibits nothing.
    virtual std::string said(const SceneSteps& scene, const SceneModel& frame) const {
        (void)scene;
        (void)frame;
        return {};
    }
};
