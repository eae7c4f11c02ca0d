// HIST-OBJECT.cpp -- which configured history data points belong to a circuit, a rack part, an
// HVAC unit or a lighting zone: each predicate resolves the data point to the database element it
// stands for and tests it against the parameters and indexes of the object's two lists.
#include <initializer_list>

#include "history/HIST-INT.h"

namespace {

// The element a data point stands for: the bound parameter and its indexes.
struct Element {
  int pnum;        // the bound parameter P
  int own_pnum;    // hist_ldp_param_num of the data point
  int node;        // source kind
  int bp;          // key byte 1 (the board point of kinds 0..16)
  // Key byte 2, which Is_lite_history_point uses as the second index when it looks up the zone of
  // a BPC_OCTL point.
  int key2;
  int idx[3];
  int ndims;       // dimensions of P
};

// Takes the zero-based data point number, which the callers first pass through Object_valid. A
// board point of the analog, digital or octl class is followed through its boot tables to the
// parameter bound to it; anything else stands for itself.
Element Object_resolve(int n) {
  // The zeroed start matters: the BPC_OCTL branch fills two indexes only, so idx[2] stays 0 there.
  Element e{};
  e.own_pnum = Ldp_pnum(n);
  e.node = Ldp_node(n);
  e.bp = Ldp_arg(n, 0);
  e.key2 = Ldp_arg(n, 1);
  // The class is asked for kinds up to 16 only. The value 255 stands for no board point and leads
  // to the last branch.
  const int cls = e.node <= 16 ? Bdpt_kind_class(e.node) : 255;
  if (cls == BPC_ANLG) {
    e.pnum = Db_getval(boot_anlg_pnum, BPINDEX, e.bp);
    e.idx[0] = Db_getval(boot_anlg_dim1, BPINDEX, e.bp);
    e.idx[1] = Db_getval(boot_anlg_dim2, BPINDEX, e.bp);
    e.idx[2] = Db_getval(boot_anlg_dim3, BPINDEX, e.bp);
  } else if (cls == BPC_DIGI) {
    e.pnum = Db_getval(boot_digi_pnum, BPINDEX, e.bp);
    e.idx[0] = Db_getval(boot_digi_dim1, BPINDEX, e.bp);
    e.idx[1] = Db_getval(boot_digi_dim2, BPINDEX, e.bp);
    e.idx[2] = Db_getval(boot_digi_dim3, BPINDEX, e.bp);
  } else if (cls == BPC_OCTL) {
    e.pnum = Db_getval(boot_octl_pnum, BPINDEX, e.bp);
    e.idx[0] = Db_getval(boot_octl_dim1, BPINDEX, e.bp);
    e.idx[1] = Db_getval(boot_octl_dim2, BPINDEX, e.bp);
  } else {
    // With no binding to follow, the point's own parameter is P and its key bytes are the indexes
    // themselves.
    e.pnum = e.own_pnum;
    for (int k = 0; k < 3; k++) e.idx[k] = Ldp_arg(n, k);
  }
  const Parm_def* d = Db_parm_def(e.pnum);
  // A parameter without a definition counts as having no dimensions, and Match with a count of 0
  // accepts whatever indexes are wanted.
  e.ndims = d ? d->ndims : 0;
  return e;
}

// Must be asked before Object_resolve: it keeps n within 0..599 and turns away slots whose
// creation time is 0, which hold no data point.
bool Object_valid(int n) { return n >= 0 && n < 600 && Ldp_create(n) != 0; }

using List = std::initializer_list<int>;
// Passing the list by value copies just the small handle, not the elements.
bool Object_in(int p, List l) {
  for (int x : l)
    if (x == p) return true;
  return false;
}
// List 1 selects a, and any other number selects b. The result refers to one of the arguments, so
// these must outlive its use; the callers pass static lists.
const List& Pick(int list, const List& a, const List& b) { return list == 1 ? a : b; }

// Compares the first `count` indexes of the element with the wanted ones.
bool Match(const Element& e, int count, int a, int b, int c) {
  // The element's own dimension count decides how many of these are looked at. With two dimensions
  // and wanted (3, 1, 7), an element with indexes 3 and 1 matches and the 7 is ignored.
  const int want[3] = {a, b, c};
  for (int k = 0; k < count && k < 3; k++)
    if (e.idx[k] != want[k]) return false;
  return true;
}

}  // namespace

// Types 1 and 2 test the bound parameter, so a board point is found through what it is wired to.
// Types 4, 11 and 13 test the data point's own parameter, but still compare the indexes and
// dimension count that Object_resolve took from the bound one.
int Is_case_history_point(int n, int list, int type, int s, int c, int e_, int v) {
  if (!Object_valid(n)) return 0;
  const Element e = Object_resolve(n);
  static const List c1 = {rfct_temp_cntl_vo, rfct_case_temp,   rfct_temp_cntl,     rfct_mon_defr_oi,
                          rfct_clean_oi,     rfct_defr,        rfct_fan_cntl,      rfct_target_temp,
                          rfct_mon_digi_oi,  rfct_pump_out_valve, rfct_equalize_valve};
  static const List c2 = {rfct_dual_temp, rfct_box_door,       rfct_shutdown_circ,
                          rfct_antisweat, rfct_anlg_defr_term, rfct_digi_defr_term};
  static const List x1 = {octl_case_temp, octl_target_temp, octl_regulator_status};
  static const List x2 = {octl_valve_od,        octl_hist_defrost_temp,
                          octl_hist_gas_temp,   octl_hist_liq_temp,
                          octl_hist_super_heat, octl_hist_super_heat_ref};
  static const List dm = {octl_dm_current_value};
  static const List dc1 = {octl_dc_system_temps}, dc2 = {octl_dc_status};
  switch (type) {
    case 1: return Object_in(e.pnum, Pick(list, c1, c2)) && Match(e, e.ndims, s, c, e_);
    // One parameter for each list, held against v alone; s, c and e_ play no part for this type.
    case 2: return e.pnum == (list == 1 ? rfsc_temp : rfsc_outp) && e.idx[0] == v;
    case 4: return Object_in(e.own_pnum, Pick(list, x1, x2)) && Match(e, e.ndims, s, c, e_);
    // Type 11 has a single list, so both values of list give the same answer.
    case 11: return Object_in(e.own_pnum, dm) && Match(e, e.ndims, s, c, e_);
    case 13: return Object_in(e.own_pnum, Pick(list, dc1, dc2)) && Match(e, e.ndims, s, c, e_);
    default: return 0;   // type 10 (and others) has no history points
  }
}

// The view sel picks a pair of lists and list picks one of the two. A parameter found there is
// then narrowed by its indexes, as far as it has them and the view gives them.
int Is_rack_history_point(int n, int list, int sel, int r, int s, int k) {
  if (!Object_valid(n)) return 0;
  const Element e = Object_resolve(n);
  // The suction view also takes the float adjustment that a floating group logs with its target
  // and reference, so that every value the group logs stands on its history.
  static const List l30a = {rfsg_sctn_psi,          rfsg_target_psi,     rfcp_oil_psi,
                            rfsg_current_sctn_temp, rfsg_algo_reference, rfsg_temp_target,
                            rfsg_algo_kelvin_adj};
  static const List l30b = {rfcp_outp, rfcp_inp, rfcp_ct, rfcp_dsch_temp};
  static const List l31a = {rfsg_sctn_psi, rfcp_oil_psi, rfcp_outp, rfcp_inp,
                            rfcp_ct,       rfcp_dsch_temp, rfcp_unld, rfcd_dsch_psi};
  static const List l31b = {rfcp_kwd_comp, rfcp_inv_reset, rfcp_inv_proof, rfcp_inv_fault,
                            rfcp_inv_bypass};
  static const List l32a = {rfcd_dsch_psi,  rfcd_dleg_psi,           rfcd_fan_outp,
                            rfcd_fan_inp,   rfcd_target_dsch_psi_sp, rfcd_target_temp,
                            rfcd_fan_ci_sp, rfcd_fan_co_sp};
  static const List l32b = {rfcd_fan_ci_sp_dleg,    rfcd_fan_co_sp_dleg,  rfcd_evap_louver_ci_sp,
                            rfcd_evap_louver_co_sp, rfcd_evap_pump_ci_sp, rfcd_evap_pump_co_sp};
  static const List l33a = {rfhr_water_temp, rfhr_outp}, l33b = {rfhr_global_inp};
  static const List l34a = {rfsu_outp}, l34b = {rfsu_liq_lvl_anlg_inp, rfsu_liq_lvl_digi_inp};
  static const List l35a = {rffn_fan_outp}, l35b = {rffn_fan_inp};
  const List* l;
  switch (sel) {
    case 30: l = &Pick(list, l30a, l30b); break;
    case 31: l = &Pick(list, l31a, l31b); break;
    case 32: l = &Pick(list, l32a, l32b); break;
    case 33: l = &Pick(list, l33a, l33b); break;
    case 34: l = &Pick(list, l34a, l34b); break;
    case 35: l = &Pick(list, l35a, l35b); break;
    default: return 0;
  }
  if (!Object_in(e.pnum, *l)) return 0;
  // View 35, and parameters with three or more dimensions, are accepted on the parameter alone,
  // without an index test.
  if (sel == 35 || e.ndims >= 3) return 1;
  // Views 30 and 31 look for the first index s, the later views for r.
  int first = sel <= 31 ? s : r;
  // These two parameters are indexed by r in each view. In view 31, for instance, rfcd_dsch_psi
  // with first index 2 belongs to r = 2 whatever s is.
  if (e.pnum == rfcd_dsch_psi || e.pnum == rfcd_dleg_psi) first = r;
  if (e.ndims >= 1 && e.idx[0] != first) return 0;
  // Only the compressor view gives a second index; the other views take every compressor, fan
  // or heat reclaim of the object.
  if (e.ndims >= 2 && sel == 31 && e.idx[1] != k) return 0;
  return 1;
}

// Works like the rack test, but with one index: the unit u is compared with the element's first
// index.
int Is_hvac_history_point(int n, int list, int sel, int u) {
  if (!Object_valid(n)) return 0;
  const Element e = Object_resolve(n);
  static const List l41a = {hvac_zone_temp, hvcl_cool_stages_outp, hvac_supply_air_snsr};
  static const List l41b = {hvac_return_air_snsr, hvcl_frzprot_stat, hvcl_coil_temp, hvcl_liq_temp};
  static const List l42a = {hvac_zone_temp, hvht_htrm_stages, hvht_aux_heat_stages};
  static const List l42b = {hvac_supply_air_snsr, hvac_return_air_snsr, hvht_htrm_inp};
  static const List l43a = {hvac_zone_temp, hvdh_outp};
  static const List l43b = {hvdh_inp, hvdh_desiccant_fault, hvdh_compressor_fault,
                            hvcl_cool_stages_outp};
  static const List l44a = {hvac_zone_temp, glob_outside_air_temp};
  static const List l44b = {hvac_cond_out, hvcl_liq_temp};
  static const List l45a = {hvdm_inside_co2, hvdm_outside_co2, hvdm_outside_damper,
                            hvdm_outside_damper_vo};
  static const List l45b = {hvdm_mixed_air_snsr,       hvac_supply_air_snsr,
                            hvdm_outside_damper_proof, hvdm_outside_damper_vo_proof,
                            hvac_inside_enthalpy,      hvac_outside_enthalpy};
  // Views 51, 52 and 54 have one list each, so list makes no difference to them.
  static const List l51 = {rtc_addr}, l52 = {hvac_ct_addr}, l54 = {hvgn_addr};
  const List* l;
  switch (sel) {
    case 41: l = &Pick(list, l41a, l41b); break;
    case 42: l = &Pick(list, l42a, l42b); break;
    case 43: l = &Pick(list, l43a, l43b); break;
    case 44: l = &Pick(list, l44a, l44b); break;
    case 45: l = &Pick(list, l45a, l45b); break;
    case 51: l = &l51; break;
    case 52: l = &l52; break;
    case 54: l = &l54; break;
    default: return 0;
  }
  if (!Object_in(e.pnum, *l)) return 0;
  // These two are compared with index 0 instead of u, so the element at index 0 shows up for every
  // unit.
  const bool site_wide = e.pnum == hvdm_outside_co2 || e.pnum == hvac_outside_enthalpy;
  return e.idx[0] == (site_wide ? 0 : u);
}

// Several parameters are settled by the zone's photo settings or accepted outright before sel and
// list are considered. The rest must be in the chosen list and carry the zone z.
int Is_lite_history_point(int n, int list, int sel, int z) {
  if (!Object_valid(n)) return 0;
  const Element e = Object_resolve(n);
  int idx = e.idx[0];
  // For a BPC_OCTL point the first index is not the zone. The zone is read from a table by that
  // index and key byte 2, kind 14 using a different table from the others, and stands above the
  // low three bits: a stored 26 gives zone 3.
  if (e.node <= 16 && Bdpt_kind_class(e.node) == BPC_OCTL)
    idx = Db_getval(e.node == 14 ? lite_cutler_zone : lite_powerlink_zone, e.idx[0], e.key2) >> 3;
  const int p = e.pnum;
  // A zone of photo type 2 does not use the shared sensor. Otherwise a control sensor setting
  // below 3 accepts each shared sensor, and a higher one names a single sensor with an offset of
  // 2: setting 5 accepts index 3 only.
  if (p == lite_shared_photo) {
    if (Db_getval(lite_photo_type, z) == 2) return 0;
    const int sensor = Db_getval(lite_control_sensor, z);
    return sensor < 3 || sensor == idx + 2;
  }
  // The two overrides count for each zone, so no index is compared.
  if (p == lite_burglar_override || p == lite_fire_override) return 1;
  // The counterpart of the shared sensor test: only zones of photo type 2 take the outside one.
  if (p == lite_outside_photo) return Db_getval(lite_photo_type, z) == 2;
  static const List a = {lite_inside_photo, lite_outside_photo, lite_dimmer, lite_zone_relays};
  static const List b = {lite_switch_override, lite_fire_override, lite_burglar_override,
                         lite_shared_photo,    lite_panel_addr,    lite_ch_addr};
  return sel == 61 && Object_in(p, Pick(list, a, b)) && idx == z;
}
