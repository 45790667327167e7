// SPDX-License-Identifier: MIT
// The gallery's mistakes, each drawn in a real window at the gallery's tick (100, the view held
// still) and compared with the right frame and with the lighting, depth and blending equations:
// each differs from the right frame where the equations say it must, and nowhere else.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Mistakes.h"
#include "SceneModel.h"
#include "SceneWindow.h"

namespace {

constexpr int galleryTick = 100;

struct Still {
    Image image;
    double offset;
    int channelBits;
};

// Draws a scene as the gallery does: a first frame at the first reshape, then ticks with the view
// held still, the last one read back from the window.
template <class Scene>
Still stillOf() {
    WindowOf<ProbeOf<Scene>> window(400, 400);
    auto& scene = window.scene;
    scene.rotating = false;
    scene.display();
    for (int tick = 1; tick < galleryTick; ++tick) scene.idle();
    const Image image = presentAndCapture([&] { scene.idle(); });
    return {image, scene.offset, currentChannelBits()};
}

struct Case {
    const char* name;
    Mistake mistake;
    std::function<Still()> draw;
    // One pixel that shows the point, and what the right frame and the mistake show there.
    int x, y;
    const char* right;
    const char* wrong;
};

const Case cases[] = {
    {"translucent pass writes depth", Mistake::translucentWritesDepth,
     stillOf<TranslucentWritesDepth>, 140, 200, "red near + red far", "red near"},
    {"translucent pass not depth-tested", Mistake::translucentNotDepthTested,
     stillOf<TranslucentNotDepthTested>, 250, 200, "yellow front + red near",
     "yellow front + red near + red far"},
    {"translucent sphere drawn first", Mistake::translucentFirst, stillOf<TranslucentFirst>, 250,
     200, "yellow front + red near", "red near + red far + yellow front"},
    {"depth never cleared", Mistake::depthNeverCleared, stillOf<DepthNeverCleared>, 175, 200,
     "red near + red far", "red near"},
    {"no colour material", Mistake::noColourMaterial, stillOf<NoColourMaterial>, 140, 200,
     "red near + red far", "red near + red far"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Gallery : public ::testing::TestWithParam<Case> {};

TEST_P(Gallery, DiffersFromTheRightFrameWhereTheEquationsSayAndNowhereElse) {
    const Case& c = GetParam();
    const Still right = stillOf<BlendScene>();
    const Still wrong = c.draw();
    ASSERT_EQ(right.offset, wrong.offset) << "the same tick";
    const SceneModel rightModel{400, 400, right.offset};
    const SceneModel wrongModel{400, 400, wrong.offset, c.mistake, 0.0};

    // The example pixel: what the lesson says the mistake does there.
    EXPECT_EQ(rightModel.expect(c.x, c.y).region, c.right);
    EXPECT_EQ(wrongModel.expect(c.x, c.y).region, c.wrong);

    int differing = 0;
    for (int y = 8; y < 400; y += 6)
        for (int x = 8; x < 400; x += 6) {
            if (!rightModel.steadyAround(x, y, 3) || !wrongModel.steadyAround(x, y, 3)) continue;
            const Expectation r = rightModel.expect(x, y), w = wrongModel.expect(x, y);
            if (r.rough || w.rough) continue;
            const double tolerance = pictureTolerance(wrong.channelBits, w.passes);
            EXPECT_TRUE(pixelNear("right frame: " + r.region, x, y, r.colour, right.image.at(x, y),
                                  pictureTolerance(right.channelBits, r.passes)));
            // Where the equations give the same surfaces and the same colour, the mistake must
            // show what the right frame shows; elsewhere, what the equations give for it.
            if (r.region == w.region && distance(r.colour, w.colour) < 1e-9) {
                EXPECT_TRUE(pixelNear(std::string(c.name) + " where it should equal the right " +
                                          "frame: " + w.region,
                                      x, y, right.image.at(x, y), wrong.image.at(x, y), tolerance));
            } else {
                EXPECT_TRUE(pixelNear(std::string(c.name) + ": " + w.region, x, y, w.colour,
                                      wrong.image.at(x, y), tolerance));
                differing += distance(r.colour, w.colour) > 2 * tolerance;
            }
        }
    EXPECT_GT(differing, 20) << "the mistake should change the picture";
}

INSTANTIATE_TEST_SUITE_P(Mistakes, Gallery, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
