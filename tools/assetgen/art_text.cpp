// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/art_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <cstdio>
#include <map>
#include <vector>

namespace art {

namespace {

// This directory holds the M+ bitmap font files opened in fonts().
constexpr const char* kMisc = "/usr/share/fonts/X11/misc/";

// Holds the library and the eight faces opened once. ok is false until fonts() finishes with every
// face opened. Nothing here releases them.
struct Fonts {
    FT_Library lib = nullptr;
    FT_Face wide10 = nullptr, half10 = nullptr, wide12 = nullptr, half12 = nullptr;
    FT_Face wide12b = nullptr, half12b = nullptr, mincho = nullptr, gothic = nullptr;
    bool ok = false;
};

// On failure it prints a message, clears *ok and returns null. Success leaves *ok untouched, so
// one failure among several calls sticks. rawCharmap selects the face's first charmap; the wide M+
// faces are then indexed by JIS row/cell codes instead of Unicode.
FT_Face open(FT_Library lib, const std::string& path, bool rawCharmap, bool* ok) {
    FT_Face f = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &f)) {
        std::fprintf(stderr, "vesk-assetgen: cannot open font %s\n", path.c_str());
        *ok = false;
        return nullptr;
    }
    if (rawCharmap && f->num_charmaps > 0) FT_Set_Charmap(f, f->charmaps[0]);
    return f;
}

Fonts& fonts() {
    static Fonts F;
    // tried makes loading happen once. Later calls return the same result even after a failure.
    static bool tried = false;
    if (tried) return F;
    tried = true;
    // If the library cannot start, no face is opened and ok keeps its false default.
    if (FT_Init_FreeType(&F.lib)) return F;
    bool ok = true;
    const std::string m = kMisc;
    F.wide10 = open(F.lib, m + "mplus_j10r.pcf.gz", true, &ok);
    F.half10 = open(F.lib, m + "mplus_f10r.pcf.gz", false, &ok);
    F.wide12 = open(F.lib, m + "mplus_j12r.pcf.gz", true, &ok);
    F.half12 = open(F.lib, m + "mplus_f12r.pcf.gz", false, &ok);
    F.wide12b = open(F.lib, m + "mplus_j12b.pcf.gz", true, &ok);
    F.half12b = open(F.lib, m + "mplus_f12b.pcf.gz", false, &ok);
    F.mincho = open(F.lib, "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", false, &ok);
    F.gothic = open(F.lib, "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", false, &ok);
    F.ok = ok;
    return F;
}

// The lead byte sets the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, otherwise
// four. Each following byte adds its low six bits, and a sequence cut off at the string's end uses
// what is there. For example, C3 A9 gives (3 << 6) | 0x29 = 0xE9.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t b = static_cast<uint8_t>(s[i]);
        uint32_t cp;
        int n;
        if (b < 0x80) cp = b, n = 1;
        else if ((b >> 5) == 6) cp = b & 0x1F, n = 2;
        else if ((b >> 4) == 14) cp = b & 0x0F, n = 3;
        else cp = b & 0x07, n = 4;
        for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<uint8_t>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

// JIS X 0208 row/cell code of a character, through EUC-JP; 0 when it has none.
uint32_t jisCode(uint32_t cp) {
    // Misses are cached as 0 too, so each code point is converted at most once.
    static std::map<uint32_t, uint32_t> cache;
    auto it = cache.find(cp);
    if (it != cache.end()) return it->second;
    char in[4];
    size_t inLen = 0;
    // The code point is re-encoded as two bytes below 0x800 and as three otherwise. A new iconv
    // descriptor is opened for each uncached character.
    if (cp < 0x800) {
        in[0] = static_cast<char>(0xC0 | (cp >> 6));
        in[1] = static_cast<char>(0x80 | (cp & 0x3F));
        inLen = 2;
    } else {
        in[0] = static_cast<char>(0xE0 | (cp >> 12));
        in[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        in[2] = static_cast<char>(0x80 | (cp & 0x3F));
        inLen = 3;
    }
    char outBuf[8];
    char* ip = in;
    char* op = outBuf;
    size_t il = inLen, ol = sizeof outBuf;
    uint32_t code = 0;
    iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    if (cd != reinterpret_cast<iconv_t>(-1)) {
        // Only a two-byte EUC-JP result counts; one-byte or longer results leave code 0. Clearing
        // each byte's high bit gives the row/cell code, so the bytes A4 A2 become 0x2422.
        if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && op - outBuf == 2)
            code = ((static_cast<uint8_t>(outBuf[0]) & 0x7F) << 8) | (static_cast<uint8_t>(outBuf[1]) & 0x7F);
        iconv_close(cd);
    }
    cache[cp] = code;
    return code;
}

// Bitmap fonts have separate wide and half-width faces; outline fonts use one face for both.
struct Glyphs {
    FT_Face wide, half;
    int size;
    bool outlineFont;
};

// Normal falls through to the 12-dot regular faces. pixelSize is passed on only for the outline
// fonts.
Glyphs pick(Font font, int pixelSize) {
    Fonts& F = fonts();
    switch (font) {
        case Font::Small: return {F.wide10, F.half10, 10, false};
        case Font::Bold: return {F.wide12b, F.half12b, 12, false};
        case Font::Mincho: return {F.mincho, F.mincho, pixelSize, true};
        case Font::Gothic: return {F.gothic, F.gothic, pixelSize, true};
        case Font::Normal: break;
    }
    return {F.wide12, F.half12, 12, false};
}

// Lays out the string; calls put(x, y) for each set pixel (y from the line top).
template <typename Fn>
int layout(const std::string& utf8, Font font, int pixelSize, int* lineHeight, Fn put) {
    // The function returns the total advance in pixels. Each call renders every glyph again.
    if (!fontsReady()) return 0;
    const Glyphs g = pick(font, pixelSize);
    int pen = 0;
    int ascent = 0, height = 0;
    if (g.outlineFont) {
        FT_Set_Pixel_Sizes(g.wide, 0, static_cast<FT_UInt>(g.size));
        // FreeType metrics are 26.6 fixed point, so >> 6 gives whole pixels.
        ascent = static_cast<int>(g.wide->size->metrics.ascender >> 6);
        height = static_cast<int>((g.wide->size->metrics.ascender - g.wide->size->metrics.descender) >> 6);
    } else {
        FT_Set_Pixel_Sizes(g.wide, 0, static_cast<FT_UInt>(g.size));
        FT_Set_Pixel_Sizes(g.half, 0, static_cast<FT_UInt>(g.size));
        // The bitmap fonts use fixed ascent and line height: 9 and 11 for 10 dots, 11 and 13 for
        // 12 dots.
        ascent = g.size == 10 ? 9 : 11;
        height = g.size == 10 ? 11 : 13;
    }
    if (lineHeight) *lineHeight = height;
    for (uint32_t cp : decodeUtf8(utf8)) {
        FT_Face face;
        FT_UInt index;
        if (g.outlineFont) {
            face = g.wide;
            index = FT_Get_Char_Index(face, cp);
        } else if (cp < 0x80) {
            face = g.half;
            index = FT_Get_Char_Index(face, cp);
        } else {
            face = g.wide;
            index = FT_Get_Char_Index(face, jisCode(cp));
        }
        // A glyph that fails to load is skipped without advancing the pen.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) continue;
        const FT_GlyphSlot s = face->glyph;
        const FT_Bitmap& b = s->bitmap;
        for (unsigned y = 0; y < b.rows; ++y)
            for (unsigned x = 0; x < b.width; ++x) {
                const uint8_t* row = b.buffer + static_cast<long>(y) * b.pitch;
                // Mono bitmaps pack eight pixels per byte, most significant bit first. For
                // example, x = 10 reads byte 1, bit 5. Other pixel modes count as on from 128.
                const bool on = b.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1)
                                                                   : row[x] >= 128;
                // Subtracting bitmap_top from ascent puts every glyph's baseline on the same row.
                if (on) put(pen + s->bitmap_left + static_cast<int>(x), ascent - s->bitmap_top + static_cast<int>(y));
            }
        pen += static_cast<int>(s->advance.x >> 6);
    }
    return pen;
}

}  // namespace

// The first call loads all the fonts.
bool fontsReady() { return fonts().ok; }

Mask textMask(const std::string& utf8, Font font, int pixelSize) {
    int lineHeight = 0;
    // The first pass only measures width and line height to size the mask; the second sets its
    // pixels.
    const int width = layout(utf8, font, pixelSize, &lineHeight, [](int, int) {});
    Mask m(width + 2, lineHeight + 2);
    layout(utf8, font, pixelSize, nullptr, [&m](int x, int y) { m.set(x, y); });
    return m;
}

int textWidth(const std::string& utf8, Font font, int pixelSize) {
    return layout(utf8, font, pixelSize, nullptr, [](int, int) {});
}

void drawText(Canvas& c, int x, int y, const std::string& utf8, Font font, uint32_t color, uint32_t shadow,
              int pixelSize) {
    // The shadow pass runs first, so the main text overdraws it wherever the two overlap.
    if (shadow != KEY) layout(utf8, font, pixelSize, nullptr, [&](int px, int py) { c.set(x + px + 1, y + py + 1, shadow); });
    layout(utf8, font, pixelSize, nullptr, [&](int px, int py) { c.set(x + px, y + py, color); });
}

void drawTextOutlined(Canvas& c, int x, int y, const std::string& utf8, Font font, uint32_t color,
                      uint32_t outlineColor, int pixelSize) {
    const Mask m = textMask(utf8, font, pixelSize);
    // The outline is drawn before the text is painted over it.
    outline(c, m, x, y, outlineColor);
    c.paint(m, x, y, color);
}

}  // namespace art
