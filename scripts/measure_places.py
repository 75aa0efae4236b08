#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Figures about the hand-made maps, read from content/maps/*.toml.

  python3 scripts/measure_places.py [--all-pairs] [--json FILE] [--music BUILD_DIR] [--check]

- overlap: for every two maps, the cells (x, y) inside both maps that hold the same
  tile, as a share of the smaller map's cells; the highest pairs are listed.
- tile kinds: the distinct tiles each map uses (blocked -1 and empty 0 not counted).
- field music: how many maps play each track (header field_music).
- battle backgrounds: which background each map's battles use.
- open edge: cells on a map's border that hold no tile (the field shows the picture
  behind the map there, and beyond the map's last row and column).

- with --music BUILD_DIR: the form, players, metre and tempo of every looping MIDI
  track the generator wrote (read from the files' own text events), and how many forms
  and layouts of players the tracks the maps play use.
- --check: exit 1 when two maps share more than half of their cells, a dungeon uses
  fewer than twelve tile kinds, or a field track plays on more than three maps.

Tiles are compared by the names in the legends (a name always stands for one tile).
"""
import argparse
import collections
import json
import pathlib
import sys
import tomllib

ROOT = pathlib.Path(__file__).resolve().parent.parent


def load_maps():
    maps = {}
    for path in sorted((ROOT / "content" / "maps").glob("*.toml")):
        with open(path, "rb") as f:
            doc = tomllib.load(f)
        m = doc["map"]
        w, h = m["size"]
        legend = doc["tiles"]["legend"]
        rows = [r for r in doc["tiles"]["rows"].split("\n") if r != ""]
        grid = [[legend[ch] for ch in row] for row in rows[:h]]
        maps[m["name"]] = {
            "number": m["number"],
            "size": (w, h),
            "grid": grid,
            "field_music": m.get("field_music"),
            "battle_background": m.get("battle_background"),
            "background": m.get("background"),
        }
    return maps


# The places the story gives dungeon rooms.
DUNGEONS = ["古い坑道", "坑道の横穴", "峠の岩窟", "湖底の洞", "追いはぎの隠れ家", "霧の洞",
            "古代遺跡", "氷の城", "霧の深淵"]


def read_midi(path):
    """(text events, track names, beats per bar, bpm, bars) of a Standard MIDI File."""
    b = path.read_bytes()
    assert b[:4] == b"MThd"
    ntracks = int.from_bytes(b[10:12], "big")
    ppq = int.from_bytes(b[12:14], "big")
    pos = 14
    texts, names = [], []
    meter, bpm, end = 4, 120, 0
    for t in range(ntracks):
        assert b[pos:pos + 4] == b"MTrk"
        ln = int.from_bytes(b[pos + 4:pos + 8], "big")
        q, stop, tick, status = pos + 8, pos + 8 + ln, 0, 0
        while q < stop:
            d = 0
            while True:
                c = b[q]
                q += 1
                d = (d << 7) | (c & 127)
                if c < 128:
                    break
            tick += d
            if b[q] == 0xFF:
                typ = b[q + 1]
                q += 2
                l = 0
                while True:
                    c = b[q]
                    q += 1
                    l = (l << 7) | (c & 127)
                    if c < 128:
                        break
                data = b[q:q + l]
                q += l
                if typ == 0x01:
                    texts.append(data.decode("utf-8", "replace"))
                elif typ == 0x03 and t > 0:
                    names.append(data.decode("utf-8", "replace"))
                elif typ == 0x58:
                    meter = data[0]
                elif typ == 0x51:
                    bpm = round(60000000 / int.from_bytes(data, "big"))
                elif typ == 0x2F:
                    end = max(end, tick)
            elif b[q] in (0xF0, 0xF7):
                q += 1
                l = 0
                while True:
                    c = b[q]
                    q += 1
                    l = (l << 7) | (c & 127)
                    if c < 128:
                        break
                q += l
            else:
                if b[q] & 0x80:
                    status = b[q]
                    q += 1
                q += 1 if (status & 0xF0) in (0xC0, 0xD0) else 2
        pos = stop
    return texts, names, meter, bpm, end // (ppq * meter)


def music_report(build, maps):
    folder = pathlib.Path(build) / "material" / "music" / "mid"
    used = collections.defaultdict(list)
    for n, m in maps.items():
        fm = m["field_music"]
        if fm and "midi" in fm:
            used[fm["midi"]].append(n)
    rows = {}
    for f in sorted(folder.glob("track*.mid")):
        slot = int(f.stem[5:])
        texts, names, meter, bpm, bars = read_midi(f)
        form = next((t for t in texts if t.startswith("form: ")), "")
        rows[slot] = (form, sorted(names), meter, bpm, bars)
    print("Looping MIDI tracks the maps play (form; players; metre; tempo; bars; maps):")
    forms, layouts, band_sets = set(), set(), set()
    for slot in sorted(used):
        form, names, meter, bpm, bars = rows.get(slot, ("(no file)", [], 0, 0, 0))
        print(f"  {slot:3d} {form or '(jingle or no form text)'} | {' '.join(names)} | {meter}/4 | "
              f"{bpm} bpm | {bars} bars | {' '.join(used[slot])}")
        if form:
            f, _, lay = form[len('form: '):].partition('; players: ')
            forms.add(f)
            layouts.add(lay)
        band_sets.add(tuple(names))
    print(f"forms over the maps' tracks: {len(forms)}; layouts of players: {len(layouts)}; "
          f"distinct voice sets: {len(band_sets)}")
    all_forms = collections.Counter(r[0] for r in rows.values() if r[0])
    print(f"forms over all {len(rows)} MIDI tracks: " +
          "; ".join(f"{k[len('form: '):]} x{v}" for k, v in all_forms.most_common()))
    return len(forms), len(layouts)


def overlap(a, b):
    (wa, ha), (wb, hb) = a["size"], b["size"]
    same = 0
    for y in range(min(ha, hb)):
        ra, rb = a["grid"][y], b["grid"][y]
        for x in range(min(wa, wb)):
            if ra[x] == rb[x]:
                same += 1
    return same / min(wa * ha, wb * hb)


def kinds(m):
    return {t for row in m["grid"] for t in row if t not in (0, -1)}


def open_edge(m):
    w, h = m["size"]
    g = m["grid"]
    cells = [(x, 0) for x in range(w)] + [(x, h - 1) for x in range(w)]
    cells += [(0, y) for y in range(h)] + [(w - 1, y) for y in range(h)]
    return sum(1 for x, y in set(cells) if g[y][x] in (0, -1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--all-pairs", action="store_true")
    ap.add_argument("--json")
    ap.add_argument("--music")
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    maps = load_maps()
    names = list(maps)
    pairs = []
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            pairs.append((overlap(maps[a], maps[b]), a, b))
    pairs.sort(reverse=True)
    print("Highest map overlaps (same tile on the same cell, share of the smaller map):")
    for v, a, b in pairs if args.all_pairs else pairs[:12]:
        print(f"  {v * 100:5.1f}%  {a} / {b}")
    over = [p for p in pairs if p[0] > 0.5]
    print(f"pairs over 50%: {len(over)} of {len(pairs)}; highest {pairs[0][0] * 100:.1f}%")
    print()
    print("Tile kinds per map (dungeons marked *):")
    for n in sorted(names, key=lambda n: len(kinds(maps[n]))):
        m = maps[n]
        print(f"  {len(kinds(m)):3d} {'*' if n in DUNGEONS else ' '} {n}")
    print()
    music = collections.defaultdict(list)
    for n in names:
        fm = maps[n]["field_music"]
        if fm:
            music[json.dumps(fm, sort_keys=True)].append(n)
    print("Maps per field track:")
    for k, v in sorted(music.items(), key=lambda kv: -len(kv[1])):
        print(f"  {len(v)}  {k}: {' '.join(v)}")
    print(f"most maps on one track: {max(len(v) for v in music.values())}")
    print()
    bgs = collections.defaultdict(list)
    for n in names:
        bgs[str(maps[n]["battle_background"])].append(n)
    print("Battle backgrounds:")
    for k, v in sorted(bgs.items()):
        print(f"  {k}: {' '.join(v)}")
    print()
    print("Backgrounds (what shows beyond the edges):")
    bgc = collections.defaultdict(list)
    for n in names:
        bgc[json.dumps(maps[n]["background"], ensure_ascii=False, sort_keys=True)].append(n)
    for k, v in sorted(bgc.items()):
        print(f"  {k}: {' '.join(v)}")
    if args.music:
        print()
        music_report(args.music, maps)
    thin = [n for n in DUNGEONS if len(kinds(maps[n])) < 12]
    most = max(len(v) for v in music.values())
    if args.check and (over or thin or most > 3):
        print(f"CHECK FAILED: {len(over)} pairs over 50%, dungeons under 12 tile kinds: {thin}, "
              f"most maps on one field track: {most}")
        return 1
    if args.json:
        out = {
            "max_overlap": pairs[0][0],
            "pairs_over_half": len(over),
            "tile_kinds": {n: len(kinds(maps[n])) for n in names},
            "maps_per_track": {k: len(v) for k, v in music.items()},
        }
        pathlib.Path(args.json).write_text(json.dumps(out, ensure_ascii=False, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
