#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every check. Everything that needs X runs on private
# virtual X displays that this script starts for itself, also when DISPLAY is set: the tests open
# windows and send keys and clicks, which must never reach the desktop of the person running them.
#   1. The sources' form: clang-format over all the C++, shellcheck over the scripts, and no line
#      of either wider than the project's 100 columns.
#   2. The main suite with CTest (shell, picture, animation, gallery, program, storm and
#      display-guard tests) on four OpenGL set-ups, each on a display of its own and each a test
#      preset of CMakePresets.json:
#        llvmpipe, 24-bit colour, which also runs the soak test and the benchmarks once briefly;
#        softpipe, Mesa's slow reference renderer;
#        zink over lavapipe, OpenGL on Vulkan, which shows frames a little after their swap;
#        llvmpipe on a 16-bit (5-6-5) screen.
#   3. The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
#   4. The program under valgrind's memcheck (scripts/memcheck.sh).
#   5. The Windows build, run under wine (scripts/windows-build.sh).
#   6. The pictures in docs/ and the icons, remade and compared (scripts/figures.sh --check).
#   7. The Debian package, checked, installed, run from PATH and removed again
#      (scripts/package.sh --try-install).
#   8. The web build, the program and the gallery compiled to WebAssembly, checked in Debian's
#      Chromium against the native frames (scripts/web.sh --test).
# With --quick only steps 1 and the first set-up of step 2 run. Other arguments go to CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

quick=false
ctest_arguments=()
for argument in "$@"; do
    if [ "$argument" = --quick ]; then quick=true; else ctest_arguments+=("$argument"); fi
done

packages=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" clang-format
    shellcheck)
$quick || packages+=(valgrind)
ensure_packages "${packages[@]}"

stage() {
    local started=$SECONDS
    say "Stage: $1"
    bash "$HALOMERE_ROOT/scripts/$2" "${@:3}"
    say "Stage passed in $((SECONDS - started)) s: $1"
}
stage "the sources' form" check-form.sh

build test

# Runs a CTest test preset on a display of its own with the given colour depth, with more
# variables in the environment when given:
#   on_setup NAME DEPTH PRESET [VARIABLE=VALUE...]
on_setup() {
    local name=$1 depth=$2 preset=$3
    shift 3
    say "Tests on $name"
    local started=$SECONDS
    (
        start_virtual_display "$depth"
        cd "$HALOMERE_ROOT"
        env "$@" ctest --preset "$preset" "${ctest_arguments[@]}"
    ) || fail "the tests failed on $name"
    say "Tests on $name passed in $((SECONDS - started)) s"
}

on_setup "llvmpipe, 24-bit colour" 24 llvmpipe
$quick && exit 0
on_setup "softpipe, 24-bit colour" 24 softpipe
on_setup "zink over lavapipe (Vulkan), 24-bit colour" 24 zink
on_setup "llvmpipe, 16-bit colour (5-6-5)" 16 llvmpipe-16bit

build sanitize
driver=$(find /usr/lib -name swrast_dri.so -path '*/dri/*' 2>/dev/null | head -n 1)
[ -n "$driver" ] || fail "Mesa's software driver (swrast_dri.so) was not found"
# Mesa's driver is preloaded so that it stays loaded until the leak report at exit, where the
# suppressions can then name it; the sanitizer runtime must come first.
on_setup "llvmpipe, built with AddressSanitizer and UndefinedBehaviorSanitizer" 24 sanitize \
    LD_PRELOAD="$(g++ -print-file-name=libasan.so) $driver"

stage "memcheck" memcheck.sh
stage "Windows build under wine" windows-build.sh
stage "pictures up to date" figures.sh --check
stage "Debian package" package.sh --try-install
stage "the web build in Chromium" web.sh --test
say "All checks passed in $SECONDS s"
