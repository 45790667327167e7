// SPDX-License-Identifier: MIT
// The built program run as a user runs it: started as a child process on the test command's
// display, its window found by the process that made it, and looked at and talked to only
// through the X server.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Image.h"
#include "XInput.h"

class ProgramUnderTest {
public:
    // The command that starts a program: a Windows executable (.exe) runs under wine.
    static std::vector<std::string> commandFor(const std::string& program);
    // The command for the build that an environment variable names (HALOMERE_PROGRAM, say, for
    // the Windows build), or for the built one when the variable names none.
    static std::vector<std::string> commandNamedBy(const char* variable, const std::string& built);

    // Starts the command and waits until a window titled title, made by that process or one of
    // its children, is mapped. The program's standard error goes to a file in the running
    // test's own folder.
    ProgramUnderTest(const std::vector<std::string>& command, const std::string& title);
    // Kills the program if it is still running (the child process does).
    ~ProgramUnderTest() = default;
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    bool found() const { return window != 0; }
    XWindowId windowId() const { return window; }
    _XDisplay* display() const { return input.display(); }
    XInput& keyboardAndMouse() { return input; }

    // Puts the pointer over the window's centre: with no window manager, keys go to the window
    // under the pointer.
    void pointAtWindow();
    // Clicks the left button on pixel (x, y), counted from the window's bottom left.
    void click(int x, int y);
    // Presses and releases a key (a keysym from X11/keysym.h) as a user does.
    void pressKey(unsigned long keysym);
    // Presses a key and keeps it down until the returned object goes (see XInput::HeldKey).
    XInput::HeldKey holdKey(unsigned long keysym);
    // What a window manager asks of a window when its user clicks the close button.
    void requestClose();
    // Exit status once the process has ended, or nothing if it is still running after
    // guardSeconds. A process killed by a signal reports 128 + the signal's number, as a shell
    // does.
    std::optional<int> waitForExit(double guardSeconds);
    // Waits for the program to end, and passes when it ended cleanly: with status 0 and nothing
    // on standard error.
    ::testing::AssertionResult endsCleanly(double guardSeconds);
    // What the program has written to standard error, and to standard output, so far.
    std::string standardError() const;
    std::string standardOutput() const;
    bool running();
    // Where the running program waits: every thread's stack, as gdb tells it.
    std::string stacks();
    // The window's pixels as the X server holds them, and their precision.
    Image capture();
    int channelBits();

private:
    XInput input;
    std::string outputLog;
    std::string errorLog;
    ChildProcess child;
    XWindowId window = 0;
};
