#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program's main job on the
# sample catalogue: the program is started with the catalogue's path on its
# command line, under Wine on a virtual display; the test driver answers
# the save dialog with build/main-job/NAME.ssd (NAME from the catalogue's
# header) and the final message, and prints what it saw; then a summary of
# the star file read from its byte layout is printed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANEL_BUILD:-$top/build}
catalogue=${1:-$top/data/samples/bright-stars.txt}

"$top/tools/install-deps.sh"
log=$(mktemp)
if ! CORVANEL_BUILD="$build" "$top/tools/build.sh" >"$log" 2>&1; then
    tail -n 60 "$log"; echo "The build failed (whole log: $log)"; exit 1
fi
rm -f "$log"
"$top/tools/wine-prepare.sh" "$build"

dos() { printf 'Z:%s' "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" | tr / '\\'; }
program=$(dos "$build/bin/Corvanel Grandis.exe")
folder=$(dos "$build/bin/.")

out=$build/main-job
rm -rf "$out"; mkdir -p "$out"
name=$(sed -n 's/^#Header\tName\t\([^\r]*\).*/\1/Ip' "$catalogue" | head -n 1)
target="$out/${name:-Custom Stars}.ssd"

echo "Converting $catalogue"
"$build/wine-run.sh" "$build/tests/endtoend/corvanel-testdriver.exe" --timeout 300 \
    --exe "$program" --cwd "$folder" --args "\"$(dos "$catalogue")\"" \
    --step "find-hidden class=ApplicationClass \"title=Corvanel Grandis\"" \
    --step "expect-window class=#32770 \"title=Enter file name:\"" \
    --step "fill-file \"$(dos "$target")\"" \
    --step "expect-window title~=Conver" \
    --step "dump" \
    --step "press OK" \
    --step "expect-exit 0"
if [ ! -f "$target" ]; then
    echo "No star file was written (expected $target)"; exit 1
fi
echo
python3 "$top/tools/ssd_summary.py" "$target"
