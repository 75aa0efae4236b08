// SPDX-License-Identifier: GPL-3.0-or-later
// The content compiler against the real content and against small broken files: every
// mistake must come back as "file:line: reason".
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/contentc/contentc.h"

namespace {

namespace fs = std::filesystem;

// The real content, copied so that one file can be replaced by a broken one.
class ContentcTest : public ::testing::Test {
protected:
    // Each test copies the real content into its own directory, named after the test, and the
    // loops below call this again for every case. remove_all first, so no file left by an earlier
    // run or case is in the copy.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("contentc_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::copy(VESK_CONTENT_DIR, dir, fs::copy_options::recursive);
        // Fresh tables on every call, so nothing filled by an earlier compile remains when the
        // next case is compiled.
        tables = std::make_unique<contentc::Tables>();
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before compile() lists and reads it.
        std::ofstream(dir / name) << text;
    }
    std::vector<std::string> compile() {
        std::vector<std::string> errors;
        // The file list is taken from the copy each time, so a file added by write() is compiled
        // with the real content.
        contentc::compileContent(contentc::listContentFiles(dir.string()), *tables, errors);
        return errors;
    }
    // Replaces `from` by `to` in a copied file (the first occurrence).
    void edit(const std::string& name, const std::string& from, const std::string& to) {
        std::ifstream in(dir / name);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        // An ASSERT in a void helper returns only from edit; the caller still compiles the
        // unedited copy and then also fails to find its expected reason.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(dir / name) << text;
    }
    fs::path dir;
    std::unique_ptr<contentc::Tables> tables;
};

TEST_F(ContentcTest, TheGamesContentCompilesCleanly) {
    const std::vector<std::string> errors = compile();
    // Every message is reported, not only the first, and the test goes on to check the tables.
    for (const std::string& e : errors) ADD_FAILURE() << e;
    std::string fore;
    // Unit names are stored as cp932 bytes, so the expected name is converted the same way before
    // the byte comparison.
    contentc::toCp932("フォア", fore);
    EXPECT_EQ(std::string(tables->units[11].name), fore);
    EXPECT_EQ(tables->exp[1][2], 29);
    const std::vector<contentc::GeneratedFile> files = contentc::emitTables(*tables);
    ASSERT_EQ(files.size(), 6u);  // the record tables; the world has its own test
    // Each emitted table must hold an initializer; f.name tells which table lacks one.
    for (const auto& f : files) EXPECT_NE(f.text.find("= {"), std::string::npos) << f.name;
}

// A member's portrait (status screen, credits) is the face the same person speaks with:
// the unit's portrait row is the speaker's face row (the awakened フォア speaks as
// 黒の継承者).
TEST_F(ContentcTest, UnitPortraitsAreTheirSpeakersFaces) {
    ASSERT_TRUE(compile().empty());
    std::map<std::string, int> faceRow;
    std::ifstream in(dir / "speakers.toml");
    std::string line, name;
    while (std::getline(in, line)) {
        // A name line such as name = "フォア" yields the text from byte 8 up to the next quote. Each
        // face_row line is paired with the latest name line above it.
        if (line.rfind("name = \"", 0) == 0) name = line.substr(8, line.find('"', 8) - 8);
        // emplace keeps the first row if a speaker name appears twice.
        if (line.rfind("face_row = ", 0) == 0) faceRow.emplace(name, std::stoi(line.substr(11)));
    }
    const struct {
        int unit;
        const char* speaker;
    } cases[] = {{11, "フォア"}, {12, "黒の継承者"}, {1, "アコース"}, {2, "ミルフィ"}, {50, "フィン"}};
    for (const auto& c : cases) {
        ASSERT_EQ(faceRow.count(c.speaker), 1u) << c.speaker;
        const UnitRecord& u = tables->units[c.unit];
        EXPECT_EQ(u.portraitX, 0) << c.speaker;
        // Face rows are 64 pixels apart, so a speaker with face_row = 2 must give portraitY 128.
        EXPECT_EQ(u.portraitY, 64 * faceRow[c.speaker]) << c.speaker;
    }
}

// A file added beside the real content, the line it names and the reason expected.
struct BrokenCase {
    const char* what;
    const char* text;
    int line;
    const char* reason;
};

TEST_F(ContentcTest, BrokenRecordsAreReportedWithFileAndLine) {
    const BrokenCase cases[] = {
        {"bad toml", "[[item]]\nid = 700\nname = \"x\n", 3, ""},
        {"unknown kind", "[[monster]]\nid = 1\n", 1, "unknown record kind 'monster'"},
        {"duplicate id", "[[item]]\nid = 1\nname = \"二つ目\"\nkind = \"回復\"\n", 1, "a second item with id 1"},
        {"name too wide", "[[item]]\nid = 2\nname = \"とても長い名前の薬草とても長い\"\nkind = \"回復\"\n", 3,
         "is 30 bytes in cp932, the field holds 20"},
        {"no cp932 form", "[[item]]\nid = 742\nname = \"😀\"\nkind = \"回復\"\n", 3, "cp932 cannot store"},
        {"id out of table", "[[item]]\nid = 742\nname = \"x\"\nkind = \"回復\"\n", 2, "outside 0..741"},
        {"bad enum", "[[item]]\nid = 9\nname = \"x\"\nkind = \"食べ物\"\n", 4, "is not one of 頭装"},
        {"kind against id range", "[[item]]\nid = 20\nname = \"x\"\nkind = \"頭装\"\n", 1, "outside the item ranges"},
        {"typo key", "[[item]]\nid = 38\nname = \"x\"\nkind = \"回復\"\nhp_recover = 3\n", 5, "unknown key 'hp_recover'"},
        {"unknown technique", "[[item]]\nid = 60\nname = \"x\"\nkind = \"頭装\"\nskills = { \"跳躍\" = 1 }\n", 5,
         "unknown name \"跳躍\""},
        {"ambiguous technique", "[[unit]]\nid = 6\nname = \"x\"\ncurve = 100\nstats = [1,1,1,1,1,1,1,1,1,1,1]\ncell = [32, 48]\nanim = \"剣士\"\ntechniques = { \"反骨\" = [1, 1] }\n", 8,
         "ambiguous"},
        {"missing weapon", "[[unit]]\nid = 6\nname = \"x\"\ncurve = 100\nstats = [1,1,1,1,1,1,1,1,1,1,1]\ncell = [32, 48]\nanim = \"剣士\"\nweapon = 150\n", 1,
         "weapon 150 does not exist"},
        {"monster with party weapon", "[[unit]]\nid = 200\nname = \"x\"\nstats = [1,1,1,1,1,1,1,1,1,1,1]\ncell = [32, 48]\nanim = \"魔物\"\nweapon = 0\n", 1,
         "is not a monster weapon"},
        {"unknown curve", "[[unit]]\nid = 6\nname = \"x\"\ncurve = 99\nstats = [1,1,1,1,1,1,1,1,1,1,1]\ncell = [32, 48]\nanim = \"剣士\"\n", 4,
         "names no EXP curve 99"},
        {"wrong stat count", "[[unit]]\nid = 6\nname = \"x\"\ncurve = 100\nstats = [1,1,1]\ncell = [32, 48]\nanim = \"剣士\"\n", 5,
         "needs 11"},
        {"not a unit row", "[[unit]]\nid = 60\nname = \"x\"\ncurve = 100\nstats = [1,1,1,1,1,1,1,1,1,1,1]\ncell = [32, 48]\nanim = \"剣士\"\n", 1,
         "neither a character row"},
        {"development target", "[[weapon]]\nid = 198\nname = \"x\"\ncategory = \"剣\"\ndevelops = [200]\n", 1,
         "not a party weapon"},
        {"development item", "[[weapon]]\nid = 199\nname = \"x\"\ncategory = \"剣\"\nitem = 700\n", 1,
         "development item 700 does not exist"},
        {"bad delay", "[[weapon]]\nid = 102\nname = \"x\"\ncategory = \"剣\"\ndelay = 30\n", 5, "must be 0, 20, 50, 100 or 150"},
    };
    // Calling SetUp again restores the real content and empty tables, so each broken file is
    // compiled alone; TearDown runs once after the last case.
    for (const BrokenCase& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        write("zz_broken.toml", k.text);
        const std::vector<std::string> errors = compile();
        ASSERT_FALSE(errors.empty());
        // The prefix uses the full path as the compiler was given it, then the line, e.g.
        // ".../zz_broken.toml:3: ".
        const std::string prefix = (dir / "zz_broken.toml").string() + ":" + std::to_string(k.line) + ": ";
        bool found = false;
        for (const std::string& e : errors)
            found |= e.rfind(prefix, 0) == 0 && e.find(k.reason) != std::string::npos;
        EXPECT_TRUE(found) << "first message: " << errors.front();
    }
}

TEST_F(ContentcTest, TableShapeMistakes) {
    struct Case {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        const char* reason;
    } cases[] = {
        {"missing technique", "techniques.toml", "id = 73", "id = 72", "a second technique with id 72"},
        {"tree of another element", "traits.toml", "element = \"火\"\ncode = 1001", "element = \"水\"\ncode = 1001",
         "child 1 has another element"},
        {"technique text lead", "techniques.toml", "【発動条件】物理攻撃開始時", "物理攻撃開始時", "must begin with 【発動条件】"},
        {"weapon cycle", "weapons/weapons.toml", "develops = [90, 91]", "develops = [87, 91]", "runs in a circle"},
        {"scroll of the wrong technique", "items/items.toml", "skills = { \"転移\" = 1 }",
         "skills = { \"強打\" = 1 }", "skill scroll 217 raises technique 36"},
        {"exp curve that falls", "units/exp_curves.toml", "start = [29, 128, 273, 471]", "start = [29, 128, 100, 471]",
         "EXP of level 4 does not rise"},
    };
    // These cases break a real file in place instead of adding one, so they test what only the
    // whole set of tables can show.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        // Only the first occurrence of `from` is replaced, so `from` must be text that picks out
        // the intended record.
        edit(k.file, k.from, k.to);
        const std::vector<std::string> errors = compile();
        bool found = false;
        // Only the reason is looked for: the edited files are the real ones, whose line numbers
        // the test does not fix.
        for (const std::string& e : errors) found |= e.find(k.reason) != std::string::npos;
        // When nothing matched, the first message (or "no error") is shown to tell a wrong message
        // from no failure at all.
        EXPECT_TRUE(found) << (errors.empty() ? std::string("no error") : errors.front());
    }
}

}  // namespace
