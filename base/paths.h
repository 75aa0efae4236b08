// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's files live. The data directory holds material/ (read only is fine).
// The player's own files (slots, summary, records, settings, screenshots) go to the
// user's directories: $XDG_DATA_HOME/vesk/ (default ~/.local/share/vesk/) and
// $XDG_CONFIG_HOME/vesk/ (default ~/.config/vesk/). In portable mode (a file named
// `portable` beside the executable) they stay beside the data as they always did:
// material/Data/, the data directory itself and screenshots/.
#pragma once

#include <string>

#include "assets/data_dir.h"  // the data directory itself

// The directory holding material/: beside the executable, then the data directory set
// at configure time (VESK_DATADIR, by default ../share/vesk from the executable), then
// that directory at the configured prefix, then the current directory; if none holds it, the
// executable's directory. `tried` (optional) receives every place looked at.
std::string findDataDir(const char* argv0, std::string* tried = nullptr);

// True when a file named `portable` stands beside the executable.
bool portableBesideExecutable(const char* argv0);
void setPortable(bool on);
bool portable();

// The directory for slot, summary and record files, created (with its parents) on
// first use. A directory that cannot be created or written is reported once.
const std::string& userDataDir();
// A save, summary or record file by the name the game gives it.
std::string userFilePath(const std::string& name);
// The settings file VESK.ini; its directory is created like userDataDir's.
std::string settingsFilePath();
// Where F12 screenshots go (created only when the first one is taken).
std::string screenshotDir();

// Copies saves found in the old place (material/Data of the data directory) into the
// user data directory, once: a file already there and newer stays, nothing is deleted.
// Does nothing in portable mode or when both places are the same.
void migrateOldSaves();

// Creates `dir` and its parents (mode 0777 less the umask) and checks it can be
// written. On failure sets `reason` and returns false.
bool makeWritableDir(const std::string& dir, std::string* reason);

// Forgets the chosen and reported directories (tests; they are chosen again from the
// environment on next use).
void resetUserDirs();
