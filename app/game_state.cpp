#include "app/game_state.h"

#include "app/draw.h"
#include "app/input.h"
#include "app/overlays.h"
#include "app/scene.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/title.h"
#include "app/volume.h"
#include "assets/sheets.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "battle/result.h"
#include "battle/traits.h"
#include "assets/sound.h"
#include "data/encounters.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "field/field.h"
#include "field/floors.h"
#include "field/map_data.h"
#include "field/traps.h"
#include "menus/camp.h"
#include "menus/character.h"
#include "menus/creation.h"
#include "save/records.h"
#include "save/save_lock.h"
#include "save/save_file.h"
#include "save/save_screens.h"
#include "story/ending.h"
#include "menus/items.h"
#include "menus/formation.h"
#include "story/destinations.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/story_events.h"
#include "story/story_link.h"
#include "story/text_table.h"
#include "save/save_screens.h"
#include "save/save_file.h"

// Every module but the start-up sequence and the fonts, back to its start-up values.
static void resetModules() {
    resetScenes();
    resetInput();
    resetSound();
    resetSheets();
    resetTitle();
    resetVolumeScreen();
    resetStoryLink();
    resetMapData();
    resetField();
    resetEvents();
    resetMessageWindow();
    resetFieldLink();
    loadStoryEvents();
    resetOverlays();
    resetStorySelect();
    resetCamp();
    resetItemMenu();
    resetBattle();
    resetTraitBattle();
    resetBattleResult();
    resetCharacter();
    resetEnding();
    resetCreation();
    resetSaveFiles();
    resetSaveScreens();
    resetRecords();
    resetFloors();
    resetFloorEffect();
    resetFormation();
    resetPartyState();
    resetEncounters();
    resetSaveFiles();
    resetSaveScreens();
}

void installScenes() {
    installTitleScene();
    installFieldScene();
    installVolumeScene();
    installOverlays();
    installDestinationScenes();
    installCampScene();
    installItemMenuScene();
    installBattleScene();
    installBattleResultScene();
    installCharacterScene();
    installEndingScene();
    installCreationScene();
    installSaveScenes();
    installFloorClearScene();
    installFloorEffectScene();
    installFormationScene();
    installEventRunnerScene();
    installMessageScene();
    installSaveScenes();
}

void initGameState() {
    resetModules();
    installScenes();
    detectInputMode();
    sceneFlag(SLOT_TITLE) = 1;
    setupStartingRoster();
    loadMapFile();
    openSaveStorage();
    copyMapTables();
    loadTextTable();
    loadStoryEvents();
}

// The first music table is the MP3 one, the second the MIDI one.
void loadMusicTable1() {
    loadMp3Table();
}
void loadMusicTable2() {
    loadMidiTable();
}
void loadSoundEffectTable() {
    loadSeTable();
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
    resetStartup();
    resetDrawState();
    resetModules();
}
