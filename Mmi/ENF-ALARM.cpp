// Init functions of the alarm menus and the alarm log: the log view starts on the alarms not yet
// acknowledged, and the log is drawn again on every display pass so that new entries show at once.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {

void Alarm_menu_init() { Gl_putval(0, list_dim1); }
void Alarm_log_refresh(int) { Raise_refresh(4); }
void Alarm_log_init() {
  flds_per_page = 4;
  if (!dialog_screen) Screen_refresh_callback = Alarm_log_refresh;
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8173, Alarm_menu_init),
    MMI_ROW(8174, Alarm_log_init),
};
}  // namespace

const Mmi_code_rows Enf_alarm_rows = {rows, sizeof rows / sizeof rows[0]};
