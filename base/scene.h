// SPDX-License-Identifier: GPL-3.0-or-later
// The scene dispatcher. Every screen is a scene: an update and a draw operation and
// an activity flag. Once per frame the dispatcher reads the input, runs the updates of
// the active scenes in a fixed order, clears the pressed flags, runs the draws in
// another fixed order, steps the fades and, when a fade-out has ended, activates the
// scene waiting in `nextScene`.
#pragma once

#include <cstdint>

// Codes that name a scene in a request. -1 names none.
enum SceneCode : int32_t {
    SCENE_NONE = -1,
    SCENE_DESTINATION = 0,
    SCENE_FIELD = 1,
    SCENE_MESSAGE = 2,
    SCENE_CAMP = 3,
    SCENE_ITEMS = 4,
    SCENE_CHARACTER = 5,
    SCENE_BATTLE = 6,
    SCENE_BATTLE_RESULT = 7,
    SCENE_SHOP = 9,
    SCENE_TITLE = 15,
    SCENE_EVENT = 16,
    SCENE_ENDING = 17,
    SCENE_LOAD = 21,
    SCENE_SAVE = 22,
    SCENE_FORMATION = 100,
    SCENE_STORY_SELECT = 101,
    SCENE_VOLUME = 102,
    SCENE_CREATE = 104,
    SCENE_FLOOR_CLEAR = 105,
};

// One activity flag per scene; the last ones have no code and are set directly.
enum SceneSlot : int {
    SLOT_DESTINATION,
    SLOT_FIELD,
    SLOT_MESSAGE,
    SLOT_CAMP,
    SLOT_ITEMS,
    SLOT_CHARACTER,
    SLOT_BATTLE,
    SLOT_BATTLE_RESULT,
    SLOT_SHOP,
    SLOT_TITLE,
    SLOT_EVENT,
    SLOT_ENDING,
    SLOT_LOAD,
    SLOT_SAVE,
    SLOT_FORMATION,
    SLOT_STORY_SELECT,
    SLOT_VOLUME,
    SLOT_CREATE,
    SLOT_FLOOR_CLEAR,
    SLOT_FLOOR_EFFECT,
    SLOT_ENCOUNTER_WIPE,
    SLOT_SCREEN_SHAKE,
    SLOT_FLASH_OVERLAY,
    SLOT_TEXT_INPUT_OVERLAY,
    SLOT_COUNT,
};

enum : int32_t { FADE_STEP_NORMAL = 10, FADE_STEP_MENU = 50 };

struct SceneState {
    int32_t active[SLOT_COUNT] = {};
    int32_t nextScene = 0;
    // Frames each slot has been active since start-up (counted after the update pass).
    int64_t framesActive[SLOT_COUNT] = {};
    // A request for a slot without its update and draw has been reported.
    int32_t missingReported[SLOT_COUNT] = {};
};

struct FadeState {
    int32_t fadeOutActive = 0;
    int32_t fadeInActive = 0;
    int32_t sceneSwitchReady = 0;
    int32_t screenBrightness = 255;
};

struct PlayClock {
    int32_t playFrames = 0;
    int32_t playSeconds = 0;
    int32_t playMinutes = 0;
    int32_t playHours = 0;
};

extern SceneState scenes;
extern FadeState fade;
extern PlayClock playClock;

// The activity flag of a slot, by name in code: sceneFlag(SLOT_TITLE) = 1.
inline int32_t& sceneFlag(SceneSlot slot) {
    return scenes.active[slot];
}
// The slot a code names, or -1.
int slotForCode(int32_t code);
// The name of a slot as the state dump spells it.
const char* slotName(int slot);

void dispatchFrame();
// Activates the scene of `code`. A code with a slot but no update or draw installed
// is reported once on stderr and opens the story select instead.
void enterScene(int32_t code);
void stepFadeOut(int32_t step);
void stepFadeIn(int32_t step);
void tickPlayClock();
// The fade step for the pending scene: the menus fade fast.
int32_t fadeStepFor(int32_t code);

// Starts a scene switch: names the next scene and starts the fade-out; the switch
// happens at the end of the frame the fade reaches black.
void switchScene(int32_t next);
// A fade-out inside a scene (a picture change): no new scene is named, so its end
// re-enters the pending scene, which is still active.
void fadeOutInPlace();
// Names `next` and activates it at once, without a fade.
void cutToScene(int32_t next);
// Names the scene the encounter wipe switches to when its stripes are done (the wipe
// starts the fade-out itself).
void queueSceneAfterWipe(int32_t next);
// Leaving a scene the usual way: clear its flag, then switchScene.
void leaveScene(SceneSlot self, int32_t next);

void resetScenes();

// Scene operations by slot. Modules install theirs; an empty entry does nothing.
using SceneFn = void (*)();
struct SceneOps {
    SceneFn update = nullptr;
    SceneFn draw = nullptr;
};
void installScene(SceneSlot slot, SceneFn update, SceneFn draw);
// Called after every scene update (draw = false) and draw the dispatcher runs, with
// its slot: the benchmarks time the passes of a frame with it. None by default.
using ScenePass = void (*)(int slot, bool draw);
void setScenePassProbe(ScenePass probe);
// What is installed for a slot now.
SceneOps installedScene(SceneSlot slot);
// The update and draw orders, as slot lists (for tests and the state dump).
const SceneSlot* updateOrder(int* count);
const SceneSlot* drawOrder(int* count);
