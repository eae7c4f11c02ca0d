// Message buffers: pools, statistics, the network form and the message builders.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"

// Hands out and takes back message blocks, keeps usage counts for them, converts messages to and
// from their network bytes, and builds and routes outgoing messages. Counts go through Stat_rec,
// which hides whether a record lies in program memory or in a database value; Msg_db_started
// decides which. Sum_msg_statistics adds the early counts to the database and then sets that flag,
// so it needs the database values in place. Most senders share one path: a pool 0 buffer is taken,
// filled and given to Route_task_msg. Release_buffer books a message by its type, so the type must
// be set before a release.
Msg_stats Msg_stats_mem;
// Once the database has started, the pool, task, timer and entry records, erro_no_receiver and
// info_msg_trashed_by_router are counted in their database values. This record keeps what has no
// database value of its shape (the trashed-message details and refused releases).
Msg_stats Msg_stats_db;
// These four run whether or not buffer counting is switched on; the statistics records do not.
int32_t dbg_buff_get_buffer_ok = 0, dbg_buff_get_buffer_bad = 0, dbg_buff_ajbfre_new_ok = 0,
        dbg_buff_ajbfre_new_bad = 0;
// Set at the end of Sum_msg_statistics. It selects database records over program memory and lets
// the counting switch take effect.
bool Msg_db_started = false;
// No longer read: the counting switch and the thresholds are the database settings
// syst_bufstats_enable_pc and syst_max_buff_fail_*. Kept while test fixtures still assign them.
int32_t Msg_last_reset_cause = 0;
// Send_task_msg_ex drives the first counter and Send_task_msg_c20 the second; the other senders
// leave both alone.
int32_t Msg_send4_mps = 0, Msg_send3_mps = 0;

namespace {
// Storage of a database value when the dictionary gives it as at least `elems` 32-bit elements,
// else nullptr (then nothing is counted there).
uint8_t* Stat_storage(const char* name, int elems) {
  int count = 0;
  uint8_t* s = Sdb_int32_storage(Sdb_pnum(name), &count);
  return s && count >= elems ? s : nullptr;
}
// Each of these lookups runs once, on first use, and the result is kept, a nullptr included. A
// first call made before the dictionary can answer would therefore switch that record off for the
// rest of the run.
uint8_t* Stat_pools() { static uint8_t* const p = Stat_storage("info_pool_buffers", NUM_POOLS * 8); return p; }
uint8_t* Stat_tasks() { static uint8_t* const p = Stat_storage("info_task_task_buffers", NUM_TASK_SLOTS * 5); return p; }
uint8_t* Stat_timers() { static uint8_t* const p = Stat_storage("info_task_timer_buffers", NUM_TASK_SLOTS * 3); return p; }
uint8_t* Stat_entries() { static uint8_t* const p = Stat_storage("info_task_execute_time", NUM_TASK_SLOTS * 2); return p; }
uint8_t* Stat_no_receiver() { static uint8_t* const p = Stat_storage("erro_no_receiver", NUM_TASK_SLOTS); return p; }
uint8_t* Stat_trashed() { static uint8_t* const p = Stat_storage("info_msg_trashed_by_router", 1); return p; }

// One statistics record: in program memory, or elements off.. of a database value (32-bit,
// little-endian, as the database stores them).
struct Stat_rec {
  // With neither mem nor db set, Get gives 0 and Set does nothing, so callers need no check for a
  // database value that is absent.
  int32_t* mem = nullptr;
  uint8_t* db = nullptr;
  int32_t off = 0;
  int32_t Get(int k) const { return mem ? mem[k] : db ? Sdb_int32_load(db, off + k) : 0; }
  void Set(int k, int32_t v) const {
    if (mem)
      mem[k] = v;
    else if (db)
      Sdb_int32_store(db, off + k, v);
  }
  void Inc(int k) const { Set(k, Get(k) + 1); }
};
// Pool record: 0 buffers taken, 1 given back, 2 current run of failures, 3 runs that passed the
// threshold, 7 in use. The database is looked up only when db is true, which keeps the cached
// pointers untouched during early start.
Stat_rec Pool_rec(int pool, bool db) {
  return db ? Stat_rec{nullptr, Stat_pools(), pool * 8} : Stat_rec{Msg_stats_mem.pool[pool]};
}
// Task record: 0 messages sent to the task, 1 messages it finished with, 2 still pending, 3 and 4
// source and function code of the last one sent. Timer records use 0 to 2 in the same way.
Stat_rec Task_msgs_rec(int slot, bool db) {
  return db ? Stat_rec{nullptr, Stat_tasks(), slot * 5} : Stat_rec{Msg_stats_mem.task_msgs[slot]};
}
Stat_rec Timer_rec(int slot, bool db) {
  return db ? Stat_rec{nullptr, Stat_timers(), slot * 3} : Stat_rec{Msg_stats_mem.timer_msgs[slot]};
}
Stat_rec Entry_rec(int slot, bool db) {
  return db ? Stat_rec{nullptr, Stat_entries(), slot * 2} : Stat_rec{Msg_stats_mem.entries[slot]};
}
Stat_rec Trashed_rec(bool db) {
  return db ? Stat_rec{nullptr, Stat_trashed(), 0} : Stat_rec{&Msg_stats_mem.msg_trashed_by_router};
}

// A scalar whole-number database setting, or `dflt` when the dictionary has none (pnum < 0).
int32_t Db_setting(int pnum, int32_t dflt) { return pnum >= 0 ? Sdb_get(pnum) : dflt; }
// Before the database has started there is no switch to ask, so counting is on; a missing setting
// also means on.
bool Counting() { return !Msg_db_started || Db_setting(SPN(syst_bufstats_enable_pc), 1) != 0; }
// Failure threshold of a pool (pool 2 has none).
int32_t Max_buff_fail(int pool) {
  // The entry for pool 2 only fills the gap; the return below never reads it.
  static const int kSetting[NUM_POOLS] = {Sdb_pnum("syst_max_buff_fail_task"), Sdb_pnum("syst_max_buff_fail_timer"), 0,
                                          Sdb_pnum("syst_max_buff_fail_lon"), Sdb_pnum("syst_max_buff_fail_alarm")};
  return pool != 2 ? Db_setting(kSetting[pool], 5000) : 0;
}
// Must hold before 200 is subtracted from a task id to index the per-task records.
bool Task_slot_ok(int task_id) { return task_id >= TASK_ID_FIRST && task_id <= TASK_ID_LAST; }

// Types without a pool of their own, the plain task messages among them, belong to pool 0.
int Pool_of_type(int type) {
  switch (type) {
    case MSG_TIMER: return 1;
    case MSG_KEY: return 2;
    case MSG_NETWORK: return 3;
    case MSG_ALARM: return 4;
    default: return 0;
  }
}

// Derived from the totals, so it has to be called after each change of element 0 or 1. The floor
// of 0 covers more returns than takes being on record.
void Set_in_use(const Stat_rec& pool) { pool.Set(7, std::max(0, pool.Get(0) - pool.Get(1))); }
// Lowers a pending count, never below 0.
void Lower_pending(const Stat_rec& rec) {
  if (rec.Get(2) > 0) rec.Set(2, rec.Get(2) - 1);
}

// Messages within the current second of the firmware clock; restarts when the second changes.
void Count_per_second(int32_t* counter, uint32_t* last_second) {
  const uint32_t now = Clock_to_secs(nullptr);
  if (now != *last_second) {
    *last_second = now;
    *counter = 0;
  } else {
    (*counter)++;
  }
}
uint32_t send4_second = 0, send3_second = 0;

// Low byte first, whatever the byte order of the processor: 0x1234 travels as 0x34, 0x12.
uint16_t Msg_get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Msg_put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}
}  // namespace

// A timer message has no separate id field; the id is split over function_code (low half) and
// source (high half). Id 0x00051234 is kept as function_code 0x1234 and source 0x0005.
uint32_t Msg_timer_id(const Task_msg* msg) {
  return static_cast<uint32_t>(msg->function_code) | (static_cast<uint32_t>(msg->source) << 16);
}
void Msg_set_timer_id(Task_msg* msg, uint32_t id) {
  msg->function_code = static_cast<uint16_t>(id & 0xFFFF);
  msg->source = static_cast<uint16_t>(id >> 16);
}
uint8_t Msg_key(const Task_msg* msg) { return static_cast<uint8_t>(msg->aux & 0xFF); }

// ---- pools ----
int Get_buffer(int pool, Task_msg** out) {
  // Cleared before any check, so a caller that gets 0 back also sees nullptr. On success the
  // caller owns the block, whose contents are not initialised here.
  if (out) *out = nullptr;
  if (pool < 0 || pool >= NUM_POOLS || !out) {
    dbg_buff_get_buffer_bad++;
    return 0;
  }
  void* block = nullptr;
  size_t given = 0;
  // A block smaller than a full message counts as a failure and is given back below.
  bool ok = Alloc_block(MSG_SIZE, &block, &given) == 0 && given >= MSG_SIZE;
  if (ok) {
    dbg_buff_get_buffer_ok++;
  } else {
    if (block) Free_block(block);
    block = nullptr;
    dbg_buff_get_buffer_bad++;
  }
  // Key messages (pool 2) have no statistics, neither here nor in Release_buffer.
  if (pool != 2) {
    const Stat_rec rec = Pool_rec(pool, Msg_db_started);
    if (ok) {
      // One success ends the run of failures, even while counting is switched off.
      if (rec.Get(2) != 0) rec.Set(2, 0);
      if (Counting()) {
        rec.Inc(0);
        Set_in_use(rec);
      }
    } else if (Counting()) {
      rec.Inc(2);
      // Strictly above the threshold: with the default of 5000 it is the 5001st failure in a row
      // that is reported. The run then starts again from 0, so a lasting shortage reports once per
      // 5001 failures instead of on every call.
      if (Msg_db_started && rec.Get(2) > Max_buff_fail(pool)) {
        Debug_printf("ERROR: %d Get_buffer(%d) failures!\n", rec.Get(2), pool);
        rec.Set(2, 0);
        rec.Inc(3);
        if (pool == 0) Msg_last_reset_cause = 6;
        if (pool == 1) Msg_last_reset_cause = 7;
        if (pool == 3) Msg_last_reset_cause = 8;
      }
    }
  }
  if (!ok) return 0;
  *out = static_cast<Task_msg*>(block);
  return 1;
}

int Release_buffer(Task_msg* msg, int task_id) {
  // With counting switched off the message is freed without reading its type, and no record is
  // touched.
  if (!Counting() && Msg_db_started) {
    if (!msg) {
      dbg_buff_ajbfre_new_bad++;
      return -55;
    }
    Free_block(msg);
    dbg_buff_ajbfre_new_ok++;
    return 0;
  }
  Msg_stats& s = Msg_stats_db;
  // A missing message gives -55. Once the database has started, the task that passed it is
  // remembered as well.
  if (!msg) {
    dbg_buff_ajbfre_new_bad++;
    if (Msg_db_started) {
      s.trashed_missing++;
      s.trashed_missing_task = static_cast<uint8_t>(task_id);
    }
    return -55;
  }
  // Such a type fits no pool, so no pool or task record is changed. The start of the message is
  // copied for diagnosis, which has to happen before the block is freed below.
  if (msg->type > 7) {
    if (Msg_db_started) {
      s.trashed_bad_type++;
      s.trashed_bad_type_task = static_cast<uint8_t>(task_id);
      std::memcpy(s.trashed_copy, msg, sizeof s.trashed_copy);
    }
  } else if (msg->type != MSG_KEY) {
    if (Task_slot_ok(task_id)) {
      const int slot = task_id - 200;
      Stat_rec rec;
      bool have = true;
      // Timer and plain task messages have per-task records; network and alarm messages are booked
      // on their pool only.
      if (msg->type == MSG_TIMER)
        rec = Timer_rec(slot, Msg_db_started);
      else if (Pool_of_type(msg->type) == 0)
        rec = Task_msgs_rec(slot, Msg_db_started);
      else
        have = false;
      if (have) {
        // The counterpart of the pending increment in Count_sent_msg and Count_timer_msg: giving
        // the buffer back is what marks the message as dealt with.
        Lower_pending(rec);
        if (Counting()) rec.Inc(1);
      }
    }
    if (Counting()) {
      const Stat_rec pool = Pool_rec(Pool_of_type(msg->type), Msg_db_started);
      pool.Inc(1);
      Set_in_use(pool);
    }
  }
  Free_block(msg);
  dbg_buff_ajbfre_new_ok++;
  return 0;
}

void Count_sent_msg(const Task_msg* msg, int task_id) {
  if (!msg || !Counting() || !Task_slot_ok(task_id)) return;
  const Stat_rec rec = Task_msgs_rec(task_id - 200, Msg_db_started);
  const int t = msg->type;
  // Other message types add nothing to the totals; they only wipe the last source and function
  // code.
  if (t == MSG_TASK || t == MSG_TASK4 || t == MSG_TASK5 || t == MSG_INITIALIZE) {
    rec.Inc(2);
    rec.Inc(0);
    rec.Set(3, msg->source);
    rec.Set(4, msg->function_code);
    if (Msg_db_started && msg->answer_code == ANSWER_NO_RECEIVER) {
      const Stat_rec nr{nullptr, Stat_no_receiver(), task_id - 200};
      // Packs two facts into one number: the source in the thousands and a count from 0 to 999
      // below it. With 201004 stored and a new message from source 203, the count becomes 5 and
      // the value 203005. After 999 the count restarts at 0.
      nr.Set(0, msg->source * 1000 + (nr.Get(0) + 1) % 1000);
    }
  } else {
    rec.Set(3, 0);
    rec.Set(4, 0);
  }
}

void Count_timer_msg(const Task_msg* msg, int task_id) {
  (void)msg;
  if (!Counting() || !Task_slot_ok(task_id)) return;
  const Stat_rec rec = Timer_rec(task_id - 200, Msg_db_started);
  rec.Inc(2);
  rec.Inc(0);
}

// Books one pool 0 buffer as taken and given back in a single step, although no block is allocated
// or freed here. Both totals rise by one, so the in-use figure stays as it was while the task's
// pending count drops.
void Count_msg_received(int task_id) {
  dbg_buff_get_buffer_ok++;
  dbg_buff_ajbfre_new_ok++;
  if (!Counting()) return;
  const Stat_rec pool = Pool_rec(0, Msg_db_started);
  pool.Inc(0);
  pool.Inc(1);
  Set_in_use(pool);
  if (Task_slot_ok(task_id)) {
    const Stat_rec rec = Task_msgs_rec(task_id - 200, Msg_db_started);
    Lower_pending(rec);
    rec.Inc(1);
  }
}

void Stamp_task_entry(int task_id) {
  if (!Counting() || !Task_slot_ok(task_id)) return;
  Clock_rec clock{};
  Get_firmware_clock(&clock);
  const Stat_rec rec = Entry_rec(task_id - 200, Msg_db_started);
  rec.Inc(0);
  // Packs day and time into decimal digits: day 17 at 08:05:09 becomes 17080509.
  rec.Set(1, clock.day * 1000000 + clock.hour * 10000 + clock.minute * 100 + clock.second);
}

// A message the router or the kernel threw away (invalid task id, full queue, no route): counted
// while buffer counting is on, in program memory before the database has started, then in
// info_msg_trashed_by_router.
void Count_msg_trashed_by_router() {
  if (Counting()) Trashed_rec(Msg_db_started).Inc(0);
}

// Lowers the failure run of every pool by `by`, not below 0 (the clock task's minute step on the
// network master).
void Msg_lower_failure_runs(int by) {
  for (int p = 0; p < NUM_POOLS; p++) {
    const Stat_rec rec = Pool_rec(p, Msg_db_started);
    // Lowering by 5 turns a run of 7 into 2 and a run of 5 or less into 0.
    rec.Set(2, rec.Get(2) > by ? rec.Get(2) - by : 0);
  }
}

void Clear_msg_statistics() {
  Msg_stats_mem = Msg_stats{};
  for (int i = 0; i < NUM_TASK_SLOTS; i++) {
    // -1 means nothing recorded yet. Sum_msg_statistics skips such entries, so an idle task keeps
    // the last source, function code and entry time already in the database.
    Msg_stats_mem.task_msgs[i][3] = -1;
    Msg_stats_mem.task_msgs[i][4] = -1;
    Msg_stats_mem.entries[i][1] = -1;
  }
}

// Moves the counts made before the database started into it. The totals in program memory are not
// cleared, so a second run without Clear_msg_statistics would add them again.
void Sum_msg_statistics() {
  const Msg_stats& m = Msg_stats_mem;
  if (Counting()) {
    for (int i = 0; i < NUM_TASK_SLOTS; i++) {
      // Pending counts replace the database figure, since they describe messages waiting now; the
      // totals further down are added up.
      Task_msgs_rec(i, true).Set(2, m.task_msgs[i][2]);
      Timer_rec(i, true).Set(2, m.timer_msgs[i][2]);
    }
    for (int p = 0; p < NUM_POOLS; p++) {
      const Stat_rec d = Pool_rec(p, true);
      // Only elements 0 to 3 are added. In use is worked out afresh from the new totals, not
      // summed.
      for (int k = 0; k < 4; k++) d.Set(k, d.Get(k) + m.pool[p][k]);
      Set_in_use(d);
    }
    for (int i = 0; i < NUM_TASK_SLOTS; i++) {
      const Stat_rec t = Task_msgs_rec(i, true), tm = Timer_rec(i, true), e = Entry_rec(i, true);
      t.Set(0, t.Get(0) + m.task_msgs[i][0]);
      t.Set(1, t.Get(1) + m.task_msgs[i][1]);
      tm.Set(0, tm.Get(0) + m.timer_msgs[i][0]);
      tm.Set(1, tm.Get(1) + m.timer_msgs[i][1]);
      e.Set(0, e.Get(0) + m.entries[i][0]);
      if (m.task_msgs[i][3] != -1) t.Set(3, m.task_msgs[i][3]);
      if (m.task_msgs[i][4] != -1) t.Set(4, m.task_msgs[i][4]);
      if (m.entries[i][1] != -1) e.Set(1, m.entries[i][1]);
    }
    const Stat_rec tr = Trashed_rec(true);
    tr.Set(0, tr.Get(0) + m.msg_trashed_by_router);
  }
  // From here on the database values count.
  Msg_db_started = true;
}

// ---- network form ----
int Msg_to_network(Task_msg* msg, uint8_t* out, size_t out_size) {
  // Returns the bytes written, or -1 when an argument is missing or out is too small. The message
  // stays with the caller.
  if (!msg || !out) return -1;
  if (msg->length > MSG_DATA_SIZE) {
    Debug_printf("Message (fc=%d) length changed from %d to %d\n", msg->function_code, msg->length,
                 MSG_DATA_SIZE);
    // The message itself is shortened, so the length sent and the bytes copied agree, and the
    // caller sees the reduced length afterwards.
    msg->length = MSG_DATA_SIZE;
  }
  const size_t total = MSG_NET_HEADER_SIZE + msg->length;
  if (out_size < total) return -1;
  // The type is not part of the network form; Msg_from_network gives each message it builds
  // MSG_TASK.
  Msg_put16(out + 0, msg->aux);
  Msg_put16(out + 2, msg->function_code);
  Msg_put16(out + 4, msg->source);
  Msg_put16(out + 6, msg->destination);
  out[8] = msg->sub_address;
  out[9] = msg->code;
  out[10] = msg->flags;
  out[11] = msg->answer_code;
  Msg_put16(out + 12, msg->length);
  std::memcpy(out + MSG_NET_HEADER_SIZE, msg->data, msg->length);
  return static_cast<int>(total);
}

Task_msg* Msg_from_network(const uint8_t* in, size_t in_size) {
  // The header check comes first because the function code and length are read from it next. All
  // refusals happen before a buffer is taken, so none has to be given back.
  if (!in || in_size < static_cast<size_t>(MSG_NET_HEADER_SIZE)) {
    Debug_printf("ERROR: network message refused (%d bytes, header incomplete)\n",
                 static_cast<int>(in_size));
    return nullptr;
  }
  const uint16_t fc = Msg_get16(in + 2);
  const uint16_t len = Msg_get16(in + 12);
  if (len > MSG_DATA_SIZE) {
    Debug_printf("ERROR: network message (fc=%d) refused: length %d above %d\n", fc, len,
                 MSG_DATA_SIZE);
    return nullptr;
  }
  // Fewer bytes than the header promises are refused; surplus bytes after the data are ignored.
  if (in_size < static_cast<size_t>(MSG_NET_HEADER_SIZE) + len) {
    Debug_printf("ERROR: network message (fc=%d) refused: length %d, %d data bytes received\n", fc,
                 len, static_cast<int>(in_size) - MSG_NET_HEADER_SIZE);
    return nullptr;
  }
  Task_msg* msg = nullptr;
  if (!Get_buffer(0, &msg)) return nullptr;
  // Clears the data area too, so what lies beyond the received length is zero and not left over
  // from an earlier use of the block.
  std::memset(msg, 0, MSG_SIZE);
  msg->type = MSG_TASK;
  msg->aux = Msg_get16(in + 0);
  msg->function_code = fc;
  msg->source = Msg_get16(in + 4);
  msg->destination = Msg_get16(in + 6);
  msg->sub_address = in[8];
  msg->code = in[9];
  msg->flags = in[10];
  msg->answer_code = in[11];
  msg->length = len;
  std::memcpy(msg->data, in + MSG_NET_HEADER_SIZE, len);
  return msg;
}

// ---- message builders ----
void Fill_msg(Task_msg* msg, const Msg_head& h, const void* data, int len) {
  // Only the header is cleared; data bytes beyond len keep what the block held. len has to fit the
  // data area. A null data with len above 0 sets the length but writes no data.
  std::memset(msg, 0, MSG_HEADER_SIZE);
  msg->type = static_cast<uint16_t>(h.type);
  msg->function_code = static_cast<uint16_t>(h.fc);
  msg->source = static_cast<uint16_t>(h.src);
  msg->destination = static_cast<uint16_t>(h.dest);
  msg->sub_address = static_cast<uint8_t>(h.sub_address);
  msg->code = static_cast<uint8_t>(h.code);
  msg->flags = static_cast<uint8_t>(h.flags);
  msg->answer_code = static_cast<uint8_t>(h.answer);
  msg->length = static_cast<uint16_t>(len);
  if (len > 0 && data) std::memcpy(msg->data, data, static_cast<size_t>(len));
}

// The flags byte carries the send priority in bits 0 and 1 and the connection port in bits 6 and
// 7: port 1 with priority 2 gives 0x42.
void Fill_task_msg(Task_msg* msg, uint16_t fc, uint16_t src, uint16_t dest, uint8_t sub_address,
                   uint8_t code, uint8_t send_priority, uint8_t answer, const void* data, int len) {
  Fill_msg(msg,
           {.fc = fc, .src = src, .dest = dest, .sub_address = sub_address, .code = code,
            .flags = ((this_74_connport & 3) << 6) | (send_priority & 3), .answer = answer},
           data, len);
}

namespace {
// Returns 1 once the message is handed to the router, which says nothing about delivery, and 0
// when no buffer was free or the data is too long. The message is not touched after routing.
int Build_and_route(uint16_t dest, uint8_t sub_address, const void* data, uint8_t len,
                    uint16_t src, uint16_t fc, uint8_t code, uint8_t answer,
                    uint8_t send_priority, int limit) {
  Task_msg* msg = nullptr;
  if (!Get_buffer(0, &msg)) return 0;
  // A limit of 255 means no limit, as len cannot exceed it.
  if (limit < 255 && len > limit) {
    // The fresh block holds no valid type yet. Release_buffer reads it, and a leftover value above
    // 7 would be recorded as a trashed message.
    msg->type = MSG_TASK5;
    Release_buffer(msg, MMIT);
    return 0;
  }
  Fill_task_msg(msg, fc, src, dest, sub_address, code, send_priority, answer, data, len);
  Route_task_msg(msg);
  return 1;
}
}  // namespace

// Tries until a buffer is free, with a Task_delay between attempts, so it never returns nullptr.
// The header comes back already filled with the Msg_head defaults.
Task_msg* Wait_for_buffer(int pool) {
  Task_msg* m = nullptr;
  while (!Get_buffer(pool, &m)) {
    m = nullptr;
    Task_delay(0, 0, 1);
  }
  Fill_msg(m, {});
  return m;
}

int Send_task_msg_ex(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint16_t fc,
                     uint8_t code, uint8_t answer, uint8_t send_priority) {
  Count_per_second(&Msg_send4_mps, &send4_second);
  return Build_and_route(dest, 0, data, len, src, fc, code, answer, send_priority, 255);
}
int Send_task_msg(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint16_t fc,
                  uint8_t code, uint8_t answer) {
  return Build_and_route(dest, 0, data, len, src, fc, code, answer, 2, 255);
}
int Send_task_msg_c20(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint8_t code,
                      uint16_t fc) {
  Count_per_second(&Msg_send3_mps, &send3_second);
  return Build_and_route(dest, 0, data, len, src, fc, code, 20, 2, 255);
}
int Send_task_msg_bcast(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint16_t fc) {
  return Build_and_route(dest, 255, data, len, src, fc, 23, 2, 2, 255);
}
// Data longer than 22 bytes is not sent and gives 0; Send_octl_long takes up to 100.
int Send_octl(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint8_t code) {
  return Build_and_route(dest, 0, data, len, src, FC_NODE_16X, code, 0, 2, 22);
}
int Send_octl_sub(uint16_t dest, uint8_t sub_address, const void* data, uint8_t len,
                  uint16_t src, uint8_t code) {
  return Build_and_route(dest, sub_address, data, len, src, FC_NODE_16X, code, 0, 2, 22);
}
int Send_octl_long(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint8_t code) {
  return Build_and_route(dest, 0, data, len, src, FC_NODE_16X, code, 20, 2, 100);
}
int Send_octl_all(uint16_t dest, const void* data, uint8_t len, uint16_t src) {
  return Build_and_route(dest, FC_NODE_16X, data, len, src, FC_NODE_16X, 23, 2, 2, 22);
}
int Send_trans848(uint16_t dest, uint8_t sub_address, const void* data, uint8_t len,
                  uint16_t src, uint8_t code) {
  return Build_and_route(dest, sub_address, data, len, src, FC_NODE_TQ, code, 0, 2, 22);
}
int Send_trans831(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint8_t code) {
  return Build_and_route(dest, 0, data, len, src, FC_LOCAL_REQUEST, code, 2, 1, 255);
}

int Send_key_to_mmi(uint8_t key_code) {
  Task_msg* msg = nullptr;
  if (!Get_buffer(2, &msg)) return 0;
  Fill_msg(msg, {.type = MSG_KEY});
  // The key travels in aux, where Msg_key reads it back from the low byte.
  msg->aux = key_code;
  ajsend(MMIT, 2, &msg);
  return 1;
}
