// Anti-sweat heaters of a standard circuit (relay time-proportioned over a cycle, or an analog
// output in percent) from the site's calculated dew point, and the store humidity and dew-point
// sensor selections that feed that dew point.
#include <cmath>

#include "control/REFR-INT.h"

namespace {
// Settings and the dew point are compared as stored: tenths.
int Antisweat_tenths(float v) { return int(std::lround(v * 10.0f)); }

bool Circuit_defrosting() {
  const int s = Rv(rfct_algo_status);
  return s == 2 || s == 3 || s == 4 || s == 8 || s == 9;
}

// 0 at or below low, 1 at or above high, 2 in between.
int Antisweat_judge(int dew, int low, int high) {
  if (dew <= low) return 0;
  if (dew >= high) return 1;
  return 2;
}

void Relay(int value) {
  if (Rv(rfct_antisweat) != 0 && Digi_override(rfct_antisweat) == 0) Digi_force(rfct_antisweat, value);
}

void Analog_out(float percent, bool allocated_is_enough) {
  if (Rv(rfct_anlg_antisweat) == 0) return;
  if (!allocated_is_enough && !Point_configured(rfct_anlg_antisweat)) return;
  if (Db_getval(anlg_override_status, rfct_anlg_antisweat, DIMLIST, Refr.dims) != 0) return;
  Gl_putfval(percent, anlg_current_value, rfct_anlg_antisweat, DIMLIST, Refr.dims);
}
}  // namespace

void Antisweat_control() {
  if (!Rv(rfct_antisweat_enable)) return;
  const bool stop_for_defrost = Circuit_defrosting() && Rv(rfct_antisw_cntl_during_defr) == 0;
  const int dew = Antisweat_tenths(Db_getfval(glob_calculated_dewpoint));
  if (Rv(rfct_antisweat_digi_anlg) == 0) {
    Timer16* t = Ct_timer(CIRCUIT_TIMER_ANTISWEAT);
    if (stop_for_defrost) {
      Timer_start(t, 0);
      Wv(rfct_antisweat_state, 0);
      Relay(0);
      return;
    }
    if (!Timer_check_start(t, 60)) return;
    Timer_stop(t);
    const int low = Antisweat_tenths(Rf(rfct_low_as_setting));
    int high = Antisweat_tenths(Rf(rfct_high_as_setting));
    if (high <= low) high = low + 1;
    const int current = Rv(rfct_antisweat_state);
    int32_t secs = Rv(rfct_antisweat_cycle) * 60;
    int next;
    if (current == 2) {
      next = 0;
      const int32_t prev = Rv(rfct_antisweat_cycle_counter);
      if (prev < secs) secs -= prev;
    } else {
      next = Antisweat_judge(dew, low, high);
      if (next == 2) secs = (dew - low) * secs / (high - low);
    }
    // A phase longer than the countdown can hold runs for the longest one it can.
    Timer_start(t, uint16_t(secs > 0xFFFE ? 0xFFFE : secs));
    Wv(rfct_antisweat_cycle_counter, secs > 0xFFFF ? 0xFFFF : secs);
    Wv(rfct_antisweat_state, next);
    Relay(next != 0);
    return;
  }
  if (stop_for_defrost) {
    Wv(rfct_antisweat_state, 0);
    Analog_out(0.0f, true);
    return;
  }
  const int current = Rv(rfct_antisweat_state);
  const int low = Antisweat_tenths(Rf(rfct_low_as_setting_anlg));
  int high = Antisweat_tenths(Rf(rfct_high_as_setting_anlg));
  if (high <= low) high = low + 1;
  const int low_pct = Antisweat_tenths(Rf(rfct_min_antisweat_percent));
  const int next = Antisweat_judge(dew, low, high);
  float out = current == 0 ? 0.0f : current == 1 ? 100.0f : 100.0f * float(dew - low) / float(high - low);
  if (float(low_pct * 100 / 1000) > out) out = float(low_pct) * 100.0f / 1000.0f;
  Wv(rfct_antisweat_state, next);
  Analog_out(out, false);
}

// ---- Store humidity and dew-point sensor selections -----------------------------------------
namespace {
// Sensor i of a set counts when its point is configured and reports no value error.
bool Sensor_value(int holder, int i, float* v) {
  Refr.dims[DK_HS] = i;
  if (!Point_configured(holder)) return false;
  if (Db_getval(anlg_value_error, holder, DIMLIST, Refr.dims) != 0) return false;
  return Read_anlg(holder, v);
}

bool Select(int count_pnum, int method_pnum, int holder, int result_pnum, float* out) {
  const int n = Db_getval(count_pnum);
  int method = Db_getval(method_pnum);
  if (n == 1) method = 3;
  int counted = 0;
  float v = 0;
  if (method >= 3) {
    const int k = method - 2;
    if (k > n || !Sensor_value(holder, k, &v)) return false;
    counted = 1;
  } else {
    float acc = method == 0 ? 800.0f : method == 1 ? -800.0f : 0.0f;
    for (int i = 1; i <= n && i <= 45; ++i) {
      float x = 0;
      if (!Sensor_value(holder, i, &x)) continue;
      ++counted;
      if (method == 0 && x < acc) acc = x;
      if (method == 1 && x > acc) acc = x;
      if (method == 2) acc += x;
    }
    v = method == 2 ? acc / float(counted ? counted : 1) : acc;
  }
  // The store's humidity and dew point are site values: one result for every circuit.
  Gl_putfval(v, result_pnum);
  if (!counted) return false;
  *out = Db_getfval(result_pnum);
  return true;
}
}  // namespace

bool Inside_humidity_select(float* rh) {
  return Select(hvac_num_humi_sensors, rfct_humi_calc_method, glob_inside_humidity,
                rfct_inside_humidity, rh);
}

bool Inside_dewpoint_select(float* deg_f) {
  return Select(hvac_num_dept_sensors, rfct_dept_sensor_to_use, glob_dewpoint_sensor,
                rfct_inside_dewpoint, deg_f);
}
