// The shop is reached in real play: after the prologue the world map's フィンさんの小さな
// お店 opens the shop screen (it used to fade into a black screen for good).
// Fixed seed: the prologue's random encounters fall on the same steps every run.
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

void presses(std::string& script, const char* key, int first, int gap, int count) {
    for (int i = 0; i < count; ++i) script += std::to_string(first + i * gap) + " " + key + "\n";
}

TEST(ShopScenario, TheWorldMapOpensFinnsShop) {
    fs::path exe(VESK_EXE);
    if (!fs::exists(exe.parent_path() / "material" / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated in this build";
    fs::path dir = fs::temp_directory_path() / ("vesk-shop-" + std::to_string(getpid()));
    fs::create_directories(dir);

    // The prologue as the act one scenario plays it, up to the story select's top menu.
    std::string script = "5 Z\n40 Z\n80-2389 Z\n";
    presses(script, "Right", 2421, 17, 29);
    presses(script, "Up", 2914, 17, 8);
    presses(script, "Z", 3050, 10, 6);
    presses(script, "Right", 3110, 17, 1);
    presses(script, "Up", 3127, 17, 17);
    presses(script, "Right", 3416, 17, 17);
    presses(script, "Z", 3705, 20, 81);
    presses(script, "Down", 5325, 17, 8);
    presses(script, "Left", 5461, 17, 1);
    presses(script, "Z", 5700, 20, 4);
    presses(script, "Right", 5800, 17, 10);
    presses(script, "Down", 5970, 17, 2);
    presses(script, "Right", 6004, 17, 3);
    presses(script, "Down", 6055, 17, 1);
    presses(script, "Z", 6072, 10, 215);
    // The world map; its fifth row is the shop.
    presses(script, "Down", 8300, 20, 2);
    presses(script, "Z", 8350, 20, 1);
    presses(script, "Down", 8450, 20, 4);
    presses(script, "Z", 8550, 20, 1);
    std::ofstream(dir / "script.txt") << script;

    const fs::path before = dir / "before.json", shop = dir / "shop.json", png = dir / "shop.png";
    std::string cmd = std::string(VESK_EXE) + " --headless --fast --seed 1 --frames 8700 --input " +
                      (dir / "script.txt").string() + " --dump-state 8540:" + before.string() +
                      " --dump-state 8690:" + shop.string() + " --screenshot 8690:" + png.string() +
                      " >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;

    // On the world map with the shop row under the cursor.
    nlohmann::json a = readJson(before);
    EXPECT_EQ(a["scenes"]["SCENE_SHOP"], 0);
    EXPECT_EQ(a["scenes"]["visited"]["SCENE_SHOP"], 0);

    // The shop is up, lit and greeting; nothing else is shown under it.
    nlohmann::json b = readJson(shop);
    EXPECT_EQ(b["scenes"]["SCENE_SHOP"], 1);
    EXPECT_EQ(b["scenes"]["SCENE_STORY_SELECT"], 0);
    EXPECT_EQ(b["scenes"]["SCENE_DESTINATION"], 0);
    EXPECT_EQ(b["story"]["currentShop"], 1);
    EXPECT_EQ(b["fade"]["screenBrightness"], 255);
    EXPECT_GT(b["scenes"]["visited"]["SCENE_SHOP"], 0);
    EXPECT_NE(b["shop"]["shopState"], 0) << "the shop has started";
    EXPECT_TRUE(fs::exists(png));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
