# The prologue from the title, run by make_route.py: New Game, the opening, the story
# select's main list, the prologue (row 100) over the plains, through the old mine (its
# key, the iron chest the key opens) and its pit to the Balrog; back in the story
# select's top menu, the world map into the forest. Each step waits for the game instead
# of counting frames by hand.

exec(open(os.path.join(HERE, "paths.py")).read())

# ---- the title: New Game, the opening read through ----
presses.extend([(5, "Z"), (40, "Z")])
frame = 41
confirm_to(story_state(1), "the opening", key="Z", gap=10, limit=4000)
mark("main list")

# ---- the prologue: the plains path east and north to the mine ----
choose_main_row("序章　引きこもりと傭兵", "the prologue")
d = talk_through("the prologue's first scene")
expect(d, d["field"]["currentMap"] == 0 and d["field"]["leaderCell"] == [2, 14], "on the plains")
mark("plains")
walk("Right", 29, "the plains path and the bridge")
mark("plains path")
d = walk("Up", 8, "north to the cave mouth")
expect(d, d["field"]["currentMap"] == 14 and d["field"]["leaderCell"] == [4, 26], "the mine's exit stairs")
mark("mine")

# ---- the mine: the corridor, the rails with a fight on the way, the pit ----
walk_path([("Right", 1), ("Up", 17), ("Right", 17)], "the corridor and the rails")
mark("rails")
walk("Down", 8, "down the rail into the room")
# The room's chest holds the mine key (for the iron chest below); back to the pit's edge.
examine(26, 15, "Up", "the rail room's chest")
d = talk_through("the mine key")
expect(d, any(e["itemId"] == 503 for e in d["inventory"]), "the mine key (坑道の鍵)")
go(22, 17, "back to the pit's edge")
mark("above the pit")
press("Left", after=1, gap=18)
mark("falling")
d = talk_through("the landing line")
expect(d, d["field"]["currentMap"] == 14 and d["field"]["leaderCell"] == [40, 18], "the second floor")
mark("second floor")

# ---- the Balrog, the battle and the prologue's end ----
# The iron chest by the save crystal opens with the mine key; the south-east room's chest.
examine(44, 17, "Up", "the iron chest")
d = talk_through("the iron chest opened with the mine key")
expect(d, any(e["itemId"] == 147 for e in d["inventory"]), "the strength ring (力の指輪)")
examine(57, 27, "Right", "the south-east room's chest")
talk_through("a salve")
go(53, 21, "to the Balrog")
face("Down", "facing the Balrog")
mark("before the balrog")
press("Z")
boss_battle(152, "balrog battle")
confirm_to(story_state(10), "the battle and the prologue's end", key="Z", gap=10, limit=20000)
mark("story select")

# ---- the world map (エキストラダンジョン, two rows down) into the forest ----
press("Down", after=10, gap=19)
press("Down", after=1, gap=19)
press("Z", after=10)
confirm_to(lambda d: "SCENE_DESTINATION" in scenes(d) and d["fade"]["fadeInActive"] == 0,
           "the world map", key="Q", gap=10)
d = state_at(frame)
step_to(read_list(d, "the world map"), on_screen(d).index("迷いの森"))
mark("world map")
press("Z", after=10)
talk_through("into the forest and its entry line")
mark("forest")
