// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/volume.h"

#include <cstdio>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/cursor.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "base/settings.h"

// Drives the volume screen with a step machine updated once per frame. Entering stops the music
// and fades in, the menu then picks one of three editors or leaves, and an editor changes its
// volume while a sample loops. The editor array holds one state per row; only the row chosen from
// the menu is set to EDITOR_START, and runEditor is called for all three so that this one
// advances. Leaving writes the settings and switches to the camp or the title scene according to
// returnToCamp.
VolumeScreenState volumeScreen;

namespace {

enum : int { SE_CONFIRM = 0, SE_CANCEL = 7, SE_CURSOR = 9, SE_STEP = 18 };
enum : int { SAMPLE_MIDI = 48, SAMPLE_MP3 = 0 };

constexpr const char* kLabels[10] = {
    "音楽の音量変更(.mid)",
    "音楽の音量変更(.mp3)",
    "効果音の音量変更(.wav)",
    "戻る",
    "",
    "",
    "",
    "",
    "",
    "",
};
constexpr const char* kValueFormats[3] = {"音楽(mid)の音量　%3d", "音楽(mp3)の音量　%3d",
                                          "効果音の音量　%3d"};

constexpr SheetRect kPanelBacking = {0, 1152, 128, 1286};
constexpr SheetRect kPanelFrame = {0, 1286, 128, 1420};

// Editor 2, and any other number, falls through to the effect volume.
int32_t* editorValue(int editor) {
    switch (editor) {
        case VOLUME_ROW_MIDI:
            return &volumes.midiVolume;
        case VOLUME_ROW_MP3:
            return &volumes.mp3Volume;
        default:
            return &volumes.seVolume;
    }
}

void applyEditor(int editor, int32_t value) {
    switch (editor) {
        case VOLUME_ROW_MIDI:
            setMidiVolume(value);
            break;
        case VOLUME_ROW_MP3:
            setMp3Volume(value);
            break;
        default:
            setSeVolume(value);
            break;
    }
}

void leave() {
    stopMusic();
    playSe(SE_CANCEL);
    sceneFlag(SLOT_VOLUME) = 0;
    volumeScreen.step = VOLUME_ENTER;
    // Settings are written on every exit, whether or not a value changed.
    writeSettings();
    switchScene(volumeScreen.returnToCamp ? SCENE_CAMP : SCENE_TITLE);
}

void runEditor(int editor) {
    int32_t& state = volumeScreen.editor[editor];
    // The first editing frame only starts the sample, MIDI 48 for the MIDI row, MP3 0 for the MP3
    // row and none for effects, and reads no input.
    if (state == EDITOR_START) {
        if (editor == VOLUME_ROW_MIDI) playMidiLoop(SAMPLE_MIDI);
        if (editor == VOLUME_ROW_MP3) playMp3Loop(SAMPLE_MP3);
        state = EDITOR_EDITING;
        return;
    }
    if (state != EDITOR_EDITING) return;
    int32_t& value = *editorValue(editor);
    value = moveCursorVInverted(value, 0, 255, SE_CURSOR);
    if (isRight(dirRepeat)) {
        // Steps of 15 clamp at the ends: 240 and anything above it become 255, 10 becomes 0, and
        // 30 becomes 15.
        value = value > 240 ? 255 : value + 15;
        playSe(SE_STEP);
    } else if (isLeft(dirRepeat)) {
        value = value < 15 ? 0 : value - 15;
        playSe(SE_STEP);
    }
    // Applied every frame, so the sample follows the value as it changes; confirm and cancel both
    // keep the new value.
    applyEditor(editor, value);
    if (pressConfirm || pressCancel) {
        state = EDITOR_IDLE;
        volumeScreen.step = VOLUME_MENU;
        stopMusic();
        playSe(SE_CONFIRM);
    }
}

}  // namespace

void updateVolume() {
    if (volumeScreen.step == VOLUME_ENTER) {
        volumeScreen.step = VOLUME_MENU;
        fade.fadeInActive = 1;
        stopMusic();
    }
    // The entry frame sets the fade and then returns here, so the menu reads no input until the
    // fade ends.
    if (fade.fadeInActive) return;
    switch (volumeScreen.step) {
        case VOLUME_MENU:
            volumeScreen.cursor = moveCursorV(volumeScreen.cursor, 0, 3, SE_CURSOR);
            // Rows 0..2 open their editor; the MIDI row stops the current music here, and its
            // sample starts on the next frame.
            if (pressConfirm && volumeScreen.cursor <= VOLUME_ROW_SE) {
                playSe(SE_CONFIRM);
                volumeScreen.step = VOLUME_EDIT;
                volumeScreen.editor[volumeScreen.cursor] = EDITOR_START;
                if (volumeScreen.cursor == VOLUME_ROW_MIDI) stopMusic();
            } else if (pressCancel || (pressConfirm && volumeScreen.cursor == VOLUME_ROW_BACK)) {
                leave();
            }
            break;
        case VOLUME_EDIT:
            for (int editor = 0; editor < 3; ++editor) runEditor(editor);
            break;
        default:
            break;
    }
}

void drawVolume() {
    if (volumeScreen.step == VOLUME_MENU) {
        drawSheetRectBlend(2, 2, sheets.window, kPanelBacking, 1, 128);
        drawSheetRect(2, 2, sheets.window, kPanelFrame);
        // All ten label rows are drawn, and the last six are empty.
        for (int i = 0; i < 10; ++i) {
            drawShadowText(fonts.fontList, 8, 8 + 14 * i, kLabels[i],
                           selColor(i, volumeScreen.cursor), 255, 255);
        }
    } else if (volumeScreen.step == VOLUME_EDIT) {
        for (int editor = 0; editor < 3; ++editor) {
            // Only an editor in EDITOR_EDITING is shown, so nothing appears on its starting frame.
            if (volumeScreen.editor[editor] != EDITOR_EDITING) continue;
            char line[64];
            std::snprintf(line, sizeof(line), kValueFormats[editor], *editorValue(editor));
            drawShadowText(fonts.fontList, 64, 112, line, 255, 255, 255);
            drawShadowText(fonts.fontList, 64, 126, "0～255の値で設定（↑↓←→で変更）", 255, 255,
                           255);
        }
    }
}

void resetVolumeScreen() {
    // Also clears cursor and returnToCamp, which otherwise persist between visits.
    volumeScreen = VolumeScreenState{};
}
