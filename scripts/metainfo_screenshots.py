#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes the screenshots the AppStream file shows (dist/screenshots/*.png) by playing
the whole-game route headless: the title, a mine, a battle and the camp, each a named
checkpoint of tests/routes/whole_game.checkpoints.json plus a few frames. The 320 x 240
frames are scaled by two, pixel for pixel, as the game's window shows them.

usage: metainfo_screenshots.py BUILD_DIR
"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHOTS = [  # file, checkpoint name (None: the title), frames after it
    ("title", None, 200),
    ("field", "capital", 60),
    ("battle", "balrog battle", 150),
    ("items", "camp", 20),
]


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width, height, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype in (2, 6) and interlace == 0, path
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 3 if ctype == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line if bpp == 3 else b"".join(
            line[x * 4:x * 4 + 3] for x in range(width))))
        prev = line
    return width, height, rows


def write_png_scaled(path, width, height, rows, k):
    out = bytearray()
    for row in rows:
        big = b"".join(row[x * 3:x * 3 + 3] * k for x in range(width))
        for _ in range(k):
            out += b"\x00" + big

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width * k, height * k, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(out), 9)))
        f.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    routes = os.path.join(ROOT, "tests", "routes")
    checkpoints = {c["name"]: c["frame"] for c in
                   json.load(open(os.path.join(routes, "whole_game.checkpoints.json")))}
    out_dir = os.path.join(ROOT, "dist", "screenshots")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        args, frames = [], []
        for name, checkpoint, after in SHOTS:
            frame = (checkpoints[checkpoint] if checkpoint else 0) + after
            frames.append(frame)
            args += ["--screenshot", "%d:%s/%s.png" % (frame, tmp, name)]
        env = dict(os.environ, HOME=tmp, XDG_DATA_HOME=tmp + "/data",
                   XDG_CONFIG_HOME=tmp + "/config")
        subprocess.run([os.path.join(build, "vesk"), "--headless", "--fast", "--seed", "1",
                        "--input", os.path.join(routes, "whole_game.txt"),
                        "--frames", str(max(frames) + 1)] + args, env=env, check=True)
        for name, _, _ in SHOTS:
            w, h, rows = read_png("%s/%s.png" % (tmp, name))
            write_png_scaled(os.path.join(out_dir, name + ".png"), w, h, rows, 2)
            print("dist/screenshots/%s.png" % name)


if __name__ == "__main__":
    main()
