// SPDX-License-Identifier: MIT
#include "Colour.h"

#include <cmath>
#include <cstdio>

std::string describe(const Rgb& c) {
    char text[96];
    // Gives both forms of each channel: 0.68 prints as 0.680 and as level lround(173.4) = 173.
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f) = (%d, %d, %d)/255", c.r, c.g, c.b,
                  static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)),
                  static_cast<int>(std::lround(c.b * 255)));
    return text;
}

::testing::AssertionResult pixelNear(const std::string& probe, int x, int y, const Rgb& expected,
                                     const Rgb& observed, double tolerance) {
    // A distance equal to the tolerance passes; the margin is printed in levels, so a tolerance of
    // 0.02 reads 5.1/255.
    if (distance(expected, observed) <= tolerance) return ::testing::AssertionSuccess();
    char margin[32];
    std::snprintf(margin, sizeof margin, "%.1f/255", tolerance * 255);
    return ::testing::AssertionFailure()
           << probe << " at pixel (" << x << ", " << y
           << ", counted from the bottom left): expected " << describe(expected) << ", observed "
           << describe(observed) << ", tolerance " << margin;
}
