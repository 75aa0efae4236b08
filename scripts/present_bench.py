#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures how the game presents its frames in a real window on an Xvfb display:
presents per second with the game's own frame pacing, and the process's CPU time per
frame, at window scale 1 and 3 and fullscreen on 1920 x 1080 and 3840 x 2160 screens.

Each case runs the game from the title; the game counts its presents, the wall time and
its CPU time from its SKIP-th present on (VESK_PRESENT_STATS), so start-up and the
window's first moments are left out. CPU time is the game's and the X
server's together (with indirect GLX the server does the drawing). Xvfb has no GPU: an "accelerated"
renderer there is Mesa's software OpenGL (llvmpipe), so the figures compare the
presenting paths on the CPU, not a GPU.

usage: present_bench.py VESK_BINARY DATA_DIR [ENV=VALUE ...]
   e.g. present_bench.py build/vesk build VESK_RENDERER=software
"""
import os
import subprocess
import sys
import tempfile
import threading
import time

FRAMES, SKIP = 420, 120  # main-loop frames run; presents left out at the start
CASES = [  # name, screen, scale, window covering the whole screen
    ("1x window 320x240", "1920x1080x24", 1, False),
    ("3x window 960x720", "1920x1080x24", 3, False),
    ("fullscreen 1920x1080", "1920x1080x24", 2, True),
    ("fullscreen 3840x2160", "3840x2160x24", 2, True),
]


def server_cpu(pid):
    """CPU seconds the X server used so far (indirect GLX renders there)."""
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def cover_screen(env, screen, measuring):
    """Without a window manager Xvfb leaves a fullscreen window at its windowed size:
    the window is made as large as the screen instead (again and again until the
    measuring starts, as SDL sizes it itself while it opens), which shows the frame at
    the same scale with the same bars."""
    width, height = screen.split("x")[:2]
    while not measuring.is_set():
        found = subprocess.run(["xdotool", "search", "--name", "."], env=env,
                               capture_output=True, text=True).stdout.split()
        for w in found:
            subprocess.run(["xdotool", "windowmove", w, "0", "0", "windowsize", w, width,
                            height], env=env, capture_output=True)
        time.sleep(0.1)


def window_sizes(env):
    found = subprocess.run(["xdotool", "search", "--name", "."], env=env, capture_output=True,
                           text=True).stdout.split()
    sizes = []
    for w in found:
        out = subprocess.run(["xdotool", "getwindowgeometry", w], env=env, capture_output=True,
                             text=True).stdout
        sizes += [l.split()[-1] for l in out.splitlines() if "Geometry" in l]
    return ",".join(sizes)


def run(vesk, data, env, xvfb, screen=None):
    env = dict(env, VESK_PRESENT_STATS=str(SKIP))
    game = subprocess.Popen([vesk, "--data", data, "--seed", "1", "--frames", str(FRAMES)],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    measuring = threading.Event()
    if screen:
        threading.Thread(target=cover_screen, args=(env, screen, measuring), daemon=True).start()
    how, server, result, size = "one software renderer", 0.0, None, ""
    for line in game.stderr:
        if "presenting" in line:
            how = line.strip().replace("kit: ", "")
        elif "present stats start" in line:
            measuring.set()
            time.sleep(0.15)  # the last resize is done
            size = window_sizes(env)
            server = server_cpu(xvfb)
        elif "present stats:" in line:
            server = server_cpu(xvfb) - server
            words = line.split()
            result = (int(words[3]), int(words[6]), float(words[8]) + server * 1000.0)
    game.wait()
    if result is None:
        sys.exit("no present stats from the game (status %d)" % game.returncode)
    presents, ms, cpu = result
    return presents * 1000.0 / ms, cpu / presents, "%s; window %s" % (how, size)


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
                    f.write("[Window]\nScale=%d\nFullscreen=0\n" % scale)
                env = dict(os.environ, DISPLAY=display, HOME=tmp, XDG_CONFIG_HOME=tmp + "/config",
                           XDG_DATA_HOME=tmp + "/data", SDL_AUDIODRIVER="dummy",
                           VESK_SHOW_RENDERER="1", **extra)
                env.pop("WAYLAND_DISPLAY", None)
                rate, cpu, how = run(vesk, data, env, xvfb.pid, screen if full else None)
                print("%-22s %6.1f presents/s  %6.2f ms CPU per frame (game + X server)  (%s)" %
                      (name, rate, cpu, how), flush=True)
        finally:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
