// Site lists of the configuration screens: the input conversion factors (name, unit, input volts and
// the output values they map to), with the unit choices and the write of an output value in the
// unit the user sees.
#include <cstdio>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr int Factors = 10, Unit_positions = 18;

int32_t sitelists_at(int pnum) {
  const int32_t v = Db_getval(pnum);
  return Db_last_status == AOK ? v : 0;
}
int32_t sitelists_at(int pnum, int i) {
  const int32_t v = Db_getval(pnum, i);
  return Db_last_status == AOK ? v : 0;
}
// The unit a factor's unit code shows: pressure, temperature and light in the display unit in use.
int shown_unit(int u) {
  if (u == 1) return int(sitelists_at(syst_mmiunits_pres));
  if (u == 3) return int(sitelists_at(syst_mmiunits_temp));
  if (u == 20) return int(sitelists_at(syst_mmiunits_lite));
  return u;
}
// The unit codes the list offers, by position: none, pressure, temperature, the units 5 to 14,
// then 21 to 24, with light (stored as 20, shown in the light unit in use) where option list 4499
// has the light unit in use: before lpm for foot-candles, after RPM for lux. The quantities are
// stored by their first unit (1, 3, 20) and shown in the display unit in use.
int offered_units(int* out) {
  int n = 0;
  out[n++] = 0;
  out[n++] = 1;
  out[n++] = 3;
  for (int u = 5; u <= 14; ++u) out[n++] = u;
  const bool lux = sitelists_at(syst_mmiunits_lite) == 25;
  if (!lux) out[n++] = 20;
  for (int u = 21; u <= 24; ++u) out[n++] = u;
  if (lux) out[n++] = 20;
  return n;
}
// The quantity a unit code stands for, as the list offers it (bar as pressure, °C as temperature,
// lux as light).
int quantity_of(int u) { return u == 2 ? 1 : u == 4 ? 3 : u == 25 ? 20 : u; }
}  // namespace

int Conversion_unit_at(int position) {
  int units[Unit_positions];
  const int n = offered_units(units);
  return position >= 0 && position < n ? units[position] : -1;
}

int Conversion_unit_position(int unit) {
  int units[Unit_positions];
  const int n = offered_units(units);
  for (int p = 0; p < n; ++p)
    if (units[p] == quantity_of(unit)) return p;
  return 0;
}

// The units a conversion factor may have: option list 4499 without the units of the other display
// system and without items 15 to 19, in the order the list holds them.
void Unit_choices(Line_record*, Phrase_list_item* item) {
  int units[Unit_positions];
  const int n = offered_units(units);
  item->count = uint16_t(n);
  item->first = 0;
  item->mapped = 0;
  for (int p = 0; p < n; ++p)
    Copy_text(item->texts[p], Get_list_phrase(LIS_UNITS, shown_unit(units[p])), int(sizeof item->texts[p]) - 1);
}


// The conversion factors: their count, then per factor its name, unit, input range and output range.
int Build_conversion_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  int i = 0;
  char value[80];
  const int32_t count = sitelists_at(mis_conv_count);
  std::snprintf(value, sizeof value, "%d", int(count));
  Add_menu_line(lines, i++, table, Get_phrase(FPH_No_of_conversions), value, "", EF_Line_put_value, IT_NONE, 0, 0, 6,
                mis_conv_count, 0, 0, 1, 1, count, 0.0, 0, Factors, 0, ctx, 0, Auth_points);
  for (int k = 1; k <= count && k <= Factors && i < 395; ++k) {
    char name[DB_REQ_TEXT] = "";
    Db_gets(name, mis_conv_name, k);
    Add_menu_line(lines, i++, table, name, name, "", EF_Line_put_value_at, IT_NONE, 0, 0, 0, mis_conv_name, uint16_t(k), 0,
                  1, 1, 0, 0.0, 0, 0, 0, ctx, 0, Auth_points);
    const int u = int(sitelists_at(mis_conv_dbunits, k));
    char units[40];
    Copy_text(units, Get_list_phrase(LIS_UNITS, shown_unit(u)), int(sizeof units) - 1);
    Add_menu_line(lines, i++, table, Get_phrase(FPH_Units), units, "", EF_Line_put_conversion_units, IT_Unit_choices,
                  LIS_UNITS, 0, 5, mis_conv_dbunits, uint16_t(k), 0, 1, 1, Conversion_unit_position(u), 0.0, 0, 25, 1, ctx, 0,
                  Auth_points);
    struct Volts {
      uint16_t phrase;
      int pnum;
    };
    for (const Volts& in : {Volts{FPH_Minimum_input, mis_conv_min_vdc}, Volts{FPH_Maximum_input, mis_conv_max_vdc}}) {
      const float f = Db_getfval(in.pnum, k);
      std::snprintf(value, sizeof value, "%0.1fV", double(f));
      Add_menu_line(lines, i++, table, Get_phrase(in.phrase), value, "", EF_Line_put_value_at, IT_NONE, 0, 0, 7,
                    uint16_t(in.pnum), uint16_t(k), 0, 1, 0, 0, double(f), -32768, 32767, 1, ctx, 0, Auth_points);
    }
    for (const Volts& out : {Volts{FPH_Minimum_output, mis_conv_min_value}, Volts{FPH_Maximum_output, mis_conv_max_value}}) {
      Line_record raw{};
      raw.pnum = uint16_t(out.pnum);
      raw.bnum = mis_conv_dbunits;
      raw.over = uint16_t(k);
      raw.context = ctx;
      Line_get_raw_limits(&raw);
      const bool whole = raw.type == 256;
      if (whole)
        std::snprintf(value, sizeof value, "%d %s", int(raw.ival), units);
      else
        std::snprintf(value, sizeof value, "%0.1f %s", raw.fval, units);
      Add_menu_line(lines, i++, table, Get_phrase(out.phrase), value, "", EF_Line_put_conversion_limit, IT_NONE, 0, 0,
                    whole ? 6 : 7, uint16_t(out.pnum), mis_conv_dbunits, uint16_t(k), 1, 0, raw.ival, raw.fval, -32768,
                    32767, 1, ctx, 0, Auth_points);
    }
  }
  return i;
}
