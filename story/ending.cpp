// SPDX-License-Identifier: GPL-3.0-or-later
#include "story/ending.h"

#include <cstring>

#include "assets/sheets.h"
#include "assets/sound.h"
#include "base/draw.h"
#include "base/input.h"
#include "base/scene.h"
#include "data/inventory.h"

// The ending's whole state; resetEnding restores the defaults, whose ENDING_START makes the next
// update run start().
EndingState ending;

namespace {

// The band of the full-screen sheet drawn blended behind the walking member, at kWalkBandY.
constexpr SheetRect kWalkBand = {0, 0, 320, 72};
// The title lettering is drawn every frame at logoYInt, which starts at 240 (below the 240-pixel
// picture) and only rises once the roll has passed.
constexpr SheetRect kLogo = {0, 480, 320, 544};
constexpr int32_t kWalkBandY = 164;
constexpr int32_t kWalkY = 160;
// The logo rises until logoYInt reaches 4 and is then held there.
constexpr int32_t kLogoStopY = 4;

// For one credit kind: the space before and after its line, the column grid its text is centred
// on, and its colour.
struct KindStyle {
    int32_t kind;
    int32_t before, after;
    int32_t columns, columnWidth;
    int32_t red, green, blue;
};
// Example: a heading line adds 128 + 64 = 192 pixels to the roll, and an entry of 15 bytes sits at
// 7 * ((46 - 15) / 2) = 105.
constexpr KindStyle kStyles[] = {
    {CREDIT_HEADING, 128, 64, 40, 8, 0, 255, 0},
    {CREDIT_SECTION, 56, 32, 46, 7, 0, 255, 255},
    {CREDIT_ENTRY, 24, 24, 46, 7, 255, 255, 255},
    {CREDIT_SUBLINE, 0, 0, 68, 5, 0, 0, 255},
};

const KindStyle* styleOf(int32_t kind) {
    for (const KindStyle& s : kStyles)
        if (s.kind == kind) return &s;
    // CREDIT_EMPTY has no row, so the padding records at the end of the roll take no space.
    return nullptr;  // empty records (and unknown kinds) draw nothing
}

// Headings use the title font, sublines the small font, and sections and entries the large one.
int32_t fontOf(int32_t kind) {
    if (kind == CREDIT_HEADING) return fonts.fontTitle;
    if (kind == CREDIT_SUBLINE) return fonts.fontSmall;
    return fonts.fontLarge;
}

// The member on stage, or null when this picture has no walk-in or the row is empty.
UnitRecord* walkingMember() {
    const CreditPicture& p = ending.creditPictures[ending.pictureIndex];
    if (p.walkIn == -1) return nullptr;
    // walkMember counts up by one after each finished walk-in, so it picks roster rows in order.
    if (ending.walkMember < 0 || ending.walkMember >= ROSTER_SIZE) return nullptr;
    UnitRecord& r = party.roster[ending.walkMember];
    return r.id != 0 ? &r : nullptr;
}

void startAnimation(UnitRecord& r, int32_t kind) {
    r.animKind = kind;
    r.battleFlags[kind] = 1;
    // A tick of -1 makes the first step land on tick 0.
    r.animTick = -1;
    r.animStep = 0;
}

// One frame of a member's sprite animation: the frame list of `animKind` with its
// ticks; when the list ends its battle flag clears and it starts over.
void stepMemberAnimation(UnitRecord& r) {
    // Kinds outside 0..3 fall back to 0. The frames of a kind sit in animLists[kind], and their
    // starting ticks sit in animLists[4 + kind]. The tick word after the last frame is the end of
    // the list. Example: frames {3, 4, -1} with ticks {0, 6, 12} give n = 2 and end = 12. Tick 7
    // shows frame 4. Tick 12 clears the flag and goes back to frame 3.
    int32_t kind = (r.animKind >= 0 && r.animKind < 4) ? r.animKind : 0;
    const int32_t* frames = r.animLists[kind];
    const int32_t* ticks = r.animLists[4 + kind];
    int n = 0;
    while (n < ANIM_LIST_WORDS - 1 && frames[n] != -1) ++n;
    int32_t end = n > 0 ? ticks[n] : 0;
    // A missing or non-positive end becomes 1, so the list still closes.
    if (end <= 0) end = 1;
    r.animTick += 1;
    if (r.animTick >= end) {
        r.battleFlags[kind] = 0;
        r.animTick = 0;
        r.animStep = 0;
        r.battleFrame = n > 0 ? frames[0] : 0;
        return;
    }
    int i = 0;
    while (i + 1 < n && ticks[i + 1] <= r.animTick) ++i;
    r.animStep = i;
    r.battleFrame = n > 0 ? frames[i] : 0;
}

void endPicture() {
    ending.endingCounter = 0;
    // Index 20 is the last of 21 pictures, so it gets no fade-out.
    if (ending.pictureIndex >= CREDIT_PICTURE_COUNT - 1) {
        ending.endingState = ENDING_LOGO;  // the last picture stays
        return;
    }
    fadeOutInPlace();
    // updateEnding waits in ENDING_CHANGING for the fade-out to end, then moves to the next
    // picture and starts a fade-in.
    ending.endingState = ENDING_CHANGING;
}

// Runs on the first update after a reset. It copies the built-in roll and pictures into the state,
// and puts the roll and logo at y 240, just below the screen.
void start() {
    ending.endingCounter = 0;
    ending.pictureIndex = 0;
    ending.walkX = WALK_START_X;
    ending.scrollY = 240.0;
    ending.scrollYInt = 240;
    ending.logoY = 240.0;
    ending.logoYInt = 240;
    ending.walkMember = 0;
    playMidiOnce(MIDI_ENDING);
    std::memcpy(ending.creditLines, creditLineData, sizeof(ending.creditLines));
    std::memcpy(ending.creditPictures, creditPictureData, sizeof(ending.creditPictures));
    // Measured here as well as by every draw, so the roll's end never depends on a
    // draw having run first.
    ending.creditsHeight = creditsHeightOf(ending.creditLines, CREDIT_LINE_COUNT);
    ending.endingState = ENDING_PICTURE;
}

void updatePicture() {
    UnitRecord* member = walkingMember();
    if (member == nullptr) {
        if (ending.endingCounter >= PICTURE_FRAMES) endPicture();
        return;
    }
    // The member walks 8 pixels a frame from -64 to 240, which takes 38 counted frames.
    if (ending.walkX < WALK_END_X) ending.walkX += WALK_STEP;
    if (ending.walkX >= WALK_END_X) {
        startAnimation(*member, 1);
        ending.endingState = ENDING_MEMBER;
        // The counter starts again on arrival, so a walk-in picture lasts its walk plus 300
        // counted frames.
        ending.endingCounter = 0;
    }
}

void updateMember() {
    UnitRecord* member = walkingMember();
    if (member == nullptr) {  // the row emptied under us: finish the picture plainly
        if (ending.endingCounter >= PICTURE_FRAMES) endPicture();
        return;
    }
    // Waits while animation 1 plays. Its flag is cleared only by stepMemberAnimation in
    // drawEnding, and the counter keeps running meanwhile, so the picture ends 300 frames after
    // arrival or when the animation ends, whichever is later.
    if (member->battleFlags[1] != 0) return;
    if (member->animKind != 0) startAnimation(*member, 0);
    if (ending.endingCounter >= PICTURE_FRAMES) {
        endPicture();
        ending.walkX = WALK_START_X;
        ending.walkMember += 1;
    }
}

void updateLogo() {
    // The roll has passed once the scroll has gone above -creditsHeight. Example: with 3608
    // pixels, scrollY must fall from 240 to -3608, which at 0.5 a frame takes 7696 frames.
    if (-ending.scrollYInt < ending.creditsHeight) return;
    // At 0.5 a frame the logo needs 472 counted frames to go from 240 to 4.
    ending.logoY -= 0.5;
    ending.logoYInt = static_cast<int32_t>(ending.logoY);
    if (ending.logoYInt > kLogoStopY) return;
    ending.logoYInt = kLogoStopY;
    if (pressConfirm || pressCancel) ending.endingState = ENDING_LEAVING;
}

// The state goes back to ENDING_START, so entering the ending again replays it from the start.
void leave() {
    ending.endingState = ENDING_START;
    leaveScene(SLOT_ENDING, SCENE_STORY_SELECT);
    UnitRecord& leader = party.roster[0];
    leader.hp = leader.hpMaxBase;
    leader.ailment[AILMENT_DEATH] = 0;
}

}  // namespace

// Centring counts bytes (strnlen), and integer division rounds the half-difference down.
CreditLayout creditLayout(const CreditLine& line) {
    const KindStyle* s = styleOf(line.kind);
    if (s == nullptr) return CreditLayout{0, 0, 0};
    int32_t length = static_cast<int32_t>(strnlen(line.text, CREDIT_TEXT_BYTES));
    return CreditLayout{s->before, s->after, s->columnWidth * ((s->columns - length) / 2)};
}

// Adds up the same before and after spacing that drawEnding steps through, so both give the same
// height.
int32_t creditsHeightOf(const CreditLine* lines, int count) {
    int32_t y = 0;
    for (int i = 0; i < count; ++i) {
        CreditLayout l = creditLayout(lines[i]);
        y += l.spaceBefore + l.spaceAfter;
    }
    return y;
}

void updateEnding() {
    if (ending.endingState == ENDING_START) {
        start();
        return;
    }
    // The roll scrolls on every frame after the start, even during fades. The picture clock below
    // only counts when no fade-in runs.
    ending.scrollY -= 0.5;
    ending.scrollYInt = static_cast<int32_t>(ending.scrollY);
    if (ending.endingState == ENDING_CHANGING) {
        if (fade.fadeOutActive) return;
        fade.fadeInActive = 1;
        ending.endingState = ENDING_PICTURE;
        ending.pictureIndex += 1;
        return;
    }
    if (fade.fadeInActive) return;
    ending.endingCounter += 1;
    switch (ending.endingState) {
        case ENDING_PICTURE:
            updatePicture();
            return;
        case ENDING_MEMBER:
            updateMember();
            return;
        case ENDING_LOGO:
            updateLogo();
            return;
        case ENDING_LEAVING:
            leave();
            return;
        default:
            return;
    }
}

void drawEnding() {
    const CreditPicture& picture = ending.creditPictures[ending.pictureIndex];
    if (picture.backgroundY != -1)
        drawSheetRect(0, 0, sheets.zengamen,
                      SheetRect{0, picture.backgroundY, 320, picture.backgroundY + 240});

    // Lines are laid out from the top of the roll and drawn offset by scrollYInt. The total is
    // stored again on each draw.
    int32_t y = 0;
    for (const CreditLine& line : ending.creditLines) {
        const KindStyle* s = styleOf(line.kind);
        if (s == nullptr) continue;
        CreditLayout l = creditLayout(line);
        y += l.spaceBefore;
        drawShadowText(fontOf(line.kind), l.x, y + ending.scrollYInt, line.text, s->red, s->green,
                       s->blue);
        y += l.spaceAfter;
    }
    ending.creditsHeight = y;

    if (ending.endingState != ENDING_START) {
        if (UnitRecord* m = walkingMember()) {
            drawSheetRectBlend(0, kWalkBandY, sheets.zengamen, kWalkBand, 1, 128);
            // The member's animation advances once per drawn frame, and updateMember's wait
            // depends on this.
            stepMemberAnimation(*m);
            // The source cell is column (sheetColumn + battleFrame) of the member's row on the
            // character sheet.
            int32_t left = (m->sheetColumn + m->battleFrame) * m->cellWidth;
            int32_t top = m->sheetRow * m->cellHeight;
            drawSheetRect(ending.walkX, kWalkY, sheets.chr64,
                          SheetRect{left, top, left + m->cellWidth, top + m->cellHeight});
            // The portrait appears only once the arrival animation is over. A custom face slot is
            // used if one exists; otherwise a 64 by 64 cell of the face sheet is drawn.
            if (ending.endingState == ENDING_MEMBER && m->battleFlags[1] == 0) {
                int slot = customFaceSlot(m->id);
                if (slot != -1)
                    drawCustomFace(slot, 4, 168);
                else
                    drawSheetRect(4, 168, sheets.kao,
                                  SheetRect{m->portraitX, m->portraitY, m->portraitX + 64,
                                            m->portraitY + 64});
            }
        }
    }
    drawSheetRect(0, ending.logoYInt, sheets.moji, kLogo);
}

void resetEnding() {
    ending = EndingState{};
}
