// Internal header of the site control (system task BOOL, demand limiting DEML, lighting LITE):
// database shorthands and the work items the task heads call.
#pragma once
#include <cstdint>

#include "Database/DB.h"

// ---- Database shorthands -------------------------------------------------------------------------
// Every call passes three index words; a parameter with fewer dimensions reads only the first ones.
// A parameter kept per board point (an array over points) is addressed by its point index first.
int32_t Sget(int pnum, int i1 = 1, int i2 = 1, int i3 = 1);
double Sgetf(int pnum, int i1 = 1, int i2 = 1, int i3 = 1);
// Global puts (distributed to the other controllers of the site).
void Sput(int pnum, int32_t v, int i1 = 1, int i2 = 1, int i3 = 1);
void Sputf(int pnum, double v, int i1 = 1, int i2 = 1, int i3 = 1);
// Local put (not distributed).
void Sset(int pnum, int32_t v, int i1 = 1, int i2 = 1, int i3 = 1);
// A digital point's value by its board-point index; -1 when the index is 0 or the read fails.
int Digi_read(int bpidx, int32_t* value);
// Signed HHMM (0700, -0030) in minutes.
int Hhmm_to_min(int t);
// Length of the weekday bits of syst_current_bit_day and the holiday bits.
inline int Day_bits_low() { return Sget(syst_current_bit_day) & 0xff; }
inline int Day_bits_high() { return (Sget(syst_current_bit_day) >> 8) & 0xff; }

// ---- System task work items ------------------------------------------------------------------------
// Generic schedules.
void Generic_sched_state_pass();
void Generic_sched_update();
int Generic_sched_input_delay(int g);
// 1 when one of schedule g's time schedules is active now.
int Gsp_sched_active(int g);
void Generic_sched_reset();
// Load shed and the miscellaneous relays it sheds.
void Load_shed();
void Lshd_house_power_update();
void Load_shed_relays();
// Restarts lshd_end_count's one-minute timer (the system task's start-up timer).
void Bool_restart_end_count_timer();
// Manual override switches.
void Manual_overrides();
// Energy and consumption meters, the meters' day log.
void Emon_update();
void Emon_update2();
void Emon_reset();
// Host-network supervision and the periodic alarm checks; the networked input scan.
void Host_net_supervise();
void Scan_board_inputs();
// Clears the supervision's private counters (program start).
void Host_net_reset();
