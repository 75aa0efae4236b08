// SPDX-License-Identifier: GPL-3.0-or-later
#include "field/floors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/items.h"
#include "field/field.h"
#include "save/records.h"
#include "story/commands.h"
#include "story/field_link.h"
#include "story/interpreter.h"
#include "story/message_window.h"
#include "story/story_link.h"

FloorState floors;

namespace {

FloorState& s = floors;

// Direction k moves by (kDx[k], kDy[k]): k = 0 is y - 1, 1 is y + 1, 2 is x - 1 and 3 is x + 1.
const int kDx[4] = {0, 0, -1, 1};
const int kDy[4] = {-1, 1, 0, 0};

// Tile sets whose floors get the full wall, corner and joint passes in shapeFloor; the floor tiles
// of dungeon 0's bands, 140, 280, 1540, 1680 and 2720, are all in this list.
const int32_t kShapedSets[] = {140,  280,  420,  560,  700,  840,  980,  1120, 1260, 1400,
                               1540, 1680, 1840, 2280, 2720, 3160, 3600, 4040, 4480};

// Sprites of the goal and the chest on the small-character sheet.
enum : int32_t { GOAL_SPRITE_ROW = 22, GOAL_SPRITE_COLUMN = 2, CHEST_SPRITE_ROW = 20 };

bool isShapedSet(int32_t f) {
    for (int32_t v : kShapedSets)
        if (v == f) return true;
    return false;
}

// The two ranges of tile sets that shapeSimple alone shapes, with just one edge tile above and
// below each floor run.
bool isSimpleSet(int32_t f) {
    return (f >= 5280 && f <= 5299) || (f >= 6080 && f <= 6099);
}

using Grid = int32_t[MAP_MAX_HEIGHT][MAP_MAX_WIDTH];

bool inGrid(int x, int y) {
    return x >= 0 && y >= 0 && x < MAP_MAX_WIDTH && y < MAP_MAX_HEIGHT;
}
// Cells outside the full grid read as 0, rock, so the 3 x 3 tests at the edges never index outside
// the array.
int32_t cell(const Grid& g, int x, int y) {
    return inGrid(x, y) ? g[y][x] : 0;
}
bool isFloor(const Grid& g, int x, int y, int32_t f) {
    return inGrid(x, y) && g[y][x] == f;
}

// 1 floor, -1 not floor, 0 anything, other t: equals F + t.
bool passes(const Grid& g, int x, int y, int32_t test, int32_t f) {
    if (test == 0) return true;
    if (test == 1) return isFloor(g, x, y, f);
    if (test == -1) return !isFloor(g, x, y, f);
    // Any other test value is an exact offset from the floor tile: with F = 140, test -58 needs
    // the cell to hold 82.
    return cell(g, x, y) == f + test;
}

// Gives each rock cell a wall tile from the floor near it: floor to the right gives F - 98, to the
// left F - 100, at y - 1 F - 119, at y + 3 F - 79, at y + 2 F - 58 and at y + 1 F - 38. Every
// matching rule writes, so the later rule wins, and a rock cell with floor at y + 1 always ends as
// F - 38.
void passWalls(int32_t f) {
    static const int rules[6][3] = {{1, 0, -98}, {-1, 0, -100}, {0, -1, -119},
                                    {0, 3, -79}, {0, 2, -58},   {0, 1, -38}};
    // The snapshot keeps tiles written in this pass from counting as neighbours for later cells;
    // static storage keeps the full-map copy off the stack.
    static Grid old;
    std::memcpy(old, s.floorTiles, sizeof(old));
    for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
        for (int x = 0; x < MAP_MAX_WIDTH; ++x) {
            // Only rock (0) is reshaped; floor and tiles from earlier passes keep their value.
            if (old[y][x] != 0) continue;
            for (const auto& r : rules)
                if (isFloor(old, x + r[0], y + r[1], f)) s.floorTiles[y][x] = f + r[2];
        }
}

void passCorners(int32_t f) {
    static const int offs[9][2] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0}, {0, 0},
                                   {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
    // Each rule is a tile offset, then the dx, dy of a cell that must be floor, then nine passes()
    // tests in offs order, where offs lists row y + 1 first, then row y, then row y - 1. Rule 0
    // with F = 140: floor at (x - 1, y), (x - 1, y - 1) and (x, y - 1), the cell itself not floor,
    // the rest anything, so the cell becomes 20. Any cell may be rewritten here, and the last
    // matching rule wins.
    static const int rules[16][12] = {
        {-120, -1, -1, 0, 0, 0, 1, -1, 0, 1, 1, 0},
        {-118, 1, -1, 0, 0, 0, 0, -1, 1, 0, 1, 1},
        {-80, 0, 3, 1, -58, -1, 1, -1, -1, 0, -1, 0},
        {-78, 0, 3, -1, -58, 1, -1, -1, 1, 0, -1, 0},
        {-80, 0, 3, 0, -58, -1, -58, -1, -1, 0, -1, 0},
        {-78, 0, 3, -1, -58, 0, -1, -1, -58, 0, -1, 0},
        {-80, 0, 3, 0, -58, -1, -38, -1, -1, 0, -1, 0},
        {-78, 0, 3, -1, -58, 0, -1, -1, -38, 0, -1, 0},
        {-100, -1, 1, 1, -100, -1, -1, -1, -1, -58, -1, -1},
        {-98, 1, 1, -1, -98, 1, -1, -1, -1, -1, -1, -58},
        {-100, -1, 1, 1, -80, -1, -1, -1, -1, -58, -1, -1},
        {-98, 1, 1, -1, -78, 1, -1, -1, -1, -1, -1, -58},
        {-100, -1, 2, -38, -100, -1, -58, -1, -1, -1, -1, -1},
        {-98, 1, 2, -1, -98, -38, -1, -1, -58, -1, -1, -1},
        {-100, -1, 2, -38, -80, -1, -58, -1, -1, -1, -1, -1},
        {-98, 1, 2, -1, -78, -38, -1, -1, -58, -1, -1, -1},
    };
    static Grid old;
    std::memcpy(old, s.floorTiles, sizeof(old));
    for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
        for (int x = 0; x < MAP_MAX_WIDTH; ++x)
            for (const auto& r : rules) {
                if (!isFloor(old, x + r[1], y + r[2], f)) continue;
                bool ok = true;
                for (int i = 0; i < 9 && ok; ++i)
                    ok = passes(old, x + offs[i][0], y + offs[i][1], r[3 + i], f);
                if (ok) s.floorTiles[y][x] = f + r[0];
            }
}

void passJoints(int32_t f) {
    static const int pos[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                  {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    // Each rule is a tile offset, then nine cells in pos order, row y - 1 first: 0 allows
    // anything, other values need the cell to hold F + value. Rule 0: F - 79 at (x + 1, y) and F -
    // 98 at (x, y + 1) make the cell F - 103. The centre test is 0 in every rule, so any cell can
    // become a joint.
    static const int rules[16][10] = {
        {-103, 0, 0, 0, 0, 0, -79, 0, -98, 0},  {-103, 0, 0, 0, 0, 0, -79, 0, -78, 0},
        {-103, 0, 0, 0, 0, 0, -78, 0, -98, 0},  {-103, 0, 0, 0, 0, 0, -78, 0, -78, 0},
        {-63, 0, -98, 0, 0, 0, -119, 0, 0, 0},  {-63, 0, -98, 0, 0, 0, -118, 0, 0, 0},
        {-63, 0, -118, 0, 0, 0, -119, 0, 0, 0}, {-63, 0, -118, 0, 0, 0, -118, 0, 0, 0},
        {-101, 0, 0, 0, -79, 0, 0, 0, -100, 0}, {-101, 0, 0, 0, -79, 0, 0, 0, -80, 0},
        {-101, 0, 0, 0, -80, 0, 0, 0, -100, 0}, {-101, 0, 0, 0, -80, 0, 0, 0, -80, 0},
        {-61, 0, -100, 0, -119, 0, 0, 0, 0, 0}, {-61, 0, -100, 0, -120, 0, 0, 0, 0, 0},
        {-61, 0, -120, 0, -119, 0, 0, 0, 0, 0}, {-61, 0, -120, 0, -120, 0, 0, 0, 0, 0},
    };
    // This pass writes into the grid it reads, so a cell rewritten earlier in the scan, in rows
    // above or to the left, is what later cells' rules see.
    Grid& g = s.floorTiles;
    for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
        for (int x = 0; x < MAP_MAX_WIDTH; ++x) {
            bool allRock = true;
            for (const auto& p : pos) allRock = allRock && cell(g, x + p[0], y + p[1]) == 0;
            // A 3 x 3 block of pure rock is skipped before the rules are tried.
            if (allRock) continue;
            for (const auto& r : rules) {
                bool ok = true;
                for (int i = 0; i < 9 && ok; ++i)
                    ok = r[1 + i] == 0 || cell(g, x + pos[i][0], y + pos[i][1]) == f + r[1 + i];
                if (ok) g[y][x] = f + r[0];
            }
        }
}

// Rock with floor at y - 1 becomes F + 160 and rock with floor at y + 1 becomes F + 200; with
// floor on both sides the second write, F + 200, stays.
void shapeSimple(int32_t f) {
    static Grid old;
    std::memcpy(old, s.floorTiles, sizeof(old));
    for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
        for (int x = 0; x < MAP_MAX_WIDTH; ++x) {
            if (old[y][x] != 0) continue;
            if (isFloor(old, x, y - 1, f)) s.floorTiles[y][x] = f + 160;
            if (isFloor(old, x, y + 1, f)) s.floorTiles[y][x] = f + 200;
        }
}

// Out-of-range dungeon or floor indices fall back to 0, so the per-dungeon tables are always
// indexed in range.
void clampIndex(int& d, int& f) {
    if (d < 0 || d >= DUNGEON_COUNT) d = 0;
    if (f < 0 || f >= FLOORS_PER_DUNGEON) f = 0;
}

// The goal and the chest come from the floor templates; a template without a script
// gets the one its role needs.
EventRecord floorEvent(int templateRow, int x, int y) {
    // The template row is the mark itself, MARK_GOAL or MARK_CHEST; cell coordinates become pixels
    // at 16 per tile.
    EventRecord e = builtinMaps().floorTemplates[templateRow];
    e.x = x * 16;
    e.y = y * 16;
    e.active = 1;
    e.passable = 1;
    // Only a template with an empty script gets these defaults, and any template that isn't the
    // goal gets the chest's.
    if (e.script[0] == 0) {
        if (templateRow == MARK_GOAL) {
            e.script[0] = CMD_FLOOR_CLEAR;
            e.spriteRow = GOAL_SPRITE_ROW;
            e.spriteColumn = GOAL_SPRITE_COLUMN;
        } else {
            // The chest blocks the way; buildFloor writes its item through eventWord after this
            // returns.
            e.passable = 0;
            // The chest tells what it held (the item notice), as every chest does.
            const int32_t chest[] = {
                CMD_CHEST,   -1,          0,       0, 0, 0, CMD_FLOOR_CHEST_TAKEN,  // item, fallback
                CMD_MESSAGE, TEXT_FLOOR_PRIZE, MARK_END_LIST, CMD_END, 0};
            std::memcpy(e.script, chest, sizeof(chest));
            e.spriteRow = CHEST_SPRITE_ROW;
        }
    }
    return e;
}

}  // namespace

// Digs a depth-first maze into carveGrid and marks start, goal and chest in markGrid. Corridors
// run 3 cells across or 5 along y, so junctions sit on a lattice around the start; cells still on
// the walk's path hold CARVE_PATH, finished ones the floor tile F.
void carveFloor(int32_t f, int w, int h) {
    std::memset(s.carveGrid, 0, sizeof(s.carveGrid));
    std::memset(s.markGrid, 0, sizeof(s.markGrid));
    // A rejected size leaves both grids all rock and the camera untouched; the empty record of
    // every dungeon but 0 has width 0 and ends here.
    if (w < 5 || h < 7 || w > MAP_MAX_WIDTH || h > MAP_MAX_HEIGHT) return;  // no room to dig
    // The start lies in x 1..w-2 and y 3..h-2; with w = 5 and h = 7 no move fits, so the goal mark
    // replaces the start mark on the same cell.
    int x = 1 + std::rand() % (w - 2);
    int y = 3 + std::rand() % (h - 4);
    const int startX = x, startY = y;
    // The camera is the negated start cell with no pixel offset, the same form placeLeader uses.
    field.camTileX = -x;
    field.camTileY = -y;
    field.camPixelX = field.camPixelY = 0;
    s.carveGrid[y][x] = CARVE_PATH;
    s.markGrid[y][x] = MARK_START;
    bool goal = false, chest = false;
    for (;;) {
        int candidates[4], count = 0;
        for (int k = 0; k < 4; ++k) {
            // A move is open when the cell 3 across or 5 along y lands in x 1..w-2, y 3..h-2 and
            // is still uncarved.
            int ax = x + 3 * kDx[k], ay = y + 5 * kDy[k];
            if (ax >= 1 && ax <= w - 2 && ay >= 3 && ay <= h - 2 && s.carveGrid[ay][ax] == 0)
                candidates[count++] = k;
        }
        if (count > 0) {
            int k = candidates[std::rand() % count];
            int steps = kDy[k] != 0 ? 5 : 3;
            for (int i = 0; i < steps; ++i) {
                x += kDx[k];
                y += kDy[k];
                s.carveGrid[y][x] = CARVE_PATH;
            }
            continue;
        }
        // The walk is stuck here: the first stuck cell, the end of the first run, becomes the
        // goal.
        if (!goal) {
            s.markGrid[y][x] = MARK_GOAL;
            goal = true;
        } else if (!chest && !(x == startX && y == startY)) {
            int rock = 0;
            for (int k = 0; k < 4; ++k) {
                int nx = x + kDx[k], ny = y + kDy[k];
                if (nx <= w - 2 && ny <= h - 2 && s.carveGrid[ny][nx] == 0) ++rock;
            }
            if (rock == 3) {
                s.markGrid[y][x] = MARK_CHEST;
                chest = true;
            }
        }
        // The stuck cell is finished, then the walk goes back along the first neighbour still
        // marked CARVE_PATH.
        s.carveGrid[y][x] = f;
        int back = -1;
        for (int k = 0; k < 4 && back < 0; ++k) {
            int nx = x + kDx[k], ny = y + kDy[k];
            if (nx >= 1 && nx <= w - 2 && ny >= 1 && ny <= h - 2 &&
                s.carveGrid[ny][nx] == CARVE_PATH)
                back = k;
        }
        if (back < 0) break;
        int steps = kDy[back] != 0 ? 5 : 3;
        // Cells on the way back become F, but the junction it lands on stays CARVE_PATH so the
        // next round tries its other moves; with no such neighbour the walk is over.
        for (int i = 1; i <= steps; ++i) {
            x += kDx[back];
            y += kDy[back];
            if (i < steps) s.carveGrid[y][x] = f;
        }
    }
    // Cells still on the path when the walk stops become floor too.
    for (auto& row : s.carveGrid)
        for (int32_t& c : row)
            if (c == CARVE_PATH) c = f;
}

// Copies the carved grid into floorTiles and dresses it by tile set; a set in neither list keeps
// bare floor F and rock 0. Wall and corner passes run twice, each reading what the one before
// wrote, then joints.
void shapeFloor(int32_t f) {
    std::memcpy(s.floorTiles, s.carveGrid, sizeof(s.floorTiles));
    if (isSimpleSet(f)) {
        shapeSimple(f);
    } else if (isShapedSet(f)) {
        passWalls(f);
        passCorners(f);
        passWalls(f);
        passCorners(f);
        passJoints(f);
    }
}

void buildFloor() {
    // The dungeon is the remembered floor map or else the current map modulo RANDOM_FLOOR_BASE; it
    // and the floor are clamped and stored back, so currentMap names the slot the floor is built
    // in.
    int d = maps.savedFloorMap != -1 ? maps.savedFloorMap : maps.currentMap % RANDOM_FLOOR_BASE;
    if (d < 0 || d >= MAP_COUNT) d = 0;  // a floor is built in a map slot
    int floor = s.currentFloor;
    if (floor < 0 || floor >= FLOORS_PER_DUNGEON) floor = s.currentFloor = 0;
    maps.currentMap = d;
    maps.savedFloorMap = d;
    const MapHeader& r = floorRecord(d, floor);

    carveFloor(r.f[FLOOR_TILE], r.f[HDR_WIDTH], r.f[HDR_HEIGHT]);
    shapeFloor(r.f[FLOOR_TILE]);
    // A map's own tiles are kept once: a new map first gives the previously kept map its tiles
    // back, then copies this one's; later floors of the same map keep that first copy.
    if (s.keptGridMap != d) {
        restoreFloorGrid();
        std::memcpy(s.keptGrid, maps.mapTiles[d], sizeof(s.keptGrid));
        s.keptGridMap = d;
    }
    std::memcpy(maps.mapTiles[d], s.floorTiles, sizeof(s.floorTiles));

    for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
        for (int x = 0; x < MAP_MAX_WIDTH; ++x) {
            if (s.markGrid[y][x] == MARK_GOAL) {
                maps.occupancy[y][x] = FLOOR_GOAL_SLOT;
                maps.liveEvents[FLOOR_GOAL_SLOT] = floorEvent(MARK_GOAL, x, y);
            } else if (s.markGrid[y][x] == MARK_CHEST && r.f[FLOOR_CHEST_AGAIN] != -1) {
                maps.occupancy[y][x] = FLOOR_CHEST_SLOT;
                EventRecord e = floorEvent(MARK_CHEST, x, y);
                // An opened chest restocks with the repeat item; a first visit gets the first-time
                // item and the unopened sprite column.
                if (s.chestOpened[d][floor]) {
                    *eventWord(e, FLOOR_CHEST_ITEM_WORD) = r.f[FLOOR_CHEST_AGAIN];
                } else {
                    *eventWord(e, FLOOR_CHEST_ITEM_WORD) = r.f[FLOOR_CHEST_FIRST];
                    e.spriteColumn = FLOOR_CHEST_UNOPENED_COLUMN;
                }
                maps.liveEvents[FLOOR_CHEST_SLOT] = e;
            }
        }
    field.fieldState = FIELD_FLOOR_BANNER;
    s.bannerStep = 0;
    restoreMapHeaders(d, floor);
}

// Puts the kept tiles back and forgets them; with nothing kept (-1) it does nothing, so calling it
// twice is harmless.
void restoreFloorGrid() {
    if (s.keptGridMap < 0 || s.keptGridMap >= MAP_COUNT) return;
    std::memcpy(maps.mapTiles[s.keptGridMap], s.keptGrid, sizeof(s.keptGrid));
    s.keptGridMap = -1;
}

// The taken flag is set even for out-of-range indices; only in range is the chest remembered, so
// rebuilding that floor stocks the repeat item.
void markFloorChestTaken() {
    floorLink.floorChestTaken = 1;
    int d = maps.savedFloorMap, floor = s.currentFloor;
    if (d < 0 || d >= DUNGEON_COUNT || floor < 0 || floor >= FLOORS_PER_DUNGEON) return;
    s.chestOpened[d][floor] = 1;
}

// Step 0 writes the floor number counted from 1 and starts the fade-in; 1 waits for it and falls
// into 2 in the same frame; 2 shows the text until FLOOR_BANNER_FRAMES pass or confirm; 3 waits
// out the fade-out and hands the field FIELD_FADE_IN.
void updateFloorBanner() {
    switch (s.bannerStep) {
        case 0:
            std::snprintf(s.bannerText, sizeof(s.bannerText), "地下 %d 階", s.currentFloor + 1);
            fade.fadeInActive = 1;
            s.bannerTimer = 0;
            s.bannerStep = 1;
            break;
        case 1:
            if (fade.fadeInActive) break;
            s.bannerStep = 2;
            [[fallthrough]];
        case 2:
            s.bannerTimer += 1;
            if (s.bannerTimer > FLOOR_BANNER_FRAMES || pressConfirm) {
                switchScene(SCENE_NONE);  // the fade-out enters no scene
                s.bannerStep = 3;
            }
            break;
        default:
            if (fade.fadeOutActive) break;
            field.fieldState = FIELD_FADE_IN;
            s.bannerStep = 0;
            break;
    }
}

void drawFloorBanner() {
    // Centres by the byte count from strlen in 44 columns of 7 pixels: 12 bytes give ((44 - 12) /
    // 2) * 7 = 112.
    int x = ((44 - static_cast<int>(std::strlen(s.bannerText))) / 2) * 7;
    // The black copy one pixel down and right is a shadow, drawn first so the white text covers
    // it.
    drawText(fonts.fontLarge, x + 1, 101, s.bannerText, 0, 0, 0);
    drawText(fonts.fontLarge, x, 100, s.bannerText, 255, 255, 255);
}

namespace {

// Records the clear and moves on: floor index 49 wraps to 0 and queues story table 5 record 14
// instead of table 1 record 5; clearStep returns to CLEAR_ENTER for the next clear.
void finishFloorClear() {
    int d = maps.currentMap, floor = s.currentFloor;
    clampIndex(d, floor);
    s.floorCleared[d][floor] = 1;
    if (s.deepestFloor[d] < s.currentFloor) s.deepestFloor[d] = s.currentFloor;
    recordDeepestFloor(d, s.currentFloor);  // kept on this installation, not in a save
    bool last = s.currentFloor + 1 >= FLOORS_PER_DUNGEON;
    s.currentFloor = last ? 0 : s.currentFloor + 1;
    sceneFlag(SLOT_FLOOR_CLEAR) = 0;
    stopMusic();
    storyLink.routeMain = 1;
    switchScene(SCENE_EVENT);
    storyLink.pendingStoryTable = last ? 5 : 1;
    storyLink.pendingStoryRecord = last ? 14 : 5;
    s.clearStep = CLEAR_ENTER;
}

// floorCleared is set only in finishFloorClear, after this, so a first clear gets the first-time
// prize and later ones the repeat prize. No prize (-1) or addItem not returning 1 skips the
// notice.
void givePrize() {
    int d = maps.currentMap, floor = s.currentFloor;
    clampIndex(d, floor);
    const MapHeader& r = floorRecord(d, floor);
    int32_t prize = s.floorCleared[d][floor] ? r.f[FLOOR_PRIZE_AGAIN] : r.f[FLOOR_PRIZE_FIRST];
    if (prize < 0 || addItem(prize) != 1) {
        s.clearStep = CLEAR_WAIT_END;
        return;
    }
    playSe(SE_FLOOR_PRIZE);
    std::snprintf(events.obtainedItemName, sizeof(events.obtainedItemName), "%s", item(prize).name);
    // The notice runs as a one-message script written over live slot 0's script, started from word
    // 0 with touchedEvent set to slot 0.
    EventRecord& slot0 = maps.liveEvents[0];
    std::memset(slot0.script, 0, sizeof(slot0.script));
    slot0.script[0] = CMD_MESSAGE;
    slot0.script[1] = TEXT_FLOOR_PRIZE;
    slot0.script[2] = MARK_END_LIST;
    events.touchedEvent = 0;
    events.scriptPc = 0;
    openMessageWindow();
    s.clearStep = CLEAR_PRIZE_SHOWN;
}

}  // namespace

void updateFloorClear() {
    // CLEAR_ENTER moves on before the switch, so the first frame already counts toward
    // clearCounter.
    if (s.clearStep == CLEAR_ENTER) {
        stopMusic();
        playMidiOnce(FLOOR_CLEAR_MUSIC);
        fade.fadeInActive = 1;
        s.bannerX = -320;
        s.clearCounter = 0;
        s.clearHold = 0;
        s.clearStep = CLEAR_FADE_IN;
    }
    // clearCounter counts every frame from entry, so CLEAR_WAIT_END ends at once if slides, hold
    // and message already took FLOOR_CLEAR_END frames.
    s.clearCounter += 1;
    switch (s.clearStep) {
        case CLEAR_FADE_IN:
            if (!fade.fadeInActive) s.clearStep = CLEAR_SLIDE_IN;
            break;
        case CLEAR_SLIDE_IN:
            // The banner moves from -320 to 0, later to 320, by FLOOR_CLEAR_SLIDE a frame; confirm
            // snaps each slide to its end and cuts the hold short.
            s.bannerX += FLOOR_CLEAR_SLIDE;
            if (s.bannerX >= 0 || pressConfirm) {
                s.bannerX = 0;
                s.clearStep = CLEAR_HOLD;
            }
            break;
        case CLEAR_HOLD:
            s.clearHold += 1;
            if (s.clearHold >= FLOOR_CLEAR_HOLD || pressConfirm) s.clearStep = CLEAR_SLIDE_OUT;
            break;
        case CLEAR_SLIDE_OUT:
            s.bannerX += FLOOR_CLEAR_SLIDE;
            if (s.bannerX >= 320 || pressConfirm) {
                s.bannerX = 320;
                s.clearStep = CLEAR_PRIZE;
            }
            break;
        case CLEAR_PRIZE:
            givePrize();
            break;
        case CLEAR_PRIZE_SHOWN:
            if (!sceneFlag(SLOT_MESSAGE)) s.clearStep = CLEAR_WAIT_END;
            break;
        default:
            if (s.clearCounter >= FLOOR_CLEAR_END || pressConfirm) finishFloorClear();
            break;
    }
}

void drawFloorClear() {
    drawSheetRect(0, 0, sheets.zengamen, SheetRect{0, 1680, 320, 1920});
    // The range test needs CLEAR_SLIDE_IN, CLEAR_HOLD and CLEAR_SLIDE_OUT numbered in that order;
    // the banner shows only while it moves or holds.
    if (s.clearStep >= CLEAR_SLIDE_IN && s.clearStep <= CLEAR_SLIDE_OUT)
        drawSheetRect(s.bannerX, 100, sheets.moji, SheetRect{0, 608, 320, 672});
}

// Value-initialises the whole state to the defaults of FloorState.
void resetFloors() {
    floors = FloorState{};
}
