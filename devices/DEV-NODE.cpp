// Node services of the operator interface: the screen context, the sending of node messages from
// the operator-interface task, identify and service requests, Carrier requests, and the answer
// handling that continues downloads one message per answer.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-NOTICE.h"
#include "devices/DEV-PRIV.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"

// Composes node messages and steers the one request that can be open at a time. Node_send builds a
// message and hands it either to node_msg_hook or to the task queue, while Node_request holds the
// state of the exchange. Node_request_answer takes the result: a single request ends with a phrase
// on the screen, a download goes on to its next step, and a timed-out download message is sent
// again from last_download. A request has to be filled before its Node_send, because Node_send
// reads the request's state to decide whether the message is kept.
Node_screen_context node_ctx{1, 1, 1, 1, 1};
// When set, it receives the composed message in place of the task queue, and its result becomes
// the result of Node_send.
int (*node_msg_hook)(const Node_msg_out& m) = nullptr;
unsigned node_box_phrase = 0;
Mmi_input_hold_rec mmi_input_hold{0, 1};

namespace {
// The latest download message, kept so that a time-out can send it again.
Node_msg_out last_download{};
// Resends of the message in last_download. Node_send sets it back to 0 whenever it keeps a
// message.
int download_retries = 0;
}  // namespace

// The high byte is this_74_addr and the low byte the node: with this_74_addr 2, node 5 gives
// 0x0205. Stamp_failed takes the node back out of the low byte.
uint16_t Node_dest_addr(int node) { return uint16_t(this_74_addr << 8 | (node & 0xFF)); }

// Answers 0 for a length outside 0 to 255 or when no buffer is free. A positive length with null
// data sends that many zero bytes, since the message starts out cleared.
int Node_send(uint16_t dest, uint16_t fc, uint8_t sub, const void* data, int length, uint8_t code,
              uint8_t answer, uint8_t priority) {
  if (length < 0 || length > 255) return 0;
  Node_msg_out m{};
  m.dest = dest;
  m.fc = fc;
  m.sub = sub;
  m.code = code;
  m.answer = answer;
  m.priority = priority;
  m.length = length;
  if (length > 0 && data) std::memcpy(m.data, data, size_t(length));
  // A download message (awaiting its answer) is kept for a resend after a time-out.
  if (Node_request.busy == 1 && (Node_request.mode == 2 || Node_request.fc == FC_NODE_CT)) {
    // The copy is taken before a buffer is asked for, so a message that found none can still go
    // out again after a time-out.
    last_download = m;
    download_retries = 0;
  }
  if (node_msg_hook) return node_msg_hook(m);
  Task_msg* msg = nullptr;
  if (!Get_buffer(0, &msg)) return 0;
  Fill_task_msg(msg, fc, uint16_t(this_unit_addr << 8 | MMIT), dest, sub, code, priority, answer, m.data, length);
  Route_task_msg(msg);
  return 1;
}

// Node 0 means no usable address: the callers here give up on it. Addresses outside 1 to 199 read
// as node 0 although list_index is still filled; kind 255 leaves both 0.
Node_point_rec Node_point(int pnum, int i1, int i2, int i3) {
  Bdpt bp;
  Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Db_get_bdpt(&bp, pnum, w...); });
  Node_point_rec r{0, 0};
  if (bp.kind == 255) return r;
  r.list_index = bp.bpidx;
  r.node = bp.addr >= 1 && bp.addr <= 199 ? bp.addr : 0;
  return r;
}

void Node_message_box(unsigned phrase) {
  node_box_phrase = phrase;
  Show_message(Get_phrase(phrase));
}

void Set_mmi_input_hold(uint8_t hold, uint8_t keys_allowed) {
  // The operator interface keeps no field editing of its own here, so a change only records the
  // new hold.
  mmi_input_hold.hold = hold;
  mmi_input_hold.keys_allowed = keys_allowed;
}

// ---- Identify, service and Carrier requests ------------------------------------------------------
void Send_wink_case() {
  Node_point_rec p = Node_point(rftq_addr, node_ctx.sg, node_ctx.ct, node_ctx.ca);
  if (p.node == 0) return;
  Show_status_fmt(Get_phrase(MPH_Wait_writing_to_PCT_s), Get_phrase(FPH_TQC));
  // The request is filled first because the send below takes its destination and sequence number
  // from it.
  Fill_node_request(FC_NODE_TQ, 10, p.node, 3, 1, FPH_Operation_Successful, 0, 35);
  Node_send(Node_request.dest, FC_NODE_TQ, 0, nullptr, 0, Node_request.seq, 3, 2);
}

void Send_wink_other_case() {
  Show_status_fmt(Get_phrase(MPH_Wait_writing_to_PCT_s), Get_phrase(FPH_Deg_Master));
  Node_send(Node_dest_addr(1), FC_NODE_DM, 0xFF, nullptr, 0, Next_msg_seq(), 3, 2);
}

void Send_vq2_service_msg(int kind, int node) {
  // Bad values are dropped without a message; the node range is the one Node_point accepts.
  if (kind < 1 || kind > 3 || node < 1 || node > 199) return;
  uint8_t b = uint8_t(kind);
  Node_send(Node_dest_addr(node), FC_NODE_SERVICE, 0, &b, 1, Next_msg_seq(), 3, 2);
}

int Send_carrier_msg_to_node(uint8_t command, int mode) {
  Node_point_rec p = Node_point(hvcr_addr, node_ctx.unit);
  if (p.node == 0) return 0;
  Fill_node_request(FC_NODE_CR, 15, p.node, mode, 0, FPH_Operation_Successful, 10, 35);
  current_screen.update = 4;  // the screen refreshes after the refresh countdown
  return Node_send(Node_request.dest, FC_NODE_CR, 0, &command, 1, Node_request.seq, 0, 2);
}

// ---- Answers --------------------------------------------------------------------------------------
namespace {
void Continue_download(uint16_t fc) {
  switch (fc) {
    case FC_NODE_RT:
      Node_init_step(5, NODE_SAME);
      // The walk moves to the next node only when the step for the same node left no request open.
      if (node_init.state == NODE_WALK && Node_request.busy == 0) Node_init_step(5, NODE_NEXT);
      break;
    case FC_NODE_16X: Node_init_step(4, 0); break;
    case FC_NODE_TQ: Node_init_step(10, 0); break;
    case FC_NODE_EM: Node_init_step(6, node_ctx.meter); break;
    case FC_NODE_DM: Node_init_step(11, 0); break;
    case FC_NODE_DC: Node_init_step(13, 0); break;
    // Without this an unknown code would leave the request at busy 2, and it would never become
    // free.
    default: Node_request.busy = 0; break;
  }
}

// Stamps the node of the failed request as failed (time now, status 0).
void Stamp_failed() {
  int node = Node_request.dest & 0xFF;
  for (int li = 1; li <= DEV_NODES; ++li) {
    Bdpt bp;
    Bdpt_decode(&bp, Node_request.kind, li);
    // Only list entries of the request's own kind are searched, and the first one with the node's
    // address is stamped.
    if (bp.kind == 255 || bp.addr != node) continue;
    Node_stamp_init(li, 0);
    return;
  }
}
}  // namespace

// Result 1 is success, 0 a time-out and any other value a refusal. An answer that arrives with no
// request open is ignored. The quick-setup test must come before the general FC_NODE_GN test,
// which would otherwise take its answers.
void Node_request_answer(int result) {
  if (Node_request.busy == 0) return;
  if (gn_quick_setup.active && Node_request.fc == FC_NODE_GN && Node_request.mode == 1) {
    // The quick-setup check counts every answer, refusal and time-out.
    Node_request.busy = 0;
    if (result != 1) ++gn_quick_setup.failures;
    // Up to five failures the attempt moves on by one, so 12 becomes 13; the sixth failure makes
    // it jump to 180.
    gn_quick_setup.attempt = gn_quick_setup.failures > 5 ? 180 : gn_quick_setup.attempt + 1;
    Gn_quick_setup_check(gn_quick_setup.attempt);
    return;
  }
  if (Node_request.fc == FC_NODE_GN) {
    Gn_transfer_answer(result);
    return;
  }
  const bool sequence = Node_request.mode == 2 || Node_request.fc == FC_NODE_CT;
  if (result == 1) {
    if (!sequence) {
      Node_request.busy = 0;
      if (Node_request.success_phrase != 4) Show_message(Get_phrase(Node_request.success_phrase));
      return;
    }
    Node_request.busy = 2;
    if (Node_request.fc == FC_NODE_CT) Ctech_init_step(node_init.ctech_mode);
    else Continue_download(Node_request.fc);
    return;
  }
  // Only a time-out is repeated; a refusal goes straight to the failure path. The code comparison
  // makes sure the kept message belongs to this request.
  if (result == 0 && sequence && download_retries < GN_MAX_RETRIES && last_download.fc == Node_request.fc) {
    ++download_retries;
    int kept = download_retries;
    Node_request.busy = 1;
    if (node_msg_hook) node_msg_hook(last_download);
    else
      Node_send(last_download.dest, last_download.fc, last_download.sub, last_download.data, last_download.length,
                last_download.code, last_download.answer, last_download.priority);
    // Node_send has just cleared the counter, because the request is busy again. Without restoring
    // it the retry limit would never be reached.
    download_retries = kept;
    return;
  }
  Show_message(Get_phrase(result == 0 ? Node_request.timeout_phrase : Node_request.denied_phrase));
  // Busy is cleared and the node stamped before the walk moves on, since the next step may fill
  // Node_request anew.
  Node_request.busy = 0;
  if (sequence) Stamp_failed();
  if (Node_request.fc == FC_NODE_RT && node_init.state == NODE_WALK) Node_init_step(5, NODE_NEXT);
}

// ---- Values of the download messages ----------------------------------------------------------------
int32_t Node_raw(int pnum, int i1, int i2, int i3) {
  if (Db_text(7, pnum) == BK_FLOAT) {
    double v = Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Db_getfval(pnum, w...); }) * 10.0;
    // Halves round away from zero: 12.34 gives 123 and -1.26 gives -13.
    return int32_t(v < 0 ? v - 0.5 : v + 0.5);
  }
  return Db_call_at(pnum, i1, i2, i3, [&](auto... w) { return Db_getval(pnum, w...); });
}

int32_t Node_elem(int pnum, int nbase, int a, int b, int k) {
  // With nbase 1, a value of 2 in dictionary field 11 means the row has the element index, so k is
  // passed as the second index.
  if (Db_text(11, pnum) > nbase) return nbase == 1 ? Node_raw(pnum, a, k) : Node_raw(pnum, a, b, k);
  if (k != 1) return 0;
  return nbase == 1 ? Node_raw(pnum, a) : Node_raw(pnum, a, b);
}

bool Node_init_trace() { return Octl_trace_enabled && Db_write_trace; }

void Node_stamp_init(int li, int ok) {
  if (li < 1 || li > DEV_NODES) return;
  Db_putval(Db_getval(syst_current_tot_sec), octl_init_time, BPINDEX, li);
  Db_putval(ok, octl_init_status, BPINDEX, li);
}
