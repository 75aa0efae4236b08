// SPDX-License-Identifier: GPL-3.0-or-later
// Lettering for the pictures: the M+ bitmap fonts (10 and 12 dots, crisp) for small
// text and the IPA outline fonts rendered one-bit for big titles. Text is UTF-8.
#pragma once

#include <string>

#include "tools/assetgen/art_raster.h"

namespace art {

enum class Font {
    Small,    // 10-dot M+ (half-width Latin 5 px, kanji 10 px)
    Normal,   // 12-dot M+ regular (Latin 6 px, kanji 12 px)
    Bold,     // 12-dot M+ bold
    Mincho,   // IPA Mincho outlines, one-bit, any pixel size
    Gothic,   // IPA Gothic outlines, one-bit, any pixel size
};

// False (after a message) when a font file is missing.
bool fontsReady();

// The text as a mask (line height of the font; pixelSize only matters for the outline
// fonts). Width is the advance of the whole string.
Mask textMask(const std::string& utf8, Font font, int pixelSize = 12);
int textWidth(const std::string& utf8, Font font, int pixelSize = 12);

// Plain text; with `shadow` != KEY a copy one pixel right and down first.
void drawText(Canvas& c, int x, int y, const std::string& utf8, Font font, uint32_t color,
              uint32_t shadow = KEY, int pixelSize = 12);
// Text with a one-pixel outline all around.
void drawTextOutlined(Canvas& c, int x, int y, const std::string& utf8, Font font, uint32_t color,
                      uint32_t outlineColor, int pixelSize = 12);

// u8 literals are char8_t; the generator's strings are plain chars.
inline std::string u8s(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

}  // namespace art
