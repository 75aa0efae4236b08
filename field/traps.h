// SPDX-License-Identifier: GPL-3.0-or-later
// Traps and floor effects: a trap's immediate effect, the short effect animation played
// over the paused field, then a fall through a pit or a damage line shown for three
// seconds. Scripts use the same damage line.
#pragma once

#include <cstdint>

#include "base/draw.h"

enum : int32_t {
    TRAP_PIT = 1,
    TRAP_DAMAGE = 2,
    TRAP_AILMENT = 3,
    TRAP_HP = 18,
    TRAP_SP = 19,
    EFFECT_COUNT = 10,
    EFFECT_ANIMATING = 0,
    EFFECT_LINE = 1,
    DAMAGE_LINE_FRAMES = 180,
    DAMAGE_LINE_BYTES = 70,
};

// One row of the effect table: the frame sequence, the row of the trap-animation sheet
// (48 x effect number) and whether it is playing.
struct EffectRecord {
    FrameAnim anim;
    int32_t sheetRow;
    int32_t playing;
};

struct FloorEffectState {
    EffectRecord effects[EFFECT_COUNT] = {};
    int32_t effectNumber = 0;
    int32_t effectPhase = EFFECT_ANIMATING;
    int32_t effectTimer = 0;
    char damageLine[DAMAGE_LINE_BYTES + 1] = {};
    int32_t fieldPaused = 0;  // the field does nothing while set
    int32_t trapSlot = 0;     // live slot and script word of the trap command
    int32_t trapPc = 0;
};
extern FloorEffectState floorEffect;

// The floor-effect scene takes over with effect `trapNumber` for the trap command at
// the running script position (a stepped-on trap's, else the current event's). The
// interpreter has already applied HP and SP damage; an ailment trap's ailment is set
// here.
void startFloorEffect(int32_t trapNumber);
// The same for an explicit event slot and command position.
void startTrap(int32_t slot, int32_t pc);
void showDamageLine(int32_t type, int32_t amount);
void endFloorEffect();
// True while the party falls through a pit (the leader is not drawn).
bool pitFalling();

void updateFloorEffect();
void drawFloorEffect();
void resetFloorEffect();
