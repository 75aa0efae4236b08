# SPDX-License-Identifier: GPL-3.0-or-later
# Battles on the plains east of Orneth, run by tests/routes/make_route.py with the
# fixture vesk_battle_start_save: the party of four (every member knows a trait of each
# shared effect kind 1000..1008) walks until a monster group meets it and, turn by turn,
# chooses each of the nine commands once and uses each of the nine trait kinds, walking
# on into the next battle while something is left. Every choice waits on the state dump:
# the command cursor, the trait page's cursor and the dark matter on the field.

# Its battles choose their own commands, not the player's policy of the other routes.
PLAY_BATTLES = False
ELEMENTS = "火水風土雷光闇無"
# Trait kind -> (trait, element, cost, one enemy to choose), in the order they are tried;
# the two that deal damage come last so that the monsters stay for the others.
TRAITS = [
    ("1000", 2, "火", 2, False),   # 蓄積された炎
    ("1005", 4, "火", 3, False),   # 荒れ狂う溶岩口
    ("1004", 15, "土", 1, True),   # 盤古幡
    ("1003", 18, "土", 3, False),  # 地脈の力
    ("1007", 17, "土", 2, False),  # 避けがたい地鳴り
    ("1006", 25, "光", 1, False),  # 癒しの閃光
    ("1008", 29, "光", 3, False),  # 高潔なる寄進
    ("1002", 3, "火", 3, False),   # 噴射する灼熱溶岩
    ("1001", 1, "火", 2, True),    # 火吹き蜥蜴
]
DAMAGE_KINDS = {"1002", "1001"}
# Command -> number on the keypad grid; the presses that bring the cursor there from 攻撃.
COMMANDS = {"蓄積": 1, "防御": 2, "退却": 3, "捨身": 4, "攻撃": 5, "回避": 6, "特異": 7, "道具": 8, "回復": 9}
PATH = {1: ["Down", "Left"], 2: ["Down"], 3: ["Down", "Right"], 4: ["Left"], 5: [], 6: ["Right"],
        7: ["Up", "Left"], 8: ["Up"], 9: ["Up", "Right"]}
MILFY = 2  # the member with 回復
PHASE_CLOCK, PHASE_COMMAND, PHASE_TARGET, PHASE_TRAIT = 1, 2, 3, 30000
MENU_READY, TRAIT_STEP_TARGET, CHAR_TRAIT_USE = 2, 2, 2000


def tap(key, gap=2):
    """One press of key as soon as the game takes it: a button 20 frames after the last
    button, a direction 10 frames after the last direction."""
    global frame
    direction = key in DELTA
    last = max((f for f, k in presses if (k in DELTA) == direction), default=-100)
    at = max(frame + 1, last + (11 if direction else 21))
    presses.append((at, key))
    frame = at + gap


def battle_on(d):
    return "SCENE_BATTLE" in scenes(d)


def calm(d):
    return d["fade"]["fadeInActive"] == 0 and d["fade"]["fadeOutActive"] == 0


def command_ready(d):
    b = d["battle"]
    return battle_on(d) and calm(d) and b["battlePhase"] == PHASE_COMMAND and b["menuState"] == MENU_READY \
        and 0 <= b["actorSlot"] < 4


def trait_page_ready(d):
    c = d["character"]
    return "SCENE_CHARACTER" in scenes(d) and calm(d) and c["charState"] == CHAR_TRAIT_USE \
        and c["traitSubstate"] == 1


def used(d, name):
    return d["battle"]["commandsUsed"][name] > 0


def fired(d, kind):
    return d["battle"]["traitEffects"][kind] > 0


def all_done(d):
    return all(used(d, c) for c in COMMANDS) and all(fired(d, k[0]) for k in TRAITS)


def wait_for(pred, what, limit=3000, step=2):
    """Plays on without a press until pred holds."""
    global frame
    start = frame
    while frame - start < limit:
        d = state_at(frame)
        if pred(d):
            return d
        frame += step
    raise SystemExit(f"{what}: not reached by frame {frame} ({describe(d)})")


marked = set()


def mark_once(name):
    if name not in marked:
        marked.add(name)
        mark(name)


def choose_command(d, name):
    """Moves the command cursor from 攻撃 to name and confirms it."""
    global frame
    for key in PATH[COMMANDS[name]]:
        tap(key)
    d = state_at(frame)
    expect(d, d["battle"]["command"] == COMMANDS[name], f"the cursor on {name} (at {d['battle']['command']})")
    tap("Z")
    d = state_at(frame)
    expect(d, used(d, name), f"{name} chosen")
    mark_once(f"command {name}")
    return d


def use_trait(kind, t, one_enemy):
    """The trait page: the cursor to trait t (page t // 10, row t % 10), confirm; a trait
    on one enemy confirms the first one offered."""
    global frame
    d = wait_for(trait_page_ready, f"the trait page for {kind}")
    mark_once("trait page")
    c = d["character"]
    for _ in range(abs(t // 10 - c["traitPage"])):
        tap("Right" if t // 10 > c["traitPage"] else "Left")
    d = state_at(frame)
    row = d["character"]["traitRow"]
    for _ in range(abs(t % 10 - row)):
        tap("Down" if t % 10 > row else "Up")
    d = state_at(frame)
    c = d["character"]
    expect(d, c["traitPage"] * 10 + c["traitRow"] == t, f"the trait cursor on {t}")
    tap("Z")
    if one_enemy:
        d = wait_for(lambda d: battle_on(d) and d["battle"]["traitStep"] == TRAIT_STEP_TARGET,
                     f"the target of {kind}", limit=200)
        mark_once("trait target")
        tap("Z")
    d = wait_for(lambda d: fired(d, kind), f"trait kind {kind} fires", limit=200, step=1)
    mark_once(f"kind {kind}")


def affordable(d):
    dm = d["battle"]["darkMatter"]
    others_left = any(not fired(d, k[0]) for k in TRAITS if k[0] not in DAMAGE_KINDS)
    for kind, t, element, cost, one in TRAITS:
        if fired(d, kind) or (kind in DAMAGE_KINDS and others_left):
            continue
        if dm[ELEMENTS.index(element)] >= cost:
            return kind, t, one
    return None


def take_turn(d):
    """One command for the member whose menu waits."""
    global frame
    mark_once("menu open")
    actor = d["battle"]["actorSlot"]
    member = d["battle"]["slots"][actor]["id"]
    traits_left = any(not fired(d, k[0]) for k in TRAITS)
    pick = affordable(d)
    if pick:
        choose_command(d, "特異")
        return use_trait(*pick)
    for name in ("防御", "道具"):
        if not used(d, name):
            return follow(choose_command(d, name), name)
    if member == MILFY and not used(d, "回復"):
        return follow(choose_command(d, "回復"), "回復")
    if traits_left:
        return choose_command(d, "蓄積")
    for name in ("回避", "捨身", "攻撃", "退却"):
        if not used(d, name):
            return follow(choose_command(d, name), name)
    return follow(choose_command(d, "攻撃"), "攻撃")


def follow(d, name):
    """What a command asks after it is chosen: a target, or the item menu's choices."""
    global frame
    if name in ("攻撃", "捨身", "回復"):
        wait_for(lambda d: d["battle"]["battlePhase"] == PHASE_TARGET, f"the target of {name}", limit=100, step=1)
        tap("Z")
    elif name == "道具":
        for state in (1, 2, 3):  # the tabs, the list, the member
            wait_for(lambda d: "SCENE_ITEMS" in scenes(d) and calm(d) and d["items"]["itemMenuState"] == state,
                     f"the item menu ({state})", limit=300)
            if state == 3:
                mark_once("item target")
            tap("Z")
        wait_for(battle_on, "back in the battle", limit=600)


def idle_step(d):
    """Plays on between choices: confirm through banners, counts and the result; no
    press while a choice could take it."""
    global frame
    b = d["battle"]
    choosing = battle_on(d) and b["battlePhase"] in (PHASE_CLOCK, PHASE_COMMAND, PHASE_TARGET, PHASE_TRAIT)
    if choosing or "SCENE_CHARACTER" in scenes(d) and d["character"]["charState"] == CHAR_TRAIT_USE:
        frame += 3
    else:
        press("Z", after=1, gap=9)


def find_battle():
    """Paces left and right on the grass until monsters meet the party."""
    global frame
    key = "Left"
    for _ in range(200):
        press(key, after=1, gap=16)
        key = "Right" if key == "Left" else "Left"
        d = state_at(frame)
        if battle_on(d) or not field_ready(d):
            return
    raise SystemExit(f"no battle on the plains ({describe(d)})")


# ---- the title: 続きから, the first book, onto the plains ----
confirm_to(lambda d: "SCENE_TITLE" in scenes(d) and calm(d), "title", key="Q", gap=20)
presses.append((frame + 5, "Z")); frame += 40
presses.append((frame, "Down")); frame += 20
presses.append((frame, "Z")); frame += 1
confirm_to(lambda d: "SCENE_LOAD" in scenes(d) and calm(d), "the load screen", key="Q", gap=20)
presses.append((frame + 5, "Z")); frame += 6
d = talk_through("loaded onto the plains")
expect(d, d["field"]["currentMap"] == 0, "on the plains")
mark("loaded")

battles = 0
while True:
    d = state_at(frame)
    if all_done(d) and field_ready(d):
        break
    if field_ready(d):
        find_battle()
        battles += 1
        d = wait_for(lambda d: battle_on(d) and calm(d), f"battle {battles} starts", limit=600)
        mark(f"battle {battles}")
        continue
    if command_ready(d):
        take_turn(d)
        continue
    idle_step(d)
    if frame > 200000:
        raise SystemExit(f"the goals are not reached ({describe(d)})")
mark("all done")
