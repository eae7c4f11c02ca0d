// ACT-DEFR.cpp -- write actions of the defrost configuration and of the circuits run by networked
// case controllers: the daily defrost start times of a circuit are spread over the day, the
// electric defrosts of a rack are scheduled so that no more than the group's limit overlap, and
// the defrost relay and master hot-gas valve follow the defrost kinds of the circuits.
//
// Every action follows the write-action contract: it runs after the element was stored, checks
// before it writes, writes related parameters with local puts and ignores their results.
#include <cstring>

#include "actions/ACT-INT.h"
#include "control/CONTROL.h"
#include "Database/DB.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

// Set by both schedulers; the desktop shell's defrost map redraws while it is set.
uint8_t Defrost_map_dirty = 0;

namespace {

constexpr int MAX_TRIES = 132;

uint8_t Spread_busy_flag = 0;
uint8_t Auto_sched_busy_flag = 0;
// Electric defrosts in progress per minute of the day, and its trial copy.
uint8_t minute[MINUTES_PER_DAY];
uint8_t mintest[MINUTES_PER_DAY];

int G(const Db_store_req* r) { return r->dimlist[DK_SG]; }
int C(const Db_store_req* r) { return r->dimlist[DK_CT]; }
int32_t Defr_at(const Db_store_req* r, int pnum) { return Db_getval(pnum, DIMLIST, r->dimlist); }
void Set(const Db_store_req* r, int pnum, int32_t v) { Db_putval(v, pnum, DIMLIST, r->dimlist); }
void Defr_point(const Db_store_req* r, int pnum, bool on) { Act_point(on, pnum, G(r), C(r)); }

int To_minutes(int32_t hhmm) { return (int)(hhmm / 100) * 60 + (int)(hhmm % 100); }
int32_t To_hhmm(int m) { return (m / 60) * 100 + m % 60; }

// The groups of the rack of group g in position order (a group outside any rack stands alone).
int Rack_groups(int g, int* out) {
    const int rk = Rack_of_group(g);
    if (rk < 1) {
        out[0] = g;
        return 1;
    }
    int n = 0;
    const int count = Db_getval(DB_PN(refr_num_of_sctn_grps_per_rack), rk);
    for (int p = 1; p <= count && p <= REFR_GROUPS; p++) {
        const int sg = Db_getval(DB_PN(refr_sctn_grp_index), rk, p);
        if (sg >= 1 && sg <= REFR_GROUPS) out[n++] = sg;
    }
    return n;
}

// One circuit's daily defrosts.
struct Defr {
    int32_t kind, num, dur, pnum;
    int sched;   // generic schedule of a circuit whose times live in a schedule plan
};

Defr Defrosts_of(int g, int c) {
    Defr d{};
    Circuit_defrost_times(g - 1, c - 1, &d.kind, &d.num, &d.dur, &d.pnum);
    if (d.pnum == DB_PN(gsp_sched_ontime)) {
        const int32_t gn = Db_getval(DB_PN(rfgn_addr), g, c, 1);
        d.sched = gn > 0 ? Db_getval(DB_PN(octl_gsp_defrost), BPINDEX, (int)gn) : 0;
    }
    return d;
}

// Start time k (1-based) of a circuit.  A start-time parameter without a defrost-number
// dimension holds the first start only: later starts are neither read nor written there.
int32_t Start_get(const Defr& d, int g, int c, int k) {
    if (d.pnum == DB_PN(gsp_sched_ontime)) return d.sched > 0 ? Db_getval(d.pnum, d.sched, k) : 0;
    const Parm_def* def = Db_parm_def(d.pnum);
    if (!def) return 0;
    if (def->ndims >= 3) return Db_getval(d.pnum, g, c, k);
    return k == 1 ? Db_getval(d.pnum, g, c) : 0;
}
void Start_put(const Defr& d, int g, int c, int k, int32_t v) {
    if (d.pnum == DB_PN(gsp_sched_ontime)) {
        if (d.sched > 0) Db_putval(v, d.pnum, d.sched, k);
        return;
    }
    const Parm_def* def = Db_parm_def(d.pnum);
    if (!def) return;
    if (def->ndims >= 3)
        Db_putval(v, d.pnum, g, c, k);
    else if (k == 1)
        Db_putval(v, d.pnum, g, c);
}

// Spacing of num defrosts of dur minutes from start t0: gap between them and the end of the last.
void Spacing(const Defr& d, int t0, int* gap, int* end) {
    if (d.num == 1) {
        *gap = 0;
        *end = t0 + d.dur;
    } else {
        *gap = (MINUTES_PER_DAY - d.num * d.dur) / d.num;
        *end = t0 + d.num * (d.dur + *gap) - *gap;
    }
}

int Start_pnum_of_type(int32_t type) {
    switch (type) {
    case 0: return DB_PN(rfct_defr_start_time);
    case 2: return DB_PN(rf16_defr_start_time_sp);
    case 5: return DB_PN(rfdc_start_time);
    default: return 0;
    }
}

bool Auto_group(int g) { return Db_getval(DB_PN(rfct_defr_auto_sched_enable), g) != 0; }
bool Auto_circuit(int g, int c) { return Db_getval(DB_PN(rfct_defr_auto_sched_on_circ), g, c) != 0; }
// Group-wide values kept in a per-circuit table are read at the group's first circuit.
int Auto_max(int g) { return Db_getval(DB_PN(rfct_defr_auto_sched_max), g, 1); }

void Spread(const Db_store_req* r, bool use_new) {
    const int g = G(r), c = C(r);
    if (Auto_group(g) && Auto_circuit(g, c)) return;
    const int pnum = Start_pnum_of_type(Db_getval(DB_PN(rfct_type), g, c));
    if (pnum == 0) return;
    Defr d = Defrosts_of(g, c);
    const int32_t first = use_new ? r->new_value : Start_get(Defr{0, 0, 0, pnum, 0}, g, c, 1);
    const int t0 = To_minutes(first);
    if (d.num == 0 || d.kind == 0) return;
    int gap = 0, end = 0;
    Spacing(d, t0, &gap, &end);
    if (end > MINUTES_PER_DAY) return;
    int t = t0;
    for (int k = 1; k <= d.num; k++) {
        if (k == 1 && t0 + d.dur > MINUTES_PER_DAY - 1) return;
        if (k >= 2) Start_put(d, g, c, k, To_hhmm(t));
        t += d.dur + gap;
    }
}

// Writes num start times from `next`; right after the first, next moves past that defrost.
void Place(const Defr& d, int g, int c, int gap, int* next) {
    int t = *next;
    for (int k = 1; k <= d.num; k++) {
        Start_put(d, g, c, k, To_hhmm(t));
        if (k == 1) {
            *next += d.dur;
            if (*next > MINUTES_PER_DAY - 1) *next = 0;
        }
        t += d.dur + gap;
    }
}

// The number of start-time slots of a circuit's start-time parameter.
int Start_slots(const Defr& d) {
    const Parm_def* def = Db_parm_def(d.pnum);
    if (!def) return 0;
    const int dim = d.pnum == DB_PN(gsp_sched_ontime) ? 1 : 2;
    return def->ndims > dim ? Db_dim_size(*def, dim) : 1;
}

int Schedule_rack(int g_req) {
    int groups[REFR_GROUPS];
    const int ng = Rack_groups(g_req, groups);
    int error = 0;
    std::memset(minute, 0, sizeof minute);
    // Fixed electric defrosts, whether or not their group schedules automatically.
    for (int i = 0; i < ng; i++) {
        const int g = groups[i], max = Auto_max(g);
        const int nc = Db_getval(DB_PN(rfct_num_of_circuits), g);
        for (int c = 1; c <= nc; c++) {
            const Defr d = Defrosts_of(g, c);
            if (d.num <= 0 || d.kind != 4 || Auto_circuit(g, c)) continue;
            for (int k = 1; k <= d.num; k++) {
                const int t = To_minutes(Start_get(d, g, c, k));
                for (int m = t; m < MINUTES_PER_DAY && m < t + d.dur; m++)
                    if (m >= 0 && ++minute[m] > max + 1) error = 1;
            }
        }
    }
    int next = 0;
    // Automatic electric defrosts: tried 10 minutes apart until they fit under the limit.
    for (int i = 0; i < ng; i++) {
        const int g = groups[i], max = Auto_max(g);
        if (!Auto_group(g)) continue;
        const int nc = Db_getval(DB_PN(rfct_num_of_circuits), g);
        for (int c = 1; c <= nc; c++) {
            const Defr d = Defrosts_of(g, c);
            if (d.num <= 0 || d.kind != 4 || !Auto_circuit(g, c)) continue;
            for (int tries = 0;;) {
                int gap = 0, end = 0;
                Spacing(d, next, &gap, &end);
                if (end > MINUTES_PER_DAY) next = 0;
                std::memcpy(mintest, minute, sizeof minute);
                bool conflict = false;
                for (int k = 0; k < d.num && !conflict; k++) {
                    const int from = next + k * (d.dur + gap);
                    for (int m = from; m < from + d.dur; m++) {
                        if (m < 0 || m > MINUTES_PER_DAY - 1) continue;
                        if (mintest[m] - 1 < max) {
                            mintest[m]++;
                        } else {
                            conflict = true;
                            break;
                        }
                    }
                }
                if (!conflict) {
                    std::memcpy(minute, mintest, sizeof minute);
                    Place(d, g, c, gap, &next);
                    break;
                }
                next += 10;
                if (next > MINUTES_PER_DAY - 1) next = 0;
                if (++tries >= MAX_TRIES) {
                    for (int k = 1, n = Start_slots(d); k <= n; k++) Start_put(d, g, c, k, 0);
                    if (error == 0) error = 2;
                    break;
                }
            }
        }
    }
    // Automatic defrosts of the other kinds: spaced from the shared start, no overlap test.
    for (int i = 0; i < ng; i++) {
        const int g = groups[i];
        if (!Auto_group(g)) continue;
        const int nc = Db_getval(DB_PN(rfct_num_of_circuits), g);
        for (int c = 1; c <= nc; c++) {
            const Defr d = Defrosts_of(g, c);
            if (!Auto_circuit(g, c) || d.num <= 0 || d.kind == 0 || d.kind == 4) continue;
            int gap = 0, end = 0;
            Spacing(d, next, &gap, &end);
            if (end > MINUTES_PER_DAY) next = 0;
            Place(d, g, c, gap, &next);
        }
    }
    return ng > 0 ? (error << 8) | groups[ng - 1] : 0;
}

}  // namespace

// ---- The two schedulers -------------------------------------------------------------------------

void Spread_defrost_starts(Db_store_req* r, int use_new) {
    if (Spread_busy_flag) return;
    Spread_busy_flag = 1;
    Defrost_map_dirty = 1;
    Spread(r, use_new != 0);
    Spread_busy_flag = 0;
}

void Auto_schedule_defrosts(Db_store_req* r) {
    if (Auto_sched_busy_flag) return;
    Auto_sched_busy_flag = 1;
    Defrost_map_dirty = 1;
    const int res = Schedule_rack(G(r));
    Auto_sched_busy_flag = 0;
    // The result is shown through the last group of the rack (its write shows the message).
    if ((res & 0xff) > 0) Db_putval(res >> 8, DB_PN(rfct_defr_auto_error), res & 0xff, 1);
}

// ---- Defrost points ------------------------------------------------------------------------------

void Update_defr_relay_point(Db_store_req* r) {
    bool need = false;
    switch (Defr_at(r, DB_PN(rfct_type))) {
    case 0: {
        const int32_t t = Defr_at(r, DB_PN(rfct_defr_type));
        need = t != 0 && t != 2;
        break;
    }
    case 2: need = Defr_at(r, DB_PN(rf16_defr_hot_gas)) != 0; break;
    case 4:
    case 5: {
        const int32_t t = Defr_at(r, DB_PN(rfdm_defr_type));
        need = t == 2 || t == 3;
        break;
    }
    default: break;
    }
    Defr_point(r, DB_PN(rfct_defr), need);
}

// The rack's master hot-gas valve: needed while any circuit of the rack defrosts with hot gas.
void Update_mast_hot_gas_point(Db_store_req* r) {
    const int rk = Rack_of_group(G(r));
    int groups[REFR_GROUPS];
    const int ng = Rack_groups(G(r), groups);
    if (ng == 0) return;
    bool found = false;
    for (int i = 0; i < ng && !found; i++) {
        const int g = groups[i];
        const int nc = Db_getval(DB_PN(rfct_num_of_circuits), g);
        for (int c = 1; c <= nc && !found; c++) {
            const int32_t type = Db_getval(DB_PN(rfct_type), g, c);
            if (type == 0) found = Db_getval(DB_PN(rfct_defr_type), g, c) == 1;
            else if (type == 2) found = Db_getval(DB_PN(rf16_defr_hot_gas), g, c) != 0;
            else if (type == 5) {
                const int32_t t = Db_getval(DB_PN(rfdm_defr_type), g, c);
                found = t == 2 || t == 3;
            }
        }
    }
    if (rk > 0) Act_point(found, DB_PN(rfct_defr_mast_hot_gas_vlv), rk);
    if (!found && rk > 0) Db_putval(0, DB_PN(rfcd_enable_hotgas_target), rk);
}

// ---- Defrost configuration of standard circuits --------------------------------------------------

namespace {
int Auto_only(Db_store_req* r) {
    if (r->changed != CHG_SAME) Auto_schedule_defrosts(r);
    return AOK;
}
int Spread_then_auto(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Spread_defrost_starts(r, 0);
    Auto_schedule_defrosts(r);
    return AOK;
}
// A start time: the first defrost's start spreads the others; every start reschedules the rack.
int First_start(Db_store_req* r, bool even_unchanged) {
    if (!even_unchanged && r->changed == CHG_SAME) return AOK;
    const Parm_def& d = Parm_defs[r->pidx];
    const bool first = d.ndims < 3 || r->dimlist[d.dim_kind[2]] == 1;
    if (first) Spread_defrost_starts(r, 1);
    Auto_schedule_defrosts(r);
    return AOK;
}
}  // namespace

int Act_rfct_defr_dripdown_interval(Db_store_req* r) { return Auto_only(r); }
int Act_rfct_defr_interval(Db_store_req* r) { return Auto_only(r); }
int Act_rfct_alt_defr_interval(Db_store_req* r) { return Auto_only(r); }
int Act_rfct_defr_pump_out_interval(Db_store_req* r) { return Auto_only(r); }
int Act_rfct_defr_equalize_interval(Db_store_req* r) { return Auto_only(r); }
int Act_rfct_defr_auto_include_drip(Db_store_req* r) { return Auto_only(r); }
int Act_rfct_defr_auto_sched_enable(Db_store_req* r) { return Auto_only(r); }
int Act_rfct_defr_auto_sched_max(Db_store_req* r) { return Auto_only(r); }
int Act_rfdc_max_time(Db_store_req* r) { return Auto_only(r); }

int Act_rfct_defr_num_per_day(Db_store_req* r) { return Spread_then_auto(r); }
int Act_rfdm_num_of_defr(Db_store_req* r) { return Spread_then_auto(r); }
int Act_rfct_defr_auto_sched_on_circ(Db_store_req* r) { return Spread_then_auto(r); }

int Act_rfct_defr_start_time(Db_store_req* r) { return First_start(r, true); }
int Act_rfdc_start_time(Db_store_req* r) { return First_start(r, false); }

int Act_rfdm_defr_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Update_defr_relay_point(r);
    Update_mast_hot_gas_point(r);
    return AOK;
}

int Act_rfct_pump_out_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Defr_point(r, DB_PN(rfct_pump_out_valve), r->new_value != 0);
    Auto_schedule_defrosts(r);
    return AOK;
}

int Act_rfct_equalize_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Defr_point(r, DB_PN(rfct_equalize_valve), r->new_value != 0);
    Auto_schedule_defrosts(r);
    return AOK;
}

int Act_rfct_advanced_defrost(Db_store_req* r) {
    if (r->changed == CHG_SAME || r->new_value != 0) return AOK;
    Set(r, DB_PN(rfct_pump_out_enabl), 0);
    Set(r, DB_PN(rfct_equalize_enabl), 0);
    return AOK;
}

int Act_rfct_defr_skip_enable(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value == 0) Set(r, DB_PN(rfct_defr_skip_override), 0);
    return AOK;
}

int Act_rfct_defr_fan_start_method(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (Defr_at(r, DB_PN(rfct_defr_strt_fan_ontime)) != 0 && r->new_value != 1) return VAL;
    return AOK;
}

// Shown on every write: the result of the last automatic scheduling.
int Act_rfct_defr_auto_error(Db_store_req* r) {
    const unsigned phrase = r->new_value == 1   ? FPH_Exceeded_concurrent_defrost_li
                            : r->new_value == 2 ? FPH_Failed_to_auto_configure_circu
                                                : 0;
    Show_message(phrase ? Get_phrase(phrase) : "");
    return AOK;
}

// The alarm delay of a circuit's defrost control units goes into the alarm configuration entries
// of those units.
int Act_rfdc_alarm_delay(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = G(r), c = C(r);
    const int n = Db_getval(DB_PN(rfdc_num_of_dc_in_circ), g, c);
    const int slots = Db_dim_size(*Db_parm_def(DB_PN(acfg_node_type)), 0);
    for (int k = 1; k <= n; k++) {
        const int32_t node = Db_getval(DB_PN(rfdc_addr), g, c, k);
        if (node == 0) continue;
        for (int j = 1; j <= slots; j++) {
            if (Db_getval(DB_PN(acfg_node_type), j) != 13 || Db_getval(DB_PN(acfg_bpindex), j) != node) continue;
            Db_putval(r->new_value, DB_PN(acfg_time_count), j);
            Db_putval(1, DB_PN(acfg_time_unit), j);
        }
    }
    return AOK;
}

// ---- Circuits run by networked case controllers -------------------------------------------------

int Act_rf16_defr_cntl(Db_store_req* r) {
    if (r->changed == CHG_SAME || r->new_value != 0) return AOK;
    for (int p : {DB_PN(rf16_defr_terminate_type), DB_PN(rf16_defr_num_per_day_sp), DB_PN(rf16_defr_coord_defr_sp)}) Set(r, p, 0);
    return AOK;
}

int Act_rf16_defr_coord_defr_sp(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value == 0) Set(r, DB_PN(rf16_defr_hot_gas), 0);
    return AOK;
}

int Act_rf16_defr_num_per_day_sp(Db_store_req* r) { return Auto_only(r); }
int Act_rf16_defr_duration_sp(Db_store_req* r) { return Auto_only(r); }
int Act_rf16_defr_dripdown_cntl(Db_store_req* r) { return Auto_only(r); }
int Act_rf16_defr_dripdown_delay_sp(Db_store_req* r) { return Auto_only(r); }
int Act_rf16_defr_is_electric(Db_store_req* r) { return Auto_only(r); }
int Act_rf16_defr_start_time_sp(Db_store_req* r) { return First_start(r, false); }

int Act_rf16_defr_fans_on_during(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value == 1) Set(r, DB_PN(rf16_defr_fan_delay_cntl), 0);
    Set(r, DB_PN(rf16_defr_dripdown_cntl), 0);
    return AOK;
}

int Act_rf16_defr_hot_gas(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Set_rack_of_sctn_grp(r->dimlist);
    Update_defr_relay_point(r);
    Update_mast_hot_gas_point(r);
    Set(r, DB_PN(rf16_krz_during_defrost), r->new_value);
    return AOK;
}

int Act_rf16_krz_open_during_defrost(Db_store_req* r) {
    if (r->changed != CHG_SAME) Set(r, DB_PN(rf16_krz_during_defrost), r->new_value);
    return AOK;
}

// The disc monitoring of a case goes to the start-up copy kept with the node serving the case
// (one entry per networked point; the reference rebuild copies it back to the circuit).
namespace {
int Disc_monitor(Db_store_req* r, int boot_pnum) {
    if (r->changed == CHG_SAME) return AOK;
    const Parm_def& d = Parm_defs[r->pidx];
    const int k = d.ndims >= 3 ? r->dimlist[d.dim_kind[2]] : 1;
    const int32_t node = Db_getval(DB_PN(rf16_addr), G(r), C(r), k);
    if (node != 0) Db_putval(r->new_value, boot_pnum, BPINDEX, (int)node);
    return AOK;
}
}  // namespace
int Act_rf16_monitor_disc_b_enable(Db_store_req* r) { return Disc_monitor(r, DB_PN(boot_data_1455)); }
int Act_rf16_monitor_disc_c_enable(Db_store_req* r) { return Disc_monitor(r, DB_PN(boot_data_1456)); }

// ---- Model, valve, termination and count of the case controllers of a circuit -----------------

namespace {

// Case-controller models and valves (the values of their option lists).
constexpr int MODEL_161 = 0, MODEL_164 = 1, MODEL_165 = 2;
constexpr int VALVE_SOLENOID = 0, VALVE_VQV = 1, VALVE_KRZ = 2;

// What a defrost termination type sets, by the circuit's model and valve. One row per model
// set, valve and range of termination types; -1 leaves the parameter alone. A combination
// without a row changes nothing.
struct Term_row {
    uint8_t models;            // bit n: model n
    int8_t valve;
    int8_t lo, hi;             // termination types the row covers
    int8_t case_temp, temp_cntl, term_sensor, show_product;
};
constexpr uint8_t M164 = 1 << MODEL_164, M161_164 = (1 << MODEL_161) | (1 << MODEL_164);
constexpr Term_row Term_rows[] = {
    {M164, VALVE_KRZ, 0, 0, 0, 1, -1, -1},
    {M164, VALVE_KRZ, 1, 1, 1, 0, -1, -1},
    {M164, VALVE_KRZ, 2, 4, 0, 0, -1, 0},
    {M161_164, VALVE_VQV, 0, 0, -1, 1, 0, -1},
    {M161_164, VALVE_VQV, 1, 1, -1, 0, 2, -1},
    {M161_164, VALVE_VQV, 2, 2, -1, 0, 3, 0},
    {M161_164, VALVE_VQV, 3, 3, -1, 0, 0, -1},
    {M161_164, VALVE_VQV, 4, 4, -1, 0, 1, -1},
    {M161_164, VALVE_SOLENOID, 0, 0, -1, 1, 0, -1},
    {M161_164, VALVE_SOLENOID, 1, 1, -1, 0, 2, -1},
    {M161_164, VALVE_SOLENOID, 2, 2, -1, 0, 3, 0},
};

void Set_if(const Db_store_req* r, int pnum, int v) {
    if (v >= 0) Set(r, pnum, v);
}

}  // namespace

int Act_rf16_defr_terminate_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int model = Defr_at(r, DB_PN(rf16_type)), valve = Defr_at(r, DB_PN(rf16_valve_type)), v = (int)r->new_value;
    for (const Term_row& t : Term_rows) {
        if (model < 0 || model > 7 || !(t.models & (1 << model)) || t.valve != valve || v < t.lo || v > t.hi) continue;
        Set_if(r, DB_PN(rf16_defr_stop_on_case_temp), t.case_temp);
        Set_if(r, DB_PN(rf16_defr_stop_on_temp_cntl), t.temp_cntl);
        Set_if(r, DB_PN(rf16_defr_term_sensor), t.term_sensor);
        Set_if(r, DB_PN(rf16_show_product_temp), t.show_product);
        break;
    }
    return AOK;
}

int Act_rf16_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value == MODEL_165) {
        Set(r, DB_PN(rf16_mop_sp), 60);
        Set(r, DB_PN(rf16_defr_num_per_day_sp), 2);
    } else {
        Set(r, DB_PN(rf16_mop_sp), 32);
    }
    return AOK;
}

int Act_rf16_valve_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int v = (int)r->new_value;
    if (v == VALVE_SOLENOID || v == VALVE_KRZ) {
        Set(r, DB_PN(rf16_temp_cntl_mthd), 1);
        Set(r, DB_PN(rf16_defr_intel_cntl), 0);
    }
    Set(r, DB_PN(rf16_solenoid_valve), v == VALVE_SOLENOID ? 1 : 0);
    Set(r, DB_PN(rf16_krz_valve), v == VALVE_KRZ ? 1 : 0);
    Set(r, DB_PN(rf16_disch_sensors), 1);
    if (v == VALVE_KRZ) {
        Set(r, DB_PN(rf16_mop_cntl), 0);
        Set(r, DB_PN(rf16_sensor_name_type), 0);
    }
    return AOK;
}

// The controller count: coordinated defrost needs two controllers or more; the cases' disc
// monitoring returns to its defaults and the door inputs follow the cases; then the controllers
// themselves as for the other networked case controllers.
int Act_rf16_num_of_vqc161s_in_circ(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int old_n = (int)r->old_value, new_n = (int)r->new_value;
    if (new_n < 2) Set(r, DB_PN(rf16_defr_coord_defr_sp), 0);
    const bool doors = Defr_at(r, DB_PN(rfct_monitor_door_position)) != 0;
    for (int pass = 0; pass < 2; pass++) {
        const int n = pass == 0 ? old_n : new_n;
        for (int k = 1; k <= n; k++) {
            Act_setdefault(DB_PN(rf16_monitor_disc_b_enable), G(r), C(r));
            Act_setdefault(DB_PN(rf16_monitor_disc_c_enable), G(r), C(r));
            if (doors) Act_point(pass == 1, DB_PN(rfct_door_position), G(r), C(r), k);
        }
    }
    return Case_controller_count(r, DB_PN(rf16_addr), 4);
}
