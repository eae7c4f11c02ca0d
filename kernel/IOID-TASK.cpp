// The I/O network task IOID of the desktop build. There is no I/O network here: in run mode 74
// the task keeps every configured node and point looking alive, runs the periodic point duties at
// their configured intervals, and answers field-coded requests as if the addressed node had
// answered, keeping each simulated node's field values in a small file of the data directory.
#include <initializer_list>
#include <cstdio>
#include <cstring>

#include "flash/FLASH.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"

namespace {

constexpr int kDuties = 7;
constexpr int kTickStep = 7;
constexpr int kPointRecords = 268;   // 3-byte node records
constexpr int kRecvRecords = 768;    // 8-byte received-point records
constexpr int kReadAnswerMax = 500;
constexpr int kFieldWidthLimit = 22;

// Answer codes of the replies.
constexpr uint8_t ANS_DONE = 32, ANS_READ_FAILED = 33, ANS_WRITE_FAILED = 34;

constexpr int kCalPoints = 96;

struct Ioid_state {
  int init_count = 0;
  uint32_t timer_id = 0;
  int timer_created = 0;
  int32_t countdown[kDuties] = {};
  // Calculated points 1..96 in use (most significant bit first), marked at every reset.
  uint8_t used_cal_points[kCalPoints / 8] = {};
};
Ioid_state S;
// The periodic duties of the control module (third and sixth duty), registered at start.
void (*duty_calculated_points)() = nullptr;
void (*duty_point_timeouts)() = nullptr;

const char* const kIntervalNames[kDuties] = {
    "syst_input_node_interval",  "syst_octl_msg_interval",   "syst_calc_point_interval",
    "syst_output_node_interval", "syst_bcast_send_interval", "syst_chk_offline_interval",
    "syst_alm_echelon_interval"};

int Ioid_interval(int duty) {
  static int pn[kDuties] = {-2, -2, -2, -2, -2, -2, -2};
  if (pn[duty] == -2) pn[duty] = Sdb_pnum(kIntervalNames[duty]);
  return Sdb_get(pn[duty]);
}

void Store_countdown(int duty) { Sdb_set(SPN(syst_io_countdown), S.countdown[duty], duty + 1); }

// ---- I/O point list ----
// The boards and modules (dbsy_module_list: 268 records of 3 bytes {effective kind, address,
// module}, ended by an address of 0) and the addressed points (dbsy_point_list: up to 768 point
// information records of 8 bytes {kind, effective kind, index, broadcast setting, address, module,
// point, calculation node}, ended by a free kind or an index of 0).
constexpr int kInfoSize = 8;
struct Point_list {
  const uint8_t* nodes = nullptr;
  int node_count = 0;
  const uint8_t* recv = nullptr;
  int recv_count = 0;
};

Point_list Read_point_list() {
  Point_list l;
  int size = 0;
  uint8_t* p = Sdb_bytes(SPN(dbsy_module_list), &size);
  if (p) {
    int n = 0;
    while (n < kPointRecords && (n + 1) * 3 <= size && p[n * 3 + 1] != 0) ++n;
    l.nodes = p;
    l.node_count = n;
  }
  p = Sdb_bytes(SPN(dbsy_point_list), &size);
  if (p) {
    int m = 0;
    while (m < kRecvRecords && (m + 1) * kInfoSize <= size && p[m * kInfoSize] != 255 && p[m * kInfoSize + 2] != 0) ++m;
    l.recv = p;
    l.recv_count = m;
  }
  return l;
}

// A point is received over the network when its broadcast setting reads 2 (calculated points:
// their formula style marks them so); calculated points present with effective kind 22.
bool Point_is_received(const uint8_t* info) { return info[3] == 2; }
bool Point_is_calculated(const uint8_t* info) { return info[1] == 22; }

// Row of a point's class in the per-class received-point tables (dbsy_point_status_rcv,
// dbsy_last_msg_time_rcv: row 1 analog, row 2 digital), or 0 for a point of another class.
int Received_class_row(const uint8_t* info) {
  int kind = info[0];
  int c = Sdb_bp_kind_class(kind);
  return c == 0 || c == 1 ? c + 1 : 0;
}

// Calculated point number (1..96) of a calculated point's record, or 0.
int Calculated_point_of(const uint8_t* info) {
  int cp = info[7];
  return cp >= 1 && cp <= kCalPoints ? cp : 0;
}

bool Kind_is_networked(int kind) { return Sdb_bp_kind_class(kind) == 2; }

void Mark_node_alive(int kind, int addr, int module, uint32_t t) {
  if (kind == 20) {
    Sdb_set(SPN(dbsy_last_msg_time_rco), int32_t(t), addr, module);
    if (Sdb_get(SPN(dbsy_node_status_rco), addr, module) != 1) Sdb_put(SPN(dbsy_node_status_rco), 1, addr, module);
    return;
  }
  // The node tables have one row per kind 0..16; generic-node points (kind 21) share row 17.
  const int row = kind == 21 ? 17 : kind + 1;
  if (row < 1 || row > 17) return;
  Sdb_set(SPN(dbsy_last_msg_time), int32_t(t), row, addr);
  if (Sdb_get(SPN(dbsy_node_status), row, addr) != 1) Sdb_put(SPN(dbsy_node_status), 1, row, addr);
}

// Refreshes the node records that `select` picks.
void Refresh_nodes(bool (*select)(int kind, int third)) {
  Point_list l = Read_point_list();
  uint32_t t = Rtim_current_values().on_sec;
  for (int i = 0; i < l.node_count; ++i) {
    int kind = l.nodes[i * 3], addr = l.nodes[i * 3 + 1], third = l.nodes[i * 3 + 2];
    if (select(kind, third)) Mark_node_alive(kind, addr, third, t);
  }
}

void Refresh_received_points() {
  Point_list l = Read_point_list();
  uint32_t t = Rtim_current_values().on_sec;
  for (int i = 0; i < l.recv_count; ++i) {
    const uint8_t* r = l.recv + i * kInfoSize;
    if (!Point_is_received(r)) continue;
    if (Point_is_calculated(r)) {
      int cp = Calculated_point_of(r);
      if (cp == 0) continue;
      Sdb_set(SPN(dbsy_last_msg_time_cal), int32_t(t), cp);
      if (Sdb_get(SPN(dbsy_point_status_cal), cp) != 1) Sdb_put(SPN(dbsy_point_status_cal), 1, cp);
      continue;
    }
    int row = Received_class_row(r), index = r[2];
    if (row == 0 || index == 0) continue;
    Sdb_set(SPN(dbsy_last_msg_time_rcv), int32_t(t), row, index);
    if (Sdb_get(SPN(dbsy_point_status_rcv), row, index) != 1) Sdb_put(SPN(dbsy_point_status_rcv), 1, row, index);
  }
}

void Run_duty(int duty) {
  switch (duty) {
    case 0:
      Refresh_nodes([](int k, int third) { return k == 0 || k == 2 || k == 20 || (k == 16 && third != 0); });
      break;
    case 1:
      Refresh_nodes([](int k, int) { return Kind_is_networked(k); });
      break;
    case 2:
      if (duty_calculated_points) duty_calculated_points();
      break;
    case 3:
      Refresh_nodes([](int k, int third) { return k == 1 || k == 3 || k == 20 || (k == 16 && third != 0); });
      break;
    case 4:
      Refresh_received_points();
      break;
    case 5:
      if (duty_point_timeouts) duty_point_timeouts();
      break;
    default:
      break;
  }
}

// ---- Simulated node files ----

// Slots of a node type's file: 255, or the field count of a type with more fields (the rooftop
// controllers' fields 255 to 349 follow the 255 standard slots).
int Node_slots(int t) {
  int n = Octl_node_descs[t].field_count;
  return n > IOID_SLOTS ? n : IOID_SLOTS;
}

void Read_node_file(int t, int addr, uint8_t* slots) {
  int size = Node_slots(t) * IOID_SLOT_SIZE;
  std::memset(slots, 0, size_t(size));
  char name[32];
  Ioid_node_file_name(name, t, addr);
  Fs_handle h = Fs_open(name, FS_O_RDONLY | FS_O_BINARY);
  if (h == -1) return;
  int got = Fs_read(h, slots, size);
  Fs_close(h);
  if (got < IOID_FILE_SIZE) std::memset(slots, 0, size_t(size));  // a short file counts as new
  else if (got < size) std::memset(slots + got, 0, size_t(size - got));
}

// Writes the file to a temporary name and renames it, so a crash leaves the old or the new file.
bool Write_node_file(int t, int addr, const uint8_t* slots) {
  int size = Node_slots(t) * IOID_SLOT_SIZE;
  char name[32], tmp[40];
  Ioid_node_file_name(name, t, addr);
  std::snprintf(tmp, sizeof tmp, "%s.tmp", name);
  Fs_handle h = Fs_open_mode(tmp, FS_O_WRONLY | FS_O_CREAT | FS_O_TRUNC | FS_O_BINARY, FS_S_IRW);
  if (h == -1) return false;
  int put = Fs_write(h, slots, size);
  Fs_close(h);
  if (put != size) {
    Fs_unlink(tmp);
    return false;
  }
  if (Fs_rename(tmp, name) != 0) {
    Fs_unlink(name);
    if (Fs_rename(tmp, name) != 0) {
      Fs_unlink(tmp);
      return false;
    }
  }
  return true;
}

// Field index of the next field code at data[*pos]; -1 when the code is unknown or cut off.
int Next_field_index(int t, const uint8_t* data, int len, int* pos) {
  if (*pos >= len) return -1;
  int code = data[(*pos)++];
  const Octl_node_desc& d = Octl_node_descs[t];
  if (t == 5 && code > 253) {
    if (*pos >= len) return -1;
    return 254 + data[(*pos)++];
  }
  if (!d.fields) return -1;
  if (t == 8) {
    for (int i = 0; i < d.field_count; ++i)
      if (d.fields[i].code == code) return i;
    return d.field_count;
  }
  return code;
}

// Serves one node; returns true when every field went well. ans/ans_len: the read answer.
bool Serve_node(int t, int addr, bool read, const uint8_t* req, int req_len, uint8_t* ans, int* ans_len) {
  uint8_t slots[IOID_MAX_SLOTS * IOID_SLOT_SIZE];
  Read_node_file(t, addr, slots);
  const Octl_node_desc& d = Octl_node_descs[t];
  int pos = 0;
  bool ok = true;
  while (pos < req_len) {
    int code_pos = pos;
    int idx = Next_field_index(t, req, req_len, &pos);
    int width = idx >= 0 ? Octl_field_size(t, idx) : -1;
    if (idx < 0 || idx >= d.field_count || idx >= Node_slots(t) || width < 1 || width >= kFieldWidthLimit) {
      ok = false;
      break;
    }
    bool text = d.fields[idx].storage_type == OCTL_ST_TEXT;
    uint8_t* slot = slots + idx * IOID_SLOT_SIZE;
    if (read) {
      int code_len = pos - code_pos;
      int n = width;
      if (text) {
        n = 0;
        while (n < width - 1 && slot[n] != 0) ++n;
        ++n;
      }
      if (*ans_len + code_len + n > kReadAnswerMax) {
        ok = false;
        break;
      }
      std::memcpy(ans + *ans_len, req + code_pos, size_t(code_len));
      *ans_len += code_len;
      std::memcpy(ans + *ans_len, slot, size_t(n));
      if (text) ans[*ans_len + n - 1] = 0;
      *ans_len += n;
    } else {
      int n = width;
      if (text) {
        n = 0;
        while (n < width - 1 && pos + n < req_len && req[pos + n] != 0) ++n;
        std::memset(slot, 0, IOID_SLOT_SIZE);
        std::memcpy(slot, req + pos, size_t(n));
        int consumed = n;
        if (pos + consumed < req_len && req[pos + consumed] == 0) ++consumed;
        pos += consumed;
        continue;
      }
      if (pos + n > req_len) {
        ok = false;
        break;
      }
      std::memcpy(slot, req + pos, size_t(n));
      pos += n;
    }
  }
  if (ok && !read && !Write_node_file(t, addr, slots)) ok = false;
  return ok;
}

void Swap_and_answer(Task_msg* msg, uint8_t answer) {
  uint16_t s = msg->source;
  msg->source = msg->destination;
  msg->destination = s;
  msg->length = 0;
  msg->answer_code = answer;
  Route_task_msg(msg);
}

// A field-coded request for node type t. Returns true when the request buffer was passed on.
bool Simulate_node(Task_msg* msg, int t) {
  int ac = msg->answer_code;
  bool read, answer;
  if (ac == 0 || ac == 19) {
    read = false;
    answer = true;
  } else if (ac == 1 || ac == 20) {
    read = true;
    answer = true;
  } else if (ac == 2) {
    read = false;
    answer = false;
  } else {
    return false;
  }
  Octl_extract(msg, 0);
  Task_msg* ans = nullptr;
  if (answer) {
    if (!Get_buffer(0, &ans)) {
      Swap_and_answer(msg, read ? ANS_READ_FAILED : ANS_WRITE_FAILED);
      return true;
    }
    std::memcpy(ans, msg, MSG_HEADER_SIZE);
    ans->source = msg->destination;
    ans->destination = msg->source;
    ans->length = 0;
  }
  int req_len = msg->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : msg->length;
  int ans_len = 0;
  bool ok = true;
  if (answer || msg->sub_address != 255) {
    ok = Serve_node(t, msg->destination & 0xFF, read, msg->data, req_len, ans ? ans->data : nullptr, &ans_len);
  } else {
    for (int n = 1; n <= 162; ++n) {
      const int addr = Sdb_node_address(t, n);
      if (addr < 0) continue;
      if (!Serve_node(t, addr, false, msg->data, req_len, nullptr, &ans_len)) ok = false;
    }
  }
  if (ans) {
    ans->answer_code = ok ? ANS_DONE : (read ? ANS_READ_FAILED : ANS_WRITE_FAILED);
    if (read && ok) {
      ans->length = uint16_t(ans_len);
      Octl_extract(ans, 1);
    } else {
      ans->length = 0;
    }
    Route_task_msg(ans);
  }
  return false;
}

// ---- Simulated generic nodes ----
// A generic node's file keeps, per device parameter 1..300, the value the node holds (4 bytes, most
// significant first) and, after the 300 values, one byte per parameter: 1 once the node holds its
// own value. A parameter the node has not taken yet answers the controller's value of it (the
// value the node was configured with).
constexpr int kGnType = 16, kGnParms = 300, kGnHeld = kGnParms * 4;
int (*gn_param_of)(int address, int cid, int vid) = nullptr;

int Gn_position(int addr) {
  for (int n = 1; n <= 162; ++n)
    if (Sdb_node_address(kGnType, n) == addr) return n;
  return 0;
}
int Ioid_get16(const uint8_t* p) { return p[0] << 8 | p[1]; }
void Ioid_put16(uint8_t* p, int v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}
void Ioid_put32(uint8_t* p, uint32_t v) {
  Ioid_put16(p, int(v >> 16));
  Ioid_put16(p + 2, int(v & 0xFFFF));
}
int32_t Gn_node_value(const uint8_t* file, int pos, int p) {
  if (!file[kGnHeld + p - 1]) return Sdb_get(SPN(octl_generic_value), pos, p);
  const uint8_t* v = file + (p - 1) * 4;
  return int32_t(uint32_t(v[0]) << 24 | uint32_t(v[1]) << 16 | uint32_t(v[2]) << 8 | v[3]);
}
void Gn_hold(uint8_t* file, int p, int32_t value) {
  Ioid_put32(file + (p - 1) * 4, uint32_t(value));
  file[kGnHeld + p - 1] = 1;
}
// Appends parameter p and the node's value of it to a read answer.
void Gn_answer_value(const uint8_t* file, int pos, int p, uint8_t* ans, int* len) {
  if (p < 1 || p > kGnParms || *len + 6 > kReadAnswerMax) return;
  Ioid_put16(ans + *len, p);
  Ioid_put32(ans + *len + 2, uint32_t(Gn_node_value(file, pos, p)));
  *len += 6;
}

// A generic-node message (function code 890) to node address `addr`: reads answer the listed
// parameters with the node's values, a download step makes the node take the controller's values
// of the listed parameters, a write stores the value of the parameter it names. Returns true when
// the request buffer was passed on; false leaves it unanswered (no node at the address, or a
// message no node answers).
bool Simulate_gn(Task_msg* msg) {
  const int len = msg->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : msg->length;
  const uint8_t* d = msg->data;
  if (len < 2) return false;
  const int addr = msg->destination & 0xFF;
  const int pos = Gn_position(addr);
  if (pos == 0) return false;
  uint8_t file[IOID_MAX_SLOTS * IOID_SLOT_SIZE];
  Read_node_file(kGnType, addr, file);
  Task_msg* ans = nullptr;
  if (!Get_buffer(0, &ans)) return false;
  std::memcpy(ans, msg, MSG_HEADER_SIZE);
  ans->source = msg->destination;
  ans->destination = msg->source;
  int ans_len = 0;
  bool changed = false;
  switch (d[0]) {
    case 1:
    case 2:   // a count, then that many parameter numbers
      for (int i = 0; i < d[1] && 2 + 2 * i + 1 < len; ++i)
        Gn_answer_value(file, pos, Ioid_get16(d + 2 + 2 * i), ans->data, &ans_len);
      break;
    case 3:
      for (int i = 0; i < d[1] && 2 + 2 * i + 1 < len; ++i) {
        const int p = Ioid_get16(d + 2 + 2 * i);
        if (p < 1 || p > kGnParms) continue;
        Gn_hold(file, p, Sdb_get(SPN(octl_generic_value), pos, p));
        changed = true;
      }
      break;
    case 5:
    case 6: {
      if (len < 13) break;
      const int p = gn_param_of ? gn_param_of(addr, Ioid_get16(d + 2), Ioid_get16(d + 4)) : 0;
      if (p < 1 || p > kGnParms) break;
      Gn_hold(file, p, int32_t(uint32_t(Ioid_get16(d + 9)) << 16 | uint32_t(Ioid_get16(d + 11))));
      changed = true;
      break;
    }
    default:
      Release_buffer(ans, IOID);
      return false;
  }
  const bool ok = !changed || Write_node_file(kGnType, addr, file);
  ans->answer_code = ok ? ANS_DONE : ANS_WRITE_FAILED;
  ans->length = uint16_t(ok ? ans_len : 0);
  Route_task_msg(ans);
  return false;
}

}  // namespace

void Ioid_set_gn_params(int (*param_of)(int address, int cid, int vid)) { gn_param_of = param_of; }

void Ioid_node_file_name(char* out, int node_type, int address) {
  const char* name = (node_type >= 0 && node_type < OCTL_NODE_TYPES) ? Octl_node_descs[node_type].name : "??";
  std::snprintf(out, 32, "OCTL-%-2.2s.%d", name, address);
}

void Ioid_set_duties(void (*calculated_points)(), void (*point_timeouts)()) {
  duty_calculated_points = calculated_points;
  duty_point_timeouts = point_timeouts;
}

void Ioid_reset_state() { S = Ioid_state{}; }

void Ioid_timer_callback(uint32_t timer_id) { Send_timer_msg(timer_id, IOID, 0); }

void Create_ioid_timer() {
  if (S.timer_created) return;
  if (Create_timer(&S.timer_id, 0, Ioid_timer_callback, 0, "IOID") == 0) S.timer_created = 1;
}

void Start_ioid_timer(int ticks) {
  if (S.timer_created) Start_timer(S.timer_id, ticks);
}

void Clear_node_statuses() {
  Sdb_gputs(SPN(dbsy_simple_global_command), "CLEARNODESTATUSES");
  // State 255: every occurrence of the alarm, whatever its indexes.
  for (int n : {69, 166, 183, 184}) Raise_alarm(n, 0, 0, 0, 255);
}

void Ioid_reset_points() {
  static const char* const kClear[] = {"dbsy_last_msg_time",     "dbsy_node_status",      "dbsy_last_msg_time_rco",
                                       "dbsy_node_status_rco",   "dbsy_last_msg_time_rcv", "dbsy_point_status_rcv",
                                       "dbsy_point_status_cal",  "dbsy_last_msg_time_cal"};
  for (const char* n : kClear) {
    int size = 0;
    uint8_t* p = Sdb_bytes(Sdb_pnum(n), &size);
    if (p) std::memset(p, 0, size_t(size));
  }
  Point_list l = Read_point_list();
  uint32_t t = Rtim_current_values().on_sec;
  for (int i = 0; i < l.node_count; ++i) {
    int kind = l.nodes[i * 3], addr = l.nodes[i * 3 + 1], third = l.nodes[i * 3 + 2];
    if (kind == 20) {
      Sdb_set(SPN(dbsy_last_msg_time_rco), int32_t(t), addr, third);
      if (Sdb_get(SPN(syst_comm_timeout_rco)) == 0) Sdb_put(SPN(dbsy_node_status_rco), 1, addr, third);
    } else if (kind <= 16) {
      Sdb_set(SPN(dbsy_last_msg_time), int32_t(t), kind + 1, addr);
      if (Sdb_get(SPN(syst_comm_timeout_std), kind + 1) == 0) Sdb_put(SPN(dbsy_node_status), 1, kind + 1, addr);
    }
  }
  for (int i = 0; i < l.recv_count; ++i) {
    const uint8_t* r = l.recv + i * kInfoSize;
    if (Point_is_calculated(r)) continue;
    int row = Received_class_row(r), index = r[2];
    if (row == 0 || index == 0) continue;
    Sdb_set(SPN(dbsy_last_msg_time_rcv), int32_t(t), row, index);
    if (Point_is_received(r) && Sdb_get(SPN(syst_comm_timeout_rcv)) == 0) Sdb_put(SPN(dbsy_point_status_rcv), 1, row, index);
  }
  // Calculated points in their calculation order are in use.
  std::memset(S.used_cal_points, 0, sizeof S.used_cal_points);
  for (int i = 1; i <= kCalPoints; ++i) {
    int cp = Sdb_get(SPN(cal_depend_order), i);
    if (cp >= 1 && cp <= kCalPoints) Set_bit_msb(S.used_cal_points, uint32_t(cp - 1));
  }
}

namespace {
// The panel's pending popup "Rescan Network Status" (group 99, number 207).
constexpr int32_t kRescanStatusDialog = 990207;

// Every node and point alive again, the duties' countdowns from their intervals.
void Restart_network() {
  Clear_node_statuses();
  Ioid_reset_points();
  for (int d = 0; d < kDuties; ++d) {
    S.countdown[d] = Ioid_interval(d);
    Store_countdown(d);
  }
  Start_ioid_timer(kTickStep);
}
}  // namespace

int Ioid_task(Task_msg* msg) {
  if (!msg) return 0;
  if (Unit_type_is_82()) {
    Release_buffer(msg, IOID);
    return 0;
  }
  Stamp_task_entry(IOID);
  bool passed_on = false;
  switch (msg->type) {
    case MSG_INITIALIZE:
      ++S.init_count;
      if (S.init_count == 1) {
        Create_ioid_timer();
      } else {
        Create_ioid_timer();
        Restart_network();
      }
      break;
    case MSG_TIMER:
      for (int d = 0; d < kDuties; ++d) {
        int iv = Ioid_interval(d);
        if (iv == 0) continue;
        S.countdown[d] -= kTickStep;
        if (S.countdown[d] < 1) {
          Run_duty(d);
          S.countdown[d] = iv;
        }
        Store_countdown(d);
      }
      Start_ioid_timer(kTickStep);
      break;
    case MSG_TASK: {
      int fc = msg->function_code;
      if (fc == FC_IO_SCAN_RESTART_ANSWER && S.init_count >= 2) {
        // A complete rescan asked at the panel (the supervisor's answer to its request): the
        // simulated network finds every configured node and point again at once, and the rescan
        // status the panel waits for opens.
        Restart_network();
        Sdb_put(SPN(syst_pending_dialog_snum), kRescanStatusDialog);
      } else if (fc == FC_NODE_GN) {
        passed_on = Simulate_gn(msg);
      } else if (fc == FC_NODE_DM || fc == FC_NODE_CT || fc == FC_NODE_DC) {
        if (msg->answer_code == 0 || msg->answer_code == 19) {
          Octl_extract(msg, 0);
          Swap_and_answer(msg, ANS_DONE);
          passed_on = true;
        }
      } else if (fc == FC_NODE_RT || fc == FC_NODE_16X || fc == FC_NODE_TQ || fc == FC_NODE_EM || fc == FC_NODE_KW) {
        int t = Octl_node_type_of_fc(fc);
        if (t >= 0) passed_on = Simulate_node(msg, t);
      }
      break;
    }
    default:
      break;
  }
  if (!passed_on) Release_buffer(msg, IOID);
  return 0;
}
