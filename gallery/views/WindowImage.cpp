// SPDX-License-Identifier: MIT
#include "WindowImage.h"

#include <algorithm>
#include <cstddef>

namespace {

// Returns the smallest power of two not below n, doubling from 1: 300 gives 512, and n of 1 or
// less gives 1.
int powerOfTwoFrom(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

}  // namespace

// The size is recorded even when empty, so that draw then draws nothing; the pixels go into the
// bottom left corner of a texture whose sides are powers of two.
void WindowImage::set(int width, int height, const void* rgba) {
    imageWidth = width;
    imageHeight = height;
    if (width <= 0 || height <= 0) return;
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The texture only ever grows: after 300 x 200 (a 512 x 256 texture), a 256 x 100 image reuses
    // it, and only its own corner is replaced.
    if (width > textureWidth || height > textureHeight) {
        textureWidth = powerOfTwoFrom(width);
        textureHeight = powerOfTwoFrom(height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void WindowImage::setPart(const std::uint32_t* first, int rowLength, int width, int height) {
    // set takes rows packed one after another, so the box's rows, rowLength pixels apart in the
    // window's pixels, are first copied together into rows.
    if (rowLength == width || width <= 0 || height <= 0) {
        set(width, height, first);
        return;
    }
    rows.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::copy(first + static_cast<std::size_t>(y) * rowLength,
                  first + static_cast<std::size_t>(y) * rowLength + width,
                  rows.begin() + static_cast<std::ptrdiff_t>(y) * width);
    set(width, height, rows.data());
}

void WindowImage::draw(int x, int y) const {
    if (!texture || imageWidth <= 0 || imageHeight <= 0) return;
    // The share of the texture the image covers: 300 of 512 gives 0.586, so the corner beyond it
    // is never sampled.
    const float u = static_cast<float>(imageWidth) / textureWidth;
    const float v = static_cast<float>(imageHeight) / textureHeight;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Replace, so that the current colour does not tint the pixels.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0, 0);
    glVertex2i(x, y);
    glTexCoord2f(u, 0);
    glVertex2i(x + imageWidth, y);
    glTexCoord2f(0, v);
    glVertex2i(x, y + imageHeight);
    glTexCoord2f(u, v);
    glVertex2i(x + imageWidth, y + imageHeight);
    glEnd();
    // Taken back here too, for an attribute stack that keeps less than OpenGL's (the web's).
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}
