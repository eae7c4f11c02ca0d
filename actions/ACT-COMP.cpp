// ACT-COMP.cpp -- write actions of the compressor and staging configuration: the capacity step
// table of a suction group, the compressors' board points by proof type, oil monitoring and
// inverter, the pattern-rebuild requests, the consistent inverter speeds and the tuning values
// that only change while the panel's service back door is open.
#include <cstring>

#include "actions/ACT-INT.h"
#include "control/CONTROL.h"
#include "Database/DB.h"
#include "kernel/KERNEL.h"

// Non-zero while the operator panel's service back door is open (operator interface state).
uint8_t Back_door_open = 0;

namespace {


void Rebuild_patterns() { Db_putval(100, DB_PN(refr_rebuild_patterns)); }
int Comp_count(int g) { return Act_get(DB_PN(rfcp_num_of_comp), g); }

// The Copeland test: any group monitoring oil with the Copeland kind of digital monitor.
int Copeland_oil(void) {
    // The scan covers every group, not just the one being changed, so a group that drops kind 2
    // still gets 1 back while another monitored group uses it. Kind 2 with monitoring switched off
    // does not count.
    for (int g = 1; g <= REFR_GROUPS; g++)
        if (Act_get(DB_PN(rfcp_oil_mntr_enabl), g) && Act_get(DB_PN(rfcp_oil_mntr_digi_inp_enabl), g) == 2) return 1;
    return 0;
}

// Adds or removes the points of one compressor for the given proof type. Callers changing the type
// must pass the old type with false before the new type with true; a type outside 1 to 3 touches
// no point.
void Proof_points(int g, int c, int type, bool on) {
    switch (type) {
    case 1: Act_point(on, DB_PN(rfcp_inp), g, c); break;
    case 2: Act_point(on, DB_PN(rfcp_ct), g, c); break;
    case 3:
        Act_point(on, DB_PN(rfcp_bitz), g, c);
        // The reset point is added only where the reset is enabled, but removed whatever the flag
        // says, so none stays behind if the flag was cleared earlier.
        if (!on || Act_get(DB_PN(rfcp_reset_bitz_enabl), g, c)) Act_point(on, DB_PN(rfcp_bitzer_reset), g, c);
        break;
    default: break;
    }
}

int Group_of(Db_store_req* r) { return r->dimlist[DK_SG]; }
// A parameter whose first dimension is the rack already carries it in the request. For the others
// Set_rack_of_sctn_grp works on the request's own dimlist, and the rack is read from there
// afterwards.
int Rack_of(Db_store_req* r) {
    const Parm_def& d = Parm_defs[r->pidx];
    if (d.ndims > 0 && d.dim_kind[0] == DK_RK) return r->dimlist[DK_RK];
    Set_rack_of_sctn_grp(r->dimlist);
    return r->dimlist[DK_RK];
}

}  // namespace

// Rebuilds the capacity step table of a group: per compressor its base step (its capacity less
// its unloaders' shares), then one step per unloader.
void Sg_capacity_table(int g) {
    if (g < 1 || g > REFR_GROUPS) return;
    // Total and steps are zeroed first, so steps left from a larger configuration disappear and a
    // group without compressors ends with total 0 and count 0.
    Db_putval(0, DB_PN(rfsg_total_capacity), g);
    Db_putval(0, DB_PN(rfsg_point_capacity), g, ALL);
    // Counts the steps already used; the current compressor's base goes to step i + 1 and its
    // unloaders follow. Example: capacity 100 with two unloaders of 25% gives steps 50, 25, 25; a
    // second compressor of 60 without unloaders takes step 4, for a total of 160 and a count of 4.
    int i = 0;
    float total = 0;
    const int ncomp = Comp_count(g);
    for (int c = 1; c <= ncomp && c <= REFR_COMPS; c++) {
        const float cap = Db_getfval(DB_PN(rfcp_btus), g, c);
        float base = cap;
        total += cap;
        Db_putfval(total, DB_PN(rfsg_total_capacity), g);
        Db_putfval(base, DB_PN(rfsg_point_capacity), g, i + 1);
        const int nu = Act_get(DB_PN(rfcp_num_of_unld), g, c);
        for (int u = 1; u <= nu && u <= REFR_UNLOADERS; u++) {
            const float share = (float)Act_get(DB_PN(rfcp_unld_pct), g, c, u) * cap / 100.0f;
            if (i + 1 + u <= 32) Db_putfval(share, DB_PN(rfsg_point_capacity), g, i + 1 + u);
            // Unloaders that claim more than the compressor's capacity leave its base step empty.
            base = base > share ? base - share : 0.0f;
            Db_putfval(base, DB_PN(rfsg_point_capacity), g, i + 1);
        }
        // Advances by the base step plus the unloaders really handled, with the same limit as the
        // loop above, so the next compressor starts directly behind.
        i += (nu < REFR_UNLOADERS ? nu : REFR_UNLOADERS) + 1;
    }
    Db_putval(i, DB_PN(rfsg_point_count), g);
}

// Only one of the two loops runs for a given change: going from 3 to 5 sets up compressors 4 and
// 5, going from 5 to 3 releases the same two. Compressors present before and after keep their
// points and settings.
int Act_rfcp_num_of_comp(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = Group_of(r);
    const int n_old = r->old_value, n_new = r->new_value;
    Db_putval(0, DB_PN(rfcp_rotate_comp_enabl), DIMLIST, r->dimlist);
    const int proof = Act_get(DB_PN(rfcp_proof_type), g);
    for (int c = n_old + 1; c <= n_new && c <= REFR_COMPS; c++) {
        // An added compressor starts without unloaders and without inverter control, whatever its
        // slot held before.
        Act_put(0, DB_PN(rfcp_num_of_unld), g, c);
        Act_put(0, DB_PN(rfcp_inv_cntl_type), g, c);
        Act_point(true, DB_PN(rfcp_outp), g, c);
        Proof_points(g, c, proof, true);
        if (Act_get(DB_PN(rfcp_mntr_indv_dsch_temp), g)) Act_point(true, DB_PN(rfcp_dsch_temp), g, c);
        if (Act_get(DB_PN(rfcp_oil_mntr_enabl), g)) {
            if (Act_get(DB_PN(rfcp_lockout_on_oil_fail_enabl), g)) Act_point(true, DB_PN(rfcp_oil_reset), g, c);
            Act_point(true, Act_get(DB_PN(rfcp_oil_mntr_digi_inp_enabl), g) ? DB_PN(rfcp_oil_mntr) : DB_PN(rfcp_oil_psi), g, c);
        }
    }
    for (int c = n_new + 1; c <= n_old && c <= REFR_COMPS; c++) {
        Act_put(0, DB_PN(rfcp_num_of_unld), g, c);
        Act_put(0, DB_PN(rfcp_inv_cntl_type), g, c);
        Act_point(false, DB_PN(rfcp_outp), g, c);
        Proof_points(g, c, proof, false);
        // All four are removed without asking which monitoring options are active, so the result
        // does not depend on the current settings.
        for (int p : {DB_PN(rfcp_dsch_temp), DB_PN(rfcp_oil_mntr), DB_PN(rfcp_oil_reset), DB_PN(rfcp_oil_psi)}) Act_point(false, p, g, c);
    }
    if (n_old == 1) Db_putval(0, DB_PN(rfsg_min_running_time_enabl), g);
    // Must follow the loops, because the table reads the unloader counts they have just reset.
    Sg_capacity_table(g);
    return AOK;
}

int Act_rfcp_num_of_unld(Db_store_req* r) {
    // Requested before the change test, so even writing the same number of unloaders asks for a
    // rebuild.
    Rebuild_patterns();
    if (r->changed == CHG_SAME) return AOK;
    const int g = Group_of(r), c = r->dimlist[DK_CP];
    const int n_old = r->old_value, n_new = r->new_value;
    Db_putval(0, DB_PN(rfcp_rotate_comp_enabl), DIMLIST, r->dimlist);
    for (int u = n_old + 1; u <= n_new && u <= REFR_UNLOADERS; u++) Act_point(true, DB_PN(rfcp_unld), g, c, u);
    for (int u = n_new + 1; u <= n_old && u <= REFR_UNLOADERS; u++) Act_point(false, DB_PN(rfcp_unld), g, c, u);
    // Equal shares written straight into storage; the change is registered once.
    const int pidx = Db_pidx(DB_PN(rfcp_unld_pct));
    if (pidx >= 0 && n_new > 0) {
        const Parm_def& d = Parm_defs[pidx];
        // The base step counts as one more share, and the division drops the remainder, which
        // stays with the base. Three unloaders get 25% each and leave 25%; two get 33% each and
        // leave 34%.
        const int32_t share = 100 / (n_new + 1);
        for (int u = 1; u <= n_new && u <= REFR_UNLOADERS; u++) {
            // Storage is row by row with zero-based indices. If the second and third dimensions
            // were 10 and 4, group 2, compressor 3, unloader 1 would be element (1 * 10 + 2) * 4 +
            // 0 = 48.
            int32_t elem = (g - 1) * Db_dim_size(d, 1) + (c - 1);
            if (d.ndims >= 3) elem = elem * Db_dim_size(d, 2) + (u - 1);
            if (elem >= 0 && elem < Db_elem_count(d)) Db_raw_put(pidx, elem, share);
        }
        Db_pidx_count(DB_PN(rfcp_unld_pct));
    }
    // Comes after the shares are stored, since the table reads the percentages back from the
    // database.
    Sg_capacity_table(g);
    return AOK;
}

// Keeps inverter control to one compressor per group: the inverter points of all compressor slots
// are removed, the type of every other slot is set to 0, and then the chosen compressor gets the
// points its new type needs.
int Act_rfcp_inv_cntl_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = Group_of(r), c = r->dimlist[DK_CP];
    Rebuild_patterns();
    const int pidx = r->pidx;
    for (int k = 1; k <= REFR_COMPS; k++) {
        for (int p : {DB_PN(rfcp_kwd_comp), DB_PN(rfcp_inv_reset), DB_PN(rfcp_inv_proof), DB_PN(rfcp_inv_fault),
                      DB_PN(rfcp_inv_bypass), DB_PN(rfcp_inv_speed)})
            Act_point(false, p, g, k);
        const Parm_def& d = Parm_defs[pidx];
        if (k != c && d.ndims == 2) {
            const int32_t elem = (g - 1) * Db_dim_size(d, 1) + (k - 1);
            // The other slots are cleared directly in storage rather than through Act_put; their
            // points are already removed by this same loop.
            if (elem >= 0 && elem < Db_elem_count(d)) Db_raw_put(pidx, elem, 0);
        }
    }
    // Type 1 takes the reset, proof, fault, bypass and speed points, type 2 only rfcp_kwd_comp and
    // the bypass. Any other value leaves the group without inverter points.
    if (r->new_value == 1) {
        for (int p : {DB_PN(rfcp_inv_reset), DB_PN(rfcp_inv_proof), DB_PN(rfcp_inv_fault), DB_PN(rfcp_inv_bypass), DB_PN(rfcp_inv_speed)})
            Act_point(true, p, g, c);
    } else if (r->new_value == 2) {
        Act_point(true, DB_PN(rfcp_kwd_comp), g, c);
        Act_point(true, DB_PN(rfcp_inv_bypass), g, c);
    }
    if (r->new_value == 1 || r->new_value == 2) {
        Db_putval(0, DB_PN(rfcp_rotate_comp_enabl), DIMLIST, r->dimlist);
        Db_putval(0, DB_PN(refr_manual_patterns), DIMLIST, r->dimlist);
    }
    return AOK;
}

// Inverter speeds: minimum <= start <= maximum is kept by moving the other value.
int Act_rfcp_sctn_min_speed(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = Group_of(r);
    // The request carries the speed as an integer in tenths, so 455 means 45.5; the database
    // functions for floats take the real value.
    const float v = r->new_value / 10.0f;
    if (Db_getfval(DB_PN(rfcp_sctn_start_speed), DIMLIST, r->dimlist) < v) Db_putfval(v, DB_PN(rfcp_sctn_start_speed), DIMLIST, r->dimlist);
    (void)g;
    return AOK;
}
int Act_rfcp_sctn_max_speed(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const float v = r->new_value / 10.0f;
    if (v < Db_getfval(DB_PN(rfcp_sctn_start_speed), DIMLIST, r->dimlist)) Db_putfval(v, DB_PN(rfcp_sctn_start_speed), DIMLIST, r->dimlist);
    return AOK;
}
int Act_rfcp_sctn_start_speed(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const Parm_def& d = Parm_defs[r->pidx];
    // Only a float parameter arrives in tenths: 600 is 60.0 there, but stays 600 for an integer
    // parameter.
    const float v = d.base_kind == BK_FLOAT ? r->new_value / 10.0f : (float)r->new_value;
    // The start speed just entered wins and the limits give way. With a minimum of 50, a start of
    // 45 pulls the minimum down to 45; a start above the maximum pushes the maximum up.
    if (v < Db_getfval(DB_PN(rfcp_sctn_min_speed), DIMLIST, r->dimlist)) Db_putfval(v, DB_PN(rfcp_sctn_min_speed), DIMLIST, r->dimlist);
    if (Db_getfval(DB_PN(rfcp_sctn_max_speed), DIMLIST, r->dimlist) < v) Db_putfval(v, DB_PN(rfcp_sctn_max_speed), DIMLIST, r->dimlist);
    return AOK;
}

// Tuning values that change only while the service back door is open.
int Act_back_door_tuning(Db_store_req* r) {
    // Restoring the defaults (database initialisation) is not a change of tuning.
    if (r->dimlist[0] == OP_Db_putdefault) return AOK;
    // Writing the value already stored is accepted even with the door closed; only a real change
    // gets VAL.
    if (r->changed != CHG_SAME && Back_door_open == 0) return VAL;
    return AOK;
}

int Act_refr_manual_patterns(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = Group_of(r);
    // Leaving manual patterns clears rfcp_max_pattern2, while entering them refreshes the capacity
    // steps. Both directions then request a rebuild.
    if (r->new_value == 0) Db_putval(0, DB_PN(rfcp_max_pattern2), g);
    else Sg_capacity_table(g);
    Rebuild_patterns();
    return AOK;
}

int Act_rfcp_max_pattern2(Db_store_req* r) {
    if (r->changed != CHG_SAME) Rebuild_patterns();
    return AOK;
}

int Act_rfcp_btus(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Db_putval(0, DB_PN(rfcp_rotate_comp_enabl), DIMLIST, r->dimlist);
    Rebuild_patterns();
    // The table takes the capacities from the database, not from the request, and recalculates the
    // whole group.
    Sg_capacity_table(Group_of(r));
    return AOK;
}

int Act_rfcp_unld_pct(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Rebuild_patterns();
    Sg_capacity_table(Group_of(r));
    return AOK;
}

namespace {
// The oil members of the rule in the order a row names them (0 pump, 1 fan, 2 fan temperature,
// 3 heater, 4 sump temperature are the members of Update_oil_points).
void Oil_rule(int rk) { Update_oil_points(rk); }
}  // namespace

// The oil controls belong to the rack, but the type belongs to a group, so a group leaving type 1
// may switch them off only when no other group of the rack still has type 1.
int Act_rfcp_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = Group_of(r);
    const int rk = Rack_of(r);
    if (rk < 1) return AOK;
    if (r->new_value != 1) {
        bool other_screw = false;
        for (int p = 1; p <= REFR_GROUPS; p++) {
            // Lists the groups of the rack by position; entries below 1 are skipped, and so is the
            // group being changed.
            const int og = Db_getval(DB_PN(refr_sctn_grp_index), rk, p);
            if (og >= 1 && og != g && Act_get(DB_PN(rfcp_type), og) == 1) other_screw = true;
        }
        if (!other_screw)
            for (int p : {DB_PN(rfcp_oil_pump_cntl_enabl), DB_PN(rfcp_oil_fan_cntl_enabl), DB_PN(rfcp_oil_htr_cntl_enabl)})
                Act_put(0, p, rk);
    }
    // Runs after the enables are cleared, so the oil points follow the new state.
    Oil_rule(rk);
    return AOK;
}

// Also serves the fan and heater enables below, since any of the three changes leads to the same
// update of the rack's oil points.
int Act_rfcp_oil_pump_cntl_enabl(Db_store_req* r) {
    if (r->changed != CHG_SAME) Oil_rule(Rack_of(r));
    return AOK;
}
int Act_rfcp_oil_fan_cntl_enabl(Db_store_req* r) { return Act_rfcp_oil_pump_cntl_enabl(r); }
int Act_rfcp_oil_htr_cntl_enabl(Db_store_req* r) { return Act_rfcp_oil_pump_cntl_enabl(r); }

int Act_rfcp_oil_mntr_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = Group_of(r);
    Oil_rule(Rack_of(r));
    const int n = Comp_count(g);
    if (n == 0) return AOK;
    for (int c = 1; c <= n && c <= REFR_COMPS; c++) {
        if (r->new_value) {
            if (Act_get(DB_PN(rfcp_lockout_on_oil_fail_enabl), g)) Act_point(true, DB_PN(rfcp_oil_reset), g, c);
            // Any non-zero digital kind uses the digital input, zero the pressure point, so a
            // compressor gets one or the other.
            Act_point(true, Act_get(DB_PN(rfcp_oil_mntr_digi_inp_enabl), g) ? DB_PN(rfcp_oil_mntr) : DB_PN(rfcp_oil_psi), g, c);
        } else {
            for (int p : {DB_PN(rfcp_oil_reset), DB_PN(rfcp_oil_mntr), DB_PN(rfcp_oil_psi)}) Act_point(false, p, g, c);
        }
    }
    if (!r->new_value) {
        // Lockout depends on monitoring and is dropped with it.
        Act_put(0, DB_PN(rfcp_lockout_on_oil_fail_enabl), g);
        Act_put(Copeland_oil(), DB_PN(rfcp_cope_oil_enabled), g);
    }
    return AOK;
}

int Act_rfcp_lockout_on_oil_fail_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = Group_of(r);
    const int n = Comp_count(g);
    const bool on = r->new_value && Act_get(DB_PN(rfcp_oil_mntr_enabl), g);
    // Enabling lockout while monitoring is off adds no points. They are added when monitoring is
    // enabled, where this flag is checked again.
    if (r->new_value && !on) return AOK;
    for (int c = 1; c <= n && c <= REFR_COMPS; c++) Act_point(on, DB_PN(rfcp_oil_reset), g, c);
    return AOK;
}

int Act_rfcp_oil_mntr_digi_inp_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = Group_of(r);
    const int n = Comp_count(g);
    // With monitoring off no points are exchanged; Act_rfcp_oil_mntr_enabl picks the right kind
    // when monitoring is enabled.
    if (Act_get(DB_PN(rfcp_oil_mntr_enabl), g)) {
        const bool digital = r->new_value != 0;
        for (int c = 1; c <= n && c <= REFR_COMPS; c++) {
            Act_point(digital, DB_PN(rfcp_oil_mntr), g, c);
            Act_point(!digital, DB_PN(rfcp_oil_psi), g, c);
        }
    }
    // Kind 2 excludes lockout and sets the flag outright; any other kind has to ask whether some
    // group still uses kind 2.
    if (r->new_value == 2) {
        Act_put(0, DB_PN(rfcp_lockout_on_oil_fail_enabl), g);
        Act_put(1, DB_PN(rfcp_cope_oil_enabled), g);
    } else {
        Act_put(Copeland_oil(), DB_PN(rfcp_cope_oil_enabled), g);
    }
    return AOK;
}

int Act_rfcp_mntr_indv_dsch_temp(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = Group_of(r);
    const int n = Comp_count(g);
    if (n == 0) return AOK;
    for (int c = 1; c <= n && c <= REFR_COMPS; c++) {
        Act_point(r->new_value != 0, DB_PN(rfcp_dsch_temp), g, c);
        // Without the individual temperature points, the two stops that belong to them are
        // disabled as well.
        if (!r->new_value) {
            Act_put(0, DB_PN(rfcp_stop_on_hi_dsch_tmp_enabl), g, c);
            Act_put(0, DB_PN(rfcp_stop_on_lo_dsch), g, c);
        }
    }
    return AOK;
}

int Act_rfcp_proof_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = Group_of(r);
    const int n = Comp_count(g);
    if (n == 0) return AOK;
    for (int c = 1; c <= n && c <= REFR_COMPS; c++) {
        Proof_points(g, c, r->old_value, false);
        // Cleared between removing and adding, so leaving type 3 also ends the reset option and a
        // later return to type 3 starts without the reset point.
        if (r->old_value == 3) Act_put(0, DB_PN(rfcp_reset_bitz_enabl), g, c);
        Proof_points(g, c, r->new_value, true);
    }
    return AOK;
}

int Act_rfcp_reset_bitz_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = Group_of(r);
    for (int c = 1; c <= Comp_count(g) && c <= REFR_COMPS; c++)
        Act_point(r->new_value != 0, DB_PN(rfcp_bitzer_reset), g, c);
    return AOK;
}

int Act_rfcp_dsch_psi_sfty_enabl(Db_store_req* r) {
    // Switching the safety on or off both write BP_FREE to the discharge pressure entry of the
    // rack.
    if (r->changed != CHG_SAME) Db_putval(BP_FREE, DB_PN(rfcd_dsch_psi), Rack_of(r));
    return AOK;
}

int Act_rfcp_clear_inv_bypass(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    // The override status is indexed first by the point's parameter and then by the request's own
    // indices, so only the bypass addressed by this request is cleared.
    Db_putval(0, DB_PN(digi_override_status), DB_PN(rfcp_inv_bypass), DIMLIST, r->dimlist);
    Db_putval(2, DB_PN(rfcp_inv_bypass_stat), DIMLIST, r->dimlist);
    return AOK;
}
