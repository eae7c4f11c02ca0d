// Networked HVAC units: roof-top controllers, VurivIVID, Carrier and generic nodes.
#include "control/HVAC-PRIV.h"

void Hvac_rtc_global_update() {}
void Hvac_rtc_unit() {}
void Hvac_ct_unit() {}
void Hvac_carrier_unit() {}
void Hvac_generic_unit() {}
int Hvac_generic_sheds() { return 0; }
