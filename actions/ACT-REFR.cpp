// ACT-REFR.cpp -- write actions of the rack and suction-group configuration: racks come into
// being and dissolve with their group count, group numbers and identifiers are handed out, the
// board points a configuration needs are allocated and the others freed, the settings of added
// and removed groups are reset, the optional set points follow in the history point table, and
// pack-shutdown values are forwarded to the other controllers.
//
// Every action follows the write-action contract: it runs after the element was stored, checks
// before it writes (a refusal leaves every other parameter as it was), writes related
// parameters with local puts and ignores their results.
#include <cstdio>
#include <cstring>

#include "control/CONTROL.h"
#include "Database/DB.h"
#include "actions/ACT-INT.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {


// While set, the group-count action leaves the circuit and drive counts of the groups it adds or
// removes alone (the rack-type action's rebuild).
uint8_t Keep_circuits_flag = 0;

int Act_rack_groups(int rk) { return Db_getval(DB_PN(refr_num_of_sctn_grps_per_rack), rk); }
// Positions count from 1. A position without a group holds 0, so a result has to be tested for at
// least 1 before it is used as a group number.
int Group_at(int rk, int p) { return Db_getval(DB_PN(refr_sctn_grp_index), rk, p); }


void Act_refr_odp(int marker, int pnum, int i1) { Odp_update(marker, pnum, i1); }

// Stores a value without running the write action or distributing it.
void Act_store_raw(int pnum, int32_t elem, int32_t value) {
    // elem counts from 0, unlike the rack and group numbers given to Db_getval: rack rk is element
    // rk - 1. An unknown parameter or an element out of range writes nothing and reports nothing.
    const int pidx = Db_pidx(pnum);
    if (pidx >= 0 && elem >= 0 && elem < Db_elem_count(Parm_defs[pidx])) Db_raw_put(pidx, elem, value);
}

}  // namespace

// ---- Shared rules ------------------------------------------------------------------------------

int Rack_of_group(int sg) {
    // The whole index list is cleared first, so the lookup does not start from leftover stack
    // values. Callers take a result below 1 to mean that the group belongs to no rack.
    Dimlist dl;
    std::memset(dl, 0, sizeof dl);
    dl[DK_SG] = sg;
    Set_rack_of_sctn_grp(dl);
    return dl[DK_RK];
}

void Update_sctn_psi_point(int sg) {
    // The range check lets callers pass the 0 of an empty position straight from Group_at.
    if (sg >= 1 && sg <= REFR_GROUPS) Db_putval(BP_FREE, DB_PN(rfsg_sctn_psi), sg);
}

void Update_sctn_temp_point(int sg) {
    if (sg < 1 || sg > REFR_GROUPS) return;
    const int rk = Rack_of_group(sg);
    // The group's own monitoring setting is enough. Without it, the point is still needed when the
    // rack has at least two groups, two-stage control is on, this group is not the low side, and
    // its lockout on suction temperature is enabled.
    bool need = Db_getval(DB_PN(rfsg_mntr_sctn_temp_enabl), sg) != 0;
    if (!need && rk > 0)
        need = Act_rack_groups(rk) >= 2 && Db_getval(DB_PN(refr_two_stage_cntl_enabl), rk) != 0 &&
               Db_getval(DB_PN(rfsg_low_side), sg) == 0 && Db_getval(DB_PN(rfcp_shut_lo_on_sctn_tmp_enabl), sg, 1) != 0;
    // Allocating and freeing go through the same write, so this can be called after a change to
    // any input of the rule without knowing the previous state.
    Db_putval(need ? BP_ALLOCATE : BP_FREE, DB_PN(rfsg_current_sctn_temp), sg);
}

namespace {

// The rack oil-equipment rule: one row per member.
struct Oil_member { const char* enable; const char* point; const char* sp_in; const char* sp_out; };
// Parameters are held by name and looked up at run time. An enable may appear in two rows: the fan
// enable drives both the fan output and its temperature input. A null set point means that the row
// has no history points to follow.
constexpr Oil_member Oil_members[5] = {
    {"rfcp_oil_pump_cntl_enabl", "rfcp_oil_pump", "rfcp_oil_pump_ci_sp", "rfcp_oil_pump_co_sp"},
    {"rfcp_oil_fan_cntl_enabl", "rfcp_oil_fan", "rfcp_oil_fan_ci_sp", "rfcp_oil_fan_co_sp"},
    {"rfcp_oil_fan_cntl_enabl", "rfcp_oil_fan_temp", nullptr, nullptr},
    {"rfcp_oil_htr_cntl_enabl", "rfcp_oil_htr", "rfcp_oil_htr_ci_sp", "rfcp_oil_htr_co_sp"},
    {"rfcp_oil_htr_cntl_enabl", "rfcp_oil_sump_temp", nullptr, nullptr},
};

// True as soon as one group of the rack has compressor type 1 and oil monitoring on. The count
// comes from the database, so the loop is also bounded by REFR_GROUPS.
bool Rack_has_oil_monitored_screw(int rk) {
    for (int p = 1; p <= Act_rack_groups(rk) && p <= REFR_GROUPS; p++) {
        const int g = Group_at(rk, p);
        if (g >= 1 && Db_getval(DB_PN(rfcp_type), g) == 1 && Db_getval(DB_PN(rfcp_oil_mntr_enabl), g) != 0) return true;
    }
    return false;
}

void Update_oil_member(int rk, const Oil_member& m) {
    // Both conditions must hold: the rack's enable alone keeps no equipment when no group
    // qualifies. The point and its set points then follow the same answer, so they cannot drift
    // apart.
    const bool need = Db_getval(Db_pnum_of_name(m.enable), rk) != 0 && Rack_has_oil_monitored_screw(rk);
    Db_putval(need ? BP_ALLOCATE : BP_FREE, Db_pnum_of_name(m.point), rk);
    for (const char* sp : {m.sp_in, m.sp_out})
        if (sp) Act_refr_odp(need ? BP_ALLOCATE : BP_FREE, Db_pnum_of_name(sp), rk);
}

}  // namespace

// Reads the current group count, so it must run after that count is up to date. For a rack with no
// groups the screw test is false and the points of the five rows are freed.
void Update_oil_points(int rk) {
    if (rk < 1 || rk > REFR_RACKS) return;
    for (const Oil_member& m : Oil_members) Update_oil_member(rk, m);
}

// Forwards the element just written to the other controllers (function 828 to their database
// interface).  Values applied from another controller are not sent back.  A missing buffer is
// waited for a bounded number of times, then the value is dropped with a debug line.
void Send_value_to_nodes(Db_store_req* r) {
    // The first entry of the index list is compared with an operation code here. Without this test
    // two controllers could keep passing the same value back and forth.
    if (unit_type != 74 || r->dimlist[0] == OP_Gl_hbput) return;
    const Parm_def& d = Parm_defs[r->pidx];
    // Zeroed because bytes 1, 4 and 5 are not filled below and go out as 0.
    uint8_t data[16 + DB_REQ_TEXT] = {0};
    const bool text = d.base_kind == BK_TEXT || d.base_kind == BK_ARRAY;
    // Byte 0 tells the receiver how to read the value: 2 for a float, 5 for text, 6 for an array
    // and 4 for the remaining kinds, sent as a 32-bit integer.
    data[0] = d.base_kind == BK_FLOAT ? 2 : text ? (d.base_kind == BK_TEXT ? 5 : 6) : 4;
    // The parameter number goes low byte first: 1000 is 0x3E8 and is sent as 0xE8, 0x03.
    data[2] = (uint8_t)(r->pnum & 0xff);
    data[3] = (uint8_t)(r->pnum >> 8);
    for (int i = 0; i < 3; i++) {
        // There are three 16-bit index slots at bytes 6, 8 and 10. dim_kind maps each dimension of
        // the parameter to its entry in the request, and a slot beyond ndims carries 0.
        const int32_t ix = i < d.ndims ? r->dimlist[d.dim_kind[i]] : 0;
        data[6 + 2 * i] = (uint8_t)(ix & 0xff);
        data[7 + 2 * i] = (uint8_t)((ix >> 8) & 0xff);
    }
    int len = 16;
    if (text) {
        // The value starts at byte 12, so capping the size at DB_REQ_TEXT keeps the copy inside
        // the 16 + DB_REQ_TEXT bytes of data. The element's full size is sent, not just the length
        // of its text.
        const int es = d.elem_size < DB_REQ_TEXT ? d.elem_size : DB_REQ_TEXT;
        std::memcpy(data + 12, r->new_text ? r->new_text : r->new_area, es);
        len = es + 12;
    } else if (d.base_kind == BK_FLOAT) {
        // The request carries floats as tenths: 725 is sent as 72.5.
        const float f = (float)r->new_value / 10.0f;
        std::memcpy(data + 12, &f, 4);
    } else {
        // The unsigned cast keeps negative values well defined when shifted; -1 goes out as four
        // 0xFF bytes.
        for (int i = 0; i < 4; i++) data[12 + i] = (uint8_t)(((uint32_t)r->new_value >> (8 * i)) & 0xff);
    }
    const uint16_t src = (uint16_t)((this_unit_addr << 8) | MMIT);
    for (int attempt = 0; attempt < BUFFER_WAIT_TRIES; attempt++) {
        if (Send_task_msg_ex(0xC8C8, data, (uint8_t)len, src, FC_PARAMS, 0, 2, 1)) return;
        Task_delay(0, 0, 1);
    }
    Debug_printf("Send_value_to_nodes: no message buffer, value of %d not forwarded\n", (int)r->pnum);
}

// ---- Group count of a rack -----------------------------------------------------------------------

namespace {

void Reset_added_group(Db_store_req* r, int rk, int g, int id) {
    // Sg_refresh_algo_odps at the end takes its group from the request's index list, so the group
    // is entered there. The request keeps this index after the call.
    r->dimlist[DK_SG] = g;
    Db_forceval(id, DB_PN(rfsg_sctn_grps_id), g);
    Db_putval(0, DB_PN(rfcp_num_of_comp), g);
    if (!Keep_circuits_flag) {
        Db_putval(0, DB_PN(rfct_num_of_circuits), g);
        Db_putval(0, DB_PN(rfct_num_of_drives), g);
    }
    Db_forceval(0, DB_PN(rfcp_type), g);
    // These two settings belong to the rack, so adding a group to an existing rack also switches
    // off phase-loss monitoring for the groups already there.
    Db_putval(0, DB_PN(refr_mntr_phloss_enabl), rk);
    Db_putval(0, DB_PN(refr_shut_on_phloss_enabl), rk);
    Db_putval(0, DB_PN(rfcp_oil_mntr_enabl), g);
    Db_putval(0, DB_PN(rfcp_lockout_on_oil_fail_enabl), g);
    for (int p : {DB_PN(rfsg_mntr_sctn_temp_enabl), DB_PN(rfsg_control_despht), DB_PN(rfsg_monitor_despht_temp),
                  DB_PN(rfcp_mntr_indv_dsch_temp), DB_PN(rfcp_proof_type)})
        Db_forceval(0, p, g);
    Update_sctn_psi_point(g);
    Update_sctn_temp_point(g);
    // The float type itself is not reset here, so the set points are allocated to match the value
    // the group still holds: type 4 needs the circuit and case points, another non-zero type the
    // target temperature, and 0 neither.
    const int32_t fl = Db_getval(DB_PN(rfsg_float_on_type), g);
    if (fl == 4) {
        Act_refr_odp(BP_ALLOCATE, DB_PN(rfct_mlc_circuit), g);
        Act_refr_odp(BP_ALLOCATE, DB_PN(rfct_mlc_case), g);
    } else if (fl != 0) {
        Act_refr_odp(BP_ALLOCATE, DB_PN(rfsg_temp_target), g);
    }
    Sg_refresh_algo_odps(r->dimlist);
}

void Remove_group(int rk, int p) {
    // The group number is read before its position is cleared further down; afterwards it could no
    // longer be found from the rack. If the position holds no valid group, the counts and the
    // position are still updated.
    const int g = Group_at(rk, p);
    const int count_pidx = Db_pidx(DB_PN(refr_num_of_sctn_grps_per_rack));
    if (g >= 1 && g <= REFR_GROUPS) {
        Db_setdefault(DB_PN(rfsg_sctn_grps_id), g);
        Db_setdefault(DB_PN(rfsg_edited_name), g);
        Db_putval(0, DB_PN(rfcp_oil_mntr_digi_inp_enabl), g);
        Db_putval(0, DB_PN(rfcp_num_of_comp), g);
        if (!Keep_circuits_flag) {
            Db_putval(0, DB_PN(rfct_num_of_circuits), g);
            Db_putval(0, DB_PN(rfct_num_of_drives), g);
        }
        for (int q : {DB_PN(rfsg_mntr_sctn_temp_enabl), DB_PN(rfsg_control_despht), DB_PN(rfsg_monitor_despht_temp),
                      DB_PN(rfcp_mntr_indv_dsch_temp), DB_PN(rfcp_proof_type)})
            Db_putval(0, q, g);
        for (int q : {DB_PN(rfsg_sctn_psi), DB_PN(rfsg_current_sctn_temp), DB_PN(rfsg_phloss)}) Db_putval(BP_FREE, q, g);
    }
    // The site total never goes below 0, even when it lags behind the rack's own count.
    const int total = Db_getval(DB_PN(refr_num_of_sctn_groups));
    if (total > 0) Db_putval(total - 1, DB_PN(refr_num_of_sctn_groups));
    // A raw write lowers the count without starting the group-count action again from inside
    // itself.
    Db_raw_put(count_pidx, rk - 1, Db_raw_get(count_pidx, rk - 1) - 1);
    Db_putval(0, DB_PN(refr_sctn_grp_index), rk, p);
    if (g >= 1 && g <= REFR_GROUPS)
        for (int q : {DB_PN(rfsg_target_psi), DB_PN(rfsg_algo_reference), DB_PN(rfsg_temp_target), DB_PN(rfct_mlc_circuit),
                      DB_PN(rfct_mlc_case), DB_PN(rfsg_current_capacity), DB_PN(rfsg_algo_kelvin_adj), DB_PN(rfsg_algo_psi_adj)})
            Act_refr_odp(BP_FREE, q, g);
    // Pack control goes off for the whole rack, even when other groups remain on it.
    Db_putval(0, DB_PN(refr_pack_enable), rk);
}

// Looks through every position of every rack, not just those within a rack's count. This relies on
// Remove_group setting a vacated position to 0, which makes its number available again.
bool Group_number_in_use(int g) {
    for (int rk = 1; rk <= REFR_RACKS; rk++)
        for (int p = 1; p <= REFR_GROUPS; p++)
            if (Group_at(rk, p) == g) return true;
    return false;
}

}  // namespace

int Act_refr_num_of_sctn_grps_per_rack(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = r->dimlist[DK_RK];
    const int old_n = r->old_value, new_n = r->new_value;
    // The site total still includes the old count of this rack, so that is replaced by the new
    // one. With a total of 5 and a change from 1 to 3, the limit is compared with 7. It comes
    // before the first write, so a refusal changes nothing else.
    if (Db_getval(DB_PN(refr_num_of_sctn_groups)) - old_n + new_n > REFR_GROUPS) return VAL;
    if (new_n > old_n) {
        int counter = 0;
        if (old_n == 0) {
            Db_putval(Db_getval(DB_PN(refr_num_of_racks)) + 1, DB_PN(refr_num_of_racks));
            Db_putval(1, DB_PN(refr_rack_exists), rk);
            Db_forceval(3, DB_PN(refr_refrigerant), rk);
            Db_putval(100, DB_PN(refr_rebuild_patterns));
            Db_putval(1, DB_PN(refr_pack_enable), rk);
        } else {
            int largest = -1;
            for (int p = 1; p <= old_n; p++) {
                const int g = Group_at(rk, p);
                if (g >= 1) {
                    const int id = Db_getval(DB_PN(rfsg_sctn_grps_id), g);
                    if (id > largest) largest = id;
                }
            }
            // Identifiers run from 0 to 4 and continue after the largest on the rack: groups with
            // 0 and 1 give 2 next, and a largest of 4 wraps to 0. With no valid group found, -1
            // also gives 0.
            counter = (1 + largest) % 5;
            Db_putval(100, DB_PN(refr_rebuild_patterns));
        }
        int next = 1;
        int chosen[REFR_GROUPS + 1] = {0};
        for (int p = old_n + 1; p <= new_n; p++) {
            // Takes the lowest free number from next upwards. With 1 and 3 in use, two added
            // groups get 2 and then 4.
            int g = next;
            while (g <= REFR_GROUPS && Group_number_in_use(g)) g++;
            if (g > REFR_GROUPS) g = REFR_GROUPS;
            chosen[p] = g;
            // The position is stored at once, so the in-use search for the following group already
            // sees this number.
            Db_putval(g, DB_PN(refr_sctn_grp_index), rk, p);
            Db_putval(Db_getval(DB_PN(refr_num_of_sctn_groups)) + 1, DB_PN(refr_num_of_sctn_groups));
            next = g + 1;
        }
        if (old_n == 0) {
            Db_forceval(0, DB_PN(refr_mntr_phloss_enabl), rk);
            Db_forceval(0, DB_PN(rfcp_dsch_psi_sfty_enabl), rk);
            Db_putval(0, DB_PN(rfhr_cntl_enabl), rk);
            Db_putval(0, DB_PN(rfhr_num_of_stages), rk);
            Db_forceval(1, DB_PN(rfcd_cntl_sensor_type), rk);
            Db_forceval(1, DB_PN(rfcd_cntl_mthd), rk);
            if (Db_getval(DB_PN(syst_allow_co2_display))) Db_putval(BP_ALLOCATE, DB_PN(rfsu_vessel_psi), rk);
        }
        // A separate pass after the positions are filled, because Reset_added_group reaches rules
        // that look up the rack from the group number.
        for (int p = old_n + 1; p <= new_n; p++) {
            Reset_added_group(r, rk, chosen[p], counter);
            counter = (counter + 1) % 5;
        }
    } else if (new_n < old_n) {
        const int count_pidx = Db_pidx(DB_PN(refr_num_of_sctn_grps_per_rack));
        // The new count is already stored when this action runs. The old one is put back so that
        // the rack still covers its groups while they are taken away, and each Remove_group call
        // lowers it by one: from 3 to 1 it passes through 2 and ends at 1.
        Db_raw_put(count_pidx, rk - 1, old_n);
        // Removing from the highest position down leaves positions 1 to new_n filled without gaps,
        // in step with the falling count.
        for (int p = old_n; p > new_n; p--) Remove_group(rk, p);
        if (new_n < 2) Db_putval(0, DB_PN(refr_two_stage_cntl_enabl), rk);
        Update_oil_points(rk);
        if (new_n == 0) {
            Db_putval(0, DB_PN(rfcd_cond_style), rk);
            Db_putval(1, DB_PN(rfcd_cntl_mthd), rk);
            Db_putval(0, DB_PN(refr_rack_exists), rk);
            Db_putval(0, DB_PN(refr_mntr_phloss_enabl), rk);
            if (const int racks = Db_getval(DB_PN(refr_num_of_racks)); racks > 0) Db_putval(racks - 1, DB_PN(refr_num_of_racks));
            Db_putval(0, DB_PN(rfcp_dsch_psi_sfty_enabl), rk);
            Db_putval(1, DB_PN(rfcd_cntl_sensor_type), rk);
            Db_putval(0, DB_PN(rfhr_cntl_enabl), rk);
            Db_putval(0, DB_PN(rfhr_num_of_stages), rk);
            Db_putval(BP_FREE, DB_PN(rfcd_dsch_psi), rk);
            // These inputs serve the whole site, so they are released only when the last rack has
            // gone and no air handler is configured. The outside temperature is also kept while
            // the exhaust fan is enabled.
            if (Db_getval(DB_PN(refr_num_of_racks)) == 0 && Db_getval(DB_PN(hvac_num_of_ahu)) == 0) {
                if (Db_getval(DB_PN(rffn_exhaust_fan_enabl)) == 0) Db_putval(BP_FREE, DB_PN(glob_outside_air_temp));
                Db_putval(BP_FREE, DB_PN(rfct_dry_bulb_temp), ALL, ALL);
                Db_putval(0, DB_PN(hvac_num_humi_sensors));
            }
            if (Db_getval(DB_PN(syst_allow_co2_display))) Db_putval(BP_FREE, DB_PN(rfsu_vessel_psi), rk);
            // Written raw because the rack-type action would force the group count to 0 and then
            // 1, bringing back the rack that has just been dissolved.
            Act_store_raw(DB_PN(refr_type_of_rack), rk - 1, 0);
        }
    }
    // Takes effect only when a one-group rack grows. On a change from 1 to 0 the first position is
    // already 0 and the test below skips the write.
    if (old_n == 1) {
        const int g1 = Group_at(rk, 1);
        if (g1 >= 1) Db_putval(0, DB_PN(rfsg_min_running_time_enabl), g1);
    }
    return AOK;
}

// ---- Rack settings -------------------------------------------------------------------------------

int Act_refr_type_of_rack(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = r->dimlist[DK_RK];
    const int32_t type = r->new_value;
    if (type != 0 && type != 1) return AOK;
    // The rebuild below removes and adds a group, and both steps would otherwise clear its circuit
    // and drive counts. The flag is shared by the whole file, so it must be cleared again right
    // after the two writes.
    Keep_circuits_flag = 1;
    Db_forceval(0, DB_PN(refr_num_of_sctn_grps_per_rack), rk);
    Db_forceval(1, DB_PN(refr_num_of_sctn_grps_per_rack), rk);
    Keep_circuits_flag = 0;
    // Dissolving the rack set its type back to 0, so type 1 has to be stored again. The raw write
    // avoids starting another rebuild; type 0 needs no repair.
    if (type == 1) Act_store_raw(DB_PN(refr_type_of_rack), rk - 1, 1);
    return AOK;
}

int Act_refr_racks_id(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = r->dimlist[DK_RK];
    const char* id = r->new_text ? r->new_text : r->new_area;
    // A blank identifier is refused while the rack has groups and accepted once it has none, so a
    // dissolved rack can be cleared.
    if (id[0] == 0 || id[0] == ' ') return Act_rack_groups(rk) >= 1 ? VAL : AOK;
    const char c = id[0];
    // Only the first character is checked: "A1" passes this test and "a1" is refused.
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return VAL;
    const int size = Db_dim_size(Parm_defs[r->pidx], 0);
    for (int k = 1; k <= REFR_RACKS && k <= size; k++) {
        // The rack's own element already holds the new identifier and would match itself. Racks
        // that do not exist are passed over, so their old identifiers can be used again.
        if (k == rk || Db_getval(DB_PN(refr_rack_exists), k) == 0) continue;
        // Compared over the element's bytes: an identifier may fill its element without a NUL.
        const char* other = reinterpret_cast<const char*>(Db_elem_storage(r->pidx, k - 1));
        if (std::strncmp(other, id, Parm_defs[r->pidx].elem_size) == 0) return VAL;
    }
    return AOK;
}

int Act_refr_two_stage_cntl_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = r->dimlist[DK_RK];
    if (r->new_value) {
        // Two-stage control needs two groups on the rack: refused when the site has no room for them.
        const int have = Db_getval(DB_PN(refr_num_of_sctn_grps_per_rack), rk);
        // Counts the site as if this rack had exactly two groups: a total of 6 with one group here
        // is checked as 7.
        if (Db_getval(DB_PN(refr_num_of_sctn_groups)) - have + 2 > REFR_GROUPS) return VAL;
        Db_putval(2, DB_PN(refr_num_of_sctn_grps_per_rack), rk);
        const int g1 = Group_at(rk, 1);
        // The first group becomes the low side; the action of this setting gives the second group
        // the opposite value.
        if (g1 >= 1) Db_putval(1, DB_PN(rfsg_low_side), g1);
    }
    // Runs for switching on and off alike, because the suction temperature rule reads the
    // two-stage setting. A missing second group gives 0, which both updates ignore.
    for (int p = 1; p <= 2; p++) {
        const int g = Group_at(rk, p);
        Update_sctn_psi_point(g);
        Update_sctn_temp_point(g);
    }
    return AOK;
}

int Act_rfsg_low_side(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = r->dimlist[DK_SG];
    const int rk = Rack_of_group(g);
    if (rk < 1) return AOK;
    const int other = Group_at(rk, 1) == g ? Group_at(rk, 2) : Group_at(rk, 1);
    // Keeps the first two groups of the rack opposite. The write runs this same action for the
    // other group, which writes back the value this group already has; that counts as unchanged
    // and ends the exchange.
    if (other >= 1 && other != g) Db_putval(r->new_value == 0 ? 1 : 0, DB_PN(rfsg_low_side), other);
    return AOK;
}

int Act_refr_refrigerant(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    // Maximum saturated condensing temperature by refrigerant; the others 100 degrees F.
    struct Row { const char* name; int degf; };
    static constexpr Row rows[] = {{"R12", 155}, {"R22", 117}, {"R134a", 146}, {"R404A", 104}, {"R502", 110}};
    // The refrigerant is matched by its phrase in language 0, not by its number in the list. A
    // changed phrase therefore no longer matches its row and falls back to 100.
    const char* name = Get_list_phrase_in_lang(LIS_REFRIGERANT, r->new_value, 0);
    int degf = 100;
    for (const Row& row : rows)
        if (std::strcmp(row.name, name) == 0) degf = row.degf;
    Db_putval(degf, DB_PN(rfcd_max_sat_temp_sp), r->dimlist[DK_RK]);
    return AOK;
}

// ---- Phase loss ----------------------------------------------------------------------------------

namespace {
// The phase-loss inputs of a rack: one per rack, or one per group when monitored by suction.
void Phloss_points(int rk, bool by_suction, bool on) {
    if (!by_suction) {
        ACT_POINT(on, DB_PN(rfrk_phloss), rk);
        return;
    }
    for (int p = 1; p <= Act_rack_groups(rk) && p <= REFR_GROUPS; p++) {
        const int g = Group_at(rk, p);
        if (g >= 1) ACT_POINT(on, DB_PN(rfsg_phloss), g);
    }
}
}  // namespace

int Act_refr_mntr_phloss_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = r->dimlist[DK_RK];
    if (r->new_value == 0) {
        // Both layouts are freed, whichever was in use. Clearing the by-suction setting afterwards
        // allocates nothing, since its action finds monitoring already stored as 0.
        Phloss_points(rk, false, false);
        Phloss_points(rk, true, false);
        Db_putval(0, DB_PN(refr_shut_on_phloss_enabl), rk);
        Db_putval(0, DB_PN(refr_phloss_by_suction), rk);
    } else {
        Phloss_points(rk, Db_getval(DB_PN(refr_phloss_by_suction), rk) != 0, true);
    }
    return AOK;
}

int Act_refr_phloss_by_suction(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = r->dimlist[DK_RK];
    // The points of the old layout go first, then the new layout is allocated only if monitoring
    // is on. For a change from 0 to 1 the rack input is freed and each group gets its own.
    Phloss_points(rk, r->old_value != 0, false);
    if (Db_getval(DB_PN(refr_mntr_phloss_enabl), rk)) Phloss_points(rk, r->new_value != 0, true);
    return AOK;
}

// ---- Pack controller and pack shutdown -------------------------------------------------------------

int Act_refr_pack_enable(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = r->dimlist[DK_RK];
    if (r->new_value == 0) {
        // The description is addressed through the pack's point, so it must be blanked before the
        // point is freed.
        if (Db_getval(DB_PN(rfgn_pack), rk) != 0) Db_puts("", DB_PN(octl_description), DB_PN(rfgn_pack), rk, 1);
        Db_putval(BP_FREE, DB_PN(rfgn_pack), rk);
        Db_putval(0, DB_PN(rfsg_ema_use_suct_float), rk);
        return AOK;
    }
    Db_putval(BP_ALLOCATE, DB_PN(rfgn_pack), rk);
    // Allocation may leave the rack without a point; there is then nothing to attach a description
    // to.
    if (Db_getval(DB_PN(rfgn_pack), rk) == 0) return AOK;
    char desc[DB_REQ_TEXT] = "";
    Db_gets(desc, DB_PN(octl_description), DB_PN(rfgn_pack), rk, 1);
    // Only an empty description gets the default of phrase and rack number, so an existing text
    // survives.
    if (desc[0] == 0) {
        char text[40];
        std::snprintf(text, sizeof text, "%s %d", Get_phrase(FPH_Pack), rk);
        Db_puts(text, DB_PN(octl_description), DB_PN(rfgn_pack), rk, 1);
    }
    return AOK;
}

int Act_refr_pack_shutdown(Db_store_req* r) {
    if (r->changed != CHG_SAME) Send_value_to_nodes(r);
    return AOK;
}
int Act_refr_pack_shutdown_timestamp(Db_store_req* r) { return Act_refr_pack_shutdown(r); }
int Act_rfsg_close_evaps_status(Db_store_req* r) { return Act_refr_pack_shutdown(r); }

// ---- Suction-group rows ------------------------------------------------------------------------

int Act_refr_num_of_sctn_groups(Db_store_req*) { return AOK; }
int Act_refr_suction_divisor(Db_store_req*) { return AOK; }

int Act_rfsg_cntl_sensor_type(Db_store_req* r) {
    if (r->changed != CHG_SAME) Update_sctn_psi_point(r->dimlist[DK_SG]);
    return AOK;
}

int Act_rfsg_mntr_sctn_temp_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = r->dimlist[DK_SG];
    Update_sctn_temp_point(g);
    // Sensor choice 2 is not kept once suction temperature monitoring is off; the choice returns
    // to 0.
    if (r->new_value == 0 && Db_getval(DB_PN(rfsg_despht_sensor), g) == 2) Db_putval(0, DB_PN(rfsg_despht_sensor), g);
    return AOK;
}

int Act_rfsg_monitor_despht_temp(Db_store_req* r) {
    if (r->changed != CHG_SAME) ACT_POINT(r->new_value != 0, DB_PN(rfsg_despht_temp), DIMLIST, r->dimlist);
    return AOK;
}

int Act_rfsg_control_despht(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const bool on = r->new_value != 0;
    for (int p : {DB_PN(rfsg_despht_in), DB_PN(rfsg_despht_out), DB_PN(rfsg_despht_relay)}) ACT_POINT(on, p, DIMLIST, r->dimlist);
    if (on) Db_forceval(0, DB_PN(rfsg_monitor_despht_temp), DIMLIST, r->dimlist);
    return AOK;
}

int Act_rfsg_night_setbk_digi_enabl(Db_store_req* r) {
    if (r->changed != CHG_SAME) ACT_POINT(r->new_value != 0, DB_PN(rfsg_digi_night_setbk), DIMLIST, r->dimlist);
    return AOK;
}

int Act_rfsg_ema_use_suct_float(Db_store_req* r) {
    if (r->changed != CHG_SAME) Db_putval(r->new_value ? 4 : 0, DB_PN(rfsg_float_on_type), DIMLIST, r->dimlist);
    return AOK;
}

int Act_rfsg_float_on_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = r->dimlist[DK_SG];
    const int32_t v = r->new_value;
    // Type 0 frees the four set points below. Type 4 keeps the circuit, case and reference points,
    // and another non-zero type keeps the target temperature and the reference.
    const bool dyn = v == 4, none = v == 0;
    Act_refr_odp(!dyn && !none ? BP_ALLOCATE : BP_FREE, DB_PN(rfsg_temp_target), g);
    Act_refr_odp(dyn ? BP_ALLOCATE : BP_FREE, DB_PN(rfct_mlc_circuit), g);
    Act_refr_odp(dyn ? BP_ALLOCATE : BP_FREE, DB_PN(rfct_mlc_case), g);
    Act_refr_odp(none ? BP_FREE : BP_ALLOCATE, DB_PN(rfsg_algo_reference), g);
    Sg_refresh_algo_odps(r->dimlist);
    return AOK;
}

int Act_rfsg_min_running_time_enabl(Db_store_req* r) {
    // Only switching on prepares the timers; switching off leaves their values as they are.
    if (r->changed == CHG_SAME || r->new_value == 0) return AOK;
    const int g = r->dimlist[DK_SG];
    Db_setdefault(DB_PN(rfsg_total_cycle_time), g);
    for (int p : {DB_PN(rfsg_last_cutout_time), DB_PN(rfsg_min_running_time), DB_PN(rfsg_last_offtime), DB_PN(rfsg_runtime_timer)})
        Db_putval(0, p, g);
    // This is the largest signed 32-bit value, so no time held in that type can lie beyond the end
    // mark until a real one is stored.
    Db_putval(2147483647, DB_PN(rfsg_min_runtime_end), g);
    return AOK;
}

// ---- Rack and controller rows ----------------------------------------------------------------------

int Act_refr_shut_on_digital(Db_store_req* r) {
    if (r->changed != CHG_SAME) ACT_POINT(r->new_value != 0, DB_PN(rfrk_digi_shutdown), r->dimlist[DK_RK]);
    return AOK;
}

namespace {
// The groups of the rack of a request indexed by rack, or by suction group.
int Request_rack(Db_store_req* r) {
    // The first dimension of the parameter decides whether the request already names a rack. If
    // not, the rack is looked up from the group and stays entered in the request's index list.
    if (Parm_defs[r->pidx].ndims > 0 && Parm_defs[r->pidx].dim_kind[0] == DK_RK) return r->dimlist[DK_RK];
    Set_rack_of_sctn_grp(r->dimlist);
    return r->dimlist[DK_RK];
}
}  // namespace

int Act_rfcp_shut_lo_on_sctn_psi_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Request_rack(r);
    for (int p = 1; rk > 0 && p <= Act_rack_groups(rk) && p <= REFR_GROUPS; p++) Update_sctn_psi_point(Group_at(rk, p));
    return AOK;
}

int Act_rfcp_shut_lo_on_sctn_tmp_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rk = Request_rack(r);
    // The whole rack is worked through again, not just the group in the request. The test on rk
    // skips a group that belongs to no rack.
    for (int p = 1; rk > 0 && p <= Act_rack_groups(rk) && p <= REFR_GROUPS; p++) Update_sctn_temp_point(Group_at(rk, p));
    return AOK;
}

int Act_refr_case_lights_ovr_switch(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int32_t v = r->new_value;
    // Values 1 and 2 need only the on input, 3 only the off input and 4 both; with any other value
    // both are freed.
    const bool on = v == 1 || v == 2 || v == 4, off = v == 3 || v == 4;
    Db_putval(on ? BP_ALLOCATE : BP_FREE, DB_PN(refr_case_lights_on));
    Db_putval(off ? BP_ALLOCATE : BP_FREE, DB_PN(refr_case_lights_off));
    return AOK;
}
