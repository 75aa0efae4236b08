#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Screenshots of the camp, the character screens and character creation, played from
the title on a save written by vesk_menu_save (optionally with the longest names). Each
step presses a key and waits on the state dump until the game is ready for the next.

    menu_shots.py BUILD_DIR OUT_DIR [long] [VESK]

VESK (default BUILD_DIR/vesk) and its material/ beside it are what is played."""
import json, os, subprocess, sys, tempfile

BUILD, OUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
LONG = len(sys.argv) > 3 and sys.argv[3] == "long"
EXE = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else os.path.join(BUILD, "vesk")
WORK = tempfile.mkdtemp(prefix="vesk-menu-shots-")
DATA = os.path.join(WORK, "data")
os.makedirs(os.path.join(DATA, "material"), exist_ok=True)
src = os.path.join(os.path.dirname(EXE), "material")
for name in os.listdir(src):
    if name != "Data":
        os.symlink(os.path.join(src, name), os.path.join(DATA, "material", name))
subprocess.run([os.path.join(BUILD, "tests", "vesk_menu_save"), DATA] + (["long"] if LONG else []), check=True)
os.makedirs(OUT, exist_ok=True)
presses, shots, frame = [], [], 0


def run(last, dumps, shots_now=()):
    path = os.path.join(WORK, "script.txt")
    with open(path, "w") as fh:
        fh.write("".join(f"{f} {k}\n" for f, k in presses))
    cmd = [EXE, "--headless", "--fast", "--seed", "1", "--frames", str(last + 1), "--input", path, "--data", DATA]
    for f in dumps:
        cmd += ["--dump-state", f"{f}:{WORK}/d{f}.json"]
    for f, p in shots_now:
        cmd += ["--screenshot", f"{f}:{p}"]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return {f: json.load(open(f"{WORK}/d{f}.json")) for f in dumps}


def scenes(d):
    return {k for k, v in d["scenes"].items() if v == 1}


def idle(d):
    return d["fade"]["fadeInActive"] == 0 and d["fade"]["fadeOutActive"] == 0


def wait(pred, what, limit=600, gap=5):
    global frame
    trial = [frame + i * gap for i in range(1, limit // gap)]
    got = run(trial[-1], trial)
    for f in trial:
        if pred(got[f]):
            frame = f
            return got[f]
    raise SystemExit(f"{what}: not reached ({sorted(scenes(got[trial[-1]]))})")


def press(key, pred, what, limit=600):
    global frame
    presses.append((frame + 25, key))
    frame += 26
    return wait(pred, what, limit)


def shot(name):
    global frame
    shots.append((frame + 30, os.path.join(OUT, name + ".png")))
    frame += 31


def in_scene(s, extra=lambda d: True):
    return lambda d: s in scenes(d) and idle(d) and "SCENE_MESSAGE" not in scenes(d) and extra(d)


def char(state, extra=lambda d: True):
    return in_scene("SCENE_CHARACTER", lambda d: d["character"]["charState"] == state and extra(d))


wait(lambda d: "SCENE_TITLE" in scenes(d) and idle(d), "title")
press("Z", lambda d: True, "prompt", 40)
press("Down", lambda d: True, "continue", 40)
press("Z", in_scene("SCENE_LOAD"), "the load screen")
press("Z", in_scene("SCENE_STORY_SELECT"), "the story select", 900)
for _ in range(30):
    d = run(frame, [frame])[frame]
    if "SCENE_MESSAGE" not in scenes(d) and d["story"]["storySelectState"] in (1, 10) and idle(d):
        break
    press("Z", lambda d: True, "confirm through", 40)
camp_ready = in_scene("SCENE_CAMP", lambda d: d["camp"]["campState"] == 1)
press("X", camp_ready, "the camp")
shot("camp")
press("Down", camp_ready, "装備")
press("Down", camp_ready, "メンバー")
press("Z", char(2), "the status tab")
shot("status")
press("Right", char(2), "技術 tab")
press("Z", char(40), "technique list")
shot("techniques")
press("X", char(2), "back")
press("Right", char(2), "特異 tab")
press("Z", char(1000), "trait list")
shot("traits")
press("X", char(2), "back")
press("Right", char(2), "装備 tab")
press("Z", char(10), "equipment rows")
press("Down", char(10), "head row")
press("Z", char(11), "item list")
shot("equipment_preview")
press("X", char(10), "rows")
press("Up", char(10), "weapon row")
press("Z", char(30), "development")
shot("development")
press("Down", char(30), "target")
shot("development_target")
presses.append((frame + 25, "X")); frame += 26
presses.append((frame + 25, "X")); frame += 26
run(frame + 200, [], shots)
print("shots in", OUT)
