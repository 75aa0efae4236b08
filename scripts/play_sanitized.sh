#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the whole game from the title to the credits and its last save (tests/routes/
# whole_game.txt), then a new start that loads that save (load_after.txt), with a game
# built with AddressSanitizer and UndefinedBehaviorSanitizer: a memory fault or undefined
# behaviour anywhere in real play stops the game with a report and fails this script.
#   scripts/play_sanitized.sh SANITIZED_BUILD DATA_BUILD
# SANITIZED_BUILD holds the game built with -DVESK_SANITIZE=ON; DATA_BUILD the material/
# it plays (a normal build's). Each play's last state dump is checked to have got where
# the route goes: the credits seen and book I saved, then that book loaded.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$1/vesk
data=$2
routes=$root/tests/routes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
# Leaks of a program at its end are not looked for (the unit tests look for them; the
# system's libraries keep some on purpose); everything else stops the game.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The frame of a checkpoint of a route.
frame_of() {
    python3 -c 'import json, sys
print(next(c["frame"] for c in json.load(open(sys.argv[1])) if c["name"] == sys.argv[2]))' \
        "$routes/$1.checkpoints.json" "$2"
}

play() {  # ROUTE CHECKPOINT
    local last
    last=$(frame_of "$1" "$2")
    local started=$SECONDS
    local status=0
    "$game" --headless --fast --seed 1 --frames $((last + 1)) --input "$routes/$1.txt" \
        --data "$data" --dump-state "$last:$work/$1.json" >"$work/$1.out" 2>"$work/$1.err" ||
        status=$?
    if [ "$status" != 0 ]; then
        echo "play_sanitized: $1 stopped (status $status):" >&2
        grep -v '^vesk: \|^sound: ' "$work/$1.err" | head -60 >&2
        exit 1
    fi
    echo "play_sanitized: $1 played to frame $last in $((SECONDS - started)) s"
}

play whole_game "the end"
play load_after loaded
python3 - "$work/whole_game.json" "$work/load_after.json" <<'EOF'
import json, sys
end, loaded = (json.load(open(p)) for p in sys.argv[1:3])
faults = []
if end["scenes"]["visited"]["SCENE_ENDING"] <= 0:
    faults.append("whole_game never reached the credits")
if end["save"]["summaries"][0]["empty"] != 0:
    faults.append("whole_game left book I empty")
if loaded["scenes"]["SCENE_STORY_SELECT"] != 1 or loaded["gold"] != end["gold"]:
    faults.append("load_after did not go on with the game saved last")
for f in faults:
    print("play_sanitized: " + f, file=sys.stderr)
sys.exit(1 if faults else 0)
EOF
echo "play_sanitized: both routes played clean under ASan and UBSan"
