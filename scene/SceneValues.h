// SPDX-License-Identifier: MIT
// Every fixed value of the blended-spheres scene, named and kept together: colours (RGBA, 0 to 1),
// positions and radii (model units), angles (degrees) and the animation's step and bounds.
#pragma once

namespace sceneValues {

// Light 0: white, directional (w = 0), from the upper right front of the viewer.
constexpr float lightDiffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float lightPosition[4] = {1.0f, 1.0f, 1.0f, 0.0f};

constexpr float clearColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Camera: four units in front of the origin on +z, looking at it, y up.
constexpr double eye[3] = {0.0, 0.0, 4.0};
constexpr double centre[3] = {0.0, 0.0, 0.0};
constexpr double up[3] = {0.0, 1.0, 0.0};

// The projection set once at start-up; the first reshape replaces it.
constexpr double initialFieldOfView = 60.0;
constexpr double initialAspect = 1.0;
constexpr double initialNear = 2.0;
constexpr double initialFar = 2000.0;

// The projection that follows the window's shape.
constexpr double fieldOfView = 40.0;
constexpr double zNear = 2.0;
constexpr double zFar = 100.0;

// The opaque sphere, which slides along x, and the translucent one at the origin.
constexpr float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
constexpr double yellowRadius = 0.5;
constexpr float red[4] = {1.0f, 0.0f, 0.0f, 0.4f};
constexpr double redRadius = 0.8;
constexpr int sphereSlices = 32;
constexpr int sphereStacks = 32;

// The yellow sphere's motion: how far it slides along x per idle tick at the start, and the
// bounds it turns back at (a position exactly on a bound still counts as inside).
constexpr float initialStep = 0.005f;
constexpr double offsetBound = 1.4;

// The view's turn per idle tick, about an axis that glRotatef normalises.
constexpr float turnDegrees = 1.0f;
constexpr float turnAxis[3] = {0.1f, 1.0f, 0.2f};

// The key that ends the program.
constexpr unsigned char escapeKey = 27;

}  // namespace sceneValues
