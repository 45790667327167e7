// SPDX-License-Identifier: MIT
// Colours for picture tests: an RGB triple from 0 to 1, read from or expected at one pixel, the
// tolerance a probe gets from the framebuffer's precision, and the check that prints the probe's
// name, its pixel, the expected and the observed colour and the tolerance when they differ.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PictureModel.h"

std::string describe(const Rgb& c);

// How far apart two colours are: the largest difference of one channel.
double distance(const Rgb& a, const Rgb& b);

// How far a probe may lie from the colour the model expects (per channel, 0 to 1). Two things
// part them. The rendered sphere is a 32 x 32 polyhedron with colours interpolated across each
// face, while the model has the true sphere: a fixed allowance, which is all that the white
// clear colour needs. And each drawing pass that writes the pixel rounds it to the framebuffer's
// precision, by up to half a step of a channel of channelBits bits. With 8-bit channels that
// gives 5/255 for one pass up to 6/255 for three; with 5-bit channels 8.6/255 up to 16.8/255.
double pictureTolerance(int channelBits, int passes);

// Passes when observed lies within tolerance (per channel, 0 to 1) of expected.
::testing::AssertionResult pixelNear(const std::string& probe, int x, int y, const Rgb& expected,
                                     const Rgb& observed, double tolerance);
