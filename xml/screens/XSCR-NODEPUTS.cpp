// Service lines of networked nodes that act instead of storing a value: the download and upload
// selections of generic nodes, a network rescan, manual commands to case controllers, packs and HVAC
// units, meter commands and resets, and the selection of a copy list. The work they start is
// finished by other tasks (the generic-node stepping, the operator task, the scan monitor).
#include <cstdint>
#include <cstdio>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::ctx_at;
using scr_read::get_or_0;

namespace {
constexpr int Selection_slots = 162;
constexpr int Kind_generic_node = 16;
constexpr int Result_refused = 100;

// Toggle: element over + 1 becomes 0 when set, else the node's point index (bnum).
void toggle_entry(int pnum, const Line_record* line) {
  const int e = line->over + 1;
  const int32_t held = get_or_0(Db_getval(pnum, e));
  Scr_putval(held != 0 ? 0 : int32_t(line->bnum), pnum, e);
}
// over 1 clears the list; over 0 lists every configured generic node from element 1 on.
void fill_list(int pnum, const Line_record* line) {
  if (line->over != 0) {
    Scr_putval(0, pnum, ALL);
    return;
  }
  uint8_t configured[260] = {};
  if (Db_getbp(configured, Kind_generic_node, nullptr) != AOK) return;
  int e = 0;
  for (int i = 1; i <= configured[0] && e < Selection_slots; ++i) Scr_putval(configured[i], pnum, ++e);
}
bool request_open() { return Node_request.busy != 0; }

// The node (its point index) a reference parameter designates at the context; 0 none.
int nodeputs_node_of(int pnum, const int32_t* ctx) {
  if (!ctx) return 0;
  Bdpt bp{};
  if (Db_get_bdpt(&bp, pnum, DIMLIST, ctx) != AOK || bp.kind != Kind_generic_node) return 0;
  return bp.bpidx;
}
}  // namespace

// ---- Download and upload selections -----------------------------------------------------------------
void Line_init_selection(Line_record*) {
  if (request_open()) {
    Show_message_phrase(MPH_Operation_Failed);
    return;
  }
  Gn_init_step(GN_WALK);
}
void Line_upload_selection(Line_record*) {
  if (request_open()) {
    Show_message_phrase(MPH_Operation_Failed);
    return;
  }
  Gn_upload_step(GN_WALK);
}
void Line_toggle_init_entry(Line_record* line) { toggle_entry(octl_init_list, line); }
void Line_toggle_upload_entry(Line_record* line) { toggle_entry(octl_upload_list, line); }
void Line_fill_init_list(Line_record* line) { fill_list(octl_init_list, line); }
void Line_fill_upload_list(Line_record* line) { fill_list(octl_upload_list, line); }

// A complete (over 1) or partial rescan of the selected channels by the scan monitor.
void Line_rescan_network(Line_record* line) {
  bool any = false;
  for (int c = 1; c <= 4; ++c)
    if (get_or_0(Db_getval(rscn_channel_select, c)) != 0) any = true;
  if (!any) return;
  Mmi_pend_dialog(RESCAN_STATUS_DIALOG);
  Scr_putval(0, syst_pending_dialog_snum);
  Line_record_notice(line, FPH_Rescan_Network, "");
  Task_msg* msg = Wait_for_buffer(0);
  const uint8_t complete = line->over != 0 ? 1 : 0;
  constexpr uint8_t Code_rescan = 78, Priority = 3;
  Fill_task_msg(msg, FC_IO_NETWORK_SCAN, uint16_t(this_unit_addr << 8 | MMIT), uint16_t(this_74_addr << 8 | SMON), 0,
                Code_rescan, Priority, ANSWER_REQUEST, &complete, 1);
  Route_task_msg(msg);
}

// ---- Manual commands --------------------------------------------------------------------------------
namespace {
// A case command: over 1 on, 2 off, 3 auto (only where the control state has an auto); the node's
// control state parameter (0 none) is written 1, 2 or 0.
void case_command(Line_record* line, int state_pnum, void (*set)(int pos, int on), unsigned phrase) {
  const int p = nodeputs_node_of(rfgn_addr, line->context);
  if (p == 0) return;
  const int k = p - 1;
  switch (line->over) {
    case 1:
      if (state_pnum) Scr_putval(1, state_pnum, p);
      set(k, 1);
      break;
    case 2:
      if (state_pnum) Scr_putval(2, state_pnum, p);
      set(k, 0);
      break;
    case 3:
      if (!state_pnum) return;
      Scr_putval(0, state_pnum, p);
      break;
    default:
      return;
  }
  Show_node_service_notice(rfgn_addr, p, ctx_at(line, DK_CA), phrase, line->over);
}
void nodeputs_defrost(int k, int on) {
  if (on) Gn_defrost_start(k);
  else Gn_defrost_stop(k);
}
}  // namespace

void Line_case_shutdown(Line_record* line) { case_command(line, octl_case_inj_ctrl, Gn_set_shutdown, FPH_Shutdown); }
void Line_case_night_setback(Line_record* line) {
  case_command(line, octl_case_nsb_ctrl, Gn_set_night_setback, FPH_Night_Setback);
}
void Line_case_lights(Line_record* line) { case_command(line, octl_gsp_case_lites_ctrl, Gn_set_light, FPH_Lights); }
void Line_case_defrost(Line_record* line) { case_command(line, 0, nodeputs_defrost, FPH_Defrost); }
void Line_case_cleaning(Line_record* line) { case_command(line, 0, Gn_set_cleaning, FPH_Cleaning); }
void Line_case_main_switch(Line_record* line) {
  if (!line->context || (line->over != 1 && line->over != 2)) return;
  Show_device_param_notice(Node_device_slot(ctx_at(line, DK_OCTL)), rfgn_addr, ctx_at(line, DK_SG),
                           ctx_at(line, DK_CT), ctx_at(line, DK_CA), line->over == 1 ? 1 : 0, 1);
}
// The pack's main switch; a pack without node, or one that refuses, answers "Error".
void Line_pack_main_switch(Line_record* line) {
  if (line->over != 1 && line->over != 2) return;
  const bool done = nodeputs_node_of(rfgn_pack, line->context) != 0 &&
                    Show_device_param_notice(Node_device_slot(ctx_at(line, DK_OCTL)), rfgn_pack,
                                             ctx_at(line, DK_SG), 0, 0, line->over == 1 ? 1 : 0, 1) != 0;
  if (done) return;
  Line_set_result(line, Result_refused);
  Line_set_notice(line, 1, Get_phrase_in_lang(FPH_Error_1373, Xml_language));
}
void Line_hvac_mode(Line_record* line) {
  static constexpr int modes[5] = {0, 0, 1, 3, 6};
  const int p = nodeputs_node_of(hvgn_addr, line->context);
  if (p == 0 || line->over < 1 || line->over > 4) return;
  Gn_set_hvac_mode(p - 1, modes[line->over]);
}
void Line_hvac_fan(Line_record* line) {
  const int p = nodeputs_node_of(hvgn_addr, line->context);
  if (p == 0 || line->over < 1 || line->over > 3) return;
  Gn_set_hvac_fan(p - 1, line->over - 1);
}
void Line_hvac_night_setback(Line_record* line) {
  const int p = nodeputs_node_of(hvgn_addr, line->context);
  if (p == 0) return;
  Gn_set_hvac_night_setback(p - 1, line->over == 1 ? 1 : 0);
}

// ---- Meters -------------------------------------------------------------------------------------------
void Line_meter_command(Line_record* line) {
  const int p = nodeputs_node_of(emgn_addr, line->context);
  if (p == 0 || line->over < 1 || line->over > 3) return;
  Send_meter_command(p - 1, 25 + line->over);
}

namespace {
bool kept_here(int kind) { return kind == 2 || kind == 4; }
// The node element (point index) the meter's address designates.
int meter_node(const Line_record* line) {
  if (!line->context) return 0;
  return get_or_0(Db_getval(emon_addr, DIMLIST, line->context));
}
// Asks the meter's node to reset a total (command 3 kWh, 4 peak), through the operator task's
// request record so the panel reports the answer.
void send_meter_reset(const Line_record* line, int command) {
  const int meter = ctx_at(line, DK_EM);
  Show_message_fmt_phrase(MPH_Wait_writing_to_PCT_s, FPH_Utility_Meter);
  int dest = meter;
  if (get_or_0(Db_getval(emon_is_an_emon, meter)) == 3 && get_or_0(Db_getval(emon_wnp_comm_type, meter)) == 1)
    dest = meter_node(line);
  Node_request.timeout_phrase = MPH_Operation_Failed_Time_out;
  Node_request.denied_phrase = MPH_Operation_Failed_Input_denied;
  Node_request.success_phrase = FPH_Operation_Successful;
  Node_request.fc = FC_NODE_EM;
  Node_request.source = uint16_t(this_unit_addr << 8 | MMIT);
  Node_request.dest = uint16_t(this_74_addr << 8 | (dest & 0xFF));
  Node_request.seq = Next_msg_seq();
  Node_request.reply_ticks = 35;
  Node_request.refresh_ticks = 0;
  Node_request.kind = 3;
  Node_request.busy = 1;
  uint8_t data[16] = {};
  const int length = Append_octl_long(data, 0, 0, 6, command);
  Send_task_msg(Node_request.dest, data, uint8_t(length), Node_request.source, Node_request.fc, Node_request.seq, 2);
}
}  // namespace

// Resets the energy total: kept here for kinds 2 and 4, asked of the meter otherwise. The reset time
// is stored either way.
void Line_reset_meter_kwh(Line_record* line) {
  const int meter = ctx_at(line, DK_EM);
  const int node = meter_node(line);
  const uint32_t now = Clock_to_secs(nullptr);
  if (kept_here(get_or_0(Db_getval(emon_is_an_emon, meter)))) {
    Scr_putval(0, emon_total_consumption, meter, 1);
    Scr_putval(0, emon_total_consumption, meter, 2);
    for (int pnum : {octl_emon_kwh_last_hour_stored, octl_emon_kwh_last_hour_value, octl_emon_acc_kwh_daily,
                     octl_emon_acc_kwh_hourly, octl_emon_hi_kwh, octl_emon_lo_kwh, octl_emon_acc_kwh})
      Scr_putval(0, pnum, BPINDEX, node);
  } else {
    send_meter_reset(line, 3);
  }
  line->ival = int32_t(now);
  Scr_putval(line->ival, octl_emon_last_acc_kwh_reset, BPINDEX, node);
}
void Line_initialize_meter(Line_record* line) { Line_reset_meter_kwh(line); }
void Line_reset_meter_peak(Line_record* line) {
  const int meter = ctx_at(line, DK_EM);
  const int node = meter_node(line);
  if (kept_here(get_or_0(Db_getval(emon_is_an_emon, meter)))) {
    Scr_putval(0, octl_emon_peak_kw, BPINDEX, node);
    Scr_putval(0, octl_emon_last_peak_kw_time, BPINDEX, node);
  } else {
    send_meter_reset(line, 4);
  }
  line->ival = int32_t(Clock_to_secs(nullptr));
  Scr_putval(line->ival, octl_emon_last_peak_kw_reset, BPINDEX, node);
}

// ---- Copy selection ---------------------------------------------------------------------------------
void Line_toggle_copy_entry(Line_record* line) {
  const int e = line->over + 1;
  Scr_putval(get_or_0(Db_getval(list_enable, e)) == 0 ? 1 : 0, list_enable, e);
}
void Line_select_all_copy(Line_record* line) {
  const int n = get_or_0(Db_getval(list_count));
  for (int i = 1; i <= n; ++i) Scr_putval(line->over != 0 ? 1 : 0, list_enable, i + 1);
}
