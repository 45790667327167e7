// SPDX-License-Identifier: MIT
// The one way the tests wait: for something they can see, asked again and again, with a time
// limit that only guards against a hang. A passing run never reaches the limit.
#pragma once

#include <functional>

// How long a test waits at the most, in seconds.
constexpr double guardSeconds = 60;

// Asks done() until it holds, pausing pauseMilliseconds between asks; says whether it held
// before guard seconds had passed.
bool waitUntil(const std::function<bool()>& done, double guard = guardSeconds,
               int pauseMilliseconds = 1);
