// SPDX-License-Identifier: MIT
// The tests never touch a display that the test command did not start. Here a second virtual X
// server, started by this test, stands in for a person's desktop: every test binary, and the
// wrapper that runs the benchmarks, is pointed at it and must refuse it with one line saying how
// to run the tests, while a listener on it counts every key, button and pointer event and every
// window that reaches it: none may.
#include <gtest/gtest.h>
// Xlib.h must come before the other X headers, which use its types; sorted, it would not.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "TemporaryFolder.h"

extern char** environ;

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// A second X server with a listener that records what reaches it, as a desktop would.
class StandInDesktop {
public:
    StandInDesktop() {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        // The X server gets none of the libraries preloaded into the tests (the sanitizers').
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("LD_PRELOAD=", 0) != 0) environment.push_back(*e);
        server = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24",
                                     "-nolisten", "tcp", "-noreset"},
            ChildProcess::Options{"", "/dev/null", environment, {{fds[1], 3}}});
        close(fds[1]);
        if (!server->started()) throw std::runtime_error("cannot start Xvfb");
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) throw std::runtime_error("the stand-in Xvfb did not start");
        name = ":" + number;
        listener = XOpenDisplay(name.c_str());
        if (!listener) throw std::runtime_error("cannot open the stand-in display " + name);
        int event = 0, error = 0;
        if (!XQueryExtension(listener, "XInputExtension", &xiOpcode, &event, &error))
            throw std::runtime_error("the stand-in display has no XInput extension");
        int major = 2, minor = 0;
        XIQueryVersion(listener, &major, &minor);
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        for (int type : {XI_RawKeyPress, XI_RawKeyRelease, XI_RawButtonPress, XI_RawButtonRelease,
                         XI_RawMotion})
            XISetMask(bits, type);
        XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
        const Window root = DefaultRootWindow(listener);
        XISelectEvents(listener, root, &mask, 1);
        XSelectInput(listener, root, SubstructureNotifyMask);
        XSync(listener, False);
    }
    ~StandInDesktop() {
        if (listener) XCloseDisplay(listener);
        server->stop(SIGTERM);
    }

    // What has reached the desktop since the last call, as a line per kind of event.
    std::string eventsSeen() {
        XSync(listener, False);
        int input = 0, windows = 0;
        while (XPending(listener)) {
            XEvent event;
            XNextEvent(listener, &event);
            if (event.type == GenericEvent && event.xcookie.extension == xiOpcode)
                ++input;
            else if (event.type == CreateNotify || event.type == MapNotify)
                ++windows;
        }
        if (!input && !windows) return "";
        return std::to_string(input) + " input events, " + std::to_string(windows) +
               " window events";
    }

    std::string name;

private:
    std::unique_ptr<ChildProcess> server;
    Display* listener = nullptr;
    int xiOpcode = 0;
};

// Runs a command with DISPLAY pointing at the stand-in; with or without the test command's
// token. Returns its exit status; its standard error goes to errorLog.
int runPointedAt(const StandInDesktop& desktop, const std::vector<std::string>& command,
                 bool keepToken, const std::string& errorLog) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0) continue;
        if (!keepToken && entry.rfind("HALOMERE_TEST_DISPLAY=", 0) == 0) continue;
        environment.push_back(entry);
    }
    environment.push_back("DISPLAY=" + desktop.name);
    ChildProcess child(command, {"/dev/null", errorLog, environment, {}});
    if (!child.started()) return -1;
    // A guard only: refusing takes a moment; one that is not refused is ended after it.
    const std::optional<int> status = child.waitForExit(120);
    if (status) return *status;
    child.stop(SIGKILL);
    return 128 + SIGKILL;
}

TEST(DisplayGuard, EveryTestBinaryRefusesADisplayItDidNotStartAndSendsItNothing) {
    StandInDesktop desktop;
    ASSERT_EQ(desktop.eventsSeen(), "");
    std::vector<std::vector<std::string>> commands;
    for (const std::string& binary : split(GUARDED_BINARIES, '|')) commands.push_back({binary});
    // The wrapper the benchmarks run through as a test, here wrapping the program itself, which
    // would open its window if the wrapper let it.
    commands.push_back({GUARD_WRAPPER, HALOMERE_BINARY});

    const std::string folder = ownTemporaryFolder();
    for (const auto& command : commands) {
        for (bool keepToken : {false, true}) {
            SCOPED_TRACE(command.front() + (keepToken ? ", with" : ", without") +
                         " the test command's token");
            const std::string errorLog = folder + "stderr";
            EXPECT_EQ(runPointedAt(desktop, command, keepToken, errorLog), 2);
            const std::string said = contentsOf(errorLog);
            EXPECT_NE(said.find("refusing to run on display " + desktop.name), std::string::npos)
                << said;
            EXPECT_NE(said.find("scripts/test.sh"), std::string::npos) << said;
            EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line, not:\n" << said;
            EXPECT_EQ(desktop.eventsSeen(), "") << "something reached the stand-in desktop";
        }
    }

    // The listener does see input when some arrives: one key press and release sent here.
    Display* sender = XOpenDisplay(desktop.name.c_str());
    ASSERT_NE(sender, nullptr);
    const KeyCode key = XKeysymToKeycode(sender, XK_a);
    XTestFakeKeyEvent(sender, key, True, CurrentTime);
    XTestFakeKeyEvent(sender, key, False, CurrentTime);
    XSync(sender, False);
    XCloseDisplay(sender);
    EXPECT_NE(desktop.eventsSeen(), "") << "the listener saw nothing of a real key press";
}

}  // namespace
