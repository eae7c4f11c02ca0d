// Init functions of the alarm menus and the alarm logs: the log view starts on the alarms not yet
// acknowledged, and the log is drawn again on every display pass so that new entries show at once;
// the monitoring alarms of one case; the alarm configuration lists and the reset of the list
// selection when the alarm configuration menu opens.
#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALARMS.h"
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

// The monitoring alarms of the context's case that pass the open list's filter, newest first.
void Alarm_log_init_mntr() {
  flds_per_page = 4;
  Db_putval(0, list_count);
  const int count = Db_getval(alog_count), filter = Db_getval(list_dim1);
  int slot = Db_getval(alog_cursor) - 1, rows = 0;
  if (slot < 0) slot = 249;
  for (int step = 0; step < count; ++step, slot = slot == 0 ? 249 : slot - 1) {
    const int x = slot + 1;
    if (!Case_monitoring_alarm(x) || !Alarm_in_view(x, filter)) continue;
    Db_putval(slot, list_pnum, ++rows);  // the log index (0-based), as the log lines read it
    Db_putval(rows, list_count);
  }
  if (!dialog_screen) Screen_refresh_callback = Alarm_log_refresh;
}

// The alarm settings of the object the menu chose; a door controller's evaporator screen chooses
// its controller first.
void Alarm_cfg_init() {
  const unsigned screen = Screen_code_of(current_screen.screen);
  if (screen == SCN_01_1096) {
    Db_putval(22, list_class);
    Db_putval(5, list_type, 1);
    const int dcu = Db_getval(rfdc_addr, cur_dim[DK_SG], cur_dim[DK_CT], 1);
    Db_putval(dcu, list_bpindex, 1);
    Db_putval(dcu, list_dim1);
  }
  Alarm_auto_config();
  const bool four = screen == SCN_04_1100 || screen == SCN_04_1111 || screen == SCN_06_0805;
  flds_per_page = Db_getval(list_class) == 12 ? 8 : four ? 4 : 5;
}
void Alarm_cfg_hvac_menu_init() { flds_per_page = 16; }
// The alarm configuration menu starts from an empty list selection.
void Reset_list_fields() { Db_default_prefix("list_"); }

// The alarm lines of the rack's cases: a sensor line per temperature sensor of a standard circuit,
// a line per case controller of a controller circuit, the subcooler line of the other circuits.
void Alarm_evap_list_init() {
  flds_per_page = 16;
  int rows = 0;
  int32_t dl[230] = {};
  dl[DK_RK] = cur_dim[DK_RK];
  auto row = [&rows](int a1, int a2, int a3, int type, int point) {
    ++rows;
    Db_putval(a1, list_arg1, rows);
    Db_putval(a2, list_arg2, rows);
    Db_putval(a3, list_arg3, rows);
    Db_putval(type, list_type, rows);
    Db_putval(point, list_bpindex, rows);
  };
  const int groups = Db_getval(refr_num_of_sctn_grps_per_rack, cur_dim[DK_RK]);
  for (int g = 1; g <= groups && rows < 600; ++g) {
    const int sg = Get_rack_sctn_grp(dl, g);
    if (sg < 1) continue;
    for (int c = 1; c <= Db_getval(rfct_num_of_circuits, sg) && rows < 590; ++c) {
      const int type = Db_getval(rfct_type, sg, c);
      if (type == 0) {
        for (int a = 1; a <= Dim_kind[DK_CA].size; ++a) row(sg, c, a, 0, Db_getval(rfct_case_temp, sg, c, a));
      } else if (type == 2) {
        if (Db_getval(rf16_type, sg, c) == 2) continue;
        for (int e = 1; e <= Db_getval(rf16_num_of_vqc161s_in_circ, sg, c); ++e) row(sg, c, 0, 2, Db_getval(rf16_addr, sg, c, e));
      } else if (type < 3 || type > 6) {
        // Subcoolers are kept per suction group: the row names the group beside the subcooler.
        const int sub = Db_getval(rfct_subc_index, sg, c);
        row(sub, sg, 0, type, Db_getval(rfsc_temp, sg, sub));
      }
    }
  }
  Db_putval(rows, list_count);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8178, Network_alarm_log_init),
    MMI_ROW(8173, Alarm_menu_init),
    MMI_ROW(8174, Alarm_log_init),
    MMI_ROW(8317, Alarm_log_init_mntr),
    MMI_ROW(8175, Alarm_cfg_init),
    MMI_ROW(8177, Alarm_cfg_hvac_menu_init),
    MMI_ROW(8176, Alarm_evap_list_init),
    MMI_ROW(8179, Reset_list_fields),
};
}  // namespace

const Mmi_code_rows Enf_alarm_rows = {rows, sizeof rows / sizeof rows[0]};
