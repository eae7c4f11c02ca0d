// Site lists of the configuration screens: the input conversion factors (name, unit, input volts and
// the output values they map to), with the unit choices and the write of an output value in the
// unit the user sees.
#include <cstdio>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr uint16_t List_units = 4499;
constexpr uint16_t Phrase_conversions = 2438, Phrase_units = 3690, Phrase_min_input = 2270, Phrase_max_input = 2202,
                   Phrase_min_output = 2275, Phrase_max_output = 2204;
constexpr uint32_t Auth_points = 32;
constexpr int Factors = 10, Unit_positions = 18;

int32_t at(int pnum) {
  const int32_t v = Db_getval(pnum);
  return Db_last_status == AOK ? v : 0;
}
int32_t at(int pnum, int i) {
  const int32_t v = Db_getval(pnum, i);
  return Db_last_status == AOK ? v : 0;
}
// The unit a factor's unit code shows: pressure, temperature and light in the display unit in use.
int shown_unit(int u) {
  if (u == 1) return int(at(syst_mmiunits_pres));
  if (u == 3) return int(at(syst_mmiunits_temp));
  if (u == 20) return int(at(syst_mmiunits_lite));
  return u;
}
// The unit code at choice position p, as the unit write takes the position.
int unit_at_position(int p) {
  if (p <= 1) return p;
  if (p == 2) return 3;
  if (p <= 12) return p + 2;
  const int32_t light = at(syst_mmiunits_lite);
  if (light == 20) return p + 7;
  if (light == 25 && p == 17) return 20;
  return p + 8;
}
// The choice position of a unit code.
int position_of_unit(int u) { return u > 19 ? u - 7 : u > 3 ? u - 2 : u > 1 ? u - 1 : u; }
}  // namespace

// The units a conversion factor may have: option list 4499 without the units of the other display
// system and without items 15 to 19.
void Unit_choices(Line_record*, Phrase_list_item* item) {
  item->count = Unit_positions;
  item->first = 0;
  item->mapped = 0;
  for (int p = 0; p < Unit_positions; ++p)
    Copy_text(item->texts[p], Get_list_phrase(List_units, shown_unit(unit_at_position(p))), int(sizeof item->texts[p]) - 1);
}


// The conversion factors: their count, then per factor its name, unit, input range and output range.
int Build_conversion_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  int i = 0;
  char value[80];
  const int32_t count = at(mis_conv_count);
  std::snprintf(value, sizeof value, "%d", int(count));
  Add_menu_line(lines, i++, table, Get_phrase(Phrase_conversions), value, "", EF_Line_put_value, IT_NONE, 0, 0, 6,
                mis_conv_count, 0, 0, 1, 1, count, 0.0, 0, Factors, 0, ctx, 0, Auth_points);
  for (int k = 1; k <= count && k <= Factors && i < 395; ++k) {
    char name[DB_REQ_TEXT] = "";
    Db_gets(name, mis_conv_name, k);
    Add_menu_line(lines, i++, table, name, name, "", EF_Line_put_value_at, IT_NONE, 0, 0, 0, mis_conv_name, uint16_t(k), 0,
                  1, 1, 0, 0.0, 0, 0, 0, ctx, 0, Auth_points);
    const int u = int(at(mis_conv_dbunits, k));
    char units[40];
    Copy_text(units, Get_list_phrase(List_units, shown_unit(u)), int(sizeof units) - 1);
    Add_menu_line(lines, i++, table, Get_phrase(Phrase_units), units, "", EF_Line_put_conversion_units, IT_Unit_choices,
                  List_units, 0, 5, mis_conv_dbunits, uint16_t(k), 0, 1, 1, position_of_unit(u), 0.0, 0, 25, 1, ctx, 0,
                  Auth_points);
    struct Volts {
      uint16_t phrase;
      int pnum;
    };
    for (const Volts& in : {Volts{Phrase_min_input, mis_conv_min_vdc}, Volts{Phrase_max_input, mis_conv_max_vdc}}) {
      const float f = Db_getfval(in.pnum, k);
      std::snprintf(value, sizeof value, "%0.1fV", double(f));
      Add_menu_line(lines, i++, table, Get_phrase(in.phrase), value, "", EF_Line_put_value_at, IT_NONE, 0, 0, 7,
                    uint16_t(in.pnum), uint16_t(k), 0, 1, 0, 0, double(f), -32768, 32767, 1, ctx, 0, Auth_points);
    }
    for (const Volts& out : {Volts{Phrase_min_output, mis_conv_min_value}, Volts{Phrase_max_output, mis_conv_max_value}}) {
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
