/*
 * Runs the new-member creation scene as a chain of pages. Each frame, updateCreation dispatches on
 * creation.createPage and drawCreation draws the same page over a full-screen background. Every
 * choice is written into creation.createTemplate: portrait and race, then the name and title typed
 * through a kit key input, then base stats, growth chances, element affinities and technique caps
 * paid from four pools the roll page fills at random. goPage sets the page and clears
 * createSubstate, so each page begins at its step 0. The register page copies the template into a
 * free roster slot and leaves the scene; resetCreation rebuilds the whole state from
 * unitTemplates.
 */
#include "menus/creation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"
#include "data/roster_ops.h"
#include "data/techniques_traits.h"
#include "menus/character.h"
#include "platform/kit.h"
#include "story/message_window.h"

// Holds the page, substate, every page's cursor, the four pools, the text input handle and the
// template; resetCreation replaces it whole.
CreationState creation;

namespace {

// Sound ids local to this file, which does not include character_tabs.h. Here a cursor move plays
// 18 and the rolling numbers play 9.
enum : int {
    SE_CONFIRM = 0,
    SE_CANCEL = 7,
    SE_ROLL = 9,
    SE_CURSOR = 18,
    SE_ROLL_STOP = 28,
    SE_POINT_DOWN = 85,
    SE_POINT_UP = 93,
};
// Growth points stop being taken once a row reaches 60. The input buffer receives the key input's
// text before it is cut to the field's length.
enum : int32_t { GROWTH_CEILING = 60, INPUT_BUFFER_BYTES = 256 };

// For each stat row, kStatRate is what one Status Point adds, kStatMax is the value from which no
// more points are taken, and kStatMin is the floor for giving one back. On the row with rate 10
// and minimum 1, a value of 1 becomes 11 after one point. Taking the point back returns it to 1
// (11 >= 10 and 11 > 1), and from 1 nothing can be taken back, since 1 < 10.
constexpr int32_t kStatRate[GROWTH_COUNT] = {1, 1, 1, 1, 3, 2, 10, 3, 2, 2, 3, 10, 3};
constexpr int32_t kStatMax[GROWTH_COUNT] = {99, 99, 99, 99, 99, 99, 200, 99, 99, 99, 99, 999, 99};
constexpr int32_t kStatMin[GROWTH_COUNT] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
// One growth point adds the row's rate to growthChance, so a rate-20 row goes 20, 40, 60 and then
// stops at the ceiling.
constexpr int32_t kGrowthRate[GROWTH_COUNT] = {10, 10, 10, 10, 30,  20, 100,
                                               30, 20, 20, 30, 100, 30};
// The last element steps by 1 up to 25; the others step by 10 up to 100.
constexpr int32_t kAttributeRate[ELEMENT_COUNT] = {10, 10, 10, 10, 10, 10, 10, 1};
constexpr int32_t kAttributeMax[ELEMENT_COUNT] = {100, 100, 100, 100, 100, 100, 100, 25};

// The help line shown right of the stat rows for the row under the cursor.
constexpr const char* kStatHelp[GROWTH_COUNT] = {
    "物理攻撃力に影響",        "魔法攻撃力に影響", "物理防御力に影響",       "魔法防御力に影響",
    "覚醒発動率に影響",        "行動速度に影響",   "攻撃の命中率に影響",     "攻撃の回避率に影響",
    "SKILL発動と回復量に影響", "SKILL発動に影響",  "クリティカル発動に影響", "0になると戦闘不能",
    "魔法の詠唱に使用",
};
// The grade legend listed at the right of the attributes page: a title, then one line for each
// letter from S to G.
constexpr const char* kLegend[9] = {
    "属性被害ダメージ", "S = 無効化",     "A = 約85％軽減", "B = 約56％軽減", "C = 約27％軽減",
    "D = 通常ダメージ", "E = 約31％増加", "F = 約60％増加", "G = 約89％増加",
};

// Sheet positions for the full background, the 66-pixel face frames and the 8-by-10 row cursor;
// the animation frames lie side by side.
constexpr SheetRect kBackground = {0, 0, 320, 240};
constexpr int32_t kFaceFrameY = 536;
constexpr int32_t kRowCursorY = 1632;

// The record being built; every page writes into it.
UnitRecord& tpl() {
    return creation.createTemplate;
}

void goPage(int32_t page) {
    creation.createPage = page;
    creation.createSubstate = 0;
}

// Shift_JIS (CP932) lead bytes: a byte in 0x81–0x9F or 0xE0–0xFC starts a two-byte character.
bool isLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Returns a reference so the stat page changes the template in place. The STAT_HP and STAT_SP rows
// live in the max-base fields; every other row lives in baseStats at the same index.
int32_t& statValue(int k) {
    if (k == STAT_HP) return tpl().hpMaxBase;
    if (k == STAT_SP) return tpl().spMaxBase;
    return tpl().baseStats[k];
}

// A technique is listed only below CREATE_SKILL_COUNT and with a name that is neither empty nor
// one of the two NODATA names. The skills list ends at the first index that fails this test.
bool techniqueListed(int t) {
    if (t < 0 || t >= CREATE_SKILL_COUNT) return false;
    const char* name = technique(t).name;
    return name[0] != '\0' && std::strcmp(name, "ＮＯＤＡＴＡ") != 0 &&
           std::strcmp(name, "NODATA") != 0;
}

// textInput -1 means no input is open. Any open handle is deleted before a new one is made or the
// page is left.
void closeInput() {
    if (creation.textInput != -1) kit::deleteKeyInput(creation.textInput);
    creation.textInput = -1;
}

// ---- pages ----------------------------------------------------------------------

void updateFace() {
    // Left and right (4 and 6) choose among CREATE_FACE_COUNT faces, clamped at both ends.
    if (dirRepeat == 4 && creation.faceCursor > 0) {
        creation.faceCursor -= 1;
        playSe(SE_CURSOR);
    }
    if (dirRepeat == 6 && creation.faceCursor < CREATE_FACE_COUNT - 1) {
        creation.faceCursor += 1;
        playSe(SE_CURSOR);
    }
    if (pressConfirm) {
        playSe(SE_CONFIRM);
        // Faces sit 64 pixels apart on the kao sheet starting at CREATE_FACE_TOP, the same rows
        // that drawFaces shows.
        tpl().portraitY = CREATE_FACE_TOP + 64 * creation.faceCursor;
        goPage(CREATE_RACE);
        return;
    }
    if (pressCancel) {
        playSe(SE_CANCEL);
        // Cancelling on the first page leaves for story select with the page at CREATE_ENTER, so
        // the next visit restarts the music and the fade.
        goPage(CREATE_ENTER);
        leaveScene(SLOT_CREATE, SCENE_STORY_SELECT);
    }
}

void updateRace() {
    if (isUp(dirRepeat) && creation.raceCursor > 0) {
        creation.raceCursor -= 1;
        playSe(SE_CURSOR);
    }
    if (isDown(dirRepeat) && creation.raceCursor < RACE_COUNT - 1) {
        creation.raceCursor += 1;
        playSe(SE_CURSOR);
    }
    if (pressConfirm) {
        playSe(SE_CONFIRM);
        tpl().race = creation.raceCursor;
        goPage(CREATE_NAME);
        return;
    }
    if (pressCancel) {
        playSe(SE_CANCEL);
        goPage(CREATE_FACE);
    }
}

// Pages 4 (name) and 5 (title) share their steps.
void updateTextEntry() {
    // The name page goes back to race and on to title; the title page goes back to name and on to
    // roll.
    const bool name = creation.createPage == CREATE_NAME;
    const int maxBytes = name ? NAME_INPUT_BYTES : TITLE_INPUT_BYTES;
    switch (creation.createSubstate) {
        case 0:
            // Step 0 opens a fresh key input limited to maxBytes, after closing any input left
            // from an earlier pass.
            closeInput();
            creation.textInput = kit::makeKeyInput(maxBytes, true);
            kit::setActiveKeyInput(creation.textInput);
            creation.createSubstate = 1;
            return;
        case 1: {
            // While text is typed every letter key is text (the cancel buttons X and
            // Right Shift among them): only the entry's own Escape steps back.
            const int state = kit::checkKeyInput(creation.textInput);
            if (state == 2) {
                playSe(SE_CANCEL);
                closeInput();
                goPage(name ? CREATE_RACE : CREATE_NAME);
                return;
            }
            if (state != 1) return;
            // The buffer is zeroed and its last byte forced to 0, so the copy below always finds
            // an end.
            char raw[INPUT_BUFFER_BYTES] = {};
            kit::getKeyInputString(raw, creation.textInput);
            raw[INPUT_BUFFER_BYTES - 1] = '\0';
            // copyCp932 trims the text to maxBytes at a whole character.
            copyCp932(creation.enteredText, raw, maxBytes);
            if (creation.enteredText[0] == '\0') {
                creation.createSubstate = 0;  // an empty entry starts over
                return;
            }
            creation.createSubstate = 2;
            askMenuQuestion(TEXT_CREATE_CONFIRM);
            return;
        }
        case 2:
            if (sceneFlag(SLOT_MESSAGE)) return;
            // An answer of 0 commits in the next step; any other answer returns to step 0 for a
            // new entry.
            creation.createSubstate = messageWindow.questionAnswer == 0 ? 3 : 0;
            return;
        default: {
            closeInput();
            char* field = name ? tpl().name : tpl().title;
            // The field is zeroed first, so the text is followed by zeros up to UNIT_NAME_BYTES.
            std::memset(field, 0, UNIT_NAME_BYTES);
            std::memcpy(field, creation.enteredText, std::strlen(creation.enteredText));
            goPage(name ? CREATE_TITLE : CREATE_ROLL);
            return;
        }
    }
}

// Steps 0 and 1 reroll the four pools every frame until confirm freezes them at the values shown.
// Step 2 asks to keep them, and cancel resumes rolling. The last step resets the template and
// opens the stat page. Coming back from the stat page lands on step 0, so the pools are rolled
// again and the template is reset, discarding the points already spent.
void updateRoll() {
    switch (creation.createSubstate) {
        case 0:
        case 1:
            creation.createSubstate = 1;
            if (pressConfirm) {  // the numbers stop at the values on screen
                playSe(SE_ROLL_STOP);
                creation.createSubstate = 2;
                return;
            }
            if (pressCancel) {
                playSe(SE_CANCEL);
                goPage(CREATE_TITLE);
                return;
            }
            playSe(SE_ROLL);
            rollCreatePools();
            return;
        case 2:
            if (pressConfirm) {
                playSe(SE_CONFIRM);
                creation.createSubstate = 3;
            } else if (pressCancel) {
                playSe(SE_CANCEL);
                creation.createSubstate = 1;
            }
            return;
        default:
            resetCreateTemplate(tpl());
            goPage(CREATE_STATS);
            return;
    }
}

// Up and down within 0..last; true when the page should handle left/right this frame.
void moveRow(int32_t& cursor, int32_t last) {
    if (isUp(dirRepeat) && cursor > 0) {
        cursor -= 1;
        playSe(SE_CURSOR);
    } else if (isDown(dirRepeat) && cursor < last) {
        cursor += 1;
        playSe(SE_CURSOR);
    }
}

// Confirm moves on and cancel moves back, checked after the page's own changes for that frame.
void stepBackOrOn(int32_t back, int32_t on) {
    if (pressConfirm) {
        playSe(SE_CONFIRM);
        goPage(on);
    } else if (pressCancel) {
        playSe(SE_CANCEL);
        goPage(back);
    }
}

// Right takes a point while the pool has one and the value is below kStatMax. Left gives the point
// back while the value is at least the rate and above kStatMin. Each point moves the value by the
// row's rate.
void updateStats() {
    moveRow(creation.statCursor, GROWTH_COUNT - 1);
    const int k = creation.statCursor;
    int32_t& v = statValue(k);
    if (dirRepeat == 6 && creation.statusPool > 0 && v < kStatMax[k]) {
        playSe(SE_POINT_UP);
        creation.statusPool -= 1;
        v += kStatRate[k];
    } else if (dirRepeat == 4 && v >= kStatRate[k] && v > kStatMin[k]) {
        playSe(SE_POINT_DOWN);
        creation.statusPool += 1;
        v -= kStatRate[k];
    }
    stepBackOrOn(CREATE_ROLL, CREATE_GROWTH);
}

// Follows the stat page's pattern with growthPool and GROWTH_CEILING. Left needs the value to be
// at least the rate, so it never drops below 0 from a multiple of the rate.
void updateGrowth() {
    moveRow(creation.growthCursor, GROWTH_COUNT - 1);
    const int k = creation.growthCursor;
    int32_t& v = tpl().growthChance[k];
    if (dirRepeat == 6 && creation.growthPool > 0 && v < GROWTH_CEILING) {
        playSe(SE_POINT_UP);
        creation.growthPool -= 1;
        v += kGrowthRate[k];
    } else if (dirRepeat == 4 && v >= kGrowthRate[k]) {
        playSe(SE_POINT_DOWN);
        creation.growthPool += 1;
        v -= kGrowthRate[k];
    }
    stepBackOrOn(CREATE_STATS, CREATE_ATTRIBUTES);
}

// After resetCreateTemplate, affinities start at -50, or 0 for ELEM_NONE. Right needs a point and
// a value below kAttributeMax. Left needs v + 100 >= rate, so on a rate-10 element -90 can still
// go to -100, but -100 can go no lower.
void updateAttributes() {
    moveRow(creation.attributeCursor, ELEMENT_COUNT - 1);
    const int e = creation.attributeCursor;
    int32_t& v = tpl().affinity[e];
    if (dirRepeat == 6 && creation.attributePool > 0 && v < kAttributeMax[e]) {
        playSe(SE_POINT_UP);
        creation.attributePool -= 1;
        v += kAttributeRate[e];
    } else if (dirRepeat == 4 && v + 100 >= kAttributeRate[e]) {
        playSe(SE_POINT_DOWN);
        creation.attributePool += 1;
        v -= kAttributeRate[e];
    }
    stepBackOrOn(CREATE_GROWTH, CREATE_SKILLS);
}

// Up and down follow the technique tab's scroll rule over listed indices. Right raises
// skillWordB[t] and spends costBase while the pool covers it and the template's techCap is below
// CREATE_CAP_MAX. Left lowers it and refunds costBase while techCap is above 0.
void updateSkills() {
    CreationState& c = creation;
    if (isDown(dirRepeat)) {
        if (techniqueListed(c.skillIndex + 1)) {
            playSe(SE_CURSOR);
            c.skillIndex += 1;
            if (c.skillIndex >= CREATE_SKILL_ROWS + c.skillScroll) c.skillScroll += 1;
        }
    } else if (isUp(dirRepeat)) {
        if (c.skillIndex >= 1 && techniqueListed(c.skillIndex - 1)) {
            playSe(SE_CURSOR);
            c.skillIndex -= 1;
            if (c.skillScroll > 0 && c.skillIndex < c.skillScroll) c.skillScroll -= 1;
        }
    }
    const int t = c.skillIndex;
    if (techniqueListed(t)) {
        const int32_t cost = technique(t).costBase;
        const int cap = techCap(tpl(), t);
        if (dirRepeat == 6 && c.skillPool >= cost && cap < CREATE_CAP_MAX) {
            playSe(SE_POINT_UP);
            c.skillPool -= cost;
            tpl().skillWordB[t] += 1;
        } else if (dirRepeat == 4 && cap > 0) {
            playSe(SE_POINT_DOWN);
            c.skillPool += cost;
            tpl().skillWordB[t] -= 1;
        }
    }
    if (pressConfirm) {
        playSe(SE_CONFIRM);
        // Cursor and scroll are cleared, so a return from the register page starts at the top.
        c.skillIndex = 0;
        c.skillScroll = 0;
        goPage(CREATE_REGISTER);
    } else if (pressCancel) {
        playSe(SE_CANCEL);
        goPage(CREATE_ATTRIBUTES);
    }
}

// Takes the first roster slot whose active and id are both 0, copies the template in, marks it
// active, applies the weapon bonus and compacts the roster. If no slot qualifies, no member is
// added.
void registerMember() {
    for (UnitRecord& r : party.roster) {
        if (r.active != 0 || r.id != 0) continue;
        r = tpl();
        r.active = 1;
        applyWeaponBonus(r);
        compactRoster();
        break;
    }
}

// Clears every ailment and refills HP and SP for active members before conditionAfterRest. It runs
// after registerMember, so the new member is included.
void restParty() {
    for (UnitRecord& r : party.roster) {
        if (r.active != 1) continue;
        for (int32_t& a : r.ailment) a = 0;
        r.hp = maxHp(r);
        r.sp = maxSp(r);
    }
    conditionAfterRest();
}

void updateRegister() {
    // Step 0 asks the register question. Later frames wait while the message scene flag is set,
    // and a nonzero answer returns to the skills page.
    if (creation.createSubstate == 0) {
        askMenuQuestion(TEXT_CREATE_REGISTER);
        creation.createSubstate = 1;
        return;
    }
    if (sceneFlag(SLOT_MESSAGE)) return;
    if (messageWindow.questionAnswer != 0) {
        goPage(CREATE_SKILLS);
        return;
    }
    registerMember();
    goPage(CREATE_ENTER);
    // The page is set to CREATE_ENTER before leaving, so the next visit starts again from the
    // music and the fade.
    leaveScene(SLOT_CREATE, SCENE_STORY_SELECT);
    stopMusic();
    restParty();
}

// ---- drawing ----------------------------------------------------------------------

void text(int x, int y, const char* s, int red = 255, int green = 255, int blue = 255) {
    drawShadowText(fonts.fontSmall, x, y, s, red, green, blue);
}

void prompt(const char* s) {
    drawShadowText(fonts.fontMedium, 16, 12, s, 255, 255, 255);
}

// The row cursor at kRowCursorY, with animation frames 80 pixels apart.
void rowCursor(int x, int y) {
    const int f = pulseAnim.frame;
    drawSheetRect(x, y, sheets.window,
                  SheetRect{80 * f, kRowCursorY, 80 * f + 8, kRowCursorY + 10});
}

// A member with a custom face slot draws that face; otherwise it draws a 64-pixel square from the
// kao sheet at portraitX and portraitY.
void drawPortraitOf(int x, int y, const UnitRecord& r) {
    const int slot = customFaceSlot(r.id);
    if (slot != -1) {
        drawCustomFace(slot, x, y);
        return;
    }
    drawSheetRect(x, y, sheets.kao,
                  SheetRect{r.portraitX, r.portraitY, r.portraitX + 64, r.portraitY + 64});
}

void drawFaces() {
    prompt("容姿を選択してください");
    for (int k = 0; k < CREATE_FACE_COUNT; ++k) {
        const int32_t top = CREATE_FACE_TOP + 64 * k;
        drawSheetRect(16 + 72 * k, 96, sheets.kao, SheetRect{0, top, 64, top + 64});
    }
    const int f = pulseAnim.frame;
    // The 66-pixel frame sits one pixel up and left of the 64-pixel face under the cursor, with
    // faces 72 pixels apart.
    drawSheetRect(15 + 72 * creation.faceCursor, 95, sheets.window,
                  SheetRect{66 * f, kFaceFrameY, 66 * f + 66, kFaceFrameY + 66});
}

void drawRaces() {
    prompt("種族を選択してください");
    char line[48];
    for (int k = 0; k < RACE_COUNT; ++k) {
        std::snprintf(line, sizeof(line), "・%s", raceLabel(k));
        drawShadowText(fonts.fontMedium, 32, 48 + 14 * k, line, selColor(k, creation.raceCursor),
                       255, 255);
    }
}

void drawTextEntry() {
    const bool name = creation.createPage == CREATE_NAME;
    prompt(name ? "名前を入力してください" : "職業(異名・二つ名)を入力してください");
    // While the confirm question is open (step 2), the entered text replaces the live input.
    if (creation.createSubstate == 2) {
        char line[64];
        std::snprintf(line, sizeof(line), name ? "名前『%s』" : "職業『%s』", creation.enteredText);
        drawShadowText(fonts.fontMedium, 16, 100, line, 255, 255, 255);
        return;
    }
    if (creation.textInput != -1)
        kit::drawKeyInputString(32, 100, creation.textInput, fonts.fontMedium);
    text(32, 120, "※キーボード入力");
}

void drawRoll() {
    prompt(creation.createSubstate == 2 ? "よければ決定ボタンを押してください"
                                        : "パラメータポイントを決定します");
    char line[64];
    std::snprintf(line, sizeof(line), "Status Point   %8d", creation.statusPool);
    drawShadowText(fonts.fontMedium, 64, 80, line, 255, 255, 255);
    std::snprintf(line, sizeof(line), "Growth Point   %8d", creation.growthPool);
    drawShadowText(fonts.fontMedium, 64, 100, line, 255, 255, 255);
    std::snprintf(line, sizeof(line), "Attribute Point%8d", creation.attributePool);
    drawShadowText(fonts.fontMedium, 64, 120, line, 255, 255, 255);
    // Every label pads to 15 characters, so the %8d pools line up in one column.
    std::snprintf(line, sizeof(line), "%s    %8d", "Skill Point", creation.skillPool);
    drawShadowText(fonts.fontMedium, 64, 140, line, 255, 255, 255);
}

// The thirteen stat rows of pages 8 and 9.
void drawStatRows(const char* title, const char* poolLabel, int32_t pool, int32_t cursor,
                  const int32_t* rates, bool growth) {
    // The growth page reads growthChance and the stat page reads statValue. Rows are 13 pixels
    // apart from y 36, and the arrows sit on the cursor row.
    prompt(title);
    char line[48];
    for (int k = 0; k < GROWTH_COUNT; ++k) {
        const int y = 36 + 13 * k;
        const int red = selColor(k, cursor);
        text(24, y, statLabel(k), red, 255, 255);
        std::snprintf(line, sizeof(line), "%8d", growth ? tpl().growthChance[k] : statValue(k));
        text(80, y, line, red, 255, 255);
    }
    rowCursor(12, 36 + 13 * cursor);
    // The pool, help and rate right of the arrows (which reach x 191).
    text(196, 40, poolLabel);
    std::snprintf(line, sizeof(line), "%18d", pool);
    text(196, 52, line);
    text(196, 80, kStatHelp[cursor]);
    std::snprintf(line, sizeof(line), "Point Rate%4d", rates[cursor]);
    text(196, 96, line);
    text(136, 36 + 13 * cursor, " ←      →");
}

void drawAttributes() {
    prompt("属性を割り振ってください");
    char line[64];
    for (int e = 0; e < ELEMENT_COUNT; ++e) {
        const int y = 36 + 13 * e;
        text(24, y, elementLabel(e), selColor(e, creation.attributeCursor), 255, 255);
        // affinityGrade turns the value into a letter and its colour.
        AffinityGrade g = affinityGrade(tpl().affinity[e]);
        text(80, y, g.letter, g.red, g.green, g.blue);
    }
    rowCursor(12, 36 + 13 * creation.attributeCursor);
    text(100, 36 + 13 * creation.attributeCursor, " ←     →");
    text(24, 150, "Attribute Point");
    std::snprintf(line, sizeof(line), "%18d", creation.attributePool);
    text(24, 162, line);
    std::snprintf(line, sizeof(line), "%s属性の攻防に影響", elementLabel(creation.attributeCursor));
    text(24, 184, line);
    for (int i = 0; i < 9; ++i) text(232, 28 + 12 * i, kLegend[i]);
}

// Draws cap pips 6 pixels apart from the same small sheet square.
void drawCapPips(int x, int y, int cap) {
    for (int i = 0; i < cap; ++i)
        drawSheetRect(x + 6 * i, y, sheets.window, SheetRect{6, 1744, 12, 1750});
}

// Laid out as the technique tab: rows 11 pixels apart, the pips, the arrows of the row
// under the cursor after them and the scroll arrows right of those.
enum : int { SKILL_ROWS_Y = 36, SKILL_ROW_PITCH = 11, SKILL_ARROWS_X = 138, SKILL_SCROLL_X = 192 };

// Rows stop at the first unlisted technique. An unlisted skillIndex draws no rate or description.
void drawSkills() {
    const CreationState& c = creation;
    prompt("スキルを割り振ってください");
    char line[48];
    for (int i = 0; i < CREATE_SKILL_ROWS; ++i) {
        const int t = c.skillScroll + i;
        if (!techniqueListed(t)) break;
        const int y = SKILL_ROWS_Y + SKILL_ROW_PITCH * i;
        text(14, y, technique(t).name, selColor(t, c.skillIndex), 255, 255);
        drawCapPips(80, y + 2, techCap(tpl(), t));
    }
    if (c.skillScroll > 0) text(SKILL_SCROLL_X, SKILL_ROWS_Y, "↑");
    if (techniqueListed(c.skillScroll + CREATE_SKILL_ROWS))
        text(SKILL_SCROLL_X, SKILL_ROWS_Y + SKILL_ROW_PITCH * (CREATE_SKILL_ROWS - 1), "↓");
    const int cursorY = SKILL_ROWS_Y + SKILL_ROW_PITCH * (c.skillIndex - c.skillScroll);
    rowCursor(4, cursorY);
    text(SKILL_ARROWS_X, cursorY, "←      →");
    text(206, 40, "Skill Point");
    std::snprintf(line, sizeof(line), "%10d", c.skillPool);
    text(206, 52, line);
    if (!techniqueListed(c.skillIndex)) return;
    const TechniqueRecord& tr = technique(c.skillIndex);
    std::snprintf(line, sizeof(line), "Skill Rate%4d", tr.costBase);
    text(206, 72, line);
    const char* lines[3] = {tr.conditionText, tr.effectText, tr.levelText};
    for (int k = 0; k < 3; ++k) text(4, 172 + 12 * k, lines[k]);
}

void drawRegister() {
    drawPortraitOf(128, 48, tpl());
    // Centring assumes 7 pixels a byte for the medium font and 5 for the small one, so an 8-byte
    // name starts at 160 - 28 = 132.
    const int nameBytes = static_cast<int>(std::strlen(tpl().name));
    const int titleBytes = static_cast<int>(std::strlen(tpl().title));
    drawShadowText(fonts.fontMedium, 160 - nameBytes * 7 / 2, 118, tpl().name, 255, 255, 255);
    text(160 - titleBytes * 5 / 2, 136, tpl().title);
}

}  // namespace

// Copies at most maxBytes bytes without splitting a two-byte character, so out needs maxBytes + 1
// bytes. With maxBytes 5 and three two-byte characters, n goes to 2 and then 4, and 4 + 2 > 5
// stops it; 4 bytes plus the terminator are copied.
void copyCp932(char* out, const char* text, int maxBytes) {
    int n = 0;
    while (text[n] != '\0') {
        const int width = isLeadByte(static_cast<unsigned char>(text[n])) ? 2 : 1;
        if (width == 2 && text[n + 1] == '\0') break;  // a lone lead byte is no character
        if (n + width > maxBytes) break;
        n += width;
    }
    std::memcpy(out, text, static_cast<size_t>(n));
    out[n] = '\0';
}

// Sets the baseline the pages spend points from: every base stat 1, hit 50, HP base 1, SP base 0,
// growth 0, affinities -50 except ELEM_NONE at 0, and skillWordB cleared.
void resetCreateTemplate(UnitRecord& t) {
    for (int k = 0; k < STAT_COUNT; ++k) t.baseStats[k] = 1;
    t.baseStats[STAT_HIT] = 50;
    t.hpMaxBase = 1;
    t.spMaxBase = 0;
    for (int32_t& g : t.growthChance) g = 0;
    for (int e = 0; e < ELEMENT_COUNT; ++e) t.affinity[e] = e == ELEM_NONE ? 0 : -50;
    for (int32_t& w : t.skillWordB) w = 0;
}

// rand() % n gives 0 to n - 1, so the pools come out as status 16 to 24, growth 4 to 6, attribute
// 28 to 42 and skill 960 to 1440.
void rollCreatePools() {
    creation.statusPool = 16 + std::rand() % 9;
    creation.growthPool = 4 + std::rand() % 3;
    creation.attributePool = 28 + std::rand() % 15;
    creation.skillPool = 960 + std::rand() % 481;
}

// CREATE_ENTER starts the creation music and a fade in, and CREATE_FADE_IN waits for the fade to
// clear its flag before opening the first page. An unknown page falls back to the face page.
void updateCreation() {
    switch (creation.createPage) {
        case CREATE_ENTER:
            stopMusic();
            playMp3Loop(MP3_CREATE);
            fade.fadeInActive = 1;
            goPage(CREATE_FADE_IN);
            return;
        case CREATE_FADE_IN:
            if (!fade.fadeInActive) goPage(CREATE_FACE);
            return;
        case CREATE_FACE:
            updateFace();
            return;
        case CREATE_RACE:
            updateRace();
            return;
        case CREATE_NAME:
        case CREATE_TITLE:
            updateTextEntry();
            return;
        case CREATE_ROLL:
            updateRoll();
            return;
        case CREATE_STATS:
            updateStats();
            return;
        case CREATE_GROWTH:
            updateGrowth();
            return;
        case CREATE_ATTRIBUTES:
            updateAttributes();
            return;
        case CREATE_SKILLS:
            updateSkills();
            return;
        case CREATE_REGISTER:
            updateRegister();
            return;
        default:
            goPage(CREATE_FACE);
            return;
    }
}

void drawCreation() {
    drawSheetRect(0, 0, sheets.zengamen, kBackground);
    switch (creation.createPage) {
        // The fade in already draws the face page, so that page fades into view.
        case CREATE_FADE_IN:
        case CREATE_FACE:
            drawFaces();
            return;
        case CREATE_RACE:
            drawRaces();
            return;
        case CREATE_NAME:
        case CREATE_TITLE:
            drawTextEntry();
            return;
        case CREATE_ROLL:
            drawRoll();
            return;
        case CREATE_STATS:
            drawStatRows("ステータスを割り振ってください", "Status Point", creation.statusPool,
                         creation.statCursor, kStatRate, false);
            return;
        case CREATE_GROWTH:
            drawStatRows("成長性を割り振ってください", "Growth Point", creation.growthPool,
                         creation.growthCursor, kGrowthRate, true);
            return;
        case CREATE_ATTRIBUTES:
            drawAttributes();
            return;
        case CREATE_SKILLS:
            drawSkills();
            return;
        case CREATE_REGISTER:
            drawRegister();
            return;
        default:
            return;
    }
}

// Clears every field, then copies the starting template from unitTemplates[CREATE_TEMPLATE].
void resetCreation() {
    creation = CreationState{};
    creation.createTemplate = unitTemplates[CREATE_TEMPLATE];
}
