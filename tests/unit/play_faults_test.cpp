// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own maps and texts as the field plays them: entry messages, chests, the
// pit of the old mine and a random floor's goal. Each test enters a real map through
// the field scene of the real scene table.
#include <cstring>
#include <string>

#include "assets/sheets.h"
#include "base/input.h"
#include "base/overlays.h"
#include "base/scene.h"
#include "battle/battle_state.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "field/field.h"
#include "field/floors.h"
#include "field/map_data.h"
#include "field/traps.h"
#include "story/commands.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/text_table.h"
#include "test_support.h"

namespace {

constexpr int kMine = 14;    // 古い坑道
constexpr int kForest = 19;  // 迷いの森

class PlayTest : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        copyMapTables();
        loadTextTable();
    }
    void frame() { dispatchFrame(); }
    void tap(int key) {
        holdKeys({key});
        frame();
        holdKeys({});
        frame();
    }
    // Enters `map` at a cell through the field scene; the fade-in ends.
    void enter(int map, int x, int y) {
        maps.currentMap = map;
        placeLeader(x, y);
        sceneFlag(SLOT_FIELD) = 1;
        field.fieldState = FIELD_ENTER;
        for (int i = 0; i < 200 && (field.fieldState != FIELD_WAIT || fade.fadeInActive); ++i)
            frame();
    }
    // Confirms until the message window has closed.
    void readToTheEnd() {
        for (int i = 0; i < 400 && sceneFlag(SLOT_MESSAGE); ++i) tap(kit::KEY_Z);
        ASSERT_EQ(sceneFlag(SLOT_MESSAGE), 0);
    }
    // The live slot of the on-entry event of the current map.
    int entrySlot() {
        for (int s = 1; s < FIXED_EVENTS; ++s)
            if (maps.liveEvents[s].active && maps.liveEvents[s].trigger == TRIGGER_ON_ENTRY)
                return s;
        return -1;
    }
};

// The mine's and the forest's entry lines are shown with their text; afterwards the
// first thing examined runs from its first word.
TEST_F(PlayTest, EntryMessagesShowTheirTextAndTheNextExamineWorks) {
    const struct { int map, x, y; } cases[] = {{kMine, 4, 26}, {kForest, 65, 18}};
    for (const auto& c : cases) {
        enter(c.map, c.x, c.y);
        const int slot = entrySlot();
        ASSERT_GT(slot, 0) << c.map;
        ASSERT_EQ(sceneFlag(SLOT_MESSAGE), 1) << c.map;
        EXPECT_EQ(events.touchedEvent, slot);
        const int32_t text = maps.liveEvents[slot].script[1];
        EXPECT_EQ(messageWindow.messageText, text);
        EXPECT_GT(textRecord(text).lineCount, 0);
        for (int i = 0; i < 200 && !messageWindow.pageDone; ++i) frame();
        EXPECT_NE(std::string(messageWindow.shown[0]), "") << "the window shows the entry text";
        readToTheEnd();

        // Examine an event placed in front of the leader: its message opens.
        EventRecord& sign = maps.liveEvents[FIXED_EVENTS - 1];
        sign = maps.liveEvents[slot];
        sign.trigger = TRIGGER_NORMAL;
        sign.x = c.x * 16;
        sign.y = (c.y + 1) * 16;
        maps.occupancy[c.y + 1][c.x] = FIXED_EVENTS - 1;
        field.facing = FACING_DOWN;
        for (int i = 0; i < 25; ++i) frame();  // the confirm key's cooldown runs out
        tap(kit::KEY_Z);
        for (int i = 0; i < 5 && !sceneFlag(SLOT_MESSAGE); ++i) frame();
        EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 1) << "the examined event runs from word 0";
        EXPECT_EQ(messageWindow.messageText, text);
        readToTheEnd();
        resetGameState();
        copyMapTables();
        loadTextTable();
    }
}

// Every chest of the game's maps tells what it held.
TEST_F(PlayTest, EveryChestTellsWhatItHeld) {
    int chests = 0;
    for (int map = 0; map < MAP_COUNT; ++map) {
        for (int k = 0; k < PERSISTENT_OBJECTS; ++k) {
            const EventRecord& object = maps.persistentObjects[map][k];
            if (object.script[0] != CMD_CHEST) continue;
            ++chests;
            resetPartyState();
            maps.currentMap = map;
            const int slot = PERSISTENT_SLOT_BASE + k;
            maps.liveEvents[slot] = object;
            sceneFlag(SLOT_FIELD) = 1;
            field.fieldState = FIELD_WAIT;
            events.touchedEvent = slot;
            events.scriptPc = 0;
            events.touchPending = 1;
            for (int i = 0; i < 5 && !sceneFlag(SLOT_MESSAGE); ++i) frame();
            EXPECT_TRUE(hasItem(object.script[1])) << map << "/" << k;
            ASSERT_EQ(sceneFlag(SLOT_MESSAGE), 1) << "chest " << map << "/" << k << " is silent";
            frame();
            const std::string notice = messageWindow.itemNotice;
            EXPECT_EQ(notice.rfind(item(object.script[1]).name, 0), 0u) << notice;
            readToTheEnd();
        }
    }
    EXPECT_GT(chests, 10);
}

// The mine's pit: the trap's own effect plays, and the party is out of sight while it
// falls.
TEST_F(PlayTest, ThePitPlaysItsEffectAndHidesTheLeader) {
    enter(kMine, 22, 17);
    readToTheEnd();  // the entry line
    int pit = -1;
    for (int s = 1; s < FIXED_EVENTS; ++s)
        if (maps.liveEvents[s].active && maps.liveEvents[s].script[0] == CMD_TRAP_STEP) pit = s;
    ASSERT_GT(pit, 0);
    ASSERT_EQ(maps.liveEvents[pit].x / 16, 21);
    holdKeys({kit::KEY_LEFT});
    frame();
    holdKeys({});
    for (int i = 0; i < 40 && !sceneFlag(SLOT_FLOOR_EFFECT); ++i) frame();
    ASSERT_EQ(sceneFlag(SLOT_FLOOR_EFFECT), 1);
    EXPECT_EQ(floorEffect.effectNumber, maps.liveEvents[pit].script[2]);
    EXPECT_NE(floorEffect.effectNumber, 0);
    EXPECT_TRUE(pitFalling());
    kitrec::log().draws.clear();
    frame();
    bool leaderDrawn = false;
    for (const kitrec::DrawCall& d : kitrec::log().draws)
        if (d.x == 160 && d.y == 110 && d.srcY == LEADER_SPRITE_Y) leaderDrawn = true;
    EXPECT_FALSE(leaderDrawn);
}

// A random floor's goal starts the floor clear when stepped onto, as when examined.
TEST_F(PlayTest, SteppingOntoARandomFloorsGoalClearsTheFloor) {
    maps.currentMap = RANDOM_FLOOR_BASE;
    sceneFlag(SLOT_FIELD) = 1;
    field.fieldState = FIELD_ENTER;
    for (int i = 0; i < 2000 && (field.fieldState != FIELD_WAIT || fade.fadeInActive); ++i) frame();
    ASSERT_EQ(field.fieldState, FIELD_WAIT);
    const EventRecord& goal = maps.liveEvents[FLOOR_GOAL_SLOT];
    ASSERT_EQ(goal.active, 1);
    // Stand beside the goal on its left, facing it, and step right.
    const int gx = goal.x / 16, gy = goal.y / 16;
    placeLeader(gx - 1, gy);
    maps.occupancy[gy][gx - 1] = 0;
    holdKeys({kit::KEY_RIGHT});
    frame();
    holdKeys({});
    for (int i = 0; i < 40 && scenes.nextScene != SCENE_FLOOR_CLEAR; ++i) frame();
    EXPECT_EQ(scenes.nextScene, SCENE_FLOOR_CLEAR);
    EXPECT_EQ(commandsRun(CMD_FLOOR_CLEAR), 1);
}

// A walk key still held when a random battle starts on the plains does not move the
// command cursor; once released, the keys move it again.
TEST_F(PlayTest, AWalkKeyHeldIntoABattleDoesNotMoveTheCommandCursor) {
    setupStartingRoster();
    maps.currentMap = 0;  // オルネス平原: random battles
    holdKeys({kit::KEY_RIGHT});
    sceneFlag(SLOT_ENCOUNTER_WIPE) = 1;
    queueSceneAfterWipe(SCENE_BATTLE);
    auto menuReady = [] {
        return sceneFlag(SLOT_BATTLE) && battle.battlePhase == PHASE_COMMAND &&
               battle.menuState == MENU_READY;
    };
    for (int i = 0; i < 5000 && !menuReady(); ++i) frame();
    ASSERT_TRUE(menuReady());
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(battle.command, COMMAND_ATTACK) << "the held key moved the cursor";
    holdKeys({});
    for (int i = 0; i < 12; ++i) frame();  // the direction key's repeat timer runs out
    // A press toward an enabled command moves the cursor there.
    const struct {
        int key, command;
    } moves[] = {{kit::KEY_RIGHT, 6}, {kit::KEY_LEFT, 4}, {kit::KEY_UP, 8}, {kit::KEY_DOWN, 2}};
    for (const auto& m : moves) {
        if (!battle.commands[m.command].enabled) continue;
        tap(m.key);
        EXPECT_EQ(battle.command, m.command) << "a fresh press moves the cursor";
        return;
    }
    ADD_FAILURE() << "no command beside 攻撃 is enabled";
}

// The forest's mist beast starts a fixed battle when examined. Won, it is used for this
// visit: confirm no longer starts the same fight; the next visit brings it back.
TEST_F(PlayTest, AFixedBattleWonOnTheFieldMarksItsEventUsedForTheVisit) {
    setupStartingRoster();
    enter(kForest, 65, 18);
    readToTheEnd();  // the entry line
    int beast = -1;
    for (int s = 1; s < FIXED_EVENTS; ++s)
        if (maps.liveEvents[s].active && maps.liveEvents[s].moveType == 2 &&
            maps.liveEvents[s].script[0] == CMD_MESSAGE)
            beast = s;
    ASSERT_GT(beast, 0);
    auto examine = [&] {
        EventRecord& e = maps.liveEvents[beast];
        e.moveType = 1;  // holds still (and faces its way) while the leader examines it
        const int x = e.x / 16, y = e.y / 16;
        placeLeader(x, y + 1);
        field.facing = FACING_UP;
        for (int i = 0; i < 25; ++i) frame();  // the confirm key's cooldown runs out
        tap(kit::KEY_Z);
        for (int i = 0; i < 5 && !sceneFlag(SLOT_MESSAGE); ++i) frame();
    };
    examine();
    ASSERT_EQ(sceneFlag(SLOT_MESSAGE), 1);
    readToTheEnd();
    for (int i = 0; i < 300 && !sceneFlag(SLOT_BATTLE); ++i) frame();
    ASSERT_EQ(sceneFlag(SLOT_BATTLE), 1);
    EXPECT_EQ(events.fixedBattle, 1);
    for (int i = 0; i < 300 && battle.battlePhase <= PHASE_SETUP; ++i) frame();
    battle.battlePhase = PHASE_LEAVE;  // the fight itself is the battle tests' business
    for (int i = 0; i < 3000 && !(sceneFlag(SLOT_FIELD) && field.fieldState == FIELD_WAIT &&
                                  !fade.fadeInActive && !sceneFlag(SLOT_MESSAGE));
         ++i) {
        holdKeys(i % 2 ? std::initializer_list<int>{} : std::initializer_list<int>{kit::KEY_Z});
        frame();
    }
    holdKeys({});
    ASSERT_EQ(sceneFlag(SLOT_FIELD), 1);
    EXPECT_EQ(maps.liveEvents[beast].noConfirm, 1);
    examine();
    EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0) << "the beaten beast started its fight again";

    enter(kForest, 65, 18);  // a new visit
    readToTheEnd();
    EXPECT_EQ(maps.liveEvents[beast].noConfirm, 0);
    examine();
    EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 1);
}

}  // namespace

// A saved object carries whatever numbers the file held: one whose picture cell or place
// cannot be drawn is left out (the fuzz target found a sprite row that overflowed), and
// the other objects are drawn as before. Fixture: tests/fuzz/crashes/slot-object-sprite-row.gz.
TEST_F(PlayTest, ASavedObjectWithImpossibleNumbersIsNotDrawn) {
    struct Damage {
        const char* what;
        void (*apply)(EventRecord&);
    };
    const Damage damages[] = {
        {"sprite row", [](EventRecord& e) { e.spriteRow = 0x7fffff00; }},
        {"negative sprite row", [](EventRecord& e) { e.spriteRow = -1; }},
        {"sprite column",
         [](EventRecord& e) {
             e.moveType = 0;
             e.spriteColumn = 0x7fffffff;
             e.noConfirm = 1;
         }},
        {"facing",
         [](EventRecord& e) {
             e.moveType = 2;
             e.facing = 0x7ffffffe;
         }},
        {"x", [](EventRecord& e) { e.x = 0x7ffffff0; }},
        {"y", [](EventRecord& e) { e.y = -0x7ffffff0; }},
    };
    enter(kForest, 10, 10);
    readToTheEnd();
    int slot = -1;
    for (int s = PERSISTENT_SLOT_BASE; s < PERSISTENT_SLOT_BASE + PERSISTENT_OBJECTS; ++s)
        if (maps.liveEvents[s].active && maps.liveEvents[s].moveType >= 0) slot = s;
    ASSERT_GT(slot, 0) << "the forest has no drawn object";
    sheets.minichr = kit::makeImage(144, 560);
    // The character sheet's pictures drawn in one frame. (Under UBSan, as CI runs the
    // unit tests, the old sums overflowed before any picture was cut.)
    auto objectDraws = [] {
        kitrec::log().draws.clear();
        dispatchFrame();
        int n = 0;
        for (const kitrec::DrawCall& d : kitrec::log().draws) {
            if (d.root != sheets.minichr) continue;
            EXPECT_GE(d.srcX, 0);
            EXPECT_GE(d.srcY, 0);
            ++n;
        }
        return n;
    };
    const EventRecord saved = maps.liveEvents[slot];
    const int before = objectDraws();
    for (const Damage& d : damages) {
        maps.liveEvents[slot] = saved;
        d.apply(maps.liveEvents[slot]);
        EXPECT_EQ(objectDraws(), before - 1) << d.what;
    }
}
