// SPDX-License-Identifier: GPL-3.0-or-later
// minichr.enc: 16 x 16 field characters (nine frames each), objects and monster icons.
#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_sheets.h"

namespace art {

namespace {

// One dark colour shared by every outline a person is built from: legs, body, head and hair.
constexpr uint32_t kOutline = rgb(24, 16, 30);

// Only three directions are drawn; the right-facing frames are the Left frames mirrored by
// walkerRow.
enum class Dir { Down, Up, Left };
// Bald, Hood and Helmet have their own hair shapes in person. Hair, Horns, Cap and LongHair share
// the default shape; Cap then adds a band, Horns adds pixels and LongHair adds length.
enum class Top { Hair, Hood, Helmet, Horns, Bald, Cap, LongHair };

// The four colours come first, so brace initialisers give skin, hair, clothes and legs in that
// order, then top and skirt. skirt swaps the body for a trapezoid, beard adds a patch under the
// eyes, aura gives red eyes and a purple outline, and small moves the body and head 2 px down.
struct Walker {
    uint32_t skin, hair, clothes, legs;
    Top top = Top::Hair;
    bool skirt = false, beard = false, aura = false, small = false;
};

// Builds the figure on its own 16 x 16 canvas, back to front: legs, body, arms, head, hair, horns,
// eyes, beard, then the aura outline. The result is copied onto c at (ox, oy). step 0 is standing;
// steps 1 and 2 shorten one leg or the other by a pixel.
void person(Canvas& c, int ox, int oy, const Walker& w, Dir d, int step, bool flip) {
    Canvas t(16, 16, KEY);
    // Walk frames copy the top 16 - lift rows of the tile one row lower onto the sheet, so the
    // tile's bottom row is dropped and the figure sits a pixel lower than when standing.
    const int lift = step == 0 ? 0 : 1;
    // For small walkers the legs only start lower in the side view, by dy / 2 = 1, and are a pixel
    // shorter so their feet still end on row 15.
    const int dy = w.small ? 2 : 0;
    // legs
    Mask legs(16, 16);
    if (d == Dir::Left) {
        // Side-view legs at x 6 and 8. Step 1 shortens the first leg, step 2 the second, and the
        // next line adds a 2 x 2 foot at x 4 (step 1) or x 10 (step 2).
        legs.rect(6, 12 + dy / 2, 2, 4 - dy / 2 - (step == 1));
        legs.rect(8, 12 + dy / 2, 2, 4 - dy / 2 - (step == 2));
        if (step) legs.rect(step == 1 ? 4 : 10, 13, 2, 2);
    } else {
        legs.rect(5, 12, 2, 4 - (step == 1));
        legs.rect(9, 12, 2, 4 - (step == 2));
    }
    outline(t, legs, 0, 0, kOutline);
    shade(t, legs, 0, 0, ramp(w.legs), 1, 3);
    // body
    Mask body(16, 16);
    // The trapezoid runs from y 8 + dy at the top, 6 px wide, down to y 14, 10 px wide; the `*
    // 1.0` makes the y values doubles for the point list.
    if (w.skirt) body.polygon({{5, 8 + dy * 1.0}, {11, 8 + dy * 1.0}, {13, 14}, {3, 14}});
    else body.rect(d == Dir::Left ? 5 : 4, 8 + dy, d == Dir::Left ? 6 : 8, 5 - dy / 2);
    outline(t, body, 0, 0, kOutline);
    shade(t, body, 0, 0, ramp(w.clothes), 2, 4);
    // arms swing with the step
    const uint32_t arm = ramp(w.clothes)[1];
    if (d == Dir::Left) {
        // In the side view one arm at x 7 drops a pixel on step 1.
        t.fill(7, 9 + dy + (step == 1), 2, 3, arm);
        t.set(7, 12 + dy + (step == 1), w.skin);
    } else {
        // In front and back views the arms at x 3 and x 12 each rise one pixel, the left one on
        // step 1 and the right one on step 2, opposite the leg that shortens.
        t.fill(3, 9 + dy - (step == 1) + lift * 0, 1, 3, arm);
        t.fill(12, 9 + dy - (step == 2), 1, 3, arm);
        t.set(3, 12 + dy - (step == 1), w.skin);
        t.set(12, 12 + dy - (step == 2), w.skin);
    }
    // head
    Mask head(16, 16);
    // The head is centred 5 + dy down; the hair shapes below are placed from the same centre
    // through hy.
    head.ellipse(8, 5 + dy, 4.5, 4.5);
    outline(t, head, 0, 0, kOutline);
    shade(t, head, 0, 0, ramp(w.skin), 2, 3);
    Mask hair(16, 16);
    // hy stays a double for the fractional ellipse centres; integer rectangles cast it down.
    const double hy = 5 + dy;
    switch (w.top) {
        // Bald tops get only two 2 x 2 side patches at head height, so the crown shows skin.
        case Top::Bald:
            hair.rect(3, static_cast<int>(hy), 2, 2);
            hair.rect(11, static_cast<int>(hy), 2, 2);
            break;
        case Top::Hood:
            // The hood is a larger ellipse raised half a pixel. When not facing Up a second
            // ellipse call with false is made at hy + 1.5, moved 1.5 px left in the side view.
            hair.ellipse(8, hy - 0.5, 5.5, 5.5);
            if (d != Dir::Up) hair.ellipse(8 + (d == Dir::Left ? -1.5 : 0), hy + 1.5, 3.2, 3.2, false);
            break;
        case Top::Helmet:
            hair.ellipse(8, hy - 1.5, 5, 4);
            hair.rect(3, static_cast<int>(hy) - 1, 10, 2);
            break;
        default:
            // Default hair is a cap on the upper head. Facing Up adds the back of the head, Left
            // adds a mass at x 10, Down adds two side locks; LongHair then extends down from hy.
            hair.ellipse(8, hy - 2.5, 5, 3);
            if (d == Dir::Up) hair.ellipse(8, hy, 4.8, 4.4);
            if (d == Dir::Left) hair.ellipse(10, hy - 0.5, 3, 3.5);
            if (d == Dir::Down) hair.rect(3, static_cast<int>(hy) - 2, 2, 3), hair.rect(11, static_cast<int>(hy) - 2, 2, 3);
            if (w.top == Top::LongHair) {
                if (d == Dir::Up) hair.rect(4, static_cast<int>(hy), 8, 6);
                else if (d == Dir::Left) hair.rect(9, static_cast<int>(hy), 4, 6);
                else hair.rect(3, static_cast<int>(hy), 2, 5), hair.rect(11, static_cast<int>(hy), 2, 5);
            }
            break;
    }
    // The Cap band is added after the switch, so it joins the default hair mask and is shaded with
    // it.
    if (w.top == Top::Cap) hair.rect(3, static_cast<int>(hy) - 1, d == Dir::Left ? 10 : 10, 2);
    // Outline and shade run only when the hair mask holds any pixel.
    if (!hair.empty()) {
        outline(t, hair, 0, 0, kOutline);
        shade(t, hair, 0, 0, ramp(w.hair), 2, 4);
    }
    // The horns are four dark pixels set straight on the tile after the hair is shaded, two on
    // each side at hy - 4 and hy - 5. A Walker whose top is later changed gets none.
    if (w.top == Top::Horns) {
        t.set(4, static_cast<int>(hy) - 4, rgb(60, 50, 70));
        t.set(11, static_cast<int>(hy) - 4, rgb(60, 50, 70));
        t.set(4, static_cast<int>(hy) - 5, rgb(60, 50, 70));
        t.set(11, static_cast<int>(hy) - 5, rgb(60, 50, 70));
    }
    // Eyes are drawn for Down (two) and Left (one) only, so Up frames show no face; aura walkers
    // get red eyes.
    const uint32_t eye = w.aura ? rgb(240, 40, 50) : rgb(24, 16, 30);
    const int ey = static_cast<int>(hy) + 1;
    if (d == Dir::Down) {
        t.set(6, ey, eye);
        t.set(9, ey, eye);
    } else if (d == Dir::Left) {
        t.set(5, ey, eye);
    }
    // The beard uses the hair colour: 4 px wide at x 6 from the front, 3 px at x 4 from the side,
    // two rows from ey + 2.
    if (w.beard && d != Dir::Up) t.fill(d == Dir::Left ? 4 : 6, ey + 2, d == Dir::Left ? 3 : 4, 2, w.hair);
    // Runs last, so the purple ring goes around every opaque pixel of the finished figure.
    if (w.aura) t.outlineOpaque(0, 0, 16, 16, rgb(150, 30, 90));
    // feet bob: the whole figure lifts one pixel on walk frames
    c.blit(t, 0, 0, 16, 16 - lift, ox, oy + lift, flip);
}

// One row of nine 16 px columns: Down steps 0, 1, 2; Up steps 1, 2; Left steps 1, 2; then Left 1,
// 2 mirrored for right. The row number times 16 gives y, so row 3 lands at y 48; the 144 px sheet
// width is exactly these nine columns.
void walkerRow(Canvas& c, int row, const Walker& w) {
    const int y = row * 16;
    person(c, 0, y, w, Dir::Down, 0, false);
    person(c, 16, y, w, Dir::Down, 1, false);
    person(c, 32, y, w, Dir::Down, 2, false);
    person(c, 48, y, w, Dir::Up, 1, false);
    person(c, 64, y, w, Dir::Up, 2, false);
    person(c, 80, y, w, Dir::Left, 1, false);
    person(c, 96, y, w, Dir::Left, 2, false);
    person(c, 112, y, w, Dir::Left, 1, true);
    person(c, 128, y, w, Dir::Left, 2, true);
}

// A monster frame: `phase` 0 standing, 1 and 2 walking; `facing` 0 down, 1 up, 2 left.
using MonsterFrame = void (*)(Canvas& t, int phase, int facing);

// A monster drawn by a function of the frame; left-facing frames are mirrored for right.
void monsterRow(Canvas& c, int row, MonsterFrame draw) {
    // Column 0 is the standing frame. Later columns pair up as (phase 1, phase 2) for facing 0, 1,
    // 2, 3; for example col 5 gives phase (4 % 2) + 1 = 1 and facing 4 / 2 = 2, and col 8 gives
    // phase 2, facing 3.
    for (int col = 0; col < 9; ++col) {
        Canvas t(16, 16, KEY);
        const int phase = col == 0 ? 0 : (col - 1) % 2 + 1;
        const int facing = col == 0 ? 0 : (col - 1) / 2;  // 0 down, 1 up, 2 left, 3 right
        // Painters get facing 3 as it is, and only the copy is mirrored; paintWolf's f >= 2 test
        // gives both side facings the same profile.
        draw(t, phase, facing);
        c.blit(t, 0, 0, 16, 16, col * 16, row * 16, facing == 3);
    }
}

// Outlines the mask in the outline colour of the ramp built from base, then shades it with the
// given bevel. Every tile here is built the same way, so later blobs on the same tile cover
// earlier ones.
void blob(Canvas& t, const Mask& m, uint32_t base, double bevel) {
    outline(t, m, 0, 0, ramp(base).outline());
    shade(t, m, 0, 0, ramp(base), bevel, 4);
}

// Closed chests are one 12 x 10 box from y 5 with a band line at y 8. Open chests start the box at
// y 7, add a darker separate lid at y 2 to 5, and paint a dark inside strip with one gold glint.
void chest(Canvas& c, int x, int y, uint32_t body, uint32_t band, bool open) {
    Canvas t(16, 16, KEY);
    Mask m(16, 16);
    m.rect(2, open ? 7 : 5, 12, open ? 8 : 10);
    blob(t, m, body, 2);
    if (open) {
        Mask lid(16, 16);
        lid.rect(2, 2, 12, 4);
        blob(t, lid, mix(body, rgb(0, 0, 0), 0.25), 1);
        t.fill(3, 7, 10, 2, rgb(30, 20, 20));
        t.set(6, 7, rgb(255, 230, 120));
    } else {
        t.hline(2, 13, 8, ramp(band)[1]);
    }
    // The band stripe and the lock sit one pixel lower on open chests (rows 10 and 10 instead of 9
    // and 8), following the shorter box.
    t.fill(2, open ? 10 : 9, 12, 1, ramp(band)[2]);
    t.fill(7, open ? 10 : 8, 2, 3, ramp(band)[3]);
    c.blit(t, x, y);
}

// ---- The sheet's painters, one a group of rows ----------------------------------------

// The cast and the townsfolk: nine walking frames a row.
void paintWalkers(Canvas& c) {
    using namespace layout;
    // Three skin tones reused by several rows below.
    const uint32_t fair = rgb(246, 214, 186), tan = rgb(214, 168, 128), pale = rgb(236, 220, 210);
    struct R {
        int row;
        Walker w;
    };
    // Only the four colours are given, so fore keeps Top::Hair and every flag false; awake copies
    // it and changes just the clothes and aura.
    Walker fore{pale, rgb(46, 40, 58), rgb(96, 100, 120), rgb(60, 60, 80)};
    Walker awake = fore;
    awake.clothes = rgb(40, 30, 50);
    awake.aura = true;
    // The fifth and sixth initialisers are top and skirt, so milfi wears a hood and a skirt.
    Walker milfi{fair, rgb(240, 240, 248), rgb(236, 236, 244), rgb(90, 130, 200), Top::Hood, true};
    // top is a single value, so setting LongHair on the next line replaces Horns and person draws
    // no horn pixels for this walker.
    Walker seres{rgb(240, 210, 214), rgb(130, 70, 170), rgb(50, 30, 60), rgb(40, 30, 50), Top::Horns, true};
    seres.top = Top::LongHair;
    Walker gran{tan, rgb(236, 236, 236), rgb(80, 70, 130), rgb(60, 50, 100), Top::Bald, true};
    gran.beard = true;
    Walker dorgan{rgb(170, 120, 92), rgb(120, 60, 36), rgb(110, 80, 60), rgb(70, 60, 50)};
    dorgan.beard = true;
    Walker child{fair, rgb(200, 130, 60), rgb(80, 140, 200), rgb(60, 70, 110)};
    child.small = true;
    Walker guard{tan, rgb(170, 174, 186), rgb(70, 80, 120), rgb(60, 60, 70), Top::Helmet};
    // MINI_ROW_FORE and MINI_ROW_LEADER get the same Walker, so their rows come out
    // pixel-identical. Entries with only four colours use plain hair, trousers and no extras.
    const R rows[] = {
        {MINI_ROW_FORE, fore},
        {MINI_ROW_LEADER, fore},
        {MINI_ROW_FORE_AWAKENED, awake},
        {MINI_ROW_AKOSU, {tan, rgb(112, 98, 84), rgb(120, 90, 60), rgb(80, 70, 60)}},
        {MINI_ROW_MILFI, milfi},
        {MINI_ROW_NOEL, {fair, rgb(60, 86, 150), rgb(50, 70, 130), rgb(40, 40, 60)}},
        {MINI_ROW_DORGAN, dorgan},
        {MINI_ROW_SION, {fair, rgb(206, 212, 228), rgb(50, 60, 90), rgb(40, 40, 60), Top::LongHair}},
        {MINI_ROW_GRAN, gran},
        {MINI_ROW_SERES, seres},
        {MINI_ROW_FIN, {fair, rgb(150, 90, 50), rgb(90, 140, 110), rgb(236, 230, 210), Top::Hair, true}},
        {MINI_ROW_MARVEL, {tan, rgb(130, 40, 50), rgb(150, 100, 40), rgb(80, 60, 40), Top::Cap}},
        {MINI_ROW_MOTHER, {fair, rgb(100, 70, 50), rgb(160, 110, 120), rgb(240, 230, 220), Top::Hair, true}},
        {MINI_ROW_TOWNSMAN, {tan, rgb(80, 56, 40), rgb(110, 130, 80), rgb(90, 70, 50)}},
        {MINI_ROW_TOWNSWOMAN, {fair, rgb(170, 100, 60), rgb(170, 80, 80), rgb(240, 230, 210), Top::LongHair, true}},
        {MINI_ROW_CHILD, child},
        {MINI_ROW_OLD_MAN, {tan, rgb(210, 210, 206), rgb(120, 100, 80), rgb(80, 70, 60), Top::Bald}},
        {MINI_ROW_GUARD, guard},
        {MINI_ROW_PRIEST, {fair, rgb(236, 236, 244), rgb(236, 236, 244), rgb(200, 170, 80), Top::Hood, true}},
        {MINI_ROW_MAKE, {fair, rgb(190, 60, 50), rgb(60, 70, 120), rgb(200, 60, 60)}},
    };
    for (const R& r : rows) walkerRow(c, r.row, r.w);
}

// Chests: wooden, iron (locked), red, random-floor; closed and open.
void paintChests(Canvas& c) {
    using namespace layout;
    // Every chest in the row shares this y; the columns come from the loop.
    const int cy = MINI_ROW_CHESTS * 16;
    const uint32_t bodies[4] = {rgb(150, 96, 54), rgb(110, 114, 130), rgb(170, 50, 50), rgb(120, 80, 140)};
    const uint32_t bands[4] = {rgb(220, 180, 70), rgb(60, 60, 72), rgb(230, 200, 80), rgb(220, 200, 120)};
    // Four colour pairs fill columns 0 to 7, closed at x 32k and open at 32k + 16; the call below
    // adds a ninth, closed wooden chest in column 8.
    for (int k = 0; k < 4; ++k) {
        chest(c, 32 * k, cy, bodies[k], bands[k], false);
        chest(c, 32 * k + 16, cy, bodies[k], bands[k], true);
    }
    chest(c, 128, cy, bodies[0], bands[0], false);
}

// The save crystal, its glow pulsing across the columns.
void paintSaveCrystal(Canvas& c) {
    using namespace layout;
    for (int k = 0; k < 9; ++k) {
        Canvas t(16, 16, KEY);
        // Brightness cycles with period four across the nine columns: k 0..3 gives 0, 1/3, 2/3, 1,
        // then it starts again, so k 5 gives 1/3.
        const double g = (k % 4) / 3.0;
        // The floor shadow goes down first so the crystal body covers its middle.
        t.ellipse(8, 14, 5, 1.5, rgb(60, 80, 120));
        Mask m(16, 16);
        m.polygon({{8, 0}, {12, 6}, {8, 13}, {4, 6}});
        blob(t, m, mix(rgb(90, 170, 240), rgb(190, 240, 255), g), 2.5);
        t.set(6, 4, rgb(255, 255, 255));
        c.blit(t, 16 * k, MINI_ROW_SAVE_CRYSTAL * 16);
    }
}

// Markers: stairs, the pit's goal, the pit, sparkle, mist, warp and a mat.
void paintMarkers(Canvas& c) {
    using namespace layout;
    // Every marker below shares this y; each one's column comes from its layout constant, except
    // the mat in column 8.
    const int y = MINI_ROW_MARKERS * 16;
    Canvas t(16, 16, KEY);
    t.fill(1, 1, 14, 14, rgb(20, 16, 24));
    // Stairs down: four steps, each inset one more pixel per side, 3 px lower and a quarter
    // darker. For k = 3 the step is at x 5, 6 px wide, y 11, mixed 0.75 toward the background.
    for (int k = 0; k < 4; ++k) t.fill(2 + k, 2 + k * 3, 12 - 2 * k, 2, mix(rgb(170, 150, 130), rgb(20, 16, 24), k * 0.25));
    c.blit(t, 16 * MINI_COL_STAIRS_DOWN, y);
    Canvas u(16, 16, KEY);
    // Stairs up: steps stack upward from y 12, each 0.3 lighter, with a dark line on each step's
    // bottom row at 14 - 3k.
    for (int k = 0; k < 4; ++k) u.fill(1, 12 - k * 3, 14, 3, mix(rgb(120, 100, 90), rgb(220, 200, 180), k * 0.3)), u.hline(1, 14, 14 - k * 3, rgb(70, 60, 60));
    c.blit(u, 16 * MINI_COL_STAIRS_UP, y);
    // the pit's goal: a stairwell cut into the floor, going down into a golden glow
    // (the second frame glows brighter)
    for (int f = 0; f < 2; ++f) {
        Canvas g(16, 16, KEY);
        const Ramp stone = ramp(rgb(150, 140, 130));
        const uint32_t glow = f ? rgb(255, 226, 130) : rgb(226, 170, 70);
        g.fill(1, 2, 14, 13, stone.outline());
        g.fill(2, 3, 12, 11, rgb(20, 14, 18));
        for (int k = 0; k < 4; ++k) {
            // The inner y hides the outer marker y only inside this loop. Ring k is inset k px; it
            // takes stone step 3 - k / 2 (3, 3, 2, 2 in integer division), darkened 0.22 per ring.
            const int y = 3 + 3 * k, inset = k;
            g.fill(2 + inset, y, 12 - 2 * inset, 2, mix(stone[3 - k / 2], rgb(20, 14, 18), k * 0.22));
            g.hline(2 + inset, 13 - inset, y, mix(stone[4], rgb(20, 14, 18), k * 0.22));
        }
        g.fill(6, 13, 4, 1, glow);
        g.set(7, 12, mix(glow, rgb(20, 14, 18), 0.4)), g.set(8, 12, mix(glow, rgb(20, 14, 18), 0.4));
        // A light top edge and a dark bottom edge frame the stairwell, drawn after the steps so
        // they stay on top.
        g.hline(1, 14, 1, stone[4]);
        g.hline(1, 14, 15, stone[0]);
        g.set(13, 1, rgb(255, 250, 220));
        c.blit(g, 16 * (MINI_COL_GOAL + f), y);
    }
    Canvas p(16, 16, KEY);
    // A dark rim ellipse with a near-black core one pixel lower.
    p.ellipse(8, 9, 7, 5, rgb(40, 30, 30));
    p.ellipse(8, 10, 6, 4, rgb(6, 4, 8));
    c.blit(p, 16 * MINI_COL_PIT, y);
    Canvas s(16, 16, KEY);
    // A cross of light lines with a white centre, plus four gold diagonal dots.
    s.vline(8, 3, 13, rgb(255, 250, 200)), s.hline(3, 13, 8, rgb(255, 250, 200)), s.set(8, 8, rgb(255, 255, 255));
    s.set(6, 6, rgb(255, 230, 140)), s.set(10, 10, rgb(255, 230, 140)), s.set(10, 6, rgb(255, 230, 140)), s.set(6, 10, rgb(255, 230, 140));
    c.blit(s, 16 * MINI_COL_SPARKLE, y);
    Canvas m(16, 16, KEY);
    // Three overlapping ellipses: a mid grey base, a lighter puff upper left, a darker one lower
    // right.
    m.ellipse(8, 9, 7, 4, rgb(170, 174, 186));
    m.ellipse(6, 7, 4, 2.5, rgb(210, 214, 224));
    m.ellipse(10, 11, 3, 1.5, rgb(140, 144, 160));
    c.blit(m, 16 * MINI_COL_MIST, y);
    Canvas w(16, 16, KEY);
    // Rings for r = 6, 4, 2, largest first so the smaller ones paint over them. r % 4 == 2 holds
    // for 6 and 2 (purple), so 4 is the pale ring; r = 6 gives radii 7 and 4.7.
    for (int r = 6; r >= 1; r -= 2) w.ellipse(8, 9, r + 1, r * 0.7 + 0.5, r % 4 == 2 ? rgb(150, 110, 240) : rgb(220, 200, 255));
    c.blit(w, 16 * MINI_COL_WARP, y);
    Canvas d(16, 16, KEY);
    d.fill(2, 10, 12, 4, rgb(150, 60, 60)), d.frame(2, 10, 12, 4, rgb(90, 30, 30));
    c.blit(d, 16 * 8, y);
}

// Props: signboard, notice board, grave, barrel, pot, levers, a switch, the blue flame.
void paintProps(Canvas& c) {
    using namespace layout;
    const int y = MINI_ROW_PROPS * 16;
    // Each call draws one mask as a blob on a fresh tile and copies it to the props row. The
    // details drawn straight on c afterwards must come after the put for their column, or the tile
    // copy would cover them.
    auto put = [&](int col, const Mask& m, uint32_t base, double bev) {
        Canvas t(16, 16, KEY);
        blob(t, m, base, bev);
        c.blit(t, 16 * col, y);
    };
    Mask sign(16, 16);
    sign.rect(2, 2, 12, 7), sign.rect(7, 9, 2, 6);
    put(MINI_COL_SIGNBOARD, sign, rgb(150, 100, 60), 2);
    // Lines on the signboard in column 0, in sheet coordinates, so x needs no column offset.
    c.hline(16 * 0 + 4, 11, y + 4, rgb(90, 60, 40)), c.hline(4, 9, y + 6, rgb(90, 60, 40));
    Mask notice(16, 16);
    notice.rect(1, 2, 14, 9), notice.rect(2, 11, 2, 4), notice.rect(12, 11, 2, 4);
    put(MINI_COL_NOTICE, notice, rgb(140, 96, 60), 2);
    // Paper notes on the notice board; the 16 + moves them into column 1.
    c.fill(16 + 3, y + 4, 4, 5, rgb(236, 230, 210)), c.fill(16 + 9, y + 3, 4, 4, rgb(236, 230, 210));
    Mask grave(16, 16);
    grave.rect(4, 5, 8, 10), grave.ellipse(8, 5, 4, 3);
    put(MINI_COL_GRAVE, grave, rgb(150, 150, 160), 2);
    Mask barrel(16, 16);
    barrel.ellipse(8, 9, 5, 6);
    // The barrel, the pot, the two levers and the switch use the literal columns 3 to 7.
    put(3, barrel, rgb(150, 100, 60), 3);
    Mask pot(16, 16);
    pot.ellipse(8, 10, 5, 5), pot.rect(6, 3, 4, 4);
    put(4, pot, rgb(190, 120, 80), 3);
    // Two lever tiles in columns 5 and 6: the handle leans to x 4 for k 0 and to x 12 for k 1.
    for (int k = 0; k < 2; ++k) {
        Mask lever(16, 16);
        lever.rect(4, 11, 8, 4);
        lever.line(8, 11, k ? 12 : 4, 4, 2);
        put(5 + k, lever, rgb(130, 130, 140), 1);
    }
    Mask sw(16, 16);
    sw.rect(3, 9, 10, 5);
    put(7, sw, rgb(180, 60, 60), 2);
    // The ice castle's flame that never freezes: blue, on a brass candlestick.
    Canvas fire(16, 16, KEY);
    Mask stand(16, 16);
    stand.rect(4, 13, 8, 2), stand.rect(7, 9, 2, 4), stand.rect(5, 8, 6, 2);
    blob(fire, stand, rgb(180, 150, 80), 1);
    Mask fl(16, 16);
    fl.polygon({{8, 0}, {11, 4}, {10, 7}, {6, 7}, {5, 4}});
    blob(fire, fl, rgb(80, 140, 250), 1);
    fire.ellipse(8, 5, 1, 1.5, rgb(215, 240, 255));
    c.blit(fire, 16 * 8, y);
}

// The facing is ignored. Phase 1 squashes the body a pixel wider and shorter and drops it a pixel,
// so phases 0 and 2 are the same picture.
void paintSlime(Canvas& t, int ph, int) {
    Mask m(16, 16);
    m.ellipse(8, 10 + (ph == 1), 6 + (ph == 1), 5 - (ph == 1));
    m.ellipse(8, 6 + (ph == 1), 3, 3);
    blob(t, m, rgb(90, 200, 140), 3);
    t.set(6, 9, rgb(20, 30, 30)), t.set(10, 9, rgb(20, 30, 30));
}

// Four leg pairs drawn as lines from (8, 9) before the body covers their roots; phase 1 moves the
// left feet in one pixel and phase 2 the right feet.
void paintSpider(Canvas& t, int ph, int) {
    for (int k = 0; k < 4; ++k) {
        t.line(8, 9, 1 + (ph == 1), 5 + k * 3, rgb(40, 30, 40));
        t.line(8, 9, 14 - (ph == 2), 5 + k * 3, rgb(40, 30, 40));
    }
    Mask m(16, 16);
    m.ellipse(8, 9, 4, 4);
    m.ellipse(8, 5, 2.5, 2);
    blob(t, m, rgb(90, 60, 100), 2);
    t.set(7, 5, rgb(255, 60, 60)), t.set(9, 5, rgb(255, 60, 60));
}

// Both wings share one tip height: y 3 on phase 1, y 9 on phases 0 and 2.
void paintBat(Canvas& t, int ph, int) {
    Mask m(16, 16);
    m.ellipse(8, 8, 3, 3);
    const double wy = ph == 1 ? 3 : 9;
    m.polygon({{8, 7}, {1, wy}, {3, 10}, {5, 9}});
    m.polygon({{8, 7}, {15, wy}, {13, 10}, {11, 9}});
    blob(t, m, rgb(110, 80, 130), 1.5);
    t.set(7, 8, rgb(255, 230, 80)), t.set(9, 8, rgb(255, 230, 80));
}

// f >= 2 draws the side profile, used for both left and the mirrored right. Facings 0 and 1 share
// the front view, whose legs shorten on alternate phases.
void paintWolf(Canvas& t, int ph, int f) {
    Mask m(16, 16);
    if (f >= 2) {
        m.ellipse(9, 9, 5, 3);
        m.ellipse(4, 7, 3, 2.5);
        m.polygon({{3, 4}, {5, 2}, {5, 5}});
        m.rect(5 + (ph == 1), 11, 2, 4), m.rect(11 - (ph == 1), 11, 2, 4);
        m.polygon({{13, 8}, {16, 5}, {15, 9}});
    } else {
        m.ellipse(8, 10, 4, 4);
        m.ellipse(8, 6, 3.5, 3);
        m.polygon({{5, 4}, {5, 0}, {7, 3}}), m.polygon({{11, 4}, {11, 0}, {9, 3}});
        m.rect(5, 12 + (ph == 1), 2, 3), m.rect(9, 12 + (ph == 2), 2, 3);
    }
    blob(t, m, rgb(120, 120, 136), 2);
}

// ph % 2 drops the head, the hem top and the eyes one pixel on phase 1; phases 0 and 2 match.
void paintGhost(Canvas& t, int ph, int) {
    Mask m(16, 16);
    m.ellipse(8, 6 + ph % 2, 5, 5);
    m.polygon({{3, 6.0 + ph % 2}, {13, 6.0 + ph % 2}, {12, 15}, {10, 13}, {8, 15}, {6, 13}, {4, 15}});
    blob(t, m, rgb(200, 210, 240), 3);
    t.set(6, 6 + ph % 2, rgb(30, 30, 60)), t.set(10, 6 + ph % 2, rgb(30, 30, 60));
}

void paintGolem(Canvas& t, int ph, int) {
    Mask m(16, 16);
    m.rect(4, 4, 8, 8), m.rect(5, 1, 6, 4), m.rect(1, 5, 3, 6), m.rect(12, 5, 3, 6);
    m.rect(4, 12, 3, 4 - (ph == 1)), m.rect(9, 12, 3, 4 - (ph == 2));
    blob(t, m, rgb(150, 130, 110), 2);
    t.set(7, 2, rgb(120, 240, 255)), t.set(9, 2, rgb(120, 240, 255));
}

// The two lumps alternate: on phase 1 the left one is a pixel lower, on phases 0 and 2 the right
// one is.
void paintMistBeast(Canvas& t, int ph, int) {
    Mask m(16, 16);
    m.ellipse(8, 9, 6, 5);
    m.ellipse(5, 5 + ph % 2, 3, 3), m.ellipse(11, 5 + (ph + 1) % 2, 3, 3);
    blob(t, m, rgb(150, 150, 170), 3);
    t.set(6, 8, rgb(255, 80, 120)), t.set(10, 8, rgb(255, 80, 120));
}

void paintIceWraith(Canvas& t, int ph, int) {
    Mask m(16, 16);
    // The two hem points rise a pixel on phase 1.
    m.polygon({{8, 1}, {13, 7}, {12, 15.0 - ph % 2}, {8, 12}, {4, 15.0 - ph % 2}, {3, 7}});
    blob(t, m, rgb(150, 210, 245), 2);
    t.set(6, 6, rgb(20, 40, 90)), t.set(10, 6, rgb(20, 40, 90));
}

// The body, the wing bar and the red eye all bob down a pixel on phase 1.
void paintDrone(Canvas& t, int ph, int) {
    Mask m(16, 16);
    m.ellipse(8, 8 + ph % 2, 5, 4);
    m.rect(1, 5 + ph % 2, 14, 2);
    blob(t, m, rgb(170, 160, 120), 2);
    t.fill(7, 8 + ph % 2, 3, 2, rgb(255, 60, 40));
}

// The horn tips reach x 0 and x 16, the tile's edges; the legs shorten on alternate phases.
void paintBalrog(Canvas& t, int ph, int) {
    Mask m(16, 16);
    m.ellipse(8, 9, 6, 6);
    m.polygon({{3, 5}, {0, 0}, {5, 3}}), m.polygon({{13, 5}, {16, 0}, {11, 3}});
    m.rect(4, 13, 3, 3 - (ph == 1)), m.rect(9, 13, 3, 3 - (ph == 2));
    blob(t, m, rgb(170, 70, 40), 3);
    t.set(6, 8, rgb(255, 240, 80)), t.set(10, 8, rgb(255, 240, 80));
}

// The arm tips rise with the phase: y 12 at phase 0, 11 at 1 and 10 at 2.
void paintDemon(Canvas& t, int ph, int) {
    Mask m(16, 16);
    m.ellipse(8, 8, 5, 6);
    m.polygon({{4, 4}, {1, 0}, {6, 2}}), m.polygon({{12, 4}, {15, 0}, {10, 2}});
    m.polygon({{3, 8}, {0, 12.0 - ph}, {4, 12}}), m.polygon({{13, 8}, {16, 12.0 - ph}, {12, 12}});
    blob(t, m, rgb(80, 40, 90), 3);
    t.set(6, 7, rgb(255, 220, 60)), t.set(10, 7, rgb(255, 220, 60));
}

// The field's monsters, one row each, drawn by a function of the frame.
struct MonsterPainter {
    int row;
    MonsterFrame paint;
};
// One entry per monster row; makeSmallCharacters walks this table after the row groups.
constexpr MonsterPainter kMonsterPainters[] = {
    {layout::MINI_ROW_SLIME, paintSlime},
    {layout::MINI_ROW_SPIDER, paintSpider},
    {layout::MINI_ROW_BAT, paintBat},
    {layout::MINI_ROW_WOLF, paintWolf},
    {layout::MINI_ROW_GHOST, paintGhost},
    {layout::MINI_ROW_GOLEM, paintGolem},
    {layout::MINI_ROW_MIST_BEAST, paintMistBeast},
    {layout::MINI_ROW_ICE_WRAITH, paintIceWraith},
    {layout::MINI_ROW_DRONE, paintDrone},
    {layout::MINI_ROW_BALROG, paintBalrog},
    {layout::MINI_ROW_DEMON, paintDemon},
};

// The sheet's row groups, painted in this order.
constexpr void (*kPainters[])(Canvas&) = {paintWalkers, paintChests, paintSaveCrystal, paintMarkers,
                                          paintProps};

}  // namespace

// The sheet is nine 16 px columns wide and MINI_ROWS rows tall, on the key colour. The row groups
// are painted first, then each monster row, all into the rows the layout assigns.
Canvas makeSmallCharacters() {
    Canvas c(144, 16 * layout::MINI_ROWS, KEY);
    for (auto paint : kPainters) paint(c);
    for (const MonsterPainter& m : kMonsterPainters) monsterRow(c, m.row, m.paint);
    return c;
}

}  // namespace art
