#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the SPDX licence tag on the first line of every source file the project keeps
in git (after a #! line), or with --check lists the files that lack it and exits 1.

Files without room for a comment (pictures, compressed inputs, JSON) and files that a
tool writes whole (the route scripts, rebuilt by make_route.py) are covered by
REUSE.toml instead. The content and its test fixtures (TOML) are left to REUSE.toml too:
their compiler reports mistakes by line, and tests count those lines.

usage: spdx_tags.py --check | --write [PATH_PREFIX...]
"""
import subprocess
import sys

TAG = "SPDX-License-Identifier: GPL-3.0-or-later"
SLASH = (".cpp", ".h", ".cpp.in", ".h.in")
HASH = (".py", ".sh", ".cmake", "CMakeLists.txt", ".gitignore")
SKIP_PREFIXES = ("tests/routes/", "tests/scenario/act3/route.txt", "tests/scenario/act4/route.txt",
                 "tests/scenario/battle/route.txt", "tests/contentc/world/", "dist/")


def comment_for(path):
    if path.endswith(SLASH):
        return "// " + TAG
    if path.endswith(HASH) or path == ".ci/run":
        return "# " + TAG
    return None


def files(prefixes):
    listed = subprocess.run(["git", "ls-files"], capture_output=True, text=True,
                            check=True).stdout.split("\n")
    for path in listed:
        if not path or path.startswith(SKIP_PREFIXES) or comment_for(path) is None:
            continue
        if prefixes and not path.startswith(tuple(prefixes)):
            continue
        yield path


def has_tag(text):
    return TAG in "\n".join(text.split("\n", 3)[:3])


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("--check", "--write"):
        sys.exit(__doc__)
    prefixes = sys.argv[2:]
    missing = []
    for path in files(prefixes):
        text = open(path, encoding="utf-8").read()
        if has_tag(text):
            continue
        if sys.argv[1] == "--check":
            missing.append(path)
            continue
        line = comment_for(path) + "\n"
        if text.startswith("#!"):
            first, _, rest = text.partition("\n")
            text = first + "\n" + line + rest
        else:
            text = line + text
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if missing:
        print("without an SPDX tag (scripts/spdx_tags.py --write):\n  " + "\n  ".join(missing))
        sys.exit(1)


if __name__ == "__main__":
    main()
