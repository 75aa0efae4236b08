/*
 * Moves a game between the live tables and the slot files on disk, and keeps the slot summary file
 * in step with those files. Saving gathers the roster, inventory, progress block and persistent
 * map objects into the scratch image gImage, encodes it into gBytes and replaces the slot file.
 * Loading first runs peekSlotFile, which decodes and checks the whole file into the same scratch
 * image, and copies it into the live tables only when every check passes. Any caller that reads
 * gImage must do so before the next peek, because every peek (including those in
 * reconcileSummaries) overwrites it.
 */
#include "save/save_file.h"

#include <cstdio>
#include <cstring>

#include "base/paths.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "field/field.h"
#include "field/map_data.h"
#include "platform/kit.h"
#include "save/save_check.h"
#include "save/save_io.h"
#include "save/save_lock.h"
#include "save/save_screens.h"
#include "story/destinations.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/story_link.h"

// The single instance shared with the screens; resetSaveFiles empties it and setSaveFileNames
// fills in its names.
SaveFileState saveFiles;

namespace {

// FIXUP_MAP, FIXUP_WORD and FIXUP_COMMAND are used only by postLoadFixups; DEST_KEPT_SHUT marks a
// row that the reopening there must leave alone.
enum : int32_t { FIXUP_MAP = 19, FIXUP_WORD = 36, FIXUP_COMMAND = -2, DEST_KEPT_SHUT = 99 };
// Unit ids whose experience words the one-time fix-up in postLoadFixups rebuilds from expTable.
constexpr int32_t kFixupIds[] = {1, 2, 4, 5, 11, 80};
constexpr int32_t kReopenedRows[] = {51, 52, 53, 54, 61, 62};

// Refusal texts for the load screen, chosen by slotRefusalText.
const char kNoData[] = "ロードする情報がありません";
const char kNotOurs[] = "「Oruneth」のセーブデータではありません";
const char kDamaged[] = "セーブデータが壊れています";

// One slot image at a time passes through these.
SlotImage gImage;
// Scratch storage for the scrambled file bytes; it is as large as a whole slot file, so it sits
// here rather than on the stack.
uint8_t gBytes[SLOT_FILE_BYTES];

// Copies a cp932 text into a field of `size` bytes, never splitting a two-byte
// character, always zero-terminated.
void copyText(char* dest, size_t size, const char* src, size_t srcSize) {
    // The field is zeroed first, so the text always ends in a zero however early the copy stops.
    // The size must be at least 1, because size - 1 is the last byte kept for the terminator.
    std::memset(dest, 0, size);
    size_t i = 0;
    while (i < srcSize && src[i] != '\0') {
        auto lead = static_cast<uint8_t>(src[i]);
        // These are the cp932 lead-byte ranges; a lead byte and the byte after it are copied
        // together or not at all.
        size_t width = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
        // For example, with size 31 there are 30 text bytes: a two-byte character starting at i =
        // 29 would end at 31 > 30, so the copy stops with 29 bytes. A lead byte in the last source
        // byte is dropped in the same way.
        if (i + width > size - 1 || i + width > srcSize) break;
        std::memcpy(dest + i, src + i, width);
        i += width;
    }
}

void initialProgress(ProgressBlock& p) {
    std::memset(&p, 0, sizeof(p));
    // Apart from the tag, these are the only nonzero words a new game starts with.
    p.unused32 = 199;
    p.scriptVars[0] = 1;
    // The initial tag is one of the two that tagAccepted allows, so a slot saved from this block
    // still loads.
    std::memcpy(p.tag, SAVE_TAG_INITIAL, sizeof(SAVE_TAG_INITIAL));
}

}  // namespace

void setSaveFileNames() {
    const std::string dir = saveDirectory();
    for (int i = 0; i < SAVE_SLOT_FILES; ++i)
        saveFiles.slotFileNames[i] = dir + "/DravimondSeveData" + std::to_string(i + 1);
    saveFiles.summaryFileName = dir + "/DravimondSystemData";
}

void gatherProgress(ProgressBlock& out) {
    // Copying the stored block first carries over the words no other module owns, such as the
    // script variables, the fix-up mark, the tag and clockFifth; the lines below then overwrite
    // the owned fields.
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
    // The whole block is kept as well, so the unowned words are there for the next gatherProgress.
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
    // This refuses before touching the tag or buffers, so a refused save changes nothing in
    // memory.
    if (!savingAllowed()) return 0;
    // The tag must be set before gatherProgress, because gatherProgress copies saveFiles.progress,
    // tag included, into the image. Zeroing the whole field first removes any bytes left over from
    // the longer initial tag.
    std::memset(saveFiles.progress.tag, 0, PROGRESS_TAG_BYTES);
    std::memcpy(saveFiles.progress.tag, SAVE_TAG, sizeof(SAVE_TAG));
    std::memcpy(gImage.roster, party.roster, sizeof(gImage.roster));
    std::memcpy(gImage.inventory, party.inventory, sizeof(gImage.inventory));
    gatherProgress(gImage.progress);
    std::memcpy(gImage.persistentObjects, maps.persistentObjects, sizeof(gImage.persistentObjects));
    encodeSlotImage(gImage, gBytes);
    // Converts the REPLACE_* result into 1 or 0 for callers.
    return replaceFile(fileName, gBytes, SLOT_FILE_BYTES) == REPLACE_OK;
}

int peekSlotFile(const std::string& fileName) {
    // A negative size means the file could not be read, and it is reported as missing.
    long size = readFileBytes(fileName, gBytes, SLOT_FILE_BYTES);
    if (size < 0) return SLOT_FILE_MISSING;
    // The whole file is decoded (it has been read whole anyway) so that the values of
    // every block are checked before the load is offered.
    if (!decodeSlotImage(gBytes, static_cast<size_t>(size), SLOT_FILE_BYTES, gImage))
        return SLOT_FILE_NOT_OURS;
    // The decoded image stays in gImage even when it is refused; loadSlotFile copies it only on
    // SLOT_FILE_OK.
    if (const char* why = slotImageFault(gImage)) {
        std::fprintf(stderr, "save: %s is damaged: %s\n", fileName.c_str(), why);
        return SLOT_FILE_DAMAGED;
    }
    return SLOT_FILE_OK;
}

int loadSlotFile(const std::string& fileName) {
    int status = peekSlotFile(fileName);
    if (status != SLOT_FILE_OK) return status;
    // This relies on the peek above having left the accepted image in gImage, with no other peek
    // in between.
    std::memcpy(party.roster, gImage.roster, sizeof(party.roster));
    std::memcpy(party.inventory, gImage.inventory, sizeof(party.inventory));
    applyProgress(gImage.progress);
    std::memcpy(maps.persistentObjects, gImage.persistentObjects, sizeof(maps.persistentObjects));
    return SLOT_FILE_OK;
}

int readSlotFile(const std::string& fileName) {
    return loadSlotFile(fileName) == SLOT_FILE_OK;
}

const char* slotRefusalText(int status) {
    switch (status) {
        case SLOT_FILE_MISSING:
            return kNoData;
        case SLOT_FILE_DAMAGED:
            return kDamaged;
        case SLOT_FILE_OK:
            // Never shown: the callers ask for a text only after a refusal.
            return "";
        default:
            return kNotOurs;
    }
}

int checkSlotTag(const std::string& fileName) {
    int status = peekSlotFile(fileName);
    if (status == SLOT_FILE_OK) return 1;
    // 64 is only the most this will read from the short constant refusal texts; copyText stops at
    // their terminator.
    copyText(loadScreen.message, sizeof(loadScreen.message), slotRefusalText(status), 64);
    return 0;
}

void blankSummaries() {
    for (SlotSummary& s : saveFiles.summaries) std::memset(&s, 0, sizeof(s));
}

int writeSummaryFile() {
    return replaceFile(saveFiles.summaryFileName, saveFiles.summaries, SUMMARY_FILE_BYTES);
}

int readSummaries(const std::string& fileName) {
    uint8_t bytes[SUMMARY_FILE_BYTES];
    long size = readFileBytes(fileName, bytes, SUMMARY_FILE_BYTES);
    int result = 0;
    if (size >= 0) {
        // Records past those that were read whole keep their previous contents.
        int whole = decodeSummaries(bytes, static_cast<size_t>(size), saveFiles.summaries);
        // Success requires both all SUMMARY_RECORDS records and the exact file length; a longer
        // file also fails this test.
        result = whole == SUMMARY_RECORDS && size == static_cast<long>(SUMMARY_FILE_BYTES);
        if (!result) kit::messageBox("ReadFileエラー", "システムデータロードに失敗");
    }
    // Reconciling runs only for the real summary file, and even when it was missing, so that the
    // summaries are rebuilt from whatever slot files exist.
    if (fileName == saveFiles.summaryFileName && reconcileSummaries() > 0 && savingAllowed())
        writeSummaryFile();  // the file agrees with the slots again (quietly: nothing is lost)
    return result;
}

void summarizeGame(const UnitRecord* roster, const int32_t* clock, int32_t clockFifth,
                   SlotSummary& s) {
    for (int i = 0; i < ROSTER_SIZE; ++i) {
        const UnitRecord& r = roster[i];
        std::memset(s.names[i], 0, SUMMARY_NAME_BYTES);
        // An inactive unit gets level 0 and an all-zero name, and summaryEmpty reads level 0 of
        // unit 0 as an empty slot.
        s.levels[i] = r.active ? r.level : 0;
        if (r.active) copyText(s.names[i], SUMMARY_NAME_BYTES, r.name, sizeof(r.name));
    }
    for (int k = 0; k < 4; ++k) s.clock[k] = clock[k];
    s.clock[4] = clockFifth;
}

void closeFinishedChapters(int32_t* destinationOpen) {
    // A save of an older copy kept every chapter open: the chapters before the last open
    // one are finished, and are closed as their ends close them now.
    const DestinationRecord* table = destinationTable();
    // With open main rows 3, 7 and 12, last becomes 12 and rows 3 and 7 are marked finished. With
    // no open main row, last stays -1 and nothing changes.
    int last = -1;
    for (int row = 0; row < DESTINATION_COUNT; ++row)
        if (destinationOpen[row] == 1 && table[row].group == DEST_GROUP_MAIN &&
            table[row].scene != -1)
            last = row;
    for (int row = 0; row < last; ++row)
        if (destinationOpen[row] == 1 && table[row].group == DEST_GROUP_MAIN &&
            table[row].scene != -1)
            destinationOpen[row] = DEST_FINISHED;
}

void chapterTitle(const int32_t* destinationOpen, char* title) {
    std::memset(title, 0, SUMMARY_TITLE_BYTES);
    const DestinationRecord* table = destinationTable();
    for (int row = 0; row < DESTINATION_COUNT; ++row) {
        // The first open row of group 1 gives the title; if none is open, the title stays empty.
        if (destinationOpen[row] == 1 && table[row].group == 1) {
            copyText(title, SUMMARY_TITLE_BYTES, table[row].name, sizeof(table[row].name));
            return;
        }
    }
}

int reconcileSummaries() {
    int rebuilt = 0;
    for (int slot = 0; slot < SUMMARY_RECORDS; ++slot) {
        const std::string& name = saveFiles.slotFileNames[slot];
        // Names are empty after resetSaveFiles and before setSaveFileNames, so nothing is checked
        // then.
        if (name.empty()) continue;
        SlotSummary& row = saveFiles.summaries[slot];
        // Each peek overwrites gImage, which is read just below for this slot only.
        int status = peekSlotFile(name);
        if (status == SLOT_FILE_MISSING) {
            if (summaryEmpty(row)) continue;
            std::memset(&row, 0, sizeof(row));  // no save behind it
        } else if (status == SLOT_FILE_OK) {
            // Starting from the stored row keeps its title and padding, so the memcmp below
            // compares only what summarizeGame rewrites.
            SlotSummary fromSlot = row;
            summarizeGame(gImage.roster, gImage.progress.clock, gImage.progress.clockFifth,
                          fromSlot);
            if (std::memcmp(&fromSlot, &row, sizeof(row)) == 0) continue;
            // A save point's name is not kept in the slot; the chapter stands for it.
            chapterTitle(gImage.progress.destinationOpen, fromSlot.title);
            row = fromSlot;
        } else {
            continue;  // a load of it is refused with its reason
        }
        std::fprintf(stderr, "save: summary %d did not match its slot file; rebuilt\n", slot);
        ++rebuilt;
    }
    return rebuilt;
}

void fillSummary(int slot) {
    if (slot < 0 || slot >= SUMMARY_RECORDS) return;
    SlotSummary& s = saveFiles.summaries[slot];
    if (field.campFromField) {
        std::memset(s.title, 0, sizeof(s.title));
        const EventRecord& e = currentEvent();
        copyText(s.title, sizeof(s.title), e.label, sizeof(e.label));
    } else {
        chapterTitle(storyLink.destinationOpen, s.title);
    }
    const int32_t clock[4] = {playClock.playFrames, playClock.playSeconds, playClock.playMinutes,
                              playClock.playHours};
    summarizeGame(party.roster, clock, saveFiles.progress.clockFifth, s);
}

void recordReturnPoint() {
    progressLink.returnPointValid = 1;
    progressLink.returnMap = maps.currentMap;
    // The leader's cell is stored with its sign flipped.
    progressLink.returnCamTileX = -leaderCellX();
    progressLink.returnCamTileY = -leaderCellY();
}

int saveSlot(int slot) {
    if (slot < 0 || slot >= SUMMARY_RECORDS) return SAVE_SLOT_FAILED;
    if (!savingAllowed()) return SAVE_SLOT_OFF;
    // Kept so that a failed slot write can restore the in-memory summary to what the summary file
    // on disk still describes.
    SlotSummary before = saveFiles.summaries[slot];
    fillSummary(slot);
    // The slot file first: if it cannot be written, the summary file still describes
    // the save that is on disk.
    if (!writeSlotFile(saveFiles.slotFileNames[slot])) {
        saveFiles.summaries[slot] = before;
        return SAVE_SLOT_FAILED;
    }
    // The game is saved. A summary file that cannot be replaced now is rebuilt from
    // the slot files the next time it is read, so the save is not reported failed.
    if (writeSummaryFile() != REPLACE_OK)
        std::fprintf(stderr, "save: summary file not written; it is rebuilt on next read\n");
    return SAVE_SLOT_OK;
}

void postLoadFixups() {
    ProgressBlock& p = saveFiles.progress;
    // fixupDone travels in the saved progress block, so the experience repair runs once per game,
    // while the steps after it run on every load.
    if (p.fixupDone == 0) {
        for (UnitRecord& r : party.roster) {
            bool listed = false;
            for (int32_t id : kFixupIds) listed = listed || r.id == id;
            // The level limit keeps row[level + 1] inside the row. For example, level 5 gets exp
            // and expLevelBase from row[5] and expNext from row[6].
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
    // Runs after the reopening, so it sees the rows as they have just been set.
    closeFinishedChapters(storyLink.destinationOpen);
    for (UnitRecord& r : party.roster)
        if (r.condition <= 0) r.condition = CONDITION_NORMAL;
}

void touchSlotBuffers() {
    // Memory never written is only reserved: the first save would fault in its 1.2 MB
    // page by page (some 300 faults, several milliseconds) inside one frame.
    std::memset(&gImage, 0, sizeof(gImage));
    std::memset(gBytes, 0, sizeof(gBytes));
}

void resetSaveFiles() {
    // Empty names make reconcileSummaries skip every slot until setSaveFileNames runs again.
    for (std::string& name : saveFiles.slotFileNames) name.clear();
    saveFiles.summaryFileName.clear();
    blankSummaries();
    initialProgress(saveFiles.progress);
}
