// TAGS-CALC.cpp -- the evaluation order of the calculation nodes (calculated points, miscellaneous
// relays and variable outputs) and the sets derived from it: which nodes are pending, which
// nodes depend on each calculated point and board point, and which calculated points are
// recalculated every minute or when a board's or module's status changes.
//
// The order is found by a depth-first walk over the formulas and control references with an
// explicit stack (no recursion, fixed arrays). References that cannot be read here (wrong kind,
// out of range, circular) are repaired: a formula reference is set to 0 in place, a control
// reference is written 0 through the write path.
#include <cstring>
#include <initializer_list>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"
#include "Database/UTIL-DB.h"

namespace {

[[maybe_unused]] constexpr int MISC_RELAYS = 64, MISC_OUTPUTS = 48;
constexpr int FIRST_RELAY_NODE = CALC_POINTS + 1, FIRST_OUTPUT_NODE = CALC_POINTS + MISC_RELAYS + 1;
constexpr uint8_t TOKEN_PER_MINUTE = 114, TOKEN_END = 140;
constexpr int SET7 = 7, SET3 = 3;   // words of a node set and of a set of calculated points

int Pidx(int pnum) { return Db_pidx(pnum); }

// Element offset of (a, b, c) (0-based) in a parameter's row-major storage; -1 outside.
int Offset(int pidx, int a, int b = 0, int c = 0) {
    if (pidx < 0) return -1;
    const Parm_def& d = Parm_defs[pidx];
    const int s[3] = {Db_dim_size(d, 0), Db_dim_size(d, 1), Db_dim_size(d, 2)};
    if (a < 0 || b < 0 || c < 0 || a >= s[0] || b >= s[1] || c >= s[2]) return -1;
    return (a * s[1] + b) * s[2] + c;
}

int32_t Get(int pidx, int a, int b = 0, int c = 0) {
    const int o = Offset(pidx, a, b, c);
    return o < 0 ? 0 : Db_raw_get(pidx, o);
}

// Adds member m (0-based) to the set whose first word is element `first` of the parameter.
void Set_add(int pidx, int first, int words, int m) {
    if (pidx < 0 || first < 0 || m < 0 || m >= words * 32) return;
    const int o = first + m / 32;
    if (o >= Db_elem_count(Parm_defs[pidx])) return;
    Db_raw_put(pidx, o, (int32_t)((uint32_t)Db_raw_get(pidx, o) | (0x80000000u >> (m % 32))));
}

void Clear(int pnum) {
    const int pidx = Pidx(pnum);
    if (pidx >= 0) std::memset(Db_storage(pidx), 0, (size_t)Db_elem_count(Parm_defs[pidx]) * Parm_defs[pidx].elem_size);
}

bool Is_calc(int node) { return node >= 1 && node <= CALC_POINTS; }

// Class (0 analog, 1 digital, 2 networked) of a board-point kind; 255 for none.
int Class_of_kind(int kind) { return kind >= 0 && kind < NUM_BP_KINDS ? Bp_kind[kind].bp_class : 255; }

// A node's token at position k (0-based) of calculated point p.
uint8_t* Token_calc(int p, int k) {
    const int pidx = Pidx(DB_PN(cal_formula_line));
    const int o = Offset(pidx, p - 1, k);
    return o < 0 ? nullptr : Db_elem_storage(pidx, o);
}

bool In_use(int node) {
    if (Is_calc(node)) return Get(Pidx(DB_PN(cal_formula_units)), node - 1) != 0;
    if (node < FIRST_OUTPUT_NODE) return Get(Pidx(DB_PN(mis_ro)), node - FIRST_RELAY_NODE) != 0;
    return Get(Pidx(DB_PN(mis_vo)), node - FIRST_OUTPUT_NODE) != 0;
}

}  // namespace

void Calc_pending_add(int node) {
    if (node >= 1 && node <= CALC_NODES) Set_add(Pidx(DB_PN(dbsy_calc_pt_pending)), 0, SET7, node - 1);
}

void Calc_pending_merge(int pnum, int i1, int i2) {
    const int from = Pidx(pnum), to = Pidx(DB_PN(dbsy_calc_pt_pending));
    if (from < 0 || to < 0) return;
    const int first = Parm_defs[from].ndims >= 3 ? Offset(from, i1 - 1, i2 - 1, 0) : Offset(from, i1 - 1, 0);
    if (first < 0) return;
    for (int w = 0; w < SET7 && w < Db_elem_count(Parm_defs[to]); w++)
        Db_raw_put(to, w, (int32_t)((uint32_t)Db_raw_get(to, w) | (uint32_t)Db_raw_get(from, first + w)));
}

namespace {

// The point information record of board point ref (1..255) of the given kind; false when the
// record does not name that kind.
bool Point_info(int kind, int ref, uint8_t info[8]) {
    const int cls = Class_of_kind(kind);
    if (kind == 255 || cls > 2 || ref < 1 || ref > 255) return false;
    const int pidx = Pidx(DB_PN(dbsy_point_info));
    const int o = Offset(pidx, cls, ref - 1);
    if (o < 0) return false;
    std::memcpy(info, Db_elem_storage(pidx, o), 8);
    return info[0] == kind;
}

}  // namespace

bool Calc_ref_readable(int kind, int ref) {
    uint8_t info[8] = {0};
    if (ref >= 1 && ref <= 255) return Point_info(kind, ref, info);
    if (ref > -1 || ref < -CALC_POINTS) return false;
    const int32_t units = Get(Pidx(DB_PN(cal_formula_units)), -ref - 1);
    return units < 249 && Calc_token_kind(units) == kind;
}

int Calc_resolve_ref(int kind, int ref, const uint8_t* path, int length) {
    const int x = length > 0 ? path[length - 1] + 1 : 0;   // the node examined
    int node = 0, cls = -1, bp = 0, addr = 0, module = 0, bcast = 0;
    if (!Calc_ref_readable(kind, ref)) return -1;
    if (ref >= 1 && ref <= 255) {
        cls = Class_of_kind(kind);
        uint8_t info[8] = {0};
        Point_info(kind, ref, info);
        bp = ref;
        addr = info[4];
        module = info[5];
        bcast = info[3];
        node = info[7];
    } else {
        node = -ref;
        const int32_t driven = Get(Pidx(DB_PN(dbsy_cal_bp_index)), node - 1);
        cls = Class_of_kind(kind);
        if (driven != 0 && cls <= 1) bp = driven;
    }
    if (node != 0) {
        for (int k = 0; k < length; k++)
            if (path[k] == node - 1) return -1;
        if (Is_calc(node)) {
            const int dep = Pidx(DB_PN(cal_depend_per_calpt)), rec = Pidx(DB_PN(cal_recalc_per_calpt));
            for (int k = 0; k < length; k++) Set_add(dep, Offset(dep, node - 1), SET7, path[k]);
            if (x) Set_add(rec, Offset(rec, node - 1), SET7, x - 1);
        }
    }
    if (bp != 0 && cls >= 0 && cls <= 1) {
        const int dep = Pidx(DB_PN(cal_depend_per_bpidx)), rec = Pidx(DB_PN(cal_recalc_per_bpidx));
        for (int k = 0; k < length; k++) Set_add(dep, Offset(dep, cls, bp - 1), SET7, path[k]);
        if (x) Set_add(rec, Offset(rec, cls, bp - 1), SET7, x - 1);
    }
    if (Is_calc(x) && addr != 0 && bcast != 2) {
        if (module != 0) {
            const int mod = Pidx(DB_PN(cal_recalc_per_status_mod));
            Set_add(mod, Offset(mod, module - 1, addr - 1), SET3, x - 1);
        } else {
            const int bd = Pidx(DB_PN(cal_recalc_per_status_bd));
            Set_add(bd, Offset(bd, kind, addr - 1), SET3, x - 1);
        }
    }
    return node;
}

namespace {

// Depth-first walk from every node in use: each node is recorded in cal_depend_order (and made
// pending) after every node it reads that the walk can reach.
void Rebuild_calc_order() {
    for (int pnum : {DB_PN(dbsy_calc_pt_pending), DB_PN(cal_depend_order), DB_PN(cal_depend_per_calpt),
                     DB_PN(cal_recalc_per_calpt), DB_PN(cal_depend_per_bpidx), DB_PN(cal_recalc_per_bpidx),
                     DB_PN(cal_recalc_per_minute), DB_PN(cal_recalc_per_status_bd), DB_PN(cal_recalc_per_status_mod)})
        Clear(pnum);
    const int order = Pidx(DB_PN(cal_depend_order)), minute = Pidx(DB_PN(cal_recalc_per_minute));
    bool visited[CALC_NODES + 1] = {};
    uint8_t stack[CALC_NODES] = {};   // node numbers - 1: the walk path
    uint8_t pos[CALC_NODES] = {};     // next token of a calculated point on the stack
    int placed = 0;
    for (int root = 1; root <= CALC_NODES; root++) {
        if (visited[root] || !In_use(root)) continue;
        int depth = 0;
        stack[depth] = (uint8_t)(root - 1);
        pos[depth++] = 0;
        while (depth > 0) {
            const int top = stack[depth - 1] + 1;
            if (Is_calc(top) && pos[depth - 1] < FORMULA_LINES) {
                visited[top] = true;
                bool pushed = false;
                int k = pos[depth - 1];
                for (; k < FORMULA_LINES && !pushed; k++) {
                    uint8_t* t = Token_calc(top, k);
                    if (!t) break;
                    const uint8_t code = t[0];
                    if (code == TOKEN_END) {
                        k = FORMULA_LINES;
                        break;
                    }
                    if (code == TOKEN_PER_MINUTE) Set_add(minute, 0, SET3, top - 1);
                    const int16_t ref = (int16_t)(uint16_t)(t[2] | t[3] << 8);
                    if (code < 71 || code > 99 || ref == 0) continue;
                    const int h = Calc_resolve_ref(Calc_token_kind(code), ref, stack, depth);
                    if (h < 0) {
                        t[2] = t[3] = 0;
                        Db_pidx_count(DB_PN(cal_formula_line));
                    } else if (h > 0 && !visited[h] && depth < CALC_NODES) {
                        pos[depth - 1] = (uint8_t)(k + 1);
                        if (Is_calc(h)) visited[h] = true;
                        stack[depth] = (uint8_t)(h - 1);
                        pos[depth++] = 0;
                        pushed = true;
                    }
                }
                if (!pushed) pos[depth - 1] = FORMULA_LINES;
                continue;
            }
            if (!Is_calc(top) && !visited[top]) {
                visited[top] = true;
                const bool relay = top < FIRST_OUTPUT_NODE;
                const int l = relay ? top - FIRST_RELAY_NODE + 1 : top - FIRST_OUTPUT_NODE + 1;
                const int ctl_pnum = relay ? DB_PN(mis_ro_oi_control_point) : DB_PN(mis_vo_si_control_point);
                const int32_t ref = In_use(top) ? Get(Pidx(ctl_pnum), l - 1) : 0;
                if (ref != 0) {
                    const int h = Calc_resolve_ref(relay ? 0 : 2, ref, stack, depth);
                    if (h < 0) {
                        Db_putval(0, ctl_pnum, l);
                    } else if (Is_calc(h) && !visited[h] && depth < CALC_NODES) {
                        visited[h] = true;
                        stack[depth] = (uint8_t)(h - 1);
                        pos[depth++] = 0;
                        continue;
                    }
                }
            }
            // Every node the top reads is recorded: record the top.
            if (placed < Db_elem_count(Parm_defs[order])) Db_raw_put(order, placed++, top);
            Calc_pending_add(top);
            depth--;
        }
    }
}

}  // namespace

// A control reference the walk writes 0 runs its write action, which asks for this rebuild again:
// asked while one runs (main thread only), it is not started inside the walk but run once more
// after it, over the repaired references. One repair or many, two walks, not one more a repair.
void Rebuild_bdpt_tables() {
    if (!dbparm.bNewDB) return;
    static bool running = false, again = false;
    if (running) {
        again = true;
        return;
    }
    running = true;
    do {
        again = false;
        Db_lock_all();
        Rebuild_bdpt_lists();
        Rebuild_calc_order();
        Db_unlock_all();
    } while (again);
    running = false;
}
