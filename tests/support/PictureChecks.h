// SPDX-License-Identifier: MIT
// The picture model (gallery/model/PictureModel.h) held against a captured picture.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "PictureModel.h"

struct Image;

// A model's expectations, each pixel's worked out once however often the checks look at it: a
// probe looks at its neighbours too, so a grid asks for most pixels tens of times. Pixels outside
// the window (neighbours of probes near its edge) are kept apart.
class ExpectedPicture {
public:
    explicit ExpectedPicture(const SceneModel& model);
    const Expectation& at(int x, int y) const;

    const SceneModel& model;

private:
    mutable std::vector<std::optional<Expectation>> inside;
    mutable std::map<std::pair<int, int>, Expectation> outside;
};

// Whether the rays through a frame's pixels meet its yellow sphere, so that probes can be chosen
// well inside its disc rather than on its silhouette, and the sphere found where a picture shows
// it: for many pixels of one frame at once.
class YellowSphere {
public:
    explicit YellowSphere(const SceneModel& model);
    YellowSphere(const YellowSphere&) = delete;
    YellowSphere& operator=(const YellowSphere&) = delete;
    bool meets(int x, int y) const;

private:
    SceneModel right;
    FramePixels pixels;
};
// The same for one pixel.
bool meetsYellow(const SceneModel& model, int x, int y);
// Whether pixel (x, y) and its neighbours within margin pixels all show the same surfaces, so
// that a probe there does not depend on where exactly an edge is drawn.
bool steadyAround(const ExpectedPicture& picture, int x, int y, int margin);

// Compares a picture with the model on a grid of probes every step pixels from (8, bottom),
// leaving out probes near an edge between regions, where shading is rough, and within
// orderMargin pixels of where the same surfaces change their order of depth (where two
// translucent spheres cut each other). Each probe's
// tolerance comes from channelBits and the passes that wrote it; a failure names up to ten of
// the probes that differ, with their pixels and colours. It fails too when some region that the
// model predicts over at least minimumRegionPercent of the window got no probe at all.
constexpr double minimumRegionPercent = 1.0;
::testing::AssertionResult matchesOnGrid(const Image& image, const SceneModel& model,
                                         int channelBits, int step, int bottom = 8,
                                         int orderMargin = 0);

// Whether, within margin pixels of (x, y), the same surfaces come in another order of depth.
bool nearAnOrderChange(const ExpectedPicture& picture, int x, int y, int margin);

// How far from the curve where the two translucent spheres cut each other the triangles sorted
// one by one can still be wrong: about a triangle's width on screen.
constexpr int triangleMargin = 14;
