#include "ProgramUnderTest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <set>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Collects the mapped windows below root that carry the given WM_NAME.
void findByName(Display* display, Window root, const std::string& title, std::set<Window>& found) {
    Window parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name && title == name &&
            XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found.insert(children[i]);
        if (name) XFree(name);
        findByName(display, children[i], title, found);
    }
    if (children) XFree(children);
}

std::set<Window> windowsNamed(Display* display, const std::string& title) {
    std::set<Window> found;
    findByName(display, DefaultRootWindow(display), title, found);
    return found;
}

}  // namespace

ProgramUnderTest::ProgramUnderTest(const std::string& path, const std::string& title,
                                   const std::string& errorLog) {
    connection = XOpenDisplay(nullptr);
    if (!connection) throw std::runtime_error("cannot open the X display");
    // A window of the same title left by someone else is not ours: only a new one counts.
    const std::set<Window> before = windowsNamed(connection, title);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorLog.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid = -1;
        return;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!window && Clock::now() < deadline) {
        for (Window candidate : windowsNamed(connection, title))
            if (!before.count(candidate)) window = candidate;
        if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // With no window manager the window may hang over the screen's edge, and X cannot read
    // back pixels that are off screen: move it fully onto the screen, as a user would.
    if (window) {
        XMoveWindow(connection, window, 40, 40);
        XSync(connection, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

ProgramUnderTest::~ProgramUnderTest() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(connection);
}

void ProgramUnderTest::requestClose() {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection, window, False, NoEventMask, &event);
    XSync(connection, False);
}

std::optional<int> ProgramUnderTest::waitForExit(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (pid > 0) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (Clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

void ProgramUnderTest::pressKey(unsigned long keysym) {
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(connection, window, DefaultRootWindow(connection), 200, 200, &x, &y,
                          &child);
    XTestFakeMotionEvent(connection, DefaultScreen(connection), x, y, CurrentTime);
    const KeyCode key = XKeysymToKeycode(connection, keysym);
    XTestFakeKeyEvent(connection, key, True, CurrentTime);
    XTestFakeKeyEvent(connection, key, False, CurrentTime);
    XSync(connection, False);
}

Image ProgramUnderTest::capture() { return captureWindow(connection, window); }
