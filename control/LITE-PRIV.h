// Internal header of the lighting task: the task's private state shared by its parts.
#pragma once
#include <cstdint>

#include "control/CONTROL.h"
#include "control/CTRL-LIB.h"

constexpr int LITE_RELAYS = 6;

// Timer words of a zone: 0 override switch, 1 shutdown duration, 2 burglar pre-delay, 3 shutdown
// pre-delay, then per relay pre-delay, post-delay, minimum off and minimum on.
enum { LT_SWITCH = 0, LT_SHTDN_DURATION = 1, LT_BURGLAR = 2, LT_SHTDN_PRE = 3, LT_PRE = 4,
       LT_POST = 10, LT_MIN_OFF = 16, LT_MIN_ON = 22, LT_WORDS = 28 };

struct Lite_zone_priv {
  Timer16 t[LT_WORDS];
  uint8_t off_applied[LITE_RELAYS];
  uint8_t on_applied[LITE_RELAYS];
  uint8_t min_off_pending[LITE_RELAYS];
  uint8_t min_on_pending[LITE_RELAYS];
  uint8_t shutdown;
  uint8_t keep_on;
  // Dimmer: the PI controller, the output of the last pass, the last skylight computation, the
  // running seconds of the last PI step, the fault-alarm delay (seconds, -1 stopped) and whether
  // the fault alarm is raised.
  Pi_ctrl pi;
  float last_output;
  float sky_output;
  int32_t last_pi_sec;
  int32_t fault_timer;
  uint8_t fault_raised;
};

struct Lite_state {
  uint8_t run_state;      // 0 idle, 1 armed, 2 running, 3 stopped
  uint32_t timer;
  bool timer_created;
  int period;             // seconds between passes
  int zone;               // current zone of the pass, 1-based
  int relay;              // current relay, 1-based
  int working;            // the zone's working status
  int rotation_dow;       // weekday of the last keep-on rotation
  bool rotate_today;      // this pass sees a later weekday: the keep-on relays advance
  int sky_count;          // passes since the last skylight computation (shared by the zones)
  Lite_zone_priv z[LITE_ZONES + 1];
};
extern Lite_state L;

void Lite_zones_pass();
// all_off: a zone with the same photocell type has every relay off (dimmer zones only).
void Lite_zone_process(bool all_off);
// The dimmer of the current zone (photocell value v in tenths); Lite_dimmer_init at the task's
// initialisation; Lite_zone_all_off tells whether zone z has all its relays off.
void Lite_dimmer(int32_t v, bool all_off);
void Lite_dimmer_init(int z);
bool Lite_zone_all_off(int z);
int Lite_zone_sched_active();
int Lite_zone_overrides();
void Lite_zone_outputs();
// Operation on the current relay's request bits: 0 set bit 0, 1 clear bit 0, 2 set bit 1,
// 3 clear bit 1.
void Lite_relay_request(int operation);
void Lite_zone_timers_stop(int zone);
