#!/usr/bin/env bash
# Installs what is missing, builds, and runs every check, on a private virtual X display when
# there is no screen:
#   1. the whole suite with CTest (unit, picture, program, soak and storm tests; the benchmarks
#      run once briefly);
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the program under valgrind's memcheck (scripts/memcheck.sh);
#   4. the Windows cross-build and its checks (scripts/windows-build.sh).
# With --quick only step 1 runs. Other arguments go to CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

quick=false
ctest_arguments=()
for argument in "$@"; do
    if [ "$argument" = --quick ]; then quick=true; else ctest_arguments+=("$argument"); fi
done

packages=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}")
$quick || packages+=(valgrind g++-mingw-w64-x86-64-posix)
ensure_packages "${packages[@]}"
[ -n "${DISPLAY:-}" ] || start_virtual_display

BUILD_DIR="$HALOMERE_ROOT/build/test"
build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALOMERE_TESTS=ON
say "Running the tests on $DISPLAY"
ctest --test-dir "$BUILD_DIR" --output-on-failure "${ctest_arguments[@]}"
$quick && exit 0

SANITIZE_DIR="$HALOMERE_ROOT/build/sanitize"
build "$SANITIZE_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALOMERE_TESTS=ON -DHALOMERE_SANITIZE=ON
say "Running the tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer"
driver=$(find /usr/lib -name swrast_dri.so -path '*/dri/*' 2>/dev/null | head -n 1)
[ -n "$driver" ] || fail "Mesa's software driver (swrast_dri.so) was not found"
# Mesa's driver is preloaded so that it stays loaded until the leak report at exit, where the
# suppressions can then name it; the sanitizer runtime must come first.
LD_PRELOAD="$(g++ -print-file-name=libasan.so) $driver" \
    ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$HALOMERE_ROOT/tests/sanitizers/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$SANITIZE_DIR" --output-on-failure "${ctest_arguments[@]}"

bash "$HALOMERE_ROOT/scripts/memcheck.sh"
bash "$HALOMERE_ROOT/scripts/windows-build.sh"
say "All checks passed"
