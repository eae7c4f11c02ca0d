// Value functions of lines that show a value derived from the element their row names: counts shown
// one higher, minutes as hours, a parameter swapped for its alternative while the alternative mode
// is on, object counts whose maximum depends on the room the site has left, statistics of the
// screen's point, and the read-back of the values the correcting enter functions store.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::ctx_at;
using scr_read::get_or_0;

namespace {
int32_t derived_at_context(const Line_record* line, int pnum) {
  return line->context ? get_or_0(Db_getval(pnum, DIMLIST, line->context)) : 0;
}
void integer(Line_record* line, int32_t value) {
  line->ival = value;
  line->type = 256;
  line->min = 0;
}
void count(Line_record* line, int32_t value, int32_t max) {
  integer(line, value);
  line->max = max;
}
void hh_mm(Line_record* line, int32_t minutes) {
  std::snprintf(line->format_text, sizeof line->format_text, "%02d:%02d", int(minutes / 60), int(minutes % 60));
}
int32_t digital_stat(const Line_record* line, int pnum) {
  return get_or_0(Db_getval(pnum, BPINDEX, ctx_at(line, DK_BPIDX)));
}
}  // namespace

void Line_fetch_plus_one(Line_record* line) {
  Line_fetch_value(line);
  line->ival += 1;
}
void Line_fetch_yes_no(Line_record* line) {
  Line_fetch_value(line);
  if (line->ival > 1) line->ival = 1;
}
void Line_fetch_hours(Line_record* line) {
  Line_fetch_value(line);
  line->ival /= 60;
}
void Line_fetch_minutes_part(Line_record* line) {
  Line_fetch_value(line);
  line->ival %= 60;
  std::snprintf(line->format_text, sizeof line->format_text, "%02d", int(line->ival));
}
void Line_fetch_hh_mm(Line_record* line) {
  Line_fetch_value(line);
  hh_mm(line, line->ival);
}
void Line_fetch_plain(Line_record* line) { Line_fetch_value(line); }

// A digital state with its override: 0/1 the state, 2/3 the state while overridden.
void Line_fetch_override_state(Line_record* line) {
  line->type = 256;
  Line_fetch_value(line);
  if (!line->context || line->bnum == 0) return;
  Bdpt bp{};
  if (Db_get_bdpt(&bp, int(line->bnum), DIMLIST, line->context) != AOK || bp.bpidx == 0) return;
  if (get_or_0(Db_getval(digi_override_status, BPINDEX, int(bp.bpidx))) != 0) line->ival += 2;
}

namespace {
// The circuit's alternative target and range apply while dual temperature is on and its input is on.
bool dual_temp_active(const Line_record* line) {
  if (!line->context || derived_at_context(line, rfct_dual_temp_enable) == 0) return false;
  Bdpt bp{};
  if (Db_get_bdpt(&bp, rfct_dual_temp, DIMLIST, line->context) != AOK || bp.bpidx == 0) return false;
  return get_or_0(Db_getval(digi_current_value, BPINDEX, int(bp.bpidx))) == 1;
}
void dual_value(Line_record* line, int alternative, int normal) {
  line->pnum = uint16_t(dual_temp_active(line) ? alternative : normal);
  Line_fetch_value(line);
  if (line->unit_kind != 0) {
    const int unit = Db_getval(syst_mmiunits_temp) == 3 ? line->unit_kind : 4;
    std::snprintf(line->units, sizeof line->units, "%s", Get_list_phrase(LIS_UNITS, unit));
  }
}
}  // namespace

void Line_fetch_dual_target(Line_record* line) { dual_value(line, rfct_alt_target_temp, rfct_target_temp); }
void Line_fetch_dual_range(Line_record* line) { dual_value(line, rfct_alt_temp_range, rfct_temp_range); }

// ---- Object counts ------------------------------------------------------------------------------------
// Suction groups and circuits share the 162 node addresses (a group of a type 1 rack takes none).
void Line_count_suction_groups(Line_record* line) {
  const int n = get_or_0(Db_getval(refr_num_of_sctn_groups));
  int used = n;
  for (int g = 1; g <= n; ++g) {
    used += get_or_0(Db_getval(rfct_num_of_circuits, g));
    const int rack = Rack_of_sctn_grp(g);
    if (rack != 0 && get_or_0(Db_getval(refr_type_of_rack, rack)) == 1) --used;
  }
  const int room = std::min(12 - n, 162 - used);
  count(line, n, room > 0 ? n + room : n);
}
void Line_count_hvac_units(Line_record* line) { count(line, get_or_0(Db_getval(hvac_num_of_ahu)), 25); }
void Line_count_lighting_zones(Line_record* line) { count(line, get_or_0(Db_getval(lite_num_of_zones)), 25); }
void Line_count_meters(Line_record* line) { count(line, get_or_0(Db_getval(emon_num_of_meters)), 80); }
void Line_count_leak_detectors(Line_record* line) {
  count(line, get_or_0(Db_getval(glob_leak_number_of_detectors)), 50);
}
void Line_count_drives(Line_record* line) { count(line, get_or_0(Db_getval(rfct_num_of_drives, int(line->over))), 3); }
void Line_count_compressors(Line_record* line) {
  count(line, get_or_0(Db_getval(rfcp_num_of_comp, int(line->over))), 2);
}
void Line_count_circuits(Line_record* line) {
  const int g = get_or_0(Db_getval(refr_sctn_grp_index, int(line->over), int(line->width)));
  count(line, g ? get_or_0(Db_getval(rfct_num_of_circuits, g)) : 0, 99);
}

// Twelve schedules for a point used for defrost times (usage 4 or 5), else eight.
void Line_fetch_schedule_count(Line_record* line) {
  Line_fetch_value(line);
  const int32_t usage = line->context ? get_or_0(Db_getval(gsp_usage, int(line->context[DK_GSP]))) : 0;
  line->max = usage == 4 || usage == 5 ? 12 : 8;
}
// Target control type: stored 1 shows item 1, 3 item 2; a stored 2 is item 2 and is turned into 3.
void Line_fetch_target_mode(Line_record* line) {
  const int rack = ctx_at(line, DK_RK);
  const int32_t mode = Db_getval(rfcd_target_mode, rack);
  if (Db_last_status != AOK) return;
  if (mode == 1) line->ival = 1;
  else if (mode == 3) line->ival = 2;
  else if (mode == 2) {
    line->ival = 2;
    Scr_putval(3, rfcd_target_mode, rack);
  }
}
void Line_first_list_value(Line_record* line) {
  const Phrase_list* list = Get_list_record(line->dom);
  const int first = list ? list->first : 0, count_items = list ? list->count : 0;
  line->min = first;
  line->max = first + count_items - 1;
  line->ival = first;
}
// A control point of a lighting zone: its stored state for zone types 0 and 2, else the state of
// the zone's relay.
void Line_fetch_zone_point_state(Line_record* line) {
  const int zone = ctx_at(line, DK_LZ), p = line->over;
  const int32_t type = get_or_0(Db_getval(lite_zone_type, zone));
  if (type == 0 || type == 2) {
    line->ival = get_or_0(Db_getval(lite_control_point, zone, p));
    return;
  }
  const int relay = get_or_0(Db_getval(lite_zone_relays, zone, p));
  line->ival = relay ? get_or_0(Db_getval(digi_current_value, BPINDEX, relay)) : 0;
}
namespace {
void zone_analog(Line_record* line, int holder) {
  const int point = get_or_0(Db_getval(holder, ctx_at(line, DK_LZ)));
  const double v = point ? Db_getfval(anlg_current_value, BPINDEX, point) : 0.0;
  line->ival = int32_t(std::lround(v));
}
}  // namespace
void Line_fetch_dimmer_output(Line_record* line) { zone_analog(line, lite_dimmer); }
void Line_fetch_dimmer_feedback(Line_record* line) { zone_analog(line, lite_dimmer_feedbk); }
void Line_fetch_demand_step(Line_record* line) {
  line->ival = get_or_0(Db_getval(dlim_current_step, int(this_74_addr))) & 0x7f;
}
void Line_fetch_point_overridden(Line_record* line) {
  int point = 0;
  if (line->context && line->bnum) point = get_or_0(Db_getval(int(line->bnum), DIMLIST, line->context));
  line->ival = point && get_or_0(Db_getval(anlg_override_status, BPINDEX, point)) == 2 ? 1 : 0;
}
void Line_fetch_context_overridden(Line_record* line) {
  const int point = ctx_at(line, DK_BPIDX);
  line->ival = point && get_or_0(Db_getval(anlg_override_status, BPINDEX, point)) == 2 ? 1 : 0;
}

// ---- Digital point statistics ------------------------------------------------------------------------
void Line_digital_runtime_today(Line_record* line) { hh_mm(line, digital_stat(line, digi_stat_runtime_today)); }
void Line_digital_runtime_yesterday(Line_record* line) {
  hh_mm(line, digital_stat(line, digi_stat_runtime_yesterday));
}
void Line_digital_total_hours(Line_record* line) { line->ival = digital_stat(line, digi_stat_total_runtime) / 60; }
void Line_digital_cycles_today(Line_record* line) { line->ival = digital_stat(line, digi_stat_cyc_today); }
void Line_digital_cycles_yesterday(Line_record* line) { line->ival = digital_stat(line, digi_stat_cyc_yesterday); }
void Line_digital_last_on(Line_record* line) { line->ival = digital_stat(line, digi_stat_last_on_time); }
void Line_digital_last_off(Line_record* line) { line->ival = digital_stat(line, digi_stat_last_off_time); }
void Line_vqc74_address(Line_record* line) {
  line->ival = get_or_0(Db_getval(syst_address_of_vqc74, int(line->over))) & 0x7f;
}
void Line_vqc74_flag(Line_record* line) {
  line->ival = (get_or_0(Db_getval(syst_address_of_vqc74, int(line->over))) & 0xff) >> 7;
}

// ---- Read-back of the correcting enter functions --------------------------------------------------------
// The rack screen's rows per rack (over) and suction group position (width) select that rack and
// group for this line and the lines after it.
// A suction group's setting that is held per circuit (the group's is its first circuit's element),
// read or written by `io` for the group at the rack's position the row stands for (rack `over`,
// position `width`); false for a setting of the group alone.
bool Rack_position_group_setting(Line_record* line, void (*io)(Line_record*)) {
  if (!line->context || Db_text(11, line->pnum) != 2) return false;
  Dimlist at;
  std::memcpy(at, line->context, sizeof at);
  const int32_t group = Db_getval(refr_sctn_grp_index, int(line->over), int(line->width));
  at[DK_SG] = Db_last_status == AOK ? group : 0;
  at[DK_CT] = 1;
  int32_t* const context = line->context;
  const uint16_t over = line->over;
  line->context = at;
  line->over = 0;
  io(line);
  line->context = context;
  line->over = over;
  return true;
}
void Line_fetch_rack_group(Line_record* line) {
  if (line->over == 0 || line->width == 0) return;
  if (line->context) {
    line->context[DK_RK] = line->over;
    line->context[DK_SG] = line->width;
  }
  Line_fetch_value(line);
}
void Line_fetch_rack_group_by_width(Line_record* line) {
  if (line->over == 0 || line->width == 0) return;
  if (line->context) {
    line->context[DK_RK] = line->over;
    line->context[DK_SG] = line->width;
  }
  if (Rack_position_group_setting(line, Line_fetch_value)) return;
  const uint16_t over = line->over;
  line->over = line->width;
  Line_fetch_value(line);
  line->over = over;
}
void Line_fetch_fan_cut_in(Line_record* line) {
  if (!Cntl_sensor_type_1_or_4(line)) line->pnum = rfcd_fan_ci_sp_dleg;
  Line_fetch_value(line);
}
void Line_fetch_fan_cut_out(Line_record* line) {
  if (!Cntl_sensor_type_1_or_4(line)) line->pnum = rfcd_fan_co_sp_dleg;
  Line_fetch_value(line);
}
// The delays of the outside-air coils are stored after those of the stages.
void Line_fetch_cool_stage_delay(Line_record* line) {
  const int a = derived_at_context(line, hvcl_num_of_cool_stages), b = derived_at_context(line, hvcl_num_precond_coils);
  if (b > 0 && line->over <= b) line->over = uint16_t(a + line->over - b);
  Line_fetch_scaled(line);
}
void Line_fetch_lockout_bit(Line_record* line) {
  static constexpr int32_t bits[4] = {8, 1, 2, 4};
  const int32_t bit = line->over >= 1 && line->over <= 3 ? bits[line->over] : 8;
  integer(line, (derived_at_context(line, hvdm_amb_lockout_enable) & bit) != 0 ? 1 : 0);
}
