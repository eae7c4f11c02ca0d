// Least of the point time-out duty until it is built: nothing due.
#include "control/CONTROL.h"

void Io_point_timeout_check() {}
