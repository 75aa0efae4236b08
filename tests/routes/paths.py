# Paths on the current map for route steps (exec'd by a steps file inside make_route.py):
# the state dump's field.walkRows ('.' a walkable tile) and its live events (a present
# event blocks its cell unless it is passable; a passable one, a warp or a trap, is only
# stepped on as the goal). go() walks a shortest path with walk(), planning again after
# every straight stretch, so a wanderer in the way or a battle on the way does no harm.
from collections import deque

STEP_KEYS = [("Up", 0, -1), ("Down", 0, 1), ("Left", -1, 0), ("Right", 1, 0)]


def plan_path(d, goal):
    rows = d["field"]["walkRows"]
    start = tuple(d["field"]["leaderCell"])
    goal = tuple(goal)
    events = {tuple(e["cell"]): e for e in d["liveEvents"]}

    def open_cell(c):
        x, y = c
        if y < 0 or y >= len(rows) or x < 0 or x >= len(rows[y]):
            return False
        e = events.get(c)
        if e is not None:
            return e["passable"] == 1 and c == goal
        return rows[y][x] == "."

    prev = {start: None}
    todo = deque([start])
    while todo:
        c = todo.popleft()
        if c == goal:
            break
        for key, dx, dy in STEP_KEYS:
            n = (c[0] + dx, c[1] + dy)
            if n not in prev and open_cell(n):
                prev[n] = (c, key)
                todo.append(n)
    if goal not in prev:
        return None
    keys = []
    c = goal
    while prev[c] is not None:
        c, key = prev[c]
        keys.append(key)
    keys.reverse()
    runs = []
    for k in keys:
        if runs and runs[-1][0] == k:
            runs[-1][1] += 1
        else:
            runs.append([k, 1])
    return runs


def go(x, y, what, tries=40):
    """Walks to (x, y) on the current map and returns the dump there; when an event stands
    at (x, y), its last step is pressed and the dump right after it returned."""
    d = state_at(frame)
    if not field_ready(d):
        d = talk_through(f"{what}: before walking")
    start_map = d["field"]["currentMap"]
    for _ in range(tries):
        if d["field"]["currentMap"] != start_map or d["field"]["leaderCell"] == [x, y]:
            return d
        runs = plan_path(d, (x, y))
        if runs is None:
            raise SystemExit(f"{what}: no path from {d['field']['leaderCell']} to {[x, y]} on map {start_map}")
        key, n = runs[0]
        if len(runs) == 1 and any(e["cell"] == [x, y] for e in d["liveEvents"]):
            # The goal is an event (a door, a warp): its last step is only pressed; the
            # caller waits for what it starts (a story scene may end in the story select,
            # where walk's confirming would pick a row).
            if n == 1:
                press(key, after=1, gap=16)
                return state_at(frame)
            n -= 1
        try:
            d = walk(key, n, what)
        except SystemExit:
            # Someone stands in the way for long: plan around them.
            d = state_at(frame)
    raise SystemExit(f"{what}: {[x, y]} not reached ({describe(d)})")


def face(key, what):
    return walk(key, 1, what, turn_only=True)


def examine(x, y, key, what, pred=None):
    """Walks next to (x, y), turns toward it (key) and confirms; waits for pred (the
    event scene or a message by default)."""
    global frame
    dx, dy = DELTA[key]
    go(x - dx, y - dy, what)
    face(key, what)
    presses.append((frame + 1, "Z"))
    frame += 2
    return confirm_to(pred or (lambda d: in_event(d) or "SCENE_MESSAGE" in scenes(d)), what + ": it answers",
                      key="Q", gap=5, limit=200)
