// SPDX-License-Identifier: GPL-3.0-or-later
// How wide the game's texts are drawn, and the boxes they are drawn in. Text is laid
// out on a fixed grid: a cp932 lead byte starts a full-width cell as wide as the
// font's size, any other byte a half-width cell of half that. The message window and
// the content compiler both use these numbers, so a line the compiler lets through
// is a line the window shows whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/common_text.h"

// Pixel width of `text` drawn in a font of `fontSize` pixels.
inline int textPixels(std::string_view text, int fontSize) {
    int w = 0;
    for (size_t i = 0; i < text.size();) {
        int len = textenc::cp932CharBytes(static_cast<unsigned char>(text[i]));
        w += len == 2 ? fontSize : fontSize / 2;
        i += static_cast<size_t>(len);
    }
    return w;
}

// The part of a message line the window shows: half-width "(...)" notes are hidden.
inline std::string visibleLine(std::string_view line) {
    std::string out;
    bool inNote = false;
    for (size_t i = 0; i < line.size();) {
        size_t len = static_cast<size_t>(textenc::cp932CharBytes(static_cast<unsigned char>(line[i])));
        if (len == 1 && line[i] == '(') inNote = true;
        if (!inNote) out.append(line.substr(i, len));
        if (len == 1 && line[i] == ')') inNote = false;
        i += len;
    }
    return out;
}

// Dialogue and item notices: the 14-pixel font from x 8 in the full-width panel, up to
// 4 pixels short of its right edge (inside the frame's 3-pixel border).
inline constexpr int MESSAGE_FONT_SIZE = 14;
inline constexpr int MESSAGE_LINE_X = 8;
inline constexpr int MESSAGE_LINE_PIXELS = 320 - MESSAGE_LINE_X - 4;
// Narration and the roulette's line are centred in steps of 6 pixels around a
// 44-byte line, so a longer line starts left of the screen.
inline constexpr int NARRATION_LINE_BYTES = 44;
inline constexpr int NARRATION_LINE_PIXELS = NARRATION_LINE_BYTES * MESSAGE_FONT_SIZE / 2;
// Choice lists: the 10-pixel font from x 8 in a frame at x 2; a list whose longest
// line is over 22 bytes gets the wide frame.
inline constexpr int CHOICE_FONT_SIZE = 10;
inline constexpr int CHOICE_NARROW_LINE_BYTES = 22;
inline constexpr int CHOICE_WIDE_FRAME_PIXELS = 160;
inline constexpr int CHOICE_LINE_PIXELS = 2 + CHOICE_WIDE_FRAME_PIXELS - 8 - 6;
// Loading-screen tips: the 10-pixel font from x 16.
inline constexpr int TIP_FONT_SIZE = 10;
inline constexpr int TIP_LINE_PIXELS = 320 - 16 - 8;
