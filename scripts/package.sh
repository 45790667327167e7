#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package build/package/halomere_<version>_amd64.deb with CPack and checks it:
#   - lintian reports no errors and no warnings. It reports, and we accept, three notes at its
#     "info" level: the .comment section the compiler leaves in the binary, LICENSE installed
#     beside Debian's copyright file (the install from the source tree carries it too), and
#     the binary not being linked with -z now (Debian's default build flags do not ask for it);
#   - desktop-file-validate accepts both menu entries (the program's and the gallery's). It
#     hints that Education and Graphics are both main categories, so some menus list them under
#     each: that is meant;
#   - the package holds exactly the installed files listed below, and depends on the libraries
#     that dpkg-shlibdeps found the binary to need.
# With --try-install it then installs the package with apt-get, runs halomere and
# halomere-gallery from PATH on a private virtual display (their windows must appear, keys must
# act, and Escape end them with status 0), and
# removes the package and whatever it brought in, leaving the machine as it was.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

try_install=false
[ "${1:-}" = --try-install ] && try_install=true
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev lintian desktop-file-utils
BUILD_DIR="$HALOMERE_ROOT/build/package"
# Debian's own build flags (hardening among them), as a Debian package is built with.
build package \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
# Debian's changelog is history, written by hand; its newest entry must be this version.
changelog_version=$(sed -n '1s/^halomere (\([^)]*\)).*/\1/p' "$HALOMERE_ROOT/data/changelog")
[ "$changelog_version" = "$version" ] ||
    fail "data/changelog's newest entry is $changelog_version, the project's version $version"
deb="$BUILD_DIR/halomere_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null) || fail "CPack could not make the package"
[ -f "$deb" ] || fail "CPack made no $deb"
say "Made ${deb#"$HALOMERE_ROOT"/}"

say "lintian"
lintian_status=0
lintian_output=$(lintian --fail-on error,warning "$deb" 2>&1) || lintian_status=$?
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings: $lintian_output"
say "ok: lintian reports no errors and no warnings"

for entry in halomere halomere-gallery; do
    desktop-file-validate "$HALOMERE_ROOT/data/$entry.desktop" >/dev/null ||
        fail "desktop-file-validate rejects data/$entry.desktop"
done
say "ok: desktop-file-validate accepts both menu entries"

expected="usr/bin/halomere
usr/bin/halomere-gallery
usr/share/applications/halomere-gallery.desktop
usr/share/applications/halomere.desktop
usr/share/doc/halomere/LICENSE
usr/share/doc/halomere/README.md
usr/share/doc/halomere/changelog.gz
usr/share/doc/halomere/copyright
usr/share/icons/hicolor/128x128/apps/halomere.png
usr/share/icons/hicolor/256x256/apps/halomere.png
usr/share/icons/hicolor/48x48/apps/halomere.png
usr/share/man/man6/halomere-gallery.6.gz
usr/share/man/man6/halomere.6.gz"
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] || fail "the package holds other files than expected:
$(diff <(echo "$expected") <(echo "$actual") || true)"
say "ok: the package holds both programs, their menu entries and manual pages, the icons and papers"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libglut libc6; do
    grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
say "ok: it depends on $depends"

$try_install || exit 0

if dpkg-query -W -f='${Status}' halomere 2>/dev/null | grep -q 'install ok installed'; then
    say "A halomere package is already installed here; not replacing it to try this one"
    exit 0
fi
as_root true || fail "installing the package needs root or sudo"
ensure_packages "${TEST_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}"
build test
start_virtual_display 24
before=$(dpkg-query -W -f='${Package}\n' | sort)
removed=false
remove_again() {
    $removed && return
    removed=true
    local added=()
    mapfile -t added < <(comm -13 <(echo "$before") <(dpkg-query -W -f='${Package}\n' | sort))
    if [ ${#added[@]} -gt 0 ]; then
        as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${added[@]}" >/dev/null ||
            printf 'halomere: could not remove %s again\n' "${added[*]}" >&2
    fi
}
on_exit remove_again  # also when a check fails
say "Installing the package with apt-get"
apt_output=$(as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends "$deb" 2>&1) || fail "apt-get could not install $deb: $apt_output"
installed=$(command -v halomere) || fail "halomere is not on PATH after installing the package"
say "Running $installed"
tests="$HALOMERE_ROOT/build/test/tests"
run_named_tests "$BUILD_DIR/program-tests.log" "$tests/program_test" \
    Program.OpensA400By400WindowTitledHalomere \
    Program.ItsWindowCarriesTheClassItsMenuEntryNames \
    Program.AHeldEscapeEndsItWithStatusZeroBeforeTheKeyIsLetGo \
    -- HALOMERE_PROGRAM="$installed"
installed_gallery=$(command -v halomere-gallery) ||
    fail "halomere-gallery is not on PATH after installing the package"
say "Running $installed_gallery"
run_named_tests "$BUILD_DIR/gallery-tests.log" "$tests/gallery_program_test" \
    GalleryProgram.OpensOnTheRightFrameAndEachDigitShowsItsExhibit \
    GalleryProgram.AfterADigitEscapeEndsItWithStatusZero \
    -- HALOMERE_GALLERY="$installed_gallery"
remove_again
dpkg-query -W -f='${Status}' halomere 2>/dev/null | grep -q 'install ok installed' &&
    fail "the package is still installed"
[ "$(dpkg-query -W -f='${Package}\n' | sort)" = "$before" ] ||
    fail "removing the package did not leave the installed packages as they were"
say "ok: installed, run from PATH and removed again; the machine's packages are as they were"
