// HIST-FILES.cpp -- the history files: their names and the ready flag, the flash lock, the block
// access to "current.hst", the kept-open write handles and the write seam used by the tests.
#include <cstdio>

#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"
#include "port/WIN-SESSION.h"

// These names stay empty until Flash_files_init fills them, so it must run before Curhist_get or
// Curhist_put opens a file by name.
char hist_fname_current[64], hist_fname_arcdata[64], hist_fname_archead[64];
char hist_fname_archive_old[64];
static char fname_backup[64], fname_staged[64], fname_params[64];
// A value of -1 means closed. Curhist_put opens fdw_curhist at its first write and keeps it open
// for later ones.
Fs_handle fdw_curhist = -1, fdw_arcdata = -1, fdw_archead = -1;
int hist_files_ready = 0;

namespace {
int cut_after = -1;   // test seam: writes left before a cut write; -1 off
}

// With after = 2 the next two writes go through whole and the third is cut. The counter then stays
// at 0, so later writes are cut too until this is called again; a negative value turns the cutting
// off.
void Hist_test_cut_writes(int after) { cut_after = after; }

// A cut write stores the first half of the data and still returns -1, like a write broken off
// midway: of 10 bytes, 5 reach the file.
int Hist_file_write(Fs_handle h, const void* buf, int n) {
  if (cut_after == 0) {
    if (n > 1) Fs_write(h, buf, n / 2);
    return -1;
  }
  if (cut_after > 0) cut_after--;
  return Fs_write(h, buf, n);
}

// The flags ask for no truncation, so existing contents survive and a caller can rewrite one part
// of the file.
Fs_handle Hist_open_write(const char* path) {
  return Fs_open_mode(path, FS_O_WRONLY | FS_O_CREAT | FS_O_BINARY, FS_S_IRW);
}

// Returns 1 with the position at off, or 0 on failure. A shorter file is first filled with zeros:
// with 1000 bytes and off 10000, the gap of 9000 goes out as 4096, 4096 and 808.
int Hist_seek_extend(Fs_handle h, long off) {
  // This seek also leaves the position at the end, where the zeros must be appended.
  const long end = Fs_lseek(h, 0, 2);
  if (end < 0) return 0;
  if (end < off) {
    static const uint8_t zeros[4096] = {};
    long left = off - end;
    while (left > 0) {
      const int n = left > (long)sizeof zeros ? (int)sizeof zeros : (int)left;
      if (Hist_file_write(h, zeros, n) != n) return 0;
      left -= n;
    }
  }
  return Fs_lseek(h, off, 0) == off;
}

// Kept handles are closed before the names are rebuilt, so the next write opens its file by the
// new name.
void Flash_files_init() {
  Close_file_handle(&fdw_curhist);
  Close_file_handle(&fdw_arcdata);
  Close_file_handle(&fdw_archead);
  const char* dir = ".\\";
  std::snprintf(hist_fname_current, sizeof hist_fname_current, "%scurrent.hst", dir);
  std::snprintf(hist_fname_arcdata, sizeof hist_fname_arcdata, "%sarcdata.hst", dir);
  std::snprintf(hist_fname_archead, sizeof hist_fname_archead, "%sarchead.hst", dir);
  std::snprintf(hist_fname_archive_old, sizeof hist_fname_archive_old, "%sarchive.hst", dir);
  std::snprintf(fname_backup, sizeof fname_backup, "%slatest.b74", dir);
  std::snprintf(fname_staged, sizeof fname_staged, "%slatest.l74", dir);
  std::snprintf(fname_params, sizeof fname_params, "%sparams.p74", dir);
  hist_files_ready = 1;
}

int Sflash_lock() {
  static int32_t lock = 0;
  if (!lock) Create_resource(&lock, "FLSH", 0);
  Reserve_resource(lock);
  return 1;
}

void Sflash_unlock() {}

void Close_file_handle(intptr_t* handle) {
  if (*handle != -1) Fs_close(*handle);
  *handle = -1;
}

// Blocks run from 2 to 50 and block 2 starts at file offset 0. Returns n, or 0 on failure.
int Curhist_get(void* buf, int block, int off, int n) {
  if (block < 2 || block > 50) {
    Debug_printf("Bad curhist get 1: %d,%d,%d\n", block, off, n);
    return 0;
  }
  if (off < 0 || n < 0 || off + n > HIST_BLOCK) {
    Debug_printf("Bad curhist get 2: %d,%d,%d\n", block, off, n);
    return 0;
  }
  const Fs_handle h = Fs_open(hist_fname_current, FS_O_RDONLY | FS_O_BINARY);
  long pos = -1;
  int got = -1;
  if (h != -1) {
    pos = Fs_lseek(h, long(block - 2) * HIST_BLOCK + off, 0);
    if (pos >= 0) got = Fs_read(h, buf, n);
    Fs_close(h);
  }
  // A short read counts as a failure, though buf may already hold part of the data.
  if (h == -1 || pos < 0 || got != n) {
    Debug_printf("Bad curhist get 3: %d,%d,%d(%d,%ld,%d)\n", block, off, n, int(h), pos, got);
    return 0;
  }
  return n;
}

int Curhist_put(const void* buf, int block, int off, int n) {
  if (block < 2 || block > 50) {
    Debug_printf("Bad curhist put 1: %d,%d,%d\n", block, off, n);
    return 0;
  }
  if (off < 0 || n < 0 || off + n > HIST_BLOCK) {
    Debug_printf("Bad curhist put 2: %d,%d,%d\n", block, off, n);
    return 0;
  }
  if (fdw_curhist == -1) fdw_curhist = Hist_open_write(hist_fname_current);
  int ok = 0, put = -1;
  if (fdw_curhist != -1) {
    ok = Hist_seek_extend(fdw_curhist, long(block - 2) * HIST_BLOCK + off);
    if (ok) put = Hist_file_write(fdw_curhist, buf, n);
  }
  // Closing the handle after a failure makes the next put open the file afresh.
  if (fdw_curhist == -1 || !ok || put != n) {
    Debug_printf("Bad curhist put 3: %d,%d,%d(%d,%d,%d)\n", block, off, n, int(fdw_curhist), ok, put);
    Close_file_handle(&fdw_curhist);
    return 0;
  }
  return n;
}

void Sflash_delete_unsupported() {
  Session_printf("This command is for use from real 740.\n");
  Session_printf("In Windows the delete flash files should be\n");
  Session_printf("done via the session window commands.\n");
}
