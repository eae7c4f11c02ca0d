// Energy and consumption meters of the system task.
#include "control/CONTROL.h"
#include "control/SITE-PRIV.h"

void Emon_update() {}
void Emon_update2() {}
void Emon_reset() {}
