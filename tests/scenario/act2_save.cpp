/*
 * Builds a second-act save by running the game's own state code in this process. It links the data
 * directory's asset folders to the build's, resets and initialises the global state, then sets the
 * roster, map objects, inventory, gold and story rows from ActTwoSave before the slot writer
 * stores it.
 */
#include "act2_save.h"

#include <cstdlib>

#include "app/game_state.h"
#include "app/paths.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "data/unit_record.h"
#include "field/map_data.h"
#include "platform/kit_record.h"
#include "save/save_file.h"
#include "story/field_link.h"
#include "story/story_link.h"

namespace fs = std::filesystem;

namespace {

// Levels up one step at a time, then pins exp to the current level's threshold and fills hp and
// sp. At or above the target level, it still resets exp and heals.
void raiseTo(UnitRecord& r, int level) {
    while (r.level < level) levelUp(r);
    r.exp = expThreshold(r.id, r.level);
    r.expLevelBase = r.exp;
    r.expNext = expThreshold(r.id, r.level + 1);
    r.hp = maxHp(r);
    r.sp = maxSp(r);
}

// Returns null when no active member has this id; the callers dereference it, so the id must have
// joined.
UnitRecord* member(int id) {
    for (UnitRecord& r : party.roster)
        if (r.active == 1 && r.id == id) return &r;
    return nullptr;
}

}  // namespace

bool writeActTwoSave(const fs::path& buildDir, const fs::path& dataDir, const ActTwoSave& s) {
    std::error_code ec;
    fs::create_directories(dataDir / "material" / "Data", ec);
    // Errors go into ec and are not checked; an existing path is kept as it is.
    for (const char* sub : {"etc", "music", "picture", ".generated"}) {
        fs::path link = dataDir / "material" / sub;
        if (!fs::exists(link, ec)) fs::create_symlink(buildDir / "material" / sub, link, ec);
    }
    kitrec::reset();
    setDataDir(dataDir.string());
    resetGameState();
    initGameState();
    // Seeds the C library's generator, so any rand() draws made during setup are the same on every
    // run.
    std::srand(7);

    // The first act as the story leaves it: アコース and ミルフィ in the party, the mine's
    // Balrog and the forest's praying girl gone, the chapters and places it opened.
    joinMember(1);
    joinMember(2);
    for (int id : s.extraMembers) joinMember(id);
    raiseTo(*member(11), s.foreLevel);
    raiseTo(*member(1), s.akosuLevel);
    raiseTo(*member(2), s.milfiLevel);
    for (int id : s.extraMembers) raiseTo(*member(id), member(id)->level);
    maps.persistentObjects[14][0].active = 0;
    maps.persistentObjects[19][4].active = 0;
    for (int i = 0; i < 5; ++i) addItem(2);   // 傷薬
    for (int i = 0; i < 3; ++i) addItem(11);  // ポーション
    addItem(352);                             // バルログの角
    for (int id : s.items) addItem(id);
    party.gold = s.gold;
    // Forced closed rows are applied last, so they override both the base list and openRows.
    for (int row : {1, 2, 3, 4, 5, 20, 51, 52, 53, 54, 61, 62, 100, 110, 111, 123, 199})
        storyLink.destinationOpen[row] = 1;
    for (int row : s.openRows) storyLink.destinationOpen[row] = 1;
    for (int row : s.closedRows) storyLink.destinationOpen[row] = 0;
    storyLink.routeMain = s.topMenu ? 0 : 1;
    if (s.map >= 0) {
        progressLink.returnPointValid = 1;
        progressLink.returnMap = s.map;
        // Cells are stored negated: (34, 19) becomes (-34, -19).
        progressLink.returnCamTileX = -s.cellX;
        progressLink.returnCamTileY = -s.cellY;
    }
    setSaveFileNames();
    return saveSlot(0) == 1;
}
