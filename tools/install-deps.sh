#!/usr/bin/env bash
# Installs what the build and the tests need, when it is missing (Debian, as root).
set -euo pipefail

need=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64)
command -v cmake  >/dev/null || need+=(cmake)
command -v make   >/dev/null || need+=(make)
command -v python3 >/dev/null || need+=(python3)
command -v wine   >/dev/null || need+=(wine wine64)
[ -x /usr/lib/wine/wine64 ] || need+=(wine64)
command -v Xvfb   >/dev/null || need+=(xvfb)
command -v openbox >/dev/null || need+=(openbox)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
# The position tests compare the printer with an independent ephemeris.
/usr/bin/python3 -c "import ephem" 2>/dev/null || need+=(python3-ephem)
# The movie tests play the recorded movies with a player's tools.
command -v ffprobe >/dev/null || need+=(ffmpeg)

if [ ${#need[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${need[@]}"
fi
