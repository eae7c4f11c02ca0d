// Routing of task messages by destination unit address: to a task of this controller, or to the
// driver task that carries the message to another unit.
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"

int32_t Route_host_network_type = 0;
int32_t Route_io_network_status = 0;

namespace {
// The two settings come from the database once it has started, else from the mirrors.
int32_t Host_network_type() {
  return Msg_db_started ? Sdb_value(SPN(ethe_host_network_type)) : Route_host_network_type;
}
int32_t Io_network_status() {
  return Msg_db_started ? Sdb_value(SPN(syst_io_network_status)) : Route_io_network_status;
}
int Host_network_driver() { return Host_network_type() != 0 ? R485 : ETHL; }

int Deliver(Task_msg* msg, int task_id) {
  Count_sent_msg(msg, task_id);
  return ajsend(task_id, Msg_send_priority(msg), &msg);
}

// Driver by the connection class of the message: 0 R232, 1 and 2 ETHR, 3 MODM.
int Driver_of_class(int conn_class) {
  if (conn_class == 0) return R232;
  if (conn_class == 3) return MODM;
  return ETHR;
}
}  // namespace

int Route_task_msg(Task_msg* msg) {
  if (!msg) return Release_buffer(nullptr, 0);
  const int d = msg->destination;
  const int node = d / 256;
  int local = d - this_unit_addr * 256;
  const int conn_class = Msg_conn_class(msg);

  if (unit_type == 82 && (local < TASK_ID_FIRST || local > TASK_ID_LAST)) {
    if (node == 200) return Release_buffer(msg, d % 256);
    return Deliver(msg, Driver_of_class(conn_class));
  }
  if (local >= 0 && local <= 199) local = IOID;

  switch (local) {
    case DBIF: case MMIT: case LITE: case HVAC: case REFR: case HIST: case RTIM: case SMON: case ALRM:
    case R232: case MODM: case OFFL: case BOOL: case DEML: case ETHR: case SMGS: case MBMG: case FTPC:
    case RFMG: case EALM:
      return Deliver(msg, local);
    case KEYB:
      Count_sent_msg(msg, KEYB);
      return Release_buffer(msg, KEYB);
    case R485: case ETHL:
      return Deliver(msg, Host_network_driver());
    case IOID:
      if (const int32_t status = Io_network_status(); status == 255 || status == 253)
        return Deliver(msg, IOID);
      Count_sent_msg(msg, IOID);
      return Release_buffer(msg, IOID);
    default:
      break;
  }

  if (unit_type == 82) return Release_buffer(msg, d % 256);
  if (node >= 0 && node <= 9) return Deliver(msg, Host_network_driver());
  if (d == 0xC900) return Deliver(msg, DBIF);
  if (d == 0xCA00 || d == 0xCB00) {
    if (conn_class == 1 || conn_class == 2 || d == 0xCB00) return Deliver(msg, ETHR);
    return Deliver(msg, Driver_of_class(conn_class));
  }
  if (node >= 100 && node <= 129) {
    if (node % 20 == this_74_addr) {
      if (msg->source / 256 != this_74_addr && msg->function_code != FC_CONTROLLER_LIST) {
        Note_node_version(msg);
      }
      const int cls = Msg_conn_class(msg);  // the version table may have changed it
      if (cls == 1 || cls == 2 || node >= 120) return Deliver(msg, ETHR);
      return Deliver(msg, Driver_of_class(cls));
    }
    return Deliver(msg, Host_network_driver());
  }
  if (node == 200) return Deliver(msg, Host_network_driver());
  Count_msg_trashed_by_router();
  return Release_buffer(msg, local);
}

namespace {
// Data values inside this controller are in host order (low byte first); the drivers convert
// them for the link.
int32_t Get_s32(const uint8_t* p) {
  return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
uint16_t Get_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The node version table syst_74_version_info: per host-network node 0..9 the version, the
// connection class remembered for classes 0 and 1, the one remembered for classes 2 and 3.
// nullptr when the database has not started or the dictionary does not give the table that shape.
uint8_t* Version_table() {
  static uint8_t* const table = [] {
    int count = 0;
    uint8_t* s = Sdb_int32_storage(SPN(syst_74_version_info), &count);
    return count >= 10 * 3 ? s : nullptr;
  }();
  return Msg_db_started ? table : nullptr;
}
}  // namespace

void Note_node_version(Task_msg* msg) {
  const int src_node = msg->source / 256;
  if (src_node < 0 || src_node > 9) return;
  uint8_t* const table = Version_table();
  if (!table) return;
  const int row = src_node * 3;
  if (msg->function_code == FC_PARAMS && msg->length == 16 && Get_u16(msg->data + 2) == 1001) {
    const int32_t version = Get_s32(msg->data + 12) % 100000;
    Sdb_int32_store(table, row, version);
    const int cls = Msg_conn_class(msg);
    if (version < 2000) {
      Sdb_int32_store(table, row + (cls <= 1 ? 1 : 2), cls);
    } else {
      Sdb_int32_store(table, row + 1, 0);
      Sdb_int32_store(table, row + 2, 0);
    }
    return;
  }
  if (Sdb_int32_load(table, row) < 2000) {
    const int cls = Msg_conn_class(msg);
    const int32_t replace = Sdb_int32_load(table, row + ((cls & 2) == 0 ? 1 : 2));
    msg->flags = static_cast<uint8_t>((msg->flags & 0x3F) | ((replace & 3) << 6));
  }
}
