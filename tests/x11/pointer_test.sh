#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The mouse pointer over the game: shown in a window, hidden in fullscreen, as F4 and
# Alt+Enter switch, on a private Xvfb display with the real game.
#   pointer_test.sh VESK_EXE POINTER_STATE_EXE
set -euo pipefail
game=$1 probe=$2
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(cat "$work/display")

mkdir -p "$work/home"
HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
    SDL_AUDIODRIVER=dummy "$game" >"$work/game.log" 2>&1 &
pids+=($!)
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "${pids[1]}" | head -1)
xdotool windowfocus --sync "$window"

failures=0
expect() {  # what the pointer over the middle of the screen must look like, and why
    local want=$1 why=$2 got=
    for _ in $(seq 30); do  # the game acts on the key at its next frame
        # Xvfb starts the pointer at the middle (512, 384): a --sync move to where it
        # already is waits for a motion that never comes, so both points differ from it.
        xdotool mousemove --sync 500 370 mousemove --sync 510 380
        got=$("$probe")
        [ "$got" = "$want" ] && break
        sleep 0.1
    done
    if [ "$got" = "$want" ]; then
        echo "ok: $why: $got"
    else
        echo "FAILED: $why: the pointer is $got, not $want"
        failures=$((failures + 1))
    fi
}
expect shown "in a window"
xdotool key F4
expect hidden "fullscreen after F4"
xdotool key F4
expect shown "a window again after F4"
xdotool key alt+Return
expect hidden "fullscreen after Alt+Enter"
xdotool key alt+Return
expect shown "a window again after Alt+Enter"
if [ "$failures" -ne 0 ]; then
    cat "$work/game.log"
    exit 1
fi
