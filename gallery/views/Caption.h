// SPDX-License-Identifier: MIT
// The gallery's caption: a heading, a text and a line of keys, each wrapped to the panel's width
// (and the text at each '\n'), in GLUT's bitmap fonts (Latin-1; UTF-8 text is converted), set
// from the top of a white panel beside the picture, at the window's right, so that it never
// covers the picture. It leaves no OpenGL state and no depth behind. The web page shows the
// caption beside its canvas instead (PageCaption.cpp).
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
    // How wide the panel beside the picture is, in pixels: a window with a caption is this much
    // wider than its picture (none on the web, where the page shows the caption).
    static int panelWidth();
    // Draws caption in the panel of a window whose picture, at its left, is pictureWidth x height
    // pixels: the panel is the rest of the window's width, cleared white by the frame unless
    // panelCleared says it was not. One with no heading leaves the panel blank; a window with no
    // room beside its picture gets nothing.
    void draw(const CaptionText& caption, int pictureWidth, int windowWidth, int height,
              bool panelCleared = true);
    // Whether every line of the caption last drawn fitted the panel's width: a word too long for
    // a line of its own does not.
    bool fitted() const;

private:
    std::unique_ptr<CaptionFonts> fonts;
};
