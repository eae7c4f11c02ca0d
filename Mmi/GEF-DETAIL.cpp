// Get functions of detail fields on the leak-detector, meter, condenser, compressor and lighting
// screens: shunt relays and their names, a circuit's leak detector, power factor and scaled meter
// values, the condenser's averaging sensors, compressor capacity, fan target modes, the
// water-cooled condenser's pump, auto-defrost schedule errors, dimmer limits in volts, lighting
// timeouts, the software alarm suspension and a user's authorization code.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"
#include "Mmi/MMI-VALREG.h"

namespace {

// Values of anlg_value_type that change how Get_dimmer_limit turns a percentage into volts; other
// types get the plain 0 to 10 V scale.
constexpr int VTYPE_REVERSED_10V = 92, VTYPE_5V = 93;
// The zone states for which Get_lighting_timeout has a countdown; in other states it shows zero
// time.
constexpr int ZONE_TIMED_ON = 9, ZONE_OVERRIDE_ON = 4, ZONE_SHUTDOWN = 14;

using mmi_valreg::R;
using mmi_valreg::Text;
using mmi_valreg::Set_int;
using mmi_field::F;
// Reads the parameter at the whole current screen context, so the result follows whatever unit the
// user has selected in cur_dim.
int32_t At_context(int pnum) { return Db_getval(pnum, DIMLIST, cur_dim); }
const char* Unit_text(int unit) { return Get_list_phrase(LIS_UNITS, unit); }

// ---- Leak detectors -------------------------------------------------------------------------------
void Get_shunt_relay_status() {
  // The field's offset counts from 0 but the relay index from 1, hence the + 1. The stored value
  // is itself a point index, and 0 means no relay is assigned, so the status then shows 0 without
  // a point being read.
  int relay = Db_getval(glob_leak_shunt_relay, cur_dim[DK_LEAK], F().o + 1);
  Mmi_set_whole(R(), relay ? Db_getval(digi_current_value, BPINDEX, relay) : 0);
}
void Get_leak_relay_name() {
  // The parameter comes from the field, not from a constant here, so one get function can name the
  // relays of several parameters.
  int relay = Db_getval(F().p, cur_dim[DK_LEAK], F().o + 1);
  char name[DB_REQ_TEXT] = "";
  if (relay) Db_gets(name, digi_name, BPINDEX, relay);
  Text(name);
}
void Get_circuit_leak() {
  int v = At_context(F().p);
  char name[DB_REQ_TEXT] = "";
  if (v) Db_gets(name, glob_leak_name, v);
  // The result carries the detector's number as well as its name; with no detector the number is 0
  // and the text is the "none" phrase.
  Set_int(v);
  Copy_text(R().text, v ? name : Get_phrase(FPH_None), MMI_TEXT_SIZE - 1);
}

// ---- Meters -------------------------------------------------------------------------------------------
void Get_WNP_power_factor() {
  // The power factor is stored in hundredths: 95 becomes 0.95 and shows as 0.950.
  double v = Db_getval(emon_wnp_pfavg, cur_dim[DK_EM]) / 100.0;
  Mmi_set_real(R(), v);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%5.3f", v);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_Meter_value_D1000() {
  // The field's offset picks an entry of the parameter list, and that entry is the index of the
  // value to read on the meter's node.
  int j = Db_getval(octl_generic_param_list, F().o);
  Bdpt bp;
  // A failed address read or a kind of 255 gives node 0, which makes the value below 0 instead of
  // reading a point.
  int node = Db_get_bdpt(&bp, emgn_addr, cur_dim[DK_EM]) == AOK && bp.kind != 255 ? bp.bpidx : 0;
  // Values are held in thousandths, so 12345 shows as 12.345.
  double v = node && j ? Db_getval(octl_generic_value, BPINDEX, node, j) / 1000.0 : 0;
  Mmi_set_real(R(), v);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%7.3f", v);
  Mmi_set_kind(R(), MMI_TEXT);
}

// ---- Condenser averaging sensors ---------------------------------------------------------------------
bool Avg_by_temperature() { return Db_getval(rfcd_avg_cond_type, cur_dim[DK_RK], F().o) == 1; }
int Avg_sensor() {
  return Db_getval(Avg_by_temperature() ? rfcd_avg_cond_temp : rfcd_avg_cond_pres, cur_dim[DK_RK], F().o);
}
void Condenser_avg_sensor_name() {
  char name[DB_REQ_TEXT] = "";
  if (int p = Avg_sensor()) Db_gets(name, anlg_name, BPINDEX, p);
  Text(name);
}
// The sensor's reading in the user's temperature or pressure unit, with that unit's text.
void Condenser_avg_sensor_val() {
  int p = Avg_sensor();
  bool temp = Avg_by_temperature();
  float v = p ? Db_getfval(anlg_current_value, BPINDEX, p) : 0;
  v = Unit_cnvrt_out(v, temp ? DT_F2DEGF : DT_F2PSI);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%5.1f %s", v,
                Unit_text(Db_getval(temp ? syst_mmiunits_temp : syst_mmiunits_pres)));
  Mmi_set_kind(R(), MMI_TEXT);
}
void Condenser_avg_sensor_excluded() {
  // Exclusion is tested first, so it wins over both the blank and the converted temperature.
  if (Eval_cond_code(VIF_Cond_avg_sensor_excluded)) return Text(Get_phrase(FPH_Excluded));
  // Only type 0 goes on to the conversion below, which needs a pressure; Avg_sensor then reads
  // from the pressure list.
  if (Db_getval(rfcd_avg_cond_type, cur_dim[DK_RK], F().o) != 0) return Text(" ");
  int p = Avg_sensor();
  float psig = p ? Db_getfval(anlg_current_value, BPINDEX, p) : 0;
  // The pressure is turned into the matching temperature of this rack's refrigerant, then into the
  // user's unit.
  float t = Unit_cnvrt_out(Refrig_pres_to_temp(Db_getval(refr_refrigerant, cur_dim[DK_RK]), psig), DT_F2DEGF);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%5.1f %s", t, Unit_text(Db_getval(syst_mmiunits_temp)));
  Mmi_set_kind(R(), MMI_TEXT);
}

// ---- Compressors and fans -------------------------------------------------------------------------------
void Compressor_cap_info() {
  int sg = cur_dim[DK_SG], cp = cur_dim[DK_CP];
  char text[96];
  int n = std::snprintf(text, sizeof text, "%0.1f%s ", double(Db_getfval(rfcp_btus, sg, cp)),
                        Get_list_phrase(LIS_CAPACITY_TYPE, Db_getval(rfsg_capacity_type, sg)));
  int unloaders = Db_getval(rfcp_num_of_unld, sg, cp);
  if (unloaders > 0) {
    n += std::snprintf(text + n, sizeof text - size_t(n), "( %s ", Get_phrase(FPH_Unloaders));
    // snprintf returns the length it needed, even when it cut the text, so n can run past the
    // buffer. Testing n before each append keeps the remaining size from wrapping round to a huge
    // unsigned number. At most four unloaders are listed.
    for (int u = 1; u <= unloaders && u <= 4 && n < int(sizeof text); ++u)
      n += std::snprintf(text + n, sizeof text - size_t(n), "%d%% ", int(Db_getval(rfcp_unld_pct, sg, cp, u)));
    if (n < int(sizeof text)) std::snprintf(text + n, sizeof text - size_t(n), ")");
  }
  Text(text);
}

// Mode 1 shows 1; 3 shows 2; 2 shows 2 and is stored as 3 from now on.
void Target_mode(int pnum) {
  int mode = At_context(pnum);
  // A mode other than 1, 2 or 3 leaves the result as it was.
  if (mode == 1) Mmi_set_whole(R(), 1);
  if (mode == 3) Mmi_set_whole(R(), 2);
  if (mode == 2) {
    Mmi_set_whole(R(), 2);
    // This get function writes to the database: merely showing the field converts the mode. The
    // next read finds 3 and still shows 2.
    Gl_putval(3, pnum, DIMLIST, cur_dim);
  }
}
void Get_non_inv_cond_target_ctrl() { Target_mode(rfcd_target_mode); }
void Get_non_inv_ehfan_target_ctrl() { Target_mode(rffn_target_mode); }

void Get_sat_evap_2_speed_target() {
  double v = Db_getfval(rfcd_target_temp, DIMLIST, cur_dim);
  // The second fan stage aims higher by the staging difference: a target of 70 with a difference
  // of 5 shows 75.
  if (cur_dim[DK_FN] == 2) v += Db_getfval(rfcd_staging_diff, DIMLIST, cur_dim);
  Mmi_set_real(R(), v);
}

// The pump's switch state 2 or 3 redraws the screen when it comes or goes.
uint8_t wcc_pump_switched = 0;
void Get_WCC_pump_status() {
  Run_get_code(GEF_Get_mmi_fld);
  int state = At_context(rfcd_wcc_pump_switch_state);
  uint8_t now = state == 2 || state == 3;
  // The flag outlives the call, so only a change asks for extra refreshes; going from 2 to 3 does
  // not. It is shared by all contexts, so moving to a unit in the other condition also counts as a
  // change.
  if (now != wcc_pump_switched) {
    wcc_pump_switched = now;
    extra_refresh = 5;
  }
}

void Get_carrier_status() {
  Run_get_code(GEF_Get_mmi_fld_ignoring_override);
  int o = F().o;
  // Fields outside offsets 1 to 12 keep what the standard get code produced.
  if (o < 1 || o > 12) return;
  double v = Mmi_number(R());
  // Readings from 3276 up are shown as not available rather than as a number.
  if (v >= 3276) Text(Get_phrase(FPH_N_A_2366));
  else {
    std::snprintf(R().text, MMI_TEXT_SIZE, "%5.1f", v);
    Mmi_set_kind(R(), MMI_TEXT);
  }
}

void Get_auto_defrost_sched_error() {
  int e = At_context(rfct_defr_auto_error);
  Text(Get_phrase(e == 1 ? FPH_Exceeded_concurrent_defrost_li : e == 2 ? FPH_Failed_to_auto_configure_circu : FPH_BLANK));
}

// ---- Lighting --------------------------------------------------------------------------------------------
// The dimmer's limit in volts of the zone's dimmer output.
void Get_dimmer_limit() {
  int zone = cur_dim[DK_LZ], o = F().o;
  // Offset 2 selects the nsb maximum, 1 the normal maximum, and any other offset the minimum.
  double pct = Db_getval(o == 2 ? lite_dimr_max_out_in_nsb : o == 1 ? lite_dimmer_max_output : lite_dimmer_min_output, zone);
  int out = Db_getval(lite_dimmer, zone);
  int type = out ? Db_getval(anlg_value_type, BPINDEX, out) : 0;
  // A limit of 80 percent gives 2.0 V on a reversed output, 4.0 V on a 5 V output and 8.0 V
  // otherwise. A zone with no dimmer output has type 0 and takes the last case.
  double volts = type == VTYPE_REVERSED_10V ? 10 - pct / 10 : type == VTYPE_5V ? pct * 5 / 100 : pct / 10;
  Mmi_set_real(R(), volts);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%0.1f", volts);
  Mmi_set_kind(R(), MMI_TEXT);
}

void Get_lighting_timeout() {
  int zone = cur_dim[DK_LZ];
  int status = Db_getval(lite_zone_status, zone);
  int32_t s = status == ZONE_TIMED_ON    ? Db_getval(lite_timed_on_stop, zone) - Db_getval(syst_current_tot_sec)
              : status == ZONE_OVERRIDE_ON ? Lite_zone_countdown(zone, 0)
              : status == ZONE_SHUTDOWN    ? Lite_zone_countdown(zone, 1)
                                           : 0;
  // A stop time already past would give a negative count, so it shows as 00:00:00.
  if (s < 0) s = 0;
  // 3725 seconds show as 01:02:05; hours are not wrapped at a day, so 90000 seconds show as
  // 25:00:00.
  std::snprintf(R().text, MMI_TEXT_SIZE, "%02d:%02d:%02d", int(s / 3600), int(s % 3600 / 60), int(s % 60));
  Mmi_set_kind(R(), MMI_TEXT);
}

// ---- Alarms and users ------------------------------------------------------------------------------------
void Get_software_alarm_suspension() {
  Run_get_code(GEF_Get_mmi_fld);
  int32_t v = Mmi_whole(R());
  // The stored values 1 and 3 both show as 1, and everything else as 0; the database is left
  // unchanged.
  Mmi_set_whole(R(), v == 1 || v == 3);
}

// A user's authorization code is a secret: the field shows that one is set, never its digits, and an
// edit starts from an empty entry.
void Get_auth_code() {
  int o = F().o;
  // An offset outside 1 to 7 reads no code and shows as empty, just like a stored code of 0.
  int32_t code = o >= 1 && o <= 7 ? Db_getval(syst_auth_codes, o) : 0;
  Set_int(0);
  Text(code ? "*****" : "");
}

// Ties each get code number to its function. The functions are local to this file, so a new one
// can be reached by number only after it gets a row here. The rows are not in numeric order.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(6314, Get_shunt_relay_status),        MMI_ROW(6315, Get_leak_relay_name),
    MMI_ROW(6316, Get_circuit_leak),              MMI_ROW(6331, Get_WNP_power_factor),
    MMI_ROW(6332, Get_Meter_value_D1000),         MMI_ROW(6329, Condenser_avg_sensor_name),
    MMI_ROW(6330, Condenser_avg_sensor_val),      MMI_ROW(6333, Condenser_avg_sensor_excluded),
    MMI_ROW(6334, Compressor_cap_info),           MMI_ROW(6311, Get_non_inv_cond_target_ctrl),
    MMI_ROW(6312, Get_non_inv_ehfan_target_ctrl), MMI_ROW(6347, Get_sat_evap_2_speed_target),
    MMI_ROW(6350, Get_WCC_pump_status),           MMI_ROW(6346, Get_carrier_status),
    MMI_ROW(6336, Get_auto_defrost_sched_error),  MMI_ROW(6335, Get_dimmer_limit),
    MMI_ROW(6342, Get_lighting_timeout),          MMI_ROW(6343, Get_software_alarm_suspension),
    MMI_ROW(6313, Get_auth_code),
};

}  // namespace

// The count is taken from the array, so added rows are included without further change.
const Mmi_code_rows Gef_detail_rows = {rows, sizeof rows / sizeof rows[0]};
