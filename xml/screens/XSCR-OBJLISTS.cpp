// Special lists of settings held per object in tables: the generic schedules, the demand-limit shed
// levels of HVAC units and lighting zones, the type of every leak detector, and the networked
// controllers that follow a schedule.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"

namespace {
constexpr uint32_t Auth_schedule_count = 64;
constexpr int Max_schedules = 100, Leak_detectors_max = 50;

int32_t value_of(int pnum, int i) {
  const int32_t v = Db_getval(pnum, i);
  return Db_last_status == AOK ? v : 0;
}
int32_t value_of(int pnum, int i, int j) {
  const int32_t v = Db_getval(pnum, i, j);
  return Db_last_status == AOK ? v : 0;
}
int objlists_count_of(int pnum, int most) {
  const int32_t n = Db_getval(pnum);
  if (Db_last_status != AOK || n < 0) return 0;
  return n > most ? most : int(n);
}

// The head of the schedule lists: a prompt, the two lines that set every entry, a blank line.
int schedule_head(const Menu_table* table, int32_t* ctx, Line_record* lines, uint16_t on_phrase, uint16_t off_phrase,
                  uint16_t put_fn) {
  Add_menu_line(lines, 0, table, Get_phrase(FPH_Make_a_selection), "", "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 1, 0,
                0.0, 0, 0, 0, ctx, 0, Auth_schedules);
  Add_menu_line(lines, 1, table, Get_phrase(on_phrase), "", "", put_fn, IT_NONE, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0.0, 0, 0, 2,
                ctx, 0, Auth_schedules);
  Add_menu_line(lines, 2, table, Get_phrase(off_phrase), "", "", put_fn, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0.0, 0, 0, 2,
                ctx, 0, Auth_schedules);
  Add_menu_line(lines, 3, table, " ", "", "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0, ctx, 0,
                Auth_schedules);
  return 4;
}

// The shown name of lighting zone z: its name list entry, or its edited name for "User Def.".
void objlists_zone_name(char* out, int size, int z) {
  const int32_t type = value_of(lite_zone_name_type, z);
  if (Get_list_phrase_id(LIS_LIGHTING_ZONE, type) == FPH_User_Def_) {
    char name[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(name, lite_zone_edited_name, z);
    Copy_text(out, name, size - 1);
  } else {
    Copy_text(out, Get_list_phrase(LIS_LIGHTING_ZONE, type), size - 1);
  }
}

// One shed level line (token 6, 1..11) of parameter pnum at (i, j).
void level_line(const Menu_table* table, Line_record* lines, int at, int32_t* ctx, const char* label, int pnum, int i,
                int j) {
  const int32_t level = j ? value_of(pnum, i, j) : value_of(pnum, i);
  char text[16];
  std::snprintf(text, sizeof text, "%d", level);
  Add_menu_line(lines, at, table, label, text, "", EF_Line_put_value_at, IT_NONE, 0, 0, 6, uint16_t(pnum), uint16_t(i),
                uint16_t(j), 1, 0, level, 0.0, 1, 11, 1, ctx, 0, Auth_schedules);
}

// The demand-limit address line of parameter pnum (list 4331) at element i.
void address_line(const Menu_table* table, Line_record* lines, int at, int32_t* ctx, int pnum, int i) {
  const int32_t unit = value_of(pnum, i);
  Add_menu_line(lines, at, table, Get_phrase(FPH_Address_of_VQ740_with_meter), Get_list_phrase(LIS_DEMAND_LIMIT_UNIT, unit),
                "", EF_Line_put_value_at, IT_NONE, LIS_DEMAND_LIMIT_UNIT, 0, 4, uint16_t(pnum), uint16_t(i), 0, 1, 0, unit,
                0.0, 0, 10, 1, ctx, 0, Auth_schedules);
}

void heading_line(const Menu_table* table, Line_record* lines, int at, int32_t* ctx, const char* name) {
  Add_menu_line(lines, at, table, name, "", "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0, ctx, 0,
                Auth_schedules);
}
}  // namespace

// Type 513: the head lines, the number of schedules, then each schedule with its state.
int Build_schedule_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  int i = schedule_head(table, ctx, lines, FPH_Press_to_enable_all, FPH_Press_to_disable_all, EF_Line_put_schedules_all);
  const int n = objlists_count_of(gsp_count, Max_schedules);
  char text[64];
  std::snprintf(text, sizeof text, "%d", n);
  Add_menu_line(lines, i, table, Get_phrase(FPH_Num_of_schedules), text, "", EF_Line_put_value, IT_NONE, 0, 0, 6,
                gsp_count, 0, 0, 1, 14, n, 0.0, 0, Max_schedules, 0, ctx, 0, Auth_schedule_count);
  ++i;
  for (int s = 1; s <= n && i < Scr_lines_max; ++s) {
    Line_record& r = lines[i++];
    std::memset(&r, 0, sizeof r);
    r.ival = s;
    r.pnum = 513;
    r.context = ctx;
    char name[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(name, gsp_name, s);
    if (name[0]) Copy_text(r.name, name, int(sizeof r.name) - 1);
    else std::snprintf(r.name, sizeof r.name, "%s %d", Get_phrase(FPH_Schedule), s);
    if (value_of(gsp_confirmed, s) == 0) {
      Copy_text(r.value, Get_phrase(FPH_Disabled), int(sizeof r.value) - 1);
    } else {
      const int32_t usage = value_of(gsp_usage, s);
      if (usage == 4 || usage == 5) {
        char start[DB_MAX_ELEM_SIZE + 1] = "";
        Db_gets(start, gsp_def_starttime, s);
        Copy_text(r.value, start[0] ? start : Get_phrase(FPH_Not_Sent), int(sizeof r.value) - 1);
      } else {
        Copy_text(r.value, Get_list_phrase(LIS_FALSE_TRUE_DISABLED, value_of(gsp_active, s, 1)), int(sizeof r.value) - 1);
      }
    }
    Pad_line_value(table, &r);
  }
  return i;
}

namespace {
// The schedule parameter of a networked controller by the usage of the schedule it follows (1..5).
int follow_pnum(int usage) {
  static constexpr int pnums[6] = {0, octl_gsp_case_lites, octl_gsp_nite_setbk, octl_gsp_start_stop, octl_gsp_defrost,
                                   octl_gsp_defrost};
  return usage >= 1 && usage <= 5 ? pnums[usage] : 0;
}
// A networked controller's parameter (the node's element).
int32_t objlists_node_value(int pnum, int node) {
  const int32_t v = Db_getval(pnum, BPINDEX, node);
  return Db_last_status == AOK ? v : 0;
}
// The selected schedule of the context (its GSP entry) and its usage; 0 usage for none.
int selected_schedule(const int32_t* ctx, int* usage) {
  const int s = ctx ? int(ctx[DK_GSP]) : 0;
  *usage = s >= 1 && s <= Max_schedules ? int(value_of(gsp_usage, s)) : 0;
  return s;
}
// The networked controllers that may follow a schedule of `usage`: list[0] the count.
void schedule_controllers(uint8_t* list, int usage) {
  uint8_t found[256] = {};
  list[0] = 0;
  if (Db_getbp(found, 16, "%s", usage == 2 ? "RK|SG|AH" : "RK|SG") != AOK) return;
  int n = 0;
  for (int k = 1; k <= found[0]; ++k) {
    const int c = found[k];
    if (usage != 2) {
      // Others only with a device description whose category leaves out bit 1.
      const int slot = Node_device_slot(c);
      if (slot < 0 || (Db_getval(octl_generic_category, slot + 1, 1) & 2) != 0) continue;
    }
    list[1 + n++] = uint8_t(c);
  }
  list[0] = uint8_t(n);
}
}  // namespace

// Type 514: the head lines, then each networked controller that may follow the selected schedule,
// "Selected" when it follows it.
int Build_controller_select_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  int usage = 0;
  const int s = selected_schedule(ctx, &usage);
  if (follow_pnum(usage) == 0) return 0;
  int i = schedule_head(table, ctx, lines, FPH_Press_to_select_all, FPH_Press_to_deselect_all,
                        EF_Line_put_schedule_follow_all);
  uint8_t list[256] = {};
  schedule_controllers(list, usage);
  for (int k = 1; k <= list[0] && i < Scr_lines_max; ++k) {
    const int c = list[k];
    Line_record& r = lines[i++];
    std::memset(&r, 0, sizeof r);
    r.ival = c;
    r.over = uint16_t(k);
    r.refresh = 1;
    r.pnum = octl_gsp_defrost;
    r.put_fn = EF_Line_put_schedule_follow;
    r.context = ctx;
    char name[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(name, octl_description, BPINDEX, c, 1);
    if (!name[0]) Db_gets(name, octl_name, BPINDEX, c);
    Copy_text(r.name, name, int(sizeof r.name) - 1);
    const bool follows = objlists_node_value(follow_pnum(usage), c) == s;
    Copy_text(r.value, Get_phrase(follows ? FPH_Selected : FPH_Not_selected), int(sizeof r.value) - 1);
    Pad_line_value(table, &r);
  }
  return i;
}

// Controller `ival` follows the selected schedule, or stops following it when it does (a toggle).
void Line_put_schedule_follow(Line_record* line) { Scr_enter_function(EF_Line_toggle_schedule_node)(line); }
// The select (over 1) and deselect (over 0) lines of the controller list: every free controller
// that may follow the selected schedule follows it, or every one that follows it stops; controllers
// of other schedules keep theirs (Line_assign_schedule_nodes, which counts select as over 0).
void Line_put_schedule_follow_all(Line_record* line) {
  Line_record assign = *line;
  assign.over = line->over ? 0 : 1;
  Scr_enter_function(EF_Line_assign_schedule_nodes)(&assign);
}

// Writes `over` into the enable flag of every schedule (nothing without schedules).
void Line_put_schedules_all(Line_record* line) { Scr_enter_function(EF_Line_confirm_all_schedules)(line); }

// Type 558: per HVAC unit and per lighting zone the meter address and the shed levels.
int Build_demand_limit_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  int i = 0;
  const int units = objlists_count_of(hvac_num_of_ahu, 25);
  for (int a = 1; a <= units && i < Scr_lines_max - 4; ++a) {
    char name[DB_MAX_ELEM_SIZE + 1] = "";
    Db_gets(name, hvac_unit_name, a);
    heading_line(table, lines, i++, ctx, name);
    address_line(table, lines, i++, ctx, hvac_demand_limit_unit, a);
    level_line(table, lines, i++, ctx, Get_phrase(FPH_Shed_level), hvac_demand_limit_level, a, 0);
    level_line(table, lines, i++, ctx, Get_phrase(FPH_Emergency_level), hvac_demand_limit_emer_level, a, 0);
  }
  const int zones = objlists_count_of(lite_num_of_zones, 25);
  for (int z = 1; z <= zones && i <= 384; ++z) {
    char name[64];
    objlists_zone_name(name, sizeof name, z);
    heading_line(table, lines, i++, ctx, name);
    address_line(table, lines, i++, ctx, lite_demand_limit_unit, z);
    int relays = int(value_of(lite_num_of_relays, z));
    if (relays > 6) relays = 6;
    if (relays == 1) {
      level_line(table, lines, i++, ctx, Get_phrase(FPH_Shed_level), lite_demand_limit_level, z, 1);
      level_line(table, lines, i++, ctx, Get_phrase(FPH_Emergency_level), lite_demand_limit_emer_level, z, 1);
      continue;
    }
    for (int r = 1; r <= relays; ++r) {
      char label[80];
      std::snprintf(label, sizeof label, Get_phrase(FPH_Relay_PCT_d_shed_level), r);
      level_line(table, lines, i++, ctx, label, lite_demand_limit_level, z, r);
      std::snprintf(label, sizeof label, Get_phrase(FPH_Relay_PCT_d_emergency_level), r);
      level_line(table, lines, i++, ctx, label, lite_demand_limit_emer_level, z, r);
    }
  }
  return i;
}

// Type 615: every leak detector with its type: the line of detector d (its glob_leak_type) shows
// while the site has d detectors (Leak_detectors_cover_row).
int Build_leak_type_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const Phrase_list* types = Get_list_record(LIS_LEAK_TYPE);
  const int32_t first = types ? types->first : 0, last = types ? types->first + types->count - 1 : 0;
  int i = 0;
  for (int d = 1; d <= Leak_detectors_max && i < Scr_lines_max; ++d) {
    Line_record label{};
    label.over = uint16_t(d);
    label.pnum = glob_leak_type;
    label.context = ctx;
    if (!Leak_detectors_cover_row(&label)) continue;
    Format_leak_name(&label);
    const int32_t type = value_of(glob_leak_type, d);
    Add_menu_line(lines, i++, table, label.format_text, Get_list_phrase(LIS_LEAK_TYPE, type), "", EF_Line_put_value, IT_NONE,
                  LIS_LEAK_TYPE, 0, 4, glob_leak_type, 0, uint16_t(d), 1, 129, type, 0.0, first, last, 0, ctx, 0,
                  Auth_refrigeration);
  }
  return i;
}
