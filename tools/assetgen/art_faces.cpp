// kao.enc and the custom face: 64 x 64 shaded busts, five expressions per speaker.
// Every portrait is assembled from the same parts (back hair, shoulders, neck, head,
// eyes, brows, mouth, front hair, headgear), each shaded from the top-left and outlined,
// so the cast shares one style.
#include <cmath>

#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_sheets.h"

namespace art {

void paintMonsterPortraits(Canvas& sheet);  // art_faces_bosses.cpp

namespace {

// Picks the hair shape. Bald has no back hair, no crown mask and no sheen. Short and Slick raise
// the hairline to 18 and drop the side locks. Long, Bob, Braid, Ponytail and Bun also paint a mass
// behind the head.
enum class Hair { Messy, Short, Long, Bob, Bun, Bald, Ponytail, Spiky, Slick, Braid };
// Picks the trim overlay that body draws over the plain torso; Tunic shares its branch with Dress,
// and Robe with Royal.
enum class Clothes { Tunic, Armor, Robe, Coat, Apron, Cape, Dress, Royal };
// Picks the shape that headgear draws in headColor; Horns and BigHorns also make ears swap their
// ellipses for pointed triangles.
enum class Head { None, Hood, Helmet, Horns, Crown, Cap, BigHorns, Kerchief };
// Stubble is stippled straight onto the canvas. The other kinds are masks painted in the hair
// colour.
enum class Beard { None, Stubble, Full, Long, Moustache };

// Brace-initialised in cast with the five colours in the order skin, hair, eyes, clothes, trim,
// then hair_ and clothes_; every later field keeps its default unless set by name. hair and
// clothes are colours, while hair_ and clothes_ pick shapes.
struct FaceDesign {
    uint32_t skin, hair, eyes, clothes, trim;
    Hair hair_;
    Clothes clothes_;
    Head head = Head::None;
    uint32_t headColor = 0;
    Beard beard = Beard::None;
    bool glasses = false, scar = false, aura = false, female = false, old = false, child = false;
    bool pale = false;
};

// Shared dark ink: the default outline tint, the dark of the eyes, the brow tint and the nose
// tint. Stubble also skips any pixel already in exactly this colour.
constexpr uint32_t kLine = rgb(28, 16, 30);

// Outlines the mask first and shades it afterwards, using a ramp built from base; bevel is passed
// through to shade. A zero line means the outline is the ramp's own outline colour mixed halfway
// toward kLine.
void layer(Canvas& c, const Mask& m, uint32_t base, double bevel, uint32_t line = 0) {
    const Ramp r = ramp(base);
    outline(c, m, 0, 0, line ? line : mix(r.outline(), kLine, 0.5));
    shade(c, m, 0, 0, r, bevel, 4);
}

// Skull ellipse plus a five-point jaw down to a chin at y 45.5. A child gets rx 15 and ry 14
// instead of 14 and 15, so the head is wider and shorter. beard reuses this mask to keep stubble
// on the face.
Mask headMask(const FaceDesign& d) {
    Mask m(64, 64);
    const double ry = d.child ? 14 : 15;
    m.ellipse(32, 27, d.child ? 15 : 14, ry);
    m.polygon({{19, 28}, {45, 28}, {40, 41}, {32, 45.5}, {24, 41}});
    return m;
}

// Runs before body, ears and head in paintFace, so the hair painted here is covered wherever those
// parts overlap it.
void backHair(Canvas& c, const FaceDesign& d) {
    Mask m(64, 64);
    switch (d.hair_) {
        case Hair::Long:
            m.ellipse(32, 24, 18, 17);
            m.polygon({{14, 22}, {50, 22}, {54, 62}, {10, 62}});
            break;
        case Hair::Bob:
            m.ellipse(32, 25, 18, 17);
            m.polygon({{14, 24}, {50, 24}, {50, 44}, {14, 44}});
            break;
        case Hair::Braid:
            m.ellipse(32, 24, 17, 16);
            m.ellipse(49, 46, 4, 5);
            m.ellipse(50, 54, 4, 5);
            m.ellipse(51, 61, 3, 4);
            break;
        case Hair::Ponytail:
            m.ellipse(32, 24, 17, 16);
            m.polygon({{42, 10}, {54, 16}, {56, 40}, {50, 34}, {46, 20}});
            break;
        case Hair::Bun:
            m.ellipse(32, 24, 17, 16);
            m.ellipse(32, 9, 8, 6);
            break;
        // Messy, Short, Bald, Spiky and Slick have nothing behind the head, so layer is never
        // reached.
        default:
            return;
    }
    layer(c, m, d.hair, 4);
}

void body(Canvas& c, const FaceDesign& d) {
    Mask neck(64, 64);
    // The neck spans y 38 to 51. The torso, painted next from y 48, covers its lower end, and the
    // head, painted later, covers its top.
    neck.rect(27, 38, 10, 14);
    layer(c, neck, mix(d.skin, rgb(60, 30, 60), 0.2), 2);
    Mask m(64, 64);
    const double w = d.female ? 3 : 0;
    // w pulls both shoulder slopes inward. For female, the points at 3 and 61 move to 6 and 58,
    // and those at 8 and 56 move to 11 and 53.
    m.polygon({{3 + w, 64}, {8 + w, 53}, {20, 48}, {44, 48}, {56 - w, 53}, {61 - w, 64}});
    layer(c, m, d.clothes, 5);
    const Ramp t = ramp(d.trim);
    switch (d.clothes_) {
        case Clothes::Tunic:
        case Clothes::Dress: {
            Mask v(64, 64);
            // A V of neck skin opens from the collar down to a point at (32,58). The two trim
            // lines frame it in two different ramp shades.
            v.polygon({{25, 48}, {39, 48}, {32, 58}});
            layer(c, v, mix(d.skin, rgb(60, 30, 60), 0.15), 2);
            c.line(24, 48, 32, 59, t[3]);
            c.line(40, 48, 32, 59, t[2]);
            break;
        }
        case Clothes::Armor: {
            Mask p(64, 64);
            // Two pauldron ellipses centred near the left and right edges at y 56. A darker trim
            // collar is layered after them.
            p.ellipse(10, 56, 9, 7);
            p.ellipse(54, 56, 9, 7);
            layer(c, p, d.trim, 4);
            Mask col(64, 64);
            col.polygon({{22, 47}, {42, 47}, {40, 53}, {24, 53}});
            layer(c, col, mix(d.trim, rgb(40, 30, 30), 0.4), 2);
            break;
        }
        case Clothes::Robe:
        case Clothes::Royal: {
            Mask col(64, 64);
            col.polygon({{22, 44}, {42, 44}, {46, 52}, {32, 56}, {18, 52}});
            col.polygon({{22, 47}, {28, 47}, {32, 52}, {36, 47}, {42, 47}, {32, 56}}, false);
            layer(c, col, d.trim, 3);
            c.line(32, 56, 32, 63, t[0]);
            if (d.clothes_ == Clothes::Royal) {
                // x runs 12, 18, …, 48, giving seven 2 x 2 gold studs along y 58 for Royal only.
                for (int x = 12; x < 54; x += 6) c.fill(x, 58, 2, 2, rgb(240, 210, 90));
            }
            break;
        }
        case Clothes::Coat: {
            Mask lap(64, 64);
            lap.polygon({{22, 48}, {30, 48}, {30, 63}, {18, 63}});
            lap.polygon({{34, 48}, {42, 48}, {46, 63}, {34, 63}});
            layer(c, lap, d.trim, 3);
            break;
        }
        case Clothes::Apron: {
            Mask a(64, 64);
            a.polygon({{22, 52}, {42, 52}, {44, 64}, {20, 64}});
            layer(c, a, d.trim, 3);
            c.line(22, 52, 18, 48, t[1]);
            c.line(42, 52, 46, 48, t[1]);
            break;
        }
        case Clothes::Cape: {
            Mask cp(64, 64);
            cp.polygon({{4, 64}, {10, 50}, {20, 46}, {16, 64}});
            cp.polygon({{60, 64}, {54, 50}, {44, 46}, {48, 64}});
            layer(c, cp, d.trim, 3);
            Mask clasp(64, 64);
            clasp.ellipse(32, 50, 3, 3);
            layer(c, clasp, rgb(230, 190, 80), 2);
            break;
        }
    }
}

void ears(Canvas& c, const FaceDesign& d) {
    Mask m(64, 64);
    // Horned heads get pointed ear triangles, which reach out to x 12 and x 52, instead of round
    // ears.
    if (d.head == Head::Horns || d.head == Head::BigHorns) {
        m.polygon({{18, 28}, {12, 24}, {17, 34}});
        m.polygon({{46, 28}, {52, 24}, {47, 34}});
    } else {
        m.ellipse(18, 31, 3, 4);
        m.ellipse(46, 31, 3, 4);
    }
    layer(c, m, d.skin, 2);
}

// Draws one eye and its brow around (ex,ey) for an expression index. Smile draws only an arc and
// returns before the brow. The other expressions paint a white, an iris or a shocked dot, a lid
// line, expression tweaks to the lid, and finally a slanted brow.
void eye(Canvas& c, int ex, int ey, int side, int expr, const FaceDesign& d) {
    // side -1: viewer's left eye, +1: right eye (mirrored)
    const uint32_t white = rgb(250, 246, 240), dark = kLine;
    const Ramp iris = ramp(d.eyes);
    auto px = [&](int dx, int dy, uint32_t col) { c.set(ex + dx * side * -1, ey + dy, col); };
    (void)px;
    // side flips dx so both eyes share one pattern. For the left eye at ex 26, at(-3,…) sets x 23.
    // For the right eye at ex 38, it sets x 41. Negative dx always points away from x 32.
    auto at = [&](int dx, int dy, uint32_t col) { c.set(side < 0 ? ex + dx : ex - dx, ey + dy, col); };
    // dx measured toward the face's centre line from the eye's outer side
    if (expr == layout::FACE_EXPR_SMILE) {
        at(-3, 1, dark);
        at(-2, 0, dark);
        at(-1, -1, dark);
        at(0, -1, dark);
        at(1, -1, dark);
        at(2, 0, dark);
        at(3, 1, dark);
        return;
    }
    const bool shocked = expr == layout::FACE_EXPR_SHOCKED;
    // Shocked raises the top lid one row. The white then fills y -3..2 (six rows) instead of y
    // -2..2 (five rows).
    const int top = shocked ? -4 : -3;
    for (int y = top + 1; y <= 2; ++y)
        for (int x = -3; x <= 3; ++x) at(x, y, white);
    if (!shocked) {
        for (int y = top + 1; y <= 2; ++y)
            for (int x = -1; x <= 1; ++x) at(x, y, y <= top + 1 ? iris[0] : (y == 2 ? iris[3] : iris[1]));
        // With aura the pupil pixels turn red. Otherwise they are a near-black.
        at(0, 0, d.aura ? rgb(255, 60, 60) : rgb(20, 14, 30));
        at(0, -1, d.aura ? rgb(200, 30, 40) : rgb(20, 14, 30));
        at(1, 1, iris[2]);
        // A two-pixel catch-light on the outer column of the iris, just under the lid.
        at(-1, top + 1, rgb(255, 255, 255));
        at(-1, top + 2, rgb(255, 255, 255));
    } else {
        at(0, 0, iris[1]);
        at(0, -1, iris[0]);
        at(0, 1, iris[2]);
    }
    // Lid line across the top row, with an extra pixel dropping at the outer corner (-4, top+1).
    for (int x = -3; x <= 3; ++x) at(x, top, dark);
    at(-4, top + 1, dark);
    at(-3, top, dark);
    // Female eyes get one lash pixel raised above the lid and one at the far outer corner.
    at(-2, top - (d.female ? 1 : 0), dark);
    if (d.female) at(-4, top, dark);
    const Ramp skin = ramp(d.skin);
    // A skin-shade row under the eye, x -2..2 at y +3.
    for (int x = -2; x <= 2; ++x) at(x, 3, skin[1]);
    if (expr == layout::FACE_EXPR_ANGRY) {
        // lid pressed down toward the nose
        for (int x = 0; x <= 3; ++x) at(x, top + 1, dark);
        at(2, top + 2, dark);
        at(3, top + 2, dark);
    }
    if (expr == layout::FACE_EXPR_SAD) {
        // Sad repaints the first white row as skin and draws the lid one row lower, so the eye
        // looks half-closed.
        for (int x = -3; x <= 3; ++x) at(x, top + 1, skin[1]);
        for (int x = -3; x <= 3; ++x) at(x, top + 2, dark);
        at(-1, top + 3, iris[1]);
        at(-3, top + 2, skin[1]);
    }
    // brow
    const uint32_t brow = mix(d.hair, kLine, 0.45);
    // -6 is a flat brow. Angry drops the inner end to -4 under an outer -7. Sad lifts the inner
    // end to -7 over an outer -5. Shocked raises the whole brow to -8.
    int inner = -6, outer = -6;
    if (expr == layout::FACE_EXPR_ANGRY) inner = -4, outer = -7;
    if (expr == layout::FACE_EXPR_SAD) inner = -7, outer = -5;
    if (expr == layout::FACE_EXPR_SHOCKED) inner = -8, outer = -8;
    // Old faces get a brow two pixels thick.
    const int thick = d.old ? 2 : 1;
    for (int x = -3; x <= 3; ++x) {
        // Integer interpolation from the outer end (x -3) to the inner end (x 3). Angry example: x
        // -3 gives -7, x 0 gives -7 + 3*3/6 = -6, and x 3 gives -4.
        const int y = outer + (inner - outer) * (x + 3) / 6;
        for (int t = 0; t < thick; ++t) at(x, y + t, brow);
    }
}

// Every mouth is centred on x 32 around row 40, and the default case is the neutral mouth. The
// nose pixels come after the switch, so all five expressions share them.
void mouth(Canvas& c, int expr, const FaceDesign& d) {
    const int y = 40;
    const uint32_t lip = mix(d.skin, rgb(120, 40, 50), 0.55), dark = rgb(80, 24, 36);
    switch (expr) {
        case layout::FACE_EXPR_SMILE:
            c.hline(30, 34, y, dark);
            c.set(29, y - 1, dark);
            c.set(35, y - 1, dark);
            c.hline(31, 33, y + 1, rgb(200, 90, 100));
            // Two 2-pixel blush marks on each cheek at y 37, drawn for Smile only.
            c.set(24, 37, mix(d.skin, rgb(240, 120, 130), 0.45));
            c.set(23, 37, mix(d.skin, rgb(240, 120, 130), 0.45));
            c.set(40, 37, mix(d.skin, rgb(240, 120, 130), 0.45));
            c.set(41, 37, mix(d.skin, rgb(240, 120, 130), 0.45));
            break;
        case layout::FACE_EXPR_ANGRY:
            // A dark 7 x 3 block over rows 39..41, with a pale tooth row repainted across its top.
            c.fill(29, y - 1, 7, 3, dark);
            c.hline(30, 34, y - 1, rgb(240, 236, 230));
            break;
        case layout::FACE_EXPR_SAD:
            c.hline(30, 34, y + 1, lip);
            c.set(29, y + 2, lip);
            c.set(35, y + 2, lip);
            c.hline(31, 33, y, dark);
            break;
        case layout::FACE_EXPR_SHOCKED:
            // The mouth ellipse is centred half a pixel lower, at y 40.5.
            c.ellipse(32, y + 0.5, 2.5, 3, dark);
            c.hline(31, 33, y + 2, rgb(190, 80, 90));
            break;
        default:
            c.hline(30, 34, y, lip);
            c.hline(31, 33, y, dark);
            break;
    }
    // nose
    c.set(33, 35, mix(d.skin, kLine, 0.35));
    c.set(32, 36, mix(d.skin, kLine, 0.2));
}

// Builds a crown mask with a face window cut out, then adds side locks, a set of bangs and
// per-style tufts. It layers the mask in the hair colour and finally brightens a diagonal band.
// Bald instead draws only two side tufts above the ears and returns before the sheen.
void frontHair(Canvas& c, const FaceDesign& d, int variant) {
    if (d.hair_ == Hair::Bald) {
        Mask m(64, 64);
        m.ellipse(17, 26, 3, 6);
        m.ellipse(47, 26, 3, 6);
        layer(c, m, d.hair, 2);
        return;
    }
    Mask m(64, 64);
    m.ellipse(32, 23, 17, 15);
    // the face window below the hairline
    Mask face(64, 64);
    // Short and Slick start the face window four rows higher, at 18, which shows more forehead.
    const int hairline = d.hair_ == Hair::Short || d.hair_ == Hair::Slick ? 18 : 22;
    face.polygon({{19, static_cast<double>(hairline)}, {45, static_cast<double>(hairline)}, {47, 40}, {17, 40}});
    // Cutting the window before adding bangs lets the bangs hang back into the face area.
    m.subtract(face);
    // sides down past the ears unless cropped
    if (d.hair_ != Hair::Short && d.hair_ != Hair::Slick) {
        m.polygon({{14, 22}, {20, 22}, {19, 38}, {15, 36}});
        m.polygon({{44, 22}, {50, 22}, {49, 36}, {45, 38}});
    }
    auto bang = [&](double x, double w, double len) {
        // Each bang is a triangle from hairline-2 spanning x±w, narrowing to a tip at x+0.3w. With
        // hairline 22, bang(22,4,6) gives (18,20), (26,20) and (23.2,28).
        m.polygon({{x - w, hairline - 2.0}, {x + w, hairline - 2.0}, {x + w * 0.3, hairline + len}});
    };
    switch (d.hair_) {
        case Hair::Messy:
            bang(22, 4, 6), bang(27, 4, 8), bang(32, 4, 5), bang(37, 4, 9), bang(42, 4, 6);
            m.polygon({{18, 14}, {10, 8}, {22, 10}});
            m.polygon({{30, 9}, {28, 1}, {36, 8}});
            m.polygon({{40, 10}, {50, 4}, {46, 14}});
            m.polygon({{47, 18}, {55, 16}, {49, 24}});
            break;
        case Hair::Spiky:
            bang(24, 4, 5), bang(31, 4, 7), bang(39, 4, 5);
            // Five spikes centred at x 16..48 in steps of 8. Even k spikes rise from y 14 to a tip
            // at y 0. Odd k spikes start at 12 on the left and peak lower, at y 3.
            for (int k = 0; k < 5; ++k) {
                const double x = 16 + k * 8;
                m.polygon({{x - 4, 14 - (k % 2) * 2.0}, {x + 2, 0.0 + (k % 2) * 3}, {x + 5, 14.0}});
            }
            break;
        case Hair::Short:
            bang(26, 3, 3), bang(33, 3, 2), bang(39, 3, 3);
            break;
        case Hair::Slick:
            m.polygon({{16, 20}, {32, 6}, {48, 20}, {32, 16}});
            break;
        case Hair::Bob:
            m.rect(18, hairline - 2, 28, 4);
            bang(22, 3, 4), bang(28, 3, 5), bang(34, 3, 4), bang(40, 3, 5);
            m.polygon({{15, 24}, {20, 24}, {20, 44}, {15, 44}});
            m.polygon({{44, 24}, {49, 24}, {49, 44}, {44, 44}});
            break;
        case Hair::Long:
        case Hair::Braid:
        case Hair::Ponytail:
        case Hair::Bun:
            bang(23, 4, 7), bang(29, 3, 5), bang(35, 4, 8), bang(41, 4, 6);
            // On odd variants only, the long-haired styles get one extra strand sticking up above
            // the crown.
            if (variant % 2) m.polygon({{33, 8}, {30, 2}, {37, 8}});
            break;
        default:
            break;
    }
    layer(c, m, d.hair, 4);
    // a sheen band across the crown
    const Ramp r = ramp(d.hair);
    // Only pixels still in ramp shade 2 or 3 are raised to shade 4, so the sheen stays on the
    // hair. The band steps down every third column: x 22 is at y 12, x 25 at 13, and x 31 at 15.
    for (int x = 22; x < 32; ++x) {
        const int y = 12 + (x - 22) / 3;
        if (c.get(x, y) == r[3] || c.get(x, y) == r[2]) c.set(x, y, r[4]);
    }
}

// Draws the chosen head covering in headColor. It runs after frontHair, so it sits over the hair.
// None draws nothing.
void headgear(Canvas& c, const FaceDesign& d) {
    const uint32_t col = d.headColor;
    switch (d.head) {
        case Head::Hood: {
            Mask m(64, 64);
            m.ellipse(32, 23, 19, 18);
            m.polygon({{13, 24}, {51, 24}, {54, 50}, {44, 54}, {20, 54}, {10, 50}});
            Mask face(64, 64);
            // The hood keeps an opening: an ellipse plus a trapezoid down to y 54 is subtracted,
            // so the face shows through.
            face.ellipse(32, 31, 13, 15);
            face.polygon({{19, 31}, {45, 31}, {42, 54}, {22, 54}});
            m.subtract(face);
            layer(c, m, col, 5);
            // A gold brow band at y 15 with a 4 x 4 square at its centre.
            const Ramp r = ramp(rgb(220, 180, 80));
            c.hline(20, 44, 15, r[2]);
            c.fill(30, 12, 4, 4, r[3]);
            break;
        }
        case Head::Helmet: {
            Mask m(64, 64);
            m.ellipse(32, 20, 18, 14);
            m.rect(14, 20, 36, 4);
            m.rect(30, 20, 4, 14);
            Mask cut(64, 64);
            // Everything from y 24 down is removed, including the lower part of the first nose
            // bar.
            cut.rect(0, 24, 64, 40);
            m.subtract(cut);
            // The nose guard is added again after the cut. Adding it before the cut would have
            // lost it below y 24.
            m.rect(30, 24, 4, 10);
            layer(c, m, col, 4);
            break;
        }
        case Head::Horns:
        case Head::BigHorns: {
            // BigHorns moves the outer horn points 1.6 times as far. The left tip moves from x 12
            // to x 8.4, and the right tip moves by the same amount.
            const double s = d.head == Head::BigHorns ? 1.6 : 1.0;
            Mask m(64, 64);
            m.polygon({{20, 14}, {25, 12}, {18 - 6 * s, 2}, {14 - 6 * s, 6}});
            m.polygon({{44, 14}, {39, 12}, {46 + 6 * s, 2}, {50 + 6 * s, 6}});
            layer(c, m, col, 2);
            break;
        }
        case Head::Crown: {
            Mask m(64, 64);
            m.polygon({{18, 14}, {18, 4}, {23, 9}, {27, 1}, {32, 8}, {37, 1}, {41, 9}, {46, 4}, {46, 14}});
            layer(c, m, col, 2);
            // A 3 x 3 gem at the centre of the crown band.
            c.fill(31, 9, 3, 3, rgb(120, 200, 255));
            break;
        }
        case Head::Cap: {
            Mask m(64, 64);
            m.ellipse(32, 15, 17, 9);
            m.rect(15, 15, 34, 4);
            m.polygon({{14, 18}, {50, 18}, {54, 21}, {10, 21}});
            Mask cut(64, 64);
            // A cut from y 22 down flattens the bottom of the cap and its brim.
            cut.rect(0, 22, 64, 42);
            m.subtract(cut);
            layer(c, m, col, 3);
            break;
        }
        case Head::Kerchief: {
            Mask m(64, 64);
            m.ellipse(32, 16, 18, 10);
            m.polygon({{14, 16}, {50, 16}, {46, 20}, {18, 20}});
            Mask cut(64, 64);
            cut.rect(0, 21, 64, 43);
            m.subtract(cut);
            // The knot tail is added after the cut, so it can hang below y 21 on the right side.
            m.polygon({{44, 14}, {54, 20}, {48, 22}});
            layer(c, m, col, 3);
            break;
        }
        case Head::None:
            break;
    }
}

// Stubble stipples and returns early. The other beards build a mask, cut a mouth hole unless it is
// a Moustache, and layer it in the hair colour.
void beard(Canvas& c, const FaceDesign& d) {
    if (d.beard == Beard::None) return;
    Mask m(64, 64);
    switch (d.beard) {
        case Beard::Stubble: {
            const uint32_t s = mix(d.skin, d.hair, 0.3);
            // A checkerboard ((x+y) even) over x 22..42 and y 38..44. It keeps inside the head
            // mask, skips kLine pixels, and leaves the lip area (y < 42, x 29..35) bare.
            for (int y = 38; y < 45; ++y)
                for (int x = 22; x < 43; ++x)
                    if ((x + y) % 2 == 0 && c.get(x, y) != kLine && headMask(d).at(x, y) && !(y < 42 && x > 28 && x < 36))
                        c.set(x, y, s);
            return;
        }
        case Beard::Moustache:
            m.polygon({{26, 39}, {32, 37}, {38, 39}, {36, 40}, {32, 39}, {28, 40}});
            break;
        case Beard::Full:
            m.polygon({{18, 32}, {22, 32}, {25, 38}, {39, 38}, {42, 32}, {46, 32}, {44, 46}, {32, 52}, {20, 46}});
            break;
        case Beard::Long:
            m.polygon({{18, 32}, {22, 32}, {25, 38}, {39, 38}, {42, 32}, {46, 32}, {46, 50}, {38, 62}, {32, 64},
                       {26, 62}, {18, 50}});
            break;
        default:
            break;
    }
    Mask mouthHole(64, 64);
    mouthHole.ellipse(32, 40.5, 4, 2);
    // The ellipse around (32,40.5) keeps the mouth drawn earlier visible through a full or long
    // beard.
    if (d.beard != Beard::Moustache) m.subtract(mouthHole);
    layer(c, m, d.hair, 3);
    // Full and Long get a moustache on top, 15% lighter than the hair, so it stands apart from the
    // beard below.
    if (d.beard == Beard::Full || d.beard == Beard::Long) {
        Mask mo(64, 64);
        mo.polygon({{25, 39}, {32, 36}, {39, 39}, {36, 40}, {32, 38.5}, {28, 40}});
        layer(c, mo, mix(d.hair, rgb(255, 255, 255), 0.15), 2);
    }
}

// Composes one portrait on its own key-filled 64 x 64 canvas, in a fixed order, then copies it
// onto the sheet at (ox,oy). Later parts are drawn over earlier ones.
void paintFace(Canvas& sheet, int ox, int oy, const FaceDesign& d, int expr, int variant) {
    Canvas c(64, 64, KEY);
    if (d.aura) {
        Mask a(64, 64);
        a.ellipse(32, 30, 26, 28);
        // Nine flame triangles along the top of the aura ellipse, at x 6 to 58. Their tips cycle
        // through heights 2, 6 and 10 as k%3 changes.
        for (int k = 0; k < 9; ++k) {
            const double x = 6 + k * 6.5;
            a.polygon({{x - 5, 20.0}, {x + 1.0 + (k % 2) * 2, 2.0 + (k % 3) * 4}, {x + 5, 20.0}});
        }
        c.paint(a, 0, 0, rgb(40, 8, 48));
        Mask inner(64, 64);
        inner.ellipse(32, 32, 22, 24);
        c.paint(inner, 0, 0, rgb(76, 14, 70));
        // The outline is drawn last, around the outer aura mask only.
        outline(c, a, 0, 0, rgb(150, 30, 90));
    }
    // Order matters: back hair, torso, ears, skin, then features. Beard, scar and wrinkles follow,
    // and after them front hair, headgear and glasses, so each can cover the parts before it.
    backHair(c, d);
    body(c, d);
    ears(c, d);
    const Mask head = headMask(d);
    layer(c, head, d.skin, 7);
    // A child's eyes sit one row lower, at 31, to match its shorter head. The glasses frames
    // follow the same row.
    const int ey = d.child ? 31 : 30;
    eye(c, 26, ey, -1, expr, d);
    eye(c, 38, ey, 1, expr, d);
    mouth(c, expr, d);
    beard(c, d);
    if (d.scar) {
        c.line(41, 24, 44, 35, mix(d.skin, rgb(120, 40, 40), 0.5));
        c.line(42, 24, 45, 35, mix(d.skin, rgb(255, 230, 220), 0.4));
    }
    if (d.old) {
        c.line(21, 35, 23, 37, mix(d.skin, kLine, 0.3));
        c.line(43, 35, 41, 37, mix(d.skin, kLine, 0.3));
    }
    frontHair(c, d, variant);
    headgear(c, d);
    if (d.glasses) {
        const uint32_t g = rgb(40, 50, 90);
        // Two 11 x 8 frames start at ey-4, with a bridge between them and a highlight pixel in
        // each lens.
        c.frame(21, ey - 4, 11, 8, g);
        c.frame(33, ey - 4, 11, 8, g);
        c.hline(31, 33, ey - 2, g);
        c.set(22, ey - 3, rgb(230, 240, 255));
        c.set(34, ey - 3, rgb(230, 240, 255));
    }
    if (expr == layout::FACE_EXPR_SHOCKED) {
        // a sweat drop
        c.set(48, 22, rgb(40, 90, 160));
        c.fill(47, 23, 3, 3, rgb(150, 200, 250));
        c.frame(47, 23, 3, 3, rgb(40, 90, 160));
    }
    if (expr == layout::FACE_EXPR_ANGRY) {
        // a vein mark
        const uint32_t v = rgb(220, 50, 60);
        c.set(47, 12, v), c.set(49, 12, v), c.set(48, 11, v), c.set(48, 13, v), c.set(46, 13, v), c.set(50, 11, v);
    }
    // The whole 64 x 64 canvas is copied, key pixels included.
    sheet.blit(c, 0, 0, 64, 64, ox, oy);
}

// row is the face-sheet row this design fills. Its five expressions occupy that row's columns.
struct Person {
    int row;
    FaceDesign d;
};

// Rebuilds the whole cast on each call. makeFaces paints every entry, and makeCustomFace searches
// it for one row.
std::vector<Person> cast() {
    using namespace layout;
    const uint32_t fair = rgb(246, 214, 186), pale = rgb(236, 220, 210), tan = rgb(214, 168, 128),
                   dark = rgb(170, 120, 92);
    std::vector<Person> v;
    // add takes the design by value, so later edits to a local such as fore do not change entries
    // already added.
    auto add = [&v](int row, FaceDesign d) { v.push_back({row, d}); };
    FaceDesign fore{pale, rgb(46, 40, 58), rgb(90, 80, 120), rgb(96, 100, 120), rgb(150, 150, 170), Hair::Messy, Clothes::Tunic};
    add(FACE_ROW_FORE, fore);
    // awake starts as a copy of fore, so it keeps the skin, hair and shape of fore. It swaps in
    // red eyes, dark cape colours and the aura.
    FaceDesign awake = fore;
    awake.aura = true;
    awake.eyes = rgb(220, 30, 40);
    awake.clothes = rgb(40, 30, 50);
    awake.trim = rgb(150, 30, 60);
    awake.clothes_ = Clothes::Cape;
    add(FACE_ROW_FORE_AWAKENED, awake);
    FaceDesign akosu{tan, rgb(112, 98, 84), rgb(90, 70, 50), rgb(120, 90, 60), rgb(150, 150, 160), Hair::Short, Clothes::Armor};
    akosu.scar = true;
    akosu.beard = Beard::Stubble;
    add(FACE_ROW_AKOSU, akosu);
    FaceDesign milfi{fair, rgb(240, 208, 100), rgb(70, 140, 200), rgb(236, 236, 244), rgb(90, 130, 200), Hair::Long, Clothes::Robe};
    milfi.head = Head::Hood;
    milfi.headColor = rgb(240, 240, 248);
    milfi.female = true;
    add(FACE_ROW_MILFI, milfi);
    FaceDesign noel{fair, rgb(60, 86, 150), rgb(60, 110, 190), rgb(50, 70, 130), rgb(200, 170, 90), Hair::Bob, Clothes::Coat};
    noel.glasses = true;
    noel.female = true;
    add(FACE_ROW_NOEL, noel);
    FaceDesign dorgan{dark, rgb(120, 60, 36), rgb(70, 50, 40), rgb(110, 80, 60), rgb(90, 70, 60), Hair::Short, Clothes::Apron};
    dorgan.beard = Beard::Full;
    add(FACE_ROW_DORGAN, dorgan);
    FaceDesign sion{fair, rgb(206, 212, 228), rgb(60, 130, 120), rgb(50, 60, 90), rgb(170, 40, 60), Hair::Long, Clothes::Coat};
    add(FACE_ROW_SION, sion);
    FaceDesign gran{tan, rgb(236, 236, 236), rgb(90, 110, 130), rgb(80, 70, 130), rgb(200, 180, 100), Hair::Bald, Clothes::Robe};
    gran.beard = Beard::Long;
    gran.old = true;
    add(FACE_ROW_GRAN, gran);
    FaceDesign seres{rgb(240, 210, 214), rgb(130, 70, 170), rgb(220, 60, 80), rgb(50, 30, 60), rgb(200, 60, 90), Hair::Long, Clothes::Dress};
    seres.head = Head::Horns;
    seres.headColor = rgb(60, 50, 70);
    seres.female = true;
    add(FACE_ROW_SERES, seres);
    FaceDesign fin{fair, rgb(150, 90, 50), rgb(110, 160, 80), rgb(90, 140, 110), rgb(236, 230, 210), Hair::Ponytail, Clothes::Apron};
    fin.female = true;
    fin.head = Head::Kerchief;
    fin.headColor = rgb(80, 150, 200);
    add(FACE_ROW_FIN, fin);
    FaceDesign marvel{tan, rgb(90, 60, 40), rgb(80, 60, 40), rgb(150, 100, 40), rgb(220, 190, 90), Hair::Short, Clothes::Coat};
    marvel.head = Head::Cap;
    marvel.headColor = rgb(130, 40, 50);
    marvel.beard = Beard::Moustache;
    add(FACE_ROW_MARVEL, marvel);
    FaceDesign make{fair, rgb(190, 60, 50), rgb(200, 120, 40), rgb(60, 70, 120), rgb(200, 60, 60), Hair::Spiky, Clothes::Cape};
    add(FACE_ROW_MAKE, make);
    FaceDesign mother{fair, rgb(100, 70, 50), rgb(90, 80, 110), rgb(160, 110, 120), rgb(240, 230, 220), Hair::Bun, Clothes::Apron};
    mother.female = true;
    add(FACE_ROW_MOTHER, mother);
    FaceDesign man{tan, rgb(80, 56, 40), rgb(80, 70, 50), rgb(110, 130, 80), rgb(160, 130, 90), Hair::Short, Clothes::Tunic};
    add(FACE_ROW_TOWNSMAN, man);
    FaceDesign woman{fair, rgb(170, 100, 60), rgb(80, 120, 80), rgb(170, 80, 80), rgb(240, 230, 210), Hair::Braid, Clothes::Dress};
    woman.female = true;
    woman.head = Head::Kerchief;
    woman.headColor = rgb(220, 200, 120);
    add(FACE_ROW_TOWNSWOMAN, woman);
    FaceDesign oldman{tan, rgb(210, 210, 206), rgb(80, 80, 80), rgb(120, 100, 80), rgb(150, 130, 100), Hair::Bald, Clothes::Robe};
    oldman.old = true;
    oldman.beard = Beard::Moustache;
    add(FACE_ROW_OLD_MAN, oldman);
    FaceDesign kid{fair, rgb(200, 130, 60), rgb(70, 130, 200), rgb(80, 140, 200), rgb(240, 220, 120), Hair::Messy, Clothes::Tunic};
    kid.child = true;
    add(FACE_ROW_CHILD, kid);
    FaceDesign guard{tan, rgb(70, 50, 40), rgb(70, 60, 50), rgb(70, 80, 120), rgb(170, 170, 180), Hair::Short, Clothes::Armor};
    guard.head = Head::Helmet;
    guard.headColor = rgb(170, 174, 186);
    add(FACE_ROW_GUARD, guard);
    // 咆哮の悪魔 and 冬の皇帝 are drawn after their sprites (art_faces_bosses.cpp).
    FaceDesign priest{fair, rgb(226, 226, 220), rgb(110, 120, 140), rgb(240, 238, 230), rgb(210, 180, 90), Hair::Bald, Clothes::Robe};
    priest.head = Head::Hood;
    priest.headColor = rgb(244, 240, 226);
    priest.beard = Beard::Long;
    priest.old = true;
    add(FACE_ROW_HIGH_PRIEST, priest);
    FaceDesign forestSage{tan, rgb(120, 140, 100), rgb(90, 140, 70), rgb(80, 110, 60), rgb(150, 110, 60), Hair::Long, Clothes::Robe};
    forestSage.head = Head::Hood;
    forestSage.headColor = rgb(70, 110, 60);
    forestSage.beard = Beard::Long;
    forestSage.old = true;
    add(FACE_ROW_FOREST_SAGE, forestSage);
    FaceDesign walker{dark, rgb(200, 200, 196), rgb(70, 60, 50), rgb(150, 120, 80), rgb(120, 90, 60), Hair::Short, Clothes::Tunic};
    walker.head = Head::Cap;
    walker.headColor = rgb(200, 170, 100);
    walker.beard = Beard::Full;
    walker.old = true;
    add(FACE_ROW_WALKER, walker);
    FaceDesign uncle{rgb(226, 200, 196), rgb(40, 36, 50), rgb(200, 60, 70), rgb(90, 50, 100), rgb(210, 180, 90), Hair::Slick, Clothes::Coat};
    uncle.head = Head::Horns;
    uncle.headColor = rgb(80, 60, 70);
    uncle.beard = Beard::Moustache;
    add(FACE_ROW_DEMON_UNCLE, uncle);
    FaceDesign robber{tan, rgb(60, 44, 36), rgb(90, 60, 40), rgb(100, 90, 70), rgb(170, 50, 50), Hair::Short, Clothes::Tunic};
    robber.head = Head::Kerchief;
    robber.headColor = rgb(170, 50, 50);
    robber.beard = Beard::Stubble;
    robber.scar = true;
    add(FACE_ROW_HIGHWAYMAN, robber);
    // character creation: swordsman, mage, brawler, archer
    const int cf = FACE_ROW_CREATION_FIRST;
    FaceDesign c0{fair, rgb(60, 50, 40), rgb(60, 90, 150), rgb(60, 80, 140), rgb(180, 180, 190), Hair::Spiky, Clothes::Armor};
    add(cf + 0, c0);
    FaceDesign c1{fair, rgb(220, 120, 160), rgb(150, 80, 200), rgb(110, 60, 150), rgb(220, 200, 110), Hair::Long, Clothes::Robe};
    c1.female = true;
    add(cf + 1, c1);
    FaceDesign c2{dark, rgb(30, 30, 30), rgb(120, 70, 40), rgb(170, 60, 40), rgb(220, 190, 110), Hair::Slick, Clothes::Tunic};
    c2.scar = true;
    add(cf + 2, c2);
    FaceDesign c3{fair, rgb(90, 150, 80), rgb(60, 140, 90), rgb(70, 110, 60), rgb(150, 110, 60), Hair::Ponytail, Clothes::Coat};
    c3.female = true;
    add(cf + 3, c3);
    (void)pale;
    return v;
}

}  // namespace

// The sheet is five 64-pixel columns wide, one per expression, and 64 * FACE_ROWS tall.
Canvas makeFaces() {
    Canvas c(320, 64 * layout::FACE_ROWS, KEY);
    int variant = 0;
    for (const Person& p : cast())
        for (int e = 0; e < 5; ++e) paintFace(c, 64 * e, 64 * p.row, p.d, e, variant++ % 2 ? 0 : 1);
    // The monster rows are painted after the cast, onto the same sheet.
    paintMonsterPortraits(c);
    return c;
}

Canvas makeCustomFace() {
    // The player's own face before any edit: the creation template in a neutral look.
    Canvas c(64, 64, KEY);
    // The design is taken from whichever cast entry has the FACE_ROW_MAKE row, drawn with variant
    // 0. If no entry matched, the canvas would stay key-filled.
    for (const Person& p : cast())
        if (p.row == layout::FACE_ROW_MAKE) paintFace(c, 0, 0, p.d, layout::FACE_EXPR_NORMAL, 0);
    return c;
}

}  // namespace art
