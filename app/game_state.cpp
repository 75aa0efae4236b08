#include "app/game_state.h"

#include "app/draw.h"
#include "app/input.h"
#include "app/scene.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/title.h"
#include "app/volume.h"
#include "assets/sheets.h"
#include "assets/sound.h"
#include "story/story_link.h"
#include "story/text_table.h"

void installScenes() {
    installTitleScene();
    installVolumeScene();
}

void initGameState() {
    installScenes();
    detectInputMode();
    sceneFlag(SLOT_TITLE) = 1;
    loadTextTable();
}

// The first music table is the MP3 one, the second the MIDI one.
void loadMusicTable1() { loadMp3Table(); }
void loadMusicTable2() { loadMidiTable(); }
void loadSoundEffectTable() { loadSeTable(); }
void readSettingsAtStartup() {
    buildSettingsPath();
    readSettings();
}
void rereadSettings() { readSettings(); }
void applyStartupVolumes() { applyVolumes(); }
void loadImageSheets() { loadAllSheets(); }
void stopMusicForShutdown() { stopMusic(); }

void resetGameState() {
    resetScenes();
    resetInput();
    resetStartup();
    resetDrawState();
    resetSound();
    resetSheets();
    resetTitle();
    resetVolumeScreen();
    resetStoryLink();
}
