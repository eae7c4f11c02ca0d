// Host-network supervision with the periodic alarm checks, and the networked input scan.
#include "control/CONTROL.h"
#include "control/SITE-PRIV.h"

void Host_net_supervise() {}
void Scan_board_inputs() {}
