// HIST-INT.h -- internals shared by the history files: the page and encoder-state layouts, the
// storage of the history parameters, the file names and handles, and the test seams.
// Other modules include history/HISTORY.h only.
#pragma once
#include <cstdint>
#include <cstring>

#include "Database/DB.h"
#include "Database/DB-IMAGE.h"
#include "Database/STDCNVRT.h"
#include "flash/FLASH.h"
#include "history/HISTORY.h"
#include "kernel/KERN-BYTES.h"

constexpr int HIST_DATA = 512;           // sample bytes of a page
constexpr int HIST_PAGE = 528;           // page with its 16-byte trailer
constexpr int HIST_RING = 16896;         // the retained ring (heap 1)
constexpr int HIST_RING_ROOM = 16379;    // bytes of pieces the ring may hold
constexpr int HIST_BLOCK = 16384;        // one heap block of "current.hst"
constexpr int HIST_HEAPS = 50;
constexpr int HIST_ARC_FIRST = 2001;
constexpr int HIST_QUEUE = 600;

// Trailer of a page (and header of an archive page), little-endian at byte 512.
struct Hist_trailer {
  uint32_t create = 0, oldest = 0, newest = 0;
  uint16_t ldp = 0, prev = 0;
};
// Read in line: the archive walks read one header per page they step over.
inline Hist_trailer Trailer_get(const uint8_t* h) {
  Hist_trailer t;
  t.create = Le32(h);
  t.oldest = Le32(h + 4);
  t.newest = Le32(h + 8);
  t.ldp = Le16(h + 12);
  t.prev = Le16(h + 14);
  return t;
}
void Trailer_put(uint8_t* hdr16, const Hist_trailer& t);

// Encoder state of a data point (hist_dram_info / hist_sram_info records), little-endian.
struct Hist_info {
  int32_t last_value = 0;
  uint16_t run = 0;
  uint16_t wpos = 0;
  uint32_t first = 0, last = 0;
};
Hist_info Info_get(const uint8_t* rec16);
void Info_put(uint8_t* rec16, const Hist_info& s);

// Raw storage of a history parameter (first element).
uint8_t* Hist_store(int pnum);
inline uint8_t* Hist_page(int i) { return Hist_store(hist_dram_page) + (size_t)i * HIST_PAGE; }
inline uint8_t* Hist_dram_rec(int i) { return Hist_store(hist_dram_info) + (size_t)i * 16; }
inline uint8_t* Hist_sram_rec(int i) { return Hist_store(hist_sram_info) + (size_t)i * 16; }
inline uint8_t* Hist_ring() { return Hist_store(hist_sram_heap); }
inline uint8_t* Hist_heap_rec(int h) { return Hist_store(hist_sram_heap_info) + (size_t)(h - 1) * 8; }
inline uint8_t* Hist_atomic_rec() { return Hist_store(hist_sram_atomic); }
inline uint8_t* Hist_archead_store() { return Hist_store(hist_archead); }

// Single values and elements of the history parameters (raw, no write actions).
int32_t Hist_raw(int pnum, int elem = 0);
void Hv_set(int pnum, int elem, int32_t v);

// Definition of data point index i (0..599).
inline uint32_t Ldp_create(int i) { return (uint32_t)Hist_raw(hist_ldp_create_time, i); }
inline int Ldp_rate(int i) { return Hist_raw(hist_ldp_samp_rate, i); }
inline int Ldp_kind(int i) { return Hist_raw(hist_ldp_data_type, i); }
inline int Ldp_node(int i) { return Hist_raw(hist_ldp_node_type, i); }
inline int Ldp_pnum(int i) { return Hist_raw(hist_ldp_param_num, i); }
// Writes the configuration of logged point n (1..600).
void Hist_write_ldp(int n, int32_t ctime, int rate, int node, int st, int vt, const int key[3], int pnum);
inline int Ldp_arg(int i, int k) { return Hist_raw(hist_ldp_param_args, i * 3 + k); }
inline uint16_t Dirty_get(int i) { return (uint16_t)Hist_raw(hist_dram_dirty_idx, i); }
inline void Dirty_set(int i, int v) { Hv_set(hist_dram_dirty_idx, i, v); }
inline uint16_t Sram_prev(int i) { return (uint16_t)Hist_raw(hist_sram_previous_page, i); }

// Width in bytes of an absolute value written for a data kind (encoder), and read (reader; 0 for
// a kind that cannot be stored).
inline int Kind_write_width(int kind) { return kind == 0 ? 1 : (kind >= 1 && kind <= 3) ? 2 : 4; }
int Kind_read_width(int kind);
int32_t Read_abs(const uint8_t* p, int kind);
inline bool Is_marker(int32_t v) { return v < -2000000000; }

// ---- Files (HIST-FILES.cpp) ----
extern char hist_fname_current[64], hist_fname_arcdata[64], hist_fname_archead[64];
extern char hist_fname_archive_old[64];
extern Fs_handle fdw_curhist, fdw_arcdata, fdw_archead;
extern int hist_files_ready;
// Writes through the test seam: a cut write (Hist_test_cut_writes) writes only part and fails.
int Hist_file_write(Fs_handle h, const void* buf, int n);
// Opens (creating when missing) for writing in raw byte mode; -1 on failure.
Fs_handle Hist_open_write(const char* path);
// Positions h at off, extending the file with zero bytes; 1 when done.
int Hist_seek_extend(Fs_handle h, long off);

// ---- Sampling state shared by the task, the commands and the start-up ----
extern bool hist_first_pass;      // volatile: the next pass is the first after the start
extern bool hist_sampled_since_reset;
extern int32_t hist_archive_write_failures;   // pages whose archive write failed every try
extern int32_t hist_queue_overflows;

// New-page queue of one sampling pass.
struct Hist_newpage_request {
  uint16_t ldp_i;
  uint16_t prev;
  int32_t value;
  uint32_t time;
  uint8_t kind;
};
void Hist_queue_clear();
void Hist_queue_add(const Hist_newpage_request& r);
int Hist_queue_len();
const Hist_newpage_request& Hist_queue_at(int k);

// Storage kind and value type of device parameter row (0-based) of a generic node's device slot
// (1..10), from its type letter and unit code; 0 for a slot or row out of range.
int Gn_storage(int slot, int row, int* vt, int* st);
// The description type word whose devices format and scale their own values.
constexpr int GN_SELF_FORMAT = 16;

// 1 when HVAC unit `unit` controls CO2 with its outside-air damper.
bool Hist_damper_for_co2(int unit);

// One backup pass now, whatever the time since the last one.
void Hist_backup_now();
// Forgets when the last backup pass ran: the next pass is due once the controller has been on
// for one backup interval (HIST-HEAP.cpp).
void Hist_backup_reset_timer();

// The networked nodes' history points (HIST-OCTL.cpp): polls the next remote points, and stores a
// node's temperatures of `len` bytes as received.
void Hist_poll_remote_points();
void Hist_put_octl_temps(int node, const uint8_t* data, int len);

// The retained part of the store in "retained.hst" (HIST-RETAIN.cpp): written whole, and taken
// back at start-up when the database holds the same history (true when it was).
void Hist_keep_retained();
bool Hist_restore_retained();

// Heap-block walk helpers (HIST-HEAP.cpp, HIST-LOAD.cpp).
uint32_t Ring_offsets();               // data offset x 65,536 + gap offset
inline int Ring_data() { return (int)(Ring_offsets() >> 16); }
inline int Ring_gap() { return (int)(Ring_offsets() & 0xffff); }
int Ring_used();
void Ring_read(int off, void* dst, int n);    // circular copy out of the ring
void Ring_write(int off, const void* src, int n);
int First_free_block();
int Count_used_blocks();

// Data point n (1..600) logs an analog input that feeds the leak detector, or a miscellaneous
// sensor input of the parts-per-million type: its samples are shown multiplied by 10.
bool Ldp_feeds_tenths(int n);

struct Task_msg;
// A message buffer of pool 0, taken as soon as one is free (waiting retry_ms at a time), with a
// cleared header of a task message.
Task_msg* Hist_wait_buffer(int retry_ms);
