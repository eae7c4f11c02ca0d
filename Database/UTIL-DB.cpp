// Database shorthands shared by several modules: DNS switch, rack of a suction group, compressor
// status and output name, the node identity record, the sensor-input type maps and the active
// holiday.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"
#include "kernel/PHRASE-IDS.h"

int Dns_in_use() { return Db_getval(ethe_using_dns) == 1 ? 1 : 0; }

namespace {
// The styles of a calculated point (the class-10 rows of its token table) and the phrase of each:
// digital styles 31..36, number styles 41..47.
struct Calc_style {
  uint8_t code;
  uint16_t phrase;
};
constexpr Calc_style Calc_styles[] = {
    {31, FPH_Generic},
    {32, FPH_Cut_In_Out},
    {33, FPH_Latch},
    {34, FPH_Schedule},
    {35, FPH_Receive},
    {36, FPH_Clone},
    {41, FPH_Generic},
    {42, FPH_Minimum},
    {43, FPH_Maximum},
    {44, FPH_Average},
    {45, FPH_Receive},
    {46, FPH_Latch},
    {47, FPH_Clone},
};

uint16_t Calc_style_phrase(int style) {
  for (const Calc_style& s : Calc_styles)
    if (s.code == style) return s.phrase;
  return FPH_P0026;
}
}  // namespace

char* Format_calc_label(char* out, int n, int with_source) {
  char name[16];
  std::snprintf(name, sizeof name, "%-2.2s-%02d", Get_phrase(FPH_Ca), n);
  const int32_t units = n >= 1 && n <= CALC_POINTS ? Db_getval(cal_formula_units, n) : 0;
  if (units == 0) {
    std::snprintf(out, CALC_LABEL_SIZE, "%s", name);
    return out;
  }
  char tail[CALC_LABEL_SIZE] = "";
  const int32_t source = Db_getval(dbsy_cal_bp_index, n);
  const int32_t kind = Db_getval(dbsy_cal_node_type, n);
  char desc[32] = "";
  Db_gets(desc, cal_formula_desc, n);
  if (with_source && source != 0 && kind >= 0 && kind <= 16) {
    char value[32] = "";
    Db_gets(value, Bp_kind[kind].pnum[2], BPINDEX, int(source));
    std::snprintf(tail, sizeof tail, " %s", value);
  } else if (!Is_blank_text(desc)) {
    std::snprintf(tail, sizeof tail, " %s", desc);
  } else {
    const uint16_t phrase = Calc_style_phrase(Db_getval(cal_formula_style, n));
    char style[16] = "";
    if (phrase != FPH_BLANK && phrase != FPH_Generic) std::snprintf(style, sizeof style, " %.13s", Get_phrase(phrase));
    if (units == 2) {
      std::snprintf(tail, sizeof tail, "(%-2.2s%s)", Get_phrase(FPH_P0153), style);
    } else {
      // The unit of a sensor value; pressure and temperature in the units the site shows.
      int32_t unit = units >= 5 && units <= 29 ? units - 4 : -1;
      if (unit == 1) unit = Db_getval(syst_mmiunits_pres);
      else if (unit == 3) unit = Db_getval(syst_mmiunits_temp);
      const char* unit_text = unit >= 0 ? Get_list_phrase(LIS_UNITS, unit) : "";
      std::snprintf(tail, sizeof tail, "(%-2.2s%.10s %.3s)", Get_phrase(FPH_P0212), style, unit_text);
    }
  }
  Fit_format(out, CALC_LABEL_SIZE, "%s %s", name, tail);
  return out;
}

int Rack_of_sctn_grp(int sctn_grp) {
  for (int rack = 1; rack <= 12; rack++)
    for (int i = 1; i <= 12; i++)
      if (Db_getval(refr_sctn_grp_index, rack, i) == sctn_grp) return rack;
  return 0;
}

int32_t Get_rfcp_status(int rack, int comp) { return Db_getval(rfcp_status, rack, comp); }

char* Get_rfcp_output_name(char* out, int rack, int comp) {
  out[0] = '\0';
  const int32_t point = Db_getval(rfcp_outp, rack, comp);
  if (point > 0) Db_gets(out, digi_name, BPINDEX, static_cast<int>(point));
  return out;
}

namespace {
// The node identity's fields: parameter and width in the record, in record order.
struct Identity_field {
  int pnum;
  int width;
};
constexpr Identity_field identity_fields[] = {
    {quik_rl_74, 2}, {quik_new_db_time, 4}, {quik_first_82_time, 4}, {quik_74_neuron_id, 6}};

// Copies between a field of the record and the parameter's storage, as the database stores it;
// a field wider than the stored element is padded with zero bytes.
void Copy_identity(uint8_t* record, bool to_record) {
  int pos = 0;
  for (const Identity_field& f : identity_fields) {
    const int pidx = Db_pidx(f.pnum);
    uint8_t* store = pidx >= 0 ? Db_storage(pidx) : nullptr;
    const int n = store ? std::min<int>(f.width, Parm_defs[pidx].elem_size) : 0;
    if (to_record) {
      std::memset(record + pos, 0, f.width);
      if (n > 0) std::memcpy(record + pos, store, n);
    } else if (n > 0) {
      std::memcpy(store, record + pos, n);
    }
    pos += f.width;
  }
}
}  // namespace

int Get_node_identity(uint8_t* record) {
  Copy_identity(record, true);
  return 16;
}

int Set_node_identity(const uint8_t* record) {
  uint8_t copy[16];
  std::memcpy(copy, record, sizeof copy);
  Copy_identity(copy, false);
  return 16;
}

int si_type_unit = 1;

// The type settings of the eight inputs are not numbered in sequence: looked up, not computed.
int Si_type_cfg_pnum(int input) {
  static constexpr int pnums[8] = {rtc_si1_type_cfg, rtc_si2_type_cfg, rtc_si3_type_cfg, rtc_si4_type_cfg,
                                   rtc_si5_type_cfg, rtc_si6_type_cfg, rtc_si7_type_cfg, rtc_si8_type_cfg};
  return input >= 1 && input <= 8 ? pnums[input - 1] : 0;
}

namespace {
// Configured sensor-input type -> type class (bit number of Si_type_mask); every other type: 0.
struct Si_class_row {
  uint8_t type;
  uint8_t cls;
};
constexpr Si_class_row si_type_classes[] = {
    {1, 7}, {2, 6}, {3, 3}, {4, 4}, {5, 5}, {7, 1}, {8, 2}, {9, 10}, {10, 12}, {11, 13},
};
}  // namespace

uint32_t Si_type_mask(int input) {
  int pnum = Si_type_cfg_pnum(input);
  if (!pnum) return 0;
  int type = (int)Db_getval(pnum, si_type_unit);
  int cls = 0;
  for (const Si_class_row& r : si_type_classes)
    if (r.type == type) cls = r.cls;
  return 1u << cls;
}

int Find_si_of_type(int unit, int type) {
  for (int i = 1; i <= 8; ++i)
    if ((int)Db_getval(Si_type_cfg_pnum(i), unit) == type) return i;
  return 0;
}

uint8_t Weekday_number() {
  const int hi = (Db_getval(syst_current_bit_day) >> 8) & 0xff;
  for (int k = 1; k <= 8; ++k)
    if (hi == (1 << (k - 1))) return k;
  return 0;
}

int Is_blank_text(const char* text) {
    if (!text) return 1;
    for (; *text; text++)
        if (*text != ' ') return 0;
    return 1;
}

int Find_tqc_node(int address) {
  for (int row = 0; row < NODE_LIST_MAX; row++)
    if (Db_getval(smgt_tqc_nonpnu_rsv, row + 1, 5) == address) return row;
  return -1;
}

int Dcu_stat_bit(int sg, int ct, int third, int bit, int* flag) {
  *flag = 0;
  Bdpt bp;
  if (Db_get_bdpt(&bp, rfdc_addr, sg, ct, third) != AOK || bp.kind == 255 || bp.bpidx == 0) return 0;
  uint8_t rec[64] = {0};
  Db_geta(rec, octl_dc_status, BPINDEX, int(bp.bpidx));
  // The status bits from byte 26 on, least significant bit first.
  auto status_bit = [&](int n) { return (rec[26 + n / 8] >> (n % 8)) & 1; };
  if (bit == 0 || bit == 1) {
    const int type = Db_getval(rfdc_control_type, sg, ct);
    if (type == 1) return *flag = status_bit(bit);
    *flag = rec[27 + bit] >> 7;
    return type;
  }
  if (bit >= 2 && bit <= 4) return *flag = status_bit(bit);
  if (bit == 5) *flag = rec[29] >> 7;
  return 0;
}

namespace {
bool Has_key(const Node_list_entry* list, int count, bool scanned, int key) {
  for (int i = 0; i < count; i++)
    if ((list[i].board_type == '>') == scanned && list[i].key == key) return true;
  return false;
}
}  // namespace

void Node_list_add_node(Node_list_entry* list, int* count, int pos) {
  if (*count >= NODE_LIST_MAX || pos < 0 || pos >= NODE_LIST_MAX || Has_key(list, *count, false, pos)) return;
  Node_list_entry& e = list[(*count)++];
  std::memset(&e, 0, sizeof e);
  e.kind = uint8_t(Db_getval(ndb_subnet, pos + 1));
  e.addr = uint8_t(Db_getval(ndb_addr, pos + 1));
  e.key = uint8_t(pos);
  e.board_type = uint8_t(Db_getval(ndb_board_type, pos + 1));
  // The node table maps each address to the node that answers there.
  e.flag = Db_getval(ndb_node_to_idx, e.addr) == pos ? 1 : 0;
}

void Node_list_add_group(Node_list_entry* list, int* count, int index, int value, const char* name, int flag) {
  if (*count >= NODE_LIST_MAX || Has_key(list, *count, true, index)) return;
  Node_list_entry& e = list[(*count)++];
  std::memset(&e, 0, sizeof e);
  e.kind = NODE_LIST_SCANNED;
  e.addr = uint8_t(value);
  e.key = uint8_t(index);
  e.board_type = '>';
  e.flag = flag ? 1 : 0;
  // The hardware address text fills the 12 bytes (no terminating NUL when it is 12 long).
  if (name) std::memcpy(e.name, name, std::min(std::strlen(name), sizeof e.name));
}

void Build_node_list(Node_list_entry* list, int* count) {
  const int found = std::min<int>(Db_getval(smgt_rscn_tot_nodes), RESCAN_FOUND_MAX);
  bool done[RESCAN_FOUND_MAX] = {};
  for (int i = 0; i < found; i++) {
    if (done[i]) continue;
    const int32_t a = Db_getval(smgt_tqc_lon_address, i + 1);
    for (int j = i + 1; j < found; j++) {
      if (done[j] || Db_getval(smgt_tqc_lon_address, j + 1) != a) continue;
      for (int k : {i, j}) {
        char mac[16] = "";
        Db_gets(mac, smgt_tqc_detected_mac, k + 1);
        Node_list_add_group(list, count, k, a & 0xFF, mac, Db_getval(smgt_tqc_select_node, k + 1));
      }
      done[j] = true;
    }
  }
}

int Find_shared_address_nodes(Node_list_entry* list, int* count) {
  *count = 0;
  for (int i = 0; i < NODE_LIST_MAX; i++) list[i].name[0] = 0;
  const int nodes = std::min<int>(Db_getval(ndb_no_nodes, 1), NODE_LIST_MAX);
  for (int i = 0; i < nodes; i++)
    for (int j = i + 1; j < nodes; j++)
      if (Db_getval(ndb_subnet, i + 1) == Db_getval(ndb_subnet, j + 1) &&
          Db_getval(ndb_addr, i + 1) == Db_getval(ndb_addr, j + 1)) {
        Node_list_add_node(list, count, i);
        Node_list_add_node(list, count, j);
      }
  Build_node_list(list, count);
  return *count;
}

namespace {
// The node type (board-point kind 0..16) that a node's board-type letter stands for, whose row of
// dbsy_last_msg_time holds the node's last-message time. 'C' (networked I/O) and 'H' have no row.
struct Board_letter {
  char letter;
  uint8_t node_type;
};
constexpr Board_letter Board_letters[] = {
    {'I', 0},  {'R', 1},  {'S', 2},  {'V', 3},  {'X', 4},  {'T', 5},  {'E', 6},  {'L', 7},  {'K', 8},
    {'B', 9},  {'Q', 10}, {'D', 11}, {'U', 12}, {'O', 13}, {'P', 14}, {'A', 15}, {'G', 16},
};
}  // namespace

void Fill_node_entry(const Node_list_entry* list, int index, Node_display_entry* out) {
  std::memset(out, 0, sizeof *out);
  if (!list || index < 0 || index >= NODE_LIST_MAX) return;
  const Node_list_entry& e = list[index];
  out->kind = e.kind;
  out->addr = e.addr;
  out->key = e.key;
  out->board_type = e.board_type;
  out->flag = e.flag;
  if (e.kind == NODE_LIST_SCANNED) {
    out->time = uint32_t(Db_getval(syst_rscn_last_sec));
    std::memcpy(out->name, e.name, sizeof e.name);
    return;
  }
  if (e.board_type == 'C') {
    out->time = uint32_t(Db_getval(dbsy_last_msg_time_rco, e.addr, 1));
  } else if (e.board_type != 'H') {
    for (const Board_letter& b : Board_letters)
      if (b.letter == e.board_type) out->time = uint32_t(Db_getval(dbsy_last_msg_time, b.node_type + 1, e.addr));
  }
}
