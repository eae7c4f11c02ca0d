// ACT-RTC.cpp -- write actions of the rooftop controller's configuration and of an HVAC unit's
// night set-back, dehumidification, outside-air damper and economiser settings.  The rooftop
// settings are mirrored into the unit's configuration image (masks, type codes and packed
// schedule records) that the node download sends; the damper, humidity and dewpoint points of a
// unit follow its settings, and the site's outside humidity and dewpoint inputs stay allocated
// while any unit or rack needs them.
//
// Every action follows the write-action contract: it does nothing when the value did not change
// (unless its row says otherwise), writes related parameters with local puts and ignores their
// results, except the schedule-record writes whose result is the action's result.
#include <cstdio>
#include <cstring>

#include "actions/ACT-INT.h"
#include "control/CONTROL.h"
#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"

namespace {

constexpr int SCHED_BYTES = 6;

int Rtc_unit(const Db_store_req* r) { return r->dimlist[DK_AH]; }
int32_t Rtc_get(int pnum, int ah) { return Act_get(pnum, ah); }
void Rtc_put(int32_t v, int pnum, int ah) { Act_put(v, pnum, ah); }
void Rtc_point(bool on, int pnum, int ah) { Act_point(on, pnum, ah); }
int Rtc_method(int ah) { return Rtc_get(DB_PN(hvac_cntl_mthd), ah); }
int Units() { return Db_getval(DB_PN(hvac_num_of_ahu)); }
int Sched_of(const Db_store_req* r) {
    const Parm_def& d = Parm_defs[r->pidx];
    return d.ndims >= 2 ? r->dimlist[d.dim_kind[1]] : 1;
}

// Sets or clears bits of a unit's image mask.
void Mask_bits(int pnum, int ah, uint32_t bits, bool on) {
    const uint32_t m = (uint32_t)Rtc_get(pnum, ah);
    Rtc_put((int32_t)(on ? (m | bits) : (m & ~bits)), pnum, ah);
}

// ---- Schedule records of the image ---------------------------------------------------------------

// The editing parameters of a schedule family.
struct Sched_block { const char* type; const char* on; const char* off; const char* days; const char* hdays; };
constexpr Sched_block Rtc_block = {"rtc_sched_type", "rtc_sched_ontime", "rtc_sched_offtime", "rtc_sched_days", "rtc_sched_hdays"};
constexpr Sched_block Damper_block = {"hvdm_sched_type", "hvdm_sched_on_time", "hvdm_sched_off_time", "hvdm_sched_days",
                                      "hvdm_sched_hdays"};

int32_t Block_get(const char* name, int ah, int s) {
    const int pnum = Db_pnum_of_name(name);
    const Parm_def* d = Db_parm_def(pnum);
    if (!d) return 0;
    return d->ndims >= 2 ? Db_getval(pnum, ah, s) : (s == 1 ? Db_getval(pnum, ah) : 0);
}

int Rtc_minutes(int32_t hhmm) { return (int)(hhmm / 100) * 60 + (int)(hhmm % 100); }

// Builds the 6-byte record of schedule s of unit ah: type 10 is a daily window (on time and
// duration), the other type carries on and off time shifted by a day, the on time marked.
void Build_record(const Sched_block& b, int ah, int s, uint8_t rec[SCHED_BYTES]) {
    const int32_t type = Block_get(b.type, ah, s);
    const int on = Rtc_minutes(Block_get(b.on, ah, s));
    int32_t off_hhmm = Block_get(b.off, ah, s);
    uint16_t w0, w1;
    if (type == 10) {
        if (off_hhmm == 0) off_hhmm = 2400;
        const int dur = Rtc_minutes(off_hhmm) - on;
        w0 = (uint16_t)on;
        w1 = (uint16_t)(dur > 0 ? dur : 0);
    } else {
        w0 = (uint16_t)((on + 1440) | 0x8000);
        w1 = (uint16_t)(Rtc_minutes(off_hhmm) + 1440);
    }
    rec[0] = (uint8_t)(w0 & 0xff);
    rec[1] = (uint8_t)(w0 >> 8);
    rec[2] = (uint8_t)(w1 & 0xff);
    rec[3] = (uint8_t)(w1 >> 8);
    rec[4] = (uint8_t)Block_get(b.days, ah, s);
    rec[5] = (uint8_t)Block_get(b.hdays, ah, s);
}

// The image holds one record per unit and schedule; a table without the schedule dimension holds
// schedule 1 only, and a table too narrow for a record holds none.
bool Record_slot(int image, int s) {
    const Parm_def* d = Db_parm_def(image);
    return d && d->elem_size >= SCHED_BYTES && (d->ndims >= 2 || s == 1);
}
int Put_record(int image, int ah, int s, const uint8_t rec[SCHED_BYTES]) {
    if (!Record_slot(image, s)) return AOK;
    return Db_parm_def(image)->ndims >= 2 ? Db_puta(rec, image, ah, s) : Db_puta(rec, image, ah);
}
int Get_record(int image, int ah, int s, uint8_t rec[SCHED_BYTES]) {
    std::memset(rec, 0, SCHED_BYTES);
    if (!Record_slot(image, s)) return DIM;
    return Db_parm_def(image)->ndims >= 2 ? Db_geta(rec, image, ah, s) : Db_geta(rec, image, ah);
}

// Builds the context schedule's record from the editing parameters and writes it; the write's
// result is returned.
int Rtc_sched_record_update(Db_store_req* r, int image, const Sched_block& b) {
    const int ah = Rtc_unit(r), s = Sched_of(r);
    uint8_t rec[SCHED_BYTES];
    Build_record(b, ah, s, rec);
    return Put_record(image, ah, s, rec);
}

// A count change: removed schedules get zero records, added ones are built; the first write that
// fails ends the loop and its result is returned (the count is then refused).
int Rtc_sched_range_update(Db_store_req* r, int image, const Sched_block& b) {
    const int ah = Rtc_unit(r);
    const uint8_t zero[SCHED_BYTES] = {0};
    for (int s = (int)r->new_value + 1; s <= r->old_value; s++) {
        const int res = Put_record(image, ah, s, zero);
        if (res != AOK) return res;
    }
    for (int s = (int)r->old_value + 1; s <= r->new_value; s++) {
        uint8_t rec[SCHED_BYTES];
        Build_record(b, ah, s, rec);
        const int res = Put_record(image, ah, s, rec);
        if (res != AOK) return res;
    }
    return AOK;
}

// Byte 4 (days) or 5 (holidays) of the context's record.
int Record_byte(Db_store_req* r, int image, int byte) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r), s = Sched_of(r);
    uint8_t rec[SCHED_BYTES];
    if (Get_record(image, ah, s, rec) != AOK) return AOK;
    rec[byte] = (uint8_t)r->new_value;
    Put_record(image, ah, s, rec);
    return AOK;
}

// Schedule type 10 restores the window's times, the other type clears them; then the record.
int Sched_type(Db_store_req* r, int image, const Sched_block& b) {
    if (r->changed == CHG_SAME) return AOK;
    for (const char* n : {b.on, b.off}) {
        if (r->new_value == 10)
            Db_setdefault(Db_pnum_of_name(n), DIMLIST, r->dimlist);
        else
            Db_putval(0, Db_pnum_of_name(n), DIMLIST, r->dimlist);
    }
    return Rtc_sched_record_update(r, image, b);
}

int Sched_time(Db_store_req* r, int image, const Sched_block& b) {
    if (r->changed == CHG_SAME) return AOK;
    return Rtc_sched_record_update(r, image, b);
}

// The type setting of sensor input 1..8 of a unit, by its name (the inputs' numbers are not
// consecutive), 0 when the table has none.
int Si_pnum(int input) {
    char name[32];
    std::snprintf(name, sizeof name, "rtc_si%d_type_cfg", input);
    const int pnum = Db_pnum_of_name(name);
    return pnum > 0 ? pnum : 0;
}
int32_t Rtc_si_type(int ah, int input) { return Si_pnum(input) ? Rtc_get(Si_pnum(input), ah) : 0; }
void Set_si_type(int ah, int input, int32_t t) {
    if (Si_pnum(input)) Rtc_put(t, Si_pnum(input), ah);
}
void Si_default(int ah, int input) {
    if (Si_pnum(input)) Db_setdefault(Si_pnum(input), ah);
}

bool Any_si_of_type(int ah, int32_t type) {
    for (int i = 1; i <= 8; i++)
        if (Si_pnum(i) && Rtc_si_type(ah, i) == type) return true;
    return false;
}

// Real values: the request carries tenths; they are written as the real value.
void Put_tenths(int32_t tenths, int pnum, int ah) { Db_putfval(tenths / 10.0, pnum, ah); }

// Target adjustment through input 2 is switched off.
void Target_adjust_off_on_input2(int ah) {
    if (Rtc_get(DB_PN(rtc_target_adjust_enable), ah) && Rtc_get(DB_PN(rtc_target_adjust_input), ah) == 2)
        Rtc_put(0, DB_PN(rtc_target_adjust_enable), ah);
}

// Input 2 used as the CO2 input returns to its default when nothing needs it, and the damper's
// CO2 temperature lockout (lockout bit value 8) goes with it.
void Release_co2_input(int ah) {
    if (Rtc_si_type(ah, 2) == 9) Si_default(ah, 2);
    Mask_bits(DB_PN(hvdm_amb_lockout_enable), ah, 8u, false);
}

// ---- Shared outside inputs of the site -----------------------------------------------------------

bool Unit_needs_dewpoint(int u, bool gate_by_method) {
    if (Rtc_get(DB_PN(hvdh_mntr_outside_dewpoint), u)) return true;
    const bool gate = gate_by_method ? Rtc_get(DB_PN(hvdm_cntl_mthd), u) == 2 : Rtc_get(DB_PN(hvdm_damper_econ_cntl_enabl), u) != 0;
    return Rtc_get(DB_PN(hvdm_damper_enabled), u) && Rtc_get(DB_PN(hvdm_econ_cntl_mthd), u) == 2 && gate;
}
bool Unit_needs_humidity(int u, bool gate_by_method) {
    if (Rtc_get(DB_PN(hvdh_mntr_outside_humidity), u)) return true;
    const bool gate = gate_by_method ? Rtc_get(DB_PN(hvdm_cntl_mthd), u) == 2 : Rtc_get(DB_PN(hvdm_damper_econ_cntl_enabl), u) != 0;
    return Rtc_get(DB_PN(hvdm_damper_enabled), u) && Rtc_get(DB_PN(hvdm_econ_cntl_mthd), u) == 1 && gate;
}

// The site's outside dewpoint (humidity) input: allocated when asked for or while any configured
// unit (or, for humidity, any rack comparing against the wet bulb) needs it, else freed.  It is
// one input for the site, kept in the first element.
void Outside_dewpoint(bool asked, bool gate_by_method) {
    bool need = asked;
    for (int u = 1; u <= Units() && u <= HVAC_UNITS && !need; u++) need = Unit_needs_dewpoint(u, gate_by_method);
    Act_point(need, DB_PN(hvdh_outside_dewpoint), 1);
}
void Outside_humidity(bool asked, bool gate_by_method) {
    bool need = asked;
    for (int u = 1; u <= Units() && u <= HVAC_UNITS && !need; u++) need = Unit_needs_humidity(u, gate_by_method);
    for (int rk = 1; rk <= REFR_RACKS && !need; rk++) need = Db_getval(DB_PN(rfcd_avg_cond_compare), rk) == 1;
    Act_point(need, DB_PN(hvdh_outside_humidity), 1);
}

void Rtc_dehum_ctrl_type_update(int ah) {
    if (Rtc_method(ah) != 2) return;
    const int32_t t = Rtc_get(DB_PN(hvdh_sensor_use), ah);
    const int32_t m = Rtc_get(DB_PN(hvdh_cntl_mthd), ah);
    if (m == 0) Rtc_put(t, DB_PN(rtc_init_dehum_ctrl_type), ah);
    else if (m == 1) Rtc_put(t + 4, DB_PN(rtc_init_dehum_ctrl_type), ah);
}

// A rooftop unit whose temperature is controlled on an analog output.
bool Rtc_uses_anlg_temp_cntl(int ah) { return Rtc_method(ah) == 2 && Rtc_get(DB_PN(rtc_temp_cntl), ah) != 0; }
// The unit's damper is driven by an analog output.
bool Econ_on_analog(int ah) { return Rtc_get(DB_PN(rtc_damper_ctrl_by), ah) != 0; }

}  // namespace

// ---- Rooftop controller image --------------------------------------------------------------------

int Act_rtc_target_adjust_input(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    const int32_t v = r->new_value;
    if (v != 0) Rtc_point(false, DB_PN(rtc_target_adjust_pot), ah);
    if (v == 1) Set_si_type(ah, 5, 11);
    if (v == 2) Set_si_type(ah, 2, 11);
    if (v == 0) Rtc_point(true, DB_PN(rtc_target_adjust_pot), ah);
    // An input left at the adjustment type and no longer used returns to its default.
    if ((v == 0 || v == 1) && Rtc_si_type(ah, 2) == 11) Si_default(ah, 2);
    if ((v == 0 || v == 2) && Rtc_si_type(ah, 5) == 11) Si_default(ah, 5);
    return AOK;
}

int Act_rtc_target_adjust_enable(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    if (r->new_value) {
        if (Rtc_get(DB_PN(rtc_target_adjust_input), ah) == 0) Rtc_point(true, DB_PN(rtc_target_adjust_pot), ah);
    } else {
        Rtc_put(0, DB_PN(rtc_target_adjust_input), ah);
        Rtc_put(0, DB_PN(rtc_target_adjust_value), ah);
        Rtc_point(false, DB_PN(rtc_target_adjust_pot), ah);
    }
    return AOK;
}

int Act_rtc_temp_cntl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    for (int u = 1; u <= Units() && u <= HVAC_UNITS; u++) {
        if (Rtc_method(u) != 2) continue;
        if (r->new_value) {
            Rtc_put(0, DB_PN(hvcl_num_of_cool_stages), u);
            for (int k = 3; k <= 8; k++) Act_put_slot(0, DB_PN(rtc_ro_config), u, k);
            for (int p : {DB_PN(hvht_num_of_aux_heat_stages), DB_PN(hvcl_amb_lockout_enable), DB_PN(hvht_aux_amb_lockout),
                          DB_PN(rtc_damper_ctrl_by)})
                Rtc_put(0, p, u);
        }
        Rtc_put(0, DB_PN(hvdh_type), u);
    }
    return AOK;
}

int Act_rtc_oi_3_type_config(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    const bool configured = Act_get(DB_PN(rtc_oi_config), ah, 3) != 0;
    Rtc_put(!configured ? 0 : r->new_value == 1 ? 4 : 3, DB_PN(rtc_init_oi_3_config), ah);
    return AOK;
}

int Act_rtc_oi_4_type_config(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    const bool configured = Act_get(DB_PN(rtc_oi_config), ah, 4) != 0;
    Rtc_put(!configured ? 0 : r->new_value != 0 ? 6 : 5, DB_PN(rtc_init_oi_4_config), ah);
    return AOK;
}

// Sensor input i of a rooftop unit: 0 not used, 1 configured, 2 configured with its alarm bit.
// The controller's image gets the input's use bit, its type and the alarm bit of its type class.
int Act_rtc_si_config(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r), i = r->dimlist[DK_RTCSI];
    if (i < 1 || i > 8) return AOK;
    const bool used = r->new_value != 0;
    Mask_bits(DB_PN(rtc_init_si_config), ah, 1u << (i - 1), used);
    char name[32];
    std::snprintf(name, sizeof name, "rtc_init_si%d_type_cfg", i);
    const int copy = Db_pnum_of_name(name);
    if (copy > 0) Rtc_put(used ? Rtc_si_type(ah, i) : 0, copy, ah);
    const int saved = si_type_unit;
    si_type_unit = ah;
    const uint32_t bit = Si_type_mask(i);
    si_type_unit = saved;
    if (bit != 0)
        Mask_bits(bit == 1024 ? DB_PN(rtc_init_mode_params2) : DB_PN(rtc_init_mode_params1), ah, bit, r->new_value == 2);
    return AOK;
}

// On/off output i of a rooftop unit: its configuration code in the image (outputs 3 and 4 by
// their type) and its alarm bit.
int Act_rtc_oi_config(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r), i = r->dimlist[DK_RTCOI];
    const int b = r->new_value != 0 ? 1 : 0;
    switch (i) {
    case 1: Rtc_put(b, DB_PN(rtc_init_oi_1_config), ah); break;
    case 2: Rtc_put(2 * b, DB_PN(rtc_init_oi_2_config), ah); break;
    case 3: Rtc_put((Rtc_get(DB_PN(rtc_oi_3_type_config), ah) == 1 ? 4 : 3) * b, DB_PN(rtc_init_oi_3_config), ah); break;
    case 4: Rtc_put((Rtc_get(DB_PN(rtc_oi_4_type_config), ah) != 0 ? 6 : 5) * b, DB_PN(rtc_init_oi_4_config), ah); break;
    default: return AOK;
    }
    Mask_bits(DB_PN(rtc_init_mode_params1), ah, 0x100u << (i - 1), r->new_value == 2);
    return AOK;
}

// The type of sensor input i (rtc_si<i>_type_cfg) is copied into the unit's image of the inputs.
int Act_rtc_si_type_cfg(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    static constexpr int types[8] = {rtc_si1_type_cfg, rtc_si2_type_cfg, rtc_si3_type_cfg, rtc_si4_type_cfg,
                                     rtc_si5_type_cfg, rtc_si6_type_cfg, rtc_si7_type_cfg, rtc_si8_type_cfg};
    static constexpr int copies[8] = {rtc_init_si1_type_cfg, rtc_init_si2_type_cfg, rtc_init_si3_type_cfg,
                                      rtc_init_si4_type_cfg, rtc_init_si5_type_cfg, rtc_init_si6_type_cfg,
                                      rtc_init_si7_type_cfg, rtc_init_si8_type_cfg};
    for (int i = 0; i < 8; i++)
        if (r->pnum == types[i]) Rtc_put(r->new_value, copies[i], Rtc_unit(r));
    return AOK;
}

int Act_rtc_addr(Db_store_req* r) {
    if (r->changed == CHG_SAME || r->new_value == 0) return AOK;
    Db_putval(Rtc_unit(r), DB_PN(octl_rtc_ah_num), BPINDEX, (int)r->new_value);
    return AOK;
}

int Act_rtc_num_of_scheds(Db_store_req* r) {
    const int m = Rtc_method(Rtc_unit(r));
    // A networked thermostat's holiday enables are not kept in this table.
    if (m == 4 || m == 5) return AOK;
    if (r->changed == CHG_SAME) return AOK;
    return Rtc_sched_range_update(r, DB_PN(rtc_init_sched), Rtc_block);
}

int Act_rtc_sched_type(Db_store_req* r) { return Sched_type(r, DB_PN(rtc_init_sched), Rtc_block); }
int Act_rtc_sched_ontime(Db_store_req* r) { return Sched_time(r, DB_PN(rtc_init_sched), Rtc_block); }
int Act_rtc_sched_offtime(Db_store_req* r) { return Sched_time(r, DB_PN(rtc_init_sched), Rtc_block); }
int Act_rtc_sched_days(Db_store_req* r) { return Record_byte(r, DB_PN(rtc_init_sched), 4); }
int Act_rtc_sched_hdays(Db_store_req* r) { return Record_byte(r, DB_PN(rtc_init_sched), 5); }

// The unit's node gets the new update time as one field-coded message.
int Act_rtc_init_data_update_time(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int32_t node = Rtc_get(DB_PN(rtc_addr), Rtc_unit(r));
    if (node <= 0) return AOK;
    uint8_t buf[OCTL_MAX_PAYLOAD];
    const int len = Append_octl_long(buf, 0, 5, 238, r->new_value);
    if (len <= 0) return AOK;
    Send_task_msg((uint16_t)((this_74_addr << 8) + node), buf, (uint8_t)len, (uint16_t)((this_unit_addr << 8) + MMIT),
                  FC_NODE_RT, 0, 2);
    return AOK;
}

int Act_rtc_adjust_on_humidity(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value == 0) Rtc_put(0, DB_PN(rtc_dyn_setpoint_offset), Rtc_unit(r));
    return AOK;
}

// ---- Night set-back ------------------------------------------------------------------------------

namespace {
int Nsetbk_enable(Db_store_req* r, int count_pnum, int image_pnum, int offset_pnum) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    const bool on = r->new_value == 1;
    Rtc_put(on ? 1 : 0, count_pnum, ah);
    Db_putfval(on ? Db_getfval(offset_pnum, ah) : 0.0, image_pnum, ah);
    return AOK;
}
int Nsetbk_offset(Db_store_req* r, int image_pnum) {
    if (r->changed != CHG_SAME) Put_tenths(r->new_value, image_pnum, Rtc_unit(r));
    return AOK;
}
}  // namespace

int Act_hvcl_nsetbk_enable(Db_store_req* r) {
    return Nsetbk_enable(r, DB_PN(hvcl_nsetbk_num_of_scheds), DB_PN(rtc_init_cool_nsetbk_offset), DB_PN(hvcl_nsetbk_offset));
}
int Act_hvht_nsetbk_enable(Db_store_req* r) {
    return Nsetbk_enable(r, DB_PN(hvht_nsetbk_num_of_scheds), DB_PN(rtc_init_heat_nsetbk_offset), DB_PN(hvht_nsetbk_offset));
}
int Act_hvht_aux_nsetbk_enable(Db_store_req* r) {
    return Nsetbk_enable(r, DB_PN(hvht_aux_nsetbk_num_of_scheds), DB_PN(rtc_init_heat_nsetbk_offset), DB_PN(hvht_aux_nsetbk_offset));
}
int Act_hvcl_nsetbk_offset(Db_store_req* r) { return Nsetbk_offset(r, DB_PN(rtc_init_cool_nsetbk_offset)); }
int Act_hvht_nsetbk_offset(Db_store_req* r) { return Nsetbk_offset(r, DB_PN(rtc_init_heat_nsetbk_offset)); }
int Act_hvht_aux_nsetbk_offset(Db_store_req* r) { return Nsetbk_offset(r, DB_PN(rtc_init_heat_nsetbk_offset)); }

// ---- Dehumidification ----------------------------------------------------------------------------

int Act_hvdh_type(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    const int32_t v = r->new_value;
    if (Rtc_uses_anlg_temp_cntl(ah)) {
        Act_put_slot(v == 1 ? 1 : 0, DB_PN(rtc_ro_config), ah, 3);
    } else if (Rtc_get(DB_PN(hvdh_cntl_mthd), ah) == 3) {
        Rtc_put(1, DB_PN(hvdh_num_of_dh_stages), ah);
        for (int p : {DB_PN(hvdh_outp), DB_PN(hvdh_desiccant_fault), DB_PN(hvdh_compressor_fault)}) Rtc_point(false, p, ah);
    } else {
        if (v != 2) {
            Rtc_put(0, DB_PN(hvdh_mntr_outside_dewpoint), ah);
            Rtc_put(0, DB_PN(hvdh_mntr_outside_humidity), ah);
        }
        for (int p : {DB_PN(hvdh_outp), DB_PN(hvdh_desiccant_fault), DB_PN(hvdh_compressor_fault)}) Rtc_point(v == 2, p, ah);
        Rtc_put(0, DB_PN(hvdh_num_of_dh_stages), ah);
    }
    Hvdh_dewpoint_odp_update(ah);
    return AOK;
}

int Act_hvdh_num_of_dh_stages(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    for (int i = Count_range_first(r); i >= 1 && i <= Count_range_last(r); i++)
        Act_point_slot(Count_direction_marker(r) == BP_ALLOCATE, DB_PN(hvdh_staging_outp), ah, i);
    return AOK;
}

int Act_hvdh_cntl_mthd(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    if (r->new_value == 3) Rtc_put(1, DB_PN(hvdh_mntr_outside_humidity), ah);
    if (r->new_value == 4) Rtc_put(1, DB_PN(hvdh_mntr_outside_dewpoint), ah);
    Rtc_put(3, DB_PN(hvac_humi_cntl_method), ah);
    Hvdh_dewpoint_odp_update(ah);
    Rtc_dehum_ctrl_type_update(ah);
    return AOK;
}

int Act_hvdh_sensor_use(Db_store_req* r) {
    if (r->changed != CHG_SAME) Rtc_dehum_ctrl_type_update(Rtc_unit(r));
    return AOK;
}

int Act_hvdh_num_stages(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    const int m = Rtc_method(ah);
    if (m == 4 || m == 5) {
        // A networked thermostat's dehumidification stages sit in its relay slots.
        for (int k = (int)r->new_value + 1; k <= r->old_value; k++) Act_put_slot(0, DB_PN(rtc_ro_config), ah, k);
    } else if (Rtc_get(DB_PN(hvcl_num_of_cool_stages), ah) < r->new_value) {
        Rtc_put(r->new_value, DB_PN(hvcl_num_of_cool_stages), ah);
    }
    if (r->new_value == 0) {
        Rtc_put(0, DB_PN(hvdh_nsetbk_enable), ah);
        Rtc_put(0, DB_PN(hvdh_nsetbk_num_of_scheds), ah);
    }
    return AOK;
}

int Act_hvdh_nsetbk_enable(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    if (Rtc_method(ah) == 2) {
        Rtc_put(0, DB_PN(rtc_init_dehum_nsetbk_ofst), ah);
        Rtc_put(0, DB_PN(rtc_init_dehum_dp_nsetbk_ofst), ah);
        if (r->new_value == 1) {
            Rtc_put(Rtc_get(DB_PN(hvdh_humid_nsetbk_offset), ah) * 10, DB_PN(rtc_init_dehum_nsetbk_ofst), ah);
            Rtc_put(Rtc_get(DB_PN(hvdh_dewpt_nsetbk_offset), ah) / 10, DB_PN(rtc_init_dehum_dp_nsetbk_ofst), ah);
        }
    }
    Rtc_put(r->new_value == 1 ? 1 : 0, DB_PN(hvdh_nsetbk_num_of_scheds), ah);
    return AOK;
}

int Act_hvdh_humid_nsetbk_offset(Db_store_req* r) {
    if (r->changed != CHG_SAME && Rtc_method(Rtc_unit(r)) == 2) Rtc_put(r->new_value * 10, DB_PN(rtc_init_dehum_nsetbk_ofst), Rtc_unit(r));
    return AOK;
}
int Act_hvdh_dewpt_nsetbk_offset(Db_store_req* r) {
    if (r->changed != CHG_SAME && Rtc_method(Rtc_unit(r)) == 2) Rtc_put(r->new_value / 10, DB_PN(rtc_init_dehum_dp_nsetbk_ofst), Rtc_unit(r));
    return AOK;
}

int Act_hvdh_mntr_outside_dewpoint(Db_store_req* r) {
    if (r->changed != CHG_SAME) Outside_dewpoint(r->new_value != 0, false);
    return AOK;
}
int Act_hvdh_mntr_outside_humidity(Db_store_req* r) {
    if (r->changed != CHG_SAME) Outside_humidity(r->new_value != 0, false);
    return AOK;
}
// A rack comparing its averaged condenser against the wet bulb needs the site's outside humidity.
int Act_rfcd_avg_cond_compare(Db_store_req* r) {
    if (r->changed != CHG_SAME) Outside_humidity(r->new_value != 0, false);
    return AOK;
}
int Act_hvdh_mntr_wheel_rotation(Db_store_req* r) {
    if (r->changed != CHG_SAME) Rtc_point(r->new_value != 0, DB_PN(hvdh_inp), Rtc_unit(r));
    return AOK;
}

// ---- Outside-air damper and economiser -----------------------------------------------------------

int Act_rtc_damper_ctrl_by(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    const int m = Rtc_method(ah);
    if (m != 0 && m != 1) return AOK;
    const bool proofs = Rtc_get(DB_PN(hvdm_damper_proofs), ah) != 0;
    if (r->old_value != 0) {
        Rtc_point(false, DB_PN(hvdm_outside_damper_vo), ah);
        if (proofs) Rtc_point(false, DB_PN(hvdm_outside_damper_vo_proof), ah);
    } else {
        Rtc_point(false, DB_PN(hvdm_outside_damper), ah);
        Rtc_put(0, DB_PN(hvdm_num_of_scheds), ah);
        if (proofs) Rtc_point(false, DB_PN(hvdm_outside_damper_proof), ah);
    }
    const bool analog = r->new_value != 0;
    Rtc_point(true, analog ? DB_PN(hvdm_outside_damper_vo) : DB_PN(hvdm_outside_damper), ah);
    if (proofs) Rtc_point(true, analog ? DB_PN(hvdm_outside_damper_vo_proof) : DB_PN(hvdm_outside_damper_proof), ah);
    return AOK;
}

int Act_hvdm_damper_enabled(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    const bool on = r->new_value != 0;
    if (!on) Rtc_put(0, DB_PN(hvdm_num_of_scheds), ah);
    switch (Rtc_method(ah)) {
    case 4:
    case 5:
        if (!on) Act_put_slot(0, DB_PN(rtc_ro_config), ah, 1);
        break;
    case 2: Act_put_slot(r->new_value == 1 ? 1 : 0, DB_PN(rtc_ro_config), ah, 2); break;
    case 3:
    case 6:
    case 7:
        Rtc_point(on, DB_PN(hvdm_outside_damper), ah);
        Rtc_point(on, DB_PN(hvdm_outside_damper_proof), ah);
        break;
    default:
        if (on) {
            Rtc_point(true, DB_PN(hvdm_outside_damper), ah);
        } else {
            for (int p : {DB_PN(rtc_damper_ctrl_by), DB_PN(hvdm_damper_proofs), DB_PN(hvdm_damper_co2_cntl_enabl),
                          DB_PN(hvdm_damper_econ_cntl_enabl)})
                Rtc_put(0, p, ah);
            Rtc_point(false, DB_PN(hvdm_outside_damper), ah);
            Rtc_point(false, DB_PN(hvdm_outside_damper_vo), ah);
        }
        break;
    }
    return AOK;
}

int Act_hvdm_cntl_mthd(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    const int32_t v = r->new_value;
    if (v == 1) {
        Rtc_put(1, DB_PN(rtc_dmpr_night_mode_sched), ah);
    } else {
        if (Rtc_get(DB_PN(rtc_dmpr_night_mode_sched), ah)) Rtc_put(0, DB_PN(hvdm_num_of_scheds), ah);
        if (v == 2 || v == 3) Target_adjust_off_on_input2(ah);
        if (v == 3) {
            Rtc_put(0, DB_PN(hvdm_co2_override), ah);
            if (!Any_si_of_type(ah, 9)) Set_si_type(ah, 2, 9);
        }
    }
    if (v != 3 && !Rtc_get(DB_PN(hvdm_co2_override), ah)) Release_co2_input(ah);
    return AOK;
}

int Act_hvdm_co2_override(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    if (r->new_value) {
        Target_adjust_off_on_input2(ah);
        if (!Any_si_of_type(ah, 9)) Set_si_type(ah, 2, 9);
    } else {
        Rtc_put(0, DB_PN(rtc_dmpr_cool3_is_co2_out), ah);
        if (Rtc_get(DB_PN(hvdm_cntl_mthd), ah) != 3) Release_co2_input(ah);
    }
    return AOK;
}

int Act_hvdm_damper_proofs(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    Rtc_point(r->new_value != 0, Econ_on_analog(ah) ? DB_PN(hvdm_outside_damper_vo_proof) : DB_PN(hvdm_outside_damper_proof), ah);
    return AOK;
}

int Act_hvdm_econ_cntl_mthd(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    if (r->old_value == 1) {
        Outside_humidity(false, true);
        Odp_update(BP_FREE, DB_PN(hvac_inside_enthalpy), ah);
    }
    if (r->old_value == 2) Outside_dewpoint(false, true);
    if (r->new_value == 1) {
        Act_point(true, DB_PN(hvdh_outside_humidity), 1);
        Odp_update(BP_ALLOCATE, DB_PN(hvac_inside_enthalpy), ah);
    }
    if (r->new_value == 2) Act_point(true, DB_PN(hvdh_outside_dewpoint), 1);
    return AOK;
}

int Act_hvdm_econ_cntl_on_mix_or_sup(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    if (r->new_value == 0) Rtc_point(true, DB_PN(hvdm_mixed_air_snsr), Rtc_unit(r));
    if (r->new_value == 1) Rtc_point(false, DB_PN(hvdm_mixed_air_snsr), Rtc_unit(r));
    return AOK;
}

int Act_hvdm_econ_hum_deadband(Db_store_req* r) {
    if (r->changed != CHG_SAME) Put_tenths(r->new_value, DB_PN(rtc_init_econ_deadband), Rtc_unit(r));
    return AOK;
}
int Act_hvdm_econ_dew_deadband(Db_store_req* r) { return Act_hvdm_econ_hum_deadband(r); }

int Act_hvdm_damper_co2_cntl_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    const int m = Rtc_method(ah);
    if (m != 0 && m != 1) return AOK;
    if (r->new_value)
        Rtc_put(0, DB_PN(hvdm_amb_lockout_enable), ah);
    else
        Rtc_put(3, DB_PN(hvdm_co2_cntl_method), ah);
    return AOK;
}

int Act_hvdm_damper_econ_cntl_enabl(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    const int m = Rtc_method(ah);
    if (m != 0 && m != 1) return AOK;
    if (r->new_value) {
        if (Rtc_get(DB_PN(hvdm_econ_cntl_mthd), ah) == 0) Rtc_put(1, DB_PN(hvdm_econ_cntl_mthd), ah);
        const int32_t econ = Rtc_get(DB_PN(hvdm_econ_cntl_mthd), ah);
        if (econ == 0 || econ == 1) Act_point(true, DB_PN(hvdh_outside_humidity), 1);
        if (econ == 2) Act_point(true, DB_PN(hvdh_outside_dewpoint), 1);
        if (!Rtc_get(DB_PN(hvdm_econ_cntl_on_mix_or_sup), ah)) Rtc_point(true, DB_PN(hvdm_mixed_air_snsr), ah);
    } else {
        const int32_t econ = Rtc_get(DB_PN(hvdm_econ_cntl_mthd), ah);
        if (econ == 1) Outside_humidity(false, false);
        if (econ == 2) Outside_dewpoint(false, false);
        Rtc_point(false, DB_PN(hvdm_mixed_air_snsr), ah);
    }
    return AOK;
}

int Act_rtc_dmpr_cool3_is_co2_out(Db_store_req* r) {
    if (r->changed != CHG_SAME) Act_put_slot(r->new_value != 0, DB_PN(rtc_ro_config), Rtc_unit(r), 5);
    return AOK;
}

int Act_rtc_dmpr_use_night_mode(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    const int ah = Rtc_unit(r);
    Act_put_slot(r->new_value != 0, DB_PN(rtc_ro_config), ah, 8);
    if (r->new_value == 0) {
        Rtc_put(0, DB_PN(rtc_dmpr_night_mode_temp_ovrd), ah);
        Rtc_put(1, DB_PN(rtc_dmpr_night_mode_sched), ah);
        if (Rtc_get(DB_PN(hvdm_cntl_mthd), ah) != 1) Rtc_put(0, DB_PN(hvdm_num_of_scheds), ah);
    }
    return AOK;
}

int Act_rtc_dmpr_night_mode_sched(Db_store_req* r) {
    if (r->changed != CHG_SAME && r->new_value == 1 && Rtc_get(DB_PN(hvdm_cntl_mthd), Rtc_unit(r)) != 1)
        Rtc_put(0, DB_PN(hvdm_num_of_scheds), Rtc_unit(r));
    return AOK;
}

int Act_hvdm_num_of_scheds(Db_store_req* r) {
    if (r->changed == CHG_SAME) return AOK;
    return Rtc_sched_range_update(r, DB_PN(rtc_init_damp_sched), Damper_block);
}
int Act_hvdm_sched_type(Db_store_req* r) { return Sched_type(r, DB_PN(rtc_init_damp_sched), Damper_block); }
int Act_hvdm_sched_on_time(Db_store_req* r) { return Sched_time(r, DB_PN(rtc_init_damp_sched), Damper_block); }
int Act_hvdm_sched_off_time(Db_store_req* r) { return Sched_time(r, DB_PN(rtc_init_damp_sched), Damper_block); }
int Act_hvdm_sched_days(Db_store_req* r) { return Record_byte(r, DB_PN(rtc_init_damp_sched), 4); }
int Act_hvdm_sched_hdays(Db_store_req* r) { return Record_byte(r, DB_PN(rtc_init_damp_sched), 5); }
