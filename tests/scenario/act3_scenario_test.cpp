// SPDX-License-Identifier: GPL-3.0-or-later
// The third act played from the save the second act leaves behind (written by the
// real start-up in vesk_act3_start_save): the north road with the wolves on the bridge,
// Nolde and Dorgan back at his master's forge, his lesson with a weapon developed in the
// camp, the snowfield where Noel is found again, Yorm, the ice castle whose throne door
// needs the key tag from the east wing, Sion's betrayal and the Winter Emperor, the
// canyon's watcher, the ruins with the gatekeeper, the power room's lever, Sion's return
// and TR Genocider. Every chapter ends in the story select's top menu. The input script comes from
// tests/routes/make_route.py (act3/route_steps.py), which plays the same route and cuts it where
// the game is ready for the next step; the checkpoints are the frames it marked. Screenshots of
// every new map and of the boss battles go to the build directory (act3-shots/).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "route_play.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

bool inRoster(const json& d, int id) {
    for (const auto& r : d["roster"])
        if (r["id"] == id && r["active"] == 1) return true;
    return false;
}

bool holds(const json& d, int item) {
    for (const auto& e : d["inventory"])
        if (e["itemId"] == item) return true;
    return false;
}

// The dump lists the open destination rows.
int isOpen(const json& d, int row) {
    for (const auto& r : d["story"]["destinationOpen"])
        if (r == row) return 1;
    return 0;
}

int weaponOf(const json& d, int id) {
    for (const auto& r : d["roster"])
        if (r["id"] == id) return r["weaponId"].get<int>();
    return -2;
}

bool bossIn(const json& d, int id) {
    for (const auto& s : d["battle"]["slots"])
        if (s["active"] == 1 && s["id"] == id) return true;
    return false;
}

TEST(ActThreeScenario, FromTheNorthRoadToTheSleepingMachine) {
    fs::path exe(VESK_EXE);
    if (!fs::exists(exe.parent_path() / "material" / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated in this build";
    fs::path route = fs::path(VESK_SCENARIO_DIR) / "act3" / "route.txt";
    fs::path marks = fs::path(VESK_SCENARIO_DIR) / "act3" / "route.checkpoints.json";
    fs::path dir = fs::temp_directory_path() / ("vesk-act3-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path data = route::startSaveData(dir, VESK_ACT3_START_SAVE);
    ASSERT_FALSE(data.empty());

    std::map<std::string, int> at;
    int last = 0;
    for (const auto& c : readJson(marks)) {
        at[c["name"].get<std::string>()] = c["frame"].get<int>();
        last = std::max(last, c["frame"].get<int>());
    }
    fs::path shots = exe.parent_path() / "act3-shots";
    fs::create_directories(shots);
    std::string cmd = std::string(VESK_EXE) + " --headless --fast --seed 1 --frames " +
                      std::to_string(last + 2) + " --input " + route.string() + " --data " +
                      data.string();
    for (const auto& [name, f] : at) {
        cmd += " --dump-state " + std::to_string(f) + ":" +
               (dir / (std::to_string(f) + ".json")).string();
        std::string file = name;
        std::replace(file.begin(), file.end(), ' ', '-');
        // Battles: a little after the first turn starts, so the sprites have settled.
        int shotFrame = name.find("battle") != std::string::npos ? f + 60 : f;
        cmd +=
            " --screenshot " + std::to_string(shotFrame) + ":" + (shots / (file + ".png")).string();
    }
    cmd += " >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    // Each check runs when the route reaches its checkpoint (make_route.py writes the
    // route up to the last checkpoint it reached).
    auto check = [&](const char* name, auto&& body) {
        if (at.count(name) == 0) return;
        SCOPED_TRACE(name);
        body(readJson(dir / (std::to_string(at[name]) + ".json")));
    };
    ASSERT_TRUE(at.count("loaded") && at.count("north road")) << "the route reaches the north road";

    check("loaded", [](const json& d) {
        EXPECT_EQ(d["scenes"]["SCENE_STORY_SELECT"], 1);
        EXPECT_EQ(isOpen(d, 115), 1) << "the second act's end opens row 115";
        EXPECT_EQ(isOpen(d, 116), 0);
    });
    // Chapter six: the north road, Nolde, Dorgan joins and teaches the forge.
    check("north road", [](const json& d) {
        EXPECT_EQ(d["field"]["currentMap"], 27);
        EXPECT_EQ(d["field"]["leaderCell"], json::array({4, 22}));
        EXPECT_TRUE(inRoster(d, 31)) << "シオン travels with the party";
        EXPECT_FALSE(inRoster(d, 4)) << "ノエル went ahead to the snowfield";
        EXPECT_FALSE(inRoster(d, 5)) << "ドルガン went ahead to Nolde";
    });
    check("bridge crossed", [](const json& d) {
        EXPECT_EQ(d["field"]["currentMap"], 27);
        for (const auto& e : d["liveEvents"])
            EXPECT_NE(e["cell"], json::array({20, 12})) << "the wolves left the bridge";
    });
    check("nolde", [](const json& d) { EXPECT_EQ(d["field"]["currentMap"], 28); });
    check("chapter six done", [](const json& d) {
        EXPECT_EQ(d["story"]["storySelectState"], 10) << "the chapter ends in the top menu";
        int dorgan = 0;
        for (const auto& r : d["roster"]) dorgan += r["id"] == 5;
        EXPECT_EQ(dorgan, 1) << "ドルガン is back, once";
        EXPECT_EQ(isOpen(d, 116), 1);
        EXPECT_EQ(isOpen(d, 22), 1) << "Nolde on the world map";
        EXPECT_TRUE(holds(d, 525) && holds(d, 513)) << "the secret book and the iron ore";
    });
    check("development screen", [](const json& d) { EXPECT_EQ(d["character"]["charState"], 30); });
    check("developed", [](const json& d) {
        EXPECT_EQ(weaponOf(d, 11), 88) << "模擬の剣 developed into ヴァトラス剣(物) in the camp";
        EXPECT_FALSE(holds(d, 525)) << "the secret book was read";
        EXPECT_FALSE(holds(d, 513)) << "the iron ore went into the sword";
    });
    // Chapter seven: Noel joins by the frozen lake; Yorm guards the pass.
    check("snowfield", [](const json& d) { EXPECT_EQ(d["field"]["currentMap"], 29); });
    check("noel joined", [](const json& d) {
        int noel = 0;
        for (const auto& r : d["roster"]) noel += r["id"] == 4;
        EXPECT_TRUE(inRoster(d, 4)) << "ノエル";
        EXPECT_EQ(noel, 1) << "ノエル is back, once";
    });
    check("yorm battle", [](const json& d) { EXPECT_TRUE(bossIn(d, 259)); });
    check("chapter seven done", [](const json& d) {
        EXPECT_EQ(isOpen(d, 117), 1);
        EXPECT_EQ(isOpen(d, 58), 1) << "the bonus scenario announced when Noel joined";
    });
    // Chapter eight: Sion turns on the party, the Winter Emperor falls.
    check("castle", [](const json& d) { EXPECT_EQ(d["field"]["currentMap"], 30); });
    check("key tag", [](const json& d) { EXPECT_TRUE(holds(d, 356)) << "氷の城の鍵札"; });
    check("ice door open", [](const json& d) {
        EXPECT_FALSE(holds(d, 356)) << "the key tag stays in the door";
        EXPECT_TRUE(holds(d, 92)) << "炎の衣 from the west room's locked chest";
        EXPECT_TRUE(holds(d, 515)) << "銀鉱石 from the armoury";
    });
    check("sion battle", [](const json& d) {
        EXPECT_TRUE(bossIn(d, 257));
        EXPECT_FALSE(inRoster(d, 31)) << "シオン has left";
    });
    check("emperor battle", [](const json& d) { EXPECT_TRUE(bossIn(d, 258)); });
    check("chapter eight done", [](const json& d) {
        EXPECT_TRUE(holds(d, 375)) << "皇帝の誓約書";
        EXPECT_TRUE(holds(d, 377)) << "シオンの剣帯";
        EXPECT_EQ(isOpen(d, 118), 1);
        EXPECT_EQ(isOpen(d, 59), 1) << "修練場・参";
    });
    // Chapter nine: the canyon to the ruins' gate.
    check("canyon", [](const json& d) { EXPECT_EQ(d["field"]["currentMap"], 38); });
    check("canyon watcher", [](const json& d) { EXPECT_EQ(d["scenes"]["SCENE_EVENT"], 1); });
    check("chapter nine done", [](const json& d) {
        EXPECT_EQ(isOpen(d, 119), 1);
        EXPECT_EQ(isOpen(d, 25), 1);
    });
    // Chapter ten: the gatekeeper, Sion's return, TR Genocider.
    check("ruins", [](const json& d) { EXPECT_EQ(d["field"]["currentMap"], 39); });
    check("gatekeeper battle", [](const json& d) { EXPECT_TRUE(bossIn(d, 262)); });
    check("lever pulled", [](const json& d) {
        EXPECT_TRUE(holds(d, 357)) << "遺跡の碑文 from the scribes' room";
        EXPECT_TRUE(holds(d, 392)) << "機兵の装甲 from the locked chest";
    });
    check("genocider battle", [](const json& d) {
        EXPECT_TRUE(bossIn(d, 266));
        EXPECT_TRUE(inRoster(d, 31)) << "シオン is back for the fight";
    });
    check("act three done", [](const json& d) {
        EXPECT_EQ(d["scenes"]["SCENE_STORY_SELECT"], 1);
        EXPECT_TRUE(holds(d, 366)) << "機神の歯車";
        EXPECT_TRUE(holds(d, 376)) << "古代の起動鍵";
        EXPECT_FALSE(holds(d, 377)) << "the sword belt went back to シオン";
        EXPECT_TRUE(inRoster(d, 31));
    });

    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
