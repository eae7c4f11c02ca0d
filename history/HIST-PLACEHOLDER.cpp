// Stand-in for the history task until it is built: it releases what it receives.
#include "kernel/KERN-TASK.h"

int Hist_task(Task_msg* msg) {
  Release_buffer(msg, HIST);
  return 0;
}
