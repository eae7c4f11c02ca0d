#!/usr/bin/env python3
"""Generate the parameter dictionary from data/dict/params.tsv.

usage: gen_dict.py TABLE DEF_HEADER OUT_DIR SOURCE_ROOT [MODULE_DIR...]

Writes OUT_DIR/Database/DB-PNUMS.h (parameter numbers by name, layout sizes),
OUT_DIR/Database/DICT-GEN.cpp (definition records, name pools, number index, name index, record
descriptors, storage of the parameters kept outside the image) and OUT_DIR/actions/ACT-TABLE-GEN.cpp
(the write actions and point-name builders by number).  Files are rewritten only when their content
changes.

Callbacks named in the table are bound to functions of that name defined in a .cpp of a module
folder; a name that no module defines stops the build with a message naming it.  Default
functions are bound directly (they live in the database module).  Write actions and point-name
builders live above the database: each defined name gets a number, the definition record points
at the database's entry for that number, and the actions module fills the database's tables of
entries at start from ACT-TABLE-GEN.cpp.
"""
import os
import re
import sys

FIRST, LAST, NPARMS, POOL2 = 1000, 9899, 3584, 2000
SRAM_SIZE, HDR = 0x100000, 256
CLASS_LETTERS = 'RVHCPLIB'
ATTR_LETTERS = {'E': 0, 'F': 1, '2': 2, 'S': 3, 'm': 4, '5': 5, '6': 6, '7': 7}
ROLES = {'REFS': 0, 'MAP': 1, 'ARRAY': 2, '-': 255}
CLASSES = {'AN': 0, 'DG': 1, 'OC': 2, '-': 255}


def fail(msg):
    sys.stderr.write('gen_dict.py: ' + msg + '\n')
    sys.exit(1)


def read_enums(header):
    text = open(header).read()
    dk = {m.group(1): int(m.group(2)) for m in re.finditer(r'\bDK_(\w+) = (\d+)', text)}
    dt = {m.group(1): int(m.group(2)) for m in re.finditer(r'\bDT_(\w+) = (\d+)', text)}
    return dk, dt


def read_dim_sizes(tables_cpp):
    sizes = {}
    for m in re.finditer(r'\{(\d+), "[^"]*", "[^"]*"\},\s*// (\d+)', open(tables_cpp).read()):
        sizes[int(m.group(2))] = int(m.group(1))
    if len(sizes) != 230:
        fail('dimension-kind table has %d rows' % len(sizes))
    return sizes


def base_kind(vt):
    if vt < 10: return 0
    if vt < 15: return 1
    if vt < 35: return 2
    if vt < 40: return 3
    if vt < 45: return 4
    if vt < 50: return 5
    if vt == 50: return 6
    return 2


def read_table(path, dk, dt):
    rows = []
    for lineno, line in enumerate(open(path), 1):
        if line.startswith('#') or not line.strip():
            continue
        f = line.rstrip('\n').split('\t')
        if len(f) != 18:
            fail('%s:%d: %d fields, expected 18' % (path, lineno, len(f)))
        r = {}
        try:
            r['pnum'] = int(f[0])
            r['name'] = f[1]
            if f[2] not in dt: fail('%s:%d: unknown type %s' % (path, lineno, f[2]))
            r['vt'] = dt[f[2]]
            r['bk'] = base_kind(r['vt'])
            dims = [] if f[3] == '-' else f[3].split(',')
            for d in dims:
                if d not in dk: fail('%s:%d: unknown dimension kind %s' % (path, lineno, d))
            if len(dims) > 3: fail('%s:%d: more than 3 dimensions' % (path, lineno))
            r['dims'] = [dk[d] for d in dims]
            r['min'], r['max'], r['dflt'] = int(f[4]), int(f[5]), int(f[6])
            cf = 0
            for c in ('' if f[7] == '-' else f[7]):
                cf |= 1 << CLASS_LETTERS.index(c)
            af = 0
            for c in ('' if f[8] == '-' else f[8]):
                af |= 1 << ATTR_LETTERS[c]
            r['cf'], r['af'] = cf, af
            r['role'] = ROLES[f[9]]
            r['bpk'] = 255 if f[10] in ('-', 'ANY') else int(f[10])
            r['bpc'] = CLASSES[f[11]]
            r['es'] = int(f[12])
            r['act'] = None if f[13] == '-' else f[13]
            r['desc'] = None if f[14] == '-' else f[14]
            r['dfn'] = None if f[15] == '-' else f[15]
            r['descriptor'] = None if f[16] == '-' else f[16]
            r['origin'] = f[17]
        except (ValueError, KeyError) as e:
            fail('%s:%d: %s' % (path, lineno, e))
        rows.append(r)
    return rows


BASE_NAMES = ('byte', 'word', 'float', 'signed word', 'integer', 'text', 'array')


def storage_range(bk, es):
    """Values a limit or default may take in storage units: text and array limits bound character
    codes and bytes, their default is the fill character or byte."""
    if bk in (0, 5, 6): return 0, 255
    if bk == 1: return 0, 65535
    if bk == 3 or (bk == 2 and es == 2): return -32768, 32767
    return -2147483648, 2147483647


def none_values(bk, es):
    """Defaults that may lie outside min..max: the 'none' markers 0 and all ones of the storage
    (a point kind 0..16 whose default 255 means none; a text filled with NULs)."""
    lo, hi = storage_range(bk, es)
    return (0, -1) if lo < 0 else (0, hi)


SELF_DESCRIPTION = {1000, 1001} | set(range(4780, 4788))


def derive_stream_bits(rows):
    """Attribute bits 2, 5, 6 and 7 select what the image stream saves and loads: 6 backups and
    reloads, 5 staged loads, 2 parameter lists, 7 quick-upload tracking.  No row of the table names
    them, so they follow from the class: every parameter kept across a start (not of category R)
    gets 2, 5 and 6; of those, every parameter whose changes are shared with the other controllers
    (not of class L) is tracked for quick upload (7).  The self-description rows get none: the
    stream treats them apart."""
    for r in rows:
        if r['pnum'] in SELF_DESCRIPTION or r['cf'] & 0x01:
            continue
        r['af'] |= 0x04 | 0x20 | 0x40
        if not r['cf'] & 0x20:
            r['af'] |= 0x80


def check(rows):
    if len(rows) != NPARMS: fail('%d definitions, expected %d' % (len(rows), NPARMS))
    prev = 0
    names = set()
    for r in rows:
        if not FIRST <= r['pnum'] <= LAST: fail('number %d out of range' % r['pnum'])
        if r['pnum'] <= prev: fail('number %d out of order' % r['pnum'])
        prev = r['pnum']
        if not re.fullmatch(r'[a-z][a-z0-9]*(_[a-z0-9]+)+', r['name']): fail('bad name ' + r['name'])
        if r['name'] in names: fail('duplicate name ' + r['name'])
        names.add(r['name'])
        bk, es = r['bk'], r['es']
        ok = {0: es == 1, 1: es == 2, 2: es in (2, 4), 3: es == 2, 4: es == 4,
              5: 2 <= es <= 51, 6: 1 <= es <= 63}[bk]
        if not ok: fail('%s: element size %d does not fit base kind %d' % (r['name'], es, bk))
        if r['min'] > r['max']: fail('%s: min above max' % r['name'])
        lo, hi = storage_range(bk, es)
        for what in ('min', 'max', 'dflt'):
            if not lo <= r[what] <= hi:
                fail('%s: %s %d does not fit %d-byte %s storage (%d..%d)'
                     % (r['name'], what, r[what], es, BASE_NAMES[bk], lo, hi))
        if not r['min'] <= r['dflt'] <= r['max'] and r['dflt'] not in none_values(bk, es):
            fail('%s: default %d outside %d..%d' % (r['name'], r['dflt'], r['min'], r['max']))
        if r['origin'] == 'fill' and r['dims']:
            fail('%s: a spare row holds one element' % r['name'])
    if rows[0]['name'] != 'parm_addr' or rows[-1]['name'] != 'end_of_db':
        fail('first and last definitions must be parm_addr and end_of_db')
    if rows[POOL2]['name'] != 'octl_name':
        fail('definition %d must be octl_name (is %s)' % (POOL2, rows[POOL2]['name']))


def scan_callbacks(dirs, gen_dir):
    """Names of callbacks defined (with a body) in the module folders."""
    found = set()
    rx = re.compile(r'^\s*(?:int|void)\s+((?:Act|Desc)_\w+|Default_val_\d+)\s*\([^;{)]*\)\s*\{', re.M)
    for d in dirs:
        if not os.path.isdir(d): continue
        for fn in sorted(os.listdir(d)):
            if not fn.endswith('.cpp'): continue
            p = os.path.join(d, fn)
            if os.path.abspath(p).startswith(os.path.abspath(gen_dir)): continue
            try:
                text = open(p, encoding='utf-8', errors='replace').read()
            except OSError:
                continue
            found.update(rx.findall(text))
    return found


def check_bound(rows, defined):
    """Every callback a definition names must be defined by some module: a name without a body
    would otherwise leave its parameter silently without its cascade, name or default."""
    missing = {}
    for r in rows:
        for col, what in (('act', 'write action'), ('desc', 'point-name builder'), ('dfn', 'default function')):
            n = r[col]
            if n and n not in defined:
                missing.setdefault((what, n), []).append(r['name'])
    if missing:
        fail('; '.join('%s %s (named by %s) is defined by no module' % (w, n, ', '.join(p[:3]) + (' ...' if len(p) > 3 else ''))
                       for (w, n), p in sorted(missing.items())))


def layout(rows, dim_size):
    """Storage offsets: image-resident parameters from the image base (after the header), in
    number order, each aligned to its element width (at most 4); the others in Db_ram."""
    img, ram = HDR, 0
    for r in rows:
        n = 1
        for k in r['dims']: n *= dim_size[k]
        r['count'] = n
        size = n * r['es']
        if r['bk'] in (0, 5): al = 1
        elif r['bk'] == 6: al = 4 if r['es'] % 4 == 0 else 2 if r['es'] % 2 == 0 else 1
        else: al = r['es']
        in_image = not (r['cf'] & 0x01) and not (r['af'] & 0x12)
        r['in_image'] = in_image
        if in_image:
            img = (img + al - 1) // al * al
            r['storage'] = img
            img += size
        else:
            ram = (ram + al - 1) // al * al
            r['storage'] = ram
            ram += size
    # The retained history store (its ring of 16,896 bytes and the per-point records) takes a
    # share of the image too; an eighth is still left to the database heap.
    if img > SRAM_SIZE // 8 * 7:
        fail('static area of %d bytes leaves too little room for the heap' % img)
    return img, max(ram, 4)


def pnum_index(rows):
    """Each number's definition index; numbers without a definition answer the negated position of
    the next definition, minus one."""
    index = [-1] * (LAST - FIRST + 1)
    for i, r in enumerate(rows):
        index[r['pnum'] - FIRST] = i
    nxt = len(rows)
    for p in range(LAST - FIRST, -1, -1):
        if index[p] >= 0: nxt = index[p]
        else: index[p] = -1 - nxt
    return index


def shapes(rows, dim_size):
    """The definition index of every number and the shape of every definition, as constants: the
    database's inline paths resolve a call that names its parameter by a constant where the call is
    compiled (the same facts as Parm_index and Parm_defs, which a test compares).  Flat arrays of
    numbers: nearly every source includes this header, and they cost the compiler least."""
    index = pnum_index(rows)
    bits, dims, lims = [], [], []
    for r in rows:
        if r['storage'] >= 1 << 22: fail('%s: storage offset beyond 22 bits' % r['name'])
        bits.append(r['storage'] | (1 if r['in_image'] else 0) << 22 | len(r['dims']) << 23 | r['bk'] << 25 |
                    r['es'] << 28 | r['role'] << 34 | r['bpk'] << 42 | r['bpc'] << 50 |
                    (1 if r['act'] else 0) << 58 | (1 if r['cf'] & 0x20 else 0) << 59 |
                    (1 if r['af'] & 0x12 else 0) << 60)
        dk = r['dims'] + [0] * (3 - len(r['dims']))
        dims.append(dk[0] | dk[1] << 8 | dk[2] << 16)
        lims += [r['min'], r['max'], r['dflt']]

    def table(decl, values, per_line, fmt=str):
        t = ['inline constexpr %s = {' % decl]
        for k in range(0, len(values), per_line):
            t.append('    ' + ','.join(fmt(x) for x in values[k:k + per_line]) + ',')
        t.append('};')
        return t

    h = ['#include <cstdint>', '',
         '// The definition index of every number 1000..9899 (negative: none), as Parm_index.']
    h += table('int16_t Db_shape_pidx[%d]' % len(index), index, 24)
    h += ['// The shape of every definition by its index, as Parm_defs holds it.  Db_shape_bits: the',
          '// storage offset (bits 0..21; in the image when bit 22 is set, else in Db_ram), the dimension',
          '// count (23..24), base kind (25..27), element size (28..33), board-point role (34..41), kind',
          '// (42..49) and class (50..57), a write action (58), class flag L (59), attribute m or F (60).',
          '// Db_shape_dims: the dimension kinds, 8 bits each from bit 0.  Db_shape_limits: min, max and',
          '// default.  Db_shape_dim_size: the size of each dimension kind.']
    h += table('uint64_t Db_shape_bits[%d]' % len(bits), bits, 8, lambda x: '0x%x' % x)
    h += table('uint32_t Db_shape_dims[%d]' % len(dims), dims, 12, lambda x: '0x%x' % x)
    h += table('int32_t Db_shape_limits[%d]' % len(lims), lims, 18)
    h += table('uint16_t Db_shape_dim_size[%d]' % (max(dim_size) + 1), [dim_size.get(k, 0) for k in range(max(dim_size) + 1)], 24)
    return '\n'.join(h)


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        if open(path).read() == text:
            return
    except OSError:
        pass
    with open(path + '.tmp', 'w') as f:
        f.write(text)
    os.replace(path + '.tmp', path)


def gen(rows, dt, dim_size, static_end, ram_size):
    vt_name = {v: k for k, v in dt.items()}
    acts = sorted({r['act'] for r in rows if r['act']})
    descs = sorted({r['desc'] for r in rows if r['desc']})
    h = ['// Generated from data/dict/params.tsv by data/dict/gen_dict.py: do not edit.',
         '// Parameter numbers by the parameter\'s own name.',
         '#pragma once', '',
         '// Write actions and point-name builders that have a number (a definition in a module folder).',
         'constexpr int DB_WRITE_ACTION_COUNT = %d;' % max(1, len(acts)),
         'constexpr int DB_DESC_BUILDER_COUNT = %d;' % max(1, len(descs)), '']
    # inline: one definition per program. A plain namespace-scope constexpr has internal linkage,
    # and the sanitizer build then keeps a padded copy of all of them in every object file.
    for r in rows:
        h.append('inline constexpr int %s = %d;' % (r['name'], r['pnum']))
    h.append('')
    h.append(shapes(rows, dim_size))
    hdr = '\n'.join(h) + '\n'

    c = ['// Generated from data/dict/params.tsv by data/dict/gen_dict.py: do not edit.',
         '#include "Database/DB74-DEF.h"', '#include "Database/DB-PNUMS.h"', '#include <cstring>', '']
    # callbacks
    dfns = sorted({r['dfn'] for r in rows if r['dfn']})
    act_no = {n: i for i, n in enumerate(acts)}
    desc_no = {n: i for i, n in enumerate(descs)}
    c.append('// Default functions defined in the database module')
    for n in dfns:
        c.append('void %s(Db_store_req* req);' % n)
    c += ['',
          '// The entries of the write actions and point-name builders by number, filled by the actions',
          '// module at start (Db_register_actions). A definition\'s callback runs the entry of its',
          '// number; before the actions module registers them, a write action accepts and a',
          '// point-name builder writes an empty name.',
          'Write_action Db_write_actions[DB_WRITE_ACTION_COUNT];',
          'Description_builder Db_desc_builders[DB_DESC_BUILDER_COUNT];',
          'namespace {',
          'template <int N> int Act_entry(Db_store_req* req) {',
          '    const Write_action f = Db_write_actions[N];',
          '    return f ? f(req) : AOK;',
          '}',
          'template <int N> int Desc_entry(Db_desc_req* req) {',
          '    const Description_builder f = Db_desc_builders[N];',
          '    if (f) return f(req);',
          '    if (req && req->out && req->len >= 0) req->out[0] = 0;',
          '    return 0;',
          '}',
          '}  // namespace', '']

    def cb(name):
        if not name: return 'nullptr'
        if name in act_no: return '&Act_entry<%d>' % act_no[name]
        if name in desc_no: return '&Desc_entry<%d>' % desc_no[name]
        return '&' + name

    # record descriptors and option-list code lists
    for i, r in enumerate(rows):
        d = r['descriptor']
        if not d: continue
        if r['bk'] == 6:
            flds = []
            for fd in d.split(';'):
                p = fd.split('/')
                off, ln, t = int(p[0]), int(p[1]), p[2]
                if t not in dt: fail('%s: unknown field type %s' % (r['name'], t))
                fvt = dt[t]
                fbk = base_kind(fvt)
                if t == 'ARRAY': fbk = 6
                sh = int(p[3]) if len(p) > 3 else 0
                mk = int(p[4]) if len(p) > 4 else 0
                if off + ln > r['es']: fail('%s: field at %d beyond the record' % (r['name'], off))
                flds.append('{%d, %d, %d, %d, 0, %d, %d}' % (off, ln, fvt, fbk, sh, mk))
            c.append('static const Arr_fld Flds_%d[] = {%s};' % (r['pnum'], ', '.join(flds)))
            c.append('static const Arr_desc Rec_desc_%d = {Flds_%d, %d};' % (r['pnum'], r['pnum'], len(flds)))
            r['descr_expr'] = '&Rec_desc_%d' % r['pnum']
        elif r['vt'] in (4, 5):
            codes = [int(x) for x in d.split(',')]
            c.append('static const uint16_t Lists_%d[] = {%s, 0};' % (r['pnum'], ', '.join(map(str, codes))))
            r['descr_expr'] = 'Lists_%d' % r['pnum']
    c.append('')

    # name pools
    ofs = [0] * len(rows)
    for pool, lo, hi in (('Db_name_pool1', 0, POOL2), ('Db_name_pool2', POOL2, len(rows))):
        o = 0
        parts = []
        for i in range(lo, hi):
            ofs[i] = o
            o += len(rows[i]['name']) + 1
            parts.append('"%s\\0"' % rows[i]['name'])
        if o > 65535: fail('name pool %s too large' % pool)
        c.append('const char %s[] =' % pool)
        for k in range(0, len(parts), 6):
            c.append('    ' + ' '.join(parts[k:k + 6]))
        c[-1] += ';'
    c.append('')

    c.append('const Parm_def Parm_defs[NUM_PARMS] = {')
    for i, r in enumerate(rows):
        dk = r['dims'] + [0] * (3 - len(r['dims']))
        c.append('    {%d, %d, %du, %s, nullptr, %s, %s, %s, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, {%d, %d, %d}},  // %d %s %s' % (
            r['pnum'], ofs[i], r['storage'], cb(r['act']), cb(r['desc']),
            cb(r['dfn']), r.get('descr_expr', 'nullptr'), r['min'], r['max'], r['dflt'],
            r['cf'], r['af'], r['vt'], r['bk'], r['role'], r['bpk'], r['bpc'], r['es'], len(r['dims']),
            dk[0], dk[1], dk[2], i, r['name'], vt_name[r['vt']]))
    c.append('};')
    c.append('')

    index = pnum_index(rows)
    c.append('const int16_t Parm_index[DB_PNUM_SPAN] = {')
    for k in range(0, len(index), 16):
        c.append('    ' + ', '.join(str(x) for x in index[k:k + 16]) + ',')
    c.append('};')
    c.append('')

    byname = sorted(range(len(rows)), key=lambda i: rows[i]['name'])
    c.append('// Definition indexes in name order (for Db_pnum_of_name)')
    c.append('extern const int16_t Db_name_order[NUM_PARMS];')
    c.append('const int16_t Db_name_order[NUM_PARMS] = {')
    for k in range(0, len(byname), 16):
        c.append('    ' + ', '.join(str(x) for x in byname[k:k + 16]) + ',')
    c.append('};')
    c.append('')
    # The storage sizes stay out of the parameter header, which nearly every source includes: a
    # parameter that changes its shape then rebuilds this file only.
    c.append('constexpr unsigned DB_STATIC_END = %du;   // offset from sram of the static area\'s end' % static_end)
    c.append('constexpr unsigned DB_RAM_SIZE = %du;' % ram_size)
    c.append('alignas(4096) uint8_t Db_ram[DB_RAM_SIZE];   // page-aligned, as sram')
    c.append('const uint32_t Db_ram_size = DB_RAM_SIZE;')
    c.append('const uint32_t Db_static_end = DB_STATIC_END;')

    a = ['// Generated from data/dict/params.tsv by data/dict/gen_dict.py: do not edit.',
         '// The write actions and point-name builders by the numbers the dictionary gives them, and',
         '// their registration into the database\'s tables of entries.',
         '#include "Database/DB.h"', '#include "actions/ACTIONS.h"', '']
    for n in act_no: a.append('int %s(Db_store_req* req);' % n)
    for n in desc_no: a.append('int %s(Db_desc_req* req);' % n)
    a += ['', 'namespace {', 'const Write_action act_table[DB_WRITE_ACTION_COUNT] = {']
    a += ['    &%s,  // %d' % (n, i) for n, i in act_no.items()] or ['    nullptr,']
    a += ['};', 'const Description_builder desc_table[DB_DESC_BUILDER_COUNT] = {']
    a += ['    &%s,  // %d' % (n, i) for n, i in desc_no.items()] or ['    nullptr,']
    a += ['};', '}  // namespace', '',
          'void Act_register() {',
          '    Db_register_actions(act_table, DB_WRITE_ACTION_COUNT, desc_table, DB_DESC_BUILDER_COUNT);',
          '}']
    return hdr, '\n'.join(c) + '\n', '\n'.join(a) + '\n'


def main(argv):
    if len(argv) < 5:
        fail('usage: gen_dict.py TABLE DEF_HEADER OUT_DIR SOURCE_ROOT [MODULE_DIR...]')
    table, defh, out, root = argv[1:5]
    mods = argv[5:]
    dk, dt = read_enums(defh)
    dim_size = read_dim_sizes(os.path.join(root, 'Database', 'DICT-TABLES.cpp'))
    rows = read_table(table, dk, dt)
    check(rows)
    derive_stream_bits(rows)
    static_end, ram_size = layout(rows, dim_size)
    defined = scan_callbacks([os.path.join(root, m) for m in mods], out)
    check_bound(rows, defined)
    hdr, cpp, act = gen(rows, dt, dim_size, static_end, ram_size)
    write_if_changed(os.path.join(out, 'Database', 'DB-PNUMS.h'), hdr)
    write_if_changed(os.path.join(out, 'Database', 'DICT-GEN.cpp'), cpp)
    write_if_changed(os.path.join(out, 'actions', 'ACT-TABLE-GEN.cpp'), act)


if __name__ == '__main__':
    main(sys.argv)
