// SC4 unit stage timing.
#include "control/HVAC-PRIV.h"

void Hvac_sc4_cool_stage(int* state, int s) { (void)state, (void)s; }
void Hvac_sc4_heat_stage(int* state, int s) { (void)state, (void)s; }
void Hvac_sc4_aux_stage(int* state, int s) { (void)state, (void)s; }
