// HIST-ARCHIVE.cpp -- the archive ring: full pages of every data point in the order they fill,
// sample bytes in "arcdata.hst", 16-byte headers in "archead.hst" and in hist_archead, and a cache
// of the 32 archive pages read last.
//
// Storing a page first clears its header on disk, then writes the sample bytes, then the new
// header, so a stop at any moment leaves a header that either describes the bytes on disk or
// names no data point (an invalid page that the readers skip).
#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"

int32_t hist_archive_write_failures = 0;

int Hist_archive_pages() {
  const Parm_def* d = Db_parm_def(hist_archead);
  if (!d) return 0;
  return int(Db_elem_count(*d) * d->elem_size / 16);
}

namespace {

bool Page_ok(int p) { return p >= HIST_ARC_FIRST && p <= 2000 + Hist_archive_pages(); }

uint8_t* Cache_slot(int p) { return Hist_store(hist_arcdata_cache) + (p % 32) * HIST_DATA; }

// Writes n bytes at off of a kept-open file; 1 when done. The file is kept open for reading too:
// the archive's readers read through the handle while the history task holds it.
int Archive_put_at(Fs_handle* h, const char* path, long off, const void* buf, int n, int* pos_ok, int* put) {
  if (*h == -1) *h = Fs_open_mode(path, FS_O_RDWR | FS_O_CREAT | FS_O_BINARY, FS_S_IRW);
  *pos_ok = 0;
  *put = -1;
  if (*h == -1) return 0;
  *pos_ok = Hist_seek_extend(*h, off);
  if (*pos_ok) *put = Hist_file_write(*h, buf, n);
  if (*put == n) return 1;
  Close_file_handle(h);
  return 0;
}

}  // namespace

int Arcpage_put(const uint8_t* page, int p) {
  if (!Page_ok(p)) {
    Debug_printf("Bad arcpage put 1: %d\n", p);
    return 0;
  }
  Hv_set(hist_arcdata_pgnum, p % 32, 0);
  int pos_ok, put;
  static const uint8_t blank[16] = {};
  const long hoff = long(p - HIST_ARC_FIRST) * 16;
  const Fs_handle hh = fdw_archead;
  if (!Archive_put_at(&fdw_archead, hist_fname_archead, hoff, blank, 16, &pos_ok, &put)) {
    Debug_printf("Bad arcpage put 3: %d(%d,%d,%d)\n", p, int(hh), pos_ok, put);
    return 0;
  }
  // The in-memory header goes invalid too until both files hold the new page.
  std::memset(Hist_archead_store() + hoff, 0, 16);
  const Fs_handle hd = fdw_arcdata;
  if (!Archive_put_at(&fdw_arcdata, hist_fname_arcdata, long(p - HIST_ARC_FIRST) * HIST_DATA, page, HIST_DATA, &pos_ok,
                      &put)) {
    Debug_printf("Bad arcpage put 2: %d(%d,%d,%d)\n", p, int(hd), pos_ok, put);
    return 0;
  }
  std::memcpy(Cache_slot(p), page, HIST_DATA);
  Hv_set(hist_arcdata_pgnum, p % 32, p);
  if (!Archive_put_at(&fdw_archead, hist_fname_archead, hoff, page + HIST_DATA, 16, &pos_ok, &put)) {
    Debug_printf("Bad arcpage put 3: %d(%d,%d,%d)\n", p, int(fdw_archead), pos_ok, put);
    return 0;
  }
  std::memcpy(Hist_archead_store() + hoff, page + HIST_DATA, 16);
  return HIST_PAGE;
}

int Arcpage_get(uint8_t* page, int p) {
  if (!Page_ok(p)) {
    Debug_printf("Bad arcpage get 1: %d\n", p);
    return 0;
  }
  uint8_t* slot = Cache_slot(p);
  if (Hist_raw(hist_arcdata_pgnum, p % 32) != p) {
    Hv_set(hist_arcdata_pgnum, p % 32, 0);
    // The history task's open handle when it holds one (every write seeks first), else the file
    // opened for this read alone.
    // One positioned read: the writes seek before they write.
    const bool kept = fdw_arcdata != -1;
    const Fs_handle h = kept ? fdw_arcdata : Fs_open(hist_fname_arcdata, FS_O_RDONLY | FS_O_BINARY);
    const long pos = long(p - HIST_ARC_FIRST) * HIST_DATA;
    int got = -1;
    if (h != -1) {
      got = Fs_read_at(h, pos, slot, HIST_DATA);
      if (!kept) Fs_close(h);
    }
    if (h == -1 || got < 0) {
      Debug_printf("Bad arcpage get 2: %d(%d,%ld,%d)\n", p, int(h), pos, got);
      return 0;
    }
    if (got != HIST_DATA) return 0;
    Hv_set(hist_arcdata_pgnum, p % 32, p);
  }
  std::memcpy(page, slot, HIST_DATA);
  std::memcpy(page + HIST_DATA, Hist_archead_store() + long(p - HIST_ARC_FIRST) * 16, 16);
  return HIST_PAGE;
}

int Archead_get(uint8_t* hdr, int p) {
  if (!Page_ok(p)) {
    Debug_printf("Bad archead get: %d\n", p);
    return 0;
  }
  std::memcpy(hdr, Hist_archead_store() + long(p - HIST_ARC_FIRST) * 16, 16);
  return 16;
}

void Hist_write_archive_page(int i, uint32_t t, int32_t value, int kind) {
  const int n_pages = Hist_archive_pages();
  const int last = 2000 + n_pages;
  int next = Hist_raw(hist_sram_next_pgnum);
  if (next > last || next < HIST_ARC_FIRST) next = HIST_ARC_FIRST;
  const int start = next;
  int p = next, written = 0;
  bool wrapped = false;
  for (int tries = 0; tries < 50 && n_pages > 0; tries++) {
    if (Arcpage_put(Hist_page(i), p) == HIST_PAGE) {
      written = p;
      break;
    }
    if (++p > last) {
      if (wrapped) break;
      wrapped = true;
      p = HIST_ARC_FIRST;
    }
    if (wrapped && p == start) break;
  }
  uint16_t prev;
  if (written) {
    Hv_set(hist_sram_next_pgnum, 0, written + 1 > last ? HIST_ARC_FIRST : written + 1);
    prev = uint16_t(written);
  } else {
    // Every try failed: the page's samples are lost; the next page keeps the old chain.
    hist_archive_write_failures++;
    Debug_printf("Bad hist archive write DP%d: page lost (%d lost)\n", i + 1, int(hist_archive_write_failures));
    Hv_set(hist_sram_next_pgnum, 0, next);
    prev = Sram_prev(i);
  }
  Hist_queue_add({uint16_t(i), prev, value, t, uint8_t(kind)});
}
