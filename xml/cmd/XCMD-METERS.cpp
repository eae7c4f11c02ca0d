// Meter actions: read_meters (every configured meter in full detail) and read_meter (the meters a
// request names, each at one of three levels of detail).
#include <cstdio>
#include <cstring>

#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/cmd/XCMD-READ.h"

namespace {
constexpr int Max_meters = 80;
// The numeric values are part of the request format: read_meter compares the type attribute with
// FULL and DAILY as a range, so the three must stay contiguous and keep their numbers.
enum Detail { FULL = 0, SUMMARY = 1, DAILY = 2 };

// Date and time texts of a moment in the request's formats; both empty for 0.
void moment_texts(uint32_t secs, char* date, char* time) {
  if (secs == 0) {
    date[0] = time[0] = '\0';
    return;
  }
  Format_alarm_date(date, secs, Xml_date_format);
  Format_alarm_time(time, secs, Xml_time_format);
}

// Name and address come from the input point the meter refers to, while the counters are read by
// meter number m. The address children go first at each level; the level then picks which counters
// follow.
bool pulse_meter(Xml_node* el, int m, int level) {
  Bdpt bp;
  Xr_ref_point(&bp, emon_pulse_input, m);
  char name[Xml_text_max] = "", units[Xml_text_max], hr[Xml_text_max];
  if (bp.bpidx) Db_gets(name, anlg_name, BPINDEX, int(bp.bpidx));
  Xr_utf8(name);
  const int type = Db_getval(emon_cnsm_units_type, m);
  if (Xml_list_item_text(units, LIS_METER_UNITS_ABRV, type)) {
    const size_t n = std::strlen(units);
    // Appends behind the abbreviation: n is its length and sizeof units - n the room left, so an
    // overlong text is cut instead of running past the buffer. hr is only the scratch buffer
    // Xr_phrase fills and returns.
    std::snprintf(units + n, sizeof units - n, "/%.20s", Xr_phrase(hr, FPH_hr));
    Xr_utf8(units);
  } else {
    Xr_phrase(units, FPH_Error_1373);
  }
  const int hourly = Db_getval(emon_cnsm_hourly_val, m);
  int last_hour = Db_getval(emon_cnsm_last_hour_val, m);
  // A negative last-hour value is not sent; the current hour's stands in for it: hourly 12 with
  // last hour -1 replies 12 for both.
  if (last_hour < 0) last_hour = hourly;
  // The first number counts the name, type, value triples that follow and must change with them.
  // The type codes used in these calls are 0 for int, 1 for double, 2 for text and 5 for unsigned
  // long, and the values are cast to match.
  if (!Xml_add_children(el, 5, "name", 2, name, "nodetype", 0, EMON_PULSE, "node", 0, int(bp.addr), "mod", 0,
                        int(bp.module), "point", 0, int(bp.point)))
    return false;
  switch (level) {
    case SUMMARY: return Xml_add_children(el, 2, "current_hourly", 0, hourly, "units", 2, units) != nullptr;
    case DAILY:
      return Xml_add_children(el, 5, "current_hourly", 0, hourly, "current_daily", 0, int(Db_getval(emon_cnsm_daily_val, m)),
                              "last_hourly", 0, last_hour, "last_daily", 0, int(Db_getval(emon_cnsm_last_day_val, m)),
                              "units", 2, units) != nullptr;
    default:
      return Xml_add_children(el, 13, "current_hourly", 0, hourly, "last_hourly", 0, last_hour, "current_daily", 0,
                              int(Db_getval(emon_cnsm_daily_val, m)), "last_daily", 0, int(Db_getval(emon_cnsm_last_day_val, m)),
                              "current_weekly", 0, int(Db_getval(emon_cnsm_weekly_val, m)), "last_weekly", 0,
                              int(Db_getval(emon_cnsm_last_week_val, m)), "current_monthly", 0,
                              int(Db_getval(emon_cnsm_monthly_val, m)), "last_monthly", 0,
                              int(Db_getval(emon_cnsm_last_month_val, m)), "current_yearly", 0,
                              int(Db_getval(emon_cnsm_yearly_val, m)), "last_yearly", 0,
                              int(Db_getval(emon_cnsm_last_year_val, m)), "total", 0, int(Db_getval(emon_cnsm_reset_val, m)),
                              "reset_epoch", 5, static_cast<unsigned long>(uint32_t(Db_getval(emon_cnsm_reset_time, m))),
                              "units", 2, units) != nullptr;
  }
}

// A meter read from a node: a generic networked meter (its generic values) or a meter node of the
// I/O network (its meter tables). False when an element cannot be added.
bool node_meter(Xml_node* el, int m, int kind, int level) {
  const bool generic = kind == EMON_GENERIC;
  Bdpt bp;
  Xr_ref_point(&bp, generic ? emgn_addr : emon_addr, m);
  // n counts points from 1 and is 0 when the meter has no point; Gn_value counts from 0, hence n -
  // 1 below.
  const int n = bp.bpidx;
  char name[Xml_text_max] = "";
  if (n) Db_gets(name, octl_name, BPINDEX, n);
  Xr_utf8(name);
  // Reads a meter table value of this point, or gives 0.0 without a point so that row 0 is not
  // asked for.
  auto total = [n](int pnum) { return n ? double(Db_getfval(pnum, BPINDEX, n)) : 0.0; };
  // Generic values are kept in tenths: a stored 1234 is sent as 123.4. Values from the meter
  // tables are sent undivided.
  const double kwh = generic ? Gn_value(n - 1, 0) / 10.0 : total(octl_emon_acc_kwh);
  const double kw = generic ? Gn_value(n - 1, 3) / 10.0 : total(octl_emon_cur_kw);
  const double pk = generic ? Gn_value(n - 1, 2) / 10.0 : total(octl_emon_peak_kw);
  if (!Xml_add_children(el, 3, "name", 2, name, "nodetype", 0, generic ? 16 : EMON_PULSE, "node", 0, int(bp.addr)))
    return false;
  if (level == SUMMARY) return Xml_add_children(el, 1, "kw", 1, kw) != nullptr;
  if (level == DAILY) return Xml_add_children(el, 3, "kw", 1, kw, "pk", 1, pk, "acc_kwh_daily", 1, total(octl_emon_acc_kwh_daily));
  // Zero stands for no time; moment_texts then leaves the date and time texts empty while the
  // epoch child is sent as 0.
  const uint32_t peak = n ? uint32_t(Db_getval(octl_emon_last_peak_kw_time, BPINDEX, n)) : 0;
  const uint32_t peak_reset = n ? uint32_t(Db_getval(octl_emon_last_peak_kw_reset, BPINDEX, n)) : 0;
  const uint32_t kwh_reset = n ? uint32_t(Db_getval(octl_emon_last_acc_kwh_reset, BPINDEX, n)) : 0;
  char pd[Xml_text_max], pt[Xml_text_max], rd[Xml_text_max], rt[Xml_text_max], kd[Xml_text_max], kt[Xml_text_max];
  moment_texts(peak, pd, pt);
  moment_texts(peak_reset, rd, rt);
  moment_texts(kwh_reset, kd, kt);
  return Xml_add_children(el, 6, "kwh", 1, kwh, "kw", 1, kw, "pk", 1, pk, "acc_kwh_hourly", 1, total(octl_emon_acc_kwh_hourly),
                          "acc_kwh_last_hour", 1, total(octl_emon_kwh_last_hour_value), "acc_kwh_daily", 1,
                          total(octl_emon_acc_kwh_daily)) &&
         Xml_add_children(el, 9, "pkdt", 2, pd, "pktm", 2, pt, "pk_epoch", 5, static_cast<unsigned long>(peak), "pk_reset_dt",
                          2, rd, "pk_reset_tm", 2, rt, "pk_reset_epoch", 5, static_cast<unsigned long>(peak_reset),
                          "kwh_reset_dt", 2, kd, "kwh_reset_tm", 2, kt, "kwh_reset_epoch", 5,
                          static_cast<unsigned long>(kwh_reset));
}

// The children of meter m at a level; 0 when an element cannot be added, -1 when a generic meter
// has no node (the action then fails as a whole).
int meter_children(Xml_node* el, int m, int level) {
  const int kind = Db_getval(emon_is_an_emon, m);
  // Tested before any child is added. Both callers compare the result with 1, so 0 and -1 alike
  // end the action.
  if (kind == EMON_GENERIC && Db_getval(emgn_addr, m) == 0) return -1;
  return (kind == EMON_PULSE ? pulse_meter(el, m, level) : node_meter(el, m, kind, level)) ? 1 : 0;
}

int meter_count() {
  const int n = Db_getval(emon_num_of_meters);
  // Clamps to 0..80: a stored 95 gives 80 and -3 gives 0.
  return n > Max_meters ? Max_meters : n < 0 ? 0 : n;
}
}  // namespace

int read_meters(Xml_node* root, Xml_slots*) {
  const int count = meter_count();
  if (!Xml_set_attrs(root, 1, "read_meters", 0, count)) return 0;
  for (int m = 1; m <= count; m++) {
    Xml_node* el = Xr_add_empty(root, "meter");
    if (!el || !Xml_set_attrs(el, 1, "id", 0, m) || meter_children(el, m, FULL) != 1) return 0;
  }
  return 1;
}

int read_meter(Xml_node* root, Xml_slots* slots) {
  // The first entry is the number of attribute keys behind it, not a key.
  static const uint16_t own[] = {2, Kw::id, Kw::type};
  const int count = meter_count();
  Xml_node* first = root->child;
  // Elements with unreadable attributes or an unknown id get their own error and the loop moves
  // on; return 0 is kept for failures that end the whole action.
  for (Xml_node* el = first; el; el = el->next) {
    // An element without attributes has none to copy: 38, as for attributes that cannot be read.
    if (!el->attr || !el->attr[0] || !Xr_read_attrs(el, slots, own)) {
      if (!Xml_set_element_error(el, 38)) return 0;
      continue;
    }
    const long m = Xml_slot_long(slots, Kw::id);
    // Checked while still a long, so the cast to int below cannot change the number.
    if (m < 1 || m > count) {
      if (!Xml_set_element_error(el, 39)) return 0;
      continue;
    }
    const long level = Xml_slot_long(slots, Kw::type);
    // A level outside 0 to 2 adds no children, and the element is still answered with error 0.
    if (level >= FULL && level <= DAILY && meter_children(el, int(m), int(level)) != 1) return 0;
    if (!Xml_set_attrs(el, 1, "error", 2, "0")) return 0;
  }
  return 1;
}
