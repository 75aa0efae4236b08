// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/common_icon.h"

#include <algorithm>
#include <cmath>

namespace icon {

void drawCrest(uint32_t* pixels, int size) {
    // The shape is laid out on a 32-unit grid and sampled at each pixel's centre.
    const double unit = size / 32.0;
    const double rimWidth = std::max(2.0, 2.0 * unit) / unit;  // at least two pixels
    for (int py = 0; py < size; ++py) {
        const double y = (py + 0.5) / unit - 0.5;
        // Half width of the shield on this row: straight sides, then a pointed bottom.
        const double half = y < 16 ? 14.0 : 14.0 * std::sqrt(std::max(0.0, 1.0 - (y - 16) / 15.5));
        for (int px = 0; px < size; ++px) {
            const double x = (px + 0.5) / unit - 0.5;
            const double dx = std::fabs(x + 0.5 - 16.0);
            uint32_t v = 0;
            if (y >= 0.5 && dx <= half) {
                const bool rim = dx > half - rimWidth || y < 0.5 + rimWidth;
                const bool cross = (std::fabs(x - 15) <= 1.5 && y >= 5.5 && y <= 25.5) ||
                                   (std::fabs(y - 13) <= 1.5 && x >= 7.5 && x <= 23.5);
                v = rim ? 0xFFE0B040u : cross ? 0xFFF8F8F0u : 0xFF2850A0u;
            }
            pixels[py * size + px] = v;
        }
    }
}

}  // namespace icon
