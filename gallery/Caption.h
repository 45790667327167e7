// SPDX-License-Identifier: MIT
// The gallery's caption: a heading, a text wrapped to the window's width (and at each '\n') and a
// line of keys, in GLUT's bitmap fonts (Latin-1; UTF-8 text is converted) on a pale band along
// the bottom of the window, drawn over a finished frame. It leaves no OpenGL state and no depth
// behind. The web page shows the caption beside its canvas instead (PageCaption.cpp).
#pragma once

#include <string>

struct CaptionText {
    std::string heading;
    std::string text;
    std::string keys;
    bool smallText = false;  // the text in the keys' smaller font, for a long one
};

// Draws the caption over the frame in a window of width x height pixels; one with no heading is
// not drawn.
void drawCaption(const CaptionText& caption, int width, int height);
