// The settings of monitor points: read_monitor_detail reports them with their live values for one
// or more points, each named by the address of any of its inputs; set_monitor_point changes those of
// one point, named by the address of its temperature sensor, element by element: the names of the sensor and of its three inputs, the high and
// low temperature alarm limits and delays, the alarm condition and delay of the defrost and the
// digital input, and the alarm delays after a defrost and after cleaning. Each element acted on gets
// the attribute error (0 written, 2 refused by the database, 11 not a number, 62 the alarm has no
// configuration slot, 63 the input's node is offline); every change goes through the global put and
// is recorded in the audit trail under the point it changed.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/PHRASE-IDS.h"
#include "alarms/ALARMS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML-FMT.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XML.h"
#include "xml/cmd/XCMD-READ.h"

using xml_handler::fail;

namespace {
const uint16_t point_slots[] = {3, Kw::node, Kw::mod, Kw::point};
constexpr int MONITOR_ROW = 2;  // "Refrig All" and above

// The alarms a digital input raises while it is on (kind 9) or off (kind 10).
constexpr int DEFR_ON_ALARM = 172, DEFR_OFF_ALARM = 173, DIGI_ON_ALARM = 174, DIGI_OFF_ALARM = 175;

// The unit word of a delay unit: 0 seconds, 1 minutes, else hours.
const char* unit_word(int unit, char* out) {
  return Xml_phrase(unit == 0 ? FPH_sec : unit == 1 ? FPH_min : FPH_hr, out);
}

// "<word>: <name>" (or "<word> <name>").
void object_text(char* out, int word, const char* name, bool colon = true) {
  char w[Xml_text_max];
  std::snprintf(out, Xml_text_max, colon ? "%s: %s" : "%s %s", Xml_phrase(word, w), name);
}

// A new point name: the element's whole text into the name of point idx; "Name: From old To new".
int write_name(Xml_node* el, int pnum, int idx, int object_word, char* name) {
  char text[Xml_text_max];
  if (!Xml_param_text(text, el->txt ? el->txt : "", pnum)) return 2;
  if (Gl_puts(text, pnum, BPINDEX, idx) != 0) return 2;
  char label[Xml_text_max], from[Xml_text_max], to[Xml_text_max], obj[Xml_text_max], line[400];
  std::snprintf(line, sizeof line, "%s: %s %s %s %s", Xml_phrase(FPH_Name, label), Xml_phrase(FPH_From, from), name,
                Xml_phrase(FPH_To, to), el->txt ? el->txt : "");
  Xml_audit_user(Xml_phrase(object_word, obj), line);
  // The names of later records are the new one.
  Fit_format(name, DB_REQ_TEXT, "%s", text);
  return 0;
}

// An alarm delay: the count and the request's delay unit into the slot, both or neither.
int write_delay(Xml_node* el, int32_t slot, int delay_units, const char* object) {
  if (slot == ALARM_NO_SLOT) return 62;
  int32_t count;
  if (!Xval_parse_int(el->txt, &count)) return 11;
  const int a = int(slot) + 1;
  const int32_t old_count = Db_getval(acfg_time_count, a), old_unit = Db_getval(acfg_time_unit, a);
  Xml_put_group g;
  if (!g.put_i(count, acfg_time_count, a) || !g.put_i(delay_units, acfg_time_unit, a)) return 2;
  char label[Xml_text_max], from[Xml_text_max], to[Xml_text_max], ou[Xml_text_max], nu[Xml_text_max], line[400];
  std::snprintf(line, sizeof line, "%s: %s %d%s %s %d%s", Xml_phrase(FPH_Alarm_Delay, label), Xml_phrase(FPH_From, from),
                int(old_count), unit_word(old_unit, ou), Xml_phrase(FPH_To, to), int(count), unit_word(delay_units, nu));
  Xml_audit_user(object, line);
  return 0;
}

// A temperature alarm limit, received in the request's units, stored in degrees F.
int write_limit(Xml_node* el, int32_t slot, int label_word, const char* object) {
  if (slot == ALARM_NO_SLOT) return 62;
  double v;
  if (!Xval_parse_float(el->txt, &v)) return 11;
  const int a = int(slot) + 1;
  const double old_v = Db_getfval(acfg_setpoint, a), base = Xml_request_to_base(v, DT_F2DEGF);
  if (Gl_putfval(base, acfg_setpoint, a) != 0) return 2;
  char label[Xml_text_max], from[Xml_text_max], to[Xml_text_max], line[400];
  std::snprintf(line, sizeof line, "%s: %s %5.1f %s %5.1f", Xml_phrase(label_word, label), Xml_phrase(FPH_From, from),
                old_v, Xml_phrase(FPH_To, to), double(Db_getfval(acfg_setpoint, a)));
  Xml_audit_user(object, line);
  return 0;
}

// The alarm condition of an input: non-zero raises the alarm while the input is on, zero while it
// is off; the slot's alarm number selects the condition.
int write_condition(Xml_node* el, int32_t slot, int on_alarm, int off_alarm, const char* object) {
  if (slot == ALARM_NO_SLOT) return 62;
  int32_t on;
  if (!Xval_parse_int(el->txt, &on)) return 11;
  const int a = int(slot) + 1;
  const bool was_off = Db_getval(acfg_lookup, a) == off_alarm;
  if (Gl_putval(on ? on_alarm : off_alarm, acfg_lookup, a) != 0) return 2;
  char label[Xml_text_max], from[Xml_text_max], to[Xml_text_max], o[Xml_text_max], n[Xml_text_max], line[400];
  std::snprintf(line, sizeof line, "%s: %s %s %s %s", Xml_phrase(FPH_Digital_input, label), Xml_phrase(FPH_From, from),
                Xml_phrase(was_off ? FPH_Input_OFF : FPH_Input_ON, o), Xml_phrase(FPH_To, to),
                Xml_phrase(on ? FPH_Input_ON : FPH_Input_OFF, n));
  Xml_audit_user(object, line);
  return 0;
}

// A delay in minutes of the monitor point (suction group g, circuit c).
int write_point_minutes(Xml_node* el, int pnum, int g, int c, const char* object) {
  int32_t v;
  if (!Xval_parse_int(el->txt, &v)) return 11;
  const int32_t old_v = Db_getval(pnum, g, c);
  if (Gl_putval(v, pnum, g, c) != 0) return 2;
  char label[Xml_text_max], from[Xml_text_max], to[Xml_text_max], m[Xml_text_max], line[400];
  Xml_phrase(FPH_min, m);
  Fit_format(line, sizeof line, "%s: %s %d%s %s %d%s", Xml_phrase(FPH_Alarm_Delay, label), Xml_phrase(FPH_From, from),
             int(old_v), m, Xml_phrase(FPH_To, to), int(v), m);
  Xml_audit_user(object, line);
  return 0;
}

// One of the point's on/off inputs.
struct Monitor_input {
  int enable_pnum, point_pnum, word;
  bool enabled, online;
  int idx;
  char name[DB_REQ_TEXT];
};
void load_input(Monitor_input& in, int g, int c) {
  in.enabled = Db_getval(in.enable_pnum, g, c) != 0;
  Bdpt bp;
  if (Db_get_bdpt(&bp, in.point_pnum, g, c) != AOK) Bdpt_invalid(&bp);
  in.idx = int(bp.bpidx);
  in.online = in.idx != 0 && Xr_node_status(bp) != 0;
  in.name[0] = '\0';
  if (in.idx) Db_gets_in_lang(in.name, Xml_language, digi_name, BPINDEX, in.idx);
}
}  // namespace

int set_monitor_point(Xml_node* root, Xml_slots* slots) {
  if (!Xml_request_user(nullptr, slots, XML_USER_RECORDED, MONITOR_ROW)) return 0;
  // The address is the request's own: slots left by an earlier request are cleared first.
  Xml_clear_attr_slots(slots, point_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  int32_t node, mod, point;
  if (!Xval_parse_int(Xml_slot_text(slots, Kw::node), &node) || !Xval_parse_int(Xml_slot_text(slots, Kw::mod), &mod) ||
      !Xval_parse_int(Xml_slot_text(slots, Kw::point), &point) || node < 0 || node > 255 || mod < 0 || mod > 255 ||
      point < 0 || point > 255)
    return fail(14);
  Bdpt sensor;
  Bdpt_from_addr(&sensor, 2, int(node), int(mod), int(point));
  if (sensor.bpidx == 0) return fail(14);
  const int si = int(sensor.bpidx);
  // Only a case sensor of a circuit names a monitor point: the indexes of any other owner would
  // address some other circuit's alarms.
  if (Db_getval(boot_anlg_pnum, BPINDEX, si) != rfct_case_temp) return fail(14);
  const int g = Db_getval(boot_anlg_dim1, BPINDEX, si), c = Db_getval(boot_anlg_dim2, BPINDEX, si),
            s = Db_getval(boot_anlg_dim3, BPINDEX, si);
  if (Xr_node_status(sensor) == 0) return fail(63);
  int32_t delay_units = 1;
  if (Xml_node* du = Xml_find_child(root, "delay_units"))
    if (!Xval_parse_int(du->txt, &delay_units) || delay_units < 0 || delay_units > 2) return fail(11);

  Monitor_input digital{rfct_digital_oi_enab, rfct_mon_digi_oi, FPH_Digital_input, false, false, 0, ""};
  Monitor_input defrost{rfct_mon_defr_oi_enab, rfct_mon_defr_oi, FPH_Defrost_input, false, false, 0, ""};
  Monitor_input cleaning{rfct_clean_oi_enab, rfct_clean_oi, FPH_Cleaning, false, false, 0, ""};
  for (Monitor_input* in : {&digital, &defrost, &cleaning}) load_input(*in, g, c);
  char sensor_name[DB_REQ_TEXT] = "";
  Db_gets_in_lang(sensor_name, Xml_language, anlg_name, BPINDEX, si);
  char object[Xml_text_max];
  auto act = [&](const char* element, auto&& write) {
    Xml_node* el = Xml_find_child(root, element);
    return !el || Xml_element_error(el, write(el));
  };

  bool ok = act("temp_name", [&](Xml_node* el) { return write_name(el, anlg_name, si, FPH_Monitor_Input, sensor_name); });
  static const struct {
    const char* limit;
    const char* delay;
    int slot_pnum, label, word;
  } temps[] = {{"almhi_limit", "almhi_dur", almr_hi_case_temp, FPH_Alarm_if_above, FPH_High_Temp},
               {"almlo_limit", "almlo_dur", almr_lo_case_temp, FPH_Alarm_if_below, FPH_Low_Temp}};
  for (const auto& t : temps) {
    const int32_t slot = Db_getval(t.slot_pnum, g, c, s);
    object_text(object, t.word, sensor_name);
    ok = ok && act(t.limit, [&](Xml_node* el) { return write_limit(el, slot, t.label, object); }) &&
         act(t.delay, [&](Xml_node* el) { return write_delay(el, slot, int(delay_units), object); });
  }
  // The elements of an input count only while it is enabled, and need its node on line.
  auto input_act = [&](Monitor_input& in, const char* element, auto&& write) {
    if (!in.enabled) return true;
    return act(element, [&](Xml_node* el) { return in.online ? write(el) : 63; });
  };
  const int32_t digi_slot = Db_getval(almr_mon_oi, g, c), defr_slot = Db_getval(almr_mon_defr, g, c);
  ok = ok && input_act(digital, "dig_name", [&](Xml_node* el) { return write_name(el, digi_name, digital.idx, digital.word, digital.name); });
  ok = ok && input_act(digital, "dig_alm_cond", [&](Xml_node* el) {
         object_text(object, digital.word, digital.name);
         return write_condition(el, digi_slot, DIGI_ON_ALARM, DIGI_OFF_ALARM, object);
       });
  ok = ok && input_act(digital, "dig_alm_dur", [&](Xml_node* el) {
         object_text(object, digital.word, digital.name);
         return write_delay(el, digi_slot, int(delay_units), object);
       });
  ok = ok && input_act(defrost, "def_name", [&](Xml_node* el) { return write_name(el, digi_name, defrost.idx, defrost.word, defrost.name); });
  ok = ok && input_act(defrost, "def_alm_cond", [&](Xml_node* el) {
         object_text(object, defrost.word, defrost.name);
         return write_condition(el, defr_slot, DEFR_ON_ALARM, DEFR_OFF_ALARM, object);
       });
  ok = ok && input_act(defrost, "def_alm_dur", [&](Xml_node* el) {
         object_text(object, defrost.word, defrost.name);
         return write_delay(el, defr_slot, int(delay_units), object);
       });
  ok = ok && input_act(defrost, "def_delay", [&](Xml_node* el) {
         object_text(object, defrost.word, defrost.name, false);
         return write_point_minutes(el, almr_defrost_delay, g, c, object);
       });
  ok = ok && input_act(cleaning, "clean_name", [&](Xml_node* el) { return write_name(el, digi_name, cleaning.idx, cleaning.word, cleaning.name); });
  ok = ok && input_act(cleaning, "clean_delay", [&](Xml_node* el) {
         object_text(object, cleaning.word, cleaning.name);
         return write_point_minutes(el, almr_post_clean_delay, g, c, object);
       });
  return ok ? 1 : 0;
}

namespace {
const uint16_t detail_slots[] = {5, Kw::nodetype, Kw::node, Kw::mod, Kw::point, Kw::sect};

// The monitor point of an input address: the sensor record and g, c, s; 0, or the element's error
// (14 no such point or no monitor input, 11 a kind that is neither a digital nor a sensor input).
int detail_point(const Xml_slots* slots, Bdpt* sensor, int* g, int* c, int* s) {
  int32_t kind, node, mod, point;
  if (!Xval_parse_int(Xml_slot_text(slots, Kw::nodetype), &kind) || !Xval_parse_int(Xml_slot_text(slots, Kw::node), &node) ||
      !Xval_parse_int(Xml_slot_text(slots, Kw::mod), &mod) || !Xval_parse_int(Xml_slot_text(slots, Kw::point), &point) ||
      kind < 0 || kind > 255 || node < 0 || node > 255 || mod < 0 || mod > 255 || point < 0 || point > 255)
    return 14;
  Bdpt bp;
  Bdpt_from_addr(&bp, int(kind), int(node), int(mod), int(point));
  if (bp.bpidx == 0) return 14;
  if (kind != 0 && kind != 2) return 11;
  const int idx = int(bp.bpidx);
  if (kind == 0) {
    const int owner = Db_getval(boot_digi_pnum, BPINDEX, idx);
    if (owner != rfct_clean_oi && owner != rfct_mon_defr_oi && owner != rfct_mon_digi_oi) return 14;
    *g = Db_getval(boot_digi_dim1, BPINDEX, idx);
    *c = Db_getval(boot_digi_dim2, BPINDEX, idx);
    *s = 1;
    if (Db_get_bdpt(sensor, rfct_case_temp, *g, *c, 1) != AOK) Bdpt_invalid(sensor);
  } else {
    if (Db_getval(boot_anlg_pnum, BPINDEX, idx) != rfct_case_temp) return 14;
    *g = Db_getval(boot_anlg_dim1, BPINDEX, idx);
    *c = Db_getval(boot_anlg_dim2, BPINDEX, idx);
    *s = Db_getval(boot_anlg_dim3, BPINDEX, idx);
    *sensor = bp;
  }
  return 0;
}

// A configured alarm slot in use: its 1-based configuration index, else 0.
int alarm_in_use(int32_t slot) {
  if (slot == ALARM_NO_SLOT || slot < 0) return 0;
  return Db_getval(acfg_enable, int(slot) + 1) != 0 ? int(slot) + 1 : 0;
}

// A delay element: the count with the unit text of the slot's own delay unit.
bool add_delay(Xml_node* el, const char* name, int a) {
  char u[Xml_text_max];
  Xml_list_text(LIS_SEC_MIN_HOUR, Db_getval(acfg_time_unit, a), u, sizeof u);
  Xml_node* d = Xml_add_children(el, 1, name, 0, int(Db_getval(acfg_time_count, a)));
  return d && Xml_set_attrs(d, 1, "units", 2, u);
}
bool add_minutes(Xml_node* el, const char* name, int32_t minutes) {
  char u[Xml_text_max];
  Xml_list_text(LIS_SEC_MIN_HOUR, 1, u, sizeof u);
  Xml_node* d = Xml_add_children(el, 1, name, 0, int(minutes));
  return d && Xml_set_attrs(d, 1, "units", 2, u);
}

// One on/off input of the detail: name, value with its node status, and its alarm.
bool add_input(Xml_node* el, const char* prefix, int point_pnum, int g, int c, int32_t slot, int on_alarm,
               bool valid_only) {
  Bdpt bp;
  if (Db_get_bdpt(&bp, point_pnum, g, c) != AOK) Bdpt_invalid(&bp);
  const int idx = int(bp.bpidx);
  const int st = Xr_node_status(bp);
  char name[Xml_text_max] = "", tag[32];
  if (idx) Db_gets_in_lang(name, Xml_language, digi_name, BPINDEX, idx);
  Xml_text_to_utf8(name);
  std::snprintf(tag, sizeof tag, "%s_name", prefix);
  if (!Xml_add_children(el, 1, tag, 2, name)) return false;
  std::snprintf(tag, sizeof tag, "%s_value", prefix);
  char value[16];
  if (valid_only && st != 1) std::snprintf(value, sizeof value, "*");
  else std::snprintf(value, sizeof value, "%d", idx ? int(Db_getval(digi_current_value, BPINDEX, idx)) : 0);
  Xml_node* v = Xml_add_children(el, 1, tag, 2, value);
  if (!v || !Xml_set_attrs(v, 1, "statcode", 0, st + 1)) return false;
  if (on_alarm == 0) return true;  // the cleaning input has no alarm
  const int a = alarm_in_use(slot);
  if (!a) return true;
  std::snprintf(tag, sizeof tag, "%s_alm_state", prefix);
  if (!Xml_add_children(el, 1, tag, 0, Bdpt_device_ok(&bp))) return false;
  std::snprintf(tag, sizeof tag, "%s_alm_cond", prefix);
  const int cond = Db_getval(acfg_lookup, a) == on_alarm ? 1 : 0;
  if (!Xml_add_children(el, 1, tag, 0, cond)) return false;
  std::snprintf(tag, sizeof tag, "%s_alm_dur", prefix);
  return add_delay(el, tag, a);
}

// The detail of the monitor point named by el's address, added to el; false when a reply builder
// failed.
bool monitor_detail(Xml_node* el, const Bdpt& sensor, int g, int c, int s, bool valid_only) {
  const int32_t hi = Db_getval(almr_hi_case_temp, g, c, s), lo = Db_getval(almr_lo_case_temp, g, c, s);
  if (sensor.bpidx) {
    const int si = int(sensor.bpidx);
    const int st = Xr_node_status(sensor);
    int row = 0;
    const int code = Pnum_units_code(&row, anlg_current_value, BPINDEX, si);
    const float f = Db_getfval(anlg_current_value, BPINDEX, si);
    char value[Xml_text_max], unit[Xml_text_max] = "", name[Xml_text_max] = "";
    if (valid_only && (f <= -50.0f || f >= 248.0f)) {
      std::snprintf(value, sizeof value, "NaN");
    } else {
      uint32_t raw;
      std::memcpy(&raw, &f, sizeof raw);
      std::snprintf(value, sizeof value, "%3.1f", double(Convert_by_value_type(raw, row, Xml_unit_system)));
      Xml_list_text(LIS_UNITS, code, unit, sizeof unit);
      if (valid_only && st != 1) std::snprintf(value, sizeof value, "*");
    }
    Db_gets_in_lang(name, Xml_language, anlg_name, BPINDEX, si);
    Xml_text_to_utf8(name);
    if (!Xml_add_children(el, 1, "temp_name", 2, name)) return false;
    Xml_node* v = Xml_add_children(el, 1, "temp_value", 2, value);
    if (!v || !Xml_set_attrs(v, 2, "units", 2, unit, "statcode", 0, st + 1)) return false;
    const int ha = alarm_in_use(hi), la = alarm_in_use(lo);
    if ((ha || la) && !Xml_add_children(el, 1, "temp_alm_state", 0, Bdpt_device_ok(&sensor))) return false;
    const int vt = Db_getval(anlg_value_type, BPINDEX, si);
    char limit[32];
    if (ha) {
      std::snprintf(limit, sizeof limit, "%.1f", Alarm_value_of_row(ha - 1, vt, 1));
      if (!Xml_add_children(el, 1, "almhi_limit", 2, limit) || !add_delay(el, "almhi_dur", ha)) return false;
    }
    if (la) {
      std::snprintf(limit, sizeof limit, "%.1f", Alarm_value_of_row(la - 1, vt, 1));
      if (!Xml_add_children(el, 1, "almlo_limit", 2, limit) || !add_delay(el, "almlo_dur", la)) return false;
    }
  }
  char inhibit[Xml_text_max];
  Monitor_inhibit_text(inhibit, g, c);
  if (!Xml_add_children(el, 3, "inhibit", 2, inhibit, "showstart", 0,
                        Monitor_alarm_state(g, c, s, 0, 2) ? 1 : 0, "showcancel", 0, Mon_alarm_inhibited(g, c) ? 1 : 0))
    return false;
  if (Db_getval(rfct_mon_defr_oi_enab, g, c) &&
      (!add_input(el, "def", rfct_mon_defr_oi, g, c, Db_getval(almr_mon_defr, g, c), DEFR_ON_ALARM, valid_only) ||
       !add_minutes(el, "defrost_delay", Db_getval(almr_defrost_delay, g, c))))
    return false;
  if (Db_getval(rfct_clean_oi_enab, g, c) &&
      (!add_input(el, "clean", rfct_clean_oi, g, c, ALARM_NO_SLOT, 0, valid_only) ||
       !add_minutes(el, "clean_delay", Db_getval(almr_post_clean_delay, g, c))))
    return false;
  if (Db_getval(rfct_digital_oi_enab, g, c) &&
      !add_input(el, "dig", rfct_mon_digi_oi, g, c, Db_getval(almr_mon_oi, g, c), DIGI_ON_ALARM, valid_only))
    return false;
  return true;
}
}  // namespace

int read_monitor_detail(Xml_node* root, Xml_slots* slots) {
  Xml_node* first = Xml_find_child(root, "monitor");
  bool valid_only = false;
  for (Xml_node* el = first ? first : root; el; el = first ? el->next : nullptr) {
    // valid_only comes from the request (or an earlier monitor element) and stays in force.
    if (Xml_slot_set(slots, Kw::valid_only)) valid_only = Xml_slot_long(slots, Kw::valid_only) != 0;
    Xml_clear_attr_slots(slots, detail_slots);
    if (!Xml_get_request_attrs(el, slots)) return 0;
    Bdpt sensor;
    int g = 0, c = 0, s = 0;
    if (int r = detail_point(slots, &sensor, &g, &c, &s)) {
      if (!Xml_element_error(el, r)) return 0;
      continue;
    }
    if (!monitor_detail(el, sensor, g, c, s, valid_only)) return 0;
  }
  return 1;
}
