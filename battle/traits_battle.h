// SPDX-License-Identifier: GPL-3.0-or-later
// The 特異 command: the trait chosen on the character screen's trait page is paid for
// with dark matter and played out here, by its effect code (the shared kinds 1000..1008
// and the traits with an effect of their own). The formulas are free functions so that
// they can be checked without a battle.
#pragma once

#include <cstdint>

#include "battle/battle_state.h"
#include "data/unit_record.h"

enum : int32_t {
    TRAIT_KIND_FIRST = 1000,
    TRAIT_KIND_DARK_MATTER = 1000,
    TRAIT_KIND_LEVEL_DAMAGE = 1001,
    TRAIT_KIND_MATTER_DAMAGE = 1002,
    TRAIT_KIND_BOOST = 1003,
    TRAIT_KIND_BREAK = 1004,
    TRAIT_KIND_HEAL = 1006,
    TRAIT_KIND_STUN = 1007,
    TRAIT_KIND_COUNT = 9,
};

// Running totals since start-up (the harness dump shows them).
struct BattleTally {
    int64_t commandsUsed[COMMAND_ROWS] = {};
    int64_t traitEffects[TRAIT_KIND_COUNT] = {};
};
extern BattleTally battleTally;
void countCommand(int command);
const char* commandName(int command);

// 0 usable, else 1 not learned, 2 too little dark matter, 6 condition too low.
int traitAvailability(const UnitRecord& r, int t, const int32_t* darkMatter);
// The trait page's answer for trait t: 0 to use it, else the refusal text's number 1..8.
// `standing`: party slots 0..3 holding a present member that is not down.
int traitUseRefusal(const UnitRecord& r, int t, const int32_t* darkMatter, bool fixedBattle,
                    int standing);
const char* traitRefusalText(int reason);

// Success chance of one target: base rate less the target's evasion, 0..99; `rate` when
// the base rate is -1.
int traitChance(int baseRate, int rate, int evasion);
int32_t traitHeal(int knowledge, int level, int lightAffinity);
// A stat change of sub-kind `subKind` with value v on a slot's buffs; sign -1 takes it
// back. Halves hp for sub-kind 1300 when adding.
void traitStatChange(int subKind, int v, const UnitRecord& base, int32_t* buff, int32_t& hp,
                     int sign);

// PHASE_TRAIT and the character screen's answer (-1 cancel).
void updateTraitPhase();
void battleTraitChosen(int t);
// The end of a unit effect that changed stats or affinities.
void undoUnitEffect(int t, int slot);
// Time stop stops the music; its end plays it again.
void pauseTimeStopMusic();
void resumeTimeStopMusic();
// A trait that strikes several slots goes on with the next marked one.
void traitStrikeNext(int slot);
