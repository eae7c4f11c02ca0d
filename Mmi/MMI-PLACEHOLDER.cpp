// Stand-in for the operator-interface task until it is built: it releases what it receives.
#include "kernel/KERN-TASK.h"

int Mmi_task(Task_msg* msg) {
  Release_buffer(msg, MMIT);
  return 0;
}
