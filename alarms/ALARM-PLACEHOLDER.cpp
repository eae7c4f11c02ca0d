// Stand-in for the alarm task until it is built: it releases what it receives.
#include "kernel/KERN-TASK.h"

int Alrm_task(Task_msg* msg) {
  Release_buffer(msg, ALRM);
  return 0;
}
