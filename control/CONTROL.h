// HVAC, lighting and site control: the services other modules call.
// (Bodies not built yet live in control/*-PLACEHOLDER.cpp.)
#pragma once
#include <cstdint>

// Runs the calculated points whose interval is due (third periodic duty of the I/O network task).
void Calpt_run_due();
// Checks the age of each configured point's last update against its kind's time-out (sixth duty).
void Io_point_timeout_check();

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
