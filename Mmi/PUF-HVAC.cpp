// Put functions of the HVAC, rooftop-controller and energy-meter screens that check or shape a
// value before it is stored: stage counts and limits of a rooftop controller, its sensor-input
// types and states, damper lockout bits, HVAC sensor counts, the fan lockout, the meter used for
// demand limiting and the energy meter's day-log view.
#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include <cstdio>
#include <cstring>

#include "Database/STDCNVRT.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

// ---- Writes to networked controllers ---------------------------------------------------------------

// A value typed in the user's units in the stored units of a parameter.
static float Stored_units(double value, int pnum) {
  int vtype = DT_FLOAT2;
  Db_get_units(&vtype, pnum, DIMLIST, cur_dim);
  return float(Unit_cnvrt_in_f(value, vtype));
}

// The node address the type's address parameter holds at (a, b, c); 0 when none.
static int Node_address(int pnum, int a, int b, int c) {
  Bdpt bp{};
  if (!pnum) return 0;
  int rc = a == 0 ? Db_get_bdpt(&bp, pnum, DIMLIST, cur_dim) : Db_get_bdpt(&bp, pnum, a, b, c);
  if (rc != AOK || bp.kind == 255) return 0;
  return bp.addr;
}

// Writes the current field into a networked controller and keeps the local copy. The controller
// is chosen by the address at (a, b, c) (at the context when a is 0), so a parameter kept per
// unit, as most rooftop-unit parameters are, is sent like one without dimensions and its local
// copy is stored at the context.
void Put_node_field(int node_type, int a, int b, int c) {
  if (node_type < 0 || node_type >= OCTL_NODE_TYPES || !global_v_fld) return;
  const Octl_node_desc& d = Octl_node_descs[node_type];
  const int p = global_v_fld->p;
  if (p < d.first_param || p > d.last_param) return;
  int field = p - d.first_param;
  if (node_type == 10) {
    field = -1;
    for (int i = 0; d.fields && i < d.field_count; ++i)
      if (d.fields[i].parameter == p) field = i;
    if (field < 0) return;
  }
  const Mmi_value_reg& e = Mmi_edit_register;
  uint8_t payload[OCTL_MAX_PAYLOAD_TQ];
  int len = 0;
  switch (Mmi_kind_class(Mmi_kind(e))) {
    case MMI_TEXT: len = Append_octl(OCTL_VK_BYTES, payload, 0, node_type, field, e.text); break;
    case MMI_INTEGER: len = Append_octl_long(payload, 0, node_type, field, Mmi_whole(e)); break;
    default: len = Append_octl_float(payload, 0, node_type, field, Stored_units(Mmi_number(e), p)); break;
  }
  Put_mmi_fld();  // the local copy
  const int node = Node_address(d.address_param, a, b, c);
  Show_message_fmt_str(MPH_Wait_writing_to_PCT_s, d.name_phrase ? Get_phrase(d.name_phrase) : d.name);  // "Wait...writing to %s"
  const uint16_t dest = uint16_t(this_74_addr << 8 | (node & 0xFF));
  if (node_type == 4) {
    Arm_node_request(d.transaction_code, dest, MPH_Operation_Failed_VQC_16x_time, MPH_Operation_Failed_VQC_16x_input, 35, 3);
    Send_octl(dest, payload, uint8_t(len), Node_request.source, Node_request.seq);
  } else {
    Arm_node_request(d.transaction_code, dest, MPH_Operation_Failed_Time_out, MPH_Operation_Failed_Input_denied, 35, 3);
    Send_task_msg(dest, payload, uint8_t(len), Node_request.source, d.transaction_code, Node_request.seq, 0);
  }
}

namespace {

using mmi_valreg::R;
using mmi_field::F;
using mmi_field::V;
int Unit() { return cur_dim[DK_AH]; }
int32_t Value() { return Mmi_whole(R()); }
void Set_value(int32_t v) { Mmi_set_whole(R(), v); }
void Run_put_ignoring_override() { Run_put_function(PUF_Put_mmi_fld_ignoring_override); }

// ---- Rooftop controllers -------------------------------------------------------------------------
void Aux_heat_save_num_stages() {
  if (Value() == 0) Set_value(1);
  Save_and_force();
}
void Aux_heat_save_low_fire_pos() {
  float min_open = 0;
  Db_getf(&min_open, hvht_gas_valve_min_open, DIMLIST, cur_dim);
  double v = Mmi_number(R());
  if (v < min_open) Raise_refresh(4);
  else Put_mmi_fld();
}
// A third stage is the CO2 output (cooling) or the night mode (heating) when those are on.
void Put_rtc_stages() {
  int v = Value();
  int third_taken = F().p == hvcl_num_of_cool_stages ? V(rtc_dmpr_cool3_is_co2_out) : V(rtc_dmpr_use_night_mode);
  if (v <= 2 || (v == 3 && third_taken == 0)) Save_and_force();
  else Raise_refresh(4);
}
// Sensor-input types: the setpoint-adjust type stays, CO2 only on input 2, and one input a type.
void Save_RTC_SI_type_cfg() {
  int input = F().o, t = Value();
  int pnum = Si_type_cfg_pnum(input);
  bool refused = pnum == 0 || Db_getval(pnum, Unit()) == 11 || t == 11 || (t == 9 && input != 2);
  for (int other = 1; other <= 8 && !refused && t != 0; ++other)
    if (other != input && Db_getval(Si_type_cfg_pnum(other), Unit()) == t) refused = true;
  if (refused) {
    Raise_refresh(4);
    return;
  }
  Gl_putval(0, rtc_si_config, Unit(), input);
  Run_put_ignoring_override();
}
void Save_RTC_SI_config_state() {
  int pnum = Si_type_cfg_pnum(F().o);
  if (Value() == 0 || (pnum && Db_getval(pnum, Unit()) != 0)) Put_mmi_fld();
  Raise_refresh(4);
}
void Set_rtc_damper_lockout() {
  int o = F().o;
  int bit = o == 1 ? 1 : o == 2 ? 2 : o == 3 ? 4 : 8;
  int mask = Db_getval(F().p, DIMLIST, cur_dim);
  mask = Value() >= 1 ? (mask | bit) : (mask & ~bit);
  Gl_putval(mask, F().p, DIMLIST, cur_dim);
  Raise_refresh(4);
}
void Save_RTC_dmpr_ctrl() {
  if (!(Value() != 0 && V(rtc_temp_cntl) != 0)) Put_mmi_fld();
  Raise_refresh(4);
}
void Save_RTC_dehumid_type() {
  if (!(Value() == 1 && V(hvcl_num_of_cool_stages) == 0)) Put_mmi_fld();
  Raise_refresh(4);
}
// The targets of outside-air pre-conditioning coils (the last stages) are their enable
// temperatures.
void Put_cool_target() {
  int n = V(hvcl_num_of_cool_stages), c = V(hvcl_num_precond_coils), o = F().o;
  if (c > 0 && o > n - c) {
    int k = c - (n - o);
    double v = Mmi_number(R());
    if (k == 1) Put_display_float(v, hvcl_precond1_enable_tmp, DIMLIST, cur_dim);
    else if (k == 2) Put_display_float(v, hvcl_precond2_enable_tmp, DIMLIST, cur_dim);
    return;
  }
  Put_mmi_fld();
}

// ---- Rooftop controllers: manual overrides, sensor inputs, settings sent to the unit ---------------
constexpr int RTC = 5;         // node type of a rooftop controller
constexpr uint16_t RTC_FC = 254;
void Put_rtc_fld() { Put_node_field(RTC, 0, 0, 0); }
// The payload to the context unit's controller, with the request armed for its answer.
void Send_rtc_payload(const uint8_t* payload, int len) {
  const int node = Node_address(rtc_addr, 0, 0, 0);
  Show_message_fmt_phrase(MPH_Wait_writing_to_PCT_s, FPH_RTC);  // "Wait...writing to %s" "RTC"
  const uint16_t dest = uint16_t(this_74_addr << 8 | (node & 0xFF));
  Arm_node_request(RTC_FC, dest, MPH_Operation_Failed_Time_out, MPH_Operation_Failed_Input_denied, 35, 3);
  Send_task_msg(dest, payload, uint8_t(len), Node_request.source, RTC_FC, Node_request.seq, 0);
}
// Sends the field to the unit, then stores the same value in the controller's own setting.
void Put_rtc_fld_and_copy(int pnum) {
  Put_rtc_fld();
  F().p = uint16_t(pnum);
  Put_mmi_fld();
}
void Write_RTC_cool_target() { Put_rtc_fld_and_copy(hvcl_target); }
void Write_RTC_cool_tgt_diff() { Put_rtc_fld_and_copy(hvcl_target_deadband); }
void Write_RTC_cool_predelay() { Put_rtc_fld_and_copy(hvcl_predelay_interval); }
void Write_RTC_cool_postdelay() { Put_rtc_fld_and_copy(hvcl_postdelay_interval); }
void Write_RTC_cool_amb_lock() { Put_rtc_fld_and_copy(hvcl_amb_lockout_sp); }
void Write_RTC_cool_nsbk_ovr() { Put_rtc_fld_and_copy(hvcl_nsetbk_override_dur); }
void Write_RTC_cool_nsbk_ofs() { Put_rtc_fld_and_copy(hvcl_nsetbk_offset); }
void Write_RTC_heat_target() { Put_rtc_fld_and_copy(hvht_aux_target); }
void Write_RTC_heat_tgt_diff() { Put_rtc_fld_and_copy(hvht_target_deadband); }
void Write_RTC_heat_predelay() { Put_rtc_fld_and_copy(hvht_aux_predelay_interval); }
void Write_RTC_heat_postdelay() { Put_rtc_fld_and_copy(hvht_aux_postdelay_interval); }
void Write_RTC_heat_amb_lock() { Put_rtc_fld_and_copy(hvht_aux_amb_lockout_sp); }
void Write_RTC_heat_nsbk_ovr() { Put_rtc_fld_and_copy(hvht_nsetbk_override_dur); }
void Write_RTC_heat_nsbk_ofs() { Put_rtc_fld_and_copy(hvht_nsetbk_offset); }
void Write_RTC_dehumid_predelay() { Put_rtc_fld_and_copy(hvdh_predelay_interval); }
void Write_RTC_dehumid_postdelay() { Put_rtc_fld_and_copy(hvdh_postdelay_interval); }
void Write_RTC_dehumid_lo_limit() { Put_rtc_fld_and_copy(hvdh_cool_lolim_target); }
bool Dewpoint_control() { return Eval_cond_code(VIF_Control_dewpoint) != 0; }
void Write_RTC_dehumid_tgt_diff() {
  Put_rtc_fld_and_copy(Dewpoint_control() ? hvdh_dewpt_target_deadband : hvdh_humid_target_deadband);
}
void Write_RTC_dehumid_target() { Put_rtc_fld_and_copy(Dewpoint_control() ? hvdh_dewpt_target : hvdh_humid_target); }
// A humidity offset is kept in tenths of a percent.
void Write_RTC_dehumid_nsbk_ofs() {
  if (Dewpoint_control()) return Put_rtc_fld_and_copy(hvdh_dewpt_nsetbk_offset);
  Put_rtc_fld();
  Set_value(Value() * 10);
  F().p = hvdh_humid_nsetbk_offset;
  Put_mmi_fld();
}
void Write_RTC_filter_runtime() {}

// A one-shot command to the unit (the local copies are written whatever the unit answers), with
// a notice naming the unit.
void Rtc_command(const int* params, const int32_t* values, int count, unsigned notice) {
  uint8_t payload[OCTL_MAX_PAYLOAD];
  int len = 0;
  for (int i = 0; i < count; ++i) {
    len = Append_octl_long(payload, len, RTC, params[i] - Octl_node_descs[RTC].first_param, values[i]);
    Gl_putval(values[i], params[i], DIMLIST, cur_dim);
  }
  Send_rtc_payload(payload, len);
  if (params[0] == wkrt_filter_timer_total) Gl_putval(int32_t(Clock_to_secs(nullptr)), rtc_filter_cleared, DIMLIST, cur_dim);
  Mmi_set_kind(R(), MMI_TEXT);
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, hvac_unit_name, DIMLIST, cur_dim);
  Show_notice(notice, name, "");
  audit_mode = 0;
}
void Write_RTC_fan_clear() {
  static const int params[] = {wkrt_fan_lockout_clear};
  static const int32_t values[] = {1};
  Rtc_command(params, values, 1, 3999);  // "Clearing RTC %s Fan Lockout"
}
void Write_RTC_filter_elapse() {
  static const int params[] = {wkrt_filter_timer_total, wkrt_filter_timer_runtime};
  static const int32_t values[] = {0, 0};
  Rtc_command(params, values, 2, 4000);  // "Clearing RTC %s FilterTimer"
}

// Manual override masks: the mask is kept locally and in the unit's copy and sent first, the
// point's state after it.
constexpr int RTC_MASK_INPUTS = 70, RTC_MASK_RELAYS = 71;
void Send_mask(int mask_param, int copy_param, int field, int32_t mask, int state_field, int32_t state) {
  Gl_putval(mask, mask_param, DIMLIST, cur_dim);
  Gl_putval(mask, copy_param, DIMLIST, cur_dim);
  uint8_t payload[OCTL_MAX_PAYLOAD];
  int len = Append_octl_long(payload, 0, RTC, field, mask);
  if (state_field) len = Append_octl_long(payload, len, RTC, state_field, state);
  Send_rtc_payload(payload, len);
}
void Put_auto_man_mode(int mask_param, int copy_param, int field, int bit, int state_param, int state_field) {
  int32_t mask = V(mask_param), v = Value();
  if (v) {
    mask |= 1 << bit;
    if (state_param) Gl_putval(v == 1 ? 1 : 0, state_param, DIMLIST, cur_dim);
  } else {
    mask &= ~(1 << bit);
  }
  Send_mask(mask_param, copy_param, field, mask, v ? state_field : 0, v == 1 ? 1 : 0);
}
void Put_RTC_ro_auto_man() {
  static const int relays[] = {wkrt_fan, wkrt_damper, wkrt_cool1, wkrt_cool2, wkrt_cool3, wkrt_heat1, wkrt_heat2, wkrt_heat3};
  int n = F().o;
  if (n < 1 || n > 8) return;
  Put_auto_man_mode(wkrt_mode_params2, rtc_init_mode_params2, RTC_MASK_RELAYS, n - 1, relays[n - 1], 86 + n - 1);
}
void Reset_RTC_ro_auto_man() { Send_mask(wkrt_mode_params2, rtc_init_mode_params2, RTC_MASK_RELAYS, 0, 0, 0); }
void Put_RTC_oi_auto_man() {
  static const int inputs[] = {wkrt_oi1_proof, 0, 0, wkrt_oi4_proof};  // the site keeps inputs 1 and 4 only
  int n = F().o;
  if (n < 1 || n > 4) return;
  Put_auto_man_mode(wkrt_mode_params1, rtc_init_mode_params1, RTC_MASK_INPUTS, 8 + n - 1, inputs[n - 1], 80 + n - 1);
}
void Reset_RTC_oi_auto_man() {
  Send_mask(wkrt_mode_params1, rtc_init_mode_params1, RTC_MASK_INPUTS, V(wkrt_mode_params1) & 0xf0ff, 0, 0);
}
// A sensor input's type bit: in the relay mask for the type of bit 10, else in the input mask.
constexpr uint32_t SI_BIT_10 = 1u << 10;
void Put_RTC_si_auto_man() {
  uint32_t bit = Si_type_mask(F().o);
  if (!bit) return;
  bool second = bit == SI_BIT_10;
  int param = second ? wkrt_mode_params2 : wkrt_mode_params1;
  int32_t mask = V(param);
  mask = Value() ? int32_t(mask | bit) : int32_t(mask & ~bit);
  Send_mask(param, second ? rtc_init_mode_params2 : rtc_init_mode_params1, second ? RTC_MASK_RELAYS : RTC_MASK_INPUTS, mask, 0, 0);
}
// Every sensor input back to automatic, except those held manual by their configuration (2).
void Reset_RTC_si_auto_man() {
  int32_t keep = 0;
  bool second = false;
  for (int i = 1; i <= 8; ++i) {
    if (Db_getval(rtc_si_config, Unit(), i) != 2) continue;
    uint32_t bit = Si_type_mask(i);
    if (bit == SI_BIT_10) second = true;
    else keep |= int32_t(bit);
  }
  int32_t mask1 = (V(wkrt_mode_params1) & 0xcf00) | keep;
  Send_mask(wkrt_mode_params1, rtc_init_mode_params1, RTC_MASK_INPUTS, mask1, 0, 0);
  if (second) Send_mask(wkrt_mode_params2, rtc_init_mode_params2, RTC_MASK_RELAYS, V(wkrt_mode_params2) & 0xfdff, 0, 0);
}
// The sensor input's type (1..11) and the value of the register in the user's units.
int Si_type(int input) {
  int pnum = Si_type_cfg_pnum(input);
  return pnum ? Db_getval(pnum, Unit()) : 0;
}
double Register_value() { return Mmi_number(R()); }
void Put_RTC_si_offset() {
  static const int fields[] = {0x45, 0x44, 0x41, 0x42, 0x43, 0x3e, 0x3f, 0x40, 0x11f, 0x152};
  static const int locals[] = {hvac_return_temp_offset, hvac_supply_temp_offset, hvac_zone1_temp_offset,
                               hvac_zone2_temp_offset, hvac_out_temp_offset, hvac_zone1_hum_offset,
                               hvac_zone2_hum_offset, hvac_out_hum_offset, 0, 0};
  int t = Si_type(F().o);
  if (t < 1 || t > 10) return;
  const int field = fields[t - 1];
  const int node_param = Octl_node_descs[RTC].first_param + field;
  float v = Stored_units(Register_value(), node_param);
  if (locals[t - 1]) Gl_putfval(v, locals[t - 1], DIMLIST, cur_dim);
  uint8_t payload[OCTL_MAX_PAYLOAD];
  int len = t == 9 ? Append_octl_long(payload, 0, RTC, field, int32_t(v)) : Append_octl_float(payload, 0, RTC, field, v);
  Send_rtc_payload(payload, len);
}
void Put_RTC_si_current_val() {
  static const int fields[] = {79, 78, 75, 76, 77, 72, 73, 74, 286, 337, 316};
  int t = Si_type(F().o);
  if (t < 1 || t > 11) return;
  const int field = fields[t - 1];
  uint8_t payload[OCTL_MAX_PAYLOAD];
  int len;
  if (t == 9) {
    len = Append_octl_long(payload, 0, RTC, field, int32_t(Register_value()));
  } else {
    float v = float(Unit_cnvrt_in_f(Register_value(), t >= 6 && t <= 8 ? DT_F2PCT : DT_F2DEGF));
    Gl_putfval(v, Octl_node_descs[RTC].first_param + field, DIMLIST, cur_dim);
    len = Append_octl_float(payload, 0, RTC, field, v);
  }
  Send_rtc_payload(payload, len);
}

// The unit's initial damper-control code from its damper and economiser methods, its CO2 override
// and its controller's firmware revision (the sixth word of its current-value record).
int Unit_rtc_revision(int unit) {
  uint8_t record[DB_MAX_ELEM_SIZE + 1] = {};
  if (Db_geta(record, octl_rtc_current_value2, rtc_addr, unit) != AOK) return 0;
  return record[10] | record[11] << 8;
}
int Damper_init_code(int unit, bool from_dialog) {
  int m = Db_getval(hvdm_cntl_mthd, unit), e = Db_getval(hvdm_econ_cntl_mthd, unit);
  int c = Db_getval(hvdm_co2_override, unit), w = Unit_rtc_revision(unit);
  int code;
  if (from_dialog) {
    bool is_new = w >= 117;
    code = m == 0 ? 0 : m == 1 ? 1 : m == 2 ? (e == 1 ? 3 : e == 2 && is_new ? 8 : 2) : m == 3 ? (is_new ? 9 : 4) : 66;
    if (m != 3 && c) code |= 4;
  } else {
    code = m == 0   ? 0
           : m == 1 ? 1
           : m == 2 ? (e == 1 ? 3 : e == 2 && w > 116 ? 8 : e == 3 && w > 117 ? 10 : 2)
           : m == 3 ? (w >= 117 ? 9 : 4)
                    : 66;
    if (w > 115 && m != 3 && c) code |= 4;
  }
  return code;
}
void Init_rtc() {
  const int unit = Unit();
  Bdpt bp{};
  if (Db_get_bdpt(&bp, rtc_addr, DIMLIST, cur_dim) != AOK || bp.kind == 255 ||
      Db_getval(dbsy_octl_rt_bdpt_num, BPINDEX, int(bp.bpidx)) == 0) {
    Show_message_phrase(FPH_Unit_not_addressed);  // "Unit not addressed"
    return;
  }
  Gl_putval(Damper_init_code(unit, false), rtc_init_damp_cntl_mthd, unit);
  Gl_putval(1, wkrt_clear_eeprom, unit);
  Node_init_step(RTC, unit);
}
void Init_all_rtcs() {
  Close_dialog();
  node_stat_display_state = 5;
  Gl_putval(1, syst_init_stat_display);
  Gl_putval(11, syst_node_stat_display);
}
void Popup_RTC_init_dialog() {
  int units = Db_getval(hvac_num_of_ahu);
  for (int u = 1; u <= units && u <= 25; ++u)
    if (Db_getval(hvac_ahu_exists, u)) Gl_putval(Damper_init_code(u, true), rtc_init_damp_cntl_mthd, u);
  Open_popup(Get_screen_record(7825), 1);
}
// The range of units the initialisation walks: start never above the stop.
void Set_RTC_init_start() {
  int v = Value(), units = Db_getval(hvac_num_of_ahu);
  if (v > units) v = units;
  Gl_putval(v, octl_init_start, BPINDEX, 1);
  if (Db_getval(octl_init_stop, BPINDEX, 1) < v) Gl_putval(v, octl_init_stop, BPINDEX, 1);
  Raise_refresh(4);
}
void Set_RTC_init_stop() {
  int v = Value(), units = Db_getval(hvac_num_of_ahu);
  if (v > units) v = units;
  Gl_putval(v, octl_init_stop, BPINDEX, 1);
  if (Db_getval(octl_init_start, BPINDEX, 1) > v) Gl_putval(v, octl_init_start, BPINDEX, 1);
  Raise_refresh(4);
}
// The remote setpoint adjustment may take an input only while no other function uses it.
void Save_RTC_remote_setpoint_adj() {
  Raise_refresh(4);
  int v = Value();
  bool refused = false;
  if (v == 2)
    refused = (V(hvdh_type) != 0 && V(hvdh_cntl_mthd) == 0 && V(hvdh_sensor_use) != 2) || Eval_cond_code(VIF_RTC_CO2_config_or_override) != 0;
  else if (v == 1)
    refused = V(hvac_clht_sensor_use) == 1 || V(hvac_clht_sensor_use) == 2 || V(hvac_clht_sensor_use) == 4;
  if (refused) {
    Show_message_phrase(MPH_Sensor_in_use);  // "Sensor in use"
    Set_message_timeout(5);
    return;
  }
  Gl_putval(v, rtc_target_adjust_input, DIMLIST, cur_dim);
}

// ---- HVAC sensor counts, fan lockout, heat lockout -----------------------------------------------
constexpr int MAX_SENSORS = 45;
void Put_count(int pnum, int limit) {
  if (Value() > limit) return;
  Gl_putval(Value(), pnum, DIMLIST, cur_dim);
  Raise_refresh(4);
}
void Put_num_of_humidity_sensors() { Put_count(hvac_num_humi_sensors, MAX_SENSORS - V(hvac_num_dept_sensors)); }
void Put_num_of_dewpoint_sensors() { Put_count(hvac_num_dept_sensors, MAX_SENSORS - V(hvac_num_humi_sensors)); }
void Put_num_of_co2_sensors() { Put_count(hvac_num_co2_sensors, MAX_SENSORS); }
void Clear_fan_lockout() {
  Gl_putval(2, hvac_fan_status, DIMLIST, cur_dim);
  Raise_refresh(4);
}
void Put_RTC_heat_lockout() {
  double x = Mmi_number(R());
  if (x > 0 && x <= 100) Put_mmi_fld();
}

// Fan monitoring: with paired condenser fans, or for any choice but 1, the value is stored as it
// is; otherwise choice 1 is stored as 2 and the screen redrawn.
void Put_fan_monitoring() {
  if (Db_getval(rfcd_air_paired_fans, DIMLIST, cur_dim) != 0 || Value() != 1) {
    Run_put_ignoring_override();
    return;
  }
  Set_value(2);
  Save_and_force();
}

// ---- Energy meters -------------------------------------------------------------------------------
int Meter() { return cur_dim[DK_EM]; }
// Shows the day-log statistics of the meter for a new range of day numbers.
void Show_days(uint32_t first, uint32_t last) {
  Emon_log_stats(Meter(), first, last);
  Raise_refresh(4);
}
void DecEmonWeek() {
  uint32_t d = Emon_log_stat(8);
  if (d >= 7) Show_days(d - 7, d - 1);
}
void IncEmonWeek() {
  uint32_t d = Emon_log_stat(9);
  if (d <= 65528) Show_days(d + 1, d + 7);
}
void DecEmonDay() {
  uint32_t d = Emon_log_stat(8);
  if (d != 0) Show_days(d - 1, d - 1);
}
void IncEmonDay() {
  uint32_t d = Emon_log_stat(9);
  if (d != 65535) Show_days(d + 1, d + 1);
}
void DecEmonDayBig() {
  uint32_t d = Emon_log_stat(8);
  if (d >= 28) Show_days(d - 28, d - 28);
}
void IncEmonDayBig() {
  uint32_t d = Emon_log_stat(9);
  if (d <= 65507) Show_days(d + 28, d + 28);
}
// Day numbers (days since 1 January 1970) and civil dates.
int32_t Days_from_civil(int y, int m, int d) {
  y -= m <= 2;
  int era = (y >= 0 ? y : y - 399) / 400;
  int yoe = y - era * 400;
  int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
void Civil_from_days(int32_t z, int* y, int* m, int* d) {
  z += 719468;
  int era = (z >= 0 ? z : z - 146096) / 146097;
  int doe = z - era * 146097;
  int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp + (mp < 10 ? 3 : -9);
  *y = yoe + era * 400 + (*m <= 2);
}
int Days_in_month(int y, int m) {
  return Days_from_civil(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1) - Days_from_civil(y, m, 1);
}
// The same day of another month (the month's last day when it is shorter).
int32_t Shift_month(int32_t day, int months) {
  int y, m, d;
  Civil_from_days(day, &y, &m, &d);
  m += months;
  while (m < 1) m += 12, --y;
  while (m > 12) m -= 12, ++y;
  int last = Days_in_month(y, m);
  return Days_from_civil(y, m, d > last ? last : d);
}
void DecEmonMonth() {
  uint32_t d = Emon_log_stat(8);
  int32_t from = Shift_month(int32_t(d), -1);
  if (from < 0 || d == 0) return;
  Show_days(uint32_t(from), d - 1);
}
void IncEmonMonth() {
  uint32_t d = Emon_log_stat(9);
  int32_t to = Shift_month(int32_t(d), 1) - 1;
  if (to < int32_t(d + 1) || to > 65535) return;
  Show_days(d + 1, uint32_t(to));
}

// Counter resets: meters the controller counts itself are cleared here, networked meters are sent
// the reset as a field of their own.
constexpr int METER_NODE = 6;
void Send_emon_reset(int field) {
  const int meter = Meter();
  Show_message_fmt_phrase(MPH_Wait_writing_to_PCT_s, FPH_Utility_Meter);  // "Wait...writing to %s" "Utility Meter"
  int node = meter;
  if (Db_getval(emon_is_an_emon, meter) == 3 && Db_getval(emon_wnp_comm_type, meter) == 1) {
    Bdpt bp{};
    node = Db_get_bdpt(&bp, emon_addr, meter) == AOK && bp.kind != 255 ? bp.addr : 0;
  }
  const uint16_t dest = uint16_t(this_74_addr << 8 | (node & 0xFF));
  Arm_node_request(FC_NODE_EM, dest, MPH_Operation_Failed_Time_out, MPH_Operation_Failed_Input_denied, 35, 3);
  uint8_t payload[OCTL_MAX_PAYLOAD];
  int len = Append_octl_long(payload, 0, METER_NODE, field, 0);
  Send_task_msg(dest, payload, uint8_t(len), Node_request.source, FC_NODE_EM, Node_request.seq, 0);
}
bool Counted_here(int kind) { return kind == 2 || kind == 4; }
void Put_meter_counter(int32_t v, int pnum) { Gl_putval(v, pnum, emon_addr, DIMLIST, cur_dim); }
void Done_message() {
  Show_message_phrase(FPH_Operation_Successful);  // "Operation Successful"
  Set_message_timeout(3);
}
void Stamp_reset(int pnum) {
  const int32_t now = int32_t(Clock_to_secs(nullptr));
  Set_value(now);
  Put_meter_counter(now, pnum);
}
void Reset_KWH_counter() {
  static const int counters[] = {octl_emon_kwh_last_hour_stored, octl_emon_kwh_last_hour_value, octl_emon_acc_kwh_daily,
                                 octl_emon_acc_kwh_hourly, octl_emon_hi_kwh, octl_emon_lo_kwh, octl_emon_acc_kwh};
  const int meter = Meter();
  if (Counted_here(Db_getval(emon_is_an_emon, meter))) {
    Gl_putval(0, emon_total_consumption, meter, 1);
    Gl_putval(0, emon_total_consumption, meter, 2);
    for (int pnum : counters) Put_meter_counter(0, pnum);
    Done_message();
  } else {
    Send_emon_reset(3);
  }
  Stamp_reset(octl_emon_last_acc_kwh_reset);
}
void Reset_peakKW_value() {
  const int meter = Meter(), kind = Db_getval(emon_is_an_emon, meter);
  if (kind == 6) {
    Gl_putval(1, emon_cnsm_clear_vals, meter);
    Done_message();
    return;
  }
  if (Counted_here(kind)) {
    Put_meter_counter(0, octl_emon_peak_kw);
    Put_meter_counter(0, octl_emon_last_peak_kw_time);
    Done_message();
  } else {
    Send_emon_reset(4);
  }
  Stamp_reset(octl_emon_last_peak_kw_reset);
}
// Resets of a generic networked meter, confirmed with key 1: the box keeps the field's choice.
int gn_meter_reset_choice = 0;
uint8_t Close_box_after(bool keep_record) {
  if (!keep_record) audit_mode = 0;
  Set_message_timeout(3);
  erase_messagebox = 1;
  return 0;
}
uint8_t Reset_gn_meter_key(int key) {
  if (key == '1') {
    static const int commands[][2] = {{26, 4043}, {27, 4045}, {28, 4044}, {26, 4046}};
    Bdpt bp{};
    int node = Db_get_bdpt(&bp, emgn_addr, Meter()) == AOK && bp.kind != 255 ? bp.bpidx : 0;
    int c = gn_meter_reset_choice;
    bool known = c >= 1 && c <= 4;
    if (node) Send_meter_command(node - 1, known ? commands[c - 1][0] : 38);
    Show_message_phrase(known ? commands[c - 1][1] : MPH_Operation_Failed);
    return Close_box_after(known);
  }
  if (key == '2') return Close_box_after(false);
  return 0;
}
void Reset_gn_meter() {
  static const uint16_t questions[] = {4140, 4141, 4143, 4142};
  int o = F().o;
  if (o < 1 || o > 4) return;
  gn_meter_reset_choice = o;
  Message_box(-1, Reset_gn_meter_key, Get_phrase(questions[o - 1]), "");
}
}  // namespace
// The confirmation box of the Modbus channel (the fast port rate, or the channel chosen for a
// rescan): key 1 toggles the rescan selection of the field's channel and says so in a notice;
// keys 1 and 2 close the box; other keys are ignored.
uint8_t Modbus_setup_key(int key) {
  if (key == '1') {
    const int channel = global_v_fld ? global_v_fld->o : 0;
    int on = !Db_getval(rscn_channel_select, channel);
    Gl_putval(on, rscn_channel_select, channel);
    char line[MMI_TEXT_SIZE];
    std::snprintf(line, sizeof line, "%s: %s", Get_phrase(FPH_Channel_MODBUS_RS485), Get_phrase(on ? FPH_Enable : FPH_Disable));
    Show_notice(3058, "", line);
  }
  if (key != '1' && key != '2') return 0;
  audit_mode = 0;
  erase_messagebox = 1;
  return 0;
}
namespace {
void Update_modbus_setup() {
  const int v = Value();
  if (v == Db_getval(mbus_tqc_or_tqcslv)) return;
  Put_mmi_fld();
  if (v == 2) {
    char text[256];
    std::snprintf(text, sizeof text, "%s\n%s", Get_phrase(MPH_WARNING), Get_phrase(MPH_P4224));  // "WARNING:", keys 1 and 2
    Message_box(-1, Modbus_setup_key, text, "");
  } else if (v == 0 || v == 1) {
    char text[256];
    Format_phrase(text, sizeof text, MPH_P4162, Mmi_display_language, v ? "19200" : "38400");
    Message_box(10, nullptr, text, "");
  }
  Raise_refresh(4);
}
// Meter constants: stored, then a warning that they must match the meter's own.
uint8_t Any_key_closes(int) {
  erase_messagebox = 1;
  return 0;
}
void Put_and_warn() {
  Put_mmi_fld();
  char name[DB_REQ_TEXT] = "", rest[160], text[256];
  Db_gets(name, octl_name, emon_addr, DIMLIST, cur_dim);
  Format_phrase(rest, sizeof rest, MPH_P4223, Mmi_display_language, name);
  std::snprintf(text, sizeof text, "%s\n%s", Get_phrase(MPH_WARNING_If_the_values_entered), rest);  // "WARNING: If the values entered" ...
  Message_box(-1, Any_key_closes, text, "");
}
void Put_CT_sets() {
  Set_value(Value() - 1);
  Put_and_warn();
}
void Do_emon_hist_clear() {
  if (Value() == 0) return;
  Emon_log_clear(Meter());
  Emon_log_stats(Meter(), Emon_log_stat(8), Emon_log_stat(9));
  Raise_refresh(4);
}
void Put_emon_selected_for_demand() {
  if (Value() != 0) Set_value(Meter());
  Save_and_force();
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6699, Aux_heat_save_num_stages), MMI_ROW(6700, Aux_heat_save_low_fire_pos), MMI_ROW(6696, Put_rtc_stages),
    MMI_ROW(6714, Save_RTC_SI_type_cfg), MMI_ROW(6715, Save_RTC_SI_config_state), MMI_ROW(6713, Set_rtc_damper_lockout),
    MMI_ROW(6712, Save_RTC_dmpr_ctrl), MMI_ROW(6711, Save_RTC_dehumid_type), MMI_ROW(6695, Put_cool_target),
    MMI_ROW(6742, Put_num_of_humidity_sensors), MMI_ROW(6743, Put_num_of_dewpoint_sensors),
    MMI_ROW(6744, Put_num_of_co2_sensors), MMI_ROW(6820, Clear_fan_lockout), MMI_ROW(6749, Put_fan_monitoring), MMI_ROW(6824, Put_RTC_heat_lockout), MMI_ROW(6677, DecEmonMonth),
    MMI_ROW(6676, IncEmonMonth), MMI_ROW(6679, DecEmonWeek), MMI_ROW(6678, IncEmonWeek), MMI_ROW(6682, DecEmonDay),
    MMI_ROW(6680, IncEmonDay), MMI_ROW(6683, DecEmonDayBig), MMI_ROW(6681, IncEmonDayBig),
    MMI_ROW(6684, Do_emon_hist_clear), MMI_ROW(6694, Put_emon_selected_for_demand),
    MMI_ROW(6618, Put_rtc_fld), MMI_ROW(6720, Write_RTC_cool_target), MMI_ROW(6721, Write_RTC_cool_tgt_diff),
    MMI_ROW(6722, Write_RTC_cool_predelay), MMI_ROW(6723, Write_RTC_cool_postdelay), MMI_ROW(6724, Write_RTC_cool_amb_lock),
    MMI_ROW(6725, Write_RTC_cool_nsbk_ovr), MMI_ROW(6726, Write_RTC_cool_nsbk_ofs), MMI_ROW(6727, Write_RTC_heat_target),
    MMI_ROW(6728, Write_RTC_heat_tgt_diff), MMI_ROW(6729, Write_RTC_heat_predelay), MMI_ROW(6730, Write_RTC_heat_postdelay),
    MMI_ROW(6731, Write_RTC_heat_amb_lock), MMI_ROW(6732, Write_RTC_heat_nsbk_ovr), MMI_ROW(6733, Write_RTC_heat_nsbk_ofs),
    MMI_ROW(6734, Write_RTC_dehumid_predelay), MMI_ROW(6735, Write_RTC_dehumid_postdelay),
    MMI_ROW(6736, Write_RTC_dehumid_nsbk_ofs), MMI_ROW(6737, Write_RTC_dehumid_lo_limit),
    MMI_ROW(6738, Write_RTC_dehumid_tgt_diff), MMI_ROW(6739, Write_RTC_dehumid_target),
    MMI_ROW(6740, Write_RTC_filter_elapse), MMI_ROW(6741, Write_RTC_filter_runtime), MMI_ROW(6819, Write_RTC_fan_clear),
    MMI_ROW(6701, Put_RTC_ro_auto_man), MMI_ROW(6702, Reset_RTC_ro_auto_man), MMI_ROW(6703, Put_RTC_oi_auto_man),
    MMI_ROW(6704, Reset_RTC_oi_auto_man), MMI_ROW(6705, Put_RTC_si_auto_man), MMI_ROW(6706, Reset_RTC_si_auto_man),
    MMI_ROW(6707, Put_RTC_si_offset), MMI_ROW(6708, Put_RTC_si_current_val), MMI_ROW(6595, Init_rtc),
    MMI_ROW(6596, Init_all_rtcs), MMI_ROW(6816, Popup_RTC_init_dialog), MMI_ROW(6817, Set_RTC_init_start),
    MMI_ROW(6818, Set_RTC_init_stop), MMI_ROW(6821, Save_RTC_remote_setpoint_adj), MMI_ROW(6675, Reset_peakKW_value),
    MMI_ROW(6685, Reset_KWH_counter), MMI_ROW(6686, Reset_gn_meter), MMI_ROW(6687, Update_modbus_setup),
    MMI_ROW(6697, Put_CT_sets), MMI_ROW(6698, Put_and_warn),
};
}  // namespace

const Mmi_code_rows Puf_hvac_rows = {rows, sizeof rows / sizeof rows[0]};
