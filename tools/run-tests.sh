#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under Wine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANEL_BUILD:-$top/build}
"$top/tools/install-deps.sh"
CORVANEL_BUILD="$build" "$top/tools/build.sh"
"$top/tools/wine-prepare.sh" "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 300
