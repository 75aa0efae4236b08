# Dorgan's lesson put to use: from the world map the camp, 装備, フォア's weapon row, the
# development screen; the secret book raises the practice sword to its full
# proficiency (when it is not there yet), then it is developed into ヴァトラス剣(物) with the iron ore.

def press_then(key, pred, what, limit=900):
    """Presses key once the last button's 20-frame cooldown has run out, then waits."""
    global frame
    presses.append((frame + 21, key))
    frame += 22
    return confirm_to(pred, what, key="Q", gap=10, limit=limit)


def idle(d):
    return d["fade"]["fadeInActive"] == 0 and d["fade"]["fadeOutActive"] == 0


def char(d):
    return d["character"]


def camp_ready(d):
    return "SCENE_CAMP" in scenes(d) and idle(d) and d["camp"]["campState"] == 1


def dev(sub, on_prof=None):
    def pred(d):
        c = char(d)
        return ("SCENE_CHARACTER" in scenes(d) and idle(d) and c["charState"] == 30 and c["devSubstate"] == sub
                and "SCENE_MESSAGE" not in scenes(d) and (on_prof is None or c["devOnProficiency"] == on_prof))
    return pred


def asking(d):
    return "SCENE_MESSAGE" in scenes(d)


def answer_yes(pred, what):
    """Confirms the question (its text first, then the yes) until pred holds."""
    return confirm_to(pred, what, key="Z", gap=25, limit=900)


def world_map(d):
    return "SCENE_DESTINATION" in scenes(d) and idle(d) and "SCENE_CAMP" not in scenes(d)


# The chapter ends in the top menu; the camp opens with cancel on the world map.
while state_at(frame)["story"]["cursor"] != 2:
    press_then("Down", lambda d: True, "the top menu's cursor to the world map", limit=100)
press_then("Z", world_map, "the world map")
read_list(state_at(frame), "the world map")
press_then("X", camp_ready, "the camp from the world map")
# The camp keeps its cursor from the last visit: move it onto 装備 (the second row).
for _ in range(6):
    d = state_at(frame)
    if d["camp"]["campCursor"] == 1:
        break
    press_then("Up" if d["camp"]["campCursor"] > 1 else "Down", lambda d: True, "the cursor moves", limit=100)
expect(d, d["camp"]["campCursor"] == 1, "the cursor on 装備")
d = press_then("Z", lambda d: "SCENE_CHARACTER" in scenes(d) and idle(d) and char(d)["charState"] == 2, "the equipment tab")
# The member list opens on the first row: down to フォア's.
fore = [r["row"] for r in d["roster"] if r["active"] == 1 and r["id"] == 11][0]
for row in range(1, fore + 1):
    press_then("Down", lambda d, row=row: char(d)["selectedMember"] == row, "down to フォア", limit=100)
press_then("Z", lambda d: char(d)["charState"] == 10, "the equipment rows", limit=100)
# The rows keep their cursor from the last visit (armour put on): up to the weapon's row.
while char(state_at(frame))["equipRow"] > 0:
    press_then("Up", lambda d: True, "up to the weapon's row", limit=100)
d = press_then("Z", dev(1, 1), "the development screen")
mark("development screen")
# The secret books: each yes raises the proficiency by one, read until the sword is at its
# maximum (a sword already there refuses the book, which is kept) or the books run out.
def fore_proficiency(d):
    return [r["proficiency"] for r in d["roster"] if r["id"] == 11][0]


def books(d):
    return sum(1 for e in d["inventory"] if e["itemId"] == 525)


for _ in range(4):
    d = press_then("Z", lambda d: asking(d) or dev(2)(d), "the secret book's question")
    if asking(d):
        d = answer_yes(dev(2), "the proficiency raised")
    d = press_then("Z", dev(1), "back to the rows", limit=100)
    if fore_proficiency(d) >= 4 or books(d) == 0:
        break
# The first development target: yes, and the forge works for three seconds.
press_then("Down", dev(1, 0), "the first target", limit=100)
mark("development target")
press_then("Z", asking, "the development question")
d = answer_yes(dev(2), "developed")
mark("developed")
press_then("Z", dev(1), "back to the rows", limit=100)
press_then("X", lambda d: "SCENE_CHARACTER" in scenes(d) and idle(d) and char(d)["charState"] == 2, "left the development screen")
press_then("X", camp_ready, "back in the camp")
d = press_then("X", world_map, "back on the world map")
# The world map's last row leads back to the top menu.
back = on_screen(d).index("メインメニューに戻る")
while state_at(frame)["story"]["destinationCursor"] != back:
    press_then("Down", lambda d: True, "down to the way back", limit=100)
press_then("Z", story_state(10), "back in the top menu")
