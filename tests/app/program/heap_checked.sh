#!/usr/bin/env bash
# Runs some of the application's tests under Wine's heap checking: every
# heap is checked at each allocation and release, and a damaged block is
# reported as a heap error. The tests must pass and no heap error may come;
# the tracing that comes with the checking is dropped on the way.
# Usage: heap_checked.sh WINE_RUN TEST_PROGRAM GTEST_FILTER
set -u
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
exec 3>&1
CORVANEL_WINEDEBUG=+heap "$1" "$2" --gtest_color=no --gtest_filter="$3" 2>&1 1>&3 |
    grep -a "err:heap" >"$errors"
status=${PIPESTATUS[0]}
if [ -s "$errors" ]; then
    echo "Wine found damaged heap blocks:"
    head -n 20 "$errors"
    exit 1
fi
exit "$status"
