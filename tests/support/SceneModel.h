// What the scene should look like, computed from first principles rather than from a picture of
// the program: a ray from the eye through each pixel, the true spheres it meets, the fixed-function
// lighting equation at each surface and the blend equation layer by layer, back to front as drawn.
// Written from the scene's stated values, independently of the code under test.
#pragma once

#include "Colour.h"

struct Vec3 {
    double x, y, z;
};

// Fixed-function lighting with this scene's state: the default global ambient (0.2, 0.2, 0.2),
// light 0 white and directional from (1, 1, 1) in eye coordinates with no ambient or specular
// part of its own, and colour material for ambient and diffuse. Per channel:
//   c = 0.2 m + max(N . L, 0) m, clamped to [0, 1]; N is the eye-space unit normal.
Rgb litColour(const Rgb& material, const Vec3& normal);

// Source-alpha blending: alpha * source + (1 - alpha) * destination.
Rgb blendOver(const Rgb& source, double alpha, const Rgb& destination);

// The scene as seen through a window of width x height pixels with the 40-degree perspective,
// the eye 4 units from the origin, the view not turned, and the yellow sphere at x = offset.
struct SceneModel {
    int width;
    int height;
    double offset = 0.0;

    // The colour expected at the centre of pixel (x, y), counted from the bottom left.
    Rgb expectedAt(int x, int y) const;
    // Whether the ray through pixel (x, y) meets the yellow or the red sphere, so that probes
    // can be chosen well inside a region rather than on a silhouette.
    bool meetsYellow(int x, int y) const;
    bool meetsRed(int x, int y) const;
};
