// ACT-SCHED.cpp -- write actions of the schedule families, of the global schedule plans that the
// networked case controllers follow, and of demand limiting.
//
// Every action follows the write-action contract: it does nothing when the value did not change,
// checks before it writes, writes related parameters with local puts and ignores their results.
#include "actions/ACT-INT.h"
#include "Database/DB.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

// Set when a global schedule plan or a node's defrost plan changes; the operator interface and
// the refrigeration configuration read and clear it.
uint8_t Gsp_changed_flag = 0;

namespace {


uint8_t Stagger_busy_flag = 0;


// A schedule family: type 10 (daily window) restores the on and off times of the context, any
// other type clears them.
int Sched_family(Db_store_req* r, int on_pnum, int off_pnum) {
    if (r->changed == CHG_SAME) return AOK;
    for (int p : {on_pnum, off_pnum}) {
        if (r->new_value == 10)
            Db_setdefault(p, DIMLIST, r->dimlist);
        else
            Db_putval(0, p, DIMLIST, r->dimlist);
    }
    return AOK;
}

bool Defrost_usage(int32_t usage) { return usage == 4 || usage == 5; }

// The four plan references of a node, in the order of the usages 1..4 (5 is defrost too).
constexpr const char* Node_refs[4] = {"octl_gsp_case_lites", "octl_gsp_nite_setbk", "octl_gsp_start_stop", "octl_gsp_defrost"};

int Ref_of_usage(int32_t usage) {
    if (usage >= 1 && usage <= 3) return Db_pnum_of_name(Node_refs[usage - 1]);
    if (Defrost_usage(usage)) return DB_PN(octl_gsp_defrost);
    return 0;
}

}  // namespace

// ---- Schedule families ---------------------------------------------------------------------------

int Act_hvcl_nsetbk_sched_type(Db_store_req* r) { return Sched_family(r, DB_PN(hvcl_nsetbk_on_time), DB_PN(hvcl_nsetbk_off_time)); }
int Act_hvht_nsetbk_sched_type(Db_store_req* r) { return Sched_family(r, DB_PN(hvht_nsetbk_on_time), DB_PN(hvht_nsetbk_off_time)); }
int Act_hvdh_nsetbk_sched_type(Db_store_req* r) { return Sched_family(r, DB_PN(hvdh_nsetbk_on_time), DB_PN(hvdh_nsetbk_off_time)); }
int Act_hvht_aux_nsetbk_sched_type(Db_store_req* r) {
    return Sched_family(r, DB_PN(hvht_aux_nsetbk_on_time), DB_PN(hvht_aux_nsetbk_off_time));
}
int Act_lite_sched_type(Db_store_req* r) { return Sched_family(r, DB_PN(lite_sched_ontime), DB_PN(lite_sched_offtime)); }
int Act_lite_nsb_sched_type(Db_store_req* r) { return Sched_family(r, DB_PN(lite_nsb_sched_ontime), DB_PN(lite_nsb_sched_offtime)); }
// The on and off times of these families are plain settings: the type action keeps them in step.
int Act_sched_family_time(Db_store_req*) { return AOK; }

// Daylight saving: the other controllers keep the same rules (the enable is forwarded only). A
// changed rule first re-evaluates whether daylight saving is in force now.
int Act_syst_dst_rule(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Update_dst_flag();
    Send_value_to_nodes(r);
    return AOK;
}

// A networked thermostat's schedule: odd periods use the first, even periods the second table.
int Act_hvac_ct_sched_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Act_index(r, 0), sch = Act_index(r, 1), per = Act_index(r, 2);
    const bool odd = per % 2 == 1;
    for (int p : {odd ? DB_PN(hvac_ct_schedule1_on_times) : DB_PN(hvac_ct_schedule2_on_times),
                  odd ? DB_PN(hvac_ct_schedule1_off_times) : DB_PN(hvac_ct_schedule2_off_times)})
        Db_setdefault(p, ah, sch, ALL);
    return AOK;
}

// ---- Global schedule plans -----------------------------------------------------------------------

void Gsp_stagger_times() {
    if (Stagger_busy_flag) return;
    Stagger_busy_flag = 1;
    Gsp_changed_flag = 1;
    const int plans = Db_getval(DB_PN(gsp_count));
    int s = 0;
    for (int p = 1; p <= plans; p++) {
        const int n = Db_getval(DB_PN(gsp_sched_num), p);
        if (!Db_getval(DB_PN(gsp_def_auto_stagger), p) || !Defrost_usage(Db_getval(DB_PN(gsp_usage), p)) || n == 0) continue;
        const int d = Db_getval(DB_PN(gsp_def_stagger_interval), p);
        const int c = n == 1 ? 0 : (MINUTES_PER_DAY - n * d) / n;
        const int last = n == 1 ? s + d : s + n * (d + c) - c;
        if (last > MINUTES_PER_DAY) s = 0;
        const int first = s;
        for (int j = 1; j <= n; j++) {
            const int t = first + (j - 1) * (d + c);
            Db_putval((t / 60) * 100 + t % 60, DB_PN(gsp_sched_ontime), p, j);
            if (j == 1) {
                s += d;
                if (s > MINUTES_PER_DAY - 1) s = 0;
            }
        }
    }
    Stagger_busy_flag = 0;
}

int Act_gsp_count(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int old_n = r->old_value, new_n = r->new_value;
    if (old_n > 0)
        for (int p = old_n + 1; p <= new_n; p++)
            for (int q : {DB_PN(gsp_usage), DB_PN(gsp_confirmed), DB_PN(gsp_def_auto_stagger), DB_PN(gsp_sched_num)})
                Db_putval(Db_getval(q, old_n), q, p);
    Gsp_stagger_times();
    return AOK;
}

int Act_gsp_usage(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int plan = Act_index(r, 0);
    const int32_t usage = r->new_value;
    if (!Defrost_usage(usage)) {
        Db_putval(0, DB_PN(gsp_def_auto_stagger), plan);
        if (Db_getval(DB_PN(gsp_sched_num), plan) > 8) Db_putval(8, DB_PN(gsp_sched_num), plan);
    }
    const int new_ref = Ref_of_usage(usage);
    for (int node = 1; node <= BP_POINTS_OCTL; node++) {
        bool refers = false;
        for (const char* name : Node_refs) {
            const int ref = Db_pnum_of_name(name);
            if (Db_getval(ref, BPINDEX, node) != plan) continue;
            refers = true;
            Db_putval(0, ref, BPINDEX, node);
        }
        if (refers && new_ref) Db_putval(plan, new_ref, BPINDEX, node);
    }
    Gsp_stagger_times();
    return AOK;
}

int Act_gsp_sched_num(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value > 8 && !Defrost_usage(Db_getval(DB_PN(gsp_usage), Act_index(r, 0)))) return VAL;
    Gsp_stagger_times();
    return AOK;
}

int Act_gsp_def_auto_stagger(Db_store_req* r) {
    if (r->changed != CHG_SAME) Gsp_stagger_times();
    return AOK;
}
int Act_gsp_sched_ontime(Db_store_req* r) { return Act_gsp_def_auto_stagger(r); }
int Act_gsp_def_stagger_interval(Db_store_req* r) { return Act_gsp_def_auto_stagger(r); }

int Act_octl_gsp_defrost(Db_store_req* r) {
    if (r->changed != CHG_SAME) Gsp_changed_flag = 1;
    return AOK;
}

// ---- Demand limiting -----------------------------------------------------------------------------

int Act_dlim_use_emon(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value == 0) Db_putval(0, DB_PN(dlim_coupling_switch_enable));
    Db_putval(r->new_value ? BP_ALLOCATE : BP_FREE, DB_PN(dlim_emergency_switch));
    return AOK;
}

int Act_dlim_coupling_switch_enable(Db_store_req* r) {
    if (r->changed != CHG_SAME) Db_putval(r->new_value ? BP_ALLOCATE : BP_FREE, DB_PN(dlim_coupling_switch));
    return AOK;
}

int Act_dlim_current_step(Db_store_req* r) {
    if (r->changed != CHG_SAME) Send_value_to_nodes(r);
    return AOK;
}

// Soft-start step of demand mode element - 1: modes 0 and 1 are normal, 2 and 3 emergency.
int Act_dlim_soft_start_step(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int e = Act_index(r, 0);
    const int32_t steps = Db_getval(e <= 2 ? DB_PN(dlim_normal_num_of_steps) : DB_PN(dlim_emergency_num_of_steps));
    return r->new_value > steps ? VAL : AOK;
}

// ---- Energy meters -------------------------------------------------------------------------------

namespace {

constexpr int MAX_METERS = 80;

// The consumption values a pulse meter (kind 6) keeps in the loggable table.
void Meter_consumption_odps(bool insert, int em) {
    for (int p : {DB_PN(emon_cnsm_reset_val), DB_PN(emon_cnsm_last_hour_val), DB_PN(emon_cnsm_hourly_val),
                  DB_PN(emon_cnsm_last_day_val), DB_PN(emon_cnsm_daily_val), DB_PN(emon_cnsm_last_week_val),
                  DB_PN(emon_cnsm_weekly_val), DB_PN(emon_cnsm_last_month_val), DB_PN(emon_cnsm_monthly_val),
                  DB_PN(emon_cnsm_last_year_val), DB_PN(emon_cnsm_yearly_val)})
        Odp_update(insert ? BP_ALLOCATE : BP_FREE, p, em);
}

// Allocates (on) or frees the points of meter kind `kind` of meter em. Freeing kind 5 also drops
// the meter's users, freeing kind 6 its consumption values; allocating kind 6 starts its pulse
// count and logs its consumption values, and the meter address of kinds 2 and 4 carries the
// meter's number.
void Meter_points(bool on, int em, int32_t kind) {
    switch (kind) {
    case 2:
    case 4:
        Db_putval(on ? BP_ALLOCATE : BP_FREE, DB_PN(emon_addr), em);
        Db_putval(on ? BP_ALLOCATE : BP_FREE, kind == 2 ? DB_PN(emon_pulse_input) : DB_PN(emon_zoz_kw_input), em);
        if (on) Db_putval(em, 0, DB_PN(emon_addr), em);
        break;
    case 5:
        Db_putval(on ? BP_ALLOCATE : BP_FREE, DB_PN(emgn_addr), em);
        if (!on) Db_putval(0, DB_PN(emon_num_of_users), em);
        break;
    case 6:
        Db_putval(on ? BP_ALLOCATE : BP_FREE, DB_PN(emon_pulse_input), em);
        if (on) {
            Db_putval(1, DB_PN(emon_cnsm_units_per_pulse), em);
            Db_putval(2, DB_PN(emon_cnsm_units_type), em);
        }
        Meter_consumption_odps(on, em);
        break;
    default: Db_putval(on ? BP_ALLOCATE : BP_FREE, DB_PN(emon_addr), em); break;
    }
}

}  // namespace

// Meters added get an address and a pulse input (kind 2); meters removed give up the points of
// their kind; every meter of the changed range is of kind 2 afterwards.
int Act_emon_num_of_meters(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int first = Count_range_first(r), last = Count_range_last(r);
    const bool grew = r->new_value > r->old_value;
    for (int em = first; em <= last && em <= MAX_METERS; em++) {
        if (grew) {
            Db_putval(BP_ALLOCATE, DB_PN(emon_addr), em);
            Db_putval(BP_ALLOCATE, DB_PN(emon_pulse_input), em);
            Db_putval(em, 0, DB_PN(emon_addr), em);
        } else {
            Meter_points(false, em, Db_getval(DB_PN(emon_is_an_emon), em));
        }
    }
    for (int em = first; em <= last && em <= MAX_METERS; em++) Db_putval(2, DB_PN(emon_is_an_emon), em);
    return AOK;
}

// A configured meter that holds points trades the points of its old kind for those of the new.
int Act_emon_is_an_emon(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int em = r->dimlist[DK_EM];
    if (em < 1 || em > Db_getval(DB_PN(emon_num_of_meters))) return AOK;
    if (!Db_getval(DB_PN(emon_addr), em) && !Db_getval(DB_PN(emon_pulse_input), em) && !Db_getval(DB_PN(emgn_addr), em))
        return AOK;
    Meter_points(false, em, r->old_value);
    Meter_points(true, em, r->new_value);
    return AOK;
}
