// The sensor-input type maps of the HVAC units' screens (Database/UTIL-DB.cpp). Not part of
// Database/DB.h: the HVAC control has a sensor-input search of its own under one of these names.
#pragma once
#include <cstdint>

// Parameter number of the type setting of sensor input 1..8 (rtc_si1_type_cfg..), else 0.
int Si_type_cfg_pnum(int input);
// HVAC unit (1-based) whose sensor-input types Si_type_mask reads: the unit the operator interface
// has selected; it sets this when the selection changes. Default 1.
extern int si_type_unit;
// 1 << type class of the configured type of sensor input 1..8 of si_type_unit; 0 for a bad input.
uint32_t Si_type_mask(int input);
// The first sensor input 1..8 of the HVAC unit whose type setting equals the type, else 0.
int Find_si_of_type(int unit, int type);
