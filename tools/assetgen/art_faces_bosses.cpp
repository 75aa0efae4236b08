// Portraits of the monsters that speak, drawn after their battle sprites (art_bosses.cpp):
// the same colours, horns, crowns and features, as a 64 x 64 bust in five expressions.
#include <cmath>

#include "tools/assetgen/art_battlers.h"
#include "tools/assetgen/art_layout.h"

namespace art {

namespace {

constexpr uint32_t kWhite = rgb(250, 250, 240), kDark = rgb(24, 16, 30);

// Brows and eyes for one expression: a slanted dark brow over a glowing eye.
void fierceEyes(const Pen& p, int expr, uint32_t glow, double y, double spread) {
    using namespace layout;
    const double tilt = expr == FACE_EXPR_ANGRY ? 4 : expr == FACE_EXPR_SAD ? -3 : expr == FACE_EXPR_SMILE ? 1 : 2;
    const double open = expr == FACE_EXPR_SHOCKED ? 3 : expr == FACE_EXPR_SMILE ? 1 : 2;
    for (int side = -1; side <= 1; side += 2) {
        const double cx = 32 + side * spread;
        // inner end low when scowling, high when sad
        p.draw(p.P({{cx - side * 4, y - 3 + tilt / 2}, {cx + side * 5, y - 6 - tilt / 2}, {cx + side * 5, y - 4 - tilt / 2},
                    {cx - side * 4, y - 1 + tilt / 2}}),
               rgb(40, 20, 36), 1, 3);
        p.draw(p.E(cx, y + 1, 4, open), kDark, 1, 3);
        p.draw(p.E(cx, y + 1, 3, std::max(1.0, open - 1)), glow, 1, 3);
        p.dot(cx - side, y, kWhite);
    }
}

// 咆哮の悪魔: the maroon horned demon of its sprite, bone horns sweeping up from the
// temples, bat wings behind, red eyes, a fanged maw that roars when it is angry.
void roaringDemon(Canvas& sheet, int ox, int oy, int expr) {
    using namespace layout;
    Canvas c(64, 64, KEY);
    Pen p{c};
    const uint32_t body = rgb(110, 40, 70), wing = rgb(60, 30, 60), eye = rgb(255, 60, 60), bone = rgb(230, 210, 170);
    p.draw(p.P({{22, 44}, {1, 12}, {6, 28}, {1, 36}, {9, 44}, {2, 58}, {20, 58}}), wing, 4);
    p.draw(p.P({{42, 44}, {63, 12}, {58, 28}, {63, 36}, {55, 44}, {62, 58}, {44, 58}}), wing, 4);
    p.draw(p.E(32, 64, 30, 14) | p.R(20, 40, 24, 16), body, 6);
    p.draw(p.E(22, 58, 8, 5) | p.E(42, 58, 8, 5), body, 3);
    p.draw(p.P({{12, 52}, {6, 44}, {16, 49}}) | p.P({{52, 52}, {58, 44}, {48, 49}}), bone, 1.5, 3);
    p.draw(p.E(32, 27, 15, 14) | p.P({{17, 28}, {47, 28}, {45, 41}, {38, 48}, {26, 48}, {19, 41}}), body, 6);
    p.draw(p.P({{23, 18}, {5, 1}, {9, 10}, {20, 24}}) | p.P({{41, 18}, {59, 1}, {55, 10}, {44, 24}}), bone, 2.5, 3);
    p.ln(9, 5, 19, 17, mix(bone, kDark, 0.35)), p.ln(55, 5, 45, 17, mix(bone, kDark, 0.35));
    fierceEyes(p, expr, eye, 27, 7);
    p.ln(30, 32, 32, 35, mix(body, kDark, 0.5)), p.ln(34, 32, 32, 35, mix(body, kDark, 0.5));
    const uint32_t maw = rgb(50, 10, 24);
    switch (expr) {
        case FACE_EXPR_ANGRY:  // the roar
            p.draw(p.E(32, 42, 9, 6), maw, 1, 3);
            for (int k = 0; k < 4; ++k) {
                p.draw(p.P({{25.0 + k * 4.5, 37}, {27.0 + k * 4.5, 37}, {26.0 + k * 4.5, 41}}), kWhite, 1, 3);
                p.draw(p.P({{25.0 + k * 4.5, 47}, {27.0 + k * 4.5, 47}, {26.0 + k * 4.5, 44}}), kWhite, 1, 3);
            }
            break;
        case FACE_EXPR_SMILE:  // a wide grin of teeth
            p.draw(p.P({{22, 38}, {42, 38}, {38, 44}, {26, 44}}), maw, 1, 3);
            for (int k = 0; k < 6; ++k) p.dot(24 + k * 3.3, 39, kWhite), p.dot(24.5 + k * 3, 40, kWhite);
            break;
        case FACE_EXPR_SHOCKED:
            p.draw(p.E(32, 42, 4, 4.5), maw, 1, 3);
            p.dot(30, 39, kWhite), p.dot(34, 39, kWhite);
            break;
        case FACE_EXPR_SAD:
            p.draw(p.P({{24, 44}, {32, 40}, {40, 44}, {32, 42}}), maw, 1, 3);
            p.dot(26, 43, kWhite), p.dot(38, 43, kWhite);
            break;
        default:  // a shut mouth, two fangs over the lip
            p.draw(p.R(24, 41, 16, 2), maw, 1, 3);
            p.draw(p.P({{26, 42}, {28.5, 42}, {27, 46}}) | p.P({{35.5, 42}, {38, 42}, {37, 46}}), kWhite, 1, 3);
            break;
    }
    sheet.blit(c, 0, 0, 64, 64, ox, oy);
}

// 冬の皇帝: the ice-pale face of its sprite under a white hood, a gold crown with a
// blue stone, blue eyes, a white beard, a blue mantle with an ice-white collar.
void winterEmperor(Canvas& sheet, int ox, int oy, int expr) {
    using namespace layout;
    Canvas c(64, 64, KEY);
    Pen p{c};
    const uint32_t robe = rgb(110, 150, 210), mantle = rgb(60, 80, 150), skin = rgb(200, 214, 236),
                   hood = rgb(230, 236, 250), gold = rgb(230, 200, 90), stone = rgb(80, 200, 255);
    p.draw(p.E(32, 66, 31, 16), mantle, 6);
    p.draw(p.P({{20, 50}, {44, 50}, {48, 64}, {16, 64}}), robe, 4);
    p.draw(p.E(32, 51, 17, 5), kWhite, 3, 3);
    for (int k = 0; k < 5; ++k) p.draw(p.P({{14.0 + k * 9, 52}, {18.0 + k * 9, 60.0 - (k % 2) * 4}, {22.0 + k * 9, 52}}), rgb(180, 230, 255), 1.5, 3);
    p.draw(p.P({{17, 18}, {47, 18}, {50, 50}, {42, 46}, {32, 52}, {22, 46}, {14, 50}}), hood, 5);
    p.draw(p.E(32, 30, 12, 14), skin, 6);
    const double brow = expr == FACE_EXPR_ANGRY ? 2 : expr == FACE_EXPR_SAD ? -2 : 0;
    for (int side = -1; side <= 1; side += 2) {
        const double cx = 32 + side * 5.5;
        p.ln(cx - side * 3, 25 - brow, cx + side * 3, 25 + brow, rgb(150, 170, 200));
        const double open = expr == FACE_EXPR_SHOCKED ? 3 : expr == FACE_EXPR_SMILE ? 1 : 2;
        p.draw(p.E(cx, 29, 2.5, open), kDark, 1, 3);
        c.set(static_cast<int>(cx), 29, stone);
        if (open >= 2) c.set(static_cast<int>(cx) - side, 29, stone);
    }
    p.draw(p.P({{22, 34}, {42, 34}, {41, 42}, {37, 48}, {32, 52}, {27, 48}, {23, 42}}), rgb(236, 242, 252), 3);
    const uint32_t lip = rgb(150, 170, 200);
    if (expr == FACE_EXPR_SMILE) {
        p.ln(28, 37, 32, 39, lip), p.ln(32, 39, 36, 37, lip);
    } else if (expr == FACE_EXPR_ANGRY || expr == FACE_EXPR_SHOCKED) {
        p.draw(p.E(32, 38, 3, expr == FACE_EXPR_SHOCKED ? 3 : 2), rgb(60, 70, 110), 1, 3);
    } else if (expr == FACE_EXPR_SAD) {
        p.ln(28, 39, 32, 37, lip), p.ln(32, 37, 36, 39, lip);
    } else {
        p.ln(29, 38, 35, 38, lip);
    }
    p.draw(p.P({{20, 18}, {20, 6}, {25, 12}, {32, 2}, {39, 12}, {44, 6}, {44, 18}}), gold, 2, 3);
    p.draw(p.E(32, 12, 2.5, 2.5), stone, 1, 3);
    p.dot(31, 11, kWhite);
    sheet.blit(c, 0, 0, 64, 64, ox, oy);
}

}  // namespace

// Paints the rows of the speaking monsters on the face sheet.
void paintMonsterPortraits(Canvas& sheet) {
    using namespace layout;
    for (int e = 0; e < 5; ++e) {
        roaringDemon(sheet, 64 * e, 64 * FACE_ROW_ROARING_DEMON, e);
        winterEmperor(sheet, 64 * e, 64 * FACE_ROW_WINTER_EMPEROR, e);
    }
}

}  // namespace art
