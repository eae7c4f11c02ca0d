// DBIF-TASK.cpp -- the database-interface task: entry, timers and link deadlines, connection slots,
// the two message queues, the controller role's dispatch and its small answers, hex helpers.
#include <cstdio>
#include <cstring>

#include "history/HISTORY.h"
#include "kernel/PHRASE-IDS.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"
#include "remote/REMOTE-INT.h"

// Runs the task that links the database with remote units. Dbif_task hands a task message to the
// controller's or the unit's handler, by unit_type; a result of 0 means that the buffer has gone
// on, anything else that Dbif_task must release it. Four deadlines share one timer: Arm_timer
// starts it for the earliest, and the expiry handlers act on those that have passed and then renew
// them. A block of a running transfer stays at the head of Dbif_in_queue after it is sent, so that
// it can be sent again. Dbif_xfer_slot is 0 while no transfer runs.
uint8_t Dbif_alive[4];
uint32_t Dbif_timer = 0, Glput_timer = 0;
int32_t Dbif_deadline[4] = {DBIF_DEADLINE_NOT_ARMED, DBIF_DEADLINE_NOT_ARMED, DBIF_DEADLINE_NOT_ARMED,
                            DBIF_DEADLINE_NOT_ARMED};
// The time the timer was last set for. The negative start value lies below every deadline, so none
// counts as passed before one has been armed.
int32_t Dbif_next_expiry = -DBIF_DEADLINE_NOT_ARMED;
Mailbox_rec Dbif_in_queue, Dbif_out_queue;
int32_t Dbif_xfer_slot = 0;
int32_t Dbif_xfer_code = 0;
uint16_t Dbif_retry_count = 0;
uint8_t Dbif_expected_ack = 0xFF, Dbif_last_block = 0xFF;
uint8_t Dbif_ack_wrapped[2];
// Prepared when an upload starts and sent when the transfer ends; null when none is pending.
Task_msg* Dbif_end_notice = nullptr;
uint8_t Dbif_request_code = 0;
uint16_t Dbif_local_requester = 0;
uint8_t Dbif_local_code = 0;
uint16_t Dbif_pnum_list[1 + NUM_PARMS];
Db_stream_ctx Dbif_stream_ctx;
// The received block lies behind STREAM_CARRY bytes of room, and Dbif_block gives the address
// where it starts.
uint8_t Dbif_block_buf[STREAM_CARRY + MSG_DATA_SIZE + STREAM_SLACK];
int32_t bad_msg_count = 0;
int32_t Remote_trace_82load = 0;
int32_t Remote_trace_glput = 0;
uint8_t fex_lang = 0;
Remote_shell_services Remote_shell;

namespace {
// Deadline intervals in seconds: link check, keep-alive, block acknowledgement, file command.
constexpr int32_t kDeadlineInterval[4] = {120, 30, 20, 20};
bool queues_made = false;
}  // namespace

uint8_t* Dbif_block() { return Dbif_block_buf + STREAM_CARRY; }

// ---- Helpers ----------------------------------------------------------------------------------------
int Uconn_code(int slot) { return Db_getval(syst_uconn_info, slot + 1); }
int Connected_units_setting() { return Db_getval(syst_num_of_connected_units); }
int32_t Now_secs() { return Db_getval(syst_current_on_sec); }

// Statistics are written straight into their storage (no range check, no write action).
void Stat_set(int pnum, int e, int32_t v) {
  const int pidx = Db_pidx(pnum);
  if (pidx >= 0 && e >= 0 && e < Db_elem_count(Parm_defs[pidx])) Db_raw_put(pidx, e, v);
}
void Stat_add(int pnum, int e, int32_t by) {
  const int pidx = Db_pidx(pnum);
  if (pidx >= 0 && e >= 0 && e < Db_elem_count(Parm_defs[pidx])) Db_raw_put(pidx, e, Db_raw_get(pidx, e) + by);
}

void Trace82(const char* fmt, ...) {
  if (!Remote_trace_82load) return;
  char text[600];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  // The finished text is passed as an argument, not as the format, so a percent sign in it is not
  // interpreted a second time.
  Debug_printf("%s", text);
}

void Dbif_bad_msg(const char* fmt, ...) {
  // Only the first ten bad messages are printed, so a node that keeps sending them cannot flood
  // the log; Dbif_reset_state starts the count again.
  if (bad_msg_count++ >= 10) return;
  char text[300];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  Debug_printf("%s", text);
}

// The caller must pass a hex digit: other characters are not refused but give a meaningless
// number.
int Hex_digit_value(char c) {
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - '0';
}
// The first character is the high half: "3F" gives 16 * 3 + 15 = 63.
uint8_t Hex_pair_to_byte(const char* two) { return uint8_t(16 * Hex_digit_value(two[0]) + Hex_digit_value(two[1])); }
void Byte_to_hex(char* out, uint8_t b) {
  static const char digits[] = "0123456789ABCDEF";
  out[0] = digits[b >> 4];
  out[1] = digits[b & 15];
  out[2] = 0;
}

char Adapter_address_text[18];
char Unit_address_text[18];

namespace {
void Address_text(char* out, const uint8_t* b) {
  out[0] = 0;
  for (int i = 0; i < 6; i++) {
    // Byte_to_hex ends each pair with a zero, which the dash then replaces, except after the sixth
    // pair. Six times three characters fill the 18 bytes of the output exactly.
    Byte_to_hex(out + 3 * i, b[i]);
    if (i < 5) out[3 * i + 2] = '-';
  }
  out[17] = 0;
}
}  // namespace

void Read_mac_address() {
  uint8_t adapter[6];
  Port_first_adapter_address(adapter);
  Address_text(Adapter_address_text, adapter);
  uint8_t configured[6];
  bool any = false;
  for (int i = 0; i < 6; i++) {
    configured[i] = uint8_t(Db_getval(ethe_mac_address, i + 1));
    any = any || configured[i] != 0;
  }
  // A configured address counts as soon as one of its bytes is not zero; otherwise the unit shows
  // the adapter's own.
  if (any) Address_text(Unit_address_text, configured);
  else std::memcpy(Unit_address_text, Adapter_address_text, sizeof Unit_address_text);
}

void Strip_last_path_part(char* path) {
  char* p = std::strrchr(path, '\\');
  // A path whose only backslash is its first character stays whole, and so does one without a
  // backslash.
  if (p && p > path) *p = 0;
}

// ---- Connections and queues ------------------------------------------------------------------------
int Dbif_conn_index(int node, int conn_class) {
  if (node < 100 || node > 109 || conn_class < 0 || conn_class > 3) return 0;
  const int code = (conn_class == 0 ? 4 : conn_class) * 20 + (node - 100);
  for (int slot = 1; slot <= 3; slot++)
    if (Uconn_code(slot) == code) return slot;
  return 0;
}

void Dbif_create_queues() {
  // Queues made anew (a second start, a reset) release the messages they still hold.
  if (queues_made) {
    Dbif_flush_in_queue();
    Dbif_flush_out_queue();
  }
  Create_mailbox(&Dbif_in_queue, 4, DBIF_QUEUE_DEPTH);
  Create_mailbox(&Dbif_out_queue, 4, DBIF_QUEUE_DEPTH);
  queues_made = true;
}

namespace {
// On 0 the queue was full and the message still belongs to the caller. Element 1 of info_test_flag
// goes up here and down in Dbif_queue_get, so it follows the number of messages held in both
// queues.
int Queue_put(Mailbox_rec* q, Task_msg* m, bool front) {
  if (!queues_made) Dbif_create_queues();
  if ((front ? Mailbox_send_front(q, m) : Mailbox_send(q, m)) != 0) {
    Gl_putval(Db_getval(tcnt_qfull_dbintfac) + 1, tcnt_qfull_dbintfac);
    return 0;
  }
  Stat_add(info_test_flag, 1, 1);
  Stat_add(info_dbintq_buffers, 0, 1);
  return 1;
}
}  // namespace

int Dbif_queue_put(Mailbox_rec* q, Task_msg* m) { return Queue_put(q, m, false); }
int Dbif_queue_put_front(Mailbox_rec* q, Task_msg* m) { return Queue_put(q, m, true); }

// On 0 the queue was empty and *m is left unset, so callers must test the result before they use
// the message.
int Dbif_queue_get(Mailbox_rec* q, Task_msg** m) {
  if (!queues_made) Dbif_create_queues();
  void* ref = nullptr;
  if (Mailbox_receive(q, &ref) != 0) {
    Stat_add(info_dbintq_buffers, 1, 1);
    return 0;
  }
  Stat_add(info_test_flag, 1, -1);
  *m = static_cast<Task_msg*>(ref);
  return 1;
}

namespace {
void Flush_queue(Mailbox_rec* q) {
  Task_msg* m;
  while (Dbif_queue_get(q, &m)) {
    Count_sent_msg(m, DBIF);
    Release_buffer(m, DBIF);
  }
}
}  // namespace

void Dbif_flush_in_queue() { Flush_queue(&Dbif_in_queue); }
void Dbif_flush_out_queue() { Flush_queue(&Dbif_out_queue); }

// Routing hands each buffer on, so nothing is released here, unlike in the flush.
void Dbif_send_queued() {
  Task_msg* m;
  while (Dbif_queue_get(&Dbif_out_queue, &m)) Route_task_msg(m);
}

void Dbif_drop_head() {
  Task_msg* m;
  if (!Dbif_queue_get(&Dbif_in_queue, &m)) return;
  Count_sent_msg(m, DBIF);
  Release_buffer(m, DBIF);
}

// The message is taken out and put back at the front. The queue still owns it, so the caller may
// look at it but must not route or release it.
Task_msg* Dbif_peek_head() {
  Task_msg* m;
  if (!Dbif_queue_get(&Dbif_in_queue, &m)) return nullptr;
  Dbif_queue_put_front(&Dbif_in_queue, m);
  return m;
}

void Dbif_send_head() {
  Task_msg* m;
  if (!Dbif_queue_get(&Dbif_in_queue, &m)) return;
  // Routing gives the buffer away, so a copy takes its place at the head for a later resend. An
  // empty queue returns earlier and leaves the deadline as it was.
  Task_msg* copy = Wait_for_buffer(0);
  std::memcpy(copy, m, MSG_SIZE);
  Dbif_queue_put_front(&Dbif_in_queue, copy);
  Route_task_msg(m);
  Dbif_set_deadline(DL_BLOCK_ACK);
}

// ---- Deadlines and timers ----------------------------------------------------------------------------
namespace {
// Picks the earliest deadline and starts the timer for it. With now = 1000 and deadlines 1120 and
// 1030 the timer runs 30 s; a deadline already past is moved up to now and gets one tick. The
// block deadline is left out while no transfer runs.
void Arm_timer(int32_t now) {
  int32_t next = DBIF_DEADLINE_NOT_ARMED;
  for (int i = 0; i < 4; i++) {
    if (i == DL_BLOCK_ACK && Dbif_xfer_slot == 0) continue;
    if (Dbif_deadline[i] < next) next = Dbif_deadline[i];
  }
  if (next >= DBIF_DEADLINE_NOT_ARMED) {
    Dbif_next_expiry = next;
    return;
  }
  if (next < now) next = now;
  Dbif_next_expiry = next;
  Start_timer(Dbif_timer, next == now ? 1 : int32_t(Ms_to_ticks(uint32_t(next - now) * 1000)));
}
}  // namespace

void Dbif_set_deadline(int i) {
  if (i < 0 || i > 3) return;
  const int32_t now = Now_secs();
  Dbif_deadline[i] = now + kDeadlineInterval[i];
  Arm_timer(now);
}

// The running timer is not stopped. If it expires, the cleared deadline lies far beyond the expiry
// time and causes no action.
void Dbif_clear_deadline(int i) {
  if (i >= 0 && i <= 3) Dbif_deadline[i] = DBIF_DEADLINE_NOT_ARMED;
}

// Compares with the time the timer was set for, not with the clock, so deadlines that share this
// time are handled in one expiry.
int Dbif_deadline_passed(int i) { return Dbif_deadline[i] <= Dbif_next_expiry ? 1 : 0; }

// Belongs at the end of an expiry, since it moves the passed deadlines on and so wipes out what
// the checks look at. If the timer was set for 1030, a keep-alive due then moves to now + 30,
// while a link check due at 1120 stays. Below two connected units nothing remains armed.
void Dbif_reset_deadlines() {
  if (Connected_units_setting() < 2) {
    Dbif_next_expiry = -DBIF_DEADLINE_NOT_ARMED;
    for (int32_t& d : Dbif_deadline) d = DBIF_DEADLINE_NOT_ARMED;
    return;
  }
  const int32_t now = Now_secs();
  for (int i = 0; i < 4; i++)
    if (Dbif_deadline[i] <= Dbif_next_expiry) Dbif_deadline[i] = now + kDeadlineInterval[i];
  Arm_timer(now);
}

// The flush repeats only because its step calls this again; with a single connected unit it is not
// started.
void Dbif_restart_timer() {
  if (Connected_units_setting() > 1) Start_timer(Glput_timer, int32_t(Ms_to_ticks(2000)));
}

namespace {
void Dbif_post_timer_msg(uint32_t id) { Send_timer_msg(id, DBIF, id == Dbif_timer ? 0 : 1); }
}  // namespace

// ---- Transfers --------------------------------------------------------------------------------------
void Dbif_end_transfer() {
  // The link check passes over the slot of a running transfer, so its mark may be old. Setting it
  // gives the unit a full interval before it can be dropped.
  if (Dbif_xfer_slot != 0 && Uconn_code(Dbif_xfer_slot) != 0xFF) Dbif_alive[Dbif_xfer_slot] = 1;
  if (Dbif_end_notice) {
    Route_task_msg(Dbif_end_notice);
    Dbif_end_notice = nullptr;
  }
  Db_lock_all();
  Dbif_xfer_slot = 0;
  Stat_set(info_test_flag, 0, 0);
  Dbif_retry_count = 0;
  // Blocks still waiting for acknowledgement are dropped, while messages held in the out queue are
  // sent now that the transfer is over.
  Dbif_flush_in_queue();
  Dbif_send_queued();
  Db_unlock_all();
  Dbif_clear_deadline(DL_BLOCK_ACK);
}

void Dbif_notify_upload_start(Task_msg* msg) {
  const uint16_t from = uint16_t(this_unit_addr * 256 + DBIF), to = uint16_t(this_unit_addr * 256 + MMIT);
  // The closing notice is built at the start, so the end of the transfer needs no new buffer. One
  // still pending is kept rather than built twice.
  if (!Dbif_end_notice) {
    Dbif_end_notice = Wait_for_buffer(0);
    Fill_msg(Dbif_end_notice, {.fc = FC_MESSAGE_BOX_CLOSE, .src = from, .dest = to, .answer = ANSWER_REQUEST});
  }
  const char* text = Get_phrase(MPH_P4129);
  // The limit leaves room for the 8 bytes ahead of the text and for its terminator.
  const int n = int(strnlen(text, MSG_DATA_SIZE - 9));
  Fill_msg(msg, {.fc = FC_MESSAGE_BOX, .src = from, .dest = to, .answer = ANSWER_REQUEST});
  msg->data[0] = 8;
  msg->data[1] = 11;
  msg->data[2] = msg->data[3] = 0;
  Put32(msg->data + 4, 0xFFFFFFFFu);
  std::memcpy(msg->data + 8, text, size_t(n));
  msg->data[8 + n] = 0;
  msg->length = uint16_t(n + 8);
  Count_sent_msg(msg, DBIF);
  Route_task_msg(msg);
}

void Dbif_status_notice(int status, int node, int conn_class) {
  const uint8_t b = uint8_t(status);
  Send_connection_request(0x800A, &b, node, Dbif_request_code, conn_class, DBIF, DBIF);
}

// ---- Small answers of the controller role ------------------------------------------------------------
namespace {
void Reply_810(Task_msg* m) {
  // The language must be read before the answer overwrites the data. Only a request of two bytes
  // with a first byte of 0 and a second of at most 14 sets it; anything else gives 0.
  fex_lang = (m->length == 2 && m->data[0] == 0) ? (m->data[1] <= 14 ? m->data[1] : 0) : 0;
  m->answer_code = 0;
  std::memset(m->data, 0, 102);
  m->data[0] = this_unit_addr;
  m->data[1] = uint8_t(Db_getval(syst_allow_unauth_man_defr));
  int n = 102;
  for (int e = 1; e <= 10; e++) {
    char addr[64] = {};
    Db_gets(addr, ethe_peer_ipaddresses, e);
    const char* t = std::strlen(addr) > 6 ? addr : " ";
    n += std::snprintf(reinterpret_cast<char*>(m->data) + n, size_t(MSG_DATA_SIZE - n), "%s$", t);
    // snprintf returns the length it wanted, which may exceed the room left, so n is brought back
    // to the end of the data before it serves as an offset or length again.
    if (n >= MSG_DATA_SIZE - 1) {
      n = MSG_DATA_SIZE - 1;
      break;
    }
  }
  m->length = uint16_t(n);
}

// The list ends at 0xFF, at the end of the message or after ten addresses. The bytes 3, 7, 0xFF
// store two addresses and the count 2.
void Write_815(const Task_msg* m) {
  int n = 0;
  while (n < 10 && n < m->length && m->data[n] != 0xFF) {
    Gl_putval(m->data[n], syst_address_of_vqc74, n + 1);
    n++;
  }
  Gl_putval(n, syst_num_of_vqc74s);
}

// The answer is the count, the addresses and an end mark: addresses 3 and 7 give 2, 3, 7, 0xFF
// with length 4. An empty list or one above ten is refused.
void Reply_815(Task_msg* m) {
  const int n = Db_getval(syst_num_of_vqc74s);
  if (n == 0 || n > 10) {
    m->answer_code = ANSWER_NO_RECEIVER;
    m->length = 0;
    return;
  }
  m->answer_code = 0;
  m->data[0] = uint8_t(n);
  for (int i = 1; i <= n; i++) m->data[i] = uint8_t(Db_getval(syst_address_of_vqc74, i));
  m->data[n + 1] = 0xFF;
  m->length = uint16_t(n + 2);
}

// This read has an effect: it sets the flash flag, which a write with the same function code
// clears again. The loop stops one byte early to keep room for the 0xFF end mark, and a bpidx
// found in several points is listed as often.
void Reply_818(Task_msg* m) {
  Gl_putval(1, syst_vqc16x_flash_in_progress);
  m->answer_code = 32;
  int n = 0;
  m->data[n++] = this_74_addr;
  for (int e = 1; e <= BP_POINTS_OCTL && n < MSG_DATA_SIZE - 1; e++) {
    Bdpt bp;
    Bdpt_decode_num(&bp, 4, uint32_t(Db_getval(dbsy_octl_16x_bdpt_num, BPINDEX, e)));
    if (bp.bpidx != 0 && bp.kind == 4) m->data[n++] = bp.bpidx;
  }
  m->data[n++] = 0xFF;
  m->length = uint16_t(n);
}

void Reply_880_write(Task_msg* m) {
  uint8_t frame[MSG_DATA_SIZE];
  const int len = m->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : m->length;
  std::memcpy(frame, m->data, size_t(len));
  uint8_t reply[MSG_DATA_SIZE] = {};
  if (len >= 6) std::memcpy(reply + 4, frame + 4, 2);
  // The reply is built in its own zeroed buffer with bytes 4 and 5 of the frame already in place.
  // Without a dispatcher the answer is empty, and a result outside the data size is brought into
  // range before the copy.
  int n = Fex_dispatch ? Fex_dispatch(m->destination, frame, len, reply) : 0;
  if (n < 0) n = 0;
  if (n > MSG_DATA_SIZE) n = MSG_DATA_SIZE;
  std::memcpy(m->data, reply, size_t(n));
  m->length = uint16_t(n);
  m->answer_code = 32;
}

// 814 from a connected unit: its connection ends.
void Unit_leaves(int slot) {
  if (slot == 0) return;
  Gl_putval(7, syst_auth_level, slot + 1);
  // The slot is freed before the transfer ends, because Dbif_end_transfer marks a slot that is
  // still in use as alive. The flush then sends the change without waiting for its timer.
  Gl_putval(0xFF, syst_uconn_info, slot + 1);
  if (slot == Dbif_xfer_slot) Dbif_end_transfer();
  Global_put_flush();
}
}  // namespace

// Answer code 0 is a write that wants an answer, 2 a write without one and 1 a read. The addresses
// are swapped first, so the handlers find the sender in the destination and m can go back as the
// answer. A handler called as a condition returns nonzero when m is still to be dealt with here
// and 0 when it has passed it on.
uint8_t Dbif_controller_msg(Task_msg* m) {
  const uint16_t src = m->source, dst = m->destination;
  const int node = Node_of(src), cls = Msg_conn_class(m);
  Swap_addresses(m);
  bool reply = true;
  const int kind = m->answer_code;
  const int slot = Dbif_conn_index(node, cls);
  if (kind == 0 || kind == 2) {
    if (kind == 2) reply = false;
    switch (m->function_code) {
      case FC_UNIT_LEAVES: Unit_leaves(slot); reply = false; break;
      case FC_CONTROLLER_LIST: Write_815(m); break;
      case FC_FLASH_STATE: Gl_putval(0, syst_vqc16x_flash_in_progress); break;
      case FC_ALIVE: if (slot) Dbif_alive[slot] = 1; reply = false; break;
      case FC_UPLOAD_CONNECT: Upload_connect_request(m); return 0;
      case FC_UPLOAD_ACK: if (Upload_ack(m)) break; return 0;
      case FC_ENTRY_LIST: Glput_received(m); reply = false; break;
      case FC_CLEAR_DATABASE: case FC_HARDWARE_RESET: Dbif_restart(m, m->function_code); return 0;
      case FC_REMOTE_COMMAND_OUTPUT: Run74_sequence(m); break;
      case FC_PARAMS: Params_put_block(m); break;
      case FC_ENTRY_FANOUT: if (Glput_fanout(m)) { reply = false; break; } return 0;
      case FC_LOCAL_REQUEST: if (Local_request(m)) break; return 0;
      case FC_LOCAL_ACK: if (Local_ack(m)) break; return 0;
      case FC_STAGING_ANNOUNCE: if (Staging_announce(m)) break; return 0;
      case FC_STAGING_BLOCK: if (Staging_block(m)) break; return 0;
      case FC_STAGING_LOAD: if (Staging_load(m)) break; return 0;
      case FC_FILE_COMMAND: reply = File_cmd_start(m) != 0; break;
      case FC_FILE_COMMAND_REPLY: reply = false; break;
      case FC_FRONT_END_FRAME: Reply_880_write(m); break;
      case FC_SAVE_PARAMS: Db_save_params_file(m); break;
      case FC_LOAD_PARAMS: Db_load_params_file(m); break;
      case FC_IDLE_NOTICE: Debug_printf("Error: VQA82_IDLE_NOTIFICATION in 74\n"); break;
      default:
        Dbif_bad_msg("UNKNOWN WRITE FNC CODE (%d) #=%d: sndr=%d rcvr=%d, len=%d\n", m->function_code, m->code, src,
                     dst, m->length);
        break;
    }
  } else if (kind == 1) {
    switch (m->function_code) {
      case FC_UNIT_INFO: Reply_810(m); break;
      case FC_CONTROLLER_LIST: Reply_815(m); break;
      case FC_FLASH_STATE: Reply_818(m); break;
      case FC_PARAMS: Params_read_reply(m); break;
      case FC_FILE_COMMAND: reply = File_cmd_start(m) != 0; break;
      case FC_FILE_COMMAND_REPLY: reply = false; break;
      case FC_FRONT_END_FRAME:
        m->answer_code = 32;
        m->data[0] = 0, m->data[1] = 0, m->data[2] = this_74_addr;
        m->length = 3;
        break;
      case FC_HIST_SAMPLES:
      case FC_HIST_PAGE:
        // A request shorter than 20 bytes is not handed to the history; it goes back as it came,
        // with the addresses swapped.
        if (m->length >= 20) {
          if (m->function_code == FC_HIST_SAMPLES) Hist_read_samples_page(m, 60);
          else Hist_read_page_reply(m);
        }
        break;
      default:
        Dbif_bad_msg("UNKNOWN READ FNC CODE (%d) #=%d: sndr=%d rcvr=%d, len=%d\n", m->function_code, m->code, src,
                     dst, m->length);
        break;
    }
  } else if (kind == ANSWER_NO_RECEIVER) {
    Dbif_bad_msg("Got a NO_RECEIVER msg: #=%d: sndr=%d rcvr=%d, len=%d\n", m->code, src, dst, m->length);
    // A report that nobody received a message is not answered, or the two sides could go on
    // answering each other.
    reply = false;
  } else {
    Dbif_bad_msg("UNKNOWN CMDRET CODE(%d): fnc=%d #=%d: sndr=%d rcvr=%d, len=%d\n", kind, m->function_code, m->code,
                 src, dst, m->length);
    reply = false;
  }
  if (!reply) return 1;
  Count_msg_received(DBIF);
  Route_task_msg(m);
  return 0;
}

// ---- Timer steps -------------------------------------------------------------------------------------
namespace {
// The flush timer's step, the same in both roles. true when the message was that timer's.
bool Glput_timer_step(uint32_t id) {
  if (id != Glput_timer) return false;
  Global_put_flush();
  Dbif_restart_timer();
  return true;
}
}  // namespace

// Link check, keep-alive, block retry and file command are tested one after the other, as several
// may be due in the same expiry.
void Dbif_timer_expired(Task_msg* msg) {
  const uint32_t id = Msg_timer_id(msg);
  if (Glput_timer_step(id) || id != Dbif_timer) return;
  if (Dbif_deadline_passed(DL_LINK_CHECK)) {
    for (int slot = 1; slot <= 3; slot++) {
      if (slot == Dbif_xfer_slot) continue;
      // The first check clears the mark, and a unit still silent at the next one is told to leave.
      // With 120 s between checks, that is 120 to 240 s after its last sign of life. The unit in a
      // transfer is left to the block retries.
      if (Dbif_alive[slot]) {
        Dbif_alive[slot] = 0;
      } else if (const int code = Uconn_code(slot); code != 0xFF) {
        Stat_add(info_test_flag, 18, 1);
        Dbif_status_notice(106, code % 20 + 100, (code / 20) % 4);
        Send_to_user_connections(FC_UNIT_LEAVES, nullptr, slot, DBIF, DBIF);
      }
    }
  }
  if (Dbif_deadline_passed(DL_KEEP_ALIVE)) {
    for (int slot = 1; slot <= 3; slot++) {
      if (Uconn_code(slot) == 0xFF) continue;
      if (slot == Dbif_xfer_slot && Dbif_xfer_code == 821) continue;
      Send_to_user_connections(FC_ALIVE, nullptr, slot, DBIF, DBIF);
    }
  }
  if (Dbif_deadline_passed(DL_BLOCK_ACK) && Dbif_xfer_slot != 0) {
    if (Uconn_code(Dbif_xfer_slot) == 0xFF) {
      Dbif_end_transfer();
    } else if (Dbif_retry_count++ < 3) {
      if (Task_msg* head = Dbif_peek_head())
        Trace82("Resending same block (%3d) to  82; len=%d\n", head->code, head->length);
      Dbif_send_head();
      Stat_add(info_test_flag, 2, 1);
    } else {
      // A failed database upload (821) costs the unit its connection. Another kind of transfer
      // only sends an error to the task that asked.
      if (Dbif_xfer_code == 821) {
        const int code = Uconn_code(Dbif_xfer_slot);
        Stat_add(info_test_flag, 17, 1);
        Dbif_status_notice(106, code % 20 + 100, (code / 20) % 4);
        Send_to_user_connections(FC_UNIT_LEAVES, nullptr, Dbif_xfer_slot, DBIF, DBIF);
      } else {
        const char* text = "Error: DB_LOCAL_TO_82 request timed out";
        Local_error_block(nullptr, Dbif_local_requester, Dbif_local_code, (Uconn_code(Dbif_xfer_slot) / 20) % 4,
                          text, true);
        Debug_printf("%s\n", text);
      }
      Dbif_end_transfer();
    }
  }
  if (Dbif_deadline_passed(DL_FILE_CMD)) File_cmd_end(2);
  Dbif_reset_deadlines();
}

// In the unit role element 0 of Dbif_alive stands for the controller. Two link checks in a row
// without a message from it close the shell.
void Dbif_unit_timer_expired(Task_msg* msg) {
  const uint32_t id = Msg_timer_id(msg);
  if (Glput_timer_step(id) || id != Dbif_timer) return;
  if (Dbif_deadline_passed(DL_LINK_CHECK)) {
    if (Dbif_alive[0]) {
      Dbif_alive[0] = 0;
    } else {
      Dbif_status_notice(105, this_unit_addr, this_74_connport);
      Shutdown_shell();
    }
  }
  if (Dbif_deadline_passed(DL_KEEP_ALIVE)) Gateway_send_msg(FC_ALIVE, nullptr, DBIF, DBIF, 0);
  if (Dbif_deadline_passed(DL_FILE_CMD)) File_cmd_end(2);
  Dbif_reset_deadlines();
}

// ---- Task entry ---------------------------------------------------------------------------------------
void Dbif_reset_state() {
  if (Dbif_end_notice) Release_buffer(Dbif_end_notice, DBIF);
  std::memset(Dbif_alive, 0, sizeof Dbif_alive);
  for (int32_t& d : Dbif_deadline) d = DBIF_DEADLINE_NOT_ARMED;
  Dbif_next_expiry = -DBIF_DEADLINE_NOT_ARMED;
  Dbif_xfer_slot = 0;
  Dbif_xfer_code = 0;
  Dbif_retry_count = 0;
  Dbif_expected_ack = Dbif_last_block = 0xFF;
  Dbif_ack_wrapped[0] = Dbif_ack_wrapped[1] = 0;
  Dbif_end_notice = nullptr;
  bad_msg_count = 0;
  Staging_block_count = 0;
  Dbif_rx_state = Dbif_rx{};
  Dbif_rx_state.first_pass = 1;
  Dbif_rx_state.exit_on_failure = 1;
  Dbif_create_queues();
}

int Dbif_task(Task_msg* msg) {
  Stamp_task_entry(DBIF);
  switch (msg->type) {
    case MSG_INITIALIZE:
      // The address is taken from the message before its buffer is released.
      this_unit_addr = msg->data[0];
      Release_buffer(msg, DBIF);
      std::memset(Dbif_alive, 0, sizeof Dbif_alive);
      this_uconn = unit_type == 82 ? 0 : 1;
      Remote_trace_82load = Profile_get_int(PROFILE_SHELL_FILE, PROFILE_SHELL_SECTION, "Mon82Load", 0);
      Remote_trace_glput = Profile_get_int(PROFILE_SHELL_FILE, PROFILE_SHELL_SECTION, "MonGlPut", 0);
      Run74_reset();
      Global_put_reset();
      // Both timers post through the same method, and the expiry handlers tell them apart by their
      // id.
      Create_timer(&Dbif_timer, 0, Dbif_post_timer_msg, 0, "DBIF");
      Create_timer(&Glput_timer, 0, Dbif_post_timer_msg, 0, "GLPT");
      Dbif_create_queues();
      return 0;
    case MSG_TIMER:
      if (unit_type == 82) Dbif_unit_timer_expired(msg);
      else Dbif_timer_expired(msg);
      Release_buffer(msg, DBIF);
      return 0;
    case MSG_TASK:
      if ((unit_type == 82 ? Dbif_gateway_msg(msg) : Dbif_controller_msg(msg)) != 0) Release_buffer(msg, DBIF);
      return 0;
    default:
      Release_buffer(msg, DBIF);
      return 0;
  }
}
