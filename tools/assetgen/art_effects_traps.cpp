// SPDX-License-Identifier: GPL-3.0-or-later
// wanaanime.enc: the trap animations, 64 x 48 cells at (64 frame, 48 effect), five
// frames each: 0 arrow, 1 spikes, 2 poison gas, 3 fire, 4 ice, 5 sparks, 6 rocks (frames
// 1 and 2 alternate while they fall), 7 pit, 8 warp, 9 alarm.
#include <cmath>

#include "tools/assetgen/art_effects.h"
#include "tools/assetgen/art_sheets.h"

namespace art {

namespace {

// Paints the trap sheet. makeTrapAnimations paints each of 10 effects × 5 frames into its own cell
// with paintTrap and places it at column f, row e. paintTrap picks the effect by e. Props such as
// the plate, posts, rocks and floor are outlined and shaded solid. Glowing parts go through the
// draw lambda. The frame number f sets their positions and sizes, and any e from 9 up takes the
// alarm case.
constexpr int W = 64, H = 48;
const Glow STEEL{rgb(52, 56, 84), rgb(170, 176, 196), rgb(250, 250, 255)};
const Glow WOOD{rgb(60, 36, 20), rgb(150, 104, 58), rgb(226, 196, 140)};
const Glow GAS{rgb(58, 88, 30), rgb(136, 196, 72), rgb(214, 248, 150)};
const Glow WARP{rgb(70, 40, 140), rgb(160, 120, 250), rgb(240, 230, 255)};
const Glow ALARM{rgb(130, 20, 20), rgb(240, 70, 60), rgb(255, 220, 200)};

// The floor plate or vent the trap springs from (shaded stone), centred at x 32.
void plate(Canvas& c, int w) {
    // For w 26 the vent dots fall at x 12, 20, 28, 36, 44 and 52, since the loop runs from 32 − 26
    // + 6 up to, but not including, 32 + 26 − 4.
    Mask m(W, H);
    m.ellipse(32, 41, w, 5);
    outline(c, m, 0, 0, rgb(30, 24, 34));
    shade(c, m, 0, 0, ramp(rgb(120, 112, 120)), 2, 3);
    for (int x = 32 - w + 6; x < 32 + w - 4; x += 8) c.fill(x, 40, 2, 2, rgb(36, 30, 40));
}

void paintTrap(Canvas& c, int e, int f) {
    // Spread 0 means the layers are widened by 2, 1 and 0.
    const auto draw = [&](const Glow& g, const std::function<void(Mask&, int)>& s) {
        glow(c, 0, 0, W, H, g, s, 0);
    };
    switch (e) {
        case 0:  // arrow shot across
            if (f < 4) {
                // The arrow moves 14 px left each frame: x is 52, 38, 24 and 10. Frame 4 shows it
                // stuck in the floor instead.
                const double x = 52 - 14 * f;
                draw(WOOD, [&](Mask& m, int gr) {
                    // The line width 1 + 2·gr thickens the shaft on each outer layer. The
                    // fletching sits at the right-hand tail, and the steel head points left to x −
                    // 5.
                    m.line(static_cast<int>(x), 24, static_cast<int>(x + 18), 22, 1 + 2 * gr);
                    m.polygon({{x + 16, 22}, {x + 22 + gr, 17.0 - gr}, {x + 20, 23}});
                    m.polygon({{x + 16, 22}, {x + 22 + gr, 27.0 + gr}, {x + 20, 23}});
                });
                draw(STEEL, [&](Mask& m, int gr) {
                    m.polygon({{x - 5 - gr, 24}, {x + 1, 20.0 - gr}, {x + 1, 28.0 + gr}});
                });
                // The speed lines are 6 and 12 px long at y 22 and 25. They are drawn straight
                // onto the cell with no glow.
                for (int k = 1; k <= 2; ++k)
                    c.hline(static_cast<int>(x + 24), static_cast<int>(x + 24 + 6 * k),
                            22 + 3 * (k - 1), rgb(230, 230, 240));
            } else {
                draw(WOOD, [&](Mask& m, int gr) { m.line(8, 40, 24, 28, 1 + 2 * gr); });
                draw(STEEL, [&](Mask& m, int gr) { star4(m, 8, 41, 4, 1, gr); });
            }
            break;
        case 1: {  // spikes thrust up from the plate
            plate(c, 26);
            // The spike heights by frame are 0, 8, 20, 20 and 10, so the spikes are hidden, then
            // thrust up, then pull back.
            const double h = f == 0 ? 0 : (f == 1 ? 8 : (f == 4 ? 10 : 20));
            if (h > 0)
                draw(STEEL, [&](Mask& m, int gr) {
                    for (int k = 0; k < 5; ++k) {
                        // Every odd spike is 3 px shorter.
                        const double x = 14 + 9 * k, hh = h - (k % 2) * 3;
                        m.polygon({{x - 3 - gr, 40.0}, {x, 40 - hh - gr}, {x + 3 + gr, 40.0}});
                    }
                });
            if (f == 3) draw(STEEL, [&](Mask& m, int gr) { star4(m, 23, 22, 4, 1, gr); });
            break;
        }
        case 2:  // gas puffs from a vent, swelling and rising
            plate(c, 14);
            draw(GAS, [&](Mask& m, int gr) {
                // One puff is added per frame. Puff k is f − k frames old, so older puffs are
                // bigger, higher and further to the side. For f 2, k 0 the age is 2, giving r 11.5
                // at y 22 and x 27.2.
                for (int k = 0; k <= f; ++k) {
                    const double r = 4 + 2.5 * (f - k + 1), y = 36 - 7 * (f - k);
                    m.ellipse(32 + ((k % 2) ? 8 : -6) * (f - k) * 0.4, y, r + gr, r * 0.8 + gr);
                }
            });
            break;
        case 3:  // a jet of fire
            plate(c, 12);
            draw(ELEMENT_GLOW[0], [&](Mask& m, int gr) {
                // h is 10, 22, 34, 34, 24 by frame; the tip sways 3 px either way by frame parity.
                const double h = f < 3 ? 10 + 12 * f : 34 - 10 * (f - 3);
                m.polygon(
                    {{24.0 - gr, 40}, {32.0 + (f % 2 ? 3 : -3), 40 - h - gr}, {40.0 + gr, 40}});
                m.ellipse(32, 38, 9 + gr, 4 + gr);
                // From frame 2 an ember flies off on the side opposite the tip.
                if (f >= 2) m.ellipse(32 + (f % 2 ? -6 : 6), 40 - h * 0.7, 2 + gr, 3 + gr);
            });
            break;
        case 4:  // frost crystals grow and shine
            draw(ELEMENT_GLOW[1], [&](Mask& m, int gr) {
                for (int k = 0; k < 5; ++k) {
                    // The growth factor min(f + 1, 3) is 1, 2, 3, 3, 3, so the crystals stop
                    // growing after frame 2. The glint on frames 3 and 4 moves right from x 20 to
                    // x 30.
                    const double x = 12 + 10 * k, h = std::min(f + 1, 3) * (6 + (k % 3) * 3);
                    m.polygon({{x - 4 - gr, 42.0},
                               {x - 1, 42 - h - gr},
                               {x + 2, 42 - h * 0.8 - gr},
                               {x + 4 + gr, 42.0}});
                }
                if (f >= 3) star4(m, 20 + 10 * (f - 3), 18, 5, 1.5, gr);
            });
            break;
        case 5:  // arcs between two posts
            // The posts are painted in every frame; the arc only appears from frame 1.
            for (int px : {10, 54}) {
                Mask m(W, H);
                m.rect(px - 2, 20, 4, 22);
                outline(c, m, 0, 0, rgb(30, 24, 34));
                shade(c, m, 0, 0, ramp(rgb(130, 120, 110)), 1, 3);
            }
            if (f > 0)
                draw(ELEMENT_GLOW[4], [&](Mask& m, int gr) {
                    int x = 12, y = 22;
                    // The bolt passes through x 19 to 54 with y jittered by −4..+4. The jitter
                    // comes from hash3 of (k, f), so it changes between frames but matches across
                    // the three glow layers.
                    for (int k = 1; k <= 6; ++k) {
                        const int nx = 12 + 7 * k,
                                  ny = 22 + static_cast<int>(hash3(k, f, 5) % 9) - 4;
                        m.line(x, y, nx, ny, 1 + 2 * gr);
                        x = nx, y = ny;
                    }
                    m.line(x, y, 52, 22, 1 + 2 * gr);
                    if (f % 2) star4(m, 32, 22, 5, 1.5, gr);
                });
            break;
        case 6: {  // rocks fall; frames 1 and 2 alternate while the fall repeats
            const Ramp rock = ramp(rgb(130, 108, 86));
            const int drop[5] = {4, 12, 24, 34, 36};
            for (int k = 0; k < 3; ++k) {
                Mask m(W, H);
                // For frames 0–2 the rocks fall to drop[f], with the middle rock 8 px higher. From
                // frame 3 they lie at y 36 or 38.
                const int y = f < 3 ? drop[f] + (k == 1 ? -8 : 0) : 36 + k % 2 * 2;
                m.ellipse(16 + 16 * k, y, 6 - k % 2, 5);
                outline(c, m, 0, 0, rock.outline());
                shade(c, m, 0, 0, rock, 2, 4);
            }
            // The landing dust on frames 3 and 4 rises 3 px and widens 2 px per frame.
            if (f >= 3) {
                const Glow dust{rgb(100, 90, 80), rgb(170, 160, 146), rgb(220, 212, 200)};
                draw(dust, [&](Mask& m, int gr) {
                    for (int k = 0; k < 4; ++k)
                        m.ellipse(10 + 15 * k, 42 - (f - 3) * 3, 4 + (f - 3) * 2 + gr, 2 + gr);
                });
            }
            break;
        }
        case 7: {  // the floor cracks and opens into a pit
            const Ramp floor = ramp(rgb(120, 100, 84));
            Mask slab(W, H);
            slab.ellipse(32, 32, 28, 12);
            shade(c, slab, 0, 0, floor, 2, 3);
            if (f == 0) {
                c.line(20, 30, 30, 34, floor.outline());
                c.line(30, 34, 44, 30, floor.outline());
            } else {
                // The pit radius is 6, 10, 14, 18 for frames 1–4. A dark rim is drawn, then a
                // darker inside 2 px narrower. At r 10 the rim is 18 × 7.
                const double r = 6 + 4.0 * (f - 1);
                c.ellipse(32, 33, r * 1.8, r * 0.7, rgb(40, 28, 34));
                c.ellipse(32, 34, r * 1.8 - 2, r * 0.7 - 1.5, rgb(8, 4, 10));
                // Floor chips fall into the pit on frames 1–3 only, moving down 4 px per frame.
                for (int k = 0; k < 4 && f < 4; ++k) {
                    Mask bit(W, H);
                    bit.rect(20 + 8 * k, 30 + 4 * f + (k % 2) * 3, 3, 3);
                    shade(c, bit, 0, 0, floor, 1, 3);
                }
            }
            break;
        }
        case 8:  // a warp circle spinning up into a column
            draw(WARP, [&](Mask& m, int gr) {
                // The ring widens until frame 3, with rx 10, 14, 18, 22, 22. The sparks rise 6 px
                // and turn 0.8 rad per frame. From frame 3 a column reaches from the top of the
                // cell down to y 38.
                ring(m, 32, 38, 10 + 4 * std::min(f, 3), 4 + std::min(f, 3), 1.5, gr);
                sparks(m, 32, 38 - 6 * f, 12, 4, f * 0.8, 2, gr);
                if (f >= 3) m.rect(26 - gr, 0, 12 + 2 * gr, 38);
            });
            break;
        default:  // alarm: an exclamation mark with rings
            draw(ALARM, [&](Mask& m, int gr) {
                m.rect(29 - gr, 8 - gr, 6 + 2 * gr, 20 + 2 * gr);
                m.rect(29 - gr, 31 - gr, 6 + 2 * gr, 6 + 2 * gr);
                // The rings show only on even frames, which makes the mark blink. Their radius is
                // 16, 20, 24, and the arcs lie left (2.3–3.9 rad) and right (−0.8–0.8 rad) of the
                // mark.
                if (f % 2 == 0) {
                    crescent(m, 32, 22, 16 + 2 * f, 2.3, 3.9, 2, gr);
                    crescent(m, 32, 22, 16 + 2 * f, -0.8, 0.8, 2, gr);
                }
            });
            break;
    }
}

}  // namespace

Canvas makeTrapAnimations() {
    // The sheet is 320 × 480, that is 5 cells of 64 across and 10 of 48 down. A fresh KEY-filled
    // cell for each frame keeps one frame's painting from carrying into the next.
    Canvas c(320, 480, KEY);
    for (int e = 0; e < 10; ++e)
        for (int f = 0; f < 5; ++f) {
            Canvas cell(W, H, KEY);
            paintTrap(cell, e, f);
            c.blit(cell, 64 * f, 48 * e);
        }
    return c;
}

}  // namespace art
