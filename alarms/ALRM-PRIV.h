// Internal seam of the alarm module: helpers shared by its files.
#pragma once
#include <cstdint>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "kernel/KERN-TASK.h"

// Field pnum of log entry slot (0-based): every field of the log is an array of one index, so
// the typed read of one index serves it from storage. Always inlined: the field is named by its
// constant at every call, so each read compiles to an index check and a load (the walks of the
// log make a few of them per entry).
inline __attribute__((always_inline)) int32_t Alarm_log_get(int pnum, int slot) { return Db_getval(pnum, slot + 1); }
// Number of indexes parameter pnum takes; -1 for a number without a definition.
inline int Alarm_param_dims(int pnum) {
  const int pidx = Db_row_pidx(pnum);
  return pidx >= 0 ? Parm_defs[pidx].ndims : -1;
}
// Alarm_parm_get in line, the indexes given as functions that are called only for the indexes the
// parameter takes: the walks of the log read the level of every active entry, and a call (with the
// number of indexes looked up behind a second one, and every index read) cost as much as the read
// itself.
template <class A, class B, class C>
inline __attribute__((always_inline)) int32_t Alarm_parm_read(int pnum, A a, B b, C c, int32_t fail) {
  if (pnum <= 0) return fail;
  int32_t v;
  switch (Alarm_param_dims(pnum)) {
    case 0: v = Db_getval(pnum); break;
    case 1: v = Db_getval(pnum, a()); break;
    case 2: v = Db_getval(pnum, a(), b()); break;
    case 3: v = Db_getval(pnum, a(), b(), c()); break;
    default: return fail;
  }
  return Db_last_status == AOK ? v : fail;
}
// Calls f(slot) for the log's entries newest first (the slots Alarm_log_slot gives for 0..count-1,
// count and cursor read once) until f answers true; answers whether one did. f must not add
// entries.
template <class F>
bool Alarm_find_entry(F f) {
  const int count = Alarm_get_at(alog_count, 0);
  int s = Alarm_get_at(alog_cursor, 0) - 1;
  for (int k = 0; k < count; k++, s--) {
    while (s < 0) s += ALARM_LOG_SIZE;
    if (f(s)) return true;
  }
  return false;
}

// Seconds since 1970 of the controller's clock now.
int32_t Alarm_now();
// A buffer of the pool, waiting 500 ms between attempts (at most `tries` attempts; 0: until one
// is given). nullptr when none was given.
Task_msg* Alarm_wait_buffer(int pool, int tries = 0);
// Level of a log entry: its alarm's level parameter at the entry's indexes (numbered alarms) or
// acfg_enable of its slot (configured alarms). In line: Alarm_scan_active reads it for every active
// entry of the log, at each raise and each return to normal.
inline __attribute__((always_inline)) int Alarm_entry_level(int slot) {
  const Alarm_def_rec* d = Alarm_def_of(Alarm_log_get(alog_lookup, slot));
  if (!d) return 0;
  const int cfg = d->status_pnum != 0 ? ALARM_NO_SLOT : Alarm_log_get(alog_config_index, slot);
  if (cfg == ALARM_NO_SLOT)
    return Alarm_parm_read(
        d->level_pnum, [&] { return Alarm_log_get(alog_arg1, slot); }, [&] { return Alarm_log_get(alog_arg2, slot); },
        [&] { return Alarm_log_get(alog_arg3, slot); }, 0);
  return Db_getval(acfg_enable, cfg + 1);
}
// The logger record of a log entry (7, 9 or 125 bytes); answers its length. out holds 125 bytes.
int Alarm_logger_record(uint8_t* out, int slot, int point);
// Empties the queues of the XML alarm receivers.
void Alarm_xml_queue_clear();
// Resets the alarm configuration (reset kind 5).
void Alarm_cfg_reset();
// A supervisor is logged in on the session that sent the present request.
bool Alarm_supervisor_logged_in();
// Raw tenths of a float-class element (1-based element indexes as the database takes them).
int32_t Alarm_get_tenths(int pnum, int e1, int e2 = 0);
void Alarm_put_tenths(int pnum, int e1, int32_t tenths);

// Timers of the task by kind (ids for Start_timer / Kill_timer / Read_timer).
enum { ALRM_T_DELAY = 1, ALRM_T_DURATION, ALRM_T_REPEAT, ALRM_T_HANG, ALRM_T_SERIAL };
uint32_t Alarm_timer_id(int which, int channel);
bool Alarm_timers_created();
// Test seam: forgets the task's timers (the kernel's timer table is reset with them).
void Alarm_timers_forget();

// Acknowledges log slot s with the word (what the write action of alog_acknowledge runs).
void Alarm_acknowledge_slot(int s, int ack);

// Devices (sub-codes of the alarm message).
void Alarm_status_change(int n, int a, int b, int c, int bit);
void Alarm_case_node_code(int point, int code, int state);
void Alarm_rooftop_code(int point, int code, int state, int16_t value);
void Alarm_cpm_bits(int point, int bits);
void Alarm_hvac_ct_bits(int point, int bits);
void Alarm_case_unit_bits(int point, int bits);
void Alarm_zone_bits(const uint8_t* bytes, int count);
void Alarm_generic_code(int node, int code, int state);

// Dial-out and XML delivery.
void Dial_out_tick();
void Alrm_hang_timer();
void Dial_timer_end();
void Remote_dial_event(int event);
void Printer_dial_event(int event);
void Alarm_xml_ack_tick();
bool Alarm_window_open(int start, int stop, int now);

// Reading of a log entry in its forms: slot_arg -(slot + 1) the short form; with_current and blank
// as the printed report and the logger record ask.
// unit_out (one byte) and value_out (20 bytes) receive the unit code and the value text where the
// entry's kind has them; nullptr: not wanted.
char* Alarm_reading_form(char* out, int slot_arg, int with_current, int blank, uint8_t* unit_out = nullptr,
                         char* value_out = nullptr);

// The device line of an alarm page: layout 0 printed (what, device, address at columns 68..79,
// then "\r\n\r\n"), layout 2 the front-end record's code lines. point and kind: the entry's
// point when the alarm's class does not fix them. out holds 512 bytes.
char* Report_device_line(char* out, int slot, int point, int kind, int layout = 0);
// The trip value of an entry as the front-end record gives it.
char* Report_trip_value(char* out, int slot);

// Dial-out service state.
bool Dial_busy();
void Dial_set_busy(bool busy);
// The newest entry due on the dial channel, -1 none.
int Find_entry_to_dial(int channel);
bool Dial_channel_due(int channel);
// The next line of the report of the current channel: 1 written, 0 nothing more (mode 0 resets).
int Next_report_line(char* out, int mode);
// Test seam: forgets the dial-out and XML connection state.
void Dial_out_forget();

// XML receivers.
void Xml_dial(int channel, int slot);
int Xml_alarm_msg(int slot, int k, char* out, int size);
int Xml_ack_parse(int k);
int Xml_conn_retry_pending(int k);
void Xml_conn_forget();
void Xml_channel_refresh();
void Xml_retry_tick();
