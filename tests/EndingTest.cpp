// SPDX-License-Identifier: MIT
// How the programs end, over and over: the program and the gallery, each started as a user starts
// it, ended by Escape after a random number of frames, by the window manager's close request, and
// (the gallery) by Escape right after a switch to each exhibit. Every ending must be status 0,
// within the guard, with nothing at all on standard error: a renderer that presents frames on
// threads of its own (zink) must not be left presenting into a window that is gone, or waited on
// while the display connection closes. The endings run with every core kept busy by other
// processes, as on a loaded machine, where the renderer's threads lag furthest behind, and with
// no shader cache (see EndingConditions).
// Each case runs HALOMERE_ENDINGS endings (1 when it is not set; zink's stage runs 3);
// scripts/stress-exit.sh runs many more under load and adds up the figures each case prints.
// HALOMERE_ENDINGS_SEED fixes the random numbers of frames. HALOMERE_PROGRAM and HALOMERE_GALLERY
// name other builds to end.
#include <gtest/gtest.h>
#include <unistd.h>
// Xlib's headers come after the others, whose names its macros would disturb.
// clang-format off
#include <X11/Xlib.h>
#include <X11/keysym.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "Exhibits.h"
#include "GalleryScene.h"
#include "Keys.h"
#include "ProgramUnderTest.h"
#include "TestNames.h"
#include "Waiting.h"

namespace {

enum class Ending { escape, close, escapeAfterSwitch };

struct EndingCase {
    bool gallery;
    Ending ending;
    std::size_t exhibit;  // the exhibit switched to, for escapeAfterSwitch
};

std::string nameOf(const EndingCase& c) {
    std::string name = c.gallery ? "gallery" : "program";
    if (c.ending == Ending::escape) return name + "EscapeAfterFrames";
    if (c.ending == Ending::close) return name + "CloseRequest";
    return name + "EscapeRightAfter" + testNameFrom(exhibits()[c.exhibit].name);
}

std::vector<EndingCase> endingCases() {
    std::vector<EndingCase> cases = {{false, Ending::escape, 0},
                                     {false, Ending::close, 0},
                                     {true, Ending::escape, 0},
                                     {true, Ending::close, 0}};
    for (std::size_t i = 0; i < exhibits().size(); ++i)
        cases.push_back({true, Ending::escapeAfterSwitch, i});
    return cases;
}

std::vector<std::string> commandOf(bool gallery) {
    return gallery ? ProgramUnderTest::commandNamedBy("HALOMERE_GALLERY", HALOMERE_GALLERY_BINARY)
                   : ProgramUnderTest::commandNamedBy("HALOMERE_PROGRAM", HALOMERE_BINARY);
}

int numberFromEnvironment(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : otherwise;
}

// Waits until the window has shown the given number of new frames: pictures that differ from the
// one seen before them.
bool waitForFrames(ProgramUnderTest& program, int frames) {
    Image last = program.capture();
    int seen = 0;
    return waitUntil([&] {
        if (seen >= frames) return true;
        Image now = program.capture();
        if (!(now == last)) ++seen, last = std::move(now);
        return seen >= frames;
    });
}

// The conditions the endings run in: busy loops in processes of their own, one per core, for as
// long as the ending tests run; and no shader cache, so that every program compiles its shaders
// afresh, as on its first run on a machine, which is when a compile can still be running as the
// program ends.
class EndingConditions : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        // Each loop spins only while this test lives: killed (by a time limit, or a run stopped
        // by hand), it would otherwise leave the loops spinning for good.
        const std::string whileThisTestLives =
            "while kill -0 " + std::to_string(getpid()) + " 2>/dev/null; do :; done";
        for (unsigned i = 0; i < cores; ++i)
            loops.push_back(std::make_unique<ChildProcess>(
                std::vector<std::string>{"sh", "-c", whileThisTestLives}));
    }
    void TearDown() override { loops.clear(); }

private:
    std::vector<std::unique_ptr<ChildProcess>> loops;
};
::testing::Environment* const conditions =
    ::testing::AddGlobalTestEnvironment(new EndingConditions);

struct Figures {
    int runs = 0, hangs = 0, failedStatuses = 0, errorLines = 0;
};

class Endings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Endings, EachIsStatusZeroWithNothingOnStandardError) {
    const EndingCase& c = GetParam();
    const int endings = numberFromEnvironment("HALOMERE_ENDINGS", 1);
    const int seed =
        numberFromEnvironment("HALOMERE_ENDINGS_SEED", static_cast<int>(std::random_device{}()));
    SCOPED_TRACE("HALOMERE_ENDINGS_SEED=" + std::to_string(seed));
    std::mt19937 random(static_cast<unsigned>(seed));
    std::uniform_int_distribution<int> framesBeforeTheEnd(0, 12);
    Figures figures;
    for (int run = 0; run < endings; ++run) {
        ProgramUnderTest program(commandOf(c.gallery), c.gallery ? galleryTitle(0) : "Halomere");
        ASSERT_TRUE(program.found()) << "run " << run << ": no window appeared";
        if (c.ending == Ending::escapeAfterSwitch)
            program.pressKey(keyOf(c.exhibit));
        else
            ASSERT_TRUE(waitForFrames(program, framesBeforeTheEnd(random)))
                << "run " << run << ": the window stopped drawing";
        if (c.ending == Ending::close)
            program.requestClose();
        else
            program.pressKey(XK_Escape);
        const std::optional<int> status = program.waitForExit(guardSeconds);
        const std::string said = program.standardError();
        ++figures.runs;
        figures.hangs += !status;
        figures.failedStatuses += status && *status != 0;
        figures.errorLines += static_cast<int>(std::count(said.begin(), said.end(), '\n'));
        if (!status)
            ADD_FAILURE() << "run " << run << ": still running after " << guardSeconds
                          << " s; its threads' stacks:\n"
                          << program.stacks();
        EXPECT_EQ(status.value_or(0), 0) << "run " << run << "; its standard error:\n" << said;
        EXPECT_EQ(said, "") << "run " << run;
    }
    // One line for scripts/stress-exit.sh to add up.
    std::printf("endings: %s %d runs, %d hangs, %d non-zero statuses, %d lines on standard error\n",
                c.gallery ? "gallery" : "program", figures.runs, figures.hangs,
                figures.failedStatuses, figures.errorLines);
}

INSTANTIATE_TEST_SUITE_P(Programs, Endings, ::testing::ValuesIn(endingCases()),
                         [](const auto& info) { return nameOf(info.param); });

}  // namespace
