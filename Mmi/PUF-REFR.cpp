// Put functions of the refrigeration screens: the manual-defrost command with its check of the
// concurrent electric defrosts of the rack, inverter-bypass clears, the suction group choice, the
// defrost count and condenser target mode, rack labels and the fields that choose the next screen.
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {

Mmi_value_reg& R() { return Mmi_value_register; }
int32_t V(int pnum) { return Db_getval(pnum, DIMLIST, cur_dim); }
// Runs another put function of the table by its code (the put already under way records the
// change; nothing is captured twice).
void Put_by_code(unsigned code) {
  if (Mmi_void_fn fn = Mmi_code_function(code)) fn();
}
constexpr unsigned PUT_MMI_FLD = 6533, SAVE_AND_FORCE = 6535;
void Put_field() { Put_by_code(PUT_MMI_FLD); }

constexpr int ELECTRIC_DEFROST = 4;
constexpr int DAY_MINUTES = 1440;
constexpr unsigned PUT_161_FLD = 6617;  // the case controller's field put

// Raises the counters of minutes start .. start + length - 1 (not past the end of the day);
// answers true when one of them goes above limit.
bool Count_minutes(uint8_t* minutes, int start, int length, int limit) {
  bool over = false;
  for (int m = start < 0 ? 0 : start; m < start + length && m < DAY_MINUTES; ++m)
    if (++minutes[m] > limit) over = true;
  return over;
}

// Adds the scheduled electric defrosts of circuit (sg, ct) to the minute table.
void Count_circuit_defrosts(uint8_t* minutes, int sg, int ct) {
  int type = Db_getval(rfct_type, sg, ct);
  int kind = 0, count = 0, length = 0, start_parm = 0;
  if (type == 2) {
    if (!Db_getval(rf16_defr_cntl, sg, ct) || !Db_getval(rf16_defr_is_electric, sg, ct)) return;
    kind = ELECTRIC_DEFROST;
    count = Db_getval(rf16_defr_num_per_day_sp, sg, ct);
    length = Db_getval(rf16_defr_duration_sp, sg, ct);
    start_parm = rf16_defr_start_time_sp;
  } else if (type >= 3 && type <= 5) {
    return;
  } else {
    kind = Db_getval(rfct_defr_type, sg, ct);
    count = Db_getval(rfct_defr_num_per_day, sg, ct);
    uint8_t dual_on = 0;
    bool dual = Db_getval(rfct_dual_temp_enable, sg, ct) && Db_cgetb(&dual_on, digi_current_value, rfct_dual_temp, sg, ct) && dual_on;
    length = dual ? Db_getval(rfct_alt_defr_interval, sg, ct) : Db_getval(rfct_defr_interval, sg, ct);
    if (Db_getval(rfct_pump_out_enabl, sg, ct)) length += Db_getval(rfct_defr_pump_out_interval, sg, ct);
    start_parm = rfct_defr_start_time;
  }
  if (count < 1 || kind != ELECTRIC_DEFROST) return;
  int32_t dims[230];
  std::memcpy(dims, cur_dim, sizeof dims);
  dims[DK_SG] = sg;
  dims[DK_CT] = ct;
  for (int k = 1; k <= count; ++k) {
    dims[DK_ASCHD] = k;
    int s = Db_getval(start_parm, DIMLIST, dims);
    Count_minutes(minutes, (s / 100) * 60 + s % 100, length, 255);
  }
}

// True when a manual defrost of the context's circuit, starting now, keeps the rack's electric
// defrosts within the suction group's allowed number at every minute.
bool Manual_defrost_allowed(int type) {
  uint8_t minutes[DAY_MINUTES];
  std::memset(minutes, 0, sizeof minutes);
  int rk = cur_dim[DK_RK], sg = cur_dim[DK_SG], ct = cur_dim[DK_CT];
  int groups = Db_getval(refr_num_of_sctn_grps_per_rack, rk);
  for (int i = 1; i <= groups; ++i) {
    int g = Db_getval(refr_sctn_grp_index, rk, i);
    if (g < 1) continue;
    int circuits = Db_getval(rfct_num_of_circuits, g);
    for (int c = 1; c <= circuits; ++c)
      if (g != sg || c != ct) Count_circuit_defrosts(minutes, g, c);
  }
  int length = 0;
  if (type == 0) {
    length = V(rfct_manual_defr_interval);
    if (V(rfct_pump_out_enabl)) length += V(rfct_defr_pump_out_interval);
  } else {
    length = Db_getval(wk16_manual_max_def_period, cur_dim[DK_OCTL]);
  }
  return !Count_minutes(minutes, Db_getval(syst_current_day_min), length, V(rfct_defr_auto_sched_max));
}

uint8_t Manual_defrost_box_key(int key) {
  if (key == '1') {
    Gl_putval(1, rfct_manual_defr_state, DIMLIST, cur_dim);
    erase_messagebox = 1;
    return 1;
  }
  if (key == '2') {
    audit_mode = 0;
    erase_messagebox = 1;
    return 1;
  }
  return 0;
}

// The operator's manual-defrost command for the context's circuit (1 start, 2 stop).
void Set_manual_defrost() {
  int v = R().value.integer;
  int type = V(rfct_type);
  bool scheduled = V(rfct_defr_auto_sched_enable) != 0;
  if (type == 0) {
    if (!(scheduled && v == 1)) {
      int status = V(rfct_algo_status);
      if (v == 2 && status != 3 && status != 4 && status != 8) return;
      Put_field();
      return;
    }
  } else if (type == 2) {
    if (!(scheduled && (v == 1 || v == 3))) {
      Put_by_code(PUT_161_FLD);
      return;
    }
  } else {
    return;
  }
  if (!Manual_defrost_allowed(type)) {
    Message_box(-1, Manual_defrost_box_key, Get_phrase(MPH_This_operation_will_exceed_the), Get_phrase(FPH_Manual_Defrost));
    return;
  }
  if (type == 0) Put_field();
  else Put_by_code(PUT_161_FLD);
}

void Set_cur_DIM_SG() {
  int v = R().value.integer;
  if (v < 1 || v > 12) return;
  cur_dim[DK_SG] = v;
  Raise_refresh(4);
}
void Toggle(int pnum, const int32_t* dims) { Gl_putval(!Db_getval(pnum, DIMLIST, dims), pnum, DIMLIST, dims); }
void Suction_clear_bypass() {
  Toggle(rfcp_clear_inv_bypass, cur_dim);
  extra_refresh = 5;
}
constexpr unsigned EXHAUST_STATUS_SCREEN = 7326;
void Condenser_clear_bypass() {
  if (Screen_code_of(current_screen.screen) == EXHAUST_STATUS_SCREEN) Gl_putval(!Db_getval(rffn_clear_inv_bypass), rffn_clear_inv_bypass);
  else Toggle(rfcd_clear_inv_bypass, cur_dim);
  extra_refresh = 5;
}
void Set_refrig_alarm_screen() { global_v_fld->link = 7675; }
void Set_defrost_map_screen() {
  if (V(refr_num_of_sctn_grps_per_rack) == 1) global_v_fld->link = 7163;
}
void Set_case_loading_screen() {
  if (V(refr_num_of_sctn_grps_per_rack) == 1) global_v_fld->link = 7165;
}
// The line's circuit becomes the context (its first case); the link follows the circuit's kind.
void Change_defrost_sched_screen() {
  const Variable_field* f = global_v_fld;
  int n = flds_per_page ? Get_page_index() * flds_per_page + f->o : f->o;
  cur_dim[DK_CT] = n;
  cur_dim[DK_CA] = 1;
  int type = V(rfct_type);
  Evap_list[0] = {uint8_t(type), uint8_t(cur_dim[DK_SG]), uint8_t(n), 1, 0};
  current_evaporator = 0;
  static const uint16_t links[] = {7139, 7136, 7144, 0, 7160, 7153};
  if (type >= 0 && type <= 5) global_v_fld->link = links[type];
}
void Limit_num_of_defrost() {
  int v = R().value.integer;
  if (v <= 6) Gl_putval(v, rfdm_num_of_defr, DIMLIST, cur_dim);
  Raise_refresh(4);
}
void Put_non_inv_cond_target_ctrl() {
  Gl_putval(R().value.integer == 1 ? 1 : 3, rfcd_target_mode, cur_dim[DK_RK]);
  Raise_refresh(4);
}
// A rack label begins with a capital or a digit: a lower-case first letter is raised.
void Save_rack_label() {
  char& c = R().text[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) && c >= 'a' && c <= 'z') c = char(c - 32);
  Put_by_code(SAVE_AND_FORCE);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6750, Set_cur_DIM_SG),          MMI_ROW(6751, Suction_clear_bypass),
    MMI_ROW(6752, Condenser_clear_bypass),  MMI_ROW(6759, Set_refrig_alarm_screen),
    MMI_ROW(6776, Set_defrost_map_screen),  MMI_ROW(6777, Set_case_loading_screen),
    MMI_ROW(6778, Change_defrost_sched_screen), MMI_ROW(6798, Limit_num_of_defrost),
    MMI_ROW(6803, Put_non_inv_cond_target_ctrl), MMI_ROW(6805, Save_rack_label),
    MMI_ROW(6825, Set_manual_defrost),
};
}  // namespace

const Mmi_code_rows Puf_refr_rows = {rows, sizeof rows / sizeof rows[0]};
