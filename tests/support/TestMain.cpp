// SPDX-License-Identifier: MIT
// The tests' main: GoogleTest's, preceded by the display check and the wait for the display to
// be free, with a test that skips itself reported as a failure. Listing the tests (which CMake
// does at build time, with no display) needs no display and opens nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "TestDisplay.h"

namespace {

// GoogleTest's own printer, but a test that skips itself is reported as failed, and the run with
// it: CTest counts a test that prints GoogleTest's skip line as skipped, not failed, and a stage
// would then pass having checked less.
class SkipsFail : public ::testing::EmptyTestEventListener {
public:
    explicit SkipsFail(::testing::TestEventListener* printer) : printer(printer) {}

    void OnTestProgramStart(const ::testing::UnitTest& unitTest) override {
        printer->OnTestProgramStart(unitTest);
    }
    void OnTestIterationStart(const ::testing::UnitTest& unitTest, int iteration) override {
        printer->OnTestIterationStart(unitTest, iteration);
    }
    void OnEnvironmentsSetUpStart(const ::testing::UnitTest& unitTest) override {
        printer->OnEnvironmentsSetUpStart(unitTest);
    }
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest& unitTest) override {
        printer->OnEnvironmentsSetUpEnd(unitTest);
    }
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override {
        printer->OnTestSuiteStart(suite);
    }
    void OnTestStart(const ::testing::TestInfo& test) override { printer->OnTestStart(test); }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        printer->OnTestPartResult(result);
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (!test.result()->Skipped()) {
            printer->OnTestEnd(test);
            return;
        }
        std::printf("[  FAILED  ] %s.%s skipped itself, which the suites do not allow\n",
                    test.test_suite_name(), test.name());
        std::fflush(stdout);
    }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
        printer->OnTestSuiteEnd(suite);
    }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest& unitTest) override {
        printer->OnEnvironmentsTearDownStart(unitTest);
    }
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest& unitTest) override {
        printer->OnEnvironmentsTearDownEnd(unitTest);
    }
    // GoogleTest's summary lists the skipped tests as skipped; with any, this one says instead
    // how many failed by skipping.
    void OnTestIterationEnd(const ::testing::UnitTest& unitTest, int iteration) override {
        const int skipped = unitTest.skipped_test_count();
        if (skipped == 0) {
            printer->OnTestIterationEnd(unitTest, iteration);
            return;
        }
        std::printf("[  FAILED  ] %d of %d tests skipped themselves\n", skipped,
                    unitTest.test_to_run_count());
        std::fflush(stdout);
    }
    void OnTestProgramEnd(const ::testing::UnitTest& unitTest) override {
        printer->OnTestProgramEnd(unitTest);
    }

private:
    std::unique_ptr<::testing::TestEventListener> printer;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests)) {
        if (!enterTestDisplay(false)) return 2;
    }
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new SkipsFail(listeners.Release(listeners.default_result_printer())));
    const int status = RUN_ALL_TESTS();
    return ::testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? 1 : status;
}
