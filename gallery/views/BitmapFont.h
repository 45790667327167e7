// SPDX-License-Identifier: MIT
// GLUT's bitmap fonts, read back, for text set on an image rather than drawn glyph by glyph. GLUT
// draws each glyph with a glBitmap of its own, which a software renderer takes as a draw of its
// own at a few microseconds each, hundreds of them for a caption; here each glyph is drawn by
// GLUT once, read back, and set from then on by the program, the very pixels GLUT's would give.
// Latin-1 only, as GLUT's fonts are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Text on paper, as an image of width x height pixels, bottom row first, four bytes each in
// memory as R, G, B and A: black where there is ink, white elsewhere.
struct InkImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    // Blank paper of w x h pixels.
    void clear(int w, int h);
    void ink(int x, int y);
};

class BitmapFont {
public:
    // One of GLUT's bitmap fonts (such as GLUT_BITMAP_HELVETICA_12) whose lines are line pixels
    // apart. Its glyphs are drawn in the current OpenGL context, over its colours, and read back.
    BitmapFont(void* font, int line);

    // The pixels text moves the pen on.
    int width(const std::string& text) const;
    // Sets Latin-1 text with its pen starting at (x, y) on the baseline; ink beyond the image
    // is left out.
    void set(InkImage& image, int x, int y, const std::string& text) const;

    const int line;  // pixels from one line's baseline to the next

private:
    // An inked pixel of a glyph, from the pen.
    struct Dot {
        int x, y;
    };
    void readGlyphs(void* font);

    std::array<int, 256> advances{};         // pixels the pen moves on after each character
    std::array<std::vector<Dot>, 256> inks;  // each character's; none for a control character
    int cellWidth = 0, cellHeight = 0;       // of the box each glyph is read back in
};
