// Circuit and defrost items that are not one plain parameter: the anti-sweat, defrost and
// subcooler settings whose parameter follows the circuit's kind, the defrost status of networked
// case controllers and door control units, and the writes of those items.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XVAL.h"

namespace {
int kind() { return Xml_context.circuit_kind; }
int lsg() { return Xval_cur_lsg(); }
int ct() { return Xml_context.circuit_index; }
bool xval_circuit_ok() { return lsg() >= 1 && ct() >= 1; }
bool defrost_ok() { return xval_circuit_ok() && Xml_context.defrost_count > 0; }
int32_t cv(int pnum) { return Xval_circuit_int(pnum); }
bool digital_antisweat() { return (cv(rfct_antisweat_digi_anlg) & 0xff) == 0; }

// The circuit's name (item 396), the object of most audit lines of a circuit.
void xval_circuit_name(char* out) {
  out[0] = '\0';
  Xval_gets(XI_CIRCUIT_NAME_DISPLAY, out);
}

// The networked controller of the current case (record of a board-point parameter
// [lsg][circuit][case]) when it is present and its node answers; false otherwise.
bool node_of_case(int pnum, int node_type, Bdpt* bp) {
  int k = Xml_context.case_index;
  if (!xval_circuit_ok() || k < 1) return false;
  if (Db_get_bdpt(bp, pnum, lsg(), ct(), k) != AOK) return false;
  if (bp->bpidx < 1 || bp->bpidx > Dim_kind[DK_OCTL].size || bp->addr == 0) return false;
  return Db_getval(dbsy_node_status, node_type, bp->addr) != 0 && Db_last_status == AOK;
}

// The 30-byte status record of a door control unit.
bool dcu_status(int node, uint8_t* rec) {
  std::memset(rec, 0, 32);
  return Db_geta(rec, octl_dc_status, BPINDEX, node) == AOK;
}
bool bit_of(const uint8_t* rec, int byte, int bit) { return (rec[byte] >> bit) & 1; }

// Defrost status code (item 446): 0 defrosting, 1 automatic, 2 / 3 manual on / off, 5 idle,
// m + 1 for a manual defrost m of a case controller.
int defrost_status(int32_t* v) {
  Bdpt bp;
  if (kind() == 2) {
    if (!node_of_case(rf16_addr, 5, &bp)) return XV_ACCESS;
    int32_t reg = Db_getval(octl_regulator_status, BPINDEX, int(bp.bpidx));
    if (Db_last_status != AOK || reg < 0 || reg >= 20) return XV_ACCESS;
    int code = reg == 4 || reg == 5 ? 0 : 5;   // "Defrosting", "Terminated Defrost"
    int32_t m = Db_getval(wk16_manual_def, int(bp.bpidx));
    if (m > 0) code = m + 1;
    else if (m == 0 && code == 5) code = 1;
    *v = code;
    return XV_OK;
  }
  if (kind() == 5) {
    if (!node_of_case(rfdc_addr, 14, &bp)) return XV_ACCESS;
    uint8_t rec[32];
    if (!dcu_status(bp.bpidx, rec)) return XV_ACCESS;
    if (bit_of(rec, 18, 5) || bit_of(rec, 18, 6)) *v = 0;
    else if (bit_of(rec, 26, 2)) *v = bit_of(rec, 25, 2) ? 2 : 3;
    else *v = 1;
    return XV_OK;
  }
  return XV_ACCESS;
}

// Termination list of the circuit's kind: 4507 / 4506 for case controllers by their type, 4521
// for kind 4, 4594 for door control units; 0 none.
int term_list(bool for_id) {
  switch (kind()) {
    case 2: return cv(rf16_type) == 1 ? 4507 : 4506;
    case 4: return for_id ? 4521 : 0;
    case 5: return 4594;
    default: return 0;
  }
}
int term_param() { return kind() == 2 ? rf16_defr_terminate_type : kind() == 5 ? rfdc_term_type : 0; }

// Parameter of the anti-sweat high or low setpoint of the circuit's kind; 0 when it has none.
int antisweat_setpoint(bool high) {
  if (kind() == 0) {
    if (cv(rfct_antisweat_enable) == 0) return 0;
    if (digital_antisweat()) return high ? rfct_high_as_setting : rfct_low_as_setting;
    return high ? rfct_high_as_setting_anlg : rfct_low_as_setting_anlg;
  }
  if (kind() == 2) return cv(rf16_antisw_cntl) ? (high ? rf16_antisw_on_above_temp_sp : rf16_cyc_above_temp_sp) : 0;
  if (kind() == 5) return high ? rfdc_high_setpoint : rfdc_low_setpoint;
  return 0;
}

// The digital point a relay or input item addresses (anti-sweat relay 438/439, termination input
// 472/473); 0 with the answer in *rc when there is none.
int item_point(int id, int* rc) {
  *rc = XV_ACCESS;
  if (!xval_circuit_ok()) return 0;
  if (id == XI_DEFR_TERMINATION_INPUT_NAME || id == XI_DEFR_INPUT_STATUS) {
    if (!Xcfg_term_input_shown() || !Xcfg_term_input_each_case()) return 0;
    int p = Xval_point_in(Dim_kind[DK_DIGI].size, Db_getval(rfct_digi_defr_term, lsg(), ct()));
    if (p) *rc = XV_OK;
    return p;
  }
  int32_t use = 0, type = 0;
  *rc = Xval_geti(XI_CIRC_ANTI_SWEAT_USE, &use);
  if (*rc != XV_OK) return 0;
  if (Xval_geti(XI_CIRC_ANTI_SWEAT_TYPE, &type) != XV_OK) type = 0;
  *rc = XV_ACCESS;
  if (use == 0 || type != 0) return 0;
  int p = Xval_point_in(Dim_kind[DK_DIGI].size, Db_getval(rfct_antisweat, lsg(), ct()));
  if (p) *rc = XV_OK;
  return p;
}

// ---- The write forms -------------------------------------------------------------------------------
// Integer write: old value through the item's read, 71 when equal, the store, one audit line with
// the list's texts (list 0: the numbers) and the circuit's name, or the given object.
int int_write(int id, int32_t v, int pnum, int idx3, uint16_t title, int list, const char* object = nullptr) {
  int32_t old;
  int rc = Xval_geti(id, &old);
  if (rc != XV_OK) return rc;
  if (old == v) return XV_SAME;
  if (pnum == 0) return XV_ACCESS;
  rc = idx3 ? Gl_putval(v, pnum, lsg(), ct(), idx3) : Gl_putval(v, pnum, lsg(), ct());
  if (rc != AOK) return XV_DB_FAIL;
  char name[Xval_text_size], a[Xval_text_size], b[Xval_text_size];
  if (object) std::snprintf(name, sizeof name, "%s", object);
  else xval_circuit_name(name);
  if (list) {
    std::snprintf(a, sizeof a, "%s", Get_list_phrase(list, old));
    std::snprintf(b, sizeof b, "%s", Get_list_phrase(list, v));
  } else {
    std::snprintf(a, sizeof a, "%d", int(old));
    std::snprintf(b, sizeof b, "%d", int(v));
  }
  Xval_log_change(title, name, a, b, 0, 0);
  return XV_OK;
}

// Float write at [lsg][second]: old through the item's read, 71 when equal, the value converted
// to base units by the value type, audit "%3.1f" with the unit item's code.
int float_write(int id, double v, int pnum, int second, int value_type, uint16_t title, int unit_item) {
  float old;
  int rc = Xval_getf(id, &old);
  if (rc != XV_OK) return rc;
  if (double(old) == v) return XV_SAME;
  if (pnum == 0) return XV_ACCESS;
  if (Gl_putfval(Xval_float_to_base(v, value_type), pnum, lsg(), second) != AOK) return XV_DB_FAIL;
  char name[Xval_text_size];
  xval_circuit_name(name);
  int32_t unit = 0;
  Xval_geti(unit_item, &unit);
  Xval_log_float_change(title, name, double(old), v, unit);
  return XV_OK;
}
}  // namespace

// Output status (override) and name of a digital point: shared by the relay and input items.
int Xval_point_status_write(int id, int32_t v, int point, int name_item) {
  int32_t old;
  int rc = Xval_geti(id, &old);
  if (rc != XV_OK) return rc;
  if (old == v) return XV_SAME;
  if (point == 0) return XV_ACCESS;
  if (v < 0 || v > 3) return XV_BAD_INDEX;
  if (Xval_set_digi_override(point, v) != AOK) return XV_DB_FAIL;
  char name[Xval_text_size] = "";
  Xval_gets(name_item, name);
  Xval_log_change(FPH_Status, name, Get_list_phrase(LIS_XML_OVERRIDE, old), Get_list_phrase(LIS_XML_OVERRIDE, v), 0, 0);
  return XV_OK;
}

int Xval_point_name_write(int id, const char* text, int point) {
  char old[Xval_text_size];
  int rc = Xval_gets(id, old);
  if (rc != XV_OK) return rc;
  if (std::strcmp(old, text) == 0) return XV_SAME;
  if (point == 0) return XV_ACCESS;
  char stored[Xval_text_size];
  Xml_utf8_to_text(stored, text);
  const Parm_def* d = Db_parm_def(digi_name);
  if (d && int(std::strlen(stored)) >= d->elem_size) stored[d->elem_size - 1] = '\0';
  if (Gl_puts(stored, digi_name, BPINDEX, point) != AOK) return XV_DB_FAIL;
  Xval_log_change(FPH_Name, old, "", text, 0, 0);
  return XV_OK;
}

int Xval_circ_gets(int id, char* out) {
  switch (id) {
    case XI_DEFR_DEF_TYPE_DISPLAY:   // defrost type text of kind 4
      if (!defrost_ok() || kind() != 4) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_VADE_DEFROST, cv(rfdm_defr_type), Xml_language));
      return XV_OK;
    case XI_DEFR_DEF_TERM_TYPE_DISPLAY: {
      int list = term_list(false);
      if (!defrost_ok() || list == 0) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(list, cv(term_param()), Xml_language));
      return XV_OK;
    }
    case XI_DEFR_DEF_TERM_TYPE_LIST_ID: {
      int list = term_list(true);
      if (!defrost_ok() || list == 0) return XV_ACCESS;
      Get_mmi_code_name(out, unsigned(list));
      return XV_OK;
    }
    case XI_DEFR_MIN_DEF_USE_DISPLAY:
      return XV_ACCESS;
    case XI_DEFR_TERMINATION_INPUT_NAME: {
      int rc;
      int p = item_point(id, &rc);
      if (!p) return rc;
      char buf[DB_REQ_TEXT] = "";
      if (Db_gets(buf, digi_name, BPINDEX, p) != AOK) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", buf);
      return XV_OK;
    }
    default: return XV_UNKNOWN;
  }
}

int Xval_circ_geti(int id, int32_t* v) {
  switch (id) {
    case XI_DEFROST_STATUS:
      if (!defrost_ok()) return XV_ACCESS;
      return defrost_status(v);
    case XI_DEFR_MIN_DEF_USE: case XI_DEFR_MIN_DEF_USE_DISPLAY: case XI_DEFR_MIN_DEF_USE_LIST_ID: case XI_DEFR_MAX_MANUAL_DEF_TIME: case XI_DEFR_EMERGENCY_DURATION:   // settings of the own circuits: none here
      return XV_ACCESS;
    case XI_DEFR_MIN_DEF_TIME:
      if (!defrost_ok()) return XV_ACCESS;
      if (kind() == 2 && Xcfg_defrost_term_shown()) *v = cv(rf16_defr_min_duration);
      else if (kind() == 4) *v = cv(rf16_defr_min_duration);
      else if (kind() == 5) *v = cv(rfdc_min_time);
      else return XV_ACCESS;
      return XV_OK;
    case XI_DEFR_INPUT_STATUS: {
      int rc;
      int p = item_point(id, &rc);
      if (!p) return rc;
      return Xval_relay_status(v, nullptr, p) ? XV_OK : XV_ACCESS;
    }
    default: return XV_UNKNOWN;
  }
}

int Xval_circ_getf(int id, float* v) {
  if (id == XI_COMP_INVERTER_SPEED_VALUE) {   // compressor inverter speed: the float form of the integer read
    int32_t rpm;
    int rc = Xval_rack_geti(id, &rpm);
    if (rc == XV_OK) *v = float(rpm);
    return rc;
  }
  if (id != XI_DEFR_DEF_TERM_SETPOINT) return XV_UNKNOWN;
  if (!defrost_ok() || !Xcfg_defrost_term_shown()) return XV_ACCESS;
  int pnum = kind() == 2 ? rf16_defr_term_temp_sp : kind() == 5 ? rfdc_term_temp : 0;
  if (pnum == 0) return XV_ACCESS;
  float x = Db_getfval(pnum, lsg(), ct());
  if (Db_last_status != AOK) return XV_ACCESS;
  *v = Xval_reply_units(x, DT_F2DEGF);
  return XV_OK;
}

int Xval_circ_puts(int id, const char* text) {
  int rc;
  if (id == XI_CIRC_ANTI_SWEAT_RELAY_NAME || id == XI_DEFR_TERMINATION_INPUT_NAME) {
    int p = item_point(id, &rc);
    if (!p) return rc;
    return Xval_point_name_write(id, text, p);
  }
  return XV_UNKNOWN;
}

int Xval_circ_puti(int id, int32_t v) {
  int rc;
  switch (id) {
    case XI_CIRC_ANTI_SWEAT_USE:
      return int_write(id, v, kind() == 0 ? rfct_antisweat_enable : kind() == 2 ? rf16_antisw_cntl : 0, 0,
                       FPH_Antisweat, LIS_NO_YES);
    case XI_CIRC_ANTI_SWEAT_TYPE:
      return int_write(id, v, rfct_antisweat_digi_anlg, 0, FPH_Antisweat_contrl_type, LIS_ANTISWEAT_TYPE);
    case XI_CIRC_ANTI_SWEAT_CYCLE_TIME: {
      int pnum = kind() == 0 ? (digital_antisweat() ? rfct_antisweat_cycle : 0)
                             : kind() == 2 ? rf16_antisw_cyc_time_sp : kind() == 5 ? rfdc_ash_period : 0;
      return int_write(id, v, pnum, 0, FPH_Antisweat_cycle_time, 0);
    }
    case XI_CIRC_CYCLE_MINIMUM_RUN_PERCENTAGE:
      return int_write(id, v, rfct_min_antisweat_percent, 0, FPH_Minimum_run_percentage, 0);
    case XI_RELAY_STATUS:
    case XI_DEFR_INPUT_STATUS: {
      int p = item_point(id, &rc);
      if (!p) {
        int32_t old;
        int r = Xval_geti(id, &old);
        return r != XV_OK ? r : rc;
      }
      return Xval_point_status_write(id, v, p, id - 1);
    }
    case XI_COMP_UNLOADER_STATUS: {   // an unloader's override
      int g = lsg(), cp = Xml_context.compressor_index, ul = Xml_context.unloader_index;
      int p = g >= 1 && cp >= 1 && ul >= 1 ? Xval_point_in(Dim_kind[DK_DIGI].size, Db_getval(rfcp_unld, g, cp, ul)) : 0;
      int32_t old;
      rc = Xval_geti(id, &old);
      if (rc != XV_OK) return rc;
      if (old == v) return XV_SAME;
      if (v < 0 || v > 3) return XV_BAD_INDEX;
      if (!p || Xval_set_digi_override(p, v) != AOK) return XV_DB_FAIL;
      char object[Xval_text_size];
      std::snprintf(object, sizeof object, "%s%d %s%d", Get_phrase(FPH_Comp), cp, Get_phrase(FPH_Unloader), ul);
      Xval_log_change(FPH_Status, object, Get_list_phrase(LIS_XML_OVERRIDE, old), Get_list_phrase(LIS_XML_OVERRIDE, v), 0, 0);
      return XV_OK;
    }
    case XI_DEFROST_STATUS: {   // the defrost status is shown, not commanded: every write fails
      int32_t old;
      rc = Xval_geti(id, &old);
      return rc == XV_OK ? XV_ACCESS : rc;
    }
    case XI_DEFR_MIN_DEF_USE: case XI_DEFR_MAX_MANUAL_DEF_TIME: case XI_DEFR_EMERGENCY_DURATION:
      return XV_ACCESS;
    case XI_DEFR_MIN_DEF_TIME: {
      int pnum = kind() == 5 ? rfdc_min_time : rf16_defr_min_duration;
      return int_write(id, v, pnum, 0, FPH_Minimum_defrost, 0);
    }
    case XI_DEFR_EMERGENCY_TERMINATION_USE: {
      char object[Xval_text_size], name[Xval_text_size];
      xval_circuit_name(name);
      std::snprintf(object, sizeof object, "%.80s %.40s", name, Get_phrase(FPH_Emergency));
      return int_write(id, v, rfct_defr_man_term_enable, 0, FPH_Defrost, LIS_NO_YES, object);
    }
    case XI_CIRC_DEFROSTS_PER_DAY: {   // defrosts per day; a case controller's defrost control follows the count
      int32_t old;
      rc = Xval_geti(id, &old);
      if (rc != XV_OK) return rc;
      if (old == v) return XV_SAME;
      if (kind() == 2) {
        if (cv(rf16_defr_cntl) != 0) {
          rc = v != 0 ? Gl_putval(v, rf16_defr_num_per_day_sp, lsg(), ct()) : Gl_putval(0, rf16_defr_cntl, lsg(), ct());
        } else {
          rc = Gl_putval(1, rf16_defr_cntl, lsg(), ct());
          if (rc == AOK && Gl_putval(v, rf16_defr_num_per_day_sp, lsg(), ct()) != AOK) {
            Gl_putval(0, rf16_defr_cntl, lsg(), ct());   // both or neither
            rc = DB;
          }
        }
      } else if (kind() == 4 || kind() == 5) {
        rc = Gl_putval(v, rfdm_num_of_defr, lsg(), ct());
      } else {
        return XV_ACCESS;
      }
      if (rc != AOK) return XV_DB_FAIL;
      char name[Xval_text_size], a[16], b[16];
      xval_circuit_name(name);
      std::snprintf(a, sizeof a, "%d", int(old));
      std::snprintf(b, sizeof b, "%d", int(v));
      Xval_log_change(FPH_Defrosts_per_day, name, a, b, 0, 0);
      return XV_OK;
    }
    case XI_DEFROST_TIME:
      if (kind() == 4) return int_write(id, v, rfct_defr_start_time, 1, FPH_Defrost_start_time, 0);
      if (kind() == 2)
        return int_write(id, v, rf16_defr_start_time_sp, Xml_context.defrost_index, FPH_Defrost_start_time, 0);
      if (kind() == 5) return int_write(id, v, rfdc_start_time, Xml_context.defrost_index, FPH_Defrost_start_time, 0);
      return int_write(id, v, 0, 0, FPH_Defrost_start_time, 0);
    default: return XV_UNKNOWN;
  }
}

int Xval_circ_putf(int id, double v) {
  switch (id) {
    case XI_CIRC_ANTI_SWEAT_HIGH:
    case XI_CIRC_LOW_SETPOINT: {
      int pnum = xval_circuit_ok() ? antisweat_setpoint(id == XI_CIRC_ANTI_SWEAT_HIGH) : 0;
      return float_write(id, v, pnum, ct(), DT_F2DEGF, FPH_Antisweat, id + 1);
    }
    case XI_DEFR_DEF_TERM_SETPOINT: {
      int pnum = kind() == 2 ? rf16_defr_term_temp_sp : kind() == 5 ? rfdc_term_temp : 0;
      return float_write(id, v, pnum, ct(), DT_F2DEGF, FPH_Termination_temperature, XI_CIRC_SETPOINT_UNITS);
    }
    case XI_CIRC2_STAGE_CUTIN:
    case XI_CIRC2_CUTOUT:
      return float_write(id, v, id == XI_CIRC2_STAGE_CUTIN ? rfsc_cutin_sp : rfsc_cutout_sp, cv(rfct_subc_index), DT_F2DEGF,
                         id == XI_CIRC2_STAGE_CUTIN ? FPH_Cutin : FPH_Cutout, XI_CIRC_SETPOINT_UNITS);
    default: return XV_UNKNOWN;
  }
}
