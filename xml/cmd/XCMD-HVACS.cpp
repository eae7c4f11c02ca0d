// HVAC unit summaries and details (read_hvacs, read_hvac_unit) and the lighting zone detail
// (read_lighting_zone).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XVAL.h"
#include "xml/cmd/XCMD-READ.h"

using xml_handler::fail;

namespace {
// Max_units and Max_zones bound both the loops and the indexes accepted from a request;
// Max_overrides bounds the search for the manager override that holds a zone.
constexpr int Max_units = 25, Max_zones = 25, Max_overrides = 16;
// A bit to test with & against a device slot's category, not a value to compare for equality.
constexpr int Hvac_category = 8;

// An element of a unit setting: the unit, then the stage or schedule when the parameter has a second
// dimension.
int32_t unit_int(int pnum, int u, int s) {
  // The parameter's definition decides the call, so one caller can serve stage groups whose
  // settings differ in shape. With one dimension, or no definition at all, s is ignored and every
  // schedule of the unit reads the same value.
  const Parm_def* d = Db_parm_def(pnum);
  return (d && d->ndims >= 2) ? Db_getval(pnum, u, s) : Db_getval(pnum, u);
}
// "%.2f" of a stored temperature (row DT_F2DEGF) or difference (DT_F2DEGFD) in the reply units.
void temp_text(char* out, float stored, int row) {
  // The row must match the kind of quantity: targets and readings take DT_F2DEGF, while offsets
  // and deadbands take DT_F2DEGFD. The buffer behind out must hold Xml_text_max bytes.
  std::snprintf(out, Xml_text_max, "%.2f", double(Xval_reply_units(stored, row)));
}

// A night setback time: a relative one as a signed offset, a standard one as a time of day in the
// request's format.
void setback_time(char* out, int hhmm, bool relative) {
  // The sign is taken from the whole value and the digits from its magnitude, so -130 gives
  // "-01:30" and 0 gives "+00:00".
  if (relative) {
    const int a = std::abs(hhmm);
    std::snprintf(out, Xml_text_max, "%c%02d:%02d", hhmm < 0 ? '-' : '+', a / 100, a % 100);
    return;
  }
  // A value outside the day is shown as midnight, which also keeps the narrowing casts below in
  // range: 2359 splits into hour 23 and minute 59.
  if (hhmm < 0 || hhmm > 2359) hhmm = 0;
  Clock_rec rec{0, uint8_t(hhmm % 100), uint8_t(hhmm / 100), 1, 1, 0, 1, 20};
  char t[FORMAT_DATE_TIME_MAX];
  Format_date_time(t, &rec, 7, Xml_date_format, Xml_time_format);
  std::snprintf(out, Xml_text_max, "%s", t);
}

// The parameters of one stage group of read_hvac_unit.
struct Stage_group {
  // The names of the enclosing element and of the element repeated for each stage.
  const char* group;
  const char* stage;
  // These are parameter numbers for Db_getval and Db_getfval, except list, which is the text list
  // that turns a status value into words.
  int count, target, predelay, postdelay, status, list;
  // The night setback parameters. The first four up to nsb_count are read per unit without a
  // schedule index; those from nsb_type on go through unit_int, which adds the schedule index
  // where the parameter has one.
  int nsb_enable, nsb_offset, nsb_count, nsb_type, nsb_on, nsb_off, nsb_days, nsb_hdays;
};
// The order of the rows is the order of the groups in the reply. The target parameter also serves
// as the row's identity in stage_name, so it has to stay different in each row.
constexpr Stage_group stage_groups[3] = {
    {"cooling_stages", "cooling_stage", hvcl_num_of_cool_stages, hvcl_target, hvcl_predelay_interval,
     hvcl_postdelay_interval, hvac_cool_status, LIS_COOLING_STATUS, hvcl_nsetbk_enable, hvcl_nsetbk_offset,
     hvcl_nsetbk_num_of_scheds, hvcl_nsetbk_sched_type, hvcl_nsetbk_on_time, hvcl_nsetbk_off_time, hvcl_nsetbk_days,
     hvcl_nsetbk_hdays},
    {"aux_heats", "aux_heat", hvht_num_of_aux_heat_stages, hvht_aux_target, hvht_aux_predelay_interval,
     hvht_aux_postdelay_interval, hvac_aux_heat_status, LIS_HEAT_STATUS, hvht_aux_nsetbk_enable, hvht_aux_nsetbk_offset,
     hvht_aux_nsetbk_num_of_scheds, hvht_aux_nsetbk_sched_type, hvht_aux_nsetbk_on_time, hvht_aux_nsetbk_off_time,
     hvht_aux_nsetbk_days, hvht_aux_nsetbk_hdays},
    {"heat_reclaims", "heat_reclaim", hvht_num_of_htrm_stages, hvht_target, hvht_predelay_interval,
     hvht_postdelay_interval, hvac_heat_status, LIS_HEAT_STATUS, hvht_nsetbk_enable, hvht_nsetbk_offset,
     hvht_nsetbk_num_of_scheds, hvht_nsetbk_sched_type, hvht_nsetbk_on_time, hvht_nsetbk_off_time, hvht_nsetbk_days,
     hvht_nsetbk_hdays},
};

// Builds the label of stage s, with the naming scheme picked by the group's target parameter.
// Reclaim is the fallback, so a new row in stage_groups would be labelled as heat reclaim unless
// it gets a branch here.
void stage_name(char* out, const Stage_group& g, int u, int s) {
  char p[Xml_text_max];
  if (g.target == hvcl_target) {
    // The phrase is itself the format string, so it is fetched into p first and its text must take
    // exactly one int, the stage number.
    Xml_phrase_text(FPH_Cooling_PCT_d, p, sizeof p);
    std::snprintf(out, Xml_text_max, p, s);
  } else if (g.target == hvht_aux_target) {
    // Only the first stage can be a gas valve, and only for types 2 and 3: with type 2, stage 1
    // reads as the gas valve and stage 2 as auxiliary heat.
    const int type = Db_getval(hvht_aux_type, u);
    Xml_phrase_text(s == 1 && (type == 2 || type == 3) ? FPH_Gas_Valve : FPH_Aux_Heat, out, Xml_text_max);
  } else {
    std::snprintf(out, Xml_text_max, "Ht Reclaim %d", s);
  }
  // The conversion works in place and is done once here for all three branches.
  Xr_utf8(out);
}

// Adds the nightsetback element to a stage group. When setback is disabled the element carries
// only the "No" value, with no offset, count or schedules.
bool night_setback(Xml_node* group, const Stage_group& g, int u) {
  Xml_node* n = Xr_add_empty(group, "nightsetback");
  if (!n) return false;
  char t[Xml_text_max];
  // In these calls the number after the node counts the groups of three that follow: a name, a
  // kind and a value, where kind 0 goes with an int and kind 2 with a text. The count has to be
  // changed together with the list.
  if (Db_getval(g.nsb_enable, u) == 0) return Xml_set_attrs(n, 1, "value", 2, Xr_phrase(t, FPH_No));
  // Limited to 0 to 8 before it is written, so that num_scheds equals the number of schedule
  // elements added below.
  int count = Db_getval(g.nsb_count, u);
  if (count > 8) count = 8;
  if (count < 0) count = 0;
  char offset[Xml_text_max];
  temp_text(offset, Db_getfval(g.nsb_offset, u), DT_F2DEGFD);
  if (!Xml_set_attrs(n, 3, "value", 2, Xr_phrase(t, FPH_Yes), "offset", 2, offset, "num_scheds", 0, count)) return false;
  for (int s = 1; s <= count; s++) {
    // Type 11 marks a schedule relative to the building hours. It decides both the form of the two
    // times and the type text, so the sign on a time always agrees with the label.
    const bool relative = unit_int(g.nsb_type, u, s) == 11;
    char type[Xml_text_max], start[Xml_text_max], stop[Xml_text_max], days[16], hdays[16];
    setback_time(start, unit_int(g.nsb_on, u, s), relative);
    setback_time(stop, unit_int(g.nsb_off, u, s), relative);
    Xval_set_letters(days, unit_int(g.nsb_days, u, s), false);
    Xval_set_letters(hdays, unit_int(g.nsb_hdays, u, s), true);
    Xml_node* e = Xr_add_empty(n, "schedule");
    if (!e || !Xml_set_attrs(e, 6, "index", 0, s, "type", 2, Xr_phrase(type, relative ? FPH_Relative : FPH_Standard),
                             "start", 2, start, "stop", 2, stop, "days", 2, Xr_utf8(days), "holidays", 2, Xr_utf8(hdays)))
      return false;
  }
  return true;
}

// Adds one stage group: its total, an element per stage, then the night setback. A false result
// means a node or attribute could not be added, and the callers pass it up to end the command.
bool stage_group(Xml_node* el, const Stage_group& g, int u) {
  int total = Db_getval(g.count, u);
  if (total < 0) total = 0;
  Xml_node* group = Xr_add_empty(el, g.group);
  if (!group || !Xml_set_attrs(group, 1, "total", 0, total)) return false;
  char range[Xml_text_max];
  // The range is the unit's zone deadband, the same for all its stages, so it is formatted once
  // outside the loop. It is a difference, hence the other conversion row than for the target.
  temp_text(range, Db_getfval(hvac_zone_deadband, u), DT_F2DEGFD);
  for (int s = 1; s <= total; s++) {
    char name[Xml_text_max], target[Xml_text_max], status[Xml_text_max];
    stage_name(name, g, u, s);
    temp_text(target, Db_getfval(g.target, u, s), DT_F2DEGF);
    Xr_list(status, g.list, Db_getval(g.status, u, s));
    Xml_node* e = Xr_add_empty(group, g.stage);
    if (!e || !Xml_set_attrs(e, 7, "stage", 2, name, "index", 0, s, "target", 2, target, "predelay", 0,
                             int(Db_getval(g.predelay, u, s)), "postdelay", 0, int(Db_getval(g.postdelay, u, s)),
                             "range", 2, range, "status", 2, status))
      return false;
  }
  // The setback belongs to the group, not to a stage, and is added even when the group has no
  // stages.
  return night_setback(group, g, u);
}

// The type decides how much is written: 0 gives the type element alone, 2 adds the control method
// and a single target, 1 and 3 add the control method and a target per cooling stage, and other
// types stop after the control method.
bool dehumidification(Xml_node* el, int u) {
  const int type = Db_getval(hvdh_type, u);
  char t[Xml_text_max];
  Xml_node* dh = Xr_add_empty(el, "dehumid_type");
  if (!dh || !Xml_set_attrs(dh, 2, "type", 2, Xr_list(t, LIS_DEHUMID_TYPE, type), "type_id", 0, type)) return false;
  if (type == 0) return true;
  const int method = Db_getval(hvdh_cntl_mthd, u);
  // Method 0 controls by humidity; every other method is treated as dew point. This one flag
  // selects the parameters, the number format and the units, so they cannot disagree.
  const bool humidity = method == 0;
  // Humidity has a fixed units code, while the code for dew point follows the unit system of the
  // reply.
  const int code = humidity ? 5 : Units_code_for_type(DT_F2DEGF, Xml_unit_system);
  const char* unit = Get_xml_unit_name(code);
  char range[Xml_text_max];
  // The target of cooling stage s (1-based) as its reply text.
  auto target = [&](char* out, int s) {
    // Humidity is stored as a whole number and sent as it is; a dew point is converted and sent
    // with one decimal.
    if (humidity) std::snprintf(out, Xml_text_max, "%d", int(Db_getval(hvdh_humid_target, u, s)));
    else std::snprintf(out, Xml_text_max, "%.1f", double(Xval_reply_units(Db_getfval(hvdh_dewpt_target, u, s), DT_F2DEGF)));
  };
  if (humidity) std::snprintf(range, sizeof range, "%d", int(Db_getval(hvdh_humid_target_deadband, u)));
  else std::snprintf(range, sizeof range, "%.1f", double(Xval_reply_units(Db_getfval(hvdh_dewpt_target_deadband, u), DT_F2DEGFD)));
  // The text is added as a single child because the returned node then takes the control_id
  // attribute.
  Xml_node* control = Xml_add_children(dh, 1, "dehumid_control", 2, Xr_list(t, LIS_DEHUMID_CONTROL, method));
  if (!control || !Xml_set_attrs(control, 1, "control_id", 0, method)) return false;
  if (type == 2) {
    // The single target is kept in the element of stage 1.
    target(t, 1);
    Xml_node* e = Xml_add_children(dh, 1, "target", 2, t);
    return e && Xml_set_attrs(e, 3, "units", 2, unit, "unit_index", 0, code, "range", 2, range);
  }
  if (type != 1 && type != 3) return true;
  Xml_node* stages = Xr_add_empty(dh, "stages");
  if (!stages || !Xml_set_attrs(stages, 3, "range", 2, range, "units", 2, unit, "unit_index", 0, code)) return false;
  int count = Db_getval(hvcl_num_of_cool_stages, u);
  // At most six stages are written, even if the unit has more; a count of zero or less leaves the
  // stages element empty.
  for (int s = 1; s <= count && s <= 6; s++) {
    target(t, s);
    Xml_node* e = Xr_add_empty(stages, "stage");
    if (!e || !Xml_set_attrs(e, 4, "index", 0, s, "target", 2, t, "pre_delay", 0, int(Db_getval(hvdh_predelay_interval, u, s)),
                             "post_delay", 0, int(Db_getval(hvdh_postdelay_interval, u, s))))
      return false;
  }
  return true;
}

// The unit's status text: the list text of its state, or "Freeze Stat" while a cooling stage is in
// freeze protection during a cooling or heating state.
void unit_status(char* out, int u) {
  // Only states 4 to 7 are searched for freeze protection. The first stage with status 4 settles
  // the text, and the plain list text is used when none is found.
  const int status = Db_getval(hvac_status, u);
  if (status >= 4 && status <= 7) {
    const int stages = Db_getval(hvcl_num_of_cool_stages, u);
    for (int s = 1; s <= stages && s <= 6; s++)
      if (Db_getval(hvac_cool_status, u, s) == 4) {
        Xr_phrase(out, FPH_Freeze_Stat);
        return;
      }
  }
  Xr_list(out, LIS_HVAC_STATUS, status);
}

// The items of a unit run by the controller itself.
bool unit_items(Xml_node* el, int u, bool detail) {
  char name[Xml_text_max], status[Xml_text_max], value[Xml_text_max], units[Xml_text_max];
  Db_gets(name, hvac_unit_name, u);
  unit_status(status, u);
  // The one code yields both the units text and the units_index attribute, and follows the same
  // unit system as the value.
  const int code = Units_code_for_type(DT_F2DEGF, Xml_unit_system);
  temp_text(value, Db_getfval(hvac_calc_cool_temp, u), DT_F2DEGF);
  Xr_list(units, LIS_UNITS, code);
  if (!Xml_add_children(el, 2, "name", 2, Xr_utf8(name), "status", 2, status) ||
      !Xml_add_children(el, 1, "alarm", 0, Ahu_point_alarm(u)))
    return false;
  // The value is added by its own call so that the returned node can take units_index.
  Xml_node* v = Xml_add_children(el, 1, "value", 2, value);
  if (!v || !Xml_set_attrs(v, 1, "units_index", 0, code) || !Xml_add_children(el, 1, "units", 2, units)) return false;
  // The list of all units ends here; the stage groups and dehumidification are sent only for a
  // single unit.
  if (!detail) return true;
  for (const Stage_group& g : stage_groups)
    if (!stage_group(el, g, u)) return false;
  return dehumidification(el, u);
}

// The items of a unit run by a networked controller.
bool networked_items(Xml_node* el, int u, const Bdpt& bp) {
  // Both flags start at 0 and stay so for a point without an address, which is therefore offline
  // but not in alarm. Node status 0 is offline with an alarm, and 3 or 4 is online with an alarm.
  // A status not tested here also leaves both at 0.
  int online = 0, alarm = 0;
  if (bp.addr != 0) {
    const int s = Xr_node_status(bp);
    if (s == 0) alarm = 1;
    else if (s == 3 || s == 4) online = alarm = 1;
    else if (s == 1 || s == 2 || s == 6) online = 1, alarm = Bdpt_device_ok(&bp) != 0;
  }
  // The "0.00" and the temperature units code are what is sent when one of the checks below fails;
  // status then carries the error text instead of the online state.
  char status[Xml_text_max], value[Xml_text_max] = "0.00", units[Xml_text_max];
  int code = Units_code_for_type(DT_F2DEGF, Xml_unit_system);
  const int node = Db_getval(hvgn_addr, u);
  // The slot is looked up only for a node from 1 to DEV_NODES; otherwise -1 stands for no slot.
  const int slot = node >= 1 && node <= DEV_NODES ? Xr_node_slot(node) : -1;
  // The checks run from node to slot to parameter, each guarding the index used by the next: slot
  // is tested for being negative before dev_slots is read with it.
  if (node < 1 || node > DEV_NODES) {
    std::snprintf(status, sizeof status, "OCTL err");
  } else if (slot < 0 || !dev_slots[slot].installed || !(dev_slots[slot].category & Hvac_category)) {
    std::snprintf(status, sizeof status, "filex err");
  } else {
    // The first shared parameter supplies the value. It is numbered from 1 with 0 for none, while
    // the calls below count from 0: node 5 with parameter 3 reads Gn_value(4, 2).
    const int parm = dev_slots[slot].sp.shared[0];
    if (parm == 0 || parm > DEV_PARMS) {
      std::snprintf(status, sizeof status, "gparmx err");
    } else {
      const double v = Dev_raw_to_display(Gn_value(node - 1, parm - 1), slot, parm - 1, Xml_unit_system);
      std::snprintf(value, sizeof value, "%.2f", v);
      Xr_phrase(status, online ? FPH_Online : FPH_Offline);
      // The device's own units replace the temperature default only when it gives a nonzero code.
      if (Dev_parm_units_code(slot, parm - 1) != 0) code = Dev_parm_units_code(slot, parm - 1);
    }
  }
  Xr_list(units, LIS_UNITS, code);
  if (!Xml_add_children(el, 2, "status", 2, status, "alarm", 0, alarm)) return false;
  Xml_node* v = Xml_add_children(el, 1, "value", 2, value);
  return v && Xml_set_attrs(v, 1, "units_index", 0, code) && Xml_add_children(el, 1, "units", 2, units);
}

// The content of one unit element: hvac_type, the items, the board point's attributes.
bool unit_element(Xml_node* el, int u, bool detail) {
  // The control method sets the type text, the parameter that refers to the unit's board point,
  // and the nodetype. Only method 7 takes its items from a networked controller.
  const int method = Db_getval(hvac_cntl_mthd, u);
  const char* type;
  int pnum = 0, nodetype = 0;
  switch (method) {
    case 0: type = "HVAC_AHU", pnum = hvac_zone_temp, nodetype = 2; break;
    case 1: type = "HVAC_RTU", pnum = hvac_zone_temp, nodetype = 2; break;
    case 2: type = "HVAC_RTC", pnum = rtc_addr, nodetype = 2; break;
    case 4: type = "HVAC_CT65", pnum = hvac_ct_addr, nodetype = 12; break;
    case 5: type = "HVAC_CT1024", pnum = hvac_ct_addr, nodetype = 12; break;
    case 7: type = "HVAC_GENERIC", pnum = hvgn_addr, nodetype = 16; break;
    default: type = "UNKNOWN"; break;
  }
  if (!Xml_add_children(el, 1, "hvac_type", 2, type)) return false;
  // An unknown method has no point to refer to, so its element ends with the type text and gets no
  // items or address attributes.
  if (pnum == 0) return true;
  Bdpt bp;
  // The zone temperature needs a second index, and its first element is used; the address
  // parameters are indexed by the unit alone.
  if (pnum == hvac_zone_temp) Xr_ref_point(&bp, pnum, u, 1);
  else Xr_ref_point(&bp, pnum, u);
  // The detail flag does not reach networked units, which give the same items in the list and in
  // the single-unit reply.
  if (!(method == 7 ? networked_items(el, u, bp) : unit_items(el, u, detail))) return false;
  return Xml_set_attrs(el, 6, "nodetype", 0, nodetype, "addr", 2, bp.text, "bpidx", 0, int(bp.bpidx), "node", 0,
                       int(bp.addr), "mod", 0, int(bp.module), "point", 0, int(bp.point)) != 0;
}
}  // namespace

// Returns 1 when the list is complete, 0 when the reply could not be built, or the result of fail
// for an error code.
int read_hvacs(Xml_node* root, Xml_slots*) {
  int total = Db_getval(hvac_num_of_ahu);
  if (total > Max_units) total = Max_units;
  // All units are checked before anything is added to root, so error 65 leaves no partial list.
  // One missing unit among the first total ones fails the whole command.
  for (int u = 1; u <= total; u++)
    if (!Db_getval(hvac_ahu_exists, u)) return fail(65);
  Xml_node* list = Xr_add_empty(root, "hvacs");
  if (!list || !Xml_set_attrs(list, 1, "total", 0, total)) return 0;
  for (int u = 1; u <= total; u++) {
    Xml_node* h = Xr_add_empty(list, "hvac");
    if (!h || !Xml_set_attrs(h, 1, "ahindex", 0, u) || !unit_element(h, u, false)) return 0;
  }
  return 1;
}

// Gives the detail of one unit, written straight into root with no hvac element around it. A
// missing ahindex is error 64 and an unusable one is error 65.
int read_hvac_unit(Xml_node* root, Xml_slots* slots) {
  if (!Xml_slot_set(slots, Kw::ahindex)) return fail(64);
  const long u = Xml_slot_long(slots, Kw::ahindex);
  // The range is tested on the long value before it is narrowed to int, and the existence flag is
  // read last because it is indexed by the unit.
  if (u < 1 || u > Db_getval(hvac_num_of_ahu) || u > Max_units || !Db_getval(hvac_ahu_exists, int(u))) return fail(65);
  return unit_element(root, int(u), true);
}

// ---- Lighting zone detail -------------------------------------------------------------------------
namespace {
// Minutes of a signed hours x 100 + minutes value.
int minutes_of(int hhmm) {
  // The magnitude is split first and the sign put back on the total: -130 gives a = 130, m = 90
  // and a result of -90.
  const int a = std::abs(hhmm);
  const int m = a / 100 * 60 + a % 100;
  return hhmm < 0 ? -m : m;
}

void zone_name(char* out, int z) {
  const int type = Db_getval(lite_zone_name_type, z);
  // The user-defined choice is recognised by its phrase, not by a fixed type number, so it does
  // not depend on its position in the list.
  if (Get_list_phrase_id(LIS_LIGHTING_ZONE, type) == FPH_User_Def_) {
    Db_gets(out, lite_zone_edited_name, z);
    Xr_utf8(out);
  } else {
    Xr_list(out, LIS_LIGHTING_ZONE, type);
  }
}

void zone_status(char* out, int z) {
  const int status = Db_getval(lite_zone_status, z);
  char p[Xml_text_max];
  // Status 7 is a manager override. The first override that has this zone selected supplies the
  // time left in seconds, so 3725 shows as 01:02:05. If none has it selected, the phrase is shown
  // without a time.
  if (status == 7) {
    for (int m = 1; m <= Max_overrides; m++) {
      if (!Db_getval(movr_zones_selected, m, z)) continue;
      const int32_t left = Db_getval(movr_timer_remaining, m);
      std::snprintf(out, Xml_text_max, "%.12s %02d:%02d:%02d", Xr_phrase(p, FPH_Mgr_Override), int(left / 3600),
                    int(left / 60 % 60), int(left % 60));
      return;
    }
    Xr_phrase(out, FPH_Manager_s_Override);
  } else if (status == 9) {
    // The stop time is absolute in the same running seconds as the current total, so the
    // difference is the time left; it is held at 0 once the stop has passed.
    int32_t left = Db_getval(lite_timed_on_stop, z) - Db_getval(syst_current_tot_sec);
    if (left < 0) left = 0;
    std::snprintf(out, Xml_text_max, "%-8.8s %02d:%02d:%02d", Xr_phrase(p, FPH_Timed_On), int(left / 3600),
                  int(left / 60 % 60), int(left % 60));
  } else {
    Xr_list(out, LIS_LIGHTING_ZONE_STATUS, status);
  }
}

// The schedule line: the first schedule in force ("Current"), else the one that ended last today
// ("Previous"), else the no-schedule text (with the holiday in front on a holiday).
void schedule_line(char* out, int z) {
  const int now = Db_getval(syst_current_day_min);
  const int bits = Db_getval(syst_current_bit_day);
  // The low byte holds the weekday as one bit and the next byte the holidays.
  const int today = bits & 0xff, holidays = (bits >> 8) & 0xff;
  // The neighbouring days are rotations within seven bits: for 0x04 they are 0x08 and 0x02, while
  // 0x40 wraps forward to 0x01 and 0x01 wraps back to 0x40.
  const int tomorrow = today == 0x40 ? 0x01 : (today << 1) & 0x7f;
  const int yesterday = today == 0x01 ? 0x40 : today >> 1;
  // A nonzero result selects the holiday hours and is their index; zero selects the hours of the
  // current weekday.
  const int hol = Weekday_number();
  const int open = minutes_of(hol ? Db_getval(syst_hol_open_time, hol) : Db_getval(syst_building_hours_open, int(Db_getval(syst_current_dow))));
  const int close = minutes_of(hol ? Db_getval(syst_hol_close_time, hol) : Db_getval(syst_building_hours_closed, int(Db_getval(syst_current_dow))));
  int count = Db_getval(lite_num_of_scheds, z);
  if (count > 8) count = 8;
  int prev = 0, prev_start = 0, prev_stop = 0;
  for (int i = 1; i <= count; i++) {
    const bool relative = Db_getval(lite_sched_type, z, i) == 11;
    const int days = Db_getval(lite_sched_days, z, i), hdays = Db_getval(lite_sched_hdays, z, i);
    int start = minutes_of(Db_getval(lite_sched_ontime, z, i)), stop = minutes_of(Db_getval(lite_sched_offtime, z, i));
    // The offsets are added to the opening and closing minutes, so the result can leave the range
    // of one day. Opening at 08:00 with an offset of -30 minutes gives 480 - 30 = 450, but opening
    // at 00:15 gives -15, a start on the evening before.
    if (relative) start += open, stop += close;
    const bool applies = (days & today) || (hdays & holidays);
    bool in_force;
    if (applies) {
      // The stop minute itself is outside the schedule. A start later than the stop means it spans
      // midnight: for 22:00 to 06:00, that is 1320 to 360, both 1380 and 300 are in force and 720
      // is not.
      in_force = start <= stop ? (start <= now && now < stop) : (now >= start || now < stop);
    } else if (relative) {
      // A relative schedule that does not apply today can still reach into it: tomorrow's with
      // start -60 is in force from minute 1380, and yesterday's with a stop past 1440 carries on
      // after midnight.
      in_force = (start < 0 && (days & tomorrow) && now >= start + MINUTES_PER_DAY) ||
                 (stop >= MINUTES_PER_DAY && (days & yesterday) && now <= stop - MINUTES_PER_DAY);
    } else {
      continue;
    }
    if (in_force) {
      Format_schedule_times(out, 2, i, start, stop);
      Xr_utf8(out);
      return;
    }
    // Keeps the schedule with the latest stop that has passed; on equal stops the higher number
    // wins. The search goes on, since a later schedule may still be in force and takes precedence.
    if (stop <= now && (prev == 0 || stop >= prev_stop)) prev = i, prev_start = start, prev_stop = stop;
  }
  if (prev) {
    Format_schedule_times(out, 0, prev, prev_start, prev_stop);
    Xr_utf8(out);
    return;
  }
  char none[Xml_text_max], holiday[Xml_text_max];
  Xr_phrase(none, FPH_No_schedule_active_today);
  if (holidays) std::snprintf(out, Xml_text_max, "%.60s - %.130s", Xr_phrase(holiday, FPH_Holiday), none);
  else std::snprintf(out, Xml_text_max, "%s", none);
}

// A schedule time of the zone: relative as a signed offset, standard as a time of day.
void zone_time(char* out, int hhmm, bool relative) { setback_time(out, hhmm, relative); }

// The checks go from the strongest state down: an offline node hides everything else, then a point
// without an override is automatic, and only then is the source of the override looked up.
void relay_state(char* out, const Bdpt& bp) {
  if (Xr_node_status(bp) == 0) {
    Xr_phrase(out, FPH_Offline);
    return;
  }
  const int p = bp.bpidx;
  const bool on = Db_getval(digi_current_value, BPINDEX, p) != 0;
  // Only override status 2 counts as overridden; any other value is shown as automatic.
  if (Db_getval(digi_override_status, BPINDEX, p) != 2) {
    Xr_phrase(out, on ? FPH_Auto_On : FPH_Auto_Off);
    return;
  }
  const int legacy = Db_getval(ecio_legacy_iotype);
  const bool local = bp.ekind < 4;
  // Which parameter tells the source of the override depends on the legacy I/O type, and the two
  // legacy ones apply only to points with ekind below 4. All other points use
  // digi_rco_ro_override_status.
  const int remote = legacy == 1 && local   ? digi_zoz_ro_override_status
                     : legacy == 2 && local ? digi_cmt_ro_override_status
                                            : digi_rco_ro_override_status;
  // Zero in the chosen parameter means a manual override, anything else a remote one. The first
  // legacy type has a single remote text that does not show whether the relay is on.
  if (Db_getval(remote, BPINDEX, p) == 0) Xr_phrase(out, on ? FPH_Manual_On : FPH_Manual_Off);
  else if (remote == digi_zoz_ro_override_status) Xr_phrase(out, FPH_Remote);
  else Xr_phrase(out, on ? FPH_Remote_On : FPH_Remote_Off);
}

// Adds the schedules element, whose active attribute is the summary from schedule_line and whose
// children are the stored settings, with relative times left as offsets.
bool zone_schedules(Xml_node* zone, int z) {
  char line[Xml_text_max];
  schedule_line(line, z);
  int count = Db_getval(lite_num_of_scheds, z);
  // The upper limit is the same as in schedule_line, so the number in the summary refers to a
  // schedule listed here.
  if (count > 8) count = 8;
  if (count < 0) count = 0;
  Xml_node* list = Xr_add_empty(zone, "schedules");
  if (!list || !Xml_set_attrs(list, 2, "active", 2, line, "count", 0, count)) return false;
  for (int i = 1; i <= count; i++) {
    const bool relative = Db_getval(lite_sched_type, z, i) == 11;
    // Each text is converted in place, which takes a buffer of Xml_text_max.
    char type[Xml_text_max], on[Xml_text_max], off[Xml_text_max], days[Xml_text_max], hdays[Xml_text_max];
    zone_time(on, Db_getval(lite_sched_ontime, z, i), relative);
    zone_time(off, Db_getval(lite_sched_offtime, z, i), relative);
    Xval_set_letters(days, Db_getval(lite_sched_days, z, i), false);
    Xval_set_letters(hdays, Db_getval(lite_sched_hdays, z, i), true);
    Xml_node* s = Xr_add_empty(list, "schedule");
    if (!s || !Xml_set_attrs(s, 2, "type", 2, Xr_phrase(type, relative ? FPH_Relative : FPH_Standard), "index", 0, i) ||
        !Xml_add_children(s, 4, "on", 2, on, "off", 2, off, "days", 2, Xr_utf8(days), "holidays", 2, Xr_utf8(hdays)))
      return false;
  }
  return true;
}
}  // namespace

// Writes three siblings into root: the zone with its schedules, the relays and the run times.
// Error 64 means no index was given and 65 that it is out of range; 0 means the reply could not be
// built.
int read_lighting_zone(Xml_node* root, Xml_slots* slots) {
  if (!Xml_slot_set(slots, Kw::index)) return fail(64);
  const long zl = Xml_slot_long(slots, Kw::index);
  // Tested as long, before the narrowing to int on the next line.
  if (zl < 1 || zl > Db_getval(lite_num_of_zones) || zl > Max_zones) return fail(65);
  const int z = int(zl);
  char name[Xml_text_max], type[Xml_text_max], status[Xml_text_max], alarm[Xml_text_max];
  zone_name(name, z);
  Xr_list(type, LIS_LIGHTING_TYPES, Db_getval(lite_zone_type, z));
  zone_status(status, z);
  Xr_phrase(alarm, Alarm_is_active_24(z) ? FPH_Yes : FPH_OK);
  Xml_node* zone = Xr_add_empty(root, "zone");
  if (!zone || !Xml_set_attrs(zone, 4, "name", 2, name, "type", 2, type, "status", 2, status, "alarm", 2, alarm) ||
      !zone_schedules(zone, z))
    return 0;
  int relays = Db_getval(lite_num_of_relays, z);
  // The count is held to 0 to 6 before it is sent, so it matches the relay elements that follow.
  if (relays > 6) relays = 6;
  if (relays < 0) relays = 0;
  Xml_node* list = Xr_add_empty(root, "relays");
  if (!list || !Xml_set_attrs(list, 1, "count", 0, relays)) return 0;
  for (int r = 1; r <= relays; r++) {
    Bdpt bp;
    Xr_ref_point(&bp, lite_zone_relays, z, r);
    char rname[Xml_text_max] = "", rstatus[Xml_text_max];
    // A board point index of 0 means the relay is not assigned. It keeps its place in the list
    // with an empty name, and the lookups by BPINDEX are skipped.
    if (bp.bpidx == 0) {
      Xr_phrase(rstatus, FPH_Not_configured);
    } else {
      Db_gets(rname, digi_name, BPINDEX, int(bp.bpidx));
      Xr_utf8(rname);
      relay_state(rstatus, bp);
    }
    Xml_node* e = Xr_add_empty(list, "relay");
    if (!e || !Xml_set_attrs(e, 3, "name", 2, rname, "index", 0, r, "status", 2, rstatus)) return 0;
  }
  Xml_node* run = Xr_add_empty(root, "run_times");
  if (!run) return 0;
  // Both run times are in minutes and are sent as hours and minutes: 135 becomes "02:15".
  const int today = Db_getval(lite_zstat_runtime_today, z), yesterday = Db_getval(lite_zstat_runtime_yesterday, z);
  char t[16], y[16];
  std::snprintf(t, sizeof t, "%02d:%02d", today / 60, today % 60);
  std::snprintf(y, sizeof y, "%02d:%02d", yesterday / 60, yesterday % 60);
  return Xml_add_children(run, 4, "today", 2, t, "yesterday", 2, y, "total_hrs", 0, int(Db_getval(lite_zstat_total_runtime, z)),
                          "total_maint", 0, int(Db_getval(lite_zstat_maint_mins, z))) != nullptr;
}
