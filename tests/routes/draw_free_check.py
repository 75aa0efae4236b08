#!/usr/bin/env python3
"""Checks that drawing never changes the game: plays every route twice, headless, once
drawing every frame (--draw-every-frame) and once drawing none, dumps the state at each
of the route's checkpoints and compares the dumps byte for byte.

    draw_free_check.py BUILD_DIR [ROUTE...]

ROUTE names one of the routes below (default: all). Each run gets a fresh home and data
directory; a route with a fixture starts from the save that program writes. Exits 1 and
names the first differing key of every differing checkpoint."""
import json, os, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
# name -> [(route file without extension, fixture or None)], played in one home in order.
ROUTES = {
    "prologue": [(os.path.join(HERE, "prologue"), None)],
    "whole_game": [(os.path.join(HERE, "whole_game"), None), (os.path.join(HERE, "load_after"), None)],
    "act3": [(os.path.join(TESTS, "scenario", "act3", "route"), "vesk_act3_start_save")],
    "act4": [(os.path.join(TESTS, "scenario", "act4", "route"), "vesk_act4_start_save")],
    "side": [(os.path.join(HERE, "side"), "vesk_side_start_save")],
    "side_late": [(os.path.join(HERE, "side_late"), "vesk_side_late_save")],
    "battle": [(os.path.join(TESTS, "scenario", "battle", "route"), "vesk_battle_start_save")],
}


def prepare(build, work, fixture, env):
    data = os.path.join(work, "data")
    os.makedirs(os.path.join(data, "material", "Data"))
    src = os.path.join(build, "material")
    for name in os.listdir(src):
        if name != "Data":
            os.symlink(os.path.join(src, name), os.path.join(data, "material", name))
    if fixture:
        # The fixture writes the first book of the data home: the run's own, never the user's.
        subprocess.run([os.path.join(build, "tests", fixture), data], check=True, env=env,
                       stdout=subprocess.DEVNULL)
    return data


def play(build, legs, work, draw):
    """Plays the legs in one home; returns {checkpoint label: dump text}."""
    env = dict(os.environ)
    for var, sub in (("HOME", "home"), ("XDG_DATA_HOME", "home/data"), ("XDG_CONFIG_HOME", "home/config")):
        env[var] = os.path.join(work, sub)
    data = prepare(build, work, legs[0][1], env)
    out = {}
    for n, (route, _) in enumerate(legs):
        marks = {c["name"]: c["frame"] for c in json.load(open(route + ".checkpoints.json"))}
        cmd = [os.path.join(build, "vesk"), "--headless", "--fast", "--seed", "1", "--input", route + ".txt",
               "--frames", str(max(marks.values()) + 1), "--data", data]
        if draw:
            cmd.append("--draw-every-frame")
        for name, f in marks.items():
            cmd += ["--dump-state", "%d:%s" % (f, os.path.join(work, "%d-%d.json" % (n, f)))]
        subprocess.run(cmd, check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for name, f in marks.items():
            out["%s: %s (frame %d)" % (os.path.basename(os.path.dirname(route)) + "/" + os.path.basename(route),
                                       name, f)] = open(os.path.join(work, "%d-%d.json" % (n, f))).read()
    return out


def first_difference(a, b, path=""):
    if type(a) is not type(b):
        return path or "/"
    if isinstance(a, dict):
        for k in sorted(set(a) | set(b)):
            if k not in a or k not in b:
                return path + "/" + k
            d = first_difference(a[k], b[k], path + "/" + k)
            if d:
                return d
        return None
    if isinstance(a, list):
        if len(a) != len(b):
            return path + " (length)"
        for i, (x, y) in enumerate(zip(a, b)):
            d = first_difference(x, y, "%s/%d" % (path, i))
            if d:
                return d
        return None
    return None if a == b else path


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    build = os.path.abspath(sys.argv[1])
    names = sys.argv[2:] or list(ROUTES)
    failed = False
    for name in names:
        with tempfile.TemporaryDirectory(prefix="vesk-drawfree-") as tmp:
            drawn = play(build, ROUTES[name], os.path.join(tmp, "drawn"), True)
            bare = play(build, ROUTES[name], os.path.join(tmp, "bare"), False)
        same = 0
        for label, text in drawn.items():
            if text == bare[label]:
                same += 1
                continue
            failed = True
            print("%s: differs at %s" % (label, first_difference(json.loads(text), json.loads(bare[label]))))
        print("%s: %d of %d checkpoints identical" % (name, same, len(drawn)))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
