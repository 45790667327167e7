// SPDX-License-Identifier: MIT
#include "Words.h"

#include "Exhibits.h"
#include "Keys.h"

namespace {

// A number of tenths from 0 to 10 as a decimal: 0, 0.1, ... 0.9, 1.
std::string tenthsInWords(int tenths) {
    if (tenths % 10 == 0) return std::to_string(tenths / 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The red sphere's alpha, in words, when it is not the program's; else nothing.
std::string alphaInWords(const Shown& shown) {
    if (shown.redAlphaTenths == shown.programsRedAlphaTenths) return "";
    std::string words = "Red alpha " + tenthsInWords(shown.redAlphaTenths) + " (the program's is " +
                        tenthsInWords(shown.programsRedAlphaTenths) + ").";
    // Beside a pixel's story, which tells how the layers met, there is no room for why.
    if (shown.redAlphaTenths == 10 && !shown.marked)
        words +=
            " Now opaque, the red sphere still writes no depth, so where its two layers "
            "overlap the one drawn last covers the other, nearer or not: mostly its far, "
            "inner side shows.";
    return words + " ";
}

// The step shown and the state it drew with.
std::string stepInWords(const Shown& shown) {
    return "Step " + std::to_string(shown.stepShown) + " of " + std::to_string(shown.stepsInFrame) +
           ": after " + shown.lastStepTaken + ".";
}

}  // namespace

std::string galleryTitle(std::size_t exhibit) {
    return galleryTitle(exhibit, exhibits()[exhibit].caption);
}

std::string galleryTitle(std::size_t exhibit, const std::string& detail) {
    return std::string(galleryName) + ": " + std::to_string(exhibit + 1) + " " +
           spokenName(exhibits()[exhibit]) + " - " + detail;
}

FrameWords wordsFor(const Shown& shown) {
    const Exhibit& exhibit = exhibits()[shown.exhibit];
    const bool stepping = shown.stepShown > 0;
    const std::string detail =
        alphaInWords(shown) + (stepping ? stepInWords(shown) : exhibit.caption);
    FrameWords words;
    words.title = galleryTitle(shown.exhibit, detail);
    if (!shown.captionShown) return words;
    CaptionText& text = words.caption;
    text.heading = std::to_string(shown.exhibit + 1) + "/" + std::to_string(exhibits().size()) +
                   "  " + spokenName(exhibit) + "\nred alpha " +
                   tenthsInWords(shown.redAlphaTenths);
    // A pixel's story takes the place of the exhibit's caption, which the title still gives.
    text.text = stepping ? detail + " s: the next step." : detail;
    if (shown.marked)
        text.text = alphaInWords(shown) + (stepping ? stepInWords(shown) + "\n" : "") + shown.story;
    if (!shown.seen.empty()) text.text = shown.seen + "\n" + text.text;
    text.keys = keysHint();
    text.smallText = shown.marked;
    return words;
}
