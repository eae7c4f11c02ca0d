// The actions module's header for other modules: the write actions and point-name builders that a
// put or a name request starts, registered into the database's tables of entries at start.
#pragma once

#include "Database/DB.h"

// Registers every write action and point-name builder under the number the dictionary gives it
// (generated/actions/ACT-TABLE-GEN.cpp). The program calls it once at start, before the database
// is used; calling it again changes nothing.
void Act_register();

// Repairs the 13 tokens of calculated point p's formula in place: codes that are no operation are
// cleared, each line's result type is set again, references no longer readable become 0.
void Fix_calc_formula(int p);
// The point-table fix-up of calculated point p (1..96) after the formula upgrade at start-up.
void Fix_octl_points(int p);

// The operator interface's warning box (mode 10, no key callback, empty title) showing text. The
// program registers it at start; without it a warning is not shown. Actions that warn without
// refusing the value call it.
void Act_set_warning_box(void (*box)(const char* text));
// The operator interface's reminder box: the phrase's text in a box that any digit key closes. The
// program registers it at start; without it no reminder is shown.
void Act_set_reminder_box(void (*box)(unsigned phrase));
// The desktop shell rebuilds its window title from the store and controller names. The program
// registers it at start; without it the title stays as it is.
void Act_set_window_title(void (*retitle)());
// The operator interface's pending-dialog serial (0: none), which a write of the clearing serial
// clears. The program registers it at start; without it the write only stores the value.
void Act_set_pending_dialog(uint32_t* serial);
// A panel log-on's codes matched a stored user: the next write of that access word into
// syst_auth_acct_level is a granted log-in, once (the check of the panel's popup calls it).
void Act_grant_log_in(int32_t word);
// Warns when a heating target of HVAC unit `unit` reaches one of its cooling targets; never refuses.
void Hvac_target_overlap_check(int unit);

// ---- Helpers shared by the action families ---------------------------------------------------
// Describes a circuit's daily defrosts (group and circuit from 0).
void Circuit_defrost_times(int sg, int ct, int32_t* kind, int32_t* per_day, int32_t* minutes,
                           int32_t* start_pnum);
// Write actions of the counts of networked case controllers (DCU, generic) in a circuit.
int Wa_dcu_count(Db_store_req* req);
int Wa_gn_count(Db_store_req* req);
// Derives the rack of the suction group of the context (names are built when asked for).
void Circuit_point_names(int32_t* dimlist);
// True when the write in progress may run a supervisor command (console and tasks of this
// controller, values applied from another controller, XML requests of a logged-in supervisor).
bool Writer_is_supervisor(const Db_store_req* r);
// Global command 31: the authorization codes back to their defaults.
void Reset_authorization_codes();
// Global command 11: alarm command `kind` (20 clears alarm-log slot `arg` here, others reset the
// alarm system; kind 4 goes on to the other controllers as kind 3).
void Glcmd_alarm(Db_store_req* r, int kind, int arg);
// Global command 21: restores calculated point p's formula from the restore work parameters;
// VAL for a point outside 1..96 or a unit or style code that is no unit or style token.
int Glcmd_restore_formula(int32_t p, int32_t unit, int32_t style);
// Global command 41: every alarm action takes the value of acfg_all_actions.
void Glcmd_all_alarm_actions();
// Command words: watchdog statistics cleared, networked points marked not heard, test alarm.
void Clear_watchdog_statistics();
void Mark_points_not_heard();
void Send_test_alarm();
// Keeps the suction-optimisation points of the group of the context in the ODP table.
void Sg_refresh_algo_odps(int32_t* dimlist);
