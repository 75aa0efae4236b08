// SPDX-License-Identifier: GPL-3.0-or-later
// The event interpreter: runs the scripts of event records one command per call, in
// field mode (examined and map-entry events) or runner mode (story scenes), and the
// smaller interpreter for the event the leader steps onto. The event runner scene
// plays story events on a full-screen picture.
#pragma once

#include <cstdint>

#include "field/event_record.h"
#include "story/script_limits.h"

enum : int32_t { MODE_FIELD = 0, MODE_RUNNER = 1 };
enum : int32_t { ITEM_NAME_BUFFER = 49 };
enum : int32_t { RUNNER_STARTING = 0, RUNNER_RUNNING = 1 };
enum : int32_t { MAP_BATTLES_PER_ENTRY = 15 };

struct EventState {
    int32_t touchedEvent = 0;   // live slot whose script the main interpreter runs
    int32_t scriptPc = 0;       // current script word, 0..74
    int32_t steppedEvent = 0;   // live slot run by the stepped-event interpreter
    int32_t touchPending = 0;   // 1 while the field runs an examined event
    int32_t fixedBattle = 0;    // 1 while a battle opened by a script is starting

    // The event runner.
    int32_t runnerStep = RUNNER_STARTING;
    int32_t runnerBackgroundY = 0;  // picture offset in the full-screen sheet
    int32_t resumeRunnerAfterBattle = 0;

    char obtainedItemName[ITEM_NAME_BUFFER] = {};  // the last item a command gave

    // Step variables of the waiting commands; 0 between commands.
    int32_t backgroundStep = 0;
    int32_t choiceStep = 0;
    int32_t choiceCount = 0;
    int32_t choiceWide = 0;
    int32_t choiceCursor = 0;  // 1..choiceCount, kept for the same text
    int32_t choiceLastText = -1;
    int32_t rouletteStep = 0;
    int32_t rouletteCount = 0;
    int32_t rouletteChoice = 0;
    int32_t rouletteText = 0;
    int32_t waitCounter = 0;
    int32_t fadeBrightness = 255;  // kept between the darken and brighten commands
    int32_t flashStep = 0;

    int32_t rotationCounter = 0;  // CMD_ROTATE_TRIO, 0..6
    // Ordinary battles a map-battle command may still start; the field sets
    // MAP_BATTLES_PER_ENTRY on every map entry.
    int32_t mapBattleCounter = 0;
};
extern EventState events;

// One command (plus a leading sound) of the script of `events.touchedEvent`.
void runEvent(int mode);
// Field mode: one command of the examined event `events.touchedEvent`.
void runFieldEvent();
// A map-entry event (trigger 3) of live slot `slot`: its first command (plus a
// leading sound), from script word 0.
void runEntryEvent(int slot);
// The event the leader stepped onto (`events.steppedEvent`).
void runSteppedEvent();

// Copies story event (chapter, number) into live slot 0; the neutral record for a
// pair outside the table.
void loadStoryEvent(int32_t chapter, int32_t number);
// Where the game goes when a story or stepped event leaves without naming a scene:
// starts the switch to it.
void returnFromStory();

// The event runner's background picture (a vertical offset in the full-screen sheet);
// the flash overlay changes it while the screen is dark.
void setRunnerBackground(int32_t sheetY);

// The script word `index` of the running event (0 outside the script).
int32_t scriptWord(int32_t index);
// The record of the running event (`events.touchedEvent`, the neutral slot 0 when out
// of range).
EventRecord& currentEvent();

// Ends a script that cannot go on (a bad word, a mark that is not there, a command
// in the wrong mode): the event ends as an end command would, and one line on
// stderr says why.
void abandonEvent(int mode, const char* why);

void updateEventRunner();
void drawEventRunner();
// The choice-jump list and the roulette line (the text-input overlay's draw).
void drawChoiceOverlay();

// How many times the command `code` ran since start-up (a waiting command once per
// call; a leading sound counts as a sound).
int64_t commandsRun(int32_t code);

void resetEvents();
