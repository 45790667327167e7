// SPDX-License-Identifier: MIT
// The sanitizer build's leak check, seen to fail: the program with a block lost in its idle hook,
// built with the sanitizers and run with the suite's suppressions, must be reported when Escape's
// exit() runs the check, and end with a failure. Built and run in the sanitizer build alone.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ProgramUnderTest.h"
#include "Waiting.h"
#include "Watching.h"

namespace {

TEST(Planted, TheLeakCheckFailsOnALeakInAHook) {
    ProgramUnderTest program({HALOMERE_PLANTED_FAULTS, "leak"}, "Halomere");
    ASSERT_TRUE(program.found());
    // The sphere has moved, so the idle hook, which loses the block on its first call, has run.
    ASSERT_TRUE(waitForMotion(program, 10)) << "the sphere does not move";
    program.pressKey(XK_Escape);
    const std::optional<int> status = program.waitForExit(guardSeconds);
    ASSERT_TRUE(status) << "the program did not end after Escape";
    EXPECT_NE(*status, 0) << "the leak check let a leak planted in a hook pass";
    const std::string said = program.standardError();
    const std::size_t report = said.find("Direct leak");
    ASSERT_NE(report, std::string::npos) << "no leak reported:\n" << said;
    // The report's stack names the hook's file within its first lines.
    EXPECT_NE(said.substr(report, 2000).find("PlantedFaults.cpp"), std::string::npos)
        << "the leak check failed, but not on the planted leak:\n"
        << said;
}

}  // namespace
