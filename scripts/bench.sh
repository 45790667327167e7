#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures what a frame costs, the program against the same frame issued as bare GL, GLU and GLUT
# calls: wall time per idle tick (noisy on shared machines), with the gallery's tick in each of
# its views beside the program's, instructions per tick under callgrind
# (repeatable), peak memory over 2,000 ticks and the time from exec to the first frame on screen.
# Runs on a private virtual X display of its own, never on the screen. Then the web build's
# costs (scripts/web.sh --bench): the download's size, page start to first frame, and the ticks
# per frame shown.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" libbenchmark-dev libx11-dev \
    libxres-dev valgrind time
BUILD_DIR="$HALOMERE_ROOT/build/bench"
build bench
start_virtual_display 24
bench="$BUILD_DIR/bench"
work=$(mktemp -d)

# The repetitions of all the benchmarks interleaved at random, so that the program's tick and the
# gallery's views share whatever else the machine is doing at the time.
say "Wall time per tick (9 repetitions, interleaved, medians)"
"$bench/halomere_bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.5 --benchmark_report_aggregates_only=true \
    --benchmark_format=console 2>/dev/null | tee "$work/wall" | grep -E '_median' ||
    fail "the benchmarks failed"
median_us() { awk -v n="$1/real_time_median" '$1 == n { print $2 }' "$work/wall"; }
sort_time=$(awk '$1 == "SortTriangles_median" { print $2 " " $3 }' "$work/wall")
sorted=$(awk '$1 == "SortTriangles_median" { sub(/triangles=/, "", $NF); print $NF }' "$work/wall")
scene_us=$(median_us SceneTick)
bare_us=$(median_us BareTick)
views=(playing story depth difference)
declare -A view_us
for view in "${views[@]}"; do view_us[$view]=$(median_us "GalleryTick/$view"); done

# All of llvmpipe's work on the calling thread, so that callgrind counts it inside the tick.
ticks=100
# instructions_per_tick WHAT [TICKS]
instructions_per_tick() {
    local count=${2:-$ticks}
    LP_NUM_THREADS=0 valgrind --tool=callgrind --toggle-collect=countedTicks \
        --callgrind-out-file="$work/callgrind.$1" "$bench/halomere_ticks" "$1" "$count" \
        >/dev/null 2>&1 || fail "callgrind failed on the $1 ticks"
    awk -v n="$count" '/^totals:/ { printf "%.0f\n", $2 / n }' "$work/callgrind.$1"
}
say "Instructions per tick under callgrind ($ticks ticks each)"
scene_ir=$(instructions_per_tick scene)
bare_ir=$(instructions_per_tick bare)
# The second and third chapters' exhibits, turning, without their captions, against the program
# over as many ticks (the first ones, which compile the renderer's shaders, weigh alike): fewer
# ticks, as the exact one casts a ray through every pixel of every frame. depth-peeling@N peels
# N times.
crossing=(fixed-order sorted-by-object sorted-by-triangle exact depth-peeling@1 depth-peeling@2
    depth-peeling@3 depth-peeling@4 order-free)
declare -A crossing_ir
scene_ir_10=$(instructions_per_tick scene 10)
for exhibit in "${crossing[@]}"; do
    crossing_ir[$exhibit]=$(instructions_per_tick "gallery:$exhibit" 10)
done
# The gallery's views, with the caption, the same way.
declare -A view_ir
for view in "${views[@]}"; do view_ir[$view]=$(instructions_per_tick "view:$view" 10); done

peak_kib() {
    /usr/bin/time -v "$bench/halomere_ticks" "$1" 2000 2>&1 >/dev/null |
        awk -F': ' '/Maximum resident set size/ { print $2 }'
}
say "Peak resident memory over 2,000 ticks"
scene_kib=$(peak_kib scene)
bare_kib=$(peak_kib bare)

say "Start-up: exec to first frame on screen (median of 9)"
scene_ms=$("$bench/halomere_startup" "$BUILD_DIR/halomere" Halomere)
bare_ms=$("$bench/halomere_startup" "$bench/halomere_bare" "Halomere baseline")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }
per_second() { awk -v t="$1" 'BEGIN { printf "%.0f", 1e6 / t }'; }
memory=$(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)
processor=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')
cat <<EOT

                     program      baseline     program / baseline
time per tick (us)   $scene_us      $bare_us      $(ratio "$scene_us" "$bare_us")
frames per second    $(per_second "$scene_us")          $(per_second "$bare_us")
instructions / tick  $scene_ir    $bare_ir    $(ratio "$scene_ir" "$bare_ir")
peak memory (KiB)    $scene_kib        $bare_kib        $(ratio "$scene_kib" "$bare_kib")
start-up (ms)        $scene_ms         $bare_ms         $(ratio "$scene_ms" "$bare_ms")

The gallery's tick, with its caption, against the program's: wall time (the same run) and
instructions (callgrind, 10 ticks each, against the program's $scene_ir_10):
$(for view in "${views[@]}"; do
    us=${view_us[$view]}
    ir=${view_ir[$view]}
    printf '  %-11s %8s us  %5s frames/s  %s x   %11s instructions  %s x\n' "$view" "$us" \
        "$(per_second "$us")" "$(ratio "$us" "$scene_us")" "$ir" "$(ratio "$ir" "$scene_ir_10")"
done)

Two translucent spheres, each exhibit's tick in instructions (callgrind, 10 ticks each) against
the program's over the same number of ticks ($scene_ir_10):
$(for exhibit in "${crossing[@]}"; do
    ir=${crossing_ir[$exhibit]}
    printf '  %-19s %11s  %s x\n' "$exhibit" "$ir" "$(ratio "$ir" "$scene_ir_10")"
done)
Sorting by triangle, each frame: $sort_time for $sorted triangles

Machine: $(nproc) cores, $memory, $processor, display $DISPLAY
Callgrind profiles of the ticks: $work/callgrind.scene and $work/callgrind.bare
(callgrind_annotate --inclusive=yes shows them)
EOT

say "The web build"
bash "$HALOMERE_ROOT/scripts/web.sh" --bench
