// Stand-ins for the control tasks until they are built: each releases what it receives.
#include "kernel/KERN-TASK.h"

int Refr_task(Task_msg* msg) {
  Release_buffer(msg, REFR);
  return 0;
}
int Hvac_task(Task_msg* msg) {
  Release_buffer(msg, HVAC);
  return 0;
}
