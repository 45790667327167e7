// SPDX-License-Identifier: MIT
// Entry point: builds the scene and hands it to the shell, which opens the window and runs.
// The command line is not read.
#include "BlendScene.h"

int main() {
    BlendScene scene;
    scene.run("Halomere", true, 400, 400);
    return 0;
}
