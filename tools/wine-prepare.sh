#!/usr/bin/env bash
# Prepares Wine for a run in a build tree: a prefix of its own, a persistent
# wineserver, wineboot done once, and an Xvfb display for windows.
# Every background process has its output sent away, so that a runner reading
# our pipes (ctest) is never left waiting on them.
set -euo pipefail
build=${1:?usage: wine-prepare.sh BUILD_DIR}
build=$(cd "$build" && pwd)

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
# No Mono or Gecko installers; and no debugger for a program that crashes,
# which would otherwise wait there for someone and hold the run until its
# timeout.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
mkdir -p "$WINEPREFIX"

# The display: reuse ours while its server lives, else start a new one.
display_file="$build/xvfb-display"
alive=0
if [ -f "$display_file" ]; then
    n=$(cat "$display_file")
    if [ -f "/tmp/.X$n-lock" ] && kill -0 "$(tr -d ' ' < "/tmp/.X$n-lock")" 2>/dev/null; then
        alive=1
    fi
fi
if [ $alive -eq 0 ]; then
    n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    setsid Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    echo "$n" > "$display_file"
fi
export DISPLAY=":$n"

# A window manager on the display. Without one, Wine waits two seconds for
# every window it hides or destroys to be acknowledged as withdrawn, which
# would make each window test crawl; a plain stacking manager answers at once.
wm_file="$build/xvfb-wm"
if ! { [ -f "$wm_file" ] && kill -0 "$(cat "$wm_file")" 2>/dev/null; }; then
    setsid openbox </dev/null >/dev/null 2>&1 &
    echo $! > "$wm_file"
    # It takes the display well before the first window maps: wineboot
    # below alone takes longer than its start.
fi

setsid wineserver -p </dev/null >/dev/null 2>&1 || true
wineboot -i </dev/null >/dev/null 2>&1 || true

