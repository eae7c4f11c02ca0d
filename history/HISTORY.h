// History logging and queries: the services other modules call.
//
// Up to 600 data points are sampled on a 5-second grid into 528-byte pages (512 sample bytes and a
// 16-byte trailer); a full page goes into the archive ring ("arcdata.hst" and "archead.hst"), the
// bytes changed since the last backup go into the retained ring and from there into the heap
// blocks of "current.hst". Everything here runs on the firmware thread (the task thread).
#pragma once
#include <cstdint>

struct Task_msg;

// Sample markers (values below -2,000,000,000 are not measurements).
constexpr int32_t HIST_FETCHING = -2000000001;   // being fetched (displays)
constexpr int32_t HIST_NO_DATA = -2000000002;    // before the first sample, unreadable page
constexpr int32_t HIST_NO_VALUE = -2000000003;   // gap, unreadable point
constexpr int32_t HIST_BAD_STATUS = -2000000004; // point whose node reports a fault
constexpr int32_t HIST_MARK5 = -2000000005;

// Seconds of each sample-rate code 0..12 (0 none; 12 is the 15-minute rate of the queries).
extern const int32_t Hist_rate_secs[13];
// Nothing is sampled while the clock reads less than this (1 June 2011).
constexpr uint32_t HIST_EARLIEST = 1306886400u;

// ---- Task and sampling ----
int Hist_task(Task_msg* msg);
void Hist_start_timer(uint32_t timer_id);
void Hist_sample_tick();
void Hist_take_sample(uint32_t t);
int Hist_interval_code(int32_t elapsed);
void Hist_clear_stats(uint32_t t);
void Hist_point_value(int32_t* value, int* kind, int* deadband, int ldp_i);

// ---- Pages and samples ----
int Hist_piece_byte(int ldp_i, int32_t value, int width);
void Hist_put_marker(int ldp_i, int32_t marker);
void Hist_start_page(int ldp_i, int32_t value, int kind, uint32_t time, uint16_t prev);
void Hist_append_sample(int ldp_i, uint32_t t, int32_t value, int rate, int kind, int deadband);

struct Hist_reader {
  const uint8_t* trailer;   // 16-byte trailer of the page
  const uint8_t* bytes;     // 512 sample bytes
  int32_t value;
  uint32_t time;
  uint32_t interval;
  uint32_t remaining;
  uint16_t rep_pos;
  uint16_t pos;
  uint8_t kind;
};
void Hist_reader_init(Hist_reader* r, const uint8_t* trailer, const uint8_t* bytes, int rate, int kind);
void Hist_reader_seek(uint32_t t, Hist_reader* r);

// ---- Archive ring ----
void Hist_write_archive_page(int ldp_i, uint32_t t, int32_t value, int kind);
int Arcpage_put(const uint8_t* page528, int p);
int Arcpage_get(uint8_t* page528, int p);
int Archead_get(uint8_t* hdr16, int p);

// ---- Current-history heaps, backup and start-up ----
void Hist_apply_atomic();
void Hist_backup();
int Hist_save_heaps(int pass_gap);
int Hist_startup();
int Hist_load_heaps(int rebuild);
void Hist_reload_heaps();
struct Hist_heap_check {
  int16_t loc[600];        // offset of each data point's piece in the buffer, -1 none
  int pieces;
  int first_ldp, last_ldp;
  int data_off, gap_off;
};
int Hist_check_heap(Hist_heap_check* out, int heap, const uint8_t* buf, int len, char* text, int text_size);

// ---- Files and flash lock ----
void Flash_files_init();
int Sflash_lock();
void Sflash_unlock();
void Close_file_handle(intptr_t* handle);
int Curhist_get(void* buf, int block, int off, int n);
int Curhist_put(const void* buf, int block, int off, int n);
void Sflash_delete_unsupported();
void Fmem_post(int defer);

// ---- Readers ----
int Hist_read_page(uint8_t* page528, int p, int n);
int Hist_read_page_header(uint8_t* hdr16, int p, int n);
int Hist_find_page(uint8_t* page528, int a, int n, uint32_t earliest, uint32_t t);
int Hist_count_pages(int* has_current, int n, uint32_t start, uint32_t end);
void Hist_read_samples_page(Task_msg* msg, int limit);
void Hist_read_page_reply(Task_msg* msg);
// Values of data point n (1..600) at the instants start, start + interval(rate), ... up to end:
// fills at most max values (markers where nothing is stored) and returns how many were written.
int Hist_collect_samples(int32_t* out, int max, int n, int rate, uint32_t start, uint32_t end);

// ---- Configuration ----
int Hist_set_datapoint(int pnum, int node, int rate, int i1, int i2, int i3, int32_t ctime, int ldp);
void Hist_delete_point(int n);
int Hist_clear(int delete_files);
void Hist_set_archive_size();
void Hist_update_archive_size();
void Hist_reset_heap_parms();
int Hist_autoconfigure(int rate, int32_t ctime);
int Hist_autoconfig_kind(int kind, int rate, int32_t ctime);
int Hist_cmd_autoconfig(int rate, int32_t ctime);
int Hist_cmd_clear(int delete_files);
int Hist_cmd_set_datapoint(int pnum, int node, int rate, int i1, int i2, int i3, int32_t ctime);
int Hist_cmd_delete_point(int n);
int Odp_update(int action, int pnum, ...);
int Odp_shift_entries(int pnum, const uint8_t key[3], int p);
void Odp_recheck_hist(int p);

// ---- Query service ----
// Creates the history query service's lock "SGHQ", its buffer and queue, and clears its state.
void Hq_init();
uint32_t Hq_last_activity_time();

// ---- Gateway mode ----
// Run mode 82 only: sends a task message from this_unit_addr x 256 + src_task to
// this_74_addr x 256 + dst_task (answer code 2, send priority 1) with len data bytes.
void Gateway_send_msg(int fc, const void* data, int len, int src_task, int dst_task, int conn_class);

// ---- Test seams ----
// Makes the history file writes fail after `after` more successful writes (the failing write
// puts only half its bytes down); -1 turns it off.
void Hist_test_cut_writes(int after);
// Sets the program-start state again (first pass, volatile flags, caches), as after a restart.
void Hist_test_restart();
