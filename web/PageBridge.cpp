// SPDX-License-Identifier: MIT
// Between the page (frame.html) and a program compiled for the web: GLUT's window calls that the
// emulation lacks, the idle tick taken once per frame the browser shows, and what the page asks
// of a program: its tick count, a tick to stop at, a frame read back, a key pressed. Keys and
// frames reach the program through the callbacks it registered with GLUT, as GLUT's own would.
// It fills no gaps in OpenGL; that is WebGl.cpp's.
#define HALOMERE_WEB_PLATFORM_ITSELF
#include <emscripten.h>

#include <vector>

#include "WebPlatform.h"

// The page's hooks: where the title goes, the tick to stop at that the page asked for, and word
// of the first tick, whose frame is the first the page shows.
// These bodies are JavaScript, which clang-format would lay out as C++ (=== becomes == =).
// clang-format off
EM_JS(void, showTitle, (const char* title), {
    if (Module.onTitle) Module.onTitle(UTF8ToString(title));
});
EM_JS(int, stopTickAsked, (), { return Module.stopAt === undefined ? -1 : Module.stopAt; });
EM_JS(void, firstTickTaken, (), {
    if (Module.onFirstTick) Module.onFirstTick();
});
// clang-format on

namespace {

// The callbacks the program registered.
void (*displayCallback)() = nullptr;
void (*keyboardCallback)(unsigned char, int, int) = nullptr;
void (*idleCallback)() = nullptr;

int ticks = 0;
int stopAt = -1;  // no more ticks once this many are taken; -1: never stop

// Called once per frame the browser shows.
void tick() {
    if (stopAt >= 0 && ticks >= stopAt) return;
    ++ticks;
    if (idleCallback) idleCallback();
    if (ticks == 1) firstTickTaken();
}

std::vector<unsigned char> frame;

}  // namespace

void webDisplayFunc(void (*display)()) {
    displayCallback = display;
    glutDisplayFunc(display);
}

void webKeyboardFunc(void (*keyboard)(unsigned char, int, int)) {
    keyboardCallback = keyboard;
    glutKeyboardFunc(keyboard);
}

void webIdleFunc(void (*idle)()) { idleCallback = idle; }

void webShowWindow() {}

void webSetWindowTitle(const char* title) { showTitle(title); }

// GLUT's own main loop reshapes the window and asks for a first display; the ticks come from
// the browser's animation frames, one per frame shown.
void webMainLoop() {
    stopAt = stopTickAsked();
    emscripten_set_main_loop(tick, 0, 0);
    glutMainLoop();
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int webTicks() { return ticks; }

// Ticks on until this many ticks have been taken in all, then holds still.
EMSCRIPTEN_KEEPALIVE void webRunTo(int tick) { stopAt = tick; }

// Draws the frame of the tick reached and reads it back, bottom row first, RGBA: read in the
// same task as it is drawn, before the browser shows and discards it.
EMSCRIPTEN_KEEPALIVE unsigned char* webFrame(int width, int height) {
    if (displayCallback) displayCallback();
    frame.assign(4 * static_cast<size_t>(width) * height, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    return frame.data();
}

// A key, as GLUT hands it to the program (the pointer's place is not used).
EMSCRIPTEN_KEEPALIVE void webKey(int key) {
    if (keyboardCallback) keyboardCallback(static_cast<unsigned char>(key), 0, 0);
}

// Ends the program's run as Escape's exit() means to: the C library's exit leaves the page's
// runtime and its main loop running, so the exit is forced.
void __wrap_exit(int status) { emscripten_force_exit(status); }
}
