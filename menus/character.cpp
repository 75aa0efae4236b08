/*
 * Runs the character scene's per-frame update and draw. updateCharacter dispatches on
 * character.charState. CHAR_ENTER and the level-up states run at once; every other state waits
 * until the fade-in ends, then routes input to browsing or to the equipment, development,
 * technique and trait handlers. drawCharacter picks the background and tab body from camp.charTab,
 * which the level-up view forces to status, then overlays the tab strip, its cursor and the member
 * list as the state allows. shownMember is how each tab finds the unit to show, and the shared
 * draw and text helpers here serve the development and equipment files as well.
 */
#include "menus/character.h"

#include <cstdio>
#include <cstring>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/cursor.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/weapons.h"
#include "menus/camp.h"
#include "menus/character_tabs.h"
#include "platform/common_text.h"
#include "story/message_window.h"

// The one instance every character tab reads and writes; resetCharacter puts it back to its
// defaults.
CharacterState character;

namespace {

// The arrow frame f is cut at x 80 × f from this sheet row, so every list cursor pulses in step
// with pulseAnim.
constexpr int32_t kCharCursorY = 1632;  // 8 x 10 pulse arrows, 80 apart
// drawBand blends this backing at y 106 across the full 320-pixel width.
constexpr SheetRect kBandBacking = {0, 272, 320, 291};
// drawTabStrip draws this as one string from x 130, and the tab cursor steps 30 pixels per tab
// from x 125 over it.
constexpr const char* kTabStrip = "能力　技術　特異　装備　＊＊　＊＊";

struct Rgb {
    uint8_t red, green, blue;
};
// In the level-up view the highlighted texts step through these three colours, one step per drawn
// frame, via cycleColor.
constexpr Rgb kCycleColors[3] = {{255, 255, 255}, {255, 0, 255}, {255, 255, 0}};

// The tab backgrounds are stacked 240 pixels apart on the sheet, and any tab outside 0..3 shows
// the status background. Example: tab 2 gives rows 6960 to 7200.
SheetRect backgroundFor(int32_t tab) {
    if (tab < 0 || tab > 3) tab = 0;
    return SheetRect{0, 6480 + 240 * tab, 320, 6720 + 240 * tab};
}

// Both states count: CHAR_LEVEL_UP is the hand-over from the battle result and CHAR_LEVEL_UP_SHOWN
// is the view on screen, so the drawing looks the same in each.
bool levelUpView() {
    return character.charState == CHAR_LEVEL_UP || character.charState == CHAR_LEVEL_UP_SHOWN;
}

// An id of 0 marks an empty roster row, and browse moves the cursor only onto rows that pass this
// test.
bool memberAt(int row) {
    return row >= 0 && row < ROSTER_SIZE && party.roster[row].id != 0;
}

// Resetting charState makes the next visit run the CHAR_ENTER setup, and the camp's tab goes back
// to status before control returns to the camp scene.
void leave() {
    character.charState = CHAR_ENTER;
    camp.charTab = CHAR_TAB_STATUS;
    leaveScene(SLOT_CHARACTER, SCENE_CAMP);
}

// Handles one frame of the member list. Up and down move the selection and scroll, confirm enters
// the current tab's sub-mode, cancel leaves, and otherwise left and right change the tab. Each
// branch returns, so only one input acts per frame.
void browse() {
    CharacterState& c = character;
    if (isDown(dirRepeat)) {
        if (c.selectedMember < ROSTER_SIZE - 1 && memberAt(c.selectedMember + 1)) {
            playSe(SE_CURSOR);
            c.selectedMember += 1;
            // Keeps the cursor inside the MEMBER_ROWS-tall window. For example, selecting row 12
            // with scroll 0 makes scroll 1, which shows rows 1 to 12.
            if (c.selectedMember >= c.memberScroll + MEMBER_ROWS) c.memberScroll += 1;
        }
        return;
    }
    if (isUp(dirRepeat)) {
        if (c.selectedMember >= 1 && memberAt(c.selectedMember - 1)) {
            playSe(SE_CURSOR);
            c.selectedMember -= 1;
            // Scrolls back only when the cursor moves above the first visible row.
            if (c.memberScroll > 0 && c.selectedMember < c.memberScroll) c.memberScroll -= 1;
        }
        return;
    }
    if (pressConfirm) {
        // The status tab has no sub-mode, so confirm on it does nothing.
        switch (camp.charTab) {
            case CHAR_TAB_TECHNIQUES:
                playSe(SE_CONFIRM);
                c.charState = CHAR_TECHNIQUE;
                break;
            case CHAR_TAB_TRAITS:
                playSe(SE_CONFIRM);
                c.charState = CHAR_TRAIT_BROWSE;
                break;
            case CHAR_TAB_EQUIPMENT:
                playSe(SE_CONFIRM);
                c.charState = CHAR_EQUIP_ROW;
                // Builds the inventory view for the current equipment row before the candidate
                // list is first drawn.
                enterEquipmentRows();
                break;
            default:
                break;
        }
        return;
    }
    if (pressCancel) {
        playSe(SE_CANCEL);
        leave();
        return;
    }
    // With no other input this frame, horizontal input moves the tab within 0..3 and plays the tab
    // sound.
    camp.charTab = moveCursorH(camp.charTab, 0, 3, SE_TAB);
}

// On the first frame, CHAR_LEVEL_UP starts a fade-in, forces the status tab and becomes
// CHAR_LEVEL_UP_SHOWN. Later frames count levelUpTimer until the view closes back to the battle
// result scene.
void updateLevelUp() {
    CharacterState& c = character;
    if (c.charState == CHAR_LEVEL_UP) {
        fade.fadeInActive = 1;
        camp.charTab = CHAR_TAB_STATUS;
        c.charState = CHAR_LEVEL_UP_SHOWN;
        return;
    }
    c.levelUpTimer += 1;
    // The timer is raised before the test. Confirm on frame 100 is therefore ignored, confirm on
    // frame 120 closes the view, and without input it closes on frame 1000. The timer is zeroed so
    // the next level-up counts from the start.
    if (c.levelUpTimer > LEVEL_UP_MAX_FRAMES ||
        (pressConfirm && c.levelUpTimer > LEVEL_UP_MIN_FRAMES)) {
        c.levelUpTimer = 0;
        c.charState = CHAR_ENTER;
        leaveScene(SLOT_CHARACTER, SCENE_BATTLE_RESULT);
    }
}

// A member list cursor that points at a row of the roster that no longer holds a
// member (the roster changed since the last visit) falls back to the first row.
void keepSelectionInRoster() {
    if (character.selectedMember < 0 || character.selectedMember >= ROSTER_SIZE)
        character.selectedMember = 0;
}

// The stats' column, clear of the EXP line ("%8d / %8d" from x 5 ends at x 100) and
// inside the left panel (a value "%4d (%2dUP)" is fifty pixels wide).
enum : int { STAT_LABEL_X = 106, STAT_VALUE_X = 148 };

// Draws the status tab for one unit. In the level-up view the level, HP, SP and stats take the
// cycling colour and show levelUpGain's increments; otherwise the stats show base plus bonus.
void drawStatusTab(const UnitRecord& r) {
    const bool up = levelUpView();
    // cycleColor stays in 0..2 because drawCharacter advances it modulo 3.
    const Rgb cycle = kCycleColors[character.cycleColor];
    // Increments are indexed by stat; the HP gain is read at STAT_HP and the SP gain at STAT_HP +
    // 1.
    const int32_t* gain = character.levelUpGain.increment;
    char line[96];
    // The name (large font, twenty bytes) across the top; the portrait under it with
    // the level, race, title, HP and SP beside it; below, the condition, EXP and attack
    // lines and the affinities on the left, the stats on the right.
    drawMemberName(6, 27, r);
    drawPortrait(6, 44, r);
    if (up) {
        std::snprintf(line, sizeof(line), "%sUP  %3d", "LV", r.level);
        drawShadowText(fonts.fontSmall, 74, 44, line, cycle.red, cycle.green, cycle.blue);
    } else {
        std::snprintf(line, sizeof(line), "%s    %3d", "LV", r.level);
        drawShadowText(fonts.fontSmall, 74, 44, line, 255, 255, 255);
    }
    std::snprintf(line, sizeof(line), "%s %s", "種別", raceLabel(r.race));
    drawShadowText(fonts.fontSmall, 74, 56, line, 255, 255, 255);
    std::snprintf(line, sizeof(line), "%s   %s", "職業", r.title);
    drawShadowText(fonts.fontSmall, 74, 68, line, 255, 255, 255);
    // Current and maximum values side by side, so one loop draws HP at y 82 and SP at y 94.
    const int32_t gauges[2][2] = {{r.hp, maxHp(r)}, {r.sp, maxSp(r)}};
    for (int g = 0; g < 2; ++g) {
        const char* label = g == 0 ? "HP" : "SP";
        if (up) {
            std::snprintf(line, sizeof(line), "%s %5d/%5d (%2dUP)", label, gauges[g][0],
                          gauges[g][1], gain[STAT_HP + g]);
            drawShadowText(fonts.fontSmall, 74, 82 + 12 * g, line, cycle.red, cycle.green,
                           cycle.blue);
        } else {
            std::snprintf(line, sizeof(line), "%s %5d/%5d", label, gauges[g][0], gauges[g][1]);
            drawShadowText(fonts.fontSmall, 74, 82 + 12 * g, line, 255, 255, 255);
        }
    }
    drawConditionLines(5, 112, r);
    drawShadowText(fonts.fontSmall, 5, 136, "EXP", 255, 255, 255);
    std::snprintf(line, sizeof(line), "%8d / %8d", r.exp, r.expNext);
    drawShadowText(fonts.fontSmall, 5, 148, line, 255, 255, 255);
    std::snprintf(line, sizeof(line), "%s %5d", "攻撃力　", attackPower(r));
    drawShadowText(fonts.fontSmall, 5, 162, line, 255, 255, 255);
    // A weaponId outside the weapon table counts as unarmed. The means and element lines are then
    // empty, although weapon(0) is still bound to w.
    const bool armed = r.weaponId >= 0 && r.weaponId < WEAPON_COUNT;
    const WeaponRecord& w = weapon(armed ? r.weaponId : 0);
    std::snprintf(line, sizeof(line), "%s %s", "攻撃手段",
                  armed ? attackMeansLabel(w.attackMeans) : "");
    drawShadowText(fonts.fontSmall, 5, 174, line, 255, 255, 255);
    std::snprintf(line, sizeof(line), "%s %s", "攻撃属性", armed ? elementLabel(w.element) : "");
    drawShadowText(fonts.fontSmall, 5, 186, line, 255, 255, 255);

    // Stats stack 11 pixels apart from y 112. In the level-up view the value column shows the
    // effective value with its gain; otherwise it shows base plus bonus.
    for (int k = 0; k < STAT_COUNT; ++k) {
        const int y = 112 + 11 * k;
        drawShadowText(fonts.fontSmall, STAT_LABEL_X, y, statLabel(k), 255, 255, 255);
        if (up) {
            std::snprintf(line, sizeof(line), "%4d (%2dUP)", effectiveStat(r, k), gain[k]);
            drawShadowText(fonts.fontSmall, STAT_VALUE_X, y, line, cycle.red, cycle.green,
                           cycle.blue);
        } else {
            std::snprintf(line, sizeof(line), "%4d + %3d", r.baseStats[k], r.bonus[k]);
            drawShadowText(fonts.fontSmall, STAT_VALUE_X, y, line, 255, 255, 255);
        }
    }
    drawShadowText(fonts.fontSmall, 5, 200, "属性", 255, 255, 255);
    // Element icons sit in rows of four, 22 pixels apart. For example, element 5 goes to x 27, y
    // 223, with its grade 10 pixels to the right.
    for (int e = 0; e < ELEMENT_COUNT; ++e) {
        const int x = 5 + 22 * (e % 4);
        const int y = 212 + 11 * (e / 4);
        drawElementIcon(x, y + 1, e);
        drawGrade(x + 10, y, r.affinity[e]);
    }
}

void drawTabStrip() {
    drawShadowText(fonts.fontSmall, 130, 4, kTabStrip, 255, 255, 255);
}

// The development and trait screens cover the strip, and drawCharacter hides the tab cursor with
// it.
bool stripShown() {
    const int32_t s = character.charState;
    return s != CHAR_DEVELOP && s != CHAR_DEVELOP_LEAVE && s != CHAR_TRAIT_BROWSE &&
           s != CHAR_TRAIT_USE;
}

// In the equipment sub-states and the level-up view the tab cannot change, so only the cursor is
// hidden and the strip stays.
bool tabCursorShown() {
    const int32_t s = character.charState;
    return s != CHAR_EQUIP_ROW && s != CHAR_EQUIP_ITEM && s != CHAR_EQUIP_NOTICE && !levelUpView();
}

}  // namespace

// In the trait-use state, the battle's acting member is shown when the battle handed one over.
// Otherwise the selected roster row is shown, with row 0 used when the index is out of range, so
// callers always get a reference into the roster.
UnitRecord& shownMember() {
    if (character.charState == CHAR_TRAIT_USE && character.battleMember != nullptr)
        return *character.battleMember;
    int row = character.selectedMember;
    if (row < 0 || row >= ROSTER_SIZE) row = 0;
    return party.roster[row];
}

// Copies at most outBytes - 1 bytes and then terminates, never splitting a CP932 two-byte
// character. It stops before a character that would not fit or whose second byte would be the
// terminator. Example: outBytes 5 with three two-byte characters copies 4 bytes. outBytes must be
// at least 1.
void setLine(char* out, int outBytes, const char* text) {
    int n = 0;
    for (int i = 0; text[i] != '\0';) {
        const int len = textenc::cp932CharBytes(static_cast<unsigned char>(text[i]));
        if (n + len > outBytes - 1 || (len == 2 && text[i + 1] == '\0')) break;
        for (int k = 0; k < len; ++k) out[n++] = text[i + k];
        i += len;
    }
    out[n] = '\0';
}

// Centres the text on a half-transparent band, drawing a dark red copy one pixel right and down
// beneath the pink text. Centring counts 5 pixels per byte over 64 columns, so a 20-byte message
// starts at x (32 - 10) × 5 = 110.
void drawBand(const char* text) {
    drawSheetRectBlend(0, 106, sheets.window, kBandBacking, 1, 128);
    const int len = static_cast<int>(std::strlen(text));
    const int x = (32 - len / 2) * 5;
    drawText(fonts.fontSmall, x + 1, 111, text, 100, 0, 0);
    drawText(fonts.fontSmall, x, 110, text, 255, 100, 100);
}

// The blended backing goes first and the opaque frame over it, both 3 pixels above
// kTechTextPanel's top, so the panel's text lines fall inside the frame.
void drawBottomPanel() {
    constexpr SheetRect kBacking = {0, 1040, 320, 1094};
    constexpr SheetRect kFrame = {0, 1094, 320, 1148};
    drawSheetRectBlend(0, kTechTextPanel.top - 3, sheets.window, kBacking, 1, 128);
    drawSheetRect(0, kTechTextPanel.top - 3, sheets.window, kFrame);
}

void drawMemberName(int x, int y, const UnitRecord& r) {
    drawShadowText(fonts.fontLarge, x, y, r.name, 255, 255, 255);
}

// A custom face slot registered for the unit id takes the place of the unit's 64 × 64 cut from the
// portrait sheet.
void drawPortrait(int x, int y, const UnitRecord& r) {
    const int slot = customFaceSlot(r.id);
    if (slot != -1) {
        drawCustomFace(slot, x, y);
        return;
    }
    drawSheetRect(x, y, sheets.kao,
                  SheetRect{r.portraitX, r.portraitY, r.portraitX + 64, r.portraitY + 64});
}

// The label sits on one row, and the condition's text is indented on the next row in that
// condition's own colour.
void drawConditionLines(int x, int y, const UnitRecord& r) {
    drawShadowText(fonts.fontSmall, x, y, "体調", 255, 255, 255);
    const ConditionLabel& label = conditionLabelInfo(conditionLabel(r.condition));
    char line[64];
    std::snprintf(line, sizeof(line), "     %s", label.text);
    drawShadowText(fonts.fontSmall, x, y + 12, line, label.red, label.green, label.blue);
}

// Lists up to MEMBER_ROWS names starting at memberScroll, 16 pixels apart, and stops at the first
// empty row. Members whose active flag is not 1 are grey. The cursor's row is the selection minus
// the scroll.
void drawMemberList(bool withCursor) {
    const CharacterState& c = character;
    for (int i = 0; i < MEMBER_ROWS; ++i) {
        const int row = c.memberScroll + i;
        if (row < 0 || row >= ROSTER_SIZE || party.roster[row].id == 0) break;
        const UnitRecord& r = party.roster[row];
        const int grey = r.active == 1 ? 255 : 155;
        drawShadowText(fonts.fontSmall, LIST_X, 26 + 16 * i, r.name, grey, grey, grey);
    }
    if (!withCursor) return;
    const int f = pulseAnim.frame;
    drawSheetRect(LIST_CURSOR_X, 25 + 16 * (c.selectedMember - c.memberScroll), sheets.window,
                  SheetRect{80 * f, kCharCursorY, 80 * f + 8, kCharCursorY + 10});
}

void drawGrade(int x, int y, int32_t value) {
    const AffinityGrade g = affinityGrade(value);
    drawShadowText(fonts.fontSmall, x, y, g.letter, g.red, g.green, g.blue);
}

void drawElementIcon(int x, int y, int e) {
    // Each element's icon is an 8 × 8 cell stacked down the sheet column at x 312.
    drawSheetRect(x, y, sheets.window, SheetRect{312, 8 * e, 320, 8 * e + 8});
}

// Draws LEVEL_PIPS cells: filled below level, empty from level up to cap, and nothing past cap.
// Example: level 3 with cap 5 gives 3 filled, 2 empty and 11 blank cells.
void drawPips(int x, int y, int level, int cap) {
    for (int i = 0; i < LEVEL_PIPS; ++i) {
        if (i < level)
            drawSheetRect(x + 6 * i, y, sheets.window, SheetRect{0, 1744, 6, 1750});
        else if (i < cap)
            drawSheetRect(x + 6 * i, y, sheets.window, SheetRect{6, 1744, 12, 1750});
    }
}

// The message window's scene flag reads 0 once the question has closed.
bool questionClosed() {
    return sceneFlag(SLOT_MESSAGE) == 0;
}

// Answer index 0 counts as yes.
bool answeredYes() {
    return messageWindow.questionAnswer == 0;
}

// Any attack means other than physical or magic also gives 0.
int32_t attackPower(const UnitRecord& r) {
    if (r.weaponId < 0 || r.weaponId >= WEAPON_COUNT) return 0;
    switch (weapon(r.weaponId).attackMeans) {
        case MEANS_PHYSICAL:
            return effectiveStat(r, STAT_STR);
        case MEANS_MAGIC:
            return effectiveStat(r, STAT_MAG);
        default:
            return 0;
    }
}

// Thresholds fall in steps of 29 from 100. For example, 50 gives B, -20 gives E and -75 gives G.
AffinityGrade affinityGrade(int32_t v) {
    if (v >= 100) return {"S", 0, 255, 255};
    if (v >= 71) return {"A", 255, 255, 0};
    if (v >= 42) return {"B", 255, 255, 255};
    if (v >= 13) return {"C", 255, 255, 255};
    if (v >= -16) return {"D", 255, 255, 255};
    if (v >= -45) return {"E", 255, 0, 255};
    if (v >= -74) return {"F", 255, 0, 128};
    return {"G", 255, 0, 0};
}

// Runs in two phases. CHAR_ENTER and the level-up states act even during a fade; every other state
// waits until fade.fadeInActive clears, so no input is taken during a fade-in.
void updateCharacter() {
    CharacterState& c = character;
    switch (c.charState) {
        case CHAR_ENTER:
            // Entering puts the list back at the top. The equipment tab is kept so the screen can
            // reopen on it, and any other tab returns to status.
            c.selectedMember = 0;
            c.memberScroll = 0;
            fade.fadeInActive = 1;
            if (camp.charTab != CHAR_TAB_EQUIPMENT) camp.charTab = CHAR_TAB_STATUS;
            c.charState = CHAR_BROWSE;
            return;
        case CHAR_LEVEL_UP:
        case CHAR_LEVEL_UP_SHOWN:
            // The selection is range-checked before the level-up view draws through shownMember.
            keepSelectionInRoster();
            updateLevelUp();
            return;
        default:
            break;
    }
    if (fade.fadeInActive) return;
    switch (c.charState) {
        case CHAR_BROWSE:
            browse();
            break;
        case CHAR_EQUIP_ROW:
        case CHAR_EQUIP_ITEM:
        case CHAR_EQUIP_NOTICE:
            updateEquipment();
            break;
        case CHAR_DEVELOP:
        case CHAR_DEVELOP_LEAVE:
            updateDevelopment();
            break;
        case CHAR_TECHNIQUE:
            updateTechniques();
            break;
        case CHAR_TRAIT_BROWSE:
            updateTraitBrowse();
            break;
        case CHAR_TRAIT_USE:
            updateTraitUse();
            break;
        default:
            break;
    }
}

// Steps the pulse animation once per drawn frame, and every cursor on these screens reads its
// frame.
void drawCharacter() {
    const CharacterState& c = character;
    stepFrameAnim(pulseAnim);
    // The development screen replaces the whole tab layout and is drawn over the equipment
    // background.
    if (c.charState == CHAR_DEVELOP || c.charState == CHAR_DEVELOP_LEAVE) {
        drawSheetRect(0, 0, sheets.window, backgroundFor(CHAR_TAB_EQUIPMENT));
        drawDevelopment();
        return;
    }
    const int32_t tab = levelUpView() ? CHAR_TAB_STATUS : camp.charTab;
    drawSheetRect(0, 0, sheets.window, backgroundFor(tab));
    const UnitRecord& r = shownMember();
    switch (tab) {
        case CHAR_TAB_TECHNIQUES:
            drawTechniqueTab();
            break;
        case CHAR_TAB_TRAITS:
            drawTraitTab();
            break;
        case CHAR_TAB_EQUIPMENT:
            drawEquipmentTab();
            break;
        default:
            drawStatusTab(r);
            break;
    }
    if (stripShown()) drawTabStrip();
    if (stripShown() && tabCursorShown()) {
        const int f = pulseAnim.frame;
        drawSheetRect(125 + 30 * camp.charTab, 1, sheets.window,
                      SheetRect{32 * f, 451, 32 * f + 32, 466});
    }
    // Advancing once per draw makes the level-up highlight change colour every frame.
    if (levelUpView()) {
        character.cycleColor = (character.cycleColor + 1) % 3;
    } else if (c.charState == CHAR_BROWSE || c.charState == CHAR_TECHNIQUE) {
        // The equipment candidates and the trait rows take the list's place.
        drawMemberList(true);
    }
}

// Value-initialising gives every field its default member initialiser, including charState
// CHAR_ENTER and a null battleMember.
void resetCharacter() {
    character = CharacterState{};
}
