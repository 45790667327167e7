// SPDX-License-Identifier: MIT
#include "StoryText.h"

#include <cstdio>

namespace {

// A number with at most digits decimals and no trailing zeros: 0.4, 0.83, 1, 0.
std::string number(double value, int digits = 2) {
    char text[32];
    // snprintf rounds to the requested decimals first; for example, 0.8333 with 2 digits becomes
    // "0.83", and 1.0 becomes "1.00" before trimming.
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    std::string s = text;
    // Zeros are trimmed only after a decimal point, so "10" keeps its zero while "0.40" becomes
    // "0.4" and "1.00" becomes "1".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.001 rounds to "-0.00", trims to "-0", and is shown as "0".
    return s == "-0" ? "0" : s;
}

std::string triple(const Rgb& c) {
    return "(" + number(c.r) + ", " + number(c.g) + ", " + number(c.b) + ")";
}

int levels(const Rgb& a, const Rgb& b) { return levelOf(distance(a, b)); }

std::string surfaceInWords(const SurfaceStory& s) {
    std::string words = s.name + ", depth " + number(s.depth, 4);
    const std::string held = number(s.heldDepth, 4) + " held";
    // Surfaces without a depth test are always drawn. A tested surface either passes, is beyond
    // the last peel, or fails. The last two end the sentence here, with no lighting or blend.
    if (!s.depthTested)
        words += ", no depth test: drawn";
    else if (s.passes)
        words += " < " + held + ": passes";
    else if (s.unpeeled)
        return words + " < " + held + ", but its peel, " + std::to_string(s.peel) +
               ", lies beyond the last: missing.";
    else
        return words + ", not < " + held + ": fails, not drawn.";
    words += s.writesDepth ? " and writes its depth" : ", writes no depth";
    // A peel of 0 is not mentioned.
    words += s.peel > 0 ? ", peel " + std::to_string(s.peel) + ". " : std::string(". ");
    // The middle dot is Latin-1's, which the caption's fonts have.
    const std::string dot = "\u00b7";
    words += "Lit 0.2" + dot + "m + (N" + dot + "L)" + dot + "m, N" + dot +
             "L = " + number(s.nDotL) + ", m = " + triple(s.material) + ": " + triple(s.lit) + ". ";
    // An unblended surface's lit colour replaces whatever was under it.
    if (!s.blended) return words + "Replaces the colour.";
    switch (s.mix) {
        case Mix::transmit:
            return words + "Multiplies " + triple(s.under) + " by 1 - " + number(s.alpha) + " = " +
                   triple(s.result) + ".";
        case Mix::add:
            return words + "Adds " + number(s.alpha) + dot + triple(s.lit) + " to " +
                   triple(s.under) + " = " + triple(s.result) + ".";
        // Any mix other than transmit or add gets the over sentence. For example, alpha 0.4 gives
        // "Blend 0.4·(1, 0, 0) + 0.6·(…)".
        case Mix::over:
            break;
    }
    return words + "Blend " + number(s.alpha) + dot + triple(s.lit) + " + " + number(1 - s.alpha) +
           dot + triple(s.under) + " = " + triple(s.result) + ".";
}

}  // namespace

std::string inLevels(const Rgb& c) {
    auto level = [](double v) { return std::to_string(levelOf(v)); };
    return "(" + level(c.r) + ", " + level(c.g) + ", " + level(c.b) + ")";
}

std::string storyInWords(const PixelStory& story, int x, int y, const Rgb& readBack,
                         int channelBits) {
    std::string words = "Pixel (" + std::to_string(x) + ", " + std::to_string(y) + "). ";
    if (story.clearsDepth)
        words += "The clear sets its colour to white and its depth to 1.";
    else
        words += "The clear sets its colour to white but leaves its depth: " +
                 number(story.depthAtStart, 4) +
                 (story.depthAtStart < 1 ? ", left by earlier frames." : ".");
    // Surfaces are numbered from 1, in the order the frame draws them.
    int n = 0;
    for (const SurfaceStory& s : story.surfaces)
        words += "\n" + std::to_string(++n) + ". " + surfaceInWords(s);
    if (story.surfaces.empty()) words += "\nThe ray through it meets no surface drawn.";
    // The other order's colour is given so the verdict below can compare it with the read-back.
    if (!story.sharedPass.empty())
        words += "\nOne pass blends both layers of " + story.sharedPass +
                 ", in the order its triangles come: here the " +
                 (story.farFirst ? "far" : "near") + " layer first. The other order would give " +
                 inLevels(story.otherOrder) + ".";

    const Expectation& e = story.expected;
    words += "\nPredicted " + inLevels(e.colour) + ", read back " + inLevels(readBack);
    const int apart = levels(e.colour, readBack);
    // The allowance grows with the passes that wrote the pixel and depends on the framebuffer's
    // channel bits. A distance of 0 levels reads as "the same".
    if (distance(e.colour, readBack) <= pictureTolerance(channelBits, e.passes))
        return words + (apart == 0 ? ": the same."
                                   : ": within the rounding of its passes and the polygons' "
                                     "shading.");
    words += ": " + std::to_string(apart) + " levels apart. ";
    // A miss is put down to the layers' order only if the other order would have come nearer to
    // the read-back.
    if (!story.sharedPass.empty() && levels(story.otherOrder, readBack) < apart)
        return words +
               "The frame took the layers in the other order: the polygons' triangles "
               "come in a slightly different order from the true sphere's here.";
    // The rough case is checked only after the order case. A pixel that fits neither gets the last
    // sentence.
    if (e.rough)
        return words +
               "The ray meets a surface nearly edge on or at the edge of the light, "
               "where the 32 x 32 polygons' shading strays from the true sphere's.";
    return words + "More than rounding and the polygons' shading explain.";
}
