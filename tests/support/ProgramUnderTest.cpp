// SPDX-License-Identifier: MIT
#include "ProgramUnderTest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "TemporaryFolder.h"
#include "Waiting.h"
#include "XWindows.h"

namespace {

// Whether a pixel on the window's edges is pure black. No frame of the programs reaches its edges
// with anything but white or a caption's pale band.
bool edgeShowsBlack(const Image& image) {
    auto black = [&](int x, int y) {
        const Rgb c = image.at(x, y);
        return c.r == 0 && c.g == 0 && c.b == 0;
    };
    for (int x = 0; x < image.width; ++x)
        if (black(x, 0) || black(x, image.height - 1)) return true;
    for (int y = 0; y < image.height; ++y)
        if (black(0, y) || black(image.width - 1, y)) return true;
    return false;
}

// freeglut for Windows measures the screen through a device context that wine's virtual display
// does not give it, and says so in two lines as it starts (ended the Windows way, with a carriage
// return before each line feed); that is wine's environment, not the program's.
std::string withoutWinesStartUpNotice(std::string said) {
    for (const char* notice : {"fgPlatformInitialize: CreateDC failed, Screen size info may be",
                               "This is quite likely caused by a bad '-display' parameter"}) {
        const std::size_t at = said.find(notice);
        if (at == std::string::npos) continue;
        const std::size_t before = said.rfind('\n', at);
        const std::size_t start = before == std::string::npos ? 0 : before + 1;
        const std::size_t end = said.find('\n', at);
        said.erase(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    }
    return said;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

std::vector<std::string> ProgramUnderTest::commandFor(const std::string& program) {
    if (endsWith(program, ".exe")) return {"wine", program};
    return {program};
}

std::vector<std::string> ProgramUnderTest::commandNamedBy(const char* variable,
                                                          const std::string& built) {
    const char* named = std::getenv(variable);
    return commandFor(named && *named ? named : built);
}

ProgramUnderTest::ProgramUnderTest(const std::vector<std::string>& command,
                                   const std::string& title)
    : outputLog(ownTemporaryFolder() + "program.stdout"),
      errorLog(ownTemporaryFolder() + "program.stderr"),
      child(command, {outputLog, errorLog, std::nullopt, {}}) {
    // A guard only: a native start takes a fraction of a second, wine's first a few seconds.
    waitUntil(
        [&] {
            window = findWindowOfProcess(display(), child.pid(), title);
            return window || !running();
        },
        guardSeconds, 10);
    // With no window manager the window may hang over the screen's edge, and X cannot read
    // back pixels that are off screen: move it fully onto the screen, as a user would.
    // Until the program draws again, the part that was off screen shows black, which no frame of
    // these programs shows on its edges: wait for a frame with none there.
    if (window) {
        XMoveWindow(display(), window, 40, 40);
        XSync(display(), False);
        waitUntil([&] { return !running() || !edgeShowsBlack(capture()); });
    }
}

void ProgramUnderTest::pointAtWindow() {
    XWindowAttributes attributes;
    XGetWindowAttributes(display(), window, &attributes);
    input.moveTo(window, attributes.width / 2, attributes.height / 2);
}

void ProgramUnderTest::click(int x, int y) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display(), window, &attributes);
    input.moveTo(window, x, attributes.height - 1 - y);
    input.button(1, true);
    input.button(1, false);
}

void ProgramUnderTest::pressKey(unsigned long keysym) {
    pointAtWindow();
    input.type(keysym);
}

XInput::HeldKey ProgramUnderTest::holdKey(unsigned long keysym) {
    pointAtWindow();
    return input.hold(keysym);
}

void ProgramUnderTest::requestClose() {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display(), window, False, NoEventMask, &event);
    XSync(display(), False);
}

std::optional<int> ProgramUnderTest::waitForExit(double guardSeconds) {
    return child.waitForExit(guardSeconds);
}

::testing::AssertionResult ProgramUnderTest::endsCleanly(double guardSeconds) {
    const std::optional<int> status = waitForExit(guardSeconds);
    if (!status) return ::testing::AssertionFailure() << "still running";
    const std::string said = withoutWinesStartUpNotice(standardError());
    if (*status == 0 && said.empty()) return ::testing::AssertionSuccess() << "ended with status 0";
    return ::testing::AssertionFailure()
           << "ended with status " << *status << "; its standard error:\n"
           << said;
}

std::string ProgramUnderTest::standardError() const { return contentsOf(errorLog); }

std::string ProgramUnderTest::standardOutput() const { return contentsOf(outputLog); }

bool ProgramUnderTest::running() { return child.running(); }

std::string ProgramUnderTest::stacks() {
    const std::string file = errorLog + ".stacks";
    ChildProcess gdb(
        {"gdb", "-p", std::to_string(child.pid()), "-batch", "-ex", "thread apply all bt"},
        {file, file, std::nullopt, {}});
    gdb.waitForExit(guardSeconds);
    const std::string stacks = contentsOf(file);
    return stacks.empty() ? "(none read: gdb is not installed, or could not attach)" : stacks;
}

Image ProgramUnderTest::capture() { return captureWindow(display(), window); }

int ProgramUnderTest::channelBits() { return visualChannelBits(display(), window); }
