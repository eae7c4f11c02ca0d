// Least of the device library until it exists: no device files, no descriptions of other makers'
// families, and node commands that reach nobody.
#include "devices/DEVICES.h"

void get_dir_info(uint8_t) {}
void Read_edf_file_revision(const char*, uint8_t) {}
int Is_lennox_slot(int) { return 0; }
int Is_distech_DT000Axx_slot(int) { return 0; }
int Is_distech_DT0012xx_slot(int) { return 0; }
int Is_munters_slot(int) { return 0; }
int Is_carrier_slot(int) { return 0; }
void Gn_set_light(int, int) {}
void Gn_set_night_setback(int, int) {}
void Gn_set_hvac_night_setback(int, int) {}
void Gn_set_pack_night_setback(int, int) {}
void Gn_set_shutdown(int, int) {}
void Gn_sched_defrost_start(int, int) {}
