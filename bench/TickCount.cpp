// SPDX-License-Identifier: MIT
// Runs a given number of idle ticks of the scene or of the bare baseline in a 400 x 400 window,
// all inside countedTicks(), so that callgrind can count the instructions of the ticks alone
// (--toggle-collect=countedTicks) and /usr/bin/time can take the peak memory of a run.
// Usage: halomere_ticks scene|bare COUNT
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BareFrame.h"
#include "BlendScene.h"

extern "C" __attribute__((noinline)) void countedTicks(GlutApp* scene, long count) {
    for (long i = 0; i < count; ++i) {
        if (scene)
            scene->idle();
        else
            bareTick();
    }
}

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "scene") != 0 && std::strcmp(argv[1], "bare") != 0)) {
        std::fprintf(stderr, "usage: %s scene|bare COUNT\n", argv[0]);
        return 2;
    }
    const long count = std::atol(argv[2]);
    BlendScene scene;
    const bool bare = std::strcmp(argv[1], "bare") == 0;
    if (bare)
        bareOpenWindow("Halomere ticks", 400, 400);
    else
        scene.openWindow("Halomere ticks", true, 400, 400);
    for (int i = 0; i < 50; ++i) glutMainLoopEvent();
    countedTicks(bare ? nullptr : &scene, count);
    return 0;
}
