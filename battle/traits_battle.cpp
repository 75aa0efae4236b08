// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of traits in battle: which trait the page may use, the success chance, the
// healing and stat formulas and their undo, the music time stop pauses; the tally of
// commands and trait kinds the state dump shows.
#include "battle/traits_battle.h"

#include <cstdlib>

#include "assets/sound.h"
#include "battle/battle.h"
#include "battle/traits.h"
#include "battle/turn_flow.h"
#include "data/techniques_traits.h"

BattleTally battleTally;

namespace {

// Indexed by the refusal number. traitRefusalText reads only entries 1..8, so entry 0 is never
// shown.
const char* const REFUSALS[9] = {
    "",
    "会得していない特異技能です",
    "コストが不足しています",
    "この特異は会得しているだけで効果があります",
    "この特異は特殊戦闘時は使用できません",
    "この特異はスキルツリーが存在しません",
    "この特異を発動できる体調ではありません",
    "ディス・ヒート効果中に追加攻撃が可能となります",
    "対象が存在しません",
};

const char* const COMMAND_NAMES[COMMAND_ROWS] = {"攻撃", "蓄積", "防御", "退却", "捨身",
                                                 "攻撃", "回避", "特異", "道具", "回復"};

// A value of -1 means nothing is held for resumeTimeStopMusic to play.
int32_t pausedMp3 = -1, pausedMidi = -1;

}  // namespace

void countCommand(int command) {
    if (command >= 0 && command < COMMAND_ROWS) battleTally.commandsUsed[command] += 1;
}

const char* commandName(int command) {
    return command >= 0 && command < COMMAND_ROWS ? COMMAND_NAMES[command] : "";
}

int traitAvailability(const UnitRecord& r, int t, const int32_t* darkMatter) {
    // The checks run in order, so an unlearned trait reports 1 even when dark matter is also
    // short. An element out of range counts as no matter at all.
    if (!hasTrait(r, t)) return 1;
    const TraitRecord& tr = trait(t);
    int n = tr.element >= 0 && tr.element < ELEMENT_COUNT ? darkMatter[tr.element] : 0;
    if (n < tr.cost) return 2;
    // A minCondition of -1 sets no condition limit.
    if (tr.minCondition != -1 && r.condition < tr.minCondition) return 6;
    return 0;
}

int traitUseRefusal(const UnitRecord& r, int t, const int32_t* darkMatter, bool fixedBattle,
                    int standing) {
    int reason = traitAvailability(r, t, darkMatter);
    if (reason != 0) return reason;
    int code = trait(t).effectCode;
    // The effect-code refusals apply only to usable traits. Refusal 8 needs at least two standing
    // party members.
    if (code == TRAIT_SFTB) return 7;
    if ((code == TRAIT_DIS_HEAT_FIRST || code == TRAIT_BOUND_PRAYER) && standing < 2) return 8;
    if (code == TRAIT_PETAL || code == TRAIT_FLOWER) return 3;
    if (fixedBattle && (code == TRAIT_ABYSS_RUIN || code == TRAIT_ABYSS_FEAR)) return 4;
    return 0;
}

const char* traitRefusalText(int reason) {
    return reason >= 1 && reason <= 8 ? REFUSALS[reason] : "";
}

int traitChance(int baseRate, int rate, int evasion) {
    if (baseRate == -1) return rate;
    int chance = baseRate - evasion;
    // Base 70 less evasion 20 gives 50, and evasion 80 gives 0. Only a base rate of -1 returns a
    // value outside 0..99.
    return chance < 0 ? 0 : (chance > 99 ? 99 : chance);
}

int32_t traitHeal(int knowledge, int level, int lightAffinity) {
    // The light factor is an integer quotient: affinity 0..99 gives 1 and 100..199 gives 2.
    // Knowledge 5, level 3 and affinity 120 heal 30.
    return knowledge * level * ((lightAffinity + 100) / 100);
}

void traitStatChange(int subKind, int v, const UnitRecord& r, int32_t* buff, int32_t& hp,
                     int sign) {
    // Takes a percentage of base plus bonus, divided before the sign: 55 at v 20 adds 11 and
    // undoes as -11. Undo recomputes from the stats at that time, so a changed bonus takes back a
    // different amount.
    auto part = [&](int stat) { return (r.baseStats[stat] + r.bonus[stat]) * v / 100 * sign; };
    switch (subKind) {
        case 1:
            buff[STAT_VIT] += part(STAT_VIT);
            break;
        case 103:
            buff[STAT_VIT] += part(STAT_VIT);
            buff[STAT_MRES] += part(STAT_MRES);
            break;
        case 1300:
            buff[STAT_STR] += part(STAT_STR);
            if (sign > 0) hp /= 2;
            break;
        case 5:
            buff[STAT_AGI] += part(STAT_AGI);
            break;
        case 7:
            // Sub-kinds 7 and 607 add v itself rather than a percentage. An unknown sub-kind
            // changes nothing.
            buff[STAT_FLEE] += v * sign;
            break;
        case 200:
            buff[STAT_STR] += part(STAT_STR);
            buff[STAT_MAG] += part(STAT_MAG);
            break;
        case 607:
            buff[STAT_HIT] += v * sign;
            buff[STAT_FLEE] += v * sign;
            break;
        default:
            break;
    }
}

void undoUnitEffect(int t, int slot) {
    const TraitRecord& tr = trait(t);
    SlotState& s = battle.slotStates[slot];
    UnitRecord& r = turn::unitAt(slot);
    if (t == TRAIT_BOUND_PRAYER) {
        s.regenInterval += tr.effectParams[1];
        return;
    }
    if (t == TRAIT_REFLECTION) {
        if (s.buffElement >= 0 && s.buffElement < ELEMENT_COUNT)
            s.elementBuff[s.buffElement] = s.buffElementValue;
        return;
    }
    // Only these effect codes changed stats, so any other trait has nothing more to undo.
    if (tr.effectCode != TRAIT_KIND_BOOST && tr.effectCode != TRAIT_KIND_BREAK &&
        tr.effectCode != TRAIT_CHANGE_OF_HEART && tr.effectCode != TRAIT_DIS_HEAT_FIRST)
        return;
    // The hp passed in is a copy, so the undo leaves the unit's hp as it is and the earlier
    // halving stays.
    int32_t hp = r.hp;
    traitStatChange(tr.effectParams[2], tr.effectParams[1], r, s.buff, hp, -1);
    // Up to two affinity changes: element indices in params2[0] and [2], amounts in [1] and [3].
    // An index out of range is skipped.
    if (tr.effectParams2[0] >= 0 && tr.effectParams2[0] < ELEMENT_COUNT)
        s.elementBuff[tr.effectParams2[0]] -= tr.effectParams2[1];
    if (tr.effectParams2[2] >= 0 && tr.effectParams2[2] < ELEMENT_COUNT)
        s.elementBuff[tr.effectParams2[2]] -= tr.effectParams2[3];
}

void pauseTimeStopMusic() {
    pausedMp3 = stopAllMp3();
    pausedMidi = stopAllMidi();
}

void resumeTimeStopMusic() {
    // MP3 is preferred over MIDI. Both are then set to -1, so a second call plays nothing.
    if (pausedMp3 >= 0)
        playMp3Loop(pausedMp3);
    else if (pausedMidi >= 0)
        playMidiLoop(pausedMidi);
    pausedMp3 = pausedMidi = -1;
}
