#!/usr/bin/env python3
"""Counts the Japanese characters the player can read in the story and map scripts.

Only the text inside the triple-quoted `script` blocks of content/story/*.toml and
content/maps/*.toml is read; comments (from an ASCII '#' to the end of the line) and
everything outside the scripts (event names, map rows, headers) are left out. A
character counts when it is not ASCII: kana, kanji, full-width marks and digits.

    python3 scripts/story_chars.py [CONTENT_DIR] [--files]

Prints the total, the main story (the opening, the prologue and the chapters) and,
with --files, every file's own count.
"""
import pathlib
import re
import sys

MAIN_STORY = {"opening.toml", "prologue.toml"} | {f"chapter{n}.toml" for n in range(1, 14)}
SCRIPT_RE = re.compile(r'script\s*=\s*"""(.*?)"""', re.S)


def readable_chars(text: str) -> int:
    count = 0
    for block in SCRIPT_RE.findall(text):
        for line in block.splitlines():
            hash_at = line.find("#")
            if hash_at >= 0:
                line = line[:hash_at]
            count += sum(1 for ch in line if ord(ch) > 0x7F)
    return count


def main(argv):
    show_files = "--files" in argv
    args = [a for a in argv if not a.startswith("--")]
    content = pathlib.Path(args[0]) if args else pathlib.Path(__file__).resolve().parent.parent / "content"
    rows = []
    for sub in ("story", "maps"):
        for path in sorted((content / sub).glob("*.toml")):
            rows.append((sub, path.name, readable_chars(path.read_text(encoding="utf-8"))))
    story = sum(n for sub, _, n in rows if sub == "story")
    maps = sum(n for sub, _, n in rows if sub == "maps")
    main_story = sum(n for sub, name, n in rows if sub == "story" and name in MAIN_STORY)
    if show_files:
        for sub, name, n in sorted(rows, key=lambda r: (r[0], -r[2])):
            print(f"{n:7d}  {sub}/{name}")
    print(f"story scripts : {story:7d}")
    print(f"map scripts   : {maps:7d}")
    print(f"together      : {story + maps:7d}")
    print(f"main story    : {main_story:7d}  (opening, prologue, chapters 1-13)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
