// SPDX-License-Identifier: GPL-3.0-or-later
// The free scenarios played from the story select as a player takes them up after the
// first act (the save vesk_side_start_save writes through the real start-up): the
// training field, Finn's errand with her lost ledger, the supper from the back hill, the
// miner's side tunnel and the first training ground. The input scripts come from
// tests/routes/make_route.py (side_steps.py, side_late_steps.py). Each scenario must hand
// over its reward and end back in the story select's scenario list; the monsters beaten
// on a field stay beaten.
// The second test plays the scenarios the story opens later (Noel's notes, the third
// training ground, the threatening letter) from a save past the mist. Screenshots of
// the new fields go to the run's directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "route_play.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Counts inventory entries whose itemId matches, so a reward given twice shows as 2 and not 1.
int count(const json& d, int item) {
    int n = 0;
    for (const auto& e : d["inventory"])
        if (e["itemId"] == item) ++n;
    return n;
}

// State 2 is the scenario list, unlike the 10 that the loaded save starts in.
bool inScenarioList(const json& d) {
    return d["scenes"]["SCENE_STORY_SELECT"] == 1 && d["story"]["storySelectState"] == 2;
}

// The live event standing on (x, y) of the current map, or null.
json eventAt(const json& d, int x, int y) {
    // Returns a copy of the first matching event; cell holds [x, y].
    for (const auto& e : d["liveEvents"])
        if (e["cell"][0] == x && e["cell"][1] == y) return e;
    return nullptr;
}

// Item ids as they appear in the dump's inventory itemId.
constexpr int kSpeedRing = 152, kSkillRing = 156, kLifeRing = 169, kEvasionRing = 154,
              kLedger = 386, kLunch = 30, kEarring = 158, kFeather = 55, kStaminaRing = 148,
              kChainMail = 79;

// The save is built in its own directory, the side route is played once to its last checkpoint,
// and each block below then reads that run's dumps.
TEST(SideScenario, TrainingErrandSupperTunnelAndBothTrainingGroundsFromTheStorySelect) {
    if (!fs::exists(fs::path(VESK_EXE).parent_path() / "material" / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated in this build";
    // Removed first so that a data directory left by an earlier failed run is not reused.
    const fs::path dir = fs::temp_directory_path() / ("vesk-side-save-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path data = route::startSaveData(dir, VESK_SIDE_START_SAVE);
    // startSaveData has already recorded the failing command, so an empty path only needs to stop
    // the test here.
    ASSERT_FALSE(data.empty());
    const auto marks = route::checkpoints("side");
    // "arena two done" is the route's last frame and is passed to play as lastFrame.
    ASSERT_TRUE(marks.count("arena two done"))
        << "the route plays to the second training ground's end";
    // Each shot's frame comes from a checkpoint: two frames after reaching the training field, and
    // thirty frames before the berries checkpoint on the back hill.
    const std::map<std::string, int> shots = {
        {"training-field.png", marks.at("training field") + 2},
        {"back-hill.png", marks.at("supper: berries") - 30}};
    const route::Played run =
        route::play("side", route::script("side"), marks, marks.at("arena two done"), data, shots);
    ASSERT_TRUE(run.ran) << run.command;

    const json loaded = run.at("loaded");
    // None of the four rings is held at load time, so each later count of 1 comes from a scenario.
    EXPECT_EQ(loaded["story"]["storySelectState"], 10);
    for (int item : {kSpeedRing, kSkillRing, kLifeRing, kEvasionRing})
        EXPECT_EQ(count(loaded, item), 0) << item;

    {
        SCOPED_TRACE("はじめての訓練");
        const json field = run.at("training field");
        EXPECT_EQ(field["field"]["currentMap"], 10);
        // The same cell is checked at arrival and again after the rabbits, so the second check
        // shows that the beaten slimes stay gone.
        EXPECT_FALSE(eventAt(field, 20, 15).is_null()) << "the slimes block the first gap";
        const json rabbits = run.at("training: rabbits");
        EXPECT_TRUE(eventAt(rabbits, 20, 15).is_null()) << "the slimes beaten are gone";
        const json done = run.at("training done");
        EXPECT_TRUE(inScenarioList(done));
        EXPECT_EQ(count(done, kSpeedRing), 1) << "アコース's ring";
        // Compared with the rabbits checkpoint, and not with the load, so that earlier fights'
        // points are left out.
        EXPECT_GE(done["skillPoints"].get<int>(), rabbits["skillPoints"].get<int>() + 20)
            << "twenty skill points besides the last fight's";
    }
    {
        SCOPED_TRACE("フィンさんのおつかい");
        const json road = run.at("farm road");
        EXPECT_EQ(road["field"]["currentMap"], 11);
        const json dogs = run.at("errand: dogs by the ledger");
        EXPECT_EQ(count(dogs, kLedger), 0);
        const json done = run.at("errand done");
        EXPECT_TRUE(inScenarioList(done));
        EXPECT_EQ(count(done, kLedger), 0) << "the ledger went back to Finn";
        EXPECT_EQ(count(done, kLifeRing), 1) << "her reward for it";
    }
    {
        SCOPED_TRACE("母さんの手料理");
        EXPECT_EQ(run.at("back hill")["field"]["currentMap"], 12);
        const json done = run.at("supper done");
        EXPECT_TRUE(inScenarioList(done));
        EXPECT_EQ(count(done, kSkillRing), 1) << "the father's ring";
        EXPECT_EQ(count(done, kLunch), 1) << "the packed lunch";
        const json greens = run.at("supper: greens");
        // Sums hp over every roster entry, active or not, at both checkpoints.
        int before = 0, after = 0;
        for (const auto& r : greens["roster"]) before += r["hp"].get<int>();
        for (const auto& r : done["roster"]) after += r["hp"].get<int>();
        EXPECT_GE(after, before) << "the supper heals what the back hill cost";
    }
    {
        SCOPED_TRACE("坑道の落とし物");
        EXPECT_EQ(run.at("side tunnel")["field"]["currentMap"], 13);
        const json done = run.at("notebook done");
        EXPECT_TRUE(inScenarioList(done));
        EXPECT_EQ(count(done, kEarring), 1) << "the miner's earring";
    }
    {
        SCOPED_TRACE("修練場・壱");
        const json done = run.at("arena one done");
        EXPECT_TRUE(inScenarioList(done));
        EXPECT_EQ(count(done, kEvasionRing), 1) << "the prize of three fights";
        EXPECT_EQ(count(done, kFeather), 1) << "and of the two more after them";
        // Still 1 after two more scenarios: a count of 2 would mean the training reward was handed
        // out again.
        EXPECT_EQ(count(done, kSpeedRing), 1) << "earlier rewards are kept, not doubled";
    }
    {
        SCOPED_TRACE("修練場・弐");
        const json done = run.at("arena two done");
        EXPECT_TRUE(inScenarioList(done));
        EXPECT_EQ(count(done, kStaminaRing), 1) << "the prize of three fights";
        EXPECT_EQ(count(done, kChainMail), 1) << "and of the two more after them";
        EXPECT_EQ(count(done, kEvasionRing), 1) << "the first ground's prize is not given again";
    }
    // The save directory is removed only when every check passed; on a failure, the path of the
    // run's dumps and screenshots is printed.
    if (!::testing::Test::HasFailure()) {
        fs::remove_all(dir);
    } else {
        std::printf("dumps and pictures kept in %s\n", run.dir.c_str());
    }
}

// Same flow as the first test, from the late save and the side_late route, ending at "letter
// done".
TEST(SideScenario, NoelsNotesTheThirdTrainingGroundAndTheLetterPastTheMist) {
    if (!fs::exists(fs::path(VESK_EXE).parent_path() / "material" / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated in this build";
    const fs::path dir =
        fs::temp_directory_path() / ("vesk-side-late-save-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path data = route::startSaveData(dir, VESK_SIDE_LATE_SAVE);
    ASSERT_FALSE(data.empty());
    const auto marks = route::checkpoints("side_late");
    ASSERT_TRUE(marks.count("letter done")) << "the route plays to the letter's end";
    const route::Played run =
        route::play("side-late", route::script("side_late"), marks, marks.at("letter done"), data,
                    {{"observatory.png", marks.at("observatory") + 2},
                     {"rock-field.png", marks.at("rock field") + 2}});
    ASSERT_TRUE(run.ran) << run.command;
    constexpr int kSpiritRobe = 85, kKnightGreaves = 137, kAshPatch = 400, kOldCoin = 385,
                  kLetter = 404, kSkillEarring = 167;

    const json loaded = run.at("loaded");
    EXPECT_EQ(count(loaded, kLetter), 1);
    bool letterRow = false;
    // destinationOpen is scanned for row 60 anywhere in the list.
    for (const auto& r : loaded["story"]["destinationOpen"]) letterRow = letterRow || r == 60;
    EXPECT_TRUE(letterRow) << "the letter opens row 60 once the mist is gone";

    EXPECT_EQ(run.at("observatory")["field"]["currentMap"], 15);
    const json noel = run.at("noel done");
    EXPECT_TRUE(inScenarioList(noel));
    EXPECT_EQ(count(noel, kSpiritRobe), 1) << "Noel's robe after the three spirits";

    const json arena = run.at("arena three done");
    EXPECT_TRUE(inScenarioList(arena));
    EXPECT_EQ(count(arena, kKnightGreaves), 1) << "the third training ground's prize";
    EXPECT_EQ(count(arena, kSkillEarring), 1) << "and the frost giants' after it";

    // The arena leaves the party hurt; a night at home raises even the fallen.
    for (const auto& r : run.at("rested after the arena")["roster"]) {
        if (r["active"] == 1) {
            EXPECT_GT(r["hp"].get<int>(), 0) << r["name"];
        }
    }

    EXPECT_EQ(run.at("rock field")["field"]["currentMap"], 17);
    const json letter = run.at("letter done");
    EXPECT_TRUE(inScenarioList(letter));
    // 0 here after 1 at the load shows that the letter left the inventory during the scenario.
    EXPECT_EQ(count(letter, kLetter), 0) << "the letter is handed back";
    EXPECT_EQ(count(letter, kAshPatch), 1);
    EXPECT_EQ(count(letter, kOldCoin), 1);
    // As in the first test, the save directory is kept and the dump path printed when any check
    // failed.
    if (!::testing::Test::HasFailure()) {
        fs::remove_all(dir);
    } else {
        std::printf("dumps and pictures kept in %s\n", run.dir.c_str());
    }
}

}  // namespace
