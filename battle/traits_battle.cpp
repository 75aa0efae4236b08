// The 特異 command from the choice on the trait page to the end of the trait's effect.
#include "battle/traits_battle.h"

#include <cstdlib>

#include "app/input.h"
#include "app/scene.h"
#include "assets/sound.h"
#include "battle/battle.h"
#include "battle/traits.h"
#include "battle/turn_flow.h"
#include "data/roster_ops.h"
#include "data/techniques_traits.h"
#include "menus/camp.h"
#include "menus/character.h"

BattleTally battleTally;

namespace {

enum : int32_t {
    STEP_OPEN = 0,
    STEP_WAIT = 1,
    STEP_TARGET = 2,
    TARGET_ONE_ENEMY = 0,
    TARGET_PARTY = 1,
    TARGET_ENEMIES = 2,
    TARGET_EVERY = 3,
    TARGET_USER = 4,
    TARGET_ONE_MEMBER = 5,
    TARGET_ONE_ENEMY_B = 6,
    TARGET_OTHERS = 7,
    TARGET_OTHER_MEMBER = 8,
    SUB_KIND_HEAL = 13,
    TRAIT_STAGNATION = 7,
    TRAIT_TREMOR = 17,
    TRAIT_REFLECTION = 6,
    TRAIT_ABYSS_FEAR = 30,
    TRAIT_ABYSS_RUIN = 33,
    TRAIT_CHANGE_OF_HEART = 26,
    SE_TRAIT_ADD = 97,
    SE_STEP = 9,
};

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

int32_t pausedMp3 = -1, pausedMidi = -1;

int evasion(int slot) {
    const UnitRecord& r = turn::unitAt(slot);
    return r.baseStats[STAT_FLEE] + r.bonus[STAT_FLEE] + battle.slotStates[slot].buff[STAT_FLEE];
}

bool targetsEnemy(int kind) {
    return kind == TARGET_ONE_ENEMY || kind == TARGET_ONE_ENEMY_B;
}

bool chosenTarget(int kind) {
    return targetsEnemy(kind) || kind == TARGET_ONE_MEMBER || kind == TARGET_OTHER_MEMBER;
}

bool selectable(int slot, int kind) {
    int user = battle.actorSlot;
    if (!slotAlive(slot)) return false;
    if (targetsEnemy(kind)) return isPartySlot(slot) != isPartySlot(user);
    if (kind == TARGET_OTHER_MEMBER && slot == user) return false;
    return isPartySlot(slot) == isPartySlot(user);
}

int firstSelectable(int kind) {
    for (int s = 0; s < BATTLE_SLOTS; ++s)
        if (selectable(s, kind)) return s;
    return -1;
}

void moveTarget(int kind, int step) {
    int slot = battle.targetSlot;
    for (int i = 0; i < BATTLE_SLOTS; ++i) {
        slot = (slot + step + BATTLE_SLOTS) % BATTLE_SLOTS;
        if (selectable(slot, kind)) {
            if (slot != battle.targetSlot) playSe(turn::SE_CURSOR);
            battle.targetSlot = slot;
            return;
        }
    }
}

void openTraitPage() {
    int slot = battle.actorSlot;
    character.battleMember = &battle.battleUnits[slot];
    character.battleDarkMatter = battle.darkMatter;
    character.battleFixed = turn::fixedBattle() ? 1 : 0;
    int standing = 0;
    for (int p = 0; p < PARTY_SLOTS; ++p)
        if (battle.battleUnits[p].active == 1 && battle.battleUnits[p].ailment[6] != 1)
            standing += 1;
    character.battleStanding = standing;
    character.charState = CHAR_TRAIT_USE;
    character.traitSubstate = TRAIT_ENTER;
    camp.charTab = CHAR_TAB_TRAITS;
    sceneFlag(SLOT_BATTLE) = 0;
    sceneFlag(SLOT_CHARACTER) = 1;
    traitState.useStep = STEP_WAIT;
}

bool rolls(int t, int target) {
    const TraitRecord& tr = trait(t);
    if (t == TRAIT_ABYSS_FEAR && turn::fixedBattle()) return false;
    int chance = traitChance(tr.effectParams[3], tr.rate, evasion(target));
    return std::rand() % 100 < chance;
}

void countEffect(int code) {
    if (code >= TRAIT_KIND_FIRST && code < TRAIT_KIND_FIRST + TRAIT_KIND_COUNT)
        battleTally.traitEffects[code - TRAIT_KIND_FIRST] += 1;
}

// Lays a unit effect (kinds 1003, 1004 and the like) on one slot.
void layUnitEffect(int t, int slot) {
    const TraitRecord& tr = trait(t);
    if (traitState.traitOnUnit[t][slot]) {
        traitState.traitUnitTime[t][slot] = tr.effectParams3[1];
        return;
    }
    SlotState& s = battle.slotStates[slot];
    UnitRecord& r = turn::unitAt(slot);
    traitStatChange(tr.effectParams[2], tr.effectParams[1], r, s.buff, r.hp, 1);
    if (tr.effectParams2[0] >= 0 && tr.effectParams2[0] < ELEMENT_COUNT)
        s.elementBuff[tr.effectParams2[0]] += tr.effectParams2[1];
    if (tr.effectParams2[2] >= 0 && tr.effectParams2[2] < ELEMENT_COUNT)
        s.elementBuff[tr.effectParams2[2]] += tr.effectParams2[3];
    if (t == TRAIT_REFLECTION) {
        int e = unitElement(r);
        s.buffElement = e;
        s.buffElementValue = s.elementBuff[e];
        s.elementBuff[e] -= 2 * (r.affinity[e] + r.reserved516[e]);
    }
    if (t == TRAIT_BOUND_PRAYER) s.regenInterval -= tr.effectParams[1];
    traitState.traitOnUnit[t][slot] = 1;
    traitState.traitUnitTime[t][slot] = tr.effectParams3[1];
    refreshGauges(slot);
}

void stun(int slot) {
    SlotState& s = battle.slotStates[slot];
    if (s.stunned) return;
    s.stunned = 1;
    s.stunGauge = 0;
    s.time += turn::DELAY_ATTACK;
}

void afterEffect(int next) {
    battle.returnPhase = next;
    setPhase(PHASE_EFFECT);
}

void startField(int t, int user) {
    const TraitRecord& tr = trait(t);
    traitState.traitTime[t] = tr.effectParams3[1];
    traitState.traitActive[t] = 1;
    if (t == TRAIT_TIME_STOP) {
        traitState.timeStopUser = user;
        pausedMp3 = stopAllMp3();
        pausedMidi = stopAllMidi();
    }
}

// Damage of kinds 1001 and 1002 and of the abyss traits, through the gauge phase.
void startDamage(int t, int target, int32_t damage) {
    const TraitRecord& tr = trait(t);
    if (tr.element == ELEM_THUNDER && traitOn(TRAIT_FROZEN, target)) {
        damage *= 3;
        traitState.traitOnUnit[TRAIT_FROZEN][target] = 0;
        traitState.traitUnitTime[TRAIT_FROZEN][target] = 0;
    }
    if (traitRunning(TRAIT_FIRE_BOOST)) damage *= 2;
    if (traitRunning(TRAIT_RISEN_EARTH) && isPartySlot(target)) damage -= damage * 10 / 100;
    if (traitRunning(TRAIT_NULL_SKY)) damage = 0;
    battle.targetSlot = target;
    battle.hpBefore = turn::unitAt(target).hp;
    battle.damage = damage;
    battle.hitLanded = 1;
    battle.isHealing = 0;
    playSe(turn::SE_HIT);
    showNumber(target, damage, 0);
    afterEffect(PHASE_GAUGE);
}

void useTrait(int t, int target) {
    const TraitRecord& tr = trait(t);
    int user = battle.actorSlot;
    UnitRecord& u = turn::unitAt(user);
    int kind = tr.effectParams[0];
    int v = tr.effectParams[1];
    if (tr.element >= 0 && tr.element < ELEMENT_COUNT) battle.darkMatter[tr.element] -= tr.cost;
    startEffect(tr.param416, target >= 0 ? target : user);
    countEffect(tr.effectCode);
    turn::setDelay(user, tr.effectParams3[0]);
    bool hit = target >= 0 && rolls(t, target);
    switch (tr.effectCode) {
        case TRAIT_KIND_LEVEL_DAMAGE:
            if (hit) return startDamage(t, target, v * u.level);
            break;
        case TRAIT_KIND_MATTER_DAMAGE: {
            int e = tr.effectParams2[0];
            int32_t n = e >= 0 && e < ELEMENT_COUNT ? battle.darkMatter[e] : 0;
            if (e >= 0 && e < ELEMENT_COUNT) battle.darkMatter[e] = 0;
            if (hit) return startDamage(t, target, v * n);
            break;
        }
        case TRAIT_ABYSS_FEAR:
        case TRAIT_ABYSS_RUIN:
            if (hit)
                return startDamage(t, target,
                                   static_cast<int32_t>(v / 100.0 * turn::unitAt(target).hp));
            break;
        case TRAIT_KIND_HEAL:
            if (hit) {
                battle.targetSlot = target;
                battle.hpBefore = turn::unitAt(target).hp;
                battle.damage = traitHeal(u.baseStats[STAT_KNOW] + u.bonus[STAT_KNOW], u.level,
                                          u.affinity[ELEM_LIGHT]);
                battle.isHealing = 1;
                return afterEffect(PHASE_GAUGE);
            }
            break;
        case TRAIT_KIND_DARK_MATTER:
            if (tr.effectParams2[0] >= 0 && tr.effectParams2[0] < ELEMENT_COUNT)
                battle.darkMatter[tr.effectParams2[0]] += tr.effectParams2[3];
            playSe(SE_TRAIT_ADD);
            break;
        case TRAIT_KIND_STUN:
            for (int s = 4; s < BATTLE_SLOTS; ++s)
                if (slotAlive(s) && (kind == TARGET_ENEMIES || (s == target && hit))) stun(s);
            break;
        case TRAIT_STAGNATION:
            for (int s = 4; s < BATTLE_SLOTS; ++s)
                if (slotAlive(s)) battle.slotStates[s].time += v;
            break;
        case TRAIT_TREMOR:
            for (int s = 4; s < BATTLE_SLOTS; ++s) {
                if (!slotAlive(s) || !rolls(t, s)) continue;
                battle.slotStates[s].staggerGauge += v;
                battle.slotStates[s].staggered = 1;
            }
            break;
        case TRAIT_FROZEN:
            if (hit) {
                traitState.traitOnUnit[t][target] = 1;
                traitState.traitUnitTime[t][target] = tr.effectParams3[1];
            }
            break;
        case TRAIT_BOUND_PRAYER:
            for (int p = 0; p < PARTY_SLOTS; ++p)
                if (p != user && slotAlive(p)) layUnitEffect(t, p);
            battle.slotStates[user].time = tr.effectParams3[1];
            break;
        case TRAIT_FIRE_BOOST:
        case TRAIT_INSIGHT:
        case TRAIT_TIME_STOP:
        case TRAIT_NULL_SKY:
        case TRAIT_RISEN_EARTH:
        case TRAIT_KIND_FIELD_ELEMENT:
        case TRAIT_KIND_GOLD:
            startField(t, user);
            break;
        default:
            // Unit effects: kinds 1003 and 1004, 改心の光, 水面に映る未来, ディス・ヒート.
            if (kind == TARGET_PARTY || kind == TARGET_EVERY) {
                int last = kind == TARGET_PARTY ? int{PARTY_SLOTS} : int{BATTLE_SLOTS};
                for (int s = 0; s < last; ++s)
                    if (slotAlive(s)) layUnitEffect(t, s);
            } else if (kind == TARGET_OTHERS) {
                for (int p = 0; p < PARTY_SLOTS; ++p)
                    if (p != user && slotAlive(p)) layUnitEffect(t, p);
            } else if (hit) {
                layUnitEffect(t, target);
                if (tr.effectParams[2] == SUB_KIND_HEAL) {
                    battle.targetSlot = target;
                    battle.hpBefore = turn::unitAt(target).hp;
                    battle.damage = v * u.level;
                    battle.isHealing = 1;
                    return afterEffect(PHASE_GAUGE);
                }
            }
            break;
    }
    afterEffect(PHASE_CLOCK);
}

void updateTargetStep() {
    const TraitRecord& tr = trait(traitState.usedTrait);
    int kind = tr.effectParams[0];
    if (pressCancel) {
        playSe(turn::SE_CANCEL);
        traitState.useStep = STEP_OPEN;
        return;
    }
    if (input.dirRepeat == 4 || input.dirRepeat == 8) moveTarget(kind, -1);
    if (input.dirRepeat == 6 || input.dirRepeat == 2) moveTarget(kind, 1);
    if (pressConfirm) useTrait(traitState.usedTrait, battle.targetSlot);
}

}  // namespace

void countCommand(int command) {
    if (command >= 0 && command < COMMAND_ROWS) battleTally.commandsUsed[command] += 1;
}

const char* commandName(int command) {
    return command >= 0 && command < COMMAND_ROWS ? COMMAND_NAMES[command] : "";
}

int traitAvailability(const UnitRecord& r, int t, const int32_t* darkMatter) {
    if (!hasTrait(r, t)) return 1;
    const TraitRecord& tr = trait(t);
    int n = tr.element >= 0 && tr.element < ELEMENT_COUNT ? darkMatter[tr.element] : 0;
    if (n < tr.cost) return 2;
    if (tr.minCondition != -1 && r.condition < tr.minCondition) return 6;
    return 0;
}

int traitUseRefusal(const UnitRecord& r, int t, const int32_t* darkMatter, bool fixedBattle,
                    int standing) {
    int reason = traitAvailability(r, t, darkMatter);
    if (reason != 0) return reason;
    int code = trait(t).effectCode;
    if (code == 42) return 7;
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
    return chance < 0 ? 0 : (chance > 99 ? 99 : chance);
}

int32_t traitHeal(int knowledge, int level, int lightAffinity) {
    return knowledge * level * ((lightAffinity + 100) / 100);
}

void traitStatChange(int subKind, int v, const UnitRecord& r, int32_t* buff, int32_t& hp,
                     int sign) {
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
    if (tr.effectCode != TRAIT_KIND_BOOST && tr.effectCode != TRAIT_KIND_BREAK &&
        tr.effectCode != TRAIT_CHANGE_OF_HEART && tr.effectCode != TRAIT_DIS_HEAT_FIRST)
        return;
    int32_t hp = r.hp;
    traitStatChange(tr.effectParams[2], tr.effectParams[1], r, s.buff, hp, -1);
    if (tr.effectParams2[0] >= 0 && tr.effectParams2[0] < ELEMENT_COUNT)
        s.elementBuff[tr.effectParams2[0]] -= tr.effectParams2[1];
    if (tr.effectParams2[2] >= 0 && tr.effectParams2[2] < ELEMENT_COUNT)
        s.elementBuff[tr.effectParams2[2]] -= tr.effectParams2[3];
}

void resumeTimeStopMusic() {
    if (pausedMp3 >= 0)
        playMp3Loop(pausedMp3);
    else if (pausedMidi >= 0)
        playMidiLoop(pausedMidi);
    pausedMp3 = pausedMidi = -1;
}

void updateTraitPhase() {
    switch (traitState.useStep) {
        case STEP_OPEN:
            openTraitPage();
            return;
        case STEP_TARGET:
            updateTargetStep();
            return;
        default:
            return;  // the trait page runs
    }
}

void battleTraitChosen(int t) {
    sceneFlag(SLOT_BATTLE) = 1;
    sceneFlag(SLOT_CHARACTER) = 0;
    character.battleMember = nullptr;
    if (t < 0) {
        traitState.useStep = STEP_OPEN;
        battle.menuState = MENU_OPENING;
        setPhase(PHASE_COMMAND);
        return;
    }
    traitState.usedTrait = t;
    int kind = trait(t).effectParams[0];
    if (trait(t).effectCode == TRAIT_KIND_HEAL) battle.isHealing = 1;
    if (chosenTarget(kind)) {
        battle.targetSlot = firstSelectable(kind);
        traitState.useStep = STEP_TARGET;
        return;
    }
    traitState.useStep = STEP_OPEN;
    useTrait(t, kind == TARGET_USER ? battle.actorSlot : -1);
}
