#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every check. Everything that needs X runs on private
# virtual X displays that this script starts for itself, also when DISPLAY is set: the tests open
# windows and send keys and clicks, which must never reach the desktop of the person running them.
#   1. The main suite with CTest (shell, picture, animation, program, storm and display-guard
#      tests) on four OpenGL set-ups, each on a display of its own:
#        llvmpipe, 24-bit colour, which also runs the soak test and the benchmarks once briefly;
#        softpipe, Mesa's slow reference renderer;
#        zink over lavapipe, OpenGL on Vulkan, which shows frames a little after their swap;
#        llvmpipe on a 16-bit (5-6-5) screen.
#   2. The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
#   3. The program under valgrind's memcheck (scripts/memcheck.sh).
#   4. The Windows build, run under wine (scripts/windows-build.sh).
#   5. The pictures in docs/ and the icons, remade and compared (scripts/figures.sh --check).
#   6. The Debian package, checked, installed, run from PATH and removed again
#      (scripts/package.sh --try-install).
# With --quick only the first set-up of step 1 runs. Other arguments go to CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

quick=false
ctest_arguments=()
for argument in "$@"; do
    if [ "$argument" = --quick ]; then quick=true; else ctest_arguments+=("$argument"); fi
done

packages=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}")
$quick || packages+=(valgrind)
ensure_packages "${packages[@]}"

BUILD_DIR="$HALOMERE_ROOT/build/test"
build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALOMERE_TESTS=ON

# Runs CTest on a display of its own with the given colour depth and environment:
#   on_setup NAME DEPTH BUILD [VARIABLE=VALUE...] -- [CTEST ARGUMENTS...]
on_setup() {
    local name=$1 depth=$2 folder=$3 environment=()
    shift 3
    while [ "$1" != -- ]; do
        environment+=("$1")
        shift
    done
    shift
    say "Tests on $name"
    local started=$SECONDS
    (
        start_virtual_display "$depth"
        env "${environment[@]}" ctest --test-dir "$folder" --output-on-failure "$@" \
            "${ctest_arguments[@]}"
    ) || fail "the tests failed on $name"
    say "Tests on $name passed in $((SECONDS - started)) s"
}

on_setup "llvmpipe, 24-bit colour" 24 "$BUILD_DIR" GALLIUM_DRIVER=llvmpipe --
$quick && exit 0
main_suite=(-LE 'soak|bench')
on_setup "softpipe, 24-bit colour" 24 "$BUILD_DIR" \
    LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=softpipe -- "${main_suite[@]}"
on_setup "zink over lavapipe (Vulkan), 24-bit colour" 24 "$BUILD_DIR" \
    LIBGL_ALWAYS_SOFTWARE=1 MESA_LOADER_DRIVER_OVERRIDE=zink -- "${main_suite[@]}"
on_setup "llvmpipe, 16-bit colour (5-6-5)" 16 "$BUILD_DIR" GALLIUM_DRIVER=llvmpipe -- \
    "${main_suite[@]}"

SANITIZE_DIR="$HALOMERE_ROOT/build/sanitize"
build "$SANITIZE_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALOMERE_TESTS=ON -DHALOMERE_SANITIZE=ON
driver=$(find /usr/lib -name swrast_dri.so -path '*/dri/*' 2>/dev/null | head -n 1)
[ -n "$driver" ] || fail "Mesa's software driver (swrast_dri.so) was not found"
# Mesa's driver is preloaded so that it stays loaded until the leak report at exit, where the
# suppressions can then name it; the sanitizer runtime must come first.
on_setup "llvmpipe, built with AddressSanitizer and UndefinedBehaviorSanitizer" 24 \
    "$SANITIZE_DIR" GALLIUM_DRIVER=llvmpipe \
    LD_PRELOAD="$(g++ -print-file-name=libasan.so) $driver" \
    ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$HALOMERE_ROOT/tests/sanitizers/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1 --

stage() {
    local started=$SECONDS
    say "Stage: $1"
    bash "$HALOMERE_ROOT/scripts/$2" "${@:3}"
    say "Stage passed in $((SECONDS - started)) s: $1"
}
stage "memcheck" memcheck.sh
stage "Windows build under wine" windows-build.sh
stage "pictures up to date" figures.sh --check
stage "Debian package" package.sh --try-install
say "All checks passed in $SECONDS s"
