// Host-network supervision with the periodic alarm checks, and the networked input scan.
//
// Host_net_supervise raises and clears the system alarms no control task owns (database cleared,
// a slave of the host network silent, a wrong controller count, the master lost, the RAM disk
// full) and runs the configured alarm checks of the meters, the leak detectors and every
// allocated I/O point. Scan_board_inputs copies the inputs that networked controllers carry into
// the ordinary I/O point tables.
#include <cstring>
#include <initializer_list>

#include "Database/DB74-DEF.h"
#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "control/SITE-PRIV.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-TASK.h"

namespace {

// ---- Host-network supervision ------------------------------------------------------------------

constexpr int kHostFlag = 0x0080;       // syst_flags: host network fault
constexpr int kDbClearedFlag = 0x1000;  // syst_flags: database cleared
constexpr int kAddresses = 128;         // controller addresses 0..127 (bits 0..6 of the list)

struct Host_state {
  uint32_t calls = 0;
  uint8_t missed[kAddresses]{};   // missed checks in a row, per slave address
  uint8_t offline[kAddresses]{};  // alarm 66 raised for the address
  int shared_missed = 0;          // the count and master checks share one counter
  bool count_fault = false;
  bool master_fault = false;
};
Host_state H;

void Set_syst_flag(int bit, bool on) {
  const int32_t f = Sget(syst_flags);
  const int32_t v = on ? (f | bit) : (f & ~bit);
  if (v != f) Sset(syst_flags, v);
}

void Database_cleared_alarm() {
  const int flag = Sget(alms_db_cleared_flag);
  if (flag != 1 && flag != 2) return;
  Alarm_post(176, 0, 0, 0, flag == 1 ? 1 : 0);
  Set_syst_flag(kDbClearedFlag, flag == 1);
  Sset(alms_db_cleared_flag, 0);
}

bool Is_master() { return this_unit_addr == 0; }

void Host_flag_update() {
  const int count = Sget(syst_num_of_vqc74s);
  bool fault = count != Sget(alms_host_cnt_physical);
  if (!fault && Is_master())
    for (int i = 2; i <= count && i <= 10; ++i)
      if (!(Sget(syst_address_of_vqc74, i) & 0x80)) fault = true;
  Set_syst_flag(kHostFlag, fault);
}

// One more miss on a counter; true (and the counter restarted) when it was already above the delay.
bool Missed_past_delay(int& counter, int delay) {
  const int before = counter++;
  if (before <= delay) return false;
  counter = 0;
  return true;
}

void Master_checks(int delay) {
  const int installed = Sget(alms_host_cnt_physical);
  for (int i = 2; i <= installed && i <= 10; ++i) {
    const int a = Sget(syst_address_of_vqc74, i);
    const int addr = a & 0x7f;
    if (addr == 0) continue;
    if (a & 0x80) {
      Alarm_post(66, addr + 1, 0, 0, 0);
      if (H.offline[addr]) {
        H.offline[addr] = 0;
        Debug_printf("Host comm to slave %d now online\n", addr);
      }
      H.missed[addr] = 0;
    } else {
      int missed = H.missed[addr];
      if (Missed_past_delay(missed, delay)) {
        Alarm_post(66, addr + 1, 0, 0, 1);
        H.offline[addr] = 1;
      }
      H.missed[addr] = uint8_t(missed > 255 ? 255 : missed);
    }
  }
  if (installed <= 1) return;
  if (Sget(syst_num_of_vqc74s) != installed) {
    if (Missed_past_delay(H.shared_missed, delay)) {
      Alarm_post(177, 0, 0, 0, 1);
      H.count_fault = true;
    }
  } else {
    if (H.count_fault) {
      H.count_fault = false;
      Debug_printf("Host count ok now.\n");
    }
    H.shared_missed = 0;
    Alarm_post(177, 0, 0, 0, 0);
  }
}

void Slave_checks(int delay) {
  if (Sget(syst_num_of_vqc74s) < 1) {
    if (Missed_past_delay(H.shared_missed, delay)) {
      Alarm_post(136, 0, 0, 0, 1);
      H.master_fault = true;
    }
  } else {
    if (H.master_fault) {
      H.master_fault = false;
      Debug_printf("Host master ok now.\n");
    }
    H.shared_missed = 0;
    Alarm_post(136, 0, 0, 0, 0);
  }
}

void Ramdisk_check() {
  if (Sget(alms_ramdisk_full) == 0) return;
  const int32_t size = Sget(syst_740_hardware_info, 8);
  if (size == 0) return;
  const float free_space = float(Sget(syst_740_hardware_info, 9));
  const int use = int(100.0f - free_space / float(size) * 100.0f);
  Alarm_post(137, 0, 0, 0, use > Sget(alms_ramdisk_full_setpoint) ? 1 : 0);
}

// The value of parameter row k (1-based) of a generic node (1..162).
double Bool_node_value(int node, int k) { return double(Gn_value(node - 1, k - 1)); }

void Check(int n, int a, int b, double v) { Alarm_check_value(n, a, b, 0, v); }

void Meter_checks() {
  const int meters = Sget(emon_num_of_meters);
  const double step = double(Sget(dlim_current_step, this_unit_addr + 1));
  for (int e = 1; e <= meters && e <= ENERGY_METERS; ++e) {
    const int kind = Sget(emon_is_an_emon, e);
    if (kind == 3) {
      for (int p = 1; p <= 3; ++p) {
        const double volts = Sgetf(emon_wnp_phase_voltage, e, p), amps = Sgetf(emon_wnp_phase_current, e, p);
        Check(206 + p, e, p, volts);
        Check(209 + p, e, p, volts);
        Check(212 + p, e, p, amps);
        Check(215 + p, e, p, amps);
      }
      const int node = Sget(emon_addr, e);
      if (node > 0) {
        const double kw = Sgetf(octl_emon_cur_kw, node), kwh = Sgetf(octl_emon_acc_kwh_hourly, node);
        Check(219, e, 0, kw);
        Check(220, e, 0, kw);
        Check(221, e, 0, kwh);
        Check(222, e, 0, kwh);
      }
      Check(223, e, 0, Sgetf(emon_wnp_pfavg, e));
      Check(224, e, 0, step);
    } else if (kind == 5) {
      // The generic meter's alarm set is chosen by the meter's own type entry.
      const int node = Sget(emgn_addr, e);
      if (node < 1 || node > BP_POINTS_OCTL) continue;
      if (Sget(emgn_type, e) == 2) {
        Check(250, e, 0, Bool_node_value(node, 2) / 10.0);
        Check(251, e, 0, Bool_node_value(node, 2) / 10.0);
        continue;
      }
      for (int i = 0; i <= 2; ++i) {
        Check(227 + i, e, 0, Bool_node_value(node, 20 + i) / 10.0);
        Check(230 + i, e, 0, Bool_node_value(node, 20 + i) / 10.0);
        Check(233 + i, e, 0, Bool_node_value(node, 23 + i) / 10.0);
        Check(236 + i, e, 0, Bool_node_value(node, 23 + i) / 10.0);
      }
      Check(239, e, 0, Bool_node_value(node, 2) / 10.0);
      Check(240, e, 0, Bool_node_value(node, 2) / 10.0);
      const double kwh = Sgetf(octl_emon_acc_kwh_hourly, node);
      Check(241, e, 0, kwh);
      Check(242, e, 0, kwh);
      Check(243, e, 0, Bool_node_value(node, 7) / 1000.0);
      Check(244, e, 0, step);
    }
  }
}

// An analog point's value, false when the point holder is empty or the point does not read.
bool Analog_read(int pnum, int d, double* v) {
  const int bp = Sget(pnum, d);
  if (bp <= 0 || bp > BP_POINTS_ANLG) return false;
  *v = Db_getfval(anlg_current_value, BPINDEX, bp);
  return Db_last_status == AOK;
}

void Leak_checks() {
  const int detectors = Sget(glob_leak_number_of_detectors);
  for (int d = 1; d <= detectors && d <= 50; ++d) {
    if (Sget(glob_leak_type, d) == 1) {
      int32_t err;
      if (Digi_read(Sget(glob_leak_sys_error, d), &err) == 0) Check(181, d, 0, double(err));
      for (int z = 1; z <= 16; ++z)
        if (Sget(glob_leak_monitor_zone, d, z))
          Alarm_check_int_value(182, d, z, 0, uint16_t(Sget(glob_leak_zone_ppm, d, z)));
    } else {
      double v;
      if (Analog_read(glob_leak_detect, d, &v)) {
        Check(179, d, 0, v);
        Check(180, d, 0, v);
      }
    }
  }
}

// One table of point alarm sets: which points, how many alarm slots, where their configuration
// indexes are, the value checked and the check kind that leaves a slot out.
struct Point_alarm_set {
  int kind;         // board-point kind whose allocated points are walked
  int count_pnum;   // alarm slots in use per point
  int index_pnum;   // configuration index per point and slot (0xffff none)
  int value_pnum;   // value checked
  bool tenths;      // value is a tenths value (checked as a real), else an integer
  int skip_level;   // acfg_level that leaves the slot out (0: none)
};
constexpr Point_alarm_set kPointSets[] = {
    {2, anlg_alarm_count, almm_anlg_alarm_index, anlg_current_value, true, 0},
    {3, anlg_alarm_count, almm_anlg_alarm_index, anlg_current_value, true, 0},
    {4, octl_alarm_count, almm_octl_alarm_index, octl_case_temp, true, 0},
    {4, octl_alarm_count2, almm_octl_alarm_index2, octl_hist_defrost_temp, true, 0},
    {1, digi_alarm_count, almm_digi_alarm_index, digi_current_value, false, 8},
    {0, digi_alarm_count, almm_digi_alarm_index, digi_current_value, false, 11},
};

bool Point_allocated(int kind, int n) {
  const int32_t num = Db_raw_get(Db_pidx(Bp_kind[kind].pnum[0]), n - 1);
  return num != 0 && num != BP_NOT_ALLOCATED;
}

bool Case_controller_idle(int n) {
  switch (Sget(octl_regulator_status, n)) {
    case 4: case 5: case 6: case 17: return true;
    default: return false;
  }
}

void Point_alarm_checks() {
  for (const Point_alarm_set& s : kPointSets) {
    const int points = Bdpt_class_points(Bp_kind[s.kind].bp_class);
    for (int n = 1; n <= points; ++n) {
      if (!Point_allocated(s.kind, n)) continue;
      if (s.kind == 4 && Case_controller_idle(n)) continue;
      const int count = Sget(s.count_pnum, n);
      for (int k = 0; k < count && k < 3; ++k) {
        const int c = Db_getval(s.index_pnum, n, k + 1);
        if (c < 0 || c >= ALARM_CFG_SLOTS) continue;
        if (!Acfg_schedule_active(c)) continue;
        if (s.skip_level && Db_getval(acfg_level, c + 1) == s.skip_level) continue;
        const double v = s.tenths ? Sgetf(s.value_pnum, n) : double(Sget(s.value_pnum, n));
        Alarm_check_value(Db_getval(acfg_lookup, c + 1), n, k + 1, 0, v);
      }
    }
  }
}

// ---- Networked input scan ----------------------------------------------------------------------

constexpr int kChannels = 16;
constexpr int kNodeTypeSi = BPK_SI + 1, kNodeTypeOi = 0 + 1, kNodeTypeGeneric = 16 + 1;

// Element (node 1..162, channel 0..15) of a per-node channel table.
int Node_channel(int pnum, int node, int c) { return Db_raw_get(Db_pidx(pnum), (node - 1) * kChannels + c); }

void Put_analog(int bp, double v) {
  Db_putfval(v, anlg_current_value, BPINDEX, bp);
  Db_putfval(v, anlg_raw_value, BPINDEX, bp);
}

void Put_digital(int bp, int32_t raw) {
  const int type = Db_getval(digi_value_type, BPINDEX, bp);
  int v = raw != 0;
  if (type == 12 || type == 14) v = !v;
  Db_putval(v, digi_current_value, BPINDEX, bp);
}

void Copy_generic_status(int node_type, int addr) {
  const int32_t s = Db_getval(dbsy_node_status, kNodeTypeGeneric, addr);
  if (Db_getval(dbsy_node_status, node_type, addr) != s) Db_putval(s, dbsy_node_status, node_type, addr);
}

// A point of a monitoring module on a networked node (address form 21): the node (1..162) and
// its table slot 0..15, false for any other point.
bool Monitored_channel(int kind, int bp, int* node, int* slot) {
  Bdpt p;
  Bdpt_decode(&p, kind, bp);
  if (p.ekind != 21) return false;
  int s = kind == BPK_SI ? p.point - 16 : p.point;
  if (p.module == 11) s += 8;
  if (s < 1 || s > kChannels) return false;
  Bdpt g;
  Bdpt_from_index(&g, 16, p.addr);
  if (g.bpidx == 0) return false;
  *node = g.bpidx;
  *slot = s - 1;
  return true;
}

// The mapped device parameter's value on the node, unscaled; false when the slot is not mapped.
bool Monitored_value(int table, int node, int slot, int32_t* value) {
  const int parm = Node_channel(table, node, slot);
  if (parm < 1 || parm > DEV_PARMS) return false;
  *value = Dev_unscale_value(Gn_value(node - 1, parm - 1), Gn_slot_of(node - 1) - 1, parm - 1);
  return true;
}

void Monitored_case_temp(int bp) {
  int node, slot;
  int32_t v;
  if (!Monitored_channel(BPK_SI, bp, &node, &slot)) return;
  if (!Monitored_value(octl_monitor_si_bdpt_alloc, node, slot, &v)) return;
  Bdpt p;
  Bdpt_decode(&p, BPK_SI, bp);
  Copy_generic_status(kNodeTypeSi, p.addr);
  // A value the point cannot hold marks the sensor not readable; its last value stays.
  if (v < -32768 || v > 32767) {
    Db_putval(1, anlg_value_error, BPINDEX, bp);
    return;
  }
  Db_putval(0, anlg_value_error, BPINDEX, bp);
  Put_analog(bp, double(v) / 10.0);
}

void Monitored_digital(int bp) {
  int node, slot;
  int32_t v;
  if (!Monitored_channel(0, bp, &node, &slot)) return;
  if (!Monitored_value(octl_monitor_oi_bdpt_alloc, node, slot, &v)) return;
  Bdpt p;
  Bdpt_decode(&p, 0, bp);
  Copy_generic_status(kNodeTypeOi, p.addr);
  Put_digital(bp, v);
}

void Monitored_circuits() {
  const int groups = Sget(refr_num_of_sctn_groups);
  for (int g = 1; g <= groups && g <= 12; ++g) {
    const int circuits = Sget(rfct_num_of_circuits, g);
    for (int c = 1; c <= circuits && c <= 99; ++c) {
      if (Sget(rfct_type, g, c) != 0) continue;
      for (int a = 1; a <= Dim_kind[DK_CA].size; ++a) {
        const int bp = Sget(rfct_case_temp, g, c, a);
        if (bp > 0 && bp <= BP_POINTS_ANLG) Monitored_case_temp(bp);
      }
      for (int holder : {int(rfct_mon_defr_oi), int(rfct_clean_oi), int(rfct_mon_digi_oi)}) {
        const int bp = Sget(holder, g, c);
        if (bp > 0 && bp <= BP_POINTS_DIGI) Monitored_digital(bp);
      }
    }
  }
}

// A generic node's sensor value in the point's units: 'F' parameters through the description's
// display conversion, others by the description's scale flag; clamped to what a point holds.
double Generic_sensor_value(int slot, int row, int32_t raw) {
  double v;
  if (dev_slots[slot - 1].vq2type[row] == 'F') {
    v = Dev_raw_to_display(raw, slot - 1, row, 255);
  } else {
    v = double(raw);
    const bool scaled = dev_slots[slot - 1].scaling[row] != 0;
    if (Is_lennox_slot(slot)) {
      if (!scaled) v /= 10.0;
    } else if (scaled) {
      v *= 10.0;
    }
  }
  if (v < -3276.8) v = -3276.8;
  if (v > 3276.7) v = 3276.7;
  return v;
}

void Generic_node_inputs(int node) {
  const int slot = Gn_slot_of(node - 1);
  if (slot == 0) return;
  for (int c = 0; c < kChannels; ++c) {
    const int bp = Node_channel(octl_generic_si_bdpt, node, c);
    const int parm = Node_channel(octl_generic_si_bdpt_alloc, node, c);
    if (bp <= 0 || bp > BP_POINTS_ANLG || parm < 1 || parm > DEV_PARMS) continue;
    Put_analog(bp, Generic_sensor_value(slot, parm - 1, Gn_value(node - 1, parm - 1)));
  }
  for (int c = 0; c < kChannels; ++c) {
    const int bp = Node_channel(octl_generic_oi_bdpt, node, c);
    const int parm = Node_channel(octl_generic_oi_bdpt_alloc, node, c);
    if (bp <= 0 || bp > BP_POINTS_DIGI || parm < 1 || parm > DEV_PARMS) continue;
    Put_digital(bp, Gn_value(node - 1, parm - 1));
  }
}

}  // namespace

void Host_net_supervise() {
  if (unit_type == 82) return;
  Database_cleared_alarm();
  if (H.calls++ % 4 == 0) {
    Host_flag_update();
    if (Sget(syst_current_on_sec) > 600) {
      const int delay = Sget(ethe_host_alarm_delay_minutes);
      if (Is_master())
        Master_checks(delay);
      else
        Slave_checks(delay);
    }
    Ramdisk_check();
    Meter_checks();
  }
  Leak_checks();
  Point_alarm_checks();
}

void Scan_board_inputs() {
  Monitored_circuits();
  for (int n = 1; n <= BP_POINTS_OCTL; ++n) Generic_node_inputs(n);
}

void Host_net_reset() { H = Host_state{}; }
