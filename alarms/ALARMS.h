// Alarms: the services other modules call.
// (Bodies the alarm subsystem does not have yet live in alarms/*-PLACEHOLDER.cpp.)
#pragma once

// Posts an alarm message (type 1) to ALRM: state 1 raises, 0 clears. Nothing in run mode 82.
void Alarm_post(int alarm, int i1, int i2, int i3, int state);
