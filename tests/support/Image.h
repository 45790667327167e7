// SPDX-License-Identifier: MIT
// A captured RGB picture, addressed as OpenGL addresses pixels: x to the right, y upward from
// the bottom row. Read from the X server, which holds what the window really shows.
#pragma once

#include <cstdint>
#include <vector>

#include "Colour.h"

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // bottom row first, three bytes a pixel

    Rgb at(int x, int y) const {
        const std::uint8_t* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
        return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
    }
    bool operator==(const Image& other) const {
        return width == other.width && height == other.height && rgb == other.rgb;
    }
};

// X's own types, named without including Xlib here: its macros clash with other headers.
struct _XDisplay;
using XWindowId = unsigned long;

// Reads what an X window shows, as the X server holds it.
Image captureWindow(_XDisplay* display, XWindowId window);

// The precision of an X window's pixels: the bits of its visual's coarsest colour channel.
int visualChannelBits(_XDisplay* display, XWindowId window);
