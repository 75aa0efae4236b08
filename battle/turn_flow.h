// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the turn flow: the constants and helpers its files share and one handler per
// phase. The phases run in four files along the turn: the clock and the start of a
// turn; the command menu and target choice; the attack chain; the end of an action,
// KO and escape.
#pragma once

#include <cstdint>

#include "battle/battle_state.h"
#include "data/unit_record.h"

namespace turn {

enum : int32_t {
    SE_CHOSEN = 0,
    SE_HIT = 13,
    SE_HEAL = 15,
    SE_CANCEL = 7,
    SE_CURSOR = 18,
    SE_KILL = 27,
    SE_NOTICE = 28,
    SE_GROWTH = 29,
    SE_MENU_CHOICE = 32,
    SE_ACCUMULATE = 97,
    SE_REFUSED = 102,
    SE_MENU_OPEN = 125,
    SE_ESCAPED = 193,
    ITEM_LETTER_GUARD = 228,
    DELAY_ATTACK = 1450,
    DELAY_ALL_ENEMIES = 2500,
    DELAY_SACRIFICE = 3000,
    DELAY_ACCUMULATE = 1190,
    DELAY_DEFEND = 1200,
    DELAY_EVADE = 1250,
    DELAY_ESCAPE_FAILED = 1700,
    DELAY_RECOVERY = 1800,
    DELAY_ITEM = 1450,
    DEFAULT_WEAPON_DELAY = 100,
    NOTICE_FRAMES = 60,
    SHAKE_FRAMES = 30,
    GAUGE_FRAMES = 60,
    BANNER_FRAMES = 120,
    WALK_STEP = 6,
    EFFECT_POISON = 15,
    EFFECT_FROST = 16,
    EFFECT_CHI = 17,
    EFFECT_RECOVERY = 18,
    HEAL_NONE = 0,
    HEAL_CHI = 1,
    HEAL_RECOVERY = 2,
    HEAL_REGENERATE = 3,
    HEAL_REVIVE = 4,
};

// What the gauge phase is healing (set by the phase that starts the healing).
extern int32_t healKind;

UnitRecord& unitAt(int slot);
bool fixedBattle();
bool charmed(int slot);
// The slot range of the other side.
int otherFrom(int slot);
int otherTo(int slot);
void setDelay(int slot, int32_t delay);
int weaponDelay(int slot);
bool wearsItem(int slot, int itemId);
void swapActorTarget();
void clearFired();

// Clock and turn start.
void updateClock();
void updateTurnStart();
// Command menu and target choice.
void updateCommand();
void updateTarget();
void updateNotice();
// The attack chain.
void updateTechCheck();
void updateTechNotice();
void updateApproach();
void updateFollowUp();
void updateResolve();
void updateShake();
void updateGauge();
void updateEffect();
// The end of an action, KO and escape.
void updateKoCheck();
void updateSink();
void updateEndAction();
void updateEscapeFailed();
void updateEscaped();

}  // namespace turn
