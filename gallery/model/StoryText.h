// SPDX-License-Identifier: MIT
// A pixel's story in words: what earlier frames left in its depth buffer, each surface the ray
// through it meets in the order the frame draws it (depth and depth test, lit colour with its
// terms, blend with its numbers), and the colour predicted beside the colour read back. No
// OpenGL: the gallery reads the frame and passes what it read.
#pragma once

#include <string>

#include "PictureModel.h"

// The story of pixel (x, y), counted from the bottom left, one line per sentence group, lines
// parted by '\n'. readBack is the frame's colour there; channelBits the framebuffer's precision,
// which with the passes that wrote the pixel says how far apart the two may rightly be.
std::string storyInWords(const PixelStory& story, int x, int y, const Rgb& readBack,
                         int channelBits);

// A colour in levels of 0 to 255, "(229, 127, 0)".
std::string inLevels(const Rgb& colour);
