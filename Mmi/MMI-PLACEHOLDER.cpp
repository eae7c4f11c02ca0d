// Stand-in for the operator-interface task until it is built. Of the interface's initialisation
// it does the part that the rest of the system relies on: the display-code name tables, the
// software version in this unit's row of the connection values and the text updates. Everything
// it receives is released.
#include "Database/DB.h"
#include "history/HISTORY.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"

namespace {
void Mmi_start_texts() {
  Build_mmi_name_tables();
  // This unit's row of the connection values; a controller whose connection number is not set yet
  // is connection 1, a networked unit without one has no row.
  int row = this_uconn;
  if (row < 1 || row > 4) row = unit_type == 74 ? 1 : 0;
  if (row != 0) Gl_putval(static_cast<int32_t>(text_update_version), syst_uconn_vals, row, 1);
  Apply_text_updates();
}
}  // namespace

int Mmi_task(Task_msg* msg) {
  if (msg->type == MSG_INITIALIZE) Mmi_start_texts();
  // Answers to the history screens' requests.
  if (msg->type == MSG_TASK && msg->function_code == 900) Hist_display_step(msg);
  if (msg->type == MSG_TASK && msg->function_code == 901 && hist_disp_screen == HIST_SCREEN_STATS)
    Hist_handle_remote_reply(msg);
  Release_buffer(msg, MMIT);
  return 0;
}

// No screen engine yet: no field is current.
uint8_t Mmi_current_field_kind = 0;
