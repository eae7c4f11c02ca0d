// DBIF-STAGING.cpp -- the controller role's staging load (834, 836, 838) and the restart that
// clears (825) or resets (830) the controller.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Database/DB-STARTUP.h"
#include "history/HISTORY.h"
#include "Mmi/MMI-EXT.h"
#include "Mmi/MMI-RESTART.h"
#include "kernel/PHRASE-IDS.h"
#include "remote/REMOTE-INT.h"

// Collects a database sent by another node in numbered blocks, writes it to a file and restarts
// the controller when the load is ordered. The handlers share Staging_block_count, the number of
// full blocks held in dbtmp; at 0 only block 1 is taken. The announcement belongs before the
// blocks, because its description becomes the head of the file. A handler that returns 0 has
// passed the message buffer on, while 1 leaves it with the caller. Dbif_restart uses up its buffer
// and serves the staged load as well as the clear and reset commands.
uint8_t Staging_block_count = 0;

namespace {
constexpr int STAGING_BLOCKS = 250;
constexpr const char* kStagingFile = ".\\latest.l74";
uint8_t dbtmp[STAGING_BLOCKS * MSG_DATA_SIZE];

// The buffer at hand becomes 839 with a text (or none) to task 200 of the sender's node, routed.
void Answer_839(Task_msg* m, const char* text) {
  m->function_code = FC_STAGING_LOAD_REPLY;
  m->destination = uint16_t(Node_of(m->destination) * 256 + DBIF);
  m->source = uint16_t(this_unit_addr * 256 + DBIF);
  m->answer_code = ANSWER_REQUEST;
  const int n = text ? int(std::min(std::strlen(text), size_t(MSG_DATA_SIZE - 1))) : -1;
  if (n >= 0) {
    std::memcpy(m->data, text, size_t(n));
    m->data[n] = 0;
  }
  m->length = uint16_t(n + 1);
  Route_task_msg(m);
}

void Answer_839_printed(Task_msg* m, const char* text) {
  Debug_printf("%s\n", text);
  Answer_839(m, text);
}
}  // namespace

// The name takes bytes 0 to 7 and the description starts at byte 9; both get a terminator here.
// Any blocks staged earlier are forgotten, so the next block must be number 1.
uint8_t Staging_announce(Task_msg* m) {
  Trace82("DB Load request received from addr %d\n", Node_of(m->destination));
  char* name = Hdr_text(HDR_LDFNAME);
  char* desc = Hdr_text(HDR_LDFDESC);
  std::memcpy(name, m->data, 8);
  name[8] = 0;
  std::memcpy(desc, m->data + 9, LDFDESC_LEN);
  desc[LDFDESC_LEN] = 0;
  m->function_code = FC_STAGING_ANNOUNCE_REPLY;
  m->destination = uint16_t(Node_of(m->destination) * 256 + DBIF);
  m->answer_code = ANSWER_REQUEST;
  Route_task_msg(m);
  Staging_block_count = 0;
  return 0;
}

uint8_t Staging_block(Task_msg* m) {
  const int node = Node_of(m->destination), cls = Msg_conn_class(m);
  const int slot = Dbif_conn_index(node, cls);
  if (!slot) {
    Debug_printf("Error: DB_LOAD_TO_74_DATA from UNCONNECTED_82\n");
    return 1;
  }
  // A block counts as a sign of life, so the link check does not drop a unit that is busy sending.
  Dbif_alive[slot] = 1;
  const int b = m->code, len = m->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : m->length;
  char text[120];
  // With 3 blocks held, block 4 is expected. Block 3 again is taken as a retry and not stored
  // twice; block 5 ends the load with an error and sets the count to 0. Later blocks of that
  // broken load are then passed over without an error text until a block 1 arrives.
  if (b != Staging_block_count + 1) {
    if (Staging_block_count == 0) return 1;
    if (b == Staging_block_count) {
      Debug_printf("Ignore retry:block (%2d); len=%d\n", b, len);
      return 1;
    }
    std::snprintf(text, sizeof text, "Error: VQ740 received STAGING block %d, expecting block %d", b,
                  Staging_block_count + 1);
    Staging_block_count = 0;
    Answer_839_printed(m, text);
    return 0;
  }
  // The buffer holds 250 full blocks, so block 251 is refused whatever its length; this check must
  // stay ahead of the copy.
  if (Staging_block_count >= STAGING_BLOCKS) {
    std::snprintf(text, sizeof text, "Error: VQ740 STAGING buffer full during block %d", b);
    Staging_block_count = 0;
    Answer_839_printed(m, text);
    return 0;
  }
  std::memcpy(dbtmp + Staging_block_count * MSG_DATA_SIZE, m->data, size_t(len));
  Trace82("Staged %s block (%2d); len=%d\n", len == MSG_DATA_SIZE ? "next " : "final", b, len);
  // A full block means that more follow, and a shorter one ends the load. Data that fills its last
  // block exactly therefore needs an empty block to close it.
  if (len == MSG_DATA_SIZE) {
    Staging_block_count = uint8_t(b);
    return 1;
  }
  const int total = len + Staging_block_count * MSG_DATA_SIZE;
  Staging_block_count = 0;
  const Fs_handle h = Fs_creat(kStagingFile, FS_O_WRONLY | FS_O_BINARY);
  if (h < 0) {
    std::snprintf(text, sizeof text, "Error: Could not create VQ740 STAGING file %s", kStagingFile);
    Answer_839_printed(m, text);
    return 0;
  }
  const char* desc = Hdr_text(HDR_LDFDESC);
  // The description is written with its terminator, so dl is at least 1 and at most the size of
  // head. The image follows directly behind that zero byte.
  const int dl = int(strnlen(desc, LDFDESC_LEN)) + 1;
  char head[LDFDESC_LEN + 1] = {};
  std::memcpy(head, desc, size_t(dl - 1));
  const bool ok = Fs_write(h, head, dl) == dl && Fs_write(h, dbtmp, total) == total;
  Fs_close(h);
  if (!ok) {
    std::snprintf(text, sizeof text, "Error: Could not copy DRAM blocks to VQ740 STAGING file %s", kStagingFile);
    Answer_839_printed(m, text);
    return 0;
  }
  Send_to_user_connections(FC_STAGING_BLOCK_REPLY, nullptr, slot, DBIF, DBIF);
  return 1;
}

// The reply goes out before the restart, which takes over the message. Cause 3 survives, because
// Dbif_restart writes cause 2 only for FC_HARDWARE_RESET and gets 838 here.
uint8_t Staging_load(Task_msg* m) {
  Staging_block_count = 0;
  Db_signature_reset();
  const int slot = Dbif_conn_index(Node_of(m->destination), Msg_conn_class(m));
  if (slot) Send_to_user_connections(FC_STAGING_LOAD_REPLY, nullptr, slot, DBIF, DBIF);
  Db_putval(3, rese_last_reset_cause);
  Dbif_restart(m, 838);
  return 0;
}

void Dbif_operator_leaves(Task_msg* m) {
  Fill_msg(m, {.fc = FC_OPERATOR_EXIT,
               .src = this_unit_addr * 256 + DBIF,
               .dest = this_unit_addr * 256 + MMIT,
               .answer = ANSWER_REQUEST});
  Route_task_msg(m);
}

// Counterpart of Dbif_operator_leaves, sent once the database is up again. The original message is
// gone by then, so this waits, a tick at a time, until a new buffer is free.
void Dbif_operator_restarted() {
  Task_msg* n = nullptr;
  while (!Get_buffer(0, &n)) Task_delay(0, 0, 1);
  const uint8_t restarted = OPERATOR_EXIT_DATABASE_RESTARTED;
  Fill_msg(n, {.fc = FC_OPERATOR_EXIT,
               .src = this_unit_addr * 256 + DBIF,
               .dest = this_unit_addr * 256 + MMIT,
               .answer = ANSWER_REQUEST}, &restarted, 1);
  Route_task_msg(n);
}

void Dbif_restart(Task_msg* m, int fc) {
  // The sender's node is read first, because Dbif_operator_leaves refills the message and routes
  // it away.
  const int node = Node_of(m->destination);
  const bool clear = fc == FC_CLEAR_DATABASE;
  const int notice = clear ? 0x8007 : 0x8006;
  if (fc == FC_HARDWARE_RESET && node >= 100 && node <= 109) Db_putval(2, rese_last_reset_cause);
  Set_top_line_msg(Get_phrase(clear ? MPH_Clearing_Database : MPH_Forcing_Hardware_Reset));
  Dbif_operator_leaves(m);
  Debug_printf("RESETTING \n");
  Task_delay(0, 0, int(Ms_to_ticks(2000)));
  // The connection codes are kept here because clearing the database would lose them. Index 0 is
  // unused, and 0xFF marks a free slot.
  int old_uconns[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  if (ok_to_access_db) {
    for (int slot = 1; slot <= 3; slot++) {
      old_uconns[slot] = Uconn_code(slot);
      if (old_uconns[slot] == 0xFF) continue;
      const uint8_t sixty = 60;
      // A code is class * 20 + node - 100, with class 0 held as 4. Code 83 thus gives node 103
      // and, from 83 / 20 = 4 and 4 % 4, class 0.
      Send_connection_request(notice, &sixty, old_uconns[slot] % 20 + 100, 0, (old_uconns[slot] / 20) % 4, DBIF, DBIF);
    }
  }
  // The history's working pages are runtime values the restart sets back to their defaults: back
  // them up first, as at an orderly stop, so that the history's start below takes every sample.
  if (unit_type == 74) Hist_save_at_stop();
  if (clear) {
    char reason[64];
    if (node == this_unit_addr) std::snprintf(reason, sizeof reason, "DB cleared (via back door of 740)");
    else if (node >= 100 && node <= 109) std::snprintf(reason, sizeof reason, "DB cleared (via 82 at addr %d)", node);
    else if (node < 10) std::snprintf(reason, sizeof reason, "DB cleared (via 740 at addr %d)", node);
    else std::snprintf(reason, sizeof reason, "DB cleared (via unknown request)");
    Set_top_line_msg(Get_phrase(MPH_Forcing_Hardware_Reset));
    Task_delay(0, 0, int(Ms_to_ticks(1000)));
    // The lock spans the clearing, the return of the saved connections and the start, so other
    // users of the lock do not meet a half-built database. The unlock below depends on the same
    // condition.
    Db_lock_all();
    Db_clear(0, reason);
    if (ok_to_access_db)
      for (int slot = 1; slot <= 3; slot++)
        if (old_uconns[slot] != 0xFF) Db_putval(old_uconns[slot], syst_uconn_info, slot + 1);
  }
  Db_startup();
  Set_top_line_msg("");
  if (clear) Db_unlock_all();
  // What follows the database at a program start follows it here too (a cleared database clears
  // the history).
  if (unit_type == 74) {
    Hist_start_after_database();
    Show_status_text("");   // the history's start may have shown its line
  }
  Dbif_operator_restarted();
}
