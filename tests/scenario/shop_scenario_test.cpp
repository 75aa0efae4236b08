// SPDX-License-Identifier: GPL-3.0-or-later
// The shop is reached in real play: after the prologue the world map's フィンさんの小さな
// お店 opens the shop screen (it used to fade into a black screen for good).
// The prologue is played by tests/routes/prologue.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "route_play.h"

namespace {

namespace fs = std::filesystem;

TEST(ShopScenario, TheWorldMapOpensFinnsShop) {
    fs::path exe(VESK_EXE);
    if (!fs::exists(exe.parent_path() / "material" / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated in this build";
    // The prologue route up to the world map (its cursor on the forest, the sixth row);
    // one row up is the shop.
    const std::map<std::string, int> marks = route::checkpoints("prologue");
    ASSERT_EQ(marks.count("world map"), 1u) << "the prologue route stops short of the world map";
    const int w = marks.at("world map");
    std::string input = route::script("prologue", w);
    route::presses(input, "Up", w + 10, 20, 1);
    route::presses(input, "Z", w + 40, 20, 1);
    const route::Played run =
        route::play("shop", input, {{"before", w + 30}, {"shop", w + 180}}, w + 180, {}, {{"shop.png", w + 180}});
    ASSERT_TRUE(run.ran) << run.command;
    const fs::path png = run.dir / "shop.png";

    // On the world map with the shop row under the cursor.
    nlohmann::json a = run.at("before");
    EXPECT_EQ(a["scenes"]["SCENE_SHOP"], 0);
    EXPECT_EQ(a["scenes"]["visited"]["SCENE_SHOP"], 0);
    EXPECT_EQ(a["story"]["destinationCursor"], 4);

    // The shop is up, lit and greeting; nothing else is shown under it.
    nlohmann::json b = run.at("shop");
    EXPECT_EQ(b["scenes"]["SCENE_SHOP"], 1);
    EXPECT_EQ(b["scenes"]["SCENE_STORY_SELECT"], 0);
    EXPECT_EQ(b["scenes"]["SCENE_DESTINATION"], 0);
    EXPECT_EQ(b["story"]["currentShop"], 1);
    EXPECT_EQ(b["fade"]["screenBrightness"], 255);
    EXPECT_GT(b["scenes"]["visited"]["SCENE_SHOP"], 0);
    EXPECT_NE(b["shop"]["shopState"], 0) << "the shop has started";
    EXPECT_TRUE(fs::exists(png));
    if (!::testing::Test::HasFailure()) fs::remove_all(run.dir);
}

}  // namespace
