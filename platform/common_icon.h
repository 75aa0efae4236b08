// SPDX-License-Identifier: GPL-3.0-or-later
// The game's crest, the picture of its window and desktop icons: a blue shield with a
// gold rim and a white cross. Drawn at any size from the same shape, so the 16 px
// icon and the 256 px one agree.
#pragma once

#include <cstdint>

namespace icon {

// Fills `pixels` (size x size, 0xAARRGGBB, row after row) with the crest; outside the
// shield is transparent (0).
void drawCrest(uint32_t* pixels, int size);

}  // namespace icon
