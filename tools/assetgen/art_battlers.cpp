// The cast of chr64.enc: one 32 x 48 battler per playable character, facing left (the
// party stands on the right), with every frame the battle's animation lists read.
#include "tools/assetgen/art_battlers.h"

#include <cmath>

#include "tools/assetgen/art_layout.h"

namespace art {

namespace {

// Outline colour for every shaded part of the cast, also used for plain eyes and the pixels of
// shut eyes.
constexpr uint32_t kLine = rgb(24, 16, 30);
constexpr double kPi = 3.14159265358979;

enum class Weapon { Sword, GreatSword, Staff, Gun, Hammer, Dagger, Flame, Mace, IceBlade };
enum class Hair { Short, Spiky, Long, Hood, Bald, Cap, Tails, Messy };
enum class Outfit { Tunic, Armor, Robe, Coat, Apron, Dress };

// One cast member: row is the sheet row its frames go to, and the six colours are base colours
// turned into ramps when drawn. The flags after weapon default to false and are switched on by
// index in drawCast.
struct Battler {
    int row;
    uint32_t skin, hair, top, bottom, metal, magic;
    Hair style;
    Outfit outfit;
    Weapon weapon;
    bool caster = false, beard = false, stubble = false, horns = false, cape = false, aura = false,
         scar = false;
};

// Offsets from the rest stance for one frame. dx shifts the whole figure, while dy and crouch move
// hips, shoulders and head and leave the feet on row 44. lean pushes shoulders and head further
// than the hips, and stride spreads the feet. down swaps in the lying drawing.
struct Pose {
    double dx = 0, dy = 0, lean = 0;
    double arm = -60, weap = 50;  // degrees: 0 points forward (left), 90 up
    int stride = 0, crouch = 0;
    int glow = 0;  // 0 none, 1 small, 2 large
    bool shut = false, down = false, flash = false;
};

// Frame f's pose for a fighter. Frame 0 and any unlisted frame keep the rest pose. Negative dx
// moves the figure left, the way it faces. Frame 13 moves 3 px back with shut eyes and a flash
// outline, and frame 14 is drawn lying down.
Pose meleePose(int f) {
    Pose p;
    switch (f) {
        case 1:
            p.dy = 1, p.stride = 2;
            break;
        case 2:
            p.stride = -1, p.dx = -1;
            break;
        case 3:
            p.arm = 120, p.weap = 150, p.lean = 1, p.crouch = 1;
            break;
        case 4:
            p.arm = 60, p.weap = 85, p.lean = -2, p.dx = -2, p.stride = 2;
            break;
        case 5:
            // Full lunge. In body() the hips go to (12, 35), the shoulders to (7, 24) and the head
            // to (5.2, 16).
            p.arm = 0, p.weap = -25, p.lean = -4, p.dx = -4, p.stride = 4, p.crouch = 2;
            break;
        case 6:
            p.arm = -40, p.weap = 10, p.lean = -1, p.dx = -1, p.stride = 2;
            break;
        case 7:
            // A weapon angle past -120 makes body() paint the weapon before the arm, behind the
            // figure.
            p.arm = -130, p.weap = -160, p.lean = -2, p.crouch = 3, p.stride = 4;
            break;
        case 8:
            p.arm = 75, p.weap = 105, p.lean = -3, p.dy = -3, p.stride = 1;
            break;
        case 9:
            p.arm = 95, p.weap = 90, p.glow = 1;
            break;
        case 10:
            p.arm = 175, p.weap = 175, p.lean = -2, p.crouch = 2, p.stride = 3;
            break;
        case 11:
            p.arm = 0, p.weap = 0, p.lean = -5, p.dx = -5, p.stride = 5, p.crouch = 2;
            break;
        case 12:
            p.arm = 30, p.weap = 82, p.lean = 1, p.crouch = 2, p.stride = 2;
            break;
        case 13:
            p.arm = -95, p.weap = -70, p.lean = 4, p.dx = 3, p.shut = true, p.flash = true;
            break;
        case 14:
            p.down = true;
            break;
        case 15:
            p.arm = 100, p.weap = 95, p.dy = -1, p.glow = 1;
            break;
        default:
            break;
    }
    return p;
}

// Frames outside 3..7 are the melee poses, except that a gunner's frames 0..2 hold the gun low.
// Frames 3..7 restart from a rest Pose and read the tables at f - 3, so f must lie in 3..7 there.
Pose casterPose(int f, bool gun) {
    Pose p = meleePose(f);
    if (f < 3 || f > 7) {
        if (f <= 2 && gun) p.arm = -50, p.weap = -30;
        return p;
    }
    p = Pose{};
    if (gun) {
        // The gun's angle equals the arm's, so the barrel follows the arm. Frame 5 gives 4
        // degrees, nearly level, with dx 2 moving the gunner 2 px back.
        const double a[5] = {30, 0, 4, 40, 0};
        p.arm = a[f - 3], p.weap = a[f - 3];
        p.lean = f == 5 ? 1 : -1;
        p.dx = f == 5 ? 2 : 0;
        // No glow on frame 3, the large glow on frames 5 and 7, and the small one on frames 4 and
        // 6.
        p.glow = f == 3 ? 0 : (f == 5 || f == 7 ? 2 : 1);
        return p;
    }
    // The staff is held high on frames 3 and 7 and dropped to 5 degrees on frame 5. On frame 5 the
    // caster also leans 3 px forward and steps 2 px in.
    const double arm[5] = {105, 45, 5, 80, 110}, weap[5] = {95, 65, 15, 90, 95};
    p.arm = arm[f - 3], p.weap = weap[f - 3];
    p.lean = f == 5 ? -3 : (f == 3 ? 1 : 0);
    p.dx = f == 5 ? -2 : 0;
    p.dy = f == 7 ? -2 : 0;
    p.glow = f == 3 ? 0 : (f == 5 || f == 7 ? 2 : 1);
    return p;
}

struct Dir {
    double x, y;
};
// Both components are negated, so 0 degrees points left at (-1, 0) and 90 points up at (0, -1) on
// a canvas whose y grows downward. 45 gives about (-0.71, -0.71), up and forward.
Dir dir(double deg) {
    return {-std::cos(deg * kPi / 180), -std::sin(deg * kPi / 180)};
}

// Paints an outer ring from ramp shade 2, an inner disc from shade 3 and a near-white core of half
// the radius. Size 2 uses radius 4.5 and adds four sparkle pixels at 45, 135, 225 and 315 degrees,
// 7.5 px out. Any other size gives radius 2.5 and no sparkles.
void glowAt(Canvas& t, double x, double y, uint32_t c, int size) {
    const Ramp r = ramp(c);
    const double rad = size == 2 ? 4.5 : 2.5;
    t.ellipse(x, y, rad + 1, rad + 1, r[2]);
    t.ellipse(x, y, rad, rad, r[3]);
    t.ellipse(x, y, rad * 0.5, rad * 0.5, rgb(255, 255, 240));
    if (size == 2)
        for (int k = 0; k < 4; ++k) {
            const Dir d = dir(45 + 90 * k);
            t.set(static_cast<int>(x + d.x * (rad + 3)), static_cast<int>(y + d.y * (rad + 3)),
                  r[4]);
        }
}

// Draws b's weapon held at (hx, hy) and pointing along deg. Each shape is built in a 32 x 48 mask
// to match the canvas battler() paints on.
void weapon(Canvas& t, const Battler& b, double hx, double hy, double deg, int glow) {
    const Dir d = dir(deg);
    const Ramp metal = ramp(b.metal);
    // The blade runs back px behind the hand to len ahead of it. A highlight in the ramp's
    // brightest shade then runs from 3 to len - 1 along it.
    auto blade = [&](double len, int thick, double back) {
        Mask m(32, 48);
        m.line(static_cast<int>(hx - d.x * back), static_cast<int>(hy - d.y * back),
               static_cast<int>(hx + d.x * len), static_cast<int>(hy + d.y * len), thick);
        part(t, m, metal, 1, kLine, 4);
        t.line(static_cast<int>(hx + d.x * 3), static_cast<int>(hy + d.y * 3),
               static_cast<int>(hx + d.x * (len - 1)), static_cast<int>(hy + d.y * (len - 1)),
               metal[4]);
    };
    // n is d turned 90 degrees, so the guard crosses the blade 2 px up from the hand, half px to
    // each side.
    auto guard = [&](double half, uint32_t c) {
        const Dir n{-d.y, d.x};
        t.line(static_cast<int>(hx + d.x * 2 - n.x * half),
               static_cast<int>(hy + d.y * 2 - n.y * half),
               static_cast<int>(hx + d.x * 2 + n.x * half),
               static_cast<int>(hy + d.y * 2 + n.y * half), c);
    };
    // The tip lies 14 px from the hand and is used only by the staff's shaft and orb.
    const double tipX = hx + d.x * 14, tipY = hy + d.y * 14;
    switch (b.weapon) {
        case Weapon::Sword:
        case Weapon::IceBlade:
            blade(14, 1, 1);
            guard(2, ramp(b.magic)[2]);
            break;
        case Weapon::GreatSword:
            blade(18, 2, 2);
            guard(3, rgb(200, 30, 50));
            break;
        case Weapon::Dagger:
            blade(7, 1, 1);
            guard(1, ramp(b.magic)[1]);
            break;
        case Weapon::Staff: {
            Mask m(32, 48);
            m.line(static_cast<int>(hx - d.x * 6), static_cast<int>(hy - d.y * 6),
                   static_cast<int>(tipX), static_cast<int>(tipY), 1);
            part(t, m, ramp(rgb(150, 104, 60)), 1, kLine, 3);
            Mask orb(32, 48);
            // The orb is centred 2 px past the tip, 16 px from the hand.
            orb.ellipse(tipX + d.x * 2, tipY + d.y * 2, 2.2, 2.2);
            part(t, orb, ramp(b.magic), 1.5, kLine);
            break;
        }
        case Weapon::Gun: {
            Mask m(32, 48);
            m.line(static_cast<int>(hx - d.x * 2), static_cast<int>(hy - d.y * 2),
                   static_cast<int>(hx + d.x * 9), static_cast<int>(hy + d.y * 9), 2);
            m.rect(static_cast<int>(hx) - 1, static_cast<int>(hy), 2, 3);
            part(t, m, metal, 1, kLine, 4);
            t.set(static_cast<int>(hx + d.x * 5), static_cast<int>(hy + d.y * 5) - 1,
                  ramp(b.magic)[3]);
            break;
        }
        case Weapon::Hammer:
        case Weapon::Mace: {
            Mask m(32, 48);
            m.line(static_cast<int>(hx - d.x * 2), static_cast<int>(hy - d.y * 2),
                   static_cast<int>(hx + d.x * 11), static_cast<int>(hy + d.y * 11), 1);
            part(t, m, ramp(rgb(130, 90, 56)), 1, kLine, 3);
            Mask head(32, 48);
            const double cx = hx + d.x * 12, cy = hy + d.y * 12;
            // The hammer head is a quad 8 px across the shaft and 4.5 px along it, around the
            // point 12 px out. A mace gets a disc of radius 3 there.
            if (b.weapon == Weapon::Hammer) {
                const Dir n{-d.y, d.x};
                head.polygon({{cx - n.x * 4 - d.x * 2, cy - n.y * 4 - d.y * 2},
                              {cx + n.x * 4 - d.x * 2, cy + n.y * 4 - d.y * 2},
                              {cx + n.x * 4 + d.x * 2.5, cy + n.y * 4 + d.y * 2.5},
                              {cx - n.x * 4 + d.x * 2.5, cy - n.y * 4 + d.y * 2.5}});
            } else {
                head.ellipse(cx, cy, 3, 3);
            }
            part(t, head, metal, 1.5, kLine);
            break;
        }
        case Weapon::Flame:
            break;
    }
    // Flame has no object. A ball always sits 2 px from the hand, large only when the pose asks
    // for glow 2, so even glow 0 shows a small flame.
    if (b.weapon == Weapon::Flame) {
        glowAt(t, hx + d.x * 2, hy + d.y * 2, b.magic, glow == 2 ? 2 : 1);
        return;
    }
    if (glow) {
        // The glow sits at the weapon's end: 11 px out for the gun, 17 px for the staff (just past
        // its orb) and 15 px for the rest.
        const double len = b.weapon == Weapon::Gun ? 11 : (b.weapon == Weapon::Staff ? 17 : 15);
        glowAt(t, hx + d.x * len, hy + d.y * len, b.magic, glow);
    }
}

// The figure faces left, so +x is the back of the head. Every style except Bald starts with a cap
// of hair above the head.
void hairShape(Mask& m, const Battler& b, double hx, double hy) {
    if (b.style != Hair::Bald) m.ellipse(hx + 1.5, hy - 3, 6, 4);
    switch (b.style) {
        case Hair::Short:
            m.ellipse(hx + 3, hy, 3.5, 5);
            break;
        case Hair::Messy:
            m.ellipse(hx + 3, hy + 0.5, 4, 5.5);
            m.polygon({{hx - 5, hy - 3}, {hx - 7, hy + 1}, {hx - 3, hy - 1}});
            m.polygon({{hx + 5, hy - 5}, {hx + 9, hy - 3}, {hx + 6, hy - 1}});
            break;
        case Hair::Spiky:
            m.ellipse(hx + 3, hy, 3.5, 5);
            // Four spikes at 200, 160, 120 and 80 degrees fan from behind over the top. Each is 4
            // px wide at 3 px from (hx + 1, hy - 3) and narrows to a point 9 px out.
            for (int k = 0; k < 4; ++k) {
                const double a = 200 - 40.0 * k;
                const Dir d = dir(a);
                m.polygon({{hx + 1 + d.x * 3 - 2, hy - 3 + d.y * 3},
                           {hx + 1 + d.x * 9, hy - 3 + d.y * 9},
                           {hx + 1 + d.x * 3 + 2, hy - 3 + d.y * 3}});
            }
            break;
        case Hair::Long:
            m.ellipse(hx + 3, hy, 4, 6);
            m.polygon({{hx + 1, hy}, {hx + 7, hy}, {hx + 8, hy + 16}, {hx + 2, hy + 13}});
            break;
        case Hair::Tails:
            m.ellipse(hx + 3, hy, 4, 6);
            m.ellipse(hx + 7, hy + 5, 2.5, 6);
            break;
        case Hair::Hood:
            m.ellipse(hx + 1, hy - 0.5, 7, 7.5);
            m.polygon({{hx - 2, hy + 4}, {hx + 8, hy + 2}, {hx + 7, hy + 10}, {hx - 3, hy + 9}});
            break;
        case Hair::Bald:
            m.ellipse(hx + 4, hy + 1, 2.5, 3);
            break;
        case Hair::Cap:
            m.ellipse(hx + 3, hy + 0.5, 3.5, 4.5);
            // The brim is a 9 x 2 strip starting 8 px in front of the head.
            m.rect(static_cast<int>(hx) - 8, static_cast<int>(hy) - 3, 9, 2);
            break;
    }
}

// Places three anchors (hips, shoulders and head), which sit at (16, 33), (15, 22) and (14, 14) at
// rest. It then paints back to front so later parts cover earlier ones: cape, far arm, legs,
// boots, torso, trims, head, hair, face marks, and last the weapon arm.
void body(Canvas& t, const Battler& b, const Pose& p) {
    const double hipX = 16 + p.dx, hipY = 33 + p.crouch + p.dy;
    const double sx = 15 + p.dx + p.lean, sy = 22 + p.crouch + p.dy;
    // The head moves 1.2 times the lean, so a lean of -4 puts it 4.8 px forward against 4 px for
    // the shoulders.
    const double hx = 14 + p.dx + p.lean * 1.2, hy = 14 + p.crouch + p.dy;
    const Ramp top = ramp(b.top), bottom = ramp(b.bottom);
    // cape behind everything
    if (b.cape) {
        Mask cape(32, 48);
        cape.polygon({{sx + 1, sy}, {sx + 6, sy}, {hipX + 10 + p.lean * -0.5, 42}, {hipX + 2, 41}});
        // An armored wearer's cape takes the magic colour. Others take the top colour mixed
        // halfway with a dark red.
        part(t, cape, ramp(b.outfit == Outfit::Armor ? b.magic : mix(b.top, rgb(120, 20, 40), 0.5)),
             2, kLine);
    }
    // back arm
    Mask back(32, 48);
    back.line(static_cast<int>(sx + 3), static_cast<int>(sy + 2),
              static_cast<int>(sx + 5 - p.lean * 0.5), static_cast<int>(sy + 10), 2);
    // The far arm is shaded from the top's darker shade so it reads as behind the body.
    part(t, back, ramp(top[1]), 1, kLine, 3);
    // legs
    Mask legs(32, 48);
    // The near foot moves stride / 2 (integer division) and the far foot the full stride the other
    // way. Stride 4 puts the feet at hipX + 5 and hipX - 7.
    legs.line(static_cast<int>(hipX + 2), static_cast<int>(hipY),
              static_cast<int>(hipX + 3 + p.stride / 2), 44, 3);
    legs.line(static_cast<int>(hipX - 2), static_cast<int>(hipY),
              static_cast<int>(hipX - 3 - p.stride), 44, 3);
    part(t, legs, bottom, 1.5, kLine);
    Mask boots(32, 48);
    boots.rect(static_cast<int>(hipX + 2 + p.stride / 2), 43, 4, 3);
    boots.rect(static_cast<int>(hipX - 5 - p.stride), 43, 4, 3);
    part(t, boots, ramp(mix(b.bottom, rgb(50, 36, 30), 0.6)), 1, kLine, 3);
    // torso and skirt
    Mask torso(32, 48);
    torso.polygon({{sx - 5, sy}, {sx + 5, sy}, {hipX + 5, hipY + 1}, {hipX - 5, hipY + 1}});
    // The robe's skirt reaches row 43 and the dress's stops at row 39. Its front edge reaches
    // further forward with the stride.
    if (b.outfit == Outfit::Robe || b.outfit == Outfit::Dress)
        torso.polygon({{hipX - 5, hipY - 2},
                       {hipX + 5, hipY - 2},
                       {hipX + 8, 43.0 - (b.outfit == Outfit::Dress ? 4 : 0)},
                       {hipX - 7 - p.stride * 0.5, 43.0 - (b.outfit == Outfit::Dress ? 4 : 0)}});
    if (b.outfit == Outfit::Coat)
        torso.polygon({{hipX - 4, hipY - 2}, {hipX + 5, hipY - 2}, {hipX + 8, 41}, {hipX + 1, 40}});
    part(t, torso, top, 2.5, kLine);
    // belt and trims
    t.hline(static_cast<int>(hipX - 4), static_cast<int>(hipX + 4), static_cast<int>(hipY - 1),
            ramp(b.magic)[1]);
    if (b.outfit == Outfit::Apron) {
        Mask apron(32, 48);
        apron.polygon(
            {{sx - 4, sy + 4}, {sx + 1, sy + 4}, {hipX + 1, hipY + 7}, {hipX - 6, hipY + 7}});
        part(t, apron, ramp(b.magic), 1.5, kLine, 3);
    }
    if (b.outfit == Outfit::Armor) {  // round pauldrons over the shoulders
        Mask plate(32, 48);
        plate.ellipse(sx + 3, sy + 1, 3, 2.5);
        plate.ellipse(sx - 3, sy + 2, 3.5, 3);
        part(t, plate, ramp(b.metal), 2, kLine);
    }
    // head
    Mask head(32, 48);
    head.ellipse(hx, hy, 5.5, 6);
    part(t, head, ramp(b.skin), 2, kLine, 4);
    Mask hair(32, 48);
    hairShape(hair, b, hx, hy);
    // keep the face open
    Mask face(32, 48);
    face.ellipse(hx - 2, hy + 1.5, 4.5, 4.2);
    // Cutting the face out of the hair mask keeps hoods and hair from covering it.
    if (b.style != Hair::Bald) hair.subtract(face);
    part(t, hair, ramp(b.hair), 2, kLine);
    if (b.style == Hair::Hood) {  // a fringe of fair hair under the hood
        const Ramp fringe = ramp(b.magic);
        t.hline(static_cast<int>(hx) - 5, static_cast<int>(hx), static_cast<int>(hy) - 2,
                fringe[2]);
        t.hline(static_cast<int>(hx) - 5, static_cast<int>(hx) - 3, static_cast<int>(hy) - 1,
                fringe[1]);
    }
    if (b.horns) {
        t.line(static_cast<int>(hx + 2), static_cast<int>(hy - 6), static_cast<int>(hx + 4),
               static_cast<int>(hy - 10), rgb(60, 40, 60));
        t.line(static_cast<int>(hx - 2), static_cast<int>(hy - 6), static_cast<int>(hx - 3),
               static_cast<int>(hy - 9), rgb(80, 60, 80));
    }
    // The eyes sit 4 px and 1 px left of the head centre and 1 px below it. They turn red on a
    // battler with aura.
    const int ex = static_cast<int>(hx) - 4, ey = static_cast<int>(hy) + 1;
    const uint32_t eye = b.aura ? rgb(240, 40, 50) : kLine;
    if (p.shut) {
        t.set(ex, ey, kLine), t.set(ex + 1, ey, kLine), t.set(ex + 3, ey, kLine);
    } else {
        t.fill(ex, ey - 1, 1, 2, eye);
        t.fill(ex + 3, ey - 1, 1, 2, eye);
    }
    t.set(ex + 1, ey + 3, ramp(b.skin)[0]);
    if (b.beard) {
        Mask beard(32, 48);
        beard.ellipse(hx - 2, hy + 5, 3.5, 2.5);
        part(t, beard, ramp(b.hair), 1, kLine, 3);
    }
    if (b.scar) t.line(ex + 2, ey - 2, ex + 4, ey + 1, rgb(170, 80, 70));
    // Stubble is three pixels 2 px apart, with the middle one a row lower.
    if (b.stubble)
        for (int k = 0; k < 3; ++k) t.set(ex + k * 2, ey + 4 + (k == 1), ramp(b.hair)[1]);
    // weapon arm over the body
    const double shx = sx - 2, shy = sy + 2;
    // The hand is 6 px from the shoulder along p.arm. The default -60 gives dir (-0.5, 0.87),
    // which puts the hand 3 px forward and 5.2 px below the shoulder.
    const Dir a = dir(p.arm);
    const double handX = shx + a.x * 6, handY = shy + a.y * 6;
    // Melee frames 3, 7 and 10 angle the weapon past 120 degrees, pointing it behind the figure.
    const bool behind = p.weap > 120 || p.weap < -120;
    if (behind) weapon(t, b, handX, handY, p.weap, p.glow);
    Mask arm(32, 48);
    arm.line(static_cast<int>(shx), static_cast<int>(shy), static_cast<int>(handX),
             static_cast<int>(handY), 2);
    part(t, arm, top, 1, kLine, 3);
    if (!behind) weapon(t, b, handX, handY, p.weap, p.glow);
    // The hand is painted last, over the grip.
    Mask hand(32, 48);
    hand.ellipse(handX, handY, 1.5, 1.5);
    part(t, hand, ramp(b.skin), 1, kLine, 3);
}

// Draws a fixed lying figure with the head at x 6 and the legs to the right. The weapon lies as a
// line along row 46, and no pose shift is applied.
void downed(Canvas& t, const Battler& b) {
    const Ramp top = ramp(b.top);
    Mask legs(32, 48);
    legs.rect(17, 42, 12, 3);
    part(t, legs, ramp(b.bottom), 1, kLine);
    Mask torso(32, 48);
    torso.ellipse(13, 42, 6, 3.5);
    if (b.outfit == Outfit::Robe || b.outfit == Outfit::Dress)
        torso.polygon({{14, 39}, {24, 39}, {26, 46}, {14, 46}});
    part(t, torso, top, 2, kLine);
    Mask head(32, 48);
    head.ellipse(6, 42, 4, 4);
    part(t, head, ramp(b.skin), 1.5, kLine);
    Mask hair(32, 48);
    hair.ellipse(5, 40, 4.5, 3);
    hair.ellipse(3, 42, 2, 3.5);
    part(t, hair, ramp(b.hair), 1.5, kLine);
    t.set(7, 43, kLine), t.set(8, 43, kLine);
    Mask w(32, 48);
    w.line(12, 46, 27, 46, 1);
    part(t, w, ramp(b.weapon == Weapon::Staff ? rgb(150, 104, 60) : b.metal), 1, kLine, 3);
}

// Each frame is painted on its own KEY-filled 32 x 48 canvas, then copied to (x, y) of c.
void battler(Canvas& c, int x, int y, const Battler& b, int frame) {
    Canvas t(32, 48, KEY);
    const Pose p = b.caster ? casterPose(frame, b.weapon == Weapon::Gun) : meleePose(frame);
    if (p.down) {
        downed(t, b);
    } else {
        body(t, b, p);
    }
    // The outlines trace the finished figure's opaque pixels, and the flash outline is painted
    // after the aura's.
    if (b.aura) t.outlineOpaque(0, 0, 32, 48, rgb(140, 20, 60));
    if (p.flash) t.outlineOpaque(0, 0, 32, 48, rgb(255, 236, 220));
    c.blit(t, x, y);
}

}  // namespace

// Each battler's frames 0 to CHR_CAST_FRAMES - 1 fill columns of width CHR_CAST_CELL_W along its
// row.
void drawCast(Canvas& c) {
    using namespace layout;
    const uint32_t pale = rgb(236, 220, 210), fair = rgb(246, 214, 186), tan = rgb(214, 168, 128);
    std::vector<Battler> cast = {
        {CHR_ROW_FORE, pale, rgb(46, 40, 58), rgb(96, 100, 120), rgb(60, 60, 80),
         rgb(190, 196, 210), rgb(150, 160, 200), Hair::Messy, Outfit::Tunic, Weapon::Sword},
        {CHR_ROW_AKOSU, tan, rgb(112, 98, 84), rgb(120, 90, 60), rgb(80, 70, 60),
         rgb(160, 164, 176), rgb(150, 60, 40), Hair::Short, Outfit::Armor, Weapon::Sword},
        {CHR_ROW_MILFI, fair, rgb(236, 236, 244), rgb(236, 236, 244), rgb(90, 130, 200),
         rgb(230, 200, 90), rgb(255, 230, 120), Hair::Hood, Outfit::Robe, Weapon::Staff},
        {CHR_ROW_NOEL, fair, rgb(60, 86, 150), rgb(50, 70, 130), rgb(40, 40, 60),
         rgb(150, 150, 170), rgb(110, 200, 250), Hair::Short, Outfit::Coat, Weapon::Gun},
        {CHR_ROW_DORGAN, rgb(170, 120, 92), rgb(120, 60, 36), rgb(110, 80, 60), rgb(70, 60, 50),
         rgb(140, 140, 150), rgb(120, 86, 50), Hair::Bald, Outfit::Apron, Weapon::Hammer},
        {CHR_ROW_SION, fair, rgb(206, 212, 228), rgb(50, 60, 90), rgb(40, 40, 60),
         rgb(200, 230, 250), rgb(80, 90, 140), Hair::Long, Outfit::Armor, Weapon::IceBlade},
        {CHR_ROW_GRAN, tan, rgb(236, 236, 236), rgb(80, 70, 130), rgb(60, 50, 100),
         rgb(150, 110, 60), rgb(170, 120, 255), Hair::Bald, Outfit::Robe, Weapon::Staff},
        {CHR_ROW_SERES, rgb(240, 210, 214), rgb(130, 70, 170), rgb(50, 30, 60), rgb(40, 30, 50),
         rgb(200, 60, 70), rgb(255, 120, 40), Hair::Long, Outfit::Dress, Weapon::Flame},
        {CHR_ROW_FIN, fair, rgb(150, 90, 50), rgb(90, 140, 110), rgb(236, 230, 210),
         rgb(200, 200, 210), rgb(236, 230, 210), Hair::Tails, Outfit::Dress, Weapon::Dagger},
        {CHR_ROW_MARVEL, tan, rgb(130, 40, 50), rgb(150, 100, 40), rgb(80, 60, 40),
         rgb(200, 180, 90), rgb(230, 200, 90), Hair::Cap, Outfit::Coat, Weapon::Mace},
        {CHR_ROW_MAKE, fair, rgb(190, 60, 50), rgb(60, 70, 120), rgb(200, 60, 60),
         rgb(200, 210, 240), rgb(230, 200, 90), Hair::Spiky, Outfit::Tunic, Weapon::Sword},
        {CHR_ROW_FORE_AWAKENED, pale, rgb(30, 24, 40), rgb(40, 30, 50), rgb(30, 24, 36),
         rgb(70, 60, 80), rgb(220, 40, 60), Hair::Messy, Outfit::Coat, Weapon::GreatSword},
    };
    // The flags are set by position in the list above, so reordering or inserting entries changes
    // who gets them.
    cast[1].scar = cast[1].stubble = true;  // as on his face
    cast[2].caster = cast[3].caster = cast[6].caster = true;
    cast[4].beard = cast[6].beard = true;
    cast[5].cape = true;
    cast[7].horns = true;
    cast[11].aura = cast[11].cape = true;
    for (const Battler& b : cast)
        for (int f = 0; f < CHR_CAST_FRAMES; ++f)
            battler(c, CHR_CAST_CELL_W * f, CHR_CAST_CELL_H * b.row, b, f);
}

// Paints the cast, the monsters, the 64-px families and the 96-px bosses onto one sheet.
Canvas makeBattleSprites() {
    Canvas c(layout::CHR_SHEET_W, layout::CHR_SHEET_H, KEY);
    drawCast(c);
    drawMonsters(c);
    drawBigMonsters(c);
    drawBosses(c);
    // Sion as a foe stands on the enemies' side: his row again with every cell mirrored,
    // so that he faces the party as the monsters do.
    using namespace layout;
    // Source and destination are the same canvas, so this copy must come after drawCast has
    // painted Sion's row.
    for (int f = 0; f < CHR_CAST_FRAMES; ++f)
        c.blit(c, CHR_CAST_CELL_W * f, CHR_CAST_CELL_H * CHR_ROW_SION, CHR_CAST_CELL_W,
               CHR_CAST_CELL_H, CHR_CAST_CELL_W * f, CHR_CAST_CELL_H * CHR_ROW_SION_FOE, true);
    return c;
}

}  // namespace art
