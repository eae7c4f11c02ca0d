// Point lists of the configuration screens: the I/O points that belong to the object a screen
// selects (by the points' tags), their override state texts and raw sensor readings, and the
// Network Nodes > Points tabs listing relays, on/off inputs, sensors and variable outputs with their
// address, name, communication status and value.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "alarms/ALARMS.h"
#include "Database/UTIL-DB.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::ctx_at;

namespace {
// These bits go to Add_menu_line as its last argument: Auth_points for the Points tabs and the
// override sections, Auth_io for the address lists.
constexpr uint32_t Auth_points = 2048, Auth_io = 32;
constexpr int Scr_title_size = 53;  // the line's title text (Line_record::msgtitle)
constexpr int32_t Unaddressed = 65500;  // the address number of a point without a board address
// Used as both the minimum and the maximum width in the "%-*.*s" formats, so the head line and the
// point lines keep the same columns.
constexpr int Name_width = 15;

// Reads one parameter of one point. A failed read gives 0, so callers cannot tell it from a stored
// zero; Db_last_status has to be checked before another database call.
int32_t pointlists_at(int pnum, int point) {
  const int32_t v = Db_getval(pnum, BPINDEX, point);
  return Db_last_status == AOK ? v : 0;
}
// The address-number parameter of a point kind 0..3.
int address_pnum(int kind) {
  // Indexed directly by point kind, so the order (inputs, relays, sensors, variable outputs) has
  // to follow the BPK_ values.
  static constexpr int pnums[4] = {dbsy_digi_oi_bdpt_num, dbsy_digi_ro_bdpt_num, dbsy_anlg_si_bdpt_num,
                                   dbsy_anlg_vo_bdpt_num};
  // Zero means the kind has no address parameter; Select_object_points then keeps its points
  // without checking an address.
  return kind >= 0 && kind < 4 ? pnums[kind] : 0;
}
}  // namespace

// The points of `kind` that belong to the context's object: list[0] the count, then the point
// numbers in tag order.
void Select_object_points(uint8_t* list, int kind, int32_t* ctx) {
  // Cleared first so that each early return below leaves a valid, empty list.
  list[0] = 0;
  // This parameter has no index, so it is one setting for the whole database; it is written before
  // the lookups below run and is not restored afterwards.
  Scr_putval(0, dbsy_bp_sort);
  char pattern[64] = "";
  bool every = false;
  const int object = int(ctx_at(ctx, DK_CSCFG));
  // Each case turns the object into tag alternatives separated by '|', or sets `every` to skip
  // tags. With object 1 and DK_RK 3 the pattern is "RK00|RK03|AB", so points tagged for number 00
  // are requested along with the object's own.
  switch (object) {
    case 1: std::snprintf(pattern, sizeof pattern, "RK00|RK%02d|AB", int(ctx_at(ctx, DK_RK))); break;
    case 2: std::snprintf(pattern, sizeof pattern, "RK00|RK%02d|AB|RL", int(ctx_at(ctx, DK_RK))); break;
    case 4: std::snprintf(pattern, sizeof pattern, "RK00|RK%02d|AB|AL", int(ctx_at(ctx, DK_RK))); break;
    case 5: std::snprintf(pattern, sizeof pattern, "AH00|AH%02d|AB", int(ctx_at(ctx, DK_AH))); break;
    case 6: std::snprintf(pattern, sizeof pattern, "%s", kind == BPK_RO ? "MS|AB" : "MS"); break;
    // Relays also take the "AB" tag here; the other kinds match "MS" alone.
    case 7:
      // These two kinds are not narrowed by zone: every addressed point of the kind is listed,
      // whichever zone is selected.
      if (kind == BPK_LP || kind == BPK_CH) every = true;
      else std::snprintf(pattern, sizeof pattern, "LZ00|LZ%02d", int(ctx_at(ctx, DK_LZ)));
      break;
    case 9: std::snprintf(pattern, sizeof pattern, "EM00|EM%02d", int(ctx_at(ctx, DK_EM))); break;
    case 10: std::snprintf(pattern, sizeof pattern, "AL"); break;
    case 12: std::snprintf(pattern, sizeof pattern, "LK%02d", int(ctx_at(ctx, DK_LEAK))); break;
    case 14: case 15: case 16: case 17: every = true; break;
    case 19: std::snprintf(pattern, sizeof pattern, "RL"); break;
    // An object without a case has no points; the count is still the 0 set at the top.
    default: return;
  }
  uint8_t found[256] = {};
  if (every) {
    // Every point of the kind that has a board address.
    if (Db_getbp(found, kind, nullptr) != AOK) return;
    // Copies the kept points down without gaps. An address that cannot be read comes back as 0,
    // which differs from Unaddressed, so that point stays in the list.
    int n = 0;
    for (int i = 1; i <= found[0]; ++i)
      if (address_pnum(kind) == 0 || pointlists_at(address_pnum(kind), found[i]) != Unaddressed)
        list[1 + n++] = found[i];
    // Fits in a byte, because n cannot exceed found[0], itself a byte.
    list[0] = uint8_t(n);
    return;
  }
  // The pattern is passed as an argument to "%s" and not as the format itself. On failure the
  // count is cleared, so whatever the lookup left in the list is ignored.
  if (Db_getbp(list, kind, "%s", pattern) != AOK) list[0] = 0;
  if (object == 7 && kind == BPK_SI) {
    // The zone's photocells ("SF") follow its own sensors.
    if (Db_getbp(found, kind, "SF") != AOK) return;
    int n = list[0];
    // The count is one byte and the list holds 256, so appending stops at 255 points. With 250
    // sensors and 10 photocells, the first 5 photocells are added and the rest are left out.
    for (int i = 1; i <= found[0] && n < 255; ++i) list[1 + n++] = found[i];
    list[0] = uint8_t(n);
  }
}

// The override state of relay or input `point`: code 1 manual on, 2 manual off, 3 off, 4 on; the
// text; changeable 0 when a remote or shutdown override holds the point.
void Digital_point_state_text(int* code, char* text, int* changeable, int point) {
  // The override status decides first: 2 means a manual or remote override, and otherwise the
  // current value gives on or off while the status only refines the text. Codes 1 and 2 therefore
  // appear only for a manual override that is not remote.
  const int32_t value = pointlists_at(digi_current_value, point), status = pointlists_at(digi_override_status, point);
  const int32_t remote = pointlists_at(digi_rco_ro_override_status, point);
  unsigned phrase;
  *changeable = 1;
  if (status == 2) {
    // Remote off and on return codes 3 and 4, the same as automatic off and on; a caller tells
    // them apart by the text and by changeable being 0.
    if (remote == 7) {
      *code = 3;
      phrase = FPH_Remote_Off;
      *changeable = 0;
    } else if (remote == 6) {
      *code = 4;
      phrase = FPH_Remote_On;
      *changeable = 0;
    } else {
      *code = value ? 1 : 2;
      phrase = value ? FPH_Manual_On : FPH_Manual_Off;
    }
  } else if (value) {
    *code = 4;
    // Example: value 1 with status 3 gives code 4, the On_Shutdown text and changeable 0; with
    // status 1 it gives the On_Locked text and the point stays changeable.
    phrase = status == 3 ? FPH_On_Shutdown : status == 1 ? FPH_On_Locked : FPH_Auto_On;
    if (status == 3) *changeable = 0;
  } else {
    *code = 3;
    phrase = status == 3 ? FPH_Off_Shutdown : status == 1 ? FPH_Off_Locked : FPH_Auto_Off;
    if (status == 3) *changeable = 0;
  }
  // The caller's buffer size is not known here, so the limit is fixed at 31 characters; any buffer
  // passed in needs at least 32 bytes.
  Copy_text(text, Get_phrase(phrase), 31);
}

// The raw reading of sensor `point` (out: at least 16 bytes): ohms ("R") or volts ("V").
void Sensor_raw_value_text(char* out, int point) {
  const float r = Db_getfval(anlg_raw_value, BPINDEX, point);
  const int32_t type = pointlists_at(anlg_value_type, point);
  const int32_t legacy = Db_getval(ecio_legacy_iotype);
  // The setting selects how the stored reading is scaled: with 0 or 2 it is printed as it is, in
  // ohms or volts by sensor type; otherwise it is always volts and may be stored in hundredths.
  if (legacy == 0 || legacy == 2) {
    // For these three types a reading of zero or less is shown as not available and not as a
    // number.
    if ((type == 50 || type == 51 || type == 52) && r <= 0.0f) {
      std::snprintf(out, 16, "N/A");
      return;
    }
    // The sensor types whose reading is in ohms. Type 52 is not among them, so it prints volts
    // although it shares the N/A rule with 50 and 51.
    static constexpr int ohms[] = {1, 9, 30, 31, 32, 36, 46, 47, 48, 50, 51};
    bool resistance = false;
    for (int t : ohms) resistance = resistance || t == type;
    // The width of 6 includes the decimal point and is padded with zeros: 12.3 on a type 9 sensor
    // prints "0012.3R".
    std::snprintf(out, 16, "%06.1f%s", double(r), resistance ? "R" : "V");
    return;
  }
  // Types 34 to 42, and points whose anlg_count is 0xFFFF, hold hundredths of a volt: 250 prints
  // "002.50V".
  if ((type >= 34 && type <= 42) || pointlists_at(anlg_count, point) == 0xFFFF)
    std::snprintf(out, 16, "%06.2fV", double(r) / 100.0);
  else
    std::snprintf(out, 16, "%06.1fV", double(r));
}

namespace {
// An analog point's value parameter in the user's unit, "%0.1f" with the unit text.
void pointlists_analog_text(char* out, size_t size, int pnum, int point) {
  // Db_get_units returns the unit's index and fills in vtype, which the conversion needs, so it
  // has to run before Unit_cnvrt_out_f. A unit index of 0 or less prints the number without a
  // unit.
  int vtype = 0;
  const int unit = Db_get_units(&vtype, pnum, BPINDEX, point);
  double v = Db_getfval(pnum, BPINDEX, point);
  v = Unit_cnvrt_out_f(v, vtype);
  std::snprintf(out, size, "%0.1f%s", v, unit > 0 ? Get_list_phrase(LIS_UNITS, unit) : "");
}

// The Points tab of a point kind: a head line, then per point its address, name, status and value.
int node_points(const Menu_table* table, int32_t* ctx, Line_record* lines, int kind, uint16_t pnum) {
  // One byte for the count and up to 255 point numbers, the most Select_object_points can return.
  uint8_t list[256] = {};
  Select_object_points(list, kind, ctx);
  // Without points the tab has no lines at all, not even the head line.
  if (list[0] == 0) return 0;
  int i = 0;
  char label[80], value[80];
  std::snprintf(label, sizeof label, "%-6.6s %-*.*s %-8.8s", Get_phrase(FPH_Bd_Pt), Name_width, Name_width,
                Get_phrase(FPH_Name), Get_phrase(FPH_Status));
  // Sensors have three value columns of 8 characters; the other kinds have a single value text.
  if (kind == BPK_SI)
    std::snprintf(value, sizeof value, "%-8.8s %-8.8s %-8.8s", Get_phrase(FPH_Value), Get_phrase(FPH_Offset),
                  Get_phrase(FPH_Input));
  else
    Copy_text(value, Get_phrase(FPH_Value), int(sizeof value) - 1);
  Add_menu_line(lines, i++, table, label, value, "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0, ctx, 0,
                Auth_points);
  // The list holds at most 255 points and each adds one line, so with the head line a tab ends at
  // 256 lines, below the limit of 400.
  for (int k = 1; k <= list[0] && i < 400; ++k) {
    const int p = list[k];
    char addr[32] = "", name[DB_REQ_TEXT] = "", status[HIST_CELL_SIZE] = "";
    Bdpt_addr_or_stars(addr, kind, p);
    // Kinds up to BPK_RO, the inputs and relays, keep their data in the digi_ parameters; sensors
    // and variable outputs use the anlg_ ones.
    Db_gets(name, kind <= BPK_RO ? digi_name : anlg_name, BPINDEX, p);
    Format_online_status(status, kind, p);
    std::snprintf(label, sizeof label, "%-6.6s %-*.*s %-8.8s", addr, Name_width, Name_width, name, status);
    if (kind <= BPK_RO) {
      // Only the text is used: these lines have no edit function, so the code and the changeable
      // flag are dropped.
      int code = 0, changeable = 0;
      Digital_point_state_text(&code, value, &changeable, p);
    } else if (kind == BPK_VO) {
      pointlists_analog_text(value, sizeof value, anlg_current_value, p);
    } else {
      char current[32], offset[32], raw[16];
      // Override status 2 means a manual value. The offset and raw input do not apply to it, so
      // both columns then show dashes.
      const bool manual = pointlists_at(anlg_override_status, p) == 2;
      pointlists_analog_text(current, sizeof current, anlg_current_value, p);
      pointlists_analog_text(offset, sizeof offset, anlg_calibration, p);
      Sensor_raw_value_text(raw, p);
      // The first character is the manual mark, 'M' or a blank, so automatic and manual values
      // start in the same column.
      std::snprintf(value, sizeof value, "%c%-8.8s %-8.8s %-8.8s", manual ? 'M' : ' ', current, manual ? "------" : offset,
                    manual ? "------" : raw);
    }
    // The line has no edit function, but still carries the caller's statistics parameter and the
    // point number.
    Add_menu_line(lines, i++, table, label, value, "", EF_NONE, IT_NONE, 0, 0, 0, pnum, uint16_t(p), 0, 0, 0, 0, 0.0, 0, 0,
                  0, ctx, 0, Auth_points);
  }
  return i;
}
}  // namespace

// The four tab builders share node_points and differ only in the point kind and in the parameter
// attached to each point line. The last three parameters are unnamed because none of them uses
// them.
int Build_node_relay_points(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return node_points(t, ctx, lines, BPK_RO, digi_stat_last_off_time);
}
int Build_node_input_points(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return node_points(t, ctx, lines, BPK_OI, digi_stat_last_on_time);
}
int Build_node_sensor_points(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return node_points(t, ctx, lines, BPK_SI, anlg_stat_avgtime_today);
}
int Build_node_vo_points(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return node_points(t, ctx, lines, BPK_VO, anlg_stat_runtime_today);
}

// ---- Service lists: the object's points with their auto/manual overrides --------------------------------
namespace {
constexpr uint32_t Auth_zone = 1024;
// Tested once per point, while a point can add up to three lines (override, manual value, valve
// initialisation); hence the further checks against Scr_lines_max between those lines.
constexpr int Line_limit = 400;

// The point kind of an override section and the phrase number of its head line.
struct Section {
  int kind;
  unsigned head;
};
// One override section: a head line, then per point its override line (and a sensor's value or
// offset, an output's manual value and valve initialisation).
int override_section(const Menu_table* table, int32_t* ctx, Line_record* lines, int i, const Section& s) {
  uint8_t list[256] = {};
  Select_object_points(list, s.kind, ctx);
  // An empty section returns the line index unchanged: it adds no heading, and the next section
  // starts at the same line.
  if (list[0] == 0) return i;
  Add_menu_line(lines, i++, table, Get_phrase(s.head), " ", "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0,
                ctx, 0, Auth_points);
  for (int k = 1; k <= list[0] && i < Line_limit; ++k) {
    const int p = list[k];
    char name[DB_REQ_TEXT] = "", value[64] = "";
    Db_gets(name, s.kind <= BPK_RO ? digi_name : anlg_name, BPINDEX, p);
    if (s.kind <= BPK_RO) {
      int code = 0, changeable = 0;
      Digital_point_state_text(&code, value, &changeable, p);
      // When a remote or shutdown override holds the point, the line is still shown, but without
      // an edit function and with its edit flag at 0.
      Add_menu_line(lines, i++, table, name, value, "", changeable ? EF_Line_put_listed_digital_override : EF_NONE, IT_NONE,
                    LIS_AUTO_MANUAL_ON_OFF, 0, 4, digi_override_status, BPINDEX, uint16_t(p), changeable ? 1 : 0, 0,
                    code, 0.0, 0, 2, 1, ctx, 0, Auth_points);
      continue;
    }
    // The stored status 2 becomes choice 1 of the auto/manual list; any other status counts as
    // automatic, choice 0.
    const bool manual = pointlists_at(anlg_override_status, p) == 2;
    Add_menu_line(lines, i++, table, name, Get_list_phrase(LIS_AUTO_OR_MANUAL_SI, manual ? 1 : 0), "",
                  EF_Line_put_listed_analog_override, IT_NONE, LIS_AUTO_OR_MANUAL_SI, 0, 4, anlg_override_status,
                  BPINDEX, uint16_t(p), 1, 1, manual ? 1 : 0, 0.0, 0, 1, 1, ctx, 0, Auth_points);
    if (i >= Scr_lines_max) break;
    if (s.kind == BPK_SI) {
      // A manual sensor offers its value for editing and an automatic one its calibration offset,
      // both through the same line.
      const int pnum = manual ? anlg_current_value : anlg_calibration;
      int vtype = 0;
      Db_get_units(&vtype, pnum, BPINDEX, p);
      // The editable number is converted to the user's unit in the same way as the text made on
      // the next line, so the two agree.
      const double v = Unit_cnvrt_out_f(Db_getfval(pnum, BPINDEX, p), vtype);
      pointlists_analog_text(value, sizeof value, pnum, p);
      Add_menu_line(lines, i++, table, Get_phrase(manual ? FPH_Value : FPH_Offset), value, "", EF_Line_put_listed_float,
                    IT_NONE, 0, 0, 7, uint16_t(pnum), BPINDEX, uint16_t(p), 1, 0, 0, v, -32768, 32767, 2, ctx, 0,
                    Auth_points);
      // Sensors end here; the value and valve lines below are for the variable outputs.
      continue;
    }
    if (manual) {
      const double v = Db_getfval(anlg_override_value, BPINDEX, p);
      // The manual value is shown without decimals, cut and not rounded: 45.7 appears as "45". The
      // unit text comes from the output's current value, and no value type is needed because
      // nothing is converted.
      std::snprintf(value, sizeof value, "%d%s", int(v), Get_list_phrase(LIS_UNITS, Db_get_units(nullptr, anlg_current_value, BPINDEX, p)));
      Add_menu_line(lines, i++, table, Get_phrase(FPH_Value), value, "", EF_Line_put_list_point_value, IT_NONE, 0, 0, 7,
                    anlg_override_value, BPINDEX, uint16_t(p), 1, 1, 0, v, 0, 1000, 2, ctx, 0, Auth_points);
      if (i >= Scr_lines_max) break;
    }
    // Any non-zero setting becomes 1, which keeps the index within the no/yes list.
    const int32_t init = pointlists_at(anlg_need_step_init, p) != 0 ? 1 : 0;
    Add_menu_line(lines, i++, table, Get_phrase(FPH_Init_this_valve), Get_list_phrase(LIS_NO_YES, init), "",
                  EF_Line_put_list_point_value, IT_NONE, LIS_NO_YES, 0, 4, anlg_need_step_init, BPINDEX, uint16_t(p), 1,
                  1, init, 0.0, 0, 1, 2, ctx, 0, Auth_points);
  }
  return i;
}
constexpr Section vo_section{BPK_VO, FPH_Auto_Manual_VOs}, relay_section{BPK_RO, FPH_Auto_Manual_Relays},
    input_section{BPK_OI, FPH_Auto_Manual_Inputs}, sensor_section{BPK_SI, FPH_Auto_Manual_Sensors};
}  // namespace

// The output, relay, input and sensor sections of the context's object, from line `i` on.
int Build_override_sections(const Menu_table* table, int32_t* ctx, Line_record* lines, int i) {
  // Each section receives the line index the previous one returned, so the order in the braces is
  // the order on the screen.
  for (const Section& s : {vo_section, relay_section, input_section, sensor_section})
    i = override_section(table, ctx, lines, i, s);
  return i;
}

// Suction groups, condensers and HVAC units: every section.
int Build_object_service_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return Build_override_sections(t, ctx, lines, 0);
}
// Misc points: the one section of the list's kind (arg: the point kind).
int Build_misc_service_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t arg, int, int) {
  // A kind that matches none of the four sections gives an empty list.
  for (const Section& s : {vo_section, relay_section, input_section, sensor_section})
    if (s.kind == arg) return override_section(t, ctx, lines, 0, s);
  return 0;
}
// Rail heat controllers: the relays, then the sensors.
int Build_rail_service_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  // The inner call is an argument, so it runs first and the line index it returns is where the
  // sensor section starts.
  return override_section(t, ctx, lines, override_section(t, ctx, lines, 0, relay_section), sensor_section);
}
// A lighting zone: its state (and, timed on, the timeout), then the override sections.
int Build_lighting_service_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const int zone = int(ctx_at(ctx, DK_LZ));
  // Without a valid zone the database is not read; state 0 then falls to the default below and
  // shows Auto On with choice 0.
  const int32_t state = zone >= 1 ? Db_getval(lite_zone_status, zone) : 0;
  int choice = 0;
  unsigned phrase = FPH_Auto_On;
  // Maps the stored state to a phrase and to the choice in the zone state list, which is numbered
  // differently: timed on is state 9 but choice 3. States 1, 8 and 14 all show Auto Off, and a
  // state without a case shows Auto On.
  switch (state) {
    case 1: case 8: case 14: phrase = FPH_Auto_Off; break;
    case 2: choice = 1; phrase = FPH_Manual_On; break;
    case 3: choice = 2; phrase = FPH_Manual_Off; break;
    case 9: choice = 3; phrase = FPH_Timed_On; break;
    default: break;
  }
  int i = 0;
  Add_menu_line(lines, i++, t, Get_phrase(FPH_Zone_State), Get_phrase(phrase), "", EF_Line_put_zone_status, IT_NONE,
                LIS_LIGHTING_ZONE_STATE, 0, 4, lite_zone_status, 0, uint16_t(zone), 1, 1, choice, 0.0, 0, 3, 0, ctx, 0, Auth_zone);
  if (state == 9) {
    char value[16];
    const int32_t count = Db_getval(lite_timed_on_count, zone);
    std::snprintf(value, sizeof value, "%d", int(count));
    Add_menu_line(lines, i++, t, Get_phrase(FPH_Timeout_after), value, "", EF_Line_put_value_at, IT_NONE, 0, 0, 6,
                  lite_timed_on_count, uint16_t(zone), 0, 1, 0, count, 0.0, 1, 999, 1, ctx, 0, Auth_zone);
    // The unit is chosen from seconds, minutes and hours on a line of its own, so the count above
    // is shown as a bare number.
    const int32_t unit = Db_getval(lite_timed_on_unit, zone);
    Add_menu_line(lines, i++, t, Get_phrase(FPH_Unit), Get_list_phrase(LIS_SEC_MIN_HOUR, unit), "", EF_Line_put_value_at,
                  IT_NONE, LIS_SEC_MIN_HOUR, 0, 4, lite_timed_on_unit, uint16_t(zone), 0, 1, 0, unit, 0.0, 0, 2, 1, ctx, 0,
                  Auth_zone);
  }
  return Build_override_sections(t, ctx, lines, i);
}

// ---- Override writes ----------------------------------------------------------------------------------
namespace {
// AOKDON counts as success just like AOK; any other code is passed on as the line's result.
int outcome(int rc) { return rc == AOK || rc == AOKDON ? 0 : rc; }
// True for a line that addresses a point: its index base is BPINDEX and `over` is a point number
// from 1 to 255, the range of the one-byte point lists.
bool point_line(const Line_record* line) { return line->bnum == BPINDEX && line->over >= 1 && line->over <= 255; }
}  // namespace

// The line's value into its parameter at point `over` (a decimal in the user's unit).
void Line_put_list_point_value(Line_record* line) {
  // Rejected before anything is written, so the line cannot reach a parameter that is not indexed
  // by point.
  if (!point_line(line)) {
    Line_set_result(line, VAL);
    return;
  }
  const int p = line->over;
  // The low byte of the type is ignored: types 512 to 767 are decimals and go through the
  // display-unit write, and the rest are stored as integers.
  if ((line->type & ~0xFF) == 512)
    Line_set_result(line, outcome(Scr_put_display_float(line->fval, line->pnum, BPINDEX, p)));
  else
    Line_set_result(line, outcome(Scr_putval(line->ival, line->pnum, BPINDEX, p)));
}

// ---- The circuit's service list -------------------------------------------------------------------------
// A circuit: its manual defrost (when it defrosts), the suspension of its alarms, then the override
// sections.
int Build_circuit_service_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  constexpr uint32_t Auth_circuit = 256, Auth_none = 0;
  const int sg = int(ctx_at(ctx, DK_SG)), ct = int(ctx_at(ctx, DK_CT)), ca = int(ctx_at(ctx, DK_CA));
  // The circuit's element (a per-case row: the context's case, the first without one).
  auto read = [](int pnum, int a, int b, int c = 0) {
    // A case number of 0 is replaced by 1. The callers that leave out `c` thus always read the
    // first case.
    const int32_t v = Db_call_words(pnum, {a, b, c ? c : 1}, [&](auto... w_) { return Db_getval(pnum, w_...); });
    return Db_last_status == AOK ? v : 0;
  };
  int i = 0;
  char value[64];
  // A failed read counts as 0, so a circuit whose defrost type cannot be read shows no defrost
  // lines, the same as one that does not defrost.
  if (read(rfct_defr_type, sg, ct) != 0) {
    Add_menu_line(lines, i++, t, Get_phrase(FPH_Manual_Defrost), "", "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0,
                  0, 0, 0, ctx, 0, Auth_none);
    const int32_t state = read(rfct_manual_defr_state, sg, ct);
    Add_menu_line(lines, i++, t, Get_phrase(FPH_Defrost_operation), Get_list_phrase(LIS_AUTO_MANUAL_ON_OFF, state), "",
                  EF_Line_put_manual_defrost, IT_NONE, LIS_AUTO_MANUAL_ON_OFF, 0, 4, rfct_manual_defr_state,
                  uint16_t(sg), uint16_t(ct), 1, 1, state, 0.0, 0, 2, 1, ctx, 0, Auth_circuit);
    const int32_t limit = read(rfct_manual_defr_interval, sg, ct);
    std::snprintf(value, sizeof value, "%d", int(limit));
    Add_menu_line(lines, i++, t, Get_phrase(FPH_Max_Manual_Defrost_Time), value, "", EF_Line_put_value_at, IT_NONE, 0, 0,
                  6, rfct_manual_defr_interval, uint16_t(sg), uint16_t(ct), 1, 0, limit, 0.0, 0, 255, 1, ctx, 0,
                  Auth_circuit);
    // Termination type 3 has no selected termination to allow, so the choice is left out.
    if (read(rfct_defr_term_type, sg, ct) != 3) {
      const int32_t allow = read(rfct_defr_man_term_enable, sg, ct);
      Add_menu_line(lines, i++, t, Get_phrase(FPH_Allow_selected_termination), Get_list_phrase(LIS_NO_YES, allow), "",
                    EF_Line_put_value_at, IT_NONE, LIS_NO_YES, 0, 4, rfct_defr_man_term_enable, uint16_t(sg),
                    uint16_t(ct), 1, 1, allow, 0.0, 0, 1, 1, ctx, 0, Auth_points);
    }
  }
  // The only read here that passes the context's case. Values 1 and 3 both mean suspended.
  const int32_t suspend = read(rfct_soft_alarm_override, sg, ct, ca);
  const int on = suspend == 1 || suspend == 3 ? 1 : 0;
  // Unlike the defrost lines, this one leaves the index fields at 0 and does not carry the group
  // and circuit in them; the context is passed along as usual.
  Add_menu_line(lines, i++, t, Get_phrase(FPH_Suspend_alarm_generation), Get_list_phrase(LIS_OFF_ON, on), "",
                EF_Line_put_soft_alarm_override, IT_NONE, LIS_OFF_ON, 0, 4, rfct_soft_alarm_override, 0, 0, 1, 1, on,
                0.0, 0, 1, 0, ctx, 0, Auth_circuit);
  if (on) {
    const int32_t duration = read(rfct_soft_alarm_duration, sg, ct);
    std::snprintf(value, sizeof value, "%d %s", int(duration), Get_phrase(FPH_minutes));
    Add_menu_line(lines, i++, t, Get_phrase(FPH_Timeout_after), value, "", EF_Line_put_soft_alarm_duration, IT_NONE, 0, 0,
                  6, rfct_soft_alarm_duration, 0, 0, 1, 0, duration, 0.0, 0, 255, 1, ctx, 0, Auth_circuit);
    int32_t left = read(rfct_soft_alarm_time_remaining, sg, ct);
    // 0xFFFF is treated as no time left; without this the line would show 1093 minutes.
    if (left == 0xFFFF) left = 0;
    // Seconds are rounded up to whole minutes: 61 shows 2, 60 shows 1 and 0 shows 0, so a running
    // suspension never reads as zero.
    std::snprintf(value, sizeof value, "%d %s", int((left + 59) / 60), Get_phrase(FPH_minutes));
    Add_menu_line(lines, i++, t, Get_phrase(FPH_Time_Remaining), value, "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  0.0, 0, 0, 1, ctx, 0, Auth_circuit);
  }
  return Build_override_sections(t, ctx, lines, i);
}

// ---- Point address lists ----------------------------------------------------------------------------------
namespace {
// What address_list needs to know about one point kind, so that a single function serves all four.
// A `bcast` of 0 means the kind has no broadcast setting; `type_list` gives both the type texts
// and the range of allowed types.
struct Address_kind {
  int kind;
  int name, number, type, bcast, setup;  // parameters
  uint16_t type_list;
  uint8_t refresh;
};
constexpr Address_kind relay_addresses{BPK_RO, digi_name, dbsy_digi_ro_bdpt_num, digi_value_type, digi_bcast,
                                       mis_ro_count, LIS_RELAY, 5};
constexpr Address_kind input_addresses{BPK_OI, digi_name, dbsy_digi_oi_bdpt_num, digi_value_type, digi_bcast,
                                       mis_oi_count, LIS_ON_OFF_INPUT_TYPE, 3};
constexpr Address_kind sensor_addresses{BPK_SI, anlg_name, dbsy_anlg_si_bdpt_num, anlg_value_type, anlg_bcast,
                                        mis_si_count, LIS_ANALOG_SENSOR, 7};
// Variable outputs have no broadcast parameter, so their list never shows that line.
constexpr Address_kind vo_addresses{BPK_VO, anlg_name,    dbsy_anlg_vo_bdpt_num,    anlg_value_type,
                                    0,      mis_vo_count, LIS_VARIABLE_OUTPUT_TYPE, 9};

// The address text of a stored address number.
void address_text(char* out, size_t size, int32_t number) {
  // Only the low 16 bits are decoded, so a number that was read back as negative still gives its
  // 16-bit address: -36 becomes 65500.
  Bdpt bp;
  Bdpt_decode_num(&bp, 255, uint32_t(number) & 0xFFFF);
  Bdpt_addr_text(&bp);
  std::snprintf(out, size, "%s", bp.text);
}

// Adds a block of lines per point: name, broadcast mode if used, address, type, the stepper
// settings of a type 94 output and, for object 6, the alarm setup.
int address_list(const Menu_table* t, int32_t* ctx, Line_record* lines, const Address_kind& a) {
  uint8_t list[256] = {};
  Select_object_points(list, a.kind, ctx);
  const int object = int(ctx_at(ctx, DK_CSCFG));
  // Except for outputs, which use 1, the number equals the lines a point gets when broadcast is
  // shown: name, broadcast, address and type make 4, object 9 sensors lack the type and get 3, and
  // the alarm setup line of object 6 adds one.
  int group = a.kind == BPK_VO ? 1 : a.kind == BPK_SI && object == 9 ? 3 : 4;
  if (object == 6 && a.kind != BPK_VO) ++group;
  const uint8_t eda = uint8_t(group);
  const bool broadcast = a.bcast && Db_getval(ethe_enable_host_network) != 0;
  const Phrase_list* types = Get_list_record(a.type_list);
  // The allowed types run from first to last inclusive: a list starting at 10 with 5 entries
  // allows 10 to 14. Without a list both ends are 0.
  const int32_t first = types ? types->first : 0, last = types ? types->first + types->count - 1 : 0;
  const int limit = a.kind == BPK_VO ? 389 : 396;
  int i = 0;
  for (int k = 1; k <= list[0] && i < limit; ++k) {
    const int p = list[k];
    char name[DB_REQ_TEXT] = "", value[64] = "", title[Scr_title_size] = "";
    Db_gets(name, a.name, BPINDEX, p);
    const int32_t number = pointlists_at(a.number, p), type = pointlists_at(a.type, p);
    // The title repeats name, address and type, fitted to Scr_title_size; outputs keep an empty
    // title.
    if (a.kind != BPK_VO) {
      char addr[32];
      address_text(addr, sizeof addr, number);
      Fit_format(title, sizeof title, "%s  %s  %s", name, addr, Get_list_phrase(a.type_list, type));
    }
    Add_menu_line(lines, i++, t, name, name, title, EF_Line_put_value_at, IT_NONE, 0, 0, 0, uint16_t(a.name), BPINDEX,
                  uint16_t(p), eda, a.refresh, 0, 0.0, 0, 0, 0, ctx, 0, Auth_io);
    if (broadcast) {
      const int32_t mode = pointlists_at(a.bcast, p);
      Add_menu_line(lines, i++, t, Get_phrase(FPH_Broadcast), Get_list_phrase(LIS_BROADCAST, mode), title,
                    EF_Line_put_value_at, IT_NONE, LIS_BROADCAST, 0, 4, uint16_t(a.bcast), BPINDEX, uint16_t(p), eda, 0,
                    mode, 0.0, 0, 2, 1, ctx, 0, Auth_io);
    }
    address_text(value, sizeof value, number);
    // The text is for display only; the line's value is the address number itself, limited to 0
    // through BDPT_MAX.
    Add_menu_line(lines, i++, t, Get_phrase(FPH_Address_317), value, title, EF_Line_put_value_at, IT_NONE, 0, 0, 8,
                  uint16_t(a.number), BPINDEX, uint16_t(p), eda, a.refresh, number, 0.0, 0, BDPT_MAX, 1, ctx, 0,
                  Auth_io);
    // Sensors of object 9 have no type line, so their type cannot be changed from this list.
    if (a.kind != BPK_SI || object != 9) {
      const bool vo = a.kind == BPK_VO;
      // Outputs use their own write function because Line_put_vo_type refuses changes to and from
      // type 94.
      Add_menu_line(lines, i++, t, Get_phrase(FPH_Type), Get_list_phrase(a.type_list, type), title,
                    vo ? EF_Line_put_vo_type : EF_Line_put_sensor_type, IT_NONE, a.type_list, uint16_t(first), 4,
                    uint16_t(a.type), BPINDEX, uint16_t(p), eda, vo ? 1 : 0, type, 0.0, first, last, 1, ctx, 0,
                    Auth_io);
    }
    if (a.kind == BPK_VO && type == 94) {
      struct Stepper {
        unsigned phrase;
        int pnum;
        uint8_t unit_kind;
      };
      // The settings that only a type 94 output has, in screen order. Each is shown and edited as
      // a plain integer, and unit_kind is handed to the line for its unit.
      for (const Stepper& s : {Stepper{FPH_Max_Steps, anlg_max_steps, 0}, Stepper{FPH_Rate_steps_second, anlg_step_rate, 0},
                               Stepper{FPH_Step_hysteresis, anlg_step_hysteresis, 0},
                               Stepper{FPH_Overdrive_at_init, anlg_step_overdrive, 5},
                               Stepper{FPH_Manual_failsafe, anlg_step_man_failsafe, 5},
                               Stepper{FPH_Max_phase_current_milliamps, anlg_step_phase_current, 0},
                               Stepper{FPH_Max_holding_current, anlg_step_hold_current, 5}}) {
        if (i >= Scr_lines_max) break;
        const int32_t v = pointlists_at(s.pnum, p);
        std::snprintf(value, sizeof value, "%d", int(v));
        Add_menu_line(lines, i++, t, Get_phrase(s.phrase), value, "", EF_Line_put_value_at, IT_NONE, 0, 0, 6,
                      uint16_t(s.pnum), BPINDEX, uint16_t(p), eda, 0, v, 0.0, 0, BDPT_MAX, 1, ctx, s.unit_kind,
                      Auth_io);
      }
    }
    if (object == 6 && i < Scr_lines_max) {
      // The line carries the point's own index from the boot table and `k`, its position in this
      // list, not the point number `p`.
      const int misc = int(pointlists_at(a.kind <= BPK_RO ? boot_digi_dim1 : boot_anlg_dim1, p));
      Add_menu_line(lines, i++, t, Get_phrase(FPH_Setup_Alarms), "", "", EF_NONE, IT_NONE, 0, 0, 6, uint16_t(a.setup),
                    uint16_t(misc), uint16_t(k), 0, 0, 0, 0.0, 0, 0, 1, ctx, 0, Auth_io);
    }
  }
  return i;
}
}  // namespace

// The four address list builders only pick the Address_kind row; the work is done in address_list.
int Build_relay_address_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return address_list(t, ctx, lines, relay_addresses);
}
int Build_input_address_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return address_list(t, ctx, lines, input_addresses);
}
int Build_sensor_address_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return address_list(t, ctx, lines, sensor_addresses);
}
int Build_vo_address_list(const Menu_table* t, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return address_list(t, ctx, lines, vo_addresses);
}

// An output's type: a stepper valve (94) stays one, and no other type becomes one.
void Line_put_vo_type(Line_record* line) {
  if (!point_line(line)) {
    Line_set_result(line, VAL);
    return;
  }
  // A failed read gives 0, which counts as not being a stepper, so changing to 94 is then refused
  // as well.
  const int32_t old = pointlists_at(anlg_value_type, line->over);
  // True when exactly one of the old and new types is 94. From 94 to 94, or between two other
  // types, the change goes through; both refusals leave the stored type untouched.
  if ((old == 94) != (line->ival == 94)) {
    Line_set_result(line, VAL);
    return;
  }
  Line_put_value_at(line);
}
