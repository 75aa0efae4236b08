#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Proves the cp932 mirror (tools/cp932_tree.py) gives the same bytes as GCC's own
-fexec-charset=CP932: every source a GCC build compiles to cp932 is compiled twice by
GCC, once as it stands with -fexec-charset=CP932 and once from its mirror without it,
and the two objects must be identical byte for byte.

    scripts/check_cp932_mirror.py GCC_BUILD_DIR [FILTER...]

GCC_BUILD_DIR is a GCC build's tree (its compile_commands.json); with FILTERs
(substrings), only the sources whose path holds one of them are checked. Objects are made at -O0 without debug
information, so no literal is folded away and the file names cannot differ.

Test sources whose assertions stringize an expression holding Japanese text (gtest's
EXPECT_STREQ(x, "...") keeps "#x" for its failure message) differ in that message only:
GCC converts the stringized source text, the mirror's text is already escapes.
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(ROOT, "tools", "cp932_tree.py")
CHARSET = ("-finput-charset=UTF-8", "-fexec-charset=CP932")


def compile_args(entry, out):
    args = shlex.split(entry["command"])
    keep = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a in ("-c", entry["file"]) or a.startswith(("-O", "-g")) or a == "-Werror":
            continue
        keep.append(a)
    return keep + ["-O0", "-g0", "-o", out, "-c"]


def check(entry, mirror, work, index):
    src = entry["file"]
    rel = os.path.relpath(src, ROOT)
    a = os.path.join(work, "%d-gcc.o" % index)
    b = os.path.join(work, "%d-mirror.o" % index)
    base = compile_args(entry, a)
    cmd_a = base + [src]
    cmd_b = [x for x in compile_args(entry, b) if x not in CHARSET]
    cmd_b.insert(1, "-I" + mirror)
    cmd_b.append(os.path.join(mirror, rel))
    for cmd in (cmd_a, cmd_b):
        done = subprocess.run(cmd, cwd=entry["directory"], capture_output=True, text=True)
        if done.returncode != 0:
            return rel, "compile failed: " + " ".join(cmd) + "\n" + done.stderr
    with open(a, "rb") as fa, open(b, "rb") as fb:
        same = fa.read() == fb.read()
    os.remove(a)
    os.remove(b)
    return rel, None if same else "objects differ"


def main(argv):
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    with open(os.path.join(argv[0], "compile_commands.json")) as f:
        entries = json.load(f)
    wanted = argv[1:] or [""]
    entries = [e for e in entries if "-fexec-charset=CP932" in e["command"]
               and "-fexec-charset=UTF-8" not in e["command"] and any(w in e["file"] for w in wanted)
               and e["file"].startswith(ROOT + os.sep)]
    if not entries:
        print("no cp932 sources in %s" % argv[0], file=sys.stderr)
        return 2
    headers = subprocess.run(["git", "ls-files", "*.h"], cwd=ROOT, capture_output=True,
                             text=True, check=True).stdout.split()
    sources = sorted({os.path.relpath(e["file"], ROOT) for e in entries})
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        mirror = os.path.join(work, "mirror")
        subprocess.run([sys.executable, TOOL, ROOT, mirror] + headers + sources, check=True)
        jobs = len(os.sched_getaffinity(0))
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            checks = [pool.submit(check, e, mirror, work, i) for i, e in enumerate(entries)]
            for c in checks:
                rel, problem = c.result()
                if problem:
                    failed += 1
                    print("DIFFERENT %s: %s" % (rel, problem))
    print("%d of %d objects identical" % (len(entries) - failed, len(entries)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
