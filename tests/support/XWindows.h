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
