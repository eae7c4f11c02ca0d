// Roof-top controller (RTC) units: the unit and damper statuses and the cooling control
// temperature mirrored from the controller's reported record, the site's safety states sent to
// it every few cycles, and the shared sensor and setpoint-adjust values sent at the global
// update interval.
#include <algorithm>

#include "control/HVAC-PRIV.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"

namespace {
constexpr int kRtcNodeType = 5;        // OCTL node type of roof-top controllers
constexpr int kRtcInputs = 8, kRtcDigitalInputs = 4;
// Record positions, in bytes, at which the global update sends what it has gathered and starts
// again at 0. The test follows each append, so a record at 17 still takes another sensor entry.
constexpr int kRecordFlush = 18, kDigitalFlush = 21;

// Field code of a received sensor of input type 1..10; 0 for other types.
int Sensor_field(int type) {
  static const int kFields[11] = {0, 79, 78, 75, 76, 77, 72, 73, 74, 286, 337};
  return type >= 1 && type <= 10 ? kFields[type] : 0;
}

// Entry 0 is a filler, so the input number 1..8 indexes the table directly.
const int kTypeCfg[kRtcInputs + 1] = {0,
                                      rtc_si1_type_cfg, rtc_si2_type_cfg, rtc_si3_type_cfg, rtc_si4_type_cfg,
                                      rtc_si5_type_cfg, rtc_si6_type_cfg, rtc_si7_type_cfg, rtc_si8_type_cfg};

int Input_type(int u, int j) { return Db_getval(kTypeCfg[j], u); }

// First input j configured (rtc_si_config not 0) with input type `type`; 0 when none.
int Rtc_input_of_type(int u, int type) {
  // When several inputs share a type, the lowest-numbered configured one wins.
  for (int j = 1; j <= kRtcInputs; ++j)
    if (Input_type(u, j) == type && Db_getval(rtc_si_config, u, j) != 0) return j;
  return 0;
}

// Low byte first, and signed: bytes F6 FF give 0xFFF6, which is -10, or -1.0 once the caller
// divides by ten.
int16_t Sword_at(const uint8_t* rec, int off) { return int16_t(uint16_t(rec[off]) | uint16_t(rec[off + 1]) << 8); }

// The unit's RTC record, when the node has an address and a live status.
bool Rtc_record(int u, uint8_t rec[OCTL_MAX_PAYLOAD], int* addr) {
  Bdpt bp{};
  if (Db_get_bdpt(&bp, rtc_addr, u) != AOK || bp.bpidx == 0) return false;
  *addr = bp.addr;
  // Node status is indexed by node type plus one, here 6. Address 0 means no controller, and *addr
  // is already written when this test fails.
  if (bp.addr == 0 || Db_getval(dbsy_node_status, kRtcNodeType + 1, int(bp.addr)) == 0) return false;
  return Db_geta(rec, octl_rtc_current_value, BPINDEX, int(bp.bpidx)) == AOK;
}

void Put_if_changed(int pnum, int u, int v) {
  if (Db_getval(pnum, u) != v) Gl_putval(v, pnum, u);
}

// Reads through Hv and Hdigi, so it answers for the current unit in Hvac_dims. A disabled shutdown
// or an unconfigured input yields 0.
int32_t Input_state(int enable_pnum, int input_holder) {
  if (!Hv(enable_pnum)) return 0;
  int v = 0;
  const bool read = input_holder == hvac_mntr_phloss ? Hvac_phase_loss_input(&v) : Hdigi(input_holder, &v);
  return read ? v : 0;
}
}  // namespace

void Hvac_rtc_send(int u, const uint8_t* record, int length) {
  // A length of 0 is dropped here, which lets callers flush without checking whether anything was
  // gathered.
  if (length <= 0 || Db_getval(syst_io_network_status) != 255) return;
  Bdpt bp{};
  if (Db_get_bdpt(&bp, rtc_addr, u) != AOK || bp.addr == 0) return;
  Send_task_msg(uint16_t(this_74_addr << 8 | bp.addr), record, uint8_t(length), uint16_t(this_unit_addr << 8 | HVAC),
                FC_NODE_RT, 0, 2);
}

void Hvac_rtc_status(int u) {
  uint8_t rec[OCTL_MAX_PAYLOAD] = {};
  int addr = 0;
  const bool valid = Rtc_record(u, rec, &addr);
  // Without a valid record the unit shows status 12, damper status 0 and a control temperature of
  // 0.
  int status = 12, damper = 0;
  if (valid) {
    // The status is the high four bits: 0x5A gives 5.
    status = rec[20] >> 4;
    damper = rec[18] >> 4;
    if (Db_getval(rtc_dmpr_cool3_is_co2_out, u) && (rec[21] & 0x10)) damper = 6;
  }
  Put_if_changed(hvac_status, u, status);
  Put_if_changed(hvac_damper_status, u, damper);
  int32_t t = 0;
  if (status != 12 && status != 13) {
    // The input numbers only tell whether such a sensor is configured; the temperatures come from
    // fixed record offsets, in tenths.
    const int ret = Rtc_input_of_type(u, 1), z1 = Rtc_input_of_type(u, 3), z2 = Rtc_input_of_type(u, 4);
    const int32_t rv = Sword_at(rec, 14), v1 = Sword_at(rec, 6), v2 = Sword_at(rec, 8);
    switch (Db_getval(hvac_clht_sensor_use, u)) {
      case 0:
        t = ret ? rv : 0;
        break;
      case 1:
        // Integer average in tenths: 701 and 704 give 702, stored as 70.2. With one sensor
        // configured, its value stands alone.
        t = z1 && z2 ? (v1 + v2) / 2 : z1 ? v1 : z2 ? v2 : 0;
        break;
      case 2: {
        const bool heating = status == 8 || status == 9 || status == 10;
        // Heating follows the colder zone and every other status the warmer one, so the zone in
        // greater need decides.
        t = z1 && z2 ? (heating ? std::min(v1, v2) : std::max(v1, v2)) : z1 ? v1 : z2 ? v2 : 0;
        break;
      }
      case 3:
        t = z1 ? v1 : 0;
        break;
      case 4:
        t = z2 ? v2 : 0;
        break;
      default:
        break;
    }
  }
  Gl_putfval(t / 10.0, hvac_calc_cool_temp, u);
}

// The unit passed must also be the current one, because Input_state takes no unit. The shared
// count is only read here; clearing it would hold back units processed later in the same cycle.
void Hvac_rtc_send_safeties(int u) {
  if (Hvac_safety_count < Db_getval(rtc_safeties_update_interval)) return;
  uint8_t rec[OCTL_MAX_PAYLOAD] = {};
  int pos = 0;
  pos = Append_octl_long(rec, pos, kRtcNodeType, 206, Db_getval(hvac_manager_override, u));
  pos = Append_octl_long(rec, pos, kRtcNodeType, 138, Input_state(hvfn_shtdwn_on_fire_alarm, hvac_mntr_fire));
  pos = Append_octl_long(rec, pos, kRtcNodeType, 137, Input_state(hvfn_shtdwn_on_smoke_detect, hvac_mntr_smoke));
  pos = Append_octl_long(rec, pos, kRtcNodeType, 139, Input_state(hvac_shtdwn_phloss_enabl, hvac_mntr_phloss));
  // Demand limiting answers -1 when the unit has none, which must go out as 0.
  pos = Append_octl_long(rec, pos, kRtcNodeType, 140, Hvac_demand_limited() > 0 ? 1 : 0);
  Hvac_rtc_send(u, rec, pos);
}

void Hvac_rtc_unit() {
  Hvac_rtc_status(Hvac_unit);
  Hvac_rtc_send_safeties(Hvac_unit);
}

void Hvac_rtc_global_update() {
  uint16_t* t = &Hvac_timers[HT_RTC_GLOBAL];
  const uint16_t interval = uint16_t(Db_getval(rtc_global_update_interval));
  if (!Hvac_timer_check_start(t, interval)) return;
  // Rearmed at once, since a word left at 0 would count as run out on the next call too.
  Hvac_timer_set(t, interval);
  int n = Db_getval(hvac_num_of_ahu);
  if (n > HVAC_UNITS) n = HVAC_UNITS;
  for (int u = 1; u <= n; ++u) {
    if (!Db_getval(hvac_ahu_exists, u) || Db_getval(hvac_cntl_mthd, u) != 2) continue;
    uint8_t rec[OCTL_MAX_PAYLOAD] = {};
    float v = 0;
    // If the adjuster does not read, the stored value stays and nothing is sent for it.
    if (Db_cgetf(&v, anlg_current_value, rtc_target_adjust_pot, u)) {
      Db_putfval(v, rtc_target_adjust_value, u);
      const int pos = Append_octl_float(rec, 0, kRtcNodeType, 316, v);
      Hvac_rtc_send(u, rec, pos);
    }
    int pos = 0;
    for (int j = 1; j <= kRtcInputs; ++j) {
      if (Db_getval(rtc_si_config, u, j) != 2) continue;
      const int field = Sensor_field(Input_type(u, j));
      Bdpt bp{};
      Bdpt_decode_num(&bp, 2, uint32_t(Db_getval(rtc_si_recv_bdpt_config, u, j)));
      // Skips types without a field code and inputs that name no point.
      if (field == 0 || bp.bpidx == 0) continue;
      pos = Append_octl_float(rec, pos, kRtcNodeType, field, Db_getfval(anlg_current_value, BPINDEX, int(bp.bpidx)));
      if (pos >= kRecordFlush) {
        Hvac_rtc_send(u, rec, pos);
        pos = 0;
      }
    }
    // pos is carried over, so digital values join any sensor values still waiting in the record.
    for (int k = 1; k <= kRtcDigitalInputs; ++k) {
      if (Db_getval(rtc_oi_config, u, k) != 2) continue;
      Bdpt bp{};
      Bdpt_decode_num(&bp, 0, uint32_t(Db_getval(rtc_oi_recv_bdpt_config, u, k)));
      if (bp.bpidx == 0) continue;
      // Inputs 1..4 go out as fields 80..83.
      pos = Append_octl_long(rec, pos, kRtcNodeType, 79 + k, Db_getval(digi_current_value, BPINDEX, int(bp.bpidx)));
      if (pos >= kDigitalFlush) {
        Hvac_rtc_send(u, rec, pos);
        pos = 0;
      }
    }
    // Sends whatever stayed below the flush limits.
    Hvac_rtc_send(u, rec, pos);
  }
}
