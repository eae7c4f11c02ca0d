// Alarms: the services other modules call.
// (Bodies the alarm subsystem does not have yet live in alarms/*-PLACEHOLDER.cpp.)
#pragma once

// Posts an alarm message (type 1) to ALRM: state 1 raises, 0 clears. Nothing in run mode 82.
void Alarm_post(int alarm, int i1, int i2, int i3, int state);

#include <cstdint>

// Judges a value against the alarm configured for alarm number n at indexes a, b, c (0 when
// unused) and raises the alarm or returns it to normal; true while the condition holds now.
// Nothing in run mode 82.
bool Alarm_check_value(int n, int a, int b, int c, double value);
// Stores now at *cursor of the caller's ring of trip times, advances the cursor and answers the
// trips within the period of alarm-configuration slot `slot`, counting the new one.
// REQUIRES: times holds 99 entries.
int Count_trips_in_period(int slot, int count, uint8_t* cursor, uint32_t times[]);
// First active period (1-based) of the schedule of the object of the caller's dimension list,
// 0 when none is active.
int Schedule_is_active(int count_pnum, int on_pnum, int off_pnum, int days_pnum, int hdays_pnum,
                       int32_t* dimlist = nullptr);
// The time ("HH:MM" with AM or PM, or 24-hour "HH:MM" with clock_flag) and the date ("MM/DD/YY" for
// date orders 0 and 1, else "DD/MM/YY") of seconds since 1970; 0 means now. out: 16 bytes.
char* Format_alarm_time(char* out, uint32_t secs, int clock_flag);
char* Format_alarm_date(char* out, uint32_t secs, int date_order);
