// SPDX-License-Identifier: GPL-3.0-or-later
// The battle scene (SCENE_BATTLE) and the battle result scene (SCENE_BATTLE_RESULT):
// the operations the phases share across the battle's files.
#pragma once

#include <cstdint>

struct BattleEffect;

void battleUpdate();
void battleDraw();
void setupBattle();

// Phase handlers (one per phase that other files run).
void chooseEnemyTarget();
void startVictory();
// No party slot is alive: the awakening of the watched unit or the defeat.
void defeatRule(int32_t foundInPhase);
void updateWiped();
void updateAwakening();
void updateSpoils();
void updateLeave();
// Spoils of an enemy killed by `killer` (-1: no unit, e.g. ailment damage).
void addSpoils(int killer, int enemySlot);

// Animation shared by the phases: attack steps, the walk back, effects, numbers.
void startAttackStep(int slot, int step);
// The attacker jumps back home from where it stands.
void startJumpBack(int slot);
void stepAnimations();
void startEffect(int32_t number, int slot);
// The table row of the effect that plays (the plain hit for numbers without a row).
const BattleEffect* playingEffect();
void showNumber(int slot, int32_t value, int32_t kind);
// The fast-forward input: pad bit 16, Z or Space held.
bool fastForward();

// The item menu opened by the 道具 command has closed; itemUsed after a use.
void battleItemMenuClosed(bool itemUsed);

// Writes the party slots back to roster rows 0..3 (rows whose `active` is 1) and puts
// back the record the awakening saved.
void writePartyBack();
// The map's after-battle music, when the battle started music.
void restartFieldMusic();
