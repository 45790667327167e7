// SPDX-License-Identifier: MIT
// Colours for picture tests: an RGB triple from 0 to 1, read from or expected at one pixel (its
// distance and tolerance come with the picture model), and the check that prints the probe's
// name, its pixel, the expected and the observed colour and the tolerance when they differ.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PictureModel.h"

std::string describe(const Rgb& c);

// Passes when observed lies within tolerance (per channel, 0 to 1) of expected.
::testing::AssertionResult pixelNear(const std::string& probe, int x, int y, const Rgb& expected,
                                     const Rgb& observed, double tolerance);
