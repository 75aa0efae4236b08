#!/usr/bin/env python3
"""Measures how the game presents its frames in a real window on an Xvfb display:
presents per second with the game's own frame pacing, and the process's CPU time per
frame, at window scale 1 and 3 and fullscreen on 1920 x 1080 and 3840 x 2160 screens.

Each case runs the game twice from the title (SHORT and LONG main-loop frames) and
takes the difference, so start-up is left out. Xvfb has no GPU: an "accelerated"
renderer there is Mesa's software OpenGL (llvmpipe), so the figures compare the
presenting paths on the CPU, not a GPU.

usage: present_bench.py VESK_BINARY DATA_DIR [ENV=VALUE ...]
   e.g. present_bench.py build/vesk build VESK_RENDERER=software
"""
import os
import resource
import subprocess
import sys
import tempfile
import time

SHORT, LONG = 30, 330
CASES = [  # name, screen, scale, fullscreen
    ("1x window 320x240", "1920x1080x24", 1, 0),
    ("3x window 960x720", "1920x1080x24", 3, 0),
    ("fullscreen 1920x1080", "1920x1080x24", 2, 1),
    ("fullscreen 3840x2160", "3840x2160x24", 2, 1),
]


def run(vesk, data, env, frames):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    done = subprocess.run([vesk, "--data", data, "--seed", "1", "--frames", str(frames)],
                          env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    how = [l for l in done.stderr.decode(errors="replace").splitlines() if "presenting" in l]
    return wall, cpu, how[0].replace("kit: ", "") if how else "one software renderer"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    vesk, data = sys.argv[1], sys.argv[2]
    extra = dict(a.split("=", 1) for a in sys.argv[3:])
    for name, screen, scale, full in CASES:
        display = ":%d" % (90 + os.getpid() % 50)
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        try:
            with tempfile.TemporaryDirectory() as tmp:
                os.makedirs(tmp + "/config/vesk")
                with open(tmp + "/config/vesk/VESK.ini", "w") as f:
                    f.write("[Window]\nScale=%d\nFullscreen=%d\n" % (scale, full))
                env = dict(os.environ, DISPLAY=display, HOME=tmp, XDG_CONFIG_HOME=tmp + "/config",
                           XDG_DATA_HOME=tmp + "/data", SDL_AUDIODRIVER="dummy",
                           VESK_SHOW_RENDERER="1", **extra)
                env.pop("WAYLAND_DISPLAY", None)
                w1, c1, _ = run(vesk, data, env, SHORT)
                w2, c2, how = run(vesk, data, env, LONG)
                frames = LONG - SHORT
                print("%-22s %6.1f presents/s  %6.2f ms CPU per frame  (%s)" %
                      (name, frames / (w2 - w1), 1000.0 * (c2 - c1) / frames, how), flush=True)
        finally:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
