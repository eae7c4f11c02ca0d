// Compressor switching for the suction group step and the safeties: the minimum total cycle time
// of a group, the proof of a start, and the trip counters of short cycles and resets.
#include "alarms/ALARMS.h"
#include "control/REFR-INT.h"

namespace {
constexpr int32_t NO_RUNTIME_END = 0x7FFFFFFF;
constexpr uint16_t PROOF_SECONDS = 300;

int32_t Comp_now() { return Db_getval(syst_current_on_sec); }

bool Operator_override(int status) { return status == 2 || status == 4 || status == 5; }
// Locked off by the oil safety (1) or forced off by the control (3): nothing may switch the
// compressor on until the lock is released.
bool Safety_locked(int status) { return status == 1 || status == 3; }

// Counts one trip of a counter of the current compressor for the alarm system.
void Count_trip(int config_pnum, int count_pnum, Trip_ring& ring, int alarm, bool always) {
  const int32_t slot = Rv(config_pnum);
  if (slot == 0xFFFF) return;
  const int n = Count_trips_in_period(slot, Rv(count_pnum), &ring.cursor, ring.times);
  Wv(count_pnum, n);
  if (always || !Rack_override_running())
    Alarm_check_value(alarm, Refr.suction_group, Refr.compressor, 0, n);
}

// The remaining minimum run shown while a compressor runs.
void Update_runtime_timer() {
  if (!Rv(rfsg_min_running_time_enabl)) return;
  const int32_t end = Rv(rfsg_min_runtime_end);
  const int32_t now = Comp_now();
  if (now >= end)
    Wv(rfsg_runtime_timer, 0);
  else if (end != NO_RUNTIME_END)
    Wv(rfsg_runtime_timer, end - now);
}

// The group's bookkeeping of a stop.
void Record_cutout() {
  Wv(rfsg_last_cutout_time, Comp_now());
  Wv(rfsg_last_offtime, 0);
  Wv(rfsg_min_running_time, 0);
  Wv(rfsg_runtime_timer, 0);
  Wv(rfsg_min_runtime_end, NO_RUNTIME_END);
  Wv(refr_rack_pattern1_index, 1);
}

// Proof by the proof type. 1: proved, 0: still verifying, -1: no response. A proof input (or
// current transformer) that cannot be read proves the start.
int Proof_result() {
  Timer16* t = Cp_timer(CPT_PROOF);
  switch (Rv(rfcp_proof_type)) {
    case 1: {
      int in = 0;
      if (!Read_digi(rfcp_inp, &in) || in) return 1;
      return Timer_check_start(t, PROOF_SECONDS) ? -1 : 0;
    }
    case 2: {
      float amps = 0;
      if (!Read_anlg(rfcp_ct, &amps) || amps > float(Db_getval(syst_low_ct_trig_level))) return 1;
      return Timer_check_start(t, PROOF_SECONDS) ? -1 : 0;
    }
    default: return 1;
  }
}
}  // namespace

int Comp_output_on() { return Digi_value(rfcp_outp) != 0; }

int Comp_switch(int request) {
  const int status = Digi_override(rfcp_outp);
  if (Operator_override(status)) return 1;
  if (request == 1 && Safety_locked(status)) return 1;
  const bool running = Comp_output_on();
  if (!Rv(rfsg_min_running_time_enabl)) {
    if (running && request == 0) Comp_count_short_cycle();
    Digi_if_auto(rfcp_outp, request);
    return 1;
  }
  const int32_t now = Comp_now();
  if (running && request == 0) {
    const int32_t end = Rv(rfsg_min_runtime_end);
    if (now >= end) {
      Comp_count_short_cycle();
      Record_cutout();
      Digi_if_auto(rfcp_outp, 0);
      return 1;
    }
    if (end != NO_RUNTIME_END) Wv(rfsg_runtime_timer, end - now);
    return 0;
  }
  if (!running && request == 1) {
    const int32_t cycle = Rv(rfsg_total_cycle_time) * 60;
    int32_t off = now - Rv(rfsg_last_cutout_time);
    int32_t run = 0;
    if (off >= 0 && off < cycle)
      run = cycle - off;
    else
      off = cycle;
    Wv(rfsg_last_offtime, off);
    Wv(rfsg_min_running_time, run);
    Wv(rfsg_runtime_timer, run);
    Wv(rfsg_min_runtime_end, now + run);
    Digi_if_auto(rfcp_outp, 1);
    return 1;
  }
  return 1;
}

void Comp_force(int value, int status) {
  if (Comp_output_on() && value == 0) Comp_count_short_cycle();
  if (Rv(rfsg_min_running_time_enabl)) {
    if (value == 0) {
      Record_cutout();
    } else {
      Wv(rfsg_last_offtime, Rv(rfsg_total_cycle_time) * 60);
      Wv(rfsg_min_running_time, 0);
      Wv(rfsg_runtime_timer, 0);
      Wv(rfsg_min_runtime_end, Comp_now());
    }
  }
  Digi_force(rfcp_outp, value);
  Digi_set_override(rfcp_outp, status);
}

void Comp_turn_on() {
  if (!Comp_output_on()) {
    Comp_switch(1);
    Wv(rfcp_status, 5);
    Timer_start(Cp_timer(CPT_PROOF), PROOF_SECONDS);
    return;
  }
  if (!Safety_locked(Digi_override(rfcp_outp))) Digi_if_auto(rfcp_outp, 1);
  Update_runtime_timer();
  const int proof = Proof_result();
  if (proof == 0) return;
  if (proof < 0) {
    Wv(rfcp_status, 9);
    Refr_alarm(24, Refr.suction_group, Refr.compressor, 0, 0);
    return;
  }
  Timer_stop(Cp_timer(CPT_PROOF));
  Wv(rfcp_status, 3);
  Refr_alarm(24, Refr.suction_group, Refr.compressor, 0, 1);
}

void Comp_turn_off() {
  if (Comp_output_on()) {
    Update_runtime_timer();
    if (Comp_switch(0) == 1) Wv(rfcp_status, 6);
    return;
  }
  Digi_if_auto(rfcp_outp, 0);
  int in = 0;
  float amps = 0;
  const int type = Rv(rfcp_proof_type);
  const bool still_running =
      (type == 1 && Read_digi(rfcp_inp, &in) && in) ||
      (type == 2 && Read_anlg(rfcp_ct, &amps) && amps > float(Db_getval(syst_low_ct_trig_level)));
  Wv(rfcp_status, still_running ? 10 : 4);
}

void Comp_count_short_cycle() {
  Count_trip(almr_comp_short_cycle, almr_cyc_comp_count, Refr.short_cycles[Gi()][Ci()], 25, false);
}
void Comp_count_inv_reset() {
  Count_trip(almr_comp_hi_resets, almr_cyc_inv_count, Refr.inv_resets[Gi()][Ci()], 26, false);
}
void Comp_count_oil_reset() {
  Count_trip(almr_hi_oil_resets, almr_cyc_oil_count, Refr.oil_resets[Gi()][Ci()], 31, false);
}
