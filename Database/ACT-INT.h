// ACT-INT.h -- rules shared by the configuration write actions of several families (internal to
// the Database module).
#pragma once

#include "Database/DB.h"

// Tries of Send_value_to_nodes for a message buffer (one task delay between tries) before the
// value is dropped with a debug line.
constexpr int SEND_BUFFER_TRIES = 50;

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
