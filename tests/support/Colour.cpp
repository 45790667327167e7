#include "Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string describe(const Rgb& c) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f) = (%d, %d, %d)/255", c.r, c.g, c.b,
                  static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)),
                  static_cast<int>(std::lround(c.b * 255)));
    return text;
}

double distance(const Rgb& a, const Rgb& b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

::testing::AssertionResult pixelNear(int x, int y, const Rgb& expected, const Rgb& observed,
                                     double tolerance) {
    if (distance(expected, observed) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ", counted from the bottom left): expected "
           << describe(expected) << ", observed " << describe(observed) << ", tolerance "
           << tolerance * 255 << "/255";
}
