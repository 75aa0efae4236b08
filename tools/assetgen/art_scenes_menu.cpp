// SPDX-License-Identifier: GPL-3.0-or-later
// The menu screens' backgrounds: panels in the manner of the window sheet (deep blue
// glass with a quiet lattice, a silver edge lit from the top-left, a dark outline, gold
// studs on the screen's corners), laid out where each screen puts its text.
#include "tools/assetgen/art_scenery.h"

namespace art {

namespace {

const uint32_t kSilver = rgb(196, 200, 232), kSilverShade = rgb(116, 120, 178),
               kOutline = rgb(12, 10, 34);

// The field around the panels: the darkest tone with a fine horizontal grain, a double
// frame at the screen's edge and gold studs in its corners.
void screenField(Canvas& c, const Ramp& r) {
    c.fill(0, 0, 320, 240, mix(r[0], kOutline, 0.4));
    for (int y = 1; y < 240; y += 3) c.hline(0, 319, y, mix(r[0], kOutline, 0.6));
    doubleFrame(c, 0, 0, 320, 240, kOutline, mix(kSilverShade, r[1], 0.5));
    const Ramp gold = ramp(rgb(220, 170, 70));
    for (int sx : {0, 317})
        for (int sy : {0, 237}) {
            c.fill(sx, sy, 3, 3, gold[2]);
            c.set(sx, sy, gold[4]);
            c.set(sx + 2, sy + 2, gold[0]);
        }
}

// A groove between two parts of one panel: a dark line and a lit one beside it.
void groove(Canvas& c, int x0, int y0, int x1, int y1, const Ramp& r) {
    if (x0 == x1) {
        c.vline(x0, y0, y1, kOutline);
        c.vline(x0 + 1, y0, y1, mix(r[3], kSilverShade, 0.5));
    } else {
        c.hline(x0, x1, y0, kOutline);
        c.hline(x0, x1, y0 + 1, mix(r[3], kSilverShade, 0.5));
    }
}

}  // namespace

// A panel whose one-pixel silver edge is the rectangle's border (text may start right
// inside it); its dark outline lies just outside.
void menuPanel(Canvas& c, int x, int y, int w, int h, const Ramp& r, uint32_t accent) {
    const uint32_t top = mix(r[2], r[3], 0.25), mid = r[2], low = mix(r[2], r[1], 0.5),
                   bottom = r[1];
    c.bands(x, y, w, h, {top, mid, mid, low, bottom});
    // a diamond lattice eight pixels across, barely lighter than the glass
    for (int py = y + 1; py < y + h - 1; ++py)
        for (int px = x + 1; px < x + w - 1; ++px) {
            const int a = (px - x + py - y) % 12, b = (px - x - (py - y) + 1200) % 12;
            if (a == 0 || b == 0) c.set(px, py, mix(c.get(px, py), accent, 0.10));
            if (a == 0 && b == 0) c.set(px, py, mix(c.get(px, py), accent, 0.25));
        }
    c.frame(x - 1, y - 1, w + 2, h + 2, kOutline);
    c.hline(x, x + w - 1, y, kSilver);
    c.vline(x, y, y + h - 1, kSilver);
    c.hline(x + 1, x + w - 1, y + h - 1, kSilverShade);
    c.vline(x + w - 1, y + 1, y + h - 1, kSilverShade);
}

// Menus with their own layouts draw text anywhere: one panel over the whole screen.
void menuScreen(Canvas& c, uint32_t base, uint32_t accent) {
    const Ramp r = ramp(base);
    screenField(c, r);
    menuPanel(c, 3, 3, 314, 234, r, accent);
}

// The camp: the commands and the party's totals in the left column, the members in the
// right one (names from x 78), the input-mode line across the bottom.
void campScreen(Canvas& c, uint32_t base, uint32_t accent) {
    const Ramp r = ramp(base);
    menuScreen(c, base, accent);
    groove(c, 73, 4, 73, 219, r);
    groove(c, 4, 110, 72, 110, r);
    groove(c, 4, 220, 72, 220, r);
}

// The character screens: the tab plate across the top (4..315 x 4..19), the member's
// pages on the left (4..200 x 24..235) and the member list on the right (205..315).
void characterScreen(Canvas& c, uint32_t base, uint32_t accent) {
    const Ramp r = ramp(base);
    screenField(c, r);
    const Ramp plate = ramp(mix(base, kOutline, 0.35));
    menuPanel(c, 4, 4, 312, 16, plate, accent);
    menuPanel(c, 4, 24, 197, 212, r, accent);
    menuPanel(c, 205, 24, 111, 212, r, accent);
}

}  // namespace art
