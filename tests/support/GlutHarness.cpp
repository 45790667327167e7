// SPDX-License-Identifier: MIT
#include "GlutHarness.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "GlutApp.h"
#include "Waiting.h"

namespace {

bool showsMagenta(const Image& image) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.at(x, y);
            if (c.r > 0.9 && c.g < 0.1 && c.b > 0.9) return true;
        }
    return false;
}

// Presents a frame of the current window cleared to magenta, colour only (the depth buffer
// stays as the scene left it), and leaves the clear colour as it was.
void presentMagentaFrame() {
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
}

// Reads what the current window shows, once all drawing so far has reached the X server, until
// shown() holds of it, and returns that picture. When it never does, the test fails, saying what
// was awaited and how many pixels of the last picture read were still magenta.
Image readWindowUntil(const std::function<bool(const Image&)>& shown, const char* awaited) {
    glFinish();
    glXWaitGL();
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    Image image;
    if (!waitUntil([&] {
            XSync(display, False);
            image = captureWindow(display, window);
            return shown(image);
        })) {
        int magenta = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                magenta += distance(image.at(x, y), {1, 0, 1}) == 0;
        ADD_FAILURE() << "the window never showed " << awaited << "; the last picture read, "
                      << image.width << " x " << image.height << " pixels, had " << magenta
                      << " magenta pixels";
    }
    return image;
}
}  // namespace

bool pumpUntil(const std::function<bool()>& done, double guard) {
    return waitUntil(
        [&] {
            glutMainLoopEvent();
            return done();
        },
        guard);
}

bool openWindowAndAwaitReshape(GlutApp& app, const char* title, int width, int height,
                               const std::function<bool()>& reshaped) {
    glutInitWindowPosition(40, 40);
    app.openWindow(title, true, width, height);
    return pumpUntil(reshaped);
}

XWindowId currentXWindow() { return glXGetCurrentDrawable(); }

void destroyCurrentWindow() {
    // A driver that presents frames after their swap (zink) must be done presenting before the
    // window goes, or it presents into a window that no longer exists, and X ends the process.
    // Frames are presented in order, so once a last magenta frame shows, none is pending.
    presentMagentaFrame();
    readWindowUntil(showsMagenta, "the last magenta frame");
    glutDestroyWindow(glutGetWindow());
    glutMainLoopEvent();
}

int currentChannelBits() {
    GLint r = 0, g = 0, b = 0;
    glGetIntegerv(GL_RED_BITS, &r);
    glGetIntegerv(GL_GREEN_BITS, &g);
    glGetIntegerv(GL_BLUE_BITS, &b);
    return std::min({r, g, b});
}

Image presentAndCapture(const std::function<void()>& drawFrame) {
    presentMagentaFrame();
    drawFrame();
    return readWindowUntil([](const Image& image) { return !showsMagenta(image); },
                           "the frame drawn, with no magenta left");
}
