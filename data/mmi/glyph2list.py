#!/usr/bin/env python3
"""Lists the characters of the display's two-byte font, in the order the font takes them.

    glyph2list.py <kernel/LANG-TABLE.cpp> <data/lng/phrases.txt> <out>

First the characters of the Chinese texts of the phrase file (in the order they first occur), then
the common full-width punctuation, then every character of the two-byte blocks in code order. Only
characters the two-byte form can write are listed: a block that has a lead byte in the character
table and a low byte that is not 0. The font tool takes the first ones its font has.

Writes one character a line: "<lead> <trail> <unicode>".
"""
import re
import sys

PUNCTUATION = [0x3001, 0x3002, 0xFF01, 0xFF08, 0xFF09, 0xFF0C, 0xFF1A, 0xFF1B, 0xFF1F, 0x2026, 0x201C, 0x201D]


def lead_bytes(src):
    text = open(src, encoding="utf-8").read()
    m = re.search(r"constexpr Lead_row lead_rows\[\] = \{(.*?)\};", text, re.S)
    if not m:
        sys.exit("%s: lead_rows not found" % src)
    rows = re.findall(r"\{0x([0-9A-Fa-f]{2}), 0x([0-9A-Fa-f]{2})\}", m.group(1))
    return [(int(lead, 16), int(block, 16)) for lead, block in rows]


def main():
    leads = lead_bytes(sys.argv[1])
    lead_of = {block: lead for lead, block in leads}
    order = []
    seen = set()

    def add(cp):
        if cp in seen or cp & 0xFF == 0 or (cp >> 8) not in lead_of:
            return
        seen.add(cp)
        order.append(cp)

    for line in open(sys.argv[2], encoding="utf-8-sig"):
        if line.startswith("Chi "):
            for ch in line[4:].rstrip("\r\n"):
                add(ord(ch))
    for cp in PUNCTUATION:
        add(cp)
    # The ideograph blocks first (their lead bytes in table order), the symbol blocks after them.
    for _, block in sorted(leads, key=lambda r: (r[1] in (0x20, 0x30, 0xFF), leads.index(r))):
        for low in range(1, 256):
            add(block << 8 | low)
    with open(sys.argv[3], "w") as f:
        for cp in order:
            f.write("%d %d %d\n" % (lead_of[cp >> 8], cp & 0xFF, cp))


if __name__ == "__main__":
    main()
