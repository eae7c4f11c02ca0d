// HQ-SERVICE.cpp -- the history query service: four queue places, one current query at a time,
// sample mode (packed fields in a 32 KB result buffer) and page-file mode (the raw pages of a list
// of data points in a file under the web root, one file per query).
//
// Every call runs on the main thread (XML requests are handed to the message loop), between task
// runs, so a query never reads the store while the history task samples into it. A page file is
// named after its query's key, is served only to the client address that started the query, and
// is removed when the query is released, replaced, or left without activity for 60 s.
#include <cstdio>
#include <fstream>
#include <string>

#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"
#include "port/WIN-NET.h"

namespace {

Hq_unit_hooks unit_hooks = {nullptr, nullptr};

// Without a registered hook the stored number passes through unconverted, whatever mode asks. The
// hook takes a data point number from 1, so callers holding an index add 1.
float Sample_value(int32_t sample, int ldp, int mode) {
  return unit_hooks.sample_value ? unit_hooks.sample_value(sample, ldp, mode) : float(sample);
}

bool initialised = false;
int32_t next_key = 1;
int32_t h_state_lock = 0, h_slot_lock = 0, h_unused = 0;
Hq_state st;
// A place is free when in_use and queue_state are both 0. slot_client runs parallel to slots and
// must be cleared and filled along with it.
Hq_slot slots[4];
char slot_client[4][64];
// Copied from the place when a query starts, so the page file can still be matched to its client
// after the place has been freed.
char current_client[64];
uint8_t result[HQ_RESULT_SIZE];

// Key 0 marks an empty place, so it is refused here; otherwise a lookup of 0 would match the first
// free place.
int Slot_of(int32_t key) {
  for (int k = 0; k < 4; k++)
    if (key != 0 && slots[k].key == key) return k;
  return -1;
}

void Free_slot(int k) {
  slots[k] = Hq_slot{};
  slot_client[k][0] = 0;
}

// States 0 and 4 free the place instead of being stored in it; other values go into both state
// fields. A key whose place has already gone is ignored.
void Set_slot_state(int32_t key, int s) {
  const int k = Slot_of(key);
  if (k < 0) return;
  if (s == 0 || s == 4) return Free_slot(k);
  slots[k].queue_state = uint8_t(s);
  slots[k].run_state = uint8_t(s);
}

std::string File_path(int32_t key) {
  char name[64];
  Hq_page_file_name(key, name, sizeof name);
  return std::string(Web_root_dir) + "/html/" + name;
}

void Remove_file(int32_t key) {
  if (key > 0) (void)std::remove(File_path(key).c_str());
}

// Status of a marker instead of a value.
int Marker_code(int32_t v) {
  switch (v) {
  case -2000000001: return 1;
  case -2000000002: return 2;
  case -2000000003: return 3;
  case -2000000004: return 4;
  case -2000000005: return 5;
  default: return 255;
  }
}

// Mode 1 forces metric and mode 0 base units. Mode 2 follows the site setting for the family the
// unit belongs to, so one query can be metric for temperatures and not for pressures.
bool Metric(int mode, int vt) {
  if (mode == 1) return true;
  if (mode != 2) return false;
  const int unit = Unit_code_of_type(vt);
  if (unit == 3 || unit == 4 || unit == 15 || unit == 16) return Db_getval(syst_mmiunits_temp) == 4;
  if (unit == 1 || unit == 2) return Db_getval(syst_mmiunits_pres) == 2;
  if (unit == 20 || unit == 25) return Db_getval(syst_mmiunits_lite) == 25;
  return false;
}

// The exponent of the values of data point index d: -1 tenths, 0 whole numbers, -3 thousandths.
int Exponent_of(int d) {
  const int kind = Ldp_kind(d);
  const int pn = Ldp_pnum(d);
  if (kind == 15) return pn == emon_wnp_pfavg ? -3 : -1;
  if (kind != 2) return 0;
  // An analog input takes its scale from what its board point feeds: leak detection, or a mis_si
  // input typed DT_F2PPM, is in whole numbers and must not be treated as tenths.
  if (pn == anlg_current_value) {
    const int feed = Db_getval(boot_anlg_pnum, BPINDEX, Ldp_arg(d, 0));
    if (feed == glob_leak_detect || (feed == mis_si && Hist_raw(hist_ldp_param_type, d) == DT_F2PPM)) return 0;
  }
  return pn == emon_wnp_pfavg ? -3 : -1;
}

}  // namespace

// Points of kinds other than 2 and 15, and whole-number analog inputs, keep their stored number.
// The rest are converted and returned in tenths, rounded half away from zero: 12.36 becomes 12.41,
// times 10 is 124.1, cut to 124.
int32_t Hq_format_sample(int32_t r, int d, int mode) {
  const int kind = Ldp_kind(d);
  if (kind != 2 && kind != 15) return r;
  if (kind == 2 && Exponent_of(d) == 0) return r;
  double g;
  if (Ldp_pnum(d) == emon_wnp_pfavg) g = double(Sample_value(r, d + 1, mode)) / 100.0;
  else g = double(Sample_value(r, d + 1, Metric(mode, Hist_raw(hist_ldp_param_type, d)) ? 1 : 0));
  return int32_t((g >= 0 ? g + 0.05 : g - 0.05) * 10);
}

void Hq_set_unit_hooks(const Hq_unit_hooks* hooks) { unit_hooks = hooks ? *hooks : Hq_unit_hooks{nullptr, nullptr}; }

int Sample_rate_class(int32_t secs, bool front_end) {
  if (secs <= 0 || secs > 43200) return 11;
  if (secs <= 5) return 1;
  if (secs <= 30) return 2;
  if (secs <= 60) return 3;
  if (secs <= 120) return 4;
  if (secs <= 600) return 5;
  // 900 seconds has two classes: 12 for a front end, otherwise 6 like its neighbours.
  // Collect_samples passes true for exactly 900, so its 15-minute queries use class 12.
  if (secs <= 1800) return (secs == 900 && front_end) ? 12 : 6;
  if (secs <= 3600) return 7;
  if (secs <= 10800) return 8;
  if (secs <= 21600) return 9;
  return 10;
}

int Hq_init() {
  if (initialised) return 0;
  int ok = 1;
  if (Create_resource(&h_unused, "SGHQ", 0) != 0) h_unused = 0, ok = 0;
  if (Create_resource(&h_state_lock, "RHQB", -1) != 0) h_state_lock = 0, ok = 0;
  if (Create_resource(&h_slot_lock, "RHQQ", -1) != 0) h_slot_lock = 0, ok = 0;
  st = Hq_state{};
  for (int k = 0; k < 4; k++) Free_slot(k);
  // After a failed creation this stays false, so the other calls keep answering 25 and a later
  // Hq_init tries again.
  initialised = ok != 0;
  return ok;
}

void Hq_test_reset() {
  // Files go first, because their names are built from the keys that the lines below wipe.
  for (int k = 0; k < 4; k++) Remove_file(slots[k].key);
  Remove_file(st.key);
  initialised = false;
  next_key = 1;
  st = Hq_state{};
  for (int k = 0; k < 4; k++) Free_slot(k);
}

uint32_t Hq_last_activity_time() { return st.last_activity; }

int Hq_query_active() {
  if (st.state == 4) return 1;
  if (st.state >= 1 && st.state <= 3) {
    const uint32_t now = Clock_to_secs(nullptr);
    // An unread result holds the service for 60 seconds from the start of its run; after that a
    // new query may replace it. The difference is unsigned, so a clock set back gives a huge age
    // and also ends the hold.
    return (now - st.last_activity < 60 && !st.read_flag) ? 1 : 0;
  }
  return 0;
}

int Hq_slot_key(int i) { return i >= 0 && i < 4 ? slots[i].key : 0; }

// Keys are handed out in rising order, so the lowest waiting key is the oldest request. 0 means
// none is waiting.
int32_t Hq_next_pending_key() {
  int32_t best = 0;
  for (const Hq_slot& s : slots)
    if (s.in_use && s.queue_state == 1 && (best == 0 || s.key < best)) best = s.key;
  return best;
}

void Hq_clear_slots() {
  for (int k = 0; k < 4; k++) {
    // The current query keeps its file, since st still refers to it after its place is cleared.
    if (slots[k].key != st.key) Remove_file(slots[k].key);
    Free_slot(k);
  }
}

int Hq_get_slot(int32_t key, Hq_slot* out) {
  if (!initialised) return 25;
  const int k = Slot_of(key);
  if (k < 0) return 32;
  *out = slots[k];
  return 0;
}

int Hq_get_status(int32_t key, Hq_state* out) {
  if (!initialised) return 25;
  if (key == 0 || key != st.key) return 32;
  *out = st;
  return 0;
}

int Hq_read_data(int32_t key, Hq_raw* out) {
  if (!initialised) return 25;
  if (key == 0 || key != st.key) return 32;
  if (st.state != 2 && st.state != 3) return 33;
  // Hands out a pointer into the static buffer, not a copy: the next sample run overwrites it.
  out->data = result;
  // Four key bytes come before the fields, so ten fields of 3 bytes give a length of 34.
  out->length = st.field_size * st.fields + 4;
  out->flag = st.req.flag;
  st.read_flag = 1;
  // A result can be taken once: with the state back at 0 a second read answers 33, and
  // Hq_query_active lets the next query run.
  st.state = 0;
  return 0;
}

// A key of 1 or more gives up that query's place; -1 stands for the current query without naming
// it. A current query whose place is already gone answers 32 but is still cleaned up below.
int Hq_release(int32_t key) {
  if (!initialised) return 25;
  int rc = 0;
  if (key >= 1) {
    const int k = Slot_of(key);
    if (k < 0) rc = 32;
    else Free_slot(k);
    if (key != st.key) Remove_file(key);
  }
  if (key != st.key && key != -1) return rc;
  // A running query is only marked: the run loops look for state 4 and stop by themselves, and
  // Hq_start_query then frees the place.
  if (st.state == 1) st.state = 4;
  else if (st.state == 2 || st.state == 3) st.state = 0;
  Remove_file(st.key);
  Gl_putval(Db_getval(syst_flags) & ~64, syst_flags);
  return rc;
}

void Hq_sweep_stale() {
  if (!initialised) return;
  const uint32_t now = Clock_to_secs(nullptr);
  if (st.key != 0 && st.state != 1 && now - st.last_activity >= 60) {
    Remove_file(st.key);
    const int k = Slot_of(st.key);
    // Places still waiting or running have a run_state below 2 and are kept.
    if (k >= 0 && slots[k].run_state >= 2) Free_slot(k);
    if (st.state == 2 || st.state == 3) st.state = 0;
  }
}

void Hq_page_file_name(int32_t key, char* out, int size) { std::snprintf(out, size_t(size), "history-%d.pge", int(key)); }

int Hq_file_client_ok(const char* name, const char* client) {
  if (!name || !client) return 0;
  int key = 0;
  char tail[8] = "";
  // The trailing %7s must read exactly "e", which rejects anything after the extension.
  if (std::sscanf(name, "history-%d.pg%7s", &key, tail) != 2 || std::strcmp(tail, "e") != 0 || key <= 0) return 0;
  char want[64];
  Hq_page_file_name(key, want, sizeof want);
  // Rebuilding the name rejects other spellings of the same number: "history-007.pge" parses as 7
  // but is not "history-7.pge".
  if (std::strcmp(want, name) != 0) return 0;
  if (key == st.key) return std::strcmp(current_client, client) == 0;
  const int k = Slot_of(key);
  return k >= 0 && std::strcmp(slot_client[k], client) == 0;
}

// ---- Runs ----
namespace {

// Writes the page file of the current query (temporary name, then renamed); false on a cancel.
bool Write_page_file() {
  st.total_pages = 0;
  st.pages_done = 0;
  int ldps[601];
  int count = 0;
  for (int k = 0; k < 601 && st.req.ldps[k] != -1; k++) ldps[count++] = st.req.ldps[k];
  for (int k = 0; k < count; k++) {
    int cur;
    st.total_pages += Hist_count_pages(&cur, ldps[k], st.req.start, st.req.stop);
  }
  std::string out;
  static uint8_t page[HIST_PAGE];
  for (int k = 0; k < count; k++) {
    const int n = ldps[k];
    if (n < 1 || n > 600 || Ldp_create(n - 1) == 0) continue;
    if (st.state == 4) return false;
    // A rate code outside 1..7 falls back to code 1, which keeps the table index in range.
    const uint32_t iv = uint32_t(Hist_rate_secs[Ldp_rate(n - 1) >= 1 && Ldp_rate(n - 1) <= 7 ? Ldp_rate(n - 1) : 1]);
    uint32_t from = st.req.start, to = st.req.stop;
    // Walks from the stop time back to the start, so a point's pages land in the file newest
    // first. The guard ends the walk if the page chain does not.
    for (int guard = 0; to > from && guard < 20000; guard++) {
      std::memset(page, 0, sizeof page);
      const int p = Hist_find_page(page, 65534, n, from, to);
      if (!p) break;
      st.pages_done++;
      const Hist_trailer tr = Trailer_get(page + HIST_DATA);
      // Ends the walk at a page with no plausible creation time, or whose oldest sample lies more
      // than an hour before its creation. The sum is 64-bit so that it cannot wrap.
      if (tr.create <= 3600 || uint64_t(tr.oldest) + 3600 < tr.create) break;
      out.append(reinterpret_cast<const char*>(page), HIST_PAGE);
      // Steps to one interval before this page's oldest sample: 1,000,000 at 60 seconds gives
      // 999,940. The test stops the unsigned subtraction from wrapping to a far future time.
      if (tr.oldest <= iv) break;
      to = tr.oldest - iv;
    }
  }
  // With no pages no file is made, yet the run counts as done; false is kept for a cancel.
  if (out.empty()) return true;
  const std::string path = File_path(st.key), tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(out.data(), std::streamsize(out.size()));
    if (!f) {
      Debug_printf("Bad history page file %s\n", tmp.c_str());
      (void)std::remove(tmp.c_str());
      return true;
    }
  }
  // The final name appears only once the data is written, so a request for the file does not meet
  // a half-written one.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) (void)std::remove(tmp.c_str());
  return true;
}

// Sample run: packs the fields of the current query into the result buffer. Answers true when
// the run stopped on a full buffer before the stop time.
bool Collect_samples() {
  const int d = st.req.ldp_index;
  const int F = st.field_size;
  const uint32_t iv = uint32_t(st.req.interval > 0 ? st.req.interval : 5);
  const int rate = Sample_rate_class(int32_t(iv), iv == 900);
  // Samples per average: 3600 seconds at 60 gives 60. A period shorter than the interval gives 0,
  // which means single samples.
  const int c = st.req.avg_period > 0 ? int(st.req.avg_period / int32_t(iv)) : 0;
  // Whole fields that fit behind the key: (32768 - 4) / 3 is 10921 for 3-byte fields.
  int budget = (HQ_RESULT_SIZE - 4) / F;
  const int budget0 = budget;
  for (int k = 0; k < 4; k++) result[k] = uint8_t(uint32_t(st.key) >> (8 * (3 - k)));
  uint8_t* cur = result + 4;
  st.total_pages = 1;
  st.pages_done = 0;
  auto emit = [&](int status, int32_t v) {
    *cur++ = uint8_t(status);
    // Value bytes go high byte first, cut to the field's width: -5 in two bytes is FF FB. Status 0
    // is a full value and 6 an average with gaps; other statuses carry zero bytes.
    for (int k = F - 2; k >= 0; k--) *cur++ = status == 0 || status == 6 ? uint8_t(uint32_t(v) >> (8 * k)) : 0;
    budget--;
    st.pages_done++;
  };
  int64_t sum = 0;
  int valid = 0, countdown = c;
  uint32_t t = st.req.start;
  // As many instants a round as the buffer can still take, up to a whole buffer of single
  // samples: a query walks the page chain once and decodes no instant it cannot store.
  constexpr int Chunk = HQ_RESULT_SIZE / 2;
  static int32_t chunk[Chunk];
  const bool as_stored = Ldp_kind(d) != 2 && Ldp_kind(d) != 15;   // values Hq_format_sample keeps
  auto value = [&](int32_t v) { return as_stored ? v : Hq_format_sample(v, d, st.req.units_mode); };
  bool stopped_full = false;
  while (t <= st.req.stop && budget > 0) {
    if (st.state == 4) break;
    // Instants needed to fill the remaining fields. The average in progress lacks countdown
    // samples, the others c each: 100 fields of 60 with a fresh countdown need 99 x 60 + 60 =
    // 6000.
    const int64_t need = c == 0 ? int64_t(budget) : int64_t(budget - 1) * c + countdown;
    const uint32_t span = uint32_t(need < Chunk ? need : Chunk) - 1;
    const uint32_t chunk_end_max = t + span * iv;
    // A chunk end that wrapped past the 32-bit range is smaller than t, and the stop time is used
    // instead.
    const uint32_t end = chunk_end_max >= t && chunk_end_max < st.req.stop ? chunk_end_max : st.req.stop;
    const int got = Hist_collect_samples(chunk, Chunk, d + 1, rate, t, end);
    if (got <= 0) break;
    for (int k = 0; k < got && budget > 0; k++) {
      const int32_t v = chunk[k];
      st.last_time = t + uint32_t(k) * iv;
      if (c == 0) {
        if (Is_marker(v)) emit(Marker_code(v), 0);
        else emit(0, value(v));
        continue;
      }
      if (!Is_marker(v)) {
        sum += v;
        valid++;
      }
      if (--countdown == 0) {
        // Averages the stored numbers and converts afterwards. Markers count towards the period
        // but not the sum, so a period with gaps gets status 6 and one without any value 7. Sum
        // and countdown carry over from chunk to chunk.
        if (valid > 0) emit(valid == c ? 0 : 6, value(int32_t(sum / valid)));
        else emit(7, 0);
        countdown = c;
        valid = 0;
        sum = 0;
      }
    }
    t = end + iv;
    // Leaves before t, which may have wrapped in the line above, is compared again.
    if (end >= st.req.stop) break;
  }
  // A buffer that fills exactly at the last instant is complete, not cut short.
  if (budget == 0 && st.last_time + iv <= st.req.stop) stopped_full = true;
  st.fields = budget0 - budget;
  st.buffer = result;
  st.length = F * st.fields + 4;
  return stopped_full;
}

}  // namespace

// Does two jobs. With *key 0, or while a query is active, it queues req and writes a new key to
// *key. Otherwise it runs the place *key names, using the request stored there, and returns when
// the run has ended.
int Hq_start_query(const Hq_request* req, int32_t* key, int status_word) {
  if (!initialised) return 25;
  if (Hq_query_active() || *key == 0) {
    int k = -1;
    for (int j = 0; j < 4 && k < 0; j++)
      if (!slots[j].in_use && slots[j].queue_state == 0) k = j;
    if (k < 0) return 26;
    slots[k] = Hq_slot{};
    slots[k].key = next_key;
    slots[k].status_word = status_word;
    slots[k].in_use = 1;
    slots[k].queue_state = 1;
    slots[k].req = *req;
    // The client is recorded when the request is queued, because the run may be started later by
    // another call.
    std::snprintf(slot_client[k], sizeof slot_client[k], "%s", Xml_client_address);
    *key = next_key++;
    return 0;
  }
  const int k = Slot_of(*key);
  if (k < 0) return 32;
  // The previous query's place and file go.
  if (st.key != 0 && st.key != *key) {
    Remove_file(st.key);
    const int old = Slot_of(st.key);
    if (old >= 0) Free_slot(old);
  }
  st = Hq_state{};
  st.key = *key;
  st.read_flag = 0;
  st.status_word = slots[k].status_word;
  st.last_activity = Clock_to_secs(nullptr);
  slots[k].run_state = 1;
  st.req = slots[k].req;
  std::snprintf(current_client, sizeof current_client, "%s", slot_client[k]);
  // Bit 64 of syst_flags is set for the run and remains set after it; Hq_release clears it.
  Gl_putval(Db_getval(syst_flags) | 64, syst_flags);
  if (st.status_word == 0) {
    const int d = st.req.ldp_index;
    if (d < 0 || d >= 600 || Ldp_create(d) == 0) {
      // An unconfigured point is not an error: the query completes with no fields, and a read
      // gives the 4-byte header length.
      st.state = 3;
      st.field_size = 2;
      st.length = 4;
      Set_slot_state(st.key, 3);
      return 0;
    }
    st.value_type = Hist_raw(hist_ldp_param_type, d);
    st.units_code = unit_hooks.units_code ? unit_hooks.units_code(st.value_type, st.req.units_mode) : 0;
    const int w = Unit_type_byte(st.value_type);
    // One status byte plus a value of 1, 2 or 4 bytes, so fields are 2, 3 or 5 bytes long.
    st.field_size = (w == 2 ? 2 : w == 4 ? 4 : 1) + 1;
    // This is the rate the point is logged at, not the spacing asked for, which stays in
    // st.req.interval.
    st.interval = Hist_rate_secs[Ldp_rate(d) >= 1 && Ldp_rate(d) <= 7 ? Ldp_rate(d) : 1];
    st.exponent = Exponent_of(d);
  }
  st.state = 1;
  if (st.status_word != 0) {
    const bool done = Write_page_file();
    if (!done || st.state == 4) {
      Remove_file(st.key);
      st.state = 0;
      Set_slot_state(st.key, 0);
      return 0;
    }
    st.state = 3;
    Set_slot_state(st.key, 3);
    return 0;
  }
  const bool more = Collect_samples();
  if (st.state == 4) {
    st.state = 0;
    Set_slot_state(st.key, 0);
    return 0;
  }
  // State 2 tells the reader that the buffer filled before the stop time; st.last_time holds the
  // last instant taken in.
  st.state = more ? 2 : 3;
  Set_slot_state(st.key, st.state);
  return 0;
}
