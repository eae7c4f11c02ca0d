// ACT-MISC.cpp -- write actions of the site inputs and outputs (leak detectors, outside-air
// enable, miscellaneous inputs, relays and analog outputs, manual overrides), of the user
// connections and of the operator-panel settings kept in the settings file.
//
// Every action follows the write-action contract: it does nothing when the value did not change
// (unless its row says otherwise), writes related parameters with local puts and ignores their
// results.
#include <cstdio>
#include <cstring>

#include "actions/ACT-INT.h"
#include "Database/DB.h"
#include "Database/DB-IMAGE.h"
#include "Database/STDCNVRT.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "port/PORT-PROFILE.h"
#include "kernel/PHRASE-IDS.h"

namespace {

constexpr int LEAK_ZONES = 16;
constexpr uint8_t NOT_CONFIGURED = 0xFF;


// Allocates or frees a point-assignment parameter over the range a count change covers.
void Count_points(const Db_store_req* r, int pnum) {
    const int first = Count_range_first(r), last = Count_range_last(r);
    for (int i = first; i >= 1 && i <= last; i++) Act_put(Count_direction_marker(r), pnum, i);
}

void Zone_names(int d, const char* leak_name) {
    char text[64];
    for (int z = 1; z <= LEAK_ZONES; z++) {
        std::snprintf(text, sizeof text, "%s:%s %d", leak_name, Get_phrase(FPH_Zone), z);
        Db_puts(text, DB_PN(glob_zone_name), d, z);
    }
}

}  // namespace

// ---- Leak detectors --------------------------------------------------------------------------------

int Act_glob_leak_number_of_detectors(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    for (int d = r->old_value + 1; d <= r->new_value; d++) {
        char name[32];
        std::snprintf(name, sizeof name, "%.13s %d", Get_phrase(FPH_Leak), d);
        Act_puts(name, DB_PN(glob_leak_name), d);
        Zone_names(d, name);
        Act_point(true, DB_PN(glob_leak_detect), d);
    }
    for (int d = r->new_value + 1; d <= r->old_value; d++) {
        Act_setdefault(DB_PN(glob_leak_refrig_type), d);
        if (Act_get(DB_PN(glob_leak_type), d) == 1) {
            for (int p : {DB_PN(glob_leak_type), DB_PN(glob_leak_scale), DB_PN(glob_leak_system_error)}) Act_setdefault(p, d);
            Db_setdefault(DB_PN(glob_leak_monitor_zone), d, RANGE, 1, LEAK_ZONES);
        } else {
            Act_point(false, DB_PN(glob_leak_detect), d);
        }
    }
    return AOK;
}

int Act_glob_leak_name(Db_store_req* r) {
    if (r->changed != CHG_SAME) Zone_names(Act_index(r, 0), r->new_text ? r->new_text : "");
    return AOK;
}

int Act_glob_leak_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int d = Act_index(r, 0);
    if (r->old_value == 1) {
        Act_point(false, DB_PN(glob_leak_yoko_zone), d);
        Act_point(false, DB_PN(glob_leak_yoko_ppm), d);
    } else {
        Act_point(false, DB_PN(glob_leak_detect), d);
    }
    if (d > Db_getval(DB_PN(glob_leak_number_of_detectors))) return AOK;
    switch (r->new_value) {
    case 1:
        Act_put(0, DB_PN(glob_leak_alarm_relay_enable), d);
        Act_put(0, DB_PN(glob_leak_num_of_shunt_relay), d);
        Act_point(true, DB_PN(glob_leak_yoko_zone), d);
        Act_point(true, DB_PN(glob_leak_yoko_ppm), d);
        break;
    case 2:
        Act_put(3000, DB_PN(glob_leak_scale), d);
        Act_point(true, DB_PN(glob_leak_detect), d);
        break;
    default: Act_point(true, DB_PN(glob_leak_detect), d); break;
    }
    return AOK;
}

int Act_glob_leak_system_error(Db_store_req* r) {
    if (r->changed != CHG_SAME) Act_point(r->new_value != 0, DB_PN(glob_leak_sys_error), Act_index(r, 0));
    return AOK;
}

// Every write: the zone's concentration is loggable while the zone is monitored.
int Act_glob_leak_monitor_zone(Db_store_req* r) {
    const int marker = r->new_value ? BP_ALLOCATE : BP_FREE;
    Odp_update(marker, DB_PN(glob_leak_zone_ppm), Act_index(r, 0), Act_index(r, 1));
    return AOK;
}

int Act_glob_leak_alarm_relay_enable(Db_store_req* r) {
    if (r->changed != CHG_SAME) Act_point(r->new_value != 0, DB_PN(glob_leak_alarm_relay), Act_index(r, 0));
    return AOK;
}

int Act_glob_leak_num_of_shunt_relay(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int d = Act_index(r, 0);
    const Parm_def* relay = Db_parm_def(DB_PN(glob_leak_shunt_relay));
    if (relay && relay->ndims >= 2) {
        for (int i = Count_range_first(r); i >= 1 && i <= Count_range_last(r); i++)
            Act_put(Count_direction_marker(r), DB_PN(glob_leak_shunt_relay), d, i);
    } else {
        Act_point(r->new_value != 0, DB_PN(glob_leak_shunt_relay), d);
    }
    return AOK;
}

int Act_glob_oab_enable_oi_needed(Db_store_req* r) {
    if (r->changed != CHG_SAME) Act_point(r->new_value != 0, DB_PN(glob_oab_enable_oi), Act_index(r, 0));
    return AOK;
}

// ---- Miscellaneous inputs and outputs ------------------------------------------------------------

int Act_mis_oi_count(Db_store_req* r) {
    if (r->changed != CHG_SAME) Count_points(r, DB_PN(mis_oi));
    return AOK;
}
int Act_mis_si_count(Db_store_req* r) {
    if (r->changed != CHG_SAME) Count_points(r, DB_PN(mis_si));
    return AOK;
}

int Act_mis_ro_count(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Count_points(r, DB_PN(mis_ro));
    for (int i = Count_range_first(r); i >= 1 && i <= Count_range_last(r); i++)
        for (int p : {DB_PN(mis_ro_oi_control_point), DB_PN(mis_ro_predelay), DB_PN(mis_ro_postdelay), DB_PN(mis_ro_min_offtime),
                      DB_PN(mis_ro_min_ontime), DB_PN(mis_ro_end_of_delay), DB_PN(mis_ro_shed_level), DB_PN(mis_ro_shed_estimate),
                      DB_PN(mis_ro_lshd_dly_start)})
            Act_put(0, p, i);
    return AOK;
}

// The control points of the relays and outputs are looked up through the board-point tables.
int Act_mis_ro_oi_control_point(Db_store_req*) {
    Rebuild_bdpt_tables();
    return AOK;
}
int Act_mis_vo_si_control_point(Db_store_req* r) { return Act_mis_ro_oi_control_point(r); }
int Act_mis_vo_digi_override_point(Db_store_req* r) { return Act_mis_ro_oi_control_point(r); }

namespace {
// Relay r's timing changed: the relay is recalculated (bits 96.. of the bitmap).
int Relay_timing(Db_store_req* r) {
    if (r->changed != CHG_SAME && unit_type == 74) Calc_pending_add(Act_index(r, 0) + 96);
    return AOK;
}
// Analog output v's limits changed: the output is recalculated (bits 160..).
int Output_limits(Db_store_req* r) {
    if (r->changed != CHG_SAME && unit_type == 74) Calc_pending_add(Act_index(r, 0) + 160);
    return AOK;
}
}  // namespace
// Pre- and post-delay, minimum off and on time of a relay.
int Act_mis_ro_timing(Db_store_req* r) { return Relay_timing(r); }
int Act_mis_vo_si_lo_limit(Db_store_req* r) { return Output_limits(r); }
int Act_mis_vo_si_hi_limit(Db_store_req* r) { return Output_limits(r); }
int Act_mis_vo_digi_override_vdc(Db_store_req* r) { return Output_limits(r); }
// The override state recalculates its output on every write, changed or not.
int Act_mis_vo_digi_override_state(Db_store_req* r) {
    if (unit_type == 74) Calc_pending_add(Act_index(r, 0) + 160);
    return AOK;
}

// Every write: the earliest pending end of delay among the configured relays.
int Act_mis_ro_end_of_delay(Db_store_req*) {
    if (unit_type != 74) return AOK;
    int32_t next = 0;
    const int n = Db_getval(DB_PN(mis_ro_count));
    for (int i = 1; i <= n; i++) {
        const int32_t e = Act_get(DB_PN(mis_ro_end_of_delay), i);
        if (e != 0 && (next == 0 || e < next)) next = e;
    }
    Db_putval(next, DB_PN(mis_ro_next_end_of_delay));
    return AOK;
}

int Act_mis_vo_count(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Count_points(r, DB_PN(mis_vo));
    for (int i = Count_range_first(r); i >= 1 && i <= Count_range_last(r); i++)
        for (const char* name : {"mis_vo_si_control_point", "mis_vo_si_lo_limit", "mis_vo_si_hi_limit", "mis_vo_digi_override_point",
                                 "mis_vo_digi_override_ntype", "mis_vo_digi_override_vdc", "mis_vo_digi_override_state"})
            Act_setdefault(Db_pnum_of_name(name), i);
    return AOK;
}

int Act_mis_vo_digi_override_ntype(Db_store_req* r) {
    if (r->changed != CHG_SAME) Db_putval(0, DB_PN(mis_vo_digi_override_point), DIMLIST, r->dimlist);
    return AOK;
}

int Act_mis_conv_count(Db_store_req* r) {
    if (r->changed == CHG_SAME || r->new_value <= r->old_value) return AOK;
    for (int i = r->old_value + 1; i <= r->new_value; i++) Act_setdefault(DB_PN(mis_conv_name), i);
    return AOK;
}

// Pressure (1) and temperature (3) limits follow a change of the conversion's unit; units 2 and 4
// cannot be converted.
int Act_mis_conv_dbunits(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value == 2 || r->new_value == 4) return VAL;
    if (Db_getval(DB_PN(mis_conv_count)) == 1 && Db_getval(DB_PN(syst_mmiunits_temp)) == 3) return AOK;
    for (int p : {DB_PN(mis_conv_min_value), DB_PN(mis_conv_max_value)}) {
        const int32_t v = Db_getval(p, DIMLIST, r->dimlist);
        const int32_t out = Unit_cnvrt_out_i(v, Unit_type_of_code((int)r->old_value));
        // A span at the end of the scale stops at the parameter's limit in the new unit.
        const Parm_def& d = *Db_parm_def(p);
        const int32_t in = Unit_cnvrt_in_i(out, Unit_type_of_code((int)r->new_value));
        Db_putval(in < d.min ? d.min : in > d.max ? d.max : in, p, DIMLIST, r->dimlist);
    }
    return AOK;
}

int Act_mis_ucs_point_type(Db_store_req* r) {
    if (r->changed != CHG_SAME) Db_putval(0, DB_PN(mis_ucs_bp_index), DIMLIST, r->dimlist);
    return AOK;
}

// ---- Manual overrides ----------------------------------------------------------------------------

int Act_movr_number_of_overrides(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    for (int o = r->old_value + 1; o <= r->new_value; o++) {
        char name[32];
        std::snprintf(name, sizeof name, "%.13s %d", Get_phrase(FPH_Override), o);
        Act_puts(name, DB_PN(movr_name), o);
    }
    Count_points(r, DB_PN(movr_oi_index));
    return AOK;
}

int Act_movr_all_zones_enable(Db_store_req* r) {
    if (r->changed == CHG_SAME || r->new_value == 0) return AOK;
    const int n = Db_getval(DB_PN(lite_num_of_zones));
    if (n > 0) Db_putval(1, DB_PN(movr_zones_selected), Act_index(r, 0), RANGE, 1, n);
    return AOK;
}

int Act_movr_all_units_enable(Db_store_req* r) {
    if (r->changed == CHG_SAME || r->new_value == 0) return AOK;
    const int n = Db_getval(DB_PN(hvac_num_of_ahu));
    if (n > 0) Db_putval(1, DB_PN(movr_units_selected), Act_index(r, 0), RANGE, 1, n);
    return AOK;
}

// ---- User connections and panel settings ---------------------------------------------------------

// Every write: this program's identity and the count of configured connections follow the
// connection records.
int Act_syst_uconn_info(Db_store_req* r) {
    const int u = Act_index(r, 0);
    const int32_t v = r->new_value;
    if (unit_type == 82 && u > 1 && u == this_uconn && v == NOT_CONFIGURED) {
        Shutdown_shell();
        return AOK;
    }
    if (u == 1) {
        this_74_addr = (uint8_t)v;
        if (this_uconn == 1) {
            this_unit_addr = (uint8_t)v;
            this_74_connport = 0;
        }
    } else {
        if (v == NOT_CONFIGURED) {
            Db_putval(0, DB_PN(syst_uconn_vals), u, ALL);
            Act_put(0, DB_PN(syst_connect_origin), u);
            Db_putval(0, DB_PN(syst_software_time), u);
        } else if (u == this_uconn) {
            this_unit_addr = (uint8_t)(v % 20 + 100);
            this_74_connport = (uint8_t)((v / 20) % 4);
        }
    }
    int configured = 0;
    for (int k = 1; k <= 4; k++)
        if (Db_getval(DB_PN(syst_uconn_info), k) != NOT_CONFIGURED) configured++;
    Db_putval(configured, DB_PN(syst_num_of_connected_units));
    return AOK;
}

int Act_syst_uconn_vals(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int k = Act_index(r, 1);
    if (k == 2 && r->new_value == 41300) Check_text_update_file();
    return AOK;
}

namespace {
int Panel_setting(Db_store_req* r, const char* key) {
    if (r->changed == CHG_SAME) return AOK;
    Profile_write_int(PROFILE_SHELL_FILE, PROFILE_SHELL_SECTION, key, r->new_value);
    Send_value_to_nodes(r);
    return AOK;
}
}  // namespace
int Act_syst_arrow_nav(Db_store_req* r) { return Panel_setting(r, "ArrowNav"); }
int Act_syst_enter_nav(Db_store_req* r) { return Panel_setting(r, "EnterNav"); }

// The I/O network scan finished: the count of I/O nodes without the gateways, and the scan time.
int Act_syst_io_network_status(Db_store_req* r) {
    if (r->changed == CHG_SAME || r->new_value != 0xFF || unit_type != 74) return AOK;
    if (Db_getval(DB_PN(ecio_legacy_iotype)) == 1) {
        const int32_t nodes = Db_getval(DB_PN(ndb_no_nodes), 1) - Db_getval(DB_PN(ecio_total_gateways));
        Gl_putval(nodes, DB_PN(syst_no_nodes));
    }
    Db_putval(Db_getval(DB_PN(syst_current_tot_sec)), DB_PN(syst_last_io_scan_time));
    return AOK;
}
