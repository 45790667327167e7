// SPDX-License-Identifier: MIT
// Two tests for the test command's check that a stage which names its tests fails when one of
// them skips itself: one that passes, so that the check is seen to pass on it, and one that
// skips. Built with the tests but never run by CTest; it opens no window.
#include <gtest/gtest.h>

TEST(Planted, Passes) { SUCCEED(); }

TEST(Planted, SkipsItself) { GTEST_SKIP() << "planted: a named test that skips"; }
