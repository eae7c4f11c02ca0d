// Get functions of the networked-controller screens: the value and status columns of the lists of
// case, door, rooftop, drive, compressor-module, meter and lighting-panel controllers, the detail
// fields of a door controller, the pack and drive names of the rack screens, and the status block
// the network scan reads from each electronic controller over SNMP.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "control/CONTROL.h"
#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-INT.h"
#include "history/HISTORY.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "Mmi/MMI-VALREG.h"
#include "Mmi/NET-GATEWAY.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"

// Produces what the operator screens show for networked controllers: list columns, detail fields,
// pack and drive names, scan results and SNMP values. The functions take no arguments; they read
// the field being drawn from global_v_fld and the current selection from cur_dim, fetch from the
// database, and leave text or a number in the shared register R(). List columns turn the field's
// row into a node through lists such as list_mmi_bp, list_arg1 and list_count, which must be
// filled before the fields are drawn. Some also change shared state: the selected rack, the field
// itself, or extra_refresh. The table at the end pairs the functions with numeric codes.
uint16_t dcu_ovrds[32] = {};

namespace {

using mmi_valreg::R;
using mmi_valreg::Set_text;
using mmi_valreg::Set_int;
int Row() { return Field_position(global_v_fld); }
const char* Ph(unsigned n) { return Get_phrase(n); }
constexpr const char* UNASSIGNED = "*    ";
constexpr int UNIT_TEMP = 3, UNIT_PERCENT = 5, UNIT_KW = 9;

// The buffer starts as an empty string, so an item for which Get_unit_text writes nothing yields
// empty text.
std::string Item_unit_text(int item) {
  char out[MMI_TEXT_SIZE] = "";
  Get_unit_text(out, item);
  return out;
}
// Takes degrees, not tenths: callers divide a stored word by 10 first, so a word of 385 arrives
// here as 38.5.
double Temp_out(double tenths_f) { return Unit_cnvrt_out_f(tenths_f, DT_F2DEGF); }

// The point of the field's row decoded as a board point of `kind`; 0 when it names no point.
int Point_of_kind(int kind) {
  int r = Row();
  if (r < 1 || r > 600) return 0;
  Bdpt bp;
  // Row r is stored in element r + 1, so row 1 reads element 2.
  Bdpt_decode(&bp, kind, Db_getval(list_mmi_bp, r + 1));
  // A decoded kind of 255 or a zero num counts as unassigned. The 0 returned then tells callers to
  // show the unassigned mark and to skip reads that need a point.
  return bp.kind != 255 && bp.num ? bp.bpidx : 0;
}

// ---- List columns ------------------------------------------------------------------------------------
void Get_M_digital_value() {
  int point = Point_of_kind(global_v_fld->b);
  Mmi_set_kind(R(), MMI_TEXT);
  if (!point) return Set_text(UNASSIGNED);
  Bdpt bp;
  // The index found through the list is decoded again as kind 1, because ekind is needed below to
  // choose the override table.
  Bdpt_decode(&bp, 1, point);
  int legacy = Db_getval(ecio_legacy_iotype);
  bool first = legacy == 1 && bp.ekind < 4;
  // Which table holds the override status depends on the legacy I/O type: type 1 and type 2 each
  // have their own for points with ekind below 4, and the rest use digi_rco_ro_override_status.
  // Status 5 means Remote only when it came from the type 1 table, hence the test on first.
  int q = first ? Db_getval(digi_zoz_ro_override_status, BPINDEX, point)
          : legacy == 2 && bp.ekind < 4 ? Db_getval(digi_cmt_ro_override_status, BPINDEX, point)
                                        : Db_getval(digi_rco_ro_override_status, BPINDEX, point);
  if (first && q == 5) return Set_text(Ph(FPH_Remote));
  int st = Db_getval(digi_override_status, BPINDEX, point);
  // Status 6 or 7 from the selected table wins over the general override status, so a point with q
  // 6 and st 2 shows R, not M. The blank mark keeps the same three-character width as the others.
  const char* mark = q == 6 || q == 7 ? "  R" : st == 3 ? "  S" : st == 1 ? "  L" : st == 2 ? "  M" : "   ";
  std::snprintf(R().text, sizeof R().text, "%s %s", Ph(Db_getval(digi_current_value, BPINDEX, point) ? FPH_On : FPH_Off), mark);
}

void Get_M_analog_value() {
  int point = Point_of_kind(global_v_fld->b);
  Mmi_set_kind(R(), MMI_TEXT);
  if (!point) return Set_text("*      ");
  // The register serves as scratch space: Get_mmi_float loads the point's value into it and
  // Mmi_number takes it out again. This has to happen before the text is written, and the kind is
  // set back to text at the end.
  Get_mmi_float(anlg_current_value, BPINDEX, point);
  double v = Mmi_number(R());
  int vtype = 0;
  int unit = Db_get_units(&vtype, anlg_current_value, BPINDEX, point) & 0xFF;
  bool leak = Db_getval(boot_anlg_pnum, BPINDEX, point) == glob_leak_detect;
  char num[24], units[MMI_TEXT_SIZE] = "";
  // Leak detection points and unit 6 are shown as whole tenths without a decimal point, so 12.3
  // becomes 123, right-aligned in five characters. Other values keep one decimal.
  if (leak || unit == 6) std::snprintf(num, sizeof num, "%5ld", std::lround(v * 10));
  else std::snprintf(num, sizeof num, "%4.1f", v);
  if (unit) Get_unit_text(units, unit);
  char text[MMI_TEXT_SIZE];
  // When b is 3 the unit is printed at its own length; otherwise it is cut or padded to exactly
  // three characters so that the column stays aligned.
  std::snprintf(text, sizeof text, global_v_fld->b == 3 ? "%s%s" : "%s%-3.3s", num, units);
  // Override status 2 adds the M phrase. A text of nine characters or more gets it without the
  // separating blank, to save width; a four-character number with a three-character unit makes
  // seven and keeps the blank.
  if (Db_getval(anlg_override_status, BPINDEX, point) == 2)
    std::snprintf(R().text, sizeof R().text, std::strlen(text) >= 9 ? "%s%s" : "%s %s", text, Ph(FPH_M));
  else Fit_format(R().text, sizeof R().text, "%s  ", text);
  Mmi_set_kind(R(), MMI_TEXT);
}

// "%4.1f%s " of a value with its unit, or the unassigned mark.
void Display_value_with_unit(int point, double v, int unit_item) {
  Mmi_set_kind(R(), MMI_TEXT);
  if (!point) return Set_text(UNASSIGNED);
  // The temporary string from Item_unit_text lives until the end of the full expression, so its
  // c_str() stays valid while snprintf reads it.
  std::snprintf(R().text, sizeof R().text, "%4.1f%s ", v, Item_unit_text(unit_item).c_str());
}
// The database read is skipped when there is no point. The value comes back as a float in degrees,
// so unlike the record words used further down it is not divided by 10.
void Node_temp(int kind) {
  int p = Point_of_kind(kind);
  Display_value_with_unit(p, p ? Unit_cnvrt_out_f(Db_getfval(octl_case_temp, BPINDEX, p), DT_F2DEGF) : 0, UNIT_TEMP);
}
void Get_VQC16x_case_temp() { Node_temp(4); }
void Get_VADE_case_temp() { Node_temp(11); }
void Get_VADE_current_value() {}

// A 16-bit little-endian word of a node record (offset in bytes).
int16_t Word_at(const uint8_t* rec, int offset) { return int16_t(rec[offset] | rec[offset + 1] << 8); }
// Clears the whole buffer first, so node 0 leaves an all-zero record and bytes that are not filled
// read as 0. The size passed must be that of the caller's buffer, as it drives the memset.
void Record(uint8_t* rec, int size, int pnum, int node) {
  std::memset(rec, 0, size_t(size));
  if (node) Db_geta(rec, pnum, BPINDEX, node);
}

void Get_DCU_case_temp() {
  int p = Point_of_kind(13);
  uint8_t rec[DB_MAX_ELEM_SIZE + 1];
  Record(rec, sizeof rec, octl_dc_system_temps, p);
  // The first word is a signed number of tenths: bytes 0x9C 0xFF give 0xFF9C, which is -100, or
  // -10.0 before conversion to the display unit. With no point the zeros are converted too, but
  // the unassigned mark is shown instead.
  Display_value_with_unit(p, Temp_out(Word_at(rec, 0) / 10.0), UNIT_TEMP);
}
void Get_tqc_temp() {
  Mmi_set_kind(R(), MMI_TEXT);
  Set_text("err");
}
void Get_rtc_temp() {
  int p = Point_of_kind(5);
  uint8_t rec[DB_MAX_ELEM_SIZE + 1];
  Record(rec, sizeof rec, octl_rtc_current_value, p);
  // The temperature is the fourth word of this record, at byte 6, again in signed tenths.
  Display_value_with_unit(p, Temp_out(Word_at(rec, 6) / 10.0), UNIT_TEMP);
}
void Get_KWD_value() {
  int p = Point_of_kind(8);
  Display_value_with_unit(p, p ? Db_getval(octl_kwd_output_pct_in, BPINDEX, p) : 0, UNIT_PERCENT);
}
void Get_emon_value() {
  int p = Point_of_kind(6);
  Display_value_with_unit(p, p ? Db_getfval(octl_emon_cur_kw, BPINDEX, p) : 0, UNIT_KW);
}
void Get_bitz_status() {
  int p = Point_of_kind(9);
  Mmi_set_kind(R(), MMI_TEXT);
  if (!p) return Set_text(UNASSIGNED);
  Set_text(Ph(Db_getval(octl_bitz_comp_status, BPINDEX, p) ? FPH_On : FPH_Off));
}
// A panel row shows breaker 1 of the panel the list's init noted for the row (list_arg1): LP
// panels 1..8, CH panels 1..5 (6: no CH panel has the point's address).
void Get_light_panel_state() {
  int r = Row();
  // list_nodetype and list_arg1 are indexed by the row itself, while Point_of_kind reads
  // list_mmi_bp one element further on. The kind has to be known first, because it is what the
  // point is decoded with.
  int kind = r >= 1 && r <= 600 ? Db_getval(list_nodetype, r) : 0;
  int p = Point_of_kind(kind);
  Mmi_set_kind(R(), MMI_TEXT);
  // A nonzero p already proves that the row lies in 1..600, so this read needs no range test of
  // its own.
  int panel = p ? Db_getval(list_arg1, r) : 0;
  int panels = kind == 7 ? 8 : 5;
  if (!p || panel < 1 || panel > panels) return Set_text(UNASSIGNED);
  int on = kind == 7 ? Db_getval(lite_powerlink_state, panel, 1) : Db_getval(lite_cutler_state, panel, 1);
  Set_text(Ph(on ? FPH_On : FPH_Off));
}

// ---- Door controller ---------------------------------------------------------------------------------
int Dcu_node() {
  Bdpt bp;
  // A failed lookup, kind 255 and index 0 are all reported as node 0, which Dcu_online treats as
  // off line and Record turns into a zeroed record.
  if (Db_get_bdpt(&bp, rfdc_addr, DIMLIST, cur_dim) != AOK || bp.kind == 255 || !bp.bpidx) return 0;
  return bp.bpidx;
}
bool Dcu_online(int node) {
  if (!node) return false;
  Bdpt bp;
  Bdpt_decode(&bp, 13, node);
  // The status table is addressed by kind plus one and then by the node's address, not by its
  // board point index; the node is decoded as kind 13 to obtain both.
  return bp.kind != 255 && Db_getval(dbsy_node_status, bp.kind + 1, bp.addr) != 0;
}
int Sg_ct(int pnum) { return Db_getval(pnum, cur_dim[DK_SG], cur_dim[DK_CT]); }
// "N/A" for a word with no value, else "%4.1f" of the tenths in the display unit.
void Temp_word(int16_t w) {
  Mmi_set_kind(R(), MMI_TEXT);
  if (w == NET_NO_VALUE) return Set_text(Ph(FPH_N_A));
  std::snprintf(R().text, sizeof R().text, "%4.1f", Temp_out(w / 10.0));
}

void Get_dcu_dual_str() {
  int aux = Sg_ct(rfdc_aux_refr_control);
  // Control values 1 and 2 select list entry 0 and anything else entry 1. The choice passes
  // through the register: Set_int stores it, Mmi_whole reads it back as the list index, and the
  // phrase then replaces it.
  Set_int(aux == 1 || aux == 2 ? 0 : 1);
  Set_text(Get_list_phrase(LIS_DCU_DUAL, Mmi_whole(R())));
}

// The door controller's status record, with "** " shown until it is read: false (nothing read)
// while the controller is off line.
bool Dcu_status_record(uint8_t (&st)[DB_MAX_ELEM_SIZE + 1]) {
  // The mark also stays in the register after a successful read, until the caller sets a text, so
  // a caller that finds nothing to show leaves it on the screen. The parameter is a reference to
  // the array so that sizeof gives the full buffer size to Record.
  Mmi_set_kind(R(), MMI_TEXT);
  Set_text("** ");
  int node = Dcu_node();
  if (!Dcu_online(node)) return false;
  Record(st, sizeof st, octl_dc_status, node);
  return true;
}

void Get_DCU_stat_str() {
  uint8_t st[DB_MAX_ELEM_SIZE + 1];
  if (!Dcu_status_record(st)) return;
  // Flag n is counted from bit 0 of byte 18, so flag 15 is the top bit of byte 19 and flag 16 the
  // lowest bit of byte 20.
  auto bit = [&st](int n) { return (st[18 + n / 8] >> (n % 8)) & 1; };
  // The order is the priority: the first flag that is set decides the text, and these five win
  // over the cut-in and defrost states tested after them.
  struct { int bit; unsigned phrase; } order[] = {{15, 1416}, {16, 3249}, {4, 1319}, {5, 1317}, {6, 1318}};
  for (auto& o : order)
    if (bit(o.bit)) return Set_text(Ph(o.phrase));
  if (bit(0)) {
    // Cut-in is judged from the outputs. With control type 1 they are the two low bits of byte 25;
    // otherwise they are the seven-bit values in bytes 27 and 28, either of which being nonzero
    // counts. Get_DCU_outpt_val splits the same bytes the same way.
    bool in = Sg_ct(rfdc_control_type) == 1 ? (st[25] & 3) != 0 : (st[27] & 0x7F) || (st[28] & 0x7F);
    return Set_text(Ph(in ? FPH_Cutin : FPH_Cutout));
  }
  if (bit(1)) return Set_text(Ph(FPH_Defrosting));
  if (bit(2)) return Set_text(Ph(FPH_Terminated_Defrost));
  if (bit(3)) return Set_text(Ph(FPH_Start_After_Defrost));
}

void Get_DCU_status() {
  uint8_t st[DB_MAX_ELEM_SIZE + 1];
  if (!Dcu_status_record(st)) return;
  auto bit = [&st](int n) { return (st[18 + n / 8] >> (n % 8)) & 1; };
  // Words are numbered from 1 here, so word 8 occupies bytes 14 and 15.
  auto word = [&st](int n) { return Word_at(st, 2 * (n - 1)); };
  int o = global_v_fld->o;
  bool two = Sg_ct(rfdc_aux_refr_control) == 3;
  // Shows the phrase if either flag is set, and leaves the register as it is if neither is. The
  // digits appear only when rfdc_aux_refr_control is 3: both flags add 12, the second alone adds
  // 2. With other settings the phrase stands alone.
  auto flags = [&](unsigned phrase, int b1, int b2) {
    if (!bit(b1) && !bit(b2)) return;
    std::snprintf(R().text, sizeof R().text, "%s%s%s", Ph(phrase), two && bit(b1) ? "1" : "", two && bit(b2) ? "2" : "");
  };
  switch (o) {
    case 1: Set_text(bit(13) ? "MedT" : "LowT"); break;
    case 2: std::snprintf(R().text, sizeof R().text, "%d", word(8)); break;
    // Fields 3 to 8 map to words 1 to 6, in signed tenths; a word without a value shows as N/A.
    case 3: case 4: case 5: case 6: case 7: case 8: Temp_word(word(o - 2)); break;
    case 9: flags(3125, 7, 8); break;
    case 11: flags(3509, 9, 10); break;
    // The word is split by 60 into two two-digit parts: 135 shows as 02:15.
    case 12: std::snprintf(R().text, sizeof R().text, "%-2.2d:%-2.2d", word(12) / 60, word(12) % 60); break;
    case 13: std::snprintf(R().text, sizeof R().text, "%d", word(13)); break;
    case 16: std::snprintf(R().text, sizeof R().text, "%d", word(9)); break;
    default: break;
  }
}

void Get_DCU_temp_symbol() {
  // Indexed by o from 1, entry 0 being filler: 3 selects word 9 at byte 16, and 9 selects word 3
  // at byte 4. Get_DCU_system_temp holds the same table, and both must change together, or a unit
  // could appear beside an N/A.
  static const int words[] = {0, 1, 2, 9, 10, 5, 6, 7, 8, 3, 4, 11};
  int o = global_v_fld->o;
  Mmi_set_kind(R(), MMI_TEXT);
  Set_text("");
  int node = Dcu_node();
  if (o < 1 || o > 11 || !node) return;
  uint8_t rec[DB_MAX_ELEM_SIZE + 1];
  Record(rec, sizeof rec, octl_dc_system_temps, node);
  if (Word_at(rec, 2 * (words[o] - 1)) != NET_NO_VALUE) Set_text(Item_unit_text(UNIT_TEMP).c_str());
}

void Get_DCU_system_temp() {
  static const int words[] = {0, 1, 2, 9, 10, 5, 6, 7, 8, 3, 4, 11};
  int o = global_v_fld->o;
  uint8_t rec[DB_MAX_ELEM_SIZE + 1];
  Record(rec, sizeof rec, octl_dc_system_temps, Dcu_node());
  // The range test has to come before the table lookup, since words has entries only up to index
  // 11.
  if (o < 1 || o > 11) return Temp_word(NET_NO_VALUE);
  Temp_word(Word_at(rec, 2 * (words[o] - 1)));
}

void Get_DCU_input_val1() {
  int o = global_v_fld->o;
  uint8_t rec[DB_MAX_ELEM_SIZE + 1];
  Record(rec, sizeof rec, octl_dc_input_val1, Dcu_node());
  if (o == 18) {
    const Parm_def* d = Db_parm_def(octl_dc_input_val1);
    // The text occupies the last eight bytes of the element, so its position follows from the
    // defined size: a size of 24 gives bytes 16 to 23. Without a definition, or with a size
    // outside 8..DB_MAX_ELEM_SIZE, bytes 0 to 7 are used, which keeps the copy inside rec. The
    // ninth byte of t stays zero and ends the string.
    int size = d && d->elem_size >= 8 && d->elem_size <= DB_MAX_ELEM_SIZE ? d->elem_size : 8;
    char t[9] = {};
    std::memcpy(t, rec + size - 8, 8);
    Mmi_set_kind(R(), MMI_TEXT);
    return Set_text(t);
  }
  // Unlike the system temperature table this one starts at o = 0, and the second and third inputs
  // are swapped: 1 reads word 3 and 2 reads word 2.
  static const int words[] = {1, 3, 2, 4, 5, 6, 7, 8};
  if (o < 0 || o > 7) return Temp_word(NET_NO_VALUE);
  Temp_word(Word_at(rec, 2 * (words[o] - 1)));
}

void Get_DCU_input_val2() {
  int o = global_v_fld->o;
  uint8_t rec[DB_MAX_ELEM_SIZE + 1];
  Record(rec, sizeof rec, octl_dc_input_val2, Dcu_node());
  Mmi_set_kind(R(), MMI_TEXT);
  // With a nonzero termination type these four inputs are contacts with a byte each, 16 to 19.
  // With type 0 they fall through to the next line and are shown as temperatures.
  if (o >= 12 && o <= 15 && Sg_ct(rfdc_term_type)) return Set_text(Ph(rec[o + 4] ? FPH_Open : FPH_Closed));
  // Values 12 to 15 are folded onto 8 to 11, so both ranges read words at bytes 0, 2, 4 and 6. For
  // example, 13 becomes 9 and reads byte 2.
  if (o >= 8 && o <= 15) return Temp_word(Word_at(rec, 2 * ((o >= 12 ? o - 4 : o) - 8)));
  // The two contacts are stored in the opposite order to the fields: 16 reads byte 21 and 17 reads
  // byte 20.
  if (o == 16 || o == 17) return Set_text(Ph(rec[o == 16 ? 21 : 20] ? FPH_Open : FPH_Closed));
  Set_text("");
}

void Get_DCU_outpt_val() {
  int o = global_v_fld->o;
  uint8_t st[DB_MAX_ELEM_SIZE + 1];
  Record(st, sizeof st, octl_dc_status, Dcu_node());
  Mmi_set_kind(R(), MMI_TEXT);
  // Outputs 0 and 1 are numbers in the low seven bits of bytes 27 and 28 unless the control type
  // is 1, in which case they reach the on/off branch below. Output 5 is a number whatever the
  // type, so it must be tested before that branch.
  if ((o == 0 || o == 1) && Sg_ct(rfdc_control_type) != 1) {
    std::snprintf(R().text, sizeof R().text, "%d", st[o + 27] & 0x7F);
  } else if (o == 5) {
    std::snprintf(R().text, sizeof R().text, "%d", st[29] & 0x7F);
  } else if (o >= 0 && o <= 6) {
    // As o is at most 6 here, the bit always comes from byte 25.
    Set_text(Ph((st[25 + o / 8] >> (o % 8)) & 1 ? FPH_On : FPH_Off));
  } else {
    Set_text("");
  }
}

void Flag_DCU_outpt_ovrd() {
  int flag = 0;
  Dcu_stat_bit(cur_dim[DK_SG], cur_dim[DK_CT], cur_dim[DK_CA], global_v_fld->o, &flag);
  Mmi_set_kind(R(), MMI_TEXT);
  Set_text(flag ? Ph(FPH_OVR) : "");
}

void Get_DCU_service() {
  int o = global_v_fld->o;
  // dcu_ovrds has external linkage and can be filled from other files; 32 is its length, and a
  // value of o outside it shows 0.
  Set_int(o >= 0 && o < 32 ? dcu_ovrds[o] : 0);
}

// A channel's type and offset are read at the address words the panel's puts write them with
// (Set_sensor_type, Put_DCU_Channel_Offset): the circuit of the context, then the channel.
int Dcu_channel() { return Db_getval(rfdc_sensor_channel, LDIMLIST, cur_dim, int(global_v_fld->o)); }
void Get_DCU_channel_offsets() {
  int c = Dcu_channel();
  // Without a channel the field shows a fixed 0.0. The comma operator keeps both assignments of
  // that case under the else, so the lower limit of -32768 is set only there.
  if (c) Get_mmi_float(rfdc_channel_offset, cur_dim[DK_SG], cur_dim[DK_CT], c);
  else Mmi_set_fixed(R(), 0.0), R().min = -32768;
}
void Get_DCU_channel_type() {
  int c = Dcu_channel();
  Set_int(c ? Db_getval(rfdc_sensor_type, cur_dim[DK_SG], cur_dim[DK_CT], c) : 0);
}

// ---- Pack and drive names --------------------------------------------------------------------------
void Pack_name(int sg, bool checked) {
  Mmi_set_kind(R(), MMI_TEXT);
  // Only the list version reports errors: a group outside 1..12 is marked (SG) and a node number
  // above DEV_NODES is marked (OCTL). The cast to void lets the function return straight from
  // snprintf.
  if (checked && (sg < 1 || sg > 12)) return (void)std::snprintf(R().text, sizeof R().text, "%s (SG)", Ph(FPH_Error_1373));
  int node = sg >= 1 && sg <= 12 ? Db_getval(rfgn_pack, sg) : 0;
  if (checked && node > DEV_NODES) return (void)std::snprintf(R().text, sizeof R().text, "%s (OCTL)", Ph(FPH_Error_1373));
  char text[DB_REQ_TEXT] = "";
  // An enabled pack shows its node's description, which is empty if the node number is out of
  // range. A pack that is not enabled shows the text stored in refr_oil_type, or the Controllers
  // phrase when that is empty.
  if (Db_getval(refr_pack_enable, sg)) {
    if (node >= 1 && node <= DEV_NODES) Db_gets(text, octl_description, BPINDEX, node, 1);
    return Set_text(text);
  }
  Db_gets(text, refr_oil_type, sg);
  Set_text(text[0] ? text : Ph(FPH_Controllers));
}
void Get_pack_name() { Pack_name(Rack_physical_index(Row()), true); }
void Get_pack_name_rk() { Pack_name(cur_dim[DK_SG], false); }
void Get_drive_name_rk() {
  Bdpt bp;
  char text[DB_REQ_TEXT] = "";
  if (Db_get_bdpt(&bp, rfgn_drive, DIMLIST, cur_dim) == AOK && bp.kind != 255 && bp.bpidx)
    Db_gets(text, octl_name, BPINDEX, int(bp.bpidx));
  Mmi_set_kind(R(), MMI_TEXT);
  Set_text(text);
}

// ---- Rack configuration --------------------------------------------------------------------------------
// The rack of a rack-list line (five racks a page) becomes the context's rack.
int Line_rack() {
  // Drawing a rack-list line changes the context as a side effect, and the change remains after
  // the call. With page index 1 and o = 2 the argument is 7. Callers treat a result of 0 as no
  // rack.
  cur_dim[DK_RK] = Rack_physical_index(global_v_fld->o + 5 * Get_page_index());
  return cur_dim[DK_RK];
}
void Get_rack_id() {
  int rk = Line_rack();
  char id[DB_REQ_TEXT] = "";
  if (rk) Db_gets(id, refr_racks_id, rk);
  // The field's own phrase is the format and the rack id its argument, so that phrase must take
  // one string. Without a rack the id is empty.
  Format_phrase(R().text, MMI_TEXT_SIZE, global_v_fld->phrase, Mmi_display_language, static_cast<const char*>(id));
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_condenser_config() {
  int rk = Line_rack();
  Mmi_set_whole(R(), rk && Db_getval(rfcd_cond_style, rk) ? 1 : 0);
}
void Get_number_of_sucts() {
  int rk = Line_rack();
  Mmi_set_whole(R(), rk ? Db_getval(refr_num_of_sctn_grps_per_rack, rk) : 0);
}
void Get_pack_optimize_enable() {
  int sg = Rack_physical_index(Row());
  Mmi_set_kind(R(), MMI_TEXT);
  if (sg < 1 || sg > 12) return (void)std::snprintf(R().text, sizeof R().text, "%s (SG)", Ph(FPH_Error_1373));
  Set_text(Get_list_phrase(LIS_NOT_SET_ACTIVE, Db_getval(rfsg_ema_use_suct_float, sg)));
}
void Get_val_and_enab_nav() {
  // The standard get code has to run first, since it loads the register that the division then
  // works on: a stored 250 of this one parameter is divided by 100 to give 2.5.
  Run_get_code(GEF_Get_mmi_fld);
  if (global_v_fld->p == rfsg_max_kelvin_variance) Mmi_divide(R(), 100);
  global_v_fld->N = 1;
}

// ---- Main switch and alarms of a networked device -----------------------------------------------------------
const Device_slot* Context_device_slot() {
  int f = cur_dim[DK_DFILE];
  // The context counts device files from 1 and dev_slots from 0. Callers must test for null, which
  // stands for a file number outside 1..DEV_SLOTS.
  return f >= 1 && f <= DEV_SLOTS ? &dev_slots[f - 1] : nullptr;
}
void Get_vq2_main_switch_name() {
  const Device_slot* d = Context_device_slot();
  Mmi_set_kind(R(), MMI_TEXT);
  if (!d || d->main_switch < 1 || d->main_switch > 300) return Set_text(Ph(FPH_P0267));  // "not cfg"
  // File and switch numbers are stored counting from 1, while Dev_parm_text takes both counting
  // from 0.
  Set_text(Dev_parm_text(cur_dim[DK_DFILE] - 1, d->main_switch - 1));
}
void Get_vq2_main_switch() {
  // The result of the standard get stays in place unless the slot names a main switch in 1..300;
  // only then is it replaced by the device's own value for that parameter.
  Run_get_code(GEF_Get_mmi_fld);
  const Device_slot* d = Context_device_slot();
  if (d && d->main_switch >= 1 && d->main_switch <= 300)
    Mmi_set_whole(R(), Db_getval(octl_generic_value, BPINDEX, int(cur_dim[DK_OCTL]), int(d->main_switch)));
}
void Get_vq2_alarm_name() {
  int node = cur_dim[DK_OCTL], pos = Row();
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  if (node < 1 || node > DEV_NODES || pos < 1) return;
  // The name takes two lookups: the node gives its device file, and the row gives an alarm number
  // from the shared parameter list. Both count from 1 and are lowered by one for Dev_alarm_text.
  // If either is out of range, the text cleared above stays blank.
  int file = Db_getval(octl_generic_file_idx, BPINDEX, node);
  int alarm = Db_getval(octl_generic_param_list, pos);
  if (file >= 1 && file <= DEV_SLOTS && alarm >= 1) Set_text(Dev_alarm_text(file - 1, alarm - 1));
}

// ---- Case monitoring states ---------------------------------------------------------------------------------
// A state that comes or goes re-opens the screen, so that the fields that depend on it follow.
void Note_shown(int32_t* last, int32_t now) {
  if (*last == now) return;
  *last = now;
  extra_refresh = 5;
}
bool Input_configured(int pnum, bool with_case) {
  Bdpt bp;
  int rc = with_case ? Db_get_bdpt(&bp, pnum, cur_dim[DK_SG], cur_dim[DK_CT], cur_dim[DK_CA])
                     : Db_get_bdpt(&bp, pnum, cur_dim[DK_SG], cur_dim[DK_CT]);
  // An input counts as configured only if the lookup succeeds and the kind, index and num are all
  // filled in.
  return rc == AOK && bp.kind != 255 && bp.bpidx && bp.num;
}
// The start value of -1 makes the first draw look like a change. For the case status any state
// other than -1 then asks for a refresh; for the clean status, where only zero against nonzero
// counts, a first value of 0 does and a first value of 1 does not.
int32_t last_case_status = -1, last_clean_status = -1;
void Get_ema_case_status() {
  bool any = Input_configured(rfct_case_temp, true) || Input_configured(rfct_clean_oi, false) ||
             Input_configured(rfct_mon_defr_oi, false) || Input_configured(rfct_mon_digi_oi, false);
  Run_get_code(GEF_Get_mmi_fld);
  // The state is taken from the register before the text is written, as it serves both as the
  // index of the phrase and as the value compared at the end.
  int32_t v = Mmi_whole(R());
  Copy_text(R().text, any ? Get_list_phrase(LIS_EMA_CONTROL_STATES, v) : Ph(FPH_Uncfg), MMI_TEXT_SIZE - 1);
  int inhibit = Db_getval(rfct_mon_pt_alrm_inhibit, cur_dim[DK_SG], cur_dim[DK_CT]);
  // An active inhibit replaces the state text, with a separate phrase for value 2. Note_shown
  // still receives the state, so a change of the inhibit alone does not ask for a refresh.
  if (inhibit) Copy_text(R().text, Ph(inhibit == 2 ? FPH_Inhibit_wait : FPH_Inhibit), MMI_TEXT_SIZE - 1);
  Mmi_set_kind(R(), MMI_TEXT);
  Note_shown(&last_case_status, v);
}
// A state text, with the minutes of its timer beside states that count down.
void State_with_minutes(int32_t v, bool timed) {
  int n = std::snprintf(R().text, sizeof R().text, "%s", Get_list_phrase(LIS_MONITOR_INHIBIT, v));
  // snprintf returns the length the full text would have had, which can exceed the buffer. The
  // test keeps the second write, and the size computed for it, inside the register's text.
  if (timed && n < int(sizeof R().text))
    std::snprintf(R().text + n, sizeof R().text - size_t(n), " %d %s",
                  int(Db_getval(rfct_mmi_disp_timer, cur_dim[DK_SG], cur_dim[DK_CT])), Ph(FPH_min));
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_ema_case_clean_status() {
  int32_t v = Db_getval(rfct_clean_oi_active, cur_dim[DK_SG], cur_dim[DK_CT]);
  Mmi_set_whole(R(), v);
  // States 1 and 4 are shown with the timer, and state 0 shows nothing at all. The inhibit status
  // below differs: it shows a phrase for 0 as well and adds the timer only for state 4.
  if (v) State_with_minutes(v, v == 1 || v == 4);
  else Set_text("");
  // Only a move between zero and nonzero asks for a refresh: 0 to 1 does, 1 to 2 does not.
  if ((last_clean_status != 0) != (v != 0)) extra_refresh = 5;
  last_clean_status = v;
}
void Get_ema_alrm_inhibit_status() {
  int32_t v = Db_getval(rfct_mon_pt_alrm_inhibit, cur_dim[DK_SG], cur_dim[DK_CT]);
  Mmi_set_whole(R(), v);
  State_with_minutes(v, v == 4);
}

// ---- Files, Ethernet and network scan -------------------------------------------------------------------------
void Get_all_filenames() {
  char text[DB_REQ_TEXT] = "";
  // With a nonzero directory location the results are read from column 1; otherwise the column is
  // the number of the current connection.
  int c = Db_getval(octl_dir_location) ? 1 : this_uconn;
  Db_gets(text, octl_dir_result, Row(), c);
  Mmi_set_kind(R(), MMI_TEXT);
  Set_text(text);
}
// Writes a database flag instead of producing a value, so the register is left as it was.
void Ethnet_cfg_screen2() { Gl_putval(1, ethe_cfg_scrn2); }
// "X" for a channel chosen for the rescan (field o 1..4).
void Get_rscn_chan_select() {
  const int o = global_v_fld ? global_v_fld->o : 0;
  Mmi_set_kind(R(), MMI_TEXT);
  Set_text(o >= 1 && o <= 4 && Db_getval(rscn_channel_select, o) ? Ph(FPH_X) : " ");
}
void Get_rscn_node_select() {
  int pos = Row();
  Mmi_set_kind(R(), MMI_TEXT);
  Set_text(pos >= 1 && pos <= 250 && Db_getval(smgt_tqc_select_node, pos) ? Ph(FPH_X) : " ");
}
void Get_rscn_node_ipaddr() {
  int pos = Row();
  Mmi_set_kind(R(), MMI_TEXT);
  if (pos < 1 || pos > 250) return Set_text(Ph(FPH_Not_found));
  uint32_t ip = uint32_t(Db_getval(smgt_tqc_detected_ip, pos, 1));
  if (!ip) return Set_text(Ph(FPH_Not_found));
  char text[MMI_TEXT_SIZE] = "";
  Format_ip_addr(&ip, text);
  // A selected node whose second element is still zero is marked with (?) after its address.
  bool unconfirmed = Db_getval(smgt_tqc_select_node, pos) && !Db_getval(smgt_tqc_detected_ip, pos, 2);
  std::snprintf(R().text, sizeof R().text, unconfirmed ? "%s (?)" : "%s", text);
}
void Get_unknown_node_id() {
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  int pos = Field_position(global_v_fld);
  if (!global_v_fld->o || pos < 1 || pos > Db_getval(list_count) || pos > 600) return;
  uint8_t id[DB_MAX_ELEM_SIZE + 1] = {};
  // The list holds node-table positions counting from 0, hence the added 1 for the database.
  Db_geta(id, ndb_id_string, Db_getval(list_arg1, pos) + 1);
  // The eight bytes printed start at id[1]; byte 0 of the element is not shown.
  std::snprintf(R().text, sizeof R().text, "0x%2.2x%2.2x%2.2x%2.2x%2.2x%2.2x%2.2x%2.2x hex", id[1], id[2], id[3],
                id[4], id[5], id[6], id[7], id[8]);
}
void Get_meter_name() {
  int pos = Field_position(global_v_fld);
  int kind = pos >= 1 ? Db_getval(emon_is_an_emon, pos) : 0;
  // The field itself is rewritten to point at the right parameters before the standard get code
  // runs on it. Kind 6 takes the name from anlg_name through emon_pulse_input; the others take it
  // from octl_name, through emgn_addr for kind 5 and emon_addr for the rest. The change stays in
  // the field after the call.
  global_v_fld->p = uint16_t(kind == 6 ? anlg_name : octl_name);
  global_v_fld->b = uint16_t(kind == 6 ? emon_pulse_input : kind == 5 ? emgn_addr : emon_addr);
  Run_get_code(GEF_Get_mmi_fld);
}

// ---- I/O communication modules, node subnets and the network adapter --------------------------------
// The status record of second-generation I/O controller a: the answer mask (bytes 0..3, least
// significant first), state, state command, error, modules configured and the unknown mark.
struct Vq2_status {
  // Bit j stands for slot j counting from 0, so a mask of 5 means that slots 0 and 2 answered.
  uint32_t answering;
  uint8_t state, command, error, configured;
  bool unknown;
};
Vq2_status Vq2_of(int a) {
  // The record starts zeroed, so an address outside 1..99 gives no answers, no modules and unknown
  // as false.
  uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
  if (a >= 1 && a <= 99) Db_geta(rec, dbsy_vq2_status, a);
  // The fourth byte is made unsigned before the shift by 24, because as a plain int its top bit
  // would land in the sign bit.
  return {uint32_t(rec[0] | rec[1] << 8 | rec[2] << 16 | uint32_t(rec[3]) << 24), rec[6], rec[7], rec[8], rec[10], rec[11] == 0xFF};
}
int Modules_installed(int a) {
  int n = 0;
  // Adds one for each of the nine module positions with a nonzero point count. The range test
  // comes first, so a bad address reads nothing and counts 0.
  for (int j = 1; j <= 9; ++j) n += a >= 1 && a <= 99 && Db_getval(dbsy_point_count_mod, 2, j, a) != 0;
  return n;
}
void Append(const char* fmt, const char* arg) {
  // Continues at the end of the text already in the register, which must therefore be terminated.
  // The remaining size is passed on, so a long row is cut off rather than overrun.
  size_t n = std::strlen(R().text);
  std::snprintf(R().text + n, sizeof R().text - n, fmt, arg);
}

// The controller list holds its count in element 1 and the addresses from element 2 on.
void VQ2_IO_Status() {
  // Counts across pages: on page 2 with 10 fields per page, o = 3 gives k = 13, read from element
  // 14. A row outside the list gives address 0, which shows with zero counts and no slots.
  int k = (page_num - 1) * flds_per_page + global_v_fld->o;
  int a = k >= 1 && k < 600 ? Db_getval(list_arg1, k + 1) : 0;
  Vq2_status st = Vq2_of(a);
  int installed = Modules_installed(a);
  Mmi_set_kind(R(), MMI_TEXT);
  std::snprintf(R().text, sizeof R().text, "%3d  %3d/%-3d ", a, installed, st.configured);
  // The larger of the two counts is used, so that modules that are configured but not installed,
  // or the reverse, still get a mark. The loop stops at 32, the width of the answer mask.
  int slots = installed > st.configured ? installed : st.configured;
  for (int j = 0; j < slots && j < 32; ++j) {
    if (st.unknown) Append("%s", " **");
    else Append(" %s", Ph((st.answering >> j) & 1 ? FPH_OK : FPH_P1370));
  }
}
int Vq2_address() { return Db_getval(list_dim1); }
void VQ2CM_addr_cfg_ins() {
  int a = Vq2_address();
  Mmi_set_kind(R(), MMI_TEXT);
  std::snprintf(R().text, sizeof R().text, "%3d   %d   %d ", a, Modules_installed(a), Vq2_of(a).configured);
}
void VQ2CM_state() { Mmi_set_whole(R(), Vq2_of(Vq2_address()).state); }
void VQ2CM_state_cmd() { Mmi_set_whole(R(), Vq2_of(Vq2_address()).command); }
void VQ2CM_error() { Mmi_set_whole(R(), Vq2_of(Vq2_address()).error); }
void VQ2_Module_Info() {
  // The line is built in a buffer of the history line size and then cut to what the register's
  // text can hold.
  char line[HIST_LINE_SIZE] = "";
  Format_io_board_line(line, Vq2_address(), global_v_fld->o, Db_getval(list_count), 0);
  Mmi_set_kind(R(), MMI_TEXT);
  Copy_text(R().text, line, MMI_TEXT_SIZE - 1);
}

void Get_node_subnet() {
  int o = global_v_fld->o, n = 0;
  int nodes = Db_getval(ndb_no_nodes, 1);
  for (int i = 1; i <= nodes && i <= 255; ++i) {
    int s = Db_getval(ndb_subnet, i);
    // Subnet 15 is counted together with 9: nodes on subnets 1, 9 and 15 give 2 when o is 9.
    n += s == o || (o == 9 && s == 15);
  }
  Mmi_set_whole(R(), n);
}

void Get_mac_address() {
  Mmi_set_kind(R(), MMI_TEXT);
  std::snprintf(R().text, sizeof R().text, "%02X:%02X:%02X:%02X:%02X:%02X", Db_getval(ethe_mac_address, 1),
                Db_getval(ethe_mac_address, 2), Db_getval(ethe_mac_address, 3), Db_getval(ethe_mac_address, 4),
                Db_getval(ethe_mac_address, 5), Db_getval(ethe_mac_address, 6));
}
void Get_mac_address_char() {
  int k = Field_position(global_v_fld) - 1;
  Mmi_set_kind(R(), MMI_TEXT);
  // A position outside the six bytes shows 00.
  std::snprintf(R().text, sizeof R().text, "%02X", k >= 0 && k < 6 ? Db_getval(ethe_mac_address, k + 1) : 0);
}

// ---- IP gateways, I/O interface devices and the network scan ---------------------------------------
constexpr int NODE_ROWS = 600;
std::string Node_text(int pnum, int node) {
  char text[DB_REQ_TEXT] = "";
  // Nodes count from 0 here and elements from 1. A node outside the table gives an empty string,
  // which covers the -1 of Listed_node.
  if (node >= 0 && node < NODE_ROWS) Db_gets(text, pnum, node + 1);
  return text;
}
// The node-table position of the field's list row (count in element 0, rows from element 1);
// -1 past the list.
int Listed_node() {
  int pos = Field_position(global_v_fld);
  if (pos < 1 || pos > Db_getval(list_count) || pos >= NODE_ROWS) return -1;
  // Row 1 is read from element 2. An index at or beyond the node count is refused: with 12 nodes
  // the valid ones are 0 to 11, and a stored 12 gives -1.
  int idx = Db_getval(list_arg1, pos + 1);
  return idx < Db_getval(ndb_no_nodes, 1) ? idx : -1;
}
int Node_count() {
  int n = Db_getval(ndb_no_nodes, 1);
  return n < NODE_ROWS ? n : NODE_ROWS;
}
void Get_gateways() {
  int n = 0;
  // A p of 999 asks for the number of nodes whose model is recognised as a gateway; any other
  // value counts the configured gateway slots, of which four are looked at.
  if (global_v_fld->p == 999) {
    for (int i = 0; i < Node_count(); ++i) n += Gateway_model_type(Node_text(ndb_generic_model_id, i).c_str()) != 0;
  } else {
    for (int u = 1; u <= 4; ++u) n += Db_getval(rscn_ip_gw_addr, u) != 0;
  }
  Mmi_set_whole(R(), n);
}
void Gateway_info() {
  const int idx = Listed_node();
  const int p = global_v_fld->p;
  if (p == 999 || p == dbsy_node_status || p == rscn_ip_gw_bus_quality) {
    int v = 0;
    if (idx >= 0 && p == 999) {
      // Counts the nodes that name this one as their gateway; the reference is a table position
      // counting from 0, so it is compared with idx itself.
      for (int i = 0; i < Node_count(); ++i) v += Db_getval(ndb_gateway, i + 1) == idx;
    } else if (idx >= 0 && p == dbsy_node_status) {
      int a = Db_getval(ndb_addr, idx + 1);
      // Row 17 is kind 16 plus one, the same addressing that Dcu_online uses for the status table.
      v = a >= 1 && a <= 199 ? Db_getval(dbsy_node_status, 17, a) : 0;
    } else if (idx >= 0) {
      // The bus quality of the configured gateway slot with the node's address; 0 without one.
      const int32_t ip = Db_getval(ndb_ip_addr, idx + 1);
      // An unused slot holds 0, so a node without an IP address would match it; the test for
      // nonzero prevents that.
      for (int u = 1; u <= 4; ++u)
        if (ip != 0 && Db_getval(rscn_ip_gw_addr, u) == ip) {
          v = Db_getval(rscn_ip_gw_bus_quality, u);
          break;
        }
    }
    Mmi_set_whole(R(), v);
    return;
  }
  Mmi_set_kind(R(), MMI_TEXT);
  if (idx < 0) return Set_text("");
  const int a = Db_getval(ndb_addr, idx + 1);
  const int type = Gateway_model_type(Node_text(ndb_generic_model_id, idx).c_str());
  // The added zeros guarantee four characters to split: 0123 gives 01.23, 12 gives 12.00 and an
  // empty version gives 00.00.
  const std::string v = Node_text(ndb_generic_model_version, idx) + "0000";
  const int suffix = a >= 1 && a <= 199 ? Db_getval(rscn_ip_gw_sw_suffix, a) : 0;
  char version[8];
  // A suffix outside the printable range is written as a null character, which simply ends the
  // text. The longest result is six characters and its terminator, which fits the eight bytes.
  std::snprintf(version, sizeof version, "%.2s.%.2s%c", v.c_str(), v.c_str() + 2, suffix >= 32 && suffix < 127 ? suffix : '\0');
  std::snprintf(R().text, sizeof R().text, "%3d %-6.6s %-6.6s", a, type == 1 ? Ph(FPH_RA_200) : type == 2 ? Ph(FPH_VI_100) : Ph(FPH_P2696),
                version);
}
void PI_Deivce_info() {
  const int idx = Listed_node();
  Mmi_set_kind(R(), MMI_TEXT);
  if (idx < 0) return Set_text("");
  std::snprintf(R().text, sizeof R().text, "%3d %-8.8s", Db_getval(ndb_addr, idx + 1),
                Node_text(ndb_generic_model_id, idx).c_str());
}
// Packets sent to (1) and received from (2) the listed node's address.
int32_t Udp_count(int which) {
  const int idx = Listed_node();
  const int a = idx >= 0 ? Db_getval(ndb_addr, idx + 1) : 0;
  return a >= 1 && a <= 199 ? Db_getval(rscn_ip_udp_lost, a, which) : 0;
}
void PI_Deivce_info_send() { Mmi_set_whole(R(), Udp_count(1)); }
void PI_Deivce_info_rec() { Mmi_set_whole(R(), Udp_count(2)); }
// Sent minus received: 120 sent and 117 received shows 3. Off the list both counts are 0, and so
// is the result.
void PI_Deivce_info_lost() { Mmi_set_whole(R(), Udp_count(1) - Udp_count(2)); }

void Generic_IO_info() {
  const int idx = Listed_node();
  Mmi_set_kind(R(), MMI_TEXT);
  if (idx < 0) return Set_text("");
  const int a = Db_getval(ndb_addr, idx + 1);
  std::string model = Node_text(ndb_generic_model_id, idx);
  const std::string v = Node_text(ndb_generic_model_version, idx);
  // The device list is searched by model and version joined with an underscore.
  const std::string key = model + "_" + v;
  char version[8];
  std::snprintf(version, sizeof version, "%.2s.%.2s", (v + "0000").c_str(), (v + "0000").c_str() + 2);
  // The description of the device list entry of the key: with the node's device file when the
  // node has a point, else the first entry of the key.
  std::string file;
  bool any_file = true;
  Bdpt gn{};
  Bdpt_from_index(&gn, 16, a);
  if (gn.bpidx != 255 && gn.bpidx != 0) {
    int f = Db_getval(octl_generic_file_idx, BPINDEX, int(gn.bpidx));
    // Once the node has a point, a match must also have the node's file name. If its file number
    // is outside 1..10 the name stays empty, the search is skipped, and the fallback description
    // below is used.
    any_file = false;
    if (f >= 1 && f <= 10) {
      char name[DB_REQ_TEXT] = "";
      Db_gets(name, octl_generic_filename, f);
      file = name;
    }
  }
  std::string description;
  const int entries = Db_getval(octl_generic_devlist_num);
  for (int e = 1; e <= entries && e <= 1000 && (any_file || !file.empty()); ++e) {
    char id[DB_REQ_TEXT] = "", name[DB_REQ_TEXT] = "";
    Db_gets(id, octl_generic_devlist_id, e);
    // Only the first 13 characters count, which is room for a model of eight, the underscore and a
    // version of four; longer ids that differ later still match.
    if (std::strncmp(id, key.c_str(), 13) != 0) continue;
    if (!any_file) {
      Db_gets(name, octl_generic_devlist_filename, e);
      if (file != name) continue;
    }
    Db_gets(name, octl_generic_devlist_name, e);
    description = name;
    break;
  }
  // With no entry found, the description comes from the gateway type of the model, and is the
  // unconfigured phrase if it is not a gateway.
  if (description.empty()) {
    const int type = Gateway_model_type(model.c_str());
    description = Ph(type == 1 ? FPH_P1395 : type == 2 ? FPH_P2705 : FPH_Uncfg);
  }
  // Replaces the displayed model for these two prefixes. It comes last on purpose, because the
  // search key and the gateway test above need the reported model.
  if (model.rfind("VQD-102", 0) == 0 || model.rfind("FC-318", 0) == 0) model = Node_text(ndb_alt_model_id, idx);
  std::snprintf(R().text, sizeof R().text, "%3d  %-8.8s  %-16.16s  %-5.5s", a, model.c_str(), description.c_str(), version);
}

// The gateways of the gateway selection: row o holds the gateway's index (0-based).
int Pi200_gateway() {
  const int o = global_v_fld->o;
  if (o < 1 || o > Db_getval(list_count) || o > 16) return 0;
  // The stored index counts from 0 and the result from 1, which leaves 0 free to mean no gateway;
  // the callers test for it before reading the database.
  const int g = Db_getval(list_arg1, o) + 1;
  return g >= 1 && g <= 16 ? g : 0;
}
void Get_pi200_ip_addr() {
  const int g = Pi200_gateway();
  Mmi_set_kind(R(), MMI_TEXT);
  if (!g) return Set_text("");
  const uint32_t ip = uint32_t(Db_getval(rscn_ip_gw_ndb_ip_addr, g));
  // The highest byte comes first, so 0x0A in the top byte prints as 10 before the first dot. The
  // value is made unsigned so that the shifts do not carry a sign.
  std::snprintf(R().text, sizeof R().text, "%u.%u.%u.%u", ip >> 24, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF, ip & 0xFF);
}
void Get_pi200_model() {
  const int g = Pi200_gateway();
  char text[DB_REQ_TEXT] = "";
  if (g) Db_gets(text, rscn_ip_gw_model_id, g);
  Mmi_set_kind(R(), MMI_TEXT);
  Set_text(text);
}
void Get_pi200_lon_addr() {
  const int g = Pi200_gateway();
  Mmi_set_whole(R(), g ? Db_getval(rscn_ip_gw_ndb_addr, g) : 0);
}
void Get_rscn_PI200_chan_select() {
  const int o = global_v_fld->o;
  Mmi_set_kind(R(), MMI_TEXT);
  Set_text(o >= 1 && o <= 16 && Db_getval(list_arg2, o) ? Ph(FPH_X) : " ");
}
// The progress of the IP scan: installing, scanning a gateway, a device found, or the gateway.
void Get_ip_address() {
  const uint32_t a = uint32_t(Db_getval(rscn_ip_current));
  // One number carries three progress values, a byte each. 0x000302 means device 3 found on
  // gateway 2, and only the device is reported, because the tests below run from the highest byte
  // down.
  const unsigned installing = (a >> 16) & 0xFF, found = (a >> 8) & 0xFF, gateway = a & 0xFF;
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = '\0';
  // Three of these phrases are used as printf formats and must hold exactly one integer
  // conversion. In the found byte 0xFF and 0xFE are special cases and have to be tested before the
  // plain count. If all three parts are 0, the text cleared above stays blank.
  if (installing) std::snprintf(R().text, sizeof R().text, Ph(FPH_P2556), installing);
  else if (found == 0xFF) Set_text(Ph(FPH_P2557));
  else if (found == 0xFE) Set_text("");
  else if (found) std::snprintf(R().text, sizeof R().text, Ph(FPH_P2558), found);
  else if (gateway) std::snprintf(R().text, sizeof R().text, Ph(FPH_P2559), gateway);
}
void Get_display_status() {
  Mmi_set_kind(R(), MMI_TEXT);
  Set_text(Ph(this_uconn == 0xFF ? FPH_Real : FPH_Virtual));
}

// ---- SNMP status block of the electronic controller the detail screen shows --------------------------
int Tqc_address() { return Db_getval(smgt_tqc_lon_address, Db_getval(smgt_tqc_show_idx)); }
// The selected index gives an address, and the address gives the table row. The row counts from 0
// and is negative when not found, so the readers below test it and add 1 for the database.
int Tqc_row() { return Find_tqc_node(Tqc_address()); }
void Tqc_int(int pnum, int item) {
  int r = Tqc_row();
  // A controller that is not found shows 0, which cannot be told apart from a stored 0.
  Mmi_set_whole(R(), r >= 0 ? Db_getval(pnum, r + 1, item) : 0);
}
void Tqc_text(int item) {
  int r = Tqc_row();
  char text[DB_REQ_TEXT] = "";
  if (r >= 0) Db_gets(text, smgt_tqc_nonpnu_str, r + 1, item);
  Mmi_set_kind(R(), MMI_TEXT);
  Set_text(text);
}
void Get_Snmp_tqc_controlID() { Tqc_int(smgt_tqc_nonpnu_int, 5); }
void Get_Snmp_tqc_ip() {
  int r = Tqc_row();
  Mmi_set_kind(R(), MMI_TEXT);
  // Cleared first, so that a controller without a row shows blank; otherwise the address is
  // formatted straight into the register.
  Set_text("");
  if (r < 0) return;
  uint32_t ip = uint32_t(Db_getval(smgt_tqc_nonpnu_rsv, r + 1, 1));
  Format_ip_addr(&ip, R().text);
}
void Get_Snmp_tqc_host() { Tqc_text(2); }
void Get_Snmp_tqc_mac() { Tqc_text(3); }
// Needs no table row: the address of the selected controller is shown even when Find_tqc_node
// finds nothing for it.
void Get_Snmp_tqc_Lon_Addr() { Set_int(Tqc_address()); }
void Get_Snmp_tqc_majv() { Tqc_int(smgt_tqc_nonpnu_int, 1); }
void Get_Snmp_tqc_minv() { Tqc_text(1); }
void Get_Snmp_tqc_odrhead() { Tqc_int(smgt_tqc_nonpnu_rsv, 4); }
void Get_Snmp_tqc_odrtail() { Tqc_int(smgt_tqc_nonpnu_rsv, 2); }
void Get_Snmp_tqc_swv() { Tqc_int(smgt_tqc_nonpnu_rsv, 3); }
void Get_Snmp_tqc_heapTot() { Tqc_int(smgt_tqc_nonpnu_int, 7); }
void Get_Snmp_tqc_heapFree() { Tqc_int(smgt_tqc_nonpnu_int, 8); }
void Get_Snmp_tqc_heapLowWater() { Tqc_int(smgt_tqc_nonpnu_int, 11); }
void Get_Snmp_tqc_netpage_free() { Tqc_int(smgt_tqc_nonpnu_int, 9); }
void Get_Snmp_tqc_netpage_lowwater() { Tqc_int(smgt_tqc_nonpnu_int, 10); }
void Get_Snmp_tqc_num_flash_write() { Tqc_int(smgt_tqc_nonpnu_int, 2); }

// The rows are not in numeric order: they begin at 6398, and 6016 follows later. A search must not
// assume sorted codes.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(6398, Get_rack_id),              MMI_ROW(6399, Get_condenser_config),
    MMI_ROW(6400, Get_number_of_sucts),      MMI_ROW(6439, Get_pack_optimize_enable),
    MMI_ROW(6499, Get_val_and_enab_nav),     MMI_ROW(6414, Get_vq2_main_switch_name),
    MMI_ROW(6415, Get_vq2_main_switch),      MMI_ROW(6416, Get_vq2_alarm_name),
    MMI_ROW(6487, Get_ema_case_status),      MMI_ROW(6488, Get_ema_case_clean_status),
    MMI_ROW(6489, Get_ema_alrm_inhibit_status), MMI_ROW(6417, Get_all_filenames),
    MMI_ROW(6441, Ethnet_cfg_screen2),       MMI_ROW(6419, Get_rscn_node_select),
    MMI_ROW(6418, Get_rscn_chan_select),
    MMI_ROW(6420, Get_rscn_node_ipaddr),     MMI_ROW(6471, Get_unknown_node_id),
    MMI_ROW(6472, Get_meter_name),
    MMI_ROW(6016, Get_M_digital_value),    MMI_ROW(6017, Get_M_analog_value),
    MMI_ROW(6018, Get_VQC16x_case_temp),   MMI_ROW(6019, Get_VADE_current_value),
    MMI_ROW(6021, Get_dcu_dual_str),       MMI_ROW(6022, Get_DCU_stat_str),
    MMI_ROW(6023, Get_DCU_status),         MMI_ROW(6025, Get_DCU_temp_symbol),
    MMI_ROW(6024, Get_DCU_system_temp),    MMI_ROW(6026, Get_DCU_input_val1),
    MMI_ROW(6027, Get_DCU_input_val2),     MMI_ROW(6028, Get_DCU_outpt_val),
    MMI_ROW(6020, Flag_DCU_outpt_ovrd),    MMI_ROW(6254, Get_DCU_service),
    MMI_ROW(6029, Get_DCU_channel_offsets), MMI_ROW(6030, Get_DCU_channel_type),
    MMI_ROW(6031, Get_VADE_case_temp),     MMI_ROW(6032, Get_DCU_case_temp),
    MMI_ROW(6033, Get_tqc_temp),           MMI_ROW(6034, Get_rtc_temp),
    MMI_ROW(6035, Get_KWD_value),          MMI_ROW(6038, Get_light_panel_state),
    MMI_ROW(6036, Get_bitz_status),        MMI_ROW(6037, Get_emon_value),
    MMI_ROW(6323, VQ2_IO_Status),          MMI_ROW(6324, VQ2CM_addr_cfg_ins),
    MMI_ROW(6326, VQ2CM_state),            MMI_ROW(6327, VQ2CM_state_cmd),
    MMI_ROW(6328, VQ2CM_error),            MMI_ROW(6325, VQ2_Module_Info),
    MMI_ROW(6317, Get_node_subnet),        MMI_ROW(6353, Get_mac_address),
    MMI_ROW(6354, Get_mac_address_char),
    MMI_ROW(6411, Get_pack_name),          MMI_ROW(6412, Get_pack_name_rk),
    MMI_ROW(6413, Get_drive_name_rk),
    MMI_ROW(6421, Get_Snmp_tqc_controlID), MMI_ROW(6422, Get_Snmp_tqc_ip),
    MMI_ROW(6423, Get_Snmp_tqc_host),      MMI_ROW(6424, Get_Snmp_tqc_mac),
    MMI_ROW(6425, Get_Snmp_tqc_Lon_Addr),  MMI_ROW(6426, Get_Snmp_tqc_majv),
    MMI_ROW(6427, Get_Snmp_tqc_minv),      MMI_ROW(6428, Get_Snmp_tqc_odrhead),
    MMI_ROW(6429, Get_Snmp_tqc_odrtail),   MMI_ROW(6430, Get_Snmp_tqc_swv),
    MMI_ROW(6431, Get_Snmp_tqc_heapTot),   MMI_ROW(6432, Get_Snmp_tqc_heapFree),
    MMI_ROW(6433, Get_Snmp_tqc_heapLowWater), MMI_ROW(6434, Get_Snmp_tqc_netpage_free),
    MMI_ROW(6435, Get_Snmp_tqc_netpage_lowwater), MMI_ROW(6436, Get_Snmp_tqc_num_flash_write),
    MMI_ROW(6485, Get_gateways),           MMI_ROW(6486, Gateway_info),
    MMI_ROW(6318, PI_Deivce_info),         MMI_ROW(6319, PI_Deivce_info_send),
    MMI_ROW(6320, PI_Deivce_info_rec),     MMI_ROW(6321, PI_Deivce_info_lost),
    MMI_ROW(6322, Generic_IO_info),        MMI_ROW(6352, Get_display_status),
    MMI_ROW(6473, Get_pi200_ip_addr),      MMI_ROW(6474, Get_pi200_model),
    MMI_ROW(6475, Get_pi200_lon_addr),     MMI_ROW(6476, Get_rscn_PI200_chan_select),
    MMI_ROW(6477, Get_ip_address),
};

}  // namespace

// The functions above have internal linkage, so this is how the rest of the program reaches them.
// The count is computed from the array, so a new row needs no other change here.
const Mmi_code_rows Gef_net_rows = {rows, sizeof rows / sizeof rows[0]};
