// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A gauge's filled width: `length` (the value's share of the width, computed in floating
// point by each screen's own rule) truncated and held to 0..width. A loaded member far
// above his maximum gives a length no int holds, so the clamp comes before the
// conversion.
#include <cstdint>

inline int32_t gaugeFill(double length, int32_t width) {
    if (!(length > 0)) return 0;
    if (length >= width) return width;
    return static_cast<int32_t>(length);
}
