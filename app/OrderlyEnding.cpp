// SPDX-License-Identifier: MIT
#include "OrderlyEnding.h"

#include "GlutHeaders.h"

#if defined(HALOMERE_X11)
// After the GL headers, which Xlib's macros would otherwise disturb.
#include <GL/freeglut_ext.h>
#include <GL/glx.h>

namespace {

// Gives the renderer one small piece of work that touches no window, a pixel sent to a texture
// of its own, and waits until it is carried out. A renderer that presents frames on a thread of
// its own queues each present behind the frame's own work, and glFinish waits only for that
// work: the last frame's present can still be waiting in the queue. Work given after it is
// carried out after it, so once this returns every frame has been put into the window.
void finishPresenting() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLubyte pixel[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glFinish();
    glDeleteTextures(1, &texture);
}

// Finishes the renderer's work and releases the context from the window, once, whichever ending
// comes first. A close request reaches it through GLUT's close callback, which GLUT calls before
// it destroys the window.
void releaseTheWindow() {
    static bool released = false;
    if (released) return;
    released = true;
    Display* display = glXGetCurrentDisplay();
    if (!display) return;
    // Every command given so far is carried out, on whatever threads the renderer keeps, while
    // the window it goes to still exists.
    glFinish();
    finishPresenting();
    // Unbinding the context makes the renderer let go of the window (its swap chain) while the
    // window still exists.
    glXMakeCurrent(display, None, nullptr);
    // Any error the server has for the requests so far arrives now, not once the window is gone.
    XSync(display, False);
}

// The ending at exit(), held by GLUT's thread. The objects of the thread that calls exit() are
// destroyed before any object of static storage and before the handlers registered with atexit,
// GLUT's own among them: this one's destructor runs while the renderer and everything it uses
// (its compiler's static objects included) are whole, even while a frame is still being drawn.
// It runs GLUT's whole teardown now, which leaves GLUT's own handler nothing to do.
struct EndingAtExit {
    EndingAtExit() = default;
    EndingAtExit(const EndingAtExit&) = delete;
    EndingAtExit& operator=(const EndingAtExit&) = delete;
    ~EndingAtExit() {
        releaseTheWindow();
        glutExit();
    }
};

}  // namespace

void arrangeOrderlyEnding() {
    // Made, and so registered for destruction at exit(), the first time a window opens.
    thread_local const EndingAtExit ending;
    glutCloseFunc(releaseTheWindow);
}
#else
void arrangeOrderlyEnding() {}
#endif
