// SPDX-License-Identifier: MIT
#include "TestDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/file.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* markName = "_HALOMERE_TEST_DISPLAY";

// The token on the display's root window, or an empty string when it carries none.
std::string markOf(Display* display) {
    const Atom mark = XInternAtom(display, markName, True);
    if (mark == None) return {};
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    std::string token;
    if (XGetWindowProperty(display, DefaultRootWindow(display), mark, 0, 256, False, XA_STRING,
                           &type, &format, &items, &left, &data) == Success &&
        type == XA_STRING && format == 8 && data)
        token.assign(reinterpret_cast<const char*>(data), items);
    if (data) XFree(data);
    return token;
}

}  // namespace

std::string foreignDisplayRefusal() {
    const char* name = std::getenv("DISPLAY");
    const char* token = std::getenv("HALOMERE_TEST_DISPLAY");
    const std::string how =
        "run them with `bash scripts/test.sh`, or one by itself with "
        "`bash scripts/with-test-display.sh COMMAND`, which start a virtual display of their own";
    if (!name || !*name) return "halomere tests: no X display is set; " + how + ".";
    const std::string refusing = std::string("halomere tests: refusing to run on display ") + name +
                                 ", which the test command did not start (these tests open "
                                 "windows and send keys and clicks there); " +
                                 how + ".";
    if (!token || !*token) return refusing;
    Display* display = XOpenDisplay(name);
    if (!display)
        return std::string("halomere tests: cannot open display ") + name + "; " + how + ".";
    const bool own = markOf(display) == token;
    XCloseDisplay(display);
    return own ? std::string() : refusing;
}

namespace {

void takeDisplayFromCTest() {
    // CTest names the resource it gave as "id:ID,slots:1"; an id is the display's number after
    // a "d", as ids may not begin with a digit.
    const char* given = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAYS");
    if (given) {
        const std::string resource = given;
        const std::string prefix = "id:d";
        const std::size_t end = resource.find(',');
        if (resource.rfind(prefix, 0) == 0 && end != std::string::npos)
            setenv("DISPLAY", (":" + resource.substr(prefix.size(), end - prefix.size())).c_str(),
                   1);
    }
    unsetenv("CTEST_RESOURCE_GROUP_COUNT");
    unsetenv("CTEST_RESOURCE_GROUP_0");
    unsetenv("CTEST_RESOURCE_GROUP_0_DISPLAYS");
}

void holdTestDisplay(bool acrossExec) {
    // A test's own child (GoogleTest runs a death test in one) runs while its parent holds the
    // display, and must not wait for it.
    constexpr const char* heldBy = "HALOMERE_TEST_DISPLAY_HELD";
    const char* name = std::getenv("DISPLAY");
    const char* held = std::getenv(heldBy);
    if (name && held && std::string(name) == held) return;
    std::string number = name ? name : "";
    for (char& c : number)
        if (c == ':' || c == '/' || c == '.') c = '-';
    std::error_code unmade;  // a folder that cannot be made shows as the lock's open failing
    std::filesystem::create_directories(HALOMERE_TEST_TMP, unmade);
    const std::string path = std::string(HALOMERE_TEST_TMP) + "/display" + number + ".lock";
    // Left open on purpose: the lock lasts as long as the descriptor, the life of the process.
    const int lock = open(path.c_str(), O_RDWR | O_CREAT | (acrossExec ? 0 : O_CLOEXEC), 0644);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) std::perror(path.c_str());
    if (name) setenv(heldBy, name, 1);
}

}  // namespace

bool enterTestDisplay(bool acrossExec) {
    takeDisplayFromCTest();
    const std::string refusal = foreignDisplayRefusal();
    if (!refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        return false;
    }
    holdTestDisplay(acrossExec);
    return true;
}
