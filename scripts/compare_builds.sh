#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a route in two builds of the game (e.g. GCC's and clang's) and compares what
# they show and hold: a screenshot and a state dump every STEP frames must be the same
# bytes in both.
#   scripts/compare_builds.sh BUILD_A BUILD_B [ROUTE] [STEP]
# ROUTE defaults to tests/routes/prologue.txt, STEP to 500 frames.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
a=$1 b=$2
route=${3:-$root/tests/routes/prologue.txt}
step=${4:-500}
last=$(awk '$1 !~ /^#/ && NF { split($1, r, "-"); n = r[length(r)] } END { print n + 60 }' "$route")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for side in a b; do
    build=${!side}
    args=()
    for ((f = step; f <= last; f += step)); do
        args+=(--screenshot "$f:$work/$side/shot-$f.png" --dump-state "$f:$work/$side/state-$f.json")
    done
    mkdir -p "$work/$side/home"
    HOME="$work/$side/home" XDG_DATA_HOME="$work/$side/home/data" XDG_CONFIG_HOME="$work/$side/home/config" \
        "$build/vesk" --headless --fast --seed 1 --frames "$last" --input "$route" "${args[@]}" >/dev/null
done
shots=$(ls "$work/a" | grep -c '^shot-')
if diff -r -x home "$work/a" "$work/b" >/dev/null; then
    echo "same: $shots screenshots and $shots state dumps of $(basename "$route") up to frame $last"
else
    diff -r -x home -q "$work/a" "$work/b" || true
    exit 1
fi
