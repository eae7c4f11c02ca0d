// HIST-RETAIN.cpp -- the retained part of the history store kept in the file "retained.hst".
//
// The ring of backed-up page pieces, the heap records, the encoder states and the next archive
// page live in the database image, which a controller keeps through every stop. This program's
// image lives in its memory and is written to disk only by SAVERAM, so without this file every
// sample taken since the last SAVERAM would be lost at a stop, and "current.hst" could not be read
// at all. The file holds those parameters, together with what names the history they belong to
// (its clear time and the creation time of every data point). It is written after every backup
// pass, after every change of the chain of heap blocks, after a clear and at an orderly stop,
// always whole into a temporary file that then replaces the old one, so that a stop at any moment,
// kill -9 included, leaves either the old or the new contents. A block of "current.hst" that the
// file names is never written over: a block is taken only when it is free in memory, and a block
// freed in memory is freed in the file at once.
//
// At start-up the file's contents are taken when the database holds the same history: the same
// data points created at the same times and, unless a state file was just loaded (which clears
// the clear time), the same clear time. A state file saved from this site therefore keeps the
// samples taken before and after it was saved. A file that does not read whole in this program's
// layout (cut, or damaged) is set aside as "retained.bad" with one line saying so; the history
// then starts from what the database image holds.
#include <cstdio>
#include <cstring>
#include <vector>

#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"

namespace {

constexpr char kMagic[8] = {'H', 'S', 'T', 'R', 'E', 'T', '0', '1'};
const char* const kFile = ".\\retained.hst";
const char* const kTemp = ".\\retained.~tmp";
const char* const kBad = ".\\retained.bad";

// The history's identity first, then the retained store.
constexpr int kParams[] = {hist_clear_time,         hist_num_of_ldps,    hist_ldp_create_time,    hist_most_recent_time,
                           hist_sram_info,          hist_sram_previous_page, hist_sram_heap,      hist_sram_heap_info,
                           hist_sram_heap_count,    hist_sram_next_pgnum, hist_sram_atomic};
constexpr int kIdentity = 3;   // the first three name the history

int Param_bytes(int pnum) {
  const int pidx = Db_pidx(pnum);
  if (pidx < 0) return 0;
  return Db_elem_count(Parm_defs[pidx]) * Parm_defs[pidx].elem_size;
}

// The whole file's bytes as this program writes it: the magic, then for each parameter its number
// (2 bytes), its length (4 bytes) and its bytes, each length checked before it is read.
bool Retained_file_whole(const std::vector<uint8_t>& buf) {
  if (buf.size() < sizeof kMagic || std::memcmp(buf.data(), kMagic, sizeof kMagic) != 0) return false;
  size_t o = sizeof kMagic;
  for (int pnum : kParams) {
    const int n = Param_bytes(pnum);
    if (n <= 0 || buf.size() - o < 6 || Le16(&buf[o]) != pnum || Le32(&buf[o + 2]) != uint32_t(n)) return false;
    o += 6;
    if (buf.size() - o < size_t(n)) return false;
    o += size_t(n);
  }
  return o == buf.size();
}

// The file's contents; empty when the file is missing, or when it is damaged (then set aside with
// one line saying so).
std::vector<uint8_t> Retain_read_file() {
  const long size = Fs_file_size(kFile);
  if (size < 0) return {};
  std::vector<uint8_t> buf;
  if (size > 0 && size <= (1 << 20)) {
    buf.resize(static_cast<size_t>(size));
    const Fs_handle h = Fs_open(kFile, FS_O_RDONLY | FS_O_BINARY);
    int got = 0;
    if (h != -1) {
      while (got < int(size)) {
        const int n = Fs_read(h, buf.data() + got, int(size) - got);
        if (n <= 0) break;
        got += n;
      }
      Fs_close(h);
    }
    buf.resize(size_t(got));
  }
  if (Retained_file_whole(buf)) return buf;
  Fs_unlink(kBad);
  const bool aside = Fs_rename(kFile, kBad) == 0;
  Debug_printf("Bad retained history: retained.hst (%ld bytes) is damaged and not used%s\n", size,
               aside ? "; set aside as retained.bad" : "");
  return {};
}

// The bytes of parameter k of kParams inside the file's contents (checked whole by Retained_file_whole).
const uint8_t* Stored(const std::vector<uint8_t>& buf, int k) {
  size_t o = 8;
  for (int j = 0; j < k; j++) o += 6 + size_t(Param_bytes(kParams[j]));
  return &buf[o + 6];
}

}  // namespace

void Hist_keep_retained() {
  if (!hist_files_ready || unit_type != 74) return;
  std::vector<uint8_t> buf(kMagic, kMagic + 8);
  for (int pnum : kParams) {
    const int n = Param_bytes(pnum);
    if (n <= 0) return;
    uint8_t head[6];
    Put_le16(head, uint16_t(pnum));
    Put_le32(head + 2, uint32_t(n));
    buf.insert(buf.end(), head, head + 6);
    const uint8_t* p = Hist_store(pnum);
    buf.insert(buf.end(), p, p + n);
  }
  const Fs_handle h = Fs_creat(kTemp, FS_O_WRONLY | FS_O_BINARY);
  if (h == -1) {
    Debug_printf("Bad retained history write: %s\n", kTemp);
    return;
  }
  const int put = Hist_file_write(h, buf.data(), int(buf.size()));
  Fs_close(h);
  if (put != int(buf.size()) || Fs_rename(kTemp, kFile) != 0) {
    Debug_printf("Bad retained history write: %d of %d bytes\n", put, int(buf.size()));
    Fs_unlink(kTemp);
  }
}

bool Hist_restore_retained() {
  if (!hist_files_ready || unit_type != 74) return false;
  const std::vector<uint8_t> buf = Retain_read_file();
  if (buf.empty()) return false;
  const int32_t clear_time = int32_t(Le32(Stored(buf, 0)));
  const int num = Le16(Stored(buf, 1));
  if (clear_time == 0 || num == 0 || Hist_raw(hist_num_of_ldps) != num) return false;
  if (Hist_raw(hist_clear_time) != 0 && Hist_raw(hist_clear_time) != clear_time) return false;
  if (std::memcmp(Stored(buf, 2), Hist_store(hist_ldp_create_time), size_t(Param_bytes(hist_ldp_create_time))) != 0)
    return false;
  for (int k = kIdentity; k < int(sizeof kParams / sizeof kParams[0]); k++)
    std::memcpy(Hist_store(kParams[k]), Stored(buf, k), size_t(Param_bytes(kParams[k])));
  Hv_set(hist_clear_time, 0, clear_time);
  return true;
}

void Hist_save_at_stop() {
  if (!hist_files_ready || unit_type != 74 || Hist_raw(hist_num_of_ldps) == 0) return;
  Hist_backup_now();   // the pass keeps the retained part when it ends
}
