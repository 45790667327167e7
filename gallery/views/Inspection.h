// SPDX-License-Identifier: MIT
// The gallery's ways of looking into a finished frame before it is presented: one pixel read
// back and marked with a cross, the depth buffer shown as grey levels, and the frame's
// difference from the picture model, amplified. Each draws over the frame with every piece of
// state it changes saved and restored, and writes no depth. It does not decide when to look.
#pragma once

#include <cstdint>
#include <vector>

#include "PictureModel.h"
#include "WindowImage.h"

// Whether this OpenGL can read its depth buffer back (WebGL cannot). It tries, and so it empties
// OpenGL's error queue first: ask it once, as the window opens, never in a frame, where it would
// erase the errors a test looks for.
bool depthReadable();

// The depth buffer's values of the width x height pixels from (x, y) up and right, bottom row
// first, from 0 to 1.
std::vector<float> readDepth(int x, int y, int width, int height);

// The frame's pixels, RGBA, bottom row first, read back.
std::vector<unsigned char> readFrame(int width, int height);

// The modelview matrix OpenGL holds now, for the picture model.
ViewMatrix currentModelview();

// The colour of one pixel of the frame, read back.
Rgb readPixel(int x, int y);

// The bits of the framebuffer's red channel, which sets how finely a colour is rounded.
int channelBits();

// A window's pixels, four bytes each, bottom row first, kept by a view from frame to frame:
// memory got fresh for each frame costs a view about as much again, the kernel supplying and
// zeroing it page by page.
using PixelMemory = std::vector<std::uint32_t>;

// Reads the depth buffer back and draws it in place of the frame's colours, through image: grey
// as the value, black at the near plane, white at the far plane, where the clear leaves it.
void showDepthBuffer(int width, int height, PixelMemory& memory, WindowImage& image);
// The same for depths given (bottom row first, 0 to 1), where the buffer cannot be read.
void showDepth(const std::vector<float>& depth, int width, int height, PixelMemory& memory,
               WindowImage& image);

// Reads the stencil buffer back, width x height, bottom row first, each value clamped to 255.
std::vector<unsigned char> readStencil(int width, int height);

// The colours of the layers view: how many translucent layers lie over a pixel, from none
// (white) to layersShown or more.
constexpr int layersShown = 5;
struct LayerColour {
    unsigned char r, g, b;
    const char* name;
};
const LayerColour& colourOfLayers(int layers);

// Draws counts (one a pixel, bottom row first) in place of the frame's colours, each as its
// layer colour, with a legend in the bottom left corner: a square of each colour, from none on.
void showLayers(const std::vector<unsigned char>& counts, int width, int height,
                PixelMemory& memory, WindowImage& image);

// How the frame differs from the exact picture: the pixels differing at all, those differing by
// more than rounding and the polygons' shading allow, and the largest difference in levels.
struct Difference {
    int differing = 0;
    int beyondTolerance = 0;
    int largest = 0;
};

// How much the difference view amplifies a difference.
constexpr int differenceGain = 8;

// Compares the frame with model's picture, pixel by pixel; with an image to show it on, draws the
// difference in the frame's place, each channel's difference times differenceGain on black.
Difference compareWithModel(const SceneModel& model, PixelMemory& memory, WindowImage* shown);

// Marks pixel (x, y) with a small black cross that leaves the pixel itself and its neighbours
// uncovered.
void markPixel(int x, int y, int width, int height);
