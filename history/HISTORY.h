// History logging and queries: the services other modules call.
//
// Up to 600 data points are sampled on a 5-second grid into 528-byte pages (512 sample bytes and a
// 16-byte trailer); a full page goes into the archive ring ("arcdata.hst" and "archead.hst"), the
// bytes changed since the last backup go into the retained ring and from there into the heap
// blocks of "current.hst". Everything here runs on the firmware thread (the task thread).
#pragma once
#include <cstdint>

struct Task_msg;

// Data points of the history (numbered 1..HIST_DATA_POINTS).
constexpr int HIST_DATA_POINTS = 600;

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
// What follows the database at a start, the program's or a restart of the database: the device
// library, then the history, rebuilt from its retained store, and its data points checked against
// the database now in force.
void Hist_start_after_database();
// At an orderly stop: backs the current pages up and keeps the retained part of the store, so a
// start takes every sample taken before the stop.
void Hist_save_at_stop();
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
// The kept-open write handles of the archive data and header files (-1 when closed).
extern intptr_t fdw_arcdata, fdw_archead;
// Number of archive pages (pages 2001 to 2000 + this; 16,000 with the standard dimensions).
int Hist_archive_pages();
int Curhist_get(void* buf, int block, int off, int n);
int Curhist_put(const void* buf, int block, int off, int n);
void Sflash_delete_unsupported();
// Flash image of the database: image bytes in memory, posted to a memory copy (copy not null)
// or to the image file. Fmem_setup names them and starts an empty journal; a size of 0 turns
// journalling off.
void Fmem_setup(uint8_t* image, int32_t size, uint8_t* copy, const char* file);
// Bytes of the store (bounded by the image's size): the count copied, or 0 with a "Bad fmem" line.
int Fmem_get(void* buf, int32_t off, int32_t len);
int Fmem_put(const void* buf, int32_t off, int32_t len);
void Fmem_reset_dirty();
// The store's state for the diagnostic views: units changed since the last post, the current dirt
// level and the image file's name ("" when the store is a memory copy or not set up).
struct Fmem_status {
  int dirty_units;
  int level;
  char file[64];
};
Fmem_status Fmem_get_status();
void Fmem_reset_journal();
// Items are parameter indexes; only parameters kept in flash count.
void Fmem_mark_item_dirty(int item);
void Fmem_log_item(int item, int post);
// Journals a change of the image (after the bytes were written into it) and marks its units.
void Fmem_log_change(const void* bytes, int32_t off, int32_t size, int post);
// Marks the units the journal touches and, with copy set, applies it to the image: the number of
// entries, or -1 when a damaged entry was met (reported; the journal is then emptied).
int Fmem_replay_journal(int copy);
// Writes the changed units to the store; with defer set, a task other than HIST only asks the
// history task for it (function code 910) and a second request while one is pending does nothing.
void Fmem_post(int defer);
// The journal's bytes and the count in use (tests and dumps).
const uint8_t* Fmem_journal_bytes(int* used);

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

// A raw sample of data point n (1..600) in the user's display units: as a real (tenths points
// divided by 10), or in tenths for the integer form; other points' samples unchanged.
float Hist_value_to_display(int32_t raw, int n);
int32_t Hist_convert_value(int32_t raw, int n);

// ---- Display data of the operator interface's history screens ----
// The history screen shown (set by the screens' inits, 0 when none is shown).
constexpr int HIST_SCREEN_TABLE = 1, HIST_SCREEN_GRAPH = 2, HIST_SCREEN_STATS = 3;
extern int hist_disp_screen;
constexpr int HIST_DISPLAY_LINES = 5;   // data points a history display shows (hist_disp_dp 1..5)
// (Re)fills the five lines of the table or graph screen from the answered pages and asks the
// database-interface task (function code 900) for the lines it cannot fill.
void Hist_load_display_samples();
// Sends the request of every line waiting to be requested.
void Hist_request_samples();
// Periodic tick of the table and graph screens: with real-time sampling on, moves the screen on
// to the newest samples once the next instant is due.
void Hist_display_refresh_tick();
// An answer with function code 900 reached the operator-interface task: 3 when no line waits any
// longer, else 0.
int Hist_display_step(Task_msg* msg);
// Statistics screen: asks for 24 hours from the start time of every line (function code 901), and
// takes an answer.
void Hist_request_stats();
void Hist_handle_remote_reply(Task_msg* msg);
// 1 when every configured line of the statistics screen logs an on/off point (the screen then
// shows on-time, on-share and cycles), else 0.
int Hist_stats_all_on_off();
void Hist_display_test_reset();

// ---- Names, cells and unit labels ----
// The name of a data point or of any reference given as source kind (0..16 board points and
// networked nodes, 255 parameter elements), parameter number and three key bytes: the board
// point's name, a node's name with the value's suffix, or the element's point name. out holds at
// least 26 bytes; the name is cut after 25 characters. Returns out.
char* Format_datapoint_name(char* out, int kind, int pnum, const uint8_t key[3]);
// Room every cell and label buffer below must have.
constexpr int HIST_CELL_SIZE = 32;
// The cell of a marker: " Susp", " OffLn", " *****", "" (being fetched) or " -----".
char* Format_hist_marker_cell(char* out, int32_t v);
// The cell of sample s (1..60) of display line (1..5) in hist_disp_sample_buf, for the data point
// the line shows; w set limits numbers to 5 characters.
char* Format_hist_value_cell(char* out, int line, int s, int w);
// The unit label of data point d (1..600); out is left as it was for an unconfigured point.
char* Hist_dp_units_label(char* out, int d);
// Does nothing; screens and web fields that need a report routine and show nothing use it.
void Noop_report_fn();

// ---- Status texts of list screens ----
// The communication status of the node or module carrying board point n of kind k: 0 offline,
// 1 online, 2 start-up, other values error (0 also for a point without address, "Config"); out
// (HIST_CELL_SIZE bytes) receives the text: "Online", "Send", "Receive", "Defrost", or the
// role and status cut to three letters each ("Rec/Off").
int Format_online_status(char* out, int k, int n);
// "hh:mm:ss" of a duration (hours not limited to two digits). out: HIST_CELL_SIZE bytes.
char* Format_hhmmss(char* out, uint32_t seconds);
// The low byte of lshd_syst_state.
int Get_lshd_syst_state();

// ---- Lines of list screens ----
// Room every list-line buffer below must have.
constexpr int HIST_LINE_SIZE = 96;
// A lighting schedule entry's line: label 0 "Previous", 2 "Current", 3 "Next" (any other label
// empties out), start and stop in minutes of the day (below 0: yesterday "(Y)", 1440 and above:
// tomorrow "(T)"). An entry number of 0 or less leaves out untouched.
char* Format_schedule_times(char* out, int label, int entry, int start, int stop);
// Lighting zone z's schedule line: mode 1 the current entry, else the last one ended today, else
// the no-schedule text; mode 3 the next entry to start, else empty; other modes empty.
char* Format_schedule_line(char* out, int z, int mode);

// ---- Diagnostic views (service terminal) ----
// Each writes its text into text (size bytes, always terminated) and returns it.
// Display page g (1..5), line r (1..3): its trailer's creation / begin / end time with the data
// point, rate and status.
char* Dump_hist_disp_header(char* text, int size, int g, int r, int c);
// Heap h (1..50): its totals and data point d's piece, with a map of its samples from the k-th
// hundred (1..6) of the piece. Keeps the check of the heap last shown until its update count moves.
char* Dump_hist_heap(char* text, int size, int h, int d, int k);
// Up to 16 pages from page p of thousand m (1: RAM pages 1..600, 2..: archive page m x 1000 + p),
// seven bytes from byte b (1..528) of each.
char* Dump_hist_pages(char* text, int size, int m, int p, int b);
// Up to 5 page headers from page p of thousand m: data point, previous page and the three times.
char* Dump_hist_page_headers(char* text, int size, int m, int p, int c);

// Node list screens. An entry of the list is NODE_LIST_ENTRY_SIZE bytes; bytes 8..11 hold the
// address a (0 for a calculated point), module b, point c and kind k (0..16 board points and
// networked nodes, 20 module of a second-generation I/O node, 21 module of a generic device).
// Line 0 writes the header (left untouched without the status-screen flag and with count 0);
// other lines the entry with 0-based number index. The status-screen flag takes the mode of
// syst_init_stat_display (1 download, 2 versions, 3 upload, others communication status); width
// is the caller's field width (40 leaves the status of a receive-only node or point blank).
constexpr int NODE_LIST_ENTRY_SIZE = 12;
char* Format_node_list_line(char* out, const uint8_t* entries, int count, int status_screen,
                            int short_type, int width, int line, int index, int narrow);
// Module b of second-generation I/O node a (n modules configured): type, configured, installed
// and error flags, supply voltages and board temperature; wide for the web list.
char* Format_io_board_line(char* out, int a, int b, int n, int wide);

// Suction float list of suction group sg (1..12) of rack `rack`; p is the 0-based list line.
// Each writes text (HIST_LINE_SIZE bytes). value receives the group's letter number for a circuit
// on this controller's own inputs and is left alone otherwise.
char* Format_gte_name_status(char* text, int rack, int sg, int* value);
char* Format_circuit_or_case_name(char* text, int rack, int sg, int p, int* value);
char* Format_gte_value(char* text, int sg, int p);
// 1 when the line shows a bar (text untouched), 0 when it shows the text.
int Format_gte_bar(char* text, int rack, int sg, int p);

// Values controller n (1..162) last reported: rooftop records 1 to 3 (unit name, node address
// and air-handler number first), the case controller's record (by family, or "Not Applicable"),
// and the values sent to a case controller of the DM family.
char* Dump_rtc_values(char* text, int size, int n);
char* Dump_rtc_values2(char* text, int size, int n);
char* Dump_rtc_values3(char* text, int size, int n);
char* Dump_case_node_values(char* text, int size, int n);
char* Dump_dm_update(char* text, int size, int n);
// Up to 18 lines of the kernel's task stack from entry first_stack, then of the ready queue from
// entry first_queue; up to 18 rows of the task table from row first_row (1-based).
char* Dump_task_queue_view(char* text, int size, int first_stack, int first_queue);
char* Dump_task_list_view(char* text, int size, int first_row);

// Rewrites a controller's version text in place as "v" and the part after its last blank or its
// second-last point ("RTC 2.05" -> "v2.05", "1.2.3" -> "v2.3"); "v?.??" when there is none, the
// text has 21 characters or more, or the part is longer than 5. text: at least 7 bytes.
char* Format_fw_version(char* text);

// ---- Data points by object ----
// 1 when data point index n (0..599) belongs to the object's list 1 (list = 1) or list 2 (any
// other value), else 0. Case views: object type 1..13 with suction group s, circuit c, case e and
// subcooler v; rack views: selector 30..35 with rack r, suction group s and compressor k; HVAC
// views: selector with unit u; lighting views: selector with zone z.
int Is_case_history_point(int n, int list, int type, int s, int c, int e, int v);
int Is_rack_history_point(int n, int list, int sel, int r, int s, int k);
int Is_hvac_history_point(int n, int list, int sel, int u);
int Is_lite_history_point(int n, int list, int sel, int z);

// ---- Configuration ----
int Hist_set_datapoint(int pnum, int node, int rate, int i1, int i2, int i3, int32_t ctime, int ldp);
void Hist_delete_point(int n);
// Deletes every logged point (1..600) whose node type and parameter no longer belong together
// (a database loaded or converted under another layout); the points kept log on as configured.
void Hist_points_revalidate();
int Hist_clear(int delete_files);
void Hist_set_archive_size();
void Hist_update_archive_size();
void Hist_reset_heap_parms();
int Hist_autoconfigure(int rate, int32_t ctime);
int Hist_autoconfig_kind(int kind, int rate, int32_t ctime);
// The result word beside the global-command record: the record's write action stores the result
// of an autoconfiguration or a clear there, and the issuers below answer it.
extern int32_t Hist_glcmd_result;
int Hist_cmd_autoconfig(int rate, int32_t ctime);
int Hist_cmd_clear(int delete_files);
int Hist_cmd_set_datapoint(int pnum, int node, int rate, int i1, int i2, int i3, int32_t ctime);
int Hist_cmd_delete_point(int n);
// Logs entry n (1-based) of the history configuration list (list_ldp, list_pnum, list_arg1..3,
// the kind in list_nodetype element 1; 0xFF: other controllers' points by list_odp) at sample rate
// code `rate`, 0 stopping it; a data point of another rate is deleted first. -1 when nothing
// changed (no such entry, or the rate it has), else 1.
int Hist_set_list_entry_rate(int n, int rate, int32_t now);
int Odp_update(int action, int pnum, ...);
int Odp_shift_entries(int pnum, const uint8_t key[3], int p);
void Odp_recheck_hist(int p);

// ---- Query service ----
// Result codes: 0 done, 25 not initialised, 26 all four places busy, 32 no such key, 33 not ready.
// REQUIRES: main thread (XML requests are run there), so that no sampling pass runs meanwhile.
constexpr int HQ_RESULT_SIZE = 32768;
struct Hq_request {
  int32_t ldp_index;       // sample mode: data point number - 1
  int32_t ldps[601];       // page-file mode: data point numbers, ended by -1
  int32_t units_mode;      // 0 as stored, 1 metric, 2 the controller's display units
  int32_t interval;        // seconds: 5, 30, 60, 120, 600, 900, 1800, 3600, ... 86400
  int32_t avg_period;      // seconds, 0 none
  uint8_t flag;            // copied to the data reply
  uint32_t start, stop;
  char start_text[12], stop_text[12];
  uint8_t bdpt[8];
};
struct Hq_slot {
  int32_t key;
  int32_t status_word;     // 0 sample mode, else page-file mode
  uint8_t in_use;
  uint8_t queue_state;     // 0 free, 1 waiting, 2 more, 3 complete
  uint8_t run_state;       // 0 waiting, 1 running, 2 more, 3 complete
  Hq_request req;
};
struct Hq_state {
  int32_t key;
  uint8_t state;           // 0 idle, 1 running, 2 more, 3 complete, 4 cancel requested
  uint8_t read_flag;
  uint32_t last_activity;
  int32_t fields, field_size, total_pages, pages_done, interval, exponent, value_type, units_code;
  int32_t status_word;
  const uint8_t* buffer;
  int32_t length;
  uint32_t last_time;
  Hq_request req;
};
struct Hq_raw {
  const uint8_t* data;
  int32_t length;
  uint8_t flag;
};
// Creates the locks "SGHQ", "RHQB" and "RHQQ" and clears the state and the places: 1, or 0 on a
// second call or a failed creation.
int Hq_init();
// How the queries convert a sample and name its unit for the units mode a request asks (0 base
// units, 1 metric, 2 the site's display units): sample_value gives a sample of data point ldp
// (1..600) as a real, units_code the unit code of a value type. The XML interface registers them
// at start (copied; nullptr removes them); without them a sample is its stored number and no unit
// is named (code 0).
struct Hq_unit_hooks {
  float (*sample_value)(int32_t sample, int ldp, int mode);
  int (*units_code)(int value_type, int mode);
};
void Hq_set_unit_hooks(const Hq_unit_hooks* hooks);
// Class 1..12 of a sample rate in seconds: up to 5 s 1, 30 2, 60 3, 120 4, 600 5, 1800 6 (12 for
// exactly 900 s asked by a front end), 3600 7, 10800 8, 21600 9, 43200 10; 0, negative or above
// 43200 give 11.
int Sample_rate_class(int32_t secs, bool front_end);
int Hq_start_query(const Hq_request* req, int32_t* key, int status_word);
int Hq_read_data(int32_t key, Hq_raw* out);
int Hq_get_status(int32_t key, Hq_state* out);
int Hq_get_slot(int32_t key, Hq_slot* out);
int Hq_release(int32_t key);
int Hq_slot_key(int place);
int32_t Hq_next_pending_key();
int Hq_query_active();
uint32_t Hq_last_activity_time();
void Hq_clear_slots();
int32_t Hq_format_sample(int32_t raw, int ldp_index, int units_mode);
// The page file of a query: "history-<key>.pge" in the folder "html" of the web root.
void Hq_page_file_name(int32_t key, char* out, int size);
// 1 when the file name is the page file of a query started from this client address.
int Hq_file_client_ok(const char* name, const char* client);
// Removes the page file and frees the place of a finished query idle for 60 s (history upkeep).
void Hq_sweep_stale();
void Hq_test_reset();

// ---- Gateway mode ----
// Run mode 82 only (elsewhere nothing): sends a notice from this_unit_addr x 256 + src_task to
// this_74_addr x 256 + dst_task (answer code 2, auxiliary word aux AND 7), waiting 100 ms at a time
// for a free message buffer. The data sent depend on the function code: 790 twelve bytes of data;
// 814, 820, 825, 830 none (these five at send priority 0, all others at 1); 821 the version of the
// database image header (data unused); 823 three bytes when data[0] is 1, else data[0] alone; any
// other code data[0], or nothing when data is null.
void Gateway_send_msg(int fc, const void* data, int src_task, int dst_task, int aux);

// ---- Test seams ----
// Makes the history file writes fail after `after` more successful writes (the failing write
// puts only half its bytes down); -1 turns it off.
void Hist_test_cut_writes(int after);
// Sets the program-start state again (first pass, volatile flags, caches), as after a restart.
void Hist_test_restart();

// The tests' build checks the address words these functions hand on to the database engine (see the
// end of Database/DB.h); their definitions name them in parentheses.
#if defined(DB_CHECK_WORDS) && !defined(DB_DEFINES_ENTRIES)
#include "Database/DB.h"
namespace db_words {
DB_WORDS_ENTRY(Odp_update, 1)
}  // namespace db_words
#define Odp_update(...) db_words::Call<db_words::Odp_update_entry>(__FILE__, __LINE__, __VA_ARGS__)
#endif
