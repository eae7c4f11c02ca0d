// Stand-ins for the database-interface and remote transaction tasks until they are built.
#include "history/HISTORY.h"
#include "kernel/KERN-TASK.h"

// Of the database-interface task only the history answers are here: a request with function code
// 900 (samples) or 901 (statistics) is answered in place and returned to its sender.
int Dbif_task(Task_msg* msg) {
  if (msg->type == MSG_TASK && (msg->function_code == 900 || msg->function_code == 901) && msg->length >= 20) {
    if (msg->function_code == 900) Hist_read_samples_page(msg, 60);
    else Hist_read_page_reply(msg);
    const uint16_t to = msg->source;
    msg->source = msg->destination;
    msg->destination = to;
    Route_task_msg(msg);
    return 0;
  }
  Release_buffer(msg, DBIF);
  return 0;
}

int Offl_task(Task_msg* msg) {
  Release_buffer(msg, OFFL);
  return 0;
}
