// Get functions of the alarm screens: the alarm log and its detail lines, the transmit log, the
// dial-out results, the suspension and test timers, and the lines of the alarm-configuration
// lists that the screens' init functions build in the list_ parameters.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Database/AUDIT.h"
#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "alarms/ALARMS.h"
#include "kernel/KERNEL.h"
#include "Mmi/MMI-VALREG.h"
#include "kernel/TEXT-FIT.h"

namespace {

using mmi_valreg::R;
using mmi_valreg::Set_int;
constexpr int32_t TIMER_STOPPED = 1000000;

using mmi_field::Field_o;
// Entry number (1-based) of the field's line: page index x items per page + o.
int Line_number() { return Get_page_index() * flds_per_page + Field_o(); }
unsigned Open_code() { return Screen_code_of(current_screen.screen); }
bool Open_is(std::initializer_list<unsigned> codes) {
  unsigned c = Open_code();
  for (unsigned x : codes) if (x == c) return true;
  return false;
}
void Set_text(const char* t) { Copy_text(R().text, t ? t : "", MMI_TEXT_SIZE - 1); }

// Screens whose alarm-configuration lines are read at the unpaged position o - 1.
bool On_A7() { return Open_is({SCN_01_1050, SCN_01_1052, SCN_04_1114, SCN_01_1086, SCN_01_1096, SCN_04_1116, SCN_04_1115}); }
bool On_A6() { return Open_is({SCN_01_1050, SCN_01_1052, SCN_04_1114, SCN_01_1086, SCN_01_1096, SCN_04_1116}); }
bool On_A4() { return Open_is({SCN_01_1050, SCN_01_1052, SCN_04_1116, SCN_04_1114}); }
// List position (0-based) of the line: fixed (o - 1) on the screens of the set, else paged.
int Alarm_list_position(bool fixed) { return fixed ? Field_o() - 1 : Line_number() - 1; }
int List_byte(int pnum, int k) { return Db_getval(pnum, k + 1); }

// ---- Alarm log, transmit log, dial-out and timers -------------------------------------------------
void Get_alarm_tx_log_str() {
  int wanted = Line_number();
  int count = Db_getval(almi_count);
  int s = Db_getval(almi_cursor) - 1;
  if (s < 0) s = ALARM_TX_LOG_SIZE - 1;
  // Line 1 is the newest entry (counted from 0 here, so that no entry is skipped).
  for (int c = 1, step = 0; step < count; ++step) {
    if (c == wanted) break;
    ++c;
    s = s == 0 ? ALARM_TX_LOG_SIZE - 1 : s - 1;
  }
  char date[24], time[24];
  uint32_t secs = uint32_t(Db_getval(almi_secs, s + 1));
  Format_alarm_date(date, secs, Db_getval(syst_mmiunits_date));
  Format_alarm_time(time, secs, Db_getval(syst_mmiunits_time));
  int status = Db_getval(almi_stat, s + 1);
  if (status > 29) status = 0;
  const char* event = status == 29 ? "" : Get_list_phrase(LIS_INFO_LOG_EVENT, status);
  Fit_format(R().text, MMI_TEXT_SIZE, "%s %s  %s", date, time, event ? event : "");
  Mmi_set_kind(R(), MMI_TEXT);
}

// One part (the field's b) of an entry of the network alarm log in the open screen's view: 1 the
// description, 2 date, time and the controller's name, 3 the value and the state. A row beyond
// the view shows nothing. rec[i] is byte i of the logger record (its element i + 1): the trip
// time at bytes 7 to 10, the description from byte 11, the reading and unit tag from byte 52,
// the condition from byte 77.
void Get_network_alarm_log() {
  int slot = Net_alarm_slot(Line_number(), Net_alarm_view_of_screen());
  if (slot < 0) return;
  uint8_t rec[125] = {};
  for (int i = 0; i < 125; ++i) rec[i] = uint8_t(Db_getval(alog_network_data, slot + 1, i + 1));
  auto Bytes = [&](char* out, int from, int to) {  // bytes from..to (inclusive), up to a NUL
    int n = 0;
    for (int i = from; i <= to && rec[i]; ++i) out[n++] = char(rec[i]);
    out[n] = '\0';
  };
  char line[MMI_TEXT_SIZE] = "";
  switch (global_v_fld ? global_v_fld->b : 0) {
    case 1:
      Bytes(line, 11, 50);
      break;
    case 2: {
      std::memset(line, ' ', 40);
      line[40] = '\0';
      Clock_rec c{};
      Secs_to_clock(&c, uint32_t(rec[7]) | uint32_t(rec[8]) << 8 | uint32_t(rec[9]) << 16 | uint32_t(rec[10]) << 24);
      char date[FORMAT_DATE_TIME_MAX], time[FORMAT_DATE_TIME_MAX], name[32];
      Format_date_time(date, &c, 81, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
      Format_date_time(time, &c, 7, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
      Bytes(name, 52, 76);
      std::memcpy(line, date, std::min<size_t>(std::strlen(date), 8));
      std::memcpy(line + 9, time, std::min<size_t>(std::strlen(time), 7));
      std::snprintf(line + 16, sizeof line - 16, "%.25s", name);  // bytes 52 to 76: 25 at most
      break;
    }
    case 3: {
      char value[48];
      Bytes(value, 77, 117);
      std::snprintf(line, sizeof line, "%.40s%s%s%s", value, rec[3] & 2 ? "*" : " ", rec[3] & 1 ? "" : " ",
                    Get_phrase(rec[3] & 1 ? FPH_Trip : FPH_OK));
      break;
    }
    default:
      return;
  }
  Set_text(line);
  Mmi_set_kind(R(), MMI_TEXT);
}

// One part (the field's b) of an alarm-log line of the view list_dim1.
void Get_alarm_log_str() {
  int i = Line_number();
  int kind = global_v_fld ? global_v_fld->b : 0;
  uint8_t filter = uint8_t(Db_getval(list_dim1));
  char line[128];
  int entry = i, slot = -1;
  if (Open_is({SCN_04_1001, SCN_04_1007})) {
    // The detail screens show the entry chosen on the list (its slot, named directly).
    entry = -(Db_getval(alog_alarm_detail) + 1);
  } else if (Open_is({SCN_04_1004, SCN_04_1005})) {
    entry = 0;
    slot = Db_getval(alog_alarm_detail);
  } else if (Open_is({SCN_04_1003, SCN_04_1009})) {
    slot = Db_getval(list_pnum, i);
  }
  Alarm_log_line(line, entry, kind, slot, filter, 0, 0);
  Set_text(line);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alarm_state_str() {
  char line[128];
  Alarm_state_text(line, Line_number() - 1, global_v_fld ? global_v_fld->b : 0);
  Set_text(line);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alarm_phone_results() {
  char line[128];
  Alarm_dial_time_text(line, Db_getval(alog_alarm_detail), Field_o() - 1);
  Set_text(line);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alarm_acknowledge() {
  char line[128];
  Alarm_ack_text(line, Db_getval(alog_alarm_detail), 4, Mmi_display_language);
  Set_text(line);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alarm_current_phone() {
  bool dialling = unit_type == 74 && Db_getval(alog_count) != 0 && Field_o() - 1 == Get_dial_channel();
  Set_text(dialling ? "*" : " ");
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alarm_suspend_timer() {
  int32_t t = Db_getval(acfg_suspend_timer);
  Mmi_set_kind(R(), MMI_TEXT);
  if (t == TIMER_STOPPED) R().text[0] = '\0';
  else std::snprintf(R().text, MMI_TEXT_SIZE, "%s %02d:%02d", Get_phrase(FPH_Suspended), int(t / 60), int(t % 60));
}
void Get_alarm_test_timer() {
  int32_t t = Db_getval(acfg_test_timer);
  Mmi_set_kind(R(), MMI_TEXT);
  if (unit_type == 74 && t != TIMER_STOPPED)
    std::snprintf(R().text, MMI_TEXT_SIZE, "%s %02d:%02d:%02d", Get_phrase(FPH_Next_alarm), int(t / 3600), int(t % 3600 / 60),
                  int(t % 60));
  else R().text[0] = '\0';
}

// ---- Alarm-configuration list lines ---------------------------------------------------------------
bool No_case_controllers() {
  return Open_code() == SCN_01_1050 && Db_getval(rf16_num_of_vqc161s_in_circ, cur_dim[DK_SG], cur_dim[DK_CT]) == 0;
}
void Get_alarm_cfg_enable() {
  int k = Alarm_list_position(On_A7());
  Set_int(No_case_controllers() ? 0 : List_byte(list_enable, k));
}
void Get_alarm_cfg_action() {
  int k = Alarm_list_position(On_A7());
  if (No_case_controllers()) {
    Set_int(0);
    return;
  }
  Set_int(List_byte(list_action, k));
  int level = List_byte(list_enable, k);
  if (level < 2 || level > 4) global_v_fld->N = 0;
}
// A set point of a ppm reading or of the alarms kept in tenths is shown as an integer of tenths.
bool Setpoint_in_tenths(int n, int point) {
  if (n == 126 || n == 179 || n == 180 || n == 182 || n == 254) return true;
  if (n != 73 && n != 74) return false;
  int vtype = 0;
  return (Db_get_units(&vtype, anlg_current_value, BPINDEX, point) & 0xFF) == 6;
}
void Get_alarm_cfg_setpoint() {
  int k = Alarm_list_position(On_A6());
  float sp = 0;
  Db_getf(&sp, list_setpoint, k + 1);
  if (Setpoint_in_tenths(List_byte(list_lkup, k), List_byte(list_bpindex, k))) {
    double x = sp + (sp < 0 ? -0.05 : 0.05);
    Set_int(int32_t(x * 10));
    global_v_fld->t = FT_IN;
    return;
  }
  Mmi_set_fixed(R(), sp);
  R().min = -32768;
}
void Get_alarm_cfg_cycles() {
  Set_int(List_byte(list_cycles, Line_number() - 1));
  global_v_fld->w = 2;
}
void Get_alarm_cfg_time_unit() { Set_int(List_byte(list_time_unit, Alarm_list_position(On_A6()))); }
void Get_alarm_cfg_time_count() { Set_int(List_byte(list_time_count, Alarm_list_position(On_A6()))); }
void Get_alarm_cfg_time_pred() {
  const Alarm_def_rec* d = Alarm_def_of(List_byte(list_lkup, Alarm_list_position(On_A4())));
  Set_text(Get_phrase(d && d->kind == 1 ? FPH_in : FPH_for));
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alarm_cfg_level_str() {
  int k = Alarm_list_position(On_A4());
  int level = List_byte(list_level, k), n = List_byte(list_lkup, k);
  unsigned phrase = 289;  // "above"
  if (level == 1 || level == 5) phrase = 534;        // "below"
  else if (level == 6 || level == 9) phrase = 2642;  // "On"
  else if (level == 7 || level == 10 || n == 252 || n == 253) phrase = 2584;  // "Off"
  Set_text(Get_phrase(phrase));
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alarm_cfg_type_str() {
  bool fixed = Open_is({SCN_01_1050, SCN_01_1052, SCN_04_1114, SCN_04_1115, SCN_01_1059, SCN_04_1116});
  char name[128];
  Alarm_bpidx_name(name, List_byte(list_lkup, Alarm_list_position(fixed)), -1, Mmi_display_language);
  Set_text(name);
  Mmi_set_kind(R(), MMI_TEXT);
}

// ---- Alarm-configuration titles and small values ------------------------------------------------
void Title(const char* text) {
  Set_text(text);
  Mmi_set_kind(R(), MMI_TEXT);
  if (global_v_fld) global_v_fld->w = uint8_t(std::strlen(R().text));
}
void Get_alarm_title() {
  const int view = Db_getval(list_dim1);
  Set_text(Get_phrase(view == 0xFF ? FPH_Cleared_Alarms : view == 0xFE ? FPH_Acknowledged_Alarms : FPH_Active_Alarms));
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alarm_rack_menu_screen_title() { Title(Get_phrase(FPH_Configure_Rack_Alarms)); }
void Get_alarm_hvac_menu_screen_title() { Title(Get_phrase(FPH_Configure_HVAC_Alarms)); }
void Get_alarm_syst_cfg_screen_title() { Title(Get_phrase(FPH_Configure_System_Alarms)); }
// Defrost and digital monitoring alarms of a case are named by their kind.
void Get_ema_dig_alrm_type_name() {
  const int n = Db_getval(list_lkup, Line_number());
  if (n == 172 || n == 173) Set_text(Get_phrase(FPH_Defrost));
  else if (n == 174 || n == 175) Set_text(Get_phrase(FPH_Digital));
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alrm_matrix_fld() {
  if (global_v_fld) Mmi_set_whole(R(), Db_getval(global_v_fld->p, int(global_v_fld->b), int(global_v_fld->o)));
}
// The alarm level of a listed line, counted from the first level of its point kind.
void Get_alarm_misc_level() {
  static const int offset[5] = {9, 6, 0, 2, 4};
  const int kind = Db_getval(list_nodetype, 1), o = Field_o();
  Mmi_set_whole(R(), kind >= 0 && kind <= 4 ? Db_getval(list_level, o) - offset[kind] : 0);
}
void Get_alarm_mon_level() { Mmi_set_whole(R(), Db_getval(list_level, Field_o()) - 9); }
// The number of alarm slots of the listed point.
void Get_alarm_misc_count() {
  const int kind = Db_getval(list_nodetype, 1), j = Db_getval(list_mmi_bp, Line_number() + 1);
  int32_t n = 0;
  if (kind == 2 || kind == 3) n = Db_getval(anlg_alarm_count, BPINDEX, j);
  else if (kind == 4) n = Db_getval(octl_alarm_count, BPINDEX, j) + Db_getval(octl_alarm_count2, BPINDEX, j);
  else if (kind == 0 || kind == 1) n = Db_getval(digi_alarm_count, BPINDEX, j);
  Mmi_set_whole(R(), n);
}
void Get_alarm_misc_case_type() {
  const int j = Db_getval(list_bpindex, Field_o());
  Mmi_set_whole(R(),
                Db_getval(rf16_type, Db_getval(boot_octl_dim1, BPINDEX, j), Db_getval(boot_octl_dim2, BPINDEX, j)));
}
// An action shows only while its alarm is set to act (levels 2 to 4).
void Action_while_enabled(int level) {
  Get_mmi_fld();
  if (!(level >= 2 && level <= 4) && global_v_fld) global_v_fld->N = 0;
}
void Get_test_alrm_action() { Action_while_enabled(Db_getval(alms_test_alarm)); }
void Get_no_float_alrm_action() { Action_while_enabled(Db_getval(almr_mlc_no_float, DIMLIST, cur_dim)); }
void Get_lite_alrm_action() {
  const int p = global_v_fld ? global_v_fld->p : 0;
  if (p == alml_zone_action) return Action_while_enabled(Db_getval(alml_zone, DIMLIST, cur_dim));
  if (p == alml_zone_dimr_flt_action) return Action_while_enabled(Db_getval(alml_zone_dimr_flt, DIMLIST, cur_dim));
  Get_mmi_fld();
}
// The set-up of a switched-channel action shows only while that action uses a channel.
void Get_alrm_act_SWC_setup() {
  Get_mmi_fld();
  if (Alarm_action_channel_count(Field_o() + 12) != 0 || !global_v_fld) return;
  Set_text("---");
  Mmi_set_kind(R(), MMI_TEXT);
  global_v_fld->N = 0;
  global_v_fld->t = FT_ST;
}

// ---- Alarm-configuration names, points and titles ------------------------------------------------
void Text_of(int name_pnum, int point, char* out) {
  out[0] = '\0';
  if (point > 0) Db_gets(out, name_pnum, BPINDEX, point);
  // A point with no name of its own that serves no parameter reads as the lone "?" of the
  // generated name: it is shown as no name.
  if (std::strcmp(out, "?") == 0) out[0] = '\0';
}
std::string Rack_id(int rack) {
  char id[DB_REQ_TEXT] = "";
  Db_gets(id, refr_racks_id, rack);
  return id;
}
std::string Unit_name(int unit) {
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, hvac_unit_name, unit);
  return name;
}
// Names an input: its address (six characters and a blank) when the field is wide enough, then its
// name; "Not configured" for none.
void Get_rfct_alarm_override_name() {
  if (!global_v_fld) return;
  const int v = Db_getval(global_v_fld->b, DIMLIST, cur_dim);
  const bool prefix = global_v_fld->w >= 22;
  char line[MMI_TEXT_SIZE];
  if (v == 0) {
    std::snprintf(line, sizeof line, "%s%s", prefix ? "       " : "", Get_phrase(FPH_Not_configured));
  } else {
    Bdpt bp;
    Bdpt_decode(&bp, 0, v);
    Bdpt_addr_text(&bp);
    char name[DB_REQ_TEXT];
    Text_of(digi_name, v, name);
    if (prefix) Fit_format(line, sizeof line, "%-6.6s %s", bp.text, name);
    else Fit_format(line, sizeof line, "%s", name);
  }
  Set_text(line);
  Mmi_set_kind(R(), MMI_TEXT);
}
// The point of an evaporator alarm line: a sensor, the subcooler's output (its last letter blanked),
// or a networked controller.
void Get_alarm_evap_cnfg_name() {
  const int k = Line_number() - 1;
  const int type = List_byte(list_type, k), point = List_byte(list_bpindex, k);
  char name[DB_REQ_TEXT] = "";
  if (type == 0) {
    Text_of(anlg_name, point, name);
  } else if (type == 1) {
    // Subcoolers are kept per suction group: (group in list_arg2, subcooler in list_arg1).
    Db_gets(name, digi_name, rfsc_outp, List_byte(list_arg2, k), List_byte(list_arg1, k));
    if (Db_last_status != AOK) name[0] = '\0';
    for (int i = int(std::strlen(name)) - 1; i >= 0; --i)
      if (name[i] != ' ') {
        name[i] = ' ';
        break;
      }
  } else if (type <= 5) {
    Text_of(octl_name, point, name);
  } else {
    return;
  }
  Set_text(name);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alarm_cfg_point_name() {
  const int k = Line_number() - 1;
  const int n = List_byte(list_lkup, k), kind = List_byte(list_nodetype, k);
  char line[MMI_TEXT_SIZE];
  if (n == 178) {
    std::snprintf(line, sizeof line, "%s %s", Get_phrase(FPH_Rack), Rack_id(List_byte(list_arg1, k)).c_str());
  } else if (kind == 5 || kind == 12) {
    std::snprintf(line, sizeof line, "%s", Unit_name(Db_getval(list_dim1)).c_str());
  } else if (Db_getval(list_class) == 23 && n == 182) {
    char zone[DB_REQ_TEXT] = "";
    Db_gets(zone, glob_zone_name, List_byte(list_arg1, k), List_byte(list_arg2, k));
    Fit_format(line, sizeof line, "%s", zone);
  } else {
    Bpidx_name_text(line, List_byte(list_bpindex, k), kind, Mmi_display_language);
  }
  Set_text(line);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alarm_cfg_board_point() {
  const int k = Line_number() - 1;
  char line[MMI_TEXT_SIZE];
  if (List_byte(list_lkup, k) == 178) std::snprintf(line, sizeof line, " %d", int(this_74_addr));
  else Bdpt_addr_or_stars(line, List_byte(list_nodetype, k), List_byte(list_bpindex, k));
  Set_text(line);
  Mmi_set_kind(R(), MMI_TEXT);
}
// The unit beside an alarm line's limit.
void Get_alarm_cfg_sensor_unit() {
  const int k = Alarm_list_position(On_A4());
  const int kind = List_byte(list_nodetype, k), n = List_byte(list_lkup, k);
  const Alarm_def_rec* d = Alarm_def_of(n);
  char line[MMI_TEXT_SIZE] = "";
  if (kind == 5) {
    Hvdh_sensor_unit_text(line, k);
  } else if (kind == 12) {
    Copy_text(line, Get_list_phrase(LIS_UNITS, Unit_code_of_type(DT_F2DEGF)), sizeof line - 1);
  } else if (d && d->kind == 1) {
    Copy_text(line, Get_phrase(FPH_Cyc), sizeof line - 1);
  } else if (Db_getval(list_class) == 27) {
    Sensor_type_unit_text(line, n);
  } else {
    const int unit = Db_get_units(nullptr, anlg_current_value, BPINDEX, List_byte(list_bpindex, k)) & 0xFF;
    Copy_text(line, Get_list_phrase(LIS_UNITS, unit), sizeof line - 1);
  }
  Set_text(line);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alarm_cfg_screen_title() {
  const int cls = Db_getval(list_class);
  const char* configure = Get_phrase(FPH_Configure);
  const char* alarms = Get_phrase(FPH_Alarms);
  char line[MMI_TEXT_SIZE];
  if (cls == 0 || cls == 1) {
    char name[DB_REQ_TEXT];
    Text_of(octl_name, Db_getval(list_bpindex, 1), name);
    Fit_format(line, sizeof line, "%s %s %s", configure, name, alarms);
  } else if ((cls >= 3 && cls <= 8) || cls == 10 || cls == 16) {
    std::snprintf(line, sizeof line, "%s %s %s %s", configure, Get_phrase(FPH_Rack), Rack_id(Db_getval(list_dim1)).c_str(), alarms);
  } else if (cls == 9) {
    std::snprintf(line, sizeof line, "%s %s %s", configure, Get_phrase(FPH_Monitor), alarms);
  } else if (cls == 11 || cls == 15 || cls == 21) {
    std::snprintf(line, sizeof line, "%s %s %s", configure, Unit_name(Db_getval(list_dim1)).c_str(), alarms);
  } else if (cls == 12 || cls == 13 || cls == 23 || cls == 27) {
    std::snprintf(line, sizeof line, "%s", Get_phrase(cls == 12 ? FPH_Configure_System_Alarms : cls == 13 ? FPH_P0792 : cls == 23 ? FPH_P0787 : FPH_P0791));
  } else if (cls == 28) {
    std::snprintf(line, sizeof line, "%s %s %s", configure, Get_phrase(FPH_Exh_Fan), alarms);
  } else {
    return;
  }
  Title(line);
}
// The kind of an HVAC unit by its control method, and its name.
void Get_alarm_hvac_menu_item() {
  static const Phrase_id kinds[7] = {FPH_AHU, FPH_RTU, FPH_RTC, FPH_SC4, FPH_CT_65, FPH_CT_1024, FPH_Carrier};
  const int unit = Line_number();
  const int method = Db_getval(hvac_cntl_mthd, unit);
  char line[MMI_TEXT_SIZE];
  std::snprintf(line, sizeof line, "%7s: %s", Get_phrase(method >= 0 && method <= 6 ? kinds[method] : FPH_RTC), Unit_name(unit).c_str());
  Set_text(line);
  Mmi_set_kind(R(), MMI_TEXT);
}
void Get_alarm_misc_cfg_screen_title() {
  static const unsigned kinds[5] = {2663, 3040, 3238, 3779, 349};
  const int kind = Db_getval(list_nodetype, 1);
  char line[MMI_TEXT_SIZE];
  std::snprintf(line, sizeof line, "%s - %s", Get_phrase(FPH_Misc_Alarms), kind >= 0 && kind <= 4 ? Get_phrase(kinds[kind]) : "*");
  Title(line);
}
void Get_alarm_misc_cfg_point_title() {
  const int kind = Db_getval(list_nodetype, 1), point = Db_getval(list_bpindex, 1);
  char name[DB_REQ_TEXT] = "*";
  if (kind == 0 || kind == 1) Text_of(digi_name, point, name);
  else if (kind == 2 || kind == 3) Text_of(anlg_name, point, name);
  else if (kind == 4 || kind == 9) Text_of(octl_name, point, name);
  char line[MMI_TEXT_SIZE];
  if (getting_audit_text) {
    Fit_format(line, sizeof line, "%.5s %.6s - %s", Get_phrase(FPH_Alarm), Get_phrase(FPH_Config), name);
    if (global_v_fld) global_v_fld->c = 0;
  } else {
    Fit_format(line, sizeof line, "%s - %s", Get_phrase(FPH_Config), name);
  }
  Title(line);
}
// The listed point's channel (a networked point) or address number; 0 for none.
void Get_alarm_misc_cfg_bdpt() {
  const int kind = Db_getval(list_nodetype, 1);
  Bdpt bp;
  Bdpt_decode(&bp, kind, Db_getval(list_bpindex, 1));
  if (bp.kind == 255 || bp.bpidx == 0) Mmi_set_whole(R(), 0);
  else Mmi_set_whole(R(), Bdpt_kind_class(kind) == 2 ? bp.addr : bp.num);
}
// An action that drives no output channel is shown as a dash and cannot be chosen.
void Get_alrm_uses_name() {
  const int o = Field_o();
  if (Alarm_action_channel_count(o) == 0) {
    Set_text("   -");
    Mmi_set_kind(R(), MMI_TEXT);
    if (global_v_fld) global_v_fld->N = 0;
    return;
  }
  if (o >= 13 && o <= 20) {
    char name[DB_REQ_TEXT] = "";
    Db_gets(name, comm_phone_name, o - 12);
    Set_text(name);
    Mmi_set_kind(R(), MMI_TEXT);
    return;
  }
  Get_mmi_fld();
}
void Get_alrm_act_setup() {
  Get_mmi_fld();
  const int o = Field_o();
  if (!global_v_fld) return;
  const int p = global_v_fld->p, stop = Db_getval(acfg_action_stop, o);
  const bool stops_by_itself = (p == acfg_action_dur || p == acfg_action_dur_uom) && (stop == 1 || stop == 2 || stop == 4);
  if (Alarm_action_channel_count(o) != 0 && !stops_by_itself) return;
  Set_text("--");
  Mmi_set_kind(R(), MMI_TEXT);
  global_v_fld->N = 0;
  global_v_fld->t = FT_ST;
}

// ---- I/O communication alarm lines ----------------------------------------------------------------
// The level of the row's alarm; a level of 3 is shown, and stored, as 0.
void Get_alrm_io_comm_enab() {
  const Io_comm_alarm a = Io_comm_alarm_of_selection();
  int32_t level = Io_comm_read(a.level_pnum, a);
  if (level == 3) {
    level = 0;
    Io_comm_write(0, a.level_pnum, a);
  }
  Mmi_set_whole(R(), level);
}
// The row's fail action, selectable only while its alarm is set to act (levels 2 to 4).
void Get_alrm_io_comm_action() {
  const Io_comm_alarm a = Io_comm_alarm_of_selection();
  const int32_t level = Io_comm_read(a.level_pnum, a);
  Mmi_set_integer(R(), Io_comm_read(a.action_pnum, a));
  if (!(level >= 2 && level <= 4) && global_v_fld) global_v_fld->N = 0;
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6191, Get_alarm_title),
    MMI_ROW(6195, Get_alarm_rack_menu_screen_title),
    MMI_ROW(6196, Get_alarm_hvac_menu_screen_title),
    MMI_ROW(6193, Get_alarm_syst_cfg_screen_title),
    MMI_ROW(6494, Get_ema_dig_alrm_type_name),
    MMI_ROW(6479, Get_alrm_matrix_fld),
    MMI_ROW(6201, Get_alarm_misc_level),
    MMI_ROW(6491, Get_alarm_mon_level),
    MMI_ROW(6198, Get_alarm_misc_count),
    MMI_ROW(6202, Get_alarm_misc_case_type),
    MMI_ROW(6493, Get_test_alrm_action),
    MMI_ROW(6502, Get_no_float_alrm_action),
    MMI_ROW(6492, Get_lite_alrm_action),
    MMI_ROW(6484, Get_alrm_act_SWC_setup),
    MMI_ROW(6039, Get_network_alarm_log),
    MMI_ROW(6169, Get_rfct_alarm_override_name),
    MMI_ROW(6176, Get_alarm_evap_cnfg_name),
    MMI_ROW(6188, Get_alarm_cfg_point_name),
    MMI_ROW(6189, Get_alarm_cfg_sensor_unit),
    MMI_ROW(6190, Get_alarm_cfg_board_point),
    MMI_ROW(6192, Get_alarm_cfg_screen_title),
    MMI_ROW(6194, Get_alarm_misc_cfg_screen_title),
    MMI_ROW(6197, Get_alarm_hvac_menu_item),
    MMI_ROW(6199, Get_alarm_misc_cfg_point_title),
    MMI_ROW(6200, Get_alarm_misc_cfg_bdpt),
    MMI_ROW(6482, Get_alrm_uses_name),
    MMI_ROW(6483, Get_alrm_act_setup),
    MMI_ROW(6295, Get_alrm_io_comm_enab),
    MMI_ROW(6460, Get_alrm_io_comm_action),
    MMI_ROW(6177, Get_alarm_tx_log_str),     MMI_ROW(6178, Get_alarm_log_str),       MMI_ROW(6179, Get_alarm_state_str),
    MMI_ROW(6175, Get_alarm_phone_results),  MMI_ROW(6203, Get_alarm_acknowledge),   MMI_ROW(6204, Get_alarm_current_phone),
    MMI_ROW(6309, Get_alarm_suspend_timer),  MMI_ROW(6310, Get_alarm_test_timer),    MMI_ROW(6180, Get_alarm_cfg_enable),
    MMI_ROW(6480, Get_alarm_cfg_action),     MMI_ROW(6182, Get_alarm_cfg_setpoint),  MMI_ROW(6181, Get_alarm_cfg_cycles),
    MMI_ROW(6185, Get_alarm_cfg_time_unit),  MMI_ROW(6187, Get_alarm_cfg_time_count), MMI_ROW(6186, Get_alarm_cfg_time_pred),
    MMI_ROW(6184, Get_alarm_cfg_level_str),  MMI_ROW(6183, Get_alarm_cfg_type_str),
};
}  // namespace

const Mmi_code_rows Gef_alarm_rows = {rows, sizeof rows / sizeof rows[0]};

// ---- I/O communication alarms of the selection rows ------------------------------------------------
Io_comm_alarm Io_comm_alarm_of_selection() {
  Io_comm_alarm a;
  const int k = Get_page_index() * flds_per_page + Field_o() - 1;
  if (k < 0 || k >= bdpt_list_len) return a;
  const Selection_entry& s = bdpt_list[k];
  const unsigned code = Open_code();
  if (code == unsigned(Find_screen_by_number(40505))) {  // remote I/O modules: node, module
    a = {alms_rco_comm_error, alms_rco_comm_fail_action, alms_rco_comm_error_stat, 2, s.i1, s.i2};
  } else if (code == unsigned(Find_screen_by_number(40506))) {  // calculated points
    a = {alms_cal_comm_error, alms_cal_comm_fail_action, alms_cal_comm_error_stat, 1, s.i3, 0};
  } else if (code == unsigned(Find_screen_by_number(40509))) {  // received points: by class and index
    if (s.status >= NUM_BP_KINDS) return a;
    Bdpt bp;
    Bdpt_from_addr(&bp, s.status, s.i1, s.i2, s.i3);
    if (bp.kind >= NUM_BP_KINDS || bp.bpidx == 0 || Bp_kind[bp.kind].bp_class == BPC_NONE) return a;
    a = {alms_rcv_comm_error, alms_rcv_comm_fail_action, alms_rcv_comm_error_stat, 2, Bp_kind[bp.kind].bp_class + 1,
         bp.bpidx};
  } else {  // nodes of one type: type (the I/O controllers share the last type row), address
    const int type = s.status == 21 ? 16 : s.status;
    a = {alms_io_comm_error, alms_io_comm_fail_action, alms_io_comm_error_stat, 2, type + 1, s.i1};
  }
  return a;
}
int32_t Io_comm_read(int pnum, const Io_comm_alarm& a) {
  if (!pnum || !a.indexes) return 0;
  return a.indexes == 2 ? Db_getval(pnum, a.i1, a.i2) : Db_getval(pnum, a.i1);
}
void Io_comm_write(int32_t value, int pnum, const Io_comm_alarm& a) {
  if (!pnum || !a.indexes) return;
  if (a.indexes == 2) Gl_putval(value, pnum, a.i1, a.i2);
  else Gl_putval(value, pnum, a.i1);
}
int32_t Bdpt_action_of_selection() {
  const Io_comm_alarm a = Io_comm_alarm_of_selection();
  return Io_comm_read(a.level_pnum, a);
}
