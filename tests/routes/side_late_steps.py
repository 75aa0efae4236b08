# The free scenarios the story opens later, run by make_route.py with the fixture
# vesk_side_late_save (the whole company past the mist, the threatening letter in the
# bag): ノエルの研究ノート (three ice spirits round the observatory, then the lottery in
# Noel's tent), 修練場・参 (a first pair chosen from a list, a second fight, the castle's
# guards, then the frost giants) and 謎の脅迫状 (the mist's leftovers on the field by the
# great rock, then the men who wrote the letter). Each ends back in the scenario list; the
# party sleeps at home between them.

exec(open(os.path.join(HERE, "side_steps.py")).read().split("load_first_book()")[0])


def rest_at_home(what):
    """From the scenario list, as a player rests between scenarios: the story select's top
    menu, the world map, フォアの家 (sleep: the whole company healed) and back to the top
    menu."""
    d = confirm_to(story_state(10), what + ": the top menu", key="X", gap=20, limit=1500)
    step_to(d["story"]["cursor"], 2)  # the world map is the top menu's third row
    press("Z", after=10)
    world_row("フォアの家", what + ": home")
    confirm_to(in_event, what + ": at home", key="Q", gap=10)
    d = confirm_to(lambda d: scene_up("SCENE_DESTINATION")(d) and not in_event(d), what + ": slept", key="Z")
    expect(d, all(r["hp"] > 0 for r in d["roster"] if r["active"]), what + ": everyone up again")
    world_row("メインメニューに戻る", what + ": back to the story select")
    confirm_to(story_state(10), what + ": rested", key="Q", gap=10)
    mark(what)


load_first_book()

# ---- ノエルの研究ノート ----
choose_scenario_row("ノエルの研究ノート", "noel")
onto_field(15, [24, 12], "observatory")
fight_at(13, 17, "Left", "noel: west spirit")
fight_at(36, 17, "Right", "noel: east spirit")
fight_at(24, 24, "Down", "noel: south spirit")
examine(24, 10, "Up", "noel: the tent")
back_to_list("noel done")
rest_at_home("rested after noel")

# ---- 修練場・参 ----
choose_scenario_row("修練場・参", "arena three")
back_to_list("arena three done", limit=60000)
rest_at_home("rested after the arena")

# ---- 謎の脅迫状 ----
choose_scenario_row("謎の脅迫状", "letter")
onto_field(17, [12, 21], "rock field")
fight_at(18, 21, "Right", "letter: the first leftover")
fight_at(28, 21, "Right", "letter: the second leftover")
fight_at(34, 16, "Up", "letter: the watcher")
examine(34, 11, "Up", "letter: the men")
back_to_list("letter done", limit=40000)
