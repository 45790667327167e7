// SPDX-License-Identifier: MIT
#include "BitmapFont.h"

#include <algorithm>
#include <cstring>

#include "GlutHeaders.h"
#include "Overlay.h"
#include "WindowImage.h"

namespace {

// Below the space, Latin-1 has control characters only.
constexpr int firstGlyph = 32, glyphCount = 256 - firstGlyph;
// A glyph's box has room left of the pen and above the line, and below the baseline.
constexpr int padding = 4, below = 6;

}  // namespace

// The paper is white and opaque, every byte of it at its highest.
void InkImage::clear(int w, int h) {
    width = w;
    height = h;
    pixels.resize(static_cast<std::size_t>(width) * height);
    std::memset(pixels.data(), 255, pixels.size() * sizeof pixels[0]);
}

void InkImage::ink(int x, int y) {
    pixels[static_cast<std::size_t>(y) * width + x] = rgbaPixel(0, 0, 0);
}

BitmapFont::BitmapFont(void* font, int line) : line(line) {
    for (int c = firstGlyph; c < 256; ++c) advances[c] = glutBitmapWidth(font, c);
    cellWidth = *std::max_element(advances.begin(), advances.end()) + 2 * padding;
    cellHeight = line + below + padding;
    readGlyphs(font);
}

int BitmapFont::width(const std::string& text) const {
    int w = 0;
    for (unsigned char c : text) w += advances[c];
    return w;
}

void BitmapFont::set(InkImage& image, int x, int y, const std::string& text) const {
    for (unsigned char c : text) {
        for (const Dot& dot : inks[c]) {
            const int ix = x + dot.x, iy = y + dot.y;
            if (ix >= 0 && ix < image.width && iy >= 0 && iy < image.height) image.ink(ix, iy);
        }
        x += advances[c];
    }
}

// As many boxes as the window holds at a time are drawn black on white and read back.
void BitmapFont::readGlyphs(void* font) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int across = viewport[2] / cellWidth, up = viewport[3] / cellHeight;
    if (across <= 0 || up <= 0) return;  // no room: the text is left out
    std::vector<unsigned char> rgba(4 * static_cast<std::size_t>(viewport[2]) * viewport[3]);
    const Overlay overlay(viewport[2], viewport[3]);
    glClearColor(1, 1, 1, 1);
    glColor3f(0, 0, 0);
    for (int first = 0; first < glyphCount; first += across * up) {
        const int last = std::min(glyphCount, first + across * up);
        glClear(GL_COLOR_BUFFER_BIT);
        for (int glyph = first; glyph < last; ++glyph) {
            glRasterPos2i((glyph - first) % across * cellWidth + padding,
                          (glyph - first) / across * cellHeight + below);
            glutBitmapCharacter(font, firstGlyph + glyph);
        }
        glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        for (int glyph = first; glyph < last; ++glyph)
            for (int y = 0; y < cellHeight; ++y)
                for (int x = 0; x < cellWidth; ++x) {
                    const int wx = (glyph - first) % across * cellWidth + x;
                    const int wy = (glyph - first) / across * cellHeight + y;
                    if (rgba[4 * (static_cast<std::size_t>(wy) * viewport[2] + wx)] < 128)
                        inks[firstGlyph + glyph].push_back({x - padding, y - below});
                }
    }
}
