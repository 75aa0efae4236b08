// SPDX-License-Identifier: GPL-3.0-or-later
// The prologue played from the title as a player plays it: the opening, the story
// select's main list, the prologue (row 100), the plains path to the old mine, through
// its pit down to the Balrog, the battle won, back in the story select's top menu with
// chapter one (row 110) and the world map open, and from the world map into the forest.
// The input script is tests/routes/prologue.txt, written by make_route.py from
// prologue_steps.py; each check reads the dump at one of the route's checkpoints.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "route_play.h"

namespace {

namespace fs = std::filesystem;

bool hasActiveUnit(const nlohmann::json& dump, int id) {
    for (const auto& s : dump["battle"]["slots"])
        if (s["active"] == 1 && s["id"] == id) return true;
    return false;
}

std::vector<int> cell(int x, int y) {
    return {x, y};
}

TEST(ActOneScenario, PrologueThroughTheMineToTheBalrogThenTheWorldMapIntoTheForest) {
    fs::path exe(VESK_EXE);
    if (!fs::exists(exe.parent_path() / "material" / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated in this build";
    const std::map<std::string, int> marks = route::checkpoints("prologue");
    ASSERT_EQ(marks.count("forest"), 1u) << "the prologue route stops short of the forest";
    const route::Played run =
        route::play("act1-prologue", route::script("prologue"), marks, marks.at("forest"));
    ASSERT_TRUE(run.ran) << run.command;
    auto at = [&](const char* name) { return run.at(name); };

    // The path across the plains and the bridge, no encounter on the way.
    nlohmann::json plains = at("plains path");
    EXPECT_EQ(plains["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(plains["scenes"]["SCENE_BATTLE"], 0);
    EXPECT_EQ(plains["field"]["currentMap"], 0);
    EXPECT_EQ(plains["field"]["leaderCell"], cell(31, 14));
    EXPECT_EQ(plains["field"]["stepCount"], 29);

    // Stepping on the cave mouth enters the mine at its exit stairs; the entry line is read.
    nlohmann::json mine = at("mine");
    EXPECT_EQ(mine["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(mine["scenes"]["SCENE_MESSAGE"], 0);
    EXPECT_EQ(mine["field"]["currentMap"], 14);
    EXPECT_EQ(mine["field"]["leaderCell"], cell(4, 26));
    EXPECT_EQ(mine["field"]["stepCount"], 36);  // the plains' steps still count

    // A random battle on the rails, fought through: the party stands where it met it.
    nlohmann::json won = at("rails");
    EXPECT_EQ(won["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(won["scenes"]["SCENE_BATTLE"], 0);
    EXPECT_GT(won["scenes"]["visited"]["SCENE_BATTLE"], 0) << "no encounter on the way";
    EXPECT_EQ(won["field"]["currentMap"], 14);
    EXPECT_EQ(won["field"]["leaderCell"], cell(22, 9));

    // The pit at (21,17) plays its fall and drops the party into the second floor.
    nlohmann::json pit = at("falling");
    EXPECT_EQ(pit["scenes"]["floorEffect"], 1);
    EXPECT_EQ(pit["field"]["leaderCell"], cell(21, 17));
    nlohmann::json b2 = at("second floor");
    EXPECT_EQ(b2["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(b2["field"]["currentMap"], 14);
    EXPECT_EQ(b2["field"]["leaderCell"], cell(40, 18));

    // In front of the Balrog, facing it.
    nlohmann::json front = at("before the balrog");
    EXPECT_EQ(front["field"]["leaderCell"], cell(53, 21));
    EXPECT_EQ(front["field"]["facing"], 0);
    bool balrogThere = false;
    for (const auto& e : front["liveEvents"])
        if (e["label"] == reinterpret_cast<const char*>(u8"貪欲なるバルログ") &&
            e["cell"] == cell(53, 22))
            balrogThere = true;
    EXPECT_TRUE(balrogThere);
    // On the way: the rail room's mine key opened the iron chest by the save crystal.
    bool ring = false, key = false;
    for (const auto& e : front["inventory"]) {
        if (e["itemId"] == 147) ring = true;
        if (e["itemId"] == 503) key = true;
    }
    EXPECT_TRUE(ring) << "力の指輪";
    EXPECT_FALSE(key) << "the mine key is used up by the iron chest";

    // The prologue's scene starts the battle: フォア and アコース against the Balrog.
    nlohmann::json boss = at("balrog battle");
    EXPECT_EQ(boss["scenes"]["SCENE_BATTLE"], 1);
    EXPECT_TRUE(hasActiveUnit(boss, 11));
    EXPECT_TRUE(hasActiveUnit(boss, 1));
    EXPECT_TRUE(hasActiveUnit(boss, 152));
    EXPECT_EQ(boss["battle"]["battleMusic"], 40) << "the Balrog's own track";

    // Won: the ending scene gave the horn and opened the mine and chapter one; the main
    // list is shown again with both rows.
    // The prologue ends in the story select's top menu, with the first chapter, the free
    // scenarios and the world map open.
    nlohmann::json done = at("story select");
    EXPECT_EQ(done["scenes"]["SCENE_STORY_SELECT"], 1);
    EXPECT_EQ(done["scenes"]["SCENE_BATTLE"], 0);
    EXPECT_EQ(done["story"]["storySelectState"], 10);
    EXPECT_EQ(done["story"]["routeMain"], 0);
    std::vector<int> open = done["story"]["destinationOpen"].get<std::vector<int>>();
    EXPECT_NE(std::find(open.begin(), open.end(), 110), open.end()) << "chapter one";
    EXPECT_NE(std::find(open.begin(), open.end(), 4), open.end())
        << "the old mine on the world map";
    bool horn = false;
    for (const auto& e : done["inventory"])
        if (e["itemId"] == 352) horn = true;
    EXPECT_TRUE(horn) << "バルログの角";
    for (const auto& r : done["roster"]) {
        if (r["id"] == 1) {
            // He joined at level 5 with level 6's threshold ahead: the mine is not enough.
            EXPECT_EQ(r["level"].get<int>(), 5) << "アコース";
        }
    }

    // The world map lists the open places with the forest on its sixth row.
    nlohmann::json world = at("world map");
    EXPECT_EQ(world["scenes"]["SCENE_DESTINATION"], 1);
    EXPECT_EQ(world["story"]["routeWorld"], 1);
    ASSERT_GE(world["story"]["rows"].size(), 6u);
    EXPECT_EQ(world["story"]["rows"][5], reinterpret_cast<const char*>(u8"迷いの森"));
    EXPECT_EQ(world["story"]["destinationCursor"], 5);

    // The forest: map 19, arriving at (65, 18).
    nlohmann::json forest = at("forest");
    EXPECT_EQ(forest["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(forest["field"]["currentMap"], 19);
    EXPECT_EQ(forest["field"]["leaderCell"], nlohmann::json::array({65, 18}));

    if (!::testing::Test::HasFailure()) fs::remove_all(run.dir);
}

}  // namespace
