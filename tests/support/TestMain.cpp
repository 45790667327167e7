// SPDX-License-Identifier: MIT
// The tests' main: GoogleTest's, preceded by the display check. Listing the tests (which CMake
// does at build time, with no display) needs no display and opens nothing.
#include <gtest/gtest.h>

#include <cstdio>

#include "TestDisplay.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests)) {
        const std::string refusal = foreignDisplayRefusal();
        if (!refusal.empty()) {
            std::fprintf(stderr, "%s\n", refusal.c_str());
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
