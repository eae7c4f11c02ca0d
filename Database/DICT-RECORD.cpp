// DICT-RECORD.cpp -- fields of record (ARRAY) parameters: read, write and byte-swap one field.
// Fields are read and written byte by byte in little-endian order; nothing is cast.
#include "Database/DB74-DEF.h"

#include <cstring>

// Converts between the bytes of a record and numbers, text or raw bytes, one field at a time. A
// field description supplies offset, length, kind, mask and shift, and both readers take their
// integer from Field_raw, while both writers store theirs through Put_raw. Kind 2 keeps tenths, so
// its values are scaled on the way in and out. The text and raw copies ignore kind and mask. Apart
// from Swap_arr_flds, which is told the record length, the functions rely on the caller for a
// record that reaches to the end of the field. A parameter that is unknown or not BK_ARRAY has no
// fields and gives null.
const Arr_desc* Db_arr_fields(int pnum) {
    const Parm_def* d = Db_parm_def(pnum);
    if (!d || d->base_kind != BK_ARRAY) return nullptr;
    return (const Arr_desc*)d->descriptor;
}

// Takes at most four bytes, so a longer field contributes just its first four and a length of 0
// gives 0. Bytes 34 12 (hex) give 0x1234.
static uint32_t Load(const uint8_t* p, int len) {
    uint32_t v = 0;
    for (int i = 0; i < len && i < 4; i++) v |= (uint32_t)p[i] << (8 * i);
    return v;
}

// Mirror of Load: bits of v above the field's width are dropped, and bytes of the field past the
// fourth keep what they held.
static void Store(uint8_t* p, int len, uint32_t v) {
    for (int i = 0; i < len && i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
}

// The field's raw integer (masked and shifted), widened by its kind; tenths stay tenths.
static bool Field_raw(const uint8_t* rec, const Arr_fld* f, int32_t* out) {
    // Refused before anything is read; *out stays unset, so callers must test the result before
    // using it.
    if (f->bkind > 4) return false;
    uint32_t u = Load(rec + f->offset, f->len);
    // The mask selects bits at their place in the field, before the shift: 0x25 with mask 0x30 and
    // shift 4 gives 0x20 >> 4 = 2. A mask of 0 means the whole field.
    if (f->mask) u = (u & f->mask) >> f->shift;
    int32_t v;
    switch (f->bkind) {
    case 0: v = (uint8_t)u; break;
    case 1: v = (uint16_t)u; break;
    // Going through 16 bits extends the sign: 0xFFFE becomes -2, where kind 1 would give 65534.
    case 3: v = (int16_t)(uint16_t)u; break;
    // Tenths come in two widths: two bytes are sign-extended, other lengths are taken as the
    // 32-bit value Load built.
    case 2: v = f->len == 2 ? (int16_t)(uint16_t)u : (int32_t)u; break;
    default: v = (int32_t)u; break;
    }
    *out = v;
    return true;
}

// Whole units of the field; a kind above 4 reads as 0, which the caller cannot tell from a stored
// 0.
int32_t Get_arr_fld_val(const uint8_t* rec, const Arr_fld* f) {
    int32_t v;
    if (!Field_raw(rec, f, &v)) return 0;
    // Integer division truncates toward zero, so half a unit is added away from zero first: 125
    // tenths give 130 / 10 = 13, 124 give 12 and -125 give -13.
    if (f->bkind == 2) return (v + (v < 0 ? -5 : 5)) / 10;
    return v;
}

// Keeps the fraction that Get_arr_fld_val rounds away: 125 tenths give 12.5 here and 13 there.
float Get_arr_fld_fval(const uint8_t* rec, const Arr_fld* f) {
    int32_t v;
    if (!Field_raw(rec, f, &v)) return 0.0f;
    if (f->bkind == 2) return (float)(v / 10.0);
    return (float)v;
}

// Expects a value already in the field's own units; the two callers scale to tenths and check the
// kind first.
static void Put_raw(int32_t v, uint8_t* rec, const Arr_fld* f) {
    uint32_t u = (uint32_t)v;
    if (f->mask) {
        uint32_t old = Load(rec + f->offset, f->len);
        // Neighbouring bits in the same bytes must survive, so only the masked ones are replaced.
        // With mask 0x30 and shift 4, writing 2 over 0xCF gives 0xEF. Bits of the value that fall
        // outside the mask are lost: 5 would be stored as 1.
        u = (old & ~(uint32_t)f->mask) | ((u << f->shift) & f->mask);
    }
    Store(rec + f->offset, f->len, u);
}

// Returns TYPE with the record untouched for a kind above 4. Kind 2 takes whole units, so 12 is
// stored as 120.
int Put_arr_fld_val(int32_t v, uint8_t* rec, const Arr_fld* f) {
    if (f->bkind > 4) return TYPE;
    Put_raw(f->bkind == 2 ? v * 10 : v, rec, f);
    return AOK;
}

int Put_arr_fld_fval(float x, uint8_t* rec, const Arr_fld* f) {
    if (f->bkind > 4) return TYPE;
    int32_t v;
    // Half a tenth is added away from zero before the cast cuts off the rest: 2.36 becomes about
    // 24.1 and is stored as 24, while 2.34 becomes about 23.9 and is stored as 23.
    if (f->bkind == 2) v = (int32_t)((x + (x < 0 ? -0.05f : 0.05f)) * 10.0f);
    else v = (int32_t)(x + (x < 0 ? -0.5f : 0.5f));
    Put_raw(v, rec, f);
    return AOK;
}

// Reverses the byte order of the numeric fields in place, so a second call with the same arguments
// starts from swapped bytes. AOK is also the answer when the walk stops early because the record
// is shorter than its description.
int Swap_arr_flds(uint8_t* rec, const Arr_desc* d, int len) {
    if (!d || !d->flds) return TYPE;
    int left = len;
    for (int i = 0; i < d->nflds; i++) {
        const Arr_fld* f = &d->flds[i];
        // The lengths are used up in list order; the first field that no longer fits ends the
        // walk, and fields after it stay as they are.
        if (f->len > left) break;
        left -= f->len;
        // A skipped field has already been taken off the remaining length. The offset is checked
        // separately because the running total says nothing about where a field lies.
        if (f->len < 2 || f->bkind > 4 || f->offset + f->len > len) continue;
        if (f->bkind == 0) continue;
        // The kind, not the field length, sets how many bytes are reversed: a kind 1 field of
        // length 4 has just its first two swapped. Kind 2 follows its length, as in Field_raw.
        int n = (f->bkind == 1 || f->bkind == 3) ? 2 : f->bkind == 4 ? 4 : f->len == 2 ? 2 : 4;
        // Keeps the swap inside the field: kind 4 with length 3 reverses three bytes.
        if (n > f->len) n = f->len;
        uint8_t* p = rec + f->offset;
        for (int a = 0, b = n - 1; a < b; a++, b--) {
            uint8_t t = p[a];
            p[a] = p[b];
            p[b] = t;
        }
    }
    return AOK;
}

// With an empty field or no buffer space buf is not written at all, not even a terminator, so the
// caller should not count on an empty string then.
void Arr_fld_to_text(char* buf, int size, const uint8_t* rec, const Arr_fld* f) {
    int n = f->len < size ? f->len : size;
    if (n <= 0) return;
    std::memcpy(buf, rec + f->offset, n);
    buf[n - 1] = 0;   // the text ends in the field's (or the buffer's) last byte
}

// Copies the shorter of field and buffer without a terminator; buffer bytes past the field's
// length are left alone.
void Arr_fld_to_raw(uint8_t* buf, int size, const uint8_t* rec, const Arr_fld* f) {
    int n = f->len < size ? f->len : size;
    if (n > 0) std::memcpy(buf, rec + f->offset, n);
}

// A field of 8 bytes takes at most 7 characters, so a zero always follows the text. The whole
// field is cleared first, so nothing of a longer old text remains; text must therefore not point
// into the field itself.
void Arr_text_to_fld(uint8_t* rec, const Arr_fld* f, const char* text) {
    if (f->len == 0) return;
    int n = (int)strnlen(text, f->len - 1);
    std::memset(rec + f->offset, 0, f->len);
    std::memcpy(rec + f->offset, text, n);
}

// Unlike the text version this clears nothing: when size is less than the field's length, the
// field's remaining bytes keep their old content.
void Arr_raw_to_fld(uint8_t* rec, const Arr_fld* f, const uint8_t* buf, int size) {
    int n = f->len < size ? f->len : size;
    if (n > 0) std::memcpy(rec + f->offset, buf, n);
}
