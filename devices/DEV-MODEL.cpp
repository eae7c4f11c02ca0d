// Device models with special handling, and small services that read the slots by model and role.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-SMON.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/PHRASE-IDS.h"

// The case-controller model of the library with two ids, the part-number prefix of this maker's
// case-controller descriptions and the valve-controller model (see data/edf/device.lst).
const char* const kCaseCtrlFirstId = "VQCC750_010x";
const char* const kCaseCtrlSecondId = "VQCC750_020x";
const char* const kCaseCtrlPrefix = "VQCC";
const char* const kValveCtrlModel = "VQ-EV100";

// Optional hook. While it is null, Point_alarm_state answers 0, which the callers here take as no
// alarm.
int (*Dev_point_alarm_state)(const Bdpt* bp, int field, int flag) = nullptr;

namespace {
int Point_alarm_state(const Bdpt* bp, int field, int flag) {
  return Dev_point_alarm_state ? Dev_point_alarm_state(bp, field, flag) : 0;
}

// The order matters: the first three ids and the last three are separate families, which the
// checks below pick by position and count. A new id has to go into its own group, and the counts
// and the offset must follow.
const char* const kDistech[6] = {"DT000016_000x", "DT000016_003x", "DT000015_003x",
                                 "DT001216_001x", "DT001215_001x", "DT0012XX_003x"};
// Takes a slot counted from 1 and gives null for slot 0, a slot out of range or one without an id,
// so every model check answers 0 for these. The id comes from the slot in memory, not from the
// database.
const char* Slot_id(int slot) {
  if (slot < 1 || slot > DEV_SLOTS) return nullptr;
  const char* id = dev_slots[slot - 1].device_id;
  return id[0] ? id : nullptr;
}
// Compares the whole id, version included, so another version of the same model does not match.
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
// Only the start of the id is compared, so every version of these two models counts as a drive.
int Is_drive_slot(int slot) {
  const char* id = Slot_id(slot);
  return id && (std::strncmp(id, "VQD-102", 7) == 0 || std::strncmp(id, "FC-318", 6) == 0) ? 1 : 0;
}
int Is_case_ctrl_pair_slot(int slot) {
  const char* ids[2] = {kCaseCtrlFirstId, kCaseCtrlSecondId};
  return Id_in(slot, ids, 2);
}
int Is_case_ctrl_first_slot(int slot) { return Id_is(slot, kCaseCtrlFirstId); }

// Gives the parameter number that holds a pack or drive item, or 0 if there is none. The slot
// counts from 0 here, unlike in the model checks above. Items 71 to 80 map to drive[1] to
// drive[10], so item 75 reads drive[5].
int Dev_pack_item_parm(int slot, int item) {
  if (slot < 0 || slot >= DEV_SLOTS) return 0;
  const Dev_special& sp = dev_slots[slot].sp;
  switch (item) {
    case 0: return sp.shared[1];     // suction pressure
    case 1: return sp.shared[2];     // suction target
    case 2: return sp.shared[3];     // discharge pressure
    case 3: return sp.pack_rest[1];  // compressor capacity
    case 4: return sp.pack_rest[2];  // condenser capacity
    case 5: return sp.shared[5];     // suction status
    default: return item >= 71 && item <= 80 ? sp.drive[item - 70] : 0;
  }
}
int Dev_drive_status_parm(int slot) { return slot >= 0 && slot < DEV_SLOTS ? dev_slots[slot].sp.drive[11] : 0; }
int Dev_drive_control_parm(int slot) { return slot >= 0 && slot < DEV_SLOTS ? dev_slots[slot].sp.drive[1] : 0; }

// Turns a position counted from 0 into a slot number counted from 1; 0 means that the position has
// no slot or does not exist.
int Gn_slot_of(int pos) {
  if (pos < 0 || pos >= DEV_NODES) return 0;
  int s = Db_getval(octl_generic_file_idx, BPINDEX, pos + 1);
  return s >= 1 && s <= DEV_SLOTS ? s : 0;
}
// The values of all positions lie in one flat array, DEV_PARMS cells for each position, so row 5
// of position 2 is cell 2 * DEV_PARMS + 5. The range check matters because a row too large would
// land in the next position's values; such a read gives 0.
int32_t Gn_value(int pos, int row) {
  if (pos < 0 || pos >= DEV_NODES || row < 0 || row >= DEV_PARMS) return 0;
  return Db_raw_get(Db_pidx(octl_generic_value), pos * DEV_PARMS + row);
}
// Uses the same cell layout as Gn_value and ignores a position or row out of range.
void Gn_set_value(int pos, int row, int32_t value) {
  if (pos < 0 || pos >= DEV_NODES || row < 0 || row >= DEV_PARMS) return;
  Db_raw_put(Db_pidx(octl_generic_value), pos * DEV_PARMS + row, value);
}

// Writes the status text of an HVAC unit that is run by a generic device. A missing slot is
// reported first, then a node that is offline, because the stored values say nothing current in
// either case. After that the model decides between an alarm text and the text of its operating
// mode.
void Format_generic_hvac_status(char* out, int unit) {
  int g = Db_getval(hvgn_addr, unit);
  int slot = g >= 1 && g <= DEV_NODES ? Gn_slot_of(g - 1) : 0;
  if (slot == 0) {
    Copy_text(out, Get_phrase(MPH_Invalid_file), 40);
    return;
  }
  int pos = g - 1;
  int n = Gn_node_number(pos);
  if (n == 0 || Db_getval(dbsy_node_status, 17, n) == 0) {
    Copy_text(out, Get_phrase(FPH_Offline), 40);
    return;
  }
  // Rows count from 0, so row 29 is parameter 30.
  auto v = [&](int r) { return Gn_value(pos, r); };
  bool mode_text = false;
  if (Is_lennox_slot(slot)) {
    if (v(29)) Copy_text(out, Get_phrase(FPH_General_Alarm), 40);
    else mode_text = true;
  } else if (Is_munters_slot(slot)) {
    // Any of the six rows that is not zero counts as an alarm. This model has no mode text and
    // shows the satisfied text otherwise.
    bool alarm = false;
    for (int r = 29; r <= 34; ++r) alarm = alarm || v(r) != 0;
    Copy_text(out, Get_phrase(alarm ? FPH_General_Alarm : FPH_System_Satisfied), 40);
  } else if (Is_distech_slot(slot)) {
    mode_text = true;
  } else if (Is_carrier_slot(slot)) {
    if (v(62) || v(63)) Copy_text(out, Get_phrase(FPH_General_Alarm), 40);
    else mode_text = true;
  }
  // For a model not handled above, and for one without a mode parameter, out is left as the caller
  // passed it, so the caller should fill it beforehand.
  if (!mode_text) return;
  int m = Sp_status_mode(dev_slots[slot - 1]);
  if (m == 0 || m > DEV_PARMS) return;
  int32_t x = v(m - 1);
  // A list number counted from 1. With 0 the parameter has no list of texts and its value is shown
  // as a number.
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

// The type is a character counted from '1', so '4' gives index 3 and "VO2 ". Each text is exactly
// four characters long, which Format_duplicate_node_line relies on when it copies four bytes.
void Format_duplicate_node_type(char* out, char type) {
  static const char* const kTexts[] = {"161 ", "RO8 ", "OI8 ", "VO2 ", "SI8 ", "164 ", "OVR8", "RTC ", "EMON",
                                       "SQD ", "KWD ", "BITZ", "WATT", "TQC ", "VADE", "CTEC", "DCU ", "CH  ",
                                       "RCO ", "SQD ", "WATT", "CR  ", "VQ2 ", "ECIG", "DIST", "MUN ", "DIST",
                                       "DIST", "LENN"};
  int i = type - '1';
  std::strcpy(out, i >= 0 && i < int(sizeof kTexts / sizeof kTexts[0]) ? kTexts[i] : "----");
}

// ---- Communication state, evaporator counts, device assignment, duplicate-node line -------------
int Is_device_comm_lost(int pnum, int i1, int i2, int i3, int node) {
  Bdpt bp;
  // Without a node number the point at the given indexes is judged itself. It counts as connected
  // only with an address from 1 to 199, no alarm state and a node status that is not 0.
  if (node == 0) {
    Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Db_get_bdpt(&bp, pnum, w...); });
    int status = Point_alarm_state(&bp, pnum == rfgn_addr ? i2 + 20 : 5, 0);
    // A point of kind 255 is given address 0 here and is therefore reported as lost.
    int n = bp.kind != 255 ? bp.addr : 0;
    return n >= 1 && n <= 199 && status == 0 && Db_getval(dbsy_node_status, 17, n) != 0 ? 0 : 1;
  }
  // Find the first point of the parameter's family on that node.
  auto on_node = [&](int p, int a, int b, int c) {
    int q = Db_call_at(p, a, b, c, [&](auto... w) { return Db_getval(p, w...); });
    // The parameter holds a position counted from 1, which is turned into a node number before it
    // is compared.
    return q >= 1 && q <= DEV_NODES && Db_getval(dbsy_octl_gn_bdpt_num, BPINDEX, q) == node;
  };
  int a = 0, b = 0, c = 0;
  bool found = false;
  if (pnum == rfgn_addr) {
    for (int sg = 1; sg <= 12 && !found; ++sg)
      for (int ct = 1; ct <= 99 && !found; ++ct)
        for (int ca = 1; ca <= 4 && !found; ++ca)
          if (on_node(rfgn_addr, sg, ct, ca)) found = true, a = sg, b = ct, c = ca;
  } else if (pnum == rfgn_drive) {
    for (int sg = 1; sg <= 12 && !found; ++sg)
      for (int d = 1; d <= 3 && !found; ++d)
        if (on_node(rfgn_drive, sg, d, 1)) found = true, a = sg, b = d;
  } else {
    for (int sg = 1; sg <= 12 && !found; ++sg)
      if (on_node(rfgn_pack, sg, 1, 1)) found = true, a = sg;
  }
  Db_call_at(pnum, a, b, c, [&](auto... w) { return Db_get_bdpt(&bp, pnum, w...); });
  int status = Point_alarm_state(&bp, pnum == rfgn_addr ? b + 21 : 5, 0);
  return status != 0 || Db_getval(dbsy_node_status, 17, node) == 0 ? 1 : 0;
}

// Takes group and circuit counted from 0 and gives the number of evaporator sections. It is 0
// without a device, or when bit 2 of the slot's category is set; from_device is not written in
// these cases, so the caller must preset it. It may also be null.
int Get_num_evap_sections(int sg, int ct, int* from_device) {
  int g = Db_getval(rfgn_addr, sg + 1, ct + 1, 1);
  if (g < 1 || g > DEV_NODES) return 0;
  int s = Gn_slot_of(g - 1);
  if (s == 0 || (Db_getval(octl_generic_category, s, 1) & 2)) return 0;
  if (Db_getval(octl_generic_category, s, 2) & 1) {
    int k = Sp_num_of_cases_idx(dev_slots[s - 1]);
    // The count comes from the device's own parameter, whose number starts at 1. Without such a
    // parameter, or while its value is 0, one section is assumed.
    int n = k >= 1 ? Gn_value(g - 1, k - 1) : 1;
    if (from_device) *from_device = 1;
    return n == 0 ? 1 : n;
  }
  if (from_device) *from_device = 0;
  return Db_getval(rfgn_num_of_gn_in_circ, sg + 1, ct + 1);
}

// The circuit's type decides which setting holds the number of cases. Group and circuit count from
// 0, as Get_num_evap_sections expects, and a type not listed has no cases.
int Get_circuit_num_cases(int sg, int ct) {
  switch (Db_getval(rfct_type, sg + 1, ct + 1)) {
    case 0: return Db_getval(rfct_num_of_sensors_per_circ, sg + 1, ct + 1);
    case 1: return 1;
    case 2: return Db_getval(rf16_num_of_vqc161s_in_circ, sg + 1, ct + 1);
    case 5: return Db_getval(rfdc_num_of_dc_in_circ, sg + 1, ct + 1);
    case 6: return Get_num_evap_sections(sg, ct, nullptr);
    default: return 0;
  }
}

int Count_evap_list_rows() {
  int rows = 0, racks = 0;
  const int want = Db_getval(refr_num_of_racks);
  // Racks may leave gaps in their numbering, so the loop counts the ones that exist and stops when
  // the configured number has been seen.
  for (int rk = 1; rk <= 12 && racks < want; ++rk) {
    if (!Db_getval(refr_rack_exists, rk)) continue;
    ++racks;
    int groups = Db_getval(refr_num_of_sctn_grps_per_rack, rk);
    for (int i = 1; i <= groups && i <= 12; ++i) {
      int sg = Db_getval(refr_sctn_grp_index, rk, i);
      if (sg < 1 || sg > 12) continue;
      int circuits = Db_getval(rfct_num_of_circuits, sg);
      for (int ct = 1; ct <= circuits && ct <= 99; ++ct) {
        switch (Db_getval(rfct_type, sg, ct)) {
          case 0: {
            int n = Db_getval(rfct_num_of_sensors_per_circ, sg, ct);
            // A circuit without sensors still takes one row when at least one of these three
            // inputs is set up for it.
            if (n == 0 && (Db_getval(rfct_mon_defr_oi, sg, ct) || Db_getval(rfct_clean_oi, sg, ct) ||
                           Db_getval(rfct_mon_digi_oi, sg, ct)))
              n = 1;
            rows += n;
            break;
          }
          case 2: rows += Db_getval(rf16_num_of_vqc161s_in_circ, sg, ct); break;
          case 3: case 4: break;
          case 5: rows += Db_getval(rfdc_num_of_dc_in_circ, sg, ct); break;
          // The loops here count from 1, while Get_num_evap_sections counts from 0.
          case 6: rows += Get_num_evap_sections(sg - 1, ct - 1, nullptr); break;
          default: rows += 1; break;
        }
      }
    }
  }
  return rows;
}

int Assign_generic_device(int kind, int value, int row, Gn_assign_selection* sel, int rack_flag, int hvac_flag,
                          int meter_flag) {
  // Slot numbers some generic position refers to; f = the first one free of references.
  bool referred[DEV_SLOTS + 1] = {};
  // Gathered before this call changes a reference, so the slot the position is about to leave
  // still counts as used. Positions without a slot mark element 0, which the search below does not
  // look at.
  for (int q = 0; q < DEV_NODES; ++q) referred[Gn_slot_of(q)] = true;
  int free_slot = 0;
  for (int j = 1; j <= DEV_SLOTS && !free_slot; ++j)
    if (!referred[j]) free_slot = j;
  int a = row;
  // Rows 0 and 1 set a rack type that needs no device, so the call ends there. From row 2 on the
  // rack gets type 2 and the row goes on to select the device.
  if (rack_flag) {
    if (a < 2) {
      Gl_putval(a, refr_type_of_rack, sel->rack);
      Gl_putval(0, refr_pack_enable, sel->rack);
      if (a == 1) Gl_puts(Get_phrase(FPH_Controllers), refr_oil_type, sel->rack);  // "Controllers"
      return 0;
    }
    Gl_putval(2, refr_type_of_rack, sel->rack);
    Gl_putval(1, refr_pack_enable, sel->rack);
  }
  if (hvac_flag) {
    // Rows 0 to 6 are control methods of their own. Higher rows all store method 7 and are moved
    // down by 6, so row 8 becomes list row 2.
    Gl_putval(a < 7 ? a : 7, hvac_cntl_mthd, sel->unit);
    if (a < 7) return 0;
    a -= 6;
  }
  if (meter_flag) {
    if (a < 2) {
      Gl_putval(a + 2, emon_is_an_emon, sel->meter);
      return 0;
    }
    Gl_putval(5, emon_is_an_emon, sel->meter);
  }
  const int list_type = Db_getval(octl_generic_list_type, BPINDEX, 1);
  int pos = 0;
  // Finds the position counted from 1 that the chosen item uses, with 0 for none. For kinds 3 and
  // 5 value is the circuit or the drive; in the default case it is the case within sel->ct.
  switch (kind) {
    case 1: pos = Db_getval(hvgn_addr, sel->unit); break;
    case 2: pos = Db_getval(rfgn_pack, sel->sg); break;
    case 3:
      // Type 6 is the one whose cases Get_circuit_num_cases takes from the generic device, so the
      // circuit has it before a device is assigned.
      if (list_type == 1 && a > 1) Gl_putval(6, rfct_type, sel->sg, value);
      pos = Db_getval(rfgn_addr, sel->sg, value, 1);
      break;
    case 4: pos = Db_getval(emgn_addr, sel->meter); break;
    case 5: pos = Db_getval(rfgn_drive, sel->sg, value); break;
    default: pos = Db_getval(rfgn_addr, sel->sg, sel->ct, value); break;
  }
  if (pos > DEV_NODES) pos = 0;
  // Only circuit and case lines change the circuit's type: the other kinds' index is no circuit.
  const bool circuit = kind != 1 && kind != 2 && kind != 4 && kind != 5;
  // The monitoring row takes the device away from the position and sets a circuit back to type 0.
  if (list_type == 1 && a == 1 && !rack_flag && !hvac_flag) {
    sel->slot = 0;
    if (pos) Db_putval(0, octl_generic_file_idx, BPINDEX, pos);
    if (circuit) {
      Gl_putval(0, rfct_type, sel->sg, value);
      Gl_putval(0, rfct_mlc_include_circuit, sel->sg, value);
    }
    return 0;
  }
  if (circuit && !rack_flag && !hvac_flag && a == 0) {
    Gl_putval(6, rfct_type, sel->sg, value);
    Gl_putval(0, rfct_mlc_include_circuit, sel->sg, value);
  }
  // Row 0 leaves the position without a description file, while a circuit keeps the type 6 set
  // just before.
  if (a == 0) {
    sel->slot = 0;
    if (pos) Db_putval(0, octl_generic_file_idx, BPINDEX, pos);
    return 0;
  }
  // The device-list entry of the row: element k of octl_generic_list_idx holds the 0-based
  // device-list position of candidate k; the first candidate is row 2 of a list of type 1 (row 1
  // there means "monitoring") and row 1 otherwise.
  int entry = Db_getval(octl_generic_list_idx, BPINDEX, list_type == 1 ? a - 1 : a);
  char id[20] = {0}, name[40] = {0}, file[24] = {0};
  Db_gets(id, octl_generic_devlist_id, entry + 1);
  Db_gets(name, octl_generic_devlist_name, entry + 1);
  Db_gets(file, octl_generic_devlist_filename, entry + 1);
  for (int j = 1; j <= DEV_SLOTS; ++j) {
    char sid[20] = {0}, sfile[24] = {0};
    Db_gets(sid, octl_generic_device_id, j);
    Db_gets(sfile, octl_generic_filename, j);
    // A slot that already holds this id and file is shared, so several positions with the same
    // device take up only one slot.
    if (sid[0] && std::strcmp(sid, id) == 0 && std::strcmp(sfile, file) == 0) {
      sel->slot = j;
      if (pos) Db_putval(j, octl_generic_file_idx, BPINDEX, pos);
      current_screen.update = 4;
      return 0;
    }
  }
  // A slot that is not installed is taken first. Failing that, an installed one that no position
  // refers to is reused, and its flag is reset because Load_device_slot would otherwise return at
  // once and keep the old device. With neither, the call ends with 3.
  int j = 0;
  for (int k = 1; k <= DEV_SLOTS && !j; ++k)
    if (!dev_slots[k - 1].installed) j = k;
  if (!j && free_slot) {
    j = free_slot;
    dev_slots[j - 1].installed = 0;
  }
  if (!j) return 3;
  sel->slot = j;
  // Only the database cells are filled here; Load_device_slot later takes the file name from them.
  Db_puts(id, octl_generic_device_id, j);
  Db_puts(name, octl_generic_device_name, j);
  Db_puts(file, octl_generic_filename, j);
  Db_putval(Db_getval(octl_generic_devlist_category, entry + 1, 1), octl_generic_category, j, 1);
  Db_putval(Db_getval(octl_generic_devlist_category, entry + 1, 2), octl_generic_category, j, 2);
  Db_puts(Get_phrase(FPH_None), octl_generic_userfile, j);
  // Returns 2 when the position could not be stored; the slot's cells are already written by then.
  if (pos && Db_putval(j, octl_generic_file_idx, BPINDEX, pos) > AOKDON) return 2;
  return 0;
}

int Config_rooftop_make(int kind, int index, int choice, int32_t* dims, int rack_flag, int hvac_flag,
                        int meter_flag) {
  if (!dims || choice < 0) return 1;
  // The values are matched to the selection's members by order alone, so a change in the
  // structure's order has to be made here too.
  Gn_assign_selection sel{dims[DK_RK], dims[DK_AH], dims[DK_EM], dims[DK_SG], dims[DK_CT], dims[DK_DFILE]};
  const int r = Assign_generic_device(kind, index, choice, &sel, rack_flag, hvac_flag, meter_flag);
  // The slot is copied back whatever the result, so the caller's dims show the last selection even
  // after a failed call.
  dims[DK_DFILE] = sel.slot;
  return r;
}

// Fills a line of fixed columns; out needs 40 bytes. The line is blanked first and the parts are
// copied in without their terminators, so the blanks between columns remain and the string ends
// only at column 39.
void Format_duplicate_node_line(char* out, const Dup_node_entry& e) {
  std::memset(out, ' ', 39);
  out[39] = 0;
  char t[48];
  Format_duplicate_node_type(t, e.type);
  std::memcpy(out, t, 4);
  if (e.name[0]) std::snprintf(t, sizeof t, "%.8s", e.name);
  else std::snprintf(t, sizeof t, "%2d", e.subnet);
  std::memcpy(out + 5, t, std::strlen(t));
  // For this type the address is split into a group of sixteen and a number within it: 17 gives
  // (17 + 15) >> 4 = 2 and 17 & 15 = 1, shown as "201".
  if (e.type == 'H') std::snprintf(t, sizeof t, "%d%02d", ((e.address + 15) >> 4) & 15, e.address & 15);
  else std::snprintf(t, sizeof t, "%3d", e.address);
  // At most five characters, so the address cannot run into the time at column 20.
  std::memcpy(out + 15, t, std::min<size_t>(std::strlen(t), 5));
  if (e.time == 0) {
    std::memcpy(out + 20, "-- -- --", 8);
  } else {
    int32_t now = Db_getval(syst_current_tot_sec);
    // The entry's time counts from the moment the unit was switched on. With now at 100000, 4000
    // seconds running and a time of 1000, the event was at 97000. One more than a day (86400
    // seconds) old uses a different format.
    int32_t when = now - Db_getval(syst_current_on_sec) + int32_t(e.time);
    Clock_rec rec;
    Secs_to_clock(&rec, uint32_t(when));
    Format_date_time(t, &rec, now - when > 86400 ? 81 : 10, Db_getval(syst_mmiunits_date),
                     Db_getval(syst_mmiunits_time));
    std::memcpy(out + 20, t, std::min<size_t>(std::strlen(t), 19));
  }
  // Written after the time, whose text may reach up to column 38, so that the mark is not
  // overwritten.
  out[34] = e.flag ? '*' : ' ';
  out[39] = 0;
}
