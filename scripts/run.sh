#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs Halomere, or with --gallery the gallery of classic
# mistakes. With a screen, the window opens there and stays until Escape or closing it. Without
# one (no DISPLAY), it runs on a private virtual display for a few seconds; a screenshot is
# saved, then Escape ends it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

program=halomere title='^Halomere$' keys="space pauses the turning, Escape quits"
case "${1:-}" in
    "") ;;
    --gallery)
        program=halomere-gallery title='^Halomere gallery: '
        keys="the caption names the keys, Escape quits"
        ;;
    *) fail "usage: bash scripts/run.sh [--gallery]" ;;
esac

if [ -n "${DISPLAY:-}" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}"
else
    ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}"
fi
BUILD_DIR="$HALOMERE_ROOT/build/release"
build release

if [ -n "${DISPLAY:-}" ]; then
    say "Running $program on $DISPLAY: $keys"
    exec "$BUILD_DIR/$program"
fi

say "No display is set: running on a virtual one instead"
start_virtual_display 24
"$BUILD_DIR/$program" &
pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name "$title" | head -n 1) ||
    fail "no window of $program appeared within 10 s"
# Without a window manager the window may hang over the screen's edge; move it fully on screen
# so that all of it can be captured, and put the pointer over it so that it receives the keys.
xdotool windowmove "$window" 0 0 mousemove --window "$window" 200 200
sleep 2
screenshot="$HALOMERE_ROOT/build/$program.png"
xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot" ||
    fail "could not capture the window"
say "Screenshot after 2 s: $screenshot"
xdotool key Escape
status=0
wait "$pid" || status=$?
say "$program ended after Escape with exit status $status"
exit "$status"
