// Least of the gateway link until the remote links exist: the network form is handed to a sink
// (nothing by default) and the buffer is released.
#include "remote/DDE-LINK.h"

#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"

void (*Dde_link_sink)(const uint8_t* data, int size) = nullptr;

void SendViaDDE(Task_msg* msg, int task_id) {
  if (!msg) return;
  uint8_t form[MSG_NET_HEADER_SIZE + MSG_DATA_SIZE];
  int n = Msg_to_network(msg, form, sizeof form);
  if (n > 0 && Dde_link_sink) Dde_link_sink(form, n);
  Release_buffer(msg, task_id);
}

void Dde_receive_msg(const uint8_t* data, size_t size) {
  Task_msg* m = Msg_from_network(data, size);
  if (!m) return;
  Octl_extract(m, 1);
  Route_task_msg(m);
}
