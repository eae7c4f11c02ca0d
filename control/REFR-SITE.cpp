// Site values (REFR_SITE_VALUES_STAGE): the site dew point, COPE oil monitoring and the suction
// dew-point broadcast; the rack auxiliary stage (REFR_RACK_AUX_STAGE): close-evaporators flags
// of the display-case controllers and the refrigerant leak detectors.
#include <cmath>
#include <cstring>

#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "control/REFR-INT.h"
#include "kernel/KERN-TASK.h"

int16_t Refr_suct_dewpt[REFR_GROUPS + 1];

namespace {
constexpr int COPE_LIMIT = 240;

// A temperature (degrees F) as broadcast: Celsius unless the display unit is 3, in tenths,
// rounded half away from zero.
int16_t Broadcast_value(float deg_f) {
  const float t = Db_getval(syst_mmiunits_temp) == 3 ? deg_f : Deg_f_to_c(deg_f);
  return int16_t(int((t >= 0 ? t + 0.05f : t - 0.05f) * 10));
}

// Replaces a broadcast element when it changed by a degree or more (or gained or lost a value).
bool Update_element(int16_t* stored, int16_t v) {
  const bool changed = ((v == NET_NO_VALUE || *stored == NET_NO_VALUE) && v != *stored) ||
                       std::abs(int(v) - int(*stored)) >= 10;
  if (changed) *stored = v;
  return changed;
}

float Site_dewpoint() {
  switch (Db_getval(rfct_dewpoint_method)) {
    case 1: {
      float dry = 0, rh = 0;
      Refr_set_group(1);
      Refr_set_circuit(1);
      if (!Read_anlg(rfct_dry_bulb_temp, &dry) || !Inside_humidity_select(&rh)) return 0;
      const float d = Dewpoint_f(dry, rh);
      return d < 0 ? 0 : d;
    }
    case 2: {
      float d = 0;
      return Inside_dewpoint_select(&d) ? d : 0;
    }
    default: return 0;
  }
}

void Refr_broadcast(float site_dewpoint) {
  bool changed = Update_element(&Refr_suct_dewpt[0], site_dewpoint == 0 ? NET_NO_VALUE
                                                                        : Broadcast_value(site_dewpoint));
  bool any_dc = false;
  Refr_for_each_rack_group([&](int g) {
    int dcs = 0;
    const int circuits = Rv(rfct_num_of_circuits);
    for (int ct = 1; ct <= circuits && ct <= REFR_CIRCUITS; ++ct) {
      uint8_t list[256] = {0};
      if (Db_getbp(list, 13, "SG%02dCT%02d", g, ct) == AOK) dcs += list[0];
    }
    if (!dcs) return;
    any_dc = true;
    float p = 0;
    const int16_t v = Read_anlg(rfsg_sctn_psi, &p)
                          ? Broadcast_value(Refrig_pres_to_temp(Rv(refr_refrigerant), p))
                          : NET_NO_VALUE;
    changed = Update_element(&Refr_suct_dewpt[g], v) || changed;
  });
  if (!changed) {
    Refr.bdcast_accum += Db_getval(syst_refr_bdcast_interval);
    if (Refr.bdcast_accum >= 30) changed = true;
  }
  if (changed) {
    Refr.bdcast_accum = 0;
    if (any_dc) Send_suction_dewpoints(Refr_suct_dewpt, REFR_GROUPS + 1);
  }
}
}  // namespace

void Cope_oil_step() {
  if (!Rv(rfcp_oil_mntr_enabl) || Rv(rfcp_oil_mntr_digi_inp_enabl) != 2) return;
  if (!Comp_output_on()) {
    Wv(rfcp_cope_oil_timeout, 0);
    return;
  }
  int count = Rv(rfcp_cope_oil_timeout);
  int in = 0;
  if (Read_digi(rfcp_oil_mntr, &in) && in)
    count += 2;
  else if (count > 0)
    --count;
  Wv(rfcp_cope_oil_timeout, count);
  if (count >= COPE_LIMIT) {
    Wv(rfcp_cope_oil_shutdown, 1);
    Refr_alarm(139, Refr.suction_group, Refr.compressor, 0, 1);
    Comp_force(0, 3);
    Wv(rfcp_status, 12);
  } else {
    Refr_alarm(139, Refr.suction_group, Refr.compressor, 0, 0);
  }
}

void Site_values_stage() {
  const float d = Site_dewpoint();
  Db_putfval(d, glob_calculated_dewpoint);
  if (Db_getval(rfcp_cope_oil_enabled, 1, 1)) {
    const uint16_t every = uint16_t(Db_getval(rfcp_cope_algo_interval, 1, 1));
    if (Timer_check_start(&Refr_timers.cope_interval, every)) {
      Timer_start(&Refr_timers.cope_interval, every);
      Refr_for_each_rack_group([](int) {
        const int comps = Rv(rfcp_num_of_comp);
        for (int c = 1; c <= comps && c <= REFR_COMPS; ++c) {
          Refr_set_comp(c);
          Cope_oil_step();
        }
      });
    }
  }
  const uint16_t every = uint16_t(Db_getval(syst_refr_bdcast_interval));
  if (Timer_check_start(&Refr_timers.dewpt_interval, every)) {
    Timer_start(&Refr_timers.dewpt_interval, every);
    Refr_broadcast(d);
  }
}

void Twenty_minute_flag_update() {
  const int32_t minute = Db_getval(syst_current_day_min);
  if (std::abs(minute - Refr.upd_minute) >= 20) {
    Refr.upd_what |= 1;
    Refr.upd_minute = minute;
  }
}

namespace {
// Close-evaporators flag (bit 1) of the current group: a unit asks for it by its letter and
// group number.
void Close_evaps_flag() {
  Refr.upd_what &= uint8_t(~2);
  if (!Rv(rfsg_close_evaps_on_shutdown)) return;
  const int row = Close_evaps_row(Rv(rfsg_close_evaps_address));
  if (row > Dim_kind[DK_VQ74].size) return;
  if (Db_getval(rfsg_close_evaps_status, row, Refr.suction_group) == 0xFFFF) return;
  if (Close_evaps_requested()) Refr.upd_what |= 2;
}
}  // namespace

// The status-out records of the display-case controllers of the current circuit: the time stamp
// (asked for with flag bit 0, or by the controller with day-minute 1500) and the close flag
// (flag bit 1). A changed record is marked for sending and written back.
void Dc_status_update(int flags) {
  uint8_t list[256] = {0};
  if (Db_getbp(list, 13, "SG%02dCT%02d", Refr.suction_group, Refr.circuit) != AOK) return;
  for (int i = 1; i <= list[0]; ++i) {
    Bdpt bp;
    Bdpt_decode(&bp, 13, list[i]);
    const int ctrl = bp.bpidx;
    uint8_t rec[14] = {0};
    if (Db_geta(rec, octl_dc_status_out, BPINDEX, ctrl) != AOK) continue;
    uint16_t minute;
    std::memcpy(&minute, rec + 4, 2);
    bool changed = false;
    if ((flags & 1) || minute == 1500) {
      minute = uint16_t(Db_getval(syst_current_day_min));
      rec[6] = uint8_t(Db_getval(syst_current_dow) % 7);
      changed = true;
    } else if (minute != uint16_t(NET_NO_VALUE)) {
      minute = uint16_t(NET_NO_VALUE);
      rec[6] = 0;
      changed = true;
    }
    std::memcpy(rec + 4, &minute, 2);
    if (flags & 2) {
      if (!(rec[7] & 0x40)) rec[7] |= 0x40, changed = true;
    } else if (rec[7] & 0x40) {
      rec[7] = uint8_t((rec[7] & ~0x40) | 0x01);
      changed = true;
    }
    if (!changed) continue;
    const uint16_t send = 1;
    std::memcpy(rec, &send, 2);
    Gl_puta(rec, octl_dc_status_out, BPINDEX, ctrl);
  }
}

// The suction dew points for the display-case controllers (function code 874 to the I/O task):
// the node index of the display-case network, 7, then the first six broadcast values (site and
// suction groups 1 to 5, the twelve bytes the record holds), most significant byte first. No
// free buffer: nothing is sent; the next change or the 30-second repeat sends again.
void Send_suction_dewpoints(const int16_t* values, int count) {
  Task_msg* m = nullptr;
  if (!Get_buffer(0, &m)) return;
  uint8_t d[14] = {0};
  d[0] = uint8_t(Db_getval(ndb_node_to_idx, 13));
  d[1] = 7;
  for (int i = 0; i < 6; ++i) {
    const uint16_t v = i < count ? uint16_t(values[i]) : uint16_t(NET_NO_VALUE);
    d[2 + 2 * i] = uint8_t(v >> 8);
    d[3 + 2 * i] = uint8_t(v & 0xFF);
  }
  // Connection class 0, send priority 3.
  Fill_msg(m,
           {.fc = FC_NETWORK_VALUES,
            .src = this_74_addr << 8 | REFR,
            .dest = this_74_addr << 8 | IOID,
            .code = 13,
            .flags = 3,
            .answer = 4},
           d, sizeof d);
  Route_task_msg(m);
}

void Rack_aux_stage() {
  Refr_for_each_group(Refr.rack, [](int) {
    Close_evaps_flag();
    const int circuits = Rv(rfct_num_of_circuits);
    for (int ct = 1; ct <= circuits && ct <= REFR_CIRCUITS; ++ct) {
      Refr_set_circuit(ct);
      if (Rv(rfct_type) == 5) Dc_status_update(Refr.upd_what);
    }
  });
  Heat_reclaim_receiver_step();
  Leak_detector_step();
}

namespace {
// One relay of a detector: on above the cut-in after its on-delay, off below the cut-out after
// its off-delay; in between nothing changes.
void Refr_leak_relay(int holder, int k, int v, int cutin, int cutout, int pre, int post, Timer16* on,
                Timer16* off) {
  Refr.dims[DK_2] = k;
  if (v > cutin) {
    if (Timer_check_start(on, uint16_t(pre))) Gl_putval(1, digi_current_value, holder, DIMLIST, Refr.dims);
    Timer_stop(off);
  } else if (v < cutout) {
    if (Timer_check_start(off, uint16_t(post))) Gl_putval(0, digi_current_value, holder, DIMLIST, Refr.dims);
    Timer_stop(on);
  }
}
}  // namespace

void Leak_detector_step() {
  const int n = Db_getval(glob_leak_number_of_detectors);
  for (int i = 1; i <= n && i <= REFR_LEAK_DETECTORS; ++i) {
    Refr.dims[DK_LEAK] = i;
    float value = 0;
    if (!Read_anlg(glob_leak_detect, &value)) continue;
    const int v = int(value * 10);
    Timer16* t = Refr_timers.leak[i - 1];
    if (Rv(glob_leak_alarm_relay_enable))
      Refr_leak_relay(glob_leak_alarm_relay, 1, v, Rv(glob_leak_alarm_cutin), Rv(glob_leak_alarm_cutout),
                 Rv(glob_leak_alarm_predelay), Rv(glob_leak_alarm_pstdelay), &t[0], &t[1]);
    const int shunts = Rv(glob_leak_num_of_shunt_relay);
    for (int k = 1; k <= shunts && k <= 2; ++k)
      Refr_leak_relay(glob_leak_shunt_relay, k, v, Rv(glob_leak_shunt_cutin), Rv(glob_leak_shunt_cutout),
                 Rv(glob_leak_shunt_predelay), Rv(glob_leak_shunt_pstdelay), &t[2], &t[3]);
  }
}
