// Put functions of the alarm screens: choosing the log entry of the detail screen, acknowledging
// one entry or all of them, clearing acknowledged alarms, the log views, clearing the logs or the
// alarm configuration, and the test alarm.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"

namespace {

using mmi_valreg::R;
constexpr int USER_LOGGED_OFF = 7, SUPERVISOR = 0;
constexpr int ACK_BUFFER_TRIES = 6;  // the buffer is asked for every 500 ms, this many times

int User_level() { return Db_getval(syst_auth_level, Conn()); }
using mmi_field::Field_o;
void Put_by_code(unsigned code) {
  if (Mmi_void_fn fn = Mmi_code_function(code)) fn();
}

// Tells the alarm task of this unit that log slot `slot` was acknowledged (function code 805).
void Send_acknowledge(int slot, int32_t word) {
  int e = slot + 1;
  Task_msg* m = nullptr;
  for (int t = 0; !Get_buffer(0, &m); ++t) {
    if (t + 1 >= ACK_BUFFER_TRIES) {
      Debug_printf("Alarm acknowledge of slot %d: no message buffer\n", slot);
      return;
    }
    Task_delay(0, 0, 5);
  }
  int lookup = Db_getval(alog_lookup, e);
  uint8_t mask = uint8_t((Db_getval(alog_status, e) ? 1 : 0) | (Db_getval(alog_acknowledge, e) ? 2 : 0) |
                         (Db_getval(alog_secs_man_cleared, e) ? 4 : 0) | (Db_getval(alog_secs_cleared, e) ? 8 : 0));
  uint8_t data[9] = {uint8_t(this_unit_addr), uint8_t(lookup & 0xFF), uint8_t(lookup >> 8), mask,
                     uint8_t(Db_getval(alog_arg1, e)), uint8_t(Db_getval(alog_arg2, e)), uint8_t(Db_getval(alog_arg3, e)),
                     uint8_t(word >> 8), uint8_t(word & 0xFF)};
  Send_alarm_ack(m, data);
}

}  // namespace

// Acknowledges log slot `slot` in the name of the panel's user (refused while nobody is logged on);
// with notice, the entry's description is recorded as an "Alarm Acknowledged" notice.
int Acknowledge_alarm_entry(int slot, bool notice) {
  if (slot < 0 || slot >= ALARM_LOG_SIZE) return 0;
  if (User_level() == USER_LOGGED_OFF) {
    Show_message_phrase(MPH_Access_Denied_Improper_authori);
    return 0;
  }
  int32_t word = Db_getval(syst_auth_acct_level, Conn());
  Gl_putval(word, alog_acknowledge, slot + 1);
  Gl_putval(0, alog_alarm_warning);
  if (notice) {
    char line[128];
    Alarm_log_line(line, -(slot + 1), 1, -1, 0, 0, 0);
    Show_notice(FPH_Alarm_Acknowledged, line, "");
    audit_mode = 0;
  }
  Raise_refresh(4);
  Send_acknowledge(slot, word);
  return 1;
}

namespace {

// The local log slot of network-log record `rec` when this controller sent it (its unit, alarm
// number and indexes match a logged entry, the newest first); -1 for another controller's alarm.
int Local_slot_of_network_record(int rec) {
  auto Byte = [rec](int i) { return int(uint8_t(Db_getval(alog_network_data, rec + 1, i + 1))); };
  if (Byte(0) != int(this_unit_addr)) return -1;
  const int lookup = Byte(1) | Byte(2) << 8, count = Db_getval(alog_count);
  int s = Db_getval(alog_cursor) - 1;
  if (s < 0) s += ALARM_LOG_SIZE;
  for (int i = 0; i < count && i < ALARM_LOG_SIZE; ++i, s = s == 0 ? ALARM_LOG_SIZE - 1 : s - 1) {
    const int e = s + 1;
    if (Db_getval(alog_lookup, e) == lookup && Db_getval(alog_arg1, e) == Byte(4) && Db_getval(alog_arg2, e) == Byte(5) &&
        Db_getval(alog_arg3, e) == Byte(6))
      return s;
  }
  return -1;
}

// The line's entry becomes the detail screen's entry. On a networked controller's log and on a
// circuit's monitoring log the entry is the slot the list holds for the line (details of those
// logs); on the network alarm log, the entry this controller logged for the line's record (another
// controller's alarm has its details there); otherwise the slot the line shows under the view.
void Set_alarm_detail_index() {
  const unsigned open = Screen_code_of(current_screen.screen);
  int n = Get_page_index() * flds_per_page + Field_o();
  if (open == SCN_04_1003 || open == SCN_04_1009) {
    if (global_v_fld) global_v_fld->link = SCN_04_1004;
    Gl_putval(Db_getval(list_pnum, n), alog_alarm_detail);
    return;
  }
  if (open >= SCN_04_0401 && open <= SCN_04_0404) {
    const int rec = Net_alarm_slot(n, Net_alarm_view_of_screen());
    const int slot = rec < 0 ? -1 : Local_slot_of_network_record(rec);
    if (global_v_fld) global_v_fld->link = slot < 0 ? 0 : SCN_04_1007;
    if (slot >= 0) Gl_putval(slot, alog_alarm_detail);
    return;
  }
  if (global_v_fld) global_v_fld->link = SCN_04_1007;
  char line[128];
  int slot = Alarm_log_line(line, n, 1, -1, uint8_t(Db_getval(list_dim1)), 0, 0);
  Gl_putval(slot, alog_alarm_detail);
}
void Set_alarm_acknowledge() { Acknowledge_alarm_entry(Db_getval(alog_alarm_detail), true); }

// The end of a confirmation box's key: '1' (done) redraws, '2' cancels; either closes the box.
// Other keys are ignored.
uint8_t Confirm_box_end(int key) {
  if (key == '1') {
    Raise_refresh(4);
  } else if (key == '2') {
    Show_message_phrase(MPH_Operation_Cancelled);
  } else {
    return 0;
  }
  audit_mode = 0;
  erase_messagebox = 1;
  return 0;
}

uint8_t Acknowledge_all_key(int key) {
  if (key == '1') {
    int32_t word = Db_getval(syst_auth_acct_level, Conn());
    int count = Db_getval(alog_count);
    for (int i = 0; i < count && i < ALARM_LOG_SIZE; ++i) {
      int slot = Alarm_log_slot(i);
      if (slot < 0) break;
      if (Db_getval(alog_acknowledge, slot + 1) == 0) {
        Gl_putval(word, alog_acknowledge, slot + 1);
        Send_acknowledge(slot, word);
      } else {
        Gl_putval(0xFFFF, alog_acknowledge, slot + 1);
      }
    }
    Gl_putval(0, alog_alarm_warning);
    Show_notice(FPH_Alarms, Get_phrase(FPH_Acknowledge_All), "");
  }
  return Confirm_box_end(key);
}
bool Supervisor_only() {
  if (User_level() == SUPERVISOR) return true;
  Show_message_phrase(MPH_Access_Denied_Improper_authori);
  audit_mode = 0;
  return false;
}
void Set_all_alarm_acknowledge() {
  if (!Supervisor_only()) return;
  unsigned text = Db_getval(list_dim1) == 0xFF ? 4165 : 4164;
  Message_box(-1, Acknowledge_all_key, Get_phrase(text), Get_phrase(FPH_Confirm_Operation));
}

uint8_t Ackd_to_cleared_key(int key) {
  if (key == '1') {
    int count = Db_getval(alog_count);
    for (int i = 0; i < count && i < ALARM_LOG_SIZE; ++i) {
      int slot = Alarm_log_slot(i);
      if (slot < 0) break;
      int e = slot + 1;
      const Alarm_def_rec* d = Alarm_def_of(Db_getval(alog_lookup, e));
      if (Db_getval(alog_acknowledge, e) && Db_getval(alog_status, e) && !(d && d->kind == 1)) Send_alarm_glcmd_20(slot);
    }
    Show_notice(660, "", "");
  }
  return Confirm_box_end(key);
}
void Set_all_ackd_alarms_to_cleared() {
  if (!Supervisor_only()) return;
  // Asks to clear every acknowledged alarm, with the keys 1 and 2.
  Message_box(-1, Ackd_to_cleared_key, Get_phrase(MPH_P4137), Get_phrase(FPH_Confirm_Operation));
}
void Set_ackd_alarms() { Gl_putval(0xFE, list_dim1); }
void Set_cleared_alarms() { Gl_putval(0xFF, list_dim1); }

// The clear command chosen by the field's o: 1 the alarm logs, 2 the network log, 4 every log of
// the controller, 5 the whole alarm configuration.
int clear_kind = 0;
uint8_t Clear_alarms_key(int key) {
  if (key == '1') {
    static const struct {
      int kind;
      unsigned phrase;
    } kinds[] = {{1, 3995}, {2, 3998}, {4, 3996}, {5, 4004}};
    unsigned phrase = 0;
    for (const auto& k : kinds)
      if (k.kind == clear_kind) phrase = k.phrase;
    if (phrase) {
      Show_message_phrase(phrase);
      Send_alarm_glcmd(clear_kind);
    } else {
      Show_message_phrase(MPH_Operation_Failed);
      audit_mode = 0;
    }
  } else if (key == '2') {
    audit_mode = 0;
  } else {
    return 0;
  }
  Set_message_timeout(3);
  erase_messagebox = 1;
  return 0;
}
void Clear_alarms() {
  static const struct {
    int o;
    unsigned phrase;
  } texts[] = {{1, 4136}, {2, 4138}, {4, 4150}, {5, 4152}};
  for (const auto& t : texts)
    if (t.o == Field_o()) {
      clear_kind = t.o;
      Message_box(-1, Clear_alarms_key, Get_phrase(t.phrase), "");
    }
}

void Put_test_alrm_enab() {
  if (Mmi_whole(R()) == 3) Mmi_set_whole(R(), 0);
  Put_by_code(PUF_Save_and_force);
}
// Asks the alarm task for a test alarm and records it.
void Test_alarm_key() {
  Gl_puta("SENDTESTALARM", dbsy_simple_global_command);
  char what[96];
  bool from_xml = Db_getval(syst_connect_origin, Conn()) == 4;
  std::snprintf(what, sizeof what, "%s%s", Get_phrase(FPH_Send_Test_Alarm), from_xml ? " (via Web/XML)" : "");
  Show_notice(FPH_Alarm_Service, what, "");
  audit_mode = 0;
  Show_message_phrase(MPH_Test_alarm_sent);
  Set_message_timeout(2);
  erase_messagebox = 1;
}

// Acknowledges the network alarm on the line of the open view (unacknowledged, acknowledged or
// cleared alarms): the originating controller's alarm task is told who acknowledged it, the entry
// is marked and the screen is left. An entry already acknowledged is not sent again.
void Alarm_acknowledge() {
  Gl_putval(0, alog_alarm_warning);
  int view = Net_alarm_view_of_screen();
  if (view == 0) return;
  int n = Get_page_index() * flds_per_page + (global_v_fld ? global_v_fld->o : 0);
  int slot = Net_alarm_slot(n, view);
  if (slot < 0) return;
  auto Byte = [slot](int i) { return uint8_t(Db_getval(alog_network_data, slot + 1, i + 1)); };
  const uint8_t flags = Byte(3);
  if (flags & 2) return;
  Raise_refresh(4);
  const int who = Db_getval(syst_auth_acct_level, Conn());
  const uint8_t data[7] = {Byte(1), Byte(2), Byte(4), Byte(5), Byte(6), uint8_t(who >> 8), uint8_t(who)};
  Task_msg* m = nullptr;
  while (!Get_buffer(0, &m)) Task_delay(0, 0, 5);
  // Connection class 0.
  Fill_msg(m,
           {.fc = FC_REMOTE_ALARM_ACK,
            .src = this_unit_addr * 256 + MMIT,
            .dest = Byte(0) * 256 + ALRM,
            .flags = 3,
            .answer = ANSWER_REQUEST},
           data, sizeof data);
  Gl_putval(flags | 2, alog_network_data, slot + 1, 4);
  Route_task_msg(m);
  Exit_screen();
}

// Silences the controller's own alarm output and leaves the screen.
void Silence_internal_OAB() {
  Alarm_silence_local();
  Exit_screen();
}

// ---- Alarm-configuration matrices and small settings ----------------------------------------------
void Put_alrm_matrix_fld() {
  const Variable_field* f = global_v_fld;
  if (f) Gl_putval(Mmi_whole(Mmi_value_register), f->p, int(f->b), int(f->o));
}
// A yes/no cell of the matrix toggles.
void Put_action_items_or_uses() {
  Mmi_set_whole(Mmi_value_register, Mmi_whole(Mmi_value_register) != 1 ? 1 : 0);
  if (Mmi_void_fn f = Mmi_code_function(PUF_Save_and_force)) f();
}
// Lines past the twelve outputs name the phone entries.
void Put_alrm_uses_name() {
  const Variable_field* f = global_v_fld;
  if (f && f->o > 12 && f->o != 21) {
    Gl_puts(Mmi_value_register.text, comm_phone_name, int(f->o) - 12);
    return;
  }
  if (Mmi_void_fn fn = Mmi_code_function(PUF_Put_mmi_fld)) fn();
}
// The field's b is the inhibit state it sets; releasing a waiting inhibit goes through its delay.
void Put_mon_pt_alrm_inhibit() {
  const Variable_field* f = global_v_fld;
  if (!f) return;
  int state = f->b;
  if (state == 0 && Db_getval(rfct_mon_pt_alrm_inhibit, DIMLIST, cur_dim) == 3) state = 4;
  Gl_putval(state, rfct_mon_pt_alrm_inhibit, DIMLIST, cur_dim);
}
void Put_rfct_alarm_override_bpidx() {
  const Variable_field* f = global_v_fld;
  if (f) Gl_putval(Mmi_whole(Mmi_value_register), f->b, DIMLIST, cur_dim);
}

// ---- Alarm-configuration lists --------------------------------------------------------------------

unsigned Open_code() { return Screen_code_of(current_screen.screen); }
// The 1-based list position of the field's line: its o on the screens of one object's alarms,
// else paged.
int Cfg_position() {
  switch (Open_code()) {
    case SCN_01_1050: case SCN_01_1052: case SCN_04_1114: case SCN_01_1086:
    case SCN_01_1096: case SCN_01_1051: case SCN_01_1060: case SCN_04_1116: case SCN_04_1115:
      return Field_o();
    default:
      return Get_page_index() * flds_per_page + Field_o();
  }
}
uint8_t Alarm_active_box_key(int key) {
  if (key != '1') return 0;
  Raise_refresh(4);
  erase_messagebox = 1;
  return 0;
}
void Show_alarm_active_box() { Message_box(-1, Alarm_active_box_key, Get_phrase(MPH_Can_t_change_alarm_still_activ), ""); }
// An active log entry of alarm n at the indexes a, b, c.
bool Alarm_active_at(int n, int a, int b, int c) {
  for (int e = 1; e <= ALARM_LOG_SIZE; ++e)
    if (Db_getval(alog_status, e) && Db_getval(alog_lookup, e) == n && Db_getval(alog_arg1, e) == a &&
        Db_getval(alog_arg2, e) == b && Db_getval(alog_arg3, e) == c)
      return true;
  return false;
}
// Limits kept in tenths are edited as whole numbers of tenths.
bool Setpoint_in_tenths(int n, int point) {
  if (n == 126 || n == 179 || n == 180 || n == 182 || n == 0xFE) return true;
  if (n != 73 && n != 74) return false;
  int vtype = 0;
  return (Db_get_units(&vtype, anlg_current_value, BPINDEX, point) & 0xFF) == 6;
}
// Applies list line `pos` (1-based) to every object of the open screen it stands for; false when
// one of them refused it.
bool Apply_cfg_line(int pos) {
  const int line = pos - 1, n = Db_getval(list_lkup, pos);
  const int sg = cur_dim[DK_SG], ct = cur_dim[DK_CT];
  bool ok = true;
  switch (Open_code()) {
    case SCN_01_1050:
    case SCN_01_1052:
      for (int e = 1; e <= Db_getval(rf16_num_of_vqc161s_in_circ, sg, ct); ++e) {
        const int point = n == 154 ? Db_getval(rfct_door_position, sg, ct) : Db_getval(rf16_addr, sg, ct, e);
        ok = Alarm_cfg_put_setpoint(line, point, e) && ok;
      }
      return ok;
    case SCN_04_1114:
      return Alarm_cfg_put_setpoint(line, cur_dim[DK_OCTL], 0);
    case SCN_01_1086:
      return false;
    case SCN_01_1096:
      for (int e = 1; e <= Db_getval(rfdc_num_of_dc_in_circ, sg, ct); ++e)
        ok = Alarm_cfg_put_setpoint(line, Db_getval(rfdc_addr, sg, ct, e), e) && ok;
      return ok;
    case SCN_01_1051:
    case SCN_01_1060:
      for (int a = 1; a <= Db_getval(rfct_num_of_sensors_per_circ, sg, ct); ++a) {
        const int point = n == 140 ? Db_getval(rfct_box_door, sg, ct)
                        : n == 154 ? Db_getval(rfct_door_position, sg, ct)
                                   : Db_getval(rfct_case_temp, sg, ct, a);
        int slot_pnum = 0;
        switch (n) {
          case 38: slot_pnum = almr_hi_case_temp; break;
          case 39: slot_pnum = almr_lo_case_temp; break;
          case 127: slot_pnum = almr_lo_case_dual; break;
          case 128: slot_pnum = almr_hi_case_dual; break;
          case 140: slot_pnum = almr_box_door_open; break;
          case 154: slot_pnum = almr_box_door_position; break;
        }
        if (slot_pnum) Gl_putval(Db_getval(slot_pnum, sg, ct, a), list_cfgidx, pos);
        ok = Alarm_cfg_put_setpoint(line, point, a) && ok;
      }
      return ok;
    default:
      return Alarm_cfg_put_setpoint(line, Db_getval(list_bpindex, pos), 0);
  }
}
void Alarm_configure() {
  const Variable_field* f = global_v_fld;
  if (!f) return;
  const unsigned screen = Open_code();
  if (screen == SCN_01_1050 && Db_getval(rf16_num_of_vqc161s_in_circ, cur_dim[DK_SG], cur_dim[DK_CT]) == 0) return;
  const int pos = Cfg_position(), n = Db_getval(list_lkup, pos);
  const int32_t v = Mmi_whole(R());
  if (f->p == list_action) {
    if (v == Db_getval(list_action, pos)) return;
    const bool extra = Db_getval(acfg_use_s5_extra_action) != 0;
    if (v < 0 || v > (extra ? 15 : 8)) return Raise_refresh(4);
    if (Alarm_active_at(n, Db_getval(list_arg1, pos), Db_getval(list_arg2, pos), Db_getval(list_arg3, pos)))
      return Show_alarm_active_box();
    Gl_putval(v, list_action, pos);
  } else if (f->p == list_setpoint) {
    double sp = f->t == FT_IN || Setpoint_in_tenths(n, Db_getval(list_bpindex, pos)) ? v / 10.0 : Mmi_number(R());
    Gl_putfval(sp, list_setpoint, pos);
    const Alarm_def_rec* d = Alarm_def_of(n);
    if (d && d->point_kind == 12 && (pos == 1 || pos == 2))
      Put_display_float(sp, pos == 1 ? hvac_ct_high_alarm : hvac_ct_low_alarm, cur_dim[DK_AH]);
    if (d && d->point_kind == 13 && (pos == 1 || pos == 2))
      Put_display_float(sp, pos == 1 ? rfdc_case_high_setpoint : rfdc_case_low_setpoint, cur_dim[DK_SG], cur_dim[DK_CT]);
  } else if (f->p == list_cycles) {
    Gl_putval(screen == SCN_04_1109 && v > 9 ? 9 : v, list_cycles, pos);
  } else if (screen == SCN_04_1115 && f->p == hvac_ct_alarm_delay) {
    // The control-temperature delay is the time count of the two lines below it.
    Gl_putval(v, hvac_ct_alarm_delay, cur_dim[DK_AH]);
    bool ok = true;
    for (int next = pos + 1; next <= pos + 2; ++next) {
      Gl_putval(v, list_time_count, next);
      ok = Apply_cfg_line(next) && ok;
    }
    if (ok) Show_message("");
    else Show_message_phrase(MPH_Operation_Failed);
    return Raise_refresh(4);
  } else if (Db_parm_def(f->p)) {
    // A field without a parameter of its own (the level fields) has written its lines already.
    Gl_putval(v, f->p, pos);
  }
  if (Apply_cfg_line(pos)) Show_message("");
  else Show_message_phrase(MPH_Operation_Failed);
  Raise_refresh(4);
}
// A chosen level of a listed point becomes the alarm number and comparison of its line.
void Put_alarm_misc_level() {
  static const int code_offset[5] = {82, 79, 73, 75, 77}, level_offset[5] = {9, 6, 0, 2, 4};
  const int kind = Db_getval(list_nodetype, 1), o = Field_o();
  if (kind < 0 || kind > 4) return;
  const int32_t v = Mmi_whole(R());
  Gl_putval(v + code_offset[kind], list_lkup, o);
  Gl_putval(v + level_offset[kind], list_level, o);
  Alarm_configure();
}
// A monitoring line's level: on (non-zero) or off turns the defrost and digital alarms into their
// counterparts.
void Put_alarm_mon_level() {
  const int o = Field_o();
  const int32_t v = Mmi_whole(R());
  const int n = Db_getval(list_lkup, o);
  if (v != 0 && (n == 172 || n == 174)) Gl_putval(n + 1, list_lkup, o);
  if (v == 0 && (n == 173 || n == 175)) Gl_putval(n - 1, list_lkup, o);
  Gl_putval(v + 9, list_level, o);
  Alarm_configure();
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6762, Alarm_acknowledge),
    MMI_ROW(6959, Put_alrm_matrix_fld),
    MMI_ROW(6960, Put_action_items_or_uses),
    MMI_ROW(6961, Put_alrm_uses_name),
    MMI_ROW(6964, Put_mon_pt_alrm_inhibit),
    MMI_ROW(6664, Put_rfct_alarm_override_bpidx),
    MMI_ROW(6856, Silence_internal_OAB),
    MMI_ROW(6564, Set_alarm_detail_index), MMI_ROW(6565, Set_alarm_acknowledge),
    MMI_ROW(6566, Set_all_alarm_acknowledge), MMI_ROW(6970, Set_all_ackd_alarms_to_cleared),
    MMI_ROW(6967, Set_ackd_alarms),        MMI_ROW(6667, Set_cleared_alarms),
    MMI_ROW(6660, Clear_alarms),           MMI_ROW(6962, Put_test_alrm_enab),
    Code_row(6661, Test_alarm_key, "Send_test_alarm"),
    MMI_ROW(6665, Alarm_configure),
    MMI_ROW(6666, Put_alarm_misc_level),
    MMI_ROW(6966, Put_alarm_mon_level),
};
}  // namespace

const Mmi_code_rows Puf_alarm_rows = {rows, sizeof rows / sizeof rows[0]};
