// SPDX-License-Identifier: MIT
#include "TestDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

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
