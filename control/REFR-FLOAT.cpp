// Floating suction target: the suction target of a group floats with a chosen case temperature
// (pressure adjustment, one step per interval) or with the most loaded case reported by the
// case controllers (temperature adjustment through a PI controller); night setback offsets the
// case-temperature target.
#include <cstdlib>
#include <cstring>

#include "alarms/ALARMS.h"
#include "control/REFR-INT.h"

namespace {
constexpr uint16_t SAMPLE_SECONDS = 60;

// The circuit named by a sensor's tag: the decimal number from the tag's eleventh character.
int Circuit_of_tag(const char* tag) {
  if (std::strlen(tag) < 11) return 0;
  return std::atoi(tag + 10);
}

void Start_post_defrost() {
  Timer_start(Sg_timer(SGT_FLOAT_DEFROST), uint16_t(Rv(rfsg_post_defrost_delay) * 60));
}

// The group's floating sensor: rfsg_float_on_bdpt holds the sensor's address number (a networked
// case controller's node address for type 2), decoded here to the point it names.
void Float_sensor(int type, Bdpt* bp) {
  Bdpt_decode_num(bp, type == 2 ? 4 : 2, uint32_t(Rv(rfsg_float_on_bdpt)));
}

// Reads the newest case-temperature sample of the group's floating sensor: a calculated point's
// value (held in tenths), else the value of the point the address names, read by its index.
bool Read_sample(int type, const Bdpt& bp, float* value) {
  if (bp.ekind == 22) {
    if (bp.point < 1 || bp.point > 96) return false;
    *value = float(Db_getval(cal_point_value, int(bp.point))) / 10.0f;
    return Db_last_status == AOK;
  }
  if (bp.bpidx == 0) return false;
  return Db_getf(value, type == 2 ? octl_case_temp : anlg_current_value, BPINDEX, int(bp.bpidx)) == AOK;
}
}  // namespace

int Float_sensor_state() {
  const int type = Rv(rfsg_float_on_type);
  if (type == 0 || type > 4) return 0;
  if (type == 4) return 1;
  Bdpt bp;
  Float_sensor(type, &bp);
  int state = 0;
  if (type == 1 || type == 2) {
    if (bp.bpidx != 0) {
      char tag[40] = "";
      Db_gets(tag, type == 2 ? dbsy_octl_16x_bdpt_tag : dbsy_anlg_si_bdpt_tag, BPINDEX, int(bp.bpidx));
      const int ct = Circuit_of_tag(tag);
      if (ct >= 1 && ct <= REFR_CIRCUITS) {
        state = 1;
        if (type == 1) {
          const uint8_t saved = Refr.circuit;
          Refr_set_circuit(ct);
          int defrost = 0;
          if (Read_digi(rfct_defr, &defrost) && defrost) {
            state = 2;
            Start_post_defrost();
          }
          Refr_set_circuit(saved);
        } else {
          const int s = Db_getval(octl_regulator_status, BPINDEX, int(bp.bpidx));
          if (s == 4 || s == 5) {
            state = 2;
            Start_post_defrost();
          }
        }
      }
    }
  } else if (type == 3) {
    if (bp.bpidx != 0 || bp.ekind == 22) state = 1;
  }
  if (state == 0) return 0;

  Timer16* sample = Sg_timer(SGT_FLOAT_SAMPLE);
  if (Timer_check_start(sample, SAMPLE_SECONDS)) {
    float* h = Refr.float_history[Gi()];
    for (int i = 4; i > 0; --i) h[i] = h[i - 1];
    float v = 0;
    Read_sample(type, bp, &v);
    h[0] = v;
    Timer_start(sample, SAMPLE_SECONDS);
  }
  Timer16* post = Sg_timer(SGT_FLOAT_DEFROST);
  if (Timer_running(post))
    state = 2;
  else if (*post == 0)
    Timer_stop(post);
  return state;
}

float Night_setback_offset() {
  if (!Rv(rfsg_night_setbk_enabl)) return 0;
  float offset = 0;
  bool active = false;
  if (Schedule_is_active(rfsg_num_of_setbk_scheds, rfsg_sched_setbk_on_time,
                         rfsg_sched_setbk_off_time, rfsg_sched_setbk_days, rfsg_sched_setbk_hdays,
                         Refr.dims)) {
    offset = Rf(rfsg_sched_setbk_offset_sp);
    active = true;
  } else if (Rv(rfsg_night_setbk_digi_enabl) && Digi_value(rfsg_digi_night_setbk)) {
    offset = Rf(rfsg_digi_setbk_offset_sp);
    active = true;
  }
  Wv(rfsg_night_setbk_active, active ? 1 : 0);
  return active ? offset : 0;
}

namespace {
void Most_loaded_case_step() {
  if (Db_getval(syst_io_network_status) != 0xFF) return;
  const int g = Gi();
  // Offline only when the group has a configured rack controller (a node address in rfgn_pack).
  const int pack_node = Point_node(rfgn_pack);
  const bool offline = pack_node != 0 && Db_getval(dbsy_node_status, 17, pack_node) != 1;
  float t, c;
  const bool fallback =
      offline || Rv(rfsg_over_offline_thresh) || Rv(rfsg_mlc_num_cases_included) == 0;
  if (fallback) {
    t = Rf(rfsg_mlc_target_offst);
    c = t + 6;
    if (!Refr.float_fallback[g]) Refr.float_reseed[g] = 1;
  } else {
    if (Refr.float_fallback[g]) Refr.float_reseed[g] = 1;
    const int mct = Rv(rfct_mlc_circuit), mca = Rv(rfct_mlc_case);
    const uint8_t saved = Refr.circuit;
    t = Rf(rfsg_mlc_target_offst);
    c = 0;
    if (mct && mca) {
      Refr_set_circuit(mct);
      Refr.dims[DK_CA] = mca;
      if (Rv(rfct_mlc_status)) {
        c = Rf(rfct_mlc_current);
        t = Rf(rfct_mlc_target) + Rf(rfsg_mlc_target_offst);
      }
      Refr.dims[DK_CA] = 1;
      Refr_set_circuit(saved);
    }
  }
  Refr.float_fallback[g] = fallback;

  Pi_ctrl& pi = Refr.float_pi[g];
  pi.input = c;
  pi.setpoint = t;
  pi.gain = 2 * Rf(rfct_mlc_kp);
  pi.reset_time = float(Rv(rfct_mlc_tn));
  const int32_t now = Db_getval(syst_current_on_sec);
  pi.period = float(now - Refr.float_stamp[g]);
  Refr.float_stamp[g] = now;
  if (Refr.float_reseed[g]) {
    pi.integral = pi.output - (t - c) * pi.gain;
    Refr.float_reseed[g] = 0;
  }
  const float max = float(Rv(rfsg_max_kelvin_variance)) / 100;
  const float min = Rv(rfsg_allow_negative_float) && !Rv(rfsg_over_offline_thresh) ? -max : 0;
  Pi_step(t - c, pi.gain, 0, pi.period, pi.reset_time, min, max, &pi.output, &pi.integral);
  Wf(rfsg_algo_kelvin_adj, pi.output);
  Wf(rfsg_algo_psi_adj, 0.0);
}

void Case_temperature_step(int inverter) {
  const float* h = Refr.float_history[Gi()];
  const float a = (h[0] + h[1] + h[2] + h[3] + h[4]) / 5;
  Wf(rfsg_target_case_temp_sp, a);
  const float d = a - (Rf(rfsg_temp_target) + Night_setback_offset());
  const float range = Rf(rfsg_temp_range), maxv = Rf(rfsg_max_psi_variance);
  float adj = Rf(rfsg_algo_psi_adj);
  float psi = 0;
  const bool have_psi = Read_anlg(rfsg_sctn_psi, &psi);
  const float ref = Rf(rfsg_algo_reference);
  if (d > range) {
    if (!(inverter && have_psi && psi <= ref - 1) && adj - 1 >= -maxv) {
      adj -= 1;
      if (adj < 0 && !Rv(rfsg_allow_negative_float)) adj = 0;
    }
  } else if (d < -range) {
    if (!(inverter && have_psi && psi > ref) && adj + 1 <= maxv) adj += 1;
  }
  if (adj > maxv || adj < -maxv) adj = d > 0 ? -maxv : maxv;
  Wf(rfsg_algo_psi_adj, adj);
}
}  // namespace

void Float_adjust(int inverter) {
  Timer16* t = Sg_timer(SGT_FLOAT_MOD);
  if (!Timer_check_start(t, uint16_t(Rv(rfsg_temp_mod_interval)))) return;
  Timer_start(t, uint16_t(Rv(rfsg_temp_mod_interval)));
  if (Rv(rfsg_float_on_type) == 4)
    Most_loaded_case_step();
  else
    Case_temperature_step(inverter);
}

void Float_group_step(int inverter) {
  switch (Float_sensor_state()) {
    case 0:
      Wf(rfsg_algo_psi_adj, 0.0);
      Wf(rfsg_algo_kelvin_adj, 0.0);
      break;
    case 1: Float_adjust(inverter); break;
    default: break;
  }
}
