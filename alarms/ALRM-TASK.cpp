// The alarm task ALRM: its entry and timers, the alarm message and its sub-codes, posting of
// numbered alarms, and the task messages it serves (relay commands, remote acknowledgements,
// logger records, driver events).
#include <cmath>
#include <cstring>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"
#include "kernel/KERNEL.h"
#include "kernel/KERN-SCREEN.h"

// Runs the alarm task. Alrm_task passes a message by its type to one of four handlers, and the
// handler releases the buffer on its own paths. Timer expiries come in the same way, because
// Alrm_timer_callback only posts a message, so timer work runs in the task's own turn. Alarm_post
// filters an alarm and sends it back to this task as sub-code 12, which Alarm_message hands to the
// log. The timer ids in T are shared: the first initialize message creates them and a later one
// starts the periodic ones. Alarm_text_language is the language that Get_phrase_out and
// Get_list_phrase_out read at each call.
uint8_t Alarm_text_language = 0;

namespace {

// Timers of the task (ids given by Create_timer).
struct Alrm_timers {
  bool created = false;
  uint32_t alarm = 0, test = 0, xml_ack = 0, routing = 0, rs232 = 0, hang = 0;
  uint32_t delay[ALARM_CHANNELS] = {}, duration[ALARM_CHANNELS] = {}, repeat[ALARM_CHANNELS] = {};
  // Counts expiries of the one-second timer, so that Handle_timer can do slower work at every 20th
  // one.
  int alarm_expiries = 0;
};
Alrm_timers T;

// Adds one to a statistics counter. A negative ch means the parameter has the single index k;
// otherwise the 0-based channel becomes row ch + 1, so channel 3 with k = 1 counts in element (4,
// 1). Handle_timer counts k = 1 on entry and k = 2 after the work, so the two differ while a
// handler is still running.
void Count_expiry(int pnum, int ch, int k) {
  if (ch < 0) Db_putval(Db_getval(pnum, k) + 1, pnum, k);
  else Db_putval(Db_getval(pnum, ch + 1, k) + 1, pnum, ch + 1, k);
}

// Gives the task number that Alarm_post puts in the low byte of the message's source address.
// Alarms without a case of their own are sent in the name of SMON.
int Source_task_of(int n) {
  switch (n) {
    case 66: case 177: return Db_getval(ethe_host_network_type) == 0 ? 219 : 211;
    case 67: case 70: return ALRM;
    case 68: case 69: case 71: case 166: case 183: case 184: return IOID;
    case 246: return REFR;
    default: return SMON;
  }
}

bool Is_node_comm_alarm(int n) { return n == 69 || n == 166 || n == 183 || n == 184; }

// The timer id is read before the buffer is released, since the message must not be touched
// afterwards. Periodic timers are started again here at each expiry: alarm and test before their
// work, xml_ack and routing after it, so for those two the work's run time adds to the interval.
void Handle_timer(Task_msg* msg) {
  const uint32_t id = Msg_timer_id(msg);
  Release_buffer(msg, ALRM);
  // After Alarm_timers_forget all ids are 0, and without this test a message with id 0 would match
  // T.alarm.
  if (!T.created) return;
  if (id == T.alarm) {
    Count_expiry(tcnt_alm_alarm_timer, -1, 1);
    Start_timer(T.alarm, int32_t(Ms_to_ticks(1000)));
    Alrm_tick();
    if (++T.alarm_expiries % 20 == 0) {
      for (int ch = 0; ch <= 11; ch++) Alarm_channel_refresh(ch);
      Alarm_channel_refresh(20);
    }
    Count_expiry(tcnt_alm_alarm_timer, -1, 2);
  } else if (id == T.test) {
    Count_expiry(tcnt_alm_test_timer, -1, 1);
    Start_timer(T.test, int32_t(Ms_to_ticks(3000)));
    Alrm_tick3();
    Count_expiry(tcnt_alm_test_timer, -1, 2);
  } else if (id == T.xml_ack) {
    Count_expiry(tcnt_alm_xml_ack_timer, -1, 1);
    Alarm_xml_ack_tick();
    Start_timer(T.xml_ack, int32_t(Ms_to_ticks(15000)));
    Count_expiry(tcnt_alm_xml_ack_timer, -1, 2);
  } else if (id == T.routing) {
    Count_expiry(tcnt_alm_routing_timer, -1, 1);
    Dial_out_tick();
    Start_timer(T.routing, int32_t(Ms_to_ticks(1000)));
    Count_expiry(tcnt_alm_routing_timer, -1, 2);
  } else if (id == T.hang) {
    Count_expiry(tcnt_alm_hang_timer, -1, 1);
    Alrm_hang_timer();
    Count_expiry(tcnt_alm_hang_timer, -1, 2);
  } else if (id == T.rs232) {
    Count_expiry(tcnt_alm_rs232_timer, -1, 1);
    Dial_timer_end();
    Count_expiry(tcnt_alm_rs232_timer, -1, 2);
  } else {
    // Each channel has three timers of its own, so the id is searched for channel by channel. An
    // id that matches none is ignored.
    for (int ch = 0; ch < ALARM_CHANNELS; ch++) {
      if (id == T.delay[ch]) {
        Count_expiry(tcnt_alm_act_timer, ch, 1);
        Alarm_channel_start(ch);
        Count_expiry(tcnt_alm_act_timer, ch, 2);
        return;
      }
      if (id == T.duration[ch]) {
        Count_expiry(tcnt_alm_act_timer, ch, 1);
        Alarm_channel_duration_end(ch, 0);
        Count_expiry(tcnt_alm_act_timer, ch, 2);
        return;
      }
      if (id == T.repeat[ch]) {
        Count_expiry(tcnt_alm_act_timer, ch, 1);
        Alarm_channel_repeat(ch);
        Count_expiry(tcnt_alm_act_timer, ch, 2);
        return;
      }
    }
  }
}

// Works in two steps: the first message creates the timers and returns, a later one checks the
// links and starts the periodic timers. On unit type 82 no timer is created, so T.created stays
// false and Handle_timer does nothing; Alarm_post also refuses that type.
void Handle_initialize(Task_msg* msg) {
  Release_buffer(msg, ALRM);
  if (unit_type == 82) return;
  if (!T.created) {
    for (int ch = 0; ch < ALARM_CHANNELS; ch++) {
      Create_timer(&T.delay[ch], 0, Alrm_timer_callback, 0, "ALMD");
      Create_timer(&T.duration[ch], 0, Alrm_timer_callback, 0, "ALMU");
      Create_timer(&T.repeat[ch], 0, Alrm_timer_callback, 0, "ALMR");
    }
    Create_timer(&T.test, 0, Alrm_timer_callback, 0, "ALMT");
    Create_timer(&T.alarm, 0, Alrm_timer_callback, 0, "ALMA");
    Create_timer(&T.rs232, 0, Alrm_timer_callback, 0, "ALMS");
    Create_timer(&T.hang, 0, Alrm_timer_callback, 0, "ALMH");
    Create_timer(&T.routing, 0, Alrm_timer_callback, 0, "ALMO");
    Create_timer(&T.xml_ack, 0, Alrm_timer_callback, 0, "ALMX");
    T.created = true;
    return;
  }
  // The database has started: links that name no slot of their alarm are cleared.
  if (const int cleared = Alarm_links_check()) Debug_printf("Alarm links cleared: %d\n", cleared);
  // The first expiry comes after two seconds for all four; the later intervals are set in
  // Handle_timer. The channel, hang and rs232 timers are not started here.
  const int32_t t2 = int32_t(Ms_to_ticks(2000));
  Start_timer(T.alarm, t2);
  Start_timer(T.routing, t2);
  Start_timer(T.test, t2);
  Start_timer(T.xml_ack, t2);
}

// The source address of the last message of a kind, kept while the message statistics count
// (after the database start-up, with syst_bufstats_enable_pc set).
void Record_last_from(int pnum, const Task_msg* msg) {
  if (Msg_db_started && Db_getval(syst_bufstats_enable_pc) == 1) Db_putval(msg->source, pnum);
}

// Function code 802: remote acknowledgement {n low, n high, a, b, c, ack high, ack low}.
void Remote_acknowledge(const Task_msg* msg) {
  const int n = msg->data[0] | (msg->data[1] << 8);
  // The number comes from two message bytes and can be as high as 65535, so it is bounded before
  // the log is searched.
  if (n >= NUM_ALARMS) return;
  const int a = msg->data[2], b = msg->data[3], c = msg->data[4];
  const int ack = (msg->data[5] << 8) | msg->data[6];
  // An acknowledge word of 0 is how the log marks an entry as not acknowledged, so it cannot serve
  // as an acknowledgement.
  if (ack == 0 || ack == 0xffff) return;
  // The search does not stop at the first match: each entry with the same number and arguments is
  // acknowledged. Data {69, 0, 3, 17, 0, 1, 2} acknowledges alarm 69 at (3, 17, 0) with the word
  // 0x0102.
  for (int s = 0; s < ALARM_LOG_SIZE; s++) {
    if (Db_getval(alog_lookup, s + 1) == n && Db_getval(alog_arg1, s + 1) == a && Db_getval(alog_arg2, s + 1) == b &&
        Db_getval(alog_arg3, s + 1) == c)
      Alarm_acknowledge_slot(s, ack);
  }
}

// The answer code is tested before the function code. Events that need only the letter release the
// buffer first; the function-code cases read msg->data, so their buffer is released at the end.
void Task_message(Task_msg* msg) {
  Record_last_from(acfg_last_msg_from, msg);
  const int ans = msg->answer_code;
  const int unit = msg->source >> 8;
  if (ans == 'P') {
    Release_buffer(msg, ALRM);
    Info_log_add(15);
    return;
  }
  if (ans == '@' || ans == 'C' || ans == 'A' || ans == 'D' || ans == 'G' || ans == 'B' || ans == 'E') {
    Release_buffer(msg, ALRM);
    Remote_dial_event(ans);
    return;
  }
  if (ans == 'S' || ans == 'R' || ans == 'Q') {
    Release_buffer(msg, ALRM);
    Printer_dial_event(ans);
    return;
  }
  switch (msg->function_code) {
    case FC_ALARM_RELAY:
      // Relay command of a unit of the site (0..9), with a relay 1..10.
      if (msg->length == 3 && unit < 10 && msg->data[0] >= 1 && msg->data[0] <= 10 && msg->data[1] <= 1 &&
          msg->data[2] <= 4)
        Alarm_relay_message(unit, msg->data[0], msg->data[1], msg->data[2]);
      break;
    case FC_REMOTE_ALARM_ACK:
      if (msg->length == 7) Remote_acknowledge(msg);
      break;
    case FC_ALARM_LOG_RECORD:
      Alarm_network_record(msg);   // it takes the record forms it knows
      break;
    case FC_REMOTE_EVENT:
      // This case releases the buffer itself and must return, or the release after the switch
      // would free it twice.
      Release_buffer(msg, ALRM);
      Remote_dial_event(ans);
      return;
    default: break;
  }
  Release_buffer(msg, ALRM);
}

// Joins two bytes, high byte first, to 0..65535. Callers that need a signed value cast the result:
// {0xFF, 0x38} is 65336, and as int16_t -200.
int Word_hi(const uint8_t* d) { return (d[0] << 8) | d[1]; }

void Alarm_message(Task_msg* msg) {
  Record_last_from(acfg_last_alm_from, msg);
  const int len = msg->length;
  // The shortest accepted length is 6, which makes d[0] to d[5] readable for the sub-codes below.
  if ((len != 6 && len != 8 && len != 10) || msg->answer_code != ANSWER_REQUEST) {
    Release_buffer(msg, ALRM);
    return;
  }
  const uint8_t* d = msg->data;
  const int sub = d[0];
  if (Db_getval(acfg_suspend) == 1) {
    // The byte that holds the state depends on the sub-code. While alarms are suspended raises are
    // dropped, but returns to normal still pass, so active entries can clear. For sub-code 12 only
    // state 1 counts as a raise.
    const bool raise = sub == 12 ? d[1] == 1 : sub == 15 ? d[3] != 0 : d[1] != 0;
    if (raise) {
      Release_buffer(msg, ALRM);
      return;
    }
  }
  const int src_point = msg->source & 0xff;
  switch (sub) {
    case 12: Alarm_log_numbered(d[2], d[3], d[4], d[5], d[1]); break;
    case 2: Alarm_case_node_code(src_point, d[2], d[1]); break;
    case 15: Alarm_rooftop_code(src_point, Word_hi(d + 1), d[3], int16_t(Word_hi(d + 4))); break;
    case 16: Alarm_cpm_bits(d[1], d[2]); break;
    case 21: Alarm_hvac_ct_bits(d[1], d[2]); break;
    case 22: Alarm_case_unit_bits(d[1], d[2]); break;
    case 24: Alarm_zone_bits(d + 1, len - 1); break;
    case 25: Alarm_status_change(193, Db_getval(hvcr_ah_num, BPINDEX, int(d[1])), 0, 0, d[2] != 0); break;
    case 26: Alarm_generic_code(d[2], Word_hi(d + 3), d[1]); break;
    default: Alarm_post_configured(Word_hi(d + 2), int16_t(Word_hi(d + 4)), sub, d[1]); break;
  }
  Release_buffer(msg, ALRM);
}

}  // namespace

int Alrm_task(Task_msg* msg) {
  Stamp_task_entry(ALRM);
  switch (msg->type) {
    case MSG_TASK: Task_message(msg); break;
    case MSG_ALARM: Alarm_message(msg); break;
    case MSG_TIMER: Handle_timer(msg); break;
    case MSG_INITIALIZE: Handle_initialize(msg); break;
    default: Release_buffer(msg, ALRM); break;
  }
  return 0;
}

void Alrm_timer_callback(uint32_t timer_id) { Send_timer_msg(timer_id, ALRM, 2); }

uint32_t Alarm_timer_id(int which, int channel) {
  switch (which) {
    case ALRM_T_DELAY: return T.delay[channel];
    case ALRM_T_DURATION: return T.duration[channel];
    case ALRM_T_REPEAT: return T.repeat[channel];
    case ALRM_T_HANG: return T.hang;
    case ALRM_T_SERIAL: return T.rs232;
    default: return 0;
  }
}
bool Alarm_timers_created() { return T.created; }
void Alarm_timers_forget() { T = Alrm_timers{}; }

void Alarm_post(int n, int a, int b, int c, int state) {
  if (unit_type == 82) return;
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d) return;
  // Level 0 switches an alarm off, for raises and returns alike. The test alarm and state 255 skip
  // this test.
  if (n != ALARM_TEST && state != 255 && Alarm_parm_get(d->level_pnum, a, b, c) == 0) return;
  // When repeated occurrences are disallowed, a communication alarm with action 1..11 is not
  // raised again while the log still holds an uncleared entry with the same arguments.
  if (state != 255 && state != 0 && Db_getval(acfg_disallow_multi_occur) == 1 && Is_node_comm_alarm(n)) {
    const int action = Alarm_parm_get(d->action_pnum, a, b, c);
    if (action >= 1 && action <= 11 && Alarm_log_find_uncleared(n, a, b, c)) return;
  }
  const int src = Source_task_of(n);
  if ((n == 68 || n == 69 || n == 71 || n == 166 || n == 183 || n == 184) && state == 1 &&
      Db_getval(alms_io_network_fail_stat) == 1)
    return;
  Task_msg* m = nullptr;
  if (!Get_buffer(4, &m)) return;
  // Each value is cut to one byte, so number and arguments must lie in 0..255. Alarm 69 at (3, 17,
  // 0) with state 1 is sent as {12, 1, 69, 3, 17, 0}, the order Alarm_message reads.
  const uint8_t data[6] = {12, uint8_t(state), uint8_t(n), uint8_t(a), uint8_t(b), uint8_t(c)};
  Fill_msg(m,
           {.type = MSG_ALARM, .fc = d->code, .src = (this_unit_addr << 8) | src, .dest = (this_unit_addr << 8) | ALRM,
            .code = 'M', .flags = 3, .answer = ANSWER_REQUEST},
           data, sizeof data);
  Route_task_msg(m);
}

void Alarm_init_stub() {}

const char* Get_phrase_out(unsigned phrase) { return Get_phrase_in_lang(phrase, Alarm_text_language); }
const char* Get_list_phrase_out(unsigned list, int32_t item) {
  return Get_list_phrase_in_lang(list, item, Alarm_text_language);
}

Task_msg* Alarm_wait_buffer(int pool, int tries) {
  Task_msg* m = nullptr;
  for (int i = 0; tries == 0 || i < tries; i++) {
    if (Get_buffer(pool, &m)) return m;
    Task_delay(0, 0, 5);
  }
  return nullptr;
}

bool Alarm_supervisor_logged_in() {
  // The user word of the request in progress: high byte access level row + 1 (1 = Supervisor).
  return (Xml_session_word >> 8) == 1;
}

int32_t Alarm_get_tenths(int pnum, int e1, int e2) {
  float f = 0;
  if (e2) Db_getf(&f, pnum, e1, e2);
  else Db_getf(&f, pnum, e1);
  // Rounding is needed because a float seldom holds a tenth exactly: 0.7 is stored as 0.69999999,
  // and cutting 6.9999999 would give 6 instead of 7.
  return int32_t(std::lround(double(f) * 10.0));
}
void Alarm_put_tenths(int pnum, int e1, int32_t tenths) { Db_putfval(double(tenths) / 10.0, pnum, e1); }
