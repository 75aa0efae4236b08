// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/title.h"

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "save/save_lock.h"
#include "save/save_screens.h"
#include "story/story_link.h"

TitleState title;

namespace {

enum : int { SE_TITLE_CONFIRM = 17, SE_TITLE_CURSOR = 18 };

// Pictures of the full-screen and lettering sheets.
constexpr SheetRect kBackground = {0, 11280, 320, 11520};  // full-screen row 47
constexpr SheetRect kLogo = {0, 480, 320, 544};
constexpr SheetRect kFooter = {0, 448, 108, 462};
constexpr SheetRect kChoices = {0, 368, 48, 416};

// Clears the title slot's flag and resets step to TITLE_ENTER before switching scenes, so the next
// visit starts from its entry step again. Any cursor value other than new game or load leads to
// the volume screen.
void chooseCurrent() {
    playSe(SE_TITLE_CONFIRM);
    sceneFlag(SLOT_TITLE) = 0;
    title.step = TITLE_ENTER;
    stopMusic();
    switch (title.cursor) {
        case TITLE_NEW_GAME:
            startNewGame();
            break;
        case TITLE_LOAD:
            switchScene(SCENE_LOAD);
            break;
        default:
            switchScene(SCENE_VOLUME);
            break;
    }
}

}  // namespace

void startNewGame() {
    // Sets the main route and story table 0, record 0, then hands control to the event scene.
    storyLink.routeMain = 1;
    storyLink.pendingStoryTable = 0;
    storyLink.pendingStoryRecord = 0;
    switchScene(SCENE_EVENT);
}

void updateTitle() {
    if (title.step == TITLE_ENTER) {
        // This block runs once per visit: it resets the cursor and starts the fade in. The check
        // below then skips all input until the fade ends.
        title.cursor = 0;
        title.step = TITLE_PROMPT;
        // Asked again on every visit: a copy started second may save once the first quits.
        title.savingOff = savingAllowed() ? 0 : 1;
        fade.fadeInActive = 1;
        stopMusic();  // the title plays no music
    }
    if (fade.fadeInActive) return;
    switch (title.step) {
        case TITLE_PROMPT:
            if (pressConfirm) {
                playSe(SE_TITLE_CONFIRM);
                title.step = TITLE_MENU;
            }
            break;
        case TITLE_MENU:
            // The down move is allowed only from 0 or 1 and the up move only from 1 or 2, so at
            // either end a press neither moves the cursor nor plays a sound. The clamp below still
            // keeps the cursor within 0 to 2.
            if (isDown(dirRepeat) && title.cursor <= 1) {
                title.cursor += 1;
                playSe(SE_TITLE_CURSOR);
            }
            if (isUp(dirRepeat) && title.cursor >= 1) {
                title.cursor -= 1;
                playSe(SE_TITLE_CURSOR);
            }
            if (title.cursor < 0) title.cursor = 0;
            if (title.cursor > 2) title.cursor = 2;
            if (pressConfirm) chooseCurrent();
            break;
        default:
            break;
    }
}

void drawTitle() {
    drawSheetRect(0, 0, sheets.zengamen, kBackground);
    drawSheetRect(0, 0, sheets.moji, kLogo);
    drawSheetRect(110, 220, sheets.moji, kFooter);
    // The notice is drawn in yellow on every step while saving is off.
    if (title.savingOff) drawShadowText(fonts.fontList, 8, 204, kSavingOffNotice, 255, 255, 0);
    if (title.step == TITLE_PROMPT) {
        stepFrameAnim(pulseAnim);
        int32_t f = pulseAnim.frame;
        // The pulse frame selects an 80-pixel-wide strip at y 352: frame 1 reads x 80 to 160.
        drawSheetRect(124, 120, sheets.moji, SheetRect{f * 80, 352, f * 80 + 80, 368});
    }
    if (title.step == TITLE_MENU) {
        drawSheetRect(140, 140, sheets.moji, kChoices);
        int32_t c = title.cursor;
        // The choices are 16 pixels per row. The lit version of row c sits in the column starting
        // at x 48 and is drawn over row c; for example, cursor 2 reads y 400 to 416.
        drawSheetRect(140, 140 + 16 * c, sheets.moji,
                      SheetRect{48, 368 + 16 * c, 96, 384 + 16 * c});
    }
}

void resetTitle() {
    title = TitleState{};
}
