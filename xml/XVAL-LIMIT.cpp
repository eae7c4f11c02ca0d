// Limits of the items and the setpoint attributes of setpoint elements. The entry of an item is a
// parameter of the dictionary (its bounds; for a text parameter 0 and its element size); most
// entries are fixed (xml/XVAL-LIMITS.cpp), the rest depend on the kind of the current object.
#include <cstring>

#include "Database/DB.h"
#include "xml/XVAL.h"

namespace {
// Conditions of the conditional entries, on the kinds of the context block.
enum Cond : uint8_t {
  // Every value needs its own case in holds; one without a case ends at the false there, and its
  // rows then never supply a parameter.
  C_CIRCUIT_OWN,   // circuit kind 0 or -2
  C_CIRCUIT_1,     // circuit kind 1
  C_CIRCUIT_M2_1,  // circuit kind -2, 0 or 1
  C_CIRCUIT_6,     // circuit kind 6
  C_COND_1_3,      // condenser kind 1 to 3
  C_COND_1_2,      // condenser kind 1 or 2
  C_COND_3,        // condenser kind 3
  C_HVAC_0_3,      // HVAC kind 0 to 3
  C_HVAC_0_2,      // HVAC kind 0 to 2
  C_HVAC_013,      // HVAC kind 0, 1 or 3
  C_HVAC_01,       // HVAC kind 0 or 1
  C_HVAC_2,        // HVAC kind 2
  C_HVAC_6,        // HVAC kind 6
  C_LEVEL,         // level_index 1 to 7
  C_ALWAYS
};
// One conditional entry: item id gives parameter pnum while cond holds. An id may have several
// rows, each with another condition, as item 744 has.
struct Cond_row {
  int16_t id;
  Cond cond;
  int16_t pnum;
  // Set for a text parameter, whose upper limit is then the element size instead of the bounds of
  // its definition.
  bool text;
};
// Scanned from the top, and the first row with a matching id and a true condition wins, so two
// rows of one id need conditions that exclude each other. The two rows of 744 do: HVAC kind 2
// against kinds 0, 1 and 3. An id that is also in Xval_limit_rows would not get here, because that
// table is searched first.
const Cond_row Cond_rows[] = {
    {129, C_LEVEL, syst_auth_cs_name, true},
    {130, C_LEVEL, syst_auth_cs_pass, true},
    {132, C_ALWAYS, syst_acct_codes, false},
    {409, C_CIRCUIT_OWN, rfct_target_temp, false},
    {412, C_CIRCUIT_OWN, rfct_temp_range, false},
    {428, C_CIRCUIT_OWN, rfct_high_as_setting, false},
    {431, C_CIRCUIT_OWN, rfct_low_as_setting, false},
    {434, C_CIRCUIT_OWN, rfct_antisweat_cycle, false},
    {435, C_CIRCUIT_OWN, rfct_min_antisweat_percent, false},
    {442, C_CIRCUIT_OWN, rfct_defr_type, false},
    {445, C_CIRCUIT_OWN, rfct_defr_dripdown_interval, false},
    {449, C_CIRCUIT_OWN, rfct_defr_interval, false},
    {452, C_CIRCUIT_OWN, rfct_defr_term_type, false},
    {455, C_CIRCUIT_OWN, rfct_defr_temp_term_sp, false},
    {456, C_CIRCUIT_OWN, rfct_min_defr_enable, false},
    {459, C_CIRCUIT_OWN, rfct_min_defr_time, false},
    {460, C_CIRCUIT_OWN, rfct_manual_defr_interval, false},
    {471, C_CIRCUIT_OWN, rfct_manual_defr_interval, false},
    {476, C_CIRCUIT_OWN, rfct_defr_num_per_day, false},
    {477, C_CIRCUIT_OWN, rfct_defr_start_time, false},
    {481, C_CIRCUIT_OWN, rfct_alt_target_temp, false},
    {482, C_CIRCUIT_OWN, rfct_alt_temp_range, false},
    {500, C_CIRCUIT_1, rfsc_cutin_sp, false},
    {501, C_CIRCUIT_1, rfsc_cutout_sp, false},
    {502, C_CIRCUIT_M2_1, anlg_current_value, false},
    {506, C_CIRCUIT_M2_1, anlg_calibration, false},
    {529, C_CIRCUIT_OWN, rfct_case_temp, false},
    {539, C_CIRCUIT_6, rfgn_num_of_gn_in_circ, false},
    {557, C_COND_1_3, rfcd_target_dsch_psi_sp, false},
    {558, C_COND_1_2, rfcd_min_sat_temp_sp, false},
    {559, C_COND_1_2, rfcd_max_sat_temp_sp, false},
    {560, C_COND_1_2, rfcd_design_temp_diffl_sp, false},
    {563, C_COND_1_2, rfcd_fan_ci_sp, false},
    {564, C_COND_1_2, rfcd_fan_co_sp, false},
    {569, C_COND_1_2, rfcd_fan_ci_sp, false},
    {570, C_COND_1_2, rfcd_fan_co_sp, false},
    {571, C_COND_1_2, rfcd_fan_ci_sp, false},
    {572, C_COND_1_2, rfcd_fan_co_sp, false},
    {573, C_COND_1_2, rfcd_fan_ci_sp, false},
    {574, C_COND_1_2, rfcd_fan_co_sp, false},
    {575, C_COND_3, rfcd_wcc_ovrd_temp_deadb, false},
    {576, C_COND_3, rfcd_wcc_ovrd_temp, false},
    {588, C_COND_1_3, anlg_calibration, false},
    {592, C_COND_1_3, anlg_calibration, false},
    {661, C_HVAC_0_3, hvac_calc_cool_temp, false},
    {667, C_HVAC_0_2, anlg_calibration, false},
    {693, C_HVAC_0_2, anlg_calibration, false},
    {710, C_HVAC_0_2, anlg_calibration, false},
    {726, C_HVAC_0_3, hvcl_target, false},
    {730, C_HVAC_0_3, hvcl_predelay_interval, false},
    {731, C_HVAC_0_3, hvcl_postdelay_interval, false},
    {744, C_HVAC_2, hvcl_target_deadband, false},
    {744, C_HVAC_013, hvac_zone_deadband, false},
    {750, C_HVAC_0_3, hvcl_nsetbk_offset, false},
    {756, C_HVAC_013, hvcl_nsetbk_sched_type, false},
    {759, C_HVAC_013, hvcl_nsetbk_on_time, false},
    {760, C_HVAC_013, hvcl_nsetbk_off_time, false},
    {763, C_HVAC_013, hvcl_nsetbk_num_of_scheds, false},
    {764, C_HVAC_6, hvcr_ncisetpnts_occup_heat, false},
    {765, C_HVAC_6, hvcr_ncisetpnts_unocc_heat, false},
    {767, C_HVAC_013, hvht_target, false},
    {771, C_HVAC_01, hvht_predelay_interval, false},
    {772, C_HVAC_01, hvht_postdelay_interval, false},
    {784, C_HVAC_013, hvac_zone_deadband, false},
    {787, C_HVAC_0_3, hvht_nsetbk_enable, false},
    {790, C_HVAC_0_3, hvht_nsetbk_offset, false},
    {796, C_HVAC_013, hvht_nsetbk_sched_type, false},
    {799, C_HVAC_013, hvht_nsetbk_on_time, false},
    {800, C_HVAC_013, hvht_nsetbk_off_time, false},
    {803, C_HVAC_013, hvht_nsetbk_num_of_scheds, false},
    {807, C_HVAC_01, hvht_aux_target, false},
    {808, C_HVAC_0_3, hvac_zone_deadband, false},
    {813, C_HVAC_0_3, hvht_aux_target, false},
    {817, C_HVAC_01, hvht_aux_predelay_interval, false},
    {818, C_HVAC_01, hvht_aux_postdelay_interval, false},
    {859, C_HVAC_0_2, hvdh_predelay_interval, false},
    {860, C_HVAC_0_2, hvdh_postdelay_interval, false},
    {862, C_HVAC_0_3, hvdh_nsetbk_enable, false},
    {871, C_HVAC_013, hvdh_nsetbk_sched_type, false},
    {874, C_HVAC_013, hvdh_nsetbk_on_time, false},
    {875, C_HVAC_013, hvdh_nsetbk_off_time, false},
    {878, C_HVAC_013, hvdh_nsetbk_num_of_scheds, false},
    {1086, C_ALWAYS, anlg_calibration, false},
};

// Tests one condition against the kinds now in Xml_context, so the answer changes with the current
// object and must not be kept across a change of context.
bool holds(Cond c) {
  const Xml_context_rec& x = Xml_context;
  switch (c) {
    case C_CIRCUIT_OWN: return x.circuit_kind == 0 || x.circuit_kind == -2;
    case C_CIRCUIT_1: return x.circuit_kind == 1;
    // The range -2 to 1 would let -1 through, hence the extra test; what remains is -2, 0 and 1.
    case C_CIRCUIT_M2_1: return x.circuit_kind >= -2 && x.circuit_kind <= 1 && x.circuit_kind != -1;
    case C_CIRCUIT_6: return x.circuit_kind == 6;
    case C_COND_1_3: return x.condenser_kind >= 1 && x.condenser_kind <= 3;
    case C_COND_1_2: return x.condenser_kind == 1 || x.condenser_kind == 2;
    case C_COND_3: return x.condenser_kind == 3;
    case C_HVAC_0_3: return x.hvac_kind >= 0 && x.hvac_kind <= 3;
    case C_HVAC_0_2: return x.hvac_kind >= 0 && x.hvac_kind <= 2;
    case C_HVAC_013: return x.hvac_kind == 0 || x.hvac_kind == 1 || x.hvac_kind == 3;
    case C_HVAC_01: return x.hvac_kind == 0 || x.hvac_kind == 1;
    case C_HVAC_2: return x.hvac_kind == 2;
    case C_HVAC_6: return x.hvac_kind == 6;
    case C_LEVEL: return x.level_index >= 1 && x.level_index <= 7;
    case C_ALWAYS: return true;
  }
  // Reached only with a value that has no case above; such a row counts as not applying.
  return false;
}

// Both switches are needed: the NTP setting alone does not count while use of the internet is off.
bool ntp_on() { return Db_getval(ethe_use_internet) != 0 && Db_getval(ethe_ntp) != 0; }

// The entry of an item: true with the parameter (0: none) and the text flag; false when the item
// has no entry at all.
bool limit_entry(int item, int* pnum, bool* text) {
  *pnum = 0;
  *text = false;
  // Binary search, so Xval_limit_rows must stay sorted by ascending id; an id out of order could
  // be missed. With an empty table hi starts at -1 and the loop is skipped.
  int lo = 0, hi = Xval_limit_count - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (Xval_limit_rows[mid].id == item) {
      *pnum = Xval_limit_rows[mid].pnum;
      *text = Xval_limit_rows[mid].text;
      // A fixed entry settles the item; neither the conditional rows nor the switch below is
      // looked at.
      return true;
    }
    if (Xval_limit_rows[mid].id < item) lo = mid + 1;
    else hi = mid - 1;
  }
  // Remembers that the item has a row even if no condition holds, so that the default case can
  // tell "entry without a parameter now" (true, parameter 0) from "no entry" (false).
  bool listed = false;
  // For item 744, HVAC kind 2 takes hvcl_target_deadband from the first row, kind 3 fails there
  // and takes hvac_zone_deadband from the second, and kind 6 fails both and leaves parameter 0
  // with listed set.
  for (const Cond_row& c : Cond_rows) {
    if (c.id != item) continue;
    listed = true;
    if (holds(c.cond)) {
      *pnum = c.pnum;
      *text = c.text;
      return true;
    }
  }
  const Xml_context_rec& x = Xml_context;
  // These items choose their parameter by database settings or by two kinds at once, which a row
  // with a single condition cannot express.
  switch (item) {
    case XI_ADDRESS_IP_ADDR:
      *pnum = Db_getval(ethe_master) != 0 ? ethe_master_ip_addr : ethe_slave_ip_addr;
      *text = true;
      return true;
    case XI_ADDRESS_NTP_SERVER_NTP_ADDRESS_1: case XI_NTP_ADDRESS_2:
      // With NTP off the entry exists but has no parameter, so both limits come out as 0.
      if (!ntp_on()) return true;
      *pnum = ethe_cfg_ntp_server;
      *text = true;
      return true;
    case XI_RACK_NAME:
      // The index is tested before it is used to read the enable flag. An enabled rack takes
      // octl_description; otherwise a rack kind other than 0 takes refr_oil_type; if neither
      // applies the parameter stays 0 and the text flag false.
      if (x.rack_index >= 1 && x.rack_index <= Dim_kind[DK_RK].size && Db_getval(refr_pack_enable, x.rack_index) != 0)
        *pnum = octl_description;
      else if (x.rack_kind != 0)
        *pnum = refr_oil_type;
      *text = *pnum != 0;
      return true;
    // Only circuit kinds 0 and -2 together with rack kind 2 use rfct_edited_name; any other
    // combination falls back to octl_description.
    case XI_CIRCUIT_NAME_DISPLAY: case XI_CIRC_USER_DEF: case XI_CASE_NAME_NAME_DISPLAY:
      *pnum = (x.circuit_kind == 0 || x.circuit_kind == -2) && x.rack_kind == 2 ? rfct_edited_name : octl_description;
      *text = true;
      return true;
    default: return listed;
  }
}
}  // namespace

// Gives one limit of an item, the lower with want_min, else the upper. The result of limit_entry
// can be ignored because it sets the parameter to 0 first, and an item without an entry thus ends
// with limit 0.
int Xval_int_limit(int item, bool want_min) {
  int pnum;
  bool text;
  limit_entry(item, &pnum, &text);
  // Numbers below 1000, among them the 0 for "none", are not looked up and lead to the limit 0.
  const Parm_def* d = pnum >= 1000 ? Db_parm_def(pnum) : nullptr;
  if (!d) return 0;
  // A text has no numeric bounds, so its limits are a length range: an element size of 17 gives 0
  // and 17.
  if (text) return want_min ? 0 : d->elem_size;
  return want_min ? d->min : d->max;
}

// Works like Xval_int_limit but ignores the text flag, so it is meant for numeric items.
float Xval_float_limit(int item, bool want_min) {
  int pnum;
  bool text;
  limit_entry(item, &pnum, &text);
  const Parm_def* d = pnum >= 1000 ? Db_parm_def(pnum) : nullptr;
  if (!d) return 0.0f;
  // Float-class bounds are stored in tenths; a byte percentage stands as it is.
  float scale = d->base_kind == BK_FLOAT ? 10.0f : 1.0f;
  // A stored bound of 325 becomes 32.5 for a BK_FLOAT parameter and 325.0 for any other kind.
  return float(want_min ? d->min : d->max) / scale;
}

// Puts the four setpoint attributes on el. Each is passed as name, type code and value: code 2
// goes with a text, 0 with an int and 1 with a double. The leading 4 must equal the number of
// these triples, and each value must have the type its code announces, since a variable argument
// list is not converted to fit.
bool Xval_add_int_setpoint(Xml_node* el, int item, const char* tag_id) {
  if (!Xml_set_attrs(el, 4, "tag_id", 2, tag_id, "rw", 0, Xml_item_flags(item) > 0 ? 1 : 0, "min", 0,
                     Xval_int_limit(item, true), "max", 0, Xval_int_limit(item, false))) {
    // Failure is reported twice, by the result and through the shared Xml_status, which holds the
    // reason for later code.
    Xml_status = 7;
    return false;
  }
  return true;
}

// Same as the integer form, except that min and max go out with code 1 as doubles; tag_id and rw
// are passed identically.
bool Xval_add_float_setpoint(Xml_node* el, int item, const char* tag_id) {
  if (!Xml_set_attrs(el, 4, "tag_id", 2, tag_id, "rw", 0, Xml_item_flags(item) > 0 ? 1 : 0, "min", 1,
                     double(Xval_float_limit(item, true)), "max", 1, double(Xval_float_limit(item, false)))) {
    Xml_status = 7;
    return false;
  }
  return true;
}
