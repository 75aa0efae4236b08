// The prologue played from the title as a player plays it: the opening, the story
// select's main list, the prologue (row 100), the plains path to the old mine, through
// its pit down to the Balrog, the battle won, back in the story select's top menu with
// chapter one (row 110) and the world map open, and from the world map into the forest.
// Fixed seed: the random encounters fall on the same steps every run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

// count presses of key, one every gap frames from first.
void presses(std::string& script, const char* key, int first, int gap, int count) {
    for (int i = 0; i < count; ++i) script += std::to_string(first + i * gap) + " " + key + "\n";
}

bool hasActiveUnit(const nlohmann::json& dump, int id) {
    for (const auto& s : dump["battle"]["slots"])
        if (s["active"] == 1 && s["id"] == id) return true;
    return false;
}

std::vector<int> cell(int x, int y) { return {x, y}; }

TEST(ActOneScenario, PrologueThroughTheMineToTheBalrogThenTheWorldMapIntoTheForest) {
    fs::path exe(VESK_EXE);
    if (!fs::exists(exe.parent_path() / "material" / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated in this build";
    fs::path dir = fs::temp_directory_path() / ("vesk-act1-prologue-" + std::to_string(getpid()));
    fs::create_directories(dir);

    std::string script = "5 Z\n40 Z\n80-2389 Z\n";  // title, opening, main list, row 100
    presses(script, "Right", 2421, 17, 29);          // plains (2,14): the path east, the bridge
    presses(script, "Up", 2914, 17, 8);              // north to the cave mouth (31,6)
    presses(script, "Z", 3050, 10, 6);               // the mine's entry line
    presses(script, "Right", 3110, 17, 1);           // B1 (4,26) -> (5,26)
    presses(script, "Up", 3127, 17, 17);             // the corridor north to (5,9)
    presses(script, "Right", 3416, 17, 17);          // along the rails; an encounter at (22,9)
    presses(script, "Z", 3705, 20, 81);              // fight it through
    presses(script, "Down", 5325, 17, 8);            // down the rail into the room (22,17)
    presses(script, "Left", 5461, 17, 1);            // (21,17): the pit drops the party into B2
    presses(script, "Z", 5700, 20, 4);               // the landing line
    presses(script, "Right", 5800, 17, 10);          // B2 (40,18) -> (50,18)
    presses(script, "Down", 5970, 17, 2);            // (50,20)
    presses(script, "Right", 6004, 17, 3);           // (53,20)
    presses(script, "Down", 6055, 17, 1);            // (53,21), facing the Balrog below
    presses(script, "Z", 6072, 10, 215);             // talk, the scene, the battle, the ending
    // The story select's top menu: エキストラダンジョン opens the world map; 迷いの森 is
    // its sixth row.
    presses(script, "Down", 8300, 20, 2);
    presses(script, "Z", 8350, 20, 1);
    presses(script, "Down", 8450, 20, 5);
    presses(script, "Z", 8570, 20, 1);

    std::ofstream(dir / "script.txt") << script;
    const int checkpoints[] = {2913, 3109, 3800, 5324, 5480, 5700, 6071, 6800, 8290, 8560, 8750};
    std::string cmd = std::string(VESK_EXE) + " --headless --fast --seed 1 --frames 8751 --input " +
                      (dir / "script.txt").string();
    for (int f : checkpoints)
        cmd += " --dump-state " + std::to_string(f) + ":" + (dir / (std::to_string(f) + ".json")).string();
    cmd += " >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    auto at = [&](int f) { return readJson(dir / (std::to_string(f) + ".json")); };

    // The path across the plains and the bridge, no encounter on the way.
    nlohmann::json plains = at(2913);
    EXPECT_EQ(plains["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(plains["scenes"]["SCENE_BATTLE"], 0);
    EXPECT_EQ(plains["field"]["currentMap"], 0);
    EXPECT_EQ(plains["field"]["leaderCell"], cell(31, 14));
    EXPECT_EQ(plains["field"]["stepCount"], 29);

    // Stepping on the cave mouth enters the mine at its exit stairs; the entry line is read.
    nlohmann::json mine = at(3109);
    EXPECT_EQ(mine["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(mine["scenes"]["SCENE_MESSAGE"], 0);
    EXPECT_EQ(mine["field"]["currentMap"], 14);
    EXPECT_EQ(mine["field"]["leaderCell"], cell(4, 26));
    EXPECT_EQ(mine["field"]["stepCount"], 36);  // the plains' steps still count

    // The 65th step brings a random battle on the rails.
    nlohmann::json encounter = at(3800);
    EXPECT_EQ(encounter["scenes"]["SCENE_BATTLE"], 1);
    EXPECT_TRUE(hasActiveUnit(encounter, 11) && hasActiveUnit(encounter, 1));
    nlohmann::json won = at(5324);
    EXPECT_EQ(won["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(won["scenes"]["SCENE_BATTLE"], 0);
    EXPECT_EQ(won["field"]["currentMap"], 14);
    EXPECT_EQ(won["field"]["leaderCell"], cell(22, 9));
    EXPECT_EQ(won["field"]["stepCount"], 0);

    // The pit at (21,17) plays its fall and drops the party into the second floor.
    nlohmann::json pit = at(5480);
    EXPECT_EQ(pit["scenes"]["floorEffect"], 1);
    EXPECT_EQ(pit["field"]["leaderCell"], cell(21, 17));
    nlohmann::json b2 = at(5700);
    EXPECT_EQ(b2["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(b2["field"]["currentMap"], 14);
    EXPECT_EQ(b2["field"]["leaderCell"], cell(40, 18));

    // In front of the Balrog, facing it.
    nlohmann::json front = at(6071);
    EXPECT_EQ(front["field"]["leaderCell"], cell(53, 21));
    EXPECT_EQ(front["field"]["facing"], 0);
    bool balrogThere = false;
    for (const auto& e : front["liveEvents"])
        if (e["label"] == reinterpret_cast<const char*>(u8"貪欲なるバルログ") &&
            e["cell"] == cell(53, 22))
            balrogThere = true;
    EXPECT_TRUE(balrogThere);

    // The prologue's scene starts the battle: フォア and アコース against the Balrog.
    nlohmann::json boss = at(6800);
    EXPECT_EQ(boss["scenes"]["SCENE_BATTLE"], 1);
    EXPECT_TRUE(hasActiveUnit(boss, 11));
    EXPECT_TRUE(hasActiveUnit(boss, 1));
    EXPECT_TRUE(hasActiveUnit(boss, 152));
    EXPECT_EQ(boss["battle"]["battleMusic"], 40) << "the Balrog's own track";

    // Won: the ending scene gave the horn and opened the mine and chapter one; the main
    // list is shown again with both rows.
    // The prologue ends in the story select's top menu, with the first chapter, the free
    // scenarios and the world map open.
    nlohmann::json done = at(8290);
    EXPECT_EQ(done["scenes"]["SCENE_STORY_SELECT"], 1);
    EXPECT_EQ(done["scenes"]["SCENE_BATTLE"], 0);
    EXPECT_EQ(done["story"]["storySelectState"], 10);
    EXPECT_EQ(done["story"]["routeMain"], 0);
    std::vector<int> open = done["story"]["destinationOpen"].get<std::vector<int>>();
    EXPECT_NE(std::find(open.begin(), open.end(), 110), open.end()) << "chapter one";
    EXPECT_NE(std::find(open.begin(), open.end(), 4), open.end()) << "the old mine on the world map";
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
    nlohmann::json world = at(8560);
    EXPECT_EQ(world["scenes"]["SCENE_DESTINATION"], 1);
    EXPECT_EQ(world["story"]["routeWorld"], 1);
    ASSERT_GE(world["story"]["rows"].size(), 6u);
    EXPECT_EQ(world["story"]["rows"][5], reinterpret_cast<const char*>(u8"迷いの森"));
    EXPECT_EQ(world["story"]["destinationCursor"], 5);

    // The forest: map 19, arriving at (65, 18).
    nlohmann::json forest = at(8750);
    EXPECT_EQ(forest["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(forest["field"]["currentMap"], 19);
    EXPECT_EQ(forest["field"]["leaderCell"], nlohmann::json::array({65, 18}));

    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
