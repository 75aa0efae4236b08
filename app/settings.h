// The settings file VESK.ini beside the game data: section "Music" with the three
// volumes. Read twice at start-up, written when the volume screen is left.
#pragma once

#include <cstddef>
#include <string>

// A settings file longer than this is not ours: it is refused and the defaults used.
constexpr size_t SETTINGS_MAX_BYTES = 64 * 1024;

// The path of the settings file: the data directory and "VESK.ini".
const std::string& buildSettingsPath();
// Reads the three volumes; a missing file or key gives the defaults 255, 100, 100, and
// so does a file over SETTINGS_MAX_BYTES (with a message box saying so).
void readSettings();
// Writes the three volumes. The file is replaced whole (written and forced to disk
// beside it, then renamed), so a crash never leaves it half-written; a failure is
// shown in a message box. An oversized file is first kept as "VESK.ini.damaged-N".
// Returns 1 on success.
int writeSettings();
