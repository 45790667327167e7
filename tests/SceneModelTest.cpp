// SPDX-License-Identifier: MIT
// The picture model on its own, against pixels worked by hand: for each way of drawing a frame,
// one pixel where it shows its point, with the surfaces the right frame shows there and the ones
// the changed frame shows. The other tests trust the model; this is where it is checked.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "Image.h"
#include "SceneModel.h"

namespace {

constexpr int windowSize = 400;
// The stills' moment: the yellow sphere half out of the red one, at tick 100.
constexpr double stillOffset = 0.5;

DrawingPlan planWith(bool DrawingPlan::*change, bool value) {
    return DrawingPlan{}.with(change, value);
}

struct HandWorked {
    const char* what;
    DrawingPlan plan;
    int x, y;
    const char* right;  // what the right frame shows there
    const char* shown;  // what the changed frame shows there
};

void PrintTo(const HandWorked& c, std::ostream* out) { *out << c.what; }

const HandWorked handWorked[] = {
    // Left of the yellow sphere, through both red layers; a red pass that writes depth keeps
    // only the near one.
    {"translucent writes depth", planWith(&DrawingPlan::translucentWritesDepth, true), 140, 200,
     "red near + red far", "red near"},
    // On the yellow sphere inside the red one: the far red layer, behind it, tints it too.
    {"translucent not depth-tested", planWith(&DrawingPlan::translucentDepthTested, false), 250,
     200, "yellow front + red near", "yellow front + red near + red far"},
    // The yellow sphere drawn last covers both red layers.
    {"translucent first", planWith(&DrawingPlan::translucentFirst, true), 250, 200,
     "yellow front + red near", "red near + red far + yellow front"},
    // The earlier frame's sphere at the centre still holds depth there: the far red is hidden.
    {"depth never cleared", planWith(&DrawingPlan::opaqueWritesDepth, false), 175, 200,
     "red near + red far", "red near"},
    {"no colour material", planWith(&DrawingPlan::colourMaterial, false), 140, 200,
     "red near + red far", "red near + red far"},
    {"far layer first", planWith(&DrawingPlan::farLayerFirst, true), 140, 200, "red near + red far",
     "red far + red near"},
};

class HandWorkedPixel : public ::testing::TestWithParam<HandWorked> {};

TEST_P(HandWorkedPixel, ShowsTheSurfacesWorkedOutByHand) {
    const HandWorked& c = GetParam();
    const SceneModel right{windowSize, windowSize, stillOffset};
    const SceneModel changed{windowSize, windowSize, stillOffset, c.plan};
    EXPECT_EQ(right.expect(c.x, c.y).region, c.right);
    EXPECT_EQ(changed.expect(c.x, c.y).region, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Plans, HandWorkedPixel, ::testing::ValuesIn(handWorked),
                         [](const ::testing::TestParamInfo<HandWorked>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// Colour material off leaves the material white with alpha 1: the red sphere's near layer is
// drawn opaque, white lit, so the far one no longer shows through.
TEST(SceneModel, WithoutColourMaterialTheRedSphereIsOpaqueWhite) {
    const SceneModel changed{windowSize, windowSize, stillOffset,
                             planWith(&DrawingPlan::colourMaterial, false)};
    const Rgb colour = changed.expect(140, 200).colour;
    EXPECT_NEAR(colour.r, colour.g, 1e-9);
    EXPECT_NEAR(colour.g, colour.b, 1e-9);
}

// The view's turn comes from the modelview matrix: turned 90 degrees about y, the scene's x axis
// points away from the eye, so the yellow sphere, 0.6 along it, stands behind the red one's
// centre, seen through the red near layer, where unturned it stands to the right.
TEST(SceneModel, FollowsTheTurnInTheModelviewMatrix) {
    SceneModel turned{windowSize, windowSize, 0.6};
    // Column-major: x goes to -z, z to x; the camera 4 units back.
    turned.modelview = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, -4, 1};
    const SceneModel unturned{windowSize, windowSize, 0.6};
    EXPECT_EQ(unturned.expect(200, 200).region, "red near + red far");
    const std::string region = turned.expect(200, 200).region;
    EXPECT_EQ(region.substr(region.size() - 23), "yellow front + red near") << region;
    EXPECT_TRUE(unturned.meetsYellow(280, 200));
    EXPECT_FALSE(turned.meetsYellow(280, 200));
}

// The comparison with a picture is a gate: it must fail when it checked too little.
TEST(MatchesOnGrid, FailsWhenTheGridLeavesOutARegionThatTheModelPredicts) {
    const SceneModel model{windowSize, windowSize, stillOffset};
    Image picture{windowSize, windowSize, std::vector<std::uint8_t>(3 * windowSize * windowSize)};
    for (int y = 0; y < windowSize; ++y)
        for (int x = 0; x < windowSize; ++x) {
            const Rgb c = model.expectedAt(x, y);
            // Bottom row first, as OpenGL counts rows.
            std::uint8_t* p = &picture.rgb[3 * (static_cast<std::size_t>(y) * windowSize + x)];
            p[0] = static_cast<std::uint8_t>(c.r * 255 + 0.5);
            p[1] = static_cast<std::uint8_t>(c.g * 255 + 0.5);
            p[2] = static_cast<std::uint8_t>(c.b * 255 + 0.5);
        }
    EXPECT_TRUE(matchesOnGrid(picture, model, 8, 10)) << "the model's own picture matches";
    // A grid so coarse that only its first probe, in a white corner, is left.
    EXPECT_FALSE(matchesOnGrid(picture, model, 8, 1000));
    // A grid that starts above every sphere.
    EXPECT_FALSE(matchesOnGrid(picture, model, 8, 10, 330));
}

}  // namespace
