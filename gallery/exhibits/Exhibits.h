// SPDX-License-Identifier: MIT
// The gallery's exhibits, in one table that everything else reads: the live gallery and its keys
// (Keys.h), `halomere-gallery list` (and through it the stills, the sheet in docs/ and the web
// page's buttons), and the tests, which predict each exhibit's pixels from its drawing plan.
// Adding an exhibit: one class (Mistakes.h, Crossing.h, Peeling.h), one entry here, and what
// docs/DEVELOPING.md lists beside them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "FrameChange.h"

struct Exhibit {
    // The lesson it belongs to: 1, one translucent sphere over an opaque one (the program's
    // scene); 2, a second translucent sphere crossing the first; 3, the same crossing blended
    // without sorting on the GPU.
    int chapter;
    const char* name;     // one word, hyphens between its parts: a file name and a title
    const char* caption;  // one or two sentences on what it shows and why (ASCII)
    // How much the stills amplify the exhibit's difference from the right frame, for one whose
    // difference is too small to see; 1 shows the frame as it is drawn.
    int amplify;
    // What the exhibit changes in the scene's frame (the right frame: nothing).
    const FrameChange& change;
};

// The lessons, in order: a chapter's number, as its exhibits give it, and its title, which the
// page and the sheet in docs/ head its exhibits with.
struct Chapter {
    int number;
    const char* title;
};
const std::vector<Chapter>& chapters();
// The title of the chapter of that number.
const char* chapterTitle(int number);

// Every exhibit, chapter by chapter, in the order of their keys and of the sheet; the first is
// the right frame, and each chapter's reference (the frame its others are measured against)
// comes first in it.
const std::vector<Exhibit>& exhibits();

// The exhibit that the exhibit at index is measured against: its chapter's first.
std::size_t referenceOf(std::size_t index);

// The exhibit of that name, if any.
std::optional<std::size_t> exhibitNamed(const std::string& name);

// The exhibit's name as words: hyphens become spaces.
std::string spokenName(const Exhibit& exhibit);
