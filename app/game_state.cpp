// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_state.h"

#include "app/scene_table.h"
#include "app/startup.h"
#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/options.h"
#include "base/scene.h"
#include "base/settings.h"
#include "data/encounters.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "field/map_data.h"
#include "save/records.h"
#include "save/save_file.h"
#include "save/save_lock.h"
#include "story/field_link.h"
#include "story/story_events.h"
#include "story/story_link.h"
#include "story/text_table.h"

// Every module but the start-up sequence and the fonts, back to its start-up values,
// with every scene installed. The shared state goes first: the scenes' resets build
// on it (the story select opens its first destinations in the story link).
static void resetModules() {
    resetScenes();
    resetInput();
    resetSound();
    resetSheets();
    resetStoryLink();
    resetMapData();
    resetFieldLink();
    loadStoryEvents();
    resetPartyState();
    resetEncounters();
    resetSaveFiles();
    resetRecords();
    resetSceneModules();
    installScenes();
}

void initGameState() {
    resetModules();
    detectInputMode();
    sceneFlag(SLOT_TITLE) = 1;
    setupStartingRoster();
    loadMapFile();
    openSaveStorage();
    copyMapTables();
    loadTextTable();
    loadStoryEvents();
}

// Redraws the loading screen with an intermediate bar value.
static void showLoadProgress(int32_t value) {
    startup.loadStage = value;
    drawLoadingScreen();
}

// The first music table is the MP3 one, the second the MIDI one.
void loadMusicTable1() {
    loadMp3Table(showLoadProgress);
}
void loadMusicTable2() {
    loadMidiTable(showLoadProgress);
}
void loadSoundEffectTable() {
    loadSeTable(showLoadProgress);
}
void readSettingsAtStartup() {
    buildSettingsPath();
    readSettings();
}
void rereadSettings() {
    readSettings();
}
void applyStartupVolumes() {
    applyVolumes();
}
void loadImageSheets() {
    loadAllSheets();
}
void stopMusicForShutdown() {
    stopMusic();
}

void resetGameState() {
    gameOptions = defaultOptions();
    resetStartup();
    resetDrawState();
    resetModules();
}
