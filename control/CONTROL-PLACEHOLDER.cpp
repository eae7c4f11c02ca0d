// Stand-ins for the control tasks until they are built: each releases what it receives.
#include "kernel/KERN-TASK.h"

int Hvac_task(Task_msg* msg) {
  Release_buffer(msg, HVAC);
  return 0;
}
