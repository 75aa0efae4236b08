// SPDX-License-Identifier: GPL-3.0-or-later
// The event runner (SCENE_EVENT): plays a story event on a full-screen picture, one
// command per frame while no fade-in runs and no message window is open; the
// choice-jump and roulette displays; where the game goes after a story.
#include <cstring>

#include "assets/sheets.h"
#include "base/draw.h"
#include "base/overlays.h"
#include "base/scene.h"
#include "field/field.h"
#include "field/map_data.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/story_link.h"
#include "story/text_table.h"

namespace {

// Choice window pieces on the window sheet: a blended backing and a frame, each in a narrow and a
// wide size.
constexpr SheetRect kNarrowBacking = {0, 1152, 128, 1286};
constexpr SheetRect kNarrowFrame = {0, 1286, 128, 1420};
constexpr SheetRect kWideBacking = {144, 1152, 304, 1312};
constexpr SheetRect kWideFrame = {144, 1312, 304, 1472};

// One 240-pixel-high picture of the full-screen sheet, whose top is set by the script.
SheetRect background() {
    return SheetRect{0, events.runnerBackgroundY, 320, events.runnerBackgroundY + 240};
}

}  // namespace

void updateEventRunner() {
    // A fresh start clears the choice, program counter and background, and loads the pending story
    // event into live slot 0. Coming back from a battle keeps scriptPc, so the script goes on.
    // Both paths start with a fade-in.
    if (events.runnerStep == RUNNER_STARTING) {
        if (events.resumeRunnerAfterBattle == 1) {
            // Back from a story battle: the script in slot 0 goes on after the command.
            events.resumeRunnerAfterBattle = 0;
        } else {
            events.choiceStep = 0;
            events.scriptPc = 0;
            events.touchedEvent = 0;
            events.runnerBackgroundY = 0;
            loadStoryEvent(storyLink.pendingStoryTable, storyLink.pendingStoryRecord);
        }
        fade.fadeInActive = 1;
        events.runnerStep = RUNNER_RUNNING;
        return;
    }
    // One command per frame, and none while the fade-in runs or a message window is open.
    if (!fade.fadeInActive && !sceneFlag(SLOT_MESSAGE)) runEvent(MODE_RUNNER);
}

void drawEventRunner() {
    drawSheetRect(0, 0, sheets.zengamen, background());
    if (sceneFlag(SLOT_SCREEN_SHAKE))
        drawSheetRect(overlays.shake.offsetX, overlays.shake.offsetY, sheets.zengamen, background());
}

void drawChoiceOverlay() {
    if (events.choiceStep != 0) {
        bool wide = events.choiceWide != 0;
        drawSheetRectBlend(2, 2, sheets.window, wide ? kWideBacking : kNarrowBacking, 1, 128);
        drawSheetRect(2, 2, sheets.window, wide ? kWideFrame : kNarrowFrame);
        const TextRecord& t = textRecord(events.choiceLastText);
        for (int i = 0; i < events.choiceCount && i < TEXT_LINES; ++i) {
            // Each line is drawn first in black one pixel lower and to the right, as a shadow. The
            // line's colour comes from its 1-based number and the cursor.
            drawText(fonts.fontSmall, 9, 9 + 14 * i, t.lines[i], 0, 0, 0);
            drawText(fonts.fontSmall, 8, 8 + 14 * i, t.lines[i], selColor(i + 1, events.choiceCursor),
                     255, 255);
        }
    }
    if (events.rouletteStep != 0) {
        const TextRecord& t = textRecord(events.rouletteText);
        int r = events.rouletteChoice;
        // An out-of-range roulette result draws nothing.
        if (r < 0 || r >= TEXT_LINES) return;
        int len = static_cast<int>(strnlen(t.lines[r], TEXT_LINE_BYTES));
        // Centred on 44 columns of 6 pixels: a 20-byte line gives x = 12 * 6 = 72.
        drawShadowText(fonts.fontLarge, ((44 - len) / 2) * 6, 112, t.lines[r], 255, 255, 255);
    }
}

void returnFromStory() {
    // A saved return point is used once and then cleared. The field rebuilds the map there.
    if (progressLink.returnPointValid == 1) {
        progressLink.returnPointValid = 0;
        switchScene(SCENE_FIELD);
        maps.currentMap = progressLink.returnMap;
        field.camTileX = progressLink.returnCamTileX;
        field.camTileY = progressLink.returnCamTileY;
        // Back on another map: the field builds it anew.
        field.fieldState = FIELD_ENTER;
        return;
    }
    // The route flags are checked in the order main, scenario, world. With none set, mode 10 is
    // used. The modes 1, 2 and 10 equal STORY_MAIN_LIST, STORY_SCENARIO_LIST and STORY_TOP_MENU.
    if (storyLink.routeMain) {
        storyLink.storySelectMode = 1;
        switchScene(SCENE_STORY_SELECT);
    } else if (storyLink.routeScenario) {
        storyLink.storySelectMode = 2;
        switchScene(SCENE_STORY_SELECT);
    } else if (storyLink.routeWorld) {
        switchScene(SCENE_DESTINATION);
    } else {
        storyLink.storySelectMode = 10;
        switchScene(SCENE_STORY_SELECT);
    }
}
