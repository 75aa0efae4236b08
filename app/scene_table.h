// SPDX-License-Identifier: GPL-3.0-or-later
// Every scene the game runs, wired in one table: its flag slot, its update and draw,
// and the reset that puts its state back to its start-up values. Start-up installs
// the whole table and the state reset runs its resets, so the game and the tests
// see the same scenes.
#pragma once

#include "base/scene.h"

struct SceneWiring {
    SceneSlot slot;
    SceneFn update;
    SceneFn draw;
    SceneFn reset;  // null where a sibling row of the same module resets it
};

// The table, one row per slot.
const SceneWiring* sceneWiring(int* count);

// Puts every scene of the table into the dispatcher and removes anything else that
// was installed by hand.
void installScenes();

// Every scene module back to its start-up values.
void resetSceneModules();
