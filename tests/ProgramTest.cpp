// SPDX-License-Identifier: MIT
// The built program, started as a user starts it, on a real X server: its window as the window
// system sees it, its picture, its keys and how it ends. Everything waits for what the program
// does (frames, positions), never for a length of time; time limits only guard against a hang.
// HALOMERE_PROGRAM names another build of the program to test, such as the Windows one under wine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
// glx.h brings Xlib.h, which the X headers after it need first; sorted, it might not.
// clang-format off
#include <GL/glx.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// clang-format on

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "ChildProcess.h"
#include "PictureChecks.h"
#include "ProgramUnderTest.h"
#include "TemporaryFolder.h"
#include "Watching.h"
#include "XWindows.h"

extern char** environ;

namespace {

std::vector<std::string> programCommand() {
    return ProgramUnderTest::commandNamedBy("HALOMERE_PROGRAM", HALOMERE_BINARY);
}

// Whether the program under test is a Windows build, run under wine.
bool underWine() { return programCommand().front() == "wine"; }

TEST(Program, OpensA400By400WindowTitledHalomere) {
    ProgramUnderTest program(programCommand(), "Halomere");
    ASSERT_TRUE(program.found()) << "no window titled \"Halomere\" appeared";
    XWindowAttributes attributes;
    XGetWindowAttributes(program.display(), program.windowId(), &attributes);
    EXPECT_EQ(attributes.width, 400);
    EXPECT_EQ(attributes.height, 400);
}

// A desktop matches a window to its menu entry and icon by the window's X class, which the
// entry names as StartupWMClass. Windows programs under wine get their class from wine.
TEST(Program, ItsWindowCarriesTheClassItsMenuEntryNames) {
    if (underWine()) GTEST_SKIP() << "under wine the window's class is wine's";
    ProgramUnderTest program(programCommand(), "Halomere");
    ASSERT_TRUE(program.found());
    const XWindowClass windowClass = windowClassOf(program.display(), program.windowId());
    EXPECT_EQ(windowClass.name, "halomere");
    EXPECT_EQ(windowClass.className, "Halomere");
    EXPECT_EQ(desktopEntryValue(HALOMERE_SOURCE_DIR "/data/halomere.desktop", "StartupWMClass"),
              windowClass.className);
}

// What a person sees who starts the program where no display can be opened: GLUT's own message,
// naming the program by its window's title, and a status that says it failed. It opens nothing.
TEST(Program, WithNoDisplayGlutSaysSoInTheProgramsName) {
    if (underWine()) GTEST_SKIP() << "wine needs a display to start at all";
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) environment.push_back(*e);
    const std::string errorLog = ownTemporaryFolder() + "program.stderr";
    ChildProcess program(programCommand(), {"/dev/null", errorLog, environment, {}});
    ASSERT_TRUE(program.started());
    const std::optional<int> status = program.waitForExit(guardSeconds);
    ASSERT_TRUE(status) << "still running with no display";
    EXPECT_NE(*status, 0);
    EXPECT_THAT(contentsOf(errorLog),
                ::testing::HasSubstr("freeglut (Halomere): failed to open display"));
}

TEST(Program, ItsVisualIsDoubleBufferedRgbaWithDepth) {
    if (underWine())
        GTEST_SKIP() << "under wine the window X knows is wine's own, not the one GL draws in";
    ProgramUnderTest program(programCommand(), "Halomere");
    ASSERT_TRUE(program.found());
    Display* display = program.display();
    XWindowAttributes attributes;
    XGetWindowAttributes(display, program.windowId(), &attributes);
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

// What every frame shows, however far the view has turned and wherever the yellow sphere is:
// white corners, the red disc (112 pixels in radius) centred and whole, nothing red outside it,
// and a lit, shaded yellow sphere. Some frame also shows the yellow sphere tinted where the red
// sphere lies in front of it (not every one: the sphere's path can carry it in front of the red).
TEST(Program, ThePictureIsTheScene) {
    ProgramUnderTest program(programCommand(), "Halomere");
    ASSERT_TRUE(program.found());
    const double tolerance = pictureTolerance(program.channelBits(), 3);
    const Rgb white{1, 1, 1};
    int frames = 0;
    bool tinted = false;
    std::vector<Point> positions;
    watchUntil(program, positions, [&](const std::vector<Point>&, const Image& image) {
        const Point centre = windowCentre(image);
        SCOPED_TRACE("frame " + std::to_string(frames));
        for (const auto& [x, y] : {std::pair{1, 1}, {398, 1}, {1, 398}, {398, 398}})
            EXPECT_TRUE(pixelNear("corner", x, y, white, image.at(x, y), tolerance));
        double darkest = 1, brightest = 0;
        int wrong = 0;
        std::string examples;
        auto misplaced = [&](int x, int y, const Rgb& c, const char* where) {
            if (++wrong <= 5)
                examples += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + ") " + where +
                            ": " + describe(c);
        };
        for (int y = 0; y < image.height; y += 2)
            for (int x = 0; x < image.width; x += 2) {
                const Rgb c = image.at(x, y);
                const double r = distanceBetween({double(x), double(y)}, centre);
                const bool redOverWhite = std::fabs(c.g - c.b) <= tolerance && c.r > c.g + 0.1;
                const bool plainYellow = yellowish(c) && std::fabs(c.r - c.g) <= tolerance;
                const bool isWhite = distance(c, white) <= tolerance;
                if (yellowish(c)) {
                    darkest = std::min(darkest, c.g);
                    brightest = std::max(brightest, c.g);
                    if (r < 100 && c.r - c.g > 0.1) tinted = true;
                }
                if (r < 100 && !(yellowish(c) || redOverWhite))
                    misplaced(x, y, c, "inside the disc");
                if (r > 125 && !(isWhite || plainYellow)) misplaced(x, y, c, "outside the disc");
            }
        EXPECT_EQ(wrong, 0) << "pixels that are neither the red disc, the yellow sphere nor white, "
                               "with tolerance "
                            << tolerance * 255 << "/255, among them:" << examples;
        // Lit yellow's green runs from 0.2 (ambient) to 1; seen through both red layers, from
        // 0.07 to 0.36.
        EXPECT_GT(brightest - darkest, 0.2) << "the yellow sphere is not shaded by the light";
        ++frames;
        return frames >= 5 && tinted;
    });
    EXPECT_TRUE(tinted) << "no frame showed the yellow sphere tinted by the red one";
    program.pressKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(guardSeconds));
}

// GLUT ends the program when its window is closed, with status 0.
TEST(Program, ClosingTheWindowEndsIt) {
    ProgramUnderTest program(programCommand(), "Halomere");
    ASSERT_TRUE(program.found());
    program.requestClose();
    const auto ended = program.endsCleanly(guardSeconds);
    std::printf("Closing the window: the program %s.\n", ended.message());
    EXPECT_TRUE(ended);
}

// Escape acts when it goes down: held down, it has ended the program before it is let go.
TEST(Program, AHeldEscapeEndsItWithStatusZeroBeforeTheKeyIsLetGo) {
    ProgramUnderTest program(programCommand(), "Halomere");
    ASSERT_TRUE(program.found());
    ASSERT_TRUE(waitForMotion(program, 10)) << "the sphere does not move";
    const auto held = program.holdKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(guardSeconds)) << "with Escape held down";
}

// While the view turns, the sphere's direction from the centre changes; with space held down the
// turning has stopped, before the key is let go, and the sphere slides along one fixed line.
TEST(Program, HoldingSpaceStopsTheTurningBeforeTheKeyIsLetGo) {
    ProgramUnderTest program(programCommand(), "Halomere");
    ASSERT_TRUE(program.found());
    const Point centre = windowCentre(program.capture());

    // Turning: watch until the directions have spread, and until the sphere is far from the
    // centre, so that the line it will be held on lies well across the screen.
    std::vector<Point> turning;
    const bool turned =
        watchUntil(program, turning, [&](const std::vector<Point>& p, const Image&) {
            return spreadOfDirections(p, centre) > 15 && distanceBetween(p.back(), centre) > 110;
        });
    EXPECT_TRUE(turned) << "with the turning on the sphere's line should turn: spread "
                        << spreadOfDirections(turning, centre) << " degrees";

    {
        const auto held = program.holdKey(XK_space);
        // Some frames after the press, so that the frames before it are not counted.
        ASSERT_TRUE(waitForMotion(program, 6));
        std::vector<Point> still;
        ASSERT_TRUE(watchUntil(program, still, [](const std::vector<Point>& p, const Image&) {
            return span(p) > 100;
        })) << "the sphere stopped sliding";
        // Measured: 1 to 2 degrees (the centroid of the shaded disc is not exactly the sphere's
        // centre) against 40 or more while turning.
        EXPECT_LT(spreadOfDirections(still, centre), 4.0)
            << "with space held the sphere leaves its line";
    }
    program.pressKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(guardSeconds));
}

}  // namespace
