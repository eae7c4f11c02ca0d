// Manual override switches: up to 16 wall switches that set the manager-override flags of the
// selected lighting zones and HVAC units, held while the switch is on or timed from its switch-on.
#include "control/CONTROL.h"
#include "control/SITE-PRIV.h"

namespace {

constexpr int kMaxOverrides = 16;
constexpr int kPassSecs = 5;   // the system task runs the pass every fifth tick

void Movr_set_zones(int on, int m) {
  int n = Sget(lite_num_of_zones);
  for (int z = 1; z <= n && z <= 25; ++z)
    if (Sget(movr_zones_selected, m, z)) Sput(lite_manager_override, on, z);
}

void Movr_set_units(int on, int m) {
  int n = Sget(hvac_num_of_ahu);
  for (int u = 1; u <= n && u <= 25; ++u)
    if (Sget(movr_units_selected, m, u)) Sput(hvac_manager_override, on, u);
}

// Type 0 drives zones, type 1 drives units and type 2 drives both; for another value no flag is
// written.
void Apply(int on, int m) {
  int type = Sget(movr_type, m);
  if (type == 0 || type == 2) Movr_set_zones(on, m);
  if (type == 1 || type == 2) Movr_set_units(on, m);
}

void Put_digi(int pnum, int bp, int32_t v) { Sput(pnum, v, bp); }

}  // namespace

void Manual_overrides() {
  if (Sget(syst_current_on_sec) < 60) return;
  int count = Sget(movr_number_of_overrides);
  if (count > kMaxOverrides) count = kMaxOverrides;
  for (int m = 1; m <= count; ++m) {
    const int bp = Sget(movr_oi_index, m);
    int32_t raw;
    // A failed read skips the override with its stored status, countdown and flags unchanged, so
    // an input fault is not taken for a switch-off.
    if (Digi_read(bp, &raw) != 0) continue;
    const int on = raw != 0;
    const bool own_lamp = Sget(digi_bcast, bp) != 2;
    const bool timed = Sget(movr_timed_override_enable, m) != 0;
    // Comparing with the stored status makes the switch-on and switch-off work run once per
    // change; between changes only the countdown runs.
    if (on != Sget(movr_previous_status, m)) {
      if (!on) {
        if (timed) Sput(movr_timer_remaining, 0, m);
        if (own_lamp) Put_digi(digi_led_status, bp, 0);
        Apply(0, m);
      } else {
        if (own_lamp) {
          if (timed && !Sget(movr_interrupt_enable, m)) Put_digi(digi_override_status, bp, 2);
          Put_digi(digi_led_status, bp, 1);
        }
        if (timed) Sput(movr_timer_remaining, Sget(movr_duration_hours, m) * 3600, m);
        Apply(1, m);
      }
      Sput(movr_previous_status, on, m);
    } else if (timed && on) {
      // Two hours load 7200. The first subtraction comes on the pass after the switch-on, and the
      // 1440th brings 0 and clears the override. While the switch stays on, later passes stay at 0
      // and clear the flags again; a new period needs the switch off and on.
      int left = Sget(movr_timer_remaining, m) - kPassSecs;
      if (left < 0) left = 0;
      Sput(movr_timer_remaining, left, m);
      if (left < kPassSecs) {
        if (own_lamp) {
          Put_digi(digi_led_status, bp, 0);
          Put_digi(digi_current_value, bp, 0);
          Put_digi(digi_override_status, bp, 0);
        }
        Apply(0, m);
      }
    }
  }
}
