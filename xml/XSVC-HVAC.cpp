// HVAC unit setting writes: write_hvac_unit (stage targets and delays, zone deadband,
// dehumidification) and write_hvac_setback (the night setback of cooling, heating or auxiliary heat
// with its schedules). Every change goes through the global put, so it is counted and sent to the
// other controllers like an operator's change, and is recorded in the audit trail with the
// requesting user.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Database/DB.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"

namespace {
// In these three lists the first entry is the number of keyword ids that follow, so adding or
// removing an id means changing that number too. Each list is cleared before an element's
// attributes are read, so a value from the previous element can't carry over.
const uint16_t unit_slots[] = {6, Kw::type, Kw::stype, Kw::index, Kw::range, Kw::humidity, Kw::set};
const uint16_t setback_slots[] = {4, Kw::value, Kw::offset, Kw::type, Kw::num_scheds};
const uint16_t schedule_slots[] = {2, Kw::index, Kw::sch_type};

// Element indexes of a unit setting: the unit, then the stage or schedule when the parameter has a
// second dimension.
int32_t xsvc_get_i(int pnum, int u, int s) {
  // The second index is passed only when the parameter definition has two or more dimensions. With
  // one dimension, or no definition, s is ignored, so callers can pass 0 for settings that exist
  // once per unit.
  const Parm_def* d = Db_parm_def(pnum);
  return (d && d->ndims >= 2) ? Db_getval(pnum, u, s) : Db_getval(pnum, u);
}
float xsvc_get_f(int pnum, int u, int s) {
  const Parm_def* d = Db_parm_def(pnum);
  return (d && d->ndims >= 2) ? Db_getfval(pnum, u, s) : Db_getfval(pnum, u);
}
bool xsvc_put_i(int pnum, int u, int s, int32_t v) {
  const Parm_def* d = Db_parm_def(pnum);
  // Gl_putval reports success as 0; the comparison turns that into true for the callers.
  return ((d && d->ndims >= 2) ? Gl_putval(v, pnum, u, s) : Gl_putval(v, pnum, u)) == 0;
}
bool xsvc_put_f(int pnum, int u, int s, double v) {
  const Parm_def* d = Db_parm_def(pnum);
  return ((d && d->ndims >= 2) ? Gl_putfval(v, pnum, u, s) : Gl_putfval(v, pnum, u)) == 0;
}

// The returned view points into buf, which must hold Xml_text_max bytes and outlive the view.
// Several phrases in one format call therefore need a buffer each. The text ends in a null byte,
// which is why callers may hand data() to a %s.
std::string_view xsvc_phrase(int id, char* buf) {
  Xml_phrase_text(id, buf, Xml_text_max);
  return buf;
}

// Records one change line under the object label with the request's user.
void xsvc_audit(int object_phrase, const char* line) {
  // The object label becomes the title of the audit entry. The user is taken from
  // Xml_session_word, split into its high and low byte, so check_user has to run before any
  // setting is written.
  char title[Xml_text_max];
  Xml_phrase_text(object_phrase, title, sizeof title);
  Xml_audit_write(line, title, Xml_session_word >> 8, Xml_session_word & 0xff);
}

// "item From old unit To new unit" of a real setting. Both values are shown in the reply's unit
// system, with its unit text.
void audit_float(int object, int item, int row, float old_base, float new_base) {
  // Convert_by_value_type takes the stored 32 bits rather than a float, so the bit patterns are
  // copied over unchanged; a plain cast would convert the number instead. The same row picks the
  // conversion and the unit text, which keeps the two in step.
  uint32_t o, n;
  std::memcpy(&o, &old_base, 4);
  std::memcpy(&n, &new_base, 4);
  float ov = Convert_by_value_type(o, row, Xml_unit_system);
  float nv = Convert_by_value_type(n, row, Xml_unit_system);
  char it[Xml_text_max], from[Xml_text_max], to[Xml_text_max], unit[Xml_text_max], line[400];
  Xml_list_text(LIS_UNITS, Units_code_for_type(row, Xml_unit_system), unit, sizeof unit);
  Fit_format(line, sizeof line, "%s %s %5.1f%s %s %5.1f%s", xsvc_phrase(item, it).data(),
             xsvc_phrase(FPH_From, from).data(), double(ov), unit, xsvc_phrase(FPH_To, to).data(), double(nv), unit);
  xsvc_audit(object, line);
}
// "item From old unit To new unit" of a whole setting (unit: an item of list 4499 or none).
void audit_int(int object, int item, int32_t old_v, int32_t new_v, int unit_code) {
  char it[Xml_text_max], from[Xml_text_max], to[Xml_text_max], unit[Xml_text_max] = "", line[400];
  // Code 0 means no unit: the text stays empty and the numbers stand alone, as for clock times and
  // schedule counts.
  if (unit_code) Xml_list_text(LIS_UNITS, unit_code, unit, sizeof unit);
  Fit_format(line, sizeof line, "%s %s %d%s %s %d%s", xsvc_phrase(item, it).data(), xsvc_phrase(FPH_From, from).data(),
             int(old_v), unit, xsvc_phrase(FPH_To, to).data(), int(new_v), unit);
  xsvc_audit(object, line);
}
// "item From old To new" of texts.
void audit_texts(int object, int item, const char* old_t, const char* new_t) {
  char it[Xml_text_max], from[Xml_text_max], to[Xml_text_max], line[400];
  Fit_format(line, sizeof line, "%s %s %s %s %s", xsvc_phrase(item, it).data(), xsvc_phrase(FPH_From, from).data(),
             old_t, xsvc_phrase(FPH_To, to).data(), new_t);
  xsvc_audit(object, line);
}

// The element's text and result code of a failed setting.
int fail(Xml_node* el, int code, const char* text) {
  // A null text leaves the element's text as it is. The code is handed back so that callers can
  // set the text and return in one statement.
  if (text) Xml_set_text(el, text);
  return code;
}

// The request's user: 0 (or a level row of Alarms and above) fails with 15. The user becomes the
// session's user word for the audit lines.
bool check_user(Xml_slots* slots) { return Xml_request_user(nullptr, slots, XML_USER_RECORDED, XML_ROW_WRITER); }

// One row describes a kind of staged equipment: count names the parameter that limits the stage
// index, target is written as a real, and pre and post are written as whole delays.
// Hvac_unit_write handles every row with the same code, so another kind needs only a row here.
struct Stage_params {
  int keyword, object, target_item, count, target, pre, post;
};
constexpr Stage_params stage_params[] = {
    {Kw::cooling, FPH_Cooling, FPH_Cool_Target, hvcl_num_of_cool_stages, hvcl_target, hvcl_predelay_interval,
     hvcl_postdelay_interval},
    {Kw::aux_heat, FPH_Aux_Heat, FPH_Heat_Target, hvht_num_of_aux_heat_stages, hvht_aux_target,
     hvht_aux_predelay_interval, hvht_aux_postdelay_interval},
    {Kw::heat_reclaim, FPH_Heat_Reclaim, FPH_Heat_Target, hvht_num_of_htrm_stages, hvht_target, hvht_predelay_interval,
     hvht_postdelay_interval},
};

// Night-setback parameters of cooling, heating and auxiliary heat.
struct Setback_params {
  int keyword, object, enable, offset, num_scheds, sched_type, on_time, off_time, days, hdays;
};
// Hvac_setback_write picks a row by the request's type and then uses only the parameters of that
// row. The enable, offset and num_scheds parameters are indexed by unit, the others by unit and
// schedule.
constexpr Setback_params setback_params[] = {
    {Kw::cooling, FPH_Cooling, hvcl_nsetbk_enable, hvcl_nsetbk_offset, hvcl_nsetbk_num_of_scheds,
     hvcl_nsetbk_sched_type, hvcl_nsetbk_on_time, hvcl_nsetbk_off_time, hvcl_nsetbk_days, hvcl_nsetbk_hdays},
    {Kw::heating, FPH_Heat_Reclaim, hvht_nsetbk_enable, hvht_nsetbk_offset, hvht_nsetbk_num_of_scheds,
     hvht_nsetbk_sched_type, hvht_nsetbk_on_time, hvht_nsetbk_off_time, hvht_nsetbk_days, hvht_nsetbk_hdays},
    {Kw::aux_heat, FPH_Aux_Heat, hvht_aux_nsetbk_enable, hvht_aux_nsetbk_offset, hvht_aux_nsetbk_num_of_scheds,
     hvht_aux_nsetbk_sched_type, hvht_aux_nsetbk_on_time, hvht_aux_nsetbk_off_time, hvht_aux_nsetbk_days,
     hvht_aux_nsetbk_hdays},
};

// Letters of the set bits (a blank for each clear bit) of a day or holiday set.
void set_letters(char* out, int bits, const char* alphabet) {
  // Position i of the alphabet stands for bit i, and a clear bit is written as '-'. With
  // "SMTWRFA", bits 0 and 5 give "S----F-". The caller's buffer needs one byte more than the
  // alphabet's length.
  int n = int(std::strlen(alphabet));
  for (int i = 0; i < n; i++) out[i] = (bits >> i) & 1 ? alphabet[i] : '-';
  out[n] = '\0';
}

// Code 0 is passed here as well as error codes, to mark an element as done. False means the result
// could not be put on the element.
bool xsvc_set_error(Xml_node* el, int code) { return Xml_set_element_error(el, code) != 0; }
}  // namespace

// Turns letters into bits by their position in the alphabet: with "SMTWRFA", "MWF" gives 2 + 8 +
// 32 = 42. Characters outside the alphabet are skipped, so the '-' marks of set_letters are
// accepted. An empty text gives 0. A repeated letter or a text over 8 characters fails and leaves
// *out untouched.
bool Parse_letter_set(const char* text, const char* alphabet, uint8_t* out) {
  if (!text || !alphabet || std::strlen(text) > 8 || std::strlen(alphabet) > 8) return false;
  uint8_t bits = 0;
  for (const char* p = text; *p; p++) {
    const char* at = std::strchr(alphabet, *p);
    if (!at) continue;
    uint8_t b = uint8_t(1u << (at - alphabet));
    if (bits & b) return false;
    bits |= b;
  }
  *out = bits;
  return true;
}

// Writes the one setting described by the attributes in slots, which the caller has already read
// from el. Returns 0 or the result code for the element; on most failures it also puts a message
// in the element's text.
int Hvac_unit_write(Xml_node* el, Xml_slots* slots, int u) {
  if (!Xml_slot_set(slots, Kw::set)) return fail(el, 11, "Missing Set Value");
  const char* set = Xml_slot_text(slots, Kw::set);
  // The set value is a whole number: a real for the temperatures, an integer for the other
  // settings; anything else is refused before anything is written.
  double dset = 0;
  int32_t iset = 0;
  if (!Xval_parse_float(set, &dset)) return fail(el, 11, nullptr);
  // Only remembered here: the branches that store integers refuse the value when this is false,
  // while the temperature branches go on with fset.
  const bool whole = Xval_parse_int(set, &iset);
  const float fset = float(dset);
  bool has_stype = Xml_slot_set(slots, Kw::stype);
  int stype = int(Xml_slot_long(slots, Kw::stype));
  int index = int(Xml_slot_long(slots, Kw::index));
  // Runs before the type is looked at. For the humidity delays further down this is the only bound
  // on index.
  if ((stype == 1 || stype == 2) && (index < 1 || index > Db_getval(hvcl_num_of_cool_stages, u)))
    return fail(el, 11, "Invalid Index Value");
  int type = Xml_keyword_id(Xml_slot_text(slots, Kw::type));
  for (const Stage_params& p : stage_params) {
    if (p.keyword != type) continue;
    // Stages count from 1 up to the number configured for this kind of equipment on the unit; a
    // missing stype is refused here too, since 0 would otherwise select the target.
    if (!has_stype || index < 1 || index > Db_getval(p.count, u)) return fail(el, 11, nullptr);
    if (stype == 0) {
      float f = Xml_units_to_base(fset, 4);
      float old_v = xsvc_get_f(p.target, u, index);
      if (!xsvc_put_f(p.target, u, index, f)) return fail(el, type == Kw::cooling ? 2 : 11, "Error setting value");
      // The new value in the audit line is read back from the database, not taken from the
      // request. The old one had to be fetched before the put.
      audit_float(p.object, p.target_item, DT_F2DEGF, old_v, xsvc_get_f(p.target, u, index));
      return 0;
    }
    if (stype != 1 && stype != 2) return fail(el, 11, "Invalid stype");
    int pnum = stype == 1 ? p.pre : p.post;
    if (!whole) return fail(el, 11, nullptr);
    int32_t old_v = xsvc_get_i(pnum, u, index);
    if (!xsvc_put_i(pnum, u, index, iset)) return fail(el, 2, "Error setting value");
    audit_int(p.object, stype == 1 ? FPH_Pre_delay : FPH_Post_delay, old_v, iset, 17);
    return 0;
  }
  if (type == Kw::range) {
    // A deadband is a temperature difference.
    float f = Xml_units_to_base(fset, 16);
    float old_v = xsvc_get_f(hvac_zone_deadband, u, 0);
    if (!xsvc_put_f(hvac_zone_deadband, u, 0, f)) return fail(el, 11, "Error setting value");
    audit_float(FPH_HVAC_Set, FPH_Range_2978, DT_F2DEGFD, old_v, xsvc_get_f(hvac_zone_deadband, u, 0));
    return 0;
  }
  if (type == Kw::humidity) {
    if (!has_stype) return fail(el, 11, "Invalid stype");
    // While the unit's dehumidification type is 0, only the type itself (stype 4) can be written.
    // A request that turns it on must place that val element ahead of the other humidity settings,
    // because elements are handled in order and the type is read afresh for each.
    if (Db_getval(hvdh_type, u) == 0 && stype != 4) return fail(el, 2, "Error setting value");
    // Control method 0 works with whole humidity values; any other method uses the dew point
    // parameters, which are temperatures. The same stype 0 or 3 therefore lands in different
    // parameters depending on the method in force.
    bool humid = Db_getval(hvdh_cntl_mthd, u) == 0;
    // With type 2 the target and deadband are kept in entry 1 whatever index the request gives.
    // The delays below still use the index as sent.
    int s = Db_getval(hvdh_type, u) == 2 ? 1 : index;
    switch (stype) {
      case 0:
      case 3: {
        int item = stype == 0 ? FPH_Target : FPH_Range_2978;
        if (humid) {
          int pnum = stype == 0 ? hvdh_humid_target : hvdh_humid_target_deadband;
          if (!whole) return fail(el, 11, nullptr);
          int32_t old_v = xsvc_get_i(pnum, u, s);
          if (!xsvc_put_i(pnum, u, s, iset)) return fail(el, 2, "Error setting value");
          audit_int(FPH_Humidity, item, old_v, iset, 5);
        } else {
          int pnum = stype == 0 ? hvdh_dewpt_target : hvdh_dewpt_target_deadband;
          // A target is converted as a temperature (4), a deadband as a difference (16), which
          // must not get the zero offset: 5 degrees Celsius is 41 Fahrenheit as a temperature but
          // 9 as a difference.
          float f = Xml_units_to_base(fset, stype == 0 ? 4 : 16);
          float old_v = xsvc_get_f(pnum, u, s);
          if (!xsvc_put_f(pnum, u, s, f)) return fail(el, 2, "Error setting value");
          audit_float(FPH_Humidity, item, stype == 0 ? DT_F2DEGF : DT_F2DEGFD, old_v, xsvc_get_f(pnum, u, s));
        }
        return 0;
      }
      case 1:
      case 2: {
        int pnum = stype == 1 ? hvdh_predelay_interval : hvdh_postdelay_interval;
        if (!whole) return fail(el, 11, nullptr);
        int32_t old_v = xsvc_get_i(pnum, u, index);
        if (!xsvc_put_i(pnum, u, index, iset)) return fail(el, 2, "Error setting value");
        audit_int(FPH_Humidity, stype == 1 ? FPH_Pre_delay : FPH_Post_delay, old_v, iset, 17);
        return 0;
      }
      case 4:
      case 5: {
        // Both settings exist once per unit, so they are put without a second index. Their codes
        // are looked up in a text list so that the audit line shows words instead of numbers.
        int pnum = stype == 4 ? hvdh_type : hvdh_cntl_mthd;
        int list = stype == 4 ? 4492 : 4464;
        if (!whole) return fail(el, 11, nullptr);
        int32_t old_v = Db_getval(pnum, u);
        if (Gl_putval(iset, pnum, u) != 0) return fail(el, 2, "Error setting value");
        char o[Xml_text_max] = "", n[Xml_text_max] = "";
        Xml_list_text(list, old_v, o, sizeof o);
        Xml_list_text(list, iset, n, sizeof n);
        audit_texts(FPH_Humidity, stype == 4 ? FPH_Type : FPH_Control, o, n);
        return 0;
      }
      default: return 0;
    }
  }
  return fail(el, 39, "Invalid Type");
}

int write_hvac_unit(Xml_node* root, Xml_slots* slots) {
  if (!check_user(slots)) return 0;
  int u = int(Xml_slot_long(slots, Kw::ahindex));
  if (!Xml_slot_set(slots, Kw::ahindex) || u < 1 || u > Db_getval(hvac_num_of_ahu)) return 0;
  int count = Xml_count_same_name(root, "val");
  int done = 0;
  // Each val gets its own result code, so a refused one does not stop those after it. The count
  // keeps the walk over the siblings from going past the number of val elements.
  for (Xml_node* el = Xml_path(root, "val", -1, ""); el && done < count; el = el->next, done++) {
    int code = 0;
    Xml_clear_attr_slots(slots, unit_slots);
    if (!el->attr || !el->attr[0] || !Xml_get_request_attrs(el, slots)) {
      code = 38;
    } else if (Xml_slot_set(slots, Kw::type)) {
      // Units controlled by other devices take no settings from here.
      int m = Db_getval(hvac_cntl_mthd, u);
      if (m != 2 && m != 4 && m != 5 && m != 7) code = Hvac_unit_write(el, slots, u);
    }
    // If a result can't be attached the request fails at once, but the settings written by earlier
    // elements stay in force.
    if (!xsvc_set_error(el, code)) return 0;
  }
  return 1;
}

// Works through the enable flag, the offset, the number of schedules and then the schedules,
// writing each as it comes. Nothing is rolled back: a code returned halfway leaves the earlier
// changes stored and audited. The result becomes the status of the whole request.
int Hvac_setback_write(Xml_node* root, Xml_slots* slots, int u) {
  Xml_node* nsb = Xml_find_child(root, "nightsetback");
  if (!nsb || !nsb->attr || !nsb->attr[0]) return 27;
  Xml_clear_attr_slots(slots, setback_slots);
  Xml_get_request_attrs(nsb, slots);
  int type = Xml_keyword_id(Xml_slot_text(slots, Kw::type));
  const Setback_params* p = nullptr;
  for (const Setback_params& r : setback_params)
    if (r.keyword == type) p = &r;
  // The value is required even when only the offset or a schedule is to change; a client then
  // sends 1 for a setback that is already on.
  if (!p || !Xml_slot_set(slots, Kw::value)) return 11;
  char yes[Xml_text_max], no[Xml_text_max];
  Xml_phrase_text(FPH_Yes, yes, sizeof yes);
  Xml_phrase_text(FPH_No, no, sizeof no);
  int e = Db_getval(p->enable, u);
  int32_t v;
  if (!Xml_slot_int(slots, Kw::value, &v)) return 11;
  // Switching on goes on to the offset and schedules below. Switching off, or 0 for a setback
  // already off, returns here, so the rest of such a request is not written. A 1 for one already
  // on passes through without a put or an audit line.
  if (e == 0 && v == 1) {
    if (Gl_putval(1, p->enable, u) != 0) return 2;
    audit_texts(p->object, FPH_Night_Setback, no, yes);
  } else if (e == 0 && v == 0) {
    return 0;
  } else if (e == 1 && v == 0) {
    if (Gl_putval(0, p->enable, u) != 0) return 2;
    audit_texts(p->object, FPH_Night_Setback, yes, no);
    return 0;
  }
  if (Xml_slot_set(slots, Kw::offset)) {
    double offset;
    if (!Xml_slot_float(slots, Kw::offset, &offset)) return 11;
    float old_v = xsvc_get_f(p->offset, u, 0);
    if (!xsvc_put_f(p->offset, u, 0, offset)) return 2;
    audit_float(p->object, FPH_Offset, DT_F2DEGFD, old_v, xsvc_get_f(p->offset, u, 0));
  }
  int limit = Db_getval(p->num_scheds, u);
  if (Xml_slot_set(slots, Kw::num_scheds)) {
    int32_t n;
    if (!Xml_slot_int(slots, Kw::num_scheds, &n)) return 11;
    if (Gl_putval(n, p->num_scheds, u) != 0) return 2;
    // An unchanged number is neither audited nor given a result on the element.
    if (n != limit) {
      audit_int(p->object, FPH_Num_of_schedules, limit, n, 0);
      if (!xsvc_set_error(nsb, 0)) return 7;
    }
  }
  // The schedules stand inside `nightsetback` or, as some clients send them, beside it under the
  // root: both chains are written. A refused schedule value is reported on its element; the
  // request itself succeeds.
  Xml_node* chains[2] = {Xml_find_child(nsb, "schedule"), Xml_find_child(root, "schedule")};
  // A missing chain is null and is simply passed over.
  for (Xml_node* chain : chains) {
    for (Xml_node* sch = chain; sch; sch = sch->next) {
      Xml_clear_attr_slots(slots, schedule_slots);
      // Unlike a refused value, a schedule without attributes, without an index or with an index
      // out of range ends the whole request; schedules handled before it remain written.
      if (!sch->attr || !sch->attr[0]) return 27;
      Xml_get_request_attrs(sch, slots);
      if (!Xml_slot_set(slots, Kw::index)) return 64;
      int s = int(Xml_slot_long(slots, Kw::index));
      if (s < 1 || s > limit) return 65;
      if (Xml_slot_set(slots, Kw::sch_type)) {
        int32_t t;
        if (!Xml_slot_int(slots, Kw::sch_type, &t) || (t != 0 && t != 1)) return 11;
        int32_t stored = xsvc_get_i(p->sched_type, u, s);
        // The request's 0 and 1 are stored as 10 (standard) and 11 (relative). An equal value is
        // skipped, so it leaves no audit line.
        if (stored != t + 10) {
          if (!xsvc_put_i(p->sched_type, u, s, int32_t(t + 10))) {
            xsvc_set_error(sch, 2);
            // Leaves this schedule's times and day sets unwritten and goes on with the next
            // schedule.
            continue;
          }
          char o[Xml_text_max], n[Xml_text_max];
          Xml_phrase_text(stored == 11 ? FPH_Relative : FPH_Standard, o, sizeof o);
          Xml_phrase_text(t == 1 ? FPH_Relative : FPH_Standard, n, sizeof n);
          audit_texts(p->object, FPH_Night_Setback, o, n);
          xsvc_set_error(sch, 0);
        }
      }
      // The times, then the day and holiday sets; a refused one ends this schedule.
      struct Time_child {
        const char* name;
        int pnum, item;
      } times[] = {{"start", p->on_time, FPH_Start_time}, {"stop", p->off_time, FPH_End_Time}};
      bool stop = false;
      for (const Time_child& tc : times) {
        Xml_node* c = Xml_find_child(sch, tc.name);
        if (!c || stop) continue;
        int32_t t;
        // Both limits are accepted, so -2359 and 2359 pass while 2400 is refused with 11.
        if (!Xval_parse_int(c->txt, &t) || t < -2359 || t > 2359) {
          xsvc_set_error(c, 11);
          // The break ends only the loop over the times; the flag is what makes the loop over the
          // day and holiday sets skip its children as well.
          stop = true;
          break;
        }
        int32_t old_v = xsvc_get_i(tc.pnum, u, s);
        if (!xsvc_put_i(tc.pnum, u, s, int32_t(t))) {
          xsvc_set_error(c, 2);
          stop = true;
          break;
        }
        audit_int(p->object, tc.item, old_v, int32_t(t), 0);
        xsvc_set_error(c, 0);
      }
      struct Set_child {
        const char* name;
        const char* alphabet;
        // The order of the letters fixes the stored bits: S is bit 0, R bit 4, A bit 6. Reordering
        // an alphabet would change the meaning of sets already stored. The holiday digits use all
        // 8 bits of the byte.
        int pnum, item;
      } sets[] = {{"weekdays", "SMTWRFA", p->days, FPH_Days}, {"holidays", "12345678", p->hdays, FPH_Holidays}};
      for (const Set_child& sc : sets) {
        Xml_node* c = Xml_find_child(sch, sc.name);
        if (!c || stop) continue;
        uint8_t bits = 0;
        // An element without text counts as an empty set, which clears all its days or holidays.
        if (!Parse_letter_set(c->txt ? c->txt : "", sc.alphabet, &bits)) {
          xsvc_set_error(c, 11);
          stop = true;
          break;
        }
        int32_t old_v = xsvc_get_i(sc.pnum, u, s);
        if (!xsvc_put_i(sc.pnum, u, s, bits)) {
          xsvc_set_error(c, 2);
          stop = true;
          break;
        }
        // Room for the longest alphabet, 8 characters, and the closing null.
        char o[16];
        set_letters(o, old_v, sc.alphabet);
        audit_texts(p->object, sc.item, o, c->txt ? c->txt : "");
        xsvc_set_error(c, 0);
      }
    }
  }
  return 0;
}

int write_hvac_setback(Xml_node* root, Xml_slots* slots) {
  if (!check_user(slots)) return 0;
  if (!Xml_slot_set(slots, Kw::ahindex)) {
    Xml_status = 64;
    return 0;
  }
  int u = int(Xml_slot_long(slots, Kw::ahindex));
  // The test differs from the one in write_hvac_unit: a unit with control method 3 takes unit
  // settings there but is refused here with 65, since only methods up to 1 take a setback.
  if (u < 1 || u > Db_getval(hvac_num_of_ahu) || Db_getval(hvac_cntl_mthd, u) > 1) {
    Xml_status = 65;
    return 0;
  }
  int r = Hvac_setback_write(root, slots, u);
  // Refused times, sets and schedule types are reported on their own elements and do not arrive
  // here; only a code that ended the write early fails the request.
  if (r != 0) {
    Xml_status = r;
    return 0;
  }
  return 1;
}
