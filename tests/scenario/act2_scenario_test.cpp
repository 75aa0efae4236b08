// The second act through the real game, from saved games written at its turning points
// (the first act's end, a hamlet, the pit's rim): the title's Load, then scripted input.
// Fixed seed: the battles and the wanderers move the same way every run.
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

#include "act2_save.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// count presses of key, one every gap frames from first; the frame after the last.
int presses(std::string& script, const char* key, int first, int gap, int count) {
    for (int i = 0; i < count; ++i) script += std::to_string(first + i * gap) + " " + key + "\n";
    return first + count * gap;
}

// Title: to the menu, down to ロード, the first slot, past the loaded notice.
std::string loadFromTitle() {
    return "5 Z\n40 Down\n60 Z\n120 Z\n200 Z\n";
}

class ActTwo : public ::testing::Test {
   protected:
    fs::path dir;
    void SetUp() override {
        fs::path exe(VESK_EXE);
        if (!fs::exists(exe.parent_path() / "material" / ".generated"))
            GTEST_SKIP() << "the game's pictures were not generated in this build";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("vesk-act2-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty() && !::testing::Test::HasFailure()) fs::remove_all(dir);
    }
    // Runs the game on the save in dir; dumps the state at the given frames.
    void play(const std::string& script, int frames, const std::vector<int>& dumps,
              const std::vector<int>& shots = {}) {
        std::ofstream(dir / "script.txt") << script;
        std::string cmd = std::string(VESK_EXE) + " --headless --fast --seed 1 --frames " +
                          std::to_string(frames) + " --data " + dir.string() + " --input " +
                          (dir / "script.txt").string();
        for (int f : dumps)
            cmd += " --dump-state " + std::to_string(f) + ":" +
                   (dir / (std::to_string(f) + ".json")).string();
        for (int f : shots)
            cmd += " --screenshot " + std::to_string(f) + ":" +
                   (dir / (std::to_string(f) + ".png")).string();
        cmd += " >/dev/null 2>&1";
        int raw = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    }
    json at(int frame) {
        std::ifstream in(dir / (std::to_string(frame) + ".json"));
        return json::parse(in);
    }
    bool save(const ActTwoSave& s) {
        return writeActTwoSave(fs::path(VESK_EXE).parent_path(), dir, s);
    }
};

std::vector<int> cell(int x, int y) {
    return {x, y};
}

bool holds(const json& dump, int item) {
    for (const auto& e : dump["inventory"])
        if (e["itemId"] == item) return true;
    return false;
}
bool inParty(const json& dump, int id) {
    for (const auto& r : dump["roster"])
        if (r["active"] == 1 && r["id"] == id) return true;
    return false;
}
bool isOpen(const json& dump, int row) {
    std::vector<int> rows = dump["story"]["destinationOpen"].get<std::vector<int>>();
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}
bool objectShown(const json& dump, const char* label) {
    for (const auto& e : dump["liveEvents"])
        if (e["label"] == label) return true;
    return false;
}

// Chapter two as a player plays it: the main list's new row, the road east, the
// bandit's ambush won, the capital's west gate, the temple (the letter handed over),
// the library opened by it, ノエル joining, back in the story select.
TEST_F(ActTwo, ChapterTwoFromTheMainListToNoelJoining) {
    ActTwoSave s;
    ASSERT_TRUE(save(s));
    std::string script = loadFromTitle() + "420 Down\n440 Down\n460 Z\n";
    presses(script, "Z", 520, 20, 19);               // the chapter's opening scene
    int f = presses(script, "Right", 1000, 17, 36);  // road (11,16) -> (47,16)
    presses(script, "Z", f + 20, 20, 255);           // the bandit, the battle, the last words
    presses(script, "Right", 6900, 17, 19);          // on to the west gate (67,16)
    f = presses(script, "Right", 7450, 17, 27);      // capital (11,26) along the main street
    f = presses(script, "Up", f, 17, 10);
    f = presses(script, "Left", f, 17, 1);
    f = presses(script, "Up", f, 17, 2);   // the steps, the temple's door
    presses(script, "Z", f + 30, 20, 42);  // the high priest
    f = presses(script, "Right", 9050, 17, 1);
    f = presses(script, "Down", f, 17, 9);
    f = presses(script, "Left", f, 17, 20);
    f = presses(script, "Up", f, 17, 9);   // the library's door (18,16)
    presses(script, "Z", f + 30, 20, 34);  // ノエル
    play(script, 10700, {900, 1800, 4000, 6880, 7440, 8300, 9000, 10000, 10650});

    json road = at(900);
    EXPECT_EQ(road["field"]["currentMap"], 20);
    EXPECT_EQ(road["field"]["leaderCell"], cell(11, 16));
    EXPECT_TRUE(holds(road, 371)) << "神殿の紹介状";

    EXPECT_EQ(at(1800)["event"]["pendingStoryRecord"], 1) << "the bandit's scene";
    json fight = at(4000);
    EXPECT_EQ(fight["scenes"]["SCENE_BATTLE"], 1);
    bool bandit = false;
    for (const auto& slot : fight["battle"]["slots"])
        if (slot["active"] == 1 && slot["id"] == 126) bandit = true;
    EXPECT_TRUE(bandit) << "草原の大蛇 rides with the bandits";

    json after = at(6880);
    EXPECT_EQ(after["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(after["field"]["leaderCell"], cell(48, 16)) << "back where the bandit stood";
    EXPECT_FALSE(objectShown(after, reinterpret_cast<const char*>(u8"追いはぎ")));

    json gate = at(7440);
    EXPECT_EQ(gate["field"]["currentMap"], 42);
    EXPECT_EQ(gate["field"]["leaderCell"], cell(11, 26));

    json temple = at(8300);
    EXPECT_EQ(temple["scenes"]["SCENE_EVENT"], 1);
    EXPECT_EQ(temple["event"]["pendingStoryTable"], 5);
    EXPECT_EQ(temple["event"]["pendingStoryRecord"], 2);
    json out = at(9000);
    EXPECT_EQ(out["field"]["leaderCell"], cell(37, 16));
    EXPECT_FALSE(holds(out, 371)) << "the letter was handed over";

    EXPECT_EQ(at(10000)["event"]["pendingStoryRecord"], 3) << "the library";
    json done = at(10650);
    EXPECT_EQ(done["scenes"]["SCENE_STORY_SELECT"], 1);
    EXPECT_TRUE(inParty(done, 4)) << "ノエル joined";
    for (int row : {6, 7, 112}) EXPECT_TRUE(isOpen(done, row)) << row;
    for (int row : {3, 4})
        EXPECT_FALSE(isOpen(done, row)) << row << " closed: ten world rows at most";
}

// A night at ミズハの村's inn: the innkeeper's question answered yes, the party healed,
// and the sages move on (rotate-trio): 森の賢者, here before, is gone in the morning.
TEST_F(ActTwo, ANightAtTheInnMovesTheSages) {
    ActTwoSave s;
    s.extraMembers = {4};
    s.map = 32;  // below the innkeeper, who stands at (34, 18)
    s.cellX = 34;
    s.cellY = 19;
    ASSERT_TRUE(save(s));
    std::string script = loadFromTitle() + "400 Up\n";
    presses(script, "Z", 430, 25, 10);
    play(script, 820, {390, 600, 810}, {390, 810});
    const char* sage = reinterpret_cast<const char*>(u8"森の賢者");
    json before = at(390);
    EXPECT_EQ(before["field"]["currentMap"], 32);
    EXPECT_TRUE(objectShown(before, sage)) << "the sages start before their first move";
    json night = at(600);
    EXPECT_EQ(night["scenes"]["SCENE_MESSAGE"], 1);
    json morning = at(810);
    EXPECT_EQ(morning["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(morning["scenes"]["SCENE_MESSAGE"], 0);
    EXPECT_FALSE(objectShown(morning, sage)) << "moved to ホルンの村";
}

// The pit's rim: the guard steps aside for the pass, the path north leads to the mouth,
// the party goes down, and the first random floor is built with its banner.
TEST_F(ActTwo, ThePassOpensTheRimAndThePitsFirstFloor) {
    ActTwoSave s;
    s.extraMembers = {4};
    s.items = {381};  // 大穴の通行札
    s.map = 24;       // below the guard at (30, 24)
    s.cellX = 30;
    s.cellY = 25;
    ASSERT_TRUE(save(s));
    std::string script = loadFromTitle() + "400 Up\n";
    presses(script, "Z", 430, 20, 6);   // the guard's word
    presses(script, "Up", 600, 17, 6);  // to the mouth (30, 19)
    presses(script, "Z", 750, 20, 14);  // the rim's scene: down we go
    play(script, 1400, {380, 560, 800, 1390}, {1390});
    const char* guard = reinterpret_cast<const char*>(u8"番兵");
    EXPECT_TRUE(objectShown(at(380), guard));
    EXPECT_FALSE(objectShown(at(560), guard)) << "the guard let the party through";
    json mouth = at(800);
    EXPECT_EQ(mouth["scenes"]["SCENE_EVENT"], 1);
    EXPECT_EQ(mouth["event"]["pendingStoryTable"], 9);
    EXPECT_EQ(mouth["event"]["pendingStoryRecord"], 1);
    json floor = at(1390);
    EXPECT_EQ(floor["scenes"]["SCENE_FIELD"], 1);
    EXPECT_EQ(floor["field"]["currentMap"], 0) << "the pit's floors are built in map slot 0";
    EXPECT_EQ(floor["floors"]["currentFloor"], 0);
    EXPECT_EQ(floor["floors"]["keptGridMap"], 0);
    EXPECT_TRUE(isOpen(floor, 10)) << "ヴーヴの大穴 on the world map";
}

// The capital's shop on the world map once the second chapter has opened it.
TEST_F(ActTwo, TheCapitalsShopFromTheWorldMap) {
    ActTwoSave s;
    s.openRows = {6, 7};
    s.closedRows = {3, 4};
    s.topMenu = true;
    ASSERT_TRUE(save(s));
    std::string script = loadFromTitle() + "480 Down\n500 Down\n520 Z\n";
    presses(script, "Down", 620, 20, 4);
    script += "720 Z\n";
    play(script, 1000, {600, 990});
    json world = at(600);
    EXPECT_EQ(world["scenes"]["SCENE_DESTINATION"], 1);
    ASSERT_GE(world["story"]["rows"].size(), 5u);
    EXPECT_EQ(world["story"]["rows"][4], reinterpret_cast<const char*>(u8"マーベルン小売店"));
    EXPECT_LE(world["story"]["rows"].size(), 10u) << "only ten rows are drawn";
    EXPECT_EQ(at(990)["scenes"]["SCENE_SHOP"], 1);
}

// 森の賢者 in ミズハの村 before any night has passed: his talk, the roulette choosing
// the trial, 古木の王 beaten by the party of the chapter, his mark and the next chapter.
TEST_F(ActTwo, TheForestSagesTrialGivesHisMark) {
    ActTwoSave s;
    s.extraMembers = {4};
    s.map = 32;  // below the sage at (26, 17)
    s.cellX = 26;
    s.cellY = 18;
    ASSERT_TRUE(save(s));
    std::string script = loadFromTitle() + "400 Up\n";
    presses(script, "Z", 430, 20, 294);  // the talk, the roulette, the battle, the mark
    play(script, 6500, {600, 2000, 6490});
    json talk = at(600);
    EXPECT_EQ(talk["event"]["pendingStoryTable"], 6);
    EXPECT_EQ(talk["event"]["pendingStoryRecord"], 4);
    json trial = at(2000);
    EXPECT_EQ(trial["scenes"]["SCENE_BATTLE"], 1);
    bool king = false;
    for (const auto& slot : trial["battle"]["slots"])
        if (slot["active"] == 1 && slot["id"] == 253) king = true;
    EXPECT_TRUE(king) << "古木の王";
    json done = at(6490);
    EXPECT_EQ(done["scenes"]["SCENE_STORY_SELECT"], 1);
    EXPECT_TRUE(holds(done, 372)) << "森の賢者の印";
    EXPECT_TRUE(isOpen(done, 113)) << "第四章";
    for (const auto& r : done["roster"]) {
        if (r["active"] == 1) {
            EXPECT_GT(r["hp"].get<int>(), 0) << "nobody fell: the party of the chapter is ready";
        }
    }
}

}  // namespace
