// The generic put functions: the standard writer of a field's parameter by the committed value's
// kind (with the load-shed guard), its variants, the record-member and board-point writers and the
// list writers; and Put_display_float, the writer of a value shown in the user's units.
#include <cstdarg>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "kernel/KERNEL.h"

namespace {

using mmi_valreg::R;

// Writes held back while loads are shed, and those written only while their level is set (the
// door's guard, which every front end's write passes).
bool Load_shed_guard(int p, int e) {
  // Same index words as a Write_field write without a record index: the LDIMLIST marker, the
  // context array passed as a word, then the element. The count 3 must match this array.
  const Db_word words[3] = {LDIMLIST, reinterpret_cast<Db_word>(cur_dim), e};
  return !Write_shed_held(p, 3, words, nullptr);
}

// The user's units are the stored ones.
bool Native_units() {
  // All three unit settings must match, because the caller skips conversion for whatever kind of
  // value it holds; one differing setting sends every value through the unit lookup.
  return Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3 && Db_getval(syst_mmiunits_lite) == 20;
}

// The kind of the committed value, not the parameter's type, picks the writer. A non-zero b goes
// in as an extra index ahead of the context. When the guard holds the write back, the function
// returns without storing or reporting anything.
void Write_field(int p, int b, int e) {
  if (!Load_shed_guard(p, e)) return;
  switch (Mmi_kind_class(Mmi_kind(R()))) {
    case MMI_TEXT:
      if (b) Gl_puts(R().text, p, b, LDIMLIST, cur_dim, e);
      else Gl_puts(R().text, p, LDIMLIST, cur_dim, e);
      break;
    case MMI_INTEGER:
      if (b) Gl_putval(Mmi_whole(R()), p, b, LDIMLIST, cur_dim, e);
      else Gl_putval(Mmi_whole(R()), p, LDIMLIST, cur_dim, e);
      break;
    // Fixed values are taken to be in the user's units and are converted on the way in; the
    // integer branch above stores its number unconverted.
    case MMI_FIXED:
      if (b) Put_display_float(Mmi_number(R()), p, b, LDIMLIST, cur_dim, e);
      else Put_display_float(Mmi_number(R()), p, LDIMLIST, cur_dim, e);
      break;
    default:
      break;  // no value
  }
}

void Put_times_100() {
  // The register itself is scaled, so it still holds the larger number afterwards: 0.25 becomes
  // 25. An integer value is written as entered.
  if (Mmi_is_fixed(R())) Mmi_multiply(R(), 100.0);
  Put_mmi_fld();
}
void Put_mmi_fld_without_audit() {
  audit_mode = 0;
  Put_mmi_fld();
}
// Write_field would store a whole number unconverted. Passing it on as a double sends it through
// the unit conversion and the float write instead.
void Put_int_to_float() {
  Variable_field* f = global_v_fld;
  int e = Field_position(f);
  double v = Mmi_whole(R());
  if (f->b) Put_display_float(v, f->p, f->b, LDIMLIST, cur_dim, e);
  else Put_display_float(v, f->p, LDIMLIST, cur_dim, e);
}
void Put_mmi_fld_ignoring_override() {
  Variable_field* f = global_v_fld;
  uint16_t o = f->o;
  // Put_mmi_fld finds the field through global_v_fld and takes no arguments, so o has to be zeroed
  // in the field itself for the call. It is put back afterwards because the field outlives this
  // write.
  f->o = 0;
  Put_mmi_fld();
  f->o = o;
}
void Save_and_force_ignoring_override() {
  Put_mmi_fld_ignoring_override();
  Raise_refresh(4);
}
void Put_ignoring_override_refresh() {
  Put_mmi_fld_ignoring_override();
  Raise_refresh(4);
}

// Changes one member of a record by reading the whole record, replacing the member and writing the
// whole record back. The field's position is the 1-based member number; a parameter without a
// member description, or a position outside 1 to nflds, writes nothing.
void Put_mmi_arr_fld() {
  Variable_field* f = global_v_fld;
  int e = Field_position(f);
  const Arr_desc* d = Db_arr_fields(f->p);
  if (!d || e < 1 || e > d->nflds) return;
  uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
  if (f->b) Db_geta(rec, f->p, f->b, DIMLIST, cur_dim);
  else Db_geta(rec, f->p, DIMLIST, cur_dim);
  const Arr_fld& fld = d->flds[e - 1];
  switch (Mmi_kind_class(Mmi_kind(R()))) {
    case MMI_TEXT: Arr_text_to_fld(rec, &fld, R().text); break;
    case MMI_INTEGER: Put_arr_fld_val(Mmi_whole(R()), rec, &fld); break;
    // The unit type comes from the member's own description, since members of one record can
    // differ in unit.
    case MMI_FIXED: Put_arr_fld_fval(Unit_cnvrt_in(static_cast<float>(Mmi_number(R())), fld.vtype), rec, &fld); break;
    default: return;
  }
  if (f->b) Gl_puta(rec, f->p, f->b, DIMLIST, cur_dim);
  else Gl_puta(rec, f->p, DIMLIST, cur_dim);
}

// Refuses a point number the I/O modules or the legacy network cannot carry; true when refused.
bool Point_number_refused(int p, int32_t number) {
  if ((p == dbsy_anlg_si_bdpt_num || p == dbsy_digi_oi_bdpt_num) &&
      Io_module_point_invalid(p == dbsy_anlg_si_bdpt_num ? 2 : 0, uint32_t(number) & 0xFFFF)) {
    Show_message_phrase(FPH_Pt_must_be_less_than_5_for_4AI);
    Set_message_timeout(10);
    return true;
  }
  if (p == dbsy_digi_oi_bdpt_num || p == dbsy_digi_ro_bdpt_num || p == dbsy_anlg_si_bdpt_num || p == dbsy_anlg_vo_bdpt_num) {
    // This applies with legacy I/O type 2 and numbers 301 to 1099: the number is decoded to its
    // board address, and 32 or above is refused. Numbers outside that range skip this test.
    if (Db_getval(ecio_legacy_iotype) == 2 && number >= 301 && number <= 1099) {
      Bdpt bp;
      Bdpt_decode_num(&bp, p == dbsy_anlg_si_bdpt_num || p == dbsy_anlg_vo_bdpt_num ? 2 : 0, uint32_t(number));
      if (bp.addr >= 32) {
        Show_message_phrase(FPH_Nodes_must_be_less_than_32_for);
        Set_message_timeout(10);
        return true;
      }
    }
  }
  return false;
}

// After a write of a board-point number: a number the database refused for an on/off, relay,
// sensor or variable output point is explained (the point already there, or digits its board does
// not take); otherwise the message line is cleared.
void Explain_point_number(int p, int result, int32_t number) {
  int kind = -1;
  // Looks for the point kind whose first parameter is p. A parameter that matches none leaves the
  // message line untouched.
  for (int k = 0; k <= 16 && kind < 0; ++k)
    if (Bp_kind[k].pnum[0] == p) kind = k;
  if (kind < 0) return;
  if (result == VAL && kind <= 3 && Format_bp_text(kind, uint32_t(number))) return;
  Show_message_phrase(FPH_BLANK);
}

// Element 1 of the list is the count and the points follow, so line e reads element e + 1: the
// third line takes element 4. A line past the count writes nothing.
void Bp_put(int list_pnum, bool checks) {
  Variable_field* f = global_v_fld;
  int e = Field_position(f);
  if (e > Db_getval(list_pnum, 1)) return;
  int point = Db_getval(list_pnum, e + 1);
  switch (Mmi_kind_class(Mmi_kind(R()))) {
    // The point's element, and the first of a further dimension where the parameter has one.
    case MMI_TEXT: Db_call_at(f->p, point, 1, 1, [&](auto... w) { return Gl_puts(R().text, f->p, w...); }); break;
    case MMI_FIXED: Db_call_at(f->p, point, 1, 1, [&](auto... w) { return Put_display_float(Mmi_number(R()), f->p, w...); }); break;
    case MMI_INTEGER: {
      // The check comes before the write so that a refused number is not stored and its message
      // stays on the screen; Explain_point_number could otherwise blank it.
      if (checks && Point_number_refused(f->p, Mmi_whole(R()))) return;
      const int result =
          Db_call_at(f->p, point, 1, 1, [&](auto... w) { return Gl_putval(Mmi_whole(R()), f->p, w...); });
      Explain_point_number(f->p, result, Mmi_whole(R()));
      break;
    }
    default: break;
  }
}
void Put_bp_fld() { Bp_put(list_mmi_bp, true); }
void Put_bp_fld2() { Bp_put(list_mmi_bp2, false); }

// With n_idx 1, idx1 is the sole index; any other count passes all three words. Callers using the
// BPINDEX marker pass 0 because the marker and the point take two words. Fixed values are stored
// here without unit conversion.
void List_write(int p, int idx1, int idx2, int idx3, int n_idx) {
  switch (Mmi_kind_class(Mmi_kind(R()))) {
    case MMI_TEXT:
      if (n_idx == 1) Gl_puts(R().text, p, idx1);
      else Db_call_words(p, {idx1, idx2, idx3}, [&](auto... w) { return Gl_puts(R().text, p, w...); });
      break;
    case MMI_INTEGER: {
      int32_t v = Mmi_whole(R());
      if (n_idx == 1) Gl_puti(&v, p, idx1);
      else Db_call_words(p, {idx1, idx2, idx3}, [&](auto... w) { return Gl_puti(&v, p, w...); });
      break;
    }
    case MMI_FIXED:
      if (n_idx == 1) Gl_putfval(Mmi_number(R()), p, idx1);
      else Gl_putfval(Mmi_number(R()), p, idx1, idx2, idx3);
      break;
    default: break;
  }
}

void Put_list_fld() {
  Variable_field* f = global_v_fld;
  // Here n is 1-based: page index 1, 10 fields per page and o 3 give 13, which is compared
  // directly with the count.
  int n = Get_page_index() * flds_per_page + f->o;
  if (n <= Db_getval(list_count)) List_write(f->p, n, 0, 0, 1);
}
void Put_list_bp_fld() {
  Variable_field* f = global_v_fld;
  // Here n is 0-based, so the same position gives 12, and n + 1 restores the list's own numbering.
  int n = Get_page_index() * flds_per_page + f->o - 1;
  if (n >= 0 && n < Db_getval(list_count)) List_write(f->p, BPINDEX, Db_getval(list_bpindex, n + 1), 0, 0);
}
void Put_list_bp_fld_and_refresh() {
  Put_list_bp_fld();
  Raise_refresh(4);
}
// Uses the listed point as a plain first index, without the BPINDEX marker. On the multi screens
// one integer stands for a whole circuit and is written to every controller address found there,
// so the line number is not used.
void Put_list_bp_fld_direct() {
  Variable_field* f = global_v_fld;
  unsigned screen = Screen_code_of(current_screen.screen);
  bool multi = screen == SCN_01_1050 || screen == SCN_01_1052 || screen == SCN_01_1086 || screen == SCN_01_1096;
  int n = multi ? 0 : Get_page_index() * flds_per_page + f->o - 1;
  if (Mmi_is_integer(R())) {
    if (multi || screen == SCN_04_1104 || screen == SCN_04_1114 || screen == SCN_04_1113) {
      Raise_refresh(4);
      // On these screens a 3 is stored as 0; the change is made in the register, so the loops
      // below write the 0 too.
      if (Mmi_whole(R()) == 3) Mmi_set_whole(R(), 0);
    }
    if (screen == SCN_01_1050 || screen == SCN_01_1052) {
      int count = Db_getval(rf16_num_of_vqc161s_in_circ, DIMLIST, cur_dim);
      for (int i = 1; i <= count; ++i) {
        int addr = Db_getval(rf16_addr, cur_dim[DK_SG], cur_dim[DK_CT], i);
        Gl_putval(Mmi_whole(R()), f->p, addr);
      }
      return;
    }
    if (screen == SCN_01_1096) {
      int count = Db_getval(rfdc_num_of_dc_in_circ, DIMLIST, cur_dim);
      for (int i = 1; i <= count; ++i) {
        int addr = Db_getval(rfdc_addr, cur_dim[DK_SG], cur_dim[DK_CT], i);
        Gl_putval(Mmi_whole(R()), f->p, addr);
      }
      return;
    }
    if (screen == SCN_01_1086) return;
  }
  if (n < 0) return;
  List_write(f->p, Db_getval(list_bpindex, n + 1), 0, 0, 1);
}
void Put_list_bp_fld_direct_and_refresh() {
  Put_list_bp_fld_direct();
  Raise_refresh(4);
}
// The three argument lists run in parallel: entry n + 1 of each supplies one index of the
// parameter.
void Put_list_fld_via_args() {
  Variable_field* f = global_v_fld;
  int n = Get_page_index() * flds_per_page + f->o - 1;
  if (n < 0 || n >= Db_getval(list_count)) return;
  if (f->p == almn_anlg_sensor_fail_act && Mmi_is_integer(R())) {
    // A sensor failure action above the limit is dropped and the screen refreshed. A 9 is refused
    // at limit 8 but accepted at limit 15.
    int limit = Db_getval(acfg_use_s5_extra_action) ? 15 : 8;
    if (Mmi_whole(R()) > limit) {
      Raise_refresh(4);
      return;
    }
  }
  List_write(f->p, Db_getval(list_arg1, n + 1), Db_getval(list_arg2, n + 1), Db_getval(list_arg3, n + 1), 3);
  if (f->p == almm_anlg_sensor_fail) Raise_refresh(4);
}

}  // namespace

// The common path for a field write; other put functions change the field or the register first
// and then call this. Without a current field it does nothing.
void Put_mmi_fld() {
  Variable_field* f = global_v_fld;
  if (f) Write_field(f->p, f->b, Field_position(f));
}
void Save_and_force() {
  Put_mmi_fld();
  Raise_refresh(4);
}

namespace {
// Code 6543 shares Save_and_force with 6535 but carries a different name, so it is built with
// Code_row.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(6533, Put_mmi_fld),           MMI_ROW(6534, Put_times_100),
    MMI_ROW(6535, Save_and_force),        Code_row(6543, Save_and_force, "Save_to_db_and_eeprom"),
    MMI_ROW(6552, Put_mmi_fld_without_audit), MMI_ROW(6553, Put_mmi_arr_fld),
    MMI_ROW(6554, Put_bp_fld),            MMI_ROW(6555, Put_bp_fld2),
    MMI_ROW(6556, Put_int_to_float),      MMI_ROW(6562, Save_and_force_ignoring_override),
    MMI_ROW(6641, Put_mmi_fld_ignoring_override), MMI_ROW(6642, Put_ignoring_override_refresh),
    MMI_ROW(6668, Put_list_fld),          MMI_ROW(6669, Put_list_bp_fld),
    MMI_ROW(6670, Put_list_bp_fld_direct), MMI_ROW(6671, Put_list_bp_fld_and_refresh),
    MMI_ROW(6672, Put_list_bp_fld_direct_and_refresh), MMI_ROW(6673, Put_list_fld_via_args),
};

}  // namespace

double Display_float_stored(double value, int pnum, const Db_word* words) {
  if (Native_units()) return value;
  int vtype = DT_FLOAT2;
  Db_word work[DB_WORK_WORDS];
  // Copies a full DB_WORK_WORDS words, so the caller's array must be at least that long. The
  // lookup then works on the copy and the caller's words stay unchanged.
  std::memcpy(work, words, sizeof work);
  Db_argsrc src;
  Db_argsrc_init(&src, nullptr, work);
  Db_get_units_src(&vtype, pnum, &src);
  return Unit_cnvrt_in_f(value, vtype);
}

// The parentheses keep a function-like macro of this name from expanding here. The index arguments
// are walked twice, once to find the unit and once to write, and each walk needs its own va_start
// because a consumed va_list cannot be reused.
int (Put_display_float)(double value, int pnum, ...) {
  if (!Native_units()) {
    int vtype = DT_FLOAT2;
    va_list ap;
    va_start(ap, pnum);
    Db_word work[DB_WORK_WORDS];
    Db_argsrc src;
    Db_argsrc_init(&src, &ap, work);
    Db_get_units_src(&vtype, pnum, &src);
    va_end(ap);
    value = Unit_cnvrt_in_f(value, vtype);
  }
  Db_word work[DB_WORK_WORDS];
  va_list ap;
  va_start(ap, pnum);
  float f = static_cast<float>(value);
  int rc = Db_put_core(OP_Gl_putfval, 2, &f, pnum, &ap, work);
  va_end(ap);
  return rc;
}

const Mmi_code_rows Puf_generic_rows = {rows, sizeof rows / sizeof rows[0]};
