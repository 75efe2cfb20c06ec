#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program's main job on the
# sample catalogue: the program is started with the catalogue's path on its
# command line, under Wine on a virtual display, and the test driver answers
# its windows and prints what it saw.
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

echo "Converting $catalogue"
"$build/wine-run.sh" "$build/tests/endtoend/corvanel-testdriver.exe" --timeout 120 \
    --exe "$program" --cwd "$folder" --args "\"$(dos "$catalogue")\"" \
    --step "find-hidden class=ApplicationClass \"title=Corvanel Grandis\"" \
    --step "expect-window class=#32770" \
    --step "dump" \
    --step "press OK" \
    --step "expect-exit 0"
