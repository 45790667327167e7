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
#   - appstreamcli accepts both programs' AppStream metadata, which software centres list them by;
#   - the package holds exactly the installed files listed below, and depends on the libraries
#     that dpkg-shlibdeps found the binary to need;
#   - unpacked into a folder of its own, never onto the system, its two programs run on a private
#     virtual display: their windows appear, keys act, and Escape ends them with status 0.
# With --install, or in CI (CI=true), it then also installs the package with apt-get, runs both
# programs from PATH, and removes the package again, exactly the one it installed. It refuses,
# and fails, when a halomere package is installed already: it would not be the one it checks.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

install=false
case "${1:-}" in
    --install) install=true ;;
    "") [ "${CI:-}" = true ] && install=true ;;
    *) fail "usage: bash scripts/package.sh [--install]" ;;
esac
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev lintian desktop-file-utils appstream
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

for entry in halomere halomere-gallery; do
    metainfo="$HALOMERE_ROOT/data/$entry.metainfo.xml"
    appstream_output=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1) ||
        fail "appstreamcli rejects data/${metainfo##*/}: $appstream_output"
done
say "ok: appstreamcli accepts both programs' metadata"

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
usr/share/man/man6/halomere.6.gz
usr/share/metainfo/halomere-gallery.metainfo.xml
usr/share/metainfo/halomere.metainfo.xml"
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] || fail "the package holds other files than expected:
$(diff <(echo "$expected") <(echo "$actual") || true)"
say "ok: the package holds both programs, their menu entries, metadata and manual pages, the" \
    "icons and papers"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libglut libc6; do
    grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
say "ok: it depends on $depends"

ensure_packages "${TEST_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}"
build test
# Runs both programs, found at PROGRAM and GALLERY, through the tests that play them.
#   play PROGRAM GALLERY LOG
play() {
    say "Running $1 and $2"
    run_labelled_tests "$3" package HALOMERE_PROGRAM="$1" HALOMERE_GALLERY="$2"
}

start_virtual_display 24
unpacked="$BUILD_DIR/unpacked"
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
play "$unpacked/usr/bin/halomere" "$unpacked/usr/bin/halomere-gallery" "$BUILD_DIR/unpacked.log"
say "ok: both programs run from the unpacked package"

$install || exit 0

# Fails when a package of that name is installed already: installing this one over it, and
# removing it afterwards, would change the machine. Seen to fail first on a package every Debian
# system has installed.
refuse_if_installed() {
    if dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; then
        fail "a $1 package is installed already; remove it to try installing this one"
    fi
}
if (refuse_if_installed dpkg) 2>/dev/null; then
    fail "the check for a package installed already let one pass"
fi
refuse_if_installed halomere
as_root true || fail "installing the package needs root or sudo"
before=$(dpkg-query -W -f='${Package}\n' | sort)
installed_here=false
remove_again() {
    $installed_here || return 0
    installed_here=false
    as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq halomere >/dev/null ||
        printf 'halomere: could not remove the halomere package again\n' >&2
}
on_exit remove_again  # also when a check fails
say "Installing the package with apt-get"
installed_here=true
apt_output=$(as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends "$deb" 2>&1) || fail "apt-get could not install $deb: $apt_output"
program=$(command -v halomere) || fail "halomere is not on PATH after installing the package"
gallery=$(command -v halomere-gallery) ||
    fail "halomere-gallery is not on PATH after installing the package"
play "$program" "$gallery" "$BUILD_DIR/installed.log"
remove_again
dpkg-query -W -f='${Status}' halomere 2>/dev/null | grep -q 'install ok installed' &&
    fail "the package is still installed"
[ "$(dpkg-query -W -f='${Package}\n' | sort)" = "$before" ] ||
    fail "the installed packages are not as they were before the package was installed"
say "ok: installed, run from PATH and removed again; the machine's packages are as they were"
