// SPDX-License-Identifier: MIT
// The gallery's caption: a heading, a text wrapped to the window's width (and at each '\n') and a
// line of keys, in GLUT's bitmap fonts (Latin-1; UTF-8 text is converted) on a white band along
// the bottom of the window, drawn over a finished frame. It leaves no OpenGL state and no depth
// behind. The web page shows the caption beside its canvas instead (PageCaption.cpp).
#pragma once

#include <memory>
#include <string>

struct CaptionText {
    std::string heading;
    std::string text;
    std::string keys;
    bool smallText = false;  // the text in the keys' smaller font, for a long one
};

// What the caption draws with: in a window its fonts, made in the window's OpenGL context.
class CaptionFonts;

class Caption {
public:
    Caption();
    ~Caption();
    Caption(const Caption&) = delete;
    Caption& operator=(const Caption&) = delete;

    // Once the window's OpenGL context is current and before its first frame, which must clear
    // the colours: the fonts are drawn there once to be read back.
    void prepare();
    // Draws caption over the frame in a window of width x height pixels; one with no heading is
    // not drawn.
    void draw(const CaptionText& caption, int width, int height);

private:
    std::unique_ptr<CaptionFonts> fonts;
};
