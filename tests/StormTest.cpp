// SPDX-License-Identifier: MIT
// The built program under a storm of input sent from outside through the X server: every key
// but Escape, mouse buttons 1 to 9 pressed, released and dragged inside and from outside the
// window, and resizes to 1 x 1, far larger than the screen, and back. Afterwards it must still
// run, have raised no GL error, draw the right picture and end with status 0 on Escape.
// (A height of 0, which X cannot give a window, goes through the scene's reshape in-process in
// the picture and soak tests.)
#include <gtest/gtest.h>
// Xlib.h must come before the other X headers, which use its types; sorted, it would not.
// clang-format off
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
// clang-format on

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "GlErrors.h"
#include "ProgramUnderTest.h"
#include "Waiting.h"

namespace {

// Real input through the X server, with the window's own coordinates: negative or oversized
// values lie outside it.
class Storm {
public:
    explicit Storm(ProgramUnderTest& program)
        : input(program.keyboardAndMouse()), window(program.windowId()) {}

    void pointerAt(int x, int y) { input.moveTo(window, x, y); }
    void button(unsigned int b, bool press) { input.button(b, press); }
    void drag(unsigned int b, int fromX, int fromY, int toX, int toY) {
        pointerAt(fromX, fromY);
        button(b, true);
        for (int k = 1; k <= 8; ++k)
            pointerAt(fromX + (toX - fromX) * k / 8, fromY + (toY - fromY) * k / 8);
        button(b, false);
    }
    // Leaves Caps Lock, Num Lock and the like as they were, for the tests that come after.
    void everyKeyButEscape() {
        const unsigned int locked = input.lockedModifiers();
        Display* display = input.display();
        int low = 0, high = 0;
        XDisplayKeycodes(display, &low, &high);
        const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
        pointerAt(200, 200);
        for (int code = low; code <= high; ++code) {
            if (code == escape) continue;
            XTestFakeKeyEvent(display, code, True, CurrentTime);
            XTestFakeKeyEvent(display, code, False, CurrentTime);
            if (code % 16 == 0) XSync(display, False);
        }
        XSync(display, False);
        input.lockModifiers(locked);
    }
    void resize(int width, int height) {
        XResizeWindow(input.display(), window, width, height);
        XSync(input.display(), False);
    }

private:
    XInput& input;
    Window window;
};

// How much of the red sphere's disc (radius 112 pixels here) is missing: white pixels within 100
// pixels of the centre.
int whiteInsideTheDisc(const Image& image) {
    int uncovered = 0;
    for (int y = 100; y < 300; ++y)
        for (int x = 100; x < 300; ++x)
            if (std::hypot(x - 199.5, y - 199.5) < 100 && image.at(x, y).b > 0.9) ++uncovered;
    return uncovered;
}

TEST(Storm, NothingSentFromOutsideBreaksTheProgram) {
    // Mesa reports every GL error it raises on standard error when MESA_DEBUG is set.
    setenv("MESA_DEBUG", "1", 1);
    ProgramUnderTest program({HALOMERE_BINARY}, "Halomere");
    ASSERT_TRUE(program.found());
    Storm storm(program);

    storm.everyKeyButEscape();
    for (unsigned int b = 1; b <= 9; ++b) {
        storm.pointerAt(100 + 10 * b, 150);
        storm.button(b, true);
        storm.button(b, false);
        storm.drag(b, 50, 50, 350, 380);    // inside
        storm.drag(b, -30, -30, 200, 200);  // from outside in
        storm.drag(b, 200, 200, 600, 700);  // from inside out
    }
    for (const auto& [width, height] : {std::pair{1, 1}, {3000, 2500}, {1, 1}, {400, 400}})
        storm.resize(width, height);
    ASSERT_TRUE(program.running()) << "the program died during the storm";

    // Once it has caught up with the storm it draws the whole picture again; the time limit
    // only guards against it never doing so.
    const double tolerance = pictureTolerance(program.channelBits(), 0);
    const std::pair<int, int> corners[] = {{1, 1}, {398, 1}, {1, 398}, {398, 398}};
    auto restored = [&](const Image& image) {
        if (image.width != 400 || image.height != 400 || whiteInsideTheDisc(image) > 0)
            return false;
        for (const auto& [x, y] : corners)
            if (distance(image.at(x, y), {1, 1, 1}) > tolerance) return false;
        return true;
    };
    Image image;
    waitUntil([&] {
        image = program.capture();
        return restored(image) || !program.running();
    });
    ASSERT_TRUE(program.running()) << "the program died after the storm";
    ASSERT_EQ(image.width, 400);
    for (const auto& [x, y] : corners)
        EXPECT_TRUE(pixelNear("corner", x, y, {1, 1, 1}, image.at(x, y), tolerance));
    EXPECT_EQ(whiteInsideTheDisc(image), 0)
        << "white inside the red disc: the picture did not come back";

    program.pressKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(60));
    EXPECT_EQ(mesaGlErrorLines(program.standardError()), "") << "GL errors reported by Mesa";
}

}  // namespace
