// SPDX-License-Identifier: GPL-3.0-or-later
#include "story/message_window.h"

#include <cstring>
#include <string>
#include <vector>

#include "assets/sound.h"
#include "base/input.h"
#include "base/options.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "field/map_data.h"
#include "story/commands.h"
#include "story/interpreter.h"
#include "test_support.h"

namespace {

// Test records sit at kFirst and the two numbers after it, so text() can fill textTable slots that
// the scripts below name word by word.
constexpr int32_t kFirst = 2000;  // the test records

// The window on hand-made records, driven update by update.
class MessageTest : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        // Each sound slot n gets handle 1000 + n, so played() can subtract 1000 to get the slot
        // back; for example, handle 1018 reads as slot 18.
        for (int n = 0; n < SE_SLOTS; ++n) sounds.seHandles[n] = 1000 + n;
        // Every test drives event 1 as the touched event, so its record is cleared before each
        // test.
        std::memset(&maps.liveEvents[1], 0, sizeof(EventRecord));
    }
    // A record of `lines`, kind and portrait (literals here are cp932 already).
    void text(int32_t n, std::vector<std::string> lines, int32_t kind = TEXT_KIND_DIALOGUE,
              int32_t px = -1, int32_t py = -1) {
        TextRecord& t = textTable[n];
        // Zeroing the whole record keeps an earlier test's lines out, and it leaves the byte after
        // each strncpy'd line as its terminator.
        std::memset(&t, 0, sizeof(t));
        t.number = n;
        t.portraitX = px;
        t.portraitY = py;
        t.kind = kind;
        t.lineCount = static_cast<int32_t>(lines.size());
        // A line longer than TEXT_LINE_BYTES - 1 bytes is cut there. Callers keep the line count
        // within the record's line array.
        for (size_t i = 0; i < lines.size(); ++i)
            std::strncpy(t.lines[i], lines[i].c_str(), TEXT_LINE_BYTES - 1);
    }
    void open(std::vector<int32_t> words) {
        EventRecord& e = maps.liveEvents[1];
        // Words past the given ones read as 0, which the answer-mark scans and branches below rely
        // on.
        std::memset(e.script, 0, sizeof(e.script));
        for (size_t i = 0; i < words.size(); ++i) e.script[i] = words[i];
        events.touchedEvent = 1;
        events.scriptPc = 0;
        // The window reads its command from event 1's script at word 0, so touchedEvent and
        // scriptPc must be set before this call.
        openMessageWindow();
    }
    // One update with these inputs held or pressed.
    void frame(bool confirm = false, bool space = false, int dir = 0) {
        // A confirm lasts for this one update only, because it is cleared again after the call.
        // Space and the direction stay set until the next frame() overwrites them.
        pressConfirm = confirm ? 1 : 0;
        heldSpace = space ? 1 : 0;
        dirRepeat = dir;
        // The sound log is emptied first, so played() reports only what this single update played.
        kitrec::log().sounds.clear();
        updateMessageWindow();
        pressConfirm = 0;
    }
    std::vector<int> played() {
        std::vector<int> out;
        // Only PLAY calls count; any other sound call in the log is skipped.
        for (const auto& c : kitrec::log().sounds)
            if (c.kind == kitrec::SoundCall::PLAY) out.push_back(c.handle - 1000);
        return out;
    }
    std::string shown(int i) { return messageWindow.shown[i]; }
};

// Lines without "。" type on at once; each page waits for confirm.
TEST_F(MessageTest, PagesOfFourAndTenLineRecords) {
    struct Case {
        int lines;
        std::vector<int32_t> pages;
    };
    // Pages start three lines apart, so four lines give pages 0 and 3, and ten lines give 0, 3, 6
    // and 9, each ending on a one-line page.
    for (const Case& c : {Case{4, {0, 3}}, Case{10, {0, 3, 6, 9}}}) {
        std::vector<std::string> lines;
        for (int i = 0; i < c.lines; ++i) lines.push_back("l" + std::to_string(i));
        text(kFirst, lines);
        open({CMD_MESSAGE, kFirst, MARK_END_LIST});
        std::vector<int32_t> pages;
        std::vector<std::string> lastPage;
        // The 200-update bound turns a window that never closes into a failed check rather than a
        // hang.
        for (int f = 0; f < 200 && sceneFlag(SLOT_MESSAGE); ++f) {
            if (messageWindow.pageDone) {
                pages.push_back(messageWindow.messagePage);
                lastPage = {shown(0), shown(1), shown(2)};
                // The one-line page ends after its line, every counter full.
                if (messageWindow.messagePage == LAST_PAGE_LINE) {
                    EXPECT_EQ(messageWindow.messageLine, 0);
                    for (int32_t t : messageWindow.typedBytes) EXPECT_EQ(t, LINE_DONE);
                }
                // Confirming on a finished page turns the page, or closes the window after the
                // last page.
                frame(true);
            } else {
                frame();
            }
        }
        EXPECT_EQ(pages, c.pages);
        // The last page holds only the last line.
        EXPECT_EQ(lastPage, (std::vector<std::string>{"l" + std::to_string(c.lines - 1), "", ""}));
        // 3 is the word just past CMD_MESSAGE, the record number and MARK_END_LIST.
        EXPECT_EQ(events.scriptPc, 3);
    }
}

TEST_F(MessageTest, TypesTwoBytesAFrameAndWaitsAfterAFullStop) {
    text(kFirst, {"あいう。", "え"});
    open({CMD_MESSAGE, kFirst, MARK_END_LIST});
    frame();  // start
    std::vector<std::string> typed;
    for (int f = 0; f < 4; ++f) {
        frame();
        typed.push_back(shown(0));
    }
    EXPECT_EQ(typed, (std::vector<std::string>{"あ", "あい", "あいう", "あいう。"}));
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_EQ(messageWindow.messageLine, 0);  // held by the full stop
    EXPECT_EQ(shown(1), "");
    frame(true);
    EXPECT_EQ(messageWindow.messageLine, 1);
    frame();
    EXPECT_EQ(shown(1), "え");
}

// The options' message speed: one character every other frame, or two a frame.
TEST_F(MessageTest, MessageSpeedTypesSlowerOrFaster) {
    struct Case {
        int speed;
        std::vector<std::string> typed;  // line 0 after each of six frames
    } cases[] = {
        {MESSAGE_SLOW, {"あ", "あ", "あい", "あい", "あいう", "あいう"}},
        {MESSAGE_FAST, {"あい", "あいうえ", "あいうえお", "あいうえお", "あいうえお", "あいうえお"}},
    };
    for (const Case& c : cases) {
        // Speed is set per case. Slow shows one character on every second update; fast shows two
        // per update until all five are out.
        gameOptions.messageSpeed = c.speed;
        text(kFirst, {"あいうえお"});
        open({CMD_MESSAGE, kFirst, MARK_END_LIST});
        frame();  // start
        std::vector<std::string> typed;
        for (int f = 0; f < 6; ++f) {
            frame();
            typed.push_back(shown(0));
        }
        EXPECT_EQ(typed, c.typed) << "speed " << c.speed;
        // A fresh window for the next case, so it does not start from the first case's typing
        // state.
        messageWindow = MessageWindow{};
    }
}

TEST_F(MessageTest, HoldingSpaceShowsPagesAtOnceAndTurnsThem) {
    text(kFirst, {"長い行です。", "二行目。", "三行目。", "四行目。"});
    text(kFirst + 1, {"次の記録。"});
    open({CMD_MESSAGE, kFirst, kFirst + 1, MARK_END_LIST, CMD_END});
    frame();
    // With space held, the first page's three lines show in full on this update.
    frame(false, true);
    EXPECT_EQ(shown(2), "三行目。");  // the whole page at once
    // frames starts at 1 to count the held update above. Fewer than 20 held updates must carry
    // both records through to the close.
    int frames = 1;
    while (sceneFlag(SLOT_MESSAGE) && frames < 50) {
        frame(false, true);
        ++frames;
    }
    EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0);
    EXPECT_LT(frames, 20);
    EXPECT_EQ(events.scriptPc, 4);  // past the -99 of a two-record list
}

TEST_F(MessageTest, AnnotationsAreNotShown) {
    struct Case {
        const char* line;
        const char* shown;
    };
    // Half-width parentheses and what they hold are dropped, in pairs and at the line's end, while
    // full-width ones stay as text.
    for (const Case& c : {Case{"「おやや？('-';)", "「おやや？"}, Case{"a(b)c(d)e", "ace"},
                          Case{"（全角）は本文", "（全角）は本文"}}) {
        char out[TEXT_LINE_BYTES];
        stripAnnotations(c.line, out, sizeof(out));
        EXPECT_STREQ(out, c.shown);
    }
}

TEST_F(MessageTest, Ask2CursorStopsAtTheSecondAnswerWithoutASound) {
    text(kFirst, {"はい", "いいえ"});
    open({CMD_ASK2, kFirst, MARK_END_LIST, MARK_ANSWER_0, CMD_END, 0, MARK_ANSWER_1, CMD_END, 0});
    for (int f = 0; f < 10 && messageWindow.messageState != MSG_CHOOSING; ++f) frame();
    ASSERT_EQ(messageWindow.messageState, MSG_CHOOSING);
    // Direction 2 moves the cursor down. The move from answer 0 to answer 1 plays slot 18.
    frame(false, false, 2);
    EXPECT_EQ(played(), (std::vector<int>{18}));
    // At the last answer a further down keeps the cursor and plays nothing.
    frame(false, false, 2);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(messageWindow.choiceCursor, 1);
    frame(false, false, 8);
    // played() holds only this update's sounds, so this checks that up at the first answer is
    // silent.
    frame(false, false, 8);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(messageWindow.choiceCursor, 0);
}

TEST_F(MessageTest, Ask3AnswerOneFindsItsMarkOneWordAFrame) {
    text(kFirst, {"上", "中", "下"});
    //            0        1       2             3             4        5  6              7
    open({CMD_ASK3, kFirst, MARK_END_LIST, MARK_ANSWER_0, CMD_END, 0, MARK_ANSWER_1, CMD_SOUND, 5,
          MARK_ANSWER_2, CMD_END, 0});
    for (int f = 0; f < 10 && messageWindow.messageState != MSG_CHOOSING; ++f) frame();
    frame(false, false, 2);
    // Confirming on answer 1 starts a search for MARK_ANSWER_1 rather than jumping at once.
    frame(true);
    ASSERT_EQ(messageWindow.messageState, MSG_FINDING_BRANCH);
    EXPECT_EQ(messageWindow.choiceMark, MARK_ANSWER_1);
    int frames = 0;
    while (sceneFlag(SLOT_MESSAGE) && frames < 20) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 6);  // five words scanned, then the mark itself
    // 7 is the word after MARK_ANSWER_1, where that answer's branch starts with CMD_SOUND.
    EXPECT_EQ(events.scriptPc, 7);
}

// The speaker is told by y, and x picks the expression: A's new x 64 reactivates the left slot in
// place, and B's x 128 then 192 updates the right slot. (-1, -1) clears both slots.
TEST_F(MessageTest, PortraitsAlternateBetweenSpeakersAndStayForOneSpeaker) {
    struct Step {
        int32_t x, y;
        int leftUsed, leftActive, rightUsed, rightActive;
        int32_t leftX, rightX;
    };
    // Speaker A (y 0), speaker B (y 64), A with another expression, B again, narrator.
    const Step steps[] = {
        {0, 0, 1, 1, 0, 0, 0, -1},      {0, 64, 1, 0, 1, 1, 0, 0},
        {64, 0, 1, 1, 1, 0, 64, 0},     {128, 64, 1, 0, 1, 1, 64, 128},
        {192, 64, 1, 0, 1, 1, 64, 192}, {-1, -1, 0, 0, 0, 0, -1, -1},
    };
    // Both slots start empty, so the first speaker lands on the left.
    messageWindow.portraits[0] = PortraitSlot{};
    messageWindow.portraits[1] = PortraitSlot{};
    for (const Step& s : steps) {
        assignPortrait(s.x, s.y);
        const PortraitSlot& l = messageWindow.portraits[0];
        const PortraitSlot& r = messageWindow.portraits[1];
        EXPECT_EQ(l.used, s.leftUsed) << s.x << "," << s.y;
        EXPECT_EQ(l.active, s.leftActive) << s.x << "," << s.y;
        EXPECT_EQ(r.used, s.rightUsed) << s.x << "," << s.y;
        EXPECT_EQ(r.active, s.rightActive) << s.x << "," << s.y;
        EXPECT_EQ(l.x, s.leftX) << s.x << "," << s.y;
        EXPECT_EQ(r.x, s.rightX) << s.x << "," << s.y;
    }
}

TEST_F(MessageTest, AThirdSpeakerTakesTheInactiveSlot) {
    messageWindow.portraits[0] = PortraitSlot{};
    messageWindow.portraits[1] = PortraitSlot{};
    assignPortrait(0, 0);    // A left
    assignPortrait(0, 64);   // B right, A inactive
    // C takes the inactive left slot that A held, while B keeps the right slot, still inactive.
    assignPortrait(0, 128);  // C replaces A
    EXPECT_EQ(messageWindow.portraits[0].y, 128);
    EXPECT_EQ(messageWindow.portraits[0].active, 1);
    EXPECT_EQ(messageWindow.portraits[1].y, 64);
    EXPECT_EQ(messageWindow.portraits[1].active, 0);
}

TEST_F(MessageTest, ItemNoticeStartsWithTheItemName) {
    // The window puts this name before the record's own line, so the check sees "AB" followed by
    // the record's text.
    std::strcpy(events.obtainedItemName, "AB");
    text(kFirst, {"を手に入れた"}, TEXT_KIND_ITEM_NOTICE);
    open({CMD_MESSAGE, kFirst, MARK_END_LIST});
    for (int f = 0; f < 12; ++f) frame();
    EXPECT_EQ(shown(0), "ABを手に入れた");
}

TEST_F(MessageTest, ANoticeLineClosesOnConfirmAndLeavesTheScriptWhereItWas) {
    open({CMD_MESSAGE, kFirst, MARK_END_LIST});
    // The window is closed and scriptPc set to 7, so the test can show that the notice reopens the
    // window without moving the script.
    sceneFlag(SLOT_MESSAGE) = 0;
    events.scriptPc = 7;
    showNoticeLine("AB");
    for (int f = 0; f < 8; ++f) frame();
    EXPECT_EQ(shown(0), "AB");
    EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 1) << "the notice waits for confirm";
    frame(true);
    EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0);
    EXPECT_EQ(events.scriptPc, 7);
    // Closing the notice also clears noticeMode, so the next window is a normal one.
    EXPECT_EQ(messageWindow.noticeMode, 0);
}

TEST_F(MessageTest, NarrationTurnsPagesWithoutTheSound) {
    text(kFirst, {"静かな夜"}, TEXT_KIND_NARRATION);
    open({CMD_MESSAGE, kFirst, MARK_END_LIST});
    std::vector<int> sounds;
    for (int f = 0; f < 20 && sceneFlag(SLOT_MESSAGE); ++f) {
        // Confirm is given only once a page is finished. No PLAY may appear on any update until
        // the window closes.
        frame(messageWindow.pageDone != 0);
        for (int s : played()) sounds.push_back(s);
    }
    EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(MessageTest, MenuQuestionShowsTheFirstPageThenYesNo) {
    text(kFirst, {"一", "二", "三", "四"});
    text(TEXT_ANSWERS_YES_NO, {"はい", "いいえ"});
    // The question record has four lines but only its first page is shown. Confirming there swaps
    // in the yes/no record.
    askMenuQuestion(kFirst);
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_EQ(messageWindow.messageText, kFirst);  // waits for confirm on page 0
    frame(true);
    EXPECT_EQ(messageWindow.messageText, TEXT_ANSWERS_YES_NO);
    for (int f = 0; f < 10 && messageWindow.messageState != MSG_MENU_QUESTION; ++f) frame();
    ASSERT_EQ(messageWindow.messageState, MSG_MENU_QUESTION);
    // One down and a confirm pick answer 1 ("いいえ"), which closes the window and clears
    // questionMode.
    frame(false, false, 2);
    frame(true);
    EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0);
    EXPECT_EQ(messageWindow.questionAnswer, 1);
    EXPECT_EQ(messageWindow.questionMode, 0);
}

// The locked chest: the interpreter asks, the window moves scriptPc by the answer.
class LockedChestTest : public MessageTest {
   protected:
    void SetUp() override {
        MessageTest::SetUp();
        maps.currentMap = 3;
        text(kFirst, {"いっぱい"});
        text(kFirst + 1, {"＠＠＠を使いますか？"});
        text(TEXT_ANSWERS_KEY, {"使う", "使わない"});
        text(kFirst + 2, {"技で開けますか？"});
        text(TEXT_ANSWERS_SKILL, {"開ける", "やめる"});
        EventRecord& e = maps.liveEvents[1];
        std::memset(e.script, 0, sizeof(e.script));
        // From word 0 the script is laid out as: the chest command and its two operands, a list
        // for kFirst, CMD_END at word 5, the key prompt and its answers at 6 and 7, the skill
        // prompt and its answers at 8 and 9, and the item gift at 10.
        const int32_t words[] = {CMD_LOCKED_CHEST,
                                 ITEM_IRON_ORE,
                                 1,
                                 kFirst,
                                 MARK_END_LIST,
                                 CMD_END,
                                 kFirst + 1,
                                 TEXT_ANSWERS_KEY,
                                 kFirst + 2,
                                 TEXT_ANSWERS_SKILL,
                                 CMD_GIVE_ITEM,
                                 ITEM_HERB};
        std::memcpy(e.script, words, sizeof(words));
        // An active event with a pending touch is what makes runEvent start event 1 from scriptPc.
        e.active = 1;
        events.touchedEvent = 1;
        events.touchPending = 1;
    }
    void answer(int cursor) {
        for (int f = 0; f < 20 && messageWindow.messageState != MSG_CHOOSING; ++f) frame();
        ASSERT_EQ(messageWindow.messageState, MSG_CHOOSING);
        // Only cursor values 0 and 1 are handled: 1 moves down once before confirming.
        if (cursor == 1) frame(false, false, 2);
        frame(true);
    }
};

TEST_F(LockedChestTest, KeyModeUsesUpAKeyOnYesAndEndsOnNo) {
    struct Case {
        int cursor;
        int32_t pc;
        int keysAfter;
    };
    // Yes jumps to word 10 and uses one of the two keys, leaving 1; no goes to word 3 and keeps
    // both.
    for (const Case& c : {Case{0, 10, 1}, Case{1, 3, 2}}) {
        // Party state is reset so that each case starts with exactly two keys.
        resetPartyState();
        addItem(ITEM_IRON_ORE);
        addItem(ITEM_IRON_ORE);
        events.scriptPc = 0;
        runEvent(MODE_FIELD);
        EXPECT_EQ(messageWindow.chestMode, CHEST_KEY);
        // Entering key mode leaves scriptPc on word 5.
        EXPECT_EQ(events.scriptPc, 5);
        frame();
        // The prompt is built during the first update, so the item's name can be found only after
        // frame().
        EXPECT_NE(std::string(messageWindow.keyPrompt).find(item(ITEM_IRON_ORE).name),
                  std::string::npos);
        answer(c.cursor);
        EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0);
        EXPECT_EQ(events.scriptPc, c.pc);
        EXPECT_EQ(countItem(ITEM_IRON_ORE), c.keysAfter);
        EXPECT_EQ(messageWindow.chestMode, CHEST_NONE);
    }
    // No: the word there (a text number) ends the event.
    runEvent(MODE_FIELD);
    EXPECT_EQ(events.touchPending, 0);
}

TEST_F(LockedChestTest, SkillModeAndTheNoKeyAndFullCases) {
    party.roster[0].id = 11;
    party.roster[0].active = 1;
    raiseTechLevel(party.roster[0], 33);
    // The skill case needs a level of at least 1, so the test is skipped when raising it has no
    // effect.
    if (techLevel(party.roster[0], 33) < 1)
        GTEST_SKIP() << "the lock-opening technique cannot be raised";
    runEvent(MODE_FIELD);
    EXPECT_EQ(messageWindow.chestMode, CHEST_SKILL);
    EXPECT_EQ(events.scriptPc, 7);
    answer(0);
    EXPECT_EQ(events.scriptPc, 10);

    // Nobody opens it and no key: the event ends at once.
    party.roster[0].active = 0;
    events.touchedEvent = 1;
    events.touchPending = 1;
    events.scriptPc = 0;
    runEvent(MODE_FIELD);
    EXPECT_EQ(events.touchPending, 0);
    EXPECT_EQ(sceneFlag(SLOT_MESSAGE), 0);

    // A full inventory shows the list at word 3, then the end.
    for (InventoryEntry& e : party.inventory) e.itemId = ITEM_IRON_ORE;
    events.touchedEvent = 1;
    events.touchPending = 1;
    events.scriptPc = 0;
    runEvent(MODE_FIELD);
    EXPECT_EQ(events.scriptPc, 2);
    for (int f = 0; f < 20 && sceneFlag(SLOT_MESSAGE); ++f) frame(messageWindow.pageDone != 0);
    EXPECT_EQ(events.scriptPc, 5);
    EXPECT_EQ(scriptWord(events.scriptPc), CMD_END);
}

}  // namespace
