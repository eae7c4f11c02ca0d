// Manual overrides from a client: write_digi_op (the operating mode of on/off inputs and relay
// outputs), set_zone_override (a lighting zone, or one relay of it, to manual on, manual off, timed
// on or back to automatic) and set_hvac_service (relays, inputs and sensors of the HVAC service
// page: manual on, manual off, a manual sensor value, or automatic with a calibration offset); and
// write_lighting_zone, a zone's name and schedules. Every change goes through the global put, so the control tasks
// act on it and it is sent to the other controllers, and is recorded in the audit trail with the
// requesting user. A change whose second put is refused has its first put written back and is
// reported as failed.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML-FMT.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XML-SYS.h"
#include "xml/XML.h"
#include "xml/XVAL.h"

using xml_handler::fail;

namespace {
const uint16_t service_slots[] = {3, Kw::id, Kw::status, Kw::value};
const uint16_t point_slots[] = {4, Kw::node, Kw::mod, Kw::point, Kw::op_mode};
const uint16_t zone_slots[] = {5, Kw::index, Kw::relay, Kw::state, Kw::time, Kw::units};
const uint16_t zone_write_slots[] = {4, Kw::index, Kw::name, Kw::num_scheds, Kw::sch_type};
const uint16_t schedule_slots[] = {2, Kw::index, Kw::sch_type};
constexpr int ZONE_RELAYS = 6;

bool check_user(Xml_slots* slots) { return Xml_request_user(nullptr, slots, XML_USER_RECORDED, XML_ROW_WRITER); }

bool slot_int(Xml_slots* slots, int id, int32_t* out) {
  return Xml_slot_set(slots, id) && Xval_parse_int(Xml_slot_text(slots, id), out);
}

// Override status and value of a digital point in the mode of list 4633: 0 "Auto-On", 1
// "Auto-Off", 2 "Manual On", 3 "Manual Off". Both stored or neither.
bool put_digital_mode(int point, int mode) {
  Xml_put_group g;
  return g.put_i(mode >= 2 ? 2 : 0, digi_override_status, BPINDEX, point) &&
         g.put_i(mode == 0 || mode == 2 ? 1 : 0, digi_current_value, BPINDEX, point);
}
int digital_mode(int point) {
  const bool manual = Db_getval(digi_override_status, BPINDEX, point) != 0;
  const bool on = Db_getval(digi_current_value, BPINDEX, point) != 0;
  return (manual ? 2 : 0) + (on ? 0 : 1);
}

// One input (kind 0) or relay (kind 1) element: 0 set, 2 refused.
int write_point(Xml_node* el, Xml_slots* slots, int kind, char* mode_text) {
  Xml_clear_attr_slots(slots, point_slots);
  Xml_get_request_attrs(el, slots);
  int32_t node, mod, pt, mode;
  if (kind < 0 || !slot_int(slots, Kw::node, &node) || !slot_int(slots, Kw::mod, &mod) || !slot_int(slots, Kw::point, &pt) ||
      !slot_int(slots, Kw::op_mode, &mode))
    return 2;
  if (node < 0 || node > 255 || mod < 0 || mod > 255 || pt < 0 || pt > 255 || mode < 0 || mode > 3) return 2;
  Bdpt bp;
  Bdpt_from_addr(&bp, kind, node, mod, pt);
  if (bp.bpidx == 0 || bp.kind > 1) return 2;
  char name[DB_REQ_TEXT] = "";
  Db_gets_in_lang(name, Xml_language, digi_name, BPINDEX, int(bp.bpidx));
  if (!put_digital_mode(bp.bpidx, mode)) return 2;
  Xml_list_text(LIS_XML_OVERRIDE, mode, mode_text, Xml_text_max);
  char now[Xml_text_max], line[400];
  Xml_list_text(LIS_XML_OVERRIDE, digital_mode(bp.bpidx), now, sizeof now);
  const int lang = Xsys_display_language();
  std::snprintf(line, sizeof line, "%s %s %s %s", Get_phrase_in_lang(FPH_Digital, lang), now,
                Get_phrase_in_lang(FPH_To, lang), mode_text);
  Xml_audit_user(name, line);
  return 0;
}

// The elements of a container, following the chain of same-name siblings of its first child.
// -1 when an element's reply cannot be built, else the number of elements.
int write_points(Xml_node* container, Xml_slots* slots, const char* expected, int kind) {
  if (!container || !container->child) return 0;
  Xml_node* first = container->child;
  const bool named = std::strcmp(first->name ? first->name : "", expected) == 0;
  int n = 0;
  for (Xml_node* el = first; el; el = el->next, n++) {
    if (!el->attr || !el->attr[0]) continue;
    char mode_text[Xml_text_max] = "";
    const int r = write_point(el, slots, named ? kind : -1, mode_text);
    if (r == 0) {
      char* t = Xml_strdup(mode_text);
      if (!t) return -1;
      Xml_set_flag(Xml_set_text(el, t), XML_TXTM);
    } else {
      Xml_set_text(el, "");
    }
    if (r != 0 && !Xml_element_error(el, r)) return -1;
  }
  return n;
}

// The audit title of a zone: its option-list name, or its edited name for a "User Def." item.
void zone_title(char* out, int zone) {
  const int type = Db_getval(lite_zone_name_type, zone);
  if (Xsys_list_phrase_id(LIS_LIGHTING_ZONE, type) == FPH_User_Def_) {
    char t[DB_REQ_TEXT] = "";
    Db_gets(t, lite_zone_edited_name, zone);
    std::snprintf(out, Xml_text_max, "%s", t);
  } else {
    Xml_list_text(LIS_LIGHTING_ZONE, type, out, Xml_text_max);
  }
}

}  // namespace

int write_digi_op(Xml_node* root, Xml_slots* slots) {
  if (!check_user(slots)) return 0;
  const int inputs = write_points(Xml_find_child(root, "inputs"), slots, "input", 0);
  if (inputs < 0) return 0;
  const int relays = write_points(Xml_find_child(root, "relays"), slots, "relay", 1);
  if (relays < 0) return 0;
  return inputs + relays;
}

int set_zone_override(Xml_node* root, Xml_slots* slots) {
  if (!check_user(slots)) return 0;
  Xml_clear_attr_slots(slots, zone_slots);
  if (!Xml_get_request_attrs(root, slots)) return fail(11);
  if (!Xml_slot_set(slots, Kw::index)) return fail(64);
  int32_t zone, state, relay = 0, time = 0, units = 0;
  if (!slot_int(slots, Kw::state, &state)) return fail(11);
  if (!Xval_parse_int(Xml_slot_text(slots, Kw::index), &zone) || zone < 1 || zone > Db_getval(lite_num_of_zones))
    return fail(65);
  if (state < 0 || state > 3) return fail(3);
  if (Xml_slot_set(slots, Kw::relay) && !slot_int(slots, Kw::relay, &relay)) return fail(11);
  if (state == 3 && relay == 0) {
    if (!Xml_slot_set(slots, Kw::time) || !Xml_slot_set(slots, Kw::units)) return fail(2);
    if (!slot_int(slots, Kw::time, &time) || time < 1 || time > 999) return fail(29);
    if (!slot_int(slots, Kw::units, &units) || units < 0 || units > 2) return fail(2);
  }
  if (state == 3 && relay != 0) return fail(66);
  // Only the zone's six relay slots are looked at; a slot without a relay point is no relay.
  int point = 0;
  if (relay != 0) {
    if (relay < 1 || relay > ZONE_RELAYS) return fail(11);
    point = Db_getval(lite_zone_relays, int(zone), int(relay));
    if (point < 1) return fail(11);
    if (Bdpt_status_byte(1, point) == 0) return fail(63);
  }
  char title[Xml_text_max], old_t[Xml_text_max], new_t[Xml_text_max];
  if (relay != 0) Db_gets_in_lang(title, Xml_language, digi_name, BPINDEX, point);
  else zone_title(title, int(zone));

  bool changed = false;
  char line[400];
  char from[Xml_text_max], to[Xml_text_max];
  Xml_phrase(FPH_From, from);
  Xml_phrase(FPH_To, to);
  if (relay == 0) {
    const int32_t current = Db_getval(lite_zone_status, int(zone));
    int old_phrase = current == 1 ? FPH_Auto_Off : current == 2 ? FPH_Manual_On : current == 3 ? FPH_Manual_Off
                   : current == 9 ? FPH_Timed_On : FPH_Auto_On;
    Xml_phrase(old_phrase, old_t);
    if (state == 3) {
      static const int unit_phrases[3] = {FPH_sec, FPH_min, FPH_hr};
      Xml_put_group g;
      if (!g.put_i(units, lite_timed_on_unit, int(zone)) || !g.put_i(time, lite_timed_on_count, int(zone)) ||
          !g.put_i(9, lite_zone_status, int(zone)))
        return fail(21);
      char u[Xml_text_max];
      Fit_format(line, sizeof line, "%s %s %s %s %d%s", from, old_t, to, Xml_phrase(FPH_Timed_On, new_t), int(time),
                 Xml_phrase(unit_phrases[units], u));
      changed = true;
    } else {
      // State 0 of a zone switched off by its automatic control changes nothing; from any other
      // state the requested one is written (also "On" again, which ends an override switch or a
      // fire override).
      const bool unchanged = (current == 1 && state == 0) || (current == 2 && state == 1) || (current == 3 && state == 2);
      if (!unchanged) {
        const int32_t value = state == 0 ? (current == 3 ? 1 : 0) : state == 1 ? 2 : 3;
        if (Gl_putval(value, lite_zone_status, int(zone)) != 0) return fail(21);
        const int new_phrase = value == 0 ? FPH_Auto_On : value == 1 ? FPH_Auto_Off : value == 2 ? FPH_Manual_On
                                                                                               : FPH_Manual_Off;
        Fit_format(line, sizeof line, "%s %s %s %s", from, old_t, to, Xml_phrase(new_phrase, new_t));
        changed = true;
      }
    }
  } else {
    int32_t old_mode = 0;
    Xval_relay_status(&old_mode, old_t, point);
    const bool manual = old_mode >= 2;
    if (state == 0 && manual) {
      Xml_put_group g;
      if (!g.put_i(0, digi_override_status, BPINDEX, point)) return fail(21);
      Xml_list_text(LIS_XML_OVERRIDE, digital_mode(point), new_t, sizeof new_t);
      changed = true;
    } else if (state != 0) {
      const int mode = state == 1 ? 2 : 3;
      if (!put_digital_mode(point, mode)) return fail(21);
      Xml_list_text(LIS_XML_OVERRIDE, mode, new_t, sizeof new_t);
      changed = true;
    }
    if (changed) Fit_format(line, sizeof line, "%s %s %s %s", from, old_t, to, new_t);
  }
  if (!Xml_add_children(root, 1, "status", 2, changed ? "Status Changed" : "Status Unchanged")) return fail(7);
  if (changed) {
    Raise_refresh(4);  // the panel redraws the zone's new state
    Xml_audit_user(title, line);
  }
  return 1;
}

namespace {
// One item of the service page: kind 0 input, 1 relay, 2 sensor; point the 1-based point number of
// its kind (1..255), status 0 automatic, 1 manual on, other manual off (a sensor: not 0 a manual
// value). 0 written, 11 an attribute missing or not a number, 39 no such point, 2 refused.
int write_service_item(Xml_node* el, Xml_slots* slots, int kind) {
  Xml_clear_attr_slots(slots, service_slots);
  if (!el->attr || !el->attr[0]) return 11;
  Xml_get_request_attrs(el, slots);
  int32_t id, status;
  double value = 0;
  if (!slot_int(slots, Kw::id, &id) || !slot_int(slots, Kw::status, &status)) return 11;
  if (kind == 2 && (!Xml_slot_set(slots, Kw::value) || !Xval_parse_float(Xml_slot_text(slots, Kw::value), &value)))
    return 11;
  if (id < 1 || id > 255) return 39;
  Bdpt bp;
  Bdpt_decode(&bp, kind, int(id));
  if (bp.num == 0) return 39;
  const int p = int(id);
  char title[DB_REQ_TEXT] = "", change[Xml_text_max], to[Xml_text_max], word[Xml_text_max], line[400];
  Xml_put_group g;
  if (kind != 2) {
    if (status == 0 ? !g.put_i(0, digi_override_status, BPINDEX, p) : !put_digital_mode(p, status == 1 ? 2 : 3))
      return 2;
    Db_gets_in_lang(title, Xml_language, digi_name, BPINDEX, p);
    std::snprintf(line, sizeof line, "%s %s %s", Xml_phrase(FPH_Change_Config, change), Xml_phrase(FPH_To, to),
                  Xml_phrase(status == 0 ? FPH_Auto : status == 1 ? FPH_Manual_On : FPH_Manual_Off, word));
  } else {
    // A manual value is a temperature, an offset a temperature difference, both in the request's
    // units; they are stored in degrees F.
    const bool manual = status != 0;
    const int target = manual ? anlg_current_value : anlg_calibration;
    if (!g.put_i(manual ? 2 : 0, anlg_override_status, BPINDEX, p) ||
        (manual && (!g.put_i(0, anlg_raw_value, BPINDEX, p) || !g.put_i(0, anlg_count, BPINDEX, p))) ||
        !g.put_f(Xml_request_to_base(value, manual ? DT_F2DEGF : DT_F2DEGFD), target, BPINDEX, p))
      return 2;
    char label[Xml_text_max];
    Db_gets_in_lang(title, Xml_language, anlg_name, BPINDEX, p);
    std::snprintf(line, sizeof line, "%s %s %s %s %5.1f", Xml_phrase(FPH_Change_Config, change),
                  Xml_phrase(FPH_To, to), Xml_phrase(manual ? FPH_Manual : FPH_Auto, word),
                  Xml_phrase(manual ? FPH_Manual_Value : FPH_Offset, label), double(Db_getfval(target, BPINDEX, p)));
  }
  Xml_audit_user(title, line);
  return 0;
}
}  // namespace

int set_hvac_service(Xml_node* root, Xml_slots* slots) {
  if (!check_user(slots)) return 0;
  if (!Xml_slot_set(slots, Kw::ahindex)) return fail(64);
  int32_t unit;
  if (!slot_int(slots, Kw::ahindex, &unit) || unit < 1 || unit > Db_getval(hvac_num_of_ahu)) return fail(65);
  static const struct {
    const char *group, *item;
    int kind;
  } groups[] = {{"relays", "relay", 1}, {"inputs", "input", 0}, {"sensors", "sensor", 2}};
  for (const auto& gr : groups) {
    Xml_node* group = Xml_find_child(root, gr.group);
    for (Xml_node* el = group ? Xml_find_child(group, gr.item) : nullptr; el; el = el->next)
      if (!Xml_element_error(el, write_service_item(el, slots, gr.kind))) return fail(7);
  }
  return 1;
}

namespace {
// Status code of a relay or input on the service page, by override status and value (off, on).
int service_status(int point) {
  const bool on = Db_getval(digi_current_value, BPINDEX, point) != 0;
  switch (Db_getval(digi_override_status, BPINDEX, point)) {
    case 2: return on ? 1 : 2;
    case 1: return on ? 6 : 5;
    case 3: return on ? 8 : 7;
    default: return on ? 4 : 3;
  }
}

// A stored temperature (or difference) of value-type row as "%.2f" in the request's units.
void service_temperature(char* out, float base, int row) {
  uint32_t raw;
  std::memcpy(&raw, &base, sizeof raw);
  std::snprintf(out, 32, "%.2f", double(Convert_by_value_type(raw, row, Xml_unit_system)));
}

// The group element of one point kind (0 inputs, 1 relays, 2 sensors) of HVAC unit `unit`: the
// points whose tag names the unit ("AH" and its two digits; sensors tagged "AH00" serve every
// unit), those without an address left out. False when the reply cannot be built.
bool add_service_group(Xml_node* root, const char* group, const char* item, int kind, int unit) {
  uint8_t list[256];
  if (Db_getbp(list, kind, kind == 2 ? "AH00|AH%02d" : "AH%02d", unit) != AOK) list[0] = 0;
  Xml_node* g = Xml_add_children(root, 1, group, 3, 0);
  if (!g) return false;
  int total = 0;
  for (int i = 1; i <= list[0]; i++) {
    const int p = list[i];
    Bdpt bp;
    Bdpt_decode(&bp, kind, p);
    if (bp.num == 0) continue;
    char name[Xml_text_max] = "";
    Db_gets_in_lang(name, Xml_language, kind == 2 ? anlg_name : digi_name, BPINDEX, p);
    Xml_text_to_utf8(name);
    Xml_node* el = Xml_add_children(g, 1, item, 3, 0);
    if (!el || !Xml_set_attrs(el, 1, "name", 2, name)) return false;
    if (kind != 2) {
      if (!Xml_add_children(el, 2, "id", 0, p, "status", 0, service_status(p))) return false;
    } else {
      const bool manual = Db_getval(anlg_override_status, BPINDEX, p) == 2;
      char value[32], offset[32];
      service_temperature(value, Db_getfval(anlg_current_value, BPINDEX, p), DT_F2DEGF);
      service_temperature(offset, Db_getfval(anlg_calibration, BPINDEX, p), DT_F2DEGFD);
      if (!Xml_add_children(el, 3, "id", 0, p, "value", 2, value, "status", 0, manual ? 2 : 0) ||
          (!manual && !Xml_add_children(el, 1, "offset", 2, offset)))
        return false;
    }
    total++;
  }
  return Xml_set_attrs(g, 1, "total", 0, total) != 0;
}
}  // namespace

int read_hvac_service(Xml_node* root, Xml_slots* slots) {
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_slot_set(slots, Kw::ahindex)) return fail(64);
  int32_t unit;
  if (!slot_int(slots, Kw::ahindex, &unit) || unit < 1 || unit > Db_getval(hvac_num_of_ahu)) return fail(65);
  return add_service_group(root, "relays", "relay", 1, int(unit)) &&
                 add_service_group(root, "inputs", "input", 0, int(unit)) &&
                 add_service_group(root, "sensors", "sensor", 2, int(unit))
             ? 1
             : 0;
}

namespace {
// One audit line of a lighting-zone change: label, "From", old, "To", new.
void zone_audit(int label, const char* old_v, const char* new_v) {
  char l[Xml_text_max], from[Xml_text_max], to[Xml_text_max], title[Xml_text_max], line[400];
  std::snprintf(line, sizeof line, "%s %s %s %s %s", Xml_phrase(label, l), Xml_phrase(FPH_From, from), old_v,
                Xml_phrase(FPH_To, to), new_v);
  Xml_audit_user(Xml_phrase(FPH_Lighting_Zones, title), line);
}
void zone_audit_int(int label, int32_t old_v, int32_t new_v) {
  char a[16], b[16];
  std::snprintf(a, sizeof a, "%d", int(old_v));
  std::snprintf(b, sizeof b, "%d", int(new_v));
  zone_audit(label, a, b);
}

// The zone's name as a "User Def." name with the request's text: 0 written (or the name type is
// refused, which skips the name), 2 the text is refused. The type and the text stand or fall
// together.
int write_zone_name(int zone, const char* utf8) {
  int user_def = -1;
  for (int v = 0; v < 256 && user_def < 0; v++)
    if (Xsys_list_phrase_id(LIS_LIGHTING_ZONE, v) == FPH_User_Def_) user_def = v;
  char text[Xml_text_max], old_name[Xml_text_max];
  zone_title(old_name, zone);
  Xml_put_group g;
  if (user_def < 0 || !g.put_i(user_def, lite_zone_name_type, zone)) return 0;
  if (!Xml_param_text(text, utf8, lite_zone_edited_name) || !g.put_s(text, lite_zone_edited_name, zone)) {
    g.undo();
    return 2;
  }
  zone_audit(FPH_Zone_name, old_name, utf8);
  return 0;
}

// A schedule time: signed hours x 100 + minutes within a day.
bool zone_time_value(const char* text, int32_t* out) {
  return Xval_parse_int(text, out) && *out >= -2359 && *out <= 2359 && (*out < 0 ? -*out : *out) % 100 < 60;
}

// The time, weekday and holiday children of one schedule, each written and audited in turn: false
// when one of them fails (its error set), which ends the schedule.
bool write_zone_schedule_items(Xml_node* sch, int zone, int s, bool* failed_reply) {
  static const struct {
    const char* name;
    int pnum, label;
  } times[] = {{"start", lite_sched_ontime, FPH_Start_time}, {"stop", lite_sched_offtime, FPH_End_Time}};
  for (const auto& t : times) {
    Xml_node* el = Xml_find_child(sch, t.name);
    if (!el) continue;
    int32_t v;
    int code = 0;
    const int32_t old_v = Db_getval(t.pnum, zone, s);
    if (!zone_time_value(el->txt, &v)) code = 11;
    else if (Gl_putval(v, t.pnum, zone, s) != 0) code = 2;
    if (!Xml_element_error(el, code)) return *failed_reply = true, false;
    if (code) return false;
    zone_audit_int(t.label, old_v, v);
  }
  static const struct {
    const char* name;
    int pnum, label;
    bool holidays;
    const char* alphabet;
  } sets[] = {{"weekdays", lite_sched_days, FPH_Days, false, "SMTWRFA"},
              {"holidays", lite_sched_hdays, FPH_Holidays, true, "12345678"}};
  for (const auto& t : sets) {
    Xml_node* el = Xml_find_child(sch, t.name);
    if (!el) continue;
    uint8_t bits = 0;
    int code = 0;
    char old_v[16];
    Xval_set_letters(old_v, Db_getval(t.pnum, zone, s), t.holidays);
    if (!Parse_letter_set(el->txt ? el->txt : "", t.alphabet, &bits)) code = 11;
    else if (Gl_putval(bits, t.pnum, zone, s) != 0) code = 2;
    if (!Xml_element_error(el, code)) return *failed_reply = true, false;
    if (code) return false;
    zone_audit(t.label, old_v, el->txt ? el->txt : "");
  }
  return true;
}
}  // namespace

int write_lighting_zone(Xml_node* root, Xml_slots* slots) {
  if (!check_user(slots)) return 0;
  Xml_clear_attr_slots(slots, zone_write_slots);
  if (!Xml_get_request_attrs(root, slots)) return 0;
  if (!Xml_slot_set(slots, Kw::index)) return fail(64);
  int32_t zone;
  if (!Xval_parse_int(Xml_slot_text(slots, Kw::index), &zone) || zone < 1 || zone > Db_getval(lite_num_of_zones))
    return fail(65);
  const int z = int(zone);
  if (Xml_slot_set(slots, Kw::name) && write_zone_name(z, Xml_slot_text(slots, Kw::name)) != 0) return fail(2);
  const int32_t old_count = Db_getval(lite_num_of_scheds, z);
  if (Xml_slot_set(slots, Kw::num_scheds)) {
    int32_t n;
    if (!slot_int(slots, Kw::num_scheds, &n) || Gl_putval(n, lite_num_of_scheds, z) != 0) return fail(2);
    if (n != old_count) {
      zone_audit_int(FPH_Num_of_schedules, old_count, n);
      if (!Xml_element_error(root, 0)) return 0;
    }
  }
  for (Xml_node* sch = Xml_find_child(root, "schedule"); sch; sch = sch->next) {
    Xml_clear_attr_slots(slots, schedule_slots);
    Xml_get_request_attrs(sch, slots);
    int32_t s, type;
    int code = -1;
    if (!Xml_slot_set(slots, Kw::index)) code = 64;
    else if (!slot_int(slots, Kw::index, &s) || s < 1 || s > old_count) code = 65;
    else if (Xml_slot_set(slots, Kw::sch_type)) {
      if (!slot_int(slots, Kw::sch_type, &type) || type < 0 || type > 1) {
        code = 11;
      } else {
        const int32_t stored = 10 + type, old_type = Db_getval(lite_sched_type, z, int(s));
        if (stored != old_type) {
          if (Gl_putval(stored, lite_sched_type, z, int(s)) != 0) {
            code = 2;
          } else {
            char a[Xml_text_max], b[Xml_text_max];
            zone_audit(FPH_Lighting_Schedules, Xml_phrase(old_type == 11 ? FPH_Relative : FPH_Standard, a),
                       Xml_phrase(type == 1 ? FPH_Relative : FPH_Standard, b));
            code = 0;
          }
        }
      }
    }
    if (code >= 0 && !Xml_element_error(sch, code)) return 0;
    if (code > 0) continue;
    bool failed_reply = false;
    write_zone_schedule_items(sch, z, int(s), &failed_reply);
    if (failed_reply) return 0;
  }
  return 1;
}
