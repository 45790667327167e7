// SPDX-License-Identifier: MIT
#include "XInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>

#include "TestDisplay.h"

namespace {
Display* openOwnDisplay() {
    const std::string refusal = foreignDisplayRefusal();
    if (!refusal.empty()) throw std::runtime_error(refusal);
    // A null name makes Xlib open the display named by the DISPLAY environment variable.
    Display* display = XOpenDisplay(nullptr);
    if (!display) throw std::runtime_error("cannot open the X display for test input");
    return display;
}
}  // namespace

XInput::XInput() : connection(openOwnDisplay()) {}

XInput::~XInput() { XCloseDisplay(connection); }

void XInput::moveTo(XWindowId window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child;
    // XTest moves the pointer in screen coordinates, so the window's point is first turned into
    // the root window's.
    XTranslateCoordinates(connection, window, DefaultRootWindow(connection), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(connection, DefaultScreen(connection), rootX, rootY, CurrentTime);
    // XSync waits until the server has handled the event, so the input is sent by the time the
    // method returns.
    XSync(connection, False);
}

void XInput::button(unsigned int button, bool press) {
    XTestFakeButtonEvent(connection, button, press ? True : False, CurrentTime);
    XSync(connection, False);
}

void XInput::key(unsigned long keysym, bool press) {
    XTestFakeKeyEvent(connection, XKeysymToKeycode(connection, keysym), press ? True : False,
                      CurrentTime);
    XSync(connection, False);
}

void XInput::type(unsigned long keysym, bool shift) {
    // Shift goes down before the key and up after it, so the key's press and release both arrive
    // shifted.
    if (shift) key(XK_Shift_L, true);
    key(keysym, true);
    key(keysym, false);
    if (shift) key(XK_Shift_L, false);
}

unsigned int XInput::lockedModifiers() {
    XkbStateRec state;
    XkbGetState(connection, XkbUseCoreKbd, &state);
    return state.locked_mods;
}

void XInput::lockModifiers(unsigned int modifiers) {
    // The mask 0xff covers all eight core modifiers, so locks not named in modifiers are switched
    // off.
    XkbLockModifiers(connection, XkbUseCoreKbd, 0xff, modifiers);
    XSync(connection, False);
}
