// SPDX-License-Identifier: MIT
#include "Waiting.h"

#include <chrono>
#include <thread>

bool waitUntil(const std::function<bool()>& done, double guard, int pauseMilliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(guard);
    while (true) {
        // done() is asked before the deadline is checked, so it is asked at least once, and once
        // more after the pause that crosses the deadline.
        if (done()) return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMilliseconds));
    }
}
