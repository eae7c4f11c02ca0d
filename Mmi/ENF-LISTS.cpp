// The init-function contract's shared list builders: items per page, the selection list of
// configured board points, the evaporator list of a rack.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

int Point_configured_in_copy(int pnum) { return Db_checkbp(pnum, DIMLIST, local_dim) != 0; }

int Build_configured_list(const int32_t* list, int start) {
  for (int k = 0; k < 230; ++k) local_dim[k] = cur_dim[k];
  int row = start;
  for (int i = 1; i <= list[0]; ++i)
    if (Point_configured_in_copy(list[i]) && row < 255) bdpt_list[row++] = Selection_entry{1, list[i], 0, 0, 0, 0, 0};
  bdpt_list_len = static_cast<uint8_t>(row);
  return row;
}

void Add_selection_entry(int pnum, int i1, int i2, int i3) {
  if (bdpt_list_len >= 255) return;
  bdpt_list[bdpt_list_len++] = Selection_entry{0, pnum, uint8_t(i1), uint8_t(i2), uint8_t(i3), 0, 0};
}

void Prepare_evaporator_list() {
  evap_num = 1;
  int rack = cur_dim[DK_RK];
  int groups = Db_getval(refr_num_of_sctn_grps_per_rack, rack);
  bool service = Screen_code_of(current_screen.screen) == unsigned(Find_screen_by_number(10905));
  for (int k = 1; k <= groups; ++k) {
    int sg = Db_getval(refr_sctn_grp_index, rack, k);
    int circuits = Db_getval(rfct_num_of_circuits, sg);
    for (int c = 1; c <= circuits; ++c) {
      int t = Db_getval(rfct_type, sg, c);
      int n = 0;
      switch (t) {
        case 0: n = Db_getval(rfct_num_of_sensors_per_circ, sg, c); break;
        case 1: n = 1; break;
        case 2: n = Db_getval(rf16_num_of_vqc161s_in_circ, sg, c); break;
        case 5: n = Db_getval(rfdc_num_of_dc_in_circ, sg, c); break;
        default: n = 0; break;  // type 6 asks the device library for its sections (not kept here)
      }
      (void)service;
      // The list keeps its end row: at most EVAP_LIST_ROWS - 2 evaporators are listed.
      for (int e = 1; e <= n && evap_num < EVAP_LIST_ROWS - 1; ++e)
        Evap_list[evap_num++] = Evap_list_entry{uint8_t(t), uint8_t(sg), uint8_t(c), uint8_t(t == 1 ? 0 : e), 0};
    }
  }
  Evap_list[evap_num] = Evap_list_entry{255, 0, 0, 0, 0};
  flds_per_page = 10;
  if ((page_num - page_offset) * 10 >= evap_num - 1) Mmi_screen_hdr.next_page = 0;
}

namespace {
template <int N>
void Set_per_page() {
  flds_per_page = N;
}
constexpr Mmi_code_row rows[] = {
    MMI_ROW(8001, Prepare_evaporator_list), Code_row(8003, Set_per_page<2>, "Set_per_page_to_2"),  Code_row(8004, Set_per_page<3>, "Set_per_page_to_3"),
    Code_row(8005, Set_per_page<4>, "Set_per_page_to_4"),         Code_row(8006, Set_per_page<5>, "Set_per_page_to_5"),  Code_row(8007, Set_per_page<6>, "Set_per_page_to_6"),
    Code_row(8008, Set_per_page<7>, "Set_per_page_to_7"),         Code_row(8009, Set_per_page<8>, "Set_per_page_to_8"),  Code_row(8010, Set_per_page<9>, "Set_per_page_to_9"),
    Code_row(8011, Set_per_page<10>, "Set_per_page_to_10"),        Code_row(8012, Set_per_page<12>, "Set_per_page_to_12"), Code_row(8013, Set_per_page<15>, "Set_per_page_to_15"),
    Code_row(8014, Set_per_page<16>, "Set_per_page_to_16"),
};
}  // namespace

const Mmi_code_rows Enf_list_rows = {rows, sizeof rows / sizeof rows[0]};
