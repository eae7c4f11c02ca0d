// Points of the front end: the node types with their point lists, the point addresses and their
// decoding, the value of a point by node type and selector, the status flags, and the values of
// generic networked controllers read through their device descriptions.
#include <cstdio>
#include <cstring>

#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/PHRASE-IDS.h"
#include "remote/FEX-INT.h"

namespace {
// The node types: name in replies and the value-kind letter (0: the unit text of the point).
struct Fex_ntype_row {
  // Sent by Fex_node_types for each type, in table order and closed by a dollar sign.
  const char* name;
  // Point_record prints this letter except for types 2 and 3, whose 0 would put a NUL into the
  // text and cut it short.
  char letter;
};
// The position in the table is the node type number, so rows must not be reordered.
constexpr Fex_ntype_row kNtypes[FEX_NTYPES] = {
    {"On/Off Inputs", 'D'},      {"Relay Outputs", 'D'}, {"Sensor Inputs", 0},   {"Variable Outputs", 0},
    {"Case Controller", 'F'},    {"Roof Top Controller", 'F'}, {"EMON Monitor", 'K'}, {"Lighting Panel", 'D'},
    {"KWD Inverter", 'W'},       {"Compressor Module", 'D'}, {"TQC Module", 'F'}, {"Zirava Zavuru", 'F'},
    {"VurivIVID", 'F'},          {"DCU", 'F'},           {"Cutler-Hammer", 'D'}, {"Carrier", 'F'},
    {"Generic Controller", 'F'},
};

// Highest slot number of a list. Types 0 to 3 are board points with 255 slots; the others share
// the size of the controller list.
int List_slots(int ntype) { return ntype <= 3 ? 0xFF : BP_POINTS_OCTL; }

// The address number held by slot i (1-based) of a node type's list; 0 for an empty slot.
int32_t Fex_list_entry(int ntype, int i) {
  // The list parameters must have consecutive numbers in node type order, since the type is simply
  // added to the first one.
  const int32_t v = Db_getval(dbsy_digi_oi_bdpt_num + ntype, BPINDEX, i);
  return v == 0 || v == BP_FREE ? 0 : v;
}

uint16_t Rec16(const uint8_t* rec, int off) { return uint16_t(rec[off] | rec[off + 1] << 8); }
}  // namespace

// ---- Point addresses and status flags ---------------------------------------------------------------
void Fex_bdpt_kind(Bdpt* bp, const uint8_t* a) {
  // Types above 16 have no list or table row. Callers notice a point that did not resolve by its
  // bpidx of 0.
  if (a[0] > 16) {
    Bdpt_invalid(bp);
    return;
  }
  // Networked controllers are found by the first address byte alone; the other two are ignored,
  // and Fex_point_address writes them as 0.
  if (Bdpt_kind_class(a[0]) == BPC_OCTL) Bdpt_from_index(bp, a[0], a[1]);
  else Bdpt_from_addr(bp, a[0], a[1], a[2], a[3]);
}

bool Fex_addressed_point(Fex_req& r, Bdpt* bp) {
  // Set before the checks, so the reply carries the requested node even when the answer is false.
  r.node = r.data[2];
  Fex_bdpt_kind(bp, r.data + 3);
  return r.data[2] == this_unit_addr && bp->bpidx != 0;
}

void Fex_point_address(uint8_t* out, const Bdpt& bp) {
  out[0] = bp.kind;
  if (Bdpt_kind_class(bp.kind) == BPC_OCTL) {
    out[1] = bp.addr, out[2] = 0, out[3] = 0;
  } else {
    out[1] = bp.addr, out[2] = bp.module, out[3] = bp.point;
  }
}

bool Fex_find_case(int pnum, int idx, int* g, int* c, int* k) {
  // Index 0 stands for no point, so it is refused before it could match an element that holds 0.
  if (idx == 0) return false;
  // Reads up to 12 x 99 x 4 = 4752 elements. If several cases hold the same point, the lowest
  // group, then circuit, then case wins.
  for (int sg = 1; sg <= 12; sg++)
    for (int ct = 1; ct <= 99; ct++)
      for (int ca = 1; ca <= 4; ca++)
        if (Db_getval(pnum, sg, ct, ca) == idx) {
          *g = sg, *c = ct, *k = ca;
          return true;
        }
  return false;
}

int Fex_node_stats(const Bdpt& bp) {
  uint8_t rec[64];
  switch (bp.kind) {
    case 2: {
      int g, c, k;
      // Only a sensor used as a case temperature has a status here. The status is kept per
      // circuit, so the case number found is not used.
      if (!Fex_find_case(rfct_case_temp, bp.bpidx, &g, &c, &k)) return 0;
      const int s = Fex_val(rfct_algo_status, g, c);
      return s == 2 || s == 3 || s == 4 || s == 8 || s == 9 ? 2 : 0;
    }
    case 4: {
      const int s = Fex_pval(octl_regulator_status, bp.bpidx);
      return s == 4 || s == 5 || s == 6 || s == 17 ? 2 : 0;
    }
    // The answer is 2 or 0 for every kind, which lets Fex_values combine it with the device bits
    // by OR.
    case 11: Fex_prec(octl_dm_current_value, bp.bpidx, rec, sizeof rec); return rec[1] & 2 ? 2 : 0;
    case 13: Fex_prec(octl_dc_status, bp.bpidx, rec, sizeof rec); return rec[18] & 2 ? 2 : 0;
    default: return 0;
  }
}

int Fex_slot_of(int m) {
  if (m < 1 || m > BP_POINTS_OCTL) return -1;
  // The stored file index counts from 1 and slots count from 0. Values outside 1 to DEV_SLOTS give
  // -1, which callers must test before they index dev_slots.
  const int f = Fex_pval(octl_generic_file_idx, m);
  return f >= 1 && f <= DEV_SLOTS ? f - 1 : -1;
}

bool Fex_slot_installed(int slot) { return slot >= 0 && slot < DEV_SLOTS && dev_slots[slot].installed != 0; }

// The parameter's first index counts from 1, so slot 0 is read at index 1.
int Fex_category(int slot, int word) { return Fex_val(octl_generic_category, slot + 1, word); }

namespace {
int32_t Generic_raw(int m, int r) { return Db_getval(octl_generic_value, BPINDEX, m, r); }
}  // namespace

int Fex_db_value(const Bdpt& bp, int selector) {
  const int m = bp.bpidx;
  if (bp.kind != 16 || m == 0 || bp.num == 0 || selector < 21 || selector > 28) return 0;
  if (Fex_val(dbsy_node_status, 17, bp.num) == 0) return 0;
  const int slot = Fex_slot_of(m);
  if (slot < 0 || !(Fex_category(slot, 1) & 1)) return 0;
  // Selectors 21 to 24 and 25 to 28 lead to the same four items: 21 and 25 give c = 1 and item
  // 161, 24 and 28 give c = 4 and item 164.
  const int c = (selector - 21) % 4 + 1;
  const int q = Dev_specific_item(slot, 160 + c);
  if (q < 1 || q > DEV_PARMS) return 0;
  const int32_t v = Generic_raw(m, q);
  if (v < 0 || v > 100) return 0;
  // The raw value is turned into its position in the parameter's list, and item 103 at that
  // position gives the code. A position outside 0 to 100 counts as code 1, which answers 0.
  const int pos = Dev_list_find_value(slot, dev_slots[slot].dyn_list[q - 1], q - 1, m);
  const int code = pos >= 0 && pos <= 100 ? Dev_specific_item(slot, 103, pos) : 1;
  return code == 2 ? 2 : 0;
}

char* Fex_group_text(char* out, int m, int selector) {
  // out must hold MMI_TEXT_SIZE bytes. Failures are answered as text: one question mark for no
  // controller, two for no installed device, err when the selector leads to no parameter.
  if (m == 0) return std::strcpy(out, "?");
  const int slot = Fex_slot_of(m);
  if (slot < 0 || !Fex_slot_installed(slot)) return std::strcpy(out, "??");
  int item = 0;
  // For devices with bit 1 of category word 1 only selector 5 has a text. For the others selectors
  // 21 to 24 give items 109 to 112.
  if (Fex_category(slot, 1) & 2) item = selector == 5 ? 304 : 0;
  else if (selector >= 21 && selector <= 24) item = 109 + selector - 21;
  const int q = item ? Dev_specific_item(slot, item) : 0;
  if (q < 1 || q > DEV_PARMS) return std::strcpy(out, "err");
  char text[MMI_TEXT_SIZE] = {};
  // q counts parameters from 1, while this call and the dev_slots arrays count from 0, hence q - 1
  // here and in the functions below.
  Get_device_group_text(text, m, q - 1);
  std::snprintf(out, MMI_TEXT_SIZE, "%s", text);
  return out;
}

// ---- Values of generic controllers ----------------------------------------------------------------
int32_t Fex_scale_short(int group, int which, int slot, int k) {
  if (slot < 0 || slot >= DEV_SLOTS || k < 0 || k > 3) return 0;
  // Items 153 to 156 name the parameters of group 0 and items 157 to 160 those of the other group.
  // A nonzero which then picks the parameter's maximum, zero its minimum.
  const int q = Dev_specific_item(slot, (group ? 157 : 153) + k);
  if (q < 1 || q > DEV_PARMS) return 0;
  return Dev_unscale_value(which ? dev_slots[slot].max[q - 1] : dev_slots[slot].min[q - 1], slot, q - 1);
}

int32_t Fex_scale_byte(int code, int which, int slot) {
  if (slot < 0 || slot >= DEV_SLOTS) return 0;
  // Code 20002 selects item 308; any other code selects item 309.
  const int q = Dev_specific_item(slot, code == 20002 ? 308 : 309);
  if (q < 1 || q > DEV_PARMS) return 0;
  return Dev_unscale_value(which ? dev_slots[slot].max[q - 1] : dev_slots[slot].min[q - 1], slot, q - 1);
}

namespace {
// Selector rows: the device-specific entry whose field names the parameter, or a limit reader
// (kind 1 Fex_scale_byte with code, which; kind 2 Fex_scale_short with group, which, k).
struct Scale_row {
  int selector;
  // Leads through Dev_specific_item to a parameter number, whose value is then read.
  int item;   // entry, or 0 with kind set
  // For kind 1, a is the code and b is which. For kind 2, a is the group, b is which and k the
  // position 0 to 3.
  int kind, a, b, k;
};
// Used for devices with bit 1 of category word 1 set; Other_row serves the rest. Selectors 10 to
// 13 report limits and not values.
constexpr Scale_row kPackRows[] = {
    {0, 301, 0, 0, 0, 0}, {1, 302, 0, 0, 0, 0}, {2, 303, 0, 0, 0, 0},     {3, 306, 0, 0, 0, 0},
    {4, 307, 0, 0, 0, 0}, {5, 304, 0, 0, 0, 0}, {7, 310, 0, 0, 0, 0},     {8, 308, 0, 0, 0, 0},
    {9, 309, 0, 0, 0, 0}, {10, 0, 1, 20002, 0, 0}, {11, 0, 1, 20002, 1, 0}, {12, 0, 1, 20003, 0, 0},
    {13, 0, 1, 20003, 1, 0}, {99, 0, 0, 0, 0, 0},
};

bool Other_row(int s, Scale_row* out) {
  *out = {s, 0, 0, 0, 0, 0};
  // Starts as a plain row that the branches fill in. Selector 22 gets item 110; selector 49
  // becomes a kind 2 row with group 0, b = 1 and k = 1, the maximum of the parameter named by item
  // 154.
  if (s == 19) out->item = 102;
  else if (s == 20) out->item = 101;
  else if (s >= 21 && s <= 24) out->item = 109 + s - 21;
  else if (s >= 25 && s <= 28) out->item = 105 + s - 25;
  else if (s >= 40 && s <= 43) out->item = 153 + s - 40;
  else if (s >= 44 && s <= 63 && !(s >= 52 && s <= 55)) *out = {s, 0, 2, s >= 56 ? 1 : 0, (s - 44) / 4 % 2, (s - 44) % 4};
  else if (s >= 52 && s <= 55) out->item = 157 + s - 52;
  else if (s != 99) return false;
  return true;
}
}  // namespace

int32_t Fex_scale_value(int n, int s) {
  if (n < 1) return 0;
  const int slot = Fex_slot_of(n);
  // A failure is answered as a small number in place of the value: 0 for no controller, 1 for no
  // installed device, 2 or 3 for an unknown selector, 4 when the item names no parameter.
  if (slot < 0 || !Fex_slot_installed(slot)) return 1;
  // Selector 100 describes the device: 1 for bit 1 of category word 1, plus 2 for bit 0 of word 2,
  // so 3 means both.
  if (s == 100) return ((Fex_category(slot, 1) & 2) ? 1 : 0) + ((Fex_category(slot, 2) & 1) ? 2 : 0);
  Scale_row row{};
  if (Fex_category(slot, 1) & 2) {
    bool found = false;
    for (const Scale_row& r : kPackRows)
      if (r.selector == s) row = r, found = true;
    if (!found) return 2;
  } else if (!Other_row(s, &row)) {
    return 3;
  }
  if (row.kind == 1) return Fex_scale_byte(row.a, row.b, slot);
  if (row.kind == 2) return Fex_scale_short(row.a, row.b, slot, row.k);
  const int r = Dev_specific_item(slot, row.item);
  // Selector 20 reports the entry's own number (the case count of the device).
  if (s == 20) return r;
  if (r < 1 || r > DEV_PARMS) return 4;
  const int32_t raw = Generic_raw(n, r);
  // Type B is reduced to 0 or 1, type F is unscaled with the device's own scaling, and other types
  // go out as stored.
  switch (dev_slots[slot].vq2type[r - 1]) {
    case 'B': return raw != 0 ? 1 : 0;
    case 'F': return Dev_unscale_value(raw, slot, r - 1);
    default: return raw;
  }
}

// ---- Values of points ---------------------------------------------------------------------------------
int Fex_panel_flag(const Bdpt& bp, int selector) {
  const bool ch = bp.kind == 14;
  // The first panel whose address equals the point wins: five panels are searched for type 14,
  // eight otherwise. Selectors count from 0 and the state's second index from 1.
  for (int q = 1; q <= (ch ? 5 : 8); q++)
    if (Fex_val(ch ? lite_ch_addr : lite_panel_addr, q) == bp.bpidx)
      return Fex_val(ch ? lite_cutler_state : lite_powerlink_state, q, selector + 1) != 0 ? 1 : 0;
  return 0;
}

uint32_t Fex_table_value(const Bdpt& bp, int s, int* width) {
  const int p = bp.bpidx;
  uint8_t rec[64];
  *width = 2;
  switch (bp.kind) {
    case 0: case 1: return uint32_t(Fex_pval(digi_current_value, p)) & 0xFF;
    // The mask keeps the low 16 bits in two's complement, so a stored -125 goes out as 0xFF83.
    case 2: case 3: return uint32_t(Fex_praw(anlg_current_value, p)) & 0xFFFF;
    case 4: {
      if (s == 0) return uint32_t(Fex_praw(octl_case_temp, p)) & 0xFFFF;
      if (s == 1) return uint32_t(Fex_praw(octl_target_temp, p)) & 0xFFFF;
      // Selectors above 7 must be refused before kOff is indexed. Selectors 0 and 1 are answered
      // above, so the first two offsets are only fillers.
      if (s > 7 || Fex_pval(octl_vqc164_ver, p) == 0) return 0;
      Fex_prec(octl_16_current_value, p, rec, sizeof rec);
      constexpr int kOff[8] = {0, 0, 4, 10, 12, 14, 8, 6};
      // Selectors 6 and 7 are single bytes of the record, 2 to 5 are 16-bit words.
      return s >= 6 ? rec[kOff[s]] : Rec16(rec, kOff[s]);
    }
    case 5: {
      if (s >= 23) return 0;
      if (s >= 20) {
        Fex_prec(octl_rtc_current_value2, p, rec, sizeof rec);
        return Rec16(rec, (s - 20) * 2);
      }
      Fex_prec(octl_rtc_current_value, p, rec, sizeof rec);
      constexpr int kOff[8] = {6, 8, 10, 14, 12, 0, 2, 4};
      // Selectors 0 to 7 are words in the order of kOff, 8 to 15 the bits of byte 21, and 16 to 19
      // the low four bits of byte 20. Selector 11, for example, is bit 3 of byte 21.
      if (s < 8) return Rec16(rec, kOff[s]);
      if (s < 16) return (rec[21] >> (s - 8)) & 1;
      return (rec[20] >> (s - 16)) & 1;
    }
    case 6:
      *width = 4;
      return s == 0 ? uint32_t(Fex_praw(octl_emon_cur_kw, p)) : s == 1 ? uint32_t(Fex_praw(octl_emon_acc_kwh, p)) : 0;
    case 7: case 14: return uint32_t(Fex_panel_flag(bp, s));
    case 8: {
      constexpr int kPnum[3] = {octl_kwd_output_pct_in, octl_kwd_output_hz_in, octl_kwd_drv_current_in};
      return s >= 0 && s <= 2 ? uint32_t(Fex_praw(kPnum[s], p)) & 0xFFFF : 0;
    }
    case 9: {
      constexpr int kPnum[4] = {octl_bitz_comp_status, octl_bitz_loader_1, octl_bitz_loader_2, octl_bitz_oil_valve};
      if (s >= 0 && s <= 3) return uint32_t(Fex_pval(kPnum[s], p)) & 0xFF;
      return s == 4 ? uint32_t(Fex_pval(octl_bitz_status_in, p)) & 0xFFFF : 0;
    }
    case 11: {
      Fex_prec(octl_dm_current_value, p, rec, sizeof rec);
      constexpr int kOff[9] = {8, 10, 24, 12, 14, 16, 18, 20, 22};
      if (s >= 0 && s <= 8) return Rec16(rec, kOff[s]);
      // Needs both the low bit of the word at offset 6 and bit 0 of byte 1. Selectors 10 to 13 are
      // bits 1 to 4 of that same byte.
      if (s == 9) return (Rec16(rec, 6) & 1) && (rec[1] & 1) ? 1 : 0;
      if (s >= 10 && s <= 13) return (rec[1] >> (s - 9)) & 1;
      return 0;
    }
    case 16: *width = 4; return uint32_t(Fex_scale_value(p, s));
    default: return 0;
  }
}

// ---- FEX_NODE_TYPES, FEX_POINTS ---------------------------------------------------------------------
int Fex_node_types(Fex_req& r) {
  uint8_t* d = r.data;
  // Byte 0 holds the number of types and bytes 1 to 17 the points in each. Bytes 18 to 20 stay 0,
  // and the names start at offset 21.
  std::memset(d, 0, 21);
  d[0] = FEX_NTYPES;
  for (int t = 0; t < FEX_NTYPES; t++) {
    int n = 0;
    for (int i = 1; i <= List_slots(t); i++)
      if (Fex_list_entry(t, i)) n++;
    d[1 + t] = uint8_t(n);
  }
  int pos = 21;
  for (const Fex_ntype_row& t : kNtypes) Fex_append(d, &pos, FEX_DATA_MAX, "%s$", t.name);
  return pos + 1;
}

namespace {
// The text record of the point in slot i of node type t.
void Point_record(char* out, int size, int t, int i) {
  Bdpt bp;
  Bdpt_decode_num(&bp, t, uint32_t(Fex_list_entry(t, i)));
  char digits[24];
  if (t <= 3) {
    const int ch = Fex_channel(bp), sub = Fex_subaddr(bp), board = Fex_board(bp);
    // The legacy form splits the channel into a group and a number within 16: channel 17, sub 2,
    // board 3 prints 2010203 where the other form prints 0170203. Channel 16 becomes group 1,
    // number 0.
    if (Fex_val(ecio_legacy_iotype) == 1 && bp.ekind < 4)
      std::snprintf(digits, sizeof digits, "%d%02d%02d%02d", ((ch + 15) % 256) / 16 % 16, ch % 16, sub, board);
    else
      std::snprintf(digits, sizeof digits, "%03d%02d%02d", ch, sub, board);
  } else {
    std::snprintf(digits, sizeof digits, "%03d0000", Fex_channel(bp));
  }
  char kind[DB_REQ_TEXT];
  if (t == 2 || t == 3) {
    const int unit = Db_get_units(nullptr, anlg_current_value, BPINDEX, i) & 0xFF;
    std::snprintf(kind, sizeof kind, "%s", Fex_list_phrase(LIS_UNIT_NAMES, unit));
  } else {
    std::snprintf(kind, sizeof kind, "%c", kNtypes[t].letter);
  }
  char tag[DB_REQ_TEXT], name[DB_REQ_TEXT];
  Fex_ptext(tag, dbsy_digi_oi_bdpt_tag + t, i);
  // Types 5 and 12 have no name of their own here; they take the name of the HVAC unit whose
  // number the controller's record holds.
  if (t <= 1) Fex_ptext(name, digi_name, i);
  else if (t <= 3) Fex_ptext(name, anlg_name, i);
  else if (t == 5) Fex_text(name, hvac_unit_name, Fex_pval(octl_rtc_ah_num, i));
  else if (t == 12) Fex_text(name, hvac_unit_name, Fex_pval(hvac_ct_ah_num, i));
  else Fex_ptext(name, octl_name, i);
  // The tag is padded or cut to exactly 16 characters, so the name starts at a fixed distance
  // behind the kind. The dollar sign closes the record.
  std::snprintf(out, size_t(size), "%s%s%-16.16s%s$", digits, kind, tag, name);
}
}  // namespace

int Fex_points(Fex_req& r) {
  if (r.len != 3) return 0;
  uint8_t* d = r.data;
  // first and last count occupied slots, not slot numbers: with slots 1, 4 and 9 in use, the
  // second entry is slot 4. The three request bytes stay at the front of the reply.
  const int t = d[0], first = d[1], last = d[2];
  int pos = 3;
  d[pos] = 0;
  // At most ten entries per page: 1 to 10 passes, 1 to 11 gets an empty text.
  if (last + 1 > first + 10) return pos + 1;
  if (t >= FEX_NTYPES || first < 1 || last + 1 < first) {
    if (t >= FEX_NTYPES) Debug_printf("FEX_POINTS: ntype >= MX_NTYPE\n");
    if (first < 1) Debug_printf("FEX_POINTS: first < 1\n");
    if (last + 1 < first) Debug_printf("FEX_POINTS: last < first\n");
    return pos + 1;
  }
  int ordinal = 0;
  for (int i = 1; i <= List_slots(t); i++) {
    if (!Fex_list_entry(t, i)) continue;
    ++ordinal;
    if (ordinal >= first) {
      char rec[FEX_DATA_MAX];
      Point_record(rec, sizeof rec, t, i);
      const int n = int(std::strlen(rec));
      // A record that would not fit the reply ends the page.
      if (pos + n + 1 > FEX_DATA_MAX) break;
      std::memcpy(d + pos, rec, size_t(n));
      pos += n;
      d[pos] = 0;
    }
    if (ordinal + 1 > last) break;
  }
  return pos + 1;
}

// ---- FEX_VALUES, FEX_INFO -------------------------------------------------------------------------------
int Fex_values(Fex_req& r) {
  // The reply is built apart from the request, whose entries are still being read. A 6-byte
  // request entry yields 4 reply bytes, or 6 when the value is 32 bits wide.
  uint8_t work[FEX_FRAME_SIZE * 2];
  int out = 0;
  const bool debug = Fex_debug();
  // Whole entries only: a trailing partial entry is not read.
  const int count = r.len / 6;
  for (int e = 0; e < count; e++) {
    // Byte 0 is the caller's own and comes back unchanged, bytes 1 to 4 are the point address,
    // byte 5 is the selector.
    const uint8_t* in = r.data + 6 * e;
    Bdpt bp;
    Fex_bdpt_kind(&bp, in + 1);
    // A point that does not resolve gets no reply entry, so the reply can hold fewer entries than
    // the request.
    if (bp.bpidx == 0) continue;
    if (bp.kind == 15) continue;
    if (debug)
      Debug_printf("FEX_VAL  ntype:%d node:%d mod:%d pt:%d\n", bp.kind, Fex_channel(bp), Fex_subaddr(bp), Fex_board(bp));
    const int s = in[5];
    int width;
    const uint32_t v = Fex_table_value(bp, s, &width);
    int status;
    switch (bp.kind) {
      case 2: case 3: case 4: case 11: status = Fex_node_stats(bp) | Bdpt_device_ok(&bp); break;
      case 5: {
        uint8_t rec[64];
        Fex_prec(octl_rtc_current_value, bp.bpidx, rec, sizeof rec);
        // The upper four bits of record byte 20 join the device bits; its low four bits are
        // already served as selectors 16 to 19.
        status = (rec[20] & 0xF0) | Bdpt_device_ok(&bp);
        break;
      }
      case 10: case 12: case 13: status = 0; break;
      case 16: status = Fex_db_value(bp, s) | Bdpt_device_status(&bp, s, 1); break;
      default: status = Bdpt_device_ok(&bp); break;
    }
    if (out + 6 > int(sizeof work)) break;
    work[out++] = in[0];
    if (width == 4) Fex_be32(work + out, v);
    else Fex_be16(work + out, v);
    out += width;
    work[out++] = uint8_t(status);
  }
  if (out > FEX_DATA_MAX) {
    Debug_printf("FEX_VALUES error\n");
    return 0;
  }
  std::memcpy(r.data, work, size_t(out));
  return out;
}

int Fex_info(Fex_req& r) {
  if (r.len != 8) {
    Debug_printf("FEX_INFO length wrong: %d\n", r.len);
    return 0;
  }
  uint8_t* d = r.data;
  Bdpt bp;
  if (!Fex_addressed_point(r, &bp)) return 0;
  switch (bp.kind) {
    // These types are refused with an empty reply, although Fex_table_value knows some of them.
    case 4: case 11: case 13: case 15: case 16: return 0;
    default: break;
  }
  int width;
  const uint32_t v = Fex_table_value(bp, d[7], &width);
  // The eight request bytes stay in front of the answer. The value starts at offset 10, high byte
  // first, so the reply is 12 or 14 bytes long.
  d[8] = bp.bpidx;
  d[9] = uint8_t(Bdpt_device_ok(&bp));
  if (width == 4) Fex_be32(d + 10, v);
  else Fex_be16(d + 10, v);
  return 10 + width;
}
