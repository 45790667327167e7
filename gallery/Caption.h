// SPDX-License-Identifier: MIT
// The gallery's caption: a heading, a text wrapped to the window's width and a line of keys, in
// GLUT's bitmap fonts on a pale band along the bottom of the window, drawn over a finished frame.
// It leaves no OpenGL state and no depth behind. Where the platform has no bitmap fonts (their
// characters are 0 pixels wide, as on the web), it draws nothing, band included.
#pragma once

#include <string>

struct CaptionText {
    std::string heading;
    std::string text;
    std::string keys;
};

// Draws the caption over the frame in a window of width x height pixels.
void drawCaption(const CaptionText& caption, int width, int height);
