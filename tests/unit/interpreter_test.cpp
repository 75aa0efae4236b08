// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "assets/sound.h"
#include "base/input.h"
#include "base/overlays.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "field/field.h"
#include "field/map_data.h"
#include "story/commands.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/story_events.h"
#include "story/story_link.h"
#include "test_support.h"

namespace {

// Runs hand-assembled story scripts through the event interpreter on live event slots of one map.
// It checks each command's effect on scriptPc, the party, map objects, story data, scene flags and
// the sound log. load() writes a script into a slot and makes that slot the running touched event
// at scriptPc 0. Each runEvent(MODE_FIELD) call then mostly executes one command.
// expectFieldEventEnded() checks that control went back to the waiting field. Persistent objects
// sit in live slots from PERSISTENT_SLOT_BASE, so commands that save state are checked on both the
// live copy and maps.persistentObjects.
constexpr int kMap = 3;
constexpr int kObjectSlot = PERSISTENT_SLOT_BASE + 2;  // persistent object 2
constexpr int kFixedSlot = 5;                          // fixed event 4

// Hand-assembled scripts run on live slots of map 3.
class ScriptTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Slot n plays as handle 1000 + n, so played() can report slot numbers.
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
        maps.currentMap = kMap;
        // Every live slot is zeroed, so only the slot a test loads is active or occupies cells.
        for (EventRecord& e : maps.liveEvents) std::memset(&e, 0, sizeof(e));
        sceneFlag(SLOT_FIELD) = 1;
        // The field starts in FIELD_WAIT, the state an ended event must return it to.
        field.fieldState = FIELD_WAIT;
        // A one-line record for the message commands.
        TextRecord& t = textTable[kLine];
        std::memset(&t, 0, sizeof(t));
        t.number = kLine;
        t.portraitX = t.portraitY = -1;
        t.lineCount = 1;
        std::strcpy(t.lines[0], "a");
    }
    static constexpr int32_t kLine = 2001;
    // Puts a script into a live slot and makes it the running event.
    EventRecord& load(int slot, std::vector<int32_t> words) {
        EventRecord& e = maps.liveEvents[slot];
        // The script is cleared first, so words past the given ones read as zero.
        std::memset(e.script, 0, sizeof(e.script));
        for (size_t i = 0; i < words.size(); ++i) e.script[i] = words[i];
        e.active = 1;
        events.touchedEvent = slot;
        events.scriptPc = 0;
        // touchPending marks the event as running; it drops to 0 when the event ends.
        events.touchPending = 1;
        return e;
    }
    std::vector<int> played() {
        std::vector<int> out;
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY) out.push_back(c.handle - 1000);
        // The log is cleared, so each call returns only the plays since the previous call.
        kitrec::log().sounds.clear();
        return out;
    }
    void fillInventory() {
        // Every inventory slot holds 99 of one item, so adding any other item fails.
        for (int i = 0; i < INVENTORY_CAPACITY; ++i) {
            party.inventory[i].itemId = ITEM_IRON_ORE;
            party.inventory[i].count = 99;
        }
    }
    // The field resumed after an event ended.
    void expectFieldEventEnded() {
        EXPECT_EQ(field.fieldState, FIELD_WAIT);
        EXPECT_EQ(events.touchPending, 0);
        EXPECT_EQ(events.scriptPc, 0);
        EXPECT_EQ(events.touchedEvent, 0);
    }
};

// ---- Word counts --------------------------------------------------------------

struct LengthCase {
    std::vector<int32_t> words;
};

class CommandLengthTest : public ScriptTest, public ::testing::WithParamInterface<LengthCase> {};

// Each command that finishes at once moves scriptPc by its word count, which is the
// count the shared command table gives the assembler.
TEST_P(CommandLengthTest, MovesPastItselfByTheTableCount) {
    std::vector<int32_t> words = GetParam().words;
    // The appended END is not run within this call. It only keeps the words after the command from
    // being zeroes.
    words.push_back(CMD_END);
    load(1, words);
    runEvent(MODE_FIELD);
    const CommandInfo* info = commandInfo(words[0]);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(events.scriptPc, info->words);
    EXPECT_EQ(events.touchPending, 1);  // still running: the end has not been reached
}

// Each case is a command that finishes at once. The unless-commands are given conditions that run
// their block, so they also move by their own count. No herb is held, and object 0's state and
// active flags are 0, which differs from 5 and 1.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandLengthTest,
    ::testing::Values(LengthCase{{CMD_STOP_SOUND, 3}}, LengthCase{{CMD_MIDI, 4, 1}},
                      LengthCase{{CMD_MP3, 4, 10}}, LengthCase{{CMD_STOP_MUSIC, 1}},
                      LengthCase{{CMD_SET, 3, 0, 0, 1, SET_ACTIVE}},
                      LengthCase{{CMD_OPEN_DESTINATION, -4, 12, 1}},
                      LengthCase{{CMD_ANNOUNCE_BONUS, 7, 1, 0, 0, 0, 0}},
                      LengthCase{{CMD_FLOOR_CHEST_TAKEN}}, LengthCase{{CMD_STAMP_TIME, 1}},
                      LengthCase{{CMD_TAKE_ITEM, ITEM_HERB}}, LengthCase{{CMD_JOIN, 1, 0, 0, 0, 0}},
                      LengthCase{{CMD_LEAVE, 5}}, LengthCase{{CMD_FULL_HEAL}},
                      LengthCase{{CMD_RAISE, 11, RAISE_SKILL_POINTS, 5, 0}},
                      LengthCase{{CMD_BATTLE_OPTION, 9, 0, 0, 0, 0, 0}},
                      LengthCase{{CMD_SHAKE, 1, 30, 0, 0}}, LengthCase{{CMD_REMOVE}},
                      LengthCase{{CMD_GIVE_ITEM, ITEM_HERB, 0, 0, 0, 0}},
                      LengthCase{{CMD_UNLESS_ITEM, ITEM_HERB}},
                      LengthCase{{CMD_UNLESS_STATE, kMap, 0, 5}},
                      LengthCase{{CMD_UNLESS_ACTIVE, kMap, 0, 1}}));

TEST_F(ScriptTest, ALeadingSoundCostsNoCall) {
    // The sound at word 0 and the wait at word 2 run in one call, leaving scriptPc on the wait.
    load(1, {CMD_SOUND, 140, CMD_WAIT, 150});
    runEvent(MODE_FIELD);
    EXPECT_EQ(played(), (std::vector<int>{140}));
    EXPECT_EQ(events.scriptPc, 2);
    EXPECT_EQ(events.waitCounter, 1);  // the wait started in the same call
}

// The count includes the call that starts the wait and the one that moves past it: wait 0 takes 2
// calls, wait 5 takes 7.
TEST_F(ScriptTest, AWaitOfNFramesLastsNPlusTwoCalls) {
    for (int n : {0, 1, 5}) {
        load(1, {CMD_WAIT, n, CMD_END});
        int calls = 0;
        // The loop ends when scriptPc leaves 0. The cap of 100 stops a wait that never ends from
        // hanging the test.
        while (events.scriptPc == 0 && calls < 100) {
            runEvent(MODE_FIELD);
            ++calls;
        }
        EXPECT_EQ(calls, n + 2) << "wait " << n;
        EXPECT_EQ(events.waitCounter, 0);
    }
}

TEST_F(ScriptTest, SpacePadBitOrConfirmSkipAWaitAtOnce) {
    for (int skip = 0; skip < 3; ++skip) {
        load(1, {CMD_WAIT, 150, CMD_END});
        // The first call starts the 150-frame wait; the second, with a skip input set, must leave
        // it at once.
        runEvent(MODE_FIELD);
        if (skip == 0) heldSpace = 1;
        if (skip == 1) padState = PAD_SKIP_BIT;
        if (skip == 2) pressConfirm = 1;
        runEvent(MODE_FIELD);
        EXPECT_EQ(events.scriptPc, 2) << "skip " << skip;
        // The skip inputs are cleared, so the next case's first call starts its wait.
        heldSpace = padState = pressConfirm = 0;
    }
}

// ---- Blocks ---------------------------------------------------------------------

struct BlockCase {
    const char* name;
    int32_t code, a, b, c;
    bool holdItem;
    // Written to persistent object 1 on kMap before the run; the state cases compare noConfirm and
    // the active cases compare active.
    int objectNoConfirm, objectActive;
    bool skips;  // continues after the end mark
};

class UnlessBlockTest : public ScriptTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(UnlessBlockTest, SkipsToTheWordAfterItsMarkOrRunsTheBlock) {
    const BlockCase k = GetParam();
    if (k.holdItem) {
        ASSERT_EQ(addItem(ITEM_HERB), 1);
    }
    maps.persistentObjects[kMap][1].noConfirm = k.objectNoConfirm;
    maps.persistentObjects[kMap][1].active = k.objectActive;
    // Each unless-command searches for its own end mark.
    int32_t mark = k.code == CMD_UNLESS_ITEM    ? MARK_END_UNLESS_ITEM
                   : k.code == CMD_UNLESS_STATE ? MARK_END_UNLESS_STATE
                                                : MARK_END_UNLESS_ACTIVE;
    std::vector<int32_t> words = {k.code, k.a};
    if (k.code != CMD_UNLESS_ITEM) words.insert(words.end(), {k.b, k.c});
    int blockAt = static_cast<int>(words.size());
    // After the condition come END, a filler word, the mark and a sound. A skip lands on the word
    // after the mark, at blockAt + 3. Running the block stays at blockAt, on END.
    words.insert(words.end(), {CMD_END, 0, mark, CMD_SOUND, 7});
    load(1, words);
    runEvent(MODE_FIELD);
    EXPECT_EQ(events.scriptPc, k.skips ? blockAt + 3 : blockAt) << k.name;
}

// A held item skips its block. State compares object b's noConfirm with c, and active compares
// object b's active flag with c. Object 99 is outside the objects, so it counts as different and
// the block runs.
INSTANTIATE_TEST_SUITE_P(
    Blocks, UnlessBlockTest,
    ::testing::Values(BlockCase{"item held", CMD_UNLESS_ITEM, ITEM_HERB, 0, 0, true, 0, 0, true},
                      BlockCase{"item missing", CMD_UNLESS_ITEM, ITEM_HERB, 0, 0, false, 0, 0, false},
                      BlockCase{"state equal", CMD_UNLESS_STATE, kMap, 1, 1, false, 1, 0, true},
                      BlockCase{"state differs", CMD_UNLESS_STATE, kMap, 1, 1, false, 0, 0, false},
                      BlockCase{"active equal", CMD_UNLESS_ACTIVE, kMap, 1, 0, false, 0, 0, true},
                      BlockCase{"active differs", CMD_UNLESS_ACTIVE, kMap, 1, 0, false, 0, 1, false},
                      BlockCase{"object outside", CMD_UNLESS_ACTIVE, kMap, 99, 0, false, 0, 0, false}));

TEST_F(ScriptTest, AMarkThatIsNotWithinWord49EndsTheEvent) {
    ASSERT_EQ(addItem(ITEM_HERB), 1);
    std::vector<int32_t> words(60, 0);
    words[0] = CMD_UNLESS_ITEM;
    words[1] = ITEM_HERB;
    // With the mark at word 50, the search fails, the event ends and a line naming the mark goes
    // to stderr.
    words[50] = MARK_END_UNLESS_ITEM;  // beyond the search
    load(1, words);
    testing::internal::CaptureStderr();
    runEvent(MODE_FIELD);
    std::string err = testing::internal::GetCapturedStderr();
    expectFieldEventEnded();
    EXPECT_NE(err.find("mark"), std::string::npos);
}

// ---- Items ---------------------------------------------------------------------

TEST_F(ScriptTest, GiveItemNamesTheItemAndGivesTheDashWithTheBoots) {
    // Give-item takes six words. Getting this item also sets field.dashOwned.
    load(1, {CMD_GIVE_ITEM, ITEM_SWIFT_TABI, 0, 0, 0, 0, CMD_END});
    runEvent(MODE_FIELD);
    EXPECT_EQ(events.scriptPc, 6);
    EXPECT_EQ(hasItem(ITEM_SWIFT_TABI), 1);
    EXPECT_STREQ(events.obtainedItemName, item(ITEM_SWIFT_TABI).name);
    EXPECT_EQ(field.dashOwned, 1);
}

TEST_F(ScriptTest, GiveItemAndChestOnAFullInventoryRunTheFallbackWords) {
    for (int32_t code : {CMD_GIVE_ITEM, CMD_CHEST}) {
        fillInventory();
        // Fallback: a sound, then an end; the words after the fallback are not reached.
        EventRecord& e = load(kObjectSlot, {code, ITEM_HERB, CMD_SOUND, 55, CMD_END, 0, CMD_SOUND, 66});
        maps.persistentObjects[kMap][2].noConfirm = 0;
        runEvent(MODE_FIELD);
        EXPECT_EQ(events.scriptPc, 2);
        runEvent(MODE_FIELD);
        EXPECT_EQ(played(), (std::vector<int>{55}));
        expectFieldEventEnded();
        EXPECT_EQ(e.noConfirm, 0);
        EXPECT_EQ(maps.persistentObjects[kMap][2].noConfirm, 0);
    }
}

TEST_F(ScriptTest, AChestOpensOnceOnTheEventAndItsObject) {
    // Opening sets noConfirm on both the live slot and the saved object, which marks the chest as
    // opened.
    EventRecord& e = load(kObjectSlot, {CMD_CHEST, ITEM_HERB, 0, 0, 0, 0, CMD_END});
    runEvent(MODE_FIELD);
    EXPECT_EQ(events.scriptPc, 6);
    EXPECT_EQ(e.noConfirm, 1);
    EXPECT_EQ(maps.persistentObjects[kMap][2].noConfirm, 1);
    EXPECT_EQ(countItem(ITEM_HERB), 1);
    // A second run on the opened chest ends the event and gives nothing.
    load(kObjectSlot, {CMD_CHEST, ITEM_HERB, 0, 0, 0, 0, CMD_END});
    runEvent(MODE_FIELD);
    expectFieldEventEnded();
    EXPECT_EQ(countItem(ITEM_HERB), 1);
}

// Every row is taken, so the new member cannot be placed. The command still moves past its six
// words and leaves the roster as it was.
TEST_F(ScriptTest, JoinMovesBySixAlsoWithAFullRoster) {
    for (UnitRecord& r : party.roster) {
        r.id = 2;
        r.active = 1;
    }
    load(1, {CMD_JOIN, 1, 0, 0, 0, 0, CMD_END});
    runEvent(MODE_FIELD);
    EXPECT_EQ(events.scriptPc, 6);
    for (const UnitRecord& r : party.roster) EXPECT_EQ(r.id, 2);
}

TEST_F(ScriptTest, FullHealRestoresActiveMembersAndEveryCondition) {
    UnitRecord& a = party.roster[0];
    a.id = 11;
    a.active = 1;
    a.hpMaxBase = 50;
    a.hp = 3;
    a.ailment[AILMENT_POISON] = 1;
    // Condition is raised to at least 100 on every row, in the party or not.
    a.condition = 20;
    UnitRecord& b = party.roster[1];
    b.id = 12;
    b.active = 0;
    b.hpMaxBase = 50;
    b.hp = 3;
    b.condition = 20;
    load(1, {CMD_FULL_HEAL, CMD_END});
    runEvent(MODE_FIELD);
    EXPECT_EQ(a.hp, maxHp(a));
    EXPECT_EQ(a.ailment[AILMENT_POISON], 0);
    EXPECT_EQ(b.hp, 3);  // not in the party
    EXPECT_GE(a.condition, 100);
    EXPECT_GE(b.condition, 100);
}

// ---- Objects and story data --------------------------------------------------------

TEST_F(ScriptTest, RemoveClearsTheCellAndOnlyAPersistentObjectIsSaved) {
    for (int slot : {kFixedSlot, kObjectSlot}) {
        maps.persistentObjects[kMap][2].active = 1;
        maps.persistentObjects[kMap][2].passable = 1;
        EventRecord& e = load(slot, {CMD_REMOVE, CMD_END});
        // Positions are in pixels, 16 per cell. At (80, 96) with stepDx 1 the wanderer is moving
        // into cell (6, 6), the cell its occupancy entry names.
        e.x = 5 * 16;
        e.y = 6 * 16;
        e.stepDx = 1;  // a wanderer half-way to the next cell
        maps.occupancy[6][6] = slot;
        runEvent(MODE_FIELD);
        EXPECT_EQ(e.active, 0);
        EXPECT_EQ(maps.occupancy[6][6], 0);
        EXPECT_EQ(events.scriptPc, 1);
        bool object = slot == kObjectSlot;
        // Only the persistent object writes inactive and recomputes passable from the tile of cell
        // (6, 6). The fixed event leaves the saved object as set.
        EXPECT_EQ(maps.persistentObjects[kMap][2].active, object ? 0 : 1) << slot;
        EXPECT_EQ(maps.persistentObjects[kMap][2].passable,
                  object ? tileWalkable(maps.mapTiles[kMap][6][6]) : 1)
            << slot;
    }
}

struct SetCase {
    int32_t map, object, op, value;
    // A pointer to member lets one test body check a different field per case.
    int32_t EventRecord::*field;
    int32_t savedAfter, liveAfter;
};

class SetTest : public ScriptTest, public ::testing::WithParamInterface<SetCase> {};

// Sub-operations 1..4 change the saved object and, on the current map, its live copy.
TEST_P(SetTest, ChangesTheObjectAndItsLiveCopyOnTheCurrentMap) {
    const SetCase k = GetParam();
    EventRecord& saved = maps.persistentObjects[k.map][4];
    EventRecord& live = maps.liveEvents[PERSISTENT_SLOT_BASE + 4];
    // Both copies start at 7, so an untouched field shows as 7.
    saved.*k.field = 7;
    live.*k.field = 7;
    // After the opcode come map, object, a zero word, the value and the sub-operation.
    load(1, {CMD_SET, k.map, k.object, 0, k.value, k.op, CMD_END});
    runEvent(MODE_FIELD);
    EXPECT_EQ(events.scriptPc, 6);
    EXPECT_EQ(saved.*k.field, k.savedAfter);
    EXPECT_EQ(live.*k.field, k.liveAfter);
}

// On another map only the saved copy changes. The unknown sub-operation 9 changes neither copy but
// still moves past six words.
INSTANTIATE_TEST_SUITE_P(
    SubOperations, SetTest,
    ::testing::Values(SetCase{kMap, 4, SET_NO_CONFIRM, 1, &EventRecord::noConfirm, 1, 1},
                      SetCase{kMap, 4, SET_INACTIVE, 0, &EventRecord::active, 0, 0},
                      SetCase{kMap, 4, SET_ACTIVE, 0, &EventRecord::active, 1, 1},
                      SetCase{kMap, 4, SET_PASSABLE, 99, &EventRecord::passable, 99, 99},
                      SetCase{kMap + 1, 4, SET_NO_CONFIRM, 1, &EventRecord::noConfirm, 1, 7},
                      SetCase{kMap, 4, 9, 1, &EventRecord::noConfirm, 7, 7}));

TEST_F(ScriptTest, SetRewiresAStoryEventAndRefusesWordsOutsideIt) {
    // Each SET targets word a of story event (map, object). The first writes -777 into word 5 of
    // chapter 2, event 39. The second aims at word 75 and the third at chapter 30, and both are
    // refused.
    load(1, {CMD_SET, 2, 39, 5, -777, SET_STORY_WORD, CMD_SET, 2, 39, 75, -1, SET_STORY_WORD,
             CMD_SET, 30, 0, 0, -1, SET_STORY_WORD, CMD_END});
    const auto table = [] {
        std::vector<EventRecord> rows;
        for (int c = 0; c < STORY_CHAPTERS; ++c)
            for (int n = 0; n < STORY_EVENTS_PER_CHAPTER; ++n) rows.push_back(*storyEvent(c, n));
        return rows;
    };
    // The table is copied before the run so the end can show it back at its built-in state.
    const std::vector<EventRecord> before = table();
    runEvent(MODE_FIELD);
    EXPECT_EQ(storyEvent(2, 39)->script[5], -777);
    // A start-up gives the built-in row back.
    loadStoryEvents();
    EXPECT_EQ(storyEvent(2, 39)->script[5], builtinStoryEvents()[2][39].script[5]);
    testing::internal::CaptureStderr();
    // The two refused writes each report to stderr and change nothing, so after the reload the
    // table still matches the copy.
    runEvent(MODE_FIELD);
    runEvent(MODE_FIELD);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    // Three six-word commands bring scriptPc to 18.
    EXPECT_EQ(events.scriptPc, 18);
    const std::vector<EventRecord> after = table();
    EXPECT_EQ(std::memcmp(before.data(), after.data(), before.size() * sizeof(EventRecord)), 0);
}

TEST_F(ScriptTest, OpenDestinationAndAnnounceBonusWriteTheStoryFlags) {
    // Word 2 of open-destination selects the destinationOpen row, and row 200 is refused. Word 1
    // of announce-bonus is stored as announceBonus. 4 + 4 + 7 words bring scriptPc to 15.
    load(1, {CMD_OPEN_DESTINATION, -4, 12, 1, CMD_OPEN_DESTINATION, -4, 200, 1,
             CMD_ANNOUNCE_BONUS, 7, 1, 0, 0, 0, 0, CMD_END});
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) runEvent(MODE_FIELD);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());  // row 200 refused
    EXPECT_EQ(storyLink.destinationOpen[12], 1);
    EXPECT_EQ(storyLink.announceBonus, 7);
    EXPECT_EQ(events.scriptPc, 15);
}

TEST_F(ScriptTest, RotateTrioShowsThreeObjectsPerTurnAndWrapsAfterSix) {
    // turns[t][obj] names the map whose object obj is shown on turn t.
    const int32_t turns[6][3] = {{37, 34, 33}, {34, 33, 35}, {33, 35, 36},
                                 {35, 36, 32}, {36, 32, 37}, {32, 37, 34}};
    for (int t = 0; t < 7; ++t) {
        load(1, {CMD_ROTATE_TRIO});
        runEvent(MODE_FIELD);
        // The command ends the event in the same call.
        EXPECT_EQ(events.touchedEvent, 0);
        int shown = 0;
        for (int map = 32; map <= 37; ++map)
            for (int obj = 0; obj < 3; ++obj) {
                bool on = maps.persistentObjects[map][obj].active == 1;
                shown += on;
                // Only the named map's copy of each object is active; the seventh call repeats the
                // first turn.
                EXPECT_EQ(on, turns[t % 6][obj] == map) << "turn " << t + 1;
            }
        EXPECT_EQ(shown, 3);
    }
}

// ---- Flow ----------------------------------------------------------------------

TEST_F(ScriptTest, FieldWarpLeavesTheFieldForTheNamedMap) {
    // The warp words give the scene, the map and the camera tile x and y.
    load(1, {CMD_WARP, SCENE_FIELD, 7, -12, -4});
    runEvent(MODE_FIELD);
    EXPECT_EQ(sceneFlag(SLOT_FIELD), 0);
    EXPECT_EQ(fade.fadeOutActive, 1);
    EXPECT_EQ(scenes.nextScene, SCENE_FIELD);
    EXPECT_EQ(maps.currentMap, 7);
    EXPECT_EQ(field.camTileX, -12);
    EXPECT_EQ(field.camTileY, -4);
    EXPECT_EQ(field.fieldState, FIELD_ENTER);
    EXPECT_EQ(events.touchPending, 0);
    EXPECT_EQ(events.scriptPc, 0);
}

TEST_F(ScriptTest, WarpToTheRunnerNamesTheStoryEvent) {
    load(1, {CMD_WARP, SCENE_EVENT, 4, 9, 0});
    runEvent(MODE_FIELD);
    EXPECT_EQ(scenes.nextScene, SCENE_EVENT);
    EXPECT_EQ(storyLink.pendingStoryTable, 4);
    EXPECT_EQ(storyLink.pendingStoryRecord, 9);
    // Warping to the event runner sends the table and record to storyLink and resets the current
    // map to 0.
    EXPECT_EQ(maps.currentMap, 0);
}

TEST_F(ScriptTest, AWordThatIsNotACommandEndsAFieldEventSilently) {
    load(1, {12345});
    testing::internal::CaptureStderr();
    runEvent(MODE_FIELD);
    // An unknown opcode ends a field event with no report.
    EXPECT_TRUE(testing::internal::GetCapturedStderr().empty());
    expectFieldEventEnded();
}

TEST_F(ScriptTest, RunnerOnlyCommandsInFieldModeEndTheEventWithOneReport) {
    for (std::vector<int32_t> words : {std::vector<int32_t>{CMD_BACKGROUND, 240, 1},
                                       std::vector<int32_t>{CMD_CHOICE_JUMP, 2000, 0, 0},
                                       std::vector<int32_t>{CMD_END_TO_ENDING}}) {
        load(1, words);
        testing::internal::CaptureStderr();
        runEvent(MODE_FIELD);
        std::string err = testing::internal::GetCapturedStderr();
        expectFieldEventEnded();
        // Each runner-only command ends the event with one stderr line and sets neither the ending
        // nor the text-input slot.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << words[0];
        EXPECT_EQ(sceneFlag(SLOT_ENDING), 0);
        EXPECT_EQ(sceneFlag(SLOT_TEXT_INPUT_OVERLAY), 0);
    }
}

TEST_F(ScriptTest, MapBattleOnlyWhileBattlesAreLeft) {
    events.mapBattleCounter = 1;
    load(1, {CMD_MAP_BATTLE});
    runEvent(MODE_FIELD);
    // Each map battle uses one of the counter's battles, queues the battle scene with a wipe and
    // leaves the field in FIELD_FADE_IN.
    EXPECT_EQ(events.mapBattleCounter, 0);
    EXPECT_EQ(scenes.nextScene, SCENE_BATTLE);
    EXPECT_EQ(sceneFlag(SLOT_ENCOUNTER_WIPE), 1);
    EXPECT_EQ(sceneFlag(SLOT_FIELD), 0);
    EXPECT_EQ(field.fieldState, FIELD_FADE_IN);
    // nextScene is reset, so the second run's missing scene change can be seen.
    scenes.nextScene = SCENE_NONE;
    load(1, {CMD_MAP_BATTLE});
    runEvent(MODE_FIELD);
    expectFieldEventEnded();
    EXPECT_EQ(scenes.nextScene, SCENE_NONE);
}

TEST_F(ScriptTest, FixedBattleInTheFieldKeepsTheEventForAfterTheBattle) {
    // Nine enemy words follow the opcode, and -1 leaves a place empty.
    load(1, {CMD_BATTLE, 130, 131, -1, -1, -1, -1, -1, -1, 132, CMD_END});
    runEvent(MODE_FIELD);
    // scriptPc moves past the command and touchPending stays 1, so the event goes on after the
    // battle.
    EXPECT_EQ(events.scriptPc, 10);
    EXPECT_EQ(events.touchPending, 1);
    EXPECT_EQ(events.fixedBattle, 1);
    EXPECT_EQ(battleRequest.fixedEnemies[0], 130);
    EXPECT_EQ(battleRequest.fixedEnemies[8], 132);
    EXPECT_EQ(scenes.nextScene, SCENE_BATTLE);
    EXPECT_EQ(field.fieldState, FIELD_FADE_IN);
}

TEST_F(ScriptTest, BattleOptionsSetOnlyTheirOwnRequest) {
    // Each option writes only its own request fields; none of them sets eventBattle.
    load(1, {CMD_BATTLE_OPTION, BATTLE_OPT_WATCH, 11, 0, 0, 0, 0,
             CMD_BATTLE_OPTION, BATTLE_OPT_PARTY, 1, 2, -1, 4, 0,
             CMD_BATTLE_OPTION, BATTLE_OPT_MUSIC, 1, 84, 0, 0, 0, CMD_END});
    for (int i = 0; i < 3; ++i) runEvent(MODE_FIELD);
    EXPECT_EQ(battleRequest.watchedUnitSet, 1);
    EXPECT_EQ(battleRequest.watchedUnit, 11);
    EXPECT_EQ(battleRequest.fixedPartySet, 1);
    EXPECT_EQ(battleRequest.fixedParty[2], -1);
    EXPECT_EQ(battleRequest.fixedParty[3], 4);
    EXPECT_EQ(battleRequest.battleMusicTable, 1);
    EXPECT_EQ(battleRequest.battleMusicNumber, 84);
    EXPECT_EQ(battleRequest.eventBattle, 0);
}

TEST_F(ScriptTest, TrapHurtsStandingMembersWithinTheirLimitsAndHandsOver) {
    for (int i = 0; i < 3; ++i) {
        UnitRecord& r = party.roster[i];
        r.id = 11 + i;
        r.active = 1;
        r.hpMaxBase = 40;
        r.hp = 10 + 20 * i;
    }
    party.roster[2].ailment[AILMENT_DEATH] = 1;
    party.roster[2].hp = 0;
    // Word 2 becomes the trap number and word 4, -15, is the change applied to each standing
    // member's hp, floored at 1. The trap is marked used on both copies.
    EventRecord& e = load(kObjectSlot, {CMD_TRAP, 2, 6, 18, -15, 0, 0, 0, 0, 0, 2});
    runEvent(MODE_FIELD);
    EXPECT_EQ(party.roster[0].hp, 1);   // 10 - 15, kept at 1
    EXPECT_EQ(party.roster[1].hp, 15);  // 30 - 15
    EXPECT_EQ(party.roster[2].hp, 0);   // fallen: untouched
    EXPECT_EQ(e.noConfirm, 1);
    EXPECT_EQ(maps.persistentObjects[kMap][2].noConfirm, 1);
    EXPECT_EQ(floorLink.trapNumber, 6);
    EXPECT_EQ(sceneFlag(SLOT_FLOOR_EFFECT), 1);
    EXPECT_EQ(events.scriptPc, 0);  // the floor effect finishes the event
}

TEST_F(ScriptTest, SavePointOpensTheSaveScreenFromTheField) {
    load(1, {CMD_SAVE_POINT});
    runEvent(MODE_FIELD);
    // The save point plays slot 107 and queues the save screen with campFromField set.
    EXPECT_EQ(played(), (std::vector<int>{107}));
    EXPECT_EQ(scenes.nextScene, SCENE_SAVE);
    EXPECT_EQ(field.campFromField, 1);
    EXPECT_EQ(sceneFlag(SLOT_FIELD), 0);
    EXPECT_EQ(events.touchedEvent, 1);  // the save screen reads its label
    EXPECT_EQ(events.touchPending, 0);
}

TEST_F(ScriptTest, MessageTurnsTheSpeakerToTheLeaderUntilTheWindowCloses) {
    // Each pair is the leader's facing and the facing the speaker takes: the opposite direction,
    // toward the leader.
    const int32_t turned[4][2] = {{FACING_DOWN, FACING_UP}, {FACING_UP, FACING_DOWN},
                                  {FACING_LEFT, FACING_RIGHT}, {FACING_RIGHT, FACING_LEFT}};
    for (const auto& t : turned) {
        EventRecord& e = load(kFixedSlot, {CMD_MESSAGE, kLine, MARK_END_LIST, CMD_END});
        e.facing = FACING_LEFT;
        field.facing = t[0];
        runEvent(MODE_FIELD);
        EXPECT_EQ(e.facing, t[1]);
        EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 1);
        EXPECT_EQ(events.scriptPc, 0);  // the window moves it
        // Confirm is pressed on each update until the window closes, for at most 20 tries.
        for (int i = 0; i < 20 && sceneFlag(SLOT_MESSAGE); ++i) {
            pressConfirm = 1;
            updateMessageWindow();
        }
        pressConfirm = 0;
        EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0);
        EXPECT_EQ(e.facing, FACING_LEFT);
        // Closing restores the speaker's facing and moves scriptPc past the opcode, the text
        // number and the end-of-list mark, to 3.
        EXPECT_EQ(events.scriptPc, 3);
    }
}

// ---- The stepped event ----------------------------------------------------------

TEST_F(ScriptTest, SteppedWarpHealAndRemove) {
    // A warp to a map.
    load(kFixedSlot, {CMD_SOUND, 3, CMD_WARP, SCENE_FIELD, 9, -2, -3});
    // The stepped path runs the slot named by steppedEvent without a pending touch.
    events.touchPending = 0;
    events.touchedEvent = 0;
    events.steppedEvent = kFixedSlot;
    runSteppedEvent();
    EXPECT_EQ(played(), (std::vector<int>{3}));
    EXPECT_EQ(maps.currentMap, 9);
    EXPECT_EQ(field.camTileX, -2);
    EXPECT_EQ(field.fieldState, FIELD_ENTER);
    EXPECT_EQ(events.steppedEvent, 0);
    EXPECT_EQ(events.scriptPc, 0);

    // A heal, then a removal in the same call; the event then ends.
    maps.currentMap = kMap;
    // Heal and remove run in one call. The event then ends before the sound, so nothing plays and
    // steppedEvent is cleared.
    EventRecord& e = load(kObjectSlot, {CMD_FULL_HEAL, CMD_REMOVE, CMD_SOUND, 4});
    events.touchedEvent = 0;
    events.steppedEvent = kObjectSlot;
    maps.persistentObjects[kMap][2].active = 1;
    party.roster[0].condition = 10;
    runSteppedEvent();
    EXPECT_GE(party.roster[0].condition, 100);
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(maps.persistentObjects[kMap][2].active, 0);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(events.steppedEvent, 0);
    EXPECT_EQ(field.fieldState, FIELD_WAIT);
}

TEST_F(ScriptTest, SteppedWarpToAnotherSceneGoesWhereTheStoryWould) {
    storyLink.routeScenario = 1;
    load(kFixedSlot, {CMD_WARP, SCENE_SHOP, 0, 0, 0});
    events.steppedEvent = kFixedSlot;
    runSteppedEvent();
    // With routeScenario 1, a warp to the shop goes to story select in mode 2 with a fade-out.
    EXPECT_EQ(scenes.nextScene, SCENE_STORY_SELECT);
    EXPECT_EQ(storyLink.storySelectMode, 2);
    EXPECT_EQ(fade.fadeOutActive, 1);
}

TEST_F(ScriptTest, SteppedMessageOpensTheWindowOnTheSteppedSlot) {
    load(kFixedSlot, {CMD_MESSAGE, 0, MARK_END_LIST, CMD_END});
    events.touchedEvent = 0;
    events.steppedEvent = kFixedSlot;
    runSteppedEvent();
    // The stepped slot becomes the touched event, so the message window reads its script.
    EXPECT_EQ(events.touchedEvent, kFixedSlot);
    EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 1);
}

}  // namespace
