// SPDX-License-Identifier: MIT
// Two tests for the check that a stage's named tests fail when one of them is missing or skips
// itself (halomere_named_tests in tests/CMakeLists.txt): one that passes, so that the failures
// are the faults', and one that skips. It opens no window.
#include <gtest/gtest.h>

TEST(Planted, Passes) { SUCCEED(); }

TEST(Planted, SkipsItself) { GTEST_SKIP() << "planted: a named test that skips"; }
