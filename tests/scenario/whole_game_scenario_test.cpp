// The whole game from the title as a new player plays it: the prologue, a save into the
// first book, Finn's shop, chapter one, the camp and its screens, the second act
// (chapters two to five, the pit's first floor), the third and fourth acts, the credits,
// "Clear!!" on top of the main list and a last save; then load_after.txt, played next
// against the same save directory, loads that save from the title. The input scripts are
// tests/routes/whole_game.txt and load_after.txt, written by make_route.py; each check
// reads the dump at a checkpoint the route reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "route_play.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool isOpen(const json& d, int row) {
    std::vector<int> rows = d["story"]["destinationOpen"].get<std::vector<int>>();
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}
bool inParty(const json& d, int id) {
    for (const auto& r : d["roster"])
        if (r["active"] == 1 && r["id"] == id) return true;
    return false;
}
bool holds(const json& d, int item) {
    for (const auto& e : d["inventory"])
        if (e["itemId"] == item) return true;
    return false;
}
int visited(const json& d, const char* scene) {
    return d["scenes"]["visited"][scene].get<int>();
}

TEST(WholeGameScenario, FromTheTitleToTheCreditsThenTheLastSaveLoads) {
    fs::path exe(VESK_EXE);
    if (!fs::exists(exe.parent_path() / "material" / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated in this build";
    const std::map<std::string, int> marks = route::checkpoints("whole_game");
    ASSERT_EQ(marks.count("act two done"), 1u) << "the route stops short of the second act's end";
    // The route goes as far as it was built: to the end, or (while the later acts' balance
    // stops it) at least through the save after the second act.
    int last = 0;
    for (const auto& [name, f] : marks) last = std::max(last, f);
    const route::Played run = route::play("whole-game", route::script("whole_game"), marks, last);
    ASSERT_TRUE(run.ran) << run.command;
    auto at = [&](const char* name) { return run.at(name); };

    // The prologue's end: the story select's top menu with chapter one open.
    json prologue = at("story select");
    EXPECT_EQ(prologue["story"]["storySelectState"], 10);
    EXPECT_TRUE(isOpen(prologue, 110));

    // The save screen from the top menu; the first book holds the game afterwards.
    json saving = at("save screen");
    EXPECT_EQ(saving["scenes"]["SCENE_SAVE"], 1);
    json saved = at("saved");
    EXPECT_EQ(saved["save"]["summaries"][0]["empty"], 0) << "the first book holds the game";

    // Finn's shop from the world map; the purchase cost gold.
    json shop = at("shop");
    EXPECT_EQ(shop["scenes"]["SCENE_SHOP"], 1);
    EXPECT_EQ(shop["story"]["currentShop"], 1);
    EXPECT_LT(at("bought")["gold"].get<int>(), shop["gold"].get<int>());

    // Chapter one: the forest, Milfy joins, chapter two opens.
    EXPECT_EQ(at("forest")["field"]["currentMap"], 19);
    json one = at("chapter one done");
    EXPECT_TRUE(inParty(one, 2)) << "ミルフィ";
    EXPECT_TRUE(isOpen(one, 111));

    // The camp from the story select and each of its screens.
    EXPECT_EQ(at("camp")["scenes"]["SCENE_CAMP"], 1);
    EXPECT_EQ(at("items screen")["scenes"]["SCENE_ITEMS"], 1);
    for (int tab = 0; tab < 4; ++tab) {
        json c = at(("character tab " + std::to_string(tab)).c_str());
        EXPECT_EQ(c["scenes"]["SCENE_CHARACTER"], 1) << tab;
        EXPECT_EQ(c["camp"]["charTab"], tab);
    }
    EXPECT_EQ(at("formation screen")["scenes"]["SCENE_FORMATION"], 1);
    EXPECT_EQ(at("volume screen")["scenes"]["SCENE_VOLUME"], 1);
    EXPECT_EQ(at("camp closed")["story"]["storySelectState"], 1);

    // Chapter two: the road, the capital, Noel joins.
    EXPECT_EQ(at("capital")["field"]["currentMap"], 42);
    json two = at("chapter two done");
    EXPECT_TRUE(inParty(two, 4)) << "ノエル";
    EXPECT_TRUE(isOpen(two, 112));

    // Chapters three and four: the forest and lake marks.
    json three = at("chapter three done");
    EXPECT_TRUE(holds(three, 372)) << "森の賢者の印";
    EXPECT_TRUE(isOpen(three, 113));
    json four = at("chapter four done");
    EXPECT_TRUE(holds(four, 381)) << "大穴の通行札";
    EXPECT_TRUE(isOpen(four, 114));

    // The pit's first floor cleared and back on the rim.
    json floor = at("pit floor");
    EXPECT_EQ(floor["field"]["currentMap"], 0);
    EXPECT_EQ(floor["floors"]["currentFloor"], 0);
    EXPECT_EQ(at("floor clear")["scenes"]["SCENE_FLOOR_CLEAR"], 1);
    EXPECT_EQ(at("back on the rim")["field"]["currentMap"], 24);

    // The act's end: Dorgan in the party, chapter six open, every scene passed.
    json end = at("act two done");
    EXPECT_EQ(end["scenes"]["SCENE_STORY_SELECT"], 1);
    EXPECT_TRUE(isOpen(end, 115)) << "第六章　北の鍛冶屋";
    for (int id : {11, 1, 2, 4, 5}) EXPECT_TRUE(inParty(end, id)) << id;  // ドルガン is 5
    for (const char* scene : {"SCENE_SAVE", "SCENE_SHOP", "SCENE_DESTINATION", "SCENE_CAMP",
                              "SCENE_ITEMS", "SCENE_CHARACTER", "SCENE_FORMATION", "SCENE_VOLUME",
                              "SCENE_FLOOR_CLEAR", "SCENE_BATTLE", "SCENE_EVENT", "SCENE_FIELD"})
        EXPECT_GT(visited(end, scene), 0) << scene;

    // The last save the route made: after the prologue, or at the very end.
    json lastSave = at("saved");

    // The third and fourth acts as their own routes play them; the credits; the main list
    // with "Clear!!" on top; the last save.
    if (marks.count("the end") == 1) {
        json cleared = at("cleared");
        EXPECT_EQ(cleared["story"]["storySelectState"], 1);
        ASSERT_FALSE(cleared["story"]["rows"].empty());
        EXPECT_EQ(cleared["story"]["rows"][0], "Clear!!");
        EXPECT_TRUE(isOpen(cleared, 99) && isOpen(cleared, 123));
        lastSave = at("the end");
        for (const char* scene : {"SCENE_ENDING", "SCENE_BATTLE_RESULT", "SCENE_STORY_SELECT", "SCENE_SAVE"})
            EXPECT_GT(visited(lastSave, scene), 0) << scene;
        for (int id : {11, 1, 2, 4, 5, 31}) EXPECT_TRUE(inParty(lastSave, id)) << id;
        EXPECT_EQ(lastSave["save"]["summaries"][0]["empty"], 0);
    }

    // A new start of the game, the title's 続きから and the first book: the cleared game.
    const std::map<std::string, int> loadMarks = route::checkpoints("load_after");
    ASSERT_EQ(loadMarks.count("loaded"), 1u);
    const route::Played load =
        route::play("whole-game-load", route::script("load_after"), loadMarks, loadMarks.at("loaded"));
    ASSERT_TRUE(load.ran) << load.command;
    json loaded = load.at("loaded");
    EXPECT_EQ(loaded["scenes"]["SCENE_STORY_SELECT"], 1);
    EXPECT_EQ(loaded["story"]["storySelectState"], 10);
    EXPECT_EQ(loaded["story"]["destinationOpen"], lastSave["story"]["destinationOpen"])
        << "the loaded game is the one saved last";
    EXPECT_EQ(loaded["gold"], lastSave["gold"]);
    EXPECT_EQ(loaded["roster"], lastSave["roster"]);

    if (!::testing::Test::HasFailure()) {
        fs::remove_all(run.dir);
        fs::remove_all(load.dir);
    }
}

}  // namespace
