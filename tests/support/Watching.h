// SPDX-License-Identifier: MIT
// Watching a built program's window from outside, frame after frame: where the yellow sphere is
// seen, how the line it slides along turns, and waiting until enough has been seen. Everything
// waits for what the program draws; the time limit only guards against a hang.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Image.h"
#include "Waiting.h"

class ProgramUnderTest;

struct Point {
    double x, y;
};

double distanceBetween(const Point& a, const Point& b);

// Yellow, plain or tinted by red: no blue, some green. White and red over white have as much
// blue as green.
bool yellowish(const Rgb& c);

// Where the yellow sphere is seen: the centre of its pixels; nothing before the first frame.
std::optional<Point> yellowCentre(const Image& image);

Point windowCentre(const Image& image);

// How far apart, in degrees, the directions from the window's centre to the sphere's positions
// are, taken as lines (0 to 90). A point sliding along a line through the scene's origin stays on
// one line through the window's centre, however that line is turned. Positions too near the
// centre to give a direction are left out.
double spreadOfDirections(const std::vector<Point>& points, const Point& centre);

// The largest distance between any two of the positions.
double span(const std::vector<Point>& points);

// Records where the sphere is seen, frame after frame, until enough(positions, frame) holds of
// the positions so far and the frame the last one was seen in; says whether it did before the
// guard ran out.
bool watchUntil(ProgramUnderTest& program, std::vector<Point>& positions,
                const std::function<bool(const std::vector<Point>&, const Image&)>& enough);

// Waits until the sphere has moved by the given number of pixels: the program has drawn a
// number of frames since.
bool waitForMotion(ProgramUnderTest& program, double pixels);
