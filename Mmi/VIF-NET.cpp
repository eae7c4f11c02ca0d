// Conditions of the board-point, network, file and system screens: the point lists of the screen
// (selection rows, variable outputs), the rescan and Ethernet settings, the file transfer
// direction, the alarm-log detail, paging, and the flags this build answers with a constant.
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

namespace {
using mmi_field::Field_o;

using mmi_field::V;
using mmi_field::Clear_page_down;

// ---- Building blocks shared with other families -------------------------------------------------
uint8_t Have_a_bdpt() { return (page_num - 1) * flds_per_page + Field_o() <= bdpt_list_len; }
uint8_t Is_back_door_open() { return back_door_open; }
uint8_t Is_back_door_closed() { return back_door_open == 0; }
// The operator panel's user connection is logged on at the supervisor level (0).
uint8_t Supervisor() { return Db_getval(syst_auth_level, Conn()) == 0; }
}  // namespace

uint8_t RTC_config() { return V(hvac_cntl_mthd) == 2; }
uint8_t RTC_filter_elapse_enabled() { return V(rtc_filter_almstpt_total) != 0; }

namespace {

// ---- Variable outputs of the list (entry k: o, paged) ---------------------------------------------
int Entry_point(int entry) { return Db_getval(list_mmi_bp, entry + 1); }
// Paging is applied only when both the page size and o are nonzero. With 8 fields a page, page
// index 2 and o 3 give entry 19, while o 0 stays 0 on every page.
int K() { return flds_per_page && Field_o() ? Get_page_index() * flds_per_page + Field_o() : Field_o(); }
// Point 0 means no point, so it is rejected before the database is indexed with it.
bool Stepper(int point) { return point && Db_getval(anlg_value_type, BPINDEX, point) == 94; }
// The point number must decode to address class 20 and one of the four channels 25 to 28; point 0
// is refused before decoding.
bool Ao_board(int point) {
  if (!point) return false;
  Bdpt bp;
  Bdpt_decode(&bp, 3, point);
  return bp.ekind == 20 && bp.point >= 25 && bp.point <= 28;  // the module's analog-output channels
}
// Numbers from 11011 up count as assigned. The cast to 16 unsigned bits matters for large ones: a
// value read as -25536 compares as 40000 and not as a negative number.
bool Output_point_assigned(int point) { return uint16_t(Db_getval(dbsy_anlg_vo_bdpt_num, BPINDEX, point)) >= 11011; }
uint8_t VO_is_stepper() { return Stepper(Entry_point(K())); }
uint8_t VO_is_assigned_stepper() { return VO_is_stepper() && Output_point_assigned(Entry_point(K())); }
uint8_t VO_is_stepper_or_AO() { return Ao_board(Entry_point(K())); }
uint8_t VO_is_assigned_stepper_or_AO() { return VO_is_stepper_or_AO() && Output_point_assigned(Entry_point(K())); }
// Works on the entry chosen in list_dim1 and not on the current row, so it gives the same answer
// for every line of the screen. Steppers are excluded.
uint8_t VO_is_AO_module() {
  return Ao_board(Entry_point(Db_getval(list_dim1))) && !VO_is_stepper_module();
}
uint8_t VO_is_AO_module_and_predef() {
  return VO_is_AO_module() && Db_getval(anlg_ao_predef_type, BPINDEX, Entry_point(Db_getval(list_dim1))) == 3;
}
// Board type 0xFF marks an unknown node. The scan stops at the first one, and an empty node table
// answers 0.
uint8_t Unknown_nodes() {
  int n = Db_getval(ndb_no_nodes, 1);
  for (int i = 1; i <= n; ++i)
    if (Db_getval(ndb_board_type, i) == 0xFF) return 1;
  return 0;
}
uint8_t Comtrol_VO_board() { return Db_getval(ecio_legacy_iotype) == 2; }
uint8_t NOT_Comtrol_VO_board() { return !Comtrol_VO_board(); }

// ---- Rescan and Ethernet ----------------------------------------------------------------------------
int Channel(int n) { return Db_getval(rscn_channel_select, n); }
uint8_t Lock_unlock_tqa_display() { return uint8_t(Channel(3)); }
// This and the next condition share channel 3 and divide on I/O type 2, so at most one of the two
// lists is shown.
uint8_t display_modbus_list() { return Channel(3) && Db_getval(ecio_legacy_iotype) != 2; }
uint8_t display_modbus_vurid_list() { return Channel(3) && Db_getval(ecio_legacy_iotype) == 2; }
uint8_t Rescan_show_snmp() { return Channel(2) == 1; }
uint8_t Rescan_show_PI200() { return Channel(4) == 1; }
// Range type 0 selects the subnet fields and 1 the address fields; with any other value, or
// channel 2 not at 1, neither set appears.
uint8_t Rescan_snmp_rang_subnet() { return Rescan_show_snmp() && Db_getval(rscn_snmp_rang_type) == 0; }
uint8_t Rescan_snmp_rang_ip() { return Rescan_show_snmp() && Db_getval(rscn_snmp_rang_type) == 1; }
uint8_t Modem_on_this_unit() { return uint8_t(Db_getval(comm_modem_on_this_unit)); }
uint8_t Not_using_dns() { return Db_getval(ethe_using_dns) == 0; }
uint8_t Not_using_dhcp() { return Db_getval(ethe_using_dhcp) == 0; }
uint8_t Check_nodns_and_master() { return Not_using_dns() && Db_getval(ethe_master) == 1; }
uint8_t Send_alarm_via_email() { return V(comm_ethernet_type) == 0; }
uint8_t Send_alarm_via_email_not() { return V(comm_ethernet_type) != 0; }
uint8_t Use_email_auth() { return uint8_t(Db_getval(acfg_email_use_auth)); }
// A server name is of use only with DNS, so both settings are needed. Support_ntp_srv_ip is the
// exact opposite, which brings back the address field as soon as DNS is switched off.
uint8_t Support_ntp_srv_name() { return Db_getval(ethe_ntp_server_by_name) && Db_getval(ethe_using_dns); }
// Only the unit at address 0 passes, whatever the NTP setting of the others.
uint8_t Support_ntp() { return Db_getval(ethe_ntp) && this_74_addr == 0; }
uint8_t Support_ntp_srv_ip() { return !Support_ntp_srv_name(); }
uint8_t Use_dhcp() { return Db_getval(ethe_using_dhcp) == 1; }
uint8_t Use_dhcp_bkup() { return Db_getval(ethe_using_dhcp) && Db_getval(ethe_reset_on_dhcpfail); }
// Follows the same rule as the NTP server: the name counts only while DNS is in use, otherwise the
// opposite condition holds.
uint8_t SMTP_server_byname() { return Db_getval(ethe_using_dns) && Db_getval(acfg_email_srv_byname); }
uint8_t SMTP_server_NOT_byname() { return !SMTP_server_byname(); }

// ---- Files, alarm log, paging, system -----------------------------------------------------------------
uint8_t File_error() { return uint8_t(Db_getval(syst_file_err, 1)); }
uint8_t Read_file() { return read_write == 0; }
uint8_t Write_file() { return read_write != 0; }
// The chosen alarm is counted from 0 and the log elements from 1, hence the added 1: detail 0
// reads element 1. A clearing time of 0 means not cleared.
uint8_t Alarm_not_cleared() { return Db_getval(alog_secs_cleared, Db_getval(alog_alarm_detail) + 1) == 0; }
uint8_t Ramdisk_alrm_enable() { return Db_getval(alms_ramdisk_full) > 1; }
uint8_t Is_not_main_history_nav() { return !Get_screen_in_history(7743); }
// The level must lie in 0 to 3, so a negative level hides the bar too, as does a grid that fits on
// one page.
uint8_t Show_pagebar() {
  int l = Db_getval(syst_auth_level, Conn());
  return l >= 0 && l <= 3 && Grid_pages() > 1;
}
// The list ends at 66 entries. With 10 fields a page, page 6 covers 60 and has more; page 7
// reaches 70, so the answer is 0 and page-down is cleared as a side effect.
uint8_t Have_more_auth_codes() {
  if (page_num * flds_per_page < 66) return 1;
  Clear_page_down();
  return 0;
}
// True only on the first of two pages; Pages_4 likewise holds on page indexes 0 to 2 and fails on
// the fourth page.
uint8_t Pages_2() { return Get_page_index() == 0; }
uint8_t Pages_4() { return Get_page_index() < 3; }
uint8_t Is_simulator() { return unit_type == 74; }
uint8_t Is_simulator_not() { return unit_type != 74; }
uint8_t Always() { return 1; }

// The device description of the context's slot is one of the maker's second-generation devices.
uint8_t Is_vq2_device() {
  // The context counts slots from 1 and the array from 0. The range check must stay ahead of the
  // indexing, since a context without a device file would otherwise read outside the array.
  int d = cur_dim[DK_DFILE];
  if (d < 1 || d > DEV_SLOTS) return 0;
  // The prefix is accepted anywhere in the identifier, not only at its start.
  return std::strstr(dev_slots[d - 1].device_id, kCaseCtrlPrefix) != nullptr;
}
// On the generic node's sensor (screen number 802) and input (803) import screens: the imported
// point of the line has a network address.
uint8_t Have_a_gn_bdpt() {
  // The screen number decides both which import list is read and which address table is consulted,
  // so the two choices below must agree.
  int number = Mmi_screen_hdr.number;
  if (number != 802 && number != 803) return 0;
  int point = Db_getval(number == 802 ? octl_generic_si_bdpt : octl_generic_oi_bdpt, cur_dim[DK_OCTL], K());
  if (!point) return 0;
  int32_t address = 0;
  Db_geti(&address, number == 802 ? dbsy_anlg_si_bdpt_num : dbsy_digi_oi_bdpt_num, BPINDEX, point);
  // Both 0 and 65500 mean no address; Collect_invalid skips the same two values.
  return address != 65500 && address != 0;
}
// The generic node imports a sensor value into the line's import slot.
uint8_t Generic_bdpt() {
  // Two lists are checked for the same row: the import slot must be filled and the selection must
  // reach that far.
  int k = Get_page_index() * flds_per_page + Field_o();
  return Db_getval(octl_generic_si_bdpt, cur_dim[DK_OCTL], k) != 0 && Have_a_bdpt();
}
uint8_t Never() { return 0; }

// ---- Calculated points --------------------------------------------------------------------------------
constexpr int STYLE_RECEIVE_ONOFF = 35, STYLE_RECEIVE_VALUE = 45;  // points received, not computed
// A context outside 1 to CALC_POINTS yields units 0, which the conditions below treat as an
// unconfigured point.
int Calc_units() { int c = cur_dim[DK_CALPT]; return c >= 1 && c <= CALC_POINTS ? Db_getval(cal_formula_units, c) : 0; }
uint8_t Have_cal_formula_units() { return Calc_units() != 0; }
uint8_t Have_cal_formula_units_not_rcv() {
  int style = Db_getval(cal_formula_style, cur_dim[DK_CALPT]);
  return Calc_units() && style != STYLE_RECEIVE_ONOFF && style != STYLE_RECEIVE_VALUE;
}
// A point is free when its units are 0, and the first free one among 96 settles the answer. When
// edit_denied_phrase is 4, the answer is 0 without a search.
uint8_t Unused_calc_points() {
  if (edit_denied_phrase == 4) return 0;
  for (int c = 1; c <= 96; ++c)
    if (!Db_getval(cal_formula_units, c)) return 1;
  return 0;
}

// ---- Analog points of the list -------------------------------------------------------------------------
uint8_t Mis_vo_digi_override() { return V(mis_vo_digi_override_point) != 0; }
uint8_t Anal_man() {
  if (!Have_a_bdpt()) return 0;
  // The index counts from 0, so o 0 on the first page gives -1, which the next test rejects before
  // any list is read.
  int k = Get_page_index() * flds_per_page + Field_o() - 1;
  if (k < 0) return 0;
  // This one screen takes its points from list_bpindex, whose elements start at 1; every other
  // screen uses the selection list below. Status 2 is the value that counts as manual in both.
  if (Screen_code_of(current_screen.screen) == SCN_11_0313)
    return k < 600 && Db_getval(anlg_override_status, BPINDEX, Db_getval(list_bpindex, k + 1)) == 2;
  if (k >= bdpt_list_len) return 0;
  const Selection_entry& e = bdpt_list[k];
  // An entry marked as context-dependent takes its indexes from local_dim; otherwise it carries
  // its own three. Using the wrong set would read the status of another point.
  int v = e.context ? Db_getval(anlg_override_status, e.pnum, DIMLIST, local_dim)
                    : Db_getval(anlg_override_status, e.pnum, e.i1, e.i2, e.i3);
  return v == 2;
}
// The row test is repeated so that an empty row answers false here as well as in Anal_man, and
// neither text appears on it.
uint8_t Anal_man_not() { return Have_a_bdpt() && !Anal_man(); }
int Conversion_units() { return Db_getval(mis_conv_dbunits, LDIMLIST, cur_dim, Field_o()); }
uint8_t ppm_and_num_conv() { return Eval_cond_code(VIF_Number_of_misc_conv) && Conversion_units() == 6; }
uint8_t ppm_and_num_conv_not() { return Eval_cond_code(VIF_Number_of_misc_conv) && Conversion_units() != 6; }
// Only the low byte of the check result decides; higher bits are ignored. Without a current field
// the answer is false.
uint8_t Sensor_configged() {
  return global_v_fld && (Db_checkbp(global_v_fld->b, LDIMLIST, cur_dim, Field_o()) & 0xFF) != 0;
}

}  // namespace

// Points addressed on networked I/O modules of a type that cannot carry them: sensor inputs on
// boards 21..25 and on/off inputs on boards 5..9 of a module whose type text reads "00" or " ".
static bool Module_type_blank(const Bdpt& bp) {
  // The module index is counted from 0, while the type texts are read from element 1, hence m + 1
  // below.
  int m = Db_getval(ndb_rco_module_index, bp.addr, bp.module);
  uint8_t text[DB_MAX_ELEM_SIZE + 1] = {};
  // A failed read answers false, so a point is not reported as invalid merely because the type
  // text could not be fetched.
  if (Db_geta(text, ndb_rco_mdidx_type_string, m + 1) != AOK) return false;
  // Two characters are packed with the first in the high byte: two '0' characters give 0x3030, and
  // a zero byte followed by a space gives 0x0020.
  int two = text[1] << 8 | text[2];
  return two == 0x0020 || two == 0x3030;
}
// A sensor input (kind 2) or on/off input (kind 0) on a networked I/O module (address class 20)
// beyond the channels a module of blank or "00" type carries: above 20, respectively 4.
bool Io_module_point_invalid(int kind, uint32_t number) {
  // Sensor inputs cover channels 17 to 25, of which 21 to 25 are in question; on/off inputs cover
  // 1 to 9, of which 5 to 9 are. Sensor channel 19 is therefore never invalid, while 22 depends on
  // the module's type text.
  const int first_board = kind == 2 ? 17 : 1, last_channel = kind == 2 ? 20 : 4;
  Bdpt bp;
  Bdpt_decode_num(&bp, kind, number);
  if (bp.ekind != 20 || bp.point < first_board || bp.point > first_board + 8) return false;
  // The channel is compared first, so the type text is read from the database only for the high
  // channels.
  return bp.point > last_channel && Module_type_blank(bp);
}

namespace {
// Element 1 of the list holds the count and the entries follow from element 2. The result tells
// whether this call added at least one.
int Collect_invalid(int kind, int numbers, int list) {
  int found = 0;
  for (int i = 1; i <= 255; ++i) {
    // The mask keeps 16 bits, so a number read as negative still matches the 65500 test and
    // decodes properly.
    uint32_t num = uint32_t(Db_getval(numbers, BPINDEX, i)) & 0xFFFF;
    if (num == 0 || num == 65500 || !Io_module_point_invalid(kind, num)) continue;
    int n = Db_getval(list, 1) + 1;
    // The last entry accepted is number 599, which goes to element 600; a further one ends the
    // scan.
    if (n >= 600) break;
    // What is stored is the point's index i, not its address number. The first find goes to
    // element 2, and then the count becomes 1.
    Gl_putval(i, list, n + 1);
    Gl_putval(n, list, 1);
    found = 1;
  }
  return found;
}
uint8_t check_invalid_io_setup() {
  // Resetting the counts is enough to empty both lists, as old entries beyond the count are
  // overwritten later. Entry_point also reads list_mmi_bp, so evaluating this condition replaces
  // what the variable-output conditions see.
  Gl_putval(0, list_bpindex, 1);
  Gl_putval(0, list_mmi_bp, 1);
  // Each collection runs in its own statement. Joined directly by ||, a faulty sensor input would
  // keep the on/off list from being filled.
  int a = Collect_invalid(2, dbsy_anlg_si_bdpt_num, list_mmi_bp);
  int d = Collect_invalid(0, dbsy_digi_oi_bdpt_num, list_bpindex);
  return a || d;
}

// ---- Files ------------------------------------------------------------------------------------------------
bool Remote_directory() { return Db_getval(octl_dir_location) != 0; }
// The result count is kept per connection only for a local directory on unit type 82; all other
// cases, and one screen in particular, use element 1. On a row past the last entry, page-down is
// cleared as well.
uint8_t Number_of_directory_entries() {
  int u = 1;
  if (unit_type == 82 && !Remote_directory()) u = this_uconn;
  if (Screen_code_of(current_screen.screen) == SCN_09_0355) u = 1;
  bool more = Get_page_index() * flds_per_page + Field_o() <= Db_getval(octl_dir_result_num, u);
  if (!more) Clear_page_down();
  return more;
}
// A real controller is refused first, so the test for type 74 below can only pass for one that is
// not real.
uint8_t Allow_path() {
  if (Eval_cond_code(VIF_Is_real_74)) return 0;  // a real controller
  return unit_type == 74 || !Remote_directory();
}
// The entry count is tested last on purpose of order: its side effect on page-down then happens
// only when unit type and directory location already match.
uint8_t Is_82_and_remote() { return unit_type == 82 && Remote_directory() && Number_of_directory_entries(); }
uint8_t Is_82_and_local() { return unit_type == 82 && !Remote_directory() && Number_of_directory_entries(); }
uint8_t Is_74_and_local() { return unit_type == 74 && Number_of_directory_entries(); }

// ---- Alarm log, RAM disk, languages, build ------------------------------------------------------------------
// A cleared alarm that was acknowledged but not cleared by hand: the first true answer re-opens the
// screen once so that the clear button takes the cursor.
uint8_t Alarm_not_cleared_backdoor_open() {
  int d = Db_getval(alog_alarm_detail) + 1;
  bool on = Db_getval(alog_acknowledge, d) && Db_getval(alog_secs_cleared, d) && !Db_getval(alog_secs_man_cleared, d);
  // The flag limits the refresh request to one; without it, each evaluation would ask for another.
  // It is left set when the answer later turns false.
  if (on && !clearBtnHasFocus) {
    clearBtnHasFocus = 1;
    extra_refresh = 5;
  }
  return on;
}
uint8_t Ramdisk_getting_full() {
  // Elements 8 and 9 hold the size and the free space. A size of 0 is excluded before the
  // division; with size 2000, 150 free is 7.5 percent and passes, while 200 free is exactly 10 and
  // does not.
  int32_t size = Db_getval(syst_740_hardware_info, 8), free_space = Db_getval(syst_740_hardware_info, 9);
  return size != 0 && float(free_space) * 100.0f / float(size) < 10.0f;
}
// Fields of the n-th enabled language (the first row of a screen without a parameter is a heading).
uint8_t Lang_enabled() {
  // On a screen without a parameter, rows 1 and 2 both stand for the first language, because the
  // heading takes row 1. With languages 1, 3 and 4 enabled, n 2 is met at position 3 and n 4 is
  // never met.
  int n = Field_o();
  if (global_v_fld && global_v_fld->p == 0 && n > 1) --n;
  if (n < 1) return 0;
  int seen = 0;
  for (int pos = 1; pos <= 15; ++pos)
    if (Db_getval(syst_lang_enabl, pos) == 1 && ++seen == n) return 1;
  return 0;
}
uint8_t Sram_language_enabled() {
  // The display language counts from 0 and the enable flags from 1, so languages 0 to 14 map to
  // elements 1 to 15, and anything higher is refused.
  return Mmi_display_language < 15 && Db_getval(syst_lang_enabl, Mmi_display_language + 1) != 0;
}
uint8_t Is_not_build_option_0() {
  int32_t option = Db_getval(syst_740_hardware_info, 1);
  // Both 0 and 0xFF count as no build option.
  return option != 0 && option != 0xFF;
}
uint8_t No_factory_app() {
  char version[DB_REQ_TEXT] = "";
  Db_gets(version, syst_factory_app_version);
  return Eval_cond_code(VIF_Is_real_74_or_82) && version[0] == '\0';
}

// The row's point has an I/O communication alarm that acts (levels 2..4).
bool Io_comm_alarm_acts() {
  const int32_t level = Bdpt_action_of_selection();
  return level >= 2 && level <= 4;
}
// Level 0 or 1 falls to the second condition of this pair; a row without a point gets neither.
uint8_t Have_bdpt_io_comm_alrm_enabled() { return Have_a_bdpt() && Io_comm_alarm_acts(); }
uint8_t Have_bdpt_io_comm_alrm_not_enabled() { return Have_a_bdpt() && !Io_comm_alarm_acts(); }

// Code_row takes an explicit name, which lets one function serve several codes, as Never and
// Always do for the constant flags at the end.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(5783, Have_bdpt_io_comm_alrm_enabled), MMI_ROW(5784, Have_bdpt_io_comm_alrm_not_enabled),
    MMI_ROW(5737, Generic_bdpt),
    MMI_ROW(5492, Have_cal_formula_units), MMI_ROW(5493, Have_cal_formula_units_not_rcv),
    MMI_ROW(5494, Unused_calc_points),     MMI_ROW(5560, Mis_vo_digi_override),
    MMI_ROW(5594, Anal_man),               MMI_ROW(5593, Anal_man_not),
    MMI_ROW(5716, ppm_and_num_conv),       MMI_ROW(5717, ppm_and_num_conv_not),
    MMI_ROW(5718, Sensor_configged),       MMI_ROW(5857, check_invalid_io_setup),
    MMI_ROW(5679, Number_of_directory_entries), MMI_ROW(5719, Allow_path),
    MMI_ROW(5720, Is_82_and_remote),       MMI_ROW(5721, Is_82_and_local),
    MMI_ROW(5722, Is_74_and_local),        MMI_ROW(5658, Alarm_not_cleared_backdoor_open),
    MMI_ROW(5870, Ramdisk_getting_full),   MMI_ROW(5910, Lang_enabled),
    MMI_ROW(5911, Sram_language_enabled),  MMI_ROW(5852, Is_not_build_option_0),
    MMI_ROW(5920, No_factory_app),
    MMI_ROW(4798, Have_a_bdpt),            MMI_ROW(5678, Is_vq2_device),
    MMI_ROW(5738, Have_a_gn_bdpt),
    MMI_ROW(5068, Is_back_door_open),      MMI_ROW(5069, Is_back_door_closed),
    MMI_ROW(5035, Supervisor),             MMI_ROW(5228, RTC_config),
    MMI_ROW(5485, RTC_filter_elapse_enabled), MMI_ROW(5621, VO_is_stepper_module),
    MMI_ROW(5617, VO_is_stepper),          MMI_ROW(5618, VO_is_assigned_stepper),
    MMI_ROW(5619, VO_is_stepper_or_AO),    MMI_ROW(5620, VO_is_assigned_stepper_or_AO),
    MMI_ROW(5622, VO_is_AO_module),        MMI_ROW(5623, VO_is_AO_module_and_predef),
    MMI_ROW(5771, Unknown_nodes),          MMI_ROW(5913, Comtrol_VO_board),
    MMI_ROW(5914, NOT_Comtrol_VO_board),   MMI_ROW(5706, Lock_unlock_tqa_display),
    MMI_ROW(5707, display_modbus_list),    MMI_ROW(5708, display_modbus_vurid_list),
    MMI_ROW(5684, Rescan_show_snmp),       Code_row(5685, Rescan_show_snmp, "Rescan_show_snmp_only"),
    MMI_ROW(5686, Rescan_show_PI200),      MMI_ROW(5687, Rescan_snmp_rang_subnet),
    MMI_ROW(5688, Rescan_snmp_rang_ip),    MMI_ROW(5518, Modem_on_this_unit),
    MMI_ROW(5631, Not_using_dns),          MMI_ROW(5632, Not_using_dhcp),
    MMI_ROW(5633, Check_nodns_and_master), MMI_ROW(5642, Send_alarm_via_email),
    MMI_ROW(5643, Send_alarm_via_email_not), MMI_ROW(5644, Use_email_auth),
    MMI_ROW(5713, Support_ntp),            MMI_ROW(5714, Support_ntp_srv_ip),
    MMI_ROW(5715, Support_ntp_srv_name),   MMI_ROW(5735, Use_dhcp),
    MMI_ROW(5736, Use_dhcp_bkup),          MMI_ROW(5769, SMTP_server_byname),
    MMI_ROW(5770, SMTP_server_NOT_byname), MMI_ROW(5683, File_error),
    MMI_ROW(5745, Read_file),              MMI_ROW(5746, Write_file),
    MMI_ROW(5657, Alarm_not_cleared),      MMI_ROW(5875, Ramdisk_alrm_enable),
    MMI_ROW(5525, Is_not_main_history_nav), MMI_ROW(5662, Show_pagebar),
    MMI_ROW(5530, Have_more_auth_codes),   MMI_ROW(5772, Pages_2),
    MMI_ROW(5773, Pages_4),                MMI_ROW(5637, Is_simulator),
    MMI_ROW(5638, Is_simulator_not),
    // Flags this build answers with a constant.
    Code_row(5497, Never, "DEGMsensorHasChannel"), Code_row(5498, Never, "VADEChannelBeenAssigned"),
    Code_row(5519, Never, "Is_real_74_with_modem"), Code_row(5523, Never, "VADE_lineup_control"),
    Code_row(5634, Never, "Check_virtual_display"), Code_row(5645, Never, "Need_silence"),
    Code_row(5663, Always, "Is_not_logger"),        Code_row(5664, Never, "Is_logger"),
    Code_row(5681, Always, "EMA_config"),           Code_row(5682, Never, "EMA_config_not"),
    Code_row(5689, Never, "Rescan_show_io_only"),   Code_row(5690, Always, "Rescan_show_channels"),
    Code_row(5826, Always, "Need_alarm_routing_pagedown"),
    Code_row(5916, Never, "NOT_EMA_config_and_Alarm_logger"),
};
}  // namespace

// The stepper module of the point list's chosen entry (list_dim1).
uint8_t VO_is_stepper_module() { return Stepper(Entry_point(Db_getval(list_dim1))); }

// Hands the private table out with a count taken from its size, so added rows are included without
// further change.
const Mmi_code_rows Vif_net_rows = {rows, sizeof rows / sizeof rows[0]};
