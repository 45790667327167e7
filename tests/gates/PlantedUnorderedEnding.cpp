// SPDX-License-Identifier: MIT
// A planted fault for the ending gate: linked into a gallery ahead of the shell's library, this
// empty function takes the place of the orderly ending, leaving GLUT's own teardown alone. Under
// zink, Escape right after a switch to some exhibits then crashes the gallery, and the ending
// test, run on this gallery, must see it (tests/CMakeLists.txt).
#include "OrderlyEnding.h"

void arrangeOrderlyEnding() {}
