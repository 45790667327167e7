// SPDX-License-Identifier: MIT
// The baseline as a whole program, for comparing start-up time with Halomere's: the same window
// and frames through bare GLUT callbacks; Escape ends it.
#include <GL/glut.h>

#include <cstdlib>

#include "BareFrame.h"

int main() {
    bareOpenWindow("Halomere baseline", 400, 400);
    glutIdleFunc(bareTick);
    glutKeyboardFunc([](unsigned char key, int, int) {
        if (key == 27) std::exit(0);
    });
    glutMainLoop();
}
