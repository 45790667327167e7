// SPDX-License-Identifier: MIT
// The words the gallery shows of a frame, in its window's title and in its caption, made from
// what it shows: which exhibit, the red alpha, the step shown, the marked pixel's story and what
// the frame's questions said. No OpenGL and no window.
#pragma once

#include <cstddef>
#include <string>

#include "Caption.h"

// The gallery window's name, which every title starts with.
constexpr const char* galleryName = "Halomere gallery";

// What the window's title says while an exhibit is shown: "Halomere gallery: 3 translucent not
// depth tested - ", then its caption, or instead what detail says (the step shown while a frame
// is stepped through, or the red sphere's alpha when it is not the program's). The tests and the
// page find an exhibit's window by this.
std::string galleryTitle(std::size_t exhibit);
std::string galleryTitle(std::size_t exhibit, const std::string& detail);

// What the gallery shows, as far as its words go.
struct Shown {
    std::size_t exhibit = 0;
    int redAlphaTenths = 4;
    int programsRedAlphaTenths = 4;
    // The step shown while a frame is stepped through (0 when not), of how many, and the last
    // step taken with the state it drew with, in words.
    int stepShown = 0;
    int stepsInFrame = 0;
    std::string lastStepTaken;
    bool captionShown = true;
    bool marked = false;
    std::string story;  // the marked pixel's
    std::string seen;   // what the frame's questions said of it: a view, a measure
};

struct FrameWords {
    std::string title;
    CaptionText caption;  // empty when the caption is hidden
};

FrameWords wordsFor(const Shown& shown);
