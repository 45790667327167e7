// SPDX-License-Identifier: MIT
// Runs a command that opens windows (a benchmark run as a test) only on the test command's own
// display: checks it and waits for it as the tests' main does, then replaces itself with the
// command.
// Usage: on_test_display_only PROGRAM [ARGUMENTS...]
#include <unistd.h>

#include <cstdio>

#include "TestDisplay.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    if (!enterTestDisplay(true)) return 2;
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
