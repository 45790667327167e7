// SPDX-License-Identifier: MIT
// freeglut's solid sphere as the vertices it sends, for the web platform's two ways of drawing
// it: through the emulation (WebGl.cpp) and through the page's own peeling shaders (WebPeel.cpp).
// It draws nothing itself.
#pragma once

#include <array>
#include <vector>

// A sphere of radius 1 as freeglut lays it out: the poles on z, the stacks from the +z pole down,
// each a triangle strip of 2 * (slices + 1) vertices around the slices, one strip after another.
// A vertex is also its own normal.
std::vector<std::array<double, 3>> glutSphereStrips(int slices, int stacks);
