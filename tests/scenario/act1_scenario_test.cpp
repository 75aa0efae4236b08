// SPDX-License-Identifier: GPL-3.0-or-later
// The first act as a new player meets it: New Game, the opening, the story select,
// the prologue, then on the plains a talk with a signpost and a chest opened.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

TEST(ActOneScenario, FromTheTitleToATalkAndAChestOnThePlains) {
    fs::path exe(VESK_EXE);
    if (!fs::exists(exe.parent_path() / "material" / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated in this build";
    fs::path dir = fs::temp_directory_path() / ("vesk-act1-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Confirm through the title, the opening, the story select's main list and the
    // prologue's first scene; then, on the plains at (2, 14): face the signpost and
    // read it, walk two cells east and eleven north, and open the chest to the west.
    std::string script =
        "5 Z\n40 Z\n80-4080 Z\n"
        "4200 Up\n4220 Z\n4240-4360 Z\n"
        "4400 Right\n4420 Right\n";
    int frame = 4440;
    for (int i = 0; i < 11; ++i, frame += 20) script += std::to_string(frame) + " Up\n";
    script += std::to_string(frame) + " Left\n" + std::to_string(frame + 20) + " Left\n" +
              std::to_string(frame + 40) + " Z\n";
    std::ofstream(dir / "script.txt") << script;
    std::string cmd = std::string(VESK_EXE) + " --headless --fast --seed 1 --frames 4800 --input " +
                      (dir / "script.txt").string() + " --dump-state 1500:" +
                      (dir / "a.json").string() + " --dump-state 4225:" + (dir / "b.json").string() +
                      " --dump-state 4750:" + (dir / "c.json").string() + " >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;

    // The opening plays in the event runner with the message window.
    nlohmann::json a = readJson(dir / "a.json");
    EXPECT_EQ(a["scenes"]["SCENE_EVENT"], 1);
    EXPECT_EQ(a["event"]["pendingStoryTable"], 0);

    // The prologue has put the party on the plains; the signpost talks.
    nlohmann::json b = readJson(dir / "b.json");
    EXPECT_EQ(b["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(b["scenes"]["SCENE_MESSAGE"], 1);
    EXPECT_EQ(b["field"]["currentMap"], 0);
    EXPECT_EQ(b["field"]["leaderCell"], nlohmann::json::array({2, 14}));
    EXPECT_EQ(b["field"]["facing"], 2);
    EXPECT_EQ(b["event"]["pendingStoryTable"], 1);
    EXPECT_EQ(b["story"]["routeMain"], 1);
    bool tookAcoseWith = false;
    for (const auto& row : b["roster"])
        if (row["id"] == 1) tookAcoseWith = true;
    EXPECT_TRUE(tookAcoseWith) << "アコース joins in the opening";

    // The chest gave its herb and the leader stands beside it.
    nlohmann::json c = readJson(dir / "c.json");
    EXPECT_EQ(c["field"]["leaderCell"], nlohmann::json::array({3, 3}));
    bool herb = false;
    for (const auto& e : c["inventory"])
        if (e["itemId"] == 1) herb = true;
    EXPECT_TRUE(herb);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
