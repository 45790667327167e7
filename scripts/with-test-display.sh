#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command on private virtual X displays of its own, the way the test command runs the
# tests: for running one test by itself, or a test preset with its tests side by side, one on
# each display. The displays are stopped when the command ends.
#   bash scripts/with-test-display.sh build/test/tests/program_test --gtest_filter='Program.*'
#   bash scripts/with-test-display.sh ctest --test-dir build/test -R Storm
# HALOMERE_DEPTH=16 gives the display 16-bit colour (5-6-5) instead of 24-bit.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[ $# -gt 0 ] || fail "usage: bash scripts/with-test-display.sh COMMAND [ARGUMENTS...]"
ensure_packages "${DISPLAY_PACKAGES[@]}"
start_virtual_displays "${HALOMERE_DEPTH:-24}"
status=0
"$@" || status=$?
exit "$status"
