// SPDX-License-Identifier: MIT
// The gallery's exhibits, in one table that everything else reads: the live gallery and its keys,
// the stills and the sheet in docs/, the tests and the check of the README's captions. Adding a
// mistake means one class in Mistakes.h and one entry here (and, for the tests, the one change
// it makes to a frame in the picture model).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class Gallery;
class LiveExhibit;

// Which change to a frame an exhibit makes, as the tests' picture model names it.
enum class Mistake {
    none,                       // the program's frame
    translucentWritesDepth,     // the red pass leaves depth writes on
    translucentNotDepthTested,  // the red pass runs with the depth test off
    translucentFirst,           // the red sphere is drawn before the yellow one
    depthNeverCleared,          // depth writes stay off at the clear, so depth is never cleared
    noColourMaterial,           // colour material off: glColor no longer lights
    backFacesFirst,             // the red sphere's back faces drawn before its front faces
};

struct Exhibit {
    const char* name;     // one word, hyphens between its parts: a file name and a title
    const char* caption;  // one or two sentences on what it shows and why (ASCII)
    Mistake mistake;
    // How much the stills amplify the exhibit's difference from the right frame, for one whose
    // difference is too small to see; 1 shows the frame as it is drawn.
    int amplify;
    // Makes the exhibit's scene for the live gallery.
    std::unique_ptr<LiveExhibit> (*make)(Gallery&);
};

// Every exhibit, in the order of the keys 1, 2, ... and of the sheet; the first is the right frame.
const std::vector<Exhibit>& exhibits();

// The exhibit's name as words: hyphens become spaces.
std::string spokenName(const Exhibit& exhibit);
