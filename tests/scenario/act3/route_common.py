# Steps every act's route shares, run by make_route.py before the act's own steps:
# predicates on the state dump, the main list, boss battles, paths; then the title and
# the load of the first book.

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
    rows = d["story"]["rows"]
    target = rows.index(name)
    for i in range(target):
        presses.append((frame + 1 + 12 * i, "Down"))
    frame += 12 * target + 10
    presses.append((frame, "Z"))
    frame += 1
    return confirm_to(in_event, what + ": the chapter starts", key="Q", gap=20)


def boss_battle(boss, name):
    """Confirms through the scene until the battle with boss has begun and its first
    turn waits; marks it."""
    def pred(d):
        return "SCENE_BATTLE" in scenes(d) and d["fade"]["fadeInActive"] == 0 and any(
            s["active"] == 1 and s["id"] == boss for s in d["battle"]["slots"])
    confirm_to(pred, name, key="Z", gap=10, limit=6000)
    mark(name)


def walk_path(path, what):
    d = None
    for key, n in path:
        d = walk(key, n, what)
    return d


# ---- the title: load the first book ----
confirm_to(lambda d: d["title"].get("step", 0) >= 0 and "SCENE_TITLE" in scenes(d) and d["fade"]["fadeInActive"] == 0,
           "title", key="Q", gap=20)
presses.append((frame + 5, "Z")); frame += 40
presses.append((frame, "Down")); frame += 20
presses.append((frame, "Z")); frame += 1
confirm_to(lambda d: "SCENE_LOAD" in scenes(d) and d["fade"]["fadeInActive"] == 0, "the load screen", key="Q", gap=20)
presses.append((frame + 5, "Z")); frame += 6
confirm_to(story_state(10), "loaded into the story select", key="Z", gap=30)
mark("loaded")
