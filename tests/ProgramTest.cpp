// The built program, started as a user starts it, on a real X server: its window as the window
// system sees it, and how it ends.
// The test framework comes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <GL/glx.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// clang-format on

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "ProgramUnderTest.h"

namespace {

TEST(Program, OpensA400By400DoubleBufferedWindowWithDepthTitledHalomere) {
    ProgramUnderTest program(HALOMERE_BINARY, "Halomere");
    ASSERT_TRUE(program.found()) << "no window titled \"Halomere\" appeared";
    Display* display = program.display();

    XWindowAttributes attributes;
    XGetWindowAttributes(display, program.windowId(), &attributes);
    EXPECT_EQ(attributes.width, 400);
    EXPECT_EQ(attributes.height, 400);

    // The window's visual, as GLX describes it.
    XVisualInfo wanted;
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    ASSERT_NE(visual, nullptr);
    int doubleBuffered = 0, depthBits = 0, rgba = 0;
    glXGetConfig(display, visual, GLX_DOUBLEBUFFER, &doubleBuffered);
    glXGetConfig(display, visual, GLX_DEPTH_SIZE, &depthBits);
    glXGetConfig(display, visual, GLX_RGBA, &rgba);
    XFree(visual);
    EXPECT_TRUE(doubleBuffered);
    EXPECT_TRUE(rgba);
    EXPECT_GE(depthBits, 16);
}

TEST(Program, ClosingTheWindowEndsIt) {
    ProgramUnderTest program(HALOMERE_BINARY, "Halomere");
    ASSERT_TRUE(program.found());
    program.requestClose();
    const auto status = program.waitForExit(5.0);
    ASSERT_TRUE(status.has_value()) << "still running 5 s after the close request";
    EXPECT_EQ(*status, 0);
}

TEST(Program, EscapeEndsItWithStatusZeroWithinASecond) {
    ProgramUnderTest program(HALOMERE_BINARY, "Halomere");
    ASSERT_TRUE(program.found());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let it animate for a while
    program.pressKey(XK_Escape);
    const auto status = program.waitForExit(1.0);
    ASSERT_TRUE(status.has_value()) << "still running 1 s after Escape";
    EXPECT_EQ(*status, 0);
}

struct Point {
    double x, y;
};

// Where the yellow sphere is seen: the centre of the pixels whose colour is yellow, plain or
// tinted by red (no blue, some green), as against white and red over white (as much blue as green).
Point yellowCentre(const Image& image) {
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.at(x, y);
            if (c.b < 0.05 && c.g > 0.05) sx += x, sy += y, n += 1;
        }
    return {sx / n, sy / n};
}

// How far apart, in degrees, the directions from the window's centre to the sphere's positions
// are, taken as lines (0 to 90). A point sliding along a line through the scene's origin stays on
// one line through the window's centre, however that line is turned. Positions too near the
// centre to give a direction are left out.
double spreadOfDirections(const std::vector<Point>& points) {
    std::vector<double> angles;
    for (const Point& p : points) {
        const double dx = p.x - 199.5, dy = p.y - 199.5;
        if (std::hypot(dx, dy) > 40) angles.push_back(std::atan2(dy, dx) * 180 / M_PI);
    }
    double worst = 0;
    for (double a : angles)
        for (double b : angles) {
            const double d = std::fmod(std::fabs(a - b), 180.0);
            worst = std::max(worst, std::min(d, 180.0 - d));
        }
    return worst;
}

std::vector<Point> positionsOverTime(ProgramUnderTest& program) {
    std::vector<Point> points;
    for (int shot = 0; shot < 16; ++shot) {
        std::this_thread::sleep_for(std::chrono::milliseconds(70));
        points.push_back(yellowCentre(program.capture()));
    }
    return points;
}

TEST(Program, AfterSpaceTheSphereSlidesAlongOneFixedLine) {
    ProgramUnderTest program(HALOMERE_BINARY, "Halomere");
    ASSERT_TRUE(program.found());
    const double turning = spreadOfDirections(positionsOverTime(program));
    program.pressKey(XK_space);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double held = spreadOfDirections(positionsOverTime(program));
    // Measured here: about 1 to 2 degrees held (the centroid of the shaded disc is not exactly
    // the sphere's centre) against 40 or more while turning.
    EXPECT_LT(held, 4.0) << "with the turning off the sphere leaves its line";
    EXPECT_GT(turning, 15.0) << "with the turning on the sphere's line should turn";
    program.pressKey(XK_Escape);
    EXPECT_EQ(program.waitForExit(1.0), std::optional<int>(0));
}

}  // namespace
