// IMG-MOVED.cpp -- rows that moved to another number, and the records of older images that still
// carry them at the old one.
//
// The value blocks of the networked controllers take a reported field i at the block's first
// number + i, whatever row stands there: the rows of other kinds that stood inside a block moved
// out to numbers of their own. An image (a backup, a state file, a staged load, the image a unit
// is sent) written before such a move carries the row's values under its old number; the stream
// loader asks here where a record goes, so the values arrive in the row's new place.
#include <cstdio>

#include "Database/DB-IMAGE.h"
#include "Database/DB-RW-INT.h"

namespace {

struct Moved_row {
    uint16_t from;   // the number the row had
    uint16_t to;     // its number now
};

// In number order of the old numbers.
constexpr Moved_row kMoved[] = {
    // Out of the rooftop controllers' value block (2300 to 2649): each old number is retired.
    {2316, hvac_calc_dewpoint_setpoint},
    {2329, rtc_damper_vo_algo_interval},
    {2335, lite_cutler_state_actual},
    {2345, hvac_calc_dewpoint_zone},
    {2356, anlg_auto_manual_cntl},
    {2360, rtc_dmpr_co2_temp_lock_high},
    {2376, hvac_calc_heat_cntl},
    {2393, rtc_dmpr_co2_temp_lock_low},
    {2395, emon_cnsm_last_day_cnt},
    {2405, hvac_calc_heat_temp},
    {2424, rtc_dmpr_dp_lock_sp_high},
    {2434, hvac_calc_humidity},
    {2457, rtc_dmpr_dp_lock_sp_low},
    {2464, hvac_clht_sensor_use},
    {2489, rtc_dmpr_hum_lock_sp_high},
    {2493, lite_cutlr_siem_type},
    {2495, hvac_cond_out},
    {2505, emon_cnsm_last_day_val},
    {2520, rtc_dmpr_hum_lock_sp_low},
    {2524, hvac_ct_ah_dh_lockout},
    {2545, anlg_bcast},
    {2551, hvac_ct_alarm_delay},
    {2553, rtc_dmpr_night_mode_on_below},
    {2580, hvac_outside_damper},
    {2584, rtc_dmpr_night_mode_on_diff},
    {2611, hvac_ct_fan_mode},
    {2618, rtc_dyn_setpoint_offset},
    {2620, emon_cnsm_last_hour_cnt},
    {2641, hvac_ct_flush_duration},
    {2649, rtc_econ_cool_delay},
    // Out of the case controllers' value block (6000 to 6254): a one-byte spare row stands at the
    // old number. The display's idle time-out was a word there, so a word record at 6105 is the
    // time-out's. (The self-test switches and the load origin were single bytes, as the spares
    // are: their records cannot be told from a spare's and stay where they are.)
    {6105, syst_display_idle_timeout},
};

// Rows that lost their leading index: the site's exhaust fans, their proofs and statuses, and its
// room sensors were kept per rack and fan, the site's values in the first rack's row.
constexpr uint16_t kLeadingIndexDropped[] = {rffn_fan_outp, rffn_fan_inp, rffn_fan_status, rffn_exha_rm_temp,
                                             rffn_avg_exha_exclude};

// The stream's value kind of a storage class: 0 bytes, 1 whole numbers, 2 tenths, 3 texts and
// records.
int Stream_kind(int bkind) {
    switch (bkind) {
    case BK_BYTE: return 0;
    case BK_FLOAT: return 2;
    case BK_TEXT: case BK_ARRAY: return 3;
    default: return 1;
    }
}

// Whether the record has the shape of the definition: its value kind, element size (texts and
// records), number of dimensions and sizes.
bool Record_has_shape(int kind, int esize, int ndims, const uint16_t dim[3], const Parm_def& d) {
    if (kind != Stream_kind(d.base_kind)) return false;
    if (kind == 3 && esize != d.elem_size) return false;
    // The stream counts the dimensions up to the last of a size above 1.
    const int size[3] = {d.ndims > 0 ? Db_dim_size(d, 0) : 1, d.ndims > 1 ? Db_dim_size(d, 1) : 1,
                         d.ndims > 2 ? Db_dim_size(d, 2) : 1};
    const int nd = size[2] > 1 ? 3 : size[1] > 1 ? 2 : size[0] > 1 ? 1 : 0;
    if (ndims != nd) return false;
    for (int k = 0; k < nd; k++)
        if (dim[k] != size[k]) return false;
    return true;
}

// Set while a stream is loaded once it carried a record in an older shape (a moved row at its old
// number, the spare that stood at a new one, a row with the leading index it lost): the image was
// written before the move, and the references it makes are renumbered at its end.
bool older_records = false;

int Older(int target, int pnum) {
    if (target != pnum) older_records = true;
    return target;
}

}  // namespace

void Db_moved_rows_begin() { older_records = false; }

int Db_moved_record_target(int pnum, int kind, int esize, int ndims, const uint16_t dim[3]) {
    for (const Moved_row& m : kMoved) {
        if (pnum == m.from) {
            const int now = Db_pidx(m.from);
            // A retired number is the moved row's; a row standing there takes the records of its
            // own shape.
            if (now < 0) return Older(m.to, pnum);
            if (Record_has_shape(kind, esize, ndims, dim, Parm_defs[now])) return pnum;
            const int to = Db_pidx(m.to);
            return Older(to >= 0 && kind == Stream_kind(Parm_defs[to].base_kind) ? m.to : pnum, pnum);
        }
        if (pnum == m.to && Db_pidx(m.from) >= 0) {
            // The one-byte spare that stood at the new number before the move held nothing.
            const int to = Db_pidx(m.to);
            int32_t n = 1;
            for (int k = 0; k < ndims && k < 3; k++) n *= dim[k];
            if (to >= 0 && kind == 0 && n == 1 && !Record_has_shape(kind, esize, ndims, dim, Parm_defs[to])) return Older(0, pnum);
        }
    }
    return pnum;
}

bool Db_record_keeps_first_row(int pnum, int ndims) {
    const int pidx = Db_pidx(pnum);
    if (pidx < 0) return false;
    for (uint16_t p : kLeadingIndexDropped)
        if (p == pnum) {
            const Parm_def& d = Parm_defs[pidx];
            const int nd = d.ndims > 1 && Db_dim_size(d, 1) > 1 ? 2 : d.ndims > 0 && Db_dim_size(d, 0) > 1 ? 1 : 0;
            if (ndims != nd + 1) return false;
            older_records = true;
            return true;
        }
    return false;
}

void Db_renumber_moved_rows() {
    // An image in the current layout names no retired number: its references stay as they are.
    if (!older_records) return;
    older_records = false;
    // The owners of the board points: a point allocated by a row that moved names the row by its
    // old number; a point of a row that lost its leading index names that index first.
    static const char* const kClass[3] = {"anlg", "digi", "octl"};
    for (const char* cls : kClass) {
        char name[24];
        std::snprintf(name, sizeof name, "boot_%s_pnum", cls);
        const int owner = Db_pidx(Db_pnum_of_name(name));
        int dim[3];
        for (int k = 0; k < 3; k++) {
            std::snprintf(name, sizeof name, "boot_%s_dim%d", cls, k + 1);
            dim[k] = Db_pidx(Db_pnum_of_name(name));
        }
        if (owner < 0 || dim[0] < 0 || dim[1] < 0 || dim[2] < 0) continue;
        const int32_t points = Db_elem_count(Parm_defs[owner]);
        for (int32_t n = 0; n < points; n++) {
            const int32_t p = Db_raw_get(owner, n);
            if (p <= 0) continue;
            if (const int to = Db_moved_row_to(p)) {
                Db_raw_put(owner, n, to);
                continue;
            }
            bool dropped = false;
            for (uint16_t q : kLeadingIndexDropped) dropped = dropped || q == p;
            if (!dropped || Db_raw_get(dim[1], n) == 0) continue;
            // (rack, index) of the first rack: (index); a point of another rack has no row now.
            const bool first = Db_raw_get(dim[0], n) == 1;
            Db_raw_put(owner, n, first ? p : 0);
            Db_raw_put(dim[0], n, first ? Db_raw_get(dim[1], n) : 0);
            Db_raw_put(dim[1], n, first ? Db_raw_get(dim[2], n) : 0);
            Db_raw_put(dim[2], n, 0);
        }
    }
    // The parameters the history points and the loggable values name.
    for (const char* list : {"hist_ldp_param_num", "odp_param_num"}) {
        const int pidx = Db_pidx(Db_pnum_of_name(list));
        if (pidx < 0) continue;
        for (int32_t e = 0; e < Db_elem_count(Parm_defs[pidx]); e++)
            if (const int to = Db_moved_row_to(Db_raw_get(pidx, e))) Db_raw_put(pidx, e, to);
    }
}

int Db_moved_row_to(int from) {
    for (const Moved_row& m : kMoved)
        if (m.from == from && Db_pidx(from) < 0) return m.to;
    return 0;
}

int Db_moved_row_count() { return (int)(sizeof kMoved / sizeof kMoved[0]); }

bool Db_moved_row(int k, int* from, int* to) {
    if (k < 0 || k >= Db_moved_row_count()) return false;
    *from = kMoved[k].from;
    *to = kMoved[k].to;
    return true;
}
