// The turn flow: the clock, the start of a turn, the command menu and its commands,
// target choice and the chain of phases that carries an attack to its end.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/input.h"
#include "app/scene.h"
#include "assets/sound.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/damage.h"
#include "battle/traits.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "data/techniques_traits.h"
#include "menus/items.h"
#include "story/field_link.h"
#include "story/interpreter.h"

namespace {

// Sound ids, delays in timer units, frame counts, effect numbers and heal kinds used by the
// phases. A delay is the timer a slot gets after acting, which tickSlot counts down by the slot's
// speed each frame.
enum : int32_t {
    SE_CHOSEN = 0,
    SE_HIT = 13,
    SE_HEAL = 15,
    SE_CANCEL = 7,
    SE_CURSOR = 18,
    SE_KILL = 27,
    SE_NOTICE = 28,
    SE_GROWTH = 29,
    SE_MENU_CHOICE = 32,
    SE_ACCUMULATE = 97,
    SE_REFUSED = 102,
    SE_MENU_OPEN = 125,
    SE_ESCAPED = 193,
    ITEM_LETTER_GUARD = 228,
    DELAY_ATTACK = 1450,
    DELAY_ALL_ENEMIES = 2500,
    DELAY_SACRIFICE = 3000,
    DELAY_ACCUMULATE = 1190,
    DELAY_DEFEND = 1200,
    DELAY_EVADE = 1250,
    DELAY_ESCAPE_FAILED = 1700,
    DELAY_RECOVERY = 1800,
    DELAY_ITEM = 1450,
    DEFAULT_WEAPON_DELAY = 100,
    NOTICE_FRAMES = 60,
    SHAKE_FRAMES = 30,
    GAUGE_FRAMES = 60,
    BANNER_FRAMES = 120,
    WALK_STEP = 6,
    EFFECT_POISON = 15,
    EFFECT_FROST = 16,
    EFFECT_CHI = 17,
    EFFECT_RECOVERY = 18,
    HEAL_NONE = 0,
    HEAL_CHI = 1,
    HEAL_RECOVERY = 2,
    HEAL_REGENERATE = 3,
    HEAL_REVIVE = 4,
};

// The phase that starts a heal sets this; healGauge reads it and resets it to HEAL_NONE when the
// heal ends.
int32_t healKind = HEAL_NONE;

struct CommandText {
    const char* name;
    const char* description;
};
// Command names and help texts, indexed by command number. setupCommands copies them into
// battle.commands at each turn.
const CommandText COMMAND_TEXT[COMMAND_ROWS] = {
    {"攻撃", "通常攻撃を行います"},   {"蓄積", "特異技能に使用する属性を蓄積します"},
    {"防御", "防御を固めます"},       {"退却", "成功すると戦闘から離脱します"},
    {"捨身", "捨身で攻撃します"},     {"攻撃", "通常攻撃を行います"},
    {"回避", "回避の態勢をとります"}, {"特異", "特異技能を発動します"},
    {"道具", "道具を使用します"},     {"回復", "回復スキルを使用します"},
};

// Indexes battleUnits with no range check, so slot must be a real battle slot and never -1.
UnitRecord& unitAt(int slot) {
    return battle.battleUnits[slot];
}

bool fixedBattle() {
    return events.fixedBattle == 1;
}

bool charmed(int slot) {
    return hasAilment(unitAt(slot), AILMENT_CHARM);
}

// Together with otherTo, gives the half-open range [from, to) of the slot's opponents.
int otherFrom(int slot) {
    return isPartySlot(slot) ? ENEMY_SLOT_FIRST : 0;
}
int otherTo(int slot) {
    return isPartySlot(slot) ? static_cast<int>(BATTLE_SLOTS) : static_cast<int>(PARTY_SLOTS);
}

// Stores the timer that tickSlot counts down, then refreshes the slot's gauges.
void setDelay(int slot, int32_t delay) {
    if (slot < 0 || slot >= static_cast<int>(BATTLE_SLOTS)) return;  // no unit has the turn
    battle.slotStates[slot].time = delay;
    refreshGauges(slot);
}

int weaponDelay(int slot) {
    const WeaponRecord* w = weaponOf(unitAt(slot));
    return w != nullptr ? w->delay : DEFAULT_WEAPON_DELAY;
}

// equip holds inventory positions, and negative or out-of-range ones count as empty. Enemy slots
// never wear items.
bool wearsItem(int slot, int itemId) {
    if (!isPartySlot(slot)) return false;
    for (int32_t pos : unitAt(slot).equip)
        if (pos >= 0 && pos < INVENTORY_CAPACITY && party.inventory[pos].itemId == itemId)
            return true;
    return false;
}

void swapActorTarget() {
    int a = battle.actorSlot;
    battle.actorSlot = battle.targetSlot;
    battle.targetSlot = a;
}

void clearFired() {
    for (int32_t& f : battle.firedTechniques) f = 0;
}

// Rebuilds the command table for the slot whose turn starts. Every command is enabled first. Then
// escape is turned off in fixed battles, recovery stays on only at level 1 or more without a seal,
// the trait command is off, and the item command is off for a fixed party. The cursor starts on
// the centre cell.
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
    // The trait page of the character screens is what the 特異 command opens; a
    // fixed party is not the roster, so the item menu cannot work on it.
    battle.commands[COMMAND_TRAIT].enabled = 0;
    battle.commands[COMMAND_ITEM].enabled = battleRequest.fixedPartySet ? 0 : 1;
    battle.commandCursorCol = 1;
    battle.commandCursorRow = 1;
    battle.command = COMMAND_ATTACK;
}

// Begins a slot's turn. Last turn's defend and evade buffs come off, the commands are rebuilt and
// the multi-target marks are cleared. A stunned slot loses the turn: its stun ends and the phase
// returns to the clock, but the stagger reset, trait expiry and turn count below still run.
void startTurn(int slot) {
    SlotState& s = battle.slotStates[slot];
    UnitRecord& r = unitAt(slot);
    battle.actorSlot = slot;
    battle.turnSlot = slot;
    setPhase(PHASE_TURN_START);
    battle.damage = 0;
    battle.isSacrifice = 0;
    battle.nextDelay = 0;
    // Chi heals at the start of every turn, unless the unit is sealed; updateTurnStart reads this
    // flag and a stun clears it.
    if (techLevel(r, TECH_CHI) > 0 && !hasAilment(r, AILMENT_SEAL))
        battle.firedTechniques[TECH_CHI] = 1;
    if (s.defending) {
        // These must match exactly what runCommand added for defend and evade.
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

// While the slot has a bound-prayer trait on, regenTimer grows by TICK_BASE each clock frame. Each
// time it reaches the period, the slot gains 1 HP, never above its maximum plus hpMaxBuff.
void regenerate(int slot) {
    bool on = false;
    for (int t = 0; t < BATTLE_TRAIT_ROWS && !on; ++t)
        on = traitOn(t, slot) && trait(t).effectCode == TRAIT_BOUND_PRAYER;
    if (!on) return;
    SlotState& s = battle.slotStates[slot];
    UnitRecord& r = unitAt(slot);
    s.regenTimer += TICK_BASE;
    // The period is at least 10, so an interval of 0 or 7 still waits for 10.
    int period = s.regenInterval > 10 ? s.regenInterval : 10;
    if (s.regenTimer >= period) {
        s.regenTimer = 0;
        if (r.hp < hpMaximum(r) + s.hpMaxBuff) r.hp += 1;
    }
}

// One clock step of a slot; true when its turn has come.
bool tickSlot(int slot) {
    // Paralysis, stone and frostbite each cut the speed already reduced, in that order, so the
    // cuts multiply. With speed 200, paralysis and stone: 200 - 20 = 180, then 180 - 45 = 135.
    static const int SLOWING[3] = {AILMENT_PARALYSIS, AILMENT_STONE, AILMENT_FROSTBITE};
    static const int SLOW_PERCENT[3] = {10, 25, 3};
    SlotState& s = battle.slotStates[slot];
    const UnitRecord& r = unitAt(slot);
    regenerate(slot);
    int speed = r.baseStats[STAT_AGI] + r.bonus[STAT_AGI] + TICK_BASE;
    for (int i = 0; i < 3; ++i)
        if (hasAilment(r, SLOWING[i])) speed = speed - speed * SLOW_PERCENT[i] / 100;
    // The floor of 1 keeps even a fully slowed slot's timer moving.
    if (speed < 1) speed = 1;
    s.time -= speed;
    if (s.time < 0) s.time = 0;
    // The stagger gauge drains by the same speed, and the slot counts as staggered while any of it
    // remains.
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

void updateClock() {
    // Traits tick first. During time stop only the stop's user runs its timer.
    tickTraits();
    int onlySlot = traitRunning(TRAIT_TIME_STOP) ? traitState.timeStopUser : -1;
    // Round the table from the last actor, so that every slot's timer runs each frame
    // until a turn comes, and the slots after the last actor come first on ties.
    int start = battle.actorSlot >= 0 ? battle.actorSlot : 0;
    // The loop returns at the first slot whose timer ran out, so the slots after it in this round
    // are not ticked on that frame. With the last actor in slot 2, the order is 2, 3, and so on,
    // wrapping to 0.
    for (int i = 0; i < BATTLE_SLOTS; ++i) {
        int slot = (start + i) % BATTLE_SLOTS;
        if (!slotAlive(slot)) continue;
        if (onlySlot >= 0 && slot != onlySlot) continue;
        if (tickSlot(slot)) {
            startTurn(slot);
            return;
        }
    }
}

// Runs for battle.actorSlot. A chi heal comes first and returns here through healGauge. Then
// poison and frostbite damage apply, every timed ailment counts down, and finally the code chooses
// how the action is picked.
void updateTurnStart() {
    int slot = battle.actorSlot;
    UnitRecord& r = unitAt(slot);
    battle.damage = 0;
    if (battle.firedTechniques[TECH_CHI]) {
        battle.firedTechniques[TECH_CHI] = 0;
        // Chi heals 5 per level, so level 4 heals 20. actorSlot -1 means no attacker; healGauge
        // restores it on the way back.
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
        // Poison takes 2% of max HP rounded down, at least 1: max 180 gives 3, and max 40 gives
        // 0.8, raised to 1. Frostbite adds a flat 10, and both can hit in one turn.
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
    // This runs once per turn, because the chi branch returns before it and comes back with its
    // flag cleared.
    for (int a = AILMENT_POISON; a <= AILMENT_CHARM; ++a)
        if (r.ailment[a] > 0) r.ailment[a] -= 1;
    // Ailment damage plays as a hit with no actor, through effect, shake, gauge and KO check.
    // updateEndAction then gives a survivor its turn.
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
    // In event battles a party member gets no menu. It attacks the first living enemy, or itself
    // when charmed; all-enemies magic marks every opponent.
    if (battleRequest.eventBattle) {
        int t = firstAliveSlot(ENEMY_SLOT_FIRST, BATTLE_SLOTS);
        battle.targetSlot = charmed(slot) ? slot : t;
        if (allEnemiesMagic(slot)) markAllOpponents(slot);
        setPhase(PHASE_TECH_CHECK);
        return;
    }
    // menuState 0 makes updateCommand play the opening before reading input.
    battle.menuState = 0;
    setPhase(PHASE_COMMAND);
}

// Moves the command cursor on a 3 by 3 grid by a keypad-style direction code; a step off the grid
// leaves that axis unchanged.
void moveCommandCursor(int dir) {
    int dx = 0, dy = 0;
    if (dir == 1 || dir == 4 || dir == 7) dx = -1;
    if (dir == 3 || dir == 6 || dir == 9) dx = 1;
    if (dir == 7 || dir == 8 || dir == 9) dy = -1;
    if (dir == 1 || dir == 2 || dir == 3) dy = 1;
    if (dx == 0 && dy == 0) return;
    int c = battle.commandCursorCol + dx, r = battle.commandCursorRow + dy;
    if (c < 0 || c > 2) c = battle.commandCursorCol;
    if (r < 0 || r > 2) r = battle.commandCursorRow;
    int before = battle.command;
    battle.commandCursorCol = c;
    battle.commandCursorRow = r;
    // Like a numeric keypad: row 0 gives 7 to 9, row 1 gives 4 to 6 and row 2 gives 1 to 3. Column
    // 0 on row 2 gives 1, and the centre gives 5.
    battle.command = c + 7 - 3 * r;
    // A disabled cell sends the cursor back to the centre cell and the attack command.
    if (!battle.commands[battle.command].enabled) {
        battle.commandCursorCol = 1;
        battle.commandCursorRow = 1;
        battle.command = COMMAND_ATTACK;
    }
    // The sound plays only when the chosen command changed.
    if (battle.command != before) playSe(SE_CURSOR);
}

// Copies the battle copies of active members into the roster so the item menu sees current HP,
// then switches the scene to items.
void openItemMenu() {
    for (int p = 0; p < PARTY_SLOTS; ++p)
        if (party.roster[p].active == 1) party.roster[p] = battle.battleUnits[p];
    itemMenu.itemFromBattle = 1;
    itemMenu.itemMenuState = ITEM_MENU_ENTER;
    battle.itemMenuOpen = 1;
    sceneFlag(SLOT_ITEMS) = 1;
    sceneFlag(SLOT_BATTLE) = 0;
}

// Carries out the confirmed command. Accumulate, defend and evade set the slot's timer and return
// to the clock. Attack, sacrifice and recovery go to target choice; escape rolls; the item command
// opens its menu.
void runCommand() {
    int slot = battle.actorSlot;
    UnitRecord& r = unitAt(slot);
    SlotState& s = battle.slotStates[slot];
    switch (battle.command) {
        case COMMAND_ACCUMULATE:
            playSe(SE_ACCUMULATE);
            accumulate(slot);
            setDelay(slot, DELAY_ACCUMULATE);
            setPhase(PHASE_CLOCK);
            break;
        case COMMAND_DEFEND:
            playSe(SE_CHOSEN);
            // startTurn removes exactly this VIT sum at the unit's next turn.
            s.buff[STAT_VIT] += r.baseStats[STAT_VIT] + r.bonus[STAT_VIT];
            s.defending = 1;
            setDelay(slot, DELAY_DEFEND);
            setPhase(PHASE_CLOCK);
            break;
        case COMMAND_ESCAPE:
            playSe(SE_CHOSEN);
            // The delay is set before the roll, so a failure costs 1700. The escape fails on
            // rand() % 100 below 60, and always fails in a fixed battle.
            setDelay(slot, DELAY_ESCAPE_FAILED);
            if (fixedBattle() || std::rand() % 100 < 60) {
                setPhase(PHASE_ESCAPE_FAILED);
            } else {
                playSe(SE_ESCAPED);
                // On success the battle scene is switched off and a fade-out leads back into
                // SCENE_BATTLE, where PHASE_ESCAPED runs.
                sceneFlag(SLOT_BATTLE) = 0;
                scenes.nextScene = SCENE_BATTLE;
                fade.fadeOutActive = 1;
                setPhase(PHASE_ESCAPED);
            }
            break;
        case COMMAND_SACRIFICE:
        case COMMAND_ATTACK:
            playSe(SE_CHOSEN);
            // Starts the cursor on the first living opponent. A sacrifice also fixes the turn's
            // delay at 3000 and always provokes a counter.
            battle.targetSlot = firstAliveSlot(otherFrom(slot), otherTo(slot));
            if (battle.command == COMMAND_SACRIFICE) {
                battle.isSacrifice = 1;
                battle.nextDelay = DELAY_SACRIFICE;
            }
            setPhase(PHASE_TARGET);
            break;
        case COMMAND_EVADE:
            playSe(SE_CHOSEN);
            // A quarter of base FLEE, rounded down; startTurn takes the same amount off.
            s.buff[STAT_FLEE] += r.baseStats[STAT_FLEE] / 4;
            s.evading = 1;
            setDelay(slot, DELAY_EVADE);
            setPhase(PHASE_CLOCK);
            break;
        case COMMAND_ITEM:
            playSe(SE_MENU_CHOICE);
            openItemMenu();
            break;
        case COMMAND_RECOVER:
            // Costs SP equal to the recovery level. When SP is short, a notice shows and the menu
            // opens again.
            if (r.sp < techLevel(r, TECH_RECOVERY)) {
                playSe(SE_REFUSED);
                std::snprintf(battle.notice, sizeof battle.notice, "%s",
                              "回復スキルを使用するSPが足りません");
                battle.returnPhase = PHASE_COMMAND;
                battle.menuState = 0;
                setPhase(PHASE_NOTICE);
            } else {
                playSe(SE_CHOSEN);
                battle.targetSlot = firstAliveSlot(0, PARTY_SLOTS);
                battle.isHealing = 1;
                setPhase(PHASE_TARGET);
            }
            break;
        default:
            break;
    }
}

// The menu has three states: 0 plays the opening sound, 1 slides for 8 frames, and 2 reads the
// cursor and confirm.
void updateCommand() {
    if (battle.menuState == 0) {
        playSe(SE_MENU_OPEN);
        battle.menuTimer = 0;
        battle.menuState = 1;
        return;
    }
    if (battle.menuState == 1) {
        battle.menuTimer += 1;
        if (battle.menuTimer >= 8) battle.menuState = 2;
        return;
    }
    moveCommandCursor(dirRepeat);
    if (pressConfirm && battle.commands[battle.command].enabled) runCommand();
}

// Walks around all slots from `from` by plus or minus one, wrapping, to the first living slot on
// the actor's opposite side. If none is found, it returns `from`; a negative `from` starts at 0.
int nextSelectable(int from, int step) {
    int actor = battle.actorSlot;
    int slot = from < 0 ? 0 : from;
    for (int i = 0; i < BATTLE_SLOTS; ++i) {
        slot = (slot + step + BATTLE_SLOTS) % BATTLE_SLOTS;
        if (slotAlive(slot) && isPartySlot(slot) != isPartySlot(actor)) return slot;
    }
    return from;
}

// A charmed actor targets itself.
void startAction() {
    if (charmed(battle.actorSlot)) battle.targetSlot = battle.actorSlot;
    setPhase(PHASE_TECH_CHECK);
}

// Cancel clears the per-action flags and reopens the menu. All-enemies magic marks every opponent
// each frame and needs only confirm.
void updateTargetAttack() {
    int actor = battle.actorSlot;
    if (pressCancel) {
        playSe(SE_CANCEL);
        battle.targetSlot = -1;
        battle.isHealing = 0;
        battle.isSacrifice = 0;
        battle.nextDelay = 0;
        battle.menuState = 0;
        setPhase(PHASE_COMMAND);
        return;
    }
    if (allEnemiesMagic(actor)) {
        markAllOpponents(actor);
        if (pressConfirm) {
            playSe(SE_CHOSEN);
            battle.targetSlot = firstAliveSlot(otherFrom(actor), otherTo(actor));
            startAction();
        }
        return;
    }
    int dir = dirRepeat;
    // A diagonal with any right or down part steps forward.
    int step = isRight(dir) || isDown(dir) ? 1 : (isLeft(dir) || isUp(dir) ? -1 : 0);
    if (step != 0) {
        int next = nextSelectable(battle.targetSlot, step);
        if (next != battle.targetSlot) playSe(SE_CURSOR);
        battle.targetSlot = next;
    }
    // Confirm acts only while the cursor rests on a living opponent.
    if (pressConfirm && slotAlive(battle.targetSlot) &&
        isPartySlot(battle.targetSlot) != isPartySlot(actor)) {
        playSe(SE_CHOSEN);
        startAction();
    }
}

// The keypad picks a party slot directly: 4 picks slot 0, the up row slot 1, the down row slot 2
// and 6 slot 3. Only active slots can be picked.
void updateTargetRecovery() {
    int actor = battle.actorSlot;
    UnitRecord& user = unitAt(actor);
    int level = techLevel(user, TECH_RECOVERY);
    if (pressCancel) {
        playSe(SE_CANCEL);
        battle.targetSlot = -1;
        battle.isHealing = 0;
        battle.menuState = 0;
        setPhase(PHASE_COMMAND);
        return;
    }
    int pick = -1;
    switch (dirRepeat) {
        case 4:
            pick = 0;
            break;
        case 7:
        case 8:
        case 9:
            pick = 1;
            break;
        case 1:
        case 2:
        case 3:
            pick = 2;
            break;
        case 6:
            pick = 3;
            break;
        default:
            break;
    }
    if (pick >= 0 && slotActive(pick) && pick != battle.targetSlot) {
        battle.targetSlot = pick;
        playSe(SE_CURSOR);
    }
    int t = battle.targetSlot;
    if (!pressConfirm || !slotActive(t)) return;
    UnitRecord& target = unitAt(t);
    bool down = hasAilment(target, AILMENT_DEATH);
    // A fallen member can be healed only at level 9 or more, which also clears its death ailment
    // and sink offset.
    if (down && level < 9) return;
    if (down) {
        target.ailment[AILMENT_DEATH] = 0;
        battle.slotStates[t].sink = 0;
    }
    battle.hpBefore = target.hp;
    // Heals 25 per level plus full KNOW: level 2 with KNOW 30 heals 80. SP is paid now; the delay
    // is set when the gauge finishes.
    battle.damage = 25 * level + user.baseStats[STAT_KNOW] + user.bonus[STAT_KNOW];
    user.sp -= level;
    refreshGauges(actor);
    healKind = HEAL_RECOVERY;
    startEffect(EFFECT_RECOVERY, t);
    battle.returnPhase = PHASE_GAUGE;
    setPhase(PHASE_EFFECT);
}

// Prepares an attack. weaponAllowed records magicWeaponUsable. All-enemies magic marks every
// opponent and becomes a multi-target action, but not on a pre-emptive return or a counter.
// checkAttackTechniques sets the fired techniques that the notice phase announces, starting from
// -1.
void updateTechCheck() {
    int actor = battle.actorSlot;
    battle.weaponAllowed = magicWeaponUsable(actor, 1) ? 1 : 0;
    if (allEnemiesMagic(actor) && battle.preemptState == 0 && !battle.counterActive) {
        markAllOpponents(actor);
        battle.multiAction = 1;
    }
    battle.weaponGrew = 0;
    checkAttackTechniques(actor, battle.targetSlot);
    battle.noticeTechnique = -1;
    setPhase(PHASE_TECH_NOTICE);
}

// Returns the next fired technique index after `after`, up to TECH_REVIVE, or -1 when there is
// none. An `after` of -1 starts the scan at 0.
int nextFired(int after) {
    for (int t = after + 1; t <= TECH_REVIVE; ++t)
        if (battle.firedTechniques[t]) return t;
    return -1;
}

// Clears the follow-up flags, so each attack allows one follow-up, and starts step 1. Party
// members walk out, and weaponGrew is set with a sound when learnWeaponGrowth reports growth on
// this target.
void beginAttack() {
    int actor = battle.actorSlot;
    battle.followUpPending = 0;
    battle.followUpUsed = 0;
    startAttackStep(actor, 1);
    if (isPartySlot(actor)) {
        battle.slotStates[actor].walkTimer = 1;
        if (learnWeaponGrowth(actor, battle.targetSlot)) {
            battle.weaponGrew = 1;
            playSe(SE_GROWTH);
        }
    }
    setPhase(PHASE_APPROACH);
}

// Announces the fired techniques one at a time, 60 frames each, with a sound. Entering with
// noticeTechnique -1 skips the wait. When no technique is left, a revival goes to resolve;
// anything else begins the attack.
void updateTechNotice() {
    if (battle.noticeTechnique >= 0) {
        battle.phaseTimer += 1;
        int length = NOTICE_FRAMES;
        // The fast-forward input held early cuts the notice to two frames.
        if (fastForward() && battle.phaseTimer <= 5) length = 2;
        if (battle.phaseTimer < length) return;
    }
    int next = nextFired(battle.noticeTechnique);
    if (next >= 0) {
        battle.noticeTechnique = next;
        battle.phaseTimer = 0;
        playSe(SE_NOTICE);
        return;
    }
    battle.noticeTechnique = -1;
    bool revival = battle.firedTechniques[TECH_REGENERATE] || battle.firedTechniques[TECH_REVIVE];
    // preemptState 2 makes actor and target trade places, so the target's strike runs first;
    // updateEndAction trades them back. A revival does not swap.
    if (battle.preemptState == 2 && !revival) swapActorTarget();
    if (revival) {
        setPhase(PHASE_RESOLVE);
        return;
    }
    beginAttack();
}

// Starts the hit effect and sound for the current attack step, with the step clamped to 1 to 3. A
// weapon's special effect for that step replaces both. Otherwise the step effect plays only when
// usable: physical needs an effect set, magic needs magicWeaponUsable, and a seal blocks both;
// else effect 0 plays.
void hitSound(int actor) {
    static const int PHYSICAL[7] = {2, 2, 4, 4, 5, 3, 6};
    static const int MAGIC[7] = {2, 2, 4, -1, 5, -1, 6};
    const WeaponRecord* w = weaponOf(unitAt(actor));
    int step = battle.attackStep[actor] >= 1 && battle.attackStep[actor] <= 3
                   ? battle.attackStep[actor]
                   : 1;
    if (w != nullptr && w->stepSpecial[step - 1] > 0) {
        startEffect(w->stepSpecial[step - 1], battle.targetSlot);
        return;
    }
    bool usable = w != nullptr && !hasAilment(unitAt(actor), AILMENT_SEAL) &&
                  (w->attackMeans == MEANS_PHYSICAL ? w->stepEffect[step - 1] > 0
                                                    : magicWeaponUsable(actor, 1));
    startEffect(usable ? w->stepEffect[step - 1] : 0, battle.targetSlot);
    int category = w != nullptr ? w->category : 0;
    if (category < 0 || category > 6) category = 0;
    // Sound comes from the weapon category (out-of-range values count as 0) and its means, where
    // -1 plays nothing. A physical weapon in category 4 plays 5; a magic weapon in category 3
    // stays silent.
    int se = w != nullptr && w->attackMeans == MEANS_MAGIC ? MAGIC[category] : PHYSICAL[category];
    if (se >= 0) playSe(se);
}

// Party actors walk toward the target's x plus its cell width, moving at most 6 on x and 3 on y
// per frame. They stop on arrival or after 120 frames. Enemies and self-targets keep their x.
// After the walk, the phase waits for hitReached[actor].
void updateApproach() {
    int actor = battle.actorSlot, target = battle.targetSlot;
    SlotState& a = battle.slotStates[actor];
    if (a.walkTimer > 0) {
        const SlotState& t = battle.slotStates[target];
        int stopX = t.x + unitAt(target).cellWidth;
        if (actor == target || !isPartySlot(actor)) stopX = a.x;
        int dx = stopX - a.x;
        // With dx 20 the actor moves 6; with dx -4 it moves -4 and lands exactly on stopX.
        a.x += dx < -WALK_STEP ? -WALK_STEP : (dx > WALK_STEP ? WALK_STEP : dx);
        int dy = t.y - a.y;
        a.y += dy < -3 ? -3 : (dy > 3 ? 3 : dy);
        a.walkTimer += 1;
        if ((a.x == stopX && a.y == t.y) || a.walkTimer > 120) a.walkTimer = 0;
        return;
    }
    if (!battle.hitReached[actor]) return;
    battle.hitReached[actor] = 0;
    // Enemies shift +2 on x at the hit; updateFollowUp takes the same 2 back.
    if (!isPartySlot(actor)) a.x += 2;
    hitSound(actor);
    setPhase(PHASE_FOLLOWUP);
}

// Units with id 11 or 31 may always follow up. Id 36 may only while a trait from the
// TRAIT_DIS_HEAT range is on.
bool mayFollowUp(int actor) {
    int id = unitAt(actor).id;
    if (id == 11 || id == 31) return true;
    if (id != 36) return false;
    for (int t = TRAIT_DIS_HEAT_FIRST; t <= TRAIT_DIS_HEAT_LAST; ++t)
        if (traitOn(t, actor)) return true;
    return false;
}

// During step 1, a party member that presses button 2 once starts step 2. followUpPending then
// makes the KO check return to resolve for a second hit. Otherwise the phase waits for the effect
// before resolving.
void updateFollowUp() {
    int actor = battle.actorSlot;
    if (isPartySlot(actor) && battle.attackStep[actor] == 1 && !battle.followUpUsed &&
        pressButton2 && mayFollowUp(actor)) {
        battle.followUpUsed = 1;
        battle.followUpPending = 1;
        startAttackStep(actor, 2);
        setPhase(PHASE_APPROACH);
        return;
    }
    if (battle.effectPlaying) return;
    if (!isPartySlot(actor)) battle.slotStates[actor].x -= 2;
    setPhase(PHASE_RESOLVE);
}

void updateResolve() {
    int actor = battle.actorSlot, target = battle.targetSlot;
    UnitRecord& t = unitAt(target);
    battle.critical = 0;
    // A revival sets HP to 0 and passes the heal to the gauge: full HP for revive, 1 HP for
    // regenerate.
    if (battle.firedTechniques[TECH_REVIVE] || battle.firedTechniques[TECH_REGENERATE]) {
        healKind = battle.firedTechniques[TECH_REVIVE] ? HEAL_REVIVE : HEAL_REGENERATE;
        t.ailment[AILMENT_DEATH] = 0;
        battle.hpBefore = 0;
        t.hp = 0;
        battle.damage = healKind == HEAL_REVIVE ? hpMaximum(t) : 1;
        battle.isHealing = 1;
        setPhase(PHASE_GAUGE);
        return;
    }
    // hpBefore is recorded before HP changes; the gauge phase then moves HP down from it by the
    // damage.
    battle.hitLanded = resolveHit(actor, target);
    if (battle.hitLanded) {
        battle.damage = calcDamage(actor, target);
        refreshGauges(actor);
        playSe(SE_HIT);
        // conditionOnHit applies only to targets with the discipline technique.
        if (battle.hitLanded && techLevel(t, TECH_DISCIPLINE) > 0) conditionOnHit(t);
    } else {
        battle.damage = 0;
    }
    battle.hpBefore = t.hp;
    setPhase(PHASE_SHAKE);
}

// Shows the number on the first frame: style 3 for a miss, 1 for a critical and 0 for a hit. On a
// hit, x moves by 3 either way on frames divisible by 3, 4, 6 or 5, and the later test wins: frame
// 12 ends at +3 and frame 15 at -3. A critical also bobs y by 2 on even frames.
void updateShake() {
    int target = battle.targetSlot;
    SlotState& s = battle.slotStates[target];
    if (battle.phaseTimer == 0) {
        showNumber(target, battle.damage, !battle.hitLanded ? 3 : (battle.critical ? 1 : 0));
    }
    battle.phaseTimer += 1;
    int f = battle.phaseTimer;
    if (battle.hitLanded) {
        if (f % 3 == 0) s.x = s.homeX + 3;
        if (f % 4 == 0) s.x = s.homeX - 3;
        if (f % 6 == 0) s.x = s.homeX + 3;
        if (f % 5 == 0) s.x = s.homeX - 3;
        if (battle.critical) s.y = s.homeY + (f % 2 == 0 ? 2 : 0);
    } else {
        if (f == 1) s.x = s.homeX + 3;
        if (f == 29) s.x = s.homeX;
    }
    // After 30 frames, or with fast-forward, the target returns home unless it is also the actor.
    if (f >= SHAKE_FRAMES || fastForward()) {
        if (!(battle.actorSlot == target)) {
            s.x = s.homeX;
            s.y = s.homeY;
        }
        setPhase(PHASE_GAUGE);
    }
}

// Heals over 60 frames. The goal is hpBefore plus the amount, capped at max; revive aims at max
// and regenerate at 1. The number shows the real gain: max 200, hpBefore 150 and amount 95 give
// goal 200 and show 50.
void healGauge() {
    int target = battle.targetSlot;
    UnitRecord& t = unitAt(target);
    int maximum = hpMaximum(t);
    int goal = battle.hpBefore + battle.damage;
    if (healKind == HEAL_REVIVE) goal = maximum;
    if (healKind == HEAL_REGENERATE) goal = 1;
    if (goal > maximum) goal = maximum;
    if (battle.phaseTimer == 0) {
        playSe(SE_HEAL);
        showNumber(target, goal - battle.hpBefore, 2);
    }
    battle.phaseTimer += 1;
    // HP rises by max / GAUGE_HP per frame, at least 1, and snaps to the goal on the last frame.
    int step = maximum / GAUGE_HP > 0 ? maximum / GAUGE_HP : 1;
    t.hp = t.hp + step < goal ? t.hp + step : goal;
    refreshGauges(target);
    if (battle.phaseTimer < GAUGE_FRAMES) return;
    t.hp = goal;
    refreshGauges(target);
    battle.isHealing = 0;
    int kind = healKind;
    healKind = HEAL_NONE;
    // Chi returns to the turn start with the actor restored, and its flag is already cleared.
    // Recovery sets a timer of 1800 plus 30 per level (level 3 gives 1890). Revivals go on to the
    // end of the action.
    if (kind == HEAL_CHI) {
        battle.actorSlot = target;
        setPhase(PHASE_TURN_START);
    } else if (kind == HEAL_RECOVERY) {
        int actor = battle.actorSlot;
        setDelay(actor, DELAY_RECOVERY + 30 * techLevel(unitAt(actor), TECH_RECOVERY));
        setPhase(PHASE_CLOCK);
    } else {
        setPhase(PHASE_END_ACTION);
    }
}

// The goal is hpBefore minus damage, floored at 0. Enemy HP, and any HP when damage is 0, jumps
// there at once, while party HP drains by max / GAUGE_HP per frame. Fast-forward moves the timer
// to 40, leaving 20 frames. Stagger applies only to an actor's attack, not to ailment damage.
void updateGauge() {
    if (battle.isHealing || healKind != HEAL_NONE) {
        healGauge();
        return;
    }
    int target = battle.targetSlot;
    UnitRecord& t = unitAt(target);
    int goal = battle.hpBefore - battle.damage;
    if (goal < 0) goal = 0;
    battle.phaseTimer += 1;
    if (!isPartySlot(target) || battle.damage == 0) {
        t.hp = goal;
    } else {
        int step = hpMaximum(t) / GAUGE_HP > 0 ? hpMaximum(t) / GAUGE_HP : 1;
        t.hp = t.hp - step > goal ? t.hp - step : goal;
    }
    refreshGauges(target);
    if (fastForward() && battle.phaseTimer < 40) battle.phaseTimer = 40;
    if (battle.phaseTimer < GAUGE_FRAMES) return;
    t.hp = goal;
    refreshGauges(target);
    if (battle.actorSlot >= 0 && !battle.ailmentHit)
        applyStagger(battle.actorSlot, target, battle.hitLanded);
    setPhase(PHASE_KO_CHECK);
}

// A revival needs the technique at level 1 or more, no seal and a won contested roll. On success
// only that technique stays fired, and it is announced.
bool tryRevival(int target, int opponent, int t) {
    const UnitRecord& u = unitAt(target);
    if (techLevel(u, t) < 1 || hasAilment(u, AILMENT_SEAL)) return false;
    const UnitRecord& o = unitAt(opponent);
    if (!testTechnique(u.baseStats[STAT_SKL], o.baseStats[STAT_SKL], u.baseStats[STAT_KNOW],
                       o.baseStats[STAT_KNOW], techLevel(u, t), techLevel(o, t), t, target))
        return false;
    clearFired();
    battle.firedTechniques[t] = 1;
    battle.noticeTechnique = -1;
    setPhase(PHASE_TECH_NOTICE);
    return true;
}

// Waits while the actor's attack step is nonzero. A living target ends the action or takes the
// pending follow-up hit. At 0 HP, revive is tried, then regenerate, then the target falls.
void updateKoCheck() {
    int actor = battle.actorSlot, target = battle.targetSlot;
    if (actor >= 0 && battle.attackStep[actor] != 0) return;
    UnitRecord& t = unitAt(target);
    if (t.hp > 0) {
        if (battle.followUpPending) {
            battle.followUpPending = 0;
            setPhase(PHASE_RESOLVE);
            return;
        }
        setPhase(PHASE_END_ACTION);
        return;
    }
    battle.followUpPending = 0;
    // Ailment damage has no actor, so the target's own stats stand in for the opponent's.
    int opponent = actor >= 0 ? actor : target;
    if (tryRevival(target, opponent, TECH_REVIVE) || tryRevival(target, opponent, TECH_REGENERATE))
        return;
    if (!isPartySlot(target)) addSpoils(actor, target);
    playSe(SE_KILL);
    setPhase(PHASE_SINK);
}

// A party member falls at once. An enemy sinks one step per frame to its cell height, or all at
// once under fast-forward, before it is marked dead and inactive.
void updateSink() {
    int target = battle.targetSlot;
    UnitRecord& t = unitAt(target);
    SlotState& s = battle.slotStates[target];
    if (isPartySlot(target)) {
        t.ailment[AILMENT_DEATH] = 1;
        conditionOnFall(t);
        setPhase(PHASE_END_ACTION);
        return;
    }
    s.sink += 1;
    if (fastForward()) s.sink = t.cellHeight;
    if (s.sink < t.cellHeight) return;
    t.ailment[AILMENT_DEATH] = 1;
    t.active = 0;
    setPhase(PHASE_END_ACTION);
}

// No counter comes during a counter, time stop or multi-target action, or when a unit is down or
// hit itself. A sacrifice, or an evading target after a miss, always provokes one. Otherwise the
// counter technique and its roll decide, and ITEM_LETTER_GUARD on the attacker blocks it.
bool counterFollows(int actor, int target) {
    if (battle.counterActive || traitRunning(TRAIT_TIME_STOP) || battle.multiAction) return false;
    if (actor < 0 || !slotAlive(actor) || !slotAlive(target) || actor == target) return false;
    if (battle.isSacrifice) return true;
    if (battle.slotStates[target].evading && battle.missRecorded) return true;
    const UnitRecord& d = unitAt(target);
    const UnitRecord& a = unitAt(actor);
    return techLevel(d, TECH_COUNTER) > 0 && !wearsItem(actor, ITEM_LETTER_GUARD) &&
           testTechnique(d.baseStats[STAT_SKL], a.baseStats[STAT_SKL], d.baseStats[STAT_KNOW],
                         a.baseStats[STAT_KNOW], techLevel(d, TECH_COUNTER),
                         techLevel(a, TECH_COUNTER), TECH_COUNTER, target);
}

// A set nextDelay wins, then the all-enemies delay, else the attack delay, each plus the weapon's.
// With no weapon an attack gives 1550.
int32_t actionDelay(int slot) {
    if (battle.nextDelay > 0) return battle.nextDelay;
    if (battle.multiAction) return DELAY_ALL_ENEMIES + weaponDelay(slot);
    return DELAY_ATTACK + weaponDelay(slot);
}

void endTurn() {
    int turn = battle.turnSlot;
    // The delay is read before the flags it depends on are cleared.
    int32_t delay = turn >= 0 ? actionDelay(turn) : 0;
    battle.ailmentHit = 0;
    battle.isSacrifice = 0;
    battle.preemptState = 0;
    battle.extraAttacks = 0;
    battle.counterActive = 0;
    battle.nextDelay = 0;
    battle.multiAction = 0;
    if (turn >= 0 && slotActive(turn)) {
        // A charmed unit gets timer 0 and loses the charm, so it is ready again at the next clock
        // step.
        if (charmed(turn)) {
            delay = 0;
            unitAt(turn).ailment[AILMENT_CHARM] = 0;
        }
        setDelay(turn, delay);
    }
    if (turn >= 0 && isPartySlot(turn) && slotAlive(turn) && learnTraitCheck(turn)) {
        battle.actorSlot = turn;
        setPhase(PHASE_TRAIT_LEARNED);
        return;
    }
    setPhase(PHASE_CLOCK);
}

// Decides in order: defeat, the ailment turn, extra attacks on a new target, the pre-emptive
// return, extra attacks, a counter, victory, the next of several targets and finally the end of
// the turn.
void updateEndAction() {
    int actor = battle.actorSlot, target = battle.targetSlot;
    // An actor away from homeX starts jumping with speed -2.0.
    if (actor >= 0 && battle.slotStates[actor].x != battle.slotStates[actor].homeX) {
        battle.slotStates[actor].jumping = 1;
        battle.slotStates[actor].jumpSpeed = -2.0;
    }
    clearFired();
    if (aliveCount(0, PARTY_SLOTS) == 0) {
        defeatRule(PHASE_END_ACTION);
        return;
    }
    bool enemiesLeft = aliveCount(ENEMY_SLOT_FIRST, BATTLE_SLOTS) > 0;
    // A unit that survives its ailment damage gets its turn back, with actor and turn slot
    // restored.
    if (battle.ailmentHit) {
        battle.ailmentHit = 0;
        if (slotAlive(target) && enemiesLeft) {
            battle.actorSlot = target;
            battle.turnSlot = target;
            battle.menuState = 0;
            setPhase(isPartySlot(target) ? PHASE_COMMAND : PHASE_ENEMY_TARGET);
            return;
        }
        // The ailment took the unit down: its turn ends here.
        if (!enemiesLeft) {
            startVictory();
            return;
        }
        battle.turnSlot = -1;
        setPhase(PHASE_CLOCK);
        return;
    }
    // Only extra attacks replace a fallen target, choosing the first living opponent.
    if (!slotAlive(target) && battle.extraAttacks > 0 && actor >= 0) {
        int next = firstAliveSlot(otherFrom(actor), otherTo(actor));
        if (next >= 0) {
            battle.targetSlot = next;
            battle.extraAttacks -= 1;
            startAttackStep(actor, 1);
            battle.slotStates[actor].walkTimer = isPartySlot(actor) ? 1 : 0;
            setPhase(PHASE_APPROACH);
            return;
        }
    }
    if (slotAlive(target) && actor >= 0) {
        // preemptState 2: actor and target trade back, and the interrupted attack restarts from
        // the technique check.
        if (battle.preemptState == 2) {
            swapActorTarget();
            battle.preemptState = 1;
            setPhase(PHASE_TECH_CHECK);
            return;
        }
        if (battle.extraAttacks > 0) {
            battle.extraAttacks -= 1;
            startAttackStep(actor, 1);
            battle.slotStates[actor].walkTimer = isPartySlot(actor) ? 1 : 0;
            setPhase(PHASE_APPROACH);
            return;
        }
        // For the counter the defender becomes the actor, and a charmed defender hits itself.
        if (counterFollows(actor, target)) {
            battle.firedTechniques[TECH_COUNTER] = 1;
            battle.counterActive = 1;
            battle.isSacrifice = 0;
            swapActorTarget();
            if (charmed(battle.actorSlot)) battle.targetSlot = battle.actorSlot;
            battle.noticeTechnique = -1;
            setPhase(PHASE_TECH_NOTICE);
            return;
        }
    }
    if (!enemiesLeft) {
        startVictory();
        return;
    }
    // The just-resolved target's mark is cleared, so the loop picks the next living marked slot,
    // lowest first.
    battle.multiTargets[target] = 0;
    if (battle.multiAction && actor >= 0) {
        for (int s = 0; s < BATTLE_SLOTS; ++s) {
            if (battle.multiTargets[s] && slotAlive(s)) {
                battle.targetSlot = s;
                setPhase(PHASE_RESOLVE);
                return;
            }
        }
    }
    endTurn();
}

// The notice closes after 1000 frames, or on confirm after more than 60, then returns to
// returnPhase.
void updateNotice() {
    battle.phaseTimer += 1;
    if (battle.phaseTimer >= 1000 || (battle.phaseTimer > 60 && pressConfirm)) {
        playSe(SE_CANCEL);
        battle.notice[0] = '\0';
        setPhase(battle.returnPhase);
    }
}

// Waits for effectPlaying to clear. Fast-forward skips any effect after its first frame, except
// the recovery effect.
void updateEffect() {
    battle.phaseTimer += 1;
    bool skip = battle.effectNumber != EFFECT_RECOVERY && fastForward() && battle.phaseTimer > 1;
    if (battle.effectPlaying && !skip) return;
    battle.effectPlaying = 0;
    setPhase(battle.returnPhase);
}

// The banner shows for 120 frames; the command has already set the delay.
void updateEscapeFailed() {
    battle.phaseTimer += 1;
    if (battle.phaseTimer >= BANNER_FRAMES) setPhase(PHASE_CLOCK);
}

// The first frame starts a fade-in, during which this handler is skipped. After 120 frames the
// party is written back, traits expire and the spoils are zeroed. The scene fades out to the
// field.
void updateEscaped() {
    if (battle.phaseTimer == 0) fade.fadeInActive = 1;
    battle.phaseTimer += 1;
    if (battle.phaseTimer < BANNER_FRAMES) return;
    writePartyBack();
    expireTraits(-1, true);
    sceneFlag(SLOT_BATTLE) = 0;
    scenes.nextScene = SCENE_FIELD;
    fade.fadeOutActive = 1;
    restartFieldMusic();
    battle.spoilsExp = battle.spoilsGold = battle.spoilsSkillPoints = 0;
    clearBattleRequest();
    setPhase(PHASE_SETUP);
}

}  // namespace

// The set-up phase runs alone, and nothing runs while a fade-in is active. Otherwise animations
// step before the phase handler. A phase with no case here drops back to the clock.
void battleUpdate() {
    if (battle.battlePhase == PHASE_SETUP) {
        setupBattle();
        return;
    }
    if (fade.fadeInActive) return;
    stepAnimations();
    switch (battle.battlePhase) {
        case PHASE_CLOCK:
            updateClock();
            break;
        case PHASE_TURN_START:
            updateTurnStart();
            break;
        case PHASE_COMMAND:
            updateCommand();
            break;
        case PHASE_TARGET:
            if (battle.isHealing)
                updateTargetRecovery();
            else
                updateTargetAttack();
            break;
        case PHASE_TECH_CHECK:
            updateTechCheck();
            break;
        case PHASE_TECH_NOTICE:
            updateTechNotice();
            break;
        case PHASE_APPROACH:
            updateApproach();
            break;
        case PHASE_FOLLOWUP:
            updateFollowUp();
            break;
        case PHASE_RESOLVE:
            updateResolve();
            break;
        case PHASE_SHAKE:
            updateShake();
            break;
        case PHASE_GAUGE:
            updateGauge();
            break;
        case PHASE_KO_CHECK:
            updateKoCheck();
            break;
        case PHASE_SINK:
            updateSink();
            break;
        case PHASE_END_ACTION:
            updateEndAction();
            break;
        case PHASE_SPOILS:
            updateSpoils();
            break;
        case PHASE_LEAVE:
            updateLeave();
            break;
        case PHASE_ENEMY_TARGET:
            chooseEnemyTarget();
            break;
        case PHASE_ESCAPED:
            updateEscaped();
            break;
        case PHASE_ESCAPE_FAILED:
            updateEscapeFailed();
            break;
        case PHASE_WIPED:
            updateWiped();
            break;
        case PHASE_NOTICE:
            updateNotice();
            break;
        case PHASE_EFFECT:
            updateEffect();
            break;
        case PHASE_AWAKENING:
            updateAwakening();
            break;
        case PHASE_TRAIT_LEARNED:
            updateTraitLearned();
            break;
        default:
            setPhase(PHASE_CLOCK);
            break;
    }
}

// Battle copies of active members are replaced by the roster copies. A used item ends the turn
// with a timer of 1450; otherwise the command menu opens again.
void battleItemMenuClosed(bool itemUsed) {
    battle.itemMenuOpen = 0;
    for (int p = 0; p < PARTY_SLOTS; ++p) {
        if (party.roster[p].active != 1) continue;
        battle.battleUnits[p] = party.roster[p];
        refreshGauges(p);
    }
    sceneFlag(SLOT_BATTLE) = 1;
    if (itemUsed) {
        setDelay(battle.turnSlot, DELAY_ITEM);
        setPhase(PHASE_CLOCK);
    } else {
        battle.menuState = 0;
        setPhase(PHASE_COMMAND);
    }
}

// Registers battleUpdate and battleDraw for the battle scene slot.
void installBattleScene() {
    installScene(SLOT_BATTLE, battleUpdate, battleDraw);
}
