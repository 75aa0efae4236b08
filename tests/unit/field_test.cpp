// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/input.h"
#include "base/overlays.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "assets/data_dir.h"
#include "field/field.h"
#include "field/map_check.h"
#include "field/map_data.h"
#include "field/traps.h"
#include "story/interpreter.h"
#include "test_support.h"

namespace {

// Map slot the room is built in; SetUp rewrites its grid and header for every test.
constexpr int kMap = 2;
constexpr int kFloor = 141;  // walkable
constexpr int kWall = 142;   // blocked

// A 10 x 8 room on map 2: walls round the edge, floor inside; the test adds events.
class FieldTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        copyMapTables();
        // builtinMaps() hands out a const table; it is written through a const_cast after a copy
        // is saved, and TearDown writes that copy back.
        walkable = const_cast<int32_t*>(builtinMaps().tileWalkable);
        std::memcpy(savedWalkable, walkable, sizeof(savedWalkable));
        walkable[kFloor] = TILE_WALKABLE;
        walkable[kWall] = TILE_BLOCKED;
        // Cells on row 0, row 7, column 0 or column 9 are walls, leaving floor from (1, 1) to (8,
        // 6).
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                maps.mapTiles[kMap][y][x] =
                    (x == 0 || y == 0 || x == 9 || y == 7) ? kWall : kFloor;
        MapHeader& h = maps.headers[kMap];
        h.f[HDR_WIDTH] = 10;
        h.f[HDR_HEIGHT] = 8;
        h.f[HDR_FIXED_EVENTS] = 0;
        h.f[HDR_PERSISTENT_END] = 0;  // the room has only the events a test adds
        // The room has encounters; the encounter test later sets this field to -1 for a map
        // without them.
        h.f[HDR_ENCOUNTERS] = 130;
        maps.currentMap = kMap;
        placeLeader(4, 4);
        sceneFlag(SLOT_FIELD) = 1;
    }
    void TearDown() override { std::memcpy(walkable, savedWalkable, sizeof(savedWalkable)); }

    // Appends an event at the map's fixed-event count, raising the count, so calls fill indices 0,
    // 1, 2 and so on; cells become pixels at 16 per cell, cell (4, 5) being (64, 80).
    EventRecord& addEvent(int x, int y, int firstCommand) {
        MapHeader& h = maps.headers[kMap];
        EventRecord& e = maps.mapEvents[kMap][h.f[HDR_FIXED_EVENTS]++];
        std::memset(&e, 0, sizeof(e));
        e.x = x * 16;
        e.y = y * 16;
        e.active = 1;
        e.script[0] = firstCommand;
        return e;
    }
    // Enters the map and lets the fade-in finish.
    void enter() {
        // FIELD_ENTER makes the next frame load the map and fill the live event slots; the loop
        // then runs frames until both the fade-in and the FIELD_FADE_IN state are over.
        field.fieldState = FIELD_ENTER;
        frame();
        while (fade.fadeInActive || field.fieldState == FIELD_FADE_IN) frame();
    }
    void frame() { dispatchFrame(); }
    // Holds a direction until the step it starts has ended (or nothing starts).
    void walk(int key) {
        holdKeys({key});
        frame();
        holdKeys({});
        for (int i = 0; i < 20 && field.fieldState == FIELD_STEP; ++i) frame();
    }
    std::pair<int, int> cell() { return {leaderCellX(), leaderCellY()}; }

    int32_t* walkable = nullptr;
    int32_t savedWalkable[TILE_COUNT];
};

TEST_F(FieldTest, MovesTurnsAndStaysInsideTheMap) {
    enter();
    struct Case {
        int key;
        std::pair<int, int> cell;
        int32_t facing;
    };
    // Each walk starts where the last one ended: (4, 4) right to (5, 4), up to (5, 3), left to (4,
    // 3) and down back to (4, 4).
    const Case cases[] = {
        {kit::KEY_RIGHT, {5, 4}, FACING_RIGHT},
        {kit::KEY_UP, {5, 3}, FACING_UP},
        {kit::KEY_LEFT, {4, 3}, FACING_LEFT},
        {kit::KEY_DOWN, {4, 4}, FACING_DOWN},
    };
    for (const Case& c : cases) {
        walk(c.key);
        EXPECT_EQ(cell(), c.cell);
        EXPECT_EQ(field.facing, c.facing);
        // A camera X that is a multiple of 16 shows the step ended exactly on a cell.
        EXPECT_EQ(field.camPixelX % 16, 0);
        EXPECT_EQ(field.fieldState, FIELD_WAIT);
    }
    // A wall turns the leader without moving him.
    placeLeader(1, 1);
    // Entering again reloads the map with the leader at (1, 1).
    enter();
    walk(kit::KEY_UP);
    EXPECT_EQ(cell(), std::make_pair(1, 1));
    EXPECT_EQ(field.facing, FACING_UP);
    // A diagonal moves horizontally.
    holdKeys({kit::KEY_RIGHT, kit::KEY_DOWN});
    frame();
    holdKeys({});
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(cell(), std::make_pair(2, 1));
    EXPECT_EQ(field.facing, FACING_RIGHT);
}

TEST_F(FieldTest, AStepTakesSixteenFramesOrEightWithTheBoots) {
    // Pass 0 runs without the dash boots and pass 1 with them; the party is reset first in each
    // pass.
    for (int boots = 0; boots < 2; ++boots) {
        resetPartyState();
        if (boots) addItem(ITEM_DASH_BOOTS);
        placeLeader(4, 4);
        enter();
        EXPECT_EQ(field.dashOwned, boots);
        holdKeys({kit::KEY_RIGHT});
        frame();
        holdKeys({});
        // The frame that started the step counts as 1, so the plain walk takes 16 frames to cross
        // the 16-pixel cell and the dash 8.
        int frames = 1;
        while (field.moving) {
            frame();
            ++frames;
        }
        EXPECT_EQ(frames, boots ? 8 : 16);
        // Space walks at the normal pace while the boots are owned.
        holdKeys({kit::KEY_SPACE, kit::KEY_RIGHT});
        frame();
        frame();
        // walkSpeed 1 is the normal pace; the step is then let finish before the next pass.
        EXPECT_EQ(field.walkSpeed, 1);
        holdKeys({});
        while (field.fieldState == FIELD_STEP) frame();
    }
}

TEST_F(FieldTest, MapEdgeWithoutWallsRefusesTheStep) {
    // Opening the wall at (9, 4) puts floor on the last column, so only the map width of 10 can
    // stop the step to x 10.
    maps.mapTiles[kMap][4][9] = kFloor;
    placeLeader(9, 4);
    enter();
    walk(kit::KEY_RIGHT);
    EXPECT_EQ(cell(), std::make_pair(9, 4));
    EXPECT_EQ(field.facing, FACING_RIGHT);
}

TEST_F(FieldTest, PassableStairsOnABlockedTileAreEnteredAndHandedOn) {
    // Stairs in the top wall lead to cell (7, 6) of the same map.
    EventRecord& stairs = addEvent(4, 0, -2);
    stairs.passable = 1;
    stairs.script[1] = SCENE_FIELD;
    stairs.script[2] = kMap;
    stairs.script[3] = -7;
    stairs.script[4] = -6;
    placeLeader(4, 1);
    enter();
    holdKeys({kit::KEY_UP});
    frame();
    holdKeys({});
    // The first added event lands in live slot 1, as the chest test also shows, and the step onto
    // it records that slot at once.
    EXPECT_EQ(events.steppedEvent, 1);
    // The warp runs when the step ends, fades out and enters the map again.
    for (int i = 0; i < 80 && !(sceneFlag(SLOT_FIELD) && field.fieldState == FIELD_WAIT); ++i)
        frame();
    EXPECT_EQ(cell(), std::make_pair(7, 6));
    EXPECT_EQ(events.steppedEvent, 0);
    // A person blocks.
    addEvent(6, 1, -1);
    placeLeader(5, 1);
    enter();
    walk(kit::KEY_RIGHT);
    EXPECT_EQ(cell(), std::make_pair(5, 1));
}

TEST_F(FieldTest, AStepOntoATrapRunsItFromItsFirstWordWhateverWasLeftBefore) {
    // A pit: trap kind 1 falling to (7, 6) of this map.
    EventRecord& pit = addEvent(5, 4, -20);
    pit.passable = 1;
    const int32_t words[] = {-20, 1, 7, 1, kMap, -7, -6, 0, 0, 0, 0};
    for (int i = 0; i < 11; ++i) pit.script[i] = words[i];
    enter();
    events.scriptPc = 3;  // what a map-entry message leaves behind when it closes
    walk(kit::KEY_RIGHT);
    // The floor-effect scene rises, so the trap ran from word 0 even though the pc held 3.
    EXPECT_EQ(sceneFlag(SLOT_FLOOR_EFFECT), 1);
    // Up to 400 frames for the fall, the warp and the fade-in to finish.
    for (int i = 0; i < 400 && !(sceneFlag(SLOT_FIELD) && field.fieldState == FIELD_WAIT &&
                                 !sceneFlag(SLOT_FLOOR_EFFECT));
         ++i)
        frame();
    EXPECT_EQ(cell(), std::make_pair(7, 6));
}

TEST_F(FieldTest, ConfirmStartsTheEventInFrontByItsRules) {
    struct Case {
        int32_t firstCommand;
        int32_t trigger;
        int32_t noConfirm;
        bool starts;
    };
    // First command, trigger, no-confirm flag and whether a confirm starts it: -1 and -30 start,
    // -2 only with trigger 2 or 4, -20 never, and -1 not when no-confirm is set.
    const Case cases[] = {
        {-1, 0, 0, true},  {-30, 0, 0, true}, {-2, 0, 0, false}, {-2, 2, 0, true},
        {-2, 4, 0, true},  {-20, 0, 0, false}, {-1, 0, 1, false},
    };
    // Slot 1 gets a handle so a talk sound can be logged; only a starting -1 event is expected to
    // play one.
    sounds.seHandles[1] = 501;
    for (const Case& c : cases) {
        // Resetting the count puts each case's event in the same first slot, at (4, 5), the cell
        // in front of a leader facing down.
        maps.headers[kMap].f[HDR_FIXED_EVENTS] = 0;
        EventRecord& e = addEvent(4, 5, c.firstCommand);
        e.trigger = c.trigger;
        e.noConfirm = c.noConfirm;
        placeLeader(4, 4);
        enter();
        // Cleared so only this press can raise the touch flag.
        events.touchPending = 0;
        kitrec::log().sounds.clear();
        holdKeys({});
        for (int i = 0; i < 21; ++i) frame();
        holdKeys({kit::KEY_Z});
        frame();
        holdKeys({});
        EXPECT_EQ(events.touchPending, c.starts ? 1 : 0) << c.firstCommand << "/" << c.trigger;
        bool talked = !kitrec::log().sounds.empty();
        EXPECT_EQ(talked, c.starts && c.firstCommand == -1) << c.firstCommand;
    }
}

TEST_F(FieldTest, HiddenChestComesBackWhenItsItemIsGone) {
    EventRecord& chest = addEvent(5, 4, -30);
    chest.trigger = TRIGGER_HIDDEN_CHEST;
    // The last script word names the chest's item; while the party holds item 404 the chest is
    // left out.
    chest.script[SCRIPT_WORDS - 1] = 404;
    resetPartyState();
    ASSERT_EQ(addItem(404), 1);
    enter();
    // occupancy is indexed [y][x]: row 4, column 5 is the chest's cell, and 0 means no event
    // there.
    EXPECT_EQ(maps.occupancy[4][5], 0);
    EXPECT_EQ(maps.liveEvents[1].active, 0);  // neutral
    walk(kit::KEY_RIGHT);
    // With the chest left out, the leader can step onto its cell.
    EXPECT_EQ(cell(), std::make_pair(5, 4));

    removeOneAt(findItem(404));
    placeLeader(4, 4);
    enter();
    // With item 404 gone, the chest's live slot 1 holds the cell again.
    EXPECT_EQ(maps.occupancy[4][5], 1);
    EXPECT_EQ(maps.liveEvents[1].active, 1);
}

TEST_F(FieldTest, TwoEventsOnOneCellTheFirstKeepsItUnlessInactive) {
    // Live slots follow add order: slots 1 and 2 at (6, 6), the inactive slot 3 and then slot 4 at
    // (2, 2).
    addEvent(6, 6, -1);
    addEvent(6, 6, -1);
    EventRecord& inactive = addEvent(2, 2, -1);
    inactive.active = 0;
    addEvent(2, 2, -1);
    enter();
    EXPECT_EQ(maps.occupancy[6][6], 1);
    EXPECT_EQ(maps.liveEvents[2].active, 1);  // still copied
    // The inactive slot 3 does not take the cell, so slot 4 does.
    EXPECT_EQ(maps.occupancy[2][2], 4);
}

TEST_F(FieldTest, FirstSixtyFourStepsAreSafeAndMapsWithoutEncountersDontCount) {
    std::srand(1);
    enter();
    int battles = 0;
    // Alternating right and left keeps the leader between (4, 4) and (5, 4), so every walk is a
    // real step.
    for (int i = 0; i < 64; ++i) {
        walk(i % 2 ? kit::KEY_LEFT : kit::KEY_RIGHT);
        frame();
        battles += sceneFlag(SLOT_ENCOUNTER_WIPE);
    }
    EXPECT_EQ(field.stepCount, 64);
    EXPECT_EQ(battles, 0);
    // Later steps meet monsters about 11 times in 100.
    int later = 0, meetings = 0;
    for (int i = 0; i < 3000; ++i) {
        // Every pass restores a count of 64 and a finished step, so countStep judges the 65th step
        // each time.
        field.stepCount = 64;
        field.stepCompleted = 1;
        sceneFlag(SLOT_FIELD) = 1;
        sceneFlag(SLOT_ENCOUNTER_WIPE) = 0;
        countStep();
        ++later;
        meetings += sceneFlag(SLOT_ENCOUNTER_WIPE);
    }
    // With 3000 tries, the rate must lie between 0.09 and 0.13.
    EXPECT_NEAR(static_cast<double>(meetings) / later, 0.11, 0.02);
    EXPECT_EQ(scenes.nextScene, SCENE_BATTLE);

    // -1 marks a map without encounters; there steps are not even counted.
    maps.headers[kMap].f[HDR_ENCOUNTERS] = -1;
    sceneFlag(SLOT_ENCOUNTER_WIPE) = 0;
    sceneFlag(SLOT_FIELD) = 1;
    field.stepCount = 0;
    enter();
    walk(kit::KEY_RIGHT);
    frame();
    EXPECT_EQ(field.stepCount, 0);
}

TEST_F(FieldTest, WanderersNeverShareACellOrEnterTheLeadersCell) {
    for (int i = 0; i < 4; ++i) {
        // Wanderers start on cells (2, 2), (4, 3), (6, 2) and (8, 3) with facings 0, 2, 4 and 6.
        EventRecord& w = addEvent(2 + 2 * i, 2 + (i % 2), -1);
        w.moveType = 2;
        w.facing = (i * 2) % 8;
    }
    std::srand(7);
    enter();
    std::set<std::pair<int, int>> visited;
    for (int f = 0; f < 6000; ++f) {
        frame();
        std::set<std::pair<int, int>> cells;
        for (int slot = 1; slot <= 4; ++slot) {
            const EventRecord& w = maps.liveEvents[slot];
            std::pair<int, int> c{w.x / 16, w.y / 16};
            // Only a wanderer at rest is checked; mid-step its pixel position lies between cells.
            if (w.stepPixels == 0) {
                EXPECT_TRUE(cells.insert(c).second) << "frame " << f;
                EXPECT_NE(c, cell()) << "frame " << f;
                EXPECT_EQ(tileAt(c.first, c.second), kFloor) << "frame " << f;
                visited.insert(c);
            }
        }
        // Stopping at the first failing frame keeps one fault from being reported thousands of
        // times.
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(visited.size(), 10u);  // they did wander
}

TEST_F(FieldTest, CancelRequestsTheCampAndKeepsTheMap) {
    enter();
    for (int i = 0; i < 21; ++i) frame();
    holdKeys({kit::KEY_X});
    frame();
    holdKeys({});
    EXPECT_EQ(sceneFlag(SLOT_FIELD), 0);
    EXPECT_EQ(scenes.nextScene, SCENE_CAMP);
    EXPECT_EQ(field.campFromField, 1);
    // The map is not left: the state is FIELD_FADE_IN rather than FIELD_ENTER.
    EXPECT_EQ(field.fieldState, FIELD_FADE_IN);
}

TEST_F(FieldTest, DrawsTilesAroundTheLeaderAndTheLeaderInTheMiddle) {
    sheets.minichr = kit::makeImage(144, 560);
    // Every tile id starts without a picture, so only floor and wall tiles draw.
    for (int i = 0; i < TILE_COUNT; ++i) sheets.mapTiles[i] = -1;
    sheets.mapTiles[kFloor] = kit::makeImage(16, 16);
    sheets.mapTiles[kWall] = kit::makeImage(16, 16);
    maps.mapTiles[kMap][3][3] = -1;  // a blocked cell has no picture
    enter();
    kitrec::log().draws.clear();
    drawField();
    const auto& d = kitrec::log().draws;
    ASSERT_FALSE(d.empty());
    // 10 x 8 cells minus the blocked one, then the leader at (160, 110).
    EXPECT_EQ(d.size(), 80u - 1 + 1);
    // The leader is drawn at (160, 110), two pixels above his cell, which lands at (160, 112).
    EXPECT_EQ(d.back().x, 160);
    EXPECT_EQ(d.back().y, 110);
    EXPECT_EQ(d.back().srcY, LEADER_SPRITE_Y);
    // The sprite column is 16 * (1 + facing); after entering he faces down.
    EXPECT_EQ(d.back().srcX, 16 * (1 + FACING_DOWN));
    // The leader's cell (4, 4) lands at (160, 112).
    bool found = false;
    for (const auto& t : d)
        if (t.x == 160 && t.y == 112) found = true;
    EXPECT_TRUE(found);
}

TEST_F(FieldTest, EncounterWipeTimeline) {
    enter();
    sounds.seHandles[180] = 900;
    maps.headers[kMap].f[HDR_BATTLE_MUSIC_1] = 30;
    sceneFlag(SLOT_FIELD) = 0;
    sceneFlag(SLOT_ENCOUNTER_WIPE) = 1;
    scenes.nextScene = SCENE_BATTLE;
    std::vector<int> stripes;
    int frames = 0;
    // The 40-frame cap ends the loop if the wipe never lowers its flag.
    while (sceneFlag(SLOT_ENCOUNTER_WIPE) && frames < 40) {
        kitrec::log().draws.clear();
        drawEncounterWipe();
        ++frames;
        int n = 0;
        // A stripe is a draw call with blend parameter 168; the count per frame shows the stripes
        // growing.
        for (const auto& dc : kitrec::log().draws) n += dc.blendParam == 168;
        stripes.push_back(n);
    }
    // Two quiet frames, then fifteen frames of growing stripes; the last starts the fade.
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(stripes[0], 0);
    EXPECT_EQ(stripes[1], 0);
    EXPECT_EQ(fade.fadeOutActive, 1);
    // By the last frame the first stripe is at least 20 long.
    EXPECT_EQ(overlays.wipe.lineLength[0] >= 20, true);
}

TEST_F(FieldTest, ShakeAndFlashLengths) {
    startScreenShake(5);
    std::vector<int> offsets;
    int frames = 0;
    while (sceneFlag(SLOT_SCREEN_SHAKE)) {
        updateScreenShake();
        offsets.push_back(overlays.shake.offsetX);
        ++frames;
    }
    EXPECT_EQ(frames, 7);  // d + 1 moving frames, then the frame that stops it
    EXPECT_EQ(offsets, (std::vector<int>{-4, 0, -4, 0, -4, 0, 0}));

    // The flash starts with a fade-out; once it is cleared by hand the overlay stands at full
    // opacity 255.
    startFlash(0, 1, 10, 480);
    updateFlash();
    EXPECT_EQ(fade.fadeOutActive, 1);
    fade.fadeOutActive = 0;
    updateFlash();
    EXPECT_EQ(overlays.flash.opacityInt, 255);
    fade.fadeInActive = 0;
    int afterFade = 0;
    while (sceneFlag(SLOT_FLASH_OVERLAY)) {
        updateFlash();
        ++afterFade;
    }
    // After the fade-in is cleared, the overlay takes 255 more updates to go.
    EXPECT_EQ(afterFade, 255);
}

}  // namespace

// A reset hands the grids' pages back instead of writing them: every byte written before,
// at the edges and in the middle, reads as zero afterwards.
TEST(MapDataReset, EveryByteWrittenBeforeReadsZero) {
    std::memset(&maps, 0x5A, sizeof(maps));
    resetMapData();
    const auto* bytes = reinterpret_cast<const unsigned char*>(&maps);
    size_t nonZero = 0;
    // Counts every nonzero byte of the whole map data after the reset.
    for (size_t i = 0; i < sizeof(maps); ++i) nonZero += bytes[i] != 0;
    // Only the two fields a reset sets to -1 hold other bytes.
    EXPECT_EQ(nonZero, 2 * sizeof(int32_t));
    EXPECT_EQ(maps.lastFieldMusic, -1);
    EXPECT_EQ(maps.savedFloorMap, -1);
    // The last cell of the last grid, the far end of the largest array, is zero too.
    EXPECT_EQ(maps.mapTiles[MAP_COUNT - 1][MAP_MAX_HEIGHT - 1][MAP_MAX_WIDTH - 1], 0);
}

// ---- The map file and its check ---------------------------------------------------

namespace {

// A data directory of its own holding a map file and, when asked, its check.
class MapFileTest : public GameTest {
protected:
    std::string dir;
    std::string mapPath;
    void SetUp() override {
        GameTest::SetUp();
        // mkdtemp replaces the six X's with a unique name and creates the directory, so each run
        // gets fresh files.
        char pattern[] = "/tmp/vesk-map-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::create_directories(dir + "/material/etc/Map");
        mapPath = dir + "/material/etc/Map/MapData";
        // loadMapFile then reads material/etc/Map/MapData under this directory.
        setDataDir(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        // Points the data directory back at the working directory for later tests.
        setDataDir(".");
    }
    static void put(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static void putText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // The grids with a few tiles set: map 0 cell (1, 2) = 143, map 49's last cell = 7499.
    static std::vector<uint8_t> grids() {
        std::vector<uint8_t> bytes(MAP_FILE_BYTES, 0);
        auto set = [&](int m, int y, int x, int32_t v) {
            // Cells are stored map by map, row by row, four bytes each: cell (x, y) of map m
            // starts at 4 * ((m * height + y) * width + x).
            const size_t at = 4 * ((static_cast<size_t>(m) * MAP_MAX_HEIGHT + y) * MAP_MAX_WIDTH + x);
            // Least significant byte first, so -1 becomes four 0xFF bytes.
            for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b));
        };
        set(0, 2, 1, 143);
        set(MAP_COUNT - 1, MAP_MAX_HEIGHT - 1, MAP_MAX_WIDTH - 1, TILE_COUNT - 1);
        set(3, 0, 0, -1);
        return bytes;
    }
    // Every cell 0: nothing of a refused file is used.
    static bool allCellsZero() {
        // Scans every cell of every map grid as one flat run of ints.
        const auto* cells = &maps.mapTiles[0][0][0];
        return std::all_of(cells, cells + MAP_COUNT * MAP_MAX_HEIGHT * MAP_MAX_WIDTH,
                           [](int32_t v) { return v == 0; });
    }
};

TEST_F(MapFileTest, OnlyAWholeMapFileMatchingItsCheckIsUsed) {
    const std::vector<uint8_t> good = grids();
    const std::string goodCheck = mapCheckText(good.data(), good.size());
    struct Case {
        const char* name;
        std::function<void()> make;
        int32_t status;
        const char* said;  // part of the stderr line
    };
    const Case cases[] = {
        {"whole, with its check", [&] { put(mapPath, good); putText(mapPath + ".check", goodCheck); },
         MAP_FILE_OK, ""},
        {"one bit flipped",
         [&] {
             std::vector<uint8_t> b = good;
             // One bit of one byte flips; the size stays right, so only the check can catch it.
             b[123457] ^= 0x10;
             put(mapPath, b);
             putText(mapPath + ".check", goodCheck);
         },
         MAP_FILE_DAMAGED, "does not match its check"},
        {"random bytes of the right size",
         [&] {
             std::vector<uint8_t> b(MAP_FILE_BYTES);
             uint32_t x = 12345;
             // A fixed linear congruential sequence fills the bytes, the same on every run.
             for (uint8_t& v : b) v = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
             put(mapPath, b);
             putText(mapPath + ".check", goodCheck);
         },
         MAP_FILE_DAMAGED, "does not match its check"},
        {"no check", [&] { put(mapPath, good); }, MAP_FILE_DAMAGED, "is missing"},
        {"a damaged check",
         [&] {
             put(mapPath, good);
             putText(mapPath + ".check", "crc32 00000000 960000\n");
         },
         MAP_FILE_DAMAGED, "does not match its check"},
        {"one byte short",
         [&] {
             put(mapPath, std::vector<uint8_t>(good.begin(), good.end() - 1));
             putText(mapPath + ".check", goodCheck);
         },
         MAP_FILE_DAMAGED, "has 959999 bytes, not 960000"},
        {"ten megabytes",
         [&] {
             // Ten million zero bytes: far too long, caught by its size before its check.
             put(mapPath, std::vector<uint8_t>(10 * 1000 * 1000, 0));
             putText(mapPath + ".check", goodCheck);
         },
         MAP_FILE_DAMAGED, "has 10000000 bytes, not 960000"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(mapPath.c_str(), 0644), 0); }, MAP_FILE_DAMAGED,
         "not a regular file"},
        {"a directory", [&] { std::filesystem::create_directory(mapPath); }, MAP_FILE_DAMAGED,
         "not a regular file"},
        {"missing", [] {}, MAP_FILE_MISSING, "cannot be opened"},
    };
    ::alarm(60);  // a read that waits on the pipe ends the test program instead
    for (const Case& c : cases) {
        // remove_all clears whatever the last case made, file, pipe or directory alike.
        std::filesystem::remove_all(mapPath);
        std::filesystem::remove_all(mapPath + ".check");
        c.make();
        kitrec::log().messageBoxes.clear();
        // Cells are filled with 0x5A bytes, so a refused load must be seen to clear them, not
        // merely leave them alone.
        std::memset(maps.mapTiles, 0x5A, sizeof(maps.mapTiles));
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadMapFile(), c.status) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(maps.fileStatus, c.status) << c.name;
        if (c.status == MAP_FILE_OK) {
            EXPECT_TRUE(kitrec::log().messageBoxes.empty()) << c.name;
            EXPECT_EQ(maps.mapTiles[0][2][1], 143);
            EXPECT_EQ(maps.mapTiles[3][0][0], -1);
            EXPECT_EQ(maps.mapTiles[MAP_COUNT - 1][MAP_MAX_HEIGHT - 1][MAP_MAX_WIDTH - 1], TILE_COUNT - 1);
            continue;
        }
        EXPECT_TRUE(allCellsZero()) << c.name;
        // Each refusal shows exactly one message box.
        ASSERT_EQ(kitrec::log().messageBoxes.size(), 1u) << c.name;
        if (c.status == MAP_FILE_DAMAGED) {
            // Message boxes for a damaged file name it by its path under the data directory.
            EXPECT_NE(kitrec::log().messageBoxes[0].find("material/etc/Map/MapData"), std::string::npos)
                << c.name;
        }
        // The stderr line names the full path and the reason.
        EXPECT_NE(said.find(mapPath), std::string::npos) << c.name << ": " << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
    }
    ::alarm(0);
}

// Any grids with their own check are taken, every cell inside -1..7499; any other
// check is refused. (A property run over random grids.)
TEST_F(MapFileTest, AnyGridsAreTakenWithTheirOwnCheckAndRefusedWithAnother) {
    std::vector<uint8_t> bytes(MAP_FILE_BYTES);
    uint64_t x = 88172645463325252ull;
    for (int run = 0; run < 6; ++run) {
        for (uint8_t& v : bytes) {
            // An xorshift sequence with shifts 13, 7 and 17 from a fixed seed, so the six runs
            // repeat exactly.
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            v = static_cast<uint8_t>(x);
        }
        put(mapPath, bytes);
        putText(mapPath + ".check", mapCheckText(bytes.data(), bytes.size()));
        // Random bytes give 32-bit values far outside the tile range, yet after a load each cell
        // must lie within -1..TILE_COUNT-1.
        ASSERT_EQ(loadMapFile(), MAP_FILE_OK) << run;
        const auto* cells = &maps.mapTiles[0][0][0];
        EXPECT_TRUE(std::all_of(cells, cells + MAP_COUNT * MAP_MAX_HEIGHT * MAP_MAX_WIDTH,
                                [](int32_t v) { return v >= -1 && v < TILE_COUNT; }))
            << run;
        // The low bits of x pick one byte of the file and one bit inside it.
        bytes[x % MAP_FILE_BYTES] ^= static_cast<uint8_t>(1u << (x % 8));  // any one bit
        put(mapPath, bytes);
        EXPECT_EQ(loadMapFile(), MAP_FILE_DAMAGED) << run;
        // Cleared each run so the log does not grow with every refusal.
        kitrec::log().messageBoxes.clear();
    }
}

}  // namespace
