// Suction group capacity control (REFR_CAPACITY_CONTROL): the group chooses its own step index
// from its suction pressure with a neutral-zone controller.
#include "control/REFR-INT.h"

void Nz_group_reset() {}
void Capacity_control_step(int) {}
