// SPDX-License-Identifier: GPL-3.0-or-later
// A locked chest as the content compiler writes it, run by the interpreter and the
// message window: the key is used up only on "yes".
#include <cstring>
#include <vector>

#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "field/map_data.h"
#include "story/commands.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/text_table.h"
#include "test_support.h"

namespace {

constexpr int kMap = 3;
constexpr int kSlot = PERSISTENT_SLOT_BASE + 2;  // persistent object 2
constexpr int32_t kKey = 500;                    // 銅の鍵 in content/items/items.toml
constexpr int32_t kHerb = 1;                     // 薬草

// The words contentc gives the object 鉄の宝箱 of tests/contentc/world_cases/maps/vault.toml:
//   locked-chest 銅の鍵 2
//     [ナレーション] 荷物がいっぱいで、これ以上は持てない。   (text 306)
//     [ナレーション] ＠＠＠で開けられそうだ。                 (text 307)
//     [アコース] 「この錠なら外せる。」                      (text 308)
//   chest 薬草                                               (shared notice 305)
// (WorldTest.ChoicesRouletteAndLockedChestAssembleToTheseWords checks the same words.)
const std::vector<int32_t> kVaultChest = {-104, 500, 2, 306, -99, -999, 307, 293, 308, 295,
                                          -4,   1,   -1, 305, -99, -999};
constexpr int32_t kTexts[] = {305, 306, 307, 308};

class ContentChestTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        maps.currentMap = kMap;
        for (int32_t n : kTexts) {
            TextRecord& t = textTable[n];
            std::memset(&t, 0, sizeof(t));
            t.number = n;
            t.portraitX = t.portraitY = -1;
            t.lineCount = 1;
            std::strcpy(t.lines[0], "text");
        }
        for (UnitRecord& r : party.roster) r.active = 0;  // nobody opens locks
        EventRecord& e = maps.liveEvents[kSlot];
        std::memset(&e, 0, sizeof(e));
        for (size_t i = 0; i < kVaultChest.size(); ++i) e.script[i] = kVaultChest[i];
        e.active = 1;
        maps.persistentObjects[kMap][2].noConfirm = 0;
        sceneFlag(SLOT_FIELD) = 1;
        events.touchedEvent = kSlot;
        events.scriptPc = 0;
        events.touchPending = 1;
    }
    void TearDown() override { loadTextTable(); }

    // Updates the window until it asks, then answers (0 yes, 1 no).
    void answer(int cursor) {
        pressConfirm = 0;
        for (int f = 0; f < 40 && messageWindow.messageState != MSG_CHOOSING; ++f) updateMessageWindow();
        ASSERT_EQ(messageWindow.messageState, MSG_CHOOSING);
        dirRepeat = cursor == 1 ? 2 : 0;
        updateMessageWindow();
        dirRepeat = 0;
        pressConfirm = 1;
        updateMessageWindow();
        pressConfirm = 0;
        ASSERT_EQ(sceneFlag(SLOT_MESSAGE), 0);
    }
    // Runs the event on until it ends (a few calls at most).
    void runToTheEnd() {
        for (int i = 0; i < 8 && events.touchPending == 1 && sceneFlag(SLOT_MESSAGE) == 0; ++i)
            runEvent(MODE_FIELD);
        EXPECT_EQ(events.touchPending, 0);
        EXPECT_EQ(events.touchedEvent, 0);
    }
};

TEST_F(ContentChestTest, TheCompiledChestUsesUpTheKeyOnlyOnYes) {
    struct Case {
        const char* what;
        int keys;
        int cursor;  // -1: no question
        int keysAfter;
        int herbsAfter;
        int opened;
    };
    const Case cases[] = {
        {"yes with two keys", 2, 0, 1, 1, 1},
        {"yes with the last key", 1, 0, 0, 1, 1},
        {"no", 2, 1, 2, 0, 0},
        {"no key at all", 0, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int k = 0; k < c.keys; ++k) ASSERT_EQ(addItem(kKey), 1);
        runEvent(MODE_FIELD);
        if (c.cursor >= 0) {
            EXPECT_EQ(messageWindow.chestMode, CHEST_KEY);
            EXPECT_EQ(events.scriptPc, 5);
            ASSERT_EQ(sceneFlag(SLOT_MESSAGE), 1);
            answer(c.cursor);
            EXPECT_EQ(events.scriptPc, c.cursor == 0 ? 10 : 3);
            EXPECT_EQ(countItem(kKey), c.keysAfter);  // used up at the answer
        }
        runToTheEnd();
        EXPECT_EQ(countItem(kKey), c.keysAfter);
        EXPECT_EQ(countItem(kHerb), c.herbsAfter);
        EXPECT_EQ(maps.liveEvents[kSlot].noConfirm, c.opened);
        EXPECT_EQ(maps.persistentObjects[kMap][2].noConfirm, c.opened);
        EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0);
    }
}

}  // namespace
