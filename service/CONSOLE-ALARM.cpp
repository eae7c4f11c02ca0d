// Test alarm commands of the session console: ALARM, ALARMS, ALARMFILLS and ALARMFILLC feed the
// alarm logic; the device variants imitate the alarm messages of networked devices to ALRM.
#include <cstring>

#include "alarms/ALARMS.h"
#include "kernel/KERN-TASK.h"
#include "service/CONSOLE.h"

namespace {

// Reads `count` decimal arguments; false (after the syntax box) when one is missing or bad.
bool Args(Console_reader& r, int32_t* out, int count, const char* syntax) {
  // Reading stops at the first missing or bad token, so the rest of `out` stays unset. The callers
  // pass arrays without initial values and must therefore return at once on false.
  for (int i = 0; i < count; i++) {
    const std::string& t = Reader_next_token(r);
    if (t.empty() || !Parse_decimal_text(t, out[i])) {
      Console_box("%s", syntax);
      return false;
    }
  }
  return true;
}

// Sends an imitated device alarm message to ALRM.
void Send_device_alarm(int fc, int src_low, const uint8_t* data, int len) {
  // When no buffer can be had the message is dropped without a word, and the calling command still
  // returns true.
  Task_msg* m = nullptr;
  if (!Get_buffer(4, &m)) return;
  // The source joins this unit's address with the low byte of `src_low`: unit 1 and source 100
  // give 0x164. A typed address above 255 is cut, so 300 is sent as 44.
  Fill_msg(m,
           {.type = MSG_ALARM, .fc = fc, .src = (this_unit_addr << 8) | (src_low & 0xff),
            .dest = (this_unit_addr << 8) | ALRM, .code = 'B', .flags = 3, .answer = ANSWER_REQUEST},
           data, len);
  Route_task_msg(m);
}

// Common body of the four commands that take a point index and flags; `sub` becomes the first data
// byte and tells the variants apart. A syntax error also returns true, since Args has already
// shown the box.
bool Device_two(Console_reader& r, int sub, const char* syntax) {
  int32_t a[2];
  if (!Args(r, a, 2, syntax)) return true;
  const uint8_t d[6] = {uint8_t(sub), uint8_t(a[0]), uint8_t(a[1]), 0, 0, 0};
  Send_device_alarm(a[0] & 0xff, IOID, d, 6);
  return true;
}

}  // namespace

bool Cmd_alarm(Console_reader& r) {
  int32_t a[4];
  double v = 0;
  // The four indexes are integers, but the value is read apart from them as a real number, so
  // ALARM 5 1 0 0 2.5 is accepted.
  if (!Args(r, a, 4, "ALARM alm_index dim1 dim2 dim3 val")) return true;
  const std::string& t = Reader_next_token(r);
  if (t.empty() || !Parse_real_text(t, v)) {
    Console_box("%s", "ALARM alm_index dim1 dim2 dim3 val");
    return true;
  }
  Alarm_check_value(a[0], a[1], a[2], a[3], v);
  return true;
}

bool Cmd_alarms(Console_reader& r) {
  int32_t a[5];
  if (!Args(r, a, 5, "ALARMS alm_index dim1 dim2 dim3 val")) return true;
  // Unlike ALARM this takes an integer value and hands it to Alarm_post directly, without going
  // through Alarm_check_value.
  Alarm_post(a[0], a[1], a[2], a[3], a[4]);
  return true;
}

bool Cmd_alarmfills(Console_reader& r) {
  int32_t a[5];
  if (!Args(r, a, 5, "ALARMFILLS alm_index dim1 dim2 dim3 count")) return true;
  // Each round posts 1 and then 0, so a count of 3 makes six calls. A count of zero or less posts
  // nothing.
  for (int i = 0; i < a[4]; i++) {
    Alarm_post(a[0], a[1], a[2], a[3], 1);
    Alarm_post(a[0], a[1], a[2], a[3], 0);
  }
  return true;
}

bool Cmd_alarmfillc(Console_reader& r) {
  int32_t a[5];
  if (!Args(r, a, 5, "ALARMFILLC alm_index dim1 dim2 dim3 count")) return true;
  // The same on and off pairs as ALARMFILLS, but sent through Alarm_check_value.
  for (int i = 0; i < a[4]; i++) {
    Alarm_check_value(a[0], a[1], a[2], a[3], 1);
    Alarm_check_value(a[0], a[1], a[2], a[3], 0);
  }
  return true;
}

bool Cmd_alarm16(Console_reader& r) {
  int32_t a[3];
  const char* syntax = "ALARM16 fcode address status";
  if (!Args(r, a, 3, syntax)) return true;
  // The function code must lie in 100 to 118; it is sent both in the message header and as the
  // third data byte.
  if (a[0] < 100 || a[0] > 118) {
    Console_box("%s", syntax);
    return true;
  }
  const uint8_t d[6] = {2, uint8_t(a[2]), uint8_t(a[0]), 0, 0, 0};
  Send_device_alarm(a[0], a[1], d, 6);
  return true;
}

bool Cmd_alarmtqc(Console_reader& r) {
  int32_t a[3];
  if (!Args(r, a, 3, "ALARMTQC bpidx num status")) return true;
  const uint8_t d[6] = {19, uint8_t(a[0]), uint8_t(a[1]), uint8_t(a[2]), 0, 0};
  Send_device_alarm(a[0] & 0xff, IOID, d, 6);
  return true;
}

bool Cmd_alarmvq2(Console_reader& r) {
  int32_t a[3];
  if (!Args(r, a, 3, "ALARMVQ2 bpidx num status")) return true;
  // The byte order differs from the typed order: status comes before the point index, and the
  // number takes two bytes, high byte first. A number of 300 is sent as 1, 44.
  const uint8_t d[6] = {26, uint8_t(a[2]), uint8_t(a[0]), uint8_t(a[1] >> 8), uint8_t(a[1]), 0};
  Send_device_alarm(0, IOID, d, 6);
  return true;
}

bool Cmd_alarmb(Console_reader& r) { return Device_two(r, 16, "ALARMB bpidx flags"); }
bool Cmd_alarmdc(Console_reader& r) { return Device_two(r, 22, "ALARMDC bpidx flags "); }
bool Cmd_alarmct(Console_reader& r) { return Device_two(r, 21, "ALARMCT bpidx flags "); }
bool Cmd_alarmcr(Console_reader& r) { return Device_two(r, 25, "ALARMCR bpidx flags"); }

bool Cmd_alarmdm(Console_reader& r) {
  int32_t a[7];
  if (!Args(r, a, 7, "ALARMDM bpidx flags snsr casehi/lo producthi/lo ")) return true;
  // Byte 0 is fixed and the seven arguments follow in typed order, one byte each. The high and low
  // halves of case and product are therefore typed as separate numbers.
  uint8_t d[8] = {20};
  for (int i = 0; i < 7; i++) d[i + 1] = uint8_t(a[i]);
  Send_device_alarm(a[0] & 0xff, IOID, d, 8);
  return true;
}

bool Cmd_alarmrtc(Console_reader& r) {
  int32_t a[4];
  if (!Args(r, a, 4, "ALARMRTC address alarmcode status val")) return true;
  // The alarm code and the value take two bytes each, high byte first, so 1000 is sent as 3, 232.
  // The typed address becomes the source of the message.
  const uint8_t d[6] = {15, uint8_t(a[1] >> 8), uint8_t(a[1]), uint8_t(a[2]), uint8_t(a[3] >> 8), uint8_t(a[3])};
  Send_device_alarm(100, a[0], d, 6);
  return true;
}
