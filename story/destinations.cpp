/*
 * Runs the story select screen and the world-map destination screen. A state machine keyed on
 * story.storySelectState moves between entry, a top menu, the main and scenario lists, a bonus
 * announcement and a hand-off to the destination scene. Lists are built by filtering the
 * destination table by group and by storyLink.destinationOpen, which resetStorySelect seeds.
 * Choosing a row copies its map, camera, shop or story record into shared state and switches
 * scene. Each list shown also logs a visit in a ring recording which rows could be chosen and
 * which the cursor reached.
 */
#include "story/destinations.h"

#include <cstdio>
#include <cstring>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/cursor.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "field/field.h"
#include "field/map_data.h"
#include "story/story_link.h"

StorySelectState story;

namespace {

enum : int {
    SE_CONFIRM = 0,
    SE_PAGE = 1,
    SE_CANCEL = 7,
    SE_GO = 17,
    SE_CURSOR = 18,
    SE_CAMP = 32,
    SE_REFUSE = 102,
    SE_ANNOUNCE = 162,
};
enum : int32_t { MIDI_WORLD_MIST = 0, MIDI_WORLD_CLEAR = 1 };
enum : int32_t { FOG_MAP = 19, FOG_OBJECT = 1 };
constexpr int32_t kOpenAtStart[] = {1, 5, 20, 51, 52, 53, 54, 61, 62, 100, 199};

constexpr SheetRect kWorldPicture = {0, 240, 320, 480};
constexpr SheetRect kFogPicture = {0, 0, 320, 240};
constexpr SheetRect kScenarioPicture = {0, 720, 320, 960};
constexpr SheetRect kListBacking = {0, 1152, 128, 1286};
constexpr SheetRect kListFrame = {0, 1286, 128, 1420};
constexpr SheetRect kBandBacking = {0, 1040, 320, 1094};
constexpr SheetRect kBandFrame = {0, 1094, 320, 1148};

constexpr const char* kTopMenu[5] = {"メインストーリー", "フリーシナリオ", "エキストラダンジョン",
                                     "ここまでの出来事を記憶する", "キャラメイク"};

// Ring of the last LIST_VISITS_KEPT visits. gVisitCount counts every visit ever begun, so the
// newest sits at (gVisitCount - 1) % LIST_VISITS_KEPT.
ListVisit gVisits[LIST_VISITS_KEPT];
int32_t gVisitCount = 0;

// Rows outside 0..63 do not fit the 64-bit masks, so they give 0 and are never recorded.
uint64_t rowBit(int32_t row) {
    return row >= 0 && row < 64 ? uint64_t{1} << row : 0;
}

// A list is up: a new visit starts.
void beginVisit(int32_t list, const DestinationList& rows) {
    // Once the ring is full, the oldest visit is overwritten. `choosable` marks every row whose
    // scene is not -1.
    ListVisit& v = gVisits[gVisitCount % LIST_VISITS_KEPT];
    v = ListVisit{list, rows.count, 0, 0};
    for (int32_t r = 0; r < rows.count && r < 64; ++r)
        if (rows.rows[r].scene != -1) v.choosable |= rowBit(r);
    ++gVisitCount;
}

// The cursor stands on `row` of the list shown.
void noteCursor(int32_t row) {
    // Before the first visit, cursor positions are not recorded.
    if (gVisitCount > 0) gVisits[(gVisitCount - 1) % LIST_VISITS_KEPT].reached |= rowBit(row);
}

// The free scenarios and the world map open with chapter one and stay open once it is
// finished (its row then holds DEST_FINISHED and is no longer listed).
bool chapterOneOpen() {
    const int32_t flag = storyLink.destinationOpen[DEST_ROW_CHAPTER_ONE];
    return flag == 1 || flag == DEST_FINISHED;
}

bool rosterHasCreation() {
    for (const UnitRecord& r : party.roster)
        if (r.id == CREATE_TEMPLATE_ID) return true;
    return false;
}

void startWorldMusic() {
    playMidiLoop(fogMarkerActive() ? MIDI_WORLD_MIST : MIDI_WORLD_CLEAR);
}

// The lists name no music of their own: nothing starts.
void startListMusic() {}

void drawWorldPicture() {
    drawSheetRect(0, 0, sheets.flmap, kWorldPicture);
    if (fogMarkerActive()) drawSheetRect(0, 0, sheets.flmap, kFogPicture);
}

void drawList(const DestinationList& list, int32_t cursor, int panelX) {
    // The panel and the description band are drawn half-blended under their frames. All
    // LIST_ROWS_SHOWN rows are drawn whatever the count is, so unused rows show the filler written
    // by buildDestinationList.
    drawSheetRectBlend(panelX, 2, sheets.window, kListBacking, 1, 128);
    drawSheetRect(panelX, 2, sheets.window, kListFrame);
    drawSheetRectBlend(0, 186, sheets.window, kBandBacking, 1, 128);
    drawSheetRect(0, 186, sheets.window, kBandFrame);
    for (int i = 0; i < LIST_ROWS_SHOWN; ++i)
        drawShadowText(fonts.fontList, 8, 8 + 14 * i, list.rows[i].name, selColor(i, cursor), 255,
                       255);
    // The row under the cursor fills the band with its DEST_DESCRIPTION_LINES lines.
    if (cursor < 0 || cursor >= DESTINATION_COUNT) return;
    for (int k = 0; k < DEST_DESCRIPTION_LINES; ++k)
        drawShadowText(fonts.fontList, 8, 194 + 14 * k, list.rows[cursor].description[k], 255, 255,
                       255);
}

// On the main list, a shop row with shopNumber -1 only clears currentShop and the list stays up.
// Other shop rows open the shop, field rows set the map and camera, and every other row, including
// all scenario rows, queues its story record for the event scene. Each choice then returns the
// screen to STORY_ENTER and sets the route flag of its list.
void chooseStoryRow(const DestinationRecord& row, int32_t state) {
    int32_t& step = story.listStep[state];
    if (state == STORY_MAIN_LIST && row.scene == SCENE_SHOP) {
        if (row.shopNumber == -1) {
            story.currentShop = -1;
            return;
        }
        story.currentShop = row.shopNumber;
        switchScene(SCENE_SHOP);
    } else if (state == STORY_MAIN_LIST && row.scene == SCENE_FIELD) {
        switchScene(SCENE_FIELD);
        maps.currentMap = row.map;
        field.camTileX = row.camTileX;
        field.camTileY = row.camTileY;
    } else {
        storyLink.pendingStoryTable = row.storyChapter;
        storyLink.pendingStoryRecord = row.storyRecord;
        switchScene(SCENE_EVENT);
    }
    story.storySelectState = STORY_ENTER;
    step = 0;
    sceneFlag(SLOT_STORY_SELECT) = 0;
    if (state == STORY_MAIN_LIST)
        storyLink.routeMain = 1;
    else
        storyLink.routeScenario = 1;
    playSe(SE_GO);
}

void cancelStoryList(int32_t state) {
    int32_t& step = story.listStep[state];
    playSe(SE_CANCEL);
    step = 0;
    sceneFlag(SLOT_STORY_SELECT) = 0;
    if (state == STORY_MAIN_LIST && storyLink.routeMain == 1) {
        // After a main-story episode the list leads to the camp and is shown again
        // when the camp returns here.
        storyLink.fromStorySelect = 1;
        switchScene(SCENE_CAMP);
        return;
    }
    // Leaving the scenario list clears its route; either list then goes back to the top of the
    // story select.
    if (state == STORY_SCENARIO_LIST) storyLink.routeScenario = 0;
    story.storySelectState = STORY_ENTER;
    story.cursor = 0;
    switchScene(SCENE_STORY_SELECT);
}

void updateList(int32_t state) {
    int32_t& step = story.listStep[state];
    // On the first call the list resets the cursor, starts a fade-in and logs the visit. Input is
    // read only after the fade-in ends.
    if (step == 0) {
        step = 1;
        story.cursor = 0;
        fade.fadeInActive = 1;
        beginVisit(state, story.storyList);
        return;
    }
    if (fade.fadeInActive) return;
    noteCursor(story.cursor);
    const DestinationRecord& under = story.storyList.rows[story.cursor];
    // A row that cannot be chosen (a teaser, "Clear!!") holds the cursor only when the
    // list offers nothing else; beside rows that can be chosen, the cursor moves off it.
    if (under.scene != -1 || listHasChoice(story.storyList)) {
        story.cursor = moveCursorV(story.cursor, 0, story.storyList.count - 1, SE_CURSOR);
        const DestinationRecord& row = story.storyList.rows[story.cursor];
        noteCursor(story.cursor);
        // Confirm acts only on a row that can be chosen; cancel is checked even when the cursor
        // cannot move.
        if (pressConfirm && row.scene != -1) {
            chooseStoryRow(row, state);
            return;
        }
    }
    if (pressCancel) cancelStoryList(state);
}

void enterStorySelect() {
    maps.lastFieldMusic = -1;
    fade.fadeInActive = 1;
    story.cursor = 0;
    storyLink.fromDestination = 0;
    storyLink.fromStorySelect = 0;
    stopMusic();
    // The top menu shows entries 0..3. The creation entry, 4, appears only without fog and when no
    // roster member has CREATE_TEMPLATE_ID. Without fog, holding ITEM_THREAT_LETTER also opens its
    // destination row.
    story.topMenuLast = 3;
    if (!fogMarkerActive()) {
        if (!rosterHasCreation()) story.topMenuLast = 4;
        if (hasItem(ITEM_THREAT_LETTER)) storyLink.destinationOpen[DEST_ROW_THREAT_LETTER] = 1;
    }
    // A pending bonus comes first. Otherwise mode 0 shows the top menu and clears all route flags,
    // and any other mode opens that list directly and is used up. The state is set to the mode
    // itself, so mode numbers must match the list states.
    if (storyLink.announceBonus != -1) {
        story.storySelectState = STORY_ANNOUNCE;
    } else if (storyLink.storySelectMode == 0) {
        story.storySelectState = STORY_TOP_MENU;
        storyLink.routeMain = storyLink.routeScenario = storyLink.routeWorld = 0;
    } else {
        story.storyList.count = buildDestinationList(story.storyList, storyLink.storySelectMode);
        story.storySelectState = storyLink.storySelectMode;
        storyLink.storySelectMode = 0;
        startListMusic();
    }
}

void updateTopMenu() {
    if (fade.fadeInActive) return;
    story.cursor = moveCursorV(story.cursor, 0, story.topMenuLast, SE_CURSOR);
    if (!pressConfirm) return;
    // Entries 1 and 2 are refused until chapter one is open, then fall through to entry 0. Entry n
    // builds the list of group n + 1 and fades out, and STORY_FADING_TO_LIST later turns cursor +
    // 1 into the state, so group numbers and list states must line up.
    switch (story.cursor) {
        case 1:
        case 2:
            if (!chapterOneOpen()) {
                playSe(SE_REFUSE);
                return;
            }
            [[fallthrough]];
        case 0:
            playSe(SE_CONFIRM);
            story.storyList.count = buildDestinationList(story.storyList, story.cursor + 1);
            story.storySelectState = STORY_FADING_TO_LIST;
            fadeOutInPlace();
            return;
        case 3:
            playSe(SE_CONFIRM);
            story.storySelectState = STORY_ENTER;
            leaveScene(SLOT_STORY_SELECT, SCENE_SAVE);
            // Set after leaving so the save scene can tell it came from here.
            storyLink.fromStorySelect = 1;
            return;
        case 4:
            playSe(SE_CONFIRM);
            story.storySelectState = STORY_ENTER;
            leaveScene(SLOT_STORY_SELECT, SCENE_CREATE);
            return;
        default:
            return;
    }
}

void updateAnnouncement() {
    // The first call opens the bonus row, plays the sound and formats the text. A row out of range
    // opens nothing and shows an empty name. Later calls wait for the fade-in and then for confirm
    // or cancel, and clearing the bonus lets the next entry fall through to the usual screens.
    if (story.announceStep == 0) {
        int32_t row = storyLink.announceBonus;
        const char* name =
            (row >= 0 && row < DESTINATION_COUNT) ? destinationTable()[row].name : "";
        if (row >= 0 && row < DESTINATION_COUNT) storyLink.destinationOpen[row] = 1;
        story.announceStep = 1;
        playSe(SE_ANNOUNCE);
        std::snprintf(story.announcement, sizeof(story.announcement),
                      "特典『%s』が開放されました。", name);
        return;
    }
    if (fade.fadeInActive) return;
    if (pressConfirm || pressCancel) {
        playSe(SE_PAGE);
        story.announceStep = 0;
        story.storySelectState = STORY_ENTER;
        storyLink.announceBonus = -1;
    }
}

}  // namespace

int32_t listVisitCount() {
    // Never more than LIST_VISITS_KEPT, the number of visits the ring still holds.
    return gVisitCount < LIST_VISITS_KEPT ? gVisitCount : LIST_VISITS_KEPT;
}

const ListVisit& listVisit(int32_t i) {
    // Index 0 is the oldest kept visit. For example, with 10 kept and 13 begun, `first` is 3, so i
    // 0 reads slot 3 and i 9 reads slot 2.
    int32_t first = gVisitCount < LIST_VISITS_KEPT ? 0 : gVisitCount - LIST_VISITS_KEPT;
    return gVisits[(first + i) % LIST_VISITS_KEPT];
}

bool listHasChoice(const DestinationList& list) {
    for (int32_t r = 0; r < list.count && r < DESTINATION_COUNT; ++r)
        if (list.rows[r].scene != -1) return true;
    return false;
}

bool fogMarkerActive() {
    // Fog is shown while object FOG_OBJECT on map FOG_MAP is active; the world music, the picture
    // and the top menu all follow it.
    return maps.persistentObjects[FOG_MAP][FOG_OBJECT].active != 0;
}

int32_t buildDestinationList(DestinationList& list, int32_t group) {
    const DestinationRecord* table = destinationTable();
    // Every row is first filled with table row 0, so rows past `count` hold that record. Only rows
    // whose open flag is exactly 1 and whose group matches are copied, in table order, which
    // leaves out rows marked DEST_FINISHED.
    for (DestinationRecord& r : list.rows) r = table[0];
    int32_t count = 0;
    for (int row = 0; row < DESTINATION_COUNT; ++row) {
        if (storyLink.destinationOpen[row] == 1 && table[row].group == group)
            list.rows[count++] = table[row];
    }
    list.count = count;
    return count;
}

void updateDestinationSelect() {
    if (story.destinationStep == 0) {
        maps.lastFieldMusic = -1;
        fade.fadeInActive = 1;
        story.destinationCursor = 0;
        story.destinationList.count = 0;
        story.destinationStep = 1;
        // Coming back from the camp this screen opened, fromDestination is 1, so music that is
        // already playing is left alone.
        if (storyLink.fromDestination != 1) {
            stopMusic();
            startWorldMusic();
        }
        storyLink.fromDestination = 0;
        story.destinationList.count = buildDestinationList(story.destinationList, DEST_GROUP_WORLD);
        beginVisit(STORY_WORLD_MAP, story.destinationList);
        return;
    }
    if (fade.fadeInActive) return;
    story.destinationCursor =
        moveCursorV(story.destinationCursor, 0, story.destinationList.count - 1, SE_CURSOR);
    noteCursor(story.destinationCursor);
    if (pressConfirm) {
        // Each confirm copies the row's story record, map and camera whether or not its scene uses
        // them; currentShop changes only for shop rows.
        const DestinationRecord& r = story.destinationList.rows[story.destinationCursor];
        storyLink.pendingStoryTable = r.storyChapter;
        storyLink.pendingStoryRecord = r.storyRecord;
        if (r.scene == SCENE_SHOP) story.currentShop = r.shopNumber;
        playSe(r.scene == SCENE_STORY_SELECT ? SE_CONFIRM : SE_GO);
        maps.currentMap = r.map;
        field.camTileX = r.camTileX;
        field.camTileY = r.camTileY;
        story.destinationStep = 0;
        stopMusic();
        leaveScene(SLOT_DESTINATION, r.scene);
    } else if (pressCancel) {
        playSe(SE_CAMP);
        leaveScene(SLOT_DESTINATION, SCENE_CAMP);
        // Marks the camp trip so the next entry here skips restarting the music.
        storyLink.fromDestination = 1;
        field.campFromField = 0;
        story.destinationStep = 0;
    }
}

void drawDestinationSelect() {
    drawWorldPicture();
    drawList(story.destinationList, story.destinationCursor, 0);
}

void updateStorySelect() {
    switch (story.storySelectState) {
        case STORY_ENTER:
            enterStorySelect();
            break;
        case STORY_TOP_MENU:
            updateTopMenu();
            break;
        case STORY_FADING_TO_LIST:
            if (fade.fadeOutActive == 0) {
                // The state takes the same number as the group built from the cursor, so entry 0
                // leads to state 1.
                story.storySelectState = story.cursor + 1;
                startListMusic();
            }
            break;
        case STORY_MAIN_LIST:
        case STORY_SCENARIO_LIST:
            updateList(story.storySelectState);
            break;
        case STORY_WORLD_MAP:
            // Hands over to the destination screen by swapping scene flags; the state goes back to
            // STORY_ENTER for the next time.
            story.storySelectState = STORY_ENTER;
            sceneFlag(SLOT_STORY_SELECT) = 0;
            sceneFlag(SLOT_DESTINATION) = 1;
            storyLink.routeWorld = 1;
            break;
        case STORY_ANNOUNCE:
            updateAnnouncement();
            break;
        default:
            break;
    }
}

void drawStorySelect() {
    drawSheetRect(0, 0, sheets.zengamen, SheetRect{0, 0, 320, 240});
    switch (story.storySelectState) {
        case STORY_TOP_MENU:
            drawSheetRect(0, 0, sheets.zengamen, SheetRect{0, 240, 320, 480});
            for (int i = 0; i <= story.topMenuLast; ++i) {
                // While chapter one is closed, entries 1 and 2 are drawn with their last two
                // colour values lowered to 155.
                int green = ((i == 1 || i == 2) && !chapterOneOpen()) ? 155 : 255;
                drawShadowText(fonts.fontList, 32, 32 + 18 * i, kTopMenu[i],
                               selColor(i, story.cursor), green, green);
            }
            break;
        case STORY_MAIN_LIST:
        case STORY_SCENARIO_LIST:
            if (story.storySelectState == STORY_MAIN_LIST) {
                drawWorldPicture();
            } else {
                drawSheetRect(0, 0, sheets.flmap, kScenarioPicture);
            }
            drawList(story.storyList, story.cursor, 2);
            break;
        case STORY_ANNOUNCE:
            if (story.announceStep == 1) {
                drawSheetRectBlend(0, 104, sheets.zengamen, SheetRect{0, 0, 320, 72}, 1, 128);
                int length = static_cast<int>(std::strlen(story.announcement));
                // The text is centred by its byte length over 64 units of 5 pixels; for example,
                // 40 bytes start at (64 - 40) / 2 * 5 = 60.
                drawShadowText(fonts.fontSmall, ((64 - length) / 2) * 5, 110, story.announcement, 0,
                               255, 255);
            }
            break;
        default:
            break;
    }
}

void resetStorySelect() {
    // Zeroes all of `story`, then sets the two fields that use -1 for none and opens the rows
    // listed in kOpenAtStart.
    std::memset(&story, 0, sizeof(story));
    storyLink.announceBonus = -1;
    story.currentShop = -1;
    for (int32_t row : kOpenAtStart) storyLink.destinationOpen[row] = 1;
}
