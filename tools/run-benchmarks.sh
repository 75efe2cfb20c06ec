#!/usr/bin/env bash
# Builds the tree and prints, under Wine: the drawing layer's speed (lines,
# rectangles and text strings drawn per second into a 1024 x 768 offscreen
# world); the times of folding, unfolding, selecting and scrolling a
# 5,000-row hierarchical list; the time to compute the built-in bodies'
# positions (every body for 10000 successive days, at full accuracy and
# refined from coarse); the drawing target's star dots, pixel dimming, fill
# and copy at 1280x800 and 1920x1080; the sky view's projected directions
# per second and its drawing pass (buffer preparation, layers, copy to the
# window) beside a plain fill and copy; a sky document's open and save
# beside plain reads and writes of its bytes; the textured-triangle filler per
# mode and depth beside a plain row copy, textured spheres beside two
# triangles of their area, and the chunk picker's visibility pass; the star
# layer's plain and smooth styles beside one pixel per star, and its smooth
# pass with a plug-in's draw-time function beside the pass without; a 90-degree
# view's pass with every constellation element beside it hidden; the sky view's
# unprojection beside projection and a slew's frame rate beside its drawing
# passes; one rise, transit and set search for a star, the Sun and the Moon
# beside one position of each; the deep-sky layer's pass with every picture
# beside the pass without it; and the catalogue converter's speed
# and peak memory on 10^4, 10^5 and 10^6 objects beside GNU sort's time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANEL_BUILD:-$top/build}
CORVANEL_BUILD="$build" "$top/tools/build.sh" >/dev/null
"$top/tools/wine-prepare.sh" "$build"
"$build/wine-run.sh" "$build/tools/bench/drawing-bench.exe"
"$build/wine-run.sh" "$build/tools/bench/table-bench.exe"
"$build/wine-run.sh" "$build/tools/positions/position-bench.exe"
"$build/wine-run.sh" "$build/tools/bench/target-bench.exe"
"$build/wine-run.sh" "$build/tools/bench/skyview-bench.exe"
"$build/wine-run.sh" "$build/tools/bench/document-bench.exe"
"$build/wine-run.sh" "$build/tools/bench/texture-bench.exe" "Z:$build/tests/layouts.qtr"
"$build/wine-run.sh" "$build/tools/bench/star-bench.exe" "Z:$build/recorder"
"$build/wine-run.sh" "$build/tools/bench/movie-bench.exe"
"$build/wine-run.sh" "$build/tools/bench/constellation-bench.exe"
"$build/wine-run.sh" "$build/tools/bench/interaction-bench.exe" "Z:$build/tests/layouts.qtr"
"$build/wine-run.sh" "$build/tools/bench/riseset-bench.exe"
"$build/wine-run.sh" "$build/tools/bench/deepsky-bench.exe" "Z:$build/bin/Corvanel Data"
"$build/wine-run.sh" "$build/tools/bench/milkyway-bench.exe" "Z:$build/bin/Corvanel Data"
# A synthetic custom catalogue of 10^5 objects, converted as the main job does.
mkdir -p "$build/bench-catalogues"
python3 "$top/tools/make_synthetic_catalogue.py" 100000 "$build/bench-catalogues/synthetic-100000.txt"
"$build/wine-run.sh" "$build/tools/customfile/make-custom-file.exe" "Z:$build/bench-catalogues/synthetic-100000.txt" \
    "Z:$build/bench-catalogues/Synthetic 100000.ssd" --names "Z:$build/bin/Corvanel Data/QVTBData.qtr"
"$build/wine-run.sh" "$build/tools/bench/custom-bench.exe" "Z:$build/bin/Corvanel Data" \
    "Z:$build/bench-catalogues/Synthetic 100000.ssd"
echo
echo "Converting synthetic catalogues (seconds; peak memory of the program beside the input's size):"
"$top/tools/bench/catalogue-bench.sh" "$build"
