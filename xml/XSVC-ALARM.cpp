// Alarm summary and alarm detail requests: the alarm log sorted into unacknowledged, acknowledged
// and cleared entries with their reference numbers, and the fields of one entry (or up to 25)
// chosen by reference or position.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "alarms/ALARMS.h"
#include "Database/DB.h"
#include "xml/XML.h"

namespace {
const uint16_t detail_slots[] = {8, Kw::only, Kw::time, Kw::before, Kw::after, Kw::current, Kw::newest, Kw::oldest, Kw::expanded};
constexpr int Max_detail = 25;
int32_t log_get(int pnum, int entry) { return Db_getval(pnum, entry + 1); }

// Appends time and ref of an entry under el.
bool alarm_end_entry(Xml_node* el, int entry) {
  char t[Xml_text_max];
  Alarm_time_text(t, uint32_t(log_get(alog_secs_tripped, entry)));
  return Xml_add_children(el, 2, "time", 2, t, "ref", 0, int(log_get(web_alog_ref_num, entry))) != nullptr;
}
}  // namespace

int alarm_summary(Xml_node* root, Xml_slots* slots) {
  long day = Xml_slot_long(slots, Kw::day);
  bool window = day > 0;
  // The window starts at midnight day - 1 days back; a count of days reaching before any time the
  // log can hold takes every entry.
  const int64_t back = window ? (std::min<long>(day, 100000) - 1) * int64_t(86400) : 0;
  const int64_t start = int64_t(Db_getval(syst_current_tot_sec)) - Db_getval(syst_current_day_sec) - back;
  static int active[ALARM_LOG_SIZE], acked[ALARM_LOG_SIZE], cleared[ALARM_LOG_SIZE];
  int na = 0, nk = 0, nc = 0;
  int newest = Alarm_log_newest(), oldest = Alarm_log_oldest();
  int count = Db_getval(alog_count);
  int e = newest, last = -1;
  for (int i = 0; i < count && i < ALARM_LOG_SIZE; i++, e = (e + ALARM_LOG_SIZE - 1) % ALARM_LOG_SIZE) {
    if (window && log_get(alog_secs_tripped, e) < start) break;
    last = e;
    int ref = log_get(web_alog_ref_num, e);
    bool ack = log_get(alog_acknowledge, e) != 0;
    bool back = log_get(alog_secs_cleared, e) != 0;
    bool man = log_get(alog_secs_man_cleared, e) != 0;
    if (!ack) active[na++] = ref;
    else if (back && man) cleared[nc++] = ref;
    else if (log_get(alog_status, e) != 0 || !man) acked[nk++] = ref;
  }
  if (window && last >= 0) oldest = last;
  if (!Xml_add_children(root, 6, "total", 0, na + nk + nc, "active", 3, "", "acked", 3, "", "cleared", 3, "",
                        "oldest", 3, "", "newest", 3, ""))
    return 0;
  struct List {
    const char* parent;
    const int* refs;
    int n;
  } lists[] = {{"active", active, na}, {"acked", acked, nk}, {"cleared", cleared, nc}};
  for (const List& l : lists) {
    Xml_node* p = Xml_find_child(root, l.parent);
    for (int i = 0; i < l.n; i++)
      if (!Xml_add_children(p, 1, "ref", 0, l.refs[i])) return 0;
    bool ok = l.refs == active ? Xml_add_children(p, 2, "unacknowledged", 0, na, "total_active", 0, na) != nullptr
              : l.refs == acked ? Xml_add_children(p, 1, "total_acked", 0, nk) != nullptr
                                : Xml_add_children(p, 1, "total_cleared", 0, nc) != nullptr;
    if (!ok) return 0;
  }
  return alarm_end_entry(Xml_find_child(root, "oldest"), oldest) &&
         alarm_end_entry(Xml_find_child(root, "newest"), newest);
}

bool Xml_alarm_detail_reply(Xml_node* el, Xml_slots* slots) {
  if (!el) return false;
  int count = Db_getval(alog_count);
  int newest = Alarm_log_newest(), oldest = Alarm_log_oldest();
  int32_t newest_ref = log_get(web_alog_ref_num, newest), oldest_ref = log_get(web_alog_ref_num, oldest);
  Xml_clear_attr_slots(slots, detail_slots);
  if (!Xml_get_request_attrs(el, slots)) return false;
  // Client kind: a front end logs in with the day's service code, anyone else with a user.
  Xml_request_user(el, slots, XML_USER_TREE, XML_ROW_SUPERVISOR);
  bool only = Xml_slot_set(slots, Kw::only);
  int f = only ? Alarm_state_code(Xml_slot_text(slots, Kw::only)) : 4;
  int entry = -1;
  if (count > 0) {
    if (Xml_slot_set(slots, Kw::newest)) entry = only ? Alarm_log_step(newest, f, 1) : newest;
    else if (Xml_slot_set(slots, Kw::oldest)) entry = only ? Alarm_log_step(oldest, f, 2) : oldest;
    else if (Xml_slot_set(slots, Kw::current))
      entry = Alarm_find_ref(int32_t(Xml_slot_long(slots, Kw::current)), oldest_ref, newest_ref, f, 0);
    else if (Xml_slot_set(slots, Kw::before))
      entry = Alarm_find_ref(int32_t(Xml_slot_long(slots, Kw::before)), oldest_ref, newest_ref, f, 3);
    else if (Xml_slot_set(slots, Kw::after))
      entry = Alarm_find_ref(int32_t(Xml_slot_long(slots, Kw::after)), oldest_ref, newest_ref, f, 4);
  }
  if (entry < 0 || log_get(web_alog_ref_num, entry) < oldest_ref || log_get(web_alog_ref_num, entry) > newest_ref) {
    Xml_status = 12;
    return false;
  }
  return Xml_alarm_fields(el, entry, int(Xml_slot_long(slots, Kw::expanded)));
}

int alarm_detail(Xml_node* root, Xml_slots* slots) {
  long count = Xml_slot_long(slots, Kw::count);
  if (count <= 0) return Xml_alarm_detail_reply(root, slots) ? 1 : 0;
  int n = Xml_count_same_name(root, "alarm");
  if (n > Max_detail || count > Max_detail) {
    Xml_status = 7;
    return 0;
  }
  int done = 0;
  for (Xml_node* a = Xml_path(root, "alarm", -1, ""); a && done < n; a = a->next, done++) {
    // A child whose entry is not found stays without fields; the others go on.
    Xml_alarm_detail_reply(a, slots);
    Xml_status = 0;
  }
  return 1;
}
