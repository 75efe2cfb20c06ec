#!/usr/bin/env bash
# Builds the tree and prints, under Wine: the drawing layer's speed (lines,
# rectangles and text strings drawn per second into a 1024 x 768 offscreen
# world); the times of folding, unfolding, selecting and scrolling a
# 5,000-row hierarchical list; and the time to compute the built-in bodies'
# positions (every body for 10000 successive days, at full accuracy and
# refined from coarse).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANEL_BUILD:-$top/build}
CORVANEL_BUILD="$build" "$top/tools/build.sh" >/dev/null
"$top/tools/wine-prepare.sh" "$build"
"$build/wine-run.sh" "$build/tools/bench/drawing-bench.exe"
"$build/wine-run.sh" "$build/tools/bench/table-bench.exe"
"$build/wine-run.sh" "$build/tools/positions/position-bench.exe"
