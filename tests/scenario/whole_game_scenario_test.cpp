// The whole game from the title as a new player plays it: the prologue, a save into the
// first book, Finn's shop, chapter one, the camp and its screens, the second act
// (chapters two to five: the sages' trials and marks, the inn's nights, the pit's first
// floor), Dorgan's lesson and the third and fourth acts, the credits, "Clear!!" on top of
// the main list, the capital's shop, character creation with a typed name and a last
// save; then load_after.txt, played next
// against the same save directory, loads that save from the title. The input scripts are
// tests/routes/whole_game.txt and load_after.txt, written by make_route.py; each check
// reads the dump at a checkpoint the route reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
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
int rowOf(const json& d, int id) {
    for (const auto& r : d["roster"])
        if (r["active"] == 1 && r["id"] == id) return r["row"].get<int>();
    return -1;
}
// The item the member (a unit id) wears in an equipment slot, -1 for none.
int wornItem(const json& d, int id, int slot) {
    for (const auto& r : d["roster"]) {
        if (r["id"] != id) continue;
        const int at = r["equip"][slot].get<int>();
        return at >= 0 && at < static_cast<int>(d["inventory"].size())
                   ? d["inventory"][at]["itemId"].get<int>()
                   : -1;
    }
    return -1;
}
bool holds(const json& d, int item) {
    for (const auto& e : d["inventory"])
        if (e["itemId"] == item) return true;
    return false;
}
int visited(const json& d, const char* scene) {
    return d["scenes"]["visited"][scene].get<int>();
}
bool objectShown(const json& d, const char* label) {
    for (const auto& e : d["liveEvents"])
        if (e["label"] == label) return true;
    return false;
}
bool fighting(const json& d, int id) {
    for (const auto& slot : d["battle"]["slots"])
        if (slot["active"] == 1 && slot["id"] == id) return true;
    return false;
}
int nights(const json& d) {
    const json& run = d["event"]["commandsRun"];
    return run.contains("rotate-trio") ? run["rotate-trio"].get<int>() : 0;
}
std::vector<int> cell(int x, int y) {
    return {x, y};
}
const char* u8s(const char8_t* s) {
    return reinterpret_cast<const char*>(s);
}

TEST(WholeGameScenario, FromTheTitleToTheCreditsThenTheLastSaveLoads) {
    fs::path exe(VESK_EXE);
    if (!fs::exists(exe.parent_path() / "material" / ".generated"))
        GTEST_SKIP() << "the game's pictures were not generated in this build";
    const std::map<std::string, int> marks = route::checkpoints("whole_game");
    ASSERT_EQ(marks.count("the end"), 1u) << "the route stops short of the last save";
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

    // Chapter one: the forest, whose way west a wall of mist shuts; the hollow under the
    // clearing: its bell clears the north passage, the forest key opens the iron chest,
    // the keeper guards the vent whose sealing lifts the forest's wall; Milfy joins,
    // chapter two opens and the chapter ends on the top menu.
    EXPECT_EQ(at("forest")["field"]["currentMap"], 19);
    EXPECT_TRUE(objectShown(at("forest"), u8s(u8"霧の壁")));
    EXPECT_EQ(at("mist hollow")["field"]["currentMap"], 3);
    EXPECT_FALSE(objectShown(at("bell rung"), u8s(u8"霧の壁"))) << "the hollow's north passage";
    EXPECT_TRUE(holds(at("iron chest"), 79)) << "鎖かたびら";
    // The crystal before the keeper saves into the first book and leaves the party on the
    // field where it stood.
    json crystal = at("saved before the keeper");
    EXPECT_EQ(crystal["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(crystal["field"]["currentMap"], 3);
    EXPECT_EQ(crystal["field"]["leaderCell"], cell(17, 8));
    EXPECT_EQ(crystal["save"]["summaries"][0]["empty"], 0);
    EXPECT_TRUE(fighting(at("keeper battle"), 114)) << "森の番人";
    EXPECT_FALSE(objectShown(at("keeper beaten"), u8s(u8"森の番人")));
    json one = at("chapter one done");
    EXPECT_TRUE(inParty(one, 2)) << "ミルフィ";
    EXPECT_TRUE(isOpen(one, 111));
    EXPECT_EQ(one["story"]["storySelectState"], 10) << "the top menu after the chapter";

    // The camp from the story select and each of its screens.
    EXPECT_EQ(at("camp")["scenes"]["SCENE_CAMP"], 1);
    EXPECT_EQ(at("items screen")["scenes"]["SCENE_ITEMS"], 1);
    for (int tab = 0; tab < 4; ++tab) {
        json c = at(("character tab " + std::to_string(tab)).c_str());
        EXPECT_EQ(c["scenes"]["SCENE_CHARACTER"], 1) << tab;
        EXPECT_EQ(c["camp"]["charTab"], tab);
    }
    EXPECT_EQ(at("formation screen")["scenes"]["SCENE_FORMATION"], 1);
    // The formation swaps rows: アコース to the front, later ミルフィ to the rear.
    EXPECT_EQ(rowOf(at("formation changed"), 1), 0);
    EXPECT_EQ(rowOf(at("formation changed"), 11), 1);
    EXPECT_EQ(at("formation with noel")["scenes"]["SCENE_FORMATION"], 1);
    EXPECT_EQ(rowOf(at("lakeside road"), 2), 3) << "ミルフィ in the rear";
    EXPECT_EQ(rowOf(at("lakeside road"), 11), 1) << "フォア stays in front";
    // The armour and rings from the chests, put on in the camp's equipment tab (slots 1
    // body, 3 the first accessory), stay on to the end of the game.
    struct Worn {
        const char* mark;
        int member, slot, item;
    };
    const Worn worn[] = {{"chain mail on akosu", 1, 1, 79},
                         {"speed ring on fore", 11, 3, 152},
                         {"hunter's coat on noel", 4, 1, 86},
                         {"life ring on milfy", 2, 3, 169},
                         {"strength earring on akosu", 1, 3, 158}};
    for (const Worn& w : worn) {
        EXPECT_EQ(wornItem(at(w.mark), w.member, w.slot), w.item) << w.mark;
        EXPECT_EQ(wornItem(at("the end"), w.member, w.slot), w.item) << w.mark << ", at the end";
    }
    EXPECT_EQ(wornItem(at("formation changed"), 1, 1), -1) << "nothing worn before";
    EXPECT_EQ(at("volume screen")["scenes"]["SCENE_VOLUME"], 1);
    EXPECT_EQ(at("camp closed")["story"]["storySelectState"], 10)
        << "the world map led back to the top menu";

    // Chapter two: the road with the temple's letter, the bandit's ambush (草原の大蛇 rides
    // with him) won where he stood, the capital's west gate, the high priest takes the
    // letter, the library opened by it, Noel joins; at most ten world rows stay open.
    json road = at("capital road");
    EXPECT_EQ(road["field"]["currentMap"], 20);
    EXPECT_EQ(road["field"]["leaderCell"], cell(11, 16));
    EXPECT_TRUE(holds(road, 371)) << "神殿の紹介状";
    EXPECT_EQ(at("bandit")["event"]["pendingStoryRecord"], 1) << "the bandit's scene";
    EXPECT_TRUE(fighting(at("bandit battle"), 126)) << "草原の大蛇";
    json beaten = at("bandit beaten");
    EXPECT_EQ(beaten["field"]["leaderCell"], cell(48, 16));
    EXPECT_FALSE(objectShown(beaten, u8s(u8"追いはぎ")));
    // The west gate stays shut until the chief in the bandits' den is beaten.
    EXPECT_EQ(at("hideout")["field"]["currentMap"], 4);
    EXPECT_TRUE(holds(at("den iron chest"), 152)) << "速さの指輪";
    EXPECT_TRUE(fighting(at("chief battle"), 119)) << "盗賊の頭";
    EXPECT_FALSE(objectShown(at("chief beaten"), u8s(u8"追いはぎの頭")));
    json gate = at("capital");
    EXPECT_EQ(gate["field"]["currentMap"], 42);
    EXPECT_EQ(gate["field"]["leaderCell"], cell(11, 26));
    json priest = at("high priest");
    EXPECT_EQ(priest["scenes"]["SCENE_EVENT"], 1);
    EXPECT_EQ(priest["event"]["pendingStoryTable"], 5);
    EXPECT_EQ(priest["event"]["pendingStoryRecord"], 2);
    json temple = at("temple");
    EXPECT_EQ(temple["field"]["leaderCell"], cell(37, 16));
    EXPECT_FALSE(holds(temple, 371)) << "the letter was handed over";
    EXPECT_EQ(at("library")["event"]["pendingStoryRecord"], 3) << "the library";
    json two = at("chapter two done");
    EXPECT_EQ(two["scenes"]["SCENE_STORY_SELECT"], 1);
    EXPECT_TRUE(inParty(two, 4)) << "ノエル";
    for (int row : {6, 7, 112}) EXPECT_TRUE(isOpen(two, row)) << row;
    for (int row : {3, 4})
        EXPECT_FALSE(isOpen(two, row)) << row << " closed: ten world rows at most";

    // Chapter three: 森の賢者 in ミズハの村 before any night, his talk, the roulette's
    // trial against 古木の王 won by the party of the chapter, his mark, chapter four.
    json sage = at("forest sage");
    EXPECT_EQ(sage["event"]["pendingStoryTable"], 6);
    EXPECT_EQ(sage["event"]["pendingStoryRecord"], 4);
    EXPECT_EQ(at("old wood")["field"]["currentMap"], 5)
        << "the sage sends the party into the old wood";
    EXPECT_FALSE(objectShown(at("mantis beaten"), u8s(u8"大カマキリ")));
    EXPECT_TRUE(fighting(at("old tree king battle"), 253)) << "古木の王";
    json three = at("chapter three done");
    EXPECT_TRUE(holds(three, 372)) << "森の賢者の印";
    EXPECT_TRUE(isOpen(three, 113));
    for (const auto& r : three["roster"]) {
        if (r["active"] == 1) {
            EXPECT_GT(r["hp"].get<int>(), 0) << "nobody fell: " << r["name"];
        }
    }

    // Chapter four: every night at Rume's inn moves the three sages on; after two the
    // lake sage, not in Rume before, stands there.
    const char* lakeSage = u8s(u8"湖の賢者");
    json rume = at("rume");
    EXPECT_FALSE(objectShown(rume, lakeSage));
    EXPECT_EQ(nights(at("two nights")) - nights(rume), 2);
    EXPECT_TRUE(objectShown(at("rume again"), lakeSage));
    EXPECT_EQ(at("lake cave")["field"]["currentMap"], 7);
    EXPECT_FALSE(objectShown(at("sluice shut"), u8s(u8"水しぶき"))) << "the sluice stops the spray";
    EXPECT_TRUE(fighting(at("lake serpent battle"), 254)) << "湖の大蛇";
    json four = at("chapter four done");
    EXPECT_TRUE(holds(four, 381)) << "大穴の通行札";
    EXPECT_TRUE(isOpen(four, 114));

    // Chapter five: the rim's guard steps aside for the pass token, the pit's mouth, its
    // first random floor (built in map slot 0, the pit on the world map), cleared, and
    // back on the rim.
    const char* guard = u8s(u8"番兵");
    EXPECT_TRUE(objectShown(at("rim"), guard));
    EXPECT_FALSE(objectShown(at("guard stepped aside"), guard))
        << "the guard let the party through";
    json mouth = at("pit mouth");
    EXPECT_EQ(mouth["scenes"]["SCENE_EVENT"], 1);
    EXPECT_EQ(mouth["event"]["pendingStoryTable"], 9);
    EXPECT_EQ(mouth["event"]["pendingStoryRecord"], 1);
    json floor = at("pit floor");
    EXPECT_EQ(floor["field"]["currentMap"], 0);
    EXPECT_EQ(floor["floors"]["currentFloor"], 0);
    EXPECT_EQ(floor["floors"]["keptGridMap"], 0);
    EXPECT_TRUE(isOpen(floor, 10)) << "ヴーヴの大穴 on the world map";
    EXPECT_EQ(at("floor clear")["scenes"]["SCENE_FLOOR_CLEAR"], 1);
    EXPECT_EQ(at("back on the rim")["field"]["currentMap"], 24);

    // The giant's cave south of the pass: the rock golem in its north passage, the giant.
    EXPECT_EQ(at("giant's cave")["field"]["currentMap"], 6);
    EXPECT_FALSE(objectShown(at("golem beaten"), u8s(u8"岩ゴーレム")));
    EXPECT_TRUE(fighting(at("cave giant battle"), 255)) << "岩窟の巨人";

    // The act's end: Dorgan in the party, chapter six open, every scene passed.
    json end = at("act two done");
    EXPECT_EQ(end["scenes"]["SCENE_STORY_SELECT"], 1);
    EXPECT_TRUE(isOpen(end, 115)) << "第六章　北の鍛冶屋";
    for (int id : {11, 1, 2, 4, 5}) EXPECT_TRUE(inParty(end, id)) << id;  // ドルガン is 5
    for (const char* scene : {"SCENE_SAVE", "SCENE_SHOP", "SCENE_DESTINATION", "SCENE_CAMP",
                              "SCENE_ITEMS", "SCENE_CHARACTER", "SCENE_FORMATION", "SCENE_VOLUME",
                              "SCENE_FLOOR_CLEAR", "SCENE_BATTLE", "SCENE_EVENT", "SCENE_FIELD"})
        EXPECT_GT(visited(end, scene), 0) << scene;

    // Dorgan's lesson in the third act: the practice sword, grown to its full proficiency
    // by the first two acts' battles and the secret books (Dorgan's, and those in the old
    // wood and the giant's cave), developed into ヴァトラス剣(物).
    json developed = at("developed");
    for (const auto& r : developed["roster"]) {
        if (r["id"] == 11) {
            EXPECT_EQ(r["weaponId"], 88) << "ヴァトラス剣(物)";
        }
    }
    EXPECT_FALSE(holds(developed, 513)) << "the iron ore went into the sword";

    // The third and fourth acts as their own routes play them; the credits; the main list
    // with "Clear!!" on top; the last save.
    json lastSave;
    {
        json cleared = at("cleared");
        EXPECT_EQ(cleared["story"]["storySelectState"], 1);
        ASSERT_FALSE(cleared["story"]["rows"].empty());
        EXPECT_EQ(cleared["story"]["rows"][0], "Clear!!");
        EXPECT_TRUE(isOpen(cleared, 99) && isOpen(cleared, 123));
        // The capital's shop, opened by the second chapter, from the world map; only ten
        // rows are drawn there.
        json world = at("world map at the end");
        std::vector<std::string> rows = world["story"]["rows"].get<std::vector<std::string>>();
        EXPECT_NE(std::find(rows.begin(), rows.end(), u8s(u8"マーベルン小売店")), rows.end());
        EXPECT_LE(rows.size(), 10u);
        json capitalShop = at("capital shop");
        EXPECT_EQ(capitalShop["scenes"]["SCENE_SHOP"], 1);
        EXPECT_NE(capitalShop["story"]["currentShop"], shop["story"]["currentShop"]);
        // Character creation from the top menu: the name and title typed, the member made.
        EXPECT_EQ(at("creation")["scenes"]["SCENE_CREATE"], 1);
        json created = at("created");
        EXPECT_EQ(created["story"]["storySelectState"], 10);
        bool made = false;
        for (const auto& r : created["roster"])
            if (r["active"] == 1 && r["id"] == 80 && r["name"] == u8s(u8"ナナ")) made = true;
        EXPECT_TRUE(made) << "ナナ, made in the creation, in the party";
        lastSave = at("the end");
        for (const char* scene : {"SCENE_ENDING", "SCENE_BATTLE_RESULT", "SCENE_STORY_SELECT",
                                  "SCENE_SAVE", "SCENE_CREATE"})
            EXPECT_GT(visited(lastSave, scene), 0) << scene;
        for (int id : {11, 1, 2, 4, 5, 31, 80}) EXPECT_TRUE(inParty(lastSave, id)) << id;
        EXPECT_EQ(lastSave["save"]["summaries"][0]["empty"], 0);
    }

    // Every showing of a list the player chooses from, from the title to the last save:
    // its open rows fit the ten drawn rows, and the cursor stood on every row that can be
    // chosen (the route reads each list down to its last row before it chooses, as a
    // player does). The main list, the free scenarios and the world map were all shown.
    {
        const json& visits = lastSave["story"]["listVisits"];
        ASSERT_FALSE(visits.empty());
        std::map<int, int> shown;
        for (size_t i = 0; i < visits.size(); ++i) {
            const json& v = visits[i];
            const int list = v["list"].get<int>();
            shown[list] += 1;
            EXPECT_LE(v["count"].get<int>(), 10) << "visit " << i << " of list " << list;
            const std::vector<int> reached = v["reached"].get<std::vector<int>>();
            for (int row : v["choosable"].get<std::vector<int>>())
                EXPECT_NE(std::find(reached.begin(), reached.end(), row), reached.end())
                    << "visit " << i << " of list " << list << ": row " << row
                    << " never under the cursor";
        }
        for (int list : {1, 2, 3}) EXPECT_GT(shown[list], 0) << "list " << list;
    }
    // A save on the top menu after the third act is titled with the chapter to play next,
    // not the prologue; the finished chapters are closed, so none can be played again.
    json late = at("saved before chapter eleven");
    EXPECT_EQ(late["save"]["summaries"][0]["title"], u8s(u8"第十一章　悪魔の娘"));
    for (int row : {100, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119})
        EXPECT_FALSE(isOpen(late, row)) << row << " finished and closed";
    EXPECT_EQ(lastSave["save"]["summaries"][0]["title"], "Clear!!");

    // A new start of the game, the title's 続きから and the first book: the cleared game.
    const std::map<std::string, int> loadMarks = route::checkpoints("load_after");
    ASSERT_EQ(loadMarks.count("loaded"), 1u);
    const route::Played load = route::play("whole-game-load", route::script("load_after"),
                                           loadMarks, loadMarks.at("loaded"));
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
