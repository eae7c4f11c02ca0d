// HIST-PAGE.cpp -- the history page and its sample code: the encoder that appends one sample to a
// data point's current page, the start of a new page, and the reader that decodes a page.
#include <cstdlib>

#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"

// Seconds between samples, indexed by rate code. Code 12 (900 s) is out of ascending order, so
// compare the seconds and not the codes. Entry 0 must not reach a division; Hist_append_sample
// turns rate 0 away first.
const int32_t Hist_rate_secs[13] = {0, 5, 30, 60, 120, 600, 1800, 3600, 10800, 21600, 43200, 86400, 900};

// Writes the 16-byte little-endian trailer that sits at HIST_DATA, behind the sample bytes.
// Set_newest writes the field at offset 8 directly, so the two must change together.
void Trailer_put(uint8_t* h, const Hist_trailer& t) {
  Put_le32(h, t.create);
  Put_le32(h + 4, t.oldest);
  Put_le32(h + 8, t.newest);
  Put_le16(h + 12, t.ldp);
  Put_le16(h + 14, t.prev);
}

// Unpacks the 16-byte retained encoder state: run is the length of the repeat group being written,
// wpos the next free byte of the page.
Hist_info Info_get(const uint8_t* r) {
  Hist_info s;
  s.last_value = (int32_t)Le32(r);
  s.run = Le16(r + 4);
  s.wpos = Le16(r + 6);
  s.first = Le32(r + 8);
  s.last = Le32(r + 12);
  return s;
}

// The same layout is embedded in the atomic record at offset 5, so its size and order matter there
// too.
void Info_put(uint8_t* r, const Hist_info& s) {
  Put_le32(r, (uint32_t)s.last_value);
  Put_le16(r + 4, s.run);
  Put_le16(r + 6, s.wpos);
  Put_le32(r + 8, s.first);
  Put_le32(r + 12, s.last);
}

// Remembers the parameter index in 16 slots chosen by the low four bits of the number. Parameters
// 5 and 21 share a slot and replace each other, which costs a new lookup but gives no wrong
// result. The storage address itself is asked for on each call.
uint8_t* Hist_store(int pnum) {
  static int cache_pnum[16], cache_pidx[16];
  const int slot = pnum & 15;
  if (cache_pnum[slot] != pnum) {
    cache_pidx[slot] = Db_pidx(pnum);
    cache_pnum[slot] = pnum;
  }
  return Db_storage(cache_pidx[slot]);
}

int32_t Hist_raw(int pnum, int elem) { return Db_raw_get(Db_pidx(pnum), elem); }
void Hv_set(int pnum, int elem, int32_t v) { Db_raw_put(Db_pidx(pnum), elem, v); }

// Bytes of an absolute value of this kind; 0 means the kind cannot be decoded, and the reader then
// reports HIST_NO_DATA.
int Kind_read_width(int kind) {
  switch (kind) {
  case 0: return 1;
  case 1: case 2: case 3: return 2;
  case 4: case 15: return 4;
  default: return 0;
  }
}

// Values are stored high byte first, unlike the trailer. The bytes FF F6 read as 65526 for kind 1
// and as -10 for kinds 2 and 3.
int32_t Read_abs(const uint8_t* p, int kind) {
  switch (kind) {
  case 0: return p[0];
  case 1: return (p[0] << 8) | p[1];
  case 2: case 3: return (int16_t)uint16_t((p[0] << 8) | p[1]);
  case 4: case 15: return (int32_t)(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
  default: return HIST_NO_DATA;
  }
}

// ---- Encoder ----
namespace {

Hist_info St(int i) { return Info_get(Hist_dram_rec(i)); }
void St_put(int i, const Hist_info& s) { Info_put(Hist_dram_rec(i), s); }

// Takes a kind, not a byte count: 0 gives one byte, 1 to 3 give two and the rest four. It must
// agree with Kind_read_width for the kinds that can be read back.
int Width_of_code(int width) { return width == 0 ? 1 : (width >= 1 && width <= 3) ? 2 : 4; }

// Moves the mark down only, so that it keeps covering the lowest rewritten byte.
void Lower_dirty(int i, int pos) {
  if (pos < Dirty_get(i)) Dirty_set(i, pos);
}

// Keeps the state's last time and the page trailer equal. The trailer is written at once, but the
// state only in the caller's copy, which the caller must store with St_put.
void Set_newest(int i, Hist_info* s, uint32_t t) {
  s->last = t;
  uint8_t* tr = Hist_page(i) + HIST_DATA;
  Put_le32(tr + 8, t);
}

// Writes an absolute value (marker code, or 0x80 and the value) after a gap or a big change.
void Put_absolute(int i, int32_t value, int kind) {
  if (Is_marker(value)) {
    Hist_put_marker(i, value);
  } else {
    Hist_piece_byte(i, 0x80, 0);
    Hist_piece_byte(i, value, kind);
  }
}

// One byte for the 0x80 prefix plus the value. A marker needs less, but the larger need is checked
// for it as well.
int Abs_room(int kind) { return kind == 0 ? 2 : (kind >= 1 && kind <= 3) ? 3 : 5; }

}  // namespace

// Appends the value high byte first and returns its first byte, or 0 if refused. It loads and
// stores the retained state itself, so a copy held by the caller is stale afterwards and must be
// read again before it is stored.
int Hist_piece_byte(int i, int32_t value, int width) {
  if (i < 0 || i >= 600) return 0;
  Hist_info s = St(i);
  const int w = Width_of_code(width);
  // The sample bytes must end before the trailer at HIST_DATA.
  if (s.wpos + w > HIST_DATA) {
    Debug_printf("Bad hist write DP%d at %d\n", i + 1, s.wpos);
    return 0;
  }
  uint8_t* p = Hist_page(i) + s.wpos;
  const uint32_t v = (uint32_t)value;
  for (int k = 0; k < w; k++) p[k] = uint8_t(v >> (8 * (w - 1 - k)));
  s.wpos = uint16_t(s.wpos + w);
  St_put(i, s);
  return p[0];
}

void Hist_put_marker(int i, int32_t marker) {
  Hist_piece_byte(i, marker == HIST_MARK5 ? 0x83 : marker == HIST_BAD_STATUS ? 0x82 : 0x81, 0);
}

// Makes value the first sample of an empty page linked to prev, with oldest and newest both set to
// its time.
void Hist_start_page(int i, int32_t value, int kind, uint32_t time, uint16_t prev) {
  if (i < 0 || i >= 600) return;
  Hist_info s;
  s.last_value = value;
  // In the atomic record this field carries the kind; it goes back to 0 below, before the encoder
  // counts repeats in it.
  s.run = uint16_t(kind);
  s.wpos = 0;
  s.first = s.last = time;
  // Retained state and previous page change together through the atomic record.
  uint8_t* a = Hist_atomic_rec();
  std::memset(a, 0, 32);
  Put_le16(a + 1, uint16_t(i + 1));
  Put_le16(a + 3, prev);
  Info_put(a + 5, s);
  // The leading byte is set last, once the body is complete.
  a[0] = 2;
  Hist_apply_atomic();

  s.run = 0;
  St_put(i, s);
  uint8_t* page = Hist_page(i);
  std::memset(page, 0, HIST_PAGE);
  Hist_trailer tr;
  tr.create = Ldp_create(i);
  tr.oldest = tr.newest = time;
  tr.ldp = uint16_t(i + 1);
  tr.prev = prev;
  Trailer_put(page + HIST_DATA, tr);
  Dirty_set(i, 0);
  if (Is_marker(value)) {
    Hist_put_marker(i, value);
  } else {
    const int first = Hist_piece_byte(i, value, kind);
    // The first value stands without a prefix, so a leading byte in the code range would be
    // misread. For kind 0 the value 128 is the byte 0x80: the write position is taken back and 80
    // 80 is written instead.
    if (first >= 0x7D && first <= 0x83) {
      s = St(i);
      s.wpos = 0;
      St_put(i, s);
      Hist_piece_byte(i, 0x80, 0);
      Hist_piece_byte(i, value, kind);
    }
  }
}

void Hist_append_sample(int i, uint32_t t, int32_t value, int rate, int kind, int deadband) {
  if (i < 0 || i >= 600 || rate < 1 || rate > 12) return;
  const int64_t interval = Hist_rate_secs[rate];
  uint8_t* page = Hist_page(i);
  Hist_trailer tr = Trailer_get(page + HIST_DATA);
  // A page of another data point, or a time not after the page's first sample, leaves nothing to
  // continue.
  if (tr.ldp != i + 1 || t <= tr.oldest) {
    Hist_start_page(i, value, kind, t, Sram_prev(i));
    return;
  }
  Hist_info s = St(i);
  if (t <= tr.newest) {
    // The clock went back: cut the page at the instant before t and continue from there.
    const uint32_t newest = uint32_t(t - interval);
    // The trailer is shortened before the seek because the reader takes its limits from it. With a
    // 60 s interval and t = 1300, the page is cut at 1240.
    Set_newest(i, &s, newest);
    St_put(i, s);
    Hist_reader r;
    Hist_reader_init(&r, page + HIST_DATA, page, rate, kind);
    Hist_reader_seek(newest, &r);
    s = St(i);
    const int old_wpos = s.wpos;
    s.last_value = r.value;
    // The cut falls inside a repeat group, which must be shortened to the instants already used. A
    // group 7D 0A with 6 remaining becomes 7D 04.
    if (r.remaining > 0 && r.rep_pos < HIST_DATA) {
      const uint8_t code = page[r.rep_pos];
      uint32_t count = 1;
      if (code == 0x7D && r.rep_pos + 1 < HIST_DATA) count = page[r.rep_pos + 1];
      else if (code == 0x7E && r.rep_pos + 2 < HIST_DATA) count = uint32_t(page[r.rep_pos + 1] << 8 | page[r.rep_pos + 2]);
      else if (code == 0x7F && r.rep_pos + 4 < HIST_DATA) count = Read_abs(page + r.rep_pos + 1, 4);
      int64_t n = int64_t(count) - r.remaining;
      if (n < 1 || n > 65535) n = 1;
      s.wpos = r.rep_pos;
      St_put(i, s);
      if (n == 1) {
        Hist_piece_byte(i, 0x00, 0);
      } else if (n <= 255) {
        Hist_piece_byte(i, 0x7D, 0);
        Hist_piece_byte(i, int32_t(n), 0);
      } else {
        Hist_piece_byte(i, 0x7E, 0);
        Hist_piece_byte(i, int32_t(n), 1);
      }
      s = St(i);
      // The run must match the form just written, since the next repeat rewrites that group in
      // place according to it.
      s.run = uint16_t(n);
    } else {
      s.wpos = uint16_t(r.pos > HIST_DATA ? HIST_DATA : r.pos);
      s.run = 0;
    }
    Lower_dirty(i, s.wpos);
    if (old_wpos > s.wpos) std::memset(page + s.wpos, 0, size_t(old_wpos - s.wpos));
    St_put(i, s);
    tr = Trailer_get(page + HIST_DATA);
  }
  // Instants skipped between newest and t: at 60 s, a step of 180 s means two missed, and a step
  // below 120 s none.
  const int64_t missed = (int64_t(t) - int64_t(tr.newest)) / interval - 1;
  auto room = [&](int need) { return HIST_DATA - St(i).wpos >= need; };
  if (missed > 0) {
    if (!room(1)) return Hist_write_archive_page(i, t, value, kind);
    // The first missed instant is written as a no-value marker, the others as repeats of it. For
    // 300 missed that is 81, then 7E 01 2B for the other 299. The newest time follows each piece,
    // so the page is consistent whenever it has to be archived.
    Hist_piece_byte(i, 0x81, 0);
    s = St(i);
    Set_newest(i, &s, uint32_t(tr.newest + interval));
    St_put(i, s);
    int64_t k = missed - 1;
    while (k > 0) {
      const int64_t chunk = k > 65535 ? 65535 : k;
      if (chunk == 1) {
        if (!room(1)) return Hist_write_archive_page(i, t, value, kind);
        Hist_piece_byte(i, 0x00, 0);
      } else if (chunk <= 255) {
        if (!room(2)) return Hist_write_archive_page(i, t, value, kind);
        Hist_piece_byte(i, 0x7D, 0);
        Hist_piece_byte(i, int32_t(chunk), 0);
      } else {
        if (!room(3)) return Hist_write_archive_page(i, t, value, kind);
        Hist_piece_byte(i, 0x7E, 0);
        Hist_piece_byte(i, int32_t(chunk), 1);
      }
      s = St(i);
      Set_newest(i, &s, uint32_t(s.last + chunk * interval));
      St_put(i, s);
      k -= chunk;
    }
    // After the gap the reader holds a marker, so the value must be absolute; a difference would
    // be added to the marker.
    if (!room(Abs_room(kind))) return Hist_write_archive_page(i, t, value, kind);
    Put_absolute(i, value, kind);
    s = St(i);
    s.last_value = value;
    s.run = 0;
    Set_newest(i, &s, t);
    St_put(i, s);
    return;
  }
  const int64_t diff = int64_t(value) - int64_t(s.last_value);
  const int64_t adiff = diff < 0 ? -diff : diff;
  // A change below the deadband counts as a repeat and leaves last_value alone, so slow drift adds
  // up. With 100 stored and a deadband of 5, 103 is a repeat and 105 is written as +5.
  if (diff != 0 && (adiff >= deadband || Is_marker(value))) {
    // Differences up to 124 either way take the bytes 00..7C and 84..FF, which leaves 7D..83 for
    // the codes.
    if (adiff <= 124 && !Is_marker(value)) {
      if (!room(1)) return Hist_write_archive_page(i, t, value, kind);
      Hist_piece_byte(i, int32_t(diff) & 0xff, 0);
    } else {
      if (!room(Abs_room(kind))) return Hist_write_archive_page(i, t, value, kind);
      Put_absolute(i, value, kind);
    }
    s = St(i);
    s.last_value = value;
    s.run = 0;
    Set_newest(i, &s, t);
    St_put(i, s);
    return;
  }
  // A repeat of the previous value.
  uint16_t run = uint16_t(s.run + 1);
  // After 65535 repeats the 16-bit count wraps, and a new group begins.
  if (run == 0) run = 1;
  if (run == 1) {
    if (!room(1)) return Hist_write_archive_page(i, t, value, kind);
    Hist_piece_byte(i, 0x00, 0);
  } else if (run == 2) {
    if (!room(1)) return Hist_write_archive_page(i, t, value, kind);
    // The single 00 becomes 7D 02, a net growth of one byte.
    s.wpos = uint16_t(s.wpos - 1);
    St_put(i, s);
    Lower_dirty(i, s.wpos);
    Hist_piece_byte(i, 0x7D, 0);
    Hist_piece_byte(i, 2, 0);
  } else if (run == 256) {
    if (!room(1)) return Hist_write_archive_page(i, t, value, kind);
    // 7D FF grows into 7E 01 00, as the count no longer fits one byte.
    s.wpos = uint16_t(s.wpos - 2);
    St_put(i, s);
    Lower_dirty(i, s.wpos);
    Hist_piece_byte(i, 0x7E, 0);
    Hist_piece_byte(i, 256, 1);
  } else if (run < 256) {
    s.wpos = uint16_t(s.wpos - 1);
    St_put(i, s);
    Lower_dirty(i, s.wpos);
    Hist_piece_byte(i, run, 0);
  } else {
    s.wpos = uint16_t(s.wpos - 2);
    St_put(i, s);
    Lower_dirty(i, s.wpos);
    Hist_piece_byte(i, run, 1);
  }
  // Read again because the writes moved wpos; storing the old copy would take it back.
  s = St(i);
  s.run = run;
  Set_newest(i, &s, t);
  St_put(i, s);
}

// ---- Reader ----
namespace {

// Puts the reader on the page's first sample, at the oldest time, with no repeat pending.
void Reader_first(Hist_reader* r) {
  const Hist_trailer tr = Trailer_get(r->trailer);
  r->time = tr.oldest;
  r->remaining = 0;
  r->rep_pos = 0;
  const uint8_t b = r->bytes[0];
  const int w = Kind_read_width(r->kind);
  if (b >= 0x81 && b <= 0x83) {
    r->value = b == 0x81 ? HIST_NO_VALUE : b == 0x82 ? HIST_BAD_STATUS : HIST_MARK5;
    r->pos = 1;
  } else if (w == 0) {
    r->value = HIST_NO_DATA;
    r->pos = 1;
  } else {
    const int at = b == 0x80 ? 1 : 0;
    r->value = Read_abs(r->bytes + at, r->kind);
    r->pos = uint16_t(at + w);
  }
}

}  // namespace

void Hist_reader_init(Hist_reader* r, const uint8_t* trailer, const uint8_t* bytes, int rate, int kind) {
  r->trailer = trailer;
  r->bytes = bytes;
  // A rate or kind of 255 keeps what the reader already holds, so it suits only a reader set up
  // before.
  if (rate != 255) r->interval = (rate >= 1 && rate <= 12) ? uint32_t(Hist_rate_secs[rate]) : 5;
  if (r->interval == 0) r->interval = 5;
  if (kind != 255) r->kind = uint8_t(kind);
  Reader_first(r);
}

// Leaves in r->value the sample in force at t. Decoding runs forward only, so ascending times
// continue from the last position, while an earlier time starts the page again.
void Hist_reader_seek(uint32_t t, Hist_reader* r) {
  const Hist_trailer tr = Trailer_get(r->trailer);
  if (tr.newest == 0 || t < tr.oldest) {
    r->value = HIST_NO_DATA;
    return;
  }
  if (r->interval == 0) r->interval = 5;
  const uint32_t iv = r->interval;
  if (t < r->time || r->value == HIST_NO_DATA) Reader_first(r);
  while (uint64_t(r->time) + iv <= t) {
    if (r->remaining > 0) {
      // Skips repeats in one step: from 1000 at 60 s towards 1250 it takes four and stops at 1240.
      uint64_t f = (uint64_t(t) - iv - r->time) / iv + 1;
      if (f > r->remaining) f = r->remaining;
      r->time = uint32_t(r->time + f * iv);
      r->remaining = uint32_t(r->remaining - f);
      continue;
    }
    r->time += iv;
    // Past the newest sample there is no value; the time still moves on, so that later seeks need
    // not step through the gap.
    if (t > tr.newest && r->time > tr.newest) {
      r->value = HIST_NO_VALUE;
      if (t >= iv && r->time < t - iv) r->time += (t - iv - r->time) / iv * iv;
      return;
    }
    const int p = r->pos;
    if (p > HIST_DATA - 1) {
      r->value = HIST_NO_DATA;
      return;
    }
    const uint8_t code = r->bytes[p];
    r->pos = uint16_t(p + 1);
    switch (code) {
    case 0x7D:
    case 0x7E:
    case 0x7F: {
      const int n = code == 0x7D ? 1 : code == 0x7E ? 2 : 4;
      if (p + n > HIST_DATA - 1) {
        r->value = HIST_NO_DATA;
        return;
      }
      uint32_t count = 0;
      for (int k = 0; k < n; k++) count = count << 8 | r->bytes[p + 1 + k];
      // The present instant uses one of the count. The group's start is kept so that
      // Hist_append_sample can shorten it.
      r->remaining = count > 0 ? count - 1 : 0;
      r->rep_pos = uint16_t(p);
      r->pos = uint16_t(p + 1 + n);
      break;
    }
    case 0x80: {
      const int w = Kind_read_width(r->kind);
      if (w == 0 || p + w > HIST_DATA - 1) {
        r->value = HIST_NO_DATA;
        return;
      }
      r->value = Read_abs(r->bytes + p + 1, r->kind);
      r->pos = uint16_t(p + 1 + w);
      break;
    }
    case 0x81: r->value = HIST_NO_VALUE; break;
    case 0x82: r->value = HIST_BAD_STATUS; break;
    case 0x83: r->value = HIST_MARK5; break;
    // A signed difference, with 00 repeating the value, markers included. The unsigned sum keeps
    // an overflow defined.
    default: r->value = int32_t(uint32_t(r->value) + uint32_t(int32_t(int8_t(code)))); break;
    }
  }
}
