// Store settings writes: set_store_time (the controller's clock, the time-zone offset, the
// daylight-saving rule and whether it is used), write_store_schedule (the opening and closing time
// of one weekday), write_holiday_sch (one holiday changed or added) and write_unit (the store's and
// the controller's names and the store identifiers). Every change goes through the global put, so it is counted and
// sent to the other controllers like an operator's change, and is recorded in the audit trail with
// the requesting user (a holiday's change excepted). schedule_summary and schedule_detail read the schedules.
//
// An element of set_store_time stands or falls whole: a field outside its range, or a text that is
// not a number, refuses the element (error 2) and nothing of it is written; a time-zone offset must
// be hours x 100 + minutes with minutes 0..59. A set date moves the clock the tasks read at once, so
// read_date_time answers it. The hour and minute of a day's opening and closing time must be a
// time of day. Writes of other elements stay as made when a later one is refused.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "Mmi/MMI-EXT.h"
#include "xml/XML-FMT.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XML.h"

using xml_handler::fail;

namespace {
const uint16_t time_slots[] = {7, Kw::year, Kw::month, Kw::week, Kw::day, Kw::hour, Kw::minute, Kw::value};
const uint16_t schedule_slots[] = {2, Kw::id, Kw::new_};
constexpr long NOT_GIVEN = -1;

// One element's attribute fields: NOT_GIVEN when absent or -1; `bad` when one is not a number.
struct Time_fields {
  long year, month, week, day, hour, minute, value;
  bool bad;
};

long slot_field(Xml_slots* slots, int id, bool* bad) {
  if (!Xml_slot_set(slots, id)) return NOT_GIVEN;
  int32_t v;
  if (!Xval_parse_int(Xml_slot_text(slots, id), &v)) {
    *bad = true;
    return NOT_GIVEN;
  }
  return v;
}

// Copies the attributes of el into f; false when el carries none.
bool read_fields(Xml_node* el, Xml_slots* slots, Time_fields* f) {
  if (!el->attr || !el->attr[0]) return false;
  Xml_clear_attr_slots(slots, time_slots);
  Xml_get_request_attrs(el, slots);
  f->bad = false;
  f->year = slot_field(slots, Kw::year, &f->bad);
  f->month = slot_field(slots, Kw::month, &f->bad);
  f->week = slot_field(slots, Kw::week, &f->bad);
  f->day = slot_field(slots, Kw::day, &f->bad);
  f->hour = slot_field(slots, Kw::hour, &f->bad);
  f->minute = slot_field(slots, Kw::minute, &f->bad);
  f->value = slot_field(slots, Kw::value, &f->bad);
  return true;
}

// A field that is given lies within lo..hi.
bool in_range(long v, long lo, long hi) { return v == NOT_GIVEN || (v >= lo && v <= hi); }

// "To <text>" under the title phrase.
void audit_to(int title_phrase, const char* text) {
  char title[Xml_text_max], to[Xml_text_max], line[400];
  std::snprintf(line, sizeof line, "%s %s", Xml_phrase(FPH_To, to), text);
  Xml_audit_user(Xml_phrase(title_phrase, title), line);
}

// date: the running clock with each given field replaced (year 0..99, month 1..12, day 1..31, hour
// 0..23, minute 0..59; a field outside its range refuses the date); the whole date must exist. The
// clock the tasks read (and read_date_time answers) follows at once. 0 set, 2 refused.
int write_date(const Time_fields& f) {
  if (f.bad || !in_range(f.year, 0, 99) || !in_range(f.month, 1, 12) || !in_range(f.day, 1, 31) ||
      !in_range(f.hour, 0, 23) || !in_range(f.minute, 0, 59))
    return 2;
  Clock_rec rec{};
  Get_clock(&rec);  // the weekday, which the firmware clock leaves as it was
  Get_firmware_clock(&rec);
  if (f.year != NOT_GIVEN) rec.year = uint8_t(f.year);
  if (f.month != NOT_GIVEN) rec.month = uint8_t(f.month);
  if (f.day != NOT_GIVEN) rec.day = uint8_t(f.day);
  if (f.hour != NOT_GIVEN) rec.hour = uint8_t(f.hour);
  if (f.minute != NOT_GIVEN) rec.minute = uint8_t(f.minute);
  // The running clock marks the repeated hour at the end of daylight saving by 100 added to the
  // hour: the clock is set without it and the connected units get it back.
  bool repeated = rec.hour >= 100;
  if (repeated) rec.hour = uint8_t(rec.hour - 100);
  if (!Set_clock(&rec)) return 2;
  // As a time set at the panel: the published clock is read again now, not at the next second.
  Request_clock_resync();
  Update_clock(0);
  if (!repeated) Update_dst_flag();
  Get_clock(&rec);
  char text[FORMAT_DATE_TIME_MAX];
  Format_date_time(text, &rec, 16, Xml_date_format, Xml_time_format);
  if (repeated) rec.hour = uint8_t(rec.hour + 100);
  Send_time_to_connections(&rec);
  audit_to(FPH_Date, text);
  return 0;
}

struct Dst_params {
  int title, month, week, day, time;
};
constexpr Dst_params spring_params = {FPH_Spring_Forward, syst_dst_sf_month, syst_dst_sf_week, syst_dst_sf_day,
                                      syst_dst_sf_time};
constexpr Dst_params fall_params = {FPH_Fall_Back, syst_dst_fb_month, syst_dst_fb_week, syst_dst_fb_day,
                                    syst_dst_fb_time};

// A daylight-saving rule: the given fields (month 1..12, week 1..5, weekday 1..7, hour 0..23,
// minute 0..59) are written together, the hour keeping the stored minutes and the minute the stored
// (or newly given) hour. A field outside its range, or a write the database refuses, refuses the
// rule: 2, and nothing of it stays written. 0 written and recorded; -1 when no field is given
// (nothing written, no error attribute).
int write_dst_rule(const Time_fields& f, const Dst_params& p) {
  if (f.bad) return 2;
  const bool given = f.month != NOT_GIVEN || f.week != NOT_GIVEN || f.day != NOT_GIVEN || f.hour != NOT_GIVEN ||
                     f.minute != NOT_GIVEN;
  if (!given) return -1;
  if (!in_range(f.month, 1, 12) || !in_range(f.week, 1, 5) || !in_range(f.day, 1, 7) || !in_range(f.hour, 0, 23) ||
      !in_range(f.minute, 0, 59))
    return 2;
  char w[Xml_text_max], change[300] = "";
  size_t len = 0;
  auto append = [&](int ph, long v, const char* tail) {
    len += size_t(std::snprintf(change + len, sizeof change - len, "%s %ld%s", Xml_phrase(ph, w), v, tail));
    if (len >= sizeof change) len = sizeof change - 1;
  };
  Xml_put_group g;
  bool ok = true;
  auto put = [&](long v, int pnum, int phrase, const char* tail) {
    if (v == NOT_GIVEN || !ok) return;
    ok = g.put_i(int32_t(v), pnum);
    append(phrase, v, tail);
  };
  put(f.month, p.month, FPH_Month, " ");
  put(f.week, p.week, FPH_Week, " ");
  put(f.day, p.day, FPH_Day, " ");
  if (ok && (f.hour != NOT_GIVEN || f.minute != NOT_GIVEN)) {
    const int32_t stored = Db_getval(p.time);
    const int32_t hour = f.hour != NOT_GIVEN ? int32_t(f.hour) : stored / 100;
    const int32_t minute = f.minute != NOT_GIVEN ? int32_t(f.minute) : stored % 100;
    ok = g.put_i(hour * 100 + minute, p.time);
    if (f.hour != NOT_GIVEN) append(FPH_hour, f.hour, " ");
    if (f.minute != NOT_GIVEN) append(FPH_minute, f.minute, "");
  }
  if (!ok) return 2;
  audit_to(p.title, change);
  return 0;
}

// A single setting written from the element's value: -1 without a value, else 0 or 2. A time-zone
// offset is hours x 100 + minutes: its minutes must be 0..59.
bool zone_offset_ok(long v) { return (v < 0 ? -v : v) % 100 <= 59; }
int store_time_setting(const Time_fields& f, int pnum, int title_phrase) {
  if (f.bad) return 2;
  if (f.value == NOT_GIVEN) return -1;
  if (pnum == syst_utc_time_zone_offset && !zone_offset_ok(f.value)) return 2;
  if (Gl_putval(int32_t(f.value), pnum) != 0) return 2;
  char t[24];
  std::snprintf(t, sizeof t, "%ld", f.value);
  audit_to(title_phrase, t);
  return 0;
}

// The user may change settings: a user below the "Alarms" level, recorded as the session's user.
bool check_user(Xml_slots* slots) { return Xml_request_user(nullptr, slots, XML_USER_RECORDED, XML_ROW_WRITER); }

constexpr int weekday_phrases[8] = {0, FPH_Mon, FPH_Tue, FPH_Wed, FPH_Thu, FPH_Fri, FPH_Sat, FPH_Sun};

// Two children of el as whole numbers within their ranges (never wrapped); false when one is
// missing, not a number or out of range.
bool read_pair(Xml_node* el, const char* a_name, int a_lo, int a_hi, const char* b_name, int b_lo, int b_hi,
               int32_t* a, int32_t* b) {
  Xml_node* an = el ? Xml_find_child(el, a_name) : nullptr;
  Xml_node* bn = el ? Xml_find_child(el, b_name) : nullptr;
  if (!an || !bn || !Xval_parse_int(an->txt, a) || !Xval_parse_int(bn->txt, b)) return false;
  return *a >= a_lo && *a <= a_hi && *b >= b_lo && *b <= b_hi;
}
// The hours of open or close: children hour (0..23) and minute (0..59).
bool read_hours(Xml_node* el, int32_t* hhmm) {
  int32_t h, m;
  if (!read_pair(el, "hour", 0, 23, "minute", 0, 59, &h, &m)) return false;
  *hhmm = h * 100 + m;
  return true;
}
// A store day's open or close: children hour and minute, whole numbers within 0..23 and 0..59 (a
// number past a byte is refused, not cut to one).
bool read_store_hours(Xml_node* el, int32_t* hhmm) {
  Xml_node* hn = Xml_find_child(el, "hour");
  Xml_node* mn = Xml_find_child(el, "minute");
  int32_t h, m;
  if (!hn || !mn || !Xval_parse_int(hn->txt, &h) || !Xval_parse_int(mn->txt, &m)) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59) return false;
  *hhmm = h * 100 + m;
  return true;
}

void time_text(char* out, int32_t hhmm) {
  Clock_rec rec{0, uint8_t(hhmm % 100 % 60), uint8_t(hhmm / 100 % 24), 1, 1, 0, 1, 20};
  Format_date_time(out, &rec, 8, Xml_date_format, Xml_time_format);
}
// "dd/mm" or "mm/dd" by the request's date format.
void day_month_text(char* out, size_t size, int32_t day, int32_t month) {
  const bool day_first = Xml_date_format == 2 || Xml_date_format == 3;
  std::snprintf(out, size, "%02d/%02d", int(day_first ? day : month), int(day_first ? month : day));
}

// "Mon: Open" / "From 07:00 To 08:00" of one changed time.
void audit_hours(int day, int what_phrase, int32_t old_v, int32_t new_v) {
  char d[Xml_text_max], what[Xml_text_max], title[2 * Xml_text_max + 4], from[Xml_text_max], to[Xml_text_max];
  char o[FORMAT_DATE_TIME_MAX], n[FORMAT_DATE_TIME_MAX], line[400];
  std::snprintf(title, sizeof title, "%s: %s", Xml_phrase(weekday_phrases[day], d), Xml_phrase(what_phrase, what));
  time_text(o, old_v);
  time_text(n, new_v);
  std::snprintf(line, sizeof line, "%s %s %s %s", Xml_phrase(FPH_From, from), o, Xml_phrase(FPH_To, to), n);
  Xml_audit_user(title, line);
}
}  // namespace

int set_store_time(Xml_node* root, Xml_slots* slots) {
  if (!check_user(slots)) return 0;
  static const char* const names[] = {"date", "time_zone", "spring", "fall"};
  Xml_node* el[4];
  Time_fields f[4];
  // Every element is read before anything is written: one without attributes fails the request.
  for (int i = 0; i < 4; i++) {
    el[i] = Xml_find_child(root, names[i]);
    if (el[i] && !read_fields(el[i], slots, &f[i])) return 0;
  }
  int r[4] = {-1, -1, -1, -1};
  if (el[0]) r[0] = write_date(f[0]);
  if (el[1]) r[1] = store_time_setting(f[1], syst_utc_time_zone_offset, FPH_Time_Zone);
  if (el[2]) r[2] = write_dst_rule(f[2], spring_params);
  if (el[3]) r[3] = write_dst_rule(f[3], fall_params);
  for (int i = 0; i < 4; i++)
    if (el[i] && r[i] >= 0 && !Xml_element_error(el[i], r[i])) {
      Xml_status = 7;
      return 0;
    }
  if (Xml_node* dst = Xml_find_child(root, "daylight_savings")) {
    Time_fields d;
    if (!read_fields(dst, slots, &d)) return 0;
    int rd = store_time_setting(d, syst_dst_enable, FPH_Daylight_Saving);
    if (rd >= 0 && !Xml_element_error(dst, rd)) {
      Xml_status = 7;
      return 0;
    }
  }
  return 1;
}

int write_store_schedule(Xml_node* root, Xml_slots* slots) {
  if (!check_user(slots)) return 0;
  Xml_clear_attr_slots(slots, schedule_slots);
  int32_t day;
  if (!Xml_get_request_attrs(root, slots) || !Xml_slot_set(slots, Kw::id)) return fail(38);
  if (!Xval_parse_int(Xml_slot_text(slots, Kw::id), &day) || day < 1 || day > 7) return fail(39);
  Xml_node* open = Xml_find_child(root, "open");
  Xml_node* close = Xml_find_child(root, "close");
  int32_t open_v = 0, close_v = 0;
  if (open && !read_store_hours(open, &open_v)) return fail(60);
  if (close && !read_store_hours(close, &close_v)) return fail(61);
  if (!open && !close) return fail(42);
  const int d = int(day);
  // Each time is written and recorded before the next: a refused close leaves the open in force.
  static const struct {
    int pnum, phrase;
  } times[] = {{syst_building_hours_open, FPH_Open_2679}, {syst_building_hours_closed, FPH_Close_669}};
  const bool given[] = {open != nullptr, close != nullptr};
  const int32_t value[] = {open_v, close_v};
  for (int i = 0; i < 2; i++) {
    if (!given[i]) continue;
    const int32_t old_v = Db_getval(times[i].pnum, d);
    if (Gl_putval(value[i], times[i].pnum, d) != 0) return fail(21);
    audit_hours(d, times[i].phrase, old_v, value[i]);
  }
  return 1;
}

namespace {
constexpr int Holidays = 8;
}

int Holiday_set_count(int n) {
  if (n < 0 || n > Holidays) return -1;
  for (int k = 1; k <= Holidays; k++) Gl_putval(k <= n ? 1 : 0, syst_hol_config, k);
  return n;
}

int write_holiday_sch(Xml_node* root, Xml_slots* slots) {
  if (!check_user(slots)) return 0;
  Xml_clear_attr_slots(slots, schedule_slots);
  const bool copied = Xml_get_request_attrs(root, slots) != 0;
  int in_use = 0;
  for (int k = 1; k <= Holidays; k++) in_use += Db_getval(syst_hol_config, k) != 0;
  int32_t id = 0;
  bool add = false;
  if (copied && Xml_slot_set(slots, Kw::id)) {
    if (!Xval_parse_int(Xml_slot_text(slots, Kw::id), &id) || id < 1 || id > Holidays) return fail(39);
    if (Db_getval(syst_hol_config, int(id)) == 0) return fail(57);
  } else {
    int32_t n;
    if (!Xml_slot_set(slots, Kw::new_)) return fail(38);
    if (!Xval_parse_int(Xml_slot_text(slots, Kw::new_), &n) || n != 1 || in_use >= Holidays) return fail(40);
    id = in_use + 1;
    add = true;
  }
  const int h = int(id);
  // A description longer than the stored name holds is refused rather than cut.
  char desc[Xml_text_max] = "";
  if (Xml_node* d = Xml_find_child(root, "desc")) {
    if (!d->txt[0] || !Xml_param_text(desc, d->txt, syst_hol_name)) return fail(58);
  } else if (add || Db_gets(desc, syst_hol_name, h) != AOK) {
    return fail(58);
  }
  int32_t sd, sm, ed, em, open_v, close_v;
  if (!read_pair(Xml_find_child(root, "start"), "day", 1, 31, "month", 1, 12, &sd, &sm)) return fail(53);
  if (!read_pair(Xml_find_child(root, "end"), "day", 1, 31, "month", 1, 12, &ed, &em)) return fail(54);
  if (!read_hours(Xml_find_child(root, "open"), &open_v)) return fail(55);
  if (!read_hours(Xml_find_child(root, "close"), &close_v)) return fail(56);
  Xml_put_group g;
  if (!g.put_s(desc, syst_hol_name, h) || !g.put_i(sd, syst_hol_start_day, h) || !g.put_i(sm, syst_hol_start_month, h) ||
      !g.put_i(ed, syst_hol_end_day, h) || !g.put_i(em, syst_hol_end_month, h) ||
      !g.put_i(open_v, syst_hol_open_time, h) || !g.put_i(close_v, syst_hol_close_time, h))
    return fail(21);
  if (add) {
    Holiday_set_count(h);
    Raise_refresh(4);  // the panel re-opens its screen, which may list the holidays
  }
  // A holiday's change is not recorded in the audit trail.
  return 1;
}

int read_holidays(Xml_node* root, Xml_slots*) {
  Xml_node* count = Xml_add_children(root, 1, "holiday_count", 3, 0);
  if (!count) return 0;
  int n = 0;
  for (int k = 1; k <= 8; k++) {
    if (!Db_getval(syst_hol_config, k)) continue;
    n++;
    // The description is stored in the controller's code page; the reply is UTF-8.
    char desc[Xml_text_max] = "", start[16], end[16], open[FORMAT_DATE_TIME_MAX], close[FORMAT_DATE_TIME_MAX];
    Db_gets(desc, syst_hol_name, k);
    Xml_text_to_utf8(desc);
    day_month_text(start, sizeof start, Db_getval(syst_hol_start_day, k), Db_getval(syst_hol_start_month, k));
    day_month_text(end, sizeof end, Db_getval(syst_hol_end_day, k), Db_getval(syst_hol_end_month, k));
    time_text(open, Db_getval(syst_hol_open_time, k));
    time_text(close, Db_getval(syst_hol_close_time, k));
    Xml_node* h = Xml_add_children(root, 1, "holiday", 3, 0);
    if (!h || !Xml_add_children(h, 6, "id", 0, k, "desc", 2, desc, "start", 2, start, "end", 2, end, "open", 2, open,
                                "close", 2, close))
      return 0;
  }
  char t[16];
  std::snprintf(t, sizeof t, "%d", n);
  return Xml_set_text_copy(count, t) ? 1 : 0;
}

namespace {
struct Name_field {
  const char* element;
  int pnum, longest, title;
};
constexpr Name_field name_fields[] = {
    {"store_name", syst_store_name, 16, FPH_Store_Name},
    {"unit_name", syst_vqc74_name, 16, FPH_Unit_Name},
    {"storeId1", syst_store_id1, 8, FPH_Store_Id1},
    {"storeId2", syst_store_id2, 8, FPH_Store_Id2},
};
}  // namespace

// Each given child in turn, in the order of the table: its text checked, written and recorded, so a
// later child that is refused leaves the earlier ones written. A name holds 15 characters and its
// terminator: a longer text is refused (67), never cut.
int write_unit(Xml_node* root, Xml_slots* slots) {
  if (!check_user(slots)) return 0;
  for (const Name_field& f : name_fields) {
    Xml_node* el = Xml_find_child(root, f.element);
    if (!el) continue;
    // Texts are stored in the controller's code page.
    char text[Xml_text_max], old_text[DB_REQ_TEXT];
    if (!Xml_param_text(text, el->txt, f.pnum) || int(std::strlen(text)) > f.longest) return fail(67);
    Db_gets(old_text, f.pnum);
    if (Gl_puts(text, f.pnum) != 0) return fail(2);
    char title[Xml_text_max], from[Xml_text_max], to[Xml_text_max], line[400];
    std::snprintf(line, sizeof line, "%s %s %s %s", Xml_phrase(FPH_From, from), old_text, Xml_phrase(FPH_To, to), text);
    Xml_audit_user(Xml_phrase(f.title, title), line);
  }
  return 1;
}

namespace {
constexpr int Schedule_entries = 8, Defrost_entries = 12;

// An on_time or off_time element: children hour (0..23) and minute (0..59), never wrapped. 0, or
// the code of the first fault: missing hour, bad hour, missing minute, bad minute.
int read_schedule_time(Xml_node* el, int32_t* hhmm) {
  Xml_node* h = Xml_find_child(el, "hour");
  if (!h) return 44;
  int32_t hv, mv;
  if (!Xval_parse_int(h->txt, &hv) || hv < 0 || hv > 23) return 45;
  Xml_node* m = Xml_find_child(el, "minute");
  if (!m) return 46;
  if (!Xval_parse_int(m->txt, &mv) || mv < 0 || mv > 59) return 47;
  *hhmm = hv * 100 + mv;
  return 0;
}

struct Schedule_entry {
  int32_t on, off;
  uint8_t days, hdays;
};

// One sch_detail checked whole: 0 or its code.
int read_schedule_entry(Xml_node* d, bool defrost_kind, Schedule_entry* e) {
  Xml_node* on = Xml_find_child(d, "on_time");
  if (!on) return 43;
  if (int r = read_schedule_time(on, &e->on)) return r;
  e->off = 0;
  if (!defrost_kind) {
    Xml_node* off = Xml_find_child(d, "off_time");
    if (!off) return 48;
    if (int r = read_schedule_time(off, &e->off)) return r;
  }
  Xml_node* w = Xml_find_child(d, "weekdays");
  if (!w) return 49;
  if (!Parse_letter_set(w->txt, "SMTWRFA", &e->days)) return 50;
  Xml_node* h = Xml_find_child(d, "holidays");
  if (!h) return 51;
  if (!Parse_letter_set(h->txt, "12345678", &e->hdays)) return 52;
  return 0;
}
}  // namespace

int write_schedule_times(Xml_node* root, Xml_slots* slots) {
  if (!Xml_request_user(nullptr, slots, XML_USER_CODE, 1)) return 0;
  Xml_clear_attr_slots(slots, schedule_slots);
  int32_t id;
  if (!Xml_get_request_attrs(root, slots) || !Xml_slot_set(slots, Kw::id)) return fail(38);
  if (!Xval_parse_int(Xml_slot_text(slots, Kw::id), &id) || id < 1 || id > Db_getval(gsp_count)) return fail(39);
  const int s = int(id);
  const int usage = Db_getval(gsp_usage, s);
  const bool defrost_kind = usage == 4 || usage == 5;
  Xml_node* num = Xml_find_child(root, "sch_number");
  if (!num) return fail(40);
  int32_t n;
  if (!Xval_parse_int(num->txt, &n) || n < 0 || n > (defrost_kind ? Defrost_entries : Schedule_entries)) return fail(41);
  Schedule_entry entries[Defrost_entries];
  int given = 0;
  if (n > 0) {
    // Every entry is checked before anything is written; an entry the request does not give is
    // refused rather than stored with values it did not send.
    for (Xml_node* d = Xml_find_child(root, "sch_detail"); d && given < n; d = d->next, given++)
      if (int r = read_schedule_entry(d, defrost_kind, &entries[given])) return fail(r);
    if (given < n) return fail(42);
  }
  const int32_t old_n = Db_getval(gsp_sched_num, s);
  Xml_put_group g;
  bool ok = g.put_i(n, gsp_sched_num, s);
  for (int k = 0; ok && k < n; k++) {
    const Schedule_entry& e = entries[k];
    ok = g.put_i(e.on, gsp_sched_ontime, s, k + 1) && (defrost_kind || g.put_i(e.off, gsp_sched_offtime, s, k + 1)) &&
         g.put_i(e.days, gsp_sched_days, s, k + 1) && g.put_i(e.hdays, gsp_sched_hdays, s, k + 1);
  }
  if (!ok) return fail(21);
  char name[DB_REQ_TEXT] = "", from[Xml_text_max], to[Xml_text_max], line[400];
  Db_gets(name, gsp_name, s);
  std::snprintf(line, sizeof line, "%s %d %s %d", Xml_phrase(FPH_From, from), int(old_n), Xml_phrase(FPH_To, to), int(n));
  Xml_audit_user(name, line);
  return 1;
}

namespace {
constexpr int Schedules = 100;
const uint16_t schedule_id_slot[] = {1, Kw::id};
int schedule_count() {
  const int n = Db_getval(gsp_count);
  return n < 0 ? 0 : n > Schedules ? Schedules : n;
}
}  // namespace

int schedule_summary(Xml_node* root, Xml_slots*) {
  const int n = schedule_count();
  if (!Xml_add_children(root, 1, "sch_count", 0, n)) return 0;
  for (int i = 1; i <= n; i++) {
    // The name in the reply's encoding, like every other text of a reply.
    char name[Xml_text_max] = "", status[Xml_text_max];
    Db_gets(name, gsp_name, i);
    Xml_text_to_utf8(name);
    Schedule_name_text(status, i - 1);
    Xml_node* sch = Xml_add_children(root, 1, "sch", 3, 0);
    if (!sch || !Xml_add_children(sch, 3, "id", 0, i, "desc", 2, name, "status", 2, status)) return 0;
  }
  return 1;
}

int schedule_detail(Xml_node* root, Xml_slots* slots) {
  Xml_clear_attr_slots(slots, schedule_id_slot);
  if (!Xml_get_request_attrs(root, slots) || !Xml_slot_set(slots, Kw::id)) return 0;
  int32_t id;
  if (!Xval_parse_int(Xml_slot_text(slots, Kw::id), &id) || id < 1 || id > schedule_count()) return fail(11);
  return Xml_schedule_detail(root, int(id) - 1) ? 1 : 0;
}
