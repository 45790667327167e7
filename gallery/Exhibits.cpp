// SPDX-License-Identifier: MIT
#include "Exhibits.h"

#include "LiveExhibit.h"
#include "Mistakes.h"

const std::vector<Exhibit>& exhibits() {
    static const std::vector<Exhibit> table = {
        {"right",
         "As the program draws it: opaque yellow first, then the red sphere blended over it, "
         "depth-tested but writing no depth.",
         Mistake::none, 1, makeLive<BlendScene>},
        {"translucent-writes-depth",
         "The red pass writes depth: its near layer hides its far layer, so off the yellow "
         "sphere only one layer of red shows.",
         Mistake::translucentWritesDepth, 1, makeLive<TranslucentWritesDepth>},
        {"translucent-not-depth-tested",
         "The red pass is not depth-tested: the red behind the yellow sphere tints it too, two "
         "layers where one is right.",
         Mistake::translucentNotDepthTested, 1, makeLive<TranslucentNotDepthTested>},
        {"translucent-first",
         "The red sphere is drawn first: it writes no depth, so the yellow sphere covers it and "
         "shows untinted.",
         Mistake::translucentFirst, 1, makeLive<TranslucentFirst>},
        {"depth-never-cleared",
         "Depth writes stay off at the clear: the depth buffer keeps the last frame drawn before "
         "this one was chosen, whose yellow sphere now hides what lies behind it.",
         Mistake::depthNeverCleared, 1, makeLive<DepthNeverCleared>},
        {"no-colour-material",
         "Colour material off: glColor no longer reaches the lit material, which stays white "
         "with alpha 1, so both spheres are white and the red one opaque.",
         Mistake::noColourMaterial, 1, makeLive<NoColourMaterial>},
        {"back-faces-first",
         "Past the program: the red sphere in two culled passes, back faces then front faces, so "
         "its layers blend far to near. Blending depends on order, which is why translucent "
         "surfaces are sorted back to front; the program's single pass leaves the order of its "
         "red layers to GLUT's triangles.",
         Mistake::backFacesFirst, 8, makeLive<BackFacesFirst>},
    };
    return table;
}

std::string spokenName(const Exhibit& exhibit) {
    std::string words = exhibit.name;
    for (char& c : words)
        if (c == '-') c = ' ';
    return words;
}
