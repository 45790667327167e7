// SPDX-License-Identifier: MIT
// Real input for tests: a connection of its own to the X server through which keys and buttons
// are pressed and the pointer moved (XTest), so that they reach the program the way a user's do.
// It refuses, before sending anything, any display that is not the test command's own.
#pragma once

#include "Image.h"

class XInput {
public:
    // Throws, sending nothing, when the display is not the test command's own.
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Moves the pointer to (x, y) in a window's coordinates, y counted downward as X counts it;
    // values outside the window move it outside.
    void moveTo(XWindowId window, int x, int y);
    void button(unsigned int button, bool press);
    // Presses or releases the key that types the given keysym (X11/keysym.h names them).
    void key(unsigned long keysym, bool press);
    // A key kept down from its making to its end, however the test ends (a failed assertion
    // included): a key left down on the display would reach the next test there.
    class HeldKey {
    public:
        HeldKey(XInput& input, unsigned long keysym) : input(input), keysym(keysym) {
            input.key(keysym, true);
        }
        ~HeldKey() { input.key(keysym, false); }
        HeldKey(const HeldKey&) = delete;
        HeldKey& operator=(const HeldKey&) = delete;

    private:
        XInput& input;
        unsigned long keysym;
    };
    HeldKey hold(unsigned long keysym) { return HeldKey(*this, keysym); }
    // Presses and releases a key, with Shift held when asked.
    void type(unsigned long keysym, bool shift = false);
    // The modifiers that lock keys have switched on (Caps Lock, Num Lock, ...), and setting them:
    // a test that presses every key restores them, and one that types letters starts with none.
    unsigned int lockedModifiers();
    void lockModifiers(unsigned int modifiers);
    _XDisplay* display() const { return connection; }

private:
    _XDisplay* connection;
};
