#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Screenshots of the pit's first random floor, played from the title on a save at the
pit's rim written by vesk_pit_rim_save: Load, the guard's word, up to the mouth, the
rim's scene, down into the floor (the floor is built with seed 1).

    pit_shots.py BUILD_DIR OUT_DIR

Writes OUT_DIR/pit_floor1_banner.png (the floor's banner) and pit_floor1.png."""
import os, subprocess, sys, tempfile

BUILD, OUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
WORK = tempfile.mkdtemp(prefix="vesk-pit-shots-")
for var, sub in (("HOME", "home"), ("XDG_DATA_HOME", "home/data"), ("XDG_CONFIG_HOME", "home/config")):
    os.environ[var] = os.path.join(WORK, sub)
DATA = os.path.join(WORK, "data")
subprocess.run([os.path.join(BUILD, "tests", "vesk_pit_rim_save"), BUILD, DATA], check=True)
os.makedirs(OUT, exist_ok=True)

lines = ["5 Z", "40 Down", "60 Z", "120 Z", "200 Z", "400 Up"]  # Load, slot 1, face the guard
lines += [f"{430 + 20 * i} Z" for i in range(6)]     # the guard's word
lines += [f"{600 + 17 * i} Up" for i in range(6)]    # to the mouth
lines += [f"{750 + 20 * i} Z" for i in range(14)]    # the rim's scene: down we go
script = os.path.join(WORK, "script.txt")
with open(script, "w") as fh:
    fh.write("\n".join(lines) + "\n")
shots = {1390: "pit_floor1_banner", 1560: "pit_floor1"}
cmd = [os.path.join(BUILD, "vesk"), "--headless", "--fast", "--seed", "1", "--frames", "1600",
       "--input", script, "--data", DATA]
for f, name in shots.items():
    cmd += ["--screenshot", f"{f}:{os.path.join(OUT, name + '.png')}"]
subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
print("shots in", OUT)
