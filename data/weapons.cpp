// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/weapons.h"

namespace {
// Bonus index 0..4 feeds strength, magic, agility, hit and skill, in that order.
const int BONUS_STATS[WEAPON_BONUS_STATS] = {STAT_STR, STAT_MAG, STAT_AGI, STAT_HIT, STAT_SKL};
const char* const MEANS_LABELS[2] = {"物理", "魔法"};
const char* const CATEGORY_LABELS[7] = {"短剣", "剣", "槍", "槌", "弓", "拳", "銃"};
const char* const AREA_LABELS[7] = {"単体前列", "単体",   "縦一列",  "横一列",
                                    "全体",     "前列全体", "後列全体"};
}  // namespace

const WeaponRecord& weapon(int n) { return weaponTable[(n >= 0 && n < WEAPON_COUNT) ? n : 0]; }

int weaponStatBonus(int n, int p, int i) {
    if (n < 0 || n >= WEAPON_COUNT || i < 0 || i >= WEAPON_BONUS_STATS) return 0;
    // For example, fixedBonus 3, perLevelBonus 2 and proficiency 4 give 3 + 4 × 2 = 11. Unlike
    // weapon(), an out-of-range row or index yields 0 rather than row 0's values.
    return weaponTable[n].fixedBonus[i] + p * weaponTable[n].perLevelBonus[i];
}

// An out-of-range index returns 0, which is also STAT_STR, so the result is not a sentinel.
int weaponBonusStat(int i) { return (i >= 0 && i < WEAPON_BONUS_STATS) ? BONUS_STATS[i] : 0; }

const char* attackMeansLabel(int means) {
    return (means >= 0 && means < 2) ? MEANS_LABELS[means] : "";
}
const char* weaponCategoryLabel(int category) {
    return (category >= 0 && category < 7) ? CATEGORY_LABELS[category] : "";
}
const char* weaponAreaLabel(int area) { return (area >= 0 && area < 7) ? AREA_LABELS[area] : ""; }
