// HIST-GATEWAY.cpp -- the short notices a unit in run mode 82 sends to a database-interface task.
#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "history/HIST-INT.h"
#include "history/HISTORY.h"
#include "kernel/KERN-TASK.h"

namespace {
// Notices sent at send priority 0; every other goes at 1.
bool Low_priority(int fc) { return fc == FC_TIME_SET || fc == FC_UNIT_LEAVES || fc == FC_ALIVE || fc == FC_CLEAR_DATABASE || fc == FC_HARDWARE_RESET; }
}  // namespace

Task_msg* Hist_wait_buffer(int retry_ms) {
  Task_msg* m = nullptr;
  while (!Get_buffer(0, &m)) {
    m = nullptr;
    Task_delay(0, 0, int(Ms_to_ticks(uint32_t(retry_ms))));
  }
  std::memset(m, 0, MSG_HEADER_SIZE);
  m->type = MSG_TASK;
  return m;
}

void Gateway_send_msg(int fc, const void* data, int src_task, int dst_task, int aux) {
  if (unit_type != 82) return;
  Task_msg* m = Hist_wait_buffer(100);
  Fill_task_msg(m, uint16_t(fc), uint16_t(this_unit_addr * 256 + src_task), uint16_t(this_74_addr * 256 + dst_task), 0,
                0, Low_priority(fc) ? 0 : 1, 2, nullptr, 0);
  m->aux = uint16_t(aux & 7);
  const uint8_t* d = static_cast<const uint8_t*>(data);
  int len = 0;
  switch (fc) {
    case FC_TIME_SET: len = d ? 12 : 0; break;
    case FC_UNIT_LEAVES: case FC_ALIVE: case FC_CLEAR_DATABASE: case FC_HARDWARE_RESET: len = 0; break;
    case FC_UPLOAD_CONNECT:
      // The version number of the database image header.
      {
        const uint32_t v = Hdr_get32(HDR_VERSION);
        std::memcpy(m->data, &v, 4);
      }
      len = 4;
      d = nullptr;
      break;
    case FC_UPLOAD_ACK: len = d ? (d[0] == 1 ? 3 : 1) : 0; break;
    default: len = d ? 1 : 0; break;
  }
  if (d && len > 0) std::memcpy(m->data, d, size_t(len));
  m->length = uint16_t(len);
  Route_task_msg(m);
}
