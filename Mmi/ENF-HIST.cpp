// Init functions of the history screens: the list of the data points of one point kind that the
// display screens offer, the logged points of one object (case, rack part, HVAC unit, lighting
// zone, networked controller), and the retrieval of the samples that the table and graph show.
#include <algorithm>
#include <initializer_list>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

namespace {

// The point kind a display list shows, by the screen's number (0xFF the parameter list; 470 the
// lighting panels and channels); -1 for a screen of no kind.
int Display_list_kind(int number) {
  static const int map[][2] = {{436, 15}, {439, 16}, {453, 12}, {460, 1}, {461, 2}, {462, 0}, {463, 3}, {464, 4},
                               {465, 0xFF}, {466, 5}, {467, 6}, {468, 9}, {469, 8}, {471, 11}, {472, 10}, {473, 13}, {470, 7}};
  for (const auto& m : map)
    if (m[0] == number) return m[1];
  return -1;
}

void Init_hist_display_list() {
  Gl_putval(0, hist_disp_auto_view);
  flds_per_page = 6;
  Db_putval(0, list_count);
  int number = Mmi_screen_hdr.number;
  int kind = Display_list_kind(number);
  if (kind < 0) {
    Db_putval(0xFF, list_nodetype, 1);
    return;
  }
  Db_putval(kind, list_nodetype, 1);
  int used = Db_getval(hist_num_of_ldps), seen = 0, rows = 0;
  for (int j = 0; j < HIST_DATA_POINTS && seen < used; ++j) {
    if (Db_getval(hist_ldp_create_time, j + 1) == 0) continue;
    ++seen;
    int type = Db_getval(hist_ldp_node_type, j + 1);
    bool match = number == 470 ? (type == 7 || type == 14) : type == kind;
    if (!match) continue;
    ++rows;
    Db_putval(Db_getval(hist_ldp_param_num, j + 1), list_pnum, rows);
    Db_putval(Db_getval(hist_ldp_param_args, j + 1, 1), list_arg1, rows);
    Db_putval(Db_getval(hist_ldp_param_args, j + 1, 2), list_arg2, rows);
    Db_putval(Db_getval(hist_ldp_param_args, j + 1, 3), list_arg3, rows);
    Db_putval(j + 1, list_ldp, rows);
    Db_putval(0, list_odp, rows);
    if (number == 470) Db_putval(type, list_lkup, rows);
  }
  Db_putval(rows, list_count);
}

void Leave_history_display(int) { hist_disp_screen = 0; }
// The table and graph screens: their samples are (re)loaded, the view follows the newest samples
// while real-time sampling is on, and leaving the screen ends the retrieval.
void Retrieve_history_samples() {
  if (refresh_mode < 5) Set_message_timeout(0);
  unsigned code = Screen_code_of(current_screen.screen);
  hist_disp_screen = code == SCN_10_0502 ? HIST_SCREEN_GRAPH : code == SCN_10_0501 ? HIST_SCREEN_TABLE : 0;
  Screen_refresh_callback = [](int) { Hist_display_refresh_tick(); };
  Screen_leave_callback = Leave_history_display;
  Hist_load_display_samples();
}

// ---- History points of one object ----

// What a logged point serves: the parameter its point is assigned to and that parameter's
// indexes (the parameter list's points: their own parameter and arguments).
struct Served {
  int pnum;
  int d[3];
};
Served Served_by(int slot) {
  const int kind = Db_getval(hist_ldp_node_type, slot), point = Db_getval(hist_ldp_param_args, slot, 1);
  Served s{};
  if (kind == 0xFF) {
    s.pnum = Db_getval(hist_ldp_param_num, slot);
    for (int k = 0; k < 3; ++k) s.d[k] = Db_getval(hist_ldp_param_args, slot, k + 1);
    return s;
  }
  static const int digi[4] = {boot_digi_pnum, boot_digi_dim1, boot_digi_dim2, boot_digi_dim3};
  static const int anlg[4] = {boot_anlg_pnum, boot_anlg_dim1, boot_anlg_dim2, boot_anlg_dim3};
  static const int octl[4] = {boot_octl_pnum, boot_octl_dim1, boot_octl_dim2, boot_octl_dim3};
  const int cls = kind <= 16 ? Bdpt_kind_class(kind) : BPC_NONE;
  const int* map = cls == BPC_DIGI ? digi : cls == BPC_ANLG ? anlg : cls == BPC_OCTL ? octl : nullptr;
  if (!map) return s;
  s.pnum = Db_getval(map[0], BPINDEX, point);
  for (int k = 0; k < 3; ++k) s.d[k] = Db_getval(map[k + 1], BPINDEX, point);
  return s;
}
bool In(int pnum, std::initializer_list<int> table) {
  for (int t : table)
    if (t == pnum) return true;
  return false;
}
// The first n indexes equal the object's.
bool Same(const Served& s, int n, int a, int b = 0, int c = 0) {
  const int want[3] = {a, b, c};
  for (int k = 0; k < n && k < 3; ++k)
    if (s.d[k] != want[k]) return false;
  return true;
}
int Dims(int pnum) { return Db_text(11, pnum); }

// Lists every logged point that the test takes, 16 a page.
void List_points(bool (*take)(int slot, int kind)) {
  flds_per_page = 16;
  Db_putval(0, list_count);
  int rows = 0;
  for (int j = 1; j <= HIST_DATA_POINTS; ++j) {
    if (Db_getval(hist_ldp_create_time, j) == 0) continue;
    const int kind = Db_getval(hist_ldp_node_type, j);
    if (!take(j, kind)) continue;
    ++rows;
    Db_putval(kind, list_nodetype, rows);
    Db_putval(Db_getval(hist_ldp_param_num, j), list_pnum, rows);
    Db_putval(Db_getval(hist_ldp_param_args, j, 1), list_arg1, rows);
    Db_putval(Db_getval(hist_ldp_param_args, j, 2), list_arg2, rows);
    Db_putval(Db_getval(hist_ldp_param_args, j, 3), list_arg3, rows);
    Db_putval(j, list_ldp, rows);
    Db_putval(0, list_odp, rows);
    Db_putval(rows, list_count);
  }
}
int Level() { return Db_getval(list_level, 1); }
bool Plain_kind(int kind) { return kind == 0xFF || (kind >= 0 && kind <= 3); }

bool Case_point(int slot, int kind) {
  const int level = Level();
  if (level == 1 || level == 2 ? !Plain_kind(kind) : kind != level && kind != 0xFF) return false;
  Served s = Served_by(slot);
  if (level == 1 || level == 2) {
    if (s.pnum == rfsc_temp || s.pnum == rfsc_outp) return level == 2 && s.d[0] == cur_dim[DK_SC];
    if (!In(s.pnum, {rfct_case_temp, rfct_temp_cntl, rfct_defr, rfct_fan_cntl, rfct_target_temp, rfct_dual_temp,
                     rfct_box_door, rfct_shutdown_circ, rfct_antisweat, rfct_anlg_defr_term, rfct_digi_defr_term,
                     rfct_mon_defr_oi, rfct_clean_oi, rfct_pump_out_valve, rfct_equalize_valve}))
      return false;
  } else {
    s.pnum = Db_getval(hist_ldp_param_num, slot);
    bool listed = level == 4    ? In(s.pnum, {octl_case_temp, octl_target_temp, octl_regulator_status, octl_valve_od,
                                              octl_hist_defrost_temp, octl_hist_gas_temp, octl_hist_liq_temp,
                                              octl_hist_super_heat, octl_hist_super_heat_ref})
                  : level == 11 ? s.pnum == octl_dm_current_value
                  : level == 13 ? In(s.pnum, {octl_dc_system_temps, octl_dc_status, octl_dc_input_val1, octl_dc_input_val2})
                                : false;
    if (!listed) return false;
  }
  return Same(s, Dims(s.pnum), cur_dim[DK_SG], cur_dim[DK_CT], cur_dim[DK_CA]);
}
void Init_case_history_cfg() {
  if (In(Level(), {1, 2, 4, 10, 11, 13})) List_points(Case_point);
}

bool Rack_point(int slot, int kind) {
  const int level = Level();
  if (!Plain_kind(kind) && !(level == 31 && kind == 9)) return false;
  const Served s = Served_by(slot);
  const int p = s.pnum;
  const bool suction = In(p, {rfsg_sctn_psi, rfsg_target_psi, rfcp_oil_psi, rfsg_current_sctn_temp, rfsg_phloss,
                              rfsg_algo_reference, rfsg_temp_target, rfcp_outp, rfcp_inp, rfcp_ct, rfcp_dsch_temp,
                              rfcp_inv_speed, rfcp_unld, rfsg_despht_in, rfsg_despht_out, rfsg_despht_relay,
                              rfsg_despht_temp, rfcp_kwd_comp, rfcp_inv_reset, rfcp_inv_proof, rfcp_inv_fault,
                              rfcp_inv_bypass, rfsg_hot_gas_return, rfcp_oil_reset, rfcp_oil_pump, rfcp_oil_fan,
                              rfcp_oil_fan_temp, rfcp_oil_htr, rfcp_oil_sump_temp, rfhr_outp, rfhr_water_temp,
                              rfhr_global_inp, rfsu_outp, rfsu_liq_lvl_anlg_inp, rfsu_liq_lvl_digi_inp, rfcd_dsch_psi,
                              rfsu_vessel_psi});
  const bool condenser =
      In(p, {rfcd_dsch_psi, rfcd_dleg_psi, rfcd_fan_outp, rfcd_fan_inp, rfcd_target_dsch_psi_sp, rfcd_target_temp,
             rfcd_fan_ci_sp, rfcd_fan_co_sp, rfcd_cond_temp, rfcd_fan_ci_sp_dleg, rfcd_fan_co_sp_dleg,
             rfcd_evap_louver_ci_sp, rfcd_evap_louver_co_sp, rfcd_evap_pump_ci_sp, rfcd_evap_pump_co_sp, rfcd_inlet_temp,
             rfcd_dleg_temp, rfrk_phloss, rfcd_inv_run, rfcd_inv, rfcd_inv_reset, rfcd_inv_proof, rfcd_inv_fault,
             rfcd_inv_bypass, rfcd_kwd_cond, rfcd_spr_valve, rfcd_bleed_valve, rfcd_split_fan, rfcd_split_vlv,
             rfcd_split_fan_multi, rfcd_split_vlv_multi, rfcd_evap_louver, rfcd_evap_pump_outp, rfcd_evap_pump_inp,
             rfcd_evap_dump_vlv, rfcd_evap_fill_vlv, rfcd_digi_evap_sump_lvl, rfcd_anlg_evap_sump_lvl,
             rfcd_digi_evap_flow, rfcd_anlg_evap_flow});
  const bool fan = In(p, {rffn_fan_outp, rffn_fan_inp, rffn_exha_rm_temp, rffn_inv_run, rffn_inv, rffn_inv_reset,
                          rffn_inv_proof, rffn_inv_fault, rffn_inv_bypass, rffn_exh_rm_avg_temp, rffn_target_temp});
  const bool rack_wide = In(p, {rfsu_vessel_psi, rfcp_oil_pump, rfcp_oil_fan, rfcp_oil_fan_temp, rfcp_oil_htr,
                                rfcp_oil_sump_temp, rfcd_dsch_psi, rfcd_dleg_psi, rfsu_outp, rfsu_liq_lvl_digi_inp,
                                rfhr_outp, rfhr_global_inp, rfhr_water_temp, rfsu_liq_lvl_anlg_inp});
  if (level == 35) return fan;
  const bool listed = level == 32 ? condenser : suction;
  if (!listed) return false;
  if (rack_wide || level == 32) return Same(s, 1, cur_dim[DK_RK]);
  if (level == 31) return Same(s, Dims(p), cur_dim[DK_SG], cur_dim[DK_CP]);
  return Same(s, 1, cur_dim[DK_SG]);
}
void Init_rack_history_cfg() {
  if (Level() >= 30 && Level() <= 35) List_points(Rack_point);
}

bool Hvac_point(int slot, int kind) {
  const int level = Level();
  if (!Plain_kind(kind) && !(level == 51 && kind == 5) && !(level == 52 && kind == 12)) return false;
  Served s = Served_by(slot);
  if (level == 51 || level == 52) {
    s.pnum = Db_getval(hist_ldp_param_num, slot);
    const bool listed = level == 51 ? In(s.pnum, {octl_rtc_current_value, octl_rtc_current_value2})
                                    : In(s.pnum, {hvac_ct_nvostatus, hvac_ct_nvochanvals, hvac_ct_nvotemps});
    return listed && s.d[0] == cur_dim[DK_AH];
  }
  const int p = s.pnum;
  if (In(p, {glob_outside_air_temp, glob_inside_humidity, glob_dewpoint_sensor})) return true;
  if (!In(p, {hvac_zone_temp, hvac_supply_air_snsr, hvac_return_air_snsr, hvcl_frzprot_stat, hvcl_coil_temp,
              hvcl_liq_temp, hvac_outside_damper, hvac_discharge_air_temp, hvac_discharge_air_hum,
              hvac_entering_air_temp, hvac_entering_air_hum, hvcl_cool_stages_outp, hvcl_cool_stages_inp,
              hvht_htrm_stages, hvht_aux_heat_stages, hvht_htrm_inp, hvht_aux_heat_inp, hvht_gas_valve,
              hvht_gas_valve_vo, hvdh_outp, hvdh_inp, hvdh_desiccant_fault, hvdh_compressor_fault, hvac_bypass_damper,
              hvac_cond_out, hvac_nsetbk_override, hvfn_outp, hvfn_inp, hvfn_inv_proof, hvfn_inv_fault, hvfn_inv_speed,
              hvfn_inv_bypass, hvfn_inv_reset, hvfn_inv_run, hvfn_lo_speed, hvfn_hi_speed, hvfn_lo_speed_inp,
              hvfn_hi_speed_inp, hvdh_outside_humidity, hvdh_calculated_dewpoint, hvdm_outside_damper,
              hvdm_outside_damper_proof, hvdm_inside_co2, hvdm_outside_co2, hvdm_outside_damper_vo,
              hvdm_outside_damper_vo_proof, hvdh_outside_dewpoint, hvdm_mixed_air_snsr, hvac_inside_enthalpy,
              hvac_outside_enthalpy, hvac_status, hvac_calc_cool_temp, hvac_calc_heat_temp}))
    return false;
  const bool site_wide = In(p, {hvdm_outside_co2, hvac_outside_enthalpy, hvdh_outside_dewpoint, hvdh_outside_humidity});
  return s.d[0] == (site_wide ? 0 : cur_dim[DK_AH]);
}
void Init_hvac_history_cfg() {
  const int level = Level();
  if ((level >= 41 && level <= 45) || level == 51 || level == 52) List_points(Hvac_point);
}

bool Lite_point(int slot, int kind) {
  if (!Plain_kind(kind) && kind != 7 && kind != 14) return false;
  Served s = Served_by(slot);
  const int z = cur_dim[DK_LZ];
  if (kind == 7 || kind == 14)
    s.d[0] = Db_getval(kind == 7 ? lite_powerlink_zone : lite_cutler_zone, s.d[0], Db_getval(hist_ldp_param_args, slot, 2)) >> 3;
  const int p = s.pnum;
  if (p == lite_outside_photo && Db_getval(lite_photo_type, z) == 2) return true;
  if (p == lite_shared_photo) {
    if (Db_getval(lite_photo_type, z) == 2) return false;
    const int sensor = Db_getval(lite_control_sensor, z);
    return sensor < 3 || sensor == s.d[0] + 2;
  }
  if (p == lite_burglar_override || p == lite_fire_override) return true;
  return In(p, {lite_inside_photo, lite_outside_photo, lite_dimmer, lite_zone_relays, lite_switch_override,
                lite_panel_addr, lite_ch_addr}) &&
         s.d[0] == z;
}
void Init_lite_history_cfg() {
  if (Level() == 61) List_points(Lite_point);
}

int32_t generic_node;
bool Generic_point(int slot, int kind) { return kind == 16 && Db_getval(hist_ldp_param_args, slot, 1) == generic_node; }
void Init_generic_history_cfg() {
  const int level = Level();
  if (level != 71 && level != 72) return;
  generic_node = Db_getval(level == 71 ? rfgn_addr : rfgn_pack, DIMLIST, cur_dim);
  List_points(Generic_point);
}

// The confirmation screens of the automatic configuration and the clearing: the prompt state
// starts empty; once the prompt is answered, the screen's fields are held.
void Prompt_state(bool with_kind) {
  if (Screen_is_new_opening()) {
    mmi_cells[0] = mmi_cells[1] = 0;
    if (with_kind) {
      const Phrase_list* l = Get_list_record(LIS_HIST_AUTOCFG_RATE);
      mmi_cells[2] = l ? l->first : 0;
    }
    return;
  }
  if (mmi_cells[1] != 1) return;
  const int n = Mmi_screen_hdr.var_count < MAX_VAR_FIELDS ? Mmi_screen_hdr.var_count : MAX_VAR_FIELDS;
  for (int i = 0; i < n; ++i) screen_v_flds[i].E = screen_v_flds[i].N = 0;
}
void Init_hist_autocfg_prompts() { Prompt_state(true); }
void Init_hist_clear_prompts() { Prompt_state(false); }
void Retrieve_history_stats() {
  if (refresh_mode < 5) Set_message_timeout(0);
  Hist_request_stats();
}

// ---- Candidates for logging ----------------------------------------------------------------------
// The first slot (1-based) logging parameter pnum (0: any) of point kind `kind` whose arguments
// match: the first always, the second when match2; 0 for none.
int Logging_slot(int kind, int pnum, int arg1, int arg2, bool match2, int arg3 = 0, bool match3 = false) {
  for (int j = 1; j <= HIST_DATA_POINTS; ++j) {
    if (Db_getval(hist_ldp_create_time, j) == 0 || Db_getval(hist_ldp_node_type, j) != kind) continue;
    if (pnum && Db_getval(hist_ldp_param_num, j) != pnum) continue;
    if (Db_getval(hist_ldp_param_args, j, 1) != arg1) continue;
    if (match2 && Db_getval(hist_ldp_param_args, j, 2) != arg2) continue;
    if (match3 && Db_getval(hist_ldp_param_args, j, 3) != arg3) continue;
    return j;
  }
  return 0;
}
void Candidate_row(int row, int pnum, int a1, int a2, int a3, int odp, int ldp) {
  Db_putval(pnum, list_pnum, row);
  Db_putval(a1, list_arg1, row);
  Db_putval(a2, list_arg2, row);
  Db_putval(a3, list_arg3, row);
  Db_putval(odp, list_odp, row);
  Db_putval(ldp, list_ldp, row);
}
// The parameters a networked controller reports, one row each, for controller `node` of `kind`.
void Node_rows(int kind, int node, std::initializer_list<int> params) {
  Db_putval(kind, list_nodetype, 1);
  if (node <= 0) {  // no controller chosen on the node list: nothing to offer
    Db_putval(0, list_count);
    total_pages = 0;
    return;
  }
  int row = 0;
  for (int p : params) {
    ++row;
    Candidate_row(row, p, node, 0, 0, 0, Logging_slot(kind, p, node, 0, false));
  }
  Db_putval(row, list_count);
  flds_per_page = row;
}
// One row of a controller's list (1-based), offered or shown disabled, with the slot that logs it.
void Detail_row(int row, int pnum, int a1, int a2, int a3, bool enabled, int ldp) {
  Candidate_row(row, pnum, a1, a2, a3, 0, ldp);
  Db_putval(enabled ? 1 : 0, list_enable, row);
}
// An empty list of point kind `kind`: no controller chosen, or one with nothing to offer.
void No_rows(int kind) {
  Db_putval(kind, list_nodetype, 1);
  Db_putval(0, list_count);
  total_pages = 0;
}

// A rooftop unit: its relay outputs 1..8, sensor inputs 1..8 and on/off inputs 1..4 (offered where
// the unit has the point), the economizer values, cooling stages 1..3, auxiliary heat stages 1..3
// and the unit's mode; every row is shown disabled while no unit stands behind the controller.
void Rooftop_rows(int node) {
  const int ah = Db_getval(octl_rtc_ah_num, BPINDEX, node);
  const bool econ = ah && Db_getval(hvdm_damper_enabled, ah) != 0 && Db_getval(hvdm_cntl_mthd, ah) == 2 &&
                    Db_getval(hvdm_econ_cntl_mthd, ah) == 1;
  const int cool = ah ? Db_getval(hvcl_num_of_cool_stages, ah) : 0, heat = ah ? Db_getval(hvht_num_of_aux_heat_stages, ah) : 0;
  for (int k = 1; k <= 29; ++k) {
    int pnum = k <= 20 ? int(octl_rtc_current_value) : k <= 25 ? int(octl_rtc_current_value2) : int(octl_rtc_current_value3);
    bool on = false;
    if (!ah) on = false;
    else if (k <= 8) on = Db_getval(rtc_ro_config, ah, k) != 0;
    else if (k <= 16) on = Db_getval(rtc_si_config, ah, k - 8) != 0;
    else if (k <= 20) on = Db_getval(rtc_oi_config, ah, k - 16) != 0;
    else if (k <= 22) on = econ;
    else if (k <= 25) on = cool >= k - 22;
    else if (k <= 28) on = heat >= k - 25;
    else on = true;
    Detail_row(k, pnum, node, k, 0, on, Logging_slot(5, pnum, node, k, true));
  }
  Db_putval(29, list_count);
}
// An energy meter: the full set of a meter with phase values (three phases each), else the five
// energy values.
void Meter_rows(int node) {
  const int meter = Db_getval(emon_octl_to_emon, BPINDEX, node), type = meter ? Db_getval(emon_is_an_emon, meter) : 0;
  const int full[] = {octl_emon_acc_kwh_hourly, octl_emon_cur_kw, octl_emon_peak_kw, emon_wnp_phase_voltage,
                      emon_wnp_phase_voltage, emon_wnp_phase_voltage, emon_wnp_phase_current, emon_wnp_phase_current,
                      emon_wnp_phase_current, emon_wnp_reactive_pwr, emon_wnp_phase_frequency, emon_wnp_pfavg,
                      emon_wnp_total_pwr};
  const int energy[] = {octl_emon_acc_kwh_hourly, octl_emon_cur_kw, octl_emon_peak_kw, octl_emon_acc_kwh_daily,
                        octl_emon_acc_kwh};
  const int* rows = type == 3 ? full : energy;
  const int count = type == 3 ? 13 : 5;
  if (count == 5) flds_per_page = 5;
  for (int k = 1; k <= count; ++k) {
    const int phase = k >= 4 && k <= 6 ? (type == 2 ? 0 : k - 3) : k >= 7 && k <= 9 ? k - 6 : 0;
    Candidate_row(k, rows[k - 1], node, phase, 0, 0, Logging_slot(6, rows[k - 1], node, phase, true));
  }
  Db_putval(count, list_count);
}
// A lighting panel or channel (the kind the panel list chose): the states of its 42 circuits, by
// the panel's or channel's address.
void Lighting_rows() {
  const int kind = Db_getval(list_dim1);
  Db_putval(kind, list_nodetype, 1);
  const bool panel = kind == 7;
  const int object = panel ? cur_dim[DK_LP] : cur_dim[DK_CH];
  const int address = object >= 1 ? Db_getval(panel ? lite_panel_addr : lite_ch_addr, object) : 0;
  if (address <= 0) return No_rows(kind);
  const int pnum = panel ? lite_powerlink_state_actual : lite_cutler_state_actual;
  for (int k = 1; k <= 42; ++k) Detail_row(k, pnum, address, k, 0, true, Logging_slot(kind, pnum, address, k, true));
  Db_putval(42, list_count);
}
// A door controller: its status words, system temperatures and input values, each offered where
// the circuit's control type, auxiliary refrigeration and sensor channels give it.
void Door_controller_rows(int node) {
  const int sg = Db_getval(boot_octl_dim1, BPINDEX, node), ct = Db_getval(boot_octl_dim2, BPINDEX, node);
  const bool section = sg >= 1 && ct >= 1;
  const int control = section ? Db_getval(rfdc_control_type, sg, ct) : 0;
  const int aux = section ? Db_getval(rfdc_aux_refr_control, sg, ct) : 0;
  static const int channel[] = {1, 3, 2, 4, 5, 6, 7, 8, 17, 18};  // of input values 23..32
  for (int k = 1; k <= 32; ++k) {
    const int pnum = k <= 9    ? int(octl_dc_status)
                     : k <= 22 ? int(octl_dc_system_temps)
                     : k <= 30 ? int(octl_dc_input_val1)
                               : int(octl_dc_input_val2);
    bool on = true;
    if (k == 3 || k == 4) on = control == 1;
    else if (k == 12 || k == 13 || k == 21 || k == 22) on = control != 1;
    else if (k == 2 || k == 11 || k == 15 || k == 17 || k == 19) on = aux == 3;
    else if (k >= 23) on = section && Db_getval(rfdc_sensor_channel, sg, ct, channel[k - 23]) != 0;
    Detail_row(k, pnum, node, k, 0, on, Logging_slot(13, pnum, node, k, true));
  }
  Db_putval(32, list_count);
}
// A unit of the named family: its space, economizer, outside, CO2 and first temperature values,
// eight discrete values, then the further temperatures and pressures of a type-0 unit or the
// heating and cooling states of the others.
void Family_unit_rows(int node) {
  const int ah = Db_getval(hvcr_ah_num, BPINDEX, node), type = ah ? Db_getval(hvcr_type, ah) : 0;
  int rows[17] = {hvcr_nvospacetemp, hvcr_nvounitstatus_econ, hvcr_nvooutsidetemp, hvcr_nvoco2, hvcr_nvotemp1};
  for (int k = 5; k < 13; ++k) rows[k] = hvcr_nvodiscrete;
  const int type0[] = {hvcr_nvotemp2, hvcr_nvotemp3, hvcr_nvopress1, hvcr_nvopress2};
  const int others[] = {hvcr_nvounitstatus_pri_heat, hvcr_nvounitstatus_cool};
  const int count = type == 0 ? 17 : 15;
  for (int k = 13; k < count; ++k) rows[k] = type == 0 ? type0[k - 13] : others[k - 13];
  for (int k = 1; k <= count; ++k) {
    const int discrete = k >= 6 && k <= 13 ? k - 5 : 0;
    Detail_row(k, rows[k - 1], node, discrete, 0, true, Logging_slot(15, rows[k - 1], node, discrete, true));
  }
  Db_putval(count, list_count);
}
// A CT unit: its 23 stage relays, gas valve and air flow states (offered where the unit has them),
// the channel values of its configured channels and its five temperatures.
void Ct_unit_rows(int node) {
  const int ah = Db_getval(hvac_ct_ah_num, BPINDEX, node);
  for (int k = 1; k <= 44; ++k) {
    const int pnum = k <= 25 ? int(hvac_ct_nvostatus) : k <= 39 ? int(hvac_ct_nvochanvals) : int(hvac_ct_nvotemps);
    bool on = true;
    if (k <= 39 && !ah) on = false;
    else if (k <= 23) on = Db_getval(hvac_ct_stage_rly, ah, k) != 0;
    else if (k == 24) on = Db_getval(hvac_ct_gas_valve_enable, ah) != 0;
    else if (k == 25) on = Db_getval(hvac_ct_air_flow_control, ah) == 1;
    else if (k <= 29) on = Db_getval(hvac_ct_chan_for_cfg_type, ah, k - 25) != 0;
    else if (k <= 39) on = Db_getval(hvac_ct_chan_for_cfg_type, ah, k - 20) != 0;
    Detail_row(k, pnum, node, k, 0, on, Logging_slot(12, pnum, node, k, true));
  }
  Db_putval(44, list_count);
}
// A generic node: the parameters of its device description that history may log, in parameter
// order (at most 300), each by its 1-based number split over the second and third index.
void Generic_node_rows(int node) {
  const int f = Db_getval(octl_generic_file_idx, BPINDEX, node);
  if (f < 1 || f > DEV_SLOTS || !dev_slots[f - 1].installed) return No_rows(16);
  const int parms = std::min<int>(dev_slots[f - 1].num_parm, DEV_PARMS);
  int row = 0;
  for (int p = 0; p < parms && row < 300; ++p) {
    if (Dev_parm_access(f - 1, p) == 1) continue;
    ++row;
    const int a2 = (p + 1) / 256, a3 = (p + 1) % 256;
    Detail_row(row, octl_generic_value, node, a2, a3, true,
               Logging_slot(16, octl_generic_value, node, a2, true, a3, true));
  }
  Db_putval(row, list_count);
}

// The rows of the current page of a list of `count` entries (0-based positions).
template <typename F>
void Page_rows(int count, F row) {
  const int first = Get_page_index() * flds_per_page, end = std::min(first + flds_per_page, count);
  for (int r = first; r < end; ++r) row(r);
}
// The candidates of a history configuration screen by its number: the points of a kind, the
// parameters offered for logging, or what a networked controller reports.
void Init_hist_config_list() {
  flds_per_page = 8;
  const int number = Mmi_screen_hdr.number, node = cur_dim[DK_OCTL];
  static const int kinds[][3] = {{410, 1, 1}, {411, 2, 2}, {412, 0, 1}, {413, 3, 2}, {414, 4, 0}, {416, 5, 0},
                                 {417, 6, 0}, {418, 9, 0}, {419, 8, 0}, {422, 10, 0}, {423, 11, 0}, {433, 13, 0},
                                 {452, 12, 0}, {435, 15, 0}, {438, 16, 0}};
  for (const auto& k : kinds) {
    if (k[0] != number) continue;
    const int kind = k[1], pnum = k[2] == 1 ? int(digi_current_value) : k[2] == 2 ? int(anlg_current_value) : 0;
    Db_putval(kind, list_nodetype, 1);
    uint8_t list[256] = {};
    Db_getbp(list, kind, nullptr);
    Store_point_list(list);
    Db_putval(list[0], list_count);
    total_pages = (list[0] + flds_per_page - 1) / flds_per_page;
    Page_rows(list[0], [&](int r) {
      const int point = list[r + 1];
      Candidate_row(r + 1, pnum, point, 0, 0, 0, pnum ? Logging_slot(kind, 0, point, 0, false) : 0);
    });
    return;
  }
  switch (number) {
    case 415: {  // the parameters offered for logging
      Db_putval(0xFF, list_nodetype, 1);
      const int count = Db_getval(odp_num_of_allocated_odps);
      Db_putval(count, list_count);
      Page_rows(count, [](int r) {
        const int p = Db_getval(odp_param_num, r + 1), a1 = Db_getval(odp_param_args, r + 1, 1),
                  a2 = Db_getval(odp_param_args, r + 1, 2), a3 = Db_getval(odp_param_args, r + 1, 3);
        Candidate_row(r + 1, p, a1, a2, a3, r + 1, Logging_slot(0xFF, p, a1, a2, true, a3, true));
      });
      return;
    }
    case 424: {  // a case controller, by its valve type and circuit type
      const int sg = Db_getval(boot_octl_dim1, BPINDEX, node), ct = Db_getval(boot_octl_dim2, BPINDEX, node);
      const int valve = Db_getval(rf16_valve_type, sg, ct);
      if (valve == 2)
        Node_rows(4, node, {octl_case_temp, octl_target_temp, octl_regulator_status, octl_hist_defrost_temp});
      else if (Db_getval(rf16_type, sg, ct) == 2)
        Node_rows(4, node, {octl_case_temp, octl_target_temp, octl_regulator_status, octl_valve_od, octl_hist_defrost_temp,
                            octl_hist_gas_temp, octl_hist_liq_temp, octl_delta_case_temp});
      else
        Node_rows(4, node, {octl_case_temp, octl_target_temp, octl_regulator_status, octl_valve_od, octl_hist_defrost_temp,
                            octl_hist_gas_temp, octl_hist_liq_temp, octl_hist_super_heat, octl_hist_super_heat_ref});
      return;
    }
    case 428:
      return Node_rows(9, node, {octl_bitz_comp_status, octl_bitz_loader_1, octl_bitz_loader_2, octl_bitz_oil_valve});
    case 429:
      return Node_rows(8, node, {octl_kwd_output_pct_in, octl_kwd_output_hz_in, octl_kwd_drv_current_in, octl_kwd_run,
                                 octl_kwd_reset});
    case 431:
      return Lighting_rows();
    case 425:  // no value of these controllers is offered for logging here
      return No_rows(11);
    case 426: case 427: case 434: case 437: case 440: case 457: {
      const int kind = number == 426 ? 5 : number == 427 ? 6 : number == 434 ? 13 : number == 437 ? 15 : number == 440 ? 16 : 12;
      Db_putval(kind, list_nodetype, 1);
      if (node <= 0) return No_rows(kind);  // no controller chosen on the node list
      switch (number) {
        case 426: return Rooftop_rows(node);
        case 427: return Meter_rows(node);
        case 434: return Door_controller_rows(node);
        case 437: return Family_unit_rows(node);
        case 440: return Generic_node_rows(node);
        default: return Ct_unit_rows(node);
      }
    }
    default: {
      Db_putval(0xFF, list_nodetype, 1);
      const uint8_t none[256] = {};
      Store_point_list(none);
      Db_putval(0, list_count);
    }
  }
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8182, Init_hist_display_list),
    MMI_ROW(8181, Init_hist_config_list),
    MMI_ROW(8185, Retrieve_history_samples),
    MMI_ROW(8183, Init_hist_autocfg_prompts),
    MMI_ROW(8184, Init_hist_clear_prompts),
    MMI_ROW(8186, Retrieve_history_stats),
    MMI_ROW(8229, Init_case_history_cfg),
    MMI_ROW(8230, Init_rack_history_cfg),
    MMI_ROW(8231, Init_hvac_history_cfg),
    MMI_ROW(8232, Init_lite_history_cfg),
    MMI_ROW(8233, Init_generic_history_cfg),
};
}  // namespace

const Mmi_code_rows Enf_hist_rows = {rows, sizeof rows / sizeof rows[0]};
