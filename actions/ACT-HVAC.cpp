// ACT-HVAC.cpp -- write actions of the HVAC unit configuration: the unit count, a unit's control
// method, fan type and stage counts keep the unit's board points, the loggable-point table and
// the rooftop controller's relay use in step; a few values are refused for some methods.
//
// Every action checks first and writes afterwards, so a refused value changes nothing else.
#include "actions/ACT-INT.h"
#include "control/CONTROL.h"
#include "Database/DB.h"
#include <initializer_list>

#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {


// The unit number is the DK_AH entry of the request's index list, so these helpers suit rows that
// are indexed by unit.
int Act_unit(const Db_store_req* r) { return r->dimlist[DK_AH]; }
int32_t Act_hvac_get(int pnum, int ah, int i = 1) { return Act_get(pnum, ah, i); }
void Act_hvac_put(int32_t v, int pnum, int ah, int i = 1) { Act_put(v, pnum, ah, i); }
int Method(int ah) { return Act_hvac_get(DB_PN(hvac_cntl_mthd), ah); }
// Adds a unit's parameter to the loggable-point table or takes it out. The number of indexes has
// to match the parameter's shape: with two or more dimensions both ah and i go along, otherwise i
// is dropped. A parameter without a definition is passed over.
void Act_hvac_odp(bool insert, int pnum, int ah, int i = 1) {
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return;
    if (d->ndims >= 2) Odp_update(insert ? BP_ALLOCATE : BP_FREE, pnum, ah, i);
    else Odp_update(insert ? BP_ALLOCATE : BP_FREE, pnum, ah);
}
// Allocates (on) or frees every element 1..n of a unit's staged point.
void Stage_points(bool on, int pnum, int ah, int first, int last) {
    // Both ends are included and an empty range does nothing, so callers may pass a stage count of
    // 0 as last without a test of their own.
    for (int i = first; i <= last; i++) Act_point(on, pnum, ah, i);
}
// The needed-by-any rule of the fire input: allocated while any configured unit asks for it.
void Update_fire_point() {
    // With no units configured the loop never runs, need stays false and the input is freed.
    bool need = false;
    const int n = Db_getval(DB_PN(hvac_num_of_ahu));
    // The scan stops at the first unit that asks for the input. The HVAC_UNITS bound keeps the
    // index within the unit table whatever the stored count says.
    for (int ah = 1; ah <= n && ah <= HVAC_UNITS && !need; ah++) need = Act_hvac_get(DB_PN(hvfn_shtdwn_on_fire_alarm), ah) != 0;
    Db_putval(need ? BP_ALLOCATE : BP_FREE, DB_PN(hvac_mntr_fire));
}

}  // namespace

// Keeps a unit's calculated dewpoint loggable while the unit lies inside the count, its control
// method is not 2, its dehumidification method is 1 or 3 and its dehumidification type is set. If
// one condition fails the entry is freed: with a count of 2, unit 3 loses it. The conditions are
// read from the database, so call this after those values have been written.
void Hvdh_dewpoint_odp_update(int ah) {
    const int32_t m = Act_hvac_get(DB_PN(hvdh_cntl_mthd), ah);
    const bool on = ah <= Db_getval(DB_PN(hvac_num_of_ahu)) && Method(ah) != 2 && (m == 1 || m == 3) && Act_hvac_get(DB_PN(hvdh_type), ah) != 0;
    Act_hvac_odp(on, DB_PN(hvdh_calculated_dewpoint), ah);
}

// ---- Unit count --------------------------------------------------------------------------------

int Act_hvac_num_of_ahu(Db_store_req* r) {
    // Growing and shrinking share this body, and at most one of the two unit loops runs. From 2 to
    // 5 the first handles units 3, 4 and 5 and the second, starting at 6, does nothing; from 5 to
    // 2 the second handles 3, 4 and 5.
    if (r->changed == CHG_SAME) return AOK;
    const int old_n = r->old_value, new_n = r->new_value;
    for (int ah = old_n + 1; ah <= new_n && ah <= HVAC_UNITS; ah++) {
        Act_hvac_put(1, DB_PN(hvac_ahu_exists), ah);
        // Forced, because the stored method may already be 1 and Act_hvac_cntl_mthd ignores an
        // unchanged value. That action has to run for a new unit, since Enter_method sets up its
        // sensors, dehumidification method and fan points.
        Act_force(1, DB_PN(hvac_cntl_mthd), ah);
        Act_hvac_put(0, DB_PN(hvdh_mntr_outside_dewpoint), ah);
        Act_hvac_put(0, DB_PN(hvdh_mntr_outside_humidity), ah);
        Act_hvac_odp(true, DB_PN(hvac_status), ah);
    }
    // Inputs shared by the units are set up once, when the count leaves 0. Later additions find
    // them in place.
    if (old_n == 0 && new_n > 0) {
        Db_putval(BP_ALLOCATE, DB_PN(glob_outside_air_temp));
        Db_putval(BP_ALLOCATE, DB_PN(rfct_dry_bulb_temp), 1, 1);
        Act_hvac_put(1, DB_PN(hvac_num_humi_sensors), 1);
        Act_hvac_put(1, DB_PN(hvac_num_co2_sensors), 1);
        Act_hvac_put(1, DB_PN(hvac_outside_co2_enabl), 1);
        Act_hvac_odp(true, DB_PN(hvac_outside_enthalpy), 1);
    }
    for (int ah = new_n + 1; ah <= old_n && ah <= HVAC_UNITS; ah++) {
        Act_hvac_put(0, DB_PN(hvac_ahu_exists), ah);
        // Back to method 1 for a removed unit. Act_hvac_cntl_mthd frees the points of the old
        // method but skips Enter_method for a unit beyond the stored count, so nothing new is
        // allocated for it.
        Act_force(1, DB_PN(hvac_cntl_mthd), ah);
        // Act_hvfn_shtdwn_on_fire_alarm answers a change here with a new look at all configured
        // units, so the shared fire input goes when the removed unit was the last to ask for it.
        Act_hvac_put(0, DB_PN(hvfn_shtdwn_on_fire_alarm), ah);
        Act_hvac_put(0, DB_PN(hvdh_mntr_outside_humidity), ah);
        Act_hvac_put(0, DB_PN(hvdh_mntr_outside_dewpoint), ah);
        Db_puts("", DB_PN(hvac_unit_name), ah);
        Act_hvac_odp(false, DB_PN(hvac_status), ah);
        Act_hvac_put(0, DB_PN(rtc_target_adjust_enable), ah);
        Act_hvac_put(0, DB_PN(hvac_num_zone_sensors), ah);
        // The load-shed values of the removed unit itself.
        Act_hvac_put(0, DB_PN(hvac_shed_level), ah);
        Act_hvac_put(0, DB_PN(hvac_shed_estimate), ah);
        Act_hvac_put(0, DB_PN(hvac_lshd_dly_start), ah);
    }
    // The counterpart of the first-unit setup, run when the last unit goes. Some of these inputs
    // also serve refrigeration, so they are freed under further conditions.
    if (new_n == 0 && old_n > 0) {
        // Racks keep the outside air temperature, the dry bulb point and the humidity sensors
        // alive. Without racks, rffn_exhaust_fan_enabl can still hold the outside air temperature
        // alone.
        if (Db_getval(DB_PN(refr_num_of_racks)) == 0) {
            if (Db_getval(DB_PN(rffn_exhaust_fan_enabl)) == 0) Db_putval(BP_FREE, DB_PN(glob_outside_air_temp));
            Db_putval(BP_FREE, DB_PN(rfct_dry_bulb_temp), 1, 1);
            Act_hvac_put(0, DB_PN(hvac_num_humi_sensors), 1);
        }
        // The CO2 sensors and the outside enthalpy entry do not depend on the racks and go with
        // the last unit in any case.
        Act_hvac_put(0, DB_PN(hvac_num_co2_sensors), 1);
        Act_hvac_put(0, DB_PN(hvac_outside_co2_enabl), 1);
        Act_hvac_odp(false, DB_PN(hvac_outside_enthalpy), 1);
    }
    return AOK;
}

// ---- Control method ------------------------------------------------------------------------------

namespace {

void Clear_shed(int ah) {
    Act_hvac_put(0, DB_PN(hvac_shed_estimate), ah);
    Act_hvac_put(0, DB_PN(hvac_shed_level), ah);
    Act_hvac_put(0, DB_PN(hvac_lshd_dly_start), ah);
}

void Fan_points(bool on, int ah) {
    Act_point(on, DB_PN(hvfn_outp), ah);
    Act_point(on, DB_PN(hvfn_inp), ah);
}

// Enter_method allocates this list and Leave_method frees it. Sharing one list keeps the two in
// step: a point added here is handled on both sides.
constexpr const char* Method3_points[] = {"hvac_bypass_damper", "hvac_outside_damper", "hvac_discharge_air_temp",
                                          "hvac_discharge_air_hum", "hvac_entering_air_temp", "hvac_entering_air_hum"};

// Frees what method m set up for the unit; m is the method being left. Act_hvac_cntl_mthd calls it
// after the stage counts are zeroed and before Enter_method, so points that both methods use are
// freed first and then allocated afresh.
void Leave_method(int ah, int m) {
    switch (m) {
    case 0:
    case 1:
        // Writing 0 to a sensor count lets that count's own action free the sensor slots, so they
        // need no freeing here.
        for (int p : {DB_PN(hvac_num_retn_sensors), DB_PN(hvac_num_supp_sensors), DB_PN(hvac_num_zone_sensors), DB_PN(hvht_aux_type),
                      DB_PN(hvdh_type), DB_PN(hvfn_shtdwn_on_smoke_detect), DB_PN(hvfn_shtdwn_on_digi_input), DB_PN(hvdh_num_of_dh_stages)})
            Act_hvac_put(0, p, ah);
        Act_hvac_put(1, DB_PN(hvdh_cntl_mthd), ah);
        // The type is written before the fan points are freed. Act_hvfn_fan_type allocates
        // hvfn_outp and hvfn_inp when the type changes to 0, so in the reverse order they would
        // remain allocated after the method is left. Methods 2 and 3 follow the same order.
        Act_hvac_put(0, DB_PN(hvfn_fan_type), ah);
        Fan_points(false, ah);
        // All six possible stages are freed whatever the count was, because the count has already
        // been set to 0 by the time this runs.
        Stage_points(false, DB_PN(hvcl_cool_stages_outp), ah, 1, 6);
        Stage_points(false, DB_PN(hvcl_cool_stages_inp), ah, 1, 6);
        break;
    case 2:
        Act_point(false, DB_PN(rtc_addr), ah);
        Act_hvac_put(0, DB_PN(hvfn_fan_type), ah);
        Fan_points(false, ah);
        Act_hvac_put(0, DB_PN(rtc_target_adjust_enable), ah);
        break;
    case 3:
        Act_hvac_put(0, DB_PN(hvac_num_zone_sensors), ah);
        Act_hvac_put(0, DB_PN(hvac_num_cond_fans), ah);
        Act_hvac_put(0, DB_PN(hvfn_shtdwn_on_smoke_detect), ah);
        for (const char* n : Method3_points) Act_point(false, Db_pnum_of_name(n), ah);
        for (int p : {DB_PN(hvcl_cool_stages_outp), DB_PN(hvcl_cool_stages_inp), DB_PN(hvcl_coil_temp), DB_PN(hvcl_liq_temp)})
            Stage_points(false, p, ah, 1, 6);
        Act_hvac_put(0, DB_PN(hvfn_fan_type), ah);
        Fan_points(false, ah);
        break;
    case 4:
    case 5:
        for (const char* n : {"almc_no_airflow", "almc_no_airflow_stat", "almc_phase_loss", "almc_phase_loss_stat", "almc_inv_fault",
                              "almc_inv_fault_stat", "almc_fire", "almc_fire_stat", "almc_smoke", "almc_smoke_stat"}) {
            const int p = Db_pnum_of_name(n);
            // The alarm values of these methods go back to their defaults, so none stays standing
            // for a unit that no longer reports through this address. Names without a positive
            // parameter number are skipped.
            if (p > 0) Db_setdefault(p, ah);
        }
        Act_point(false, DB_PN(hvac_ct_addr), ah);
        break;
    case 6:
        for (const char* n : {"almh_carrier", "almh_carrier_stat"}) {
            const int p = Db_pnum_of_name(n);
            if (p > 0) Db_setdefault(p, ah);
        }
        Act_point(false, DB_PN(hvcr_addr), ah);
        break;
    case 7: Act_point(false, DB_PN(hvgn_addr), ah); break;
    default: break;
    }
}

// Sets up the points and starting values of method m. It expects the counts and relay settings to
// be cleared already, as Act_hvac_cntl_mthd does before the call. Methods 4 to 7 need no more than
// the address point of their controller.
void Enter_method(int ah, int m) {
    switch (m) {
    case 0:
    case 1:
        // One sensor of each kind to start with. Unit_sensor_count allocates the matching slots
        // when a count changes.
        Act_hvac_put(1, DB_PN(hvac_num_retn_sensors), ah);
        Act_hvac_put(1, DB_PN(hvac_num_supp_sensors), ah);
        Act_hvac_put(1, DB_PN(hvac_num_zone_sensors), ah);
        Act_force(1, DB_PN(hvdh_cntl_mthd), ah);
        // Forced, because Leave_method may have left the type at 0 already and Act_hvfn_fan_type
        // ignores an unchanged value. Its case 0 has to run here to allocate the fan output and
        // its proof input again.
        Act_force(0, DB_PN(hvfn_fan_type), ah);
        break;
    case 2:
        Act_point(true, DB_PN(rtc_addr), ah);
        // Relay 1 is set here by itself; the stage relays, from 3 for cooling and from 6 for
        // auxiliary heat, follow the stage counts through Rtc_relays. The whole relay row was
        // zeroed earlier in Act_hvac_cntl_mthd, so this line must come after that.
        Act_hvac_put(1, DB_PN(rtc_ro_config), ah, 1);
        Act_hvac_put(1, DB_PN(hvfn_fan_type), ah);
        // A schedule count that is already set is kept; 0 is raised to 1.
        if (Act_hvac_get(DB_PN(rtc_num_of_scheds), ah) == 0) Act_hvac_put(1, DB_PN(rtc_num_of_scheds), ah);
        break;
    case 3:
        // With dehumidification method 0, Hvdh_dewpoint_odp_update finds neither 1 nor 3 and takes
        // the unit's dewpoint out of the loggable table.
        Act_hvac_put(0, DB_PN(hvdh_cntl_mthd), ah);
        Act_hvac_put(1, DB_PN(hvac_humi_cntl_method), ah);
        // When this changes the type, Act_hvht_aux_type also raises a zero auxiliary stage count
        // to 1, so the unit starts with one auxiliary heat stage.
        Act_hvac_put(1, DB_PN(hvht_aux_type), ah);
        Act_hvac_put(1, DB_PN(hvac_num_zone_sensors), ah);
        for (const char* n : Method3_points) Act_point(true, Db_pnum_of_name(n), ah);
        Act_hvac_put(1, DB_PN(hvfn_fan_type), ah);
        // Method 3 works without heat proof inputs. The heat stage count actions skip them for the
        // same method, so the two places must agree.
        Stage_points(false, DB_PN(hvht_htrm_inp), ah, 1, 4);
        Stage_points(false, DB_PN(hvht_aux_heat_inp), ah, 1, 5);
        break;
    case 4:
    case 5: Act_point(true, DB_PN(hvac_ct_addr), ah); break;
    case 6: Act_point(true, DB_PN(hvcr_addr), ah); break;
    case 7: Act_point(true, DB_PN(hvgn_addr), ah); break;
    default: break;
    }
}

}  // namespace

int Act_hvac_cntl_mthd(Db_store_req* r) {
    // The order counts: shed values, loggable targets while the old stage counts are still known,
    // then the counts and relay settings, then the old method's points, the new method's points,
    // and last the dewpoint entry.
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Act_unit(r);
    const int32_t m_new = r->new_value, m_old = r->old_value;
    if (m_new == 7) {
        const int node = Act_hvac_get(DB_PN(hvgn_addr), ah);
        // The stored index starts at 1 and becomes a slot from 0: index 3 gives slot 2, while
        // index 0 or no address gives -1. The load-shed values survive a change to method 7 only
        // when the node's slot passes the test below.
        const int slot = node > 0 ? Db_getval(DB_PN(octl_generic_file_idx), BPINDEX, node) - 1 : -1;
        if (slot < 0 || !Is_lennox_slot(slot)) Clear_shed(ah);
    } else if (m_new >= 3 && m_new <= 6) {
        // Methods 3 to 6 drop the unit's shed level, estimate and delay. Methods 0, 1 and 2 keep
        // them.
        Clear_shed(ah);
    }
    const int aux_type = Act_hvac_get(DB_PN(hvht_aux_type), ah);
    // Auxiliary types 1 and 3 have one loggable target per stage, other types at most the shared
    // one at index 1. Three stages of type 3 free targets 1 to 3; type 2 frees target 1.
    const int aux_n = (aux_type == 1 || aux_type == 3) ? Act_hvac_get(DB_PN(hvht_num_of_aux_heat_stages), ah) : 1;
    for (int i = 1; i <= aux_n; i++) Act_hvac_odp(false, DB_PN(hvht_aux_target), ah, i);
    // Must run before the counts are zeroed, as the count says how many entries to remove. The
    // count's own action touches hvcl_target for methods 0 and 1 only, so it cannot be relied on
    // here.
    for (int i = 1; i <= Act_hvac_get(DB_PN(hvcl_num_of_cool_stages), ah); i++) Act_hvac_odp(false, DB_PN(hvcl_target), ah, i);
    // Zeroing the counts lets each count's action release its stages, before Enter_method puts new
    // starting values in place.
    for (int p : {DB_PN(hvcl_num_of_cool_stages), DB_PN(hvcl_num_precond_coils), DB_PN(hvht_num_of_htrm_stages),
                  DB_PN(hvht_num_of_aux_heat_stages), DB_PN(hvdh_num_stages), DB_PN(hvdm_damper_enabled), DB_PN(hvac_mntr_phloss_enabl)})
        Act_hvac_put(0, p, ah);
    for (int p : {DB_PN(rtc_si_config), DB_PN(rtc_oi_config), DB_PN(rtc_ro_config), DB_PN(hvcr_si_config), DB_PN(hvcr_oi_config)}) {
        const Parm_def* d = Db_parm_def(p);
        // Configuration rows with a second dimension are cleared in one write over all their
        // elements.
        if (d && d->ndims >= 2) Db_putval(0, p, ah, ALL);
        else Act_hvac_put(0, p, ah);
    }
    Act_hvac_put(0, DB_PN(rtc_oi_3_type_config), ah);
    Act_hvac_put(0, DB_PN(rtc_oi_4_type_config), ah);
    // The change flag has more states than same and changed. When it is neither and both values
    // are equal, nothing is left and Enter_method alone runs, which sets the same method up again.
    if (r->changed == CHG_CHANGED || m_old != m_new) Leave_method(ah, m_old);
    // A unit beyond the configured count gives up its old points but receives none for the new
    // method.
    if (ah <= Db_getval(DB_PN(hvac_num_of_ahu))) Enter_method(ah, m_new);
    // Last, because leaving and entering a method rewrite the dehumidification method and type
    // that this check reads.
    Hvdh_dewpoint_odp_update(ah);
    return AOK;
}

// ---- Fan type ------------------------------------------------------------------------------------

int Act_hvfn_fan_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Act_unit(r);
    const int m = Method(ah);
    const int32_t t = r->new_value;
    // Method 1 has no inverter types 2 and 3. The refusal comes before the first write, so the
    // points of the old type stay as they are.
    if ((t == 2 || t == 3) && m == 1) return VAL;
    const int stages = Act_hvac_get(DB_PN(hvcl_num_of_cool_stages), ah);
    // Coil temperatures serve two users: freeze protection type 1 and fan types 2 and 3. The fan
    // type may allocate or free them only while freeze protection does not hold them.
    // Act_hvcl_frzprot_cntl_type makes the matching test from its side.
    const bool coil_free = Act_hvac_get(DB_PN(hvcl_frzprot_cntl_type), ah) != 1;
    auto P = [](const char* n) { return Db_pnum_of_name(n); };
    auto points = [&](bool on, std::initializer_list<const char*> names) {
        for (const char* n : names) Act_point(on, P(n), ah);
    };
    // Each type first frees the points it does not use and then allocates its own, so the result
    // does not depend on the type the unit had before.
    switch (t) {
    case 0:
        points(false, {"hvfn_lo_speed", "hvfn_hi_speed", "hvfn_lo_speed_inp", "hvfn_hi_speed_inp", "hvfn_inv_proof", "hvfn_inv_fault",
                       "hvfn_inv_bypass", "hvfn_inv_reset", "hvfn_inv_run", "hvfn_inv_speed", "hvfn_inv_kwd"});
        if (coil_free) Stage_points(false, DB_PN(hvcl_coil_temp), ah, 1, stages);
        points(true, {"hvfn_outp", "hvfn_inp"});
        break;
    case 1:
        points(false, {"hvfn_outp", "hvfn_inp", "hvfn_inv_proof", "hvfn_inv_fault", "hvfn_inv_bypass", "hvfn_inv_reset", "hvfn_inv_run",
                       "hvfn_inv_speed", "hvfn_inv_kwd"});
        if (coil_free) Stage_points(false, DB_PN(hvcl_coil_temp), ah, 1, stages);
        // Method 2 gets no board points for a two-speed fan. Method 3 gets the two speed outputs
        // without their proof inputs, which the next line withholds.
        if (m != 2) points(true, {"hvfn_lo_speed", "hvfn_hi_speed"});
        if (m != 2 && m != 3) points(true, {"hvfn_lo_speed_inp", "hvfn_hi_speed_inp"});
        break;
    case 2:
        points(false, {"hvfn_lo_speed", "hvfn_hi_speed", "hvfn_lo_speed_inp", "hvfn_hi_speed_inp", "hvfn_inv_kwd"});
        if (m != 2) {
            points(true, {"hvfn_outp", "hvfn_inp", "hvfn_inv_proof", "hvfn_inv_fault", "hvfn_inv_bypass", "hvfn_inv_reset", "hvfn_inv_run",
                          "hvfn_inv_speed"});
            if (coil_free) Stage_points(true, DB_PN(hvcl_coil_temp), ah, 1, stages);
        }
        Act_hvac_put(0, DB_PN(hvfn_lockout_enable), ah);
        break;
    case 3:
        // hvfn_inv_bypass is absent from this list because type 3 uses it as well.
        points(false, {"hvfn_inv_proof", "hvfn_inv_fault", "hvfn_inv_reset", "hvfn_inv_run", "hvfn_inv_speed", "hvfn_lo_speed",
                       "hvfn_hi_speed", "hvfn_lo_speed_inp", "hvfn_hi_speed_inp"});
        points(true, {"hvfn_outp", "hvfn_inp", "hvfn_inv_bypass", "hvfn_inv_kwd"});
        if (coil_free) Stage_points(true, DB_PN(hvcl_coil_temp), ah, 1, stages);
        Act_hvac_put(0, DB_PN(hvfn_lockout_enable), ah);
        break;
    default: break;
    }
    return AOK;
}

// ---- Stage counts --------------------------------------------------------------------------------

namespace {
// Methods 4 and 5 keep their stages in relay slots: removed stages clear theirs.
void Clear_ct_slots(int ah, int first_slot, int new_n, int last_slot) {
    // The first slot still in use is skipped by the new count. For cooling, first slot 2 and last
    // slot 7, a new count of 3 keeps slots 2 to 4 and clears 5 to 7; a count of 0 clears all six.
    for (int s = first_slot + new_n; s <= last_slot; s++) Act_hvac_put(0, DB_PN(hvac_ct_stage_rly), ah, s);
}
// Method 2 mirrors each stage on a rooftop relay. A stage counted while the unit ran another
// method can lie beyond the rooftop controller's relays: it has none to set or clear.
void Rtc_relays(int ah, int first_relay, int old_n, int new_n) {
    // Walks from the highest stage involved down to 1 and touches the stages between the two
    // counts. With first relay 3 and a change from 1 to 3, relays 5 and 4 are set and relay 3 is
    // left alone.
    for (int i = (old_n > new_n ? old_n : new_n); i >= 1; i--) {
        const int relay = first_relay + i - 1;
        // Skips this stage instead of ending the loop, because the lower stages that follow may
        // still fall on existing relays.
        if (relay > (int)Dim_kind[DK_RTCRO].size) continue;
        if (i > old_n && i <= new_n) Act_hvac_put(1, DB_PN(rtc_ro_config), ah, relay);
        if (i > new_n && i <= old_n) Act_hvac_put(0, DB_PN(rtc_ro_config), ah, relay);
    }
}
}  // namespace

int Act_hvcl_num_of_cool_stages(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Act_unit(r), m = Method(ah);
    const int old_n = r->old_value, new_n = r->new_value;
    const bool up = new_n > old_n;
    // Without cooling stages the night set-back, humidity adjustment and dehumidification have
    // nothing to work on and are switched off. Method 2 with rtc_temp_cntl set is exempt, since 0
    // stages does not switch them off there.
    if (new_n == 0 && !(m == 2 && Act_hvac_get(DB_PN(rtc_temp_cntl), ah)))
        for (int p : {DB_PN(hvcl_nsetbk_enable), DB_PN(hvcl_nsetbk_num_of_scheds), DB_PN(rtc_adjust_on_humidity), DB_PN(hvdh_type)}) Act_hvac_put(0, p, ah);
    // Methods 4, 5 and 2 keep their stages in relay slots or relays, so they return before the
    // board points below are reached.
    if (m == 4 || m == 5) {
        Clear_ct_slots(ah, 2, new_n, 7);
        return AOK;
    }
    if (m == 2) {
        Rtc_relays(ah, 3, old_n, new_n);
        return AOK;
    }
    // The range holds just the stages the change concerns: both 2 to 4 and 4 to 2 give stages 3
    // and 4, allocated the first time and freed the second. Equal counts give an empty range.
    const int lo = up ? old_n + 1 : new_n + 1, hi = up ? new_n : old_n;
    if (m == 3) {
        // Method 3 takes its four cooling stages as a block: any count above 0 allocates all four,
        // and 0 frees them all.
        Stage_points(new_n != 0, DB_PN(hvcl_cool_stages_outp), ah, 1, 4);
        Stage_points(new_n != 0, DB_PN(hvcl_coil_temp), ah, 1, 4);
    } else {
        Stage_points(up, DB_PN(hvcl_cool_stages_outp), ah, lo, hi);
        if (Act_hvac_get(DB_PN(hvac_use_cool_proofs), ah)) Stage_points(up, DB_PN(hvcl_cool_stages_inp), ah, lo, hi);
        // The same two users of the coil temperatures as in Act_hvfn_fan_type: freeze protection
        // type 1, or a fan type above 1.
        if (Act_hvac_get(DB_PN(hvcl_frzprot_cntl_type), ah) == 1 || Act_hvac_get(DB_PN(hvfn_fan_type), ah) > 1) Stage_points(up, DB_PN(hvcl_coil_temp), ah, lo, hi);
        // The preconditioning coils may not outnumber the cooling stages, a rule
        // Act_hvcl_num_precond_coils enforces on its own writes. Going from 4 stages to 2 with 3
        // such coils lowers them to 2.
        if (Act_hvac_get(DB_PN(hvcl_num_precond_coils), ah) > new_n) Act_hvac_put(new_n, DB_PN(hvcl_num_precond_coils), ah);
        if (m == 0 || m == 1)
            for (int i = lo; i <= hi; i++) Act_hvac_odp(up, DB_PN(hvcl_target), ah, i);
    }
    Act_hvac_odp(up, DB_PN(hvac_calc_cool_temp), ah);
    return AOK;
}

namespace {
// A proof option of a unit's stages (every write): on, the proof inputs of stages 1..count are
// allocated; off, the proof inputs that hold a point (of `slots`) are counted and 1..that count
// freed.
int Stage_proofs(Db_store_req* r, int inp, int count, int slots) {
    const int ah = Act_unit(r);
    if (r->new_value != 0) {
        Stage_points(true, inp, ah, 1, Act_hvac_get(count, ah));
        return AOK;
    }
    // The count stands for the range 1 to held, which fits inputs held from stage 1 upward without
    // gaps, as the branch above allocates them. With none held nothing is written.
    int held = 0;
    for (int i = 1; i <= slots; i++) held += Act_hvac_get(inp, ah, i) != 0;
    if (held > 0) Stage_points(false, inp, ah, 1, held);
    return AOK;
}
}  // namespace

// The last argument is the number of proof slots a unit has: 6 for cooling, 4 for heat reclaim and
// 5 for auxiliary heat. It limits the search for held inputs when the option is switched off.
int Act_hvac_use_cool_proofs(Db_store_req* r) {
    return Stage_proofs(r, DB_PN(hvcl_cool_stages_inp), DB_PN(hvcl_num_of_cool_stages), 6);
}
int Act_hvac_use_heat_rclm_proofs(Db_store_req* r) {
    return Stage_proofs(r, DB_PN(hvht_htrm_inp), DB_PN(hvht_num_of_htrm_stages), 4);
}
int Act_hvac_use_aux_heat_proofs(Db_store_req* r) {
    return Stage_proofs(r, DB_PN(hvht_aux_heat_inp), DB_PN(hvht_num_of_aux_heat_stages), 5);
}

int Act_hvht_num_of_htrm_stages(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Act_unit(r), m = Method(ah);
    const int old_n = r->old_value, new_n = r->new_value;
    const bool up = new_n > old_n;
    // With no reclaim stages left, the night set-back of this heat and its schedules are switched
    // off.
    if (new_n == 0) {
        Act_hvac_put(0, DB_PN(hvht_nsetbk_enable), ah);
        Act_hvac_put(0, DB_PN(hvht_nsetbk_num_of_scheds), ah);
    }
    if (m == 4 || m == 5) {
        // Reclaim stages occupy relay slots 14 to 17, one for each of the four stages, directly
        // below the auxiliary heat slots.
        Clear_ct_slots(ah, 14, new_n, 17);
        return AOK;
    }
    const int lo = up ? old_n + 1 : new_n + 1, hi = up ? new_n : old_n;
    Stage_points(up, DB_PN(hvht_htrm_stages), ah, lo, hi);
    // The proof inputs follow the count only while the proof option is on, and not at all for
    // method 3.
    if (m != 3 && Act_hvac_get(DB_PN(hvac_use_heat_rclm_proofs), ah)) Stage_points(up, DB_PN(hvht_htrm_inp), ah, lo, hi);
    Act_hvac_odp(up, DB_PN(hvac_calc_heat_temp), ah);
    return AOK;
}

int Act_hvht_num_of_aux_heat_stages(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Act_unit(r), m = Method(ah);
    const int old_n = r->old_value, new_n = r->new_value;
    // Methods 3, 4 and 5 take at most four auxiliary stages; a fifth is refused before anything is
    // written.
    if ((m == 3 || m == 4 || m == 5) && new_n > 4) return VAL;
    const bool up = new_n > old_n;
    if (m == 4 || m == 5) {
        Clear_ct_slots(ah, 18, new_n, 22);
        return AOK;
    }
    if (m == 2) {
        Rtc_relays(ah, 6, old_n, new_n);
        return AOK;
    }
    const int lo = up ? old_n + 1 : new_n + 1, hi = up ? new_n : old_n;
    Stage_points(up, DB_PN(hvht_aux_heat_stages), ah, lo, hi);
    if (m != 3 && Act_hvac_get(DB_PN(hvac_use_aux_heat_proofs), ah)) Stage_points(up, DB_PN(hvht_aux_heat_inp), ah, lo, hi);
    Act_hvac_odp(up, DB_PN(hvac_calc_heat_temp), ah);
    const int type = Act_hvac_get(DB_PN(hvht_aux_type), ah);
    // The gas valve points of type 2 serve the stages together, so they move only when the first
    // stage appears or the last one goes. From 1 to 3 stages they are left alone.
    if (type == 2 && (old_n == 0 || new_n == 0)) {
        Act_point(up, DB_PN(hvht_gas_valve), ah);
        Act_point(up, DB_PN(hvht_gas_valve_vo), ah);
    }
    if (new_n == 0) {
        Act_hvac_put(0, DB_PN(hvht_aux_nsetbk_enable), ah);
        Act_hvac_put(0, DB_PN(hvht_aux_nsetbk_num_of_scheds), ah);
    }
    // Types 1 and 3 log one target per stage. The single shared target of type 2 is handled in
    // Act_hvht_aux_type.
    if ((m == 0 || m == 1) && (type == 1 || type == 3))
        for (int i = lo; i <= hi; i++) Act_hvac_odp(up, DB_PN(hvht_aux_target), ah, i);
    return AOK;
}

// Auxiliary heat type: its targets in the loggable table (one shared target for type 2, one per
// stage otherwise), the stage count the type needs, and the gas valve of types 2 and 3.
int Act_hvht_aux_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Act_unit(r), m = Method(ah);
    const int o = (int)r->old_value, n = (int)r->new_value;
    const int stages = Act_hvac_get(DB_PN(hvht_num_of_aux_heat_stages), ah);
    // Loggable auxiliary targets are kept for methods 0 and 1 only. For other methods the type
    // changes just the stage count and the gas valve.
    if (m == 0 || m == 1) {
        if (n == 0) {
            if (o == 2) Act_hvac_odp(false, DB_PN(hvht_aux_target), ah, 1);
            else for (int i = 1; i <= stages; i++) Act_hvac_odp(false, DB_PN(hvht_aux_target), ah, i);
        } else if (n == 2) {
            // The per-stage targets go first and the shared one is added after them. Both use
            // index 1, so the reverse order would take out the entry just added.
            if (o == 1 || o == 3)
                for (int i = 1; i <= stages; i++) Act_hvac_odp(false, DB_PN(hvht_aux_target), ah, i);
            Act_hvac_odp(true, DB_PN(hvht_aux_target), ah, 1);
        } else if (o == 2) {
            // Leaving type 2 for 1 or 3 removes the shared target. Per-stage targets come from the
            // stage count's action, for instance when the count is raised from 0 to 1 below.
            Act_hvac_odp(false, DB_PN(hvht_aux_target), ah, 1);
        }
    }
    const bool needs_stages = n == 1 || n == 3;
    // Types 1 and 3 need at least one stage and the others need none. A count that already fits is
    // left alone, so a change from 1 to 3 keeps the stages set up.
    if (!needs_stages && stages != 0) Act_hvac_put(0, DB_PN(hvht_num_of_aux_heat_stages), ah);
    else if (needs_stages && stages == 0) Act_hvac_put(1, DB_PN(hvht_num_of_aux_heat_stages), ah);
    const bool gas = n == 2 || n == 3;
    // Must follow the count write. For type 2 a count going to 0 makes
    // Act_hvht_num_of_aux_heat_stages free both valve points; writing them here last gives the new
    // type the final word.
    Act_point(gas, DB_PN(hvht_gas_valve), ah);
    Act_point(gas, DB_PN(hvht_gas_valve_vo), ah);
    return AOK;
}

int Act_hvcl_num_precond_coils(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    // With 2 cooling stages, 2 preconditioning coils are accepted and 3 are refused.
    return r->new_value > Act_hvac_get(DB_PN(hvcl_num_of_cool_stages), Act_unit(r)) ? VAL : AOK;
}

// Stage delays of a rooftop-controlled unit hold at most 15.
int Act_hvac_stage_delay(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    // For method 2 a delay of 15 passes and 16 is refused; other methods have no limit here. The
    // eight delay rows below share this test.
    return Method(Act_unit(r)) == 2 && r->new_value > 15 ? VAL : AOK;
}
int Act_hvcl_predelay_interval(Db_store_req* r) { return Act_hvac_stage_delay(r); }
int Act_hvcl_postdelay_interval(Db_store_req* r) { return Act_hvac_stage_delay(r); }
int Act_hvht_aux_predelay_interval(Db_store_req* r) { return Act_hvac_stage_delay(r); }
int Act_hvht_aux_postdelay_interval(Db_store_req* r) { return Act_hvac_stage_delay(r); }
int Act_hvht_predelay_interval(Db_store_req* r) { return Act_hvac_stage_delay(r); }
int Act_hvht_postdelay_interval(Db_store_req* r) { return Act_hvac_stage_delay(r); }
int Act_hvdh_predelay_interval(Db_store_req* r) { return Act_hvac_stage_delay(r); }
int Act_hvdh_postdelay_interval(Db_store_req* r) { return Act_hvac_stage_delay(r); }

// ---- Other unit rows -----------------------------------------------------------------------------

int Act_hvac_unit_name(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    // A unit with a networked controller passes its name on to that node. The text is taken from
    // new_text when the request has one, otherwise from the request's value area.
    if (Act_hvac_get(DB_PN(hvgn_addr), Act_unit(r)) != 0)
        Db_puts(r->new_text ? r->new_text : r->new_area, DB_PN(octl_name), DB_PN(hvgn_addr), DIMLIST, r->dimlist);
    return AOK;
}

int Act_hvac_num_phase_loss_monitors(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const bool up = r->new_value > r->old_value;
    // The monitors are counted for the whole site, so the index of the point is the monitor number
    // and not a unit. From 1 to 3, monitors 2 and 3 are allocated.
    const int lo = up ? r->old_value + 1 : r->new_value + 1, hi = up ? r->new_value : r->old_value;
    for (int i = lo; i <= hi; i++) Act_point(up, DB_PN(hvac_mntr_phloss_real_point), i);
    return AOK;
}

int Act_hvac_mntr_phloss_enabl(Db_store_req* r) {
    // Switching the option on needs no further write. Switching it off also ends the shutdown that
    // depends on it and clears the phase-loss value.
    if (r->changed == CHG_SAME || r->new_value != 0) return AOK;
    Act_hvac_put(0, DB_PN(hvac_shtdwn_phloss_enabl), Act_unit(r));
    Act_hvac_put(0, DB_PN(hvac_mntr_phloss), Act_unit(r));
    return AOK;
}

int Act_hvac_clht_sensor_use(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Act_unit(r);
    const int32_t v = r->new_value;
    // Target adjustment is switched off when its input is 1 and the sensor use becomes 1, 2 or 4.
    // With other inputs or other uses it stays as it was.
    if ((v == 1 || v == 2 || v == 4) && Act_hvac_get(DB_PN(rtc_target_adjust_enable), ah) && Act_hvac_get(DB_PN(rtc_target_adjust_input), ah) == 1)
        Act_hvac_put(0, DB_PN(rtc_target_adjust_enable), ah);
    return AOK;
}

int Act_hvac_num_cond_fans(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Act_unit(r);
    // Everything is freed first, so a smaller setting leaves no extra outputs behind. Value 1 then
    // takes outputs 1 to 6 and value 2 outputs 1 to 8, both with four liquid temperatures; other
    // values leave the unit with none.
    Stage_points(false, DB_PN(hvac_cond_out), ah, 1, 8);
    Stage_points(false, DB_PN(hvcl_liq_temp), ah, 1, 4);
    if (r->new_value == 1 || r->new_value == 2) {
        Stage_points(true, DB_PN(hvac_cond_out), ah, 1, r->new_value == 1 ? 6 : 8);
        Stage_points(true, DB_PN(hvcl_liq_temp), ah, 1, 4);
    }
    return AOK;
}

int Act_hvfn_shtdwn_on_fire_alarm(Db_store_req* r) {
    // The fire input is shared, so one unit's flag cannot decide it: the input must stay while
    // another unit still needs it. The smoke and digital inputs below belong to a unit and follow
    // its flag directly.
    if (r->changed != CHG_SAME) Update_fire_point();
    return AOK;
}

int Act_hvfn_shtdwn_on_smoke_detect(Db_store_req* r) {
    if (r->changed != CHG_SAME) Db_putval(r->new_value ? BP_ALLOCATE : BP_FREE, DB_PN(hvac_mntr_smoke), DIMLIST, r->dimlist);
    return AOK;
}
int Act_hvfn_shtdwn_on_digi_input(Db_store_req* r) {
    if (r->changed != CHG_SAME) Db_putval(r->new_value ? BP_ALLOCATE : BP_FREE, DB_PN(hvac_mntr_digi_input), DIMLIST, r->dimlist);
    return AOK;
}

int Act_hvfn_clear_inv_bypass(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    // Here hvfn_inv_bypass is an index that names the overridden point; the parameter written is
    // digi_override_status.
    Db_putval(0, DB_PN(digi_override_status), DB_PN(hvfn_inv_bypass), DIMLIST, r->dimlist);
    Db_putval(2, DB_PN(hvfn_inv_bypass_stat), DIMLIST, r->dimlist);
    return AOK;
}

int Act_hvcl_frzprot_cntl_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Act_unit(r);
    const int stages = Act_hvac_get(DB_PN(hvcl_num_of_cool_stages), ah);
    // The coil temperatures are released only if the fan type does not need them: types 2 and 3
    // keep them allocated.
    if (r->old_value == 1 && Act_hvac_get(DB_PN(hvfn_fan_type), ah) < 2) Stage_points(false, DB_PN(hvcl_coil_temp), ah, 1, stages);
    if (r->old_value == 2) Act_point(false, DB_PN(hvcl_frzprot_stat), ah);
    // The old type's points are freed above before the new type's are allocated.
    if (r->new_value == 1) Stage_points(true, DB_PN(hvcl_coil_temp), ah, 1, stages);
    if (r->new_value == 2) Act_point(true, DB_PN(hvcl_frzprot_stat), ah);
    return AOK;
}

int Act_hvht_htrm_status(Db_store_req* r) {
    if (r->changed != CHG_SAME) Send_value_to_nodes(r);
    return AOK;
}

int Act_hvcr_type(Db_store_req* r) {
    // Element 3 of the input configuration is cleared when the unit leaves type 1; other type
    // changes do not touch it.
    if (r->changed != CHG_SAME && r->old_value == 1) Act_hvac_put(0, DB_PN(hvcr_oi_config), Act_unit(r), 3);
    return AOK;
}

int Act_hvcr_setpoint_enable(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Act_unit(r);
    // Switching on restores the defaults of the setpoint and its offset. Switching off writes
    // fixed values instead and also ends the target adjustment.
    if (r->new_value) {
        Db_setdefault(DB_PN(hvcr_nvisetpoint), DIMLIST, r->dimlist);
        Db_setdefault(DB_PN(hvcr_nvisetptoffset), DIMLIST, r->dimlist);
    } else {
        Db_putfval(3276.7, DB_PN(hvcr_nvisetpoint), DIMLIST, r->dimlist);
        Db_putval(0, DB_PN(hvcr_nvisetptoffset), DIMLIST, r->dimlist);
        Act_hvac_put(0, DB_PN(rtc_target_adjust_enable), ah);
    }
    return AOK;
}

int Act_hvac_ct_air_flow_control(Db_store_req* r) {
    // Slot 23 lies just above the auxiliary heat slots 18 to 22, so the stage count actions do not
    // clear it and it has to be done here.
    if (r->changed != CHG_SAME && r->new_value == 1) Act_hvac_put(0, DB_PN(hvac_ct_stage_rly), Act_unit(r), 23);
    return AOK;
}

// These two rows accept their values without touching anything else.
int Act_hvht_ctrl_gas_from(Db_store_req*) { return AOK; }
int Act_hvac_out_temp_enable(Db_store_req*) { return AOK; }

// ---- Night set-back override input -------------------------------------------------------------

namespace {
// The shared set-back override input: allocated while any configured unit enables an override
// of its cooling, heat-reclaim, auxiliary heat or dehumidification set-back, freed when none does.
void Update_nsetbk_override_point() {
    // All four set-back kinds of each configured unit are read again, because one flag going off
    // does not show whether another unit or kind still needs the input.
    bool need = false;
    const int n = Db_getval(DB_PN(hvac_num_of_ahu));
    for (int ah = 1; ah <= n && ah <= HVAC_UNITS && !need; ah++)
        for (int p : {DB_PN(hvcl_nsetbk_override_enable), DB_PN(hvht_nsetbk_override_enable),
                      DB_PN(hvht_aux_nsetbk_override_enab), DB_PN(hvdh_nsetbk_override_enable)})
            if (Act_hvac_get(p, ah)) need = true;
    Act_point(need, DB_PN(hvac_nsetbk_override), 1);   // one input for the site: the first element
}
}  // namespace

// The request is not looked at: the answer comes from the stored flags, so repeating a write is
// harmless and the other three rows can share this action.
int Act_hvcl_nsetbk_override_enable(Db_store_req*) {
    Update_nsetbk_override_point();
    return AOK;
}
int Act_hvht_nsetbk_override_enable(Db_store_req* r) { return Act_hvcl_nsetbk_override_enable(r); }
int Act_hvht_aux_nsetbk_override_enab(Db_store_req* r) { return Act_hvcl_nsetbk_override_enable(r); }
int Act_hvdh_nsetbk_override_enable(Db_store_req* r) { return Act_hvcl_nsetbk_override_enable(r); }

// ---- Sensor counts, load-shed levels and the dewpoint method -------------------------------------

namespace {

// A unit's sensor count: one write of the allocate or free marker over the slots the change
// added or removed. An unchanged count (a forced write) touches no slot.
int Unit_sensor_count(Db_store_req* r, int pnum) {
    if (r->changed == CHG_SAME || r->new_value == r->old_value) return AOK;
    // One range write covers the change: going from 2 to 4 sensors marks slots 3 and 4 for
    // allocation, and going back marks the same two as free.
    Db_putval(Count_direction_marker(r), pnum, Act_unit(r), RANGE, Count_range_first(r), Count_range_last(r));
    return AOK;
}

// A sensor count shared by the whole controller: the added slots are allocated, the removed ones
// freed, one by one in rising order. A sensor parameter with one dimension keeps slot i in its
// element i; one without dimensions holds slot 1 only.
int Site_sensor_count(Db_store_req* r, int pnum) {
    if (r->changed == CHG_SAME || r->new_value == r->old_value) return AOK;
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return AOK;
    const int slots = d->ndims == 0 ? 1 : Db_dim_size(*d, 0);
    const int32_t marker = Count_direction_marker(r);
    // The slot bound keeps the loop within the parameter. For a sensor parameter without
    // dimensions, a change from 0 to 3 writes slot 1 and stops.
    for (int i = Count_range_first(r); i <= Count_range_last(r) && i <= slots; i++)
        d->ndims == 0 ? Db_putval(marker, pnum) : Db_putval(marker, pnum, i);
    return AOK;
}

// A load-shed level switched off clears the object's shed estimate and delayed-start counter.
int Shed_level(Db_store_req* r, int estimate_pnum, int delay_pnum) {
    // A change to another nonzero level keeps the estimate and the running delay; only 0 clears
    // them. The index list of the request selects the same object in both parameters.
    if (r->changed == CHG_SAME || r->new_value != 0) return AOK;
    Db_putval(0, estimate_pnum, DIMLIST, r->dimlist);
    Db_putval(0, delay_pnum, DIMLIST, r->dimlist);
    return AOK;
}

}  // namespace

// The per-unit counts go through Unit_sensor_count, the three site-wide ones below through
// Site_sensor_count, which ignores the unit index.
int Act_hvac_num_zone_sensors(Db_store_req* r) { return Unit_sensor_count(r, DB_PN(hvac_zone_temp)); }
int Act_hvac_num_retn_sensors(Db_store_req* r) { return Unit_sensor_count(r, DB_PN(hvac_return_air_snsr)); }
int Act_hvac_num_supp_sensors(Db_store_req* r) { return Unit_sensor_count(r, DB_PN(hvac_supply_air_snsr)); }
int Act_hvac_num_humi_sensors(Db_store_req* r) { return Site_sensor_count(r, DB_PN(glob_inside_humidity)); }
int Act_hvac_num_dept_sensors(Db_store_req* r) { return Site_sensor_count(r, DB_PN(glob_dewpoint_sensor)); }
int Act_hvac_num_co2_sensors(Db_store_req* r) { return Site_sensor_count(r, DB_PN(hvdm_inside_co2)); }

int Act_hvac_outside_co2_enabl(Db_store_req* r) {
    if (r->changed != CHG_SAME) Act_point(r->new_value != 0, DB_PN(hvdm_outside_co2), Act_unit(r));
    return AOK;
}

int Act_hvac_shed_level(Db_store_req* r) { return Shed_level(r, DB_PN(hvac_shed_estimate), DB_PN(hvac_lshd_dly_start)); }
int Act_lite_shed_level(Db_store_req* r) { return Shed_level(r, DB_PN(lite_shed_estimate), DB_PN(lite_lshd_dly_start)); }
int Act_mis_ro_shed_level(Db_store_req* r) { return Shed_level(r, DB_PN(mis_ro_shed_estimate), DB_PN(mis_ro_lshd_dly_start)); }

// The refrigeration dewpoint method asks for at least one sensor of its kind; without HVAC units
// the sensors of the other kind are not needed. The count writes move the sensor points.
int Act_rfct_dewpoint_method(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int method = r->new_value;
    if (method != 1 && method != 2) return AOK;
    const int need = method == 1 ? DB_PN(hvac_num_humi_sensors) : DB_PN(hvac_num_dept_sensors);
    const int other = method == 1 ? DB_PN(hvac_num_dept_sensors) : DB_PN(hvac_num_humi_sensors);
    // A count above 0 is kept. For method 1 with no humidity sensor and no HVAC units, the
    // humidity count becomes 1 and the dewpoint sensor count 0; with units present the second
    // count is left alone.
    if (Act_hvac_get(need, 1) == 0) Act_hvac_put(1, need, 1);
    if (Db_getval(DB_PN(hvac_num_of_ahu)) == 0) Act_hvac_put(0, other, 1);
    return AOK;
}

// ---- Targets -----------------------------------------------------------------------------------------
namespace {
// Stays null until Act_set_warning_box is called. While it is null, target checks still run but
// show nothing.
void (*warning_box)(const char* text) = nullptr;
}  // namespace

void Act_set_warning_box(void (*box)(const char* text)) { warning_box = box; }

// A rooftop controller (method 2) keeps its auxiliary heat and cooling targets apart by their
// deadbands; the other methods compare the auxiliary and heat-reclaim targets as they stand.
void Hvac_target_overlap_check(int unit) {
    const bool rooftop = Method(unit) == 2;
    const double heat_band = rooftop ? Db_getfval(DB_PN(hvht_target_deadband), unit) : 0.0;
    const double cool_band = rooftop ? Db_getfval(DB_PN(hvcl_target_deadband), unit) : 0.0;
    const int cool = Act_hvac_get(DB_PN(hvcl_num_of_cool_stages), unit), aux = Act_hvac_get(DB_PN(hvht_num_of_aux_heat_stages), unit);
    // Heat-reclaim targets are left out for a rooftop controller, so its check covers auxiliary
    // heat alone.
    const int reclaim = rooftop ? 0 : Act_hvac_get(DB_PN(hvht_num_of_htrm_stages), unit);
    bool overlap = false;
    // Compares each cooling target with every heating target and stops at the first overlap. Equal
    // values count: for a method other than 2, cooling at 74 overlaps heating at 74 but not at 73.
    // A unit without cooling or without heating stages never overlaps.
    for (int c = 1; c <= cool && !overlap; c++) {
        const double cv = Db_getfval(DB_PN(hvcl_target), unit, c) - cool_band;
        for (int a = 1; a <= aux && !overlap; a++) overlap = Db_getfval(DB_PN(hvht_aux_target), unit, a) - heat_band >= cv;
        for (int h = 1; h <= reclaim && !overlap; h++) overlap = Db_getfval(DB_PN(hvht_target), unit, h) >= cv;
    }
    // One message at most per check, however many pairs overlap.
    if (overlap && warning_box) warning_box(Get_phrase(MPH_WARNING_Target_temperature_for));
}

int Act_hvac_target(Db_store_req* r) {
    // An overlap only warns: the action still returns AOK, so the new target is accepted.
    if (r->changed != CHG_SAME) Hvac_target_overlap_check(Act_unit(r));
    return AOK;
}
