#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Copies C++ sources into OUT_ROOT with the text of every plain string literal turned
from UTF-8 into cp932 octal escapes, so that a compiler without -fexec-charset=CP932
(clang) puts the same bytes into the game's texts as GCC does with it.

    cp932_tree.py [--touch] SRC_ROOT OUT_ROOT FILE...   (FILE relative to SRC_ROOT)

The text is converted with the C library's iconv, as GCC converts it, so characters
that cp932 tables disagree on (the IBM and NEC extension rows) come out the same.
Comments, u8/u/U/L literals and ASCII stay as they stand; line numbers do not move, and
each copy starts with a #line naming its source, so messages and debug information
point at the real file. A copy whose text is unchanged keeps its time (make skips it)
unless --touch is given (a build tool that compares times then sees it done).
"""
import ctypes
import os
import re
import sys


class Cp932Error(Exception):
    pass


class Iconv:
    """UTF-8 to cp932 through the C library, the conversion GCC's -fexec-charset uses."""

    def __init__(self):
        self.cd = None

    def open(self):
        libc = ctypes.CDLL(None)  # the C library the interpreter runs on
        libc.iconv_open.restype = ctypes.c_void_p
        libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        size_p = ctypes.POINTER(ctypes.c_size_t)
        buf_p = ctypes.POINTER(ctypes.c_char_p)
        libc.iconv.restype = ctypes.c_size_t
        libc.iconv.argtypes = [ctypes.c_void_p, buf_p, size_p, buf_p, size_p]
        self.cd = libc.iconv_open(b"CP932", b"UTF-8")
        if self.cd == ctypes.c_void_p(-1).value:
            raise Cp932Error("this C library's iconv knows no CP932")
        self.libc = libc

    def encode(self, text):
        if self.cd is None:
            self.open()
        data = text.encode("utf-8")
        room = 2 * len(data) + 8
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(room)
        in_p = ctypes.c_char_p(ctypes.addressof(inbuf))
        in_left = ctypes.c_size_t(len(data))
        out_p = ctypes.c_char_p(ctypes.addressof(outbuf))
        out_left = ctypes.c_size_t(room)
        self.libc.iconv(self.cd, None, None, None, None)
        done = self.libc.iconv(self.cd, ctypes.byref(in_p), ctypes.byref(in_left),
                               ctypes.byref(out_p), ctypes.byref(out_left))
        if done == ctypes.c_size_t(-1).value:
            raise Cp932Error("no cp932 for %r" % text)
        return outbuf.raw[:room - out_left.value]


HEX = "0123456789abcdefABCDEF"
OCTAL = "01234567"
STRING_PREFIXES = ("", "u8", "u", "U", "L")
# A macro that makes u8"..." (or u, U, L) from a plain literal argument.
PASTED_PREFIX = re.compile(r"^[ \t]*#[ \t]*define\b.*\b(?:u8|u|U|L)R?[ \t]*##", re.M)
IDENT = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_")


def octal(data):
    # Three digits each: an octal escape never runs on into the text after it.
    return "".join("\\%03o" % b for b in data)


def escape_ascii(c):
    return "\\" + c if c in '"\\' else c


class Converter:
    def __init__(self, iconv):
        self.iconv = iconv
        self.line = 1

    def error(self, what):
        raise Cp932Error("line %d: %s" % (self.line, what))

    def literal_body(self, body):
        """An ordinary literal's body with its non-ASCII text and universal character
        names as cp932 escapes; other escapes are copied as they stand."""
        out, run = [], []

        def flush():
            if run:
                try:
                    out.append(octal(self.iconv.encode("".join(run))))
                except Cp932Error as e:
                    self.error(str(e))
                run.clear()

        i = 0
        while i < len(body):
            c = body[i]
            if c == "\\" and body[i + 1:i + 2] in ("u", "U"):
                digits = 4 if body[i + 1] == "u" else 8
                code = body[i + 2:i + 2 + digits]
                if len(code) != digits or any(d not in HEX for d in code):
                    self.error("bad universal character name")
                run.append(chr(int(code, 16)))
                i += 2 + digits
                continue
            if ord(c) >= 0x80:
                run.append(c)
                i += 1
                continue
            flush()
            if c == "\\":
                j = i + 2
                if body[i + 1:i + 2] in ("x", "X"):
                    while j < len(body) and body[j] in HEX:
                        j += 1
                elif body[i + 1:i + 2] in tuple(OCTAL):
                    while j < len(body) and j < i + 4 and body[j] in OCTAL:
                        j += 1
                out.append(body[i:j])
                i = j
            else:
                out.append(c)
                i += 1
        flush()
        return "".join(out)

    def raw_as_literals(self, body):
        """A raw literal's text as ordinary literals, one per line, so no line moves."""
        lines = body.split("\n")
        parts = []
        for k, line in enumerate(lines):
            text = "".join(escape_ascii(c) for c in line) + ("\\n" if k + 1 < len(lines) else "")
            parts.append('"' + self.literal_body(text) + '"')
        return "\n".join(parts)

    def convert(self, text):
        pasted = PASTED_PREFIX.search(text)
        if pasted:
            self.line = text.count("\n", 0, pasted.start()) + 1
            self.error("a macro pastes a string prefix (%s): its arguments' literals cannot "
                       "be told apart; write the prefix at the literal" % pasted.group(0).strip())
        out = []
        i, n = 0, len(text)

        def copy(j):
            nonlocal i
            self.line += text.count("\n", i, j)
            out.append(text[i:j])
            i = j

        def line_end(j):  # the end of a line, line splices included
            while True:
                k = text.find("\n", j)
                if k < 0:
                    return n
                if k > 0 and text[k - 1] == "\\":
                    j = k + 1
                    continue
                return k

        while i < n:
            c = text[i]
            if text.startswith("//", i):
                copy(line_end(i))
            elif text.startswith("/*", i):
                j = text.find("*/", i + 2)
                copy(n if j < 0 else j + 2)
            elif c.isdigit() or (c == "." and text[i + 1:i + 2].isdigit()):
                # a number, digit separators (1'000) and exponents (1e+5) included
                j = i + 1
                while j < n:
                    if text[j] in IDENT or text[j] == ".":
                        j += 1
                    elif text[j] in "+-" and text[j - 1] in "eEpP":
                        j += 1
                    elif text[j] == "'" and text[j + 1:j + 2] in IDENT:
                        j += 2
                    else:
                        break
                copy(j)
            elif c in IDENT:
                j = i
                while j < n and text[j] in IDENT:
                    j += 1
                word = text[i:j]
                if j < n and text[j] == '"' and word.endswith("R") and word[:-1] in STRING_PREFIXES:
                    copy(j)
                    i = self.raw_string(text, out, word[:-1], i)
                elif j < n and text[j] in "\"'" and word in STRING_PREFIXES:
                    copy(j)
                    end = self.quoted_end(text, i)
                    if text[i] == "'" and any(ord(ch) >= 0x80 for ch in text[i:end]):
                        self.error("non-ASCII character literal")
                    copy(end)
                else:
                    copy(j)
            elif c == '"':
                end = self.quoted_end(text, i)
                if end <= i + 1 or text[end - 1] != '"':
                    copy(end)  # an unclosed quote (in an #error, say): left as it stands
                    continue
                out.append('"' + self.literal_body(text[i + 1:end - 1]) + '"')
                self.line += text.count("\n", i, end)
                i = end
            elif c == "'":
                end = self.quoted_end(text, i)
                if any(ord(ch) >= 0x80 for ch in text[i:end]):
                    self.error("non-ASCII character literal")
                copy(end)
            elif ord(c) >= 0x80:
                # stringized (#x) into a literal this copy cannot see
                self.error("non-ASCII text outside literals and comments")
            else:
                j = i + 1
                while j < n and text[j] not in "/\"'._" and not text[j].isalnum() and ord(text[j]) < 0x80:
                    j += 1
                copy(j)
        return "".join(out)

    @staticmethod
    def quoted_end(text, i):
        """Just past the closing quote of the literal opening at i, or the line's end."""
        quote, j, n = text[i], i + 1, len(text)
        while j < n and text[j] != quote:
            if text[j] == "\n":
                return j
            j += 2 if text[j] == "\\" else 1
        return min(j + 1, n)

    def raw_string(self, text, out, prefix, start):
        """Copies the raw literal opening at start (its prefix already copied); returns
        where it ends."""
        close = text.index("(", start)
        delim = ")" + text[start + 1:close] + '"'
        end = text.index(delim, close) + len(delim)
        body = text[close + 1:end - len(delim)]
        if prefix == "" and any(ord(ch) >= 0x80 for ch in body):
            out[-1] = out[-1][:-1]  # drop the R before the literal
            out.append(self.raw_as_literals(body))
        else:
            out.append(text[start:end])
        self.line += text.count("\n", start, end)
        return end


def main(argv):
    touch = False
    if argv and argv[0] == "--touch":
        touch, argv = True, argv[1:]
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    src, dst = argv[0], argv[1]
    iconv = Iconv()
    for rel in argv[2:]:
        path = os.path.join(src, rel)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            new = '#line 1 "%s"\n' % os.path.abspath(path) + Converter(iconv).convert(text)
        except Cp932Error as e:
            print("%s: %s" % (path, e), file=sys.stderr)
            return 1
        target = os.path.join(dst, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        old = None
        if os.path.exists(target):
            with open(target, encoding="utf-8") as f:
                old = f.read()
        if new != old or touch:
            with open(target, "w", encoding="utf-8") as f:
                f.write(new)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
