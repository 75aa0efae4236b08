// SPDX-License-Identifier: GPL-3.0-or-later
// The picture sheets: loaded once at start-up and kept for the whole run. Scenes draw
// rectangles of them. Every handle is -1 until its sheet has loaded.
#pragma once

#include <cstdint>

constexpr int MAP_TILE_COUNT = 7500;  // 16 x 16 tiles of new_map_ex.enc, 20 per row
constexpr int MAP_TILE_COLUMNS = 20;
constexpr int MAP_TILE_ROWS = 375;
constexpr int MAP_TILE_SIZE = 16;
constexpr int CUSTOM_FACE_COUNT = 20;  // face numbers 80..99
constexpr int CUSTOM_FACE_FIRST = 80;
constexpr int CUSTOM_FACE_SIZE = 64;
// The custom face the game ships is a template for the player to paint over, not a
// face: its BMP header's reserved bytes (offset 6..9) carry this mark, which a paint
// program does not keep when it saves the player's picture. A marked file fills no slot.
constexpr char CUSTOM_FACE_TEMPLATE_MARK[4] = {'V', 'S', 'K', 'T'};
constexpr int CUSTOM_FACE_MARK_OFFSET = 6;

struct SheetHandles {
    int32_t chr64;       // battle sprites of characters and monsters
    int32_t minichr;     // field characters
    int32_t batlhaikei;  // battle backgrounds
    int32_t moji;        // lettering
    int32_t at;          // attack and effect animations, battle banners
    int32_t zengamen;    // full-screen pictures, 320 x 240 each, row n at y = 240 n
    int32_t flmap;       // destination maps
    int32_t window;      // window panels, frames, cursors, small icons
    int32_t wanaanime;   // trap animation
    int32_t kao;         // face portraits
    int32_t effect;      // field effects and full-screen effect pictures
    int32_t mapTiles[MAP_TILE_COUNT];
    int32_t customFaces[CUSTOM_FACE_COUNT];
};

extern SheetHandles sheets;

// Puts every handle back to -1 (start-up value; tests call it to start clean).
void resetSheets();

// Reads and decodes an .enc file and makes a kit image of it. On failure writes a
// message to the standard output and returns -1.
int32_t loadSheet(const char* path);
// Same, but cuts the picture into the 7500 map tiles of sheets.mapTiles. On failure
// the tiles keep their values (-1 after a reset).
void loadTileSheet(const char* path);
// Loads every sheet from the data directory (see base/paths.h), in a fixed order,
// each with its transparent colour.
void loadAllSheets();

// Custom face slot of a character's face number: faceNumber - 80 for 80..99 when that
// slot holds an image, else -1 (the face comes from the face sheet).
int customFaceSlot(int faceNumber);
// Draws the 64 x 64 top-left rectangle of the custom face in `slot` at (x, y).
void drawCustomFace(int slot, int x, int y);
