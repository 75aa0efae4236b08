# The free scenarios a player takes up between chapters, run by make_route.py with the
# fixture vesk_side_start_save (the party at the end of the first act, at the story
# select): はじめての訓練 (the fenced training field, three gaps with monsters, アコース's
# last fight), フィンさんのおつかい (the road to the farm, Finn's lost ledger in the wood),
# 母さんの手料理 (the back hill: mushrooms, greens and berries, then the supper),
# 坑道の落とし物 (the side tunnel and the miner's ghost), 修練場・壱 and 修練場・弐 (three
# fights in a row, then two more). Each
# is chosen from the story select's scenario list and ends back in it.

exec(open(os.path.join(HERE, "paths.py")).read())


def scenario_list(d):
    return story_state(2)(d)


def choose_scenario_row(name, what):
    """From the story select (its top menu or the scenario list): the row called name."""
    global frame
    d = confirm_to(lambda d: story_state(10)(d) or scenario_list(d), what + ": the story select", key="Q", gap=20)
    if story_state(10)(d):
        presses.append((frame + 1, "Down")); frame += 12
        presses.append((frame, "Z")); frame += 2
        d = confirm_to(scenario_list, what + ": the scenario list", key="Q", gap=10)
    return pick_row(d, name, what + ": the scenario starts")


def onto_field(map_no, cell, what):
    d = talk_through(what)
    expect(d, d["field"]["currentMap"] == map_no and d["field"]["leaderCell"] == cell, what)
    mark(what)
    return d


def fight_at(x, y, key, what):
    examine(x, y, key, what)
    d = fight_through(what)
    mark(what)
    return d


def open_chest(x, y, key, what):
    examine(x, y, key, what)
    return talk_through(what)


def back_to_list(what, limit=20000):
    d = confirm_to(scenario_list, what, key="Z", gap=10, limit=limit)
    mark(what)
    return d


load_first_book()

# ---- はじめての訓練 ----
choose_scenario_row("はじめての訓練", "training")
onto_field(10, [12, 15], "training field")
open_chest(12, 9, "Up", "training: the first chest")
fight_at(20, 15, "Right", "training: slimes")
open_chest(23, 20, "Down", "training: the second chest")
fight_at(27, 20, "Down", "training: the stray wolf")
open_chest(28, 21, "Down", "training: the red chest")
fight_at(29, 15, "Right", "training: rabbits")
fight_at(38, 15, "Right", "training: dogs")
examine(46, 15, "Right", "training: akosu")
back_to_list("training done")

# ---- フィンさんのおつかい ----
choose_scenario_row("フィンさんのおつかい", "errand")
onto_field(11, [12, 16], "farm road")
fight_at(13, 22, "Left", "errand: the rats' nest")
open_chest(12, 22, "Left", "errand: the red chest")
fight_at(23, 16, "Right", "errand: rats on the bridge")
fight_at(30, 11, "Up", "errand: dogs by the ledger")
open_chest(30, 10, "Up", "errand: the ledger")
fight_at(35, 16, "Right", "errand: pterosaurs")
examine(39, 16, "Right", "errand: the farmer's wife")
back_to_list("errand done")

# ---- 母さんの手料理 ----
choose_scenario_row("母さんの手料理", "supper")
onto_field(12, [22, 22], "back hill")
fight_at(22, 9, "Up", "supper: berries")
fight_at(13, 13, "Left", "supper: mushrooms")
fight_at(13, 22, "Left", "supper: the vines")
open_chest(12, 22, "Left", "supper: the red chest")
fight_at(32, 13, "Right", "supper: greens")
go(22, 23, "supper: home")
back_to_list("supper done")

# ---- 坑道の落とし物 ----
choose_scenario_row("坑道の落とし物", "notebook")
onto_field(13, [4, 17], "side tunnel")
fight_at(5, 11, "Up", "notebook: moles")
fight_at(14, 5, "Right", "notebook: spiders")
fight_at(22, 11, "Down", "notebook: bats")
open_chest(26, 16, "Right", "notebook: the south chest")
examine(26, 6, "Right", "notebook: the ghost")
back_to_list("notebook done")

# ---- 修練場・壱: three fights in a row, "yes" to the third ----
choose_scenario_row("修練場・壱", "arena one")
back_to_list("arena one done", limit=40000)

# ---- 修練場・弐: the mine's monsters, three fights, "yes" to the rest ----
choose_scenario_row("修練場・弐", "arena two")
back_to_list("arena two done", limit=40000)
