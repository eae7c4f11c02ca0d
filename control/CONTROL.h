// HVAC, lighting and site control: the services other modules call.
// (Bodies not built yet live in control/*-PLACEHOLDER.cpp.)
#pragma once
#include <cstdint>

struct Task_msg;

// ---- Sizes of the largest site -----------------------------------------------------------------
constexpr int REFR_RACKS = 12;
constexpr int REFR_GROUPS = 12;          // suction groups 1..12 of the site
constexpr int REFR_COMPS = 2;            // compressors per group
constexpr int REFR_UNLOADERS = 4;        // unloaders per compressor
constexpr int REFR_CIRCUITS = 99;        // circuits per group
constexpr int REFR_CASES = 4;            // cases per circuit
constexpr int REFR_FANS = 12;            // condenser fans per rack
constexpr int REFR_PUMPS = 2;            // evaporative pumps per rack
constexpr int REFR_SUBCOOLERS = 12;
constexpr int REFR_SUBC_VALVES = 2;
constexpr int REFR_SUBC_STAGES = 4;
constexpr int REFR_LEAK_DETECTORS = 50;
constexpr int REFR_LEAK_ZONES = 16;      // zones of a zoned leak detector
constexpr int HVAC_UNITS = 25;           // air handlers and roof-top units
constexpr int LITE_ZONES = 25;           // lighting zones
constexpr int REFR_RAIL_RELAYS = 30;     // rail anti-sweat heater relays
constexpr int ENERGY_METERS = 80;        // energy meters 1..80
// Kinds of an energy meter (emon_is_an_emon): a generic meter read through its node (emgn_addr), a
// pulse meter.
enum Emon_kind : int { EMON_GENERIC = 5, EMON_PULSE = 6 };
// A temperature word of the network (tenths) that holds no value.
constexpr int16_t NET_NO_VALUE = 0x7FFF;

// Task entries of the control tasks (the program's task table binds them).
int Lite_task(Task_msg* msg);   // LITE 203
int Hvac_task(Task_msg* msg);   // HVAC 204
int Refr_task(Task_msg* msg);   // REFR 205
int Bool_task(Task_msg* msg);   // BOOL 215
int Deml_task(Task_msg* msg);   // DEML 216

// Runs the calculated points whose interval is due (third periodic duty of the I/O network task).
void Calpt_run_due();
// Evaluates item n: calculated point n (1..96), miscellaneous relay n - 96 (97..160) or variable
// output n - 160 (161..208).
void Calpt_calculate(int n);
// Drives miscellaneous relay r (1..64) / variable output v (1..48) from its control point: the
// items 96 + r and 160 + v of the calculated-point schedule. Only in run mode 74.
void Misc_relay_calculate(int r);
void Misc_vo_calculate(int v);
// Value (tenths) and status of line 1..13 of point n after its last evaluation.
int Calpt_line_value(int n, int line);
int Calpt_line_status(int n, int line);
// Asks the operator interface to redraw a screen (screen id, node number) wherever it is shown:
// the operator task sets it at start; unset, nobody is asked.
extern void (*mmi_refresh_hook)(uint16_t screen, int32_t node);
// The node parameter that records which generic schedule a node follows for a schedule usage
// (1 case lights, 2 night setback, 3 start/stop, 4 and 5 defrost); 0 for any other usage.
int Gsp_node_link_parm(int usage);
// Checks the age of each configured point's last update against its kind's time-out (sixth duty).
void Io_point_timeout_check();
// Accepts a status report of RCO module (node, module): an offline report (value 0) counts and
// takes effect only after dbsy_node_status_rco_alm_trig repeats; forced sets value at once.
// Returns the status now accepted (or value when forced).
int Rco_status_report(int value, int node, int module, int forced, int n);
// True when the node (kind 0..16, or 20 for an RCO module) at 0-based node/module index is up.
bool Node_is_up(int kind, int node_index, int module_index);

// ---- Refrigerant saturation (refr_refrigerant codes 0..40; 40 is the custom refrigerant RX) ----
// Pressures are gauge psi, temperatures degrees F. A code outside 0..40 is taken as the default
// 3 (R22). Out-of-range inputs are counted in out_of_range_pres / out_of_range_temp (a pressure
// under 0.1 bar absolute is then taken as 0.1 bar).
constexpr int REFRIG_DEFAULT = 3;
float Refrig_pres_to_temp(int code, float psig);
float Refrig_temp_to_pres(int code, float deg_f);
extern int32_t out_of_range_pres;
extern int32_t out_of_range_temp;

// ---- Refrigeration task REFR (205) ---------------------------------------------------------------
// Start-up state that the INITIALIZE messages step: 0 no timer yet, 1 prepared, 2 running,
// 3 stopped (the session console's STARTR and STOPR read it).
int Refr_start_state();
// One control pass (the task runs it on every timer message while running).
void Refr_control_pass();

// Whether a timed alarm override runs (the alarm task's question about networked controllers'
// raises): kind 0 the override timer of rack a, kind 1 that of case c of circuit b of suction
// group a (all 1-based). False for any other kind or index.
bool Refr_override_timer_running(int kind, int a, int b, int c);

// The heat-reclaim minimum-off countdown of rack 1..12 (0 or 0xFFFF: not running; 0 for any
// other rack).
uint16_t Heat_reclaim_min_off_timer(int rack);

// An operator's clear of a compressor's oil failure: stops the oil-failure delay and retest
// countdowns of compressor c of suction group g (both 1-based; others are ignored) and checks the
// oil failure alarm again with no failure.
void Refr_clear_oil_timers(int g, int c);
// Resets the water-cooled condenser pumps of rack 1..12 (switch state 0, pumps off unless in
// manual, flow check restarted); other racks are ignored.
void Refr_wcc_pump_reset(int rack);

// Starts (seconds), stops (-1) or leaves alone (-2) the monitor-point inhibit timer and the alarm
// override timer of circuit c of suction group g (both 1-based; others are ignored).
void Refr_circuit_alarm_timers(int g, int c, int32_t inhibit, int32_t override_secs);

// The OCTL field code (0 none) under which this controller logs the networked value of logged
// point ldp (0..599): by the point's node type (hist_ldp_node_type), its parameter number and
// the second byte of its arguments. The remote transaction service asks it.
uint8_t Octl_value_code(int ldp);

// ---- HVAC task HVAC (204) ----------------------------------------------------------------------
// Start-up step the INITIALIZE messages move: 0 outputs not reset, 1 reset, 2 running, 3 stopped
// (the session console's STARTH and STOPH read it).
int Hvac_start_state();
// The task's one-second kernel timer.
uint32_t Hvac_timer();
// Test seam: back to the state at program start (timer killed, timers stopped).
void Hvac_reset_state();
// One second of the task (timers, and a control cycle when due).
void Hvac_second_pass();

// ---- System task BOOL (215), demand-limit task DEML (216), lighting task LITE (203) ----------
// Run states the INITIALIZE messages step (the service console reads them to start and stop the
// tasks): BOOL 0 never started, 2 running, 3 stopped; LITE 0 idle, 1 armed, 2 running, 3 stopped.
int Bool_run_state();
int Lite_run_state();
// Ticks of the system task since its last start or restart, and its two timers.
uint32_t Bool_tick_count();
uint32_t Bool_tick_timer_id();
uint32_t Bool_startup_timer_id();
uint32_t Lite_timer_id();
// Seconds still to run of countdown `which` (0 the override-switch interval, 1 the shutdown
// duration) of lighting zone 1..25; 0 when it is stopped, has run out or the zone is unknown.
int32_t Lite_zone_countdown(int zone, int which);
uint32_t Deml_timer_id();
// Test seams: back to the state at program start (timers killed).
void Bool_reset_state();
void Lite_reset_state();
void Deml_reset_state();

// Energy-meter day log: 128 records shared by all meters.
// kind 0: a demand sample (tenths of a kW, low 16 bits used); kind 1: the kWh counter (tenths).
void Emon_log_record(int meter, int kind, int32_t value);
void Emon_log_clear(int meter);
void Emon_log_stats(int meter, uint32_t first_day, uint32_t last_day);
// 0 count, 1 earliest day, 2 latest day, 3 total kWh (tenths), 4 peak (tenths), 5 peak day,
// 6 peak minute, 7 average kWh per day (0 without records), 8 first day, 9 last day; others 0.
uint32_t Emon_log_stat(int i);
