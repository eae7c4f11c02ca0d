// ACT-CIRC.cpp -- write actions of the circuit configuration: the circuits of a suction group,
// a circuit's type (tearing down what the old type owned before setting up the new one), its case
// sensors, temperature control, fixture, doors, fans, anti-sweat, dual temperature, leak
// monitoring, operator inputs and the generic drives of the group.
//
// Every action validates before it writes: a refused value leaves every parameter as it was.
#include <cstdio>
#include <cstring>

#include "actions/ACT-INT.h"
#include "Database/DB.h"
#include "history/HISTORY.h"
#include "control/CONTROL.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {

// MAX_CASES caps the loops over case points and MAX_SUBC the subcooler slots of one group. Both
// count from 1, so case 4 and subcooler 5 are the last valid elements.
constexpr int MAX_CASES = 4, MAX_SUBC = 5;

int G(const Db_store_req* r) { return r->dimlist[DK_SG]; }
int C(const Db_store_req* r) { return r->dimlist[DK_CT]; }
// Circ_at, Set, Force and Point pass on the whole index list of the request, so they reach another
// parameter at the same group and circuit as the one being written. Parameters indexed differently
// go through Circ_case_point or the Subc helpers.
int32_t Circ_at(const Db_store_req* r, int pnum) { return Db_getval(pnum, DIMLIST, r->dimlist); }
void Set(const Db_store_req* r, int pnum, int32_t v) { Db_putval(v, pnum, DIMLIST, r->dimlist); }
void Force(const Db_store_req* r, int pnum, int32_t v) { Db_forceval(v, pnum, DIMLIST, r->dimlist); }
void Point(const Db_store_req* r, int pnum, bool on) { Db_putval(on ? BP_ALLOCATE : BP_FREE, pnum, DIMLIST, r->dimlist); }
// A point of case k of the circuit (parameters indexed by case, or by circuit only).
void Circ_case_point(const Db_store_req* r, int pnum, int k, bool on) { Act_point(on, pnum, G(r), C(r), k); }

// Subcoolers are numbered per group here: element (group, subcooler).
int32_t Subc_get(int g, int pnum, int s) { return Act_get(pnum, g, s); }
void Subc_put(int g, int pnum, int s, int32_t v) { Act_put(v, pnum, g, s); }
// The number of subcoolers is one value per group, kept at subcooler element 1. Read and write it
// there, whichever slot is being handled.
int Subc_count(int g) { return Subc_get(g, DB_PN(rfsc_num_of_subc), 1); }

}  // namespace

// ---- Shared point rules of a circuit -------------------------------------------------------------

void Update_fan_cntl_point(Db_store_req* r) {
    // Two cases justify the fan point: a defrost together with temperature control, or a shutdown
    // on an open door. Example: type 0, fan control on, temperature control 1 and defrost type 0
    // free the point unless the door shutdown is set. The rule reads stored parameters, not
    // r->new_value, so it relies on the new value being stored before the action runs.
    const bool on = Circ_at(r, DB_PN(rfct_type)) == 0 && Circ_at(r, DB_PN(rfct_fan_control_enable)) != 0 &&
                    ((Circ_at(r, DB_PN(rfct_defr_type)) != 0 && Circ_at(r, DB_PN(rfct_temp_cntl_enabl)) != 0) ||
                     Circ_at(r, DB_PN(rfct_box_door_shutdown)) != 0);
    Point(r, DB_PN(rfct_fan_cntl), on);
}

namespace {
// The two anti-sweat points exclude each other: with the function enabled on a type 0 circuit
// exactly one is allocated, otherwise both are freed. Both are written on each call, so a switch
// between digital and analog releases the old one.
void Update_antisweat_points(Db_store_req* r) {
    const bool base = Circ_at(r, DB_PN(rfct_type)) == 0 && Circ_at(r, DB_PN(rfct_antisweat_enable)) != 0;
    const bool anlg = Circ_at(r, DB_PN(rfct_antisweat_digi_anlg)) != 0;
    Point(r, DB_PN(rfct_antisweat), base && !anlg);
    Point(r, DB_PN(rfct_anlg_antisweat), base && anlg);
}
void Update_dual_temp_point(Db_store_req* r) {
    Point(r, DB_PN(rfct_dual_temp), Circ_at(r, DB_PN(rfct_type)) == 0 && Circ_at(r, DB_PN(rfct_dual_temp_enable)) != 0);
}
}  // namespace

// ---- Circuit count and type ------------------------------------------------------------------------

int Act_rfct_num_of_circuits(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = G(r);
    const int n_old = r->old_value, n_new = r->new_value;
    // At most one of the two loops runs. From 3 to 5 circuits, circuits 4 and 5 get type 6; from 5
    // back to 3, they get type 0. As they then lie beyond the stored count, the type action tears
    // them down and sets up nothing new.
    for (int c = n_old + 1; c <= n_new; c++) Db_forceval(6, DB_PN(rfct_type), g, c);
    for (int c = n_new + 1; c <= n_old; c++) Db_forceval(0, DB_PN(rfct_type), g, c);
    return AOK;
}

// Works in a fixed order: refuse if no subcooler is free, clear the settings common to the types,
// release what the old type owned, stop if the circuit no longer exists, then name it and set up
// the new type. Most points are freed indirectly, by the actions of the parameters cleared here.
int Act_rfct_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = G(r), c = C(r);
    const int32_t old_t = r->old_value, new_t = r->new_value;
    // A circuit that becomes a subcooler circuit needs a free subcooler: checked before anything
    // is written, so a refusal leaves the circuit as it was.
    if (new_t == 1 && old_t != 1 && Subc_count(g) >= MAX_SUBC) return VAL;
    // The relay request has to go before temperature control is cleared further down:
    // Act_rfct_temp_cntl_enabl keeps rfct_temp_cntl allocated as long as the relay flag is set.
    for (int p : {DB_PN(rfct_box_door_enable), DB_PN(rfct_monitor_door_position), DB_PN(rfct_generate_circuit_relay)}) Set(r, p, 0);
    // True for a circuit that is being removed because the count shrank; the count read here is
    // already the new one.
    const bool beyond = c > Db_getval(DB_PN(rfct_num_of_circuits), g);
    switch (old_t) {
    case 0:
        // The sensor count goes to 0 before the defrost type, so its action frees the termination
        // inputs of the cases while the termination type and the per-case flags still describe the
        // old setup.
        for (int p : {DB_PN(rfct_mon_defr_oi_enab), DB_PN(rfct_clean_oi_enab), DB_PN(rfct_digital_oi_enab), DB_PN(rfct_leak_monitor),
                      DB_PN(rfct_num_of_sensors_per_circ), DB_PN(rfct_temp_cntl_enabl), DB_PN(rfct_defr_type),
                      DB_PN(rfct_antisweat_enable), DB_PN(rfct_dual_temp_enable), DB_PN(rfct_fan_control_enable),
                      DB_PN(rfct_box_door_enable)})
            Set(r, p, 0);
        Odp_update(BP_FREE, DB_PN(rfct_current_target_temp), g, c);
        break;
    case 1:
        if (beyond || new_t != 1) {
            // The index is the circuit's only link to its subcooler slot, so the slot is released
            // before the index is cleared. An index outside 1..5 names no slot and is skipped.
            const int s = Circ_at(r, DB_PN(rfct_subc_index));
            if (s >= 1 && s <= MAX_SUBC) {
                Subc_put(g, DB_PN(rfsc_num_of_valves), s, 0);
                Act_point(false, DB_PN(rfsc_temp), g, s);
                // Slots are not renumbered, so other circuits keep their index. With slots 1, 2
                // and 3 in use, removing the circuit of slot 2 leaves 1 and 3 marked, and the next
                // subcooler circuit takes slot 2.
                Subc_put(g, DB_PN(rfsc_subc_nums_used), s, 0);
                Subc_put(g, DB_PN(rfsc_rk_sg_ct), s, 0);
            }
            Set(r, DB_PN(rfct_subc_index), 0);
            const int n = Subc_count(g);
            // The count is held at 0 or above, since the check for a free subcooler at the top of
            // this action depends on it.
            Subc_put(g, DB_PN(rfsc_num_of_subc), 1, n > 0 ? n - 1 : 0);
        }
        break;
    case 2:
        for (int p : {DB_PN(rf16_num_of_vqc161s_in_circ), DB_PN(rf16_antisw_cntl), DB_PN(rf16_defr_cntl)}) Set(r, p, 0);
        break;
    case 3: Set(r, DB_PN(rf16_defr_cntl), 0); break;
    case 4: Set(r, DB_PN(rfct_temp_cntl_enabl), 0); break;
    case 5:
        Set(r, DB_PN(rfct_temp_cntl_enabl), 0);
        Set(r, DB_PN(rfdc_num_of_dc_in_circ), 0);
        break;
    case 6: Set(r, DB_PN(rfgn_num_of_gn_in_circ), 0); break;
    default: break;
    }
    // A removed circuit ends here: it has been torn down, and it gets neither a default name nor a
    // new setup.
    if (beyond) return AOK;
    char name[DB_REQ_TEXT];
    // The default name is built from group and circuit, the circuit padded to two digits: group 2,
    // circuit 7 gives "P2-07" after the device phrase. It replaces an edited name, as the circuit
    // now has another use.
    std::snprintf(name, sizeof name, "%s P%d-%02d", Get_phrase(FPH_Dev), g, c);
    Db_puts(name, DB_PN(rfct_edited_name), g, c);
    // Type 4 has no case here: such a circuit starts with its default name and the settings
    // cleared above.
    switch (new_t) {
    case 0:
        for (int p : {DB_PN(rfct_mon_defr_oi_enab), DB_PN(rfct_clean_oi_enab), DB_PN(rfct_digital_oi_enab), DB_PN(rfct_leak_monitor)})
            Set(r, p, 0);
        // One sensor is the starting point: going from 0 to 1, the action of the count allocates
        // the temperature point of case 1 and refreshes the point names.
        Set(r, DB_PN(rfct_num_of_sensors_per_circ), 1);
        Force(r, DB_PN(rfct_temp_cntl_enabl), 0);
        Force(r, DB_PN(rfct_defr_type), 0);
        break;
    case 1: {
        // Takes the lowest slot not marked as used. The check at the top has made sure that fewer
        // than five subcoolers are counted, so the preset MAX_SUBC is only a fallback.
        int s = MAX_SUBC;
        for (int k = 1; k <= MAX_SUBC; k++)
            if (Subc_get(g, DB_PN(rfsc_subc_nums_used), k) == 0) { s = k; break; }
        Set(r, DB_PN(rfct_subc_index), s);
        Subc_put(g, DB_PN(rfsc_subc_nums_used), s, 1);
        Subc_put(g, DB_PN(rfsc_num_of_subc), 1, Subc_count(g) + 1);
        Subc_put(g, DB_PN(rfsc_num_of_valves), s, 1);
        Act_point(true, DB_PN(rfsc_temp), g, s);
        Dimlist dl;
        // The rack is looked up in a copy of the index list, because the lookup writes its result
        // into the list it is given; the request keeps its own indices.
        std::memcpy(dl, r->dimlist, sizeof dl);
        Set_rack_of_sctn_grp(dl);
        Subc_put(g, DB_PN(rfsc_rk_sg_ct), s, dl[DK_RK]);
        break;
    }
    case 2:
        Set(r, DB_PN(rf16_num_of_vqc161s_in_circ), 1);
        Force(r, DB_PN(rf16_antisw_cntl), 0);
        Force(r, DB_PN(rf16_defr_cntl), 0);
        break;
    case 3: Set(r, DB_PN(rf16_defr_cntl), 1); break;
    case 5: Set(r, DB_PN(rfdc_num_of_dc_in_circ), 1); break;
    case 6: Set(r, DB_PN(rfgn_num_of_gn_in_circ), 1); break;
    default: break;
    }
    return AOK;
}

// ---- Case sensors --------------------------------------------------------------------------------

int Act_rfct_num_of_sensors_per_circ(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int n_old = r->old_value, n_new = r->new_value;
    // The new cases must match what the circuit already has, so the door, position and termination
    // settings are read before the first point is touched.
    const bool door = Circ_at(r, DB_PN(rfct_box_door_enable)) != 0, pos = Circ_at(r, DB_PN(rfct_monitor_door_position)) != 0,
               term_out = Circ_at(r, DB_PN(rfct_term_output_each_case)) != 0, term_in = Circ_at(r, DB_PN(rfct_term_input_each_case)) != 0;
    const int32_t term_type = Circ_at(r, DB_PN(rfct_defr_term_type));
    // Only the difference is handled: from 2 to 4 sensors, cases 3 and 4 gain points and cases 1
    // and 2 are left alone; from 3 to 1, cases 2 and 3 lose theirs.
    for (int k = n_old + 1; k <= n_new && k <= MAX_CASES; k++) {
        Circ_case_point(r, DB_PN(rfct_case_temp), k, true);
        if (door) Circ_case_point(r, DB_PN(rfct_box_door), k, true);
        if (pos) Circ_case_point(r, DB_PN(rfct_door_position), k, true);
        if (term_out) Circ_case_point(r, DB_PN(rfct_defr_term), k, true);
        // A termination input per case exists for type 0 (analog) and type 2 (on/off) only; the
        // other types add none here.
        if (term_in && term_type == 0) Circ_case_point(r, DB_PN(rfct_anlg_defr_term), k, true);
        if (term_in && term_type == 2) Circ_case_point(r, DB_PN(rfct_digi_defr_term), k, true);
    }
    for (int k = n_new + 1; k <= n_old && k <= MAX_CASES; k++) {
        // Both kinds of termination input are freed without looking at the current type, so none
        // is left behind on a case that is gone.
        for (int p : {DB_PN(rfct_case_temp), DB_PN(rfct_digi_defr_term), DB_PN(rfct_anlg_defr_term)}) Circ_case_point(r, p, k, false);
        Set(r, DB_PN(rfct_defr_term_method), 0);
        if (door) Circ_case_point(r, DB_PN(rfct_box_door), k, false);
        if (pos) Circ_case_point(r, DB_PN(rfct_door_position), k, false);
        if (term_out) Circ_case_point(r, DB_PN(rfct_defr_term), k, false);
    }
    if (n_new < n_old && n_new < 2) {
        // Separate inputs or outputs per case need at least two cases. From 3 sensors to 1, a set
        // input flag is cleared and its action goes back to one shared input for the circuit.
        Set(r, DB_PN(rfct_term_input_each_case), 0);
        Set(r, DB_PN(rfct_term_output_each_case), 0);
    }
    if (n_new > 0) Circuit_point_names(r->dimlist);
    return AOK;
}

// ---- Temperature control, relays and operator inputs -------------------------------------------

int Act_rfct_temp_cntl_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const bool relay = Circ_at(r, DB_PN(rfct_generate_circuit_relay)) != 0;
    switch (r->new_value) {
    case 1:
        Point(r, DB_PN(rfct_temp_cntl_vo), false);
        Point(r, DB_PN(rfct_temp_cntl), true);
        break;
    case 2:
        if (!relay) Point(r, DB_PN(rfct_temp_cntl), false);
        Point(r, DB_PN(rfct_temp_cntl_vo), true);
        break;
    default:
        if (!relay) {
            Point(r, DB_PN(rfct_temp_cntl), false);
            // Advanced defrost is dropped together with the last user of rfct_temp_cntl;
            // Act_rfct_generate_circuit_relay does the same from its side.
            Set(r, DB_PN(rfct_advanced_defrost), 0);
        }
        Point(r, DB_PN(rfct_temp_cntl_vo), false);
        break;
    }
    // The fan point depends on temperature control when a defrost is configured, so it is worked
    // out again after each change.
    Update_fan_cntl_point(r);
    return AOK;
}

int Act_rfct_generate_circuit_relay(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value) {
        Point(r, DB_PN(rfct_temp_cntl), true);
    } else if (Circ_at(r, DB_PN(rfct_temp_cntl_enabl)) == 0) {
        Point(r, DB_PN(rfct_temp_cntl), false);
        Set(r, DB_PN(rfct_advanced_defrost), 0);
    }
    return AOK;
}

int Act_rfct_shutdown_oi_type(Db_store_req* r) {
    // Value 2 is accepted without touching the point, which stays as it was; 1 allocates it and
    // any other value frees it.
    if (r->changed == CHG_SAME || r->new_value == 2) return AOK;
    Point(r, DB_PN(rfct_shutdown_circ), r->new_value == 1);
    return AOK;
}

int Act_rfct_dual_temp_ro_needed(Db_store_req* r) {
    if (r->changed != CHG_SAME) Point(r, DB_PN(rfct_dual_temp_ro), r->new_value != 0);
    return AOK;
}

int Act_rfct_antisweat_enable(Db_store_req* r) {
    if (r->changed != CHG_SAME) Update_antisweat_points(r);
    return AOK;
}
int Act_rfct_antisweat_digi_anlg(Db_store_req* r) { return Act_rfct_antisweat_enable(r); }

int Act_rfct_edited_name(Db_store_req* r) {
    if (r->changed != CHG_SAME) Circuit_point_names(r->dimlist);
    return AOK;
}

int Act_rfct_dual_temp_enable(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Update_dual_temp_point(r);
    // Clearing this flag runs its own action, which frees the rfct_dual_temp_ro point.
    if (r->new_value == 0) Set(r, DB_PN(rfct_dual_temp_ro_needed), 0);
    return AOK;
}

int Act_rfct_fan_control_enable(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Update_fan_cntl_point(r);
    if (r->new_value == 0) Set(r, DB_PN(rfct_defr_fans_on_during_def), 0);
    return AOK;
}

int Act_rfct_defr_fans_on_during_def(Db_store_req* r) {
    // Any value other than 0 is stored as 1. The action of rfct_defr_strt_fan_ontime then decides
    // whether the analog termination inputs are still needed for the fan start.
    if (r->changed != CHG_SAME) Set(r, DB_PN(rfct_defr_strt_fan_ontime), r->new_value ? 1 : 0);
    return AOK;
}
int Act_rfct_defr_fan_delay_cntl(Db_store_req* r) { return Act_rfct_defr_fans_on_during_def(r); }

int Act_rfct_defr_stop_fan_ontemp(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value == 0) Set(r, DB_PN(rfct_defr_strt_fan_ontime), 1);
    return AOK;
}

// With the value 0 the fan start needs the analog termination inputs even if the termination
// itself does not use them, so they are allocated here; another value frees them. For termination
// type 0 they belong to the termination and are left alone.
int Act_rfct_defr_strt_fan_ontime(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int n = Circ_at(r, DB_PN(rfct_num_of_sensors_per_circ));
    if (Circ_at(r, DB_PN(rfct_defr_term_type)) != 0)
        for (int k = 1; k <= n && k <= MAX_CASES; k++) Circ_case_point(r, DB_PN(rfct_anlg_defr_term), k, r->new_value == 0);
    Set(r, DB_PN(rfct_defr_fan_start_method), 1);
    return AOK;
}

int Act_rfct_box_door_shutdown(Db_store_req*) { return AOK; }

namespace {
// The alarm delays after a defrost and after cleaning are kept per circuit: the circuit gets the
// default back.
void Circuit_delay_default(const Db_store_req* r, int pnum) {
    if (G(r) >= 1 && C(r) >= 1) Db_setdefault(pnum, G(r), C(r));
}
}  // namespace

int Act_rfct_mon_defr_oi_enab(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Point(r, DB_PN(rfct_mon_defr_oi), r->new_value != 0);
    if (r->new_value == 0) Circuit_delay_default(r, DB_PN(almr_defrost_delay));
    return AOK;
}

int Act_rfct_clean_oi_enab(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Point(r, DB_PN(rfct_clean_oi), r->new_value != 0);
    if (r->new_value == 0) Circuit_delay_default(r, DB_PN(almr_post_clean_delay));
    return AOK;
}

int Act_rfct_digital_oi_enab(Db_store_req* r) {
    if (r->changed != CHG_SAME) Point(r, DB_PN(rfct_mon_digi_oi), r->new_value == 1);
    return AOK;
}

int Act_rfct_leak_monitor(Db_store_req* r) {
    // Only switching the monitor off has consequences: the dependent settings are cleared, and the
    // actions of the horn and strobe flags free their relays. Switching it on allocates nothing.
    if (r->changed == CHG_SAME || r->new_value != 0) return AOK;
    for (int p : {DB_PN(rfct_leak_shutdown), DB_PN(rfct_leak_horn_enable), DB_PN(rfct_leak_strobe_enable), DB_PN(rfct_leak_zone_monitor)})
        Set(r, p, 0);
    return AOK;
}

int Act_rfct_leak_horn_enable(Db_store_req* r) {
    if (r->changed != CHG_SAME) Point(r, DB_PN(rfct_leak_horn_relay), r->new_value != 0);
    return AOK;
}
int Act_rfct_leak_strobe_enable(Db_store_req* r) {
    if (r->changed != CHG_SAME) Point(r, DB_PN(rfct_leak_strobe_relay), r->new_value != 0);
    return AOK;
}

int Act_rfct_soft_alarm_duration(Db_store_req* r) {
    // The override is kept per case; a request without a case index falls back to case 1, because
    // elements count from 1.
    if (r->changed != CHG_SAME) Act_put(3, DB_PN(rfct_soft_alarm_override), G(r), C(r), r->dimlist[DK_CA] > 0 ? r->dimlist[DK_CA] : 1);
    return AOK;
}

int Act_rfct_num_of_drives(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int g = G(r);
    // Only the difference between the counts is handled: from 2 to 4 drives allocates 3 and 4,
    // from 4 to 2 frees them. One of the two loops is always empty.
    for (int d = r->new_value + 1; d <= r->old_value; d++) Act_point(false, DB_PN(rfgn_drive), g, d);
    for (int d = r->old_value + 1; d <= r->new_value; d++) Act_point(true, DB_PN(rfgn_drive), g, d);
    return AOK;
}

// ---- Doors -----------------------------------------------------------------------------------------

int Act_rfct_monitor_door_position(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value) {
        const int32_t type = Circ_at(r, DB_PN(rfct_type));
        // The number of doors comes from the circuit type: the sensor count for type 0, the
        // vqc161s count for type 2. Other types give 0, so no point is allocated for them.
        const int n = type == 0 ? Circ_at(r, DB_PN(rfct_num_of_sensors_per_circ)) : type == 2 ? Circ_at(r, DB_PN(rf16_num_of_vqc161s_in_circ)) : 0;
        for (int k = 1; k <= n && k <= MAX_CASES; k++) Circ_case_point(r, DB_PN(rfct_door_position), k, true);
    } else {
        // Releasing covers all four cases whatever the count says now, since it may have changed
        // since the points were allocated.
        for (int k = 1; k <= MAX_CASES; k++) Circ_case_point(r, DB_PN(rfct_door_position), k, false);
    }
    return AOK;
}

int Act_rfct_box_door_enable(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value) {
        const int n = Circ_at(r, DB_PN(rfct_num_of_sensors_per_circ));
        for (int k = 1; k <= n && k <= MAX_CASES; k++) Circ_case_point(r, DB_PN(rfct_box_door), k, true);
    } else {
        for (int k = 1; k <= MAX_CASES; k++) Circ_case_point(r, DB_PN(rfct_box_door), k, false);
        // A shutdown on an open door cannot stay on without door inputs, so it is cleared along
        // with them.
        Set(r, DB_PN(rfct_box_door_shutdown), 0);
    }
    return AOK;
}

// ---- Fixture type and name ---------------------------------------------------------------------------

namespace {
// Name items of each fixture type: first and last ("User Def.") item; the last type takes every
// item from its first on.
struct Fixture_range { int first, last; };
// The ranges follow each other without gaps, so each item up to 55 belongs to exactly one type.
// The 55 itself is a fallback, used when the phrase list cannot be read.
constexpr Fixture_range Fixture_ranges[6] = {{0, 13}, {14, 25}, {26, 38}, {39, 44}, {45, 48}, {49, 55}};
int Last_fixture_name() {
    const Phrase_list* l = Get_list_record(LIS_CASE_FIXTURE_NAME);
    return l && l->count > 0 ? l->first + l->count - 1 : Fixture_ranges[5].last;
}
Fixture_range Range_of(int32_t type) {
    // A type outside 0..5 is treated as type 0, which keeps the table index valid.
    if (type < 0 || type > 5) type = 0;
    Fixture_range r = Fixture_ranges[type];
    if (type == 5) r.last = Last_fixture_name();
    return r;
}
}  // namespace

int Act_rfct_fixture_type_num(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value != 0) Set(r, DB_PN(rfct_box_door_enable), 0);
    const Fixture_range range = Range_of(r->new_value);
    const int32_t name = Circ_at(r, DB_PN(rfct_fixture_name_num));
    // A name that fits the new type is kept. With name 20, a change to type 1 (14..25) leaves it,
    // while a change to type 2 (26..38) sets 38. The fixture type is already stored, so the name
    // action checks against the new range and accepts it.
    if (name < range.first || name > range.last) Set(r, DB_PN(rfct_fixture_name_num), range.last);
    return AOK;
}

int Act_rfct_fixture_name_num(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const Fixture_range range = Range_of(Circ_at(r, DB_PN(rfct_fixture_type_num)));
    if (r->new_value < range.first || r->new_value > range.last) return VAL;
    Circuit_point_names(r->dimlist);
    return AOK;
}

// ---- Defrost type and termination of a standard circuit ------------------------------------------

// Defrost type: the fan, defrost relay and master hot-gas points follow it; no defrost clears the
// defrost settings and leaves no termination, any defrost needs at least one a day.
int Act_rfct_defr_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    // These three updates work from stored values, and the new defrost type is already among them.
    Update_fan_cntl_point(r);
    Update_defr_relay_point(r);
    Update_mast_hot_gas_point(r);
    const int32_t type = r->new_value;
    if (type == 0) {
        // Fan control must be cleared before the termination type: Act_rfct_defr_term_type keeps
        // the analog inputs while the fan start still needs them, and with fan control off it
        // frees them.
        for (int p : {DB_PN(rfct_min_defr_enable), DB_PN(rfct_defr_num_per_day), DB_PN(rfct_fan_control_enable)}) Set(r, p, 0);
        // Type 3 stands for no termination; its action also clears the termination method and the
        // input-per-case flag.
        Set(r, DB_PN(rfct_defr_term_type), 3);
        for (int p : {DB_PN(rfct_generate_circuit_relay), DB_PN(rfct_defr_skip_enable), DB_PN(rfct_advanced_defrost)}) Set(r, p, 0);
    } else if (Circ_at(r, DB_PN(rfct_defr_num_per_day)) == 0) {
        Set(r, DB_PN(rfct_defr_num_per_day), 1);
    }
    if (type == 2 || type == 3) Set(r, DB_PN(rfct_equalize_enabl), 0);
    // Scheduling comes last because the number of defrosts per day may just have been changed
    // above.
    Auto_schedule_defrosts(r);
    return AOK;
}

namespace {
// True when some circuit slot of group g terminates a hot-gas defrost on the hot-gas return.
bool Group_uses_hot_gas_return(int g) {
    // Looks at all 99 circuit slots instead of the configured count. Both conditions must hold:
    // defrost type 1 and termination type 4.
    for (int c = 1; c <= 99; c++)
        if (Db_getval(DB_PN(rfct_defr_type), g, c) == 1 && Db_getval(DB_PN(rfct_defr_term_type), g, c) == 4) return true;
    return false;
}
// The termination input of a type (0 analog, 2 on/off; 0 for the others).
int Term_input_pnum(int32_t type) {
    // Callers must test for 0 or pass only types 0 and 2, because 0 here means that the type has
    // no input parameter.
    return type == 0 ? DB_PN(rfct_anlg_defr_term) : type == 2 ? DB_PN(rfct_digi_defr_term) : 0;
}
}  // namespace

// Termination type: the old type's inputs are freed, the new type's allocated (one per case when
// each case has its own input, else one), and the termination method follows.
int Act_rfct_defr_term_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int n = Circ_at(r, DB_PN(rfct_num_of_sensors_per_circ));
    const int32_t old_type = r->old_value, type = r->new_value;
    // The analog inputs outlive termination type 0 in one case: fan control and the fan delay are
    // on and the fan start is not by time, so the fan start still reads them.
    if (old_type == 0 && !(Circ_at(r, DB_PN(rfct_fan_control_enable)) && Circ_at(r, DB_PN(rfct_defr_fan_delay_cntl)) &&
                           !Circ_at(r, DB_PN(rfct_defr_strt_fan_ontime))))
        for (int k = 1; k <= n && k <= MAX_CASES; k++) Circ_case_point(r, DB_PN(rfct_anlg_defr_term), k, false);
    if (old_type == 2)
        for (int k = 1; k <= n && k <= MAX_CASES; k++) Circ_case_point(r, DB_PN(rfct_digi_defr_term), k, false);
    // The hot-gas return point is shared by the group, so it is freed only when no circuit uses it
    // any more. This circuit already holds its new type and does not count itself.
    if (old_type == 4 && !Group_uses_hot_gas_return(G(r))) Db_putval(BP_FREE, DB_PN(rfsg_hot_gas_return), G(r));
    const bool each = Circ_at(r, DB_PN(rfct_term_input_each_case)) != 0;
    // With 3 sensors, separate inputs give points for cases 1 to 3; a shared input gives one
    // point, stored at case 1.
    const int m = each ? n : 1;
    if (type == 0 || type == 2) {
        for (int k = 1; k <= m && k <= MAX_CASES; k++) Circ_case_point(r, Term_input_pnum(type), k, true);
        if (!each) Set(r, DB_PN(rfct_defr_term_method), 1);
    } else if (type == 3) {
        Set(r, DB_PN(rfct_defr_term_method), 0);
        Set(r, DB_PN(rfct_term_input_each_case), 0);
    } else if (type == 4) {
        Db_putval(BP_ALLOCATE, DB_PN(rfsg_hot_gas_return), G(r));
        if (!each) Set(r, DB_PN(rfct_defr_term_method), 1);
        Set(r, DB_PN(rfct_term_input_each_case), 0);
    } else if (type == 1) {
        Set(r, DB_PN(rfct_term_input_each_case), 0);
    }
    return AOK;
}

// One termination input per case, or one for the circuit.
int Act_rfct_term_input_each_case(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int n = Circ_at(r, DB_PN(rfct_num_of_sensors_per_circ));
    // Both input kinds are freed first, then only what the new setting needs is allocated. With 3
    // sensors and type 0, switching on leaves three analog inputs, switching off leaves one.
    for (int k = 1; k <= n && k <= MAX_CASES; k++) {
        Circ_case_point(r, DB_PN(rfct_anlg_defr_term), k, false);
        Circ_case_point(r, DB_PN(rfct_digi_defr_term), k, false);
    }
    const int32_t type = Circ_at(r, DB_PN(rfct_defr_term_type));
    const int input = Term_input_pnum(type);
    if (r->new_value != 0) {
        for (int k = 1; k <= n && k <= MAX_CASES && input; k++) Circ_case_point(r, input, k, true);
    } else if (input) {
        Circ_case_point(r, input, 1, true);
        Set(r, DB_PN(rfct_defr_term_method), 1);
    }
    return AOK;
}

// One termination output per case; without them the method "each case" (3) falls back to 0.
int Act_rfct_term_output_each_case(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int n = Circ_at(r, DB_PN(rfct_num_of_sensors_per_circ));
    for (int k = 1; k <= n && k <= MAX_CASES; k++) Circ_case_point(r, DB_PN(rfct_defr_term), k, r->new_value != 0);
    if (r->new_value == 0 && Circ_at(r, DB_PN(rfct_defr_term_method)) == 3) Set(r, DB_PN(rfct_defr_term_method), 0);
    return AOK;
}

// Termination method 3 needs a termination output per case, and for the types other than 1 a
// termination input per case too.
int Act_rfct_defr_term_method(Db_store_req* r) {
    if (r->changed == CHG_SAME || r->new_value != 3) return AOK;
    const bool in = Circ_at(r, DB_PN(rfct_term_input_each_case)) != 0, out = Circ_at(r, DB_PN(rfct_term_output_each_case)) != 0;
    // Type 1 has no termination input to ask for, so outputs alone are enough. Type 0 with outputs
    // per case but one shared input is refused.
    if (Circ_at(r, DB_PN(rfct_defr_term_type)) == 1 ? !out : (!in || !out)) return VAL;
    return AOK;
}

// ---- Monitor-point alarm inhibit -------------------------------------------------------------------

// 2 "Wait" starts the 12-hour inhibit wait; any other state stops it and re-arms the circuit's high
// case temperature alarm; 4 "Alarm Delay" holds the alarms for ten minutes more and shows the delay
// on the screen.  Timers run in run mode 74 only.
int Act_rfct_mon_pt_alrm_inhibit(Db_store_req* r) {
    const int g = r->dimlist[DK_SG], c = r->dimlist[DK_CT];
    // The alarm slot is read from case 1 of the circuit. It counts from 0 while the configuration
    // elements count from 1, so slot 7 is written as element 8.
    const int32_t k = Db_getval(DB_PN(almr_hi_case_temp), g, c, 1);
    if (r->changed == CHG_SAME) return AOK;
    const bool main_unit = unit_type == 74;
    if (r->new_value == 2) {
        if (main_unit) Refr_circuit_alarm_timers(g, c, 43200, -2);
    } else {
        if (k >= 0 && k < 500) {   // alarm configuration slot, 0-based; 65535 none
            Db_putval(1000000, DB_PN(acfg_trip_timer), (int)k + 1);
            Db_putval(0, DB_PN(acfg_pend_start), (int)k + 1);
        }
        const bool delay = r->new_value == 4;
        // The two delay figures belong together: the timer gets 600 seconds, the display 10
        // minutes. Any other state passes -1 here and sets the display timer to 0.
        if (main_unit) Refr_circuit_alarm_timers(g, c, -1, delay ? 600 : -1);
        Db_putval(delay ? 10 : 0, DB_PN(rfct_mmi_disp_timer), g, c);
    }
    // The update level is only ever raised, so a stronger redraw that is already pending is not
    // lost.
    if (current_screen.update < 4) current_screen.update = 4;
    return AOK;
}
