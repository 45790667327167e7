// SPDX-License-Identifier: MIT
// The picture model (gallery/PictureModel.h) held against a captured picture.
#pragma once

#include <gtest/gtest.h>

#include "PictureModel.h"

struct Image;

// Compares a picture with the model on a grid of probes every step pixels from (8, bottom),
// leaving out probes near an edge between regions or where shading is rough. Each probe's
// tolerance comes from channelBits and the passes that wrote it; a failure names up to ten of
// the probes that differ, with their pixels and colours. It fails too when some region that the
// model predicts over at least minimumRegionPercent of the window got no probe at all.
constexpr double minimumRegionPercent = 1.0;
::testing::AssertionResult matchesOnGrid(const Image& image, const SceneModel& model,
                                         int channelBits, int step, int bottom = 8);
