#include "GlutHarness.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

std::chrono::duration<double> secondsOf(double s) { return std::chrono::duration<double>(s); }
}  // namespace

bool pumpUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = Clock::now() + secondsOf(seconds);
    while (true) {
        glutMainLoopEvent();
        if (done()) return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void pumpFor(double seconds) {
    pumpUntil([] { return false; }, seconds);
}

XWindowId currentXWindow() { return glXGetCurrentDrawable(); }

void destroyCurrentWindow() {
    glutDestroyWindow(glutGetWindow());
    pumpFor(0.05);
}

XInput::XInput() : connection(XOpenDisplay(nullptr)) {
    if (!connection) throw std::runtime_error("cannot open the X display for test input");
}

XInput::~XInput() { XCloseDisplay(connection); }

void XInput::moveTo(XWindowId window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(connection, window, DefaultRootWindow(connection), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(connection, DefaultScreen(connection), rootX, rootY, CurrentTime);
    XSync(connection, False);
}

void XInput::button(unsigned int button, bool press) {
    XTestFakeButtonEvent(connection, button, press ? True : False, CurrentTime);
    XSync(connection, False);
}

void XInput::type(unsigned long keysym, bool shift) {
    const KeyCode shiftKey = XKeysymToKeycode(connection, XK_Shift_L);
    const KeyCode key = XKeysymToKeycode(connection, keysym);
    if (shift) XTestFakeKeyEvent(connection, shiftKey, True, CurrentTime);
    XTestFakeKeyEvent(connection, key, True, CurrentTime);
    XTestFakeKeyEvent(connection, key, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(connection, shiftKey, False, CurrentTime);
    XSync(connection, False);
}
