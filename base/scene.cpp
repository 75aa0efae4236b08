// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/scene.h"

#include <cstdio>

#include "base/input.h"
#include "base/options_screen.h"
#include "platform/kit.h"

SceneState scenes;
FadeState fade;
PlayClock playClock;

namespace {

// Indexed by SceneSlot. Entries stay null until installScene fills them, and the dispatcher skips
// a null update or draw.
SceneOps gOps[SLOT_COUNT];
ScenePass gProbe = nullptr;

struct CodeSlot {
    int32_t code;
    SceneSlot slot;
};
// Maps the sparse request codes to dense slots by linear search. The last five slots have no
// entry, so they cannot be entered by code and are only set through their flags.
constexpr CodeSlot kCodeSlots[] = {
    {SCENE_DESTINATION, SLOT_DESTINATION},
    {SCENE_FIELD, SLOT_FIELD},
    {SCENE_MESSAGE, SLOT_MESSAGE},
    {SCENE_CAMP, SLOT_CAMP},
    {SCENE_ITEMS, SLOT_ITEMS},
    {SCENE_CHARACTER, SLOT_CHARACTER},
    {SCENE_BATTLE, SLOT_BATTLE},
    {SCENE_BATTLE_RESULT, SLOT_BATTLE_RESULT},
    {SCENE_SHOP, SLOT_SHOP},
    {SCENE_TITLE, SLOT_TITLE},
    {SCENE_EVENT, SLOT_EVENT},
    {SCENE_ENDING, SLOT_ENDING},
    {SCENE_LOAD, SLOT_LOAD},
    {SCENE_SAVE, SLOT_SAVE},
    {SCENE_FORMATION, SLOT_FORMATION},
    {SCENE_STORY_SELECT, SLOT_STORY_SELECT},
    {SCENE_VOLUME, SLOT_VOLUME},
    {SCENE_CREATE, SLOT_CREATE},
    {SCENE_FLOOR_CLEAR, SLOT_FLOOR_CLEAR},
};

// Must follow the SceneSlot order exactly; the static_assert below checks only the count.
constexpr const char* kSlotNames[] = {
    "SCENE_DESTINATION", "SCENE_FIELD",     "SCENE_MESSAGE",     "SCENE_CAMP",
    "SCENE_ITEMS",       "SCENE_CHARACTER", "SCENE_BATTLE",      "SCENE_BATTLE_RESULT",
    "SCENE_SHOP",        "SCENE_TITLE",     "SCENE_EVENT",       "SCENE_ENDING",
    "SCENE_LOAD",        "SCENE_SAVE",      "SCENE_FORMATION",   "SCENE_STORY_SELECT",
    "SCENE_VOLUME",      "SCENE_CREATE",    "SCENE_FLOOR_CLEAR", "floorEffect",
    "encounterWipe",     "screenShake",     "flashOverlay",      "textInputOverlay",
};

static_assert(sizeof(kSlotNames) / sizeof(kSlotNames[0]) == SLOT_COUNT, "one name per scene slot");

// Updates run in this order.
constexpr SceneSlot kUpdateOrder[] = {
    SLOT_DESTINATION,   SLOT_FIELD,        SLOT_SHOP,         SLOT_EVENT,        SLOT_CAMP,
    SLOT_ITEMS,         SLOT_TITLE,        SLOT_ENDING,       SLOT_CHARACTER,    SLOT_BATTLE,
    SLOT_BATTLE_RESULT, SLOT_FORMATION,    SLOT_STORY_SELECT, SLOT_FLOOR_EFFECT, SLOT_VOLUME,
    SLOT_CREATE,        SLOT_FLOOR_CLEAR,  SLOT_SAVE,         SLOT_LOAD,         SLOT_MESSAGE,
    SLOT_FLASH_OVERLAY, SLOT_SCREEN_SHAKE,
};

// Draws run in this order; later ones land on top. The message window draws over
// everything but the flash. The encounter wipe updates inside its draw.
constexpr SceneSlot kDrawOrder[] = {
    SLOT_DESTINATION,    SLOT_FIELD,
    SLOT_SHOP,           SLOT_EVENT,
    SLOT_TITLE,          SLOT_ENDING,
    SLOT_CAMP,           SLOT_ITEMS,
    SLOT_CHARACTER,      SLOT_BATTLE,
    SLOT_BATTLE_RESULT,  SLOT_FORMATION,
    SLOT_STORY_SELECT,   SLOT_TEXT_INPUT_OVERLAY,
    SLOT_FLOOR_EFFECT,   SLOT_VOLUME,
    SLOT_CREATE,         SLOT_FLOOR_CLEAR,
    SLOT_SAVE,           SLOT_LOAD,
    SLOT_ENCOUNTER_WIPE, SLOT_MESSAGE,
    SLOT_FLASH_OVERLAY,
};

// The same value goes to all three channels, a grey level from 0 (black) to 255 (full).
void applyBrightness() {
    kit::setBrightness(fade.screenBrightness, fade.screenBrightness, fade.screenBrightness);
}

}  // namespace

// Returns -1 for SCENE_NONE and for any code not in the table, so callers check before indexing by
// the result.
int slotForCode(int32_t code) {
    for (const CodeSlot& cs : kCodeSlots) {
        if (cs.code == code) return cs.slot;
    }
    return -1;
}

const char* slotName(int slot) {
    return (slot >= 0 && slot < SLOT_COUNT) ? kSlotNames[slot] : "";
}

// Replaces whatever the slot held before; installing nulls makes the slot do nothing again.
void installScene(SceneSlot slot, SceneFn update, SceneFn draw) {
    gOps[slot].update = update;
    gOps[slot].draw = draw;
}

void setScenePassProbe(ScenePass probe) {
    gProbe = probe;
}

SceneOps installedScene(SceneSlot slot) {
    return gOps[slot];
}

const SceneSlot* updateOrder(int* count) {
    *count = static_cast<int>(sizeof(kUpdateOrder) / sizeof(kUpdateOrder[0]));
    return kUpdateOrder;
}

const SceneSlot* drawOrder(int* count) {
    *count = static_cast<int>(sizeof(kDrawOrder) / sizeof(kDrawOrder[0]));
    return kDrawOrder;
}

// Counts 60 frames to a second. Hours are not capped. Example: 0h 59m 59s 59f rolls every field on
// the next tick to 1h 0m 0s 0f.
void tickPlayClock() {
    playClock.playFrames += 1;
    if (playClock.playFrames >= 60) {
        playClock.playFrames = 0;
        playClock.playSeconds += 1;
        if (playClock.playSeconds >= 60) {
            playClock.playSeconds = 0;
            playClock.playMinutes += 1;
            if (playClock.playMinutes >= 60) {
                playClock.playMinutes = 0;
                playClock.playHours += 1;
            }
        }
    }
}

// sceneSwitchReady is cleared first, so a finished fade triggers at most one entry even when the
// code is none or unknown. Other scenes' flags are not touched here.
void enterScene(int32_t code) {
    fade.sceneSwitchReady = 0;
    if (code == SCENE_NONE) return;
    int slot = slotForCode(code);
    if (slot < 0) return;
    if (gOps[slot].update == nullptr || gOps[slot].draw == nullptr) {
        if (!scenes.missingReported[slot]) {
            scenes.missingReported[slot] = 1;
            std::fprintf(stderr, "scene %d (%s) has no update or draw; opening the story select\n",
                         code, kSlotNames[slot]);
        }
        // The fallback relies on the story select being installed.
        slot = SLOT_STORY_SELECT;
    }
    scenes.active[slot] = 1;
}

// Brightness is applied every frame, whether a fade is running or not. Example: step 10 from 255
// reaches 5 after 25 frames, and the 26th frame clamps to 0 and sets sceneSwitchReady. Step 50
// takes 6 frames: 205, 155, 105, 55, 5, then 0.
void stepFadeOut(int32_t step) {
    if (fade.fadeOutActive == 1) {
        fade.screenBrightness -= step;
        if (fade.screenBrightness <= 0) {
            fade.screenBrightness = 0;
            fade.fadeOutActive = 0;
            fade.sceneSwitchReady = 1;
        }
    }
    applyBrightness();
}

// Moves brightness only while fadeInActive is 1. Nothing in this file sets that flag.
void stepFadeIn(int32_t step) {
    if (fade.fadeInActive == 1) {
        fade.screenBrightness += step;
        if (fade.screenBrightness >= 255) {
            fade.screenBrightness = 255;
            fade.fadeInActive = 0;
        }
    }
    applyBrightness();
}

// The step follows the scene being switched to, and the same step is used for that frame's
// fade-out and fade-in.
int32_t fadeStepFor(int32_t code) {
    switch (code) {
        case SCENE_CAMP:
        case SCENE_ITEMS:
        case SCENE_CHARACTER:
        case SCENE_FORMATION:
            return FADE_STEP_MENU;
        default:
            return FADE_STEP_NORMAL;
    }
}

// The current scene's flag stays set; leaveScene is the call that also clears it.
void switchScene(int32_t next) {
    scenes.nextScene = next;
    fade.fadeOutActive = 1;
}

// nextScene keeps its value, so when the fade ends enterScene sets that scene's flag again.
void fadeOutInPlace() {
    fade.fadeOutActive = 1;
}

// Touches neither the fade nor sceneSwitchReady, so any fade already running continues.
void cutToScene(int32_t next) {
    scenes.nextScene = next;
    int slot = slotForCode(next);
    if (slot >= 0) scenes.active[slot] = 1;
}

void queueSceneAfterWipe(int32_t next) {
    scenes.nextScene = next;
}

void leaveScene(SceneSlot self, int32_t next) {
    scenes.active[self] = 0;
    switchScene(next);
}

namespace {

// Calls the probe after each draw it runs, with draw = true.
void drawScenes() {
    for (SceneSlot slot : kDrawOrder) {
        if (scenes.active[slot] && gOps[slot].draw) {
            gOps[slot].draw();
            if (gProbe) gProbe(slot, true);
        }
    }
}

}  // namespace

void dispatchFrame() {
    // The options screen (F1) pauses the game: the scenes are only drawn under it.
    if (optionsScreenFrame()) {
        // While the options screen is open there is no clock tick, no input, no update and no fade
        // step, so brightness and pending switches wait.
        drawScenes();
        drawOptionsScreen();
        drawScreenshotNotice();
        return;
    }
    // The play clock counts only frames that are not paused.
    tickPlayClock();
    // Input is read before any update so every scene sees the same state. The pressed flags are
    // cleared after the update pass, so within a frame only the updates see a press.
    readInput();
    for (SceneSlot slot : kUpdateOrder) {
        if (scenes.active[slot] && gOps[slot].update) {
            gOps[slot].update();
            if (gProbe) gProbe(slot, false);
        }
    }
    // A scene activated during this update pass already counts this frame.
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        if (scenes.active[slot]) scenes.framesActive[slot] += 1;
    clearPressedFlags();
    drawScenes();
    // Fades step after drawing, so a scene entered at the end of this frame first updates on the
    // next one.
    int32_t step = fadeStepFor(scenes.nextScene);
    stepFadeOut(step);
    stepFadeIn(step);
    drawScreenshotNotice();
    if (fade.sceneSwitchReady == 1) enterScene(scenes.nextScene);
}

// The installed operations and the probe survive a reset; only the state is cleared.
void resetScenes() {
    resetOptionsScreen();
    scenes = SceneState{};
    fade = FadeState{};
    playClock = PlayClock{};
}
