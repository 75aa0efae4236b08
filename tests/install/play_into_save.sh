#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays an installed game headless from the title into a save, as a player would: the
# prologue route up to the story select's top menu, then three rows down to the save
# entry and the first book. HOME and the XDG directories are set to WORK_DIR/home,
# WORK_DIR/data and WORK_DIR/config; the game runs from WORK_DIR (not the build tree,
# so it cannot find material/ in the current directory). Ends with status 1 and says
# why when the game fails or leaves no save.
# usage: play_into_save.sh VESK_BINARY ROUTES_DIR WORK_DIR
set -euo pipefail
vesk=$1
routes=$2
work=$3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

back=$(awk -F'[:,]' '/"frame"/ { f = $2 + 0 } /"name": "story select"/ { print f }' \
  "$routes/prologue.checkpoints.json")
[ -n "$back" ] || fail "the prologue route has no 'story select' checkpoint"
route=$work/route.txt
awk -v last="$back" '/^#/ || $1 + 0 <= last' "$routes/prologue.txt" >"$route"
printf '%d Down\n%d Down\n%d Down\n%d Z\n%d Z\n' $((back + 10)) $((back + 30)) $((back + 50)) \
  $((back + 70)) $((back + 170)) >>"$route"
end=$((back + 260))

export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
cd "$work"
"$vesk" --headless --fast --seed 1 --frames "$end" --input "$route" \
  --dump-state $((end - 1)):"$work/end.json" 2>"$work/stderr" || {
  cat "$work/stderr" >&2
  fail "the installed game did not run"
}
[ -s "$XDG_DATA_HOME/vesk/DravimondSeveData1" ] || {
  cat "$work/stderr" >&2
  ls -lR "$work/data" >&2 || true
  fail "no save in $XDG_DATA_HOME/vesk"
}
[ -s "$XDG_DATA_HOME/vesk/DravimondSystemData" ] || fail "no slot summary in $XDG_DATA_HOME/vesk"
