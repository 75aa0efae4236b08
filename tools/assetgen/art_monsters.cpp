// The 32 x 48 monster families of chr64.enc, facing right toward the party. One drawing
// per family; the variants in a family's row are recolours of that drawing only.
#include <cmath>

#include "tools/assetgen/art_battlers.h"
#include "tools/assetgen/art_layout.h"

namespace art {

MonPose monsterPose(int frame) {
    MonPose m;
    m.frame = frame;
    switch (frame) {
        case 1:
            m.dy = 1, m.squash = 0.1;
            break;
        case 2:
            m.dx = -2, m.dy = 1, m.squash = 0.25, m.reach = -0.3;
            break;
        case 3:
            m.dx = 3, m.squash = -0.1, m.reach = 0.6;
            break;
        case 4:
            m.dx = 5, m.squash = -0.15, m.reach = 1;
            break;
        case 5:
            m.dx = 1, m.reach = 0.3;
            break;
        default:
            break;
    }
    return m;
}

namespace {

constexpr uint32_t kWhite = rgb(250, 250, 240), kDark = rgb(24, 16, 30);

Pen pen(Canvas& t, const MonPose& m) {
    return Pen{t, m.dx, m.dy};
}

void slime(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    p.oy = 0;
    const double s = m.squash;
    p.draw(p.E(16, 38 + 3 * s, 10 * (1 + s) + 2 * m.reach, 8 * (1 - s)) |
               p.R(7 - 2 * s, 38, 19 + 4 * s, 7),
           c.body, 4);
    p.draw(p.E(12, 34 + 3 * s, 3, 2), c.second, 1, 3);
    p.dot(11, 33 + 3 * s, kWhite);
    p.eye(18, 36 + 2 * s, kDark), p.eye(23, 36 + 2 * s, kDark);
    p.ln(20, 41, 22, 41, mix(c.body, kDark, 0.6));
}

void rat(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    p.draw(p.L(8, 40, 1, 33, 1) | p.L(1, 33, 3, 28, 1), c.second, 1, 3);
    p.draw(p.R(10, 42, 3, 3) | p.R(18, 42, 3, 3), c.second, 1, 3);
    p.draw(p.E(14, 38, 8, 5.5 - m.squash * 2), c.body, 3);
    p.draw(p.E(23, 36, 4.5, 3.5) | p.P({{25, 34}, {30 + m.reach * 2, 37}, {25, 39}}), c.body, 2);
    p.draw(p.E(20, 31, 2.5, 2.5), c.second, 1);
    p.dot(30 + m.reach * 2, 37, rgb(220, 120, 140));
    p.eye(24, 35, c.accent);
    if (m.reach > 0.5) p.dot(27, 39, kWhite), p.dot(28, 39, kWhite);
}

void wolf(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double r = m.reach;
    p.draw(p.P({{6, 30}, {1, 22 - r * 3}, {4, 22}, {9, 29}}), c.body, 1.5);
    p.draw(p.L(9, 35, 7 - r * 2, 45, 2) | p.L(19, 35, 21 + r * 3, 45, 2), c.second, 1, 3);
    p.draw(p.E(14, 32 + m.squash * 3, 9, 5.5 - m.squash * 2) | p.E(21, 31, 5, 6), c.body, 3);
    p.draw(p.L(11, 35, 11 + r, 45, 2) | p.L(22, 35, 24 + r * 4, 45, 2), c.body, 1, 3);
    p.draw(
        p.E(25, 26 + r * 2, 4.5, 4) | p.P({{27, 24 + r * 2}, {31, 27 + r * 2}, {27, 29 + r * 2}}),
        c.body, 2);
    p.draw(p.P({{22, 23 + r * 2}, {23, 17 + r * 2}, {26, 22 + r * 2}}), c.second, 1);
    p.draw(p.E(17, 29, 5, 3), c.second, 2, 3);
    p.eye(26, 25 + r * 2, c.accent);
    if (r > 0.5) p.ln(27, 29 + r * 2, 31, 30 + r * 2, kWhite);
    p.dot(31, 27 + r * 2, kDark);
}

void spider(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    Mask legs = p.mk();
    for (int k = 0; k < 4; ++k) {
        const double bx = 14 + k * 2.5, kx = 6 + k * 6 + (k == 3 ? m.reach * 4 : 0),
                     ky = 28 - (k == 3 ? m.reach * 6 : 0);
        legs = legs | p.L(bx, 36, kx, ky + k, 1) |
               p.L(kx, ky + k, kx + (k < 2 ? -3 : 3), 45 - (k == 3 ? m.reach * 8 : 0), 1);
    }
    p.draw(legs, c.second, 1, 3);
    p.draw(p.E(11, 35, 8, 7 - m.squash * 2), c.body, 4);
    p.draw(p.E(21, 37, 4.5, 3.5), c.body, 2);
    p.draw(p.E(9, 33, 3, 2), c.second, 1, 3);
    p.dot(23, 35, c.accent), p.dot(25, 36, c.accent), p.dot(23, 37, c.accent),
        p.dot(25, 38, c.accent);
    p.ln(25, 40, 26 + m.reach, 42, kWhite);
}

void bat(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double f = m.frame % 2 ? 6 : -2;
    p.draw(
        p.P({{15, 24}, {2, 14 + f}, {3, 22 + f}, {6, 20 + f}, {8, 27}, {11, 25}, {14, 31}}) |
            p.P({{18, 24}, {31, 14 + f}, {30, 22 + f}, {27, 20 + f}, {25, 27}, {22, 25}, {19, 31}}),
        c.second, 2);
    p.draw(p.E(16.5, 26, 4, 5) | p.P({{13, 22}, {13, 16}, {16, 21}}) |
               p.P({{20, 22}, {20, 16}, {17, 21}}),
           c.body, 2);
    p.eye(17, 24, c.accent), p.dot(15, 24, c.accent);
    p.dot(18, 28, kWhite);
}

void mole(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    p.draw(p.E(14, 37 + m.squash * 2, 10, 8 - m.squash * 3), c.body, 4);
    p.draw(p.E(24, 36, 4, 3.5) | p.E(28 + m.reach, 37, 2, 1.5), c.body, 2);
    p.dot(29 + m.reach, 36, rgb(240, 150, 160)), p.dot(30 + m.reach, 37, rgb(240, 150, 160));
    const double ry = 40 - m.reach * 6;
    p.draw(
        p.E(22 + m.reach * 3, ry, 3.5, 2.5) |
            p.P({{24 + m.reach * 3, ry}, {29 + m.reach * 3, ry - 1}, {28 + m.reach * 3, ry + 2}}),
        c.second, 1);
    p.draw(p.E(10, 44, 3.5, 2), c.second, 1, 3);
    p.dot(23, 34, kDark);
}

void bird(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double f = m.frame % 2 ? 4 : 0;
    p.draw(p.P({{6, 31}, {0, 34}, {1, 37}, {8, 34}}), c.second, 1);
    p.draw(p.L(13, 34, 12, 44, 1) | p.L(17, 34, 18, 44, 1), c.accent, 1, 3);
    p.draw(p.E(14, 30, 8, 5), c.body, 3);
    p.draw(p.E(22, 24 + m.reach * 2, 4, 4) |
               p.P({{25, 22 + m.reach * 2}, {31, 25 + m.reach * 3}, {25, 26 + m.reach * 2}}),
           c.body, 2);
    p.draw(p.P({{25, 22 + m.reach * 2}, {31, 25 + m.reach * 3}, {25, 25 + m.reach * 2}}), c.accent,
           1, 3);
    p.draw(p.P({{16, 27}, {4, 14 + f}, {2, 20 + f}, {9, 31}}), c.second, 2);
    p.eye(22, 23 + m.reach * 2, kDark);
}

void ghost(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double w = m.frame % 2;
    p.draw(p.E(16, 24, 9, 9) |
               p.P({{7, 24}, {25, 24}, {22, 38}, {14, 36 + w}, {8, 42 - w}, {10, 32}}) |
               p.P({{22, 26}, {29 + m.reach * 2, 30}, {23, 32}}),
           c.body, 4);
    p.draw(p.E(19, 22, 2, 3) | p.E(24, 22, 1.5, 3), kDark, 1, 3);
    p.dot(19, 21, c.accent), p.dot(24, 21, c.accent);
    p.draw(p.E(21, 29, 2, 1.5 + m.reach), kDark, 1, 3);
}

void mistBeast(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    p.draw(p.E(6, 28, 4, 4) | p.E(4, 22, 3, 3), c.second, 2, 3);
    p.draw(p.L(10, 36, 8, 45, 2) | p.L(20, 36, 22 + m.reach * 3, 45, 2), c.second, 1, 3);
    p.draw(p.E(14, 32, 9, 7 - m.squash * 2) | p.E(9, 27, 5, 5) | p.E(20, 27, 6, 6), c.body, 4);
    p.draw(p.E(25, 28 + m.reach * 2, 5, 4.5) | p.P({{27, 25}, {29, 19}, {24, 24}}), c.body, 2);
    p.draw(p.E(12, 30, 4, 2.5), c.second, 2, 3);
    p.eye(26, 27 + m.reach * 2, c.accent), p.eye(29, 27 + m.reach * 2, c.accent);
    p.ln(26, 32 + m.reach * 2, 30, 31 + m.reach * 2, kWhite);
}

void mushroom(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double s = m.squash;
    p.draw(p.R(10, 43, 4, 3) | p.R(18, 43, 4, 3), c.second, 1, 3);
    p.draw(p.P({{11, 32}, {21, 32}, {22, 44}, {10, 44}}), c.second, 2);
    p.draw(p.E(16, 28 + s * 4, 12 + s * 3, 8 - s * 3) | p.R(4 - s * 3, 28 + s * 4, 24 + s * 6, 3),
           c.body, 3);
    p.draw(p.E(11, 24 + s * 4, 2.5, 2), kWhite, 1, 3);
    p.draw(p.E(20, 25 + s * 4, 2, 1.5) | p.E(24, 29 + s * 4, 1.5, 1.5), kWhite, 1, 3);
    p.eye(14, 36, kDark), p.eye(18, 36, kDark);
    p.ln(15, 40, 18, 40, mix(c.second, kDark, 0.6));
}

void wisp(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double f = m.frame % 2 ? 2 : 0;
    p.draw(p.E(16, 30, 7, 7) | p.P({{9, 28}, {14 - f, 12}, {17, 22}, {21, 14 + f}, {23, 28}}) |
               p.P({{20, 30}, {29 + m.reach * 2, 31}, {21, 35}}),
           c.body, 3);
    p.draw(p.E(16, 31, 3.5, 4) | p.P({{13, 30}, {16, 21}, {19, 30}}), c.second, 2, 3);
    p.dot(15, 30, kDark), p.dot(18, 30, kDark);
    p.draw(p.E(9, 40, 1.5, 1.5) | p.E(23, 42, 1, 1), c.body, 1, 3);
}

void vine(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double r = m.reach;
    p.draw(p.P({{4, 46}, {10, 38}, {14, 46}}) | p.P({{18, 46}, {24, 39}, {27, 46}}), c.second, 2,
           3);
    p.draw(p.L(13, 45, 10, 34, 3) | p.L(10, 34, 15 + r * 4, 24, 3), c.second, 1);
    p.draw(p.E(19 + r * 6, 22, 6, 5.5), c.body, 3);
    p.draw(p.P({{19 + r * 6, 22}, {27 + r * 6, 18 - r * 3}, {27 + r * 6, 26 + r * 3}}), kDark, 1,
           3);
    for (int k = 0; k < 3; ++k)
        p.dot(24 + r * 6 + k, 20 - r * 2 + k * 0.5, kWhite),
            p.dot(24 + r * 6 + k, 24 + r * 2 - k * 0.5, kWhite);
    p.draw(p.E(16 + r * 6, 18, 2, 1.5), c.accent, 1, 3);
}

void hedgehog(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    Mask spikes = p.mk();
    for (int k = 0; k < 7; ++k) {
        const double a = 3.3 - k * 0.34, x = 14 + std::cos(a) * 9, y = 38 - std::sin(a) * 7;
        spikes = spikes |
                 p.P({{x - 2, y + 1},
                      {x + std::cos(a) * (6 + m.squash * 3), y - std::sin(a) * (6 + m.squash * 3)},
                      {x + 2, y + 1}});
    }
    p.draw(spikes, c.second, 1, 3);
    p.draw(p.E(14, 39, 10, 7), c.second, 3);
    p.draw(p.E(23, 41, 4.5, 3.5) | p.P({{26, 40}, {31 + m.reach, 42}, {26, 43}}), c.body, 2);
    p.draw(p.R(10, 44, 3, 2) | p.R(20, 44, 3, 2), c.body, 1, 3);
    p.eye(23, 39, kDark), p.dot(31 + m.reach, 42, kDark);
}

void bandit(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double r = m.reach;
    p.draw(p.L(13, 33, 10 - r * 2, 45, 3) | p.L(18, 33, 20 + r * 3, 45, 3), c.second, 1.5);
    p.draw(p.P({{11, 20}, {21, 20}, {21, 34}, {10, 34}}), c.body, 2.5);
    p.draw(p.E(16, 13, 5.5, 6), rgb(214, 168, 128), 2);
    p.draw(p.P({{10, 10}, {16, 5}, {22, 10}, {22, 12}, {10, 12}}) |
               p.P({{10, 11}, {12, 11}, {9, 22}, {7, 21}}),
           c.body, 2);
    p.draw(p.R(12, 15, 10, 3), c.accent, 1, 3);
    p.eye(18, 12, kDark);
    const double hx = 21 + r * 6, hy = 26 - r * 2;
    p.draw(p.L(17, 22, hx, hy, 2), c.body, 1, 3);
    p.draw(p.L(hx, hy, hx + 6, hy - 3 + r * 3, 1), rgb(200, 200, 210), 1, 3);
    p.draw(p.E(hx, hy, 1.5, 1.5), rgb(214, 168, 128), 1, 3);
}

void rabbit(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double jump = m.reach > 0 ? -6 * m.reach : 0;
    p.oy += jump;
    p.draw(p.E(8, 36, 3, 3), kWhite, 1, 3);
    p.draw(p.E(14, 38 + m.squash * 2, 8, 7 - m.squash * 2) | p.E(10, 43, 5, 2.5), c.body, 3);
    p.draw(p.E(21, 32, 5, 4.5), c.body, 2);
    p.draw(p.E(18, 21, 2, 7) | p.E(22, 22, 2, 6.5), c.body, 2);
    p.draw(p.E(18, 21, 0.8, 5), c.second, 1, 3);
    p.draw(p.P({{23, 28}, {28 + m.reach * 2, 21}, {25, 29}}), c.accent, 1, 3);
    p.eye(22, 31, kDark);
    p.dot(26, 33, rgb(230, 130, 150));
}

void iceWraith(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double r = m.reach, w = m.frame % 2;
    p.draw(p.P({{8, 18}, {22, 18}, {26, 36}, {20, 42 + w}, {14, 38}, {8, 44 - w}, {6, 32}}), c.body,
           3);
    p.draw(p.P({{20, 22}, {30 + r * 2, 26 - r * 4}, {28 + r * 2, 29 - r * 4}, {19, 28}}), c.body,
           2);
    p.draw(p.E(15, 14, 6, 6.5), c.second, 2);
    p.draw(p.P({{10, 10}, {11, 2}, {13, 8}, {15, 0}, {17, 8}, {19, 2}, {20, 10}}), c.accent, 1);
    p.draw(p.E(17, 15, 3.5, 4), kDark, 1, 3);
    p.dot(16, 14, rgb(150, 240, 255)), p.dot(19, 14, rgb(150, 240, 255));
    p.draw(p.P({{27 + r * 2, 22 - r * 4}, {31 + r, 18 - r * 4}, {30 + r, 24 - r * 4}}), c.accent, 1,
           3);
}

void drone(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double f = m.frame % 2;
    p.draw(p.R(4, 13 + f, 24, 2), c.second, 1, 3);
    p.draw(p.R(15, 15, 2, 5), c.second, 1, 3);
    p.draw(p.L(9, 28, 4, 36, 2) | p.L(22, 28, 27 + m.reach * 3, 34 - m.reach * 4, 2), c.second, 1,
           3);
    p.draw(p.E(16, 27, 8, 7) | p.R(10, 30, 12, 6), c.body, 3);
    p.draw(p.E(20, 26, 3.5, 3.5), kDark, 1, 3);
    p.draw(p.E(20, 26, 2, 2), c.accent, 1, 3);
    p.dot(19, 25, kWhite);
    p.ln(10, 33, 21, 33, mix(c.body, kDark, 0.5));
    if (m.reach > 0.5)
        p.draw(p.E(29 + m.reach * 2, 30 - m.reach * 4, 2, 2), rgb(255, 240, 140), 1, 3);
    p.draw(p.P({{13, 40}, {19, 40}, {16, 44 + f}}), c.accent, 1, 3);
}

void shadow(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double r = m.reach, w = m.frame % 2;
    p.draw(p.P({{9, 14}, {23, 14}, {25, 30}, {22, 44}, {17, 40 + w}, {12, 45 - w}, {7, 30}}),
           c.body, 3);
    p.draw(
        p.P({{20, 20}, {25 + r * 5, 24 - r * 2}, {31 + r, 20 - r * 3}, {27 + r * 5, 28}, {20, 28}}),
        c.body, 2);
    p.draw(p.P({{10, 15}, {16, 3}, {22, 15}}), c.second, 2);
    p.dot(16, 12, c.accent), p.dot(19, 12, c.accent), p.dot(17, 12, c.accent),
        p.dot(20, 12, c.accent);
}

void serpent(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double r = m.reach;
    p.draw(p.E(14, 42, 11, 4) | p.E(12, 37, 8, 3.5), c.body, 2);
    p.draw(p.L(16, 36, 14 + r * 3, 28, 4) | p.L(14 + r * 3, 28, 19 + r * 6, 20 - r * 2, 4), c.body,
           2);
    p.draw(p.E(22 + r * 6, 19 - r * 2, 5, 3.5) |
               p.P({{22 + r * 6, 17 - r * 2}, {29 + r * 6, 19 - r * 2}, {22 + r * 6, 22 - r * 2}}),
           c.body, 2);
    p.draw(p.E(15 + r * 3, 32, 2, 5), c.second, 1, 3);
    p.eye(24 + r * 6, 17 - r * 2, c.accent);
    p.ln(29 + r * 6, 20 - r * 2, 31, 21 - r * 2, rgb(220, 40, 60));
}

void frog(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    p.draw(p.E(9, 42, 6, 4) | p.E(22, 43, 4, 2.5), c.second, 2);
    p.draw(p.E(15, 38 + m.squash * 2, 10, 7 - m.squash * 3), c.body, 4);
    p.draw(p.E(13, 30 + m.squash * 3, 3.5, 3.5) | p.E(21, 30 + m.squash * 3, 3.5, 3.5), c.body, 2);
    p.eye(13, 29 + m.squash * 3, kDark), p.eye(21, 29 + m.squash * 3, kDark);
    p.draw(p.E(16, 41, 6, 2.5), c.second, 1, 3);
    p.ln(18, 36, 25, 36, mix(c.body, kDark, 0.6));
    if (m.reach > 0.5) p.draw(p.L(24, 36, 24 + 8 * m.reach, 35, 1), rgb(230, 110, 130), 1, 3);
}

void lizard(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    p.draw(p.P({{12, 38}, {0, 41}, {12, 42}}), c.body, 1.5);
    p.draw(p.L(11, 40, 9, 45, 2) | p.L(20, 40, 22 + m.reach * 2, 45, 2), c.second, 1, 3);
    p.draw(p.E(16, 38, 8, 4 - m.squash), c.body, 2.5);
    p.draw(p.E(25, 36 - m.reach, 4.5, 3) | p.P({{26, 34 - m.reach}, {31, 36}, {26, 38}}), c.body,
           2);
    for (int k = 0; k < 4; ++k)
        p.draw(p.P({{10.0 + 3 * k, 35}, {11.5 + 3 * k, 31}, {13.0 + 3 * k, 35}}), c.second, 1, 3);
    p.eye(26, 34 - m.reach, c.accent);
    if (m.reach > 0.5) p.ln(30, 37, 31, 38, rgb(220, 60, 80));
}

void mantis(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double r = m.reach;
    p.draw(p.P({{12, 24}, {2, 16}, {4, 30}}), c.second, 2, 3);
    p.draw(p.L(10, 36, 6, 45, 1) | p.L(14, 36, 14, 45, 1) | p.L(16, 34, 22, 45, 1), c.second, 1, 3);
    p.draw(p.E(9, 36, 6, 3.5) | p.L(13, 35, 17, 20, 3), c.body, 2);
    p.draw(p.P({{15, 12}, {24, 14}, {18, 19}}), c.body, 1.5);
    p.eye(20, 14, c.accent);
    const double ex = 21 + r * 6, ey = 22 - r * 6 + (m.squash > 0.2 ? -4 : 0);
    p.draw(p.L(17, 22, ex, ey, 2) | p.P({{ex, ey}, {ex + 7, ey + 2 + r * 6}, {ex + 1, ey + 3}}),
           c.body, 1.5);
    p.ln(ex + 1, ey + 1, ex + 6, ey + 2 + r * 6, kWhite);
}

void treant(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double r = m.reach;
    p.draw(p.P({{10, 46}, {13, 38}, {15, 46}}) | p.P({{17, 46}, {19, 38}, {23, 46}}), c.second, 1);
    p.draw(p.P({{10, 20}, {22, 20}, {21, 42}, {11, 42}}), c.second, 3);
    p.draw(p.L(20, 26, 28 + r * 3, 20 - r * 4, 2) | p.L(11, 26, 4, 20, 2), c.second, 1);
    p.draw(p.E(16, 14, 11, 8) | p.E(8, 19, 5, 4) | p.E(24, 18, 5, 4), c.body, 3);
    p.draw(p.E(14, 28, 1.5, 2) | p.E(19, 28, 1.5, 2) | p.E(17, 34, 2.5, 1.5 + r), kDark, 1, 3);
    p.dot(14, 28, c.accent), p.dot(19, 28, c.accent);
}

void skeleton(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double r = m.reach;
    p.draw(p.L(13, 33, 11 - r * 2, 45, 1) | p.L(17, 33, 19 + r * 3, 45, 1) | p.L(15, 20, 15, 33, 1),
           c.body, 1, 3);
    p.draw(p.E(15, 26, 5, 5), c.body, 2);
    for (int k = 0; k < 3; ++k) p.ln(11, 24 + 2 * k, 19, 24 + 2 * k, mix(c.body, kDark, 0.6));
    p.draw(p.E(15, 13, 5, 5.5) | p.R(13, 16, 5, 3), c.body, 2);
    p.draw(p.E(17, 12, 1.5, 1.5) | p.E(13, 12, 1.2, 1.5), kDark, 1, 3);
    p.dot(17, 12, c.accent);
    p.draw(p.E(9, 28, 4, 6), c.second, 2);
    const double hx = 21 + r * 5, hy = 26 - r * 3;
    p.draw(p.L(17, 21, hx, hy, 1), c.body, 1, 3);
    p.draw(p.L(hx, hy, hx + 4 + r * 3, hy - 9 + r * 9, 1), rgb(170, 160, 150), 1, 3);
}

void undead(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double r = m.reach;
    p.draw(p.L(12, 33, 9, 45, 3) | p.L(17, 33, 19 + r * 2, 45, 3), c.second, 1.5);
    p.draw(p.P({{9, 20}, {21, 22}, {21, 36}, {18, 34}, {15, 37}, {12, 34}, {8, 36}}), c.second,
           2.5);
    p.draw(p.L(19, 24, 29 + r * 2, 26 - r * 3, 2) | p.L(14, 24, 25 + r * 2, 29 - r * 2, 2), c.body,
           1, 3);
    p.draw(p.E(18, 16, 5, 5.5), c.body, 2);
    p.draw(p.E(19, 15, 1.2, 1.2) | p.E(22, 15, 1, 1.2), kDark, 1, 3);
    p.dot(19, 15, c.accent);
    p.draw(p.E(13, 12, 4, 3), c.accent, 1, 3);
    p.ln(19, 19, 22, 19 + r, kDark);
}

void eyeball(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double f = m.frame % 2 ? 2 : 0;
    Mask tent = p.mk();
    for (int k = 0; k < 4; ++k)
        tent = tent | p.L(10 + k * 4, 32, 8 + k * 4 + (k % 2 ? f : -f), 44, 1);
    p.draw(tent, c.second, 1, 3);
    p.draw(p.E(16, 24, 10, 10), c.body, 4);
    p.draw(p.E(19 + m.reach * 2, 24, 5, 5), c.accent, 2, 3);
    p.draw(p.E(20 + m.reach * 2, 24, 2, 3), kDark, 1, 3);
    p.dot(18, 21, kWhite), p.dot(19, 21, kWhite);
    p.ln(8, 20, 11, 22, rgb(200, 60, 60));
}

void iceKnight(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    const double r = m.reach;
    p.draw(p.L(13, 32, 11 - r * 2, 45, 3) | p.L(18, 32, 20 + r * 3, 45, 3), c.second, 1.5);
    p.draw(p.P({{10, 18}, {22, 18}, {21, 33}, {11, 33}}), c.body, 2.5);
    p.draw(p.E(16, 12, 5.5, 6) | p.P({{12, 7}, {16, 0}, {17, 7}}), c.body, 2);
    p.draw(p.R(16, 11, 6, 2), kDark, 1, 3);
    p.dot(19, 11, c.accent), p.dot(20, 11, c.accent);
    p.draw(p.P({{4, 20}, {12, 20}, {11, 34}, {8, 37}, {5, 34}}), c.second, 2);
    const double hx = 22 + r * 3, hy = 26 - r * 2;
    p.draw(p.L(hx, hy, hx + 6 + r * 4, hy - 12 + r * 12, 2), c.accent, 1, 3);
    p.draw(p.E(hx, hy, 2, 2), c.body, 1, 3);
}

void owl(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, m);
    p.draw(p.L(14, 40, 14, 45, 1) | p.L(18, 40, 18, 45, 1), c.accent, 1, 3);
    p.draw(p.E(16, 32, 8, 9 - m.squash * 2), c.body, 3);
    p.draw(p.E(16, 24, 7, 6) | p.P({{9, 20}, {10, 14}, {13, 19}}) |
               p.P({{23, 20}, {22, 14}, {19, 19}}),
           c.body, 2);
    p.draw(p.E(13, 24, 3, 3) | p.E(19, 24, 3, 3), c.second, 1.5, 3);
    p.eye(13, 23, c.accent), p.eye(19, 23, c.accent);
    p.draw(p.P({{15, 26}, {17, 26}, {16, 29}}), rgb(220, 170, 60), 1, 3);
    const double f = m.reach > 0 ? -8 * m.reach : 0;
    p.draw(p.P({{10, 28}, {4, 36 + f}, {11, 40}}) | p.P({{22, 28}, {28, 36 + f}, {21, 40}}),
           c.second, 2);
}

}  // namespace

void drawMonsters(Canvas& c) {
    using namespace layout;
    const uint32_t red = rgb(240, 60, 60), gold = rgb(255, 220, 80), ice = rgb(150, 230, 255);
    const Family families[] = {
        {MON_ROW_SLIME,
         slime,
         {{rgb(90, 200, 140), rgb(220, 255, 230), 0},
          {rgb(150, 150, 160), rgb(230, 230, 236), 0},
          {rgb(80, 150, 230), rgb(210, 240, 255), 0}}},
        {MON_ROW_RAT,
         rat,
         {{rgb(150, 130, 100), rgb(110, 90, 70), red}, {rgb(110, 100, 100), rgb(80, 70, 70), red}}},
        {MON_ROW_WOLF,
         wolf,
         {{rgb(140, 110, 80), rgb(220, 200, 170), gold},
          {rgb(130, 130, 140), rgb(210, 210, 220), gold},
          {rgb(220, 226, 236), rgb(160, 180, 210), ice}}},
        {MON_ROW_SPIDER,
         spider,
         {{rgb(90, 70, 100), rgb(60, 46, 70), red}, {rgb(90, 140, 60), rgb(200, 60, 60), gold}}},
        {MON_ROW_BAT,
         bat,
         {{rgb(110, 80, 130), rgb(80, 60, 100), red},
          {rgb(150, 200, 230), rgb(110, 150, 200), rgb(40, 80, 200)}}},
        {MON_ROW_MOLE, mole, {{rgb(110, 80, 70), rgb(230, 200, 170), 0}}},
        {MON_ROW_BIRD,
         bird,
         {{rgb(60, 56, 70), rgb(40, 36, 50), rgb(220, 180, 60)},
          {rgb(150, 110, 70), rgb(110, 80, 50), rgb(230, 190, 60)},
          {rgb(120, 150, 110), rgb(90, 110, 90), rgb(220, 160, 60)}}},
        {MON_ROW_GHOST,
         ghost,
         {{rgb(200, 210, 240), 0, rgb(120, 220, 255)},
          {rgb(170, 230, 190), 0, rgb(200, 255, 120)}}},
        {MON_ROW_MIST_BEAST,
         mistBeast,
         {{rgb(160, 160, 180), rgb(120, 120, 140), rgb(255, 220, 120)},
          {rgb(130, 120, 160), rgb(90, 80, 120), rgb(255, 100, 120)}}},
        {MON_ROW_MUSHROOM,
         mushroom,
         {{rgb(200, 70, 60), rgb(230, 220, 190), 0}, {rgb(150, 90, 190), rgb(220, 210, 200), 0}}},
        {MON_ROW_WISP,
         wisp,
         {{rgb(120, 200, 255), rgb(230, 250, 255), 0},
          {rgb(140, 240, 180), rgb(240, 255, 230), 0}}},
        {MON_ROW_VINE, vine, {{rgb(170, 60, 90), rgb(80, 140, 60), gold}}},
        {MON_ROW_HEDGEHOG, hedgehog, {{rgb(220, 190, 150), rgb(120, 90, 70), 0}}},
        {MON_ROW_BANDIT,
         bandit,
         {{rgb(100, 90, 70), rgb(70, 60, 50), rgb(170, 50, 50)},
          {rgb(70, 60, 90), rgb(50, 40, 60), rgb(200, 160, 60)},
          {rgb(110, 120, 80), rgb(80, 80, 60), rgb(60, 90, 150)}}},
        {MON_ROW_RABBIT,
         rabbit,
         {{rgb(230, 220, 200), rgb(240, 170, 180), rgb(220, 200, 150)},
          {rgb(170, 140, 110), rgb(230, 160, 170), rgb(240, 230, 200)}}},
        {MON_ROW_ICE_WRAITH,
         iceWraith,
         {{rgb(150, 210, 245), rgb(200, 230, 250), rgb(230, 250, 255)},
          {rgb(120, 140, 220), rgb(170, 190, 240), rgb(210, 230, 255)}}},
        {MON_ROW_DRONE,
         drone,
         {{rgb(170, 160, 120), rgb(100, 100, 110), red},
          {rgb(140, 160, 180), rgb(90, 100, 110), rgb(255, 160, 40)},
          {rgb(200, 200, 190), rgb(110, 110, 120), rgb(80, 230, 120)}}},
        {MON_ROW_SHADE,
         shadow,
         {{rgb(70, 60, 90), rgb(50, 40, 70), rgb(255, 80, 80)},
          {rgb(90, 90, 110), rgb(60, 60, 80), rgb(255, 230, 120)}}},
        {MON_ROW_SERPENT,
         serpent,
         {{rgb(100, 150, 70), rgb(220, 210, 140), gold},
          {rgb(70, 110, 160), rgb(200, 220, 230), red}}},
        {MON_ROW_FROG, frog, {{rgb(90, 160, 80), rgb(220, 220, 150), 0}}},
        {MON_ROW_LIZARD,
         lizard,
         {{rgb(100, 160, 110), rgb(70, 110, 80), gold},
          {rgb(150, 130, 110), rgb(110, 90, 80), red}}},
        {MON_ROW_MANTIS, mantis, {{rgb(120, 190, 90), rgb(90, 140, 70), red}}},
        {MON_ROW_TREANT, treant, {{rgb(80, 150, 70), rgb(120, 90, 60), gold}}},
        {MON_ROW_SKELETON, skeleton, {{rgb(226, 220, 200), rgb(120, 100, 80), red}}},
        {MON_ROW_UNDEAD, undead, {{rgb(150, 170, 130), rgb(90, 80, 90), red}}},
        {MON_ROW_EYE, eyeball, {{rgb(236, 226, 226), rgb(150, 60, 90), rgb(170, 60, 200)}}},
        {MON_ROW_ICE_KNIGHT, iceKnight, {{rgb(170, 210, 240), rgb(110, 150, 200), ice}}},
        {MON_ROW_OWL, owl, {{rgb(140, 110, 80), rgb(230, 210, 170), rgb(230, 180, 40)}}},
    };
    drawFamilies(c, families, 32, 48);
}

}  // namespace art
