// SPDX-License-Identifier: GPL-3.0-or-later
// The two record files of the installation (not of a save slot): the time stamps
// scripts set the first time a story point is reached, and the scores, of which the
// deepest floor of each random dungeon is kept.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "save/save_format.h"

struct RecordState {
    std::string timeFileName;
    std::string scoreFileName;
    TimeStamp timeStamps[TIME_STAMPS];
    int32_t scores[SCORE_ENTRIES];
};
extern RecordState records;

void setRecordFileNames();
// 1 when the file was read; a missing or damaged file leaves the table as it was. A
// file of the wrong size or holding values no game writes (scoresFault,
// timeStampsFault) is renamed "<name>.damaged-N" (never over another file); a
// directory, pipe or device at the name is left where it is.
int readTimeStamps();
// Writes are made only by the copy of the game that holds the save directory.
int writeTimeStamps();
int readScores();
int writeScores();

// Start-up: both record files; the deepest floors kept in the score file become the
// floors' own.
void readRecordsAtStartup();

// stampOnce with the time given (stampOnce itself uses the machine's local time).
void stampOnceAt(int32_t i, const std::tm& now);
// The floor-clear sequence: keeps `floor` as dungeon `dungeon`'s deepest when deeper.
void recordDeepestFloor(int32_t dungeon, int32_t floor);

void resetRecords();
