// The battle-side sheets, kept simple for now: chr64.enc (battle sprites in a grid) and
// effect.enc (full-screen flashes and field effect icons). The effect frames, traps and
// battle backgrounds are in art_effects*.cpp and art_scenes_battle.cpp.
#include <cmath>

#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_scenery.h"
#include "tools/assetgen/art_sheets.h"
#include "tools/assetgen/art_text.h"

namespace art {

namespace {

struct Fighter {
    int row;
    uint32_t skin, hair, clothes, weapon;
};

// A 32 x 48 battle figure facing left (the party stands on the right), frame 0..7.
void fighter(Canvas& c, int x, int y, const Fighter& f, int frame) {
    Canvas t(32, 48, KEY);
    const int bob = frame <= 2 ? (frame == 1 ? 1 : 0) : 0;
    const int lean = frame == 4 ? -4 : (frame == 3 ? 2 : 0);
    if (frame == 7) {  // down
        Mask m(32, 48);
        m.ellipse(16, 42, 13, 4);
        m.ellipse(6, 40, 4, 4);
        outline(t, m, 0, 0, rgb(24, 16, 30));
        shade(t, m, 0, 0, ramp(f.clothes), 3, 4);
        c.blit(t, x, y);
        return;
    }
    Mask legs(32, 48);
    legs.rect(12 + lean / 2, 34, 4, 13);
    legs.rect(18 + lean / 2, 34, 4, 13);
    outline(t, legs, 0, 0, rgb(24, 16, 30));
    shade(t, legs, 0, 0, ramp(mix(f.clothes, rgb(30, 30, 40), 0.5)), 2, 4);
    Mask body(32, 48);
    body.polygon({{10.0 + lean, 20.0 + bob}, {22.0 + lean, 20.0 + bob}, {24, 36}, {9, 36}});
    outline(t, body, 0, 0, rgb(24, 16, 30));
    shade(t, body, 0, 0, ramp(f.clothes), 3, 4);
    Mask head(32, 48);
    head.ellipse(16 + lean, 13 + bob, 6, 6.5);
    outline(t, head, 0, 0, rgb(24, 16, 30));
    shade(t, head, 0, 0, ramp(f.skin), 3, 4);
    Mask hair(32, 48);
    hair.ellipse(17 + lean, 10 + bob, 7, 5);
    hair.rect(19 + lean, 10 + bob, 4, 8);
    outline(t, hair, 0, 0, rgb(24, 16, 30));
    shade(t, hair, 0, 0, ramp(f.hair), 3, 4);
    t.set(12 + lean, 14 + bob, rgb(24, 16, 30));
    // weapon arm
    const int ax = 10 + lean, ay = 24 + bob;
    const int tipX = frame == 3 ? ax + 4 : (frame == 4 || frame == 5 ? ax - 9 : ax - 4);
    const int tipY = frame == 3 ? ay - 18 : (frame == 4 ? ay + 2 : (frame == 5 ? ay + 10 : ay - 14));
    t.line(ax, ay, tipX, tipY, f.weapon);
    t.line(ax + 1, ay, tipX + 1, tipY, mix(f.weapon, rgb(255, 255, 255), 0.5));
    t.fill(ax - 1, ay - 1, 3, 3, f.skin);
    if (frame == 6) t.outlineOpaque(0, 0, 32, 48, rgb(255, 80, 80));
    c.blit(t, x, y);
}

void monster(Canvas& c, int x, int y, int w, int h, uint32_t base, int kind, int frame) {
    Canvas t(w, h, KEY);
    Mask m(w, h);
    const double s = w / 32.0;
    const double bob = (frame % 3 == 1) ? s : 0;
    const double lunge = (frame >= 3 && frame <= 5) ? -4 * s * (frame == 4 ? 2 : 1) : 0;
    const double cx = w / 2.0 + lunge, cy = h * 0.6 + bob;
    switch (kind) {
        case 0: m.ellipse(cx, cy + 4 * s, 12 * s, 9 * s); m.ellipse(cx, cy - 4 * s, 6 * s, 6 * s); break;
        case 1:
            for (int k = 0; k < 4; ++k) m.line(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx - 14 * s), static_cast<int>(cy - 8 * s + k * 6 * s), 2);
            for (int k = 0; k < 4; ++k) m.line(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx + 14 * s), static_cast<int>(cy - 8 * s + k * 6 * s), 2);
            m.ellipse(cx, cy, 8 * s, 7 * s);
            break;
        case 2:
            m.ellipse(cx, cy - 6 * s, 5 * s, 5 * s);
            m.polygon({{cx, cy - 8 * s}, {cx - 15 * s, cy - 16 * s + bob * 4}, {cx - 10 * s, cy}, {cx - 4 * s, cy - 3 * s}});
            m.polygon({{cx, cy - 8 * s}, {cx + 15 * s, cy - 16 * s + bob * 4}, {cx + 10 * s, cy}, {cx + 4 * s, cy - 3 * s}});
            break;
        case 3:
            m.ellipse(cx + 2 * s, cy, 11 * s, 7 * s);
            m.ellipse(cx - 10 * s, cy - 6 * s, 6 * s, 5 * s);
            m.polygon({{cx - 12 * s, cy - 10 * s}, {cx - 9 * s, cy - 16 * s}, {cx - 7 * s, cy - 9 * s}});
            m.rect(static_cast<int>(cx - 6 * s), static_cast<int>(cy + 4 * s), static_cast<int>(3 * s), static_cast<int>(9 * s));
            m.rect(static_cast<int>(cx + 6 * s), static_cast<int>(cy + 4 * s), static_cast<int>(3 * s), static_cast<int>(9 * s));
            break;
        case 4:
            m.ellipse(cx, cy - 6 * s, 9 * s, 9 * s);
            m.polygon({{cx - 9 * s, cy - 6 * s}, {cx + 9 * s, cy - 6 * s}, {cx + 7 * s, cy + 12 * s}, {cx, cy + 8 * s}, {cx - 7 * s, cy + 12 * s}});
            break;
        default:
            m.rect(static_cast<int>(cx - 10 * s), static_cast<int>(cy - 14 * s), static_cast<int>(20 * s), static_cast<int>(22 * s));
            m.ellipse(cx, cy - 18 * s, 7 * s, 6 * s);
            m.rect(static_cast<int>(cx - 16 * s), static_cast<int>(cy - 12 * s), static_cast<int>(6 * s), static_cast<int>(16 * s));
            m.rect(static_cast<int>(cx + 10 * s), static_cast<int>(cy - 12 * s), static_cast<int>(6 * s), static_cast<int>(16 * s));
            m.rect(static_cast<int>(cx - 8 * s), static_cast<int>(cy + 8 * s), static_cast<int>(6 * s), static_cast<int>(10 * s));
            m.rect(static_cast<int>(cx + 2 * s), static_cast<int>(cy + 8 * s), static_cast<int>(6 * s), static_cast<int>(10 * s));
            if (kind == 6) {
                m.polygon({{cx - 6 * s, cy - 22 * s}, {cx - 14 * s, cy - 32 * s}, {cx - 3 * s, cy - 24 * s}});
                m.polygon({{cx + 6 * s, cy - 22 * s}, {cx + 14 * s, cy - 32 * s}, {cx + 3 * s, cy - 24 * s}});
            }
            break;
    }
    outline(t, m, 0, 0, ramp(base).outline());
    shade(t, m, 0, 0, ramp(base), 4 * s, 4);
    t.set(static_cast<int>(cx - 3 * s), static_cast<int>(cy - (kind >= 5 ? 18 : 2) * s), rgb(255, 230, 80));
    t.set(static_cast<int>(cx + 3 * s), static_cast<int>(cy - (kind >= 5 ? 18 : 2) * s), rgb(255, 230, 80));
    if (frame == 6) t.outlineOpaque(0, 0, w, h, rgb(255, 80, 80));
    c.blit(t, x, y);
}

}  // namespace

Canvas makeBattleSprites() {
    using namespace layout;
    Canvas c(320, 1440, KEY);
    const Fighter cast[] = {
        {CHR_ROW_FORE, rgb(236, 220, 210), rgb(46, 40, 58), rgb(96, 100, 120), rgb(190, 190, 200)},
        {CHR_ROW_AKOSU, rgb(214, 168, 128), rgb(112, 98, 84), rgb(120, 90, 60), rgb(200, 200, 210)},
        {CHR_ROW_MILFI, rgb(246, 214, 186), rgb(240, 208, 100), rgb(236, 236, 244), rgb(230, 200, 90)},
        {CHR_ROW_NOEL, rgb(246, 214, 186), rgb(60, 86, 150), rgb(50, 70, 130), rgb(120, 110, 100)},
        {CHR_ROW_DORGAN, rgb(170, 120, 92), rgb(120, 60, 36), rgb(110, 80, 60), rgb(140, 140, 150)},
        {CHR_ROW_SION, rgb(246, 214, 186), rgb(206, 212, 228), rgb(50, 60, 90), rgb(220, 220, 240)},
        {CHR_ROW_GRAN, rgb(214, 168, 128), rgb(236, 236, 236), rgb(80, 70, 130), rgb(150, 110, 60)},
        {CHR_ROW_SERES, rgb(240, 210, 214), rgb(130, 70, 170), rgb(50, 30, 60), rgb(230, 80, 60)},
        {CHR_ROW_FIN, rgb(246, 214, 186), rgb(150, 90, 50), rgb(90, 140, 110), rgb(160, 120, 70)},
        {CHR_ROW_MARVEL, rgb(214, 168, 128), rgb(90, 60, 40), rgb(150, 100, 40), rgb(200, 180, 90)},
        {CHR_ROW_MAKE, rgb(246, 214, 186), rgb(190, 60, 50), rgb(60, 70, 120), rgb(200, 210, 240)},
        {CHR_ROW_FORE_AWAKENED, rgb(236, 220, 210), rgb(30, 24, 40), rgb(40, 30, 50), rgb(220, 40, 60)},
    };
    for (const Fighter& f : cast)
        for (int fr = 0; fr < 8; ++fr) fighter(c, 32 * fr, 48 * f.row, f, fr);
    const struct {
        int row;
        uint32_t base;
        int kind;
    } mons[] = {{CHR_ROW_SLIME, rgb(90, 200, 140), 0},  {CHR_ROW_SPIDER, rgb(90, 60, 100), 1},
                {CHR_ROW_BAT, rgb(110, 80, 130), 2},    {CHR_ROW_WOLF, rgb(120, 120, 136), 3},
                {CHR_ROW_GHOST, rgb(200, 210, 240), 4}, {CHR_ROW_MIST_BEAST, rgb(150, 150, 170), 3},
                {CHR_ROW_ICE_WRAITH, rgb(150, 210, 245), 4}, {CHR_ROW_DRONE, rgb(170, 160, 120), 5}};
    for (const auto& m : mons)
        for (int fr = 0; fr < 8; ++fr) monster(c, 32 * fr, 48 * m.row, 32, 48, m.base, m.kind, fr);
    for (int fr = 0; fr < 5; ++fr) {
        monster(c, 64 * fr, 64 * CHR_ROW64_GOLEM, 64, 64, rgb(150, 130, 110), 5, fr);
        monster(c, 64 * fr, 64 * CHR_ROW64_BALROG, 64, 64, rgb(170, 70, 40), 6, fr);
    }
    for (int fr = 0; fr < 3; ++fr) {
        monster(c, 96 * fr, 96 * CHR_ROW96_DEMON, 96, 96, rgb(80, 40, 90), 6, fr);
        monster(c, 96 * fr, 96 * CHR_ROW96_EMPEROR, 96, 96, rgb(150, 200, 240), 5, fr);
        monster(c, 96 * fr, 96 * CHR_ROW96_GENOCIDER, 96, 96, rgb(150, 150, 120), 5, fr);
    }
    return c;
}

Canvas makeEffects() {
    Canvas c(320, 1456, KEY);
    c.fill(0, 0, 320, 240, rgb(255, 255, 255));
    c.fill(0, 240, 320, 240, rgb(200, 30, 40));
    paintScene(c, 0, 480, Scene::MistHeart);
    c.fill(0, 720, 320, 240, rgb(20, 20, 50));
    for (int k = 0; k < 3; ++k) {
        int x = 60 + k * 100;
        for (int y = 720; y < 960; y += 12) {
            const int nx = x + static_cast<int>(hash3(k, y, 3) % 21) - 10;
            c.line(x, y, nx, y + 12, rgb(255, 255, 200));
            c.line(x + 1, y, nx + 1, y + 12, rgb(180, 200, 255));
            x = nx;
        }
    }
    c.fill(0, 960, 320, 240, rgb(10, 0, 10));
    for (int r = 110; r > 0; r -= 12) c.ellipse(160, 1080, r * 1.4, r, r % 24 == 2 ? rgb(120, 10, 30) : rgb(40, 0, 20));
    paintScene(c, 0, 1200, Scene::Snowfield);
    for (int k = 0; k < 10; ++k) {
        Mask m(16, 16);
        m.ellipse(8, 8, 3 + k % 4, 3 + k % 4);
        shade(c, m, 16 * k, layout::EFFECT_ICONS_Y, ramp(mix(rgb(120, 200, 255), rgb(255, 200, 100), k / 9.0)), 2, 4);
    }
    return c;
}

}  // namespace art
