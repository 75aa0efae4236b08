// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/unit_record.h"

namespace {

const char* const STAT_LABELS[GROWTH_COUNT] = {"力",   "体力", "魔力", "魔法耐性", "精神力",
                                               "速さ", "命中", "回避", "知識",     "技",
                                               "運",   "HP",   "SP"};
const char* const RACE_LABELS[RACE_COUNT] = {"人間", "妖魔", "魔族", "機械", "不死", "不明"};
const char* const ELEMENT_LABELS[ELEMENT_COUNT] = {"火", "水", "風", "土",
                                                   "雷", "光", "闇", "無"};
const char* const AILMENT_LABELS[AILMENT_COUNT] = {"猛毒", "麻痺", "石化", "凍傷",
                                                   "封魔", "魅了", "死亡"};
// There are eight screen rows: row 0 is the weapon, so the table holds EQUIP_SLOTS + 1 entries,
// and the last four rows share one accessory label.
const char* const EQUIP_SLOT_LABELS[EQUIP_SLOTS + 1] = {"腕", "頭", "体", "足",
                                                        "飾", "飾", "飾", "飾"};

// Bands from the top down; the lowest value of each band.
struct ConditionBand {
    int lowest;
    ConditionLabel label;
};
// conditionLabel takes the first band whose lowest value does not exceed the condition. The last
// band's bound is the smallest int32, so every value matches some band. It is spelled as a
// subtraction because 2147483648 is not an int literal.
const ConditionBand CONDITION_BANDS[CONDITION_LABELS] = {
    {137, {"トランス", 255, 255, 0}},   {126, {"絶好調", 0, 255, 255}},
    {113, {"好調", 50, 255, 200}},      {103, {"良好", 100, 255, 200}},
    {88, {"普通", 255, 255, 255}},      {76, {"やや不調", 255, 150, 150}},
    {63, {"不調", 255, 100, 100}},      {51, {"風邪", 255, 50, 50}},
    {-2147483647 - 1, {"即倒寸前", 255, 0, 0}},
};
// The index of the 普通 band, which covers 88..102.
enum : int { CONDITION_LABEL_NORMAL = 4 };

// Powers of ten of the trait digits: word s holds traits s, 37+s, 74+s, 111+s.
const int32_t TRAIT_DIGIT_UNIT[4] = {1000000, 10000000, 100000000, 1000000000};

}  // namespace

const char* statLabel(int k) { return (k >= 0 && k < GROWTH_COUNT) ? STAT_LABELS[k] : ""; }
const char* raceLabel(int race) { return (race >= 0 && race < RACE_COUNT) ? RACE_LABELS[race] : ""; }
const char* elementLabel(int e) { return (e >= 0 && e < ELEMENT_COUNT) ? ELEMENT_LABELS[e] : ""; }
const char* ailmentLabel(int a) { return (a >= 0 && a < AILMENT_COUNT) ? AILMENT_LABELS[a] : ""; }
const char* equipSlotLabel(int row) {
    return (row >= 0 && row <= EQUIP_SLOTS) ? EQUIP_SLOT_LABELS[row] : "";
}

int techLevel(const UnitRecord& r, int t) {
    if (t < 0 || t >= TECHNIQUE_COUNT) return 0;
    // Techniques 0..36 sit in the low three digits of word t, and 37..73 in the next three digits
    // of word t − 37. For example, technique 40 reads skillWordA[3] % 1000000 / 1000.
    if (t < SKILL_WORDS) return r.skillWordA[t] % 1000;
    return r.skillWordA[t - SKILL_WORDS] % 1000000 / 1000;
}

int techCap(const UnitRecord& r, int t) {
    if (t < 0 || t >= TECHNIQUE_COUNT) return 0;
    // Caps use the same packing as techLevel, but in skillWordB.
    if (t < SKILL_WORDS) return r.skillWordB[t] % 1000;
    return r.skillWordB[t - SKILL_WORDS] % 1000000 / 1000;
}

int traitDigit(const UnitRecord& r, int t) {
    if (t < 0 || t >= TRAIT_COUNT) return 0;
    return r.skillWordA[t % SKILL_WORDS] / TRAIT_DIGIT_UNIT[t / SKILL_WORDS] % 10;
}

void raiseTechLevel(UnitRecord& r, int t) {
    if (t < 0 || t >= TECHNIQUE_COUNT) return;
    // Adding 1 raises the low field and adding 1000 raises the second field, matching the layout
    // techLevel reads.
    if (t < SKILL_WORDS)
        r.skillWordA[t] += 1;
    else
        r.skillWordA[t - SKILL_WORDS] += 1000;
}

void learnTrait(UnitRecord& r, int t) {
    if (t < 0 || t >= TRAIT_COUNT) return;
    // A full digit would carry into the next trait's digit (and the top one past 2
    // would overflow the word), so learning stops there.
    const int limit = (t / SKILL_WORDS == 3) ? 2 : 9;
    if (traitDigit(r, t) >= limit) return;
    r.skillWordA[t % SKILL_WORDS] += TRAIT_DIGIT_UNIT[t / SKILL_WORDS];
}

int effectiveStat(const UnitRecord& r, int k) {
    if (k < 0 || k >= STAT_COUNT) return 0;
    // Covers only the eleven stats; HP and SP maxima go through maxHp and maxSp, which use the
    // separate base fields.
    return r.baseStats[k] + r.bonus[k];
}
int maxHp(const UnitRecord& r) { return r.hpMaxBase + r.bonus[STAT_HP]; }
int maxSp(const UnitRecord& r) { return r.spMaxBase + r.bonus[STAT_SP]; }

int conditionLabel(int value) {
    // For example, a value of 120 passes the 137 and 126 bands and stops at 113, giving index 2
    // (好調).
    if (value == 101 || value == 102) return CONDITION_LABEL_NORMAL;
    for (int i = 0; i < CONDITION_LABELS; ++i)
        if (value >= CONDITION_BANDS[i].lowest) return i;
    return CONDITION_LABELS - 1;
}

const ConditionLabel& conditionLabelInfo(int index) {
    // An out-of-range index falls back to the 普通 band rather than failing.
    if (index < 0 || index >= CONDITION_LABELS) index = CONDITION_LABEL_NORMAL;
    return CONDITION_BANDS[index].label;
}

int32_t expThreshold(int id, int level) {
    // Levels below 2 give 0 because words 0 and 1 of a row hold the row number and the curve, not
    // EXP.
    if (id < 0 || id >= UNIT_TEMPLATE_COUNT || level < 2 || level >= EXP_ROW_WORDS) return 0;
    return expTable[id][level];
}
