// SPDX-License-Identifier: GPL-3.0-or-later
// Where the modules' state meets: start-up initialisation, the loading stages that
// belong to other modules, and the reset that puts everything back to its start-up
// values (tests start from it).
#pragma once

// Loading stage 0: input mode, the title scene, the party, maps, event and text tables.
void initGameState();

// The loading stages owned by the sound, settings and image modules.
void loadMusicTable1();
void loadMusicTable2();
void loadSoundEffectTable();
void readSettingsAtStartup();
void rereadSettings();
void applyStartupVolumes();
void loadImageSheets();
void stopMusicForShutdown();

// Every module back to its start-up values.
void resetGameState();
