// Refrigeration settings changed element by element: set_suction_group (pressure target and
// cut-out, floating suction control, automatic defrost schedules, the high and low suction-pressure
// alarm limits), set_condenser (fans, control sensor and method, fan stage set points or target,
// condensing limits, discharge-pressure alarm limits) and set_circuit (fixture name, manual defrost
// command, temperature control type, target and range, defrost settings, the high and low
// case-temperature alarms of its cases). Each element that was acted on gets the attribute error
// (0 written, 2 refused by the database, 11 a value that is not accepted); each change goes
// through the global put, so its write actions run and it is sent to the other controllers, and is
// recorded in the audit trail under the name of the group, condenser, circuit or case sensor.
//
// Pressures and temperatures arrive in the request's unit system (a metric request gives bar and
// degrees C whatever the site's own units) and are stored in psi and degrees F. The writes of one
// element stand or fall together: when one is refused the earlier ones are written back.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML-FMT.h"
#include "xml/XML-SYS.h"
#include "xml/XML.h"

namespace {

// The fixture text of a fixture name: the edited name for a "User Def." item, else the item's text.
void fixture_text(char* out, int name, const char* edited) {
  if (Xsys_list_phrase_id(LIS_CASE_FIXTURE_NAME, name) == FPH_User_Def_) std::snprintf(out, Xml_text_max, "%s", edited);
  else Xml_list_text(LIS_CASE_FIXTURE_NAME, name, out, Xml_text_max);
}

// "<fixture> <rack id><group letter><circuit>", e.g. "Dairy Box AB3".
void circuit_name(char* out, int rack, int group, int circuit, const char* fixture) {
  char rack_id[DB_REQ_TEXT] = "", letter[Xml_text_max];
  Db_gets(rack_id, refr_racks_id, rack);
  Xml_list_text(LIS_SUCTION_ID, Db_getval(rfsg_sctn_grps_id, group), letter, sizeof letter);
  std::snprintf(out, Xml_text_max, "%.80s %.16s%.8s%d", fixture, rack_id, letter, circuit);
}

void stored_circuit_name(char* out, int rack, int group, int circuit) {
  char edited[DB_REQ_TEXT] = "", fixture[Xml_text_max];
  Db_gets(edited, rfct_edited_name, group, circuit);
  fixture_text(fixture, Db_getval(rfct_fixture_name_num, group, circuit), edited);
  circuit_name(out, rack, group, circuit, fixture);
}

// "label From old To new".
void audit_change(const char* title, int label, const char* old_t, const char* new_t) {
  char l[Xml_text_max], from[Xml_text_max], to[Xml_text_max], line[400];
  Fit_format(line, sizeof line, "%s %s %s %s %s", Xml_phrase(label, l), Xml_phrase(FPH_From, from), old_t,
             Xml_phrase(FPH_To, to), new_t);
  Xml_audit_user(title, line);
}
void audit_list_change(const char* title, int label, int list, int32_t old_v, int32_t new_v) {
  char o[Xml_text_max], n[Xml_text_max];
  Xml_list_text(list, old_v, o, sizeof o);
  Xml_list_text(list, new_v, n, sizeof n);
  audit_change(title, label, o, n);
}

struct Circuit {
  int rack, group, circuit;
  char title[Xml_text_max];
};

// The name element: a new fixture name (attribute name_index) and/or a new fixture text (child
// value). 0, 2 or 11.
int xcmd_write_name(Circuit& c, Xml_node* el) {
  Xml_node* v = Xml_find_child(el, "value");
  char text[Xml_text_max];
  if (!Xml_param_text(text, v ? v->txt : "", rfct_edited_name)) return 2;
  const char* index_text = Xml_get_attr(el, "name_index");
  const int g = c.group, ci = c.circuit;
  const int old_name = Db_getval(rfct_fixture_name_num, g, ci);
  char fixture[Xml_text_max];
  Xml_put_group puts;
  if (index_text) {
    int32_t name;
    if (!Xval_parse_int(index_text, &name)) return 11;
    const int new_group = Fixture_name_group(name, false);
    // A box name (group 0) and a number beyond the names are not accepted.
    if (new_group <= 0) return 11;
    if (new_group != Fixture_name_group(old_name, false) && !puts.put_i(new_group, rfct_fixture_type_num, g, ci))
      return 2;
    if (!puts.put_i(name, rfct_fixture_name_num, g, ci)) return 2;
    if (Xsys_list_phrase_id(LIS_CASE_FIXTURE_NAME, name) == FPH_User_Def_) {
      if (!puts.put_s(text, rfct_edited_name, g, ci)) return 2;
      std::snprintf(fixture, sizeof fixture, "%s", text);
    } else {
      Xml_list_text(LIS_CASE_FIXTURE_NAME, name, fixture, sizeof fixture);
    }
  } else {
    // A text alone makes the circuit's fixture name the "User Def." item of its group.
    const int user_def = Fixture_name_group(old_name, true);
    if (user_def > 0 && user_def != old_name && !puts.put_i(user_def, rfct_fixture_name_num, g, ci)) return 2;
    if (!puts.put_s(text, rfct_edited_name, g, ci)) return 2;
    std::snprintf(fixture, sizeof fixture, "%s", text);
  }
  char new_name[Xml_text_max];
  circuit_name(new_name, c.rack, g, ci, fixture);
  audit_change(c.title, FPH_Circuit, c.title, new_name);
  // Later records of the request are titled with the new name.
  std::snprintf(c.title, sizeof c.title, "%s", new_name);
  return 0;
}

// The manual defrost command: attribute defrost (0 "Auto", 1 "Manual On", 2 "Manual Off"),
// optional max_time (minutes) and allow_term (0 or 1). -1 when the state is unchanged (nothing
// written, no error), else 0, 2 or 11.
int write_manual_defrost(const Circuit& c, Xml_node* el) {
  const int g = c.group, ci = c.circuit;
  int32_t state, max_time = 0, allow = 0;
  const char* mt = Xml_get_attr(el, "max_time");
  const char* at = Xml_get_attr(el, "allow_term");
  if (!Xval_parse_int(Xml_get_attr(el, "defrost"), &state)) return 11;
  if ((mt && !Xval_parse_int(mt, &max_time)) || (at && !Xval_parse_int(at, &allow))) return 11;
  const int32_t old_state = Db_getval(rfct_manual_defr_state, g, ci);
  if (state == old_state) return -1;
  const int32_t old_max = Db_getval(rfct_manual_defr_interval, g, ci);
  const int32_t old_allow = Db_getval(rfct_defr_man_term_enable, g, ci);
  Xml_put_group puts;
  if (at && !puts.put_i(allow, rfct_defr_man_term_enable, g, ci)) return 2;
  if (mt && !puts.put_i(max_time, rfct_manual_defr_interval, g, ci)) return 2;
  if (!puts.put_i(state, rfct_manual_defr_state, g, ci)) return 2;
  if (at) audit_list_change(c.title, FPH_Manual_Defrost, LIS_NO_YES, old_allow, allow);
  if (mt) {
    char o[16], n[16];
    std::snprintf(o, sizeof o, "%d", int(old_max));
    std::snprintf(n, sizeof n, "%d", int(max_time));
    audit_change(c.title, FPH_Manual_Defrost, o, n);
  }
  audit_list_change(c.title, FPH_Manual_Defrost, LIS_AUTO_MANUAL_ON_OFF, old_state, state);
  return 0;
}

// The temperature control type 0 "None", 1 "Solenoid", 2 "EEPR". 0, 2 or 11.
int write_temp_control(const Circuit& c, Xml_node* el) {
  int32_t v;
  if (!Xval_parse_int(el->txt, &v) || v < 0 || v > 2) return 11;
  const int32_t old_v = Db_getval(rfct_temp_cntl_enabl, c.group, c.circuit);
  if (Gl_putval(v, rfct_temp_cntl_enabl, c.group, c.circuit) != 0) return 2;
  audit_list_change(c.title, FPH_Control, LIS_CASE_TEMP_CONTROL, old_v, v);
  return 0;
}

// Whether the circuit runs on its alternate target and range now: dual temperature configured and
// its switching input on.
bool dual_active(int g, int ci) {
  const int dual = Db_getval(rfct_dual_temp, g, ci);
  return Db_getval(rfct_dual_temp_enable, g, ci) && dual > 0 && Db_getval(digi_current_value, BPINDEX, dual) != 0;
}

// A set point of value-type row (a pressure, temperature or temperature difference) in the
// request's units, stored in base units at pnum[i1][i2] (i2 0: one index). The change line, under
// the label text, shows the old and the new value in the request's units. 0, 2 or 11.
int write_setpoint_text(const char* title, Xml_node* el, int row, const char* label, int pnum, int i1, int i2) {
  double v;
  if (!Xval_parse_float(el->txt, &v)) return 11;
  const float old_base = i2 ? Db_getfval(pnum, i1, i2) : Db_getfval(pnum, i1);
  const double base = Xml_request_to_base(v, row);
  if ((i2 ? Gl_putfval(base, pnum, i1, i2) : Gl_putfval(base, pnum, i1)) != 0) return 2;
  uint32_t raw;
  std::memcpy(&raw, &old_base, sizeof raw);
  const float old_v = Convert_by_value_type(raw, row, Xml_unit_system);
  char unit[Xml_text_max], from[Xml_text_max], to[Xml_text_max], line[400];
  Xml_list_text(LIS_UNITS, Units_code_for_type(row == DT_F2DEGFD ? DT_F2DEGF : row, Xml_unit_system), unit,
                sizeof unit);
  Fit_format(line, sizeof line, "%s %s %5.1f%s %s %5.1f%s", label, Xml_phrase(FPH_From, from), double(old_v), unit,
             Xml_phrase(FPH_To, to), v, unit);
  Xml_audit_user(title, line);
  return 0;
}
int write_setpoint(const char* title, Xml_node* el, int row, int label, int pnum, int i1, int i2) {
  char l[Xml_text_max];
  return write_setpoint_text(title, el, row, Xml_phrase(label, l), pnum, i1, i2);
}
int write_temperature(const Circuit& c, Xml_node* el, int pnum, int row, int label) {
  return write_setpoint(c.title, el, row, label, pnum, c.group, c.circuit);
}

bool write_defrosts(const Circuit& c, Xml_node* d);
bool write_case_alarms(const Circuit& c, Xml_node* alarms);

// Acts on the first child `name` of root when present: its result code (-1: none) goes on it.
template <typename F>
bool element(Xml_node* root, const char* name, F&& act) {
  Xml_node* el = Xml_find_child(root, name);
  if (!el) return true;
  const int r = act(el);
  return r < 0 || Xml_element_error(el, r);
}
}  // namespace

bool Xml_find_suction_group(Xml_slots* slots, int* rack, int* group) {
  if (!Xml_slot_set(slots, Kw::rack_id) || !Xml_slot_set(slots, Kw::suction_id)) {
    Xml_status = 38;
    return false;
  }
  int32_t r, s;
  if (!Xval_parse_int(Xml_slot_text(slots, Kw::rack_id), &r) || r < 1 || r > Db_getval(refr_num_of_racks) ||
      !Xval_parse_int(Xml_slot_text(slots, Kw::suction_id), &s) || s < 1 ||
      s > Db_getval(refr_num_of_sctn_grps_per_rack, int(r))) {
    Xml_status = 39;
    return false;
  }
  const int32_t g = Db_getval(refr_sctn_grp_index, int(r), int(s));
  if (g < 1) {
    Xml_status = 39;
    return false;
  }
  *rack = int(r);
  *group = int(g);
  return true;
}

bool Xml_find_circuit(Xml_slots* slots, int* rack, int* group, int* circuit) {
  if (!Xml_find_suction_group(slots, rack, group)) return false;
  if (!Xml_slot_set(slots, Kw::circuit_id)) {
    Xml_status = 38;
    return false;
  }
  int32_t c;
  if (!Xval_parse_int(Xml_slot_text(slots, Kw::circuit_id), &c) || c < 1 || c > Db_getval(rfct_num_of_circuits, *group)) {
    Xml_status = 39;
    return false;
  }
  *circuit = int(c);
  return true;
}

int set_circuit(Xml_node* root, Xml_slots* slots) {
  if (!Xml_request_user(nullptr, slots, XML_USER_RECORDED, XML_ROW_WRITER)) return 0;
  Circuit c{};
  if (!Xml_find_circuit(slots, &c.rack, &c.group, &c.circuit)) return 0;
  stored_circuit_name(c.title, c.rack, c.group, c.circuit);
  const int g = c.group, ci = c.circuit;
  bool ok = element(root, "name", [&](Xml_node* el) { return xcmd_write_name(c, el); }) &&
            element(root, "man_defrost", [&](Xml_node* el) { return write_manual_defrost(c, el); }) &&
            element(root, "temp_control", [&](Xml_node* el) { return write_temp_control(c, el); }) &&
            element(root, "temp_target", [&](Xml_node* el) {
              if (Db_getval(rfct_temp_cntl_enabl, g, ci) == 0) return 11;
              return write_temperature(c, el, dual_active(g, ci) ? rfct_alt_target_temp : rfct_target_temp,
                                       DT_F2DEGF, FPH_Temp_Target);
            }) &&
            element(root, "temp_range", [&](Xml_node* el) {
              if (Db_getval(rfct_temp_cntl_enabl, g, ci) != 1) return 11;
              return write_temperature(c, el, dual_active(g, ci) ? rfct_alt_temp_range : rfct_temp_range,
                                       DT_F2DEGFD, FPH_Range_2977);
            });
  if (ok)
    if (Xml_node* d = Xml_find_child(root, "defrosts")) ok = write_defrosts(c, d);
  if (ok)
    if (Xml_node* a = Xml_find_child(root, "alarms")) ok = write_case_alarms(c, a);
  if (!ok) {
    Xml_status = 7;
    return 0;
  }
  return 1;
}

namespace {
constexpr int F2PSI_ROW = 17;
constexpr int32_t No_alarm_slot = 0xffff;

const char* refr_list_text(char* out, int list, int32_t v) {
  Xml_list_text(list, v, out, Xml_text_max);
  return out;
}

// A whole number written to pnum[i1] (or pnum[i1][i2]): 11 not a number or outside lo..hi, 2
// refused, else 0 with the old and the new value.
int put_whole(Xml_node* el, int pnum, int i1, int i2, int32_t lo, int32_t hi, int32_t* old_v, int32_t* new_v) {
  int32_t v;
  if (!Xval_parse_int(el->txt, &v) || v < lo || v > hi) return 11;
  *old_v = i2 ? Db_getval(pnum, i1, i2) : Db_getval(pnum, i1);
  *new_v = v;
  return (i2 ? Gl_putval(v, pnum, i1, i2) : Gl_putval(v, pnum, i1)) != 0 ? 2 : 0;
}
void audit_numbers(const char* title, int label, int32_t o, int32_t n) {
  char ot[16], nt[16];
  std::snprintf(ot, sizeof ot, "%d", int(o));
  std::snprintf(nt, sizeof nt, "%d", int(n));
  audit_change(title, label, ot, nt);
}

// The defrost settings of a circuit (children of defrosts), each child written by itself. Every
// setting but the type needs a circuit with defrost. False when an error attribute cannot be added.
bool write_defrosts(const Circuit& c, Xml_node* d) {
  const int g = c.group, ci = c.circuit;
  char a[Xml_text_max], b[Xml_text_max];
  int32_t o = 0, n = 0;
  auto has_defrost = [&] { return Db_getval(rfct_defr_type, g, ci) != 0; };
  if (Xml_node* v = Xml_find_child(d, "type_index")) {
    const int r = put_whole(v, rfct_defr_type, g, ci, 0, 4, &o, &n);
    if (r == 0) audit_change(c.title, FPH_Defrost_type, refr_list_text(a, LIS_DEFROST_TYPE, o), refr_list_text(b, LIS_DEFROST_TYPE, n));
    if (!Xml_element_error(v, r)) return false;
  }
  if (Xml_node* term = Xml_find_child(d, "term")) {
    if (!has_defrost()) {
      if (!Xml_element_error(term, 11)) return false;
    } else {
      if (Xml_node* v = Xml_find_child(term, "type_index")) {
        const int r = put_whole(v, rfct_defr_term_type, g, ci, 0, 4, &o, &n);
        if (r == 0) audit_change(c.title, FPH_Def_Term, refr_list_text(a, LIS_DEFROST_TERMINATION_TYPE, o), refr_list_text(b, LIS_DEFROST_TERMINATION_TYPE, n));
        if (!Xml_element_error(v, r)) return false;
      }
      if (Xml_node* v = Xml_find_child(term, "value")) {
        // An on/off input or no termination has no temperature.
        const int t = Db_getval(rfct_defr_term_type, g, ci);
        const int r = t == 2 || t == 3 ? 11
                                       : write_setpoint(c.title, v, DT_F2DEGF, FPH_Def_Term, rfct_defr_temp_term_sp, g, ci);
        if (!Xml_element_error(v, r)) return false;
      }
    }
  }
  static const struct {
    const char* element;
    int pnum, lo, hi, label, list;
    bool needs_min;
  } numbers[] = {{"drip_delay", rfct_defr_dripdown_interval, 1, 900, FPH_Drip_down_delay, 0, false},
                 {"use_min", rfct_min_defr_enable, 0, 1, FPH_Use_min_defrost_time, 4369, false},
                 {"min_defrost", rfct_min_defr_time, 1, 180, FPH_Minimum_defrost_time, 0, true},
                 {"defrost_dur", rfct_defr_interval, 1, 180, FPH_Defrost_duration, 0, false},
                 {"num_defrosts", rfct_defr_num_per_day, 0, 12, FPH_Defrosts_per_day, 0, false}};
  for (const auto& x : numbers) {
    Xml_node* v = Xml_find_child(d, x.element);
    if (!v) continue;
    int r = 11;
    if (has_defrost() && (!x.needs_min || Db_getval(rfct_min_defr_enable, g, ci) != 0)) {
      r = put_whole(v, x.pnum, g, ci, x.lo, x.hi, &o, &n);
      if (r == 0 && x.list)
        audit_change(c.title, x.label, refr_list_text(a, x.list, o), refr_list_text(b, x.list, n));
      else if (r == 0) audit_numbers(c.title, x.label, o, n);
    }
    if (!Xml_element_error(v, r)) return false;
  }
  Xml_node* loop = Xml_find_child(d, "defrost_loop");
  if (!loop) return true;
  if (!has_defrost()) return Xml_element_error(loop, 11);
  const int per_day = Db_getval(rfct_defr_num_per_day, g, ci);
  for (Xml_node* el = Xml_find_child(loop, "defrost"); el; el = el->next) {
    int32_t num = 0, hour = 0, minute = 0;
    const char* num_text = Xml_get_attr(el, "num");
    Xml_node* h = Xml_find_child(el, "hour");
    Xml_node* m = Xml_find_child(el, "minute");
    int r = 11;
    // Both halves of the time within their ranges, never wrapped into the other half.
    if (num_text && Xval_parse_int(num_text, &num) && num >= 1 && num <= per_day && (h || m) &&
        (!h || (Xval_parse_int(h->txt, &hour) && hour >= 0 && hour <= 23)) &&
        (!m || (Xval_parse_int(m->txt, &minute) && minute >= 0 && minute <= 59))) {
      const int32_t old_t = Db_getval(rfct_defr_start_time, g, ci, int(num));
      const int32_t new_t = (h ? hour : old_t / 100) * 100 + (m ? minute : old_t % 100);
      r = Gl_putval(new_t, rfct_defr_start_time, g, ci, int(num)) != 0 ? 2 : 0;
      if (r == 0) {
        char label[Xml_text_max], from[Xml_text_max], to[Xml_text_max], line[400];
        char ot[FORMAT_DATE_TIME_MAX], nt[FORMAT_DATE_TIME_MAX];
        const Clock_rec orec{0, uint8_t(old_t % 100 % 60), uint8_t(old_t / 100 % 24), 1, 1, 0, 1, 20};
        const Clock_rec nrec{0, uint8_t(new_t % 100), uint8_t(new_t / 100), 1, 1, 0, 1, 20};
        const int no_ampm = Db_getval(syst_mmiunits_time) != 0;
        Format_date_time(ot, &orec, 8, 0, no_ampm);
        Format_date_time(nt, &nrec, 8, 0, no_ampm);
        std::snprintf(label, sizeof label, Xml_phrase(FPH_Defrost_PCT_d, a), int(num));
        std::snprintf(line, sizeof line, "%s %s %s %s %s", label, Xml_phrase(FPH_From, from), ot, Xml_phrase(FPH_To, to), nt);
        Xml_audit_user(c.title, line);
      }
    }
    if (!Xml_element_error(el, r)) return false;
  }
  return true;
}

// The children of one alarm element of an alarm configuration slot (0-based slot number): for a
// limit `value` (a temperature or pressure of value-type row), `routingAction` and `action_index`
// (the level, one-based); for a delay `value` (the count) and `units_index` (one-based). Each child
// acted on gets 0, 2 (refused) or 11 (not a number). False when an error attribute cannot be added.
bool write_slot_alarm(const char* title, Xml_node* el, int slot, bool limit, int row, int label) {
  const int a = slot + 1;
  char l[Xml_text_max], from[Xml_text_max], to[Xml_text_max], o[Xml_text_max], n[Xml_text_max], line[400];
  Xml_phrase(FPH_From, from);
  Xml_phrase(FPH_To, to);
  auto whole = [&](Xml_node* v, int pnum, int32_t offset, int32_t* old_v, int32_t* new_v) {
    if (!Xval_parse_int(v->txt, new_v)) return 11;
    *new_v -= offset;
    *old_v = Db_getval(pnum, a);
    return Gl_putval(*new_v, pnum, a) != 0 ? 2 : 0;
  };
  int32_t ov = 0, nv = 0;
  if (limit) {
    if (Xml_node* v = Xml_find_child(el, "value"))
      if (!Xml_element_error(v, write_setpoint(title, v, row, label, acfg_setpoint, a, 0))) return false;
    if (Xml_node* v = Xml_find_child(el, "routingAction")) {
      const int r = whole(v, acfg_action, 0, &ov, &nv);
      if (r == 0) {
        Fit_format(line, sizeof line, "%s: %s %d %s %d", Xml_phrase(FPH_Routing, l), from, int(ov), to, int(nv));
        Xml_audit_user(title, line);
      }
      if (!Xml_element_error(v, r)) return false;
    }
    if (Xml_node* v = Xml_find_child(el, "action_index")) {
      const int r = whole(v, acfg_enable, 1, &ov, &nv);
      if (r == 0) {
        Fit_format(line, sizeof line, "%s %s %s %s", from, refr_list_text(o, LIS_ALARM_LEVEL, ov), to,
                   refr_list_text(n, LIS_ALARM_LEVEL, nv));
        Xml_audit_user(title, line);
      }
      if (!Xml_element_error(v, r)) return false;
    }
    return true;
  }
  if (Xml_node* v = Xml_find_child(el, "value")) {
    const int r = whole(v, acfg_time_count, 0, &ov, &nv);
    if (r == 0) {
      refr_list_text(o, LIS_SEC_MIN_HOUR, Db_getval(acfg_time_unit, a));
      Fit_format(line, sizeof line, "%s %s %d%s %s %d%s", Xml_phrase(label, l), from, int(ov), o, to, int(nv), o);
      Xml_audit_user(title, line);
    }
    if (!Xml_element_error(v, r)) return false;
  }
  if (Xml_node* v = Xml_find_child(el, "units_index")) {
    const int r = whole(v, acfg_time_unit, 1, &ov, &nv);
    if (r == 0) {
      const int count = Db_getval(acfg_time_count, a);
      Fit_format(line, sizeof line, "%s %s %d%s %s %d%s", Xml_phrase(label, l), from, count,
                 refr_list_text(o, LIS_SEC_MIN_HOUR, ov), to, count, refr_list_text(n, LIS_SEC_MIN_HOUR, nv));
      Xml_audit_user(title, line);
    }
    if (!Xml_element_error(v, r)) return false;
  }
  return true;
}

// The four alarm elements of one child of alarms for case n of the circuit. A case without the
// high (low) alarm answers its elements with 12 when missing_error, else skips them.
bool write_case_alarm_set(const Circuit& c, Xml_node* child, int n, bool missing_error) {
  const int g = c.group, ci = c.circuit;
  char title[Xml_text_max] = "";
  Bdpt bp;
  if (Db_get_bdpt(&bp, rfct_case_temp, g, ci, n) == AOK && bp.bpidx)
    Db_gets_in_lang(title, Xml_language, anlg_name, BPINDEX, int(bp.bpidx));
  static const struct {
    const char* element;
    int pnum;
    bool limit;
    int label;
  } alarms[] = {{"almhi_limit", almr_hi_case_temp, true, FPH_High_Temp},
                {"almhi_dur", almr_hi_case_temp, false, FPH_High_Temp},
                {"almlo_limit", almr_lo_case_temp, true, FPH_Low_Temp},
                {"almlo_dur", almr_lo_case_temp, false, FPH_Low_Temp}};
  for (const auto& x : alarms) {
    Xml_node* el = Xml_find_child(child, x.element);
    if (!el) continue;
    const int32_t slot = Db_getval(x.pnum, g, ci, n);
    if (slot == No_alarm_slot) {
      if (missing_error && !Xml_element_error(el, 12)) return false;
      continue;
    }
    if (!write_slot_alarm(title, el, int(slot), x.limit, DT_F2DEGF, x.label)) return false;
  }
  return true;
}

// The alarms element of set_circuit: children addressing one case each by sensor_num, or one
// first child without it for every case.
bool write_case_alarms(const Circuit& c, Xml_node* alarms) {
  Xml_node* first = alarms->child;
  if (!first) return Xml_element_error(alarms, 11);
  // The case count (0-based indexes), never beyond the cases the alarm slots are kept for.
  int cases = Get_circuit_num_cases(c.group - 1, c.circuit - 1);
  if (cases > Dim_kind[DK_CA].size) cases = Dim_kind[DK_CA].size;
  if (!Xml_get_attr(first, "sensor_num")) {
    for (int n = 1; n <= cases; n++)
      if (!write_case_alarm_set(c, first, n, false)) return false;
    return true;
  }
  for (Xml_node* el = first; el; el = el->next) {
    int32_t n;
    const char* t = Xml_get_attr(el, "sensor_num");
    if (!t || !Xval_parse_int(t, &n) || n < 1 || n > cases) {
      if (!Xml_element_error(el, 11)) return false;
      continue;
    }
    if (!write_case_alarm_set(c, el, int(n), true)) return false;
  }
  return true;
}

// The high and low pressure-alarm elements of root (almhi_limit, almhi_dur, almlo_limit,
// almlo_dur) of the alarm configuration slots that hi and lo hold for object i (0xFFFF: the object
// has no such alarm, and a present element answers 12). False when an error attribute cannot be
// added.
bool write_pressure_alarms(const char* title, Xml_node* root, int i, int hi, int lo) {
  static const struct {
    const char* element;
    bool high, limit;
    int label;
  } alarms[] = {{"almhi_limit", true, true, FPH_High_Pressure},
                {"almhi_dur", true, false, FPH_High_Pressure},
                {"almlo_limit", false, true, FPH_Low_Pressure},
                {"almlo_dur", false, false, FPH_Low_Pressure}};
  for (const auto& x : alarms) {
    Xml_node* el = Xml_find_child(root, x.element);
    if (!el) continue;
    const int32_t slot = Db_getval(x.high ? hi : lo, i);
    if (slot == No_alarm_slot) {
      if (!Xml_element_error(el, 12)) return false;
      continue;
    }
    if (!write_slot_alarm(title, el, int(slot), x.limit, F2PSI_ROW, x.label)) return false;
  }
  return true;
}

// The children of suction_control: the control type first, then its settings.
bool write_suction_control(const char* title, Xml_node* sc, int g) {
  char a[Xml_text_max], b[Xml_text_max];
  if (Xml_node* v = Xml_find_child(sc, "value")) {
    int32_t o = 0, n = 0;
    const int r = put_whole(v, rfsg_float_on_type, g, 0, 0, 4, &o, &n);
    if (r == 0)
      audit_change(title, FPH_Suction_Control, refr_list_text(a, LIS_SUCTION_CONTROL_TYPE, o),
                   refr_list_text(b, LIS_SUCTION_CONTROL_TYPE, n));
    if (!Xml_element_error(v, r)) return false;
  }
  static const struct {
    const char* element;
    int pnum, row, label;
  } points[] = {{"temp_target", rfsg_temp_target, DT_F2DEGF, FPH_Temp_Target},
                {"temp_range", rfsg_temp_range, DT_F2DEGFD, FPH_Range_2978},
                {"max_pressure_float", rfsg_max_psi_variance, F2PSI_ROW, FPH_Max_Float}};
  for (const auto& p : points)
    if (Xml_node* v = Xml_find_child(sc, p.element))
      if (!Xml_element_error(v, write_setpoint(title, v, p.row, p.label, p.pnum, g, 0))) return false;
  if (Xml_node* v = Xml_find_child(sc, "post_defrost_delay")) {
    int32_t o = 0, n = 0;
    const int r = put_whole(v, rfsg_post_defrost_delay, g, 0, 0, 255, &o, &n);
    if (r == 0) {
      char min[Xml_text_max], ot[Xml_text_max], nt[Xml_text_max];
      refr_list_text(min, LIS_SEC_MIN_HOUR, 1);
      Fit_format(ot, sizeof ot, "%d%s", int(o), min);
      Fit_format(nt, sizeof nt, "%d%s", int(n), min);
      audit_change(title, FPH_Post_delay, ot, nt);
    }
    if (!Xml_element_error(v, r)) return false;
  }
  return true;
}
}  // namespace

int set_suction_group(Xml_node* root, Xml_slots* slots) {
  if (!Xml_request_user(nullptr, slots, XML_USER_RECORDED, XML_ROW_WRITER)) return 0;
  int rack, g;
  if (!Xml_find_suction_group(slots, &rack, &g)) return 0;
  char title[101];
  Format_suction_group_name(title, rack, g);
  bool ok = true;
  static const struct {
    const char* element;
    int pnum, label;
  } pressures[] = {{"suction_target", rfsg_target_psi, FPH_PSIG_target},
                   {"suction_cutout", rfsg_psi_target_co_sp, FPH_PSIG_Safety_cutout}};
  for (const auto& p : pressures)
    if (Xml_node* el = Xml_find_child(root, p.element))
      ok = ok && Xml_element_error(el, write_setpoint(title, el, F2PSI_ROW, p.label, p.pnum, g, 0));
  if (Xml_node* sc = Xml_find_child(root, "suction_control")) ok = ok && write_suction_control(title, sc, g);
  if (Xml_node* el = Xml_find_child(root, "auto_schedule")) {
    int32_t o = 0, n = 0;
    const int r = put_whole(el, rfct_defr_auto_sched_enable, g, 0, 0, 1, &o, &n);
    if (r == 0) {
      char au[Xml_text_max], de[Xml_text_max], from[Xml_text_max], to[Xml_text_max], a[Xml_text_max], b[Xml_text_max],
          line[400];
      Fit_format(line, sizeof line, "%s %s: %s %s %s %s", Xml_phrase(FPH_Auto, au), Xml_phrase(FPH_Defrost, de),
                 Xml_phrase(FPH_From, from), refr_list_text(a, LIS_DISABLED_ENABLED, o), Xml_phrase(FPH_To, to),
                 refr_list_text(b, LIS_DISABLED_ENABLED, n));
      Xml_audit_user(title, line);
    }
    ok = ok && Xml_element_error(el, r);
  }
  ok = ok && write_pressure_alarms(title, root, g, almr_hi_suction_psi, almr_lo_suction_psi);
  if (!ok) {
    Xml_status = 7;
    return 0;
  }
  return 1;
}

namespace {
// The fan stages of stage_cutin or stage_cutout: each child (the first and the later ones of its
// name) names its stage by the attribute num. 38 without num, 39 a stage beyond the fans.
bool write_fan_stages(const char* title, Xml_node* list, int rack, int pnum, int row, int label) {
  char l[Xml_text_max], text[Xml_text_max];
  Xml_phrase(label, l);
  const int fans = Db_getval(rfcd_num_of_fans, rack);
  for (Xml_node* el = list->child; el; el = el->next) {
    const char* num_text = Xml_get_attr(el, "num");
    int32_t num;
    int r;
    if (!num_text) r = 38;
    else if (!Xval_parse_int(num_text, &num) || num < 1 || num > fans) r = 39;
    else {
      Fit_format(text, sizeof text, "%s %d", l, int(num));
      r = write_setpoint_text(title, el, row, text, pnum, rack, int(num));
    }
    if (!Xml_element_error(el, r)) return false;
  }
  return true;
}
}  // namespace

namespace {
// "Condenser A": the phrase and the rack's letter.
void condenser_name(char* out, int rack) {
  char cond[Xml_text_max], letter[DB_REQ_TEXT] = "";
  Db_gets(letter, refr_racks_id, rack);
  std::snprintf(out, Xml_text_max, "%s %s", Xml_phrase(FPH_Condenser, cond), letter);
}

// The rack of the request's rack_id: 0 with Xml_status 38 (missing) or 39 (no such rack).
int request_rack(Xml_slots* slots) {
  if (!Xml_slot_set(slots, Kw::rack_id)) return Xml_status = 38, 0;
  int32_t rack;
  if (!Xval_parse_int(Xml_slot_text(slots, Kw::rack_id), &rack) || rack < 1 || rack > Db_getval(refr_num_of_racks))
    return Xml_status = 39, 0;
  return int(rack);
}

// A stored value of value-type row in the request's units as "%.1f".
void value_text(char* t, float base, int row) {
  uint32_t raw;
  std::memcpy(&raw, &base, sizeof raw);
  std::snprintf(t, 32, "%.1f", double(Convert_by_value_type(raw, row, Xml_unit_system)));
}
// The attributes units and units_index of a value of value-type row (code: the unit code to show,
// -1 the row's own).
bool unit_attrs(Xml_node* el, int row, int code = -1) {
  if (code < 0) code = Units_code_for_type(row, Xml_unit_system);
  const char* word = Get_xml_unit_name(code);
  return Xml_set_attrs(el, 2, "units", 2, word ? word : "", "units_index", 0, code) != 0;
}
// The unit code of a temperature difference: "degfd" beside degrees F, "defcd" beside degrees C.
int difference_code() { return Units_code_for_type(DT_F2DEGFD, Xml_unit_system) == 3 ? 15 : 16; }

// A stored value of value-type row in the request's units as "%.1f" with the unit word and code
// (code: the unit code to show, -1 the row's own), after the attribute num when num is not 0.
Xml_node* add_value(Xml_node* parent, const char* name, float base, int row, int code = -1, int num = 0) {
  char t[32];
  value_text(t, base, row);
  Xml_node* el = Xml_add_children(parent, 1, name, 2, t);
  if (el && num && !Xml_set_attrs(el, 1, "num", 0, num)) return nullptr;
  return el && unit_attrs(el, row, code) ? el : nullptr;
}

// The limit and the delay of alarm configuration slot `slot` (0-based) as the elements named
// limit and delay: the limit "%.1f" of the setpoint in the request's units of value-type row, with
// the level's text (action) and number (action_index, plus level_offset), the routing action and
// the units; the delay's count with its unit's text and number (0 to 2).
bool add_slot_alarm(Xml_node* parent, const char* limit, const char* delay, int32_t slot, int row, int level_offset) {
  const int a = int(slot) + 1;
  char t[32], level[Xml_text_max], unit[Xml_text_max];
  value_text(t, Db_getfval(acfg_setpoint, a), row);
  const int enable = Db_getval(acfg_enable, a), time_unit = Db_getval(acfg_time_unit, a);
  Xml_node* lim = Xml_add_children(parent, 1, limit, 2, t);
  if (!lim ||
      !Xml_set_attrs(lim, 3, "action", 2, refr_list_text(level, LIS_ALARM_LEVEL, enable), "action_index", 0,
                     enable + level_offset, "routingAction", 0, int(Db_getval(acfg_action, a))) ||
      !unit_attrs(lim, row))
    return false;
  Xml_node* dur = Xml_add_children(parent, 1, delay, 0, int(Db_getval(acfg_time_count, a)));
  return dur && Xml_set_attrs(dur, 2, "units", 2, refr_list_text(unit, LIS_SEC_MIN_HOUR, time_unit), "units_index", 0,
                              time_unit);
}

// The high and low pressure alarms of object i whose configuration slots hi and lo hold, each
// only when the object has it; the level is reported one-based.
bool add_pressure_alarms(Xml_node* root, int i, int hi, int lo) {
  const int32_t h = Db_getval(hi, i), l = Db_getval(lo, i);
  return (h == No_alarm_slot || add_slot_alarm(root, "almhi_limit", "almhi_dur", h, F2PSI_ROW, 1)) &&
         (l == No_alarm_slot || add_slot_alarm(root, "almlo_limit", "almlo_dur", l, F2PSI_ROW, 1));
}

bool add_list(Xml_node* parent, const char* name, int list, int32_t v) {
  char t[Xml_text_max];
  Xml_node* el = Xml_add_children(parent, 1, name, 2, refr_list_text(t, list, v));
  return el && Xml_set_attrs(el, 1, "index", 0, int(v));
}
}  // namespace

int read_condenser(Xml_node* root, Xml_slots* slots) {
  if (!Xml_get_request_attrs(root, slots)) return 0;
  const int rk = request_rack(slots);
  if (!rk) return 0;
  char name[Xml_text_max], t[Xml_text_max];
  condenser_name(name, rk);
  const int sensor = Db_getval(rfcd_cntl_sensor_type, rk);
  float value;
  if (sensor == 3) {
    value = Db_getfval(rfcd_sat_cond_temp, rk);
  } else {
    Bdpt bp;
    value = Db_get_bdpt(&bp, rfcd_dsch_psi, rk) == AOK && bp.bpidx ? Db_getfval(anlg_current_value, BPINDEX, int(bp.bpidx))
                                                                  : 0.0f;
  }
  if (!Xml_add_children(root, 1, "name", 2, name) || !add_value(root, "value", value, sensor == 3 ? DT_F2DEGF : F2PSI_ROW) ||
      !add_list(root, "cond_type", LIS_CONDENSER_TYPE, Db_getval(rfcd_cond_style, rk)))
    return 0;
  if (Db_getval(rfcd_cond_style, rk) != 1) return 1;  // only an air-cooled condenser has fans
  const int fan_style = Db_getval(rfcd_fan_style, rk);
  Xml_node* fans = Xml_add_children(root, 1, "fans", 3, 0);
  if (!fans ||
      !Xml_set_attrs(fans, 2, "type", 2, refr_list_text(t, LIS_FAN_TYPE_COND, fan_style), "type_index", 0, fan_style))
    return 0;
  if (fan_style != 2) {
    const int num_fans = Db_getval(rfcd_num_of_fans, rk), mode = Db_getval(rfcd_target_mode, rk);
    if (!Xml_set_attrs(fans, 1, "num_fans", 0, num_fans) || !add_list(root, "control_sensor", LIS_COND_CONTROL_SENSOR, sensor))
      return 0;
    Xml_node* ct = Xml_add_children(root, 1, "control_type", 2, refr_list_text(t, LIS_COND_TARGET_MODE, mode == 3 ? 2 : 1));
    if (!ct || !Xml_set_attrs(ct, 1, "index", 0, mode)) return 0;
    if (sensor == 0 || sensor == 1 || sensor == 4) {
      const int method = Db_getval(rfcd_cntl_mthd, rk), row = sensor == 0 ? DT_F2DEGF : F2PSI_ROW;
      Xml_node* cm = Xml_add_children(root, 1, "control_method", 3, 0);
      if (!cm || !Xml_set_attrs(cm, 2, "type", 2, refr_list_text(t, LIS_CONTROL_METHOD_CONDENSER, method), "type_index", 0, method))
        return 0;
      if (method == 1) {
        const struct {
          const char* name;
          int pnum;
        } lists[] = {{"stage_cutin", sensor == 0 ? rfcd_fan_ci_sp_dleg : rfcd_fan_ci_sp},
                     {"stage_cutout", sensor == 0 ? rfcd_fan_co_sp_dleg : rfcd_fan_co_sp}};
        for (const auto& l : lists) {
          Xml_node* list = Xml_add_children(cm, 1, l.name, 3, 0);
          if (!list) return 0;
          for (int f = 1; f <= num_fans; f++) {
            if (!add_value(list, "stage", Db_getfval(l.pnum, rk, f), row, -1, f)) return 0;
          }
        }
      } else if (!add_value(cm, "target", Db_getfval(sensor == 0 ? rfcd_target_temp : rfcd_target_dsch_psi_sp, rk), row)) {
        return 0;
      }
    }
    if (sensor == 2 || sensor == 3) {
      const int delta_code = difference_code();
      if (!add_value(root, "min_cond", Db_getfval(rfcd_min_sat_temp_sp, rk), DT_F2DEGF) ||
          !add_value(root, "max_cond", Db_getfval(rfcd_max_sat_temp_sp, rk), DT_F2DEGF) ||
          !add_value(root, "cond_delta", Db_getfval(rfcd_design_temp_diffl_sp, rk), DT_F2DEGFD, delta_code))
        return 0;
    }
  }
  return add_pressure_alarms(root, rk, almr_hi_dsch_psi, almr_lo_dsch_psi) ? 1 : 0;
}

int set_condenser(Xml_node* root, Xml_slots* slots) {
  if (!Xml_request_user(nullptr, slots, XML_USER_RECORDED, XML_ROW_WRITER)) return 0;
  const int rk = request_rack(slots);
  if (!rk) return 0;
  char title[Xml_text_max];
  condenser_name(title, rk);
  bool ok = true;
  static const struct {
    const char* element;
    int pnum, label;
  } numbers[] = {{"num_fans", rfcd_num_of_fans, FPH_Number_of_fans},
                 {"control_sensor", rfcd_cntl_sensor_type, FPH_Control_Sensor},
                 {"control_method", rfcd_cntl_mthd, FPH_Control_method}};
  for (const auto& x : numbers) {
    Xml_node* el = Xml_find_child(root, x.element);
    if (!el) continue;
    int32_t o = 0, n = 0;
    const int r = put_whole(el, x.pnum, rk, 0, INT32_MIN, INT32_MAX, &o, &n);
    if (r == 0) audit_numbers(title, x.label, o, n);
    ok = ok && Xml_element_error(el, r);
  }
  // Stages and target follow the control sensor in force now: a drop-leg temperature (sensor 0)
  // or a pressure.
  const bool dropleg = Db_getval(rfcd_cntl_sensor_type, rk) == 0;
  const int stage_row = dropleg ? DT_F2DEGF : F2PSI_ROW;
  if (Xml_node* el = Xml_find_child(root, "stage_cutin"))
    ok = ok && write_fan_stages(title, el, rk, dropleg ? rfcd_fan_ci_sp_dleg : rfcd_fan_ci_sp, stage_row, FPH_Cutin);
  if (Xml_node* el = Xml_find_child(root, "stage_cutout"))
    ok = ok && write_fan_stages(title, el, rk, dropleg ? rfcd_fan_co_sp_dleg : rfcd_fan_co_sp, stage_row, FPH_Cutout);
  static const struct {
    const char* element;
    int pnum, row, label;
  } points[] = {{"target", -1, -1, FPH_Target},
                {"min_cond", rfcd_min_sat_temp_sp, DT_F2DEGF, FPH_Min_cond_T},
                {"max_cond", rfcd_max_sat_temp_sp, DT_F2DEGF, FPH_Max_cond_T},
                {"cond_delta", rfcd_design_temp_diffl_sp, DT_F2DEGFD, FPH_Condenser_Delta_T}};
  for (const auto& p : points) {
    Xml_node* el = Xml_find_child(root, p.element);
    if (!el) continue;
    const int pnum = p.pnum >= 0 ? p.pnum : dropleg ? rfcd_target_temp : rfcd_target_dsch_psi_sp;
    const int row = p.row >= 0 ? p.row : stage_row;
    ok = ok && Xml_element_error(el, write_setpoint(title, el, row, p.label, pnum, rk, 0));
  }
  ok = ok && write_pressure_alarms(title, root, rk, almr_hi_dsch_psi, almr_lo_dsch_psi);
  if (!ok) {
    Xml_status = 7;
    return 0;
  }
  return 1;
}

namespace {
// The live value of the analog input a board-point reference names (0 when it names none).
float referenced_value(Bdpt* bp) {
  return bp->bpidx ? Db_getfval(anlg_current_value, BPINDEX, int(bp->bpidx)) : 0.0f;
}
}  // namespace

int read_suction_group(Xml_node* root, Xml_slots* slots) {
  if (!Xml_get_request_attrs(root, slots)) return 0;
  int rack, g;
  if (!Xml_find_suction_group(slots, &rack, &g)) return 0;
  char name[Xml_text_max], t[Xml_text_max];
  Format_suction_group_name(name, rack, g);
  Xml_text_to_utf8(name);
  if (!Xml_add_children(root, 1, "name", 2, name)) return 0;
  Bdpt bp{};
  if (Db_get_bdpt(&bp, rfsg_sctn_psi, g) != AOK) bp = Bdpt{};
  if (bp.num != 0) {
    Bdpt_addr_text(&bp);
    if (!Xml_add_children(root, 1, "addr", 2, bp.text)) return 0;
  }
  if (!add_value(root, "value", referenced_value(&bp), F2PSI_ROW) ||
      !Xml_add_children(root, 1, "num_circuits", 0, int(Db_getval(rfct_num_of_circuits, g))) ||
      !add_value(root, "suction_target", Db_getfval(rfsg_target_psi, g), F2PSI_ROW) ||
      !add_value(root, "suction_cutout", Db_getfval(rfsg_psi_target_co_sp, g), F2PSI_ROW))
    return 0;
  const int type = Db_getval(rfsg_float_on_type, g);
  Xml_node* sc = Xml_add_children(root, 1, "suction_control", 3, 0);
  if (!sc || !Xml_set_attrs(sc, 2, "type", 2, refr_list_text(t, LIS_SUCTION_CONTROL_TYPE, type), "type_id", 0, type)) return 0;
  // Which settings a control type has: the two valve kinds all four, a sensor no post-defrost
  // delay, dynamic control no temperatures.
  const bool temps = type >= 1 && type <= 3, max_float = type >= 1 && type <= 4, delay = type == 1 || type == 2 || type == 4;
  if (temps && (!add_value(sc, "temp_target", Db_getfval(rfsg_temp_target, g), DT_F2DEGF) ||
                !add_value(sc, "temp_range", Db_getfval(rfsg_temp_range, g), DT_F2DEGFD, difference_code())))
    return 0;
  if (max_float && !add_value(sc, "max_pressure_float", Db_getfval(rfsg_max_psi_variance, g), F2PSI_ROW)) return 0;
  if (delay) {
    Xml_node* d = Xml_add_children(sc, 1, "post_defrost_delay", 0, int(Db_getval(rfsg_post_defrost_delay, g)));
    if (!d || !Xml_set_attrs(d, 2, "units", 2, Get_xml_unit_name(17), "units_index", 0, 17)) return 0;
  }
  if (!Xml_add_children(root, 1, "auto_schedule", 0, int(Db_getval(rfct_defr_auto_sched_enable, g)))) return 0;
  return add_pressure_alarms(root, g, almr_hi_suction_psi, almr_lo_suction_psi) ? 1 : 0;
}

namespace {

// The cases of a circuit, never beyond the cases its per-case parameters are kept for.
int circuit_cases(int g, int ci) {
  int cases = Get_circuit_num_cases(g - 1, ci - 1);
  if (cases > Dim_kind[DK_CA].size) cases = Dim_kind[DK_CA].size;
  return cases < 0 ? 0 : cases;
}

// The reply's name of case n's temperature sensor ("" without one) and its point index.
int case_sensor(char* name, int g, int ci, int n) {
  name[0] = '\0';
  Bdpt bp;
  if (Db_get_bdpt(&bp, rfct_case_temp, g, ci, n) != AOK || bp.bpidx == 0) return 0;
  Db_gets_in_lang(name, Xml_language, anlg_name, BPINDEX, int(bp.bpidx));
  Xml_text_to_utf8(name);
  return bp.bpidx;
}

bool add_circuit_values(Xml_node* root, int g, int ci) {
  const int cases = circuit_cases(g, ci);
  Xml_node* values = Xml_add_children(root, 1, "values", 3, 0);
  if (!values || !Xml_set_attrs(values, 1, "count", 0, cases)) return false;
  for (int n = 1; n <= cases; n++) {
    char name[Xml_text_max], t[32];
    const int p = case_sensor(name, g, ci, n);
    value_text(t, p ? Db_getfval(anlg_current_value, BPINDEX, p) : 0.0f, DT_F2DEGF);
    Xml_node* v = Xml_add_children(values, 1, "value", 2, t);
    if (!v || !Xml_set_attrs(v, 1, "name", 2, name) || !unit_attrs(v, DT_F2DEGF)) return false;
  }
  return true;
}

bool add_temperature_control(Xml_node* root, int g, int ci) {
  const int control = Db_getval(rfct_temp_cntl_enabl, g, ci);
  if (!add_list(root, "temp_control", LIS_CASE_TEMP_CONTROL, control)) return false;
  const bool dual = dual_active(g, ci);
  if ((control == 1 || control == 2) &&
      !add_value(root, "temp_target", Db_getfval(dual ? rfct_alt_target_temp : rfct_target_temp, g, ci), DT_F2DEGF))
    return false;
  return control != 1 ||
         add_value(root, "temp_range", Db_getfval(dual ? rfct_alt_temp_range : rfct_temp_range, g, ci), DT_F2DEGFD,
                   difference_code());
}

bool add_defrosts(Xml_node* root, int g, int ci) {
  char t[Xml_text_max];
  const int type = Db_getval(rfct_defr_type, g, ci);
  Xml_node* d = Xml_add_children(root, 1, "defrosts", 3, 0);
  if (!d || !Xml_set_attrs(d, 2, "type", 2, refr_list_text(t, LIS_DEFROST_TYPE, type), "type_index", 0, type))
    return false;
  if (type == 0) return true;
  const int term_type = Db_getval(rfct_defr_term_type, g, ci);
  Xml_node* term = Xml_add_children(d, 1, "term", 3, 0);
  if (!term ||
      !Xml_set_attrs(term, 2, "type", 2, refr_list_text(t, LIS_DEFROST_TERMINATION_TYPE, term_type), "type_index", 0, term_type))
    return false;
  // Every termination but "None" shows its temperature.
  if (term_type != 3 && !add_value(term, "value", Db_getfval(rfct_defr_temp_term_sp, g, ci), DT_F2DEGF)) return false;
  if (!Xml_add_children(d, 1, "drip_delay", 0, int(Db_getval(rfct_defr_dripdown_interval, g, ci)))) return false;
  Xml_node* min = Xml_add_children(d, 1, "min_defrost", 0, int(Db_getval(rfct_min_defr_time, g, ci)));
  if (!min || !Xml_set_attrs(min, 1, "use_min", 0, int(Db_getval(rfct_min_defr_enable, g, ci))) ||
      !Xml_add_children(d, 1, "defrost_dur", 0, int(Db_getval(rfct_defr_interval, g, ci))))
    return false;
  int per_day = Db_getval(rfct_defr_num_per_day, g, ci);
  if (per_day > 12) per_day = 12;  // the start times kept per circuit
  if (per_day < 0) per_day = 0;
  Xml_node* loop = Xml_add_children(d, 1, "defrost_loop", 3, 0);
  if (!loop || !Xml_set_attrs(loop, 1, "num_defrosts", 0, per_day)) return false;
  for (int n = 1; n <= per_day; n++) {
    const int start = Db_getval(rfct_defr_start_time, g, ci, n);
    Xml_node* def = Xml_add_children(loop, 1, "defrost", 3, 0);
    if (!def || !Xml_set_attrs(def, 1, "num", 0, n) ||
        !Xml_add_children(def, 2, "hour", 0, start / 100, "minute", 0, start % 100))
      return false;
  }
  return true;
}

// The alarms of each case: for every alarm slot the case has, its limit (with level, routing and
// units) and its delay.
bool add_case_alarms(Xml_node* root, int g, int ci) {
  static const struct {
    int pnum;
    const char *limit, *delay;
  } slots[] = {{almr_hi_case_temp, "almhi_limit", "almhi_dur"},
               {almr_lo_case_temp, "almlo_limit", "almlo_dur"},
               {almr_hi_case_dual, "almhi_limit_dual", "almhi_dur_dual"},
               {almr_lo_case_dual, "almlo_limit_dual", "almlo_dur_dual"}};
  Xml_node* alarms = Xml_add_children(root, 1, "alarms", 3, 0);
  if (!alarms) return false;
  const int cases = circuit_cases(g, ci);
  for (int n = 1; n <= cases; n++) {
    Xml_node* alarm = Xml_add_children(alarms, 1, "alarm", 3, 0);
    if (!alarm || !Xml_set_attrs(alarm, 1, "sensor_num", 0, n)) return false;
    for (const auto& s : slots) {
      const int32_t slot = Db_getval(s.pnum, g, ci, n);
      if (slot != No_alarm_slot && !add_slot_alarm(alarm, s.limit, s.delay, slot, DT_F2DEGF, 0)) return false;
    }
  }
  return true;
}
}  // namespace

int read_circuit(Xml_node* root, Xml_slots* slots) {
  if (!Xml_get_request_attrs(root, slots)) return 0;
  int rack, g, ci;
  if (!Xml_find_circuit(slots, &rack, &g, &ci)) return 0;
  // Only the circuits this controller runs itself have these settings.
  if (Db_getval(rfct_type, g, ci) != 0) return 0;
  char name[Xml_text_max], t[Xml_text_max];
  stored_circuit_name(name, rack, g, ci);
  Xml_text_to_utf8(name);
  const int fixture = Db_getval(rfct_fixture_name_num, g, ci), fix_type = Db_getval(rfct_fixture_type_num, g, ci);
  Xml_node* el = Xml_add_children(root, 1, "name", 2, name);
  if (!el || !Xml_set_attrs(el, 3, "name_index", 0, fixture, "fix_type", 2,
                            refr_list_text(t, LIS_FIXTURE_TYPE, fix_type), "fix_type_index", 0, fix_type))
    return 0;
  const int status = Db_getval(rfct_algo_status, g, ci);
  el = Xml_add_children(root, 1, "status", 2, refr_list_text(t, LIS_CIRCUIT_CONTROL_STATES, status));
  if (!el || !Xml_set_attrs(el, 1, "status_id", 0, status)) return 0;
  return add_circuit_values(root, g, ci) && add_temperature_control(root, g, ci) && add_defrosts(root, g, ci) &&
                 add_case_alarms(root, g, ci)
             ? 1
             : 0;
}
