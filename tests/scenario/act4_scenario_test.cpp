// SPDX-License-Identifier: GPL-3.0-or-later
// The fourth act played from the save the third act leaves behind (written by the real
// start-up in vesk_act4_start_save): Seres at the demon's shop and the monsters from the
// pit, Fore's mother and the mist road (its pack, its side chests) to the guardian of the
// gate, the heart of the mist (the western hollow, the locked chest the gold key opens)
// and the Howling Demon, the credits and the story select with "Clear!!". Every chapter
// but the last ends in the story select's top menu. The input script comes from
// tests/routes/make_route.py (act4/route_steps.py), which plays the route and cuts it where the
// game is ready for the next step; the checks run at the checkpoints it marked, so a route cut
// short checks what it reached. Screenshots go to the build directory (act4-shots/).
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

#include "route_play.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json readFile(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

bool has(const json& list, const json& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool member(const json& d, int id) {
    for (const auto& r : d["roster"])
        if (r["id"] == id && r["active"] == 1) return true;
    return false;
}

bool holding(const json& d, int item) {
    for (const auto& e : d["inventory"])
        if (e["itemId"] == item) return true;
    return false;
}

bool fighting(const json& d, int id) {
    for (const auto& s : d["battle"]["slots"])
        if (s["active"] == 1 && s["id"] == id) return true;
    return false;
}

TEST(ActFourScenario, FromTheDemonShopToTheClearRow) {
    fs::path exe(VESK_EXE);
    fs::path material = exe.parent_path() / "material";
    if (!fs::exists(material / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated";
    fs::path dir = fs::temp_directory_path() / ("vesk-act4-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path data = route::startSaveData(dir, VESK_ACT4_START_SAVE);
    ASSERT_FALSE(data.empty());

    std::map<std::string, int> at;
    int last = 0;
    for (const auto& c :
         readFile(fs::path(VESK_SCENARIO_DIR) / "act4" / "route.checkpoints.json")) {
        at[c["name"].get<std::string>()] = c["frame"].get<int>();
        last = std::max(last, c["frame"].get<int>());
    }
    fs::path shots = exe.parent_path() / "act4-shots";
    fs::create_directories(shots);
    std::string cmd = std::string(VESK_EXE) + " --headless --fast --seed 1 --frames " +
                      std::to_string(last + 200) + " --input " +
                      (fs::path(VESK_SCENARIO_DIR) / "act4" / "route.txt").string() + " --data " +
                      data.string();
    for (const auto& [name, f] : at) {
        std::string file = name;
        std::replace(file.begin(), file.end(), ' ', '-');
        // Battles a little after the first turn starts; the credits once a picture is up.
        int shot = name.find("battle") != std::string::npos ? f + 60
                   : name == "ending"                       ? f + 150
                                                            : f;
        cmd += " --dump-state " + std::to_string(f) + ":" +
               (dir / (std::to_string(f) + ".json")).string() + " --screenshot " +
               std::to_string(shot) + ":" + (shots / (file + ".png")).string();
    }
    cmd += " >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    auto check = [&](const char* name, auto&& body) {
        if (at.count(name) == 0) return;
        SCOPED_TRACE(name);
        body(readFile(dir / (std::to_string(at[name]) + ".json")));
    };
    ASSERT_TRUE(at.count("loaded") && at.count("mist road")) << "the route reaches the mist road";

    check("loaded", [](const json& d) {
        EXPECT_EQ(d["scenes"]["SCENE_STORY_SELECT"], 1);
        EXPECT_TRUE(has(d["story"]["destinationOpen"], 120)) << "the third act's end opens row 120";
        EXPECT_FALSE(has(d["story"]["destinationOpen"], 121));
    });
    check("chapter eleven done", [](const json& d) {
        EXPECT_TRUE(member(d, 36)) << "セレス joined";
        EXPECT_TRUE(holding(d, 380)) << "霧の羅針盤";
        EXPECT_TRUE(holding(d, 397)) << "セレスのリボン, the uncle's thanks for the pit's monsters";
        EXPECT_EQ(d["story"]["storySelectState"], 10) << "the chapter ends in the top menu";
        EXPECT_TRUE(has(d["story"]["destinationOpen"], 121));
    });
    check("mist road", [](const json& d) {
        EXPECT_EQ(d["field"]["currentMap"], 40);
        EXPECT_TRUE(holding(d, 379)) << "父の日記";
    });
    check("mist road explored", [](const json& d) {
        EXPECT_TRUE(holding(d, 502)) << "金の鍵";
        EXPECT_TRUE(holding(d, 391)) << "霧織りの衣";
    });
    check("guardian battle", [](const json& d) { EXPECT_TRUE(fighting(d, 252)); });
    check("chapter twelve done", [](const json& d) {
        EXPECT_TRUE(holding(d, 383)) << "番兵の灰核";
        EXPECT_TRUE(has(d["story"]["destinationOpen"], 122));
        EXPECT_TRUE(has(d["story"]["destinationOpen"], 21)) << "the mist road on the world map";
    });
    check("mist heart", [](const json& d) { EXPECT_EQ(d["field"]["currentMap"], 41); });
    check("mist heart explored", [](const json& d) {
        EXPECT_TRUE(holding(d, 394)) << "継承者の黒衣 from the locked chest";
        EXPECT_FALSE(holding(d, 502)) << "the gold key went into its lock";
        EXPECT_TRUE(holding(d, 402)) << "霧払いの鈴";
    });
    check("demon battle", [](const json& d) { EXPECT_TRUE(fighting(d, 256)); });
    check("ending", [](const json& d) { EXPECT_EQ(d["scenes"]["SCENE_ENDING"], 1); });
    check("cleared", [](const json& d) {
        EXPECT_GT(d["scenes"]["visited"]["SCENE_ENDING"].get<int>(), 0) << "the credits were shown";
        EXPECT_EQ(d["story"]["storySelectState"], 1);
        EXPECT_EQ(d["story"]["rows"][0], "Clear!!") << "Clear!! tops the main list";
        EXPECT_TRUE(has(d["story"]["destinationOpen"], 123));
    });
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
