#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Halomere for 64-bit Windows and runs it, as shipped, under wine:
#   1. freeglut for Windows, from Debian's source package (apt-get source, through a private
#      sources list and state folder, so the system's apt configuration is left as it is), built
#      once with mingw-w64 as a DLL and kept under build/windows/freeglut for later runs, until
#      the version pinned below changes;
#   2. halomere.exe and halomere-gallery.exe linked against it, checked with objdump: GUI-subsystem
#      programs with no console that start through main and create their windows through
#      freeglut's exit-aware entry point;
#   3. build/windows/halomere: what a Windows user would ship, the two programs and the one DLL
#      they need beyond Windows' own;
#   4. that folder run under wine on a private virtual display, with a fresh wine prefix, by the
#      same tests as the Linux build: the program's window, picture, keys, Escape and closing,
#      and the gallery's window, its exhibits switched by digits, and Escape.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" \
    "${WINDOWS_PACKAGES[@]}"
WINDOWS_DIR="$HALOMERE_ROOT/build/windows"
TOOLCHAIN="$HALOMERE_ROOT/cmake/mingw-w64-x86_64.cmake"  # the windows preset's too
# The freeglut that the Windows build ships: Debian's source package of this version. Its build
# is kept in build/windows/freeglut (where the windows preset looks) with the version written
# beside it, so changing the version here builds it anew.
FREEGLUT_VERSION=3.4.0-1
freeglut="$WINDOWS_DIR/freeglut"
mkdir -p "$WINDOWS_DIR"

# 1. freeglut from source, unless an earlier run built this version.
if [ "$(cat "$freeglut/VERSION" 2>/dev/null)" != "$FREEGLUT_VERSION" ] ||
    [ ! -f "$freeglut/bin/libfreeglut.dll" ]; then
    rm -rf "$freeglut"
    say "Fetching freeglut $FREEGLUT_VERSION's source with apt-get source"
    work="$WINDOWS_DIR/source"
    apt_dir="$work/apt"
    rm -rf "$work"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    # The machine's own Debian entries, as source entries, in a sources list of this script's.
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$list"
    done >"$apt_dir/sources.list"
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] &&
            sed 's/^Types: .*/Types: deb-src/' "$list" >"$apt_dir/sources.list.d/${list##*/}"
    done
    apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
        -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d" -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
    apt-get -qq "${apt_options[@]}" update || fail "apt-get could not read the source package lists"
    (cd "$work" && apt-get -qq "${apt_options[@]}" source "freeglut=$FREEGLUT_VERSION" \
        >/dev/null) ||
        fail "apt-get source freeglut=$FREEGLUT_VERSION failed: is it still in the archive?"
    source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "freeglut-*" | head -n 1)
    [ -n "$source_dir" ] || fail "apt-get source unpacked no freeglut folder"
    say "Building freeglut ${source_dir##*-} for Windows (a DLL, no demos)"
    cmake -S "$source_dir" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$freeglut" \
        -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=OFF \
        -DFREEGLUT_BUILD_SHARED_LIBS=ON >/dev/null || fail "CMake could not configure freeglut"
    cmake --build "$work/build" -j "$(nproc)" >/dev/null 2>&1 || fail "freeglut did not build"
    cmake --install "$work/build" >/dev/null || fail "freeglut did not install"
    # The program includes <GL/glut.h>, which freeglut installs only when it replaces GLUT.
    cp "$source_dir/include/GL/glut.h" "$freeglut/include/GL/"
    echo "$FREEGLUT_VERSION" >"$freeglut/VERSION"
    rm -rf "$work"
else
    say "Using the freeglut for Windows built before, in ${freeglut#"$HALOMERE_ROOT"/}"
fi

# 2. The program, linked against that freeglut.
build windows

# 3. What a Windows user ships.
ship="$WINDOWS_DIR/halomere"
rm -rf "$ship"
mkdir -p "$ship"
cp "$WINDOWS_DIR/program/halomere.exe" "$WINDOWS_DIR/program/halomere-gallery.exe" \
    "$freeglut/bin/libfreeglut.dll" "$ship/"

objdump=x86_64-w64-mingw32-objdump
for program in halomere halomere-gallery; do
    headers=$("$objdump" -p "$ship/$program.exe")
    symbols=$("$objdump" -t "$ship/$program.exe")
    grep -q "Subsystem.*(Windows GUI)" <<<"$headers" ||
        fail "$program.exe is not a GUI-subsystem program with no console"
    if ! grep -qE "[[:space:]]main$" <<<"$symbols" ||
        grep -qE "[[:space:]]WinMain$" <<<"$symbols"; then
        fail "$program.exe does not start through main (main defined, no WinMain)"
    fi
    if ! grep -q "DLL Name: libfreeglut.dll" <<<"$headers" ||
        ! grep -q "__glutCreateWindowWithExit" <<<"$headers"; then
        fail "$program.exe does not create its window through __glutCreateWindowWithExit"
    fi
    ! grep -qE "[[:space:]]glutCreateWindow$" <<<"$headers" ||
        fail "$program.exe imports the plain glutCreateWindow"
    say "ok: $program.exe is a GUI program with no console, started through main, whose window \
is created through __glutCreateWindowWithExit from libfreeglut.dll"
done
# Every DLL that the shipped files import is Windows' own or is shipped with them.
windows_own='^(kernel32|user32|gdi32|advapi32|msvcrt|opengl32|glu32|winmm)\.dll$'
for file in "$ship"/*; do
    for dll in $("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
        lower=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
        [[ $lower =~ $windows_own ]] || [ -f "$ship/$dll" ] ||
            fail "${file##*/} needs $dll, which is neither Windows' own nor shipped beside it"
    done
done
say "ok: the folder holds everything beyond Windows' own DLLs: $(cd "$ship" && echo *)"

# 4. Run it under wine with the program tests, built for Linux.
build test
start_virtual_display 24
export WINEPREFIX="$WINDOWS_DIR/wineprefix"
# No prompts for Mono and Gecko, which the program does not use; errors loading DLLs are shown
# (wine says nothing else, and would otherwise fail with status 53 in silence).
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG="-all,err+module"
remove_prefix() {
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
on_exit remove_prefix
rm -rf "$WINEPREFIX"
say "Making a fresh wine prefix"
wineboot -i >/dev/null 2>&1 || fail "wine could not make its prefix"
wineserver -w
say "Running the shipped folder under wine"
run_labelled_tests "$WINDOWS_DIR/wine-tests.log" wine HALOMERE_PROGRAM="$ship/halomere.exe" \
    HALOMERE_GALLERY="$ship/halomere-gallery.exe"
# Nothing of this prefix's may still run: wineserver waits for the prefix's last process.
timeout 30 wineserver -w || fail "a Windows program was still running 30 s after the tests"
say "ok: nothing is left running in the wine prefix"
say "Windows build checked and run under wine: $ship"
