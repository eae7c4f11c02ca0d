// HIST-LOAD.cpp -- start-up of the history store, the rebuild of the current pages from the ring
// and the heap blocks, the compaction and merging of heap blocks, and the heap check of the
// service console.
//
// Every offset and length read from the ring, a heap record or a block is checked against the
// block it lies in and the page it describes before a byte is copied; a fault ends the load with a
// "Bad ..." line, and the start-up then sets the damaged file aside and clears the history.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "devices/DEVICES.h"
#include "history/HIST-INT.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {

struct Piece {
  int dp, start;
  std::vector<uint8_t> bytes;
};

uint16_t loaded_mark[600];

// Parses the pieces of one heap's content; 0 when they fit, else the offset of the bad piece + 1.
int Parse_pieces(const uint8_t* buf, int len, std::vector<Piece>* out, int heap) {
  int o = 0;
  while (o < len) {
    if (o + 6 > len) {
      Debug_printf("Bad data, heap %d: piece header at %d of %d\n", heap, o, len);
      return o + 1;
    }
    const int dp = Le16(buf + o), start = Le16(buf + o + 2), n = Le16(buf + o + 4);
    if (dp < 1 || dp > 600 || start + n > HIST_DATA || o + 6 + n > len) {
      Debug_printf("Bad data, heap %d: DP%d f%d i%d l%d\n", heap, dp, dp >= 1 && dp <= 600 ? loaded_mark[dp - 1] : 0, start, n);
      return o + 1;
    }
    out->push_back({dp, start, std::vector<uint8_t>(buf + o + 6, buf + o + 6 + n)});
    o += 6 + n;
  }
  return 0;
}

// Applies the pieces of one heap (newest heaps first) to the loaded marks; keeps in `kept` the
// part of every piece that no newer piece covers. -3 on a piece too short for its mark.
int Use_pieces(std::vector<Piece>& pieces, int heap, int rebuild, std::vector<Piece>* kept) {
  for (Piece& p : pieces) {
    const int i = p.dp - 1;
    if (Ldp_create(i) == 0) continue;
    const int n = int(p.bytes.size());
    const int d = loaded_mark[i] - p.start;
    if (n < d) {
      Debug_printf("Bad data, heap %d: DP%d f%d i%d l%d\n", heap, p.dp, loaded_mark[i], p.start, n);
      return -3;
    }
    if (d <= 0) continue;
    if (rebuild) std::memcpy(Hist_page(i) + p.start, p.bytes.data(), size_t(d));
    loaded_mark[i] = uint16_t(p.start);
    if (kept) kept->push_back({p.dp, p.start, std::vector<uint8_t>(p.bytes.begin(), p.bytes.begin() + d)});
  }
  return 0;
}

int Content_len(const std::vector<Piece>& v) {
  int n = 0;
  for (const Piece& p : v) n += 6 + int(p.bytes.size());
  return n;
}

// Merges the pieces of a newer run (p) and an older block (s): one piece per data point, from the
// lower start to the higher end, bytes of p winning where both cover a position.
std::vector<Piece> Merge(std::vector<Piece> p, std::vector<Piece> s) {
  auto by_dp = [](const Piece& a, const Piece& b) { return a.dp < b.dp; };
  std::sort(p.begin(), p.end(), by_dp);
  std::sort(s.begin(), s.end(), by_dp);
  std::vector<Piece> out;
  size_t a = 0, b = 0;
  while (a < p.size() || b < s.size()) {
    if (b >= s.size() || (a < p.size() && p[a].dp < s[b].dp)) {
      out.push_back(p[a++]);
    } else if (a >= p.size() || s[b].dp < p[a].dp) {
      out.push_back(s[b++]);
    } else {
      const Piece& x = p[a++];
      const Piece& y = s[b++];
      const int lo = std::min(x.start, y.start);
      const int hi = std::max(x.start + int(x.bytes.size()), y.start + int(y.bytes.size()));
      Piece m{x.dp, lo, std::vector<uint8_t>(size_t(hi - lo), 0)};
      std::memcpy(m.bytes.data() + (y.start - lo), y.bytes.data(), y.bytes.size());
      std::memcpy(m.bytes.data() + (x.start - lo), x.bytes.data(), x.bytes.size());
      out.push_back(std::move(m));
    }
  }
  return out;
}

int Serialize(const std::vector<Piece>& v, uint8_t* buf, int cap) {
  int o = 0;
  for (const Piece& p : v) {
    const int n = int(p.bytes.size());
    if (o + 6 + n > cap) return -1;
    Put_le16(buf + o, uint16_t(p.dp));
    Put_le16(buf + o + 2, uint16_t(p.start));
    Put_le16(buf + o + 4, uint16_t(n));
    std::memcpy(buf + o + 6, p.bytes.data(), size_t(n));
    o += 6 + n;
  }
  return o;
}

void Commit_free_block(int b) {
  uint8_t* a = Hist_atomic_rec();
  std::memset(a, 0, 32);
  a[1] = uint8_t(b);
  a[0] = 4;
  Hist_apply_atomic();
  Hist_keep_retained();
}

}  // namespace

int Hist_save_heap_info(const uint8_t* buf, int newest, int oldest, int len) {
  if (len == 0) return 1;
  const int b = First_free_block();
  if (!b) return 0;
  const int ok = Curhist_put(buf, b, 0, len) == len;
  Close_file_handle(&fdw_curhist);
  if (!ok) return 0;
  uint8_t* a = Hist_atomic_rec();
  std::memset(a, 0, 32);
  a[1] = uint8_t(b);
  a[2] = uint8_t(newest);
  Put_le32(a + 3, uint32_t(len));
  Put_le16(a + 7, uint16_t(Le16(Hist_heap_rec(b) + 4) + 1));
  Put_le16(a + 9, Le16(Hist_heap_rec(oldest) + 6));
  a[0] = 6;
  Hist_apply_atomic();
  Hist_keep_retained();
  return 1;
}

int Hist_load_heaps(int rebuild) {
  if (!hist_files_ready) return 0;
  if (rebuild) std::memcpy(Hist_dram_rec(0), Hist_sram_rec(0), 600 * 16);
  for (int i = 0; i < 600; i++) {
    loaded_mark[i] = 0;
    if (Ldp_create(i) == 0) continue;
    Hist_info s = Info_get(Hist_sram_rec(i));
    if (s.wpos > HIST_DATA) {
      Debug_printf("Bad hist state DP%d: write position %d\n", i + 1, s.wpos);
      return -2;
    }
    loaded_mark[i] = s.wpos;
    if (!rebuild) continue;
    if (s.wpos != 0) {
      uint8_t* page = Hist_page(i);
      std::memset(page, 0, HIST_PAGE);
      Hist_trailer tr;
      tr.create = Ldp_create(i);
      tr.oldest = s.first;
      tr.newest = s.last;
      tr.ldp = uint16_t(i + 1);
      tr.prev = Sram_prev(i);
      Trailer_put(page + HIST_DATA, tr);
      Dirty_set(i, s.wpos);
      // The run of repeats in the retained state is not known: a later repeat starts a new run.
      s.run = 0;
      Info_put(Hist_dram_rec(i), s);
    } else if (s.first != 0) {
      Hist_start_page(i, s.last_value, s.run, s.first, Sram_prev(i));
    }
  }
  // The ring: newest pieces.
  {
    const int used = Ring_used();
    std::vector<uint8_t> buf(size_t(used) + 1);
    Ring_read(Ring_data(), buf.data(), used);
    std::vector<Piece> pieces;
    if (Parse_pieces(buf.data(), used, &pieces, 1)) return -3;
    const int rc = Use_pieces(pieces, 1, rebuild, nullptr);
    if (rc < 0) return rc;
  }
  // The blocks, newest to oldest, with compaction when not rebuilding.
  bool visited[HIST_HEAPS + 1] = {};
  std::vector<Piece> run;
  int run_blocks = 0, run_newest = 0, run_oldest = 0;
  static uint8_t block[HIST_BLOCK];
  static uint8_t out[HIST_BLOCK];
  auto flush_run = [&]() -> int {
    if (run_blocks >= 2) {
      const int len = Serialize(run, out, HIST_BLOCK);
      if (len < 0) {
        Debug_printf("Bad merge heap append 1 to mbuf_i=%d\n", 2);
        return -6;
      }
      if (!Hist_save_heap_info(out, run_newest, run_oldest, len)) return 0;
    }
    return 0;
  };
  int prev = 1;
  int h = Le16(Hist_heap_rec(1) + 6);
  while (h != 0) {
    if (h < 2 || h > HIST_HEAPS) {
      Debug_printf("Bad back-link, heap %d: %d%s\n", prev, h, "");
      return -1;
    }
    if (visited[h]) {
      Debug_printf("Bad back-link, heap %d: %d%s\n", prev, h, " (multi-linked)");
      return -1;
    }
    visited[h] = true;
    const uint32_t len = Le32(Hist_heap_rec(h));
    const int link = Le16(Hist_heap_rec(h) + 6);
    if ((len >> 16) != 0 || len > HIST_BLOCK || len == 0) {
      Debug_printf("Bad dataloc %u in heap %d\n", len, h);
      return -2;
    }
    if (Curhist_get(block, h, 0, int(len)) != int(len)) return -2;
    std::vector<Piece> pieces, kept;
    if (Parse_pieces(block, int(len), &pieces, h)) return -3;
    const int rc = Use_pieces(pieces, h, rebuild, &kept);
    if (rc < 0) return rc;
    if (!rebuild) {
      if (kept.empty()) {
        Commit_free_block(h);
      } else if (run_blocks == 0) {
        run = kept;
        run_blocks = 1;
        run_newest = run_oldest = h;
      } else if (Content_len(run) + Content_len(kept) <= HIST_RING_ROOM) {
        run = Merge(run, kept);
        run_blocks++;
        run_oldest = h;
      } else {
        const int f = flush_run();
        if (f < 0) return f;
        run = kept;
        run_blocks = 1;
        run_newest = run_oldest = h;
      }
    }
    prev = h;
    h = link;
  }
  if (!rebuild) {
    const int f = flush_run();
    if (f < 0) return f;
  }
  const int used = Count_used_blocks();
  Hv_set(hist_sram_heap_count, 0, used);
  Hv_set(hist_sram_heap_count, 1, used);
  return 0;
}

void Hist_reload_heaps() {
  if (!hist_files_ready) return;
  if (Hist_raw(hist_sram_heap_count, 0) >= Hist_raw(hist_sram_heap_count, 1) + 5) {
    if (Hist_load_heaps(0) < 0) Debug_printf("Bad hist compaction: heaps left as they are\n");
  }
}

int Hist_check_heap(Hist_heap_check* out, int heap, const uint8_t* buf, int len, char* text, int text_size) {
  if (text && text_size > 0) text[0] = 0;
  std::memset(out, 0, sizeof *out);
  for (short& l : out->loc) l = -1;
  if (heap < 1 || heap > HIST_HEAPS || !buf) {
    if (text) std::snprintf(text, size_t(text_size), "Bad heap (%d)", heap);
    return 1;
  }
  int o = 0, end = len;
  if (heap == 1) {
    out->data_off = Ring_data();
    out->gap_off = Ring_gap();
  } else {
    out->gap_off = len;
  }
  while (o + 6 <= end) {
    const int dp = Le16(buf + o), start = Le16(buf + o + 2), n = Le16(buf + o + 4);
    if (dp == 0 || dp > 600 || start + n > HIST_DATA || o + 6 + n > end) {
      if (text) std::snprintf(text, size_t(text_size), "Bad LDP %d at loc %d\n(idx=%d len=%d)", dp, o, start, n);
      return 1;
    }
    if (!out->pieces) out->first_ldp = dp;
    out->last_ldp = dp;
    out->loc[dp - 1] = int16_t(o);
    out->pieces++;
    o += 6 + n;
  }
  return 0;
}

// ---- Start-up ----
namespace {

bool File_exists(const char* name) { return Fs_file_size(name) >= 0; }

void Read_archead() {
  uint8_t* store = Hist_archead_store();
  const int size = Hist_archive_pages() * 16;
  std::memset(store, 0, size_t(size));
  const Fs_handle h = Fs_open(hist_fname_archead, FS_O_RDONLY | FS_O_BINARY);
  if (h == -1) return;
  int got = 0;
  while (got < size) {
    const int n = Fs_read(h, store + got, size - got);
    if (n <= 0) break;
    got += n;
  }
  Fs_close(h);
}

// Converts the archive file of the older format (528-byte records for pages 2001 on).
void Convert_old_archive() {
  Fs_unlink(hist_fname_arcdata);
  Fs_unlink(hist_fname_archead);
  std::memset(Hist_archead_store(), 0, size_t(Hist_archive_pages()) * 16);
  const long size = Fs_file_size(hist_fname_archive_old);
  long remaining = size / HIST_PAGE;
  const bool counted = remaining > 100;
  if (counted) {
    if (remaining > Hist_archive_pages()) remaining = Hist_archive_pages();
  } else {
    Show_status_fmt("%s %s", Get_phrase(FPH_P3710), Get_phrase(FPH_History));
  }
  const Fs_handle h = Fs_open(hist_fname_archive_old, FS_O_RDONLY | FS_O_BINARY);
  uint8_t page[HIST_PAGE];
  for (int p = HIST_ARC_FIRST; h != -1 && p <= 2000 + Hist_archive_pages(); p++) {
    if (counted && remaining % 100 == 0)
      Show_status_fmt("%s %s: %d", Get_phrase(FPH_P3710), Get_phrase(FPH_History), int(remaining));
    if (Fs_read(h, page, HIST_DATA) != HIST_DATA) break;
    if (Fs_read(h, page + HIST_DATA, 16) != 16) break;
    Arcpage_put(page, p);
    remaining--;
  }
  Show_status_fmt("%s %s (%s)", Get_phrase(FPH_P3710), Get_phrase(FPH_History), Get_phrase(FPH_P3153));
  Close_file_handle(&fdw_arcdata);
  Close_file_handle(&fdw_archead);
  if (h != -1) Fs_close(h);
  Fs_unlink(hist_fname_archive_old);
}

// Keeps a damaged current-history file for inspection before the history is cleared.
void Set_aside_current() {
  if (!File_exists(hist_fname_current)) return;
  Close_file_handle(&fdw_curhist);
  Fs_unlink(".\\current.bad");
  if (Fs_rename(hist_fname_current, ".\\current.bad") == 0)
    Debug_printf("Bad history store: current.hst set aside as current.bad\n");
}

}  // namespace

void Hist_start_after_database() {
  Install_device_library();
  Hist_startup();
  Hist_points_revalidate();
}

int Hist_startup() {
  Hist_set_archive_size();
  if (!hist_files_ready) return 0;
  for (int k = 0; k < 32; k++) Hv_set(hist_arcdata_pgnum, k, 0);
  // The retained part of the store as it was at the stop, when the database holds this history.
  Hist_restore_retained();
  const bool old_archive = File_exists(hist_fname_archive_old);
  const int state = Hist_raw(hist_state);
  const int num = Hist_raw(hist_num_of_ldps);
  if (state == 0 || (state == 1 && num != 0)) {
    if (old_archive) Fs_unlink(hist_fname_archive_old);
    return Hist_clear(1);
  }
  int count = 0;
  for (int i = 0; i < 600; i++)
    if (Ldp_create(i) != 0) count++;
  if (count != num) {
    Debug_printf("Fixed bad hist_num_of_ldps (%d=>%d)\n", num, count);
    Db_putval(count, hist_num_of_ldps);
  }
  if (Hist_raw(hist_clear_time) == 0) {
    if (old_archive) Fs_unlink(hist_fname_archive_old);
    Hist_clear(0);
  } else {
    Hist_apply_atomic();
    Close_file_handle(&fdw_arcdata);
    Close_file_handle(&fdw_archead);
  }
  if (Hist_raw(hist_state) <= 3) {
    if (File_exists(hist_fname_archive_old)) Fs_unlink(hist_fname_archive_old);
    Fs_unlink(hist_fname_arcdata);
    Fs_unlink(hist_fname_archead);
    return 0;
  }
  if (File_exists(hist_fname_archive_old)) {
    Convert_old_archive();
  } else {
    const bool data = File_exists(hist_fname_arcdata), head = File_exists(hist_fname_archead);
    if (data && head) {
      char text[160];
      Format_phrase(text, sizeof text, FPH_Initialize_PCT_s, 0, Get_phrase(FPH_History));
      Show_status_text(text);
      Read_archead();
    } else {
      std::memset(Hist_archead_store(), 0, size_t(Hist_archive_pages()) * 16);
      if (data) Fs_unlink(hist_fname_arcdata);
      if (head) Fs_unlink(hist_fname_archead);
    }
  }
  const int rc = Hist_load_heaps(1);
  if (rc >= 0) return rc;
  Set_aside_current();
  return Hist_clear(0);
}
