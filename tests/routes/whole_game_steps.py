# The whole game from the title as a new player plays it, run by make_route.py: New Game,
# the opening and the prologue (prologue_steps.py up to the story select), a save into
# the first book, Finn's shop from the world map, chapter one in the forest of mist, the
# camp and its screens, the second act (chapters two to five: the capital, the three
# sages in the hamlets, the pit's first floor) to the story select with chapter six open;
# then the third and fourth acts as their own routes play them (act3/, act4/ under
# tests/scenario), the credits, "Clear!!" on top of the main list, and a last save.
# Paths are found on the state dump's map (paths.py); each step waits for the game. The
# armour and rings from the chests are worn as a player would wear them.
import glob
import tomllib

here = os.path.dirname(STEPS)
exec(open(os.path.join(here, "paths.py")).read())
prologue = open(os.path.join(here, "prologue_steps.py")).read()
exec(prologue.split("# ---- the world map")[0])


def back_to_top_menu(what):
    return confirm_to(story_state(10), what, key="X", gap=20, limit=1500)


def chapter_end(what, limit=20000):
    """Confirms through the rest of a chapter until the story select is shown again: its
    top menu (a chapter that ends there) or its main list. Confirm stops once the story
    select is up, so it cannot pick a row while the list fades in."""
    confirm_to(lambda d: "SCENE_STORY_SELECT" in scenes(d), what, key="Z", gap=10, limit=limit)
    return confirm_to(lambda d: story_state(10)(d) or story_state(1)(d), what + ": the story select", key="Q",
                      gap=10)


def camp_from_top_menu(what):
    """From the story select's top menu: the world map (two rows down), whose cancel opens
    the camp."""
    d = confirm_to(story_state(10), what + ": the top menu", key="Q", gap=10)
    expect(d, d["story"]["cursor"] == 0, "the top menu's cursor on its first row")
    press("Down", after=10, gap=9)
    press("Down", after=1, gap=9)
    press("Z", after=10)
    confirm_to(scene_up("SCENE_DESTINATION"), what + ": the world map", key="Q", gap=10)
    leave_list(what + ": the world map read, the camp")
    return confirm_to(lambda d: scene_up("SCENE_CAMP")(d) and d["camp"]["campState"] == 1, what + ": the camp",
                      key="Q", gap=10)


def camp_to_top_menu(what):
    """Closes the camp (back on the world map) and takes the world map's last row back to
    the story select's top menu; returns the world map's dump."""
    confirm_to(lambda d: scene_up("SCENE_CAMP")(d) and d["camp"]["campState"] == 1, what + ": the camp's menu",
               key="X", gap=20)
    press("X", after=10)
    d = confirm_to(scene_up("SCENE_DESTINATION"), what + ": the world map", key="Q", gap=10)
    world_row("メインメニューに戻る", what + ": back to the story select")
    confirm_to(story_state(10), what + ": the top menu", key="Q", gap=10)
    return d


def main_row_open(d, row):
    return row in d["story"]["destinationOpen"]


def save_into_first_book(name):
    """From the story select's top menu: the save screen, the first book; marks
    '<name> screen' and '<name>'."""
    d = confirm_to(story_state(10), "the top menu", key="Q", gap=10)
    step_to(d["story"]["cursor"], 3)
    press("Z", after=10)
    confirm_to(lambda d: scene_up("SCENE_SAVE")(d) and d["save"]["saveState"] == 1, "the save screen", key="Q",
               gap=10)
    mark("save screen" if name == "saved" else name + " screen")
    press("Z", after=5)
    confirm_to(lambda d: d["save"]["saveMessage"] != "" and d["save"]["saveState"] != 1, "saving", key="Q", gap=5)
    d = confirm_to(lambda d: d["save"]["saveState"] == 1, "saved", key="Q", gap=10)
    expect(d, not d["save"]["summaries"][0]["empty"], "the first book holds the game")
    mark(name)
    back_to_top_menu("back from the save screen")


def save_at_crystal(x, y, key, name):
    """A save crystal on a dungeon's last stretch: the save screen over the field, the first
    book, back on the field; marks name."""
    global frame
    examine(x, y, key, name + ": the crystal",
            pred=lambda d: scene_up("SCENE_SAVE")(d) and d["save"]["saveState"] == 1)
    press("Z", after=5)
    confirm_to(lambda d: d["save"]["saveMessage"] != "" and d["save"]["saveState"] != 1, name + ": saving",
               key="Q", gap=5)
    d = confirm_to(lambda d: d["save"]["saveState"] == 1, name + ": saved", key="Q", gap=10)
    expect(d, not d["save"]["summaries"][0]["empty"], "the first book holds the game")
    press("X", after=5, gap=10)
    d = confirm_to(field_ready, name + ": back on the field", key="Q", gap=10)
    mark(name)
    return d


# ---- the save screen from the story select's top menu: the first book ----
save_into_first_book("saved")

# ---- Finn's shop from the world map: buy the first thing on the list ----
press("Down", after=10, gap=9)
press("Down", after=1, gap=9)
press("Z", after=10)
world_row("フィンさんの小さなお店", "Finn's shop")
d = confirm_to(lambda d: "SCENE_SHOP" in scenes(d) and d["shop"]["shopState"] == 3, "the shop's menu", key="Z",
               gap=15)
mark("shop")
gold = d["gold"]
press("Z", after=5, gap=20)
confirm_to(lambda d: d["shop"]["shopState"] == 4, "the buy list", key="Q", gap=5)
press("Z", after=5, gap=20)
d = state_at(frame)
expect(d, d["gold"] < gold, "bought")
mark("bought")
press("X", after=5, gap=10)
confirm_to(lambda d: d["shop"]["shopState"] == 3, "the follow-up line", key="Z", gap=15)
press("X", after=5, gap=10)
d = confirm_to(lambda d: "SCENE_SHOP" not in scenes(d) and d["fade"]["fadeOutActive"] == 0, "the farewell",
               key="Z", gap=15)
world_row("メインメニューに戻る", "back to the story select")
confirm_to(story_state(10), "the top menu again", key="Q", gap=10)

# ---- chapter one: the forest of mist, Milfy ----
choose_main_row("第一章　霧の森へ", "chapter one")
d = talk_through("the town's word and the forest")
expect(d, d["field"]["currentMap"] == 19 and d["field"]["leaderCell"] == [65, 18], "the forest's clearing")
mark("forest")
# The way west to the shrine is shut by a wall of mist; it pours out of the hollow under
# the clearing. The east room holds the forest key, the west room the old bell that clears
# the hollow's north passage, the north-west room the iron chest the key opens; past the
# bell's passage the forest's keeper guards the vent.
examine(48, 12, "Up", "the wall of mist on the way west")
talk_through("the wall of mist")
go(67, 14, "to the mist hollow")
d = talk_through("into the mist hollow")
expect(d, d["field"]["currentMap"] == 3, "the mist hollow")
mark("mist hollow")
examine(36, 15, "Up", "the east room's chest")
talk_through("the forest key")
examine(31, 20, "Down", "the east room's second chest")
talk_through("a salve")
examine(9, 20, "Down", "the west room's chest")
talk_through("magic water")
examine(3, 15, "Up", "the old bell")
d = talk_through("the bell rung")
expect(d, not any(e["label"] == "霧の壁" for e in d["liveEvents"]), "the north passage clear")
mark("bell rung")
examine(5, 3, "Up", "the iron chest")
d = talk_through("the iron chest opened with the forest key")
expect(d, any(e["itemId"] == 79 for e in d["inventory"]), "the chain mail (鎖かたびら) from the iron chest")
mark("iron chest")
save_at_crystal(16, 8, "Left", "saved before the keeper")
examine(20, 5, "Up", "the forest's keeper")
boss_battle(114, "keeper battle")
d = fight_through("the forest's keeper")
mark("keeper beaten")
examine(20, 3, "Up", "the mist's vent")
talk_through("the vent sealed")
mark("vent sealed")
go(20, 24, "out of the hollow")
d = talk_through("back in the forest")
expect(d, d["field"]["currentMap"] == 19, "the forest again")
examine(9, 12, "Up", "to Milfy at the shrine", pred=in_event)
mark("milfy")
d = chapter_end("the mist beast, Milfy joins; the chapter ends")
expect(d, main_row_open(d, 111), "chapter two open")
mark("chapter one done")

# ---- the camp from the story select: items, the character tabs, formation, volume ----
def camp_screen(cursor, scene, name, what):
    """From the camp's menu: the command on row cursor opens scene; marked as name."""
    global frame
    d = confirm_to(lambda d: scene_up("SCENE_CAMP")(d) and d["camp"]["campState"] == 1, what + ": the camp",
                   key="X", gap=20)
    step_to(d["camp"]["campCursor"], cursor)
    press("Z", after=10)
    d = confirm_to(scene_up(scene), what, key="Q", gap=10)
    mark(name)
    return d


# What a player does with the armour and rings the chests give: the camp's equipment
# command, a member, a slot, the item. The slot's list shows the bag's items of the slot's
# kind in bag order, so the item's place in it comes from the items' kinds.
ITEM_KINDS = {}
for _items in glob.glob(os.path.join(here, "..", "..", "content", "items", "*.toml")):
    with open(_items, "rb") as _fh:
        ITEM_KINDS.update({i["id"]: i.get("kind") for i in tomllib.load(_fh)["item"]})
SLOT_KINDS = {1: "頭装", 2: "体装", 3: "足装", 4: "装飾", 5: "装飾", 6: "装飾", 7: "装飾"}


def char_state(n):
    return lambda d: scene_up("SCENE_CHARACTER")(d) and d["character"]["charState"] == n


def equip(member, row, item_id, what):
    """From the camp's menu: puts item_id on the member (a unit id) in slot row (1 head,
    2 body, 3 feet, 4 to 7 accessories) and comes back to the camp's menu. The Z presses
    keep 25 frames apart: the game takes a button once in 20 frames."""
    d = camp_screen(1, "SCENE_CHARACTER", what + ": the equipment tab", what + ": the equipment tab")
    d = confirm_to(char_state(2), what + ": the members", key="Q", gap=10)
    step_to(d["character"]["selectedMember"], next(r["row"] for r in d["roster"] if r["id"] == member))
    press("Z", after=25)
    d = confirm_to(char_state(10), what + ": the slots", key="Q", gap=10)
    step_to(d["character"]["equipRow"], row)
    press("Z", after=25)
    d = confirm_to(char_state(11), what + ": the items", key="Q", gap=10)
    view = [e for e in d["inventory"] if ITEM_KINDS[e["itemId"]] == SLOT_KINDS[row]]
    target = next(i for i, e in enumerate(view) if e["itemId"] == item_id and e["owner"] == -1)
    expect(d, target < 12 and d["character"]["equipPage"] == 0, what + ": on the list's first page")
    step_to(d["character"]["equipIndex"], target)
    press("Z", after=25)

    def worn(d):
        at = next(r for r in d["roster"] if r["id"] == member)["equip"][row - 1]
        return at != -1 and d["inventory"][at]["itemId"] == item_id

    d = confirm_to(lambda d: worn(d) or char_state(12)(d), what + ": worn or refused", key="Q", gap=10)
    expect(d, worn(d), what + ": worn (" + d["character"]["equipNotice"] + ")")
    mark(what)
    confirm_to(lambda d: scene_up("SCENE_CAMP")(d) and d["camp"]["campState"] == 1, what + ": back in the camp",
               key="X", gap=20)


camp_from_top_menu("after chapter one")
mark("camp")
camp_screen(0, "SCENE_ITEMS", "items screen", "the items screen")
camp_screen(2, "SCENE_CHARACTER", "character tab 0", "the members' screen")
for tab in (1, 2, 3):
    press("Right", after=10, gap=19)
    d = state_at(frame)
    expect(d, d["camp"]["charTab"] == tab, f"the character screen's tab {tab}")
    mark(f"character tab {tab}")
camp_screen(3, "SCENE_FORMATION", "formation screen", "the formation screen")


def roster_ids(d):
    return [r["id"] for r in sorted(d["roster"], key=lambda r: r["row"]) if r["active"] == 1]


# フォア, the weakest, steps back from the front: アコース, the mercenary, takes it.
press("Z", after=25, gap=1)
press("Down", after=25, gap=1)
press("Z", after=25, gap=25)
d = state_at(frame)
expect(d, roster_ids(d)[:3] == [1, 11, 2], f"アコース in front: {roster_ids(d)}")
mark("formation changed")
confirm_to(lambda d: scene_up("SCENE_CAMP")(d) and d["camp"]["campState"] == 1, "back in the camp from the formation",
           key="X", gap=20)
equip(1, 2, 79, "chain mail on akosu")
camp_screen(5, "SCENE_VOLUME", "volume screen", "the volume screen")
confirm_to(lambda d: scene_up("SCENE_CAMP")(d) and d["camp"]["campState"] == 1, "back in the camp", key="X",
           gap=20)
camp_to_top_menu("the camp closes onto the world map")
mark("camp closed")

# ---- chapter two: the road, the bandit, the capital's temple and library, Noel ----
choose_main_row("第二章　王都レガリア", "chapter two")
d = talk_through("the letter and the road east")
expect(d, d["field"]["currentMap"] == 20 and d["field"]["leaderCell"] == [11, 16], "the road to the capital")
mark("capital road")
examine(48, 16, "Right", "to the bandit", pred=in_event)
mark("bandit")
boss_battle(126, "bandit battle")
d = fight_through("the bandit's ambush")
expect(d, d["field"]["leaderCell"] == [48, 16], "where the bandit stood")
mark("bandit beaten")
# The west gate stays shut until the bandits' chief is caught: their den in the northern
# wood, the silver key in its store room, the iron chest in its east room, the lookout in
# the north passage, the chief past the save crystal.
go(44, 9, "to the bandits' den")
d = talk_through("into the den")
expect(d, d["field"]["currentMap"] == 4, "the bandits' den")
mark("hideout")
examine(3, 13, "Up", "the store room's chest")
talk_through("the silver key")
examine(6, 21, "Down", "the store room's second chest")
talk_through("a high potion")
examine(32, 14, "Up", "the iron chest")
d = talk_through("the iron chest opened with the silver key")
expect(d, any(e["itemId"] == 152 for e in d["inventory"]), "the speed ring (速さの指輪) from the iron chest")
mark("den iron chest")
examine(17, 11, "Up", "the lookout")
d = fight_through("the lookout")
mark("lookout beaten")
examine(24, 3, "Up", "the den's chest")
talk_through("iron greaves")
save_at_crystal(12, 7, "Left", "saved before the chief")
examine(17, 4, "Up", "the bandits' chief")
boss_battle(119, "chief battle")
d = fight_through("the bandits' chief")
mark("chief beaten")
go(17, 22, "out of the den")
d = talk_through("back on the road")
expect(d, d["field"]["currentMap"] == 20, "the road again")
d = go(67, 16, "to the capital's west gate")
d = talk_through("into the capital")
expect(d, d["field"]["currentMap"] == 42, "the capital")
mark("capital")
go(37, 14, "to the temple")
confirm_to(in_event, "the temple's door", key="Q", gap=5, limit=200)
mark("high priest")
d = talk_through("the high priest")
expect(d, d["field"]["leaderCell"] == [37, 16], "out of the temple")
mark("temple")
go(18, 16, "to the library")
confirm_to(in_event, "the library's door", key="Q", gap=5, limit=200)
mark("library")
d = chapter_end("Noel joins; the chapter ends")
expect(d, main_row_open(d, 112), "chapter three open")
mark("chapter two done")

# ---- the formation again: ノエル to the front's right, ミルフィ, the healer, to the rear ----
# (フォア stays in front: his practice sword grows only by the blows he lands, and the
# third act's smith develops it once it has grown.)
camp_from_top_menu("after chapter two")
camp_screen(3, "SCENE_FORMATION", "formation with noel", "the formation screen after chapter two")
# Both cursors stay where the last visit left them: the first on row 0, the second on 1.
press("Down", after=25, gap=1)
press("Down", after=25, gap=1)
press("Z", after=25, gap=1)
press("Down", after=25, gap=1)
press("Down", after=25, gap=1)
press("Z", after=25, gap=25)
d = state_at(frame)
expect(d, roster_ids(d)[:4] == [1, 11, 4, 2], f"ミルフィ in the rear: {roster_ids(d)}")
confirm_to(lambda d: scene_up("SCENE_CAMP")(d) and d["camp"]["campState"] == 1, "back in the camp", key="X",
           gap=20)
equip(11, 4, 152, "speed ring on fore")
camp_to_top_menu("the camp closes onto the world map after chapter two")



def shown_text(d):
    return "".join(d["message"]["shown"])


def answer_second(before, what):
    """Confirms through to the message before a two-way question (its text contains
    before), past it, then takes the question's second answer."""
    global frame
    confirm_to(lambda d: before in shown_text(d), what, key="Z", gap=10, limit=6000)
    confirm_to(lambda d: before not in shown_text(d) or d["message"]["messageState"] != 1, what + ": the question",
               key="Z", gap=20)
    press("Q", after=20, gap=1)
    press("Down", after=1, gap=15)
    press("Z", after=1, gap=1)


# ---- chapter three: the lakeside road, Mizuha, the forest sage's trial ----
choose_main_row("第三章　森の賢者", "chapter three")
d = talk_through("the way chosen: the lake")
expect(d, d["field"]["currentMap"] == 21 and d["field"]["leaderCell"] == [11, 18], "the lakeside road")
mark("lakeside road")
go(24, 8, "to Mizuha")
d = talk_through("into Mizuha")
expect(d, d["field"]["currentMap"] == 32, "Mizuha")
mark("mizuha")
examine(26, 17, "Up", "to the forest sage", pred=in_event)
mark("forest sage")
# The sage sends the party into the old wood north of the village: the west glade, the
# mantis on the way to the pond, the dead end in the north-east, the king's hollow.
d = talk_through("the sage's word; into the old wood")
expect(d, d["field"]["currentMap"] == 5 and d["field"]["leaderCell"] == [21, 28], "the old wood")
mark("old wood")
examine(3, 12, "Up", "the west glade's chest")
talk_through("an antidote")
examine(30, 22, "Right", "the mantis")
fight_through("the mantis")
mark("mantis beaten")
examine(40, 23, "Down", "the pond's chest")
d = talk_through("the hunter's coat")
expect(d, any(e["itemId"] == 86 for e in d["inventory"]), "the hunter's coat (狩人の上着)")
examine(40, 6, "Up", "the north-east chest")
talk_through("a high potion")
examine(29, 2, "Up", "the hollow's chest")
talk_through("a secret book")
save_at_crystal(14, 8, "Left", "saved before the old tree king")
examine(21, 3, "Up", "the old tree king")
mark("old tree king")
boss_battle(253, "old tree king battle")
d = chapter_end("the roulette, the old tree king, the forest mark; the chapter ends")
expect(d, main_row_open(d, 113), "chapter four open")
mark("chapter three done")

# ---- chapter four: the pass token, two nights at Rume's inn, the lake sage ----
choose_main_row("第四章　湖の賢者", "chapter four")
d = talk_through("the knights' token and the lakeside road")
expect(d, d["field"]["currentMap"] == 21 and d["field"]["leaderCell"] == [11, 18], "the lakeside road")
mark("lakeside road again")
go(50, 27, "to Rume")
d = talk_through("into Rume")
expect(d, d["field"]["currentMap"] == 33, "Rume")
mark("rume")
def nights(d):
    return d["event"]["commandsRun"].get("rotate-trio", 0)


# The sages move on every night: after two the lake sage stays in Rume. (The inn's
# question may open on its second answer, the one the last question was left on: the
# innkeeper is asked again until two nights have passed.)
first = nights(state_at(frame))
for visit in range(4):
    examine(16, 13, "Up", f"the inn, visit {visit}")
    d = talk_through(f"the inn, visit {visit}")
    if nights(d) - first >= 2:
        break
expect(d, nights(d) - first == 2, "two nights at the inn")
mark("two nights")
# The sages' places are read when a map is entered: out to the road and back in.
go(30, 8, "out of Rume")
d = talk_through("onto the lakeside road")
go(50, 27, "back into Rume")
d = talk_through("into Rume again")
expect(d, any(e["label"] == "湖の賢者" for e in d["liveEvents"]),
       f"the lake sage in Rume: {[e['label'] for e in d['liveEvents']]}")
mark("rume again")
examine(34, 19, "Up", "to the lake sage", pred=in_event)
mark("lake sage")
# The sage's question, then down to the lake lord's cave: the key in the south room, the
# chest in the east grotto, the sluice wheel (its water spirits) that stops the spray in
# the north passage, the iron chest in the far north-west, the pool.
d = talk_through("the sage's question; into the lake cave", limit=6000)
expect(d, d["field"]["currentMap"] == 7 and d["field"]["leaderCell"] == [5, 22], "the lake cave")
mark("lake cave")
examine(28, 23, "Down", "the south room's chest")
talk_through("the copper key")
examine(41, 22, "Down", "the east grotto's chest")
talk_through("a salve")
examine(16, 11, "Up", "the sluice wheel")
d = fight_through("the sluice shut, the water spirits")
expect(d, not any(e["label"] == "水しぶき" for e in d["liveEvents"]), "the spray stopped")
mark("sluice shut")
examine(3, 3, "Up", "the iron chest")
d = talk_through("the iron chest opened with the copper key")
expect(d, any(e["itemId"] == 169 for e in d["inventory"]), "the life ring (命の指輪)")
examine(41, 7, "Down", "the pool's chest")
talk_through("spirit water")
save_at_crystal(26, 6, "Left", "saved before the lake lord")
examine(33, 5, "Up", "the lake lord")
mark("lake lord")
boss_battle(254, "lake serpent battle")
d = chapter_end("the question, the lake serpent, the lake mark; the chapter ends")
expect(d, main_row_open(d, 114), "chapter five open")
mark("chapter four done")
camp_from_top_menu("after chapter four")
equip(4, 2, 86, "hunter's coat on noel")
equip(2, 4, 169, "life ring on milfy")
camp_to_top_menu("the camp closes after chapter four")

# ---- chapter five: the pass, the great pit's first floor, Gant's inn, the mountain sage ----
choose_main_row("第五章　山の賢者", "chapter five")
d = talk_through("Noel's word and the pass")
expect(d, d["field"]["currentMap"] == 23 and d["field"]["leaderCell"] == [11, 28], "the pass")
mark("pass")
go(44, 8, "to the pit's rim")
d = talk_through("onto the rim")
expect(d, d["field"]["currentMap"] == 24, "the rim")
mark("rim")
examine(30, 24, "Up", "the guard and the pass token")
talk_through("the guard steps aside")
mark("guard stepped aside")
go(30, 19, "to the pit's mouth")
confirm_to(in_event, "the pit's mouth", key="Q", gap=5, limit=200)
mark("pit mouth")
d = talk_through("down into the pit", limit=4000)
expect(d, d["field"]["currentMap"] == 0 and d["floors"]["currentFloor"] == 0, "the pit's first floor")
mark("pit floor")
goal = [e["cell"] for e in d["liveEvents"] if e["passable"] == 1]
expect(d, len(goal) == 1, f"one way down on the floor: {goal}")
go(goal[0][0], goal[0][1], "to the floor's way down")
confirm_to(scene_up("SCENE_FLOOR_CLEAR"), "the floor cleared", key="Q", gap=10, limit=15000)
mark("floor clear")
answer_second("さらに深い階", "back to the surface")
d = talk_through("onto the rim again")
expect(d, d["field"]["currentMap"] == 24, "back on the rim")
mark("back on the rim")
go(30, 29, "off the rim")
d = talk_through("onto the pass")
go(53, 20, "to Gant")
d = talk_through("into Gant")
expect(d, d["field"]["currentMap"] == 36, "Gant")
mark("gant")
first = nights(d)
for visit in range(3):
    examine(25, 17, "Up", f"Gant's inn, visit {visit}")
    d = talk_through(f"Gant's inn, visit {visit}")
    if nights(d) > first:
        break
go(10, 17, "out of Gant")
talk_through("onto the pass")
go(53, 20, "back into Gant")
d = talk_through("into Gant again")
expect(d, any(e["label"] == "山の賢者" for e in d["liveEvents"]),
       f"the mountain sage in Gant: {[e['label'] for e in d['liveEvents']]}")
examine(30, 23, "Up", "to the mountain sage", pred=in_event)
mark("mountain sage")
# Dorgan joins and leads the way into the cave south of the pass: the hall's chest, the
# mine key in the rail room, the iron chest north of it, the rock golem in the north
# passage, the giant in his hall.
d = talk_through("the sage, Dorgan joins; into the cave", limit=6000)
expect(d, d["field"]["currentMap"] == 6 and d["field"]["leaderCell"] == [34, 25], "the giant's cave")
mark("giant's cave")
examine(36, 24, "Down", "the hall's chest")
talk_through("a strong medicine")
examine(9, 24, "Down", "the rail room's chest")
talk_through("the mine key")
examine(13, 8, "Down", "the north-west room's chest")
talk_through("a secret book")
examine(5, 3, "Up", "the iron chest")
d = talk_through("the iron chest opened with the mine key")
expect(d, any(e["itemId"] == 158 for e in d["inventory"]), "the strength earring (力の耳飾り)")
examine(33, 14, "Up", "the rock golem")
fight_through("the rock golem")
mark("golem beaten")
save_at_crystal(36, 9, "Right", "saved before the giant")
examine(28, 4, "Up", "the cave giant")
mark("cave giant")
boss_battle(255, "cave giant battle")
d = chapter_end("Dorgan joins, the cave giant, the mountain mark, the night; the act ends", limit=30000)
expect(d, main_row_open(d, 115), "chapter six open")
mark("act two done")
camp_from_top_menu("after the second act")
equip(1, 4, 158, "strength earring on akosu")
camp_to_top_menu("the camp closes after the second act")

# ---- the free scenarios, read and left ----
def read_scenarios(what):
    """From the top menu: the free-scenario list (one row down), read, and cancel back."""
    confirm_to(story_state(10), what + ": the top menu", key="Q", gap=10)
    step_to(state_at(frame)["story"]["cursor"], 1)
    press("Z", after=10)
    confirm_to(story_state(2), what + ": the free scenarios", key="Q", gap=10)
    leave_list(what + ": the free scenarios read")
    confirm_to(story_state(10), what + ": back on the top menu", key="Q", gap=10)
    mark(what)


read_scenarios("scenarios after the second act")

# ---- the third and fourth acts, the credits ----
load_first_book = lambda: None  # noqa: E731 (their routes start by loading a save; here the game goes on)
include(os.path.join(here, "..", "scenario", "act3", "route_steps.py"))
# A save on the top menu late in the game: its title names the chapter to play next.
save_into_first_book("saved before chapter eleven")
include(os.path.join(here, "..", "scenario", "act4", "route_steps.py"))

# ---- the story select's top menu (after the credits the main list's cancel leads there) ----
leave_list("the main list after the credits")
back_to_top_menu("from the main list to the top menu")
read_scenarios("scenarios at the end")

# ---- the capital's shop, opened on the world map by the second chapter ----
press("Down", after=10, gap=9)
press("Down", after=1, gap=9)
press("Z", after=10)
confirm_to(scene_up("SCENE_DESTINATION"), "the world map at the end", key="Q", gap=10)
mark("world map at the end")
world_row("マーベルン小売店", "the capital's shop")
confirm_to(lambda d: "SCENE_SHOP" in scenes(d) and d["shop"]["shopState"] == 3, "the capital's shop", key="Z", gap=15)
mark("capital shop")
press("X", after=5, gap=10)
confirm_to(lambda d: "SCENE_SHOP" not in scenes(d) and d["fade"]["fadeOutActive"] == 0, "out of the capital's shop",
           key="Z", gap=15)
world_row("メインメニューに戻る", "back to the story select after the capital's shop")
confirm_to(story_state(10), "the top menu after the capital's shop", key="Q", gap=10)

# ---- character creation, offered on the top menu once the mist has lifted ----
def creating(page, substate=None):
    return lambda d: (scene_up("SCENE_CREATE")(d) and "SCENE_MESSAGE" not in scenes(d)
                      and d["creation"]["createPage"] == page
                      and (substate is None or d["creation"]["createSubstate"] == substate))


def step_on(key, pred, what, limit=600):
    """Presses key once the last press's cooldown has run out, then waits for pred."""
    global frame
    press(key, after=21, gap=1)
    return confirm_to(pred, what, key="Q", gap=5, limit=limit)


def type_in(text, page, what):
    """Types text into the open entry, finishes it with Return and answers its question
    yes; the page after it comes up."""
    global frame
    confirm_to(creating(page, 1), what + ": the entry", key="Q", gap=5)
    press("Text:" + text, after=5, gap=1)
    step_on("Return", lambda d: "SCENE_MESSAGE" in scenes(d) or d["creation"]["createPage"] != page,
            what + ": the question")
    confirm_to(lambda d: scene_up("SCENE_CREATE")(d) and d["creation"]["createPage"] != page, what + ": yes",
               key="Z", gap=25)


for _ in range(4):
    press("Down", after=21, gap=1)
press("Z", after=21, gap=1)
confirm_to(creating(2), "the creation's faces", key="Q", gap=10)
mark("creation")
step_on("Z", creating(3), "the face chosen: the races")
step_on("Z", creating(4), "the race chosen: the name")
type_in("ナナ", 4, "the name")
type_in("旅の剣士", 5, "the title")
mark("named")
step_on("Z", creating(7, 2), "the roll stopped")
step_on("Z", creating(8), "the roll taken: the stats")
for page in (9, 10, 11):
    step_on("Z", creating(page), f"on to page {page}")
step_on("Z", lambda d: "SCENE_MESSAGE" in scenes(d), "the register question")
confirm_to(story_state(10), "registered: the top menu", key="Z", gap=25)
d = state_at(frame)
expect(d, any(r["active"] == 1 and r["id"] == 80 for r in d["roster"]), "the made member in the party")
mark("created")

# ---- a last save, which load_after.txt loads ----
save_into_first_book("saved at the end")
mark("the end")
