#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the built program under valgrind's memcheck on a private virtual display for 30 s of wall
# time (MEMCHECK_SECONDS; at memcheck's speed a few dozen idle ticks), ends it with Escape, and
# fails on any memory error or definite leak that is not one of the libraries' own, which
# tests/sanitizers/memcheck.supp lists, each explained. memcheck's verdict is its own exit status
# (--error-exitcode). Then the same run of a build with an invalid read and a definite leak
# planted in the scene's idle hook must fail, so that the suppressions are shown to hide neither.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" valgrind
BUILD_DIR="$HALOMERE_ROOT/build/memcheck"
build memcheck
start_virtual_display 24
driver=$(find /usr/lib -name swrast_dri.so -path '*/dri/*' 2>/dev/null | head -n 1)
[ -n "$driver" ] || fail "Mesa's software driver (swrast_dri.so) was not found"
found_errors=99

# Runs a program under memcheck for the given seconds, ends it with Escape, and prints its exit
# status: memcheck's $found_errors when it found an error or a definite leak not suppressed.
#   under_memcheck PROGRAM SECONDS LOG
under_memcheck() {
    local program=$1 seconds=$2 log=$3
    # llvmpipe draws on the program's own thread (memcheck runs one thread at a time anyway), and
    # Mesa's driver stays loaded until the leaks are counted, so that its frames keep their name.
    run_then_escape "$seconds" "${log%.log}.stderr" env LD_PRELOAD="$driver" LP_NUM_THREADS=0 \
        valgrind --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
        --error-exitcode="$found_errors" --num-callers=40 \
        --suppressions="$HALOMERE_ROOT/tests/sanitizers/memcheck.supp" --log-file="$log" \
        "$program"
}

seconds=${MEMCHECK_SECONDS:-30}
say "Running Halomere under memcheck for $seconds s"
log="$BUILD_DIR/memcheck.log"
status=$(under_memcheck "$BUILD_DIR/halomere" "$seconds" "$log")
[ "$status" != "$found_errors" ] || fail "memcheck found memory errors or leaks (log: $log)"
[ "$status" -eq 0 ] || fail "Halomere ended with status $status under memcheck (log: $log)"
say "ok: no memory error or definite leak beyond the libraries' listed own (log: $log)"

say "Running the program with planted faults under memcheck"
planted_log="$BUILD_DIR/memcheck-planted.log"
status=$(under_memcheck "$BUILD_DIR/halomere_planted_faults" 5 "$planted_log")
[ "$status" = "$found_errors" ] ||
    fail "memcheck let the planted faults pass (status $status; log: $planted_log)"
for fault in "Invalid read" "definitely lost"; do
    grep -A4 "$fault" "$planted_log" | grep -q "PlantedFaults.cpp" ||
        fail "memcheck did not report the planted fault: $fault (log: $planted_log)"
done
say "ok: memcheck fails the planted invalid read and definite leak"
