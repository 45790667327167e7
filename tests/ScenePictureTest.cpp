// SPDX-License-Identifier: MIT
// The picture the scene draws, read back from the real renderer and compared pixel by pixel with
// colours computed from the lighting and blending equations, within a tolerance derived from the
// window's colour precision and the number of passes that wrote each pixel.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GlErrors.h"
#include "PictureChecks.h"
#include "SceneWindow.h"

namespace {

struct Probe {
    int x, y;
};

// Points well inside each region of a window of the given size: its corners, the yellow disc and
// the ring of red around it, with the yellow sphere at the centre.
std::vector<Probe> probes(int width, int height) {
    const int cx = width / 2, cy = height / 2;
    const double unit = height / 400.0;  // the picture scales with the window's height
    std::vector<Probe> points = {
        {2, 2}, {width - 3, 2}, {2, height - 3}, {width - 3, height - 3}, {cx, cy}};
    for (double radius : {25.0, 50.0, 90.0, 100.0}) {
        for (int k = 0; k < 8; ++k) {
            const double angle = k * M_PI / 4 + 0.3;
            points.push_back({cx + int(std::lround(radius * unit * std::cos(angle))),
                              cy + int(std::lround(radius * unit * std::sin(angle)))});
        }
    }
    return points;
}

// Checks one pixel against the model, naming the probe by what the model says it shows.
::testing::AssertionResult matchesModel(const Image& image, const SceneModel& model, int x, int y,
                                        int channelBits) {
    const Expectation e = model.expect(x, y);
    return pixelNear(e.region, x, y, e.colour, image.at(x, y),
                     pictureTolerance(channelBits, e.passes));
}

void expectPicture(const Image& image, const SceneModel& model) {
    const int bits = currentChannelBits();
    for (const Probe& p : probes(image.width, image.height))
        EXPECT_TRUE(matchesModel(image, model, p.x, p.y, bits));
}

TEST(ScenePicture, MatchesTheLightingAndBlendingEquations) {
    SceneWindow window(400, 400);
    const Image image = window.frame();
    const SceneModel model{400, 400};
    expectPicture(image, model);

    // The probes do cover what the picture is about.
    EXPECT_EQ(model.expect(2, 2).region, "white");
    EXPECT_EQ(model.expect(200, 200).region, "yellow front + red near")
        << "at the centre only the near red layer lies in front of the yellow sphere";
    EXPECT_EQ(model.expect(290, 200).region, "red near + red far");
    const Rgb yellowThroughOneLayer =
        blendOver(litColour({1, 0, 0}, {0, 0, 1}), 0.4, litColour({1, 1, 0}, {0, 0, 1}));
    EXPECT_LT(distance(model.expect(200, 200).colour, yellowThroughOneLayer), 0.01);
}

// Across the whole yellow disc the red sphere tints the yellow one and never hides it. Lit yellow
// has red equal to green and no blue; a red layer over it raises red above green; red hiding it
// would let the white behind show through as blue of 0.36 or more.
TEST(ScenePicture, YellowIsTintedByRedNeverHidden) {
    SceneWindow window(400, 400);
    const Image image = window.frame();
    const SceneModel model{400, 400};
    const int bits = currentChannelBits();
    for (int y = 140; y <= 260; y += 10) {
        for (int x = 140; x <= 260; x += 10) {
            if (!meetsYellow(model, x - 2, y) || !meetsYellow(model, x + 2, y)) continue;
            const Rgb observed = image.at(x, y);
            EXPECT_LT(observed.b, 0.02) << "hidden at (" << x << ", " << y << ")";
            EXPECT_GT(observed.r - observed.g, 0.05) << "untinted at (" << x << ", " << y << ")";
            EXPECT_TRUE(matchesModel(image, model, x, y, bits));
        }
    }
}

TEST(ScenePicture, ASecondFrameEqualsTheFirst) {
    SceneWindow window(400, 400);
    const Image first = window.frame();
    const Image second = window.frame();
    ASSERT_EQ(first.rgb.size(), second.rgb.size());
    int differing = 0;
    for (std::size_t i = 0; i < first.rgb.size(); ++i) differing += first.rgb[i] != second.rgb[i];
    EXPECT_EQ(differing, 0) << "the depth buffer must be cleared although the last frame "
                               "ended with depth writes off";
    EXPECT_TRUE(matchesModel(second, SceneModel{400, 400}, 200, 200, currentChannelBits()));
}

// Length of the run of non-white pixels through (x, y) along one direction.
int discExtent(const Image& image, int x, int y, int dx, int dy) {
    auto coloured = [&](int px, int py) { return image.at(px, py).b < 0.9; };
    int a = 0, b = 0;
    while (coloured(x - (a + 1) * dx, y - (a + 1) * dy)) ++a;
    while (coloured(x + (b + 1) * dx, y + (b + 1) * dy)) ++b;
    return a + b + 1;
}

TEST(ScenePicture, AWideWindowGetsAWholeViewportAndARoundDisc) {
    SceneWindow window(300, 200);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 300, 200}));

    const Image image = window.frame();
    const int across = discExtent(image, 150, 100, 1, 0);
    const int down = discExtent(image, 150, 100, 0, 1);
    // The red sphere's silhouette spans 2 tan(asin(0.8 / 4)) / tan(20 deg) of the window height.
    const double expected = 2 * std::tan(std::asin(0.2)) / std::tan(20 * M_PI / 180) * 100;
    EXPECT_NEAR(across, expected, 3) << "an aspect of 1 instead of 1.5 stretches the disc";
    EXPECT_NEAR(down, expected, 3);
    expectPicture(image, SceneModel{300, 200});
}

// A resize leaves the turn in the modelview matrix alone, and the light stays where it is
// relative to the viewer: with the yellow sphere at the centre, a turned view looks the same.
TEST(ScenePicture, AResizeKeepsTheTurnAndTheLightStaysWithTheViewer) {
    SceneWindow window(400, 400);
    glRotatef(70.0f, 0.1f, 1.0f, 0.2f);
    const auto turned = SceneWindow::matrix(GL_MODELVIEW_MATRIX);
    ASSERT_TRUE(window.resize(320, 320));
    EXPECT_EQ(SceneWindow::matrix(GL_MODELVIEW_MATRIX), turned);
    expectPicture(window.frame(), SceneModel{320, 320});
}

TEST(ScenePicture, AZeroHeightLeavesNoNaNNorErrorAndThePictureComesBack) {
    SceneWindow window(400, 400);
    takeGlErrors();
    for (const auto& size : {std::pair{400, 0}, std::pair{0, 0}}) {
        SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second));
        window.scene.reshape(size.first, size.second);
        window.scene.display();
        EXPECT_EQ(takeGlErrors(), "");
        for (float value : SceneWindow::matrix(GL_PROJECTION_MATRIX))
            EXPECT_TRUE(std::isfinite(value));
    }
    window.scene.reshape(400, 400);
    expectPicture(window.frame(), SceneModel{400, 400});
}

// The model follows any turn of the view, read from the modelview matrix: the picture drawn
// through a turned view matches it, turned about each axis and about the program's own axis,
// with the yellow sphere off the centre so that the turn moves it.
struct Turn {
    const char* name;
    float degrees, x, y, z;
    float offset;
};

void PrintTo(const Turn& turn, std::ostream* out) { *out << turn.name; }

class TurnedView : public ::testing::TestWithParam<Turn> {};

TEST_P(TurnedView, MatchesTheModelThroughTheModelviewMatrix) {
    const Turn& turn = GetParam();
    SceneWindow window(400, 400);
    window.scene.offset = turn.offset;
    glRotatef(turn.degrees, turn.x, turn.y, turn.z);
    const Image image = window.frame();
    SceneModel model{400, 400, turn.offset, {}, {}};
    const auto matrix = SceneWindow::matrix(GL_MODELVIEW_MATRIX);
    std::copy(matrix.begin(), matrix.end(), model.modelview.begin());
    EXPECT_TRUE(matchesOnGrid(image, model, currentChannelBits(), 8));
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedView,
    ::testing::Values(Turn{"AboutYBy90", 90, 0, 1, 0, 0.6f}, Turn{"AboutXBy60", 60, 1, 0, 0, 0.6f},
                      Turn{"UpsideDown", 180, 1, 0, 0, 0.5f},
                      Turn{"AboutTheProgramsAxisBy200", 200, 0.1f, 1, 0.2f, 0.9f}),
    [](const ::testing::TestParamInfo<Turn>& info) { return std::string(info.param.name); });

}  // namespace
