// SPDX-License-Identifier: MIT
// Start-up time of a windowed program: from just before exec until the centre of the window with
// the given title that the started process made shows something other than the white it is
// cleared to, i.e. the first frame is on screen. Runs the program several times and prints the
// median in milliseconds. Usage: halomere_startup PROGRAM TITLE [RUNS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "XWindows.h"

namespace {

using Clock = std::chrono::steady_clock;

// Whether the window's centre, read from the screen, is no longer white.
bool firstFrameShown(Display* display, Window window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return false;
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, a.root, a.width / 2, a.height / 2, &x, &y, &child);
    XImage* image = XGetImage(display, a.root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return (pixel & 0xffffff) != 0xffffff && (pixel & 0xffffff) != 0;
}

double oneRun(Display* display, const char* program, const std::string& title) {
    const auto start = Clock::now();
    ChildProcess child({program});
    if (!child.started()) return -1;
    double ms = -1;
    Window window = 0;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        if (!window) window = findWindowOfProcess(display, child.pid(), title);
        if (window && firstFrameShown(display, window)) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    child.stop(SIGTERM);
    XSync(display, True);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM TITLE [RUNS]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the X display\n", argv[0]);
        return 1;
    }
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // windows come and go
    const int runs = argc > 3 ? std::atoi(argv[3]) : 9;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = oneRun(display, argv[1], argv[2]);
        if (ms < 0) {
            std::fprintf(stderr, "%s: no first frame from %s\n", argv[0], argv[1]);
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f\n", times[times.size() / 2]);
    return 0;
}
