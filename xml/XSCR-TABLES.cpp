// Identities of the web configuration screens that the screen request context compares with and
// chooses, the selection lines that carry no group list, and the parent list context of a
// sub-screen. The screens' own tab and list tables are built with the screen actions; their
// handles are the ones given here.
#include <cstring>

#include "Database/DB.h"
#include "xml/XML.h"
#include "xml/XSCR.h"

namespace {
// One row per screen: the screen, its name (for traces), the handle of its plain variant and of its
// configuration variant (the same handle: one form only; 0: no configuration variant).
struct Scr_row {
  Scr_screen screen;
  const char* name;
  uint32_t plain, config;
};
constexpr Scr_row scr_rows[] = {
    {SCR_GROUP_SELECT, "group selection", 1001, 1001},
    {SCR_DEVICE, "devices", 1002, 1002},
    {SCR_DEVICE_USER, "devices user view", 1003, 1003},
    {SCR_ALARM_ROUTE, "alarm routing", 1004, 1004},
    {SCR_COND_2, "condenser style 2", 1010, 1011},
    {SCR_COND_3, "condenser style 3", 1012, 1013},
    {SCR_COND, "condenser", 1014, 1015},
    {SCR_RACK_SINGLE, "single-group rack", 1020, 1020},
    {SCR_PACK_CTRL, "pack controller", 1022, 1023},
    {SCR_RACK, "rack", 1024, 1025},
    {SCR_CIRCUIT, "circuit", 1030, 1031},
    {SCR_CASE_CTRL, "case controller", 1032, 1033},
    {SCR_HVAC, "HVAC unit", 1040, 1041},
    {SCR_HVAC_NET, "networked HVAC unit", 1042, 1043},
    {SCR_LEAK, "leak detector", 1050, 1051},
    {SCR_LEAK_ZONED, "zoned leak detector", 1052, 1053},
    {SCR_MISC_INPUT, "misc input", 1060, 0},
    {SCR_MISC_RELAY, "misc relay", 1061, 0},
    {SCR_MISC_SENSOR, "misc sensor", 1062, 0},
    {SCR_MISC_VAR_OUT, "misc variable output", 1063, 0},
    {SCR_DRIVE, "drive", 1070, 1071},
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
  return config ? scr_rows[screen].config : scr_rows[screen].plain;
}

bool Scr_of_handle(uint32_t handle, int* screen, int* config) {
  if (handle == 0) return false;
  for (const Scr_row& r : scr_rows) {
    if (r.plain == handle || r.config == handle) {
      *screen = r.screen;
      *config = r.plain == handle ? 0 : 1;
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
constexpr int K_PARENTPNUM = 361, K_PARENTBNUM = 362, K_PARENTGROUP = 363, K_PARENTLISTINDEX = 364,
              K_CALPTINDEX = 349;
// The schedule list's lines stand for a pseudo-parameter of this number.
constexpr int Schedule_list_pnum = 513;

int32_t* slot_of(int kind) { return &Xml_screen_state.dim[kind]; }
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
  int pnum = int(Xml_slot_long(slots, K_PARENTPNUM));
  int32_t bnum = int32_t(Xml_slot_long(slots, K_PARENTBNUM));
  int32_t line = int32_t(Xml_slot_long(slots, K_PARENTLISTINDEX));
  if (Xml_slot_set(slots, K_PARENTGROUP)) Xml_screen_state.list_cursor = int32_t(Xml_slot_long(slots, K_PARENTGROUP));
  switch (pnum) {
    case Schedule_list_pnum: *slot_of(DK_GSP) = line - 4; break;
    case anlg_stat_avgtime_today:
    case anlg_stat_runtime_today: *slot_of(DK_ANLG) = bnum; break;
    case digi_stat_last_on_time:
    case digi_stat_last_off_time: *slot_of(DK_DIGI) = bnum; break;
    case cal_formula_version:
    case cal_formula_style:
    case cal_formula_units: *slot_of(DK_CALPT) = int32_t(Xml_slot_long(slots, K_CALPTINDEX)); break;
    case cal_formula_desc: *slot_of(DK_CALPT) = bnum; break;
    case mis_oi: *slot_of(DK_NTYPE) = 0; *slot_of(DK_BPIDX) = bnum; break;
    case mis_ro: *slot_of(DK_NTYPE) = 1; *slot_of(DK_BPIDX) = bnum; break;
    case mis_si: *slot_of(DK_NTYPE) = 2; *slot_of(DK_BPIDX) = bnum; break;
    case mis_vo: *slot_of(DK_NTYPE) = 3; *slot_of(DK_BPIDX) = bnum; break;
    case smgt_tqc_lon_address: *slot_of(DK_OCTL) = line; break;
    case acfg_action_use: *slot_of(DK_AACMP) = Route_line_channel(line); break;
    default: break;
  }
}
