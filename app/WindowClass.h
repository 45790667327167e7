// SPDX-License-Identifier: MIT
// Gives GLUT's current window an X window class (WM_CLASS). freeglut sets none, and without it a
// desktop's dock, task bar and window switcher cannot match the window to the program's menu
// entry (its StartupWMClass) and icon. GLUT has no call for it, so this is the one piece of the
// shell that speaks to X itself; where X is not the window system it does nothing.
#pragma once

// Gives GLUT's current window, titled title, its class: the resource name is the title in lower
// case, and the class the title as it stands, each with hyphens for spaces ("Halomere gallery"
// gives "halomere-gallery" and "Halomere-gallery"). The window's OpenGL context must be current.
void setWindowClass(const char* title);
