#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the sources' form, changing nothing: clang-format finds every C++ file laid out as
# .clang-format says, and a comment before every "clang-format off" says why; shellcheck finds
# nothing in the scripts; and no line of the C++, the scripts or the CMake files is wider than
# 100 columns.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages clang-format shellcheck
cd "$HALOMERE_ROOT"
mapfile -t cpp < <(find app scene gallery tests bench web -name '*.cpp' -o -name '*.h' | sort)
mapfile -t scripts < <(find scripts -name '*.sh' | sort)
scripts+=(.ci/run)
mapfile -t cmake < <(find . -path ./build -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) \
    -print | sort)

clang-format --dry-run -Werror "${cpp[@]}" || fail "clang-format would lay these out otherwise"
say "ok: clang-format finds all ${#cpp[@]} C++ files in form"
# The line before each "clang-format off" is a comment that says why.
unexplained=$(awk '/clang-format off/ && previous !~ /^ *\/\/ / { print FILENAME ":" FNR }
    { previous = $0 }' "${cpp[@]}")
[ -z "$unexplained" ] ||
    fail "the line before a \"clang-format off\" must be a comment that says why: $unexplained"

shellcheck -x "${scripts[@]}" || fail "shellcheck finds the above in the scripts"
say "ok: shellcheck finds nothing in ${#scripts[@]} scripts"

wide=$(awk 'length($0) > 100 { print FILENAME ":" FNR ": " length($0) " columns" }' \
    "${cpp[@]}" "${scripts[@]}" "${cmake[@]}")
[ -z "$wide" ] || fail "lines wider than 100 columns:
$wide"
say "ok: no line is wider than 100 columns"
