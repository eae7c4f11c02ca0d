// Least of the calculated-point and point time-out duties until site control exists: nothing due.
#include "control/CONTROL.h"

void Calpt_run_due() {}
void Io_point_timeout_check() {}
