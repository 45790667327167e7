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

// Under CTest given the displays' resource spec (which scripts/lib.sh writes when it starts
// several displays), points DISPLAY at the display CTest gave this test, and drops CTest's
// variables so that a program this one starts with a DISPLAY of its own keeps it. Otherwise
// leaves DISPLAY as it is.
void takeDisplayFromCTest();

// Waits until no other test binary uses the current display, then keeps it until this process
// ends, and with acrossExec also for the program it replaces itself with: two at once on one
// display would take each other's keys, pointer and focus, whatever -j CTest is given.
void holdTestDisplay(bool acrossExec);
