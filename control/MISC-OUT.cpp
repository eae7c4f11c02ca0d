// Miscellaneous outputs: relays that follow a control point with pre- and post-delays and minimum
// on and off times, and variable outputs scaled linearly from a control value with an optional
// digital override. Both run as items of the calculated-point schedule (relay r is item 96 + r,
// variable output v item 160 + v).
#include "Database/DB.h"
#include "control/CONTROL.h"
#include "kernel/KERN-TASK.h"

namespace {
constexpr int32_t kFullScale = 1000;   // 100.0 % in tenths

// A negative reference names a calculated point by its number, a positive one a board point, and 0
// means that none is configured.
bool Control_ref_ok(int c) { return c != 0 && c >= -CALC_POINTS && c <= 255; }

// Tenths of an analog-class value read through its float form.
int32_t Misc_tenths(float v) { return int32_t(v * 10.0f + (v < 0 ? -0.5f : 0.5f)); }

// Caps a time stamp at now, so that one lying ahead of the clock cannot stretch a delay.
uint32_t Not_later(uint32_t t, uint32_t now) { return t > now ? now : t; }
}  // namespace

// The relay switches once two waits are both over: the delay since the control point changed and
// the minimum time since the relay itself changed. If the control went on at second 1000 with a
// predelay of 2 minutes, the first wait ends at 1120; a relay off since 900 with a minimum off
// time of 5 minutes gives 1200, so it switches in the first pass from 1200 on.
void Misc_relay_calculate(int r) {
  if (unit_type != 74 || r < 1 || r > 64) return;
  const int p = Db_getval(mis_ro, r);
  if (p == 0 || Db_getval(digi_bcast, BPINDEX, p) == 2) return;
  const int c = Db_getval(mis_ro_oi_control_point, r);
  if (!Control_ref_ok(c)) return;
  const uint32_t now = uint32_t(Db_getval(syst_current_tot_sec));
  const bool desired = c < 0 ? Db_getval(cal_point_value, -c) != 0 : Db_getval(digi_current_value, BPINDEX, c) != 0;
  const uint32_t tc = uint32_t(c < 0 ? Db_getval(cal_last_change, -c) : Db_getval(digi_last_change, BPINDEX, c));
  const int32_t stored = Db_getval(mis_ro_end_of_delay, r);
  const int ovr = Db_getval(digi_override_status, BPINDEX, p);
  const bool current = Db_getval(digi_current_value, BPINDEX, p) != 0;
  // When the control returns to the relay's present state during the wait, the pending end is
  // dropped, and a later change is timed afresh.
  if (ovr == 2 || ovr == 5 || ovr == 8 || desired == current) {
    if (stored != 0) Gl_putval(0, mis_ro_end_of_delay, r);
    return;
  }
  const uint32_t tr = Not_later(uint32_t(Db_getval(digi_last_change, BPINDEX, p)), now);
  const uint32_t from_control = Not_later(tc, now) +
                                uint32_t(Db_getval(desired ? mis_ro_predelay : mis_ro_postdelay, r)) * 60u;
  const uint32_t from_relay = tr + uint32_t(Db_getval(desired ? mis_ro_min_offtime : mis_ro_min_ontime, r)) * 60u;
  uint32_t end = from_control > from_relay ? from_control : from_relay;
  // A stored end of 0 means that no wait is pending.
  if (end <= now) {
    end = 0;
    Gl_putval(desired ? 1 : 0, digi_current_value, BPINDEX, p);
  }
  if (int32_t(end) != stored) Gl_putval(int32_t(end), mis_ro_end_of_delay, r);
}

void Misc_vo_calculate(int v) {
  if (unit_type != 74 || v < 1 || v > 48) return;
  const int p = Db_getval(mis_vo, v);
  if (p == 0 || Db_getval(anlg_bcast, BPINDEX, p) == 2) return;
  int32_t out = 0;
  bool overridden = false;
  const int d = Db_getval(mis_vo_digi_override_point, v);
  if (d != 0) {
    if (!Control_ref_ok(d)) return;
    const int state = d < 0 ? (Db_getval(cal_point_value, -d) != 0) : Db_getval(digi_current_value, BPINDEX, d);
    if (state == Db_getval(mis_vo_digi_override_state, v)) {
      out = Misc_tenths(Db_getfval(mis_vo_digi_override_vdc, v));
      overridden = true;
    }
  }
  int32_t x = 0;
  if (!overridden) {
    const int c = Db_getval(mis_vo_si_control_point, v);
    if (!Control_ref_ok(c)) return;
    x = c < 0 ? Db_getval(cal_point_value, -c) : Misc_tenths(Db_getfval(anlg_current_value, BPINDEX, c));
  }
  const int ovr = Db_getval(anlg_override_status, BPINDEX, p);
  if (ovr == 2 || ovr == 5) return;
  if (!overridden) {
    const int32_t lo = Misc_tenths(Db_getfval(mis_vo_si_lo_limit, v)),
                  hi = Misc_tenths(Db_getfval(mis_vo_si_hi_limit, v));
    // Equal limits give 0 and avoid a division by zero; a high limit below the low one reverses
    // the slope. With limits 40.0 and 60.0 and a control of 45.0, (450 - 400) * 1000 / 200 = 250,
    // written as 25.0; with the limits swapped the result is 75.0.
    if (lo == hi)
      out = 0;
    else if (lo < hi)
      out = x < lo ? 0 : x > hi ? kFullScale : (x - lo) * kFullScale / (hi - lo);
    else
      out = x < hi ? kFullScale : x > lo ? 0 : (lo - x) * kFullScale / (lo - hi);
  }
  Gl_putfval(out / 10.0, anlg_current_value, BPINDEX, p);
}
