// SPDX-License-Identifier: MIT
#include "Watching.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "ProgramUnderTest.h"
#include "Waiting.h"

namespace {}  // namespace

double distanceBetween(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool yellowish(const Rgb& c) { return c.b < 0.05 && c.g > 0.05; }

// The mean position of every yellowish pixel: two such pixels at (10, 5) and (12, 5) give (11, 5);
// a frame with none gives nothing.
std::optional<Point> yellowCentre(const Image& image) {
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (yellowish(image.at(x, y))) sx += x, sy += y, n += 1;
    if (n == 0) return std::nullopt;
    return Point{sx / n, sy / n};
}

Point windowCentre(const Image& image) {
    // The middle between the first and last pixel: a width of 640 gives x = 319.5.
    return {(image.width - 1) / 2.0, (image.height - 1) / 2.0};
}

double spreadOfDirections(const std::vector<Point>& points, const Point& centre) {
    std::vector<double> angles;
    for (const Point& p : points)
        if (distanceBetween(p, centre) > 40)
            angles.push_back(std::atan2(p.y - centre.y, p.x - centre.x) * 180 / M_PI);
    double worst = 0;
    for (double a : angles)
        for (double b : angles) {
            // Angles are compared as lines, not rays: 10° and -170° differ by 180, which folds to
            // 0; 10° and 100° give 90, the largest possible.
            const double d = std::fmod(std::fabs(a - b), 180.0);
            worst = std::max(worst, std::min(d, 180.0 - d));
        }
    return worst;
}

double span(const std::vector<Point>& points) {
    double widest = 0;
    for (const Point& a : points)
        for (const Point& b : points) widest = std::max(widest, distanceBetween(a, b));
    return widest;
}

bool watchUntil(ProgramUnderTest& program, std::vector<Point>& positions,
                const std::function<bool(const std::vector<Point>&, const Image&)>& enough) {
    // Each ask captures a new frame; one with no yellow pixels records nothing and does not end
    // the wait.
    return waitUntil([&] {
        const Image frame = program.capture();
        const auto seen = yellowCentre(frame);
        if (!seen) return false;
        positions.push_back(*seen);
        return enough(positions, frame);
    });
}

bool waitForMotion(ProgramUnderTest& program, double pixels) {
    std::vector<Point> positions;
    return watchUntil(program, positions, [&](const std::vector<Point>& p, const Image&) {
        // Measured from the first position seen to the latest, not along the path: a sphere that
        // moves away and comes back does not count.
        return distanceBetween(p.front(), p.back()) >= pixels;
    });
}
