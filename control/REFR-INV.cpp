// Supervision of compressor inverters (type 1, wired points) and drives (type 2, on the networked
// drive link): automatic resets, the running proof and the bypass contactor.
#include "control/REFR-INT.h"

namespace {
constexpr uint16_t FAULT_FREE_SECONDS = 43200;   // 12 hours without a fault clear the resets

int Drive_status() { return Db_getval(octl_kwd_drv_status_in, rfcp_kwd_comp, DIMLIST, Refr.dims); }
void Drive_put(int pnum, int value) { Gl_putval(value, pnum, rfcp_kwd_comp, DIMLIST, Refr.dims); }

// The drive's node is online unless the I/O network is up and reports the node otherwise.
bool Drive_online() {
  if (Db_getval(syst_io_network_status) != 0xFF) return true;
  Bdpt bp;
  Db_get_bdpt(&bp, rfcp_kwd_comp, DIMLIST, Refr.dims);
  if (bp.kind == 255) return true;
  return Db_getval(dbsy_node_status, bp.kind + 1, bp.addr) == 1;
}

// For type 2, bit 0 of the status word is the fault. A drive that has dropped off the network
// counts as faulted only where a bypass point is configured to take over.
bool Fault(int type) {
  if (type == 1) return Digi_value(rfcp_inv_fault) != 0;
  if (Drive_status() & 1) return true;
  return Point_configured(rfcp_inv_bypass) && !Drive_online();
}
// Bit 2 of the drive status is the proof. A status of 5 carries both fault and proof; step 0 tests
// Fault first, so the fault wins.
bool Inv_proof(int type) {
  if (type == 1) return Digi_value(rfcp_inv_proof) != 0;
  return (Drive_status() & 4) != 0;
}

// Works on the current compressor and leaves the step to the caller. The nonzero
// rfcp_inv_bypass_stat ends the demand in Inverter_supervise, and status tells a fault (3) from a
// missing proof (4).
void Inv_bypass(int status) {
  Digi_set_override(rfcp_inv_bypass, 1);
  Digi_force(rfcp_inv_bypass, 1);
  Wv(rfcp_inv_bypass_stat, 1);
  Wv(rfcp_algo_inv_status, status);
  // Must be set before Limit_step_index, which takes its limit from the table this flag selects.
  Refr.alternate_pattern[Gi()] = 1;
  Limit_step_index();
  Timer_stop(Cp_timer(CPT_INV_FAULT_FREE));
}

// With a maximum of 3, counts 0 to 2 still allow a reset and count 3 leads to the bypass.
bool Resets_left() { return Rv(rfcp_num_of_inv_resets) < Rv(rfcp_max_times_to_reset_inv); }
}  // namespace

// Only starts the reset: the command stays on until step 2 of Inverter_supervise withdraws it
// after the reset delay.
void Inverter_reset(int kind) {
  Wv(rfcp_status, 7);
  Wv(rfcp_algo_inv_status, 2);
  Wv(rfcp_num_of_inv_resets, Rv(rfcp_num_of_inv_resets) + 1);
  if (kind == 0) Digi_if_auto(rfcp_inv_reset, 1);
  if (kind == 2) Drive_put(octl_kwd_reset, 1);
  Refr.cp_shutdown = 1;
  Comp_count_inv_reset();
}

void Drive_supervise() { Inverter_supervise(); }

// Runs a small state machine per compressor: step 0 watches for faults, 1 waits for the proof, 2
// sits out a reset and 3 holds the bypass.
void Inverter_supervise() {
  const int type = Rv(rfcp_inv_cntl_type);
  if (type != 1 && type != 2) return;
  uint8_t& step = Refr.comp_inv_state[Gi()][Ci()];
  const bool demand = Comp_output_on() && Rv(rfcp_inv_bypass_stat) == 0;
  if (type == 2) Drive_put(octl_kwd_run, demand ? 1 : 0);
  // A bypass status of 2 asks to leave the bypass. Only step 3 answers it, so the machine is moved
  // there from whatever step it is in.
  if (Rv(rfcp_inv_bypass_stat) == 2 && step != 3) step = 3;
  const int reset_kind = type == 1 ? 0 : 2;

  switch (step) {
    case 0: {
      if (Fault(type)) {
        if (Resets_left()) {
          Inverter_reset(reset_kind);
          step = 2;
        } else {
          Inv_bypass(3);
          step = 3;
        }
      } else if (!demand || Inv_proof(type)) {
        Timer16* t = Cp_timer(CPT_INV_FAULT_FREE);
        if (Timer_check_start(t, FAULT_FREE_SECONDS)) {
          Timer_stop(t);
          Wv(rfcp_num_of_inv_resets, 0);
        }
      } else {
        step = 1;
      }
      break;
    }
    case 1: {
      Timer16* t = Cp_timer(CPT_INV_PROOF);
      // Faults are not tested while waiting here; they are seen again once step 0 is back.
      if (Inv_proof(type) || !demand) {
        Timer_stop(t);
        step = 0;
      } else if (Timer_check_start(t, uint16_t(Rv(rfcp_inv_proof_delay)))) {
        Timer_stop(t);
        if (Resets_left()) {
          Inverter_reset(reset_kind);
          step = 2;
        } else {
          Inv_bypass(4);
          step = 3;
        }
      }
      break;
    }
    case 2: {
      Timer16* t = Cp_timer(CPT_INV_RESET);
      if (!Timer_check_start(t, uint16_t(Rv(rfcp_inv_reset_delay)))) {
        Refr.cp_shutdown = 1;
        break;
      }
      Timer_stop(t);
      // The fault-free period starts over after a reset, so time gathered before it does not help
      // to clear the count.
      Timer_stop(Cp_timer(CPT_INV_FAULT_FREE));
      if (type == 1)
        Digi_if_auto(rfcp_inv_reset, 0);
      else
        Drive_put(octl_kwd_reset, 0);
      step = 0;
      break;
    }
    case 3: {
      if (Rv(rfcp_inv_bypass_stat) == 2) {
        if (type == 1) Digi_if_auto(rfcp_inv_bypass, 0);
        Wv(rfcp_inv_bypass_stat, 0);
        // Cleared before Limit_step_index so that the step is limited by the normal table again.
        Refr.alternate_pattern[Gi()] = 0;
        Limit_step_index();
        Refr_alarm(26, Refr.suction_group, Refr.compressor, 0, 0);
        Wv(almr_cyc_inv_count, 0);
        // The inverter returns with its full allowance of resets.
        Wv(rfcp_num_of_inv_resets, 0);
        Refr_alarm(27, Refr.suction_group, Refr.compressor, 0, 0);
        step = 0;
      } else {
        Refr_alarm(27, Refr.suction_group, Refr.compressor, 0, 1);
      }
      break;
    }
    default: step = 0; break;
  }
}
