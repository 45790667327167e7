// SPDX-License-Identifier: MIT
// The second chapter: a blue translucent sphere crossing the red one, where no order of drawing
// whole objects is right. Each exhibit draws the program's opaque pass as it is and changes how
// the translucent pass blends the two spheres: red then blue; the farther centre first; every
// triangle of both sorted far to near; or exactly, every layer of every pixel blended in depth
// order by the picture model. Each also says so in the equations' terms (drawingPlan()).
#pragma once

#include <array>
#include <cstddef>

#include "BoundedStep.h"
#include "CrossingValues.h"
#include "FrameChange.h"

// Where the blue sphere is along its path, in the scene's own space: it slides up and down the
// y axis, a step an idle tick, and turns back at the path's bounds as the yellow sphere does.
class BluePath {
public:
    void tick() { stepWithin(at, step, crossing::bound); }
    std::array<float, 3> centre() const { return {0.0f, at, crossing::pathDepth}; }

private:
    float at = crossing::start;
    float step = crossing::step;
};

// Red, then blue, every frame: right only while the blue sphere is the nearer wherever they
// overlap.
class FixedOrder : public FrameChange {
public:
    void drawTranslucentSphere(SceneSteps& scene) const override;
    DrawingPlan drawingPlan() const override;
};

// Each frame, the sphere whose centre is farther from the eye first: right until they cut into
// each other, then wrong where the farther sphere's surface is the nearer one.
class SortedByObject : public FrameChange {
public:
    void drawTranslucentSphere(SceneSteps& scene) const override;
    DrawingPlan drawingPlan() const override;
};

// Each frame, every triangle of both spheres (tessellated here, as finely as GLUT's) sorted far
// to near by its centre's depth, on the CPU, and drawn in that order: right but along the curve
// where the surfaces cut each other, where a triangle lies partly in front and partly behind.
class SortedByTriangle : public FrameChange {
public:
    void drawTranslucentSphere(SceneSteps& scene) const override;
    DrawingPlan drawingPlan() const override;
};

// The exact answer: over the opaque pass, read back, the picture model blends every layer the
// ray through each pixel meets, in depth order, and the result is drawn in the frame's place. What
// order-independent transparency computes; the chapter's reference.
class ExactBlend : public FrameChange {
public:
    void drawTranslucentSphere(SceneSteps& scene) const override;
    DrawingPlan drawingPlan() const override;
};

// The plan of a frame with the blue sphere, its translucent layers blended in the order given.
DrawingPlan crossingPlan(TranslucentOrder order);

// The blue sphere at centre, in its own colour, blended as the state is set.
void drawBlueSphereAt(const std::array<float, 3>& centre);

// Reads the opaque pass back, colour and depth, and draws in its place what the picture model
// blends over it, pixel by pixel, as plan draws the translucent pass.
void drawByTheModel(SceneSteps& scene, const DrawingPlan& plan);

// What SortedByTriangle does on the CPU each frame, without drawing: places both spheres'
// triangles through a view (a modelview matrix, column-major) with the blue sphere's centre given
// and sorts them far to near. Returns how many it sorted.
std::size_t sortTriangles(const float* modelview, const std::array<float, 3>& blueCentre);
