// SPDX-License-Identifier: MIT
// Finding a program's window on an X server by the process that created it, not by its title
// alone: another window may carry the same title. The X-Resource extension tells which process
// each X client is. Shared by the tests and the start-up benchmark.
#pragma once

#include <sys/types.h>

#include <string>

struct _XDisplay;

// A viewable window titled title whose X client is the process pid or one of its descendants
// (a launcher such as wine may start the program as a child); 0 while there is none.
unsigned long findWindowOfProcess(_XDisplay* display, pid_t pid, const std::string& title);

// A window's X class (WM_CLASS): its resource name and its class; empty when it has none.
struct XWindowClass {
    std::string name;
    std::string className;
};
XWindowClass windowClassOf(_XDisplay* display, unsigned long window);

// The value of key in a desktop entry file (data/*.desktop); empty when it has none.
std::string desktopEntryValue(const std::string& path, const std::string& key);
