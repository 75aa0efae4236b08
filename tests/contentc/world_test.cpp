// SPDX-License-Identifier: GPL-3.0-or-later
// The places and the story: a small world compiled and checked word by word, and
// broken maps and scripts with the "file:line: reason" they must give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "story/commands.h"
#include "tools/contentc/contentc_world.h"

namespace {

namespace fs = std::filesystem;

// A broken file and the report it must give.
struct Broken {
    const char* what;
    const char* file;  // under the world directory
    std::string text;
    int line;
    const char* reason;
};

// The real records (items, units) with the small world of tests/contentc/world.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("contentc_world_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* sub : {"items", "units", "weapons"})
            fs::copy(fs::path(VESK_CONTENT_DIR) / sub, dir / sub, fs::copy_options::recursive);
        for (const char* file : {"techniques.toml", "traits.toml"})
            fs::copy(fs::path(VESK_CONTENT_DIR) / file, dir / file);
        fs::copy(VESK_WORLD_FIXTURE, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        tables = std::make_unique<contentc::Tables>();
        world = std::make_unique<contentc::World>();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> compile() {
        std::vector<std::string> errors;
        const std::vector<std::string> files = contentc::listContentFiles(dir.string());
        if (!contentc::compileContent(files, *tables, errors)) return errors;
        contentc::compileWorld(files, {VESK_LAYOUT_HEADER, (dir / "walkable.txt").string()}, *tables, *world, errors);
        return errors;
    }
    static std::vector<int32_t> script(const EventRecord& e, int n) { return {e.script, e.script + n}; }
    // The number of the one text record holding exactly `lines` (UTF-8), or -1.
    int textNumber(const std::vector<const char*>& lines) const;
    template <size_t N>
    void expectReported(const Broken (&cases)[N]);

    fs::path dir;
    std::unique_ptr<contentc::Tables> tables;
    std::unique_ptr<contentc::World> world;
};

std::string cp(const char* s) {
    std::string out;
    contentc::toCp932(s, out);
    return out;
}

TEST_F(WorldTest, TheSmallWorldCompilesToTheseWords) {
    const std::vector<std::string> errors = compile();
    for (const std::string& e : errors) ADD_FAILURE() << e;
    ASSERT_TRUE(errors.empty());
    int herb = -1, slime = -1;
    for (int i = 0; i < ITEM_COUNT; ++i)
        if (herb < 0 && cp("薬草") == tables->items[i].name) herb = i;
    for (int i = 0; i < UNIT_TEMPLATE_COUNT; ++i)
        if (slime < 0 && cp("メメントスライム") == tables->units[i].name) slime = i;

    // Header of map 3, and an empty map's header.
    const MapHeader& h = world->headers[3];
    EXPECT_EQ(std::vector<int32_t>(h.f, h.f + 12), (std::vector<int32_t>{3, 5, 4, 1, 51, 4 * 240, 1, 0, 30, -1, -1, 3}));
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(h.f[HDR_ENCOUNTERS + 40 * t], slime);
        EXPECT_EQ(h.f[HDR_ENCOUNTERS + 40 * t + 1], -1);
        EXPECT_EQ(h.f[HDR_ENCOUNTERS + 40 * t + 39], 2);
    }
    EXPECT_EQ(world->headers[8].f[HDR_ENCOUNTERS], -1);
    EXPECT_EQ(world->headers[8].f[HDR_BATTLE_MUSIC_1], -1);
    EXPECT_EQ(world->headers[8].f[HDR_FIELD_MUSIC_2], -1);

    // The map file: little-endian cells, 0 outside the map's size.
    const std::string bytes = contentc::mapFileBytes(*world);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(MAP_FILE_BYTES));
    auto cell = [&](int m, int y, int x) {
        const size_t at = ((static_cast<size_t>(m) * MAP_MAX_HEIGHT + y) * MAP_MAX_WIDTH + x) * 4;
        return static_cast<int32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                    static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
    };
    EXPECT_EQ(cell(3, 1, 1), 4620);  // T_GRASS = TILE_TOWN + 0
    EXPECT_EQ(cell(3, 0, 0), 4631);  // T_FENCE = TILE_TOWN + 11
    EXPECT_EQ(cell(3, 1, 3), -1);
    EXPECT_EQ(cell(3, 1, 5), 0);
    EXPECT_EQ(world->walkable[4620], TILE_WALKABLE);
    EXPECT_EQ(world->walkable[4631], TILE_BLOCKED);

    // Story texts are numbered first, then the maps' (300, then 301...).
    const EventRecord& sign = world->events[3][0];
    EXPECT_EQ(sign.x, 16);
    EXPECT_EQ(sign.spriteRow, 23);
    EXPECT_EQ(sign.active, 1);
    EXPECT_EQ(sign.moveType, 0);
    EXPECT_EQ(script(sign, 12), (std::vector<int32_t>{CMD_SOUND, 1, CMD_MESSAGE, 301, 302, MARK_END_LIST,
                                                        CMD_WARP, 1, 3, -2, -2, 0}));
    const contentc::TextOut& said = world->texts.at(301);
    EXPECT_EQ(said.portraitX, 64);
    EXPECT_EQ(said.portraitY, 64 * 2);  // FACE_ROW_AKOSU
    EXPECT_EQ(said.kind, TEXT_KIND_DIALOGUE);
    EXPECT_EQ(said.lines, std::vector<std::string>{cp("「庭だ。」")});
    EXPECT_EQ(world->texts.at(302).kind, TEXT_KIND_NARRATION);
    EXPECT_EQ(world->texts.at(302).portraitY, -1);
    EXPECT_EQ(world->texts.count(1200), 1u);  // the loading tips stay
    EXPECT_EQ(world->texts.at(289).lines.size(), 2u);

    const EventRecord& chest = world->objects[3][0];
    EXPECT_EQ(chest.trigger, TRIGGER_HIDDEN_CHEST);
    EXPECT_EQ(script(chest, 6), (std::vector<int32_t>{CMD_CHEST, herb, CMD_MESSAGE, 303, MARK_END_LIST, CMD_END}));
    EXPECT_EQ(chest.chestItem(), herb);

    // Story: the background line, a question with its answers, a fixed number.
    EXPECT_EQ(script(world->story[1][0], 15),
              (std::vector<int32_t>{CMD_BACKGROUND, 480, 2, CMD_ASK2, 300, MARK_END_LIST, MARK_ANSWER_0, CMD_END, 1,
                                    MARK_ANSWER_1, CMD_JUMP, JUMP_STORY, 1, 5, 0}));
    // A flash names its picture by row as background does: a y in the sheet.
    EXPECT_EQ(script(world->story[1][5], 13), (std::vector<int32_t>{CMD_FLASH, 1, 10, 1, 480, 480, 30, 0, 0,
                                                                     CMD_WAIT, 10, CMD_END, 3}));

    const DestinationRecord& garden = world->destinations[20];
    EXPECT_EQ(std::vector<int32_t>({garden.group, garden.scene, garden.map, garden.camTileX, garden.camTileY,
                                    garden.storyChapter, garden.shopNumber}),
              (std::vector<int32_t>{DEST_GROUP_WORLD, 1, 3, -3, -2, -1, -1}));
    const DestinationRecord& start = world->destinations[100];
    EXPECT_EQ(std::vector<int32_t>({start.group, start.scene, start.storyChapter, start.storyRecord}),
              (std::vector<int32_t>{DEST_GROUP_MAIN, 16, 1, 0}));
    EXPECT_EQ(world->destinations[0].scene, -1);
    EXPECT_EQ(std::string(world->destinations[7].name), cp("ＮＯＤＡＴＡ"));
    EXPECT_EQ(world->destinations[7].scene, 0);
    EXPECT_EQ(std::string(world->floorTemplates[4].label), cp("4：宝箱=4"));
}

// A 3 x 3 map whose only event runs `script`; script line k is file line 15 + k.
std::string mapWith(const std::string& script, const std::string& extra = "") {
    return "[map]\nnumber = 4\nname = \"試験\"\nsize = [3, 3]\n[tiles]\nlegend = { \".\" = \"T_GRASS\" }\n"
           "rows = \"\"\"\n...\n...\n...\n\"\"\"\n[[event]]\nname = \"e\"\nat = [1, 1]\nscript = \"\"\"\n" +
           script + "\"\"\"\n" + extra;
}
// A chapter whose one story event runs `script`; script line k is file line 6 + k.
std::string storyWith(const std::string& script) {
    return "[chapter]\nnumber = 2\nname = \"試章\"\n[[story]]\nname = \"一\"\nscript = \"\"\"\n" + script + "\"\"\"\n";
}
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

int WorldTest::textNumber(const std::vector<const char*>& lines) const {
    std::vector<std::string> want;
    for (const char* l : lines) want.push_back(cp(l));
    int found = -1;
    for (const auto& [n, t] : world->texts)
        if (t.lines == want) {
            if (found >= 0) return -1;
            found = n;
        }
    return found;
}

// Writes each broken file into a fresh world and looks for its "file:line: reason".
template <size_t N>
void WorldTest::expectReported(const Broken (&cases)[N]) {
    for (const Broken& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        std::ofstream(dir / k.file) << k.text;
        const std::vector<std::string> errors = compile();
        ASSERT_FALSE(errors.empty());
        const std::string prefix = (dir / k.file).string() + ":" + std::to_string(k.line) + ": ";
        bool found = false;
        for (const std::string& e : errors) found |= e.rfind(prefix, 0) == 0 && e.find(k.reason) != std::string::npos;
        EXPECT_TRUE(found) << "expected " << prefix << k.reason << "\nfirst message: " << errors.front();
    }
}

TEST_F(WorldTest, BrokenMapsAndScriptsAreReportedWithFileAndLine) {
    const std::string wide = "「" + repeat("あ", 24) + "」";
    const Broken cases[] = {
        {"map too large", "maps/zz.toml", "[map]\nnumber = 4\nname = \"x\"\nsize = [81, 3]\n", 4, "larger than 80 x 60"},
        {"row too narrow", "maps/zz.toml",
         "[map]\nnumber = 4\nname = \"x\"\nsize = [3, 2]\n[tiles]\nlegend = { \".\" = 1 }\nrows = \"\"\"\n...\n..\n\"\"\"\n", 9,
         "row 1 is 2 characters wide, the map is 3"},
        {"too few rows", "maps/zz.toml",
         "[map]\nnumber = 4\nname = \"x\"\nsize = [3, 3]\n[tiles]\nlegend = { \".\" = 1 }\nrows = \"\"\"\n...\n\"\"\"\n", 8,
         "1 rows, the map is 3 high"},
        {"character not in the legend", "maps/zz.toml",
         "[map]\nnumber = 4\nname = \"x\"\nsize = [3, 1]\n[tiles]\nlegend = { \".\" = 1 }\nrows = \"\"\"\n.木.\n\"\"\"\n", 8,
         "\"木\" at column 1 is not in the legend"},
        {"unknown tile name", "maps/zz.toml",
         "[map]\nnumber = 4\nname = \"x\"\nsize = [1, 1]\n[tiles]\nlegend = { \".\" = \"T_LAVA\" }\nrows = \"\"\"\n.\n\"\"\"\n", 6,
         "unknown tile name \"T_LAVA\""},
        {"tile out of range", "maps/zz.toml",
         "[map]\nnumber = 4\nname = \"x\"\nsize = [1, 1]\n[tiles]\nlegend = { \".\" = 7500 }\nrows = \"\"\"\n.\n\"\"\"\n", 6,
         "tile 7500 of \".\" is outside 1..7499"},
        {"event outside the map", "maps/zz.toml",
         "[map]\nnumber = 4\nname = \"x\"\nsize = [2, 1]\n[tiles]\nlegend = { \".\" = 1 }\nrows = \"\"\"\n..\n\"\"\"\n"
         "[[event]]\nname = \"e\"\nat = [2, 0]\n", 12, "(2, 0) is outside the map (2 x 1)"},
        {"empty encounter tier", "maps/zz.toml",
         "[map]\nnumber = 4\nname = \"x\"\nsize = [1, 1]\nencounters = [\n{ min_level = 1, monsters = [] },\n]\n", 6,
         "a tier needs at least one monster"},
        {"encounter with a character", "maps/zz.toml",
         "[map]\nnumber = 4\nname = \"x\"\nsize = [1, 1]\nencounters = [\n{ min_level = 1, monsters = [\"アコース\"] },\n]\n", 6,
         "\"アコース\" is not a monster"},
        {"too many objects", "maps/zz.toml",
         "[map]\nnumber = 4\nname = \"x\"\nsize = [1, 1]\n[tiles]\nlegend = { \".\" = 1 }\nrows = \"\"\"\n.\n\"\"\"\n" +
             repeat("[[object]]\nname = \"o\"\nat = [0, 0]\n", 16),
         55, "at most 15 persistent objects"},
        {"unknown command", "maps/zz.toml", mapWith("sound 1\nmesage\n"), 17, "unknown command 'mesage'"},
        {"operand count", "maps/zz.toml", mapWith("wait\n"), 16, "'wait' takes 1 operands"},
        {"unknown item", "maps/zz.toml", mapWith("give 不思議な石\n"), 16, "no item is called \"不思議な石\""},
        {"line wider than 48 bytes", "maps/zz.toml", mapWith("message\n  [ナレーション]\n  " + wide + "\n"), 18,
         "the line is 52 bytes in cp932, at most 48"},
        // Widths in pixels of the font and box a line is drawn in: 22 full-width
        // characters of the 14-pixel font fill the message window and a narration line;
        // a choice list takes 29 bytes of the 10-pixel font; "(...)" notes are hidden.
        {"dialogue one half-width character too wide", "maps/zz.toml",
         mapWith("message\n  [アコース]\n  " + repeat("あ", 22) + "a\n"), 18,
         "the line is 315 pixels wide in the 14-pixel font, the message window shows 308"},
        {"narration wider than its centring", "maps/zz.toml",
         mapWith("message\n  [ナレーション]\n  " + repeat("あ", 22) + "(n)a\n"), 18,
         "the line is 315 pixels wide in the 14-pixel font, narration shows 308"},
        {"choice line too wide", "story/zz.toml",
         storyWith("choose 試章/一\n  [ナレーション]\n  " + repeat("あ", 15) + "\n"), 9,
         "the line is 150 pixels wide in the 10-pixel font, a choice list shows 148"},
        {"eleven lines", "maps/zz.toml", mapWith("message\n  [ナレーション]\n" + repeat("  あ\n", 11)), 28,
         "at most ten lines"},
        {"unknown speaker", "maps/zz.toml", mapWith("message\n  [ゴブリン/笑顔]\n  やあ\n"), 17,
         "unknown speaker \"ゴブリン\""},
        {"text before its speaker", "maps/zz.toml", mapWith("message\n  やあ\n"), 17, "starts with its speaker"},
        {"unless without its end", "maps/zz.toml", mapWith("unless-item 薬草\n  give 薬草\n"), 16,
         "unless-item has no end-unless"},
        {"map script over 75 words", "maps/zz.toml", mapWith(repeat("wait 1\n", 38)), 16,
         "the script is 76 words, at most 75"},
        {"mark past word 49", "maps/zz.toml", mapWith("unless-item 薬草\n" + repeat("wait 1\n", 24) + "end-unless\n"), 16,
         "its mark falls at script word 50"},
        {"missing answer", "maps/zz.toml", mapWith("ask2\n  [ナレーション]\n  行く？\nanswer yes:\n  end\n"), 16,
         "ask2 needs 'answer no:'"},
        {"answers out of order", "maps/zz.toml", mapWith("ask2\n  [ナレーション]\n  行く？\nanswer no:\n"), 19,
         "expected 'answer yes:'"},
        {"story-only command on a map", "maps/zz.toml", mapWith("background BG_ROW_PLAINS 1\n"), 16,
         "'background' runs only in story events"},
        {"warp outside the target map", "maps/zz.toml", mapWith("warp field 庭 9 9\n"), 16,
         "the arrival cell (9, 9) is outside map 庭"},
        {"story block that runs into its mark", "story/zz.toml",
         storyWith("unless-item 薬草\n  give 薬草\nend-unless\nend main\n"), 9, "must end with end, jump or warp before end-unless"},
        {"story that stops", "story/zz.toml", storyWith("wait 1\n"), 7, "a story event must end with end, jump or warp"},
        {"unknown story event", "story/zz.toml", storyWith("jump story 序章/帰宅\n"), 7, "no story event is called \"序章/帰宅\""},
        {"kana outside a string", "maps/zz.toml", "[map]\nnumber = 4\nname = \"x\"\nあ = 1\n", 4,
         "the character U+3042 may stand only inside a string"},
        {"kana after a line-ending backslash", "maps/zz.toml",
         "[map]\nnumber = 4\nname = \"\"\"\\\n   いろは\"\"\"\n", 4, "the character U+3044 may stand only"},
        {"table header without a name", "maps/zz.toml", "[map]\nnumber = 4\n[ #tiles]\n", 3,
         "a table header starts with its name"},
        // toml++ reads a bare value on through a quote: the kana would be tested as the
        // value's characters.
        {"string run into a number", "maps/zz.toml", "[map]\nnumber = 4\nname = 22\"しか\"\n", 3,
         "a string follows a value with no comma between them"},
        {"string after a date in an array", "maps/zz.toml",
         "[map]\nnumber = 4\nsize = [\n  1979-05-27 'しか',\n]\n", 4,
         "a string follows a value with no comma between them"},
        {"hidden chest without an item", "maps/zz.toml", mapWith("message 289\n", "trigger = \"hidden-chest\"\n"), 16,
         "a hidden chest needs a 'chest' command"},
    };
    expectReported(cases);
}

// choose, roulette and locked-chest of tests/contentc/world_cases, word by word, with the
// words the interpreter and the message window read at each step.
TEST_F(WorldTest, ChoicesRouletteAndLockedChestAssembleToTheseWords) {
    fs::copy(VESK_WORLD_CASES, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::vector<std::string> errors = compile();
    for (const std::string& e : errors) ADD_FAILURE() << e;
    ASSERT_TRUE(errors.empty());
    int herb = -1, key = -1;
    for (int i = 0; i < ITEM_COUNT; ++i) {
        if (herb < 0 && cp("薬草") == tables->items[i].name) herb = i;
        if (key < 0 && cp("銅の鍵") == tables->items[i].name) key = i;
    }
    ASSERT_GE(key, 0);

    // choose: text T, then (chapter, story event) per line; the last command of its story event.
    const int choices = textNumber({"北の峠へ", "南の浜へ", "家に残る"});
    ASSERT_GE(choices, contentc::FIRST_AUTO_TEXT);
    EXPECT_EQ(world->texts.at(choices).kind, TEXT_KIND_NARRATION);
    EXPECT_EQ(script(world->story[2][0], 9),
              (std::vector<int32_t>{CMD_CHOICE_JUMP, choices, 2, 1, 2, 2, 1, 5, 0}));

    // roulette: text T, the pairs, then chapter -1.
    const int wheel = textNumber({"もう一度", "南へ"});
    ASSERT_GE(wheel, contentc::FIRST_AUTO_TEXT);
    EXPECT_EQ(script(world->story[2][1], 8),
              (std::vector<int32_t>{CMD_ROULETTE, wheel, 2, 1, 2, 2, ROULETTE_END, 0}));

    // locked-chest: key, level, the full-inventory list and its end, the key question
    // before 293, the skill question before 295, then the chest that gives the item.
    const int full = textNumber({"荷物がいっぱいで、これ以上は持てない。"});
    const int ask = textNumber({"＠＠＠で開けられそうだ。"});
    const int skill = textNumber({"「この錠なら外せる。」"});
    const int notice = textNumber({"持ち物がいっぱいで、これ以上持てない。"});
    for (int n : {full, ask, skill, notice}) EXPECT_GE(n, contentc::FIRST_AUTO_TEXT);
    const EventRecord& chest = world->objects[6][0];
    const std::vector<int32_t> words = script(chest, 17);
    EXPECT_EQ(words, (std::vector<int32_t>{CMD_LOCKED_CHEST, key, 2, full, MARK_END_LIST, CMD_END, ask,
                                           TEXT_ANSWERS_KEY, skill, TEXT_ANSWERS_SKILL, CMD_CHEST, herb,
                                           CMD_MESSAGE, notice, MARK_END_LIST, CMD_END, 0}));
    // Where each step leaves scriptPc: full inventory +2 (list at +3, then the end at +5),
    // key +5 (list at +6 before 293), skill +7 (list at +8 before 295); yes goes on at
    // word 10, no lands on word 3, which must not be a command.
    EXPECT_EQ(words[2 + 1], full);
    EXPECT_EQ(words[2 + 3], CMD_END);
    EXPECT_EQ(words[5 + 2], TEXT_ANSWERS_KEY);
    EXPECT_EQ(words[7 + 2], TEXT_ANSWERS_SKILL);
    EXPECT_EQ(words[5 + 5], CMD_CHEST);
    EXPECT_EQ(words[7 + 3], CMD_CHEST);
    EXPECT_EQ(commandInfo(words[5 - 2]), nullptr);
    EXPECT_EQ(commandInfo(words[7 - 4]), nullptr);
}

TEST_F(WorldTest, BrokenChoicesRoulettesAndLockedChestsAreReported) {
    const std::string blocks = "  [ナレーション]\n  いっぱい\n  [ナレーション]\n  ＠＠＠？\n  [ナレーション]\n  技で？\n";
    const Broken cases[] = {
        {"choose with fewer pairs than lines", "story/zz.toml",
         storyWith("choose 序章/居残り 序章/旅立ち\n  [ナレーション]\n  一\n  二\n  三\n"), 7,
         "'choose' needs one story event per line of its text (3), at most ten"},
        {"choose with more pairs than lines", "story/zz.toml",
         storyWith("choose 序章/居残り 序章/旅立ち\n  [ナレーション]\n  一\n"), 7,
         "'choose' needs one story event per line of its text (1), at most ten"},
        {"choose with an empty line in its text", "story/zz.toml",
         storyWith("choose 序章/居残り 序章/旅立ち 序章/居残り\n  [ナレーション]\n  一\n\n  三\n"), 10,
         "an empty line ends the list of 'choose'"},
        {"choose without its text", "story/zz.toml", storyWith("choose 序章/居残り\n"), 7,
         "'choose' needs one text record, one line per choice"},
        {"choose of an unknown story event", "story/zz.toml",
         storyWith("choose 序章/帰宅\n  [ナレーション]\n  一\n"), 7, "no story event is called \"序章/帰宅\""},
        {"choose in a map event", "maps/zz.toml", mapWith("choose 序章/居残り\n  [ナレーション]\n  一\n"), 16,
         "'choose' runs only in story events"},
        {"roulette with fewer pairs than lines", "story/zz.toml",
         storyWith("roulette 序章/居残り\n  [ナレーション]\n  一\n  二\n"), 7,
         "'roulette' needs one story event per line of its text (2), at most ten"},
        {"roulette with eleven pairs", "story/zz.toml",
         storyWith("roulette" + repeat(" 序章/居残り", 11) + "\n  [ナレーション]\n" + repeat("  一\n", 10)), 7,
         "'roulette' needs one story event per line of its text (10), at most ten"},
        {"roulette without its text", "maps/zz.toml", mapWith("roulette 序章/居残り\n"), 16,
         "'roulette' needs one text record, one line per choice"},
        {"locked-chest without its texts", "maps/zz.toml", mapWith("locked-chest 銅の鍵 2\nchest 薬草\n"), 16,
         "'locked-chest' needs three text records: full inventory, key question, skill question"},
        {"locked-chest with two texts", "maps/zz.toml",
         mapWith("locked-chest 銅の鍵 2\n  [ナレーション]\n  いっぱい\n  [ナレーション]\n  ＠＠＠？\nchest 薬草\n"), 16,
         "'locked-chest' needs three text records"},
        {"locked-chest of an unknown key", "maps/zz.toml", mapWith("locked-chest 魔法の鍵 2\n" + blocks + "chest 薬草\n"),
         16, "no item is called \"魔法の鍵\""},
        {"locked-chest without its level", "maps/zz.toml", mapWith("locked-chest 銅の鍵\n" + blocks + "chest 薬草\n"), 16,
         "'locked-chest' takes a key item and the lock level"},
        {"locked-chest in a story event", "story/zz.toml", storyWith("locked-chest 銅の鍵 2\n" + blocks + "end main\n"), 7,
         "'locked-chest' does not run in story events"},
    };
    expectReported(cases);
}

// A story event longer than 75 words goes on in the next story event of its chapter.
TEST_F(WorldTest, LongStoryEventsContinueInTheNextRecord) {
    std::ofstream(dir / "story" / "zz.toml") << storyWith(repeat("wait 1\n", 50) + "end main\n");
    const std::vector<std::string> errors = compile();
    for (const std::string& e : errors) ADD_FAILURE() << e;
    const EventRecord& first = world->story[2][0];
    // 35 waits (70 words) fit before the jump; the rest follows in record 1.
    EXPECT_EQ(script(first, 75)[69], 1);
    EXPECT_EQ(std::vector<int32_t>(first.script + 70, first.script + 74),
              (std::vector<int32_t>{CMD_JUMP, JUMP_STORY, 2, 1}));
    EXPECT_EQ(world->story[2][1].script[0], CMD_WAIT);
    EXPECT_EQ(world->story[2][1].script[30], CMD_END);
}

// A text written word for word again takes the first one's record; the same words with
// another speaker or kind are a record of their own. Past record 2123 the numbers go on
// from 1 (never 0, which ends a list) below the fixed 270.
TEST_F(WorldTest, RepeatedTextsShareARecordAndAFullTableGoesOnBelow270) {
    std::ofstream(dir / "maps" / "zz.toml")
        << mapWith("message\n  [アコース]\n  「同じ言葉。」\n  [ナレーション]\n  「同じ言葉。」\n"
                   "message\n  [アコース]\n  「同じ言葉。」\n");
    std::string many;
    for (int i = 0; i < 40; ++i) {
        many += "message\n";
        for (int k = 0; k < 48; ++k) many += "  [ナレーション]\n  ちがう" + std::to_string(i * 48 + k) + "\n";
    }
    std::ofstream(dir / "story" / "zz.toml") << storyWith(many + "end main\n");
    const std::vector<std::string> errors = compile();
    for (const std::string& e : errors) ADD_FAILURE() << e;
    const EventRecord& e = world->events[4][0];
    // message t1 t2 -99, message t3 -99: t3 is t1 again, t2 (narration) is its own.
    EXPECT_EQ(e.script[0], CMD_MESSAGE);
    EXPECT_EQ(e.script[5], e.script[1]);
    EXPECT_NE(e.script[2], e.script[1]);
    EXPECT_EQ(world->texts.count(0), 0u);
    EXPECT_EQ(world->texts.count(1), 1u);
    EXPECT_EQ(world->texts.count(2123), 1u);
    const int last = textNumber({"ちがう1919"});
    EXPECT_GT(last, 0);
    EXPECT_LT(last, 270);
}

}  // namespace

TEST_F(WorldTest, LinesThatFillTheirBoxExactlyCompile) {
    // 22 full-width characters fill the message window; a hidden note costs nothing.
    std::ofstream(dir / "maps/zz.toml")
        << mapWith("message\n  [アコース]\n  " + repeat("あ", 22) + "(ab)\n"
                   "  [ナレーション]\n  " + repeat("い", 21) + "ab\n");
    const std::vector<std::string> errors = compile();
    for (const std::string& e : errors) ADD_FAILURE() << e;
    EXPECT_TRUE(errors.empty());
}
