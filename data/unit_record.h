// SPDX-License-Identifier: GPL-3.0-or-later
// The unit record: one fixed 2084-byte layout shared by party members and monsters,
// the constant template and EXP tables, the live roster of the company and the pure
// accessors of a record. The layout is also the save-file layout.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
    UNIT_TEMPLATE_COUNT = 285,
    ROSTER_SIZE = 20,
    PARTY_SLOTS = 4,
    STAT_COUNT = 11,
    GROWTH_COUNT = 13,  // the eleven stats, then HP maximum and SP maximum
    ELEMENT_COUNT = 8,
    AILMENT_COUNT = 7,
    RESIST_COUNT = 8,
    EQUIP_SLOTS = 7,
    SKILL_WORDS = 37,
    TECHNIQUE_COUNT = 74,
    TRAIT_COUNT = 148,
    RACE_COUNT = 6,
    EXP_ROW_WORDS = 182,
    MAX_LEVEL = 180,
    ANIM_LISTS = 16,
    ANIM_LIST_WORDS = 15,
    UNIT_NAME_BYTES = 21,
    UNIT_DESCRIPTION_BYTES = 206,
    CONDITION_NORMAL = 100,
    CONDITION_HOLD = 150,
    FIRST_MEMBER_TEMPLATE = 11,
    CREATE_TEMPLATE = 80,
};

// Stat order of every table: baseStats, growth, bonus, growthChance.
enum : int32_t {
    STAT_STR,
    STAT_VIT,
    STAT_MAG,
    STAT_MRES,
    STAT_SPI,
    STAT_AGI,
    STAT_HIT,
    STAT_FLEE,
    STAT_KNOW,
    STAT_SKL,
    STAT_LUK,
    STAT_HP,  // only in growth, bonus and growthChance
    STAT_SP,
};

enum : int32_t {
    ELEM_FIRE,
    ELEM_WATER,
    ELEM_WIND,
    ELEM_EARTH,
    ELEM_THUNDER,
    ELEM_LIGHT,
    ELEM_DARK,
    ELEM_NONE,
};

enum : int32_t {
    AILMENT_POISON,
    AILMENT_PARALYSIS,
    AILMENT_STONE,
    AILMENT_FROSTBITE,
    AILMENT_SEAL,
    AILMENT_CHARM,
    AILMENT_DEATH,
};

struct UnitRecord {
    int32_t id;  // template row; 0 = empty roster row
    char name[UNIT_NAME_BYTES];
    char title[UNIT_NAME_BYTES];
    char description[UNIT_DESCRIPTION_BYTES];
    int32_t level;
    int32_t expCurve;
    int32_t race;
    int32_t isMonster;
    int32_t baseStats[STAT_COUNT];
    int32_t hpMaxBase;
    int32_t spMaxBase;
    int32_t hp;
    int32_t sp;
    int32_t growth[GROWTH_COUNT];
    int32_t bonus[GROWTH_COUNT];
    int32_t growthChance[GROWTH_COUNT];
    int32_t affinity[ELEMENT_COUNT];
    int32_t reserved516[ELEMENT_COUNT];
    int32_t skillWordA[SKILL_WORDS];
    int32_t skillWordB[SKILL_WORDS];
    int32_t resist[RESIST_COUNT];
    int32_t ailment[AILMENT_COUNT];
    int32_t condition;
    int32_t rewardSkillPoints;
    int32_t rewardGold;
    int32_t exp;
    int32_t expNext;
    int32_t expLevelBase;
    int32_t weaponId;  // -1 = none
    int32_t proficiency;
    int32_t equip[EQUIP_SLOTS];  // inventory positions, -1 = empty slot
    int32_t reserved964[10];
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t portraitX;
    int32_t portraitY;
    int32_t sheetColumn;
    int32_t sheetRow;
    int32_t drawOffsetX;
    int32_t drawOffsetY;
    int32_t widthTrim;
    int32_t battleFrame;
    int32_t animTick;
    int32_t animStep;
    int32_t animLists[ANIM_LISTS][ANIM_LIST_WORDS];
    int32_t animKind;
    int32_t hitFrames[4];
    int32_t reserved2032;
    int32_t reserved2036;
    int32_t poseFrames[4];
    int32_t battleFlags[4];
    int32_t reserved2072;
    int32_t active;
    int32_t reserved2080;
};

static_assert(sizeof(UnitRecord) == 2084);
static_assert(offsetof(UnitRecord, name) == 4);
static_assert(offsetof(UnitRecord, title) == 25);
static_assert(offsetof(UnitRecord, description) == 46);
static_assert(offsetof(UnitRecord, level) == 252);
static_assert(offsetof(UnitRecord, expCurve) == 256);
static_assert(offsetof(UnitRecord, race) == 260);
static_assert(offsetof(UnitRecord, isMonster) == 264);
static_assert(offsetof(UnitRecord, baseStats) == 268);
static_assert(offsetof(UnitRecord, hpMaxBase) == 312);
static_assert(offsetof(UnitRecord, spMaxBase) == 316);
static_assert(offsetof(UnitRecord, hp) == 320);
static_assert(offsetof(UnitRecord, sp) == 324);
static_assert(offsetof(UnitRecord, growth) == 328);
static_assert(offsetof(UnitRecord, bonus) == 380);
static_assert(offsetof(UnitRecord, growthChance) == 432);
static_assert(offsetof(UnitRecord, affinity) == 484);
static_assert(offsetof(UnitRecord, reserved516) == 516);
static_assert(offsetof(UnitRecord, skillWordA) == 548);
static_assert(offsetof(UnitRecord, skillWordB) == 696);
static_assert(offsetof(UnitRecord, resist) == 844);
static_assert(offsetof(UnitRecord, ailment) == 876);
static_assert(offsetof(UnitRecord, condition) == 904);
static_assert(offsetof(UnitRecord, rewardSkillPoints) == 908);
static_assert(offsetof(UnitRecord, rewardGold) == 912);
static_assert(offsetof(UnitRecord, exp) == 916);
static_assert(offsetof(UnitRecord, expNext) == 920);
static_assert(offsetof(UnitRecord, expLevelBase) == 924);
static_assert(offsetof(UnitRecord, weaponId) == 928);
static_assert(offsetof(UnitRecord, proficiency) == 932);
static_assert(offsetof(UnitRecord, equip) == 936);
static_assert(offsetof(UnitRecord, reserved964) == 964);
static_assert(offsetof(UnitRecord, cellWidth) == 1004);
static_assert(offsetof(UnitRecord, cellHeight) == 1008);
static_assert(offsetof(UnitRecord, portraitX) == 1012);
static_assert(offsetof(UnitRecord, portraitY) == 1016);
static_assert(offsetof(UnitRecord, sheetColumn) == 1020);
static_assert(offsetof(UnitRecord, sheetRow) == 1024);
static_assert(offsetof(UnitRecord, drawOffsetX) == 1028);
static_assert(offsetof(UnitRecord, drawOffsetY) == 1032);
static_assert(offsetof(UnitRecord, widthTrim) == 1036);
static_assert(offsetof(UnitRecord, battleFrame) == 1040);
static_assert(offsetof(UnitRecord, animTick) == 1044);
static_assert(offsetof(UnitRecord, animStep) == 1048);
static_assert(offsetof(UnitRecord, animLists) == 1052);
static_assert(offsetof(UnitRecord, animKind) == 2012);
static_assert(offsetof(UnitRecord, hitFrames) == 2016);
static_assert(offsetof(UnitRecord, reserved2032) == 2032);
static_assert(offsetof(UnitRecord, reserved2036) == 2036);
static_assert(offsetof(UnitRecord, poseFrames) == 2040);
static_assert(offsetof(UnitRecord, battleFlags) == 2056);
static_assert(offsetof(UnitRecord, reserved2072) == 2072);
static_assert(offsetof(UnitRecord, active) == 2076);
static_assert(offsetof(UnitRecord, reserved2080) == 2080);

// Constant tables written by the content compiler.
extern const UnitRecord unitTemplates[UNIT_TEMPLATE_COUNT];
// Row per template id: word 0 the row, word 1 the curve, word L the EXP of level L.
extern const int32_t expTable[UNIT_TEMPLATE_COUNT][EXP_ROW_WORDS];

// Labels of the fixed orders (cp932).
const char* statLabel(int k);     // 0..12
const char* raceLabel(int race);  // 0..5
const char* elementLabel(int e);  // 0..7
const char* ailmentLabel(int a);  // 0..6; "" for the unnamed eighth resistance
const char* equipSlotLabel(int row);  // screen row 0 (weapon) .. 7

// Packed skill words.
int techLevel(const UnitRecord& r, int t);
int techCap(const UnitRecord& r, int t);
int traitDigit(const UnitRecord& r, int t);
void raiseTechLevel(UnitRecord& r, int t);
void learnTrait(UnitRecord& r, int t);

int effectiveStat(const UnitRecord& r, int k);
int maxHp(const UnitRecord& r);
int maxSp(const UnitRecord& r);

enum : int32_t { CONDITION_LABELS = 9 };
struct ConditionLabel {
    const char* text;
    uint8_t red, green, blue;
};
// Index 0..8 of the condition band holding the value.
int conditionLabel(int value);
const ConditionLabel& conditionLabelInfo(int index);

// Accumulated EXP to reach `level` (2..181) on template `id`'s curve; 0 outside.
int32_t expThreshold(int id, int level);
