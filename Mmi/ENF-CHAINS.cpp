// Init functions of configuration, schedule and menu screens: whether a page chain goes on and to
// which screen, how many list items a page holds, the object indexes of the page shown, fields
// adapted to the configuration (schedules of the duration kind, the sensor a condenser is run
// by, the oil point a page shows), the menu cells of the refrigeration menu, the log-on screen's
// entry state, the text lines of the opening and yes/no screens, and the question whether to
// start history collection.
#include <cstring>

#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"
#include "kernel/KERN-SMON.h"

namespace {
using mmi_field::Screen_code;

constexpr int DURATION_SCHEDULE = 11;

using mmi_field::V;
bool Assigned(int pnum) { return Db_checkbp(pnum, DIMLIST, cur_dim) != 0; }
void Set_next_page(uint16_t screen) { Mmi_screen_hdr.next_page = screen; }
int Var_count() { return Mmi_screen_hdr.var_count < MAX_VAR_FIELDS ? Mmi_screen_hdr.var_count : MAX_VAR_FIELDS; }
// The chain ends once the pages shown so far hold n items.
void End_at(int n) {
  if ((page_num - page_offset) * flds_per_page >= n) Set_next_page(0);
}
void Per_page(int n, bool from_here) {
  if (from_here) page_offset = 0;
  flds_per_page = n;
}

// ---- Refrigeration ----

bool Kwd_drive() { return Assigned(rfcp_kwd_comp) && V(rfcp_inv_cntl_type) == 2; }
void Set_WCC_next_cfg_pg() { Set_next_page(V(rfcd_wcc_ctrl_cooling_tower) ? SCN_01_1056 : 0); }
void Set_pg_dn_comp_status() {
  Set_next_page(0);
  if (Assigned(rfcp_bitz) && V(rfcp_proof_type) == 3) Set_next_page(SCN_01_0118);
  else if (Kwd_drive()) Set_next_page(SCN_01_0116);
}
void Stop_pg_dn_no_kwd() {
  if (!Kwd_drive()) Set_next_page(0);
}
void Prepare_night_setback() {
  Per_page(2, true);
  End_at(V(rfsg_num_of_setbk_scheds));
}
void Config_circuits() {
  Per_page(10, true);
  const int circuits = V(rfct_num_of_circuits);
  total_pages = (circuits + 9) / 10;
  if (page_num >= 2)
    for (int i = 0; i < Var_count(); ++i)
      if (screen_v_flds[i].p == rfct_type && screen_v_flds[i].o == 1) {
        Mmi_screen_hdr.start = uint8_t(i);
        break;
      }
  if (circuits - 1 < page_num * 10) Set_next_page(0);
}
// The circuits of a pack (or drive) controller: the circuit pages of Config_circuits without its
// cursor step, and the device choices of that category (category word 1 bit `bit`) offered.
void Chain_device_choices(int bit, bool set_type) {
  int n = 0;
  for (int i = 0, count = Db_getval(octl_generic_devlist_num); i < count && n < 255; ++i) {
    const bool fits = (Db_getval(octl_generic_devlist_category, i + 1, 1) >> bit) & 1;
    if (fits && Db_getval(octl_generic_devlist_show, i + 1)) Gl_putval(i, octl_generic_list_idx, BPINDEX, ++n);
  }
  Gl_putval(n, octl_generic_list_num, BPINDEX, 1);
  if (set_type) Gl_putval(1, octl_generic_list_type, BPINDEX, 1);
}
void Pack_circuit_pages() {
  group_selection = 0;
  Per_page(10, true);
  const int circuits = V(rfct_num_of_circuits);
  total_pages = (circuits + 9) / 10;
  if (circuits - 1 < page_num * 10) Set_next_page(0);
}
void Config_pack_circuits() {
  Pack_circuit_pages();
  Chain_device_choices(0, true);
}
void Config_drive_circuits() {
  Pack_circuit_pages();
  Chain_device_choices(5, false);
}
// An air handler's fan: a control method 1 unit has the one- and two-speed fans only.
void Prepare_AH_fan_cnfg() {
  if (V(hvac_cntl_mthd) != 1) return;
  if (V(hvfn_fan_type) > 1) Gl_putval(0, hvfn_fan_type, DIMLIST, cur_dim);
  for (int i = 0; i < Var_count(); ++i) {
    Variable_field& f = screen_v_flds[i];
    const unsigned list = f.phrase ? f.phrase : unsigned(Db_list_id_of_pnum(f.p, 0));
    if (f.t == FT_LI && list == LIS_FAN_TYPE) {
      f.phrase = LIS_FAN_TYPE_AHU;
      break;
    }
  }
}
// ---- Lighting zone list -------------------------------------------------------------------------------
// Whether the node behind a point of `kind` answers: a remote I/O address by its module's state,
// any other by its node's.
int Point_node_online(int kind, int point) {
  if (point <= 0) return 0;
  Bdpt bp;
  Bdpt_decode(&bp, kind, point);
  if (bp.kind == 255) return 0;
  if (bp.module >= 1 && bp.module <= 9) return Db_getval(dbsy_node_status_rco, bp.addr, bp.module) != 0;
  return Db_getval(dbsy_node_status, bp.kind + 1, bp.addr) != 0;
}
// Each zone with its dimmer and what switches it (its relays, or the circuits of the light or
// breaker panels mapped to it), sixteen rows a page.
void Init_lite_zone_list_screen() {
  page_offset = 0;
  flds_per_page = 16;
  int rows = 0;
  auto Row = [&rows](int nodetype, int zone, int a2, int a3, int level) {
    if (rows >= 600) return;
    ++rows;
    Db_putval(nodetype, list_nodetype, rows);
    Db_putval(zone, list_arg1, rows);
    Db_putval(a2, list_arg2, rows);
    Db_putval(a3, list_arg3, rows);
    Db_putval(level, list_level, rows);
  };
  constexpr int CIRCUITS = 42;
  const int zones = Db_getval(lite_num_of_zones);
  // The site's panel counts.
  const int panels = Db_getval(lite_num_of_panels), breaker_panels = Db_getval(lite_num_of_cutlers);
  for (int z = 1; z <= zones && z <= 25; ++z) {
    Row(255, z, 0, 0, 0);
    if (Db_getval(lite_dimmer_enable, z)) {
      const int dimmer = Db_getval(lite_dimmer, z);
      Row(3, z, 0, dimmer, Point_node_online(3, dimmer));
    }
    switch (Db_getval(lite_zone_type, z)) {
      case 1:
        for (int r = 1; r <= Db_getval(lite_num_of_relays, z) && r <= 6; ++r) {
          const int relay = Db_getval(lite_zone_relays, z, r);
          Row(1, z, r, relay, Point_node_online(1, relay));
        }
        break;
      case 0:
        for (int k = 1; k <= panels && k <= 8; ++k) {
          const int online = Point_node_online(7, Db_getval(lite_panel_addr, k));
          for (int c = 1; c <= CIRCUITS; ++c)
            if (Db_getval(lite_powerlink_zone, k, c) >> 3 == z) Row(7, z, k, c, online);
        }
        break;
      case 2:
        for (int k = 1; k <= breaker_panels && k <= 5; ++k) {
          const int online = Point_node_online(14, Db_getval(lite_ch_addr, k));
          for (int c = 1; c <= CIRCUITS; ++c)
            if (Db_getval(lite_cutler_zone, k, c) >> 3 == z) Row(14, z, k, c, online);
        }
        break;
    }
  }
  Db_putval(rows, list_count);
  if (page_num * 16 >= rows) Set_next_page(0);
}

void Config_161_circuits() {
  if (V(rf16_defr_cntl) == 0) Set_next_page(SCN_01_1031);
  else if (V(rf16_type) == 0) Set_next_page(SCN_01_1043);
}
void Set_subcooler_dim() { cur_dim[DK_SC] = V(rfct_subc_index); }
void Prepare_for_defrost_setup() { Set_next_page(V(rfct_advanced_defrost) ? SCN_01_1058 : SCN_01_1045); }
void ChkIfShutdownSchedNext() { Set_next_page(V(rfct_shut_num_of_scheds) ? SCN_01_1044 : SCN_01_1042); }
// The automatic alarm configuration of one point of the context's case.
void Auto_alarm_config(int nodetype, int cls, int point) {
  Db_putval(nodetype, list_nodetype, 1);
  Db_putval(cls, list_class);
  Db_putval(1, list_count);
  cur_dim[DK_CA] = 1;
  Db_putval(V(rfct_type), list_type, 1);
  Db_putval(point, list_bpindex, 1);
  Db_putval(cls == 9 ? cur_dim[DK_SG] : point, list_dim1);
  Db_putval(cur_dim[DK_SG], list_arg1, 1);
  Db_putval(cur_dim[DK_CT], list_arg2, 1);
  Db_putval(cur_dim[DK_CA], list_arg3, 1);
  Alarm_auto_config();
}
void Prepare_for_74evap_shutdowns() {
  ChkIfShutdownSchedNext();
  cur_dim[DK_CA] = 1;
  Auto_alarm_config(2, 9, V(rfct_case_temp));
}
void Prepare_74evap_shutdown_sched() {
  Per_page(2, false);
  if ((page_num - page_offset) * 2 >= V(rfct_shut_num_of_scheds)) Set_next_page(SCN_01_1042);
}
void Prepare_161_lite_sched() {
  Per_page(2, false);
  if ((page_num - page_offset) * 2 < V(rf16_lite_num_of_scheds)) return;
  Set_next_page(SCN_01_1050);
  cur_dim[DK_CA] = 1;
  Auto_alarm_config(4, 0, V(rf16_addr));
}
void Allow_pg_dn_on_dump_sched() {
  if (!Eval_cond_code(VIF_Dump_on_schedule)) Set_next_page(0);
}
void Prepare_evap_cond_sched() {
  Per_page(4, false);
  End_at(V(rfcd_evap_dump_vlv_num_scheds));
}
void Init_single_comp_config() {
  cur_dim[DK_CT] = cur_dim[DK_CP] = cur_dim[DK_SG] = cur_dim[DK_RK] = 1;
  Per_page(10, false);
}

// Condenser set-points by pressure or, for a condenser run by temperature, by temperature.
void Update_sensor_type() {
  const int sensor = V(rfcd_cntl_sensor_type);
  if (sensor == 1 || sensor == 4) return;
  for (int i = 0; i < Var_count(); ++i) {
    uint16_t& p = screen_v_flds[i].p;
    if (p == rfcd_target_dsch_psi_sp) p = rfcd_target_temp;
    else if (p == rfcd_fan_co_sp) p = rfcd_fan_co_sp_dleg;
    else if (p == rfcd_fan_ci_sp) p = rfcd_fan_ci_sp_dleg;
  }
}
void Update_sensor_and_pg_dn() {
  Update_sensor_type();
  if (Screen_code() != SCN_01_1033) return;
  if (Eval_cond_code(VIF_Condenser_evaporative)) Set_next_page(SCN_01_1037);
  else if (V(rfcd_fan_style) == 1)
    Set_next_page(Eval_cond_code(VIF_Ctrl_method_cutin_cutout) ? SCN_01_1036 : SCN_01_1034);
  else Set_next_page(SCN_01_1034);
}
void Init_evap_cond_water_pump_stat() {
  static const int fan_pages[3] = {1, 0, 2};
  const int style = V(rfcd_fan_style);
  int f = style >= 0 && style <= 2 ? fan_pages[style] : 0;
  f += (V(rfcd_inv_cntl_type) == 2) + (V(rfcd_cntl_sensor_type) == 3);
  cur_dim[DK_PP] = page_num - f - 1;
}
void Init_evap_cond_fan_stat() {
  cur_dim[2] = cur_dim[DK_FN] = page_num - 1 - (V(rfcd_cntl_sensor_type) == 3) - (V(rfcd_inv_cntl_type) == 2);
  Update_sensor_type();
}
// The oil points below the compressor lines: pump, fan, then heater pages.
void Set_oil_focus() {
  const int point = page_num == 1 ? rfcp_oil_pump : page_num == 2 ? rfcp_oil_fan : rfcp_oil_htr;
  for (int i = 0; i < Var_count(); ++i)
    if (screen_v_flds[i].r >= 12 && screen_v_flds[i].b > 1800) screen_v_flds[i].b = uint16_t(point);
}
// A floating suction set-point from a node address (an integer) or from a board point.
void Prepare_floating_suction() {
  const int kind = V(rfsg_float_on_type);
  for (int i = 0; i < Var_count(); ++i) {
    Variable_field& f = screen_v_flds[i];
    if (f.p != rfsg_float_on_bdpt) continue;
    const int32_t held = V(rfsg_float_on_bdpt);
    if (kind == 2) {
      f.t = FT_IN;
      f.w = 2;
      if (held < 1 || held > 199) Db_putval(0, rfsg_float_on_bdpt, DIMLIST, cur_dim);
    } else if (kind == 1 || kind == 3) {
      if (kind == 1 && held >= 65001 && held <= 65096) Db_putval(0, rfsg_float_on_bdpt, DIMLIST, cur_dim);
      f.t = FT_BD;
      f.w = 6;
      const int32_t now = V(rfsg_float_on_bdpt);
      if (now >= 1 && now <= 199) Db_putval(0, rfsg_float_on_bdpt, DIMLIST, cur_dim);
    }
  }
  if (Eval_cond_code(VIF_Two_stage_control_disabled)) Set_next_page(SCN_01_1017);
}
// The racks and their suction groups, row by row: rack left, its groups right, an empty row after.
void Prepare_refrig_menu_cells() {
  for (int c = 1; c <= 31; ++c) mmi_cells[c] = 0;
  int row = 0;
  const int racks = Db_getval(refr_num_of_racks);
  for (int l = 1; l <= racks && row < 15; ++l) {
    const int rack = Rack_physical_index(l);
    mmi_cells[1 + row] = rack;
    int32_t dl[230] = {};
    dl[DK_RK] = rack;
    const int groups = Db_getval(refr_num_of_sctn_grps_per_rack, rack);
    for (int g = 1; g <= groups; ++g, ++row)
      if (16 + row <= 31) mmi_cells[16 + row] = Get_rack_sctn_grp(dl, g);
    if (groups == 0) ++row;
    ++row;  // the empty row after the rack
  }
}
// The compressor shown first, unless a rack overview chose one; then the neutral-zone page.
void Init_compressor_stat_screen() {
  const Screen_record* prev = previous_screen;
  const unsigned from = prev ? Screen_code_of(prev) : 0;
  if (from != SCN_01_0801 && from != SCN_01_0802 && from != SCN_01_0803) cur_dim[DK_CP] = 1;
  if (Mmi_void_fn neutral_zone = Mmi_code_function(ENF_Set_pgdn_to_neutral_zone_cfg)) neutral_zone();
}

// Condenser status pages: paired fans show one line per pair (odd lines become the pair, even
// lines are hidden); the rack overviews list the suction group's circuits again.
void Init_condenser_stat_screen() {
  const unsigned screen = Screen_code();
  if (screen == SCN_02_0703 || screen == SCN_02_0704 || screen == SCN_01_1301 || screen == SCN_01_1302) return;
  if (V(rfcd_air_paired_fans))
    for (int i = 0; i < Var_count(); ++i) {
      Variable_field& f = screen_v_flds[i];
      if (f.phrase != ICO_CONDENSER_FAN || !f.N || f.t == FT_ME) continue;
      if (f.o % 2) f.o = uint16_t((f.o + 1) / 2);
      else f.cond = VIF_no_func;
    }
  if (screen < SCN_01_0801 || screen > SCN_01_0804) return;
  const int sg = cur_dim[DK_SG], circuits = Db_getval(rfct_num_of_circuits, sg);
  int row = 0;
  for (int c = 1; c <= circuits && row < EVAP_LIST_ROWS - 1; ++c, ++row) {
    const int type = Db_getval(rfct_type, sg, c);
    Evap_list[row] = Evap_list_entry{uint8_t(type), uint8_t(sg), uint8_t(c), uint8_t(type == 1 ? 0 : 1), 0};
  }
  Evap_list[row].type = 255;
}
void Prepare_overview_screen() { Init_condenser_stat_screen(); }
void Set_condenser_and_fan() {
  const unsigned screen = Screen_code();
  if (screen == SCN_01_0312 && Get_screen_in_history(SCN_01_1308)) return;
  if (screen == SCN_02_0703 || screen == SCN_02_0704) {
    cur_dim[DK_SCCF] = 1;
    return;
  }
  const Screen_record* prev = previous_screen;
  const unsigned from = prev ? Screen_code_of(prev) : 0;
  if (from != SCN_01_0801 && from != SCN_01_0802 && from != SCN_01_0803) cur_dim[DK_FN] = 1;
  if (screen == SCN_01_0312 && Eval_cond_code(VIF_Condenser_evaporative) && V(rfcd_num_of_fans) < 11)
    for (int i = 0; i < Var_count(); ++i)
      if (screen_v_flds[i].p == 777) screen_v_flds[i].r = uint8_t(screen_v_flds[i].r - 2);
  Init_condenser_stat_screen();
  Update_sensor_type();
  if (!Eval_cond_code(VIF_KWD_fan_control)) Set_next_page(0);
}

// ---- HVAC ----

void Stop_pg_dn_on_no_data() {
  if (!(Eval_cond_code(VIF_Night_setback_4_Cooling) && V(hvcl_nsetbk_num_of_scheds))) Set_next_page(0);
}
void Check_4_no_heat_scheds() {
  if (!V(hvht_nsetbk_num_of_scheds) && !V(hvht_aux_nsetbk_num_of_scheds)) Set_next_page(0);
}
// Schedules of the duration kind are edited as durations, all others as times of day.
void Durations_by_schedule_type(int type_pnum) {
  for (int i = 0; i < Var_count(); ++i) {
    Variable_field& f = screen_v_flds[i];
    if (f.t != FT_TI) continue;
    if (Db_getval(type_pnum, cur_dim[DK_AH], f.o) == DURATION_SCHEDULE) {
      f.t = FT_DU;
      f.w = 6;
    }
  }
}
void Prepare_hvac_heating_setback() { Durations_by_schedule_type(hvht_nsetbk_sched_type); }
void Prepare_hvac_aux_heating_setback() { Durations_by_schedule_type(hvht_aux_nsetbk_sched_type); }
void Prepare_hvac_cooling_setback() { Durations_by_schedule_type(hvcl_nsetbk_sched_type); }
void Prepare_hvac_dehum_setback() { Durations_by_schedule_type(hvdh_nsetbk_sched_type); }
void Prepare_damper_sched() { Durations_by_schedule_type(hvdm_sched_type); }
void Init_02_1038() {
  Set_next_page(0);
  if (Eval_cond_code(VIF_RTC_show_num_sched_on_02_1038)) {
    if (V(hvdm_num_of_scheds)) Set_next_page(SCN_02_1013);
  } else if (V(hvdm_cntl_mthd) == 3 || V(hvdm_co2_override) || Eval_cond_code(VIF_RTC_damper_night_mode_allowed)) {
    Set_next_page(SCN_02_1045);
  }
}
void Init_02_1045() { Set_next_page(V(hvdm_num_of_scheds) ? SCN_02_1013 : 0); }
void Init_02_1008() { Set_next_page(Eval_cond_code(VIF_Use_damper) ? SCN_02_1026 : 0); }
void Init_02_1026() {
  if (!V(hvdm_num_of_scheds)) return Set_next_page(0);
  Set_next_page(SCN_02_1013);
  Prepare_damper_sched();
}
void Prepare_AH_list() {
  Per_page(10, true);
  if (page_num * 10 >= Db_getval(hvac_num_of_ahu)) Set_next_page(0);
}
void Prepare_Bitzer_list() {
  Per_page(12, true);
  if (page_num * 12 >= V(rtc_fan_vo_algo_interval)) Set_next_page(0);
}

// ---- Lighting and miscellaneous relays ----

void Prepare_light_sched() {
  Per_page(2, false);
  const int n = V(lite_num_of_scheds);
  const int first = Get_page_index() * 2 + 1;
  for (int k = 0; k < 2 && first + k <= n; ++k) {
    if (Db_getval(lite_sched_type, cur_dim[DK_LZ], first + k) != DURATION_SCHEDULE) continue;
    for (int i = 0; i < Var_count(); ++i) {
      Variable_field& f = screen_v_flds[i];
      if (f.t == FT_TI && f.o == k + 1) {
        f.t = FT_DU;
        f.w = 6;
      }
    }
  }
  const int v = (page_num - page_offset) * 2;
  if (Eval_cond_code(VIF_Dimmer_use_NSB) ? v > n : v >= n) Set_next_page(0);
}
void Init_lite_zone_screen() {
  Per_page(10, true);
  if (page_num * 10 >= Db_getval(lite_num_of_zones)) Set_next_page(0);
}
void Prepare_lighting_zone_list() {
  Per_page(10, false);
  End_at(Db_getval(lite_num_of_zones));
}
void Prepare_misc_relay_list() {
  Per_page(10, false);
  End_at(Db_getval(mis_ro_count));
}
void Init_light_panel_breakers() {
  mmi_cells[1] = cur_dim[DK_LP];
  // A zone change goes to the table of the panel's kind (7, else the second kind 14), the kind the
  // panel's list line left for the screen's other lines.
  Db_putval(Db_getval(list_arg2, 1) == 14 ? 14 : 7, list_nodetype, 1);
  Per_page(14, false);
  if (page_num == 3) Set_next_page(0);
}
void Set_03_0303_pg_dn() { Set_next_page(Eval_cond_code(VIF_Lite_need_any_sched_type) ? SCN_03_0310 : 0); }
void Set_03_0305_pg_dn() { Set_next_page(Eval_cond_code(VIF_Photocell_used_or_ctrl_pt) ? SCN_03_0303 : 0); }

// ---- System ----

// Energy history of the context's meter: the day-log statistics over all days, this month, this
// week (from the most recent Sunday) and today. Day numbers count days since 1 January 1970; a
// redraw of the same screen keeps the range the operator has moved to.
uint32_t Today() { return Clock_to_secs(nullptr) / 86400u; }
// The screen opened last is this one while it is only being drawn again.
bool Only_redrawn() { return last_opened_screen && Screen_code_of(last_opened_screen) == current_screen_moi; }
void TotalEmonHist() {
  mmi_cells[0] = mmi_cells[1] = 0;
  Emon_log_stats(cur_dim[DK_EM], 0, 65535);
  if (Emon_log_stat(0) == 0) Set_next_page(0);
}
void MonthlyEmonHist() {
  if (Only_redrawn()) return;
  Clock_rec now{};
  const uint32_t today = Today();
  Secs_to_clock(&now, today * 86400u);
  const uint32_t first = today - (now.day - 1u);
  // The first day of the next month, less one.
  Clock_rec next{};
  next.day = 1;
  next.month = uint8_t(now.month == 12 ? 1 : now.month + 1);
  next.year = uint8_t(now.month == 12 ? (now.year + 1) % 100 : now.year);
  next.century = uint8_t(now.month == 12 && now.year == 99 ? now.century + 1 : now.century);
  const uint32_t next_secs = Clock_to_secs(&next);
  const uint32_t last = next_secs ? next_secs / 86400u - 1u : first + 30u;
  Emon_log_stats(cur_dim[DK_EM], first, last);
}
void WeeklyEmonHist() {
  if (Only_redrawn()) return;
  // 1 January 1970 was a Thursday: (day + 4) % 7 is 0 on a Sunday.
  const uint32_t today = Today(), sunday = today - (today + 4u) % 7u;
  Emon_log_stats(cur_dim[DK_EM], sunday, sunday + 6u);
}
void DailyEmonHist() {
  if (Only_redrawn()) return;
  Emon_log_stats(cur_dim[DK_EM], Today(), Today());
}
void Setup_phones() {
  cur_dim[DK_PN] = page_num;
  if (page_num == 3) Set_next_page(0);
}
void Setup_IP_address() {
  cur_dim[DK_PN] = page_num + 3;
  if (page_num == 4) Set_next_page(0);
}
void Setup_printer() { cur_dim[DK_PN] = 8; }
void Init_network_alarms() { Per_page(10, false); }
// The menu line of the screen the operator was headed for takes the cursor, once.
void Set_cursor_via_pending_screen() {
  if (!pending_screen_moi) return;
  for (int i = 0; i < Var_count(); ++i)
    if (screen_v_flds[i].link == pending_screen_moi) {
      Mmi_screen_hdr.start = uint8_t(i);
      break;
    }
  pending_screen_moi = 0;
}
void Init_main_menu() {}
// The log-on entry starts afresh when its screen or its popup opens; a redraw keeps a code typed
// half-way.
void Init_auth_code() {
  // The popup's two notice lines ("Default code 1, account 50 in use!" and where to change it)
  // stand only while a level row still has the fresh database's code and account.
  constexpr uint16_t DEFAULT_CODE_NOTICE = 3941, DEFAULT_CODE_CHANGE = 3942;
  if (dialog_screen && !Default_supervisor_code_in_use())
    for (int i = popup_first_fixed; i < Mmi_screen_hdr.fixed_count; ++i)
      if (screen_f_flds[i].phrase == DEFAULT_CODE_NOTICE || screen_f_flds[i].phrase == DEFAULT_CODE_CHANGE)
        screen_f_flds[i].phrase = 0;
  if (!(dialog_screen ? Popup_is_new_opening() : Screen_is_new_opening())) return;
  cur_dim[DK_UCONN] = this_uconn;
  auth_code_entered[0] = auth_code_entered[1] = 0;
}
// The opening screen of the factory application shows its instructions, a line each.
void Init_list_view() {
  for (auto& line : list_view_lines) line[0] = '\0';
  if (Screen_code() != SCN_00_0010) return;
  const char* s = Get_phrase(MPH_Unit_is_in_Factory_Application);
  for (int l = 0; l < LIST_VIEW_LINES && *s; ++l) {
    const char* end = std::strchr(s, '\n');
    const size_t n = end ? size_t(end - s) : std::strlen(s);
    Copy_text(list_view_lines[l], s, int(n < 40 ? n : 40));
    list_view_lines[l][n < 40 ? n : 40] = '\0';
    if (!end) break;
    s = end + 1;
  }
}

// A popup's full-width text lines take the width of the list_view line they show, and the popup is
// placed again around them.
void Sync_dlg_widths_with_list_view() {
  if (!dialog_screen) return;
  const int fixed_end = Mmi_screen_hdr.fixed_count, var_end = Var_count();
  // Back to the popup's own coordinates before it is placed again.
  const int left = popup_box.left + 1, top = popup_box.top;
  for (int i = popup_first_fixed; i < fixed_end; ++i) {
    screen_f_flds[i].r = uint8_t(screen_f_flds[i].r - top);
    screen_f_flds[i].c = uint8_t(screen_f_flds[i].c - left);
  }
  for (int i = popup_first_var; i < var_end; ++i) {
    Variable_field& f = screen_v_flds[i];
    f.r = uint8_t(f.r - top);
    f.c = uint8_t(f.c - left);
    if (f.w != 40 || f.o < 1 || f.o > 24 || f.o >= LIST_VIEW_LINES) continue;
    const size_t n = std::strlen(list_view_lines[f.o]);
    if (n < 40) f.w = uint8_t(n ? n : 1);
  }
  Merge_popup_fields(popup_first_fixed, popup_first_var, fixed_end, var_end, dialog_offset);
}

// Key of the question whether to start history collection: 1 starts it, 2 declines.
uint8_t History_start_key(int key) {
  audit_mode = 0;
  if (key == '1') {
    Show_notice(1698, "", Get_phrase(Db_getval(hist_state) == 3 ? FPH_Start_History : FPH_Resume_History));
    Gl_putval(5, hist_state);
  } else if (key != '2') {
    return 0;
  }
  erase_messagebox = 1;
  return 0;
}
void Check_history_state() {
  const Screen_record* prev = previous_screen;
  if (!prev || Screen_code_of(prev) != SCN_09_0402) return;
  if (Db_getval(hist_state) == 5 || !Db_getval(hist_num_of_ldps) || Db_getval(syst_auth_level, this_uconn) != 0) return;
  Message_box(-1, History_start_key, Get_phrase(MPH_Do_you_wish_to_activate_histor), "");
}

// The override states of the context's door controller's functions 0..5, from its status record.
void Init_DCU_Service() {
  const int sg = cur_dim[DK_SG], ct = cur_dim[DK_CT], ca = cur_dim[DK_CA];
  Bdpt bp{};
  if (Db_get_bdpt(&bp, rfdc_addr, sg, ct, ca) != AOK || bp.addr == 0) return;
  uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
  Db_geta(rec, octl_dc_status, BPINDEX, bp.bpidx);
  const bool status_bits = Db_getval(rfdc_control_type, sg, ct) == 1;
  for (int i = 0; i < 8; ++i) {
    dcu_ovrds[i] = 0;
    int flag = 0;
    if (i > 5 || !Dcu_stat_bit(sg, ct, ca, i, &flag)) continue;
    const bool bit = (rec[25] >> i) & 1;
    if (i <= 1) {
      if (status_bits) dcu_ovrds[i] = bit;
      else if (rec[27 + i] & 0x80) dcu_ovrds[i] = (rec[27 + i] & 0x7F) ? (rec[27 + i] & 0x7F) : 1;
    } else if (i <= 4) {
      dcu_ovrds[i] = bit ? 1 : 2;
    } else if (rec[29] & 0x80) {
      dcu_ovrds[i] = rec[29] & 0x7F;
    }
  }
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8017, Init_compressor_stat_screen),
    MMI_ROW(8227, Init_DCU_Service),
    MMI_ROW(8021, Set_WCC_next_cfg_pg),
    MMI_ROW(8134, Set_pg_dn_comp_status),
    MMI_ROW(8133, Stop_pg_dn_no_kwd),
    MMI_ROW(8120, Prepare_night_setback),
    MMI_ROW(8095, Config_circuits),
    MMI_ROW(8096, Config_pack_circuits),
    MMI_ROW(8097, Config_drive_circuits),
    MMI_ROW(8144, Prepare_AH_fan_cnfg),
    MMI_ROW(8118, Init_lite_zone_list_screen),
    MMI_ROW(8098, Config_161_circuits),
    MMI_ROW(8168, Set_subcooler_dim),
    MMI_ROW(8123, Prepare_for_defrost_setup),
    MMI_ROW(8002, ChkIfShutdownSchedNext),
    MMI_ROW(8122, Prepare_for_74evap_shutdowns),
    MMI_ROW(8121, Prepare_74evap_shutdown_sched),
    MMI_ROW(8124, Prepare_161_lite_sched),
    MMI_ROW(8136, Allow_pg_dn_on_dump_sched),
    MMI_ROW(8137, Prepare_evap_cond_sched),
    MMI_ROW(8093, Init_single_comp_config),
    MMI_ROW(8130, Update_sensor_type),
    MMI_ROW(8139, Update_sensor_and_pg_dn),
    MMI_ROW(8140, Init_evap_cond_water_pump_stat),
    MMI_ROW(8241, Init_evap_cond_fan_stat),
    MMI_ROW(8112, Set_oil_focus),
    MMI_ROW(8131, Prepare_floating_suction),
    MMI_ROW(8018, Prepare_refrig_menu_cells),
    MMI_ROW(8020, Init_condenser_stat_screen),
    MMI_ROW(8141, Prepare_overview_screen),
    MMI_ROW(8019, Set_condenser_and_fan),
    MMI_ROW(8132, Stop_pg_dn_on_no_data),
    MMI_ROW(8129, Check_4_no_heat_scheds),
    MMI_ROW(8125, Prepare_hvac_heating_setback),
    MMI_ROW(8126, Prepare_hvac_aux_heating_setback),
    MMI_ROW(8127, Prepare_hvac_cooling_setback),
    MMI_ROW(8128, Prepare_hvac_dehum_setback),
    MMI_ROW(8015, Prepare_damper_sched),
    MMI_ROW(8113, Init_02_1038),
    MMI_ROW(8114, Init_02_1045),
    MMI_ROW(8115, Init_02_1008),
    MMI_ROW(8116, Init_02_1026),
    MMI_ROW(8143, Prepare_AH_list),
    MMI_ROW(8142, Prepare_Bitzer_list),
    MMI_ROW(8100, Prepare_light_sched),
    MMI_ROW(8117, Init_lite_zone_screen),
    MMI_ROW(8138, Prepare_lighting_zone_list),
    MMI_ROW(8324, Prepare_misc_relay_list),
    MMI_ROW(8119, Init_light_panel_breakers),
    MMI_ROW(8282, Set_03_0303_pg_dn),
    MMI_ROW(8283, Set_03_0305_pg_dn),
    MMI_ROW(8101, Setup_phones),
    MMI_ROW(8102, Setup_IP_address),
    MMI_ROW(8103, Setup_printer),
    MMI_ROW(8092, Init_network_alarms),
    MMI_ROW(8135, Set_cursor_via_pending_screen),
    MMI_ROW(8279, Init_main_menu),
    MMI_ROW(7998, Init_auth_code),
    MMI_ROW(7999, Init_list_view),
    MMI_ROW(8000, Sync_dlg_widths_with_list_view),
    MMI_ROW(8180, Check_history_state),
    MMI_ROW(8212, TotalEmonHist),
    MMI_ROW(8213, MonthlyEmonHist),
    MMI_ROW(8214, WeeklyEmonHist),
    MMI_ROW(8215, DailyEmonHist),
};
}  // namespace

const Mmi_code_rows Enf_chains_rows = {rows, sizeof rows / sizeof rows[0]};
