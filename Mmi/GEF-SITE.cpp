// Getters of the energy-meter and HVAC overview lines (names, states, temperatures, meter
// readings), the override-number texts of the rooftop-unit screens, and the miscellaneous relay
// and variable outputs with the relay-output statistics.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "alarms/ALARMS.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "history/HISTORY.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"

namespace {

using mmi_valreg::R;
using mmi_field::F;
using mmi_field::V;
int Line_object() { return (page_num - 1) * flds_per_page + F().o; }
using mmi_valreg::Text;

// ---- Energy meters -------------------------------------------------------------------------------
// The meter's name: the pulse input's name, the generic node's or the metering node's name.
void Emon_name(int meter, char* out) {
  // The text is emptied before the range check, so a meter outside 1 to 80 shows as an empty name
  // instead of whatever the buffer held.
  out[0] = 0;
  if (meter < 1 || meter > 80) return;
  char name[DB_REQ_TEXT] = "";
  int kind = Db_getval(emon_is_an_emon, meter);
  if (kind == 6) Db_gets(name, anlg_name, emon_pulse_input, meter);
  else Db_gets(name, octl_name, kind == 5 ? emgn_addr : emon_addr, meter);
  Copy_text(out, name, MMI_TEXT_SIZE - 1);
}
void Get_EMON_name() {
  Mmi_set_kind(R(), MMI_TEXT);
  Emon_name(cur_dim[DK_EM], R().text);
}
void Get_EMON_name_list() {
  Mmi_set_kind(R(), MMI_TEXT);
  Emon_name(Line_object(), R().text);
}
// Builds one list line: the name in 12 columns, the number in 10, then the unit. A pulse meter
// (kind 6) shows a whole consumption figure per hour, the other kinds an energy reading in kWh
// with one decimal.
void Get_EMON_name_and_status() {
  int meter = Line_object();
  Mmi_set_kind(R(), MMI_TEXT);
  if (meter < 1 || meter > 80) return;
  char name[MMI_TEXT_SIZE];
  Emon_name(meter, name);
  int kind = Db_getval(emon_is_an_emon, meter);
  if (kind == 6) {
    int32_t value = Db_getval(emon_cnsm_last_hour_val, meter);
    // A negative last-hour figure is not shown; the hourly value takes its place.
    if (value < 0) value = Db_getval(emon_cnsm_hourly_val, meter);
    uint16_t unit = Get_list_phrase_id(LIS_METER_UNITS_ABRV, Db_getval(emon_cnsm_units_type, meter));
    char units[24];
    // A units type without a phrase (id 0) shows the error phrase. Otherwise the unit's
    // abbreviation is followed by the hour, as the figure is a consumption per hour.
    if (unit) std::snprintf(units, sizeof units, "%s/%s", Get_phrase(unit), Get_phrase(FPH_hr));
    else Copy_text(units, Get_phrase(FPH_Error_1373), sizeof units - 1);
    Fit_format(R().text, MMI_TEXT_SIZE, "%-12s %10d %s", name, int(value), units);
    return;
  }
  double kwh = 0;
  if (kind == 5) {
    Bdpt bp{};
    // The generic node keeps its reading in tenths in element 1, so 12345 shows as 1234.5. If the
    // address cannot be read or has no index, kwh stays 0.
    if (Db_get_bdpt(&bp, emgn_addr, meter) == AOK && bp.bpidx) kwh = Db_getval(octl_generic_value, BPINDEX, int(bp.bpidx), 1) / 10.0;
  } else {
    kwh = Db_getfval(octl_emon_acc_kwh, emon_addr, meter);
  }
  Fit_format(R().text, MMI_TEXT_SIZE, "%-12s %10.1f %s", name, kwh, Get_phrase(FPH_kWh));
}

// One statistic of the meter's day log: counts, tenths, a time of day, a date or a part of it.
void Get_Emon_stats() {
  // The field's o picks the statistic. 0 is a plain count, 3, 4 and 7 are tenths, 6 is a time of
  // day, and 10 to 13 are parts of the date in statistic 8. What is left (1, 2, 5, 8, 9) falls
  // through to the date format at the end.
  int o = F().o;
  if (o < 0 || o > 13) return;
  if (o == 0) {
    Mmi_set_whole(R(), int32_t(Emon_log_stat(0)));
    return;
  }
  if (o == 3 || o == 4 || o == 7) {
    Mmi_set_kind(R(), Mmi_fixed_kind(1));
    Mmi_set_real(R(), Emon_log_stat(o) / 10.0);
    return;
  }
  // Statistic 6 counts minutes of the day: 495 becomes 495 * 60 = 29700 seconds, which is 08:15.
  // The modulo keeps the value within one day.
  if (o == 6) {
    Mmi_set_kind(R(), MMI_TEXT);
    // A second into 2 January 1970: the formatter takes 0 for the clock now.
    Format_alarm_time(R().text, 86400 + (Emon_log_stat(6) % 1440) * 60 + 1, Db_getval(syst_mmiunits_time));
    return;
  }
  // Statistic 8 is a day number, so multiplying by 86400 gives the seconds the clock conversion
  // needs. The year is put together from two fields: century 20 and year 24 give 2024.
  if (o >= 10) {
    Clock_rec rec{};
    Secs_to_clock(&rec, Emon_log_stat(8) * 86400u);
    int32_t part = o == 10 ? rec.month : o == 11 ? rec.century * 100 + rec.year : o == 12 ? rec.weekday : rec.day;
    Mmi_set_whole(R(), part);
    return;
  }
  // The remaining statistics are day numbers. The extra second keeps day 0 from being passed on as
  // 0 seconds.
  Mmi_set_kind(R(), MMI_TEXT);
  Format_alarm_date(R().text, Emon_log_stat(o) * 86400u + 1, Db_getval(syst_mmiunits_date));
}

// ---- HVAC units ----------------------------------------------------------------------------------
void Get_HVAC_name() {
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, hvac_unit_name, DIMLIST, cur_dim);
  Text(name);
}
// The largest 16-bit signed value marks a missing temperature. The reading starts out with it, so
// a failed read and a marker sent by the controller both end up as "n/a".
constexpr int NO_TEMPERATURE = 0x7FFF;
// The state of a unit of a networked rooftop controller from its status record, with the first
// alarm remark that applies.
int Ct_status(int unit, char* remark, int size) {
  // Emptied first because the early return below leaves the remark as it is, and the caller
  // appends it to the status in any case. A failed read gives state 4, the same as when no known
  // bit is set.
  remark[0] = 0;
  uint8_t status[32] = {};
  if (Db_geta(status, hvac_ct_nvostatus, hvac_ct_addr, unit) != AOK) return 4;
  // Bytes 2 to 4 form one word, low byte first, and the order of the tests is the priority. With
  // status[2] = 0x14, bit 4 is tested first and gives state 1, although 0x10 alone would give 2.
  uint32_t bits = status[2] | status[3] << 8 | uint32_t(status[4]) << 16;
  int s = bits & 4 ? 1 : bits & 3 ? 0 : bits & 0x18 ? 2 : bits & 0x20 ? 3 : bits & 0x2000 ? 5 : 4;
  uint8_t alarms = status[20];
  // Fire and phase loss can come from the controller's own alarm bit or from this side, where the
  // shutdown must be enabled and the monitored input active. Only the first match is reported:
  // alarms = 0x21 shows "Fire" and leaves out "High Temp".
  bool fire = (alarms & 0x20) || (Db_getval(hvfn_shtdwn_on_fire_alarm, unit) && Db_getval(digi_current_value, hvac_mntr_fire));
  bool phase = (alarms & 0x08) || (Db_getval(hvac_shtdwn_phloss_enabl, unit) && Db_getval(hvac_mntr_phloss, unit));
  const char* what = fire ? "Fire" : phase ? "Phase Loss" : alarms & 4 ? "No Airflow" : alarms & 1 ? "High Temp"
                   : alarms & 2 ? "Low Temp" : alarms & 0x10 ? "Inv Fault" : nullptr;
  if (what) std::snprintf(remark, size, "-%s", what);
  return s;
}
// The unit's control method decides where temperature and status come from. Each branch fills
// status and either temp or has_temp = false, and the formatting at the end is shared, so a new
// kind has to set the same variables.
void Get_HVAC_name_and_status() {
  int unit = Line_object();
  Mmi_set_kind(R(), MMI_TEXT);
  if (unit < 1 || unit > 25) return;
  char name[DB_REQ_TEXT] = "", status[48] = "";
  Db_gets(name, hvac_unit_name, unit);
  int kind = Db_getval(hvac_cntl_mthd, unit);
  float temp = 0;
  bool has_temp = true;
  if (kind == 4 || kind == 5) {
    uint8_t temps[32] = {};  // the record is 19 bytes
    int16_t t = NO_TEMPERATURE;
    // The temperature is in bytes 6 and 7, low byte first, as signed tenths: 0xD7 and 0x02 make
    // 727, shown from 72.7. The cast to int16_t is what keeps readings below zero negative.
    if (Db_geta(temps, hvac_ct_nvotemps, hvac_ct_addr, unit) == AOK) t = int16_t(temps[6] | temps[7] << 8);
    has_temp = t != NO_TEMPERATURE;
    temp = t / 10.0f;
    char remark[24];
    int s = Ct_status(unit, remark, sizeof remark);
    std::snprintf(status, sizeof status, "%s%s", Get_list_phrase(LIS_CTECH_STATUS, s), remark);
  } else if (kind == 6) {
    Db_getf(&temp, hvcr_nvospacetemp, unit);
    Copy_text(status, Get_list_phrase(LIS_CARRIER_STATUS, 0), sizeof status - 1);
  } else if (kind == 7) {
    has_temp = false;
    Format_generic_hvac_status(status, unit);
  } else {
    Db_getf(&temp, hvac_calc_cool_temp, unit);
    int s = Db_getval(hvac_status, unit);
    // The damper can replace the status of a kind 2 unit. Damper state 6 does so in any case,
    // state 5 picks 17 while cooling (status 5 to 7) and 16 otherwise, and state 4 counts only
    // while cooling. In other damper states the unit's own status stays.
    if (kind == 2 && Db_getval(hvdm_damper_enabled, unit)) {
      int d = Db_getval(hvac_damper_status, unit);
      bool cooling = s == 5 || s == 6 || s == 7;
      if (d == 6) s = 19;
      else if (d == 5) s = cooling ? 17 : 16;
      else if (d == 4 && cooling) s = 18;
    }
    Copy_text(status, Get_list_phrase(LIS_HVAC_STATUS, s), sizeof status - 1);
    if (kind == 0 || kind == 1) {
      bool freeze = false;
      // One cooling stage in status 4 is enough to set the freeze flag. The loop stops at six
      // stages even if the configured number is higher.
      int stages = Db_getval(hvcl_num_of_cool_stages, unit);
      for (int c = 1; c <= stages && c <= 6; ++c)
        if (Db_getval(hvac_cool_status, unit, c) == 4) freeze = true;
      if (s >= 4 && s <= 7 && freeze) Copy_text(status, Get_phrase(FPH_Freeze_Stat), sizeof status - 1);
      // Tested last, so a fan proof failure replaces both the normal status and the freeze text.
      if (Db_getval(hvac_fan_status, unit) == 6) Copy_text(status, Get_phrase(FPH_Fan_proof_fail), sizeof status - 1);
    }
  }
  // Both formats pad and cut name and status to fixed widths, 11 and 20 characters, so that the
  // columns of the list stay in line whatever the length of the texts.
  if (!has_temp) {
    std::snprintf(R().text, MMI_TEXT_SIZE, "%-11.11s %-20.20s %6s", name, status, Get_phrase(FPH_n_a));  // "n/a"
    return;
  }
  double shown = Unit_cnvrt_out_f(temp, DT_F2DEGF);
  char unit_text[MMI_TEXT_SIZE];
  Get_unit_text(unit_text, 3);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%-11.11s %-20.20s %5.1f%-2.2s", name, status, shown, unit_text);
}
// The override number of a stage, or the name of what a rooftop controller's third stage does.
void Override_num_or_name(int stages, int third_used, const char* third) {
  Text("");
  if (F().o <= stages) Run_get_code(GEF_Get_override_num);
  else if (F().o == 3 && third_used) Text(third);
}
void Get_RTC_ovrd_num_or_cool_name() {
  Override_num_or_name(V(hvcl_num_of_cool_stages), V(rtc_dmpr_cool3_is_co2_out), "CO2");
}
void Get_RTC_ovrd_num_or_heat_name() {
  Override_num_or_name(V(hvht_num_of_aux_heat_stages), V(rtc_dmpr_use_night_mode), "NgtMode");
}

// ---- Miscellaneous outputs -----------------------------------------------------------------------
void Get_misc_RO_delay_string() {
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = 0;
  int e = F().o;
  if (flds_per_page && e) e += Get_page_index() * flds_per_page;
  if (e == 0) e = 1;
  // Element 1 of the list holds the number of entries and the entries start at element 2, hence e
  // + 1. The second test keeps that index within 600.
  if (e > Db_getval(list_arg1, 1) || e + 1 > 600) return;
  int r = Db_getval(list_arg1, e + 1);
  if (r < 1 || r > 64) return;
  int j = Db_getval(mis_ro, r);
  if (j) {
    int io = Db_getval(ecio_legacy_iotype);
    int board = Db_getval(io == 2 ? digi_cmt_ro_override_status : digi_rco_ro_override_status, BPINDEX, j);
    int zoz = io == 1 ? Db_getval(digi_zoz_ro_override_status, BPINDEX, j) : 0;
    // A remote override suppresses the load-shedding and start-up texts below, so that the remote
    // texts are reached.
    bool remote = zoz == 5 || board == 6 || board == 7;
    int status = Db_getval(digi_override_status, BPINDEX, j);
    int shed = Db_getval(mis_ro_lshd_on_off, r);
    int on = Db_getval(digi_current_value, BPINDEX, j);
    // Each path in this block returns, so an output in status 2 or 5 shows a reason or a manual
    // state and not the remaining time. The order matters: shedding, start-up delay, remote, then
    // manual on or off by the current value.
    if (status == 2 || status == 5) {
      if (shed == 1 && Db_getval(digi_override_enable_in_lshd, BPINDEX, j) != 1 && !remote) return Text(Get_phrase(FPH_Lshding));
      if (shed == 9 && !remote) return Text(Get_phrase(FPH_Strtup_dly));
      Bdpt bp{};
      Db_get_bdpt(&bp, mis_ro, r);
      bool low_class = bp.addr < 4;
      bool zoz_board = io == 1 && low_class;
      // The source of the remote state depends on the I/O type and on whether the board address is
      // below 4. The codes differ too: 5 means remote in the first source, while 6 and 7 mean
      // remote on and off in the others.
      int v = zoz_board ? zoz : Db_getval(io == 2 && low_class ? digi_cmt_ro_override_status : digi_rco_ro_override_status, BPINDEX, j);
      if (zoz_board && v == 5) return Text(Get_phrase(FPH_Remote));
      if (!zoz_board && v == 7) return Text(Get_phrase(FPH_Remote_Off));
      if (!zoz_board && v == 6) return Text(Get_phrase(FPH_Remote_On));
      return Text(Get_phrase(on ? FPH_Manual_On : FPH_Manual_Off));
    }
    // These two texts do not return. If a delay is still running, the remaining time written below
    // replaces them; otherwise they stay.
    if (status == 8) Text(Get_phrase(FPH_Lshding));
    else if (status == 9) Text(Get_phrase(FPH_Strtup_dly));
  }
  // The field's own parameter gives the moment the delay ends, on the same seconds count as the
  // system clock value subtracted below. Zero means no delay is set.
  int32_t ends = Db_call_words(F().p, {r, 1, 1}, [&](auto... w) { return Db_getval(F().p, w...); });
  if (ends == 0) return;
  int32_t rem = ends - Db_getval(syst_current_tot_sec);
  if (rem <= 0) return;
  // Up to 99 seconds are shown as seconds, longer times as minutes rounded to the nearest: 100
  // gives (100 + 30) / 60 = 2, and 150 gives 3.
  if (rem < 100) std::snprintf(R().text, MMI_TEXT_SIZE, "%2d %s", int(rem), Get_phrase(rem == 1 ? FPH_second : FPH_seconds));
  else std::snprintf(R().text, MMI_TEXT_SIZE, "%2d %s", int((rem + 30) / 60), Get_phrase(FPH_minutes));
}
void Get_misc_VO_volt_string() {
  int type = Db_getval(anlg_value_type, mis_vo, cur_dim[DK_MISVO]);
  double volts;
  if (F().o == 0) volts = type == 92 ? 10 : 0;
  else if (F().o == 1) volts = type == 92 ? 0 : type == 93 ? 5 : 10;
  else {
    double p = Db_getfval(mis_vo_digi_override_vdc, cur_dim[DK_MISVO]);
    volts = type == 92 ? 10 - p * 10 / 100 : type == 93 ? p * 5 / 100 : p * 10 / 100;
  }
  Mmi_set_kind(R(), MMI_TEXT);
  Format_phrase(R().text, MMI_TEXT_SIZE, F().phrase, Mmi_display_language, volts);
}
// The relay output of the statistics screen.
int Stat_point() { return Db_getval(list_bpindex, 1); }
int32_t Stat(int pnum) { return Db_getval(pnum, BPINDEX, Stat_point()); }
void Set_value(int32_t v) { Mmi_set_whole(R(), v); }
// Fills both the number and a two-digit text. A run time of 125 minutes gives 5 and "05" here,
// while the matching hour getter shows 125 / 60 = 2.
void Minutes(int32_t v) {
  Set_value(v % 60);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%02d", int(v % 60));
}
void Get_ro_bpindex_run_today_hour() { Set_value(Stat(digi_stat_runtime_today) / 60); }
void Get_ro_bpindex_run_today_min() { Minutes(Stat(digi_stat_runtime_today)); }
void Get_ro_bpindex_run_yesday_hour() { Set_value(Stat(digi_stat_runtime_yesterday) / 60); }
void Get_ro_bpindex_run_yesday_min() { Minutes(Stat(digi_stat_runtime_yesterday)); }
void Get_ro_bpindex_run_total_hour() { Set_value(Stat(digi_stat_total_runtime) / 60); }
void Get_ro_bpindex_run_today_cycles() { Set_value(Stat(digi_stat_cyc_today)); }
void Get_ro_bpindex_run_yesday_cycles() { Set_value(Stat(digi_stat_cyc_yesterday)); }
void Get_ro_bpindex_last_on() { Set_value(Stat(digi_stat_last_on_time)); }
void Get_ro_bpindex_last_off() { Set_value(Stat(digi_stat_last_off_time)); }
void Get_ro_bpindex_name() {
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, digi_name, BPINDEX, Stat_point());
  Text(name);
}
void Get_ro_bpindex_bd_pt() { Set_value(Stat(dbsy_digi_ro_bdpt_num)); }
// The point's value and on-line state through the point-list getters, pointed at this one point.
// The field is read as the list's first line of a relay output (board-point kind 1).
void Point_list_of_stat(unsigned code) {
  flds_per_page = 0;
  Gl_putval(Stat_point(), list_mmi_bp, 1);
  // The getter run below works on this same field record, so o and b are changed for the call
  // only. An exit added before they are put back would leave the field pointing at the wrong line.
  const uint16_t o = F().o, b = F().b;
  F().o = 0;
  F().b = 1;
  Run_get_code(code);
  F().o = o;
  F().b = b;
}
void Get_ro_bpindex_value() { Point_list_of_stat(GEF_Get_M_digital_value); }    // Get_M_digital_value
void Get_ro_bpindex_status() { Point_list_of_stat(GEF_Get_online_status); }   // Get_online_status

// ---- Power meters of the generic kind and CO2 plant pressures -------------------------------------
int Meter_node() {
  // Returns 0 when the address cannot be read, and the callers take 0 as "no node".
  Bdpt bp{};
  if (Db_get_bdpt(&bp, emgn_addr, DIMLIST, cur_dim) != AOK) return 0;
  return bp.bpidx;
}
void Get_default_veris() {
  int file = cur_dim[DK_DFILE];
  // The context counts device files from 1 and Dev_parm_text from 0, so file 3 is asked for as 2.
  // A number outside 1 to 10 gives an empty text.
  Text(file >= 1 && file <= 10 ? Dev_parm_text(file - 1, V(ver_default_display)) : "");
}
void Get_default_veris_value() {
  int node = Meter_node();
  // The default display counts from 0 and the node's values from 1, hence the + 1. Values are
  // tenths: 583 is shown as 58.3.
  Mmi_set_real(R(), node ? Db_getval(octl_generic_value, BPINDEX, node, V(ver_default_display) + 1) / 10.0 : 0.0);
  Mmi_set_kind(R(), Mmi_fixed_kind(1));
}
void Get_CO2_pressure_name() {
  static const uint16_t names[] = {2830, 2773, 2774};
  int o = F().o;
  Text(o >= 1 && o <= 3 ? Get_phrase(names[o - 1]) : "");
}
void Get_CO2_readings() {
  if (!F().b) return;
  double v = Db_call_words(anlg_current_value, {F().b, F().o}, [&](auto... w) { return Db_getfval(anlg_current_value, w...); });
  // Rounds to the nearest tenth, away from zero, and keeps the result as a whole number of tenths:
  // 12.36 becomes 12.41 * 10, cut to 124, and -12.36 becomes -124.
  Mmi_set_whole(R(), int32_t((v + (v < 0 ? -0.05 : 0.05)) * 10));
}

// A power meter's default display: the device file behind the meter's node goes to the context,
// the text is the name of the device parameter the meter shows by default.
void Get_Veris() {
  // Has to run before the rest, because the text and kind it leaves in the result are replaced
  // below.
  Get_mmi_fld();
  int node = Meter_node();
  int file = node ? Db_getval(octl_generic_file_idx, BPINDEX, node) : 0;
  // Get_default_veris takes its device file from this context entry. Without a node 0 is stored,
  // which that getter shows as an empty name.
  cur_dim[DK_DFILE] = uint8_t(file);
  R().text[0] = 0;
  if (file >= 1 && file <= 10) Copy_text(R().text, Dev_parm_text(file - 1, V(ver_default_display)), MMI_TEXT_SIZE - 1);
  Mmi_set_kind(R(), MMI_INTEGER);
}
void Get_veris_status() {
  Bdpt bp{};
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = 0;
  if (Db_get_bdpt(&bp, emgn_addr, DIMLIST, cur_dim) != AOK || bp.kind == 255) return;
  char out[HIST_CELL_SIZE] = "";
  Format_online_status(out, bp.kind, bp.bpidx);
  Copy_text(R().text, out, MMI_TEXT_SIZE - 1);
}
void display_factory_app() {
  if (Eval_cond_code(VIF_No_factory_app)) return Text(Get_phrase(FPH_N_A_2366));  // "N/A"
  Get_mmi_fld();
}

// ---- Alarm counts of the alarm screens ----------------------------------------------------------
void Count_text(int n) {
  // A count of 0 leaves the field blank instead of showing "#0"; 5 gives "#5".
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = 0;
  if (n) std::snprintf(R().text, MMI_TEXT_SIZE, "#%d", n);
}
void Get_alarm_count() { Count_text(Alarm_view_count(Db_getval(list_dim1), true)); }
void Get_network_alarm_count() {
  constexpr int NET_LOG = 250;
  int view = Net_alarm_view_of_screen(), n = 0;
  if (view) {
    int count = Db_getval(alog_network_count);
    // The log is a ring of 250 slots and the index lies one past the newest entry, so an index of
    // 0 wraps to slot 249. The loop walks backwards from there and visits no slot twice, even if
    // the count is larger than the ring.
    int slot = Db_getval(alog_network_index) - 1;
    if (slot < 0) slot += NET_LOG;
    for (int i = 0; i < count && i < NET_LOG; ++i, slot = slot == 0 ? NET_LOG - 1 : slot - 1) n += Net_alarm_in_view(slot, view);
  }
  Count_text(n);
}

// ---- Suction group, condenser and exhaust-fan service fields -------------------------------------
void Get_suction_status() {
  int ext = V(rfsg_algo_sctn_status_ext);
  if (ext == 1) return Text(Get_phrase(FPH_Hot_gas_defrost_required));
  if (ext == 2) return Text(Get_phrase(FPH_High_side_required));
  // The number goes into the result first, because the list text is then looked up with the value
  // read back from it.
  Set_value(V(rfsg_algo_sctn_status));
  Mmi_set_kind(R(), MMI_TEXT);
  Copy_text(R().text, Get_list_phrase(LIS_SUCTION_STATUS, Mmi_whole(R())), MMI_TEXT_SIZE - 1);
}
void Get_condenser_outside_temp() {
  float v = 0;
  // A configured read answers the point's index, 0 when the point is not configured.
  bool ok = V(rfcd_use_unique_outside_temp) ? Db_cgetf(&v, anlg_current_value, rfcd_unique_outside_temp, DIMLIST, cur_dim) != 0
                                            : Db_cgetf(&v, anlg_current_value, glob_outside_air_temp) != 0;
  Mmi_set_kind(R(), Mmi_fixed_kind(1));
  // The reading is in Fahrenheit. Unit setting 3 shows it unchanged, otherwise it is converted: 50
  // gives 10.0. An unconfigured sensor skips the conversion, which would turn its 0 into -17.8.
  Mmi_set_real(R(), !ok ? 0.0 : Db_getval(syst_mmiunits_temp) == 3 ? v : (v - 32) / 1.8);
}
// The three exhaust-fan fields below do nothing on other screens and leave the result as it was.
bool On_exhaust_fan_status() {
  unsigned s = Screen_code_of(current_screen.screen);
  return s == SCN_01_1301 || s == SCN_01_1302;
}
void Exhaust_fan_avg_sensor_name() {
  if (!On_exhaust_fan_status()) return;
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, anlg_name, rffn_exha_rm_temp, F().o);
  Text(name);
}
void Exhaust_fan_avg_sensor_val() {
  if (!On_exhaust_fan_status()) return;
  float v = 0;
  Db_getf(&v, anlg_current_value, rffn_exha_rm_temp, F().o);
  char unit[MMI_TEXT_SIZE];
  Get_unit_text(unit, 3);
  Mmi_set_kind(R(), MMI_TEXT);
  Fit_format(R().text, MMI_TEXT_SIZE, "%5.1f %s", Unit_cnvrt_out_f(v, DT_F2DEGF), unit);
}
void Exhaust_fan_avg_sensor_excluded() {
  if (!On_exhaust_fan_status()) return;
  Text(Eval_cond_code(VIF_Exha_avg_sensor_excluded) ? Get_phrase(FPH_Excluded) : " ");  // "(Excluded)"
}
void Get_this_fan_name() {
  // The parameter in b is exchanged before Get_mmi_fld reads the field, and only when this screen
  // was reached by way of the other one.
  if (Screen_code_of(current_screen.screen) == SCN_01_0312 && Get_screen_in_history(SCN_01_1308))
    F().b = rffn_fan_outp;
  Get_mmi_fld();
}

// ---- A case's monitoring screen -------------------------------------------------------------------
// The state of one input of the case: offline when its board does not answer, unconfigured when
// the generic node that hosts it does not allocate it.
enum Input_state { INPUT_OK, INPUT_UNASSIGNED, INPUT_OFFLINE, INPUT_UNCONFIGURED };
// The checks run from the general to the particular: an input without a usable address is
// unassigned, one whose board has status 0 is offline, and only a board that answers is asked
// about its allocation.
Input_state Case_input_state(int pnum, bool analog) {
  Bdpt bp{};
  if (Db_get_bdpt(&bp, pnum, DIMLIST, cur_dim) != AOK || bp.kind == 255 || !bp.bpidx || !bp.addr) return INPUT_UNASSIGNED;
  int status;
  // Where the on-line status is kept depends on the kind of board. In the default case the status
  // rows are numbered one above the board kind.
  switch (bp.ekind) {
    case 20: status = Db_getval(dbsy_node_status_rco, bp.addr, bp.module); break;
    case 21: status = Db_getval(dbsy_node_status, 17, bp.addr); break;
    case 22: status = Db_getval(dbsy_point_status_cal, bp.point); break;
    default: status = Db_getval(dbsy_node_status, bp.kind + 1, bp.addr); break;
  }
  if (status == 0) return INPUT_OFFLINE;
  if (bp.ekind == 21) {
    // Analog points of this node start at 17, so point 18 is slot 2. Module 11 follows the first
    // eight slots: digital point 3 there is slot 11.
    int slot = (analog ? bp.point - 16 : bp.point) + (bp.module == 11 ? 8 : 0);
    Bdpt gn{};
    Bdpt_from_index(&gn, 16, bp.addr);
    if (gn.bpidx == 255 || !gn.bpidx || slot < 1 ||
        !Db_getval(analog ? octl_monitor_si_bdpt_alloc : octl_monitor_oi_bdpt_alloc, BPINDEX, int(gn.bpidx), slot))
      return INPUT_UNCONFIGURED;
  }
  return INPUT_OK;
}
// The case temperature line reads the context's own case (the line's o is a line number, not a
// case); the digital lines show their input through the point-list reader, so the case's input
// is staged as entry o of the point list first.
void Get_monitoring_data() {
  static const int digital[] = {rfct_mon_defr_oi, rfct_clean_oi, rfct_mon_digi_oi};
  const int o = F().o;
  if (o < 1 || o > 8) return;
  const bool value_line = o <= 4;
  const int pnum = o == 1 || o == 5 ? rfct_case_temp : digital[o <= 4 ? o - 2 : o - 6];
  const Input_state st = Case_input_state(pnum, pnum == rfct_case_temp);
  if (pnum == rfct_case_temp) {
    F().o = 0;
    Get_mmi_fld();
    F().o = uint16_t(o);
  } else if (st != INPUT_UNASSIGNED) {
    Bdpt bp{};
    Db_get_bdpt(&bp, pnum, DIMLIST, cur_dim);
    if (Db_getval(list_mmi_bp, 1) < o) Db_putval(o, list_mmi_bp, 1);
    Db_putval(int(bp.bpidx), list_mmi_bp, o + 1);
    Run_get_code(GEF_Get_bp_current_value);
  }
  if (value_line) {
    // The state texts come after the read, so that they replace the value it left. Of the value
    // lines only the temperature line shows an unassigned input as unconfigured.
    if (st == INPUT_OFFLINE) return Text("***");
    if (st == INPUT_UNCONFIGURED || (o == 1 && st == INPUT_UNASSIGNED)) return Text(Get_phrase(FPH_Uncfg));  // "Uncfg"
    if (o == 1) {
      // The number is taken out before the result is switched to text.
      double v = Mmi_number(R());
      Mmi_set_kind(R(), MMI_TEXT);
      std::snprintf(R().text, MMI_TEXT_SIZE, "%0.1f", v);
    }
    return;
  }
  Text(st == INPUT_OFFLINE ? Get_phrase(FPH_Offline) : "");  // "Offline"
}

// Ties each code number to its getter. The getters have no name outside this namespace, so one
// without a row here cannot be run by its code.
constexpr Mmi_code_row rows[] = {
    MMI_ROW(6522, Get_default_veris), MMI_ROW(6523, Get_default_veris_value), MMI_ROW(6511, Get_CO2_pressure_name),
    MMI_ROW(6528, Get_CO2_readings), MMI_ROW(5993, Get_Emon_stats), MMI_ROW(6306, Get_ro_bpindex_value),
    MMI_ROW(6307, Get_ro_bpindex_status), MMI_ROW(6521, Get_Veris), MMI_ROW(6524, Get_veris_status),
    MMI_ROW(6532, display_factory_app), MMI_ROW(6512, Get_alarm_count), MMI_ROW(6513, Get_network_alarm_count),
    MMI_ROW(6507, Get_suction_status), MMI_ROW(6508, Get_condenser_outside_temp),
    MMI_ROW(6515, Exhaust_fan_avg_sensor_name), MMI_ROW(6516, Exhaust_fan_avg_sensor_val),
    MMI_ROW(6517, Exhaust_fan_avg_sensor_excluded), MMI_ROW(6518, Get_this_fan_name), MMI_ROW(6490, Get_monitoring_data),
    MMI_ROW(5990, Get_EMON_name), MMI_ROW(5991, Get_EMON_name_list), MMI_ROW(5992, Get_EMON_name_and_status),
    MMI_ROW(5994, Get_HVAC_name), MMI_ROW(5995, Get_HVAC_name_and_status),
    MMI_ROW(6219, Get_RTC_ovrd_num_or_cool_name), MMI_ROW(6220, Get_RTC_ovrd_num_or_heat_name),
    MMI_ROW(6293, Get_misc_RO_delay_string), MMI_ROW(6294, Get_misc_VO_volt_string),
    MMI_ROW(6297, Get_ro_bpindex_run_today_hour), MMI_ROW(6296, Get_ro_bpindex_run_today_min),
    MMI_ROW(6299, Get_ro_bpindex_run_yesday_hour), MMI_ROW(6298, Get_ro_bpindex_run_yesday_min),
    MMI_ROW(6300, Get_ro_bpindex_run_total_hour), MMI_ROW(6301, Get_ro_bpindex_run_today_cycles),
    MMI_ROW(6302, Get_ro_bpindex_run_yesday_cycles), MMI_ROW(6303, Get_ro_bpindex_last_on),
    MMI_ROW(6304, Get_ro_bpindex_last_off), MMI_ROW(6305, Get_ro_bpindex_name), MMI_ROW(6308, Get_ro_bpindex_bd_pt),
};
}  // namespace

// The row count comes from the array itself, so an added row needs no change here.
const Mmi_code_rows Gef_site_rows = {rows, sizeof rows / sizeof rows[0]};
