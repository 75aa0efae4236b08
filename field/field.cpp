// SPDX-License-Identifier: GPL-3.0-or-later
#include "field/field.h"

#include <cstdlib>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "field/floors.h"
#include "field/map_data.h"
#include "field/traps.h"
#include "platform/kit.h"
#include "story/commands.h"
#include "story/interpreter.h"
#include "story/story_link.h"

namespace {

// Sound-effect numbers passed to playSe.
enum : int { SE_TALK = 1, SE_CAMP = 32 };
// Object pictures: 16-pixel cells of the character sheet, placed within this many
// pixels of the screen.
constexpr int64_t kSheetCells = 4096;
// Positions further than 1 << 20 pixels from the screen are dropped before being narrowed back to
// int.
constexpr int64_t kFarAway = 1 << 20;

// drawField steps this animation every frame and takes its frame as walkFrame, which is added to a
// facing to pick a sheet column.
constexpr FrameAnim kWalkAnimStart = {
    0,
    -1,
    0,
    0,
    0,
    {1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 20, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    0,
};

// resetField reuses this, so a reset also restarts the walk animation.
FieldState makeFieldState() {
    FieldState f;
    f.walkAnim = kWalkAnimStart;
    return f;
}

// Slot 0 holds the copy of mapEvents[0][0] that enterMap writes into every slot. It stands in for
// an empty cell.
const EventRecord& neutralEvent() {
    return maps.liveEvents[0];
}

// Slot 0, negative slots and slots from LIVE_SLOTS up all give the neutral event, so any occupancy
// value can be looked up.
const EventRecord& eventInSlot(int32_t slot) {
    if (slot <= 0 || slot >= LIVE_SLOTS) return neutralEvent();
    return maps.liveEvents[slot];
}

// Bounds come from the current header's width and height, not the grid's maximum size.
bool insideMap(int x, int y) {
    const MapHeader& h = currentHeader();
    return x >= 0 && y >= 0 && x < h.f[HDR_WIDTH] && y < h.f[HDR_HEIGHT];
}

bool messageOpen() {
    return sceneFlag(SLOT_MESSAGE) != 0;
}

// Direction of a held direction code: diagonals move horizontally.
void directionOf(int32_t dir, int32_t* dx, int32_t* dy) {
    *dx = 0;
    *dy = 0;
    // Codes 8 and 2 move up and down, codes 4, 1 and 7 move left, and codes 6, 3 and 9 move right.
    // Code 5 and any other code leave both deltas zero.
    switch (dir) {
        case 8:
            *dy = -1;
            break;
        case 2:
            *dy = 1;
            break;
        case 4:
        case 1:
        case 7:
            *dx = -1;
            break;
        case 6:
        case 3:
        case 9:
            *dx = 1;
            break;
        default:
            break;
    }
}

void facingStep(int32_t facing, int32_t* dx, int32_t* dy) {
    *dx = 0;
    *dy = 0;
    // Facings are the even codes 0, 2, 4 and 6; any other value gives no step.
    switch (facing) {
        case FACING_DOWN:
            *dy = 1;
            break;
        case FACING_UP:
            *dy = -1;
            break;
        case FACING_LEFT:
            *dx = -1;
            break;
        case FACING_RIGHT:
            *dx = 1;
            break;
        default:
            break;
    }
}

void drawNewFacing(EventRecord& e) {
    // rand() % 7 yields 0..6, and only the even draws 0, 2, 4 and 6 set a facing. So 3 draws in 7
    // keep the current facing, and one even draw may repeat it.
    int r = std::rand() % 7;
    if (r % 2 == 0) e.facing = r;
}

// Places an event into its live slot and, when the cell is free or held by an
// inactive event, onto the occupancy grid.
void placeEvent(const EventRecord& source, int32_t slot) {
    // An event outside the grid is still copied into its slot but never appears on the occupancy
    // grid.
    int cx = source.x / 16, cy = source.y / 16;
    if (cx >= 0 && cy >= 0 && cx < MAP_MAX_WIDTH && cy < MAP_MAX_HEIGHT) {
        int32_t& cell = maps.occupancy[cy][cx];
        // A cell held by an active event keeps that slot. The later event is live but cannot be
        // found through the grid.
        if (cell == 0 || !maps.liveEvents[cell].active) cell = slot;
    }
    maps.liveEvents[slot] = source;
}

void startFieldMusic(int32_t track, bool midi, bool randomFloor) {
    // Whether the track is playing is sampled before any stop.
    bool playing = midi ? isMidiPlaying(track) : isMp3Playing(track);
    // The track restarts when it differs from the last one or on a random floor. The same track
    // keeps playing unbroken if it is still sounding, and starts again if it has stopped.
    if (track != maps.lastFieldMusic || randomFloor) {
        stopMusic();
        if (midi)
            playMidiLoop(track);
        else
            playMp3Loop(track);
    } else if (!playing) {
        if (midi)
            playMidiLoop(track);
        else
            playMp3Loop(track);
    }
    // The track is remembered even when it was only resumed.
    maps.lastFieldMusic = track;
}

void requestRandomBattle() {
    // While the wipe flag is set, updateField skips the wanderers. The battle scene follows the
    // wipe, and FIELD_FADE_IN makes the field fade in when it resumes.
    sceneFlag(SLOT_FIELD) = 0;
    sceneFlag(SLOT_ENCOUNTER_WIPE) = 1;
    field.fieldState = FIELD_FADE_IN;
    queueSceneAfterWipe(SCENE_BATTLE);
}

void confirmInFront() {
    // The examined cell is the one the leader faces, one cell from the leader's own.
    int x = leaderCellX(), y = leaderCellY();
    int32_t dx = 0, dy = 0;
    facingStep(field.facing, &dx, &dy);
    x += dx;
    y += dy;
    if (!insideMap(x, y)) return;
    int32_t s = maps.occupancy[y][x];
    // Empty cells, the party's own marker and slot numbers beyond the live table are ignored.
    if (s == 0 || s == OCCUPIED_BY_PARTY || s >= LIVE_SLOTS) return;
    const EventRecord& e = maps.liveEvents[s];
    // Inactive events, events marked noConfirm and traps are not examined; traps run only when
    // stepped on, through tryStep's command list.
    if (!e.active || e.noConfirm != 0 || e.firstCommand() == CMD_TRAP_STEP) return;
    // A warp starts by confirming only when its trigger is the confirm-warp or hidden-chest kind.
    if (e.firstCommand() == CMD_WARP && e.trigger != TRIGGER_CONFIRM_WARP &&
        e.trigger != TRIGGER_HIDDEN_CHEST)
        return;
    if (e.firstCommand() == CMD_MESSAGE) playSe(SE_TALK);
    events.touchedEvent = s;
    events.scriptPc = 0;  // an examined event runs from its first word
    // touchPending makes a later updateField call runFieldEvent once no message window is open.
    events.touchPending = 1;
}

void openCamp() {
    playSe(SE_CAMP);
    // campFromField is set and fromDestination cleared before switching. FIELD_FADE_IN makes the
    // return to the field fade in.
    field.campFromField = 1;
    storyLink.fromDestination = 0;
    sceneFlag(SLOT_FIELD) = 0;
    switchScene(SCENE_CAMP);
    field.fieldState = FIELD_FADE_IN;
}

// The step of state 3 and what follows it. Returns true when the update ends here.
bool stepState() {
    // The stepped event and the step count wait until the whole 16-pixel step has finished.
    if (field.moving) advanceStep();
    if (field.moving) return false;
    if (events.steppedEvent != 0) {
        runSteppedEvent();
        // The event may have left the field, for example through a warp or a battle, so nothing
        // more runs this frame.
        if (!sceneFlag(SLOT_FIELD)) return true;
    }
    // Steps count only when encounters are on and the map's first encounter word is not -1.
    // countStep clears stepCompleted, so on the next frame this function falls through to the wait
    // state.
    if (field.stepCompleted && field.encountersOn == 1 && currentHeader().f[HDR_ENCOUNTERS] != -1) {
        countStep();
        return true;
    }
    field.stepCompleted = 0;
    // This returns the field to waiting for input.
    if (field.fieldState == FIELD_STEP) field.fieldState = FIELD_WAIT;
    return false;
}

void drawBackground() {
    const MapHeader& h = currentHeader();
    int32_t top = h.f[HDR_BACKGROUND_TOP];
    // Modes 0, 1 and 2 draw a background; any other mode draws none.
    switch (h.f[HDR_BACKGROUND_MODE]) {
        case 0:
            drawSheetRect(0, 0, sheets.zengamen, SheetRect{0, 0, 320, 240});
            break;
        case 1: {
            // A strip tiled in 320 x 240 steps, scrolling with the map over its whole area.
            int ox = originX() - 320, oy = originY() - 240;
            int w = h.f[HDR_WIDTH] * 16 + 640, hh = h.f[HDR_HEIGHT] * 16 + 480;
            for (int y = oy; y < oy + hh; y += 240) {
                if (y + 240 <= 0 || y >= 240) continue;
                for (int x = ox; x < ox + w; x += 320) {
                    if (x + 320 <= 0 || x >= 320) continue;
                    drawSheetRect(x, y, sheets.zengamen, SheetRect{0, top, 320, top + 240});
                }
            }
            break;
        }
        case 2:
            // Mode 2 shows one fixed 320 × 240 strip starting at row top, with no scrolling.
            drawSheetRect(0, 0, sheets.zengamen, SheetRect{0, top, 320, top + 240});
            break;
        default:
            break;
    }
}

void drawTiles() {
    int lx = leaderCellX(), ly = leaderCellY();
    int ox = originX(), oy = originY();
    // The loops cover 17 rows (ly − 8..ly + 8) and 22 columns (lx − 11..lx + 10) around the
    // leader, clipped to the grid. That is enough to cover the screen with the leader drawn near
    // 160,110.
    for (int j = ly - 8; j <= ly + 8; ++j) {
        if (j < 0 || j >= MAP_MAX_HEIGHT) continue;
        for (int i = lx - 11; i <= lx + 10; ++i) {
            if (i < 0 || i >= MAP_MAX_WIDTH) continue;
            int32_t v = maps.mapTiles[maps.currentMap][j][i];
            // 0 is no tile and -1 a blocked cell: neither has a picture.
            if (v <= 0 || v >= TILE_COUNT) continue;
            kit::drawImage(16 * i + ox, 16 * j + oy, sheets.mapTiles[v], true);
        }
    }
}

void drawEvent(const EventRecord& e, bool fixed) {
    if (!e.active || e.moveType < 0) return;
    // A loaded object may carry any numbers: one whose picture cell lies outside the
    // character sheet, or whose place is beyond any screen, is not drawn.
    int64_t column;
    // A still event draws spriteColumn plus noConfirm. A fixed event of moveType 4 draws
    // spriteColumn plus facing. Every other event draws the shared walk frame plus facing and
    // ignores spriteColumn. The sums are taken in 64 bits so loaded values cannot overflow before
    // the range check.
    if (e.moveType == 0) {
        column = int64_t{e.spriteColumn} + e.noConfirm;
    } else if (fixed && e.moveType == 4) {
        column = int64_t{e.spriteColumn} + e.facing;
    } else {
        column = int64_t{field.walkFrame} + e.facing;
    }
    const int64_t row = e.spriteRow;
    if (column < 0 || column >= kSheetCells || row < 0 || row >= kSheetCells) return;
    // Moving events are drawn two pixels higher than still ones.
    int lift = e.moveType == 0 ? 0 : 2;
    const int64_t x = int64_t{e.x} + originX(), y = int64_t{e.y} + originY() - lift;
    if (x < -kFarAway || x > kFarAway || y < -kFarAway || y > kFarAway) return;
    const int c = static_cast<int>(column), r = static_cast<int>(row);
    drawSheetRect(static_cast<int>(x), static_cast<int>(y), sheets.minichr,
                  SheetRect{c * 16, r * 16, c * 16 + 16, r * 16 + 16});
}

void drawEvents() {
    const MapHeader& h = currentHeader();
    int lastFixed = h.f[HDR_FIXED_EVENTS];
    // Slots 0..lastFixed inclusive are drawn, including the neutral slot 0. The clamp matches
    // placeMapEvents, which fills slots 1..FIXED_EVENTS − 1 at most.
    if (lastFixed > FIXED_EVENTS - 1) lastFixed = FIXED_EVENTS - 1;
    for (int slot = 0; slot <= lastFixed; ++slot) drawEvent(maps.liveEvents[slot], true);
    // HDR_PERSISTENT_END is one past the last persistent slot, and the clamp keeps the loop inside
    // the placed objects.
    int end = h.f[HDR_PERSISTENT_END];
    if (end > PERSISTENT_SLOT_BASE + PERSISTENT_OBJECTS)
        end = PERSISTENT_SLOT_BASE + PERSISTENT_OBJECTS;
    for (int slot = PERSISTENT_SLOT_BASE; slot < end; ++slot)
        drawEvent(maps.liveEvents[slot], false);
}

}  // namespace

FieldState field = makeFieldState();

// The camera holds the negated leader position as whole cells (camTileX) plus pixels (camPixelX).
// For example, camTileX −5 and camPixelX −8 give 0 − (−5) = 5, because integer division truncates,
// so the cell changes only once 16 pixels have accumulated.
int32_t leaderCellX() {
    return -field.camPixelX / 16 - field.camTileX;
}
int32_t leaderCellY() {
    return -field.camPixelY / 16 - field.camTileY;
}
// This is the screen position of map pixel 0,0, placing the leader's cell at screen 160,112.
int32_t originX() {
    return field.camPixelX + 16 * field.camTileX + 160;
}
int32_t originY() {
    return field.camPixelY + 16 * field.camTileY + 112;
}

// Any partial-step pixel offset is cleared, so the leader stands exactly on the cell.
void placeLeader(int32_t cellX, int32_t cellY) {
    field.camTileX = -cellX;
    field.camTileY = -cellY;
    field.camPixelX = 0;
    field.camPixelY = 0;
}

// The fixed events and persistent objects of a hand-made map, with their entry scripts.
static void placeMapEvents(const MapHeader& h) {
    // Fixed event k goes into slot k + 1, so slot 0 stays neutral.
    int fixedCount = h.f[HDR_FIXED_EVENTS];
    if (fixedCount > FIXED_EVENTS - 1) fixedCount = FIXED_EVENTS - 1;
    for (int k = 0; k < fixedCount; ++k) {
        const EventRecord& e = maps.mapEvents[maps.currentMap][k];
        // A hidden chest whose item the party already holds is not placed, and its slot keeps the
        // neutral copy.
        if (e.trigger == TRIGGER_HIDDEN_CHEST && hasItem(e.chestItem())) continue;
        placeEvent(e, k + 1);
    }
    // The header stores one past the last slot, so subtracting the base gives the count.
    int objects = h.f[HDR_PERSISTENT_END] - PERSISTENT_SLOT_BASE;
    if (objects > PERSISTENT_OBJECTS) objects = PERSISTENT_OBJECTS;
    for (int k = 0; k < objects; ++k)
        placeEvent(maps.persistentObjects[maps.currentMap][k], PERSISTENT_SLOT_BASE + k);

    // Entry events run only after both passes have placed everything, fixed slots first and then
    // persistent ones, each in slot order.
    for (int k = 0; k < fixedCount; ++k) {
        const EventRecord& e = maps.liveEvents[k + 1];
        if (e.active == 1 && e.trigger == TRIGGER_ON_ENTRY) runEntryEvent(k + 1);
    }
    for (int k = 0; k < objects; ++k) {
        const EventRecord& e = maps.liveEvents[PERSISTENT_SLOT_BASE + k];
        if (e.active == 1 && e.trigger == TRIGGER_ON_ENTRY) runEntryEvent(PERSISTENT_SLOT_BASE + k);
    }
}

void enterMap() {
    // Every per-entry movement and event state is cleared before the map is built.
    field.encountersOn = 1;
    field.moving = 0;
    field.stepPixels = 0;
    field.stepCompleted = 0;
    field.walkSpeed = 0;
    events.steppedEvent = 0;
    events.touchPending = 0;
    field.facing = FACING_DOWN;
    events.scriptPc = 0;
    events.mapBattleCounter = MAP_BATTLES_PER_ENTRY;

    for (auto& row : maps.occupancy)
        for (int32_t& cell : row) cell = 0;
    // Clearing the grid and filling every live slot with the neutral copy means no event from the
    // previous map survives.
    const EventRecord neutral = maps.mapEvents[0][0];
    for (EventRecord& slot : maps.liveEvents) slot = neutral;

    // A random floor is built in its map slot and brings no map events of its own.
    const bool randomFloor = maps.currentMap >= RANDOM_FLOOR_BASE;
    // The floor is built before the bounds check.
    if (randomFloor) buildFloor();
    if (maps.currentMap < 0 || maps.currentMap >= MAP_COUNT) return;
    // On leaving a random floor for a hand-made map, the saved headers and grid are restored once,
    // and savedFloorMap is cleared.
    if (maps.savedFloorMap != -1 && !randomFloor) {
        restoreMapHeaders(-1, -1);
        restoreFloorGrid();
        maps.savedFloorMap = -1;
    }
    const MapHeader& h = currentHeader();
    if (!randomFloor) placeMapEvents(h);
    // An entry message keeps its event and counter: the window reads its text from them
    // and moves the counter when it closes (the next event starts from word 0).
    if (!messageOpen()) {
        events.scriptPc = 0;
        events.touchedEvent = 0;
    }

    // A MIDI track takes precedence over MP3. With neither set, whatever was playing carries on.
    if (h.f[HDR_FIELD_MUSIC_1] != -1) {
        startFieldMusic(h.f[HDR_FIELD_MUSIC_1], true, randomFloor);
    } else if (h.f[HDR_FIELD_MUSIC_2] != -1) {
        startFieldMusic(h.f[HDR_FIELD_MUSIC_2], false, randomFloor);
    }
    // The dash boots are checked again on every entry.
    field.dashOwned = hasItem(ITEM_DASH_BOOTS) ? 1 : 0;

    // The leader's cell is the party's from the start, so no wanderer walks onto it
    // before the first step.
    int lx = leaderCellX(), ly = leaderCellY();
    // What lay under the leader is saved so advanceStep can put it back when the party leaves the
    // cell.
    if (lx >= 0 && ly >= 0 && lx < MAP_MAX_WIDTH && ly < MAP_MAX_HEIGHT &&
        maps.occupancy[ly][lx] != OCCUPIED_BY_PARTY) {
        field.savedUnderParty = maps.occupancy[ly][lx];
        maps.occupancy[ly][lx] = OCCUPIED_BY_PARTY;
    }
}

void tryStep() {
    int lx = leaderCellX(), ly = leaderCellY();
    int32_t& here = occupancyAt(lx, ly);
    if (here != OCCUPIED_BY_PARTY) {
        field.savedUnderParty = here;
        here = OCCUPIED_BY_PARTY;
    }
    // With the dash boots the walk speed is 2. Holding pad bit 16 or space drops it back to 1.
    field.walkSpeed = field.dashOwned ? 2 : 1;
    if (field.dashOwned && ((input.padState & 16) || heldSpace)) field.walkSpeed = 1;

    directionOf(dirHeld, &field.stepDx, &field.stepDy);
    // The facing is set before the edge check, so pushing against the map edge turns the leader
    // without moving.
    if (field.stepDy == 1) field.facing = FACING_DOWN;
    if (field.stepDy == -1) field.facing = FACING_UP;
    if (field.stepDx == -1) field.facing = FACING_LEFT;
    if (field.stepDx == 1) field.facing = FACING_RIGHT;
    const MapHeader& h = currentHeader();
    int tx = lx + field.stepDx, ty = ly + field.stepDy;
    if (tx < 0 || tx >= h.f[HDR_WIDTH]) field.stepDx = 0;
    if (ty < 0 || ty >= h.f[HDR_HEIGHT]) field.stepDy = 0;
    if (field.stepDx == 0 && field.stepDy == 0) return;
    tx = lx + field.stepDx;
    ty = ly + field.stepDy;

    // A tile that is not −1, under an occupant that is passable or inactive, needs a walkable
    // tile. Otherwise an active event with passable 1 lets the party through, even over a blocked
    // or −1 tile.
    int32_t v = tileAt(tx, ty);
    int32_t s = maps.occupancy[ty][tx];
    // A cell already marked as the party's is treated as the neutral event.
    const EventRecord& e = s == OCCUPIED_BY_PARTY ? neutralEvent() : eventInSlot(s);
    bool allowed = false;
    if (v != -1 && (e.passable != 0 || !e.active)) allowed = tileWalkable(v) != TILE_BLOCKED;
    if (!allowed) allowed = e.passable == 1 && e.active == 1;
    if (!allowed) return;

    int32_t first = e.firstCommand();
    // Only these first commands start on stepping; other active events just stand in the way.
    if (s != 0 && e.active &&
        (first == CMD_WARP || first == CMD_TRAP_STEP || first == CMD_SOUND ||
         first == CMD_MESSAGE || first == CMD_FLOOR_CLEAR)) {
        events.steppedEvent = s;
        // The stepped event runs from its first word, whatever an earlier event (a map
        // entry message, say) left in the shared program counter.
        events.scriptPc = 0;
    }
    // A cell held by an event keeps its slot number, and the next tryStep saves it in
    // savedUnderParty before claiming the cell.
    if (s == 0) maps.occupancy[ty][tx] = OCCUPIED_BY_PARTY;
    // This cell is remembered so advanceStep can release it at the end of the step.
    field.leftCellX = lx;
    field.leftCellY = ly;
    field.moving = 1;
    field.fieldState = FIELD_STEP;
}

void advanceStep() {
    // The camera moves opposite to the facing; walking down lowers camPixelY.
    switch (field.facing) {
        case FACING_DOWN:
            field.camPixelY -= field.walkSpeed;
            break;
        case FACING_UP:
            field.camPixelY += field.walkSpeed;
            break;
        case FACING_LEFT:
            field.camPixelX += field.walkSpeed;
            break;
        default:
            field.camPixelX -= field.walkSpeed;
            break;
    }
    field.stepPixels += field.walkSpeed;
    // A step is 16 pixels, taking 16 frames at speed 1 or 8 at speed 2. The cell left is restored
    // only if it still holds the party's marker.
    if (field.stepPixels > 15) {
        field.stepCompleted = 1;
        int32_t& left = occupancyAt(field.leftCellX, field.leftCellY);
        if (left == OCCUPIED_BY_PARTY) left = field.savedUnderParty;
        field.walkSpeed = 0;
        field.savedUnderParty = 0;
        field.stepPixels = 0;
        field.moving = 0;
    }
}

void countStep() {
    field.stepCompleted = 0;
    field.stepCount += 1;
    field.totalSteps += 1;
    // From step SAFE_STEPS + 1 on, each step draws r in 0..99, so a battle starts with
    // ENCOUNTER_CHANCE chances in 100. The count resets only when a battle starts.
    if (field.stepCount >= SAFE_STEPS + 1) {
        int r = std::rand() % 100;
        if (r <= ENCOUNTER_CHANCE - 1) {
            field.stepCount = 0;
            requestRandomBattle();
        }
    }
}

void updateWanderers() {
    const MapHeader& h = currentHeader();
    // Only fixed slots 1..fixedCount can wander, and only those with moveType 2.
    int fixedCount = h.f[HDR_FIXED_EVENTS];
    if (fixedCount > FIXED_EVENTS - 1) fixedCount = FIXED_EVENTS - 1;
    for (int slot = 1; slot <= fixedCount; ++slot) {
        EventRecord& e = maps.liveEvents[slot];
        if (!e.active || e.moveType != 2) continue;
        int cx = e.x / 16, cy = e.y / 16;
        // The timer counts idle frames. Once it reaches WANDER_WAIT with an empty, walkable cell
        // ahead inside the map, the event reserves that cell and starts moving. Otherwise it draws
        // a new facing and re-marks its own cell. A direction clipped at the edge aims at its own
        // cell, which is never 0, so it only turns.
        if (e.wandering == 0) {
            e.wanderTimer += 1;
            facingStep(e.facing, &e.stepDx, &e.stepDy);
            if (cx + e.stepDx < 0 || cx + e.stepDx >= h.f[HDR_WIDTH]) e.stepDx = 0;
            if (cy + e.stepDy < 0 || cy + e.stepDy >= h.f[HDR_HEIGHT]) e.stepDy = 0;
            int tx = cx + e.stepDx, ty = cy + e.stepDy;
            int32_t v = tileAt(tx, ty);
            if (v != -1 && occupancyAt(tx, ty) == 0 && tileWalkable(v) == TILE_WALKABLE &&
                e.wanderTimer >= WANDER_WAIT) {
                e.wanderTimer = WANDER_WAIT;
                occupancyAt(tx, ty) = slot;
                e.wandering = 1;
            } else if (e.wanderTimer > WANDER_WAIT - 1) {
                e.stepPixels = 0;
                drawNewFacing(e);
                occupancyAt(cx, cy) = slot;
            }
            continue;
        }
        // A step in progress: one pixel a frame.
        e.x += e.stepDx;
        e.y += e.stepDy;
        e.stepPixels += 1;
        if (e.stepPixels > 15) {
            // e.x / 16 is already the new cell, so stepping back by the delta finds the old cell.
            // That cell is freed only if it still holds this slot.
            int32_t& left = occupancyAt((e.x / 16) - e.stepDx, (e.y / 16) - e.stepDy);
            if (left == slot) left = 0;
            e.stepPixels = 0;
            drawNewFacing(e);
            e.wandering = 0;
            e.wanderTimer = 0;
            // Because the loop ends here, later slots are not updated on this frame.
            break;  // one wanderer ends its step per frame
        }
    }
}

void updateField() {
    // enterMap runs once. The state then moves to the fade-in unless enterMap left it at the floor
    // banner.
    if (field.fieldState == FIELD_ENTER) {
        enterMap();
        if (field.fieldState != FIELD_FLOOR_BANNER) field.fieldState = FIELD_FADE_IN;
        return;
    }
    if (field.fieldState == FIELD_FLOOR_BANNER) {
        updateFloorBanner();
        return;
    }
    // Nothing else updates while the fade-in is active.
    if (field.fieldState == FIELD_FADE_IN) {
        field.fieldState = FIELD_WAIT;
        fade.fadeInActive = 1;
    }
    if (fade.fadeInActive || (sceneFlag(SLOT_FLOOR_EFFECT) && floorEffect.fieldPaused)) return;
    // A pending touched event runs before any input is read.
    if (events.touchPending == 1 && !messageOpen()) {
        runFieldEvent();
        return;
    }
    // The step deltas are cleared on each waiting frame, so a held direction is re-read fresh by
    // tryStep.
    if (field.fieldState == FIELD_WAIT && !messageOpen()) {
        field.stepDx = 0;
        field.stepDy = 0;
        if (pressConfirm) {
            confirmInFront();
            return;
        }
        if (pressCancel) {
            openCamp();
            return;
        }
        // Code 5 is the centre, giving no direction.
        if (!field.moving && dirHeld != 0 && dirHeld != 5) tryStep();
    }
    // tryStep sets FIELD_STEP on this same frame, so the first pixel of a step moves in the frame
    // of the press.
    if (field.fieldState == FIELD_STEP && stepState()) return;
    // Wanderers pause while a message window is open or the encounter wipe is pending.
    if (!messageOpen() && !sceneFlag(SLOT_ENCOUNTER_WIPE)) updateWanderers();
}

void drawField() {
    if (field.fieldState == FIELD_FLOOR_BANNER) {
        drawFloorBanner();
        return;
    }
    if (maps.currentMap < 0 || maps.currentMap >= MAP_COUNT) return;
    // The walk animation advances only while the field is drawn.
    stepFrameAnim(field.walkAnim);
    field.walkFrame = field.walkAnim.frame;
    drawBackground();
    drawTiles();
    drawEvents();
    if (pitFalling()) return;  // the party drops out of sight
    int column = field.walkFrame + field.facing;
    // The leader is always drawn at 160,110, two pixels above the leader cell's origin, like the
    // lift of moving events. LEADER_SPRITE_Y is used directly as the pixel row.
    drawSheetRect(160, 110, sheets.minichr,
                  SheetRect{column * 16, LEADER_SPRITE_Y, column * 16 + 16, LEADER_SPRITE_Y + 16});
}

void resetField() {
    // Returning to a fresh state also restarts the walk animation.
    field = makeFieldState();
}
