#!/usr/bin/env python3
"""Lists the single-byte glyph rows of the display fonts.

The character codes each font set covers are the display's own (set 0 Latin, set 1 Cyrillic, set 2
Central European); the character each code stands for in a set comes from the code pages of the
kernel's character table (kernel/LANG-TABLE.cpp), so the fonts show what the texts hold. A code
whose character is the same in several sets is one row with the bits of all its sets. Codes 0x7F to
0x82 are the arrows left, up, right and down.

Writes one row a line: "<row> <set mask> <code> <unicode>", the space first (row 0).
"""
import re
import sys


def code_page(src):
    text = open(src, encoding="utf-8").read()

    def table(name):
        m = re.search(r"constexpr uint16_t %s\[128\] = \{(.*?)\};" % name, text, re.S)
        if not m:
            sys.exit("%s: table %s not found" % (src, name))
        body = re.sub(r"//[^\n]*", "", m.group(1))
        vals = [t.strip() for t in body.split(",") if t.strip()]
        if len(vals) != 128:
            sys.exit("%s: table %s has %d values" % (src, name, len(vals)))
        return [0 if v in ("NONE", "0") else int(v, 16) for v in vals]

    high = {1: table("group1_high"), 2: table("group2_high")}

    def uni(group, b):
        if 0x7F <= b <= 0x82:
            return (0x2190, 0x2191, 0x2192, 0x2193)[b - 0x7F]
        if 0x20 <= b < 0x7F:
            return b
        if group == 0:
            return b if 0xA0 <= b < 0xFF else 0
        if group == 1 and b in (1, 2):
            return 0x0410 + b - 1
        return high[group][b - 0x80] if b >= 0x80 else 0

    return uni


def span(a, b):
    return list(range(a, b + 1))


SHARED = span(0x20, 0x82) + [0xB0]
SETS = [
    SHARED + span(0xC0, 0xC4) + span(0xC7, 0xCF) + [0xD1] + span(0xD3, 0xD6) + span(0xD9, 0xDC) +
    span(0xDF, 0xE4) + span(0xE7, 0xEF) + [0xF1] + span(0xF3, 0xF6) + span(0xF9, 0xFC),
    span(0x01, 0x04) + SHARED + span(0xC0, 0xF6) + span(0xF8, 0xFE),
    span(0x01, 0x04) + SHARED + span(0xC0, 0xC3) + span(0xC5, 0xD3) + span(0xD5, 0xE3) + span(0xE5, 0xF3) +
    [0xF5, 0xF6] + span(0xF8, 0xFE),
]


def main():
    uni = code_page(sys.argv[1])
    rows = {}  # (code, unicode) -> mask, in first-seen order
    for s, codes in enumerate(SETS):
        for c in codes:
            u = uni(s, c)
            if not u:
                continue  # the set's code page has no character there
            rows[(c, u)] = rows.get((c, u), 0) | (1 << s)
    with open(sys.argv[2], "w") as f:
        for n, ((c, u), mask) in enumerate(rows.items()):
            f.write("%d %d %d %d\n" % (n, mask, c, u))


if __name__ == "__main__":
    main()
