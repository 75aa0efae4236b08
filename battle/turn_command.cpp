// SPDX-License-Identifier: GPL-3.0-or-later
// The command menu of a party member, its nine commands and the choice of a target
// (an opponent to attack, or a party member to heal); the refusal notice.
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

// Moves the command cursor on a 3 by 3 grid by a keypad-style direction code: 7, 8 and 9 go up, 1,
// 2 and 3 go down, 1, 4 and 7 go left, 3, 6 and 9 go right. A step off the grid keeps that axis
// unchanged, so a diagonal at an edge still moves along the other axis.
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
    // The grid maps to commands like a numeric keypad: row 0 gives 7 to 9, row 1 gives 4 to 6 and
    // row 2 gives 1 to 3, so the centre cell (1,1) is 5 and index 0 is never reached by the
    // cursor. For example, column 2 on row 2 gives 2 + 7 - 6 = 3.
    battle.command = c + 7 - 3 * r;
    // Landing on a disabled command sends the cursor back to the centre cell and the attack
    // command, the same start that setupCommands gives. Confirm therefore never meets a disabled
    // cell.
    if (!battle.commands[battle.command].enabled) {
        battle.commandCursorCol = 1;
        battle.commandCursorRow = 1;
        battle.command = COMMAND_ATTACK;
    }
    // The cursor sound plays only when the chosen command changed, so pushing against the grid
    // edge is silent.
    if (battle.command != before) playSe(SE_CURSOR);
}

// Copies the battle copies of active party members into the roster so the item menu works on their
// current HP and ailments, then switches the active scene from battle to items.
// battleItemMenuClosed copies them back.
void openItemMenu() {
    for (int p = 0; p < PARTY_SLOTS; ++p)
        if (party.roster[p].active == 1) party.roster[p] = battle.battleUnits[p];
    itemMenu.itemFromBattle = 1;
    itemMenu.itemMenuState = ITEM_MENU_ENTER;
    battle.itemMenuOpen = 1;
    sceneFlag(SLOT_ITEMS) = 1;
    sceneFlag(SLOT_BATTLE) = 0;
}

// Carries out the confirmed command for the acting slot. Commands that end the turn at once set
// the slot's timer through setDelay and return to the clock. Attack, sacrifice and recovery go on
// to target choice instead, and the item and trait commands hand over to their own screens.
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
            // Defending adds the unit's full VIT (base plus bonus) to its buff. startTurn
            // subtracts the same sum at the unit's next turn.
            s.buff[STAT_VIT] += r.baseStats[STAT_VIT] + r.bonus[STAT_VIT];
            s.defending = 1;
            setDelay(slot, DELAY_DEFEND);
            setPhase(PHASE_CLOCK);
            break;
        case COMMAND_ESCAPE:
            playSe(SE_CHOSEN);
            // The delay is set before the roll, so a failed escape still costs 1700 of timer. The
            // escape fails when rand() % 100 is 0 to 59, so about 40 tries in 100 succeed. In a
            // fixed battle it always fails.
            setDelay(slot, DELAY_ESCAPE_FAILED);
            if (fixedBattle() || std::rand() % 100 < 60) {
                setPhase(PHASE_ESCAPE_FAILED);
            } else {
                playSe(SE_ESCAPED);
                // The fade re-enters the battle, which shows the escape banner.
                leaveScene(SLOT_BATTLE, SCENE_BATTLE);
                setPhase(PHASE_ESCAPED);
            }
            break;
        case COMMAND_SACRIFICE:
        case COMMAND_ATTACK:
            playSe(SE_CHOSEN);
            // The target cursor starts on the first living opponent. A sacrifice differs only by
            // the flag that always provokes a counter and by a fixed 3000 delay that actionDelay
            // prefers to the weapon-based one.
            battle.targetSlot = firstAliveSlot(otherFrom(slot), otherTo(slot));
            if (battle.command == COMMAND_SACRIFICE) {
                battle.isSacrifice = 1;
                battle.nextDelay = DELAY_SACRIFICE;
            }
            setPhase(PHASE_TARGET);
            break;
        case COMMAND_EVADE:
            playSe(SE_CHOSEN);
            // A quarter of base FLEE, using integer division, so FLEE 10 gives 2. startTurn takes
            // the same quarter off again.
            s.buff[STAT_FLEE] += r.baseStats[STAT_FLEE] / 4;
            s.evading = 1;
            setDelay(slot, DELAY_EVADE);
            setPhase(PHASE_CLOCK);
            break;
        case COMMAND_ITEM:
            playSe(SE_MENU_CHOICE);
            openItemMenu();
            break;
        case COMMAND_TRAIT:
            playSe(SE_MENU_CHOICE);
            traitState.useStep = 0;
            setPhase(PHASE_TRAIT);
            break;
        case COMMAND_RECOVER:
            // Recovery costs SP equal to its technique level, so level 3 needs at least 3 SP. When
            // SP is short, the notice returns to a command menu that plays its opening again.
            if (r.sp < techLevel(r, TECH_RECOVERY)) {
                playSe(SE_REFUSED);
                std::snprintf(battle.notice, sizeof battle.notice, "%s",
                              "回復スキルを使用するSPが足りません");
                battle.returnPhase = PHASE_COMMAND;
                battle.menuState = MENU_OPENING;
                setPhase(PHASE_NOTICE);
            } else {
                playSe(SE_CHOSEN);
                // isHealing sends the target phase to updateTargetRecovery; the cursor starts on
                // the first living party member.
                battle.targetSlot = firstAliveSlot(0, PARTY_SLOTS);
                battle.isHealing = 1;
                setPhase(PHASE_TARGET);
            }
            break;
        default:
            break;
    }
}

// Steps from `from` by plus or minus one around all slots, wrapping at the ends. It returns the
// first living slot on the side opposite the actor. If a full circle finds none, it returns `from`
// unchanged. A negative `from` starts the walk at slot 0.
int nextSelectable(int from, int step) {
    int actor = battle.actorSlot;
    int slot = from < 0 ? 0 : from;
    for (int i = 0; i < BATTLE_SLOTS; ++i) {
        slot = (slot + step + BATTLE_SLOTS) % BATTLE_SLOTS;
        if (slotAlive(slot) && isPartySlot(slot) != isPartySlot(actor)) return slot;
    }
    return from;
}

// A charmed actor's target is replaced by the actor itself just before the action starts.
void startAction() {
    if (charmed(battle.actorSlot)) battle.targetSlot = battle.actorSlot;
    setPhase(PHASE_TECH_CHECK);
}

// Cancel clears every per-action flag that runCommand set, so the menu starts clean. All-enemies
// magic skips the cursor: every opponent is marked each frame and confirm starts the action.
void updateTargetAttack() {
    int actor = battle.actorSlot;
    if (pressCancel) {
        playSe(SE_CANCEL);
        battle.targetSlot = -1;
        battle.isHealing = 0;
        battle.isSacrifice = 0;
        battle.nextDelay = 0;
        battle.menuState = MENU_OPENING;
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
    // A diagonal with any right or down part steps forward through the slots; one with a left or
    // up part only steps backward.
    int step = isRight(dir) || isDown(dir) ? 1 : (isLeft(dir) || isUp(dir) ? -1 : 0);
    if (step != 0) {
        int next = nextSelectable(battle.targetSlot, step);
        if (next != battle.targetSlot) playSe(SE_CURSOR);
        battle.targetSlot = next;
    }
    // Confirm starts the action only while the cursor rests on a living opponent.
    if (pressConfirm && slotAlive(battle.targetSlot) &&
        isPartySlot(battle.targetSlot) != isPartySlot(actor)) {
        playSe(SE_CHOSEN);
        startAction();
    }
}

// Directions pick a party slot directly: 4 picks slot 0, the up row picks slot 1, the down row
// picks slot 2 and 6 picks slot 3. Only active slots can be picked.
void updateTargetRecovery() {
    int actor = battle.actorSlot;
    UnitRecord& user = unitAt(actor);
    int level = techLevel(user, TECH_RECOVERY);
    if (pressCancel) {
        playSe(SE_CANCEL);
        battle.targetSlot = -1;
        battle.isHealing = 0;
        battle.menuState = MENU_OPENING;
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
    // A fallen member can be chosen only at recovery level 9 or more, and its death ailment and
    // sink offset are then cleared before the heal. Below level 9, confirm on a fallen member does
    // nothing.
    if (down && level < 9) return;
    if (down) {
        target.ailment[AILMENT_DEATH] = 0;
        battle.slotStates[t].sink = 0;
    }
    battle.hpBefore = target.hp;
    // The heal is 25 per level plus the user's full KNOW: level 3 with KNOW 20 heals 95. SP is
    // paid here. The turn's delay is set later by the gauge phase, once the heal has played.
    battle.damage = 25 * level + user.baseStats[STAT_KNOW] + user.bonus[STAT_KNOW];
    user.sp -= level;
    refreshGauges(actor);
    healKind = HEAL_RECOVERY;
    startEffect(EFFECT_RECOVERY, t);
    battle.returnPhase = PHASE_GAUGE;
    setPhase(PHASE_EFFECT);
}

}  // namespace

// The menu works in three states. The opening frame plays a sound, then eight sliding frames
// follow, and only in the ready state are cursor and confirm read. Setting MENU_OPENING from
// anywhere replays the opening.
void updateCommand() {
    if (battle.menuState == MENU_OPENING) {
        playSe(SE_MENU_OPEN);
        battle.menuTimer = 0;
        battle.menuState = MENU_SLIDING;
        return;
    }
    if (battle.menuState == MENU_SLIDING) {
        battle.menuTimer += 1;
        if (battle.menuTimer >= 8) battle.menuState = MENU_READY;
        return;
    }
    moveCommandCursor(dirRepeat);
    if (pressConfirm && battle.commands[battle.command].enabled) {
        // The command is counted before it runs, so a recovery refused for lack of SP is counted
        // as well.
        countCommand(battle.command);
        runCommand();
    }
}

void updateTarget() {
    if (battle.isHealing)
        updateTargetRecovery();
    else
        updateTargetAttack();
}

// The notice closes after 1000 frames, or on confirm once more than 60 frames have passed, so it
// cannot be dismissed in its first 60 frames. It then clears the text and goes to the phase the
// caller stored in returnPhase.
void updateNotice() {
    battle.phaseTimer += 1;
    if (battle.phaseTimer >= 1000 || (battle.phaseTimer > 60 && pressConfirm)) {
        playSe(SE_CANCEL);
        battle.notice[0] = '\0';
        setPhase(battle.returnPhase);
    }
}

}  // namespace turn

// The roster copies of active members replace the battle copies, so item effects reach the fight.
// A used item ends the turn with a timer of 1450; otherwise the command menu opens again.
void battleItemMenuClosed(bool itemUsed) {
    battle.itemMenuOpen = 0;
    for (int p = 0; p < PARTY_SLOTS; ++p) {
        if (party.roster[p].active != 1) continue;
        battle.battleUnits[p] = party.roster[p];
        refreshGauges(p);
    }
    sceneFlag(SLOT_BATTLE) = 1;
    if (itemUsed) {
        turn::setDelay(battle.turnSlot, turn::DELAY_ITEM);
        setPhase(PHASE_CLOCK);
    } else {
        battle.menuState = MENU_OPENING;
        setPhase(PHASE_COMMAND);
    }
}
