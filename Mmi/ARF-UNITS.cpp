// Sublists that narrow an option-list field to some of its values: the enabled or disabled
// languages, the history scroll rates from the one in force, the dehumidification types a rooftop
// controller knows, and the unit choices that follow the display's pressure and temperature units.
// Each fills sublist_val/sublist_len in the order the operator sees and installs the generator
// that offers those values.
#include <initializer_list>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {


void Offer(std::initializer_list<int32_t> values) {
  sublist_len = 0;
  for (int32_t v : values) sublist_val[sublist_len++] = v;
  dynlist_func = Sublist_values_gen;
}
void Add_sublist_value(int32_t v) {
  if (sublist_len < 255) sublist_val[sublist_len++] = v;
}

// ---- Languages (positions of the language list; LANG_NONE for none) ---------------------------------------
bool Enabled(int pos) { return Db_getval(syst_lang_enabl, pos + 1) != 0; }
// The position of the k-th (0-based) enabled language.
int Enabled_language_at(int k) {
  for (int pos = 0; pos < LANG_COUNT; ++pos)
    if (Enabled(pos) && k-- == 0) return pos;
  return LANG_NONE;
}
// The positions whose enable flag equals `enabled`, and `also`, in table order.
void Add_languages(bool enabled, int also) {
  for (int pos = 0; pos < LANG_COUNT; ++pos)
    if (Enabled(pos) == enabled || pos == also) Add_sublist_value(pos);
}

void Sublist_disabled_langs() {
  const Variable_field* f = global_v_fld;
  int b = f->o == 0 ? LANG_NONE : Enabled_language_at(f->o - 1);
  sublist_len = 0;
  Add_sublist_value(LANG_NONE);
  Add_languages(false, b);
  dynlist_func = Sublist_values_gen;
}

void Sublist_enabled_langs() {
  const Variable_field* f = global_v_fld;
  sublist_len = 0;
  dynlist_func = Sublist_values_gen;
  if (f->o == 0 && f->p == 0) {
    for (int pos = 0; pos < LANG_COUNT; ++pos) Add_sublist_value(pos);
    return;
  }
  int v = Mmi_display_language;
  if (f->o) {
    v = Db_getval(f->p, LDIMLIST, cur_dim, int(f->o));
    if (v < 0 || v >= LANG_COUNT) v = 0;
  }
  Add_languages(true, v);
}

// ---- History scroll rates, dehumidification, units ----------------------------------------------------------
void Limit_hist_scroll_rates() {
  const Phrase_list* list = Get_list_record(LIS_SCROLL_RATE);
  int rate = Db_getval(hist_disp_display_rate);
  sublist_len = 0;
  dynlist_func = Sublist_values_gen;
  if (!list) return;
  for (int k = 0; k < list->count - rate; ++k) Add_sublist_value(list->first + rate + k);
}

void Limit_RTC_dehum_type() {
  if (Eval_cond_code(VIF_RTC_config)) return Offer({0, 1});
  global_v_fld->t = FT_LI;
}

void Sublist_pressure() { Offer({1, 2}); }
void Sublist_temperature() { Offer({3, 4}); }

// Every unit but the pressure and temperature units the display does not use and the units 15 to
// 19 (the second temperature pair and the time units).
void Sublist_mmiunits() {
  int pres = Db_getval(syst_mmiunits_pres), temp = Db_getval(syst_mmiunits_temp);
  sublist_len = 0;
  for (int u = 0; u <= 25; ++u) {
    if ((u == 1 || u == 2) && u != pres) continue;
    if ((u == 3 || u == 4) && u != temp) continue;
    if (u >= 15 && u <= 19) continue;
    Add_sublist_value(u);
  }
  dynlist_func = Sublist_values_gen;
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(7847, Sublist_disabled_langs), MMI_ROW(7848, Sublist_enabled_langs),
    MMI_ROW(7917, Limit_hist_scroll_rates), MMI_ROW(7918, Limit_RTC_dehum_type),
    MMI_ROW(7919, Sublist_pressure),       MMI_ROW(7920, Sublist_temperature),
    MMI_ROW(7921, Sublist_mmiunits),
};

}  // namespace

const Mmi_code_rows Arf_units_rows = {rows, sizeof rows / sizeof rows[0]};
