#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the built program under valgrind's memcheck on a virtual display (or the current one) for
# about 100 idle ticks, ends it with Escape, and fails if any memory error or definite leak is the
# project's own. An error is the project's when the innermost frame of its stack that belongs to
# any program code (leaving out valgrind's and the C library's own helpers) is in app/ or scene/;
# errors and leaks that arise inside Mesa, GLUT or Xlib are listed as theirs and let pass.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" valgrind
BUILD_DIR="$HALOMERE_ROOT/build/memcheck"
build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALOMERE_TESTS=OFF -DHALOMERE_BENCHMARKS=OFF \
    -DHALOMERE_GALLERY=OFF
start_virtual_display
log="$BUILD_DIR/memcheck.log"
run_seconds=${MEMCHECK_SECONDS:-30}

say "Running Halomere under memcheck for ${run_seconds} s (about 100 ticks at memcheck's speed)"
# llvmpipe's drawing on the program's own thread: memcheck runs threads one at a time anyway.
LP_NUM_THREADS=0 valgrind --leak-check=full --num-callers=40 --log-file="$log" \
    "$BUILD_DIR/halomere" &
program=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Halomere$' | head -n 1) ||
    fail "no window titled Halomere appeared under memcheck within 120 s"
xdotool windowmove "$window" 0 0 mousemove --window "$window" 200 200
sleep "$run_seconds"
xdotool mousemove --window "$window" 200 200 key Escape
for _ in $(seq 1 120); do kill -0 "$program" 2>/dev/null || break; sleep 1; done
if kill -0 "$program" 2>/dev/null; then
    kill -9 "$program"
    fail "Halomere did not end within 120 s of Escape under memcheck"
fi
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "Halomere ended with status $status under memcheck (log: $log)"

own_files=$(cd "$HALOMERE_ROOT" && ls app scene | grep -E '\.(cpp|h)$' | sed 's/\./\\./' | paste -sd'|')
awk -v own="\\((${own_files}):[0-9]+\\)" '
    function finish() {
        if (frames && decided == "own") { owned++; print block }
        else if (frames) theirs++
        block = ""; frames = 0; decided = ""
    }
    /^==[0-9]+== [^ ]/ {
        finish()
        relevant = ($0 !~ /(indirectly|possibly) lost|still reachable/)
        block = $0
        next
    }
    /^==[0-9]+==    (at|by) / && relevant {
        frames = 1
        block = block "\n" $0
        if (decided == "") {
            if ($0 ~ own) decided = "own"
            else if ($0 ~ /\(in \/usr\/libexec\/valgrind\//) {}
            else if ($0 ~ /\(in \//) decided = "theirs"
        }
        next
    }
    /^==[0-9]+== *$/ { finish() }
    END {
        finish()
        printf "memcheck: %d error or leak stacks in the libraries, %d in the project\n", theirs, owned
        exit owned > 0
    }' "$log" || fail "memcheck found errors in the project's own code (above; log: $log)"
say "No memory error or definite leak in the project's code (log: $log)"
