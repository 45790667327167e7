// SPDX-License-Identifier: MIT
#include "Caption.h"

#include <vector>

#include "Overlay.h"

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

// UTF-8 text as the fonts' Latin-1 characters; any character beyond Latin-1 becomes '?'.
std::string latin1(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xc2 || c == 0xc3) && i + 1 < text.size()) {
            out += static_cast<char>(((c & 0x03) << 6) | (text[++i] & 0x3f));
        } else if (c >= 0xc0) {
            out += '?';  // the lead byte of a character the fonts lack; its others are skipped
        }
    }
    return out;
}

// The text broken into lines no wider than width pixels, at spaces and at each '\n'.
std::vector<std::string> wrap(void* font, const std::string& utf8, int width) {
    const std::string text = latin1(utf8);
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
        if (c == ' ' || c == '\n') place();
        if (c == '\n' && !line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        if (c != ' ' && c != '\n') word += c;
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
    if (width <= 0 || height <= 0 || caption.heading.empty()) return;
    void* const font = caption.smallText ? keysFont : textFont;
    const int line = caption.smallText ? keysLine : textLine;
    const std::vector<std::string> lines = wrap(font, caption.text, width - 2 * margin);
    const std::vector<std::string> keys = wrap(keysFont, caption.keys, width - 2 * margin);
    const int band = margin + headingLine + static_cast<int>(lines.size()) * line +
                     static_cast<int>(keys.size()) * keysLine;

    const Overlay overlay(width, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4fv(bandColour);
    glRecti(0, 0, width, band);
    glColor4fv(textColour);
    int y = band - headingLine + 5;
    drawText(headingFont, margin, y, latin1(caption.heading));
    for (const std::string& text : lines) {
        y -= line;
        drawText(font, margin, y, text);
    }
    for (const std::string& text : keys) {
        y -= keysLine;
        drawText(keysFont, margin, y, text);
    }
}
