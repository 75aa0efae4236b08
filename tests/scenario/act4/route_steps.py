# The route through the fourth act, run by tests/routes/make_route.py with the fixture
# vesk_act4_start_save: Seres at
# the demon's shop, Fore's mother and the mist road to the guardian, the heart of the
# mist and the Howling Demon, the ending credits and the story select with "Clear!!".

def scene_on(name):
    return lambda d: name in scenes(d)


exec(open(os.path.join(HERE, "..", "..", "routes", "paths.py")).read())
exec(open(os.path.join(HERE, "..", "act3", "explore.py")).read())

load_first_book()

# ---- chapter eleven: the demon's shop ----
next_chapter("第十一章　悪魔の娘", "chapter eleven")
mark("demon shop")
confirm_to(story_state(10), "Seres joins, the pit's monsters; the chapter ends", key="Z", gap=10, limit=40000)
mark("chapter eleven done")

# ---- chapter twelve: Fore's blood, the mist road, the guardian ----
next_chapter("第十二章　黒い血", "chapter twelve")
d = talk_through("the mother's story", limit=20000)
expect(d, d["field"]["currentMap"] == 40 and d["field"]["leaderCell"] == [11, 22], "onto the mist road")
mark("mist road")
open_at(13, 8, "the gold key by the spring")
open_at(17, 11, "the misty spring")
open_at(29, 21, "the rotten signpost")
examine(30, 18, near_side(30, 18, "the mist pack"), "the mist pack")
mark("mist pack")
fight_through("the mist pack", limit=15000)
open_at(48, 24, "the chest in the eastern clearing")
open_at(33, 12, "the chest in the mist")
mark("mist road explored")
meet_at(46, 8, "the guardian")
boss_battle(252, "guardian battle")
confirm_to(story_state(10), "the gate opens; the chapter ends", key="Z", gap=10, limit=20000)
mark("chapter twelve done")

# ---- the last chapter: the heart of the mist ----
next_chapter("終章　霧の深淵", "the last chapter")
d = talk_through("down into the heart", limit=8000)
expect(d, d["field"]["currentMap"] == 41 and d["field"]["leaderCell"] == [22, 32], "the heart's hollow")
mark("mist heart")
examine(16, 29, near_side(16, 29, "the mist drift"), "the mist drift")
mark("mist drift")
fight_through("the mist drift", limit=15000)
open_at(10, 30, "the chest in the western hollow")
open_at(12, 21, "the chest by the rift")
open_at(32, 22, "the locked chest across the mist")
mark("mist heart explored")
open_at(19, 27, "the old stone")
examine(22, 19, near_side(22, 19, "the mist hound"), "the mist hound")
d = fight_through("the mist hound", limit=15000)
meet_at(22, 9, "the demon")
boss_battle(256, "demon battle")
confirm_to(scene_on("SCENE_ENDING"), "the demon falls; the mist lifts", key="Z", gap=10, limit=60000)
mark("ending")
# The roll and the pictures pass by themselves; the title lettering waits for confirm.
confirm_to(lambda d: story_state(10)(d) or story_state(1)(d), "the credits roll to their end", key="Z", gap=60,
           limit=20000)
mark("credits done")
d = run(frame, [frame])[frame]
if story_state(10)(d):
    presses.append((frame + 1, "Z")); frame += 2
    confirm_to(story_state(1), "the main list", key="Q", gap=10)
mark("cleared")
