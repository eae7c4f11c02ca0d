// Message buffers: pools, statistics, the network form and the message builders.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"

Msg_stats Msg_stats_mem;
Msg_stats Msg_stats_db;
int32_t dbg_buff_get_buffer_ok = 0, dbg_buff_get_buffer_bad = 0, dbg_buff_ajbfre_new_ok = 0,
        dbg_buff_ajbfre_new_bad = 0;
bool Msg_db_started = false;
int32_t Msg_bufstats_enable = 1;
int32_t Msg_max_buff_fail[NUM_POOLS] = {5000, 5000, 0, 5000, 5000};
int32_t Msg_last_reset_cause = 0;
int32_t Msg_send4_mps = 0, Msg_send3_mps = 0;

namespace {
bool Counting() { return !Msg_db_started || Msg_bufstats_enable != 0; }
Msg_stats& Stats() { return Msg_db_started ? Msg_stats_db : Msg_stats_mem; }
bool Task_slot_ok(int task_id) { return task_id >= TASK_ID_FIRST && task_id <= TASK_ID_LAST; }

int Pool_of_type(int type) {
  switch (type) {
    case MSG_TIMER: return 1;
    case MSG_KEY: return 2;
    case MSG_NETWORK: return 3;
    case MSG_ALARM: return 4;
    default: return 0;
  }
}

void Set_in_use(int32_t* pool) { pool[7] = std::max(0, pool[0] - pool[1]); }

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

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}
}  // namespace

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
  if (out) *out = nullptr;
  if (pool < 0 || pool >= NUM_POOLS || !out) {
    dbg_buff_get_buffer_bad++;
    return 0;
  }
  void* block = nullptr;
  size_t given = 0;
  bool ok = Alloc_block(MSG_SIZE, &block, &given) == 0 && given >= MSG_SIZE;
  if (ok) {
    dbg_buff_get_buffer_ok++;
  } else {
    if (block) Free_block(block);
    block = nullptr;
    dbg_buff_get_buffer_bad++;
  }
  if (pool != 2) {
    int32_t* rec = Stats().pool[pool];
    if (ok) {
      rec[2] = 0;
      if (Counting()) {
        rec[0]++;
        Set_in_use(rec);
      }
    } else if (Counting()) {
      rec[2]++;
      if (Msg_db_started && rec[2] > Msg_max_buff_fail[pool]) {
        Debug_printf("ERROR: %d Get_buffer(%d) failures!\n", rec[2], pool);
        rec[2] = 0;
        rec[3]++;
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
  if (!Counting() && Msg_db_started) {
    if (!msg) {
      dbg_buff_ajbfre_new_bad++;
      return -55;
    }
    Free_block(msg);
    dbg_buff_ajbfre_new_ok++;
    return 0;
  }
  Msg_stats& s = Stats();
  if (!msg) {
    dbg_buff_ajbfre_new_bad++;
    if (Msg_db_started) {
      s.trashed_missing++;
      s.trashed_missing_task = static_cast<uint8_t>(task_id);
    }
    return -55;
  }
  if (msg->type > 7) {
    if (Msg_db_started) {
      s.trashed_bad_type++;
      s.trashed_bad_type_task = static_cast<uint8_t>(task_id);
      std::memcpy(s.trashed_copy, msg, sizeof s.trashed_copy);
    }
  } else if (msg->type != MSG_KEY) {
    if (Task_slot_ok(task_id)) {
      const int slot = task_id - 200;
      int32_t* rec = nullptr;
      if (msg->type == MSG_TIMER)
        rec = s.timer_msgs[slot];
      else if (Pool_of_type(msg->type) == 0)
        rec = s.task_msgs[slot];
      if (rec) {
        if (rec[2] > 0) rec[2]--;
        if (Counting()) rec[1]++;
      }
    }
    if (Counting()) {
      int32_t* pool = s.pool[Pool_of_type(msg->type)];
      pool[1]++;
      Set_in_use(pool);
    }
  }
  Free_block(msg);
  dbg_buff_ajbfre_new_ok++;
  return 0;
}

void Count_sent_msg(const Task_msg* msg, int task_id) {
  if (!msg || !Counting() || !Task_slot_ok(task_id)) return;
  Msg_stats& s = Stats();
  int32_t* rec = s.task_msgs[task_id - 200];
  const int t = msg->type;
  if (t == MSG_TASK || t == MSG_TASK4 || t == MSG_TASK5 || t == MSG_INITIALIZE) {
    rec[2]++;
    rec[0]++;
    rec[3] = msg->source;
    rec[4] = msg->function_code;
    if (Msg_db_started && msg->answer_code == ANSWER_NO_RECEIVER) {
      int32_t& nr = s.no_receiver[task_id - 200];
      nr = msg->source * 1000 + (nr + 1) % 1000;
    }
  } else {
    rec[3] = 0;
    rec[4] = 0;
  }
}

void Count_timer_msg(const Task_msg* msg, int task_id) {
  (void)msg;
  if (!Counting() || !Task_slot_ok(task_id)) return;
  int32_t* rec = Stats().timer_msgs[task_id - 200];
  rec[2]++;
  rec[0]++;
}

void Count_msg_received(int task_id) {
  dbg_buff_get_buffer_ok++;
  dbg_buff_ajbfre_new_ok++;
  if (!Counting()) return;
  Msg_stats& s = Stats();
  s.pool[0][0]++;
  s.pool[0][1]++;
  Set_in_use(s.pool[0]);
  if (Task_slot_ok(task_id)) {
    int32_t* rec = s.task_msgs[task_id - 200];
    if (rec[2] > 0) rec[2]--;
    rec[1]++;
  }
}

void Stamp_task_entry(int task_id) {
  if (!Counting() || !Task_slot_ok(task_id)) return;
  Clock_rec clock{};
  Get_firmware_clock(&clock);
  int32_t* rec = Stats().entries[task_id - 200];
  rec[0]++;
  rec[1] = clock.day * 1000000 + clock.hour * 10000 + clock.minute * 100 + clock.second;
}

void Clear_msg_statistics() {
  Msg_stats_mem = Msg_stats{};
  for (int i = 0; i < NUM_TASK_SLOTS; i++) {
    Msg_stats_mem.task_msgs[i][3] = -1;
    Msg_stats_mem.task_msgs[i][4] = -1;
    Msg_stats_mem.entries[i][1] = -1;
  }
}

void Sum_msg_statistics() {
  const Msg_stats& m = Msg_stats_mem;
  Msg_stats& d = Msg_stats_db;
  if (Counting()) {
    for (int i = 0; i < NUM_TASK_SLOTS; i++) {
      d.task_msgs[i][2] = m.task_msgs[i][2];
      d.timer_msgs[i][2] = m.timer_msgs[i][2];
    }
  }
  if (Counting()) {
    for (int p = 0; p < NUM_POOLS; p++) {
      for (int k = 0; k < 4; k++) d.pool[p][k] += m.pool[p][k];
      Set_in_use(d.pool[p]);
    }
    for (int i = 0; i < NUM_TASK_SLOTS; i++) {
      d.task_msgs[i][0] += m.task_msgs[i][0];
      d.task_msgs[i][1] += m.task_msgs[i][1];
      d.timer_msgs[i][0] += m.timer_msgs[i][0];
      d.timer_msgs[i][1] += m.timer_msgs[i][1];
      d.entries[i][0] += m.entries[i][0];
      if (m.task_msgs[i][3] != -1) d.task_msgs[i][3] = m.task_msgs[i][3];
      if (m.task_msgs[i][4] != -1) d.task_msgs[i][4] = m.task_msgs[i][4];
      if (m.entries[i][1] != -1) d.entries[i][1] = m.entries[i][1];
    }
    d.msg_trashed_by_router += m.msg_trashed_by_router;
  }
  // From here on the database copies count.
  Msg_db_started = true;
}

// ---- network form ----
int Msg_to_network(Task_msg* msg, uint8_t* out, size_t out_size) {
  if (!msg || !out) return -1;
  if (msg->length > MSG_DATA_SIZE) {
    Debug_printf("Message (fc=%d) length changed from %d to %d\n", msg->function_code, msg->length,
                 MSG_DATA_SIZE);
    msg->length = MSG_DATA_SIZE;
  }
  const size_t total = MSG_NET_HEADER_SIZE + msg->length;
  if (out_size < total) return -1;
  Put16(out + 0, msg->aux);
  Put16(out + 2, msg->function_code);
  Put16(out + 4, msg->source);
  Put16(out + 6, msg->destination);
  out[8] = msg->sub_address;
  out[9] = msg->code;
  out[10] = msg->flags;
  out[11] = msg->answer_code;
  Put16(out + 12, msg->length);
  std::memcpy(out + MSG_NET_HEADER_SIZE, msg->data, msg->length);
  return static_cast<int>(total);
}

Task_msg* Msg_from_network(const uint8_t* in, size_t in_size) {
  if (!in || in_size < static_cast<size_t>(MSG_NET_HEADER_SIZE)) {
    Debug_printf("ERROR: network message refused (%d bytes, header incomplete)\n",
                 static_cast<int>(in_size));
    return nullptr;
  }
  const uint16_t fc = Get16(in + 2);
  const uint16_t len = Get16(in + 12);
  if (len > MSG_DATA_SIZE) {
    Debug_printf("ERROR: network message (fc=%d) refused: length %d above %d\n", fc, len,
                 MSG_DATA_SIZE);
    return nullptr;
  }
  if (in_size < static_cast<size_t>(MSG_NET_HEADER_SIZE) + len) {
    Debug_printf("ERROR: network message (fc=%d) refused: length %d, %d data bytes received\n", fc,
                 len, static_cast<int>(in_size) - MSG_NET_HEADER_SIZE);
    return nullptr;
  }
  Task_msg* msg = nullptr;
  if (!Get_buffer(0, &msg)) return nullptr;
  std::memset(msg, 0, MSG_SIZE);
  msg->type = MSG_TASK;
  msg->aux = Get16(in + 0);
  msg->function_code = fc;
  msg->source = Get16(in + 4);
  msg->destination = Get16(in + 6);
  msg->sub_address = in[8];
  msg->code = in[9];
  msg->flags = in[10];
  msg->answer_code = in[11];
  msg->length = len;
  std::memcpy(msg->data, in + MSG_NET_HEADER_SIZE, len);
  return msg;
}

// ---- message builders ----
namespace {
int Build_and_route(uint16_t dest, uint8_t sub_address, const void* data, uint8_t len,
                    uint16_t src, uint16_t fc, uint8_t code, uint8_t answer,
                    uint8_t send_priority, int limit) {
  Task_msg* msg = nullptr;
  if (!Get_buffer(0, &msg)) return 0;
  if (limit < 255 && len > limit) {
    msg->type = MSG_TASK5;
    Release_buffer(msg, MMIT);
    return 0;
  }
  std::memset(msg, 0, MSG_HEADER_SIZE);
  msg->type = MSG_TASK;
  msg->aux = 0;
  msg->function_code = fc;
  msg->source = src;
  msg->destination = dest;
  msg->sub_address = sub_address;
  msg->code = code;
  msg->answer_code = answer;
  msg->flags = static_cast<uint8_t>(((this_74_connport & 3) << 6) | (send_priority & 3));
  msg->length = len;
  if (len && data) std::memcpy(msg->data, data, len);
  Route_task_msg(msg);
  return 1;
}
}  // namespace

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
int Send_octl(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint8_t code) {
  return Build_and_route(dest, 0, data, len, src, 255, code, 0, 2, 22);
}
int Send_octl_sub(uint16_t dest, uint8_t sub_address, const void* data, uint8_t len,
                  uint16_t src, uint8_t code) {
  return Build_and_route(dest, sub_address, data, len, src, 255, code, 0, 2, 22);
}
int Send_octl_long(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint8_t code) {
  return Build_and_route(dest, 0, data, len, src, 255, code, 20, 2, 100);
}
int Send_octl_all(uint16_t dest, const void* data, uint8_t len, uint16_t src) {
  return Build_and_route(dest, 255, data, len, src, 255, 23, 2, 2, 22);
}
int Send_trans848(uint16_t dest, uint8_t sub_address, const void* data, uint8_t len,
                  uint16_t src, uint8_t code) {
  return Build_and_route(dest, sub_address, data, len, src, 848, code, 0, 2, 22);
}
int Send_trans831(uint16_t dest, const void* data, uint8_t len, uint16_t src, uint8_t code) {
  return Build_and_route(dest, 0, data, len, src, 831, code, 2, 1, 255);
}

int Send_key_to_mmi(uint8_t key_code) {
  Task_msg* msg = nullptr;
  if (!Get_buffer(2, &msg)) return 0;
  std::memset(msg, 0, MSG_HEADER_SIZE);
  msg->type = MSG_KEY;
  msg->aux = key_code;
  ajsend(MMIT, 2, &msg);
  return 1;
}
