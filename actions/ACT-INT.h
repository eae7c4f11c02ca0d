// ACT-INT.h -- rules shared by the configuration write actions of several families (internal to
// the actions module).
#pragma once

#include <initializer_list>

#include "Database/DB.h"
#include "actions/ACTIONS.h"

// The status a point or node has before the network has heard it (dbsy_point_status_*,
// dbsy_node_status_rco).
constexpr int STATUS_NOT_HEARD = 2;

// Suction points of a group: the pressure input is only ever freed here; the temperature input
// is allocated when the group monitors it or is the high side of a two-stage rack.
void Update_sctn_psi_point(int sg);
void Update_sctn_temp_point(int sg);
// The five oil-equipment points of a rack and their set points in the history point table.
void Update_oil_points(int rk);
// Forwards the element of the request to the other controllers (run mode 74, not for values
// applied from another controller).
void Send_value_to_nodes(Db_store_req* r);
// Allocates (on) or frees (off) the board point held by a point-assignment element; the indexes
// follow as in Db_putval.
#define ACT_POINT(on, pnum, ...) Db_putval((on) ? BP_ALLOCATE : BP_FREE, (pnum), __VA_ARGS__)

// Reads or writes (local put) a parameter at (a, b, c), passing only as many indexes as the
// parameter has dimensions, so the rules read the same whatever the table's shape of a row.
inline int32_t Act_get(int pnum, int a = 1, int b = 1, int c = 1) {
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return 0;
    switch (d->ndims) {
    case 0: return Db_getval(pnum);
    case 1: return Db_getval(pnum, a);
    case 2: return Db_getval(pnum, a, b);
    default: return Db_getval(pnum, a, b, c);
    }
}
inline int Act_put(int32_t value, int pnum, int a = 1, int b = 1, int c = 1) {
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return PNUM;
    switch (d->ndims) {
    case 0: return Db_putval(value, pnum);
    case 1: return Db_putval(value, pnum, a);
    case 2: return Db_putval(value, pnum, a, b);
    default: return Db_putval(value, pnum, a, b, c);
    }
}
inline int Act_force(int32_t value, int pnum, int a = 1, int b = 1, int c = 1) {
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return PNUM;
    switch (d->ndims) {
    case 0: return Db_forceval(value, pnum);
    case 1: return Db_forceval(value, pnum, a);
    case 2: return Db_forceval(value, pnum, a, b);
    default: return Db_forceval(value, pnum, a, b, c);
    }
}
// Allocates (on) or frees (off) the point of an assignment element at (a, b, c).
inline int Act_point(bool on, int pnum, int a = 1, int b = 1, int c = 1) {
    return Act_put(on ? BP_ALLOCATE : BP_FREE, pnum, a, b, c);
}

// Defrost scheduling (ACT-DEFR.cpp): spreads the request's circuit's defrosts over the day from
// its first start (use_new: the request's new value is the first start), and schedules the
// electric defrosts of the rack of the request's group under the groups' overlap limits.
void Spread_defrost_starts(Db_store_req* r, int use_new);
void Auto_schedule_defrosts(Db_store_req* r);
// The circuit's defrost relay, and the master hot-gas valve of the rack of the request's group.
void Update_defr_relay_point(Db_store_req* r);
void Update_mast_hot_gas_point(Db_store_req* r);
// Set by both schedulers; the desktop shell's defrost map redraws while it is set.
extern uint8_t Defrost_map_dirty;
// A circuit's count of networked case controllers of board-point kind `kind` (their points in
// addr_pnum, per case): frees the old cases' points, allocates the new ones, and marks every
// controller tagged with the circuit for re-initialisation as one group (ACT-SHARED.cpp).
int Case_controller_count(Db_store_req* r, int addr_pnum, int kind);
// Count changes of the request: the allocate or free marker, and the changed range.
int32_t Count_direction_marker(const Db_store_req* r);
int Count_range_first(const Db_store_req* r);
int Count_range_last(const Db_store_req* r);
// The drop-leg temperature input of a rack (ACT-COND.cpp).
void Update_dleg_temp_point(int rk);
// The heat-reclaim stage points of a rack (ACT-PLANT.cpp).
void Update_heat_reclaim_points(int rk);
// Rotation positions of the fan groups that rotate their lead fan (slot 14: the exhaust fans).
extern uint8_t Fan_rotation_pos[16];
// Set when a global schedule plan or a node's defrost plan changes (the operator interface and the
// refrigeration configuration read and clear it).
extern uint8_t Gsp_changed_flag;
// The on times of the defrost plans with automatic stagger, one plan after the other.
void Gsp_stagger_times();
// Set when a stepper setting of an analog output changes (read and cleared by the operator
// interface's list screens).
extern uint8_t Step_parm_changed_flag;
// Set when an output preset changes.
extern uint8_t Ao_predef_changed_flag;
inline int Act_puts(const char* text, int pnum, int a = 1, int b = 1) {
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return PNUM;
    if (d->ndims == 0) return Db_puts(text, pnum);
    if (d->ndims == 1) return Db_puts(text, pnum, a);
    return Db_puts(text, pnum, a, b);
}
inline int Act_setdefault(int pnum, int a = 1, int b = 1) {
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return PNUM;
    if (d->ndims == 0) return Db_setdefault(pnum);
    if (d->ndims == 1) return Db_setdefault(pnum, a);
    return Db_setdefault(pnum, a, b);
}
// Slot i of a parameter of object a: a table without the slot dimension holds slot 1 only; a
// write to another slot would land on slot 1, so it is refused with a debug line.
int Act_put_slot(int32_t value, int pnum, int a, int i);
inline int Act_point_slot(bool on, int pnum, int a, int i) { return Act_put_slot(on ? BP_ALLOCATE : BP_FREE, pnum, a, i); }
// Writes the 13 tokens of calculated point p's formula without the formula action, then lets it
// normalise the line and derive the style as after a forced write of token 1 (ACT-CALC.cpp).
void Calc_formula_write(int p, const uint8_t (*line)[8]);
// The dewpoint loggable point of a unit (ACT-HVAC.cpp).
void Hvdh_dewpoint_odp_update(int ah);
inline int Act_gets(char* text, int pnum, int a = 1) {
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return PNUM;
    return d->ndims == 0 ? Db_gets(text, pnum) : Db_gets(text, pnum, a);
}
// The request's index of the parameter's dimension `dim` (0-based); 1 for a dimension the
// parameter does not have.
inline int Act_index(const Db_store_req* r, int dim) {
    const Parm_def& d = Parm_defs[r->pidx];
    return dim < d.ndims ? r->dimlist[d.dim_kind[dim]] : 1;
}
// A changed store or controller name or store id (run mode 74): the alarm log is marked for the
// remote users, and each configured remote user connection is told the parameter number.
void Announce_identity_change(Db_store_req* r);
// The shell's window title follows the store and controller names (nothing without the hook).
void Act_retitle_window();
// True while the operator interface shows one of the screens (ACT-IO.cpp).
bool Screen_shown(std::initializer_list<unsigned> codes);
// Bit 0 of syst_flags: a point or a lighting zone is overridden (ACT-IO.cpp).
void Update_override_flag();
// The rack of suction group sg, 0 for a group outside every rack (ACT-REFR.cpp).
int Rack_of_group(int sg);
