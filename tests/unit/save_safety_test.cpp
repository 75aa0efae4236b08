// SPDX-License-Identifier: GPL-3.0-or-later
// Saves against crashes, a second copy of the game, damaged files and values no game
// can hold: file replacement, the save-directory lock, summaries that follow their
// slot files, the value check before a load, and the record files.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "app/scene_table.h"
#include "app/title.h"
#include "assets/sound.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/items.h"
#include "data/roster_ops.h"
#include "data/weapons.h"
#include "field/field.h"
#include "field/floors.h"
#include "field/map_data.h"
#include "save/save_check.h"
#include "save_test_support.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/story_link.h"

namespace {

std::tm dayOf(int year, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mday = day;
    return t;
}

class SaveSafetyTest : public SaveTest {
   protected:
    void SetUp() override {
        SaveTest::SetUp();
        setupStartingRoster();
    }
    std::string slot(int i) const { return saveFiles.slotFileNames[i]; }
};

// Another process holding the save directory, as a second copy of the game would.
class OtherCopy {
   public:
    OtherCopy() {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(done[1]);  // else the read below never sees the end
            int fd = ::open(saveDirectory().c_str(), O_RDONLY | O_DIRECTORY);
            char ok = (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ? 1 : 0;
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(done[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        char ok = 0;
        locked_ = ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
        release_ = done[1];
    }
    ~OtherCopy() { quit(); }
    bool locked() const { return locked_; }
    void quit() {
        if (pid_ <= 0) return;
        ::close(release_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

   private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

// ---- File replacement --------------------------------------------------------

// Two processes replace the same file over and over while a reader reads it: the
// reader only ever sees one whole version, and no temporary file is left behind.
TEST_F(SaveSafetyTest, TwoWritersAndAReaderNeverMeetAHalfFile) {
    const std::string path = slot(0);
    const size_t size = SLOT_FILE_BYTES;
    auto version = [&](uint8_t v) { return std::vector<uint8_t>(size, v); };
    ASSERT_EQ(replaceFile(path, version(0).data(), size), REPLACE_OK);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        if (writers[w] == 0) {
            std::vector<uint8_t> mine = version(static_cast<uint8_t>(w + 1));
            int failures = 0;
            for (int i = 0; i < 40; ++i)
                failures += replaceFile(path, mine.data(), size) == REPLACE_OK ? 0 : 1;
            ::_exit(failures);
        }
    }
    int torn = 0, reads = 0;
    std::vector<uint8_t> buffer(size + 1);
    for (int alive = 2; alive > 0;) {
        long got = readFileBytes(path, buffer.data(), size);
        ++reads;
        bool whole = got == static_cast<long>(size) &&
                     std::all_of(buffer.begin(), buffer.begin() + size,
                                 [&](uint8_t b) { return b == buffer[0]; });
        torn += whole ? 0 : 1;
        alive = 0;
        for (pid_t p : writers) alive += ::waitpid(p, nullptr, WNOHANG) == 0 ? 1 : 0;
    }
    for (pid_t p : writers) ::waitpid(p, nullptr, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(fileBytes(path).size(), size);
    EXPECT_EQ(leftoverTemps(), 0);
}

TEST_F(SaveSafetyTest, OnlyOurTemporaryFilesAreClearedAtStartUp) {
    const std::string dir = saveDirectory();
    struct Case {
        const char* name;
        bool ours;
    };
    const Case cases[] = {
        {"DravimondSeveData1.vesk-tmp-a1B2c3", true},
        {"DravimondSystemData.vesk-tmp-ZZZZZZ", true},
        {"DravimondSeveData1.tmp", false},
        {"notes.vesk-tmp-abc", false},
        {"notes.vesk-tmp-abc12!", false},
        {".vesk-tmp-abcdef", false},
        {"DravimondSeveData2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isReplaceTempName(c.name), c.ours) << c.name;
        putFile(dir + "/" + c.name, {1, 2, 3});
    }
    ::mkdir((dir + "/folder.vesk-tmp-abcdef").c_str(), 0755);  // not a file: kept
    putFile(dataDir() + "/VESK.ini.vesk-tmp-q1w2e3", {1});

    {
        OtherCopy other;  // while another copy runs, its temporary files may be live
        ASSERT_TRUE(other.locked());
        openSaveStorage();
        EXPECT_EQ(saveLockState(), SAVE_LOCK_OTHER_COPY);
        for (const Case& c : cases) EXPECT_EQ(fileBytes(dir + "/" + c.name).size(), 3u) << c.name;
    }
    openSaveStorage();
    EXPECT_EQ(saveLockState(), SAVE_LOCK_HELD);
    for (const Case& c : cases) EXPECT_EQ(fileBytes(dir + "/" + c.name).empty(), c.ours) << c.name;
    struct stat st {};
    EXPECT_EQ(::stat((dir + "/folder.vesk-tmp-abcdef").c_str(), &st), 0);
    EXPECT_TRUE(fileBytes(dataDir() + "/VESK.ini.vesk-tmp-q1w2e3").empty());
}

// ---- A second copy of the game ----------------------------------------------

TEST_F(SaveSafetyTest, TheLockKeepsASecondCopyFromWriting) {
    ASSERT_EQ(acquireSaveLock(), SAVE_LOCK_HELD);
    {
        OtherCopy second;  // started while this copy holds the directory
        EXPECT_FALSE(second.locked());
    }
    releaseSaveLock();

    OtherCopy first;
    ASSERT_TRUE(first.locked());
    EXPECT_FALSE(savingAllowed());
    party.gold = 500;
    EXPECT_EQ(saveSlot(0), SAVE_SLOT_OFF);
    EXPECT_EQ(writeSlotFile(slot(1)), 0);
    recordDeepestFloor(0, 7);
    stampOnceAt(2, dayOf(2030, 1));
    struct stat st {};
    for (const std::string& f :
         {slot(0), slot(1), saveFiles.summaryFileName, records.scoreFileName, records.timeFileName})
        EXPECT_NE(::stat(f.c_str(), &st), 0) << f;
    EXPECT_EQ(records.scores[0], 7) << "kept in memory for this run";

    first.quit();  // the first copy has quit: this one saves again
    EXPECT_TRUE(savingAllowed());
    EXPECT_EQ(saveSlot(0), SAVE_SLOT_OK);
}

class SaveScreensOffTest : public SaveSafetyTest {
   protected:
    void SetUp() override {
        SaveSafetyTest::SetUp();
        installSaveScenes();
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
    }
    void open(SceneSlot s) {
        sceneFlag(s) = 1;
        dispatchFrame();
        for (int i = 0; i < 60 && fade.fadeInActive; ++i) dispatchFrame();
    }
    void press(int key) {
        holdKeys({});
        for (int i = 0; i < 21; ++i) dispatchFrame();
        holdKeys({key});
        kitrec::log().sounds.clear();
        dispatchFrame();
        holdKeys({});
    }
    // The drawn text that equals `text`, or nullptr.
    const kitrec::TextCall* drawn(const std::string& text) {
        kitrec::log().texts.clear();
        dispatchFrame();
        for (const auto& t : kitrec::log().texts)
            if (t.text == text) return &t;
        return nullptr;
    }
};

// fontList draws a cp932 text on a grid of 5 pixels per byte.
int listWidth(const char* text) {
    return 5 * static_cast<int>(std::strlen(text));
}

TEST_F(SaveScreensOffTest, ASecondCopyIsToldOnScreenAndStillLoads) {
    party.gold = 640;
    ASSERT_EQ(saveSlot(1), SAVE_SLOT_OK);
    releaseSaveLock();
    OtherCopy first;
    ASSERT_TRUE(first.locked());
    const std::vector<uint8_t> before = fileBytes(slot(1));

    storyLink.fromStorySelect = 1;
    open(SLOT_SAVE);
    EXPECT_EQ(saveScreen.savingOff, 1);
    const kitrec::TextCall* notice = drawn(kSavingOffNotice);
    ASSERT_NE(notice, nullptr);
    // Inside the prompt panel (0, 186)-(320, 240), below the prompt line.
    EXPECT_GE(notice->x, 0);
    EXPECT_LE(notice->x + listWidth(kSavingOffNotice), 320 - 4);
    EXPECT_GE(notice->y, 186 + 14);
    EXPECT_LE(notice->y + 10, 240 - 4);

    press(kit::KEY_DOWN);
    press(kit::KEY_Z);
    dispatchFrame();
    EXPECT_STREQ(saveScreen.message, kSavingOffMessage);
    EXPECT_LT(std::strlen(kSavingOffMessage), sizeof(saveScreen.message));
    const kitrec::TextCall* message = drawn(kSavingOffMessage);
    ASSERT_NE(message, nullptr);
    EXPECT_GE(message->x, 0);
    EXPECT_LE(message->x + listWidth(kSavingOffMessage), 320);
    EXPECT_EQ(fileBytes(slot(1)), before);

    // The load screen says it too, and loading works.
    sceneFlag(SLOT_SAVE) = 0;
    party.gold = 1;
    open(SLOT_LOAD);
    EXPECT_NE(drawn(kSavingOffNotice), nullptr);
    press(kit::KEY_DOWN);
    press(kit::KEY_Z);
    dispatchFrame();
    EXPECT_EQ(loadScreen.loadState, SLOT_SCREEN_DONE);
    EXPECT_EQ(party.gold, 640);
}

// A second copy's save screen was opened while the first copy played on. The first
// saves into book I and quits; the second, free to save again, must not write over
// that newer save unseen: choosing the book reads it again, shows it, and only a
// second choice overwrites it.
TEST_F(SaveScreensOffTest, ASecondCopyChoosingABookSeesTheSaveMadeSinceItsListWasRead) {
    // The first copy's newer save, made ahead: level 9 in book I.
    party.roster[0].level = 9;
    ASSERT_EQ(saveSlot(0), SAVE_SLOT_OK);
    const std::vector<uint8_t> newerSlot = fileBytes(slot(0));
    const std::vector<uint8_t> newerSummary = fileBytes(saveFiles.summaryFileName);
    party.roster[0].level = 5;
    ASSERT_EQ(saveSlot(0), SAVE_SLOT_OK);  // what the second copy's list shows: level 5
    releaseSaveLock();
    OtherCopy first;
    ASSERT_TRUE(first.locked());
    storyLink.fromStorySelect = 1;
    open(SLOT_SAVE);
    EXPECT_EQ(saveFiles.summaries[0].levels[0], 5);
    // The first copy saves, then quits.
    putFile(slot(0), newerSlot);
    putFile(saveFiles.summaryFileName, newerSummary);
    first.quit();

    party.roster[0].level = 2;  // the second copy's own game
    press(kit::KEY_Z);
    dispatchFrame();
    EXPECT_STREQ(saveScreen.message, kBookChangedMessage);
    EXPECT_EQ(fileBytes(slot(0)), newerSlot) << "the newer save is not written over";
    EXPECT_EQ(saveFiles.summaries[0].levels[0], 9) << "the list shows what is on disk";
    const kitrec::TextCall* told = drawn(kBookChangedMessage);
    ASSERT_NE(told, nullptr);
    EXPECT_GE(told->x, 0);
    EXPECT_LE(told->x + listWidth(kBookChangedMessage), 320);
    EXPECT_LT(std::strlen(kBookChangedMessage), sizeof(saveScreen.message));
    for (int i = 0; i < 130 && saveScreen.saveState != SLOT_SCREEN_CHOOSING; ++i) dispatchFrame();
    ASSERT_EQ(saveScreen.saveState, SLOT_SCREEN_CHOOSING);
    EXPECT_NE(drawn("Lv  9 " + std::string(party.roster[0].name)), nullptr);

    // Chosen again, knowing what is there: it is overwritten.
    press(kit::KEY_Z);
    dispatchFrame();
    EXPECT_STREQ(saveScreen.message, "セーブしました");
    EXPECT_EQ(saveFiles.summaries[0].levels[0], 2);
    EXPECT_NE(fileBytes(slot(0)), newerSlot);
}

// The title says it before the player picks anything, and stops saying it once the
// other copy has quit.
TEST_F(SaveScreensOffTest, TheTitleTellsASecondCopyThatSavingIsOff) {
    installScenes();
    releaseSaveLock();
    auto openTitle = [&] {
        title.step = TITLE_ENTER;
        open(SLOT_TITLE);
    };
    {
        OtherCopy first;
        ASSERT_TRUE(first.locked());
        openTitle();
        EXPECT_EQ(title.savingOff, 1);
        const kitrec::TextCall* notice = drawn(kSavingOffNotice);
        ASSERT_NE(notice, nullptr);
        // Below the choices (140..188) and above the footer (220).
        EXPECT_GE(notice->x, 0);
        EXPECT_LE(notice->x + listWidth(kSavingOffNotice), 320);
        EXPECT_GE(notice->y, 188);
        EXPECT_LE(notice->y + 10, 220);
        sceneFlag(SLOT_TITLE) = 0;
    }
    openTitle();
    EXPECT_EQ(title.savingOff, 0);
    EXPECT_EQ(drawn(kSavingOffNotice), nullptr);
}

// ---- Summaries follow their slot files ---------------------------------------

TEST_F(SaveSafetyTest, SummariesAreRebuiltFromTheirSlotFiles) {
    auto saveGame = [&](int level, int hours) {
        party.roster[0].level = level;
        playClock.playHours = hours;
        ASSERT_EQ(saveSlot(0), SAVE_SLOT_OK);
    };
    struct Case {
        const char* name;
        std::function<void()> make;  // leaves slot 0 and the summary file disagreeing (or not)
        int level;                   // what the summary of slot 0 shows after reading
        bool rewritten;              // the summary file was corrected on disk
    };
    const std::string summary = saveFiles.summaryFileName;
    const Case cases[] = {
        {"killed between the slot and the summary",
         [&] {
             saveGame(5, 1);
             std::vector<uint8_t> old = fileBytes(summary);
             saveGame(9, 2);
             putFile(summary, old);
         },
         9, true},
        {"first save, summary never written",
         [&] {
             saveGame(6, 1);
             std::remove(summary.c_str());
         },
         6, true},
        {"summary of a slot file that is gone",
         [&] {
             saveGame(7, 1);
             std::remove(slot(0).c_str());
         },
         0, true},
        {"agreeing", [&] { saveGame(8, 3); }, 8, false},
        {"summary file too long, records agreeing",
         [&] {
             saveGame(5, 1);
             std::vector<uint8_t> bytes = fileBytes(summary);
             bytes.resize(bytes.size() + 10, 'x');
             putFile(summary, bytes);
         },
         5, true},
        {"summary file cut short",
         [&] {
             saveGame(3, 1);
             std::vector<uint8_t> bytes = fileBytes(summary);
             bytes.resize(sizeof(SlotSummary) / 2);
             putFile(summary, bytes);
         },
         3, true},
        {"damaged slot file: left for the load to explain",
         [&] {
             saveGame(4, 1);
             std::vector<uint8_t> bytes = fileBytes(slot(0));
             bytes.pop_back();
             putFile(slot(0), bytes);
         },
         4, false},
    };
    for (const Case& c : cases) {
        std::remove(slot(0).c_str());
        std::remove(summary.c_str());
        blankSummaries();
        c.make();
        const std::vector<uint8_t> onDisk = fileBytes(summary);
        blankSummaries();
        readSummaries(summary);
        EXPECT_EQ(saveFiles.summaries[0].levels[0], c.level) << c.name;
        if (c.level > 1) {
            EXPECT_STREQ(saveFiles.summaries[0].names[0], party.roster[0].name) << c.name;
        }
        EXPECT_EQ(fileBytes(summary) != onDisk, c.rewritten) << c.name;
        EXPECT_TRUE(summaryEmpty(saveFiles.summaries[1])) << c.name;
        // Once rebuilt, the file is whole: the next opening of a screen reads it quietly
        // and writes nothing.
        const std::vector<uint8_t> rebuilt = fileBytes(summary);
        kitrec::log().messageBoxes.clear();
        blankSummaries();
        readSummaries(summary);
        EXPECT_TRUE(kitrec::log().messageBoxes.empty()) << c.name;
        EXPECT_EQ(fileBytes(summary), rebuilt) << c.name;
        EXPECT_EQ(saveFiles.summaries[0].levels[0], c.level) << c.name;
    }
}

TEST_F(SaveSafetyTest, AnAgreeingSummaryKeepsItsSavePointTitle) {
    field.campFromField = 1;
    events.touchedEvent = 12;
    std::snprintf(maps.liveEvents[12].label, EVENT_LABEL_BYTES, "Crystal of the pass");
    ASSERT_EQ(saveSlot(2), SAVE_SLOT_OK);
    blankSummaries();
    readSummaries(saveFiles.summaryFileName);
    EXPECT_STREQ(saveFiles.summaries[2].title, "Crystal of the pass");
}

// ---- Values checked before a load ---------------------------------------------

// The first hand-made map without a grid, and one with one.
int32_t mapWithoutGrid() {
    for (int m = 0; m < MAP_COUNT; ++m)
        if (builtinMaps().headers[m].f[HDR_WIDTH] <= 0) return m;
    return -1;
}
int32_t mapWithGrid() {
    for (int m = 0; m < MAP_COUNT; ++m)
        if (builtinMaps().headers[m].f[HDR_WIDTH] > 4 && builtinMaps().headers[m].f[HDR_HEIGHT] > 4)
            return m;
    return -1;
}
int32_t itemOfKind(int kind) {
    for (int id = 0; id < ITEM_COUNT; ++id)
        if (itemTable[id].kind == kind) return id;
    return -1;
}

TEST_F(SaveSafetyTest, SlotsWithImpossibleValuesAreRefusedAsDamaged) {
    const int32_t grid = mapWithGrid();
    ASSERT_GE(grid, 0);
    const int32_t gridWidth = builtinMaps().headers[grid].f[HDR_WIDTH];
    // A saved game with a worn item, a weapon and a return point on the field.
    party.roster[0].weaponId = 3;
    party.inventory[0] = InventoryEntry{itemOfKind(ITEM_HEAD), 0, 0, 0, -1, 0};
    party.roster[0].equip[0] = 0;
    party.inventory[1] = InventoryEntry{itemOfKind(ITEM_CONSUMABLE), -1, -1, 99, -1, 1};
    party.gold = 300;
    progressLink = ProgressLink{1, grid, -2, -3};
    ASSERT_EQ(writeSlotFile(slot(0)), 1);
    const std::vector<uint8_t> good = fileBytes(slot(0));

    SlotImage image;
    ASSERT_EQ(decodeSlotImage(good.data(), good.size(), SLOT_FILE_BYTES, image), 1);
    ASSERT_EQ(slotImageFault(image), nullptr) << slotImageFault(image);

    using Edit = std::function<void(SlotImage&)>;
    struct Case {
        const char* name;
        Edit edit;
        bool refused;
    };
    const int32_t noGrid = mapWithoutGrid();
    const Case cases[] = {
        {"return map without a grid", [&](SlotImage& s) { s.progress.returnMap = noGrid; },
         noGrid >= 0},
        {"return map 50", [](SlotImage& s) { s.progress.returnMap = MAP_COUNT; }, true},
        {"return map -1", [](SlotImage& s) { s.progress.returnMap = -1; }, true},
        {"random floor", [](SlotImage& s) { s.progress.returnMap = RANDOM_FLOOR_BASE + 2; }, false},
        {"cell past the map's width", [&](SlotImage& s) { s.progress.returnCamTileX = -gridWidth; },
         true},
        {"cell above the map", [](SlotImage& s) { s.progress.returnCamTileY = 1; }, true},
        {"bad map, but no return point",
         [](SlotImage& s) {
             s.progress.returnMap = 999;
             s.progress.returnPointValid = 0;
         },
         false},
        {"return point mark 2", [](SlotImage& s) { s.progress.returnPointValid = 2; }, true},
        {"level 0", [](SlotImage& s) { s.roster[0].level = 0; }, true},
        {"level past the table", [](SlotImage& s) { s.roster[0].level = MAX_LEVEL + 1; }, true},
        {"top level", [](SlotImage& s) { s.roster[0].level = MAX_LEVEL; }, false},
        {"template past the table", [](SlotImage& s) { s.roster[3].id = UNIT_TEMPLATE_COUNT; },
         true},
        {"active row without a template",
         [](SlotImage& s) {
             s.roster[5].id = 0;
             s.roster[5].active = 1;
             s.roster[5].level = 1;
         },
         true},
        {"name without an end", [](SlotImage& s) { std::memset(s.roster[0].name, 'A', 21); }, true},
        // Amounts no game reaches: their sums (base plus bonus) would overflow.
        {"maximum HP two billion", [](SlotImage& s) { s.roster[0].hpMaxBase = 2000000000; }, true},
        {"HP bonus minus two billion",
         [](SlotImage& s) { s.roster[0].bonus[STAT_HP] = -2000000000; }, true},
        {"a stat of a former member",
         [](SlotImage& s) {
             s.roster[1] = s.roster[0];
             s.roster[1].active = 0;
             s.roster[1].equip[0] = -1;
             s.roster[1].baseStats[3] = 150000000;
         },
         true},
        {"HP a hundred million", [](SlotImage& s) { s.roster[0].hp = 100000000; }, false},
        {"negative gold", [](SlotImage& s) { s.progress.gold = -1; }, true},
        {"negative skill points", [](SlotImage& s) { s.progress.skillPoints = -5; }, true},
        {"clock seconds 60", [](SlotImage& s) { s.progress.clock[1] = 60; }, true},
        {"negative hours", [](SlotImage& s) { s.progress.clock[3] = -1; }, true},
        {"item past the table", [](SlotImage& s) { s.inventory[1].itemId = ITEM_COUNT; }, true},
        {"item of an empty row",
         [](SlotImage& s) { s.inventory[1].itemId = itemOfKind(ITEM_NONE); },
         itemOfKind(ITEM_NONE) >= 0},
        {"item -2", [](SlotImage& s) { s.inventory[1].itemId = -2; }, true},
        {"count 100", [](SlotImage& s) { s.inventory[1].count = 100; }, true},
        {"wearer 20", [](SlotImage& s) { s.inventory[1].owner = ROSTER_SIZE; }, true},
        {"equipment slot 7", [](SlotImage& s) { s.inventory[1].slot = EQUIP_SLOTS; }, true},
        {"weapon past the table", [](SlotImage& s) { s.roster[0].weaponId = WEAPON_COUNT; }, true},
        {"weapon -2", [](SlotImage& s) { s.roster[0].weaponId = -2; }, true},
        {"no weapon", [](SlotImage& s) { s.roster[0].weaponId = -1; }, false},
        {"equipment past the inventory", [](SlotImage& s) { s.roster[0].equip[1] = 500; }, true},
        {"equipment another one wears",
         [](SlotImage& s) {
             s.roster[1] = s.roster[0];
             s.roster[1].equip[0] = 0;
         },
         true},
        {"equipment in another slot", [](SlotImage& s) { s.roster[0].equip[1] = 0; }, true},
        {"equipment on an empty entry", [](SlotImage& s) { s.roster[0].equip[2] = 450; }, true},
        {"taken off (slot number left behind)",
         [](SlotImage& s) {
             s.roster[0].equip[0] = -1;
             s.inventory[0].owner = -1;
         },
         false},
        {"fix-up mark 2", [](SlotImage& s) { s.progress.fixupDone = 2; }, true},
    };
    resetGameState();
    setSaveFileNames();
    setupStartingRoster();
    party.gold = 42;
    for (const Case& c : cases) {
        SlotImage edited;
        ASSERT_EQ(decodeSlotImage(good.data(), good.size(), SLOT_FILE_BYTES, edited), 1);
        c.edit(edited);
        std::vector<uint8_t> bytes(SLOT_FILE_BYTES);
        encodeSlotImage(edited, bytes.data());
        putFile(slot(1), bytes);
        const PartyState before = party;
        const ProgressLink linkBefore = progressLink;
        EXPECT_EQ(checkSlotTag(slot(1)), c.refused ? 0 : 1) << c.name;
        if (c.refused) {
            EXPECT_STREQ(loadScreen.message, "セーブデータが壊れています") << c.name;
            EXPECT_EQ(loadSlotFile(slot(1)), SLOT_FILE_DAMAGED) << c.name;
            EXPECT_EQ(std::memcmp(&before, &party, sizeof(party)), 0) << c.name;
            EXPECT_EQ(std::memcmp(&linkBefore, &progressLink, sizeof(progressLink)), 0) << c.name;
        } else {
            EXPECT_EQ(loadSlotFile(slot(1)), SLOT_FILE_OK) << c.name;
            party = before;
        }
    }
    EXPECT_STRNE(slotRefusalText(SLOT_FILE_DAMAGED), slotRefusalText(SLOT_FILE_NOT_OURS));
}

// The games the player actually has pass the check: a new game, and one saved on the
// field after the opening.
TEST_F(SaveSafetyTest, GamesOfTheGameItselfPassTheCheck) {
    SlotImage image{};
    std::memcpy(image.roster, party.roster, sizeof(image.roster));
    std::memcpy(image.inventory, party.inventory, sizeof(image.inventory));
    gatherProgress(image.progress);
    std::memcpy(image.persistentObjects, maps.persistentObjects, sizeof(image.persistentObjects));
    EXPECT_EQ(slotImageFault(image), nullptr) << slotImageFault(image);
}

// ---- Only regular files are read ----------------------------------------------

// A named pipe, a directory or a device at a file's name is refused at once, with the
// usual answer of its reader, and never renamed, written into or waited on.
TEST_F(SaveSafetyTest, PipesDirectoriesAndDevicesAtAFileNameAreRefusedWithoutWaiting) {
    ASSERT_EQ(acquireSaveLock(), SAVE_LOCK_HELD);
    struct Kind {
        const char* name;
        std::function<void(const std::string&)> make;
        mode_t type;
    };
    const Kind kinds[] = {
        {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         S_IFIFO},
        {"directory", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); },
         S_IFDIR},
        {"device", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
         S_IFCHR},
    };
    ASSERT_EQ(saveSlot(1), SAVE_SLOT_OK);  // a good book beside the odd one
    ::alarm(60);  // a reader that waits on a pipe ends the test program instead
    for (const Kind& k : kinds) {
        const std::string files[] = {slot(0), records.timeFileName, records.scoreFileName};
        for (const std::string& f : files) k.make(f);
        records.scores[0] = 4;
        EXPECT_EQ(peekSlotFile(slot(0)), SLOT_FILE_NOT_OURS) << k.name;
        EXPECT_EQ(checkSlotTag(slot(0)), 0) << k.name;
        EXPECT_STREQ(loadScreen.message, "「Oruneth」のセーブデータではありません") << k.name;
        EXPECT_EQ(readTimeStamps(), 0) << k.name;
        EXPECT_EQ(readScores(), 0) << k.name;
        EXPECT_EQ(records.scores[0], 4) << k.name;
        // The summaries: book I is shown as unreadable, book II as saved.
        refreshSummaries();
        EXPECT_TRUE(summaryRefused(0)) << k.name;
        EXPECT_FALSE(summaryRefused(1)) << k.name;
        EXPECT_FALSE(summaryEmpty(saveFiles.summaries[1])) << k.name;
        for (const std::string& f : files) {
            struct stat st {};
            ASSERT_EQ(::stat(f.c_str(), &st), 0) << k.name << " " << f;
            EXPECT_EQ(st.st_mode & S_IFMT, k.type) << k.name << " " << f;
            EXPECT_NE(::lstat((f + ".damaged-1").c_str(), &st), 0) << k.name << " " << f;
        }
        for (const std::string& f : files) std::system(("rm -rf '" + f + "'").c_str());
    }
    ::alarm(0);
}

// ---- Links to the files kept elsewhere ----------------------------------------

// Saves and records kept in another folder and linked in (a synced save folder): every
// write goes into the file the link leads to, with its temporary file beside it, and
// the link stays a link.
TEST_F(SaveSafetyTest, LinkedSaveFilesAreWrittenThroughTheirLinks) {
    ASSERT_EQ(acquireSaveLock(), SAVE_LOCK_HELD);
    const std::string synced = dir + "/synced";
    ASSERT_EQ(::mkdir(synced.c_str(), 0755), 0);
    struct Case {
        std::string file;    // the game's name
        std::string target;  // the file it leads to
        std::string link;    // what the link holds
    };
    const Case cases[] = {
        {slot(0), synced + "/book1", synced + "/book1"},
        {saveFiles.summaryFileName, synced + "/system", "../../synced/system"},
        {records.scoreFileName, synced + "/score", "../../synced/score"},
        {records.timeFileName, synced + "/time", synced + "/time"},
    };
    for (const Case& c : cases) {
        putFile(c.target, {1, 2, 3});
        ASSERT_EQ(::symlink(c.link.c_str(), c.file.c_str()), 0) << c.file;
    }
    party.gold = 777;
    ASSERT_EQ(saveSlot(0), SAVE_SLOT_OK);
    recordDeepestFloor(0, 6);  // the link's damaged file is kept aside, then written anew
    stampOnceAt(1, dayOf(2031, 2));
    for (const Case& c : cases) {
        struct stat st {};
        ASSERT_EQ(::lstat(c.file.c_str(), &st), 0) << c.file;
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.file;
        char held[512] = {};
        EXPECT_GT(::readlink(c.file.c_str(), held, sizeof(held) - 1), 0);
        EXPECT_EQ(std::string(held), c.link) << c.file;
    }
    EXPECT_EQ(fileBytes(synced + "/book1").size(), SLOT_FILE_BYTES);
    EXPECT_EQ(fileBytes(synced + "/system").size(), SUMMARY_FILE_BYTES);
    EXPECT_EQ(fileBytes(synced + "/score").size(), SCORE_FILE_BYTES);
    EXPECT_EQ(fileBytes(synced + "/score.damaged-1"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(fileBytes(synced + "/time").size(), TIME_FILE_BYTES);
    party.gold = 1;
    EXPECT_EQ(loadSlotFile(slot(0)), SLOT_FILE_OK);
    EXPECT_EQ(party.gold, 777);
    EXPECT_EQ(leftoverTemps(), 0);
    int tempsBesideTargets = 0;
    if (DIR* d = ::opendir(synced.c_str())) {
        while (const dirent* e = ::readdir(d)) tempsBesideTargets += isReplaceTempName(e->d_name);
        ::closedir(d);
    }
    EXPECT_EQ(tempsBesideTargets, 0);
}

// ---- Record files ----------------------------------------------------------------

TEST_F(SaveSafetyTest, DamagedRecordFilesAreKeptAsideNeverOverwritten) {
    ASSERT_EQ(acquireSaveLock(), SAVE_LOCK_HELD);
    const std::string time = records.timeFileName, score = records.scoreFileName;
    putFile(time + ".damaged-1", {9});  // an earlier damaged file stays as it is
    const std::vector<uint8_t> shortTime(1799, 0x33), longScore(881, 0x44);
    putFile(time, shortTime);
    putFile(score, longScore);
    records.timeStamps[7].f[STAMP_YEAR] = 120;
    records.scores[0] = 4;
    EXPECT_EQ(readTimeStamps(), 0);
    EXPECT_EQ(readScores(), 0);
    EXPECT_EQ(records.timeStamps[7].f[STAMP_YEAR], 120);
    EXPECT_EQ(records.scores[0], 4);
    EXPECT_EQ(fileBytes(time + ".damaged-1"), std::vector<uint8_t>{9});
    EXPECT_EQ(fileBytes(time + ".damaged-2"), shortTime);
    EXPECT_EQ(fileBytes(score + ".damaged-1"), longScore);
    struct stat st {};
    EXPECT_NE(::stat(time.c_str(), &st), 0);

    // The next writes make whole files again.
    recordDeepestFloor(0, 6);
    stampOnceAt(1, dayOf(2031, 2));
    EXPECT_EQ(fileBytes(score).size(), SCORE_FILE_BYTES);
    EXPECT_EQ(fileBytes(time).size(), TIME_FILE_BYTES);
    EXPECT_EQ(fileBytes(score + ".damaged-1"), longScore);
}

// Values no game writes are refused like a damaged file: kept aside, the table left as
// it was, and the next record written whole. A deepest floor of 2^31 - 1 would
// otherwise block every later one.
TEST_F(SaveSafetyTest, ImpossibleRecordValuesAreRefused) {
    ASSERT_EQ(acquireSaveLock(), SAVE_LOCK_HELD);
    struct Case {
        const char* name;
        int entry;  // score entry set, or -1
        int32_t score;
        int stampField;  // field of stamp 3 set, or -1
        int32_t stampValue;
        bool refused;
    };
    const Case cases[] = {
        {"deepest floor 2^31 - 1", 0, 2147483647, -1, 0, true},
        {"deepest floor -5", 0, -5, -1, 0, true},
        {"deepest floor 50 of a dungeon past the first", 49, FLOORS_PER_DUNGEON, -1, 0, true},
        {"deepest floor 49", 0, FLOORS_PER_DUNGEON - 1, -1, 0, false},
        {"unused entry -5", 50, -5, -1, 0, false},
        {"stamp month 12", -1, 0, 4, 12, true},
        {"stamp hour -1", -1, 0, 2, -1, true},
        {"stamp of year 0 (never set) holding anything", -1, 0, 1, 999, false},
        {"stamp day 31", -1, 0, 3, 31, false},
    };
    for (const Case& c : cases) {
        int32_t scores[SCORE_ENTRIES] = {};
        TimeStamp stamps[TIME_STAMPS] = {};
        stamps[3].f[STAMP_YEAR] = c.stampField == 1 ? 0 : 125;
        stamps[3].f[3] = 1;
        if (c.entry >= 0) scores[c.entry] = c.score;
        if (c.stampField >= 0) stamps[3].f[c.stampField] = c.stampValue;
        std::vector<uint8_t> scoreBytes(SCORE_FILE_BYTES), timeBytes(TIME_FILE_BYTES);
        encodeScores(scores, scoreBytes.data());
        encodeTimeStamps(stamps, timeBytes.data());
        putFile(records.scoreFileName, scoreBytes);
        putFile(records.timeFileName, timeBytes);
        records.scores[0] = 2;
        records.timeStamps[3].f[STAMP_YEAR] = 0;
        const int read = readScores() + readTimeStamps();
        EXPECT_EQ(read, c.refused ? 1 : 2) << c.name;
        const bool aside = fileBytes(records.scoreFileName + ".damaged-1").size() > 0 ||
                           fileBytes(records.timeFileName + ".damaged-1").size() > 0;
        EXPECT_EQ(aside, c.refused) << c.name;
        if (c.refused && c.entry >= 0) {
            EXPECT_EQ(records.scores[0], 2) << c.name;
            recordDeepestFloor(0, 3);
            EXPECT_EQ(fileBytes(records.scoreFileName).size(), SCORE_FILE_BYTES) << c.name;
            EXPECT_EQ(fileBytes(records.scoreFileName)[0] ^ SAVE_SCRAMBLE_MASK, 3) << c.name;
        }
        for (const std::string& f : {records.scoreFileName, records.timeFileName}) {
            std::remove(f.c_str());
            std::remove((f + ".damaged-1").c_str());
        }
    }
    // No impossible floor is ever written either.
    recordDeepestFloor(0, FLOORS_PER_DUNGEON);
    recordDeepestFloor(0, -5);
    EXPECT_TRUE(fileBytes(records.scoreFileName).empty());
}

// An oversized record file is reported with its real size, then kept aside.
TEST_F(SaveSafetyTest, AnOversizedRecordFileIsReportedWithItsRealSize) {
    ASSERT_EQ(acquireSaveLock(), SAVE_LOCK_HELD);
    putFile(records.timeFileName, std::vector<uint8_t>(10 * 1000 * 1000, 0));
    testing::internal::CaptureStderr();
    EXPECT_EQ(readTimeStamps(), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is 10000000 bytes, not 1800"), std::string::npos) << said;
    EXPECT_EQ(fileBytes(records.timeFileName + ".damaged-1").size(), 10u * 1000 * 1000);
}

// The deepest floor reaches the score file at the floor clear, and comes back at the
// next start-up.
TEST_F(SaveSafetyTest, DeepestFloorIsWrittenAtTheClearAndReadAtStartUp) {
    resetFloors();
    maps.currentMap = 0;
    floors.currentFloor = 2;
    sceneFlag(SLOT_FLOOR_CLEAR) = 1;
    for (int frame = 0; frame < 2000 && sceneFlag(SLOT_FLOOR_CLEAR); ++frame) {
        fade.fadeInActive = 0;
        updateFloorClear();
        sceneFlag(SLOT_MESSAGE) = 0;  // the player closes the prize notice
    }
    ASSERT_EQ(sceneFlag(SLOT_FLOOR_CLEAR), 0);
    std::vector<uint8_t> bytes = fileBytes(records.scoreFileName);
    ASSERT_EQ(bytes.size(), SCORE_FILE_BYTES);
    EXPECT_EQ(bytes[0] ^ SAVE_SCRAMBLE_MASK, 2);

    // A new run of the program: start-up reads it back into the floors.
    releaseSaveLock();
    resetGameState();
    initGameState();
    EXPECT_EQ(records.scores[0], 2);
    EXPECT_EQ(floors.deepestFloor[0], 2);
}

}  // namespace
