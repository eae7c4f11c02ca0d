// Fuzz target of the history files' readers: the start-up of the history store (which reads
// "retained.hst", the heap blocks of "current.hst", the page headers of "archead.hst" and converts
// an old "archive.hst") and the readers of the samples (which read the pages of "arcdata.hst"),
// on a history of 60 data points whose files were written by the store itself, with one file
// changed by the input.
//
// Input: byte 0 the file (0 retained.hst, 1 current.hst, 2 arcdata.hst, 3 archead.hst, 4 archive.hst
// made of the archive's pages in the old format); byte 1 the change: 0 the file's bytes edited,
// 1 the file cut (bytes 2..4 the length, little-endian, taken modulo the file's size + 1) and
// edited, 2 the file replaced by the rest of the input. The edits follow: 4 bytes each, a 24-bit
// offset (modulo the file's size) and a byte XORed into the file there.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "flash/FLASH.h"
#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"

namespace {

constexpr uint32_t T0 = 1500000000u;
constexpr int POINTS = 60;
const char* const kNames[] = {"retained.hst", "current.hst", "arcdata.hst", "archead.hst", "archive.hst"};

std::string dir;
std::vector<uint8_t> base_sram, base_ram;
std::string files[5];

std::string Path(const char* name) { return dir + "/" + name; }

std::string Read(const char* name) {
  std::ifstream in(Path(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Write(const char* name, const std::string& bytes) {
  std::ofstream(Path(name), std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

void Fill(int n, int count, int32_t base) {
  for (int k = 0; k < count; k++) {
    Hist_queue_clear();
    Hist_append_sample(n - 1, T0 + uint32_t(k) * 5, base + (k * 977) % 100000, 1, 4, 0);
    for (int q = 0; q < Hist_queue_len(); q++) {
      const Hist_newpage_request& r = Hist_queue_at(q);
      Hist_start_page(r.ldp_i, r.value, r.kind, r.time, r.prev);
    }
    Hist_queue_clear();
  }
}

// A history written by the store: pages in the archive, blocks in "current.hst" and pieces in the
// ring, all named by "retained.hst".
void Make_history() {
  char tmpl[] = "/tmp/history_fuzz_XXXXXX";
  dir = mkdtemp(tmpl);
  std::atexit([] { std::filesystem::remove_all(dir); });
  Fs_set_data_dir(dir.c_str());
  unit_type = 74;
  for (int i = 0; i < NUM_PARMS; i++) Db_default_pidx(i, 2);
  Flash_files_init();
  Hist_test_restart();
  Hist_clear(1);
  Hv_set(hist_state, 0, 5);
  Hv_set(hist_clear_time, 0, 1400000000);
  for (int n = 1; n <= POINTS; n++) {
    Hv_set(hist_ldp_create_time, n - 1, 1400000000);
    Hv_set(hist_ldp_samp_rate, n - 1, 1);
    Hv_set(hist_ldp_node_type, n - 1, 255);
    Hv_set(hist_ldp_data_type, n - 1, 4);
    Hv_set(hist_ldp_param_num, n - 1, 4889);
  }
  Hv_set(hist_num_of_ldps, 0, POINTS);
  Hv_set(hist_samp_rate_1st_ldp, 0, 65535);
  for (int n = 1; n <= POINTS; n++) Fill(n, 250, n * 1000);
  Hist_backup_now();
  for (int n = 1; n <= POINTS; n++) Fill(n, 90, n * 1000);
  Hist_backup_now();
  Hist_test_restart();
  for (int k = 0; k < 4; k++) files[k] = Read(kNames[k]);
  // The old archive format: each page's 512 sample bytes, then its 16-byte header.
  for (size_t p = 0; p * HIST_DATA < files[2].size() && p * 16 + 16 <= files[3].size(); p++)
    files[4] += files[2].substr(p * HIST_DATA, HIST_DATA) + files[3].substr(p * 16, 16);
  base_sram.assign(sram, sram + SRAM_SIZE);
  base_ram.assign(Db_ram, Db_ram + Db_ram_size);
}

uint32_t Le24(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (base_sram.empty()) Make_history();
  if (size < 2) return 0;
  // The database as the store left it, but without its pages and its retained part, as after a
  // stop without a saved image: the start-up takes them back from the files.
  std::memcpy(sram, base_sram.data(), SRAM_SIZE);
  std::memcpy(Db_ram, base_ram.data(), Db_ram_size);
  Db_map_current();
  std::memset(Hist_page(0), 0, size_t(600) * HIST_PAGE);
  std::memset(Hist_dram_rec(0), 0, size_t(600) * 16);
  Hist_reset_heap_parms();
  Hist_test_restart();

  const int kind = data[0] % 5, change = data[1] % 3;
  std::string file = files[kind];
  size_t at = 2;
  if (change == 2) {
    file.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    at = size;
  } else if (change == 1 && size >= 5) {
    file.resize(Le24(data + 2) % (file.size() + 1));
    at = 5;
  }
  for (; at + 4 <= size && !file.empty(); at += 4) file[Le24(data + at) % file.size()] ^= char(data[at + 3]);
  for (int k = 0; k < 4; k++) Write(kNames[k], k == kind ? file : files[k]);
  unlink(Path(kNames[4]).c_str());
  unlink(Path("retained.bad").c_str());
  unlink(Path("current.bad").c_str());
  if (kind == 4) Write(kNames[4], file);

  Hist_startup();
  // The readers of the samples: every data point's pages, the archive's included.
  int32_t got[400];
  for (int n = 1; n <= POINTS; n += 7) {
    Hist_collect_samples(got, 400, n, 1, T0, T0 + 400 * 5);
    int current = 0;
    Hist_count_pages(&current, n, T0, T0 + 400 * 5);
  }
  // The compaction of the heaps in operation reads the blocks again.
  Hist_reload_heaps();
  Hist_test_restart();
  return 0;
}
