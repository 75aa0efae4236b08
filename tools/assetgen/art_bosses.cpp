// The big ones of chr64.enc: 64 x 64 monster families and named bosses, and the three
// 96 x 96 final bosses. They face right toward the party; six frames as for monsters.
#include <cmath>

#include "tools/assetgen/art_battlers.h"
#include "tools/assetgen/art_layout.h"

namespace art {

namespace {

// kFire is both the balrog's flame colour and its palette accent.
constexpr uint32_t kWhite = rgb(250, 250, 240), kDark = rgb(24, 16, 30), kFire = rgb(255, 150, 40);

// The big ones are designed in their own cell's coordinates, scaled about its foot.
Pen pen(Canvas& t, const Palette& c, const MonPose& m, double k) {
    // Design coordinates are the cell's own, scaled about its bottom middle (cx, cy) and placed at
    // that point moved in by pad. For a 64 cell with pad 16, cx = 32, cy = 62 and the pen's origin
    // is (48, 78). k scales the pose's shift: 1.5 for 64-px cells and 2.2 for 96-px ones.
    const double cx = (t.w - 2 * c.pad) / 2.0, cy = t.h - 2 * c.pad - 2.0;
    return Pen{t, m.dx * k, m.dy * k, c.scale, cx + c.pad, cy + c.pad, cx, cy};
}

// Forms: 0 an ore golem, 1 a rock golem hunched under a boulder back, 2 an ice golem,
// 3 a crystal colossus with shards growing from its shoulders.
void golem(Canvas& t, const Palette& c, const MonPose& m) {
    // In wind-up frames (squash above 0.2) the fist lifts 12 units, and at full reach it moves 8
    // forward and 4 up. That gives (52, 40) at rest, (52, 28) in wind-up and (60, 36) at full
    // strike.
    Pen p = pen(t, c, m, 1.5);
    const double r = m.reach, up = m.squash > 0.2 ? -12 : 0;
    // Legs and the far arm come first so the body painted later covers their tops.
    p.draw(p.R(18, 46, 9, 16) | p.R(34, 46, 9, 16), c.second, 3);
    p.draw(p.L(20, 26, 10, 44, 6) | p.E(10, 46, 6, 5), c.second, 3);
    // Form 1's boulder and form 3's shards are drawn before the body, which overlaps their lower
    // parts.
    if (c.form == 1) p.draw(p.E(24, 20, 14, 12), c.second, 5);
    if (c.form == 3)
        p.draw(p.P({{14, 22}, {8, 4}, {20, 18}}) | p.P({{22, 18}, {24, 1}, {30, 17}}) | p.P({{38, 18}, {46, 3}, {46, 20}}), c.accent, 2, 3);
    p.draw(p.P({{14, 20}, {46, 18}, {50, 36}, {44, 50}, {16, 50}, {12, 36}}), c.body, 5);
    // Form 1 carries its head low and forward at (40, 26) instead of on top at (34, 16), with two
    // eye dots instead of three.
    if (c.form != 1) {
        p.draw(p.E(34, 16, 8, 7), c.body, 3);
        p.draw(p.R(34, 14, 8, 3), kDark, 1, 3);
        p.dot(38, 15, c.accent), p.dot(39, 15, c.accent), p.dot(40, 15, c.accent);
    } else {
        p.draw(p.E(40, 26, 6, 5), c.body, 3);
        p.draw(p.R(40, 25, 6, 2), kDark, 1, 3);
        p.dot(43, 25, c.accent), p.dot(44, 25, c.accent);
    }
    const double fx = 52 + r * 8, fy = 40 + up - r * 4;
    p.draw(p.L(44, 24, fx - 2, fy - 4, 6) | p.E(fx, fy, 7, 6), c.body, 4);
    p.draw(p.E(24, 30, 3, 2.5) | p.E(32, 40, 2.5, 2) | p.E(40, 28, 2, 2), c.accent, 1.5, 3);
    p.ln(22, 36, 30, 34, mix(c.body, kDark, 0.6));
}

// Forms: 0 a machine soldier with a shield and a halberd, 1 a ruin statue, 2 an ancient
// sentry: crested helm, a spear, no shield, 3 the gatekeeper: winged, two shields.
void guardian(Canvas& t, const Palette& c, const MonPose& m) {
    // Form 3's wing is painted first, behind everything else.
    Pen p = pen(t, c, m, 1.5);
    const double r = m.reach;
    const int form = c.form;
    if (form == 3)
        p.draw(p.P({{22, 20}, {2, 2}, {6, 14}, {0, 20}, {8, 26}, {4, 34}, {18, 32}}), c.second, 3);
    // The legs spread with reach: the front one 4 units forward and the back one 3 back at full
    // strike.
    p.draw(p.L(24, 42, 20 - r * 3, 61, 5) | p.L(36, 42, 40 + r * 4, 61, 5), c.second, 2);
    p.draw(p.P({{18, 18}, {42, 18}, {44, 44}, {16, 44}}), c.body, 4);
    Mask head = p.E(30, 12, 8, 8) | p.P({{24, 6}, {30, -2}, {36, 6}});
    if (form == 2) head = p.E(30, 12, 8, 8) | p.P({{20, 4}, {28, 2}, {38, 4}, {28, 8}});
    p.draw(head, c.body, 3);
    p.draw(p.R(28, 10, 10, 3), kDark, 1, 3);
    p.draw(p.E(35, 11, 1.5, 1.5), c.accent, 1, 3);
    p.ln(22, 26, 38, 26, c.accent), p.ln(30, 20, 30, 40, c.accent);
    // Every form except 2 carries a shield on the far side. Form 3 also holds one in its hand and
    // returns without a polearm.
    if (form != 2) {
        p.draw(p.P({{6, 20}, {18, 20}, {18, 44}, {12, 50}, {6, 44}}), c.second, 3);
        p.draw(p.E(12, 32, 3, 3), c.accent, 1.5, 3);
    }
    const double hx = 46 + r * 4, hy = 32 - r * 2;
    p.draw(p.L(42, 22, hx, hy, 4), c.body, 2);
    if (form == 3) {
        p.draw(p.P({{hx - 2, hy - 10}, {hx + 8, hy - 10}, {hx + 8, hy + 8}, {hx + 3, hy + 13}, {hx - 2, hy + 8}}), c.second, 3);
        p.draw(p.E(hx + 3, hy, 2.5, 2.5), c.accent, 1.5, 3);
        return;
    }
    // The shaft swings with reach. At rest it runs from (46, 46) up to (50, 8), nearly upright,
    // and at full reach from (50, 34) to (60, 26). len 1.2 makes form 2's shaft 1.2 times as long
    // from its hand.
    const double len = form == 2 ? 1.2 : 1;
    p.draw(p.L(hx, hy + 14 - r * 10, hx + (4 + r * 6) * len, hy + (-24 + r * 20) * len, 2), c.second, 1, 3);
    const double tx = hx + (4 + r * 6) * len, ty = hy + (-24 + r * 20) * len;
    // Form 2 gets a narrow upward point at the shaft's end, and the others a wider head reaching
    // forward.
    if (form == 2)
        p.draw(p.P({{tx - 2, ty + 2}, {tx + 2 + r * 2, ty - 8 + r * 6}, {tx + 3, ty + 3}}), kWhite, 1.5, 3);
    else
        p.draw(p.P({{tx, ty}, {tx + 6 + r * 2, ty + 4 + r * 2}, {tx + 2, ty + 10 - r * 2}}), kWhite, 1.5, 3);
}

// Forms: 0 a frost giant with a club of ice, 1 a rock giant, bald, a boulder in hand.
void giant(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m, 1.5);
    // up is 1 in wind-up frames, which lifts the hand 10 units and draws the weapon's end back.
    const double r = m.reach, up = m.squash > 0.2 ? 1 : 0;
    p.draw(p.L(24, 42, 20, 61, 7) | p.L(38, 42, 42 + r * 3, 61, 7), c.body, 3);
    p.draw(p.P({{20, 38}, {42, 38}, {44, 50}, {18, 50}}), c.second, 3);
    p.draw(p.E(31, 28, 14, 13), c.body, 6);
    p.draw(p.L(20, 24, 12, 44, 6), c.body, 3);
    p.draw(p.E(36, 12, 7, 7.5), c.body, 3);
    if (c.form == 0) {
        p.draw(p.E(34, 18, 7, 5) | p.P({{28, 18}, {40, 18}, {35, 28}}), c.accent, 2);
        p.draw(p.E(34, 7, 7, 3.5), c.accent, 2, 3);
    } else {
        p.draw(p.E(28, 16, 4, 5) | p.E(24, 24, 5, 5), c.second, 2, 3);
    }
    p.eye(38, 11, kDark);
    const double hx = 46 + r * 6, hy = 30 - up * 10;
    // The weapon's end sits at (48, 8) overhead at rest, at (38, 2) back over the head in wind-up,
    // and at (64, 32) in front at full reach.
    const double ex = hx + 2 - up * 10 + r * 10, ey = hy - 22 + up * 4 + r * 24;
    // Form 1 holds a grey boulder centred 8 units below that end point. The arm is painted
    // afterwards, over the grip.
    if (c.form == 0)
        p.draw(p.L(hx, hy, ex, ey, 5) | p.E(ex, ey, 5, 5), c.second, 3);
    else
        p.draw(p.E(ex, ey + 8, 8, 7), rgb(120, 110, 100), 4);
    p.draw(p.L(42, 20, hx, hy, 6) | p.E(hx, hy, 4, 4), c.body, 3);
}

void pitLord(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m, 1.5);
    // w is 3 on odd frames and 0 on even ones. Alternate tentacles take +w or -w, so neighbours
    // sway opposite ways from frame to frame.
    const double r = m.reach, w = m.frame % 2 ? 3 : 0;
    Mask tent = p.mk();
    for (int k = 0; k < 5; ++k)
        tent = tent | p.L(14 + k * 8, 44, 10 + k * 9 + (k % 2 ? w : -w), 62, 3);
    p.draw(tent, c.second, 2);
    // The body flattens by 4 units per unit of squash.
    p.draw(p.E(30, 32, 20, 16 - m.squash * 4), c.body, 6);
    for (int k = 0; k < 5; ++k)
        p.draw(p.P({{14.0 + k * 7, 20}, {17.0 + k * 7, 8.0 - (k % 2) * 4}, {20.0 + k * 7, 20}}),
               c.second, 2, 3);
    // The mouth quad's top edge rises and its bottom edge drops with reach. The teeth rows use the
    // same offsets, so they stay on its edges.
    p.draw(p.P({{34, 30 - r * 4},
                {56 + r * 4, 26 - r * 6},
                {56 + r * 4, 44 + r * 4},
                {34, 40 + r * 4}}),
           kDark, 1, 3);
    for (int k = 0; k < 4; ++k) {
        p.draw(p.P({{38.0 + k * 5, 29 - r * 4},
                    {40.0 + k * 5, 35 - r * 4},
                    {42.0 + k * 5, 29 - r * 4}}),
               kWhite, 1, 3);
        p.draw(p.P({{38.0 + k * 5, 42 + r * 4},
                    {40.0 + k * 5, 36 + r * 4},
                    {42.0 + k * 5, 42 + r * 4}}),
               kWhite, 1, 3);
    }
    p.eye(22, 26, c.accent), p.eye(28, 23, c.accent), p.eye(34, 24, c.accent);
}

void warden(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m, 1.5);
    const double r = m.reach;
    p.draw(p.L(16, 42, 14, 61, 4) | p.L(40, 42, 44 + r * 4, 61, 4), c.second, 2);
    p.draw(p.E(28, 36, 18, 11 - m.squash * 3), c.body, 5);
    p.draw(p.L(20, 42, 20, 61, 4) | p.L(36, 42, 36 + r * 3, 61, 4), c.body, 2);
    p.draw(p.E(30, 32, 8, 5), c.second, 3, 3);
    // Head, muzzle, horns and eye all carry the same (4r, 6r) shift, so at full reach the head
    // lunges 4 units forward and 6 down as one piece.
    p.draw(p.E(48 + r * 4, 26 + r * 6, 7, 6) |
               p.P({{50 + r * 4, 24 + r * 6}, {62, 30 + r * 6}, {52 + r * 4, 33 + r * 6}}),
           c.body, 3);
    Mask horn = p.mk();
    horn = horn | p.L(44 + r * 4, 20 + r * 6, 38 + r * 4, 4 + r * 6, 2) |
           p.L(41 + r * 4, 12 + r * 6, 34 + r * 4, 8 + r * 6, 2) |
           p.L(50 + r * 4, 20 + r * 6, 54 + r * 4, 4 + r * 6, 2) |
           p.L(52 + r * 4, 12 + r * 6, 60 + r * 4, 8 + r * 6, 2);
    p.draw(horn, c.accent, 1, 3);
    p.eye(51 + r * 4, 24 + r * 6, rgb(120, 255, 140));
    p.draw(p.E(16, 28, 3, 2) | p.E(24, 26, 2.5, 2) | p.E(36, 27, 3, 2), rgb(90, 160, 70), 1.5, 3);
}

void sentinel(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m, 1.5);
    // w is 2 on odd frames and moves two points of the cloak's hem in opposite directions.
    const double r = m.reach, w = m.frame % 2 ? 2 : 0;
    p.draw(p.P({{18, 14},
                {10, 30},
                {6, 60 - w},
                {14, 56},
                {20, 62},
                {28, 56},
                {36, 61 + w},
                {40, 40}}),
           c.second, 4);
    p.draw(p.P({{20, 16}, {40, 16}, {42, 42}, {36, 52}, {22, 52}, {18, 42}}), c.body, 4);
    p.draw(p.E(30, 11, 7, 8) | p.P({{26, 3}, {30, -4}, {34, 3}}), c.body, 3);
    p.draw(p.R(28, 9, 9, 3), kDark, 1, 3);
    p.dot(33, 10, c.accent), p.dot(35, 10, c.accent), p.dot(34, 10, c.accent);
    p.draw(p.E(20, 20, 5, 4) | p.E(40, 20, 5, 4), c.body, 2);
    const double hx = 46 + r * 4, hy = 30 - r * 2;
    p.draw(p.L(40, 22, hx, hy, 4), c.body, 2);
    // The spear pivots with reach. At rest the shaft runs from (34, 38) up to (58, 22), and at
    // full reach from (40, 28) to (68, 28), level. The tip triangle follows the same end offsets.
    p.draw(p.L(hx - 12 + r * 2, hy + 8 - r * 8, hx + 12 + r * 6, hy - 8 + r * 8, 1),
           rgb(140, 130, 120), 1, 3);
    p.draw(p.P({{hx + 12 + r * 6, hy - 11 + r * 8},
                {hx + 18 + r * 8, hy - 12 + r * 10},
                {hx + 13 + r * 6, hy - 5 + r * 8}}),
           kWhite, 1, 3);
}

void balrog(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m, 1.5);
    // Pen adds ox and oy after scaling, so this shift is 4 canvas pixels at any scale.
    p.oy += 4;  // the horns stay inside the cell
    // f is 3 on odd frames, which moves the wing tips down and shifts the head flames between
    // frames.
    const double r = m.reach, f = m.frame % 2 ? 3 : 0;
    p.draw(p.P({{24, 20}, {0, 0 + f}, {6, 12 + f}, {0, 18 + f}, {8, 24}, {2, 32}, {20, 32}}),
           c.second, 3);
    p.draw(p.P({{22, 44}, {8, 50}, {4, 56}, {10, 54}, {24, 50}}), c.body, 2);
    p.draw(p.L(26, 44, 20 - r * 2, 57, 6) | p.L(38, 44, 42 + r * 4, 57, 6), c.body, 3);
    p.draw(p.P({{28, 14 - f}, {30, 2}, {34, 8}, {38, -2 + f}, {42, 8}, {46, 2}, {46, 16}}), kFire,
           2, 3);
    p.draw(p.P({{20, 22}, {46, 20}, {42, 46}, {24, 46}}) | p.E(22, 24, 6, 5) | p.E(44, 22, 6, 5),
           c.body, 6);
    p.draw(p.E(29, 28, 5, 4) | p.E(38, 28, 5, 4), c.body, 3);
    for (int k = 0; k < 2; ++k)
        p.draw(p.E(30, 35.0 + k * 5, 3, 2) | p.E(37, 35.0 + k * 5, 3, 2), c.body, 2, 3);
    p.draw(p.E(38, 14, 7, 7), c.body, 3);
    p.draw(p.P({{33, 10}, {26, 6}, {24, -2}, {30, 4}, {35, 7}}) |
               p.P({{42, 9}, {48, 4}, {50, -3}, {46, 6}, {43, 11}}),
           rgb(230, 210, 170), 1.5, 3);
    p.eye(39, 12, rgb(255, 240, 120)), p.eye(43, 12, rgb(255, 240, 120));
    p.ln(38, 11, 41, 12, kDark), p.ln(45, 11, 43, 12, kDark);
    // The mouth grows from 1.5 to 2.5 units tall at full reach.
    p.draw(p.E(42, 18, 3.5, 1.5 + r), kDark, 1, 3);
    p.dot(40, 17, kWhite), p.dot(44, 17, kWhite);
    p.draw(p.L(20, 24, 12, 40, 5) | p.E(12, 42, 4, 4), c.body, 2);
    // The sword hand lifts 10 units in wind-up. The blade points 26 units up at rest and lies
    // level, 12 units forward, at full reach, with the light line drawn over it.
    const double hx = 52 + r * 4, hy = 30 - (m.squash > 0.2 ? 10 : 0) - r * 2;
    p.draw(p.L(44, 24, hx, hy, 5) | p.E(hx, hy, 4, 4), c.body, 2);
    p.draw(p.L(hx, hy, hx + 4 + r * 8, hy - 26 + r * 26, 3), kFire, 1, 3);
    p.ln(hx + 1, hy, hx + 4 + r * 8, hy - 25 + r * 26, rgb(255, 240, 160));
    p.draw(p.E(33, 44, 10, 2.5), rgb(90, 40, 30), 1, 3);
    p.draw(p.E(33, 44, 2, 2), rgb(255, 210, 80), 1, 3);
}

void treantKing(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m, 1.5);
    const double r = m.reach;
    p.draw(p.P({{10, 62}, {18, 48}, {22, 62}}) | p.P({{36, 62}, {40, 48}, {50, 62}}), c.second, 2);
    p.draw(p.P({{18, 24}, {42, 24}, {42, 56}, {18, 56}}), c.second, 5);
    // At full reach the front branch rises 8 units and its twig 6.
    p.draw(p.L(40, 32, 58 + r * 4, 22 - r * 8, 4) |
               p.L(52 + r * 2, 26 - r * 6, 60 + r * 4, 34 - r * 6, 2) | p.L(20, 32, 6, 20, 4),
           c.second, 2);
    p.draw(p.E(30, 16, 22, 13) | p.E(12, 22, 9, 7) | p.E(48, 20, 10, 8), c.body, 5);
    p.draw(p.P({{22, 6}, {24, 0}, {28, 4}, {31, -2}, {34, 4}, {38, 0}, {40, 6}}), c.accent, 1.5, 3);
    p.draw(p.E(26, 36, 2.5, 3) | p.E(35, 36, 2.5, 3) | p.E(31, 46, 4, 2 + r * 2), kDark, 1, 3);
    p.dot(26, 36, rgb(255, 230, 120)), p.dot(35, 36, rgb(255, 230, 120));
    p.draw(p.E(16, 14, 2, 2) | p.E(42, 12, 2, 2) | p.E(30, 8, 2, 2), rgb(230, 90, 110), 1, 3);
}

void serpentKing(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m, 1.5);
    const double r = m.reach;
    p.draw(p.E(22, 58, 20, 5) | p.E(16, 50, 12, 5), c.body, 3);
    // The neck's joint moves 4 units forward with reach while the head moves 10 forward and 4 up,
    // so the head strikes over the coil.
    p.draw(p.L(26, 50, 22 + r * 4, 34, 8) | p.L(22 + r * 4, 34, 32 + r * 10, 18 - r * 4, 7), c.body,
           4);
    p.draw(p.P({{20 + r * 4, 30}, {10 + r * 4, 22}, {16 + r * 4, 40}}), c.accent, 2, 3);
    p.draw(
        p.E(40 + r * 10, 16 - r * 4, 10, 7) |
            p.P({{42 + r * 10, 12 - r * 4}, {60 + r * 6, 16 - r * 4}, {44 + r * 10, 22 - r * 4}}),
        c.body, 3);
    p.draw(p.P({{34 + r * 10, 10 - r * 4}, {30 + r * 10, 0 - r * 4}, {40 + r * 10, 8 - r * 4}}) |
               p.P({{40 + r * 10, 9 - r * 4}, {40 + r * 10, -2 - r * 4}, {46 + r * 10, 9 - r * 4}}),
           c.accent, 1.5, 3);
    p.draw(p.E(27 + r * 4, 38, 3, 7), c.second, 2, 3);
    p.eye(44 + r * 10, 13 - r * 4, rgb(255, 220, 60));
    // The fang dots shift 8r against the head's 10r, trailing slightly behind it at full reach.
    for (int k = 0; k < 3; ++k) p.dot(50 + r * 8 + k * 3, 19 - r * 4, kWhite);
    p.draw(p.E(8, 60, 6, 2) | p.E(44, 61, 8, 2), rgb(120, 180, 230), 1, 3);
}

void snowLord(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m, 1.5);
    const double r = m.reach;
    p.draw(p.L(16, 44, 14, 61, 7) | p.L(40, 44, 44 + r * 3, 61, 7), c.second, 3);
    p.draw(p.E(28, 34, 22, 17 - m.squash * 4), c.body, 7);
    // Head, tusk, mouth and eye move together by (5r, 4r), and the body flattens by 4 units per
    // unit of squash.
    p.draw(p.E(48 + r * 5, 30 + r * 4, 10, 9), c.body, 4);
    p.draw(p.P({{50 + r * 5, 36 + r * 4}, {62, 44 + r * 2}, {54 + r * 5, 40 + r * 4}}), kWhite, 1.5,
           3);
    p.draw(p.E(47 + r * 5, 34 + r * 4, 5, 3), c.second, 2, 3);
    p.eye(50 + r * 5, 26 + r * 4, c.accent);
    p.draw(p.P({{10, 22}, {14, 14}, {18, 22}}) | p.P({{20, 18}, {24, 10}, {28, 18}}) |
               p.P({{30, 17}, {34, 9}, {38, 18}}),
           kWhite, 1.5, 3);
    p.draw(p.E(18, 40, 4, 3), c.second, 2, 3);
}

void demon(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m, 2.2);
    // f is 4 on odd frames, which drops the wing tips. roar equals reach except in wind-up frames,
    // where it is 0 and the mouth stays shut.
    const double r = m.reach, f = m.frame % 2 ? 4 : 0, roar = m.squash > 0.2 ? 0 : r;
    p.draw(p.P({{36, 30}, {2, 4 + f}, {8, 22 + f}, {0, 34 + f}, {10, 40}, {4, 54}, {26, 48}}),
           c.second, 4);
    p.draw(p.P({{56, 30}, {92, 6 + f}, {84, 24 + f}, {94, 34 + f}, {82, 40}, {88, 52}, {62, 48}}),
           c.second, 4);
    p.draw(p.L(36, 66, 30 - r * 2, 93, 9) | p.L(58, 66, 64 + r * 4, 93, 9), c.body, 4);
    p.draw(p.P({{70, 80}, {86, 70}, {92, 56}, {88, 72}, {74, 86}}), c.body, 3);
    p.draw(p.P({{30, 34}, {64, 34}, {62, 72}, {32, 72}}) | p.E(30, 38, 7, 6) | p.E(64, 38, 7, 6),
           c.body, 8);
    p.draw(p.E(40, 44, 7, 5) | p.E(55, 44, 7, 5), c.body, 4);
    for (int k = 0; k < 3; ++k)
        p.draw(p.E(43, 53.0 + k * 6, 3.5, 2.5) | p.E(52, 53.0 + k * 6, 3.5, 2.5), c.body, 2, 3);
    p.draw(p.P({{24, 34}, {18, 26}, {28, 31}}) | p.P({{70, 34}, {76, 26}, {66, 31}}),
           rgb(230, 210, 170), 1.5, 3);
    p.draw(p.E(48, 26, 15, 13), c.body, 5);
    p.draw(p.P({{36, 20}, {20, 2}, {40, 14}}) | p.P({{60, 20}, {76, 2}, {56, 14}}),
           rgb(230, 210, 170), 2, 3);
    p.eye(40, 22, c.accent), p.eye(54, 22, c.accent);
    p.ln(38, 20, 43, 22, kDark), p.ln(57, 20, 52, 22, kDark);
    // At roar 1 the mouth is 8 units tall and the teeth rows part, the top row moving from 31 to
    // 29 and the bottom from 35 to 41.
    p.draw(p.E(47, 33 + roar * 2, 8, 3 + roar * 5), kDark, 1, 3);
    for (int k = 0; k < 4; ++k)
        p.dot(42 + k * 3, 31 + roar * 2 - roar * 4, kWhite),
            p.dot(42 + k * 3, 35 + roar * 6, kWhite);
    // The claw hand moves 10 units forward and 6 up with reach, and 14 up in wind-up. Three white
    // claws fan from it.
    const double cx = 74 + r * 10, cy = 52 - r * 6 - (m.squash > 0.2 ? 14 : 0);
    p.draw(p.L(62, 38, cx, cy, 7) | p.E(cx, cy, 6, 6), c.body, 3);
    for (int k = 0; k < 3; ++k)
        p.draw(p.P({{cx + 3, cy - 4.0 + k * 4},
                    {cx + 12, cy - 2.0 + k * 5},
                    {cx + 4, cy - 1.0 + k * 4}}),
               kWhite, 1, 3);
    p.draw(p.L(32, 38, 20, 60, 7) | p.E(20, 62, 5, 5), c.body, 3);
}

void emperor(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m, 2.2);
    // w is 2 on odd frames, which raises one lower corner of the cape and lowers the other.
    const double r = m.reach, w = m.frame % 2 ? 2 : 0;
    p.draw(p.P({{34, 22}, {22, 40}, {12, 92 - w}, {40, 86}, {66, 92 + w}, {58, 40}, {54, 22}}),
           c.second, 5);
    p.draw(p.P({{34, 26}, {56, 26}, {60, 60}, {64, 92}, {30, 92}, {32, 60}}), c.body, 7);
    p.ln(46, 30, 46, 90, c.accent);
    p.draw(p.E(46, 32, 12, 5), kWhite, 3, 3);
    p.draw(p.P({{37, 8}, {55, 8}, {58, 32}, {52, 30}, {46, 34}, {40, 30}, {34, 32}}),
           rgb(230, 236, 250), 3);
    p.draw(p.E(47, 16, 6, 7.5), rgb(200, 214, 236), 3);
    p.draw(p.P({{42, 20}, {53, 20}, {52, 26}, {47, 30}, {43, 26}}), rgb(236, 242, 252), 2, 3);
    p.ln(45, 21, 51, 21, rgb(150, 170, 200));
    p.eye(48, 16, rgb(80, 200, 255)), p.eye(52, 16, rgb(80, 200, 255));
    p.draw(p.P({{38, 10}, {38, 0}, {42, 5}, {46, -4}, {50, 5}, {54, 0}, {54, 10}}),
           rgb(230, 200, 90), 2, 3);
    p.dot(46, 4, rgb(80, 200, 255));
    const double hx = 66 + r * 8, hy = 46 - r * 4 - (m.squash > 0.2 ? 12 : 0);
    p.draw(p.L(56, 34, hx, hy, 6) | p.E(hx, hy, 4, 4), c.body, 3);
    // The sceptre's upper end sits 6 units forward and 34 up from the hand at rest, and 18 forward
    // and 4 up at full reach. The crystal is centred on that end.
    p.draw(p.L(hx - 4, hy + 10, hx + 6 + r * 12, hy - 34 + r * 30, 2), c.accent, 1, 3);
    p.draw(p.P({{hx + 6 + r * 12, hy - 40 + r * 30},
                {hx + 11 + r * 12, hy - 34 + r * 30},
                {hx + 6 + r * 12, hy - 28 + r * 30},
                {hx + 1 + r * 12, hy - 34 + r * 30}}),
           rgb(170, 230, 255), 2, 3);
    // Four ice spikes stand along the hem, and every other one is 6 units taller.
    for (int k = 0; k < 4; ++k)
        p.draw(p.P({{30.0 + k * 10, 92}, {34.0 + k * 10, 80.0 - (k % 2) * 6}, {38.0 + k * 10, 92}}),
               rgb(180, 230, 255), 1.5, 3);
}

void genocider(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m, 2.2);
    const double r = m.reach, f = m.frame % 2;
    p.draw(p.R(14, 78, 60, 14), c.second, 3);
    for (int k = 0; k < 6; ++k) p.draw(p.E(20.0 + k * 10, 86, 4, 4), rgb(80, 80, 90), 1.5, 3);
    p.draw(p.P({{24, 40}, {64, 40}, {70, 78}, {18, 78}}), c.body, 7);
    p.draw(p.R(28, 52, 32, 4), kDark, 1, 3);
    // On even frames the lights at k 0 and 2 take the accent and the others a dim red. Odd frames
    // swap them, so the lights blink.
    for (int k = 0; k < 4; ++k)
        p.dot(32 + k * 7, 53, k % 2 == static_cast<int>(f) ? c.accent : rgb(80, 30, 30));
    p.draw(p.P({{34, 22}, {56, 22}, {60, 40}, {30, 40}}), c.body, 4);
    p.draw(p.R(44, 28, 14, 6), kDark, 1, 3);
    p.draw(p.E(53, 31, 4, 2.5), c.accent, 1.5, 3);
    p.dot(52, 30, kWhite);
    p.draw(p.L(38, 22, 34, 8, 1) | p.E(34, 7, 1.5, 1.5), c.second, 1, 3);
    p.draw(p.E(20, 46, 8, 8) | p.L(20, 46, 8, 66, 6), c.second, 3);
    p.draw(p.P({{2, 62}, {14, 62}, {12, 74}, {4, 74}}), c.body, 2);
    // The gun arm rises 2 units with reach and 6 in wind-up, and the barrel stretches 2 units at
    // full reach.
    const double gy = 50 - r * 2 - (m.squash > 0.2 ? 6 : 0);
    p.draw(p.E(66, gy - 4, 8, 8), c.second, 3);
    p.draw(p.R(66, gy - 4, 24 + r * 2, 9), c.body, 3);
    p.draw(p.R(88 + r * 2, gy - 5, 5, 11), c.second, 2, 3);
    // The muzzle flash shows only while reach is above 0.5.
    if (m.reach > 0.5) {
        p.draw(p.E(95, gy, 5, 6) | p.P({{92, gy - 3}, {96 + 4, gy}, {92, gy + 3}}),
               rgb(255, 230, 120), 2, 3);
        p.dot(95, gy, kWhite);
    }
}

}  // namespace

// Each entry gives the family's first row, its drawing and its palettes as body, second, accent
// and form, with scale left at 1. familyRow shrinks a variant's scale until its six frames fit its
// cell.
void drawBigMonsters(Canvas& c) {
    using namespace layout;
    // The first golem row holds three variants: forms 0 and 1, then form 0 again in other colours.
    // They sit side by side when 18 cells fit the sheet's width, otherwise on successive rows.
    // Form 3 has a row of its own.
    const Family families[] = {
        {MON_ROW64_GOLEM,
         golem,
         {{rgb(150, 120, 96), rgb(110, 90, 74), rgb(250, 190, 80), 0},
          {rgb(140, 140, 146), rgb(110, 104, 100), rgb(120, 220, 140), 1},
          {rgb(170, 210, 240), rgb(120, 160, 210), rgb(240, 250, 255), 0}}},
        {MON_ROW64_GOLEM4, golem, {{rgb(150, 190, 230), rgb(100, 130, 190), rgb(200, 240, 255), 3}}},
        {MON_ROW64_GUARDIAN,
         guardian,
         {{rgb(180, 140, 80), rgb(110, 90, 70), rgb(255, 80, 60), 0},
          {rgb(170, 170, 150), rgb(120, 120, 110), rgb(100, 220, 255), 1}}},
        {MON_ROW64_GUARDIAN3, guardian, {{rgb(150, 160, 120), rgb(100, 110, 90), rgb(120, 255, 160), 2}}},
        {MON_ROW64_GUARDIAN4, guardian, {{rgb(190, 180, 140), rgb(140, 120, 90), rgb(255, 200, 80), 3}}},
        {MON_ROW64_GIANT,
         giant,
         {{rgb(170, 200, 230), rgb(90, 110, 150), rgb(236, 240, 250), 0},
          {rgb(170, 130, 100), rgb(110, 90, 70), rgb(90, 70, 50), 1}}},
        {MON_ROW64_PIT_LORD, pitLord, {{rgb(90, 60, 100), rgb(60, 40, 70), rgb(255, 210, 60)}}},
        {MON_ROW64_FOREST_WARDEN,
         warden,
         {{rgb(120, 96, 70), rgb(200, 180, 140), rgb(220, 210, 180)}}},
        {MON_ROW64_SENTINEL,
         sentinel,
         {{rgb(120, 120, 130), rgb(90, 90, 100), rgb(255, 200, 120)}}},
        {MON_ROW64_BALROG, balrog, {{rgb(170, 70, 40), rgb(90, 40, 50), kFire}}},
        {MON_ROW64_TREANT_KING,
         treantKing,
         {{rgb(70, 130, 60), rgb(110, 80, 56), rgb(230, 200, 80)}}},
        {MON_ROW64_SERPENT_KING,
         serpentKing,
         {{rgb(60, 120, 150), rgb(220, 220, 190), rgb(90, 190, 160)}}},
        {MON_ROW64_SNOW_LORD,
         snowLord,
         {{rgb(226, 232, 240), rgb(150, 160, 190), rgb(60, 140, 255)}}},
    };
    // Families that do not set their own w use these 64 x 64 cells.
    drawFamilies(c, families, 64, 64);
}

// Each final boss is one 96 x 96 variant on its own row, drawn by familyRow directly.
void drawBosses(Canvas& c) {
    using namespace layout;
    familyRow(c, MON_ROW96_DEMON, 96, 96, {{rgb(110, 40, 70), rgb(60, 30, 60), rgb(255, 60, 60)}},
              demon);
    familyRow(c, MON_ROW96_EMPEROR, 96, 96,
              {{rgb(110, 150, 210), rgb(60, 80, 150), rgb(210, 240, 255)}}, emperor);
    familyRow(c, MON_ROW96_GENOCIDER, 96, 96,
              {{rgb(150, 150, 130), rgb(90, 90, 90), rgb(255, 50, 40)}}, genocider);
}

}  // namespace art
