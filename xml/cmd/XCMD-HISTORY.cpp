// History over XML: one page of a logged point's samples straight in the reply (read_history). The
// point is found by its history index or by the address of the point it logs; the samples come
// from the history module's page reader, a bounded page at a time.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "xml/XML-FMT.h"
#include "xml/XML-HANDLERS.h"
#include "xml/cmd/XCMD-READ.h"

using xml_handler::fail;

namespace {
constexpr int Ldp_max = 600;
const uint16_t history_slots[] = {12,     Kw::nodetype, Kw::node, Kw::mod, Kw::point, Kw::sample_rate, Kw::cid,
                                  Kw::vid, Kw::tag,     Kw::acct, Kw::auth, Kw::hist_index, Kw::pnum};

bool ldp_configured(int n) { return n >= 1 && n <= Ldp_max && Db_getval(hist_ldp_create_time, n) != 0; }
int ldp_arg(int n, int i) { return int(Db_getval(hist_ldp_param_args, n, i)); }

// The rate class of a rate in seconds: the first range it falls in; 900 s is class 12 for a client
// that named its kind.
int rate_class(long secs) {
  static const struct {
    long upto;
    int cls;
  } ranges[] = {{5, 1}, {30, 2}, {60, 3}, {120, 4}, {600, 5}, {1800, 6}, {3600, 7}, {10800, 8}, {21600, 9}, {43200, 10}};
  if (secs <= 0) return 11;
  if (secs == 900 && (Xml_context.eds_only || Xml_context.tessaro_only || Xml_context.em370_only)) return 12;
  for (const auto& r : ranges)
    if (secs <= r.upto) return r.cls;
  return 11;
}
}  // namespace

// The history data point (1..600) of the request's point: a networked device's parameter by its XML
// name (tag; *display gets that record's index + 1) or by cid and vid, any other point by kind and
// index and, when pnum is given, the logged parameter. 0 when none is logged.
int Xml_resolve_hist_point(const Bdpt& bp, const Xml_slots* slots, int* display) {
  *display = 0;
  int row = -1;  // 0-based device parameter row of a networked point
  if (bp.kind == 16) {
    const int slot = Xr_installed_slot(bp.bpidx);
    if (slot < 0) return 0;
    const Device_slot& d = dev_slots[slot];
    const char* tag = Xml_slot_text(slots, Kw::tag);
    if (tag[0]) {
      for (int k = 0; k < d.xmltag_count && k < DEV_XML; k++)
        if (std::strcmp(d.xml[k].tag, tag) == 0) {
          row = int(d.xml[k].rpn) - 1;
          *display = k + 1;
          break;
        }
    } else if (Xml_slot_set(slots, Kw::cid) && Xml_slot_set(slots, Kw::vid)) {
      const long cid = Xml_slot_long(slots, Kw::cid), vid = Xml_slot_long(slots, Kw::vid);
      for (int r = 0; r < d.num_parm && r < DEV_PARMS; r++)
        if (d.cid[r] == cid && d.vid[r] == vid) {
          row = r;
          break;
        }
    }
    if (row < 0) return 0;
  }
  const bool by_pnum = Xml_slot_set(slots, Kw::pnum);
  const long pnum = Xml_slot_long(slots, Kw::pnum);
  for (int n = 1; n <= Ldp_max; n++) {
    if (!ldp_configured(n) || Db_getval(hist_ldp_node_type, n) != bp.kind || ldp_arg(n, 1) != bp.bpidx) continue;
    if (bp.kind == 16) {
      if (ldp_arg(n, 2) * 256 + ldp_arg(n, 3) == row + 1) return n;
    } else if (!by_pnum || Db_getval(hist_ldp_param_num, n) == pnum) {
      return n;
    }
  }
  return 0;
}

namespace {
// The clock children year (two digits) .. second and epoch of secs under el.
bool clock_children(Xml_node* el, uint32_t secs) {
  Clock_rec c{};
  Secs_to_clock(&c, secs);
  return el && Xml_add_children(el, 7, "year", 0, int(c.year), "month", 0, int(c.month), "day", 0, int(c.day), "hour", 0,
                                int(c.hour), "minute", 0, int(c.minute), "second", 0, int(c.second), "epoch", 5,
                                static_cast<unsigned long>(secs));
}

// The samples of data point n with their closing children; the number of samples, 0 when there is
// none or the reply cannot be built.
int history_reply(Xml_node* root, int n, const Xml_slots* slots) {
  const int own = int(Db_getval(hist_ldp_samp_rate, n));
  const long asked = Xml_slot_long(slots, Kw::sample_rate);
  const int cls = asked > 0 ? rate_class(asked) : (own >= 1 && own <= 12 ? own : 11);
  const uint32_t rate = uint32_t(Hist_rate_secs[cls]);
  const int type = int(Db_getval(hist_ldp_data_type, n));
  const int page = type == 0 ? 256 : type <= 3 ? 170 : 102;
  const uint32_t now = uint32_t(Db_getval(syst_current_tot_sec));
  const uint32_t asked_start = Xml_read_clock_child(root, "starttime");
  const uint32_t start = asked_start ? asked_start : now - uint32_t(page) * rate;
  uint32_t stop = start + uint32_t(page - 1) * rate;
  // The latest instant with a sample on the start's grid.
  const uint32_t latest = (now - 5) / rate * rate + start % rate;
  if (start > latest) return 0;
  if (stop > latest) stop = latest;
  const int count = int((stop - start) / rate);
  if (count <= 0) return 0;
  static int32_t samples[256];
  int got = Hist_collect_samples(samples, count, n, cls, start, stop);
  // Nothing later than the newest stored sample.
  while (got > 0 && (samples[got - 1] == HIST_NO_DATA || samples[got - 1] == HIST_NO_VALUE)) got--;
  if (got == 0) return 0;
  Xml_node* data = Xr_add_empty(root, "data");
  if (!data) return 0;
  bool digital = false;
  for (int i = 0; i < got; i++) {
    char text[Xml_text_max];
    digital = Hist_sample_text(text, n, samples[i]);
    if (!Xml_add_children(data, 1, "y", 2, text)) return 0;
  }
  char unit[Xml_text_max] = "";
  Hist_point_units(unit, nullptr, n);
  if (!Xml_add_children(root, 5, "unit", 2, unit, "digital", 0, digital ? 1 : 0, "timezone", 0,
                        int(Db_getval(syst_utc_time_zone_offset)), "daylightsavings", 0, int(Db_getval(syst_dst_active)),
                        "total_number", 0, got) ||
      !clock_children(Xr_add_empty(root, "stoptime"), start + uint32_t(got - 1) * rate))
    return 0;
  // The request's own starttime gains its epoch; else a starttime is added.
  Xml_node* st = Xml_find_child(root, "starttime");
  if (st && asked_start) {
    if (!Xml_add_children(st, 1, "epoch", 5, static_cast<unsigned long>(start))) return 0;
  } else if (!clock_children(Xr_add_empty(root, "starttime"), start)) {
    return 0;
  }
  const int own_secs = own >= 1 && own <= 12 ? Hist_rate_secs[own] : 0;
  if (!Xml_set_attrs(root, 2, "real_sample_rate", 0, int(rate), "actual_sample_rate", 0, own_secs)) return 0;
  return got;
}

// The name of data point n's point (UTF-8) and, for a networked parameter found by its XML name,
// the display text of that name. out and display: Xml_text_max bytes.
void point_name(char* out, char* display, int n, int display_index) {
  out[0] = display[0] = '\0';
  const int kind = int(Db_getval(hist_ldp_node_type, n)), idx = ldp_arg(n, 1);
  switch (kind) {
    case 0:
    case 1: Db_gets(out, digi_name, BPINDEX, idx); break;
    case 2:
    case 3: Db_gets(out, anlg_name, BPINDEX, idx); break;
    case 16: {
      const int slot = Xr_installed_slot(idx);
      if (slot < 0) return;
      if (display_index) std::snprintf(display, Xml_text_max, "%s", Dev_xmlname_text(slot, display_index - 1));
      std::snprintf(out, Xml_text_max, "%s", Dev_parm_text(slot, ldp_arg(n, 2) * 256 + ldp_arg(n, 3) - 1));
      Xr_utf8(display);
      break;
    }
    default:
      Bdpt_name_text(out, kind, int(Db_getval(hist_ldp_param_num, n)), idx, ldp_arg(n, 2), ldp_arg(n, 3));
      return;  // already UTF-8
  }
  Xr_utf8(out);
}
}  // namespace

int read_history(Xml_node* root, Xml_slots* slots) {
  if (Db_getval(hist_num_of_ldps) == 0) return fail(16);
  // History is being read: the flag stays set until a query releases it.
  Gl_putval(Db_getval(syst_flags) | 0x40, syst_flags);
  if (!Xr_read_attrs(root, slots, history_slots)) return 0;
  int n = 0, display = 0;
  if (Xml_slot_set(slots, Kw::hist_index)) {
    n = int(Xml_slot_long(slots, Kw::hist_index));
    if (!ldp_configured(n)) return fail(10);
  } else {
    Bdpt bp;
    Xr_request_point(&bp, slots, int(Xml_slot_long(slots, Kw::nodetype)));
    if (bp.bpidx == 0) return fail(10);
    n = Xml_resolve_hist_point(bp, slots, &display);
    if (n == 0) return fail(10);
  }
  char name[Xml_text_max], shown[Xml_text_max];
  point_name(name, shown, n, display);
  if (display && Db_getval(hist_ldp_node_type, n) == 16 && !Xml_add_children(root, 1, "display", 2, shown)) return 0;
  if (!Xml_add_children(root, 2, "name", 2, name, "current_time", 5,
                        static_cast<unsigned long>(uint32_t(Db_getval(syst_current_tot_sec)))))
    return 0;
  if (history_reply(root, n, slots) == 0) return fail(17);
  return 1;
}

// ---- History queries ------------------------------------------------------------------------------
// start_history_query queues a query with the history query service; read_query_status starts the
// oldest waiting one when none is being collected (the service collects one bounded block of at
// most HQ_RESULT_SIZE bytes per call) and reports its progress; read_query_data hands the block over.
namespace {
const uint16_t query_slots[] = {17,        Kw::nodetype,   Kw::node,          Kw::mod,         Kw::point,
                                Kw::pt,    Kw::nt,         Kw::sample_rate,   Kw::cid,         Kw::vid,
                                Kw::tag,   Kw::hist_index, Kw::id,            Kw::averaged_over, Kw::compress,
                                Kw::start_epoch, Kw::stop_epoch, Kw::hist_file};
const int32_t Valid_rates[] = {5, 30, 60, 120, 600, 900, 1800, 3600, 10800, 21600, 43200, 86400};

bool valid_rate(long r) {
  for (int32_t v : Valid_rates)
    if (v == r) return true;
  return false;
}
// Epochs of a client that named its kind or logged in are UTC; an anonymous client's are local.
bool utc_client() {
  return Xml_context.eds_only || Xml_context.tessaro_only || Xml_context.em370_only || Xml_session_word != 0;
}
// An epoch of the request: a whole number of seconds, 0 (none) when it is no number or no time.
uint32_t slot_epoch(const Xml_slots* slots, int id) {
  uint32_t v = 0;
  return Xml_slot_set(slots, id) && Xval_parse_uint32(Xml_slot_text(slots, id), &v) ? v : 0;
}

// The history data point of an element's slots: by history index (idx_kw) 1..600 and configured,
// else by address. Answers the point, or 0 with the element's code in *code (22 bad index, 23
// address without a point, 24 point not logged).
int resolve_query_point(const Xml_slots* slots, int idx_kw, int* code) {
  if (Xml_slot_set(slots, idx_kw)) {
    const long n = Xml_slot_long(slots, idx_kw);
    if (n < 1 || n > Ldp_max || !ldp_configured(int(n))) return *code = 22, 0;
    return int(n);
  }
  Bdpt bp;
  Xr_request_point(&bp, slots, int(Xml_slot_long(slots, Kw::nodetype)));
  if (bp.bpidx == 0) return *code = 23, 0;
  int display = 0;
  const int n = Xml_resolve_hist_point(bp, slots, &display);
  if (n == 0) *code = 24;
  return n;
}

// Moves stop back by whole steps to the latest time not after now - 30 s.
uint32_t cut_stop(uint32_t start, uint32_t stop, uint32_t step) {
  const uint32_t limit = uint32_t(Db_getval(syst_current_tot_sec)) - 30;
  if (stop <= limit || step == 0) return stop;
  const uint32_t back = (stop - limit + step - 1) / step * step;
  return stop - back < start && stop >= start ? start - 1 : stop - back;
}

// The two times of the request: the epochs, or the starttime and stoptime children. 0, or the
// request's code (28 one epoch only, 29 children missing).
int request_times(Xml_node* root, const Xml_slots* slots, bool convert, uint32_t* start, uint32_t* stop) {
  *start = slot_epoch(slots, Kw::start_epoch);
  *stop = slot_epoch(slots, Kw::stop_epoch);
  if (convert && utc_client()) {
    if (*start) *start = Utc_to_local(*start);
    if (*stop) *stop = Utc_to_local(*stop);
  }
  if ((*start == 0) != (*stop == 0)) return 28;
  if (*start == 0) {
    *start = Xml_read_clock_child(root, "starttime");
    *stop = Xml_read_clock_child(root, "stoptime");
    if (*start == 0 || *stop == 0) return 29;
  }
  return 0;
}

void fill_clocks(Hq_request* r) {
  Clock_rec c{};
  Secs_to_clock(&c, r->start);
  std::memcpy(r->start_text, &c, sizeof c < sizeof r->start_text ? sizeof c : sizeof r->start_text);
  Secs_to_clock(&c, r->stop);
  std::memcpy(r->stop_text, &c, sizeof c < sizeof r->stop_text ? sizeof c : sizeof r->stop_text);
}

Hq_request query_request;  // large: kept off the request stack

// The history-file form: a list of points under the child points.
int history_file_query(Xml_node* root, Xml_slots* slots) {
  static const uint16_t simple_slot[] = {1, Kw::simple};
  if (!Xr_read_attrs(root, slots, simple_slot)) return 0;
  const bool simple = Xml_slot_long(slots, Kw::simple) == 1;
  Hq_request& r = query_request;
  r = Hq_request{};
  Xml_node* points = Xml_find_child(root, "points");
  if (!points) return 0;
  const char* child_name = simple ? "pt" : "hist_point";
  const int count = Xml_count_same_name(points, child_name);
  if (count <= 0 || count > Ldp_max) return 0;
  uint32_t start = 0, stop = 0;
  const int tcode = request_times(root, slots, false, &start, &stop);
  if (tcode) return fail(tcode);
  stop = cut_stop(start, stop, 1);
  if (stop < start) return fail(36);
  r.start = start;
  r.stop = stop;
  fill_clocks(&r);
  // The simple form answers with a root of its own: the request's attributes and points go.
  if (simple) {
    Xml_cut(points);
    while (root->attr[0]) Xml_set_attr(root, root->attr[0], nullptr);
    if (!Xml_set_attrs(root, 5, "simple", 2, "1", "action", 2, "start_hist_query", "hist_file", 2, "1", "start_epoch", 5,
                       static_cast<unsigned long>(start), "stop_epoch", 5, static_cast<unsigned long>(stop)))
      return 0;
  }
  Xml_node* out = root;
  int accepted = 0;
  Xml_node* el = Xml_find_child(points, child_name);
  for (int k = 0; k < count && el; k++, el = el->next) {
    Xml_clear_attr_slots(slots, query_slots);
    int code = 0, n = 0;
    if (!el->attr[0] || !Xml_get_request_attrs(el, slots)) {
      code = 27;
    } else {
      n = resolve_query_point(slots, simple ? Kw::id : Kw::hist_index, &code);
    }
    if (simple) {
      if (code == 27 && !Xml_add_children(out, 1, "error", 2, "27")) return 0;
      if (code && code != 27) {
        char c[8];
        std::snprintf(c, sizeof c, "%d", code);
        Xml_node* e = Xml_add_children(out, 1, "error", 2, c);
        if (!e || !Xml_set_attrs(e, 1, "id", 2, Xml_slot_text(slots, Kw::id))) return 0;
      }
    } else {
      if (!Xml_set_element_error(el, code)) return 0;
      if (n && !Xml_set_attrs(el, 1, "sample_rate", 0, Hist_rate_secs[Db_getval(hist_ldp_samp_rate, n) % 13])) return 0;
      if (n && !Xml_slot_set(slots, Kw::hist_index) && !Xml_set_attrs(el, 1, "hist_index", 0, n)) return 0;
    }
    if (n) r.ldps[accepted++] = n;
  }
  r.ldps[accepted] = -1;
  if (simple) Xml_free_tree(points);
  if (accepted == 0) return fail(27);
  int32_t key = 0;
  const int rc = Hq_start_query(&r, &key, 1);
  if (rc) return fail(rc);
  if (simple) return Xml_add_children(out, 2, "operation", 2, "Succeed", "query_id", 0, int(key)) != nullptr;
  return Xml_add_children(root, 1, "query_id", 0, int(key)) != nullptr;
}
}  // namespace

int start_history_query(Xml_node* root, Xml_slots* slots) {
  if (Db_getval(hist_num_of_ldps) == 0) return fail(16);
  if (!Xr_read_attrs(root, slots, query_slots)) return fail(27);
  if (Xml_slot_long(slots, Kw::hist_file) == 1) return history_file_query(root, slots);
  int code = 0;
  const int n = resolve_query_point(slots, Kw::hist_index, &code);
  if (n == 0) return fail(code);
  long rate = Xml_slot_long(slots, Kw::sample_rate);
  if (rate <= 0) rate = Hist_rate_secs[Db_getval(hist_ldp_samp_rate, n) % 13];
  if (!valid_rate(rate)) return fail(34);
  const long avg = Xml_slot_long(slots, Kw::averaged_over);
  if (avg != 0 && avg <= rate) return fail(35);
  Hq_request& r = query_request;
  r = Hq_request{};
  r.ldp_index = n - 1;
  r.units_mode = Xml_unit_system;
  r.interval = int32_t(rate);
  r.avg_period = int32_t(avg);
  const char* comp = Xml_slot_text(slots, Kw::compress);
  r.flag = std::strcmp(comp, "false") == 0 ? 1 : std::strcmp(comp, "true") == 0 ? 2 : 0;
  if (!Xml_request_user(root, slots, XML_USER_TREE, 0)) return 0;
  uint32_t start = 0, stop = 0;
  const int tcode = request_times(root, slots, true, &start, &stop);
  if (tcode) return fail(tcode);
  const uint32_t step = uint32_t(avg ? avg : rate);
  stop = cut_stop(start, stop, step);
  if (stop < start || (avg && stop - start + 1 < uint32_t(avg))) return fail(36);
  r.start = start;
  r.stop = stop;
  fill_clocks(&r);
  int32_t key = 0;
  const int rc = Hq_start_query(&r, &key, 0);
  if (rc) return fail(rc);
  return Xml_add_children(root, 1, "query_id", 0, int(key)) != nullptr;
}

namespace {
const char* const Status_text[] = {"active", "active", "more", "complete"};

// year .. second and epoch of a query time under el, sent back as UTC to a client that sends UTC.
bool query_time(Xml_node* el, uint32_t local) { return clock_children(el, utc_client() ? Local_to_utc(local) : local); }

// The progress of the query in slot s (and the collected query's state) under el. The offset child
// only for a single query.
bool query_progress(Xml_node* el, const Hq_slot& s, bool with_offset) {
  const int run = s.run_state <= 3 ? s.run_state : 1;
  if (!Xml_add_children(el, 1, "status", 2, Status_text[run])) return false;
  if (run == 0) return Xml_set_attrs(el, 2, "total_points", 0, 0, "points_collected", 0, 0) != 0;
  Hq_state st{};
  if (Hq_get_status(s.key, &st) != 0) return true;
  // Seconds since the query's last activity, at most 60, on the clock the query service stamps it
  // with (the once-a-second store time can lag that clock by a second); a stamp ahead of the clock,
  // set back since, counts as no time at all.
  int64_t idle = int64_t(Clock_to_secs(nullptr)) - int64_t(st.last_activity);
  if (idle < 0) idle = 0;
  if (idle > 60) idle = 60;
  if (!Xml_set_attrs(el, 3, "total_points", 0, int(st.total_pages), "points_collected", 0, int(st.pages_done),
                     "seconds_active", 0, int(idle)))
    return false;
  if (st.state < 2) return true;
  if (!Xml_add_children(el, 4, "field_count", 0, int(st.fields), "field_size", 0, int(st.field_size), "exp", 0,
                        int(st.exponent), "unit", 2, Get_xml_unit_name(st.units_code)))
    return false;
  if (with_offset && !Xml_add_children(el, 1, "offset", 0, int(Db_getval(syst_utc_time_zone_offset)))) return false;
  return Xml_add_children(el, 1, "actual_sample_rate", 0, int(st.interval)) &&
         query_time(Xr_add_empty(el, "starttime"), st.req.start) && query_time(Xr_add_empty(el, "stoptime"), st.last_time);
}
}  // namespace

int read_query_status(Xml_node* root, Xml_slots* slots) {
  static const uint16_t own[] = {5, Kw::query_id, Kw::eds_only, Kw::tessaro_only, Kw::em370_only, Kw::all};
  if (!Xr_read_attrs(root, slots, own)) return fail(27);
  const bool all = Xml_slot_long(slots, Kw::all) != 0;
  if (!Xml_slot_set(slots, Kw::query_id) && !all) return fail(30);
  if (!Xml_request_user(root, slots, XML_USER_TREE, 0)) return 0;
  if (all) {
    for (int place = 0; place < 4; place++) {
      const int32_t key = Hq_slot_key(place);
      Xml_node* q = Xr_add_empty(root, "queue");
      if (!q || !Xml_set_attrs(q, 2, "queue_spot", 0, place, "query_id", 0, int(key))) return fail(31);
      Hq_slot s{};
      if (key == 0) {
        if (!Xml_add_children(q, 1, "status", 2, "idle")) return fail(31);
        continue;
      }
      if (Hq_get_slot(key, &s) != 0) continue;
      s.run_state = s.queue_state;
      if (!query_progress(q, s, false)) return fail(31);
    }
    return 1;
  }
  int32_t key = int32_t(Xml_slot_long(slots, Kw::query_id));
  Hq_slot s{};
  int rc = Hq_get_slot(key, &s);
  if (rc) return fail(rc);
  if (s.run_state == 0 && !Hq_query_active()) {
    // Nothing is being collected: the oldest waiting query starts now.
    int32_t next = Hq_next_pending_key();
    Hq_slot pending{};
    if (next && Hq_get_slot(next, &pending) == 0) Hq_start_query(&pending.req, &next, pending.status_word);
    if (Hq_get_slot(key, &s) != 0) return fail(32);
    if (s.run_state != 0 && !query_progress(root, s, true)) return fail(31);
    if (s.run_state != 0) return 1;
    s.run_state = 0;
  }
  if (!query_progress(root, s, true)) return fail(31);
  return 1;
}

int read_query_data(Xml_node* root, Xml_slots* slots, Xml_raw_reply_rec* raw) {
  static const uint16_t own[] = {1, Kw::query_id};
  raw->data = nullptr;
  raw->length = 0;
  raw->mode = 0;
  if (!Xr_read_attrs(root, slots, own)) return fail(27);
  if (!Xml_slot_set(slots, Kw::query_id)) return fail(30);
  Hq_raw block{};
  const int rc = Hq_read_data(int32_t(Xml_slot_long(slots, Kw::query_id)), &block);
  if (rc) return fail(rc);
  raw->data = reinterpret_cast<const char*>(block.data);
  raw->length = block.length;
  Gl_putval(Db_getval(syst_flags) & ~0x40, syst_flags);
  return 1;
}

// ---- History configuration listings -------------------------------------------------------------------
namespace {
const uint16_t cfg_slots[] = {12,       Kw::start_point, Kw::nodetype, Kw::singlecfg, Kw::bpidx, Kw::hist_index, Kw::node,
                              Kw::optimization, Kw::mod, Kw::point, Kw::tag, Kw::cid, Kw::vid};
constexpr int Cfg_page = 100;

int sample_size(int n) {
  const int t = int(Db_getval(hist_ldp_data_type, n));
  return t == 0 ? 1 : t <= 3 ? 2 : 3;
}
int own_rate_secs(int n) {
  const int c = int(Db_getval(hist_ldp_samp_rate, n));
  return c >= 1 && c <= 12 ? Hist_rate_secs[c] : 0;
}
// The installed device slot and 0-based parameter row of a networked data point; false when its
// node has no installed description.
bool device_row(int n, int* slot, int* row) {
  *slot = Xr_installed_slot(ldp_arg(n, 1));
  *row = ldp_arg(n, 2) * 256 + ldp_arg(n, 3) - 1;
  return *slot >= 0 && *row >= 0 && *row < DEV_PARMS;
}

// The name a networked node's data points are shown under: its description, or by the category of
// its device the circuit, drive, suction group, HVAC unit or energy meter it serves. UTF-8.
void device_name(char* out, int node, int slot) {
  out[0] = '\0';
  Db_gets(out, octl_description, BPINDEX, node, 1);
  const int cat = int(Db_getval(octl_generic_category, slot + 1, 1));
  const int d1 = int(Db_getval(boot_octl_dim1, BPINDEX, node)), d2 = int(Db_getval(boot_octl_dim2, BPINDEX, node));
  char t[Xml_text_max] = "";
  if (cat & 1) {
    Xml_circuit_name(out, d1, d2, 1, (Db_getval(octl_generic_category, slot + 1, 2) & 1) != 0);
  } else if ((cat & 0x22) == 0x22) {
    if (Db_getval(rfgn_drive, d1, 1) != 0) std::snprintf(out, Xml_text_max, "%s", Drive_name_text(t, d1, 1));
    else std::snprintf(out, Xml_text_max, "%s", Sg_description_text(t, d1));
  } else if (cat & 2) {
    std::snprintf(out, Xml_text_max, "%s", Sg_description_text(t, d1));
  } else if (cat & 0x20) {
    std::snprintf(out, Xml_text_max, "%s", Drive_name_text(t, d1, d2 ? d2 : 1));
  } else if (cat & 8) {
    Db_gets(out, hvac_unit_name, d1);
  } else if (cat & 0x10) {
    const int m = Db_getval(emon_is_an_emon, d1) == 5 ? int(Db_getval(emgn_addr, d1)) : int(Db_getval(emon_addr, d1));
    if (m > 0) Db_gets(out, octl_name, BPINDEX, m);
  }
  Xr_utf8(out);
}

// One history_cfg child of data point n with the full detail; false when it cannot be built.
bool full_cfg(Xml_node* root, int n) {
  const int kind = int(Db_getval(hist_ldp_node_type, n));
  Bdpt bp;
  Bdpt_decode(&bp, kind, ldp_arg(n, 1));
  char name[Xml_text_max] = "";
  Bdpt_name_text(name, kind, int(Db_getval(hist_ldp_param_num, n)), ldp_arg(n, 1), ldp_arg(n, 2), ldp_arg(n, 3));
  const int ptype = int(Db_getval(hist_ldp_param_type, n)), dtype = int(Db_getval(hist_ldp_data_type, n));
  const int digital = dtype == 0 && ptype == 2 ? 1 : 0;
  Xml_node* el = Xr_add_empty(root, "history_cfg");
  if (!el) return false;
  int units = Units_code_for_type(ptype, Xml_unit_system);
  if (kind == 16) {
    int slot = 0, row = 0;
    if (!device_row(n, &slot, &row)) return false;
    const Device_slot& d = dev_slots[slot];
    units = Dev_parm_units_code(slot, row);
    char dev[Xml_text_max], tag[Xml_text_max] = "", desc[Xml_text_max] = "";
    device_name(dev, bp.bpidx, slot);
    const int k = d.xml_index[row];
    if (k >= 1 && k <= DEV_XML && k <= d.xmltag_count) {
      std::snprintf(tag, sizeof tag, "%s", d.xml[k - 1].tag);
      std::snprintf(desc, sizeof desc, "%s", d.xml[k - 1].text);
    }
    return Xml_add_children(el, 12, "devicename", 2, dev, "name", 2, name, "pnum", 0, int(Db_getval(hist_ldp_param_num, n)),
                            "nodetype", 0, kind, "node", 0, int(bp.addr), "bpidx", 0, int(bp.bpidx), "mod", 0,
                            int(bp.module), "point", 0, int(bp.point), "tag", 2, Xr_utf8(tag), "tag_desc", 2, Xr_utf8(desc),
                            "cid", 0, int(d.cid[row]), "vid", 0, int(d.vid[row])) &&
           Xml_add_children(el, 9, "hist_index", 0, n, "units", 2, Get_xml_unit_name(units), "units_index", 0, units,
                            "digital", 0, digital, "dtype", 0, dtype, "ptype", 0, ptype, "start_epoch", 5,
                            static_cast<unsigned long>(uint32_t(Db_getval(hist_ldp_create_time, n))), "sample_size", 0,
                            sample_size(n), "actual_sample_rate", 0, own_rate_secs(n));
  }
  return Xml_add_children(el, 8, "name", 2, name, "pnum", 0, int(Db_getval(hist_ldp_param_num, n)), "nodetype", 0, kind,
                          "node", 0, int(bp.addr), "mod", 0, int(bp.module), "point", 0, int(bp.point), "bpidx", 0,
                          int(bp.bpidx), "hist_index", 0, n) &&
         Xml_add_children(el, 8, "units", 2, Get_xml_unit_name(units), "units_index", 0, units, "digital", 0, digital,
                          "dtype", 0, dtype, "ptype", 0, ptype, "start_epoch", 5,
                          static_cast<unsigned long>(uint32_t(Db_getval(hist_ldp_create_time, n))), "sample_size", 0,
                          sample_size(n), "actual_sample_rate", 0, own_rate_secs(n));
}

// A history_cfg child of data point n with the logged point's name and, for a networked device's
// parameter, its two identifiers; nullptr when it cannot be built (no installed description).
Xml_node* named_cfg(Xml_node* root, int n) {
  const int kind = int(Db_getval(hist_ldp_node_type, n));
  Xml_node* el = Xr_add_empty(root, "history_cfg");
  if (!el) return nullptr;
  char name[Xml_text_max] = "";
  Bdpt_name_text(name, kind, int(Db_getval(hist_ldp_param_num, n)), ldp_arg(n, 1), ldp_arg(n, 2), ldp_arg(n, 3));
  if (!Xml_add_children(el, 1, "name", 2, name)) return nullptr;
  if (kind == 16) {
    int slot = 0, row = 0;
    if (!device_row(n, &slot, &row)) return nullptr;
    if (!Xml_add_children(el, 2, "cid", 0, int(dev_slots[slot].cid[row]), "vid", 0, int(dev_slots[slot].vid[row])))
      return nullptr;
  }
  return el;
}

bool time_children(Xml_node* root) {
  return Xml_add_children(root, 3, "timezone", 0, int(Db_getval(syst_utc_time_zone_offset)), "daylightsavings", 0,
                          int(Db_getval(syst_dst_active)), "current_secs", 5,
                          static_cast<unsigned long>(uint32_t(Db_getval(syst_current_tot_sec)))) != nullptr;
}
}  // namespace

int read_history_cfg(Xml_node* root, Xml_slots* slots) {
  if (Db_getval(hist_num_of_ldps) == 0) return Xml_add_children(root, 1, "total_points", 0, 0) != nullptr;
  if (!Xr_read_attrs(root, slots, cfg_slots)) return 0;
  int first = 0;  // 0-based position
  bool one = false;
  if (Xml_slot_set(slots, Kw::hist_index)) {
    const long n = Xml_slot_long(slots, Kw::hist_index);
    if (n < 1 || n > Ldp_max || !ldp_configured(int(n))) return fail(22);
    first = int(n) - 1;
    one = true;
  } else if (Xml_slot_set(slots, Kw::nodetype) && Xml_slot_set(slots, Kw::node)) {
    Bdpt bp;
    Xr_request_point(&bp, slots, int(Xml_slot_long(slots, Kw::nodetype)));
    if (bp.bpidx == 0) return fail(23);
    int display = 0;
    const int n = Xml_resolve_hist_point(bp, slots, &display);
    if (n == 0) return fail(24);
    first = n - 1;
    one = true;
  } else {
    const long s = Xml_slot_long(slots, Kw::start_point);
    if (s < 0 || s > Ldp_max) return fail(10);
    first = int(s);
  }
  int listed = 0;
  for (int p = first; p < first + Cfg_page && p < Ldp_max; p++) {
    const int n = p + 1;
    if (!ldp_configured(n)) {
      if (one) break;
      continue;
    }
    int slot = 0, row = 0;
    if (Db_getval(hist_ldp_node_type, n) == 16 && !device_row(n, &slot, &row)) continue;
    if (!full_cfg(root, n)) return 0;
    listed++;
    if (one) break;
  }
  char unit_name[Xml_text_max];
  Db_gets(unit_name, syst_vqc74_name);
  return Xml_add_children(root, 4, "total_list", 0, listed, "total_points", 0, int(Db_getval(hist_num_of_ldps)),
                          "unit_addr", 0, Xr_own_unit(), "unit_name", 2, Xr_utf8(unit_name)) &&
         time_children(root);
}

int read_device_history_cfg(Xml_node* root, Xml_slots* slots) {
  if (Db_getval(hist_num_of_ldps) == 0) return Xml_add_children(root, 1, "total_points", 0, 0) != nullptr;
  if (!Xr_read_attrs(root, slots, cfg_slots)) return 0;
  const int kind = int(Xml_slot_long(slots, Kw::nodetype));
  Bdpt bp;
  Xr_request_point(&bp, slots, kind);
  int matches = 0;
  for (int n = 1; bp.bpidx && n <= Ldp_max; n++) {
    if (!ldp_configured(n) || Db_getval(hist_ldp_node_type, n) != kind || ldp_arg(n, 1) != bp.bpidx) continue;
    Xml_node* el = named_cfg(root, n);
    if (!el || !Xml_add_children(el, 5, "digital", 0, Db_getval(hist_ldp_param_type, n) == 2 ? 1 : 0, "hist_index", 0, n, "dtype",
                          0, int(Db_getval(hist_ldp_data_type, n)), "ptype", 0, int(Db_getval(hist_ldp_param_type, n)),
                          "actual_sample_rate", 0, own_rate_secs(n)))
      return 0;
    matches++;
  }
  return time_children(root) && Xml_add_children(root, 1, "total_points", 0, matches);
}

namespace {
// The monitoring inputs of a refrigerated circuit, each with its enable.
const struct {
  int point_pnum, enable_pnum;
} Monitor_inputs[] = {
    {rfct_mon_defr_oi, rfct_mon_defr_oi_enab},
    {rfct_clean_oi, rfct_clean_oi_enab},
    {rfct_mon_digi_oi, rfct_digital_oi_enab},
};

bool circuit_ok(int g, int c) { return g >= 1 && g <= REFR_GROUPS && c >= 1 && c <= REFR_CIRCUITS; }

// A logged point: its kind and board point index (the first argument of a data point logging it).
struct Logged_point {
  int kind, bpidx;
};
}  // namespace

// Every data point that logs a refrigerated circuit's case temperature or one of its enabled
// monitoring inputs, found from the case sensor or from one of the inputs. Any other point lists
// its own data points only.
int read_monitor_history_cfg(Xml_node* root, Xml_slots* slots) {
  if (Db_getval(hist_num_of_ldps) == 0) return Xml_add_children(root, 1, "total_points", 0, 0) != nullptr;
  if (!Xr_read_attrs(root, slots, cfg_slots)) return 0;
  const int kind = int(Xml_slot_long(slots, Kw::nodetype)) & 0xff;
  Bdpt bp;
  Xr_request_point(&bp, slots, kind);
  if (bp.bpidx == 0) return fail(14);
  Logged_point points[1 + std::size(Monitor_inputs)] = {{kind, int(bp.bpidx)}};
  int count = 1;
  int g = 0, c = 0;
  if (kind == 0) {
    // An input names its circuit; the circuit is then found from its first case sensor.
    const int owner = int(Db_getval(boot_digi_pnum, BPINDEX, bp.bpidx));
    if (owner != rfct_clean_oi && owner != rfct_mon_defr_oi && owner != rfct_mon_digi_oi) return fail(14);
    g = int(Db_getval(boot_digi_dim1, BPINDEX, bp.bpidx));
    c = int(Db_getval(boot_digi_dim2, BPINDEX, bp.bpidx));
    if (!circuit_ok(g, c)) return fail(14);
    Bdpt sensor;
    Xr_ref_point(&sensor, rfct_case_temp, g, c, 1);
    points[0] = {2, int(sensor.bpidx)};
  } else if (kind == 2 && Db_getval(boot_anlg_pnum, BPINDEX, bp.bpidx) == rfct_case_temp) {
    // Only a case sensor's dimensions are a suction group and a circuit.
    g = int(Db_getval(boot_anlg_dim1, BPINDEX, bp.bpidx));
    c = int(Db_getval(boot_anlg_dim2, BPINDEX, bp.bpidx));
  }
  if (circuit_ok(g, c))
    for (const auto& in : Monitor_inputs) {
      if (Db_getval(in.enable_pnum, g, c) == 0) continue;
      Bdpt input;
      Xr_ref_point(&input, in.point_pnum, g, c);
      if (input.bpidx) points[count++] = {0, int(input.bpidx)};
    }
  int matches = 0;
  for (int n = 1; n <= Ldp_max; n++) {
    if (!ldp_configured(n)) continue;
    const int k = int(Db_getval(hist_ldp_node_type, n)), first = ldp_arg(n, 1);
    bool match = false;
    for (int i = 0; i < count && !match; i++) match = points[i].bpidx != 0 && points[i].kind == k && points[i].bpidx == first;
    if (!match) continue;
    Xml_node* el = named_cfg(root, n);
    if (!el || !Xml_add_children(el, 1, "hist_index", 0, n)) return 0;
    matches++;
  }
  return time_children(root) && Xml_add_children(root, 1, "total_points", 0, matches);
}
