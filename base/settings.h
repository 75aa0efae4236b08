// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file VESK.ini in the user's settings directory (base/paths.h): section
// "Music" with the three volumes, read twice at start-up and written when the volume
// screen is left; section "Window" with the player's window (read before the window
// opens, written when the game ends and the window changed).
#pragma once

#include <cstddef>
#include <string>

// A settings file longer than this is not ours: it is refused and the defaults used.
constexpr size_t SETTINGS_MAX_BYTES = 64 * 1024;

// The path of the settings file (settingsFilePath in base/paths.h).
const std::string& buildSettingsPath();
// Reads the three volumes; a missing file or key gives the defaults 255, 100, 100, and
// so does a file over SETTINGS_MAX_BYTES (with a message box saying so).
void readSettings();
// Writes the three volumes. The file is replaced whole (written and forced to disk
// beside it, then renamed), so a crash never leaves it half-written; a failure is
// shown in a message box. An oversized file is first kept as "VESK.ini.damaged-N".
// Returns 1 on success.
int writeSettings();

// The whole settings file as text ("" when it is missing or too large to be ours), and
// its replacement by `text` (an oversized file is kept aside first). For the sections
// other files own (base/options.h). Write returns 1 on success.
std::string readSettingsFileText();
int writeSettingsFileText(const std::string& text);

struct WindowSettings {
    int scale = 2;  // integer window scale 1..4
    bool fullscreen = false;
    bool operator==(const WindowSettings&) const = default;
};
// "Scale" (1..4, else 2) and "Fullscreen" (0 / 1) of section "Window".
WindowSettings readWindowSettings();
// Writes the two keys, keeping every other line. Returns 1 on success.
int writeWindowSettings(const WindowSettings& w);
