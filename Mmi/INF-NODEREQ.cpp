// Live values of networked controllers: the three requests a screen's init, get or put function
// sends to ask a controller for the current values of some of its fields. Each shows a waiting
// text, arms the one pending node request (devices' Node_request) and sends; the operator task
// takes the reply in (stores the values, shows the outcome, re-runs the init while a re-read
// period is set) or shows the request's time-out text when the countdown runs out.
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

namespace {

constexpr uint16_t kReplyCountdown = 35;

void Put_host16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

// Arms a read; the phrases are the ones shown on time-out and on refusal.
void Arm(uint16_t fc, uint16_t dest, uint16_t timeout_phrase, uint16_t denied_phrase, uint16_t countdown) {
  if (Screen_is_new_opening()) Select_comm_node(32, 0);
  Arm_node_request(fc, dest, timeout_phrase, denied_phrase, countdown, 1);
}

}  // namespace

void Arm_node_request(uint16_t fc, uint16_t dest, uint16_t timeout_phrase, uint16_t denied_phrase, uint16_t countdown,
                      uint8_t mode) {
  Node_request_rec& r = Node_request;
  r.seq = Next_msg_seq();
  r.timeout_phrase = timeout_phrase;
  r.denied_phrase = denied_phrase;
  r.success_phrase = FPH_Operation_Successful;
  r.fc = fc;
  r.source = uint16_t(this_unit_addr << 8 | MMIT);
  r.dest = dest;
  r.reply_ticks = countdown;
  r.refresh_ticks = 0;
  r.mode = mode;
  r.busy = 1;
  r.kind = 0;
}

bool Screen_is_new_opening() { return current_screen.screen != last_opened_screen; }

void Select_comm_node(uint8_t mask_char, uint8_t run_enter) {
  if (mask_char != mmi_comm_fld_char || run_enter != mmi_comm_run_enter) {
    Clear_edit_state();
    Raise_refresh(4);
  }
  mmi_comm_fld_char = mask_char;
  mmi_comm_run_enter = run_enter;
}

void Request_node_data(int node_type, const uint16_t* codes, int count) {
  if (node_type < 0 || node_type >= OCTL_NODE_TYPES || count < 0 || (count > 0 && !codes)) return;
  const Octl_node_desc& d = Octl_node_descs[node_type];
  Show_message_fmt_str(MPH_Wait_reading_data_from_PCT_s, d.name_phrase ? Get_phrase(d.name_phrase) : d.name);
  Bdpt bp;
  int channel = 0;
  if (d.address_param && Db_get_bdpt(&bp, d.address_param, DIMLIST, cur_dim) == 0 && bp.kind != 255) channel = bp.addr;
  const uint16_t dest = uint16_t(this_74_addr << 8 | (channel & 0xFF));
  Arm(d.transaction_code, dest, MPH_Operation_Failed_Time_out, MPH_Operation_Failed_Input_denied, kReplyCountdown);
  Node_request.kind = uint8_t(node_type);
  uint8_t msg[254];  // the length travels in one byte
  const int n = count * 2 <= int(sizeof msg) ? count : int(sizeof msg) / 2;
  for (int i = 0; i < n; ++i) Put_host16(msg + 2 * i, codes[i]);
  Send_task_msg_c20(dest, msg, uint8_t(2 * n), Node_request.source, Node_request.seq, Node_request.fc);
}

void Request_case_ctrl_data(const uint8_t* codes, int count) {
  if (count < 0 || (count > 0 && !codes)) return;
  Show_message_phrase(MPH_Wait_reading_data_from_VQC_16x);
  int channel = 0;
  if (current_evaporator >= 1 && current_evaporator < EVAP_LIST_ROWS) {
    const Evap_list_entry& e = Evap_list[current_evaporator];
    Bdpt bp;
    if (e.type != 255 && Db_get_bdpt(&bp, rf16_addr, e.sg, e.ct, e.evap) == 0 && bp.kind != 255) channel = bp.addr;
  }
  const uint16_t dest = uint16_t(this_74_addr << 8 | (channel & 0xFF));
  Arm(FC_NODE_16X, dest, MPH_Operation_Failed_VQC_16x_time, MPH_Operation_Failed_VQC_16x_input,
      kReplyCountdown);
  Node_request.kind = 4;
  const int n = count <= 100 ? count : 100;  // the long field-coded message carries 100 bytes
  Send_octl_long(dest, codes, uint8_t(n), Node_request.source, Node_request.seq);
}

void Request_controller_data(const uint16_t* codes, int count, int node, int countdown) {
  if (count < 0 || (count > 0 && !codes)) return;
  Show_message_phrase(MPH_Wait_reading_data_from_VQ2_SC7);
  const uint16_t dest = uint16_t((node & 0xFF) << 8 | DBIF);
  Arm(FC_LOCAL_ACK, dest, MPH_Operation_Failed_VQ2_SC740_tim, MPH_Operation_Failed_VQ2_SC740_inp,
      uint16_t(countdown < 0 ? 0 : countdown));
  uint8_t msg[254];  // the length travels in one byte
  const int n = count * 2 <= int(sizeof msg) ? count : int(sizeof msg) / 2;
  for (int i = 0; i < n; ++i) Put_host16(msg + 2 * i, codes[i]);
  Send_trans831(dest, msg, uint8_t(2 * n), Node_request.source, Node_request.seq);
}
