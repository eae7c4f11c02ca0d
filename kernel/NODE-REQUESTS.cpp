// Requests that leave this controller: value requests for points of networked generic nodes
// (batched and rate-limited), management requests to the network-management task, and messages
// to the remote user connections.
#include <netdb.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>

#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"
#include "kernel/PHRASE-IDS.h"

// Asks networked nodes for point values, sends requests to the network-management task and passes
// messages to remote user connections. Point values have two routes: Request_point_value_now sends
// a single point at once and uses a pending table to hold back repeats, while Request_point_value
// gathers points into a batch that Send_point_requests splits by node. Both routes share the state
// S and act only while this controller is the network master. The remaining functions keep no
// state of their own here; they build a message from their arguments and the database and route
// it.
int g_xml_dialog_open = 0;
// Slot and point that Request_point_value last accepted into its batch.
int g_iLastRequestedOctl = 0;
int g_iLastRequestedParm = 0;

namespace {

constexpr int kPending = 100;
// Also sizes the message data: 2 + 2 * 30 = 62 bytes for a full batch.
constexpr int kBatch = 30;
// Ages in seconds: below kFreshSecs a value is not asked for again, below kRecentSecs it is still
// reported as usable. kRepeatSecs is how long a sent request holds back another for the same
// point.
constexpr uint32_t kFreshSecs = 5;
constexpr uint32_t kRepeatSecs = 15;
constexpr uint32_t kRecentSecs = 60;

struct Pending_entry {
  uint8_t node;
  uint16_t point;
  // 0 marks a free entry, so a real request never stores 0 here.
  uint32_t sent;
};

struct Request_state {
  bool cleared = false;
  Pending_entry pending[kPending] = {};
  int last_pos = 0;
  Point_request batch[kBatch] = {};
  int batch_len = 0;
  uint32_t mps_second = 0;
  int32_t mps_count = 0;
};
Request_state S;

uint32_t Requests_now() { return uint32_t(Sdb_get(SPN(syst_current_tot_sec))); }
bool Master() { return Sdb_get(SPN(syst_io_network_status)) == 255; }
bool Requests_node_present(int node) { return Sdb_get(SPN(dbsy_node_status), 16 + 1, node) != 0; }

uint32_t Value_age(int slot, int point) {
  uint32_t stamp = uint32_t(Sdb_get(SPN(octl_generic_timestamp), slot, point));
  uint32_t now = Requests_now();
  // A stamp later than the clock, as after the clock was set back, gives the greatest age, so the
  // value counts as old and is asked for again.
  return now >= stamp ? now - stamp : 0xFFFFFFFFu;
}

void Count_request_send() {
  uint32_t now = Requests_now();
  // The finished second is published by the first send of a later one, together with the highest
  // count so far. Each message counts once, however many points it carries.
  if (now != S.mps_second) {
    Sdb_set(SPN(octl_generic_refresh_mps_old), S.mps_count);
    if (S.mps_count > Sdb_get(SPN(octl_generic_refresh_mps_old_m))) Sdb_set(SPN(octl_generic_refresh_mps_old_m), S.mps_count);
    S.mps_second = now;
    S.mps_count = 0;
  }
  ++S.mps_count;
}

// Sends function code 890 (sub-command 2) for points of one node from MMIT.
void Send_point_message(int node, const uint16_t* points, int count) {
  // Layout: sub-command, number of points, then each point high byte first, so point 300 goes out
  // as 0x01, 0x2C. count must not exceed kBatch.
  uint8_t data[2 + 2 * kBatch];
  data[0] = 2;
  data[1] = uint8_t(count);
  for (int i = 0; i < count; ++i) {
    data[2 + 2 * i] = uint8_t(points[i] >> 8);
    data[3 + 2 * i] = uint8_t(points[i]);
  }
  Send_task_msg(uint16_t(this_74_addr * 256 + node), data, uint8_t(2 + 2 * count),
                uint16_t(this_unit_addr * 256 + MMIT), FC_NODE_GN, 0, 2);
  Count_request_send();
}

// Gives up after BUFFER_WAIT_TRIES attempts, unlike Wait_for_buffer, so callers must handle
// nullptr.
Task_msg* Requests_wait_buffer(const char* who) {
  Task_msg* m = nullptr;
  for (int i = 0; i < BUFFER_WAIT_TRIES; ++i) {
    if (Get_buffer(0, &m)) return m;
    m = nullptr;
    Task_delay(0, 0, 1);
  }
  Debug_printf("ERROR: %s: no message buffer, message dropped\n", who);
  return nullptr;
}

}  // namespace

void Node_requests_reset() {
  S = Request_state{};
  g_iLastRequestedOctl = 0;
  g_iLastRequestedParm = 0;
}

// Returns 1 when the stored value is less than 60 seconds old, whether or not a new one was
// requested. At an age of 3 it returns 1 and asks nothing; at 20 it asks and returns 1; at 90 it
// asks and returns 0.
int Request_point_value_now(int node, int point, int slot) {
  if (!Master()) return 0;
  if (!S.cleared) {
    std::memset(S.pending, 0, sizeof S.pending);
    S.cleared = true;
  }
  if (slot == 0 || node == 0 || point == 0 || !Requests_node_present(node)) return 0;
  uint32_t age = Value_age(slot, point);
  if (age < kFreshSecs) return 1;
  uint32_t now = Requests_now();
  bool recent_request = false;
  for (auto& e : S.pending)
    if (e.node == node && e.point == point && e.sent != 0 && now - e.sent < kRepeatSecs) recent_request = true;
  if (!recent_request) {
    int found = -1;
    // Starts at the entry used last and goes round, taking the first that is free or at least 15
    // seconds old. When all 100 are younger, the request is dropped, which caps single requests at
    // 100 per 15 seconds.
    for (int k = 0; k < kPending; ++k) {
      int i = (S.last_pos + k) % kPending;
      if (S.pending[i].sent == 0 || now - S.pending[i].sent >= kRepeatSecs) {
        found = i;
        break;
      }
    }
    if (found >= 0) {
      S.last_pos = found;
      S.pending[found] = Pending_entry{uint8_t(node), uint16_t(point), now ? now : 1};
      // During a communication test nothing is sent; the request time is stored instead.
      if (Sdb_get(SPN(syst_comm_test)) != 0) {
        Sdb_set(SPN(octl_generic_refresh_reqtime), int32_t(now), slot, point);
      } else {
        uint16_t p = uint16_t(point);
        Send_point_message(node, &p, 1);
      }
    }
  }
  return age < kRecentSecs ? 1 : 0;
}

void Send_point_requests(const Point_request* batch, int count) {
  if (!batch || count <= 0) return;
  if (count > kBatch) count = kBatch;
  bool test = Sdb_get(SPN(syst_comm_test)) != 0;
  uint32_t now = Requests_now();
  int i = 0;
  while (i < count) {
    // Collects neighbouring entries of the same node into one message. The batch is not sorted, so
    // nodes 5, 5, 7, 5 give three messages.
    int j = i;
    uint16_t points[kBatch];
    int n = 0;
    while (j < count && batch[j].node == batch[i].node) points[n++] = batch[j++].point;
    if (test) {
      Sdb_set(SPN(octl_generic_refresh_reqtime), int32_t(now), batch[j - 1].node_slot, batch[j - 1].point);
    } else {
      for (int k = i; k < j; ++k) Sdb_set(SPN(octl_generic_tx_timestamp), int32_t(now), batch[k].node_slot, batch[k].point);
      Send_point_message(batch[i].node, points, n);
    }
    i = j;
  }
}

void Request_point_value(int node, int point, int slot, int send_now) {
  // In the first 120 seconds after start, or when not master, a flush is ignored too and the batch
  // stays as it is.
  if (uint32_t(Sdb_get(SPN(syst_current_on_sec))) < 120 || !Master()) return;
  // With send_now set, the point arguments are ignored and only the gathered batch goes out.
  if (send_now) {
    if (S.batch_len > 0) Send_point_requests(S.batch, S.batch_len);
    S.batch_len = 0;
    return;
  }
  if (slot == 0 || node == 0 || point == 0 || !Requests_node_present(node)) return;
  if (Sdb_get(SPN(octl_generic_refresh_skip)) != 0 && Value_age(slot, point) < kFreshSecs) {
    // Skipped requests are counted per slot.
    Sdb_set(SPN(octl_gn_poll_skip_cnt), Sdb_get(SPN(octl_gn_poll_skip_cnt), slot) + 1, slot);
    return;
  }
  for (int i = 0; i < S.batch_len; ++i)
    if (S.batch[i].node == node && S.batch[i].point == point) return;
  if (S.batch_len < kBatch) S.batch[S.batch_len++] = Point_request{uint8_t(node), uint16_t(point), uint16_t(slot)};
  g_iLastRequestedOctl = slot;
  g_iLastRequestedParm = point;
  // A full batch leaves at once, so there is room for another point on the next call. In a
  // communication test each point is handled immediately.
  if (S.batch_len >= kBatch || Sdb_get(SPN(syst_comm_test)) != 0) {
    Send_point_requests(S.batch, S.batch_len);
    S.batch_len = 0;
  }
}

// list needs room for 16 values; either pointer may be null.
void Snmp_code_list(uint32_t* list, int* count) {
  static constexpr uint32_t kCodes[16] = {0x10000, 0x10001, 0x10002, 0x10003, 0x10004, 0x10007, 0x1000A, 0x1000B,
                                          0x1000C, 0x1000D, 0x1000E, 0x3000A, 0x3000B, 0x3000C, 0x3000D, 0x3000E};
  if (list) std::memcpy(list, kCodes, sizeof kCodes);
  if (count) *count = 16;
}

int Snmp_send_codes(const uint32_t* codes, int count, int src_task, int dst_task) {
  if (count < 0) count = 0;
  // 63 codes make 2 + 4 * 63 = 254 bytes. With 64 the length would be 258, which no longer fits
  // its 8 bits.
  if (count > 63) count = 63;  // the data of one message
  uint8_t data[2 + 4 * 63];
  data[0] = 7;
  data[1] = uint8_t(count);
  for (int i = 0; i < count; ++i) {
    uint32_t c = codes ? codes[i] : 0;
    data[2 + 4 * i] = uint8_t(c >> 24);
    data[3 + 4 * i] = uint8_t(c >> 16);
    data[4 + 4 * i] = uint8_t(c >> 8);
    data[5 + 4 * i] = uint8_t(c);
  }
  int ok = Send_task_msg_ex(uint16_t(this_74_addr * 256 + dst_task), data, uint8_t(2 + 4 * count),
                            uint16_t(this_unit_addr * 256 + src_task), FC_NODE_GN, 0, 2, 3);
  return ok ? 0 : -1;
}

void Join_host_domain(const char* host, const char* domain, char* out, int size) {
  if (!out || size <= 0) return;
  std::memset(out, 0, size_t(size));
  // The dot is written even when a part is empty, which is why Send_host_name_request calls this
  // only with a domain. A result that is too long is cut and still terminated.
  std::snprintf(out, size_t(size), "%s.%s", host ? host : "", domain ? domain : "");
}

int Send_host_name_request(int, const char* host_name, int mode, int src_task, uint32_t address) {
  char domain[64];
  Sdb_gets(SPN(ethe_domain_name_stack), domain, sizeof domain);
  char full[160];
  if (domain[0])
    Join_host_domain(host_name, domain, full, sizeof full);
  else
    std::snprintf(full, sizeof full, "%s", host_name ? host_name : "");
  struct addrinfo hints{};
  hints.ai_family = AF_INET;
  struct addrinfo* res = nullptr;
  // A name that already resolves to an IPv4 address ends the request: nothing is sent and -1 is
  // returned, the same result as when no buffer is free.
  if (getaddrinfo(full, nullptr, &hints, &res) == 0) {
    freeaddrinfo(res);
    return -1;
  }
  uint8_t data[6 + 128];
  data[0] = 9;
  data[1] = uint8_t(mode);
  data[2] = uint8_t(address >> 24);
  data[3] = uint8_t(address >> 16);
  data[4] = uint8_t(address >> 8);
  data[5] = uint8_t(address);
  int len = 6;
  if (mode == 1 && host_name) {
    // At most 127 characters and the terminator follow the 6 fixed bytes, which just fills data: 6
    // + 127 + 1 = 134.
    int n = int(strnlen(host_name, 127));
    std::memcpy(data + len, host_name, size_t(n));
    len += n;
    data[len++] = 0;
  }
  int ok = Send_task_msg_ex(uint16_t(this_74_addr * 256 + SMGS), data, uint8_t(len),
                            uint16_t(this_unit_addr * 256 + src_task), FC_NODE_GN, 0, 2, 3);
  return ok ? 0 : -1;
}

void Send_to_user_connections(int fc, const uint8_t* data, int connection, int src_task, int dst_task) {
  if (Unit_type_is_82() || Sdb_get(SPN(syst_num_of_connected_units)) < 2) return;
  for (int c = 1; c <= 3; ++c) {
    // 65535 addresses all three connections. Connection c is kept at element c + 1 of the database
    // values, and 255 there means nobody is connected.
    if (connection != 65535 && connection != c) continue;
    int v = Sdb_get(SPN(syst_uconn_info), c + 1);
    if (v == 255) continue;
    Task_msg* m = Requests_wait_buffer("Send_to_user_connections");
    if (!m) return;
    int prio = (fc == FC_TIME_SET || fc == FC_UNIT_LEAVES || fc == FC_ALIVE) ? 0 : 1;
    // The stored number holds address and port together: 47 gives unit address 100 + 7 = 107 and
    // port 2, which lands in the top two flag bits as 0x80.
    Fill_msg(m, {.fc = fc, .src = this_unit_addr * 256 + src_task, .dest = (100 + v % 20) * 256 + dst_task,
                 .flags = ((v / 20 & 3) << 6) | (prio & 3), .answer = ANSWER_REQUEST});
    if (fc == FC_TIME_SET) {
      // For FC_TIME_SET, data must hold 12 bytes; the other codes read at most one.
      if (data) std::memcpy(m->data, data, 12);
      m->length = data ? 12 : 0;
    } else if (fc == FC_UNIT_LEAVES || fc == FC_ALIVE) {
      m->length = 0;
    } else if (data) {
      m->data[0] = data[0];
      m->length = 1;
    }
    Route_task_msg(m);
    if (fc == FC_UNIT_LEAVES) {
      // Once the leave message is routed, the connection is marked as logged out (7) and free
      // (255), so later calls pass it over.
      Sdb_put(SPN(syst_auth_level), 7, c + 1);
      Sdb_put(SPN(syst_uconn_info), 255, c + 1);
      Flush_global_puts();
    }
  }
}

void Send_connection_request(int fc, const uint8_t* data, int node, int code, int conn_class, int src_task,
                             int dst_task) {
  // Outstanding database puts are written out before the reset or clear message is built and
  // routed.
  if (fc == FC_RESET_REQUEST || fc == FC_CLEAR_REQUEST) Flush_global_puts();
  Task_msg* m = Requests_wait_buffer("Send_connection_request");
  if (!m) return;
  Fill_msg(m, {.fc = fc, .src = this_unit_addr * 256 + src_task, .dest = node * 256 + dst_task, .code = code,
               .flags = ((conn_class & 3) << 6) | 1, .answer = ANSWER_REQUEST});
  if (fc == FC_RESET_REQUEST || fc == FC_CLEAR_REQUEST) {
    // The peer gets a different function code from the one the caller passed, and clearing the low
    // flag bits raises the message from priority 1 to 0, as FC_UNIT_LEAVES has above.
    m->function_code = fc == FC_RESET_REQUEST ? FC_UNIT_RESETTING : FC_UNIT_CLEARING;
    m->flags = uint8_t(m->flags & ~3);
    m->data[0] = data ? data[0] : 0;
    m->length = 1;
  } else if (fc == FC_PARAM_CHANGED) {
    m->data[0] = data ? data[0] : 0;
    m->data[1] = data ? data[1] : 0;
    m->length = 2;
  } else if (fc == FC_STATUS_TEXT) {
    static constexpr unsigned kStatusPhrase[7] = {4082, 4085, 4083, 4084, 4079, 4080, 4081};
    int c = data ? data[0] : 0;
    char text[200];
    // Codes 101 to 107 choose a fixed phrase: 103 takes index 2, phrase 4083. Other values are
    // shown as a number after the copies phrase.
    if (c >= 101 && c <= 107)
      std::snprintf(text, sizeof text, "%s", Get_phrase(kStatusPhrase[c - 101]));
    else
      std::snprintf(text, sizeof text, "%s%d", Get_phrase(MPH_Number_of_copies), c);
    int n = int(std::strlen(text));
    m->data[0] = uint8_t(c);
    std::memcpy(m->data + 1, text, size_t(n) + 1);
    // The code byte, the text and its terminator: a text of 10 characters gives length 12.
    m->length = uint16_t(n + 2);
    m->flags = uint8_t(m->flags & ~3);
  } else if (data) {
    m->data[0] = data[0];
    m->length = 1;
  }
  Route_task_msg(m);
}

int First_logged_in_connection() {
  for (int e = 0; e <= 3; ++e) {
    int v = Sdb_get(SPN(syst_uconn_info), e + 1);
    // The result is the database element, 1 to 4, and not the connection number of
    // Send_to_user_connections: its connection 1 is reported as 2. 0 means nobody is logged in.
    if (v != 255 && Sdb_get(SPN(syst_auth_level), e + 1) != 7) return e + 1;
  }
  return 0;
}
