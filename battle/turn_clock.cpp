// SPDX-License-Identifier: GPL-3.0-or-later
// The clock and the start of a turn: every slot's timer runs down by its speed until
// one runs out; that slot's turn starts with its ailments and its command table. The
// battle scene's update sends each phase to its handler.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/damage.h"
#include "battle/traits.h"
#include "battle/traits_battle.h"
#include "battle/turn_flow.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "data/techniques_traits.h"
#include "menus/items.h"
#include "story/field_link.h"
#include "story/interpreter.h"

namespace turn {
namespace {

struct CommandText {
    const char* name;
    const char* description;
};
const CommandText COMMAND_TEXT[COMMAND_ROWS] = {
    {"攻撃", "通常攻撃を行います"},   {"蓄積", "特異技能に使用する属性を蓄積します"},
    {"防御", "防御を固めます"},       {"退却", "成功すると戦闘から離脱します"},
    {"捨身", "捨身で攻撃します"},     {"攻撃", "通常攻撃を行います"},
    {"回避", "回避の態勢をとります"}, {"特異", "特異技能を発動します"},
    {"道具", "道具を使用します"},     {"回復", "回復スキルを使用します"},
};

void setupCommands(int slot) {
    const UnitRecord& r = unitAt(slot);
    for (int c = 0; c < COMMAND_ROWS; ++c) {
        std::snprintf(battle.commands[c].name, sizeof battle.commands[c].name, "%s",
                      COMMAND_TEXT[c].name);
        std::snprintf(battle.commands[c].description, sizeof battle.commands[c].description, "%s",
                      COMMAND_TEXT[c].description);
        battle.commands[c].enabled = 1;
    }
    battle.commands[COMMAND_ESCAPE].enabled = fixedBattle() ? 0 : 1;
    battle.commands[COMMAND_RECOVER].enabled =
        techLevel(r, TECH_RECOVERY) >= 1 && !hasAilment(r, AILMENT_SEAL) ? 1 : 0;
    // A fixed party is not the roster, so the item menu cannot work on it.
    battle.commands[COMMAND_ITEM].enabled = battleRequest.fixedPartySet ? 0 : 1;
    battle.commandCursorCol = 1;
    battle.commandCursorRow = 1;
    battle.command = COMMAND_ATTACK;
}

void startTurn(int slot) {
    SlotState& s = battle.slotStates[slot];
    UnitRecord& r = unitAt(slot);
    battle.actorSlot = slot;
    battle.turnSlot = slot;
    battle.number.shown = 0;  // the last hit's number does not float over the new turn
    setPhase(PHASE_TURN_START);
    battle.damage = 0;
    battle.isSacrifice = 0;
    battle.nextDelay = 0;
    if (techLevel(r, TECH_CHI) > 0 && !hasAilment(r, AILMENT_SEAL))
        battle.firedTechniques[TECH_CHI] = 1;
    if (s.defending) {
        s.buff[STAT_VIT] -= r.baseStats[STAT_VIT] + r.bonus[STAT_VIT];
        s.defending = 0;
    }
    if (s.evading) {
        s.buff[STAT_FLEE] -= r.baseStats[STAT_FLEE] / 4;
        s.evading = 0;
    }
    setupCommands(slot);
    battle.lastAttackKind = -1;
    for (int32_t& m : battle.multiTargets) m = 0;
    battle.multiAction = 0;
    if (s.stunned) {
        s.stunned = 0;
        s.stunGauge = 0;
        refreshGauges(slot);
        battle.firedTechniques[TECH_CHI] = 0;
        setPhase(PHASE_CLOCK);
    }
    s.staggerGauge = 0;
    s.staggered = 0;
    expireTraits(slot, false);
    s.turns += 1;
}

void regenerate(int slot) {
    bool on = false;
    for (int t = 0; t < BATTLE_TRAIT_ROWS && !on; ++t)
        on = traitOn(t, slot) && trait(t).effectCode == TRAIT_BOUND_PRAYER;
    if (!on) return;
    SlotState& s = battle.slotStates[slot];
    UnitRecord& r = unitAt(slot);
    s.regenTimer += TICK_BASE;
    int period = s.regenInterval > 10 ? s.regenInterval : 10;
    if (s.regenTimer >= period) {
        s.regenTimer = 0;
        if (r.hp < hpMaximum(r) + s.hpMaxBuff) r.hp += 1;
    }
}

// One clock step of a slot; true when its turn has come.
bool tickSlot(int slot) {
    static const int SLOWING[3] = {AILMENT_PARALYSIS, AILMENT_STONE, AILMENT_FROSTBITE};
    static const int SLOW_PERCENT[3] = {10, 25, 3};
    SlotState& s = battle.slotStates[slot];
    const UnitRecord& r = unitAt(slot);
    regenerate(slot);
    int speed = r.baseStats[STAT_AGI] + r.bonus[STAT_AGI] + TICK_BASE;
    for (int i = 0; i < 3; ++i)
        if (hasAilment(r, SLOWING[i])) speed = speed - speed * SLOW_PERCENT[i] / 100;
    if (speed < 1) speed = 1;
    s.time -= speed;
    if (s.time < 0) s.time = 0;
    s.staggerGauge -= speed;
    if (s.staggerGauge > 0) {
        s.staggered = 1;
    } else {
        s.staggerGauge = 0;
        s.staggered = 0;
    }
    refreshGauges(slot);
    return s.time <= 0;
}

}  // namespace

void updateClock() {
    tickTraits();
    int onlySlot = traitRunning(TRAIT_TIME_STOP) ? traitState.timeStopUser : -1;
    // Every slot's timer runs each frame until a turn comes, so no slot waits behind
    // another; of the slots that run out, the lowest slot number acts first.
    int ready = -1;
    for (int slot = 0; slot < BATTLE_SLOTS; ++slot) {
        if (!slotAlive(slot)) continue;
        if (onlySlot >= 0 && slot != onlySlot) continue;
        if (tickSlot(slot) && ready < 0) ready = slot;
    }
    if (ready >= 0) startTurn(ready);
}

void updateTurnStart() {
    int slot = battle.actorSlot;
    UnitRecord& r = unitAt(slot);
    battle.damage = 0;
    if (battle.firedTechniques[TECH_CHI]) {
        battle.firedTechniques[TECH_CHI] = 0;
        battle.damage = 5 * techLevel(r, TECH_CHI);
        battle.hpBefore = r.hp;
        battle.targetSlot = slot;
        battle.actorSlot = -1;
        healKind = HEAL_CHI;
        battle.isHealing = 1;
        startEffect(EFFECT_CHI, slot);
        battle.returnPhase = PHASE_GAUGE;
        setPhase(PHASE_EFFECT);
        return;
    }
    if (hasAilment(r, AILMENT_POISON)) {
        int d = static_cast<int>(hpMaximum(r) * 2 / 100.0);
        battle.damage += d < 1 ? 1 : d;
        battle.ailmentHit = 1;
        startEffect(EFFECT_POISON, slot);
    }
    if (hasAilment(r, AILMENT_FROSTBITE)) {
        battle.damage += 10;
        battle.ailmentHit = 1;
        startEffect(EFFECT_FROST, slot);
    }
    for (int a = AILMENT_POISON; a <= AILMENT_CHARM; ++a)
        if (r.ailment[a] > 0) r.ailment[a] -= 1;
    if (battle.ailmentHit) {
        battle.targetSlot = slot;
        battle.actorSlot = -1;
        battle.hitLanded = 1;
        battle.hpBefore = r.hp;
        battle.returnPhase = PHASE_SHAKE;
        setPhase(PHASE_EFFECT);
        return;
    }
    if (!isPartySlot(slot)) {
        setPhase(PHASE_ENEMY_TARGET);
        return;
    }
    if (battleRequest.eventBattle) {
        int t = firstAliveSlot(ENEMY_SLOT_FIRST, BATTLE_SLOTS);
        battle.targetSlot = charmed(slot) ? slot : t;
        if (allEnemiesMagic(slot)) markAllOpponents(slot);
        setPhase(PHASE_TECH_CHECK);
        return;
    }
    battle.menuState = MENU_OPENING;
    setPhase(PHASE_COMMAND);
}

}  // namespace turn

namespace {

struct PhaseRow {
    int32_t phase;
    void (*run)();
};

// One handler per phase; the set-up phase runs before the fade-in check.
constexpr PhaseRow kPhases[] = {
    {PHASE_CLOCK, turn::updateClock},
    {PHASE_TURN_START, turn::updateTurnStart},
    {PHASE_COMMAND, turn::updateCommand},
    {PHASE_TARGET, turn::updateTarget},
    {PHASE_TECH_CHECK, turn::updateTechCheck},
    {PHASE_TECH_NOTICE, turn::updateTechNotice},
    {PHASE_APPROACH, turn::updateApproach},
    {PHASE_FOLLOWUP, turn::updateFollowUp},
    {PHASE_RESOLVE, turn::updateResolve},
    {PHASE_SHAKE, turn::updateShake},
    {PHASE_GAUGE, turn::updateGauge},
    {PHASE_KO_CHECK, turn::updateKoCheck},
    {PHASE_SINK, turn::updateSink},
    {PHASE_END_ACTION, turn::updateEndAction},
    {PHASE_SPOILS, updateSpoils},
    {PHASE_LEAVE, updateLeave},
    {PHASE_ENEMY_TARGET, chooseEnemyTarget},
    {PHASE_ESCAPED, turn::updateEscaped},
    {PHASE_ESCAPE_FAILED, turn::updateEscapeFailed},
    {PHASE_WIPED, updateWiped},
    {PHASE_NOTICE, turn::updateNotice},
    {PHASE_EFFECT, turn::updateEffect},
    {PHASE_AWAKENING, updateAwakening},
    {PHASE_TRAIT, updateTraitPhase},
    {PHASE_TRAIT_LEARNED, updateTraitLearned},
};

// A phase no handler knows: said once on stderr and shown as a notice; the clock
// goes on after it (the slot whose timer ran out gets its turn again).
void unknownPhase() {
    if (!battle.unknownPhaseReported) {
        battle.unknownPhaseReported = 1;
        std::fprintf(stderr, "battle phase %d has no handler; the clock goes on\n",
                     battle.battlePhase);
    }
    std::snprintf(battle.notice, sizeof battle.notice, "%s", "戦闘の流れが乱れました");
    battle.returnPhase = PHASE_CLOCK;
    setPhase(PHASE_NOTICE);
}

}  // namespace

void battleUpdate() {
    if (battle.battlePhase == PHASE_SETUP) {
        setupBattle();
        battle.heldWalkKey = 1;
        return;
    }
    if (dirHeld == 0) battle.heldWalkKey = 0;
    if (battle.heldWalkKey) dirRepeat = 0;  // released first, then the cursors move
    if (fade.fadeInActive) return;
    stepAnimations();
    for (const PhaseRow& row : kPhases) {
        if (row.phase == battle.battlePhase) {
            row.run();
            return;
        }
    }
    unknownPhase();
}
