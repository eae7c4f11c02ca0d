// Internals of the operator-interface module shared by its files (other modules include
// Mmi/MMI-EXT.h only).
#pragma once
#include "Mmi/MMI-EXT.h"

// Row tables of the display-code functions, one per file; listed in Mmi_code_tables.
extern const Mmi_code_rows Vif_const_rows;   // VIF-CONST.cpp: constant and shared conditions
extern const Mmi_code_rows Arf_audit_rows;   // VIF-CONST.cpp: the audit-mode sublists
extern const Mmi_code_rows Gef_generic_rows; // GEF-GENERIC.cpp
extern const Mmi_code_rows Puf_generic_rows; // PUF-GENERIC.cpp
extern const Mmi_code_rows Enf_list_rows;    // ENF-LISTS.cpp
extern const Mmi_code_rows Enf_small_rows;   // ENF-SMALL.cpp
extern const Mmi_code_rows Exf_page_rows;    // EXF-PAGE.cpp
extern const Mmi_code_rows Vif_shared_rows;  // VIF-PLACEHOLDER.cpp

// Energy-meter conditions (VIF-PLACEHOLDER.cpp) the inits call by name.
uint8_t Emon_for_demand_limiting();
uint8_t Emon_is_a_wnplus();
uint8_t Emon_is_generic();
uint8_t Emon_wnp_or_demand_limiting();
uint8_t Emon_wnp_generic_or_demand_limiting();

// The element a field's parameter is read at, as the generic getters pass it: (b,) 0xfff8,
// cur_dim, position. Reads and writes of the family helpers below take that address.
int32_t Field_db_geti(const Variable_field* f, int pnum, int32_t* out);

// The index of a screen's field pointer in screen_v_flds.
inline int Field_index(const Variable_field* f) { return static_cast<int>(f - screen_v_flds); }

// Counts of the open screen's own fields and the first index of an open popup's fields.
extern int screen_fixed_count, screen_var_count;
extern int popup_first_fixed, popup_first_var;
extern uint8_t restart_flag;
extern uint8_t mmi_comm_fld_char, mmi_comm_run_enter;
extern uint8_t test_process_keys, grid_process_keys, pbar_process_keys;
extern void (*Screen_refresh_callback)(int);
extern void (*Screen_leave_callback)(int);
extern const Screen_record* last_opened_screen;
extern const Screen_record* previous_screen;
extern const Screen_record* prev_dialog_screen;
extern int32_t prev_dialog_offset;
extern char pending_message[41];
extern uint8_t node_status_read;  // a status-read init function asked for a countdown of 1

// Registers the renderer of a committed field's new value with the audit trail's writer.
void Mmi_register_audit_hook();

// The operator timers.
void Create_mmi_timers();
void Start_mmi_timers();
void Restart_idle_timer();
void Restart_tick_timer();
void Stop_session_timers();
void Start_mmi_timer_1s();
void Stop_mmi_timer();
void Start_mmi_timer(int which, int ticks);  // which 0..9 ("MMI0".."MMI9"); ticks 0 stops it
void Stop_mmi_timer_n(int which);
