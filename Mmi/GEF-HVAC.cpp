// Getters of the HVAC unit screens that show more than one stored value: stage counts, the
// heating and cooling targets in force (night setback and dehumidification offsets applied), the
// labels of outside-air pre-conditioning coils, stage, fan and night-setback status texts and the
// supply fan's speed.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"

namespace {

Mmi_value_reg& R() { return Mmi_value_register; }
Variable_field& F() { return *global_v_fld; }
int32_t V(int pnum) { return Db_getval(pnum, DIMLIST, cur_dim); }
float Vf(int pnum) {
  float f = 0;
  Db_getf(&f, pnum, DIMLIST, cur_dim);
  return f;
}
int Unit() { return cur_dim[DK_AH]; }
int Kind() { return V(hvac_cntl_mthd); }
unsigned Screen() { return Screen_code_of(current_screen.screen); }
constexpr unsigned COOLING_SETTINGS = 7342, AUX_HEAT_STATUS = 7358, HEAT_RECLAIM_STATUS = 7361;
constexpr int NEW_RTC_VERSION = 117;

// The version of the unit's rooftop controller: the 16-bit word at byte 10 of its current-value
// record (0 when the record cannot be read).
int Rtc_version() {
  uint8_t record[32] = {};
  if (Db_geta(record, octl_rtc_current_value2, rtc_addr, Unit()) != AOK) return 0;
  return record[10] | record[11] << 8;
}
bool Old_rtc() { return Kind() == 2 && Rtc_version() < NEW_RTC_VERSION; }
// A stored temperature difference in the user's temperature unit.
double Difference(int pnum) { return Unit_cnvrt_out_f(Vf(pnum), DT_F2DEGFD); }
bool No_override() { return V(hvac_manager_override) == 0; }
void Add_to_register(double d) {
  if ((R().flags & 0xFF00) == 0x200) R().value.real += d;
}

// The offsets the dehumidification adds to the heat-reclaim and auxiliary-heat targets while the
// unit dehumidifies by cooling.
float Dehum_offset(int enable, int offset_enable, int stages, int offset) {
  if (V(hvdh_type) != 1 || V(hvac_status) != 11) return 0.0f;
  if (!V(enable) || !V(offset_enable) || !V(stages)) return 0.0f;
  return Vf(offset);
}
double Heat_reclaim_dehum_offset() {
  return Unit_cnvrt_out_f(Dehum_offset(hvdh_htrm_dur_dehum_enabl, hvdh_offset_heat_rclm_en, hvht_num_of_htrm_stages,
                                       hvdh_offset_heat_rclm), DT_F2DEGFD);
}
double Aux_heat_dehum_offset() {
  return Unit_cnvrt_out_f(Dehum_offset(hvdh_aux_heat_dur_dehum_enabl, hvdh_offset_aux_heat_rclm_en,
                                       hvht_num_of_aux_heat_stages, hvdh_offset_aux_heat_rclm), DT_F2DEGFD);
}

// Stage counts: the field's count plus, for heating, the unit's auxiliary stages; a smart coil
// always shows its four coil stages.
int List_unit() { return (page_num - 1) * flds_per_page + F().o; }
void Get_number_of_heat_stages() {
  Get_mmi_fld();
  int unit = List_unit();
  if (unit < 1 || unit > 25 || Db_getval(hvac_cntl_mthd, unit) == 7) return;
  R().value.integer += Db_getval(hvht_num_of_aux_heat_stages, unit);
}
void Get_number_of_cool_stages() {
  Get_mmi_fld();
  int unit = List_unit();
  if (unit < 1 || unit > 25) return;
  if (Db_getval(hvac_cntl_mthd, unit) == 3 && R().value.integer != 0) R().value.integer = 4;
}

void Get_heat_target() {
  static const uint16_t rtc_targets[] = {wkrt_heat1_tgt, wkrt_heat2_tgt, wkrt_heat3_tgt};
  bool old_rtc = Old_rtc();
  if (old_rtc && F().o >= 1 && F().o <= 3) F().p = rtc_targets[F().o - 1];
  Get_mmi_fld();
  if (old_rtc) {
    if (No_override() && V(hvht_nsetbk_enable) && Db_getval(wkrt_night_setback_status, DIMLIST, cur_dim))
      Add_to_register(-Difference(hvht_nsetbk_offset));
    return;
  }
  int m = Kind();
  if (m == 0 || m == 1) {
    unsigned s = Screen();
    if (s == AUX_HEAT_STATUS) {
      if (V(hvht_aux_nsetbk_active) && No_override()) Add_to_register(-Difference(hvht_aux_nsetbk_offset));
      Add_to_register(Aux_heat_dehum_offset());
    } else if (s == HEAT_RECLAIM_STATUS) {
      if (V(hvht_nsetbk_active) && No_override()) Add_to_register(-Difference(hvht_nsetbk_offset));
      Add_to_register(Heat_reclaim_dehum_offset());
    }
    return;
  }
  if (V(hvht_nsetbk_active) && No_override()) Add_to_register(-Difference(hvht_nsetbk_offset));
}

void Get_cool_target() {
  int n = V(hvcl_num_of_cool_stages), c = V(hvcl_num_precond_coils), o = F().o;
  if (c > 0 && o > n - c) {
    int k = c - (n - o);
    if (k == 1 || k == 2) {
      F().p = k == 1 ? hvcl_precond1_enable_tmp : hvcl_precond2_enable_tmp;
      Get_mmi_float(F().p, DIMLIST, cur_dim);
    }
    return;
  }
  static const uint16_t rtc_targets[] = {wkrt_cool1_tgt, wkrt_cool2_tgt, wkrt_cool3_tgt};
  bool old_rtc = Old_rtc();
  if (old_rtc && o >= 1 && o <= 3) F().p = rtc_targets[o - 1];
  Get_mmi_fld();
  if (old_rtc) {
    if (No_override() && V(hvcl_nsetbk_enable) && Db_getval(wkrt_night_setback_status, DIMLIST, cur_dim))
      Add_to_register(Difference(hvcl_nsetbk_offset));
    if (V(rtc_adjust_on_humidity)) Add_to_register(-Difference(wkrt_adjusted_cooling_setpoint));
    return;
  }
  if (V(hvcl_nsetbk_active) && No_override()) Add_to_register(Difference(hvcl_nsetbk_offset));
}

void Get_cool_stage_label() {
  int n = V(hvcl_num_of_cool_stages), c = V(hvcl_num_precond_coils), o = F().o;
  R().flags = 0;
  if (c > 0 && o > n - c) {
    int k = o + c - n;
    bool settings = Screen() == COOLING_SETTINGS;
    if (c == 1) std::snprintf(R().text, MMI_TEXT_SIZE, "%s", settings ? " OA" : "OA");
    else std::snprintf(R().text, MMI_TEXT_SIZE, settings ? " OA  %d" : "OA%d", k);
    return;
  }
  // The label phrase carries the stage number's place ("Stage %d").
  char format[MMI_TEXT_SIZE];
  Copy_text(format, Get_phrase(F().phrase), MMI_TEXT_SIZE - 1);
  int places = 0;
  for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p + 1, '%')) ++places;
  if (places == 1 && std::strstr(format, "%d")) std::snprintf(R().text, MMI_TEXT_SIZE, format, o);
  else Copy_text(R().text, format, MMI_TEXT_SIZE - 1);
}

void Status_text(unsigned list, int value) {
  R().flags = 0;
  Copy_text(R().text, Get_list_phrase(list, value), MMI_TEXT_SIZE - 1);
}
// A rooftop controller on analog temperature control shows its damper position as the stage.
void Analog_stage_text(const char* what, bool on) {
  R().flags = 0;
  if (on) std::snprintf(R().text, MMI_TEXT_SIZE, "%s %3.1f%s", what, double(Vf(wkrt_damper_position)), "%");
  else std::snprintf(R().text, MMI_TEXT_SIZE, "%s Off", what);
}
void Get_heat1_status() {
  if (Kind() == 2 && RTC_uses_anlg_temp_cntl()) Analog_stage_text("Heating", V(hvac_status) == 8);
  else Status_text(4461, V(wkrt_heat1_status));
}
void Get_cool1_status() {
  if (Kind() == 2 && RTC_uses_anlg_temp_cntl()) {
    int s = V(hvac_status);
    Analog_stage_text(s == 11 ? "Dehumid" : "Cooling", s == 5 || s == 11);
  } else {
    Status_text(4457, V(wkrt_cool1_status));
  }
}
void Get_dehum_status() {
  int o = F().o;
  if (o < 1 || o > 6) return;
  if (V(hvdh_type) == 3) Status_text(4458, Db_getval(hvac_dehum_status, Unit(), o));
  else Status_text(4457, Db_getval(hvac_cool_status, Unit(), o));
}
void Get_HVAC_RPM() {
  R().flags = 0;
  int s = V(hvac_fan_status);
  if (s == 10 || s == 12) {
    Copy_text(R().text, " ", MMI_TEXT_SIZE - 1);
    return;
  }
  double max_speed = Vf(hvfn_inv_speed_max);
  double rpm = max_speed != 0.0 ? double(Vf(hvfn_rpm_at_max)) / max_speed * double(Vf(hvfn_inv_percentage)) : 0.0;
  std::snprintf(R().text, MMI_TEXT_SIZE, "%d %s", int(rpm), Get_phrase(3105));
}
// Opens the screen again once each time the fan enters a bypass status, so the fields that hide
// in bypass follow it.
uint8_t fan_bypass_latch = 1;
void Get_HVAC_fan_status() {
  Get_mmi_fld();
  int s = V(hvac_fan_status);
  if (s == 10 || s == 12) {
    if (fan_bypass_latch) {
      extra_refresh = 5;
      fan_bypass_latch = 0;
    }
  } else {
    fan_bypass_latch = 1;
  }
  Fld_text_from_list(4462);
}
void Get_HVAC_night_setback_state() {
  static const uint16_t flags[] = {hvht_nsetbk_active, hvcl_nsetbk_active, hvdh_nsetbk_active, hvht_aux_nsetbk_active};
  R().flags = 0;
  int o = F().o;
  int active = o >= 0 && o <= 3 ? V(flags[o]) : 0;
  unsigned phrase = !active ? 1790 : V(hvac_manager_override) ? 2728 : 306;
  Copy_text(R().text, Get_phrase(phrase), MMI_TEXT_SIZE - 1);
}

// ---- Units of other makers run as generic nodes ---------------------------------------------------
// The unit's node (the point index of its generic address) and the device file of the context.
int Generic_node() {
  Bdpt bp{};
  if (Db_get_bdpt(&bp, hvgn_addr, DIMLIST, cur_dim) != AOK) return 0;
  return bp.bpidx;
}
int Node_value(int node, int k) { return node ? Db_getval(octl_generic_value, BPINDEX, node, k) : 0; }
void Get_lennox_alarm_status() {
  int node = Generic_node(), file = cur_dim[DK_DFILE];
  R().flags = 0;
  if (!node || file < 1 || file > 10) return;
  int b = Node_value(node, F().o);
  if (b) Copy_text(R().text, Dev_group_text(file - 1, b - 1), MMI_TEXT_SIZE - 1);
  else if (F().o == 30) Copy_text(R().text, Get_phrase(2479), MMI_TEXT_SIZE - 1);
}
// The outside temperature or dew point point a unit's controller names (node values 83 and 84).
void Lennox_point_value(int k) {
  int b = Node_value(cur_dim[DK_OCTL], k);
  if (b) Get_mmi_float(anlg_current_value, BPINDEX, b);
}
void Get_lennox_out_temp() { Lennox_point_value(83); }
void Get_lennox_out_dew() { Lennox_point_value(84); }

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6495, Get_lennox_alarm_status), MMI_ROW(6509, Get_lennox_out_temp), MMI_ROW(6510, Get_lennox_out_dew),
    MMI_ROW(6065, Get_number_of_heat_stages), MMI_ROW(6066, Get_number_of_cool_stages),
    MMI_ROW(6080, Get_heat_target), MMI_ROW(6081, Get_cool_target), MMI_ROW(6082, Get_cool_stage_label),
    MMI_ROW(6351, Get_heat1_status), MMI_ROW(6348, Get_cool1_status), MMI_ROW(6349, Get_dehum_status),
    MMI_ROW(6094, Get_HVAC_RPM), MMI_ROW(6098, Get_HVAC_fan_status), MMI_ROW(6168, Get_HVAC_night_setback_state),
};
}  // namespace

const Mmi_code_rows Gef_hvac_rows = {rows, sizeof rows / sizeof rows[0]};
