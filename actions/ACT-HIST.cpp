// ACT-HIST.cpp -- write actions of the history state, the operator interface's history graph
// window and the test and debug switches.
//
// Every action follows the write-action contract: it does nothing when the value did not change
// (unless its row says otherwise), writes related parameters with local puts and ignores their
// results.
#include "actions/ACT-INT.h"
#include "Database/DB.h"
#include "kernel/KERN-DCODES.h"
#include "kernel/KERN-SCREEN.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

namespace {

// Seconds per sample of a display rate code 1..12 (0 for any other code).
int32_t Rate_seconds(int32_t rate) {
    static constexpr int32_t secs[13] = {0, 5, 30, 60, 120, 600, 1800, 3600, 10800, 21600, 43200, 86400, 900};
    return rate >= 1 && rate <= 12 ? secs[rate] : 0;
}

int32_t Hist_start() { return Db_getval(DB_PN(hist_disp_start_time)); }
void Set_start(int32_t v) { Db_putval(v, DB_PN(hist_disp_start_time)); }
int32_t Floor10(int32_t v) { return v >= 0 ? v - v % 10 : v - ((v % 10) + 10) % 10; }

}  // namespace

int Act_hist_state(Db_store_req* r) {
    if (r->changed == CHG_SAME || r->new_value != 4) return AOK;
    for (int n = 1; n <= BP_POINTS_OCTL; n++) Db_setdefault(DB_PN(octl_hist_data_received), BPINDEX, n);
    return AOK;
}

// ---- History graph window ------------------------------------------------------------------------

int Act_hist_disp_start_time(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    int32_t period = Rate_seconds(Db_getval(DB_PN(hist_disp_display_rate)));
    if (period > 3600) period = 3600;
    if (period > 0 && r->new_value % period != 0) Set_start(r->new_value - r->new_value % period);
    return AOK;
}

int Act_hist_disp_scroll_rate(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    return r->new_value > Db_getval(DB_PN(hist_disp_display_rate)) ? AOK : VAL;
}

int Act_hist_disp_display_rate(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value >= Db_getval(DB_PN(hist_disp_scroll_rate))) Db_putval(14, DB_PN(hist_disp_scroll_rate));
    // SCN_10_0501: the history table, twelve sample rows (the graph, SCN_10_0502, shows
    // hist_disp_graph_num_of_samples).
    const int32_t k = Screen_shown({SCN_10_0501}) ? 11 : Db_getval(DB_PN(hist_disp_graph_num_of_samples)) - 1;
    Set_start(Hist_start() + k * (Rate_seconds(r->old_value) - Rate_seconds(r->new_value)));
    return AOK;
}

int Act_hist_disp_graph_min(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int32_t min = Floor10(r->new_value);
    if (min != r->new_value) Db_putval(min, DB_PN(hist_disp_graph_min));
    // The pair stays 10 apart; at the end of the scale the other bound stops at its limit.
    const int32_t top = Db_parm_def(DB_PN(hist_disp_graph_max))->max;
    if (Db_getval(DB_PN(hist_disp_graph_max)) < min + 10) Db_putval(min <= top - 10 ? min + 10 : top, DB_PN(hist_disp_graph_max));
    return AOK;
}

int Act_hist_disp_graph_max(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int32_t max = Floor10(r->new_value);
    if (max != r->new_value) Db_putval(max, DB_PN(hist_disp_graph_max));
    const int32_t bottom = Db_parm_def(DB_PN(hist_disp_graph_min))->min;
    if (Db_getval(DB_PN(hist_disp_graph_min)) > max - 10) Db_putval(max >= bottom + 10 ? max - 10 : bottom, DB_PN(hist_disp_graph_min));
    return AOK;
}

int Act_hist_disp_graph_num_of_samples(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Set_start(Hist_start() - (r->new_value - r->old_value) * Rate_seconds(Db_getval(DB_PN(hist_disp_display_rate))));
    return AOK;
}

// ---- Test and debug switches ---------------------------------------------------------------------

// Posted on every write: the global command word of the database fill test.
int Act_syst_do_test(Db_store_req* r) {
    if (r->new_value == 1) Db_puts("TESTDBFILL", DB_PN(dbsy_simple_global_command));
    return AOK;
}

int Act_syst_allow_debug_history(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int m = r->new_value ? BP_ALLOCATE : BP_FREE;
    Odp_update(m, DB_PN(info_pool_buffers), 1, 8);
    Odp_update(m, DB_PN(info_pool_buffers), 4, 8);
    for (int p : {DB_PN(info_syspool_msgs_in_use), DB_PN(info_task_run_interval), DB_PN(info_io_mps), DB_PN(info_io_mps_max)})
        Odp_update(m, p);
    for (int p : {DB_PN(octl_generic_refresh_mps_old), DB_PN(octl_generic_refresh_mps_old_m), DB_PN(octl_generic_poll_cpm),
                  DB_PN(octl_generic_poll_interval), DB_PN(octl_generic_poll_mps), DB_PN(octl_generic_poll_mps_max),
                  DB_PN(octl_generic_send1_mps), DB_PN(octl_generic_send3_mps), DB_PN(octl_generic_send4_mps)})
        Odp_update(m, p, BPINDEX, 1);   // kept per networked point: the first
    return AOK;
}

// ---- Logged node history values ------------------------------------------------------------------

namespace {
// The node history values (liquid, gas and defrost temperature, superheat and its reference) that a
// node sends on request.
bool Node_history_value(int32_t pnum) {
    for (int p : {DB_PN(octl_hist_liq_temp), DB_PN(octl_hist_gas_temp), DB_PN(octl_hist_defrost_temp),
                  DB_PN(octl_hist_super_heat), DB_PN(octl_hist_super_heat_ref)})
        if (pnum == p) return true;
    return false;
}
}  // namespace

// Nodes are asked for their history while a data point logs one of their history values.
int Act_hist_ldp_param_num(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int need = DB_PN(octl_hist_data_request_needed);
    if (Node_history_value(r->old_value)) {
        Db_putval(0, need, ALL);
        const int ldps = Db_dim_size(*Db_parm_def(DB_PN(hist_ldp_param_num)), 0);
        for (int l = 1; l <= ldps; l++) {
            if (!Node_history_value(Db_getval(DB_PN(hist_ldp_param_num), l))) continue;
            const int32_t node = Db_getval(DB_PN(hist_ldp_param_args), l, 1);
            if (node >= 1) Db_putval(1, need, (int)node);
        }
    }
    if (Node_history_value(r->new_value)) {
        const int32_t node = Db_getval(DB_PN(hist_ldp_param_args), r->dimlist[DK_LDP], 1);
        if (node >= 1) Db_putval(1, need, (int)node);
    }
    return AOK;
}
