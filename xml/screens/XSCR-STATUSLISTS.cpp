// Status tabs of the miscellaneous points, rail heat controllers and leak detectors: read-only lists
// of the live state of the object's points. The name and value texts come from the status
// formatters of the XML module.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr int Misc_items = 255, Shunt_relays = 2;
constexpr int Kind_analog = 2;
constexpr int Leak_type_zoned = 1;

// Appends one line at index *i and advances *i, so after the last call the caller's i is the
// number of lines built. EF_NONE and IT_NONE go into every line, which keeps these lists
// display-only. It does not check the capacity of lines; loops that can run long must test i
// themselves.
void status_line(Line_record* lines, int* i, const Menu_table* table, const char* label, const char* value,
                 uint16_t pnum, uint16_t over, uint8_t refresh, int32_t* ctx, uint32_t auth) {
  Add_menu_line(lines, (*i)++, table, label, value, "", EF_NONE, IT_NONE, 0, 0, 0, pnum, 0, over, 0, refresh, 0, 0.0, 0,
                0, 0, ctx, 0, auth);
}

// Db_last_status belongs to the latest database call, so it has to be tested before another read.
// A failed read or a negative count gives 0, and a larger count is cut to max: 300 with a max of
// 255 gives 255.
int statuslists_count_of(int pnum, int max) {
  const int32_t n = Db_getval(pnum);
  if (Db_last_status != AOK || n < 0) return 0;
  return n > max ? max : n;
}

// The miscellaneous points of one family: the head, then each point's name with its values.
struct Misc_family {
  int count_pnum;
  // Goes into each item's line together with the item number; the head line carries 0 for both.
  uint16_t pnum;
  char* (*name)(char*, int);
  void (*head)(char* out, int size);
  // out must hold Xml_text_max characters whatever size says, because the input family's formatter
  // ignores size and hands out straight to Misc_input_state.
  void (*value)(char* out, int size, int item);
};

int build_misc(const Misc_family& f, const Menu_table* table, int32_t* ctx, Line_record* lines) {
  const int n = statuslists_count_of(f.count_pnum, Misc_items);
  // Without points the list is empty, with no head line either.
  if (n == 0) return 0;
  int i = 0;
  char head[Xml_text_max];
  f.head(head, sizeof head);
  status_line(lines, &i, table, Get_phrase(FPH_Name), head, 0, 0, 0, ctx, Auth_points);
  // Items count from 1, while i already includes the head: 3 points give 4 lines. The test on i
  // ends the list at Scr_lines_written_max lines, head included.
  for (int item = 1; item <= n && i < Scr_lines_written_max; ++item) {
    // Both buffers start empty on each pass, so text of the previous item cannot carry over into
    // this line.
    char name[Xml_text_max] = "", value[Xml_text_max] = "";
    f.name(name, item);
    f.value(value, sizeof value, item);
    status_line(lines, &i, table, name, value, f.pnum, uint16_t(item), 1, ctx, Auth_points);
  }
  return i;
}

// The name and state ("Off"/"On") of the digital point a point parameter of the detector refers to.
void digital_point_line(char* label, char* value, int point) {
  // label and value must each hold Xml_text_max characters. A point of 0 or less is not looked up
  // and shows as a blank name with the "Off" phrase.
  char name[DB_MAX_ELEM_SIZE + 1] = "";
  if (point > 0) Db_gets(name, digi_name, BPINDEX, point);
  Copy_text(label, name[0] ? name : " ", Xml_text_max - 1);
  const int32_t on = point > 0 ? Db_getval(digi_current_value, BPINDEX, point) : 0;
  Copy_text(value, Get_list_phrase(LIS_OFF_ON, on != 0 ? 1 : 0), Xml_text_max - 1);
}
}  // namespace

// Types 521..524: relays, on/off inputs, sensors and variable outputs.
int Build_misc_relay_status_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  // The lambdas capture nothing, so they convert to the plain function pointers of Misc_family and
  // the table can be static.
  static const Misc_family f = {
      mis_ro_count, mis_ro, Misc_relay_name,
      [](char* out, int size) {
        // The widths must match those of the row format below, or the heads no longer stand over
        // their columns. They pad but do not cut: a text longer than 10 characters pushes the
        // following columns right.
        std::snprintf(out, size_t(size), "%-10s%-10s%s", Get_phrase(FPH_Input), Get_phrase(FPH_Output), Get_phrase(FPH_Delay));
      },
      [](char* out, int size, int item) {
        char input[Xml_text_max] = "", state[Xml_text_max] = "", delay[Xml_text_max] = "";
        // The input column shows the value of the point that the relay's mis_ro_oi_control_point
        // refers to, not a state of the relay itself.
        Bdpt_value_text(input, mis_ro_oi_control_point, item);
        Misc_relay_state(state, item);
        Misc_relay_delay_text(delay, item);
        std::snprintf(out, size_t(size), "%-10s%-10s%s", input, state, delay);
      }};
  return build_misc(f, t, ctx, lines);
}
int Build_misc_input_status_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  static const Misc_family f = {
      mis_oi_count, mis_oi, Misc_input_name,
      [](char* out, int size) { std::snprintf(out, size_t(size), "%s", Get_phrase(FPH_Status)); },
      [](char* out, int, int item) { Misc_input_state(out, item); }};
  return build_misc(f, t, ctx, lines);
}
int Build_misc_sensor_status_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  static const Misc_family f = {
      mis_si_count, mis_si, Misc_sensor_name,
      [](char* out, int size) {
        std::snprintf(out, size_t(size), "%-18s%s", Get_phrase(FPH_Current), Get_phrase(FPH_Input));
      },
      [](char* out, int size, int item) {
        char current[Xml_text_max] = "", input[Xml_text_max] = "";
        Misc_sensor_state(current, item);
        Misc_sensor_value_text(input, item);
        std::snprintf(out, size_t(size), "%-18s%s", current, input);
      }};
  return build_misc(f, t, ctx, lines);
}
int Build_misc_vo_status_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  static const Misc_family f = {
      mis_vo_count, mis_vo, Misc_var_out_name,
      [](char* out, int size) {
        std::snprintf(out, size_t(size), "%-18s%s", Get_phrase(FPH_Sensor), Get_phrase(FPH_Output));
      },
      [](char* out, int size, int item) {
        char sensor[Xml_text_max] = "", output[Xml_text_max] = "";
        Bdpt_value_text(sensor, mis_vo_si_control_point, item);
        Misc_var_out_state(output, item);
        std::snprintf(out, size_t(size), "%-18s%s", sensor, output);
      }};
  return build_misc(f, t, ctx, lines);
}

// Type 525: the rail heat controller's temperature and humidity sensors and its relay. The
// controller holds one relay point, shown once while it has relays.
int Build_rail_status_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  // A missing context counts as rail 0, which the range check turns into an empty list.
  const int rail = ctx ? int(ctx[DK_RAIL]) : 0;
  if (rail < 1 || rail > REFR_RAIL_RELAYS) return 0;
  int i = 0;
  for (uint16_t pnum : {uint16_t(rail_temperature), uint16_t(rail_humidity)}) {
    const int32_t point = Db_getval(pnum, rail);
    // A sensor whose reference cannot be read or names no point is left out, and the next line
    // takes its place.
    if (Db_last_status != AOK || point <= 0) continue;
    char name[DB_MAX_ELEM_SIZE + 1] = "", value[Xml_text_max] = "", label[Xml_text_max];
    Db_gets(name, anlg_name, BPINDEX, int(point));
    // The status byte is asked for by the point itself, the value text by the parameter that holds
    // the reference and the rail's index. A status of 0 shows the offline phrase instead of a
    // value.
    if (Bdpt_status_byte(Kind_analog, int(point)) == 0) Copy_text(value, Get_phrase(FPH_OffLn), sizeof value - 1);
    else Bdpt_value_text(value, pnum, rail);
    // Name and value share the label, with the name padded to 16 characters, so the line's own
    // value text stays empty.
    Fit_format(label, sizeof label, " %-*s%s", 16, name, value);
    status_line(lines, &i, table, label, "", pnum, 0, 1, ctx, Auth_refrigeration);
  }
  if (Db_getval(rail_relay_count, rail) <= 0) return 0;
  char text[Xml_text_max] = "";
  Rail_heat_line(text, rail);
  status_line(lines, &i, table, text, "", rail_heat_relay, 1, 1, ctx, Auth_refrigeration);
  return i;
}

// Type 526: the leak detector's refrigerant, alarm and shunt relays and, for a zoned detector, its
// system-error input and the level of each monitored zone.
int Build_leak_status_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const int d = ctx ? int(ctx[DK_LEAK]) : 0;
  if (d < 1 || d > REFR_LEAK_DETECTORS) return 0;
  int i = 0;
  char label[Xml_text_max], value[Xml_text_max];
  status_line(lines, &i, table, Get_phrase(FPH_Refrigerant), Get_list_phrase(LIS_REFRIGERANT, Db_getval(glob_leak_refrig_type, d)),
              glob_leak_refrig_type, 0, 0, ctx, Auth_points);
  if (Db_getval(glob_leak_alarm_relay_enable, d)) {
    digital_point_line(label, value, Db_getval(glob_leak_alarm_relay, d));
    status_line(lines, &i, table, label, value, glob_leak_alarm_relay, 0, 0, ctx, Auth_points);
  }
  const int shunts = Db_getval(glob_leak_num_of_shunt_relay, d);
  // The stored count is capped at Shunt_relays: a count of 3 still gives two lines, and 0 gives
  // none.
  for (int s = 1; s <= shunts && s <= Shunt_relays; ++s) {
    digital_point_line(label, value, Db_getval(glob_leak_shunt_relay, d, s));
    status_line(lines, &i, table, label, value, glob_leak_shunt_relay, uint16_t(s), 0, ctx, Auth_points);
  }
  // Detectors of another type end here, since the system-error input and the zones are listed for
  // zoned ones only.
  if (Db_getval(glob_leak_type, d) != Leak_type_zoned) return i;
  // Two similar names: glob_leak_system_error decides whether the line shows, glob_leak_sys_error
  // holds the point it shows.
  if (Db_getval(glob_leak_system_error, d)) {
    digital_point_line(label, value, Db_getval(glob_leak_sys_error, d));
    status_line(lines, &i, table, label, value, glob_leak_sys_error, 0, 0, ctx, Auth_points);
  }
  for (int z = 1; z <= REFR_LEAK_ZONES && i < Scr_lines_written_max; ++z) {
    // Skipped zones leave no gap, but each line keeps its real zone number: with only zones 2 and
    // 5 monitored, two adjacent lines carry 2 and 5.
    if (!Db_getval(glob_leak_monitor_zone, d, z)) continue;
    char name[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(name, glob_zone_name, d, z);
    // The cast drops the fraction rather than rounding, so a level of 12.9 shows as 12.
    std::snprintf(value, sizeof value, "%d %s", int(Db_getfval(glob_leak_zone_ppm, d, z)), Get_phrase(FPH_ppm));
    status_line(lines, &i, table, name[0] ? name : " ", value, glob_leak_zone_ppm, uint16_t(z), 0, ctx, Auth_points);
  }
  return i;
}
