// SPDX-License-Identifier: MIT
// A program started as a child process, for the tests and the start-up benchmark: its command
// found on PATH, its standard output and error sent to files of the test's choosing, its
// environment the test's own or one given, and its end waited for. A child still running when
// the object goes is killed and reaped, so no test leaves a process behind.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class ChildProcess {
public:
    struct Options {
        std::string standardOutput;  // a file to write it to; empty: the test's own
        std::string standardError;   // likewise
        // The whole environment, as NAME=VALUE entries; none: the test's own.
        std::optional<std::vector<std::string>> environment;
        // Descriptors of the test's handed to the child under another number: {from, to}.
        std::vector<std::pair<int, int>> descriptors;
    };

    explicit ChildProcess(const std::vector<std::string>& command, const Options& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return id > 0 || ended.has_value(); }
    pid_t pid() const { return id; }
    // Whether it is still running; looks without reaping it.
    bool running() const;
    // The exit status once it has ended, 128 + the signal's number when a signal ended it (as a
    // shell says), or nothing if it still runs after guard seconds.
    std::optional<int> waitForExit(double guard);
    // Ends it with a signal, if it still runs, and reaps it.
    void stop(int signal);

private:
    pid_t id = -1;
    std::optional<int> ended;
};
