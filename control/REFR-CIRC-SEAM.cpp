// Call points of the refrigeration pass whose steps are not built yet; each body does nothing
// until its step replaces it here, keeping the name and arguments.
#include "control/REFR-INT.h"

// The defrost state of case ca of a circuit run by a generic networked controller (2: in
// defrost), and its number of evaporator sections from the installed device description.
int Generic_defrost_state(int, int, int) { return 0; }
int Get_num_evap_sections(int, int, int) { return 0; }
// The function-code-874 message with the suction dew points for the display-case controllers.
void Send_suction_dewpoints(const int16_t*, int) {}
// The octl_dc_status_out records of the display-case controllers of the current circuit.
void Dc_status_update(int) {}
