// The controller type lists: one line per circuit of the selected suction group, per HVAC unit and
// per energy meter, showing the model that runs the object and offering the models of its class.
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERN-TEXT.h"
#include "xml/XML.h"
#include "xml/XML-HANDLERS.h"
#include "xml/screens/XSCR-AUTH.h"

namespace {
constexpr int Meters_max = 80;

struct Type_list {
  Scr_line_fn name, value;
  uint16_t cls, put;
  uint8_t refresh;
  uint32_t auth;
};

int typelists_count_of(int pnum, int max, int index = 0) {
  const int32_t n = index ? Db_getval(pnum, index) : Db_getval(pnum);
  if (Db_last_status != AOK || n < 0) return 0;
  return n > max ? max : int(n);
}

// One line per object 1..count (when a show-if test governs the lines, each line k that it shows):
// the name and value formatters fill a scratch record of the object. They select the object in the
// context they are given: a scratch copy, so that the request's context still names the object the
// request named when the list has been built.
int typelists_build(const Type_list& t, const Menu_table* table, int32_t* ctx, Line_record* lines, int count, int group,
          Scr_show_fn show = nullptr) {
  int i = 0;
  Dimlist scratch_ctx{};
  for (int k = 1; k <= count && i < Scr_lines_max; ++k) {
    if (ctx) std::memcpy(scratch_ctx, ctx, sizeof scratch_ctx);
    Line_record scratch{};
    scratch.over = uint16_t(k);
    scratch.width = uint8_t(group);
    scratch.context = scratch_ctx;
    if (show && !show(&scratch)) continue;
    t.name(&scratch);
    char name[sizeof scratch.format_text];
    Copy_text(name, scratch.format_text, int(sizeof name) - 1);
    scratch.format_text[0] = 0;
    t.value(&scratch);
    Add_menu_line(lines, i, table, name, scratch.format_text, "", t.put, IT_Choices_node_model, 0, 0, 5, t.cls, 0,
                  uint16_t(k), 1, t.refresh, scratch.ival, 0.0, 0, Scr_choices_max - 1, 0, ctx, 0, t.auth);
    lines[i].width = uint8_t(group);
    lines[i].over = uint16_t(k);
    ++i;
  }
  return i;
}
}  // namespace

// Type 613: the circuits of the context's suction group (none without one).
int Build_circuit_config_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  const int group = ctx ? int(ctx[DK_SG]) : 0;
  if (group < 1) return 0;
  static constexpr Type_list t{Format_circuit_type_line, Format_node_status_line, NODE_MODEL_CIRCUIT,
                               EF_Line_bind_circuit_node, 129, Auth_refrigeration};
  return typelists_build(t, table, ctx, lines, typelists_count_of(rfct_num_of_circuits, 99, group), group);
}

// Type 614: the energy meters: the line of meter k (a line without a parameter of its own) shows
// while the site has k meters (Em_meters_cover_row).
int Build_energy_type_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  static constexpr Type_list t{Format_emon_addr, Format_node_point_line, NODE_MODEL_METER, EF_Line_bind_meter_node,
                               11, Auth_points};
  return typelists_build(t, table, ctx, lines, Meters_max, 0, Em_meters_cover_row);
}

// Type 616: the HVAC units.
int Build_hvac_config_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  static constexpr Type_list t{Format_hvac_unit_name, Format_ahu_status_line, NODE_MODEL_HVAC, EF_Line_bind_hvac_node,
                               65, Auth_hvac};
  return typelists_build(t, table, ctx, lines, typelists_count_of(hvac_num_of_ahu, 25), 0);
}
