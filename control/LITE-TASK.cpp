// The lighting task LITE: one pass over the lighting zones per period (10 s after a start, then
// every syst_lite_algo_interval seconds), then the zones' circuit states copied to the panels.
#include <cstring>

#include "control/CONTROL.h"
#include "control/LITE-PRIV.h"
#include "control/SITE-PRIV.h"
#include "kernel/KERN-TASK.h"

// The current zone, relay and working status are handed between the task's methods through this
// object, not as arguments. They must be set before any method that works on the current zone is
// called.
Lite_state L;

namespace {

constexpr uint32_t kFirstPassMs = 10000;

// 1 while a zone status counts as on (lite_zone_status_hist), by status 0..16.
constexpr uint8_t kStatusOn[17] = {1, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0, 1, 1, 0, 0, 0};

// The callback only posts a message, so the pass itself runs in Lite_task and not in the timer's
// context.
void Lite_timer_callback(uint32_t timer_id) { Send_timer_msg(timer_id, LITE, 2); }

int Period_secs() {
  int p = Sget(syst_lite_algo_interval);
  return p < 1 ? 1 : p;  // a period of 0 would stop the timer for good
}

void Clear_zone_state() {
  for (auto& zp : L.z) {
    std::memset(&zp, 0, sizeof zp);
    // Needed after the memset because 0 is an expired timer, not a stopped one: a burglar timer
    // left at 0 would skip its pre-delay.
    for (Timer16& t : zp.t) Timer_stop(&t);
  }
}

void Lite_init() {
  const int n = LITE_ZONES;
  for (int z = 1; z <= n; ++z) {
    Lite_zone_timers_stop(z);
    Sput(lite_timed_on_stop, 0, z);
    L.z[z].keep_on = 0;
    L.z[z].shutdown = 0;
    Lite_dimmer_init(z);
  }
  // Starting from today's weekday keeps the first pass from rotating the keep-on relays.
  L.rotation_dow = Sget(syst_current_dow);
  if (!L.timer_created) {
    Create_timer(&L.timer, 0, Lite_timer_callback, 0, "LITE");
    L.timer_created = true;
  }
  L.period = Period_secs();
  Start_timer(L.timer, int32_t(Ms_to_ticks(kFirstPassMs)));
}

// Copies the circuit commands of the zones of one panel type to the panels' circuits.
void Copy_circuits(int panels_pnum, int zone_pnum, int ovr_pnum, int state_pnum, int zone_type, int max_panels) {
  int panels = Sget(panels_pnum);
  if (panels > max_panels) panels = max_panels;
  const int zones = Sget(lite_num_of_zones);
  for (int p = 1; p <= panels; ++p) {
    for (int c = 1; c <= 42; ++c) {
      const int a = Sget(zone_pnum, p, c);
      // A circuit's entry packs the zone above three relay bits: 43 is 5 * 8 + 3, zone 5 and relay
      // 3. Entries with an unknown zone or relay, or a zone of another type, leave the circuit as
      // it is.
      const int zone = a >> 3, relay = a & 7;
      if (zone < 1 || zone > zones || Sget(lite_zone_type, zone) != zone_type) continue;
      if (relay < 1 || relay > Sget(lite_num_of_relays, zone)) continue;
      const int ovr = Sget(ovr_pnum, p, c);
      // An override of 1 forces the circuit on and 2 forces it off; other values follow the
      // command written by Lite_relay_apply.
      const int v = ovr == 1 ? 1 : ovr == 2 ? 0 : Sget(lite_control_point, zone, relay);
      if (Sget(state_pnum, p, c) != v) Sput(state_pnum, v, p, c);
    }
  }
}

}  // namespace

void Lite_zone_timers_stop(int zone) {
  // Starts at LT_PRE so that the zone's override timers keep running. Forced outputs call this on
  // each pass, and stopping the switch timer here would end the override that forced them.
  for (int k = LT_PRE; k < LT_WORDS; ++k) Timer_stop(&L.z[zone].t[k]);
}

void Lite_zones_pass() {
  int n = Sget(lite_num_of_zones);
  if (n > LITE_ZONES) n = LITE_ZONES;
  const int dow = Sget(syst_current_dow);
  L.rotate_today = dow > L.rotation_dow || (dow == 1 && L.rotation_dow == 7);
  for (int z = 1; z <= n; ++z) {
    L.zone = z;
    L.relay = 1;
    // The status comes from the database on each pass, so a manual or timed-on status stored there
    // reaches the override chain.
    L.working = Sget(lite_zone_status, z);
    bool all_off = false;
    if (Sget(lite_dimmer_enable, z)) {
      // Some zone on the same photocell type with every relay off dims this one to its minimum.
      const int type = Sget(lite_photo_type, z);
      // Relay values are read as they stand now: zones earlier in the loop already show this pass,
      // later ones still the previous pass.
      for (int k = 1; k <= n && !all_off; ++k)
        all_off = Sget(lite_photo_type, k) == type && Lite_zone_all_off(k);
    }
    Lite_zone_process(all_off);
    Lite_zone_outputs();
    if (Sget(lite_zone_status, z) != L.working) Sput(lite_zone_status, L.working, z);
    const int hist = (L.working >= 0 && L.working <= 16) ? kStatusOn[L.working] : 0;
    if (Sget(lite_zone_status_hist, z) != hist) Sput(lite_zone_status_hist, hist, z);
  }
  // Done after the loop so that the zones of one pass share the same answer about rotation.
  if (L.rotate_today) L.rotation_dow = dow;
  Copy_circuits(lite_num_of_panels, lite_powerlink_zone, lite_powerlink_ovr, lite_powerlink_state, 0, 8);
  Copy_circuits(lite_num_of_cutlers, lite_cutler_zone, lite_cutler_ovr, lite_cutler_state, 2, 5);
}

int Lite_run_state() { return L.run_state; }
uint32_t Lite_timer_id() { return L.timer; }
int32_t Lite_zone_countdown(int zone, int which) {
  if (zone < 1 || zone > LITE_ZONES || (which != LT_SWITCH && which != LT_SHTDN_DURATION)) return 0;
  Timer16 t = L.z[zone].t[which];
  return t == TIMER_STOPPED ? 0 : t;
}

void Lite_reset_state() {
  if (L.timer_created) Kill_own_timer(L.timer, Lite_timer_callback);
  L.run_state = 0;
  L.timer = 0;
  L.timer_created = false;
  L.period = 1;
  L.zone = L.relay = 1;
  L.working = 0;
  L.rotation_dow = 0;
  L.rotate_today = false;
  L.sky_count = 0;
  Clear_zone_state();
}

int Lite_task(Task_msg* msg) {
  Stamp_task_entry(LITE);
  switch (msg->type) {
    case MSG_INITIALIZE:
      // Each initialise message moves one step: arm, set up and start, stop, then start again. The
      // restart does not call Lite_init, so timers and dimmer values carry on from where they
      // were.
      switch (L.run_state) {
        case 0:
          L.run_state = 1;
          break;
        case 1:
          Lite_init();
          L.run_state = 2;
          break;
        case 2:
          Start_timer(L.timer, 0);
          L.run_state = 3;
          break;
        default:
          Start_timer(L.timer, int32_t(Ms_to_ticks(kFirstPassMs)));
          L.run_state = 2;
          break;
      }
      break;
    case MSG_TIMER:
      // A timer message that was already queued when the task stopped is ignored and does not
      // start the timer again.
      if (L.run_state == 2) {
        // Read again on each pass, so a changed interval takes effect without a restart. The timer
        // is set even with no zones configured, which lets zones added later be picked up.
        L.period = Period_secs();
        if (Sget(lite_num_of_zones) != 0) Lite_zones_pass();
        Start_timer(L.timer, int32_t(Ms_to_ticks(uint32_t(L.period) * 1000)));
      }
      break;
    default:
      break;
  }
  Release_buffer(msg, LITE);
  return 0;
}
