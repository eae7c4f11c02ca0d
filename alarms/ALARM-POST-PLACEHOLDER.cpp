// Least of alarm posting until the alarm subsystem exists: the alarm message goes to ALRM.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"

void Alarm_post(int alarm, int i1, int i2, int i3, int state) {
  if (unit_type == 82) return;
  Task_msg* m = nullptr;
  if (!Get_buffer(4, &m)) return;
  std::memset(m, 0, MSG_HEADER_SIZE);
  m->type = MSG_ALARM;
  m->function_code = uint16_t(alarm);
  m->source = uint16_t(this_unit_addr * 256 + Running_task_id());
  m->destination = uint16_t(this_unit_addr * 256 + ALRM);
  m->length = 4;
  m->data[0] = uint8_t(i1);
  m->data[1] = uint8_t(i2);
  m->data[2] = uint8_t(i3);
  m->data[3] = uint8_t(state);
  ajsend(ALRM, 2, &m);
}

// Least of the configured checks until the alarm subsystem exists: no alarm is configured, so
// no value raises one.
bool Alarm_check_value(int, int, int, int, double) { return false; }

// Least trip counting: every trip stored in the ring counts (no configured period to limit it).
int Count_trips_in_period(int, int, uint8_t* cursor, uint32_t times[]) {
  times[*cursor % 99] = uint32_t(Db_getval(syst_current_on_sec));
  *cursor = uint8_t((*cursor + 1) % 99);
  int n = 0;
  for (int i = 0; i < 99; ++i) n += times[i] != 0;
  return n;
}

// Least schedule test: no schedule is active.
int Schedule_is_active(int, int, int, int, int, int32_t*) { return 0; }

char* Format_alarm_time(char* out, uint32_t secs, int clock_flag) {
  Clock_rec rec{};
  if (secs == 0) Get_clock(&rec);
  else Secs_to_clock(&rec, secs);
  int h = rec.hour % 100;
  if (clock_flag) {
    std::snprintf(out, 16, "%02d:%02d  ", h, rec.minute);
  } else {
    const char* ap = h >= 12 ? "PM" : "AM";
    if (h == 0) h = 12;
    else if (h > 12) h -= 12;
    std::snprintf(out, 16, "%02d:%02d%s", h, rec.minute, ap);
  }
  return out;
}

char* Format_alarm_date(char* out, uint32_t secs, int date_order) {
  Clock_rec rec{};
  if (secs == 0) Get_clock(&rec);
  else Secs_to_clock(&rec, secs);
  if (date_order == 0 || date_order == 1) std::snprintf(out, 16, "%02d/%02d/%02d", rec.month, rec.day, rec.year % 100);
  else std::snprintf(out, 16, "%02d/%02d/%02d", rec.day, rec.month, rec.year % 100);
  return out;
}
