// SPDX-License-Identifier: MIT
#include "GlutHarness.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "GlutApp.h"

namespace {
using Clock = std::chrono::steady_clock;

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
// shown() holds of it; returns the last picture read. The time limit only guards against a hang.
Image readWindowUntil(const std::function<bool(const Image&)>& shown) {
    glFinish();
    glXWaitGL();
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (true) {
        XSync(display, False);
        Image image = captureWindow(display, window);
        if (shown(image) || Clock::now() > deadline) return image;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
}  // namespace

bool pumpUntil(const std::function<bool()>& done, double guardSeconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(guardSeconds);
    while (true) {
        glutMainLoopEvent();
        if (done()) return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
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
    readWindowUntil(showsMagenta);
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
    return readWindowUntil([](const Image& image) { return !showsMagenta(image); });
}
