// SPDX-License-Identifier: MIT
#include "Image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <stdexcept>

// Reads the whole window at its current size in one XGetImage call, and throws when the server
// returns no image.
Image captureWindow(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XImage* x =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!x) throw std::runtime_error("cannot read the window's pixels");
    Image image;
    image.width = attributes.width;
    image.height = attributes.height;
    image.rgb.resize(3 * static_cast<std::size_t>(image.width) * image.height);
    // TrueColor: each channel is a bit field of the pixel value, given by the visual's masks.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        // Shifts the mask down to its lowest bit and scales the field to 0 to 255 by integer
        // division: with a red mask of 0xF800 the shift is 11, and a field of 16 gives 16 * 255 /
        // 31 = 131.
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        // A zero mask gives 0 instead of dividing by zero.
        return static_cast<std::uint8_t>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
    };
    for (int row = 0; row < image.height; ++row) {
        for (int col = 0; col < image.width; ++col) {
            const unsigned long pixel = XGetPixel(x, col, row);
            // X counts rows from the top, so X row 0 lands in the last stored row, which keeps the
            // bottom row first.
            std::uint8_t* out =
                &image.rgb[3 *
                           (static_cast<std::size_t>(image.height - 1 - row) * image.width + col)];
            out[0] = channel(pixel, x->red_mask);
            out[1] = channel(pixel, x->green_mask);
            out[2] = channel(pixel, x->blue_mask);
        }
    }
    XDestroyImage(x);
    return image;
}

int visualChannelBits(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    const Visual* v = attributes.visual;
    // Counts each mask's bits: 8 for a visual with 8 bits per channel, 5 for a 5-6-5 visual.
    return std::min({__builtin_popcountl(v->red_mask), __builtin_popcountl(v->green_mask),
                     __builtin_popcountl(v->blue_mask)});
}
