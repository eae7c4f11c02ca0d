// The clock task RTIM: once a second it publishes the firmware clock into the database, keeps the
// on-seconds count that never jumps, shifts stored time stamps when the clock is set, runs the
// minute statistics and, in run mode 74, sends the time to the networked nodes, the networked
// controllers and the remote user connections. It also takes the time-set message 790.
#include <cstdio>
#include <cstring>

#include "kernel/KERN-TASK.h"
#include "kernel/KERN-SMON.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/SMON-PRIV.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-NOTICE.h"

// Rtim_task drives the work: the first MSG_INITIALIZE starts the timer, a MSG_TIMER runs
// Update_clock and then whatever job is due, and a time-set message goes to Handle_time_set. They
// share the single state S, whose due times count in on_sec rather than clock time, so setting the
// clock does not by itself make a job due. The daylight-saving check and Ntp_adjust do not touch
// the clock; they send a time-set message to RTIM, so the clock, the stored stamps and the
// daylight flag change together in one task.
int g_bTimeChanged = 0;

namespace {

// Due time of a job that is not scheduled. on_sec would need about 68 years to reach it, so the on
// >= tests stay false.
constexpr uint32_t kNever = 2147483646u;

// The next_ fields are due times in on_sec units. Of next_node and next_ctrl at most one is
// scheduled at a time, and the timer code relies on that to see which send comes next.
struct Rtim_state {
  int clock_state = 1;      // 1 start, 0 normal, 2 resynchronisation requested
  int adjusted = 1;
  uint32_t last_secs = 0;
  int64_t offset = 0;       // tot_sec - on_sec at the last adjustment
  uint32_t next_minute = kNever;
  uint32_t next_conn = kNever;
  uint32_t next_node = kNever;
  uint32_t next_ctrl = kNever;
  int init_count = 0;
  uint8_t bcast_node = 0;
  uint32_t timer_id = 0;
  int timer_created = 0;
  int node_time_enabled = 1;
  int dst_countdown = 5;
  uint8_t month_len[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  Rtim_clock_values v{};
};
Rtim_state S;

// Takes a pool-0 buffer, waiting ticks between tries; nullptr (with a debug line) after the
// bounded number of tries.
Task_msg* Wait_buffer(int ticks, const char* who) {
  Task_msg* m = nullptr;
  for (int i = 0; i < BUFFER_WAIT_TRIES; ++i) {
    if (Get_buffer(0, &m)) return m;
    Task_delay(0, 0, ticks);
  }
  Debug_printf("ERROR: %s: no message buffer, message dropped\n", who);
  return nullptr;
}

// The 12 data bytes of a time message: the clock record and 4 further bytes (zero).
void Time_bytes(const Clock_rec& rec, uint8_t out[12]) {
  Clock_to_bytes(rec, out);
  std::memset(out + 8, 0, 4);
}

// Holiday ranges: today is in [start, end] of one year.
bool In_holiday_range(int month, int day, int sm, int sd, int em, int ed) {
  if (sm > em) return false;
  if (month > sm && month < em) return true;
  // A range within one month needs both day bounds, so it is settled before the next two tests.
  // Otherwise the 10th to the 12th would also match the 20th through the start-month test.
  if (sm == em) return month == sm && day >= sd && day <= ed;
  if (month == sm) return day >= sd;
  if (month == em) return day <= ed;
  return false;
}

// Fills S.v and the database from the same record, so tasks reading the database and code using
// S.v agree. At 14:05:00 time is 1405, day_min 845 and day_sec 50700.
void Publish_values(const Clock_rec& c, uint32_t t) {
  Rtim_clock_values& v = S.v;
  v.year = int(c.century) * 100 + c.year;
  v.month = c.month;
  v.day = c.day;
  v.dow = c.weekday;
  v.time = c.hour * 100 + c.minute;
  v.day_min = c.hour * 60 + c.minute;
  v.day_sec = c.hour * 3600 + c.minute * 60 + c.second;
  v.min_sec = c.second;
  v.tot_sec = t;
  Sdb_set(SPN(syst_current_year), v.year);
  Sdb_set(SPN(syst_current_month), v.month);
  Sdb_set(SPN(syst_current_day), v.day);
  Sdb_set(SPN(syst_current_dow), v.dow);
  Sdb_set(SPN(syst_current_time), v.time);
  Sdb_set(SPN(syst_current_day_min), v.day_min);
  Sdb_set(SPN(syst_current_day_sec), v.day_sec);
  Sdb_set(SPN(syst_current_min_sec), v.min_sec);
  Sdb_set(SPN(syst_current_tot_sec), int32_t(v.tot_sec));
}

void Set_on_sec(uint32_t on) {
  S.v.on_sec = on;
  Sdb_set(SPN(syst_current_on_sec), int32_t(on));
}

// Moves stored stamps by the same amount as the clock, so the time elapsed since them stays right:
// a stamp of 5000 read at 5100 becomes 8600 read at 8700 after a shift of 3600. A zero stamp is
// left at zero rather than turned into a time.
void Shift_time_stamps(int64_t delta) {
  int n = Sdb_count(SPN(digi_last_change));
  for (int i = 1; i <= n && i <= 255; ++i) {
    int32_t v = Sdb_get(SPN(digi_last_change), i);
    if (v != 0) Sdb_set(SPN(digi_last_change), int32_t(v + delta), i);
  }
  n = Sdb_count(SPN(cal_last_change));
  for (int i = 1; i <= n && i <= 96; ++i) {
    int32_t v = Sdb_get(SPN(cal_last_change), i);
    if (v != 0) Sdb_set(SPN(cal_last_change), int32_t(v + delta), i);
  }
  if (!Unit_type_is_82()) {
    Sdb_set(SPN(mis_ro_next_end_of_delay), 0);
    n = Sdb_count(SPN(mis_ro_end_of_delay));
    for (int i = 1; i <= n && i <= 64; ++i) {
      int32_t v = Sdb_get(SPN(mis_ro_end_of_delay), i);
      if (v != 0) Sdb_put(SPN(mis_ro_end_of_delay), int32_t(v + delta), i);
    }
  }
}

// Bits 8 to 15 stand for holidays 1 to 8, bits 0 to 6 for the weekday with 7 mapped to 0. The
// weekday bit is set just when no holiday applies: holidays 1 and 3 together give 0x0500, an
// ordinary weekday 3 gives 0x0008.
uint16_t Compute_bit_day(const Clock_rec& c) {
  uint16_t bits = 0;
  for (int h = 1; h <= 8; ++h) {
    if (Sdb_get(SPN(syst_hol_config), h) == 0) continue;
    if (In_holiday_range(c.month, c.day, Sdb_get(SPN(syst_hol_start_month), h), Sdb_get(SPN(syst_hol_start_day), h),
                         Sdb_get(SPN(syst_hol_end_month), h), Sdb_get(SPN(syst_hol_end_day), h)))
      bits = uint16_t(bits | (1u << (8 + h - 1)));
  }
  if (bits == 0) bits = uint16_t(1u << (c.weekday % 7));
  return bits;
}

void Send_midnight_time(const Clock_rec& c) {
  Task_msg* m = Wait_buffer(5, "RTIM midnight time");
  if (!m) return;
  uint8_t data[12];
  Time_bytes(c, data);
  Fill_task_msg(m, FC_TIME_SET, uint16_t(this_74_addr * 256 + RTIM), uint16_t(200 * 256 + RTIM), 0, 1, 0, 2, data, 12);
  Route_task_msg(m);
}

// Today's opening and closing times: those of the holiday in force, else of the weekday.
void Opening_times(int* open, int* close) {
  int bits = S.v.bit_day;
  // The lowest-numbered holiday wins when several overlap, whereas Holiday_weekday_byte falls back
  // to the weekday in that case.
  for (int h = 1; h <= 8; ++h) {
    if (bits & (1 << (8 + h - 1))) {
      *open = Sdb_get(SPN(syst_hol_open_time), h);
      *close = Sdb_get(SPN(syst_hol_close_time), h);
      return;
    }
  }
  *open = Sdb_get(SPN(syst_building_hours_open), S.v.dow);
  *close = Sdb_get(SPN(syst_building_hours_close), S.v.dow);
}

// The low byte holds the day code and the bytes above it the hhmm time: 14:05 on holiday 2 is 1405
// * 256 + 8 = 359688.
int Time_of_day_value() { return S.v.time * 256 + Holiday_weekday_byte(S.v.bit_day); }

void Stat_copy_day(const char* family) {
  char name[64];
  auto pn = [&](const char* field) {
    std::snprintf(name, sizeof name, "%s_%s", family, field);
    return Sdb_pnum(name);
  };
  int rt_today = pn("runtime_today"), rt_yday = pn("runtime_yesterday");
  int cy_today = pn("cyc_today"), cy_yday = pn("cyc_yesterday");
  int size_rt = 0, size_ry = 0;
  uint8_t* a = Sdb_bytes(rt_today, &size_rt);
  uint8_t* b = Sdb_bytes(rt_yday, &size_ry);
  // Yesterday is overwritten when both arrays have the same byte size, since the copy is a plain
  // memcpy. Today is cleared even if no copy was made, so the new day starts from zero.
  if (a && b && size_rt == size_ry) {
    std::memcpy(b, a, size_t(size_rt));
    std::memset(a, 0, size_t(size_rt));
  } else if (a) {
    std::memset(a, 0, size_t(size_rt));
  }
  int size_c = 0, size_cy = 0;
  uint8_t* c = Sdb_bytes(cy_today, &size_c);
  uint8_t* d = Sdb_bytes(cy_yday, &size_cy);
  if (c && d && size_c == size_cy) std::memcpy(d, c, size_t(size_c));
  if (c) std::memset(c, 0, size_t(size_c));
}

// One minute of run time for element i (1-based flat index) of a statistics family.
void Stat_count_minute(int today, int total, int maint, int i) {
  int32_t v = Sdb_get(today, i);
  // 1440 is the number of minutes in a day. The cap holds for today's count alone; the total and
  // maintenance counts go on.
  if (v < 1440) Sdb_set(today, v + 1, i);
  if (total > 0) Sdb_set(total, Sdb_get(total, i) + 1, i);
  if (maint > 0) Sdb_set(maint, Sdb_get(maint, i) + 1, i);
}

// Adds one minute to element k (0-based, over all elements) of a family's counters; today's
// count is kept below 1440.
void Stat_flat_increment(int today, int total, int maint, int k) {
  auto bump = [](int pnum, int k, bool cap) {
    int size = 0;
    uint8_t* p = Sdb_bytes(pnum, &size);
    int n = Sdb_count(pnum);
    if (!p || n <= 0 || k >= n) return;
    // The element width comes from the array itself, and the value is read and written low byte
    // first. A two-byte element FF 00 is 255 and becomes 00 01.
    int es = size / n;
    uint8_t* e = p + k * es;
    uint32_t v = 0;
    for (int b = 0; b < es && b < 4; ++b) v |= uint32_t(e[b]) << (8 * b);
    if (cap && v >= 1440) return;
    ++v;
    for (int b = 0; b < es && b < 4; ++b) e[b] = uint8_t(v >> (8 * b));
  };
  bump(today, k, true);
  bump(total, k, false);
  bump(maint, k, false);
}

// Counts a minute for every element of a family whose state value is "on".
void Stat_count_flat(const char* family, int state_pnum, bool (*on)(int32_t)) {
  char name[64];
  std::snprintf(name, sizeof name, "%s_runtime_today", family);
  int today = Sdb_pnum(name);
  std::snprintf(name, sizeof name, "%s_total_runtime", family);
  int total = Sdb_pnum(name);
  std::snprintf(name, sizeof name, "%s_maint_mins", family);
  int maint = Sdb_pnum(name);
  int n_state = Sdb_count(state_pnum);
  int n_today = Sdb_count(today);
  int n = n_state < n_today ? n_state : n_today;
  int sz_s = 0;
  uint8_t* st = Sdb_bytes(state_pnum, &sz_s);
  // This must stay ahead of the division below: n is the smaller of the two counts, so a state
  // count of zero returns here.
  if (!st || n <= 0) return;
  int esize = sz_s / n_state;
  for (int k = 0; k < n; ++k) {
    int32_t v = st[k * esize];
    // Elements of two bytes or more are read as a signed 16-bit value from their low two bytes;
    // one-byte elements are read unsigned.
    if (esize >= 2) v = int16_t(st[k * esize] | (st[k * esize + 1] << 8));
    if (on(v)) Stat_flat_increment(today, total, maint, k);
  }
}

}  // namespace

Rtim_clock_values Rtim_current_values() { return S.v; }

// Gives 0 to 6 for a weekday, with 7 mapped to 0, and 7 to 14 when exactly one holiday bit is set.
// With two or more holidays no single code fits, so the weekday is used. That weekday comes from
// S.v, so Update_clock must have run first.
int Holiday_weekday_byte(uint16_t bit_day) {
  int count = 0, which = 0;
  for (int h = 1; h <= 8; ++h)
    if (bit_day & (1u << (8 + h - 1))) {
      ++count;
      which = h;
    }
  if (count == 1) return which + 6;
  return S.v.dow % 7;
}

void Rtim_reset_state() {
  S = Rtim_state{};
  g_bTimeChanged = 0;
}

void Enable_time_to_nodes(int flag) { S.node_time_enabled = flag; }

void Request_clock_resync() {
  // Just the normal state is changed. Overwriting the start state 1 would send the next
  // Update_clock down the jump path, before offset had been given a first value.
  if (S.clock_state == 0) S.clock_state = 2;
  if (Msg_db_started) {
    int size = 0;
    uint8_t* p = Sdb_bytes(SPN(octl_generic_timestamp), &size);
    if (p) std::memset(p, 0, size_t(size));
  }
}

// Advances on_sec by the clock difference in normal running, or by step when the clock has jumped.
// step is 1 from the timer and 0 when the call does not stand for a passing second, as at
// initialisation or after a time set.
void Update_clock(int step) {
  Clock_rec c{};
  Win_read_clock(&c);
  uint32_t t = Clock_to_secs(&c);
  Publish_values(c, t);
  bool jump = false;
  if (S.clock_state == 0) {
    int64_t d = int64_t(t) - int64_t(S.last_secs);
    // A gap of up to 30 seconds counts as a late timer and is added to on_sec. A larger gap, or a
    // clock that went backwards, counts as a jump.
    if (d >= 0 && d <= 30)
      Set_on_sec(uint32_t(S.v.on_sec + d));
    else
      jump = true;
  } else if (S.clock_state == 1) {
    S.clock_state = 0;
    S.adjusted = 1;
    Set_on_sec(uint32_t(step));
    S.offset = int64_t(t) - step;
  } else {
    // State 2 takes the jump path whatever the difference. A clock set forward by 10 seconds would
    // otherwise pass as elapsed time and leave the stamps unshifted.
    jump = true;
  }
  if (jump) {
    S.clock_state = 0;
    S.adjusted = 1;
    if (step) Set_on_sec(S.v.on_sec + uint32_t(step));
    // What changed between clock and on_sec is how far the clock was moved. With offset 10000 and
    // on_sec 500, a tick that finds t = 14101 makes on_sec 501 and delta 14101 - 501 - 10000 =
    // 3600.
    int64_t delta = (int64_t(t) - int64_t(S.v.on_sec)) - S.offset;
    if (delta != 0) {
      S.offset += delta;
      Shift_time_stamps(delta);
    }
  }
  S.last_secs = t;
  S.v.bit_day = Compute_bit_day(c);
  Sdb_set(SPN(syst_current_bit_day), S.v.bit_day);
  if (S.v.day_sec == 0) {
    if (this_unit_addr == 0) {
      Refresh_store_name();
      Send_midnight_time(c);
    }
    Refresh_controller_name();
  }
}

void Rtim_minute() {
  if (Sdb_get(SPN(syst_io_network_status)) == 255) Msg_lower_failure_runs(4);
  // The day is compared with the stored one instead of testing for midnight, so the change is
  // caught by the next minute run, whatever the time. It comes before the counting, so that minute
  // goes to the new day.
  if (S.v.day != Sdb_get(SPN(syst_stat_day))) {
    Stat_copy_day("digi_stat");
    Stat_copy_day("lite_pstat");
    Stat_copy_day("lite_cstat");
    Stat_copy_day("lite_zstat");
    Stat_copy_day("anlg_stat");
    int sa = 0, sy = 0;
    uint8_t* a = Sdb_bytes(SPN(anlg_stat_avg_today), &sa);
    uint8_t* y = Sdb_bytes(SPN(anlg_stat_avg_yesterday), &sy);
    if (a && y && sa == sy) std::memcpy(y, a, size_t(sa));
    // Clearing the sample count is enough to restart the average. The next sample has n = 1, so
    // the old average is weighted by n - 1 = 0 and drops out.
    uint8_t* n = Sdb_bytes(SPN(anlg_stat_avgtime_today), &sa);
    if (n) std::memset(n, 0, size_t(sa));
    Sdb_set(SPN(syst_stat_day), S.v.day);
  }
  // Digital points that are on.
  {
    int n = Sdb_count(SPN(digi_current_value));
    for (int i = 1; i <= n && i <= 255; ++i)
      if (Sdb_get(SPN(digi_current_value), i) != 0)
        Stat_count_minute(SPN(digi_stat_runtime_today), SPN(digi_stat_total_runtime), SPN(digi_stat_maint_mins), i);
  }
  // Circuits with a control analog point whose state is "Thermostat Cutin".
  for (int sg = 1; sg <= 12; ++sg) {
    for (int ct = 1; ct <= 99; ++ct) {
      int32_t pt = Sdb_get(SPN(rfct_temp_cntl_vo), sg, ct);
      if (pt <= 0 || Sdb_get(SPN(rfct_algo_status), sg, ct) != 0) continue;
      int32_t rt = Sdb_get(SPN(anlg_stat_runtime_today), pt);
      // After 1440 counted minutes the point is skipped altogether, so its average stops as well.
      if (rt >= 1440) continue;
      float cur = Sdb_getf(SPN(anlg_current_value), pt);
      if (cur != 0.0f) {
        Sdb_set(SPN(anlg_stat_runtime_today), rt + 1, pt);
        Sdb_set(SPN(anlg_stat_total_runtime), Sdb_get(SPN(anlg_stat_total_runtime), pt) + 1, pt);
      }
      int32_t n = Sdb_get(SPN(anlg_stat_avgtime_today), pt) + 1;
      Sdb_set(SPN(anlg_stat_avgtime_today), n, pt);
      float avg = Sdb_getf(SPN(anlg_stat_avg_today), pt);
      // Running mean without stored samples: n = 4, old average 10 and current value 14 give (3 *
      // 10 + 14) / 4 = 11. Zero readings count too, though they add no run time.
      Sdb_setf(SPN(anlg_stat_avg_today), ((float(n) - 1.0f) * avg + cur) / float(n), pt);
    }
  }
  Stat_count_flat("lite_pstat", SPN(lite_powerlink_state), [](int32_t v) { return v != 0; });
  Stat_count_flat("lite_cstat", SPN(lite_cutler_state), [](int32_t v) { return v != 0; });
  Stat_count_flat("lite_zstat", SPN(lite_zone_status),
                  [](int32_t v) { return v == 0 || v == 2 || v == 4 || v == 5 || v == 6 || v == 7; });
}

void Send_time_to_nodes() {
  if (Sdb_get(SPN(refr_num_of_sctn_groups)) < 1 || !S.node_time_enabled) return;
  if (Sdb_get(SPN(syst_io_network_status)) != 255) return;
  int size = 0;
  uint8_t* addrs = Sdb_bytes(SPN(rf16_addr), &size);
  bool any = false;
  // One non-zero address byte is enough, because the time goes out as a single broadcast rather
  // than node by node.
  for (int i = 0; addrs && i < size; ++i)
    if (addrs[i]) {
      any = true;
      break;
    }
  if (!any) return;
  uint8_t rec[OCTL_MAX_PAYLOAD];
  int len = Append_octl_long(rec, 0, 4, 165, Time_of_day_value());
  Send_octl_all(uint16_t(S.bcast_node * 256 + 1), rec, uint8_t(len), uint16_t(S.bcast_node * 256 + RTIM));
}

void Send_time_to_controllers() {
  if (Sdb_get(SPN(syst_io_network_status)) != 255) return;
  int n = Sdb_get(SPN(hvac_num_of_ahu));
  bool any = false;
  for (int u = 1; u <= n; ++u)
    if (Sdb_get(SPN(hvac_cntl_mthd), u) == 2) {
      any = true;
      break;
    }
  if (!any) return;
  int open = 0, close = 0;
  Opening_times(&open, &close);
  uint8_t rec[OCTL_MAX_PAYLOAD];
  // Opening time in the upper 16 bits, closing time in the lower: 800 and 2100 give 0x03200834.
  // The shift is done unsigned to keep it clear of the sign bit.
  int len = Append_octl_long(rec, 0, 5, 243, int32_t((uint32_t(open & 0xFFFF) << 16) | uint32_t(close & 0xFFFF)));
  // Appended behind the first record by passing len on, so both travel in one message.
  len = Append_octl_long(rec, len, 5, 165, Time_of_day_value());
  Send_task_msg_bcast(uint16_t(S.bcast_node * 256 + 1), rec, uint8_t(len), uint16_t(S.bcast_node * 256 + RTIM),
                      FC_NODE_RT);
}

// A null rec sends the present time. Handle_time_set passes its own record so that the fall-back
// mark in the hour reaches the receivers.
void Send_time_to_connections(const Clock_rec* rec) {
  if (Unit_type_is_82() || Sdb_get(SPN(syst_num_of_connected_units)) < 2) return;
  Clock_rec c{};
  if (rec)
    c = *rec;
  else
    Win_read_clock(&c);
  uint8_t data[12];
  Time_bytes(c, data);
  Send_to_user_connections(FC_TIME_SET, data, 65535, RTIM, RTIM);
}

// Just posts a message, so the clock work runs inside the task and S is not changed from the
// timer's context.
void Rtim_timer_callback(uint32_t timer_id) { Send_timer_msg(timer_id, RTIM, 3); }

// The timer is created once; a failed creation leaves timer_created at 0, so Restart_rtim_timer
// then does nothing.
void Create_rtim_timer() {
  if (!S.timer_created) {
    if (Create_timer(&S.timer_id, 0, Rtim_timer_callback, 0, "RTIM") != 0) return;
    S.timer_created = 1;
  }
  Start_timer(S.timer_id, 10);
}

void Restart_rtim_timer() {
  if (S.timer_created) Start_timer(S.timer_id, 10);
}

namespace {

void Handle_time_set(Task_msg* msg) {
  if (msg->length < 8) return;
  Clock_rec rec{};
  Clock_from_bytes(msg->data, rec);
  // An hour of 100 or more marks a fall-back time: 101 means 01:00 after the change. The mark must
  // come off before the record is checked and set.
  bool fall_back = rec.hour >= 100;
  if (fall_back) rec.hour = uint8_t(rec.hour - 100);
  bool notice = false;
  if (!Unit_type_is_82()) {
    if (Set_clock(&rec)) {
      Clock_rec now{};
      Win_read_clock(&now);
      // Makes the Update_clock(0) below take the jump path, which shifts the stored stamps by the
      // amount the clock moved.
      Request_clock_resync();
      if (fall_back) now.hour = uint8_t(now.hour + 100);
      Send_time_to_connections(&now);
      if ((msg->source & 0xFF) == SMON) notice = true;
      // Code 0 marks a message not yet passed on. The copy carries code 1, so a receiver running
      // this same handler does not forward it again.
      if (msg->code == 0) {
        Task_msg* fwd = Wait_buffer(1, "RTIM time forward");
        if (fwd) {
          std::memcpy(fwd, msg, MSG_HEADER_SIZE + (msg->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : msg->length));
          fwd->code = 1;
          fwd->source = uint16_t(this_74_addr * 256 + RTIM);
          fwd->destination = uint16_t(200 * 256 + RTIM);
          Route_task_msg(fwd);
        }
      }
      // The rule cannot be asked here. With fb_time 200 the new time 01:00 lies before the change,
      // so Update_dst_flag would switch daylight time back on and Send_dst_update would find
      // another fall-back due.
      if (fall_back)
        Db_set_dst_active(0);
      else
        Update_dst_flag();
    }
  } else if (Check_clock(&rec)) {
    int64_t old = Clock_offset_secs();
    Set_clock_offset_secs(0);
    Win_set_clock(&rec);
    // A repeated time that leaves the offset as it was asks for no resynchronisation, so the
    // stamps are left alone.
    if (Clock_offset_secs() != old) Request_clock_resync();
  }
  Update_clock(0);
  g_bTimeChanged = 1;
  if (notice) {
    if (msg->sub_address != 0)
      Debug_printf("Got spring forward update\n");
    else
      Debug_printf("Got fall back update\n");
    Show_notice(FPH_Daylight_Saving, Get_phrase(msg->sub_address == 1 ? FPH_Spring_Forward : FPH_Fall_Back), "");
  }
}

}  // namespace

// The task releases the message at the bottom for every type, so the handlers may read or copy it
// but must not release it or keep a pointer to it.
int Rtim_task(Task_msg* msg) {
  if (!msg) return 0;
  Stamp_task_entry(RTIM);
  switch (msg->type) {
    case MSG_INITIALIZE:
      ++S.init_count;
      if (S.init_count == 1) {
        Update_clock(0);
        S.bcast_node = msg->data[0];
        S.next_minute = S.v.on_sec + 15;
        if (!Unit_type_is_82()) S.next_conn = S.v.on_sec + 45;
        // Update_clock set adjusted on its start path. The due times have just been chosen here,
        // so the first tick need not choose them again.
        S.adjusted = 0;
        Create_rtim_timer();
      } else if (S.init_count == 2 && !Unit_type_is_82()) {
        S.next_node = S.v.on_sec + 30;
      }
      break;
    case MSG_TIMER: {
      // Must come first: it advances on_sec, which the due times are compared with, and sets
      // adjusted if the clock jumped.
      Update_clock(1);
      uint32_t on = S.v.on_sec;
      if (S.adjusted) {
        S.adjusted = 0;
        S.next_minute = on + 15;
        if (!Unit_type_is_82()) {
          S.next_conn = on + 45;
          if (S.init_count >= 2) {
            // After an adjustment the alternation keeps its place: if the controllers were next
            // they stay next, otherwise the nodes are, in both cases 30 seconds from now.
            if (S.next_ctrl == kNever) {
              S.next_node = on + 30;
            } else {
              S.next_ctrl = on + 30;
              S.next_node = kNever;
            }
          }
        }
      } else {
        if (on >= S.next_minute) {
          Rtim_minute();
          S.next_minute = on + 60;
        }
        if (!Unit_type_is_82()) {
          if (on >= S.next_conn) {
            Send_time_to_connections(nullptr);
            S.next_conn = on + 180;
          }
          // Nodes and controllers take turns: a node send at on_sec 1000 sets the controller send
          // for 1030, which sets the next node send for 1360. A full round is 360 seconds.
          if (on >= S.next_node) {
            Send_time_to_nodes();
            S.next_node = kNever;
            S.next_ctrl = on + 30;
          } else if (on >= S.next_ctrl) {
            Send_time_to_controllers();
            S.next_node = on + 330;
            S.next_ctrl = kNever;
          }
        }
      }
      Restart_rtim_timer();
      break;
    }
    case MSG_TASK:
      if (msg->function_code == FC_TIME_SET && msg->answer_code != ANSWER_NO_RECEIVER) Handle_time_set(msg);
      break;
    default:
      break;
  }
  Release_buffer(msg, RTIM);
  return 0;
}

// ---- Daylight-saving change messages ----

void Dst_update_check() {
  if (Sdb_get(SPN(ethe_ntp)) != 0) return;
  // The rule is looked at on one call in five. After a non-zero result, either a message sent or
  // the rule disabled, 70 calls pass, which gives the message time to change the active flag
  // before the next look.
  if (--S.dst_countdown > 0) return;
  S.dst_countdown = 5;
  if (Send_dst_update() != 0) S.dst_countdown = 70;
}

namespace {

bool Rule_day_matches(const Clock_rec& c, int rule_day, int rule_week, int rule_time, int month_len) {
  if (c.weekday != rule_day) return false;
  int week = (c.day - 1) / 7 + 1;
  if (rule_week == 5) {
    // Week 5 means the last such weekday: in a 31-day month day 25 qualifies because 32 is past
    // the end, while day 24 does not.
    if (c.day + 7 <= month_len) return false;
  } else if (week != rule_week) {
    return false;
  }
  // Any later time on the same day matches too, so the exact minute need not be hit. The caller's
  // test of the active flag prevents a second change once the first has taken effect.
  return c.hour * 100 + c.minute >= rule_time;
}

int Send_dst_message(Clock_rec c, int sub, int phrase, const char* text) {
  Task_msg* m = nullptr;
  for (int i = 0; i < BUFFER_WAIT_TRIES; ++i) {
    if (Get_buffer(0, &m)) break;
    m = nullptr;
    Task_delay(0, 0, 5);
  }
  if (!m) {
    Debug_printf("ERROR: daylight saving update: no message buffer\n");
    return 0;
  }
  uint8_t data[12];
  Time_bytes(c, data);
  // The SMON source makes Handle_time_set show its notice, and the sub-address tells it which one:
  // 1 for spring forward, 0 for fall back.
  Fill_task_msg(m, FC_TIME_SET, uint16_t(this_unit_addr * 256 + SMON), uint16_t(this_74_addr * 256 + RTIM),
                uint8_t(sub), 1, 1, 2, data, 12);
  Show_notice(FPH_Daylight_Saving, Get_phrase(unsigned(phrase)), "");
  Debug_printf("%s", text);
  Route_task_msg(m);
  return 1;
}

}  // namespace

// Returns -1 with the rule disabled, 0 when nothing is due or no buffer was free, and 1 once a
// message is sent. The active flag decides which change can be due.
int Send_dst_update() {
  if (Sdb_get(SPN(syst_dst_enable)) == 0) return -1;
  Clock_rec c{};
  Win_read_clock(&c);
  S.month_len[2] = (c.year % 4 == 0) ? 29 : 28;
  int active = Db_get_dst_active();
  if (c.month == Sdb_get(SPN(syst_dst_sf_month)) && active == 0) {
    if (!Rule_day_matches(c, Sdb_get(SPN(syst_dst_sf_day)), Sdb_get(SPN(syst_dst_sf_week)),
                          Sdb_get(SPN(syst_dst_sf_time)), S.month_len[c.month]))
      return 0;
    Clock_rec n{};
    // Adding in seconds lets the hour carry into the next day, month or year.
    Secs_to_clock(&n, Clock_to_secs(&c) + 3600u);
    return Send_dst_message(n, 1, FPH_Spring_Forward, "Send spring forward update\n");
  }
  if (c.month == Sdb_get(SPN(syst_dst_fb_month)) && active != 0) {
    if (!Rule_day_matches(c, Sdb_get(SPN(syst_dst_fb_day)), Sdb_get(SPN(syst_dst_fb_week)),
                          Sdb_get(SPN(syst_dst_fb_time)), S.month_len[c.month]))
      return 0;
    Clock_rec n{};
    Secs_to_clock(&n, Clock_to_secs(&c) - 3600u);
    // Marks the repeated hour for Handle_time_set: a change at 02:00 goes out as hour 101. The
    // largest value, 123, still fits the byte.
    n.hour = uint8_t(n.hour + 100);
    return Send_dst_message(n, 0, FPH_Fall_Back, "Send fall back update\n");
  }
  return 0;
}

int Ntp_adjust(const uint8_t time12[12]) {
  if (!time12) return -1;
  uint8_t data[12];
  // The hour is added in a copy, so the caller's buffer stays unchanged.
  std::memcpy(data, time12, 12);
  if (Sdb_get(SPN(syst_dst_enable)) != 0 && Db_get_dst_active() != 0) {
    Clock_rec c{};
    Clock_from_bytes(data, c);
    uint32_t s = Clock_to_secs(&c);
    if (s != 0) {
      Secs_to_clock(&c, s + 3600u);
      Clock_to_bytes(c, data);
    }
  }
  Task_msg* m = nullptr;
  for (int i = 0; i < 11; ++i) {
    if (Get_buffer(0, &m)) break;
    m = nullptr;
    Task_delay(0, 0, 5);
  }
  if (!m) return -1;
  Fill_task_msg(m, FC_TIME_SET, uint16_t(this_unit_addr * 256 + RTIM), uint16_t(this_74_addr * 256 + RTIM), 0, 0, 1, 2,
                data, 12);
  Route_task_msg(m);
  return 0;
}
