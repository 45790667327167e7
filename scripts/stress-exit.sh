#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Ends the program and the gallery many times on each renderer and prints, for each renderer and
# program, the endings, the hangs (no exit within the tests' guard), the non-zero statuses and the
# lines on standard error. The endings are the ending tests' (tests/EndingTest.cpp), run with
# every core kept busy: Escape after a random number of frames, the window manager's close
# request, and Escape right after a switch to each exhibit. Runs on private virtual displays,
# like the tests; builds the test preset first.
#   bash scripts/stress-exit.sh [ENDINGS [RENDERER...]]
#       at least ENDINGS endings (200 when not given) per program on each renderer named
#       (llvmpipe, softpipe, zink; all three when none is named)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

usage="usage: bash scripts/stress-exit.sh [ENDINGS [llvmpipe|softpipe|zink...]]"
endings=${1:-200}
[[ $endings =~ ^[1-9][0-9]*$ ]] || fail "$usage"
renderers=("${@:2}")
[ ${#renderers[@]} -gt 0 ] || renderers=(llvmpipe softpipe zink)
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}"
build test
tests="$HALOMERE_ROOT/build/test/tests"
logs="$HALOMERE_ROOT/build/logs/stress-exit"
mkdir -p "$logs"

# The number of cases of the ending test whose names start so.
cases_of() {
    "$tests/ending_test" --gtest_list_tests --gtest_filter="Programs/Endings.*/$1*" |
        grep -c '^  '
}

# Runs the endings of one program on one renderer and prints its line of the table.
#   endings_of RENDERER PROGRAM VARIABLE=VALUE...
endings_of() {
    local renderer=$1 program=$2 log cases
    shift 2
    cases=$(cases_of "$program")
    local per_case=$(((endings + cases - 1) / cases))
    log="$logs/$renderer-$program.log"
    env "$@" HALOMERE_ENDINGS="$per_case" "$tests/ending_test" \
        --gtest_filter="Programs/Endings.*/$program*" >"$log" 2>&1 || true
    awk -v renderer="$renderer" -v program="$program" '
        $1 == "endings:" && $2 == program { runs += $3; hangs += $5; statuses += $7; lines += $10 }
        END { printf "%-8s %-8s %6d %6d %9d %14d\n", renderer, program, runs, hangs, statuses, lines
              exit !(runs > 0 && hangs + statuses + lines == 0) }' "$log" ||
        { say "not clean: see $log" && return 1; }
}

status=0
printf '%-8s %-8s %6s %6s %9s %14s\n' renderer program runs hangs "non-zero" "stderr lines"
for renderer in "${renderers[@]}"; do
    case $renderer in
        llvmpipe) variables=(GALLIUM_DRIVER=llvmpipe) ;;
        softpipe) variables=(LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=softpipe) ;;
        zink) variables=(LIBGL_ALWAYS_SOFTWARE=1 MESA_LOADER_DRIVER_OVERRIDE=zink) ;;
        *) fail "$usage" ;;
    esac
    (
        start_virtual_display 24 >/dev/null
        clean=0
        endings_of "$renderer" program "${variables[@]}" || clean=1
        endings_of "$renderer" gallery "${variables[@]}" || clean=1
        exit "$clean"
    ) || status=1
done
exit "$status"
