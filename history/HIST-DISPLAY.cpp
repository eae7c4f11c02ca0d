// HIST-DISPLAY.cpp -- the data side of the operator interface's history screens: five lines, each
// with the last page the database-interface task answered for it (whose trailer doubles as the
// line's request state) and the samples the screen shows.
//
// Line request state (trailer of the line's page): stamp, start, end (32 bits each), data point
// (16 bits), rate code, status: 0 idle, 1 to be requested, 2 waiting, 3 answered with nothing
// older, 4 answered with older data.
#include <cstring>

#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-NOTICE.h"
#include "history/HIST-INT.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

// Zero means no history screen is up. The other values steer the sample count, the scaling and
// whether answers are drawn at all.
int hist_disp_screen = 0;

namespace {
constexpr int LINES = 5, SAMPLES = 60;
constexpr int ST_IDLE = 0, ST_TO_REQUEST = 1, ST_WAITING = 2;

// The digit runs 0 to 9 and is shared by sample and statistics requests, so sending either kind
// makes an answer still due for the line's earlier request count as stale.
uint8_t seq[LINES] = {};           // sequence digit of each line's request
// Each entry has the layout of a line's trailer but lives outside the page, so asking for
// statistics leaves the request state of the samples alone. Byte 15 is nonzero only while the
// answer is due.
uint8_t stats_req[LINES][16] = {};  // statistics requests

uint8_t* Page(int line) { return Hist_store(hist_disp_page_buf) + size_t(line) * HIST_PAGE; }
uint8_t* State(int line) { return Page(line) + HIST_DATA; }
int Hist_status(int line) { return State(line)[15]; }
void Hist_set_status(int line, int s) { State(line)[15] = uint8_t(s); }

void Set_sample(int line, int k, int32_t v) { Hv_set(hist_disp_sample_buf, line * SAMPLES + k, v); }
void Hist_fill(int line, int from, int to, int32_t v) {
  for (int k = from; k < to; k++) Set_sample(line, k, v);
}

// Data point of a line in the view in use; 0 when it is not a configured data point.
int Line_dp(int line) {
  // Data points count from 1 here while the Ldp_ calls count from 0, hence d - 1. A point whose
  // creation time is 0 is treated like an empty line.
  const int d = Db_getval(hist_disp_dp, line + 1, Db_getval(hist_disp_auto_view) ? 2 : 1);
  return d >= 1 && d <= 600 && Ldp_create(d - 1) != 0 ? d : 0;
}

bool Table_or_graph() { return hist_disp_screen == HIST_SCREEN_TABLE || hist_disp_screen == HIST_SCREEN_GRAPH; }
bool History_screen() { return hist_disp_screen != 0; }
int Samples_shown() {
  if (hist_disp_screen == HIST_SCREEN_TABLE) return 12;
  // The graph's configured count is held within 5 to SAMPLES, because each line owns just SAMPLES
  // slots in the buffer and a larger count would run into the next line.
  const int n = Db_getval(hist_disp_graph_num_of_samples);
  return n < 5 ? 5 : n > SAMPLES ? SAMPLES : n;
}
uint32_t Display_interval() {
  const int r = Db_getval(hist_disp_display_rate);
  // A rate code outside 1 to 11 falls back to entry 3, which keeps the table index in range.
  return uint32_t(Hist_rate_secs[r >= 1 && r <= 11 ? r : 3]);
}
bool Any_waiting() {
  for (int l = 0; l < LINES; l++)
    if (Hist_status(l) == ST_TO_REQUEST || Hist_status(l) == ST_WAITING) return true;
  return false;
}

// Samples shown ten times their stored value.
bool Shown_times_ten(int d) {
  if (Ldp_feeds_tenths(d)) return true;
  return hist_disp_screen == HIST_SCREEN_GRAPH && Ldp_pnum(d - 1) == octl_rtc_current_value && Ldp_arg(d - 1, 1) == 10;
}

// Reads line's samples from its answered page at start, start + i, ... : samples before the
// page's oldest time get `before`, those up to the page's usable end are read, the rest up to
// n get the gap marker. Returns true when the page does not reach `last` (or starts after the
// start), so the line should be asked again.
bool Read_display_line(int line, int d, uint32_t start, uint32_t i, int n, uint32_t last, int rate, int32_t before) {
  const uint8_t* page = Page(line);
  const uint8_t* tr = page + HIST_DATA;
  const uint32_t stamp = Le32(tr), oldest = Le32(tr + 4), newest = Le32(tr + 8);
  // Nothing after the smaller of newest and stamp is read. With oldest 1060, newest 1180, stamp
  // 1300, start 1000, step 60 and last 1240, the sample at 1000 gets `before`, those at 1060 to
  // 1180 are read, 1240 gets the gap marker, and the line is asked again since 1180 < 1240.
  const uint32_t usable = newest < stamp ? newest : stamp;
  bool again = usable < last;
  Hist_reader rd{};
  Hist_reader_init(&rd, tr, page, rate, Ldp_kind(d - 1));
  const bool tens = Shown_times_ten(d);
  for (int k = 0; k < n; k++) {
    const uint32_t t = start + uint32_t(k) * i;
    int32_t v;
    if (t > last || t > usable) {
      v = HIST_NO_VALUE;
    } else if (t < oldest || newest == 0) {
      v = before;
      // Missing older samples ask for another request only when the caller passes HIST_FETCHING. A
      // page answered with nothing older gets HIST_NO_DATA instead, which stops the same question
      // being repeated.
      if (before == HIST_FETCHING) again = true;
    } else {
      Hist_reader_seek(t, &rd);
      v = rd.value;
      // Markers are special values in the same number range, so scaling one would turn it into a
      // false reading.
      if (tens && !Is_marker(v)) v *= 10;
    }
    Set_sample(line, k, v);
  }
  return again;
}

// Header and data of a request of the display to the database-interface task.
void Send_request(int line, int fc, const uint8_t* state16, uint32_t create) {
  Task_msg* m = Hist_wait_buffer(500);
  const int own_unit = unit_type == 82 ? this_74_addr : this_unit_addr;
  const int conn = unit_type == 82 ? this_74_connport : 0;
  seq[line] = uint8_t((seq[line] + 1) % 10);
  Fill_msg(m,
           {.fc = fc, .src = this_unit_addr * 256 + MMIT, .dest = own_unit * 256 + DBIF, .code = line * 10 + seq[line],
            .flags = (conn & 3) << 6 | 3, .answer = 1},
           state16, 16);
  // The data point's creation time follows the 16 state bytes, which makes the 20 bytes of data.
  std::memcpy(m->data + 16, &create, 4);
  m->length = 20;
  Route_task_msg(m);
}
}  // namespace

void Hist_load_display_samples() {
  const int n = Samples_shown();
  const uint32_t i = Display_interval();
  const uint32_t now = Clock_to_secs(nullptr) - 5;
  // A start of 0 means "end at the present": with 12 samples an hour apart, start becomes now -
  // 39600, so the last sample falls on now.
  if (Db_getval(hist_disp_start_time) == 0) Gl_putval(int32_t(now - uint32_t(n - 1) * i), hist_disp_start_time);
  const uint32_t start = uint32_t(Db_getval(hist_disp_start_time));
  // This must come before the subtraction below, which is unsigned and would wrap for a start in
  // the future.
  if (now < start) {
    for (int l = 0; l < LINES; l++) Hist_fill(l, 0, SAMPLES, HIST_NO_DATA);
    return;
  }
  // Last sample time not after now: start 1000, step 60 and now 1150 give 1120.
  const uint32_t end = start + (now - start) / i * i;
  // Taken before the loop below sets waiting lines to idle, as it decides at the end whether to
  // send at once or after the timer.
  const bool waiting = Any_waiting();
  Stop_mmi_timer();
  for (int l = 0; l < LINES; l++)
    if (Hist_status(l) <= ST_WAITING) Hist_set_status(l, ST_IDLE);
  const uint32_t full = start + uint32_t(n - 1) * i;
  const uint32_t last = full < end ? full : end;
  const int rate = Db_getval(hist_disp_display_rate);
  bool any = false;
  for (int l = 0; l < LINES; l++) {
    const int d = Line_dp(l);
    if (d == 0) {
      Hist_fill(l, 0, SAMPLES, HIST_NO_DATA);
      continue;
    }
    const uint8_t* tr = State(l);
    const int st = tr[15], r = tr[14];
    bool request = true;
    // Pending lines were just made idle, so a nonzero status means an answered page. It is reused
    // only for the same data point, with a stamp not before that point's creation, and with a rate
    // code not above the display's or equal to the point's own.
    if (st != ST_IDLE && Le16(tr + 12) == d && Le32(tr) >= Ldp_create(d - 1) && r >= 1 && r <= 12 &&
        (r <= rate || r == Ldp_rate(d - 1))) {
      request = Read_display_line(l, d, start, i, n, last, r, st == 3 ? HIST_NO_DATA : HIST_FETCHING);
    } else {
      Hist_fill(l, 0, n, HIST_FETCHING);
    }
    if (!request) continue;
    uint8_t* s = State(l);
    // The request overwrites the trailer of the old page, so the samples had to be read from it
    // first. The stamp written here is later compared with the one in the answer.
    Put_le32(s, end);
    Put_le32(s + 4, start);
    Put_le32(s + 8, last);
    Put_le16(s + 12, uint32_t(d));
    s[14] = uint8_t(rate);
    s[15] = ST_TO_REQUEST;
    any = true;
  }
  if (!any) return;
  Show_message_phrase(MPH_Reading_history_data);
  // If requests were already out, the new ones stay at "to be requested" and the timer is started
  // instead of sending now.
  if (waiting) Start_mmi_timer_1s();
  else Hist_request_samples();
}

void Hist_request_samples() {
  for (int l = 0; l < LINES; l++) {
    if (Hist_status(l) != ST_TO_REQUEST) continue;
    const int d = Le16(State(l) + 12);
    // Set before the trailer is copied, so the request goes out with status 2 and a second call
    // does not send it again.
    Hist_set_status(l, ST_WAITING);
    uint8_t state[16];
    std::memcpy(state, State(l), 16);
    Send_request(l, 900, state, d >= 1 && d <= 600 ? Ldp_create(d - 1) : 0);
  }
}

void Hist_display_refresh_tick() {
  if (!Db_getval(hist_disp_sampling_realtime) || !Table_or_graph()) return;
  const uint32_t i = Display_interval();
  const uint32_t step = i < 3600 ? i : 3600;
  const uint32_t c = Clock_to_secs(nullptr) - (i * uint32_t(Samples_shown() - 1) + 5);
  if (int32_t(c - c % step) != Db_getval(hist_disp_start_time)) {
    // Zero makes Hist_load_display_samples work out a fresh start from the clock.
    Gl_putval(0, hist_disp_start_time);
    current_screen.update = 4;
  }
}

int Hist_display_step(Task_msg* msg) {
  const int line = msg->code / 10, digit = msg->code % 10;
  bool taken = false;
  if (line < LINES && msg->length == HIST_PAGE && digit == seq[line]) {
    const uint8_t* a = msg->data + HIST_DATA;
    const int d = Line_dp(line);
    // The answer must repeat the stamp of the pending request, and its data point must still be
    // the one the line shows; the view may have changed since.
    if (Le32(a) == Le32(State(line)) && Hist_status(line) == ST_WAITING && a[14] >= 1 && a[14] <= 11 && d != 0 &&
        Le16(a + 12) == d) {
      // The copy includes the trailer, so the answer's own status replaces "waiting" and the line
      // stops counting in Any_waiting.
      std::memcpy(Page(line), msg->data, HIST_PAGE);
      taken = true;
    }
  }
  if (taken) {
    if (Table_or_graph()) {
      if (!Any_waiting()) Set_message_timeout(0);
      const int n = Samples_shown();
      if (Hist_status(line) == 0) {
        Hist_fill(line, 0, n, HIST_NO_VALUE);
      } else {
        const uint32_t i = Display_interval();
        const uint32_t start = uint32_t(Db_getval(hist_disp_start_time));
        const uint32_t now = Clock_to_secs(nullptr) - 5;
        const uint32_t aligned = now >= start ? start + (now - start) / i * i : start;
        const uint32_t full = start + uint32_t(n - 1) * i;
        // The result is ignored, so an answer never triggers a new request here, and samples older
        // than the page show as no data rather than as being fetched.
        Read_display_line(line, Line_dp(line), start, i, n, full < aligned ? full : aligned, msg->data[HIST_DATA + 14],
                  HIST_NO_DATA);
      }
    }
  } else if (line >= LINES || msg->length != HIST_PAGE) {
    // Not an answer of this display: every line is given up.
    for (int l = 0; l < LINES; l++) {
      if (Hist_status(l) == 0) continue;
      Hist_set_status(l, 0);
      Hist_fill(l, 0, SAMPLES, HIST_NO_VALUE);
    }
    if (History_screen()) Show_message_phrase(MPH_Operation_Failed);
  }
  // Returns 0 while a line is still to be requested or waiting, 3 once none is.
  return Any_waiting() ? 0 : 3;
}

void Hist_request_stats() {
  const uint32_t now = Clock_to_secs(nullptr);
  const uint32_t start = uint32_t(Db_getval(hist_disp_start_time));
  for (int l = 0; l < LINES; l++) {
    uint8_t* q = stats_req[l];
    std::memset(q, 0, 16);
    const int d = Line_dp(l);
    if (d == 0) {
      Hist_fill(l, 0, 3, HIST_NO_DATA);
      continue;
    }
    Put_le32(q, now);
    Put_le32(q + 4, start);
    // The statistics cover one day, 86400 seconds from the start of the display, and their three
    // values go into samples 0 to 2 of the line.
    Put_le32(q + 8, start + 86400);
    Put_le16(q + 12, uint32_t(d));
    q[15] = ST_WAITING;
    Hist_fill(l, 0, 3, HIST_FETCHING);
  }
  bool any = false;
  // Every request is marked waiting before the first is sent, so an early answer cannot look like
  // the last one.
  for (int l = 0; l < LINES; l++) any = any || stats_req[l][15] == ST_WAITING;
  if (!any) return;
  Show_message_phrase(MPH_Reading_history_data);
  for (int l = 0; l < LINES; l++)
    if (stats_req[l][15] == ST_WAITING) {
      const int d = Le16(stats_req[l] + 12);
      Send_request(l, 901, stats_req[l], Ldp_create(d - 1));
    }
}

int Hist_stats_all_on_off() {
  bool any = false;
  for (int l = 0; l < LINES; l++) {
    const int d = Line_dp(l);
    if (d == 0) continue;
    const int node = Ldp_node(d - 1);
    // One configured line on another node decides the result; with no configured line it is 0 too.
    if (node != 0 && node != 1) return 0;
    any = true;
  }
  return any ? 1 : 0;
}

void Hist_handle_remote_reply(Task_msg* msg) {
  const int line = msg->code / 10, digit = msg->code % 10;
  if (msg->length == 28 && line < LINES) {
    const uint8_t* a = msg->data;
    const uint8_t* q = stats_req[line];
    // The first 14 bytes are stamp, start, end and data point. Rate and status are left out of the
    // comparison because the answer uses byte 15 for its own result.
    if (digit != seq[line] || q[15] != ST_WAITING || std::memcmp(a, q, 14) != 0) return;   // a stale answer
    stats_req[line][15] = 0;
    bool waiting = false;
    for (int l = 0; l < LINES; l++) waiting = waiting || stats_req[l][15] == ST_WAITING;
    if (!waiting) Set_message_timeout(0);
    // Three 32-bit values follow the 16-byte header, which gives the length of 28 tested above. A
    // status of 0 puts the gap marker in all three.
    for (int k = 0; k < 3; k++) Set_sample(line, k, a[15] == 0 ? HIST_NO_VALUE : int32_t(Le32(a + 16 + 4 * k)));
    return;
  }
  // A wrong length or line number cannot be matched to a request, so the statistics of all lines
  // are given up.
  for (int l = 0; l < LINES; l++) {
    Hist_fill(l, 0, 3, HIST_NO_VALUE);
    stats_req[l][15] = 0;
  }
  Show_message_phrase(MPH_Operation_Failed);
}

// Resets only the variables of this module; the pages and their trailers in the history store keep
// their contents.
void Hist_display_test_reset() {
  std::memset(seq, 0, sizeof seq);
  std::memset(stats_req, 0, sizeof stats_req);
  hist_disp_screen = 0;
}
