// Init functions of the alarm menus and the alarm logs: the log view starts on the alarms not yet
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

// The network alarm log, four entries a page; a networked unit asks its system manager for the log
// when the screen is first opened (not when it is drawn again or paged).
void Network_alarm_log_init() {
  flds_per_page = 4;
  if (unit_type == 74 || last_opened_screen == current_screen.screen) return;
  static const uint16_t codes[] = {alog_network_index, alog_network_count, alog_network_data};
  Request_controller_data(codes, 3, this_74_addr, 180);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8178, Network_alarm_log_init),
    MMI_ROW(8173, Alarm_menu_init),
    MMI_ROW(8174, Alarm_log_init),
};
}  // namespace

const Mmi_code_rows Enf_alarm_rows = {rows, sizeof rows / sizeof rows[0]};
