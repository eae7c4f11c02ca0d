// Changes asked for from outside the panel that the operator interface carries out: the pending
// clock change, the top line's restart text and the main switch of a networked controller.
#include <cstdio>

#include "Database/AUDIT.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERN-NOTICE.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

// Requested clock time in seconds, kept until Confirm_set_clock takes it and puts this back to 0.
uint32_t pending_system_time = 0;

// Null text empties the line, and text longer than top_line_msg is cut to fit with its terminator.
void Set_top_line_msg(const char* text) {
  std::snprintf(top_line_msg, sizeof top_line_msg, "%s", text ? text : "");
}

// Keys other than '1', '2' and '3' leave the request pending. Those three consume it: '3' drops
// it, while '1' and '2' set the clock, the key going along because '2' changes how the hour is
// sent.
void Confirm_set_clock(int key) {
  if (key != '1' && key != '2' && key != '3') return;
  const uint32_t secs = pending_system_time;
  pending_system_time = 0;
  if (key == '3') return;
  Set_controller_clock(secs, key, Audit_panel_user());
}

void Set_controller_clock(uint32_t secs, int key, const Audit_by& by) {
  Clock_rec c{};
  Secs_to_clock(&c, secs);
  // The clock is set to a whole minute, so 10:42:37 is sent as 10:42:00.
  c.second = 0;
  char when[FORMAT_DATE_TIME_MAX];
  // The notice text must be made before the hour is marked below: with key '2' an hour of 1 goes
  // out as 101, but the notice still shows 1.
  Format_date_time(when, &c, 17, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
  // Key '2': the time after the fall-back, the repeated hour marked for the clock task.
  if (key == '2') c.hour = uint8_t(c.hour + 100);
  uint8_t data[12] = {};
  Clock_to_bytes(c, data);
  Send_task_msg_ex(uint16_t(this_74_addr * 256 + RTIM), data, 12, uint16_t(this_unit_addr * 256 + MMIT), FC_TIME_SET, 0, 2, 1);
  char text[12 + FORMAT_DATE_TIME_MAX];
  std::snprintf(text, sizeof text, "            %s", when);
  Write_notice(by, FPH_PCT_s, text, "");
}

namespace {
// The name of networked node m as the notices show it: its description (the case's own for a case
// controller reference), else its node name.
void node_notice_name(char* name, int pnum, int m, int index) {
  // Emptied first so that the test below can tell whether a description was found. The caller's
  // buffer must hold DB_REQ_TEXT bytes, as the last one is written here. For rfgn_addr, index 3
  // reads description 3, but index 0 or 7 reads description 1.
  name[0] = 0;
  Db_gets(name, octl_description, BPINDEX, m, pnum == rfgn_addr && index >= 1 && index <= 4 ? index : 1);
  if (!name[0]) Db_gets(name, octl_name, BPINDEX, m);
  name[DB_REQ_TEXT - 1] = 0;
}
}  // namespace

void Show_node_service_notice(int pnum, int node, int index, unsigned operation_phrase, int state) {
  if (node < 1 || node > 161) return;
  char name[DB_REQ_TEXT] = {}, line[DB_REQ_TEXT * 2];
  node_notice_name(name, pnum, node, index);
  std::snprintf(line, sizeof line, "%s %s", name, Get_phrase(operation_phrase));
  unsigned second;
  switch (state) {
    case 1: second = 2156; break;   // "Manual On"
    case 2: second = 2155; break;   // "Manual Off"
    case 3: second = 478; break;    // "Auto"
    case 100: second = 1330; break; // "Enable All"
    case 101: second = 1145; break; // "Disable All"
    default: second = 3692; break;  // "Unknown"
  }
  Show_notice(211, line, Get_phrase(second));
  // Reached only after a notice was shown; a node outside 1..161 leaves audit_mode as it was.
  audit_mode = 0;
}

// Returns 0 when the slot, its main switch or the point can't be used, and 1 when the value is
// written or already in place.
int Show_device_param_notice(int slot, int pnum, int i1, int i2, int i3, int32_t value, int notice) {
  if (slot < 0 || slot >= DEV_SLOTS) return 0;
  const int q = dev_slots[slot].main_switch;
  if (q < 1 || q > DEV_PARMS) return 0;
  Bdpt bp{};
  if (Db_text(11, pnum) <= 1) Db_get_bdpt(&bp, pnum, i1);
  else Db_get_bdpt(&bp, pnum, i1, i2, i3);
  const int m = bp.bpidx;
  if (m == 0 || bp.kind != 16) return 0;
  // An unchanged value counts as success but causes neither a write nor a notice.
  if (Db_getval(octl_generic_value, BPINDEX, m, q) == value) return 1;
  // Node and parameter count from 1 in the database but from 0 in this call: node 5, switch 3
  // becomes 4, 2.
  Gn_write_param(m - 1, q - 1, slot, value, 3);
  if (notice) {
    char name[DB_REQ_TEXT] = {}, line[DB_REQ_TEXT * 2];
    node_notice_name(name, pnum, m, i3);
    std::snprintf(line, sizeof line, "%s %s", name, Get_phrase(FPH_Main_Switch));
    Show_notice(211, line, Get_phrase(value ? FPH_Manual_On : FPH_Manual_Off));
  }
  return 1;
}

// The mode picks the source of the raw value: 0 and 1 use index, 2 uses x. Unlike main_switch, p
// counts from 0. A result of 0 means nothing was written.
int Write_device_param_float(int pnum, int32_t index, double x, int mode, int slot, int p, const int32_t* dims) {
  if (slot < 0 || slot >= DEV_SLOTS || p < 0 || p >= DEV_PARMS) return 0;
  Bdpt bp{};
  if (Db_get_bdpt(&bp, pnum, DIMLIST, dims) != AOK || bp.kind != 16 || bp.bpidx < 1 || bp.bpidx > DEV_NODES) return 0;
  const int node = bp.bpidx;
  const Device_slot& d = dev_slots[slot];
  int32_t raw = 0;
  switch (mode) {
    case 0:
      // Whatever the list holds, a non-zero value is stored as 1, so no range check follows.
      raw = Gn_list_value(slot, p, index) != 0;
      break;
    case 1:
      raw = d.dyn_list[p] ? Gn_list_value(slot, p, index) : Dev_display_int_to_raw(index, slot, p, 2);
      // The limits are in raw units, hence the check after conversion. A value outside them shows
      // an error here, but in mode 2 it is refused silently.
      if (raw < d.min[p] || raw > d.max[p]) {
        Show_message_phrase_centred(FPH_Error_1373);  // "Error"
        return 0;
      }
      break;
    case 2:
      raw = Dev_display_to_raw(x, slot, p, 2);
      if (raw < d.min[p] || raw > d.max[p]) return 0;
      break;
    default:
      Show_message_phrase_centred(FPH_Error_1373);
      return 0;
  }
  // The same parameter is addressed in two ways: node 5 with p 2 is item 5, 3 in the database and
  // 4, 2 in the call below.
  Gl_putval(raw, octl_generic_value, BPINDEX, node, p + 1);
  Gn_write_param_default(node - 1, p, slot, raw);
  return 1;
}

uint32_t pending_dialog_snum = 0;

// Does not return until the request has been accepted, so the calling task waits here while
// sending fails. The dialog number is set before the first attempt.
void Send_rescan_all_request() {
  pending_dialog_snum = RESCAN_STATUS_DIALOG;
  Gl_putval(0, syst_pending_dialog_snum);
  const uint8_t complete = 1;
  const uint16_t dest = uint16_t(this_74_addr * 256 + SMON), src = uint16_t(this_unit_addr * 256 + MMIT);
  // No buffer free: try again every 500 ms.
  while (!Send_task_msg_ex(dest, &complete, 1, src, FC_IO_NETWORK_SCAN, 78, 2, 3)) Task_delay(0, 0, 5);
}
