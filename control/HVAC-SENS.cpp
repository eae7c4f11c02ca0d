// HVAC sensor combination (lowest, highest, average or one sensor of a set), the control
// temperatures with their return-air fallback, the high-supply lockout, enthalpies and the SC4
// dew points.
#include "alarms/ALARMS.h"
#include "control/HVAC-PRIV.h"

namespace {
// Per-sensor alarms of the sets that have them.
void Zone_alarms(int sensor, float v) {
  Alarm_check_value(56, Hvac_unit, sensor, 0, v);
  Alarm_check_value(55, Hvac_unit, sensor, 0, v);
}
void Supply_alarms(int sensor, float v) {
  Alarm_check_value(60, Hvac_unit, sensor, 0, v);
  Hvac_high_supply = uint8_t(Hvac_high_supply_check(v));
}
// CO2 alarms are keyed by sensor alone; the zone and supply alarms are keyed by unit as well.
void Co2_alarms(int sensor, float v) { Alarm_check_value(254, sensor, 0, 0, v); }

// The sensor at the current HS entry: valid when a point is named and its error flag is clear.
bool Sensor(int selector, float* v) {
  // The error flag is read before the value, so a point that cannot be read and a point in error
  // are both rejected and v keeps what the caller put in it.
  uint8_t err = 0;
  if (!Db_cgetb(&err, anlg_value_error, selector, DIMLIST, Hvac_dims) || err) return false;
  return Db_cgetf(v, anlg_current_value, selector, DIMLIST, Hvac_dims) != 0;
}
}  // namespace

// Combines sensors 1 to count of the point set named by selector and writes the result to the
// parameter named by writes. Method 0 takes the lowest, 1 the highest, 2 the average, and 3 or
// more picks one sensor. Returns 1 with the stored value in out, or 0 with out untouched.
// Hvac_dims must already name the unit; its DK_HS entry is changed here and not restored.
int Hvac_combine(int count, int method, int selector, int writes, float* out,
                 void (*per_sensor)(int sensor, float value)) {
  if (count <= 0) return 0;
  // With one sensor there is nothing to combine, so the configured method is ignored and sensor 1
  // is used.
  if (count == 1) method = 3;
  if (method >= 3) {
    // Method 3 means sensor 1, so method 5 gives j = 3. A failure in this branch writes nothing to
    // the database.
    const int j = method - 2;
    if (j > HVAC_SENSORS) return 0;
    Hvac_dims[DK_HS] = j;
    float v = 0;
    if (!Sensor(selector, &v)) return 0;
    if (per_sensor) per_sensor(j, v);
    Hputf(writes, v);
    *out = Hf(writes);
    return 1;
  }
  // The seeds lie far outside the expected readings, so the first valid sensor replaces them: with
  // readings 71 and 68, method 0 goes from 800 to 71 to 68.
  float acc = method == 0 ? 800.0f : method == 1 ? -800.0f : 0.0f;
  int valid = 0;
  for (int j = 1; j <= count && j <= HVAC_SENSORS; ++j) {
    Hvac_dims[DK_HS] = j;
    float v = 0;
    if (!Sensor(selector, &v)) continue;
    ++valid;
    if (method == 0 && v < acc) acc = v;
    if (method == 1 && v > acc) acc = v;
    if (method == 2) acc += v;
    // The callback gets each valid reading before it is merged, so one extreme sensor still raises
    // its alarm when an average would hide it.
    if (per_sensor) per_sensor(j, v);
  }
  // The divisor is the number of valid sensors, not count: 70 and 74 with a third sensor in error
  // give 144 / 2 = 72. The 1 avoids a division by zero.
  if (method == 2) acc /= float(valid ? valid : 1);
  Hputf(writes, acc);
  if (!valid) return 0;
  *out = Hf(writes);
  return 1;
}

int Hvac_calc_zone_temp(float* out, int cooling) {
  return Hvac_combine(Hv(hvac_num_zone_sensors),
                      Hv(cooling ? hvac_cool_cntl_method : hvac_heat_cntl_method), hvac_zone_temp,
                      cooling ? hvac_calc_cool_temp : hvac_calc_heat_temp, out, Zone_alarms);
}
int Hvac_calc_return_temp(float* out) {
  return Hvac_combine(Hv(hvac_num_retn_sensors), Hv(hvac_retn_cntl_method), hvac_return_air_snsr,
                      hvac_calc_retn_temp, out, nullptr);
}
int Hvac_calc_supply_temp(float* out) {
  // Cleared first because Supply_alarms runs only for valid sensors; otherwise an earlier lockout,
  // or that of another unit, would remain when no sensor reads.
  Hvac_high_supply = 0;
  return Hvac_combine(Hv(hvac_num_supp_sensors), Hv(hvac_supp_cntl_method), hvac_supply_air_snsr,
                      hvac_calc_supp_temp, out, Supply_alarms);
}
// Chooses the sensor set, count and method from hvdh_cntl_mthd, but each choice ends in the same
// parameter, hvac_calc_humidity. In case 4 that parameter therefore holds a dew point.
int Hvac_calc_humidity(float* out) {
  int method, count, sensors;
  switch (Hv(hvdh_cntl_mthd)) {
    case 1:
      method = Hv(hvac_calc_dept_use_humi_sens), count = Hv(hvac_num_humi_sensors);
      sensors = glob_inside_humidity;
      break;
    case 2:
      method = Hv(hvac_humi_cntl_method), count = Hv(hvac_num_dept_sensors);
      sensors = glob_inside_humidity;
      break;
    case 3:
      method = 3, count = 1, sensors = hvdh_outside_humidity;
      break;
    case 4:
      method = 3, count = 1, sensors = hvdh_outside_dewpoint;
      break;
    default:
      method = Hv(hvac_humi_cntl_method), count = Hv(hvac_num_humi_sensors);
      sensors = glob_inside_humidity;
      break;
  }
  return Hvac_combine(count, method, sensors, hvac_calc_humidity, out, nullptr);
}
// Uses the zone sensors with the damper's own method and result parameter. No callback is passed,
// so this call does not evaluate the zone alarms again.
int Hvac_calc_damper_temp(float* out) {
  return Hvac_combine(Hv(hvac_num_zone_sensors), Hv(hvdm_temp_cntl_method), hvac_zone_temp,
                      hvdm_calc_zone_temp, out, nullptr);
}
int Hvac_calc_damper_humidity(float* out) {
  return Hvac_combine(Hv(hvac_num_humi_sensors), Hv(hvdm_humi_cntl_method), glob_inside_humidity,
                      hvdm_calc_humidity, out, nullptr);
}
int Hvac_calc_inside_co2(float* out) {
  return Hvac_combine(Hv(hvac_num_co2_sensors), Hv(hvdm_co2_cntl_method), hvdm_inside_co2,
                      hvdm_calc_inside_co2, out, Co2_alarms);
}

// Compares in whole tenths of a degree with a hysteresis band. With a set point of 120.0 and a
// deadband of 5.0, sp is 1200 and half is 25: the result turns 1 above 122.5 and, while the heat
// status is 13, stays 1 down to 117.5.
int Hvac_high_supply_check(float t) {
  const int v = int(t * 10.0f);
  // hvac_heat_status is kept per stage, so the read below needs a stage entry; 0 becomes stage 1.
  if (Hvac_dims[DK_AHHRS] == 0) Hvac_dims[DK_AHHRS] = 1;
  if (!Hv(hvac_high_supply_lockout)) return 0;
  // Stored tenths of the set point and the deadband.
  const int sp = int(Hf(hvac_high_supply_setpoint) * 10.0f + (Hf(hvac_high_supply_setpoint) < 0 ? -0.5f : 0.5f));
  const int db = int(Hf(hvac_high_supply_deadband) * 10.0f + 0.5f);
  const int half = db / 2;
  if (Hv(hvac_heat_status) == 13) return v >= sp - half ? 1 : 0;
  return v > sp + half ? 1 : 0;
}

// Tries the zone sensors, then the return air. The source code is 2 for zone, 1 for return air and
// 0 for neither, and is stored beside the temperature.
int Hvac_control_temp(float* out, int cooling) {
  int source = 0;
  float v = 0;
  if (Hvac_calc_zone_temp(&v, cooling)) {
    source = 2;
  } else if (Hvac_calc_return_temp(&v)) {
    source = 1;
    if (!cooling) Hput(hvac_calc_heat_cntl, 1);
  }
  const int dest = cooling ? hvac_calc_cool_temp : hvac_calc_heat_temp;
  if (source) {
    *out = v;
    // The return-air calculation stored its result in hvac_calc_retn_temp, so the fallback value
    // has to be copied to the control temperature here.
    Gl_putf(&v, dest, DIMLIST, Hvac_dims);
  } else {
    // With no source the control temperature is set to 0 and out is left alone, so callers must
    // test the return value.
    const float zero = 0.0f;
    Gl_putf(&zero, dest, DIMLIST, Hvac_dims);
    if (!cooling) Hput(hvac_calc_heat_cntl, 0);
  }
  if (cooling)
    Hput(hvac_calc_cool_cntl, source);
  else if (source == 2)
    Hput(hvac_calc_heat_cntl, 2);
  return source != 0;
}

// Enthalpy of moist air in Btu per pound of dry air, from degrees Fahrenheit and percent humidity.
// The polynomial gives the saturation pressure in psi, and w is the humidity ratio at 14.7 psi.
// For 75 degrees and 50 percent, p is about 0.430, w about 0.0092 and the result about 28.2.
// Inputs outside the accepted range give 0.
float Enthalpy_f(float t, float rh) {
  if (t < 30.0f || t > 140.0f || rh < 0.0f) return 0.0f;
  const float phi = rh / 100.0f;
  const float p = 0.07784305f - 0.003147887f * t + 0.000135552f * t * t -
                  1.138045e-06f * t * t * t + 9.67433e-09f * t * t * t * t;
  const float w = 0.622f * phi * p / (14.7f - phi * p);
  return 0.241f * t + w * (1061.0f + 0.444f * t);
}

// The inside, outside and CO2 parts are independent: a failed part makes the result 0, but the
// others are still calculated and stored.
int Hvac_calc_enthalpy() {
  int result = 1;
  float t = 0, rh = 0;
  if (Hvac_calc_damper_temp(&t) && Hvac_calc_damper_humidity(&rh))
    Hputf(hvac_inside_enthalpy, Enthalpy_f(t, rh));
  else
    result = 0;
  float oat = 0, orh = 0;
  if (Db_agetf(&oat, anlg_current_value, glob_outside_air_temp) &&
      Db_agetf(&orh, anlg_current_value, hvdh_outside_humidity, DIMLIST, Hvac_dims))
    Gl_putfval(Enthalpy_f(oat, orh), hvac_outside_enthalpy, 1);
  else
    result = 0;
  float co2 = 0;
  // Called for its effects, the stored CO2 value and the sensor alarms; the value itself is not
  // used here.
  if (!Hvac_calc_inside_co2(&co2)) result = 0;
  return result;
}

void Hvac_calc_sc4_dewpoints() {
  if (Hvac_type() != 3) return;
  float t = 0, rh = 0;
  // A dew point whose inputs do not read is not written (it would have no meaning).
  if (Hvac_calc_zone_temp(&t, 1) && Hvac_calc_humidity(&rh))
    Hputf(hvac_calc_dewpoint_zone, Dewpoint_f(t, rh));
  if (Hanlg(hvac_entering_air_temp, &t) && Hanlg(hvac_entering_air_hum, &rh))
    Hputf(hvac_calc_dewpoint_entering, Dewpoint_f(t, rh));
  if (Hanlg(hvac_discharge_air_temp, &t) && Hanlg(hvac_discharge_air_hum, &rh))
    Hputf(hvac_calc_dewpoint_discharge, Dewpoint_f(t, rh));
  // The set-point dew point uses the cooling target of stage 1, so the stage entry, which earlier
  // work may have left elsewhere, is set first.
  Hvac_dims[DK_CLS] = 1;
  Hputf(hvac_calc_dewpoint_setpoint, Dewpoint_f(Hf(hvcl_target), Hf(hvdh_humid_target)));
}
