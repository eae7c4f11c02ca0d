// Init functions of the refrigeration service and configuration screens: the adjust lists of the
// inputs and outputs of racks, suction groups, condensers, exhaust fans, heat reclaim, receivers,
// circuits, subcoolers, HVAC units and lighting (one configured point a line), the lists of
// networked case controllers of a rack, the evaporator context of the circuit status screens, and
// the live reads of the chosen case controller's values.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

namespace {
// Reads a parameter at the working indexes in local_dim, not at the screen's context cur_dim.
// Empty copies cur_dim into local_dim, and the init functions here run Fixed or Empty before they
// use this or the RK, SG, CT and AH shorthands. Called earlier, these would answer for whatever
// list was built last.
int32_t Local_value(int pnum) { return Db_getval(pnum, DIMLIST, local_dim); }
int RK() { return local_dim[DK_RK]; }
int SG() { return local_dim[DK_SG]; }
int CT() { return local_dim[DK_CT]; }
int AH() { return local_dim[DK_AH]; }
// A row for the point at explicit indexes, when it is assigned.
void Add_assigned_point(int pnum, int i1, int i2, int i3) {
  // The lambda takes a variable number of indexes because Db_call_at decides how many of the three
  // it hands on. A zero answer from Db_checkbp means nothing is assigned there and no row is
  // added, which is why callers can offer every possible point without testing it first.
  if (Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Db_checkbp(pnum, w...); })) Add_selection_entry(pnum, i1, i2, i3);
}
// The fixed list (configured ones at the context), or an emptied list with the context copied.
template <size_t N>
void Fixed(int per_page, const int32_t (&names)[N]) {
  flds_per_page = per_page;
  // Build_configured_list takes its names behind a leading count, so the array is one longer than
  // the names given: {rfsu_outp} becomes {1, rfsu_outp}. The template takes N from the braces, so
  // a name can be added to a call without adjusting a number.
  int32_t list[N + 1];
  list[0] = int32_t(N);
  for (size_t i = 0; i < N; ++i) list[i + 1] = names[i];
  Build_configured_list(list, 0);
}
void Empty(int per_page) {
  flds_per_page = per_page;
  // Working on a copy lets a list builder step through groups and circuits in local_dim, as
  // Build_case_ctrl_list does, while the operator's context in cur_dim stays as it was.
  for (int k = 0; k < 230; ++k) local_dim[k] = cur_dim[k];
  bdpt_list_len = 0;
}
// The condenser adjust lists also serve the exhaust fans. With this screen in the history they
// list fan points, which are indexed by fan alone, and leave before the condenser style is looked
// at.
bool Exhaust_fans() { return Get_screen_in_history(7331) != 0; }

// ---- Racks and suction groups -------------------------------------------------------------------
void Suction_group_sensors(int sg) {
  // Offers the six sensors of the group itself, then two for each compressor. A group with 3
  // compressors offers 6 + 6 = 12 points, and those assigned become rows in that order.
  for (int p : {rfsg_sctn_psi, rfsg_current_sctn_temp, rfsg_despht_in, rfsg_despht_out, rfsg_despht_temp,
                rfsg_hot_gas_return})
    Add_assigned_point(p, sg, 1, 1);
  for (int c = 1, n = Db_getval(rfcp_num_of_comp, sg); c <= n; ++c) {
    Add_assigned_point(rfcp_dsch_temp, sg, c, 1);
    Add_assigned_point(rfcp_oil_psi, sg, c, 1);
  }
}
// Goes from the general to the particular: the fixed names, site-wide sensors, the rack's own,
// then each suction group with its compressors, circuits and subcoolers. Rows appear in the order
// they are added, so moving a block moves its rows on the screen.
void Init_refr_SI_adj() {
  Fixed(10, {rfcd_dsch_psi, rfcp_oil_fan_temp, rfcp_oil_sump_temp, rfcd_inlet_temp, rfcd_dleg_temp, rfcd_dleg_psi,
             rfcd_cond_temp, rfcd_wcc_tower_sump_temp, rfsu_liq_lvl_anlg_inp, rfcd_anlg_evap_sump_lvl,
             rfcd_anlg_evap_flow, rfcd_unique_outside_temp});
  for (int p : {rfct_dry_bulb_temp, glob_outside_air_temp, hvdh_outside_humidity}) Add_assigned_point(p, 1, 1, 1);
  Add_assigned_point(rfsu_vessel_psi, RK(), 0, 0);
  // The loop reads its count once, in the initialiser. A count of 0 skips the loop, so no separate
  // test is needed for a site without these sensors; the other counted loops here work the same
  // way.
  for (int i = 1, n = Db_getval(hvac_num_humi_sensors); i <= n; ++i) Add_assigned_point(glob_inside_humidity, i, 1, 1);
  for (int i = 1, n = Db_getval(hvac_num_dept_sensors); i <= n; ++i) Add_assigned_point(glob_dewpoint_sensor, i, 1, 1);
  for (int i = 1, n = Db_getval(rfcd_avg_cond_num, RK()); i <= n; ++i) {
    Add_assigned_point(rfcd_avg_cond_temp, RK(), i, 1);
    Add_assigned_point(rfcd_avg_cond_pres, RK(), i, 1);
  }
  for (int k = 1, n = Db_getval(refr_num_of_sctn_grps_per_rack, RK()); k <= n; ++k) {
    // k is a place within the rack and sg the group number stored there; the group's parameters
    // are indexed by that number. A place holding less than 1 names no group and is skipped before
    // it can serve as an index.
    int sg = Db_getval(refr_sctn_grp_index, RK(), k);
    if (sg < 1) continue;
    Suction_group_sensors(sg);
    for (int t = 1, m = Db_getval(rfct_num_of_circuits, sg); t <= m; ++t) {
      for (int a = 1, s = Db_getval(rfct_num_of_sensors_per_circ, sg, t); a <= s; ++a) {
        Add_assigned_point(rfct_case_temp, sg, t, a);
        Add_assigned_point(rfct_anlg_defr_term, sg, t, a);
      }
      // The circuit stores the number of its subcooler within the group, and 0 means it has none.
      // The sensor is therefore looked up by group and subcooler, not by circuit.
      if (int sc = Db_getval(rfct_subc_index, sg, t)) Add_assigned_point(rfsc_temp, sg, sc, 0);
    }
  }
}
void Init_refr_suct_SI_adj() {
  Fixed(10, {rfsg_despht_in, rfsg_despht_out, rfsg_despht_temp, rfsg_sctn_psi, rfcd_dsch_psi, rfsg_current_sctn_temp,
             rfcd_dleg_temp, rfcp_oil_fan_temp, rfcp_oil_sump_temp});
  // The discharge temperature and oil pressure exist once per compressor, so they are added one by
  // one behind the fixed names.
  for (int c = 1, n = Local_value(rfcp_num_of_comp); c <= n; ++c) {
    Add_assigned_point(rfcp_dsch_temp, SG(), c, 1);
    Add_assigned_point(rfcp_oil_psi, SG(), c, 1);
  }
}
void Init_refr_suct_RO_adj() {
  Empty(10);
  int sg = SG();
  // Both settings are read once for the group. Oil monitoring alone adds a reset relay per
  // compressor; the oil pump, fan and heater further down need monitoring and a nonzero compressor
  // type as well.
  bool oil = Local_value(rfcp_oil_mntr_enabl) != 0, typed = Local_value(rfcp_type) != 0;
  // Relays are grouped by compressor. One with 2 unloaders and an inverter, with oil monitoring
  // on, offers 7: its output, 2 unloaders, the oil reset, the inverter reset and bypass, and the
  // last reset, which is tried whatever the settings.
  for (int c = 1, n = Local_value(rfcp_num_of_comp); c <= n; ++c) {
    bool inverter = Db_getval(rfcp_inv_cntl_type, sg, c) != 0;
    Add_assigned_point(rfcp_outp, sg, c, 1);
    for (int u = 1, m = Db_getval(rfcp_num_of_unld, sg, c); u <= m; ++u) Add_assigned_point(rfcp_unld, sg, c, u);
    if (oil) Add_assigned_point(rfcp_oil_reset, sg, c, 1);
    if (inverter) {
      Add_assigned_point(rfcp_inv_reset, sg, c, 1);
      Add_assigned_point(rfcp_inv_bypass, sg, c, 1);
    }
    Add_assigned_point(rfcp_bitzer_reset, sg, c, 1);
  }
  if (oil && typed) {
    // These three relays are indexed by the rack although the switches that enable them are read
    // at the group's context, so the groups of a rack lead to the same relay.
    if (Local_value(rfcp_oil_pump_cntl_enabl)) Add_assigned_point(rfcp_oil_pump, RK(), 1, 1);
    if (Local_value(rfcp_oil_fan_cntl_enabl)) Add_assigned_point(rfcp_oil_fan, RK(), 1, 1);
    if (Local_value(rfcp_oil_htr_cntl_enabl)) Add_assigned_point(rfcp_oil_htr, RK(), 1, 1);
  }
  Add_assigned_point(rfct_defr_mast_hot_gas_vlv, RK(), 1, 1);
  Add_assigned_point(rfsg_despht_relay, sg, 0, 0);
}
void Init_refr_suct_OI_adj() {
  Empty(10);
  int sg = SG();
  if (Local_value(refr_mntr_phloss_enabl)) {
    Add_assigned_point(rfrk_phloss, RK(), 1, 1);
    Add_assigned_point(rfsg_phloss, sg, 1, 1);
  }
  // The oil inputs are offered when monitoring is on and the digital-input setting is exactly 1;
  // another nonzero setting does not count.
  bool digital_oil = Local_value(rfcp_oil_mntr_enabl) != 0 && Local_value(rfcp_oil_mntr_digi_inp_enabl) == 1;
  for (int c = 1, n = Local_value(rfcp_num_of_comp); c <= n; ++c) {
    Add_assigned_point(rfcp_inp, sg, c, 1);
    if (digital_oil) Add_assigned_point(rfcp_oil_mntr, sg, c, 1);
    if (Db_getval(rfcp_inv_cntl_type, sg, c)) {
      Add_assigned_point(rfcp_inv_proof, sg, c, 1);
      Add_assigned_point(rfcp_inv_fault, sg, c, 1);
    }
  }
}

// ---- Condensers and exhaust fans ----------------------------------------------------------------
void Air_cooled_sensors() {
  // Used for every condenser style except 3, so a style that is not set still gets this list.
  Fixed(10, {rfcd_dsch_psi, rfcd_inlet_temp, rfcd_dleg_psi, rfcd_dleg_temp, rfcd_cond_temp, rfcd_anlg_evap_sump_lvl,
             rfcd_anlg_evap_flow, rfcd_unique_outside_temp});
  for (int i = 1, n = Db_getval(rfcd_avg_cond_num, RK()); i <= n; ++i) {
    Add_assigned_point(rfcd_avg_cond_temp, RK(), i, 1);
    Add_assigned_point(rfcd_avg_cond_pres, RK(), i, 1);
  }
  // The site's outside sensor stands in when the rack has no outside sensor of its own in use; the
  // rack's own one is among the fixed names above.
  if (!Db_getval(rfcd_use_unique_outside_temp, RK())) Add_assigned_point(glob_outside_air_temp, 1, 1, 1);
  Add_assigned_point(hvdh_outside_humidity, 1, 1, 1);
}
void Init_refr_cond_SI_adj() {
  if (Exhaust_fans()) {
    Fixed(10, {glob_outside_air_temp});
    for (int i = 1, n = Db_getval(rffn_exh_rm_sensors); i <= n; ++i) Add_assigned_point(rffn_exha_rm_temp, i, 1, 1);
    return;
  }
  // Read through cur_dim because no list builder has run yet on this path, so local_dim may still
  // hold the indexes of an earlier screen. The output and input lists below do the same.
  if (Db_getval(rfcd_cond_style, DIMLIST, cur_dim) == 3)
    return Fixed(10, {rfcd_dsch_psi, rfcd_cond_temp, rfcd_wcc_tower_sump_temp, rfcd_wcc_water_in_temp,
                      rfcd_wcc_water_out_temp});
  Air_cooled_sensors();
}
void Init_refr_cond_RO_adj() {
  if (Exhaust_fans()) {
    Fixed(10, {rffn_inv_run, rffn_inv_reset, rffn_inv_bypass});
    for (int i = 1, n = Db_getval(rffn_num_of_fans); i <= n; ++i) Add_assigned_point(rffn_fan_outp, i, 1, 1);
    return;
  }
  int rk = cur_dim[DK_RK];
  switch (Db_getval(rfcd_cond_style, DIMLIST, cur_dim)) {
    case 1: {
      Fixed(10, {rfcd_inv_run, rfcd_inv_reset, rfcd_spr_valve, rfcd_bleed_valve, rfcd_inv_bypass, rfcd_split_fan,
                 rfcd_split_vlv});
      int fans = Db_getval(rfcd_num_of_fans, rk);
      // Paired fans share an output, so half as many outputs are tried: 8 fans set as paired give
      // outputs 1 to 4, unpaired ones 1 to 8.
      if (Db_getval(rfcd_air_paired_fans, rk)) fans /= 2;
      for (int f = 1; f <= fans; ++f) Add_assigned_point(rfcd_fan_outp, rk, f, 1);
      // No count is read for the split outputs. All three places are tried and the unassigned ones
      // drop out in Add_assigned_point.
      for (int s = 1; s <= 3; ++s) {
        Add_assigned_point(rfcd_split_fan_multi, rk, s, 1);
        Add_assigned_point(rfcd_split_vlv_multi, rk, s, 1);
      }
      return;
    }
    case 2:
      Fixed(10, {rfcd_inv_run, rfcd_inv_reset, rfcd_inv_bypass, rfcd_evap_louver, rfcd_evap_dump_vlv,
                 rfcd_evap_fill_vlv});
      for (int f = 1, n = Db_getval(rfcd_num_of_fans, rk); f <= n; ++f) Add_assigned_point(rfcd_fan_outp, rk, f, 1);
      for (int p = 1, n = Db_getval(rfcd_evap_num_of_pumps, rk); p <= n; ++p) Add_assigned_point(rfcd_evap_pump_outp, rk, p, 1);
      return;
    case 3:
      Fixed(10, {rfcd_inv_run, rfcd_inv_reset, rfcd_inv_bypass, rfcd_wcc_tower_fan, rfcd_wcc_tower_spray});
      for (int p = 1; p <= 2; ++p) Add_assigned_point(rfcd_wcc_pump_ctrl, rk, p, 1);
      return;
    // An unknown style still has to empty the list, or the rows of the previously opened screen
    // would remain in it.
    default: Empty(10); return;
  }
}
void Init_refr_cond_OI_adj() {
  if (Exhaust_fans()) {
    Fixed(10, {rffn_inv_proof, rffn_inv_fault});
    for (int i = 1, n = Db_getval(rffn_num_of_fans); i <= n; ++i) Add_assigned_point(rffn_fan_inp, i, 1, 1);
    return;
  }
  int rk = cur_dim[DK_RK];
  switch (Db_getval(rfcd_cond_style, DIMLIST, cur_dim)) {
    case 1:
      Fixed(10, {rfcd_inv_proof, rfcd_inv_fault});
      // Inputs are not halved for paired fans: with 8 paired fans the output list tries 4 points
      // and this one tries 8.
      for (int f = 1, n = Db_getval(rfcd_num_of_fans, rk); f <= n; ++f) Add_assigned_point(rfcd_fan_inp, rk, f, 1);
      return;
    case 2:
      Fixed(10, {rfcd_inv_proof, rfcd_inv_fault, rfcd_digi_evap_sump_lvl, rfcd_digi_evap_flow});
      // Style 2 offers a single fan input, at fan 1, however many fans there are, while its output
      // list offers one per fan.
      Add_assigned_point(rfcd_fan_inp, rk, 1, 1);
      for (int p = 1, n = Db_getval(rfcd_evap_num_of_pumps, rk); p <= n; ++p) Add_assigned_point(rfcd_evap_pump_inp, rk, p, 1);
      return;
    case 3:
      Fixed(10, {rfcd_inv_proof, rfcd_inv_fault, rfcd_wcc_tower_spray_proof, rfcd_wcc_tower_fan_proof,
                 rfcd_wcc_water_flow});
      for (int p = 1; p <= 2; ++p) Add_assigned_point(rfcd_wcc_pump_ctrl_proof, rk, p, 1);
      return;
    default: Empty(10); return;
  }
}

// ---- Heat reclaim, receivers, circuits, subcoolers ----------------------------------------------
void Init_refr_htrm_SI_adj() {
  Fixed(10, {rfcd_dsch_psi, rfsu_liq_lvl_anlg_inp});
  // Heat reclaim has one water sensor per stage of the rack. The output and input lists below walk
  // the same stage count, so the three screens cover the same stages.
  for (int s = 1, n = Db_getval(rfhr_num_of_stages, RK()); s <= n; ++s) Add_assigned_point(rfhr_water_temp, RK(), s, 1);
}
void Init_refr_rcvr_SI_adj() {
  Fixed(10, {rfcd_dsch_psi, rfcd_dleg_temp, rfsu_liq_lvl_anlg_inp});
  Add_assigned_point(rfsu_vessel_psi, RK(), 0, 0);
}
void Init_refr_htrm_RO_adj() {
  Empty(4);
  for (int s = 1, n = Db_getval(rfhr_num_of_stages, RK()); s <= n; ++s) Add_assigned_point(rfhr_outp, RK(), s, 1);
}
void Init_refr_htrm_OI_adj() {
  Fixed(4, {rfsu_liq_lvl_digi_inp});
  for (int s = 1, n = Db_getval(rfhr_num_of_stages, RK()); s <= n; ++s) Add_assigned_point(rfhr_global_inp, RK(), s, 1);
}
void Init_refr_rcvr_RO_adj() { Fixed(4, {rfsu_outp}); }
void Init_refr_rcvr_OI_adj() { Fixed(4, {rfsu_liq_lvl_digi_inp}); }
void Init_refr_circ_SI_adj() {
  Empty(10);
  // The return sensor belongs to the suction group and comes first; the case and defrost sensors
  // after it belong to the circuit and are numbered 1 to its sensor count.
  Add_assigned_point(rfsg_hot_gas_return, SG(), 0, 0);
  for (int a = 1, n = Local_value(rfct_num_of_sensors_per_circ); a <= n; ++a) {
    Add_assigned_point(rfct_case_temp, SG(), CT(), a);
    Add_assigned_point(rfct_anlg_defr_term, SG(), CT(), a);
  }
}
void Init_refr_evap_RO_adj() {
  Fixed(8, {rfct_defr_term, rfct_temp_cntl, rfct_fan_cntl, rfct_defr, rfct_antisweat, rfct_pump_out_valve,
            rfct_equalize_valve});
}
void Init_refr_evap_OI_adj() {
  Fixed(8, {rfct_box_door, rfct_dual_temp, rfct_digi_defr_term, rfct_shutdown_circ, rfct_mon_defr_oi, rfct_clean_oi,
            rfct_mon_digi_oi});
}
// The subcooler's output (kept once per subcooler of a suction group, whatever its valve count).
void Init_refr_subcool_RO_adj() {
  Empty(10);
  int sc = local_dim[DK_SCS];
  if (Db_getval(rfsc_num_of_valves, SG(), sc) > 0) Add_assigned_point(rfsc_outp, SG(), sc, 0);
}
void Init_refr_subcool_SI_adj() {
  Empty(10);
  for (int k = 1, n = Db_getval(refr_num_of_sctn_grps_per_rack, RK()); k <= n; ++k) {
    int sg = Db_getval(refr_sctn_grp_index, RK(), k);
    // A place without a group gets a circuit count of 0, so the inner loop does not run and sg is
    // not used as an index.
    for (int t = 1, m = sg >= 1 ? Db_getval(rfct_num_of_circuits, sg) : 0; t <= m; ++t)
      if (int sc = Db_getval(rfct_subc_index, sg, t)) Add_assigned_point(rfsc_temp, sg, sc, 0);
  }
}

// ---- HVAC units and lighting --------------------------------------------------------------------
int Cool_stages() { return Local_value(hvac_cntl_mthd) == 3 ? 4 : Local_value(hvcl_num_of_cool_stages); }
void Init_hvac_RO_adj() {
  Fixed(10, {hvfn_outp, hvfn_inv_bypass, hvfn_inv_reset, hvfn_lo_speed, hvfn_hi_speed, hvdm_outside_damper, hvdh_outp});
  int ah = AH();
  for (int s = 1, n = Cool_stages(); s <= n; ++s) Add_assigned_point(hvcl_cool_stages_outp, ah, s, 1);
  for (int s = 1, n = Local_value(hvdh_num_of_dh_stages); s <= n; ++s) Add_assigned_point(hvdh_staging_outp, ah, s, 1);
  for (int s = 1, n = Local_value(hvht_num_of_htrm_stages); s <= n; ++s) Add_assigned_point(hvht_htrm_stages, ah, s, 1);
  int aux = Local_value(hvht_aux_type), stages = Local_value(hvht_num_of_aux_heat_stages);
  // Types 2 and 3 have a gas valve, types 1 and 3 have stage relays, and in type 3 the relays
  // begin at stage 2. With 3 stages, type 1 offers relays 1 to 3, type 2 the valve alone, and type
  // 3 the valve and relays 2 and 3.
  if (aux == 2 || aux == 3) Add_assigned_point(hvht_gas_valve, ah, 0, 0);
  if (aux == 1 || aux == 3)
    for (int s = aux == 3 ? 2 : 1; s <= stages; ++s) Add_assigned_point(hvht_aux_heat_stages, ah, s, 1);
  // The setting is a choice, not a number of fans: 1 stands for 6 outputs, 2 for 8, and another
  // value for none.
  int fans = Local_value(hvac_num_cond_fans) == 1 ? 6 : Local_value(hvac_num_cond_fans) == 2 ? 8 : 0;
  for (int f = 1; f <= fans; ++f) Add_assigned_point(hvac_cond_out, ah, f, 1);
}
void Init_hvac_OI_adj() {
  Fixed(10, {hvac_mntr_smoke, hvac_mntr_phloss, hvac_mntr_fire, hvac_nsetbk_override, hvac_mntr_digi_input,
             hvcl_frzprot_stat, hvfn_inp, hvfn_inv_proof, hvfn_inv_fault, hvfn_lo_speed_inp, hvfn_hi_speed_inp, hvdh_inp,
             hvdm_outside_damper_proof});
  int ah = AH();
  for (int s = 1, n = Cool_stages(); s <= n; ++s) Add_assigned_point(hvcl_cool_stages_inp, ah, s, 1);
  for (int s = 1, n = Local_value(hvht_num_of_htrm_stages); s <= n; ++s) Add_assigned_point(hvht_htrm_inp, ah, s, 1);
  int aux = Local_value(hvht_aux_type);
  // Starts at the same stage as the relays in Init_hvac_RO_adj, so that an input is offered just
  // for stages that have a relay there. Change both together.
  if (aux == 1 || aux == 3)
    for (int s = aux == 3 ? 2 : 1, n = Local_value(hvht_num_of_aux_heat_stages); s <= n; ++s) Add_assigned_point(hvht_aux_heat_inp, ah, s, 1);
}
void Init_hvac_SI_adj() {
  Fixed(10, {glob_outside_air_temp, hvdh_outside_humidity, hvac_discharge_air_temp, hvac_discharge_air_hum,
             hvac_entering_air_temp, hvac_entering_air_hum, hvac_outside_damper, hvdh_outside_dewpoint,
             hvdm_outside_co2, hvdm_outside_damper_vo_proof, hvdm_mixed_air_snsr});
  int ah = AH();
  for (int i = 1, n = Local_value(hvac_num_zone_sensors); i <= n; ++i) Add_assigned_point(hvac_zone_temp, ah, i, 1);
  for (int i = 1, n = Local_value(hvac_num_supp_sensors); i <= n; ++i) Add_assigned_point(hvac_supply_air_snsr, ah, i, 1);
  for (int i = 1, n = Local_value(hvac_num_retn_sensors); i <= n; ++i) Add_assigned_point(hvac_return_air_snsr, ah, i, 1);
  // Humidity and dewpoint sensors, like the CO2 sensors at the end, are numbered across the site
  // rather than per unit, so every unit's screen lists the same ones.
  for (int i = 1, n = Db_getval(hvac_num_humi_sensors); i <= n; ++i) Add_assigned_point(glob_inside_humidity, i, 1, 1);
  for (int i = 1, n = Db_getval(hvac_num_dept_sensors); i <= n; ++i) Add_assigned_point(glob_dewpoint_sensor, i, 1, 1);
  // Two separate loops keep the coil sensors of all stages together, followed by the liquid
  // sensors; one joint loop would interleave them.
  for (int s = 1, n = Cool_stages(); s <= n; ++s) Add_assigned_point(hvcl_coil_temp, ah, s, 1);
  for (int s = 1, n = Cool_stages(); s <= n; ++s) Add_assigned_point(hvcl_liq_temp, ah, s, 1);
  for (int i = 1, n = Db_getval(hvac_num_co2_sensors, 1); i <= n; ++i) Add_assigned_point(hvdm_inside_co2, i, 1, 1);
}
void Init_lite_SI_adj() {
  Fixed(10, {lite_outside_photo});
  // With shared photocells the sensors are numbered on their own; otherwise each zone has one
  // under its zone number. Offering just one of the two sets keeps points left over from the other
  // arrangement off the screen.
  if (Db_getval(lite_share_photocells)) {
    for (int i = 1, n = Db_getval(lite_num_photocells, 1); i <= n; ++i) Add_assigned_point(lite_shared_photo, i, 1, 1);
  } else {
    for (int z = 1, n = Db_getval(lite_num_of_zones); z <= n; ++z) Add_assigned_point(lite_inside_photo, z, 1, 1);
  }
  Add_assigned_point(lite_skylight_photo, 1, 1, 1);
}
void Init_lite_RO_adj() {
  Empty(10);
  for (int z = 1, n = Db_getval(lite_num_of_zones); z <= n; ++z)
    for (int r = 1, m = Db_getval(lite_num_of_relays, z); r <= m; ++r) Add_assigned_point(lite_zone_relays, z, r, 1);
}
void Init_lite_OI_adj() {
  Fixed(8, {lite_switch_override, lite_burglar_override, lite_fire_override, lite_shutdown_input,
            lite_zone_share_shtdwn_input});
}

// ---- Lists of networked case controllers --------------------------------------------------------
void Build_case_ctrl_list(int type) {
  // Walks the rack's suction groups and their circuits and adds a row per controller of the
  // circuits whose type matches. Empty has to come first, because RK() reads the context it
  // copies.
  Empty(8);
  int rk = RK();
  bool evap_list_screen = Screen_code_of(current_screen.screen) == SCN_01_0201;
  for (int k = 1, n = Db_getval(refr_num_of_sctn_grps_per_rack, rk); k <= n; ++k) {
    int sg = Db_getval(refr_sctn_grp_index, rk, k);
    if (sg < 1) continue;
    // The group and circuit being walked are kept in local_dim as well, and stay at the last ones
    // visited when the function ends.
    local_dim[DK_SG] = sg;
    for (int c = 1, m = Db_getval(rfct_num_of_circuits, sg); c <= m; ++c) {
      local_dim[DK_CT] = c;
      if (Db_getval(rfct_type, sg, c) != type) continue;
      // The circuit type decides which count and which address parameter apply. A type other than
      // 2, 5 or 6 counts 0, so the loop adds no row and the last choice of pnum goes unused.
      int count = type == 2 ? Db_getval(rf16_num_of_vqc161s_in_circ, sg, c)
                  : type == 5 ? Db_getval(rfdc_num_of_dc_in_circ, sg, c)
                  : type == 6 ? Db_getval(rfgn_num_of_gn_in_circ, sg, c)
                              : 0;
      int pnum = type == 2 ? rf16_addr : type == 5 ? rfdc_addr : rfgn_addr;
      for (int e = 1; e <= count && bdpt_list_len < 255; ++e) {
        // The length before the add is the index of the new row, which lets its status be set
        // afterwards. For type 2 just the first controller of a circuit gets status 1; for the
        // other types every row does.
        int row = bdpt_list_len;
        Add_selection_entry(pnum, sg, c, e);
        bdpt_list[row].status = type == 2 ? (e == 1) : 1;
        // On this one screen a controller with auxiliary control takes two rows with the same
        // indexes, told apart by spare = 1 on the second. The length is tested again because the
        // first row may have taken the last place.
        if (type == 5 && evap_list_screen && Db_getval(rfdc_aux_refr_control, sg, c) && bdpt_list_len < 255) {
          Add_selection_entry(pnum, sg, c, e);
          bdpt_list[bdpt_list_len - 1].status = 1;
          bdpt_list[bdpt_list_len - 1].spare = 1;
        }
      }
    }
  }
  // Drops the link to a next page once the pages so far hold every row. With 17 rows and no page
  // offset, page 2 reaches 16 and keeps the link, page 3 reaches 24 and loses it. The 8 must match
  // the page size given to Empty.
  if ((page_num - page_offset) * 8 >= bdpt_list_len) Mmi_screen_hdr.next_page = 0;
}
void Init_smart_case_list() { Build_case_ctrl_list(2); }
void Init_TQC_case_list() { Build_case_ctrl_list(3); }
void Init_VADE_case_list() { Build_case_ctrl_list(4); }
void Init_DCU_case_list() { Build_case_ctrl_list(5); }
void Init_Generic_case_list() { Build_case_ctrl_list(6); }
// The generic case list, then the device choices that suit the circuit (single or multi-section).
void Init_generic_list_for_evap() {
  Build_case_ctrl_list(6);
  bool multi = Db_getval(rfgn_is_multi_evap, DIMLIST, cur_dim) != 0;
  int n = 0;
  for (int i = 0, count = Db_getval(octl_generic_devlist_num); i < count; ++i) {
    // Bit 0 of a device's first category value marks it as fit for an evaporator, and bit 0 of the
    // second as multi-section. The second must equal the circuit's own setting, so a
    // single-section circuit is not offered multi-section devices.
    bool evap = Db_getval(octl_generic_devlist_category, i + 1, 1) & 1;
    bool multi_dev = Db_getval(octl_generic_devlist_category, i + 1, 2) & 1;
    if (evap && multi_dev == multi && Db_getval(octl_generic_devlist_show, i + 1)) {
      ++n;
      // Slots count from 1 but hold the device index counted from 0. If the first and third
      // devices fit, slot 1 holds 0, slot 2 holds 2 and the stored count is 2; slots beyond the
      // count keep old values, so readers have to stop at it.
      Db_putval(i, octl_generic_list_idx, BPINDEX, n);
    }
  }
  // Kept where the device-choice list reads them (the list's first element).
  Db_putval(n, octl_generic_list_num, BPINDEX, 1);
  Db_putval(0, octl_generic_list_type, BPINDEX, 1);
}
// ---- Suction group configuration chain ------------------------------------------------------------
// The compressor configuration pages: page n shows compressor n of the context's suction group;
// after the last compressor the second compressor page follows, without compressors nothing does.
void Config_compressors() {
  int c = Db_getval(rfcp_num_of_comp, DIMLIST, cur_dim);
  if (c == 0) {
    Mmi_screen_hdr.next_page = 0;
    return;
  }
  // The page number itself selects the compressor. With 3 compressors, pages 1 and 2 keep the
  // screen's own next page and page 3 leads on to the second compressor page.
  cur_dim[DK_CP] = page_num;
  if (page_num == c) Mmi_screen_hdr.next_page = SCN_01_1023;
}
// The circuit status of the chosen evaporator: its group, circuit and case become the context; a
// circuit that ends defrost on an on/off input shows that input instead of the analog sensor.
void Store_sensor_number() {
  // Row 0 is not a choice, and an index outside the list leaves the context as it was. The context
  // must be set before the termination type is read, since that read uses it.
  if (current_evaporator >= 1 && current_evaporator < EVAP_LIST_ROWS) {
    const Evap_list_entry& e = Evap_list[current_evaporator];
    cur_dim[DK_SG] = e.sg;
    cur_dim[DK_CT] = e.ct;
    cur_dim[DK_CA] = e.evap;
  }
  if (Db_getval(rfct_defr_term_type, DIMLIST, cur_dim) != 2) return;
  for (int i = 0; i < Mmi_screen_hdr.var_count && i < MAX_VAR_FIELDS; ++i)
    if (screen_v_flds[i].b == rfct_anlg_defr_term) {
      // The field's parameter and the value it shows are changed together; changing one alone
      // would pair the on/off input with the analog reading. The search stops at the first
      // matching field.
      screen_v_flds[i].b = rfct_digi_defr_term;
      screen_v_flds[i].p = digi_current_value;
      return;
    }
}
// User-defined sensor names of a case controller replace the alternate-name fields.
void CaseSensorNameSetup() {
  if (Db_getval(rf16_sensor_name_type, DIMLIST, cur_dim) != 2) return;
  for (int i = 0; i < Mmi_screen_hdr.var_count && i < MAX_VAR_FIELDS; ++i) {
    Variable_field& f = screen_v_flds[i];
    if (f.p == rf16_alt_case_name || f.p == rf16_alt_liq_in_name || f.p == rf16_alt_gas_out_name ||
        f.p == rf16_alt_defr_name) {
      // Relies on the parameter numbering: the user-defined name of each of these four lies 4
      // numbers after its alternate name. Inserting a parameter among them would make the fields
      // show something else. The field type changes too, because the new value is text.
      f.p = uint16_t(f.p + 4);
      f.t = FT_ST;
    }
  }
}

// ---- Live values of the chosen case controller --------------------------------------------------
// The screen opens for the first time (not a redraw of the same screen).
bool First_opening() { return current_screen.screen != last_opened_screen; }
constexpr int CASE_CTRL_REREAD = 10;
// Asks the case controller of the chosen evaporator for the values of its field codes; a live
// screen keeps asking every re-read period while it stays open.
template <size_t N>
void Read_case_ctrl(const uint8_t (&codes)[N], int count, bool live) {
  // The count is passed apart from the array so that a caller can hold back codes at its end.
  Request_case_ctrl_data(codes, count);
  // Has to follow the request, because arming it sets refresh_ticks back to 0; set earlier, the
  // period would be lost and the screen would be read just once.
  if (live) Node_request.refresh_ticks = CASE_CTRL_REREAD;
}
// The controller of the chosen evaporator (0 none).
int Chosen_case_ctrl() {
  if (current_evaporator < 1 || current_evaporator >= EVAP_LIST_ROWS) return 0;
  const Evap_list_entry& e = Evap_list[current_evaporator];
  // The answer serves as the index for the controller's version and work values, with 0 for an
  // evaporator that has no controller assigned.
  return Db_checkbp(rf16_addr, e.sg, e.ct, e.evap);
}
// Live reads are not limited to the first opening: the re-read works by running this init again,
// and it must send each time.
void Read_status1_data_from_161() {
  static constexpr uint8_t codes[] = {9,  19, 20, 21, 22, 23, 24,  26,  27,  28,  52,
                                      63, 98, 99, 114, 117, 120, 121, 122, 140, 164, 165};
  Read_case_ctrl(codes, int(sizeof codes), true);
}
void Read_status2_data_from_161() {
  static constexpr uint8_t codes[] = {20, 21, 23, 26, 27, 81, 82, 101, 116, 159, 164, 201, 202, 203, 204, 205, 206, 207,
                                      220, 221};
  // The last two codes go out just to a controller that Case_controller_164 accepts, so 20 codes
  // become 18 for the others. They are cut by position and must stay at the end of the array.
  Read_case_ctrl(codes, int(sizeof codes) - (Case_controller_164() ? 0 : 2), true);
}
void Read_setting_data_from_161() {
  static constexpr uint8_t codes[] = {31, 32, 36, 37, 46, 52, 54, 58, 59, 60, 61, 81, 82, 84, 221};
  // A redraw of the same screen sends nothing. The last code is held back in the same way as
  // above, leaving 14 of 15.
  if (First_opening()) Read_case_ctrl(codes, int(sizeof codes) - (Case_controller_164() ? 0 : 1), false);
}
void Read_setting2_data_from_161() {
  static constexpr uint8_t codes[] = {85, 86, 87, 88, 89, 90, 91, 92, 93, 94};
  if (First_opening()) Read_case_ctrl(codes, int(sizeof codes), false);
}
// Controllers of version 4 on also keep the defrost termination settings.
void Read_defrost_data_from_161() {
  static constexpr uint8_t codes[] = {62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 247, 248, 249, 250};
  int node = Chosen_case_ctrl();
  // Without a controller the version is not looked up and counts as old. Older versions are asked
  // for the first 10 codes, version 4 on for all 14, so the four termination codes must stay last.
  bool v4 = node && Db_getval(octl_vqc164_ver, BPINDEX, node) >= 4;
  Read_case_ctrl(codes, int(sizeof codes) - (v4 ? 0 : 4), false);
}
void Read_manual_op_data_from_161() {
  static constexpr uint8_t codes[] = {96, 97, 98, 99, 100, 101, 102};
  Read_case_ctrl(codes, int(sizeof codes), false);
}
void Prepare_case_man_op() {
  Mmi_screen_hdr.next_page = 0;
  Read_manual_op_data_from_161();
}
void Read_shutdown_data_from_161() {
  static constexpr uint8_t codes[] = {106, 107, 108, 109};
  // The work value is cleared on opening only, so a redraw keeps what it holds by then, while the
  // request below goes out both times.
  if (First_opening()) Db_putval(0, wk16_dummy, Chosen_case_ctrl());
  Read_case_ctrl(codes, int(sizeof codes), false);
}
void Read_status_data_from_165() {
  static constexpr uint8_t codes[] = {19, 20, 21, 22, 23, 24, 26, 32, 36, 37, 164, 165};
  Read_case_ctrl(codes, int(sizeof codes), true);
}
void Read_sensor_data_from_161() {
  static constexpr uint8_t codes[] = {242, 243, 244, 245, 20, 21, 23, 24, 238, 239, 240, 241};
  Read_case_ctrl(codes, int(sizeof codes), true);
}
void Read_sensor_automan_from_161() {
  static constexpr uint8_t codes[] = {238, 239, 240, 241, 20, 21, 23, 24};
  Read_case_ctrl(codes, int(sizeof codes), true);
}

// The evaporator list grid of the store: one row per case or evaporator section, four columns
// (number or address, name, value, status), 14 rows a page. The rows are those of the list in
// configuration order; the list itself is rebuilt here in the order the site sorts its points, so
// that the grid never shows the rows of an earlier configuration.
void Init_evap_list_grid() {
  // Must precede Grid_init, whose row count comes from the list built here.
  Build_evap_list(Db_getval(dbsy_bp_sort));
  view_vq2_rw = 0;
  Mmi_pagebar.page = 0;
  group_selection = 0;
  grid_loc = 4;
  // The section in the context counts from 1, so an unset one becomes the first; a section already
  // chosen is kept.
  if (cur_dim[DK_SECT] < 1) cur_dim[DK_SECT] = 1;
  Grid_rec* g = &Mmi_grids[0];
  // The 4 is the number of columns and has to agree with the four Grid_set_column calls, which
  // number them from 0.
  Grid_init(g, 38, 14, 0, 4, Count_evap_list_rows(), 0, 0, 9, 1, 0, 0, 1, nullptr);
  Grid_set_column(g, 0, 3, 1766);   // "ID"
  Grid_set_column(g, 1, 12, 1090);  // "Description"
  Grid_set_column(g, 2, 7, 3764);   // "Value"
  Grid_set_column(g, 3, 16, 3445);  // "Status"
}

// Ties each display code to its init function. The codes are not in ascending order, so a lookup
// cannot assume sorted rows, and a function missing here is not reachable through this table.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(8022, Init_refr_SI_adj), MMI_ROW(8024, Init_refr_suct_SI_adj), MMI_ROW(8025, Init_refr_cond_SI_adj),
    MMI_ROW(8026, Init_refr_circ_SI_adj), MMI_ROW(8027, Init_refr_htrm_SI_adj), MMI_ROW(8028, Init_refr_rcvr_SI_adj),
    MMI_ROW(8029, Init_refr_suct_RO_adj), MMI_ROW(8030, Init_refr_suct_OI_adj), MMI_ROW(8031, Init_refr_cond_RO_adj),
    MMI_ROW(8032, Init_refr_cond_OI_adj), MMI_ROW(8033, Init_refr_htrm_RO_adj), MMI_ROW(8034, Init_refr_htrm_OI_adj),
    MMI_ROW(8035, Init_refr_rcvr_RO_adj), MMI_ROW(8036, Init_refr_rcvr_OI_adj), MMI_ROW(8037, Init_refr_evap_RO_adj),
    MMI_ROW(8038, Init_refr_evap_OI_adj), MMI_ROW(8090, Init_refr_subcool_RO_adj),
    MMI_ROW(8091, Init_refr_subcool_SI_adj), MMI_ROW(8050, Init_hvac_RO_adj), MMI_ROW(8051, Init_hvac_OI_adj),
    MMI_ROW(8052, Init_hvac_SI_adj), MMI_ROW(8023, Init_lite_SI_adj), MMI_ROW(8039, Init_lite_RO_adj),
    MMI_ROW(8040, Init_lite_OI_adj), MMI_ROW(8065, Init_smart_case_list), MMI_ROW(8066, Init_TQC_case_list),
    MMI_ROW(8067, Init_VADE_case_list), MMI_ROW(8072, Init_DCU_case_list), MMI_ROW(8071, Init_Generic_case_list),
    MMI_ROW(8068, Init_generic_list_for_evap), MMI_ROW(8016, Store_sensor_number),
    MMI_ROW(8094, Config_compressors),     MMI_ROW(8169, CaseSensorNameSetup),
    MMI_ROW(8104, Read_status1_data_from_161), MMI_ROW(8105, Read_status2_data_from_161),
    MMI_ROW(8106, Read_setting_data_from_161), MMI_ROW(8107, Read_setting2_data_from_161),
    MMI_ROW(8108, Read_defrost_data_from_161), MMI_ROW(8109, Read_manual_op_data_from_161),
    MMI_ROW(8170, Prepare_case_man_op), MMI_ROW(8110, Read_shutdown_data_from_161),
    MMI_ROW(8111, Read_status_data_from_165), MMI_ROW(8171, Read_sensor_data_from_161),
    MMI_ROW(8172, Read_sensor_automan_from_161), MMI_ROW(8258, Init_evap_list_grid),
};
}  // namespace

// The row count is worked out from the array, so adding a row needs no second change.
const Mmi_code_rows Inf_refr_rows = {rows, sizeof rows / sizeof rows[0]};
