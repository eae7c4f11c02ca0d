// Circuits run by networked case controllers (rfct_type 2): the dew-point broadcast, the
// circuit's shutdown input, the close-evaporators request and the defrost coordination, sent as
// OCTL field records. A record that finds no message buffer is dropped.
#include <cstdio>  // snprintf
#include <cstring>

#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "control/REFR-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-TASK.h"

// Exchanges control requests and status with the case controllers of one refrigeration circuit at
// a time. A pass reads the circuit's settings and the status its controllers reported, then sends
// short byte records through Send_circuit_record; generic controllers are driven by database
// writes and Gn_ calls instead. Refr must already select the suction group, circuit and rack,
// because they index the state held here. Refr_net carries what has been sent from one pass to the
// next, so that most requests go out on a change, and the argument first marks the call that does
// the once-a-minute work. Octl_value_code stands apart as a table lookup for logged points.
Refr_net_state Refr_net;
// When set, this function receives each record in place of the network calls, and its result
// becomes the result of the send.
int (*Refr_record_sender)(const Refr_record& r) = nullptr;

namespace {
constexpr int CASE_CTRL_KIND = 4;      // board-point kind of the case controllers
constexpr int CASE_CTRL_NODE_TYPE = 5;

// The mode picks the route: 0 addresses one node, 1 and 3 a node and a group, and any other value
// goes to all nodes, where node and group are not used.
int Send_now(const Refr_record& r) {
  if (Refr_record_sender) return Refr_record_sender(r);
  switch (r.mode) {
    case 0: return Send_octl(r.node, r.data, r.length, REFR, 23);
    case 1: return Send_octl_sub(r.node, r.group, r.data, r.length, REFR, 24);
    case 3: return Send_trans848(r.node, r.group, r.data, r.length, REFR, 24);
    default: return Send_octl_all(1, r.data, r.length, REFR);
  }
}
}  // namespace

int Send_circuit_record(int mode, int node, int group, int length, const uint8_t* data) {
  // The length is tested as an int before it is narrowed to a byte; otherwise 256 would become 0
  // and pass as an empty record. An oversized record is refused whole with 0, not cut short.
  if (length < 0 || length > int(sizeof(Refr_record{}.data))) return 0;
  Refr_record r{};
  r.mode = uint8_t(mode);
  r.node = uint16_t(node);
  r.group = uint8_t(group);
  r.length = uint8_t(length);
  std::memcpy(r.data, data, r.length);
  return Send_now(r);
}

namespace {
// Address 0 counts as no node. Any nonzero status is enough here, whereas Group_setpoint_step
// insists on status 1.
bool Node_present(const Bdpt& bp, int node_type) {
  return bp.addr != 0 && Db_getval(dbsy_node_status, node_type, bp.addr) != 0;
}

void Close_evaps_handling(int k, const Bdpt& bp, bool request) {
  // The flag remembers the last request handled for this list position: 0 after close, 1 after
  // release. A record goes out only when the flag flips, so a request that stays on for many
  // passes sends one close record. Case_generic_control uses the same flags.
  uint8_t& f = Refr_net.close_flag[Refr.suction_group - 1][Refr.circuit - 1][k];
  static const uint8_t close_rec[] = {0xF6, 1, 0x6E, 0, 0x6F, 0, 0x70, 0, 0x71, 0};
  static const uint8_t release_rec[] = {0xF6, 0, 0x6E, 0, 0x6F, 0, 0x70, 0, 0x71, 0};
  if (request && f == 1) {
    f = 0;
    Send_circuit_record(0, bp.addr, 0, sizeof close_rec, close_rec);
  } else if (!request && f == 0) {
    f = 1;
    Send_circuit_record(0, bp.addr, 0, sizeof release_rec, release_rec);
  }
}
}  // namespace

namespace {
// The saturation temperature of the circuit's suction or discharge pressure point when the
// circuit is set to use it; 200.0 (not available) otherwise.
float Circuit_saturation(int use, int point) {
  // The substitute 200.0 lies outside both ranges tested in Temperature_record, so an unused,
  // unreadable or faulted pressure point reaches the controllers as flag 0 and not as a
  // temperature.
  if (Rf(use) == 0) return 200.0f;
  const int n = Rv(point);
  float psi = 0;
  if (n < 1 || Db_getf(&psi, anlg_current_value, BPINDEX, n) != AOK ||
      Db_getval(anlg_value_error, BPINDEX, n) != 0)
    return 200.0f;
  return Refrig_pres_to_temp(Rv(refr_refrigerant), psi);
}

bool Case_override_running(int ca) {
  // The caller's list can run one entry past REFR_CASES, so this bound keeps that last entry from
  // reading beyond the timers; it simply has no override.
  if (ca < 1 || ca > REFR_CASES) return false;
  return Timer32_running(&Refr_timers.case_override[Gi()][Refr.circuit - 1][ca - 1]);
}

// Shifting the copied bits gives the same byte order on any host: 1.0 is 0x3F800000 and goes out
// as 3F 80 00 00.
void Put_float_msb(uint8_t* p, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(u >> (24 - 8 * i));
}
}  // namespace

// The suction and discharge temperature record: fields 0xEE and 0xF0, each with a valid flag
// and, when valid, the field code and the value as a float (most significant byte first). A
// value outside its range goes as the flag 0 alone.
int Temperature_record(float suction, float discharge, uint8_t* out) {
  // The buffer must hold 14 bytes, 7 for each valid field. With both values unavailable the record
  // is 4 bytes long: EE 00 F0 00. The comparisons are also false for a NaN, which is therefore
  // sent as not valid.
  int n = 0;
  const auto field = [&](uint8_t code, uint8_t value_code, float v, bool ok) {
    out[n++] = code;
    out[n++] = ok ? 1 : 0;
    if (!ok) return;
    out[n++] = value_code;
    Put_float_msb(out + n, v);
    n += 4;
  };
  field(0xEE, 0x14, suction, suction > -100.0f && suction < 100.0f);
  field(0xF0, 0x17, discharge, discharge > -100.0f && discharge < 200.0f);
  return n;
}

// The dew-point record: field 0x9F and the dew point as a 16-bit value, most significant byte
// first like every other value on the network.
int Dewpoint_record(int16_t dewpoint, uint8_t* out) {
  // Negative values travel in two's complement: 52 gives 9F 00 34 and -5 gives 9F FF FB.
  out[0] = 0x9F;
  out[1] = uint8_t(uint16_t(dewpoint) >> 8);
  out[2] = uint8_t(dewpoint & 0xFF);
  return 3;
}

void Case_networked_control(int first) {
  const int now = Db_getval(syst_current_time);
  if (Db_getval(syst_io_network_status) == 0xFF && now != Refr_net.last_dewpoint_minute && first) {
    // The fraction is cut off, so 52.7 is sent as 52. A result of 0 sends nothing, yet the minute
    // below is still marked as handled.
    const int d = int(Db_getfval(glob_calculated_dewpoint));
    if (d != 0) {
      uint8_t rec[3];
      Send_circuit_record(2, 1, 0, Dewpoint_record(int16_t(d), rec), rec);
    }
    Refr_net.last_dewpoint_minute = uint16_t(now);
  }
  uint8_t list[256] = {};
  char tag[16];
  std::snprintf(tag, sizeof tag, "SG%02dCT%02d", Refr.suction_group, Refr.circuit);
  // The first byte of the list is the number of points found and their indexes follow from
  // list[1].
  if (Db_getbp(list, CASE_CTRL_KIND, tag) != AOK || list[0] == 0) return;
  // k can reach REFR_CASES, so arrays indexed by it need REFR_CASES + 1 entries.
  const int count = list[0] > REFR_CASES + 1 ? REFR_CASES + 1 : list[0];

  // Shutdown input: each change is sent to every controller in two consecutive passes.
  int v = 0;
  Read_digi(rfct_shutdown_circ, &v);
  v = v ? 1 : 0;
  // The state holds both level and progress: odd values mean input 0, even values input 1, and 0
  // that nothing was sent yet. If the input turns on, the state is set to 2 and sent, moves to 4
  // and is sent again, then rests at 6. If the input then drops, level 1 differs from 0 and the
  // state restarts at 1.
  uint8_t& s = Refr_net.shutdown_state[Refr.suction_group - 1][Refr.circuit - 1];
  const int level = s >= 1 ? (s - 1) % 2 : -1;
  if (s == 0 || level != v) s = uint8_t(v + 1);
  const float suction = Circuit_saturation(rf16_use_suction_pressure, rf16_suction_bdpt);
  const float discharge = Circuit_saturation(rf16_use_discharge_pressure, rf16_discharge_bdpt);
  const bool request = Close_evaps_requested();
  const bool door = Rv(rfct_monitor_door_position) != 0;
  const bool temps_record = Rv(rf16_type) == 2;
  bool in_defrost = false, finishing = false;
  int ready = 0;
  Bdpt finisher{}, first_ready{};
  for (int k = 0; k < count; ++k) {
    Bdpt bp;
    Bdpt_decode(&bp, CASE_CTRL_KIND, list[k + 1]);
    if (!Node_present(bp, CASE_CTRL_NODE_TYPE)) continue;
    const int rec = bp.bpidx;
    const int st = Db_getval(octl_regulator_status, BPINDEX, rec);
    // Statuses 4 and 17 are the ones counted as defrost further down; the door position is not
    // checked during them or while a rack or case override runs.
    if (door && st != 4 && st != 17 && !Rack_override_running() && !Case_override_running(k + 1)) {
      float position = 0;
      if (Read_anlg(rfct_door_position, &position))
        Alarm_check_value(154, Refr.suction_group, Refr.circuit, k + 1, position);
    }
    if (s >= 1 && s <= 4) {
      const uint8_t data[2] = {0x6A, uint8_t((s - 1) % 2)};
      Send_circuit_record(0, bp.addr, 0, 2, data);
      // The state advances only at the last list entry, so the controllers before it see the same
      // level within one pass.
      if (k == count - 1) s = uint8_t(s + 2);
    }
    if (Db_getval(octl_vqc164_ver, BPINDEX, rec) != 0) {
      Close_evaps_handling(k, bp, request);
      if (temps_record) {
        uint8_t data[14];
        const int n = Temperature_record(suction, discharge, data);
        Send_circuit_record(0, bp.addr, 0, n, data);
      }
    }
    const bool an = Db_getval(octl_an_vqc164, BPINDEX, rec) != 0;
    // The increment comes last in the condition, so it counts only controllers that are ready, and
    // the comparison with 0 keeps the first of them as the addressee.
    if (an && Db_getval(octl_ready_to_skip_defr, BPINDEX, rec) == 1 && ready++ == 0) first_ready = bp;
    if (st == 4 || st == 17) in_defrost = true;
    if (st == 5 && an && !finishing) finishing = true, finisher = bp;
  }
  const bool coordinated = Rv(rf16_defr_coord_defr_sp) != 0 || Rv(rf16_defr_hot_gas) != 0;
  if (!coordinated) return;
  // count includes list entries passed over as absent, so a single absent controller holds back
  // the skip record.
  if (ready > 0 && ready == count) {
    static const uint8_t skip_rec[] = {0x69, 1};
    Send_circuit_record(1, first_ready.addr, Db_getval(octl_group_id, BPINDEX, first_ready.bpidx), 2, skip_rec);
  }
  const int rack = Refr.rack - 1;
  if (in_defrost) {
    // Acting only while the defrost output reads off makes a circuit join the rack's hot gas count
    // at the start of its defrost and not again on each pass.
    if (Point_configured(rfct_defr) && !Digi_value(rfct_defr)) {
      Digi_if_auto(rfct_defr, 1);
      if (Rv(rf16_defr_hot_gas)) {
        // The zero test must come before the increment, since the first user opens the master
        // valve. With two circuits the count goes 0, 1, 2; the first to finish brings it to 1 and
        // the valve stays open, the second brings it to 0 and closes it.
        if (Refr.hot_gas_use[rack] == 0 && Point_configured(rfct_defr_mast_hot_gas_vlv))
          Digi_if_auto(rfct_defr_mast_hot_gas_vlv, 1);
        ++Refr.hot_gas_use[rack];
      }
    }
  } else {
    // This branch is reached only when no present controller reports 4 or 17, so a controller
    // waiting in status 5 gets the end record once the others have left defrost.
    if (finishing) {
      static const uint8_t end_rec[] = {0x68, 1};
      Send_circuit_record(1, finisher.addr, Db_getval(octl_group_id, BPINDEX, finisher.bpidx), 2, end_rec);
    }
    if (Point_configured(rfct_defr) && Digi_value(rfct_defr)) {
      Digi_if_auto(rfct_defr, 0);
      if (Rv(rf16_defr_hot_gas)) {
        // The guard keeps the count from going below zero when the output was already on without
        // having been counted here.
        if (Refr.hot_gas_use[rack] > 0) --Refr.hot_gas_use[rack];
        if (Refr.hot_gas_use[rack] == 0 && Point_configured(rfct_defr_mast_hot_gas_vlv))
          Digi_if_auto(rfct_defr_mast_hot_gas_vlv, 0);
      }
    }
  }
}

// ---- Defrost started by schedule at a networked controller (rfct_type 3) ---------------------
void Case_scheduled_networked_control(int first) {
  if (!Rv(rf16_defr_cntl)) return;
  const int now = Db_getval(syst_current_time);   // hhmm
  if (first) {
    // Once per minute, whatever the circuit interval; later type-3 circuits of the pass share
    // the decision.
    Refr_net.defrost_check = now != Refr_net.last_defrost_minute;
    if (Refr_net.defrost_check) Refr_net.last_defrost_minute = uint16_t(now);
  }
  // The flag keeps the answer of the latest call with first set, so a type-3 circuit handled later
  // in the same pass is still checked against its own schedule.
  if (!Refr_net.defrost_check) return;
  const int n = Rv(rf16_defr_num_per_day_sp);
  bool due = false;
  for (int i = 1; i <= n && i <= 12 && !due; ++i) {
    // The loop index is placed in the dimension that picks the start time, so it must be set
    // before Rv reads it. It stays at the last entry tried when the loop ends.
    Refr.dims[DK_ASCHD] = i;
    // The comparison uses the stored minute and not now, so all circuits of a pass are judged by
    // the same minute even if the clock moves on meanwhile.
    due = Rv(rf16_defr_start_time_sp) == Refr_net.last_defrost_minute;
  }
  if (!due) return;
  uint8_t list[256] = {};
  char tag[16];
  std::snprintf(tag, sizeof tag, "#SG%02dCT%02d", Refr.suction_group, Refr.circuit);
  if (Db_getbp(list, 10, tag) != AOK || list[0] == 0) return;
  Bdpt bp;
  // Only the first point found receives the start record; the group id read from its entry goes
  // along as the record's group.
  Bdpt_decode(&bp, 10, list[1]);
  static const uint8_t start_rec[] = {0xF5, 0x03, 0x01, 0x00};
  Send_circuit_record(3, bp.addr, Db_getval(octl_group_id, BPINDEX, bp.bpidx), sizeof start_rec, start_rec);
}

// ---- Generic networked controllers (rfct_type 6) ----------------------------------------------
void Case_generic_control() {
  uint8_t list[256] = {};
  char tag[16];
  std::snprintf(tag, sizeof tag, "SG%02dCT%02d", Refr.suction_group, Refr.circuit);
  if (Db_getbp(list, 16, tag) != AOK || list[0] == 0) return;
  const int count = list[0] > REFR_CASES + 1 ? REFR_CASES + 1 : list[0];
  const bool request = Close_evaps_requested();
  for (int k = 0; k < count; ++k) {
    Bdpt bp;
    Bdpt_decode(&bp, 16, list[k + 1]);
    if (!Node_present(bp, 17)) continue;
    // As in Close_evaps_handling, a flip of the flag triggers the action, but here it writes the
    // valve request to the database and sets the shutdown. The database index ctrl counts from 1,
    // the Gn_ position from 0.
    uint8_t& f = Refr_net.close_flag[Refr.suction_group - 1][Refr.circuit - 1][k];
    const int ctrl = bp.bpidx;
    if (request && f == 1) {
      f = 0;
      Gl_putval(1, octl_case_close_valve, BPINDEX, ctrl);
      Gn_set_shutdown(ctrl - 1, 1);
    } else if (!request && f == 0) {
      f = 1;
      Gl_putval(0, octl_case_close_valve, BPINDEX, ctrl);
      Gn_set_shutdown(ctrl - 1, 0);
    }
  }
}

// ---- Defrost hold of a global setpoint group ----------------------------------------------
void Group_setpoint_step(int group) {
  // gsp_hold is indexed by the group number itself, so it needs 101 entries for groups 1 to 100.
  if (group < 1 || group > 100) return;
  int counting[162];
  int n = 0;
  bool defrost = false;
  for (int k = 1; k <= 162; ++k) {
    // Membership is checked first; a member also needs a description file and status 1 to be
    // counted. The array has room for all 162 positions.
    if (Db_getval(octl_gsp_defrost, BPINDEX, k) != group) continue;
    if (Db_getval(octl_generic_file_idx, BPINDEX, k) == 0) continue;
    const int pos = k - 1;
    if (Db_getval(dbsy_node_status, 17, Gn_node_number(pos)) != 1) continue;
    counting[n++] = pos;
    const int slot = Gn_slot_of(pos);
    if (slot >= 1 && slot <= DEV_SLOTS) {
      const int role = dev_slots[slot - 1].sp.defrost;
      // The role is a row number counted from 1, with 0 for none, hence the minus 1. One member in
      // defrost is enough to hold the whole group.
      if (role != 0 && Gn_value(pos, role - 1) != 0) defrost = true;
    }
  }
  uint8_t& hold = Refr_net.gsp_hold[group];
  // The hold is decided only after the full scan, because the last member may be the one in
  // defrost and the earlier ones must be held too. Members are called only when the hold changes.
  if (defrost && !hold) {
    hold = 1;
    for (int i = 0; i < n; ++i) Gn_set_defrost_hold(counting[i], 1);
  } else if (!defrost && hold) {
    hold = 0;
    for (int i = 0; i < n; ++i) Gn_set_defrost_hold(counting[i], 0);
  }
}

// ---- Field code of a logged point -------------------------------------------------------------
namespace {
// One row of a lookup table: a parameter number and the code it is logged under.
struct Code_by_pnum {
  int16_t pnum;
  uint8_t code;
};
// The values of networked controllers that a node type logs by parameter number.
constexpr Code_by_pnum case_codes[] = {{octl_case_temp, 1},        {octl_target_temp, 2},
                                       {octl_hist_defrost_temp, 3}, {octl_hist_gas_temp, 4},
                                       {octl_hist_liq_temp, 5},     {octl_hist_super_heat, 6},
                                       {octl_valve_od, 7},          {octl_regulator_status, 8}};
constexpr Code_by_pnum meter_codes[] = {
    {octl_emon_cur_kw, 1}, {octl_emon_acc_kwh_hourly, 2}, {octl_emon_acc_kwh_daily, 3}};
constexpr Code_by_pnum drive_codes[] = {
    {octl_kwd_output_pct_in, 1}, {octl_kwd_output_hz_in, 2}, {octl_kwd_drv_current_in, 3}};
constexpr Code_by_pnum module_codes[] = {{octl_bitz_comp_status, 1},
                                         {octl_bitz_loader_1, 2},
                                         {octl_bitz_loader_2, 3},
                                         {octl_bitz_oil_valve, 4}};
// The table size is deduced from the array, so a new row needs no change here. A parameter that is
// not listed gives 0, no code.
template <size_t N> uint8_t By_pnum(const Code_by_pnum (&rows)[N], int pnum) {
  for (const Code_by_pnum& r : rows)
    if (r.pnum == pnum) return r.code;
  return 0;
}
// Node types 5, 11 and 13 log by the argument byte: the codes of arguments 1.. in order (0 none).
constexpr uint8_t rtc_codes[] = {0, 9, 10, 11, 12, 13, 14, 15, 16, 6, 7, 8, 1, 2, 3, 5, 4, 17, 18, 19, 20};
constexpr uint8_t dm_codes[] = {0, 0, 0, 0, 0, 14, 0, 0, 1, 2, 4, 5, 6, 7, 8, 9, 3};
constexpr uint8_t dc_codes[] = {0, 0, 0, 9, 10, 11, 12, 13, 15, 14, 1, 2, 3, 4, 0, 0, 0,
                                0, 0, 0, 0, 0, 0, 5, 6, 7, 8};
template <size_t N> uint8_t By_arg(const uint8_t (&codes)[N], int arg) {
  // The argument is the index itself, so the position of an entry matters: in dm_codes argument 8
  // gives 1, while 17 is past the end and gives 0.
  return arg >= 0 && arg < int(N) ? codes[arg] : 0;
}
}  // namespace

uint8_t Octl_value_code(int ldp) {
  // ldp counts from 0 and the database rows from 1, so 0 to 599 reads rows 1 to 600.
  if (ldp < 0 || ldp > 599) return 0;
  const int node = Db_getval(hist_ldp_node_type, ldp + 1);
  const int pnum = Db_getval(hist_ldp_param_num, ldp + 1);
  const int arg = Db_getval(hist_ldp_param_args, ldp + 1, 2);
  switch (node) {
    case 4: return By_pnum(case_codes, pnum);
    case 5: return By_arg(rtc_codes, arg);
    case 6: return By_pnum(meter_codes, pnum);
    // The argument is its own code here, cut to one byte; type 12 does the same but only for 1 to
    // 44.
    case 7: case 14: return uint8_t(arg);
    case 8: return By_pnum(drive_codes, pnum);
    case 9: return By_pnum(module_codes, pnum);
    case 11: return By_arg(dm_codes, arg);
    case 12: return arg >= 1 && arg <= 44 ? uint8_t(arg) : 0;
    case 13: return By_arg(dc_codes, arg);
    default: return 0;
  }
}
