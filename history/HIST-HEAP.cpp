// HIST-HEAP.cpp -- the current-history heaps: the retained ring (heap 1) that collects the bytes of
// each page changed since the last backup as pieces, the heap blocks of "current.hst" it is
// written into when full, and the atomic record through which every change of the small retained
// tables goes (written first, then marked, then applied; a pending record is applied at start).
#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"

namespace {
uint32_t backup_last_pass = 0;   // volatile: running seconds of the last backup pass

void Piece_header(uint8_t* h6, int dp, int start, int len) {
  Put_le16(h6, uint16_t(dp));
  Put_le16(h6 + 2, uint16_t(start));
  Put_le16(h6 + 4, uint16_t(len));
}

int Block_len(int h) { return int(Le32(Hist_heap_rec(h))); }
int Block_link(int h) { return Le16(Hist_heap_rec(h) + 6); }

void Set_count(int k, int v) { Hv_set(hist_sram_heap_count, k, v); }

}  // namespace

uint32_t Ring_offsets() { return Le32(Hist_heap_rec(1)); }

int Ring_used() { return ((Ring_gap() - Ring_data()) % HIST_RING + HIST_RING) % HIST_RING; }

void Ring_read(int off, void* dst, int n) {
  uint8_t* d = static_cast<uint8_t*>(dst);
  const uint8_t* ring = Hist_ring();
  off = ((off % HIST_RING) + HIST_RING) % HIST_RING;
  const int first = n < HIST_RING - off ? n : HIST_RING - off;
  std::memcpy(d, ring + off, size_t(first));
  if (n > first) std::memcpy(d + first, ring, size_t(n - first));
}

void Ring_write(int off, const void* src, int n) {
  const uint8_t* s = static_cast<const uint8_t*>(src);
  uint8_t* ring = Hist_ring();
  off = ((off % HIST_RING) + HIST_RING) % HIST_RING;
  const int first = n < HIST_RING - off ? n : HIST_RING - off;
  std::memcpy(ring + off, s, size_t(first));
  if (n > first) std::memcpy(ring, s + first, size_t(n - first));
}

int First_free_block() {
  for (int h = 2; h <= HIST_HEAPS; h++)
    if (Block_len(h) == 0) return h;
  return 0;
}

int Count_used_blocks() {
  int n = 0;
  for (int h = 2; h <= HIST_HEAPS; h++)
    if (Block_len(h) != 0) n++;
  return n;
}

void Hist_apply_atomic() {
  uint8_t* a = Hist_atomic_rec();
  const int code = a[0];
  if (code == 0) return;
  const int dp = Le16(a + 1);
  switch (code) {
  case 1:
    if (dp >= 1 && dp <= 600) {
      std::memset(Hist_sram_rec(dp - 1), 0, 16);
      Hv_set(hist_sram_previous_page, dp - 1, 0);
    }
    break;
  case 2:
    if (dp >= 1 && dp <= 600) {
      std::memcpy(Hist_sram_rec(dp - 1), a + 5, 16);
      Hv_set(hist_sram_previous_page, dp - 1, Le16(a + 3));
    }
    break;
  case 3:
    if (dp >= 1 && dp <= 600) {
      std::memcpy(Hist_sram_rec(dp - 1), Hist_dram_rec(dp - 1), 16);
      std::memcpy(Hist_heap_rec(1), a + 3, 8);
    }
    break;
  case 4: {
    const int b = a[1];
    if (b < 2 || b > HIST_HEAPS) break;
    const int link = Block_link(b);
    for (int h = 1; h <= HIST_HEAPS; h++)
      if (h != b && Block_link(h) == b) Put_le16(Hist_heap_rec(h) + 6, uint16_t(link));
    uint8_t* r = Hist_heap_rec(b);
    Put_le32(r, 0);
    Put_le16(r + 4, uint16_t(Le16(r + 4) + 1));
    Put_le16(r + 6, 0);
    Set_count(0, Count_used_blocks());
    break;
  }
  case 5: {
    const int b = a[1];
    if (b < 2 || b > HIST_HEAPS) break;
    std::memcpy(Hist_heap_rec(b), a + 2, 8);
    uint8_t* ring = Hist_heap_rec(1);
    Put_le32(ring, 0);
    Put_le16(ring + 4, uint16_t(Le16(ring + 4) + 1));
    Put_le16(ring + 6, uint16_t(b));
    std::memset(Hist_ring(), 0, HIST_RING);
    const int used = Count_used_blocks();
    Set_count(0, used);
    if (used > Hist_raw(hist_sram_heap_count, 2)) Set_count(2, used);
    break;
  }
  case 6: {
    const int nb = a[1], newest = a[2];
    if (nb < 2 || nb > HIST_HEAPS || newest < 2 || newest > HIST_HEAPS) break;
    const int stop = Le16(a + 3 + 6);
    int h = newest;
    for (int steps = 0; steps < 50 && h >= 2 && h <= HIST_HEAPS && h != stop && h != nb; steps++) {
      const int next = Block_link(h);
      uint8_t* r = Hist_heap_rec(h);
      Put_le32(r, 0);
      Put_le16(r + 4, uint16_t(Le16(r + 4) + 1));
      Put_le16(r + 6, 0);
      h = next;
    }
    std::memcpy(Hist_heap_rec(nb), a + 3, 8);
    for (int k = 1; k <= HIST_HEAPS; k++)
      if (k != nb && Block_link(k) == newest) Put_le16(Hist_heap_rec(k) + 6, uint16_t(nb));
    Set_count(0, Count_used_blocks());
    break;
  }
  default: break;
  }
  a[0] = 0;
}

// Commits a new ring record (data and gap offsets, update count + 1) and the working state of
// data point dp as one step.
static void Commit_piece(int dp, int data, int gap) {
  uint8_t* a = Hist_atomic_rec();
  std::memset(a, 0, 32);
  Put_le16(a + 1, uint16_t(dp));
  const uint8_t* ring = Hist_heap_rec(1);
  Put_le32(a + 3, uint32_t(data) << 16 | uint32_t(gap));
  Put_le16(a + 7, uint16_t(Le16(ring + 4) + 1));
  Put_le16(a + 9, Le16(ring + 6));
  a[0] = 3;
  Hist_apply_atomic();
}

int Hist_save_heaps(int pass_gap) {
  const int data = Ring_data(), gap = Ring_gap();
  if (data == gap) return 1;
  const int b = First_free_block();
  if (!b) return 0;
  static uint8_t buf[HIST_RING];
  const int n1 = ((gap - pass_gap) % HIST_RING + HIST_RING) % HIST_RING;
  const int n2 = ((pass_gap - data) % HIST_RING + HIST_RING) % HIST_RING;
  const int total = n1 + n2;
  if (total > HIST_BLOCK) {
    Debug_printf("Bad hist ring length %d\n", total);
    return 0;
  }
  Ring_read(pass_gap, buf, n1);
  Ring_read(data, buf + n1, n2);
  const int ok = Curhist_put(buf, b, 0, total) == total;
  Close_file_handle(&fdw_curhist);
  if (!ok) return 0;
  uint8_t* a = Hist_atomic_rec();
  std::memset(a, 0, 32);
  a[1] = uint8_t(b);
  Put_le32(a + 2, uint32_t(total));
  Put_le16(a + 6, uint16_t(Le16(Hist_heap_rec(b) + 4) + 1));
  Put_le16(a + 8, Le16(Hist_heap_rec(1) + 6));
  a[0] = 5;
  Hist_apply_atomic();
  Hist_keep_retained();
  return 1;
}

// The pieces of the ring always follow one another in ascending data point order, counted
// cyclically from the data point of the first piece: a pass that stopped early leaves the old
// pieces of the points after the stop before the new pieces of the points before it, and the next
// pass walks the points from that first piece on, so both runs are taken in order.
static void Backup_steps() {
  int pass_gap = Ring_gap();
  int s = 1;
  if (Ring_data() != pass_gap) {
    uint8_t h[6];
    Ring_read(Ring_data(), h, 6);
    if (Le16(h) >= 1 && Le16(h) <= 600) s = Le16(h);
  }
  auto key = [&](int x) { return (x - s + 600) % 600; };
  for (int k = 0; k < 600; k++) {
    const int n = (s - 1 + k) % 600 + 1;
    const int i = n - 1;
    // Old pieces of data points before n belong to deleted points: drop them.
    int m = 601, old_start = 0, old_len = 0;
    while (Ring_data() != pass_gap) {
      uint8_t h[6];
      Ring_read(Ring_data(), h, 6);
      m = Le16(h);
      old_start = Le16(h + 2);
      old_len = Le16(h + 4);
      if (m == 0 || m > 600 || old_len > HIST_DATA || old_start + old_len > HIST_DATA) {
        Debug_printf("Bad hist backup hldp_i=%d\n", m - 1);
        return;
      }
      if (key(m) > key(n)) break;
      if (m == n && Ldp_create(i) != 0) break;
      const int data = (Ring_data() + 6 + old_len) % HIST_RING;
      uint8_t* r = Hist_heap_rec(1);
      Put_le32(r, uint32_t(data) << 16 | uint32_t(Ring_gap()));
      Put_le16(r + 4, uint16_t(Le16(r + 4) + 1));
      m = 601;
    }
    if (Ring_data() == pass_gap) m = 601;
    if (Ldp_create(i) == 0) continue;
    const Hist_info st = Info_get(Hist_dram_rec(i));
    int dirty = Dirty_get(i);
    const int wpos = st.wpos > HIST_DATA ? HIST_DATA : st.wpos;
    int start, len, data = Ring_data();
    if (m != n) {
      if (wpos - dirty < 1) continue;
      start = dirty;
      len = wpos - dirty;
      if (HIST_RING_ROOM - Ring_used() < len + 6) {
        if (!Hist_save_heaps(pass_gap)) return;
        pass_gap = Ring_gap();
        data = Ring_data();
      }
    } else {
      if (dirty > wpos) {
        Debug_printf("Bad hist backup dirty=%d DP%d; chg=%d\n", dirty, n, wpos);
        dirty = wpos;
        Dirty_set(i, dirty);
      }
      start = old_start < dirty ? old_start : dirty;
      len = wpos - start;
      if (HIST_RING_ROOM - Ring_used() < len - old_len) {
        if (!Hist_save_heaps(pass_gap)) return;
        pass_gap = Ring_gap();
        start = dirty;
        len = wpos - start;
        data = Ring_data();
      } else {
        data = (Ring_data() + 6 + old_len) % HIST_RING;   // the old piece is consumed
      }
    }
    int gap = Ring_gap();
    if (len > 0) {
      uint8_t h[6];
      Piece_header(h, n, start, len);
      Ring_write(gap, h, 6);
      Ring_write(gap + 6, Hist_page(i) + start, len);
      gap = (gap + 6 + len) % HIST_RING;
    }
    Commit_piece(n, data, gap);
    Dirty_set(i, wpos);
  }
}

static void Backup_pass() {
  Backup_steps();
  Hist_keep_retained();
}

void Hist_backup_now() { Backup_pass(); }

void Hist_backup() {
  if (!hist_files_ready) return;
  const uint32_t on = uint32_t(Hist_raw(syst_current_on_sec));
  int32_t minutes = Hist_raw(hist_backup_interval);
  if (minutes < 1) minutes = 1;
  if (on < backup_last_pass + uint32_t(minutes) * 60) return;
  Backup_pass();
  backup_last_pass = on;
}

void Hist_backup_reset_timer() { backup_last_pass = 0; }
