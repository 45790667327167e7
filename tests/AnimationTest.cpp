// SPDX-License-Identifier: MIT
// The animation and the keys, run through the scene's own idle() and keyboard() in a real GL
// context: the yellow sphere's path, the turn in the modelview matrix, what each key does, and
// that the turn stays a rigid rotation however many ticks accumulate.
#include <GL/glut.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "SceneWindow.h"

namespace {

Matrix modelview() { return SceneWindow::matrix(GL_MODELVIEW_MATRIX); }

// The scene with frames counted; drawing can be switched off so that millions of ticks run in
// seconds while every other line of idle() still runs.
class CountingScene : public SceneProbe {
public:
    int frames = 0;
    bool draw = true;
    void display() override {
        ++frames;
        if (draw) BlendScene::display();
    }
};

class Animation : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.opened); }

    void ticks(long count) {
        for (long i = 0; i < count; ++i) scene.idle();
    }

    WindowOf<CountingScene> window{400, 400};
    CountingScene& scene = window.scene;
};

TEST_F(Animation, TheSphereSlidesBetweenTheBoundsAndReversesOnARefusedTick) {
    scene.draw = false;
    struct Expected {
        long tick;
        double offset;
        int stepSign;
    };
    // 280 steps of 0.005 up to just under 1.4; tick 281 is refused and reverses the step; the
    // swing down ends just above -1.4 at tick 841, and tick 842 is refused; 561 ticks a swing.
    const Expected table[] = {
        {1, 0.005, +1},  {280, 1.4, +1},    {281, 1.4, -1},    {282, 1.395, -1},
        {841, -1.4, -1}, {842, -1.4, +1},   {843, -1.395, +1}, {1402, 1.4, +1},
        {1403, 1.4, -1}, {1404, 1.395, -1}, {1964, -1.4, +1},
    };
    std::map<long, std::pair<float, float>> seen;
    for (long tick = 1; tick <= 1964; ++tick) {
        scene.idle();
        seen[tick] = {scene.offset, scene.step};
    }
    for (const Expected& e : table) {
        SCOPED_TRACE("tick " + std::to_string(e.tick));
        EXPECT_NEAR(seen[e.tick].first, e.offset, 1e-4);
        EXPECT_EQ(seen[e.tick].second, 0.005f * e.stepSign);
    }
    EXPECT_EQ(seen[281].first, seen[280].first) << "a refused tick leaves the sphere where it was";
    EXPECT_EQ(seen[842].first, seen[841].first);
    EXPECT_LT(seen[280].first, 1.4f);
    EXPECT_GT(seen[841].first, -1.4f);
}

TEST_F(Animation, TheOffsetNeverLeavesTheBoundsOverManySwings) {
    scene.draw = false;
    scene.rotating = false;
    int reversals = 0;
    for (long tick = 0; tick < 100000; ++tick) {
        const float before = scene.step;
        scene.idle();
        reversals += scene.step != before;
        ASSERT_GE(scene.offset, -1.4f) << "tick " << tick;
        ASSERT_LE(scene.offset, 1.4f) << "tick " << tick;
    }
    EXPECT_EQ(reversals, 1 + (100000 - 281) / 561);
}

// The exact turn after n ticks: n degrees about the normalised axis (0.1, 1, 0.2), Rodrigues'
// formula in double precision; column c is where the scene's axis c points.
std::array<double, 9> exactTurn(double degrees) {
    const double norm = std::sqrt(0.01 + 1.0 + 0.04);
    const double x = 0.1 / norm, y = 1.0 / norm, z = 0.2 / norm;
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
    return {t * x * x + c,     t * x * y + s * z, t * x * z - s * y,  // column 0
            t * x * y - s * z, t * y * y + c,     t * y * z + s * x,  // column 1
            t * x * z + s * y, t * y * z - s * x, t * z * z + c};     // column 2
}

double angleBetweenDegrees(const double* a, const float* b) {
    double d = 0, la = 0, lb = 0;
    for (int k = 0; k < 3; ++k) {
        d += a[k] * b[k];
        la += a[k] * a[k];
        lb += double(b[k]) * b[k];
    }
    return std::acos(std::clamp(d / std::sqrt(la * lb), -1.0, 1.0)) * 180 / M_PI;
}

// Drawing is off here so that millions of ticks take seconds; every other line of idle() runs.
TEST_F(Animation, TenMillionTurnsStayARigidRotationAboutTheCamera) {
    scene.draw = false;
    ticks(10000000);
    const Matrix m = modelview();
    EXPECT_LT(rigidityError(m), 1e-5);
    EXPECT_NEAR(m[12], 0.0f, 1e-6);
    EXPECT_NEAR(m[13], 0.0f, 1e-6);
    EXPECT_NEAR(m[14], -4.0f, 1e-6) << "the camera stays 4 units away";
}

TEST_F(Animation, AMillionTurnsFollowTheExactPath) {
    scene.draw = false;
    ticks(1000000);
    const Matrix m = modelview();
    const auto exact = exactTurn(1000000.0);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_LT(angleBetweenDegrees(&exact[3 * axis], &m[4 * axis]), 0.01) << "axis " << axis;
}

// However the matrix got bent, the next tick makes it rigid again and the red disc round.
TEST_F(Animation, ADriftedMatrixIsRigidAgainAfterOneTick) {
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE("axis " + std::to_string(axis) + " scaled by 0.9");
        glLoadIdentity();
        glTranslatef(0, 0, -4);
        Matrix bent = modelview();
        for (int k = 0; k < 3; ++k) bent[4 * axis + k] *= 0.9f;
        glLoadMatrixf(bent.data());
        const Image image = presentAndCapture([&] { scene.idle(); });
        EXPECT_LT(rigidityError(modelview()), 1e-6);
        auto extent = [&](int dx, int dy) {
            int n = 0;
            for (int k = -150; k <= 150; ++k) n += image.at(200 + k * dx, 200 + k * dy).b < 0.9;
            return n;
        };
        EXPECT_NEAR(extent(1, 0), extent(0, 1), 2) << "the red disc is round";
    }
}

TEST_F(Animation, WithTurningOffTheSphereStillSlidesAndTheViewHoldsStill) {
    scene.draw = false;
    const int start = scene.frames;
    ticks(10);
    scene.keyboard(spaceKey);
    EXPECT_FALSE(scene.rotating);
    EXPECT_EQ(scene.frames, start + 11) << "the key press drew a frame at once";
    const Matrix held = modelview();
    const float before = scene.offset;
    ticks(50);
    EXPECT_EQ(modelview(), held);
    EXPECT_NEAR(scene.offset - before, 50 * 0.005f, 1e-5);

    scene.keyboard(spaceKey);
    EXPECT_TRUE(scene.rotating) << "two presses restore the turning";
    EXPECT_EQ(scene.frames, start + 62);
    ticks(1);
    EXPECT_NE(modelview(), held);
}

TEST_F(Animation, EveryKeyButEscapeDrawsAndOnlySpaceTogglesTheTurning) {
    scene.draw = false;
    for (int key = 0; key < 256; ++key) {
        if (key == escapeKey) continue;
        const int frames = scene.frames;
        const bool rotating = scene.rotating;
        const float offset = scene.offset, step = scene.step;
        const Matrix view = modelview();
        scene.keyboard(static_cast<unsigned char>(key));
        EXPECT_EQ(scene.frames, frames + 1) << "key " << key;
        EXPECT_EQ(scene.rotating, key == spaceKey ? !rotating : rotating) << "key " << key;
        EXPECT_EQ(scene.offset, offset) << "key " << key;
        EXPECT_EQ(scene.step, step) << "key " << key;
        EXPECT_EQ(modelview(), view) << "key " << key;
    }
}

// A scene that reports on standard error every frame it draws, to show that Escape draws none.
class LoudScene : public BlendScene {
public:
    void display() override { std::fputs("frame drawn\n", stderr); }
};

TEST(AnimationDeathTest, EscapeEndsTheProgramWithStatusZeroAndDrawsNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LoudScene scene;
            scene.keyboard(escapeKey);
            std::fputs("still running\n", stderr);
        },
        ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("frame drawn")));
}

TEST_F(Animation, AResizeInTheMiddleKeepsTheWholeAnimationState) {
    scene.draw = false;
    ticks(300);
    scene.keyboard(spaceKey);
    ticks(7);
    const float offset = scene.offset, step = scene.step;
    const Matrix view = modelview();
    glutReshapeWindow(300, 200);
    ASSERT_TRUE(pumpUntil([&] { return scene.width == 300 && scene.height == 200; }));
    EXPECT_EQ(scene.offset, offset);
    EXPECT_EQ(scene.step, step);
    EXPECT_LT(step, 0.0f) << "the resize came after the first reversal";
    EXPECT_FALSE(scene.rotating);
    EXPECT_EQ(modelview(), view);
}

}  // namespace
