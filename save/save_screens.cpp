// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_screens.h"

#include <cstdio>
#include <cstring>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/cursor.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "field/field.h"
#include "field/map_data.h"
#include "save/save_file.h"
#include "save/save_lock.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/story_link.h"

const char kSavingOffNotice[] = "別のVESKが起動中のため、セーブはできません";
const char kSavingOffMessage[] = "別のVESKが起動中のためセーブできません";
const char kDamagedBookRow[] = "この書は読めません";
const char kBookChangedMessage[] = "この書は書き換えられていました";

// Both screen states live for the whole run, so the cursor and state carry over between openings
// until resetSaveScreens restores the defaults.
SaveScreenState saveScreen;
LoadScreenState loadScreen;

namespace {

enum : int { SE_CANCEL = 7, SE_CURSOR = 9, SE_SAVED = 33, SE_LOADING = 34, SE_REFUSE = 102 };
// A result message stays for 120 frames, or ends earlier on confirm once 60 frames have passed.
enum : int32_t { MESSAGE_FRAMES = 120, MESSAGE_SKIPPABLE = 60 };

// The four list rows; index 3 is the back row, which matches SLOT_SCREEN_BACK.
constexpr const char* kSlotLabels[4] = {"記憶の書Ⅰ", "記憶の書Ⅱ", "記憶の書Ⅲ", "戻る"};
constexpr SheetRect kListBacking = {0, 1152, 128, 1286};
constexpr SheetRect kListFrame = {0, 1286, 128, 1420};
constexpr SheetRect kPromptBacking = {0, 1040, 320, 1094};
constexpr SheetRect kPromptFrame = {0, 1094, 320, 1148};

template <size_t N>
void setMessage(char (&buffer)[N], const char* text) {
    // The buffer is zero-filled and at most N - 1 bytes are copied, so the message is always
    // terminated, even when the text is longer than the buffer.
    std::memset(buffer, 0, N);
    std::strncpy(buffer, text, N - 1);
}

// Entering either screen: whether this copy may save, the file names, blank
// summaries, then the summary file.
void enterScreen(int32_t& state, int32_t& slotCount, int32_t& savingOff) {
    // The lock is tried again on every entry, so a copy that started second can save once the
    // first copy has quit.
    savingOff = savingAllowed() ? 0 : 1;
    setSaveFileNames();
    // The summaries are blanked before the read, so nothing from an earlier opening survives in
    // rows the read does not fill.
    blankSummaries();
    readSummaries(saveFiles.summaryFileName);
    // Until the fade clears this flag, updateSave and updateLoad return early and ignore input.
    fade.fadeInActive = 1;
    slotCount = SLOT_COUNT_SHOWN;
    state = SLOT_SCREEN_CHOOSING;
}

// Reads the summaries again; whether the book `slot` differs from the one shown.
bool bookChangedOnDisk(int slot) {
    // A copy is taken here because refreshSummaries overwrites the array that the comparison
    // needs.
    const SlotSummary shown = saveFiles.summaries[slot];
    const bool shownRefused = summaryRefused(slot);
    refreshSummaries();
    // The book counts as changed if its refused status flips in either direction or if any byte of
    // its summary differs.
    return summaryRefused(slot) != shownRefused ||
           std::memcmp(&shown, &saveFiles.summaries[slot], sizeof(shown)) != 0;
}

// The result message has been shown long enough.
bool messageOver(int32_t& timer) {
    // The timer counts frames. For example, a confirm at frame 61 to 120 ends the message, and
    // without a confirm it ends on frame 121.
    timer += 1;
    return timer > MESSAGE_FRAMES || (timer > MESSAGE_SKIPPABLE && pressConfirm);
}

void leaveSave() {
    playSe(SE_CANCEL);
    saveScreen.saveState = SLOT_SCREEN_ENTER;
    sceneFlag(SLOT_SAVE) = 0;
    // From the story select, or from neither origin, the screen goes to the story select. From a
    // field camp, it only turns the field scene back on.
    if (storyLink.fromStorySelect == 1) {
        switchScene(SCENE_STORY_SELECT);
    } else if (field.campFromField == 1) {
        // Straight back onto the save point, without a fade.
        sceneFlag(SLOT_FIELD) = 1;
        progressLink.returnPointValid = 0;
        events.touchedEvent = 0;
    } else {
        switchScene(SCENE_STORY_SELECT);
    }
    // Both origin flags are cleared so that the next opening works out its origin again.
    field.campFromField = 0;
    storyLink.fromStorySelect = 0;
}

void leaveLoadToTitle() {
    playSe(SE_CANCEL);
    loadScreen.loadState = SLOT_SCREEN_ENTER;
    loadScreen.messageTimer = 0;
    sceneFlag(SLOT_LOAD) = 0;
    storyLink.fromStorySelect = 0;
    switchScene(SCENE_TITLE);
}

// The loaded game goes on: on the field at the saved cell, or at its story position.
void continueLoadedGame() {
    loadScreen.loadState = SLOT_SCREEN_ENTER;
    loadScreen.messageTimer = 0;
    sceneFlag(SLOT_LOAD) = 0;
    maps.lastFieldMusic = -1;
    returnFromStory();  // starts the fade-out on every branch
}

void drawSlotList(int32_t cursor, const char* prompt, int32_t savingOff) {
    drawSheetRectBlend(2, 2, sheets.window, kListBacking, 1, 128);
    drawSheetRect(2, 2, sheets.window, kListFrame);
    // The rows are 14 px apart starting at y 8, and selColor marks the row under the cursor.
    for (int i = 0; i < 4; ++i)
        drawShadowText(fonts.fontList, 8, 8 + 14 * i, kSlotLabels[i], selColor(i, cursor), 255,
                       255);
    drawSheetRectBlend(154, 2, sheets.window, kListBacking, 1, 128);
    drawSheetRect(154, 2, sheets.window, kListFrame);
    // The refused test comes first, so the stored row of a refused file is never drawn.
    if (summaryRefused(cursor)) {
        // The stored row of a file that is refused may hold anything: it is not shown.
        drawShadowText(fonts.fontList, 160, 8, kDamagedBookRow, 255, 255, 255);
    } else if (cursor >= 0 && cursor < SLOT_COUNT_SHOWN &&
               !summaryEmpty(saveFiles.summaries[cursor])) {
        const SlotSummary& s = saveFiles.summaries[cursor];
        drawShadowText(fonts.fontList, 160, 8, s.title, 255, 255, 255);
        char line[64];
        // Only clock[3], clock[2] and clock[1] are shown. For example, clock {x, 5, 7, 2} prints
        // "Play Time   2:07:05".
        std::snprintf(line, sizeof(line), "Play Time%4d%s%02d%s%02d", s.clock[3], ":", s.clock[2],
                      ":", s.clock[1]);
        drawShadowText(fonts.fontList, 160, 24, line, 255, 255, 255);
        for (int i = 0; i < PARTY_SLOTS; ++i) {
            // A level of 0 marks an empty party slot. Each filled slot keeps its own row, at y =
            // 40 + 14 * i, so gaps stay visible.
            if (s.levels[i] == 0) continue;
            std::snprintf(line, sizeof(line), "Lv%3d %s", s.levels[i], s.names[i]);
            drawShadowText(fonts.fontList, 160, 40 + 14 * i, line, 255, 255, 255);
        }
    }
    drawSheetRectBlend(0, 186, sheets.window, kPromptBacking, 1, 128);
    drawSheetRect(0, 186, sheets.window, kPromptFrame);
    drawShadowText(fonts.fontList, 8, 194, prompt, 255, 255, 255);
    // The notice is drawn in yellow under the prompt for as long as savingOff is set.
    if (savingOff) drawShadowText(fonts.fontList, 8, 210, kSavingOffNotice, 255, 255, 0);
}

void drawMessage(const char* text) {
    int length = static_cast<int>(std::strlen(text));
    // The text is centred on a 64-byte width at 5 px per byte. For example, a 24-byte text gives
    // (64 - 24) / 2 * 5 = 100.
    drawShadowText(fonts.fontList, (64 - length) / 2 * 5, 112, text, 0, 255, 0);
}

}  // namespace

void updateSave() {
    SaveScreenState& s = saveScreen;
    // The entry setup runs on the first frame and then falls through to the checks below in that
    // same frame.
    if (s.saveState == SLOT_SCREEN_ENTER) enterScreen(s.saveState, s.slotCount, s.savingOff);
    if (fade.fadeInActive) return;
    switch (s.saveState) {
        case SLOT_SCREEN_CHOOSING:
            // The cursor runs from 0 to 3, where 3 is the back row.
            s.slotCursor = moveCursorV(s.slotCursor, 0, SLOT_SCREEN_BACK, SE_CURSOR);
            // slotCount is 3, so confirm on rows 0 to 2 picks a book, while confirm on the back
            // row or cancel anywhere leaves the screen.
            if (pressConfirm && s.slotCursor < s.slotCount) {
                // The disk is checked before writing, so a book saved by another copy is not
                // overwritten unseen.
                if (bookChangedOnDisk(s.slotCursor)) {
                    // Another copy of the game saved into it since the list was read: the
                    // list now shows what is there, and a second choice overwrites it.
                    playSe(SE_REFUSE);
                    setMessage(s.message, kBookChangedMessage);
                    s.saveState = SLOT_SCREEN_DONE;
                    break;
                }
                setMessage(s.message, "セーブ中です...");
                // The write happens on the next frame in SLOT_SCREEN_WORKING, so the in-progress
                // message is drawn at least once first.
                s.saveState = SLOT_SCREEN_WORKING;
            } else if (pressCancel || pressConfirm) {
                leaveSave();
            }
            break;
        case SLOT_SCREEN_WORKING:
            // At a field camp the return point is recorded before saveSlot runs.
            if (field.campFromField == 1) recordReturnPoint();
            // The message is cleared here; every result branch below sets its own text.
            setMessage(s.message, "");
            switch (saveSlot(s.slotCursor)) {
                case SAVE_SLOT_OK:
                    playSe(SE_SAVED);
                    setMessage(s.message, "セーブしました");
                    break;
                case SAVE_SLOT_OFF:
                    // savingOff is set here so the list shows the saving-off notice from now on,
                    // not only after the next entry.
                    s.savingOff = 1;
                    playSe(SE_REFUSE);
                    setMessage(s.message, kSavingOffMessage);
                    break;
                default:
                    playSe(SE_REFUSE);
                    setMessage(s.message, "セーブに失敗しました");
                    break;
            }
            // Every outcome goes to SLOT_SCREEN_DONE, which shows the message and then returns to
            // the list with the cursor unchanged.
            s.saveState = SLOT_SCREEN_DONE;
            break;
        case SLOT_SCREEN_DONE:
            if (messageOver(s.messageTimer)) {
                s.saveState = SLOT_SCREEN_CHOOSING;
                s.messageTimer = 0;
            }
            break;
        default:
            break;
    }
}

// SLOT_SCREEN_ENTER draws nothing; the list appears only once the state is SLOT_SCREEN_CHOOSING.
void drawSave() {
    const SaveScreenState& s = saveScreen;
    if (s.saveState == SLOT_SCREEN_CHOOSING)
        drawSlotList(s.slotCursor, "記憶する書を選んでください", s.savingOff);
    else if (s.saveState == SLOT_SCREEN_WORKING || s.saveState == SLOT_SCREEN_DONE)
        drawMessage(s.message);
}

void updateLoad() {
    LoadScreenState& s = loadScreen;
    if (s.loadState == SLOT_SCREEN_ENTER) enterScreen(s.loadState, s.slotCount, s.savingOff);
    if (fade.fadeInActive) return;
    switch (s.loadState) {
        case SLOT_SCREEN_CHOOSING:
            s.slotCursor = moveCursorV(s.slotCursor, 0, SLOT_SCREEN_BACK, SE_CURSOR);
            if (pressConfirm && s.slotCursor < s.slotCount) {
                // checkSlotTag is a quick check on the chosen file. A failure goes straight to
                // SLOT_SCREEN_REFUSED with the refusal sound.
                if (checkSlotTag(saveFiles.slotFileNames[s.slotCursor])) {
                    playSe(SE_LOADING);
                    setMessage(s.message, "ロード中です...");
                    s.loadState = SLOT_SCREEN_WORKING;
                } else {
                    playSe(SE_REFUSE);
                    s.loadState = SLOT_SCREEN_REFUSED;
                }
            } else if (pressCancel || pressConfirm) {
                leaveLoadToTitle();
            }
            break;
        case SLOT_SCREEN_WORKING: {
            // The file may have changed since it was checked: it is checked again whole.
            int status = loadSlotFile(saveFiles.slotFileNames[s.slotCursor]);
            // On any status other than SLOT_FILE_OK, the text from slotRefusalText for that status
            // replaces the in-progress message.
            if (status == SLOT_FILE_OK) {
                setMessage(s.message, "ロードしました");
                s.loadState = SLOT_SCREEN_DONE;
                // postLoadFixups runs only after a load that succeeded.
                postLoadFixups();
            } else {
                setMessage(s.message, slotRefusalText(status));
                s.loadState = SLOT_SCREEN_REFUSED;
            }
            break;
        } break;
        case SLOT_SCREEN_DONE:
            // A finished load never returns to the list; once the message ends, the game
            // continues.
            if (messageOver(s.messageTimer)) continueLoadedGame();
            break;
        case SLOT_SCREEN_REFUSED:
            if (messageOver(s.messageTimer)) {
                s.loadState = SLOT_SCREEN_CHOOSING;
                s.messageTimer = 0;
            }
            break;
        default:
            break;
    }
}

// SLOT_SCREEN_WORKING, SLOT_SCREEN_DONE and SLOT_SCREEN_REFUSED all have values of 2 or more, so
// each of them draws the message.
void drawLoad() {
    const LoadScreenState& s = loadScreen;
    if (s.loadState == SLOT_SCREEN_CHOOSING)
        drawSlotList(s.slotCursor, "思い出す書を選んでください", s.savingOff);
    else if (s.loadState >= SLOT_SCREEN_WORKING)
        drawMessage(s.message);
}

void installSaveScenes() {
    installScene(SLOT_SAVE, updateSave, drawSave);
    installScene(SLOT_LOAD, updateLoad, drawLoad);
}

void resetSaveScreens() {
    saveScreen = SaveScreenState{};
    loadScreen = LoadScreenState{};
}
