// The slot files and the slot summary file: writing the game into a slot, reading a
// slot back into the live tables, and the progress block's words that no other
// module keeps (script variables, the post-load fix-up mark, the identity tag).
#pragma once

#include <cstdint>
#include <string>

#include "save/save_format.h"

struct SaveFileState {
    std::string slotFileNames[SAVE_SLOT_FILES];
    std::string summaryFileName;
    SlotSummary summaries[SUMMARY_MEMORY_RECORDS];
    // The progress block as last loaded or initialised. Saving takes the owned fields
    // from their owners; the rest (script variables, the fix-up mark, the tag, the
    // camp-cursor word, the fifth clock value) lives here.
    ProgressBlock progress;
};
extern SaveFileState saveFiles;

// Sets the slot and summary file names in the user data directory (app/paths.h).
void setSaveFileNames();

// The progress block of the current game, gathered from its owners.
void gatherProgress(ProgressBlock& out);
// Hands every field of a loaded block to its owner.
void applyProgress(const ProgressBlock& block);

// The four blocks into a slot file, replacing it only once the new file is complete
// on disk. 1 on success, 0 when it cannot be written (the old file stays).
int writeSlotFile(const std::string& fileName);
// The slot file into the live tables. 1 on success; 0 when the file is missing,
// damaged (not exactly one slot long) or not ours, and then nothing has changed.
int readSlotFile(const std::string& fileName);

enum : int { SLOT_FILE_MISSING = 0, SLOT_FILE_OK = 1, SLOT_FILE_NOT_OURS = 2 };
// Reads the roster, inventory and progress blocks into scratch copies and checks
// the file's length and tag.
int peekSlotFile(const std::string& fileName);
// peekSlotFile, with the refusal text in the load screen's message buffer. 1 = accepted.
int checkSlotTag(const std::string& fileName);

// Every in-memory summary blank.
void blankSummaries();
// Replaces the summary file; 1 on success (failures are shown in a message box).
int writeSummaries();
// Reads the summary file; 1 on success. A missing file leaves the summaries as they
// are without a word; a short one keeps the whole records read and says so.
int readSummaries(const std::string& fileName);
// The summary of the current game in record `slot`.
void fillSummary(int slot);
// Saving from the field: the progress block remembers the leader's map and cell.
void recordReturnPoint();
// Summary, then slot file: 1 when both were written. On failure the slot's
// in-memory summary is what the disk still holds.
int saveSlot(int slot);

// Repairs older games after every successful load.
void postLoadFixups();

void resetSaveFiles();
