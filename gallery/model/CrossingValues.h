// SPDX-License-Identifier: MIT
// The second chapter's values: the program's scene plus a blue translucent sphere, about half
// opaque and a little smaller than the red one, sliding up and down the scene's y axis a little
// behind the red sphere's centre. Its path crosses the red sphere's surface: at most 1.35 units
// from the red centre its surface cuts the red one, and beyond that they only overlap on screen.
#pragma once

#include "SceneValues.h"

namespace crossing {

constexpr float blue[4] = {0.0f, 0.0f, 1.0f, 0.5f};
constexpr double blueRadius = 0.6;
// As finely as the program's spheres.
constexpr int blueSlices = sceneValues::sphereSlices, blueStacks = sceneValues::sphereStacks;
// Its path: x = 0, z = pathDepth, y from -bound to bound and back, stepping per idle tick (and
// refusing a step past a bound, as the yellow sphere does), from start upward.
constexpr float pathDepth = -0.35f;
constexpr float bound = 1.6f;
constexpr float start = 0.4f;
constexpr float step = 0.004f;

}  // namespace crossing
