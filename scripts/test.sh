#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests, and runs the whole suite with
# CTest, on a private virtual X display when there is no screen.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}"
BUILD_DIR="$HALOMERE_ROOT/build/test"
build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALOMERE_TESTS=ON
[ -n "${DISPLAY:-}" ] || start_virtual_display
say "Running the tests on $DISPLAY"
ctest --test-dir "$BUILD_DIR" --output-on-failure "$@"
