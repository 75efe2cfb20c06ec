#!/usr/bin/env bash
# Configures and builds everything into build/ (or $CORVANEL_BUILD).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANEL_BUILD:-$top/build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs"
