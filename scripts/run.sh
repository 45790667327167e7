#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs Halomere. With a screen, the window opens there and
# stays until Escape or closing it. Without one (no DISPLAY), the program runs on a private
# virtual display for a few seconds; a screenshot is saved, then Escape ends it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if [ -n "${DISPLAY:-}" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}"
else
    ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}"
fi
BUILD_DIR="$HALOMERE_ROOT/build/release"
build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DHALOMERE_TESTS=OFF -DHALOMERE_BENCHMARKS=OFF \
    -DHALOMERE_GALLERY=OFF

if [ -n "${DISPLAY:-}" ]; then
    say "Running Halomere on $DISPLAY: space pauses the turning, Escape quits"
    exec "$BUILD_DIR/halomere"
fi

say "No display is set: running on a virtual one instead"
start_virtual_display
"$BUILD_DIR/halomere" &
program=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Halomere$' | head -n 1) ||
    fail "no window titled Halomere appeared within 10 s"
# Without a window manager the window may hang over the screen's edge; move it fully on screen
# so that all of it can be captured, and put the pointer over it so that it receives the keys.
xdotool windowmove "$window" 0 0 mousemove --window "$window" 200 200
sleep 2
screenshot="$HALOMERE_ROOT/build/halomere.png"
xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot" ||
    fail "could not capture the window"
say "Screenshot after 2 s: $screenshot"
xdotool key Escape
status=0
wait "$program" || status=$?
say "Halomere ended after Escape with exit status $status"
exit "$status"
