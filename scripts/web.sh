#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program and the live gallery in the browser: the same C++ compiled to WebAssembly with
# Debian's Emscripten, with the web platform layer in web/, into build/web (CMake's web preset).
#   bash scripts/web.sh           builds, serves build/web on 127.0.0.1 and prints the address;
#                                 runs until stopped (Ctrl-C). PORT chooses the port (8000).
#   bash scripts/web.sh --build   builds only
#   bash scripts/web.sh --test    builds, then checks the page in Debian's Chromium, headless,
#                                 against frames that the native gallery draws on a private
#                                 virtual display (tests/web/)
#   bash scripts/web.sh --bench   builds, then measures the download's size, the time from page
#                                 load to the first frame and the ticks per frame shown
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

mode=${1:---serve}
case "$mode" in
    --serve | --build | --test | --bench) ;;
    *) fail "usage: bash scripts/web.sh [--build | --test | --bench]" ;;
esac

ensure_packages "${BUILD_PACKAGES[@]}" emscripten gzip
# Node.js serves the page and runs the browser tests; Debian's emscripten brings Debian's own
# Node.js unless one is there already. npm, which installs playwright-core, is a package of its
# own in Debian (other Node.js builds carry it).
command -v node >/dev/null 2>&1 || ensure_packages nodejs
WEB_DIR="$HALOMERE_ROOT/build/web"
# The programs, the page and the gallery's table of exhibits for its buttons, all from CMake.
build web
say "Built: $(cd "$WEB_DIR" && echo ./*.html ./*.js ./*.wasm ./*.tsv)"

# Serves build/web in the background, on the port given (0: a free one), and sets ADDRESS.
serve_in_background() {
    local log="$WEB_DIR/serve.log" waited=0
    node "$HALOMERE_ROOT/web/serve.mjs" "$WEB_DIR" "$1" >"$log" 2>&1 &
    on_exit kill "$!"
    while ! grep -q '^http://' "$log"; do
        [ $waited -lt 100 ] || fail "the web server did not start: $(cat "$log")"
        sleep 0.1
        waited=$((waited + 1))
    done
    ADDRESS=$(grep -m1 '^http://' "$log")
}

# The browser tests' own folder: playwright-core from npm by name and version, which drives the
# system's Chromium (nothing downloads a browser), and the tests beside it.
prepare_browser_tests() {
    ensure_packages chromium
    command -v npm >/dev/null 2>&1 || ensure_packages npm
    local folder="$HALOMERE_ROOT/build/web-test"
    mkdir -p "$folder"
    cp "$HALOMERE_ROOT"/tests/web/package.json "$HALOMERE_ROOT"/tests/web/package-lock.json \
        "$HALOMERE_ROOT"/tests/web/*.mjs "$folder/"
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
        fail "npm could not install playwright-core for the browser tests"
    TEST_DIR=$folder
}

case "$mode" in
    --build) ;;
    --serve)
        serve_in_background "${PORT:-8000}"
        say "Serving build/web at $ADDRESS (Ctrl-C stops it)"
        wait
        ;;
    --test)
        prepare_browser_tests
        # The native program's frames, which the page's must match: the right frame while
        # turning, and each exhibit as the stills are drawn, with the view held still.
        ensure_packages "${DISPLAY_PACKAGES[@]}"
        build gallery
        references="$TEST_DIR/references"
        rm -rf "$references"
        mkdir -p "$references"
        (
            start_virtual_display 24
            export GALLIUM_DRIVER=llvmpipe
            native="$HALOMERE_ROOT/build/gallery/halomere-gallery"
            for tick in 1 150 400; do
                "$native" right turning "$tick" "$tick" 1 "$references/right-$tick.ppm"
            done
            while IFS=$'\t' read -r name _ _; do
                "$native" "$name" still 100 100 1 "$references/$name-100.ppm"
            done <"$WEB_DIR/exhibits.tsv"
            # Depth peeling with fewer peels, and the model's answer that stands in for it.
            for peels in 1 2 3; do
                "$native" depth-peeling still 100 100 1 \
                    "$references/depth-peeling-peels-$peels-100.ppm" --peels "$peels"
            done
            "$native" depth-peeling still 100 100 1 "$references/depth-peeling-plain-100.ppm" \
                --plain-opengl
        ) || fail "the native gallery could not draw the reference frames"
        serve_in_background 0
        say "Checking the page in Chromium, headless ($ADDRESS)"
        HALOMERE_WEB_ADDRESS="$ADDRESS" HALOMERE_WEB_REFERENCES="$references" \
            node --test --test-reporter=spec "$TEST_DIR/web.test.mjs" ||
            fail "the web build failed its browser tests"
        ;;
    --bench)
        prepare_browser_tests
        serve_in_background 0
        node "$TEST_DIR/bench.mjs" "$ADDRESS" "$WEB_DIR" || fail "the web benchmarks failed"
        ;;
esac
