// Value functions of the plant status lines that show a state chosen from several inputs or a live
// value of another element: HVAC setback, fan, damper and dewpoint; suction group status, compressor
// status, capacity and unloaders; the circuit's door; the lighting zone's delay; the energy page's
// times, powers and power factor.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"

namespace {
int32_t get_or_0(int32_t v) { return Db_last_status == AOK ? v : 0; }
int ctx_at(const Line_record* line, int kind) { return line->context ? int(line->context[kind]) : 0; }
void put(Line_record* line, const char* text) { Copy_text(line->format_text, text, sizeof line->format_text - 1); }
// The element of the line's object (the context's indexes).
int32_t at_ctx(const Line_record* line, int pnum) {
  return line->context ? get_or_0(Db_getval(pnum, DIMLIST, line->context)) : 0;
}
// An element shown as the item of an option list.
void list_item(Line_record* line, uint16_t list, int32_t item) {
  line->ival = item;
  line->type = 256;
  put(line, Get_list_phrase(list, item));
}
// The current value of the analog point a reference holder designates at the context; false when
// the holder designates none or the read fails.
bool designated_analog(const Line_record* line, int holder, float* value) {
  if (!line->context) return false;
  *value = Db_getfval(anlg_current_value, holder, DIMLIST, line->context);
  return Db_last_status == AOK;
}
}  // namespace

// ---- HVAC unit ------------------------------------------------------------------------------------------
void Line_setback_status(Line_record* line) {
  static constexpr int active[3] = {hvht_nsetbk_active, hvcl_nsetbk_active, hvdh_nsetbk_active};
  const int32_t on = line->over <= 2 ? at_ctx(line, active[line->over]) : 0;
  put(line, Get_phrase(on == 0 ? FPH_Inactive : at_ctx(line, hvac_manager_override) ? FPH_Overridden : FPH_Active));
  line->type = 0;
}

void Line_fan_status(Line_record* line) { list_item(line, LIS_HVAC_FAN_STATUS, at_ctx(line, hvac_fan_status)); }

void Line_damper_volts(Line_record* line) {
  float volts = 0.0f;
  line->format_text[0] = '\0';
  line->type = 0;
  if (designated_analog(line, hvac_bypass_damper, &volts))
    std::snprintf(line->format_text, sizeof line->format_text, "%5.1fV", volts);
}

void Line_dewpoint(Line_record* line) {
  const float stored = line->context ? Db_getfval(hvdh_calculated_dewpoint, DIMLIST, line->context) : 0.0f;
  line->fval = Unit_cnvrt_out_f(Db_last_status == AOK ? stored : 0.0f, DT_F2DEGF);
  line->type = 512;
  Line_unit_text(line);
}

// ---- Suction group ---------------------------------------------------------------------------------------
void Line_suction_algorithm_status(Line_record* line) {
  const int32_t ext = at_ctx(line, rfsg_algo_sctn_status_ext);
  if (ext == 1 || ext == 2) {
    put(line, Get_phrase(ext == 1 ? FPH_Hot_gas_defrost_required : FPH_High_side_required));
    line->type = 0;
    return;
  }
  list_item(line, LIS_SUCTION_STATUS, at_ctx(line, rfsg_algo_sctn_status));
}

// Selects compressor over in the screen context for this line and the lines after it.
void Line_compressor_status(Line_record* line) {
  if (line->context) line->context[DK_CP] = line->over;
  list_item(line, LIS_COMPRESSOR_STATUS, at_ctx(line, rfcp_status));
}

void Line_suction_capacity(Line_record* line) {
  line->fval = line->context ? Db_getfval(rfsg_current_capacity, DIMLIST, line->context) : 0.0f;
  if (Db_last_status != AOK) line->fval = 0.0;
  line->type = 512;
  Copy_text(line->units, Get_list_phrase(LIS_CAPACITY_TYPE, at_ctx(line, rfsg_capacity_type)), sizeof line->units - 1);
}

void Line_unloader_capacity(Line_record* line) {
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
  const float limited = x < 0.0f ? 0.0f : x > 5.0f ? 5.0f : x;
  std::snprintf(line->format_text, sizeof line->format_text, "%d%%", int(limited * 100 / 5));
  line->type = 0;
}

// ---- Lighting zone ---------------------------------------------------------------------------------------
void Line_zone_delay_kind(Line_record* line) {
  const int32_t status = at_ctx(line, lite_zone_status);
  const uint16_t phrase = status == 10   ? FPH_Pre_delay
                          : status == 11 ? FPH_Min_off
                          : status == 12 ? FPH_Post_delay
                          : status == 13 ? FPH_Min_on
                                         : 0;
  line->format_text[0] = '\0';
  if (phrase) put(line, Get_phrase(phrase));
  line->type = 0;
}

// ---- Energy page -----------------------------------------------------------------------------------------
void Line_meter_time(Line_record* line) {
  Line_fetch_value(line);
  Clock_rec rec;
  std::memset(&rec, 0, sizeof rec);
  Secs_to_clock(&rec, uint32_t(line->ival));
  char text[FORMAT_DATE_TIME_MAX];
  Format_date_time(text, &rec, 17, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
  put(line, text);
}

namespace {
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
