// Device library and generic-node control: the services other modules call.
// (Bodies the device library does not have yet live in devices/*-PLACEHOLDER.cpp.)
#pragma once
#include <cstdint>

// Refreshes the device-file directory (the file table of the operator interface's file screens).
void get_dir_info(uint8_t byte);
// Reads the revision text of the named device-description file into its parameters.
// REQUIRES: name is a bare file name (no directory parts); callers check names from outside.
void Read_edf_file_revision(const char* name, uint8_t byte);
// 1 when the description installed in device slot 1..10 belongs to that maker's family.
int Is_lennox_slot(int slot);
int Is_distech_DT000Axx_slot(int slot);
int Is_distech_DT0012xx_slot(int slot);
int Is_munters_slot(int slot);
int Is_carrier_slot(int slot);
// Commands to a networked controller given by its position 0..161 in the networked-controller list.
void Gn_set_light(int node, int state);
void Gn_set_night_setback(int node, int state);
void Gn_set_hvac_night_setback(int node, int state);
void Gn_set_pack_night_setback(int node, int state);
void Gn_set_shutdown(int node, int state);
void Gn_sched_defrost_start(int node, int start);
