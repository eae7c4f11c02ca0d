// ACT-GLCMD.cpp -- the write action of the global command record (dbsy_global_command) with the
// commands that concern the alarm system and the calculated points, and the command words that
// clear the watchdog statistics, mark every networked point as not yet heard and send the test
// alarm.
#include <cstring>

#include "actions/ACT-INT.h"
#include "Database/DB.h"
#include "alarms/ALARMS.h"
#include "Database/UTIL-DB.h"
#include "history/HISTORY.h"
#include "kernel/KERN-BYTES.h"
#include "kernel/KERNEL.h"

namespace {

constexpr int TOKENS = 249;
constexpr int POINT_LIST = 768, NODE_TYPE_GENERIC = 17;
constexpr int TEST_ALARM = 72;

// Writes v to every element of a parameter, whatever its shape.
void Put_all(int32_t v, const char* name) {
    const int pnum = Db_pnum_of_name(name);
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return;
    switch (d->ndims) {
    case 0: Db_putval(v, pnum); break;
    case 1: Db_putval(v, pnum, ALL); break;
    case 2: Db_putval(v, pnum, ALL, ALL); break;
    default: Db_putval(v, pnum, ALL, ALL, ALL); break;
    }
}

void Default_all(const char* name) {
    const int pnum = Db_pnum_of_name(name);
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return;
    switch (d->ndims) {
    case 0: Db_setdefault(pnum); break;
    case 1: Db_setdefault(pnum, ALL); break;
    case 2: Db_setdefault(pnum, ALL, ALL); break;
    default: Db_setdefault(pnum, ALL, ALL, ALL); break;
    }
}

// Units (class 9) and styles (class 10) of the calculated points' token table.
bool Unit_token(int32_t t) { return t >= 2 && t <= 29 && Calc_token_kind(t) != 255; }
bool Style_token(int32_t t) { return (t >= 31 && t <= 36) || (t >= 41 && t <= 47); }

// Stores a unit or style code as it is: the formula written next decides what they mean.
void Glcmd_store_raw(int pnum, int p, int32_t v) {
    const int pidx = Db_pidx(pnum);
    if (pidx >= 0 && p >= 1 && p <= Db_elem_count(Parm_defs[pidx])) Db_raw_put(pidx, p - 1, v);
}

// True when the command may run: commands that clear or rebuild the history, arriving through
// an XML request, need the request's user to be a supervisor (access word row 1). Commands that
// arrive from another controller were checked where they were issued.
bool Glcmd_allowed(int type, const Db_store_req* r) {
  if (type == 31) return Writer_is_supervisor(r);
  if (type != 1 && type != 2) return true;
  if (!Xml_request_flag) return true;
  // The request's own user: the stored word of an earlier log-in grants nothing.
  return (Xml_session_word >> 8) == 1;
}

}  // namespace

int Act_dbsy_global_command(Db_store_req* r) {
  if (r->changed == CHG_SAME) return AOK;
  const uint8_t* rec = reinterpret_cast<const uint8_t*>(r->new_area);
  int32_t w[8];
  for (int k = 0; k < 8; k++) w[k] = int32_t(Le32(rec + 4 * k));
  if (!Glcmd_allowed(w[0], r)) {
    Debug_printf("Global command %d refused: supervisor rights needed\n", int(w[0]));
    return VAL;
  }
  switch (w[0]) {
  case 1: Hist_glcmd_result = Hist_autoconfigure(w[1] & 0xff, w[2]); break;
  case 2: Hist_glcmd_result = Hist_clear(w[1] & 0xff); break;
  case 3: Hist_set_datapoint(w[1] & 0xffff, w[2] & 0xff, w[3] & 0xff, w[4] & 0xff, w[5] & 0xff, w[6] & 0xff, w[7], 0); break;
  case 4: Hist_delete_point(w[1] & 0xffff); break;
  case 11: Glcmd_alarm(r, w[1], w[2]); break;
  case 21:
    if (Glcmd_restore_formula(w[1], w[2], w[3]) != AOK) return VAL;
    break;
  case 31: Reset_authorization_codes(); break;
  case 41: Glcmd_all_alarm_actions(); break;
  default: return VAL;
  }
  // An executed record carries the negated type.
  uint8_t* stored = Db_storage(Db_pidx(dbsy_global_command));
  Put_le32(stored, uint32_t(-w[0]));
  return AOK;
}

// Code 11: an alarm command. Kind 20 clears one alarm-log entry here; other kinds reset the alarm
// system; a reset of kind 4 on the site's controller goes on to the other controllers as kind 3.
void Glcmd_alarm(Db_store_req* r, int kind, int arg) {
    if (kind == 20) {
        Alarm_local_clear(arg);
        return;
    }
    Alarm_reset_system(kind);
    if (kind != 4 || unit_type != 74) return;
    if (this_unit_addr == 0) {
        uint8_t* rec = reinterpret_cast<uint8_t*>(r->new_area);
        rec[4] = 3;
        rec[5] = rec[6] = rec[7] = 0;
        const int pidx = Db_pidx(DB_PN(dbsy_global_command));
        if (pidx >= 0) std::memcpy(Db_storage(pidx) + 4, rec + 4, 4);
    }
    Send_value_to_nodes(r);
}

// Code 21: restores a calculated point's formula from the restore work parameters.  Refused
// (VAL) for a point outside 1..96 or a unit or style code that is no unit or style token.
int Glcmd_restore_formula(int32_t p, int32_t unit, int32_t style) {
    if (p < 1 || p > CALC_POINTS) return VAL;
    if (unit < 0 || unit >= TOKENS || (unit != 0 && !Unit_token(unit))) return VAL;
    if (style < 0 || style >= TOKENS || (style != 0 && !Style_token(style))) return VAL;
    if (Db_getval(DB_PN(cal_formula_units), (int)p) != unit) Glcmd_store_raw(DB_PN(cal_formula_units), p, unit);
    if (Db_getval(DB_PN(cal_formula_style), (int)p) != style) Glcmd_store_raw(DB_PN(cal_formula_style), p, style);
    char desc[DB_REQ_TEXT] = {0};
    Act_gets(desc, DB_PN(cal_restore_desc), (int)p);
    Db_puts(desc, DB_PN(cal_formula_desc), (int)p);
    uint8_t line[FORMULA_LINES][FORMULA_LINE_BYTES];
    std::memset(line, 0, sizeof line);
    for (int k = 1; k <= FORMULA_LINES; k++) Db_geta(line[k - 1], DB_PN(cal_restore_line), k);
    Calc_formula_write((int)p, line);
    return AOK;
}

// Code 41: every alarm action of the site takes the value of acfg_all_actions.
void Glcmd_all_alarm_actions() {
    Alarm_reset_system(3);
    const int32_t v = Db_getval(DB_PN(acfg_all_actions));
    for (const char* name :
         {"acfg_action", "almg_gn_action", "alml_zone_action", "alml_zone_dimr_flt_action", "alms_host_comm_fail_action",
          "alms_io_net_fail_action", "alms_flash_fail_action", "alms_db_cleared_action", "alms_file_fail_action",
          "alms_host_cnt_err_action", "alms_test_alarm_action", "alms_no_dialtone_action", "alms_batt_low_action",
          "alms_ntp_fail_action", "alms_modem_fail_action", "alms_io_comm_fail_action", "alms_rco_comm_fail_action",
          "alms_rcv_comm_fail_action", "alms_cal_comm_fail_action", "almr_mlc_no_float_action", "almc_no_airflow_action",
          "almc_phase_loss_action", "almc_inv_fault_action", "almc_fire_action", "almc_smoke_action",
          "alma_lo_superheat_action", "alma_def_exceed_action", "alma_fan_timeout_action", "alma_drip_pan_clog_action",
          "alma_box_door_open_action", "alma_power_fail_action", "alma_hardware_fail_action", "alma_sensor_fail_action"})
        Put_all(v, name);
}

// ---- Command words -------------------------------------------------------------------------------

void Clear_watchdog_statistics() {
    for (const char* name : {"kpeg_mem_info", "wtdg_reset_count", "wtdg_num_timeouts", "wtdg_timestamp_start",
                             "wtdg_timestamp_expired", "wtdg_timestamp_expired_index", "wtdg_timestamp_io_countdown",
                             "wtdg_starved_flag", "wdog_io_kick", "wdog_io_kick_timestamp", "wdog_main_kick",
                             "wdog_main_kick_timestamp", "wdog_file_kick", "wdog_file_kick_timestamp"})
        Default_all(name);
    Db_putval(1, DB_PN(hist_reset_stats));
    for (const char* name : {"info_scratchpad", "info_scratchpad_index", "info_max_neuron_recv_cnt", "info_max_neuron_recv_cnt_indx"})
        Default_all(name);
    Put_all(0, "syst_xml_cmd");
    Default_all("syst_xml_cmd_start_history");
    Default_all("syst_xml_cmd_start_history_idx");
}

// Every configured networked point is marked as not heard yet; the status actions turn later
// answers into online or failed states and alarms.
void Mark_points_not_heard() {
    for (const char* name : {"dbsy_node_status", "dbsy_node_status_rco", "dbsy_point_status_rcv", "dbsy_point_status_cal"})
        Default_all(name);
    for (int i = 1; i <= POINT_LIST; i++) {
        uint8_t e[8] = {0};
        if (Db_geta(e, DB_PN(dbsy_point_list), i) != AOK) break;
        const int type = e[0], sub = e[1], remote = e[2], cls = e[3], node = e[4], module = e[5], calc = e[6];
        if (node == 0 && calc == 0) break;
        if (node == 0) {
            Db_putval(STATUS_NOT_HEARD, DB_PN(dbsy_point_status_cal), calc);
        } else if (cls == 2) {
            if (remote != 0) Db_putval(STATUS_NOT_HEARD, DB_PN(dbsy_point_status_rcv), Bdpt_kind_class(type) + 1, remote);
        } else if (sub == 20) {
            Db_putval(STATUS_NOT_HEARD, DB_PN(dbsy_node_status_rco), node, module);
        } else {
            Db_putval(STATUS_NOT_HEARD, DB_PN(dbsy_node_status), sub == 21 ? NODE_TYPE_GENERIC : type, node);
        }
    }
}

void Send_test_alarm() {
    if (unit_type == 74) Alarm_post(TEST_ALARM, this_unit_addr, 0, 0, 1);
}
