// Takes a whole slot file and plays from it: the game starts up as it does for the
// player (recording kit), the file goes into book I, the load screen loads it with its
// checks and fix-ups, and a few hundred frames of field, camp, item and character
// screens follow, driven by keys drawn from the file's two padding bytes.
//   VESK_FUZZ_DATA: a directory holding material/etc/Map/MapData (the built map grid).
//   VESK_FUZZ_SEEDS: a directory the seed slot files are written into at start.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/game_state.h"
#include "app/input.h"
#include "app/paths.h"
#include "app/scene.h"
#include "app/startup.h"
#include "field/map_data.h"
#include "platform/kit_record.h"
#include "save/save_file.h"
#include "save/save_format.h"
#include "save/save_io.h"
#include "save/save_screens.h"
#include "story/field_link.h"

namespace {

enum : int { PLAY_FRAMES = 360, KEY_EVERY = 6, LOAD_FRAMES_MAX = 200 };

std::string gSlotPath;

void clearLog() {
    kitrec::Log& l = kitrec::log();
    l.calls.clear();
    l.draws.clear();
    l.boxes.clear();
    l.texts.clear();
    l.sounds.clear();
    l.sleeps.clear();
    l.titles.clear();
    l.messageBoxes.clear();
}

void holdOnly(int key) {
    std::memset(kitrec::setup().keys, 0, sizeof(kitrec::setup().keys));
    if (key >= 0) kitrec::setup().keys[key] = 1;
}

void frames(int n) {
    for (int i = 0; i < n; ++i) {
        dispatchFrame();
        clearLog();
    }
}

// Seeds: the new game as start-up leaves it (it goes on at the story), and the same
// game saved standing on a walkable cell of each hand-made map (it goes on at the
// field), written by the game's own slot writer.
void writeSeeds(const std::string& dir) {
    initGameState();
    setSaveFileNames();
    writeSlotFile(dir + "/story");
    for (int m = 0; m < MAP_COUNT; ++m) {
        const MapHeader& h = builtinMaps().headers[m];
        bool placed = false;
        for (int y = 1; y < h.f[HDR_HEIGHT] - 1 && y < MAP_MAX_HEIGHT && !placed; ++y)
            for (int x = 1; x < h.f[HDR_WIDTH] - 1 && x < MAP_MAX_WIDTH && !placed; ++x)
                if (tileWalkable(maps.mapTiles[m][y][x]) == TILE_WALKABLE) {
                    progressLink = ProgressLink{1, m, -x, -y};
                    writeSlotFile(dir + "/field-" + std::to_string(m));
                    placed = true;
                }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* data = std::getenv("VESK_FUZZ_DATA");
    // Each run replaces the slot file with its fsyncs: in memory they cost nothing.
    struct stat shm {};
    const bool inMemory = ::stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode);
    std::string pattern = std::string(inMemory ? "/dev/shm" : "/tmp") + "/vesk-fuzz-slot-XXXXXX";
    std::string dir = mkdtemp(pattern.data());
    ::mkdir((dir + "/material").c_str(), 0755);
    ::mkdir((dir + "/material/etc").c_str(), 0755);
    ::mkdir((dir + "/material/etc/Map").c_str(), 0755);
    if (data != nullptr) {
        std::string map = std::string(data) + "/material/etc/Map/MapData";
        if (::symlink(map.c_str(), (dir + "/material/etc/Map/MapData").c_str()) != 0)
            std::perror("fuzz_slot: map file");
    }
    setDataDir(dir);
    setRandomSeed(1);
    runStartup();
    if (const char* seeds = std::getenv("VESK_FUZZ_SEEDS")) writeSeeds(seeds);
    setSaveFileNames();
    gSlotPath = saveFiles.slotFileNames[0];
    std::fprintf(stderr, "fuzz_slot: playing from %s\n", gSlotPath.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size != SLOT_FILE_BYTES) return -1;  // only whole slot files go into the corpus
    if (replaceFile(gSlotPath, data, size) != REPLACE_OK) std::abort();

    // A fresh game at the title, as after start-up, then the load screen on book I.
    initGameState();
    clearLog();
    setSaveFileNames();
    std::srand(1);
    sceneFlag(SLOT_TITLE) = 0;
    sceneFlag(SLOT_LOAD) = 1;
    holdOnly(-1);
    frames(40);  // entry and fade-in
    holdOnly(kit::KEY_Z);
    frames(1);
    holdOnly(-1);
    if (loadScreen.loadState != SLOT_SCREEN_WORKING) return 0;  // refused: nothing more
    for (int i = 0; i < LOAD_FRAMES_MAX && sceneFlag(SLOT_LOAD); ++i) frames(1);

    // Keys: a short walk, then the camp menu and whatever the file's bytes choose.
    uint32_t state = 0x9E3779B9u;
    const size_t padding = SLOT_PEEK_BYTES - 2;
    state ^= static_cast<uint32_t>(data[padding] ^ 0xA7) << 8 | (data[padding + 1] ^ 0xA7);
    static const int kWalk[] = {kit::KEY_DOWN, kit::KEY_UP, kit::KEY_LEFT, kit::KEY_RIGHT};
    static const int kMenu[] = {kit::KEY_DOWN, kit::KEY_UP, kit::KEY_Z,    kit::KEY_Z,
                                kit::KEY_X,    -1,          kit::KEY_LEFT, kit::KEY_RIGHT};
    for (int f = 0; f < PLAY_FRAMES; f += KEY_EVERY) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        int key;
        if (f < 60)
            key = kWalk[state % 4];
        else if (f == 60)
            key = kit::KEY_X;  // the camp menu
        else
            key = kMenu[state % 8];
        holdOnly(key);
        frames(1);
        holdOnly(-1);
        frames(KEY_EVERY - 1);
    }
    return 0;
}
