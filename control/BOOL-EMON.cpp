// Energy meters of the system task: pulse and kW inputs turned into a sliding-window demand, a
// running kWh total, hourly and daily kWh, a peak, the day log, and the power reading that the
// demand-limit task steps on.
#include <cstring>

#include "control/CONTROL.h"
#include "control/SITE-PRIV.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"

namespace {

constexpr int kMeters = 80;
// One above the largest 16-bit pulse count, so it cannot be mistaken for a reading. A meter
// holding it has no earlier reading to count from; anything higher counts as unset and is brought
// down to it first.
constexpr int32_t kNoSample = 0x10000;

// Kept in memory only. day_of_point is indexed by the meter's node, from 0 to BP_POINTS_OCTL, and
// holds the day number of the node's last hourly close.
struct Emon_state {
  int calls = 0;            // 0..3, advanced after all meters
  int32_t kw_sum = 0;       // running sum and count of the kW inputs, shared by all kW meters
  int32_t kw_count = 0;
  uint32_t day_of_point[BP_POINTS_OCTL + 1]{};
};
Emon_state E;

// The demand in tenths of a kW, rounded half away from zero.
int32_t Emon_tenths(double kw) {
  double t = kw * 10.0;
  return int32_t(t < 0 ? t - 0.5 : t + 0.5);
}

// The earlier reading of a 16-bit pulse counter to count from: a fall of less than 10 pulses
// across 65535 is a wrap; any other fall starts over from 0.
int32_t Counter_base(int32_t current, int32_t last) {
  // With last 65530, a current of 3 is 9 pulses on across the wrap, so the base is -6 and the
  // difference 9. A current of 4 would be 10 pulses on, so the base is 0 and 4 are counted.
  if (current >= last) return last;
  return current + 65536 - last < 10 ? last - 65536 : 0;
}

void Send_power_reading(double kw) {
  Task_msg* m = nullptr;
  if (!Get_buffer(0, &m)) return;  // none free: the next pass sends a new one
  // Tenths of a kW, low byte first: 123.4 kW is 1234, or 0x04D2, sent as D2 04.
  const int16_t v = int16_t(Emon_tenths(kw));
  const uint8_t data[2] = {uint8_t(uint16_t(v) & 0xff), uint8_t(uint16_t(v) >> 8)};
  Fill_task_msg(m, FC_DEMAND_READING, uint16_t(this_unit_addr * 256 + BOOL), uint16_t(this_unit_addr * 256 + DEML), 0,
                7, 3, 2, data, 2);
  Route_task_msg(m);
}

// The communication status of the I/O module carrying the input, copied to the meter's node.
void Copy_node_status(int input, int node) {
  Bdpt in, meter;
  Bdpt_decode(&in, BPK_SI, input);
  Bdpt_decode(&meter, BPK_EM, node);
  if (in.num == 0 || meter.num == 0) return;
  // Inputs of ekind 20 have their status in a table of their own, by address and module; the
  // others share the table indexed by kind and address.
  const int status = in.ekind == 20 ? Db_getval(dbsy_node_status_rco, in.addr, in.module + 1)
                                    : Db_getval(dbsy_node_status, in.kind + 1, in.addr);
  if (Db_getval(dbsy_node_status, BPK_EM + 1, meter.addr) != status)
    Db_putval(status, dbsy_node_status, BPK_EM + 1, meter.addr);
  // Refreshed on each pass while the status is 1, even when the status itself has not changed.
  if (status == 1) Db_putval(Sget(syst_current_on_sec), dbsy_last_msg_time, BPK_EM + 1, meter.addr);
}

// One pass for one meter. Every pass reads the input, but energy, totals and log move on only when
// the meter's sampling period ends. The arithmetic takes passes to be 15 seconds apart.
void Meter_pass(int e) {
  const int kind = Sget(emon_is_an_emon, e);
  const int input = kind == 2 ? Sget(emon_pulse_input, e) : kind == 4 ? Sget(emon_zoz_kw_input, e) : 0;
  const int node = Sget(emon_addr, e);
  if (input <= 0 || node <= 0) return;
  Copy_node_status(input, node);
  int32_t last = Sget(emon_last_sample, e);
  // An unset reading costs one pass: the marker is stored now and counting starts on a later pass.
  if (last >= kNoSample + 1) {
    Sput(emon_last_sample, kNoSample, e);
    return;
  }
  int32_t current;
  if (kind == 2) {
    current = Sget(anlg_count, input);
  } else {
    current = int32_t(Sgetf(anlg_current_value, input));
    // Added before the period test below, so that a longer period averages the samples of all its
    // passes and not just the last.
    E.kw_sum += current;
    E.kw_count += 1;
  }
  if (last == kNoSample) {
    // The first reading is its own base, so the first period of a pulse meter adds no energy.
    last = current;
  } else {
    last = Counter_base(current, last);
  }
  // The window is in minutes. Longer windows take longer periods so that the ring needs no more
  // than 60 slots: 15 minutes gives 60 slots of 15 s, 20 minutes 40 of 30 s, 45 minutes 45 of 60
  // s. Returning early leaves the last sample untouched, so the pulses of skipped passes are
  // counted when the period ends.
  const int w = Sget(emon_sample_window_time, e);
  int period, slots;
  if (w > 30) {
    if (E.calls != 0) return;
    period = 60, slots = w;
  } else if (w > 15) {
    if (E.calls % 2 != 0) return;
    period = 30, slots = 2 * w;
  } else {
    period = 15, slots = 4 * w;
  }
  if (slots < 1) slots = 1;
  if (slots > 60) slots = 60;
  int32_t energy;
  if (kind == 2) {
    energy = (current - last) * Sget(emon_watt_hours_per_pulse, e);
  } else {
    // Mean kW over the period, as watt-hours: a mean of 90 kW over 60 s gives 1500. The product is
    // taken in 64 bits because the factor of 1000 times the period would soon overflow 32.
    energy = E.kw_count ? int32_t(int64_t(E.kw_sum) * 1000 * period / (int64_t(E.kw_count) * 3600)) : 0;
    E.kw_sum = E.kw_count = 0;
    // A kW meter has no count to carry over; storing 0 merely takes it out of the no-sample state.
    current = 0;
  }
  int slot = Sget(emon_sample_index, e);
  // The stored index may lie beyond the ring after the window was shortened.
  if (slot < 1 || slot > slots) slot = 1;
  Sput(emon_samples, energy, e, slot);
  Sput(emon_last_sample, current, e);
  Sput(emon_sample_index, slot % slots + 1, e);

  int64_t ring = 0;
  for (int k = 1; k <= slots; ++k) ring += Sget(emon_samples, e, k);
  // Watt-hours over w minutes, scaled to an hour: 60 slots of 25 Wh in a 15-minute window are 1500
  // * 60 / 15 = 6000 W, or 6 kW.
  const double kw = double(ring * 60 / (w < 1 ? 1 : w)) / 1000.0;

  // The total is kept as whole kWh in element 1 and the remaining Wh in element 2, so no fraction
  // is lost: 900 Wh left over plus 250 new ones carry 1 kWh and leave 150. kwh10 is the same total
  // in tenths, rounded, here ending in .2.
  const int64_t wh = int64_t(Sget(emon_total_consumption, e, 2)) + energy;
  const int32_t whole = int32_t(Sget(emon_total_consumption, e, 1) + wh / 1000);
  Sput(emon_total_consumption, int32_t(wh % 1000), e, 2);
  Sput(emon_total_consumption, whole, e, 1);
  const int32_t kwh10 = whole * 10 + (int32_t(wh % 1000) + 50) / 100;

  const uint32_t now = Clock_to_secs(nullptr);
  // The hour closes once, on the first completed period within its first five minutes. The stored
  // flag blocks repeats and is cleared later in the hour.
  if (Sget(syst_current_day_min) % 60 < 5) {
    if (Sget(octl_emon_kwh_last_hour_stored, node) == 0) {
      Sput(octl_emon_kwh_last_hour_stored, 1, node);
      int32_t hourly = kwh10 - Emon_tenths(Sgetf(octl_emon_kwh_last_hour_value, node));
      Sputf(octl_emon_acc_kwh_hourly, hourly / 10.0, node);
      Sputf(octl_emon_kwh_last_hour_value, kwh10 / 10.0, node);
      int32_t daily = Emon_tenths(Sgetf(octl_emon_acc_kwh_daily, node));
      const uint32_t today = now / 86400;
      // The first close of a new day restarts the daily sum at 0. The hour just ended belongs to
      // the day before and is left out of it, though its hourly value was already written above.
      if (node <= BP_POINTS_OCTL && E.day_of_point[node] != today) {
        daily = hourly = 0;
        E.day_of_point[node] = today;
      }
      Sputf(octl_emon_acc_kwh_daily, (daily + hourly) / 10.0, node);
    }
  } else {
    Sput(octl_emon_kwh_last_hour_stored, 0, node);
  }
  if (kw > Sgetf(octl_emon_peak_kw, node)) {
    Sputf(octl_emon_peak_kw, kw, node);
    Sput(octl_emon_last_peak_kw_time, int32_t(now), node);
  }
  Sputf(octl_emon_acc_kwh, kwh10 / 10.0, node);
  Sputf(octl_emon_cur_kw, kw, node);
  if (Sget(emon_hist_enable, e)) {
    Emon_log_record(e, 1, kwh10);
    Emon_log_record(e, 0, Emon_tenths(kw));
  }
  if (e == Sget(dlim_use_emon)) Send_power_reading(kw);
}

}  // namespace

void Emon_update() {
  for (int e = 1; e <= kMeters; ++e) Meter_pass(e);
  // Advanced after the loop so that all meters see the same phase, and periods of 30 and 60 s end
  // on the same passes for each.
  E.calls = (E.calls + 1) % 4;
}

// ---- Consumption meters ----------------------------------------------------------------------------
namespace {

// The period values of a consumption meter: count at the period's start, last complete period's
// value, running period's value; hour, day, week, month, year.
struct Cnsm_period {
  int start_cnt, last_val, running_val;
};
constexpr Cnsm_period kPeriods[5] = {
    {emon_cnsm_last_hour_cnt, emon_cnsm_last_hour_val, emon_cnsm_hourly_val},
    {emon_cnsm_last_day_cnt, emon_cnsm_last_day_val, emon_cnsm_daily_val},
    {emon_cnsm_last_week_cnt, emon_cnsm_last_week_val, emon_cnsm_weekly_val},
    {emon_cnsm_last_month_cnt, emon_cnsm_last_month_val, emon_cnsm_monthly_val},
    {emon_cnsm_last_year_cnt, emon_cnsm_last_year_val, emon_cnsm_yearly_val}};
enum { P_HOUR, P_DAY, P_WEEK, P_MONTH, P_YEAR };

// Closes period p: its start count := count, the last value := the running value, running := 0.
void Close_period(int e, int p, int32_t count) {
  // The running value must be copied before it is zeroed, and must be up to date when this is
  // called.
  Sput(kPeriods[p].start_cnt, count, e);
  Sput(kPeriods[p].last_val, Sget(kPeriods[p].running_val, e), e);
  Sput(kPeriods[p].running_val, 0, e);
}

// The init step goes 0, 1, 2: step 0 lets one pass go by, step 1 sets the hour's starting count,
// step 2 is normal running. Losing the input returns the meter to step 0.
void Consumption_pass(int e) {
  const int input = Sget(emon_pulse_input, e);
  Bdpt in;
  Bdpt_decode(&in, BPK_SI, input);
  if (in.num == 0) {
    Sput(emon_cnsm_init_step, 0, e);
    return;
  }
  int step = Sget(emon_cnsm_init_step, e);
  if (step == 0) {
    Sput(emon_cnsm_init_step, 1, e);
    return;
  }
  int32_t count = Sget(anlg_count_backup, input);
  if (Sget(emon_cnsm_clear_vals, e)) {
    Sput(emon_cnsm_clear_vals, 0, e);
    for (const Cnsm_period& p : kPeriods) {
      Sput(p.start_cnt, 0, e);
      Sput(p.last_val, 0, e);
      Sput(p.running_val, 0, e);
    }
    // Counts are taken relative to the last clear: with an offset of 5000, a raw count of 5300
    // reads as 300. A raw count below the offset reads as 0.
    Sput(emon_cnsm_reset_cnt_offset, count, e);
    Sput(emon_cnsm_reset_time, Sget(syst_current_tot_sec), e);
    count = 0;
    Sput(emon_cnsm_current_day, Sget(syst_current_day), e);
  } else {
    const int32_t offset = Sget(emon_cnsm_reset_cnt_offset, e);
    count = count > offset ? count - offset : 0;
  }
  Sput(emon_cnsm_reset_cnt, count, e);
  // Read after the clear above, which may just have set it to 0.
  int32_t prev = Sget(emon_cnsm_last_hour_cnt, e);
  if (step == 1) {
    // The running hour starts at the present count (kept, so the next pass does not count
    // everything since the last clear as this hour's consumption).
    prev = count;
    Sput(emon_cnsm_last_hour_cnt, count, e);
    Sput(emon_cnsm_init_step, 2, e);
  } else {
    prev = Counter_base(count, prev);
  }
  const int32_t units = Sget(emon_cnsm_units_per_pulse, e);
  Sput(emon_cnsm_reset_val, units * count > 0 ? units * count : 0, e);
  Sput(emon_cnsm_hourly_val, units * (count - prev), e);
  for (int p = P_DAY; p <= P_YEAR; ++p)
    Sput(kPeriods[p].running_val, units * (count - Sget(kPeriods[p].start_cnt, e)), e);

  if (Sget(syst_current_day_min) % 60 >= 5) {
    Sput(emon_cnsm_last_hour_stored, 0, e);
    return;
  }
  if (Sget(emon_cnsm_last_hour_stored, e)) return;
  Sput(emon_cnsm_last_hour_stored, 1, e);
  // Closing comes after the running values were refreshed, so the last value includes this pass.
  Close_period(e, P_HOUR, count);
  // A new day closes only in the night's first two hours; a controller off then keeps the old day
  // until the next night.
  const int today = Sget(syst_current_day);
  if (Sget(emon_cnsm_current_day, e) == today || Sget(syst_current_time) >= 200) return;
  Sput(emon_cnsm_current_day, today, e);
  Close_period(e, P_DAY, count);
  Clock_rec now{};
  Get_clock(&now);
  // Week, month and year are tested only when a day closes, and so start from the same count as
  // that day.
  if (Sget(syst_current_dow) == 1) Close_period(e, P_WEEK, count);
  if (now.day == 1) Close_period(e, P_MONTH, count);
  if (now.day == 1 && now.month == 1) Close_period(e, P_YEAR, count);
}

}  // namespace

void Emon_update2() {
  int n = Sget(emon_num_of_meters);
  if (n > kMeters) n = kMeters;
  const bool ready = Sget(syst_io_network_status) == 0xff;
  for (int e = 1; e <= n; ++e) {
    if (!ready) {
      // Once the network is ready again, the meter passes through steps 0 and 1 and its running
      // hour starts from the count found then.
      if (Sget(emon_cnsm_init_step, e) != 0) Sput(emon_cnsm_init_step, 0, e);
      continue;
    }
    if (Sget(emon_is_an_emon, e) == EMON_PULSE) Consumption_pass(e);
  }
}

// Stored readings and totals stay as they are. As the remembered days are lost, each node's next
// hourly close restarts its daily sum.
void Emon_reset() { E = Emon_state{}; }

// ---- Day log ---------------------------------------------------------------------------------------
namespace {

constexpr int kRecords = 128;
// In column 11 it marks a free record; in columns 2 and 3, that no kWh reading has come in yet.
constexpr int kFree = 0xffff;

// Result of the latest Emon_log_stats call, read out by Emon_log_stat.
struct Log_stats {
  uint32_t count, earliest, latest, total, peak, peak_day, peak_minute, first, last;
};
Log_stats S{};

int32_t Col(int rec, int col) { return Sget(emon_hist, rec + 1, col); }
// Only the low 16 bits are kept, so 32-bit values are stored as two columns, high half first.
void Set_col(int rec, int col, int32_t v) { Sput(emon_hist, v & 0xffff, rec + 1, col); }

void Free_meter(int e) {
  for (int r = 0; r < kRecords; ++r)
    if (Col(r, 11) == e) Set_col(r, 11, kFree);
}

// Columns: day, first and last minute of kWh readings, number of demand readings, minute and value
// of the peak, starting kWh (high, low), kWh used since (high, low), meter. The kind picks the
// row: 0 is a demand reading, 1 a kWh reading.
void Start_record(int g, int e, int kind, int32_t value, int day, int minute) {
  const int32_t cols[2][11] = {
      {day, kFree, kFree, 0, minute, value & 0xffff, 0, 0, 0, 0, e},
      {day, minute, minute, 0, minute, 0, (value >> 16) & 0xffff, value & 0xffff, 0, 0, e}};
  for (int c = 1; c <= 11; ++c) Set_col(g, c, cols[kind][c - 1]);
}

}  // namespace

// All meters share one ring of 128 records, one per meter and day. g is the record started last, r
// the one this meter is writing. Values are in tenths.
void Emon_log_record(int e, int kind, int32_t value) {
  if (e < 1 || e > kMeters) return;
  const uint32_t now = Clock_to_secs(nullptr);
  const int day = int(now / 86400), minute = int(now % 86400 / 60);
  int g = Sget(emon_hist_index);
  int r = Sget(emon_emon_index, e);
  bool start = false;
  // An index out of range means the log was never set up: all records are freed and the ring
  // starts at 0.
  if (g > 127) {
    g = r = 0;
    for (int k = 0; k < kRecords; ++k)
      if (Col(k, 11) != kFree) Set_col(k, 11, kFree);
    // The meter has no record, or its record was since taken by another meter; its older ones are
    // dropped too.
    start = true;
  } else if (r > 127 || Col(r, 11) != e) {
    Free_meter(e);
    g = (g + 1) % kRecords;
    r = g;
    start = true;
  } else if (Col(r, 1) != (day & 0xffff)) {
    g = (g + 1) % kRecords;
    r = g;
    // A record of this day can already exist if the clock was set back; freeing it keeps one per
    // day.
    for (int k = 0; k < kRecords; ++k)
      if (Col(k, 11) == e && Col(k, 1) == (day & 0xffff)) Set_col(k, 11, kFree);
    start = true;
  }
  if (start) {
    Start_record(g, e, kind, value, day, minute);
    Sput(emon_hist_index, g);
    Sput(emon_emon_index, r, e);
  }
  if (kind == 0) {
    Set_col(r, 4, Col(r, 4) + 1);
    // Strictly greater, so the earliest minute of an equal peak is kept.
    if ((value & 0xffff) > Col(r, 6)) {
      Set_col(r, 6, value);
      Set_col(r, 5, minute);
    }
  } else {
    const uint32_t base = uint32_t(Col(r, 7)) << 16 | uint32_t(Col(r, 8));
    // A total below the base has been restarted, and a record begun by a demand reading has no
    // base yet; both take this value as the new base with nothing used. A base of 70000 is held as
    // 1 and 4464.
    if (uint32_t(value) < base || Col(r, 2) == kFree) {
      Set_col(r, 7, value >> 16);
      Set_col(r, 8, value);
      Set_col(r, 9, 0);
      Set_col(r, 10, 0);
      Set_col(r, 2, minute);
      Set_col(r, 3, minute);
    } else {
      const uint32_t used = uint32_t(value) - base;
      Set_col(r, 9, int32_t(used >> 16));
      Set_col(r, 10, int32_t(used));
      Set_col(r, 3, minute);
    }
  }
}

void Emon_log_clear(int e) {
  Free_meter(e);
  // 255 is beyond the last record, so the next reading starts a new one.
  Sput(emon_emon_index, 255, e);
}

void Emon_log_stats(int e, uint32_t first, uint32_t last) {
  S = Log_stats{};
  S.first = first;
  S.last = last;
  S.earliest = S.peak_day = S.peak_minute = kFree;
  if (first > last) return;
  for (int r = 0; r < kRecords; ++r) {
    if (Col(r, 11) != e) continue;
    const uint32_t day = uint32_t(Col(r, 1));
    if (day < first || day > last) continue;
    S.count += 1;
    S.total += uint32_t(Col(r, 9)) << 16 | uint32_t(Col(r, 10));
    if (day < S.earliest) S.earliest = day;
    if (day > S.latest) S.latest = day;
    // On equal peaks the record later in the ring wins; a peak of 0 still sets the day and minute.
    if (uint32_t(Col(r, 6)) >= S.peak) {
      S.peak = uint32_t(Col(r, 6));
      S.peak_day = day;
      S.peak_minute = uint32_t(Col(r, 5));
    }
  }
  if (S.count == 0) S.latest = kFree;
}

uint32_t Emon_log_stat(int i) {
  switch (i) {
    case 0: return S.count;
    case 1: return S.earliest;
    case 2: return S.latest;
    case 3: return S.total;
    case 4: return S.peak;
    case 5: return S.peak_day;
    case 6: return S.peak_minute;
    // Mean use per record found, in whole tenths of a kWh.
    case 7: return S.count ? S.total / S.count : 0;
    case 8: return S.first;
    case 9: return S.last;
    default: return 0;
  }
}
