// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/camp.h"

#include <cstdio>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/gauge.h"
#include "data/inventory.h"
#include "field/field.h"
#include "menus/volume.h"
#include "story/story_link.h"

// Runs the camp menu as a two-step state: in state 0 the first update computes the gauge lengths,
// starts the fade-in, restarts music stopped for the volume screen and settles where cancel leads;
// in state 1 it reads input once the fade-in is done. Cancel leaves for the remembered scene and
// clears the opener marks, while confirm drops back to state 0 before leaving, so the next visit
// enters afresh and recomputes gauges after any sub-screen. The cursor position survives between
// visits. drawCamp shows the commands, the party counters, the members up to the first inactive
// one, and the cursor only while running.
CampState camp;

namespace {

enum : int { SE_CONFIRM = 0, SE_CURSOR = 9, SE_CLOSE = 32 };

constexpr const char* kCommands[6] = {"道具", "装備", "メンバー", "隊列", "操作変更", "音量"};

// The full-screen background cut from the zengamen sheet.
constexpr SheetRect kBackground = {0, 8160, 320, 8400};
// Gauge pictures of the window sheet: a frame, and a one-pixel fill row cut to length.
struct GaugePicture {
    SheetRect frame;
    // Start of the one-pixel fill row in the window sheet; drawGauge cuts it to the gauge length.
    int32_t fillX, fillY;
};
constexpr GaugePicture kHpGauge = {{0, 720, 61, 723}, 1, 723};
constexpr GaugePicture kSpGauge = {{0, 704, 52, 707}, 1, 708};
constexpr GaugePicture kExpGauge = {{0, 1760, 158, 1765}, 1, 1766};
constexpr int kMemberRowPitch = 31;
constexpr int32_t kCursorY = 1600;  // 10 x 10 pulse pictures, 80 apart

// Where cancel leads: the opener's mark.
int32_t returnSceneFromMarks() {
    // The field mark wins over the destination mark, which wins over the story-select default.
    if (field.campFromField) return SCENE_FIELD;
    if (storyLink.fromDestination) return SCENE_DESTINATION;
    return SCENE_STORY_SELECT;
}

void computeGauges() {
    for (int i = 0; i < ROSTER_SIZE; ++i) {
        const UnitRecord& r = party.roster[i];
        if (r.active != 1) continue;
        camp.campGauges[i][0] = gaugeLength(maxHp(r), r.hp, CAMP_HP_GAUGE);
        camp.campGauges[i][1] = gaugeLength(maxSp(r), r.sp, CAMP_SP_GAUGE);
        // EXP counts progress within the level: base 100, next 200, exp 150 gives 156 / (100 / 50)
        // = 78 pixels.
        camp.campGauges[i][2] =
            gaugeLength(r.expNext - r.expLevelBase, r.exp - r.expLevelBase, CAMP_EXP_GAUGE);
    }
}

void enterCamp() {
    computeGauges();
    fade.fadeInActive = 1;
    // Music is restarted only on return from the volume screen, MIDI before MP3; -1 means nothing
    // was stopped.
    if (volumeScreen.returnToCamp == 1) {
        if (camp.returnMidi != -1) {
            playMidiLoop(camp.returnMidi);
            camp.returnMidi = -1;
        } else if (camp.returnMp3 != -1) {
            playMp3Loop(camp.returnMp3);
            camp.returnMp3 = -1;
        }
    }
    volumeScreen.returnToCamp = 0;
    // Only decided when unset, so returning from a sub-screen keeps the scene chosen on the first
    // entry; cancel sets it back to -1.
    if (camp.campReturnScene == -1) camp.campReturnScene = returnSceneFromMarks();
    camp.campState = 1;
}

void goTo(int32_t scene) {
    leaveScene(SLOT_CAMP, scene);
}

void confirm() {
    // State 0 makes the next visit run enterCamp again, so gauges reflect changes made in the
    // sub-screen.
    camp.campState = 0;
    switch (camp.campCursor) {
        case CAMP_ITEMS:
            playSe(SE_CONFIRM);
            goTo(SCENE_ITEMS);
            break;
        case CAMP_EQUIPMENT:
        case CAMP_MEMBERS:
            playSe(SE_CONFIRM);
            camp.charTab = camp.campCursor == CAMP_EQUIPMENT ? CHAR_TAB_EQUIPMENT : CHAR_TAB_STATUS;
            goTo(SCENE_CHARACTER);
            break;
        case CAMP_FORMATION:
            playSe(SE_CONFIRM);
            goTo(SCENE_FORMATION);
            break;
        case CAMP_INPUT_MODE:
            // The menu stays open and enters again.
            playSe(SE_CONFIRM);
            switchInputMode();
            break;
        default:
            // The default is the volume command, since the cursor is clamped to
            // 0..CAMP_LAST_COMMAND; the music stopped is kept for enterCamp to restart.
            camp.returnMidi = stopAllMidi();
            camp.returnMp3 = stopAllMp3();
            playSe(SE_CONFIRM);
            goTo(SCENE_VOLUME);
            volumeScreen.returnToCamp = 1;
            break;
    }
}

void drawGauge(int x, int y, const GaugePicture& g, int32_t length) {
    drawSheetRect(x, y, sheets.window, g.frame);
    // The fill sits one pixel inside the frame; a length of 0 draws the empty frame only.
    if (length > 0)
        drawSheetRect(x + 1, y + 1, sheets.window,
                      SheetRect{g.fillX, g.fillY, g.fillX + length, g.fillY + 1});
}

void drawMember(int i, const UnitRecord& r) {
    // Rows 31 pixels apart: the seventh member's "EXP" and its gauge end at y 222, clear
    // of the input-mode line at y 226.
    int y = 6 + kMemberRowPitch * i;
    char line[96];
    // A name of twenty bytes reaches x 178: the level line goes under it, right of the
    // gauges, with the ailment icons beside the name and "EXP" left of its gauge.
    drawShadowText(fonts.fontSmall, 78, y, r.name, 255, 255, 255);
    // The full-width spaces separate the level, HP and SP fields on one line under the name.
    std::snprintf(line, sizeof(line), "%s %2d　%s %4d%s%4d　%s %3d%s%3d", "Lv", r.level, "HP", r.hp,
                  "/", maxHp(r), "SP", r.sp, "/", maxSp(r));
    drawShadowText(fonts.fontSmall, 158, y + 11, line, 255, 255, 255);
    drawShadowText(fonts.fontSmall, 141, y + 20, "EXP", 255, 255, 255);
    for (int a = 0; a < AILMENT_COUNT; ++a) {
        if (r.ailment[a] == 1)
            drawSheetRect(182 + 8 * a, y + 1, sheets.window, SheetRect{8 * a, 80, 8 * a + 8, 88});
    }
    drawGauge(78, y + 14, kHpGauge, camp.campGauges[i][0]);
    drawGauge(78, y + 20, kSpGauge, camp.campGauges[i][1]);
    drawGauge(158, y + 24, kExpGauge, camp.campGauges[i][2]);
}

}  // namespace

int32_t gaugeLength(int32_t maximum, int32_t current, int32_t width) {
    if (current == 0 || maximum == 0) return 0;
    // max 120, current 30, width 60: 60 / (120 / 30) gives 15 pixels; the zero check keeps current
    // 0 from dividing by zero.
    return gaugeFill(width / (static_cast<double>(maximum) / current), width);
}

void updateCamp() {
    if (camp.campState == 0) {
        enterCamp();
        return;
    }
    if (fade.fadeInActive) return;
    if (pressCancel) {
        playSe(SE_CLOSE);
        int32_t back = camp.campReturnScene;
        field.campFromField = 0;
        storyLink.fromStorySelect = 0;
        camp.campState = 0;
        camp.campReturnScene = -1;
        goTo(back);
        return;
    }
    // Down on the last command moves to 6 with no sound, then the clamp below puts it back at 5.
    if (isDown(dirRepeat)) {
        camp.campCursor += 1;
        if (camp.campCursor <= CAMP_LAST_COMMAND) playSe(SE_CURSOR);
    }
    if (isUp(dirRepeat) && camp.campCursor > 0) {
        camp.campCursor -= 1;
        playSe(SE_CURSOR);
    }
    if (camp.campCursor < 0) camp.campCursor = 0;
    if (camp.campCursor > CAMP_LAST_COMMAND) camp.campCursor = CAMP_LAST_COMMAND;
    if (pressConfirm) confirm();
}

void drawCamp() {
    drawSheetRect(0, 0, sheets.zengamen, kBackground);
    for (int i = 0; i <= CAMP_LAST_COMMAND; ++i)
        drawShadowText(fonts.fontSmall, 12, 6 + 12 * i, kCommands[i], 255, 255, 255);

    char value[48];
    int32_t enemies = 0;
    // Enemy shows the sum of every defeat counter.
    for (int32_t n : party.defeatCounters) enemies += n;
    const char* labels[4] = {"Gold", "Skill Point", "Play Time", "Enemy"};
    for (int row = 0; row < 4; ++row) {
        // Rows 24 pixels apart from y 126, each a label with its value 12 pixels below.
        int y = 126 + 24 * row;
        drawShadowText(fonts.fontSmall, 12, y, labels[row], 255, 255, 255);
        switch (row) {
            case 0:
                std::snprintf(value, sizeof(value), "%10d", party.gold);
                break;
            case 1:
                std::snprintf(value, sizeof(value), "%10d", party.skillPoints);
                break;
            case 2:
                std::snprintf(value, sizeof(value), "%4d%s%02d%s%02d", playClock.playHours, ":",
                              playClock.playMinutes, ":", playClock.playSeconds);
                break;
            default:
                std::snprintf(value, sizeof(value), "%10d", enemies);
                break;
        }
        drawShadowText(fonts.fontSmall, 12, y + 12, value, 255, 255, 255);
    }

    for (int i = 0; i < CAMP_ROWS_SHOWN; ++i) {
        const UnitRecord& r = party.roster[i];
        // Drawing stops at the first inactive member, so members after a gap in the roster are not
        // shown.
        if (r.active != 1) break;
        drawMember(i, r);
    }
    drawShadowText(fonts.fontSmall, 8, 226,
                   input.keyboardMode == 1 ? "※現在は【キーボード入力】モードです。"
                                           : "※現在は【ジョイスティック入力】モードです。",
                   255, 255, 255);
    // The pulse animation steps from the draw call, one step per drawn frame, and only while the
    // menu is running.
    if (camp.campState == 1) {
        stepFrameAnim(pulseAnim);
        int32_t f = pulseAnim.frame;
        // The cursor moves 12 pixels per command, three pixels below each command row's y.
        drawSheetRect(2, 9 + 12 * camp.campCursor, sheets.window,
                      SheetRect{80 * f, kCursorY, 80 * f + 10, kCursorY + 10});
    }
}

void resetCamp() {
    camp = CampState{};
}
