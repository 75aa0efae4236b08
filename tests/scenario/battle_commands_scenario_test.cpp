// SPDX-License-Identifier: GPL-3.0-or-later
// Battles on the plains played from the title (the save written by the real start-up in
// vesk_battle_start_save): the party chooses each of the nine commands and uses a trait
// of each shared effect kind 1000..1008 on the trait page opened from the battle. The
// input script comes from tests/routes/make_route.py (battle/route_steps.py), which
// drives the command cursor and the trait page by the state dump; the checks run at the
// checkpoints it marked. Screenshots go to the build directory (battle-shots/).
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

TEST(BattleCommandsScenario, EveryCommandAndEveryTraitKindFromTheTitle) {
    fs::path exe(VESK_EXE);
    fs::path material = exe.parent_path() / "material";
    if (!fs::exists(material / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated";
    fs::path dir = fs::temp_directory_path() / ("vesk-battle-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path data = route::startSaveData(dir, VESK_BATTLE_START_SAVE);
    ASSERT_FALSE(data.empty());

    fs::path route = fs::path(VESK_SCENARIO_DIR) / "battle";
    std::map<std::string, int> at;
    int last = 0;
    for (const auto& c : readFile(route / "route.checkpoints.json")) {
        at[c["name"].get<std::string>()] = c["frame"].get<int>();
        last = std::max(last, c["frame"].get<int>());
    }
    ASSERT_TRUE(at.count("loaded") && at.count("battle 1")) << "the route reaches a battle";
    fs::path shots = exe.parent_path() / "battle-shots";
    fs::create_directories(shots);
    std::string cmd = std::string(VESK_EXE) + " --headless --fast --seed 1 --frames " +
                      std::to_string(last + 1) + " --input " + (route / "route.txt").string() +
                      " --data " + data.string();
    for (const auto& [name, f] : at) {
        std::string file = name;
        std::replace(file.begin(), file.end(), ' ', '-');
        // A trait kind a little after it fired, while its effect plays.
        int shot = name.rfind("kind ", 0) == 0 ? f + 6 : f;
        cmd += " --dump-state " + std::to_string(f) + ":" +
               (dir / (std::to_string(f) + ".json")).string() + " --screenshot " +
               std::to_string(shot) + ":" + (shots / (file + ".png")).string();
    }
    int raw = std::system((cmd + " >/dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    auto dump = [&](const std::string& name) {
        return readFile(dir / (std::to_string(at[name]) + ".json"));
    };

    json loaded = dump("loaded");
    EXPECT_EQ(loaded["field"]["currentMap"], 0) << "the save stands on the plains";
    // The nine commands by name (the keys are the dump's own UTF-8 names).
    ASSERT_EQ(loaded["battle"]["commandsUsed"].size(), 9u);
    for (const auto& [c, n] : loaded["battle"]["commandsUsed"].items()) EXPECT_EQ(n, 0) << c;

    // Each checkpoint a choice marked shows its own counter raised.
    for (const auto& [name, f] : at) {
        SCOPED_TRACE(name);
        if (name.rfind("command ", 0) == 0) {
            json d = dump(name);
            EXPECT_GE(d["battle"]["commandsUsed"].value(name.substr(8), -1), 1);
        } else if (name.rfind("kind ", 0) == 0) {
            json d = dump(name);
            EXPECT_GE(d["battle"]["traitEffects"].value(name.substr(5), -1), 1);
            EXPECT_EQ(d["scenes"]["SCENE_BATTLE"], 1);
        } else if (name == "trait page") {
            json d = dump(name);
            EXPECT_EQ(d["scenes"]["SCENE_CHARACTER"], 1) << "the trait page stands over the battle";
            EXPECT_EQ(d["character"]["charState"], 2000);
        }
    }
    ASSERT_TRUE(at.count("all done")) << "the route reaches its end";
    json end = dump("all done");
    for (const auto& [c, n] : end["battle"]["commandsUsed"].items())
        EXPECT_GE(n.get<int>(), 1) << c;
    for (int k = 1000; k <= 1008; ++k)
        EXPECT_GE(end["battle"]["traitEffects"].value(std::to_string(k), -1), 1) << k;
    EXPECT_EQ(end["scenes"]["SCENE_FIELD"], 1) << "back on the field after the last battle";
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
