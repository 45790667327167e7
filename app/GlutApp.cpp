// SPDX-License-Identifier: MIT
// GLUT-facing half of the shell: window creation and one tiny static forwarder per callback.
// The forwarders only translate GLUT's arguments into the hooks' terms; they hold no state.
#include "GlutApp.h"

#include "GlutHeaders.h"
#include "OrderlyEnding.h"
#include "WindowClass.h"

GlutApp* GlutApp::instance = nullptr;

namespace {

// GLUT measures y downward from the top row; the hooks count it upward from the bottom edge,
// so the top row of a window H pixels high arrives as H and the bottom row as 1.
int upwardY(int glutY) { return glutGet(GLUT_WINDOW_HEIGHT) - glutY; }

void forwardDisplay() { GlutApp::instance->display(); }

void forwardReshape(int width, int height) { GlutApp::instance->reshape(width, height); }

void forwardMouse(int button, int state, int x, int y) {
    if (state != GLUT_DOWN) return;
    GlutApp::instance->mouse(button != GLUT_LEFT_BUTTON, x, upwardY(y));
}

void forwardMotion(int x, int y) { GlutApp::instance->motion(x, upwardY(y)); }

void forwardKeyboard(unsigned char key, int, int) { GlutApp::instance->keyboard(key); }

void forwardIdle() { GlutApp::instance->idle(); }

// Whether this process has initialised GLUT.
bool glutInitialised = false;

// GLUT must be initialised once per process before its first window. It is handed a command
// line of the shell's own, naming the program by the title of its first window, so that the
// program's arguments are never read as GLUT options.
void initialiseGlutOnce(const char* title) {
    if (glutInitialised) return;
    char* argv[] = {const_cast<char*>(title), nullptr};
    int argc = 1;
    glutInit(&argc, argv);
    glutInitialised = true;
}

}  // namespace

GlutApp::GlutApp() { instance = this; }

GlutApp::~GlutApp() { instance = nullptr; }

void GlutApp::openWindow(const char* title, bool doubleBuffered, int width, int height) {
    initialiseGlutOnce(title);
    // The depth buffer is asked for explicitly: a window system may otherwise hand out a visual
    // without one, and depth testing would then silently do nothing.
    const unsigned int mode = (doubleBuffered ? GLUT_DOUBLE : GLUT_SINGLE) | GLUT_RGB | GLUT_DEPTH;
    glutInitDisplayMode(mode | extraBuffers());
    // A window system without the extra buffers would refuse the window: it opens without them.
    if (extraBuffers() != 0 && !glutGet(GLUT_DISPLAY_MODE_POSSIBLE)) glutInitDisplayMode(mode);
    glutInitWindowSize(width, height);
    glutCreateWindow(title);
    setWindowClass(title);
    arrangeOrderlyEnding();
    glutDisplayFunc(forwardDisplay);
    glutReshapeFunc(forwardReshape);
    glutMouseFunc(forwardMouse);
    glutMotionFunc(forwardMotion);
    glutKeyboardFunc(forwardKeyboard);
    glutIdleFunc(forwardIdle);
    glutShowWindow();
    init();
}

void GlutApp::run(const char* title, bool doubleBuffered, int width, int height) {
    openWindow(title, doubleBuffered, width, height);
    glutMainLoop();
}

void GlutApp::swapBuffers() { glutSwapBuffers(); }

void GlutApp::tickWhenIdle(bool on) {
    if (glutInitialised) glutIdleFunc(on ? forwardIdle : nullptr);
}
