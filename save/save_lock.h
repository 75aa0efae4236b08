// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game at a time writes the save directory: the copy that holds an
// advisory lock on it. A second copy plays on with saving off and says so on screen.
#pragma once

#include <string>

enum : int {
    SAVE_LOCK_NONE = 0,        // not taken: no save directory to lock yet
    SAVE_LOCK_HELD = 1,        // this copy writes the save directory
    SAVE_LOCK_OTHER_COPY = 2,  // another copy holds it; saving is off
};

// Takes the lock on the save directory unless this copy already holds it; the
// directory is made when missing. Returns one of SAVE_LOCK_*.
int acquireSaveLock();
// The state of the last attempt, without trying again.
int saveLockState();
// Whether this copy may write the save directory now (tries to take the lock, so a
// copy started second saves again once the first has quit).
bool savingAllowed();
void releaseSaveLock();

// Start-up: takes the lock and, when this copy holds it, clears temporary files a
// crash left in the save directory and beside the settings file; then reads the
// record files.
void openSaveStorage();
