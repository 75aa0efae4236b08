// at.enc: the battle effect frames and the battle banners. Where each effect's frames
// go comes from the battle effect table (battle/effect_table.h); this file paints them.
#include "tools/assetgen/art_effects.h"

#include <cmath>

#include "battle/effect_table.h"
#include "tools/assetgen/art_layout.h"
#include "tools/assetgen/art_sheets.h"
#include "tools/assetgen/art_text.h"

namespace art {

namespace {

// Each palette lists three colours that rise in brightness from first to last; the effect painters
// below pick one of these or an ELEMENT_GLOW entry for each layer they draw.
const Glow STEEL{rgb(60, 84, 148), rgb(168, 204, 248), rgb(255, 255, 255)};
const Glow IMPACT{rgb(176, 72, 24), rgb(252, 196, 64), rgb(255, 255, 228)};
const Glow BLOOD{rgb(96, 12, 24), rgb(214, 48, 48), rgb(255, 214, 200)};
const Glow POISON{rgb(60, 20, 84), rgb(148, 64, 188), rgb(190, 240, 120)};
const Glow HEAL{rgb(24, 110, 60), rgb(110, 220, 120), rgb(240, 255, 230)};
const Glow GOLD{rgb(140, 90, 20), rgb(240, 190, 50), rgb(255, 250, 200)};
const Glow CRIMSON{rgb(40, 0, 16), rgb(190, 20, 48), rgb(255, 150, 120)};
const Glow ICE{rgb(40, 90, 170), rgb(150, 210, 250), rgb(255, 255, 255)};

// One frame: the shape of effect `n` at frame f of `count`, painted into a size x size cell.
struct Frame {
    // The canvas that every draw() call paints into; paintEffect hands over a private cell canvas,
    // not the whole sheet.
    Canvas& c;
    // ox, oy place the painted square inside c, s is its side, f is the frame being painted and
    // count the number of frames the effect has; paintEffect sets ox = oy = 0 and s = the effect's
    // width.
    int ox, oy, s, f, count;
    // Progress from 0 at the first frame to 1 at the last: with count 7, frame 3 gives 3 / 6 =
    // 0.5; a one-frame effect returns 1.0 so the division by count - 1 never sees zero.
    double t() const { return count > 1 ? static_cast<double>(f) / (count - 1) : 1.0; }
    // Centre of the square; every painter uses it as the middle of its shapes, so a 64 px cell
    // gives 32.0.
    double mid() const { return s / 2.0; }
    // Hands the shape callback to glow together with the palette; every shape below adds its int
    // argument gr to its radii and widths, so one callback can be drawn at several sizes, and
    // spread is passed through unchanged (1 unless the caller sets it).
    void draw(const Glow& g, const std::function<void(Mask&, int)>& shape, int spread = 1) {
        glow(c, ox, oy, s, s, g, shape, spread);
    }
};

// Impact star with sparks: used by most hits once they land; k = 0.. the frames since.
void impact(Frame& fr, const Glow& g, int k, double scale = 1.0) {
    // Negative k means the hit has not landed yet, so callers pass f minus the landing frame and
    // get nothing on the frames before it.
    const double m = fr.mid();
    if (k < 0) return;
    // For the first two frames since landing, a four-point star grows from 10 to 18 px (times
    // scale) with the default spread.
    if (k <= 1) {
        fr.draw(g, [&](Mask& mk, int gr) { star4(mk, m, m, (10 + 8 * k) * scale, 3 * scale, gr); });
    } else {
        // From k = 2 the star gives way to a ring and sparks at radius (14 + 5k) * scale: 24 px at
        // k = 2, 29 px at k = 3.
        const double r = (14 + 5 * k) * scale;
        fr.draw(
            g,
            [&](Mask& mk, int gr) {
                // The ring is only drawn for k = 2 and 3, with width 2 and then 1; later frames
                // keep only the sparks.
                if (k <= 3) ring(mk, m, m, r, r, std::max(1.0, 4.0 - k), gr);
                // Five sparks sit 2 px outside the ring, turned 0.3 rad more each frame; their
                // size falls by 0.6 per frame but never below 1 (k = 2 gives 2.8, k = 5 gives 1).
                sparks(mk, m, m, r + 2, 5, k * 0.3, std::max(1.0, 4.0 - k * 0.6), gr);
            },
            0);
    }
}

// A sweeping slash along a circle: grows for the first half, then thins away.
void slash(Frame& fr, const Glow& g, double cx, double cy, double r, double a0, double a1,
           int startF) {
    // k counts frames since the slash starts, so several slashes in one effect can be staggered
    // through startF.
    const int k = fr.f - startF;
    if (k < 0) return;
    // The head reaches the end angle a1 on the third frame: k = 0, 1, 2 give 1/3, 2/3 and the
    // whole sweep.
    const double grow = std::min(1.0, (k + 1) / 3.0);
    // Width stays 7 for three frames, then drops 1.8 per frame: 5.2, 3.4, 1.6 at k = 3, 4, 5, and
    // reaches zero at k = 6, so each slash lasts six frames from startF.
    const double thick = k < 3 ? 7.0 : std::max(0.0, 7.0 - 1.8 * (k - 2));
    if (thick <= 0) return;
    const double head = a0 + (a1 - a0) * grow;
    // While thinning, the tail chases the head by a quarter of the sweep per frame, stopping at
    // 75%, so the arc never closes to nothing before it fades.
    const double tail = k < 3 ? a0 : a0 + (a1 - a0) * std::min(0.75, (k - 2) * 0.25);
    fr.draw(
        g, [&](Mask& m, int gr) { crescent(m, cx, cy, r, tail, head, thick, gr); }, 0);
}

// Paints the weapon and body hits; n picks the shape and f the moment within it, with unknown
// numbers drawing nothing.
void physical(Frame& fr, int n) {
    const double m = fr.mid();
    const int f = fr.f;
    switch (n) {
        case FX_PLAIN_HIT:
            impact(fr, IMPACT, f);
            break;
        case FX_SWORD_SLASH:
            // One arc of radius 30 centred 12 px right of and above the middle, swept from 2.4 to
            // 4.6 rad starting on frame 0.
            slash(fr, STEEL, m + 12, m - 12, 30, 2.4, 4.6, 0);
            break;
        case FX_CROSS_SLASH:
            slash(fr, STEEL, m + 12, m - 12, 30, 2.4, 4.6, 0);
            // The second cut mirrors the first about the vertical centre line, runs its angles
            // downward from 0.7 to -1.5 and starts two frames later, so both arcs overlap on
            // frames 2 to 5.
            slash(fr, STEEL, m - 12, m - 12, 30, 0.7, -1.5, 2);
            // The impact begins on frame 5 at 80% size, while the second slash is still thinning.
            if (f >= 5) impact(fr, STEEL, f - 5, 0.8);
            break;
        case FX_DAGGER_CUTS:
            // Three cuts start two frames apart and each shows for three frames, so on frame 2 the
            // first cut is on its last, thin frame while the second appears.
            for (int k = 0; k < 3; ++k) {
                const int d = f - 2 * k;
                if (d < 0 || d > 2) continue;
                // Each cut is turned 1.1 rad further than the one before and drawn 6 px lower,
                // from 6 px above the middle to 6 px below.
                const double a = 0.5 + k * 1.1;
                fr.draw(
                    STEEL,
                    [&](Mask& mk, int gr) {
                        // A cut is 13 px long on its first frame and 16 px after, measured each
                        // way from its centre, so its full length is 26 then 32.
                        const double len = 10 + 6 * (d == 0 ? 0.5 : 1.0);
                        // Width is 3 px, or 1 px on a cut's third frame, plus 2 px per glow step.
                        mk.line(static_cast<int>(m - std::cos(a) * len),
                                static_cast<int>(m - 6 + 6 * k - std::sin(a) * len),
                                static_cast<int>(m + std::cos(a) * len),
                                static_cast<int>(m - 6 + 6 * k + std::sin(a) * len),
                                (d == 2 ? 1 : 3) + 2 * gr);
                    },
                    0);
            }
            break;
        case FX_SPEAR_THRUST: {
            if (f <= 2) {
                // The spearhead moves left 18 px per frame, tip at x 60, 42 and 24 on frames 0 to
                // 2, with the shaft always reaching the fixed column 63.
                const double tip = 60 - 18 * f;
                fr.draw(
                    STEEL,
                    [&](Mask& mk, int gr) {
                        mk.polygon({{tip - 6 - gr, m},
                                    {tip + 4, m - 3 - gr},
                                    {63, m - 1 - gr},
                                    {63, m + 1 + gr},
                                    {tip + 4, m + 3 + gr}});
                        // Two speed lines trail behind the head, 7 px and 14 px higher, each
                        // running from behind the tip to column 63.
                        for (int k = 1; k <= 2; ++k)
                            mk.line(static_cast<int>(tip + 8 * k), static_cast<int>(m - 7 * k + 2),
                                    63, static_cast<int>(m - 7 * k + 2), 1 + gr);
                    },
                    0);
            } else {
                // Frames from 3 on show the hit, frame 3 being its first star.
                impact(fr, STEEL, f - 3);
            }
            break;
        }
        case FX_SMASH: {
            if (f <= 1) {
                // On the first two frames the weapon swings down as an arc centred 14 px below the
                // middle.
                slash(fr, IMPACT, m, m + 14, 26, 3.6, 5.6, 0);
            } else {
                // k counts frames since the blow lands; the ground ring centred 16 px below the
                // middle widens 6 px and deepens 2 px per frame while its width falls from 4 to a
                // floor of 1.
                const int k = f - 2;
                fr.draw(
                    IMPACT,
                    [&](Mask& mk, int gr) {
                        ring(mk, m, m + 16, 10 + 6 * k, 3 + 2 * k, std::max(1, 4 - k), gr);
                        // The flash star only shows on the first two frames after landing,
                        // shrinking from 14 to 12 px.
                        if (k < 2) star4(mk, m, m + 12, 14 - 2 * k, 4, gr);
                    },
                    0);
                // flying debris
                const Glow rock{rgb(58, 40, 30), rgb(132, 100, 70), rgb(200, 170, 120)};
                fr.draw(
                    rock,
                    [&](Mask& mk, int gr) {
                        // Four debris chips spread apart 4 px more per frame; their height follows
                        // a parabola, y = m + 12, m + 4.6, m + 0.4 for k = 0, 1, 2, so they rise
                        // and later fall, with odd chips set 4 px lower.
                        for (int d = 0; d < 4; ++d) {
                            const double x = m + (d - 1.5) * (6 + 4 * k),
                                         y = m + 12 - 9 * k + 1.6 * k * k + (d % 2) * 4;
                            mk.rect(static_cast<int>(x) - gr, static_cast<int>(y) - gr, 3 + 2 * gr,
                                    3 + 2 * gr);
                        }
                    },
                    0);
            }
            break;
        }
        case FX_ARROW:
            if (f <= 2) {
                // The arrow's point moves left 14 px per frame, x 56, 42, 28, then the hit
                // replaces it from frame 3 at 80% size.
                const double x = 56 - 14 * f;
                const Glow wood{rgb(70, 40, 20), rgb(160, 110, 60), rgb(240, 230, 210)};
                fr.draw(
                    wood,
                    [&](Mask& mk, int gr) {
                        // The shaft runs 20 px right of the point and 4 px up, so it trails behind
                        // the arrowhead drawn at x.
                        mk.line(static_cast<int>(x), static_cast<int>(m), static_cast<int>(x + 20),
                                static_cast<int>(m - 4), 1 + 2 * gr);
                        // Arrowhead triangle at the left end of the shaft; the next polygon is the
                        // fletching at its right end.
                        mk.polygon({{x - 4 - gr, m + 1}, {x + 2, m - 3 - gr}, {x + 2, m + 4 + gr}});
                        mk.polygon({{x + 18, m - 4}, {x + 24 + gr, m - 9 - gr}, {x + 22, m - 3}});
                    },
                    0);
            } else {
                impact(fr, IMPACT, f - 3, 0.8);
            }
            break;
        case FX_FIST: {
            // The ring of strokes moves out 6 px per frame from radius 8, so by frame 3 it has
            // left the star behind.
            const double r = 8 + 6 * f;
            fr.draw(
                IMPACT,
                [&](Mask& mk, int gr) {
                    // The star only shows on frames 0 to 2, growing 4 px per frame from 12.
                    if (f < 3) star4(mk, m, m, 12 + 4 * f, 5, gr);
                    for (int k = 0; k < 8; ++k) {
                        // Eight short strokes, 45 degrees apart and offset by 0.2 rad, each 6 px
                        // long from radius r outward.
                        const double a = k * M_PI / 4 + 0.2;
                        mk.line(static_cast<int>(m + std::cos(a) * r),
                                static_cast<int>(m + std::sin(a) * r),
                                static_cast<int>(m + std::cos(a) * (r + 6)),
                                static_cast<int>(m + std::sin(a) * (r + 6)), 1 + gr);
                    }
                },
                0);
            break;
        }
        case FX_GUN_SHOT:
            if (f <= 1) {
                fr.draw(
                    IMPACT,
                    [&](Mask& mk, int gr) {
                        // A 10 px streak whose left end is at x 63 on frame 0 and at x 33 on frame
                        // 1; from frame 2 the hit plays at 70% size.
                        mk.line(static_cast<int>(63 - 30 * f), static_cast<int>(m),
                                static_cast<int>(33 - 30 * f + 40), static_cast<int>(m),
                                1 + 2 * gr);
                    },
                    0);
            } else {
                impact(fr, IMPACT, f - 2, 0.7);
            }
            break;
        case FX_CLAWS:
            // Three parallel arcs, each 7 px right and 4 px lower than the last; startF = k / 2 is
            // 0, 0, 1, so the third claw trails the first two by a frame.
            for (int k = 0; k < 3; ++k)
                slash(fr, BLOOD, m + 30 + 7 * k, m - 30 + 4 * k, 40, 2.5, 3.6, k / 2);
            break;
        case FX_BITE: {
            // The jaws close 8 px per frame, gap 18, 10, 2 on frames 0 to 2, and stay at 2 after.
            const double open = f < 3 ? 18 - 8 * f : 2;
            const Glow fang{rgb(70, 60, 70), rgb(220, 214, 200), rgb(255, 255, 255)};
            if (f < 4)
                fr.draw(
                    fang,
                    [&](Mask& mk, int gr) {
                        // Four teeth per jaw, 10 px apart from 15 px left of the middle; the upper
                        // triangles point down and the lower ones point up toward the gap.
                        for (int k = 0; k < 4; ++k) {
                            const double x = m - 15 + 10 * k;
                            mk.polygon({{x - 4 - gr, m - open - 6},
                                        {x + 4 + gr, m - open - 6},
                                        {x, m - open + 6 + gr}});
                            mk.polygon({{x - 4 - gr, m + open + 6},
                                        {x + 4 + gr, m + open + 6},
                                        {x, m + open - 6 - gr}});
                        }
                    },
                    0);
            // The fangs are drawn up to frame 3 and the blood hit starts on frame 3, so that frame
            // shows both.
            if (f >= 3) impact(fr, BLOOD, f - 3, 0.8);
            break;
        }
        default:
            break;
    }
}

// The element's own motif at strength k (0 small .. 1 full) around (cx, cy).
void motif(Mask& mk, int e, double cx, double cy, double k, double spin, int gr) {
    // Size grows linearly with k: 6 px at k = 0 and 22 px at k = 1; callers may pass k above 1
    // (burst reaches 1.2, giving 25.2 px).
    const double r = 6 + 16 * k;
    switch (e) {
        case 0:  // flames: tongues rising
            // Three tongues spaced 0.6r apart, the centre one reaching 1.2r up and the side ones
            // 0.8r, all standing on an ellipse 0.4r below the centre.
            for (int j = -1; j <= 1; ++j)
                mk.polygon(
                    {{cx + j * r * 0.6 - r * 0.35 - gr, cy + r * 0.5 + gr},
                     {cx + j * r * 0.6 + (j == 0 ? 0 : j * 2), cy - r * (j == 0 ? 1.2 : 0.8) - gr},
                     {cx + j * r * 0.6 + r * 0.35 + gr, cy + r * 0.5 + gr}});
            mk.ellipse(cx, cy + r * 0.4, r * 0.8 + gr, r * 0.4 + gr);
            break;
        case 1:  // splash: droplets thrown up in a crown
            mk.ellipse(cx, cy + r * 0.5, r + gr, r * 0.3 + gr);
            for (int j = 0; j < 5; ++j) {
                // Five droplets spread over the half circle from pi to 2pi, each half a step (pi /
                // 5) inside its slice, and they grow with k.
                const double a = M_PI + (j + 0.5) * M_PI / 5;
                mk.ellipse(cx + std::cos(a) * r, cy + std::sin(a) * r * 0.9, 1.5 + k * 1.5 + gr,
                           2 + k * 2 + gr);
            }
            break;
        case 2:  // gust: crescents turning
            // Three arcs of growing radius, each turned 2.1 rad from the one before and all
            // rotated together by spin.
            for (int j = 0; j < 3; ++j)
                crescent(mk, cx, cy, r * (0.5 + 0.25 * j), spin + j * 2.1, spin + j * 2.1 + 2.2, 3,
                         gr);
            break;
        case 3:  // shards of rock
            for (int j = 0; j < 5; ++j) {
                // Five shards side by side, odd ones 0.8r tall and even ones 1.2r, each tip
                // leaning outward by its distance from the centre shard.
                const double x = cx + (j - 2) * r * 0.45, h = r * (j % 2 ? 0.8 : 1.2);
                mk.polygon({{x - 4 - gr, cy + r * 0.5 + gr},
                            {x + (j - 2), cy + r * 0.5 - h - gr},
                            {x + 4 + gr, cy + r * 0.5 + gr}});
            }
            break;
        case 4: {  // lightning: a zigzag from above
            // The bolt starts 1.6r above the centre and steps 0.55r down four times, alternating 5
            // px either side of cx, so it ends 0.6r below; for r = 22 that is from cy - 35.2 to cy
            // + 13.2, where the star marks the strike.
            double x = cx + 4, y = cy - r * 1.6;
            for (int j = 0; j < 4; ++j) {
                const double nx = cx + ((j % 2) ? 5 : -5), ny = y + r * 0.55;
                mk.line(static_cast<int>(x), static_cast<int>(y), static_cast<int>(nx),
                        static_cast<int>(ny), 2 + 2 * gr);
                x = nx, y = ny;
            }
            star4(mk, x, y, r * 0.6, 2, gr);
            break;
        }
        case 5:  // light: rays and a ring
            star4(mk, cx, cy, r * 1.1, 2, gr);
            ring(mk, cx, cy, r * 0.7, r * 0.7, 2, gr);
            break;
        case 6:  // darkness: a sphere with a spiral
            // A dark core of 0.7r with two arcs half a turn apart, both rotated by spin.
            mk.ellipse(cx, cy, r * 0.7 + gr, r * 0.7 + gr);
            crescent(mk, cx, cy, r, spin, spin + 2.6, 3, gr);
            crescent(mk, cx, cy, r, spin + M_PI, spin + M_PI + 2.6, 3, gr);
            break;
        default:  // non-element: a shock ring and star
            // Any element index above 6 falls to this ring and star.
            ring(mk, cx, cy, r, r, 3, gr);
            star4(mk, cx, cy, r * 0.6, 2, gr);
            break;
    }
}

// What flies from the caster (frames 0-2, from the right toward the target at the left):
// each element its own missile and path.
void missile(Mask& mk, int e, int f, double m, int gr) {
    // The head moves left 17 px per frame, x 58, 41 and 24 on frames 0 to 2.
    const double x = 58 - 17 * f;  // the head of the missile
    // Integer copies used only by the beam, whose rectangle takes int coordinates.
    const int X = static_cast<int>(x), M = static_cast<int>(m);
    switch (e) {
        case 0:  // a fireball dragging a tail of flame, dipping as it goes
        {
            // The fireball drops 3 px per frame, from 6 px above the middle to the middle, and its
            // tail points right, behind the way it travels.
            const double y = m - 6 + 3 * f;
            mk.ellipse(x, y, 5 + gr, 5 + gr);
            // The tail's middle point shifts 3 px on odd frames, so the tail flickers.
            mk.polygon({{x + 2, y - 5 - gr}, {x + 18 + gr, y - 2 + (f % 2) * 3}, {x + 10, y + 1}, {x + 16 + gr, y + 5}, {x + 2, y + 5 + gr}});
            break;
        }
        case 1:  // a jet of water that waves along its length
            for (int k = 0; k < 6; ++k) {
                // Six blobs trail 4 px apart behind the head, shrinking from radius 3 to 1.5, with
                // a sine offset whose phase moves 1.7 rad per frame so the jet waves.
                const double px = x + k * 4, py = m + 4 * std::sin(k * 0.9 + f * 1.7);
                mk.ellipse(px, py, 3 - k * 0.3 + gr, 3 - k * 0.3 + gr);
            }
            break;
        case 2:  // a blade of wind, turning as it flies
            // Two arcs on the same centre, the inner one half a turn round, both spun 2.1 rad per
            // frame.
            crescent(mk, x + 4, m, 8, f * 2.1, f * 2.1 + 3.6, 4, gr);
            crescent(mk, x + 4, m, 4, f * 2.1 + M_PI, f * 2.1 + M_PI + 2.5, 2, gr);
            break;
        case 3:  // a rock thrown high, falling on the target
        {
            // Height follows a parabola centred on frame 1: m - 8, m - 14, m - 8 on frames 0, 1,
            // 2.
            const double y = m - 14 + 6 * (f - 1) * (f - 1);
            const double a = f * 0.9;
            std::vector<Pt> rock;
            for (int k = 0; k < 6; ++k) {
                // A hexagon with corners alternating between radius 7 and 5, turned 0.9 rad per
                // frame so the rock tumbles.
                const double r = (k % 2 ? 5 : 7) + gr;
                rock.push_back({x + std::cos(a + k * M_PI / 3) * r, y + std::sin(a + k * M_PI / 3) * r});
            }
            mk.polygon(rock);
            break;
        }
        case 4:  // lightning forks down from above, a longer stroke each frame
        {
            // The fork ignores the head x and starts at the top edge; frame f draws f + 2 steps of
            // 9 px, ending at y 18, 27, 36 on frames 0 to 2.
            double px = m + 6, py = 0;
            for (int k = 0; k <= f + 1; ++k) {
                const double nx = m + ((k % 2) ? -6 : 6), ny = py + 9;
                mk.line(static_cast<int>(px), static_cast<int>(py), static_cast<int>(nx), static_cast<int>(ny), 2 + 2 * gr);
                // A short side branch leaves the end of the second step on every frame.
                if (k == 1) mk.line(static_cast<int>(nx), static_cast<int>(ny), static_cast<int>(nx + 10), static_cast<int>(ny + 6), 1 + 2 * gr);
                px = nx, py = ny;
            }
            break;
        }
        case 5:  // a beam of light that widens
            // The beam's rectangle runs from 2 px left of the head to x 64 whatever the head
            // position, and thickens 2 px per frame from 3.
            mk.rect(X - 2 - gr, M - 1 - f - gr, 64 - X + 2, 3 + 2 * f + 2 * gr);
            star4(mk, x, m, 5 + 2 * f, 2, gr);
            break;
        case 6:  // a dark orb winding toward the target on a spiral
        {
            // The orb weaves on a sine of period about three frames, up to 8 px either side of the
            // middle.
            const double y = m + 8 * std::sin(f * 2.2);
            mk.ellipse(x, y, 5 + gr, 5 + gr);
            crescent(mk, x, y, 9, f * 1.9, f * 1.9 + 2.2, 2, gr);
            crescent(mk, x, y, 9, f * 1.9 + M_PI, f * 1.9 + M_PI + 2.2, 2, gr);
            break;
        }
        default:  // a ring of force
            ring(mk, x, m, 6, 6, 2, gr);
            // Sparks sit just behind the ring, with f used as their turn.
            sparks(mk, x + 8, m, 6, 3, f, 1.5, gr);
            break;
    }
}

// Frames 0 to 2 show the element's missile flying in, frames from 3 its motif growing at the
// target; e is 0 to 7 from paintEffect's range check.
void bolt(Frame& fr, int e) {
    const double m = fr.mid();
    const Glow& g = ELEMENT_GLOW[e];
    if (fr.f <= 2) {
        fr.draw(g, [&](Mask& mk, int gr) { missile(mk, e, fr.f, m, gr); }, 0);
    } else {
        // The motif strength is k + 0.2 capped at 1: 0.53, 0.87 and 1.0 on frames 3, 4, 5, and its
        // spin moves 0.8 rad per frame.
        const double k = (fr.f - 2) / 3.0;
        fr.draw(
            g,
            [&](Mask& mk, int gr) { motif(mk, e, m, m, std::min(1.0, k + 0.2), fr.f * 0.8, gr); },
            fr.f == 5 ? 0 : 1);
    }
}

// What follows the element's blow in a burst (frames f of 8), each element moving its
// own way: embers rise, drops fall, leaves circle, stones fly and fall, forks branch,
// rays widen, the dark draws in.
void afterBurst(Mask& mk, int e, int f, double m, int gr) {
    // t counts frames since the burst's third frame; nothing is drawn before frame 3.
    const double t = f - 3;
    if (t < 0) return;
    switch (e) {
        case 0:
            // Six embers 8 px apart rise 6 px per frame, and rows of three stand 4 px apart in
            // height; a sine on f + k makes each sway up to 3 px.
            for (int k = 0; k < 6; ++k)
                mk.ellipse(m - 20 + 8 * k + 3 * std::sin(f + k), m + 12 - t * 6 - (k % 3) * 4, 1.5 + gr, 2 + gr);
            break;
        case 1:
            for (int k = 0; k < 6; ++k) {
                // Six drops leave on angles between 0 and -pi, spreading 6 px per frame, while the
                // 2t² term pulls them down; the ring 24 px below the middle is the splash on the
                // ground.
                const double a = -M_PI * (k + 0.5) / 6;
                mk.ellipse(m + std::cos(a) * (10 + 6 * t), m + std::sin(a) * (10 + 6 * t) + 2 * t * t, 1.5 + gr, 2 + gr);
            }
            ring(mk, m, m + 24, 8 + 5 * t, 2 + t, 1, gr);
            break;
        case 2:
            for (int k = 0; k < 4; ++k) {
                // Four leaves a quarter turn apart circle 0.8 rad per frame on a path squashed to
                // 0.6 of its width, widening 3 px per frame.
                const double a = f * 0.8 + k * M_PI / 2, r = 14 + 3 * t;
                mk.polygon({{m + std::cos(a) * r - 2 - gr, m + std::sin(a) * r * 0.6},
                            {m + std::cos(a) * r, m + std::sin(a) * r * 0.6 - 3 - gr},
                            {m + std::cos(a) * r + 2 + gr, m + std::sin(a) * r * 0.6}});
            }
            break;
        case 3:
            for (int k = 0; k < 5; ++k) {
                const double vx = (k - 2) * 4, x = m + vx * t, y = m - 6 - 8 * t + 2.5 * t * t;
                mk.rect(static_cast<int>(x) - 2 - gr, static_cast<int>(y) - 2 - gr, 4 + 2 * gr, 3 + 2 * gr);
            }
            mk.line(static_cast<int>(m - 12), static_cast<int>(m + 24), static_cast<int>(m + 12), static_cast<int>(m + 24), 1 + 2 * gr);
            break;
        case 4:
            for (int k = 0; k < 3; ++k) {
                // Three forks 2.1 rad apart from radius 8 out to 14 + 4t, the outer end 0.4 rad
                // ahead of the inner; adding f turns the set 1 rad each frame.
                const double a = k * 2.1 + f, r0 = 8, r1 = 14 + 4 * t;
                const double ax = m + std::cos(a) * r0, ay = m + std::sin(a) * r0, bx = m + std::cos(a + 0.4) * r1,
                             by = m + std::sin(a + 0.4) * r1;
                mk.line(static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx), static_cast<int>(by), 1 + 2 * gr);
            }
            break;
        case 5:
            for (int k = 0; k < 8; ++k) {
                // Eight rays at 45 degree steps whose inner ends move out 3 px per frame and outer
                // ends 6, so they lengthen as they spread.
                const double a = k * M_PI / 4 + 0.2, r0 = 8 + 3 * t, r1 = 14 + 6 * t;
                mk.line(static_cast<int>(m + std::cos(a) * r0), static_cast<int>(m + std::sin(a) * r0),
                        static_cast<int>(m + std::cos(a) * r1), static_cast<int>(m + std::sin(a) * r1), 1 + 2 * gr);
            }
            break;
        case 6:
            // Ring and sparks close in on the centre, 28 and 24 px at t = 0 shrinking 6 and 5 px
            // per frame down to floors of 4 and 3, and the sparks turn against f.
            ring(mk, m, m, std::max(4.0, 28 - 6 * t), std::max(4.0, 28 - 6 * t), 2, gr);
            sparks(mk, m, m, std::max(3.0, 24 - 5 * t), 6, -f * 0.5, 2, gr);
            break;
        default:
            // The spark size 3 - 0.5t shrinks each frame while the ring 16 px below the middle
            // widens.
            sparks(mk, m, m, 12 + 5 * t, 7, f * 0.4, 3 - t * 0.5, gr);
            ring(mk, m, m + 16, 10 + 5 * t, 3 + 1.5 * t, 2, gr);
            break;
    }
}

void burst(Frame& fr, int e) {
    const double m = fr.mid();
    const Glow& g = ELEMENT_GLOW[e];
    const int f = fr.f;
    // The motif ramps over four frames, (f + 1) / 4 = 0.25, 0.5, 0.75, then 1, and is scaled by
    // 1.2 so it ends larger than a bolt's.
    const double k = f < 4 ? (f + 1) / 4.0 : 1.0;
    fr.draw(
        g,
        [&](Mask& mk, int gr) {
            // The motif shows until frame 5 and the after-burst starts on frame 3, so frames 3 to
            // 5 carry both; from frame 6 only the after-burst is left, drawn with spread 0.
            if (f < 6) motif(mk, e, m, m + 4, k * 1.2, f * 0.9, gr);
            afterBurst(mk, e, f, m, gr);
        },
        f >= 6 ? 0 : 1);
}

// A lasting effect settling on a unit: each element rises, falls or circles its own way
// around the unit over a ring on the ground.
void aura(Frame& fr, int e) {
    const Glow& g = ELEMENT_GLOW[e];
    const double m = fr.mid();
    const int f = fr.f;
    fr.draw(
        g,
        [&](Mask& mk, int gr) {
            // The ground ring opens over three frames, w = 1/3, 2/3, 1, and is gone from frame 7.
            const double w = std::min(1.0, (f + 1) / 3.0);
            if (f < 7) ring(mk, m, m + 18, 22 * w, 6 * w, 2, gr);
            // Frame 0 shows only the first, narrow ground ring.
            if (f == 0) return;
            for (int k = 0; k < 6; ++k) {
                // Each of six particles climbs 6 px per frame and wraps after 40 px; the 11 px
                // offset per particle staggers them, so k = 2 at f = 5 has rise (30 + 22) mod 40 =
                // 12 and sits at y = m + 4.
                const double x = m - 18 + 7 * k, rise = std::fmod(6.0 * f + 11.0 * k, 40.0);
                const double y = m + 16 - rise;
                switch (e) {
                    case 0:  // tongues of flame licking upward
                        mk.polygon({{x - 2 - gr, y + 3 + gr}, {x + (k % 2 ? 1 : -1), y - 5 - gr}, {x + 2 + gr, y + 3 + gr}});
                        break;
                    case 1:  // bubbles rising, growing
                        ring(mk, x, y, 1.5 + rise / 14, 1.5 + rise / 14, 1, gr);
                        break;
                    case 2: {  // leaves carried around the unit
                        const double a = f * 0.7 + k * M_PI / 3;
                        // Leaves ignore x and y and instead circle the unit on an ellipse 20 px
                        // wide and 8 px tall, 0.7 rad per frame.
                        mk.ellipse(m + std::cos(a) * 20, m + 4 + std::sin(a) * 8 - k * 2, 2.5 + gr, 1 + gr);
                        break;
                    }
                    case 3:  // pebbles lifting off the ground and hanging there
                        // The rise is capped at 14 px, so each pebble stops 14 px above the ground
                        // line and stays until its cycle wraps back to zero.
                        mk.rect(static_cast<int>(x) - 1 - gr, static_cast<int>(m + 16 - std::min(rise, 14.0)) - 1 - gr, 3 + 2 * gr, 3 + 2 * gr);
                        break;
                    case 4: {  // sparks crackling in short zigzags
                        // Sparks use their own 30 px cycle, 7 px apart per spark and 5 px per
                        // frame, not the shared rise.
                        const int X = static_cast<int>(x), Y = static_cast<int>(m + 12 - (k * 7 + f * 5) % 30);
                        mk.line(X, Y, X + 3, Y + 3, 1 + 2 * gr);
                        mk.line(X + 3, Y + 3, X, Y + 6, 1 + 2 * gr);
                        break;
                    }
                    case 5:  // shafts of light falling from above
                        // Shafts move down by half the rise, from 24 px above the middle, so they
                        // fall while the other elements climb.
                        mk.rect(static_cast<int>(x) - gr, static_cast<int>(m - 24 + rise / 2) - gr, 1 + 2 * gr, 8 + 2 * gr);
                        break;
                    case 6:  // wisps of dark sinking into the unit
                        // Wisps sink from 20 px above the middle by the full rise.
                        mk.ellipse(x, m - 20 + rise, 2 + gr, 3 + gr);
                        break;
                    default:
                        mk.rect(static_cast<int>(x) - gr, static_cast<int>(y) - 2 - gr, 2 + 2 * gr, 5 + 2 * gr);
                        break;
                }
            }
            // A small star at the unit's middle on frames 3 to 5, growing 6, 8, 10 px.
            if (f >= 3 && f <= 5) star4(mk, m, m - 6, 6 + 2 * (f - 3), 2, gr);
        },
        0);
}

void ailment(Frame& fr, int n) {
    const double m = fr.mid();
    const int f = fr.f;
    switch (n) {
        case FX_POISON:
            fr.draw(
                POISON,
                [&](Mask& mk, int gr) {
                    for (int k = 0; k < 5; ++k) {
                        // Five bubbles climb 5 px per frame and wrap after 36 px, each 9 px behind
                        // the last; their radii cycle 2, 3, 4.
                        const double y = m + 18 - std::fmod(5.0 * f + 9.0 * k, 36.0),
                                     r = 2 + (k % 3);
                        // Each bubble is drawn as a larger hollow ring one frame in five, a
                        // different frame per bubble since k is added to f.
                        if ((f + k) % 5 == 4)
                            ring(mk, m - 14 + 7 * k, y, r + 2, r + 2, 1, gr);
                        else
                            mk.ellipse(m - 14 + 7 * k, y, r + gr, r + gr);
                    }
                },
                0);
            break;
        case FX_FROSTBITE:
            fr.draw(
                ICE,
                [&](Mask& mk, int gr) {
                    // Crystals lengthen over four frames, reaching full 7 px points on frame 3.
                    const double k = std::min(1.0, (f + 1) / 4.0);
                    for (int j = 0; j < 6; ++j) {
                        const double a = j * M_PI / 3 + 0.3;
                        // Six crystals 60 degrees apart wait 14 px from the middle until frame 4,
                        // flash with a star on that frame, then fly out 8 px per frame (22 px on
                        // frame 5).
                        const double d = f < 5 ? 14 : 14 + 8 * (f - 4);
                        const double x = m + std::cos(a) * d, y = m + std::sin(a) * d;
                        mk.polygon({{x, y - 7 * k - gr},
                                    {x + 3 + gr, y},
                                    {x, y + 7 * k + gr},
                                    {x - 3 - gr, y}});
                    }
                    if (f == 4) star4(mk, m, m, 10, 3, gr);
                },
                0);
            break;
        case FX_CHI:
            fr.draw(
                GOLD,
                [&](Mask& mk, int gr) {
                    // For frames 0 to 4 eight sparks close in 6 px per frame from radius 28 to 4;
                    // from frame 5 a ring grows outward 8 px per frame from 6.
                    if (f < 5)
                        sparks(mk, m, m, 28 - 6 * f, 8, f * 0.35, 2.5, gr);
                    else
                        ring(mk, m, m, 6 + 8 * (f - 5), 6 + 8 * (f - 5), 3, gr);
                    // A star marks the turn on frames 4 to 6, growing 8, 11, 14 px.
                    if (f >= 4 && f <= 6) star4(mk, m, m, 8 + 3 * (f - 4), 3, gr);
                },
                0);
            break;
        case FX_RECOVERY:
        // Any number that reaches ailment without a case of its own is painted as recovery.
        default:
            fr.draw(
                HEAL,
                [&](Mask& mk, int gr) {
                    for (int k = 0; k < 5; ++k) {
                        // Five symbols 8 px apart climb 6 px per frame and wrap after 44 px, each
                        // 13 px behind the last; odd ones are crosses, even ones small stars.
                        const double x = m - 16 + 8 * k,
                                     y = m + 20 - std::fmod(6.0 * f + 13.0 * k, 44.0);
                        if (k % 2) {
                            // A cross is two 3 by 9 bars, one upright and one flat, both centred
                            // on (x, y).
                            mk.rect(static_cast<int>(x) - 1 - gr, static_cast<int>(y) - 4 - gr,
                                    3 + 2 * gr, 9 + 2 * gr);
                            mk.rect(static_cast<int>(x) - 4 - gr, static_cast<int>(y) - 1 - gr,
                                    9 + 2 * gr, 3 + 2 * gr);
                        } else {
                            star4(mk, x, y, 3, 1, gr);
                        }
                    }
                    // From frame 2 a flat ring under the unit widens 2 px per frame.
                    if (f >= 2) ring(mk, m, m + 18, 8 + 2 * f, 3 + 0.6 * f, 1.5, gr);
                },
                0);
            break;
    }
}

void technique(Frame& fr, int n) {
    const double m = fr.mid();
    const int f = fr.f;
    switch (n) {
        case FX_GUARD:
            fr.draw(
                STEEL,
                [&](Mask& mk, int gr) {
                    // The hexagon grows 10, 16 px on frames 0 and 1, holds at 22 on frames 2 and
                    // 3, then widens 3 px per frame.
                    const double r = f < 2 ? 10 + 6 * f : 22 + std::max(0, f - 3) * 3;
                    std::vector<Pt> hex;
                    for (int k = 0; k < 6; ++k)
                        hex.push_back({m + std::cos(k * M_PI / 3) * (r + gr),
                                       m + std::sin(k * M_PI / 3) * (r + gr)});
                    // The hexagon is built in its own mask so that cutting the inner hole later
                    // removes only hexagon pixels, not whatever mk already holds.
                    Mask h(mk.w, mk.h);
                    h.polygon(hex);
                    // From frame 3 the inner hexagon 3 px smaller is cut away; since the outer
                    // side adds gr and the inner one subtracts it, the outline is 3 + 2gr wide.
                    if (f >= 3) {
                        Mask in(mk.w, mk.h);
                        std::vector<Pt> hin;
                        for (int k = 0; k < 6; ++k)
                            hin.push_back({m + std::cos(k * M_PI / 3) * (r - 3 - gr),
                                           m + std::sin(k * M_PI / 3) * (r - 3 - gr)});
                        in.polygon(hin);
                        h.subtract(in);
                    }
                    mk.unite(h);
                },
                0);
            break;
        case FX_EVADE:
            fr.draw(
                ELEMENT_GLOW[2],
                [&](Mask& mk, int gr) {
                    // Four streaks 10 px apart drift right 6 px per frame while shortening 3 px
                    // per frame from 20, alternate ones set 5 px further right.
                    for (int k = 0; k < 4; ++k) {
                        const int y = static_cast<int>(m - 15 + 10 * k);
                        const int x0 = static_cast<int>(8 + 6 * f + 5 * (k % 2));
                        mk.line(x0, y, x0 + 20 - 3 * f, y, 1 + 2 * gr);
                    }
                },
                0);
            break;
        case FX_COUNTER:
            // An arc centred left of and below the middle swept from -0.8 to -3.0 rad, with the
            // hit following from frame 3 at 70% size.
            slash(fr, IMPACT, m - 12, m + 12, 30, -0.8, -3.0, 0);
            if (f >= 3) impact(fr, IMPACT, f - 3, 0.7);
            break;
        case FX_STAND_UP:
        // Any other number that reaches technique is painted as standing up.
        default:
            fr.draw(
                GOLD,
                [&](Mask& mk, int gr) {
                    // The column climbs to its full 56 px over four frames, its base fixed at y
                    // 62.
                    const double h = std::min(1.0, (f + 1) / 4.0) * 56;
                    // Width holds at 8 until frame 5, then narrows 3 px per frame, 5 and 2, and
                    // the column is skipped once the width is zero or less.
                    const double w = f < 6 ? 8 : 8 - 3 * (f - 5);
                    if (w > 0)
                        mk.rect(static_cast<int>(m - w / 2) - gr, static_cast<int>(62 - h) - gr,
                                static_cast<int>(w) + 2 * gr, static_cast<int>(h) + gr);
                    ring(mk, m, 56, 14 + f, 4, 2, gr);
                    // Sparks follow the top of the column while the ground ring at y 56 widens 1
                    // px per frame.
                    sparks(mk, m, 62 - h, 8, 4, f * 0.5, 2, gr);
                },
                0);
            break;
    }
}

void special(Frame& fr, int n) {
    const double m = fr.mid();
    const int f = fr.f;
    switch (n) {
        case FX_ARMOUR_BREAK:
            fr.draw(
                STEEL,
                [&](Mask& mk, int gr) {
                    // Frames 0 to 2 show a shield shape, flat on top and pointed below, growing 2
                    // px per frame from a half width of 12.
                    if (f < 3) {
                        const double q = 12 + 2 * f;
                        mk.polygon({{m - q - gr, m - q - gr},
                                    {m + q + gr, m - q - gr},
                                    {m + q - 2 + gr, m + 4},
                                    {m, m + q + 4 + gr},
                                    {m - q + 2 - gr, m + 4}});
                    } else {
                        // From frame 3 the shield becomes five shards flying out 6 px per frame
                        // and dropping (f - 2)² px, so they fall faster each frame.
                        const double d = 6.0 * (f - 2);
                        for (int k = 0; k < 5; ++k) {
                            const double a = k * 2 * M_PI / 5 + 0.4, x = m + std::cos(a) * d,
                                         y = m + std::sin(a) * d + (f - 2) * (f - 2);
                            mk.polygon(
                                {{x - 4 - gr, y - 3 - gr}, {x + 5 + gr, y - 1}, {x, y + 5 + gr}});
                        }
                    }
                },
                0);
            // Frame 2, the last whole frame, also gets a crack across the shield.
            if (f == 2)
                fr.draw(
                    CRIMSON,
                    [&](Mask& mk, int gr) {
                        mk.line(static_cast<int>(m - 3), static_cast<int>(m - 14),
                                static_cast<int>(m + 3), static_cast<int>(m + 12), 1 + gr);
                    },
                    0);
            break;
        case FX_STUN:
            fr.draw(
                GOLD,
                [&](Mask& mk, int gr) {
                    // A flash star on the first two frames, then three small stars circle 16 px
                    // wide and 5 px tall above the middle at 0.9 rad per frame.
                    if (f < 2) star4(mk, m, m, 14 + 6 * f, 4, gr);
                    for (int k = 0; k < 3; ++k) {
                        const double a = f * 0.9 + k * 2 * M_PI / 3;
                        star4(mk, m + std::cos(a) * 16, m - 14 + std::sin(a) * 5, 5, 2, gr);
                    }
                },
                0);
            break;
        case FX_HOLY_HEAL:
            fr.draw(
                ELEMENT_GLOW[5],
                [&](Mask& mk, int gr) {
                    // The column of light always spans rows 0 to 64; it widens 4 px per frame to
                    // 16 at frame 3 and narrows 3 px per frame from frame 5.
                    const double w = f < 4 ? 4 + 4 * f : 16 - 3 * (f - 4);
                    mk.rect(static_cast<int>(m - w / 2) - gr, 0, static_cast<int>(w) + 2 * gr, 64);
                },
                0);
            fr.draw(
                HEAL, [&](Mask& mk, int gr) { sparks(mk, m, m, 18, 6, f * 0.5, 2.5, gr); }, 0);
            break;
        case FX_DARK_MATTER:
            fr.draw(
                ELEMENT_GLOW[6],
                [&](Mask& mk, int gr) {
                    // Nine sparks fall inward 5 px per frame and turn backward until frame 5,
                    // while the core grows 1.5 px per frame.
                    if (f < 6) sparks(mk, m, m, 30 - 5 * f, 9, -f * 0.4, 2.5, gr);
                    mk.ellipse(m, m, 2 + 1.5 * f + gr, 2 + 1.5 * f + gr);
                },
                0);
            break;
        case FX_TIME_STOP:
            fr.draw(
                ELEMENT_GLOW[1],
                [&](Mask& mk, int gr) {
                    ring(mk, m, m, 24, 24, 3, gr);
                    // k = 0, 3, 6, 9 puts four small stars on the ring at 90 degree steps.
                    for (int k = 0; k < 12; k += 3)
                        star4(mk, m + std::cos(k * M_PI / 6) * 24, m + std::sin(k * M_PI / 6) * 24,
                              4, 1.5, gr);
                    // Both hands start pointing at -pi/2; the long thin hand turns 45 degrees per
                    // frame and the short thick one 11.25, a quarter as fast.
                    const double a = -M_PI / 2 + f * M_PI / 4, b = -M_PI / 2 + f * M_PI / 16;
                    mk.line(static_cast<int>(m), static_cast<int>(m),
                            static_cast<int>(m + std::cos(a) * 18),
                            static_cast<int>(m + std::sin(a) * 18), 1 + 2 * gr);
                    mk.line(static_cast<int>(m), static_cast<int>(m),
                            static_cast<int>(m + std::cos(b) * 11),
                            static_cast<int>(m + std::sin(b) * 11), 2 + 2 * gr);
                },
                0);
            break;
        case FX_GOLD:
            fr.draw(
                GOLD,
                [&](Mask& mk, int gr) {
                    for (int k = 0; k < 5; ++k) {
                        // Five coins 10 px apart fall 9 px per frame and wrap after 52 px from y
                        // 4, each 17 px behind the last.
                        const double x = m - 20 + 10 * k,
                                     y = 4 + std::fmod(9.0 * f + 17.0 * k, 52.0);
                        // The width switches between 4 and 2 px on alternate frames, out of step
                        // between neighbours, so the coins seem to spin.
                        mk.ellipse(x, y, (k + f) % 2 ? 4 + gr : 2 + gr, 4 + gr);
                    }
                },
                0);
            break;
        case FX_DIS_HEAT:
            fr.draw(
                CRIMSON,
                [&](Mask& mk, int gr) {
                    // The flame motif is drawn in crimson with spread 1, growing over four frames
                    // to 1.3 strength, which is larger than a normal burst.
                    motif(mk, 0, m, m + 6, std::min(1.0, (f + 1) / 4.0) * 1.3, 0, gr);
                },
                1);
            // From frame 4 a dark ring widens 6 px per frame from 10.
            if (f >= 4)
                fr.draw(
                    ELEMENT_GLOW[6],
                    [&](Mask& mk, int gr) {
                        ring(mk, m, m, 10 + 6 * (f - 4), 10 + 6 * (f - 4), 2, gr);
                    },
                    0);
            break;
        case FX_SFTB:
        // Any number that reaches special without a case of its own is painted this way.
        default:
            for (int k = 0; k < 4; ++k) {
                // Four orbs a quarter turn apart spin 0.7 rad per frame; their distance shrinks 2
                // px per frame to 14 at frame 4, drops to 12 on frame 5, then 4 px per frame to 8,
                // 4 and 0, when the orb is no longer drawn.
                const double a = f * 0.7 + k * M_PI / 2, d = f < 5 ? 22 - 2 * f : 12 - 4 * (f - 5);
                if (d > 0)
                    fr.draw(
                        ELEMENT_GLOW[k * 2],
                        [&](Mask& mk, int gr) {
                            mk.ellipse(m + std::cos(a) * d, m + std::sin(a) * d, 4 + gr, 4 + gr);
                        },
                        0);
            }
            // From frame 5 a star in ELEMENT_GLOW[7] grows 6 px per frame at the centre where the
            // orbs meet.
            if (f >= 5)
                fr.draw(
                    ELEMENT_GLOW[7],
                    [&](Mask& mk, int gr) { star4(mk, m, m, 10 + 6 * (f - 5), 3, gr); }, 0);
            break;
    }
}

void awakening(Frame& fr) {
    const double m = fr.mid();
    const int f = fr.f;
    fr.draw(
        CRIMSON,
        [&](Mask& mk, int gr) {
            // Everything ramps up over five frames to full size at frame 4.
            const double k = std::min(1.0, (f + 1) / 5.0);
            for (int j = -2; j <= 2; ++j) {
                // Five spikes 12 px apart stand on the fixed row y 90; the outer and centre ones
                // reach 50 px and the others 40, scaled by k, and odd frames add 4 px and tilt the
                // tips the other way so they flicker.
                const double x = m + j * 12, h = (40 + 10 * ((j + 3) % 2)) * k + (f % 2) * 4;
                mk.polygon(
                    {{x - 7 - gr, 90.0}, {x + (f % 2 ? 2 : -2), 90 - h - gr}, {x + 7 + gr, 90.0}});
            }
            // The ring at y 84 grows with k from 6 by 2 px to 36 by 10 px.
            ring(mk, m, 84, 30 * k + 6, 8 * k + 2, 3, gr);
        },
        1);
    // From frame 6 a dark burst of sparks and a ring spreads from the middle, 6 and 9 px per
    // frame.
    if (f >= 6)
        fr.draw(
            ELEMENT_GLOW[6],
            [&](Mask& mk, int gr) {
                sparks(mk, m, m, 14 + 6 * (f - 6), 8, f * 0.3, 3, gr);
                ring(mk, m, m, 10 + 9 * (f - 6), 10 + 9 * (f - 6), 2, gr);
            },
            0);
}

// Paints frame f of one effect: the shape goes into a fresh cell filled with KEY, which is then
// copied onto the sheet at the spot effectFrameRect gives.
void paintEffect(Canvas& c, const BattleEffect& e, int f) {
    int32_t r[4];
    // r[0] and r[1] are the top-left corner of this frame on the sheet, used for the blit at the
    // end.
    effectFrameRect(e, f, r);
    Canvas cell(e.w, e.h, KEY);
    // The cell is its own canvas, so the frame is painted at offset 0, 0 and only moved into place
    // by the blit.
    Frame fr{cell, 0, 0, e.w, f, e.frames};
    const int n = e.number;
    // Awakening is tested first so its number never falls into one of the ranges below; each later
    // test only checks an upper bound, relying on the tests before it, and bolt, burst and aura
    // pass their element as the offset from the range's first number.
    if (n == FX_AWAKENING)
        awakening(fr);
    else if (n < 15)
        physical(fr, n);
    else if (n < FX_BOLT_FIRST)
        ailment(fr, n);
    else if (n < FX_BOLT_FIRST + 8)
        bolt(fr, n - FX_BOLT_FIRST);
    else if (n < FX_BURST_FIRST)
        technique(fr, n);
    else if (n < FX_BURST_FIRST + 8)
        burst(fr, n - FX_BURST_FIRST);
    else if (n < FX_AURA_FIRST + 8)
        aura(fr, n - FX_AURA_FIRST);
    else
        special(fr, n);
    // The blit always runs after painting, so every frame's whole cell is copied onto the sheet.
    c.blit(cell, r[0], r[1]);
}

}  // namespace

// Builds the effect sheet: every frame of every effect row, then the banner strips, on a canvas
// first filled with KEY.
Canvas makeAnimations() {
    Canvas c(EFFECT_SHEET_W, EFFECT_SHEET_H, KEY);
    int count = 0;
    // battleEffectRows returns the table and writes its row count into count; a count of 0 leaves
    // only the banners.
    const BattleEffect* rows = battleEffectRows(&count);
    for (int i = 0; i < count; ++i)
        for (int f = 0; f < rows[i].frames; ++f) paintEffect(c, rows[i], f);
    // banners
    const char8_t* words[5] = {u8"逃走成功", u8"うまく逃げ切った！", u8"逃走失敗",
                               u8"回り込まれた！", u8"武器が成長した！"};
    // Five banners, one per 32 px slot from AT_BANNERS_Y; each band is 24 px tall, from 4 px into
    // the slot to 27, with gold lines on its first and last rows.
    for (int k = 0; k < 5; ++k) {
        const int y = layout::AT_BANNERS_Y + 32 * k;
        c.fill(0, y + 4, 320, 24, rgb(30, 24, 60));
        c.hline(0, 319, y + 4, rgb(220, 180, 90));
        c.hline(0, 319, y + 27, rgb(220, 180, 90));
        // u8s turns the char8_t literal into the std::string that the text functions take.
        const std::string s = u8s(words[k]);
        // The text is centred across 320 px: a 200 px wide line starts at (320 - 200) / 2 = 60, 5
        // px below the band's top.
        drawTextOutlined(c, (320 - textWidth(s, Font::Bold)) / 2, y + 9, s, Font::Bold,
                         rgb(255, 244, 210), rgb(40, 20, 10));
    }
    return c;
}

}  // namespace art
