#!/usr/bin/env python3
"""Figures of the monsters' battle sprites, read from a generated tree.

    python3 tools/assetgen/monster_figures.py BUILD_DIR [--contact OUT.png]

Reads BUILD_DIR/material/picture/enc/chr64.enc and the monster rows of
content/units/monsters*.toml and prints:

- silhouettes: the opaque shapes of the rows' idle frames; two rows share a silhouette
  when their shapes (cells of one size, compared in place) differ in fewer than 12 % of
  the pixels either covers;
- recolours: per silhouette, how many different colourings of it the rows use, less one;
- rows that use exactly the sprite of another row;
- heights: the opaque height of the idle frame of every ordinary monster (anim 魔物);
- clipping: every frame of every monster cell with an opaque pixel in an edge column or
  row of its cell.

--contact OUT.png writes every monster row's idle and strike frames, three times
enlarged, with the row's id under it, twenty rows a page (OUT_1.png, OUT_2.png...);
opaque pixels on a cell's edge are painted red.
"""
import glob
import os
import struct
import sys
import tomllib
import zlib

KEY = 0xFE01FE
SAME = 0.12  # below this share of differing pixels two shapes count as one silhouette


def decode_enc(data):
    size, enc_size, esc = struct.unpack_from("<III", data, 0)
    esc &= 255
    out = bytearray()
    i, end = 12, enc_size
    while i < end:
        b = data[i]
        if b != esc:
            out.append(b)
            i += 1
            continue
        n = data[i + 1]
        if n == esc:
            out.append(esc)
            i += 2
            continue
        d = n if n < esc else n - 1
        length = data[i + 2]
        start = len(out) - d
        out += out[start:start + length]
        i += 3
    return bytes(out[:size])


class Picture:
    def __init__(self, bmp):
        w, h = struct.unpack_from("<ii", bmp, 18)
        off = struct.unpack_from("<I", bmp, 10)[0]
        row = (w * 3 + 3) & ~3
        self.w, self.h = w, h
        px = [0] * (w * h)
        for y in range(h):
            base = off + row * (h - 1 - y)
            line = bmp[base:base + w * 3]
            for x in range(w):
                b, g, r = line[3 * x], line[3 * x + 1], line[3 * x + 2]
                px[y * w + x] = (r << 16) | (g << 8) | b
        self.px = px

    def cell(self, x0, y0, w, h):
        return tuple(self.px[(y0 + y) * self.w + x0 + x] for y in range(h) for x in range(w))


def monster_rows(root):
    rows = []
    for f in sorted(glob.glob(os.path.join(root, "content/units/monsters*.toml"))):
        with open(f, "rb") as fh:
            for u in tomllib.load(fh)["unit"]:
                rows.append(u)
    return sorted(rows, key=lambda u: u["id"])


def frames_of(u):
    return 16 if u.get("anim") not in ("魔物", "大物") else 6


def shape(px):
    return tuple(p != KEY for p in px)


def differs(a, b):
    union = sum(1 for x, y in zip(a, b) if x or y)
    diff = sum(1 for x, y in zip(a, b) if x != y)
    return union == 0 or diff / union >= SAME


def height(px, w, h):
    ys = [i // w for i, p in enumerate(px) if p != KEY]
    return (max(ys) - min(ys) + 1) if ys else 0


def write_png(path, w, h, px):
    raw = b"".join(b"\0" + b"".join(struct.pack(">I", p)[1:] for p in px[y * w:(y + 1) * w]) for y in range(h))

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)

    with open(path, "wb") as fh:
        fh.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                 chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


def contact(path, chr64, rows):
    k, cw, ch = 3, 96 * 2 + 4, 96 + 12
    cols = 5
    lines = (len(rows) + cols - 1) // cols
    W, H = cols * cw * k, lines * ch * k
    px = [0x303038] * (W * H)

    def put(x, y, c):
        for j in range(k):
            base = (y * k + j) * W + x * k
            for i in range(k):
                px[base + i] = c

    for n, u in enumerate(rows):
        w, h = u["cell"]
        col, row = u["sheet"]
        ox, oy = (n % cols) * cw, (n // cols) * ch
        strike = 4 if frames_of(u) == 6 else 5
        for slot, f in enumerate((0, strike)):
            cell = chr64.cell((col + f) * w, row * h, w, h)
            for y in range(h):
                for x in range(w):
                    p = cell[y * w + x]
                    edge = x in (0, w - 1) or y in (0, h - 1)
                    if p != KEY:
                        put(ox + slot * 98 + x, oy + 96 - h + y, 0xFF0000 if edge else p)
                    elif edge:
                        put(ox + slot * 98 + x, oy + 96 - h + y, 0x505060)
        for d, ch_ in enumerate(str(u["id"])):
            bits = DIGITS[int(ch_)]
            for j in range(5):
                for i in range(3):
                    if bits[j * 3 + i] == "1":
                        put(ox + 2 + d * 4 + i, oy + 99 + j, 0xFFFFFF)
    write_png(path, W, H, px)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = sys.argv[1]
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with open(os.path.join(build, "material/picture/enc/chr64.enc"), "rb") as fh:
        chr64 = Picture(decode_enc(fh.read()))
    rows = monster_rows(root)

    idle = {}
    for u in rows:
        w, h = u["cell"]
        col, row = u["sheet"]
        idle[u["id"]] = (w, h, chr64.cell(col * w, row * h, w, h))

    # Silhouettes: rows joined when their idle shapes are near enough (union-find).
    parent = {u["id"]: u["id"] for u in rows}

    def find(a):
        while parent[a] != a:
            parent[a] = parent[parent[a]]
            a = parent[a]
        return a

    ids = [u["id"] for u in rows]
    shapes = {i: shape(idle[i][2]) for i in ids}
    for a in range(len(ids)):
        for b in range(a + 1, len(ids)):
            ia, ib = ids[a], ids[b]
            if idle[ia][:2] == idle[ib][:2] and not differs(shapes[ia], shapes[ib]):
                parent[find(ia)] = find(ib)
    groups = {}
    for i in ids:
        groups.setdefault(find(i), []).append(i)
    exact_shapes = len(set((idle[i][:2], shapes[i]) for i in ids))
    print(f"monster rows: {len(rows)}")
    print(f"distinct sprite cells: {len(set((idle[i][:2], idle[i][2]) for i in ids))}")
    print(f"silhouettes (shapes differing in >= {int(SAME * 100)} %): {len(groups)} (exactly equal shapes: {exact_shapes})")

    worst = 0
    shared = []
    for g in groups.values():
        colourings = len(set(idle[i][2] for i in g))
        worst = max(worst, colourings - 1)
        if len(g) > 1:
            shared.append((colourings - 1, g))
    print(f"most recolours of one silhouette: {worst}")
    for rec, g in sorted(shared, reverse=True):
        print(f"  {rec} recolour(s) over rows {' '.join(map(str, g))}")

    seen, reused = {}, []
    for i in ids:
        key = (idle[i][:2], idle[i][2])
        if key in seen:
            reused.append((i, seen[key]))
        else:
            seen[key] = i
    print(f"rows using exactly another row's sprite: {len(reused)}"
          + ("" if not reused else " (" + ", ".join(f"{a}={b}" for a, b in reused) + ")"))

    hs = sorted((height(idle[u["id"]][2], *idle[u["id"]][:2]), u["id"]) for u in rows if u.get("anim") == "魔物")
    if hs:
        values = [h for h, _ in hs]
        print(f"ordinary monster heights: min {values[0]} (row {hs[0][1]}), median {values[len(values) // 2]}, "
              f"max {values[-1]} (row {hs[-1][1]}); outside 24..44: {sum(1 for v in values if v < 24 or v > 44)}")

    clipped_frames, clipped_cells = 0, []
    done = set()
    for u in rows:
        w, h = u["cell"]
        col, row = u["sheet"]
        for f in range(frames_of(u)):
            x0, y0 = (col + f) * w, row * h
            if (x0, y0, w, h) in done:
                continue
            done.add((x0, y0, w, h))
            px = chr64.cell(x0, y0, w, h)
            sides = []
            if any(px[y * w] != KEY for y in range(h)):
                sides.append("left")
            if any(px[y * w + w - 1] != KEY for y in range(h)):
                sides.append("right")
            if any(px[x] != KEY for x in range(w)):
                sides.append("top")
            if any(px[(h - 1) * w + x] != KEY for x in range(w)):
                sides.append("bottom")
            if sides:
                clipped_frames += 1
                clipped_cells.append(f"{u['id']}/f{f}:{'+'.join(sides)}")
    print(f"frames with an opaque edge pixel: {clipped_frames} of {len(done)}")
    if clipped_cells:
        print("  " + " ".join(clipped_cells))

    if "--contact" in sys.argv:
        out = sys.argv[sys.argv.index("--contact") + 1]
        page = 20
        for n in range(0, len(rows), page):
            name = out.replace(".png", f"_{n // page + 1}.png")
            contact(name, chr64, rows[n:n + page])
            print(f"contact sheet: {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
