// SPDX-License-Identifier: GPL-3.0-or-later
// The constant technique and trait tables. Techniques have a level bought with skill
// points; traits are battle abilities arranged in one skill tree per element.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/unit_record.h"

enum : int32_t {
    TECHNIQUE_NAME_BYTES = 5,
    TECHNIQUE_TEXT_BYTES = 81,
    TRAINABLE_TECHNIQUES = 37,  // 0..36; 37..73 are personality entries
    TECHNIQUE_LEVEL_LIMIT = 9,  // equipment may not lift a level to this
    TRAIT_NAME_BYTES = 21,
    TRAIT_TEXT_BYTES = 81,
    TRAITS_IN_USE = 43,
};

enum : int32_t { LIMIT_NONE = 0, LIMIT_USES = 10, LIMIT_AILMENT = 100 };
enum : int32_t { BASIS_SKL = 0, BASIS_KNOW = 1, BASIS_BOTH = 9, BASIS_NEVER = -1 };

// Technique numbers the game's code names.
enum : int32_t {
    // Number 33 is in the trainable range 0..36. The other three lie in the personality range
    // 37..73.
    TECH_UNLOCK = 33,
    TECH_DISCIPLINE = 56,  // 戒律
    TECH_GENTLE = 57,      // 温和
    TECH_FREE_SPIRIT = 59, // 奔放
};

struct TechniqueRecord {
    int32_t id;
    char name[TECHNIQUE_NAME_BYTES];
    char conditionText[TECHNIQUE_TEXT_BYTES];
    char effectText[TECHNIQUE_TEXT_BYTES];
    char levelText[TECHNIQUE_TEXT_BYTES];
    int32_t triggerKind;
    int32_t limitKind;
    int32_t rateBase;
    int32_t statBasis;
    int32_t costBase;
    int32_t powerPerLevel;
    int32_t usesPerLevel;
    int32_t buildUpCount;
    int32_t reserved284[14];
    int32_t reserved340[2];
};
// The offsets asserted below follow from packing with no padding. 4 + 5 + 3 × 81 = 252 puts
// triggerKind on a four-byte boundary, and 284 + 14 × 4 = 340 plus 2 × 4 closes the record at 348.
// Adding or resizing any field moves every later offset and fails these asserts.
static_assert(sizeof(TechniqueRecord) == 348);
static_assert(offsetof(TechniqueRecord, name) == 4);
static_assert(offsetof(TechniqueRecord, conditionText) == 9);
static_assert(offsetof(TechniqueRecord, effectText) == 90);
static_assert(offsetof(TechniqueRecord, levelText) == 171);
static_assert(offsetof(TechniqueRecord, triggerKind) == 252);
static_assert(offsetof(TechniqueRecord, limitKind) == 256);
static_assert(offsetof(TechniqueRecord, rateBase) == 260);
static_assert(offsetof(TechniqueRecord, statBasis) == 264);
static_assert(offsetof(TechniqueRecord, costBase) == 268);
static_assert(offsetof(TechniqueRecord, powerPerLevel) == 272);
static_assert(offsetof(TechniqueRecord, usesPerLevel) == 276);
static_assert(offsetof(TechniqueRecord, buildUpCount) == 280);
static_assert(offsetof(TechniqueRecord, reserved284) == 284);
static_assert(offsetof(TechniqueRecord, reserved340) == 340);

struct TraitRecord {
    int32_t id;
    char name[TRAIT_NAME_BYTES];
    char textLines[3][TRAIT_TEXT_BYTES];
    int32_t element;
    int32_t effectCode;
    int32_t effectParams[4];
    int32_t rate;
    int32_t minCondition;
    int32_t cost;
    int32_t effectParams2[4];
    int32_t effectParams3[2];
    int32_t battleParams[14];
    int32_t children[4];
    int32_t iconX;
    int32_t iconY;
    int32_t treeX;
    int32_t treeY;
    int32_t param416;
    int32_t battleParams2[14];
};
// Here 4 + 21 + 3 × 81 = 268 leaves element aligned with no padding. The 14 battle words from 328
// end at 384, where children starts, and battleParams2's 14 words from 420 end at 476.
static_assert(sizeof(TraitRecord) == 476);
static_assert(offsetof(TraitRecord, name) == 4);
static_assert(offsetof(TraitRecord, textLines) == 25);
static_assert(offsetof(TraitRecord, element) == 268);
static_assert(offsetof(TraitRecord, effectCode) == 272);
static_assert(offsetof(TraitRecord, effectParams) == 276);
static_assert(offsetof(TraitRecord, rate) == 292);
static_assert(offsetof(TraitRecord, minCondition) == 296);
static_assert(offsetof(TraitRecord, cost) == 300);
static_assert(offsetof(TraitRecord, effectParams2) == 304);
static_assert(offsetof(TraitRecord, effectParams3) == 320);
static_assert(offsetof(TraitRecord, battleParams) == 328);
static_assert(offsetof(TraitRecord, children) == 384);
static_assert(offsetof(TraitRecord, iconX) == 400);
static_assert(offsetof(TraitRecord, iconY) == 404);
static_assert(offsetof(TraitRecord, treeX) == 408);
static_assert(offsetof(TraitRecord, treeY) == 412);
static_assert(offsetof(TraitRecord, param416) == 416);
static_assert(offsetof(TraitRecord, battleParams2) == 420);

// Indexed by technique number (74 rows) and trait number (148 rows).
extern const TechniqueRecord techniqueTable[TECHNIQUE_COUNT];
extern const TraitRecord traitTable[TRAIT_COUNT];

// Row t; row 0 for a number out of range.
const TechniqueRecord& technique(int t);
// Uses the same clamping as technique(), so a bad number reads as trait 0.
const TraitRecord& trait(int t);
// Skill points for raising technique t from `level` by one.
int techniqueCost(int t, int level, int cap);
// True when the unit's packed digit for trait t is 1..9; an out-of-range t gives false.
bool hasTrait(const UnitRecord& r, int t);
// True when the row has a tree position, meaning treeX is not -1.
bool traitHasTree(int t);
