// Page and exit functions: what must happen once when a screen or popup is left: the page-down
// target redirected or cancelled, the page offset of the next list, per-visit flags cleared, a
// pending change committed, a warning before unsaved network settings are lost.
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

// Functions bound to number codes that act on shared state as a screen is left. One group picks
// the following screen by writing through Next_page(), judging by the configuration of the rack or
// other object in cur_dim, and may move page_offset along. Another passes news to other code
// through global flags or database elements, clearing a change flag once it is reported. The rest
// compare edited settings with those in use, copy a selection into the database, or shift the
// history start time between screens.
extern uint8_t stepParmChngd;
uint8_t clearBtnHasFocus = 0;
uint8_t yoko_msg = 0;
uint8_t dcu_first = 0;
uint8_t AoPredefParmChngd = 0;
uint8_t exited_generic_config = 1;
uint8_t send_rescan_msg = 0;
// An entry of 0xFF is free. Since the array starts as zeros and 0 counts as an address, it must be
// filled before Snmp_select_exit runs.
uint8_t cfg_snmps[162];
uint8_t update_vq2_now = 0;

namespace {
using mmi_field::Screen_code;

using mmi_field::Next_page;
int Rack() { return cur_dim[DK_RK]; }

void Clear_page_offset() { page_offset = 0; }
void Clear_page_num() { page_num = 0; }
// Lists work out their own page as page_num - page_offset, so this restarts their count: left at
// page 3, a list shown as page 4 sees itself as page 1.
void Set_page_offset() { page_offset = page_num; }
void CancelClearBtnFocus() { clearBtnHasFocus = 0; }

void Setup_heat_cfg_pg_2() {
  if (Db_getval(hvac_cntl_mthd, DIMLIST, cur_dim) == 3) {
    // With method 3 and no schedules the target is left alone, not cleared, and the offset below
    // still moves if that target is nonzero.
    if (Db_getval(hvht_nsetbk_num_of_scheds, DIMLIST, cur_dim)) Next_page() = SCN_02_1017;
  } else if (Have_any_heating()) {
    int aux = Db_getval(hvht_aux_type, DIMLIST, cur_dim);
    Next_page() = aux == 2 || aux == 3 ? SCN_02_1018 : SCN_02_1016;
  } else {
    Next_page() = 0;
  }
  if (Next_page()) page_offset = page_num;
}

void Set_next_cond_cfg_page() {
  // Read ahead of the chain because both the air-cooled and the evaporative branch need it; there
  // it outranks the target mode.
  bool fan_cutin = Db_getval(rfcd_fan_style, Rack()) == 1 && Ctrl_method_cutin_cutout();
  if (Condenser_water_cooled()) Next_page() = SCN_01_1055;
  else if (Condenser_by_average() && Screen_code() != SCN_01_1021) Next_page() = SCN_01_1021;
  else if (Condenser_air_cooled())
    Next_page() = fan_cutin ? SCN_01_1033 : Db_getval(rfcd_target_mode, Rack()) == 1 ? SCN_01_1036 : SCN_01_1034;
  else if (Condenser_evaporative()) Next_page() = fan_cutin ? SCN_01_1033 : SCN_01_1037;
  else Next_page() = 0;
}

void Set_next_exhaustfan_cfg_page() {
  Next_page() = Db_getval(rffn_target_mode, DIMLIST, cur_dim) == 1 ? SCN_01_1347 : SCN_01_1334;
}

void Handle_if_rack_deleted() {
  // Index 0 means no rack is selected; a rack without suction groups is taken as deleted.
  if (cur_dim[DK_RK] == 0 || Db_getval(refr_num_of_sctn_grps_per_rack, DIMLIST, cur_dim) != 0) return;
  // The name has to be blanked before the index is zeroed, because the write finds its rack
  // through cur_dim.
  Gl_puts("", refr_racks_id, DIMLIST, cur_dim);
  cur_dim[DK_RK] = 0;
  Reset_screen_stack();
}

// Remembers which screen led to SCN_10_0100, so that leaving it can reverse the right shift.
uint16_t stats_opened_from = 0;
void Adjust_hist_start_secs() {
  static const int32_t rates[12] = {0, 5, 30, 60, 120, 600, 1800, 3600, 10800, 21600, 43200, 86400};
  int rate = Db_getval(hist_disp_display_rate);
  // A rate outside 1 to 11 gives an interval of 0 seconds, which leaves only the whole-day part of
  // any shift.
  int32_t R = rate >= 1 && rate <= 11 ? rates[rate] : 0;
  int32_t N = Db_getval(hist_disp_graph_num_of_samples);
  unsigned link = global_v_fld ? global_v_fld->link : 0;
  int32_t d = 0;
  switch (Screen_code()) {
    case SCN_10_0501:
      if (key_pressed != 21) return;
      // Shifts keep the time of the last sample fixed between a 12-row list, an N-sample graph and
      // a one-day span. At R = 1800 the list ends 19800 s after its start, so the start moves by
      // 19800 - 86400 = -66600 s; the way back adds 66600.
      if (link == SCN_10_0100) d = 11 * R - 86400, stats_opened_from = SCN_10_0501;
      else if (link == SCN_10_0502) d = (12 - N) * R;
      else return;
      break;
    case SCN_10_0502:
      if (key_pressed == 21 && link == SCN_10_0100) d = (N - 1) * R - 86400, stats_opened_from = SCN_10_0502;
      else d = (N - 12) * R;
      break;
    case SCN_10_0100:
      // The graph's shift is undone only for key 16 with the graph as origin; otherwise the list's
      // shift is undone.
      d = key_pressed == 16 && stats_opened_from == SCN_10_0502 ? 86400 - (N - 1) * R : 86400 - 11 * R;
      break;
    default:
      return;
  }
  // Reached only when a case chose a shift; the early returns leave the start time unwritten.
  Gl_putval(Db_getval(hist_disp_start_time) + d, hist_disp_start_time);
}

void Update_rtc_eeprom() {
  Bdpt bp;
  Db_get_bdpt(&bp, rtc_addr, DIMLIST, cur_dim);
  uint8_t payload[OCTL_MAX_PAYLOAD];
  int len = Append_octl_long(payload, 0, 5, 163, 1);
  // The destination carries this_74_addr in its high byte and the address of the point read from
  // rtc_addr in its low byte; the source is packed the same way from this_unit_addr and MMIT.
  Send_task_msg(static_cast<uint16_t>(this_74_addr << 8 | bp.addr), payload, static_cast<uint8_t>(len),
                static_cast<uint16_t>(this_unit_addr << 8 | MMIT), FC_NODE_RT, 0, 2);
}

void Clear_Seasons_4_auth() {
  Gl_putval(0, hvac_s4_auth_ok, Conn());
  page_offset = page_num;
}
void Comm_toggle() { Gl_putval(0, comm_toggle); }
void Clear_yoko_msg() { yoko_msg = 0; }
void Clear_dcu_first() { dcu_first = 0; }
void Set_dcu_screen() {
  // The mask binds before the choice, so the low byte of the count decides.
  Next_page() = Db_getval(rfdm_num_of_defr, DIMLIST, cur_dim) & 0xFF ? SCN_01_1092 : SCN_01_1094;
}
void Skip_cond_fan_page() {
  // When neither test holds, the target stays as it was, unlike in Set_next_cond_cfg_page, which
  // ends by clearing it.
  if (Db_getval(rfcd_fan_style, Rack()) == 1 && Ctrl_method_cutin_cutout()) Next_page() = SCN_01_1020;
  else if (Db_getval(rfcd_target_mode, Rack()) == 1) Next_page() = SCN_01_1047;
}
void ChkForStepParmChng() {
  if (!stepParmChngd) return;
  // list_dim1 gives the position in list_mmi_bp, and the value found there is what gets reported.
  // Clearing the flag afterwards makes one change report once.
  Gl_putval(Db_getval(list_mmi_bp, Db_getval(list_dim1)), anlg_step_bpx_chngd, 1);
  stepParmChngd = 0;
}
void ChkForAoPredefParmChng() {
  if (!AoPredefParmChngd) return;
  Gl_putval(Db_getval(list_mmi_bp, Db_getval(list_dim1)), anlg_ao_predef_chngd, 1);
  AoPredefParmChngd = 0;
}
void ChkForParmChng() {
  // Only the flag that fits the output's type is handled; the other keeps its value.
  if (VO_is_stepper_module()) ChkForStepParmChng();
  else ChkForAoPredefParmChng();
}

// -1 at the first network setting that differs from its copy in use, 0 when all agree.
int Ether_cfg_changed() {
  static const int texts[][2] = {{ethe_default_gateway, ethe_default_gateway_stack},
                                 {ethe_network_mask, ethe_network_mask_stack},
                                 {ethe_master_ip_addr, ethe_master_ipaddr_stack},
                                 {ethe_slave_ip_addr, ethe_slave_ipaddr_stack},
                                 {ethe_domain_name, ethe_domain_name_stack},
                                 {ethe_master_name, ethe_master_name_stack},
                                 {ethe_slave_name, ethe_slave_name_stack},
                                 {ethe_internet_ip_addr, ethe_internet_ip_addr_stack}};
  // Texts are compared character by character, so two spellings of one address count as a change.
  for (const auto& p : texts) {
    char a[DB_REQ_TEXT] = "", b[DB_REQ_TEXT] = "";
    Db_gets(a, p[0]);
    Db_gets(b, p[1]);
    if (std::strcmp(a, b)) return -1;
  }
  static const int values[][2] = {{ethe_internet_web_port, ethe_internet_web_port_stack},
                                  {ethe_use_ext_internet, ethe_use_ext_internet_stack},
                                  {ethe_ftp_port, ethe_ftp_port_stack},
                                  {ethe_using_dhcp, ethe_using_dhcp_ornot_stack},
                                  {ethe_using_dns, ethe_using_dns_ornot_stack}};
  for (const auto& p : values)
    if (Db_getval(p[0]) != Db_getval(p[1])) return -1;
  return 0;
}

void Popup_ether_Cfg_leave_warn() {
  uint8_t master = this_74_addr == 0 ? 1 : 0;
  Gl_putb(&master, ethe_master);
  // A nonzero ethe_cfg_scrn2 skips the comparison for one exit and is used up by it.
  if (Db_getval(ethe_cfg_scrn2)) {
    Gl_putval(0, ethe_cfg_scrn2);
    return;
  }
  if (Ether_cfg_changed()) Open_popup(Get_screen_record(7830), 0);
}

void Exit_generic_config() {
  exited_generic_config = 1;
  if (Screen_code() == SCN_01_1070) page_offset = page_num;
}

void Snmp_select_exit() {
  int configured = 0, taken = 0;
  for (int i = 1; i <= 162; ++i)
    if (Db_getval(smgt_cfged_node_addr, i) != 0xFF) ++configured;
  for (uint8_t a : cfg_snmps)
    if (a != 0xFF) ++taken;
  // Unequal counts settle the matter; equal counts still need the search below, since one address
  // may have been swapped for another.
  if (configured != taken) {
    send_rescan_msg = 1;
    return;
  }
  // Looks only at the first entries of cfg_snmps, as many as are taken, so the used ones must
  // stand together at the front.
  for (int k = 0; k < taken; ++k) {
    bool found = false;
    for (int i = 1; i <= 162 && !found; ++i) found = Db_getval(smgt_cfged_node_addr, i) == cfg_snmps[k];
    if (!found) {
      send_rescan_msg = 1;
      return;
    }
  }
}

void Update_vq2() { update_vq2_now = 1; }

void PI200_select_exit() {
  // All four units are emptied first, so that a gateway no longer selected does not linger in a
  // later slot.
  for (int u = 1; u <= 4; ++u) {
    for (int b = 1; b <= 6; ++b) Gl_putval(0, rscn_ip_neuron_id, u, b);
    Gl_putval(0, rscn_ip_gw_addr, u);
  }
  int u = 1;
  int rows = Db_getval(list_count);
  for (int row = 0; row < rows && u <= 4; ++row) {
    // Rows with a nonzero list_arg2 are the selected ones and fill the units in row order: with
    // rows 2 and 5 marked, they become units 1 and 2. After four, further rows are ignored.
    if (!Db_getval(list_arg2, row + 1)) continue;
    int gw = Db_getval(list_arg1, row + 1);
    // list_arg1 holds a position counted from 0, hence the + 1 for the gateway tables.
    for (int b = 1; b <= 6; ++b) Gl_putval(Db_getval(rscn_ip_gw_list_neuron_id, gw + 1, b), rscn_ip_neuron_id, u, b);
    Gl_putval(Db_getval(rscn_ip_gw_ndb_ip_addr, gw + 1), rscn_ip_gw_addr, u);
    ++u;
  }
}

void Setup_heat_scheds() {
  // Main schedules come before auxiliary ones; with neither, page-down is cancelled and the page
  // offset stays.
  if (Db_getval(hvht_nsetbk_num_of_scheds, DIMLIST, cur_dim) > 0) Next_page() = SCN_02_1017;
  else if (Db_getval(hvht_aux_nsetbk_num_of_scheds, DIMLIST, cur_dim) > 0) Next_page() = SCN_02_1025;
  else Next_page() = 0;
  if (Next_page()) page_offset = page_num;
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(8374, Clear_page_offset),      MMI_ROW(8375, Clear_page_num),
    MMI_ROW(8376, Set_page_offset),        MMI_ROW(8377, CancelClearBtnFocus),
    MMI_ROW(8378, Setup_heat_cfg_pg_2),    MMI_ROW(8379, Set_next_cond_cfg_page),
    MMI_ROW(8380, Set_next_exhaustfan_cfg_page), MMI_ROW(8381, Handle_if_rack_deleted),
    MMI_ROW(8382, Adjust_hist_start_secs), MMI_ROW(8383, Update_rtc_eeprom),
    MMI_ROW(8384, Clear_Seasons_4_auth),   MMI_ROW(8385, Comm_toggle),
    MMI_ROW(8386, Clear_yoko_msg),         MMI_ROW(8387, Clear_dcu_first),
    MMI_ROW(8388, Set_dcu_screen),         MMI_ROW(8389, Skip_cond_fan_page),
    MMI_ROW(8390, ChkForStepParmChng),     MMI_ROW(8391, ChkForAoPredefParmChng),
    MMI_ROW(8392, ChkForParmChng),         MMI_ROW(8393, Popup_ether_Cfg_leave_warn),
    MMI_ROW(8394, Exit_generic_config),    MMI_ROW(8395, Snmp_select_exit),
    MMI_ROW(8396, Update_vq2),             MMI_ROW(8397, PI200_select_exit),
    MMI_ROW(8398, Setup_heat_scheds),
};
}  // namespace

const Mmi_code_rows Exf_page_rows = {rows, sizeof rows / sizeof rows[0]};
