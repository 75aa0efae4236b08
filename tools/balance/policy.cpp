// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/balance/policy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/scene.h"
#include "battle/battle_state.h"
#include "battle/traits.h"
#include "battle/traits_battle.h"
#include "data/inventory.h"
#include "data/items.h"
#include "data/techniques_traits.h"
#include "data/unit_record.h"
#include "menus/character.h"
#include "menus/items.h"
#include "platform/kit.h"
#include "story/interpreter.h"

namespace {

enum : int32_t {
    TRAIT_STEP_TARGET = 2,
    KIND_DAMAGE_BY_LEVEL = 1001,
    KIND_DAMAGE_BY_MATTER = 1002,
    KIND_HEAL = 1006,
    TARGET_ALL_PARTY = 1,
    TARGET_ONE_PARTY = 5,
    TARGET_OTHER_PARTY = 8,
};

// The player heals a member below this share of his HP, and guards or evades when the
// next enemy hit could nearly fell him.
constexpr double kHealBelow = 0.5;
constexpr double kThreatMargin = 1.3;

struct Plan {
    int turnOf = -1, turnNo = -1;  // the turn the plan is for
    int command = COMMAND_ATTACK;
    int target = -1;       // enemy slot, or party slot for a heal
    int trait = -1;        // 特異
    int itemPosition = -1; // 道具: inventory position
    int presses = 0;       // key presses spent on this plan (a stuck menu gives up)
};

Plan gPlan;
bool gTrace = false;
BattleLog gLog;
int gLastPress = -10;
int gPrevPhase = -1;
int gPrevDown[PARTY_SLOTS] = {};
int gLastGuard[PARTY_SLOTS] = {};  // the turn number of each member's last guard or evasion

UnitRecord& unit(int s) { return battle.battleUnits[s]; }

double hpShare(int s) {
    const int m = maxHp(unit(s));
    return m > 0 ? static_cast<double>(unit(s).hp) / m : 0;
}

int speedOf(int s) {
    return std::max(1, unit(s).baseStats[STAT_AGI] + unit(s).bonus[STAT_AGI] +
                           battle.slotStates[s].buff[STAT_AGI] + 30);
}

int standingMembers() {
    int n = 0;
    for (int p = 0; p < PARTY_SLOTS; ++p) n += slotAlive(p) ? 1 : 0;
    return n;
}

int weakestEnemy() {
    int best = -1;
    for (int s = ENEMY_SLOT_FIRST; s < BATTLE_SLOTS; ++s)
        if (slotAlive(s) && (best < 0 || unit(s).hp < unit(best).hp)) best = s;
    return best;
}

int aliveEnemies() {
    int n = 0;
    for (int s = ENEMY_SLOT_FIRST; s < BATTLE_SLOTS; ++s) n += slotAlive(s) ? 1 : 0;
    return n;
}

int64_t enemyHpLeft() {
    int64_t n = 0;
    for (int s = ENEMY_SLOT_FIRST; s < BATTLE_SLOTS; ++s)
        if (slotAlive(s)) n += unit(s).hp;
    return n;
}

// What one 攻撃 of this member did so far in this battle (0: not seen yet).
double usualHit(int p) {
    return gLog.attacksLanded[p] > 0
               ? static_cast<double>(gLog.damageDealt[p]) / gLog.attacksLanded[p]
               : 0;
}

// The damage a damage trait would deal before element and defence, or 0.
int64_t traitDamage(const UnitRecord& u, int t) {
    const TraitRecord& tr = trait(t);
    if (tr.effectCode == KIND_DAMAGE_BY_LEVEL) return int64_t{tr.effectParams[1]} * u.level;
    if (tr.effectCode == KIND_DAMAGE_BY_MATTER) {
        const int e = tr.effectParams2[0];
        return e >= 0 && e < ELEMENT_COUNT ? int64_t{tr.effectParams[1]} * battle.darkMatter[e] : 0;
    }
    return 0;
}

bool usable(const UnitRecord& u, int t) {
    return traitUseRefusal(u, t, battle.darkMatter, events.fixedBattle == 1, standingMembers()) == 0;
}

// The consumable in the inventory that best fills `missing` HP: the smallest that fills
// it, else the largest; -1 when there is none.
int healingItem(int missing) {
    int best = -1;
    for (int i = 0; i < INVENTORY_CAPACITY; ++i) {
        const InventoryEntry& e = party.inventory[i];
        if (e.itemId == -1) break;
        const ItemRecord& it = item(e.itemId);
        if (it.kind != ITEM_CONSUMABLE || it.noMenuUse == 1 || it.hpRecovery <= 0) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const int have = item(party.inventory[best].itemId).hpRecovery;
        const bool fills = it.hpRecovery >= missing, bestFills = have >= missing;
        if ((fills && (!bestFills || it.hpRecovery < have)) || (!fills && !bestFills && it.hpRecovery > have))
            best = i;
    }
    return best;
}

// Will an enemy act before this member's next turn, and could its hit nearly fell him?
bool threatened(int p) {
    if (gLog.biggestHit[p] == 0) return false;
    if (unit(p).hp > gLog.biggestHit[p] * kThreatMargin) return false;
    const double mine = 1550.0 / speedOf(p);
    for (int s = ENEMY_SLOT_FIRST; s < BATTLE_SLOTS; ++s)
        if (slotAlive(s) && static_cast<double>(battle.slotStates[s].time) / speedOf(s) < mine)
            return true;
    return false;
}

Plan planPlayer(int actor) {
    Plan plan;
    plan.target = weakestEnemy();
    const UnitRecord& u = unit(actor);
    // Heal the member who is worst off.
    int low = -1;
    for (int p = 0; p < PARTY_SLOTS; ++p)
        if (slotAlive(p) && (low < 0 || hpShare(p) < hpShare(low))) low = p;
    // Two or more hurt: a healing trait on the whole party, when one is ready.
    int hurt = 0;
    for (int p = 0; p < PARTY_SLOTS; ++p) hurt += slotAlive(p) && hpShare(p) < 0.6 ? 1 : 0;
    if (hurt >= 2) {
        for (int t = 0; t < LEARNABLE_TRAITS; ++t) {
            const TraitRecord& tr = trait(t);
            if (tr.effectCode == KIND_HEAL && tr.effectParams[0] == TARGET_ALL_PARTY && usable(u, t)) {
                plan.command = COMMAND_TRAIT;
                plan.trait = t;
                return plan;
            }
        }
    }
    const bool inDanger = low >= 0 && gLog.biggestHit[low] > 0 &&
                          unit(low).hp <= gLog.biggestHit[low] * kThreatMargin;
    if (low >= 0 && (hpShare(low) < kHealBelow || inDanger)) {
        const int level = techLevel(u, TECH_RECOVERY);
        if (battle.commands[COMMAND_RECOVER].enabled && level > 0 && u.sp >= level) {
            plan.command = COMMAND_RECOVER;
            plan.target = low;
            return plan;
        }
        for (int t = 0; t < LEARNABLE_TRAITS; ++t) {
            const TraitRecord& tr = trait(t);
            if (tr.effectCode != KIND_HEAL || !usable(u, t)) continue;
            const int kind = tr.effectParams[0];
            if (kind != TARGET_ALL_PARTY && kind != TARGET_ONE_PARTY &&
                !(kind == TARGET_OTHER_PARTY && low != actor))
                continue;
            plan.command = COMMAND_TRAIT;
            plan.trait = t;
            plan.target = low;
            return plan;
        }
        const int pos = healingItem(maxHp(unit(low)) - unit(low).hp);
        if (pos >= 0) {
            plan.command = COMMAND_ITEM;
            plan.itemPosition = pos;
            plan.target = low;
            return plan;
        }
    }
    // Brace for a hit that could fell him: evade when he is nimble, else guard.
    const int turnNo = battle.slotStates[actor].turns;
    if (threatened(actor) && gLastGuard[actor] < turnNo - 1) {
        gLastGuard[actor] = turnNo;
        const int flee = u.baseStats[STAT_FLEE] + u.bonus[STAT_FLEE];
        plan.command = flee >= 30 ? COMMAND_EVADE : COMMAND_DEFEND;
        return plan;
    }
    // A damage trait that beats his usual hit.
    const double hit = usualHit(actor);
    int best = -1;
    int64_t bestDamage = 0;
    for (int t = 0; t < LEARNABLE_TRAITS; ++t) {
        const int code = trait(t).effectCode;
        if ((code != KIND_DAMAGE_BY_LEVEL && code != KIND_DAMAGE_BY_MATTER) || !usable(u, t))
            continue;
        const int64_t d = traitDamage(u, t);
        if (d > bestDamage) {
            best = t;
            bestDamage = d;
        }
    }
    if (best >= 0 && bestDamage > hit * 1.5 && bestDamage * 2 >= unit(plan.target).hp / 2) {
        plan.command = COMMAND_TRAIT;
        plan.trait = best;
        return plan;
    }
    // The last enemy nearly down: a 捨身 (double damage) finishes it.
    if (hit > 0 && aliveEnemies() == 1 && unit(plan.target).hp > hit &&
        unit(plan.target).hp <= hit * 1.8) {
        plan.command = COMMAND_SACRIFICE;
        return plan;
    }
    // In a boss fight, a healer keeps dark matter of his element ready for his healing trait.
    if (events.fixedBattle == 1) {
        const int e = unitElement(u);
        for (int t = 0; t < LEARNABLE_TRAITS; ++t) {
            const TraitRecord& tr = trait(t);
            if (hasTrait(u, t) && tr.effectCode == KIND_HEAL && tr.element == e &&
                battle.darkMatter[e] < tr.cost) {
                plan.command = COMMAND_ACCUMULATE;
                return plan;
            }
        }
    }
    // Gather dark matter for a damage trait when the fight is long enough to pay it back.
    if (hit > 0) {
        const int e = unitElement(u);
        for (int t = 0; t < LEARNABLE_TRAITS; ++t) {
            const TraitRecord& tr = trait(t);
            if (!hasTrait(u, t) || tr.element != e) continue;
            if (tr.effectCode != KIND_DAMAGE_BY_LEVEL && tr.effectCode != KIND_DAMAGE_BY_MATTER)
                continue;
            const int need = tr.cost - battle.darkMatter[e];
            if (need <= 0 || need > 3) continue;
            const double payoff = tr.effectCode == KIND_DAMAGE_BY_LEVEL
                                      ? double(tr.effectParams[1]) * u.level
                                      : double(tr.effectParams[1]) * tr.cost;
            if (payoff > hit * (need + 1) && enemyHpLeft() > hit * standingMembers() * 3) {
                plan.command = COMMAND_ACCUMULATE;
                return plan;
            }
        }
    }
    return plan;
}

// The arrow that moves the command cursor one cell toward another cell (the keypad's
// diagonals are not directions of the game).
int stepKey(int fromCol, int fromRow, int toCol, int toRow) {
    if (toCol != fromCol) return toCol > fromCol ? kit::KEY_RIGHT : kit::KEY_LEFT;
    return toRow > fromRow ? kit::KEY_DOWN : kit::KEY_UP;
}

// The direction key that picks a party position (front 4, top 8, bottom 2, rear 6).
int partyKey(int slot) {
    static const int keys[4] = {kit::KEY_NUMPAD4, kit::KEY_NUMPAD8, kit::KEY_NUMPAD2,
                                kit::KEY_NUMPAD6};
    return keys[std::clamp(slot, 0, 3)];
}

bool calm() { return fade.fadeInActive == 0 && fade.fadeOutActive == 0; }

// One key for the command menu, the target, the trait page or the item menu; 0 = none.
int choiceKey(Policy policy) {
    const int phase = battle.battlePhase;
    const int actor = battle.actorSlot;
    if (sceneFlag(SLOT_ITEMS)) {
        const ItemMenuState& m = itemMenu;
        if (gPlan.presses++ > 60) return kit::KEY_X;
        switch (m.itemMenuState) {
            case ITEM_MENU_TABS:
                return m.itemTab > 0 ? kit::KEY_LEFT : kit::KEY_Z;
            case ITEM_MENU_LIST: {
                int want = -1;
                for (int i = 0; i < INVENTORY_CAPACITY; ++i)
                    if (party.kindView[i].itemId != -1 && party.kindView[i].reserved == gPlan.itemPosition)
                        want = i;
                if (want < 0) return kit::KEY_X;
                const int have = itemCursorIndex();
                if (want == have) return kit::KEY_Z;
                const int wantCol = want / ITEM_LIST_ROWS, haveCol = have / ITEM_LIST_ROWS;
                if (wantCol != haveCol) return wantCol > haveCol ? kit::KEY_RIGHT : kit::KEY_LEFT;
                return want > have ? kit::KEY_DOWN : kit::KEY_UP;
            }
            case ITEM_MENU_TARGET: {
                const int have = m.targetColumn * ITEM_TARGET_ROWS + m.targetRow;
                if (have == gPlan.target) return kit::KEY_Z;
                return gPlan.target > have ? kit::KEY_DOWN : kit::KEY_UP;
            }
            case ITEM_MENU_REFUSAL:
                return kit::KEY_X;
            default:
                return 0;
        }
    }
    if (sceneFlag(SLOT_CHARACTER)) {
        const CharacterState& c = character;
        if (c.charState != CHAR_TRAIT_USE) return 0;
        if (c.traitSubstate == TRAIT_MESSAGE || gPlan.presses++ > 40) {
            gPlan.trait = -1;  // refused: back to the menu, and attack instead
            gPlan.command = COMMAND_ATTACK;
            return kit::KEY_X;
        }
        if (c.traitSubstate != TRAIT_CHOOSING) return 0;
        const int page = gPlan.trait / TRAIT_PAGE_ROWS, row = gPlan.trait % TRAIT_PAGE_ROWS;
        if (c.traitPage != page) return c.traitPage < page ? kit::KEY_NUMPAD6 : kit::KEY_NUMPAD4;
        if (c.traitRow != row) return c.traitRow < row ? kit::KEY_DOWN : kit::KEY_UP;
        return kit::KEY_Z;
    }
    if (!sceneFlag(SLOT_BATTLE) || !calm() || actor < 0 || actor >= PARTY_SLOTS) return 0;
    if (phase == PHASE_COMMAND && battle.menuState == MENU_READY) {
        const int turnNo = battle.slotStates[actor].turns;
        if (gPlan.turnOf != actor || gPlan.turnNo != turnNo) {
            gPlan = policy == Policy::Player ? planPlayer(actor) : Plan{};
            if (policy == Policy::AttackOnly) gPlan.target = -1;
            gPlan.turnOf = actor;
            gPlan.turnNo = turnNo;
            if (gTrace) {
                std::fprintf(stderr, "  turn: slot %d (id %d, HP %d/%d, SP %d) -> command %d target %d trait %d item %d\n",
                             actor, unit(actor).id, unit(actor).hp, maxHp(unit(actor)), unit(actor).sp,
                             gPlan.command, gPlan.target, gPlan.trait, gPlan.itemPosition);
            }
        }
        if (gPlan.presses++ > 12) gPlan.command = COMMAND_ATTACK;
        if (battle.command == gPlan.command) return kit::KEY_Z;
        const int col = (gPlan.command - 1) % 3, row = 2 - (gPlan.command - 1) / 3;
        return stepKey(battle.commandCursorCol, battle.commandCursorRow, col, row);
    }
    if (phase == PHASE_TARGET) {
        if (battle.isHealing) {
            const int want = slotAlive(gPlan.target) ? gPlan.target : actor;
            return battle.targetSlot == want ? kit::KEY_Z : partyKey(want);
        }
        const int want = gPlan.target;
        if (want < 0 || !slotAlive(want) || battle.targetSlot == want || gPlan.presses++ > 20)
            return kit::KEY_Z;
        return kit::KEY_RIGHT;
    }
    if (phase == PHASE_TRAIT && traitState.useStep == TRAIT_STEP_TARGET) {
        const int kind = gPlan.trait >= 0 ? trait(gPlan.trait).effectParams[0] : 0;
        if ((kind == TARGET_ONE_PARTY || kind == TARGET_OTHER_PARTY) && slotAlive(gPlan.target) &&
            battle.targetSlot != gPlan.target && gPlan.presses++ < 30)
            return partyKey(gPlan.target);
        return kit::KEY_Z;
    }
    return 0;
}

}  // namespace

void policyTrace(bool on) { gTrace = on; }

void policyReset() {
    gPlan = Plan{};
    gLog = BattleLog{};
    gLastPress = -10;
    gPrevPhase = -1;
    for (int& d : gPrevDown) d = 0;
    for (int& g : gLastGuard) g = -10;
}

void policyKeys(Policy policy, int frame, uint8_t keys[256]) {
    const bool choosing =
        sceneFlag(SLOT_ITEMS) || sceneFlag(SLOT_CHARACTER) ||
        battle.battlePhase == PHASE_COMMAND || battle.battlePhase == PHASE_TARGET ||
        battle.battlePhase == PHASE_TRAIT || battle.battlePhase == PHASE_CLOCK;
    if (!choosing) {
        // Through banners, notices and animations: the fast-forward button, pressed anew
        // every other frame; the player adds フォア's follow-up hit.
        if (frame % 2 == 0) keys[kit::KEY_Z] = 1;
        if (policy == Policy::Player && battle.battlePhase == PHASE_FOLLOWUP && frame % 2 == 1)
            keys[kit::KEY_C] = 1;
        return;
    }
    if (frame - gLastPress < 2) return;  // a key is let go for a frame between presses
    const int key = choiceKey(policy);
    if (key == 0) return;
    keys[key] = 1;
    gLastPress = frame;
}

void policyObserve() {
    const int phase = battle.battlePhase;
    if (phase == PHASE_SHAKE && gPrevPhase != PHASE_SHAKE && battle.hitLanded && !battle.isHealing) {
        const int a = battle.actorSlot, t = battle.targetSlot;
        if (a >= ENEMY_SLOT_FIRST && t >= 0 && t < PARTY_SLOTS) {
            gLog.hitsTaken[t] += 1;
            gLog.biggestHit[t] = std::max(gLog.biggestHit[t], static_cast<int>(battle.damage));
        } else if (a >= 0 && a < PARTY_SLOTS && t >= ENEMY_SLOT_FIRST && !battle.isSacrifice) {
            gLog.damageDealt[a] += battle.damage;
            gLog.attacksLanded[a] += 1;
        }
    }
    gPrevPhase = phase;
    for (int p = 0; p < PARTY_SLOTS; ++p) {
        const int down = battle.battleUnits[p].active == 1 && battle.battleUnits[p].ailment[AILMENT_DEATH] != 0;
        if (down && !gPrevDown[p]) gLog.deaths += 1;
        gPrevDown[p] = down;
    }
}

const BattleLog& policyLog() { return gLog; }
