#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the project's pictures with the gallery (gallery/), on a private virtual display:
#   docs/gallery/NAME.png   the right frame and each classic mistake, at idle tick 100 with the
#                           view held still, where the yellow sphere pokes out of the red one
#   docs/gallery/sheet.png  all of them side by side, each with its caption, chapter by chapter;
#                           an exhibit whose difference from the right frame is too small to
#                           see is shown by that difference, amplified
#                           (docs/gallery/NAME-difference.png); the second chapter's tiles say
#                           how far each lies from the exact frame
#   docs/gallery/crossing-sorted-by-object.gif  the second chapter's spheres crossing, sorted by
#                           object, ticks 150 to 450, the view held still
#   docs/gallery/window.png the live gallery's window, with its caption
#   docs/gallery/story.png  the same window telling the story of one pixel, as a click asks
#   docs/gallery/exact-difference.png  the right frame's difference from the exact picture
#                           (the true spheres), amplified, with its numbers in the caption
#   docs/halomere-swing.gif one whole swing of the yellow sphere (ticks 281 to 842, from one end
#                           to the other) with the view turning, every third tick
#   docs/halomere.png       the README's main picture: the program's frame at tick 150
#   data/icons/NxN/halomere.png  the desktop icons (48, 128 and 256 pixels), cut from the
#                           program's first frame
# With --check it makes them under build/figures instead and compares them with the committed
# ones, failing when any differs by more than a small tolerance, or is committed but no longer
# made: so they cannot go stale.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

check=false
[ "${1:-}" = --check ] && check=true
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" libx11-dev imagemagick \
    fonts-dejavu-core gnuplot-nox
BUILD_DIR="$HALOMERE_ROOT/build/gallery"
build gallery
gallery="$BUILD_DIR/halomere-gallery"
start_virtual_display 24
# llvmpipe renders the committed pictures; the same renderer remakes them for the comparison.
export GALLIUM_DRIVER=llvmpipe

if $check; then out="$HALOMERE_ROOT/build/figures"; else out="$HALOMERE_ROOT"; fi
work="$BUILD_DIR/frames"
rm -rf "$work" "$HALOMERE_ROOT/build/figures"
mkdir -p "$work" "$out/docs/gallery" "$out/data/icons"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf


# measure_against EXACT FRAME: how many pixels of FRAME differ from EXACT by more than 5 levels
# of 255 (2 %), and the largest difference of a channel, in levels.
measure_against() {
    local differing largest
    differing=$(compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1 || true)
    largest=$(convert "$1" "$2" -compose difference -composite -separate \
        -format '%[fx:round(255*maxima)]\n' info: | sort -n | tail -1)
    echo "$differing $largest"
}

# measure_away_from_outlines EXACT FRAME: the same, leaving out the pixels within three of an
# outline in EXACT (where two neighbours differ by 12 levels or more): there GLUT's polygons and
# the true spheres cover pixels differently, whatever the blending.
measure_away_from_outlines() {
    local away="${2%.ppm}-away.png" differences="${2%.ppm}-differences.png" differing largest
    convert "$1" \( -clone 0 -morphology Dilate Square:1 \) \
        \( -clone 0 -morphology Erode Square:1 \) -delete 0 -compose difference -composite \
        -separate -evaluate-sequence max -threshold 4.7% -morphology Dilate Square:2 -negate \
        "$away"
    convert "$1" "$2" -compose difference -composite -separate -evaluate-sequence max "$away" \
        -compose multiply -composite "$differences"
    differing=$(convert "$differences" -threshold 2% -format '%[fx:round(mean*w*h)]' info:)
    largest=$(convert "$differences" -format '%[fx:round(255*maxima)]' info:)
    echo "$differing $largest"
}

say "Rendering the gallery's stills"
# Each chapter's first exhibit is the one its others are measured against: the right frame, and
# in the second chapter the exact blend, whose numbers each other tile gives.
tiles=()
chapter_shown=1
chapters=()
declare -A titles
reference=
# The fields of the gallery's list are named where the gallery prints it (gallery/player/main.cpp).
while IFS=$'\t' read -r name amplify caption _ chapter title; do
    titles[$chapter]=$title
    "$gallery" "$name" still 100 100 1 "$work/$name.ppm" || fail "the gallery could not draw $name"
    convert "$work/$name.ppm" -strip "$out/docs/gallery/$name.png"
    shown="$work/$name.ppm"
    if [ "$chapter" != "$chapter_shown" ] || [ -z "$reference" ]; then
        reference=$name
        if [ "$chapter" != "$chapter_shown" ]; then
            chapters+=("$chapter")
            chapter_shown=$chapter
        fi
    elif [ "$chapter" != 1 ]; then
        read -r differing largest < <(measure_against "$work/$reference.ppm" "$shown")
        caption="$caption (Here: $differing pixels differ from the exact frame by more than 5"
        caption="$caption levels of 255, the largest by $largest.)"
    fi
    if [ "$amplify" != 1 ]; then
        # Too small a difference to see beside the right frame: the tile shows the difference,
        # amplified, dark where the two frames differ and white where they agree.
        shown="$out/docs/gallery/$name-difference.png"
        convert "$work/right.ppm" "$work/$name.ppm" -compose difference -composite \
            -grayscale Brightness -evaluate multiply "$amplify" -negate -strip "$shown"
        caption="$caption (Shown: its difference from the right frame, $amplify times as strong.)"
    fi
    convert "$shown" -resize 300x300 \
        \( -size 300x -background white -fill black -font "$bold" -pointsize 15 \
        caption:"${name//-/ }" \) \
        \( -size 300x -background white -fill '#333333' -font "$font" -pointsize 13 \
        caption:"$caption" \) -gravity center -background white -append \
        -gravity north -extent 300x500 "$work/tile-$name.png"
    tiles+=("$chapter:$work/tile-$name.png")
done < <("$gallery" list)
# The sheet: each chapter's tiles four to a row, each after the first under its title.
rows=()
for chapter in 1 "${chapters[@]}"; do
    chapter_tiles=()
    for tile in "${tiles[@]}"; do
        [ "${tile%%:*}" = "$chapter" ] && chapter_tiles+=("${tile#*:}")
    done
    if [ "$chapter" != 1 ]; then
        convert -size 1296x60 xc:white -font "$bold" -pointsize 22 -fill black -gravity center \
            -annotate +0+0 "${titles[$chapter]}" "$work/heading-$chapter.png"
        rows+=("$work/heading-$chapter.png")
    fi
    montage "${chapter_tiles[@]}" -tile 4x -geometry +12+12 -background white \
        "$work/chapter-$chapter.png"
    rows+=("$work/chapter-$chapter.png")
done
convert "${rows[@]}" -background white -gravity west -append -strip \
    "$out/docs/gallery/sheet.png"

say "Rendering depth peeling with one to four peels"
peeled=()
for peels in 1 2 3 4; do
    "$gallery" depth-peeling still 100 100 1 "$work/peels-$peels.ppm" --peels "$peels" ||
        fail "the gallery could not peel $peels times"
    label="$peels peels"
    [ "$peels" = 1 ] && label="1 peel"
    convert "$work/peels-$peels.ppm" -resize 240x240 \
        \( -size 240x -background white -fill black -font "$font" -pointsize 14 \
        caption:"$label" \) -gravity center -background white -append "$work/peels-$peels.png"
    peeled+=("$work/peels-$peels.png")
done
montage "${peeled[@]}" -tile 4x -geometry +8+8 -background white -strip \
    "$out/docs/gallery/peels.png"

say "Measuring the order-free blend and sorting by object against alpha"
# At the stills' tick, with the red sphere's alpha from 0 to 1: how far each is from the exact
# blend at the same alpha, away from the outlines. The blue sphere's alpha stays its own.
# measure_at_alpha TENTHS: the plot's row for the red alpha TENTHS/10, into a file of its own.
measure_at_alpha() {
    local tenths=$1 row="0.$1" name
    [ "$tenths" = 10 ] && row=1
    "$gallery" exact still 100 100 1 "$work/exact-$tenths.ppm" --alpha "$tenths" ||
        fail "the gallery could not draw exact at alpha $row"
    for name in order-free sorted-by-object; do
        "$gallery" "$name" still 100 100 1 "$work/$name-$tenths.ppm" --alpha "$tenths" ||
            fail "the gallery could not draw $name at alpha $row"
        row="$row $(measure_away_from_outlines "$work/exact-$tenths.ppm" \
            "$work/$name-$tenths.ppm")"
    done
    echo "$row" >"$work/against-alpha-$tenths.row"
}
# The alphas are measured side by side, one lane for each core, each lane its share of them.
alphas=(0 1 2 3 4 5 6 7 8 9 10)
lanes=$(nproc)
pids=()
for ((lane = 0; lane < lanes; ++lane)); do
    (
        for ((at = lane; at < ${#alphas[@]}; at += lanes)); do
            measure_at_alpha "${alphas[at]}"
        done
    ) &
    pids+=("$!")
done
measured_all=true
for pid in "${pids[@]}"; do wait "$pid" || measured_all=false; done
$measured_all || fail "an alpha could not be measured"
measured="$work/against-alpha.dat"
for tenths in "${alphas[@]}"; do cat "$work/against-alpha-$tenths.row"; done >"$measured"
gnuplot <<EOT || fail "gnuplot could not draw the plot"
set terminal pngcairo size 900,340 font "DejaVu Sans,10"
set output "$out/docs/gallery/error-against-alpha.png"
set multiplot layout 1,2 title "Against the exact blend at the stills' tick, away from outlines"
set xlabel "red alpha"
set key top left
set grid
set ylabel "pixels more than 5 levels off"
plot "$measured" using 1:2 with linespoints title "order free", \
     "$measured" using 1:4 with linespoints title "sorted by object"
set ylabel "largest difference (levels of 255)"
plot "$measured" using 1:3 with linespoints title "order free", \
     "$measured" using 1:5 with linespoints title "sorted by object"
unset multiplot
EOT

say "Rendering the live gallery's window with its caption"
"$gallery" translucent-not-depth-tested still 100 100 1 "$work/window.ppm" --caption
convert "$work/window.ppm" -strip "$out/docs/gallery/window.png"
"$gallery" right still 100 100 1 "$work/story.ppm" --caption --ask 250,230
convert "$work/story.ppm" -strip "$out/docs/gallery/story.png"
"$gallery" right still 100 100 1 "$work/exact.ppm" --caption --difference
convert "$work/exact.ppm" -strip "$out/docs/gallery/exact-difference.png"

say "Rendering one whole swing"
"$gallery" right turning 281 842 3 "$work/swing"
convert -delay 4 -loop 0 "$work"/swing-*.ppm -resize 200x200 +dither -colors 64 \
    -layers Optimize "$out/docs/halomere-swing.gif"

say "Rendering the two translucent spheres crossing, sorted by object"
"$gallery" sorted-by-object still 150 450 3 "$work/crossing"
convert -delay 4 -loop 0 "$work"/crossing-*.ppm -resize 200x200 +dither -colors 64 \
    -layers Optimize "$out/docs/gallery/crossing-sorted-by-object.gif"

say "Rendering the main picture and the icons"
"$gallery" right turning 150 150 1 "$work/main.ppm"
convert "$work/main.ppm" -strip "$out/docs/halomere.png"
"$gallery" right still 1 1 1 "$work/first.ppm"
for size in 48 128 256; do
    mkdir -p "$out/data/icons/${size}x${size}"
    # The red disc and a margin, on a transparent ground.
    convert "$work/first.ppm" -gravity center -crop 236x236+0+0 +repage -fuzz 1% \
        -transparent white -resize "${size}x${size}" -strip \
        "$out/data/icons/${size}x${size}/halomere.png"
done
# ImageMagick stamps PNGs with dates; rewrite them without, so that remade files are identical.
find "$out/docs" "$out/data/icons" -name '*.png' -exec mogrify -strip {} +

$check || {
    say "Written: docs/gallery/, docs/halomere-swing.gif, docs/halomere.png, data/icons/"
    exit 0
}

say "Comparing the remade pictures with the committed ones"
# A pixel differs when a channel is off by more than 2 %; none may.
differs() {
    local count
    count=$(compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1) || true
    [ "$count" != 0 ]
}
# Every picture this script makes or owns under ROOT: docs/ and the icons.
pictures_under() {
    (cd "$1" && find docs data/icons -type f \( -name '*.png' -o -name '*.gif' \) | sort)
}
# Prints one line per picture that differs between the remade ones under MADE and the committed
# ones under COMMITTED: changed, not committed, or committed but no longer made.
#   stale_pictures MADE COMMITTED
stale_pictures() {
    local made=$1 committed=$2 file
    while read -r file; do
        if [ ! -f "$committed/$file" ]; then
            echo "$file (not committed)"
        elif [[ $file == *.gif ]]; then
            rm -rf "$work/a" "$work/b"
            mkdir -p "$work/a" "$work/b"
            convert "$made/$file" -coalesce "$work/a/%04d.png"
            convert "$committed/$file" -coalesce "$work/b/%04d.png"
            if [ "$(find "$work/a" -type f | wc -l)" != "$(find "$work/b" -type f | wc -l)" ]; then
                echo "$file (frame count)"
            else
                for frame in "$work"/a/*.png; do
                    if differs "$frame" "$work/b/${frame##*/}"; then
                        echo "$file (frame ${frame##*/})"
                        break
                    fi
                done
            fi
        elif differs "$made/$file" "$committed/$file"; then
            echo "$file"
        fi
    done < <(pictures_under "$made")
    comm -13 <(pictures_under "$made") <(pictures_under "$committed") |
        sed 's/$/ (committed, no longer made)/'
}
stale=$(stale_pictures "$out" "$HALOMERE_ROOT")
[ -z "$stale" ] || fail "these pictures are not what scripts/figures.sh makes now:
$stale
run it and commit what it makes (and remove what it no longer makes)"
say "The committed pictures are what scripts/figures.sh makes now"

# The comparison is seen to fail: against a copy of the committed pictures with a still changed,
# one frame in the middle of an animation changed, and one more picture that nothing makes (as a
# renamed exhibit's old still would be), it must name all three.
planted="$work/planted"
mkdir -p "$planted/data" "$work/frames"
cp -r "$HALOMERE_ROOT/docs" "$planted/"
cp -r "$HALOMERE_ROOT/data/icons" "$planted/data/"
convert "$planted/docs/halomere.png" -negate "$planted/docs/halomere.png"
convert "$planted/docs/halomere-swing.gif" -coalesce "$work/frames/%04d.png"
convert "$work/frames/0005.png" -negate "$work/frames/0005.png"
convert -delay 4 -loop 0 "$work"/frames/*.png "$planted/docs/halomere-swing.gif"
cp "$planted/docs/gallery/right.png" "$planted/docs/gallery/renamed-exhibit.png"
planted_stale=$(stale_pictures "$out" "$planted")
grep -qx 'docs/halomere.png' <<<"$planted_stale" ||
    fail "the comparison let a changed picture pass"
grep -qx 'docs/halomere-swing.gif (frame 0005.png)' <<<"$planted_stale" ||
    fail "the comparison let an animation with a changed frame pass"
grep -qx 'docs/gallery/renamed-exhibit.png (committed, no longer made)' <<<"$planted_stale" ||
    fail "the comparison let a picture that is no longer made pass"
say "ok: the comparison fails on a planted changed still, a changed frame of an animation and" \
    "a picture no longer made"
