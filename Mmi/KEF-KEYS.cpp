// Key functions of screens: prev (13) and next (14) step the selection context to the previous or
// next object of a kind (rack, suction group, lighting zone, energy meter, HVAC unit) and open the screen that
// fits it, or cycle through a ring of menu screens; a few take other keys on special screens.
// Each answers 1 when it used the key, 0 to leave it to the engine.
#include <initializer_list>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

using mmi_field::Screen_code;

Txview_rec Txview;
uint8_t g_getUDF = 0;

namespace {

// Re-posting a key to skip objects without a screen stops after this many posts in a row (more
// than any list of objects holds), so a family with no screen for any object cannot post forever.
constexpr int MAX_REPOSTS = 5000;
int reposts = 0;

// Index of `value` in list[0..n), -1 when absent; then the neighbour in the key's direction with
// wrap from the first to the last and back.
int Step_index(const int* list, int n, int value, int key) {
  int at = -1;
  for (int i = 0; i < n && at < 0; ++i)
    if (list[i] == value) at = i;
  if (at < 0) return -1;
  if (key == 13) return at == 0 ? n - 1 : at - 1;
  return at == n - 1 ? 0 : at + 1;
}

bool Prev_or_next(int key) { return key == 13 || key == 14; }

// The existing racks: 1..12 with refr_rack_exists, at most refr_num_of_racks of them.
int Existing_racks(int* out) {
  int n = 0, max_racks = Db_getval(refr_num_of_racks);
  for (int rack = 1; rack <= 12 && n < max_racks; ++rack)
    if (Db_getval(refr_rack_exists, rack)) out[n++] = rack;
  return n;
}

}  // namespace

// ---- Shared operations ----------------------------------------------------------------------------
void Replace_screen(unsigned code) {
  if (dialog_screen) Close_popup();
  Run_page_code(Mmi_screen_hdr.page_code);
  page_num = 1;
  page_offset = 0;
  current_screen_moi = static_cast<uint16_t>(code);
  current_screen.screen = Get_screen_record(code);
  refresh_mode = 5;
}

uint8_t Go_prev_next_screen(unsigned code, int key) {
  if (code) {
    reposts = 0;
    Replace_screen(code);
    return 1;
  }
  if (++reposts <= MAX_REPOSTS) Send_key_to_mmi(static_cast<uint8_t>(key));
  else reposts = 0;
  return 0;
}

int Step_rack(int key) {
  int racks[12];
  int n = Existing_racks(racks);
  int at = Step_index(racks, n, cur_dim[DK_RK], key);
  if (at < 0) return 0;
  cur_dim[DK_RK] = racks[at];
  return 1;
}

int Existing_suction_groups(int* racks, int* groups, int room) {
  int rack_list[12];
  int nr = Existing_racks(rack_list), n = 0;
  for (int r = 0; r < nr; ++r) {
    int slots = Db_getval(refr_num_of_sctn_grps_per_rack, rack_list[r]);
    for (int slot = 0; slot < slots && slot < 12 && n < room; ++slot, ++n) {
      racks[n] = rack_list[r];
      groups[n] = Db_getval(refr_sctn_grp_index, rack_list[r], slot + 1);
    }
  }
  return n;
}

int Step_suction_group(int key, int with_node) {
  int racks[144], groups[144];
  int n = Existing_suction_groups(racks, groups, 144);
  if (with_node) {
    int kept = 0;
    for (int i = 0; i < n; ++i)
      if (Db_getval(refr_pack_enable, racks[i])) racks[kept] = racks[i], groups[kept++] = groups[i];
    n = kept;
  }
  int at = Step_index(groups, n, cur_dim[DK_SG], key);
  if (at < 0) return 0;
  cur_dim[DK_RK] = racks[at];
  cur_dim[DK_SG] = groups[at];
  if (with_node) {
    int node = Db_getval(rfgn_pack, groups[at]);
    cur_dim[DK_OCTL] = node;
    cur_dim[DK_DFILE] = node ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  }
  return 1;
}

int Step_drive(int key, int with_node) {
  int racks[144], groups[144];
  int n = Existing_suction_groups(racks, groups, 144);
  // The drives: (rack, group, slot 1..3) with a controller assigned, in that order.
  int dr_rack[432], dr_group[432], dr_slot[432], keys[432];
  int count = 0, at = -1;
  for (int i = 0; i < n; ++i)
    for (int slot = 1; slot <= 3; ++slot) {
      if (!Db_getval(rfgn_drive, groups[i], slot)) continue;
      if (at < 0 && groups[i] == cur_dim[DK_SG] && slot == cur_dim[DK_RFDRV]) at = count;
      dr_rack[count] = racks[i], dr_group[count] = groups[i], dr_slot[count] = slot;
      keys[count] = count;
      ++count;
    }
  if (at < 0) return 0;
  int to = Step_index(keys, count, at, key);
  cur_dim[DK_RK] = dr_rack[to];
  cur_dim[DK_SG] = dr_group[to];
  cur_dim[DK_RFDRV] = dr_slot[to];
  if (with_node) {
    int node = Db_getval(rfgn_drive, dr_group[to], dr_slot[to]);
    cur_dim[DK_OCTL] = node;
    cur_dim[DK_DFILE] = node ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  }
  return 1;
}

namespace {

// Moves a 1-based context entry over 1..count with wrap; 0 when there is nothing to step over.
int Step_counted(int dim, int count, int key) {
  if (count <= 0) return 0;
  int v = cur_dim[dim];
  if (v < 1 || v > count) v = 1;
  else if (key == 13) v = v == 1 ? count : v - 1;
  else v = v == count ? 1 : v + 1;
  cur_dim[dim] = v;
  return 1;
}

int Step_lighting_zone(int key) { return Step_counted(DK_LZ, Db_getval(lite_num_of_zones), key); }

// AH over the HVAC units with wrap; the node context follows the unit's type (control method).
int Step_hvac_unit(int key) {
  if (!Step_counted(DK_AH, Db_getval(hvac_num_of_ahu), key)) return 0;
  int ah = cur_dim[DK_AH], node = 0;
  switch (Db_getval(hvac_cntl_mthd, ah)) {
    case 2: node = Db_getval(rtc_addr, ah); break;
    case 4:
    case 5: node = Db_getval(hvac_ct_addr, ah); break;
    case 6: node = Db_getval(hvcr_addr, ah); break;
    case 7: node = Db_getval(hvgn_addr, ah); break;
    default: break;
  }
  cur_dim[DK_OCTL] = node;
  cur_dim[DK_DFILE] = node > 0 && node <= 162 ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  return 1;
}

int Hvac_unit_type() { return Db_getval(hvac_cntl_mthd, cur_dim[DK_AH]); }

// Steps the units until one of `type` (one pass over the units at most); 0 when none is found.
int Step_hvac_unit_of_type(int key, int type) {
  int units = Db_getval(hvac_num_of_ahu);
  for (int i = 0; i < units; ++i) {
    if (!Step_hvac_unit(key)) return 0;
    if (Hvac_unit_type() == type) return 1;
  }
  return 0;
}

int Step_energy_meter(int key) {
  if (!Step_counted(DK_EM, Db_getval(emon_num_of_meters), key)) return 0;
  int node = Db_getval(emgn_addr, cur_dim[DK_EM]);
  cur_dim[DK_OCTL] = node;
  cur_dim[DK_DFILE] = node ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  return 1;
}

// The screen of a rack's condenser kind: style 1 a (b with paired fans), style 2 c (e with paired
// fans), other styles none.
unsigned Condenser_screen(int rack, unsigned a, unsigned b, unsigned c, unsigned e) {
  int style = Db_getval(rfcd_cond_style, rack);
  bool paired = Db_getval(rfcd_air_paired_fans, rack) != 0;
  if (c == 7188 && style == 2 && Db_getval(rfcd_fan_style, rack) == 1) c = 7177;
  if (style == 1) return paired ? b : a;
  if (style == 2) return paired ? e : c;
  return 0;
}

uint8_t Step_condenser_screen(int key, unsigned a, unsigned b, unsigned c, unsigned e) {
  if (!Prev_or_next(key) || !Step_rack(key)) return 0;
  return Go_prev_next_screen(Condenser_screen(cur_dim[DK_RK], a, b, c, e), key);
}

uint8_t Step_overview_screen(int key, unsigned a, unsigned b, unsigned c, unsigned e) {
  if (!Prev_or_next(key) || !Step_suction_group(key, 0)) return 0;
  cur_dim[DK_CP] = 1;
  cur_dim[DK_CT] = 1;
  return Go_prev_next_screen(Condenser_screen(cur_dim[DK_RK], a, b, c, e), key);
}

// A ring of screens: key 14 opens the second member of the pair whose first is the open screen,
// key 13 the first member of the pair whose second is the open screen.
struct Ring_pair {
  uint16_t from, to;
};
unsigned Ring_step(const Ring_pair* pairs, int n, unsigned open, int key) {
  for (int i = 0; i < n; ++i) {
    if (key == 14 && pairs[i].from == open) return pairs[i].to;
    if (key == 13 && pairs[i].to == open) return pairs[i].from;
  }
  return 0;
}

// ---- Circuit cases ---------------------------------------------------------------------------------
struct Case_entry {
  uint8_t rack, sg, ct, ca, type;
};
constexpr int CASE_LIST_SIZE = 12 * 99 * 8;
Case_entry case_list[CASE_LIST_SIZE];

// Every case of the existing racks' suction groups in order: a circuit gives cases by its type.
int Build_case_list() {
  int racks[144], groups[144];
  int ng = Existing_suction_groups(racks, groups, 144), n = 0;
  for (int g = 0; g < ng; ++g) {
    int rack = racks[g], sg = groups[g];
    int circuits = Db_getval(rfct_num_of_circuits, sg);
    for (int ct = 1; ct <= circuits && ct <= 99; ++ct) {
      int type = Db_getval(rfct_type, sg, ct);
      int cases = type == 2   ? Db_getval(rf16_num_of_vqc161s_in_circ, sg, ct)
                  : type == 3 || type == 4 ? 0
                  : type == 5 ? Db_getval(rfdc_num_of_dc_in_circ, sg, ct)
                  : type == 6 ? Db_getval(rfgn_num_of_gn_in_circ, sg, ct)
                              : 1;
      for (int ca = 1; ca <= cases && ca <= 8 && n < CASE_LIST_SIZE; ++ca)
        case_list[n++] = Case_entry{uint8_t(rack), uint8_t(sg), uint8_t(ct), uint8_t(ca), uint8_t(type)};
    }
  }
  return n;
}

// A type-6 case whose controller has no description file cannot be shown.
bool Case_without_description(const Case_entry& e) {
  if (e.type != 6) return false;
  int node = Db_getval(rfgn_addr, e.sg, e.ct, e.ca);
  return node == 0 || Db_getval(octl_generic_file_idx, BPINDEX, node) == 0;
}

}  // namespace

int Step_circuit_case(int key, int* type_out, int* position_out) {
  int n = Build_case_list();
  int at = -1;
  for (int i = 0; i < n && at < 0; ++i) {
    const Case_entry& e = case_list[i];
    if (e.sg != cur_dim[DK_SG] || e.ct != cur_dim[DK_CT]) continue;
    if ((e.type == 1 && Db_getval(rfct_subc_index, e.sg, e.ct) == cur_dim[DK_SC]) || e.ca == cur_dim[DK_CA]) at = i;
  }
  if (at < 0) return 0;
  // One full pass at most: a list of undescribed type-6 cases only ends where it started.
  for (int steps = 0; steps < n; ++steps) {
    at = key == 13 ? (at == 0 ? n - 1 : at - 1) : (at == n - 1 ? 0 : at + 1);
    if (!Case_without_description(case_list[at])) break;
  }
  const Case_entry& e = case_list[at];
  cur_dim[DK_RK] = e.rack;
  cur_dim[DK_SG] = e.sg;
  cur_dim[DK_CT] = e.ct;
  cur_dim[DK_CA] = e.ca;
  if (e.type == 6) {
    int node = Db_getval(rfgn_addr, e.sg, e.ct, e.ca);
    cur_dim[DK_OCTL] = node;
    cur_dim[DK_DFILE] = node ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
    if (current_evaporator < EVAP_LIST_ROWS) {
      Evap_list[current_evaporator].sg = e.sg;
      Evap_list[current_evaporator].ct = e.ct;
      Evap_list[current_evaporator].evap = e.ca;
    }
  }
  int position = 0;
  for (int i = 0; i <= at; ++i) position += case_list[i].rack == e.rack;
  if (type_out) *type_out = e.type;
  if (position_out) *position_out = position;
  return 1;
}

namespace {

// screens: for circuit types 0, 1, 2, 2 with rf16_type 2, 3, 4, 5, 6 (0: no screen of the family).
uint8_t Step_circuit_screen(int key, const uint16_t (&screens)[8]) {
  if (!Prev_or_next(key)) return 0;
  int type = 0, position = 0;
  if (!Step_circuit_case(key, &type, &position)) return 0;
  Prepare_evaporator_list();
  unsigned screen = 0;
  switch (type) {
    case 0: screen = screens[0]; break;
    case 1: screen = screens[1]; break;
    case 2: screen = Db_getval(rf16_type, cur_dim[DK_SG], cur_dim[DK_CT]) == 2 ? screens[3] : screens[2]; break;
    case 3: screen = screens[4]; break;
    case 4: screen = screens[5]; break;
    case 5: screen = screens[6]; break;
    case 6: screen = screens[7]; break;
    default: break;
  }
  return Go_prev_next_screen(screen, key);
}

uint8_t Prev_next_refr_circuit_status(int key) {
  if (key == 2 && Screen_code() == SCN_01_0265) {
    Push_screen(0);
    Replace_screen(7523);
    return 1;
  }
  uint16_t last = Db_getval(syst_use_ema_screens) ? 7168 : 7291;
  const uint16_t screens[8] = {7166, 7136, 7123, 7307, 0, 7131, 7149, last};
  return Step_circuit_screen(key, screens);
}
uint8_t Prev_next_refr_circuit_settings(int key) { return Step_circuit_screen(key, {7132, 7137, 7125, 7308, 0, 0, 0, 0}); }
uint8_t Prev_next_refr_circuit_schedule(int key) { return Step_circuit_screen(key, {7139, 0, 7144, 0, 0, 7160, 7153, 0}); }
uint8_t Prev_next_refr_circuit_service_menu(int key) {
  return Step_circuit_screen(key, {7133, 7141, 7126, 7309, 0, 7161, 7154, 0});
}
uint8_t Prev_next_refr_circuit_service_RO(int key) { return Step_circuit_screen(key, {7135, 7138, 7128, 7310, 0, 0, 0, 0}); }
uint8_t Prev_next_refr_circuit_service_OI(int key) { return Step_circuit_screen(key, {7145, 0, 0, 0, 0, 0, 0, 0}); }
uint8_t Prev_next_refr_circuit_service_SI(int key) { return Step_circuit_screen(key, {7134, 7148, 7142, 7312, 0, 0, 0, 0}); }
uint8_t Prev_next_refr_circuit_service_EEPR(int key) { return Step_circuit_screen(key, {7158, 0, 0, 0, 0, 0, 0, 0}); }
uint8_t Prev_next_refr_circuit_service_defr(int key) { return Step_circuit_screen(key, {7147, 0, 0, 0, 0, 0, 0, 0}); }
uint8_t Prev_next_refr_circuit_service_alm(int key) { return Step_circuit_screen(key, {7156, 0, 7157, 7157, 0, 0, 0, 0}); }
uint8_t Prev_next_refr_circuit_service_cln(int key) { return Step_circuit_screen(key, {0, 0, 7127, 0, 0, 0, 0, 0}); }
uint8_t Prev_next_refr_circuit_service_shut(int key) { return Step_circuit_screen(key, {0, 0, 7129, 7311, 0, 0, 0, 0}); }

// ---- The key functions -----------------------------------------------------------------------------
uint8_t Close_popup_generic(int) {
  Close_popup();
  return 1;
}

uint8_t Prev_next_refr_condenser_status(int key) { return Step_condenser_screen(key, 7177, 7177, 7188, 7177); }
uint8_t Prev_next_refr_condenser_settings(int key) { return Step_condenser_screen(key, 7179, 7179, 7195, 7195); }
uint8_t Prev_next_refr_condenser_serv_menu(int key) { return Step_condenser_screen(key, 7183, 7183, 7196, 7196); }
uint8_t Prev_next_refr_condenser_serv_RO(int key) { return Step_condenser_screen(key, 7184, 7184, 7184, 7184); }
uint8_t Prev_next_refr_condenser_serv_OI(int key) { return Step_condenser_screen(key, 7185, 7185, 7185, 7185); }
uint8_t Prev_next_refr_condenser_serv_SI(int key) { return Step_condenser_screen(key, 7186, 7186, 7186, 7186); }
uint8_t Prev_next_refr_condenser_serv_maint(int key) { return Step_condenser_screen(key, 7187, 7187, 7191, 7191); }
uint8_t Prev_next_refr_overview(int key) { return Step_overview_screen(key, 7218, 7216, 7217, 7217); }

uint8_t Prev_next_rack(int key) {
  if (!Prev_or_next(key) || !Step_rack(key)) return 0;
  return Go_prev_next_screen(Screen_code(), key);
}

uint8_t Prev_next_suction(int key) {
  if (!Prev_or_next(key) || !Step_suction_group(key, 0)) return 0;
  return Go_prev_next_screen(Screen_code(), key);
}

uint8_t Prev_next_main_menu(int key) {
  if (!Prev_or_next(key)) return 0;
  static const Ring_pair pairs[] = {{7485, 7515}, {7515, 7778}, {7778, 7754}, {7754, 7584}, {7584, 7586},
                                    {7586, 7615}, {7615, 7620}, {7620, 7671}, {7671, 7743}, {7485, 7103}};
  bool hvac = Db_getval(hvac_num_of_ahu) != 0;
  bool lighting = Db_getval(lite_num_of_zones) != 0;
  bool refrigeration = Db_getval(refr_num_of_sctn_groups) != 0;
  unsigned open = Screen_code();
  unsigned next = 0;
  if (key == 14 && (open == SCN_01_0001 || open == SCN_02_0001 || open == SCN_10_0001)) {
    if (hvac && (open == SCN_01_0001 || (open == SCN_10_0001 && !refrigeration))) next = SCN_02_0001;
    else next = lighting ? 7485 : 7515;
  } else if (key == 13 && open == SCN_03_0001) {
    next = hvac ? 7335 : 7743;
  } else if (key == 13 && open == SCN_02_0001) {
    next = 7743;
  } else if (key == 13 && open == SCN_04_0001) {
    next = lighting ? 7485 : hvac ? 7335 : 7743;
  } else {
    next = Ring_step(pairs, sizeof pairs / sizeof pairs[0], open, key);
  }
  return Go_prev_next_screen(next, key);
}

uint8_t Prev_next_store_info(int key) {
  if (!Prev_or_next(key)) return 0;
  static const Ring_pair pairs[] = {{7588, 7589}, {7589, 7590}, {7590, 7604}, {7604, 7603},
                                    {7603, 7592}, {7592, 7599}, {7599, 7600}, {7600, 7588}};
  return Go_prev_next_screen(Ring_step(pairs, sizeof pairs / sizeof pairs[0], Screen_code(), key), key);
}

uint8_t Prev_next_config_menu(int key) {
  if (!Prev_or_next(key)) return 0;
  static const Ring_pair pairs[] = {{7674, 7336}, {7336, 7499}, {7499, 7747}, {7747, 7516}, {7516, 7674}};
  return Go_prev_next_screen(Ring_step(pairs, sizeof pairs / sizeof pairs[0], Screen_code(), key), key);
}

uint8_t Prev_next_meter_config_menu(int key) {
  if (!Prev_or_next(key) || !Step_energy_meter(key)) return 0;
  unsigned open = Screen_code();
  static const uint16_t screens[] = {7787, 7788, 7791, 7794, 7795, 7796, 7797};
  for (uint16_t s : screens)
    if (s == open) return Go_prev_next_screen(open, key);
  return 0;
}

uint8_t Prev_next_lite(int key) {
  if (!Prev_or_next(key) || !Step_lighting_zone(key)) return 0;
  return Go_prev_next_screen(Screen_code(), key);
}

// ---- HVAC units ----------------------------------------------------------------------------------------
uint8_t Prev_next_hvac(int key) {
  if (!Prev_or_next(key) || !Step_hvac_unit(key)) return 0;
  return Go_prev_next_screen(Screen_code(), key);
}

uint8_t Prev_next_hvac_service_menu(int key) {
  if (!Prev_or_next(key) || !Step_hvac_unit(key)) return 0;
  int type = Hvac_unit_type();
  unsigned screen = type == 2 ? 7377 : type == 4 || type == 5 ? 7476 : type >= 6 ? 0 : 7344;
  return Go_prev_next_screen(screen, key);
}

uint8_t Prev_next_hvac_same_type(int key) {
  if (!Prev_or_next(key) || !Step_hvac_unit_of_type(key, Hvac_unit_type())) return 0;
  return Go_prev_next_screen(Screen_code(), key);
}

uint8_t Prev_next_hvac_config_menu(int key) {
  if (!Prev_or_next(key) || !Step_hvac_unit(key)) return 0;
  static const uint16_t screens[8] = {7387, 7407, 7413, 7454, 7461, 7461, 7429, 7435};
  int type = Hvac_unit_type();
  return Go_prev_next_screen(type >= 0 && type < 8 ? screens[type] : 0, key);
}

// The networked units' detail and configuration screens step over the units of type 7 only and
// re-read their rows.
uint8_t Step_networked_hvac(int key, std::initializer_list<unsigned> screens, bool reload_files) {
  unsigned open = Screen_code();
  bool on_screen = false;
  for (unsigned s : screens) on_screen = on_screen || s == open;
  if (!Prev_or_next(key) || !on_screen) return 0;
  if (reload_files) g_getUDF = 1;
  if (Step_hvac_unit_of_type(key, 7)) {
    update_vq2_now = 1;
    Replace_screen(open);
  }
  return 1;
}
uint8_t Keypress_vq2_hvac_detail(int key) { return Step_networked_hvac(key, {7440, 7441}, false); }
uint8_t Keypress_vq2_hvac_config(int key) { return Step_networked_hvac(key, {7435, 7436, 7437}, true); }

namespace {
// Steps the context to the next (or previous) networked circuit, one pass at most over the cases,
// and reopens `open` on it; stays put when there is none.
uint8_t Step_to_networked_circuit(int key, unsigned open) {
  int type = 0;
  int cases = Build_case_list();
  for (int i = 0; i < cases; ++i) {
    if (!Step_circuit_case(key, &type, nullptr)) return 1;
    if (type == 6) {
      Replace_screen(open);
      return 1;
    }
  }
  return 1;
}
}  // namespace

// ---- Configuration grids of networked controllers ----------------------------------------------------------
uint8_t Keypress_vq2_evap_config(int key) {
  if (!Prev_or_next(key)) return 0;
  unsigned open = Screen_code();
  if (open != SCN_01_1203 && open != SCN_01_1060 && open != SCN_01_1070 && open != SCN_01_1071) return 0;
  g_getUDF = 1;
  int type = 0;
  if (open == SCN_01_1203 || open == SCN_01_1060) {
    if (Step_circuit_case(key, &type, nullptr)) Replace_screen(type == 6 ? 7316 : 7281);
    return 1;
  }
  return Step_to_networked_circuit(key, open);
}

uint8_t Keypress_vq2_pack_config(int key) {
  if (!Prev_or_next(key) || Screen_code() != SCN_01_1202) return 0;
  g_getUDF = 1;
  if (Step_suction_group(key, 1)) {
    update_vq2_now = 1;
    Replace_screen(7315);
  }
  return 1;
}

// ---- Functions of other screen families reached through their display codes ------------------------------
namespace {

// Runs the put function of `code` as if a field with list position `o` had been committed; answers
// the link the function left in that field, or -1 when no function has the code.
int Run_put_as_field(unsigned code, int o) {
  Mmi_void_fn fn = Mmi_code_function(code);
  if (!fn) return -1;
  Variable_field f{};
  f.o = static_cast<uint16_t>(o);
  Variable_field* saved = global_v_fld;
  global_v_fld = &f;
  fn();
  global_v_fld = saved;
  return f.link;
}

// A maker's kind of the context's networked HVAC unit (false when no condition has the code).
bool Hvac_device_is(unsigned condition) {
  Mmi_cond_fn fn = Mmi_code_condition(condition);
  return fn && fn();
}

// The detail grids' settings (0) and measurements (1) views.
void Go_detail_screen(int view) { Run_put_as_field(PUF_Settings_or_measures, view); }

// Pushes the history and opens the alarm screen.
uint8_t Open_alarm_screen() {
  Push_screen(0);
  Replace_screen(SCN_04_0006);
  return 1;
}

bool Popup_open(unsigned code) { return dialog_screen && dialog_screen == Get_screen_record(code); }

// Key 1 opens a manual case dialog; key 2 opens the alarm screen unless that dialog is open or a
// log-on is needed (then the engine's own key 2 runs).
uint8_t Manual_dialog_keys(int key, unsigned popup) {
  if (key == 1) {
    if (!Popup_open(popup)) Open_popup(Get_screen_record(popup), 0);
    return 1;
  }
  if (key == 2) return !Popup_open(popup) && !need_auth ? Open_alarm_screen() : 0;
  return 0;
}

}  // namespace

uint8_t Prev_next_hvac_status(int key) {
  if (key == 17) {
    // Page back on a unit of the Lennox kind leads from its second status pages to the first.
    unsigned open = Screen_code();
    if (!Hvac_device_is(VIF_Lennox_device) || (open != SCN_02_1072 && open != SCN_02_1073)) return 0;
    return Go_prev_next_screen(open == SCN_02_1072 ? SCN_02_1068 : SCN_02_1071, key);
  }
  if (!Prev_or_next(key) || !Step_hvac_unit(key)) return 0;
  int screen = Run_put_as_field(PUF_Set_hvac_menu_screen, 0);
  return Go_prev_next_screen(screen < 0 ? Screen_code() : unsigned(screen), key);
}

// Page back on a unit of the Munters or Lennox kind opens that maker's settings page; prev and
// next open the settings screen that fits the next unit.
uint8_t Prev_next_hvac_setting(int key) {
  if (key == 17) {
    unsigned screen = Hvac_device_is(VIF_Munters_device) ? 7442 : Hvac_device_is(VIF_Lennox_device) ? 7443 : 0;
    return screen ? Go_prev_next_screen(screen, key) : 0;
  }
  if (!Prev_or_next(key) || !Step_hvac_unit(key)) return 0;
  return Go_prev_next_screen(Get_hvac_setting_screen(), key);
}

uint8_t Prev_next_hvac_schedule(int key) {
  if (!Prev_or_next(key) || !Step_hvac_unit(key)) return 0;
  return Go_prev_next_screen(Get_hvac_schedule_screen(), key);
}

uint8_t Keypress_history(int key) {
  switch (key) {
    case 13: return Run_put_as_field(PUF_Set_hist_display_auto_prev, 0) >= 0;
    case 14: return Run_put_as_field(PUF_Set_hist_display_auto_next, 0) >= 0;
    case 17: return Run_put_as_field(PUF_Scroll_history, 0) >= 0;
    case 18: return Run_put_as_field(PUF_Scroll_history, 1) >= 0;
    default: return 0;
  }
}

uint8_t Keypress_vq2_evap_detail(int key) {
  unsigned open = Screen_code();
  if ((open == SCN_01_0281 || open == SCN_01_0283) && (key == 3 || key == 4)) {
    Go_detail_screen(key - 3);
    return 1;
  }
  if (open == SCN_01_0281 && (key == 1 || key == 2)) return Manual_dialog_keys(key, SCN_99_0300);
  if (open == SCN_12_0513 && key == 2) return Open_alarm_screen();
  if (!Prev_or_next(key)) return 0;
  int type = 0;
  if (open == SCN_01_0281) {
    if (Step_circuit_case(key, &type, nullptr)) {
      update_vq2_now = 1;
      Replace_screen(type == 6 ? 7168 : 7166);
    }
    return 1;
  }
  if (open == SCN_01_1074 || open == SCN_01_1075) {
    return Step_to_networked_circuit(key, open);
  }
  return 0;
}

namespace {

// Keys 3 and 4 switch a detail grid's view; prev and next step to the next object with its node
// and open its detail screen (whether or not the step found the object).
uint8_t Detail_grid_keys(int key, int (*step)(int key, int with_node), unsigned screen) {
  if (key == 3 || key == 4) {
    Go_detail_screen(key - 3);
    return 1;
  }
  if (!Prev_or_next(key)) return 0;
  step(key, 1);
  update_vq2_now = 1;
  Replace_screen(screen);
  return 1;
}

}  // namespace

uint8_t Keypress_vq2_pack_detail(int key) {
  if (key == 1 || key == 2) return Manual_dialog_keys(key, 7836);
  return Detail_grid_keys(key, Step_suction_group, 7172);
}

uint8_t Keypress_vq2_drive_detail(int key) {
  if (key == 2) return Open_alarm_screen();
  return Detail_grid_keys(key, Step_drive, 7173);
}

uint8_t Keypress_vq2_drive_config(int key) {
  if (!Prev_or_next(key) || Screen_code() != SCN_01_1212) return 0;
  g_getUDF = 1;
  if (Step_drive(key, 1)) {
    update_vq2_now = 1;
    Replace_screen(7324);
  }
  return 1;
}

// ---- The text viewer ----------------------------------------------------------------------------------

// 40 columns by 20 rows over the text: prev and next move 20 columns, the page keys 20 rows, the
// arrows one column or row (up above the top goes to the last page, down past the end to the top).
uint8_t Keypress_txview(int key) {
  Txview_rec& v = Txview;
  int last_col = v.width - 40 > 0 ? v.width - 40 : 0, last_row = v.lines - 20 > 0 ? v.lines - 20 : 0;
  auto clamp = [](int value, int high) { return value < 0 ? 0 : value > high ? high : value; };
  switch (key) {
    case 13: v.col = clamp(v.col - 20, last_col); break;
    case 14: v.col = clamp(v.col + 20, last_col); break;
    case 17: v.row = clamp(v.row - 20, last_row); break;
    case 18: v.row = clamp(v.row + 20, last_row); break;
    case 22: v.col = clamp(v.col - 1, last_col); break;
    case 24: v.col = clamp(v.col + 1, last_col); break;
    case 23: v.row = v.row - 1 < 0 ? last_row : v.row - 1; break;
    case 25: v.row = v.row + 1 > last_row ? 0 : v.row + 1; break;
    default: return 0;
  }
  Raise_refresh(3);
  return 1;
}

uint8_t Ignore_menu_key_and_exit_key(int key) { return key == 15 || key == 16; }

uint8_t Keypress_main_menu_0001(int key) {
  if (key != 1) return 0;
  Push_screen(0);
  Replace_screen(7101);
  return 1;
}

// The file list of a networked node: the keys step the FILES context with wrap.
uint8_t Keypress_file_details(int key) {
  bool back = key == 13 || key == 17 || key == 22 || key == 23;
  bool forward = key == 14 || key == 18 || key == 24 || key == 25;
  if (!back && !forward) return 0;
  int user = unit_type == 82 && Db_getval(octl_dir_location) == 0 ? this_uconn : 1;
  int count = Db_getval(octl_dir_result_num, user);
  if (count >= 1) {
    int& f = cur_dim[DK_FILES];
    if (back) f = f <= 1 || f > count ? count : f - 1;
    else f = f >= count || f < 1 ? 1 : f + 1;
  }
  refresh_mode = 5;
  return 1;
}

// The audit-trail screen: prev, next and the page keys act as clicks on its four buttons.
uint8_t Keypress_audit_trail(int key) {
  int field = key == 13 ? 22 : key == 14 ? 27 : key == 17 ? 21 : key == 18 ? 28 : -1;
  if (field < 0) return 0;
  goto_location = static_cast<uint8_t>(field);
  Go_to_clicked_field();
  Enter_field(1);
  Raise_refresh(3);
  return 1;
}

constexpr Mmi_code_row key_rows[] = {
    MMI_ROW(8325, Close_popup_generic),
    MMI_ROW(8326, Prev_next_refr_circuit_status),
    MMI_ROW(8327, Prev_next_refr_circuit_settings),
    MMI_ROW(8328, Prev_next_refr_circuit_schedule),
    MMI_ROW(8329, Prev_next_refr_circuit_service_menu),
    MMI_ROW(8330, Prev_next_refr_circuit_service_RO),
    MMI_ROW(8331, Prev_next_refr_circuit_service_OI),
    MMI_ROW(8332, Prev_next_refr_circuit_service_SI),
    MMI_ROW(8333, Prev_next_refr_circuit_service_EEPR),
    MMI_ROW(8334, Prev_next_refr_circuit_service_defr),
    MMI_ROW(8335, Prev_next_refr_circuit_service_alm),
    MMI_ROW(8336, Prev_next_refr_circuit_service_cln),
    MMI_ROW(8337, Prev_next_refr_circuit_service_shut),
    MMI_ROW(8338, Prev_next_refr_condenser_status),
    MMI_ROW(8339, Prev_next_refr_condenser_settings),
    MMI_ROW(8340, Prev_next_refr_condenser_serv_menu),
    MMI_ROW(8341, Prev_next_refr_condenser_serv_RO),
    MMI_ROW(8342, Prev_next_refr_condenser_serv_OI),
    MMI_ROW(8343, Prev_next_refr_condenser_serv_SI),
    MMI_ROW(8344, Prev_next_refr_condenser_serv_maint),
    MMI_ROW(8345, Prev_next_refr_overview),
    MMI_ROW(8346, Prev_next_rack),
    MMI_ROW(8347, Prev_next_suction),
    MMI_ROW(8348, Prev_next_main_menu),
    MMI_ROW(8349, Prev_next_store_info),
    MMI_ROW(8350, Prev_next_config_menu),
    MMI_ROW(8351, Prev_next_hvac),
    MMI_ROW(8352, Prev_next_hvac_status),
    MMI_ROW(8353, Prev_next_hvac_service_menu),
    MMI_ROW(8354, Prev_next_hvac_setting),
    MMI_ROW(8355, Prev_next_hvac_schedule),
    MMI_ROW(8356, Prev_next_hvac_same_type),
    MMI_ROW(8357, Prev_next_hvac_config_menu),
    MMI_ROW(8358, Prev_next_meter_config_menu),
    MMI_ROW(8359, Prev_next_lite),
    MMI_ROW(8360, Ignore_menu_key_and_exit_key),
    MMI_ROW(8361, Keypress_history),
    MMI_ROW(8362, Keypress_vq2_evap_detail),
    MMI_ROW(8363, Keypress_vq2_pack_detail),
    MMI_ROW(8364, Keypress_vq2_drive_detail),
    MMI_ROW(8365, Keypress_vq2_hvac_detail),
    MMI_ROW(8366, Keypress_vq2_evap_config),
    MMI_ROW(8367, Keypress_vq2_pack_config),
    MMI_ROW(8368, Keypress_vq2_drive_config),
    MMI_ROW(8369, Keypress_vq2_hvac_config),
    MMI_ROW(8370, Keypress_main_menu_0001),
    MMI_ROW(8371, Keypress_file_details),
    MMI_ROW(8372, Keypress_txview),
    MMI_ROW(8373, Keypress_audit_trail),
};

}  // namespace

const Mmi_code_rows Kef_key_rows = {key_rows, sizeof key_rows / sizeof key_rows[0]};
