// SPDX-License-Identifier: MIT
// The OpenGL state that a frame may change and that must not reach the next exhibit's frames,
// read back by name, so that two moments can be compared and a difference named: "GL_BLEND: 1
// and 0", not a picture that happens to look the same.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Each piece of state as a name and its value in words, in a fixed order.
using GlState = std::vector<std::pair<std::string, std::string>>;

// The current context's enables, depth, blending, culling, alpha test, stencil, colour mask,
// materials, current colour, clear values, and the first two texture units' enables, bindings,
// environments, coordinate generation and matrices.
GlState readGlState();

// The pieces in which two readings differ, one a line: "name: first, second"; empty if none.
std::string differences(const GlState& first, const GlState& second);
