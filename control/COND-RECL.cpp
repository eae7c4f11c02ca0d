// Beside the condenser of a rack: the receiver valve on a cold drop leg and the receiver's
// liquid-level alarms, the heat-reclaim stages (HVAC coils, water heaters, stages that follow an
// input) with their daily flush and shutdowns, and the subcooling regulator with its bleed valve.
#include <cmath>

#include "alarms/ALARMS.h"
#include "control/REFR-INT.h"

namespace {
// Runs three separate controls for the current rack: the receiver valve, the heat-reclaim stages
// and the subcooling valves. Each compares a reading with a lower and an upper setting and leaves
// the output alone in between. In Heat_reclaim_step the flush and the shutdowns are settled first
// and force the output; only an unforced stage goes on to the control of its type. The stage
// status written in one pass is read in the next, where it keeps a shutdown latched.
int Recl_tenths(float v) { return int(std::lround(v * 10.0f)); }
int Hhmm_to_minutes(int hhmm) { return (hhmm / 100) * 60 + hhmm % 100; }
// These statuses are shutdowns: 5 low discharge pressure, 6 low liquid level, 7 high discharge
// pressure.
bool Is_shutdown(int s) { return s >= 5 && s <= 7; }
}  // namespace

bool In_day_window(int start, int end) {
  const int now = Db_getval(syst_current_day_min);
  // The end minute is not part of the window. A start that is not before the end runs over
  // midnight: 1430 to 10 covers 23:50 up to 00:10, and equal times cover the whole day.
  if (start < end) return start <= now && now < end;
  return now >= start || now < end;
}

void Receiver_step() {
  const int rack = Refr.rack;
  if (Rv(rfsu_cntl_enabl) == 1) {
    // Compared as stored: tenths of a degree.
    float t = 0;
    if (Read_anlg(rfcd_dleg_temp, &t)) {
      // Rounding first makes 69.96 equal to a setting of 70.0. At or below the cut-in the output
      // goes on, above the cut-out it goes off.
      const int tt = Recl_tenths(t);
      if (tt <= Recl_tenths(Rf(rfsu_cntl_ci_sp)))
        Digi_if_auto(rfsu_outp, 1);
      else if (tt > Recl_tenths(Rf(rfsu_cntl_co_sp)))
        Digi_if_auto(rfsu_outp, 0);
    }
  }
  float level = 0;
  int sw = 0;
  // The switch is consulted only when the analog level is not configured or cannot be read. Both
  // alarms are checked even if the valve control is disabled.
  if (Point_configured(rfsu_liq_lvl_anlg_inp) && Read_anlg(rfsu_liq_lvl_anlg_inp, &level))
    Refr_alarm(48, rack, 0, 0, level);
  else if (Read_digi(rfsu_liq_lvl_digi_inp, &sw))
    Refr_alarm(49, rack, 0, 0, sw);
}

void Heat_reclaim_step() {
  if (Rv(rfhr_cntl_enabl) != 1) return;
  const int rack = Refr.rack;
  const int n = Rv(rfhr_num_of_stages);
  // One countdown serves the whole rack, so its stages share it.
  Timer16* min_off = Rack_timer(COND_T_MIN_OFF);
  for (int h = 1; h <= n && h <= 4; ++h) {
    Refr.dims[DK_RKHRS] = h;
    const int ovr = Digi_override(rfhr_outp);
    const int out = Digi_value(rfhr_outp);
    // A stage under override is only reported, 2 for on and 3 for off, and no flush or shutdown is
    // applied to it.
    if (ovr >= 1 && ovr <= 3) {
      Wv(rfhr_algo_status, out ? 2 : 3);
      continue;
    }
    const int prev = Rv(rfhr_algo_status);
    // Without a flush or shutdown the status simply mirrors the output: 0 on, 1 off.
    int s = out ? 0 : 1;
    bool forced = false, release = false;
    const int start = Hhmm_to_minutes(Rv(rfhr_flush_start_time));
    // A start of 2350 is minute 1430; with 20 minutes the end is 1450, which wraps to 10.
    const int end = (start + Rv(rfhr_flush_duration)) % 1440;
    if (Rv(rfhr_flush_cyc_enabl) && prev != 0 &&
        Db_getval(digi_stat_cyc_today, rfhr_outp, DIMLIST, Refr.dims) == 0 &&
        In_day_window(start, end)) {
      s = 4;
      forced = true;
    }
    float pd = 0;
    const bool have_pd = Control_pressure(&pd);
    // The causes are tried in a fixed order, and the first to set forced keeps the later ones from
    // being looked at.
    if (!forced && Rv(rfhr_shut_lo_dsch_psi_enabl) && have_pd) {
      if (pd < Rf(rfhr_shut_psi_sp)) {
        s = 5, forced = true;
      } else if (prev == 5) {
        // Between the two settings the stage remains forced, and s is put back to the old status
        // further down. With 150 and 170, a shutdown below 150 lasts until the pressure is above
        // 170.
        forced = true;
        release = pd > Rf(rfhr_shut_psi_sp_cutin);
      }
    }
    if (!forced && Rv(rfhr_shut_hi_dsch_psi_enabl) && have_pd) {
      if (pd > Rf(rfhr_shut_hi_psi_sp_cutout)) {
        s = 7, forced = true;
      } else if (prev == 7) {
        forced = true;
        release = pd < Rf(rfhr_shut_hi_psi_sp_cutin);
      }
    }
    if (!forced && Rv(rfhr_shut_low_liq_lvl_enabl)) {
      if (Rv(rfsu_mntr_liq_lvl_type) == 0) {
        float level = 0;
        if (Read_anlg(rfsu_liq_lvl_anlg_inp, &level)) {
          if (level < Rf(rfhr_liq_lvl_sp)) {
            s = 6, forced = true;
          } else if (prev == 6) {
            forced = true;
            release = level > Rf(rfhr_liq_lvl_sp_cutin);
          }
        }
      } else {
        int sw = 0;
        if (Read_digi(rfsu_liq_lvl_digi_inp, &sw)) {
          if (sw) {
            s = 6, forced = true;
          } else if (prev == 6) {
            // A switch has no band, so its clearing asks for the release at once.
            forced = release = true;
          }
        }
      }
    }
    const int min_off_secs = Rv(rfhr_min_off_time);
    if (forced) {
      // The minimum off time starts when a shutdown cause first appears, not in each pass that it
      // lasts.
      if (Is_shutdown(s) && s != prev && min_off_secs != 0)
        Timer_start(min_off, uint16_t(min_off_secs));
      if (Is_shutdown(prev)) {
        // A release waits for the countdown to reach 0. The stage then returns to normal control
        // in this same pass.
        if (release && (min_off_secs == 0 || *min_off == 0)) {
          s = 1;
          forced = false;
        } else {
          // A shutdown in force keeps its status, even if a flush falls due meanwhile.
          s = prev;
        }
      }
      // Only the flush forces the output on; each shutdown forces it off.
      if (forced) Digi_force(rfhr_outp, s == 4);
    }
    Wv(rfhr_algo_status, s);
    Gl_putval(forced ? 1 : 0, digi_ignore_broadcast, rfhr_outp, DIMLIST, Refr.dims);
    if (forced) continue;
    Timer_stop(min_off);
    switch (Rv(rfhr_type)) {
      case 4:
        if (Rv(rfhr_use_htrm_status)) {
          // The status a heat-reclaim stage of an HVAC unit publishes, by the controller's
          // address, the unit and the stage.
          const int unit = Rv(rfhr_use_htrm_status_unit);
          const int st =
              unit >= 1 ? Db_getval(hvht_htrm_status, Rv(rfhr_use_htrm_status_addr) + 1, unit, Rv(rfhr_use_htrm_status_stge)) : 0;
          const bool on = st == 7 || st == 8 || st == 9 || st == 10 || st == 11 || st == 15 || st == 16;
          Digi_if_auto(rfhr_outp, on);
        }
        break;
      case 6: {
        int v = 0;
        // An unreadable input leaves the output as it was.
        if (Read_digi(rfhr_global_inp, &v)) Digi_if_auto(rfhr_outp, v);
        break;
      }
      default: {
        float t = 0;
        if (Read_anlg(rfhr_water_temp, &t)) {
          Refr_alarm(50, rack, h, 0, t);
          if (t <= Rf(rfhr_ci_sp))
            Digi_if_auto(rfhr_outp, 1);
          else if (t > Rf(rfhr_co_sp))
            Digi_if_auto(rfhr_outp, 0);
        }
        break;
      }
    }
  }
}

void Heat_reclaim_receiver_step() {
  Heat_reclaim_step();
  Receiver_step();
}

void Condenser_subcool_control() {
  if (Rv(rfcd_enable_vozovidiraz) != 1) return;
  const int type = Rv(rfcd_cntl_sensor_type);
  const int spr = Rv(rfcd_spr_sensor_type);
  const int holder = (type == 4 || spr == 1) ? rfcd_dleg_psi : rfcd_dsch_psi;
  float p = 0, t = 0;
  // If either reading is missing, both valves and the bleed countdown stay as they are.
  if (!Read_anlg(holder, &p) || !Read_anlg(rfcd_dleg_temp, &t)) return;
  if (spr == 0) {
    // Takes half a psi per unit of elevation offset: 20 lowers the pressure by 10, but never below
    // 0.
    p -= 0.5f * float(Rv(rfcd_elevation_offset));
    if (p < 0) p = 0;
  }
  const float tsat = Sat_temp(p);
  float sc = tsat - t;
  if (sc < 0) sc = 0;
  Wf(rfcd_subcool_temp, sc);
  Refr_alarm(138, Refr.rack, 0, 0, sc);
  bool available = false;
  const int n = Cond_stage_count();
  for (int f = 1; f <= n && !available; ++f) available = Fan_stage_available(f);
  const bool bleed = Rv(rfcd_enable_bleed) == 1;
  Timer16* delay = Rack_timer(COND_T_BLEED);
  // The valves stay shut while a fan stage is still available, or when saturation temperature or
  // subcooling is too low.
  if (available || tsat < Rf(rfcd_min_sat_temp) || sc < Rf(rfcd_min_subcool)) {
    Digi_if_auto(rfcd_spr_valve, 0);
    if (bleed) Digi_if_auto(rfcd_bleed_valve, 0);
    Timer_stop(delay);
    return;
  }
  bool on = Digi_value(rfcd_spr_valve) != 0;
  // With a target of 10 and a deadband of 4 the valve opens above 12, closes below 8 and otherwise
  // keeps its state.
  const float target = Rf(rfcd_spr_target), half = Rf(rfcd_spr_deadband) / 2;
  if (sc > target + half)
    on = true;
  else if (sc < target - half)
    on = false;
  // High pressure can also open the valve, even when subcooling is under the band. The pressure is
  // read again because p may have had the elevation taken off.
  if (!on) {
    float p2 = 0;
    if (Read_anlg(holder, &p2)) {
      const int method = Rv(rfcd_cntl_mthd);
      const float margin = Rf(rfcd_high_spr_discharge);
      bool have_limit = true;
      float limit = 0;
      if (method == 2 && (type == 4 || type == 1)) {
        limit = Rf(rfcd_target_dsch_psi_sp) + margin;
      } else if (method == 2 && (type == 2 || type == 3)) {
        limit = Sat_pres(Rf(rfcd_target_temp)) + margin;
      } else if (method == 1 && (type == 4 || type == 1)) {
        // The limit comes from the cut-in of fan 1, so that fan must be selected before the
        // setting is read.
        Set_fan(1);
        limit = Rf(rfcd_fan_ci_sp) + margin;
      } else {
        have_limit = false;
      }
      if (have_limit && p2 > limit) on = true;
    }
  }
  Digi_if_auto(rfcd_spr_valve, on);
  if (!bleed) return;
  if (on) {
    // The bleed opens only after the regulator valve has been on for the whole delay; any pass
    // with it off starts the delay afresh.
    if (Timer_check_start(delay, Minutes_to_ticks(Rv(rfcd_bleed_delay_mins))))
      Digi_if_auto(rfcd_bleed_valve, 1);
  } else {
    Timer_stop(delay);
    Digi_if_auto(rfcd_bleed_valve, 0);
  }
}
