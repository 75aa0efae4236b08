#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Estimates how long a new player takes to play the game through, from what the routes
measure and a stated model of what a player does differently from a route.

    playtime.py BUILD_DIR

Plays tests/routes/whole_game.txt headless (and the free scenarios' routes side.txt and
side_late.txt from their fixtures) and reads the frames each scene was active (`scenes.visited` of the last
state dump). Counts the readable Japanese characters of the scripts (as story_chars.py
does: the story files for the main story and the free scenarios, the map files for the
townsfolk). Then adds what a
route does not do: it confirms every battle command at once, reads nothing, walks the
shortest path and never loses. The model's figures are the constants below; change them
to see how much the estimate leans on each."""
import glob, json, os, re, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FPS = 60

BATTLE_FACTOR = 2.0     # a player reads the menus and picks each command: twice the frames
READ_CHARS_PER_SECOND = 7.0  # Japanese read at leisure: a full 22-character line in about 3 s
TALK_SHARE = 0.5        # of the townsfolk's and side events' lines, a player reads half
WALK_FACTOR = 3.0       # dead ends, side rooms, chests and looking around: three times the walking
MENU_MINUTES = 1.0      # per chapter: camp, equipment, items, the shop, a save
RETRY_SHARE = 0.10      # battle time played again after a lost boss or a wipe


def play(build, route, fixture=None):
    """Plays route (without .txt) in a fresh home; returns the state dump after its last
    checkpoint."""
    last = json.load(open(route + ".checkpoints.json"))[-1]["frame"]
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, HOME=work, XDG_DATA_HOME=os.path.join(work, "d"),
                   XDG_CONFIG_HOME=os.path.join(work, "c"))
        data = os.path.join(work, "data")
        os.makedirs(os.path.join(data, "material", "Data"))
        for name in os.listdir(os.path.join(build, "material")):
            if name != "Data":
                os.symlink(os.path.join(build, "material", name), os.path.join(data, "material", name))
        if fixture:
            subprocess.run([os.path.join(build, "tests", fixture), data], check=True, env=env,
                           stdout=subprocess.DEVNULL)
        dump = os.path.join(work, "end.json")
        subprocess.run([os.path.join(build, "vesk"), "--headless", "--fast", "--seed", "1", "--data", data,
                        "--input", route + ".txt", "--frames", str(last + 1), "--dump-state", f"{last}:{dump}"],
                       check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return json.load(open(dump))


def chars_in(paths):
    """The readable Japanese characters of the scripts in paths (story_chars.py counts the same)."""
    sys.path.insert(0, HERE)
    from story_chars import readable_chars
    return sum(readable_chars(open(p, encoding="utf-8").read()) for p in paths)


def minutes(frames):
    return frames / FPS / 60


def estimate(label, dump, story_chars, talk_chars, chapters):
    visited = dump["scenes"]["visited"]
    battle = visited.get("SCENE_BATTLE", 0) + visited.get("SCENE_BATTLE_RESULT", 0)
    walking = visited.get("SCENE_FIELD", 0)
    shown = visited.get("SCENE_MESSAGE", 0)
    route = dump["frame"] + 1
    reading = (story_chars + TALK_SHARE * talk_chars) / READ_CHARS_PER_SECOND * FPS
    rows = [
        (f"{label}: the route as played", minutes(route)),
        ("battles, commands chosen", minutes(battle * (BATTLE_FACTOR - 1))),
        ("reading, beyond the route's message frames", minutes(max(0.0, reading - shown))),
        ("exploring beyond the shortest path", minutes(walking * (WALK_FACTOR - 1))),
        ("menus, shops, saves", MENU_MINUTES * chapters),
        ("battles played again", minutes(battle * BATTLE_FACTOR * RETRY_SHARE)),
    ]
    for name, value in rows:
        print(f"| {name} | {value:.1f} |")
    return sum(v for _, v in rows)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    build = os.path.abspath(sys.argv[1])
    story = os.path.join(ROOT, "content", "story")
    main_files = [os.path.join(story, n) for n in ("opening.toml", "prologue.toml")] + \
        sorted(glob.glob(os.path.join(story, "chapter*.toml")))
    chapters = len(main_files) - 1
    maps = sorted(glob.glob(os.path.join(ROOT, "content", "maps", "*.toml")))
    print("| Part | Minutes |\n|---|---|")
    total = estimate("main story", play(build, os.path.join(ROOT, "tests", "routes", "whole_game")),
                     chars_in(main_files), chars_in(maps), chapters)
    # The free scenarios: early ones from the end of the first act, late ones past the mist.
    routes = os.path.join(ROOT, "tests", "routes")
    for name, fixture, lines in (("side", "vesk_side_start_save", "sidestories.toml"),
                                 ("side_late", "vesk_side_late_save", "sidestories_late.toml")):
        if os.path.exists(os.path.join(routes, name + ".txt")):
            total += estimate(f"free scenarios ({name})", play(build, os.path.join(routes, name), fixture),
                              chars_in([os.path.join(story, lines)]), 0, 0)
    print(f"| **total** | **{total:.0f} ({total / 60:.1f} h)** |")


if __name__ == "__main__":
    main()
