# SPDX-License-Identifier: GPL-3.0-or-later
# Exploring helpers for the act routes (exec'd after paths.py): open what stands at a
# cell from whichever side the party reaches first, the way a player walks up to it.


def near_side(x, y, what):
    """The key to face (x, y) from its nearest reachable neighbour."""
    d = state_at(frame)
    if not field_ready(d):
        d = talk_through(what + ": before walking")
    best = None
    for key, dx, dy in STEP_KEYS:
        side = (x - dx, y - dy)
        if list(side) == d["field"]["leaderCell"]:
            return key
        runs = plan_path(d, side)
        if runs is not None and (best is None or sum(n for _, n in runs) < best[0]):
            best = (sum(n for _, n in runs), key)
    if best is None:
        raise SystemExit(f"{what}: ({x}, {y}) cannot be reached ({describe(d)})")
    return best[1]


def open_at(x, y, what):
    """A chest, a sign, a door: walks up, confirms, reads to the end."""
    examine(x, y, near_side(x, y, what), what)
    return talk_through(what + ": read through")


def meet_at(x, y, what):
    """Someone whose confirm starts a story scene; returns once the scene runs."""
    examine(x, y, near_side(x, y, what), what)
    return confirm_to(in_event, what + ": the scene starts", key="Z", gap=10)


def next_chapter(name, what):
    """From the top menu a chapter ends in (its last confirm's cooldown first) or from the
    main list: the main row called name."""
    global frame
    if story_state(10)(state_at(frame)):
        press("Z", after=21, gap=1)
        confirm_to(story_state(1), what + ": the main list", key="Q", gap=10)
    return choose_main_row(name, what)
