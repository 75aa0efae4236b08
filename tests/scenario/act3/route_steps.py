# The route through the third act, run by tests/routes/make_route.py with the fixture
# vesk_act3_start_save. Each line waits for the game (the predicates look at the state
# dump) instead of counting frames by hand.

exec(open(os.path.join(HERE, "..", "..", "routes", "paths.py")).read())

load_first_book()

# ---- chapter six: north, Dorgan, the lesson ----
choose_main_row("第六章　北の鍛冶屋", "chapter six")
d = talk_through("the capital scene")
expect(d, d["field"]["currentMap"] == 27 and d["field"]["leaderCell"] == [4, 22], "onto the north road")
mark("north road")
walk_path([("Up", 4), ("Right", 16), ("Up", 10), ("Right", 15), ("Up", 7)], "the north road")
d = run(frame, [frame])[frame]
expect(d, d["field"]["currentMap"] == 28 and d["field"]["leaderCell"] == [17, 23], "Nolde's south gate")
mark("nolde")
walk_path([("Left", 1), ("Up", 10), ("Left", 9), ("Up", 1)], "to the forge")
walk("Up", 1, "face the forge", turn_only=True)
presses.append((frame + 1, "Z")); frame += 2
confirm_to(in_event, "Dorgan's scene starts", key="Z", gap=10)
mark("dorgan")
d = confirm_to(story_state(1), "Dorgan joins and teaches; the chapter ends", key="Z", gap=10, limit=6000)
mark("chapter six done")
include(os.path.join(HERE, "route_develop.py"))

# ---- chapter seven: the snowfield, Noel, Yorm ----
choose_main_row("第七章　凍てつく雪原", "chapter seven")
d = talk_through("to the snowfield")
expect(d, d["field"]["currentMap"] == 29 and d["field"]["leaderCell"] == [22, 33], "onto the snowfield")
mark("snowfield")
go(22, 18, "to Noel")
walk("Up", 1, "face Noel", turn_only=True)
presses.append((frame + 1, "Z")); frame += 2
confirm_to(in_event, "Noel's scene starts", key="Z", gap=10)
mark("noel")
d = fight_through("Noel's battle and her joining")
expect(d, d["field"]["leaderCell"] == [22, 18], "back by the tent")
mark("noel joined")
walk_path([("Up", 9)], "to Yorm")
walk("Up", 1, "face Yorm", turn_only=True)
presses.append((frame + 1, "Z")); frame += 2
confirm_to(in_event, "Yorm's scene starts", key="Z", gap=10)
boss_battle(259, "yorm battle")
confirm_to(story_state(1), "Yorm falls; the chapter ends", key="Z", gap=10, limit=15000)
mark("chapter seven done")

# ---- chapter eight: the ice castle ----
choose_main_row("第八章　氷の城", "chapter eight")
d = talk_through("into the castle")
expect(d, d["field"]["currentMap"] == 30 and d["field"]["leaderCell"] == [20, 32], "the castle's hall")
mark("castle")
walk_path([("Up", 26)], "to the throne")
walk("Up", 1, "face the throne", turn_only=True)
presses.append((frame + 1, "Z")); frame += 2
confirm_to(in_event, "the throne scene starts", key="Z", gap=10)
mark("throne")
boss_battle(257, "sion battle")
boss_battle(258, "emperor battle")
confirm_to(story_state(1), "Sion, the emperor; the chapter ends", key="Z", gap=10, limit=30000)
mark("chapter eight done")

# ---- chapter nine: the canyon ----
choose_main_row("第九章　遺跡への峡谷", "chapter nine")
d = talk_through("the pledge and the choice")
expect(d, d["field"]["currentMap"] == 38 and d["field"]["leaderCell"] == [2, 12], "the canyon's west end")
mark("canyon")
walk_path([("Right", 13), ("Up", 2), ("Right", 12), ("Down", 3), ("Right", 13)], "through the canyon")
presses.append((frame + 1, "Right")); frame += 2
confirm_to(story_state(1), "the ruins' gate; the chapter ends", key="Z", gap=10, limit=4000)
mark("chapter nine done")

# ---- chapter ten: the ruins ----
choose_main_row("第十章　眠れる機神", "chapter ten")
d = talk_through("into the ruins")
expect(d, d["field"]["currentMap"] == 39 and d["field"]["leaderCell"] == [24, 32], "the ruins' outer hall")
mark("ruins")
walk_path([("Up", 9)], "to the gatekeeper")
walk("Up", 1, "face the gatekeeper", turn_only=True)
presses.append((frame + 1, "Z")); frame += 2
confirm_to(in_event, "the gatekeeper wakes", key="Z", gap=10)
boss_battle(262, "gatekeeper battle")
d = fight_through("the gatekeeper", limit=20000)
expect(d, d["field"]["leaderCell"] == [24, 21], "through the gate")
walk_path([("Up", 16)], "to the machine")
walk("Up", 1, "face the machine", turn_only=True)
presses.append((frame + 1, "Z")); frame += 2
confirm_to(in_event, "the machine wakes", key="Z", gap=10)
boss_battle(266, "genocider battle")
confirm_to(story_state(1), "the machine stops; the act ends", key="Z", gap=10, limit=30000)
mark("act three done")
