// Generic-node messages: the pending request record, payloads of function code 890, commands by the
// role a description gives a parameter, downloads and uploads one message per answer (with bounded
// retries of a message that timed out), and node values into the database.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEV-PRIV.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/PHRASE-IDS.h"

// Sends messages to generic nodes and stores the values they answer with. One shared record,
// Node_request, describes the message last sent and must be filled before each send; its busy mark
// holds off Send_gn_message and the transfer starts. Commands find a position's description slot,
// take a role's parameter from it and send a write followed by a read. Downloads and uploads are a
// state machine: a start sends the first message, and each call of Gn_transfer_answer sends the
// next, repeats the last or moves to another node.
Node_request_rec Node_request;
Node_scan_status_rec Node_scan_status;
Gn_transfer gn_init{GN_ONE, 0, -1, 0, 0, {}, 0, 0, 0, 0, 0};
Gn_transfer gn_upload{GN_ONE, 0, -1, 0, 0, {}, 0, 0, 0, 0, 0};
int (*gn_node_number_hook)(int pos) = nullptr;
int (*gn_list_entry_hook)(int for_init, int k) = nullptr;
int (*gn_send_hook)(uint16_t dest, const uint8_t* data, int length, int priority) = nullptr;

namespace {
// Last sequence number given out; it is 0 only until the first call of Next_msg_seq.
uint8_t msg_seq = 0;

uint16_t Source() { return uint16_t(this_unit_addr << 8 | MMIT); }
uint16_t Dest(int node) { return Node_dest_addr(node); }
// High byte first whatever the processor: 300 becomes 1, 44.
void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}
void Put32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}
void Fill_request(int node, int mode, int busy, uint16_t success, uint16_t refresh) {
  Fill_node_request(FC_NODE_GN, 16, node, mode, busy, success, refresh, 35);
}
// A set hook replaces the network send completely. Otherwise the message carries Node_request.seq,
// so the request has to be filled first or the message goes out under the previous number.
int Gn_send(uint16_t dest, const uint8_t* data, int length, int priority) {
  if (gn_send_hook) return gn_send_hook(dest, data, length, priority);
  return Node_send(dest, FC_NODE_GN, 0, data, length, Node_request.seq, 0, uint8_t(priority));
}
// Gn_slot_of counts from 1 and gives 0 for none, so this is an index into dev_slots or -1; test
// for below 0 before indexing.
int Slot_index(int pos) { return Gn_slot_of(pos) - 1; }
// Writes value to the parameter a device-specific entry names (entry 0: the device has none).
void Write_role(int pos, uint16_t entry, int32_t value, int priority) {
  int slot = Slot_index(pos);
  if (slot < 0 || entry == 0) return;
  // Entries count parameters from 1, Gn_write_param from 0: entry 23 writes index 22.
  Gn_write_param(pos, entry - 1, slot, value, priority);
}
}  // namespace

// Overwrites the one pending request and gives it a new sequence number; what it held about an
// earlier message is gone.
void Fill_node_request(uint16_t fc, uint8_t kind, int node, int mode, int busy, uint16_t success, uint16_t refresh,
                       uint16_t reply_ticks) {
  Node_request.seq = Next_msg_seq();
  Node_request.timeout_phrase = MPH_Operation_Failed_Time_out;
  Node_request.denied_phrase = MPH_Operation_Failed_Input_denied;
  Node_request.success_phrase = success;
  Node_request.fc = fc;
  Node_request.source = Source();
  Node_request.dest = Dest(node);
  Node_request.reply_ticks = reply_ticks;
  Node_request.refresh_ticks = refresh;
  Node_request.mode = uint8_t(mode);
  Node_request.busy = uint8_t(busy);
  Node_request.kind = kind;
}

// Runs from 1 to 15 and round again: 14 gives 15, 15 gives 1. Zero is never returned.
uint8_t Next_msg_seq() {
  msg_seq = (msg_seq < 1 || msg_seq >= 15) ? 1 : uint8_t(msg_seq + 1);
  return msg_seq;
}

// Positions count from 0 but the database index from 1, hence pos + 1. A stored number outside 1
// to 199 reads as 0, which callers take as no node. A set hook answers instead, without that check
// on its result.
int Gn_node_number(int pos) {
  if (pos < 0 || pos >= DEV_NODES) return 0;
  if (gn_node_number_hook) return gn_node_number_hook(pos);
  int n = Db_getval(dbsy_octl_gn_bdpt_num, BPINDEX, pos + 1);
  return n >= 1 && n <= 199 ? n : 0;
}

// Finds the first position with this node number, then the parameter whose cid and vid both match.
// The result counts from 1; 0 means no node, no description or no match. Later positions with the
// same number are not tried.
int Gn_param_of_address(int address, int cid, int vid) {
  for (int pos = 0; pos < DEV_NODES; ++pos) {
    if (Gn_node_number(pos) != address) continue;
    const int slot = Gn_slot_of(pos);
    if (slot == 0) return 0;
    const Device_slot& s = dev_slots[slot - 1];
    const int n = s.num_parm > DEV_PARMS ? DEV_PARMS : s.num_parm;
    for (int i = 0; i < n; ++i)
      if (s.cid[i] == cid && s.vid[i] == vid) return i + 1;
    return 0;
  }
  return 0;
}

// Sends one message outside a transfer. It returns 0 without sending while a request is busy, when
// the position has no node or when length is outside 0 to 255. The busy test must come before
// Fill_request, which would overwrite the running transfer's request. Busy is filled as 0, so one
// such message does not block the next.
int Send_gn_message(const uint8_t* data, int length, int mode, int pos, int priority) {
  if (Node_request.busy != 0) return 0;
  int node = Gn_node_number(pos);
  if (node == 0 || length < 0 || length > 255) return 0;
  Fill_request(node, mode, 0, FPH_BLANK, 10);
  return Gn_send(Node_request.dest, data, length, priority);
}
int Send_gn_message_default(const uint8_t* data, int length, int mode, int pos) {
  return Send_gn_message(data, length, mode, pos, 2);
}

// Lays out 13 bytes, high bytes first: first at 0, a 1, cid at 2, vid at 4, type at 6, unit at 8
// and the value at 9 to 12. Slot and index count from 0 and are not checked here.
int Build_gn_write(uint8_t* out, int first, int slot, int index, int32_t value) {
  const Device_slot& s = dev_slots[slot];
  out[0] = uint8_t(first);
  out[1] = 1;
  Put16(out + 2, s.cid[index]);
  Put16(out + 4, s.vid[index]);
  Put16(out + 6, s.vq2type[index]);
  out[8] = s.unit[index];
  Put32(out + 9, uint32_t(value));
  return 13;
}

// Writes one parameter and at once asks for it back, so the answer can update the stored value
// through Gn_take_answer; the stored value is not changed here. Indexes count from 0, and one out
// of range drops the command silently.
void Gn_write_param(int pos, int index, int slot, int32_t value, int priority) {
  if (slot < 0 || slot >= DEV_SLOTS || index < 0 || index >= DEV_PARMS || pos < 0 || pos >= DEV_NODES) return;
  uint8_t msg[13];
  Build_gn_write(msg, 6, slot, index, value);
  Send_gn_message(msg, 13, 3, pos, priority);
  uint8_t back[4] = {2, 1, 0, 0};
  // Messages number parameters from 1: index 22 is asked for as 0, 23.
  Put16(back + 2, uint16_t(index + 1));
  Send_gn_message(back, 4, 1, pos, priority);
}
void Gn_write_param_default(int pos, int index, int slot, int32_t value) { Gn_write_param(pos, index, slot, value, 2); }

void Gn_defrost_start(int pos) {
  int s = Slot_index(pos);
  if (s >= 0) Write_role(pos, dev_slots[s].sp.defrost, 1, 3);
}
void Gn_defrost_stop(int pos) {
  int s = Slot_index(pos);
  if (s >= 0) Write_role(pos, dev_slots[s].sp.defrost_off, 1, 3);
}
void Gn_sched_defrost_start(int pos, int value) {
  int s = Slot_index(pos);
  if (s >= 0) Write_role(pos, dev_slots[s].sp.defrost_start, value, 1);
}
void Gn_set_light(int pos, int state) {
  int s = Slot_index(pos);
  // Leaving here keeps sp.light - 1 from becoming index -1.
  if (s < 0 || dev_slots[s].sp.light == 0) return;
  // Set ahead of the message, so readers see the new state without waiting for the read-back.
  Gn_set_value(pos, dev_slots[s].sp.light - 1, state);
  Write_role(pos, dev_slots[s].sp.light, state, 3);
}
void Gn_set_cleaning(int pos, int on) {
  int s = Slot_index(pos);
  if (s < 0) return;
  // The mode parameter gets 1 whether cleaning is switched on or off; the control parameter tells
  // which.
  if (dev_slots[s].sp.clean_mode) Write_role(pos, dev_slots[s].sp.clean_mode, 1, 3);
  Write_role(pos, dev_slots[s].sp.clean_ctrl, on, 3);
}
void Gn_set_night_setback(int pos, int state) {
  int s = Slot_index(pos);
  if (s >= 0) Write_role(pos, dev_slots[s].sp.nightsb, state, 3);
}
void Gn_set_shutdown(int pos, int state) {
  int s = Slot_index(pos);
  if (s < 0) return;
  uint16_t e = dev_slots[s].sp.shutdown;
  if (e <= 1) return;  // an entry of 1 (parameter index 0) is ignored
  // The two states are the low bytes of the parameter's own limits: entry 5 sends max[4] for a
  // nonzero state and min[4] for 0.
  int32_t v = state ? (dev_slots[s].max[e - 1] & 0xFF) : (dev_slots[s].min[e - 1] & 0xFF);
  Write_role(pos, e, v, 3);
}
void Gn_set_pack_night_setback(int pos, int state) {
  int s = Slot_index(pos);
  if (s >= 0) Write_role(pos, Sp_pack_nightsb(dev_slots[s]), state, 3);
}
void Gn_set_defrost_hold(int pos, int state) {
  int s = Slot_index(pos);
  if (s >= 0) Write_role(pos, dev_slots[s].sp.defrost_hold, state, 3);
}
void Gn_set_main_switch(int pos, int state) {
  int s = Slot_index(pos);
  if (s >= 0) Write_role(pos, dev_slots[s].main_switch, state, 3);
}
// Writes the fixed index 3, as Gn_set_hvac_fan writes 4; no role in the description is consulted.
void Gn_set_hvac_mode(int pos, int mode) {
  int s = Slot_index(pos);
  if (s >= 0) Gn_write_param(pos, 3, s, mode, 3);
}
void Gn_set_hvac_fan(int pos, int fan) {
  int s = Slot_index(pos);
  if (s >= 0) Gn_write_param(pos, 4, s, fan, 3);
}
// The kind of slot decides how setback is reached; a slot of none of the three kinds gets no
// message. The Is_ tests take the slot counted from 1, Gn_write_param from 0.
void Gn_set_hvac_night_setback(int pos, int state) {
  int slot = Gn_slot_of(pos);
  if (slot == 0) return;
  int s = slot - 1;
  if (Is_munters_slot(slot)) {
    static const int kFrom[3] = {50, 51, 52}, kTo[3] = {13, 17, 23};
    // On sends the values held at indexes 50, 51 and 52 to 13, 17 and 23; off sends the values
    // held at 13, 17 and 23 themselves.
    for (int i = 0; i < 3; ++i) Gn_write_param(pos, kTo[i], s, Gn_value(pos, state ? kFrom[i] : kTo[i]), 3);
  } else if (Is_lennox_slot(slot)) {
    // Acts only when switching on and only if index 84 holds 2; switching off sends nothing.
    if (state && Gn_value(pos, 84) == 2) {
      Gn_set_value(pos, 3, 1);
      Gn_write_param(pos, 3, s, 1, 3);
    }
  } else if (Is_distech_slot(slot)) {
    Gn_write_param(pos, 2, s, state, 3);
  }
}

// Tells whether the matching command would find a parameter to write. The tests mirror those in
// the commands, so change both together.
bool Gn_has_function(int pos, Gn_function fn) {
  const int s = Slot_index(pos);
  if (s < 0) return false;
  const Dev_special& sp = dev_slots[s].sp;
  switch (fn) {
    case GN_FN_DEFROST_START: return sp.defrost != 0;
    case GN_FN_DEFROST_STOP: return sp.defrost_off != 0;
    case GN_FN_LIGHT: return sp.light != 0;
    case GN_FN_MAIN_SWITCH: return dev_slots[s].main_switch != 0;
    case GN_FN_CLEANING: return sp.clean_ctrl != 0;
    case GN_FN_SHUTDOWN: return sp.shutdown > 1;  // an entry of 1 (parameter index 0) is ignored
    case GN_FN_NIGHT_SETBACK: return sp.nightsb != 0;
  }
  return false;
}

void Send_meter_command(int pos, int code) {
  // Sends code + 1, high byte first: code 255 goes out as 1, 0.
  uint8_t msg[4] = {4, 1, uint8_t((code + 1) >> 8), uint8_t((code + 1) & 0xFF)};
  Send_gn_message(msg, 4, 3, pos, 2);
}

// ---- Downloads and uploads ----------------------------------------------------------------------
namespace {
// Both k and the entry it returns count from 1, so users subtract 1 from the entry to get a
// position.
int List_entry(int for_init, int k) {
  if (gn_list_entry_hook) return gn_list_entry_hook(for_init, k);
  return Db_getval(for_init ? octl_init_list : octl_upload_list, BPINDEX, k);
}

void Gn_stamp(int pos, int for_init, int ok) {
  int32_t now = Db_getval(syst_current_tot_sec);
  Db_putval(now, for_init ? octl_init_time : octl_upload_time, BPINDEX, pos + 1);
  Db_putval(ok, for_init ? octl_init_status : octl_upload_status, BPINDEX, pos + 1);
}

int Online(int pos) {
  int node = Gn_node_number(pos);
  return node >= 1 && node <= 199 && Db_getval(dbsy_node_status, 17, node) == 1;
}

// First list position k.. whose entry names an online node; offline ones are stamped failed.
int Next_node(Gn_transfer& t, int for_init, int k) {
  // Entries 1 to 161 are searched, and 162 signals the end. Entries outside 1 to DEV_NODES are
  // passed over without a stamp, and t.pos changes only when an online node is found.
  for (; k <= 161; ++k) {
    int li = List_entry(for_init, k);
    if (li < 1 || li > DEV_NODES) continue;
    if (!Online(li - 1)) {
      Gn_stamp(li - 1, for_init, 0);
      continue;
    }
    t.pos = li - 1;
    return k;
  }
  return 162;
}

int Contains(const char* text, const char* part) { return std::strstr(text, part) != nullptr; }

// Collects the numbers, counted from 1, of the visible parameters marked W, in description order.
// Gn_step runs it once per node, before the first message.
void Build_list(Gn_transfer& t, int slot, int for_init) {
  const Device_slot& s = dev_slots[slot];
  t.count = 0;
  int n = s.num_parm > DEV_PARMS ? DEV_PARMS : s.num_parm;
  t.prefix = for_init && Contains(s.device_id, kCaseCtrlPrefix);
  int quick = s.sp.shared[0];
  for (int p = 1; p <= n; ++p) {
    if (s.rws[p - 1] != 'W' || Dev_parm_is_hidden(slot, p - 1)) continue;
    if (for_init) {
      // Left out because the first and last messages of a prefixed download write the main switch
      // themselves.
      if (t.prefix && p == s.main_switch) continue;
      // The quick-setup parameter stays out of a download. Where shared[0] does not name it, two
      // models are recognised by name.
      if (quick == 0) {
        if (Contains(s.model_name, "VQ2CC-303US") && p == 23) continue;
        if (Contains(s.model_name, "VQ-CC750") && s.cid[p - 1] == 206 && s.vid[p - 1] == 1) continue;
      } else if (p == quick) {
        continue;
      }
    }
    t.list[t.count++] = uint16_t(p);
  }
  // One more than the number of messages, since counter starts at 1 and the node is done when it
  // reaches total. 23 parameters give 2 + 2 = 4, for lists of 10, 10 and 3; 20 give 2 + 1 = 3, for
  // two lists. A prefixed download adds a message before and one after the lists.
  t.total = t.count / 10 + (t.count % 10 ? 2 : 1) + (t.prefix ? 2 : 0);
  t.list_cursor = 0;
  t.retries = 0;
}

// The last transfer message, kept so that a timeout can repeat it unchanged. Downloads and uploads
// share it, which relies on only one running at a time.
uint8_t last_msg[32];
int last_len = 0;
int last_priority = 3;

// Serves first sends and repeats alike: counter and list_cursor stay as they are, but the sequence
// number is new. The mode, 2 or 1, is how Gn_transfer_answer finds the transfer again.
void Send_current(Gn_transfer& t, int for_init) {
  int node = Gn_node_number(t.pos);
  Fill_request(node, for_init ? 2 : 1, 1, FPH_Operation_Successful, 0);
  Gn_send(Node_request.dest, last_msg, last_len, last_priority);
}

// Sends the next message or closes the node. GN_WALK starts at the list's first online node,
// GN_NEXT goes to the following one, GN_SAME continues the current node, and other steps handle
// t.pos alone. Busy is 0 on return when no message was sent.
void Gn_step(Gn_transfer& t, int for_init, int step) {
  if (step == GN_WALK) {
    t.pos = -1;
    t.cursor = Next_node(t, for_init, 1);
    t.state = GN_WALK;
    if (t.cursor >= 162) {
      t.state = GN_ONE;
      Node_request.busy = 0;
      return;
    }
  } else if (step == GN_NEXT) {
    t.cursor = Next_node(t, for_init, t.cursor + 1);
    if (t.cursor >= 162) {
      t.state = GN_ONE;
      Node_request.busy = 0;
      return;
    }
    t.state = GN_WALK;
    t.counter = 0;
    // Makes the code below start the new node afresh, with its own list and a counter of 1.
    Node_request.busy = 0;
  } else if (step != GN_SAME) {
    t.state = GN_ONE;
  }
  int slot = t.pos >= 0 ? Gn_slot_of(t.pos) - 1 : -1;
  if (t.pos < 0 || Gn_node_number(t.pos) == 0 || slot < 0) {
    t.state = GN_ONE;
    Node_request.busy = 0;
    return;
  }
  const Device_slot& s = dev_slots[slot];
  if (Node_request.busy == 0) {
    // Read before the first message, because a prefixed download begins by writing 0 to the main
    // switch and ends by writing this value back.
    t.main_switch_value = s.main_switch ? Gn_value(t.pos, s.main_switch - 1) : 0;
    Build_list(t, slot, for_init);
    t.counter = 1;
  } else if (t.counter < 0 || t.counter >= t.total) {
    // Every message answered: the node is done; fewer good answers than messages failed it.
    Show_message(Get_phrase(t.counter == t.total ? FPH_Operation_Successful : MPH_Operation_Failed));
    // The state is left alone, so Gn_transfer_answer can tell from GN_WALK that another node may
    // follow.
    Node_request.busy = 0;
    Gn_stamp(t.pos, for_init, t.counter == t.total ? 1 : 0);
    return;
  }
  const int node = Gn_node_number(t.pos);
  char what[48];
  std::snprintf(what, sizeof what, "%s %d (%d)", Get_phrase(FPH_Generic), node, t.counter);
  Show_status_fmt(Get_phrase(for_init ? MPH_Wait_writing_to_PCT_s : MPH_Wait_reading_data_from_PCT_s), what);
  if (for_init && t.counter == 1) {
    char name[40] = {0};
    Db_gets(name, octl_name, BPINDEX, t.pos + 1);
    Show_addr_notice(Get_phrase(FPH_Generic), node, name);
  }
  // With 23 listed parameters total is 6: message 1 writes 0, messages 2 to 4 carry the lists and
  // message 5 writes the saved value.
  if (for_init && t.prefix && (t.counter == 1 || t.counter == t.total - 1)) {
    last_len = Build_gn_write(last_msg, 5, slot, s.main_switch ? s.main_switch - 1 : 0,
                              t.counter == 1 ? 0 : t.main_switch_value);
    last_priority = 2;
  } else {
    int n = t.count - t.list_cursor;
    if (n > 10) n = 10;
    if (n < 0) n = 0;
    // The body is a count and parameter numbers, for downloads too; no values are added. Ten
    // numbers make 2 + 20 = 22 bytes, within the 32 of last_msg.
    last_msg[0] = uint8_t(for_init ? 3 : 1);
    last_msg[1] = uint8_t(n);
    for (int i = 0; i < n; ++i) Put16(last_msg + 2 + 2 * i, t.list[t.list_cursor + i]);
    t.list_cursor += n;
    last_len = 2 + 2 * n;
    last_priority = 3;
  }
  // Advanced before sending, so the answer finds the number of the next message.
  ++t.counter;
  t.retries = 0;
  Send_current(t, for_init);
}
}  // namespace

// Refuses while a request is busy. A result of 1 means that the step ran; Gn_step sends nothing if
// the position has no node or description.
int Gn_start_init(int pos) {
  if (Node_request.busy) {
    Show_message(Get_phrase(MPH_Operation_Failed));
    return 0;
  }
  gn_init.pos = pos;
  Gn_init_step(GN_ONE);
  return 1;
}
int Gn_start_upload(int pos) {
  if (Node_request.busy) {
    Show_message(Get_phrase(MPH_Operation_Failed));
    return 0;
  }
  gn_upload.pos = pos;
  Gn_upload_step(GN_ONE);
  return 1;
}

int Gn_start_node_transfer(int list_index, int for_init) {
  // Tested first, so that a refused start neither stamps a node nor disturbs the running transfer.
  if (Node_request.busy) return GN_START_BUSY;
  if (list_index < 1 || list_index > DEV_NODES) return GN_START_NONE;
  if (!Gn_mark_offline_status(list_index, for_init)) return GN_START_OFFLINE;
  if (Gn_slot_of(list_index - 1) == 0) return GN_START_NONE;
  // The answers may be handled before the start returns (the notice lets other tasks run).
  if (for_init) Gn_start_init(list_index - 1);
  else Gn_start_upload(list_index - 1);
  return GN_START_SENT;
}
void Gn_init_step(int step) { Gn_step(gn_init, 1, step); }
void Gn_upload_step(int step) { Gn_step(gn_upload, 0, step); }

// Moves the running transfer on: 1 is a good answer, 0 a timeout, anything else a refusal. With no
// request busy it does nothing, so answers to single messages are ignored here.
void Gn_transfer_answer(int result) {
  if (Node_request.busy == 0) return;
  Gn_transfer& t = Node_request.mode == 2 ? gn_init : gn_upload;
  const int for_init = Node_request.mode == 2;
  if (result == 1) {
    Gn_step(t, for_init, GN_SAME);
    // Gn_step clears busy once a node is finished; a walk then starts the next one at once.
    if (Node_request.busy == 0 && t.state == GN_WALK) Gn_step(t, for_init, GN_NEXT);
    return;
  }
  // Only timeouts are repeated, up to GN_MAX_RETRIES times per message; a refusal fails the node
  // straight away.
  if (result == 0 && t.retries < GN_MAX_RETRIES) {
    ++t.retries;
    Send_current(t, for_init);
    return;
  }
  // Refused, or no answer after the retries: the node failed.
  Node_request.busy = 0;
  if (t.pos >= 0) Gn_stamp(t.pos, for_init, 0);
  if (t.state == GN_WALK) Gn_step(t, for_init, GN_NEXT);
}

// The data is a row of 6-byte entries: a parameter number from 1 in two bytes and a value in four,
// high bytes first. 0, 5, 0, 0, 1, 44 stores 300 at index 4. An incomplete last entry is left out,
// and a number out of range skips only its own entry. Returns how many values were stored.
int Gn_store_read_answer(int pos, const uint8_t* data, int length) {
  int slot = Gn_slot_of(pos);
  if (slot == 0 || !data) return 0;
  int stored = 0;
  // Each value carries the second it arrived: grids and requests tell fresh values from stale.
  const int32_t now = Db_getval(syst_current_tot_sec);
  for (int i = 0; i + 6 <= length; i += 6) {
    int p = data[i] << 8 | data[i + 1];
    if (p < 1 || p > DEV_PARMS) continue;
    int32_t v = int32_t(uint32_t(data[i + 2]) << 24 | uint32_t(data[i + 3]) << 16 | uint32_t(data[i + 4]) << 8 |
                        data[i + 5]);
    Gn_set_value(pos, p - 1, v);
    Db_putval(now, octl_generic_timestamp, BPINDEX, pos + 1, p);
    ++stored;
  }
  return stored;
}

int Gn_take_answer(const Task_msg* msg) {
  if (!msg || msg->function_code != FC_NODE_GN || msg->length == 0) return 0;
  const int node = msg->source & 0xFF;
  const int length = msg->length > MSG_DATA_SIZE ? MSG_DATA_SIZE : msg->length;
  // The position of the latest upload is tried first, which also settles the choice if several
  // positions share a node number.
  if (gn_upload.pos >= 0 && Gn_node_number(gn_upload.pos) == node)
    return Gn_store_read_answer(gn_upload.pos, msg->data, length);
  for (int pos = 0; pos < DEV_NODES; ++pos)
    if (Gn_node_number(pos) == node) return Gn_store_read_answer(pos, msg->data, length);
  return 0;
}

// ---- Status read and the quick-setup confirmation --------------------------------------------------
Gn_quick_setup_rec gn_quick_setup{0, 0, 0, 0};

namespace {
bool Model_has(int slot, const char* part) { return std::strstr(dev_slots[slot].model_name, part) != nullptr; }
// First parameter (1-based) of the slot with that device address, 0 none.
int Parm_by_address(int slot, uint16_t cid, uint16_t vid) {
  const Device_slot& s = dev_slots[slot];
  int n = s.num_parm > DEV_PARMS ? DEV_PARMS : s.num_parm;
  for (int p = 0; p < n; ++p)
    if (s.cid[p] == cid && s.vid[p] == vid) return p + 1;
  return 0;
}
// The quick-setup roles of a case controller (slot 0..9): lock, count and quick-setup parameters
// (1-based); 0 when the model has no quick setups.
int Quick_setup_roles(int slot, int* lock, int* count, int* quick) {
  Device_slot& s = dev_slots[slot];
  // Roles named by the description win; model names are tried only without them.
  if (Sp_quick_setups(s)) {
    *lock = Sp_config_lock(s);
    *count = Sp_no_of_evaps(s);
    *quick = Sp_quick_setups(s);
  } else if (Model_has(slot, "VQ2CC-303US")) {
    *lock = 22;
    *count = 19;
    *quick = 23;
  } else if (Model_has(slot, "VQ-CC750")) {
    *lock = Parm_by_address(slot, 86, 11);
    *count = Parm_by_address(slot, 11, 28);
    *quick = Parm_by_address(slot, 206, 1);
  } else {
    // The three results are left untouched here, so callers must preset them to 0.
    return 0;
  }
  return *lock != 0 && *count != 0;
}
void Set_quick_setup_flag(int value) {
  int rack = Rack_of_sctn_grp(node_ctx.sg);
  if (rack >= 1) Db_putval(value, refr_quick_setup_check_flag, rack);
}
}  // namespace

int Gn_request_status_read(int list_index) {
  if (list_index < 1 || list_index > DEV_NODES - 1) return 0;
  int pos = list_index - 1;
  int node = Gn_node_number(pos);
  int slot = Gn_slot_of(pos) - 1;
  if (node == 0 || slot < 0) return 0;
  const Device_slot& s = dev_slots[slot];
  int number = 0;
  if (s.sp.shared[0] != 0) number = s.sp.shared[1];
  else if (Model_has(slot, "VQ2CC-303US")) number = 22;
  else if (Model_has(slot, "VQ-CC750")) number = Parm_by_address(slot, 86, 11);
  if (number == 0) return 0;
  Fill_request(node, 1, 0, FPH_BLANK, 0);
  // Asks for two parameters, number 1 and the lock: for 22 the bytes are 2, 2, 0, 1, 0, 22.
  uint8_t msg[6] = {2, 2, 0, 1, 0, 0};
  Put16(msg + 4, uint16_t(number));
  return Gn_send(Node_request.dest, msg, 6, 3);
}

// Takes one step of the confirmation for the node in node_ctx. Attempts must begin at 0, since
// only then is the lock written, and go on to 179 while the node is online. After that the kept
// value is put back in the database and in the stored parameter.
void Gn_quick_setup_check(int attempt) {
  Node_point_rec p = Node_point(rfgn_addr, node_ctx.sg, node_ctx.ct, node_ctx.ca);
  if (p.list_index == 0 || p.node == 0) return;
  int slot = Gn_slot_of(p.list_index - 1);
  if (slot == 0) return;
  int lock = 0, count = 0, quick = 0;
  if (attempt < 180 && Db_getval(dbsy_node_status, 17, p.node) == 1) {
    if (!Quick_setup_roles(slot - 1, &lock, &count, &quick)) return;
    Gn_write_and_confirm(p.list_index, p.node, slot, attempt, lock, count);
    return;
  }
  // No answer after the attempts, or the node went offline: the quick setup failed.
  Quick_setup_roles(slot - 1, &lock, &count, &quick);
  gn_quick_setup.active = 0;
  Set_quick_setup_flag(0);
  Db_putval(gn_quick_setup.kept, rfct_quick_setup_value, node_ctx.sg, node_ctx.ct);
  if (quick) Gn_set_value(p.list_index - 1, quick - 1, gn_quick_setup.kept);
  current_screen.update = 4;
  Node_message_box(MPH_Quick_setups_failed);
}

// Attempt 0 writes 1 to the lock parameter. Later attempts check its stored value, which answers
// to the reads below update, and read again until it is 1.
void Gn_write_and_confirm(int list_index, int node, int slot, int attempt, int lock_parm, int count_parm) {
  int pos = list_index - 1;
  if (pos < 0 || pos >= DEV_NODES || slot < 1 || slot > DEV_SLOTS || lock_parm < 1 || lock_parm > DEV_PARMS) return;
  if (attempt == 0) {
    Gn_write_param_default(pos, lock_parm - 1, slot - 1, 1);
    return;
  }
  if (Gn_value(pos, lock_parm - 1) == 1) {
    // Confirmed: ask whether to download the controller setup (key handler Gn_init_selected).
    gn_quick_setup.active = 0;
    Set_quick_setup_flag(0);
    current_screen.update = 4;
    Node_message_box(MPH_P4139);
    return;
  }
  // Busy is set, so Send_gn_message sends nothing while this read is pending.
  Fill_node_request(FC_NODE_GN, 16, node, 1, 1, FPH_BLANK, 0, 35);
  uint8_t msg[6] = {1, 2, 0, 0, 0, 0};
  Put16(msg + 2, uint16_t(count_parm));
  Put16(msg + 4, uint16_t(lock_parm));
  Gn_send(Node_request.dest, msg, 6, 3);
  Task_delay(0, 0, 10);
}

// Key 1 starts the download, 2 only clears the question, and other keys leave it standing.
void Gn_init_selected(int key) {
  if (key != '1' && key != '2') return;
  if (key == '1') {
    Node_point_rec p = Node_point(rfgn_addr, node_ctx.sg, node_ctx.ct, node_ctx.ca);
    if (p.list_index >= 1) Gn_start_init(p.list_index - 1);
  }
  Show_message("");
  current_screen.update = 4;
}

// Returns whether the node is online. An index outside 1 to DEV_NODES counts as offline but is not
// stamped.
int Gn_mark_offline_status(int list_index, int for_init) {
  int pos = list_index - 1;
  int node = Gn_node_number(pos);
  int online = node >= 1 && node <= 199 && Db_getval(dbsy_node_status, 17, node) == 1;
  if (!online && pos >= 0 && pos < DEV_NODES) Gn_stamp(pos, for_init, 0);
  return online;
}
