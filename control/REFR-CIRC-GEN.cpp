// Cases of circuits run by generic networked controllers (rfct_type 6): which controller and
// which of its cases stands behind each case number of the circuit, the standard state of a case
// as the controller's installed device description translates it, and the case count the
// defrost shutdown of the rack walks.
#include "control/REFR-INT.h"
#include "devices/DEVICES.h"

namespace {
constexpr int GENERIC_NODE_TYPE = 17;
}  // namespace

// The cases behind the circuit's case numbers 1..4: the controllers of rfgn_addr in turn, each
// with one case or, for a multi-case device, the count its case-count parameter holds.
int Generic_circuit_cases(int group, int circuit, Generic_case* out) {
  int nodes = Db_getval(rfgn_num_of_gn_in_circ, group, circuit);
  if (nodes > REFR_CASES) nodes = REFR_CASES;
  int n = 0;
  for (int i = 1; i <= nodes && n < REFR_CASES; ++i) {
    const int k = Db_getval(rfgn_addr, group, circuit, i);
    if (k < 1 || k > DEV_NODES) continue;
    const int pos = k - 1;
    const int slot = Gn_slot_of(pos);
    if (slot == 0) continue;
    int cases = 1;
    const bool multi = (Db_getval(octl_generic_category, slot, 1) & 1) != 0;
    if (multi) {
      const int row = Sp_num_of_cases_idx(dev_slots[slot - 1]);
      cases = row >= 1 && row <= DEV_PARMS ? int(Gn_value(pos, row - 1)) : 1;
      if (cases > REFR_CASES) cases = REFR_CASES;
    }
    for (int j = 1; j <= cases && n < REFR_CASES; ++j) out[n++] = Generic_case{pos, slot, j, i, multi};
  }
  return n;
}

int Generic_case_state(const Generic_case& c) {
  if (Db_getval(dbsy_node_status, GENERIC_NODE_TYPE, Gn_node_number(c.pos)) != 1) return 1;
  const Dev_special& sp = dev_slots[c.slot - 1].sp;
  const int row = sp.case_status[c.j - 1];
  if (row < 1 || row > DEV_PARMS) return 1;
  const int list = dev_slots[c.slot - 1].dyn_list[row - 1];
  const int item = Dev_list_find_value(c.slot - 1, list - 1, row - 1, c.pos);
  if (item == DEV_LIST_NOT_FOUND || item < 0 || item >= int(sizeof sp.status_mlc_codes)) return 1;
  return sp.status_mlc_codes[item];
}

int Generic_circuit_case_count(int group, int circuit) {
  Generic_case cases[REFR_CASES];
  return Generic_circuit_cases(group, circuit, cases);
}

int Generic_defrost_state(int group, int circuit, int ca) {
  Generic_case cases[REFR_CASES];
  const int n = Generic_circuit_cases(group, circuit, cases);
  if (ca < 1 || ca > n) return 1;
  return Generic_case_state(cases[ca - 1]);
}
