// Value functions of the plant status lines that show a state chosen from several inputs or a live
// value of another element: HVAC setback, stage targets with their states, fan, damper and dewpoint;
// suction group status, actual and target temperatures, discharge, desuperheat and oil pressure,
// compressor status, capacity and unloaders; the condenser's target, split and averaging sensors;
// the circuit's door and leak level; the lighting zone's delay, timeout and photocell; the energy
// page's times, switches, powers and power factor.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "control/CONTROL.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::ctx_at;
using scr_read::get_or_0;

namespace {
// Leaves line->type alone, so a caller whose text is to stand as it is sets type 0 itself, while
// list_item sets 256 beside the item number.
void plantlines_put(Line_record* line, const char* text) {
  Copy_text(line->format_text, text, sizeof line->format_text - 1);
}
// The element of the line's object (the context's indexes).
int32_t at_ctx(const Line_record* line, int pnum) {
  // A line without context yields 0, the same as a stored 0, so callers cannot tell the two apart.
  return line->context ? get_or_0(Db_getval(pnum, DIMLIST, line->context)) : 0;
}
// An element shown as the item of an option list.
void list_item(Line_record* line, uint16_t list, int32_t item) {
  line->ival = item;
  line->type = 256;
  plantlines_put(line, Get_list_phrase(list, item));
}
// The current value of the analog point a reference holder designates at the context; false when
// the holder designates none or the read fails.
bool designated_analog(const Line_record* line, int holder, float* value) {
  // Returns before *value is written, so callers preset their variable; a failing read does
  // overwrite it, which is why they also set it back to 0 on false.
  if (!line->context) return false;
  *value = Db_getfval(anlg_current_value, holder, DIMLIST, line->context);
  // Db_last_status belongs to the latest database call, so it has to be tested before any other
  // read.
  return Db_last_status == AOK;
}
}  // namespace

// ---- HVAC unit ------------------------------------------------------------------------------------------
void Line_setback_status(Line_record* line) {
  // Indexed by over, 0 to 2; a new entry also needs the bound in the next statement raised.
  static constexpr int active[3] = {hvht_nsetbk_active, hvcl_nsetbk_active, hvdh_nsetbk_active};
  // An over beyond the table counts as 0 and shows as inactive instead of reading past the array.
  const int32_t on = line->over <= 2 ? at_ctx(line, active[line->over]) : 0;
  // The override is looked at after the setback flag: with no active setback the line says
  // Inactive even while the manager override is set.
  plantlines_put(line, Get_phrase(on == 0                               ? FPH_Inactive
                                  : at_ctx(line, hvac_manager_override) ? FPH_Overridden
                                                                        : FPH_Active));
  line->type = 0;
}

void Line_fan_status(Line_record* line) { list_item(line, LIS_HVAC_FAN_STATUS, at_ctx(line, hvac_fan_status)); }

void Line_damper_volts(Line_record* line) {
  float volts = 0.0f;
  // Cleared first, so a unit whose damper point is not designated or not readable shows an empty
  // text rather than 0.0V.
  line->format_text[0] = '\0';
  line->type = 0;
  if (designated_analog(line, hvac_bypass_damper, &volts))
    std::snprintf(line->format_text, sizeof line->format_text, "%5.1fV", volts);
}

void Line_dewpoint(Line_record* line) {
  const float stored = line->context ? Db_getfval(hvdh_calculated_dewpoint, DIMLIST, line->context) : 0.0f;
  // Without a context no read was made and the status is that of an earlier call; stored is 0
  // then, so both branches give the same value.
  line->fval = Unit_cnvrt_out_f(Db_last_status == AOK ? stored : 0.0f, DT_F2DEGF);
  line->type = 512;
  Line_unit_text(line);
}

// ---- Suction group ---------------------------------------------------------------------------------------
void Line_suction_algorithm_status(Line_record* line) {
  // The extended status goes first: 1 and 2 replace the normal status with a fixed phrase, and any
  // other value falls through to the option list.
  const int32_t ext = at_ctx(line, rfsg_algo_sctn_status_ext);
  if (ext == 1 || ext == 2) {
    plantlines_put(line, Get_phrase(ext == 1 ? FPH_Hot_gas_defrost_required : FPH_High_side_required));
    line->type = 0;
    return;
  }
  list_item(line, LIS_SUCTION_STATUS, at_ctx(line, rfsg_algo_sctn_status));
}

// Selects compressor over in the screen context for this line and the lines after it.
void Line_compressor_status(Line_record* line) {
  // Has to precede the read below, because at_ctx resolves rfcp_status through this same context:
  // with over 3, the status of compressor 3 is read. The index stays set after the return.
  if (line->context) line->context[DK_CP] = line->over;
  list_item(line, LIS_COMPRESSOR_STATUS, at_ctx(line, rfcp_status));
}

void Line_suction_capacity(Line_record* line) {
  line->fval = line->context ? Db_getfval(rfsg_current_capacity, DIMLIST, line->context) : 0.0f;
  // Tested before the units are fetched, since at_ctx makes a read of its own and would replace
  // the status of the capacity read.
  if (Db_last_status != AOK) line->fval = 0.0;
  line->type = 512;
  Copy_text(line->units, Get_list_phrase(LIS_CAPACITY_TYPE, at_ctx(line, rfsg_capacity_type)), sizeof line->units - 1);
}

void Line_unloader_capacity(Line_record* line) {
  // The suction group comes from the context, but the other two indexes come from the line itself,
  // bnum before over.
  line->ival = get_or_0(Db_getval(rfcp_unld_pct, ctx_at(line, DK_SG), int(line->bnum), int(line->over)));
  line->type = 256;
  line->min = 0;
  line->max = 99;
  Copy_text(line->units, "%", sizeof line->units - 1);
}

// ---- Circuit ---------------------------------------------------------------------------------------------
// The door sensor's 0..5 V as the share it is open.
void Line_door_position(Line_record* line) {
  float x = 0.0f;
  if (!designated_analog(line, rfct_door_position, &x)) x = 0.0f;
  // Limits the voltage so the share stays within 0 and 100: 6 V shows 100% and a slightly negative
  // reading 0%.
  const float limited = x < 0.0f ? 0.0f : x > 5.0f ? 5.0f : x;
  // The cast drops the fraction: 2.5 V gives 50%, and 1.24 V gives 24.8, shown as 24%. A sensor
  // that is missing or unreadable shows 0%.
  std::snprintf(line->format_text, sizeof line->format_text, "%d%%", int(limited * 100 / 5));
  line->type = 0;
}

// ---- Lighting zone ---------------------------------------------------------------------------------------
void Line_zone_delay_kind(Line_record* line) {
  const int32_t status = at_ctx(line, lite_zone_status);
  // Statuses 10 to 13 have a phrase here; phrase 0 stands for every other status and leaves the
  // text empty.
  const uint16_t phrase = status == 10   ? FPH_Pre_delay
                          : status == 11 ? FPH_Min_off
                          : status == 12 ? FPH_Post_delay
                          : status == 13 ? FPH_Min_on
                                         : 0;
  line->format_text[0] = '\0';
  if (phrase) plantlines_put(line, Get_phrase(phrase));
  line->type = 0;
}

// ---- Energy page -----------------------------------------------------------------------------------------
void Line_meter_time(Line_record* line) {
  // Fills line->ival with the stored time in seconds, which the clock conversion below takes as
  // its input.
  Line_fetch_value(line);
  Clock_rec rec;
  std::memset(&rec, 0, sizeof rec);
  Secs_to_clock(&rec, uint32_t(line->ival));
  char text[FORMAT_DATE_TIME_MAX];
  Format_date_time(text, &rec, 17, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
  plantlines_put(line, text);
}

namespace {
// The format must take exactly one double. Dividing by a double scale keeps the decimals of the
// integer element: a stored 95 with scale 100.0 is shown as 0.950.
void meter_power(Line_record* line, int pnum, const char* format, double scale) {
  const int meter = ctx_at(line, DK_EM);
  line->fval = get_or_0(Db_getval(pnum, meter)) / scale;
  std::snprintf(line->format_text, sizeof line->format_text, format, line->fval);
  line->type = 0;
}
}  // namespace

void Line_total_power(Line_record* line) { meter_power(line, emon_wnp_total_pwr, "%0.1fkW", 1.0); }
void Line_total_reactive_power(Line_record* line) { meter_power(line, emon_wnp_reactive_pwr, "%0.1fkVAR", 1.0); }
void Line_average_power_factor(Line_record* line) { meter_power(line, emon_wnp_pfavg, "%0.3f", 100.0); }

// ---- Stage targets, suction, condenser, zone and switch lines ----------------------------------------------
namespace {
int pres_setting() { return get_or_0(Db_getval(syst_mmiunits_pres)); }
int temp_setting() { return get_or_0(Db_getval(syst_mmiunits_temp)); }
// Setting 1 picks unit item 1; any other setting, including the 0 of a failed read, picks item 2.
const char* pres_text() { return Get_list_phrase(LIS_UNITS, pres_setting() == 1 ? 1 : 2); }
// Setting 3 picks item 3 and anything else item 4. f_to_display tests for the same 3, so number
// and unit text agree; change both together.
const char* plantlines_temp_text() { return Get_list_phrase(LIS_UNITS, temp_setting() == 3 ? 3 : 4); }
void set_units(Line_record* line, const char* text) { Copy_text(line->units, text, sizeof line->units - 1); }
float float_at_ctx(const Line_record* line, int pnum) {
  // As in Line_dewpoint, an old status does no harm without a context, since x is 0 on either
  // branch.
  const float x = line->context ? Db_getfval(pnum, DIMLIST, line->context) : 0.0f;
  return Db_last_status == AOK ? x : 0.0f;
}
// The analog point a holder designates at explicit indexes.
template <typename... Idx>
bool analog_of(float* value, int holder, Idx... idx) {
  *value = Db_getfval(anlg_current_value, holder, idx...);
  // On failure *value already holds whatever the read returned, so callers that go on to use it
  // set it to 0 first.
  return Db_last_status == AOK;
}
// The on/off state of the digital point a holder designates; false when the read fails.
template <typename... Idx>
bool digital_of(int32_t* value, int holder, Idx... idx) {
  *value = Db_getval(digi_current_value, holder, idx...);
  return Db_last_status == AOK;
}
// Folds a failed read into "off", for callers that need no difference between an idle output and
// one that cannot be read.
template <typename... Idx>
bool digital_on(int holder, Idx... idx) {
  int32_t v = 0;
  return digital_of(&v, holder, idx...) && v != 0;
}

// "62.0°F" left-aligned in nine characters, then the stage's state.
void stage_text(Line_record* line, uint16_t list, int32_t state) {
  char t[24];
  std::snprintf(t, sizeof t, "%0.1f%s", line->fval, plantlines_temp_text());
  // Counts bytes: a temperature text of 6 gets 3 blanks, and one of 9 or more gets none, so the
  // state follows it directly.
  const int pad = 9 - int(std::strlen(t));
  std::snprintf(line->format_text, sizeof line->format_text, "%s%*s%s", t, pad > 0 ? pad : 0, "",
                Get_list_phrase(list, state));
  line->type = 0;
}
// A degree difference shown in the user's units.
double degrees_diff(double x) { return Unit_cnvrt_out_f(x, DT_F2DEGFD); }
// For absolute temperatures, hence the 32 degree shift: 50 stays 50 at setting 3 and becomes 10
// otherwise. Offsets go through degrees_diff instead, as the shift would falsify a difference.
float f_to_display(float x) { return temp_setting() == 3 ? x : (x - 32.0f) / 1.8f; }
int plantlines_rack_of(const Line_record* line) { return ctx_at(line, DK_RK); }
}  // namespace

void Line_cool_stage_status(Line_record* line) {
  const int unit = ctx_at(line, DK_AH), s = int(line->over);
  const int n = at_ctx(line, hvcl_num_of_cool_stages), p = at_ctx(line, hvcl_num_precond_coils);
  // The last p of the n stages are preconditioning coils with enable temperatures of their own.
  // With n 4 and p 2, stages 3 and 4 give d 1 and 2, while stages 1 and 2 take the ordinary
  // branch.
  if (p > 0 && s > n - p) {
    const int d = s + p - n;
    if (d == 1 || d == 2) {
      // The line's own parameter is replaced too, so after this call the line refers to the coil's
      // enable temperature.
      line->pnum = uint16_t(d == 1 ? hvcl_precond1_enable_tmp : hvcl_precond2_enable_tmp);
      Line_get_display_value(line, int(line->pnum), unit);
    }
  } else {
    Line_fetch_value(line);
    // An active setback that is not overridden raises the cooling target. The offset is converted
    // as a difference because fval is already in display units.
    if (at_ctx(line, hvcl_nsetbk_active) && !at_ctx(line, hvac_manager_override))
      line->fval += degrees_diff(float_at_ctx(line, hvcl_nsetbk_offset));
  }
  // The state is read at the line's own stage number, for ordinary stages and preconditioning
  // coils alike.
  stage_text(line, LIS_COOLING_STATUS, get_or_0(Db_getval(hvac_cool_status, unit, s)));
}

void Line_heat_stage_status(Line_record* line) {
  const int unit = ctx_at(line, DK_AH), s = int(line->over);
  Line_fetch_value(line);
  // The mirror image of cooling: setback lowers the heating target, so 68 with an offset of 5
  // shows 63.
  if (at_ctx(line, hvht_nsetbk_active) && !at_ctx(line, hvac_manager_override))
    line->fval -= degrees_diff(float_at_ctx(line, hvht_nsetbk_offset));
  // All four conditions must hold before the reclaim offset is added. It comes on top of the
  // setback, so 68 with a setback of 5 and a reclaim offset of 2 shows 65.
  if (at_ctx(line, hvdh_type) == 1 && at_ctx(line, hvac_status) == 11 && at_ctx(line, hvdh_aux_heat_dur_dehum_enabl) &&
      at_ctx(line, hvdh_offset_aux_heat_rclm_en))
    line->fval += degrees_diff(at_ctx(line, hvdh_offset_aux_heat_rclm));
  stage_text(line, LIS_HEAT_STATUS, get_or_0(Db_getval(hvac_aux_heat_status, unit, s)));
}

void Line_suction_actual_temp(Line_record* line) {
  float x = 0.0f, psi = 0.0f;
  bool found = false;
  // The sensor is preferred when it is enabled and readable. If either fails, the temperature is
  // derived from the suction pressure and the rack's refrigerant.
  if (at_ctx(line, rfsg_mntr_sctn_temp_enabl) && designated_analog(line, rfsg_current_sctn_temp, &x)) {
    found = true;
  } else if (designated_analog(line, rfsg_sctn_psi, &psi)) {
    x = Refrig_pres_to_temp(get_or_0(Db_getval(refr_refrigerant, plantlines_rack_of(line))), psi);
    found = true;
  }
  // With neither source the line shows a plain 0.0; sending that 0 through f_to_display would give
  // -17.8 in Celsius.
  line->fval = found ? f_to_display(x) : 0.0;
  line->type = 512;
  set_units(line, plantlines_temp_text());
}

void Line_suction_target_temp(Line_record* line) {
  // The target is stored as a pressure, so the temperature shown depends on the rack's
  // refrigerant. An unreadable target enters the conversion as 0 psi.
  const float x = Refrig_pres_to_temp(get_or_0(Db_getval(refr_refrigerant, plantlines_rack_of(line))),
                                      float_at_ctx(line, rfsg_target_psi));
  line->fval = f_to_display(x);
  line->type = 512;
  // At setting 3 the unit text follows the line's own unit_kind; otherwise it is item 4.
  set_units(line, Get_list_phrase(LIS_UNITS, temp_setting() == 3 ? line->unit_kind : 4));
}

void Line_discharge_pressure(Line_record* line) {
  const int rack = plantlines_rack_of(line);
  set_units(line, pres_text());
  // Without two-stage control the line's own parameter is the discharge pressure, and the choice
  // between groups below does not apply.
  if (!get_or_0(Db_getval(refr_two_stage_cntl_enabl, rack))) {
    Line_fetch_value(line);
    return;
  }
  const int g1 = get_or_0(Db_getval(refr_sctn_grp_index, rack, 1)), g2 = get_or_0(Db_getval(refr_sctn_grp_index, rack, 2));
  const bool first_low = get_or_0(Db_getval(rfsg_low_side, g1)) != 0;
  // One flag decides both roles: if group 1 is not marked as low side, group 2 is taken as the low
  // one without a look at its own flag.
  const int low = first_low ? g1 : g2, high = first_low ? g2 : g1;
  float x = 0.0f;
  // The low stage discharges into the suction of the high stage, so its discharge pressure is the
  // high group's suction pressure. The other group shows the rack's discharge pressure.
  if (ctx_at(line, DK_SG) == low) {
    if (!analog_of(&x, rfsg_sctn_psi, high)) x = 0.0f;
  } else if (!analog_of(&x, rfcd_dsch_psi, rack)) {
    x = 0.0f;
  }
  line->fval = Unit_cnvrt_out_f(x, DT_F2PSI);
  line->type = 512;
  line->min = -32768;
}

void Line_desuperheat_temp(Line_record* line) {
  set_units(line, plantlines_temp_text());
  // The sensor choice below matters while desuperheat control is on; otherwise the line shows its
  // own parameter.
  if (!at_ctx(line, rfsg_control_despht)) {
    Line_fetch_value(line);
    return;
  }
  const int sensor = at_ctx(line, rfsg_despht_sensor);
  // Sensor 1 is the outlet and 2 the suction temperature; every other value, including the 0 of a
  // failed read, means the inlet.
  const int holder = sensor == 1 ? rfsg_despht_out : sensor == 2 ? rfsg_current_sctn_temp : rfsg_despht_in;
  float x = 0.0f;
  if (!designated_analog(line, holder, &x)) x = 0.0f;
  line->fval = Unit_cnvrt_out_f(x, DT_F2DEGF);
  line->type = 512;
  line->min = -32768;
}

void Line_oil_pressure(Line_record* line) {
  const int g = ctx_at(line, DK_SG), c = ctx_at(line, DK_CP);
  const int32_t input = get_or_0(Db_getval(rfcp_oil_mntr_digi_inp_enabl, g));
  line->type = 0;
  // A pressure is shown when a proof type is set and no digital oil input is in use; all other
  // combinations show the state of the digital monitor.
  if (get_or_0(Db_getval(rfcp_proof_type, g)) != 0 && input == 0) {
    float x = 0.0f;
    if (!analog_of(&x, rfcp_oil_psi, g, c)) x = 0.0f;
    line->fval = Unit_cnvrt_out_f(x, DT_F2PSI);
    std::snprintf(line->format_text, sizeof line->format_text, "%4.1f%s", line->fval, pres_text());
    return;
  }
  int32_t v = 0;
  if (!digital_of(&v, rfcp_oil_mntr, g, c)) v = 0;
  line->ival = v;
  std::snprintf(line->format_text, sizeof line->format_text, "%s", Get_phrase(v ? FPH_FAIL : FPH_OK));
  const int32_t e = get_or_0(Db_getval(rfcp_cope_oil_timeout, g, c));
  // The countdown is appended while the compressor's output is on and the timer is not 0, and then
  // just for input 2 on unit type 74.
  if (input == 2 && unit_type == 74 && digital_on(rfcp_outp, g, c) && e != 0) {
    const size_t len = std::strlen(line->format_text);
    // Every two counts of e take one off 120: e 60 gives T:0090, and so does 61, as the division
    // drops the half. The two extra blanks after OK make up for its being shorter than FAIL.
    std::snprintf(line->format_text + len, sizeof line->format_text - len, "%s T:%04d", v ? "" : "  ",
                  int(120 - e / 2));
  }
}

void Line_condenser_target(Line_record* line) {
  const int rack = plantlines_rack_of(line);
  Line_fetch_value(line);
  const int t = get_or_0(Db_getval(rfcd_cntl_sensor_type, rack));
  // Types 1 and 4 control by pressure and the rest by temperature; the offset parameters chosen
  // below follow the same split, with the _t ones for type 0.
  set_units(line, t == 1 || t == 4 ? pres_text() : plantlines_temp_text());
  if (t == 2 || t == 3 || t == 0) Line_get_display_value(line, rfcd_target_temp, rack);
  // Types 2 and 3 show the bare target and never take a hot gas or heat reclaim offset.
  if (t == 2 || t == 3) return;
  // Kept aside because fetching the offset further down overwrites line->fval.
  const double base = line->fval;
  float outside = 0.0f;
  int offset = 0;
  // Hot gas goes before heat reclaim. Once its target is enabled and the valve is on, reclaim is
  // not considered, even if the ambient lock then withholds the hot gas offset.
  if (get_or_0(Db_getval(rfcd_enable_hotgas_target, rack)) && digital_on(rfct_defr_mast_hot_gas_vlv, rack)) {
    if (!analog_of(&outside, glob_outside_air_temp)) outside = 0.0f;
    // The offset applies up to and including the lock temperature: with a lock of 60 it counts at
    // 55 outside but not at 65.
    if (get_or_0(Db_getval(rfcd_hotgas_offset_amb_lock, rack)) >= outside)
      offset = t ? rfcd_hotgas_target_offset : rfcd_hotgas_target_offset_t;
  } else if (get_or_0(Db_getval(rfcd_enable_htrclm_target, rack)) && digital_on(rfhr_outp, rack, 1)) {
    if (!analog_of(&outside, glob_outside_air_temp)) outside = 0.0f;
    if (get_or_0(Db_getval(rfcd_htrclm_offset_amb_lock, rack)) >= outside)
      offset = t ? rfcd_htrclm_target_offset : rfcd_htrclm_target_offset_t;
  }
  line->fval = base;
  if (offset == 0) return;
  Line_get_display_value(line, offset, rack);
  // fval now holds the offset in display units, so the sum is the target in force: a base of 70
  // and an offset of 5 show 75.
  line->fval += base;
}

void Line_split_status(Line_record* line) {
  const int rack = plantlines_rack_of(line);
  line->type = 0;
  // Written first as the default; a case below replaces it when a valve is on, and an unknown
  // method leaves it standing.
  plantlines_put(line, Get_phrase(FPH_Off));
  char name[40] = "";
  auto named = [&](int split) {
    Db_gets(name, rfcd_split_name, rack, split);
    plantlines_put(line, name);
  };
  // Valve 2 is tested before valve 1, so with both on the second split is the one named. Methods 2
  // and 3 fall back on this when their third split does not apply.
  auto by_method_1 = [&]() {
    if (digital_on(rfcd_split_vlv_multi, rack, 2)) named(2);
    else if (digital_on(rfcd_split_vlv_multi, rack, 1)) named(1);
  };
  switch (get_or_0(Db_getval(rfcd_split_method, rack))) {
    case 0:
      if (digital_on(rfcd_split_vlv, rack)) plantlines_put(line, Get_phrase(FPH_On));
      break;
    case 1: by_method_1(); break;
    case 2:
      // This method has no third valve: both valves on together mean split 3, whereas method 3
      // reads a valve of its own for it.
      if (digital_on(rfcd_split_vlv_multi, rack, 1) && digital_on(rfcd_split_vlv_multi, rack, 2)) named(3);
      else by_method_1();
      break;
    case 3:
      if (digital_on(rfcd_split_vlv_multi, rack, 3)) named(3);
      else by_method_1();
      break;
    default: break;
  }
}

void Line_avg_condenser_sensor(Line_record* line) {
  const int rack = plantlines_rack_of(line), i = int(line->over);
  float x = 0.0f;
  line->type = 0;
  // Type 1 is a temperature sensor and needs no conversion from pressure; every other type is read
  // as a pressure below.
  if (get_or_0(Db_getval(rfcd_avg_cond_type, rack, i)) == 1) {
    if (!analog_of(&x, rfcd_avg_cond_temp, rack, i)) x = 0.0f;
    std::snprintf(line->format_text, sizeof line->format_text, "%5.1f %s", Unit_cnvrt_out_f(x, DT_F2DEGF),
                  plantlines_temp_text());
    return;
  }
  if (!analog_of(&x, rfcd_avg_cond_pres, rack, i)) x = 0.0f;
  char t[24];
  std::snprintf(t, sizeof t, "%5.1f %s", Unit_cnvrt_out_f(x, DT_F2PSI), pres_text());
  // The lookup may give no function, in which case the sensor counts as included.
  const Scr_show_fn excluded = Scr_show_function(SI_Cd_avg_input_excluded);
  if (excluded && excluded(line)) {
    // The phrase brings its own parentheses.
    std::snprintf(line->format_text, sizeof line->format_text, "%s  %s", t, Get_phrase(FPH_Excluded));
    return;
  }
  // Takes x as read, not the converted pressure in t; the units are changed on output, once for
  // each of the two values.
  const float sat = Refrig_pres_to_temp(get_or_0(Db_getval(refr_refrigerant, rack)), x);
  std::snprintf(line->format_text, sizeof line->format_text, "%s  %5.1f %s", t, Unit_cnvrt_out_f(sat, DT_F2DEGF),
                plantlines_temp_text());
}

void Line_zone_timeout(Line_record* line) {
  int32_t s;
  // Status 9 is a timed on with a fixed stop time, so what remains is that time less the current
  // one, both in seconds.
  if (at_ctx(line, lite_zone_status) == 9) s = at_ctx(line, lite_timed_on_stop) - get_or_0(Db_getval(syst_current_tot_sec));
  else s = at_ctx(line, lite_delay_time_left) * 60;  // the lighting task's countdown, in minutes
  // A stop time already past would give negative fields; it shows 00:00:00 instead.
  if (s < 0) s = 0;
  // 3725 seconds show as 01:02:05, and a delay of 90 minutes as 01:30:00.
  std::snprintf(line->format_text, sizeof line->format_text, "%02d:%02d:%02d", int(s / 3600), int(s % 3600 / 60),
                int(s % 60));
  line->type = 0;
}

void Line_photocell(Line_record* line) {
  const int k = at_ctx(line, lite_photo_type);
  const char* u = Get_list_phrase(LIS_PHOTOCELL_UNITS, at_ctx(line, lite_photo_display_type));
  float x = 0.0f;
  line->type = 0;
  line->format_text[0] = 0;
  // Sharing affects type 1 alone: the zone then shows its calculated level instead of its own
  // inside sensor.
  if (k == 1 && get_or_0(Db_getval(lite_share_photocells))) {
    x = float_at_ctx(line, lite_calc_level);
  } else if (k >= 1 && k <= 3) {
    const int holder = k == 1 ? lite_inside_photo : k == 2 ? lite_outside_photo : lite_skylight_photo;
    if (!designated_analog(line, holder, &x)) x = 0.0f;
  } else {
    return;  // no photocell
  }
  line->fval = Unit_cnvrt_out_f(x, DT_F2FC);
  std::snprintf(line->format_text, sizeof line->format_text, "%0.1f%s", line->fval, u);
}

void Line_switch_state(Line_record* line) {
  // The line's parameter holds the index of a digital point, not a state. With no point assigned r
  // is 0, and the reads that depend on it are skipped and count as 0.
  const int r = get_or_0(Db_getval(int(line->pnum)));
  int32_t v = 0;
  if (r > 0) v = get_or_0(Db_getval(digi_current_value, BPINDEX, r));
  const int32_t o = r > 0 ? get_or_0(Db_getval(digi_override_status, BPINDEX, r)) : 0;
  Bdpt bp{};
  Bdpt_decode(&bp, 1, r);
  const int iotype = get_or_0(Db_getval(ecio_legacy_iotype));
  const bool low_class = bp.addr < 4;
  // The override source is kept in a different element for each I/O type. Types 1 and 2 have
  // theirs for board addresses below 4; everything else uses the third.
  const int spnum = iotype == 1 && low_class   ? digi_zoz_ro_override_status
                    : iotype == 2 && low_class ? digi_cmt_ro_override_status
                                               : digi_rco_ro_override_status;
  const int32_t s = r > 0 ? get_or_0(Db_getval(spnum, BPINDEX, r)) : 0;
  line->type = 256;
  line->min = 0;
  line->max = 2;
  line->format_text[0] = 0;
  // Phrase 0 leaves the text empty, so that ival alone carries the state.
  auto shown = [&](int32_t ival, uint16_t phrase) {
    line->ival = ival;
    if (phrase) plantlines_put(line, Get_phrase(phrase));
  };
  // Any override status but 2 means automatic control, shown as 4 or 3. Under status 2 the source
  // s separates remote from local: s 7 gives 3 with Remote Off, while an s that matches no case
  // gives 1 or 2 by the point's value.
  if (o != 2) shown(v ? 4 : 3, v ? FPH_Auto_On : FPH_Auto_Off);
  else if (iotype == 1 && low_class) shown(s == 5 ? 3 : v ? 1 : 2, s == 5 ? FPH_Remote : 0);
  else if (s == 7) shown(3, FPH_Remote_Off);
  else if (s == 6) shown(4, FPH_Remote_On);
  else shown(v ? 1 : 2, 0);
}

void Line_leak_ppm(Line_record* line) {
  const int d = at_ctx(line, rfct_leak_monitor);
  double x = 0.0;
  if (d >= 1) {
    // Type 1 detectors keep a ppm value per zone, read directly; the others are analog points
    // whose reading is multiplied by 10, so 12.5 shows as 125.
    if (get_or_0(Db_getval(glob_leak_type, d)) == 1) {
      const int z = at_ctx(line, rfct_leak_zone_monitor);
      // Zone 0 means none is assigned and x stays 0.
      if (z) x = Db_getfval(glob_leak_zone_ppm, d, z);
      if (Db_last_status != AOK) x = 0.0;
    } else {
      float a = 0.0f;
      if (analog_of(&a, glob_leak_detect, d)) x = a * 10.0;
    }
  }
  // The cast cuts off decimals, and a circuit without a detector shows 0 with the unit.
  std::snprintf(line->format_text, sizeof line->format_text, "%d%s", int(x), Get_list_phrase(LIS_UNITS, 6));
  line->type = 0;
}
