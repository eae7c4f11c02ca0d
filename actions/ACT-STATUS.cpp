// ACT-STATUS.cpp -- write actions of the communication status tables of nodes, networked modules,
// received points and calculated points (they raise and clear the communication alarms), of the
// alarm configuration's enable, of the lighting zones' and breakers' states, of a generic
// controller's input and output slots, and of the controller's own name.
//
// Every action follows the write-action contract: it does nothing when the value did not change
// (unless its row says otherwise), writes related parameters with local puts and ignores their
// results.
#include <cstring>

#include "actions/ACT-INT.h"
#include "Database/DB.h"
#include "kernel/KERN-SCREEN.h"
#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/KERNEL.h"

namespace {

constexpr int ALARM_IO_COMM = 69, ALARM_RCO_COMM = 166, ALARM_RCV_COMM = 183, ALARM_CAL_COMM = 184;


// Raises (active) or clears the communication alarm n of element (a, b): raising needs the
// alarm's enable byte set and its status not 1, clearing needs the enable byte and status 1.
void Comm_alarm(int n, int enable_pnum, int status_pnum, int a, int b, bool active) {
    if (Alarm_parm_get(enable_pnum, a, b, 0, 0) == 0) return;
    const bool raised = Alarm_parm_get(status_pnum, a, b, 0, 0) == 1;
    if (active && !raised) Alarm_post(n, a, b, 0, 1);
    if (!active && raised) Alarm_post(n, a, b, 0, 0);
}

bool Status_value(int32_t v) { return v == 0 || v == 1 || v == STATUS_NOT_HEARD; }

}  // namespace

// ---- Communication status tables (the controller of the site only) -------------------------------

int Act_dbsy_node_status(Db_store_req* r) {
    if (unit_type != 74 || r->changed == CHG_SAME || !Status_value(r->new_value)) return AOK;
    const int type = Act_index(r, 0), node = Act_index(r, 1);
    if (r->new_value == STATUS_NOT_HEARD) return AOK;
    const bool has_points = Db_getval(DB_PN(dbsy_point_count), 2, type, node) != 0;
    Comm_alarm(ALARM_IO_COMM, DB_PN(alms_io_comm_error), DB_PN(alms_io_comm_error_stat), type, node,
               r->new_value == 0 && has_points);
    return AOK;
}

int Act_dbsy_node_status_rco(Db_store_req* r) {
    if (unit_type != 74 || r->changed == CHG_SAME || !Status_value(r->new_value)) return AOK;
    const int node = Act_index(r, 0), module = Act_index(r, 1);
    if (r->new_value == STATUS_NOT_HEARD) return AOK;
    const bool has_points = Db_getval(DB_PN(dbsy_point_count_mod), 2, module, node) != 0;
    Comm_alarm(ALARM_RCO_COMM, DB_PN(alms_rco_comm_error), DB_PN(alms_rco_comm_error_stat), node, module,
               r->new_value == 0 && has_points);
    return AOK;
}

int Act_dbsy_point_status_rcv(Db_store_req* r) {
    if (unit_type != 74 || r->changed == CHG_SAME || !Status_value(r->new_value)) return AOK;
    const int cls = Act_index(r, 0), point = Act_index(r, 1);
    if (r->new_value == STATUS_NOT_HEARD)
        Db_putval(Db_getval(DB_PN(syst_current_on_sec)), DB_PN(dbsy_last_msg_time_rcv), cls, point);
    uint8_t info[8] = {0};
    Db_geta(info, DB_PN(dbsy_point_info), cls, point);
    const bool remote = info[3] == 2 && info[4] != 0;
    Comm_alarm(ALARM_RCV_COMM, DB_PN(alms_rcv_comm_error), DB_PN(alms_rcv_comm_error_stat), cls, point,
               remote && r->new_value == 0);
    return AOK;
}

int Act_dbsy_point_status_cal(Db_store_req* r) {
    if (unit_type != 74 || r->changed == CHG_SAME || !Status_value(r->new_value)) return AOK;
    const int p = Act_index(r, 0);
    const int32_t style = Db_getval(DB_PN(cal_formula_style), p);
    const bool received = style == 35 || style == 45;
    const bool units = Db_getval(DB_PN(cal_formula_units), p) != 0;
    const bool bound = Db_getval(DB_PN(dbsy_cal_bp_index), p) != 0;
    const int32_t v = r->new_value, old = r->old_value;
    if (v == STATUS_NOT_HEARD || (v == 1 && old != 1) || (!received && v == 0 && (old == 1 || old == STATUS_NOT_HEARD)))
        Db_putval(Db_getval(DB_PN(syst_current_on_sec)), DB_PN(dbsy_last_msg_time_cal), p);
    const bool raise = v == 0 && units && received && !bound;
    const bool clear = v == 1 || v == STATUS_NOT_HEARD || !units || (v == 0 && received && bound);
    if (raise || clear) Comm_alarm(ALARM_CAL_COMM, DB_PN(alms_cal_comm_error), DB_PN(alms_cal_comm_error_stat), p, 0, raise);
    return AOK;
}

// ---- Alarm configuration enable ------------------------------------------------------------------

// Value 3 resets the entry and the alarm system.  While the rooftop alarm list of a unit is shown,
// the enable is mirrored into the unit's configuration image.
int Act_acfg_enable(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int slot = Act_index(r, 0);
    const bool on = r->new_value != 0 && r->new_value != 3;
    if (Db_getval(DB_PN(list_class)) == 15) {
        const int ah = Db_getval(DB_PN(list_dim1));
        const int32_t code = Db_getval(DB_PN(acfg_lookup), slot);
        int pnum = 0, bit = -1;
        if (code >= 86 && code <= 93) { pnum = DB_PN(rtc_init_alrm_enab_failure); bit = code - 86; }
        else if (code >= 94 && code <= 109) { pnum = DB_PN(rtc_init_alrm_enab_hi_lo); bit = code - 94; }
        else if (code >= 110 && code <= 113) { pnum = DB_PN(rtc_init_alrm_enab_failure); bit = code - 102; }
        else if (code >= 114 && code <= 117) { pnum = DB_PN(rtc_init_alrm_enab_misc); bit = code - 114; }
        else if (code == 126) { pnum = DB_PN(rtc_init_alrm_enab_misc); bit = 5; }
        else if (code == 164) { pnum = DB_PN(rtc_init_alrm_enab_misc); bit = 6; }
        if (code == 162 || code == 163) {
            const int holder = code == 162 ? DB_PN(almh_rtc_filter_elapse) : DB_PN(almh_rtc_filter_runtime);
            const int target = code == 162 ? DB_PN(rtc_filter_almstpt_total) : DB_PN(rtc_filter_almstpt_runtime);
            const int cfg = Act_get(holder, ah);
            Act_put(on && cfg > 0 ? Db_getval(DB_PN(acfg_time_count), cfg) : 0, target, ah);
            return AOK;
        }
        if (pnum && ah >= 1) {
            // A mask wider than the table's element keeps the bits that fit.
            const uint32_t m = (uint32_t)Act_get(pnum, ah), b = 1u << bit;
            Act_put((int32_t)(on ? (m | b) : (m & ~b)), pnum, ah);
        }
    }
    if (r->new_value == 3) Send_alarm_glcmd(1);
    return AOK;
}

// ---- Lighting states -----------------------------------------------------------------------------

namespace {
bool Zone_on(int32_t status) { return !(status == 1 || status == 3 || status == 8 || status > 9); }
}  // namespace

int Act_lite_zone_status(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int lz = Act_index(r, 0);
    Update_override_flag();
    if (r->new_value == 9) {
        const int32_t unit = Db_getval(DB_PN(lite_timed_on_unit), lz);
        const int32_t factor = unit == 0 ? 1 : unit == 1 ? 60 : 3600;
        Db_putval(Db_getval(DB_PN(syst_current_tot_sec)) + Db_getval(DB_PN(lite_timed_on_count), lz) * factor,
                  DB_PN(lite_timed_on_stop), lz);
    }
    if (Zone_on(r->new_value) != Zone_on(r->old_value)) Db_putval(Zone_on(r->new_value) ? 1 : 0, DB_PN(lite_zone_status_hist), lz);
    return AOK;
}

// A breaker circuit's state: the zone it serves shows the change in its history point.
namespace {
int Breaker_state(Db_store_req* r, int zone_pnum) {
    if (r->changed != CHG_CHANGED) return AOK;
    const int32_t lz = Db_getval(zone_pnum, DIMLIST, r->dimlist);
    if (lz >= 1 && lz <= 25) Db_putval(r->new_value ? 1 : 0, DB_PN(lite_zone_status_hist), (int)lz);
    return AOK;
}
}  // namespace
int Act_lite_powerlink_state(Db_store_req* r) { return Breaker_state(r, DB_PN(lite_powerlink_zone)); }
int Act_lite_cutler_state(Db_store_req* r) { return Breaker_state(r, DB_PN(lite_cutler_zone)); }

// ---- Generic controller output slots -------------------------------------------------------------

namespace {
// An input slot of a generic controller: 0 frees the slot's point; a device parameter number
// allocates a point for the slot (refused when the controller or the allocation is invalid).
int Generic_slot_alloc(Db_store_req* r, int point_pnum) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value == 0) {
        Db_putval(BP_FREE, point_pnum, DIMLIST, r->dimlist);
        return AOK;
    }
    const int node = Act_index(r, 0);
    Bdpt node_bp;
    Bdpt_decode(&node_bp, 16, node);
    if (node_bp.ekind == 255) return VAL;
    // A node with a network address carries its inputs at that address: board (input - 1) / 8 + 10
    // and the board's channel (sensor inputs on slot 2, on/off inputs on slot 0). Another point
    // already there gives its place up.
    const bool sensor = point_pnum == DB_PN(octl_generic_si_bdpt);
    const int num_pnum = sensor ? DB_PN(dbsy_anlg_si_bdpt_num) : DB_PN(dbsy_digi_oi_bdpt_num);
    Bdpt at;
    Bdpt_invalid(&at);
    if (node_bp.addr != 0) {
        const int input = Act_index(r, 1);
        Bdpt_from_addr(&at, Parm_defs[Db_pidx(point_pnum)].bp_kind, node_bp.addr, (input - 1) / 8 + 10,
                       Bdpt_board_channel(sensor ? 2 : 0, input));
        const int held = Db_getval(point_pnum, DIMLIST, r->dimlist);
        if (at.bpidx != 0 && at.bpidx != held) Db_putval(0, num_pnum, BPINDEX, (int)at.bpidx);
    }
    if (Db_getval(point_pnum, DIMLIST, r->dimlist) == 0 && Db_putval(BP_ALLOCATE, point_pnum, DIMLIST, r->dimlist) != AOK)
        return VAL;
    const int point = Db_getval(point_pnum, DIMLIST, r->dimlist);
    if (node_bp.addr != 0 && point != 0) Db_putval((int32_t)at.num, num_pnum, BPINDEX, point);
    return AOK;
}

constexpr int NODE_CHANNELS = 16;

// Frees the 16 sensor and 16 on/off input points of a generic controller and clears their
// allocation words.
void Free_generic_points(int node) {
    const int tabs[2][2] = {{DB_PN(octl_generic_si_bdpt), DB_PN(octl_generic_si_bdpt_alloc)},
                            {DB_PN(octl_generic_oi_bdpt), DB_PN(octl_generic_oi_bdpt_alloc)}};
    for (const auto& t : tabs) {
        for (int ch = 1; ch <= NODE_CHANNELS; ch++) {
            if (Db_getval(t[0], node, ch) != 0) Db_putval(BP_FREE, t[0], node, ch);
            Db_putval(0, t[1], node, ch);
        }
    }
}
}  // namespace

int Act_octl_generic_si_bdpt_alloc(Db_store_req* r) { return Generic_slot_alloc(r, DB_PN(octl_generic_si_bdpt)); }
int Act_octl_generic_oi_bdpt_alloc(Db_store_req* r) { return Generic_slot_alloc(r, DB_PN(octl_generic_oi_bdpt)); }

// The device description of a generic controller (slot 1..10, 0 none).  Choosing a slot loads its
// description at once: the controller takes the description's parameter defaults and alarm list;
// a slot that does not load is cleared and the choice refused.
int Act_octl_generic_file_idx(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int node = r->dimlist[DK_OCTL];
    if (node < 1 || node > DEV_NODES) return AOK;
    if (r->new_value == 0) {
        Free_generic_points(node);
        // The node's own point keeps no board address number.
        Db_putval(0, DB_PN(dbsy_octl_gn_bdpt_num), BPINDEX, node);
        return AOK;
    }
    const int slot = (int)r->new_value - 1;
    if (slot < 0 || slot >= DEV_SLOTS) return VAL;
    Db_puts("none", DB_PN(octl_generic_userfile), slot + 1);
    Db_putval(0, DB_PN(octl_generic_alarm_list), node, ALL);
    Db_putval(0, DB_PN(almg_generic_vq2), node, ALL);
    dev_slot_in_use[slot] = 1;
    const int loaded = Load_device_slot(slot);
    dev_load_result[slot] = (uint8_t)loaded;
    if (loaded != 1) {
        Clear_device_slot(slot);
        Copy_slot_to_user_view(slot);
        Db_puts("none", DB_PN(octl_generic_device_id), slot + 1);
        Db_puts("none", DB_PN(octl_generic_device_name), slot + 1);
        Db_puts("nofile", DB_PN(octl_generic_filename), slot + 1);
        return loaded;   // the load result refuses the choice
    }
    if (!Is_case_ctrl_first_slot(slot) && !Is_case_ctrl_pair_slot(slot)) {
        // The circuit whose case controller this node is leaves the multi-case load calculation.
        for (int g = 1; g <= 12; g++)
            for (int c = 1; c <= 99; c++)
                for (int a = 1; a <= 4; a++)
                    if (Db_getval(DB_PN(rfgn_addr), g, c, a) == node) Db_putval(0, DB_PN(rfct_mlc_include_circuit), g, c);
    }
    // The node's values take the description's defaults (rows reached directly: the board-point
    // selection addresses a node's first value only).
    for (int row = 0; row < DEV_PARMS; row++) Gn_set_value(node - 1, row, Dev_parm_default(slot, row));
    const int alarms = dev_slots[slot].num_alarm;
    for (int i = 1; i <= alarms && i <= 150; i++) {
        Db_putval(i, DB_PN(octl_generic_alarm_list), node, i);
        Db_putval(2, DB_PN(almg_generic_vq2), node, i);
        Db_putval(1, DB_PN(almg_gn_action), node, i);
    }
    return AOK;
}

// A user file of a device slot (1..10): "None" or a file that does not load shows the slot's own
// description again.
int Act_octl_generic_userfile(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int slot = r->dimlist[DK_DFILE];
    if (slot < 1 || slot > DEV_SLOTS) return VAL;
    const char* name = r->new_text ? r->new_text : r->new_area;
    char trimmed[32];
    int n = 0;
    for (; name[n] && n < (int)sizeof trimmed - 1; n++) trimmed[n] = name[n];
    while (n > 0 && trimmed[n - 1] == ' ') n--;
    trimmed[n] = 0;
    if (Compare_nocase(trimmed, "none") == 0 || Load_udf_slot(slot - 1, trimmed) != 1) Copy_slot_to_user_view(slot - 1);
    return AOK;
}

// ---- Pending dialog and the controller's name ----------------------------------------------------

// The operator interface keeps the pending dialog: writing the clearing serial while that dialog
// is pending clears it.
namespace {
uint32_t* pending_dialog = nullptr;
constexpr uint32_t CLEARING_DIALOG_SERIAL = 583382;
}  // namespace
void Act_set_pending_dialog(uint32_t* serial) { pending_dialog = serial; }
int Act_syst_pending_dialog_snum(Db_store_req* r) {
    if (r->changed == CHG_SAME || r->new_value != (int32_t)CLEARING_DIALOG_SERIAL) return AOK;
    if (pending_dialog && *pending_dialog == CLEARING_DIALOG_SERIAL) *pending_dialog = 0;
    return AOK;
}

// The controller's name titles the shell's window and is this controller's entry in the site's
// list of controller names (by unit number); the remote user connections are told to read it again.
int Act_syst_vqc74_name(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    Act_retitle_window();
    Db_puts(r->new_text ? r->new_text : r->new_area, DB_PN(syst_vqc74_names), this_74_addr + 1);
    Announce_identity_change(r);
    return AOK;
}

void Announce_identity_change(Db_store_req* r) {
    if (unit_type != 74) return;
    Db_putval(2, DB_PN(alms_db_cleared_flag));
    const uint8_t data[2] = {(uint8_t)(r->pnum & 0xff), (uint8_t)(r->pnum >> 8)};
    for (int u = 2; u <= 4; u++) {
        const int32_t rec = Db_getval(DB_PN(syst_uconn_info), u);
        if (rec == 0xFF) continue;
        Send_connection_request(32777, data, rec % 20 + 100, 0, (rec / 20) % 4, 201, 200);
    }
}
