// The suction group step: rack and group safeties, the group status, the compressor walk that
// drives compressors and unloaders from the group's current step pattern, the close-evaporators
// request and the group capacity.
#include "control/REFR-INT.h"
#include "kernel/KERN-TASK.h"

// Looks for this group's key in the table that Close_evaporators fills: first byte of the rack id
// times 256 plus the group id. Rack "B" (66) with group id 3 gives 66 * 256 + 3 = 16899.
bool Close_evaps_requested() {
  if (!Rv(rfsg_close_evaps_on_shutdown)) return false;
  const int row = Close_evaps_row(Rv(rfsg_close_evaps_address));
  if (row > Dim_kind[DK_VQ74].size) return false;
  char id[40] = "";
  Db_gets(id, refr_racks_id, Refr.rack);
  const int want = uint8_t(id[0]) * 256 + Rv(rfsg_sctn_grps_id);
  for (int g = 1; g <= REFR_GROUPS; ++g)
    if (Db_getval(rfsg_close_evaps_status, row, g) == want) return true;
  return false;
}

namespace {
// Leaves out 9 and 12: 12 is set per group for a low-side shutdown, so Group_step must not treat
// it as belonging to the whole rack.
bool Is_rack_shutdown_status(int s) { return s == 10 || s == 11 || s == 13 || s == 14; }
bool Is_shutdown_status(int s) { return s >= 9 && s <= 14; }

int Num_unloaders() {
  const int n = Rv(rfcp_num_of_unld);
  return n < 0 ? 0 : (n > REFR_UNLOADERS ? REFR_UNLOADERS : n);
}

// Walks the unloaders of the current compressor with the current unloader set.
template <class F> void For_each_unloader(F fn) {
  const int n = Num_unloaders();
  for (int u = 1; u <= n; ++u) {
    Refr_set_unloader(u);
    fn(u);
  }
  // Back to 0, so that later accesses address the compressor itself and not its last unloader.
  Refr_set_unloader(0);
}

void Unloaders_forced_off() {
  For_each_unloader([](int) {
    // Override 3 keeps Automatic_compressor from driving the unloader until Compressor_step sets
    // it back to 0.
    Digi_set_override(rfcp_unld, 3);
    Digi_force(rfcp_unld, 0);
  });
}

// Inverter outputs of the current compressor to 0 (speed output or drive run command).
void Inverter_outputs_off(int type) {
  if (type == 1) Anlg_if_auto(rfcp_inv_speed, 0);
  if (type == 2) Gl_putval(0, octl_kwd_run, rfcp_kwd_comp, DIMLIST, Refr.dims);
  Wf(rfcp_algo_inv_pct, 0.0);
}

// Bit of the current compressor (u = 0) or unloader in the group's current pattern: position p
// in the walk, k unloaders of the compressors walked before.
int Step_bit(int p, int u, int k) { return (Current_pattern() >> ((p - 1 + u + k) % 16)) & 1; }

// Each compressor takes one pattern bit followed by one per unloader. If compressor 1 has two
// unloaders it uses bits 0 to 2, and compressor 2 (p = 2, k = 2) starts at bit 3.
void Automatic_compressor(int p, int* k, int inverter_type) {
  const int g = Gi();
  if (Step_bit(p, 0, *k))
    Comp_turn_on();
  else
    Comp_turn_off();
  const int kk = *k;
  For_each_unloader([&](int u) {
    if (Digi_override(rfcp_unld) == 0) Digi_if_auto(rfcp_unld, Step_bit(p, u, kk));
  });
  *k += Num_unloaders();
  const bool alt = Refr.alternate_pattern[g] != 0;
  if (inverter_type == 2 && !alt) {
    Wv(rfcp_algo_inv_status, Comp_output_on() ? 1 : 0);
  } else if (inverter_type == 1 && !alt) {
    if (Rv(rfcp_inv_bypass_stat) == 0 && Digi_value(rfcp_inv_reset) == 0)
      Wv(rfcp_algo_inv_status, Comp_output_on() ? 1 : 0);
    else
      Anlg_if_auto(rfcp_inv_speed, 0);
  } else if (inverter_type == 1 && alt) {
    // Setting the bypass status below makes this changeover run once; later passes find it
    // non-zero and skip the block.
    if (Rv(rfcp_inv_bypass_stat) == 0 && Rv(rfcp_status) != 5) {
      Anlg_if_auto(rfcp_inv_speed, 0);
      Digi_force(rfcp_inv_bypass, 1);
      Digi_set_override(rfcp_inv_bypass, 1);
      Wv(rfcp_inv_bypass_stat, 1);
      Wv(rfcp_algo_inv_status, 0);
      Refr.comp_inv_state[g][Ci()] = 3;
    }
  }
  if (Rv(rfcp_oil_mntr_enabl) && Rv(rfcp_lockout_on_oil_fail_enabl) && Digi_value(rfcp_oil_reset))
    Wv(rfcp_status, 13);
}

// The safeties run first, their result is turned into an override of the output, and the switch at
// the end acts on the override as it then stands.
void Compressor_step(int p, int* k) {
  Refr_set_unloader(0);
  Wv(syst_timestamp_io_comp_exec, Db_getval(syst_current_tot_sec));
  // Cleared for each compressor, so that a trip of one does not stop the next in the walk.
  Refr.cp_shutdown = 0;
  Oil_safety();
  Discharge_temp_safety();
  if (Refr.unload_on_high_discharge_flag[Refr.rack - 1]) Refr.pending_suct_status = 3;

  const int type = Rv(rfcp_inv_cntl_type);
  if (Refr.rack_shutdown || Refr.cp_shutdown || Refr.suction_shutdown ||
      Rv(rfcp_cope_oil_shutdown)) {
    // Only an override of 0 is replaced; outputs already at 1 or 2 keep their own handling in the
    // switch.
    if (Digi_override(rfcp_outp) == 0) Comp_force(0, 3);
  } else {
    // No shutdown cause is left, so the forced-off state is released and the compressor can rejoin
    // automatic control in this same pass.
    if (Digi_override(rfcp_outp) == 3) {
      Gl_putb_digi_override(0, rfcp_outp, DIMLIST, Refr.dims);
      For_each_unloader([](int) { Digi_set_override(rfcp_unld, 0); });
    }
    if (type != 0) {
      Inverter_supervise();
      // Tested again because cp_shutdown was 0 on entry to this branch and Inverter_supervise can
      // set it.
      if (Refr.cp_shutdown) {
        Comp_force(0, 3);
        Inverter_outputs_off(type);
      }
    }
  }

  switch (Digi_override(rfcp_outp)) {
    case 0: Automatic_compressor(p, k, type); break;
    case 1:
      Wv(rfcp_status, 12);
      Inverter_outputs_off(type);
      // One such compressor flags the whole group: Group_step then counts no inverter in use from
      // its next pass on.
      if (type == 1 || type == 2) Refr.alternate_pattern[Gi()] = 1;
      Unloaders_forced_off();
      break;
    case 2: Wv(rfcp_status, Comp_output_on() ? 1 : 2); break;
    case 3:
      // Index 1 makes the next Group_step start from status 7. A trip of a single compressor does
      // not reset the index.
      if (Refr.rack_shutdown || Refr.suction_shutdown) Wv(refr_rack_pattern1_index, 1);
      if (Refr.shutdown_low_side && Rv(rfsg_low_side)) Wv(rfcp_status, 18);
      Inverter_outputs_off(type);
      Unloaders_forced_off();
      break;
    default: break;
  }
}

void Close_evaporators(int g) {
  float psi = 0;
  const bool readable = Read_anlg(rfsg_sctn_psi, &psi);
  // With a reference of 20 and a setpoint of 10 the request needs more than 30 psi. An unreadable
  // pressure rules out only this first reason, not the shutdown one.
  const bool on =
      (readable && psi > Rf(rfsg_algo_reference) + Rf(rfsg_close_evaps_setpoint)) ||
      (Rv(rfsg_close_evaps_on_shutdown) && (Refr.rack_shutdown || Refr.suction_shutdown));
  Timer16* t = Sg_timer(SGT_CLOSE_EVAPS);
  if (on) {
    if (Timer_check_start(t, uint16_t(Rv(rfsg_close_evaps_delay)))) {
      char id[40] = "";
      Db_gets(id, refr_racks_id, Refr.rack);
      Gl_putval(uint8_t(id[0]) * 256 + Rv(rfsg_sctn_grps_id), rfsg_close_evaps_status, Close_evaps_row(this_74_addr), g);
    }
  } else {
    Timer_stop(t);
    // 0xFFFF marks the entry as no request; Close_evaps_flag tests for it.
    Gl_putval(0xFFFF, rfsg_close_evaps_status, Close_evaps_row(this_74_addr), g);
  }
}

void Group_step(int rack, int j, int last) {
  const int g = Refr_group_of_rack(rack, j);
  if (!g) return;
  Refr_set_group(g);
  Refr_set_comp(Refr.lead_compressor[g - 1]);
  Refr.suction_shutdown = 0;
  if (Rv(refr_phloss_by_suction)) Phase_loss_check(1);

  const int stored = Rv(rfsg_algo_sctn_status);
  // A stored rack status is dropped once the rack runs again. Otherwise the stored status is taken
  // over, unless a rack status is already pending.
  if (!Refr.rack_shutdown && Is_rack_shutdown_status(stored))
    Refr.pending_suct_status = 0;
  else if (!Is_rack_shutdown_status(Refr.pending_suct_status))
    Refr.pending_suct_status = uint8_t(stored);
  // Status 12 is not carried over; it is set again below only while the low-side shutdown still
  // holds.
  if (Refr.pending_suct_status == 12) Refr.pending_suct_status = 0;

  // The group has an inverter in use when a compressor has one and no bypass is in force.
  const int ncomp = Num_comps();
  bool inverter = false;
  for (int c = 1; c <= ncomp; ++c) {
    Refr_set_comp(c);
    if (Rv(rfcp_inv_cntl_type) != 0) inverter = true;
    if (Rv(rfcp_type) == 1) Refr.rack_has_screw = 1;
  }
  if (Refr.alternate_pattern[g - 1]) inverter = false;
  Refr_set_comp(Refr.lead_compressor[g - 1] ? Refr.lead_compressor[g - 1] : 1);

  Desuperheat_alarm();
  Superheat_step();
  Suction_cutout_check();

  if (Rv(refr_two_stage_cntl_enabl)) {
    Desuperheat_control();
    if (Rv(rfsg_low_side)) {
      Low_side_check();
      // The partner is the rack's first group, or the second if the first is itself low side. Its
      // status is the last one stored, so a partner walked later supplies that of the previous
      // pass.
      int h = Refr_group_of_rack(rack, 1);
      if (h && Db_getval(rfsg_low_side, h)) h = Refr_group_of_rack(rack, 2);
      if (h && Db_getval(rfsg_algo_sctn_status, h) > 8) Refr.shutdown_low_side = 1;
    }
    if (Refr.shutdown_low_side) {
      Refr.suction_shutdown = 1;
      Refr.pending_suct_status = 12;
    }
  }

  if (Refr.rack_has_screw) {
    float dsch = 0, suct = 0;
    // Keeps the smallest difference over the groups. A discharge of 200 with suctions of 20 and 40
    // takes oil_diff from 200 to 180 and then 160, and the oil pump is controlled only at the last
    // group.
    if (Rv(rfcp_type) == 1 && Rv(rfcp_oil_pump_cntl_enabl) && Read_anlg(rfcd_dsch_psi, &dsch) &&
        Read_anlg(rfsg_sctn_psi, &suct) && dsch - suct < Refr.oil_diff)
      Refr.oil_diff = dsch - suct;
    if (last) {
      if (Point_configured(rfcd_dsch_psi)) Oil_pump_control(Refr.oil_diff);
      Oil_fan_control();
      Oil_heater_control();
    }
  }

  // Group control: status by the step index, daily lead rotation, floating suction.
  const uint8_t kept = Is_shutdown_status(Refr.pending_suct_status) ? Refr.pending_suct_status : 0;
  // Group control starts afresh from 7 or 0; a shutdown status saved in kept is put back
  // afterwards, so control cannot hide it.
  Refr.pending_suct_status = Rv(refr_rack_pattern1_index) == 1 ? 7 : 0;
  // True only in the first interval after midnight: with an interval of 6, during seconds 0 to 5.
  if (Rv(rfcp_rotate_comp_enabl) && Db_getval(syst_current_day_sec) < Db_getval(syst_refr_algo_interval)) {
    uint8_t& lead = Refr.lead_compressor[g - 1];
    lead = uint8_t(lead + 1 > ncomp ? 1 : lead + 1);
  }
  Float_group_step(inverter);
  if (Refr_build.capacity_control) Capacity_control_step(inverter);
  if (kept) Refr.pending_suct_status = kept;
  if (!inverter && (Refr.rack_shutdown || Refr.suction_shutdown)) Nz_group_reset();

  Close_evaporators(g);

  if (ncomp > 0) {
    int lead = Refr.lead_compressor[g - 1];
    // Covers a lead of 0 and one above the present number of compressors, which would spoil the
    // modulo walk below.
    if (lead < 1 || lead > ncomp) lead = Refr.lead_compressor[g - 1] = 1;
    const bool rotate = Rv(rfcp_rotate_comp_enabl) != 0;
    int k = 0;
    for (int i = 0; i < ncomp; ++i) {
      // With three compressors and lead 2 the order is 2, 3, 1. With rotation the pattern position
      // follows this order; without it the position is the compressor's own number.
      const int c = (lead - 1 + i) % ncomp + 1;
      Refr_set_comp(c);
      Compressor_step(rotate ? i + 1 : c, &k);
    }
    Refr_set_comp(lead);
  }
  // Stored after the walk, because Compressor_step can still change the pending status to 3.
  Wv(rfsg_algo_sctn_status, Refr.pending_suct_status);
  Wf(rfsg_current_capacity, Group_capacity());
}
}  // namespace

// Capacities lie in slots by compressor number, each compressor followed by its unloaders,
// whatever the lead is. With two unloaders on compressor 1, compressor 2 has slot 4. Slots advance
// for outputs that are off too.
float Group_capacity() {
  const uint8_t saved_comp = Refr.compressor;
  const int g = Refr.suction_group;
  const int ncomp = Num_comps();
  float sum = 0;
  int slot = 1;
  for (int c = 1; c <= ncomp; ++c) {
    Refr_set_comp(c);
    if (Comp_output_on()) {
      float cap = Db_getfval(rfsg_point_capacity, g, slot);
      // A capacity of 50 at 60 percent inverter output counts as 30.
      if (Rv(rfcp_inv_cntl_type) != 0) cap *= Rf(rfcp_algo_inv_pct) / 100;
      sum += cap;
    }
    ++slot;
    const int nu = Num_unloaders();
    for (int u = 1; u <= nu; ++u, ++slot) {
      Refr_set_unloader(u);
      if (Digi_value(rfcp_unld)) sum += Db_getfval(rfsg_point_capacity, g, slot);
    }
    Refr_set_unloader(0);
  }
  Refr_set_comp(saved_comp ? saved_comp : 1);
  if (Rv(rfsg_capacity_as_percentage)) {
    const float total = Rf(rfsg_total_capacity);
    // A total capacity of zero gives 0 instead of a division by zero.
    sum = total != 0 ? sum / total * 100 : 0;
  }
  return sum;
}

// Rack flags are cleared once and the rack safeties run before the groups, so each Group_step sees
// a settled rack_shutdown.
void Sctn_grp_step() {
  const int rack = Refr.rack;
  Refr.rack_shutdown = 0;
  Refr.shutdown_low_side = 0;
  Refr.pending_suct_status = 0;
  Refr.rack_has_screw = 0;
  Refr.oil_diff = 0;
  // The rack part reads group-shaped settings of the rack's first group.
  const int first = Refr_group_of_rack(rack, 1);
  Refr_set_group(first ? first : 1);
  Refr_set_comp(1);
  Refr_set_unloader(0);
  if (Rv(refr_phloss_by_suction) == 0) Phase_loss_check(0);
  if (Rv(refr_shut_on_digital)) Digital_shutdown_check();
  if (Rv(refr_shut_on_defrost)) Defrost_shutdown_check();
  Discharge_pressure_check();
  Drop_leg_alarm();
  if (Rv(rfcp_oil_pump_cntl_enabl)) {
    float d = 0;
    // Starting value from which the groups work down to the smallest difference.
    if (Read_anlg(rfcd_dsch_psi, &d)) Refr.oil_diff = d;
  }
  const int n = Refr_num_groups_of_rack(rack);
  for (int j = 1; j <= n; ++j) Group_step(rack, j, j == n);
}

// The range test keeps a group number of 0 from indexing before the array. Once the flag is
// cleared, the next Group_step can count the group's inverters again.
void Refr_clear_pending() {
  if (Refr.suction_group >= 1 && Refr.suction_group <= REFR_GROUPS)
    Refr.alternate_pattern[Refr.suction_group - 1] = 0;
}

// Write action of rfcp_clear_oil_lock: a non-zero value clears the alternate-pattern flag of the
// suction group the refrigeration task is working on.
int Act_rfcp_clear_oil_lock(Db_store_req* req) {
  if (req->new_value != 0) Refr_clear_pending();
  return 0;
}
