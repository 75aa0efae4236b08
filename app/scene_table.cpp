// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scene_table.h"

#include "app/title.h"
#include "base/overlays.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/result.h"
#include "battle/traits.h"
#include "field/field.h"
#include "field/floors.h"
#include "field/map_data.h"
#include "field/traps.h"
#include "menus/camp.h"
#include "menus/character.h"
#include "menus/creation.h"
#include "menus/formation.h"
#include "menus/items.h"
#include "menus/shop.h"
#include "menus/volume.h"
#include "save/save_screens.h"
#include "story/destinations.h"
#include "story/ending.h"
#include "story/interpreter.h"
#include "story/message_window.h"

namespace {

// The battle scene resets two modules, so its row needs this wrapper.
void resetBattleScene() {
    resetBattle();
    resetTraitBattle();
}

// In slot order; a test checks that every slot has its row.
constexpr SceneWiring kWiring[] = {
    {SLOT_DESTINATION, updateDestinationSelect, drawDestinationSelect, resetStorySelect},
    {SLOT_FIELD, updateField, drawField, resetField},
    {SLOT_MESSAGE, updateMessageWindow, drawMessageWindow, resetMessageWindow},
    {SLOT_CAMP, updateCamp, drawCamp, resetCamp},
    {SLOT_ITEMS, updateItemMenu, drawItemMenu, resetItemMenu},
    {SLOT_CHARACTER, updateCharacter, drawCharacter, resetCharacter},
    {SLOT_BATTLE, battleUpdate, battleDraw, resetBattleScene},
    {SLOT_BATTLE_RESULT, updateBattleResult, drawBattleResult, resetBattleResult},
    {SLOT_SHOP, updateShop, drawShop, resetShop},
    {SLOT_TITLE, updateTitle, drawTitle, resetTitle},
    {SLOT_EVENT, updateEventRunner, drawEventRunner, resetEvents},
    {SLOT_ENDING, updateEnding, drawEnding, resetEnding},
    {SLOT_LOAD, updateLoad, drawLoad, resetSaveScreens},
    {SLOT_SAVE, updateSave, drawSave, nullptr},  // reset with the load screen
    {SLOT_FORMATION, updateFormation, drawFormation, resetFormation},
    {SLOT_STORY_SELECT, updateStorySelect, drawStorySelect, nullptr},  // with destinations
    {SLOT_VOLUME, updateVolume, drawVolume, resetVolumeScreen},
    {SLOT_CREATE, updateCreation, drawCreation, resetCreation},
    {SLOT_FLOOR_CLEAR, updateFloorClear, drawFloorClear, resetFloors},
    {SLOT_FLOOR_EFFECT, updateFloorEffect, drawFloorEffect, resetFloorEffect},
    {SLOT_ENCOUNTER_WIPE, nullptr, drawEncounterWipe, resetOverlays},  // updates in its draw
    {SLOT_SCREEN_SHAKE, updateScreenShake, nullptr, nullptr},          // with the overlays
    {SLOT_FLASH_OVERLAY, updateFlash, drawFlash, nullptr},             // with the overlays
    {SLOT_TEXT_INPUT_OVERLAY, nullptr, drawChoiceOverlay, nullptr},    // with the runner
};
// Adding a slot without a matching row fails the build.
static_assert(sizeof(kWiring) / sizeof(kWiring[0]) == SLOT_COUNT, "one row per scene slot");

// Checked at compile time: row i must hold slot i, so the table lines up with the slot numbers.
constexpr bool rowsInSlotOrder() {
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (kWiring[i].slot != i) return false;
    return true;
}
static_assert(rowsInSlotOrder(), "rows in slot order");

// The overlays draw and change the field and the event runner through these.
bool mapHasBattleMusic() {
    const MapHeader& h = currentHeader();
    // True unless both battle music fields hold -1.
    return h.f[HDR_BATTLE_MUSIC_1] != -1 || h.f[HDR_BATTLE_MUSIC_2] != -1;
}
bool scriptOpenedBattle() {
    // True only when fixedBattle is exactly 1.
    return events.fixedBattle == 1;
}

}  // namespace

const SceneWiring* sceneWiring(int* count) {
    *count = SLOT_COUNT;
    return kWiring;
}

void installScenes() {
    // Null update or draw entries are passed to the dispatcher as they are.
    for (const SceneWiring& w : kWiring) installScene(w.slot, w.update, w.draw);
    // The overlays reach the field and event runner only through these hooks, which are set once
    // the scenes are in place.
    setOverlayHooks(OverlayHooks{mapHasBattleMusic, scriptOpenedBattle, drawField, setRunnerBackground});
}

void resetSceneModules() {
    // Rows with a null reset are skipped, so each module's reset runs once even when it owns
    // several rows.
    for (const SceneWiring& w : kWiring)
        if (w.reset) w.reset();
}
