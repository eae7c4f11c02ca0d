// Two site housekeeping steps of every refrigeration pass: the store-wide case-lights override
// broadcast to the networked case controllers, and the rail anti-sweat heaters (dew point, a
// duty per relay between two setpoints, time-proportioned relays staggered over a cycle).
#include <cstring>

#include "control/CONTROL.h"
#include "control/REFR-INT.h"

// on_time and off_time hold values of heat_time, a count of passes, so the three are cleared
// together in Rail_startup.
Rail_state Refr_rail;

namespace {
// Case-lights state kept for the life of the program (a restart of control does not reset it).
struct Lights_state {
  // Remembers that an override was in force, so that turning the switch to 0 sends the release
  // once and not on each pass.
  uint8_t active;
  uint8_t last_on, last_off;
};
Lights_state lights;

void Lights_broadcast(uint8_t command) {
  const uint8_t rec[3] = {99, 0, command};
  Send_circuit_record(2, 1, 0, sizeof rec, rec);
}

int Rail_input(int holder) {
  uint8_t b = 0;
  if (!Db_cgetb(&b, digi_current_value, holder)) return 0;   // unreadable counts as off
  return b ? 1 : 0;
}
}  // namespace

// Broadcasts on a change of the inputs, on the timeout and when the switch goes to 0; a steady
// state sends nothing.
void Case_lights_override() {
  Timer16* t = &Refr_timers.case_lights;
  const int sw = Db_getval(refr_case_lights_ovr_switch);
  if (sw == 0) {
    if (lights.active) {
      lights = Lights_state{};
      Lights_broadcast(0);
      Timer_stop(t);
    }
    return;
  }
  lights.active = 1;
  const int on = Rail_input(refr_case_lights_on);
  // The on input wins: while it is active the off input is not even read.
  const int off = on ? 0 : Rail_input(refr_case_lights_off);
  if (on != lights.last_on || off != lights.last_off) {
    if (Db_getval(refr_case_lights_timed, 1) && (on || off))
      Timer_start(t, Minutes_to_ticks(Db_getval(refr_case_lights_timeout, 1)));
    // Without the on input, switch 1 sends 2 at once, while 3 and 4 send 2 only with the off input
    // active and 0 otherwise.
    const uint8_t command = on ? 1 : (sw == 1 || ((sw == 3 || sw == 4) && off)) ? 2 : 0;
    Lights_broadcast(command);
  }
  // The timeout releases the lights even if an input is still held. Stopping the timer keeps the
  // release from being repeated, and the held input sends nothing more until it changes.
  if (*t == 0) {
    Lights_broadcast(0);
    Timer_stop(t);
  }
  lights.last_on = uint8_t(on);
  lights.last_off = uint8_t(off);
}

void Rail_startup() {
  Refr_rail.heat_time = 0;
  std::memset(Refr_rail.on_time, 0, sizeof Refr_rail.on_time);
  std::memset(Refr_rail.off_time, 0, sizeof Refr_rail.off_time);
}

void Rail_heaters_step() {
  Rail_state& x = Refr_rail;
  int n = Db_getval(rail_relay_count, 1);
  if (n > REFR_RAIL_RELAYS) n = REFR_RAIL_RELAYS;
  // Without relays the dew point is still worked out if the adaptive setting is on.
  if (n <= 0 && !Db_getval(rail_use_adaptive, 1)) return;
  // The dew point and duties are renewed on each sixth pass; the relays below run on the stored
  // duties in between.
  if (++x.recompute > 5) {
    x.recompute = 0;
    float d = 0;
    if (Db_getval(rail_dewpoint_method, 1) == 2) {
      if (!Db_cgetf(&d, anlg_current_value, rail_dewpoint, 1)) d = 0;
    } else {
      float t = 0, h = 0;
      const bool have_t = Db_cgetf(&t, anlg_current_value, rail_temperature, 1) != 0;
      const bool have_h = Db_getval(rail_use_hvac_hum, 1)
                              ? Db_cgetf(&h, anlg_current_value, glob_inside_humidity, 1) != 0
                              : Db_cgetf(&h, anlg_current_value, rail_humidity, 1) != 0;
      if (have_t && have_h) d = Dewpoint_f(t, h);
    }
    if (d < 0) d = 0;
    Db_putfval(d, rail_current_dewpoint, 1);
    Db_putfval(d, glob_calculated_dewpoint);
    for (int i = 1; i <= n; ++i) {
      const float sp = Db_getfval(rail_dew_spoint, i), sp2 = Db_getfval(rail_dew_spoint2, i);
      float span = sp - sp2;
      // Keeps the division valid when the setpoints are equal or reversed.
      if (span < 1.0f) span = 1.0f;
      float f = (d - sp2) / span;
      if (f < 0) f = 0;
      const float dc = float(Db_getval(rail_duty_cycle, i));
      const float dc2 = float(Db_getval(rail_duty_cycle2, i));
      // With setpoints 60 and 40, duties 20 and 80 and a dew point of 50, f is 0.5 and the duty
      // 50. f has no upper limit: at 70 it is 1.5, giving 110, which is cut to 100.
      float duty = dc + (dc2 - dc) * f;
      if (duty < 0) duty = 0;
      if (duty > 100) duty = 100;
      Db_putval(int32_t(duty), rail_current_duty, i);
    }
  }
  if (n > 0) {
    const uint32_t cycle = uint32_t(Db_getval(rail_cycle_time, 1)) * 60;
    if (cycle > 0) {
      // A cycle of 600 passes with three relays starts them at phases 0, 200 and 400, which
      // spreads the electrical load. A duty of 30 keeps each on for 180.
      const uint32_t stagger = cycle / uint32_t(n);
      const uint32_t phase = x.heat_time % cycle;
      for (int i = 0; i < n; ++i) {
        const int duty = Db_getval(rail_current_duty, i + 1);
        const uint32_t start = uint32_t(i) * stagger;
        const uint32_t on_for = uint32_t(duty) * cycle / 100;
        const int holder_index = i + 1;
        int r = 0;
        uint8_t b = 0;
        if (Db_cgetb(&b, digi_current_value, rail_heat_relay, holder_index)) r = b ? 1 : 0;
        // on_time bars a second start within one cycle length of the last, even though the phase
        // stays past start after the relay has gone off.
        if (r == 0 && x.heat_time >= x.on_time[i] && phase >= start) {
          r = 1;
          x.off_time[i] = x.heat_time + on_for;
          // It may switch on again once the pass counter is past heat_time + cycle - 1.
          x.on_time[i] = x.heat_time + cycle;
        } else if (duty < 100 && r == 1 && x.heat_time > x.off_time[i]) {
          r = 0;
        }
        // An unconfigured or overridden relay is not written, yet its on and off times move on as
        // usual.
        if (Db_getval(rail_heat_relay, holder_index) != 0 &&
            Db_getval(digi_override_status, rail_heat_relay, holder_index) == 0)
          Gl_putval(r, digi_current_value, rail_heat_relay, holder_index);
      }
    }
  }
  ++x.heat_time;
}
