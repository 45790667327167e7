// SPDX-License-Identifier: MIT
#include "Exhibits.h"

#include "Crossing.h"
#include "Mistakes.h"
#include "Peeling.h"

namespace {

// One object per kind of change, each living for the whole program, so the references that the
// table's entries hold stay valid. exactBlend is shared: the table names it twice, as chapter 2's
// reference and again in chapter 3.
const FrameChange right;
const TranslucentWritesDepth translucentWritesDepth;
const TranslucentNotDepthTested translucentNotDepthTested;
const TranslucentFirst translucentFirst;
const DepthNeverCleared depthNeverCleared;
const NoColourMaterial noColourMaterial;
const BackFacesFirst backFacesFirst;
const ExactBlend exactBlend;
const FixedOrder fixedOrder;
const SortedByObject sortedByObject;
const SortedByTriangle sortedByTriangle;
const DepthPeeling depthPeeling;
const OrderFreeBlend orderFreeBlend;

}  // namespace

const std::vector<Exhibit>& exhibits() {
    // Built once, on the first call. Each chapter's entries must stay together and start with its
    // reference, because referenceOf finds a reference by walking back to the start of the run.
    // back-faces-first's amplify of 8 lets its small difference from the right frame show in the
    // stills.
    static const std::vector<Exhibit> table = {
        {1, "right",
         "As the program draws it: opaque yellow first, then the red sphere blended over it, "
         "depth-tested but writing no depth.",
         1, right},
        {1, "translucent-writes-depth",
         "The red pass writes depth: its near layer hides its far layer, so off the yellow "
         "sphere only one layer of red shows.",
         1, translucentWritesDepth},
        {1, "translucent-not-depth-tested",
         "The red pass is not depth-tested: the red behind the yellow sphere tints it too, two "
         "layers where one is right.",
         1, translucentNotDepthTested},
        {1, "translucent-first",
         "The red sphere is drawn first: it writes no depth, so the yellow sphere covers it and "
         "shows untinted.",
         1, translucentFirst},
        {1, "depth-never-cleared",
         "Depth writes stay off at the clear: the depth buffer keeps the last frame drawn before "
         "this one was chosen, whose yellow sphere now hides what lies behind it.",
         1, depthNeverCleared},
        {1, "no-colour-material",
         "Colour material off: glColor no longer reaches the lit material, which stays white "
         "with alpha 1, so both spheres are white and the red one opaque.",
         1, noColourMaterial},
        {1, "back-faces-first",
         "Past the program: the red sphere in two culled passes, back faces then front faces, so "
         "its layers blend far to near. Blending depends on order, which is why translucent "
         "surfaces are sorted back to front; the program's single pass leaves the order of its "
         "red layers to GLUT's triangles.",
         8, backFacesFirst},
        {2, "exact",
         "Two translucent spheres cross: the exact answer. Every layer the ray through a pixel "
         "meets is blended in depth order over the opaque frame, which is what order-independent "
         "transparency computes. On a GPU, depth peeling draws it in real time, and an "
         "order-free blend comes close for less: the next chapter.",
         1, exactBlend},
        {2, "fixed-order",
         "Red, then blue, every frame. Right only while the blue sphere is the nearer wherever "
         "they overlap: where red lies in front, blue is blended over it as if it were nearer.",
         1, fixedOrder},
        {2, "sorted-by-object",
         "The farther sphere by its centre first, every frame. Right while they only overlap on "
         "screen; once they cut into each other, wrong where the farther sphere's surface is the "
         "nearer one, as no order of whole objects is right there.",
         1, sortedByObject},
        {2, "sorted-by-triangle",
         "Every triangle of both spheres sorted far to near on the CPU, every frame. Right almost "
         "everywhere; wrong only along the curve where the surfaces cut each other, where a "
         "triangle lies partly in front and partly behind.",
         1, sortedByTriangle},
        {3, "exact-again",
         "The exact answer once more, computed on the CPU one ray a pixel: what the two ways a "
         "GPU blends without sorting are measured against here.",
         1, exactBlend},
        {3, "depth-peeling",
         "Exact, drawn by OpenGL: each peel keeps the nearest layer behind the last peel's, a "
         "second depth test made of the last peel's depth as a texture, and the layers are "
         "blended far to near. It needs as many peels as a pixel has layers; s shows each.",
         1, depthPeeling},
        {3, "order-free",
         "No order at all: one pass multiplies what lies behind by every layer's 1 - alpha, "
         "exact for the background; a second adds every layer's alpha times its colour, which "
         "leaves out how the layers cover each other, so overlaps come out too bright.",
         1, orderFreeBlend},
    };
    // Returned by reference: callers keep indices into this vector, so the order of entries is
    // part of its contract with the keys, the sheet and the tests.
    return table;
}

const std::vector<Chapter>& chapters() {
    // Numbers must match the chapter fields of the exhibits above; chapterTitle looks them up by
    // number, not by position.
    static const std::vector<Chapter> table = {
        {1, "One translucent sphere: the classic mistakes"},
        {2, "When two translucent things meet"},
        {3, "Peeling the layers: exact on the GPU, and cheap without order"},
    };
    return table;
}

// A linear search over three entries; a number that no chapter has gives an empty title rather
// than a null pointer, so callers can print the result without checking it.
const char* chapterTitle(int number) {
    for (const Chapter& chapter : chapters())
        if (chapter.number == number) return chapter.title;
    return "";
}

// Walks back while the previous entry shares the chapter. For index 10 (sorted-by-triangle),
// entries 9, 8 and 7 are chapter 2 and entry 6 is chapter 1, so the result is 7 (exact). A
// chapter's first exhibit, such as index 0, is its own reference.
std::size_t referenceOf(std::size_t index) {
    std::size_t first = index;
    while (first > 0 && exhibits()[first - 1].chapter == exhibits()[index].chapter) --first;
    return first;
}

// The comparison of std::string with const char* compares text, not pointers. If two entries
// shared a name, the earlier would always win, so names must be unique for every exhibit to be
// reachable by name.
std::optional<std::size_t> exhibitNamed(const std::string& name) {
    for (std::size_t i = 0; i < exhibits().size(); ++i)
        if (name == exhibits()[i].name) return i;
    return std::nullopt;
}

// A copy of the name, with each hyphen replaced in place: "sorted-by-object" becomes "sorted by
// object". Other characters pass through unchanged.
std::string spokenName(const Exhibit& exhibit) {
    std::string words = exhibit.name;
    for (char& c : words)
        if (c == '-') c = ' ';
    return words;
}
