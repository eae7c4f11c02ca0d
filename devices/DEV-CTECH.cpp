// Configuration download of a VurivIVID unit: thirteen fixed-layout messages built from the HVAC
// unit's hvac_ct_* parameters, one sent per answer (or read back with the same messages).
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERN-NOTICE.h"
#include "devices/DEV-PRIV.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TASK.h"
#include "kernel/PHRASE-IDS.h"

namespace {
// Sends the configuration of one unit as a run of numbered messages. Ctech_init_step is called
// again and again: a call sends the message at node_init.ctech_counter and moves the counter on,
// and the call that finds the counter outside the table closes the run. Ctech_init_msg lays out
// one message by its id through Ct_writer, with Schedule filling the two timetable messages. The
// unit comes from node_ctx.unit, and Node_request.busy tells a run in progress from a fresh one.
constexpr int kCtMessages = 13;
constexpr int kCtIds[kCtMessages] = {100, 200, 300, 400, 500, 510, 600, 700, 710, 800, 900, 1000, 1200};

// Writes the fields of one message in network order and traces them.
struct Ct_writer {
  uint8_t* out;
  int pos;
  int unit;
  bool trace;
  // A size of 1 writes the low byte; every other size writes two bytes, high byte first, so 510
  // goes out as 01 FE. Higher bits are dropped, and pos is not checked against the buffer, so the
  // caller has to provide the whole length. A k of 0 means the label has no element number in the
  // trace.
  void Field(int size, int32_t v, const char* label, int k = 0) {
    if (size == 1) {
      out[pos++] = uint8_t(v);
    } else {
      out[pos++] = uint8_t(v >> 8);
      out[pos++] = uint8_t(v);
    }
    if (trace) {
      if (k) Debug_printf("WR-CT(%2d) %s %2d:  %d\n", unit, label, k, v);
      else Debug_printf("WR-CT(%2d) %s:  %d\n", unit, label, v);
    }
  }
  void Bytes(int pnum, int n, const char* label) {
    for (int k = 1; k <= n; ++k) Field(1, Node_elem(pnum, 1, unit, 0, k), label, k);
  }
};

// Holiday of today (1..8) from the high byte of syst_current_bit_day, 0 on a normal day.
int Today_holiday() {
  // The high byte must be exactly one bit: 0x0400 gives 4 and so holiday 3, while a byte with two
  // bits set matches nothing and counts as a normal day.
  int high = (Db_getval(syst_current_bit_day) >> 8) & 0xFF;
  for (int k = 0; k < 8; ++k)
    if (high == (1 << k)) return k + 1;
  return 0;
}

void Schedule(Ct_writer& w, int which) {
  int u = w.unit;
  int h = Today_holiday();
  // The type table has the normal day at index 1 and holidays 1 to 8 at 2 to 9, hence h + 1.
  // Today's holiday is looked up once, so it decides the type and the hours for all seven days of
  // the message.
  int type = Db_getval(hvac_ct_sched_type, u, h + 1, which);
  int on = which == 1 ? hvac_ct_schedule1_on_times : hvac_ct_schedule2_on_times;
  int off = which == 1 ? hvac_ct_schedule1_off_times : hvac_ct_schedule2_off_times;
  for (int d = 1; d <= 7; ++d) {
    int32_t start = Hhmm_minutes(Db_getval(on, u, 1, d));
    int32_t stop = Hhmm_minutes(Db_getval(off, u, 1, d));
    if (type == 11) {
      // Times relative to the store hours: the holiday's hours, else the day's building hours.
      start += Hhmm_minutes(h ? Db_getval(syst_hol_open_time, h) : Db_getval(syst_building_hours_open, d));
      stop += Hhmm_minutes(h ? Db_getval(syst_hol_close_time, h) : Db_getval(syst_building_hours_closed, d));
    }
    // A sum above 1440, the minutes of a day, is sent as 0, while 1440 itself passes. With type
    // 11, an opening at minute 480 and an offset of 30 give 510.
    w.Field(2, start > 1440 ? 0 : start, "day start", d);
    w.Field(2, stop > 1440 ? 0 : stop, "day stop", d);
  }
}
}  // namespace

// Returns the message length, or 0 for an unknown id, in which case out is not touched. The buffer
// must hold 30 bytes for the longest messages, 700 and 710.
int Ctech_init_msg(int id, uint8_t* out) {
  int u = node_ctx.unit;
  int length = 0;
  switch (id) {
    case 100: length = 9; break;
    case 200: case 400: length = 25; break;
    case 300: length = 12; break;
    case 500: case 1000: case 1200: length = 22; break;
    case 510: length = 26; break;
    case 600: length = 16; break;
    case 700: case 710: length = 30; break;
    case 800: length = 6; break;
    case 900: length = 8; break;
    default: return 0;
  }
  // Messages 800, 900 and 1200 are one byte longer than their fields (800 writes 2 + 2 + 1 = 5 of
  // 6), so the clearing is what gives that last byte a defined value.
  std::memset(out, 0, size_t(length));
  Ct_writer w{out, 0, u, Node_init_trace()};
  if (w.trace) Debug_printf("*** CT Init Msg %d ***\n", id);
  w.Field(2, id, "msg id");
  switch (id) {
    case 100:
      // The stored method is sent less 3, so a stored 3 goes out as 0.
      w.Field(1, Db_getval(hvac_cntl_mthd, u) - 3, "control method");
      w.Field(1, Db_getval(hvac_ct_air_flow_control, u), "air flow control");
      w.Field(1, Db_getval(hvac_ct_fan_mode, u), "fan mode");
      w.Field(1, Db_getval(hvac_ct_humidity_snsr_type, u), "humidity sensor");
      w.Field(1, Db_getval(hvac_ct_gas_valve_enable, u), "gas valve enable");
      w.Field(1, Db_getval(hvac_ct_invert_fault_polarity, u), "invert fault");
      w.Field(1, Db_getval(hvac_ct_ah_dh_lockout, u), "ah dh lockout");
      break;
    case 200:
      w.Bytes(hvac_ct_chan_for_cfg_type, 19, "config type channel");
      w.Bytes(hvac_ct_space_snsr_cntrl_type, 4, "space sensor control");
      break;
    case 300: w.Bytes(hvac_ct_channel_type, 10, "channel type"); break;
    case 400: w.Bytes(hvac_ct_stage_rly, 23, "relay"); break;
    case 500:
      for (int s = 1; s <= 5; ++s) {
        w.Field(2, Node_raw(hvac_ct_occupied_setpoint, u, s), "system occupied", s);
        w.Field(2, Node_raw(hvac_ct_unoccupied_setpoint, u, s), "system unoccupied", s);
      }
      break;
    case 510:
      for (int s = 1; s <= 5; ++s) {
        w.Field(2, Node_raw(hvac_ct_lockout_setpoint, u, s), "system lockout", s);
        w.Field(1, Node_elem(hvac_ct_high_speed_fan_stage, 1, u, 0, s), "system high fan stage", s);
        w.Field(1, Node_elem(hvac_ct_stage_delay, 1, u, 0, s), "system stage delay", s);
      }
      w.Field(2, Node_raw(hvac_ct_time_dly_gas_aux_heat, u), "gas aux heat delay");
      w.Field(1, Node_raw(hvac_ct_min_gas_valve_pct, u), "min gas valve");
      w.Field(1, Node_raw(hvac_ct_gas_valve_change_delay, u), "gas valve change delay");
      break;
    case 600:
      for (int v = 1; v <= 3; ++v) {
        w.Field(2, Node_elem(hvac_ct_var_spd_disch_stpt, 1, u, 0, v), "var speed setpoint", v);
        w.Field(2, Node_elem(hvac_ct_var_spd_disch_range, 1, u, 0, v), "var speed range", v);
      }
      w.Field(1, Node_raw(hvac_ct_min_var_spd_pct, u), "min var speed");
      w.Field(1, Node_raw(hvac_ct_var_spd_dh_heat_pct, u), "var speed dh heat");
      break;
    case 700: Schedule(w, 1); break;
    case 710: Schedule(w, 2); break;
    case 800:
      w.Field(2, Hhmm_minutes(Db_getval(hvac_ct_flush_start_time, u)), "hr flush start");
      w.Field(1, Db_getval(hvac_ct_flush_duration, u), "hr flush duration");
      break;
    case 900:
      w.Field(2, Node_raw(hvac_ct_high_alarm, u), "high Alarm");
      w.Field(2, Node_raw(hvac_ct_low_alarm, u), "low Alarm");
      w.Field(1, Db_getval(hvac_ct_alarm_delay, u), "alarm delay");
      break;
    case 1000:
      for (int k = 1; k <= 10; ++k) w.Field(2, Node_elem(hvac_ct_chan_offsets, 1, u, 0, k), "channel offset", k);
      break;
    case 1200:
      w.Bytes(hvac_ct_version, 8, "version");
      w.Field(2, Db_getval(hvac_ct_min_send_time, u), "min send time");
      w.Field(2, Db_getval(hvac_ct_max_send_time, u), "max send time");
      w.Field(2, Db_getval(hvac_ct_max_receive_time, u), "max receive time");
      w.Field(2, Db_getval(hvac_ct_max_override_time, u), "max override time");
      w.Field(1, Db_getval(hvac_ct_space_temp_group_num, u), "space temp group");
      w.Field(1, Db_getval(hvac_ct_inside_dp_group_num, u), "inside dp group");
      // The flag is 1 for every unit setting except 3.
      w.Field(1, Db_getval(syst_mmiunits_temp) != 3 ? 1 : 0, "fahrenheit");
      break;
  }
  return length;
}

// Returns 0 when the unit has no node address, otherwise the counter. The value 13 comes back
// twice in a good run: once when the last message is sent and once more when the next call closes
// the run.
int Ctech_init_step(int mode) {
  int u = node_ctx.unit;
  Node_point_rec p = Node_point(hvac_ct_addr, u);
  if (p.node == 0) return 0;
  // Mode 5 is mode 0 with a notice at the first message; it is turned into 0 before it is stored
  // or sent.
  const bool start = mode == 5;
  if (start) mode = 0;
  node_init.ctech_mode = mode;
  // A reference, so that the increment at the end is kept in node_init for the next call.
  int& counter = node_init.ctech_counter;
  // With no request in progress the run starts over at message 100, whatever counter an earlier
  // run left behind.
  if (Node_request.busy == 0) {
    counter = 0;
  } else if (counter < 0 || counter >= kCtMessages) {
    // Exactly 13 means that all the messages were sent; a negative or larger counter is reported
    // as a failure.
    Show_message(Get_phrase(counter == kCtMessages ? FPH_Operation_Successful : MPH_Operation_Failed));
    Node_request.busy = 0;
    // The stored date is cleared after success and failure alike, before Node_stamp_init is told
    // which of the two it was.
    Db_putval(0, hvac_ct_year, u);
    Db_putval(0, hvac_ct_month, u);
    Db_putval(0, hvac_ct_day, u);
    Node_stamp_init(p.list_index, counter == kCtMessages);
    return counter;
  }
  char what[40];
  std::snprintf(what, sizeof what, "%s %d (%d)", Get_phrase(FPH_CT), p.node, counter + 1);
  Show_status_fmt(Get_phrase(mode == 1 ? MPH_Wait_reading_data_from_PCT_s : MPH_Wait_writing_to_PCT_s), what);
  uint8_t msg[32];
  int length = Ctech_init_msg(kCtIds[counter], msg);
  // Reading (mode 1) and writing differ here in the request code, 1 or 2; the message itself is
  // built the same way for both.
  Fill_node_request(FC_NODE_CT, 12, p.node, mode == 1 ? 1 : 2, 1, FPH_Operation_Successful, 0, 35);
  if (start && counter == 0) {
    char name[40] = {0}, line[64];
    Db_gets(name, hvac_unit_name, u);
    std::snprintf(line, sizeof line, "%s:%d %s", Get_phrase(FPH_Addr), p.node, name);
    Show_notice(FPH_Initialize_PCT_s, Get_phrase(FPH_VurivIVID), line);
  }
  Node_send(Node_request.dest, FC_NODE_CT, 0, msg, length, Node_request.seq, uint8_t(mode), 2);
  return ++counter;
}
