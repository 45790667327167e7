// SPDX-License-Identifier: MIT
#include "Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// The largest difference between the polyhedral sphere and the true one seen on 8-bit channels
// once rounding is accounted for.
constexpr double geometryAllowance = 4.5 / 255;
}  // namespace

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

double pictureTolerance(int channelBits, int passes) {
    const double step = 1.0 / ((1 << channelBits) - 1);
    return geometryAllowance + passes * step / 2;
}

::testing::AssertionResult pixelNear(const std::string& probe, int x, int y, const Rgb& expected,
                                     const Rgb& observed, double tolerance) {
    if (distance(expected, observed) <= tolerance) return ::testing::AssertionSuccess();
    char margin[32];
    std::snprintf(margin, sizeof margin, "%.1f/255", tolerance * 255);
    return ::testing::AssertionFailure()
           << probe << " at pixel (" << x << ", " << y
           << ", counted from the bottom left): expected " << describe(expected) << ", observed "
           << describe(observed) << ", tolerance " << margin;
}
