// Lighting zone control: the zone's photocell, its time schedules and one on/off request per relay.
#include <cmath>

#include "control/CONTROL.h"
#include "control/LITE-PRIV.h"
#include "control/SITE-PRIV.h"

namespace {

constexpr int kMaxScheds = 8;

// Tenths of an analog input's value; 0 when the point does not read.
int32_t Anlg_tenths(int bp) {
  if (bp <= 0) return 0;
  double v = Sgetf(anlg_current_value, bp);
  // The status belongs to the read just above, so it has to be tested before another database
  // call.
  if (Db_last_status != AOK) return 0;
  return int32_t(std::lround(v * 10.0));
}

// The combined value of the shared indoor photocells (tenths); 0 and false when none gave one.
bool Lite_shared_photocell(int z, int32_t* out) {
  const int count = Sget(lite_num_photocells, z);
  int sensor = Sget(lite_control_sensor, z);
  // A single photocell is used directly, whatever the sensor setting says. Settings of 3 and up
  // name one cell, so 5 means the third; 0 takes the lowest, 1 the highest and 2 the average of
  // the cells that read well.
  if (count == 1) sensor = 3;
  double low = 999, high = -999, sum = 0, chosen = 0;
  int n = 0;
  bool got_chosen = false;
  for (int k = 1; k <= count && k <= 8; ++k) {
    const int bp = Sget(lite_shared_photo, k);
    if (bp <= 0) continue;
    double v = Sgetf(anlg_current_value, bp);
    if (Db_last_status != AOK || Sget(anlg_value_error, bp) != 0) continue;
    low = v < low ? v : low;
    high = v > high ? v : high;
    sum += v;
    ++n;
    if (sensor >= 3 && k == sensor - 2) {
      chosen = v;
      got_chosen = true;
    }
  }
  double level;
  if (sensor >= 3) {
    // A named cell that fails has no fallback to the others.
    if (!got_chosen) {
      *out = 0;
      return false;
    }
    level = chosen;
  } else {
    if (n == 0) {
      *out = 0;
      return false;
    }
    level = sensor == 0 ? low : sensor == 1 ? high : sum / n;
  }
  Sputf(lite_calc_level, level, z);
  *out = int32_t(std::lround(Sgetf(lite_calc_level, z) * 10.0));
  return true;
}

int32_t Photocell(int z, int type) {
  int32_t v = 0;
  if (type == 1) {
    if (Sget(lite_share_photocells))
      Lite_shared_photocell(z, &v);
    else
      v = Anlg_tenths(Sget(lite_inside_photo, z));
  } else if (type == 2) {
    v = Anlg_tenths(Sget(lite_outside_photo, z));
  } else if (type == 3) {
    v = Anlg_tenths(Sget(lite_skylight_photo, z));
  }
  // A reading above what the display type can show counts as dark (a negative reading, taken as
  // an unsigned 16-bit number, is large too).
  static const double kLimit[3][3] = {{1000, 1000, 1000}, {2400, 5000, 32750}, {25833.384, 53819.55, 352518.05}};
  int display = Sget(lite_photo_display_type, z);
  if (display < 0 || display > 2) display = 0;
  const double limit = kLimit[display][type >= 1 && type <= 3 ? type - 1 : 0];
  // Both sides are in tenths: with limit 1000 a reading of 100.0 passes and 100.1 becomes 0. A
  // reading of -0.5 is -5, which turns into 65531 and also becomes 0.
  if (double(uint16_t(v)) > limit) v = 0;
  return v;
}

bool In_window(int start, int stop, int now) {
  return start < stop ? (start <= now && now < stop) : (now >= start || now < stop);
}

int Zone_reference_min(int open) {
  const int h = Weekday_number();
  int t = h != 0 ? Sget(open ? syst_hol_open_time : syst_hol_close_time, h)
                 : Sget(open ? syst_building_hours_open : syst_building_hours_closed, Sget(syst_current_dow));
  // A closing time of 0 is taken as the end of the day, so offsets count from midnight at the end,
  // not the beginning.
  if (!open && t == 0) t = 2400;
  return Hhmm_to_min(t);
}

}  // namespace

int Lite_zone_sched_active() {
  const int z = L.zone;
  int count = Sget(lite_num_of_scheds, z);
  if (count > kMaxScheds) count = kMaxScheds;
  const int lo = Day_bits_low(), hi = Day_bits_high();
  const int now = Sget(syst_current_day_min);
  // Day bits run from 0x01 to 0x40, so the day before 0x01 wraps round to 0x40.
  const int prev_day = lo == 0 ? 0x40 : (lo >> 1 == 0 ? 0x40 : lo >> 1);
  const int next_day = (lo << 1) & 0x7f;
  for (int k = 1; k <= count; ++k) {
    const int days = Sget(lite_sched_days, z, k), hdays = Sget(lite_sched_hdays, z, k);
    const bool today = (lo & days) || (hi & hdays);
    const int on = Hhmm_to_min(Sget(lite_sched_ontime, z, k));
    const int off = Hhmm_to_min(Sget(lite_sched_offtime, z, k));
    if (Sget(lite_sched_type, z, k) != 11) {
      if (today && In_window(on, off, now)) return k;
      continue;
    }
    // Relative times are offsets: opening at 480 with -30 starts at 450. The sums may fall below 0
    // or beyond 1440, which the tests below handle.
    const int start = on + Zone_reference_min(1);
    const int stop = off + Zone_reference_min(0);
    if (today) {
      // Closing at 1380 plus 120 gives 1500, so the window also covers the minutes before 60.
      if (stop >= 1440 ? (now >= start || now < stop - 1440) : (start <= now && now < stop)) return k;
    } else {
      // On a day not selected itself, a neighbouring day's window may reach in: a start of -30
      // tomorrow begins at 1410 today, and a late stop yesterday runs on after midnight.
      if (start < 0 && (next_day & days) && now >= start + 1440) return k;
      if (stop > 1439 && (prev_day & days) && now <= stop - 1440) return k;
    }
  }
  return 0;
}

void Lite_relay_request(int operation) {
  const int z = L.zone, r = L.relay;
  int bits = Sget(lite_relay_status, z, r);
  int n = bits;
  switch (operation) {
    case 0: n |= 1; break;
    case 1: n &= ~1; break;
    case 2: n |= 2; break;
    default: n &= ~2; break;
  }
  // Bit 0 carries the normal request and bit 1 the shed, so ending a shed leaves the normal
  // request intact. The database is written only on a change.
  if (n != bits) Sput(lite_relay_status, n, z, r);
}

void Lite_zone_process(bool all_off) {
  const int z = L.zone;
  const int type = Sget(lite_photo_type, z);
  const int32_t v = Photocell(z, type);
  if (Sget(lite_dimmer_enable, z)) Lite_dimmer(v, all_off);
  const int s = Lite_zone_sched_active();
  int relays = Sget(lite_num_of_relays, z);
  if (relays > LITE_RELAYS) relays = LITE_RELAYS;
  bool failsafe = false;
  if (type != 0 && Sget(lite_failsafe_enable, z)) {
    const int on = Sget(lite_failsafe_sched_ontime, z), off = Sget(lite_failsafe_sched_offtime, z);
    const int now = Sget(syst_current_time);
    // Clock times are compared directly here. Equal times mean no failsafe, unlike In_window,
    // where they mean all day.
    failsafe = on > off ? (now >= on || now < off) : on < off ? (on <= now && now < off) : false;
  }
  const int32_t range = int32_t(std::lround(Sgetf(lite_photo_range, z) * 10.0));
  const bool need_both = Sget(lite_cntl_mthd, z) == 1;
  for (int r = 1; r <= relays; ++r) {
    L.relay = r;
    bool on;
    if (type == 0) {
      on = s != 0;
    } else {
      const int32_t trip = int32_t(std::lround(Sgetf(lite_photo_trip_lvl, z, r) * 10.0));
      // The relay's last request sets which threshold applies, which stops flicker around the trip
      // level. With trip 50.0 and range 5.0 it asks for light below 45.0 and keeps asking until
      // the reading reaches 55.0.
      const bool asking = (Sget(lite_relay_status, z, r) & 1) ? v < trip + range : v < trip - range;
      const bool photo = asking || failsafe;
      // The failsafe window stands in for a dark photocell, so with method 1 an active schedule is
      // still needed.
      on = need_both ? (s != 0 && photo) : (s != 0 || photo);
    }
    Lite_relay_request(on ? 0 : 1);
  }
  L.relay = 1;
  // Runs after the request bits are up to date, so a zone released by an override follows the
  // present schedule and light at once. With no override the status is 0 if any relay is requested
  // on, else 1.
  if (!Lite_zone_overrides()) {
    bool any = false;
    for (int r = 1; r <= relays; ++r) any |= (Sget(lite_relay_status, z, r) & 1) != 0;
    L.working = any ? 0 : 1;
  }
}
