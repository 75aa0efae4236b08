// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the interpreter: the helpers the command families share and one handler per
// command. A handler runs its command once and says how the run loop goes on.
#pragma once

#include <cstdint>

#include "field/event_record.h"
#include "story/script_limits.h"

enum : int32_t {
    SE_CHOICE_CONFIRM = 0,
    SE_ROULETTE_STOP = 28,
    SE_ROULETTE_SPIN = 9,
    SE_ROULETTE_CONFIRM = 1,
    SE_CURSOR = 18,
    SE_SAVE_POINT = 107,
    TECH_LOCK_OPENING = 33,
    FALLEN_AILMENT = 6,
    HP_CHANGE = 18,
    SP_CHANGE = 19,
    TRAP_KIND_DAMAGE = 2,
    TRAP_AFTER_REMOVE = 1,
    TRAP_AFTER_OPENED = 2,
    ROTATION_FIRST_MAP = 32,
    ROTATION_LAST_MAP = 37,
};

// What the run loop does after a handler.
enum class Ran {
    Done,     // finished: the loop moves `scriptPc` past the command's words
    Moved,    // the command moved `scriptPc` itself, or ended or left the event
    Waiting,  // not finished: the same command runs again on the next call
    NotHere,  // not a command now: the event ends as an unknown word would
};
using CommandFn = Ran (*)(int mode);

// Word k of the running command.
int32_t w(int k);
// One line on stderr about the running command.
void report(const char* what, int32_t value);
void setNeutralSlot0();
// Ending an examined or map-entry event: the field takes input again.
void endFieldEvent();
void leaveRunner();
// The runner leaves (the caller switches to the next scene), slot 0 back to neutral.
void closeRunnerEvent();
// The message window on the list after the command.
void openMessage();
// The saved object behind a live slot, or nullptr for fixed events.
EventRecord* objectOf(int slot);
EventRecord* persistentObject(int32_t map, int32_t object);
// Scans from `scriptPc` to script word 49 for `mark`; continues after it.
bool skipToMark(int mode, int32_t mark);
// Where a warp leaves the party (a story event for scene 16).
void warpTo(int32_t scene, int32_t a, int32_t b, int32_t c);

// The world commands the stepped-event interpreter shares.
void fullHeal();
void trapDamage(int32_t what, int32_t amount);
void removeEvent(int mode);
void startBattle(int mode);  // moves `scriptPc` past the command
bool mapBattle();            // false when no map battle is left
void floorClear();

// Flow.
Ran cmdEnd(int mode);
Ran cmdEndToEnding(int mode);
Ran cmdJump(int mode);
Ran cmdWarp(int mode);
Ran cmdWait(int mode);
Ran cmdUnlessState(int mode);
Ran cmdUnlessActive(int mode);
Ran cmdUnlessItem(int mode);
Ran cmdChoiceJump(int mode);
Ran cmdRoulette(int mode);
Ran cmdStepQuest(int mode);
// World: items, party, objects, battles and floors.
Ran cmdGiveItem(int mode);
Ran cmdChest(int mode);
Ran cmdLockedChest(int mode);
Ran cmdTakeItem(int mode);
Ran cmdJoin(int mode);
Ran cmdLeave(int mode);
Ran cmdFullHeal(int mode);
Ran cmdRaise(int mode);
Ran cmdRotateTrio(int mode);
Ran cmdSet(int mode);
Ran cmdRemove(int mode);
Ran cmdOpenDestination(int mode);
Ran cmdAnnounceBonus(int mode);
Ran cmdFloorChestTaken(int mode);
Ran cmdStampTime(int mode);
Ran cmdBattle(int mode);
Ran cmdMapBattle(int mode);
Ran cmdBattleOption(int mode);
Ran cmdTrap(int mode);
Ran cmdFloorClear(int mode);
Ran cmdSavePoint(int mode);
// Stage: messages, pictures, brightness, flash and shake.
Ran cmdMessage(int mode);
Ran cmdBackground(int mode);
Ran cmdDarken(int mode);
Ran cmdBrighten(int mode);
Ran cmdFlash(int mode);
Ran cmdShake(int mode);
// Sound.
Ran cmdSound(int mode);
Ran cmdStopSound(int mode);
Ran cmdMidi(int mode);
Ran cmdMp3(int mode);
Ran cmdStopMusic(int mode);
