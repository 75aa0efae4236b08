// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/assetgen/art_vuve.h"

namespace art {

namespace {

// Fixed working grid size; every pass scans all 80 x 60 cells, and only the top-left w x h is
// returned.
constexpr int GW = 80, GH = 60;
// Direction k: 0 up, 1 down, 2 left, 3 right; each loop over k tries them in that order.
const int kDx[4] = {0, 0, -1, 1}, kDy[4] = {-1, 1, 0, 0};

// Rock is 0. at() does no bounds check, while get() reads any cell outside the grid as 0, so a
// rule that looks past an edge sees rock.
struct Grid {
    std::vector<int> v = std::vector<int>(GW * GH, 0);
    int& at(int x, int y) { return v[static_cast<size_t>(y) * GW + x]; }
    int get(int x, int y) const { return x < 0 || y < 0 || x >= GW || y >= GH ? 0 : v[static_cast<size_t>(y) * GW + x]; }
};

// Test codes of the corner rules: 1 floor, -1 not floor, 0 anything, t: equals F + t.
bool test(const Grid& g, int x, int y, int code, int f) {
    const int v = g.get(x, y);
    // The bounds test keeps an outside cell from counting as floor even though get() gives 0
    // there.
    const bool floor = x >= 0 && y >= 0 && x < GW && y < GH && v == f;
    if (code == 0) return true;
    if (code == 1) return floor;
    if (code == -1) return !floor;
    return v == f + code;
}

}  // namespace

// Needs w > 2 and h > 4, since the start position is taken modulo w - 2 and h - 4.
ShapedFloor shapeFloor(int f, int w, int h, uint32_t seed) {
    uint32_t state = seed;
    // Linear congruential step; each call yields 15 bits (0..32767), so the same seed always
    // carves the same maze.
    auto rnd = [&state]() {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    Grid carve, mark;
    // Start node: x in 1..w-2, y in 3..h-2.
    int x = 1 + rnd() % (w - 2), y = 3 + rnd() % (h - 4);
    const int sx = x, sy = y;
    // In carve, 5 marks cells on the current path (a node or corridor not yet backed out of), and
    // f marks finished cells.
    carve.at(x, y) = 5;
    mark.at(x, y) = 2;
    bool goal = false, chest = false;
    for (;;) {
        int cands[4], n = 0;
        for (int k = 0; k < 4; ++k) {
            // Nodes sit 3 columns or 5 rows apart; a candidate is an uncarved node inside x
            // 1..w-2, y 3..h-2.
            const int ax = x + 3 * kDx[k], ay = y + 5 * kDy[k];
            if (ax >= 1 && ax <= w - 2 && ay >= 3 && ay <= h - 2 && carve.get(ax, ay) == 0) cands[n++] = k;
        }
        if (n > 0) {
            const int k = cands[rnd() % n];
            // Carves the whole corridor up to and including the new node, leaving all of it at 5.
            const int len = kDy[k] ? 5 : 3;
            for (int i = 0; i < len; ++i) {
                x += kDx[k], y += kDy[k];
                carve.at(x, y) = 5;
            }
            continue;
        }
        // Dead end: the first one reached gets the goal mark. One later dead end other than the
        // start gets the chest, if exactly three of its neighbours with x <= w-2 and y <= h-2 are
        // rock.
        if (!goal) {
            mark.at(x, y) = 3;
            goal = true;
        } else if (!chest && !(x == sx && y == sy)) {
            int rock = 0;
            for (int k = 0; k < 4; ++k) {
                const int nx = x + kDx[k], ny = y + kDy[k];
                if (nx <= w - 2 && ny <= h - 2 && carve.get(nx, ny) == 0) ++rock;
            }
            if (rock == 3) {
                mark.at(x, y) = 4;
                chest = true;
            }
        }
        // Finishes this node, then steps back along the neighbouring corridor still at 5. Finished
        // corridors are already f, so the way back leads toward the node this one was reached
        // from.
        carve.at(x, y) = f;
        int back = -1;
        for (int k = 0; k < 4 && back < 0; ++k) {
            const int nx = x + kDx[k], ny = y + kDy[k];
            if (nx >= 1 && nx <= w - 2 && ny >= 1 && ny <= h - 2 && carve.get(nx, ny) == 5) back = k;
        }
        // No neighbour at 5 means the walk is back at the start with nothing left to carve.
        if (back < 0) break;
        const int len = kDy[back] ? 5 : 3;
        for (int i = 1; i <= len; ++i) {
            x += kDx[back], y += kDy[back];
            // Corridor cells become floor; the last step lands on the previous node, which stays 5
            // and is searched again for candidates.
            if (i < len) carve.at(x, y) = f;
        }
    }
    // Turns any cell still at 5 into floor.
    for (int& v : carve.v)
        if (v == 5) v = f;

    Grid g = carve;
    auto isFloor = [&](const Grid& gr, int cx, int cy) { return test(gr, cx, cy, 1, f); };
    auto passA = [&]() {
        // Reads from a snapshot, so walls placed in this pass don't trigger more walls.
        const Grid old = g;
        // Each rule is {dx, dy, tile offset}: if the cell at that offset is floor, a non-floor
        // cell gets f + offset. Later rules win, so rock with floor both to its right (f-98) and
        // directly below ends as f-38.
        const int rules[6][3] = {{1, 0, -98}, {-1, 0, -100}, {0, -1, -119}, {0, 3, -79}, {0, 2, -58}, {0, 1, -38}};
        for (int cy = 0; cy < GH; ++cy)
            for (int cx = 0; cx < GW; ++cx) {
                if (isFloor(old, cx, cy)) continue;
                for (const auto& r : rules)
                    if (isFloor(old, cx + r[0], cy + r[1])) g.at(cx, cy) = f + r[2];
            }
    };
    // The 3 x 3 neighbourhood for passB, starting with the row below (dy = 1).
    const int offs[9][2] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    auto passB = [&]() {
        const Grid old = g;
        // Each rule holds a tile offset, the dx, dy of a cell that must be floor, then nine test
        // codes matched against offs. Any cell may match, floor included, and the last matching
        // rule sets the tile.
        static const int rules[16][12] = {
            {-120, -1, -1, 0, 0, 0, 1, -1, 0, 1, 1, 0},       {-118, 1, -1, 0, 0, 0, 0, -1, 1, 0, 1, 1},
            {-80, 0, 3, 1, -58, -1, 1, -1, -1, 0, -1, 0},     {-78, 0, 3, -1, -58, 1, -1, -1, 1, 0, -1, 0},
            {-80, 0, 3, 0, -58, -1, -58, -1, -1, 0, -1, 0},   {-78, 0, 3, -1, -58, 0, -1, -1, -58, 0, -1, 0},
            {-80, 0, 3, 0, -58, -1, -38, -1, -1, 0, -1, 0},   {-78, 0, 3, -1, -58, 0, -1, -1, -38, 0, -1, 0},
            {-100, -1, 1, 1, -100, -1, -1, -1, -1, -58, -1, -1}, {-98, 1, 1, -1, -98, 1, -1, -1, -1, -1, -1, -58},
            {-100, -1, 1, 1, -80, -1, -1, -1, -1, -58, -1, -1},  {-98, 1, 1, -1, -78, 1, -1, -1, -1, -1, -1, -58},
            {-100, -1, 2, -38, -100, -1, -58, -1, -1, -1, -1, -1}, {-98, 1, 2, -1, -98, -38, -1, -1, -58, -1, -1, -1},
            {-100, -1, 2, -38, -80, -1, -58, -1, -1, -1, -1, -1},  {-98, 1, 2, -1, -78, -38, -1, -1, -58, -1, -1, -1},
        };
        for (int cy = 0; cy < GH; ++cy)
            for (int cx = 0; cx < GW; ++cx)
                for (const auto& r : rules) {
                    if (!isFloor(old, cx + r[1], cy + r[2])) continue;
                    bool ok = true;
                    for (int i = 0; i < 9 && ok; ++i) ok = test(old, cx + offs[i][0], cy + offs[i][1], r[3 + i], f);
                    if (ok) g.at(cx, cy) = f + r[0];
                }
    };
    auto passC = [&]() {
        static const int rules[16][10] = {
            {-103, 0, 0, 0, 0, 0, -79, 0, -98, 0},  {-103, 0, 0, 0, 0, 0, -79, 0, -78, 0},
            {-103, 0, 0, 0, 0, 0, -78, 0, -98, 0},  {-103, 0, 0, 0, 0, 0, -78, 0, -78, 0},
            {-63, 0, -98, 0, 0, 0, -119, 0, 0, 0},  {-63, 0, -98, 0, 0, 0, -118, 0, 0, 0},
            {-63, 0, -118, 0, 0, 0, -119, 0, 0, 0}, {-63, 0, -118, 0, 0, 0, -118, 0, 0, 0},
            {-101, 0, 0, 0, -79, 0, 0, 0, -100, 0}, {-101, 0, 0, 0, -79, 0, 0, 0, -80, 0},
            {-101, 0, 0, 0, -80, 0, 0, 0, -100, 0}, {-101, 0, 0, 0, -80, 0, 0, 0, -80, 0},
            {-61, 0, -100, 0, -119, 0, 0, 0, 0, 0}, {-61, 0, -100, 0, -120, 0, 0, 0, 0, 0},
            {-61, 0, -120, 0, -119, 0, 0, 0, 0, 0}, {-61, 0, -120, 0, -120, 0, 0, 0, 0, 0},
        };
        // Unlike offs, this runs row by row from the top.
        const int pos[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        // passC reads g while writing it, so a tile set earlier in the scan can make a later cell
        // match.
        for (int cy = 0; cy < GH; ++cy)
            for (int cx = 0; cx < GW; ++cx) {
                bool allRock = true;
                for (const auto& p : pos) allRock = allRock && g.get(cx + p[0], cy + p[1]) == 0;
                if (allRock) continue;
                // Codes here are exact: 0 matches anything, and any other value needs f + code.
                for (const auto& r : rules) {
                    bool ok = true;
                    for (int i = 0; i < 9 && ok; ++i)
                        ok = r[1 + i] == 0 || g.get(cx + pos[i][0], cy + pos[i][1]) == f + r[1 + i];
                    if (ok) g.at(cx, cy) = f + r[0];
                }
            }
    };
    // passB can put a tile on a floor cell (its first rule needs the centre to be floor). passA
    // therefore runs again to wall the changed floor, then passB runs again, and passC runs last.
    passA();
    passB();
    passA();
    passB();
    passC();

    ShapedFloor out;
    out.w = w;
    out.h = h;
    // Copies the top-left w x h of the grid, row by row, into tiles.
    for (int cy = 0; cy < h; ++cy)
        for (int cx = 0; cx < w; ++cx) out.tiles.push_back(g.get(cx, cy));
    return out;
}

}  // namespace art
