// Load values of circuits whose cases are run by networked controllers: case controllers
// (rfct_type 2), display-case controllers (5) and generic controllers (6). A controller in defrost
// or its follow-up states restarts the circuit's post-defrost suction hold, during which the
// circuit's cases report no load.
#include <cstring>

#include "control/REFR-INT.h"
#include "devices/DEVICES.h"

namespace {
// The hold belongs to the circuit, not to a case. If case 3 restarts it, cases 1 and 2 were
// already handled in this pass and report no load from the next one.
void Restart_hold() {
  Timer_start(Ct_timer(CT_SUCTION_HOLD), Minutes_to_ticks(Rv(rfsg_post_defrost_delay)));
}
// A hold timer that has run out is stopped; true while it runs.
bool Hold_running() {
  Timer16* t = Ct_timer(CT_SUCTION_HOLD);
  if (*t == 0) Timer_stop(t);
  return Timer_running(t) != 0;
}
// Copies the bytes because the word may lie at an unaligned address. The signed result keeps
// temperatures below zero: -100 in tenths becomes -10.0.
int16_t Refr_word_at(const uint8_t* rec, int at) {
  uint16_t w;
  std::memcpy(&w, rec + at, 2);
  return int16_t(w);
}
}  // namespace

// Zero stands for no node, whether the point cannot be read or its kind is 255, and the callers
// skip such a case.
int Point_node(int holder) {
  Bdpt bp;
  if (Db_get_bdpt(&bp, holder, DIMLIST, Refr.dims) != AOK || bp.kind == 255) return 0;
  return bp.addr;
}

void Circuit_load_case_controller() {
  if (Rv(rf16_type) == 2) return;
  int cases = Rv(rf16_num_of_vqc161s_in_circ);
  if (cases > REFR_CASES) cases = REFR_CASES;
  const float target = Rf(rf16_temp_target_sp), range = Rf(rf16_temp_target_range_sp);
  for (int ca = 1; ca <= cases; ++ca) {
    Refr.dims[DK_CA] = ca;
    const int node = Point_node(rf16_addr);
    // A skipped case gets neither a load nor a no-load value from this pass.
    if (!node || Db_getval(dbsy_node_status, 5, node) == 0) continue;
    const int status = Db_getval(octl_regulator_status, rf16_addr, DIMLIST, Refr.dims);
    if (status == 4 || status == 5 || status == 17) Restart_hold();
    // Read after the possible restart above, so a case that enters defrost is already held in this
    // pass.
    const bool hold = Hold_running();
    const bool cooling = status == 0 || status == 1 || status == 2 || status == 3 || status == 6 || status == 13;
    float t = 0;
    // The temperature is fetched only when the case cools and no hold runs. A target of 35 with a
    // range of 2 gives a band of 33 to 37.
    if (cooling && !hold && Db_getf(&t, octl_case_temp, rf16_addr, DIMLIST, Refr.dims) == AOK && Counts(t))
      Load_update(t, target - range, target + range, target);
    else
      Write_no_load();
  }
  // The case subscript is shared state, so it goes back to 1 for whoever uses the dimensions next.
  Refr.dims[DK_CA] = 1;
}

void Circuit_load_display_case() {
  int cases = Rv(rfdc_num_of_dc_in_circ);
  if (cases > REFR_CASES) cases = REFR_CASES;
  for (int ca = 1; ca <= cases; ++ca) {
    Refr.dims[DK_CA] = ca;
    const int node = Point_node(rfdc_addr);
    if (!node || Db_getval(dbsy_node_status, 14, node) == 0) continue;
    uint8_t status[30] = {0}, temps[24] = {0};
    if (Db_geta(status, octl_dc_status, rfdc_addr, DIMLIST, Refr.dims) != AOK ||
        Db_geta(temps, octl_dc_system_temps, rfdc_addr, DIMLIST, Refr.dims) != AOK) {
      Write_no_load();
      continue;
    }
    const uint8_t phase = status[18];
    // These bits act apart from bit 0, which must be set for a load: a phase of 0x03 restarts the
    // hold although bit 0 is on.
    if (phase & (0x02 | 0x20 | 0x40)) Restart_hold();   // defrost phases
    const bool hold = Hold_running();
    // Controller temperatures come in tenths, so 355 is 35.5.
    const float t = Refr_word_at(temps, 0) / 10.0f;
    if (!(phase & 0x01) || hold || !Counts(t)) {
      Write_no_load();
      continue;
    }
    Load_update(t, Rf(rfdc_cutout), Rf(rfdc_cutin), Refr_word_at(status, 0) / 10.0f);
  }
  Refr.dims[DK_CA] = 1;
}

void Circuit_load_generic() {
  Generic_case cases[REFR_CASES];
  const int n = Generic_circuit_cases(Refr.suction_group, Refr.circuit, cases);
  for (int k = 0; k < n; ++k) {
    const Generic_case& c = cases[k];
    // The case subscript is the case's number on a multi-case controller and the node otherwise.
    Refr.dims[DK_CA] = c.multi ? c.j : c.node;
    const int state = Generic_case_state(c);
    if (state == 2) Restart_hold();
    const bool hold = Hold_running();
    const Dev_special& sp = dev_slots[c.slot - 1].sp;
    const auto display = [&](int row, float* out) {
      // A row outside 1 to DEV_PARMS means no usable parameter, and the case then reports no load.
      if (row < 1 || row > DEV_PARMS) return false;
      *out = float(Dev_raw_to_display(Gn_value(c.pos, row - 1), c.slot - 1, row - 1, 0xFF));
      return true;
    };
    float t = 0, a = 0, b = 0;
    if (state != 0 || hold || !display(sp.case_temp[c.j - 1], &t) || !Counts(t) ||
        !display(sp.case_cutin[c.j - 1], &a) || !display(sp.case_cutout[c.j - 1], &b)) {
      Write_no_load();
      continue;
    }
    // The band: target and range, or cut-in (upper end) and cut-out (lower end).
    const float hi = sp.mlc_target_type ? a + b : a, lo = sp.mlc_target_type ? a - b : b;
    // With a target type, 35 and 2 give 33 to 37 around 35. With cut-in 38 and cut-out 34 the
    // target is the midpoint, 36.
    Load_update(t, lo, hi, (hi - lo) / 2 + lo);
  }
  Refr.dims[DK_CA] = 1;
}
