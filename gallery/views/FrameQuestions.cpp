// SPDX-License-Identifier: MIT
#include "FrameQuestions.h"

#include <algorithm>

#include "StoryText.h"

namespace {

// The plan whose picture is right in the chapter that plan belongs to.
DrawingPlan exactPlanFor(const DrawingPlan& plan) {
    if (!plan.blueSphere) return {};
    DrawingPlan exact;
    exact.blueSphere = true;
    exact.translucentOrder = TranslucentOrder::farToNear;
    return exact;
}

}  // namespace

std::string FrameQuestions::showLayersOf(const Asked& asked, const SceneModel& frame) {
    const bool counted = !asked.countedLayers.empty();
    std::vector<unsigned char> counts = asked.countedLayers;
    if (!counted)
        for (const int layers : layerPicture(frame))
            counts.push_back(static_cast<unsigned char>(std::min(255, layers)));
    showLayers(counts, frame.width, frame.height, memory, image);
    std::vector<int> pixels(layersShown + 1, 0);
    int most = 0;
    for (unsigned char c : counts) {
        ++pixels[std::min<int>(c, layersShown)];
        most = std::max<int>(most, c);
    }
    std::string words = counted ? "Translucent layers over each pixel, counted by OpenGL in the "
                                  "stencil buffer, in front of the depth the frame left:"
                                : "Translucent layers over each pixel, counted by the picture "
                                  "model (this OpenGL has no stencil buffer):";
    for (int layers = 0; layers <= layersShown; ++layers) {
        if (pixels[layers] == 0) continue;
        words += " " + std::string(colourOfLayers(layers).name) + " " + std::to_string(layers) +
                 (layers == layersShown ? " or more" : "") + ", " + std::to_string(pixels[layers]) +
                 " pixels;";
    }
    words.back() = '.';
    return words + " The most is " + std::to_string(most) +
           ", which is how many peels depth peeling needs.";
}

void FrameQuestions::beforeFrame(const Asked& asked, bool frameClearsDepth) {
    depthAtStart.clear();
    if (depthReadsBack && !frameClearsDepth && asked.marked)
        depthAtStart = readDepth(asked.marked->x, asked.marked->y, 1, 1);
}

std::string FrameQuestions::afterFrame(const Asked& asked, const SceneModel& frame) {
    told.clear();
    const std::optional<PixelPlace>& marked = asked.marked;
    // A frame in plain play is not looked into: nothing to read back or to compute.
    if (!marked && asked.view == FrameView::colours && !asked.measured) return "";
    // The story reads the frame's own colour, before any view draws over it.
    if (marked) {
        SceneModel here = frame;
        if (!depthAtStart.empty()) here.depthAtStart = depthAtStart[0];
        told = storyInWords(here.story(marked->x, marked->y), marked->x, marked->y,
                            readPixel(marked->x, marked->y), channelBits());
    }

    const int width = frame.width, height = frame.height;
    std::string words;
    if (asked.view == FrameView::depth && depthReadsBack) {
        showDepthBuffer(width, height, memory, image);
        words = "Depth buffer, read back";
    } else if (asked.view == FrameView::depth) {
        showDepth(depthPicture(frame), width, height, memory, image);
        words =
            "Depth from the picture model, not read back (this OpenGL cannot read its depth "
            "buffer), after one right frame and this one";
    }
    if (asked.view == FrameView::depth)
        words +=
            ": grey is the depth, black at the near plane, white at the far plane, as "
            "cleared.";
    if (asked.view == FrameView::layers) words = showLayersOf(asked, frame);
    // The exact picture is the right one: a mistake's difference shows where it goes wrong. In
    // the second chapter it is the exact blend's, and each exhibit's caption measures itself
    // against it, frame by frame.
    auto exact = [&] {
        SceneModel picture = frame;
        picture.plan = exactPlanFor(frame.plan);
        picture.before.clear();  // the exact frame clears its depth: no earlier frame shows
        return picture;
    };
    if (asked.view == FrameView::colours && asked.measured) {
        const Difference d = compareWithModel(exact(), memory, nullptr);
        words = "Against the exact frame now: " + std::to_string(d.beyondTolerance) +
                " pixels differ beyond rounding and polygon shading, the largest by " +
                std::to_string(d.largest) + " levels.";
    }
    if (asked.view == FrameView::difference) {
        difference = compareWithModel(exact(), memory, &image);
        words = "Difference from the exact right picture (true spheres), x" +
                std::to_string(differenceGain) + ": " + std::to_string(difference.differing) +
                " pixels differ, " + std::to_string(difference.beyondTolerance) +
                " beyond rounding and polygon shading; the largest by " +
                std::to_string(difference.largest) + " levels.";
    }
    // Last, so that no view covers it.
    if (marked) markPixel(marked->x, marked->y, width, height);
    return words;
}
