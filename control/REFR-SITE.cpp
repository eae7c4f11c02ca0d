// Site values (REFR_SITE_VALUES_STAGE) and the rack auxiliary stage (REFR_RACK_AUX_STAGE): the
// suction dew-point broadcast, COPE oil monitoring and the leak detectors.
#include "control/REFR-INT.h"

void Site_values_stage() {}
void Rack_aux_stage() { Heat_reclaim_receiver_step(); }
void Twenty_minute_flag_update() {}
