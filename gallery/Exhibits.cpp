// SPDX-License-Identifier: MIT
#include "Exhibits.h"

namespace {

// Each exhibit's change lives here with static storage, because the table below keeps references
// to these objects rather than copies, so they must outlast every read of it.
const FrameChange right;
const TranslucentWritesDepth translucentWritesDepth;
const TranslucentNotDepthTested translucentNotDepthTested;
const TranslucentFirst translucentFirst;
const DepthNeverCleared depthNeverCleared;
const NoColourMaterial noColourMaterial;
const BackFacesFirst backFacesFirst;

}  // namespace

const std::vector<Exhibit>& exhibits() {
    // Built once, on the first call; the entries' order is the order of keys, of Tab and of the
    // sheet.
    static const std::vector<Exhibit> table = {
        {"right",
         "As the program draws it: opaque yellow first, then the red sphere blended over it, "
         "depth-tested but writing no depth.",
         1, right},
        {"translucent-writes-depth",
         "The red pass writes depth: its near layer hides its far layer, so off the yellow "
         "sphere only one layer of red shows.",
         1, translucentWritesDepth},
        {"translucent-not-depth-tested",
         "The red pass is not depth-tested: the red behind the yellow sphere tints it too, two "
         "layers where one is right.",
         1, translucentNotDepthTested},
        {"translucent-first",
         "The red sphere is drawn first: it writes no depth, so the yellow sphere covers it and "
         "shows untinted.",
         1, translucentFirst},
        {"depth-never-cleared",
         "Depth writes stay off at the clear: the depth buffer keeps the last frame drawn before "
         "this one was chosen, whose yellow sphere now hides what lies behind it.",
         1, depthNeverCleared},
        {"no-colour-material",
         "Colour material off: glColor no longer reaches the lit material, which stays white "
         "with alpha 1, so both spheres are white and the red one opaque.",
         1, noColourMaterial},
        {"back-faces-first",
         "Past the program: the red sphere in two culled passes, back faces then front faces, so "
         "its layers blend far to near. Blending depends on order, which is why translucent "
         "surfaces are sorted back to front; the program's single pass leaves the order of its "
         "red layers to GLUT's triangles.",
         8, backFacesFirst},
    };
    return table;
}

// Index 0 gives '1' and index 6 gives '7'; exhibitOfKey undoes this.
unsigned char keyOf(std::size_t index) { return static_cast<unsigned char>('1' + index); }

std::optional<std::size_t> exhibitOfKey(unsigned char key) {
    // Only the digits 1 to 9 can name an exhibit; the size check below then turns away digits past
    // the table's end, so with seven entries '8' and '9' return nothing.
    if (key < '1' || key > '9') return std::nullopt;
    const std::size_t index = key - '1';
    if (index >= exhibits().size()) return std::nullopt;
    return index;
}

std::optional<std::size_t> exhibitNamed(const std::string& name) {
    // A linear search with an exact, case-sensitive comparison; the first matching entry wins.
    for (std::size_t i = 0; i < exhibits().size(); ++i)
        if (name == exhibits()[i].name) return i;
    return std::nullopt;
}

std::string spokenName(const Exhibit& exhibit) {
    // Works on a copy, so the table's name stays hyphenated: "back-faces-first" becomes "back
    // faces first".
    std::string words = exhibit.name;
    for (char& c : words)
        if (c == '-') c = ' ';
    return words;
}
