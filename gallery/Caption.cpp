// SPDX-License-Identifier: MIT
#include "Caption.h"

#include <vector>

#include "GlutHeaders.h"

namespace {

void* const headingFont = GLUT_BITMAP_HELVETICA_18;
void* const textFont = GLUT_BITMAP_HELVETICA_12;
void* const keysFont = GLUT_BITMAP_HELVETICA_10;
constexpr int headingLine = 22, textLine = 15, keysLine = 14;  // pixels from line to line
constexpr int margin = 8;
constexpr float bandColour[4] = {1.0f, 1.0f, 1.0f, 0.85f};
constexpr float textColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};

int textWidth(void* font, const std::string& text) {
    int width = 0;
    for (unsigned char c : text) width += glutBitmapWidth(font, c);
    return width;
}

// The text broken into lines no wider than width pixels, at spaces.
std::vector<std::string> wrap(void* font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line, word;
    auto place = [&] {
        if (word.empty()) return;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && textWidth(font, longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ')
            place();
        else
            word += c;
    }
    place();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void drawText(void* font, int x, int y, const std::string& text) {
    glRasterPos2i(x, y);
    for (unsigned char c : text) glutBitmapCharacter(font, c);
}

}  // namespace

// With every piece of state it changes saved and restored around it, and with the depth test
// off, so that it writes no depth either.
void drawCaption(const CaptionText& caption, int width, int height) {
    if (width <= 0 || height <= 0 || textWidth(textFont, "M") == 0) return;
    const std::vector<std::string> lines = wrap(textFont, caption.text, width - 2 * margin);
    const std::vector<std::string> keys = wrap(keysFont, caption.keys, width - 2 * margin);
    const int band = margin + headingLine + static_cast<int>(lines.size()) * textLine +
                     static_cast<int>(keys.size()) * keysLine;

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glColor4fv(bandColour);
    glRecti(0, 0, width, band);
    glColor4fv(textColour);
    int y = band - headingLine + 5;
    drawText(headingFont, margin, y, caption.heading);
    for (const std::string& line : lines) {
        y -= textLine;
        drawText(textFont, margin, y, line);
    }
    for (const std::string& line : keys) {
        y -= keysLine;
        drawText(keysFont, margin, y, line);
    }

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
