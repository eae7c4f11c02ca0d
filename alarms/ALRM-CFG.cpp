// Alarm configuration lists: the lines the alarm configuration screens show for one object (one
// line per alarm point with its level, limit, delay, schedule and action), the store of an edited
// line into a configuration slot or into a status alarm's level and action parameters, and the
// row defaults of the rooftop-controller alarms.
//
// A list line i is element i + 1 of the list_* parameters. The screen sets list_class and
// list_dim1 (and, for the case and point lists, the point in line 0's list_bpindex, list_type and
// list_nodetype) before Alarm_auto_config builds the list.
//
// Every line carries the indexes a, b, c with which the control tasks check that alarm, so a slot
// stored from a line is the slot the check finds.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "alarms/ALRM-PRIV.h"
#include "kernel/PHRASE-IDS.h"

namespace {

constexpr int CFG_LINES = 600;

// ---- Reading the object's points ---------------------------------------------------------------

// Value of a parameter (by name) at the object indexes i1, i2, i3, passing only as many indexes as
// the parameter has dimensions. `item` (1-based position 1..3, 0 none) names the index that counts
// items of the object (sensors, fans, pumps): where the parameter has no dimension for it, only
// item 1 exists. 0 for an unknown parameter or a failed read.
int32_t Pv(const char* name, int i1 = 0, int i2 = 0, int i3 = 0, int item = 0) {
  const int pnum = Db_pnum_of_name(name);
  const int dims = Alarm_param_dims(pnum);
  if (dims < 0) return 0;
  const int idx[3] = {i1, i2, i3};
  if (item >= 1 && item <= 3 && dims < item && idx[item - 1] > 1) return 0;
  for (int k = 0; k < dims && k < 3; k++)
    if (idx[k] < 1) return 0;
  return Alarm_parm_get(pnum, i1, i2, i3, 0);
}

// Size of dimension d (1..3) of a parameter by name, 0 when it has none.
int Dim_size(const char* name, int d) {
  const int pnum = Db_pnum_of_name(name);
  if (Alarm_param_dims(pnum) < d) return 0;
  const int s = Db_text(12, pnum, d);
  return s > 0 ? s : 0;
}

// Finds the element of a reference parameter that holds board point `point`: its indexes in
// idx[0..2] (0 beyond the parameter's dimensions). false when none holds it.
bool Find_holder(const char* name, int point, int idx[3]) {
  idx[0] = idx[1] = idx[2] = 0;
  const int pnum = Db_pnum_of_name(name);
  const int dims = Alarm_param_dims(pnum);
  if (point <= 0 || dims < 0) return false;
  int size[3] = {1, 1, 1};
  for (int d = 0; d < dims && d < 3; d++) size[d] = Dim_size(name, d + 1);
  for (int i = 1; i <= size[0]; i++)
    for (int j = 1; j <= size[1]; j++)
      for (int k = 1; k <= size[2]; k++) {
        if (Alarm_parm_get(pnum, i, j, k, 0) != point) continue;
        idx[0] = dims >= 1 ? i : 0;
        idx[1] = dims >= 2 ? j : 0;
        idx[2] = dims >= 3 ? k : 0;
        return true;
      }
  return false;
}

int List_get(int pnum, int line) { return Db_getval(pnum, line + 1); }
void List_put(int pnum, int line, int32_t v) { Db_putval(v, pnum, line + 1); }

// ---- The builders --------------------------------------------------------------------------------

int Build_rack = 0;   // rack of the lines being built (list_rack)

void Input_line(int n, int point, int a, int b = 0, int c = 0) { Alarm_cfg_input(n, point, a, b, c, Build_rack); }

// Lines of two alarms on the same point (a high and a low limit, ...), when the point is set.
void Line_pair(int n1, int n2, int point, int a, int b = 0) {
  if (point <= 0) return;
  Input_line(n1, point, a, b);
  Input_line(n2, point, a, b);
}

// A line of alarm n when the point parameter holds a point at the indexes.
void Line_if(int n, const char* pt, int a, int b, int c, int i1, int i2 = 0, int i3 = 0, int item = 0) {
  const int p = Pv(pt, i1, i2, i3, item);
  if (p > 0) Input_line(n, p, a, b, c);
}

int Groups_of_rack(int rack) {
  const int n = Db_getval(refr_num_of_sctn_grps_per_rack, rack);
  return n < 0 ? 0 : n;
}
int Group_of_rack(int rack, int k) { return Db_getval(refr_sctn_grp_index, rack, k); }

void Build_groups(int rack) {   // class 3
  Input_line(178, 0, rack);
  Line_if(18, "rfrk_phloss", rack, 0, 0, rack);
  for (int k = 1; k <= Groups_of_rack(rack); k++) {
    const int g = Group_of_rack(rack, k);
    if (g < 1) continue;
    Line_pair(21, 20, Pv("rfsg_sctn_psi", g), g);
    const int t = Pv("rfsg_current_sctn_temp", g);
    if (Pv("rfsg_mntr_sctn_temp_enabl", g) && t > 0) {
      Input_line(23, t, g);
      Input_line(22, t, g);
      if (Pv("rfsg_superheat_display", g)) {
        Input_line(187, t, g);
        Input_line(188, t, g);
      }
    }
    if (Pv("rfsg_control_despht", g)) {
      static const char* const sensors[] = {"rfsg_despht_in", "rfsg_despht_out", "rfsg_current_sctn_temp"};
      const int s = Pv("rfsg_despht_sensor", g);
      if (s >= 0 && s <= 2) Line_if(19, sensors[s], g, 0, 0, g);
    } else if (Pv("rfsg_monitor_despht_temp", g)) {
      Line_if(19, "rfsg_despht_temp", g, 0, 0, g);
    }
  }
}

void Build_compressors(int rack) {   // class 4
  Line_if(37, "rfcd_dsch_psi", rack, 0, 0, rack);
  Line_pair(33, 32, Pv("rfcp_oil_fan_temp", rack), rack);
  Line_pair(35, 34, Pv("rfcp_oil_sump_temp", rack), rack);
  for (int k = 1; k <= Groups_of_rack(rack); k++) {
    const int g = Group_of_rack(rack, k);
    if (g < 1) continue;
    const int comps = Pv("rfcp_num_of_comp", g);
    for (int c = 1; c <= comps; c++) {
      const int outp = Pv("rfcp_outp", g, c);
      if (outp > 0) {
        Input_line(25, outp, g, c);
        if (Pv("rfcp_stop_on_lo_dsch", g, c)) Input_line(165, outp, g, c);
      }
      const int oil = Pv("rfcp_oil_psi", g, c);
      const int digi_oil = Pv("rfcp_oil_mntr_digi_inp_enabl", g);
      if (oil > 0) {
        Input_line(30, oil, g, c);
        Input_line(29, oil, g, c);
        if (Pv("rfcp_oil_mntr_enabl", g) && !digi_oil) Input_line(28, oil, g, c);
      }
      Line_if(digi_oil == 2 ? 139 : 85, "rfcp_oil_mntr", g, c, 0, g, c);
      Line_if(31, "rfcp_oil_reset", g, c, 0, g, c);
      Line_if(36, "rfcp_dsch_temp", g, c, 0, g, c);
      Line_if(24, "rfcp_inp", g, c, 0, g, c);
      Line_if(26, "rfcp_inv_reset", g, c, 0, g, c);
      Line_if(27, "rfcp_inv_bypass", g, c, 0, g, c);
    }
  }
}

void Build_condenser(int rack) {   // class 5
  Line_pair(192, 37, Pv("rfcd_dsch_psi", rack), rack);
  const int dleg = Pv("rfcd_dleg_temp", rack);
  if (dleg > 0) {
    Input_line(43, dleg, rack);
    if (Pv("rfcd_enable_vozovidiraz", rack)) Input_line(138, dleg, rack);
  }
  Line_if(47, "rfcd_digi_evap_flow", rack, 0, 0, rack);
  Line_if(44, "rfcd_inv_reset", rack, 0, 0, rack);
  Line_if(45, "rfcd_inv_bypass", rack, 0, 0, rack);
  for (int f = 1; f <= 12; f++) Line_if(42, "rfcd_fan_inp", rack, f, 0, rack, f, 0, 2);
  for (int k = 1; k <= 2; k++) Line_if(46, "rfcd_evap_pump_inp", rack, k, 0, rack, k, 0, 2);
  Line_if(47, "rfcd_wcc_water_flow", rack, 0, 0, rack);
  for (int k = 1; k <= 2; k++) Line_if(46, "rfcd_wcc_pump_ctrl_proof", rack, k, 0, rack, k, 0, 2);
  Line_if(201, "rfcd_wcc_tower_fan_proof", rack, 0, 0, rack);
  Line_if(205, "rfcd_wcc_tower_spray_proof", rack, 0, 0, rack);
}

void Build_receiver(int rack) {   // class 6
  const int anlg = Pv("rfsu_liq_lvl_anlg_inp", rack);
  if (anlg > 0) Input_line(48, anlg, rack);
  else Line_if(49, "rfsu_liq_lvl_digi_inp", rack, 0, 0, rack);
}

void Build_reclaim(int rack) {   // class 7
  for (int k = 1; k <= 4; k++) Line_if(50, "rfhr_water_temp", rack, k, 0, rack, k, 0, 2);
}

void Build_hvac(int u) {   // class 11
  for (int s = 1; s <= 45; s++) {
    Line_pair(55, 56, Pv("hvac_zone_temp", u, s, 0, 2), u, s);
  }
  for (int s = 1; s <= 45; s++) Line_if(57, "glob_inside_humidity", s, 0, 0, s, 0, 0, 1);
  for (int s = 1; s <= 45; s++) Line_if(60, "hvac_supply_air_snsr", u, s, 0, u, s, 0, 2);
  for (int s = 1; s <= 45; s++) Line_if(254, "hvdm_inside_co2", s, 0, 0, u, s, 0, 2);
  if (Pv("hvdh_type", u) == 2) {
    Line_if(62, "hvdh_desiccant_fault", u, 0, 0, u);
    Line_if(63, "hvdh_compressor_fault", u, 0, 0, u);
  }
  if (Pv("hvfn_fan_type", u) != 0) {   // a fan with more than one speed
    Line_if(64, "hvfn_inv_reset", u, 0, 0, u);
    Line_if(65, "hvfn_inv_bypass", u, 0, 0, u);
  }
  const int proof = Pv("hvdm_outside_damper_proof", u);
  if (proof > 0) Input_line(253, proof, u);
  else Line_if(252, "hvdm_outside_damper_vo_proof", u, 0, 0, u);
  Line_if(51, "hvfn_inp", u, 0, 0, u);
  Line_if(185, "hvfn_lo_speed_inp", u, 0, 0, u);
  Line_if(186, "hvfn_hi_speed_inp", u, 0, 0, u);
  if (Pv("hvac_mntr_phloss", u)) Input_line(54, 0, u);
  Line_if(53, "hvac_mntr_smoke", u, 0, 0, u);
  Line_if(226, "hvac_mntr_digi_input", u, 0, 0, u);
  Line_if(52, "hvac_mntr_fire", 1, 0, 0, u);   // one fire input for the site, checked with unit 1
}

void Build_system() {   // class 12
  if (this_74_addr == 0) {
    Input_line(66, 0, 0);
    Input_line(177, 0, 0);
  } else {
    Input_line(136, 0, 0);
  }
  for (int n : {68, 202, 176, 225, 67, 70, 200, 204, 137}) Input_line(n, 0, 0);
}

// The point of the case and point lists: line 0 as the screen set it.
void Build_point(int cls) {   // classes 0, 1, 2, 9, 19, 20, 22
  (void)cls;
  const int p = List_get(list_bpindex, 0);
  const int type = List_get(list_type, 0);
  int at[3];
  switch (type) {
    case 0: {   // a case temperature point
      if (!Find_holder("rfct_case_temp", p, at)) return;
      const int g = at[0], ct = at[1], ca = at[2];
      for (int n : {39, 38, 127, 128}) Input_line(n, p, g, ct, ca);
      Line_if(140, "rfct_box_door", g, ct, ca, g, ct);
      Line_if(154, "rfct_door_position", g, ct, ca, g, ct);
      Line_if(172, "rfct_mon_defr_oi", g, ct, 1, g, ct);
      Line_if(174, "rfct_mon_digi_oi", g, ct, 1, g, ct);
      break;
    }
    case 1:   // a subcooler sensor
      if (!Find_holder("rfsc_temp", p, at)) return;
      Line_pair(41, 40, p, at[0]);
      break;
    case 2:   // a networked case controller
      if (!Find_holder("rf16_addr", p, at)) return;
      for (int n : {0, 1, 6, 7, 8, 9, 10, 11, 12, 3}) Input_line(n, p, p);
      if (Pv("rfct_monitor_door_position", at[0], at[1])) Input_line(154, p, at[0], at[1], at[2]);
      break;
    case 5:   // a networked case unit
      if (p < 1) return;
      for (int n = 167; n <= 170; n++) Input_line(n, p, p);
      break;
    default: break;
  }
}

void Build_io_point() {   // class 13
  const int p = List_get(list_bpindex, 0);
  const int kind = List_get(list_nodetype, 0);
  if (p < 1) return;
  int slot_pnum, dflt;
  if (kind == 0 || kind == 1) {
    slot_pnum = almm_digi_alarm_index;
    dflt = kind == 0 ? 82 : 79;
  } else if (kind == 2 || kind == 3) {
    slot_pnum = almm_anlg_alarm_index;
    dflt = kind == 2 ? 73 : 75;
  } else if (List_get(list_type, 0) == 0) {   // the networked-point screen
    slot_pnum = almm_octl_alarm_index;
    dflt = 77;
  } else {
    slot_pnum = almm_octl_alarm_index2;
    dflt = 189;
  }
  for (int k = 1; k <= 3; k++) {
    const int32_t slot = Db_getval(slot_pnum, p, k);
    int n = dflt;
    if (slot >= 0 && slot < ALARM_CFG_SLOTS) {
      const int m = Db_getval(acfg_lookup, slot + 1);
      if (Alarm_def_of(m) && Alarm_def[m].level_pnum == slot_pnum) n = m;
    }
    Input_line(n, p, p, k);
  }
}

void Build_rooftop(int u) {   // class 15
  const int p = Pv("rtc_addr", u);
  if (p < 1) return;
  static const int sensor_alarms[9][3] = {{93}, {92, 100}, {89, 97, 105}, {90, 98, 106}, {91},
                                          {86, 94, 102}, {87, 95, 103}, {88}, {126, 164}};
  for (int type = 1; type <= 9; type++) {
    bool has = false;
    for (int j = 1; j <= 8 && !has; j++) {
      char name[32];
      std::snprintf(name, sizeof name, "rtc_si%d_type_cfg", j);
      has = Pv("rtc_si_config", u, j, 0, 2) != 0 && Pv(name, u) == type;
    }
    if (!has) continue;
    for (int n : sensor_alarms[type - 1])
      if (n) Input_line(n, p, u);
  }
  for (int k = 1; k <= 4; k++)
    if (Pv("rtc_oi_config", u, k, 0, 2)) Input_line(109 + k, p, u);
  for (int n : {116, 117, 162, 163}) Input_line(n, p, u);
}

void Build_hvac_ct(int u) {   // class 21
  const int p = Pv("hvac_ct_addr", u);
  if (p < 1) return;
  for (int n = 155; n <= 160; n++) Input_line(n, p, u);
  if (Pv("hvac_mntr_phloss", u)) Input_line(54, 0, u);
  Line_if(52, "hvac_mntr_fire", 1, 0, 0, u);
}

void Build_leak() {   // class 23
  const int count = Db_getval(glob_leak_number_of_detectors);
  for (int d = 1; d <= count && d <= 50; d++) {
    if (Pv("glob_leak_type", d, 0, 0, 1) == 1) {
      Line_if(181, "glob_leak_sys_error", d, 0, 0, d, 0, 0, 1);
      const int ppm = Pv("glob_leak_yoko_ppm", d, 0, 0, 1);
      for (int z = 1; z <= 16; z++)
        if (ppm > 0 && Pv("glob_leak_monitor_zone", d, z)) Input_line(182, ppm, d, z);
    } else {
      Line_pair(179, 180, Pv("glob_leak_detect", d, 0, 0, 1), d);
    }
  }
}

void Build_zone(int z) {   // class 24
  const int type = Pv("lite_zone_type", z);
  if (type == 0 || type == 2) Input_line(191, 0, z);
  if (Pv("lite_dimmer_enable", z)) Input_line(203, 0, z);
}

void Build_meter(int m) {   // class 27
  const int emon = Pv("emon_addr", m);
  if (emon > 0) {
    for (int n = 207; n <= 224; n++) Input_line(n, emon, m);
    return;
  }
  const int gn = Pv("emgn_addr", m);
  if (gn < 1) return;
  const int type = Pv("emgn_type", m);
  if (type == 1)
    for (int n = 227; n <= 244; n++) Input_line(n, gn, m);
  else if (type == 2)
    for (int n : {250, 251}) Input_line(n, gn, m);
}

void Build_exhaust() {   // class 28: the site's exhaust fans (no rack)
  Line_if(248, "rffn_inv_reset", 0, 0, 0, 0);
  Line_if(249, "rffn_inv_bypass", 0, 0, 0, 0);
  for (int f = 1; f <= 12; f++) Line_if(247, "rffn_fan_inp", f, 0, 0, f);
}

void Build_object_lines(int cls, int obj) {
  switch (cls) {
    case 0: case 1: case 2: case 9: case 19: case 20: case 22: Build_point(cls); break;
    case 3: Build_groups(obj); break;
    case 4: Build_compressors(obj); break;
    case 5: Build_condenser(obj); break;
    case 6: Build_receiver(obj); break;
    case 7: Build_reclaim(obj); break;
    case 8: Build_reclaim(obj); Build_receiver(obj); break;
    case 10: Build_groups(obj); Build_compressors(obj); Build_condenser(obj); Build_reclaim(obj); break;
    case 11: Build_hvac(obj); break;
    case 12: Build_system(); break;
    case 13: Build_io_point(); break;
    case 15: Build_rooftop(obj); break;
    case 21: Build_hvac_ct(obj); break;
    case 23: Build_leak(); break;
    case 24: Build_zone(obj); break;
    case 25: if (Pv("hvcr_addr", obj) > 0) Input_line(193, Pv("hvcr_addr", obj), obj); break;
    case 27: Build_meter(obj); break;
    case 28: Build_exhaust(); break;
    default: break;   // 14, 16, 17, 18, 26: no lines
  }
}

// ---- Lines and slots ---------------------------------------------------------------------------

bool Is_status_line(const Alarm_def_rec& d, int list_cls) {
  return list_cls == 12 || d.check == 13 || (d.status_pnum && (d.cls == 21 || d.cls == 24 || d.cls == 25));
}
bool Active_level(int lv) { return lv >= 2 && lv <= 4; }

// The action after a level change: none for a level that does not act, action 1 for a line that
// starts acting.
int Adjusted_action(int old_level, int new_level, int action) {
  if (!Active_level(new_level) && action) action = 0;
  if (!Active_level(old_level) && Active_level(new_level)) action = 1;
  return action;
}

// Value type in which a limit of alarm n at point kind pk is shown (0: shown as stored). unit is
// the HVAC unit whose dehumidification control method decides for the humidity alarms.
int Limit_type(int n, int pk, int point, int unit) {
  switch (pk) {
    case 2: {
      int vt = DT_FLOAT2;
      Db_get_units(&vt, anlg_current_value, BPINDEX, point);
      return vt;
    }
    case 4: return DT_F2DEGF;
    case 5:
      if (n == 97 || n == 98 || n == 100 || n == 105 || n == 106) return DT_F2DEGF;
      if (n == 114 || n == 115) return DT_F2DEGFD;
      if ((n == 94 || n == 95 || n == 102 || n == 103) && Pv("hvdh_cntl_mthd", unit) == 1) return DT_F2DEGF;
      return 0;
    case 11: return (n >= 141 && n <= 144) ? DT_F2DEGF : 0;
    case 12: return (n == 155 || n == 156) ? DT_F2DEGF : 0;
    case 13: return (n == 167 || n == 168) ? DT_F2DEGF : 0;
    default: return 0;
  }
}

// The status-alarm indexes of a line: (1, 1, 1) for system and case-controller status alarms, the
// line's HVAC unit or lighting zone for the others.
void Status_indexes(const Alarm_def_rec& d, int list_cls, int a, int idx[3]) {
  const bool site = list_cls == 12 || d.check == 13;
  idx[0] = site ? 1 : a;
  idx[1] = 1;
  idx[2] = 1;
}

// Writes value to every element of a parameter.
void Put_everywhere(int pnum, int32_t value) {
  switch (Alarm_param_dims(pnum)) {
    case 0: Db_putval(value, pnum); break;
    case 1: Db_putval(value, pnum, ALL); break;
    case 2: Db_putval(value, pnum, ALL, ALL); break;
    case 3: Db_putval(value, pnum, ALL, ALL, ALL); break;
    default: break;
  }
}

bool Store_status(int line, const Alarm_def_rec& d, int n, int list_cls) {
  int idx[3];
  Status_indexes(d, list_cls, List_get(list_arg1, line), idx);
  const int old = Alarm_parm_get(d.level_pnum, idx[0], idx[1], idx[2], 0);
  int lv = List_get(list_enable, line);
  if (lv == 3) lv = 0;
  if (n == 225) {
    for (int u = 1; u <= 12; u++) Alarm_parm_put(d.level_pnum, u, 1, 1, lv);
  } else {
    Alarm_parm_put(d.level_pnum, idx[0], idx[1], idx[2], lv);
  }
  const int action = Adjusted_action(old, lv, List_get(list_action, line));
  List_put(list_action, line, action);
  Alarm_parm_put(d.action_pnum, idx[0], idx[1], idx[2], action);
  if ((old == 0 || lv == 0) && d.status_pnum) Put_everywhere(d.status_pnum, 0);
  return true;
}

// The line as the store functions take it.
struct Cfg_entry {
  int n, a, b, c, rack, point_kind, level, check, time_unit, time_count, sched_on, sched_off, sched_days,
      cycles, setpoint, action;
};

void Slot_fields(const Cfg_entry& r, int slot, int point) {
  const int e = slot + 1;
  Db_putval(point, acfg_bpindex, e);
  Db_putval(int32_t(ALARM_TIMER_IDLE), acfg_trip_timer, e);
  Db_putval(0, acfg_pend_start, e);
  Db_putval(r.check, acfg_level, e);
  Db_putval(r.point_kind, acfg_node_type, e);
  Db_putval(r.cycles, acfg_cycles, e);
  Db_putval(r.sched_on, acfg_sched_on, e);
  Db_putval(r.sched_off, acfg_sched_off, e);
  Db_putval(r.sched_days, acfg_sched_days, e);
  Db_putval(r.n, acfg_lookup, e);
  Db_putval(r.a, acfg_arg1, e);
  Db_putval(r.b, acfg_arg2, e);
  Db_putval(r.c, acfg_arg3, e);
  Db_putval(r.rack, acfg_rack, e);
  Db_putval(r.time_unit, acfg_time_unit, e);
  Db_putval(r.time_count, acfg_time_count, e);
  Alarm_put_tenths(acfg_setpoint, e, r.setpoint);
  Db_putval(r.action, acfg_action, e);
  Db_putval(r.level, acfg_enable, e);   // last: the slot counts as configured from here on
}

bool Slot_alloc(const Cfg_entry& r, int point, int line) {
  // An alarm without a slot parameter could not find the slot again: none is taken for it.
  if (r.level == 3 || Alarm_def[r.n].level_pnum == 0) return false;
  int slot = -1;
  for (int s = 0; s < ALARM_CFG_SLOTS && slot < 0; s++)
    if (Db_getval(acfg_enable, s + 1) == 255) slot = s;
  if (slot < 0) return false;
  Slot_fields(r, slot, point);
  Alarm_parm_put(Alarm_def[r.n].level_pnum, r.a, r.b, r.c, slot);
  List_put(list_cfgidx, line, slot);
  Db_putval(slot + 1, acfg_cursor);
  return true;
}

bool Slot_write(const Cfg_entry& r, int slot, int point, int line) {
  const int e = slot + 1;
  if (r.level != 3) {
    Slot_fields(r, slot, point);
    return true;
  }
  const int n = Db_getval(acfg_lookup, e);
  if (const Alarm_def_rec* d = Alarm_def_of(n))
    Alarm_parm_put(d->level_pnum, Db_getval(acfg_arg1, e), Db_getval(acfg_arg2, e), Db_getval(acfg_arg3, e),
                   ALARM_NO_SLOT);
  Db_putval(255, acfg_enable, e);
  Db_putval(0, acfg_action, e);
  Db_putval(int32_t(ALARM_TIMER_IDLE), acfg_trip_timer, e);
  Db_putval(0, acfg_bpindex, e);
  Db_putval(0, acfg_pend_start, e);
  List_put(list_cfgidx, line, ALARM_NO_SLOT);
  Send_alarm_glcmd(1);
  return true;
}

// Finds the circuit of a networked case unit; false when the point is no assigned case unit.
bool Case_unit_circuit(int point, int* g, int* ct) {
  int at[3];
  if (point < 1 || point > 162 || !Find_holder("rfdc_addr", point, at)) return false;
  *g = at[0];
  *ct = at[1];
  return true;
}

bool Store_entry(Cfg_entry& r, int point, int line) {
  const Alarm_def_rec& d = Alarm_def[r.n];
  int32_t slot;
  if (r.n == 0 || r.n == 1 || r.n == 154 || (r.n >= 167 && r.n <= 170)) {
    if (r.n >= 167) {
      int g = 0, ct = 0;
      if (!Case_unit_circuit(point, &g, &ct)) return false;
      r.time_unit = 1;
      r.time_count = Db_getval(rfdc_alarm_delay, g, ct);
    }
    slot = Alarm_parm_get(d.level_pnum, r.a, r.b, r.c, ALARM_NO_SLOT);
  } else {
    slot = List_get(list_cfgidx, line);
  }
  if (slot < 0 || slot >= ALARM_CFG_SLOTS || Db_getval(acfg_enable, slot + 1) == 255) return Slot_alloc(r, point, line);
  return Slot_write(r, slot, point, line);
}

}  // namespace

// ---- Services ------------------------------------------------------------------------------------

void Alarm_auto_config() {
  Db_putval(0, list_count);
  const int cls = Db_getval(list_class);
  const int obj = Db_getval(list_dim1);
  Build_rack = (cls >= 3 && cls <= 10) || cls == 28 ? obj : 0;
  Build_object_lines(cls, obj);
}

void Alarm_cfg_input(int n, int point, int a, int b, int c, int rack) {
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d) return;
  const int line = Db_getval(list_count);
  if (line < 0 || line >= CFG_LINES) return;
  const int cls = Db_getval(list_class);
  if (Is_status_line(*d, cls)) {
    int idx[3];
    Status_indexes(*d, cls, a, idx);
    List_put(list_cfgidx, line, ALARM_NO_SLOT);
    List_put(list_enable, line, Alarm_parm_get(d->level_pnum, idx[0], idx[1], idx[2], 0));
    List_put(list_action, line, Alarm_parm_get(d->action_pnum, idx[0], idx[1], idx[2], 0));
  } else {
    int32_t slot = Alarm_parm_get(d->level_pnum, a, b, c, ALARM_NO_SLOT);
    if (slot < 0 || slot >= ALARM_CFG_SLOTS || Db_getval(acfg_enable, slot + 1) == 255) slot = ALARM_NO_SLOT;
    if (slot == ALARM_NO_SLOT) {
      List_put(list_cfgidx, line, ALARM_NO_SLOT);
      List_put(list_enable, line, 0);
      List_put(list_action, line, 0);
      if (d->point_kind == 5) {
        Hvac_alarm_row_defaults(n, line);
      } else {
        const bool degf = Db_getval(syst_mmiunits_temp) == 3;   // limits in tenths of the shown unit
        int limit = degf ? 374 : 30, delay = 10;
        switch (n) {
          case 39: limit = degf ? -580 : -500; break;
          case 138: limit = 50; delay = 60; break;
          case 139: case 165: case 178: limit = 0; delay = 0; break;
          case 155: case 156:
            limit = 10 * Pv(n == 155 ? "hvac_ct_high_alarm" : "hvac_ct_low_alarm", a);
            delay = Pv("hvac_ct_alarm_delay", a);
            break;
          case 179: limit = 1000; delay = 15; break;
          case 180: limit = 3000; delay = 10; break;
          case 252: limit = 200; delay = 15; break;
          case 254: limit = 1100; delay = 15; break;
          default: break;
        }
        List_put(list_time_unit, line, 1);
        List_put(list_cycles, line, 3);
        List_put(list_sched_on, line, 0);
        List_put(list_sched_off, line, 0);
        List_put(list_sched_days, line, 0x7F);
        Alarm_put_tenths(list_setpoint, line + 1, limit);
        List_put(list_time_count, line, delay);
      }
    } else {
      const int e = int(slot) + 1;
      List_put(list_cfgidx, line, slot);
      List_put(list_enable, line, Db_getval(acfg_enable, e));
      List_put(list_action, line, Db_getval(acfg_action, e));
      List_put(list_time_unit, line, Db_getval(acfg_time_unit, e));
      List_put(list_time_count, line, Db_getval(acfg_time_count, e));
      List_put(list_sched_on, line, Db_getval(acfg_sched_on, e));
      List_put(list_sched_off, line, Db_getval(acfg_sched_off, e));
      List_put(list_sched_days, line, Db_getval(acfg_sched_days, e));
      List_put(list_cycles, line, Db_getval(acfg_cycles, e));
      int32_t sp = Alarm_get_tenths(acfg_setpoint, e);
      if (const int vt = Limit_type(n, d->point_kind, point, a)) sp = Unit_cnvrt_out_i(sp, vt);
      Alarm_put_tenths(list_setpoint, line + 1, sp);
    }
  }
  List_put(list_lkup, line, n);
  List_put(list_bpindex, line, point);
  List_put(list_arg1, line, a);
  List_put(list_arg2, line, b);
  List_put(list_arg3, line, c);
  List_put(list_rack, line, rack);
  List_put(list_level, line, d->check);
  List_put(list_nodetype, line, d->point_kind);
  Db_putval(line + 1, list_count);
}

bool Alarm_cfg_put_setpoint(int line, int point, int door_case, int from_outside) {
  if (line < 0 || line >= CFG_LINES || line >= Db_getval(list_count)) return false;
  const int n = List_get(list_lkup, line);
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d) return false;
  const int cls = Db_getval(list_class);
  const int level = List_get(list_enable, line);
  // Deleting a configured line clears the alarm logs of the site: from a client that needs a
  // supervisor, as every clearing of the logs from outside does.
  if (level == 3 && from_outside && !Is_status_line(*d, cls) && !Alarm_supervisor_logged_in()) {
    Debug_printf("Alarm line %d not deleted: no supervisor logged in\n", line + 1);
    return false;
  }
  if (Is_status_line(*d, cls)) return Store_status(line, *d, n, cls);
  Cfg_entry r{};
  r.n = n;
  r.a = (n == 0 || n == 1 || (n >= 141 && n <= 144)) ? point : List_get(list_arg1, line);
  r.b = List_get(list_arg2, line);
  r.c = (n == 154 && door_case) ? door_case : List_get(list_arg3, line);
  r.rack = List_get(list_rack, line);
  r.point_kind = d->point_kind;
  r.level = level;
  r.check = d->check;
  r.time_unit = List_get(list_time_unit, line);
  r.time_count = List_get(list_time_count, line);
  r.sched_on = List_get(list_sched_on, line);
  r.sched_off = List_get(list_sched_off, line);
  r.sched_days = List_get(list_sched_days, line);
  r.cycles = List_get(list_cycles, line);
  const int32_t slot = List_get(list_cfgidx, line);
  const int old = (slot >= 0 && slot < ALARM_CFG_SLOTS) ? Db_getval(acfg_enable, slot + 1) : 255;
  r.action = Adjusted_action(old, level, List_get(list_action, line));
  List_put(list_action, line, r.action);
  // The limit is stored with the same unit rule it was shown with, so a line stored unchanged
  // keeps its limit.
  r.setpoint = Alarm_get_tenths(list_setpoint, line + 1);
  if (const int vt = Limit_type(n, d->point_kind, List_get(list_bpindex, line), r.a)) {
    const double v = Unit_cnvrt_in_f(r.setpoint / 10.0, vt);   // to tenths as the checks take limits
    r.setpoint = int32_t((v + (v < 0 ? -0.05 : 0.05)) * 10.0);
  }
  return Store_entry(r, point, line);
}

// ---- Rooftop-controller rows and their units ----------------------------------------------------

void Hvac_alarm_row_defaults(int n, int row) {
  if (row < 0 || row >= CFG_LINES) return;
  const int e = row + 1;
  const int unit = Db_getval(list_dim1);
  const bool dewpoint = Pv("hvdh_cntl_mthd", unit) == 1;
  auto temp = [](int32_t tenths) { return Unit_cnvrt_out_i(tenths, DT_F2DEGF); };
  int unit_of_time = 1, count = 15;
  int32_t sp = 0;
  if ((n >= 86 && n <= 93) || (n >= 110 && n <= 113) || n == 116) count = 1;
  else if (n == 94 || n == 95) sp = dewpoint ? temp(500) : 500;
  else if (n == 97 || n == 98) sp = temp(800);
  else if (n == 100) sp = temp(1200);
  else if (n == 102 || n == 103) sp = dewpoint ? temp(350) : 350;
  else if (n == 105 || n == 106) sp = temp(600);
  else if (n == 114 || n == 115) sp = Unit_cnvrt_out_i(150, DT_F2DEGFD);   // a temperature difference
  else if (n == 117) count = 0;
  else if (n == 126) { sp = 1500; count = 60; }
  else if (n == 162 || n == 163) { unit_of_time = 2; count = 3000; }
  Db_putval(unit_of_time, list_time_unit, e);
  Db_putval(count, list_time_count, e);
  Alarm_put_tenths(list_setpoint, e, sp);
}

char* Hvdh_sensor_unit_text(char* out, int row) {
  out[0] = 0;
  if (row < 0 || row >= CFG_LINES) return out;
  const int n = List_get(list_lkup, row);
  const char* temp = Get_list_phrase_out(LIS_UNITS, Unit_code_of_type(DT_F2DEGF));
  const char* text = "";
  if (n == 86 || n == 87 || n == 88) text = Get_phrase_out(FPH_PERCENT);
  else if (n == 94 || n == 95 || n == 102 || n == 103)
    text = Pv("hvdh_cntl_mthd", Db_getval(list_dim1)) == 1 ? temp : Get_phrase_out(FPH_PERCENT);
  else if ((n >= 89 && n <= 93) || n == 97 || n == 98 || n == 100 || n == 105 || n == 106 || n == 114 || n == 115)
    text = temp;
  else if (n == 126) text = Get_phrase_out(FPH_ppm);
  else if (n == 162 || n == 163) text = Get_phrase_out(FPH_hours);
  std::snprintf(out, 32, "%s", text ? text : "");
  return out;
}

int Alarm_links_check() {
  int cleared = 0;
  for (int n = 0; n < NUM_ALARMS; n++) {
    const int link = Alarm_def[n].level_pnum;
    if (link == 0 || Alarm_def[n].status_pnum != 0) continue;
    bool seen = false;   // each link parameter once
    for (int m = 0; m < n && !seen; m++) seen = Alarm_def[m].level_pnum == link && Alarm_def[m].status_pnum == 0;
    const int pidx = Db_pidx(link);
    if (seen || pidx < 0 || Parm_defs[pidx].base_kind != BK_WORD) continue;
    const int32_t elems = Db_elem_count(Parm_defs[pidx]);
    for (int32_t e = 0; e < elems; e++) {
      const int32_t slot = Db_raw_get(pidx, e);
      if (slot == ALARM_NO_SLOT) continue;
      bool ok = slot >= 0 && slot < ALARM_CFG_SLOTS && Db_getval(acfg_enable, slot + 1) != 0xFF;
      if (ok) {
        const Alarm_def_rec* d = Alarm_def_of(Db_getval(acfg_lookup, slot + 1));
        ok = d && d->level_pnum == link;
      }
      if (!ok) {
        Db_raw_put(pidx, e, ALARM_NO_SLOT);
        cleared++;
      }
    }
  }
  return cleared;
}
