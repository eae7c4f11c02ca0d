// Dial-out channels: eight channels (three modem, four network, one printer) deliver alarm-log
// entries one transmission at a time, driven by the routing timer of ALRM. Report calls and
// printouts send report pages line by line to the driver tasks and step on their answers.
#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "Database/DB-STARTUP.h"
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {

// Delivers log entries over one channel at a time. Dial_out_tick moves to the next channel, asks
// Find_entry_to_dial for work and starts the modem, network, XML or printer route. After that the
// driver's answers drive the modem, network and printer reports: each comes in as an event, and
// Next_report_line supplies one more line until no entry is left. All of this shares S, so the
// channel must not change while busy is set. An entry counts as delivered only after its closing
// line, so a broken report starts again from its first line.
constexpr int DIAL_RETRY_DELAY = 300;
constexpr int PRINTER_REST = 60;

// One record serves all channels, since only one transmits at a time. Channel counts from 0: 0 to
// 2 are modems, 3 to 6 network and 7 the printer. The database elements are one higher.
struct Dial_state {
  int channel = 0;
  bool busy = false;
  int entry = -1;     // report: current log slot
  int line = 0;       // report: line number 0..8
  int sent = 0;       // entries sent in this transmission
};
Dial_state S;

int Chan_get(int pnum, int channel) { return Db_getval(pnum, channel + 1); }
// The delay is taken down by Alrm_tick once a second, so the two constants above mean five minutes
// and one minute.
void Rest(int channel, int secs) { Db_putval(secs, comm_phone_dial_delay, channel + 1); }
// Actions 9 to 16 share the routing columns of 1 to 8, so 11 uses column 3.
int Column_of(int action) { return action > 8 ? action - 8 : action; }

// Type of an entry: its level (status alarms through the level parameter, else acfg_enable).
int Entry_type(int slot) { return Alarm_entry_level(slot); }

// Frees the channel as well as dropping the entry; channel and sent keep their values.
void Report_reset() {
  S.entry = -1;
  S.line = 0;
  S.busy = false;
}

// Sends a driver message from ALRM: fc, data, to the unit and task.
bool Send_driver(int fc, int unit, int task, const void* data, int len, int tries) {
  Task_msg* m = Alarm_wait_buffer(0, tries);
  if (!m) return false;
  Fill_task_msg(m, uint16_t(fc), uint16_t((this_unit_addr << 8) | ALRM), uint16_t((unit << 8) | task), 0, 0, 1, 0,
                data, len);
  m->length = uint16_t(len & 0xff);
  Route_task_msg(m);
  return true;
}

// Carrier of a remote call on channel c: the modem task or the network modem task.
void Carrier_of(int c, int* unit, int* task) {
  if (c < 3) {
    *unit = Db_getval(comm_modem_unit_addr);
    *task = MODM;
  } else {
    *unit = Db_getval(comm_netmo_unit_addr);
    *task = EALM;
  }
}

void Start_hang_timer(int secs) {
  if (Alarm_timers_created()) Start_timer(Alarm_timer_id(ALRM_T_HANG, 0), int32_t(Ms_to_ticks(uint32_t(secs) * 1000)));
}
void Stop_hang_timer() {
  if (Alarm_timers_created()) Start_timer(Alarm_timer_id(ALRM_T_HANG, 0), 0);
}
void Start_serial_timer(int secs) {
  if (Alarm_timers_created()) Start_timer(Alarm_timer_id(ALRM_T_SERIAL, 0), int32_t(Ms_to_ticks(uint32_t(secs) * 1000)));
}

// The routing delays of the channels sit behind the first 12 elements: channel 2 reads element 15.
// A unit other than 0 means minutes, so 5 becomes 300 seconds.
void Reload_dial_delay(int c) {
  int32_t d = Db_getval(acfg_action_dly, 12 + c + 1);
  if (Db_getval(acfg_action_dly_uom, 12 + c + 1) != 0) d *= 60;
  Db_putval(d, comm_phone_dial_delay, c + 1);
}

// The XML notice check of an entry on a network channel of type Xml: marks notices to send.
bool Xml_notice_check(int slot, int c) {
  if (c < 3 || c > 6 || Chan_get(comm_ethernet_type, c) != 2) return false;
  const int e = slot + 1, d = c + 1;
  bool set = false;
  // Each of the three notices (off, acknowledged, cleared by hand) is marked once, when its event
  // is first seen. A second call for the same entry and channel therefore returns false unless
  // something new has happened.
  if (Db_getval(alog_off_sent, e, d) == 0 && Db_getval(alog_status, e) == 0 && Db_getval(alog_secs_cleared, e) != 0) {
    Db_putval(1, alog_off_sent, e, d);
    set = true;
  }
  if (Db_getval(alog_acked_sent, e, d) == 0 && Db_getval(alog_acknowledge, e) != 0) {
    Db_putval(1, alog_acked_sent, e, d);
    set = true;
  }
  if (Db_getval(alog_cleared_sent, e, d) == 0 && Db_getval(alog_secs_man_cleared, e) != 0) {
    Db_putval(1, alog_cleared_sent, e, d);
    set = true;
  }
  return set;
}

// An entry that is already back to normal has its clear call marked done too, so it is not dialed
// a second time for the return. For an active entry the clear marks are left alone, and clearing
// the flag ends a repeat that was due.
void Record_report_delivery(int slot, int c) {
  const int e = slot + 1, d = c + 1;
  const int32_t now = Alarm_now();
  Db_putval(1, alog_dial_status, e, d);
  if (Db_getval(alog_status, e) == 0) {
    Db_putval(1, alog_dial_status_c, e, d);
    Db_putval(now, alog_secs_dialed_c, e, d);
    if (Db_getval(alog_secs_dialed, e, d) == 0) Db_putval(now, alog_secs_dialed, e, d);
  } else {
    Db_putval(now, alog_secs_dialed, e, d);
  }
  Db_putval(0, alog_dial_flags, e, d);
}

}  // namespace

int Get_dial_channel() { return S.channel; }
bool Dial_busy() { return S.busy; }
void Dial_set_busy(bool busy) { S.busy = busy; }
void Dial_out_forget() {
  S = Dial_state{};
  Xml_conn_forget();
}

// A channel is due when its delay has run out and one of its three schedule windows is open today.
// Channels 0 to 6 also need a phone number, except network channels of type 0, which are e-mail;
// the printer needs none.
bool Dial_channel_due(int c) {
  if (c < 0 || c >= ALARM_DIAL_CHANNELS) return false;
  char number[DB_REQ_TEXT] = {};
  Db_gets(number, comm_phone_number, c + 1);
  const bool email = c >= 3 && c <= 6 && Chan_get(comm_ethernet_type, c) == 0;
  if ((c <= 6 && !email) && Is_blank_text(number)) return false;
  if (Chan_get(comm_phone_dial_delay, c) != 0xffff) return false;
  const int bits = Db_getval(syst_current_bit_day);
  const int now = Db_getval(syst_current_time);
  for (int w = 1; w <= 3; w++) {
    if (Db_getval(comm_phone_sched_type, c + 1, w) != 1) continue;
    const int days = Db_getval(comm_phone_sched_days, c + 1, w), hdays = Db_getval(comm_phone_sched_hdays, c + 1, w);
    if (!((days & bits & 0xff) || (hdays & (bits >> 8) & 0xff))) continue;
    if (Alarm_window_open(Db_getval(comm_phone_sched_start, c + 1, w), Db_getval(comm_phone_sched_stop, c + 1, w), now))
      return true;
  }
  return false;
}

// Returns the first log slot that has something to send on channel c, or -1. It is not a plain
// search: it sets repeat flags and XML notice marks on the entries it passes, so calling it
// changes the log.
int Find_entry_to_dial(int c) {
  const int count = Db_getval(alog_count);
  const int ch = 12 + c;
  const int32_t now = Db_getval(syst_current_tot_sec);
  for (int k = 0; k < count; k++) {
    const int s = Alarm_log_slot(k);
    const int e = s + 1, d = c + 1;
    const int n = Db_getval(alog_lookup, e);
    const Alarm_def_rec* def = Alarm_def_of(n);
    // A configured alarm that no longer has a slot is passed over.
    if (def && def->status_pnum == 0 && Db_getval(alog_config_index, e) == ALARM_NO_SLOT) continue;
    const int type = Entry_type(s);
    if (type == 6) continue;
    if (Db_getval(alog_dial_flags, e, d) == 1) continue;
    const int col = Column_of(Db_getval(alog_action, e));
    if (col < 1 || col > 8 || Db_getval(acfg_action_sel, ch + 1, col) == 0) continue;
    const bool active = Db_getval(alog_status, e) == 1;
    const bool acked = Db_getval(alog_acknowledge, e) != 0;
    if (active && Db_getval(alog_dial_flags, e, d) == 0) {
      const int32_t last = Db_getval(alog_secs_dialed, e, d);
      const int stop = Db_getval(acfg_action_stop, ch + 1);
      // Flag 2 asks for a repeat. With stop 3 or 4 an active entry repeats after the general delay
      // in minutes: last 10000 and a delay of 30 make it due once now passes 11800. If that is not
      // yet so, unacknowledged entries of type 4 or 3 may still repeat by their own delay.
      if ((stop == 3 || stop == 4) && last + 60 * Db_getval(acfg_action_repeat_dly) < now)
        Db_putval(2, alog_dial_flags, e, d);
      else if (type == 4 && !acked && last + 60 * Db_getval(acfg_critical_repeat_dly) < now)
        Db_putval(2, alog_dial_flags, e, d);
      else if (type == 3 && !acked && last + 60 * Db_getval(acfg_severe_repeat_dly) < now)
        Db_putval(2, alog_dial_flags, e, d);
    }
    if (type < 2 || type > 4) continue;
    // Done before the returns below, so the notices are marked even when the entry is chosen for
    // another reason.
    const bool notice = Xml_notice_check(s, c);
    if (active && Db_getval(alog_dial_flags, e, d) == 2) return s;
    if (Db_getval(alog_dial_status, e, d) != 1) return s;
    // An entry already reported while active is sent once more after it clears, if the channel
    // asks for that.
    if (!active && Db_getval(comm_phone_dial_cleared, d) == 1 && Db_getval(alog_dial_status_c, e, d) != 1) return s;
    if (notice) return s;
  }
  return -1;
}

// Does nothing while a transmission runs, which keeps S.channel steady for the events. Otherwise
// each call gives the next channel its turn, going from 7 back to 0.
void Dial_out_tick() {
  if (unit_type != 74 || Db_getval(alog_count) <= 0 || S.busy) return;
  S.channel = (S.channel + 1) % ALARM_DIAL_CHANNELS;
  const int c = S.channel;
  if (Dial_channel_due(c)) {
    const int slot = Find_entry_to_dial(c);
    if (slot < 0) return;
    if (c <= 2 || (c <= 6 && Chan_get(comm_ethernet_type, c) == 1)) {
      Remote_dial_event(2);
    } else if (c <= 6 && Chan_get(comm_ethernet_type, c) == 2) {
      Info_log_add(5);
      Xml_dial(c, slot);
    } else if (c == 7) {
      Printer_dial_event(FC_START_PRINTER);
    }
    return;
  }
  // The delay is over but the channel has no number or no open window. Its waiting entries are
  // marked as delivered with time 0, so they do not pile up until the window opens. While a delay
  // still runs they are left waiting.
  if (Chan_get(comm_phone_dial_delay, c) == 0xffff) {
    const int count = Db_getval(alog_count);
    for (int k = 0; k < count; k++) {
      const int e = Alarm_log_slot(k) + 1;
      if (Db_getval(alog_dial_status, e, c + 1) == 1) continue;
      Db_putval(1, alog_dial_status, e, c + 1);
      Db_putval(0, alog_secs_dialed, e, c + 1);
      Db_putval(1, alog_dial_status_c, e, c + 1);
      Db_putval(0, alog_secs_dialed_c, e, c + 1);
    }
  }
}

// Runs a modem or network call from event to event. Event 2 starts the dialing, 0x40 marks the
// connection and sends the first line, 0x30 asks for the next, and most others end the call.
// Element 1 of tcnt_route_remote goes up on entry and element 2 on the way out.
void Remote_dial_event(int event) {
  const int c = S.channel;
  const bool network = c >= 3;
  int unit, task;
  Carrier_of(c, &unit, &task);
  Db_putval(Db_getval(tcnt_route_remote, 1) + 1, tcnt_route_remote, 1);
  // Common end of a call. With rest the channel waits five minutes before it is tried again; of
  // the events below only 0x42 ends without it.
  auto end_call = [&](int info, bool rest, int fault) {
    Info_log_add(info);
    if (rest) Rest(c, DIAL_RETRY_DELAY);
    S.busy = false;
    Stop_hang_timer();
    Db_putval(fault, erro_alarm_fault);
  };
  switch (event) {
    case 2:
      if (!S.busy) {
        S.busy = true;
        S.sent = 0;
        const uint8_t ch = uint8_t(c + 1);
        if (!Send_driver(FC_DIAL, unit, task, &ch, 1, 101)) {
          // No buffer after all the tries: the call cannot start; the channel is free again.
          Db_putval(666, tcnt_route_remote, 2);
          S.busy = false;
          Rest(c, DIAL_RETRY_DELAY);
          break;
        }
        // Each step of the call restarts the 240 seconds, so the limit applies to the wait for one
        // answer and not to the whole call.
        Start_hang_timer(240);
        Info_log_add(network ? 2 : 1);
      }
      break;
    case 0x40:
      S.busy = true;
      Info_log_add(network ? 7 : 6);
      [[fallthrough]];
    case 0x30: {
      char line[512];
      if (S.busy && Next_report_line(line, 1)) {
        // Alarms 67 and 70 are returned to normal as soon as a line is ready to go, since the
        // connection works; the failure events below raise them.
        Alarm_post(67, this_unit_addr, 0, 0, 0);
        Alarm_post(70, this_unit_addr, 0, 0, 0);
        Task_delay(0, 0, 1);
        const int len = int(std::strlen(line)) + 1;
        if (!Send_driver(FC_REMOTE_EVENT, unit, task, line, len > MSG_DATA_SIZE ? MSG_DATA_SIZE : len, 101)) {
          Db_putval(667, tcnt_route_remote, 2);
          S.busy = false;   // no buffer after all the tries: release the channel
          Stop_hang_timer();
          break;
        }
        Start_hang_timer(240);
      } else {
        // No line is left, or the call is no longer busy: the hang timer is cut to 5 seconds.
        Start_hang_timer(5);
      }
      break;
    }
    // These events leave the channel busy and let the short hang timer end the call.
    case 0x31: case 0x32: case 0x34: case 0x35:
      Alarm_post(67, this_unit_addr, 0, 0, 1);
      Info_log_add(13);
      Start_hang_timer(5);
      Db_putval(7, erro_alarm_fault);
      break;
    case 0x41:
      Alarm_post(67, this_unit_addr, 0, 0, 1);
      end_call(network ? 10 : 9, true, 5);
      break;
    case 0x50: end_call(15, true, 5); break;
    case 0x42:
      Alarm_post(70, this_unit_addr, 0, 0, 1);
      end_call(14, false, 6);
      break;
    case 0x43: end_call(17, true, 4); break;
    case 0x44: end_call(18, true, 4); break;
    case 0x47: end_call(19, true, 4); break;
    case 0x45: end_call(20, true, 4); break;
    default: end_call(16, true, 4); break;
  }
  if (!S.busy) {
    S.entry = -1;
    S.line = 0;
  }
  Db_putval(Db_getval(tcnt_route_remote, 2) + 1, tcnt_route_remote, 2);
}

// Follows the same pattern as Remote_dial_event for the printer, with the serial timer in place of
// the hang timer. Each end rests the channel for one minute, and 0x51 is the only end that leaves
// comm_start_printing alone.
void Printer_dial_event(int event) {
  const int c = S.channel;
  const int unit = Db_getval(acfg_printer_addr);
  Db_putval(Db_getval(tcnt_route_prn, 1) + 1, tcnt_route_prn, 1);
  auto end_print = [&](int info, bool stop_printing) {
    Info_log_add(info);
    Rest(c, PRINTER_REST);
    S.busy = false;
    if (stop_printing) Db_putval(0, comm_start_printing);
  };
  switch (event) {
    case FC_START_PRINTER:
      if (!S.busy) {
        S.busy = true;
        S.sent = 0;
        Info_log_add(3);
        const uint8_t data[2] = {uint8_t(Db_getval(comm_phone_baud, 8)), 7};
        Send_driver(FC_START_PRINTER, unit, R232, data, 2, 0);
        Start_serial_timer(60);
      }
      break;
    case 0x52:
      S.busy = true;
      Info_log_add(6);
      [[fallthrough]];
    case 0x53: {
      char line[512];
      if (S.busy && Next_report_line(line, 1)) {
        Task_delay(0, 0, 1);
        const int len = int(std::strlen(line)) + 1;
        Send_driver(FC_REMOTE_EVENT, unit, R232, line, len > MSG_DATA_SIZE ? MSG_DATA_SIZE : len, 0);
        Start_serial_timer(60);
      } else {
        // The last line has been sent, so the timer is cut from 60 seconds to 2.
        Start_serial_timer(2);
        Db_putval(0, comm_start_printing);
      }
      break;
    }
    case 0x51: end_print(17, false); break;
    case 0x44: end_print(18, true); break;
    case 0x50: end_print(15, true); break;
    default: end_print(16, true); break;
  }
  if (!S.busy) {
    S.entry = -1;
    S.line = 0;
  }
  Db_putval(Db_getval(tcnt_route_prn, 2) + 1, tcnt_route_prn, 2);
}

// Asks the carrier of the current channel to hang up. Without a buffer that message is left out,
// but the transmission is still ended on this side.
void Alrm_hang_timer() {
  const int c = S.channel;
  int unit, task;
  Carrier_of(c, &unit, &task);
  Task_msg* m = Alarm_wait_buffer(0);
  if (m) {
    Fill_task_msg(m, FC_HANG_UP, uint16_t((this_unit_addr << 8) | ALRM), uint16_t((unit << 8) | task), 0, 0, 1, 2,
                  nullptr, 0);
    Route_task_msg(m);
  }
  Dial_timer_end();
}

// Sets the channel's delay back to its configured value and frees it. Mode 0 writes only a
// terminating zero, so the small buffer is enough.
void Dial_timer_end() {
  Reload_dial_delay(S.channel);
  char dummy[8];
  Next_report_line(dummy, 0);
}

// ---- Report pages ----------------------------------------------------------------------------

// The point line of an entry: the rack, unit or group of its point, or the kind of alarm.
static void Report_point_text(char* p, int slot) {
  const int e = slot + 1;
  const int n = Db_getval(alog_lookup, e);
  const Alarm_def_rec* d = Alarm_def_of(n);
  switch (d ? d->cls : 255) {
    case 0: case 1: case 2: case 16: case 19: case 20: case 21: case 22: case 25: case 26:
      // These classes describe the point by the entry's first argument; the next group uses the
      // configuration slot instead.
      Alarm_point_desc(p, Db_getval(alog_arg1, e), n);
      break;
    case 3: case 4: case 5: case 6: case 7: case 9: case 10: case 11: case 15: case 17: case 28:
      Alarm_point_desc(p, Db_getval(alog_config_index, e), n);
      break;
    case 12: case 23: case 27: std::snprintf(p, 128, "%s", Get_phrase_out(FPH_System_Alarms)); break;
    case 13: std::snprintf(p, 128, "%s", Get_phrase_out(FPH_Misc_Alarms)); break;
    case 24: std::snprintf(p, 128, "%s", Get_phrase_out(FPH_Lighting)); break;
    default: std::strcpy(p, "*"); break;
  }
}

int Next_report_line(char* out, int mode) {
  out[0] = 0;
  if (mode == 0) {
    Report_reset();
    return 0;
  }
  const int c = S.channel;
  const int lang = Chan_get(comm_alarm_language, c);
  const uint8_t kept = Alarm_text_language;
  // The channel's language applies only during this call; the destructor of restore puts the old
  // one back on each way out.
  Alarm_text_language = uint8_t(lang > 14 ? 0 : lang);
  struct Restore {
    uint8_t v;
    ~Restore() { Alarm_text_language = v; }
  } restore{kept};
  if (S.entry < 0 && Db_getval(alog_count) > 0) S.entry = Find_entry_to_dial(c);
  if (S.entry < 0) {
    Report_reset();
    return 0;
  }
  const int slot = S.entry, e = slot + 1;
  const int date_order = Chan_get(comm_phone_date_format, c), clock = Chan_get(comm_phone_time_format, c);
  char date[16], time[16];
  S.line++;
  switch (S.line) {
    case 1: {
      // The count is tested before it is raised, so entries 1 to 21 pass and the 22nd ends the
      // transmission. That entry is not marked as delivered and stays due.
      if (S.sent++ > 20) {
        Report_reset();
        return 0;
      }
      Format_alarm_date(date, 0, date_order);
      Format_alarm_time(time, 0, clock);
      std::snprintf(out, 512, "\r\n%s%*s%s%*s%s\r\n", date, 19, "", Get_phrase_out(FPH_Velmora_Automatic_Controls), 20, "", time);
      break;
    }
    case 2: {
      char store[DB_REQ_TEXT] = {}, unit[DB_REQ_TEXT] = {};
      Db_gets(store, syst_store_name);
      Db_gets(unit, syst_vqc74_name);
      // Pads to 80 columns: names of 20 and 30 characters get 30 spaces. The width is held at 0
      // because printf takes a negative one as left-justified padding.
      const int w = 80 - int(std::strlen(store)) - int(std::strlen(unit));
      std::snprintf(out, 512, "%s%*s%s\r\n", store, w > 0 ? w : 0, "", unit);
      break;
    }
    case 3: {
      char a[64], b[96], cc[96], name[DB_REQ_TEXT] = {};
      std::snprintf(a, sizeof a, "%s #%d", "VQC 74 Address", this_unit_addr);
      if (c == 7) std::snprintf(name, sizeof name, "%s", Get_phrase_out(FPH_Printer));
      else {
        Db_gets(name, comm_phone_name, c + 1);
        if (Is_blank_text(name)) Db_gets(name, comm_phone_number, c + 1);
      }
      std::snprintf(b, sizeof b, "%s: %s", Get_phrase_out(FPH_Alarm_Log), name);
      std::snprintf(cc, sizeof cc, "%s %s", Get_phrase_out(FPH_Version), Version_banner());
      const int la = int(std::strlen(a)), lb = int(std::strlen(b)), lc = int(std::strlen(cc));
      // Centres the middle text on column 40. With lengths 20, 30 and 15, w1 is 40 - 35 = 5 and w2
      // is 80 - 70 = 10.
      int w1 = 40 - (la + lb / 2);
      int w2 = 80 - (la + (w1 > 0 ? w1 : 0) + lb + lc);
      std::snprintf(out, 512, "%s%*s%s%*s%s\r\n\r\n", a, w1 > 0 ? w1 : 0, "", b, w2 > 0 ? w2 : 0, "", cc);
      break;
    }
    case 4: {
      char p[128];
      Report_point_text(p, slot);
      std::snprintf(out, 512, "%s\r\n", p);
      break;
    }
    case 5: {
      const int n = Db_getval(alog_lookup, e);
      const Alarm_def_rec* d = Alarm_def_of(n);
      const int cfg = Db_getval(alog_config_index, e);
      int point = 0, kind = 0;
      if (n == ALARM_GENERIC) {
        point = Db_getval(alog_arg1, e);
      } else if (d && d->status_pnum == 0 && cfg >= 0 && cfg < ALARM_CFG_SLOTS) {
        point = Db_getval(acfg_bpindex, cfg + 1);
        kind = Db_getval(acfg_node_type, cfg + 1);
      }
      Report_device_line(out, slot, point, kind);
      break;
    }
    case 6: {
      char reading[128];
      Format_alarm_date(date, uint32_t(Db_getval(alog_secs_tripped, e)), date_order);
      Format_alarm_time(time, uint32_t(Db_getval(alog_secs_tripped, e)), clock);
      Alarm_reading_form(reading, slot, 1, 0);
      std::snprintf(out, 512, "%s: %s %s %s\r\n", Get_phrase_out(FPH_Alarm_occurred), date, time, reading);
      break;
    }
    case 7: {
      char cond[128], ack[96], a[128];
      const int n = Db_getval(alog_lookup, e);
      const int cfg = Db_getval(alog_config_index, e);
      // An entry without a valid slot passes 0 for slot and point below, so acfg_bpindex is not
      // read out of range.
      const bool has_cfg = cfg >= 0 && cfg < ALARM_CFG_SLOTS;
      Alarm_value_text(cond, has_cfg ? cfg : 0, n, has_cfg ? Db_getval(acfg_bpindex, cfg + 1) : 0, Alarm_text_language);
      if (Db_getval(alog_acknowledge, e)) Alarm_ack_text(ack, slot, 1, Alarm_text_language);
      else std::snprintf(ack, sizeof ack, "%s", Get_phrase_out(FPH_No));
      std::snprintf(a, sizeof a, "%s: %s", Get_phrase_out(FPH_Acknowledged), ack);
      // Keeps the last 26 columns for the acknowledgement: a condition of 30 characters gets 24
      // spaces.
      const int w = 80 - int(std::strlen(cond)) - 26;
      std::snprintf(out, 512, "%s%*s%s\r\n", cond, w > 0 ? w : 0, "", a);
      break;
    }
    default: {
      std::string dashes(80, '-');
      std::snprintf(out, 512, "%s\r\n", dashes.c_str());
      // The delivery is recorded before the next call looks for an entry; otherwise the same one
      // would be found again.
      Record_report_delivery(slot, c);
      S.line = 0;
      S.entry = -1;
      break;
    }
  }
  return 1;
}

// Builds the whole report of the entry at position n, counted from 1, in a buffer of at least 1024
// characters. A position without a log slot gives an empty text.
char* Alarm_report_text(char* out, int n) {
  out[0] = 0;
  const int slot = Alarm_log_slot(n - 1);
  if (n < 1 || slot < 0) return out;
  const int e = slot + 1;
  char name[DB_REQ_TEXT] = {};
  Db_gets(name, syst_vqc74_name);
  if (Is_blank_text(name)) Db_gets(name, syst_store_name);
  if (Is_blank_text(name)) std::strcpy(name, "none");
  size_t len = 0;
  auto add = [&](const char* fmt, auto... args) {
    const int w = std::snprintf(out + len, len < 1024 ? 1024 - len : 0, fmt, args...);
    // snprintf returns the length it wanted to write, so len is held at 1023. Once the buffer is
    // full, further calls write only the terminating zero.
    if (w > 0) len = len + size_t(w) < 1023 ? len + size_t(w) : 1023;
  };
  add("%s (#%d)\n", name, this_unit_addr);
  const int lookup = Db_getval(alog_lookup, e);
  // Six lines of at least three digits: the alarm number, its three arguments, the position and
  // the slot. A 7 is written as 007.
  for (int v : {lookup, Db_getval(alog_arg1, e), Db_getval(alog_arg2, e), Db_getval(alog_arg3, e), n, slot})
    add("%03d\n", v);
  char point[128], device[512], date[16], time[16], cond[128], ack[96];
  Report_point_text(point, slot);
  add("%s\n", point);
  const Alarm_def_rec* d = Alarm_def_of(lookup);
  const int cfg = Db_getval(alog_config_index, e);
  const bool has_cfg = cfg >= 0 && cfg < ALARM_CFG_SLOTS;
  const bool configured = d && d->status_pnum == 0 && has_cfg;
  Report_device_line(device, slot, configured ? Db_getval(acfg_bpindex, cfg + 1) : 0,
                     configured ? Db_getval(acfg_node_type, cfg + 1) : 0, 2);
  add("%s", device);
  Format_alarm_date(date, uint32_t(Db_getval(alog_secs_tripped, e)), Db_getval(comm_phone_date_format, 5));
  Format_alarm_time(time, uint32_t(Db_getval(alog_secs_tripped, e)), Db_getval(comm_phone_time_format, 5));
  add("%s\n%s\n", date, time);
  char trip[64];
  Report_trip_value(trip, slot);
  add("%s\n", trip);
  // Uses the language set at the time of the call; unlike Next_report_line this method does not
  // switch it.
  Alarm_value_text(cond, has_cfg ? cfg : 0, lookup, has_cfg ? Db_getval(acfg_bpindex, cfg + 1) : 0, Alarm_text_language);
  add("%s\n", cond);
  if (Db_getval(alog_acknowledge, e)) Alarm_ack_text(ack, slot, 1, Alarm_text_language);
  else std::strcpy(ack, "NO");
  add("%s\n", ack);
  add("%s\n", Db_getval(alog_status, e) == 1 ? "1" : "0");
  return out;
}

// Puts parameters back to their defaults, chosen by name: those starting with a listed prefix, the
// alarm log among them, and the ones named in full. Other acfg parameters do not match, so
// acfg_setpoint, for example, keeps its value.
void Alarm_cfg_reset() {
  static const char* const prefixes[] = {"alma", "almr", "almb", "alme", "almd", "almh", "almu", "almc", "alms", "almm", "alog"};
  static const char* const names[] = {"anlg_alarm_count", "digi_alarm_count", "octl_alarm_count", "octl_alarm_count2",
                                      "acfg_cursor", "acfg_enable", "acfg_node_type", "acfg_bpindex", "acfg_in_log",
                                      "acfg_lookup"};
  for (int i = 0; i < NUM_PARMS; i++) {
    const char* nm = Db_parm_name(i);
    bool hit = false;
    for (const char* p : prefixes) hit = hit || std::strncmp(nm, p, std::strlen(p)) == 0;
    for (const char* p : names) hit = hit || std::strcmp(nm, p) == 0;
    if (!hit) continue;
    const int pnum = Parm_defs[i].pnum;
    // ALL in each place covers all elements; Db_call_at passes on the indexes the parameter takes.
    Db_call_at(pnum, ALL, ALL, ALL, [&](auto... w) { return Db_setdefault(pnum, w...); });
  }
}
