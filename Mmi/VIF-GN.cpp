// Conditions of the generic-node screens: which line of a node's parameter list shows which kind
// of value, the alarm lines, the commands and status fields a device description supports, the
// device kinds of the context's slot, and whether a circuit, pack, drive, unit or meter has a
// generic address.
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "alarms/ALARMS.h"

namespace {
using mmi_field::Field_o;

// k: o, or the page's position of o when the screen pages.
int K() { return flds_per_page && Field_o() ? Get_page_index() * flds_per_page + Field_o() : Field_o(); }
// Page index counts from 0: with 10 fields per page, field 3 of page index 2 is position 23. It
// differs from K for field 0, where K gives 0 and this gives the page's offset.
int Paged_o() { return Get_page_index() * flds_per_page + Field_o(); }
// Slot index 0..9 of the context's DFILE, -1 outside 1..10.
int Dfile_slot() {
  // The dimension counts from 1 and dev_slots from 0; the range check keeps a stray dimension from
  // becoming an array index.
  int d = cur_dim[DK_DFILE];
  return d >= 1 && d <= DEV_SLOTS ? d - 1 : -1;
}
// Slot index of the context's networked controller, -1 none.
int Node_slot() {
  // Two steps lead to the slot: the controller number gives a file index, and that gives the slot.
  // A controller whose file index is 3 yields 2. The controller is range-checked before it is used
  // as a database index.
  int c = cur_dim[DK_OCTL];
  int f = c >= 1 && c <= DEV_NODES ? Db_getval(octl_generic_file_idx, BPINDEX, c) : 0;
  return f >= 1 && f <= DEV_SLOTS ? f - 1 : -1;
}
using mmi_field::Clear_page_down;

// ---- Parameter lists ------------------------------------------------------------------------------
uint8_t Number_of_params() { return Paged_o() <= Db_getval(octl_generic_num_param_list); }
// The same test as Number_of_params, but the first line past the end also cancels page-down. With
// 25 parameters and 10 fields per page, field 6 of the third page is position 26 and stops paging
// there.
uint8_t Number_of_generic_parameters() {
  if (Number_of_params()) return 1;
  Clear_page_down();
  return 0;
}
// Holds for empty lines on the pages after the first. It goes through
// Number_of_generic_parameters, so evaluating it can cancel page-down too.
uint8_t Not_Number_of_generic_parameters() { return !Number_of_generic_parameters() && Get_page_index() != 0; }
// The list line's device parameter index 0..299, -1 without slot or line.
int Line_parm(int* slot) {
  *slot = Dfile_slot();
  // The slot is written before any check, so a caller may index dev_slots with it just when the
  // returned parameter is not negative.
  if (*slot < 0) return -1;
  int k = K();
  int p = k >= 1 && k <= 500 ? Db_getval(octl_generic_param_list, k) : 0;
  return p >= 1 && p <= DEV_PARMS ? p - 1 : -1;
}
uint8_t Is_this_generic_lparam() {
  int s;
  int p = Line_parm(&s);
  // The p >= 0 test must come first, since both s and p may be -1 and would then index outside the
  // arrays.
  return p >= 0 && Number_of_params() && dev_slots[s].dyn_list[p] != 0;
}
// A parameter with a dyn_list entry is turned away whatever its letter, which keeps the list kind
// apart from the F and B kinds.
uint8_t Letter_is(char letter) {
  int s;
  int p = Line_parm(&s);
  return p >= 0 && Number_of_params() && !Is_this_generic_lparam() && char(dev_slots[s].vq2type[p]) == letter;
}
uint8_t Is_this_generic_fparam() { return Letter_is('F'); }
uint8_t Is_this_generic_bparam() { return Letter_is('B'); }
uint8_t Is_this_generic_iparam() {
  int s;
  if (Line_parm(&s) < 0) return 0;
  // The remaining kind: any parameter that is not a list and whose letter is neither F nor B lands
  // here, so each valid line matches exactly one of the four kinds.
  return Number_of_params() && !Is_this_generic_fparam() && !Is_this_generic_lparam() && !Is_this_generic_bparam();
}
uint8_t Is_not_generic_lparam() {
  int s;
  int p = Line_parm(&s);
  // Not a plain negation of Is_this_generic_lparam: a line without a parameter makes both false.
  return p >= 0 && Number_of_params() && dev_slots[s].dyn_list[p] == 0;
}

// ---- Alarms of the context's controller ------------------------------------------------------------
uint8_t Number_of_generic_alarms() {
  int s = Node_slot();
  // A context without a slot is treated like a line past the last alarm, so page-down is cancelled
  // then as well.
  if (s >= 0 && Paged_o() <= dev_slots[s].num_alarm) return 1;
  Clear_page_down();
  return 0;
}
uint8_t Gn_alarm_select() {
  int s = Node_slot();
  // More than 150 is needed: 150 alarms give 0 and 151 give 1. The slot test comes first, so
  // without a slot the parameter check and its effect on page-down are skipped.
  return s >= 0 && Number_of_generic_parameters() && dev_slots[s].num_alarm > 150;
}
int Alarm_level() {
  int a = Gn_alarm_slot_of_selection();
  // The alarm slot counts from 0 and the database index from 1. The -1 for no alarm lies below
  // every level the callers accept.
  return a < 0 ? -1 : Db_getval(almg_generic_vq2, cur_dim[DK_OCTL], a + 1);
}
uint8_t Gn_alrm_allowed() { return Gn_alarm_slot_of_selection() >= 0; }
uint8_t Gn_alrm_enabled() {
  int l = Alarm_level();
  return l == 2 || l == 3 || l == 4;
}
// An alarm is selected but its level is outside 2 to 4, for example 0 or 1.
uint8_t Gn_alrm_allowed_disabled() { return Gn_alrm_allowed() && !Gn_alrm_enabled(); }
// Level -1 fails the comparison, so there is no separate test that an alarm is selected. This and
// the next condition split the same alarms by the S5 setting.
uint8_t Gn_alrm_allowed_and_S5_action() { return Alarm_level() > 1 && Db_getval(acfg_use_s5_extra_action) != 0; }
uint8_t Gn_alrm_allowed_not_S5_action() { return Alarm_level() > 1 && Db_getval(acfg_use_s5_extra_action) == 0; }

// ---- Functions a controller's description supports -------------------------------------------------
uint8_t Supports(uint16_t Dev_special::*role) {
  int s = Node_slot();
  return s >= 0 && dev_slots[s].sp.*role != 0;
}
uint8_t Support_defrost_off() { return Supports(&Dev_special::defrost_off); }
uint8_t Support_defrost() { return Supports(&Dev_special::defrost); }
uint8_t Support_light() { return Supports(&Dev_special::light); }
uint8_t Support_cleaning() { return Supports(&Dev_special::clean_ctrl); }
uint8_t Support_nightsb() { return Supports(&Dev_special::nightsb); }
uint8_t Support_shutdown() { return Supports(&Dev_special::shutdown); }
uint8_t Support_status_nsb() { return Supports(&Dev_special::status_nsb); }
uint8_t Support_status_fan() { return Supports(&Dev_special::status_fan); }
uint8_t Support_status_ash() { return Supports(&Dev_special::status_ash); }
uint8_t Support_status_light() { return Supports(&Dev_special::status_light); }
uint8_t Support_status_door() { return Supports(&Dev_special::status_door); }
uint8_t Support_schedule() {
  int s = Node_slot();
  // Matches part of the name, so a model with text before or after this string is left out too.
  return s >= 0 && !std::strstr(dev_slots[s].model_name, "RVX310-517");
}
uint8_t Support_main_switch() {
  int s = Node_slot();
  // Lies outside the sp record, so Supports cannot read it.
  return s >= 0 && dev_slots[s].main_switch != 0;
}
uint8_t Generic_device_mismatch() { return uint8_t(Db_getval(octl_generic_mismatch, BPINDEX, cur_dim[DK_OCTL])); }
uint8_t Num_of_devices() {
  if (Paged_o() <= Db_getval(octl_generic_devlist_num)) return 1;
  Clear_page_down();
  return 0;
}
// Asks whether the list has any entry at all, regardless of page and field.
uint8_t Device_lst() { return Db_getval(octl_generic_devlist_num) != 0; }

// ---- Device kinds of the context's slot --------------------------------------------------------------
uint8_t Slot_test(int (*test)(int)) {
  int s = Dfile_slot();
  // The tests take slot numbers from 1, hence the + 1 on the index. Without a slot the test is not
  // called and the answer is 0.
  return s >= 0 && test(s + 1);
}
uint8_t Distech_device() { return Slot_test(Is_distech_slot); }
uint8_t Distech_DT0012xx_device() { return Slot_test(Is_distech_DT0012xx_slot); }
uint8_t Distech_DT000Axx_device() { return Slot_test(Is_distech_DT000Axx_slot); }
uint8_t Munters_device() { return Slot_test(Is_munters_slot); }
uint8_t CarrierUPC_device() { return Slot_test(Is_carrier_slot); }
// As a negation it is also true when the context has no slot; the other Not_ device conditions
// behave the same way.
uint8_t Not_CarrierUPC_device() { return !CarrierUPC_device(); }
uint8_t Lennox_device() { return Slot_test(Is_lennox_slot); }
uint8_t Lennox_010x_device() { return Slot_test(Is_lennox_010x_slot); }
uint8_t Lennox_020x_device() { return Slot_test(Is_lennox_020x_slot); }
uint8_t Not_lennox_device() { return !Lennox_device(); }
uint8_t Not_lennox_and_CarrierUPC_device() { return !Lennox_device() && !CarrierUPC_device(); }
uint8_t Lennox_or_Munters_device() { return Munters_device() || Lennox_device(); }
uint8_t vqd_device() { return Slot_test(Is_drive_slot); }
uint8_t Not_vqd_device() { return !vqd_device(); }

// ---- Generic addresses -------------------------------------------------------------------------------
uint8_t Valid_addr(int pnum) {
  Bdpt bp;
  Db_get_bdpt(&bp, pnum, DIMLIST, cur_dim);
  // Both parts must hold: a point of kind 255 or an address of 0 counts as no address.
  return bp.kind != 255 && bp.addr != 0;
}
uint8_t Have_a_valid_evap_addr() { return Valid_addr(rfgn_addr); }
uint8_t Have_a_valid_pack_addr() { return Valid_addr(rfgn_pack); }
uint8_t Have_a_valid_drive_addr() { return Valid_addr(rfgn_drive); }
uint8_t Have_a_valid_hvac_addr() { return Valid_addr(hvgn_addr); }
uint8_t Have_a_valid_gn_meter_addr() { return Valid_addr(emgn_addr); }
uint8_t Number_of_generic_cases() {
  return Paged_o() <= Db_getval(rfgn_num_of_gn_in_circ, cur_dim[DK_SG], cur_dim[DK_CT]);
}
// Callers may use the node's file index as a slot number from 1 once this has returned true.
bool Has_slot(int node) {
  int f = node >= 1 && node <= DEV_NODES ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  return f >= 1 && f <= DEV_SLOTS;
}
// The screen decides which address is examined: the pack, the HVAC unit, the meter, or by default
// one of the circuit's case addresses.
uint8_t Valid_generic_file() {
  auto node = [](int pnum) { return Db_getval(pnum, DIMLIST, cur_dim); };
  switch (Screen_code_of(current_screen.screen)) {
    case SCN_01_1200: return Has_slot(node(rfgn_pack));
    case GN_SCREEN_HVAC_DEVICE: return Has_slot(node(hvgn_addr));
    case SCN_12_0500: {
      int b = node(emgn_addr);
      // Has_slot runs first so that the file index is known to be in range before it selects a
      // category.
      return Has_slot(b) && Db_getval(octl_generic_category, Db_getval(octl_generic_file_idx, BPINDEX, b), 2) != 0;
    }
    case GN_SCREEN_METER_GENERIC:
    case SCN_12_0507: return Has_slot(node(emgn_addr));
    default: {
      int k = Paged_o();
      // A circuit's addresses are read for positions 1 to 4, so a later page or field is refused
      // before the lookup.
      if (k < 1 || k > 4) return 0;
      return Has_slot(Db_getval(rfgn_addr, cur_dim[DK_SG], cur_dim[DK_CT], k)) && Number_of_generic_cases();
    }
  }
}
uint8_t Is_multi_evap_controller() { return uint8_t(Db_getval(rfgn_is_multi_evap, cur_dim[DK_SG], cur_dim[DK_CT])); }
uint8_t Is_not_multi_evap_controller() { return !Is_multi_evap_controller(); }
uint8_t Number_of_gn_evap_cases() {
  // Folds the field number into groups of four: field 5 becomes 1, and field 8, whose remainder is
  // 0, becomes 4.
  int c = Field_o() % 4;
  if (c == 0) c = 4;
  int b = Db_getval(rfgn_addr, DIMLIST, cur_dim);
  if (!Has_slot(b)) return 0;
  Device_slot& w = dev_slots[Db_getval(octl_generic_file_idx, BPINDEX, b) - 1];
  int m = Sp_max_cases(w);
  // A device that takes at most one case keeps its maximum without its count being read.
  int v = m;
  if (m > 1) {
    int n = Sp_num_of_cases_idx(w);
    // Gn_value takes both numbers from 0. If the description names no valid count parameter, the
    // count is 0 and no case line is shown.
    int32_t have = n >= 1 && n <= DEV_PARMS ? Gn_value(b - 1, n - 1) : 0;
    // The reported count is capped by the device's maximum: 6 reported with a maximum of 4 shows
    // four lines, and 3 reported shows three.
    v = have < m ? have : m;
  }
  return v >= c;
}

// A case controller's section needs a name unless its device has sections and no section is chosen.
uint8_t Need_sect_name() {
  int b = Db_getval(rfgn_addr, DIMLIST, cur_dim);
  if (!Has_slot(b)) return 0;
  int f = Db_getval(octl_generic_file_idx, BPINDEX, b);
  // Just the lowest bit is tested, so a category value of 3 has sections and 2 does not.
  bool sections = (Db_getval(octl_generic_category, f, 2) & 1) != 0;
  return !(sections && cur_dim[DK_SECT] == 0);
}

// ---- HVAC units run by another maker's networked controller -----------------------------------------------
constexpr int ITEM_STAGES_COOL = 404, ITEM_STAGES_HEAT = 405;
// The controller of the unit's generic address (0 none) and its values by device parameter.
int Unit_controller() {
  Bdpt bp;
  // A failed lookup and a point of kind 255 both end as 0, which the functions below read as no
  // controller.
  if (Db_get_bdpt(&bp, hvgn_addr, cur_dim[DK_AH]) != AOK || bp.kind == 255) return 0;
  return bp.bpidx;
}
int32_t Unit_value(int n) {
  int b = Unit_controller();
  // A missing controller, a parameter number out of range and a stored 0 all come back as 0. A
  // condition that is true on 0 must therefore ask for the controller separately.
  return b && n >= 1 && n <= DEV_PARMS ? Db_getval(octl_generic_value, BPINDEX, b, n) : 0;
}
bool Unit_has_controller() { return Unit_controller() != 0; }
bool Value_set(int n) { return Unit_has_controller() && Unit_value(n) != 0; }
// The number of stages of one kind the unit's device reports, against o - first.
bool Stages_at_least(int item, int first, bool more_than_one) {
  int b = Unit_controller();
  int f = b ? Db_getval(octl_generic_file_idx, BPINDEX, b) : 0;
  if (f < 1 || f > DEV_SLOTS) return false;
  // The item is first translated to this device's own parameter number. If that is out of range,
  // Unit_value gives 0 stages.
  int32_t v = Unit_value(Dev_specific_item(f - 1, item));
  // With first = 5 and 2 stages, fields up to 7 pass, so field 6 stands for stage 1 and field 7
  // for stage 2. With more_than_one set, the field and first play no part.
  return more_than_one ? v > 1 : v >= Field_o() - first;
}

uint8_t Munter_fault() {
  // Any one of parameters 30 to 35 being non-zero is enough.
  for (int n = 30; n <= 35; ++n)
    if (Value_set(n)) return 1;
  return 0;
}
// Zero means on, so the controller test is essential: without it a unit lacking a controller would
// read 0 and appear on.
uint8_t Munter_afs_on() { return Unit_has_controller() && Unit_value(29) == 0; }
uint8_t Munter_afs_off() { return Value_set(29); }
uint8_t Number_of_cooling_stages_Mun() { return Stages_at_least(ITEM_STAGES_COOL, 5, false); }
uint8_t Number_of_heating_stages_Mun() {
  // The heating lines start at different places: stage 1 is field 7 on screen 1070 and field 14
  // elsewhere.
  return Stages_at_least(ITEM_STAGES_HEAT, Mmi_screen_hdr.number == 1070 ? 6 : 13, false);
}
// Four alternative lines for statuses 0 to 3: status 1 shows field 2 and hides the other three.
uint8_t Shutdown_Mun() { return Field_o() >= 1 && Field_o() <= 4 && Db_getval(hvac_status, cur_dim[DK_AH]) == Field_o() - 1; }
uint8_t Two_cooling_stages_Distech() { return Stages_at_least(ITEM_STAGES_COOL, 0, true); }
uint8_t Two_heating_stages_Distech() { return Stages_at_least(ITEM_STAGES_HEAT, 0, true); }
uint8_t lennox_VAV_info() { return Value_set(70); }
uint8_t lennox_dehumid_info() { return Value_set(71); }
uint8_t lennox_co2_info() { return Value_set(72); }
uint8_t lennox_sec_heat_info() { return Value_set(73); }
uint8_t lennox_exh_fan_info() { return Value_set(74); }
uint8_t lennox_supply_fan() { return Unit_has_controller() && Unit_value(28) >= 2; }
uint8_t Lennox_econ_enabled() {
  bool on = Value_set(75);
  // The next page is written either way, so a disabled economizer also removes an earlier target.
  // Lennox_econ_enabled_status makes the same test without touching the page.
  Mmi_screen_hdr.next_page = on ? SCN_02_1073 : 0;
  return on;
}
uint8_t Lennox_econ_enabled_status() { return Value_set(75); }
uint8_t Lennox_econ_temp_lockout() { return Value_set(77); }
uint8_t Lennox_econ_dew_lockout() { return Value_set(80); }
// Parameter 77 is also read by Lennox_econ_temp_lockout: the numbers belong to the device, so they
// are not interchangeable between makes.
uint8_t Carrier_UPC_PE_info() { return Value_set(77); }
uint8_t Carrier_UPC_IAQ_info() { return Value_set(81); }
uint8_t Carrier_UPC_Econ_info() { return Value_set(60); }
uint8_t Carrier_UPC_HMZR_info() { return Value_set(67); }
uint8_t Carrier_UPC_Fan_info() { return Value_set(86); }
uint8_t Carrier_UPC_RAT_info() { return Value_set(85); }
uint8_t Carrier_UPC_Heat_info() {
  if (!Value_set(84)) return 0;
  int32_t v = Unit_value(84);
  // A value of 1 shows field 17 alone, and 2 shows both 17 and 18. Other fields and other values
  // show nothing.
  return Field_o() == 17 ? v == 1 || v == 2 : Field_o() == 18 ? v == 2 : 0;
}
uint8_t Carrier_UPC_circuits_info() {
  if (!Unit_has_controller()) return 0;
  int32_t v = Unit_value(82);
  switch (Field_o()) {
    // The first group appears for 2 or 3 and the second for 3 alone: value 2 shows fields 5 and 8
    // but not 6 or 9.
    case 5: case 8: case 11: case 14: case 22: case 23: return v == 2 || v == 3;
    case 6: case 9: case 12: case 15: case 24: case 25: return v == 3;
    default: return 0;
  }
}
uint8_t Carrier_UPC_comp_info() { return Unit_has_controller() && Unit_value(83) == 2; }

// ---- Monitoring and imported inputs of generic nodes ---------------------------------------------
// The monitoring point lines: entry 1 of the point list an analog input, entries 2..4 digital
// inputs; shown unless the input is hosted by a generic node (whose own lines show it instead).
uint8_t Monitor_gn_bdpt() {
  const int o = Field_o();
  if (o < 1 || o > 4) return 0;
  Bdpt bp{};
  // Field 1 reads list element 2 and is decoded with 2; fields 2 to 4 read elements 3 to 5 and are
  // decoded with 0.
  Bdpt_decode(&bp, o == 1 ? 2 : 0, Db_getval(list_mmi_bp, o + 1));
  if (bp.ekind == 21) return 0;
  // Hides a digital line whose decoded kind is 255 when the current field shows a digital value.
  // The pointer is tested before it is read, so without a current field the line stays.
  if (o > 1 && bp.ekind == 255 && global_v_fld && global_v_fld->p == digi_value_type) return 0;
  return 1;
}
// Also true for fields outside 1 to 4, which Monitor_gn_bdpt refuses.
uint8_t Monitor_gn_bdpt_not() { return !Monitor_gn_bdpt(); }
// Line k of a unit's or meter's imported inputs holds a point: the context's controller is looked
// up among the HVAC units' and then the meters' generic addresses.
uint8_t Import_point(int pnum) {
  const int c = cur_dim[DK_OCTL];
  if (c < 1 || c > DEV_NODES) return 0;
  Bdpt bp{};
  int b = 0;
  // The search stops at the first usable match, so an HVAC unit takes precedence over a meter with
  // the same controller. An index of 255 counts as none and lets the search continue.
  for (int ah = 1; ah <= 25 && !b; ++ah)
    if (Db_getval(hvgn_addr, ah) == c && Db_get_bdpt(&bp, hvgn_addr, ah) == AOK) b = bp.bpidx == 255 ? 0 : bp.bpidx;
  for (int em = 1; em <= 80 && !b; ++em)
    if (Db_getval(emgn_addr, em) == c && Db_get_bdpt(&bp, emgn_addr, em) == AOK) b = bp.bpidx == 255 ? 0 : bp.bpidx;
  const int k = K();
  // The point is looked up by the board index found above, not by the controller number. Lines
  // outside 1 to 16 are refused before the read.
  return b && k >= 1 && k <= 16 && Db_getval(pnum, b, k) != 0;
}
uint8_t gn_import_si_point() { return Import_point(octl_generic_si_bdpt); }
uint8_t gn_import_oi_point() { return Import_point(octl_generic_oi_bdpt); }
// The alarm shown in detail is a generic node's device alarm.
uint8_t Have_a_generic_alarm() {
  // The stored detail position counts from 0 and the lookup table from 1. The definition may be
  // null, so it is tested before use.
  const Alarm_def_rec* d = Alarm_def_of(Db_getval(alog_lookup, Db_getval(alog_alarm_detail) + 1));
  return d && d->level_pnum == almg_generic_vq2;
}
// A section line of a multi-evaporator controller: o within the sections the device reports.
uint8_t Show_this_multi_evap_section() {
  int multi = 0;
  int n = Get_num_evap_sections(cur_dim[DK_SG] - 1, cur_dim[DK_CT] - 1, &multi);
  // With 3 sections reported, fields 1 to 3 show. A controller not flagged as multi-evaporator
  // shows none, whatever its count.
  return n > 0 && multi == 1 && Field_o() <= n;
}

// The codes are grouped by subject and not sorted, so a search through this table cannot rely on
// their order.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(5677, Need_sect_name),
    MMI_ROW(5747, Munter_fault),              MMI_ROW(5760, Munter_afs_on),
    MMI_ROW(5761, Munter_afs_off),            MMI_ROW(5762, Number_of_cooling_stages_Mun),
    MMI_ROW(5763, Number_of_heating_stages_Mun), MMI_ROW(5764, Shutdown_Mun),
    MMI_ROW(5765, Two_cooling_stages_Distech), MMI_ROW(5766, Two_heating_stages_Distech),
    MMI_ROW(5830, lennox_VAV_info),           MMI_ROW(5831, lennox_dehumid_info),
    MMI_ROW(5832, lennox_co2_info),           MMI_ROW(5833, lennox_sec_heat_info),
    MMI_ROW(5834, lennox_exh_fan_info),       MMI_ROW(5838, lennox_supply_fan),
    MMI_ROW(5858, Lennox_econ_enabled),       MMI_ROW(5859, Lennox_econ_enabled_status),
    MMI_ROW(5860, Lennox_econ_temp_lockout),  MMI_ROW(5861, Lennox_econ_dew_lockout),
    MMI_ROW(5841, Carrier_UPC_PE_info),       MMI_ROW(5842, Carrier_UPC_IAQ_info),
    MMI_ROW(5843, Carrier_UPC_Econ_info),     MMI_ROW(5844, Carrier_UPC_HMZR_info),
    MMI_ROW(5845, Carrier_UPC_Fan_info),      MMI_ROW(5846, Carrier_UPC_RAT_info),
    MMI_ROW(5847, Carrier_UPC_Heat_info),     MMI_ROW(5848, Carrier_UPC_circuits_info),
    MMI_ROW(5849, Carrier_UPC_comp_info),
    MMI_ROW(5646, Number_of_params),             MMI_ROW(5647, Number_of_generic_parameters),
    MMI_ROW(5648, Not_Number_of_generic_parameters), MMI_ROW(5649, Is_this_generic_iparam),
    MMI_ROW(5650, Is_this_generic_fparam),       MMI_ROW(5651, Is_this_generic_bparam),
    MMI_ROW(5652, Is_this_generic_lparam),       MMI_ROW(5653, Is_not_generic_lparam),
    MMI_ROW(5655, Number_of_generic_alarms),     MMI_ROW(5733, Gn_alarm_select),
    MMI_ROW(5730, Gn_alrm_allowed),              MMI_ROW(5731, Gn_alrm_enabled),
    MMI_ROW(5732, Gn_alrm_allowed_disabled),     MMI_ROW(5816, Gn_alrm_allowed_and_S5_action),
    MMI_ROW(5817, Gn_alrm_allowed_not_S5_action), MMI_ROW(5691, Support_defrost_off),
    MMI_ROW(5692, Support_defrost),              MMI_ROW(5693, Support_light),
    MMI_ROW(5694, Support_cleaning),             MMI_ROW(5695, Support_nightsb),
    MMI_ROW(5696, Support_schedule),             MMI_ROW(5697, Support_shutdown),
    MMI_ROW(5698, Support_status_nsb),           MMI_ROW(5699, Support_status_fan),
    MMI_ROW(5700, Support_status_ash),           MMI_ROW(5701, Support_status_light),
    MMI_ROW(5702, Support_status_door),          MMI_ROW(5703, Support_main_switch),
    MMI_ROW(5710, Generic_device_mismatch),      MMI_ROW(5723, Num_of_devices),
    MMI_ROW(5734, Device_lst),                   MMI_ROW(5748, Distech_device),
    MMI_ROW(5767, Distech_DT0012xx_device),      MMI_ROW(5768, Distech_DT000Axx_device),
    MMI_ROW(5749, Munters_device),               MMI_ROW(5750, CarrierUPC_device),
    MMI_ROW(5751, Not_CarrierUPC_device),        MMI_ROW(5752, Lennox_device),
    MMI_ROW(5753, Lennox_010x_device),           MMI_ROW(5754, Lennox_020x_device),
    MMI_ROW(5755, Not_lennox_device),            MMI_ROW(5756, Not_lennox_and_CarrierUPC_device),
    MMI_ROW(5757, Lennox_or_Munters_device),     MMI_ROW(5758, vqd_device),
    MMI_ROW(5759, Not_vqd_device),               MMI_ROW(5739, Have_a_valid_evap_addr),
    MMI_ROW(5740, Have_a_valid_pack_addr),       MMI_ROW(5741, Have_a_valid_drive_addr),
    MMI_ROW(5742, Have_a_valid_hvac_addr),       MMI_ROW(5743, Have_a_valid_gn_meter_addr),
    MMI_ROW(5654, Number_of_generic_cases),      MMI_ROW(5656, Valid_generic_file),
    MMI_ROW(5659, Is_multi_evap_controller),     MMI_ROW(5660, Is_not_multi_evap_controller),
    MMI_ROW(5680, Number_of_gn_evap_cases),
    MMI_ROW(5774, Monitor_gn_bdpt),              MMI_ROW(5775, Monitor_gn_bdpt_not),
    MMI_ROW(5839, gn_import_si_point),           MMI_ROW(5840, gn_import_oi_point),
    MMI_ROW(5744, Have_a_generic_alarm),         MMI_ROW(5661, Show_this_multi_evap_section),
};
}  // namespace

const Mmi_code_rows Vif_gn_rows = {rows, sizeof rows / sizeof rows[0]};
