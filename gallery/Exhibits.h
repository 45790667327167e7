// SPDX-License-Identifier: MIT
// The gallery's exhibits, in one table that everything else reads: the live gallery and its keys,
// `halomere-gallery list` (and through it the stills, the sheet in docs/ and the web page's
// buttons), and the tests, which predict each exhibit's pixels from its drawing plan. Adding a
// mistake means one class in Mistakes.h and one entry here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Mistakes.h"

struct Exhibit {
    const char* name;     // one word, hyphens between its parts: a file name and a title
    const char* caption;  // one or two sentences on what it shows and why (ASCII)
    // How much the stills amplify the exhibit's difference from the right frame, for one whose
    // difference is too small to see; 1 shows the frame as it is drawn.
    int amplify;
    // What the exhibit changes in the scene's frame (the right frame: nothing).
    const FrameChange& change;
};

// Every exhibit, in the order of their keys and of the sheet; the first is the right frame.
const std::vector<Exhibit>& exhibits();

// The key that shows an exhibit: the digits from 1, in the table's order.
unsigned char keyOf(std::size_t index);
// The exhibit a key shows, if any.
std::optional<std::size_t> exhibitOfKey(unsigned char key);

// The exhibit of that name, if any.
std::optional<std::size_t> exhibitNamed(const std::string& name);

// The exhibit's name as words: hyphens become spaces.
std::string spokenName(const Exhibit& exhibit);
