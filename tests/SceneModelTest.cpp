// SPDX-License-Identifier: MIT
// The picture model on its own, against pixels worked by hand: for each way of drawing a frame,
// one pixel where it shows its point, with the surfaces the right frame shows there and the ones
// the changed frame shows. The other tests trust the model; this is where it is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "CrossingValues.h"
#include "Image.h"
#include "PictureChecks.h"
#include "SceneValues.h"
#include "TestNames.h"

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

// The model takes the scene's values from the program's own headers, so that the exact picture
// and the stories cannot drift from the drawn spheres. The tests keep the scene as they know it,
// written out here: a changed value must be changed here too, on purpose, and every test that
// relies on the scene then runs against the new one.
struct DescribedValue {
    const char* what;
    double program;
    double described;
};

void PrintTo(const DescribedValue& c, std::ostream* out) { *out << c.what; }

class TheScene : public ::testing::TestWithParam<DescribedValue> {};

TEST_P(TheScene, IsTheOneTheTestsDescribe) { EXPECT_EQ(GetParam().program, GetParam().described); }

namespace v = sceneValues;
INSTANTIATE_TEST_SUITE_P(
    Values, TheScene,
    ::testing::Values(DescribedValue{"yellow radius", v::yellowRadius, 0.5},
                      DescribedValue{"red radius", v::redRadius, 0.8},
                      DescribedValue{"red alpha", v::red[3], 0.4f},
                      DescribedValue{"red green", v::red[1], 0},
                      DescribedValue{"yellow blue", v::yellow[2], 0},
                      DescribedValue{"slices", v::sphereSlices, 32},
                      DescribedValue{"stacks", v::sphereStacks, 32},
                      DescribedValue{"field of view", v::fieldOfView, 40},
                      DescribedValue{"near plane", v::zNear, 2},
                      DescribedValue{"far plane", v::zFar, 100},
                      DescribedValue{"eye distance", v::eye[2], 4},
                      DescribedValue{"light x", v::lightPosition[0], 1},
                      DescribedValue{"light y", v::lightPosition[1], 1},
                      DescribedValue{"light z", v::lightPosition[2], 1},
                      DescribedValue{"clear green", v::clearColour[1], 1},
                      DescribedValue{"blue radius", crossing::blueRadius, 0.6},
                      DescribedValue{"blue alpha", crossing::blue[3], 0.5f},
                      DescribedValue{"blue path depth", crossing::pathDepth, -0.35f},
                      DescribedValue{"blue path bound", crossing::bound, 1.6f}),
    [](const ::testing::TestParamInfo<DescribedValue>& info) {
        return testNameFrom(info.param.what);
    });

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
                             return testNameFrom(info.param.what);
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
    EXPECT_TRUE(meetsYellow(unturned, 280, 200));
    EXPECT_FALSE(meetsYellow(turned, 280, 200));
}

// The difference view's quick picture, which takes a shortcut where a ray meets no sphere, gives
// every pixel what the whole account of it gives, for each way of drawing.
struct QuickCase {
    const char* what;
    DrawingPlan plan;
    std::optional<double> depthAtStart;
};

void PrintTo(const QuickCase& c, std::ostream* out) { *out << c.what; }

class QuickPicture : public ::testing::TestWithParam<QuickCase> {};

TEST_P(QuickPicture, GivesWhatTheWholeAccountGives) {
    SceneModel model{windowSize, windowSize, stillOffset, GetParam().plan};
    model.before.clear();
    model.blueCentre = {0, 0.8, -0.35};
    model.depthAtStart = GetParam().depthAtStart;
    int differing = 0;
    for (int y = 0; y < windowSize; y += 3)
        for (int x = 0; x < windowSize; x += 3) {
            const Expectation whole = model.expect(x, y), quick = model.colourAndDepth(x, y);
            const bool same = whole.colour.r == quick.colour.r &&
                              whole.colour.g == quick.colour.g &&
                              whole.colour.b == quick.colour.b && whole.passes == quick.passes &&
                              whole.depth == quick.depth && whole.rough == quick.rough;
            if (!same && differing++ == 0)
                ADD_FAILURE() << "at (" << x << ", " << y << ") the whole account gives "
                              << whole.region << ", depth " << whole.depth
                              << "; colour and depth alone " << quick.passes << " passes, depth "
                              << quick.depth;
        }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, QuickPicture,
    ::testing::Values(QuickCase{"right", {}, std::nullopt},
                      QuickCase{"translucent first", planWith(&DrawingPlan::translucentFirst, true),
                                std::nullopt},
                      QuickCase{"depth kept from the start",
                                planWith(&DrawingPlan::opaqueWritesDepth, false), 0.4},
                      QuickCase{"depth cleared though given", {}, 0.4},
                      QuickCase{"blue sphere", planWith(&DrawingPlan::blueSphere, true),
                                std::nullopt}),
    [](const ::testing::TestParamInfo<QuickCase>& info) { return testNameFrom(info.param.what); });

// The second chapter, worked by hand at the unturned view: the blue sphere's centre at
// (0, 0.8, -0.35) lies 4.35 units in front of the eye, so its image is at y = 200 + 200 x 0.8 /
// (4.35 tan 20 degrees) = 301. The ray there passes through it and through the red sphere 0.72
// from the red centre; along the ray: red near at 3.59, blue near 3.82, red far 4.27, blue far
// 5.02. Far to near, the layers alternate; whole spheres cannot be put in that order.
// Depth peeling keeps the nearest layers, as many as it peels; the order-free blend takes every
// layer twice, once to multiply by its 1 - alpha and once to add its colour, in any order.
struct Crossing {
    const char* what;
    TranslucentOrder order;
    const char* region;
    int peels = 0;
};

void PrintTo(const Crossing& c, std::ostream* out) { *out << c.what; }

class CrossingPixel : public ::testing::TestWithParam<Crossing> {};

TEST_P(CrossingPixel, BlendsTheLayersInThePlansOrder) {
    SceneModel model{windowSize, windowSize, 1.4};  // the yellow sphere out of the way
    model.plan.blueSphere = true;
    model.plan.translucentOrder = GetParam().order;
    model.plan.peels = GetParam().peels;
    model.blueCentre = {0, 0.8, -0.35};
    EXPECT_EQ(model.expect(200, 301).region, GetParam().region);
    EXPECT_EQ(model.translucentLayers(200, 301), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CrossingPixel,
    ::testing::Values(Crossing{"red then blue", TranslucentOrder::redThenBlue,
                               "red near + red far + blue near + blue far"},
                      Crossing{"the farther centre, blue, first", TranslucentOrder::farCentreFirst,
                               "blue near + blue far + red near + red far"},
                      Crossing{"far to near", TranslucentOrder::farToNear,
                               "blue far + red far + blue near + red near"},
                      Crossing{"peeled four times", TranslucentOrder::farToNear,
                               "blue far + red far + blue near + red near", 4},
                      Crossing{"peeled twice", TranslucentOrder::farToNear, "blue near + red near",
                               2},
                      Crossing{"peeled once", TranslucentOrder::farToNear, "red near", 1},
                      Crossing{"in no order", TranslucentOrder::orderFree,
                               "blue far + red far + blue near + red near + blue far + red far + "
                               "blue near + red near"}),
    [](const ::testing::TestParamInfo<Crossing>& info) { return testNameFrom(info.param.what); });

// The crossing with the yellow sphere half out of the red one, where pixels have from none to
// four translucent layers in front of the opaque surface.
SceneModel crossingFrame(TranslucentOrder order, int peels = 0) {
    SceneModel model{windowSize, windowSize, 0.5};
    model.plan.blueSphere = true;
    model.plan.translucentOrder = order;
    model.plan.peels = peels;
    model.blueCentre = {0, 0.4, -0.35};
    return model;
}

// N peels give the exact blend wherever a pixel has at most N layers, and something else almost
// everywhere it has more: its farthest layers are missing.
TEST(Peeling, IsExactWhereThePeelsCoverEveryLayerAndOnlyThere) {
    const SceneModel exact = crossingFrame(TranslucentOrder::farToNear);
    for (int peels = 1; peels <= 4; ++peels) {
        const SceneModel peeled = crossingFrame(TranslucentOrder::farToNear, peels);
        int deeper = 0, deeperButSame = 0;
        for (int y = 2; y < windowSize; y += 7)
            for (int x = 2; x < windowSize; x += 7) {
                const double apart =
                    distance(peeled.expect(x, y).colour, exact.expect(x, y).colour);
                if (exact.translucentLayers(x, y) <= peels) {
                    EXPECT_LT(apart, 1e-12) << peels << " peels at (" << x << ", " << y << ")";
                } else {
                    ++deeper;
                    deeperButSame += apart < 1e-9;
                }
            }
        EXPECT_EQ(deeper > 0, peels < 4) << peels << " peels: the most layers a pixel has is 4";
        EXPECT_LE(deeperButSame, deeper / 20) << peels << " peels";
    }
}

// The order-free blend is the exact blend where one layer covers a pixel. Where more do, it adds
// each layer's colour in full, as if nothing lay in front of it: too bright, never too dark, by
// alpha near x alpha far x the far colour for two layers.
TEST(OrderFree, IsExactUnderOneLayerAndTooBrightUnderMore) {
    const SceneModel exact = crossingFrame(TranslucentOrder::farToNear);
    const SceneModel orderFree = crossingFrame(TranslucentOrder::orderFree);
    int brighter = 0;
    for (int y = 2; y < windowSize; y += 7)
        for (int x = 2; x < windowSize; x += 7) {
            const Rgb e = exact.expect(x, y).colour, o = orderFree.expect(x, y).colour;
            if (exact.translucentLayers(x, y) <= 1) {
                EXPECT_LT(distance(e, o), 1e-12) << "(" << x << ", " << y << ")";
                continue;
            }
            EXPECT_GE(std::min({o.r - e.r, o.g - e.g, o.b - e.b}), -1e-12)
                << "(" << x << ", " << y << ")";
            brighter += distance(e, o) > 1.0 / 255;
        }
    EXPECT_GT(brighter, 100);
    // Two layers, both red, at the red sphere's upper left where nothing else lies.
    const PixelStory story = orderFree.story(120, 260);
    ASSERT_EQ(exact.translucentLayers(120, 260), 2);
    const SurfaceStory& far = story.surfaces[0];
    const SurfaceStory& near = story.surfaces[1];
    ASSERT_FALSE(far.nearLayer);
    EXPECT_NEAR(story.expected.colour.r - exact.expect(120, 260).colour.r,
                near.alpha * far.alpha * far.lit.r, 1e-12);
}

// The layers in front of the opaque surface, counted where the hand can count them.
TEST(SceneModel, CountsTheTranslucentLayersInFrontOfTheOpaqueSphere) {
    const SceneModel crossing = crossingFrame(TranslucentOrder::farToNear);
    SceneModel alone{windowSize, windowSize};  // the yellow sphere at the centre, no blue one
    EXPECT_EQ(alone.translucentLayers(5, 5), 0) << "a corner: white";
    EXPECT_EQ(alone.translucentLayers(200, 200), 1) << "red near in front of yellow";
    EXPECT_EQ(alone.translucentLayers(120, 260), 2) << "both red layers, nothing behind";
    const std::vector<int> counts = layerCounts(crossing);
    ASSERT_EQ(counts.size(), 5u) << "at most four layers";
    int pixels = 0;
    for (int c : counts) pixels += c;
    EXPECT_EQ(pixels, windowSize * windowSize);
    EXPECT_GT(counts[4], 0);
}

// The story of the centre pixel, the yellow sphere at the centre, worked by hand. Along the
// view axis the near red layer is at 4 - 0.8 = 3.2 units, the yellow front at 3.5; with the near
// plane at 2 and the far at 100, window depth is (1 + 102/98 - 400/(98 t)) / 2: 0.38265 and
// 0.43732. Both normals face the eye, within a hundredth (the pixel's centre is half a pixel
// off the axis), so N . L is about 1/sqrt(3) = 0.57735; lit = (0.2 + N . L) m, and the blend
// gives 0.4 x red's lit colour + 0.6 x yellow's.
TEST(PixelStory, TellsEachSurfaceWithItsDepthTestLightAndBlend) {
    const PixelStory story = SceneModel{windowSize, windowSize}.story(200, 200);
    ASSERT_EQ(story.surfaces.size(), 4u);
    const SurfaceStory& yellow = story.surfaces[0];
    const SurfaceStory& red = story.surfaces[2];
    EXPECT_EQ(yellow.name, "yellow front");
    EXPECT_EQ(story.surfaces[1].name, "yellow back");
    EXPECT_EQ(red.name, "red near");
    EXPECT_EQ(story.surfaces[3].name, "red far");
    EXPECT_NEAR(yellow.depth, 0.43732, 2e-4);
    EXPECT_NEAR(red.depth, 0.38265, 2e-4);
    EXPECT_TRUE(yellow.passes && yellow.writesDepth && !yellow.blended);
    EXPECT_FALSE(story.surfaces[1].passes) << "the back is behind the front";
    EXPECT_NEAR(red.heldDepth, yellow.depth, 1e-12);
    EXPECT_TRUE(red.passes && !red.writesDepth && red.blended);
    EXPECT_FALSE(story.surfaces[3].passes) << "the far red layer is behind the yellow sphere";
    EXPECT_NEAR(yellow.nDotL, 0.57735, 1e-2);
    EXPECT_NEAR(red.nDotL, 0.57735, 1e-2);
    EXPECT_NEAR(yellow.lit.g, 0.2 + yellow.nDotL, 1e-12);
    EXPECT_NEAR(red.lit.r, 0.2 + red.nDotL, 1e-12);
    EXPECT_EQ(red.lit.g, 0.0);
    EXPECT_NEAR(red.alpha, 0.4, 1e-12);
    EXPECT_NEAR(red.under.g, yellow.lit.g, 1e-12);
    EXPECT_NEAR(red.result.r, 0.4 * red.lit.r + 0.6 * yellow.lit.r, 1e-12);
    EXPECT_NEAR(red.result.g, 0.6 * yellow.lit.g, 1e-12);
    EXPECT_NEAR(story.expected.colour.g, red.result.g, 1e-12);
    EXPECT_TRUE(story.sharedPass.empty()) << "only one red layer is drawn here";
}

// A frame that does not clear depth starts from the depth given: nearer than every surface,
// nothing passes and the pixel stays as the clear left it.
TEST(PixelStory, StartsFromTheDepthGivenWhenTheFrameDoesNotClearIt) {
    SceneModel model{windowSize, windowSize};
    model.plan = planWith(&DrawingPlan::opaqueWritesDepth, false);
    model.depthAtStart = 0.3;
    const PixelStory story = model.story(200, 200);
    EXPECT_FALSE(story.clearsDepth);
    EXPECT_NEAR(story.depthAtStart, 0.3, 1e-9);
    for (const SurfaceStory& s : story.surfaces) EXPECT_FALSE(s.passes) << s.name;
    EXPECT_EQ(story.expected.region, "white");
}

// Where one pass draws both red layers, the story tells which came first and what the other
// order gives: with different lit colours, a different colour.
TEST(PixelStory, WhereBothRedLayersShareAPassItGivesTheOtherOrder) {
    SceneModel model{windowSize, windowSize, 1.4};
    const PixelStory story = model.story(140, 260);  // upper left: red only, lit unevenly
    ASSERT_EQ(story.sharedPass, "the red sphere");
    const Rgb& other = story.otherOrder;
    EXPECT_GT(distance(other, story.expected.colour), 1.0 / 255)
        << "the near layer is lit, the far one barely: order matters";
    // Drawn by hand in the other order from the story's own numbers.
    const SurfaceStory& first = story.surfaces[0];
    const SurfaceStory& second = story.surfaces[1];
    const Rgb swapped =
        blendOver(first.lit, first.alpha, blendOver(second.lit, second.alpha, {1, 1, 1}));
    EXPECT_LT(distance(swapped, other), 1e-12);
}

// The comparison with a picture is a gate: it must fail when it checked too little.
TEST(MatchesOnGrid, FailsWhenTheGridLeavesOutARegionThatTheModelPredicts) {
    const SceneModel model{windowSize, windowSize, stillOffset};
    Image picture{windowSize, windowSize, std::vector<std::uint8_t>(3 * windowSize * windowSize)};
    for (int y = 0; y < windowSize; ++y)
        for (int x = 0; x < windowSize; ++x) {
            const Rgb c = model.expect(x, y).colour;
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
