// Items of the alarm table (1103 to 1123): the fixed system alarms first (ten when this controller
// is unit 0, else eight), then the configured alarm rows. A configured row is visible when its
// enable is neither 0 (disabled) nor 0xFF (free).
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XVAL.h"
#include "xml/tree/XTREE.h"

namespace {

// number is the alarm's index into the LIS_ALARM_TYPE phrases; the other two are the database
// parameters that hold its enable and its action.
struct Fixed_alarm {
  int number, enable_pnum, action_pnum;
};
// Their enable and action parameters are read and written at indexes 1, 1, 1 (the file alarm's
// enable is per file; its first element stands for all).
const Fixed_alarm Fixed_unit0[10] = {
    {66, alms_host_comm_error, alms_host_comm_fail_action}, {68, alms_io_network_fail, alms_io_net_fail_action},
    {202, alms_flash_fail, alms_flash_fail_action},         {176, alms_db_cleared, alms_db_cleared_action},
    {225, alms_file_fail, alms_file_fail_action},           {177, alms_host_cnt_error, alms_host_cnt_err_action},
    {67, alms_modem_fail, alms_modem_fail_action},          {70, alms_no_dialtone, alms_no_dialtone_action},
    {200, alms_battery_low, alms_batt_low_action},          {204, alms_ntp_fail, alms_ntp_fail_action}};
// A unit on a network has no host-communication alarms: the same list without 66 and 177.
const int Fixed_other[8] = {1, 2, 3, 4, 6, 7, 8, 9};

// This count is also the offset between positions and configured rows: row 1 sits at position 11
// on unit 0 and at position 9 on any other unit.
int fixed_count() { return this_74_addr == 0 ? 10 : 8; }
// The position is 1-based and comes from the shared request context, so alarm_index must be set
// before any item here is read or written.
int position() { return Xml_context.alarm_index; }
bool is_fixed() { return position() >= 1 && position() <= fixed_count(); }
// Gives zero or a negative number for a fixed alarm, so callers settle is_fixed() before they use
// it as a database index.
int row() { return position() - fixed_count(); }
// Indexes the tables without a bounds check and so relies on is_fixed() being true. On a unit
// other than 0, position 5 gives k = 4, Fixed_other[4] = 6, and thus alarm 67.
const Fixed_alarm& fixed() {
  int k = position() - 1;
  return this_74_addr == 0 ? Fixed_unit0[k] : Fixed_unit0[Fixed_other[k]];
}

bool alarm_in_range() {
  int k = position();
  // ALARM_CFG_SLOTS bounds fixed and configured alarms together, so the last usable configured row
  // is ALARM_CFG_SLOTS less fixed_count().
  if (k < 1 || k > ALARM_CFG_SLOTS) return false;
  if (is_fixed()) return true;
  int32_t e = Db_getval(acfg_enable, row());
  return Db_last_status == AOK && e != 0 && e != 0xff;
}

int row_number() { return int(Db_getval(acfg_lookup, row())); }
int setpoint_form() {
  const Alarm_def_rec* d = Alarm_def_of(row_number());
  // Form 0 opens the float setpoint (XI_ALARM_VALUE) and form 1 the cycle count (XI_ALARM_CYCLES).
  // A number without a definition record gets 2, which opens neither.
  return d ? d->kind : 2;
}

// Condition code -> (index in its list, list).
void condition(int code, int* index, int* list) {
  // Several codes share one index, so the mapping cannot be reversed without the current code: 7
  // and 10 both read as digital index 1. Any code not named, 0 and 2 included, reads as analog
  // index 0.
  switch (code) {
    case 1: case 5: *index = 1; *list = LIS_ALARM_LEVEL_ANLG; return;
    case 6: case 9: *index = 0; *list = LIS_ALARM_LEVEL_DIGI; return;
    case 7: case 10: *index = 1; *list = LIS_ALARM_LEVEL_DIGI; return;
    case 8: case 11: *index = 2; *list = LIS_ALARM_LEVEL_DIGI; return;
    default: *index = 0; *list = LIS_ALARM_LEVEL_ANLG; return;
  }
}

// The code a written list index stands for, within the family of the current code: the same
// meaning as the read gives (an analog condition stays analog, a digital one digital, and a code
// that already means the index is kept). -1 for an index outside the list.
int code_for_index(int current, int index) {
  int cur_index, list;
  condition(current, &cur_index, &list);
  // Keeps the exact code when its meaning does not change: with 5 stored, writing index 1 leaves 5
  // instead of turning it into 1.
  if (cur_index == index) return current;
  if (list == LIS_ALARM_LEVEL_ANLG) {
    if (index == 0) return 2;
    if (index == 1) return 1;
    return -1;
  }
  // Digital codes form two groups, 6 to 8 and 9 to 11, and a write stays in its group: index 2
  // turns 7 into 8, but 10 into 11.
  int base = current >= 9 ? 9 : 6;
  return index >= 0 && index <= 2 ? base + index : -1;
}

bool xval_alarm_text(char* out, int n) {
  if (n == ALARM_GENERIC) return false;   // device alarm texts are not served here
  char t[Xval_text_size];
  std::snprintf(t, sizeof t, "%s", Get_list_phrase_in_lang(LIS_ALARM_TYPE, n, Xml_language));
  // Names are cut to 17 characters, both in replies and in the change log.
  t[17] = '\0';
  std::snprintf(out, Xval_text_size, "%s", t);
  return true;
}

// Object text of a write: the fixed alarm's text, or the configured row's point label.
void alarm_object_text(char* out) {
  if (is_fixed()) {
    xval_alarm_text(out, fixed().number);
    return;
  }
  int kind = int(Db_getval(acfg_node_type, row()));
  int point = int(Db_getval(acfg_bpindex, row()));
  char label[Xval_text_size] = "";
  Bdpt_name_text(label, kind, 0, point, 0, 0);
  std::snprintf(out, Xval_text_size, "%s", label);
}

void day_letters(char* out, int set) { Xval_set_letters(out, set, false); }

// The value type of the current row's analog setpoint.
int setpoint_type() {
  // The type decides how a setpoint is converted on read and on write. The cases that answer 18
  // are the same ones for which row_units answers the temperature unit, so a change to either list
  // of alarm numbers must be made in both.
  int node = int(Db_getval(acfg_node_type, row()));
  int n = row_number();
  if (node == 0 || node == 1) return 0;
  if (node == 5) {
    int unit = int(Db_getval(acfg_arg1, row()));
    // The unit number is checked against 1 to 25 before it is used as an index. Number 94 on unit
    // 3 gives 18 if that unit's method is 1; on unit 30 it gives 0 without reading the method.
    if (n == 94 || n == 95 || n == 102 || n == 103) return unit >= 1 && unit <= 25 && Db_getval(hvdh_cntl_mthd, unit) == 1 ? 18 : 0;
    if ((n >= 89 && n <= 93) || n == 97 || n == 98 || n == 100 || n == 105 || n == 106 || n == 114 || n == 115) return 18;
    return 0;
  }
  if (node == 12) return 18;
  if (setpoint_form() == 1) return 0;
  const Alarm_def_rec* d = Alarm_def_of(n);
  if ((d && d->cls == 27) || node == 16) return 0;
  // DT_FLOAT2 remains the answer if the call below does not set a type.
  int row_t = DT_FLOAT2;
  Pnum_units_code(&row_t, anlg_current_value, BPINDEX, int(Db_getval(acfg_bpindex, row())));
  return row_t;
}

int row_units() {
  if (is_fixed()) return 0;
  int node = int(Db_getval(acfg_node_type, row()));
  if (node == 0 || node == 1) return 0;
  int n = row_number();
  // Temperature is the unit here that follows the unit system of the request; the literal codes
  // below are the same for both systems.
  int temp = Units_code_for_type(DT_F2DEGF, Xml_unit_system);
  if (node == 5) {
    if (n >= 86 && n <= 88) return 5;
    if ((n >= 89 && n <= 93) || n == 97 || n == 98 || n == 100 || n == 105 || n == 106 || n == 114 || n == 115) return temp;
    if (n == 94 || n == 95 || n == 102 || n == 103) {
      int unit = int(Db_getval(acfg_arg1, row()));
      return unit >= 1 && unit <= 25 && Db_getval(hvdh_cntl_mthd, unit) == 1 ? temp : 5;
    }
    if (n == 126) return 6;
    if (n == 162 || n == 163) return 18;
    return 0;
  }
  if (node == 12) return temp;
  if (setpoint_form() == 1) return 0;
  const Alarm_def_rec* d = Alarm_def_of(n);
  if ((d && d->cls == 27) || node == 16) {
    // Each unit covers two blocks of numbers that lie 20 apart: 207 to 212 and again 227 to 232
    // give 7, and the next three tests follow the same pattern.
    if ((n >= 207 && n <= 212) || (n >= 227 && n <= 232)) return 7;
    if ((n >= 213 && n <= 218) || (n >= 233 && n <= 238)) return 8;
    if (n == 219 || n == 220 || n == 239 || n == 240) return 9;
    if (n == 221 || n == 222 || n == 241 || n == 242) return 10;
    return 0;
  }
  // Only the unit is wanted, hence the null type pointer; setpoint_type makes the same call for
  // the type.
  return Pnum_units_code(nullptr, anlg_current_value, BPINDEX, int(Db_getval(acfg_bpindex, row())));
}

// The integer field of an item for a configured row, 0 for none.
int row_field(int id) {
  switch (id) {
    // The two names are easily confused: XI_ALARM_ALARM_ACTION is the enable, while
    // XI_ALARM_ACTION is the action.
    case XI_ALARM_ALARM_ACTION: return acfg_enable;
    case XI_ALARM_ACTION: return acfg_action;
    case XI_ALARM_LEVEL: return acfg_level;
    case XI_ALARM_CYCLES: return acfg_cycles;
    case XI_ALARM_DELAY_TIME: return acfg_time_count;
    case XI_ALARM_DELAY_TIME_UNITS: return acfg_time_unit;
    case XI_ALARM_FROM: return acfg_sched_on;
    case XI_ALARM_TO: return acfg_sched_off;
    default: return 0;
  }
}
}  // namespace

int Xval_alarm_geti(int id, int32_t* v) {
  // Answered before the range test because the total does not depend on alarm_index.
  if (id == XI_ALARMS_TOTAL) {
    int n = 0;
    // Hidden rows are skipped, so the total is a count and not the last position: on unit 0 with
    // only rows 1 and 3 enabled it is 12, while row 3 is at position 13.
    for (int k = 1; k <= ALARM_CFG_SLOTS - fixed_count(); ++k) {
      int32_t e = Db_getval(acfg_enable, k);
      n += Db_last_status == AOK && e != 0 && e != 0xff;
    }
    *v = fixed_count() + n;
    return XV_OK;
  }
  if (!alarm_in_range()) return XV_ACCESS;
  if (is_fixed()) {
    switch (id) {
      case XI_ALARM_ALARM_ACTION: *v = Db_call_at(fixed().enable_pnum, 1, 1, 1, [&](auto... w) { return Db_getval(fixed().enable_pnum, w...); }) & 0xff; return XV_OK;
      case XI_ALARM_ACTION: *v = Db_call_at(fixed().action_pnum, 1, 1, 1, [&](auto... w) { return Db_getval(fixed().action_pnum, w...); }) & 0xff; return XV_OK;
      // A fixed alarm has no stored value for these items and answers 0; its cycle count falls to
      // the default and is refused.
      case XI_ALARM_LEVEL: case XI_ALARM_ENG_UNITS: case XI_ALARM_DELAY_TIME: case XI_ALARM_DELAY_TIME_UNITS: case XI_ALARM_FROM: case XI_ALARM_TO: *v = 0; return XV_OK;
      default: return XV_ACCESS;
    }
  }
  // The unit is worked out and not stored, so it must be handled before row_field, which has no
  // field for it.
  if (id == XI_ALARM_ENG_UNITS) {
    *v = row_units();
    return XV_OK;
  }
  if (id == XI_ALARM_CYCLES && setpoint_form() != 1) return XV_ACCESS;
  int field = row_field(id);
  if (field == 0) return XV_UNKNOWN;
  int32_t x = Db_getval(field, row());
  if (Db_last_status != AOK) return XV_ACCESS;
  // The database holds a condition code but the client sees a list index: a stored 10 is answered
  // as 1.
  if (id == XI_ALARM_LEVEL) {
    int index, list;
    condition(int(x), &index, &list);
    x = index;
  }
  *v = x;
  return XV_OK;
}

int Xval_alarm_gets(int id, char* out) {
  char name[48];
  if (id == XI_ALARM_ENG_UNITS_DISPLAY) {
    // Unlike the other texts, the unit text of a hidden row is an empty string and not a refusal,
    // so this item comes before the general range test.
    if (position() < 1 || position() > ALARM_CFG_SLOTS) return XV_ACCESS;
    std::snprintf(out, Xval_text_size, "%s", alarm_in_range() ? Get_xml_unit_name(row_units()) : "");
    return XV_OK;
  }
  if (!alarm_in_range()) return XV_ACCESS;
  // These starting values are what a fixed alarm shows as its level: the first entry of the
  // digital list.
  int index = 0, list = LIS_ALARM_LEVEL_DIGI;
  if (!is_fixed()) condition(int(Db_getval(acfg_level, row())), &index, &list);
  switch (id) {
    case XI_ALARM_REF_TAG_ID:
      if (is_fixed()) return std::snprintf(out, Xval_text_size, "SYS"), XV_OK;
      // The watched point's tag path; a point without an address still answers "SYS".
      Tag_path_of_point(out, int(Db_getval(acfg_node_type, row())), int(Db_getval(acfg_bpindex, row())));
      return XV_OK;
    case XI_ALARM_NAME: return xval_alarm_text(out, is_fixed() ? fixed().number : row_number()) ? XV_OK : XV_ACCESS;
    case XI_ALARM_ACTION_DISPLAY: {
      int32_t v;
      // Reading through Xval_alarm_geti covers fixed and configured alarms alike and passes its
      // refusal on.
      int rc = Xval_alarm_geti(XI_ALARM_ALARM_ACTION, &v);
      if (rc != XV_OK) return rc;
      std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_ALARM_ENABLE, v, Xml_language));
      return XV_OK;
    }
    // The list the supervisory clients are told to offer for the enable is the action list.
    case XI_ALARM_ACTION_LIST_ID: std::snprintf(out, Xval_text_size, "%s", Get_mmi_code_name(name, LIS_ALARM_ACTION2_EMA)); return XV_OK;
    case XI_ALARM_LEVEL_DISPLAY: std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(list, index, Xml_language)); return XV_OK;
    case XI_ALARM_LEVEL_LIST_ID: std::snprintf(out, Xval_text_size, "%s", Get_mmi_code_name(name, list)); return XV_OK;
    case XI_ALARM_DELAY_TIME_UNITS_DISPLAY: {
      int32_t u = is_fixed() ? 0 : Db_getval(acfg_time_unit, row());
      std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_SEC_MIN_HOUR, u, Xml_language));
      return XV_OK;
    }
    case XI_ALARM_DELAY_TIME_UNITS_LIST_ID: std::snprintf(out, Xval_text_size, "%s", Get_mmi_code_name(name, LIS_SEC_MIN_HOUR)); return XV_OK;
    case XI_ALARM_DAYS:
      // 127 has all seven day bits set: a fixed alarm is shown as active on every day.
      day_letters(out, is_fixed() ? 127 : int(Db_getval(acfg_sched_days, row())));
      return XV_OK;
    default: return XV_UNKNOWN;
  }
}

int Xval_alarm_getf(int id, float* v) {
  if (id != XI_ALARM_VALUE) return XV_UNKNOWN;
  if (!alarm_in_range() || is_fixed() || setpoint_form() != 0) return XV_ACCESS;
  float x = Db_getfval(acfg_setpoint, row());
  if (Db_last_status != AOK) return XV_ACCESS;
  uint32_t raw;
  // The converter takes the raw 32 bits, so the float is copied bit for bit; a cast would turn 1.5
  // into 1 instead of 0x3FC00000.
  std::memcpy(&raw, &x, sizeof raw);
  *v = Convert_by_value_type(raw, setpoint_type(), Xml_unit_system);
  return XV_OK;
}

int Xval_alarm_puti(int id, int32_t v) {
  // hidden is the answer when the position shows no alarm, and fixed the answer for a fixed alarm,
  // where 0 means that it may be written. phrase names the item in the change log. The search loop
  // and the test after it use the literal 8, which must match the number of entries.
  static const struct {
    int id, hidden, fixed;
    uint16_t phrase;
  } rules[] = {{1105, 62, 0, 1328}, {1108, 62, 0, 359},  {1109, 62, 72, 1982}, {1112, 10, 10, 2649},
               {1116, 62, 72, 366}, {1117, 62, 62, 366}, {1120, 10, 72, 3434}, {1121, 10, 72, 1346}};
  int k = 0;
  while (k < 8 && rules[k].id != id) ++k;
  if (k == 8) return XV_UNKNOWN;
  // The refusal differs by item, so the rule has to be found before the position is tested.
  if (!alarm_in_range()) return rules[k].hidden;
  bool fix = is_fixed();
  if (fix && rules[k].fixed != 0) return rules[k].fixed;
  if (id == XI_ALARM_CYCLES && setpoint_form() != 1) return XV_ACCESS;
  // Only 1105 and 1108 have a fixed rule of 0, so a fixed alarm that gets this far is writing
  // either its enable or its action.
  int pnum = fix ? (id == XI_ALARM_ALARM_ACTION ? fixed().enable_pnum : fixed().action_pnum) : row_field(id);
  // The old value is needed twice: as the current code that code_for_index starts from, and as the
  // "before" text of the log.
  int32_t old = fix ? Db_call_words(pnum, {1, 1, 1}, [&](auto... w_) { return Db_getval(pnum, w_...); }) : Db_getval(pnum, row());
  if (Db_last_status != AOK) return id == XI_ALARM_DELAY_TIME ? XV_DB_FAIL : XV_ACCESS;
  int32_t stored = v;
  if (id == XI_ALARM_LEVEL) {
    // The read gives the index of the condition within its list; a write of an index stores the
    // condition that index names, so that reading back gives what was written.
    stored = code_for_index(int(old), int(v));
    // Refused before anything is stored, for example index 2 on an analog condition.
    if (stored < 0) return XV_BAD_INDEX;
  }
  // No unchanged test: writing the current value stores it again and records it.
  int rc = fix ? Db_call_words(pnum, {1, 1, 1}, [&](auto... w_) { return Gl_putval(stored, pnum, w_...); }) : Gl_putval(stored, pnum, row());
  if (rc != AOK) return XV_DB_FAIL;
  char object[Xval_text_size], a[64], b[64];
  alarm_object_text(object);
  // 0 means that the item has no single phrase list; the level then takes its list from the code,
  // and the rest are logged as plain numbers.
  int list = id == XI_ALARM_ALARM_ACTION ? LIS_ALARM_ENABLE : id == XI_ALARM_ACTION ? LIS_ALARM_ACTION2_EMA : id == XI_ALARM_DELAY_TIME_UNITS ? LIS_SEC_MIN_HOUR : 0;
  if (list) {
    std::snprintf(a, sizeof a, "%s", Get_list_phrase(unsigned(list), old));
    std::snprintf(b, sizeof b, "%s", Get_list_phrase(unsigned(list), stored));
  } else if (id == XI_ALARM_LEVEL) {
    int i, l;
    condition(int(old), &i, &l);
    std::snprintf(a, sizeof a, "%s", Get_list_phrase(unsigned(l), i));
    condition(int(stored), &i, &l);
    std::snprintf(b, sizeof b, "%s", Get_list_phrase(unsigned(l), i));
  } else {
    std::snprintf(a, sizeof a, "%d", int(old));
    std::snprintf(b, sizeof b, "%d", int(stored));
  }
  Xval_log_change(rules[k].phrase, object, a, b, 0, 0);
  return XV_OK;
}

int Xval_alarm_putf(int id, double v) {
  if (id != XI_ALARM_VALUE) return XV_UNKNOWN;
  if (!alarm_in_range()) return XV_ACCESS;
  // Must come before the read below, which would answer XV_ACCESS for a fixed alarm.
  if (is_fixed()) return XV_DB_FAIL;
  float old;
  // This read also refuses rows whose form is not 0, and it gives the old value in the units of
  // the request, so it can be compared with v directly.
  int rc = Xval_alarm_getf(XI_ALARM_VALUE, &old);
  if (rc != XV_OK) return rc;
  if (double(old) == v) return XV_SAME;
  int t = setpoint_type();
  double base = v;
  // Undoes the conversion of the read, as the database keeps one unit system: 5 becomes 41 for
  // DT_F2DEGF, 2 becomes 29 for DT_F2PSI, and 107.6391 becomes 10 for DT_F2FC. Other types are
  // stored as given.
  if (Xml_unit_system == 1) {
    if (t == DT_F2DEGF) base = v * 9.0 / 5.0 + 32.0;
    else if (t == DT_F2PSI) base = v * 14.5;
    else if (t == DT_F2FC) base = v / 10.76391;
  }
  if (Gl_putfval(base, acfg_setpoint, row()) != AOK) return XV_DB_FAIL;
  int32_t code = Db_getval(acfg_level, row());
  if (Db_last_status != AOK) return XV_DB_FAIL;
  char object[Xval_text_size];
  alarm_object_text(object);
  // Codes 1 and 5 are the pair that condition() maps to analog index 1, and they choose the
  // low-value phrase. The log shows v in the units of the request, not the converted base.
  Xval_log_float_change(code == 1 || code == 5 ? FPH_Low_sensor_value : FPH_P1681, object, double(old), v, row_units());
  return XV_OK;
}

int Xval_alarm_puts(int id, const char* text) {
  if (id != XI_ALARM_DAYS) return XV_UNKNOWN;
  if (!alarm_in_range() || is_fixed()) return XV_ACCESS;
  int32_t set = Db_getval(acfg_sched_days, row());
  if (Db_last_status != AOK) return XV_ACCESS;
  char old[16];
  day_letters(old, int(set));
  // The comparison is made on the text, so only the exact letters that a read returns count as
  // unchanged.
  if (std::strcmp(old, text) == 0) return XV_SAME;
  uint8_t days = 0;
  // Parsing uses the same alphabet choice (false) as day_letters, so a text that was read can be
  // written back. A text that does not parse is refused before the database is touched.
  if (!Parse_letter_set(text, Xval_set_alphabet(false), &days)) return XV_DB_FAIL;
  if (Gl_putval(days, acfg_sched_days, row()) != AOK) return XV_DB_FAIL;
  char object[Xval_text_size];
  alarm_object_text(object);
  Xval_log_change(FPH_days, object, old, text, 0, 0);
  return XV_OK;
}

// Gates of the alarm rows for the system tree (all read alarm_index).
bool Xcfg_alarm_in_range() { return alarm_in_range(); }
// True for any form other than 0 and 2, whereas Xcfg_alarm_has_setpoint accepts form 1 alone.
bool Xval_alarm_setpoint_kind() {
  if (is_fixed() || !alarm_in_range()) return false;
  int f = setpoint_form();
  return f != 0 && f != 2;
}
// Matches the condition under which XI_ALARM_CYCLES is served. The range is not tested here, so
// the answer has meaning only at a position that Xcfg_alarm_in_range accepts; the same holds for
// the float test below.
bool Xcfg_alarm_has_setpoint() { return !is_fixed() && setpoint_form() == 1; }
bool Xcfg_alarm_float_setpoint() { return !is_fixed() && setpoint_form() == 0; }
