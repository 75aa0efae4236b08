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

// Sets the slot and summary file names in the user data directory (base/paths.h).
void setSaveFileNames();

// The progress block of the current game, gathered from its owners.
void gatherProgress(ProgressBlock& out);
// Hands every field of a loaded block to its owner.
void applyProgress(const ProgressBlock& block);

// The four blocks into a slot file, replacing it only once the new file is complete
// on disk. 1 on success, 0 when it cannot be written (the old file stays) or when
// another copy of the game holds the save directory.
int writeSlotFile(const std::string& fileName);

enum : int {
    SLOT_FILE_MISSING = 0,
    SLOT_FILE_OK = 1,
    SLOT_FILE_NOT_OURS = 2,  // wrong length or tag
    SLOT_FILE_DAMAGED = 3,   // ours, but holding values no game can have
};
// Reads the whole file into scratch copies and checks its length, tag and values.
int peekSlotFile(const std::string& fileName);
// The slot file into the live tables; one of SLOT_FILE_*. Anything but SLOT_FILE_OK
// leaves the live game as it was.
int loadSlotFile(const std::string& fileName);
// loadSlotFile as 1 (loaded) or 0.
int readSlotFile(const std::string& fileName);
// The load screen's text for a refusal (SLOT_FILE_MISSING, _NOT_OURS or _DAMAGED).
const char* slotRefusalText(int status);
// peekSlotFile, with the refusal text in the load screen's message buffer. 1 = accepted.
int checkSlotTag(const std::string& fileName);

// Every in-memory summary blank.
void blankSummaries();
// Closes (as finished) every main-story chapter row listed before the last one listed:
// a save of an older copy kept finished chapters open.
void closeFinishedChapters(int32_t* destinationOpen);
// Replaces the summary file; one of REPLACE_* (save/save_io.h). Nothing is shown:
// a summary file left behind is rebuilt from the slot files when next read.
int writeSummaryFile();
// Reads the summary file; 1 on success. A missing file leaves the summaries as they
// are without a word; a short one keeps the whole records read and says so. Then
// every record is checked against its slot file (reconcileSummaries) and the file is
// rewritten when one had to be rebuilt.
int readSummaries(const std::string& fileName);
// Rebuilds each summary that does not describe its slot file: blank for a missing
// file, from the slot's own roster and clock for a readable one. Returns how many
// changed; records of refused slot files stay as they are.
int reconcileSummaries();
// The summary of the current game in record `slot`.
void fillSummary(int slot);
// Saving from the field: the progress block remembers the leader's map and cell.
void recordReturnPoint();
enum : int { SAVE_SLOT_FAILED = 0, SAVE_SLOT_OK = 1, SAVE_SLOT_OFF = 2 };
// Slot file, then summary file. SAVE_SLOT_OK once the slot file is written (a summary
// file left behind is rebuilt from the slot when next read); SAVE_SLOT_FAILED when the
// slot file could not be written, and then the slot's in-memory summary is what the
// disk still holds; SAVE_SLOT_OFF while another copy of the game holds the saves.
int saveSlot(int slot);

// Repairs older games after every successful load.
void postLoadFixups();

void resetSaveFiles();
// Writes the slot buffers once, at start-up, so that no save pays for their first use.
void touchSlotBuffers();
