// Items of the site, the controller and the global sensors that are not one plain parameter: the
// clock, weekday and holiday texts, the generic schedules' state and input, the network schedules,
// the test alarm, the credentials of the authorization settings, the state bits and the six global
// analog sensors. Also the dispatch of every family's special items.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XVAL.h"

namespace {
// ---- Credentials ------------------------------------------------------------------------------------
// User names, passwords, the view access code, the access codes and the account codes. Only a
// supervisor (or a front end logged in with the service code) sees user names; everybody else gets
// the mask. Passwords and codes are never given out in the clear, to nobody: a read answers the
// mask (10 while the slot is out of range or the view access code is not in use).
constexpr const char* Mask = "*****";

bool level_ok() { return Xml_context.level_index >= 1 && Xml_context.level_index <= 7; }
bool account_ok() { return Xml_context.account_index >= 1 && Xml_context.account_index <= 66; }

const uint16_t Level_phrases[7] = {3523, 733, 3013, 3018, 1742, 1749, 390};

int cred_gets(int id, char* out) {
  switch (id) {
    case XI_AUTHORIZE_ACCESS_CODE_PASSWORD:
      if (Db_getval(syst_auth_view_enable) == 0) return XV_ACCESS;
      return std::snprintf(out, Xval_text_size, "%s", Mask), XV_OK;
    case XI_AUTHORIZE_CODE_NAME_NAME_DISPLAY:
      if (!level_ok()) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", Get_phrase_in_lang(Level_phrases[Xml_context.level_index - 1], Xml_language));
      return XV_OK;
    case XI_AUTHORIZE_CODE_USERNAME: {
      if (!level_ok()) return XV_ACCESS;
      if (!Xval_supervisor()) return std::snprintf(out, Xval_text_size, "%s", Mask), XV_OK;
      char buf[DB_REQ_TEXT] = "";
      if (Db_gets(buf, syst_auth_cs_name, Xml_context.level_index) != AOK) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", buf);
      return XV_OK;
    }
    case XI_AUTHORIZE_CODE_PASSWORD:
      if (!level_ok()) return XV_ACCESS;
      std::snprintf(out, Xval_text_size, "%s", Mask);
      return XV_OK;
    case XI_AUTHORIZE_CODE_AUTH:
      if (!level_ok()) return XV_ACCESS;
      return std::snprintf(out, Xval_text_size, "%s", Mask), XV_OK;
    case XI_AUTHORIZE_CODE_ACCT_ACCT:   // the account code as text: the mask
      if (!level_ok() || !account_ok()) return XV_ACCESS;
      return std::snprintf(out, Xval_text_size, "%s", Mask), XV_OK;
    default: return XV_UNKNOWN;
  }
}

// Object text of the code items: the level's name (item 128).
void level_object(char* out) {
  std::snprintf(out, Xval_text_size, "%s", level_ok() ? Get_phrase(Level_phrases[Xml_context.level_index - 1]) : "");
}

int cred_puts(int id, const char* text) {
  char object[Xval_text_size], old[Xval_text_size];
  switch (id) {
    case XI_AUTHORIZE_ACCESS_CODE_PASSWORD: {
      int rc = Xval_gets(XI_AUTHORIZE_ACCESS_CODE_PASSWORD, old);
      if (rc != XV_OK) return rc;
      int32_t v;
      if (!Xval_parse_int(text, &v) || v < 1) return XV_BAD_INDEX;
      if (Db_getval(syst_auth_view_password) == v) return XV_SAME;
      if (Gl_putval(v, syst_auth_view_password) != AOK) return XV_DB_FAIL;
      // The codes themselves never go into the audit trail.
      Xval_log_change(FPH_Authorization, Get_phrase(FPH_Code), "", Mask, 0, 0);
      return XV_OK;
    }
    case XI_AUTHORIZE_CODE_USERNAME: {
      int rc = Xval_gets(XI_AUTHORIZE_CODE_USERNAME, old);
      if (rc != XV_OK) return rc;
      if (std::strcmp(old, text) == 0) return XV_SAME;
      char stored[Xval_text_size];
      Xml_utf8_to_text(stored, text);
      stored[29] = '\0';
      if (Gl_puts(stored, syst_auth_cs_name, Xml_context.level_index) != AOK) return XV_DB_FAIL;
      level_object(object);
      Xval_log_change(FPH_User_name, object, old, text, 0, 0);
      return XV_OK;
    }
    case XI_AUTHORIZE_CODE_PASSWORD: {
      if (!level_ok()) return XV_ACCESS;
      char stored[Xval_text_size];
      Xml_utf8_to_text(stored, text);
      stored[9] = '\0';
      if (Gl_puts(stored, syst_auth_cs_pass, Xml_context.level_index) != AOK) return XV_DB_FAIL;
      level_object(object);
      Xval_log_change(FPH_Password, object, "", Mask, 0, 0);
      return XV_OK;
    }
    case XI_AUTHORIZE_CODE_AUTH: {
      if (!level_ok()) return XV_ACCESS;
      int32_t v;
      if (!Xval_parse_int(text, &v)) return XV_BAD_INDEX;
      if (Gl_putval(v, syst_auth_codes, Xml_context.level_index) != AOK) return XV_DB_FAIL;
      level_object(object);
      Xval_log_change(FPH_Auth_Code, object, "", Mask, 0, 0);
      return XV_OK;
    }
    default: return XV_UNKNOWN;
  }
}

// ---- State --------------------------------------------------------------------------------------
// The state bits as the refresh would leave them, computed without storing anything: a read has no
// side effect. Bit 9 always reads 0; bit 7 tells whether the configured and the counted number of
// controllers differ.
int32_t state_flags() {
  int32_t f = Db_getval(syst_flags) & 0xffff;
  f &= ~(1 << 9);
  if (Db_getval(syst_num_of_vqc74s) != Db_getval(alms_host_cnt_physical)) f |= 1 << 7;
  else f &= ~(1 << 7);
  return f;
}

// ---- Global sensors -----------------------------------------------------------------------------
struct Sensor {
  int base;        // item of the value
  int holder;      // parameter holding the point number
  int value_type;  // of the value; the offset uses the difference type for temperatures
  uint16_t manual_object, offset_title;
};
const Sensor Sensors[6] = {
    {177, glob_outside_air_temp, DT_F2DEGF, 2710, 2710},
    {186, glob_inside_humidity, DT_FLOAT2, 1821, 1821},
    {196, glob_dewpoint_sensor, DT_F2DEGF, 2708, 1117},
    {206, rfct_dry_bulb_temp, DT_F2DEGF, 1822, 1822},
    {215, lite_outside_photo, DT_F2FC, 2812, 0},
    {224, lite_skylight_photo, DT_F2FC, 2813, 0},
};

const Sensor* sensor_of(int id, int* col) {
  for (const Sensor& s : Sensors)
    if (id >= s.base && id < s.base + 9) {
      *col = id - s.base;
      return &s;
    }
  return nullptr;
}

// The sensor's point number; 0 when its index is out of range or nothing is assigned.
int sensor_point(const Sensor* s) {
  if (s->base == 186) {
    int n = int(Db_getval(hvac_num_humi_sensors));
    if (Xml_context.humidity_index < 1 || Xml_context.humidity_index > (n > 0 ? n : 1)) return 0;
  }
  if (s->base == 196) {
    int n = int(Db_getval(hvac_num_dept_sensors));
    if (Xml_context.dewpoint_index < 1 || Xml_context.dewpoint_index > (n > 0 ? n : 1)) return 0;
  }
  Dimlist dims;
  std::memset(dims, 0, sizeof dims);
  const Parm_def* d = Db_parm_def(s->holder);
  if (!d) return 0;
  // A sensor list (humidity, dew point) is addressed by the sensor's own index.
  int sensor = s->base == 186 ? Xml_context.humidity_index : s->base == 196 ? Xml_context.dewpoint_index : 1;
  for (int i = 0; i < d->ndims; ++i) dims[d->dim_kind[i]] = d->dim_kind[i] == DK_HS ? sensor : 1;
  int32_t p = Db_getval(s->holder, DIMLIST, dims);
  if (Db_last_status != AOK || p < 1 || p > Dim_kind[DK_ANLG].size) return 0;
  return int(p);
}

bool temperature(const Sensor* s) { return s->value_type == DT_F2DEGF; }

int sensor_value_units(int point) { return Pnum_units_code(nullptr, anlg_current_value, BPINDEX, point); }

int sensor_geti(const Sensor* s, int col, int32_t* v) {
  int p = sensor_point(s);
  if (p == 0) return XV_ACCESS;
  switch (col) {
    case 1: *v = sensor_value_units(p); return XV_OK;
    case 3: {
      int32_t st = Db_getval(anlg_override_status, BPINDEX, p);
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = st > 1 ? 1 : st;
      return XV_OK;
    }
    case 7:
      *v = temperature(s) ? Units_code_for_type(DT_F2DEGFD, Xml_unit_system) : sensor_value_units(p);
      return XV_OK;
    default: return XV_UNKNOWN;
  }
}

int sensor_gets(const Sensor* s, int col, char* out) {
  int32_t v;
  char name[48];
  switch (col) {
    case 2: case 8: {
      int rc = sensor_geti(s, col - 1, &v);
      if (rc != XV_OK) return rc;
      if (col == 8 && s->base == 186) v = Units_code_for_type(DT_F2PCT, Xml_unit_system);
      std::snprintf(out, Xval_text_size, "%s", Get_xml_unit_name(v));
      return XV_OK;
    }
    case 4: {
      int rc = sensor_geti(s, 3, &v);
      if (rc != XV_OK) return rc;
      std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_AUTO_OR_MANUAL_SI, v, Xml_language));
      return XV_OK;
    }
    case 5: std::snprintf(out, Xval_text_size, "%s", Get_mmi_code_name(name, 4339)); return XV_OK;
    default: return XV_UNKNOWN;
  }
}

int sensor_getf(const Sensor* s, int col, float* v) {
  int p = sensor_point(s);
  if (p == 0) return XV_ACCESS;
  if (col != 0 && col != 6) return XV_UNKNOWN;
  float x = Db_getfval(col == 0 ? anlg_current_value : anlg_calibration, BPINDEX, p);
  if (Db_last_status != AOK) return XV_ACCESS;
  int vt = col == 0 ? s->value_type : (temperature(s) ? DT_F2DEGFD : s->value_type);
  uint32_t raw;
  std::memcpy(&raw, &x, sizeof raw);
  *v = Convert_by_value_type(raw, vt, Xml_unit_system);
  return XV_OK;
}

int sensor_puti(const Sensor* s, int col, int32_t v) {
  if (col != 3) return XV_UNKNOWN;
  if (v > 1) v = 1;
  if (v < 0) return XV_BAD_INDEX;
  int32_t old;
  int rc = Xval_geti(s->base + 3, &old);
  if (rc != XV_OK) return rc;
  if (old == v) return XV_SAME;
  int p = sensor_point(s);
  if (p == 0) return XV_ACCESS;
  int32_t stored = v == 1 ? 2 : 0;
  if (Gl_putval(stored, anlg_override_status, BPINDEX, p) != AOK) return XV_DB_FAIL;
  char a[48], b[48];
  std::snprintf(a, sizeof a, "%s", Get_list_phrase(LIS_XML_OVERRIDE, old));
  std::snprintf(b, sizeof b, "%s", Get_list_phrase(LIS_XML_OVERRIDE, stored));
  Xval_log_change(FPH_Manual, Get_phrase(s->manual_object), a, b, 0, 0);
  return XV_OK;
}

int sensor_putf(const Sensor* s, int col, double v) {
  if (col != 6 || s->offset_title == 0) return XV_UNKNOWN;
  float old;
  int rc = Xval_getf(s->base + 6, &old);
  if (rc != XV_OK) return rc;
  if (double(old) == v) return XV_SAME;
  int p = sensor_point(s);
  if (p == 0) return XV_ACCESS;
  double base = temperature(s) ? Xval_float_to_base(v, DT_F2DEGFD) : v;
  if (Gl_putfval(base, anlg_calibration, BPINDEX, p) != AOK) return XV_DB_FAIL;
  int32_t unit = 0;
  Xval_geti(s->base + 7, &unit);
  Xval_log_float_change(s->offset_title, Get_phrase(FPH_Override), double(old), v, unit);
  return XV_OK;
}

const uint16_t Weekday_phrases[7] = {2317, 3667, 3863, 3621, 1562, 3149, 3517};

// ---- Generic schedules ----------------------------------------------------------------------------
int xval_gsched() {
  int g = Xml_context.gsched_index;
  return g >= 1 && g <= Dim_kind[DK_GSP].size ? g : 0;
}

// The schedule's state: the text of its first state entry (option list 4617).
int gsched_state_text(char* out) {
  int g = xval_gsched();
  if (g == 0) return XV_ACCESS;
  int32_t v = Db_getval(gsp_active, g, 1);
  if (Db_last_status != AOK) return XV_ACCESS;
  std::snprintf(out, Xval_text_size, "%s", Get_list_phrase_in_lang(LIS_FALSE_TRUE_DISABLED, v, Xml_language));
  return XV_OK;
}

// The name of the digital input that controls the schedule; 10 while none is assigned.
int gsched_input_text(char* out) {
  int g = xval_gsched();
  if (g == 0) return XV_ACCESS;
  int32_t p = Db_getval(gsp_oi_bpidx, g);
  if (Db_last_status != AOK || p < 1 || p > Dim_kind[DK_DIGI].size) return XV_ACCESS;
  char buf[DB_REQ_TEXT] = "";
  if (Db_gets(buf, digi_name, BPINDEX, int(p)) != AOK) return XV_ACCESS;
  std::snprintf(out, Xval_text_size, "%s", buf);
  return XV_OK;
}

// ---- Network schedules ----------------------------------------------------------------------------
// Schedule sched_index (1..3) of network network_index (1..8): type, start, stop, setback days and
// holidays. The setback sets exist only while the schedule's type (element_kind, stored by the
// schedule's node) is not 0.
constexpr int Networks = 8, Net_scheds = 3;
bool net_sched_ok() {
  const Xml_context_rec& c = Xml_context;
  return c.network_index >= 1 && c.network_index <= Networks && c.sched_index >= 1 && c.sched_index <= Net_scheds;
}
int net_pnum(int id) {
  switch (id) {
    case XI_NETWORKS_NETWORK_SCHEDULE_TYPE: return comm_phone_sched_type;
    case XI_NETWORKS_NETWORK_SCHEDULE_START_TIME: return comm_phone_sched_start;
    case XI_SITE_NETWORKS_STOP_TIME: return comm_phone_sched_stop;
    case XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_DAYS: return comm_phone_sched_days;
    case XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_HOLIDAYS: return comm_phone_sched_hdays;
    default: return 0;
  }
}
bool net_sets_shown() { return Xml_context.element_kind != 0; }

int net_geti(int id, int32_t* v) {
  if (!net_sched_ok() || ((id == XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_DAYS || id == XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_HOLIDAYS) && !net_sets_shown())) return XV_ACCESS;
  int32_t x = Db_getval(net_pnum(id), Xml_context.network_index, Xml_context.sched_index);
  if (Db_last_status != AOK) return XV_ACCESS;
  *v = x;
  return XV_OK;
}

int net_gets(int id, char* out) {
  int32_t set;
  int rc = net_geti(id, &set);
  if (rc != XV_OK) return rc;
  Xval_set_letters(out, int(set), id == XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_HOLIDAYS);
  return XV_OK;
}

void net_object(char* out) {
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, comm_phone_name, Xml_context.network_index);
  std::snprintf(out, Xval_text_size, "%s %d", name, Xml_context.sched_index);
}

int net_store(int id, int32_t v, const char* a, const char* b) {
  if (Gl_putval(v, net_pnum(id), Xml_context.network_index, Xml_context.sched_index) != AOK) return XV_DB_FAIL;
  char object[Xval_text_size];
  net_object(object);
  Xval_log_change(id == XI_NETWORKS_NETWORK_SCHEDULE_TYPE ? FPH_Schedule : id == XI_NETWORKS_NETWORK_SCHEDULE_START_TIME ? FPH_Start_time : id == XI_SITE_NETWORKS_STOP_TIME ? FPH_End_Time : FPH_Schedule, object, a, b, 0, 0);
  return XV_OK;
}

int net_puti(int id, int32_t v) {
  int32_t old;
  int rc = net_geti(id, &old);
  if (rc != XV_OK) return rc;
  if (old == v) return XV_SAME;
  const Parm_def* d = Db_parm_def(net_pnum(id));
  if (d && (v < d->min || v > d->max)) return XV_BAD_INDEX;
  char a[16], b[16];
  std::snprintf(a, sizeof a, "%d", int(old));
  std::snprintf(b, sizeof b, "%d", int(v));
  return net_store(id, v, a, b);
}

// A refused letter text (too long, a letter twice) answers 72, as for every day set.
int net_puts(int id, const char* text) {
  char old[Xval_text_size];
  int rc = net_gets(id, old);
  if (rc != XV_OK) return rc;
  if (std::strcmp(old, text) == 0) return XV_SAME;
  uint8_t set = 0;
  if (!Parse_letter_set(text, Xval_set_alphabet(id == XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_HOLIDAYS), &set)) return XV_DB_FAIL;
  char now[16];
  Xval_set_letters(now, set, id == XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_HOLIDAYS);
  return net_store(id, set, old, now);
}

// ---- Controller clock -------------------------------------------------------------------------------
// Writing the clock as UTC seconds sets the controller's local clock (the reverse of the read);
// a time the clock cannot hold answers 65 and changes nothing.
int clock_put(int32_t v) {
  int32_t old;
  int rc = Xval_geti(XI_CLOCK_EPOCH, &old);
  if (rc != XV_OK) return rc;
  if (old == v) return XV_SAME;
  if (v < 0) return XV_BAD_INDEX;
  Clock_rec c{};
  if (Secs_to_clock(&c, Utc_to_local(uint32_t(v))) != 0 || !Set_clock(&c)) return XV_BAD_INDEX;
  char a[16], b[16];
  std::snprintf(a, sizeof a, "%d", int(old));
  std::snprintf(b, sizeof b, "%d", int(v));
  Xval_log_change(FPH_Time, Get_phrase(FPH_Time), a, b, 0, 0);   // "Time"
  return XV_OK;
}

// ---- Test alarm -----------------------------------------------------------------------------------
// Writing 1 asks the alarm task for a test alarm; every write is recorded.
int test_alarm_put(int32_t v) {
  if (v == 1 && Gl_putval(1, alms_test_alarm_stat) != AOK) return XV_DB_FAIL;
  char b[16];
  std::snprintf(b, sizeof b, "%d", int(v));
  Xval_log_change(FPH_Routing, Get_phrase(FPH_Routing), "", b, 0, 0);
  return XV_OK;
}
}  // namespace

// ---- Dispatch of the special items ------------------------------------------------------------------
int Xval_special_gets(const Xval_row* r, char* out) {
  int col;
  if (const Sensor* s = sensor_of(r->id, &col)) return sensor_gets(s, col, out);
  if (r->id >= 127 && r->id <= 132) return cred_gets(r->id, out);
  if (r->id == XI_GENERIC_SCHEDULES_GENERIC_SCHEDULE_NAME_NAME_DISPLAY) {   // a schedule without a name reads "Schedule n"
    int g = Xml_context.gsched_index;
    if (g < 1 || g > Dim_kind[DK_GSP].size) return XV_ACCESS;
    char buf[DB_REQ_TEXT] = "";
    if (Db_gets(buf, gsp_name, g) != AOK) return XV_ACCESS;
    if (buf[0] == '\0') std::snprintf(out, Xval_text_size, "%s %d", Get_phrase_in_lang(FPH_Schedule, Xml_language), g);
    else std::snprintf(out, Xval_text_size, "%s", buf);
    return XV_OK;
  }
  if (r->id == XI_GENERIC_SCHEDULES_GENERIC_SCHEDULE_STATUS_DISPLAY) return gsched_state_text(out);
  if (r->id == XI_GENERIC_SCHEDULES_GENERIC_SCHEDULE_INPUT_DISPLAY) return gsched_input_text(out);
  if (r->id == XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_DAYS || r->id == XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_HOLIDAYS) return net_gets(r->id, out);
  if (r->id == XI_OPER_HOURS_DAY_NAME_NAME_DISPLAY) {
    if (Xml_context.day_index < 1 || Xml_context.day_index > 7) return XV_ACCESS;
    std::snprintf(out, Xval_text_size, "%s", Get_phrase_in_lang(Weekday_phrases[Xml_context.day_index - 1], Xml_language));
    return XV_OK;
  }
  return Xval_family_gets(r, out);
}

int Xval_special_geti(const Xval_row* r, int32_t* v) {
  int col;
  if (const Sensor* s = sensor_of(r->id, &col)) return sensor_geti(s, col, v);
  switch (r->id) {
    case XI_CLOCK_EPOCH: *v = int32_t(Local_to_utc(Clock_to_secs(nullptr))); return XV_OK;
    case XI_DAYLIGHT_SAVINGS_ACTIVE: *v = Is_dst(0) ? 1 : 0; return XV_OK;
    case XI_HOLIDAYS_TOTAL: {
      int n = 0;
      for (int i = 1; i <= 8; ++i) n += Db_getval(syst_hol_config, i) != 0;
      *v = n;
      return XV_OK;
    }
    case XI_AUTHORIZE_CODE_ACCT_ACCT: {
      if (!level_ok() || !account_ok() || !Xval_supervisor()) return XV_ACCESS;
      int32_t x = Db_getval(syst_acct_codes, Xml_context.level_index, Xml_context.account_index);
      if (Db_last_status != AOK) return XV_ACCESS;
      *v = x;
      return XV_OK;
    }
    case XI_STATE_STATUS: *v = Db_getval(syst_status); return XV_OK;
    case XI_NETWORKS_NETWORK_SCHEDULE_TYPE: case XI_NETWORKS_NETWORK_SCHEDULE_START_TIME: case XI_SITE_NETWORKS_STOP_TIME: return net_geti(r->id, v);
    case XI_NETWORKS: return XV_ACCESS;   // the networks' own value is not served
    case XI_STATE_DEVICE_FILE_COUNT: case XI_STATE_WEB_FILE_COUNT: *v = 0; return XV_OK;
    default: break;
  }
  if (r->id >= 134 && r->id <= 146) {
    *v = (state_flags() >> (r->id - 134)) & 1;
    return XV_OK;
  }
  return Xval_family_geti(r, v);
}

int Xval_special_getf(const Xval_row* r, float* v) {
  int col;
  if (const Sensor* s = sensor_of(r->id, &col)) return sensor_getf(s, col, v);
  return Xval_family_getf(r, v);
}

int Xval_special_puts(const Xval_row* r, const char* text) {
  if (r->id == XI_GENERIC_SCHEDULES_GENERIC_SCHEDULE_NAME_NAME_DISPLAY) {
    char old[Xval_text_size];
    int rc = Xval_gets(XI_GENERIC_SCHEDULES_GENERIC_SCHEDULE_NAME_NAME_DISPLAY, old);
    if (rc != XV_OK) return rc;
    if (std::strcmp(old, text) == 0) return XV_SAME;
    char stored[Xval_text_size];
    Xml_utf8_to_text(stored, text);
    const Parm_def* d = Db_parm_def(gsp_name);
    if (d && int(std::strlen(stored)) >= d->elem_size) stored[d->elem_size - 1] = '\0';
    if (Gl_puts(stored, gsp_name, Xml_context.gsched_index) != AOK) return XV_DB_FAIL;
    Xval_log_change(FPH_Schedules, Get_phrase(FPH_Name), old, text, 0, 0);
    return XV_OK;
  }
  if (r->id >= 127 && r->id <= 131) return cred_puts(r->id, text);
  if (r->id == XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_DAYS || r->id == XI_NETWORKS_NETWORK_SCHEDULE_SETBACK_HOLIDAYS) return net_puts(r->id, text);
  return Xval_family_puts(r, text);
}

// Holiday total: the first n holidays are used, the others not. The eight flags are stored one by
// one; when a store is refused the flags stored so far get their old values back, so the write
// leaves either all eight or none changed.
static int holiday_total_put(int32_t n) {
  int32_t old;
  int rc = Xval_geti(XI_HOLIDAYS_TOTAL, &old);
  if (rc != XV_OK) return rc;
  if (old == n) return XV_SAME;
  int32_t before[8];
  for (int i = 0; i < 8; ++i) before[i] = Db_getval(syst_hol_config, i + 1);
  for (int i = 0; i < 8; ++i) {
    if (Gl_putval(i + 1 <= n ? 1 : 0, syst_hol_config, i + 1) != AOK) {
      for (int j = 0; j < i; ++j) Gl_putval(before[j], syst_hol_config, j + 1);
      return XV_DB_FAIL;
    }
  }
  int32_t now = 0;
  Xval_geti(XI_HOLIDAYS_TOTAL, &now);
  char a[16], b[16];
  std::snprintf(a, sizeof a, "%d", int(old));
  std::snprintf(b, sizeof b, "%d", int(now));
  Xval_log_change(FPH_Total, Get_phrase(FPH_Holidays), a, b, 0, 0);
  return XV_OK;
}

int Xval_special_puti(const Xval_row* r, int32_t v) {
  if (r->id == XI_HOLIDAYS_TOTAL) return holiday_total_put(v);
  switch (r->id) {
    case XI_CLOCK_EPOCH: return clock_put(v);
    case XI_ROUTING_S_TEST_ALM: return test_alarm_put(v);
    case XI_NETWORKS_NETWORK_SCHEDULE_TYPE: case XI_NETWORKS_NETWORK_SCHEDULE_START_TIME: case XI_SITE_NETWORKS_STOP_TIME: return net_puti(r->id, v);
    case XI_LIGHT_STATUS: return Xval_light_puti(r->id, v);
    case XI_NETWORKS: return XV_ACCESS;
    default: break;
  }
  int col;
  if (const Sensor* s = sensor_of(r->id, &col)) return sensor_puti(s, col, v);
  if (r->id == XI_AUTHORIZE_CODE_ACCT_ACCT) {
    if (!level_ok() || !account_ok()) return XV_ACCESS;
    if (Gl_putval(v, syst_acct_codes, Xml_context.level_index, Xml_context.account_index) != AOK) return XV_DB_FAIL;
    char object[Xval_text_size];
    level_object(object);
    Xval_log_change(FPH_Account, object, "", "**", 0, 0);
    return XV_OK;
  }
  return Xval_family_puti(r, v);
}

int Xval_special_putf(const Xval_row* r, double v) {
  int col;
  if (const Sensor* s = sensor_of(r->id, &col)) return sensor_putf(s, col, v);
  return Xval_family_putf(r, v);
}

// ---- Configuration tests of generic schedules and networks -----------------------------------------
namespace {
bool gsched_in_range(int g) { return g >= 1 && g <= Db_getval(gsp_count) && g <= Dim_kind[DK_GSP].size; }
int32_t gsched_ctrl(int g) { return Db_getval(gsp_sched_ctrl, g); }
bool gsched_stagger_type(int g) {
  int32_t t = Db_getval(gsp_usage, g);
  return t == 4 || t == 5;
}
}  // namespace

bool Xcfg_gsched_used(int g) { return gsched_in_range(g) && gsched_ctrl(g) != 0; }
bool Xcfg_gsched_ctrl_1(int g) { return gsched_in_range(g) && gsched_ctrl(g) == 1; }
bool Xcfg_gsched_stagger(int g) { return gsched_in_range(g) && gsched_stagger_type(g); }
bool Xcfg_gsched_not_stagger(int g) {
  if (!gsched_in_range(g)) return true;
  return !gsched_stagger_type(g) && gsched_ctrl(g) != 1;
}
bool Xcfg_gsched_has_num(int g) { return Xcfg_gsched_stagger(g) && Db_getval(gsp_def_auto_stagger, g) != 0; }
bool Xcfg_network_valid(int n) { return n >= 1 && n <= 3; }
