// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/overlays.h"

#include <cstdlib>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/scene.h"

Overlays overlays;

namespace {

// resetOverlays replaces only `overlays`, so the hooks stay installed.
OverlayHooks gHooks;  // installed with the scenes; kept across resets

enum : int { SE_WIPE = 180 };
// Per-frame growth of a stripe, picked at random for each stripe.
constexpr int32_t kWipeGrowth[3] = {20, 32, 40};

}  // namespace

void drawEncounterWipe() {
    EncounterWipe& w = overlays.wipe;
    // First call: empty stripes and the sound, with nothing drawn this frame.
    if (w.step == 0) {
        for (int32_t& len : w.lineLength) len = 0;
        playSe(SE_WIPE);
        w.step = 1;
        return;
    }
    if (w.step == 1) {
        // The hook says whether the map has battle music; only then is the map's music stopped.
        if (gHooks.mapHasBattleMusic && gHooks.mapHasBattleMusic()) stopMusic();
        w.step = 2;
        return;
    }
    if (w.step == 2) {
        for (int32_t& len : w.lineLength)
            if (len <= 319) len += kWipeGrowth[std::rand() % 3];
        w.frame += 1;
        if (w.frame >= WIPE_FRAMES) w.step = 3;
    }
    // Step 3 also runs on the frame step 2 reaches WIPE_FRAMES, and it still draws below before
    // the new scene shows.
    if (w.step == 3) {
        w.frame = 0;
        w.step = 0;
        sceneFlag(SLOT_ENCOUNTER_WIPE) = 0;
        switchScene(scenes.nextScene);  // the scene the wipe was started for
    }
    // Steps 2 and 3 draw: the field under the stripes unless a script opened the battle.
    bool scripted = gHooks.scriptOpenedBattle && gHooks.scriptOpenedBattle();
    if (!scripted && gHooks.drawField) gHooks.drawField();
    for (int i = 0; i < WIPE_LINES; ++i) {
        // Stripe i is row i of the wipe's 240-row block in the sheet, drawn as lineLength[i]
        // pixels wide and one pixel high.
        int32_t y = WIPE_SHEET_ROW * 240 + i;
        drawSheetRectBlend(0, i, sheets.zengamen, SheetRect{0, y, w.lineLength[i], y + 1}, 1, 168);
    }
}

void updateScreenShake() {
    ScreenShake& s = overlays.shake;
    // Runs duration + 1 moving frames, then clears the shake and its scene flag.
    if (s.frame > s.duration) {
        s = ScreenShake{};
        sceneFlag(SLOT_SCREEN_SHAKE) = 0;
        return;
    }
    s.frame += 1;
    // The offset alternates: -4 on odd frames and back to 0 on even ones, so the screen jumps
    // between two positions.
    int32_t d = s.frame % 2 == 0 ? 4 : -4;
    s.offsetX += d;
    s.offsetY += d;
}

void updateFlash() {
    FlashOverlay& f = overlays.flash;
    switch (f.step) {
        case 0:
            fadeOutInPlace();
            // `frames` sets the fade speed: 50 gives 5 per frame, so 255 reaches 0 in 51 frames.
            f.decrement = f.frames / 10.0;
            f.step = 1;
            break;
        case 1:
            // Waits for the fade-out, swaps the background while the screen is dark, then starts
            // the fade-in at full flash opacity.
            if (fade.fadeOutActive == 0) {
                if (gHooks.setRunnerBackground) gHooks.setRunnerBackground(f.newBackgroundY);
                f.opacity = 255.0;
                f.opacityInt = 255;
                fade.fadeInActive = 1;
                f.step = 2;
            }
            break;
        case 2:
            // The flash fades only after the fade-in has finished. At 0 it clears its scene flag
            // and returns to step 0.
            if (fade.fadeInActive == 0) {
                f.opacity -= f.decrement;
                f.opacityInt = static_cast<int32_t>(f.opacity);
                if (f.opacityInt <= 0) {
                    sceneFlag(SLOT_FLASH_OVERLAY) = 0;
                    f.opacity = 0.0;
                    f.opacityInt = 0;
                    f.decrement = 0.0;
                    f.step = 0;
                }
            }
            break;
        default:
            break;
    }
}

void drawFlash() {
    const FlashOverlay& f = overlays.flash;
    if (f.opacityInt <= 0) return;
    // The flash is one full 320 by 240 screen of the effect sheet, starting at sheetRow.
    drawSheetRectBlend(0, 0, sheets.effect, SheetRect{0, f.sheetRow, 320, f.sheetRow + 240},
                       f.blendMode, f.opacityInt);
}

void startScreenShake(int32_t duration) {
    // Starting over clears the frame count and offsets of any shake still running.
    overlays.shake = ScreenShake{};
    overlays.shake.duration = duration;
    sceneFlag(SLOT_SCREEN_SHAKE) = 1;
}

void startFlash(int32_t sheetRow, int32_t blendMode, int32_t frames, int32_t newBackgroundY) {
    // The flag is cleared by updateFlash once the opacity reaches 0.
    overlays.flash = FlashOverlay{};
    overlays.flash.sheetRow = sheetRow;
    overlays.flash.blendMode = blendMode;
    overlays.flash.frames = frames;
    overlays.flash.newBackgroundY = newBackgroundY;
    sceneFlag(SLOT_FLASH_OVERLAY) = 1;
}

void setOverlayHooks(const OverlayHooks& hooks) {
    gHooks = hooks;
}

void resetOverlays() {
    overlays = Overlays{};
}
