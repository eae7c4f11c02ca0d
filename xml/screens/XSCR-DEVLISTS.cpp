// The Status and Settings tabs of a networked controller (pack, case controller, drive, HVAC
// controller): the parameters its device description declares, with their live values, after the
// object's own settings on a Settings tab; the Import tabs, which take a controller's values as the
// site's own sensor and on/off input points; and the Copy tabs, which choose the controllers a
// controller's settings are copied to. The summary lists of the description choose the
// parameters of the first page; a selected parameter group lists its own parameters after the
// parameters of group 16, which head every group page.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
// Upper bound on how many entries of a summary list are read, whatever count the description
// gives.
constexpr int Summary_max = 48;
constexpr int Group_always = 16;  // the group whose parameters head every group page
// A value is marked old once its timestamp lies more than this many seconds behind the
// controller's clock.
constexpr int Stale_seconds = 60;
// Bits of a description's category word. They are tested with &, so one description may carry
// several, and the order of the tests in Build_device_parm_list then decides which head is built.
constexpr uint16_t Cat_circuit = 1, Cat_pack = 2, Cat_hvac = 8, Cat_drive = 32;

// Picks the access right that goes on the device parameter lines from the node-address parameter.
// A parameter without a case here, such as emgn_addr, gets the points right.
uint32_t parm_authtype(int node_pnum) {
  switch (node_pnum) {
    case rfgn_addr:
    case rfgn_pack:
    case rfgn_drive: return Auth_refrigeration;
    case hvgn_addr: return Auth_hvac;
    default: return Auth_points;
  }
}

// A first of -1 means no window is set, so every index counts as inside. Otherwise both ends
// belong to it: with 10 and 19, index 19 is in and 20 is out.
bool in_window(int index, int first, int last) { return first == -1 || (index >= first && index <= last); }

// The access filter: the settings view drops read-only parameters, the status view write-only ones.
bool devlists_passes(int slot, int row, bool settings) {
  // Just 'R' and 'W' are filtered, each from one view. A row with any other letter appears on both
  // tabs.
  const uint8_t rws = dev_slots[slot].rws[row];
  return settings ? rws != 'R' : rws != 'W';
}

// Turns a float limit into the scaled integer a line stores, rounding halves away from zero on
// both sides: 1.25 at scale 10 gives 13 and -1.25 gives -13. A plain cast would cut toward zero
// and narrow the range.
int32_t scaled_limit(float v, int scale) {
  const double x = double(v) * scale;
  return int32_t(x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5));
}

// A head line of the object's own settings.
struct Head {
  // The line array and context belong to the caller. The counter i is both the next free index and
  // the number of lines written, which the head builders return so that the parameter lines
  // continue right after them.
  const Menu_table* table;
  int32_t* ctx;
  Line_record* lines;
  int i = 0;
  void add(const char* label, const char* value, uint8_t token, uint16_t pnum, uint16_t bnum, uint16_t over,
           int32_t ival, double fval, int32_t max, uint8_t indent, uint32_t auth, uint16_t list = 0,
           uint16_t put = EF_Line_put_value_at, uint16_t item = IT_NONE, uint8_t refresh = 0, int32_t min = 0,
           uint8_t unit_kind = 0) {
    // A full screen drops further head lines without an error, and i stays at the limit.
    if (i >= Scr_lines_max) return;
    // A line with token 4 and no list of its own falls back to the No/Yes list. The argument after
    // over is 1 when a put function id is given and 0 when that id is zero.
    Add_menu_line(lines, i++, table, label, value, "", put, item, token == 4 && !list ? uint16_t(LIS_NO_YES) : list, 0, token,
                  pnum, bnum, over, put ? 1 : 0, refresh, ival, fval, min, max, indent, ctx, unit_kind, auth);
  }
  // A No/Yes line of pnum at (bnum, over).
  void yes_no(uint16_t phrase, uint16_t pnum, uint16_t bnum, uint16_t over, uint32_t auth, uint8_t refresh = 0,
              uint8_t indent = 0, int32_t max = 255, uint16_t put = EF_Line_put_value_at) {
    // The lambda accepts however many indexes Db_call_words hands it, so the same code serves
    // parameters with one index and with two.
    const int32_t v = Db_call_words(pnum, {bnum, over}, [&](auto... w_) { return Db_getval(pnum, w_...); });
    add(Get_phrase(phrase), Get_list_phrase(LIS_NO_YES, v), 4, pnum, bnum, over, v, 0.0, max, indent, auth, LIS_NO_YES,
        put, IT_NONE, refresh);
  }
  // The user description file of the slot (0-based): its position among the listed user files.
  void user_file(int slot) {
    // Position 0 means that no user file matches the slot, and the line then shows None. The slot
    // goes into over counted from 1, while the function takes it counted from 0.
    char name[DB_MAX_ELEM_SIZE + 1] = "";
    const int pos = Slot_user_file(slot, name);
    add(Get_phrase(FPH_User_file), pos ? name : Get_phrase(FPH_None), 5, octl_generic_ivar, 0, uint16_t(slot + 1), pos,
        0.0, 255, 0, Auth_users, 0, EF_Line_put_user_file, IT_User_file_choices);
  }
};

// The node a node-address parameter names at the context, and its device slot (0-based, -1 none).
int node_of(int node_pnum, int32_t* ctx) {
  // A missing context, a failed read and an empty node entry all give 0, which the callers treat
  // as "no node".
  Bdpt bp{};
  if (!ctx || Db_get_bdpt(&bp, node_pnum, DIMLIST, ctx) != AOK || bp.bpidx == 0) return 0;
  return bp.bpidx;
}
// Node 0 is answered here with -1, so the device lookup is not asked about it.
int slot_of(int node) { return node ? Node_device_slot(node) : -1; }
// The node of a node-address parameter at plain indexes.
int node_at(int node_pnum, int a, int b, int c) {
  // Works from explicit indexes instead of the context's entries; the callers pass 0 for the
  // indexes a parameter does not use. A failed read gives 0, as in node_of.
  Bdpt bp{};
  if (Db_call_at(node_pnum, a, b, c, [&](auto... w) { return Db_get_bdpt(&bp, node_pnum, w...); }) != AOK) return 0;
  return bp.bpidx;
}

// The slot into the context's device-file entry (the heads of circuits, packs and drives).
bool devlists_store_slot(int slot, int32_t* ctx) {
  // The range is checked before the context is written, so a node without a device leaves DK_DFILE
  // as it was. The head builders then return 0 lines.
  if (slot < 0 || slot >= DEV_SLOTS) return false;
  // The context counts device files from 1: slot 0 is stored as 1.
  ctx[DK_DFILE] = slot + 1;
  return true;
}

// The node is read at the group, the circuit and a fixed third index of 1. Name and user file come
// from the node and its slot, while the other settings are held per group and circuit.
int Build_circuit_node_head(Head& h) {
  const int32_t* ctx = h.ctx;
  const int sg = int(ctx[DK_SG]), ct = int(ctx[DK_CT]);
  const int node = node_at(rfgn_addr, sg, ct, 1);
  const int slot = slot_of(node);
  if (!devlists_store_slot(slot, h.ctx)) return 0;
  char name[DB_MAX_ELEM_SIZE + 1] = "";
  Db_gets(name, octl_name, BPINDEX, node);
  h.add(Get_phrase(FPH_Name), name, 0, octl_name, uint16_t(BPINDEX), uint16_t(node), 0, 0.0, 0, 0, Auth_points, 0,
        EF_Line_put_value_at, IT_NONE, 129);
  // Whether this circuit takes part in suction optimization matters while the group's own setting
  // is on, so the line is left out otherwise.
  if (Db_getval(rfsg_ema_use_suct_float, sg) != 0)
    h.yes_no(FPH_Suction_Optimization, rfct_mlc_include_circuit, uint16_t(sg), uint16_t(ct), Auth_refrigeration, 1);
  h.user_file(slot);
  h.yes_no(FPH_Evap_shutdown_when_injection_o, rfct_allow_comp_shutdown, uint16_t(sg), uint16_t(ct), Auth_refrigeration,
           0, 0, 0);
  return h.i;
}

// The drive's name is element 1 of the node's description, so the line carries the node in bnum
// and 1 in over. The circuit head instead carries BPINDEX and the node.
int Build_drive_node_head(Head& h) {
  const int node = node_at(rfgn_drive, int(h.ctx[DK_SG]), int(h.ctx[DK_RFDRV]), 0);
  const int slot = slot_of(node);
  if (!devlists_store_slot(slot, h.ctx)) return 0;
  char name[DB_MAX_ELEM_SIZE + 1] = "";
  Db_gets(name, octl_description, BPINDEX, node, 1);
  h.add(Get_phrase(FPH_Name), name, 0, octl_description, uint16_t(node), 1, 0, 0.0, 0, 0, Auth_refrigeration);
  h.user_file(slot);
  return h.i;
}

// Builds the pack's lines from two sources: the suction group's settings and the node's own
// description and injection control. The indent argument shows which lines depend on a setting
// above them.
int Build_pack_node_head(Head& h) {
  const int sg = int(h.ctx[DK_SG]);
  const int node = node_at(rfgn_pack, sg, 0, 0);
  const int slot = slot_of(node);
  if (!devlists_store_slot(slot, h.ctx)) return 0;
  constexpr uint32_t A = Auth_refrigeration;
  const uint16_t g = uint16_t(sg);
  char text[Xml_text_max] = "";
  Db_gets(text, octl_description, BPINDEX, node, 1);
  h.add(Get_phrase(FPH_Name), text, 0, octl_description, uint16_t(node), 1, 0, 0.0, 0, 0, A);
  h.yes_no(FPH_Suction_Optimization, rfsg_ema_use_suct_float, g, 0, A, 1);
  // The lines up to the closing brace exist just while suction optimization is on, so the number
  // of head lines, and with it the index of each parameter line after them, changes with this
  // setting.
  if (Db_getval(rfsg_ema_use_suct_float, sg) != 0) {
    double shown = Db_getfval(rfsg_max_kelvin_variance, sg);
    // The stored value is in hundredths. With unit setting 3 it is shown as it stands: 250 becomes
    // 2.5. Otherwise 500/90 and the division by 10 together divide by 1.8, with no offset because
    // this is a difference of temperatures: 250 becomes about 138.9 and is shown as 1.4.
    if (Db_getval(syst_mmiunits_temp) != 3) {
      shown = shown * 500 / 90;
      shown = (shown + (shown < 0 ? -0.005 : 0.005)) / 10;
    }
    shown /= 100;
    std::snprintf(text, sizeof text, "%0.1f", shown);
    h.add(Get_phrase(FPH_Max_Float), text, 7, rfsg_max_kelvin_variance, g, 0, 0, shown, 2550, 1, A, 0,
          EF_Line_put_value_at, IT_NONE, 0, 0, 15);
    h.yes_no(FPH_Allow_float_below_target, rfsg_allow_negative_float, g, 0, A, 1, 1);
    auto minutes = [&](uint16_t phrase, uint16_t pnum, uint8_t indent) {
      const int32_t v = Db_getval(pnum, sg);
      std::snprintf(text, sizeof text, "%d %s", int(v), Get_phrase(FPH_min));
      h.add(Get_phrase(phrase), text, 6, pnum, g, 0, v, 0.0, 99, indent, A);
    };
    minutes(FPH_Post_defrost_delay, rfsg_post_defrost_delay, 1);
    // A caption without a value, parameter or put function; it heads the more deeply indented
    // lines that follow.
    h.add(Get_phrase(FPH_Stop_suction_optimization_when), " ", 0, 0, 0, 0, 0, 0.0, 0, 1, 0, 0, EF_NONE);
    const int32_t offline = Db_getval(rfsg_num_cases_off_for_no_po, sg);
    std::snprintf(text, sizeof text, "%d", int(offline));
    h.add(Get_phrase(FPH_Number_of_case_controllers_off), text, 6, rfsg_num_cases_off_for_no_po, g, 0, offline, 0.0,
          99, 2, A);
    minutes(FPH_Post_delay, rfsg_offline_dly_for_no_po, 2);
    const int32_t alarm = Db_getval(almr_mlc_no_float, sg);
    h.add(Get_phrase(FPH_Offlines_No_Float_alarm), Get_list_phrase(LIS_ALARM_ACTION2_EMA, alarm), 4, almr_mlc_no_float, g, 0,
          alarm, 0.0, 255, 2, A, LIS_ALARM_ACTION2_EMA, EF_Line_put_value_at, IT_NONE, 1);
    // The action line appears for alarm settings above 1 and takes values from 1 to 8. The alarm
    // line passes 1 for refresh, as do the other settings here that decide which lines follow.
    if (alarm > 1) {
      const int32_t action = Db_getval(almr_mlc_no_float_action, sg);
      std::snprintf(text, sizeof text, "%d", int(action));
      h.add(Get_phrase(FPH_Action), text, 6, almr_mlc_no_float_action, g, 0, action, 0.0, 8, 3, A, 0,
            EF_Line_put_value_at, IT_NONE, 0, 1);
    }
  }
  h.user_file(slot);
  const int32_t inj = Db_getval(octl_case_inj_ctrl_enable, BPINDEX, node);
  h.add(Get_phrase(FPH_Evap_shutdown_when_injection_o), Get_list_phrase(LIS_NO_YES, inj), 4, octl_case_inj_ctrl_enable,
        uint16_t(BPINDEX), uint16_t(node), inj, 0.0, 0, 0, A, LIS_NO_YES);
  return h.i;
}

// Unlike the other heads, this one does not give up when the node has no slot and does not write
// DK_DFILE. The unit's own settings need no device description, and the slot is used just for the
// lines of one kind of controller.
int Build_hvac_node_head(Head& h) {
  const int unit = int(h.ctx[DK_AH]);
  const int node = node_at(hvgn_addr, unit, 0, 0);
  const int slot = slot_of(node);
  const uint16_t u = uint16_t(unit);
  constexpr uint32_t A = Auth_hvac;
  char text[Xml_text_max] = "";
  Db_gets(text, hvac_unit_name, unit);
  h.add(Get_phrase(FPH_Name), text, 0, hvac_unit_name, u, 0, 0, 0.0, 0, 0, A);
  h.yes_no(FPH_Monitor_phase_loss, hvac_mntr_phloss_enabl, u, 0, A, 1);
  if (Db_getval(hvac_mntr_phloss_enabl, unit) != 0) {
    const int32_t input = Db_getval(hvac_mntr_phloss, unit);
    text[0] = '\0';
    // The setting holds the index of a digital point, and the line shows that point's name.
    // Without a point it shows Not configured.
    if (input > 0) Db_gets(text, digi_name, BPINDEX, int(input));
    else Copy_text(text, Get_phrase(FPH_Not_configured), sizeof text - 1);
    // The line's parameter is digi_name, while bnum carries the parameter that holds the chosen
    // point and over the unit.
    h.add(Get_phrase(FPH_Which_phase_loss_monitor), text, 5, digi_name, uint16_t(hvac_mntr_phloss), u, input, 0.0, 255, 1,
          A, 0, EF_Line_put_point_choice, IT_Input_point_choices, 1);
    h.yes_no(FPH_Shutdown_on_phase_loss, hvac_shtdwn_phloss_enabl, u, 0, A, 0, 1);
  }
  h.yes_no(FPH_Shutdown_on_smoke_detect, hvfn_shtdwn_on_smoke_detect, u, 0, A);
  h.yes_no(FPH_Shutdown_on_fire_alarm, hvfn_shtdwn_on_fire_alarm, u, 0, A);
  // The slot is tested first because it may be -1 here.
  if (slot >= 0 && Is_munters_slot(slot)) {
    h.yes_no(FPH_Zone_Temp_Sensor, hvac_num_zone_sensors, u, 0, A);
    h.yes_no(FPH_Monitor_outside_humidity, hvdh_mntr_outside_humidity, u, 0, A);
    h.yes_no(FPH_Monitor_outside_dewpoint, hvdh_mntr_outside_dewpoint, u, 0, A);
    // Both stage counts are read from the controller's own values by parameter number, not from a
    // setting of the unit. The number travels in bnum.
    for (auto [phrase, parm] : {std::pair<uint16_t, int>{FPH_Num_of_cooling_stages, 59}, {FPH_Num_of_heating_stages, 58}}) {
      const int32_t v = Db_getval(octl_generic_value, BPINDEX, node, parm);
      std::snprintf(text, sizeof text, "%d", int(v));
      h.add(Get_phrase(phrase), text, 6, octl_generic_value, uint16_t(parm), 0, v, 0.0, 255, 0, A);
    }
    h.yes_no(FPH_Send_Outside_Temp, hvac_out_temp_enable, u, 0, A, 0, 0, 255, EF_Line_put_hvac_value_at);
  }
  return h.i;
}
}  // namespace

// Writes one parameter of a device as a line. The row counts from 0, and the index must be below
// Scr_lines_max: lines[index] is written directly at the end, so the caller checks the limit
// first.
static void Add_device_parm_line(const Menu_table* table, int32_t* ctx, Line_record* lines, int index, int node,
                          int node_pnum, int row, int slot, uint32_t auth, int first, int last) {
  const bool window = in_window(index, first, last);
  int kind = 6, format = 0, kmin = 6, kmax = 6, fmin = 0, fmax = 0;
  int32_t raw = 0, rmin = 0, rmax = 0;
  float fval = 0, vmin = 0, vmax = 0;
  char value[Xml_text_max] = "", limit[Xml_text_max] = "";
  // The selector after the row asks for the value (0), the lower limit (1) and the upper limit
  // (2). The text of the limits is overwritten and not used; just their numbers go into the line.
  // The window flag tells the call whether the line is among those requested.
  Dev_parm_value_text_mmi(value, node, slot, row, 0, &kind, &raw, &fval, window, &format);
  Dev_parm_value_text_mmi(limit, node, slot, row, 1, &kmin, &rmin, &vmin, window, &fmin);
  Dev_parm_value_text_mmi(limit, node, slot, row, 2, &kmax, &rmax, &vmax, window, &fmax);
  // For kind 7 the limits are rebuilt as integers with as many decimals as the value's format has.
  // An upper limit of 2.5 becomes 2500 with format 515 and 25 with a format not named here.
  if (kind == 7) {
    const int scale = format == 514 ? 100 : format == 515 ? 1000 : format == 516 ? 10000 : 10;
    rmin = scaled_limit(vmin, scale);
    rmax = scaled_limit(vmax, scale);
  }
  // Leading blanks are skipped so that a value of blanks counts as empty. An empty value then gets
  // no unit, which would otherwise stand alone on the line.
  const char* shown = value;
  while (*shown == ' ') ++shown;
  char text[Xml_text_max] = "";
  if (shown[0]) {
    char units[Xml_text_max] = "";
    Dev_parm_units_name(units, slot, row);
    Fit_format(text, sizeof text, "%s %s", shown, units);
  }
  // The slot travels in the place where other lines carry their option list, and the row, counted
  // from 0, in bnum.
  Add_menu_line(lines, index, table, Dev_parm_text(slot, row), text, "", EF_Line_put_device_parm, IT_Device_parm_choices,
                uint16_t(slot), 0, uint8_t(kind), uint16_t(node_pnum), uint16_t(row), 0, 1, 0, raw, fval, rmin, rmax, 0,
                ctx, 0, auth);
  Line_record& l = lines[index];
  // Timestamps are kept per parameter counted from 1, hence row + 1. At clock 1000 a stamp of 940
  // is still current and one of 939 is old.
  const int32_t stamp = Db_getval(octl_generic_timestamp, BPINDEX, node, row + 1);
  l.old = Db_getval(syst_current_tot_sec) > stamp + Stale_seconds ? 1 : 0;
  // The format that scaled the limits above becomes the line's type, so value and limits are read
  // with the same number of decimals.
  if (kind == 7) l.type = uint16_t(format);
}

// Types 517..520 (status view) and 554..557 (settings view); the argument is the node-address
// parameter of the controller.
int Build_device_parm_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t node_pnum, int first,
                           int last) {
  if (!ctx) return 0;
  // The table's count holds the list type here, not a number of rows; 554 is the first of the
  // settings types.
  const bool settings = table->count >= 554;
  const int node = node_of(int(node_pnum), ctx);
  const int slot = slot_of(node);
  // This check must come before dev_slots is indexed. A controller without a known device gives an
  // empty list.
  if (slot < 0 || slot >= DEV_SLOTS) return 0;
  const Device_slot& s = dev_slots[slot];
  const uint32_t auth = parm_authtype(int(node_pnum));
  // Group 0 stands for the first page, where no parameter group is selected.
  const int group = int(ctx[DK_GROUP]);
  int i = 0;
  if (group == 0 && settings) {
    Head h{table, ctx, lines};
    const int cat = Db_getval(octl_generic_category, slot + 1, 1);
    // The circuit bit wins over the others. The drive bit counts just when the tab was reached
    // through rfgn_drive, so a category of 34 (drive and pack) gives the drive head there and the
    // pack head through rfgn_pack.
    if (cat & Cat_circuit) i = Build_circuit_node_head(h);
    else if ((cat & Cat_drive) && node_pnum == rfgn_drive) i = Build_drive_node_head(h);
    else if (cat & Cat_pack) i = Build_pack_node_head(h);
    else if (cat & Cat_hvac) i = Build_hvac_node_head(h);
  }
  // The description's count is capped at the size of the row tables, which the loops below index.
  const int parms = s.num_parm < DEV_PARMS ? s.num_parm : DEV_PARMS;
  // Continues the numbering after the head lines, so the window in first and last counts head
  // lines too.
  auto add = [&](int row) {
    if (i >= Scr_lines_max) return;
    Add_device_parm_line(table, ctx, lines, i, node, int(node_pnum), row, slot, auth, first, last);
    ++i;
  };
  const int summary = settings ? s.summ_set_count : s.summ_msr_count;
  const uint16_t* list = settings ? s.summ_set_list : s.summ_msr_list;
  const bool case_first = !settings && Is_case_ctrl_first_slot(slot);
  // A first page with a summary list shows the listed parameters in the list's order and ends
  // there. Without a summary it falls through to the loops below and shows all parameters that
  // pass the filters.
  if (group == 0 && summary != 0) {
    for (int k = 0; k < summary && k < Summary_max && i < Scr_lines_max; ++k) {
      // List entries count from 1, so an empty entry of 0 becomes row -1 and is skipped by the
      // next test.
      const int row = int(list[k]) - 1;
      if (row < 0 || row >= DEV_PARMS || Dev_parm_is_hidden(slot, row) || !devlists_passes(slot, row, settings))
        continue;
      // On the status view of such a controller a result of 1 leaves the row out.
      if (case_first && Node_line_enabled(row, node) == 1) continue;
      add(row);
    }
    return i;
  }
  for (int row = 0; row < parms && i < Scr_lines_max; ++row) {
    if (Dev_parm_is_hidden(slot, row) || !devlists_passes(slot, row, settings)) continue;
    // Stored group numbers are one lower than those the screen uses: a stored 15 is group 16. On a
    // group page this first pass adds just that group, which puts it ahead of the selected one.
    if (group == 0 || s.group[row] + 1 == Group_always) add(row);
  }
  // The second pass adds the selected group's own parameters. Group 16 is excluded because the
  // first pass has already listed it.
  if (group != 0)
    for (int row = 0; row < parms && i < Scr_lines_max; ++row)
      if (!Dev_parm_is_hidden(slot, row) && devlists_passes(slot, row, settings) && s.group[row] + 1 == group &&
          group != Group_always)
        add(row);
  return i;
}

// ---- Import lists ----------------------------------------------------------------------------------------
namespace {
// Bounds both the import rows per node and the search through the parameter list for a meter.
constexpr int Import_slots = 16;
// The sensor types the import list names (option list 4630), by the point's value type.
constexpr struct {
  int value_type, item;
} sensor_types[] = {{1, 1}, {6, 2}, {25, 3}, {29, 4}, {43, 5}, {49, 6}, {23, 7}};
// A value type that is not in the table gives item 0.
int sensor_type_item(int value_type) {
  for (const auto& t : sensor_types)
    if (t.value_type == value_type) return t.item;
  return 0;
}
}  // namespace

// Types 544..548 (sensors) and 550..553 (on/off inputs); the argument is the node-address parameter.
int Build_import_points_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t node_pnum, int, int) {
  if (!ctx) return 0;
  // The list type in the table's count separates the two families: up to 548 are sensors, above
  // that on/off inputs.
  const bool sensors = table->count <= 548;
  Bdpt bp{};
  if (Db_get_bdpt(&bp, int(node_pnum), DIMLIST, ctx) != AOK || bp.bpidx == 0) return 0;
  const int node = bp.bpidx;
  const int slot = slot_of(node);
  if (slot < 0) return 0;
  ctx[DK_DFILE] = slot + 1;
  int i = 0;
  // A node that exists but has no address yet gets this single line. The return comes before
  // DK_OCTL and DK_BPIDX are set, since there is no input line that needs them.
  if (bp.num == 0) {
    Add_menu_line(lines, i++, table, Get_phrase(FPH_Unit_not_addressed), "", "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0,
                  0, 0, 0.0, 0, 0, 0, ctx, 0, 0);
    return i;
  }
  // The input puts find the node through the context.
  ctx[DK_OCTL] = node;
  ctx[DK_BPIDX] = node;
  uint32_t auth = 0;
  switch (node_pnum) {
    case rfgn_addr:
    case rfgn_pack:
    case rfgn_drive: auth = Auth_refrigeration; break;
    case hvgn_addr: auth = Auth_hvac; break;
    case emgn_addr: auth = Auth_points; break;
    default: return 0;
  }
  const bool meter = node_pnum == emgn_addr;
  // For each import row, alloc holds the number of the device parameter taken over, and points
  // holds the index of the site's own point that receives it.
  const uint16_t alloc = sensors ? uint16_t(octl_generic_si_bdpt_alloc) : uint16_t(octl_generic_oi_bdpt_alloc);
  const int points = sensors ? octl_generic_si_bdpt : octl_generic_oi_bdpt;
  // Each pass can add three lines (import, name, type), so it must start with room for all three.
  // This is why the limit is lowered by 2.
  for (int k = 1; k <= Import_slots && i < Scr_lines_max - 2; ++k) {
    char label[64], value[Xml_text_max];
    std::snprintf(label, sizeof label, "%s #%d", Get_phrase(FPH_Import), k);
    const int parm = Db_getval(alloc, node, k);
    // A meter's choice is the parameter's place (from 1) in the node's parameter list, the place the
    // meter's choice list and put use; the others choose the parameter number itself.
    int choice = parm;
    // If parameter 12 is the third entry of the list, the choice is 3. A parameter that is not
    // listed keeps choice 0: its import line still shows it, but the name and type lines are left
    // out.
    if (meter && parm != 0) {
      choice = 0;
      for (int e = 1; e <= Import_slots && !choice; ++e)
        if (Db_getval(octl_generic_param_list, e) == parm) choice = e;
    }
    // The text joins the node's address in three digits, the import row and the parameter's name.
    // Address 7 and row 3 begin with "007:3". Parameter numbers count from 1, rows from 0.
    if (parm <= 0) Copy_text(value, Get_phrase(FPH_Not_configured), sizeof value - 1);
    else std::snprintf(value, sizeof value, "%03d:%d %s", int(bp.addr), k, Dev_parm_text(slot, parm - 1));
    Add_menu_line(lines, i++, table, label, value, "", meter ? EF_Line_put_node_sensor_parameter : EF_Line_put_integer,
                  meter ? IT_Choices_device_parameter_list : IT_Choices_device_parameters, 0, 0, 5, alloc, 0,
                  uint16_t(k), 1, 1, choice, 0.0, 0, 255, 0, ctx, 0, auth);
    // An import row without a choice has no point to name or type, so it stays a single line.
    if (choice == 0) continue;
    // The point can still be 0 although a parameter is chosen. The name is then a blank and the
    // type falls back to a fixed item: 0 for a sensor, 11 for an on/off input.
    const int point = Db_getval(points, node, k);
    char name[DB_MAX_ELEM_SIZE + 1] = " ";
    if (point > 0) Db_gets(name, sensors ? anlg_name : digi_name, BPINDEX, point);
    Add_menu_line(lines, i++, table, Get_phrase(FPH_Name), name[0] ? name : " ", "", sensors ? EF_Line_put_node_sensor_name : EF_Line_put_node_digital_name,
                  IT_NONE, 0, 0, 0, sensors ? uint16_t(anlg_name) : uint16_t(digi_name), 0, uint16_t(k), 1, 0, 0, 0.0,
                  0, 0, 1, ctx, 0, auth);
    if (sensors) {
      const int item = point > 0 ? sensor_type_item(Db_getval(anlg_value_type, BPINDEX, point)) : 0;
      Add_menu_line(lines, i++, table, Get_phrase(FPH_Type), Get_list_phrase(LIS_SENSOR_INPUT_TYPE, item), "",
                    EF_Line_put_node_sensor_type, IT_NONE, LIS_SENSOR_INPUT_TYPE, 0, 4, anlg_value_type, 0, uint16_t(k), 1, 0, item, 0.0, 0, 255, 1, ctx, 0, auth);
    } else {
      const int polarity = point > 0 ? Db_getval(digi_value_type, BPINDEX, point) : 11;
      Add_menu_line(lines, i++, table, Get_phrase(FPH_Type), Get_list_phrase(LIS_DIGITAL_POLARITY, polarity), "",
                    EF_Line_put_node_digital_type, IT_NONE, LIS_DIGITAL_POLARITY, 0, 4, digi_value_type, 0, uint16_t(k), 1, 0, polarity, 0.0, 0, 255, 1, ctx, 0, auth);
    }
  }
  return i;
}

// ---- Copy lists --------------------------------------------------------------------------------------------
namespace {
// The source object of the last copy list built (rebuilt from scratch when it changes).
struct Copy_source {
  // No real source matches these start values, so the first list built counts as changed.
  int pnum = 0, a = -1, b = -1;
};
// Kept between calls and shared by all screens that build a copy list. Building the list for
// another object makes the next build for the first one start afresh.
Copy_source last_copy_source;

// The source's own name: the circuit, suction group, HVAC unit, meter or drive the tab is about.
void source_name(char* out, int size, int pnum, int a, int b, int node) {
  // Meters and drives have no case below, so they take the device name of their node, as does any
  // object whose own name is empty. Without a node the result stays empty.
  out[0] = '\0';
  switch (pnum) {
    case rfgn_addr: Db_gets(out, rfct_edited_name, a, b); break;
    case rfgn_pack: Db_gets(out, rfsg_edited_name, a); break;
    case hvgn_addr: Db_gets(out, hvac_unit_name, a); break;
    default: break;
  }
  if (!out[0] && node) {
    char text[40];
    Bdpt_device_name(text, 16, node);
    Copy_text(out, text, size - 1);
  }
}
}  // namespace

// Types 536..543: the copy list of the controller of a circuit, pack, HVAC unit, meter or drive.
int Build_copy_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t node_pnum, int, int) {
  if (!ctx) return 0;
  uint32_t auth = Auth_refrigeration;
  // cls is the number the copy command's line carries as its parameter. The pair a and b
  // identifies the source object, and b stays 0 for kinds that have one index.
  int cls = 0, a = 0, b = 0;
  switch (node_pnum) {
    case rfgn_addr: cls = 3, a = int(ctx[DK_SG]), b = int(ctx[DK_CT]); break;
    case rfgn_pack: cls = 2, a = int(ctx[DK_SG]); break;
    case hvgn_addr: cls = 1, a = int(ctx[DK_AH]), auth = Auth_hvac; break;
    case emgn_addr: cls = 4, a = int(ctx[DK_EM]), auth = Auth_points; break;
    case rfgn_drive: cls = 5, a = int(ctx[DK_SG]), b = int(ctx[DK_RFDRV]); break;
    default: return 0;
  }
  const int node = node_of(int(node_pnum), ctx);
  // The comparison must be made before the next statement overwrites the remembered source.
  // Returning to the same object passes 0 to Build_node_copy_list, and a different one passes 1.
  const bool changed = last_copy_source.pnum != node_pnum || last_copy_source.a != a || last_copy_source.b != b;
  last_copy_source = {int(node_pnum), a, b};
  Build_node_copy_list(changed ? 1 : 0, int(node_pnum), node, node_pnum == rfgn_addr ? a : 0,
                       node_pnum == rfgn_addr ? b : 0);
  // A negative count becomes 0 and a large one is cut to 599, which keeps the r + 1 indexes used
  // below at 600 or less.
  const int rows = std::min<int>(std::max<int>(Db_getval(list_count), 0), 599);
  // With nothing to copy to, the commands are left out as well and the tab is empty.
  if (rows == 0) return 0;
  int i = 0;
  char name[Xml_text_max] = "", device[40] = "", title[Xml_text_max];
  source_name(name, sizeof name, int(node_pnum), a, b, node);
  if (node) Bdpt_device_name(device, 16, node);
  Format_phrase(title, int(sizeof title), FPH_Copy_PCT_s_PCT_s_to_selection, Mmi_display_language, name, device);
  Add_menu_line(lines, i++, table, Get_phrase(FPH_Press_to_copy_to_selection), "", title, EF_Line_copy_to_selection,
                IT_NONE, 0, 0, 0, uint16_t(cls), 0, 0, 0, 1, 0, 0.0, 0, 0, 0, ctx, 0, auth | 0x80000000u);
  // The select and deselect lines share one put function. Its over value tells them apart: 1
  // selects all and 0 deselects all.
  Add_menu_line(lines, i++, table, Get_phrase(FPH_Press_to_select_all), "", "", EF_Line_select_all_copy, IT_NONE, 0, 0,
                0, 0, 0, 1, 0, 1, 0, 0.0, 0, 0, 2, ctx, 0, auth);
  Add_menu_line(lines, i++, table, Get_phrase(FPH_Press_to_deselect_all), "", "", EF_Line_select_all_copy, IT_NONE, 0,
                0, 0, 0, 0, 0, 0, 1, 0, 0.0, 0, 0, 2, ctx, 0, auth);
  Add_menu_line(lines, i++, table, " ", "", "", EF_NONE, IT_NONE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0, ctx, 0, auth);
  for (int r = 1; r <= rows && i < Scr_lines_max; ++r) {
    char label[Xml_text_max] = "";
    int point = 0;
    // Entries of type 1 are circuits and are named through their rack and circuit numbers; others
    // are named by their node. A circuit entry therefore carries point 0 in its line.
    if (Db_getval(list_type, r) == 1) {
      Db_gets(label, rfct_edited_name, Db_getval(list_rack, r), Db_getval(list_circ, r));
    } else {
      // list_mmi_bp and list_enable are read one place further on than list_type, list_rack and
      // list_circ: row 1 has its type at 1 and its node and mark at 2. Changing one of these
      // indexes alone would pair a row with its neighbour's mark.
      point = Db_getval(list_mmi_bp, r + 1);
      Bdpt_device_name(label, 16, point);
    }
    const bool chosen = Db_getval(list_enable, r + 1) != 0;
    // The row number r, without the added 1, travels in over for the toggle function, and the node
    // in bnum.
    Add_menu_line(lines, i++, table, label[0] ? label : " ", Get_phrase(chosen ? FPH_Selected : FPH_Not_selected_2495),
                  "", EF_Line_toggle_copy_entry, IT_NONE, 0, 0, 0, syst_init_stat_display, uint16_t(point), uint16_t(r),
                  0, 1, 0, 0.0, 0, 0, 0, ctx, 0, auth);
  }
  return i;
}
