#!/usr/bin/env python3
"""Copies C++ sources into OUT with every plain string literal re-encoded from UTF-8
to cp932 escapes, so that clang (which has no -fexec-charset=CP932) builds the game
with the same bytes in its texts as the game compiled by GCC.

    cp932_tree.py SRC_ROOT OUT_ROOT FILE...   (FILE relative to SRC_ROOT)
"""
import os
import sys

HEX = set("0123456789abcdefABCDEF")


def convert_literal(body):
    """The body of a "..." literal (escapes kept) with non-ASCII text as \\x escapes."""
    out = []
    after_escape = False
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            # an existing escape, copied as it stands with all its digits
            j = i + 2
            if body[i + 1:i + 2] in ("x", "X"):
                while j < len(body) and body[j] in HEX:
                    j += 1
            elif body[i + 1:i + 2].isdigit():
                while j < len(body) and j < i + 4 and body[j] in "01234567":
                    j += 1
            out.append(body[i:j])
            after_escape = False
            i = j
            continue
        if ord(c) >= 0x80:
            out.append("".join("\\x%02x" % b for b in c.encode("cp932")))
            after_escape = True
        else:
            if after_escape and c in HEX:
                out.append('" "')  # a hex digit would extend the escape before it
            out.append(c)
            after_escape = False
        i += 1
    return "".join(out)


def convert(text):
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(text[i:j])
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(text[i:j])
            i = j
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif c == '"':
            prefix_start = i
            while prefix_start > 0 and (text[prefix_start - 1].isalnum() or text[prefix_start - 1] == "_"):
                prefix_start -= 1
            prefix = text[prefix_start:i]
            if prefix.endswith("R"):
                close = text.index("(", i)
                delim = ")" + text[i + 1:close] + '"'
                j = text.index(delim, close) + len(delim)
                out.append(text[i:j])
                i = j
                continue
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            body = text[i + 1:j]
            if prefix == "":
                body = convert_literal(body)
            out.append('"' + body + '"')
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def main():
    src, dst = sys.argv[1], sys.argv[2]
    for rel in sys.argv[3:]:
        with open(os.path.join(src, rel), encoding="utf-8") as f:
            text = f.read()
        target = os.path.join(dst, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        new = convert(text)
        old = None
        if os.path.exists(target):
            with open(target, encoding="utf-8") as f:
                old = f.read()
        if new != old:  # unchanged copies keep their time, so make skips them
            with open(target, "w", encoding="utf-8") as f:
                f.write(new)


if __name__ == "__main__":
    main()
