// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/formation.h"

#include <string>
#include <vector>

#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "test_support.h"

namespace {

// Drives the formation menu through the game's frame dispatcher with scripted key presses, then
// checks the cursor, the exchange of two roster rows and the way out. Each test fills the roster
// with members(), opens the menu with open(), then makes one press() per step. press() returns the
// sound-effect slots played on the pressed frame. This works because SetUp gives slot n the handle
// 1000 + n, so taking 1000 off a played handle gives back its slot. The party, formation, scene
// and fade state the tests assert on is what the menu reads and writes.
class FormationTest : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        // With a distinct handle per slot, press() can map a played handle back to its slot: slot
        // 9 plays as handle 1009 and is reported as 9.
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
    }
    // `count` members with ids 1, 2, ... in rows 0, 1, ...
    void members(int count) {
        // Every row is cleared first, so rows from count onward are empty records the cursor must
        // refuse.
        for (int i = 0; i < ROSTER_SIZE; ++i) party.roster[i] = UnitRecord{};
        for (int i = 0; i < count; ++i) {
            // Ids start at 1, so row i holds id i + 1 until an exchange moves it, and a swap shows
            // in the ids.
            party.roster[i].id = i + 1;
            party.roster[i].active = 1;
        }
    }
    void open() {
        sceneFlag(SLOT_FORMATION) = 1;
        dispatchFrame();
    }
    // All keys are released for 21 idle frames first, which outlasts the 20-frame keyboard button
    // cooldown and the 10-frame direction repeat. A repeated key is then read as a fresh press.
    // The sound log is cleared just before the pressed frame, so only that frame's plays come
    // back.
    std::vector<int> press(int key) {
        holdKeys({});
        for (int i = 0; i < 21; ++i) dispatchFrame();
        holdKeys({key});
        kitrec::log().sounds.clear();
        dispatchFrame();
        holdKeys({});
        std::vector<int> out;
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY) out.push_back(c.handle - 1000);
        return out;
    }
};

TEST_F(FormationTest, CursorStandsOnlyOnActiveMembers) {
    members(3);
    open();
    // Each move onto an active row plays slot 9.
    EXPECT_EQ(press(kit::KEY_DOWN), (std::vector<int>{9}));
    EXPECT_EQ(press(kit::KEY_DOWN), (std::vector<int>{9}));
    EXPECT_TRUE(press(kit::KEY_DOWN).empty());  // row 3 is empty
    // The cursor stays on row 2, the last active member, instead of moving onto the empty row.
    EXPECT_EQ(formation.formCursorA.row, 2);
    EXPECT_TRUE(press(kit::KEY_RIGHT).empty());  // the second column is empty
    EXPECT_EQ(formation.formCursorA.column, 0);
}

TEST_F(FormationTest, ExchangingFrontAndReserveKeepsEquipmentWithItsWearer) {
    members(6);
    // Member in row 5 wears inventory entry 0.
    party.inventory[0].itemId = 51;
    party.inventory[0].owner = 5;
    party.inventory[0].count = 1;
    party.roster[5].equip[0] = 0;
    open();
    // Five downs from row 0 reach row 5, the member wearing entry 0.
    for (int i = 0; i < 5; ++i) press(kit::KEY_DOWN);
    press(kit::KEY_Z);  // first: row 5
    EXPECT_EQ(formation.formState, FORM_SECOND);
    for (int i = 0; i < 5; ++i) press(kit::KEY_UP);
    EXPECT_EQ(press(kit::KEY_Z), (std::vector<int>{0}));  // second: row 0
    EXPECT_EQ(formation.formState, FORM_FIRST);
    // After the exchange, id 6 sits in row 0 and id 1 in row 5. The inventory entry's owner
    // follows its wearer from row 5 to row 0, and the equip slot moves with the record.
    EXPECT_EQ(party.roster[0].id, 6);
    EXPECT_EQ(party.roster[5].id, 1);
    EXPECT_EQ(party.inventory[0].owner, 0);
    EXPECT_EQ(party.roster[0].equip[0], 0);
}

TEST_F(FormationTest, CancellingTheSecondChoiceChangesNothingAndCancelLeaves) {
    members(4);
    open();
    press(kit::KEY_Z);
    press(kit::KEY_DOWN);
    // Cancel during the second choice plays slot 7 and goes back to the first choice, with every
    // row still in its place.
    EXPECT_EQ(press(kit::KEY_X), (std::vector<int>{7}));
    EXPECT_EQ(formation.formState, FORM_FIRST);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(party.roster[i].id, i + 1);
    // A cancel in the first-choice state closes the menu, queues the camp scene and starts a
    // fade-out.
    press(kit::KEY_X);
    EXPECT_EQ(sceneFlag(SLOT_FORMATION), 0);
    EXPECT_EQ(scenes.nextScene, SCENE_CAMP);
    EXPECT_EQ(fade.fadeOutActive, 1);
}

TEST_F(FormationTest, PickingTheSameMemberTwiceLeavesEverything) {
    members(2);
    open();
    press(kit::KEY_Z);
    press(kit::KEY_Z);
    EXPECT_EQ(party.roster[0].id, 1);
    EXPECT_EQ(party.roster[1].id, 2);
}

}  // namespace
