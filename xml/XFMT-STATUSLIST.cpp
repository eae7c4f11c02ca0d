// The line lists of the status pages: refrigeration (racks, suction groups with their drives and
// circuits), HVAC units, miscellaneous objects (meters, rail heat, miscellaneous points, leak
// detectors) and lighting (zones with their relays, dimmers and panel breakers). Each line carries
// its object, its kind and its alarm indicator; the texts come from the status formatters.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"

// The offsets are checked when compiling, so a change to Status_line that moves text, kind or
// alarm, or alters the record size, stops the build here.
static_assert(sizeof(Status_line) == 92, "status line record");
static_assert(offsetof(Status_line, text) == 6 && offsetof(Status_line, kind) == 80 &&
                  offsetof(Status_line, alarm) == 88,
              "status line fields");

namespace {
// Highest values of the 1-based drive, panel and breaker numbers in the loops below. Both breaker
// scans share Panel_breakers, so one zone costs 8 * 42 + 5 * 42 = 546 lookups.
constexpr int Drives = 3, Panels = 8, Panel_breakers = 42, Cutler_panels = 5;

// Appends lines to a list of at most Status_lines_max.
struct Builder {
  // The caller's array, not owned; it needs room for Status_lines_max records.
  Status_line* lines;
  // Both the number of lines written and the index of the next free one; the list functions return
  // it.
  int count = 0;
  // The next line, or null when the list is full.
  Status_line* add(int kind, int object, int sub1, int sub2, int alarm) {
    // Further lines are dropped without an error: the callers' loops run on, but count stays at
    // the maximum.
    if (count >= Status_lines_max) return nullptr;
    Status_line* l = &lines[count++];
    // The caller's array may hold an earlier list, so whatever is not set below must read as zero.
    std::memset(l, 0, sizeof *l);
    l->object = uint16_t(object);
    l->sub1 = uint16_t(sub1);
    l->sub2 = uint16_t(sub2);
    l->kind = uint8_t(kind);
    // Reduced to 0 or 1 before narrowing; a plain cast would turn an alarm value of 256 into 0.
    l->alarm = uint8_t(alarm != 0);
    return l;
  }
  // A line "name value units" with the value at column 17 (16 and a leading blank for a sub-object),
  // " OffLn" after the value while the object is off line.
  void line(int kind, int object, int sub1, int sub2, int alarm, bool sub_object, const char* name,
            const char* value, const char* units, bool offline) {
    Status_line* l = add(kind, object, sub1, sub2, alarm);
    if (!l) return;
    // A sub-object's leading blank counts as used. For a six-letter name the pad is 16 - 6 = 10,
    // or 15 - 7 = 8 for a sub-object, which puts the value at offset 16 or 15.
    int used = int(std::strlen(name)) + (sub_object ? 1 : 0), column = sub_object ? 15 : 16;
    // Never negative, because %*s takes a negative width as left-justified and would still print
    // blanks. A name that fills the column gets no pad, and the value follows it directly.
    int pad = column > used ? column - used : 0;
    char off[Xml_text_max] = "";
    if (offline) std::snprintf(off, sizeof off, " %s", Get_phrase(FPH_OffLn));
    std::snprintf(l->text, sizeof l->text, sub_object ? " %s%*s%s%s%s" : "%s%*s%s%s%s", name, pad, "", value, off,
                  units);
  }
  // A line whose text a formatter made whole.
  void text(int kind, int object, int sub1, int sub2, int alarm, const char* text) {
    // The text goes through "%s" so that a percent sign in a name is not read as a format.
    if (Status_line* l = add(kind, object, sub1, sub2, alarm)) Fit_format(l->text, sizeof l->text, "%s", text);
  }
};

// A status byte of zero counts as off line.
bool node_offline(int node) { return Bdpt_status_byte(16, node) == 0; }
// " unit" for a line's units part, "" without a unit.
void units_part(char* out, const char* units) {
  // A single blank is also taken as no unit, so the line does not end in stray blanks. The out
  // buffer must hold Xml_text_max bytes.
  if (units[0] && std::strcmp(units, " ") != 0) std::snprintf(out, Xml_text_max, " %s", units);
  else out[0] = '\0';
}
}  // namespace

int Status_list_refrigeration(Status_line* lines) {
  Builder b{lines};
  // Reused for every line, since line() copies them into the record. They are separate because one
  // call fills name and value in no fixed order, and units is the source when u is printed.
  char name[Xml_text_max], value[Xml_text_max], units[Xml_text_max], u[Xml_text_max];
  int racks = Db_getval(refr_num_of_racks);
  for (int rk = 1; rk <= racks && rk <= 12; rk++)
    b.line(SK_RACK, rk, 0, 0, Rack_point_alarm(rk), false, Rack_name_text(name, rk), Rack_status_text(value, rk), "",
           false);
  int groups = Db_getval(refr_num_of_sctn_groups);
  for (int g = 1; g <= groups && g <= 12; g++) {
    int pack = Db_getval(rfgn_pack, g);
    units_part(u, Sg_pressure_units_text(units, g, false));
    // A nonzero pack both selects the kind and serves as the node number; a group without one
    // never has its node status looked up.
    b.line(pack ? SK_PACK : SK_GROUP, g, 0, 0, Sg_point_alarm(g), false, Sg_description_text(name, g),
           Sg_suction_text(value, g), u, pack != 0 && node_offline(pack));
    for (int d = 1; d <= Drives; d++) {
      int drive = Db_getval(rfgn_drive, g, d);
      // An empty slot is skipped but not closed up: with drives in slots 1 and 3 the lines carry
      // sub1 1 and 3.
      if (drive == 0) continue;
      units_part(u, Drive_hz_units_text(units, g, d, false));
      b.line(SK_DRIVE, g, d, 0, Drive_point_alarm(g, d), true, Drive_name_text(name, g, d),
             Drive_motor_hz_text(value, g, d), u, node_offline(drive));
    }
    int circuits = Db_getval(rfct_num_of_circuits, g);
    for (int ct = 1; ct <= circuits && ct <= REFR_CIRCUITS; ct++) {
      // Type 0 gives one line, with sub2 fixed at 1; type 6 gives one for each case that has a
      // node address. Other types add no line.
      int type = Db_getval(rfct_type, g, ct);
      if (type == 0) {
        units_part(u, Circuit_temp_units_text(units, g, ct, 1, false));
        b.line(SK_CIRCUIT, g, ct, 1, Circuit_point_alarm(g, ct, 1), true, Circuit_name_text(name, g, ct, 1, true),
               Circuit_temp_text(value, g, ct, 1), u, false);
      } else if (type == 6) {
        for (int ca = 1; ca <= REFR_CASES; ca++) {
          int node = Db_getval(rfgn_addr, g, ct, ca);
          if (node == 0) continue;
          units_part(u, Circuit_temp_units_text(units, g, ct, ca, false));
          b.line(SK_CASE_CONTROLLER, g, ct, ca, Circuit_point_alarm(g, ct, ca), true,
                 Circuit_name_text(name, g, ct, ca, false), Circuit_temp_text(value, g, ct, ca), u, node_offline(node));
        }
      }
    }
  }
  return b.count;
}

int Status_list_hvac(Status_line* lines) {
  Builder b{lines};
  char name[Xml_text_max], value[Xml_text_max], units[Xml_text_max], u[Xml_text_max];
  int n = Db_getval(hvac_num_of_ahu);
  for (int unit = 1; unit <= n && unit <= 25; unit++) {
    // Only method 7 has a node address to read; for the rest node stays 0 and the off-line test is
    // short-circuited.
    int method = Db_getval(hvac_cntl_mthd, unit), node = method == 7 ? Db_getval(hvgn_addr, unit) : 0;
    units_part(u, Temp_units_text(units));
    b.line(method == 7 ? SK_HVAC_CONTROLLER : SK_HVAC, unit, 0, 0, Ahu_point_alarm(unit), false,
           Ahu_name_text(name, unit), Ahu_temp_text(value, unit), u, method == 7 && node_offline(node));
  }
  return b.count;
}

int Status_list_misc(Status_line* lines) {
  // Clears the whole array, so records past the returned count are zero too.
  std::memset(lines, 0, sizeof(Status_line) * Status_lines_max);
  Builder b{lines};
  char t[Xml_text_max];
  int meters = Db_getval(emon_num_of_meters);
  for (int m = 1; m <= meters && m <= 80; m++) {
    Meter_kw_text(t, m, nullptr, nullptr);
    b.text(SK_METER, m, 0, 0, Meter_alarm(m), t);
  }
  for (int r = 1; r <= REFR_RAIL_RELAYS; r++)
    if (Db_getval(rail_relay_count, r) > 0) b.text(SK_RAIL_HEAT, r, 0, 0, Rail_heat_point_alarm(r), Rail_heat_status_line(t, r));
  // The miscellaneous points in use, by family: the parameter, its count and its line.
  struct Family {
    int kind, pnum, count_pnum;
    char* (*line)(char*, int);
  };
  // The table order is the order of the families in the list.
  const Family families[] = {{SK_MISC_RELAY, mis_ro, mis_ro_count, Misc_relay_line},
                             {SK_MISC_INPUT, mis_oi, mis_oi_count, Misc_input_line},
                             {SK_MISC_SENSOR, mis_si, mis_si_count, Misc_sensor_line},
                             {SK_MISC_VAR_OUT, mis_vo, mis_vo_count, Misc_var_out_line}};
  for (const Family& f : families) {
    int count = Db_getval(f.count_pnum);
    // No fixed cap on i here; add() is what keeps a large count inside the array.
    for (int i = 1; i <= count; i++) b.text(f.kind, i, 0, 0, Misc_point_alarm(f.pnum, i), f.line(t, i));
  }
  int detectors = Db_getval(glob_leak_number_of_detectors);
  for (int d = 1; d <= detectors; d++) b.text(SK_LEAK, d, 0, 0, Leak_point_alarm(d), Leak_detector_line(t, d, 0));
  return b.count;
}

int Status_list_lighting(Status_line* lines) {
  Builder b{lines};
  char t[Xml_text_max];
  int zones = Db_getval(lite_num_of_zones);
  for (int z = 1; z <= zones && z <= 25; z++) {
    b.text(SK_ZONE, z, 0, 0, Lighting_zone_alarm(z), Lighting_line_text(t, 0xFF, z, 0, 0, true, nullptr, nullptr));
    for (int r = 1; r <= 6; r++) {
      int relay = Db_getval(lite_zone_relays, z, r);
      if (relay == 0) continue;
      bool online = Bdpt_status_byte(1, relay) != 0;
      // sub1 is the relay's slot in the zone, 1 to 6, not the relay number, which serves only for
      // the status lookup.
      b.text(SK_ZONE_RELAY, z, r, 0, 0, Lighting_line_text(t, 1, z, 0, r, online, nullptr, nullptr));
    }
    int dimmer = Db_getval(lite_dimmer, z);
    if (dimmer != 0)
      b.text(SK_DIMMER, z, 0, 0, 0, Lighting_line_text(t, 3, z, 0, 0, Bdpt_status_byte(3, dimmer) != 0, nullptr, nullptr));
    // The breakers of the two networked panel families that switch this zone.
    for (int p = 1; p <= Panels; p++)
      for (int k = 1; k <= Panel_breakers; k++)
        if (Db_getval(lite_powerlink_zone, p, k) == z)
          b.text(SK_BREAKER, z, p, k, 0, Lighting_line_text(t, 7, z, p, k, true, nullptr, nullptr));
    // As in the scan above, sub1 is the panel and sub2 the breaker. Zones start at 1, so a breaker
    // whose zone is 0 matches none.
    for (int p = 1; p <= Cutler_panels; p++)
      for (int k = 1; k <= Panel_breakers; k++)
        if (Db_getval(lite_cutler_zone, p, k) == z)
          b.text(SK_BREAKER, z, p, k, 0, Lighting_line_text(t, 14, z, p, k, true, nullptr, nullptr));
  }
  return b.count;
}
