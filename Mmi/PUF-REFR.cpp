// Put functions of the refrigeration screens: the manual-defrost command with its check of the
// concurrent electric defrosts of the rack, the compressor step-pattern editor, inverter-bypass and
// oil-failure clears, single-compressor racks, rack alarm suspension, leak limits, the suction
// group choice, the defrost count and condenser target mode, rack labels and the fields that
// choose the next screen.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {

using mmi_valreg::R;
using mmi_field::V;
// Runs another put function of the table by its code (the put already under way records the
// change; nothing is captured twice).
void Put_by_code(unsigned code) {
  if (Mmi_void_fn fn = Mmi_code_function(code)) fn();
}
void Put_field() { Put_by_code(PUF_Put_mmi_fld); }

constexpr int ELECTRIC_DEFROST = 4;
constexpr int DAY_MINUTES = 1440;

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
    return 0;
  }
  if (key == '2') {
    audit_mode = 0;
    erase_messagebox = 1;
    return 0;
  }
  return 0;
}

// The operator's manual-defrost command for the context's circuit (1 start, 2 stop).
void Set_manual_defrost() {
  int v = Mmi_whole(R());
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
      Put_by_code(PUF_Put_161_fld);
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
  else Put_by_code(PUF_Put_161_fld);
}

// The line of a list field: its list position on the page (alone without pages).
int Line() {
  const Variable_field* f = global_v_fld;
  return flds_per_page ? Get_page_index() * flds_per_page + f->o : f->o;
}
void Set_cur_DIM_SG() {
  int v = Mmi_whole(R());
  if (v < 1 || v > 12) return;
  cur_dim[DK_SG] = v;
  Raise_refresh(4);
}
void Toggle(int pnum, const int32_t* dims) { Gl_putval(!Db_getval(pnum, DIMLIST, dims), pnum, DIMLIST, dims); }
void Suction_clear_bypass() {
  Toggle(rfcp_clear_inv_bypass, cur_dim);
  extra_refresh = 5;
}
void Condenser_clear_bypass() {
  if (Screen_code_of(current_screen.screen) == SCN_01_1301) Gl_putval(!Db_getval(rffn_clear_inv_bypass), rffn_clear_inv_bypass);
  else Toggle(rfcd_clear_inv_bypass, cur_dim);
  extra_refresh = 5;
}
void Set_refrig_alarm_screen() { global_v_fld->link = SCN_09_0102; }
void Set_defrost_map_screen() {
  if (V(refr_num_of_sctn_grps_per_rack) == 1) global_v_fld->link = SCN_01_0260;
}
void Set_case_loading_screen() {
  if (V(refr_num_of_sctn_grps_per_rack) == 1) global_v_fld->link = SCN_01_0262;
}
// The line's circuit becomes the context (its first case); the link follows the circuit's kind.
void Change_defrost_sched_screen() {
  int n = Line();
  cur_dim[DK_CT] = n;
  cur_dim[DK_CA] = 1;
  int type = V(rfct_type);
  Evap_list[0] = {uint8_t(type), uint8_t(cur_dim[DK_SG]), uint8_t(n), 1, 0};
  current_evaporator = 0;
  static const uint16_t links[] = {7139, 7136, 7144, 0, 7160, 7153};
  if (type >= 0 && type <= 5) global_v_fld->link = links[type];
}
void Limit_num_of_defrost() {
  int v = Mmi_whole(R());
  if (v <= 6) Gl_putval(v, rfdm_num_of_defr, DIMLIST, cur_dim);
  Raise_refresh(4);
}
void Put_non_inv_cond_target_ctrl() {
  Gl_putval(Mmi_whole(R()) == 1 ? 1 : 3, rfcd_target_mode, cur_dim[DK_RK]);
  Raise_refresh(4);
}
// A rack label begins with a capital or a digit: a lower-case first letter is raised.
void Save_rack_label() {
  char& c = R().text[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) && c >= 'a' && c <= 'z') c = char(c - 32);
  Put_by_code(PUF_Save_and_force);
}

void HVAC_clear_bypass() {
  Toggle(hvfn_clear_inv_bypass, cur_dim);
  extra_refresh = 5;
}
void Put_non_inv_ehfan_target_ctrl() {
  Gl_putval(Mmi_whole(R()) == 1 ? 1 : 3, rffn_target_mode, DIMLIST, cur_dim);
  Raise_refresh(4);
}
void Put_rf16_num_of_lite_scheds() {
  if (Mmi_whole(R()) <= 11) Put_by_code(PUF_Save_and_force);
}
void Set_num_lite_scheds() {
  if (Mmi_whole(R()) == 0) Raise_refresh(4);
  else Put_field();
}

// ---- Oil failure ----------------------------------------------------------------------------------
// Clears the context compressor's oil lock-out: its status, resets and outputs back to automatic,
// the oil countdowns stopped and the alarm checked again. A compressor on a Copeland oil module
// clears only while its output is held off.
void Clear_oil_failure() {
  constexpr int HELD_OFF = 3;
  bool copeland = Oil_Copeland();
  if (copeland && Db_getval(digi_override_status, rfcp_outp, DIMLIST, cur_dim) != HELD_OFF) {
    extra_refresh = 5;
    return;
  }
  Gl_putval(1, rfcp_clear_oil_lock, DIMLIST, cur_dim);
  Gl_putval(4, rfcp_status, DIMLIST, cur_dim);
  Gl_putval(0, digi_override_status, rfcp_outp, DIMLIST, cur_dim);
  if (copeland) Gl_putval(0, rfcp_cope_oil_shutdown, DIMLIST, cur_dim);
  Gl_putval(0, rfcp_num_of_oil_resets, DIMLIST, cur_dim);
  Gl_putb_digi_if_auto(0, rfcp_oil_reset, DIMLIST, cur_dim);
  Refr_clear_oil_timers(cur_dim[DK_SG], cur_dim[DK_CP]);
  for (int u = 1, n = V(rfcp_num_of_unld); u <= n; ++u)
    Gl_putval(0, digi_override_status, rfcp_unld, cur_dim[DK_SG], cur_dim[DK_CP], u);
  extra_refresh = 5;
}

// ---- Single-compressor racks ----------------------------------------------------------------------
// The line's rack (its one suction group carries the rack's number) and its compressor.
void Put_single_comp_fld() {
  int n = Line();
  if (n != 0) cur_dim[DK_SG] = cur_dim[DK_RK] = n;
  cur_dim[DK_CP] = 1;
  Put_by_code(PUF_Put_mmi_fld_ignoring_override);
}
void Set_single_comp_num() {
  int n = Line();
  cur_dim[DK_SG] = cur_dim[DK_RK] = n;
  cur_dim[DK_CP] = cur_dim[DK_CT] = 1;
}

// ---- Rack alarm suspension -------------------------------------------------------------------------
constexpr int SUSPENSION_RUNNING = 3, SUSPENSION_STOPPED = 2;
void Set_software_alarm_suspension() {
  int v = Mmi_whole(R());
  if (Screen_code_of(current_screen.screen) == SCN_99_0101 ||
      (dialog_screen && Screen_code_of(dialog_screen) == SCN_99_0101)) {
    if (v == SUSPENSION_STOPPED || v == SUSPENSION_RUNNING) Gl_putval(v, refr_rack_alarm_override, DIMLIST, cur_dim);
  } else {
    Gl_putval(v ? SUSPENSION_RUNNING : SUSPENSION_STOPPED, rfct_soft_alarm_override, DIMLIST, cur_dim);
  }
  Raise_refresh(4);
}
void Popup_rack_alarm_suspension() { Open_popup(Get_screen_record(SCN_99_0101), 2); }
// Starts or stops the rack's alarm suspension and tells the operator which rack.
void Rack_alarm_suspension(int state, unsigned what_phrase) {
  Gl_putval(state, refr_rack_alarm_override, DIMLIST, cur_dim);
  Raise_refresh(5);
  char rack[DB_REQ_TEXT] = "", second[MMI_TEXT_SIZE];
  Db_gets(rack, refr_racks_id, cur_dim[DK_RK]);
  std::snprintf(second, sizeof second, "%s (%s)", Get_phrase(FPH_Suspend_Alarms), Get_phrase(what_phrase));
  Show_notice(2964, rack, second);
  audit_mode = 0;
}
void Start_rack_alarm_suspension() { Rack_alarm_suspension(SUSPENSION_RUNNING, FPH_Start); }
void Stop_rack_alarm_suspension() {
  Rack_alarm_suspension(SUSPENSION_STOPPED, FPH_Stop);
  Restart_tick_timer();
  Start_mmi_timer_1s();
}
void Set_rack_alarm_suspend_time() {
  Gl_putval(Mmi_whole(R()), refr_rack_alarm_duration, DIMLIST, cur_dim);
  if (Db_getval(refr_shut_on_defrost, cur_dim[DK_RK])) Gl_putval(SUSPENSION_RUNNING, refr_rack_alarm_override, DIMLIST, cur_dim);
}

// ---- Suction group overview ------------------------------------------------------------------------
// The overview of the next suction group, in whatever rack lists it.
void Next_suction_group_overview() {
  int next = cur_dim[DK_SG] + 1, rack = 0;
  for (int r = 1; r <= 12 && !rack; ++r)
    for (int k = 1; k <= 12; ++k)
      if (Db_getval(refr_sctn_grp_index, r, k) == next) {
        rack = r;
        break;
      }
  if (rack) {
    cur_dim[DK_RK] = rack;
    cur_dim[DK_SG] = next;
  } else {
    cur_dim[DK_RK] = cur_dim[DK_SG] = 1;
  }
  cur_dim[DK_CP] = cur_dim[DK_CT] = 1;
  int rk = cur_dim[DK_RK];
  global_v_fld->link = Db_getval(rfcd_cond_style, rk) == 2   ? SCN_01_0802
                       : Db_getval(rfcd_air_paired_fans, rk) ? SCN_01_0801
                                                             : SCN_01_0803;
  put_screen_on_stack = 0;
  Raise_refresh(4);
}

// ---- Leak detection ----------------------------------------------------------------------------------
void Set_circuit_leak() {
  const Variable_field* f = global_v_fld;
  int v = Mmi_whole(R());
  if (v == Db_getval(f->p, DIMLIST, cur_dim)) return;
  Put_field();
  cur_dim[DK_LEAK] = v;
  Gl_putval(0, rfct_leak_zone_monitor, DIMLIST, cur_dim);
  Raise_refresh(4);
}
// A zone the circuit's detector does not monitor is refused.
void Set_circuit_leak_zone() {
  int z = V(rfct_leak_monitor), v = Mmi_whole(R());
  if (v == 0 || Db_getval(glob_leak_monitor_zone, z, v) != 0) Put_field();
  Raise_refresh(4);
}
// A cut-in and cut-out pair may not cross: the edited limit against its partner (the door's guard,
// which every front end's write passes), judged in the stored unit.
void Put_leak_setpoint() {
  const Variable_field* f = global_v_fld;
  const Db_word words[DB_WORK_WORDS] = {DIMLIST, reinterpret_cast<Db_word>(cur_dim)};
  double v = Mmi_number(R());
  const Parm_def* d = Db_parm_def(f->p);
  if (d && d->base_kind == BK_FLOAT) v = Display_float_stored(v, f->p, words);
  Write_hold why;
  if (Write_limits_cross(f->p, 2, words, v, &why)) {
    Show_message_phrase_centred(why.phrase);
    Set_message_timeout(2);
    Raise_refresh(4);
    return;
  }
  Put_field();
}

// ---- Compressor step patterns ------------------------------------------------------------------------
// Each compressor's stages in a pattern word are a thermometer code: 0, 1, 3, 7, 15, 31.
uint32_t Next_stage_code(uint32_t m, int width) {
  uint32_t full = (1u << width) - 1;
  if (m == full) return 0;
  if (m == 0 || m == 1 || m == 3 || m == 7 || m == 15) return m * 2 + 1;
  return width - 1 > 4 ? m : 0;
}
// The operator steps compressor o's stages in the pattern of the field's line; the pattern's
// capacity follows. The first pattern (all off) cannot change.
void Set_pattern() {
  const Variable_field* f = global_v_fld;
  int sg = cur_dim[DK_SG], comps = Db_getval(rfcp_num_of_comp, sg);
  int k = (page_num - (comps + 3)) * 7 + ((f->r + 1) / 2 - 2);
  if (k == 1) {
    Show_message_phrase_centred(MPH_This_step_must_be_off);
    return;
  }
  if (!Db_getval(refr_manual_patterns, sg) || k < 1) return;
  int c = f->o, offset = 0;
  if (c < 1 || c > comps) return;
  for (int i = 1; i < c; ++i) offset += Db_getval(rfcp_num_of_unld, sg, i) + 1;
  int width = Db_getval(rfcp_num_of_unld, sg, c) + 1;
  if (offset + width > 16) return;  // beyond the pattern word
  uint32_t mask = (1u << width) - 1;
  uint32_t word = uint32_t(Db_getval(refr_rack_pattern2, sg, k)) & 0xFFFF;
  uint32_t code = Next_stage_code((word >> offset) & mask, width);
  word = (word & ~(mask << offset)) | (code << offset);
  Gl_putval(int32_t(word), refr_rack_pattern2, sg, k);
  double capacity = 0;
  for (int j = 0, n = Db_getval(rfsg_point_count, sg); j < n && j < 16; ++j)
    if (word & (1u << j)) capacity += Db_getfval(rfsg_point_capacity, sg, j + 1);
  Gl_putval(int32_t(capacity), rfsg_step_capacity2, sg, k);
  Raise_refresh(4);
  Gl_putval(100, refr_rebuild_patterns);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6750, Set_cur_DIM_SG),          MMI_ROW(6751, Suction_clear_bypass),
    MMI_ROW(6752, Condenser_clear_bypass),  MMI_ROW(6759, Set_refrig_alarm_screen),
    MMI_ROW(6776, Set_defrost_map_screen),  MMI_ROW(6777, Set_case_loading_screen),
    MMI_ROW(6778, Change_defrost_sched_screen), MMI_ROW(6798, Limit_num_of_defrost),
    MMI_ROW(6803, Put_non_inv_cond_target_ctrl), MMI_ROW(6805, Save_rack_label),
    MMI_ROW(6825, Set_manual_defrost),
    MMI_ROW(6753, HVAC_clear_bypass),       MMI_ROW(6754, Clear_oil_failure),
    MMI_ROW(6755, Put_rf16_num_of_lite_scheds), MMI_ROW(6757, Put_single_comp_fld),
    MMI_ROW(6758, Set_single_comp_num),     MMI_ROW(6794, Set_pattern),
    MMI_ROW(6795, Set_num_lite_scheds),     MMI_ROW(6796, Set_software_alarm_suspension),
    MMI_ROW(6797, Next_suction_group_overview), MMI_ROW(6804, Put_non_inv_ehfan_target_ctrl),
    MMI_ROW(6809, Popup_rack_alarm_suspension), MMI_ROW(6810, Start_rack_alarm_suspension),
    MMI_ROW(6811, Stop_rack_alarm_suspension), MMI_ROW(6812, Set_circuit_leak),
    MMI_ROW(6813, Set_circuit_leak_zone),   MMI_ROW(6814, Set_rack_alarm_suspend_time),
    MMI_ROW(6815, Put_leak_setpoint),
};
}  // namespace

const Mmi_code_rows Puf_refr_rows = {rows, sizeof rows / sizeof rows[0]};
