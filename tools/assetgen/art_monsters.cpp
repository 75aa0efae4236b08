// The 32 x 48 monster families of chr64.enc, facing right toward the party. One drawing
// per family; the variants in a family's row are recolours of that drawing only.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art_battlers.h"
#include "tools/assetgen/art_layout.h"

namespace art {

// Frames 1 to 5 set an offset, a squash and a reach: 1 dips, 2 pulls back 2 px and squashes most,
// 3 and 4 lunge forward to full reach at dx 5, and 5 eases back. Frame 0 and any other number keep
// the values a fresh MonPose holds.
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
// Inclusive pixel bounds of the non-key pixels.
struct Box {
    int left, top, right, bottom;
};
// Starts from an inverted box, left and top at the frame size and right and bottom at -1, so the
// first opaque pixel of any of the six frames sets all four. With no opaque pixel at all, right
// stays -1 and callers test for that.
Box unionBox(const Canvas (&frames)[6]) {
    Box b{frames[0].w, frames[0].h, -1, -1};
    for (const Canvas& f : frames)
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x)
                if (f.get(x, y) != KEY)
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.top = std::min(b.top, y),
                    b.bottom = std::max(b.bottom, y);
    return b;
}
}  // namespace

// Returns 1 when the six frames' union fits the cell, otherwise a factor below 1. For a 64 x 48
// cell and a union 70 wide and 40 tall: min(1, 62/70) times min(1, 44/40 → 1) times 0.999 ≈ 0.885.
// Empty frames give 1.
double framesFit(const Canvas (&frames)[6], int w, int h) {
    const Box b = unionBox(frames);
    if (b.right < 0) return 1;
    // a drawing that reaches the margin's own edge may go on beyond it: it does not fit
    if (b.left == 0 || b.top == 0 || b.right == frames[0].w - 1 || b.bottom == frames[0].h - 1) return 0.96;
    // One pixel clear at each side; at most h - 4 tall, so that an ordinary monster is no
    // taller than the cast (44 px).
    const double bw = b.right - b.left + 1, bh = b.bottom - b.top + 1;
    // For 64 x 48 cells the limits are 62 px wide and 44 px tall.
    if (bw <= w - 2 && bh <= h - 4) return 1;
    // Takes the tighter of the two ratios, each capped at 1, and scales by 0.999 so the factor is
    // just below the exact ratio.
    return std::min(std::min(1.0, (w - 2) / bw), std::min(1.0, (h - 4) / bh)) * 0.999;
}

// Moves all six frames by one common offset so their union lies inside the cell's inner area, then
// copies a w x h window from (pad - sx, pad - sy) of each frame into cell f at x0 + f * w. One
// offset for all frames keeps the pose motion from frame to frame.
void placeFrames(Canvas& c, const Canvas (&frames)[6], int pad, int w, int h, int x0, int y0) {
    const Box b = unionBox(frames);
    const int left = b.left, top = b.top, right = b.right, bottom = b.bottom;
    // The cell's inside on the canvas: [pad + 1, pad + w - 2] x [pad + 1, pad + h - 2].
    auto shift = [](int lo, int hi, int in0, int in1) {
        if (hi > in1) return std::max(in1 - hi, in0 - lo);
        if (lo < in0) return std::min(in0 - lo, in1 - hi);
        return 0;
    };
    // With no opaque pixels, right is -1 and nothing is moved.
    const int sx = right < 0 ? 0 : shift(left, right, pad + 1, pad + w - 2);
    const int sy = right < 0 ? 0 : shift(top, bottom, pad + 1, pad + h - 2);
    for (int f = 0; f < 6; ++f) c.blit(frames[f], pad - sx, pad - sy, w, h, x0 + f * w, y0);
}

namespace {

// Colours shared by every family: highlights and teeth, pupils and mouths, and the hound's burning
// tail.
constexpr uint32_t kWhite = rgb(250, 250, 240), kDark = rgb(24, 16, 30), kFireTail = rgb(255, 140, 40);

// Every family starts from this: a Pen from lookPen for the palette and the pose's dx and dy.
Pen pen(Canvas& t, const Palette& c, const MonPose& m) {
    return lookPen(t, c, m.dx, m.dy);
}

// Forms: 0 a drop with a peak, 1 a lumpy heap, 2 a small one with a sprout, 3 a tall
// water drop with bubbles, 4 a big one of the depths with eye stalks, 5 two snowballs
// with icicles, 6 a block of sandstone.
void slime(Canvas& t, const Palette& c, const MonPose& m) {
    // oy is cleared before any drawing, so every slime shape uses the pen with that field at 0
    // whatever lookPen set it to.
    Pen p = pen(t, c, m);
    p.oy = 0;
    // In the frames monsterPose sets, s runs from -0.15 to 0.25 and r from -0.3 to 1; the slime's
    // motion comes from these two alone.
    const double s = m.squash, r = m.reach;
    const int form = c.form;
    // The eye stalks of form 4 are drawn first so the body drawn later covers their roots; their
    // tops lean back 2 px per unit of reach.
    if (form == 4) {  // eye stalks behind the body
        p.draw(p.L(12, 34, 9, 22 - r * 2, 1) | p.L(20, 34, 24, 21 - r * 2, 1), c.second, 1, 3);
        p.draw(p.E(9, 21 - r * 2, 2.5, 2.5) | p.E(24, 20 - r * 2, 2.5, 2.5), c.second, 1.5, 3);
        p.eye(9, 20 - r * 2, kDark), p.eye(24, 19 - r * 2, kDark);
    }
    Mask body = p.mk();
    if (form == 3) {
        // Form 3's top point moves with the pose: at frame 2 (r -0.3, s 0.25) it sits at (13.4,
        // 21).
        body = p.P({{14 + r * 2, 20 + 4 * s}, {25 + r * 2, 36}, {26 + 2 * r, 42}, {16, 46}, {6, 42}, {7, 35}});
    } else if (form == 5) {
        body = p.E(16, 40 + 2 * s, 10 * (1 + s) + r, 6 * (1 - s)) | p.E(17 + r * 2, 30 + 4 * s, 7, 6 * (1 - s));
    } else if (form == 6) {
        body = p.P({{5 - 2 * s, 45}, {7, 34 + 4 * s}, {13, 29 + 5 * s}, {22 + r * 2, 30 + 5 * s}, {27 + 2 * r, 38}, {27 + 2 * r, 45}});
    } else {
        // big scales the basic heap: 1.25 for form 4, 0.8 for form 2, 1 otherwise. At frame 0,
        // form 4 gets (16, 36, 12.5, 10) for the first shape, and the second starts at x 4.75, y
        // 36 with width 22.5 and height 8.75.
        const double big = form == 4 ? 1.25 : form == 2 ? 0.8 : 1;
        body = p.E(16, 46 - 8 * big * (1 - s), 10 * big * (1 + s) + 2 * r, 8 * big * (1 - s)) |
               p.R(16 - 9 * big * (1 + s), 38 + 8 * (1 - big), 18 * big * (1 + s) + 2 * r, 7 * big);
        // Form 0 adds a peak whose tip leans forward 2 px per unit of reach.
        if (form == 0) body = body | p.P({{12, 32 + 3 * s}, {13 + r * 2, 25 + 4 * s}, {20, 32 + 3 * s}});
        // Form 1 adds three lumps on top, and the next draw puts two small bumps near its base.
        if (form == 1)
            body = body | p.E(8, 37 + 2 * s, 5, 5) | p.E(21 + r, 33 + 3 * s, 5, 4.5) | p.E(14, 31 + 3 * s, 4, 3.5);
    }
    // The body is drawn once, after any stalks and before every detail below it.
    p.draw(body, c.body, 4);
    if (form == 1) p.draw(p.E(9, 45, 1.5, 2) | p.E(24, 45, 1.2, 1.5), c.body, 1, 3);
    if (form == 2)
        p.draw(p.L(16, 33, 16, 26, 1) | p.E(13, 25, 3, 1.5) | p.E(19.5, 24, 3.5, 1.8), c.second, 1, 3);
    if (form == 3)
        p.draw(p.E(9, 23, 1.8, 1.8) | p.E(5, 29, 1.3, 1.3) | p.E(24, 24, 1.2, 1.2), c.second, 1, 3);
    if (form == 4) p.draw(p.E(14, 40, 4, 3), c.accent, 2, 3);
    if (form == 5)
        for (int k = 0; k < 4; ++k)
            p.draw(p.P({{8.0 + k * 5, 44}, {10.0 + k * 5, 44}, {9.0 + k * 5, 47}}), c.second, 1, 3);
    if (form == 6) {
        p.draw(p.P({{9, 36 + 3 * s}, {14, 33 + 4 * s}, {16, 38}, {11, 40}}) | p.P({{19, 39}, {25, 37}, {24, 43}, {19, 43}}),
               c.second, 1.5, 3);
    }
    // Eye height per form: 34 for the water drop, 29 + 4s for the snowballs (30 at frame 2), 36
    // for the sandstone block, 36 + 2s otherwise.
    const double ey = form == 3 ? 34 : form == 5 ? 29 + 4 * s : form == 6 ? 36 : 36 + 2 * s;
    // Form 4 has its eyes on the stalks, so instead of a face it gets a dark mouth with three
    // white teeth spaced 3 px apart.
    if (form != 4) {
        p.draw(p.E(12, ey - 3, 2.5, 1.5), c.second, 1, 3);
        p.dot(11, ey - 3, kWhite);
        // The two pupils and the mouth slide forward 2 px per unit of reach, 2 px at frame 4.
        p.eye(17 + r * 2, ey, kDark), p.eye(22 + r * 2, ey, kDark);
        p.ln(19 + r * 2, ey + 5, 21 + r * 2, ey + 5, mix(c.body, kDark, 0.6));
    } else {
        p.draw(p.E(20 + r * 2, 40, 5, 2 + r * 2), kDark, 1, 3);
        for (int k = 0; k < 3; ++k) p.dot(17 + r * 2 + k * 3, 39, kWhite);
    }
}

// Forms: 0 a field rat, 1 a giant rat: a hunched back, a scar and long teeth.
void rat(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    // The giant rat adds a second, higher shape and a polygon of back ridges to the body, plus
    // scar lines and two long teeth.
    const bool big = c.form == 1;
    // The tail and the far feet are drawn before the body so it covers their roots.
    p.draw(p.L(8, 40, 1, 33, 1) | p.L(1, 33, 3, 28, 1), c.second, 1, 3);
    p.draw(p.R(10, 42, 3, 3) | p.R(18, 42, 3, 3), c.second, 1, 3);
    Mask body = p.E(14, 38, 8, 5.5 - m.squash * 2);
    if (big) body = body | p.E(13, 34, 7, 6 - m.squash * 2) | p.P({{6, 34}, {9, 27}, {12, 30}, {15, 26}, {18, 30}, {21, 29}, {20, 36}});
    p.draw(body, c.body, 3);
    // The snout tip moves 2 px per unit of reach; the pink nose dot below uses the same point.
    p.draw(p.E(23, 36, 4.5, 3.5) | p.P({{25, 34}, {30 + m.reach * 2, 37}, {25, 39}}), c.body, 2);
    p.draw(big ? p.E(20, 30, 3.5, 3.5) : p.E(20, 31, 2.5, 2.5), c.second, 1);
    p.dot(30 + m.reach * 2, 37, rgb(220, 120, 140));
    p.eye(24, 35, c.accent);
    if (big) {
        p.ln(10, 33, 14, 37, mix(c.body, kDark, 0.5)), p.ln(12, 32, 16, 36, mix(c.body, kDark, 0.5));
        p.draw(p.R(27 + m.reach * 2, 39, 1, 3) | p.R(29 + m.reach * 2, 39, 1, 3), kWhite, 1, 3);
    } else if (m.reach > 0.5) {
        p.dot(27, 39, kWhite), p.dot(28, 39, kWhite);
    }
}

// Forms: 0 a wild dog with a drooping ear and a thin tail, 1 a grey wolf, 2 a lone wolf
// with a torn ear and raised hackles, 3 a hound of the pit with a spiked mane, horns and a
// burning tail, 4 a snow wolf with a thick ruff and a full tail, 5 a white-fanged wolf with
// a heavy head and sabre teeth, 6 a canyon wolf, hyena-like, its back sloping down.
void wolf(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const double r = m.reach;
    const int form = c.form;
    // back lowers the canyon wolf's tail by 4 px and its hind legs by 2 px (back / 2).
    const double back = form == 6 ? 4 : 0;  // the canyon wolf's haunch sits lower
    // tail
    if (form == 0)
        p.draw(p.L(6, 30, 1, 26 - r * 3, 1) | p.L(1, 26 - r * 3, 2, 21, 1), c.body, 1, 3);
    else if (form == 3)
        p.draw(p.P({{7, 30}, {0, 25 - r * 3}, {3, 19 - r * 2}, {5, 24}, {6, 16}, {9, 26}, {10, 29}}), kFireTail, 1.5, 3);
    else if (form == 4)
        p.draw(p.E(5, 25 - r * 2, 4, 6) | p.P({{6, 30}, {3, 22}, {9, 27}}), c.second, 2);
    else if (form == 6)
        p.draw(p.P({{6, 33 + back}, {2, 31 + back}, {4, 29 + back}, {9, 32 + back}}), c.body, 1.5);
    else
        p.draw(p.P({{6, 30}, {1, 22 - r * 3}, {4, 22}, {9, 29}}), c.body, 1.5);
    // The far legs are drawn before the body and the near legs after it, so the body sits between
    // them. The front legs reach forward with r.
    p.draw(p.L(9, 35 + back / 2, 7 - r * 2, 45, 2) | p.L(19, 35, 21 + r * 3, 45, 2), c.second, 1, 3);
    // thick changes the body's heights: +2.5 for the snow wolf's ruff, -1 for the thin wild dog,
    // so at frame 0 form 0's first shape has a height of 4.5.
    const double thick = form == 4 ? 2.5 : form == 0 ? -1 : 0;
    Mask body = p.E(14, 32 + back / 2 + m.squash * 3, 9, 5.5 + thick - m.squash * 2) | p.E(21, 31, 5, 6 + thick);
    if (form == 6) body = body | p.P({{8, 34 + back}, {14, 28}, {22, 25}, {24, 30}, {12, 37 + back}});
    // The lone wolf's hackles are four spikes along the back, tips alternating between y 20 and 17
    // through k % 2.
    if (form == 2)
        for (int k = 0; k < 4; ++k)
            body = body | p.P({{8.0 + k * 3.5, 28}, {9.5 + k * 3.5, 20.0 - (k % 2) * 3}, {12.0 + k * 3.5, 28}});
    // The hound's mane is five spikes set 2.5 px apart at the base and 3 px apart at the tips.
    if (form == 3)
        for (int k = 0; k < 5; ++k)
            body = body | p.P({{13.0 + k * 2.5, 28}, {12.0 + k * 3, 20.0 - (k % 2) * 3}, {16.0 + k * 2.5, 27}});
    p.draw(body, c.body, 3);
    p.draw(p.L(11, 35 + back / 2, 11 + r, 45, 2) | p.L(22, 35, 24 + r * 4, 45, 2), c.body, 1, 3);
    // Head height: 26 + 2r, one higher for form 5, five lower for form 2; form 2 at frame 4 gives
    // 33.
    const double hy = 26 + r * 2 + (form == 5 ? -1 : 0) + (form == 2 ? 5 : 0);  // the lone wolf snarls low
    Mask head = p.E(25, hy, 4.5, 4) | p.P({{27, hy - 2}, {31, hy + 1}, {27, hy + 3}});
    // Form 5 replaces the head instead of adding to it: a larger head and a longer snout.
    if (form == 5) head = p.E(25, hy, 6, 5) | p.P({{27, hy - 3}, {32, hy + 1}, {27, hy + 4}});
    p.draw(head, c.body, 2);
    // ears
    if (form == 0)
        p.draw(p.P({{22, hy - 3}, {19, hy + 2}, {24, hy - 1}}), c.second, 1);
    else if (form == 2)
        p.draw(p.P({{22, hy - 3}, {23, hy - 6}, {25, hy - 3}}), c.second, 1);
    else
        p.draw(p.P({{22, hy - 3}, {23, hy - 9}, {26, hy - 4}}), c.second, 1);
    if (form == 3)
        p.draw(p.P({{24, hy - 3}, {21, hy - 11}, {27, hy - 4}}), rgb(230, 210, 170), 1, 3);
    // The snow wolf gets a large ruff plus a patch under the jaw; the others get a small chest
    // patch.
    if (form == 4) p.draw(p.E(20, 30, 6.5, 8) | p.E(23, hy + 4, 3.5, 3.5), c.second, 2, 3);
    else p.draw(p.E(17, 29, 5, 3), c.second, 2, 3);
    if (form == 2) p.ln(24, hy - 2, 27, hy + 2, rgb(200, 80, 80));
    p.eye(26, hy - 1, c.accent);
    // The sabre teeth show in every frame; the other wolves bare teeth only when reach passes 0.5.
    if (form == 5) {
        p.draw(p.R(28, hy + 3, 1, 5) | p.R(30, hy + 3, 1, 4), kWhite, 1, 3);
    } else if (r > 0.5) {
        p.ln(27, hy + 3, 31, hy + 4, kWhite);
    }
    p.dot(31, hy + 1, kDark);
}

// Forms: 0 a lurking spider, 1 a venomous one with a striped, swollen abdomen and a
// sting, 2 a long-legged pit spider with a cluster of eyes.
void spider(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const int form = c.form;
    // knee lifts form 2's knees 10 px and, through knee / 3 and knee / 5, raises and shrinks its
    // abdomen.
    const double knee = form == 2 ? 10 : 0;
    Mask legs = p.mk();
    for (int k = 0; k < 4; ++k) {
        // Leg k starts at x 14 + 2.5k and bends at x 6 + 6k; only the last leg reaches. At frame 4
        // (r 1) its knee is at x 28, 6 px higher, and its foot at y 37 instead of 45.
        const double bx = 14 + k * 2.5, kx = 6 + k * 6 + (k == 3 ? m.reach * 4 : 0),
                     ky = 28 - knee - (k == 3 ? m.reach * 6 : 0);
        legs = legs | p.L(bx, 36, kx, ky + k, 1) |
               p.L(kx, ky + k, kx + (k < 2 ? -3 : 3), 45 - (k == 3 ? m.reach * 8 : 0), 1);
    }
    p.draw(legs, c.second, 1, 3);
    // Form 1's abdomen is larger, further back and carries a sting; its three accent stripes
    // narrow from 6 to 4 as they go down.
    if (form == 1) {
        p.draw(p.E(9, 31, 9, 9 - m.squash * 2) | p.P({{1, 34}, {-3, 39}, {3, 37}}), c.body, 4);
        for (int k = 0; k < 3; ++k) p.draw(p.E(9, 26.0 + k * 4, 6 - k, 1), c.accent, 1, 3);
    } else {
        p.draw(p.E(11, 35 - knee / 3, 8 - knee / 5, 7 - m.squash * 2 - knee / 5), c.body, 4);
        p.draw(p.E(9, 33 - knee / 3, 3, 2), c.second, 1, 3);
    }
    p.draw(p.E(21, 37, 4.5, 3.5), c.body, 2);
    // Four accent dots make the eyes; form 2 adds two more.
    p.dot(23, 35, c.accent), p.dot(25, 36, c.accent), p.dot(23, 37, c.accent), p.dot(25, 38, c.accent);
    if (form == 2) p.dot(21, 35, c.accent), p.dot(22, 34, c.accent);
    // The fang line's end moves with reach.
    p.ln(25, 40, 26 + m.reach, 42, kWhite);
}

// Forms: 0 a mist bat, 1 a pit bat with great ears and torn wings, 2 an icicle bat hung
// with icicles, 3 a great frost bat with horns and wide wings, 4 an ash-winged bat with
// long ragged wings and a tail.
void bat(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const int form = c.form;
    // f moves the wing tips: +6 on odd frames, -2 on even ones. span pulls the tips out and up by
    // 4 for form 3 and 3 for form 4.
    const double f = m.frame % 2 ? 6 : -2, span = form == 3 ? 4 : form == 4 ? 3 : 0;
    Mask wings = p.P({{15, 24}, {2 - span, 14 + f - span}, {3 - span, 22 + f}, {6, 20 + f}, {8, 27}, {11, 25}, {14, 31}}) |
                 p.P({{18, 24}, {31 + span, 14 + f - span}, {30 + span, 22 + f}, {27, 20 + f}, {25, 27}, {22, 25}, {19, 31}});
    if (form == 4)
        wings = wings | p.P({{8, 27}, {1, 32 + f}, {11, 27}}) | p.P({{25, 27}, {32, 32 + f}, {22, 27}});
    if (form == 1) {
        Mask holes = p.E(6, 20 + f, 1.5, 1.5) | p.E(27, 21 + f, 1.5, 1.5);
        // Form 1's holes are removed from the wing mask before it is drawn, so they come out as
        // gaps.
        wings.subtract(holes);
    }
    p.draw(wings, c.second, 2);
    if (form == 2)
        for (int k = 0; k < 3; ++k)
            p.draw(p.P({{5.0 + k * 3, 22 + f}, {7.0 + k * 3, 22 + f}, {6.0 + k * 3, 29 + f - k}}) |
                       p.P({{22.0 + k * 3, 22 + f}, {24.0 + k * 3, 22 + f}, {23.0 + k * 3, 29 + f - k}}),
                   c.accent, 1, 3);
    if (form == 4) p.draw(p.L(16, 30, 14, 38, 1) | p.P({{12, 37}, {16, 37}, {14, 41}}), c.second, 1, 3);
    // Form 1's ears rise to y 10 instead of 16 and lean 3 px outward.
    const double ear = form == 1 ? 6 : 0;
    p.draw(p.E(16.5, 26, 4, 5) | p.P({{13, 22}, {13 - ear / 2, 16 - ear}, {16, 21}}) |
               p.P({{20, 22}, {20 + ear / 2, 16 - ear}, {17, 21}}),
           c.body, 2);
    if (form == 3)
        p.draw(p.P({{14, 22}, {11, 15}, {16, 21}}) | p.P({{19, 22}, {22, 15}, {17, 21}}), rgb(230, 240, 250), 1, 3);
    p.eye(17, 24, c.accent), p.dot(15, 24, c.accent);
    p.dot(18, 28, kWhite);
}

void mole(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    p.draw(p.E(14, 37 + m.squash * 2, 10, 8 - m.squash * 3), c.body, 4);
    p.draw(p.E(24, 36, 4, 3.5) | p.E(28 + m.reach, 37, 2, 1.5), c.body, 2);
    p.dot(29 + m.reach, 36, rgb(240, 150, 160)), p.dot(30 + m.reach, 37, rgb(240, 150, 160));
    // The claw rises 6 px and moves 3 px forward per unit of reach, to y 34 at frame 4.
    const double ry = 40 - m.reach * 6;
    p.draw(
        p.E(22 + m.reach * 3, ry, 3.5, 2.5) |
            p.P({{24 + m.reach * 3, ry}, {29 + m.reach * 3, ry - 1}, {28 + m.reach * 3, ry + 2}}),
        c.second, 1);
    p.draw(p.E(10, 44, 3.5, 2), c.second, 1, 3);
    p.dot(23, 34, kDark);
}

// Forms: 0 a crow, 1 a pterosaur with a long beak, a crest and skin wings, 2 a mountain
// eagle, wings spread, its beak hooked.
void bird(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const int form = c.form;
    // f drops the wing tips 4 px on odd frames; r moves the head and beak down and the beak's
    // lower edge further.
    const double f = m.frame % 2 ? 4 : 0, r = m.reach;
    // Form 1 has no tail.
    if (form != 1) p.draw(p.P({{6, 31}, {0, 34}, {1, 37}, {8, 34}}), c.second, 1);
    p.draw(p.L(13, 34, 12, 44, 1) | p.L(17, 34, 18, 44, 1), c.accent, 1, 3);
    // The eagle's far wing goes down before the body so it shows behind.
    if (form == 2) p.draw(p.P({{14, 27}, {26, 12 + f}, {27, 18 + f}, {19, 30}}), c.second, 2);
    p.draw(p.E(14, 30, 8, 5), c.body, 3);
    // Form 1's beak reaches x 33 + 2r, and its crest sweeps back to x 12.
    if (form == 1) {
        p.draw(p.E(22, 24 + r * 2, 3.5, 3) | p.P({{24, 22 + r * 2}, {33 + r * 2, 25 + r * 3}, {24, 26 + r * 2}}) |
                   p.P({{20, 23 + r * 2}, {12, 17 + r * 2}, {21, 21 + r * 2}}),
               c.body, 2);
        p.draw(p.P({{16, 27}, {2, 16 + f}, {3, 24 + f}, {8, 27}, {6, 33}, {12, 31}}), c.second, 2);
    } else {
        p.draw(p.E(22, 24 + r * 2, 4, 4) | p.P({{25, 22 + r * 2}, {31, 25 + r * 3}, {25, 26 + r * 2}}), c.body, 2);
        p.draw(p.P({{25, 22 + r * 2}, {31, 25 + r * 3}, {25, 25 + r * 2}}), c.accent, 1, 3);
        if (form == 2) p.draw(p.P({{29, 24 + r * 3}, {31, 25 + r * 3}, {29, 28 + r * 3}}), c.accent, 1, 3);
        p.draw(p.P({{16, 27}, {4, 14 + f}, {2, 20 + f}, {9, 31}}), c.second, 2);
        if (form == 2) p.draw(p.E(21, 22 + r * 2, 3, 2), kWhite, 1, 3);
    }
    p.eye(22, 23 + r * 2, kDark);
}

void ghost(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    // w is 0 or 1 and moves two hem points in opposite directions on odd frames.
    const double w = m.frame % 2;
    p.draw(p.E(16, 24, 9, 9) |
               p.P({{7, 24}, {25, 24}, {22, 38}, {14, 36 + w}, {8, 42 - w}, {10, 32}}) |
               p.P({{22, 26}, {29 + m.reach * 2, 30}, {23, 32}}),
           c.body, 4);
    p.draw(p.E(19, 22, 2, 3) | p.E(24, 22, 1.5, 3), kDark, 1, 3);
    p.dot(19, 21, c.accent), p.dot(24, 21, c.accent);
    p.draw(p.E(21, 29, 2, 1.5 + m.reach), kDark, 1, 3);
}

// Forms: 0 a beast of the mist, 1 a lean mist wolf whose tail frays into vapour, 2 a deep
// mist beast with horns and a hump of fog, 3 a mist-eating wolf: a gaping maw, no hind legs.
void mistBeast(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const int form = c.form;
    const double r = m.reach;
    // Form 1's tail is three shrinking puffs; the others get two larger ones.
    if (form == 1)
        p.draw(p.E(6, 30, 3, 2.5) | p.E(3, 27, 2.5, 2) | p.E(1, 23, 1.5, 1.5), c.second, 1.5, 3);
    else
        p.draw(p.E(6, 28, 4, 4) | p.E(4, 22, 3, 3), c.second, 2, 3);
    // Form 3 has no far hind leg; its body instead ends in a ragged trailing polygon.
    if (form != 3) p.draw(p.L(10, 36, 8, 45, 2), c.second, 1, 3);
    p.draw(p.L(20, 36, 22 + r * 3, 45, 2), c.second, 1, 3);
    Mask body = form == 1 ? p.E(14, 33, 9, 5 - m.squash * 2) | p.E(20, 30, 5, 5)
                          : p.E(14, 32, 9, 7 - m.squash * 2) | p.E(9, 27, 5, 5) | p.E(20, 27, 6, 6);
    if (form == 2) body = body | p.E(13, 22, 7, 6) | p.E(6, 25, 4, 4);
    if (form == 3) body = body | p.P({{6, 32}, {0, 42}, {5, 40}, {4, 46}, {10, 38}});
    p.draw(body, c.body, 4);
    // Head position: (26, 27 + 2r) for form 1, (25, 28 + 2r) for the rest; the maw, horns and eyes
    // below are all placed from it.
    const double hx = form == 1 ? 26 : 25, hy = (form == 1 ? 27 : 28) + r * 2;
    if (form == 3) {
        // Form 3's jaws open with reach: the upper point rises 2 px and the lower drops 2 px per
        // unit. Three white dots line each jaw and spread with r.
        p.draw(p.E(hx, hy, 5, 5) | p.P({{hx, hy - 4}, {hx + 8, hy - 6 - r * 2}, {hx + 5, hy}}) |
                   p.P({{hx, hy + 2}, {hx + 7, hy + 7 + r * 2}, {hx + 3, hy + 5}}),
               c.body, 2);
        p.draw(p.P({{hx + 1, hy - 1}, {hx + 7, hy - 4 - r * 2}, {hx + 7, hy + 5 + r * 2}, {hx + 1, hy + 2}}), kDark, 1, 3);
        for (int k = 0; k < 3; ++k) p.dot(hx + 2 + k * 2, hy - 2 - k * 0.6 - r, kWhite), p.dot(hx + 2 + k * 2, hy + 3 + k * 0.6 + r, kWhite);
    } else {
        p.draw(p.E(hx, hy, form == 1 ? 4.5 : 5, 4.5) | p.P({{hx + 2, hy - 3}, {hx + 4, hy - 9}, {hx - 1, hy - 4}}) |
                   (form == 1 ? p.P({{hx + 2, hy - 1}, {hx + 7, hy + 1}, {hx + 2, hy + 3}}) : p.mk()),
               c.body, 2);
        p.ln(hx + 1, hy + 4, hx + 5, hy + 3, kWhite);
    }
    if (form == 2)
        p.draw(p.L(hx - 2, hy - 3, hx - 6, hy - 12, 1) | p.L(hx + 1, hy - 4, hx + 3, hy - 13, 1), rgb(220, 210, 190), 1, 3);
    p.draw(p.E(12, 30, 4, 2.5), c.second, 2, 3);
    p.eye(hx + 1, hy - 1, c.accent);
    // Form 1 gets only one eye.
    if (form != 1) p.eye(hx + 4, hy - 1, c.accent);
}

// Forms: 0 a forest mushroom, 1 a spore mushroom: a tall spiked cap breathing spores.
void mushroom(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    // s moves the cap down 4 px per unit and squashes its width and height by 3 px per unit.
    const double s = m.squash;
    p.draw(p.R(10, 43, 4, 3) | p.R(18, 43, 4, 3), c.second, 1, 3);
    p.draw(p.P({{11, 32}, {21, 32}, {22, 44}, {10, 44}}), c.second, 2);
    if (c.form == 1) {
        p.draw(p.P({{4, 31 + s * 4}, {9, 20 + s * 4}, {12, 23 + s * 4}, {16, 13 + s * 5}, {20, 23 + s * 4}, {23, 20 + s * 4}, {28, 31 + s * 4}}),
               c.body, 3);
        // The four spores alternate between two heights and all rise a pixel on odd frames.
        for (int k = 0; k < 4; ++k) p.draw(p.E(7.0 + k * 6, 14.0 - (k % 2) * 3 - m.frame % 2, 1.2, 1.2), c.accent, 1, 3);
        p.draw(p.E(16, 23 + s * 4, 2, 2) | p.E(10, 27 + s * 4, 1.5, 1.5), kWhite, 1, 3);
    } else {
        p.draw(p.E(16, 28 + s * 4, 12 + s * 3, 8 - s * 3) | p.R(4 - s * 3, 28 + s * 4, 24 + s * 6, 3), c.body, 3);
        p.draw(p.E(11, 24 + s * 4, 2.5, 2), kWhite, 1, 3);
        p.draw(p.E(20, 25 + s * 4, 2, 1.5) | p.E(24, 29 + s * 4, 1.5, 1.5), kWhite, 1, 3);
    }
    p.eye(14, 36, kDark), p.eye(18, 36, kDark);
    p.ln(15, 40, 18, 40, mix(c.second, kDark, 0.6));
}

// Forms: 0 a will-o'-the-wisp, 1 a lake wisp: a drop of water in a ring, 2 a mist wisp
// trailing three tails.
void wisp(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    // f is 2 on odd frames; it moves the flame tips and the trailing tails.
    const double f = m.frame % 2 ? 2 : 0, r = m.reach;
    if (c.form == 1) {
        // The ring is the outer shape minus a smaller one at the same centre, so only a band is
        // left.
        Mask ring = p.E(16, 30, 11, 4);
        ring.subtract(p.E(16, 30, 9, 2.5));
        p.draw(p.P({{16, 12 - f}, {23, 28}, {16, 36}, {9, 28}}) | p.E(16, 29, 6.5, 6.5) |
                   p.P({{21, 28}, {29 + r * 2, 30}, {21, 33}}),
               c.body, 3);
        p.draw(ring, c.second, 1, 3);
        p.draw(p.E(14, 26, 2, 3), kWhite, 1, 3);
    } else if (c.form == 2) {
        p.draw(p.L(12, 34, 5, 44 - f, 2) | p.L(16, 35, 14, 46, 2) | p.L(20, 34, 26, 43 + f, 2), c.second, 1, 3);
        p.draw(p.E(16, 28, 8, 7) | p.P({{10, 26}, {16, 14 - f}, {22, 26}}) | p.P({{20, 27}, {29 + r * 2, 29}, {21, 33}}), c.body, 3);
    } else {
        p.draw(p.E(16, 30, 7, 7) | p.P({{9, 28}, {14 - f, 12}, {17, 22}, {21, 14 + f}, {23, 28}}) |
                   p.P({{20, 30}, {29 + r * 2, 31}, {21, 35}}),
               c.body, 3);
        p.draw(p.E(9, 40, 1.5, 1.5) | p.E(23, 42, 1, 1), c.body, 1, 3);
    }
    // Every form then gets the same inner core and two dark eyes.
    p.draw(p.E(16, 31, 3.5, 4) | p.P({{13, 30}, {16, 21}, {19, 30}}), c.second, 2, 3);
    p.dot(15, 30, kDark), p.dot(18, 30, kDark);
}

void vine(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const double r = m.reach;
    p.draw(p.P({{4, 46}, {10, 38}, {14, 46}}) | p.P({{18, 46}, {24, 39}, {27, 46}}), c.second, 2,
           3);
    p.draw(p.L(13, 45, 10, 34, 3) | p.L(10, 34, 15 + r * 4, 24, 3), c.second, 1);
    // The head slides 6 px forward per unit of reach, and the stalk's end follows 4 px per unit.
    p.draw(p.E(19 + r * 6, 22, 6, 5.5), c.body, 3);
    // The mouth opens with reach: at frame 4 its back corners are at y 15 and 29, at frame 0 at 18
    // and 26.
    p.draw(p.P({{19 + r * 6, 22}, {27 + r * 6, 18 - r * 3}, {27 + r * 6, 26 + r * 3}}), kDark, 1,
           3);
    for (int k = 0; k < 3; ++k)
        p.dot(24 + r * 6 + k, 20 - r * 2 + k * 0.5, kWhite),
            p.dot(24 + r * 6 + k, 24 + r * 2 - k * 0.5, kWhite);
    p.draw(p.E(16 + r * 6, 18, 2, 1.5), c.accent, 1, 3);
}

void hedgehog(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    Mask spikes = p.mk();
    for (int k = 0; k < 7; ++k) {
        // a runs from 3.3 down to 1.26 radians. Each spike's base sits on an arc around (14, 38)
        // with radii 9 and 7, and its tip reaches 6 + 3s further out. For k 0, cos is about -0.99
        // and sin about -0.16, giving a base near (5.1, 39.1).
        const double a = 3.3 - k * 0.34, x = 14 + std::cos(a) * 9, y = 38 - std::sin(a) * 7;
        spikes = spikes |
                 p.P({{x - 2, y + 1},
                      {x + std::cos(a) * (6 + m.squash * 3), y - std::sin(a) * (6 + m.squash * 3)},
                      {x + 2, y + 1}});
    }
    // The spikes go down before the body, which covers their bases.
    p.draw(spikes, c.second, 1, 3);
    p.draw(p.E(14, 39, 10, 7), c.second, 3);
    p.draw(p.E(23, 41, 4.5, 3.5) | p.P({{26, 40}, {31 + m.reach, 42}, {26, 43}}), c.body, 2);
    p.draw(p.R(10, 44, 3, 2) | p.R(20, 44, 3, 2), c.body, 1, 3);
    p.eye(23, 39, kDark), p.dot(31 + m.reach, 42, kDark);
}

// Forms: 0 a bandit with a hood and a dagger, 1 the bandits' chief: broad, bare-headed
// with a headband, a great axe, 2 a highwayman in a wide hat and a cloak, a short sword,
// 3 a mountain brigand in a fur hood with a spiked club.
void bandit(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const int form = c.form;
    // wide broadens the chief's torso by 2 px at the shoulders and 1 px at the hips.
    const double r = m.reach, wide = form == 1 ? 2 : 0;
    const uint32_t skin = rgb(214, 168, 128);
    if (form == 2) p.draw(p.P({{11, 19}, {5, 40}, {9, 41}, {13, 30}}), c.second, 2);
    p.draw(p.L(13, 33, 10 - r * 2, 45, 3) | p.L(18, 33, 20 + r * 3, 45, 3), c.second, 1.5);
    p.draw(p.P({{11 - wide, 20}, {21 + wide, 20}, {21 + wide / 2, 34}, {10 - wide / 2, 34}}), c.body, 2.5);
    p.draw(p.E(16, 13, 5.5, 6), skin, 2);
    if (form == 0) {
        p.draw(p.P({{10, 10}, {16, 5}, {22, 10}, {22, 12}, {10, 12}}) | p.P({{10, 11}, {12, 11}, {9, 22}, {7, 21}}), c.body, 2);
        p.draw(p.R(12, 15, 10, 3), c.accent, 1, 3);
    } else if (form == 1) {
        p.draw(p.R(10, 9, 12, 2), c.accent, 1, 3);
        p.draw(p.P({{11, 16}, {21, 16}, {20, 21}, {16, 23}, {12, 21}}), rgb(90, 60, 40), 1.5, 3);
        p.draw(p.E(10, 21, 3.5, 3) | p.E(22, 21, 3.5, 3), c.second, 1.5, 3);
    } else if (form == 2) {
        p.draw(p.E(16, 9, 10, 2) | p.P({{11, 9}, {13, 3}, {19, 3}, {21, 9}}), c.second, 2);
        p.draw(p.R(11, 9, 10, 1), c.accent, 1, 3);
    } else {
        p.draw(p.E(16, 10, 7.5, 6) | p.P({{9, 12}, {7, 24}, {12, 20}}) | p.P({{23, 12}, {25, 22}, {20, 18}}), c.second, 3);
        p.draw(p.E(11, 5, 2, 2.5) | p.E(21, 5, 2, 2.5), c.second, 1.5, 3);
    }
    p.eye(18, 12, kDark);
    // The hand moves 6 px forward and 2 px up per unit of reach, from x 21 + wide; the chief at
    // frame 4 has it at (29, 24).
    const double hx = 21 + wide + r * 6, hy = 26 - r * 2;
    p.draw(p.L(17, 22, hx, hy, 2), c.body, 1, 3);
    if (form == 1) {
        // The axe head starts 12 px above the hand and comes level at full reach; at frame 4 the
        // chief's is at (34, 24).
        const double tx = hx + 2 + r * 3, ty = hy - 12 + r * 12;
        p.draw(p.L(hx, hy + 2, tx, ty, 1), rgb(120, 90, 60), 1, 3);
        p.draw(p.P({{tx - 1, ty - 3}, {tx + 5, ty - 5}, {tx + 6, ty + 3}, {tx, ty + 2}}), rgb(200, 200, 210), 1.5, 3);
    } else if (form == 3) {
        const double tx = hx + 3 + r * 4, ty = hy - 9 + r * 9;
        p.draw(p.L(hx, hy, tx, ty, 2) | p.E(tx, ty, 2.5, 2.5), rgb(130, 100, 70), 1.5, 3);
        p.dot(tx - 2, ty - 2, kWhite), p.dot(tx + 2, ty - 1, kWhite);
    } else {
        // The highwayman's blade is 8 px long, the hooded bandit's 6; the blade tilts down 3 px
        // per unit of reach.
        const double len = form == 2 ? 8 : 6;
        p.draw(p.L(hx, hy, hx + len, hy - 3 + r * 3, 1), rgb(200, 200, 210), 1, 3);
    }
    // The hand is drawn last so it covers the weapon's grip.
    p.draw(p.E(hx, hy, 1.5, 1.5), skin, 1, 3);
}

// Forms: 0 a snow rabbit, 1 a great horned rabbit (a long horn, heavy), 2 a plains
// rabbit with short ears and a small horn.
void rabbit(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const int form = c.form;
    // Only a forward reach lifts the body: frame 2's -0.3 gives 0, frame 4 gives -6. The value is
    // added to oy before drawing, so every later shape uses it.
    const double jump = m.reach > 0 ? -6 * m.reach : 0;
    p.oy += jump;
    p.draw(p.E(8, 36, 3, 3), kWhite, 1, 3);
    Mask body = p.E(14, 38 + m.squash * 2, 8, 7 - m.squash * 2) | p.E(10, 43, 5, 2.5);
    if (form == 1) body = body | p.E(13, 35, 9, 8 - m.squash * 2);
    p.draw(body, c.body, 3);
    p.draw(p.E(21, 32, 5, 4.5), c.body, 2);
    if (form == 2) {
        p.draw(p.E(18, 26, 1.8, 4) | p.E(21, 26, 1.8, 3.5), c.body, 2);
    } else {
        p.draw(p.E(18, 21, 2, 7) | p.E(22, 22, 2, 6.5), c.body, 2);
        p.draw(p.E(18, 21, 0.8, 5), c.second, 1, 3);
    }
    // The great horn tilts up to x 33 + 2r, y 17; form 2's small horn stops at x 27 + 2r, y 24.
    if (form == 1)
        p.draw(p.P({{22, 29}, {33 + m.reach * 2, 17}, {25, 30}}), c.accent, 1, 3);
    else if (form == 2)
        p.draw(p.P({{23, 29}, {27 + m.reach * 2, 24}, {25, 30}}), c.accent, 1, 3);
    p.eye(22, 31, kDark);
    p.dot(26, 33, rgb(230, 130, 150));
}

// Forms: 0 an ice wraith in a crown of icicles, 1 an ice spirit of facets, 2 a blizzard
// spirit whose body whirls into a tail, wide-armed, 3 a frozen grudge: hooded, icicle claws.
void iceWraith(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const int form = c.form;
    const double r = m.reach, w = m.frame % 2;
    // Forms 1 and 2 return before the shared body. Form 3 returns after it with its own hood and
    // claws; only form 0 reaches the crown at the end.
    if (form == 1) {
        p.draw(p.P({{15, 18}, {24, 26}, {20, 40}, {15, 44 - w}, {10, 40}, {6, 26}}), c.body, 2);
        p.ln(15, 18, 15, 44, mix(c.body, kWhite, 0.5));
        p.draw(p.P({{20, 24}, {29 + r * 2, 22 - r * 3}, {24, 29}}), c.body, 1.5);
        p.draw(p.P({{15, 5}, {21, 12}, {15, 20}, {9, 12}}), c.second, 1.5);
        p.dot(14, 12, kDark), p.dot(17, 12, kDark);
        return;
    }
    if (form == 2) {
        p.draw(p.P({{8, 18}, {22, 18}, {24, 30}, {18, 36}, {10, 40 + w}, {4, 44}, {8, 36}, {6, 28}}), c.body, 3);
        p.draw(p.P({{20, 22}, {30 + r * 2, 17 - r * 3}, {28 + r * 2, 24 - r * 3}, {19, 28}}) | p.P({{9, 22}, {1, 16}, {3, 24}, {10, 28}}), c.body, 2);
        p.draw(p.E(15, 14, 6, 6.5), c.second, 2);
        p.draw(p.E(17, 15, 3.5, 4), kDark, 1, 3);
        p.dot(16, 14, rgb(150, 240, 255)), p.dot(19, 14, rgb(150, 240, 255));
        return;
    }
    p.draw(p.P({{8, 18}, {22, 18}, {26, 36}, {20, 42 + w}, {14, 38}, {8, 44 - w}, {6, 32}}), c.body, 3);
    // The arm rises 4 px and reaches 2 px forward per unit of reach.
    p.draw(p.P({{20, 22}, {30 + r * 2, 26 - r * 4}, {28 + r * 2, 29 - r * 4}, {19, 28}}), c.body, 2);
    if (form == 3) {
        p.draw(p.P({{8, 16}, {15, 4}, {22, 16}, {23, 24}, {7, 24}}), c.second, 2);
        p.draw(p.E(16, 16, 3.5, 4), kDark, 1, 3);
        p.dot(16, 15, rgb(150, 240, 255)), p.dot(18, 15, rgb(150, 240, 255));
        for (int k = 0; k < 3; ++k)
            p.draw(p.P({{27 + r * 2, 25.0 - r * 4 + k}, {31 + r, 27.0 - r * 4 + k * 2}, {27 + r * 2, 27.0 - r * 4 + k}}), c.accent, 1, 3);
        p.draw(p.L(8, 30, 4, 42, 1) | p.L(12, 32, 10, 44, 1), rgb(150, 150, 170), 1, 3);
        return;
    }
    p.draw(p.E(15, 14, 6, 6.5), c.second, 2);
    p.draw(p.P({{10, 10}, {11, 2}, {13, 8}, {15, 0}, {17, 8}, {19, 2}, {20, 10}}), c.accent, 1);
    p.draw(p.E(17, 15, 3.5, 4), kDark, 1, 3);
    p.dot(16, 14, rgb(150, 240, 255)), p.dot(19, 14, rgb(150, 240, 255));
    p.draw(p.P({{27 + r * 2, 22 - r * 4}, {31 + r, 18 - r * 4}, {30 + r, 24 - r * 4}}), c.accent, 1, 3);
}

// Forms: 0 a watch drone with one great eye, 1 a scout drone on two fins with an
// antenna, 2 an attack drone with a gun barrel and blades, 3 a repair drone with two
// arms and a wrench.
void drone(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const int form = c.form;
    // f lifts the rotor bar a pixel on odd frames and moves the fins and the exhaust tip.
    const double f = m.frame % 2, r = m.reach;
    if (form == 1) {
        p.draw(p.P({{6, 22}, {1, 14 + f}, {3, 26}}) | p.P({{26, 22}, {31, 14 + f}, {29, 26}}), c.second, 1, 3);
        p.draw(p.L(16, 20, 18, 8, 1) | p.E(18, 8, 1.5, 1.5), c.second, 1, 3);
    } else {
        // Every form but 1 gets a rotor bar and a mast; form 1 has two fins and an antenna
        // instead.
        p.draw(p.R(4, 13 + f, 24, 2), c.second, 1, 3);
        p.draw(p.R(15, 15, 2, 5), c.second, 1, 3);
    }
    if (form == 3)
        p.draw(p.L(9, 28, 3, 38, 2) | p.L(22, 30, 27 + r * 3, 36 - r * 6, 2) | p.P({{26 + r * 3, 33 - r * 6}, {31 + r * 2, 31 - r * 6}, {30 + r * 2, 36 - r * 6}}),
               c.second, 1, 3);
    else if (form != 2)
        p.draw(p.L(9, 28, 4, 36, 2) | p.L(22, 28, 27 + r * 3, 34 - r * 4, 2), c.second, 1, 3);
    Mask body = p.E(16, 27, 8, 7) | p.R(10, 30, 12, 6);
    // The attack drone replaces the round body with an angular hull and has no arms.
    if (form == 2) body = p.P({{7, 22}, {22, 20}, {26, 27}, {22, 35}, {7, 33}});
    p.draw(body, c.body, 3);
    if (form == 2) {
        p.draw(p.R(22, 26, 6 + r * 2, 3), c.second, 1, 3);
        p.draw(p.P({{8, 34}, {4, 42}, {11, 35}}) | p.P({{16, 35}, {15, 43}, {19, 35}}), rgb(210, 210, 220), 1, 3);
        // A muzzle flash shows only when reach passes 0.5.
        if (r > 0.5) p.draw(p.E(30 + r * 2, 27, 2, 2), rgb(255, 240, 140), 1, 3);
    }
    // The eye sits at x 17 on form 2 and x 20 elsewhere, with radius 4.5 on the watch drone and
    // 3.5 otherwise; the accent iris is 1.5 smaller.
    const double ex = form == 2 ? 17 : 20, er = form == 0 ? 4.5 : 3.5;
    p.draw(p.E(ex, 26, er, er), kDark, 1, 3);
    p.draw(p.E(ex, 26, er - 1.5, er - 1.5), c.accent, 1, 3);
    p.dot(ex - 1, 25, kWhite);
    if (form != 2) p.ln(10, 33, 21, 33, mix(c.body, kDark, 0.5));
    if (form == 3) p.draw(p.R(11, 30, 3, 1) | p.R(12, 29, 1, 3), rgb(240, 240, 240), 1, 3);
    if (form == 0 && r > 0.5) p.draw(p.E(29 + r * 2, 30 - r * 4, 2, 2), rgb(255, 240, 140), 1, 3);
    if (form != 2) p.draw(p.P({{13, 40}, {19, 40}, {16, 44 + f}}), c.accent, 1, 3);
}

// Forms: 0 a mist shade in a pointed hood, 1 a shadow-eater: a round body that is all
// maw, 2 a wailing shade with its arms raised and a long tail, 3 a shade of the abyss,
// horned, tall.
void shadow(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const int form = c.form;
    const double r = m.reach, w = m.frame % 2;
    // Forms 1 and 2 each draw a full body of their own and return; forms 0 and 3 share the rest of
    // the function.
    if (form == 1) {
        p.draw(p.E(15, 28, 11, 11) | p.P({{8, 36}, {4, 45 - w}, {12, 38}, {16, 46}, {19, 38}, {25, 44 + w}, {22, 34}}), c.body, 3);
        p.draw(p.P({{14, 27}, {27 + r * 3, 21 - r * 3}, {27 + r * 3, 35 + r * 3}, {14, 31}}), kDark, 1, 3);
        for (int k = 0; k < 4; ++k)
            p.dot(17 + k * 3 + r * 2, 24 - r * 2 + k * 0.3, kWhite), p.dot(17 + k * 3 + r * 2, 33 + r * 2 - k * 0.3, kWhite);
        p.dot(12, 22, c.accent), p.dot(15, 21, c.accent), p.dot(18, 22, c.accent);
        return;
    }
    if (form == 2) {
        p.draw(p.P({{9, 16}, {22, 16}, {24, 30}, {18, 38}, {10, 46}, {4, 44 + w}, {10, 38}, {8, 28}}), c.body, 3);
        p.draw(p.P({{9, 20}, {2, 6 - w}, {5, 6}, {12, 18}}) | p.P({{21, 20}, {28 + r * 3, 6 - w + r * 6}, {25 + r * 3, 5 + r * 6}, {19, 18}}), c.body, 2);
        p.draw(p.E(16, 12, 5, 5.5), c.second, 2);
        p.draw(p.E(17, 14, 2, 2.5 + w), kDark, 1, 3);
        p.dot(15, 10, c.accent), p.dot(19, 10, c.accent);
        return;
    }
    // top raises the robe's shoulders to y 8 for form 3, making it 6 px taller than form 0.
    const double top = form == 3 ? 8 : 14;
    p.draw(p.P({{9, top}, {23, top}, {25, 30}, {22, 44}, {17, 40 + w}, {12, 45 - w}, {7, 30}}), c.body, 3);
    p.draw(p.P({{20, 20}, {25 + r * 5, 24 - r * 2}, {31 + r, 20 - r * 3}, {27 + r * 5, 28}, {20, 28}}), c.body, 2);
    if (form == 3) {
        p.draw(p.E(16, 10, 6, 5), c.second, 2);
        p.draw(p.P({{11, 8}, {6, 0}, {13, 5}}) | p.P({{21, 8}, {26, 0}, {19, 5}}), rgb(200, 190, 170), 1, 3);
        p.dot(14, 10, c.accent), p.dot(18, 10, c.accent);
    } else {
        p.draw(p.P({{10, 15}, {16, 3}, {22, 15}}), c.second, 2);
        p.dot(16, 12, c.accent), p.dot(19, 12, c.accent), p.dot(17, 12, c.accent), p.dot(20, 12, c.accent);
    }
}

void serpent(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const double r = m.reach;
    p.draw(p.E(14, 42, 11, 4) | p.E(12, 37, 8, 3.5), c.body, 2);
    // The neck lifts in two parts, moving 3 and 6 px forward per unit of reach, and the head
    // follows the upper part.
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
    Pen p = pen(t, c, m);
    p.draw(p.E(9, 42, 6, 4) | p.E(22, 43, 4, 2.5), c.second, 2);
    p.draw(p.E(15, 38 + m.squash * 2, 10, 7 - m.squash * 3), c.body, 4);
    p.draw(p.E(13, 30 + m.squash * 3, 3.5, 3.5) | p.E(21, 30 + m.squash * 3, 3.5, 3.5), c.body, 2);
    p.eye(13, 29 + m.squash * 3, kDark), p.eye(21, 29 + m.squash * 3, kDark);
    p.draw(p.E(16, 41, 6, 2.5), c.second, 1, 3);
    p.ln(18, 36, 25, 36, mix(c.body, kDark, 0.6));
    // The tongue shows only when reach passes 0.5 and stretches 8 px per unit, to x 32 at frame 4.
    if (m.reach > 0.5) p.draw(p.L(24, 36, 24 + 8 * m.reach, 35, 1), rgb(230, 110, 130), 1, 3);
}

// Forms: 0 a shore lizard with a fin along its back, 1 a rock lizard under stone plates.
void lizard(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    p.draw(p.P({{12, 38}, {0, 41}, {12, 42}}), c.body, 1.5);
    p.draw(p.L(11, 40, 9, 45, 2) | p.L(20, 40, 22 + m.reach * 2, 45, 2), c.second, 1, 3);
    p.draw(p.E(16, 38, 8, 4 - m.squash), c.body, 2.5);
    p.draw(p.E(25, 36 - m.reach, 4.5, 3) | p.P({{26, 34 - m.reach}, {31, 36}, {26, 38}}), c.body, 2);
    // Form 1 gets two stone plates on the back; form 0 gets a jagged fin.
    if (c.form == 1) {
        p.draw(p.P({{8, 36}, {11, 30}, {16, 29}, {18, 35}}) | p.P({{16, 35}, {19, 30}, {23, 31}, {22, 36}}), c.second, 2, 3);
    } else {
        p.draw(p.P({{8, 36}, {10, 28}, {13, 31}, {15, 26}, {18, 31}, {21, 29}, {22, 35}}), c.second, 1.5, 3);
    }
    p.eye(26, 34 - m.reach, c.accent);
    if (m.reach > 0.5) p.ln(30, 37, 31, 38, rgb(220, 60, 80));
}

void mantis(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const double r = m.reach;
    p.draw(p.P({{12, 24}, {2, 16}, {4, 30}}), c.second, 2, 3);
    p.draw(p.L(10, 36, 6, 45, 1) | p.L(14, 36, 14, 45, 1) | p.L(16, 34, 22, 45, 1), c.second, 1, 3);
    p.draw(p.E(9, 36, 6, 3.5) | p.L(13, 35, 17, 20, 3), c.body, 2);
    p.draw(p.P({{15, 12}, {24, 14}, {18, 19}}), c.body, 1.5);
    p.eye(20, 14, c.accent);
    // The claw's base moves 6 px forward and up per unit of reach, and 4 px higher again when
    // squash passes 0.2, which only frame 2 (0.25) does; that frame gives (19.2, 19.8).
    const double ex = 21 + r * 6, ey = 22 - r * 6 + (m.squash > 0.2 ? -4 : 0);
    p.draw(p.L(17, 22, ex, ey, 2) | p.P({{ex, ey}, {ex + 7, ey + 2 + r * 6}, {ex + 1, ey + 3}}),
           c.body, 1.5);
    // A white edge runs along the blade.
    p.ln(ex + 1, ey + 1, ex + 6, ey + 2 + r * 6, kWhite);
}

void treant(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const double r = m.reach;
    // The roots and the trunk are drawn first, then the canopy over the top of the trunk.
    p.draw(p.P({{10, 46}, {13, 38}, {15, 46}}) | p.P({{17, 46}, {19, 38}, {23, 46}}), c.second, 1);
    p.draw(p.P({{10, 20}, {22, 20}, {21, 42}, {11, 42}}), c.second, 3);
    p.draw(p.L(20, 26, 28 + r * 3, 20 - r * 4, 2) | p.L(11, 26, 4, 20, 2), c.second, 1);
    p.draw(p.E(16, 14, 11, 8) | p.E(8, 19, 5, 4) | p.E(24, 18, 5, 4), c.body, 3);
    // The face holes are on the trunk; the mouth opens a pixel per unit of reach.
    p.draw(p.E(14, 28, 1.5, 2) | p.E(19, 28, 1.5, 2) | p.E(17, 34, 2.5, 1.5 + r), kDark, 1, 3);
    p.dot(14, 28, c.accent), p.dot(19, 28, c.accent);
}

void skeleton(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const double r = m.reach;
    p.draw(p.L(13, 33, 11 - r * 2, 45, 1) | p.L(17, 33, 19 + r * 3, 45, 1) | p.L(15, 20, 15, 33, 1),
           c.body, 1, 3);
    p.draw(p.E(15, 26, 5, 5), c.body, 2);
    for (int k = 0; k < 3; ++k) p.ln(11, 24 + 2 * k, 19, 24 + 2 * k, mix(c.body, kDark, 0.6));
    p.draw(p.E(15, 13, 5, 5.5) | p.R(13, 16, 5, 3), c.body, 2);
    p.draw(p.E(17, 12, 1.5, 1.5) | p.E(13, 12, 1.2, 1.5), kDark, 1, 3);
    p.dot(17, 12, c.accent);
    p.draw(p.E(9, 28, 4, 6), c.second, 2);
    // The hand moves 5 px forward and 3 px up per unit of reach. The weapon tip starts 9 px above
    // the hand and comes level at full reach.
    const double hx = 21 + r * 5, hy = 26 - r * 3;
    p.draw(p.L(17, 21, hx, hy, 1), c.body, 1, 3);
    p.draw(p.L(hx, hy, hx + 4 + r * 3, hy - 9 + r * 9, 1), rgb(170, 160, 150), 1, 3);
}

void undead(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const double r = m.reach;
    // The legs and the torso use the second colour, the arms and the head the body colour; the far
    // arm reaches less far than the near one.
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
    Pen p = pen(t, c, m);
    // f sways the tentacle tips 2 px on odd frames, alternate ones in opposite directions.
    const double f = m.frame % 2 ? 2 : 0;
    Mask tent = p.mk();
    for (int k = 0; k < 4; ++k)
        tent = tent | p.L(10 + k * 4, 32, 8 + k * 4 + (k % 2 ? f : -f), 44, 1);
    p.draw(tent, c.second, 1, 3);
    p.draw(p.E(16, 24, 10, 10), c.body, 4);
    // The iris and pupil slide 2 px forward per unit of reach.
    p.draw(p.E(19 + m.reach * 2, 24, 5, 5), c.accent, 2, 3);
    p.draw(p.E(20 + m.reach * 2, 24, 2, 3), kDark, 1, 3);
    p.dot(18, 21, kWhite), p.dot(19, 21, kWhite);
    p.ln(8, 20, 11, 22, rgb(200, 60, 60));
}

void iceKnight(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    const double r = m.reach;
    p.draw(p.L(13, 32, 11 - r * 2, 45, 3) | p.L(18, 32, 20 + r * 3, 45, 3), c.second, 1.5);
    p.draw(p.P({{10, 18}, {22, 18}, {21, 33}, {11, 33}}), c.body, 2.5);
    p.draw(p.E(16, 12, 5.5, 6) | p.P({{12, 7}, {16, 0}, {17, 7}}), c.body, 2);
    p.draw(p.R(16, 11, 6, 2), kDark, 1, 3);
    p.dot(19, 11, c.accent), p.dot(20, 11, c.accent);
    p.draw(p.P({{4, 20}, {12, 20}, {11, 34}, {8, 37}, {5, 34}}), c.second, 2);
    const double hx = 22 + r * 3, hy = 26 - r * 2;
    // The lance starts 12 px above the hand and comes level at full reach, its tip 6 + 4r px
    // ahead.
    p.draw(p.L(hx, hy, hx + 6 + r * 4, hy - 12 + r * 12, 2), c.accent, 1, 3);
    p.draw(p.E(hx, hy, 2, 2), c.body, 1, 3);
}

void owl(Canvas& t, const Palette& c, const MonPose& m) {
    Pen p = pen(t, c, m);
    p.draw(p.L(14, 40, 14, 45, 1) | p.L(18, 40, 18, 45, 1), c.accent, 1, 3);
    p.draw(p.E(16, 32, 8, 9 - m.squash * 2), c.body, 3);
    p.draw(p.E(16, 24, 7, 6) | p.P({{9, 20}, {10, 14}, {13, 19}}) |
               p.P({{23, 20}, {22, 14}, {19, 19}}),
           c.body, 2);
    p.draw(p.E(13, 24, 3, 3) | p.E(19, 24, 3, 3), c.second, 1.5, 3);
    p.eye(13, 23, c.accent), p.eye(19, 23, c.accent);
    p.draw(p.P({{15, 26}, {17, 26}, {16, 29}}), rgb(220, 170, 60), 1, 3);
    // Only a forward reach raises the wings, 8 px per unit, to y 28 at frame 4.
    const double f = m.reach > 0 ? -8 * m.reach : 0;
    p.draw(p.P({{10, 28}, {4, 36 + f}, {11, 40}}) | p.P({{22, 28}, {28, 36 + f}, {21, 40}}),
           c.second, 2);
}

}  // namespace

// Each Family names a row, its drawing function and one palette per variant; a palette's form
// picks the branch in that function, so a family's rows differ in colour and form only.
void drawMonsters(Canvas& c) {
    using namespace layout;
    // Colours shared by several palettes below.
    const uint32_t red = rgb(240, 60, 60), gold = rgb(255, 220, 80), ice = rgb(150, 230, 255);
    // All of them in 64 x 48 cells, one variant a row.
    const Family broad[] = {
        {MON_ROW_GHOST, ghost, {{rgb(200, 210, 240), 0, rgb(120, 220, 255), 0, 1.5}}},
        {MON_ROW_MUSHROOM,
         mushroom,
         {{rgb(200, 70, 60), rgb(230, 220, 190), 0, 0, 1.5}, {rgb(150, 90, 190), rgb(220, 210, 200), rgb(200, 240, 120), 1, 1.5}}},
        {MON_ROW_WISP,
         wisp,
         {{rgb(255, 150, 60), rgb(255, 240, 180), 0, 0, 1.35},
          {rgb(80, 160, 240), rgb(210, 240, 255), 0, 1, 1.3},
          {rgb(170, 190, 200), rgb(240, 250, 255), 0, 2, 1.35}}},
        {MON_ROW_VINE, vine, {{rgb(170, 60, 90), rgb(80, 140, 60), gold, 0, 1.5}}},
        {MON_ROW_BANDIT,
         bandit,
         {{rgb(100, 90, 70), rgb(70, 60, 50), rgb(170, 50, 50), 0, 1.05},
          {rgb(120, 70, 60), rgb(70, 50, 40), rgb(200, 160, 60), 1, 1.05},
          {rgb(70, 60, 90), rgb(50, 40, 60), rgb(200, 60, 60), 2, 1.05},
          {rgb(110, 120, 80), rgb(150, 130, 100), rgb(60, 90, 150), 3, 1.05}}},
        {MON_ROW_ICE_WRAITH,
         iceWraith,
         {{rgb(150, 210, 245), rgb(200, 230, 250), rgb(230, 250, 255), 0},
          {rgb(120, 200, 240), rgb(190, 240, 255), rgb(230, 250, 255), 1, 1.1},
          {rgb(200, 220, 240), rgb(170, 190, 230), rgb(230, 250, 255), 2},
          {rgb(110, 120, 180), rgb(70, 80, 130), rgb(200, 230, 255), 3}}},
        {MON_ROW_DRONE,
         drone,
         {{rgb(170, 160, 120), rgb(100, 100, 110), red, 0, 1.45},
          {rgb(140, 160, 180), rgb(90, 100, 110), rgb(255, 160, 40), 1, 1.45},
          {rgb(110, 110, 100), rgb(70, 70, 80), rgb(255, 60, 40), 2, 1.45},
          {rgb(220, 220, 210), rgb(110, 110, 120), rgb(80, 230, 120), 3, 1.45}}},
        {MON_ROW_SHADE,
         shadow,
         {{rgb(70, 60, 90), rgb(50, 40, 70), rgb(255, 80, 80), 0},
          {rgb(50, 40, 60), rgb(40, 30, 50), rgb(255, 230, 120), 1},
          {rgb(120, 120, 140), rgb(90, 90, 110), rgb(180, 220, 255), 2},
          {rgb(60, 30, 70), rgb(40, 20, 50), rgb(255, 60, 60), 3}}},
        {MON_ROW_MANTIS, mantis, {{rgb(120, 190, 90), rgb(90, 140, 70), red, 0, 1.3}}},
        {MON_ROW_TREANT, treant, {{rgb(80, 150, 70), rgb(120, 90, 60), gold, 0, 1.25}}},
        {MON_ROW_SKELETON, skeleton, {{rgb(226, 220, 200), rgb(120, 100, 80), red, 0, 1.15}}},
        {MON_ROW_UNDEAD, undead, {{rgb(150, 170, 130), rgb(90, 80, 90), red, 0, 1.2}}},
        {MON_ROW_EYE, eyeball, {{rgb(236, 226, 226), rgb(150, 60, 90), rgb(170, 60, 200), 0, 1.4}}},
        {MON_ROW_ICE_KNIGHT, iceKnight, {{rgb(170, 210, 240), rgb(110, 150, 200), ice, 0, 0.92}}},
        {MON_ROW_OWL, owl, {{rgb(140, 110, 80), rgb(230, 210, 170), rgb(230, 180, 40), 0, 1.45}}},
        {MON_ROW_WIDE_SLIME,
         slime,
         {{rgb(90, 200, 140), rgb(220, 255, 230), 0, 0, 1.6},
          {rgb(150, 150, 160), rgb(230, 230, 236), 0, 1, 1.6},
          {rgb(140, 210, 90), rgb(90, 170, 60), 0, 2, 1.6},
          {rgb(80, 150, 230), rgb(210, 240, 255), 0, 3, 1.6},
          {rgb(90, 60, 120), rgb(150, 120, 180), rgb(255, 120, 60), 4, 1.6},
          {rgb(236, 242, 250), rgb(170, 210, 240), 0, 5, 1.6},
          {rgb(200, 170, 120), rgb(150, 120, 90), 0, 6, 1.6}}},
        {MON_ROW_WIDE_RAT,
         rat,
         {{rgb(150, 130, 100), rgb(110, 90, 70), red, 0, 1.7}, {rgb(110, 100, 100), rgb(80, 70, 70), red, 1, 1.75}}},
        {MON_ROW_WIDE_WOLF,
         wolf,
         {{rgb(160, 120, 80), rgb(220, 200, 170), gold, 0, 1.2},
          {rgb(130, 130, 140), rgb(210, 210, 220), gold, 1, 1.4},
          {rgb(110, 110, 116), rgb(180, 180, 190), red, 2, 1.4},
          {rgb(70, 40, 40), rgb(120, 50, 40), rgb(255, 200, 60), 3, 1.4},
          {rgb(220, 226, 236), rgb(240, 244, 250), ice, 4, 1.4},
          {rgb(236, 236, 230), rgb(190, 190, 200), rgb(120, 200, 255), 5, 1.55},
          {rgb(190, 150, 100), rgb(120, 90, 60), gold, 6, 1.4}}},
        {MON_ROW_WIDE_SPIDER,
         spider,
         {{rgb(90, 70, 100), rgb(60, 46, 70), red, 0, 1.6},
          {rgb(90, 140, 60), rgb(60, 90, 40), rgb(240, 200, 60), 1, 1.6},
          {rgb(100, 80, 70), rgb(70, 56, 50), rgb(255, 120, 40), 2, 1.6}}},
        {MON_ROW_WIDE_BAT,
         bat,
         {{rgb(110, 80, 130), rgb(80, 60, 100), red, 0, 1.5},
          {rgb(90, 70, 60), rgb(70, 50, 50), rgb(255, 200, 60), 1, 1.5},
          {rgb(150, 200, 230), rgb(110, 150, 200), rgb(220, 245, 255), 2, 1.5},
          {rgb(190, 210, 240), rgb(120, 140, 200), rgb(40, 80, 200), 3, 1.45},
          {rgb(120, 120, 120), rgb(80, 80, 86), rgb(255, 90, 60), 4, 1.45}}},
        {MON_ROW_WIDE_MOLE, mole, {{rgb(110, 80, 70), rgb(230, 200, 170), 0, 0, 1.8}}},
        {MON_ROW_WIDE_BIRD,
         bird,
         {{rgb(60, 56, 70), rgb(40, 36, 50), rgb(220, 180, 60), 0, 1.35},
          {rgb(120, 150, 110), rgb(90, 110, 90), rgb(220, 160, 60), 1, 1.35},
          {rgb(150, 110, 70), rgb(110, 80, 50), rgb(240, 200, 60), 2, 1.35}}},
        {MON_ROW_WIDE_MIST,
         mistBeast,
         {{rgb(160, 160, 180), rgb(120, 120, 140), rgb(255, 220, 120), 0, 1.45},
          {rgb(130, 120, 160), rgb(90, 80, 120), rgb(255, 100, 120), 1, 1.45},
          {rgb(140, 150, 150), rgb(100, 110, 110), rgb(120, 255, 200), 2, 1.4},
          {rgb(180, 180, 200), rgb(140, 140, 170), rgb(255, 80, 80), 3, 1.45}}},
        {MON_ROW_WIDE_HEDGEHOG, hedgehog, {{rgb(220, 190, 150), rgb(120, 90, 70), 0, 0, 1.8}}},
        {MON_ROW_WIDE_RABBIT,
         rabbit,
         {{rgb(236, 236, 240), rgb(240, 170, 180), rgb(220, 200, 150), 0, 1.45},
          {rgb(170, 140, 110), rgb(230, 160, 170), rgb(240, 230, 200), 1, 1.45},
          {rgb(200, 170, 120), rgb(230, 160, 170), rgb(230, 220, 190), 2, 1.45}}},
        {MON_ROW_WIDE_SERPENT, serpent, {{rgb(100, 150, 70), rgb(220, 210, 140), gold, 0, 1.45}}},
        {MON_ROW_WIDE_FROG, frog, {{rgb(90, 160, 80), rgb(220, 220, 150), 0, 0, 1.7}}},
        {MON_ROW_WIDE_LIZARD,
         lizard,
         {{rgb(100, 160, 110), rgb(70, 130, 150), gold, 0, 1.7}, {rgb(150, 130, 110), rgb(120, 110, 100), red, 1, 1.7}}},
    };
    // Draws every family into the sheet, one variant per row from the row each family names.
    drawFamilies(c, broad, 64, 48);
}

}  // namespace art
