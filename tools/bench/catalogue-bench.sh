#!/usr/bin/env bash
# The converter's benchmark: synthetic catalogues of 10^4, 10^5 and 10^6
# objects (tools/make_synthetic_catalogue.py) are each converted by the
# program itself, its save dialog and final message answered by the test
# driver, and sorted by GNU sort on their declination column in the same
# run. Prints, per catalogue: objects converted per second, the
# conversion's time beside GNU sort's, the program's peak working set
# beside the input file's size, and the whole run as a user waits for it
# beside the start-up alone.
#
# The conversion's time is the program's time up to its save dialog less
# that of a ten-object catalogue (the start-up), plus its time from the
# answered dialog to the final message. The user's wait is the program's
# time from its start to the save dialog and from the answered dialog to the
# final message: all of it but the time spent choosing the file.
#
# Usage: catalogue-bench.sh BUILD-FOLDER [COUNT...]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$1; shift
counts=("${@:-10000 100000 1000000}")
work=$build/bench-catalogues
mkdir -p "$work"

# A Wine program that lasts the whole run: without one, a run that starts
# after Wine's desktop process has gone pays for starting it again (about
# ten seconds here), which would land in whichever figure it fell on.
"$build/wine-run.sh" notepad </dev/null >/dev/null 2>&1 &
keeper=$!
trap 'kill "$keeper" 2>/dev/null || true' EXIT
sleep 2

dos() { printf 'Z:%s' "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" | tr / '\\'; }
program=$(dos "$build/bin/Corvanel Grandis.exe")
folder=$(dos "$build/bin/.")

# Converts $1 into $2; prints "DIALOG DONE AFTER-FILL PEAK" (seconds, bytes).
convert() {
    rm -f "$2"
    "$build/wine-run.sh" "$build/tests/endtoend/corvanel-testdriver.exe" --timeout 900 \
        --exe "$program" --cwd "$folder" --args "\"$(dos "$1")\"" \
        --step "find-hidden class=ApplicationClass \"title=Corvanel Grandis\"" \
        --step "expect-window class=#32770 \"title=Enter file name:\"" \
        --step "clock" \
        --step "fill-file \"$(dos "$2")\"" \
        --step "clock" \
        --step "expect-window title~=Converted" \
        --step "clock" \
        --step "memory" \
        --step "press OK" \
        --step "expect-exit 0" >"$work/driver.log" 2>&1 || {
        cat "$work/driver.log" >&2; echo "the conversion of $1 failed" >&2; exit 1; }
    [ -s "$2" ] || { echo "no star file from $1" >&2; exit 1; }
    awk '/^ok: clock/ {c[n++]=$3} /^ok: memory peak/ {m=$4}
         END {print c[0], c[2], c[1], m}' "$work/driver.log"
}

# The start-up: the quickest of three runs, since the first run after a
# build also loads what the system has not cached yet.
python3 "$top/tools/make_synthetic_catalogue.py" 10 "$work/synthetic-10.txt"
base_dialog=
for _ in 1 2 3; do
    read -r dialog _ _ _ < <(convert "$work/synthetic-10.txt" "$work/synthetic-10.ssd")
    base_dialog=$(awk -v a="$dialog" -v b="${base_dialog:-$dialog}" 'BEGIN {print (a < b ? a : b)}')
done

printf '%-9s %12s %11s %11s %7s %11s %11s %6s %9s %9s\n' objects objects/s convert "GNU sort" ratio \
       "peak mem" "input" ratio wait start-up
for n in ${counts[@]}; do
    text=$work/synthetic-$n.txt
    [ -f "$text" ] || python3 "$top/tools/make_synthetic_catalogue.py" "$n" "$text"
    start=$(date +%s.%N)
    LC_ALL=C sort -t "$(printf '\t')" -k6,6n "$text" >/dev/null
    sort_time=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {print b - a}')
    read -r dialog done after peak < <(convert "$text" "$work/synthetic-$n.ssd")
    size=$(stat -c %s "$text")
    awk -v n="$n" -v d="$dialog" -v b="$base_dialog" -v e="$done" -v a="$after" \
        -v s="$sort_time" -v p="$peak" -v z="$size" 'BEGIN {
        t = (d - b) + (e - a)
        w = d + (e - a)
        if (t < 0.1) {  # lost in the start-up time measured beside it
            printf "%-9d %12s %11s %10.2fs %7s %10.1fM %10.1fM %6.2f %8.2fs %8.2fs\n",
                   n, "-", "< 0.1s", s, "-", p / 1048576, z / 1048576, p / z, w, b
            exit
        }
        printf "%-9d %12.0f %10.2fs %10.2fs %7.2f %10.1fM %10.1fM %6.2f %8.2fs %8.2fs\n",
               n, n / t, t, s, t / s, p / 1048576, z / 1048576, p / z, w, b }'
done
