// Device models with special handling, and small services that read the slots by model and role.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TEXT.h"

// The case-controller model of the library with two ids, the part-number prefix of this maker's
// case-controller descriptions and the valve-controller model (see data/edf/device.lst).
const char* const kCaseCtrlFirstId = "VQCC750_010x";
const char* const kCaseCtrlSecondId = "VQCC750_020x";
const char* const kCaseCtrlPrefix = "VQCC";
const char* const kValveCtrlModel = "VQ-EV100";

namespace {
const char* const kDistech[6] = {"DT000016_000x", "DT000016_003x", "DT000015_003x",
                                 "DT001216_001x", "DT001215_001x", "DT0012XX_003x"};
const char* Slot_id(int slot) {
  if (slot < 1 || slot > DEV_SLOTS) return nullptr;
  const char* id = dev_slots[slot - 1].device_id;
  return id[0] ? id : nullptr;
}
int Id_in(int slot, const char* const* ids, int n) {
  const char* id = Slot_id(slot);
  if (!id) return 0;
  for (int i = 0; i < n; ++i)
    if (std::strcmp(id, ids[i]) == 0) return 1;
  return 0;
}
int Id_is(int slot, const char* a) { return Id_in(slot, &a, 1); }
}  // namespace

int Is_distech_slot(int slot) { return Id_in(slot, kDistech, 6); }
int Is_distech_DT000Axx_slot(int slot) { return Id_in(slot, kDistech, 3); }
int Is_distech_DT0012xx_slot(int slot) { return Id_in(slot, kDistech + 3, 3); }
int Is_distech_munters_carrier_slot(int slot) {
  return Is_distech_slot(slot) || Is_munters_slot(slot) || Is_carrier_slot(slot);
}
int Is_munters_slot(int slot) { return Id_is(slot, "MUN168_010x"); }
int Is_lennox_slot(int slot) { return Is_lennox_010x_slot(slot) || Is_lennox_020x_slot(slot); }
int Is_lennox_010x_slot(int slot) { return Id_is(slot, "LENNOX_010x"); }
int Is_lennox_020x_slot(int slot) { return Id_is(slot, "LENNOX_020x"); }
int Is_carrier_slot(int slot) { return Id_is(slot, "CARRIER_010x"); }
int Is_drive_slot(int slot) {
  const char* id = Slot_id(slot);
  return id && (std::strncmp(id, "VQD-102", 7) == 0 || std::strncmp(id, "FC-318", 6) == 0) ? 1 : 0;
}
int Is_case_ctrl_pair_slot(int slot) {
  const char* ids[2] = {kCaseCtrlFirstId, kCaseCtrlSecondId};
  return Id_in(slot, ids, 2);
}
int Is_case_ctrl_first_slot(int slot) { return Id_is(slot, kCaseCtrlFirstId); }

int Gn_slot_of(int pos) {
  if (pos < 0 || pos >= DEV_NODES) return 0;
  int s = Db_getval(octl_generic_file_idx, BPINDEX, pos + 1);
  return s >= 1 && s <= DEV_SLOTS ? s : 0;
}
int32_t Gn_value(int pos, int row) {
  if (pos < 0 || pos >= DEV_NODES || row < 0 || row >= DEV_PARMS) return 0;
  // The board-point selection addresses a node's first value only: reach the row directly.
  return Db_raw_get(Db_pidx(octl_generic_value), pos * DEV_PARMS + row);
}
void Gn_set_value(int pos, int row, int32_t value) {
  if (pos < 0 || pos >= DEV_NODES || row < 0 || row >= DEV_PARMS) return;
  Db_raw_put(Db_pidx(octl_generic_value), pos * DEV_PARMS + row, value);
}

void Format_generic_hvac_status(char* out, int unit) {
  int g = Db_getval(hvgn_addr, unit);
  int slot = g >= 1 && g <= DEV_NODES ? Gn_slot_of(g - 1) : 0;
  if (slot == 0) {
    Copy_text(out, Get_phrase(4022), 40);
    return;
  }
  int pos = g - 1;
  int n = Gn_node_number(pos);
  if (n == 0 || Db_getval(dbsy_node_status, 17, n) == 0) {
    Copy_text(out, Get_phrase(2605), 40);
    return;
  }
  auto v = [&](int r) { return Gn_value(pos, r); };
  bool mode_text = false;
  if (Is_lennox_slot(slot)) {
    if (v(29)) Copy_text(out, Get_phrase(1587), 40);
    else mode_text = true;
  } else if (Is_munters_slot(slot)) {
    bool alarm = false;
    for (int r = 29; r <= 34; ++r) alarm = alarm || v(r) != 0;
    Copy_text(out, Get_phrase(alarm ? 1587 : 3558), 40);
  } else if (Is_distech_slot(slot)) {
    mode_text = true;
  } else if (Is_carrier_slot(slot)) {
    if (v(62) || v(63)) Copy_text(out, Get_phrase(1587), 40);
    else mode_text = true;
  }
  if (!mode_text) return;
  int m = Sp_status_mode(dev_slots[slot - 1]);
  if (m == 0 || m > DEV_PARMS) return;
  int32_t x = v(m - 1);
  int L = dev_slots[slot - 1].dyn_list[m - 1];
  if (L == 0) {
    std::sprintf(out, "%d", x);
    return;
  }
  int item = Dev_list_find_value(slot - 1, L - 1, m - 1, pos);
  if (item == DEV_LIST_NOT_FOUND) std::strcpy(out, "erx");
  else Copy_text(out, Dev_list_text(slot - 1, L - 1, item), 40);
}

int Node_line_enabled(int line, int node) {
  int row = line < 43 ? (line / 7) * 7 + 3 : line + 2;
  int32_t v = Gn_value(node, row);
  bool first = line < 42 && line % 7 == 0;
  bool second = (line < 42 && line % 7 == 1) || (line >= 43 && line <= 85 && (line - 43) % 6 == 0);
  if (first && (v == 3 || v == 4 || v == 5)) return 0;
  if (second && (v == 1 || v == 2)) return 0;
  return 1;
}

void Format_duplicate_node_type(char* out, char type) {
  static const char* const kTexts[] = {"161 ", "RO8 ", "OI8 ", "VO2 ", "SI8 ", "164 ", "OVR8", "RTC ", "EMON",
                                       "SQD ", "KWD ", "BITZ", "WATT", "TQC ", "VADE", "CTEC", "DCU ", "CH  ",
                                       "RCO ", "SQD ", "WATT", "CR  ", "VQ2 ", "ECIG", "DIST", "MUN ", "DIST",
                                       "DIST", "LENN"};
  int i = type - '1';
  std::strcpy(out, i >= 0 && i < int(sizeof kTexts / sizeof kTexts[0]) ? kTexts[i] : "----");
}
