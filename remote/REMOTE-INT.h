// REMOTE-INT.h -- internals shared by the files of the remote links module (not for other modules).
#pragma once
#include <cstdarg>
#include <cstdint>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "remote/REMOTE.h"

// ---- DBIF state (main thread) ---------------------------------------------------------------------
constexpr int DBIF_QUEUE_DEPTH = 500;
constexpr int DL_LINK_CHECK = 0, DL_KEEP_ALIVE = 1, DL_BLOCK_ACK = 2, DL_FILE_CMD = 3;
extern uint8_t Dbif_alive[4];
extern uint32_t Dbif_timer, Glput_timer;
extern int32_t Dbif_deadline[4];
extern int32_t Dbif_next_expiry;
extern Mailbox_rec Dbif_in_queue, Dbif_out_queue;
extern int32_t Dbif_xfer_slot;
extern int32_t Dbif_xfer_code;
extern uint16_t Dbif_retry_count;
extern uint8_t Dbif_expected_ack, Dbif_last_block;
extern uint8_t Dbif_ack_wrapped[2];   // [0] the 821 transfer, [1] the 831 transfer
extern Task_msg* Dbif_end_notice;
extern uint8_t Dbif_request_code;
extern uint16_t Dbif_local_requester;
extern uint8_t Dbif_local_code;
extern uint16_t Dbif_pnum_list[1 + NUM_PARMS];   // count, then parameter numbers
extern Db_stream_ctx Dbif_stream_ctx;
extern uint8_t Dbif_block_buf[STREAM_CARRY + MSG_DATA_SIZE + STREAM_SLACK];
uint8_t* Dbif_block();   // the 528-byte block inside Dbif_block_buf (carry bytes in front of it)
extern int32_t bad_msg_count;
extern uint8_t Staging_block_count;

// Receive state of the unit role.
struct Dbif_rx {
  uint8_t last_block;        // last block accepted (0 none)
  uint8_t local_error;       // a LOCAL_TO_82 transfer failed (until the next block 1)
  uint8_t wrapped;           // the download's numbering wraps (percentage)
  uint8_t wrap_pending_load; // end test of the download: the final number is reached twice
  uint8_t wrap_pending_local;
  uint8_t first_pass;
  uint8_t exit_on_failure;
};
extern Dbif_rx Dbif_rx_state;

// ---- Small helpers ----------------------------------------------------------------------------------
// Element slot + 1 of syst_uconn_info (slot 1..3; 0 the controller's own address).
int Uconn_code(int slot);
int Connected_units_setting();
int32_t Now_secs();   // syst_current_on_sec
// Adds to element e (0-based) of a statistics parameter by a local put.
void Stat_add(int pnum, int e, int32_t by);
void Stat_set(int pnum, int e, int32_t v);
// Debug line when the trace switch is on.
void Trace82(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The next block number after b: 1..250, then 10 again.
inline uint8_t Next_block(uint8_t b) { return b >= 250 ? 10 : uint8_t(b + 1); }
inline uint8_t Prev_block(uint8_t b) { return b == 10 ? 250 : uint8_t(b - 1); }
// Counts and prints (the first ten) an unrecognised or undeliverable message.
void Dbif_bad_msg(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
inline int Node_of(uint16_t addr) { return addr >> 8; }
inline uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t Get32(const uint8_t* p) { return uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24); }
inline void Put16(uint8_t* p, uint32_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void Put32(uint8_t* p, uint32_t v) { Put16(p, v); Put16(p + 2, v >> 16); }

// ---- DBIF task internals ------------------------------------------------------------------------------
int Dbif_conn_index(int node, int conn_class);
int Dbif_queue_put(Mailbox_rec* q, Task_msg* m);
int Dbif_queue_put_front(Mailbox_rec* q, Task_msg* m);
int Dbif_queue_get(Mailbox_rec* q, Task_msg** m);
void Dbif_flush_in_queue();
void Dbif_flush_out_queue();
void Dbif_send_queued();
void Dbif_drop_head();
void Dbif_send_head();
Task_msg* Dbif_peek_head();
void Dbif_end_transfer();
void Dbif_notify_upload_start(Task_msg* msg);
void Dbif_restart_timer();
int Dbif_deadline_passed(int index);
void Dbif_reset_deadlines();
void Dbif_create_queues();
void Dbif_reset_state();
uint8_t Dbif_controller_msg(Task_msg* msg);
uint8_t Dbif_gateway_msg(Task_msg* msg);
void Dbif_timer_expired(Task_msg* msg);
void Dbif_unit_timer_expired(Task_msg* msg);
// Status notice 0x800A to a peer (node, class) with the request code.
void Dbif_status_notice(int status, int node, int conn_class);

// Builds Dbif_pnum_list from request words (99 = through); with_filter: only definitions marked for
// list uploads. Answers the count.
int Build_pnum_list(const uint8_t* data, int words, bool with_filter);

// Uploads (controller role)
void Upload_connect_request(Task_msg* msg);     // 821 (takes the buffer)
uint8_t Upload_ack(Task_msg* msg);               // 823; nonzero: release the buffer
uint8_t Local_request(Task_msg* msg);            // 831
uint8_t Local_ack(Task_msg* msg);                // 833
// The error block of a list transfer (function code 832, code byte 0xFE, the text with its NUL) to
// task 200 of the requester's node, built in msg (a fresh buffer when msg is null); routed when route
// is set, else queued as the head of Dbif_in_queue.
void Local_error_block(Task_msg* msg, uint16_t requester, uint8_t req_code, int conn_class, const char* text,
                       bool route);

// Staging, clear and reset (controller role)
uint8_t Staging_announce(Task_msg* msg);   // 834
uint8_t Staging_block(Task_msg* msg);      // 836
uint8_t Staging_load(Task_msg* msg);       // 838
void Dbif_restart(Task_msg* msg, int fc);  // 825, 830 (and 838's reset); uses the buffer
// The operator task's part in a restart of this unit's database: as it begins, msg (whose buffer
// this takes) tells the operator task to leave the service terminal; once the database has
// restarted, a second message tells it to start its screens afresh on it (the home screen, nobody
// logged on), so no screen of the old database stays on the panel.
void Dbif_operator_leaves(Task_msg* msg);
void Dbif_operator_restarted();

// Global puts
void Glput_execute(const Task_msg* msg);
uint8_t Glput_fanout(Task_msg* msg);       // 829 in the controller role
uint8_t Glput_received(Task_msg* msg);     // 824 in the controller role
void Global_put_reset();

// Parameters (both roles)
void Params_read_reply(Task_msg* msg);
void Params_put_block(Task_msg* msg);
void Db_save_params_file(Task_msg* msg);
void Db_load_params_file(Task_msg* msg);
extern const char* Params_file_name;   // "params.p74"

// RUN74 sequence, receiving side
void Run74_sequence(const Task_msg* msg);
void Run74_reset();

// File transfer commands
uint8_t File_cmd_82(Task_msg* msg);
uint8_t File_cmd_start(Task_msg* msg);
void File_cmd_end(int code);
void File_cmd_reset();
// Checks a name a peer gave for a file command: refuses an absolute name, a drive letter and ".."
// parts that climb out. 1 when it may be used.
int Remote_name_ok(const char* name);
// The base folder of remote file commands (the shell's database folder, else "").
const char* Remote_base_dir();

// Remote transaction task (OFFL)
// The output of a RUN74 command gathered in the final message's data: out_len characters.
struct Run74_out {
  Task_msg* final_msg;
  int trans_no;     // number of the next part
  uint16_t src, dst;
  int conn_class;
  int out_len;
  bool full;        // the output limit was reached
};
// Sends the output gathered so far as the next part and empties it.
void Run74_send_part(Run74_out& o);
// Appends a line; sends a part first when it does not fit. false once the limit is reached.
bool Run74_append(Run74_out& o, const char* line);
void Filecmd_execute(char* rest, Run74_out& o);

// Link transport
extern int Dde_started;
