// SPDX-License-Identifier: MIT
// The reusable shell of a windowed OpenGL program on GLUT: it opens one window, turns each GLUT
// callback into a virtual hook of the one live application object and runs GLUT's main loop.
// It knows nothing of any application and makes no OpenGL calls; drawing belongs to the derived
// class.
//
// Forwarded to the hooks:
//   [x] display and reshape
//   [x] key presses, as the 8-bit character typed
//   [x] mouse button presses, left or other, with y counted upward from the bottom edge
//   [x] drags (pointer motion with a button held), with y counted upward
//   [x] idle: whenever GLUT has no events waiting, unless the application has switched its idle
//       ticks off (tickWhenIdle)
// Also done: on X, the window gets a window class (WM_CLASS) made from its title, which GLUT
// does not give it (WindowClass.h); and however the process ends, by exit() from a hook or by a
// close request, the renderer finishes its work and lets go of the window before GLUT tears the
// window down (OrderlyEnding.h).
// Not forwarded, and so never seen by an application:
//   [ ] button releases and key releases (key-up)
//   [ ] special keys: arrows, function keys, Home, End and the like
//   [ ] passive motion (pointer motion with no button held)
//   [ ] the mouse wheel (freeglut reports it as presses of buttons 4 and 5, which do reach
//       mouse() as other buttons)
//   [ ] window close: GLUT ends the process with status 0, after the orderly ending
#pragma once

class GlutApp {
public:
    // The one live application object; every GLUT callback is forwarded to it. Null when none.
    static GlutApp* instance;

    // Makes this object the live one. Touches neither GLUT nor OpenGL.
    GlutApp();
    // Leaves no live object behind.
    virtual ~GlutApp();

    GlutApp(const GlutApp&) = delete;
    GlutApp& operator=(const GlutApp&) = delete;

    // Called as the window opens, before it exists: GLUT's display mode bits for the buffers it
    // asks for beyond colour and depth (such as GLUT_STENCIL), where the window system has them.
    virtual unsigned int extraBuffers() const { return 0; }
    // Called once, after the window and its OpenGL context exist and before any other hook.
    virtual void init() {}
    // Called to draw one whole frame; an implementation ends it with swapBuffers().
    virtual void display() = 0;
    // Called whenever the window's size is known anew, and before GLUT's first display; in pixels.
    virtual void reshape(int width, int height) = 0;
    // Called on a button press, never a release; otherButton is false only for the left button.
    // x and y are window pixels, y counted upward from the bottom edge (top row = window height).
    virtual void mouse(bool /*otherButton*/, int /*x*/, int /*y*/) {}
    // Called when the pointer moves with a button held; window pixels, y counted upward.
    virtual void motion(int /*x*/, int /*y*/) {}
    // Called on a key press with the key's 8-bit character; special keys never arrive here.
    virtual void keyboard(unsigned char /*key*/) {}
    // Called whenever GLUT has no events waiting.
    virtual void idle() {}

    // Opens the window (see openWindow), then runs GLUT's main loop, which does not return.
    void run(const char* title, bool doubleBuffered, int width, int height);

    // Everything run() does before the main loop: creates and shows a window of width x height
    // pixels with a depth buffer (and the extra buffers, where it can) and an X window class made
    // from its title (WindowClass.h), arranges its orderly ending (OrderlyEnding.h), registers the
    // forwarders and calls init(). A caller that pumps GLUT events itself (a test, a benchmark)
    // uses this instead of run().
    void openWindow(const char* title, bool doubleBuffered, int width, int height);

    // Presents the frame just drawn in the current window.
    void swapBuffers();
    // Whether GLUT calls idle() whenever no events are waiting, as it does once the window is
    // open. Off, its main loop sleeps until the next event instead of calling idle() again at
    // once: for an application with nothing to animate until an event changes that. Does nothing
    // before GLUT is initialised.
    void tickWhenIdle(bool on);
};
