// SPDX-License-Identifier: GPL-3.0-or-later
// Takes a whole slot file and plays from it: the game starts up as it does for the
// player (recording kit), the file goes into book I, the load screen loads it with its
// checks and fix-ups, and a few hundred frames of field, camp, item and character
// screens follow, driven by keys drawn from the file's two padding bytes.
//   VESK_FUZZ_DATA: a directory holding material/etc/Map/MapData (the built map grid)
//   and its check MapData.check.
//   VESK_FUZZ_SEEDS: a directory the seed slot files are written into at start.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/game_state.h"
#include "app/startup.h"
#include "base/input.h"
#include "base/paths.h"
#include "base/scene.h"
#include "field/map_data.h"
#include "menus/camp.h"
#include "platform/kit_record.h"
#include "save/save_file.h"
#include "save/save_format.h"
#include "save/save_io.h"
#include "save/save_screens.h"
#include "story/field_link.h"

namespace {

// Frames between keys are played until no fade is running (a fade that never ends
// is cut off at FADE_FRAMES_MAX); the load message may be skipped after 60 frames.
enum : int {
    FADE_FRAMES_MAX = 64,
    LOAD_MESSAGE_FRAMES = 60,
    WALK_KEYS = 6,
    WALK_HOLD = 8,  // frames a walking key is held: a step or two
    MENU_KEYS = 10,
    MENU_DEPTH = 4,
};

std::string gSlotPath;
std::string gTempDir;

// The temporary directory goes when the fuzzer exits (a crash leaves it for a look).
void removeTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(gTempDir, ec);
}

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

bool inMenus() {
    return sceneFlag(SLOT_CAMP) || sceneFlag(SLOT_ITEMS) || sceneFlag(SLOT_CHARACTER) ||
           sceneFlag(SLOT_FORMATION) || sceneFlag(SLOT_VOLUME);
}

// Plays frames while a fade is running, at most `limit`.
void untilQuiet(int limit) {
    for (int i = 0; i < limit && (fade.fadeInActive || fade.fadeOutActive); ++i) frames(1);
}

// Holds `key` for `hold` frames, then plays with no key held until the fades are over.
void press(int key, int hold = 1) {
    holdOnly(key);
    frames(hold);
    holdOnly(-1);
    frames(1);
    untilQuiet(FADE_FRAMES_MAX);
}

// Keys drawn from the slot file's two padding bytes (the rest of the file is the game's).
class Keys {
   public:
    explicit Keys(const uint8_t* slot) {
        const size_t padding = SLOT_PEEK_BYTES - 2;
        state_ ^= static_cast<uint32_t>(slot[padding] ^ 0xA7) << 8 | (slot[padding + 1] ^ 0xA7);
    }
    int walk() {
        static const int kWalk[] = {kit::KEY_DOWN, kit::KEY_UP, kit::KEY_LEFT, kit::KEY_RIGHT};
        return kWalk[next() % 4];
    }
    int menu() {
        static const int kMenu[] = {kit::KEY_DOWN, kit::KEY_UP,   kit::KEY_Z,     kit::KEY_Z,
                                    kit::KEY_X,    kit::KEY_LEFT, kit::KEY_RIGHT, -1};
        return kMenu[next() % 8];
    }

   private:
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    uint32_t state_ = 0x9E3779B9u;
};

// The slot file is written plainly: it lives in memory (/dev/shm), and the game's own
// careful writer (a temporary file, fsync, rename) is what the save fuzz target checks.
// Every slot file has the same size, so it is written over in place: truncating it
// handed its 147 pages back and faulted them in again on every run.
bool putSlotFile(const uint8_t* data, size_t size) {
    const int fd = ::open(gSlotPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool ok = done == size && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    return ::close(fd) == 0 && ok;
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

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// libFuzzer's own mutations, held to the slot file's size: a shorter or longer file is
// refused before the game reads it, and two runs in five went to such files. A file the
// mutation shortened is filled out with zeros.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int /*seed*/) {
    const size_t slot = SLOT_FILE_BYTES;
    if (size != slot || maxSize < slot) return LLVMFuzzerMutate(data, size, maxSize);
    const size_t n = LLVMFuzzerMutate(data, size, slot);
    if (n < slot) std::memset(data + n, 0, slot - n);
    return slot;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* data = std::getenv("VESK_FUZZ_DATA");
    // Each run writes the slot file: in memory it costs nothing.
    struct stat shm {};
    const bool inMemory = ::stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode);
    std::string pattern = std::string(inMemory ? "/dev/shm" : "/tmp") + "/vesk-fuzz-slot-XXXXXX";
    std::string dir = mkdtemp(pattern.data());
    gTempDir = dir;
    std::atexit(removeTempDir);
    ::mkdir((dir + "/material").c_str(), 0755);
    ::mkdir((dir + "/material/etc").c_str(), 0755);
    ::mkdir((dir + "/material/etc/Map").c_str(), 0755);
    if (data != nullptr) {
        for (const char* name : {"MapData", "MapData.check"}) {
            std::string from = std::string(data) + "/material/etc/Map/" + name;
            std::string to = dir + "/material/etc/Map/" + name;
            if (::symlink(from.c_str(), to.c_str()) != 0) std::perror(to.c_str());
        }
    }
    setDataDir(dir);
    // The player's own directories are never touched: slots, summary, records and
    // settings go to the temporary directory too.
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    resetUserDirs();
    // Every run resets the maps: zeros written over them cost less than faulting back in
    // the pages a reset hands back.
    setMapResetKeepsPages(true);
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
    if (!putSlotFile(data, size)) std::abort();

    // A fresh game at the title, as after start-up, then the load screen on book I.
    initGameState();
    clearLog();
    setSaveFileNames();
    std::srand(1);
    sceneFlag(SLOT_TITLE) = 0;
    sceneFlag(SLOT_LOAD) = 1;
    holdOnly(-1);
    frames(1);  // entry: the summaries are read, the fade-in starts
    untilQuiet(FADE_FRAMES_MAX);
    holdOnly(kit::KEY_Z);
    frames(1);  // the tag is checked
    holdOnly(-1);
    if (loadScreen.loadState != SLOT_SCREEN_WORKING) return 0;  // refused: nothing more
    frames(1);  // the whole file is read again, checked and fixed up
    if (loadScreen.loadState != SLOT_SCREEN_DONE) return 0;
    // The player's fastest way on: confirm as soon as the message may be skipped (it
    // goes by itself a little later).
    frames(LOAD_MESSAGE_FRAMES);
    for (int i = 0; i < LOAD_MESSAGE_FRAMES && sceneFlag(SLOT_LOAD); ++i) press(kit::KEY_Z);

    // Keys: a short walk, then every camp screen in turn (items, equipment, members),
    // each with a few keys the file's two padding bytes choose, then a walk again.
    Keys keys(data);
    for (int i = 0; i < WALK_KEYS; ++i) press(keys.walk(), WALK_HOLD);
    for (int row : {CAMP_ITEMS, CAMP_EQUIPMENT, CAMP_MEMBERS, CAMP_FORMATION}) {
        press(kit::KEY_X);  // the camp menu from the field (elsewhere whatever X does)
        for (int i = 0; i < row; ++i) press(kit::KEY_DOWN);  // the cursor starts on row 0
        press(kit::KEY_Z);
        for (int i = 0; i < MENU_KEYS; ++i) press(keys.menu());
        for (int i = 0; i < MENU_DEPTH && inMenus(); ++i) press(kit::KEY_X);  // back out
    }
    for (int i = 0; i < WALK_KEYS; ++i) press(keys.walk(), WALK_HOLD);
    return 0;
}
