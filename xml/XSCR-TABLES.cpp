// Identities of the web configuration screens that the screen request context compares with and
// chooses, the selection lines that carry no group list, and the parent list context of a
// sub-screen. The screens are groups of the catalogue (xml/screens/XSCR-CATALOGUE.cpp); their
// handles are those of the groups named here.
#include <cstring>

#include "Database/DB.h"
#include "xml/XML.h"
#include "xml/XSCR.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
// One row per screen: the screen, its name (for traces), the catalogue group of its plain variant
// and of its configuration variant (the same group: one form only; 0: no configuration variant).
struct Scr_row {
  Scr_screen screen;
  const char* name;
  uint16_t plain, config;
};
constexpr Scr_row scr_rows[] = {
    {SCR_GROUP_SELECT, "group selection", G_HIST_SELECT, G_HIST_SELECT},
    {SCR_DEVICE, "devices", G_NETWORK_NODES, G_NETWORK_NODES},
    {SCR_DEVICE_USER, "devices user view", G_NETWORK_NODES_2, G_NETWORK_NODES_2},
    {SCR_ALARM_ROUTE, "alarm routing", G_ALARM_ROUTE, G_ALARM_ROUTE},
    {SCR_COND_2, "condenser style 2", G_CONDENSER_EVAP, G_CFG_CONDENSER},
    {SCR_COND_3, "condenser style 3", G_CONDENSER_WATER, G_CFG_CONDENSER},
    {SCR_COND, "condenser", G_CONDENSER, G_CFG_CONDENSER},
    {SCR_RACK_SINGLE, "single-group rack", G_SUCTION_SINGLE, G_SUCTION_SINGLE},
    {SCR_PACK_CTRL, "pack controller", G_PACK, G_PACK_DEVICE},
    {SCR_RACK, "rack", G_SUCTION_GROUP, G_CFG_COMPRESSORS},
    {SCR_CIRCUIT, "circuit", G_EVAP, G_CFG_CIRCUITS},
    {SCR_CASE_CTRL, "case controller", G_EVAP_GENERIC, G_CASE_CTRL},
    {SCR_HVAC, "HVAC unit", G_HVAC_UNIT, G_HVAC},
    {SCR_HVAC_NET, "networked HVAC unit", G_HVAC_NET, G_HVAC_NET_DEVICE},
    {SCR_LEAK, "leak detector", G_LEAK_DETECTOR, G_LEAK},
    {SCR_LEAK_ZONED, "zoned leak detector", G_LEAK_DETECTOR_ZONED, G_LEAK_DEVICE},
    {SCR_MISC_INPUT, "misc input", G_MISC_INPUT, 0},
    {SCR_MISC_RELAY, "misc relay", G_MISC_RELAY, 0},
    {SCR_MISC_SENSOR, "misc sensor", G_MISC_SENSOR, 0},
    {SCR_MISC_VAR_OUT, "misc variable output", G_MISC_VO, 0},
    {SCR_DRIVE, "drive", G_DRIVE, G_DRIVE_DEVICE},
};
static_assert(sizeof scr_rows / sizeof scr_rows[0] == SCR_COUNT, "one row per screen");

// The selection lines whose point kind is a board-point kind, not the networked controllers (16)
// and not "none": lines 1..4 of the group selection, 2..7 of the devices screen in both views, and
// line 0 of the alarm routing.
struct Scr_line {
  Scr_screen screen;
  uint8_t line;
};
constexpr Scr_line fixed_lines[] = {
    {SCR_GROUP_SELECT, 1}, {SCR_GROUP_SELECT, 2}, {SCR_GROUP_SELECT, 3}, {SCR_GROUP_SELECT, 4},
    {SCR_DEVICE, 2},       {SCR_DEVICE, 3},       {SCR_DEVICE, 4},       {SCR_DEVICE, 5},
    {SCR_DEVICE, 6},       {SCR_DEVICE, 7},       {SCR_DEVICE_USER, 2},  {SCR_DEVICE_USER, 3},
    {SCR_DEVICE_USER, 4},  {SCR_DEVICE_USER, 5},  {SCR_DEVICE_USER, 6},  {SCR_DEVICE_USER, 7},
    {SCR_ALARM_ROUTE, 0},
};
static_assert(sizeof fixed_lines / sizeof fixed_lines[0] == 17, "seventeen fixed lines");
}  // namespace

uint32_t Scr_handle(int screen, int config) {
  if (screen < 0 || screen >= SCR_COUNT) return 0;
  return Scr_group_handle(config ? scr_rows[screen].config : scr_rows[screen].plain);
}

bool Scr_of_handle(uint32_t handle, int* screen, int* config) {
  if (handle == 0) return false;
  for (const Scr_row& r : scr_rows) {
    if (Scr_group_handle(r.plain) == handle || Scr_group_handle(r.config) == handle) {
      *screen = r.screen;
      *config = Scr_group_handle(r.plain) == handle ? 0 : 1;
      return true;
    }
  }
  return false;
}

bool Scr_fixed_line(uint32_t table, int line) {
  int screen, config;
  if (!Scr_of_handle(table, &screen, &config)) return false;
  for (const Scr_line& f : fixed_lines)
    if (f.screen == screen && f.line == line) return true;
  return false;
}

// ---- Parent list context ----------------------------------------------------------------------------
namespace {
// The schedule list's lines stand for a pseudo-parameter of this number.
constexpr int Schedule_list_pnum = 513;

int32_t* tables_slot_of(int kind) { return &Xml_screen_state.dim[kind]; }
}  // namespace

int Route_line_channel(int line) {
  int c = line - 3;
  if (c > 5) c += 5;
  if (c == 13) c = 21;
  else if (c > 13) c -= 1;
  if (c > 17 && c < 21) c += 2;
  return c;
}

void Xml_load_parent_list(Xml_slots* slots) {
  int pnum = int(Xml_slot_long(slots, Kw::parentpnum));
  int32_t bnum = int32_t(Xml_slot_long(slots, Kw::parentbnum));
  int32_t line = int32_t(Xml_slot_long(slots, Kw::parentlistindex));
  if (Xml_slot_set(slots, Kw::parentgroup)) Xml_screen_state.list_cursor = int32_t(Xml_slot_long(slots, Kw::parentgroup));
  switch (pnum) {
    case Schedule_list_pnum: *tables_slot_of(DK_GSP) = line - 4; break;
    case anlg_stat_avgtime_today:
    case anlg_stat_runtime_today: *tables_slot_of(DK_ANLG) = bnum; break;
    case digi_stat_last_on_time:
    case digi_stat_last_off_time: *tables_slot_of(DK_DIGI) = bnum; break;
    case cal_formula_version:
    case cal_formula_style:
    case cal_formula_units: *tables_slot_of(DK_CALPT) = int32_t(Xml_slot_long(slots, Kw::calptindex)); break;
    case cal_formula_desc: *tables_slot_of(DK_CALPT) = bnum; break;
    case mis_oi: *tables_slot_of(DK_NTYPE) = 0; *tables_slot_of(DK_BPIDX) = bnum; break;
    case mis_ro: *tables_slot_of(DK_NTYPE) = 1; *tables_slot_of(DK_BPIDX) = bnum; break;
    case mis_si: *tables_slot_of(DK_NTYPE) = 2; *tables_slot_of(DK_BPIDX) = bnum; break;
    case mis_vo: *tables_slot_of(DK_NTYPE) = 3; *tables_slot_of(DK_BPIDX) = bnum; break;
    case smgt_tqc_lon_address: *tables_slot_of(DK_250) = line; break;   // found controllers 1..250
    case acfg_action_use: *tables_slot_of(DK_AACMP) = Route_line_channel(line); break;
    default: break;
  }
}
