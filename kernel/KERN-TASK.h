// Task kernel: task table, ready queue and task stack, the send calls, message buffers and pools,
// message builders, kernel timers, routing by unit address, debug output, the counted allocator,
// named locks and mailboxes, and small runtime utilities.
//
// Everything here runs on the main thread (the message loop of port/) unless a comment says
// otherwise. Results are the system's small integer codes.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "kernel/KERN-FCODES.h"
#include "port/PORT.h"

// ---- Run mode and own addresses -------------------------------------------------------------
// Set by the desktop shell from the command line before the kernel starts (defaults: run mode 74,
// every address 0).
extern int32_t unit_type;          // 74 controller simulator (default), 82 networked unit
extern uint8_t this_unit_addr;     // own node number: 0 in run mode 74, node + 100 in run mode 82
extern uint8_t this_74_addr;       // unit number on the local network / peer unit in run mode 82
extern uint8_t this_74_connport;   // connection class 0..3 (letters L, E, F, M)
extern uint8_t this_uconn;         // this unit's connection number

// ---- The XML request in progress --------------------------------------------------------------
// The XML dispatcher sets these around each request (one request at a time, on the main thread);
// the checks of every module read them. Xml_request_flag: 1 while the dispatcher runs a handler.
// Xml_session_word: the user word of the request ((level row + 1) x 256 + account position + 1;
// 0 none). Xml_client_address: the client's address as the HTTP layer gives it ("" for local
// callers).
extern uint8_t Xml_request_flag;
extern uint16_t Xml_session_word;
extern char Xml_client_address[64];

// ---- The main window's services the kernel uses -------------------------------------------------
// Dispatches every pending window message (timers, keys, console lines; never XML work) and
// returns when none is left. A pending quit message ends the process (Exit_hook first).
void Pump_messages();
// Restores the main window (run mode 74, kernel start). Nothing to restore on this platform.
void Ini_restore_window();
// Called just before the process ends: closes the remote links (Kern_link_hooks).
void Exit_hook();
// The orderly stop: runs the stop the desktop shell registered (it tells the other units that
// this one leaves, then posts the quit message with code 0); without one it posts the quit
// message with code 0. Returns the stop's result (0).
int Shutdown_shell();
void Set_shutdown_hook(int (*stop)());

// ---- Alarms raised below the alarm module ------------------------------------------------------
// The alarm module's Alarm_post (alarm n with its three arguments, state 1 raise / 0 clear),
// registered at start. The kernel and the modules below the alarm module post through
// Raise_alarm, which drops the alarm while none is registered.
extern void (*Alarm_post_hook)(int n, int a, int b, int c, int state);
inline void Raise_alarm(int n, int a, int b, int c, int state) {
  if (Alarm_post_hook) Alarm_post_hook(n, a, b, c, state);
}

// ---- The remote links' part of the kernel's work ------------------------------------------------
// The remote links register these at start: flush_global_puts sends the buffered global puts now;
// send_to_gateway sends a message's network form over the gateway link and releases the buffer
// for task_id in every case; close_links closes the links when the process ends (Exit_hook).
// Without them nothing is flushed, a message for the gateway is released unsent and nothing is
// closed.
struct Task_msg;
struct Kern_link_hooks {
  void (*flush_global_puts)();
  void (*send_to_gateway)(Task_msg* msg, int task_id);
  void (*close_links)();
};
// Installs the hooks (copied; nullptr removes them).
void Kern_set_link_hooks(const Kern_link_hooks* hooks);
void Flush_global_puts();
void Send_to_gateway(Task_msg* msg, int task_id);

// ---- Debug output and counted allocator ------------------------------------------------------
// Longest debug text after formatting.
constexpr int DEBUG_TEXT_MAX = 2000;
// Prints one text to the diagnostic output (ends in Port_diag_write). A format that is exactly
// "%s" prints its argument as it is; a format without '%' is printed unformatted.
void Debug_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Debug level and skip count of the database monitor (both 0 at start); the session's console
// command and menu set them. A negative level sets the skip count to -level; otherwise the debug
// level becomes level.
void Set_debug_level(int level);
// While the skip count is positive it is decremented and the answer is false; otherwise the answer
// is level <= debug level. Safe from any thread.
bool Debug_skip_count(int level);
int Get_debug_level();
// (The database trace switches Db_read_trace and Db_write_trace belong to the diagnostic output:
// port/PORT.h.)
// Builds the text of a printf-style call as the debug output does: "%s" gives its argument
// itself, a format without '%' is the text, anything else is formatted. The result is cut to
// DEBUG_TEXT_MAX characters; plain copies keep whole double-byte characters.
// REQUIRES: out holds DEBUG_TEXT_MAX + 1 bytes.
void Build_debug_text(char* out, const char* fmt, va_list ap);
// Prints with a time prefix: level 7 "%06d " ms since the start tick, level 9 "hh:mm:ss ",
// others "hh:mm ". Level above 20 prints nothing; a negative level resets the start tick first.
// show_status: also show the text on the display's status line (when the operator interface has one).
void Timed_debug_print(int show_status, int level, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
// Prints a, b and a line end.
void Session_print_pair(const char* a, const char* b);

// Outstanding blocks of the counted allocator: +1 per Malloc_32, -1 per Free_32 of a real
// block; -1000000 after a failed allocation. Approximate when worker threads allocate at once.
extern int32_t memalloctimes;
// Zero-filled block of size bytes, or nullptr. The pool argument is accepted and ignored.
void* Malloc_32(uint8_t pool, size_t size);
// Gives a block back; nullptr is ignored by the count.
void Free_32(uint8_t pool, void* block);
// Resizes a block (contents kept, new bytes zero-filled is NOT promised); the count does not
// change. On failure nullptr and the old block stays valid.
void* Realloc_32(uint8_t pool, void* block, size_t size);
void* Xml_malloc(size_t size);
void Xml_free(void* block);
void* Xml_realloc(void* block, size_t size);
void* Web_malloc(size_t size);
void Web_free(void* block);
// Raw memory calls under Malloc_32: 0 and the size given, or 8 (out of memory) and size 0.
int Alloc_block(size_t size, void** block, size_t* given);
int Free_block(void* block);
// Debugging stop until key 5; nothing when flag is 0. Nothing in this build calls it with 1.
void Debug_pause(int flag);
// Test seam: makes the next Alloc_block calls fail (count > 0) so failures can be exercised.
void Alloc_fail_next(int count);

// ---- Message buffer --------------------------------------------------------------------------
constexpr int MSG_HEADER_SIZE = 16;
constexpr int MSG_DATA_SIZE = 528;
constexpr int MSG_SIZE = 544;
constexpr int MSG_NET_HEADER_SIZE = 14;  // header bytes 2..15 in the network form

// Message types.
constexpr int MSG_TASK = 0, MSG_ALARM = 1, MSG_TIMER = 2, MSG_KEY = 3, MSG_TASK4 = 4,
              MSG_TASK5 = 5, MSG_NETWORK = 6, MSG_INITIALIZE = 7;
// Answer codes (the header's answer byte): a request that the receiver may answer, a long payload
// that is not field-coded, a message that found no receiver. Other values are agreed between the
// tasks that exchange them.
constexpr uint8_t ANSWER_REQUEST = 2;
constexpr uint8_t ANSWER_LONG_PAYLOAD = 20;
constexpr int ANSWER_NO_RECEIVER = 80;

// One message: 16-byte header and 528 data bytes, in memory order. The header fields are
// 16-bit words in host (little-endian) order. Type-2 messages carry the 32-bit timer id in bytes
// 4..7 (over function code and source): use Msg_timer_id / Msg_set_timer_id. Type-3 messages
// carry the key code in byte 2 (low byte of aux): use Msg_key.
struct Task_msg {
  uint16_t type;
  uint16_t aux;
  uint16_t function_code;
  uint16_t source;
  uint16_t destination;
  uint8_t sub_address;
  uint8_t code;
  uint8_t flags;        // bits 6-7 connection class, bits 0-1 send priority
  uint8_t answer_code;
  uint16_t length;      // data bytes used, at most 528
  uint8_t data[MSG_DATA_SIZE];
};
static_assert(sizeof(Task_msg) == MSG_SIZE, "Task_msg is 544 bytes");

uint32_t Msg_timer_id(const Task_msg* msg);
void Msg_set_timer_id(Task_msg* msg, uint32_t id);
uint8_t Msg_key(const Task_msg* msg);
inline int Msg_conn_class(const Task_msg* msg) { return (msg->flags >> 6) & 3; }
inline int Msg_send_priority(const Task_msg* msg) { return msg->flags & 3; }

// Network form: header bytes 2..15 (aux, function code, source, destination, sub-address, code,
// flags, answer code, length; 16-bit words low byte first as in memory) then `length` data bytes.
// The data bytes are carried as they are; converting multi-byte values of the data to and from
// most-significant-byte-first order by function code is the caller's step (Octl_extract).
// Msg_to_network writes at most 14 + 528 bytes into out (out_size must be at least that much for
// a full message) and returns the byte count; a length above 528 is cut to 528 with the debug
// line "Message (fc=%d) length changed from %d to %d\n". Returns -1 when out is too small.
int Msg_to_network(Task_msg* msg, uint8_t* out, size_t out_size);
// Reads a network form from outside into a new pool-0 buffer of type 0. Refused (nullptr, debug
// line, nothing copied) when fewer than 14 bytes are given, when the declared length is above
// 528, or when fewer data bytes arrived than declared.
Task_msg* Msg_from_network(const uint8_t* in, size_t in_size);

// ---- Buffer pools and statistics -------------------------------------------------------------
// Pools: 0 task messages (types 0, 4, 5, 7), 1 timer messages (2), 2 key messages (3),
// 3 network messages (6), 4 alarm messages (1).
constexpr int NUM_POOLS = 5;
constexpr int NUM_TASK_SLOTS = 103;  // statistics slots, indexed by task id - 200

// Takes a 544-byte buffer (contents undefined). 1 given, 0 none (counted as a failure).
int Get_buffer(int pool, Task_msg** out);
// Tries of a bounded wait for a buffer (a task delay between tries) before the sender gives up.
constexpr int BUFFER_WAIT_TRIES = 20;
// Takes a buffer of the pool, waiting one tick (100 ms, the message pump running) at a time until
// one is free; the header is zeroed (type 0, task message).
Task_msg* Wait_for_buffer(int pool);
// Frees a buffer and counts it for task_id (the releasing task or the addressed receiver).
// 0, or -55 for a missing buffer.
int Release_buffer(Task_msg* msg, int task_id);
void Count_sent_msg(const Task_msg* msg, int task_id);
void Count_timer_msg(const Task_msg* msg, int task_id);
void Count_msg_received(int task_id);
void Stamp_task_entry(int task_id);
void Clear_msg_statistics();
void Sum_msg_statistics();

// Statistics records. Kept in program memory until the database has started; from then the
// database copies (Msg_stats_db) count. The database start-up calls Sum_msg_statistics, which
// switches counting over to the database copies.
struct Msg_stats {
  int32_t pool[NUM_POOLS][8];           // [0] taken [1] released [2] failure run [3] reports [7] in use
  int32_t task_msgs[NUM_TASK_SLOTS][5];   // [0] sent [1] released [2] pending [3] last source [4] last fc
  int32_t timer_msgs[NUM_TASK_SLOTS][3];  // [0] sent [1] released [2] pending
  int32_t entries[NUM_TASK_SLOTS][2];     // [0] entry calls [1] last stamp ddhhmmss
  int32_t no_receiver[NUM_TASK_SLOTS];    // source * 1000 + count % 1000
  int32_t trashed_missing, trashed_bad_type;
  uint8_t trashed_missing_task, trashed_bad_type_task;
  uint8_t trashed_copy[28];
  int32_t buffer_free_error;
  int32_t msg_trashed_by_router;
};
extern Msg_stats Msg_stats_mem;  // program memory
extern Msg_stats Msg_stats_db;   // the database values of the same shape
// Running totals, never switched off.
extern int32_t dbg_buff_get_buffer_ok, dbg_buff_get_buffer_bad, dbg_buff_ajbfre_new_ok,
    dbg_buff_ajbfre_new_bad;
// Set by the database start-up (through Sum_msg_statistics). From then on the counters live in
// their database values, counting only while syst_bufstats_enable_pc is set, and the failure
// thresholds are the syst_max_buff_fail_* settings (default 5000; pool 2 has none).
extern bool Msg_db_started;
// A message the router or the kernel threw away (invalid task id, full queue, no route): counted
// while buffer counting is on, in program memory before the database has started, then in
// info_msg_trashed_by_router.
void Count_msg_trashed_by_router();
// Lowers the failure run of every pool by `by`, not below 0 (the clock task's minute step).
void Msg_lower_failure_runs(int by);
// Reset cause recorded when a pool's failure threshold is passed (pools 0, 1, 3: 6, 7, 8).
extern int32_t Msg_last_reset_cause;

// ---- Message builders ------------------------------------------------------------------------
// The header fields a sender sets; a field not named is 0 (type 0 is a task message).
struct Msg_head {
  int type = 0, fc = 0, src = 0, dest = 0, sub_address = 0, code = 0, flags = 0, answer = 0;
};
// Clears the header of msg and sets it from h (aux 0); the length is len, and len bytes of data
// are copied when data is given. REQUIRES: len fits the message's data area.
void Fill_msg(Task_msg* msg, const Msg_head& h, const void* data = nullptr, int len = 0);
// Exchanges the source and destination of msg (an answer goes back the way the request came).
void Swap_addresses(Task_msg* msg);
// Fills the header of a task message as the builders below do (type 0, aux 0, the other header
// bytes zero; flags = this_74_connport in bits 6-7, send priority in bits 0-1) and copies len
// bytes of data when data is given. REQUIRES: len fits the message's data area.
void Fill_task_msg(Task_msg* msg, uint16_t fc, uint16_t src, uint16_t dest, uint8_t sub_address,
                   uint8_t code, uint8_t send_priority, uint8_t answer, const void* data, int len);
// Each takes a pool-0 buffer, fills a type-0 header (aux 0; flags = this_74_connport in bits 6-7,
// send priority in bits 0-1), copies the data, routes it and answers 1; 0 when no buffer was
// given or the data is longer than the builder allows (the buffer is then released unsent).
int Send_task_msg_ex(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint16_t fc,
                     uint8_t code, uint8_t answer, uint8_t send_priority);
int Send_task_msg(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint16_t fc,
                  uint8_t code, uint8_t answer);
int Send_task_msg_c20(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint8_t code,
                      uint16_t fc);
int Send_task_msg_bcast(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint16_t fc);
int Send_octl(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint8_t code);
int Send_octl_sub(uint16_t dest, uint8_t sub_address, const void* data, uint8_t len,
                  uint16_t src, uint8_t code);
int Send_octl_long(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint8_t code);
int Send_octl_all(uint16_t dest, const void* data, uint8_t len, uint16_t src);
int Send_trans848(uint16_t dest, uint8_t sub_address, const void* data, uint8_t len,
                  uint16_t src, uint8_t code);
int Send_trans831(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint8_t code);
// Sends a key (type 3, pool 2) straight to MMIT with ajsend.
int Send_key_to_mmi(uint8_t key_code);
// Per-second send counters of Send_task_msg_ex and Send_task_msg_c20 (the database values
// octl_generic_send4_mps and octl_generic_send3_mps); restart at 0 when the second changes.
extern int32_t Msg_send4_mps, Msg_send3_mps;

// ---- Task table, ready queue, task stack -----------------------------------------------------
constexpr int TASK_ID_FIRST = 200;
constexpr int TASK_ID_LAST = 263;
constexpr int TASK_ROWS = 104;        // rows 0..103; 0 is MASTER, 1..64 defined
constexpr int TASK_QUEUE_SIZE = 255;
constexpr int TASK_STACK_SIZE = 104;

// Task ids used by the kernel and its callers.
constexpr int DBIF = 200, MMIT = 201, KEYB = 202, LITE = 203, HVAC = 204, REFR = 205, HIST = 206,
              RTIM = 207, SMON = 208, ALRM = 209, R232 = 210, R485 = 211, MODM = 212, IOID = 213,
              OFFL = 214, BOOL = 215, DEML = 216, TEST = 217, ETHR = 218, ETHL = 219, SMGS = 231, MBMG = 233,
              FTPC = 235, RFMG = 236, EALM = 244;

// Entry of a task: called once per message; the entry owns the buffer from then on (releases,
// answers or passes it on). The result is ignored.
using Task_entry = int (*)(Task_msg* msg);

struct Task_rec {
  uint32_t run_time;   // ms spent running
  uint32_t wait_time;  // ms queued or pre-empted
  Task_entry entry;    // nullptr: the task is absent in this build
  char name[8];        // four capitals and four zero bytes
  uint32_t* id_word;   // word holding the task's id for senders
  uint8_t runs_in_82;  // 1: also runs in run mode 82
  uint8_t priority;    // lower = more urgent
  uint8_t sub_priority;
};
extern Task_rec Task_table[TASK_ROWS];

struct Task_queue_entry {
  Task_msg* msg;
  uint32_t time_stamp;  // ms tick: when queued; on the stack, when last started or resumed
  uint32_t serial;
  uint8_t task_row;
};
extern Task_queue_entry task_queue[TASK_QUEUE_SIZE];
extern int task_queue_len;
extern Task_queue_entry task_stack[TASK_STACK_SIZE];  // entry 0 = running task
extern int task_stack_len;
extern uint32_t next_queue_id;
extern int disabled_interrupt_level;

// Queue msg for task_id and run at once every queued task more urgent than the sender.
// 0 queued (or silently released: no entry / not in run mode 82), -1 invalid id, -73 queue full,
// -15 running the queue failed. The buffer belongs to the kernel afterwards, whatever the
// result; *msg is set to nullptr.
int ajsend(int task_id, int send_priority, Task_msg** msg);
// Queue msg and run the queue until exactly this message has been handled. As ajsend, and -1
// when the task is on the task stack already.
int ajsenw(int task_id, int send_priority, Task_msg** msg);
// Insert into the ready queue: the serial, or 0 when full (the message is then released).
uint32_t Queue_task(int task_row, Task_msg* msg);
// Run the head of the ready queue on the task stack: its serial, or 0 on refusal.
uint32_t Run_pending_task();
// The main loop's step: Run_pending_task until the queue is empty or a run is refused (the
// message then stays at the head of the queue). Reads the clock once per run, plus once before
// the first (not at all when the queue is empty). Returns the number of runs made.
int Run_pending_tasks();
// Clear queue and stack, push MASTER, send INITIALIZE to SMON (the start-up runs inside).
void Start_kernel();
// Wait ticks x 100 ms while window messages keep being dispatched (timers, keys, console lines;
// never XML work). Returns 4.
int Task_delay(int, int, int ticks, int = 0);
int Find_task_id(uint32_t task_id);
int Running_task_id();
int Disable_ints();
void Enable_ints();
int Ints_enabled();
// Count of Enable_ints calls made at depth 0 or below (the erro_enable_interrupts element).
extern int32_t Enable_ints_errors;
// Short name of a message for the dumps (at most 13 characters). out holds at least 32 bytes.
void Msg_name(char* out, int task_row, const Task_msg* msg);
// Appends dump lines to out (REQUIRES: out is NUL-terminated with room for 64 bytes per line).
// first_stack_line and first_queue_line count from 1.
void Dump_task_stack(char* out, int first_stack_line, int first_queue_line, int max_lines);
// first_row counts from 1 (row 1 is DBIF).
void Dump_tasks(char* out, int first_row, int max_lines);
// Row of a task id (id - 199) or -1 outside 200..263.
inline int Task_row_of(int task_id) {
  return (task_id >= TASK_ID_FIRST && task_id <= TASK_ID_LAST) ? task_id - 199 : -1;
}
// Sets row `row` of the task table (0..TASK_ROWS-1; 0 is MASTER): the entry (nullptr: the task
// is absent, its messages are released), the name (up to four characters), whether it also runs
// in run mode 82, and the priority (the sub-priority is the same). The id word of row r holds
// r + 199. The program registers its task table this way at start; rows never set stay empty.
void Set_task_row(int row, Task_entry entry, const char* name, int runs_in_82, int priority);
// Test seam: replaces the entry of a row (nullptr removes it) and returns the old entry.
Task_entry Set_task_entry(int task_id, Task_entry entry);

// Millisecond tick of the monotonic clock (32-bit, wraps) and the 100 ms tick.
uint32_t Get_ms_tick();
uint32_t Get_tick();
inline uint32_t Ms_to_ticks(uint32_t ms) { return ms / 100; }

// ---- Kernel timers ---------------------------------------------------------------------------
constexpr int NUM_KTIMERS = 150;
constexpr uint32_t KTIMER_SLICE_TICKS = 600;
using Ktimer_callback = void (*)(uint32_t timer_id);
struct Ktimer_rec {
  uint8_t state;     // 0 free, 1 created, 2 first period, 3 periodic
  uint32_t reload;   // ticks of later periods; 0 one-shot
  uint32_t current;  // ticks of the period now running
  uint32_t beyond;   // ticks still to run after the slice now running
  uint32_t due;      // ms tick at which the current period ends
  Ktimer_callback callback;
};
extern Ktimer_rec Ktimer_table[NUM_KTIMERS];

// 0, or -11 for a negative reload or no free slot. The name is accepted and not stored.
int Create_timer(uint32_t* id, int32_t reload, Ktimer_callback callback, int unused,
                 const char* name);
// 0, -13 negative ticks, -10 refused (free slot, window timer not set). Ticks 0 stops.
int Start_timer(uint32_t id, int32_t ticks);
// 0, or -10 when the slot is free.
int Kill_timer(uint32_t id);
// Ticks left in the current period (0 when not running), -10 for a free slot.
int Read_timer(uint32_t id);
// Timer callback body of a task's own timer: sends task_id a timer message (type MSG_TIMER with
// the timer's id) at send_priority, counted for the task; without a free buffer the timer is
// started again for one tick instead.
void Send_timer_msg(uint32_t timer_id, int task_id, int send_priority);
// Timer layer (0 done, 1 refused).
int Ktimer_create(uint32_t* id, uint32_t reload, Ktimer_callback callback);
int Ktimer_start(uint32_t id, uint32_t ticks);
int Ktimer_kill(uint32_t id);
int Ktimer_left(uint32_t id);
// Expiry step of one timer; the main window runs it for every window-timer expiry.
void Ktimer_expire(uint32_t id);
// Sets every slot free (main window creation).
void Ktimer_reset_all();

// ---- Routing by unit address -----------------------------------------------------------------
// Delivers msg by its destination; the caller gives up the buffer.
int Route_task_msg(Task_msg* msg);
void Note_node_version(Task_msg* msg);
// The settings the router reads before the database has started (afterwards it reads the
// database values ethe_host_network_type and syst_io_network_status). The node version table is
// the database value syst_74_version_info (per host node 0..9 the version, the class remembered
// for classes 0/1, the class remembered for classes 2/3).
extern int32_t Route_host_network_type;
extern int32_t Route_io_network_status;

// ---- Named locks and mailboxes ---------------------------------------------------------------
// All tasks run on one thread, so locks never block: every handle is 1, take and give always 0.
int Create_resource(int32_t* handle, const char* name, int wait_mode);
int Reserve_resource(int32_t handle, int wait = 0, int extra = 0);
int Release_resource(int32_t handle);
int Create_semaphore(int32_t* handle);
constexpr int MAILBOX_MAX_DEPTH = 500;
struct Mailbox_rec {
  int32_t element_size;  // must be 4 (one message reference)
  int32_t depth;         // 1..500
  int32_t head;          // -1 when empty
  int32_t tail;          // -1 when empty
  void* items[MAILBOX_MAX_DEPTH];
};
void Create_mailbox(Mailbox_rec* mb, int32_t element_size, int32_t depth);
int Mailbox_send(Mailbox_rec* mb, void* ref);
int Mailbox_send_front(Mailbox_rec* mb, void* ref);
int Mailbox_receive(Mailbox_rec* mb, void** ref);
void Mmi_platform_hook();

// ---- Small runtime utilities -----------------------------------------------------------------
int Test_bit(const uint8_t* array, uint32_t n);
void Set_bit(uint8_t* array, uint32_t n);
uint8_t Clear_bit(uint8_t* array, uint32_t n);
int Test_bit_msb(const uint8_t* array, uint32_t n);
uint8_t Set_bit_msb(uint8_t* array, uint32_t n);
uint8_t Clear_bit_msb(uint8_t* array, uint32_t n);
int Set_bits_msb(uint8_t* array, const uint8_t* bits, int count);
uint32_t Sum_bytes(const void* block, size_t len);
uint8_t Bcd_to_bin(uint8_t b);
uint8_t Bin_to_bcd(uint8_t v);
void Copy_block_fast(void* dst, const void* src, size_t len);
// 0 and the address in network order when text is a dotted address with exactly three dots.
int Parse_ip_addr(const char* text, uint32_t* addr);
// 0 and the dotted text of a host-order address; out holds at least 16 bytes.
int Format_ip_addr(const uint32_t* addr, char* out);
int Is_simulator_mode();
int Always_true();

// ---- The kernel's own task entries (the program's task table binds them) ---------------------
int Rtim_task(Task_msg* msg);   // RTIM 207 (clock task)
int Smon_task(Task_msg* msg);   // SMON 208 (supervisor)
int R232_task(Task_msg* msg);   // R232 210 (driver tasks)
int R485_task(Task_msg* msg);   // R485 211
int Modm_task(Task_msg* msg);   // MODM 212
int Ioid_task(Task_msg* msg);   // IOID 213 (I/O network task)
int Ethr_task(Task_msg* msg);   // ETHR 218
int Smgs_task(Task_msg* msg);   // SMGS 231
// The bus tasks of the desktop build that only release what they receive (TEST, ETHL, EMUL,
// VDIH, VDIS, VDCS, DHC0, ETR1..ETR5, SMGR, MBMG, MBUS, FTPC, RFMG, ETIP, EALM).
int Drv_release_task(Task_msg* msg);
