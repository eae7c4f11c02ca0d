// HIST-GATEWAY.cpp -- the task messages a unit in run mode 82 sends to its controller.
#include <cstring>

#include "history/HISTORY.h"
#include "kernel/KERN-TASK.h"

void Gateway_send_msg(int fc, const void* data, int len, int src_task, int dst_task, int conn_class) {
  if (unit_type != 82) return;
  if (len < 0 || len > MSG_DATA_SIZE) return;
  Task_msg* m = nullptr;
  for (int i = 0; i < 20 && !Get_buffer(0, &m); ++i) {
    m = nullptr;
    Task_delay(0, 0, 1);
  }
  if (!m) {
    Debug_printf("ERROR: Gateway_send_msg(%d): no message buffer\n", fc);
    return;
  }
  std::memset(m, 0, MSG_HEADER_SIZE);
  m->type = MSG_TASK;
  m->function_code = uint16_t(fc);
  m->source = uint16_t(this_unit_addr * 256 + src_task);
  m->destination = uint16_t(this_74_addr * 256 + dst_task);
  m->flags = uint8_t(((conn_class & 3) << 6) | 1);
  m->answer_code = 2;
  m->length = uint16_t(len);
  if (len > 0 && data) std::memcpy(m->data, data, size_t(len));
  Route_task_msg(m);
}
