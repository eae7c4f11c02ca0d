// Show-if tests of the refrigeration system screens: racks (count, suction groups per rack, phase
// loss, the per-group auto-defrost schedules), suction groups (floating suction, night setback,
// neutral zone, shutdown of the evaporator valves) and compressors (unloaders, rotation, oil,
// discharge safeties), with the enable checks of the rack screens.
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "xml/screens/XSCR-READ.h"

using namespace scr_read;

uint8_t Rk_type_0_racks_cover_row(Line_record* l) {
  return v(l, refr_type_of_rack) == 0 && at(refr_num_of_racks) >= l->over;
}
uint8_t Rk_type_1_racks_cover_row(Line_record* l) {
  return v(l, refr_type_of_rack) == 1 && at(refr_num_of_racks) >= l->over;
}
uint8_t Rk_single_stage_racks_cover_row(Line_record* l) {
  return v(l, refr_two_stage_cntl_enabl) == 0 && Refr_racks_cover_row(l);
}
// Selects the rack of the row (its over) for this row and the rows after it, then shows the row when
// that rack has at least `width` suction groups.
uint8_t Rk_select_rack_groups_cover_width(Line_record* l) {
  if (!l->context) return 0;
  l->context[DK_RK] = l->over;
  return v(l, refr_num_of_sctn_grps_per_rack) >= l->width;
}
uint8_t Refr_phase_loss_monitored(Line_record* l) { return v(l, refr_mntr_phloss_enabl) != 0; }
uint8_t Refr_phase_loss_line_on(Line_record* l) { return Refr_racks_cover_row(l) && Refr_phase_loss_monitored(l); }
// The auto-defrost schedule row of the group at position `width` of rack `over`.
uint8_t Rk_group_auto_sched_on(Line_record* l) {
  const int rack = l->over, pos = l->width;
  if (rack < 1 || pos < 1) return 0;
  const int32_t group = at(refr_sctn_grp_index, rack, pos);
  return group != 0 && at(refr_num_of_sctn_grps_per_rack, rack) >= pos && at(rfct_defr_auto_sched_enable, group) != 0;
}
uint8_t Sg_circuits_cover_row(Line_record* l) { return at(rfct_num_of_circuits, l->width) >= l->over; }
uint8_t Sg_float_type_not_0_or_4(Line_record* l) {
  const int32_t t = v(l, rfsg_float_on_type);
  return t != 0 && t != 4;
}
uint8_t Sg_float_on_set(Line_record* l) { return v(l, rfsg_float_on_type) != 0; }
uint8_t Sg_night_setback_set(Line_record* l) { return v(l, rfsg_night_setbk_enabl) != 0; }
uint8_t Sg_digital_setback_on(Line_record* l) {
  return (v(l, rfsg_night_setbk_enabl) & v(l, rfsg_night_setbk_digi_enabl)) != 0;
}
uint8_t Sg_float_type_1_2_or_4(Line_record* l) { return one_of(v(l, rfsg_float_on_type), {1, 2, 4}); }
uint8_t Sg_suction_temp_monitored(Line_record* l) { return v(l, rfsg_mntr_sctn_temp_enabl) != 0; }
uint8_t Rk_single_stage(Line_record* l) { return v(l, refr_two_stage_cntl_enabl) == 0; }
uint8_t Cp_unloaders_cover_row(Line_record* l) { return v_last(l, rfcp_num_of_unld, l->bnum) >= l->over; }
// Rotation needs two or more equal compressors without an inverter.
uint8_t Cp_rotation_allowed(Line_record* l) {
  const int32_t n = v(l, rfcp_num_of_comp);
  if (n < 2) return 0;
  const float btus = f_last(l, rfcp_btus, 1);
  const int32_t unloaders = v_last(l, rfcp_num_of_unld, 1);
  for (int i = 1; i <= n; ++i)
    if (v_last(l, rfcp_inv_cntl_type, i) != 0) return 0;
  for (int i = 2; i <= n; ++i)
    if (f_last(l, rfcp_btus, i) != btus || v_last(l, rfcp_num_of_unld, i) != unloaders) return 0;
  return 1;
}
uint8_t Cp_oil_monitor_set(Line_record* l) { return v(l, rfcp_oil_mntr_enabl) != 0; }
uint8_t Cp_first_inverter_set(Line_record* l) { return v_last(l, rfcp_inv_cntl_type, 1) != 0; }
uint8_t Cp_oil_lockout_set(Line_record* l) { return v(l, rfcp_lockout_on_oil_fail_enabl) != 0; }
uint8_t Cp_oil_diff_line_on(Line_record* l) {
  return Cp_oil_lockout_set(l) && Cp_oil_monitor_set(l) && v(l, rfcp_oil_mntr_digi_inp_enabl) == 0;
}
uint8_t Cp_oil_lockout_line_on(Line_record* l) {
  return v(l, rfcp_oil_mntr_enabl) != 0 && v(l, rfcp_oil_mntr_digi_inp_enabl) != 2;
}
uint8_t Cp_oil_reset_lines_on(Line_record* l) { return Cp_oil_lockout_set(l) && Cp_oil_monitor_set(l); }
uint8_t Cp_discharge_temp_monitored(Line_record* l) { return v(l, rfcp_mntr_indv_dsch_temp) != 0; }
uint8_t Cp_high_disch_stop_on(Line_record* l) {
  return v(l, rfcp_stop_on_hi_dsch_tmp_enabl) != 0 && Cp_discharge_temp_monitored(l);
}
uint8_t Cp_low_disch_stop_on(Line_record* l) {
  return v(l, rfcp_stop_on_lo_dsch) != 0 && Cp_discharge_temp_monitored(l);
}
// A two-stage rack's low-side group (its first group when that one is marked low side, else its
// second) shows no discharge pressure safety.
uint8_t Sg_not_low_side(Line_record* l) {
  if (v(l, refr_two_stage_cntl_enabl) == 0) return 1;
  int32_t low = v_last(l, refr_sctn_grp_index, 1);
  if (at(rfsg_low_side, low) == 0) low = v_last(l, refr_sctn_grp_index, 2);
  return ctx_at(l, DK_SG) != low;
}
uint8_t Cp_disch_psi_safety_set(Line_record* l) { return v(l, rfcp_dsch_psi_sfty_enabl) != 0; }
uint8_t Cp_disch_psi_cutout_on(Line_record* l) {
  return v(l, rfcp_dsch_psi_sfty_enabl) != 0 && Cp_disch_psi_safety_set(l) && Sg_not_low_side(l);
}
uint8_t Cp_unload_before_cutout_on(Line_record* l) {
  if (!Cp_disch_psi_cutout_on(l)) return 0;
  const int32_t n = v(l, rfcp_num_of_comp);
  int32_t total = 0;
  for (int i = 1; i <= n; ++i) total += v_last(l, rfcp_num_of_unld, i);
  return total != 0;
}
uint8_t Sg_neutral_zone_set(Line_record* l) { return v(l, rfsg_use_neutral_zone) != 0; }
uint8_t Sg_neutral_zone_line_on(Line_record* l) {
  return Sg_neutral_zone_set(l) && v_last(l, rfcp_inv_cntl_type, 1) == 0;
}
uint8_t Cp_count_covers_row(Line_record* l) { return v(l, rfcp_num_of_comp) >= l->over; }
// Enable check: some rack of the counted ones is not of type 1.
uint8_t Rk_some_not_type_1(Line_record*) {
  const int32_t n = at(refr_num_of_sctn_groups);
  for (int r = 1; r <= n; ++r) {
    const int32_t t = Db_getval(refr_type_of_rack, r);
    if (Db_last_status != AOK) break;
    if (t != 1) return 1;
  }
  return 0;
}
uint8_t Rk_exists_with_condenser(Line_record* l) {
  return v(l, refr_rack_exists) != 0 && one_of(v(l, rfcd_cond_style), {1, 2, 3});
}
// Enable check: some existing rack has a suction group with circuits.
uint8_t Refr_some_circuit(Line_record*) {
  const int32_t racks = at(refr_num_of_racks);
  int walked = 0;
  for (int r = 1; r <= 12 && walked < racks; ++r) {
    if (at(refr_rack_exists, r) == 0) continue;
    ++walked;
    const int32_t groups = at(refr_num_of_sctn_grps_per_rack, r);
    for (int p = 1; p <= groups; ++p) {
      const int32_t g = at(refr_sctn_grp_index, r, p);
      if (g != 0 && at(rfct_num_of_circuits, g) != 0) return 1;
    }
  }
  return 0;
}
// The oil lockout can be reset only on the controller simulator.
// The row's compressor (its item number, else the context's) is locked out on oil.
uint8_t Cp_oil_reset_line_on(Line_record* l) {
  return unit_type == 74 && (l->over ? v_last(l, rfcp_status, l->over) : v(l, rfcp_status)) == 12;
}
uint8_t Sg_superheat_display_set(Line_record* l) { return v(l, rfsg_superheat_display) != 0; }
uint8_t Sg_pack_shutdown_external_set(Line_record* l) { return v(l, refr_pack_shutdown_external) != 0; }
uint8_t Cp_proof_by_current(Line_record* l) { return v(l, rfcp_proof_type) == 2; }
uint8_t Rk_discharge_line_on(Line_record* l) {
  return Cp_disch_psi_safety_set(l) || (Cd_style_set(l) && Cd_dropleg_monitor_on(l));
}
uint8_t Sg_desuperheat_line_on(Line_record* l) {
  return v(l, rfsg_control_despht) != 0 || v(l, rfsg_monitor_despht_temp) != 0;
}
uint8_t Sg_desuperheat_control_set(Line_record* l) { return v(l, rfsg_control_despht) != 0; }
uint8_t Cp_oil_pressure_line_on(Line_record* l) { return v(l, rfcp_oil_mntr_enabl) != 0; }
// Some circuit of the group can close its evaporator valve on a rack shutdown.
uint8_t Sg_evap_valves_closable(Line_record* l) {
  if (!l->context) return 0;
  const int32_t n = v(l, rfct_num_of_circuits);
  Dimlist c;
  std::memcpy(c, l->context, sizeof c);
  for (int i = 1; i <= n; ++i) {
    c[DK_CT] = i;
    Line_record at_circuit{};
    at_circuit.context = c;
    const int32_t type = v(&at_circuit, rfct_type);
    if (type == 2 && v(&at_circuit, rf16_valve_type) == 1) return 1;
    if (type == 5 && v(&at_circuit, rfdc_control_type) == 0) return 1;
    if (type == 6) {
      Bdpt bp;
      if (Db_get_bdpt(&bp, rfgn_addr, int(c[DK_SG]), i, 1) == AOK && bp.bpidx != 0 &&
          Node_device_slot(bp.bpidx) >= 0)
        return 1;
    }
  }
  return 0;
}
uint8_t Sg_close_evaps_set(Line_record* l) { return v(l, rfsg_close_evaps_on_shutdown) != 0; }
uint8_t Cp_proof_by_relay_reset(Line_record* l) { return v(l, rfcp_proof_type) == 3; }
uint8_t Cp_inverter_line_on(Line_record*) { return 1; }
uint8_t Sg_manual_patterns_set(Line_record* l) { return v(l, refr_manual_patterns) != 0; }
