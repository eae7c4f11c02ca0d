// ACT-SHARED.cpp -- routines shared by several write actions, the global-command executor and
// the desktop shell: the suction group's optimisation points, a circuit's defrost timetable, and
// the counts of networked case controllers of a circuit.
#include <cstring>

#include "actions/ACT-INT.h"
#include "Database/DB.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

namespace {


// A Dimlist for one circuit (group and circuit 1-based).
void Circuit_dims(int32_t* dl, int g, int c) {
    // The size comes from the type because dl is only a pointer here. Clearing first leaves every
    // dimension not set below at 0, and group and circuit must be in place before the rack call,
    // which works on the same list.
    std::memset(dl, 0, sizeof(Dimlist));
    dl[DK_SG] = g;
    dl[DK_CT] = c;
    Set_rack_of_sctn_grp(dl);
}

}  // namespace

// Counts of networked case controllers of a circuit: release the old cases, allocate the new
// ones, and tell the controllers of the circuit their group.
int Case_controller_count(Db_store_req* r, int addr_pnum, int kind) {
    if (r->changed == CHG_SAME) return AOK;
    Set_rack_of_sctn_grp(r->dimlist);
    const int g = r->dimlist[DK_SG], c = r->dimlist[DK_CT];
    // The whole old range goes before the new one is allocated: a change from 3 to 5 frees 1..3,
    // then allocates 1..5. A count of 0 skips its step, since 1..0 is no range. Results of these
    // puts are ignored.
    if (r->old_value > 0) Db_putval(BP_FREE, addr_pnum, g, c, RANGE, 1, (int)r->old_value);
    if (r->new_value > 0) Db_putval(BP_ALLOCATE, addr_pnum, g, c, RANGE, 1, (int)r->new_value);
    uint8_t list[260];
    // Group 3, circuit 7 looks up "SG03CT07". Byte 0 of the list is its length, and an empty or
    // failed lookup leaves the controllers untouched.
    if (Db_getbp(list, kind, "SG%02dCT%02d", g, c) == AOK && list[0] > 0) {
        // Read after the allocation above, so the group id is the address now held by the
        // circuit's first case.
        const int32_t first = Db_getval(addr_pnum, g, c, 1);
        Db_putval(list[0], DB_PN(octl_group_size), BPLIST, list);
        Db_putval(first, DB_PN(octl_group_id), BPLIST, list);
        // Set last, once group size and id are already written.
        Db_putval(1, DB_PN(octl_init_flag), BPLIST, list);
    }
    Circuit_point_names(r->dimlist);
    return AOK;
}

// Only completes the caller's dimlist with the rack; no name is written here.
void Circuit_point_names(int32_t* dimlist) { Set_rack_of_sctn_grp(dimlist); }

int Wa_dcu_count(Db_store_req* r) { return Case_controller_count(r, DB_PN(rfdc_addr), 13); }
int Wa_gn_count(Db_store_req* r) { return Case_controller_count(r, DB_PN(rfgn_addr), 16); }
int Act_rfdc_num_of_dc_in_circ(Db_store_req* r) { return Wa_dcu_count(r); }
int Act_rfgn_num_of_gn_in_circ(Db_store_req* r) { return Wa_gn_count(r); }

void Sg_refresh_algo_odps(int32_t* dimlist) {
    const int g = dimlist[DK_SG];
    // Both points are released unconditionally, so a kelvin point still wanted is allocated afresh
    // below; the psi point is only released here.
    Odp_update(BP_FREE, DB_PN(rfsg_algo_kelvin_adj), g);
    Odp_update(BP_FREE, DB_PN(rfsg_algo_psi_adj), g);
    if (Db_getval(DB_PN(rfsg_float_on_type), g) != 0) Odp_update(BP_ALLOCATE, DB_PN(rfsg_algo_kelvin_adj), g);
}

// sg and ct count from 0, unlike the database indexes. The outputs are zeroed first, so each early
// return reports no timetable. start_pnum receives a parameter number, not a time.
void Circuit_defrost_times(int sg, int ct, int32_t* kind, int32_t* per_day, int32_t* minutes, int32_t* start_pnum) {
    *kind = 0;
    *per_day = 0;
    *minutes = 0;
    *start_pnum = 0;
    Dimlist dl;
    Circuit_dims(dl, sg + 1, ct + 1);
    const bool drip = Db_getval(DB_PN(rfct_defr_auto_include_drip), DIMLIST, dl) != 0;
    switch (Db_getval(DB_PN(rfct_type), DIMLIST, dl)) {
    case 0: {
        *kind = Db_getval(DB_PN(rfct_defr_type), DIMLIST, dl);
        *per_day = Db_getval(DB_PN(rfct_defr_num_per_day), DIMLIST, dl);
        const bool alt = Db_getval(DB_PN(rfct_dual_temp_enable), DIMLIST, dl) != 0 &&
                         Db_getval(DB_PN(digi_current_value), DB_PN(rfct_dual_temp), DIMLIST, dl) != 0;
        // The alternate interval applies only with dual temperature enabled and its digital point
        // currently nonzero.
        int32_t m = Db_getval(alt ? DB_PN(rfct_alt_defr_interval) : DB_PN(rfct_defr_interval), DIMLIST, dl);
        if (Db_getval(DB_PN(rfct_pump_out_enabl), DIMLIST, dl)) m += Db_getval(DB_PN(rfct_defr_pump_out_interval), DIMLIST, dl);
        if (drip) {
            // Whole minutes only: 150 adds 2 and 59 adds nothing. The equalize interval counts
            // only when dripdown is included.
            m += Db_getval(DB_PN(rfct_defr_dripdown_interval), DIMLIST, dl) / 60;
            if (Db_getval(DB_PN(rfct_equalize_enabl), DIMLIST, dl)) m += Db_getval(DB_PN(rfct_defr_equalize_interval), DIMLIST, dl);
        }
        *minutes = m;
        *start_pnum = DB_PN(rfct_defr_start_time);
        break;
    }
    case 2: {
        if (Db_getval(DB_PN(rf16_defr_cntl), DIMLIST, dl) == 0) return;
        *kind = Db_getval(DB_PN(rf16_defr_is_electric), DIMLIST, dl) ? 4 : 2;
        *per_day = Db_getval(DB_PN(rf16_defr_num_per_day_sp), DIMLIST, dl);
        int32_t m = Db_getval(DB_PN(rf16_defr_duration_sp), DIMLIST, dl);
        if (drip && Db_getval(DB_PN(rf16_defr_dripdown_cntl), DIMLIST, dl))
            m += Db_getval(DB_PN(rf16_defr_dripdown_delay_sp), DIMLIST, dl) / 60;
        *minutes = m;
        *start_pnum = DB_PN(rf16_defr_start_time_sp);
        break;
    }
    case 5: {
        const int32_t num = Db_getval(DB_PN(rfdm_num_of_defr), DIMLIST, dl);
        if (num == 0) return;
        *kind = Db_getval(DB_PN(rf16_defr_is_electric), DIMLIST, dl) ? 4 : 2;
        *per_day = num;
        int32_t m = Db_getval(DB_PN(rfdc_max_time), DIMLIST, dl);
        if (drip) m += Db_getval(DB_PN(rfdc_drip_down_delay), DIMLIST, dl);
        *minutes = m;
        *start_pnum = DB_PN(rfdc_start_time);
        break;
    }
    case 6: {
        // The timetable is reached from the circuit's first controller address through that
        // controller's defrost schedule; a 0 at either link ends the search. The daily count is
        // then read by schedule index, not by circuit.
        const int32_t gn = Db_getval(DB_PN(rfgn_addr), sg + 1, ct + 1, 1);
        if (gn == 0) return;
        const int32_t sched = Db_getval(DB_PN(octl_gsp_defrost), BPINDEX, gn);
        if (sched == 0) return;
        const int32_t usage = Db_getval(DB_PN(gsp_usage), sched);
        if (usage != 4 && usage != 5) return;
        *kind = 2;
        *per_day = Db_getval(DB_PN(gsp_sched_num), sched);
        *minutes = 15;
        *start_pnum = DB_PN(gsp_sched_ontime);
        break;
    }
    default: break;
    }
}

int Act_put_slot(int32_t value, int pnum, int a, int i) {
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return PNUM;
    if (d->ndims >= 2) return Db_putval(value, pnum, a, i);
    // A parameter with fewer than two dimensions has just slot 1: slot 2 is logged and returns DIM
    // instead of overwriting the single value.
    if (i != 1) {
        Debug_printf("ERROR: %s(%d) has no slot %d: write of %d refused\n", Db_parm_name(Db_pidx(pnum)), pnum, i, (int)value);
        return DIM;
    }
    // Without dimensions, the index a is ignored too.
    return d->ndims == 1 ? Db_putval(value, pnum, a) : Db_putval(value, pnum);
}
