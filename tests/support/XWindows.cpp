// SPDX-License-Identifier: MIT
#include "XWindows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

#include <fstream>
#include <sstream>

namespace {

// The process an X client belongs to, from any resource it created; -1 when the server cannot
// tell (a client connected over the network, for example).
pid_t clientProcess(Display* display, Window window) {
    XResClientIdSpec spec{window, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* ids = nullptr;
    pid_t pid = -1;
    if (XResQueryClientIds(display, 1, &spec, &count, &ids) == Success) {
        for (long i = 0; i < count && pid < 0; ++i) pid = XResGetClientPid(&ids[i]);
        XResClientIdsDestroy(count, ids);
    }
    return pid;
}

pid_t parentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (name) state ppid ...; the name may hold spaces and parentheses, so read after the last
    // ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

bool descendsFrom(pid_t pid, pid_t ancestor) {
    for (int depth = 0; pid > 1 && depth < 64; ++depth, pid = parentOf(pid))
        if (pid == ancestor) return true;
    return false;
}

Window search(Display* display, Window root, pid_t pid, const std::string& title) {
    Window parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name && title == name &&
            XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable &&
            descendsFrom(clientProcess(display, children[i]), pid))
            found = children[i];
        if (name) XFree(name);
        if (!found) found = search(display, children[i], pid, title);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

unsigned long findWindowOfProcess(Display* display, pid_t pid, const std::string& title) {
    // Windows come and go while a program starts (wine makes and drops several): one listed by
    // XQueryTree may be gone when it is asked about. That error only means "not this one", not
    // a failure, so Xlib's default handler, which ends the process, is set aside meanwhile.
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Window found = search(display, DefaultRootWindow(display), pid, title);
    XSync(display, False);
    XSetErrorHandler(previous);
    return found;
}

XWindowClass windowClassOf(Display* display, unsigned long window) {
    XClassHint hint{};
    XWindowClass result;
    if (!XGetClassHint(display, window, &hint)) return result;
    if (hint.res_name) result.name = hint.res_name;
    if (hint.res_class) result.className = hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return result;
}

std::string desktopEntryValue(const std::string& path, const std::string& key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}
