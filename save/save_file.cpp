#include "save/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/paths.h"
#include "app/scene.h"
#include "data/inventory.h"
#include "field/field.h"
#include "field/map_data.h"
#include "platform/kit.h"
#include "save/save_screens.h"
#include "story/destinations.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/story_link.h"

SaveFileState saveFiles;

namespace {

enum : int32_t { FIXUP_MAP = 19, FIXUP_WORD = 36, FIXUP_COMMAND = -2, DEST_KEPT_SHUT = 99 };
constexpr int32_t kFixupIds[] = {1, 2, 4, 5, 11, 80};
constexpr int32_t kReopenedRows[] = {51, 52, 53, 54, 61, 62};

const char kNoData[] = "ロードする情報がありません";
const char kNotOurs[] = "「Oruneth」のセーブデータではありません";

// One slot image at a time passes through these.
SlotImage gImage;
uint8_t gBytes[SLOT_FILE_BYTES];

// The whole file into `buffer` when it is at most `capacity` bytes long. -1 when it
// cannot be opened; otherwise its length (capacity + 1 when it is longer).
long readFileBytes(const std::string& path, uint8_t* buffer, size_t capacity) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return -1;
    size_t got = std::fread(buffer, 1, capacity, f);
    if (got == capacity && std::fgetc(f) != EOF) got = capacity + 1;
    std::fclose(f);
    return static_cast<long>(got);
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

enum : int { WRITE_OK = 1, WRITE_CREATE_FAILED = 0, WRITE_FAILED = -1 };

// Writes a temporary file beside `path`, forces it to disk and renames it over
// `path`: a crash at any moment leaves either the old file or the new one.
int writeFileSafely(const std::string& path, const uint8_t* bytes, size_t size) {
    std::string dir = directoryOf(path);
    ::mkdir(dir.c_str(), 0755);  // a fresh installation has no Data directory yet
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return WRITE_CREATE_FAILED;
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == size && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return WRITE_FAILED;
    }
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return WRITE_OK;
}

// Copies a cp932 text into a field of `size` bytes, never splitting a two-byte
// character, always zero-terminated.
void copyText(char* dest, size_t size, const char* src, size_t srcSize) {
    std::memset(dest, 0, size);
    size_t i = 0;
    while (i < srcSize && src[i] != '\0') {
        auto lead = static_cast<uint8_t>(src[i]);
        size_t width = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
        if (i + width > size - 1 || i + width > srcSize) break;
        std::memcpy(dest + i, src + i, width);
        i += width;
    }
}

void initialProgress(ProgressBlock& p) {
    std::memset(&p, 0, sizeof(p));
    p.unused32 = 199;
    p.scriptVars[0] = 1;
    std::memcpy(p.tag, SAVE_TAG_INITIAL, sizeof(SAVE_TAG_INITIAL));
}

}  // namespace

void setSaveFileNames() {
    for (int i = 0; i < SAVE_SLOT_FILES; ++i)
        saveFiles.slotFileNames[i] = userFilePath("DravimondSeveData" + std::to_string(i + 1));
    saveFiles.summaryFileName = userFilePath("DravimondSystemData");
}

void gatherProgress(ProgressBlock& out) {
    out = saveFiles.progress;
    out.gold = party.gold;
    out.skillPoints = party.skillPoints;
    std::memcpy(out.defeatCounters, party.defeatCounters, sizeof(out.defeatCounters));
    out.clock[0] = playClock.playFrames;
    out.clock[1] = playClock.playSeconds;
    out.clock[2] = playClock.playMinutes;
    out.clock[3] = playClock.playHours;
    out.totalSteps = field.totalSteps;
    out.returnMap = progressLink.returnMap;
    out.returnCamTileX = progressLink.returnCamTileX;
    out.returnCamTileY = progressLink.returnCamTileY;
    out.returnPointValid = progressLink.returnPointValid;
    std::memcpy(out.destinationOpen, storyLink.destinationOpen, sizeof(out.destinationOpen));
    out.routeMain = storyLink.routeMain;
    out.routeScenario = storyLink.routeScenario;
    out.routeWorld = storyLink.routeWorld;
    out.rotationCounter = events.rotationCounter;
}

void applyProgress(const ProgressBlock& block) {
    saveFiles.progress = block;
    party.gold = block.gold;
    party.skillPoints = block.skillPoints;
    std::memcpy(party.defeatCounters, block.defeatCounters, sizeof(party.defeatCounters));
    playClock.playFrames = block.clock[0];
    playClock.playSeconds = block.clock[1];
    playClock.playMinutes = block.clock[2];
    playClock.playHours = block.clock[3];
    field.totalSteps = block.totalSteps;
    progressLink.returnMap = block.returnMap;
    progressLink.returnCamTileX = block.returnCamTileX;
    progressLink.returnCamTileY = block.returnCamTileY;
    progressLink.returnPointValid = block.returnPointValid;
    std::memcpy(storyLink.destinationOpen, block.destinationOpen,
                sizeof(storyLink.destinationOpen));
    storyLink.routeMain = block.routeMain;
    storyLink.routeScenario = block.routeScenario;
    storyLink.routeWorld = block.routeWorld;
    // A damaged counter would only pick a rotation the scripts never make.
    events.rotationCounter =
        block.rotationCounter >= 0 && block.rotationCounter <= 6 ? block.rotationCounter : 0;
}

int writeSlotFile(const std::string& fileName) {
    std::memset(saveFiles.progress.tag, 0, PROGRESS_TAG_BYTES);
    std::memcpy(saveFiles.progress.tag, SAVE_TAG, sizeof(SAVE_TAG));
    std::memcpy(gImage.roster, party.roster, sizeof(gImage.roster));
    std::memcpy(gImage.inventory, party.inventory, sizeof(gImage.inventory));
    gatherProgress(gImage.progress);
    std::memcpy(gImage.persistentObjects, maps.persistentObjects, sizeof(gImage.persistentObjects));
    encodeSlotImage(gImage, gBytes);
    return writeFileSafely(fileName, gBytes, SLOT_FILE_BYTES) == WRITE_OK;
}

int peekSlotFile(const std::string& fileName) {
    long size = readFileBytes(fileName, gBytes, SLOT_FILE_BYTES);
    if (size < 0) return SLOT_FILE_MISSING;
    int ok = decodeSlotImage(gBytes, static_cast<size_t>(size), SLOT_PEEK_BYTES, gImage);
    return ok ? SLOT_FILE_OK : SLOT_FILE_NOT_OURS;
}

int readSlotFile(const std::string& fileName) {
    long size = readFileBytes(fileName, gBytes, SLOT_FILE_BYTES);
    if (size < 0) return 0;
    if (!decodeSlotImage(gBytes, static_cast<size_t>(size), SLOT_FILE_BYTES, gImage)) return 0;
    std::memcpy(party.roster, gImage.roster, sizeof(party.roster));
    std::memcpy(party.inventory, gImage.inventory, sizeof(party.inventory));
    applyProgress(gImage.progress);
    std::memcpy(maps.persistentObjects, gImage.persistentObjects, sizeof(maps.persistentObjects));
    return 1;
}

int checkSlotTag(const std::string& fileName) {
    int status = peekSlotFile(fileName);
    if (status == SLOT_FILE_OK) return 1;
    copyText(loadScreen.message, sizeof(loadScreen.message),
             status == SLOT_FILE_MISSING ? kNoData : kNotOurs, 64);
    return 0;
}

void blankSummaries() {
    for (SlotSummary& s : saveFiles.summaries) std::memset(&s, 0, sizeof(s));
}

int writeSummaries() {
    uint8_t bytes[SUMMARY_FILE_BYTES];
    std::memcpy(bytes, saveFiles.summaries, SUMMARY_FILE_BYTES);
    int result = writeFileSafely(saveFiles.summaryFileName, bytes, SUMMARY_FILE_BYTES);
    if (result == WRITE_CREATE_FAILED) {
        kit::messageBox("CreateFileエラー",
                        "システムデータのファイル新規作成に失敗。配置先のディレクトリが削除された"
                        "可能性があります。");
    } else if (result == WRITE_FAILED) {
        kit::messageBox("WriteFileエラー", "システムデータの保存に失敗");
    }
    return result == WRITE_OK;
}

int readSummaries(const std::string& fileName) {
    uint8_t bytes[SUMMARY_FILE_BYTES];
    long size = readFileBytes(fileName, bytes, SUMMARY_FILE_BYTES);
    if (size < 0) return 0;
    int whole = decodeSummaries(bytes, static_cast<size_t>(size), saveFiles.summaries);
    if (whole < SUMMARY_RECORDS || size != static_cast<long>(SUMMARY_FILE_BYTES)) {
        kit::messageBox("ReadFileエラー", "システムデータロードに失敗");
        return 0;
    }
    return 1;
}

void fillSummary(int slot) {
    if (slot < 0 || slot >= SUMMARY_RECORDS) return;
    SlotSummary& s = saveFiles.summaries[slot];
    std::memset(s.title, 0, sizeof(s.title));
    if (field.campFromField) {
        const EventRecord& e = currentEvent();
        copyText(s.title, sizeof(s.title), e.label, sizeof(e.label));
    } else {
        const DestinationRecord* table = destinationTable();
        for (int row = 0; row < DESTINATION_COUNT; ++row) {
            if (storyLink.destinationOpen[row] == 1 && table[row].group == 1) {
                copyText(s.title, sizeof(s.title), table[row].name, sizeof(table[row].name));
                break;
            }
        }
    }
    for (int i = 0; i < ROSTER_SIZE; ++i) {
        const UnitRecord& r = party.roster[i];
        std::memset(s.names[i], 0, SUMMARY_NAME_BYTES);
        s.levels[i] = r.active ? r.level : 0;
        if (r.active) copyText(s.names[i], SUMMARY_NAME_BYTES, r.name, sizeof(r.name));
    }
    s.clock[0] = playClock.playFrames;
    s.clock[1] = playClock.playSeconds;
    s.clock[2] = playClock.playMinutes;
    s.clock[3] = playClock.playHours;
    s.clock[4] = saveFiles.progress.clockFifth;
}

void recordReturnPoint() {
    progressLink.returnPointValid = 1;
    progressLink.returnMap = maps.currentMap;
    progressLink.returnCamTileX = -leaderCellX();
    progressLink.returnCamTileY = -leaderCellY();
}

int saveSlot(int slot) {
    if (slot < 0 || slot >= SUMMARY_RECORDS) return 0;
    SlotSummary before = saveFiles.summaries[slot];
    fillSummary(slot);
    // The slot file first: if it cannot be written, the summary file still describes
    // the save that is on disk.
    if (writeSlotFile(saveFiles.slotFileNames[slot]) && writeSummaries()) return 1;
    saveFiles.summaries[slot] = before;
    return 0;
}

void postLoadFixups() {
    ProgressBlock& p = saveFiles.progress;
    if (p.fixupDone == 0) {
        for (UnitRecord& r : party.roster) {
            bool listed = false;
            for (int32_t id : kFixupIds) listed = listed || r.id == id;
            if (!listed || r.level < 1 || r.level >= EXP_ROW_WORDS - 1) continue;
            const int32_t* row = expTable[r.id];
            if (r.level == 1) {
                r.exp = 0;
                r.expNext = row[2];
                r.expLevelBase = 0;
            } else {
                r.exp = row[r.level];
                r.expNext = row[r.level + 1];
                r.expLevelBase = row[r.level];
            }
        }
        p.fixupDone = 1;
    }
    for (int object = 1; object <= 3; ++object)
        *eventWord(maps.persistentObjects[FIXUP_MAP][object], FIXUP_WORD) = FIXUP_COMMAND;
    for (int32_t row : kReopenedRows)
        if (storyLink.destinationOpen[row] != DEST_KEPT_SHUT) storyLink.destinationOpen[row] = 1;
    for (UnitRecord& r : party.roster)
        if (r.condition <= 0) r.condition = CONDITION_NORMAL;
}

void resetSaveFiles() {
    for (std::string& name : saveFiles.slotFileNames) name.clear();
    saveFiles.summaryFileName.clear();
    blankSummaries();
    initialProgress(saveFiles.progress);
}
