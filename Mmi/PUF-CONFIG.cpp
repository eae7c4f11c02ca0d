// Put functions of configuration screens: manual overrides of digital points and lighting zones,
// names and offsets of listed points, the holiday count, night setback, condenser cut-in and
// cut-out set points by the condenser's control sensor, racks and suction groups, case types, the
// modem and the service messages. Each adjusts or checks the value and then writes it.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {

constexpr int HOLIDAYS = 8, SERVICE_MESSAGES = 10, SERVICE_MESSAGE = 35;

using mmi_valreg::R;
using mmi_field::F;
using mmi_field::V;
// Row n (0-based) of the list screen. With the field's b 1 its point is entry n + 1 of the point
// list list_mmi_bp (count first, then the points); otherwise selection row n names it: its board-point
// parameter read at the list's own indexes (context rows) or at the row's three indexes.
int Zero_based_row() { return (page_num - 1) * flds_per_page + F().o - 1; }
int Mmi_list_point(int n) { return n >= 0 && n < 254 ? Db_getval(list_mmi_bp, n + 2) : 0; }
int Selection_point(int n) {
  if (n < 0 || n >= bdpt_list_len) return 0;
  const Selection_entry& s = bdpt_list[n];
  Bdpt bp{};
  const int rc = s.context ? Db_get_bdpt(&bp, s.pnum, DIMLIST, local_dim)
                            : Db_call_at(s.pnum, s.i1, s.i2, s.i3, [&](auto... w) { return Db_get_bdpt(&bp, s.pnum, w...); });
  return rc == AOK && bp.kind != 255 ? bp.bpidx : 0;
}
int Point_at_line(int n) { return F().b == 1 ? Mmi_list_point(n) : Selection_point(n); }

void Put_last_cleared_date() {
  if (Screen_code_of(current_screen.screen) == SCN_01_1308 && Get_screen_in_history(SCN_01_1308))
    F().b = rffn_fan_outp;
  Mmi_set_integer(R(), Db_getval(syst_current_month) * 10000 + Db_getval(syst_current_day) * 100 +
                          Db_getval(syst_current_year) % 100);
  Put_mmi_fld();
  Gl_putval(0, digi_stat_maint_mins, F().b, DIMLIST, cur_dim);
}

void Set_number_of_holidays() {
  const int32_t n = Mmi_whole(R());
  if (n < 0 || n > HOLIDAYS) return;
  for (int h = 1; h <= HOLIDAYS; ++h) {
    const uint8_t on = h <= n;
    Gl_putb(&on, syst_hol_config, h);
  }
  Raise_refresh(4);
}

void Put_sort() { Save_and_force(); }
void Reset_refrig_relays() { Mmi_set_whole(R(), 0); }

// Night setback turned off drops its schedules.
void Save_night_setback() {
  static const int pairs[3][2] = {{hvcl_nsetbk_enable, hvcl_nsetbk_num_of_scheds},
                                  {hvht_nsetbk_enable, hvht_nsetbk_num_of_scheds},
                                  {hvht_aux_nsetbk_enable, hvht_aux_nsetbk_num_of_scheds}};
  if (Mmi_whole(R()) == 0)
    for (const auto& p : pairs)
      if (F().p == p[0]) Gl_putval(0, p[1], DIMLIST, cur_dim);
  Save_and_force();
}

void Put_bdpt_name() {
  if (const int point = Selection_point(Zero_based_row())) Gl_puts(R().text, F().p, BPINDEX, point);
}
void Put_analog_offset() {
  const double v = Mmi_number(R());
  if (const int point = Point_at_line(Zero_based_row())) Put_display_float(v, F().p, BPINDEX, point);
}

// Pressure and temperature choices are kept as the stored unit they convert from.
void Put_units_index() {
  const int32_t v = Mmi_whole(R());
  if (v == 2) Mmi_set_whole(R(), 1);
  else if (v == 4) Mmi_set_whole(R(), 3);
  Put_mmi_fld();
  Mmi_set_whole(R(), v);
  Raise_refresh(4);
}

void Put_zone_auto_man() {
  const int status = V(lite_zone_status);
  if (status == 15 || status == 16) return;
  const int32_t v = Mmi_whole(R());
  int next = status;
  if (v == 1) next = 2;
  else if (v == 3) next = 9;
  else if (v != 0) next = 3;
  else if (status == 2) next = 0;
  else if (status == 3) next = 1;
  Gl_putval(next, lite_zone_status, DIMLIST, cur_dim);
  Gl_putval(0, lite_powerlink_retry_counter, 1);
  Gl_putval(0, lite_powerlink_retry_counter, 2);
  Raise_refresh(4);
}

// A point in manual (value 1 on, other non-zero values off) or back in automatic (0).
void Override_point(int point, int32_t v) {
  if (v) {
    Gl_putval(2, digi_override_status, BPINDEX, point);
    Gl_putval(v == 1 ? 1 : 0, digi_current_value, BPINDEX, point);
  } else {
    Gl_putval(0, digi_override_status, BPINDEX, point);
  }
}
void Put_digital_auto_man() {
  const int point = Point_at_line(Zero_based_row());
  if (!point) return;  // a row beyond the list, or a point no longer assigned
  const int32_t v = Mmi_whole(R());
  if (Db_getval(lshd_syst_state, 1) == 1) {
    if (!Bool_lock()) return;
    if (v == 1 || v == 2) Gl_putval(1, digi_override_enable_in_lshd, BPINDEX, point);
    else if (v == 0 || v == 3 || v == 4) Gl_putval(2, digi_override_enable_in_lshd, BPINDEX, point);
    Bool_unlock();
  }
  Override_point(point, v);
}
void Put_digital_auto_man_no_bdpt() { Override_point(F().p, Mmi_whole(R())); }

void Put_gas_valve_man_override() {
  const int32_t v = Mmi_whole(R());
  if (v < 0 || v > V(hvht_gas_valve_max_open)) {
    Message_box(3, nullptr, Get_phrase(MPH_Error_Out_of_the_configured_ra), "");
    Raise_refresh(4);
    return;
  }
  const uint8_t on = v != 0;
  Gl_putb(&on, digi_current_value, hvht_gas_valve, DIMLIST, cur_dim);
  const uint16_t o = F().o;
  F().o = 0;
  Put_mmi_fld();
  F().o = o;
}

void Reset_digital_auto_man() {
  if (F().b == 1) {
    for (int k = 1; k <= Db_getval(list_count); ++k) Gl_putval(0, digi_override_status, BPINDEX, Db_getval(list_bpindex, k));
  } else {
    for (int n = 0; n < bdpt_list_len; ++n)
      if (const int point = Selection_point(n)) Gl_putval(0, digi_override_status, BPINDEX, point);
  }
}

// A unit without cooling stages has no cooling schedule to choose: its field is stored as 0.
void Check_for_no_cooling_stages() {
  if (V(hvcl_num_of_cool_stages) == 0) Mmi_set_whole(R(), 0);
  Put_mmi_fld();
}

// The four main switches of a case controller travel together: the edited one with its new value,
// the others as stored. The controller is the one of the selected evaporator row.
void Enable_or_disable_shutdown() {
  static const int switches[4] = {wk16_mainswitch_shutdown, wk16_mainswitch_lite, wk16_mainswitch_fan,
                                  wk16_mainswitch_antisw};
  constexpr int FIRST_SWITCH_FIELD = 106, CASE_CONTROLLER = 4;
  const Evap_list_entry& row = Evap_list[current_evaporator < EVAP_LIST_ROWS ? current_evaporator : 0];
  Bdpt bp{};
  const bool known = current_evaporator >= 1 && current_evaporator < EVAP_LIST_ROWS && row.type != 255 &&
                     Db_get_bdpt(&bp, rf16_addr, row.sg, row.ct, row.evap ? row.evap : 1) == AOK && bp.kind != 255 &&
                     bp.bpidx;
  uint8_t payload[OCTL_MAX_PAYLOAD_TQ];
  int len = 0;
  for (int k = 0; k < 4; ++k) {
    const int32_t v = F().o == k + 1 ? Mmi_whole(R()) : known ? Db_getval(switches[k], bp.bpidx) : 0;
    len = Append_octl_long(payload, len, CASE_CONTROLLER, FIRST_SWITCH_FIELD + k, v);
  }
  // The field's o names the switch, not a list line: the value is stored at the context.
  const uint16_t o = F().o;
  F().o = 0;
  Put_mmi_fld();
  F().o = o;
  if (!known) return;
  Show_message_fmt_str(MPH_Wait_writing_to_PCT_s, Get_phrase(FPH_P0087));  // "Wait...writing to %s"
  const uint16_t dest = uint16_t(this_74_addr << 8 | bp.addr);
  Arm_node_request(0xFF, dest, MPH_Operation_Failed_VQC_16x_time, MPH_Operation_Failed_VQC_16x_input, 35, 3);
  Send_octl(dest, payload, uint8_t(len), Node_request.source, Node_request.seq);
}

void Set_lighting_zone() { cur_dim[DK_LZ] = (page_num - 1) * flds_per_page + F().o; }
void Set_lighting_zone_from_list() { cur_dim[DK_LZ] = Db_getval(list_arg1, (page_num - 1) * flds_per_page + F().o); }

// Cut-in and cut-out set points: by discharge pressure, or by the drop-leg or temperature sensor.
void Put_by_condenser_sensor(int by_pressure, int otherwise) {
  F().p = uint16_t(Eval_cond_code(VIF_Cond_ctrl_sens_disch_psi) ? by_pressure : otherwise);
  Put_mmi_fld();
}
void Put_cutIn_value() { Put_by_condenser_sensor(F().p, rfcd_fan_ci_sp_dleg); }
void Put_cutOut_value() { Put_by_condenser_sensor(F().p, rfcd_fan_co_sp_dleg); }
void Put_evap_fan_cutIn_value() { Put_by_condenser_sensor(rfcd_fan_ci_sp, F().p); }
void Put_evap_fan_cutOut_value() { Put_by_condenser_sensor(rfcd_fan_co_sp, F().p); }
void Put_evap_pump_cutIn_value() { Put_by_condenser_sensor(rfcd_evap_pump_ci_sp, F().p); }
void Put_evap_pump_cutOut_value() { Put_by_condenser_sensor(rfcd_evap_pump_co_sp, F().p); }
void Put_evap_louver_cutIn_value() { Put_by_condenser_sensor(rfcd_evap_louver_ci_sp, F().p); }
void Put_evap_louver_cutOut_value() { Put_by_condenser_sensor(rfcd_evap_louver_co_sp, F().p); }

void Put_evap_shutdown_sched_num() {
  Mmi_screen_hdr.next_page = Mmi_whole(R()) ? SCN_01_1044 : SCN_01_1042;
  Put_mmi_fld();
}
void Put_advanced_defrost_setup() {
  Mmi_screen_hdr.next_page = Mmi_whole(R()) ? SCN_01_1058 : SCN_01_1045;
  Put_mmi_fld();
}

// No suction groups deletes the rack's information: asked first.
uint8_t Delete_suction_groups_key(int key) {
  if (key == '1') {
    Gl_putval(0, refr_num_of_sctn_grps_per_rack, DIMLIST, cur_dim);
    Show_message("                         0");
  } else if (key == '2') {
    audit_mode = 0;
  } else {
    return 0;
  }
  erase_messagebox = 1;
  return 0;
}
void Save_num_suction_groups() {
  if (Mmi_whole(R()) == 0) {
    audit_mode = 3;
    Message_box(-1, Delete_suction_groups_key, Get_phrase(MPH_P4156), Get_phrase(FPH_Warning));
    return;
  }
  Put_mmi_fld();
  Raise_refresh(4);
}

// Analog temperature control deletes the unit's stages: asked first.
uint8_t Analog_control_key(int key) {
  if (key == '1') Gl_putval(1, rtc_temp_cntl, DIMLIST, cur_dim);
  else if (key != '2') return 0;
  erase_messagebox = 1;
  return 0;
}
void Save_RTC_temp_cntl() {
  if (Mmi_whole(R()) == 1) Message_box(-1, Analog_control_key, Get_phrase(MPH_P4160), Get_phrase(FPH_Warning));
  else Put_mmi_fld();
}

// A new rack in the first free slot, named after the racks in use (A..Z, then 0..9). Its
// identifier and its one suction group are written through the write door under the panel's
// log-on and origin, one audit record each, by the levels that may edit the rack's configuration
// screen it opens on; a refusal stores nothing, shows its reason and opens nothing.
bool May_add_rack(int level, int) {
  const Screen_record* info = Get_screen_record(SCN_01_1003);
  return level >= 1 && info && !Screen_access_denied(info->access, info->group, info->number, level - 1);
}
int Write_new_rack(int pnum, int rack, int form, const void* value, const char* rack_name, unsigned label,
                   const char* shown) {
  char second[AUDIT_LINE_WIDTH + 1];
  std::snprintf(second, sizeof second, "%s: %s", Get_phrase(label), shown);
  Write_req w;
  w.elem = Write_elem_indexes(pnum, 1, rack);
  w.form = form;
  w.value = value;
  w.by = Audit_panel_user();
  w.may = May_add_rack;
  w.record = RECORD_NOTICE;
  w.note = Write_note{FPH_PCT_s, rack_name, second};
  return Write_value(w);
}
void Select_new_rack() {
  static const char ids[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr int IDS = sizeof ids - 1;
  int rack = 0;
  for (int r = 1; r <= 12 && !rack; ++r)
    if (!Db_getval(refr_rack_exists, r)) rack = r;
  if (!rack) return;
  bool used[IDS] = {};
  int highest = -1;
  for (int r = 1; r <= 12; ++r) {
    if (!Db_getval(refr_rack_exists, r)) continue;
    char id[4] = "";
    Db_gets(id, refr_racks_id, r);
    const char* at = id[0] ? std::strchr(ids, id[0]) : nullptr;
    if (!at) continue;
    used[at - ids] = true;
    if (at - ids > highest) highest = int(at - ids);
  }
  int pick = highest + 1;
  if (used[IDS - 1]) {
    pick = -1;
    for (int k = IDS - 2; k >= 0 && pick < 0; --k)
      if (!used[k]) pick = k;
  }
  if (pick < 0 || pick >= IDS) return;
  const char id[2] = {ids[pick], '\0'};
  char rack_name[AUDIT_LINE_WIDTH + 1];
  std::snprintf(rack_name, sizeof rack_name, "%s %s %s", Get_phrase(FPH_Configure), Get_phrase(FPH_Rack), id);
  // The records are notices of their own: the field commit around this put records nothing more.
  const uint8_t mode = audit_mode;
  const int32_t groups = 1;
  int rc = Write_new_rack(refr_racks_id, rack, FORM_TEXT, id, rack_name, FPH_Rack, id);
  if (rc == AOK) rc = Write_new_rack(refr_num_of_sctn_grps_per_rack, rack, FORM_INT, &groups, rack_name, FPH_P1800, "1");
  audit_mode = mode;
  if (rc != AOK) {
    F().link = 0;  // the rack's screen does not open
    Show_message_phrase(rc == WRITE_REFUSED ? MPH_Access_Denied_Improper_authori : MPH_Operation_Failed);
    return;
  }
  cur_dim[DK_RK] = rack;
  int32_t dl[230] = {};
  dl[DK_RK] = rack;
  cur_dim[DK_SG] = Get_rack_sctn_grp(dl, 1);
  const int node = cur_dim[DK_SG] ? Db_getval(rfgn_pack, cur_dim[DK_SG]) : 0;
  cur_dim[DK_DFILE] = node ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
}

// The modem task sets the modem up again after its brand or initialisation string changed.
void Reinit_modem() {
  Task_msg* msg = Wait_for_buffer(0);
  Fill_task_msg(msg, FC_MODEM_SETUP, uint16_t(this_unit_addr << 8 | MMIT), uint16_t(this_74_addr << 8 | MODM), 0, 99, 0, 2,
                nullptr, 0);
  Route_task_msg(msg);
}
void Put_modem_init_string() {
  Gl_puts(R().text, comm_init_string, DIMLIST, cur_dim);
  Reinit_modem();
}
void Put_modem_brand() {
  Save_and_force();
  Reinit_modem();
}

void Save_case_type() {
  Put_mmi_fld();
  const int type = V(rf16_type);
  Gl_putval(type == 1 ? 2 : 1, rf16_valve_type, DIMLIST, cur_dim);
  F().link = pending_screen_moi = type == 2 ? SCN_01_1019 : SCN_01_1040;
  put_screen_on_stack = 0;
  Raise_refresh(4);
}

void Set_mmi_cell_to_board_num() {
  if (F().o < 76) mmi_cells[F().o] = F().b;
}

void Clear_service_messages() {
  char blanks[SERVICE_MESSAGE + 1];
  std::memset(blanks, ' ', SERVICE_MESSAGE);
  blanks[SERVICE_MESSAGE] = '\0';
  for (int m = 1; m <= SERVICE_MESSAGES; ++m)
    if (F().o == 0 || F().o == m) Gl_puts(blanks, comm_service_msg, m);
  Raise_refresh(4);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6563, Put_last_cleared_date),
    MMI_ROW(6561, Set_number_of_holidays),
    MMI_ROW(6598, Put_sort),
    MMI_ROW(6572, Reset_refrig_relays),
    MMI_ROW(6574, Save_night_setback),
    MMI_ROW(6575, Put_bdpt_name),
    MMI_ROW(6576, Put_analog_offset),
    MMI_ROW(6577, Put_units_index),
    MMI_ROW(6582, Put_zone_auto_man),
    MMI_ROW(6583, Put_digital_auto_man),
    MMI_ROW(6584, Put_digital_auto_man_no_bdpt),
    MMI_ROW(6585, Put_gas_valve_man_override),
    MMI_ROW(6597, Reset_digital_auto_man),
    MMI_ROW(6599, Check_for_no_cooling_stages),
    MMI_ROW(6629, Enable_or_disable_shutdown),
    MMI_ROW(6600, Set_lighting_zone),
    MMI_ROW(6601, Set_lighting_zone_from_list),
    MMI_ROW(6602, Put_cutIn_value),
    MMI_ROW(6603, Put_cutOut_value),
    MMI_ROW(6604, Put_evap_fan_cutIn_value),
    MMI_ROW(6605, Put_evap_fan_cutOut_value),
    MMI_ROW(6606, Put_evap_pump_cutIn_value),
    MMI_ROW(6607, Put_evap_pump_cutOut_value),
    MMI_ROW(6608, Put_evap_louver_cutIn_value),
    MMI_ROW(6609, Put_evap_louver_cutOut_value),
    MMI_ROW(6610, Put_evap_shutdown_sched_num),
    MMI_ROW(6611, Put_advanced_defrost_setup),
    MMI_ROW(6623, Save_num_suction_groups),
    MMI_ROW(6716, Save_RTC_temp_cntl),
    MMI_ROW(6626, Select_new_rack),
    MMI_ROW(6627, Put_modem_init_string),
    MMI_ROW(6710, Put_modem_brand),
    MMI_ROW(6631, Save_case_type),
    MMI_ROW(6640, Set_mmi_cell_to_board_num),
    MMI_ROW(6709, Clear_service_messages),
};
}  // namespace

const Mmi_code_rows Puf_config_rows = {rows, sizeof rows / sizeof rows[0]};
