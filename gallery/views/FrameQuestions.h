// SPDX-License-Identifier: MIT
// What the gallery asks of each frame it draws, and what it then shows and says: the marked
// pixel's story, the depth or difference view in the frame's place, and the second chapter's
// measure against the exact frame. It owns what that keeps from frame to frame (the pixels the
// views read back, the image they draw) and takes the frame's picture model; it does not decide
// what is asked, nor draw the frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Inspection.h"
#include "PictureModel.h"
#include "WindowImage.h"

// What the window shows of each frame: its colours, its depth buffer, its difference from the
// exact picture, or how many translucent layers lie over each pixel.
enum class FrameView { colours, depth, difference, layers };

// A pixel, counted from the bottom left.
struct PixelPlace {
    int x, y;
};

// What is asked of the frame being drawn.
struct Asked {
    std::optional<PixelPlace> marked;  // a pixel whose story is told, marked with a cross
    FrameView view = FrameView::colours;
    // Whether the frame is measured against the exact frame, in the caption's words.
    bool measured = false;
    // For the layers view, the translucent layers over each pixel as OpenGL counted them in the
    // stencil buffer (bottom row first); empty where it has none, and the model counts them.
    std::vector<unsigned char> countedLayers;
};

class FrameQuestions {
public:
    // Asked once the window has opened: whether OpenGL can read its depth buffer back.
    explicit FrameQuestions(bool depthReadsBack = true) : depthReadsBack(depthReadsBack) {}
    void setDepthReadsBack(bool reads) { depthReadsBack = reads; }

    // Before the frame is drawn: where the frame clears no depth, the depth at the marked pixel
    // as it starts, for the story.
    void beforeFrame(const Asked& asked, bool frameClearsDepth);
    // After the frame is drawn, before its caption: reads the story, draws the view asked for in
    // the frame's place and the mark over it, and returns what the caption should say of them
    // (empty in plain play, when nothing is read back or computed).
    std::string afterFrame(const Asked& asked, const SceneModel& frame);

    // The marked pixel's story in the last frame, empty when none is marked.
    const std::string& story() const { return told; }
    // With the difference view shown, how the last frame differed from the exact picture.
    const Difference& lastDifference() const { return difference; }

private:
    // Draws the layers view and says what it shows.
    std::string showLayersOf(const Asked& asked, const SceneModel& frame);

    bool depthReadsBack;
    std::vector<float> depthAtStart;
    std::string told;
    Difference difference;
    WindowImage image;
    PixelMemory memory;
};
