#!/usr/bin/env python3
"""Builds the third act's input script by playing the game: each step of the route is
tried in the real game (headless, seed 1) and cut where the game is ready for the next
one, so the script keeps working when a random battle falls on another step.

    make_route.py BUILD_DIR OUT_DIR [ACT]

ACT (act3 when omitted) names the act: BUILD_DIR holds vesk, tests/vesk_ACT_start_save
and material/; the steps are route_common.py, then ACT/route_steps.py of the scenario
folder. OUT_DIR gets route.txt (the input script) and checkpoints.json (frames and what
the game shows there)."""
import json, os, shutil, subprocess, sys, tempfile

BUILD, OUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
ACT = sys.argv[3] if len(sys.argv) > 3 else "act3"
HERE = os.path.dirname(os.path.abspath(__file__))
WORK = tempfile.mkdtemp(prefix=f"vesk-{ACT}-route-")


def prepare_data(dest):
    os.makedirs(os.path.join(dest, "material"), exist_ok=True)
    src = os.path.join(BUILD, "material")
    for name in os.listdir(src):
        if name == "Data":
            continue
        link = os.path.join(dest, "material", name)
        if not os.path.exists(link):
            os.symlink(os.path.join(src, name), link)
    subprocess.run([os.path.join(BUILD, "tests", f"vesk_{ACT}_start_save"), dest], check=True)


DATA = os.path.join(WORK, "data")
prepare_data(DATA)
presses = []      # (frame, key)
frame = 0
checkpoints = []  # (frame, name)


def script_text(upto=None):
    return "".join(f"{f} {k}\n" for f, k in presses if upto is None or f <= upto)


def run(last, dumps):
    path = os.path.join(WORK, "script.txt")
    with open(path, "w") as fh:
        fh.write(script_text())
    cmd = [os.path.join(BUILD, "vesk"), "--headless", "--fast", "--seed", "1", "--frames", str(last + 1),
           "--input", path, "--data", DATA]
    for f in dumps:
        cmd += ["--dump-state", f"{f}:{WORK}/d{f}.json"]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    out = {}
    for f in dumps:
        with open(f"{WORK}/d{f}.json") as fh:
            out[f] = json.load(fh)
    return out


def scenes(d):
    return {k for k, v in d["scenes"].items() if v == 1}


def field_ready(d):
    s = scenes(d)
    return ("SCENE_FIELD" in s and "SCENE_MESSAGE" not in s and "SCENE_BATTLE" not in s and
            "SCENE_BATTLE_RESULT" not in s and "SCENE_EVENT" not in s and d["field"]["fieldState"] == 2
            and d["fade"]["fadeInActive"] == 0 and d["fade"]["fadeOutActive"] == 0
            and d["field"]["moving"] == 0)


def until(pred, key, gap, limit, what):
    """Presses key every gap frames from the current frame until pred holds on the frame
    before a press; the presses from there on are dropped."""
    global frame
    start = frame
    trial = [start + i * gap for i in range(limit // gap)]
    for f in trial:
        presses.append((f + 1, key))
    got = run(trial[-1] + gap, trial)
    for f in trial:
        if pred(got[f]):
            presses[:] = [p for p in presses if p[0] <= f]
            frame = f + 1
            return got[f]
    raise SystemExit(f"{what}: not reached by frame {trial[-1]} ({describe(got[trial[-1]])})")


def describe(d):
    return f"scenes {sorted(scenes(d))} map {d['field']['currentMap']} cell {d['field']['leaderCell']}"


def talk_through(what, limit=3000):
    """Confirms through dialogue and story scenes until the field waits for input."""
    return until(field_ready, "Z", 10, limit, what)


def fight_through(what, limit=12000):
    return until(field_ready, "Z", 10, limit, what)


DELTA = {"Up": (0, -1), "Down": (0, 1), "Left": (-1, 0), "Right": (1, 0)}


def walk(key, steps, what, turn_only=False):
    """Walks steps cells (or only turns toward key when turn_only). A message that opens
    on the way (a map's entry line, a trap) is confirmed through, a random battle fought
    through with confirm; then the rest of the steps are walked."""
    global frame
    dx, dy = DELTA[key]
    d = run(frame, [frame])[frame]
    if not field_ready(d):
        d = talk_through(f"{what}: before walking")
    cell = d["field"]["leaderCell"]
    start_map = d["field"]["currentMap"]
    goal = cell if turn_only else [cell[0] + dx * steps, cell[1] + dy * steps]
    blocked = 0
    for attempt in range(40):
        left = abs(goal[0] - cell[0]) + abs(goal[1] - cell[1])
        if left == 0 and (not turn_only or attempt > 0):
            return d
        n = max(left, 1)
        trial = [frame + i * 17 for i in range(n)]
        for f in trial:
            presses.append((f + 1, key))
        ends = [f + 17 for f in trial]
        got = run(ends[-1], ends)
        stop = None
        for i, f in enumerate(ends):
            g = got[f]
            want = cell if turn_only else [cell[0] + dx * (i + 1), cell[1] + dy * (i + 1)]
            if not field_ready(g) or g["field"]["leaderCell"] != want:
                stop = i
                break
        if stop is None:
            frame = ends[-1]
            d = got[frame]
            cell = d["field"]["leaderCell"]
            if turn_only:
                return d
            continue
        presses[:] = [p for p in presses if p[0] <= trial[stop] + 1]
        frame = ends[stop]
        g = got[frame]
        before = cell if turn_only else [cell[0] + dx * stop, cell[1] + dy * stop]
        if field_ready(g) and g["field"]["leaderCell"] == before:
            # Someone wandering stands in the way: wait for them to move on.
            blocked += 1
            if blocked > 8:
                raise SystemExit(f"{what}: blocked at {before} going {key}")
            frame += 40
            d = g
            cell = before
            continue
        d = talk_through(f"{what}: a message or a battle on the way", limit=15000)
        if d["field"]["currentMap"] != start_map:
            return d  # the last step was onto a warp
        cell = d["field"]["leaderCell"]
    raise SystemExit(f"{what}: gave up at {cell}")


def confirm_to(pred, what, limit=3000, key="Z", gap=10):
    return until(pred, key, gap, limit, what)


def save_route():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "route.txt"), "w") as fh:
        fh.write(f"# The {ACT} route from its start save; written by make_route.py.\n" +
                 script_text(checkpoints[-1]["frame"] if checkpoints else 0))
    with open(os.path.join(OUT, "checkpoints.json"), "w") as fh:
        json.dump(checkpoints, fh, indent=1, ensure_ascii=False)


def mark(name):
    """A checkpoint; the route up to here is written at once, so a long build that is
    stopped still leaves a route that plays to its last checkpoint."""
    checkpoints.append({"frame": frame, "name": name})
    save_route()
    print(f"{frame}: {name}", flush=True)


if __name__ == "__main__":
    exec(open(os.path.join(HERE, "route_common.py")).read())
    exec(open(os.path.join(HERE, "..", ACT, "route_steps.py")).read())
    save_route()
    shutil.rmtree(WORK, ignore_errors=True)
