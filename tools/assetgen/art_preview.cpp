// SPDX-License-Identifier: GPL-3.0-or-later
// Preview pictures for whoever draws the sheets (vesk-assetgen --png): mock-ups of
// screens put together the way the game cuts the sheets, enlarged two times.
#include "tools/assetgen/art_preview.h"

#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_vuve.h"

namespace art {

namespace {

// Nearest-neighbour enlargement: output pixel (x, y) reads source pixel (x / k, y / k). With k =
// 2, output columns 0 and 1 both take source column 0, so the result is exactly k times wider and
// taller. k must be positive.
Canvas scaled(const Canvas& c, int k) {
    Canvas out(c.w * k, c.h * k, 0);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.px[static_cast<size_t>(y) * out.w + x] = c.get(x / k, y / k);
    return out;
}

// Copies the w×h window at (x, y) onto a fresh canvas filled with bg. Source pixels equal to key
// are skipped, so keyed areas show bg and are easy to see in the preview.
Canvas crop(const Canvas& c, int x, int y, int w, int h, uint32_t key, uint32_t bg) {
    Canvas out(w, h, bg);
    out.blit(c, x, y, w, h, 0, 0, false, key);
    return out;
}

// Blends a rectangle the way the game draws backings (alpha 0..255).
void blend(Canvas& dst, const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, int alpha) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = src.get(sx + x, sy + y);
            // Only the fixed KEY colour is treated as transparent here, whatever key the sheet
            // uses. Destinations off the canvas are skipped before get or set is called.
            if (c == KEY || !dst.inside(dx + x, dy + y)) continue;
            // mix takes a 0..1 fraction, so the alpha of 128 used below gives t ≈ 0.502, about
            // half way between the backdrop and the window pixel.
            dst.set(dx + x, dy + y, mix(dst.get(dx + x, dy + y), c, alpha / 255.0));
        }
}

}  // namespace

bool writePreviews(const std::string& dir, const std::map<std::string, Canvas>& sheets) {
    // std::map::at throws std::out_of_range for an absent name, so every sheet named below must be
    // in the map.
    auto sheet = [&](const char* n) -> const Canvas& { return sheets.at(n); };
    bool ok = true;
    // writeFile sits on the left of &&, so every file is still written after an earlier failure.
    // ok ends up true only if all writes succeeded.
    auto put = [&](const std::string& name, const Canvas& c) { ok = writeFile(dir + "/" + name + ".png", toPng(c)) && ok; };

    // Title screen.
    {
        const Canvas& bg = sheet("zengamenhaikeiExQRM");
        const Canvas& moji = sheet("moji");
        Canvas s(320, 240, 0);
        // Full-screen rows are stacked 240 pixels apart, so row r starts at y = 240 * r.
        s.blit(bg, 0, 240 * layout::BG_ROW_TITLE, 320, 240, 0, 0);
        // Later blits draw over earlier ones, so the order of these calls is the layering order of
        // the mock-up.
        s.blit(moji, 0, 480, 320, 64, 0, 0, false, KEY_MOJI);
        s.blit(moji, 160, 352, 80, 16, 124, 120, false, KEY_MOJI);
        s.blit(moji, 0, 368, 48, 48, 140, 140, false, KEY_MOJI);
        s.blit(moji, 48, 384, 48, 16, 140, 156, false, KEY_MOJI);
        s.blit(moji, 0, 448, 108, 14, 110, 220, false, KEY_MOJI);
        put("screen_title", scaled(s, 2));
        put("moji_2x", scaled(crop(moji, 0, 340, 320, 332, KEY_MOJI, rgb(60, 60, 60)), 2));
    }
    // Full-screen rows as a contact sheet: 4 per line at half... full size.
    {
        const Canvas& bg = sheet("zengamenhaikeiExQRM");
        // 48 rows at 4 per line need 12 lines, hence 240 * 12. Row r lands at column r % 4 and
        // line r / 4, so r = 5 goes to (320, 240). The result is written unscaled.
        Canvas s(320 * 4, 240 * 12, 0);
        for (int r = 0; r < 48; ++r) s.blit(bg, 0, 240 * r, 320, 240, 320 * (r % 4), 240 * (r / 4));
        put("fullscreen_contact", s);
    }
    // Battle backgrounds as a contact sheet, 4 per line.
    {
        const Canvas& bg = sheet("batlhaikei");
        // Integer division drops any partial row at the bottom of the sheet.
        const int rows = bg.h / 240;
        // (rows + 3) / 4 rounds up, so 13 rows get 4 lines and the last line holds one picture.
        Canvas s(320 * 4, 240 * ((rows + 3) / 4), 0);
        for (int r = 0; r < rows; ++r) s.blit(bg, 0, 240 * r, 320, 240, 320 * (r % 4), 240 * (r / 4));
        put("battle_contact", s);
    }
    // Message window over the town street with a portrait.
    {
        const Canvas& bg = sheet("zengamenhaikeiExQRM");
        const Canvas& win = sheet("window");
        const Canvas& kao = sheet("kao");
        Canvas s(320, 240, 0);
        s.blit(bg, 0, 240 * layout::BG_ROW_TOWN_STREET, 320, 240, 0, 0);
        // Each blend is followed by a blit of the same size at the same place: one region is laid
        // over the backdrop at half strength, then the next region is drawn over it.
        blend(s, win, 0, 912, 320, 64, 0, 176, 128);
        s.blit(win, 0, 976, 320, 64, 0, 176);
        blend(s, win, 0, 272, 320, 19, 0, 183 + 18, 128);
        s.blit(win, 0, 291, 320, 19, 0, 183 + 18);
        // The 66×66 frame is placed one pixel up and left of the 64×64 portrait at (4, 108), so it
        // rims the portrait by one pixel on every side.
        s.blit(win, 66, 536, 66, 66, 4 - 1, 108 - 1);
        s.blit(kao, 0, 0, 64, 64, 4, 108);
        blend(s, win, 0, 1152, 128, 134, 2, 2, 128);
        s.blit(win, 0, 1286, 128, 134, 2, 2);
        blend(s, win, 0, 1040, 320, 54, 0, 0, 128);
        s.blit(win, 0, 1094, 320, 54, 0, 0);
        blend(s, win, 0, 1420, 96, 64, 200, 40, 128);
        s.blit(win, 0, 1484, 96, 64, 200, 40);
        // Seven 8×8 cells are taken side by side from y = 80 and spaced 10 pixels apart on screen.
        for (int a = 0; a < 7; ++a) s.blit(win, 8 * a, 80, 8, 8, 140 + 10 * a, 20);
        // Eight 8×8 cells are read down the column at x = 312 and laid out in a row.
        for (int e = 0; e < 8; ++e) s.blit(win, 312, 8 * e, 8, 8, 140 + 10 * e, 32);
        s.blit(win, 0, 720, 61, 3, 140, 44);
        s.blit(win, 1, 723, 40, 1, 141, 45);
        s.blit(win, 0, 704, 52, 3, 140, 50);
        s.blit(win, 1, 708, 30, 1, 141, 51);
        s.blit(win, 12, 152, 6, 5, 132, 60);
        put("screen_message", scaled(s, 2));
        put("window_top_2x", scaled(crop(win, 0, 0, 320, 800, KEY, rgb(90, 90, 90)), 2));
        put("window_panels", crop(win, 0, 880, 320, 920, KEY, rgb(90, 90, 90)));
    }
    // Faces: the named rows, enlarged.
    {
        const Canvas& kao = sheet("kao");
        // 24 strips of 64 pixels: the first 20 face rows, then 4 rows starting at
        // FACE_ROW_CREATION_FIRST.
        Canvas s(320, 64 * 24, rgb(70, 80, 90));
        for (int r = 0; r < 20; ++r) s.blit(kao, 0, 64 * r, 320, 64, 0, 64 * r);
        for (int r = 0; r < 4; ++r) s.blit(kao, 0, 64 * (layout::FACE_ROW_CREATION_FIRST + r), 320, 64, 0, 64 * (20 + r));
        // The 24 strips are split into three pages of 8: strips 0–7, 8–15 and 16–23.
        put("faces_a_2x", scaled(crop(s, 0, 0, 320, 64 * 8, KEY, rgb(70, 80, 90)), 2));
        put("faces_b_2x", scaled(crop(s, 0, 64 * 8, 320, 64 * 8, KEY, rgb(70, 80, 90)), 2));
        put("faces_c_2x", scaled(crop(s, 0, 64 * 16, 320, 64 * 8, KEY, rgb(70, 80, 90)), 2));
    }
    // Random-pit floors shaped with each tile set, drawn with the tiles.
    {
        const Canvas& tiles = sheet("new_map_ex");
        for (int f : {layout::DUNGEON_F_EARTH, layout::DUNGEON_F_STONE, layout::DUNGEON_F_MOSS, layout::DUNGEON_F_ICE,
                      layout::DUNGEON_F_DEMON}) {
            // Seeding with 7 + f makes each set's floor repeatable from run to run and different
            // from the other sets.
            const ShapedFloor fl = shapeFloor(f, 30, 24, 7u + static_cast<uint32_t>(f));
            Canvas s(fl.w * 16, fl.h * 16, rgb(16, 12, 20));
            for (int y = 0; y < fl.h; ++y)
                for (int x = 0; x < fl.w; ++x) {
                    const int id = fl.at(x, y);
                    // Ids of 0 or less stay background. A tile id maps to a 20-wide grid of
                    // 16-pixel cells, so id 45 is read from column 5, row 2, at (80, 32).
                    if (id > 0) s.blit(tiles, (id % 20) * 16, (id / 20) * 16, 16, 16, x * 16, y * 16);
                }
            put("vuve_" + std::to_string(f), s);
            // Only the top-left 14×10 tiles are enlarged three times.
            put("vuve_" + std::to_string(f) + "_3x", scaled(crop(s, 0, 0, 14 * 16, 10 * 16, KEY, 0), 3));
        }
        {
            // each set's cells as the sheet holds them: F-120 .. F+3 (four columns, seven rows)
            Canvas all(5 * 72, 112, rgb(255, 0, 255));
            int k = 0;
            for (int f : {layout::DUNGEON_F_EARTH, layout::DUNGEON_F_STONE, layout::DUNGEON_F_MOSS,
                          layout::DUNGEON_F_ICE, layout::DUNGEON_F_DEMON})
                all.blit(tiles, 0, (f / 20 - 6) * 16, 64, 112, 72 * k++, 0);
            put("vuve_cells_4x", scaled(all, 4));
        }
        // Four tile rows starting at tile row 231.
        put("tiles_town_2x", scaled(crop(tiles, 0, 231 * 16, 320, 4 * 16, KEY, rgb(255, 0, 255)), 2));
        put("tiles_field_3x", scaled(crop(tiles, 0, 245 * 16, 320, 4 * 16, KEY, rgb(255, 0, 255)), 3));
        put("tiles_cave_3x", scaled(crop(tiles, 0, 315 * 16, 320, 2 * 16, KEY, rgb(255, 0, 255)), 3));
    }
    {
        const Canvas& fl = sheet("flmap");
        Canvas s(320, 240, 0);
        // The second 240-pixel band is drawn first. put encodes scaled(s, 2) before s is
        // overwritten by band 0, so the canvas can be reused.
        s.blit(fl, 0, 240, 320, 240, 0, 0);
        put("worldmap_2x", scaled(s, 2));
        s.blit(fl, 0, 0, 320, 240, 0, 0);
        put("worldmap_fog", s);
        put("chr64", crop(sheet("chr64"), 0, 0, sheet("chr64").w, sheet("chr64").h, KEY, rgb(90, 110, 90)));
    }
    // Only the leftmost 144 columns, at full sheet height.
    put("minichr_3x", scaled(crop(sheet("minichr"), 0, 0, 144, sheet("minichr").h, KEY, rgb(100, 140, 90)), 3));
    return ok;
}

}  // namespace art
