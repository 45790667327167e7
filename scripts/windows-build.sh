#!/usr/bin/env bash
# Cross-compiles and links the program for 64-bit Windows with mingw-w64, then checks the result
# with objdump: a GUI-subsystem program that starts through main, whose window is created through
# the GLUT header's exit-aware Windows entry point. No Windows GLUT is installed or fetched: the
# GLUT headers are the Debian ones (they carry the Windows parts) and the import library is made
# from scripts/windows/freeglut.def. The program is not run: there is no Windows here.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages freeglut3-dev cmake make g++-mingw-w64-x86-64-posix
BUILD_DIR="$HALOMERE_ROOT/build/windows"
glut="$BUILD_DIR/glut"
mkdir -p "$glut/include/GL" "$glut/lib"
cp /usr/include/GL/glut.h /usr/include/GL/freeglut_std.h "$glut/include/GL/"
x86_64-w64-mingw32-dlltool -d "$HALOMERE_ROOT/scripts/windows/freeglut.def" \
    -l "$glut/lib/libfreeglut.a" || fail "dlltool could not make the GLUT import library"
build "$BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$HALOMERE_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DHALOMERE_TESTS=OFF -DHALOMERE_BENCHMARKS=OFF \
    -DGLUT_INCLUDE_DIR="$glut/include" -DGLUT_glut_LIBRARY_RELEASE="$glut/lib/libfreeglut.a"
exe="$BUILD_DIR/halomere.exe"
[ -f "$exe" ] || fail "the Windows build made no halomere.exe"

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
symbols=$(x86_64-w64-mingw32-objdump -t "$exe")
check() {
    if eval "$2"; then say "ok: $1"; else fail "the Windows executable fails this check: $1"; fi
}
check "GUI subsystem, no console" 'grep -q "Subsystem.*(Windows GUI)" <<<"$headers"'
check "starts through main (main defined, no WinMain)" \
    'grep -qE "[[:space:]]main$" <<<"$symbols" && ! grep -qE "[[:space:]]WinMain$" <<<"$symbols"'
check "window created through __glutCreateWindowWithExit from freeglut.dll" \
    'grep -q "DLL Name: freeglut.dll" <<<"$headers" && grep -q "__glutCreateWindowWithExit" <<<"$headers"'
check "no plain glutCreateWindow import" '! grep -qE "[[:space:]]glutCreateWindow$" <<<"$headers"'
say "Windows build checked: $exe"
