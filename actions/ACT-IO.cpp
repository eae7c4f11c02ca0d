// ACT-IO.cpp -- write actions of the analog and digital point tables, of networked controllers,
// of the rail heaters and of case values that are forwarded to the networked controllers: point
// statistics, the override-active flag, released alarm configurations, flags for the operator
// interface and the node history bookkeeping.
//
// Every action follows the write-action contract: it does nothing when the value did not change
// (unless its row says otherwise), writes related parameters with local puts and ignores their
// results.
#include <cstring>

#include "actions/ACT-INT.h"
#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "kernel/KERN-SCREEN.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"

uint8_t Step_parm_changed_flag = 0;
uint8_t Ao_predef_changed_flag = 0;

namespace {

constexpr int POINTS = 255, ZONES = 25, ACFG_SLOTS = 500;
constexpr uint16_t NO_ALARM = 65535;

int Point_of(const Db_store_req* r) { return Act_index(r, 0); }

// Bytes of a point's information record (class 1 analog, 2 digital, 3 networked controller).
void Io_point_info(int cls, int point, uint8_t info[8]) {
    std::memset(info, 0, 8);
    Db_geta(info, DB_PN(dbsy_point_info), cls, point);
}


// Marks calculated point n (1..96) for recalculation.
void Mark_calc_point(int n) {
    if (n >= 1 && n <= 96) Calc_pending_add(n);
}

// The calculated point fed by a point (byte 7 of its information record), 0 for none.
int Calc_point_of(int cls, int point) {
    uint8_t info[8];
    Io_point_info(cls, point, info);
    return info[7];
}

int Override_status(Db_store_req* r, int cls) {
    if (r->changed == CHG_SAME || unit_type != 74) return AOK;
    Update_override_flag();
    Mark_calc_point(Calc_point_of(cls, Point_of(r)));
    return AOK;
}

// Alarms above a lowered alarm count release their configurations (the first release resets the
// alarm system once).
int Io_alarm_count(Db_store_req* r, int index_pnum) {
    if (r->changed != CHG_CHANGED) return AOK;
    const int point = Point_of(r);
    const int slots = Db_dim_size(*Db_parm_def(index_pnum), 1);
    bool reset = false;
    for (int k = (int)r->old_value; k > (int)r->new_value; k--) {
        if (k < 1 || k > slots) continue;
        const int32_t c = Db_getval(index_pnum, point, k);
        Db_putval(NO_ALARM, index_pnum, point, k);
        if (c < 0 || c >= ACFG_SLOTS) continue;
        Db_putval(255, DB_PN(acfg_enable), c + 1);
        Db_putval(ALARM_TIMER_IDLE, DB_PN(acfg_trip_timer), c + 1);
        Db_putval(0, DB_PN(acfg_bpindex), c + 1);
        Db_putval(0, DB_PN(acfg_pend_start), c + 1);
        if (!reset) Alarm_reset_system(1);
        reset = true;
    }
    return AOK;
}


int Mark_step_parm(Db_store_req* r) {
    if (r->changed != CHG_SAME) Step_parm_changed_flag = 1;
    return AOK;
}

// Every write of a node's history value: the node answered.
int Node_history(Db_store_req* r) {
    Db_putval(1, DB_PN(octl_hist_data_received), BPINDEX, Point_of(r));
    return AOK;
}

// A case value forwarded to the start-up copy kept with the case's sensor point (one entry per
// point; the reference rebuild copies it back to the case).
int Case_forward(Db_store_req* r, int sensor_pnum, int boot_pnum) {
    if (r->changed == CHG_SAME) return AOK;
    Dimlist dl;
    std::memcpy(dl, r->dimlist, sizeof dl);
    Set_rack_of_sctn_grp(dl);
    const int32_t point = Db_getval(sensor_pnum, DIMLIST, dl);
    if (point != 0) Db_putval(r->new_value, boot_pnum, BPINDEX, (int)point);
    return AOK;
}

}  // namespace

void Update_override_flag() {
    bool active = false;
    for (int p = 1; p <= POINTS && !active; p++)
        active = Db_getval(DB_PN(digi_override_status), BPINDEX, p) == 2 || Db_getval(DB_PN(anlg_override_status), BPINDEX, p) == 2;
    for (int z = 1; z <= ZONES && !active; z++) {
        const int32_t s = Db_getval(DB_PN(lite_zone_status), z);
        active = s == 2 || s == 3;
    }
    const int32_t flags = Db_getval(DB_PN(syst_flags));
    const int32_t next = active ? (flags | 1) : (flags & ~1);
    if (next != flags) Db_putval(next, DB_PN(syst_flags));
}

// ---- Analog and digital points -------------------------------------------------------------------

int Act_anlg_override_status(Db_store_req* r) { return Override_status(r, 1); }
int Act_digi_override_status(Db_store_req* r) { return Override_status(r, 2); }

int Act_anlg_current_value(Db_store_req* r) {
    if (r->changed != CHG_SAME && unit_type == 74) Mark_calc_point(Calc_point_of(1, Point_of(r)));
    return AOK;
}

int Act_digi_current_value(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int p = Point_of(r);
    Db_putval(Db_getval(DB_PN(syst_current_tot_sec)), DB_PN(digi_last_change), BPINDEX, p);
    const int32_t now = Db_getval(DB_PN(syst_current_time));
    if (r->new_value) {
        Db_putval(now, DB_PN(digi_stat_last_on_time), BPINDEX, p);
    } else {
        Db_putval(now, DB_PN(digi_stat_last_off_time), BPINDEX, p);
        Db_putval(Db_getval(DB_PN(digi_stat_cyc_today), BPINDEX, p) + 1, DB_PN(digi_stat_cyc_today), BPINDEX, p);
    }
    if (unit_type == 74) Mark_calc_point(Calc_point_of(2, p));
    return AOK;
}

// A calibrated input that feeds a calculated point shows that point's value plus the calibration.
int Act_anlg_calibration(Db_store_req* r) {
    if (r->changed == CHG_SAME || unit_type != 74) return AOK;
    const int p = Point_of(r);
    const int n = Calc_point_of(1, p);
    if (n < 1 || n > 96) return AOK;
    const int32_t ovr = Db_getval(DB_PN(anlg_override_status), BPINDEX, p);
    if (ovr == 2 || ovr == 5) return AOK;
    Gl_putfval(Db_getval(DB_PN(cal_point_value), n) + r->new_value / 10.0, DB_PN(anlg_current_value), BPINDEX, p);
    return AOK;
}

// A channel type change of a 16-channel board counts towards the board's reconfiguration.
int Act_anlg_value_type(Db_store_req* r) {
    if (r->changed == CHG_SAME || unit_type != 74 || Db_getval(DB_PN(ecio_legacy_iotype)) != 1) return AOK;
    uint8_t info[8];
    Io_point_info(1, Point_of(r), info);
    // The channel type of the point's board (byte 4 of its record: the board's address).
    const int32_t chan = Db_getval(DB_PN(ecio_cfg16_chan_typ), info[4]);
    if (info[1] >= 4 || (chan != 2 && chan != 4)) return AOK;
    // The first element counts every change, the first row one counter per board.
    Db_putval(Db_getval(DB_PN(ecio_cfg16_counter), 1) + 1, DB_PN(ecio_cfg16_counter), 1);
    Db_putval(Db_getval(DB_PN(ecio_cfg16_counters), 1, info[4]) + 1, DB_PN(ecio_cfg16_counters), 1, info[4]);
    Db_putval(Db_getval(DB_PN(syst_current_on_sec)), DB_PN(ecio_cfg16_on_sec));
    return AOK;
}

namespace {
// Broadcast state of a point: 2 receives the point from another controller.
int Broadcast(Db_store_req* r, int cls, int ovr_pnum, int networked_kind) {
    if (r->changed != CHG_CHANGED) return AOK;
    const int p = Point_of(r);
    uint8_t info[8];
    Io_point_info(cls, p, info);
    if (r->old_value == 2) {
        if (info[0] == networked_kind && info[4] != 0 && Db_getval(DB_PN(dbsy_board_count_total)) >= 162 &&
            Db_getval(DB_PN(dbsy_point_count), 2, info[0] + 1, info[4]) == 0)
            return VAL;
        Db_setdefault(DB_PN(dbsy_point_status_rcv), cls, p);
    }
    if (r->new_value == 2) {
        Db_putval(4, ovr_pnum, BPINDEX, p);
        Db_putval(2, DB_PN(dbsy_point_status_rcv), cls, p);
    } else if (r->old_value != 2) {
        Db_putval(0, ovr_pnum, BPINDEX, p);
    }
    if (info[6] != 0) {
        if (info[4] != 0 || (r->old_value != 2 && r->new_value != 2))
            Rebuild_bdpt_lists();
        else
            Db_putval(0, cls == 1 ? DB_PN(dbsy_anlg_si_bdpt_num) : DB_PN(dbsy_digi_oi_bdpt_num), BPINDEX, p);
    }
    return AOK;
}
}  // namespace

int Act_anlg_bcast(Db_store_req* r) { return Broadcast(r, 1, DB_PN(anlg_override_status), 2); }
int Act_digi_bcast(Db_store_req* r) { return Broadcast(r, 2, DB_PN(digi_override_status), 0); }

int Act_anlg_alarm_count(Db_store_req* r) { return Io_alarm_count(r, DB_PN(almm_anlg_alarm_index)); }
int Act_digi_alarm_count(Db_store_req* r) { return Io_alarm_count(r, DB_PN(almm_digi_alarm_index)); }
int Act_octl_alarm_count(Db_store_req* r) { return Io_alarm_count(r, DB_PN(almm_octl_alarm_index)); }
int Act_octl_alarm_count2(Db_store_req* r) { return Io_alarm_count(r, DB_PN(almm_octl_alarm_index2)); }

// The eight stepper settings of an analog output (maximum steps to hold current).
int Act_anlg_stepper_setting(Db_store_req* r) { return Mark_step_parm(r); }

int Act_anlg_ao_predef_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value < 3) {
        const int32_t shown = Act_get(DB_PN(list_mmi_bp), Db_getval(DB_PN(list_dim1)));
        if (shown > 0) Db_putval(0, DB_PN(anlg_ao_predef_value), BPINDEX, (int)shown);
    }
    Ao_predef_changed_flag = 1;
    return AOK;
}

int Act_anlg_ao_predef_value(Db_store_req* r) {
    if (r->changed != CHG_SAME) Ao_predef_changed_flag = 1;
    return AOK;
}

// ---- Networked controllers -----------------------------------------------------------------------

int Act_octl_rtc_current_value3(Db_store_req* r) {
    if (r->changed != CHG_SAME && Screen_shown({7353, 7364, 7368, 7369, 7371})) current_screen.update = 5;
    return AOK;
}

// The five history values of a node (liquid, gas and defrost temperature, superheat and its
// reference).
int Act_octl_hist_value(Db_store_req* r) { return Node_history(r); }

// The node's device values are read by the device services only.
int Act_octl_generic_value(Db_store_req*) { return AOK; }

int Act_wk16_def_sched(Db_store_req* r) {
    if (r->changed != CHG_SAME) current_screen.update = 5;
    return AOK;
}

// ---- Case values forwarded to the networked controllers ------------------------------------------

int Act_almr_hi_case_temp(Db_store_req* r) { return Case_forward(r, DB_PN(rfct_case_temp), DB_PN(boot_data_7161)); }
int Act_almr_lo_case_temp(Db_store_req* r) { return Case_forward(r, DB_PN(rfct_case_temp), DB_PN(boot_data_7162)); }
int Act_almr_lo_case_dual(Db_store_req* r) { return Case_forward(r, DB_PN(rfct_case_temp), DB_PN(boot_data_7173)); }
int Act_almr_hi_case_dual(Db_store_req* r) { return Case_forward(r, DB_PN(rfct_case_temp), DB_PN(boot_data_7174)); }
int Act_almr_box_door_open(Db_store_req* r) { return Case_forward(r, DB_PN(rfct_box_door), DB_PN(boot_data_7176)); }
int Act_almr_box_door_position(Db_store_req* r) { return Case_forward(r, DB_PN(rfct_door_position), DB_PN(boot_data_7177)); }

// ---- Rail heaters --------------------------------------------------------------------------------

namespace {
int Rail(const Db_store_req* r) { return Act_index(r, 0); }
void Rail_point(bool on, int pnum, int rail) { Act_point(on, pnum, rail); }
// The rail inputs a dewpoint method needs (humidity unless the HVAC humidity is used).
void Rail_inputs(int rail, int32_t method) {
    const bool hvac_hum = Act_get(DB_PN(rail_use_hvac_hum), rail) != 0;
    Rail_point(method == 2, DB_PN(rail_dewpoint), rail);
    Rail_point(method == 1 && !hvac_hum, DB_PN(rail_humidity), rail);
    Rail_point(method == 1, DB_PN(rail_temperature), rail);
}
}  // namespace

int Act_rail_relay_count(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rail = Rail(r);
    if (r->new_value == 0) {
        for (int p : {DB_PN(rail_dewpoint), DB_PN(rail_humidity), DB_PN(rail_temperature)}) Rail_point(false, p, rail);
    } else if (r->old_value == 0) {
        Act_force(1, DB_PN(rail_dewpoint_method), rail);
    }
    // The first relay starts at dew points 45.0 and 25.0 F with duties 0 and 100 %; each further
    // relay copies its predecessor (the dew points as reals, so tenths are kept).
    for (int i = r->old_value + 1; i <= r->new_value; i++) {
        if (i == 1) {
            Db_putfval(45.0, DB_PN(rail_dew_spoint), i);
            Act_put(0, DB_PN(rail_duty_cycle), i);
            Db_putfval(25.0, DB_PN(rail_dew_spoint2), i);
            Act_put(100, DB_PN(rail_duty_cycle2), i);
        } else {
            for (int p : {DB_PN(rail_dew_spoint), DB_PN(rail_dew_spoint2)}) Db_putfval(Db_getfval(p, i - 1), p, i);
            for (int p : {DB_PN(rail_duty_cycle), DB_PN(rail_duty_cycle2)}) Act_put(Act_get(p, i - 1), p, i);
        }
    }
    for (int i = Count_range_first(r); i >= 1 && i <= Count_range_last(r); i++)
        Act_put(Count_direction_marker(r), DB_PN(rail_heat_relay), i);
    return AOK;
}

int Act_rail_dewpoint_method(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rail = Rail(r);
    const int32_t m = r->new_value;
    if (m == 2) Act_put(0, DB_PN(rail_use_hvac_hum), rail);
    if (m == 1 || m == 2) Rail_inputs(rail, m);
    return AOK;
}

int Act_rail_use_adaptive(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rail = Rail(r);
    if (r->new_value) {
        Act_put(0, DB_PN(rail_relay_count), rail);
        Rail_inputs(rail, Act_get(DB_PN(rail_dewpoint_method), rail));
    } else {
        for (int p : {DB_PN(rail_dewpoint), DB_PN(rail_humidity), DB_PN(rail_temperature)}) Rail_point(false, p, rail);
    }
    return AOK;
}

int Act_rail_use_hvac_hum(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int rail = Rail(r);
    if (r->new_value)
        Rail_point(false, DB_PN(rail_humidity), rail);
    else if (Act_get(DB_PN(rail_dewpoint_method), rail) != 2)
        Rail_point(true, DB_PN(rail_humidity), rail);
    return AOK;
}

// ---- Network time --------------------------------------------------------------------------------

int Act_ethe_cfg_ntp_server(Db_store_req* r) {
    if (r->changed != CHG_SAME) Db_putval(1, DB_PN(ethe_ntp_server_update));
    return AOK;
}
int Act_ethe_cfg_ntp_server_nm(Db_store_req* r) { return Act_ethe_cfg_ntp_server(r); }

// The port of the legacy gateway is read by the remote links only.
int Act_ethe_pi_200_port(Db_store_req*) { return AOK; }

bool Screen_shown(std::initializer_list<unsigned> codes) {
    if (!current_screen.screen) return false;
    for (unsigned code : codes)
        if (Get_screen_record(code) == current_screen.screen) return true;
    return false;
}
