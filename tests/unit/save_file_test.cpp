/*
 * Tests saving and loading a slot file and the summary file. makeDistinctGame gives every saved
 * global its own value, snapshot copies those globals into one static Snapshot, and expectSameGame
 * compares them against the live state after a write, a full reset and a read. Other tests read
 * the raw file bytes, which are stored XORed with SAVE_SCRAMBLE_MASK, to check field offsets and
 * the tag. They also check that damaged files are refused without touching state and that failed
 * writes keep the previous files. The remaining tests cover post-load fixups, building summaries
 * from the current game, and reading summary files of many shapes.
 */
#include <cstring>
#include <initializer_list>

#include "base/scene.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "field/field.h"
#include "field/map_data.h"
#include "save_test_support.h"
#include "story/destinations.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/story_link.h"

namespace {

using SaveFileTest = SaveTest;

// A game whose every saved field holds a value of its own (and one a game can hold).
void makeDistinctGame() {
    for (int i = 0; i < ROSTER_SIZE; ++i) {
        UnitRecord& r = party.roster[i];
        // Filling each row with its own byte pattern makes even fields not set below differ from
        // row to row, so a misplaced field would show in the comparison.
        std::memset(&r, 0x11 + i, sizeof(r));
        // HP, stats and EXP as a game holds them (a slot with amounts far past them is
        // refused as damaged), each still its own.
        int32_t amount = 1000 * (i + 1);
        // Row 0's amounts start at 1000 and row 1's at 2000, and each field takes the next number,
        // so no two share a value.
        for (int32_t* v :
             {&r.hpMaxBase, &r.spMaxBase, &r.hp, &r.sp, &r.exp, &r.expNext, &r.expLevelBase})
            *v = amount++;
        for (int32_t& v : r.baseStats) v = amount++;
        for (int32_t& v : r.growth) v = amount++;
        for (int32_t& v : r.bonus) v = amount++;
        r.id = i + 1;
        r.active = i < 5;
        r.level = 10 + i;
        r.condition = 90;
        // Rows 0, 3, 6 and so on hold no weapon, which covers -1 in the saved data.
        r.weaponId = i % 3 == 0 ? -1 : i;
        for (int32_t& e : r.equip) e = -1;
        std::snprintf(r.name, sizeof(r.name), "Unit%d", i);
    }
    std::vector<int32_t> held;
    // Only ids with an item kind can be held, and the list is cycled to fill every inventory
    // entry.
    for (int id = 0; id < ITEM_COUNT; ++id)
        if (itemTable[id].kind != ITEM_NONE) held.push_back(id);
    for (int i = 0; i < INVENTORY_CAPACITY; ++i)
        party.inventory[i] = InventoryEntry{held[i % held.size()], -1, -1, i % 99, -1, i};
    // Worn equipment: entry 7 in the second member's slot 2.
    party.inventory[7].owner = 1;
    party.inventory[7].slot = 2;
    party.roster[1].equip[2] = 7;
    party.gold = 123456;
    party.skillPoints = 789;
    for (int i = 0; i < RACE_COUNT; ++i) party.defeatCounters[i] = 100 + i;
    playClock = PlayClock{41, 42, 43, 44};
    field.totalSteps = 5555;
    // -12 and -7 are the saved camera tile coordinates that the offset test expects.
    progressLink = ProgressLink{1, 2, -12, -7};  // map 2 is 20 x 12
    for (int i = 0; i < DESTINATION_COUNT; ++i) storyLink.destinationOpen[i] = i % 3;
    storyLink.routeMain = 1;
    storyLink.routeScenario = 2;
    storyLink.routeWorld = 3;
    events.rotationCounter = 4;
    // Twenty-one script variables, each with its own value, for the round-trip comparison.
    for (int i = 0; i < 21; ++i) saveFiles.progress.scriptVars[i] = 1000 + i;
    saveFiles.progress.clockFifth = 77;
    saveFiles.progress.campCursorReset = 1;
    saveFiles.progress.fixupDone = 1;
    for (int m = 0; m < MAP_COUNT; ++m)
        for (int k = 0; k < PERSISTENT_OBJECTS; ++k) {
            maps.persistentObjects[m][k].id = m * 100 + k;
            maps.persistentObjects[m][k].active = (m + k) % 2;
        }
}

struct Snapshot {
    PartyState party;
    PlayClock clock;
    int32_t totalSteps;
    ProgressLink link;
    StoryLink story;
    int32_t rotation;
    ProgressBlock kept;
    EventRecord objects[MAP_COUNT][PERSISTENT_OBJECTS];
};
// Each call overwrites the same static object, so a pointer from an earlier call shows the newest
// contents.
Snapshot* snapshot() {
    static Snapshot s;
    s.party = party;
    s.clock = playClock;
    s.totalSteps = field.totalSteps;
    s.link = progressLink;
    s.story = storyLink;
    s.rotation = events.rotationCounter;
    s.kept = saveFiles.progress;
    std::memcpy(s.objects, maps.persistentObjects, sizeof(s.objects));
    return &s;
}
// Rosters, inventories, the clock, the link and the objects are compared bytewise. Of the story
// link and the progress block, only the listed fields are compared.
void expectSameGame(const Snapshot& a) {
    EXPECT_EQ(std::memcmp(a.party.roster, party.roster, sizeof(party.roster)), 0);
    EXPECT_EQ(std::memcmp(a.party.inventory, party.inventory, sizeof(party.inventory)), 0);
    EXPECT_EQ(a.party.gold, party.gold);
    EXPECT_EQ(a.party.skillPoints, party.skillPoints);
    EXPECT_EQ(
        std::memcmp(a.party.defeatCounters, party.defeatCounters, sizeof(party.defeatCounters)), 0);
    EXPECT_EQ(std::memcmp(&a.clock, &playClock, sizeof(playClock)), 0);
    EXPECT_EQ(a.totalSteps, field.totalSteps);
    EXPECT_EQ(std::memcmp(&a.link, &progressLink, sizeof(progressLink)), 0);
    EXPECT_EQ(std::memcmp(a.story.destinationOpen, storyLink.destinationOpen,
                          sizeof(storyLink.destinationOpen)),
              0);
    EXPECT_EQ(a.story.routeMain, storyLink.routeMain);
    EXPECT_EQ(a.story.routeScenario, storyLink.routeScenario);
    EXPECT_EQ(a.story.routeWorld, storyLink.routeWorld);
    EXPECT_EQ(a.rotation, events.rotationCounter);
    EXPECT_EQ(
        std::memcmp(a.kept.scriptVars, saveFiles.progress.scriptVars, sizeof(a.kept.scriptVars)),
        0);
    EXPECT_EQ(a.kept.clockFifth, saveFiles.progress.clockFifth);
    EXPECT_EQ(a.kept.campCursorReset, saveFiles.progress.campCursorReset);
    EXPECT_EQ(a.kept.fixupDone, saveFiles.progress.fixupDone);
    EXPECT_EQ(std::memcmp(a.objects, maps.persistentObjects, sizeof(a.objects)), 0);
}

// Undoes the XOR on four bytes and reads them as one word in host byte order.
int32_t storedWord(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t v = 0;
    uint8_t b[4];
    for (int i = 0; i < 4; ++i) b[i] = bytes[offset + i] ^ SAVE_SCRAMBLE_MASK;
    std::memcpy(&v, b, 4);
    return v;
}

TEST_F(SaveFileTest, EverySavedFieldComesBack) {
    makeDistinctGame();
    Snapshot* saved = snapshot();
    ASSERT_EQ(writeSlotFile(saveFiles.slotFileNames[0]), 1);
    // The reset clears the file names too, so they are set again before the read.
    resetGameState();  // every module, the save files' names included
    setSaveFileNames();
    setRecordFileNames();
    resetSaveFiles();
    setSaveFileNames();
    ASSERT_EQ(readSlotFile(saveFiles.slotFileNames[0]), 1);
    expectSameGame(*saved);
    // The tag is not part of the snapshot, so it is checked after the read.
    EXPECT_STREQ(saveFiles.progress.tag, "QRM");
}

TEST_F(SaveFileTest, FileIsOneSlotLongScrambledWithTheTagAtItsPlace) {
    makeDistinctGame();
    ASSERT_EQ(writeSlotFile(saveFiles.slotFileNames[1]), 1);
    std::vector<uint8_t> bytes = fileBytes(saveFiles.slotFileNames[1]);
    ASSERT_EQ(bytes.size(), 600868u);
    // Byte offset of the block whose first words are gold and skill points; slot 0's first word is
    // roster row 0's id.
    const size_t progress = 20 * 2084 + 500 * 24;
    struct Case {
        size_t offset;
        int32_t value;
    };
    // For example, progress + 8 holds the first defeat counter (100), and progress + 156 + 4 × 5
    // holds destinationOpen[5], which is 5 % 3 = 2.
    const Case cases[] = {{progress + 0, party.gold}, {progress + 4, party.skillPoints},
                          {progress + 8, 100},        {progress + 120, 41},
                          {progress + 132, 44},       {progress + 140, 5555},
                          {progress + 144, 2},        {progress + 148, -12},
                          {progress + 152, -7},       {progress + 156 + 4 * 5, 5 % 3},
                          {progress + 1156, 1},       {progress + 1164, 3},
                          {progress + 1168, 1},       {0, party.roster[0].id}};
    for (const Case& c : cases) EXPECT_EQ(storedWord(bytes, c.offset), c.value) << c.offset;
    // The tag field is ten bytes, and the bytes after "QRM" are zero.
    const char tag[10] = {'Q', 'R', 'M'};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bytes[progress + 1176 + i] ^ SAVE_SCRAMBLE_MASK, static_cast<uint8_t>(tag[i]));
    // Stored bytes are not the plain ones: a plain zero word shows as four masks.
    EXPECT_EQ(bytes[progress + 1186], SAVE_SCRAMBLE_MASK);
}

// XOR with a single mask reverses itself, so scrambling twice restores the plain bytes, including
// a byte equal to the mask.
TEST_F(SaveFileTest, ScrambleIsItsOwnInverse) {
    uint8_t bytes[4] = {0x00, 0xFF, 0x5A, SAVE_SCRAMBLE_MASK};
    const uint8_t plain[4] = {0x00, 0xFF, 0x5A, SAVE_SCRAMBLE_MASK};
    scrambleBytes(bytes, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes[i], plain[i] ^ SAVE_SCRAMBLE_MASK);
    scrambleBytes(bytes, 4);
    EXPECT_EQ(std::memcmp(bytes, plain, 4), 0);
}

// A slot file in any of these shapes is refused, changes nothing and leaves the
// other slot's save readable.
TEST_F(SaveFileTest, DamagedSlotFilesAreRefusedAndChangeNothing) {
    makeDistinctGame();
    ASSERT_EQ(writeSlotFile(saveFiles.slotFileNames[0]), 1);
    const std::vector<uint8_t> good = fileBytes(saveFiles.slotFileNames[0]);
    const size_t tagAt = 20 * 2084 + 500 * 24 + 1176;
    // Writes a scrambled ten-byte tag into an otherwise good file. The arrays are eleven long, so
    // "QRMQRMQRMQ" fills all ten bytes with no terminating zero.
    auto withTag = [&](const char(&tag)[11]) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < 10; ++i)
            b[tagAt + i] = static_cast<uint8_t>(tag[i]) ^ SAVE_SCRAMBLE_MASK;
        return b;
    };
    std::vector<uint8_t> plain = good;
    // A good file with the scramble undone, which must not pass as a save.
    for (uint8_t& b : plain) b ^= SAVE_SCRAMBLE_MASK;
    const char otherTag[11] = "XYZ";
    const char noZero[11] = "QRMQRMQRMQ";
    struct Case {
        const char* name;
        bool present;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const char* notOurs = "「Oruneth」のセーブデータではありません";
    const Case cases[] = {
        {"missing", false, {}, "ロードする情報がありません"},
        {"empty", true, {}, notOurs},
        {"cut short", true, std::vector<uint8_t>(good.begin(), good.end() - 1), notOurs},
        {"cut at the objects", true, std::vector<uint8_t>(good.begin(), good.begin() + tagAt + 12),
         notOurs},
        {"one byte more", true,
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }(),
         notOurs},
        {"other tag", true, withTag(otherTag), notOurs},
        {"tag without end", true, withTag(noZero), notOurs},
        {"not scrambled", true, plain, notOurs},
    };
    // The state is made different from the saved game (gold 42 instead of 123456), so a partial
    // load would show in the comparison.
    resetGameState();  // every module, the save files' names included
    setSaveFileNames();
    setRecordFileNames();
    setupStartingRoster();
    party.gold = 42;
    for (const Case& c : cases) {
        // Slot 1 is cleared each round so a "missing" case really has no file.
        std::remove(saveFiles.slotFileNames[1].c_str());
        if (c.present) putFile(saveFiles.slotFileNames[1], c.bytes);
        Snapshot* before = snapshot();
        // The tag check rejects each shape and leaves its message on the load screen; the read
        // then refuses it as well.
        EXPECT_EQ(checkSlotTag(saveFiles.slotFileNames[1]), 0) << c.name;
        EXPECT_STREQ(loadScreen.message, c.message) << c.name;
        EXPECT_EQ(readSlotFile(saveFiles.slotFileNames[1]), 0) << c.name;
        expectSameGame(*before);
    }
    // The damaged slot-1 files never touched slot 0, which still reads back with its gold.
    EXPECT_EQ(fileBytes(saveFiles.slotFileNames[0]), good);
    EXPECT_EQ(readSlotFile(saveFiles.slotFileNames[0]), 1);
    EXPECT_EQ(party.gold, 123456);
}

TEST_F(SaveFileTest, OldTagIsAccepted) {
    ASSERT_EQ(writeSlotFile(saveFiles.slotFileNames[2]), 1);
    std::vector<uint8_t> bytes = fileBytes(saveFiles.slotFileNames[2]);
    // The tag field is overwritten with this older tag, padded with zeros.
    const char old[10] = {'0', '.', '7', '0', '.'};
    for (int i = 0; i < 10; ++i)
        bytes[20 * 2084 + 500 * 24 + 1176 + i] = static_cast<uint8_t>(old[i]) ^ SAVE_SCRAMBLE_MASK;
    putFile(saveFiles.slotFileNames[2], bytes);
    EXPECT_EQ(checkSlotTag(saveFiles.slotFileNames[2]), 1);
    EXPECT_EQ(readSlotFile(saveFiles.slotFileNames[2]), 1);
}

// A slot file that cannot be written leaves the previous save, and its summary,
// intact. The file-size limit makes every write past 64 KiB fail, even for root.
TEST_F(SaveFileTest, FailedSlotWriteKeepsThePreviousSave) {
    makeDistinctGame();
    ASSERT_EQ(saveSlot(0), SAVE_SLOT_OK);
    const std::vector<uint8_t> slotBefore = fileBytes(saveFiles.slotFileNames[0]);
    const std::vector<uint8_t> summaryBefore = fileBytes(saveFiles.summaryFileName);
    const SlotSummary shownBefore = saveFiles.summaries[0];
    party.gold = 1;
    playClock.playHours = 99;
    int result;
    {
        // The limit holds only inside this block, so the checks below can read the files normally.
        FileSizeLimit limit(64 * 1024);
        result = saveSlot(0);
    }
    EXPECT_EQ(result, SAVE_SLOT_FAILED);
    // The in-memory summary, the summary file and the slot file must all match their state before
    // the failed save.
    EXPECT_EQ(std::memcmp(&saveFiles.summaries[0], &shownBefore, sizeof(SlotSummary)), 0);
    EXPECT_EQ(fileBytes(saveFiles.summaryFileName), summaryBefore);
    EXPECT_EQ(fileBytes(saveFiles.slotFileNames[0]), slotBefore);
    // No temporary files may be left behind after the failure.
    EXPECT_EQ(leftoverTemps(), 0);
}

// Once the slot file is replaced the game is saved: a summary file that cannot be
// written then is not a failed save, and the next read rebuilds the summary.
TEST_F(SaveFileTest, SummaryWriteFailingAfterTheSlotStillSaves) {
    makeDistinctGame();
    ASSERT_EQ(saveSlot(0), SAVE_SLOT_OK);
    const std::vector<uint8_t> summaryBefore = fileBytes(saveFiles.summaryFileName);
    party.roster[0].level = 77;
    playClock.playHours = 99;
    // Something no file can be renamed over stands where the summary file was.
    std::remove(saveFiles.summaryFileName.c_str());
    // A non-empty directory at the summary's path makes replacing it fail.
    ASSERT_EQ(::mkdir(saveFiles.summaryFileName.c_str(), 0755), 0);
    putFile(saveFiles.summaryFileName + "/in-the-way", {1});
    EXPECT_EQ(saveSlot(0), SAVE_SLOT_OK);
    EXPECT_TRUE(kitrec::log().messageBoxes.empty());
    // The in-memory summary already reflects the new save even though the file could not be
    // written.
    EXPECT_EQ(saveFiles.summaries[0].levels[0], 77);
    EXPECT_EQ(saveFiles.summaries[0].clock[3], 99);
    // The directory is removed so that the older summary file can be put back in its place.
    std::system(("rm -rf '" + saveFiles.summaryFileName + "'").c_str());
    // The old summary file comes back (say, from a backup): reading it shows the slot.
    putFile(saveFiles.summaryFileName, summaryBefore);
    blankSummaries();
    readSummaries(saveFiles.summaryFileName);
    // The restored file still holds the first save's record, but reading shows level 77 and hour
    // 99, which come from the slot file.
    EXPECT_EQ(saveFiles.summaries[0].levels[0], 77);
    EXPECT_EQ(saveFiles.summaries[0].clock[3], 99);
    EXPECT_EQ(leftoverTemps(), 0);
}

TEST_F(SaveFileTest, PostLoadFixups) {
    setupStartingRoster();
    struct Case {
        int32_t id, level, exp, expNext, expLevelBase;
    };
    const int32_t* row1 = expTable[1];
    const int32_t* row11 = expTable[11];
    // Member 1 at level 1 gets EXP 0, level base 0 and next target row1[2]. Member 11 at level 5
    // gets row11[5] for both EXP and base, and row11[6] for next. Id 3 keeps the 999s.
    const Case cases[] = {{1, 1, 0, row1[2], 0},
                          {11, 5, row11[5], row11[6], row11[5]},
                          {3, 1, 999, 999, 999}};  // not a listed type: untouched
    for (int i = 0; i < 3; ++i) {
        UnitRecord& r = party.roster[i];
        r.id = cases[i].id;
        r.level = cases[i].level;
        r.exp = r.expNext = r.expLevelBase = 999;
        // Conditions 0 and -5 are reset to normal, while 50 stays.
        r.condition = i == 0 ? 0 : (i == 1 ? -5 : 50);
    }
    // Row 51 goes from 0 to 1 and row 61 from 5 to 1, while row 52 keeps its 99.
    storyLink.destinationOpen[51] = 0;
    storyLink.destinationOpen[52] = 99;
    storyLink.destinationOpen[61] = 5;
    saveFiles.progress.fixupDone = 0;
    postLoadFixups();
    for (int i = 0; i < 3; ++i) {
        const UnitRecord& r = party.roster[i];
        EXPECT_EQ(r.exp, cases[i].exp) << i;
        EXPECT_EQ(r.expNext, cases[i].expNext) << i;
        EXPECT_EQ(r.expLevelBase, cases[i].expLevelBase) << i;
    }
    EXPECT_EQ(party.roster[0].condition, CONDITION_NORMAL);
    EXPECT_EQ(party.roster[1].condition, CONDITION_NORMAL);
    EXPECT_EQ(party.roster[2].condition, 50);
    EXPECT_EQ(storyLink.destinationOpen[51], 1);
    EXPECT_EQ(storyLink.destinationOpen[52], 99);
    EXPECT_EQ(storyLink.destinationOpen[61], 1);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(*eventWord(maps.persistentObjects[19][k], 36), -2);
    EXPECT_EQ(saveFiles.progress.fixupDone, 1);

    // Once done, a later load leaves the growth fields alone.
    party.roster[0].exp = 555;
    // With fixupDone now set, the EXP fields are not recomputed.
    postLoadFixups();
    EXPECT_EQ(party.roster[0].exp, 555);

    // A save of an older copy with every chapter up to the sixth open: the ones before it
    // are closed as finished; the teaser and "Clear!!" are not chapters and stay.
    for (int row : {99, 100, 110, 111, 112, 113, 114, 115, 123}) storyLink.destinationOpen[row] = 1;
    postLoadFixups();
    for (int row : {100, 110, 111, 112, 113, 114})
        EXPECT_EQ(storyLink.destinationOpen[row], DEST_FINISHED) << row;
    for (int row : {99, 115, 123}) EXPECT_EQ(storyLink.destinationOpen[row], 1) << row;
}

TEST_F(SaveFileTest, FixupMarkTravelsWithTheSave) {
    setupStartingRoster();
    party.roster[0].id = 1;
    party.roster[0].level = 1;
    saveFiles.progress.fixupDone = 1;
    ASSERT_EQ(writeSlotFile(saveFiles.slotFileNames[0]), 1);
    // The read below overwrites this value, so EXP is set to 777 again after the read.
    party.roster[0].exp = 777;
    saveFiles.progress.fixupDone = 0;
    ASSERT_EQ(readSlotFile(saveFiles.slotFileNames[0]), 1);
    party.roster[0].exp = 777;
    // The read restored fixupDone = 1 from the file, so the fixups leave EXP at 777.
    postLoadFixups();
    EXPECT_EQ(party.roster[0].exp, 777);
}

TEST_F(SaveFileTest, SummaryOfTheCurrentGame) {
    makeDistinctGame();
    party.roster[2].active = 0;
    const DestinationRecord* table = destinationTable();
    for (int i = 0; i < DESTINATION_COUNT; ++i) storyLink.destinationOpen[i] = 0;
    // Opens only the first destination in group 1, so the summary title must be its name.
    int chapter = -1;
    for (int i = 0; i < DESTINATION_COUNT && chapter < 0; ++i)
        if (table[i].group == 1) chapter = i;
    ASSERT_GE(chapter, 0);
    storyLink.destinationOpen[chapter] = 1;
    fillSummary(1);
    const SlotSummary& s = saveFiles.summaries[1];
    EXPECT_STREQ(s.title, table[chapter].name);
    EXPECT_EQ(s.levels[0], 10);
    EXPECT_STREQ(s.names[0], "Unit0");
    // Row 2 is inactive, so its summary entry has level 0 and an empty name.
    EXPECT_EQ(s.levels[2], 0);
    EXPECT_STREQ(s.names[2], "");
    // clock[3] comes from the play clock's fourth field (44), and clock[4] from the progress
    // block's clockFifth (77).
    EXPECT_EQ(s.clock[3], 44);
    EXPECT_EQ(s.clock[4], 77);
    EXPECT_FALSE(summaryEmpty(s));
    EXPECT_TRUE(summaryEmpty(saveFiles.summaries[2]));

    // From a save point the title is the label of the save-point event.
    field.campFromField = 1;
    events.touchedEvent = 12;
    std::snprintf(maps.liveEvents[12].label, EVENT_LABEL_BYTES, "Save crystal");
    fillSummary(1);
    EXPECT_STREQ(saveFiles.summaries[1].title, "Save crystal");
}

TEST_F(SaveFileTest, ReturnPointIsTheLeadersCell) {
    // The return point records the current map and camera tile as they are, including negative
    // tiles.
    maps.currentMap = 6;
    field.camTileX = -8;
    field.camTileY = -13;
    recordReturnPoint();
    EXPECT_EQ(progressLink.returnPointValid, 1);
    EXPECT_EQ(progressLink.returnMap, 6);
    EXPECT_EQ(progressLink.returnCamTileX, -8);
    EXPECT_EQ(progressLink.returnCamTileY, -13);
}

TEST_F(SaveFileTest, SummaryFileShapes) {
    makeDistinctGame();
    // Slots 0 and 4 get files. Slot 2 has none, so its record must read as empty.
    ASSERT_EQ(saveSlot(0), SAVE_SLOT_OK);  // summaries describe slot files that exist
    ASSERT_EQ(saveSlot(4), SAVE_SLOT_OK);
    const std::vector<uint8_t> good = fileBytes(saveFiles.summaryFileName);
    ASSERT_EQ(good.size(), 3920u);
    std::vector<uint8_t> unterminated = good;
    // Sixty-one 'A's leave the first title with no terminating zero; the read still succeeds but
    // must cut the title short.
    for (int i = 0; i < 61; ++i) unterminated[i] = 'A';
    struct Case {
        const char* name;
        bool present;
        std::vector<uint8_t> bytes;
        int result;
        bool reported;
        // For example, "longer" is reported but not rewritten, while "missing" is rewritten
        // without any message.
        bool rewritten;  // records were rebuilt from the slot files and the file replaced
    };
    const Case cases[] = {
        {"whole", true, good, 1, false, false},
        {"missing", false, {}, 0, false, true},
        {"empty", true, {}, 0, true, true},
        {"two and a bit", true, std::vector<uint8_t>(good.begin(), good.begin() + 784 * 2 + 10), 0,
         true, true},
        {"longer", true,
         [&] {
             auto b = good;
             b.push_back(1);
             return b;
         }(),
         0, true, false},
        {"title without end", true, unterminated, 1, false, false},
    };
    for (const Case& c : cases) {
        // The log is cleared so that message boxes are counted for this case alone.
        kitrec::reset();
        std::remove(saveFiles.summaryFileName.c_str());
        if (c.present) putFile(saveFiles.summaryFileName, c.bytes);
        blankSummaries();
        EXPECT_EQ(readSummaries(saveFiles.summaryFileName), c.result) << c.name;
        EXPECT_EQ(kitrec::log().messageBoxes.size(), c.reported ? 1u : 0u) << c.name;
        // Whatever could not be read is rebuilt from the slot files.
        EXPECT_EQ(saveFiles.summaries[0].levels[0], 10) << c.name;
        EXPECT_EQ(saveFiles.summaries[4].levels[0], 10) << c.name;
        EXPECT_TRUE(summaryEmpty(saveFiles.summaries[2])) << c.name;
        if (c.rewritten) {
            EXPECT_EQ(fileBytes(saveFiles.summaryFileName), good) << c.name;
        }
        EXPECT_LT(std::strlen(saveFiles.summaries[0].title), 61u) << c.name;
        EXPECT_TRUE(summaryEmpty(saveFiles.summaries[5])) << c.name;
    }
}

}  // namespace
