// Put functions of the HVAC, rooftop-controller and energy-meter screens that check or shape a
// value before it is stored: stage counts and limits of a rooftop controller, its sensor-input
// types and states, damper lockout bits, HVAC sensor counts, the fan lockout, the meter used for
// demand limiting and the energy meter's day-log view.
#include "Database/DB.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-INT.h"
#include "control/CONTROL.h"
#include "kernel/KERNEL.h"

namespace {

Mmi_value_reg& R() { return Mmi_value_register; }
Variable_field& F() { return *global_v_fld; }
int32_t V(int pnum) { return Db_getval(pnum, DIMLIST, cur_dim); }
int Unit() { return cur_dim[DK_AH]; }
int32_t Value() { return R().value.integer; }
void Set_value(int32_t v) { R().value.integer = v; }
// The generic writers, through their display codes.
void Put_mmi_fld() { Run_put_code(6533); }
void Save_and_force() { Run_put_code(6535); }
void Put_mmi_fld_ignoring_override() { Run_put_code(6641); }

// ---- Rooftop controllers -------------------------------------------------------------------------
void Aux_heat_save_num_stages() {
  if (Value() == 0) Set_value(1);
  Save_and_force();
}
void Aux_heat_save_low_fire_pos() {
  float min_open = 0;
  Db_getf(&min_open, hvht_gas_valve_min_open, DIMLIST, cur_dim);
  double v = (R().flags & 0xFF00) == 0x200 ? R().value.real : double(Value());
  if (v < min_open) Raise_refresh(4);
  else Put_mmi_fld();
}
// A third stage is the CO2 output (cooling) or the night mode (heating) when those are on.
void Put_rtc_stages() {
  int v = Value();
  int third_taken = F().p == hvcl_num_of_cool_stages ? V(rtc_dmpr_cool3_is_co2_out) : V(rtc_dmpr_use_night_mode);
  if (v <= 2 || (v == 3 && third_taken == 0)) Save_and_force();
  else Raise_refresh(4);
}
// Sensor-input types: the setpoint-adjust type stays, CO2 only on input 2, and one input a type.
void Save_RTC_SI_type_cfg() {
  int input = F().o, t = Value();
  int pnum = Si_type_cfg_pnum(input);
  bool refused = pnum == 0 || Db_getval(pnum, Unit()) == 11 || t == 11 || (t == 9 && input != 2);
  for (int other = 1; other <= 8 && !refused && t != 0; ++other)
    if (other != input && Db_getval(Si_type_cfg_pnum(other), Unit()) == t) refused = true;
  if (refused) {
    Raise_refresh(4);
    return;
  }
  Gl_putval(0, rtc_si_config, Unit(), input);
  Put_mmi_fld_ignoring_override();
}
void Save_RTC_SI_config_state() {
  int pnum = Si_type_cfg_pnum(F().o);
  if (Value() == 0 || (pnum && Db_getval(pnum, Unit()) != 0)) Put_mmi_fld();
  Raise_refresh(4);
}
void Set_rtc_damper_lockout() {
  int o = F().o;
  int bit = o == 1 ? 1 : o == 2 ? 2 : o == 3 ? 4 : 8;
  int mask = Db_getval(F().p, DIMLIST, cur_dim);
  mask = Value() >= 1 ? (mask | bit) : (mask & ~bit);
  Gl_putval(mask, F().p, DIMLIST, cur_dim);
  Raise_refresh(4);
}
void Save_RTC_dmpr_ctrl() {
  if (!(Value() != 0 && V(rtc_temp_cntl) != 0)) Put_mmi_fld();
  Raise_refresh(4);
}
void Save_RTC_dehumid_type() {
  if (!(Value() == 1 && V(hvcl_num_of_cool_stages) == 0)) Put_mmi_fld();
  Raise_refresh(4);
}
// The targets of outside-air pre-conditioning coils (the last stages) are their enable
// temperatures.
void Put_cool_target() {
  int n = V(hvcl_num_of_cool_stages), c = V(hvcl_num_precond_coils), o = F().o;
  if (c > 0 && o > n - c) {
    int k = c - (n - o);
    double v = (R().flags & 0xFF00) == 0x200 ? R().value.real : double(Value());
    if (k == 1) Put_display_float(v, hvcl_precond1_enable_tmp, DIMLIST, cur_dim);
    else if (k == 2) Put_display_float(v, hvcl_precond2_enable_tmp, DIMLIST, cur_dim);
    return;
  }
  Put_mmi_fld();
}

// ---- HVAC sensor counts, fan lockout, heat lockout -----------------------------------------------
constexpr int MAX_SENSORS = 45;
void Put_count(int pnum, int limit) {
  if (Value() > limit) return;
  Gl_putval(Value(), pnum, DIMLIST, cur_dim);
  Raise_refresh(4);
}
void Put_num_of_humidity_sensors() { Put_count(hvac_num_humi_sensors, MAX_SENSORS - V(hvac_num_dept_sensors)); }
void Put_num_of_dewpoint_sensors() { Put_count(hvac_num_dept_sensors, MAX_SENSORS - V(hvac_num_humi_sensors)); }
void Put_num_of_co2_sensors() { Put_count(hvac_num_co2_sensors, MAX_SENSORS); }
void Clear_fan_lockout() {
  Gl_putval(2, hvac_fan_status, DIMLIST, cur_dim);
  Raise_refresh(4);
}
void Put_RTC_heat_lockout() {
  double x = (R().flags & 0xFF00) == 0x200 ? R().value.real : double(Value());
  if (x > 0 && x <= 100) Put_mmi_fld();
}

// Fan monitoring: with paired condenser fans, or for any choice but 1, the value is stored as it
// is; otherwise choice 1 is stored as 2 and the screen redrawn.
void Put_fan_monitoring() {
  if (Db_getval(rfcd_air_paired_fans, DIMLIST, cur_dim) != 0 || Value() != 1) {
    Put_mmi_fld_ignoring_override();
    return;
  }
  Set_value(2);
  Save_and_force();
}

// ---- Energy meters -------------------------------------------------------------------------------
int Meter() { return cur_dim[DK_EM]; }
// Shows the day-log statistics of the meter for a new range of day numbers.
void Show_days(uint32_t first, uint32_t last) {
  Emon_log_stats(Meter(), first, last);
  Raise_refresh(4);
}
void DecEmonWeek() {
  uint32_t d = Emon_log_stat(8);
  if (d >= 7) Show_days(d - 7, d - 1);
}
void IncEmonWeek() {
  uint32_t d = Emon_log_stat(9);
  if (d <= 65528) Show_days(d + 1, d + 7);
}
void DecEmonDay() {
  uint32_t d = Emon_log_stat(8);
  if (d != 0) Show_days(d - 1, d - 1);
}
void IncEmonDay() {
  uint32_t d = Emon_log_stat(9);
  if (d != 65535) Show_days(d + 1, d + 1);
}
void DecEmonDayBig() {
  uint32_t d = Emon_log_stat(8);
  if (d >= 28) Show_days(d - 28, d - 28);
}
void IncEmonDayBig() {
  uint32_t d = Emon_log_stat(9);
  if (d <= 65507) Show_days(d + 28, d + 28);
}
// Day numbers (days since 1 January 1970) and civil dates.
int32_t Days_from_civil(int y, int m, int d) {
  y -= m <= 2;
  int era = (y >= 0 ? y : y - 399) / 400;
  int yoe = y - era * 400;
  int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
void Civil_from_days(int32_t z, int* y, int* m, int* d) {
  z += 719468;
  int era = (z >= 0 ? z : z - 146096) / 146097;
  int doe = z - era * 146097;
  int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp + (mp < 10 ? 3 : -9);
  *y = yoe + era * 400 + (*m <= 2);
}
int Days_in_month(int y, int m) {
  return Days_from_civil(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1) - Days_from_civil(y, m, 1);
}
// The same day of another month (the month's last day when it is shorter).
int32_t Shift_month(int32_t day, int months) {
  int y, m, d;
  Civil_from_days(day, &y, &m, &d);
  m += months;
  while (m < 1) m += 12, --y;
  while (m > 12) m -= 12, ++y;
  int last = Days_in_month(y, m);
  return Days_from_civil(y, m, d > last ? last : d);
}
void DecEmonMonth() {
  uint32_t d = Emon_log_stat(8);
  int32_t from = Shift_month(int32_t(d), -1);
  if (from < 0 || d == 0) return;
  Show_days(uint32_t(from), d - 1);
}
void IncEmonMonth() {
  uint32_t d = Emon_log_stat(9);
  int32_t to = Shift_month(int32_t(d), 1) - 1;
  if (to < int32_t(d + 1) || to > 65535) return;
  Show_days(d + 1, uint32_t(to));
}
void Do_emon_hist_clear() {
  if (Value() == 0) return;
  Emon_log_clear(Meter());
  Emon_log_stats(Meter(), Emon_log_stat(8), Emon_log_stat(9));
  Raise_refresh(4);
}
void Put_emon_selected_for_demand() {
  if (Value() != 0) Set_value(Meter());
  Save_and_force();
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6699, Aux_heat_save_num_stages), MMI_ROW(6700, Aux_heat_save_low_fire_pos), MMI_ROW(6696, Put_rtc_stages),
    MMI_ROW(6714, Save_RTC_SI_type_cfg), MMI_ROW(6715, Save_RTC_SI_config_state), MMI_ROW(6713, Set_rtc_damper_lockout),
    MMI_ROW(6712, Save_RTC_dmpr_ctrl), MMI_ROW(6711, Save_RTC_dehumid_type), MMI_ROW(6695, Put_cool_target),
    MMI_ROW(6742, Put_num_of_humidity_sensors), MMI_ROW(6743, Put_num_of_dewpoint_sensors),
    MMI_ROW(6744, Put_num_of_co2_sensors), MMI_ROW(6820, Clear_fan_lockout), MMI_ROW(6749, Put_fan_monitoring), MMI_ROW(6824, Put_RTC_heat_lockout), MMI_ROW(6677, DecEmonMonth),
    MMI_ROW(6676, IncEmonMonth), MMI_ROW(6679, DecEmonWeek), MMI_ROW(6678, IncEmonWeek), MMI_ROW(6682, DecEmonDay),
    MMI_ROW(6680, IncEmonDay), MMI_ROW(6683, DecEmonDayBig), MMI_ROW(6681, IncEmonDayBig),
    MMI_ROW(6684, Do_emon_hist_clear), MMI_ROW(6694, Put_emon_selected_for_demand),
};
}  // namespace

const Mmi_code_rows Puf_hvac_rows = {rows, sizeof rows / sizeof rows[0]};
