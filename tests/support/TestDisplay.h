// SPDX-License-Identifier: MIT
// The tests open windows and send real keys, clicks and pointer moves, which a person's desktop
// would act on (power, sleep and screen-lock keys among them). So they run only on a virtual
// display that the test command started and marked as its own (scripts/lib.sh), never on any
// other; this is the check, made before any window is opened or any input is sent.
#pragma once

#include <string>

// One line saying why the tests refuse the current display and how to run them instead; empty
// when the display is the test command's own.
std::string foreignDisplayRefusal();
