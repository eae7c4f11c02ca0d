// Alarm setting lists of the configuration screens: the Alarms tabs of the objects this controller
// runs (each alarm of the object with its level, limit, cycles, delay and action, taken from the
// alarm configuration list the tab's build hook fills), the same tabs of objects run by a networked
// controller (the device alarms the controller's description declares, of which 150 are monitored)
// and the Alarm Select tabs that choose which device alarms are monitored.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-AUTH.h"
#include "xml/screens/XSCR-IDS.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::ctx_at;

namespace {
constexpr int Alarm_list_entries = 600, Monitored = 150, Select_page = 100;

int32_t at(int pnum) {
  const int32_t v = Db_getval(pnum);
  return Db_last_status == AOK ? v : 0;
}
int32_t at(int pnum, int i) {
  const int32_t v = Db_getval(pnum, i);
  return Db_last_status == AOK ? v : 0;
}
int32_t at(int pnum, int i, int j) {
  const int32_t v = Db_getval(pnum, i, j);
  return Db_last_status == AOK ? v : 0;
}

// Entries of the configuration list (list_count, within the list's 600).
int entries() {
  const int32_t n = at(list_count);
  return n < 0 ? 0 : n > Alarm_list_entries ? Alarm_list_entries : int(n);
}
// Entry j (0-based) of a list parameter.
int32_t entry(int pnum, int j) { return at(pnum, j + 1); }
const Alarm_def_rec* entry_def(int j) { return Alarm_def_of(int(entry(list_lkup, j))); }

// The networked controller of the context (1-based node) and its device slot, -1 for none.
int context_node(const int32_t* ctx) { return int(ctx_at(ctx, DK_OCTL)); }
int context_slot(const int32_t* ctx) { return Node_device_slot(context_node(ctx)); }
int device_alarms(int slot) {
  if (slot < 0 || slot >= DEV_SLOTS) return 0;
  const int n = dev_slots[slot].num_alarm;
  return n > DEV_ALARMS ? DEV_ALARMS : n;
}

// The object's alarms are a networked controller's: a networked case circuit, a pack rack or an
// HVAC unit run by a networked controller.
bool networked(const int32_t* ctx) {
  if (!ctx) return false;
  switch (at(list_class)) {
    case 9: return at(rfct_type, ctx[DK_SG], ctx[DK_CT]) == 6;
    case 10: return at(refr_type_of_rack, ctx[DK_RK]) == 2;
    case 11: return at(hvac_cntl_mthd, ctx[DK_AH]) == 7;
    default: return false;
  }
}

// The monitored entry (0-based) of the node holding device alarm `alarm`, -1 none.
int monitored_entry(int node, int alarm) { return node >= 1 ? Find_group_slot(alarm, node - 1) : -1; }

// Fills the configuration list with the alarms of object `obj` of class `cls`, or, for an object a
// networked controller runs, sets its count to the alarms the controller's description declares.
void load_alarm_list(int cls, int obj, int32_t* ctx) {
  Scr_local_putval(cls, list_class);
  Scr_local_putval(obj, list_dim1);
  if (networked(ctx)) {
    Scr_local_putval(device_alarms(context_slot(ctx)), list_count);
    return;
  }
  Alarm_auto_config();
}
void load_point_list(int cls, int point, int type, int kind, int32_t* ctx) {
  Scr_local_putval(point, list_bpindex, 1);
  Scr_local_putval(type, list_type, 1);
  Scr_local_putval(kind, list_nodetype, 1);
  load_alarm_list(cls, 0, ctx);
}

void alarmsets_put_line(Line_record* lines, int& i, const Menu_table* table, int32_t* ctx, const char* label,
                        const char* value, uint16_t put_fn, uint16_t dom, uint8_t token, uint16_t pnum, int over,
                        uint8_t refresh, int32_t ival, double fval, int32_t min, int32_t max, uint8_t indent,
                        uint32_t authtype = Auth_alarms, uint8_t eda = 1) {
  Add_menu_line(lines, i++, table, label, value, "", put_fn, IT_NONE, dom, 0, token, pnum, 0, uint16_t(over), eda, refresh,
                ival, fval, min, max, indent, ctx, 0, authtype);
}
}  // namespace

// ---- Entry functions (entry j 0-based, its alarm number list_lkup) -----------------------------------
bool Alarm_entry_is_active(int j) { return j >= 0 && j < entries() && entry(list_enable, j) != 0; }
bool Alarm_entry_is_log_only(int j) { return entry(list_enable, j) == 1; }
bool Alarm_entry_has_limit(int j) {
  const Alarm_def_rec* d = entry_def(j);
  return Alarm_entry_is_active(j) && d && d->kind == 0;
}
bool Alarm_entry_has_cycles(int j) {
  const Alarm_def_rec* d = entry_def(j);
  return Alarm_entry_is_active(j) && d && d->kind == 1;
}
bool Alarm_entry_has_delay(int j) {
  const Alarm_def_rec* d = entry_def(j);
  return Alarm_entry_is_active(j) && d && d->delay_kind != 1;
}
// The limit of entry j: 1 with *f for a decimal limit, 0 with *i for an integer one (the value in
// tenths, rounded half away from zero).
int Alarm_entry_limit_value(float* f, int32_t* i, int j) {
  const float v = Db_getfval(list_setpoint, j + 1);
  *f = Db_last_status == AOK ? v : 0.0f;
  *i = 0;
  const int n = int(entry(list_lkup, j));
  bool integer = n == 126 || n == 179 || n == 180 || n == 182;
  if (n == 73 || n == 74 || n == 254)
    integer = Db_get_units(nullptr, anlg_current_value, BPINDEX, int(entry(list_bpindex, j))) == 6;
  if (!integer) return 1;
  *i = int32_t(std::lround(double(*f) * 10.0));
  return 0;
}
char* Alarm_entry_limit_units(char* out, int j) {
  out[0] = 0;
  const Alarm_def_rec* d = entry_def(j);
  if (d && d->kind == 1) {
    Copy_text(out, Get_phrase(FPH_Cyc), 31);
  } else if (at(list_class) == 27) {
    Sensor_type_unit_text(out, int(entry(list_lkup, j)));
  } else {
    const int unit = Db_get_units(nullptr, anlg_current_value, BPINDEX, int(entry(list_bpindex, j)));
    if (unit > 0) Copy_text(out, Get_list_phrase(LIS_UNITS, unit), 31);
  }
  return out;
}
char* Alarm_entry_limit_sense(char* out, int j) {
  const int n = int(entry(list_lkup, j));
  uint16_t phrase;
  switch (entry(list_level, j)) {
    case 1: case 5: phrase = FPH_below; break;
    case 6: case 9: phrase = FPH_On; break;
    case 7: case 10: phrase = FPH_Off; break;
    default: phrase = n == 252 || n == 253 ? FPH_Off : FPH_above; break;
  }
  Copy_text(out, Get_phrase(phrase), 31);
  return out;
}
// out: at least DB_REQ_TEXT bytes.
char* Alarm_entry_point_text(char* out, int j) {
  out[0] = 0;
  const int n = int(entry(list_lkup, j));
  const int kind = int(entry(list_nodetype, j));
  char name[DB_REQ_TEXT] = "";
  if (n == 178) {
    Db_gets(name, refr_racks_id, int(entry(list_arg1, j)));
    Fit_format(out, DB_REQ_TEXT, "%s %s", Get_phrase(FPH_Rack), name);
  } else if (kind == 5 || kind == 12) {
    Db_gets(out, hvac_unit_name, int(at(list_dim1)));
  } else if (at(list_class) == 23 && n == 182) {
    Db_gets(out, glob_zone_name, int(entry(list_arg1, j)), int(entry(list_arg2, j)));
  } else {
    Bpidx_name_text(out, int(entry(list_bpindex, j)), kind, Mmi_display_language);
  }
  return out;
}
// out: at least 32 bytes.
char* Alarm_entry_point_addr(char* out, int j) {
  if (entry(list_lkup, j) == 178) {
    std::snprintf(out, 32, " %d", int(this_unit_addr));
    return out;
  }
  return Bdpt_addr_or_stars(out, int(entry(list_nodetype, j)), int(entry(list_bpindex, j)));
}

// ---- Builders ---------------------------------------------------------------------------------------
namespace {
// The level line and the Action line of each monitored device alarm (select: leave out alarms not
// monitored, as the object tab does; else list them with level Disabled).
int device_alarm_lines(const Menu_table* table, int32_t* ctx, Line_record* lines, int i, int limit, bool skip_unmonitored) {
  const int slot = context_slot(ctx), node = context_node(ctx);
  const int n = entries();
  for (int j = 0; j < n && i < limit; ++j) {
    if (Dev_alarm_attr(slot, j) & 1) continue;
    const int e = monitored_entry(node, j + 1);
    if (e < 0 && skip_unmonitored) continue;
    const int32_t level = e < 0 ? 0 : at(almg_generic_vq2, node, e + 1);
    alarmsets_put_line(lines, i, table, ctx, Dev_alarm_text(slot, j), Get_list_phrase(LIS_ALARM_LEVEL, level),
             EF_Line_put_node_alarm_level, LIS_ALARM_LEVEL, 4, list_enable, j + 1, 1, level, 0.0, 0, 255, 0);
    if (e >= 0 && level >= 2 && level <= 4 && i < limit) {
      const int32_t action = at(almg_gn_action, node, e + 1);
      char value[16];
      std::snprintf(value, sizeof value, "%d", int(action));
      alarmsets_put_line(lines, i, table, ctx, Get_phrase(FPH_Action), value, EF_Line_put_node_alarm_action, 0, 6,
               almg_gn_action, j + 1, 0, action, 0.0, 0, 8, 1);
    }
  }
  return i;
}
void command_line(Line_record* lines, int& i, const Menu_table* table, int32_t* ctx, uint16_t phrase, uint16_t put_fn,
                  uint8_t indent) {
  alarmsets_put_line(lines, i, table, ctx, Get_phrase(phrase), "", put_fn, 0, 0, 0, 0, 1, 0, 0.0, 0, 0, indent,
           Auth_alarms | Auth_confirm, 0);
}
}  // namespace

// Alarms of the selected object, or of the networked controller that runs it.
int Build_object_alarm_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  int i = 0;
  if (networked(ctx)) {
    if (context_slot(ctx) < 0) return 0;
    command_line(lines, i, table, ctx, FPH_Enable_All, EF_Line_enable_node_alarms, 0);
    command_line(lines, i, table, ctx, FPH_Disable_All, EF_Line_disable_node_alarms, 0);
    return device_alarm_lines(table, ctx, lines, i, 398, true);
  }
  const int cls = int(at(list_class));
  const int n = entries();
  for (int j = 0; j < n && i < 395; ++j) {
    const int over = j + 1;
    const int32_t level = entry(list_enable, j);
    char name[160], text[DB_REQ_TEXT], addr[32];
    Alarm_bpidx_name(name, int(entry(list_lkup, j)), -1, Mmi_display_language);
    if (cls != 12 && cls != 24) {
      const size_t k = std::strlen(name);
      std::snprintf(name + k, sizeof name - k, ": %s %s", Alarm_entry_point_text(text, j), Alarm_entry_point_addr(addr, j));
    }
    alarmsets_put_line(lines, i, table, ctx, name, Get_list_phrase(LIS_ALARM_LEVEL, level), EF_Line_put_alarm_entry,
                       LIS_ALARM_LEVEL, 4, list_enable, over, 1, level, 0.0, 0, 255, 0);
    char value[80], sense[32], units[40];
    if (Alarm_entry_has_limit(j)) {
      float f = 0.0f;
      int32_t whole = 0;
      if (Alarm_entry_limit_value(&f, &whole, j)) {
        std::snprintf(value, sizeof value, "%s %0.1f %s", Alarm_entry_limit_sense(sense, j), double(f),
                      Alarm_entry_limit_units(units, j));
        alarmsets_put_line(lines, i, table, ctx, Get_phrase(FPH_Limit), value, EF_Line_put_alarm_entry, 0, 7,
                           list_setpoint, over, 0, 0, double(f), -32768, 32767, 1);
      } else {
        std::snprintf(value, sizeof value, "%d", int(whole));
        alarmsets_put_line(lines, i, table, ctx, Get_phrase(FPH_Limit), value, EF_Line_put_alarm_entry, 0, 6,
                           list_setpoint, over, 0, whole, 0.0, 0, 32767, 1);
      }
    }
    if (Alarm_entry_has_cycles(j)) {
      const int32_t cycles = entry(list_cycles, j);
      std::snprintf(value, sizeof value, "%d %s", int(cycles), Get_phrase(FPH_Cyc));
      alarmsets_put_line(lines, i, table, ctx, Get_phrase(FPH_Cycles), value, EF_Line_put_alarm_entry, 0, 6,
                         list_cycles, over, 0, cycles, 0.0, 0, 99, 1);
    }
    const bool log_only = Alarm_entry_is_log_only(j);
    if (Alarm_entry_has_delay(j)) {
      const int n_alarm = int(entry(list_lkup, j));
      if (cls != 12 && (cls != 24 || n_alarm == 203)) {
        char label[80];
        if (cls == 24)
          std::snprintf(label, sizeof label, "%s (%s)", Get_phrase(FPH_Delay), Get_phrase(FPH_minutes));
        else
          Copy_text(label, Get_phrase(FPH_Delay), sizeof label - 1);
        const int32_t count = entry(list_time_count, j);
        std::snprintf(value, sizeof value, "%d", int(count));
        alarmsets_put_line(lines, i, table, ctx, label, value, EF_Line_put_alarm_entry, 0, 6, list_time_count, over, 0,
                           count, 0.0, 0, 65535, 1);
        if (cls != 24) {
          const int32_t unit = entry(list_time_unit, j);
          alarmsets_put_line(lines, i, table, ctx, Get_phrase(FPH_Units), Get_list_phrase(LIS_SEC_MIN_HOUR, unit),
                   EF_Line_put_alarm_entry, LIS_SEC_MIN_HOUR, 4, list_time_unit, over, 0, unit, 0.0, 0, 255, 1);
        }
      }
    }
    if (Alarm_entry_is_active(j) && !log_only) {
      const int32_t action = entry(list_action, j);
      std::snprintf(value, sizeof value, "%d", int(action));
      alarmsets_put_line(lines, i, table, ctx, Get_phrase(FPH_Action), value, EF_Line_put_alarm_entry, 0, 6,
                         list_action, over, 0, action, 0.0, 1, 8, 1);
    }
  }
  return i > Scr_lines_max ? Scr_lines_max : i;
}

// Alarms of a drive's networked controller: every device alarm, those not monitored at level
// Disabled.
int Build_device_alarm_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  if (context_slot(ctx) < 0) return 0;
  Scr_local_putval(device_alarms(context_slot(ctx)), list_count);
  return device_alarm_lines(table, ctx, lines, 0, 398, false);
}

namespace {
// Which device alarms of the context's controller are monitored. paged: the object tab's form
// ("%03d" numbers, "Show"/"Hide", 100 entries a page).
int select_lines(const Menu_table* table, int32_t* ctx, Line_record* lines, bool paged) {
  const int slot = context_slot(ctx), node = context_node(ctx);
  const int n = device_alarms(slot);
  if (slot < 0 || n <= Monitored) return 0;
  int i = 0;
  if (!paged || Scr_build_page == 0) {
    command_line(lines, i, table, ctx, FPH_Hide_all, EF_Line_hide_node_alarms, 1);
    command_line(lines, i, table, ctx, FPH_Default, EF_Line_default_node_alarms, 1);
  }
  int first = 0, last = n;
  if (paged) {
    const int total = n + 2;
    Scr_page_count = total > Select_page ? total / Select_page + (total % Select_page ? 1 : 0) : 0;
    if (total > Select_page) {
      first = Select_page * Scr_build_page;
      last = first + Select_page < n ? first + Select_page : n;
    }
  }
  const int limit = paged ? 400 : 398;
  for (int j = first; j < last && i < limit; ++j) {
    if (Dev_alarm_attr(slot, j) & 1) continue;
    const bool shown = monitored_entry(node, j + 1) >= 0;
    char name[48];
    if (paged)
      std::snprintf(name, sizeof name, "%03d %s", j + 1, Dev_alarm_text(slot, j));
    else
      Copy_text(name, Dev_alarm_text(slot, j), sizeof name - 1);
    const uint16_t value = paged ? (shown ? FPH_Show : FPH_Hide) : (shown ? FPH_Yes : FPH_No);
    alarmsets_put_line(lines, i, table, ctx, name, Get_phrase(value), EF_Line_toggle_node_alarm, 0, 0, almg_generic_vq2,
                       j + 1, 1, 0, 0.0, 0, 0, 1, Auth_alarms, 0);
  }
  return i;
}
}  // namespace

int Build_alarm_select_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  if (!networked(ctx)) return 0;
  return select_lines(table, ctx, lines, true);
}
int Build_device_alarm_select_list(const Menu_table* table, int32_t* ctx, Line_record* lines, int32_t, int, int) {
  return select_lines(table, ctx, lines, false);
}

// ---- Enter functions ----------------------------------------------------------------------------------
// Writes the line's list parameter of entry `over` and stores the entry back into the alarm
// configuration.
void Line_put_alarm_entry(Line_record* line) {
  const int j = line->over - 1;
  if (j < 0 || j >= entries()) {
    Line_set_result(line, VAL);
    return;
  }
  switch (line->pnum) {
    case list_setpoint: {
      float f = 0.0f;
      int32_t whole = 0;
      const double v = Alarm_entry_limit_value(&f, &whole, j) ? line->fval : line->ival / 10.0;
      Line_set_result(line, Scr_local_putfval(v, list_setpoint, line->over));
      break;
    }
    case list_action:
      if (line->ival > 8) return;
      Line_set_result(line, Scr_local_putval(line->ival, list_action, line->over));
      break;
    case list_enable:
      if (line->ival < 0 || line->ival > ALARM_LEVEL_DELETE) {
        Line_set_result(line, VAL);
        return;
      }
      // The configuration store takes 3 as its delete code: <Delete> goes in as 3, Severe and
      // Critical go in as an active level and get their own level once stored.
      Line_set_result(line, Scr_local_putval(line->ival == ALARM_LEVEL_DELETE ? 3 : line->ival >= 3 ? 2 : line->ival,
                                             list_enable, line->over));
      break;
    case list_cycles: case list_time_count: case list_time_unit: case list_sched_on: case list_sched_off:
      Line_set_result(line, Scr_local_putval(line->ival, line->pnum, line->over));
      break;
    default: Line_set_result(line, VAL); return;
  }
  if (Line_result(line) != 0) return;
  if (!Alarm_cfg_put_setpoint(j, int(entry(list_bpindex, j)), 0, 1)) {
    Line_set_result(line, VAL);
    return;
  }
  if (line->pnum == list_enable && (line->ival == 3 || line->ival == 4)) {
    const int32_t slot = entry(list_cfgidx, j);
    const Alarm_def_rec* d = entry_def(j);
    if (slot >= 0 && slot < ALARM_CFG_SLOTS)
      Scr_local_putval(line->ival, acfg_enable, slot + 1);
    else if (d && d->level_pnum)
      Alarm_parm_put(d->level_pnum, 1, 1, 1, line->ival);
    Scr_local_putval(line->ival, list_enable, line->over);
  }
}

// ---- Build hooks of the Alarms tabs -------------------------------------------------------------------
// Each fills the configuration list with the alarms of the object its tab shows.
void Table_hook_alarms_suction(int32_t* ctx) { load_alarm_list(3, int(ctx_at(ctx, DK_RK)), ctx); }
void Table_hook_alarms_compressors(int32_t* ctx) { load_alarm_list(4, int(ctx_at(ctx, DK_RK)), ctx); }
void Table_hook_alarms_condenser(int32_t* ctx) { load_alarm_list(5, int(ctx_at(ctx, DK_RK)), ctx); }
void Table_hook_alarms_receiver(int32_t* ctx) { load_alarm_list(6, int(ctx_at(ctx, DK_RK)), ctx); }
void Table_hook_alarms_reclaim(int32_t* ctx) { load_alarm_list(7, int(ctx_at(ctx, DK_RK)), ctx); }
void Table_hook_alarms_pack(int32_t* ctx) { load_alarm_list(10, int(ctx_at(ctx, DK_RK)), ctx); }
void Table_hook_alarms_hvac(int32_t* ctx) { load_alarm_list(11, int(ctx_at(ctx, DK_AH)), ctx); }
void Table_hook_alarms_system(int32_t* ctx) { load_alarm_list(12, 0, ctx); }
void Table_hook_alarms_leak(int32_t* ctx) { load_alarm_list(23, 0, ctx); }
void Table_hook_alarms_zone(int32_t* ctx) { load_alarm_list(24, int(ctx_at(ctx, DK_LZ)), ctx); }
void Table_hook_alarms_meter(int32_t* ctx) { load_alarm_list(27, int(ctx_at(ctx, DK_EM)), ctx); }
// A circuit: the alarms of its first case temperature point.
void Table_hook_alarms_circuit(int32_t* ctx) {
  const int point = ctx ? int(Db_checkbp(rfct_case_temp, ctx[DK_SG], ctx[DK_CT], 1)) & 0xFF : 0;
  load_point_list(9, point, 0, 0, ctx);
}
// A misc point: the three alarms of its board point.
void Table_hook_alarms_misc(int32_t* ctx) {
  Line_record probe{};
  probe.context = ctx;
  load_point_list(13, Misc_point_number(&probe), 0, int(ctx_at(ctx, DK_NTYPE)), ctx);
}
