// Stand-ins for the database-interface and remote transaction tasks until they are built.
#include "kernel/KERN-TASK.h"

int Dbif_task(Task_msg* msg) {
  Release_buffer(msg, DBIF);
  return 0;
}

int Offl_task(Task_msg* msg) {
  Release_buffer(msg, OFFL);
  return 0;
}
