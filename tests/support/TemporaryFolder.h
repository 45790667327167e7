// SPDX-License-Identifier: MIT
// Files the tests write: a folder of the running test's own, never the shared /tmp (under
// TEST_TMPDIR when that is set, else beside the test binaries in the build tree), and reading
// back what was written there.
#pragma once

#include <string>

// Makes, empty, and returns the folder of the test now running (named after it), with a
// trailing slash.
std::string ownTemporaryFolder();

// The whole text of a file; empty when there is none.
std::string contentsOf(const std::string& path);
