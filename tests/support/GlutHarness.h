// SPDX-License-Identifier: MIT
// Drives the real GLUT in-process without its never-returning main loop: pumps its events until
// something has happened, and reads back what its window shows. Needs the test command's display.
#pragma once

#include <functional>

#include "Image.h"

class GlutApp;

// Runs GLUT's event processing until done() holds; says whether it did. The time limit is only a
// guard against a test that would otherwise hang: nothing waits for it to run out.
bool pumpUntil(const std::function<bool()>& done, double guard = 30.0);

// Opens app's window, width x height pixels, titled title and fully on screen at (40, 40), so
// that the pointer reaches every pixel and X can read them all back, and pumps GLUT's events
// until its first reshape has arrived (reshaped() holds); says whether it did.
bool openWindowAndAwaitReshape(GlutApp& app, const char* title, int width, int height,
                               const std::function<bool()>& reshaped);

// The X window of GLUT's current window.
XWindowId currentXWindow();

// Destroys GLUT's current window and lets GLUT process the aftermath.
void destroyCurrentWindow();

// The precision of the current window's colour buffer: the bits of its coarsest channel.
int currentChannelBits();

// Draws one frame with drawFrame and reads back what the window shows once that frame is on
// screen. A frame cleared to magenta, a colour no picture here contains, is presented first,
// and the window is read until no magenta is left: so a driver that shows a frame some time
// after its swap (zink does) still yields the frame just drawn, never the one before.
Image presentAndCapture(const std::function<void()>& drawFrame);
