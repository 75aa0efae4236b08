// The settings file VESK.ini beside the game data: section "Music" with the three
// volumes. Read twice at start-up, written when the volume screen is left.
#pragma once

#include <string>

// The path of the settings file: the data directory and "VESK.ini".
const std::string& buildSettingsPath();
// Reads the three volumes; a missing file or key gives the defaults 255, 100, 100.
void readSettings();
// Writes the three volumes. The file is replaced whole (written beside it, then
// renamed), so a crash never leaves it half-written. Returns 1 on success.
int writeSettings();
