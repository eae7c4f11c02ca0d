// Get functions placed next to values: unit labels and the unit symbols in force, the unit of a
// rooftop controller's sensor input, dates stored as seconds since 1970, software versions of
// networked controllers and the time left on a timed manual override.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "kernel/KERNEL.h"

namespace {

using mmi_valreg::R;

// The unit text in force for a value type.
void Unit_text_of_type(int vtype) { Copy_text(R().text, Get_list_phrase(LIS_UNITS, Unit_code_of_type(vtype)), MMI_TEXT_SIZE - 1); }
void Text_of_unit_code(int code) { Copy_text(R().text, Get_list_phrase(LIS_UNITS, code & 0xFF), MMI_TEXT_SIZE - 1); }

// A unit index field: pressure and temperature show the unit the user chose.
void Get_units_index() {
  Get_mmi_fld();
  if (Mmi_whole(R()) == 1) Mmi_set_whole(R(), Db_getval(syst_mmiunits_pres));
  else if (Mmi_whole(R()) == 3) Mmi_set_whole(R(), Db_getval(syst_mmiunits_temp));
}

void Get_units_label() {
  const Variable_field* f = global_v_fld;
  if (!f) return;
  int pos = Field_position(f);
  int code = f->b ? Db_get_units(nullptr, f->p, int(f->b), LDIMLIST, cur_dim, pos) : Db_get_units(nullptr, f->p, LDIMLIST, cur_dim, pos);
  Text_of_unit_code(code);
  Mmi_set_kind(R(), MMI_TEXT);
}

// The unit of the field's parameter at entry k of the screen's point list (count first).
void Get_bp_units_label() {
  const Variable_field* f = global_v_fld;
  if (!f) return;
  int k = Field_position(f);
  int code = 0;
  if (k >= 1 && k <= Db_getval(list_mmi_bp, 1)) code = Db_get_units(nullptr, f->p, BPINDEX, Db_getval(list_mmi_bp, k + 1));
  Text_of_unit_code(code);
  Mmi_set_kind(R(), MMI_TEXT);
}

void Get_temp_symbol() { Unit_text_of_type(DT_F2DEGF); }
void Get_press_symbol() { Unit_text_of_type(DT_F2PSI); }
// A temperature difference in Celsius is shown in kelvin.
void Get_delta_temp_symbol() {
  if (Db_getval(syst_mmiunits_temp) == 3) {
    Unit_text_of_type(DT_F2DEGF);
    return;
  }
  Copy_text(R().text, Get_list_phrase(LIS_UNITS, 4), MMI_TEXT_SIZE - 1);  // the degree sign and 'C'
  if (char* c = std::strrchr(R().text, 'C')) *c = 'K';
}

// The unit of sensor input o (1..8) of the context's rooftop controller, by the input's type.
void Get_RTC_uom() {
  int o = global_v_fld ? global_v_fld->o : 0;
  R().text[0] = '\0';
  if (o < 1 || o > 8) return;
  int t = Db_getval(Si_type_cfg_pnum(o), cur_dim[DK_AH]);
  if (t >= 6 && t <= 8) Unit_text_of_type(DT_F2PCT);
  else if (t == 9) Unit_text_of_type(DT_F2PPM);
  else if ((t >= 1 && t <= 5) || t == 10 || t == 11) Unit_text_of_type(DT_F2DEGF);
}

void Date_time_text(uint32_t secs) {
  Clock_rec c{};
  Secs_to_clock(&c, secs);  // a refused value leaves the all-zero record, shown as it is
  char out[FORMAT_DATE_TIME_MAX];
  Format_date_time(out, &c, 17, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
  Copy_text(R().text, out, MMI_TEXT_SIZE - 1);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_date_time_from_secs_since_1970() {
  Get_mmi_fld();
  Date_time_text(uint32_t(Mmi_whole(R())));
}
// A meter's time stamp, read through the meter's own point or its generic node's.
void Get_date_time_from_secs() {
  if (global_v_fld) global_v_fld->b = uint16_t(Db_getval(emon_is_an_emon, cur_dim[DK_EM]) != 5 ? emon_addr : emgn_addr);
  Get_date_time_from_secs_since_1970();
}

// The version at the end of an identification text ("... 2.31" reads "v2.31"); "v?.??" when the
// text holds none.
void Get_octl_version() {
  Get_mmi_fld();
  char copy[41];
  Copy_text(copy, R().text, 40);
  Mmi_set_kind(R(), MMI_TEXT);
  const int len = int(std::strlen(copy));
  // An empty text (a controller that has not told its version yet) holds no version either.
  std::snprintf(R().text, MMI_TEXT_SIZE, "v?.??");
  const int size = global_v_fld ? Db_text(10, global_v_fld->p) : 0;
  if (len >= size) return;
  int i = len - 1, dots = 0;
  for (; i > 0; --i) {
    if (copy[i] == ' ') break;
    if (copy[i] == '.' && ++dots == 2) break;
  }
  if (i <= 0 || len - (i + 1) > 5) return;
  std::snprintf(R().text, MMI_TEXT_SIZE, "v%s", copy + i + 1);
}

void Get_tqc_version() {
  Get_mmi_fld();
  int32_t v = Mmi_whole(R());
  std::snprintf(R().text, MMI_TEXT_SIZE, "v%d.%02d", v / 100, v % 100);
  Mmi_set_kind(R(), MMI_TEXT);
}

// Time left on timed manual override o while its input is on.
void Get_time_remaining_in_override() {
  int o = global_v_fld ? global_v_fld->o : 0;
  uint8_t on = 0;
  if (o >= 1 && o <= 16 && Db_agetb(&on, digi_current_value, movr_oi_index, o) && on &&
      Db_getval(movr_timed_override_enable, o)) {
    int t = Db_getval(movr_timer_remaining, o) & 0xFFFF;
    std::snprintf(R().text, MMI_TEXT_SIZE, "%02d:%02d:%02d", t / 3600, t % 3600 / 60, t % 60);
  } else {
    Copy_text(R().text, Get_phrase(FPH_N_A_2366), MMI_TEXT_SIZE - 1);
  }
  Mmi_set_kind(R(), MMI_TEXT);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6149, Get_units_index),
    MMI_ROW(6150, Get_units_label),
    MMI_ROW(6151, Get_bp_units_label),
    MMI_ROW(6152, Get_temp_symbol),
    MMI_ROW(6153, Get_delta_temp_symbol),
    MMI_ROW(6154, Get_press_symbol),
    MMI_ROW(6155, Get_date_time_from_secs_since_1970),
    MMI_ROW(6156, Get_date_time_from_secs),
    MMI_ROW(6157, Get_octl_version),
    MMI_ROW(6158, Get_tqc_version),
    MMI_ROW(6159, Get_time_remaining_in_override),
    MMI_ROW(6282, Get_RTC_uom),
};
}  // namespace

const Mmi_code_rows Gef_units_rows = {rows, sizeof rows / sizeof rows[0]};
