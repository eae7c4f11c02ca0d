// The database as the kernel's tasks see it (supervisor, clock, OCTL, driver, routing and I/O
// network code), registered into the kernel at start (Db_register_kernel_access). Values are addressed by
// parameter number and 1-based indexes; a parameter the dictionary does not know, or an index
// outside its dimension, reads as 0 and is not written.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/DB74-DEF.h"
#include "kernel/KERNEL.h"

namespace {

// Element offset of 1-based indexes, or -1 when out of range. Missing indexes count as 1.
int32_t Elem_offset(const Parm_def& d, int i1, int i2, int i3) {
  int idx[3] = {i1, i2, i3};
  int32_t off = 0;
  for (int k = 0; k < 3; ++k) {
    int size = Db_dim_size(d, k);
    int i = idx[k] <= 0 ? 1 : idx[k];
    if (k >= d.ndims) {
      // Indexes beyond the parameter's own dimensions are ignored, not rejected, so callers can
      // pass all three for a parameter with fewer.
      continue;
    }
    if (i > size) return -1;
    // Row-major accumulation: in a 4 by 10 parameter, indexes (2, 3) give 1 after the first step,
    // then 1 * 10 + 2 = 12.
    off = off * size + (i - 1);
  }
  return off;
}

// Common check behind the indexed accessors below. The two outputs are written only on success, so
// a caller must test the result before using its own uninitialised p and o.
bool Locate(int pnum, int i1, int i2, int i3, int* pidx, int32_t* off) {
  if (pnum <= 0) return false;
  int p = Db_pidx(pnum);
  if (p < 0 || p >= NUM_PARMS) return false;
  const Parm_def& d = Parm_defs[p];
  int32_t o = Elem_offset(d, i1, i2, i3);
  if (o < 0 || o >= Db_elem_count(d)) return false;
  *pidx = p;
  *off = o;
  return true;
}

// Locates a numeric element (*tenths: a float kept in tenths); false for an element that cannot
// be located or holds text.
bool Locate_number(int pnum, int i1, int i2, int i3, int* pidx, int32_t* off, bool* tenths) {
  if (!Locate(pnum, i1, i2, i3, pidx, off)) return false;
  const Parm_def& d = Parm_defs[*pidx];
  // This comparison depends on the order of the kinds: BK_TEXT and every kind numbered after it is
  // refused as not numeric.
  if (d.base_kind >= BK_TEXT) return false;
  *tenths = d.base_kind == BK_FLOAT;
  return true;
}

int Serve_pnum(const char* name) { return Db_pnum_of_name(name); }

int32_t Serve_value(int pnum) { return Db_getval(pnum); }

int32_t Serve_get(int pnum, int i1, int i2, int i3) {
  int p;
  int32_t o;
  bool tenths;
  if (!Locate_number(pnum, i1, i2, i3, &p, &o, &tenths)) return 0;
  int32_t raw = Db_raw_get(p, o);
  // Rounds tenths to whole units, half away from zero. Integer division truncates toward zero, so
  // the 5 must carry the sign of the value: 725 gives 73 and -725 gives -73.
  if (tenths) return raw >= 0 ? (raw + 5) / 10 : (raw - 5) / 10;
  return raw;
}

float Serve_getf(int pnum, int i1, int i2, int i3) {
  int p;
  int32_t o;
  bool tenths;
  if (!Locate_number(pnum, i1, i2, i3, &p, &o, &tenths)) return 0.0f;
  int32_t raw = Db_raw_get(p, o);
  // Unlike Serve_get, this keeps the fraction: raw 725 gives 72.5.
  if (tenths) return float(raw) / 10.0f;
  return float(raw);
}

static void Smon_store(int pnum, int32_t v, int i1, int i2, int i3) {
  int p;
  int32_t o;
  bool tenths;
  if (!Locate_number(pnum, i1, i2, i3, &p, &o, &tenths)) return;
  // Writes the raw element directly, so a float parameter needs scaling to tenths here: 72 is
  // stored as 720.
  Db_raw_put(p, o, tenths ? v * 10 : v);
}

void Serve_set(int pnum, int32_t v, int i1, int i2, int i3) { Smon_store(pnum, v, i1, i2, i3); }

void Serve_put(int pnum, int32_t v, int i1, int i2, int i3) {
  int p;
  int32_t o;
  // Locate serves only as a check here; p and o are not used afterwards. The write goes through
  // Gl_putval with the value unscaled, in contrast to the raw store of Serve_set.
  if (!Locate(pnum, i1, i2, i3, &p, &o)) return;
  Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Gl_putval(v, pnum, w...); });
}

void Serve_gputs(int pnum, const char* text, int i1, int i2, int i3) {
  int p;
  int32_t o;
  if (!text || !Locate(pnum, i1, i2, i3, &p, &o)) return;
  if (Parm_defs[p].base_kind != BK_TEXT) return;
  char buf[DB_REQ_TEXT];
  // Text longer than the buffer is cut to DB_REQ_TEXT - 1 characters, and Gl_puts receives a
  // terminated copy.
  std::snprintf(buf, sizeof buf, "%s", text);
  Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Gl_puts(buf, pnum, w...); });
}

void Serve_setf(int pnum, float v, int i1, int i2, int i3) {
  int p;
  int32_t o;
  bool tenths;
  if (!Locate_number(pnum, i1, i2, i3, &p, &o, &tenths)) return;
  double x = tenths ? double(v) * 10.0 : double(v);
  // The cast drops the fraction, so half a unit is added away from zero first: 72.56 in a float
  // parameter becomes 725.6 and is stored as 726, while -0.25 becomes -2.5 and is stored as -3.
  Db_raw_put(p, o, int32_t(x < 0 ? x - 0.5 : x + 0.5));
}

int Serve_gets(int pnum, char* out, int size, int i1, int i2, int i3) {
  if (!out || size <= 0) return 0;
  // Set before the look-up, so a parameter that is unknown or not text leaves the caller with an
  // empty string and a length of 0.
  out[0] = 0;
  int p;
  int32_t o;
  if (!Locate(pnum, i1, i2, i3, &p, &o)) return 0;
  const Parm_def& d = Parm_defs[p];
  if (d.base_kind != BK_TEXT) return 0;
  const uint8_t* s = Db_elem_storage(p, o);
  int n = 0;
  // Stored text may fill its element with no terminator, so the element size bounds the loop as
  // well as the caller's buffer. A full 10-byte element read into 8 bytes gives 7 characters and
  // the terminator.
  while (n < d.elem_size && n < size - 1 && s[n] != 0) {
    out[n] = char(s[n]);
    ++n;
  }
  out[n] = 0;
  return n;
}

void Serve_puts(int pnum, const char* text, int i1, int i2, int i3) {
  int p;
  int32_t o;
  if (!text || !Locate(pnum, i1, i2, i3, &p, &o)) return;
  const Parm_def& d = Parm_defs[p];
  if (d.base_kind != BK_TEXT || d.elem_size == 0) return;
  uint8_t* s = Db_elem_storage(p, o);
  int n = 0;
  while (n < d.elem_size - 1 && text[n] != 0) {
    s[n] = uint8_t(text[n]);
    ++n;
  }
  // Clears the whole rest of the element, so nothing of a longer earlier text remains: "AB" in an
  // 8-byte element is followed by six zeros. The loop above stops one byte short, which leaves
  // room for at least one zero.
  std::memset(s + n, 0, size_t(d.elem_size - n));
}

int Serve_count(int pnum) {
  int p = pnum > 0 ? Db_pidx(pnum) : -1;
  if (p < 0 || p >= NUM_PARMS) return 0;
  return int(Db_elem_count(Parm_defs[p]));
}

uint8_t* Serve_bytes(int pnum, int* size) {
  int p = pnum > 0 ? Db_pidx(pnum) : -1;
  if (p < 0 || p >= NUM_PARMS) {
    if (size) *size = 0;
    return nullptr;
  }
  const Parm_def& d = Parm_defs[p];
  if (size) *size = int(Db_elem_count(d)) * d.elem_size;
  // This is the parameter's own storage, not a copy: a write through the pointer changes the
  // database at once, with no index check, scaling or write action.
  return Db_storage(p);
}

// ---- Dictionary look-ups of the OCTL payload ----

int Serve_octl_param_elem_size(uint16_t pnum) {
  const Parm_def* d = pnum ? Db_parm_def(pnum) : nullptr;
  return d ? d->elem_size : 0;
}

const char* Serve_octl_param_name(uint16_t pnum) {
  int p = pnum ? Db_pidx(pnum) : -1;
  if (p < 0 || p >= NUM_PARMS) return nullptr;
  return Db_parm_name(p);
}

// Swaps the multi-byte fields of a record in place, following its descriptor. Returns -1 if the
// parameter is no described record, and 0 otherwise, even when a short record ends the walk early.
int Serve_octl_swap_record(uint16_t pnum, uint8_t* rec, int len) {
  const Parm_def* d = pnum ? Db_parm_def(pnum) : nullptr;
  if (!d || d->base_kind != BK_ARRAY || !d->descriptor) return -1;
  const Arr_desc* a = static_cast<const Arr_desc*>(d->descriptor);
  int remaining = len;
  for (int i = 0; i < a->nflds; ++i) {
    const Arr_fld& f = a->flds[i];
    // Field lengths are charged against the record length, and the walk ends at the first field
    // that does not fit: with len 6 and two 4-byte fields, the first leaves 2 and the second stops
    // it.
    if (f.len > remaining) break;
    remaining -= f.len;
    if (f.offset + f.len > len) break;
    uint8_t* p = rec + f.offset;
    switch (f.bkind) {
      case BK_WORD:
      case BK_SWORD:
        // A field is swapped only when its length agrees with its kind; bytes and text have no
        // byte order and fall to the default case.
        if (f.len == 2) Swap_bytes_16(p);
        break;
      case BK_INT:
        if (f.len == 4) Swap_bytes_32(p);
        break;
      case BK_FLOAT:
        if (f.len == 2)
          Swap_bytes_16(p);
        else if (f.len == 4)
          Swap_bytes_32(p);
        break;
      default:
        break;
    }
  }
  return 0;
}

void Serve_octl_trace_record(uint16_t pnum, const uint8_t* rec, int len, char* out, int out_size) {
  const Parm_def* d = pnum ? Db_parm_def(pnum) : nullptr;
  if (!out || out_size <= 0) return;
  out[0] = 0;
  if (!d || d->base_kind != BK_ARRAY || !d->descriptor) return;
  const Arr_desc* a = static_cast<const Arr_desc*>(d->descriptor);
  int n = 0;
  for (int i = 0; i < a->nflds && n < out_size - 1; ++i) {
    const Arr_fld& f = a->flds[i];
    // A field reaching past the received length ends the trace; the fields already printed stay in
    // out.
    if (f.offset + f.len > len) break;
    const uint8_t* p = rec + f.offset;
    int32_t v = 0;
    switch (f.bkind) {
      case BK_BYTE: v = p[0]; break;
      // Values are built from bytes, low byte first, so neither alignment nor host byte order
      // matters. Bytes 0x34, 0x12 give 4660. The signed case extends the sign: 0xFF, 0xFF gives -1
      // there but 65535 here.
      case BK_WORD: v = uint16_t(p[0] | (p[1] << 8)); break;
      case BK_SWORD: v = int16_t(p[0] | (p[1] << 8)); break;
      case BK_INT: v = int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24)); break;
      case BK_FLOAT:
        v = (f.len == 2) ? int16_t(p[0] | (p[1] << 8))
                         : int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
        break;
      default: break;
    }
    // Extracts a field packed into part of a value: 0xB4 with mask 0xF0 and shift 4 gives 11. A
    // zero mask means the whole value is used.
    if (f.mask) v = (v & f.mask) >> f.shift;
    int w;
    if (f.bkind == BK_FLOAT) {
      w = std::snprintf(out + n, size_t(out_size - n), " %0.1f", v / 10.0);
    } else if (f.bkind >= BK_TEXT) {
      char text[64];
      // At most 63 bytes are copied, so the terminator fits in text even if the field has none.
      int m = f.len < 63 ? f.len : 63;
      std::memcpy(text, p, size_t(m));
      text[m] = 0;
      w = std::snprintf(out + n, size_t(out_size - n), " %s", text);
    } else {
      w = std::snprintf(out + n, size_t(out_size - n), " %d", v);
    }
    if (w < 0) break;
    n += w;
    // snprintf returns the length it wanted, not what it wrote, so n can pass the end of the
    // buffer. The text is then already cut and terminated, and the loop must stop before out + n
    // is used again.
    if (n >= out_size) {
      n = out_size - 1;
      break;
    }
  }
}

int Serve_elem_size(int pnum) {
  const Parm_def* d = pnum > 0 ? Db_parm_def(pnum) : nullptr;
  return d ? d->elem_size : 0;
}

// Storage of a parameter of 32-bit whole-number elements and its element count; nullptr for any
// other parameter.
uint8_t* Serve_int32_storage(int pnum, int* count) {
  int p = pnum > 0 ? Db_pidx(pnum) : -1;
  // Cleared before the checks, so a refused parameter gives a count of 0 along with nullptr.
  if (count) *count = 0;
  if (p < 0 || p >= NUM_PARMS) return nullptr;
  const Parm_def& d = Parm_defs[p];
  if (d.base_kind != BK_INT || d.elem_size != 4) return nullptr;
  if (count) *count = int(Db_elem_count(d));
  return Db_storage(p);
}

int Serve_bp_kind_class(int kind) { return kind >= 0 && kind < NUM_BP_KINDS ? Bp_kind[kind].bp_class : int(BPC_NONE); }

int Serve_node_address(int node_type, int n) {
  Bdpt bp{};
  Bdpt_decode(&bp, node_type, n);
  // A decoded point with num 0 or kind 255 yields -1 in place of an address; the zero-initialised
  // bp makes num start at 0.
  return bp.num == 0 || bp.kind == 255 ? -1 : bp.addr;
}

}  // namespace

void Db_register_kernel_access() {
  // Static because the kernel is handed only its address, so the table must outlive this call. The
  // entries are positional and must follow the member order of Kern_db_access; Serve_set and
  // Serve_put share a signature, so exchanging them would still compile.
  static const Kern_db_access access = {
      Serve_pnum,  Serve_value, Serve_get,       Serve_getf,          Serve_set,
      Serve_put,   Serve_setf,  Serve_gputs,     Serve_gets,          Serve_puts,
      Serve_count, Serve_bytes, Serve_elem_size, Serve_int32_storage, Serve_octl_param_elem_size,
      Serve_octl_param_name,    Serve_octl_swap_record,   Serve_octl_trace_record,
      Serve_bp_kind_class,      Serve_node_address};
  Kern_set_db_access(&access);
}
