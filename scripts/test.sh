#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every check. Everything that needs X runs on private
# virtual X displays that this script starts for itself, also when DISPLAY is set: the tests open
# windows and send keys and clicks, which must never reach the desktop of the person running them.
#   1. The sources' form: clang-format over all the C++, shellcheck over the scripts, and no line
#      of either wider than the project's 100 columns.
#   2. The main suite with CTest (shell, picture, animation, gallery, program, ending, storm and
#      display-guard tests) on four OpenGL set-ups, each a test preset of CMakePresets.json, on
#      displays of its own, one for each core, with as many tests side by side, one on each:
#        llvmpipe, 24-bit colour, which also runs the soak test and the benchmarks once briefly;
#        softpipe, Mesa's slow reference renderer;
#        zink over lavapipe, OpenGL on Vulkan, which shows frames a little after their swap,
#        threaded as users have it, with more endings of each kind than the others (the gate on
#        a clean ending) and a planted unordered ending that must fail it;
#        llvmpipe on a 16-bit (5-6-5) screen.
#   3. The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer, with a
#      leak planted in a hook that the leak check must report.
#   4. The Windows build, run under wine (scripts/windows-build.sh), beside
#   5. the pictures in docs/ and the icons, remade and compared (scripts/figures.sh --check).
#   6. The Debian package, checked and its programs run from the unpacked package; with CI=true
#      also installed, run from PATH and removed again (scripts/package.sh).
#   7. The program under valgrind's memcheck (scripts/memcheck.sh), beside
#   8. the web build, the program and the gallery compiled to WebAssembly, checked in Debian's
#      Chromium against the native frames (scripts/web.sh --test).
# With --quick only step 1 and the first set-up's unit tests of step 2 run (no soak, storm or
# ending tests, no benchmarks). Other arguments go to CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

quick=false
ctest_arguments=()
for argument in "$@"; do
    if [ "$argument" = --quick ]; then quick=true; else ctest_arguments+=("$argument"); fi
done

packages=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" clang-format
    shellcheck)
# What the stages that run beside others need is installed first: two stages must never install
# at once, as apt-get takes a lock that the other would fail on.
$quick || packages+=(valgrind "${WINDOWS_PACKAGES[@]}")
ensure_packages "${packages[@]}"

stage() {
    local started=$SECONDS
    say "Stage: $1"
    bash "$HALOMERE_ROOT/scripts/$2" "${@:3}"
    say "Stage passed in $((SECONDS - started)) s: $1"
}
stage "the sources' form" check-form.sh

# Runs a stage in the background, beside the next one, with its output in a log of its own that
# is shown when the stage is awaited; should the script end first, the stage is stopped. One such
# stage at a time:
#   stage_beside NAME SCRIPT [ARGUMENTS...]   ...   await_stage_beside
stage_beside() {
    beside_name=$1
    beside_log="$HALOMERE_ROOT/build/logs/stage-${2%.sh}.log"
    mkdir -p "$HALOMERE_ROOT/build/logs"
    say "Stage: $1, beside the next (shown when it ends; log: ${beside_log#"$HALOMERE_ROOT/"})"
    # A process group of its own, so that stopping it stops everything it started.
    set -m
    stage "$@" >"$beside_log" 2>&1 &
    beside_pid=$!
    set +m
}
beside_pid=
# Called by name through on_exit, which shellcheck cannot follow.
# shellcheck disable=SC2317
stop_stage_beside() { [ -z "$beside_pid" ] || kill -- "-$beside_pid" 2>/dev/null || true; }
on_exit stop_stage_beside
await_stage_beside() {
    local status=0
    wait "$beside_pid" || status=$?
    beside_pid=
    cat "$beside_log"
    [ "$status" -eq 0 ] || fail "the stage beside the others failed: $beside_name"
}

build test

# Runs a CTest test preset on displays of its own with the given colour depth, its tests side by
# side, with more variables in the environment when given:
#   on_setup NAME DEPTH PRESET [VARIABLE=VALUE...]
on_setup() {
    local name=$1 depth=$2 preset=$3
    shift 3
    say "Tests on $name"
    local started=$SECONDS
    (
        start_virtual_displays "$depth"
        cd "$HALOMERE_ROOT"
        env "$@" ctest --preset "$preset" "${ctest_arguments[@]}"
    ) || fail "the tests failed on $name"
    say "Tests on $name passed in $((SECONDS - started)) s"
}

if $quick; then
    ctest_arguments+=(-L '^unit$')
    on_setup "llvmpipe, 24-bit colour, unit tests only" 24 llvmpipe
    say "Quick checks passed in $SECONDS s"
    exit 0
fi
on_setup "llvmpipe, 24-bit colour" 24 llvmpipe
on_setup "softpipe, 24-bit colour" 24 softpipe
on_setup "zink over lavapipe (Vulkan), 24-bit colour" 24 zink
on_setup "llvmpipe, 16-bit colour (5-6-5)" 16 llvmpipe-16bit

build sanitize
# The sanitize preset preloads the sanitizer runtime and Mesa's driver itself (set by CMake); its
# suite holds the leak check's planted leak, which must be reported.
on_setup "llvmpipe, built with AddressSanitizer and UndefinedBehaviorSanitizer" 24 sanitize

# Both leave a core idle much of the time: freeglut's and the programs' builds use both, but
# wine's prefix is made and the pictures are drawn and measured mostly on one.
stage_beside "Windows build under wine" windows-build.sh
stage "pictures up to date" figures.sh --check
await_stage_beside
stage "Debian package" package.sh
# memcheck keeps only one core busy, as valgrind runs the program's threads one at a time; the
# browser tests use what it leaves.
stage_beside "memcheck" memcheck.sh
stage "the web build in Chromium" web.sh --test
await_stage_beside
say "All checks passed in $SECONDS s"
