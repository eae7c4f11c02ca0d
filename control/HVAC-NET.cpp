// Networked rooftop units: VurivIVID units get their group temperatures and, once a day, their two
// weekly schedules; Carrier units their sensor values, discretes and occupancy every tenth pass;
// units behind a generic node the command values of their device kind.
#include "control/CONTROL.h"
#include "control/HVAC-PRIV.h"
#include "control/SITE-PRIV.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-TASK.h"

namespace {

// Addresses carry the unit in the high byte and the task or node in the low byte. For Node_dest,
// unit 2 and node 5 give 0x0205.
uint16_t Own_source() { return uint16_t(this_unit_addr << 8 | HVAC); }
uint16_t Node_dest(int addr) { return uint16_t(this_74_addr << 8 | (addr & 0xFF)); }

bool Networked_allowed() { return unit_type == 74 && Db_getval(syst_74_cpu_type) != 0; }

// A board-point index of 0 counts as no node, even when the lookup itself succeeds, so callers can
// use the index without testing it again.
bool Hvac_unit_node(int holder, Bdpt* bp) {
  return Db_get_bdpt(bp, holder, int(Hvac_unit)) == AOK && bp->bpidx != 0;
}

// ---- VurivIVID ---------------------------------------------------------------------------------
void Put16le(uint8_t* p, uint16_t v) {
  // Low byte first on any processor: 1000, which is 0x03E8, is stored as E8 then 03.
  p[0] = uint8_t(v & 0xFF);
  p[1] = uint8_t(v >> 8);
}

// Sends the unit's group temperatures when its update flag is set. The flag is cleared only after
// a buffer has been obtained, so a pass without a free buffer leaves the request standing for the
// next one.
void Send_rooftop_data(int u, const Bdpt& bp) {
  if (!Networked_allowed() || !Db_getval(hvac_ct_group_temp_update, u)) return;
  uint8_t t[19] = {};
  // Byte 18 is the mask of temperatures present. With none present nothing is sent and the flag
  // stays set.
  if (Db_geta(t, hvac_ct_nvotemps, BPINDEX, int(bp.bpidx)) != AOK || t[18] == 0) return;
  Task_msg* m = nullptr;
  if (!Get_buffer(0, &m)) return;
  uint8_t d[34] = {};
  d[0] = uint8_t(Db_getval(ndb_node_to_idx, int(bp.addr)));
  // Each row pairs a byte offset, the same in the record and the message, with its mask bit. The
  // bits do not follow the offsets: a mask of 3 sends the values at offsets 2 and 6 and marks
  // those at 4 and 8 as having no value.
  static const struct { int off, bit; } kTemps[4] = {{2, 2}, {4, 8}, {6, 1}, {8, 4}};
  for (const auto& f : kTemps) {
    if (t[18] & f.bit) {
      d[f.off] = t[f.off];
      d[f.off + 1] = t[f.off + 1];
    } else {
      Put16le(d + f.off, uint16_t(NET_NO_VALUE));
    }
  }
  d[10] = t[10];
  d[11] = t[11];
  Put16le(d + 12, uint16_t(Db_getval(syst_current_day_min)));
  // The remainder turns a weekday of 7 into 0 and leaves 1 to 6 as they are.
  d[14] = uint8_t(Db_getval(syst_current_dow) % 7);
  d[15] = t[18];
  Fill_task_msg(m, FC_NETWORK_VALUES, uint16_t(this_74_addr << 8 | HVAC), uint16_t(this_74_addr << 8 | IOID), 0, 12, 3,
                4, d, sizeof d);
  const uint8_t zero = 0;
  Gl_putb(&zero, hvac_ct_group_temp_update, u);
  Route_task_msg(m);
}

}  // namespace

// Sends both weekly schedules, then records the date against the unit so that later calls on that
// day return early. The date is written only if a message was accepted; otherwise the next call
// tries again.
void Hvac_ct_send_schedules(int u, int addr) {
  if (!Networked_allowed()) return;
  const int Y = Db_getval(syst_current_year) % 100, M = Db_getval(syst_current_month),
            D = Db_getval(syst_current_day);
  // The stored year is a full one: 2024 less 2000 is compared with 2024 modulo 100, 24 on both
  // sides.
  if (Db_getval(hvac_ct_year, u) - 2000 == Y && Db_getval(hvac_ct_month, u) == M && Db_getval(hvac_ct_day, u) == D)
    return;
  // Zero means an ordinary day; any other number picks the holiday whose hours are used below. The
  // schedule tables count from 1, hence h + 1.
  const int h = Weekday_number();
  static const int kOn[2] = {hvac_ct_schedule1_on_times, hvac_ct_schedule2_on_times};
  static const int kOff[2] = {hvac_ct_schedule1_off_times, hvac_ct_schedule2_off_times};
  bool sent = false;
  for (int i = 1; i <= 2; ++i) {
    uint8_t b[32] = {};
    b[0] = 2;
    b[1] = i == 1 ? 188 : 198;
    const int type = Db_getval(hvac_ct_sched_type, u, h + 1, i);
    for (int d = 0; d < 7; ++d) {
      int on = Hhmm_to_min(Db_getval(kOn[i - 1], u, h + 1, d + 1));
      int off = Hhmm_to_min(Db_getval(kOff[i - 1], u, h + 1, d + 1));
      // For type 11 the stored times are relative to the building's hours. A stored 60 minutes
      // with an opening at minute 480 sends 540.
      if (type == 11) {
        // On a holiday all seven days of the message get that holiday's hours; otherwise each day
        // takes its own.
        if (h != 0) {
          on += Hhmm_to_min(Db_getval(syst_hol_open_time, h));
          off += Hhmm_to_min(Db_getval(syst_hol_close_time, h));
        } else {
          on += Hhmm_to_min(Db_getval(syst_building_hours_open, d + 1));
          off += Hhmm_to_min(Db_getval(syst_building_hours_closed, d + 1));
        }
      }
      // A negative sum becomes a large number in 16 bits, -30 turning into 65506, and is therefore
      // sent as 0.
      const uint16_t won = uint16_t(on), woff = uint16_t(off);
      // Each day takes four bytes after the two leading ones, on time then off time. Day 6 ends at
      // byte 29, which makes the 30 bytes sent.
      Put16le(b + 2 + 4 * d, won > 2359 ? 0 : won);
      Put16le(b + 4 + 4 * d, woff > 2359 ? 0 : woff);
    }
    if (Send_task_msg(Node_dest(addr), b, 30, Own_source(), FC_NODE_CT, 0, 2)) sent = true;
  }
  if (sent) {
    Db_putval(Db_getval(syst_current_year), hvac_ct_year, u);
    Db_putval(M, hvac_ct_month, u);
    Db_putval(D, hvac_ct_day, u);
  }
}

void Hvac_ct_unit() {
  Bdpt bp{};
  if (!Hvac_unit_node(hvac_ct_addr, &bp)) return;
  Send_rooftop_data(Hvac_unit, bp);
  Hvac_ct_send_schedules(Hvac_unit, bp.addr);
}

// ---- Carrier -------------------------------------------------------------------------------------
namespace {
// The message carries just a code, not a value. Callers put the value in its point first and send
// the notice afterwards, and that order must be kept.
void Carrier_notice(int addr, uint8_t code) {
  Send_task_msg(Node_dest(addr), &code, 1, Own_source(), FC_NODE_CR, Next_msg_seq(), 2);
}

// The point index of a Carrier input's address number decoded as kind `kind`, 0 when none.
int Carrier_point(int u, int holder, int kind, int i) {
  Bdpt bp{};
  Bdpt_decode_num(&bp, kind, uint32_t(Db_getval(holder, u, i)));
  return bp.bpidx;
}

int Rtc_schedule_active() {
  return Hvac_schedule_active(rtc_sched_type, rtc_num_of_scheds, rtc_sched_ontime, rtc_sched_offtime, rtc_sched_days,
                              rtc_sched_hdays);
}
}  // namespace

// Copies the configured inputs into the unit's network points and announces each with its own
// code: 3 to 5 for the sensors, 6 to 8 for the discretes, then a closing 10.
void Hvac_carrier_send_inputs(int u, int addr, uint32_t count) {
  if (!Networked_allowed()) return;
  static const int kSensors[3] = {hvcr_nvispacetemp, hvcr_nvioutsidetemp, hvcr_nvico2};
  for (int i = 1; i <= 3; ++i) {
    const int p = Carrier_point(u, hvcr_si_recv_bdpt_config, 2, i);
    // A sensor without a point, or not configured as 1, is skipped without a notice, so the node's
    // last value is left alone.
    if (p == 0 || Db_getval(hvcr_si_config, u, i) != 1) continue;
    Gl_putfval(Db_getfval(anlg_current_value, BPINDEX, p), kSensors[i - 1], u);
    Carrier_notice(addr, uint8_t(2 + i));
  }
  for (int i = 1; i <= 3; ++i) {
    const int p = Carrier_point(u, hvcr_oi_recv_bdpt_config, 0, i);
    const bool configured = p != 0 && Db_getval(hvcr_oi_config, u, i) == 1;
    int v = 0;
    // The second discrete is occupancy and is sent even when no input is configured. An active
    // schedule gives 1; otherwise the input decides, and without one the value is 0.
    if (i == 2) {
      v = Rtc_schedule_active() ? 1 : configured ? Db_getval(digi_current_value, BPINDEX, p) : 0;
    } else {
      if (!configured) continue;
      v = Db_getval(digi_current_value, BPINDEX, p);
    }
    Gl_putval(v, hvcr_nvidiscrete, u, i);
    Carrier_notice(addr, uint8_t(5 + i));
  }
  Carrier_notice(addr, 10);
  // Code 1 goes to one unit at a time: unit 1 while the count is 0 to 29, unit 2 from 30 to 59,
  // and so on through unit 25, a full round taking 750 counts.
  if (uint32_t(u - 1) == (count / 30) % 25) Carrier_notice(addr, 1);
}

void Hvac_carrier_unit() {
  Bdpt bp{};
  if (!Hvac_unit_node(hvcr_addr, &bp)) return;
  Hvac_carrier_send_inputs(Hvac_unit, bp.addr, Hvac_pass_count);
}

// ---- Generic nodes -------------------------------------------------------------------------------
namespace {
// Here pos counts nodes from 0 and k counts values from 1. Gv_put takes the node number from 1
// instead, so callers pass n to one and n - 1 to the other.
int32_t Gv(int pos, int k) { return Gn_value(pos, k - 1); }
// The database engine reaches only a node's first generic value through its board-point index, so
// the command elements are written in place, as the device library's own node commands do.
void Gv_put(int n, int k, int32_t v) { Gn_set_value(n - 1, k - 1, v); }

// Raw signed tenths of the analog point a selector names; false when it names none.
bool Raw_tenths(int holder, int i, int32_t* out) {
  float v = 0;
  // An index of 0 means the selector has no index of its own. The value is rounded half away from
  // zero: 72.46 gives 725 and -3.26 gives -33.
  if (!(i ? Db_cgetf(&v, anlg_current_value, holder, i) : Db_cgetf(&v, anlg_current_value, holder))) return false;
  *out = int32_t(int16_t(int32_t(v * 10.0f + (v < 0 ? -0.5f : 0.5f))));
  return true;
}

// Tenths to the nearest tenth with halves away from zero, truncated toward zero.
int32_t Dp_tenths(float dp) { return int32_t(dp < 0 ? (dp - 0.05f) * 10.0f : (dp + 0.05f) * 10.0f); }

float Point_value(int holder, int i) {
  float v = 0;
  if (i ? Db_cgetf(&v, anlg_current_value, holder, i) : Db_cgetf(&v, anlg_current_value, holder)) return v;
  return 0;
}

void Lennox(int n, int pos, bool down) {
  // Setting 2 follows the controller's own night setback, which must be both enabled and active; 1
  // forces setback on and other values turn it off.
  const int32_t nsb = Gv(pos, 85);
  Gv_put(n, 4, nsb == 2 ? (Db_getval(octl_gsp_nite_setbk, BPINDEX, n) && Db_getval(octl_gsp_nite_setbk_state, BPINDEX, n))
                 : nsb == 1 ? 1 : 0);
  // The node's requested mode is passed on while the unit may run and value 67 is 0. Otherwise the
  // command is 6.
  Gv_put(n, 69, !down && Gv(pos, 67) == 0 ? Gv(pos, 1) : 6);
  int32_t econ = 0;
  if (Gv(pos, 75) != 0) {
    switch (Gv(pos, 76)) {
      case 0: econ = 1; break;
      case 1: econ = 0; break;
      case 2: econ = 2; break;
      default: {
        // Free cooling is assumed allowed, and an enabled limit then takes it away. With an upper
        // limit of 700, an outside reading of 70.5 becomes 705 and gives 0. A sensor that cannot
        // be read takes nothing away.
        econ = 1;
        int32_t t = 0;
        if (Gv(pos, 77) != 0 && Raw_tenths(glob_outside_air_temp, 0, &t) && (t > Gv(pos, 78) || t < Gv(pos, 79)))
          econ = 0;
        if (Gv(pos, 80) != 0 && Raw_tenths(glob_dewpoint_sensor, 1, &t) && (t > Gv(pos, 81) || t < Gv(pos, 82)))
          econ = 0;
        break;
      }
    }
  }
  Gv_put(n, 64, econ);
}

void Munters(int n, int pos, int slot, bool down) {
  const Dev_special& sp = dev_slots[slot - 1].sp;
  float dp = 0;
  // The selector numbers humidity sensors first and dew point sensors after them. With two
  // humidity sensors, 2 computes a dew point from zone temperature and the second sensor, while 3
  // reads dew point sensor 1. Zero selects nothing and sends 0.
  const int32_t vin = Gv(pos, sp.hvac_rest[0]);
  const int humi = Db_getval(hvac_num_humi_sensors);
  if (vin >= 1 && vin <= humi) {
    float t = 0, rh = 0;
    Db_cgetf(&t, anlg_current_value, hvac_zone_temp, int(Hvac_unit), 1);
    Db_cgetf(&rh, anlg_current_value, glob_inside_humidity, int(vin));
    dp = Dewpoint_f(t, rh);
  } else if (vin > humi) {
    dp = Point_value(glob_dewpoint_sensor, int(vin - humi));
  }
  Gv_put(n, 56, vin == 0 ? 0 : Dp_tenths(dp));
  const int32_t vout = Gv(pos, sp.hvac_rest[1]);
  dp = 0;
  if (vout != 0) {
    // Up to the configured number the outside dew point is computed from temperature and humidity;
    // above it the dew point point is read directly.
    if (vout <= Db_getval(hvdh_mntr_outside_humidity, int(Hvac_unit))) {
      float t = 0, rh = 0;
      Db_cgetf(&t, anlg_current_value, glob_outside_air_temp);
      Db_cgetf(&rh, anlg_current_value, hvdh_outside_humidity, int(Hvac_unit));
      dp = Dewpoint_f(t, rh);
    } else {
      dp = Point_value(hvdh_outside_dewpoint, int(Hvac_unit));
    }
  }
  Gv_put(n, 57, vout == 0 ? 0 : Dp_tenths(dp));
  int32_t enable = !down && Gv(pos, 49) == 0 ? 1 : 0;
  // The override in value 50 is applied last, so 1 enables the unit even during a shutdown and 2
  // disables it regardless.
  if (Gv(pos, 50) == 1) enable = 1;
  if (Gv(pos, 50) == 2) enable = 0;
  Gv_put(n, 29, enable);
}
}  // namespace

void Hvac_gn_carrier_update(int u, int slot_index) {
  Bdpt bp{};
  if (Db_get_bdpt(&bp, hvgn_addr, u) != AOK || bp.addr == 0 || bp.bpidx == 0) return;
  // Leaves before touching the stored value while another node request is in progress, so the
  // stored and the sent occupancy change together. The caller returns here on a later pass.
  if (Node_request.busy) return;
  const int n = bp.bpidx;
  const int occ = Rtc_schedule_active() ? 1 : 0;
  Gv_put(n, 11, occ);
  uint8_t msg[13];
  // The message counts values from 0, so 10 here is the value written as 11 above.
  Build_gn_write(msg, 6, slot_index, 10, occ);
  Send_gn_message(msg, 13, 3, n - 1, 2);
}

void Hvac_generic_unit() {
  Bdpt bp{};
  if (!Hvac_unit_node(hvgn_addr, &bp)) return;
  const int n = bp.bpidx, pos = n - 1;
  const int slot = Db_getval(octl_generic_file_idx, BPINDEX, n);
  // Slots count from 1 and are used to index dev_slots less one, so this range check must come
  // before the device tests.
  if (slot < 1 || slot > DEV_SLOTS) return;
  if (Is_lennox_slot(slot)) {
    Lennox(n, pos, Hvac_shutdown_checks() != 0);
  } else if (Is_distech_DT000Axx_slot(slot)) {
    Gv_put(n, 104, Hvac_shutdown_checks() == 0 && Gv(pos, 102) == 0 ? Gv(pos, 4) : 6);
  } else if (Is_distech_DT0012xx_slot(slot)) {
    Gv_put(n, 106, Hvac_shutdown_checks() == 0 && Gv(pos, 104) == 0 ? Gv(pos, 4) : 6);
  } else if (Is_munters_slot(slot)) {
    Munters(n, pos, slot, Hvac_shutdown_checks() != 0);
  } else if (Is_carrier_slot(slot)) {
    // The occupancy write is limited to every tenth pass, which keeps the message traffic down.
    if (Hvac_pass_count % 10 == 0) Hvac_gn_carrier_update(Hvac_unit, slot - 1);
  }
}

int Hvac_generic_sheds() { return 0; }
