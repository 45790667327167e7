// Drives the real GLUT in-process without its never-returning main loop: pumps its events, and
// sends real input through the X server (XTest) so that it reaches the program the way a user's
// does. Needs a display; the test scripts provide a virtual one.
#pragma once

#include <functional>

#include "Image.h"

// Runs GLUT's event processing until done() holds or the time is up; says whether it held.
bool pumpUntil(const std::function<bool()>& done, double seconds = 5.0);

// Runs GLUT's event processing for a while, for input that should produce nothing.
void pumpFor(double seconds);

// The X window of GLUT's current window.
XWindowId currentXWindow();

// Destroys GLUT's current window and lets GLUT process the aftermath.
void destroyCurrentWindow();

// A second connection to the X server through which tests press keys and buttons and move the
// pointer, in coordinates of a given window with y counted downward as X counts it.
class XInput {
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    void moveTo(XWindowId window, int x, int y);
    void button(unsigned int button, bool press);
    // Presses and releases the key that types the given keysym (with Shift when asked).
    void type(unsigned long keysym, bool shift = false);
    _XDisplay* display() const { return connection; }

private:
    _XDisplay* connection;
};
