// SPDX-License-Identifier: MIT
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "Waiting.h"

extern char** environ;

namespace {

// Turns a wait status into the number a shell would give: the exit code after a normal exit,
// otherwise 128 plus the signal that ended it, so SIGKILL (9) gives 137.
int statusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Builds the null-terminated pointer array that posix_spawnp takes, pointing into the strings' own
// buffers, so it is valid only while words lives unchanged.
std::vector<char*> pointersTo(const std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

// In the child, before its program starts, the output files are opened truncated and then each
// {from, to} pair is duplicated; a pair onto 1 or 2 therefore wins over the file given for it.
ChildProcess::ChildProcess(const std::vector<std::string>& command, const Options& options) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int flags = O_WRONLY | O_CREAT | O_TRUNC;
    if (!options.standardOutput.empty())
        posix_spawn_file_actions_addopen(&actions, 1, options.standardOutput.c_str(), flags, 0644);
    if (!options.standardError.empty())
        posix_spawn_file_actions_addopen(&actions, 2, options.standardError.c_str(), flags, 0644);
    for (const auto& [from, to] : options.descriptors)
        posix_spawn_file_actions_adddup2(&actions, from, to);
    std::vector<char*> argv = pointersTo(command);
    std::vector<char*> envp;
    if (options.environment) envp = pointersTo(*options.environment);
    const int spawned = posix_spawnp(&id, argv[0], &actions, nullptr, argv.data(),
                                     options.environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn leaves id at -1 and ended empty, so started() is false and waitForExit
    // returns nothing at once.
    if (spawned != 0) id = -1;
}

ChildProcess::~ChildProcess() { stop(SIGKILL); }

bool ChildProcess::running() const {
    if (id <= 0) return false;
    // WNOWAIT leaves the child unreaped, so waitForExit can still collect its status; si_pid stays
    // 0 while it has not ended.
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(id), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

std::optional<int> ChildProcess::waitForExit(double guard) {
    const bool over = waitUntil(
        [&] {
            int status = 0;
            // Once the child is reaped, id is -1, so later calls, stop() and the destructor return
            // without waiting again.
            if (id > 0 && waitpid(id, &status, WNOHANG) == id) {
                id = -1;
                ended = statusOf(status);
            }
            return id <= 0;
        },
        guard, 5);
    if (!over) return std::nullopt;
    return ended;
}

void ChildProcess::stop(int signal) {
    if (id <= 0) return;
    kill(id, signal);
    int status = 0;
    waitpid(id, &status, 0);
    id = -1;
    ended = statusOf(status);
}
