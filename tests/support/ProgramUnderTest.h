// The built program run as a user runs it: started as a child process on the current display,
// found by its window title, and looked at and talked to only through the X server.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "Image.h"

class ProgramUnderTest {
public:
    // Starts the executable and waits until its window, titled title, is mapped. The program's
    // standard error goes to errorLog when one is named.
    ProgramUnderTest(const std::string& path, const std::string& title,
                     const std::string& errorLog = "");
    // Kills the program if it is still running.
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    bool found() const { return window != 0; }
    XWindowId windowId() const { return window; }
    _XDisplay* display() const { return connection; }

    // Presses and releases a key as a user does, with the pointer over the window (with no
    // window manager, keys go to the window under the pointer).
    void pressKey(unsigned long keysym);
    // What a window manager asks of a window when its user clicks the close button.
    void requestClose();
    // Exit status once the process has ended, or nothing if it is still running after seconds.
    // A process killed by a signal reports 128 + the signal's number, as a shell does.
    std::optional<int> waitForExit(double seconds);
    // The window's pixels as the X server holds them.
    Image capture();

private:
    pid_t pid = -1;
    _XDisplay* connection = nullptr;
    XWindowId window = 0;
};
