// SPDX-License-Identifier: MIT
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string ownTemporaryFolder() {
    namespace fs = std::filesystem;
    // An unset or empty TEST_TMPDIR falls back to HALOMERE_TEST_TMP.
    const char* base = std::getenv("TEST_TMPDIR");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Called outside any test, the folder is named outside-a-test.
    const std::string name =
        test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
    const fs::path folder = fs::path(base && *base ? base : HALOMERE_TEST_TMP) / name;
    // Each call empties the folder again, so a second call in the same test removes what the first
    // call's files held.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string() + "/";
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    // An unopened file reads as nothing, leaving the result empty.
    text << in.rdbuf();
    return text.str();
}
