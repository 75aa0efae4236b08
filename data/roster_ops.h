// SPDX-License-Identifier: GPL-3.0-or-later
// Operations that change unit records in the live roster: weapon and equipment
// bonuses, proficiency, level-up, the physical condition, and recruiting, dismissing
// and reordering members. Every operation that moves records between roster rows
// rewrites the owner indices of the worn inventory entries.
#pragma once

#include <cstdint>

#include "data/unit_record.h"

enum : int32_t { NOTICE_BYTES = 51 };

// A one-line notice of what wearing or taking off an item changed ("" when nothing).
struct Notice {
    char text[NOTICE_BYTES];
};

void applyWeaponBonus(UnitRecord& r);
void removeWeaponBonus(UnitRecord& r);
void raiseProficiency(UnitRecord& r);

Notice applyItemBonuses(UnitRecord& r, int rosterIndex, int inventoryRow, int slot);
Notice removeItemBonuses(UnitRecord& r, int inventoryRow, int slot);

// The thirteen increments applied by one level (eleven stats, HP and SP maximum).
struct LevelUpResult {
    int32_t increment[GROWTH_COUNT];
};
LevelUpResult levelUp(UnitRecord& r);

void addCondition(UnitRecord& r, int amount);
void resetCondition(UnitRecord& r);
void conditionOnKill(UnitRecord& r);
void conditionOnFall(UnitRecord& r);
void conditionOnHit(UnitRecord& r);
// `partyUnits`: the battle's four party slots.
void conditionAfterBattle(UnitRecord* partyUnits);
void conditionAfterRest();

bool rejoinMember(int templateRow);
bool recruitMember(int templateRow);
bool joinMember(int templateRow);
void setMembership(int id, int flag);
void setAllMembership(int flag);
void compactRoster();
void swapRosterRows(int a, int b);

// Start-up stage 0: every row inactive, template 11 in row 0 with its weapon bonus.
void setupStartingRoster();
