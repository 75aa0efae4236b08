# The battles of the routes, played as a player plays them (run inside make_route.py; the
# same choices as the balance tool's player policy, tools/balance/policy.cpp): each turn
# two hurt members are healed together by a party-wide healing trait when one is ready;
# the worst-off member is healed below half his HP (回復, a healing trait, else the
# consumable that fills the gap best), a member at a third of his HP or less guards (防御)
# or, when nimble, evades (回避); in a boss battle a healer keeps dark matter of his
# element (蓄積) for his healing trait; the last enemy, nearly down, gets a 捨身; otherwise
# 攻撃 on the weakest enemy. Every choice waits on the state dump. A route that plays its
# battles by other means sets PLAY_BATTLES = False.
import glob
import tomllib

PLAY_BATTLES = True
HEAL_BELOW, GUARD_BELOW, NIMBLE = 0.5, 0.34, 30
# Command -> the keypad key that moves the cursor from 攻撃 (the middle cell) onto it.
COMMAND_NO = {"蓄積": 1, "防御": 2, "退却": 3, "捨身": 4, "攻撃": 5, "回避": 6, "特異": 7, "道具": 8, "回復": 9}
# A party position -> the direction that picks it (front, top, bottom, rear).
POSITION_KEY = {0: "Keypad 4", 1: "Keypad 8", 2: "Keypad 2", 3: "Keypad 6"}
B_COMMAND, B_TARGET, B_TRAIT, MENU_READY, TRAIT_STEP_TARGET = 2, 3, 30000, 2, 2
CHAR_TRAIT_USE, TRAIT_CHOOSING = 2000, 1
ITEMS_TABS, ITEMS_LIST, ITEMS_TARGET = 1, 2, 3

# make_route.py runs this file in its own globals: the content lies two folders above it.
_content = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
HEAL_ITEMS = {}   # consumable id -> HP it restores
CONSUMABLES = set()
for _f in glob.glob(os.path.join(_content, "items", "*.toml")):
    for _it in tomllib.load(open(_f, "rb")).get("item", []):
        if _it.get("kind") == "回復":
            CONSUMABLES.add(_it["id"])
            if _it.get("hp", 0) > 0 and not _it.get("no_menu_use", False):
                HEAL_ITEMS[_it["id"]] = _it["hp"]
TRAITS = {t["id"]: t for t in tomllib.load(open(os.path.join(_content, "traits.toml"), "rb"))["trait"]}
ELEMENT_NO = {e: i for i, e in enumerate("火水風土雷光闇無")}


def _battle_calm(d):
    return "SCENE_BATTLE" in scenes(d) and d["fade"]["fadeInActive"] == 0 and d["fade"]["fadeOutActive"] == 0


def _alive(s):
    return s["active"] == 1 and s["ko"] == 0


def _share(s):
    return s["hp"] / s["hpMax"] if s["hpMax"] > 0 else 0


_DIRECTIONS = {"Up", "Down", "Left", "Right"} | {f"Keypad {n}" for n in range(1, 10)}


def _tap(key):
    """One press as soon as the game takes it: a button 21 frames after the last button,
    a direction 11 frames after the last direction."""
    global frame
    direction = key in _DIRECTIONS
    last = max((f for f, k in presses if (k in _DIRECTIONS) == direction), default=-100)
    at = max(frame + 1, last + (11 if direction else 21))
    presses.append((at, key))
    frame = at + 2


def _wait(pred, what, limit=600):
    global frame
    start = frame
    while frame - start < limit:
        d = state_at(frame)
        if pred(d):
            return d
        frame += 2
    raise SystemExit(f"{what}: not reached by frame {frame} ({describe(d)})")


def _heal_item(d, missing):
    """Inventory position of the consumable that fills `missing` HP best, or None."""
    best = None
    for e in d["inventory"]:
        hp = HEAL_ITEMS.get(e["itemId"])
        if hp is None:
            continue
        if best is None:
            best = (e["position"], hp)
            continue
        fills, best_fills = hp >= missing, best[1] >= missing
        if (fills and (not best_fills or hp < best[1])) or (not fills and not best_fills and hp > best[1]):
            best = (e["position"], hp)
    return best[0] if best else None


def _plan(d):
    b = d["battle"]
    slots = b["slots"]
    actor = b["actorSlot"]
    me = slots[actor]
    party = [s for s in slots[:4] if _alive(s)]
    enemies = [s for s in slots[4:] if _alive(s)]
    weakest = min(enemies, key=lambda s: s["hp"])["slot"] if enemies else -1
    low = min(party, key=_share)
    usable = set(b["usableTraits"])
    # Two or more hurt: a healing trait on the whole party, when one is ready.
    if sum(1 for s in party if _share(s) < 0.6) >= 2:
        for t in sorted(usable):
            tr = TRAITS[t]
            if tr.get("code", t) == 1006 and tr.get("params", [0])[0] == 1:
                return ("特異", None, t)
    if _share(low) < HEAL_BELOW:
        if b["commandEnabled"][9] and me["recovery"] > 0 and me["sp"] >= me["recovery"]:
            return ("回復", low["slot"], None)
        for t in sorted(usable):
            tr = TRAITS[t]
            kind = tr.get("params", [0])[0]
            if tr.get("code", t) == 1006 and (kind in (1, 5) or (kind == 8 and low["slot"] != actor)):
                return ("特異", low["slot"], t)
        pos = _heal_item(d, low["hpMax"] - low["hp"])
        if pos is not None:
            return ("道具", low["slot"], pos)
    if _share(me) <= GUARD_BELOW:
        return ("回避" if me["flee"] >= NIMBLE else "防御", None, None)
    if b["fixedBattle"] == 1:
        for t in me["traits"]:
            tr = TRAITS[t]
            e = ELEMENT_NO[tr["element"]]
            if tr.get("code", t) == 1006 and e == me["element"] and b["darkMatter"][e] < tr.get("cost", 0):
                return ("蓄積", None, None)
    if len(enemies) == 1 and enemies[0]["hp"] * 100 <= enemies[0]["hpMax"] * 12:
        return ("捨身", weakest, None)
    return ("攻撃", weakest, None)


def _choose(name):
    """Moves the command cursor onto name (the arrows move it one cell at a time) and
    confirms; False when the cursor cannot rest there."""
    want = COMMAND_NO[name]
    col, row = (want - 1) % 3, 2 - (want - 1) // 3
    for _ in range(4):
        b = state_at(frame)["battle"]
        if b["command"] == want:
            break
        c, r = b["commandCursor"]
        if col != c:
            _tap("Right" if col > c else "Left")
        elif row != r:
            _tap("Down" if row > r else "Up")
        else:
            return False
    if state_at(frame)["battle"]["command"] != want:
        return False
    _tap("Z")
    return True


def battle_turn(d):
    """Plays the turn whose command menu waits; False when no menu waits."""
    b = d["battle"]
    if not (PLAY_BATTLES and _battle_calm(d) and b["battlePhase"] == B_COMMAND and b["menuState"] == MENU_READY
            and 0 <= b["actorSlot"] < 4):
        return False
    name, target, extra = _plan(d)
    if not _choose(name):
        name = "攻撃"
        _choose(name)
    if name in ("攻撃", "捨身"):
        d = _wait(lambda d: d["battle"]["battlePhase"] != B_COMMAND, f"{name}: the target")
        for _ in range(12):
            if d["battle"]["battlePhase"] != B_TARGET or d["battle"]["targetSlot"] == target:
                break
            _tap("Right")
            d = state_at(frame)
        if d["battle"]["battlePhase"] == B_TARGET:
            _tap("Z")
    elif name == "回復":
        d = _wait(lambda d: d["battle"]["battlePhase"] == B_TARGET, "回復: the target")
        if d["battle"]["targetSlot"] != target:
            _tap(POSITION_KEY[target])
        _tap("Z")
    elif name == "特異":
        _use_trait(extra, target)
    elif name == "道具":
        _use_item(extra, target)
    return True


def _use_trait(t, target):
    d = _wait(lambda d: "SCENE_CHARACTER" in scenes(d) and d["fade"]["fadeInActive"] == 0
              and d["character"]["charState"] == CHAR_TRAIT_USE and d["character"]["traitSubstate"] == TRAIT_CHOOSING,
              "the trait page")
    c = d["character"]
    for _ in range(abs(t // 10 - c["traitPage"])):
        _tap("Keypad 6" if t // 10 > c["traitPage"] else "Keypad 4")
    c = state_at(frame)["character"]
    for _ in range(abs(t % 10 - c["traitRow"])):
        _tap("Down" if t % 10 > c["traitRow"] else "Up")
    _tap("Z")
    d = _wait(lambda d: "SCENE_BATTLE" in scenes(d) and d["battle"]["battlePhase"] != B_COMMAND, "the trait's use")
    if d["battle"]["battlePhase"] == B_TRAIT and d["battle"]["traitStep"] == TRAIT_STEP_TARGET:
        if TRAITS[t].get("params", [0])[0] in (5, 8) and target is not None:
            _tap(POSITION_KEY[target])
        _tap("Z")


def _use_item(position, target):
    d = _wait(lambda d: "SCENE_ITEMS" in scenes(d) and d["fade"]["fadeInActive"] == 0
              and d["items"]["itemMenuState"] == ITEMS_TABS, "the item menu")
    for _ in range(d["items"]["itemTab"]):
        _tap("Left")
    _tap("Z")
    d = _wait(lambda d: d["items"]["itemMenuState"] == ITEMS_LIST, "the item list")
    view = [e["position"] for e in d["inventory"] if e["itemId"] in CONSUMABLES]
    want = view.index(position)
    for _ in range(60):
        it = state_at(frame)["items"]
        have = it["itemPage"] * 20 + it["itemColumn"] * 10 + it["itemRow"]
        if have == want:
            break
        if want // 10 != have // 10:
            _tap("Right" if want > have else "Left")
        else:
            _tap("Down" if want > have else "Up")
    _tap("Z")
    d = _wait(lambda d: d["items"]["itemMenuState"] == ITEMS_TARGET, "the item's member")
    for _ in range(abs(target - d["items"]["targetRow"])):
        _tap("Down" if target > d["items"]["targetRow"] else "Up")
    _tap("Z")
    _wait(lambda d: "SCENE_BATTLE" in scenes(d) and "SCENE_ITEMS" not in scenes(d), "back in the battle", limit=900)
