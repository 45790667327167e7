// SPDX-License-Identifier: MIT
#include "WindowClass.h"

#include <cctype>
#include <string>

#include "GlutHeaders.h"

#if defined(HALOMERE_X11)
// After the GL headers, which Xlib's macros would otherwise disturb.
#include <GL/glx.h>
#include <X11/Xutil.h>

namespace {

// Holds the two strings the class hint points into, so their buffers live until XSetClassHint has
// read them.
struct WindowClass {
    std::string name;
    std::string className;
};

WindowClass windowClassFor(const char* title) {
    WindowClass result{title, title};
    // Both strings begin as the title, so each index fits both; the class gets its hyphen before
    // the name is lower-cased from it, so the name has the hyphen too.
    for (std::size_t i = 0; i < result.className.size(); ++i) {
        if (result.className[i] == ' ') result.className[i] = '-';
        result.name[i] =
            static_cast<char>(std::tolower(static_cast<unsigned char>(result.className[i])));
    }
    return result;
}

}  // namespace

void setWindowClass(const char* title) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    // With no current context there is no window to name, and nothing is set.
    if (!display || !window) return;
    WindowClass names = windowClassFor(title);
    XClassHint hint;
    hint.res_name = names.name.data();
    hint.res_class = names.className.data();
    XSetClassHint(display, window, &hint);
    XFlush(display);
}
#else
void setWindowClass(const char*) {}
#endif
