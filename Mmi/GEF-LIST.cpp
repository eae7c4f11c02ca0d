// Get functions of list screens: the field's parameter at the entry of its line (the list the
// screen's init wrote into the list parameters), the current value of a listed point, the point a
// control setting names by its reference number (board point, or calculated point when negative)
// with its name, value and unit, values converted by a unit index held beside them, and a few
// small adaptations of the generic value.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"

namespace {
using mmi_field::Screen_code;

constexpr unsigned FIRST_ENTRY_SCREENS[] = {7272, 7274, 7579, 7298, 7305};
constexpr int CLASS_FLOAT = 2, CLASS_TEXT = 5;
constexpr int REFNUM_MIN = -96, REFNUM_MAX = 0xFF;

using mmi_valreg::R;
using mmi_valreg::Text;
using mmi_field::F;
const char* Unit_text(int u) { return Get_list_phrase(LIS_UNITS, u); }

// Entry number (1-based) of the field's line.
int Entry() { return Get_page_index() * flds_per_page + F().o; }
// Entry of the point and reference lists: the page counts only when the screen pages and the
// field has a position; no position counts as the first entry.
int Paged_entry() {
  int e = flds_per_page && F().o ? Entry() : F().o;
  return e ? e : 1;
}

// ---- Generic list reads ----

enum Address { BY_ENTRY, BY_BPINDEX, BY_BP_DIRECT, BY_ARGS };

void List_read(Address how) {
  const int p = F().p;
  const bool one_list = Screen_code() == SCN_04_1116;
  int i = one_list && how == BY_ENTRY ? F().o : Entry();
  int k = one_list && how == BY_BPINDEX ? F().o - 1 : i - 1;
  if (how == BY_BP_DIRECT)
    for (unsigned s : FIRST_ENTRY_SCREENS)
      if (Screen_code() == s) k = 0;
  const int count = Db_getval(list_count);
  const bool beyond = how == BY_ENTRY ? i > count : k >= count;
  const int cls = Db_text(7, p);
  const bool signed_min = Db_text(1, p) < 0;
  // The element the entry names.
  const int bp = Db_getval(list_bpindex, k + 1);
  const int a1 = Db_getval(list_arg1, i), a2 = Db_getval(list_arg2, i), a3 = Db_getval(list_arg3, i);

  if (cls == CLASS_FLOAT) {
    Mmi_set_kind(R(), MMI_FIXED);
    R().min = signed_min ? -32768 : 0;
    Mmi_set_real(R(), 0.0);
    if (beyond) return;
    if (how == BY_ENTRY) Mmi_set_real(R(), Db_getfval(p, LDIMLIST, cur_dim, i));
    else if (how == BY_BPINDEX) Get_mmi_float(p, BPINDEX, bp);
    else if (how == BY_BP_DIRECT) Get_mmi_float(p, bp);
    else Get_mmi_float(p, a1, a2, a3);
    Mmi_set_kind(R(), MMI_FIXED);
    R().min = signed_min ? -32768 : 0;
  } else if (cls == CLASS_TEXT) {
    char text[DB_REQ_TEXT] = "";
    if (!beyond) {
      if (how == BY_ENTRY) Db_gets(text, p, LDIMLIST, cur_dim, i);
      else if (how == BY_BPINDEX) Db_gets(text, p, BPINDEX, bp);
      else if (how == BY_BP_DIRECT) Db_gets(text, p, bp);
      else Db_gets(text, p, a1, a2, a3);
    }
    Text(text);
  } else {
    int32_t v = 0;
    if (!beyond) {
      if (how == BY_ENTRY) Db_geti(&v, p, LDIMLIST, cur_dim, i);
      else if (how == BY_BPINDEX) Db_geti(&v, p, BPINDEX, bp);
      else if (how == BY_BP_DIRECT) Db_geti(&v, p, bp);
      else Db_call_words(p, {a1, a2, a3}, [&](auto... w) { return Db_geti(&v, p, w...); });
    }
    Mmi_set_integer(R(), v);
    R().min = signed_min ? MMI_NO_MIN : 0;
  }
  // The action of a sensor-failure alarm is shown only for the failure kinds that have one.
  if (how == BY_ARGS && p == almn_anlg_sensor_fail_act) {
    int kind = Db_getval(almm_anlg_sensor_fail, a1);
    if (kind < 2 || kind > 4) F().N = 0;
  }
}

void Get_list_fld() { List_read(BY_ENTRY); }
void Get_list_bp_fld() { List_read(BY_BPINDEX); }
void Get_list_bp_fld_direct() { List_read(BY_BP_DIRECT); }
void Get_list_fld_via_args() { List_read(BY_ARGS); }

// ---- Listed points and reference numbers ----

// The value (display units) of analog point j and its unit index.
double Analog_value(int j, int* unit) {
  Get_mmi_float(anlg_current_value, BPINDEX, j);
  double v = Mmi_number(R());
  *unit = Db_get_units(nullptr, anlg_current_value, BPINDEX, j) & 0xFF;
  return v;
}
void Value_with_unit(double v, const char* unit) {
  char text[MMI_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%6.1f%-3.3s", v, unit);
  Text(text);
}

void Get_bp_current_value() {
  R().text[0] = '\0';
  Mmi_set_kind(R(), MMI_TEXT);
  const int i = Paged_entry();
  if (i > Db_getval(list_mmi_bp, 1)) return;
  const int j = Db_getval(list_mmi_bp, i + 1);
  if (F().p == anlg_current_value) {
    int u = 0;
    double v = Analog_value(j, &u);
    Value_with_unit(v, Unit_text(u));
  } else if (F().p == digi_current_value) {
    Text(Get_phrase(Db_getval(digi_current_value, BPINDEX, j) ? FPH_On : FPH_Off));
  }
  Mmi_set_kind(R(), MMI_TEXT);
}

// The reference number the setting `pnum` holds on the field's line; false when the line is
// beyond the list or the number is out of range.
bool Refnum(int pnum, int* r, int* entry) {
  const int e = Paged_entry();
  if (e > Db_getval(list_arg1, 1)) return false;
  *entry = Db_getval(list_arg1, e + 1);
  *r = Db_getval(pnum, *entry);
  return *r >= REFNUM_MIN && *r <= REFNUM_MAX;
}
// The board-point kind a setting's positive reference number names.
int Refnum_kind(int pnum, int entry) {
  if (pnum == mis_vo_si_control_point) return 2;
  if (pnum == mis_vo_digi_override_point) return Db_getval(mis_vo_digi_override_ntype, entry) == 1 ? 1 : 0;
  return 0;
}

void Get_refnum_name() {
  int r = 0, entry = 0;
  Mmi_set_kind(R(), MMI_INTEGER);
  R().text[0] = '\0';
  if (!Refnum(F().p, &r, &entry)) return;
  Mmi_set_whole(R(), r);
  char text[CALC_LABEL_SIZE] = "";
  Bdpt bp{};
  if (r < 0) {
    Format_calc_label(text, -r, 0);
  } else if (r > 0) {
    const int kind = Refnum_kind(F().p, entry);
    Bdpt_decode(&bp, kind, r);
    Bdpt_addr_text(&bp);
    char name[DB_REQ_TEXT] = "";
    Db_gets(name, Bp_kind[kind].pnum[3], BPINDEX, r);
    Fit_format(text, sizeof text, "%-6.6s %s", bp.text, name);
  } else {
    Bdpt_invalid(&bp);
    Bdpt_addr_text(&bp);
    std::snprintf(text, sizeof text, "%-6.6s %s", bp.text,
                  Get_phrase(F().p == mis_vo_digi_override_point ? FPH_Not_applicable : FPH_Not_configured));
  }
  Copy_text(R().text, text, MMI_TEXT_SIZE - 1);
}

// A calculated point's value in display units and its unit text; false when its unit code
// names no unit the display knows. Codes 0 and 2 carry no unit: the stored value as it is.
bool Calc_value(int n, double* v, const char** unit) {
  const int code = Db_getval(cal_formula_units, n);
  *v = Db_getval(cal_point_value, n);
  *unit = "";
  if (code == 0 || code == 2) return true;
  if (code - 4 < 0 || code - 4 > 25) return false;
  *v /= 10;
  int vtype = code == 5 ? DT_F2PSI : code == 7 ? DT_F2DEGF : 0;
  if (vtype) {
    *v = Unit_cnvrt_out_f(*v, vtype);
    *unit = Unit_text(Unit_code_of_type(vtype));
  } else {
    *unit = Unit_text(code - 4);
  }
  return true;
}

void Get_refnum_current_value() {
  int r = 0, entry = 0;
  R().text[0] = '\0';
  Mmi_set_kind(R(), MMI_TEXT);
  if (!Refnum(F().p, &r, &entry) || r == 0) return;
  double v = 0;
  const char* unit = "";
  if (r > 0 && F().p == mis_ro_oi_control_point) {
    v = Db_getval(digi_current_value, BPINDEX, r);
  } else if (r > 0) {
    int u = 0;
    v = Analog_value(r, &u);
    unit = Unit_text(u);
  } else if (!Calc_value(-r, &v, &unit)) {
    Mmi_set_kind(R(), MMI_TEXT);
    return;
  }
  if (F().p == mis_ro_oi_control_point) Text(Get_phrase(v != 0 ? FPH_On : FPH_Off));
  else Value_with_unit(v, unit);
}

void Get_refnum_units_label() {
  int r = 0, entry = 0;
  R().text[0] = '\0';
  Mmi_set_kind(R(), MMI_TEXT);
  if (!Refnum(F().p, &r, &entry) || r == 0) return;
  if (r > 0) {
    int u = 0;
    Analog_value(r, &u);
    Text(Unit_text(u));
    return;
  }
  const int code = Db_getval(cal_formula_units, -r);
  double v = 0;
  const char* unit = "";
  if (code == 1 || code == 3 || code > 29 || !Calc_value(-r, &v, &unit)) unit = "";
  Text(unit);
}

bool User_units_native() { return Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3; }
double Convert_by_unit(double v, int u) {
  if (u == 1 || u == 2) return Unit_cnvrt_out_f(v, DT_F2PSI);
  if (u == 3 || u == 4) return Unit_cnvrt_out_f(v, DT_F2DEGF);
  return v;
}

void Get_float_based_on_refnum() {
  int r = 0, entry = 0;
  Mmi_set_kind(R(), MMI_FIXED);
  R().min = -32768;
  Mmi_set_real(R(), 0.0);
  if (!Refnum(F().b, &r, &entry) || r == 0) return;
  double v = Db_getfval(F().p, entry);
  if (!User_units_native()) {
    int u = 0;
    if (r < 0) {
      int code = Db_getval(cal_formula_units, -r);
      u = code == 0 || code == 2 ? 0 : code - 4;
    } else {
      u = Db_get_units(nullptr, anlg_current_value, BPINDEX, r) & 0xFF;
    }
    v = Convert_by_unit(v, u);
  }
  Mmi_set_real(R(), v);
}

void Get_float_based_on_units_index() {
  int i = F().o;
  if (flds_per_page && F().o) i += Get_page_index() * flds_per_page;
  double v = Db_getfval(F().p, LDIMLIST, cur_dim, i);
  const int u = Db_getval(F().b, LDIMLIST, cur_dim, i);
  if (u == 6) {  // ppm: tenths as an integer
    // A fixed-point field shows the tenths as the whole number they are.
    if (F().t == FT_FL) F().t = FT_IN;
    Mmi_set_integer(R(), int32_t(std::lround(v * 10)));
    R().min = 0;
    return;
  }
  Mmi_set_kind(R(), MMI_FIXED);
  R().min = -32768;
  const bool native = User_units_native() && Db_getval(syst_mmiunits_lite) == 5;
  if (!native) {
    if (u == 20 || u == 25) v = Unit_cnvrt_out_f(v, DT_F2FC);
    else v = Convert_by_unit(v, u);
  }
  Mmi_set_real(R(), v);
}

// ---- Small adaptations of the generic value ----

// Under coordinated defrost with defrost control the start time shows the clock; otherwise the
// field's own value: a record member for a record parameter, else the generic element (a start
// time that is no record would read as 0 through the record reader).
void Get_coordinated_time() {
  if (Eval_cond_code(VIF_Coordinated_def_and_def_ctrl)) Mmi_set_whole(R(), Db_getval(syst_current_time));
  else Get_mmi_fld();
}
void Get_emon_selected_for_demand() {
  Get_mmi_fld();
  if (Mmi_whole(R()) > 1) Mmi_set_whole(R(), 1);
}

// The field shows (and an edit writes) the alternative set-point while the circuit's dual
// temperature input is on.
void Dual_temp_field(int alternative, int normal) {
  uint8_t on = 0;
  bool alt = Db_getval(rfct_dual_temp_enable, DIMLIST, cur_dim) &&
             Db_agetb(&on, digi_current_value, rfct_dual_temp, DIMLIST, cur_dim) > 0 && on;  // the point index when read
  F().p = uint16_t(alt ? alternative : normal);
  Get_mmi_fld();
}
void Get_target_or_alt_target_temp() { Dual_temp_field(rfct_alt_target_temp, rfct_target_temp); }
void Get_range_or_alt_range_temp() { Dual_temp_field(rfct_alt_temp_range, rfct_temp_range); }
void Get_term_or_alt_term_temp() { Dual_temp_field(rfct_alt_defr_temp_term_sp, rfct_defr_temp_term_sp); }

void Get_byte_add_one() {
  Get_mmi_fld();
  Mmi_add(R(), 1);
}

void Get_liq_lev_sensor_value() {
  if (Db_getval(rfsu_mntr_liq_lvl_type, DIMLIST, cur_dim) != 0) {
    uint8_t on = 0;
    Db_agetb(&on, digi_current_value, rfsu_liq_lvl_digi_inp, DIMLIST, cur_dim);
    return Text(Get_phrase(on ? FPH_Low : FPH_OK));
  }
  Get_mmi_fld();
  double v = Mmi_number(R());
  char text[MMI_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%6.1f %%", v);
  Text(text);
}

void Get_dem_lim_level() { Mmi_set_whole(R(), Db_getval(dlim_current_step, this_74_addr + 1) & 0x7F); }

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6205, Get_list_fld),
    MMI_ROW(6206, Get_list_bp_fld),
    MMI_ROW(6207, Get_list_bp_fld_direct),
    MMI_ROW(6208, Get_list_fld_via_args),
    MMI_ROW(6209, Get_coordinated_time),
    MMI_ROW(6210, Get_emon_selected_for_demand),
    MMI_ROW(6211, Get_target_or_alt_target_temp),
    MMI_ROW(6212, Get_range_or_alt_range_temp),
    MMI_ROW(6213, Get_term_or_alt_term_temp),
    MMI_ROW(6214, Get_byte_add_one),
    MMI_ROW(6215, Get_liq_lev_sensor_value),
    MMI_ROW(6216, Get_dem_lim_level),
    MMI_ROW(6287, Get_bp_current_value),
    MMI_ROW(6288, Get_refnum_name),
    MMI_ROW(6289, Get_refnum_current_value),
    MMI_ROW(6290, Get_refnum_units_label),
    MMI_ROW(6291, Get_float_based_on_units_index),
    MMI_ROW(6292, Get_float_based_on_refnum),
};
}  // namespace

const Mmi_code_rows Gef_list_rows = {rows, sizeof rows / sizeof rows[0]};
