// SPDX-License-Identifier: GPL-3.0-or-later
// The constant weapon table. A unit's weapon is a row number and a proficiency, not an
// inventory item; the row gives the stat contribution, the way of attacking and the
// development targets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/unit_record.h"

enum : int32_t {
    WEAPON_COUNT = 250,
    WEAPON_NAME_BYTES = 21,
    WEAPON_TEXT_LINES = 5,
    WEAPON_TEXT_BYTES = 41,
    WEAPON_BONUS_STATS = 5,  // str, mag, agi, hit, skl
    WEAPON_TARGETS = 4,
};

enum : int32_t { MEANS_PHYSICAL = 0, MEANS_MAGIC = 1 };

struct WeaponRecord {
    int32_t id;
    char name[WEAPON_NAME_BYTES];
    char description[WEAPON_TEXT_LINES][WEAPON_TEXT_BYTES];
    char reserved230[2];
    int32_t fixedBonus[WEAPON_BONUS_STATS];
    int32_t proficiencyMax;
    int32_t perLevelBonus[WEAPON_BONUS_STATS];
    int32_t attackMeans;
    int32_t element;
    int32_t category;
    int32_t area;
    int32_t stepEffect[3];
    int32_t stepSpecial[3];
    int32_t reserved316[3];
    int32_t spCost;
    int32_t delay;
    int32_t staggerPower;
    int32_t stunPower;
    int32_t developsTo[WEAPON_TARGETS];
    int32_t techBonus[SKILL_WORDS];
    int32_t developGold;
    int32_t developItem;
};
static_assert(sizeof(WeaponRecord) == 516);
static_assert(offsetof(WeaponRecord, name) == 4);
static_assert(offsetof(WeaponRecord, description) == 25);
static_assert(offsetof(WeaponRecord, reserved230) == 230);
static_assert(offsetof(WeaponRecord, fixedBonus) == 232);
static_assert(offsetof(WeaponRecord, proficiencyMax) == 252);
static_assert(offsetof(WeaponRecord, perLevelBonus) == 256);
static_assert(offsetof(WeaponRecord, attackMeans) == 276);
static_assert(offsetof(WeaponRecord, element) == 280);
static_assert(offsetof(WeaponRecord, category) == 284);
static_assert(offsetof(WeaponRecord, area) == 288);
static_assert(offsetof(WeaponRecord, stepEffect) == 292);
static_assert(offsetof(WeaponRecord, stepSpecial) == 304);
static_assert(offsetof(WeaponRecord, reserved316) == 316);
static_assert(offsetof(WeaponRecord, spCost) == 328);
static_assert(offsetof(WeaponRecord, delay) == 332);
static_assert(offsetof(WeaponRecord, staggerPower) == 336);
static_assert(offsetof(WeaponRecord, stunPower) == 340);
static_assert(offsetof(WeaponRecord, developsTo) == 344);
static_assert(offsetof(WeaponRecord, techBonus) == 360);
static_assert(offsetof(WeaponRecord, developGold) == 508);
static_assert(offsetof(WeaponRecord, developItem) == 512);

extern const WeaponRecord weaponTable[WEAPON_COUNT];

// Row n; row 0 for a number out of range (callers test weaponId -1 first).
const WeaponRecord& weapon(int n);
// fixedBonus[i] + p x perLevelBonus[i].
int weaponStatBonus(int n, int p, int i);
// The unit stat each of the five weapon bonuses feeds.
int weaponBonusStat(int i);

const char* attackMeansLabel(int means);
const char* weaponCategoryLabel(int category);
const char* weaponAreaLabel(int area);
