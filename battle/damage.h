// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of one attack: which techniques fire, whether the hit lands, how much
// damage it does, the ailments it builds up, stagger and stun, and weapon growth.
#pragma once

#include <cstdint>

#include "data/unit_record.h"
#include "data/weapons.h"

// The unit's weapon row, nullptr for a unit without a (valid) weapon.
const WeaponRecord* weaponOf(const UnitRecord& r);
// The weapon is magic and the unit may use it on `targets` targets now.
bool magicWeaponUsable(int slot, int targets);
// The unit attacks every enemy with a magic weapon it may use on all alive enemies.
bool allEnemiesMagic(int slot);
// Marks every alive unit of the side opposite `slot` in multiTargets.
void markAllOpponents(int slot);
int markedCount();

int testTechnique(int userA, int oppA, int userB, int oppB, int userLevel, int oppLevel, int t,
                  int userSlot);
void checkAttackTechniques(int actor, int target);
int resolveHit(int actor, int target);
int32_t calcDamage(int actor, int target);
void applyStagger(int actor, int target, int hit);
int learnWeaponGrowth(int actor, int target);
