// SPDX-License-Identifier: MIT
// Two tests for the checks that a stage's named tests fail when one of them is missing or skips
// itself (halomere_named_tests in tests/CMakeLists.txt), and that the suites' own main fails a
// test that skips itself (Planted.ASuiteTestThatSkipsFails): one that passes, so that the
// failures are the faults', and one that skips. It opens no window.
#include <gtest/gtest.h>

TEST(Planted, Passes) { SUCCEED(); }

TEST(Planted, SkipsItself) { GTEST_SKIP() << "planted: a named test that skips"; }
