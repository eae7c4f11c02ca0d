// The alarm log over XML: clearing and acknowledging entries by reference number, the logged
// alarms of one point or networked device, and the alarm texts a device description defines.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "xml/XML-FMT.h"
#include "xml/XML-HANDLERS.h"
#include "xml/cmd/XCMD-READ.h"

using xml_handler::fail;

namespace {
const uint16_t user_ref_slots[] = {3, Kw::acct, Kw::auth, Kw::ref};
const uint16_t point_slots[] = {4, Kw::nodetype, Kw::node, Kw::mod, Kw::point};
const uint16_t generic_slots[] = {7, Kw::nodetype, Kw::node, Kw::mod, Kw::point, Kw::sect, Kw::count, Kw::index};

int32_t log_get(int pnum, int entry) { return Db_getval(pnum, entry + 1); }
int log_count() {
  const int32_t n = Db_getval(alog_count);
  return n < 0 ? 0 : n > ALARM_LOG_SIZE ? ALARM_LOG_SIZE : int(n);
}

// The position 0..alog_count-1 of the entry whose reference number the request's ref names, or -1:
// also when ref is missing, not a whole number, not positive or beyond the range of a reference.
int entry_of_ref(const Xml_slots* slots) {
  int32_t ref = 0;
  if (!Xml_slot_int(slots, Kw::ref, &ref) || ref <= 0) return -1;
  const int n = log_count();
  for (int e = 0; e < n; e++)
    if (log_get(web_alog_ref_num, e) == ref) return e;
  return -1;
}

bool is_ref_all(const Xml_slots* slots) { return std::strcmp(Xml_slot_text(slots, Kw::ref), "all") == 0; }

// The user's level and account for the audit record (high and low byte of the access word).
void audit(const char* line, const char* title) {
  Xml_audit_write(line, title, Xml_session_word >> 8, Xml_session_word & 0xff);
}
}  // namespace

int clear_alarms(Xml_node* root, Xml_slots* slots) {
  if (!Xml_request_user(root, slots, XML_USER_RECORDED, XML_ROW_WRITER)) return 0;
  if (!Xr_read_attrs(root, slots, user_ref_slots)) return 0;
  // Each entry cleared is recorded once, by Xml_alarm_clear_reply.
  if (is_ref_all(slots)) {
    const int n = log_count();
    for (int e = 0; e < n; e++)
      if (Alarm_is_open(e) && !Xml_alarm_clear_reply(root, e, 1)) return 0;
    return 1;
  }
  const int e = entry_of_ref(slots);
  if (e < 0) return fail(12);
  // An entry still active or not acknowledged cannot go; one a user removed already answers "cleared".
  if (log_get(alog_secs_cleared, e) == 0 || log_get(alog_secs_acked, e) == 0) return fail(59);
  return Xml_alarm_clear_reply(root, e, 1) ? 1 : 0;
}

int write_alarm_ack(Xml_node* root, Xml_slots* slots) {
  if (!Xml_request_user(root, slots, XML_USER_CODE, XML_ROW_WRITER + 1)) return 0;
  if (!Xr_read_attrs(root, slots, user_ref_slots)) return 0;
  const uint16_t user = Xml_session_word;
  char title[Xml_text_max], what[Xml_text_max];
  if (is_ref_all(slots)) {
    const int n = log_count();
    for (int e = 0; e < n; e++)
      if (!Xml_alarm_ack_reply(root, e, user)) return 0;
    Xr_phrase(title, FPH_Alarm);
    audit(Xr_phrase(what, FPH_Acknowledge_All), title);
    return 1;
  }
  const int e = entry_of_ref(slots);
  if (e < 0) return fail(12);
  const bool acked_before = log_get(alog_acknowledge, e) != 0;
  if (!Xml_alarm_ack_reply(root, e, user)) return 0;
  if (!acked_before) {
    static Alarm_detail_record r;  // large: kept off the request stack
    Fill_alarm_record(e, &r);
    char line[3 * 200 + 3];
    std::snprintf(line, sizeof line, "%s %s %s", r.name, r.device_name, r.addr);
    audit(line, Xr_phrase(title, FPH_Alarm_Acknowledged));
  }
  return 1;
}

namespace {
// Does log entry e come from the requested point (kind other than 16) or networked node (16)?
bool entry_matches(int e, int kind, const Bdpt& want, int node) {
  if (kind != 16) {
    char src[Xml_text_max] = "";
    int skind = -1, sidx = -1;
    Alarm_source_text(src, &skind, &sidx, e, Xml_language);
    if (std::strcmp(src, "Unit") == 0) return false;
    return skind == kind && sidx == want.bpidx;
  }
  const int n = int(log_get(alog_lookup, e));
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d) return false;
  int skind = -1, snode = -1;
  if (d->cls == 12 && n == 69) {
    skind = int(log_get(alog_arg1, e)) - 1;
    snode = int(log_get(alog_arg2, e));
  } else if (d->cls == 19 || d->cls == 26) {
    Bdpt bp;
    skind = d->point_kind;
    Bdpt_decode(&bp, d->point_kind, int(log_get(alog_arg1, e)));
    snode = bp.addr;
  }
  return skind == 16 && snode == node;
}

// One ref child (the entry's reference number, attribute name) under list.
bool ref_child(Xml_node* list, int e) {
  char name[Xml_text_max] = "";
  Alarm_bpidx_name(name, int(log_get(alog_lookup, e)), e, Xml_language);
  Xml_node* r = Xml_add_children(list, 1, "ref", 0, int(log_get(web_alog_ref_num, e)));
  return r && Xml_set_attrs(r, 1, "name", 2, Xr_utf8(name));
}

bool end_entry(Xml_node* root, const char* name, int e) {
  char time[Xml_text_max];
  Alarm_time_text(time, uint32_t(log_get(alog_secs_tripped, e)));
  return Xml_add_children(Xr_add_empty(root, name), 2, "time", 2, time, "ref", 0, int(log_get(web_alog_ref_num, e)));
}
}  // namespace

int read_device_alarms(Xml_node* root, Xml_slots* slots) {
  if (!Xr_read_attrs(root, slots, point_slots)) return 0;
  Xml_node* lists[3] = {Xr_add_empty(root, "active"), Xr_add_empty(root, "acked"), Xr_add_empty(root, "cleared")};
  if (!lists[0] || !lists[1] || !lists[2]) return 0;
  const int kind = int(Xml_slot_long(slots, Kw::nodetype));
  Bdpt want;
  Xr_request_point(&want, slots, kind);
  if (want.bpidx == 0) return fail(14);
  const int node = Xr_byte(slots, Kw::node);
  int totals[3] = {0, 0, 0}, oldest = -1, newest = -1;
  const int n = log_count();
  int e = Db_getval(alog_cursor) - 1;
  for (int step = 0; step < n; step++, e--) {
    if (e < 0) e = ALARM_LOG_SIZE - 1;
    if (!entry_matches(e, kind, want, node)) continue;
    const int which = log_get(alog_status, e) == 0 ? 2 : log_get(alog_acknowledge, e) == 0 ? 0 : 1;
    if (!ref_child(lists[which], e)) return 0;
    totals[which]++;
    const int32_t ref = log_get(web_alog_ref_num, e);
    if (oldest < 0 || ref < log_get(web_alog_ref_num, oldest)) oldest = e;
    if (newest < 0 || ref > log_get(web_alog_ref_num, newest)) newest = e;
  }
  if (!Xml_add_children(lists[0], 1, "total_active", 0, totals[0]) ||
      !Xml_add_children(lists[1], 1, "total_acked", 0, totals[1]) ||
      !Xml_add_children(lists[2], 1, "total_cleared", 0, totals[2]) ||
      !Xml_add_children(root, 1, "total", 0, totals[0] + totals[1] + totals[2]))
    return 0;
  if (oldest >= 0 && (!end_entry(root, "oldest", oldest) || !end_entry(root, "newest", newest))) return 0;
  return 1;
}

int read_generic_alarms(Xml_node* root, Xml_slots* slots) {
  if (!Xr_read_attrs(root, slots, generic_slots)) return 0;
  if (Xml_slot_long(slots, Kw::nodetype) != 16) return fail(10);
  Bdpt bp;
  Xr_request_point(&bp, slots, 16);
  if (bp.bpidx == 0) return fail(10);
  const int slot = Xr_installed_slot(bp.bpidx);
  if (slot < 0) return 1;
  const int total = dev_slots[slot].num_alarm;
  if (!Xml_add_children(root, 1, "count", 0, total)) return 0;
  const long want = Xml_slot_long(slots, Kw::count);
  long first = Xml_slot_long(slots, Kw::index);
  if (first < 0) first = 0;
  int added = 0;
  for (long a = first; a < total && added < 100 && (want <= 0 || added < want); a++, added++) {
    const char* text = Dev_alarm_text(slot, int(a));
    char t[Xml_text_max];
    std::snprintf(t, sizeof t, "%s", text ? text : "");
    Xml_node* el = Xml_add_children(root, 1, "alarm", 2, Xr_utf8(t));
    if (!el || !Xml_set_attrs(el, 1, "alarm_id", 0, int(a + 1))) return 0;
  }
  return 1;
}
