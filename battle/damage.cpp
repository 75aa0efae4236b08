// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/damage.h"

#include <cstdlib>

#include "battle/battle_state.h"
#include "battle/traits.h"
#include "data/roster_ops.h"
#include "data/techniques_traits.h"
#include "story/interpreter.h"

namespace {

// A weapon whose area is 2 or more hits all enemies; every damage result is clamped to 99999.
enum : int32_t { AREA_ALL_ENEMIES = 2, DAMAGE_CAP = 99999 };

// The value written into ailment[] when a built-up ailment takes hold, indexed by ailment.
constexpr int32_t AILMENT_DURATION[AILMENT_COUNT] = {7, 4, 3, 5, 3, 20, -1};

UnitRecord& unitAt(int slot) {
    return battle.battleUnits[slot];
}

// Out-of-range technique ids count as not fired, so no caller reads past firedTechniques.
bool fired(int t) {
    return t >= 0 && t < FIRED_TECHNIQUES && battle.firedTechniques[t] != 0;
}

bool fixedBattle() {
    return events.fixedBattle == 1;
}

// The attack counts as magic: a magic weapon the actor may use.
bool attackIsMagic(int actor) {
    // For an all-enemies weapon, the SP test counts the slots marked in multiTargets at that
    // moment, not the alive opponents.
    const WeaponRecord* w = weaponOf(unitAt(actor));
    if (w == nullptr || w->attackMeans != MEANS_MAGIC) return false;
    return magicWeaponUsable(actor, w->area >= AREA_ALL_ENEMIES ? markedCount() : 1);
}

// Party slots face the enemy range [ENEMY_SLOT_FIRST, BATTLE_SLOTS), and enemy slots face the
// party range [0, PARTY_SLOTS).
int opponentsFrom(int slot) {
    return isPartySlot(slot) ? ENEMY_SLOT_FIRST : 0;
}
int opponentsTo(int slot) {
    return isPartySlot(slot) ? static_cast<int>(BATTLE_SLOTS) : static_cast<int>(PARTY_SLOTS);
}

int baseStat(int slot, int k) {
    return unitAt(slot).baseStats[k];
}

// Tests technique t of `user` against `opponent`.
int testFor(int user, int opponent, int t) {
    // SKL is passed as the first stat pair and KNOW as the second, with each side's level in
    // technique t; testTechnique's statBasis picks which pair counts.
    const UnitRecord& u = unitAt(user);
    const UnitRecord& o = unitAt(opponent);
    return testTechnique(u.baseStats[STAT_SKL], o.baseStats[STAT_SKL], u.baseStats[STAT_KNOW],
                         o.baseStats[STAT_KNOW], techLevel(u, t), techLevel(o, t), t, user);
}

}  // namespace

// Returns nullptr for any out-of-range weapon id, so every caller tests for null before reading
// fields.
const WeaponRecord* weaponOf(const UnitRecord& r) {
    if (r.weaponId < 0 || r.weaponId >= WEAPON_COUNT) return nullptr;
    return &weapon(r.weaponId);
}

bool magicWeaponUsable(int slot, int targets) {
    const UnitRecord& r = unitAt(slot);
    const WeaponRecord* w = weaponOf(r);
    if (w == nullptr || w->attackMeans != MEANS_MAGIC) return false;
    if (hasAilment(r, AILMENT_SEAL)) return false;
    // An all-enemies weapon pays per target: spCost 6 against 3 targets costs 18, while a
    // single-target weapon pays spCost once.
    int cost = w->area >= AREA_ALL_ENEMIES ? w->spCost * targets : w->spCost;
    return r.sp >= cost;
}

bool allEnemiesMagic(int slot) {
    const WeaponRecord* w = weaponOf(unitAt(slot));
    if (w == nullptr || w->attackMeans != MEANS_MAGIC || w->area < AREA_ALL_ENEMIES) return false;
    // Counts the alive opponents instead of the marked ones, unlike attackIsMagic.
    return magicWeaponUsable(slot, aliveCount(opponentsFrom(slot), opponentsTo(slot)));
}

void markAllOpponents(int slot) {
    // Clears the whole array, the actor's own side included, before marking.
    for (int s = 0; s < BATTLE_SLOTS; ++s) battle.multiTargets[s] = 0;
    for (int s = opponentsFrom(slot); s < opponentsTo(slot); ++s)
        battle.multiTargets[s] = slotAlive(s) ? 1 : 0;
}

int markedCount() {
    int n = 0;
    for (int32_t m : battle.multiTargets) n += m != 0 ? 1 : 0;
    return n;
}

int testTechnique(int userA, int oppA, int userB, int oppB, int userLevel, int oppLevel, int t,
                  int userSlot) {
    if (userLevel <= 0) return 0;
    const TechniqueRecord& tech = technique(t);
    int own, opp;
    // Basis 0 uses the first pair, 1 the second and 9 their sum; any other basis never fires.
    switch (tech.statBasis) {
        case 0:
            own = userA;
            opp = oppA;
            break;
        case 1:
            own = userB;
            opp = oppB;
            break;
        case 9:
            own = userA + userB;
            opp = oppA + oppB;
            break;
        default:
            return 0;
    }
    int32_t* uses = nullptr;
    // For limitKind 10 a per-slot counter caps successes at userLevel × usesPerLevel. The counter
    // rises only on a success, at the end of the function.
    if (tech.limitKind == 10 && userSlot >= 0 && userSlot < BATTLE_SLOTS && t < TECHNIQUE_COUNT) {
        uses = &battle.slotStates[userSlot].techCounters[t];
        if (*uses >= userLevel * tech.usesPerLevel) return 0;
    }
    // Example: own 40, userLevel 3, rateBase 20, oppLevel 0, opp 30 gives (40 + 6 + 20 − 0 − 30) /
    // 2 = 18, so the test succeeds on rolls 0..17.
    int rate = (own + 2 * userLevel + tech.rateBase - oppLevel - opp) / 2;
    if (std::rand() % 100 >= rate) return 0;
    if (uses != nullptr) *uses += 1;
    return 1;
}

void checkAttackTechniques(int actor, int target) {
    // An all-enemies magic attack skips every technique test, so nothing fires for it.
    if (allEnemiesMagic(actor)) return;
    const UnitRecord& a = unitAt(actor);
    const UnitRecord& d = unitAt(target);
    // A defender's preempt is tested only while preemptState is 0. When it fires, the function
    // returns at once, so none of the attacker's techniques are tested for that attack.
    if (techLevel(d, TECH_PREEMPT) > 0 && !allEnemiesMagic(target) && battle.preemptState == 0 &&
        testFor(target, actor, TECH_PREEMPT)) {
        battle.firedTechniques[TECH_PREEMPT] = 1;
        battle.preemptState = 2;
        return;
    }
    const WeaponRecord* w = weaponOf(a);
    bool physical = w != nullptr && w->attackMeans == MEANS_PHYSICAL;
    bool magicUsable = w != nullptr && w->attackMeans == MEANS_MAGIC && magicWeaponUsable(actor, 1);
    // The test runs before the keep filters, so a use-limited technique spends a use even when a
    // filter then discards it.
    for (int t = 0; t <= TECH_AILMENT_LAST; ++t) {
        if (techLevel(a, t) < 1 || !testFor(actor, target, t)) continue;
        bool keep = true;
        // Each slayer technique matches one race: TECH_SLAYER_FIRST + 2, for example, is kept only
        // against race 2.
        if (t >= TECH_SLAYER_FIRST && t <= TECH_SLAYER_LAST && d.race != t - TECH_SLAYER_FIRST)
            keep = false;
        // Techniques 0..TECH_TRIDENT need a physical weapon.
        if (t <= TECH_TRIDENT && !physical) keep = false;
        if ((t == TECH_MAGIC_POWER || t == TECH_MAGIC_CHAIN) && !magicUsable) keep = false;
        if (t == TECH_ONE_BLOW && fixedBattle() && isPartySlot(actor)) keep = false;
        if (!keep) continue;
        battle.firedTechniques[t] = 1;
        // Twin fang and magic chain each add one extra attack, and trident adds two.
        if (t == TECH_TWIN_FANG || t == TECH_MAGIC_CHAIN) battle.extraAttacks += 1;
        if (t == TECH_TRIDENT) battle.extraAttacks += 2;
    }
    bool magic = attackIsMagic(actor);
    // Defender techniques from BREAKFALL to NO_MAGIC: barrier and no-magic count only against
    // magic, breakfall, iron wall and no-physical only against non-magic, and the rest, foresight
    // among them, against either.
    for (int t = TECH_BREAKFALL; t <= TECH_NO_MAGIC; ++t) {
        if (techLevel(d, t) < 1 || !testFor(target, actor, t)) continue;
        if ((t == TECH_BARRIER || t == TECH_NO_MAGIC) && !magic) continue;
        if ((t == TECH_BREAKFALL || t == TECH_IRON_WALL || t == TECH_NO_PHYSICAL) && magic)
            continue;
        battle.firedTechniques[t] = 1;
    }
}

int resolveHit(int actor, int target) {
    // Example: HIT 80 against FLEE 50 with 35 turns gives 80 − (50 + 3) = 27, which is then
    // clamped to 1..99.
    int chance = statTotal(actor, STAT_HIT) -
                 (statTotal(target, STAT_FLEE) + battle.slotStates[target].turns / 10);
    if (chance < 1) chance = 1;
    if (chance > 99) chance = 99;
    // A stunned target gets chance 100, and since rand() % 100 is at most 99 the hit always lands.
    if (battle.slotStates[target].stunned) chance = 100;
    // The test is <=, so chance 27 hits on the 28 rolls 0..27.
    int hit = std::rand() % 100 <= chance ? 1 : 0;
    battle.missRecorded = hit ? 0 : 1;
    return hit;
}

int32_t calcDamage(int actor, int target) {
    UnitRecord& a = unitAt(actor);
    UnitRecord& d = unitAt(target);
    const WeaponRecord* w = weaponOf(a);
    battle.lastAttackKind = 0;
    battle.critical = 0;
    // Each bonus applies only if its technique fired for this action, as powerPerLevel × the
    // owner's level.
    int attackBonus =
        fired(TECH_POWER) ? technique(TECH_POWER).powerPerLevel * techLevel(a, TECH_POWER) : 0;
    int magicBonus = fired(TECH_MAGIC_POWER) ? technique(TECH_MAGIC_POWER).powerPerLevel *
                                                   techLevel(a, TECH_MAGIC_POWER)
                                             : 0;
    int defenceBonus = 0;
    if (fired(TECH_BREAKFALL))
        defenceBonus += technique(TECH_BREAKFALL).powerPerLevel * techLevel(d, TECH_BREAKFALL);
    if (fired(TECH_IRON_WALL))
        defenceBonus += technique(TECH_IRON_WALL).powerPerLevel * techLevel(d, TECH_IRON_WALL);
    int resistBonus = fired(TECH_BARRIER)
                          ? technique(TECH_BARRIER).powerPerLevel * techLevel(d, TECH_BARRIER)
                          : 0;

    double damage;
    bool withElement = w != nullptr;
    // The magic path needs no seal and enough SP for one cost, and it takes that SP on every call,
    // so each hit of an action pays again.
    if (w != nullptr && w->attackMeans == MEANS_MAGIC && !hasAilment(a, AILMENT_SEAL) &&
        a.sp >= w->spCost) {
        a.sp -= w->spCost;
        damage = ((statTotal(actor, STAT_MAG) + magicBonus) -
                  (statTotal(target, STAT_MRES) + resistBonus)) *
                 1.65;
        battle.lastAttackKind = 1;
    } else {
        damage = (statTotal(actor, STAT_STR) + attackBonus) -
                 (statTotal(target, STAT_VIT) + defenceBonus);
        if (w != nullptr && w->attackMeans == MEANS_MAGIC) withElement = false;
    }
    // Affinity is a percentage cut: damage 50 with affinity 20 becomes 40. A negative affinity
    // raises damage, and REASON makes it 10% stronger, so −20 becomes −22 and 50 becomes 61.
    if (withElement && w->element >= 0 && w->element < ELEMENT_COUNT) {
        double aff = d.affinity[w->element] + battle.slotStates[target].elementBuff[w->element];
        if (techLevel(a, TECH_REASON) > 0 && aff < 0) aff = aff * 1.1;
        damage = damage - damage * aff / 100;
        // Thunder on a frozen target triples the damage and clears that target's frozen trait and
        // its timer.
        if (w->element == ELEM_THUNDER && traitOn(TRAIT_FROZEN, target)) {
            damage = damage * 3;
            traitState.traitOnUnit[TRAIT_FROZEN][target] = 0;
            traitState.traitUnitTime[TRAIT_FROZEN][target] = 0;
        }
    }
    // Random spread of 90% to 109%.
    damage = damage * (90 + std::rand() % 20) / 100;
    // One blow and pierce overwrite the damage computed so far, but the multipliers below still
    // apply to the new value.
    if (fired(TECH_ONE_BLOW)) damage = d.hp;
    if (fired(TECH_PIERCE)) damage = statTotal(actor, STAT_STR);
    // Each fired slayer multiplies by 1 + level / 12; level 6 gives ×1.5.
    for (int t = TECH_SLAYER_FIRST; t <= TECH_SLAYER_LAST; ++t)
        if (fired(t)) damage = damage * (1 + techLevel(a, t) / 12.0);
    bool foresight = fired(TECH_FORESIGHT);
    // Foresight blocks all build-up. Otherwise each fired ailment technique adds 1 to the target's
    // counter. The ailment takes hold when buildUpCount + resist − level is less than the counter
    // and the ailment is not already on. Example: 3 + 1 − 2 = 2, so it takes hold on the third
    // count, and the counter restarts at 0.
    if (!foresight) {
        for (int t = TECH_AILMENT_FIRST; t <= TECH_AILMENT_LAST; ++t) {
            if (!fired(t)) continue;
            int ail = t - TECH_AILMENT_FIRST;
            int32_t& counter = battle.slotStates[target].techCounters[t];
            counter += 1;
            if (technique(t).buildUpCount + d.resist[ail] - techLevel(a, t) < counter &&
                d.ailment[ail] == 0) {
                d.ailment[ail] = AILMENT_DURATION[ail];
                counter = 0;
            }
        }
    }
    // Harmony adds 5% for each other alive unit whose isMonster matches the attacker's; two such
    // units give ×1.10.
    if (techLevel(a, TECH_HARMONY) > 0) {
        int n = 0;
        for (int s = 0; s < BATTLE_SLOTS; ++s)
            if (s != actor && slotAlive(s) && unitAt(s).isMonster == a.isMonster) ++n;
        damage = damage * (100 + 5 * n) / 100;
    }
    // Uses base stats, not totals. Example: a SKL lead of 10 and a LUK lead of 3 give 8, so a crit
    // lands on rolls 0..8; a negative limit never crits.
    int critLimit = (baseStat(actor, STAT_SKL) - baseStat(target, STAT_SKL)) / 2 +
                    (baseStat(actor, STAT_LUK) - baseStat(target, STAT_LUK));
    if (std::rand() % 100 <= critLimit && !foresight) {
        battle.critical = 1;
        damage = damage * 1.25;
    }
    // condition scales the damage as a percentage.
    damage = damage * a.condition / 100;
    // A weapon growth at the start of the action forces a critical and triples the damage.
    if (battle.weaponGrew) {
        battle.critical = 1;
        damage = damage * 3;
    }
    if (battle.isSacrifice) damage = damage * 2;
    // For unit 36, hits made while a follow-up is pending charge the counter, and the next hit
    // without one spends the whole charge for ×1.8.
    if (a.id == 36) {
        if (battle.followUpPending) {
            battle.followUpCounter += 1;
        } else if (battle.followUpCounter > 0) {
            damage = damage * 1.8;
            battle.followUpCounter = 0;
        }
    }
    // Non-positive damage becomes a random 0, 1 or 2.
    if (damage <= 0) damage = std::rand() % 3;
    if (foresight) {
        damage = 0;
        battle.hitLanded = 0;
        battle.critical = 0;
    }
    if (fired(TECH_NO_PHYSICAL) || fired(TECH_NO_MAGIC)) damage = 0;
    if (traitRunning(TRAIT_FIRE_BOOST)) damage = damage * 2;
    if (traitRunning(TRAIT_RISEN_EARTH) && isPartySlot(target)) damage = damage - damage * 10 / 100;
    // Clamped while still a double, before the conversion to int32_t.
    if (damage > static_cast<double>(DAMAGE_CAP)) damage = static_cast<double>(DAMAGE_CAP);
    int32_t result = static_cast<int32_t>(damage);
    // A sacrifice always does at least 1; anything else may do 0.
    if (result < 1) result = battle.isSacrifice ? 1 : 0;
    // Null sky zeroes the result last, overriding even the sacrifice minimum.
    if (traitRunning(TRAIT_NULL_SKY)) result = 0;
    return result;
}

void applyStagger(int actor, int target, int hit) {
    if (!hit) return;
    const WeaponRecord* w = weaponOf(unitAt(actor));
    int stunPower = w != nullptr ? w->stunPower : 0;
    int staggerPower = w != nullptr ? w->staggerPower : 0;
    SlotState& s = battle.slotStates[target];
    // Stun builds only on a target that an earlier hit already staggered, so a first hit only
    // staggers. Each hit adds at least 1. At the threshold the target is stunned, its gauge
    // restarts and its time is pushed back by STUN_DELAY.
    if (s.staggered && !s.stunned) {
        int add = stunPower + baseStat(actor, STAT_SPI) - baseStat(target, STAT_SPI);
        s.stunGauge += add < 1 ? 1 : add;
        if (s.stunGauge >= s.stunThreshold) {
            s.stunned = 1;
            s.stunGauge = 0;
            s.time += STUN_DELAY;
        }
    }
    s.staggerGauge += staggerPower;
    // With a staggerPower of 0 and an empty gauge, the target stays unstaggered.
    s.staggered = s.staggerGauge > 0 ? 1 : 0;
}

int learnWeaponGrowth(int actor, int target) {
    // Only party slots grow weapons, and only below the weapon's proficiency cap and the slot's
    // growth limit.
    if (!isPartySlot(actor)) return 0;
    UnitRecord& a = unitAt(actor);
    const WeaponRecord* w = weaponOf(a);
    SlotState& s = battle.slotStates[actor];
    if (w == nullptr || a.proficiency >= w->proficiencyMax || s.weaponGrowths >= s.weaponGrowthMax)
        return 0;
    int d = 0, h = 100;
    // In fixed battles, each downed party member adds 10 and missing HP adds (100 − HP%) / 5;
    // elsewhere both terms are 0.
    if (fixedBattle()) {
        for (int p = 0; p < PARTY_SLOTS; ++p)
            if (slotActive(p) && hasAilment(unitAt(p), AILMENT_DEATH)) ++d;
        h = a.hpMaxBase > 0 ? a.hp * 100 / a.hpMaxBase : 100;
    }
    int insight = traitRunning(TRAIT_INSIGHT) ? 5 : 0;
    int spi = effectiveStat(a, STAT_SPI), know = effectiveStat(a, STAT_KNOW);
    int skl = effectiveStat(a, STAT_SKL), luk = effectiveStat(a, STAT_LUK);
    // Example: 1 downed member, HP 40%, no insight, SPI 40, target level 10, own level 12, KNOW
    // 64, SKL 64, LUK 32, 150 turns gives 10 + 12 + (10 + 18 + 1 + 2 + 2) / 10 + 1 = 26.
    int chance =
        10 * d + (100 - h) / 5 + insight +
        ((spi / 4) + (3 * unitAt(target).level - a.level) + (know / 64) + (skl / 32) + (luk / 16)) /
            10 +
        s.turns / 100;
    if (chance < 1) chance = 1;
    // The test is >, so chance 26 succeeds on rolls 0..26.
    if (std::rand() % 100 > chance) return 0;
    s.weaponGrowths += 1;
    raiseProficiency(a);
    return 1;
}
