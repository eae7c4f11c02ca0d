// Call points of the refrigeration pass into the circuit, case and condenser steps. The pass and
// the start-up call them at the places their parts take; each body is empty until those steps
// are built (they replace the function here, keeping its name and arguments).
#include "control/REFR-INT.h"

// Once a minute: counts included and offline case controllers, the most loaded case of each
// group and its statistics (second housekeeping step of every pass).
// Counts down the alarm overrides of racks and cases (rack_override / case_override timers).
// The case-lights override and its timer (case_lights).
void Case_lights_override() {}
// The rail anti-sweat heaters.
void Rail_heaters_step() {}
// Anti-sweat control of the current type-0 circuit (REFR_ANTISWEAT_STAGE).
// Case control of the current circuit by its rfct_type (the circuit interval step).
// Circuits run by networked case controllers; first is 1 for the first such circuit of a pass.
// The group-setpoint step of global setpoint group 1..100 whose gsp_usage is 5.
// Updates the outputs of the current circuit (mode 3 at start-up).
// Start-up: clears the per-circuit and per-case arrays of the case steps and the rail heaters'
// state (rail_heat_time and its per-rack arrays).
// Condenser stage at syst_cond_algo_interval (REFR_CONDENSER_STAGE), its start-up (lead fan of
// every rack, per-rack condenser state) and the reset of a water-cooled condenser.
// Heat reclaim and receiver of the current rack (part of the rack auxiliary stage).
// The defrost state of case ca of a circuit run by a generic networked controller (2: in
// defrost), and its number of evaporator sections from the installed device description.
int Generic_defrost_state(int, int, int) { return 0; }
int Get_num_evap_sections(int, int, int) { return 0; }
// Store humidity and dew-point sensor selections of the site dew point.
// The function-code-874 message with the suction dew points for the display-case controllers.
void Send_suction_dewpoints(const int16_t*, int) {}
// The octl_dc_status_out records of the display-case controllers of the current circuit.
void Dc_status_update(int) {}
// Evaporative and water-cooled condensers, the subcooling regulator and the exhaust fans.
