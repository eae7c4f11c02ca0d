// Getters of the HVAC unit screens that show more than one stored value: stage counts, the
// heating and cooling targets in force (night setback and dehumidification offsets applied), the
// labels of outside-air pre-conditioning coils, stage, fan and night-setback status texts and the
// supply fan's speed.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-FIELD.h"
#include "Mmi/MMI-INT.h"
#include "Mmi/MMI-VALREG.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

namespace {
using mmi_field::Screen_code;

using mmi_valreg::R;
using mmi_valreg::Text;
using mmi_field::F;
using mmi_field::V;
float Vf(int pnum) {
  float f = 0;
  Db_getf(&f, pnum, DIMLIST, cur_dim);
  return f;
}
int Unit() { return cur_dim[DK_AH]; }
int Kind() { return V(hvac_cntl_mthd); }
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
  if (Mmi_is_fixed(R())) Mmi_add(R(), d);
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
  Mmi_add(R(), Db_getval(hvht_num_of_aux_heat_stages, unit));
}
void Get_number_of_cool_stages() {
  Get_mmi_fld();
  int unit = List_unit();
  if (unit < 1 || unit > 25) return;
  if (Db_getval(hvac_cntl_mthd, unit) == 3 && Mmi_whole(R()) != 0) Mmi_set_whole(R(), 4);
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
    unsigned s = Screen_code();
    if (s == SCN_02_0201) {
      if (V(hvht_aux_nsetbk_active) && No_override()) Add_to_register(-Difference(hvht_aux_nsetbk_offset));
      Add_to_register(Aux_heat_dehum_offset());
    } else if (s == SCN_02_0204) {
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
  Mmi_set_kind(R(), MMI_TEXT);
  if (c > 0 && o > n - c) {
    int k = o + c - n;
    bool settings = Screen_code() == SCN_02_0102;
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
  Mmi_set_kind(R(), MMI_TEXT);
  Copy_text(R().text, Get_list_phrase(list, value), MMI_TEXT_SIZE - 1);
}
// A rooftop controller on analog temperature control shows its damper position as the stage.
void Analog_stage_text(const char* what, bool on) {
  Mmi_set_kind(R(), MMI_TEXT);
  if (on) std::snprintf(R().text, MMI_TEXT_SIZE, "%s %3.1f%s", what, double(Vf(wkrt_damper_position)), "%");
  else std::snprintf(R().text, MMI_TEXT_SIZE, "%s Off", what);
}
void Get_heat1_status() {
  if (Kind() == 2 && RTC_uses_anlg_temp_cntl()) Analog_stage_text("Heating", V(hvac_status) == 8);
  else Status_text(LIS_HEAT_STATUS, V(wkrt_heat1_status));
}
void Get_cool1_status() {
  if (Kind() == 2 && RTC_uses_anlg_temp_cntl()) {
    int s = V(hvac_status);
    Analog_stage_text(s == 11 ? "Dehumid" : "Cooling", s == 5 || s == 11);
  } else {
    Status_text(LIS_COOLING_STATUS, V(wkrt_cool1_status));
  }
}
void Get_dehum_status() {
  int o = F().o;
  if (o < 1 || o > 6) return;
  if (V(hvdh_type) == 3) Status_text(LIS_REHEAT_STATUS, Db_getval(hvac_dehum_status, Unit(), o));
  else Status_text(LIS_COOLING_STATUS, Db_getval(hvac_cool_status, Unit(), o));
}
void Get_HVAC_RPM() {
  Mmi_set_kind(R(), MMI_TEXT);
  int s = V(hvac_fan_status);
  if (s == 10 || s == 12) {
    Copy_text(R().text, " ", MMI_TEXT_SIZE - 1);
    return;
  }
  double max_speed = Vf(hvfn_inv_speed_max);
  double rpm = max_speed != 0.0 ? double(Vf(hvfn_rpm_at_max)) / max_speed * double(Vf(hvfn_inv_percentage)) : 0.0;
  std::snprintf(R().text, MMI_TEXT_SIZE, "%d %s", int(rpm), Get_phrase(FPH_RPM));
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
  Fld_text_from_list(LIS_HVAC_FAN_STATUS);
}
void Get_HVAC_night_setback_state() {
  static const uint16_t flags[] = {hvht_nsetbk_active, hvcl_nsetbk_active, hvdh_nsetbk_active, hvht_aux_nsetbk_active};
  Mmi_set_kind(R(), MMI_TEXT);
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
  Mmi_set_kind(R(), MMI_TEXT);
  if (!node || file < 1 || file > 10) return;
  int b = Node_value(node, F().o);
  if (b) Copy_text(R().text, Dev_group_text(file - 1, b - 1), MMI_TEXT_SIZE - 1);
  else if (F().o == 30) Copy_text(R().text, Get_phrase(FPH_None), MMI_TEXT_SIZE - 1);
}
// The outside temperature or dew point point a unit's controller names (node values 83 and 84).
void Lennox_point_value(int k) {
  int b = Node_value(cur_dim[DK_OCTL], k);
  if (b) Get_mmi_float(anlg_current_value, BPINDEX, b);
}
void Get_lennox_out_temp() { Lennox_point_value(83); }
void Get_lennox_out_dew() { Lennox_point_value(84); }

int Context_file() {
  int file = cur_dim[DK_DFILE];
  return file >= 1 && file <= 10 ? file : 0;
}
// The humidity or dew-point sensor the unit's controller chose (field parameter 1 inside, 2
// outside); a choice beyond the sensors that exist is reset to none.
void Get_gn_hvac_hum_snsr() {
  int node = Generic_node(), file = Context_file();
  if (!node || !file) return Text(Get_phrase(FPH_P0267));  // "not cfg"
  bool inside = F().p == 1;
  if (!inside && F().p != 2) return;
  int k = Dev_specific_item(file - 1, inside ? 406 : 407);
  int v = k ? Node_value(node, k) : 0;
  int h = inside ? V(hvac_num_humi_sensors) : V(hvdh_mntr_outside_humidity);
  int d = inside ? V(hvac_num_dept_sensors) : V(hvdh_mntr_outside_dewpoint);
  if (v > h + d) {
    v = 0;
    Gl_putval(0, octl_generic_value, BPINDEX, node, k);
  }
  if (v <= 0) return Text(Get_phrase(FPH_None));  // "None"
  char name[DB_REQ_TEXT] = "";
  if (inside) {
    if (v <= h) Db_gets(name, anlg_name, glob_inside_humidity, v);
    else Db_gets(name, anlg_name, glob_dewpoint_sensor, v - h);
  } else {
    Db_gets(name, anlg_name, v <= h ? hvdh_outside_humidity : hvdh_outside_dewpoint, DIMLIST, cur_dim);
  }
  Text(name);
}
void Munter_fault_active() {
  int node = Generic_node(), file = Context_file();
  Mmi_set_kind(R(), MMI_TEXT);
  R().text[0] = 0;
  if (node && file && Node_value(node, F().o + 1)) Copy_text(R().text, Dev_alarm_text(file - 1, F().o - 29), MMI_TEXT_SIZE - 1);
}
// A temperature or dew point the unit's controller reports, in tenths of a degree Fahrenheit,
// shown when the unit uses it; otherwise the field's own value.
void Munter_temp_and_dew() {
  Run_get_code(GEF_Get_generic_value);
  int node = cur_dim[DK_OCTL];
  int o = F().o, k = 0;
  bool shown = false;
  if (o == 1) shown = V(hvac_out_temp_enable) != 0, k = 8;
  else if (o == 2) shown = Node_value(node, 0x37) != 0, k = 9;
  else if (o == 5) shown = Node_value(node, 0x3C) != 0, k = 12;
  else if (o == 6) shown = Node_value(node, 0x36) != 0, k = 13;
  if (!shown || !node) return;
  double t = Node_value(node, k) / 10.0;
  if (Db_getval(syst_mmiunits_temp) == 4) t = (t - 32) * 5 / 9;
  Mmi_set_kind(R(), MMI_TEXT);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%6.1f", t);
}
void Get_lennox_fan_status() {
  int node = Generic_node();
  if (!node) return;
  int v = Node_value(node, 28);
  if (v == 0) Text(Get_phrase(FPH_Off));
  else if (v == 1) Text(Get_phrase(FPH_On));
  else Run_get_code(GEF_Get_generic_value);
}
// The point a generic node imports as sensor input or on/off input `position`: the node must be
// one of an HVAC unit's or a meter's.
void Import_point_name(int import_param, int name_param) {
  Text("");
  int node = cur_dim[DK_OCTL];
  if (!node) return;
  bool found = false;
  Bdpt bp{};
  for (int u = 1; u <= 25 && !found; ++u) found = Db_get_bdpt(&bp, hvgn_addr, u) == AOK && bp.bpidx == node;
  for (int m = 1; m <= 80 && !found; ++m) found = Db_get_bdpt(&bp, emgn_addr, m) == AOK && bp.bpidx == node;
  if (!found) return;
  // The import tables are indexed by node and slot: the node number is a plain index here.
  int point = Db_getval(import_param, node, Field_position(global_v_fld));
  if (!point) return;
  char name[DB_REQ_TEXT] = "";
  Db_gets(name, name_param, BPINDEX, point);
  Text(name);
}
void Get_si_import_point_name() { Import_point_name(octl_generic_si_bdpt, anlg_name); }
void Get_oi_import_point_name() { Import_point_name(octl_generic_oi_bdpt, digi_name); }

// ---- Units of networked rooftop controllers: status, outputs, temperatures, channels ------------
constexpr int CT_NO_VALUE = 0x7FFF;
constexpr int CT_KIND = 12, CARRIER_KIND = 15;
// The point of the context's unit's controller when its point number names a node on the network
// (its channel byte), else 0.
int Ct_node() {
  Bdpt bp{};
  if (Db_get_bdpt(&bp, hvac_ct_addr, DIMLIST, cur_dim) != AOK || !bp.bpidx || !bp.addr) return 0;
  return bp.bpidx;
}
// One of the controller's records (status 24, temperatures 19, channels 31 bytes); false when
// the record cannot be read.
bool Ct_record(int pnum, int node, uint8_t* record) { return Db_geta(record, pnum, BPINDEX, node) == AOK; }
int S16(const uint8_t* r, int at) { return int16_t(r[at] | r[at + 1] << 8); }
uint32_t U24(const uint8_t* r, int at) { return r[at] | r[at + 1] << 8 | uint32_t(r[at + 2]) << 16; }
// A temperature in tenths of degrees F, "n/a" when the controller has none.
void Ct_temperature_text(int tenths) {
  if (tenths == CT_NO_VALUE) return Text(Get_phrase(FPH_n_a));
  Mmi_set_kind(R(), MMI_TEXT);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%4.1f", Unit_cnvrt_out_f(tenths / 10.0, DT_F2DEGF));
}

void Get_CTECH_current_status() {
  Text("?");
  int node = Ct_node();
  uint8_t st[32] = {};
  if (!node || !Ct_record(hvac_ct_nvostatus, node, st)) return;
  uint32_t mode = U24(st, 2);
  int o = F().o;
  if (o == 1) {
    int phrase = mode & 4 ? 1055 : mode & 3 ? 872 : mode & 0x18 ? 1618 : mode & 0x20 ? 1437 : mode & 0x2000 ? 1727 : 2584;
    return Text(Get_phrase(phrase));
  }
  if (o == 2) {
    uint8_t alarms = st[20];
    int32_t fire_in = 0, phase_in = 0;
    Db_geti(&fire_in, digi_current_value, hvac_mntr_fire);
    Db_geti(&phase_in, digi_current_value, hvac_mntr_phloss, Unit());
    int phrase = (alarms & 0x20) || (V(hvfn_shtdwn_on_fire_alarm) && fire_in) ? 1505
                 : (alarms & 0x08) || (V(hvac_shtdwn_phloss_enabl) && phase_in) ? 2806
                 : alarms & 0x04 ? 2407 : alarms & 0x01 ? 1692 : alarms & 0x02 ? 2111 : alarms & 0x10 ? 1856 : 2479;
    return Text(Get_phrase(phrase));
  }
  if (o == 3) std::snprintf(R().text, MMI_TEXT_SIZE, "%d", S16(st, 0) & 0xFFFF);
  if (o == 8 || o == 9) std::snprintf(R().text, MMI_TEXT_SIZE, "%d", st[o == 8 ? 18 : 19] & 0x7F);
}
void Get_CTECH_output_override() {
  int node = Ct_node();
  uint8_t st[32] = {};
  int b = F().o - 1;
  if (!node || b < 0 || b >= 24 || !Ct_record(hvac_ct_nvostatus, node, st)) return;
  auto bit = [&](int at) { return (st[at + b / 8] >> (b % 8)) & 1; };
  Mmi_set_whole(R(), bit(15) ? 3 : bit(9) ? (bit(12) ? 1 : 2) : 0);
}
void Get_CTECH_output_status() {
  Text("?");
  int node = Ct_node();
  uint8_t st[32] = {};
  int b = F().o - 1;
  if (!node) return Text("");
  if (b < 0 || b >= 24 || !Ct_record(hvac_ct_nvostatus, node, st)) return;
  auto bit = [&](int at) { return (st[at + b / 8] >> (b % 8)) & 1; };
  uint32_t mode = U24(st, 2);
  if (bit(15) || bit(9)) return Text("O");
  if (bit(6)) {
    if (b >= 13 && b <= 16 && (mode & 0x2000)) return Text("f");
    int stage = b >= 21 ? b - 20 : b >= 17 ? b - 16 : b >= 13 ? b - 12 : b >= 7 ? b - 6 : b >= 1 ? b : 1;
    std::snprintf(R().text, MMI_TEXT_SIZE, "%d", stage);
    return;
  }
  int flag = b == 0 ? 6 : b <= 6 ? 7 : b <= 12 ? 8 : b <= 16 ? 9 : b <= 20 ? 10 : -1;
  Text(flag >= 0 && (mode >> flag & 1) ? "k" : "-");
}
void Get_CTECH_current_temps() {
  int node = Ct_node();
  uint8_t t[32] = {};
  if (!node) return Text("*");
  int at;
  switch (F().o) {
    case 2: at = 6; break;
    case 7: at = 12; break;
    case 12: at = 2; break;
    case 13: at = 8; break;
    case 14: at = 4; break;
    case 41: at = 0; break;
    default: return Text("*");
  }
  Ct_temperature_text(Ct_record(hvac_ct_nvotemps, node, t) ? S16(t, at) : CT_NO_VALUE);
}
void Get_CTECH_current_channels() {
  Text("*");
  int node = Ct_node();
  uint8_t ch[32] = {};
  int o = F().o;
  if (!node || o < 1 || o > 19 || o == 12 || !Ct_record(hvac_ct_nvochanvals, node, ch)) return;
  if (o >= 15) {
    static const uint8_t contact_bit[] = {0, 1, 3, 2, 4};  // channels 15..19
    return Text(Get_phrase(ch[30] >> contact_bit[o - 15] & 1 ? FPH_Open : FPH_Closed));
  }
  int value = S16(ch, (o - 1) * 2);
  if (o == 13 || o == 14) {
    value = Eval_cond_code(VIF_Ctech_dp_channel_type) ? S16(ch, o == 13 ? 22 : 24) : S16(ch, o == 13 ? 26 : 28) / 10;
    std::snprintf(R().text, MMI_TEXT_SIZE, "%d", value);
    if (Eval_cond_code(VIF_Ctech_rh_channel_type)) return;
  }
  if (value > 1500 || value < -400) return Text(Get_phrase(FPH_n_a));
  Ct_temperature_text(value);
}
// The channel the context's unit configures in slot o (0: none).
int Ct_config_channel() {
  int32_t c = 0;
  Db_geti(&c, hvac_ct_chan_for_cfg_type, LDIMLIST, cur_dim, int(F().o));
  return c;
}
// A value of the context's unit at input channel c.
static int32_t Ct_channel_value(int pnum, int c) { return Db_getval(pnum, int(cur_dim[DK_AH]), c); }
void Get_CTECH_channel_type() {
  int c = Ct_config_channel();
  Mmi_set_whole(R(), c ? Ct_channel_value(hvac_ct_channel_type, c) : 0);
}
void Get_CTECH_channel_offsets() {
  int c = Ct_config_channel();
  if (c == 0) {
    Mmi_set_fixed(R(), 0.0), R().min = -32768;
    return;
  }
  int32_t offset = Ct_channel_value(hvac_ct_chan_offsets, c);
  int o = F().o;
  if (Eval_cond_code(VIF_Ctech_rh_humidity_snsr_type) && (o == 13 || o == 14)) {
    Mmi_set_integer(R(), offset), R().min = MMI_NO_MIN;
    return;
  }
  Mmi_set_fixed(R(), Unit_cnvrt_out_f(offset / 10.0, DT_F2DEGFD));
}
// A listed unit's space temperature: "*" for a point without a channel.
void Listed_unit_temp(int kind, bool carrier) {
  int i = F().o + Get_page_index() * flds_per_page;
  int j = i >= 0 && i < 600 ? Db_getval(list_mmi_bp, i) : 0;
  Bdpt bp{};
  if (j) Bdpt_decode(&bp, kind, j);
  if (!j || !bp.bpidx || !bp.addr) return Text("*    ");
  j = bp.bpidx;
  double v = 0;
  if (carrier) {
    float f = 0;
    Db_getf(&f, hvcr_nvospacetemp, BPINDEX, j);
    v = f;
  } else {
    uint8_t t[32] = {};
    if (!Ct_record(hvac_ct_nvotemps, j, t)) return Text("*    ");
    v = S16(t, 6) / 10.0;
  }
  Mmi_set_kind(R(), MMI_TEXT);
  std::snprintf(R().text, MMI_TEXT_SIZE, "%4.1f%s ", Unit_cnvrt_out_f(v, DT_F2DEGF),
                Get_list_phrase(LIS_UNITS, Db_getval(syst_mmiunits_temp)));
}
void Get_ctech_temp() { Listed_unit_temp(CT_KIND, false); }
void Get_carrier_temp() { Listed_unit_temp(CARRIER_KIND, true); }

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6255, Get_CTECH_current_status), MMI_ROW(6256, Get_CTECH_output_override),
    MMI_ROW(6257, Get_CTECH_output_status), MMI_ROW(6258, Get_CTECH_current_temps),
    MMI_ROW(6265, Get_CTECH_current_channels), MMI_ROW(6264, Get_CTECH_channel_type),
    MMI_ROW(6266, Get_CTECH_channel_offsets), MMI_ROW(6268, Get_ctech_temp), MMI_ROW(6269, Get_carrier_temp),
    MMI_ROW(6468, Get_gn_hvac_hum_snsr), MMI_ROW(6469, Munter_fault_active), MMI_ROW(6470, Munter_temp_and_dew),
    MMI_ROW(6496, Get_lennox_fan_status), MMI_ROW(6497, Get_si_import_point_name),
    MMI_ROW(6498, Get_oi_import_point_name),
    MMI_ROW(6495, Get_lennox_alarm_status), MMI_ROW(6509, Get_lennox_out_temp), MMI_ROW(6510, Get_lennox_out_dew),
    MMI_ROW(6065, Get_number_of_heat_stages), MMI_ROW(6066, Get_number_of_cool_stages),
    MMI_ROW(6080, Get_heat_target), MMI_ROW(6081, Get_cool_target), MMI_ROW(6082, Get_cool_stage_label),
    MMI_ROW(6351, Get_heat1_status), MMI_ROW(6348, Get_cool1_status), MMI_ROW(6349, Get_dehum_status),
    MMI_ROW(6094, Get_HVAC_RPM), MMI_ROW(6098, Get_HVAC_fan_status), MMI_ROW(6168, Get_HVAC_night_setback_state),
};
}  // namespace

const Mmi_code_rows Gef_hvac_rows = {rows, sizeof rows / sizeof rows[0]};
