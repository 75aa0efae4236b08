// SPDX-License-Identifier: GPL-3.0-or-later
// The ending (SCENE_ENDING): a staff roll scrolls up at half a pixel per frame over a
// series of full-screen pictures that advance on a 300-frame clock; on some pictures a
// company member walks in, plays an animation and shows a portrait. When the roll has
// passed, the title lettering rises and a key press leads to the story select.
#pragma once

#include <cstdint>

enum : int32_t {
    CREDIT_LINE_COUNT = 76,
    CREDIT_TEXT_BYTES = 84,
    CREDIT_PICTURE_COUNT = 21,
    PICTURE_FRAMES = 300,
    WALK_START_X = -64,
    WALK_END_X = 240,
    WALK_STEP = 8,
    MIDI_ENDING = 61,
};

enum : int32_t {
    CREDIT_EMPTY = 0,
    CREDIT_HEADING = 1,
    CREDIT_SECTION = 2,
    CREDIT_ENTRY = 10,
    CREDIT_SUBLINE = 11,
};

enum : int32_t {
    ENDING_START = 0,
    ENDING_PICTURE = 1,
    ENDING_MEMBER = 2,
    ENDING_CHANGING = 3,
    ENDING_LOGO = 4,
    ENDING_LEAVING = 5,
};

struct CreditLine {
    int32_t kind;
    char text[CREDIT_TEXT_BYTES];
};
static_assert(sizeof(CreditLine) == 88);

struct CreditPicture {
    int32_t backgroundY;  // top of the picture on the full-screen sheet; -1 = none
    int32_t walkIn;       // 0 = a member walks in during this picture, -1 = not
    int32_t unused;
};
static_assert(sizeof(CreditPicture) == 12);

// The built-in staff roll and picture series (ending_credits.cpp).
extern const CreditLine creditLineData[CREDIT_LINE_COUNT];
extern const CreditPicture creditPictureData[CREDIT_PICTURE_COUNT];

struct EndingState {
    int32_t endingState = ENDING_START;
    int32_t endingCounter = 0;
    int32_t pictureIndex = 0;
    int32_t walkMember = 0;
    int32_t walkX = WALK_START_X;
    double scrollY = 240.0;
    int32_t scrollYInt = 240;
    double logoY = 240.0;
    int32_t logoYInt = 240;
    int32_t creditsHeight = 0;
    CreditLine creditLines[CREDIT_LINE_COUNT] = {};
    CreditPicture creditPictures[CREDIT_PICTURE_COUNT] = {};
};
extern EndingState ending;

// Layout of one staff-roll line.
struct CreditLayout {
    int32_t spaceBefore;
    int32_t spaceAfter;
    int32_t x;  // centred on the kind's column grid
};
CreditLayout creditLayout(const CreditLine& line);
// Height of a whole roll as the draw measures it.
int32_t creditsHeightOf(const CreditLine* lines, int count);

void updateEnding();
void drawEnding();
void resetEnding();
