// Requests of the operator interface to the database-interface task.
#include "Mmi/MMI-EXT.h"
#include "Mmi/MMI-STATUS.h"
#include "kernel/KERN-TASK.h"

void Request_clear_database() {
  constexpr unsigned Requesting_clear_database = 4040;
  constexpr int Clear_database = 825, Mmit = 201, Dbif = 200;
  Show_message_phrase(Requesting_clear_database);
  // The request waits for a free message buffer, a tick at a time, for at most 5 seconds.
  for (int tries = 0; tries < 50; tries++) {
    if (Send_task_msg(uint16_t(this_74_addr << 8 | Dbif), nullptr, 0, uint16_t(this_unit_addr << 8 | Mmit),
                      Clear_database, 0, 2))
      return;
    Task_delay(0, 0, 1);
  }
  Debug_printf("ERROR: Request_clear_database: no message buffer\n");
}
