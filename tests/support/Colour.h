// Colours for picture tests: an RGB triple from 0 to 1, read from or expected at one pixel, and
// the check that prints the pixel, the expected and the observed colour when they differ.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct Rgb {
    double r, g, b;
};

std::string describe(const Rgb& c);

// How far apart two colours are: the largest difference of one channel.
double distance(const Rgb& a, const Rgb& b);

// Passes when observed lies within tolerance (per channel, 0 to 1) of expected.
::testing::AssertionResult pixelNear(int x, int y, const Rgb& expected, const Rgb& observed,
                                     double tolerance);

// One tolerance for every probe of a lit sphere: the rendered sphere is a 32 x 32 polyhedron with
// colours interpolated across each face, while the expectation is computed on the true sphere.
constexpr double pictureTolerance = 6.0 / 255.0;
