// SPDX-License-Identifier: GPL-3.0-or-later
// Random floors: the digger, the wall shaping, building a floor into its map slot, the
// floor banner and the floor-clear prizes.
#include "field/floors.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/scene.h"
#include "data/inventory.h"
#include "field/field.h"
#include "field/map_data.h"
#include "story/story_link.h"
#include "test_support.h"

namespace {

class FloorsTest : public GameTest {
   protected:
    void SetUp() override {
        GameTest::SetUp();
        // Each test starts from cleared floor state.
        resetFloors();
    }
};

// Tally of one carve: goal, chest and start marks, cells left as CARVE_PATH, and whether anything
// lies outside the room.
struct Carved {
    int goals = 0, chests = 0, starts = 0, path = 0;
    bool outside = false;
};

Carved survey(int32_t f, int w, int h) {
    Carved c;
    for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
        for (int x = 0; x < MAP_MAX_WIDTH; ++x) {
            int32_t v = floors.carveGrid[y][x];
            if (v == CARVE_PATH) ++c.path;
            // Any value other than 0 or the tile set f counts as outside, as does an f cell on the
            // border ring or beyond the w x h size: for w = 20, x must lie in 1..18.
            if (v != 0 && v != f) c.outside = true;
            if (v == f && (x < 1 || x > w - 2 || y < 1 || y > h - 2)) c.outside = true;
            if (floors.markGrid[y][x] == MARK_GOAL) ++c.goals;
            if (floors.markGrid[y][x] == MARK_CHEST) ++c.chests;
            if (floors.markGrid[y][x] == MARK_START) ++c.starts;
        }
    return c;
}

TEST_F(FloorsTest, CarvingLeavesOneGoalAndNoChestOnTheStart) {
    const struct {
        int32_t f;
        int w, h;
    } sizes[] = {{140, 20, 20}, {280, 30, 30}, {1540, 40, 30}, {2720, 80, 60}, {5280, 7, 9}};
    for (const auto& size : sizes) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << " seed " << seed);
            std::srand(seed);
            carveFloor(size.f, size.w, size.h);
            const Carved c = survey(size.f, size.w, size.h);
            EXPECT_EQ(c.goals, 1);
            EXPECT_LE(c.chests, 1);
            EXPECT_EQ(c.path, 0) << "every carved cell ends as floor";
            EXPECT_FALSE(c.outside);
            // The camera tiles hold the negated start cell, so negating them gives the start.
            const int sx = -field.camTileX, sy = -field.camTileY;
            EXPECT_EQ(floors.carveGrid[sy][sx], size.f) << "the party starts on a corridor";
            EXPECT_NE(floors.markGrid[sy][sx], MARK_CHEST);
            EXPECT_GE(sy, 3);
            // The camera starts aligned to whole cells.
            EXPECT_EQ(field.camPixelX, 0);
        }
    }
}

// Vertical segments are five cells and horizontal ones three, so every corridor cell
// lies on a column 3k from the start or on a row 5k from it.
TEST_F(FloorsTest, SegmentsKeepTheirLengths) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::srand(seed);
        carveFloor(140, 40, 30);
        const int sx = -field.camTileX, sy = -field.camTileY;
        int corridor = 0;
        for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
            for (int x = 0; x < MAP_MAX_WIDTH; ++x) {
                if (floors.carveGrid[y][x] != 140) continue;
                ++corridor;
                // Adding 3 before the second % keeps the remainder non-negative left of the start:
                // d = -4 gives (-1 + 3) % 3 = 2.
                bool onColumn = ((x - sx) % 3 + 3) % 3 == 0;
                bool onRow = ((y - sy) % 5 + 5) % 5 == 0;
                EXPECT_TRUE(onColumn || onRow) << "seed " << seed << " cell " << x << "," << y;
            }
        // More than 20 corridor cells, so the check above never passes on a near-empty grid.
        EXPECT_GT(corridor, 20) << "seed " << seed;
    }
}

TEST_F(FloorsTest, SameSeedSameFloor) {
    // static keeps the whole grid copy off the stack.
    static int32_t first[MAP_MAX_HEIGHT][MAP_MAX_WIDTH];
    std::srand(7);
    carveFloor(280, 30, 30);
    shapeFloor(280);
    std::memcpy(first, floors.floorTiles, sizeof(first));
    std::srand(7);
    carveFloor(280, 30, 30);
    shapeFloor(280);
    EXPECT_EQ(std::memcmp(first, floors.floorTiles, sizeof(first)), 0);
}

// Clears the carve grid and lays one horizontal run of f from x0 to x1, both ends included.
void carveRow(int32_t f, int y, int x0, int x1) {
    std::memset(floors.carveGrid, 0, sizeof(floors.carveGrid));
    for (int x = x0; x <= x1; ++x) floors.carveGrid[y][x] = f;
}

TEST_F(FloorsTest, ShapedWallsStandThreeCellsAboveACorridor) {
    const int32_t F = 140;
    carveRow(F, 10, 5, 15);
    shapeFloor(F);
    const struct {
        int x, y;
        int32_t offset;
    } cases[] = {
        {10, 9, -38}, {10, 8, -58},   {10, 7, -79}, {10, 11, -119},
        {4, 10, -98}, {16, 10, -100}, {10, 6, -F},  {10, 10, 0},
    };
    // Offsets added to F: rows 9, 8 and 7 above the run get F - 38, F - 58 and F - 79, row 11
    // below gets F - 119, the cells just left and right F - 98 and F - 100, the corridor keeps F,
    // and row 6 becomes 0.
    for (const auto& c : cases)
        EXPECT_EQ(floors.floorTiles[c.y][c.x], F + c.offset) << c.x << "," << c.y;
}

TEST_F(FloorsTest, SimpleTileSetsMarkTheRockBesideFloors) {
    const int32_t F = 6080;
    carveRow(F, 10, 5, 8);
    floors.carveGrid[12][6] = F;  // rock (6, 11) has floor above and below
    shapeFloor(F);
    // Rock with floor only above gets F + 160 and rock with floor below F + 200; with floor on
    // both sides the floor below decides.
    EXPECT_EQ(floors.floorTiles[11][5], F + 160);
    EXPECT_EQ(floors.floorTiles[11][6], F + 200) << "the lower floor wins";
    EXPECT_EQ(floors.floorTiles[9][7], F + 200);
    EXPECT_EQ(floors.floorTiles[10][4], 0) << "no side walls";
    // Any other tile set is not shaped.
    carveRow(77, 10, 5, 8);
    shapeFloor(77);
    // An unshaped tile set leaves the floor tiles equal to the carve grid.
    EXPECT_EQ(std::memcmp(floors.floorTiles, floors.carveGrid, sizeof(floors.carveGrid)), 0);
}

TEST_F(FloorsTest, BuildingAFloorUsesMapZeroAndGivesItBack) {
    // A marker in map 0's grid: the floor overwrites that grid, and a return to a hand-made map
    // must bring 4242 back.
    maps.mapTiles[0][5][5] = 4242;
    std::srand(3);
    // A map number of RANDOM_FLOOR_BASE makes enterMap build a random floor into map 0 instead of
    // loading a hand-made map.
    maps.currentMap = RANDOM_FLOOR_BASE;
    field.fieldState = FIELD_ENTER;
    enterMap();
    EXPECT_EQ(maps.currentMap, 0);
    EXPECT_EQ(maps.savedFloorMap, 0);
    EXPECT_EQ(field.fieldState, FIELD_FLOOR_BANNER);
    const MapHeader& r = floorRecord(0, 0);
    EXPECT_EQ(maps.headers[0].f[HDR_WIDTH], r.f[HDR_WIDTH]);
    EXPECT_EQ(maps.headers[0].f[FLOOR_TILE], r.f[FLOOR_TILE]);
    int goalCells = 0;
    for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
        for (int x = 0; x < MAP_MAX_WIDTH; ++x) {
            EXPECT_EQ(maps.mapTiles[0][y][x], floors.floorTiles[y][x]);
            if (floors.markGrid[y][x] != MARK_GOAL) continue;
            ++goalCells;
            // The goal cell points at the goal slot, whose event sits 16 pixels per cell from the
            // origin.
            EXPECT_EQ(maps.occupancy[y][x], FLOOR_GOAL_SLOT);
            EXPECT_EQ(maps.liveEvents[FLOOR_GOAL_SLOT].x, 16 * x);
            EXPECT_EQ(maps.liveEvents[FLOOR_GOAL_SLOT].y, 16 * y);
        }
    EXPECT_EQ(goalCells, 1);
    EXPECT_EQ(maps.liveEvents[FLOOR_GOAL_SLOT].active, 1);

    // Back on a hand-made map the plains grid and headers return.
    maps.currentMap = 0;
    enterMap();
    EXPECT_EQ(maps.mapTiles[0][5][5], 4242);
    // Back on a hand-made map, nothing is saved for the floor any more.
    EXPECT_EQ(maps.savedFloorMap, -1);
    EXPECT_EQ(maps.headers[0].f[HDR_WIDTH], builtinMaps().headers[0].f[HDR_WIDTH]);
}

// A floor whose record has no chest (field 13 = -1) never places one; the others show
// the first-time item until the chest was opened in this run.
TEST_F(FloorsTest, ChestsFollowTheirRecord) {
    const struct {
        int floor;
        int opened;
    } cases[] = {{0, 0}, {0, 1}, {2, 0}, {3, 1}};
    for (const auto& c : cases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            // Map data is reset per seed, so a chest from an earlier build cannot carry over.
            resetMapData();
            floors.currentFloor = c.floor;
            floors.chestOpened[0][c.floor] = c.opened;
            std::srand(seed);
            maps.currentMap = RANDOM_FLOOR_BASE;
            enterMap();
            const MapHeader& r = floorRecord(0, c.floor);
            bool marked = false;
            for (auto& row : floors.markGrid)
                for (int32_t m : row) marked = marked || m == MARK_CHEST;
            const EventRecord& chest = maps.liveEvents[FLOOR_CHEST_SLOT];
            // Without a chest mark, or with -1 in the record's repeat field, the chest slot must
            // stay inactive.
            if (!marked || r.f[FLOOR_CHEST_AGAIN] == -1) {
                EXPECT_NE(chest.active, 1) << "floor " << c.floor << " seed " << seed;
                continue;
            }
            EXPECT_EQ(chest.active, 1);
            EventRecord copy = chest;
            // An opened chest holds the repeat item and an unopened one the first-time item.
            EXPECT_EQ(*eventWord(copy, FLOOR_CHEST_ITEM_WORD),
                      r.f[c.opened ? FLOOR_CHEST_AGAIN : FLOOR_CHEST_FIRST]);
            if (!c.opened) {
                EXPECT_EQ(chest.spriteColumn, FLOOR_CHEST_UNOPENED_COLUMN);
            }
        }
    }
}

TEST_F(FloorsTest, BannerNamesTheFloorAndFadesToTheField) {
    const struct {
        int floor;
        const char* text;
    } cases[] = {{0, "地下 1 階"}, {9, "地下 10 階"}};
    // The banner shows the floor index plus one, so floor 9 reads 10.
    for (const auto& c : cases) {
        floors.currentFloor = c.floor;
        floors.bannerStep = 0;
        field.fieldState = FIELD_FLOOR_BANNER;
        updateFloorBanner();
        EXPECT_STREQ(floors.bannerText, c.text);
        EXPECT_EQ(fade.fadeInActive, 1);
        // The fade-in is cleared by hand so the counting can start.
        fade.fadeInActive = 0;
        int frames = 0;
        while (floors.bannerStep != 3 && frames < 500) {
            updateFloorBanner();
            ++frames;
        }
        // The wait takes FLOOR_BANNER_FRAMES updates and one more to reach step 3.
        EXPECT_EQ(frames, FLOOR_BANNER_FRAMES + 1) << "more than 120 counted frames";
        EXPECT_EQ(fade.fadeOutActive, 1);
        fade.fadeOutActive = 0;
        updateFloorBanner();
        // After the fade-out the field takes over and fades in.
        EXPECT_EQ(field.fieldState, FIELD_FADE_IN);
    }
}

// Runs the floor-clear scene to its end; returns the prize it gave (-1: none).
int32_t clearFloor() {
    sceneFlag(SLOT_FLOOR_CLEAR) = 1;
    int32_t given = -1;
    for (int frame = 0; frame < 2000 && sceneFlag(SLOT_FLOOR_CLEAR); ++frame) {
        // Fades are cleared each frame so the scene never waits on one.
        fade.fadeInActive = 0;
        updateFloorClear();
        if (floors.clearStep == CLEAR_PRIZE_SHOWN) {
            // Free inventory entries hold -1; the last filled entry is taken as the prize, so the
            // inventory must start empty.
            for (const auto& e : party.inventory)
                if (e.itemId != -1) given = e.itemId;
            sceneFlag(SLOT_MESSAGE) = 0;  // the player closes the notice
        }
    }
    return given;
}

TEST_F(FloorsTest, ClearingTwiceGivesTheRepeatPrize) {
    maps.currentMap = 0;
    floors.currentFloor = 0;
    // The deepest floor is already 4, so clearing floor 0 must not lower it.
    floors.deepestFloor[0] = 4;
    const MapHeader& r = floorRecord(0, 0);
    // The first clear gives the record's first-time prize and hands over to story (1, 5) on the
    // main route.
    EXPECT_EQ(clearFloor(), r.f[FLOOR_PRIZE_FIRST]);
    EXPECT_EQ(floors.floorCleared[0][0], 1);
    EXPECT_EQ(floors.currentFloor, 1);
    EXPECT_EQ(floors.deepestFloor[0], 4) << "never decreases";
    EXPECT_EQ(scenes.nextScene, SCENE_EVENT);
    EXPECT_EQ(storyLink.pendingStoryTable, 1);
    EXPECT_EQ(storyLink.pendingStoryRecord, 5);
    EXPECT_EQ(storyLink.routeMain, 1);

    // Empties the inventory so clearFloor reads only the new prize.
    for (auto& e : party.inventory) e.itemId = -1;
    floors.currentFloor = 0;
    EXPECT_EQ(clearFloor(), r.f[FLOOR_PRIZE_AGAIN]);
}

TEST_F(FloorsTest, TheLastFloorLeadsToItsOwnStory) {
    maps.currentMap = 0;
    floors.currentFloor = FLOORS_PER_DUNGEON - 1;
    // Clearing the last floor records it as the deepest, leads to story (5, 14) and returns the
    // floor index to 0.
    clearFloor();
    EXPECT_EQ(floors.deepestFloor[0], FLOORS_PER_DUNGEON - 1);
    EXPECT_EQ(storyLink.pendingStoryTable, 5);
    EXPECT_EQ(storyLink.pendingStoryRecord, 14);
    EXPECT_EQ(floors.currentFloor, 0) << "the index stays inside the table";
}

// Only dungeon 0 has floors: any other dungeon, and a floor outside the table, is the
// empty record (no size, every other field -1).
TEST(FloorRecords, OtherDungeonsAndFloorsOutsideTheTableAreEmpty) {
    EXPECT_GT(floorRecord(0, 0).f[HDR_WIDTH], 0);
    // Another dungeon, the last dungeon's last floor, a negative floor, a floor past the end, a
    // negative dungeon and a dungeon past the end.
    const std::pair<int, int> empty[] = {{1, 0}, {DUNGEON_COUNT - 1, FLOORS_PER_DUNGEON - 1}, {0, -1},
                                         {0, FLOORS_PER_DUNGEON}, {-1, 0}, {DUNGEON_COUNT, 0}};
    for (auto [dungeon, floor] : empty) {
        const MapHeader& r = floorRecord(dungeon, floor);
        EXPECT_EQ(r.f[HDR_WIDTH], 0) << dungeon << "/" << floor;
        EXPECT_EQ(r.f[HDR_HEIGHT], 0) << dungeon << "/" << floor;
        EXPECT_EQ(r.f[FLOOR_TILE], -1) << dungeon << "/" << floor;
    }
}

}  // namespace
