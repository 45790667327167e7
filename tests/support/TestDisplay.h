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

// Enters the display a test binary is to use: under CTest given the displays' resource spec
// (which scripts/lib.sh writes when it starts several displays), the one CTest gave this test,
// with CTest's variables dropped so that a program this one starts with a DISPLAY of its own keeps
// it; otherwise DISPLAY as it is. Refuses it, saying why on standard error and answering false,
// when the test command did not start it. Else waits until no other test binary uses it and keeps
// it until this process ends, and with acrossExec also for the program it replaces itself with:
// two at once on one display would take each other's keys, pointer and focus, whatever -j CTest
// is given.
bool enterTestDisplay(bool acrossExec);
