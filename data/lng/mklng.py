#!/usr/bin/env python3
"""Builds the language archive and the phrase data of the program.

Reads, from the source folder:
  phrases.txt    the phrase source: UTF-8, one entry per phrase number from 1 (ID line, "Eng" line,
                 optional translation lines "Spa", "Ger", ..., blank line), comments "//" before the
                 first entry
  lists.txt      option lists 4312..4637
  codenames.txt  symbolic names of the display codes 4638..8398 (screens excepted)
Writes one C++ source holding
  - the zip archive "lng.zip" with the 15 phrase files "eng.lng" ... "tur.lng" as bytes,
  - the name blocks of the phrase, list and function codes,
  - the option-list records.
Any fault in the sources stops the build with the file, line and reason.
"""
import argparse
import io
import re
import sys
import zipfile

# Language table: short name, file code, code-page group (0 Latin, 1 Cyrillic, 2 Central European).
LANGS = [("Eng", "eng", 0), ("Spa", "spa", 0), ("Por", "por", 0), ("Ger", "ger", 0), ("Chi", "chi", 0),
         ("Dut", "dut", 0), ("Fre", "fre", 0), ("Ita", "ita", 0), ("Rus", "rus", 1), ("Esp", "esp", 0),
         ("Prt", "prt", 0), ("Cze", "cze", 2), ("Hun", "hun", 2), ("Pol", "pol", 2), ("Tur", "tur", 2)]
SHORT = {s: i for i, (s, _, _) in enumerate(LANGS)}
PHRASES = 4312
FIRST_MPH = 3988
FIRST_LIST, LAST_LIST = 4312, 4637
ENG_CAPACITY = 106274
FOREIGN_CAPACITY = 72616
# Display code ranges outside phrases and lists, with their name prefixes.
RANGES = [("VIF", 4638, 5928), ("GEF", 5929, 6532), ("PUF", 6533, 6989), ("ICO", 6990, 7091),
          ("ARF", 7847, 7997), ("ENF", 7998, 8324), ("KEF", 8325, 8373), ("EXF", 8374, 8398)]


def fail(where, msg):
    sys.stderr.write("%s: %s\n" % (where, msg))
    sys.exit(1)


def encode(text, lang, where):
    """Text of a language in its code page. Only the Latin page (single bytes equal to the
    character values below 0x100) is produced here; other pages are refused."""
    group = LANGS[lang][2]
    out = bytearray()
    for ch in text:
        v = ord(ch)
        if v < 0x80 or (group == 0 and 0xA0 <= v < 0x100):
            out.append(v)
        else:
            fail(where, "character U+%04X cannot be written in the code page of %s" % (v, LANGS[lang][0]))
    return bytes(out)


def unescape(text):
    return text.replace("\\t", "\t").replace("\\n", "\n")


def read_phrases(path):
    """Returns (ids, texts, widths): ids[n] for n = 1..4311, texts[lang][n], English width marks."""
    ids = [None] * PHRASES
    texts = [dict() for _ in LANGS]
    widths = {}
    with open(path, encoding="utf-8-sig") as f:
        lines = f.read().split("\n")
    n = 0
    state = 0  # 0 before first ID, 1 after ID, 2 inside language lines, 3 after end
    cur_lang = None
    for no, raw in enumerate(lines, 1):
        where = "%s:%d" % (path, no)
        line = raw.rstrip("\r")
        if state == 0 and not line.startswith("FPH_"):
            continue
        if line.strip() == "" or line.startswith("//"):
            if state == 1:
                fail(where, "line after %s must be a translation" % ids[n])
            state = 3 if state == 2 else state
            cur_lang = None
            continue
        if line.startswith(("FPH_", "MPH_")):
            if state in (1, 2):
                fail(where, "line preceding %s must be blank" % line)
            n += 1
            if n >= PHRASES:
                fail(where, "more than %d phrases" % (PHRASES - 1))
            pid = line.strip()
            if len(pid) > 39 or not re.fullmatch(r"[A-Za-z0-9_]+", pid):
                fail(where, "bad phrase ID %r" % pid)
            if pid.startswith("FPH_") != (n < FIRST_MPH):
                fail(where, "%s stands at phrase number %d" % (pid, n))
            ids[n] = pid
            state = 1
            continue
        mph = n >= FIRST_MPH
        if line.startswith("..."):
            if state != 2 or cur_lang is None or not mph:
                fail(where, "unexpected continuation line")
            text = line[4:] if line[3:4] == " " else line[3:]
            texts[cur_lang][n] += "\n" + unescape(text.rstrip())
            continue
        tag = line[:3]
        rest = line[3:]
        if tag in ("Eng", "All"):
            if state != 1:
                fail(where, "unexpected English line")
            lang = 0
        elif tag in SHORT and tag != "Eng":
            if state not in (1, 2):
                fail(where, "unexpected translation line")
            lang = SHORT[tag]
            if n in texts[lang]:
                fail(where, "%s given twice for %s" % (tag, ids[n]))
        else:
            fail(where, "invalid text at front of line")
        if rest and rest[0] not in " |":
            fail(where, "invalid character in 4th column")
        text = rest[1:] if rest.startswith(" ") else rest
        if "|" in text:
            if lang != 0:
                fail(where, "'|' on a translation line")
            text, _, after = text.partition("|")
            if after.strip():
                fail(where, "text after '|'")
            widths[n] = len(text)
        if "//" in text:
            fail(where, "comments after texts are not taken here")
        text = text.rstrip(" \t")
        if mph:
            text = unescape(text)
        elif "\t" in text:
            fail(where, "tab in a field phrase")
        if lang == 0 and text == "" and ids[n] == "FPH_BLANK":
            text = " "
        texts[lang][n] = text
        cur_lang = lang
        state = 2
    if n != PHRASES - 1:
        fail(path, "%d phrases, %d expected" % (n, PHRASES - 1))
    return ids, texts, widths


def lng_member(lang, texts, widths):
    code = LANGS[lang][1]
    out = bytearray(("%s phrases.txt 1.000 0 01-01-70 00:00\n" % code).encode("ascii"))
    out.append(0)
    given = texts[lang]
    if lang != 0 and not given:
        return bytes(out)  # header only: every phrase takes the English text
    for n in range(PHRASES):
        if n == 0:
            t = "?" if lang == 0 else ""
        else:
            t = given.get(n, "")
        out += encode(t, lang, "phrase %d (%s)" % (n, LANGS[lang][0]))
        out.append(0)
        if lang == 0 and n in widths:
            out += b"|" + bytes([0x30 + widths[n]])
    cap = ENG_CAPACITY if lang == 0 else FOREIGN_CAPACITY
    if len(out) >= cap:
        fail(code + ".lng", "%d bytes, the phrase buffer holds %d" % (len(out), cap))
    return bytes(out)


def read_lists(path, eng):
    lists = {}
    cur = None
    with open(path, encoding="utf-8") as f:
        for no, line in enumerate(f.read().split("\n"), 1):
            where = "%s:%d" % (path, no)
            if not line or line.startswith("#"):
                continue
            m = re.fullmatch(r"(\d{4}) ([A-Za-z0-9_]+) (\d+)", line)
            if m:
                code = int(m.group(1))
                if not FIRST_LIST <= code <= LAST_LIST or code in lists:
                    fail(where, "bad or repeated list code %d" % code)
                cur = (code, m.group(2), int(m.group(3)), [])
                lists[code] = cur
                continue
            m = re.fullmatch(r"(\d+)\t(.*)", line)
            if not m or cur is None:
                fail(where, "expected 'phrase<TAB>text'")
            ph = int(m.group(1))
            if not 0 < ph < PHRASES:
                fail(where, "phrase %d out of range" % ph)
            if eng.get(ph, "") != m.group(2):
                fail(where, "phrase %d is %r, not %r" % (ph, eng.get(ph, ""), m.group(2)))
            cur[3].append(ph)
    missing = [c for c in range(FIRST_LIST, LAST_LIST + 1) if c not in lists]
    if missing:
        fail(path, "list codes missing: %s" % missing[:10])
    names = [lists[c][1] for c in sorted(lists)]
    if len(set(names)) != len(names):
        fail(path, "a list name is used twice")
    return lists


def read_codenames(path):
    names = {}
    with open(path, encoding="utf-8") as f:
        for no, line in enumerate(f.read().split("\n"), 1):
            if not line or line.startswith("#"):
                continue
            m = re.fullmatch(r"(\d{4}) ([A-Z]{3})_([A-Za-z0-9_]+)", line)
            if not m:
                fail("%s:%d" % (path, no), "expected 'code PREFIX_name'")
            names[int(m.group(1))] = (m.group(2), m.group(3))
    for pre, lo, hi in RANGES:
        for c in range(lo, hi + 1):
            if c not in names or names[c][0] != pre:
                fail(path, "code %d needs a %s_ name" % (c, pre))
    return names


def c_string(data):
    """A C++ string literal (split in lines) for bytes that may hold NULs."""
    parts = []
    line = ""
    for b in data:
        if b == 0:
            s = "\\000"
        elif b in (0x22, 0x5C):
            s = "\\" + chr(b)
        elif 0x20 <= b < 0x7F and b != 0x3F:
            s = chr(b)
        else:
            s = "\\%03o" % b
        line += s
        if len(line) > 100:
            parts.append('"%s"' % line)
            line = ""
    parts.append('"%s"' % line)
    return "\n    ".join(parts)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--zip", help="also write the archive here")
    a = ap.parse_args()
    ids, texts, widths = read_phrases(a.src + "/phrases.txt")
    lists = read_lists(a.src + "/lists.txt", texts[0])
    codes = read_codenames(a.src + "/codenames.txt")

    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for i, (_, code, _) in enumerate(LANGS):
            info = zipfile.ZipInfo(code + ".lng", date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, lng_member(i, texts, widths))
    archive = buf.getvalue()
    if a.zip:
        with open(a.zip, "wb") as f:
            f.write(archive)

    phrase_names = b"?\0" + b"".join(ids[n][4:].encode("ascii") + b"\0" for n in range(1, PHRASES))
    list_names = b"".join(lists[c][1].encode("ascii") + b"\0" for c in range(FIRST_LIST, LAST_LIST + 1))
    code_names = b"".join(codes[c][1].encode("ascii") + b"\0"
                          for pre, lo, hi in RANGES for c in range(lo, hi + 1))

    o = []
    o.append("// Generated by data/lng/mklng.py from data/lng/*.txt. Do not edit.")
    o.append('#include "kernel/PHRASE-DATA.h"\n')
    o.append("alignas(8) const uint8_t Lng_zip_bytes[%d] = {" % len(archive))
    for i in range(0, len(archive), 24):
        o.append("  " + ",".join(str(b) for b in archive[i:i + 24]) + ",")
    o.append("};")
    o.append("const int32_t Lng_zip_size = %d;\n" % len(archive))
    o.append("// Names of the phrase codes 0..4311 (FPH_ and MPH_ without their prefix), NUL-separated.")
    o.append("const char Mmi_phrase_name_block[] =\n    %s;" % c_string(phrase_names))
    o.append("// Names of the option lists 4312..4637 (LIS_ without prefix).")
    o.append("const char Mmi_list_name_block[] =\n    %s;" % c_string(list_names))
    o.append("// Names of the codes 4638..6989, 6990..7091 and 7847..8398 in code order, screens excepted.")
    o.append("const char Mmi_function_name_block[] =\n    %s;\n" % c_string(code_names))
    o.append("// Option lists: phrase numbers of all options, list by list.")
    flat = []
    starts = []
    for c in range(FIRST_LIST, LAST_LIST + 1):
        starts.append(len(flat))
        flat += lists[c][3]
    o.append("static const uint16_t list_phrases[%d] = {" % max(1, len(flat)))
    for i in range(0, len(flat), 20):
        o.append("  " + ",".join(str(v) for v in flat[i:i + 20]) + ",")
    o.append("};")
    o.append("const Phrase_list Phrase_lists[%d] = {" % (LAST_LIST - FIRST_LIST + 1))
    for k, c in enumerate(range(FIRST_LIST, LAST_LIST + 1)):
        o.append("  {%d, %d, list_phrases + %d},  // %d %s" % (len(lists[c][3]), lists[c][2], starts[k], c,
                                                              lists[c][1]))
    o.append("};")
    text = "\n".join(o) + "\n"
    try:
        with open(a.out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(a.out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
