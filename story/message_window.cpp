// SPDX-License-Identifier: GPL-3.0-or-later
// The message window: types a script's text records two bytes a frame, three lines a
// page, and runs the answers of the question commands.
#include "story/message_window.h"

#include <cstdio>
#include <cstring>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/cursor.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/options.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "field/map_data.h"
#include "platform/common_text.h"
#include "story/commands.h"
#include "story/interpreter.h"
#include "story/text_metrics.h"

MessageWindow messageWindow;

namespace {

// TEXT_BYTES is how many bytes of a record line sourceLine and the chest answers copy before they
// add their own terminator.
enum : int32_t { SE_PAGE = 1, SE_CURSOR = 18, SE_ANSWER = 0, TEXT_BYTES = TEXT_LINE_BYTES - 1 };

constexpr SheetRect kPanelBacking = {0, 912, 320, 976};
constexpr SheetRect kPanelFrame = {0, 976, 320, 1040};
constexpr SheetRect kBarBacking = {0, 272, 320, 291};
constexpr SheetRect kBarFrame = {0, 291, 320, 310};
constexpr int kPortraitX[2] = {2, 254};
constexpr int kPortraitY = 111;

// Every helper below works through this alias. The window's whole state lives in the one global,
// so resetMessageWindow clears all of it at once.
MessageWindow& m = messageWindow;

// Checked on every frame, so keeping the skip bit or space held fast-forwards each line and page
// until it is released.
bool skipHeld() {
    return (padState & PAD_SKIP_BIT) != 0 || heldSpace != 0;
}

// Bytes of `text` that fit `limit` without cutting a double-byte character.
size_t fitBytes(const char* text, size_t limit) {
    // Walks by character, reading each lead byte's length. For example, with limit 3 and text "A"
    // followed by two double-byte characters, "A" gives 1 and the next character gives 3. The
    // third would reach 5, so 3 is returned. A lead byte whose trail byte is the terminator is
    // never counted.
    size_t n = 0;
    while (text[n] != '\0') {
        size_t len =
            static_cast<size_t>(textenc::cp932CharBytes(static_cast<unsigned char>(text[n])));
        if (n + len > limit || (len == 2 && text[n + 1] == '\0')) break;
        n += len;
    }
    return n;
}

void copyFitting(char* out, size_t outBytes, const char* text) {
    // One byte is kept for the terminator, so outBytes must be at least 1.
    size_t n = fitBytes(text, outBytes - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// Whether a line holds "。", read character by character.
bool hasFullStop(const char* line) {
    static const char kStop[] = "。";
    // Walking by character keeps a trail byte that equals the mark's first byte from being taken
    // for the start of the mark.
    for (size_t i = 0; line[i] != '\0';) {
        if (line[i] == kStop[0] && line[i + 1] == kStop[1]) return true;
        i += static_cast<size_t>(textenc::cp932CharBytes(static_cast<unsigned char>(line[i])));
    }
    return false;
}

// Word `k` of the running event's list (k = 1 is the first record).
int32_t listWord(int32_t k) {
    // The list starts right after the command word, so list word k sits at scriptPc + k.
    return scriptWord(events.scriptPc + k);
}
int32_t nextEntry() {
    // listIndex counts the record on screen, so this reads the word after it: the next record, an
    // answers record or the list's end.
    return listWord(1 + m.listIndex);
}
int32_t command() {
    return scriptWord(events.scriptPc);
}
bool asking() {
    return command() == CMD_ASK2 || command() == CMD_ASK3;
}
bool answerListNext() {
    // The chest questions put their answers record next in the list. Reaching it sends the window
    // to choosing without waiting for confirm.
    return nextEntry() == TEXT_ANSWERS_KEY || nextEntry() == TEXT_ANSWERS_SKILL;
}

void clearBuffers() {
    // Page, record and list position are kept. Only what is typed and shown is cleared.
    std::memset(m.shown, 0, sizeof(m.shown));
    for (int32_t& t : m.typedBytes) t = 0;
}

void buildItemNotice() {
    const TextRecord& r = textRecord(m.messageText);
    if (r.kind != TEXT_KIND_ITEM_NOTICE) return;
    char joined[2 * TEXT_LINE_BYTES + ITEM_NAME_BUFFER] = {};
    std::snprintf(joined, sizeof(joined), "%s%s", events.obtainedItemName, r.lines[0]);
    copyFitting(m.itemNotice, sizeof(m.itemNotice), joined);
}

void buildKeyTexts() {
    const TextRecord& r = textRecord(m.messageText);
    const char* name = item(m.chestKey).name;
    char prompt[2 * TEXT_LINE_BYTES + ITEM_NAME_BYTES] = {};
    const char* at = std::strstr(r.lines[0], "＠＠＠");
    if (at == nullptr) {
        std::snprintf(prompt, sizeof(prompt), "%s", r.lines[0]);
    } else {
        std::snprintf(prompt, sizeof(prompt), "%.*s%s%s", static_cast<int>(at - r.lines[0]),
                      r.lines[0], name, at + std::strlen("＠＠＠"));
    }
    copyFitting(m.keyPrompt, sizeof(m.keyPrompt), prompt);
    // The status line drawn above the window during a key question.
    std::snprintf(m.keyLine, sizeof(m.keyLine), "%s : 残り %d 個", name, m.chestKeyCount);
}

// The text a page line is typed from.
void sourceLine(int line, char* out) {
    // out must hold TEXT_LINE_BYTES. A line outside the record, or any line but 0 of a notice,
    // comes back empty.
    out[0] = '\0';
    if (line < 0 || line >= TEXT_LINES) return;
    if (m.noticeMode) {
        if (line == 0) copyFitting(out, TEXT_LINE_BYTES, m.itemNotice);
        return;
    }
    const TextRecord& r = textRecord(m.messageText);
    if (line == 0 && r.kind == TEXT_KIND_ITEM_NOTICE) {
        copyFitting(out, TEXT_LINE_BYTES, m.itemNotice);
    } else if (line == 0 && m.chestMode == CHEST_KEY && m.messageText != TEXT_ANSWERS_KEY) {
        copyFitting(out, TEXT_LINE_BYTES, m.keyPrompt);
    } else {
        char raw[TEXT_LINE_BYTES];
        // The copy stops at TEXT_BYTES whether or not the record line ends earlier, then gets its
        // own terminator.
        std::memcpy(raw, r.lines[line], TEXT_BYTES);
        raw[TEXT_BYTES] = '\0';
        stripAnnotations(raw, out, TEXT_LINE_BYTES);
    }
}

void refreshShown() {
    for (int i = 0; i < PAGE_LINES; ++i) {
        char src[TEXT_LINE_BYTES];
        sourceLine(m.messagePage + i, src);
        // Rebuilt from the source each frame, cut to the typed count; a negative count shows
        // nothing. Cutting with fitBytes keeps half a double-byte character off the screen.
        size_t n = fitBytes(src, static_cast<size_t>(m.typedBytes[i] < 0 ? 0 : m.typedBytes[i]));
        std::memcpy(m.shown[i], src, n);
        m.shown[i][n] = '\0';
    }
}

void restoreFacing() {
    // Only a slot inside the live table is written. savedFacing goes back to -1 so a second close
    // does not turn the event again.
    if (m.savedFacing != -1 && m.facingSlot >= 0 && m.facingSlot < LIVE_SLOTS)
        maps.liveEvents[m.facingSlot].facing = m.savedFacing;
    m.savedFacing = -1;
}

void close() {
    clearBuffers();
    m.messageState = MSG_STARTING;
    restoreFacing();
    // Clearing the flag is what closes the window. The state is already back at MSG_STARTING, so
    // the next opening runs start().
    sceneFlag(SLOT_MESSAGE) = 0;
}

void startPage() {
    for (int32_t& t : m.typedBytes) t = 0;
    m.messageLine = 0;
    m.pageDone = 0;
}

// A notice has no record and no script position. A menu question shows questionText with the
// answer reset to yes (0). A script message starts at list word 1.
void start() {
    clearBuffers();
    if (m.noticeMode) {
        m.portraits[0] = PortraitSlot{};
        m.portraits[1] = PortraitSlot{};
        m.messagePage = 0;
        startPage();
        // Dropped so the press that opened the window does not also end its first page.
        pressConfirm = 0;
        m.messageState = MSG_SHOWING;
        return;
    }
    if (m.questionMode) {
        m.messageText = m.questionText;
        m.questionAnswer = 0;
    } else {
        m.messageText = listWord(1);
    }
    m.portraits[0] = PortraitSlot{};
    m.portraits[1] = PortraitSlot{};
    const TextRecord& r = textRecord(m.messageText);
    assignPortrait(r.portraitX, r.portraitY);
    buildItemNotice();
    if (m.chestMode == CHEST_KEY) buildKeyTexts();
    m.messagePage = 0;
    startPage();
    m.listIndex = 1;
    pressConfirm = 0;
    m.choiceCursor = 0;
    m.messageState = MSG_SHOWING;
}

// Bytes typed this frame at the player's message speed: one full-width character a
// frame as the game always did, one every other frame, or two.
int32_t typingStep() {
    switch (gameOptions.messageSpeed) {
        case MESSAGE_SLOW:
            // slowTick flips every call, so slow speed gives 2, 0, 2, 0, which averages one byte a
            // frame.
            m.slowTick ^= 1;
            return m.slowTick != 0 ? 2 : 0;
        case MESSAGE_FAST:
            return 4;
        default:
            return 2;
    }
}

// Typing and the line waits of one frame.
void typeLine() {
    if (m.pageDone) return;
    int i = m.messageLine;
    // A 10-byte line at normal speed reaches 2, 4, …, 10 without ending, because strlen must fall
    // below the count. At 12 it is marked LINE_DONE, on the sixth frame.
    m.typedBytes[i] += typingStep();
    char src[TEXT_LINE_BYTES];
    sourceLine(m.messagePage + i, src);
    if (static_cast<int32_t>(std::strlen(src)) >= m.typedBytes[i]) return;
    m.typedBytes[i] = LINE_DONE;
    // A line holding a full stop stays here. The next frames push it past its length and back to
    // LINE_DONE, until confirm or skip lets the page go on.
    if (hasFullStop(src) && !pressConfirm && !skipHeld()) return;
    if (m.messagePage == LAST_PAGE_LINE) {
        m.pageDone = 1;
        for (int32_t& t : m.typedBytes) t = LINE_DONE;
    } else if (m.messageLine == PAGE_LINES - 1) {
        m.pageDone = 1;
    } else {
        m.messageLine += 1;
    }
}

void show() {
    typeLine();
    // Skip finishes all three lines at once while the last one is still typing.
    if (skipHeld() && m.typedBytes[2] != LINE_DONE)
        for (int32_t& t : m.typedBytes) t = LINE_DONE;
    refreshShown();
    if (!m.pageDone) return;

    if (m.noticeMode) {
        if (!pressConfirm) return;
        playSe(SE_PAGE);
        pressConfirm = 0;
        m.noticeMode = 0;
        close();
        return;
    }
    if (m.questionMode) {
        // The first confirm swaps the question record for the yes/no answers record and types it.
        // Once those answers are typed, the window moves to answering without another press.
        if (m.messageText != TEXT_ANSWERS_YES_NO) {
            if (!pressConfirm) return;
            playSe(SE_PAGE);
            m.messageText = TEXT_ANSWERS_YES_NO;
            clearBuffers();
            startPage();
            pressConfirm = 0;
        } else {
            playSe(SE_PAGE);
            pressConfirm = 0;
            m.messageState = MSG_MENU_QUESTION;
        }
        return;
    }

    bool ask = asking(), answers = answerListNext();
    if (!(pressConfirm || skipHeld() || ask || answers)) return;
    const TextRecord& r = textRecord(m.messageText);
    // Narration pages turn without the page sound.
    if (r.kind != TEXT_KIND_NARRATION) playSe(SE_PAGE);
    if (ask || answers) {
        pressConfirm = 0;
        m.messageState = MSG_CHOOSING;
        return;
    }
    // A record with lineCount 5 shows page 0, then page 3, since 3 < 5. Reaching 6 moves on to the
    // next list entry.
    m.messagePage += PAGE_LINES;
    startPage();
    if (m.messagePage < r.lineCount) return;
    int32_t next = nextEntry();
    // Either MARK_END_LIST or 0 ends the list.
    if (next != MARK_END_LIST && next != 0) {
        clearBuffers();
        m.messageText = next;
        m.listIndex += 1;
        const TextRecord& n = textRecord(next);
        assignPortrait(n.portraitX, n.portraitY);
        buildItemNotice();
        m.messagePage = 0;
        pressConfirm = 0;
        return;
    }
    // Moves past the command word, the listIndex records and the end mark. For example, with two
    // records the end mark is list word 3, so the next command is at scriptPc + 4.
    events.scriptPc += 2 + m.listIndex;
    close();
}

void choose() {
    // Up stops at 0 without a sound.
    if (isUp(dirRepeat)) {
        if (m.choiceCursor - 1 < 0) {
            m.choiceCursor = 0;
        } else {
            m.choiceCursor -= 1;
            playSe(SE_CURSOR);
        }
    }
    if (isDown(dirRepeat)) {
        m.choiceCursor += 1;
        // The chest questions have two answers, so down always lands on 1. The return skips
        // confirm on that frame.
        if (m.chestMode != CHEST_NONE) {
            m.choiceCursor = 1;
            return;
        }
        // ask3 allows cursor 0..2 and ask2 allows 0..1. Moving past the last answer undoes the
        // step silently and skips confirm on that frame.
        int32_t last = command() == CMD_ASK3 ? 2 : 1;
        if (m.choiceCursor > last) {
            m.choiceCursor = last;
            return;
        }
        playSe(SE_CURSOR);
    }
    if (!pressConfirm) return;
    playSe(SE_ANSWER);
    if (m.chestMode != CHEST_NONE) {
        // Cursor 0 is yes. Each jump is added to scriptPc as the chest command left it.
        bool yes = m.choiceCursor == 0;
        if (m.chestMode == CHEST_SKILL) {
            events.scriptPc += yes ? 3 : -4;
        } else {
            // The key question uses up one key item only on yes.
            if (yes) removeOneAt(findItem(m.chestKey));
            events.scriptPc += yes ? 5 : -2;
        }
        m.chestMode = CHEST_NONE;
        close();
        return;
    }
    // Answers 0, 1 and 2 look for MARK_ANSWER_0, one less and two less.
    m.choiceMark = MARK_ANSWER_0 - m.choiceCursor;
    m.messageState = MSG_FINDING_BRANCH;
}

void findBranch() {
    // One script word is checked per frame. Reaching the end of the script without the mark closes
    // the window, then ends the event in runner mode while the event scene's flag is set.
    if (events.scriptPc + 1 >= SCRIPT_WORDS) {
        m.choiceMark = 0;
        close();
        abandonEvent(sceneFlag(SLOT_EVENT) ? MODE_RUNNER : MODE_FIELD,
                     "the chosen answer's mark is not in the script");
        return;
    }
    if (scriptWord(events.scriptPc + 1) == m.choiceMark) {
        // scriptPc + 1 holds the mark, so the script goes on at the word after it.
        events.scriptPc += 2;
        m.choiceMark = 0;
        close();
        return;
    }
    events.scriptPc += 1;
}

void answerMenuQuestion() {
    // The caller reads questionAnswer once the window's flag is 0 again.
    m.questionAnswer = moveCursorV(m.questionAnswer, 0, 1, SE_CURSOR);
    if (!pressConfirm) return;
    playSe(SE_ANSWER);
    m.questionMode = 0;
    close();
}

void drawPageLine(int x, int y, const char* text) {
    drawShadowText(fonts.fontLarge, x, y, text, 255, 255, 255);
}

}  // namespace

void stripAnnotations(const char* line, char* out, int outBytes) {
    int n = 0;
    bool inNote = false;
    // Only single-byte parentheses count, and they are dropped along with all bytes between them.
    // "AB(cd)E" becomes "ABE", and an unclosed "(" drops the rest of the line. Output stops at
    // outBytes - 1 without splitting a double-byte character.
    for (size_t i = 0; line[i] != '\0' && n < outBytes - 1;) {
        int len = textenc::cp932CharBytes(static_cast<unsigned char>(line[i]));
        if (len == 1 && line[i] == '(') inNote = true;
        if (!inNote) {
            if (n + len > outBytes - 1 || (len == 2 && line[i + 1] == '\0')) break;
            for (int k = 0; k < len; ++k) out[n++] = line[i + k];
        }
        if (len == 1 && line[i] == ')') inNote = false;
        i += static_cast<size_t>(len);
    }
    out[n] = '\0';
}

void assignPortrait(int32_t x, int32_t y) {
    PortraitSlot& left = m.portraits[0];
    PortraitSlot& right = m.portraits[1];
    // x == -1 clears both portraits.
    if (x == -1) {
        left = PortraitSlot{};
        right = PortraitSlot{};
        return;
    }
    auto take = [x, y](PortraitSlot& s, PortraitSlot& other) {
        s.used = 1;
        s.active = 1;
        s.x = x;
        s.y = y;
        other.active = 0;
    };
    // The order is: a free left slot, the left slot already showing this speaker (same y), a free
    // right slot, the right slot with this speaker, then whichever slot is inactive. For example,
    // left y=64 active and right y=128 inactive, then y=192, goes to the right. When none applies,
    // nothing changes.
    if (!left.used)
        take(left, right);
    else if (left.y == y)
        take(left, right);
    else if (!right.used)
        take(right, left);
    else if (right.y == y)
        take(right, left);
    else if (!left.active)
        take(left, right);
    else if (!right.active)
        take(right, left);
}

void openMessageWindow() {
    // Only the flag is set. The state stays at MSG_STARTING from the last close, so start() reads
    // the list at scriptPc + 1.
    sceneFlag(SLOT_MESSAGE) = 1;
}

void showNoticeLine(const char* text) {
    copyFitting(m.itemNotice, sizeof(m.itemNotice), text);
    m.noticeMode = 1;
    // The state is set so the next update runs start()'s notice branch even if the window was in
    // another state.
    m.messageState = MSG_STARTING;
    sceneFlag(SLOT_MESSAGE) = 1;
}

void askMenuQuestion(int32_t text) {
    // The state is left as close() or reset left it, so the next update runs start()'s question
    // branch.
    m.questionMode = 1;
    m.questionText = text;
    sceneFlag(SLOT_MESSAGE) = 1;
}

void updateMessageWindow() {
    // One step per frame. A state with no case closes the window.
    switch (m.messageState) {
        case MSG_STARTING:
            start();
            break;
        case MSG_SHOWING:
            show();
            break;
        case MSG_CHOOSING:
            choose();
            break;
        case MSG_FINDING_BRANCH:
            findBranch();
            break;
        case MSG_MENU_QUESTION:
            answerMenuQuestion();
            break;
        default:
            close();
            break;
    }
}

void drawMessageWindow() {
    const TextRecord& r = textRecord(m.messageText);
    bool choosing = m.messageState == MSG_CHOOSING || m.messageState == MSG_MENU_QUESTION;
    // Narration is drawn centred, with no panel. Each byte of the gap is 6 pixels, and half the
    // gap goes on the left.
    if (r.kind == TEXT_KIND_NARRATION && !choosing && !m.noticeMode) {
        for (int i = 0; i < PAGE_LINES; ++i) {
            int len = static_cast<int>(std::strlen(m.shown[i]));
            drawPageLine(((NARRATION_LINE_BYTES - len) / 2) * 6, 100 + 16 * i, m.shown[i]);
        }
    } else {
        drawSheetRectBlend(0, 176, sheets.window, kPanelBacking, 1, 128);
        drawSheetRect(0, 176, sheets.window, kPanelFrame);
        if (choosing) {
            int c = m.messageState == MSG_MENU_QUESTION ? m.questionAnswer : m.choiceCursor;
            // The bar's 18-pixel pitch matches the lines drawn at 184 + 18 × i, so it sits behind
            // answer line c.
            drawSheetRectBlend(0, 183 + 18 * c, sheets.window, kBarBacking, 1, 128);
            drawSheetRect(0, 183 + 18 * c, sheets.window, kBarFrame);
        }
        // The locked-chest answers come from their own record.
        bool answerRecord = m.messageState == MSG_CHOOSING && m.chestMode != CHEST_NONE;
        const TextRecord& answers = textRecord(answerRecord ? nextEntry() : 0);
        int lines = m.messagePage == LAST_PAGE_LINE ? 1 : PAGE_LINES;
        for (int i = 0; i < lines; ++i) {
            char text[TEXT_LINE_BYTES];
            if (answerRecord) {
                char raw[TEXT_LINE_BYTES];
                std::memcpy(raw, answers.lines[i], TEXT_BYTES);
                raw[TEXT_BYTES] = '\0';
                stripAnnotations(raw, text, TEXT_LINE_BYTES);
            } else {
                copyFitting(text, sizeof(text), m.shown[i]);
            }
            drawPageLine(MESSAGE_LINE_X, 184 + 18 * i, text);
        }
        for (int s = 0; s < 2; ++s) {
            const PortraitSlot& p = m.portraits[s];
            if (!p.used) continue;
            if (p.active) {
                // The pulse frame selects a 66-pixel cell drawn one pixel outside the active
                // portrait's 64-pixel face.
                stepFrameAnim(pulseAnim);
                int f = pulseAnim.frame;
                drawSheetRect(kPortraitX[s] - 1, kPortraitY - 1, sheets.window,
                              SheetRect{f * 66, 536, f * 66 + 66, 602});
            }
            drawSheetRect(kPortraitX[s], kPortraitY, sheets.kao,
                          SheetRect{p.x, p.y, p.x + 64, p.y + 64});
        }
    }
    if (m.chestMode == CHEST_KEY) {
        char line[256];
        // Right-aligned in 62 columns. Black one pixel lower, then white, gives the shadow.
        std::snprintf(line, sizeof(line), "%62s", m.keyLine);
        drawText(fonts.fontList, 0, 161, line, 0, 0, 0);
        drawText(fonts.fontList, 0, 160, line, 255, 255, 255);
    }
}

void resetMessageWindow() {
    messageWindow = MessageWindow{};
}
