// SPDX-License-Identifier: MIT
// An image of RGBA pixels drawn over a window's frame, such as the caption or a view that takes
// the frame's place. It is kept in a texture of its own and drawn as one textured quad, each texel
// on its pixel: for a software renderer several times cheaper than drawing the pixels straight
// (glDrawPixels), and the pixels come out the same. The texture is made in the OpenGL context
// current at the first set(), and used only there; it goes with that context.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "GlutHeaders.h"

// A pixel as an image takes it: R, G, B and alpha 1 in memory, whichever way round the machine
// stores a number. Inline, for the loops over every pixel that call it.
inline std::uint32_t rgbaPixel(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                    static_cast<unsigned char>(b), 255};
    std::uint32_t pixel;
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

class WindowImage {
public:
    // Gives the image width x height pixels, bottom row first, four bytes each (RGBA).
    void set(int width, int height, const void* rgba);
    // Gives it width x height pixels of a larger picture, rowLength pixels to a row, whose part's
    // bottom left pixel is first.
    void setPart(const std::uint32_t* first, int rowLength, int width, int height);
    // Inside an Overlay (the window's pixels): draws the image last set with its bottom left
    // corner on pixel (x, y), its colours as they are. Texturing is left off, as it found it.
    void draw(int x, int y) const;

    int width() const { return imageWidth; }
    int height() const { return imageHeight; }

private:
    GLuint texture = 0;
    int imageWidth = 0, imageHeight = 0;
    // OpenGL 1.1 takes textures of powers of two only: the image fills the bottom left of one.
    int textureWidth = 0, textureHeight = 0;
    // The part's rows side by side, kept for the next part: WebGL 1, which the page draws with,
    // takes no row length for an image sent.
    std::vector<std::uint32_t> rows;
};
