// Networked rooftop units: VurivIVID, Carrier and generic nodes.
#include "control/HVAC-PRIV.h"

void Hvac_ct_unit() {}
void Hvac_carrier_unit() {}
void Hvac_generic_unit() {}
int Hvac_generic_sheds() { return 0; }
