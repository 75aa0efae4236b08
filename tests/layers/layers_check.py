#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the game's folders include one another only downwards.

platform is the kit; assets reads material/; base is the engine's base (dispatcher,
input, drawing helpers, overlays, settings, files); data holds the records; the game's
modules sit side by side above them; app is the top. A folder may include its own
headers and those of the folders below it, never those above. Prints every include
that breaks the order and exits 1 if there is one.
"""
import pathlib
import re
import sys

# Each folder and the folders it may include from (besides itself).
LAYERS = [
    ("platform", []),
    ("assets", ["platform"]),
    ("base", ["platform", "assets"]),
    ("data", ["platform", "assets", "base"]),
]
GAME_MODULES = ["field", "story", "battle", "menus", "save"]
BELOW_MODULES = ["platform", "assets", "base", "data"]
ALLOWED = dict(LAYERS)
for m in GAME_MODULES:
    ALLOWED[m] = BELOW_MODULES + GAME_MODULES
ALLOWED["app"] = BELOW_MODULES + GAME_MODULES

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_0-9]+)/', re.M)


def breaks(root):
    found = []
    for folder, allowed in ALLOWED.items():
        for path in sorted((root / folder).glob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                m = INCLUDE.match(line)
                if m and m.group(1) != folder and m.group(1) not in allowed:
                    found.append(f"{path.relative_to(root)}:{n}: {folder}/ includes "
                                 f"{m.group(1)}/, which is not below it")
    return found


def self_test():
    """The check must see a base file that includes the field, and nothing in a clean tree."""
    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for f in ALLOWED:
            (root / f).mkdir()
        (root / "field/field.h").write_text('#include "base/scene.h"\n')
        (root / "app/main.cpp").write_text('#include "field/field.h"\n')
        assert breaks(root) == [], breaks(root)
        (root / "base/overlays.cpp").write_text('#include "base/draw.h"\n#include "field/field.h"\n')
        assert breaks(root) == ["base/overlays.cpp:2: base/ includes field/, which is not below it"]
        (root / "battle/draw.cpp").write_text('#include "app/startup.h"\n')
        assert len(breaks(root)) == 2


def main():
    self_test()
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    missing = [f for f in ALLOWED if not (root / f).is_dir()]
    if missing:
        print("no such folders: " + ", ".join(missing), file=sys.stderr)
        return 2
    found = breaks(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
