#include "app/game_state.h"

#include "app/draw.h"
#include "app/input.h"
#include "app/scene.h"
#include "app/startup.h"
#include "story/text_table.h"

void initGameState() {
    detectInputMode();
    sceneFlag(SLOT_TITLE) = 1;
    loadTextTable();
}

// The sound tables, the settings file and the image sheets join these stages as
// their modules land; until then the stages only move the loading bar.
void loadMusicTable1() {}
void loadMusicTable2() {}
void loadSoundEffectTable() {}
void readSettingsAtStartup() {}
void rereadSettings() {}
void applyStartupVolumes() {}
void loadImageSheets() {}
void stopMusicForShutdown() {}

void resetGameState() {
    resetScenes();
    resetInput();
    resetStartup();
    resetDrawState();
}
