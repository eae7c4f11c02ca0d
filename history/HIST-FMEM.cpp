// HIST-FMEM.cpp -- the flash image of the database kept in memory, its map of changed 1 KB units
// and its change journal, posted to the image's store (a memory copy or the image file).
//
// Journal entries follow one another from the journal's start; a header word of 0 ends them.
// Header (32 bits, little-endian): bits 0..23 image offset, 24..29 element size 1..63, 30..31 kind
// (0 plain: the element's bytes follow; 1 repeat and 2 increasing: the element's bytes and a
// 32-bit count follow).
#include <cstdio>
#include <cstring>

#include "history/HIST-INT.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERNEL.h"

namespace {
constexpr int UNIT = 1024, UNITS = 128;
constexpr int JOURNAL_SIZE = 8192;
constexpr int POST_THRESHOLD = JOURNAL_SIZE * 3 / 4;
enum : int { K_PLAIN = 0, K_REPEAT = 1, K_INCREASING = 2 };

struct Fmem_state {
  uint8_t* image = nullptr;
  int32_t size = 0;
  uint8_t* copy = nullptr;      // memory store, or null: the image file
  char file[64] = "";
  uint16_t dirty[UNITS] = {};   // dirt level at the unit's last change, 0 clean
  uint16_t level = 1;
  uint8_t journal[JOURNAL_SIZE] = {};
  int32_t wpos = 0;
  int32_t last = -1;            // position of the last entry, -1 none
  bool active = false;
  bool pending = false;
  uint32_t posts = 0;
};
Fmem_state fm;

struct Entry {
  uint32_t off;
  int size, kind;
  uint32_t count;
};

Entry Entry_at(int32_t pos) {
  const uint32_t h = Le32(fm.journal + pos);
  Entry e{h & 0xffffffu, int(h >> 24 & 63), int(h >> 30), 1};
  if (e.kind != K_PLAIN) e.count = Le32(fm.journal + pos + 4 + e.size);
  return e;
}
int Entry_bytes(const Entry& e) { return 4 + e.size + (e.kind == K_PLAIN ? 0 : 4); }

// Little-endian value of an element of 1, 2 or 4 bytes (any other size counts as 4).
uint32_t Elem_value(const uint8_t* p, int size) {
  if (size == 1) return p[0];
  if (size == 2) return Le16(p);
  return Le32(p);
}
void Fmem_put_elem(uint8_t* p, int size, uint32_t v) {
  if (size == 1) p[0] = uint8_t(v);
  else if (size == 2) Put_le16(p, v);
  else Put_le32(p, v);
}

void End_mark() {
  if (fm.wpos + 4 <= JOURNAL_SIZE) Put_le32(fm.journal + fm.wpos, 0);
}

void Reset_journal_locked() {
  fm.wpos = 0;
  fm.last = -1;
  End_mark();
}

// Marks the units from byte first to byte last with the current dirt level.
void Mark_units(uint32_t first, uint32_t last) {
  for (uint32_t u = first / UNIT; u <= last / UNIT && u < UNITS; u++) fm.dirty[u] = fm.level;
}

bool Within_image(uint32_t off, uint64_t len) {
  return len > 0 && uint64_t(off) + len <= uint64_t(fm.size) && uint64_t(off) + len <= uint64_t(UNITS) * UNIT;
}

// Stores the elements of an entry into the image.
void Fmem_apply(const Entry& e, const uint8_t* bytes) {
  if (e.size <= 0) return;  // an entry's elements are 1 to 63 bytes; the replay stops at a size of 0
  if (e.kind == K_PLAIN) {
    std::memcpy(fm.image + e.off, bytes, size_t(e.size));
    return;
  }
  const uint32_t v = Elem_value(bytes, e.size);
  for (uint32_t i = 0; i < e.count; i++) {
    uint8_t* at = fm.image + e.off + size_t(i) * size_t(e.size);
    std::memcpy(at, bytes, size_t(e.size));
    // Increasing elements of sizes other than 1 and 2 count in their first four bytes.
    if (e.kind == K_INCREASING && (e.size <= 2 || e.size >= 4)) Fmem_put_elem(at, e.size <= 2 ? e.size : 4, v + i);
  }
}

// Logs one change of at most 63 bytes; the caller holds no lock.
void Log_one(const uint8_t* bytes, uint32_t off, int size, int post) {
  int need = 4 + size;
  int action = 0;   // 0 new plain, 1 extend into a repeat, 2 extend into an increasing run
  if (fm.last >= 0) {
    const Entry e = Entry_at(fm.last);
    const uint8_t* lb = fm.journal + fm.last + 4;
    if (e.size == size && off == e.off + uint32_t(size) * e.count) {
      if (e.kind != K_INCREASING && std::memcmp(lb, bytes, size_t(size)) == 0) {
        action = 1;
      } else if (e.kind != K_REPEAT && (size == 1 || size == 2 || size == 4) &&
                 Elem_value(bytes, size) == Elem_value(lb, size) + e.count) {
        action = 2;
      }
      if (action) need = e.kind == K_PLAIN ? 4 : 0;
    }
  }
  if (fm.wpos + need + 4 > JOURNAL_SIZE) {
    // No room: the change is not journalled; its units are marked, so the post writes it.
    Fmem_post(0);
    return;
  }
  if (action) {
    const Entry e = Entry_at(fm.last);
    if (e.kind == K_PLAIN) {
      Put_le32(fm.journal + fm.last, e.off | uint32_t(size) << 24 | uint32_t(action) << 30);
      Put_le32(fm.journal + fm.wpos, 2);
      fm.wpos += 4;
    } else {
      Put_le32(fm.journal + fm.last + 4 + size, e.count + 1);
      return;   // extending a count never posts
    }
  } else {
    fm.last = fm.wpos;
    Put_le32(fm.journal + fm.wpos, off | uint32_t(size) << 24);
    std::memcpy(fm.journal + fm.wpos + 4, bytes, size_t(size));
    fm.wpos += 4 + size;
  }
  End_mark();
  if (fm.wpos > POST_THRESHOLD) Fmem_post(post);
}

// A repeat entry of count zero elements of the given size (an item reset to zero).
void Log_zero_item(uint32_t off, int size, uint32_t count, int post) {
  if (fm.wpos + 8 + size + 4 > JOURNAL_SIZE) {
    Fmem_post(0);
    return;
  }
  fm.last = fm.wpos;
  Put_le32(fm.journal + fm.wpos, off | uint32_t(size) << 24 | uint32_t(K_REPEAT) << 30);
  std::memset(fm.journal + fm.wpos + 4, 0, size_t(size));
  Put_le32(fm.journal + fm.wpos + 4 + size, count);
  fm.wpos += 8 + size;
  End_mark();
  if (fm.wpos > POST_THRESHOLD) Fmem_post(post);
}

// Image offset and byte size of a parameter kept in flash; false for any other.
bool Flash_item(int item, uint32_t* off, uint32_t* bytes) {
  if (item < 0 || item >= NUM_PARMS) return false;
  const Parm_def& d = Parm_defs[item];
  if (!(d.attr_flags & AF_F)) return false;
  *off = d.storage;
  *bytes = uint32_t(Db_elem_count(d)) * d.elem_size;
  return Within_image(*off, *bytes);
}
}  // namespace

void Fmem_setup(uint8_t* image, int32_t size, uint8_t* copy, const char* file) {
  Db_lock();
  fm.image = image;
  fm.size = image && size > 0 ? size : 0;
  fm.copy = copy;
  std::snprintf(fm.file, sizeof fm.file, "%s", file ? file : "");
  std::memset(fm.dirty, 0, sizeof fm.dirty);
  fm.level = 1;
  Reset_journal_locked();
  fm.active = fm.size > 0;
  fm.pending = false;
  Db_unlock();
}

int Fmem_get(void* buf, int32_t off, int32_t len) {
  if (off < 0 || len < 0 || int64_t(off) + len > fm.size) {
    Debug_printf("Bad fmem get: %d,%d(%d,%d,%d)\n", off, len, -1, 0, 0);
    return 0;
  }
  Db_lock();
  int got = 0;
  if (fm.copy) {
    std::memcpy(buf, fm.copy + off, size_t(len));
    got = len;
  } else {
    const Fs_handle h = Fs_open(fm.file, FS_O_RDONLY | FS_O_BINARY);
    long pos = -1;
    int n = -1;
    if (h != -1) {
      pos = Fs_lseek(h, off, 0);
      if (pos == off) n = Fs_read(h, buf, len);
      Fs_close(h);
    }
    if (h == -1 || pos != off || n != len)
      Debug_printf("Bad fmem get: %d,%d(%d,%ld,%d)\n", off, len, int(h), pos, n);
    else
      got = len;
  }
  Db_unlock();
  return got;
}

int Fmem_put(const void* buf, int32_t off, int32_t len) {
  if (off < 0 || len < 0 || int64_t(off) + len > fm.size) {
    Debug_printf("Bad fmem put: %d,%d(%d,%d,%d)\n", off, len, -1, 0, 0);
    return 0;
  }
  Db_lock();
  int put = 0;
  if (fm.copy) {
    std::memcpy(fm.copy + off, buf, size_t(len));
    put = len;
  } else {
    const Fs_handle h = Hist_open_write(fm.file);
    if (h == -1) {
      Debug_printf("Bad fmem put\n");
    } else {
      const int ok = Hist_seek_extend(h, off);
      const int n = ok ? Hist_file_write(h, buf, len) : -1;
      Fs_close(h);
      if (!ok || n != len) Debug_printf("Bad fmem put: %d,%d(%d,%d,%d)\n", off, len, int(h), ok, n);
      else put = len;
    }
  }
  Db_unlock();
  return put;
}

Fmem_status Fmem_get_status() {
  Fmem_status st{0, fm.level, ""};
  for (int u = 0; u < UNITS; u++)
    if (fm.dirty[u]) st.dirty_units++;
  if (!fm.copy) std::snprintf(st.file, sizeof st.file, "%s", fm.file);
  return st;
}

void Fmem_reset_dirty() {
  Db_lock();
  std::memset(fm.dirty, 0, sizeof fm.dirty);
  fm.level = 1;
  Db_unlock();
}

void Fmem_reset_journal() {
  Db_lock();
  Reset_journal_locked();
  Db_unlock();
}

void Fmem_mark_item_dirty(int item) {
  uint32_t off, bytes;
  if (!fm.active || fm.size == 0 || !Flash_item(item, &off, &bytes)) return;
  Db_lock();
  Mark_units(off, off + bytes - 1);
  Db_unlock();
}

void Fmem_log_item(int item, int post) {
  uint32_t off, bytes;
  if (!fm.active || fm.size == 0 || !Flash_item(item, &off, &bytes)) return;
  const int es = Parm_defs[item].elem_size;
  if (es < 1 || es > 63) return;
  Db_lock();
  Mark_units(off, off + bytes - 1);
  Db_unlock();
  Log_zero_item(off, es, bytes / uint32_t(es), post);
}

void Fmem_log_change(const void* bytes, int32_t off, int32_t size, int post) {
  if (!fm.active || fm.size == 0 || off < 0 || size <= 0 || !Within_image(uint32_t(off), uint32_t(size))) return;
  Db_lock();
  Mark_units(uint32_t(off), uint32_t(off + size - 1));
  Db_unlock();
  // An element longer than the header's size field goes in as consecutive plain pieces.
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  while (size > 0) {
    const int n = size > 63 ? 63 : size;
    Log_one(p, uint32_t(off), n, post);
    p += n, off += n, size -= n;
  }
}

int Fmem_replay_journal(int copy) {
  Db_lock();
  const int32_t end = fm.wpos < JOURNAL_SIZE - 4 ? fm.wpos : JOURNAL_SIZE - 4;
  int32_t pos = 0;
  int entries = 0;
  bool damaged = false;
  while (pos < end) {
    if (Le32(fm.journal + pos) == 0) break;
    const Entry e = Entry_at(pos);
    const int n = pos + 4 + e.size <= end ? Entry_bytes(e) : 0;
    if (e.size == 0 || e.kind == 3 || n == 0 || pos + n > end) {
      damaged = true;
      break;
    }
    const uint64_t len = uint64_t(e.size) * e.count;
    if (Within_image(e.off, len)) {
      Mark_units(e.off, uint32_t(e.off + len - 1));
      if (copy) Fmem_apply(e, fm.journal + pos + 4);
    }
    pos += n;
    entries++;
  }
  if (damaged) {
    // Nothing past the damaged entry can be trusted: report it and start an empty journal.
    Debug_printf("Bad fmem journal: %d,%d\n", pos, fm.wpos);
    Reset_journal_locked();
  }
  Db_unlock();
  return damaged ? -1 : entries;
}

void Fmem_post(int defer) {
  if (fm.size == 0 || (defer && fm.pending)) return;
  Db_lock();
  int first = -1;
  for (int u = 0; u < UNITS && first < 0; u++)
    if (fm.dirty[u]) first = u;
  if (first < 0) {
    fm.pending = false;
    Db_unlock();
    return;
  }
  auto unit_len = [](int u) {
    const int32_t rest = fm.size - u * UNIT;
    return rest < UNIT ? rest : UNIT;
  };
  if (fm.copy) {
    for (int u = first; u < UNITS; u++)
      if (fm.dirty[u] && u * UNIT < fm.size) std::memcpy(fm.copy + u * UNIT, fm.image + u * UNIT, size_t(unit_len(u)));
    Reset_journal_locked();
    std::memset(fm.dirty, 0, sizeof fm.dirty);
    fm.level = 1;
    fm.pending = false;
    Db_unlock();
    return;
  }
  if (defer && Running_task_id() != HIST) {
    fm.pending = true;
    Db_unlock();
    const int src = Running_task_id();
    Task_msg* m = Hist_wait_buffer(100);
    Fill_msg(m, {.fc = FC_POST_JOURNAL,
                 .src = this_unit_addr * 256 + (src > 0 ? src : TEST),
                 .dest = this_unit_addr * 256 + HIST,
                 .flags = 3});
    Route_task_msg(m);
    return;
  }
  const uint32_t posts = ++fm.posts;
  const uint16_t level = fm.level++;
  const int32_t noted_last = fm.last, noted_wpos = fm.wpos;
  const uint32_t noted_count = noted_last >= 0 ? Entry_at(noted_last).count : 0;
  uint16_t dirty[UNITS];
  std::memcpy(dirty, fm.dirty, sizeof dirty);
  Db_unlock();
  bool complete = true;
  const Fs_handle h = Hist_open_write(fm.file);
  if (h == -1) {
    Debug_printf("Bad fmem post\n");
    complete = false;
  } else {
    for (int u = first; u < UNITS && complete; u++) {
      if (!dirty[u] || u * UNIT >= fm.size) continue;
      const int len = unit_len(u);
      const int ok = Hist_seek_extend(h, long(u) * UNIT);
      const int n = ok ? Hist_file_write(h, fm.image + u * UNIT, len) : -1;
      if (!ok || n != len) {
        Debug_printf("Bad fmem post: %d,%d(%d,%d,%d)\n", u * UNIT, len, int(h), ok, n);
        complete = false;
      }
    }
    Fs_close(h);
  }
  if (complete && posts == fm.posts) {
    Db_lock();
    bool any = false;
    for (int u = 0; u < UNITS; u++) {
      if (fm.dirty[u] && fm.dirty[u] <= level) fm.dirty[u] = 0;
      any = any || fm.dirty[u];
    }
    if (!any) fm.level = 1;
    const bool grew = fm.wpos != noted_wpos || (noted_last >= 0 && fm.last == noted_last &&
                                                Entry_at(noted_last).count != noted_count);
    if (grew && noted_last >= 0 && fm.last >= noted_last) {
      // Entries logged while the units were written survive, from the noted entry on.
      const int32_t from = noted_last;
      std::memmove(fm.journal, fm.journal + from, size_t(fm.wpos - from));
      fm.wpos -= from;
      fm.last -= from;
      End_mark();
    } else {
      Reset_journal_locked();
    }
    Db_unlock();
  }
  fm.pending = false;
}

const uint8_t* Fmem_journal_bytes(int* used) {
  *used = fm.wpos;
  return fm.journal;
}
