#!/usr/bin/env python3
"""Builds an input script by playing the game: each step of a route is tried in the real
game (headless, seed 1) and cut where the game is ready for the next one, so the script
keeps working when a battle lasts longer or a random encounter falls on another step.

    make_route.py BUILD_DIR STEPS.py OUT_DIR NAME [FIXTURE]

BUILD_DIR holds vesk and material/; STEPS.py is the route, written with the helpers
below; OUT_DIR gets NAME.txt (the input script, up to the last checkpoint) and
NAME.checkpoints.json (the frames it marked and their names). FIXTURE, a program in
BUILD_DIR/tests, writes a start save into the data directory first. The games it starts
keep their saves and settings in a temporary home of their own."""
import json, os, shutil, subprocess, sys, tempfile

if len(sys.argv) not in (5, 6):
    raise SystemExit(__doc__)
BUILD, STEPS, OUT = (os.path.abspath(a) for a in sys.argv[1:4])
NAME = sys.argv[4]
FIXTURE = sys.argv[5] if len(sys.argv) == 6 else None
WORK = tempfile.mkdtemp(prefix="vesk-route-")
# The games it starts keep their saves and settings in a home of their own.
for var, sub in (("HOME", "home"), ("XDG_DATA_HOME", "home/data"), ("XDG_CONFIG_HOME", "home/config")):
    os.environ[var] = os.path.join(WORK, sub)


def prepare_data(dest):
    os.makedirs(os.path.join(dest, "material"), exist_ok=True)
    src = os.path.join(BUILD, "material")
    for name in os.listdir(src):
        if name == "Data":
            continue
        link = os.path.join(dest, "material", name)
        if not os.path.exists(link):
            os.symlink(os.path.join(src, name), link)
    if FIXTURE:
        subprocess.run([os.path.join(BUILD, "tests", FIXTURE), dest], check=True,
                       stdout=subprocess.DEVNULL)


DATA = os.path.join(WORK, "data")
prepare_data(DATA)


class Game:
    """One run of the game in serve mode: it pauses after every step and takes the next
    keys from us, so the route is built in a single pass."""

    def __init__(self):
        cmd = [os.path.join(BUILD, "vesk"), "--headless", "--fast", "--seed", "1", "--serve", "--data", DATA]
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.played = self.answer("at")  # frame 0

    def answer(self, want):
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise SystemExit(f"the game stopped (exit status {self.proc.wait()})")
            if line.startswith("@"):
                word, _, rest = line[1:].strip().partition(" ")
                if word != want:
                    raise SystemExit(f"the game answered '{line.strip()}' where '@{want}' was due")
                return int(rest) if want == "at" else rest

    def send(self, command, want="ok"):
        self.proc.stdin.write(command + "\n")
        return self.answer(want)

    def play_to(self, f):
        if f > self.played:
            self.played = self.send(f"run {f - self.played}", "at")

    def state(self):
        path = os.path.join(WORK, "state.json")
        self.send(f"dump {path}")
        with open(path) as fh:
            return json.load(fh)


class Presses(list):
    """The route's presses, (frame, key); each one is handed to the game as it is added."""

    def append(self, p):
        GAME.send(f"{p[0]} {p[1]}")
        super().append(p)

    def extend(self, ps):
        for p in ps:
            self.append(p)


GAME = Game()
presses = Presses()
frame = 0
checkpoints = []  # (frame, name)


def script_text(upto=None):
    return "".join(f"{f} {k}\n" for f, k in sorted(presses) if upto is None or f <= upto)


def state_at(f):
    """The state after frame f (the game plays up to it)."""
    GAME.play_to(f)
    return GAME.state()


def run(last, dumps):
    """The states after each of the frames in dumps."""
    return {f: state_at(f) for f in sorted(dumps)}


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
    before a press."""
    global frame
    start = frame
    while frame - start < limit:
        d = state_at(frame)
        if pred(d):
            frame += 1
            return d
        presses.append((frame + 1, key))
        frame += gap
    raise SystemExit(f"{what}: not reached by frame {frame} ({describe(d)})")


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
    through with confirm; then the rest of the steps are walked. Stops early when a step
    leads off the line (a warp, stairs or a pit)."""
    global frame
    dx, dy = DELTA[key]
    d = state_at(frame)
    if not field_ready(d):
        d = talk_through(f"{what}: before walking")
    cell = d["field"]["leaderCell"]
    start_map, start = d["field"]["currentMap"], cell
    goal = cell if turn_only else [cell[0] + dx * steps, cell[1] + dy * steps]

    def on_the_way(c):
        return all(min(a, b) <= v <= max(a, b) for a, b, v in zip(start, goal, c))

    blocked = 0
    while turn_only or cell != goal:
        presses.append((frame + 1, key))
        frame += 17
        d = state_at(frame)
        want = cell if turn_only else [cell[0] + dx, cell[1] + dy]
        here = d["field"]["leaderCell"]
        if field_ready(d) and here == want:
            cell = want
            if turn_only:
                return d
            continue
        if field_ready(d) and here == cell:
            # Someone wandering stands in the way: wait for them to move on.
            blocked += 1
            if blocked > 8:
                raise SystemExit(f"{what}: blocked at {cell} going {key}")
            frame += 40
            continue
        d = talk_through(f"{what}: a message or a battle on the way", limit=15000)
        cell = d["field"]["leaderCell"]
        if d["field"]["currentMap"] != start_map or not on_the_way(cell):
            return d
    return d


def confirm_to(pred, what, limit=3000, key="Z", gap=10):
    return until(pred, key, gap, limit, what)


def save_route():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, NAME + ".txt"), "w") as fh:
        fh.write(f"# Written by make_route.py from {os.path.basename(STEPS)}.\n" +
                 script_text(checkpoints[-1]["frame"] if checkpoints else 0))
    with open(os.path.join(OUT, NAME + ".checkpoints.json"), "w") as fh:
        json.dump(checkpoints, fh, indent=1, ensure_ascii=False)


def mark(name):
    """A checkpoint; the route up to here is written at once, so a long build that is
    stopped still leaves a route that plays to its last checkpoint."""
    checkpoints.append({"frame": frame, "name": name})
    save_route()
    print(f"{frame}: {name}", flush=True)


def expect(d, cond, what):
    if not cond:
        raise SystemExit(f"{what}: {describe(d)}")


def at(x, y):
    return lambda d: field_ready(d) and d["field"]["leaderCell"] == [x, y]


def story_state(n):
    return lambda d: "SCENE_STORY_SELECT" in scenes(d) and d["story"]["storySelectState"] == n \
        and d["fade"]["fadeInActive"] == 0 and d["fade"]["fadeOutActive"] == 0


def in_event(d):
    return "SCENE_EVENT" in scenes(d)


def choose_main_row(name, what):
    """From the story select (its top menu or the main list): the row called name."""
    global frame
    d = confirm_to(lambda d: story_state(10)(d) or story_state(1)(d), what + ": the story select", key="Q", gap=20)
    if story_state(10)(d):
        presses.append((frame + 1, "Z")); frame += 2
        d = confirm_to(story_state(1), what + ": the main list", key="Q", gap=10)
    return pick_row(d, name, what + ": the chapter starts")


def on_screen(d):
    """The rows of the list that is up as the screen draws them: the first ten."""
    return d["story"]["rows"][:10]


def list_cursor(d):
    return d["story"]["destinationCursor"] if "SCENE_DESTINATION" in scenes(d) else d["story"]["cursor"]


def read_list(d, what):
    """As a player reads a list before choosing: the cursor down to its last drawn row,
    each row's lines shown on the way. Returns the row the cursor is left on."""
    rows = on_screen(d)
    expect(d, len(d["story"]["rows"]) <= 10, what + f": {len(d['story']['rows'])} rows, ten drawn")
    step_to(list_cursor(d), len(rows) - 1)
    return max(len(rows) - 1, 0)


def pick_row(d, name, what):
    """On an open list of the story select (state dump d): reads the list, moves to the
    drawn row called name, confirms it and waits for its event."""
    global frame
    rows = on_screen(d)
    expect(d, name in rows, f"{what}: '{name}' is not on the screen ({rows})")
    step_to(read_list(d, what), rows.index(name))
    press("Z", after=10)
    return confirm_to(in_event, what, key="Q", gap=20)


def boss_battle(boss, name):
    """Confirms through the scene until the battle with boss has begun and its first
    turn waits; marks it."""
    def pred(d):
        return "SCENE_BATTLE" in scenes(d) and d["fade"]["fadeInActive"] == 0 and any(
            s["active"] == 1 and s["id"] == boss for s in d["battle"]["slots"])
    confirm_to(pred, name, key="Z", gap=10, limit=20000)
    mark(name)


def walk_path(path, what):
    d = None
    for key, n in path:
        d = walk(key, n, what)
    return d


def load_first_book():
    """From the title: 続きから, the load screen's first book, into the story select."""
    global frame
    confirm_to(lambda d: "SCENE_TITLE" in scenes(d) and d["fade"]["fadeInActive"] == 0, "title", key="Q", gap=20)
    presses.append((frame + 5, "Z")); frame += 40
    presses.append((frame, "Down")); frame += 20
    presses.append((frame, "Z")); frame += 1
    confirm_to(lambda d: "SCENE_LOAD" in scenes(d) and d["fade"]["fadeInActive"] == 0, "the load screen", key="Q",
               gap=20)
    presses.append((frame + 5, "Z")); frame += 6
    confirm_to(story_state(10), "loaded into the story select", key="Z", gap=30)
    mark("loaded")


def press(key, after=1, gap=1):
    """One press of key `after` frames from now; the route goes on `gap` frames later."""
    global frame
    presses.append((frame + after, key))
    frame += after + gap


def scene_up(name):
    return lambda d: name in scenes(d) and d["fade"]["fadeInActive"] == 0 and d["fade"]["fadeOutActive"] == 0


def step_to(now, target):
    """Moves a list's cursor from row now to row target, a press every 19 frames."""
    for _ in range(abs(target - now)):
        press("Down" if target > now else "Up", after=10, gap=9)


def world_row(name, what):
    """On the world map: reads the list, moves the cursor to the drawn row called name and
    confirms it."""
    d = confirm_to(scene_up("SCENE_DESTINATION"), what + ": the world map", key="Q", gap=10)
    rows = on_screen(d)
    expect(d, name in rows, f"{what}: '{name}' is not on the screen ({rows})")
    step_to(read_list(d, what), rows.index(name))
    press("Z", after=10)


def leave_list(what, key="X"):
    """On a list that is up: reads it, then leaves it with key (cancel)."""
    d = state_at(frame)
    read_list(d, what)
    press(key, after=10)


HERE = os.path.dirname(STEPS)  # the directory of the steps file being run


def include(path):
    """Runs another steps file here (its own includes are found beside it)."""
    global HERE
    outer, HERE = HERE, os.path.dirname(os.path.abspath(path))
    exec(open(path).read(), globals())
    HERE = outer


if __name__ == "__main__":
    include(STEPS)
    save_route()
    GAME.send("quit", "bye")
    shutil.rmtree(WORK, ignore_errors=True)
