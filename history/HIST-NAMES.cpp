// HIST-NAMES.cpp -- the name of a history data point (or of any reference given as source kind,
// parameter number and three key bytes): the board point's name, a networked node's name with a
// suffix saying which of its values it is, or a parameter element's point name. Names are cut
// after 25 characters.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"
#include "kernel/KERN-SCREEN.h"
#include "kernel/TEXT-FIT.h"

namespace {

constexpr int NAME_MAX = 25;

// A suffix text: a phrase of the display language (0: no suffix).
using Word = uint16_t;
const char* W(Word w) { return w ? Get_phrase(w) : ""; }

// Phrases of the suffixes (English texts in data/lng/phrases.txt), at the numbers the point labels
// of the XML interface use for the same words. The suffixes whose texts have no number there (a
// node without a device description, an energy meter's consumption, a drive's and a screw
// compressor's values) have phrases of their own.
enum : uint16_t {
  PH_RO = 204, PH_SI = 212, PH_OI = 153, PH_FAN = 1437, PH_DAMPER = 968, PH_COOL = 857,
  PH_HEAT = 1618, PH_COOL2 = 862, PH_HEAT1 = 1619, PH_SMOKE_DET = 3339, PH_CLOGD_FILTER = 661,
  PH_COOL_TARGET = 870, PH_HEAT_TARGET = 1640, PH_OUTSIDE_DEWP = 2711, PH_CASE_TEMP = 616,
  PH_TARGET = 3562, PH_LIQUID_IN = 2012, PH_DISCH_B = 1150, PH_GAS_OUT = 1580, PH_DISCH_C = 1151,
  PH_PRODUCT = 2929, PH_DEFROST = 1016, PH_ANTISWEAT = 437, PH_CASE = 598, PH_DISCHARGE = 1156,
  PH_RETURN = 3077, PH_GAS_VALVE = 1584, PH_PHASE_LOSS = 2806, PH_INV_FAULT = 1856,
  PH_FIRE_STAT = 1510, PH_ZONE_TEMP = 3920, PH_OUTSIDE_TEMP = 2722, PH_COOLING = 872,
  PH_DEHUMIDIFY = 1055, PH_HEAT_RECLM = 1638, PH_AUX_HEAT = 496, PH_REFRIG = 3012,
  PH_SUPRHT = 3532, PH_LIGHTING = 1996, PH_DUAL_TEMP = 1222, PH_SUPPLY_AIR = 3525,
  PH_HEATING = 1643, PH_CO2_AMOUNT = 688, PH_SUCTION_PRES = 3503, PH_COND_PRES = 753,
  PH_ENTHALPY = 1363, PH_CURRENT = 920,
  PH_NOT_CFG = 267, PH_SYSLIQIN = 3546, PH_REG_STAT = 3026, PH_VALVE_OD = 3770, PH_DELTA_TEMP = 1078,
  PH_SYSLIQOUT = 3547, PH_SUPERHEAT = 3520, PH_SUPER_REF = 3519, PH_ZO1_HUMID = 3896,
  PH_SETP_ADJ = 3259, PH_CO2_SENSR = 700, PH_ZO2_HUMID = 3898, PH_OUT_HUMID = 2703,
  PH_ZO1_TEMP = 3897, PH_ZO2_TEMP = 3899, PH_OUT_TEMP = 2704, PH_SUP_TEMP = 3518, PH_RETN_TEMP = 3074,
  PH_IN_ENTHALPY = 1787, PH_OUT_ENTHALPY = 2702, PH_DAY_ACCUM = 990, PH_HRLY_ACCUM = 1729,
  PH_KWH_CONS = 4246, PH_CURR_KW = 919, PH_PEAK_KW = 2777, PH_POWER_FACTOR = 2853,
  PH_REACTIVE = 2989, PH_FREQUENCY = 1558, PH_PHASE_A_VOLTS = 2798, PH_PHASE_A_AMPS = 2797,
  PH_TOTAL_POWER = 3647, PH_ECONOMIZER = 1274, PH_FAN_SPEED = 1464, PH_EVAP_IN = 1381,
  PH_INTERLOCK = 1840, PH_RUN = 2164, PH_VALVE = 3765, PH_COIL_IN = 705, PH_COIL_OUT = 706,
  PH_COOL_DEMAND = 864, PH_FAN_STATUS = 1476, PH_FIRE_SHUTDOWN = 1509, PH_REM_OCCUPANCY = 3042,
  PH_RH_OUTSIDE = 3088, PH_RH_ZONE = 3090, PH_SPACE_TEMP = 3379, PH_SUCT_TEMP = 3488, PH_REF_PCT = 310,
  PH_REF_HZ = 311, PH_RESET = 312, PH_COMP_STAT = 313, PH_LOADER_1 = 314, PH_LOADER_2 = 318,
  PH_OIL_VALVE = 320, PH_HEATING_1 = 1644, PH_HEATING_2 = 1645, PH_AIRFLOW = 334, PH_ASH_DUTY = 460,
  PH_AUXILIARY = 506, PH_CASE_TMP = 618, PH_COOLING_1 = 873, PH_COOLING_2 = 874, PH_COOLING_3 = 875,
  PH_DP_OUTSIDE = 1195, PH_DP_ZONE = 1197, PH_EVAP_OUT = 1385, PH_HEAT_DEMAND = 1625,
  PH_HI_ALRM = 1657, PH_LO_ALRM = 2025, PH_NGT_SETBK_OVR = 2391,
};

// Suffix by parameter number.
struct Parm_word {
  int pnum;
  Word word;
};
const Word* Find(const Parm_word* rows, size_t n, int pnum) {
  for (size_t i = 0; i < n; i++)
    if (rows[i].pnum == pnum) return &rows[i].word;
  return nullptr;
}

constexpr Parm_word meter_words[] = {
    {octl_emon_acc_kwh_daily, PH_DAY_ACCUM},
    {octl_emon_acc_kwh_hourly, PH_HRLY_ACCUM},
    {octl_emon_acc_kwh, PH_KWH_CONS},
    {octl_emon_cur_kw, PH_CURR_KW},
    {octl_emon_peak_kw, PH_PEAK_KW},
    {emon_wnp_pfavg, PH_POWER_FACTOR},
    {emon_wnp_reactive_pwr, PH_REACTIVE},
    {emon_wnp_phase_frequency, PH_FREQUENCY},
    {emon_wnp_total_pwr, PH_TOTAL_POWER},
};
constexpr Parm_word drive_words[] = {
    {octl_kwd_output_pct_in, PH_REF_PCT}, {octl_kwd_output_hz_in, PH_REF_HZ},
    {octl_kwd_drv_current_in, PH_CURRENT}, {octl_kwd_reset, PH_RESET},
    {octl_kwd_run, PH_RUN},
};
constexpr Parm_word screw_words[] = {
    {octl_bitz_comp_status, PH_COMP_STAT}, {octl_bitz_loader_1, PH_LOADER_1},
    {octl_bitz_loader_2, PH_LOADER_2}, {octl_bitz_oil_valve, PH_OIL_VALVE},
};
constexpr Parm_word unit_ctl_words[] = {
    {hvcr_nvospacetemp, PH_SPACE_TEMP}, {hvcr_nvooutsidetemp, PH_OUTSIDE_TEMP},
    {hvcr_nvotemp1, PH_SUPPLY_AIR}, {hvcr_nvotemp2, PH_HEAT_DEMAND},
    {hvcr_nvotemp3, PH_COOL_DEMAND}, {hvcr_nvounitstatus_pri_heat, PH_HEATING},
    {hvcr_nvounitstatus_cool, PH_COOLING}, {hvcr_nvounitstatus_econ, PH_ECONOMIZER},
    {hvcr_nvoco2, PH_CO2_AMOUNT}, {hvcr_nvopress1, PH_SUCTION_PRES},
    {hvcr_nvopress2, PH_COND_PRES},
};
// Status bits 1..8 of the unit controller's discrete word: with and without a unit type.
constexpr Word discrete_typed[8] = {PH_FIRE_SHUTDOWN, PH_REM_OCCUPANCY, PH_ENTHALPY, PH_FAN_STATUS,
                                    PH_COOLING_1,     PH_COOLING_2,     PH_HEATING_1, PH_HEATING_2};
constexpr Word discrete_plain[8] = {PH_FAN_STATUS, PH_HEATING_1, PH_HEATING_2,     PH_COOLING_1,
                                    PH_COOLING_2,  PH_COOLING_3, PH_FIRE_SHUTDOWN, PH_ENTHALPY};

// Field codes of a case controller of the 'DM' family (4..16; 6 has no suffix).
constexpr Word case_ctl_fields[13] = {
    PH_VALVE, PH_ANTISWEAT, 0, PH_REG_STAT,
    PH_CASE, PH_TARGET, PH_PRODUCT, PH_COIL_IN,
    PH_COIL_OUT, PH_SUPERHEAT, PH_DISCHARGE, PH_RETURN,
    PH_DEFROST,
};

// Field codes of a unit controller ('CT') named by one word.
struct Code_word {
  int code;
  Word word;
};
constexpr Code_word unit_fields[] = {
    {1, PH_ECONOMIZER}, {24, PH_GAS_VALVE}, {25, PH_FAN_SPEED},
    {32, PH_RETURN}, {35, PH_AIRFLOW}, {36, PH_PHASE_LOSS},
    {37, PH_INV_FAULT}, {38, PH_NGT_SETBK_OVR}, {39, PH_FIRE_STAT},
    {40, PH_ZONE_TEMP}, {41, PH_OUTSIDE_TEMP}, {42, PH_DISCHARGE},
};
// Field-code ranges named by a word and a number 1..n.
struct Code_range {
  int lo, hi;
  Word word;
};
constexpr Code_range unit_numbered[] = {
    {2, 7, PH_COOLING},    {8, 13, PH_DEHUMIDIFY},
    {14, 17, PH_HEAT_RECLM}, {18, 21, PH_AUX_HEAT},
    {22, 23, PH_FAN},      {26, 29, PH_ZONE_TEMP},
    {30, 31, PH_DISCHARGE},
};
// Display case controller ('DC'): "%s%d" ranges and single words.
constexpr Code_range dc_numbered[] = {
    {3, 4, PH_REFRIG}, {10, 11, PH_CASE_TMP}, {12, 13, PH_SUPRHT},
    {14, 15, PH_HI_ALRM},     {16, 17, PH_LO_ALRM},  {18, 19, PH_DEFROST},
    {21, 22, PH_VALVE},       {23, 24, PH_EVAP_IN},  {25, 26, PH_EVAP_OUT},
    {27, 30, PH_CASE},
};
constexpr Code_word dc_fields[] = {
    {5, PH_DEFROST}, {6, PH_FAN}, {7, PH_LIGHTING},
    {8, PH_AUXILIARY},      {9, PH_ASH_DUTY},   {20, PH_SUCT_TEMP},
    {31, PH_DUAL_TEMP}, {32, PH_INTERLOCK},
};

void Node_name(char* out, int node) {
  out[0] = '\0';
  if (node >= 1) Db_gets(out, octl_name, BPINDEX, node);
}
void Unit_name(char* out, int unit) {
  out[0] = '\0';
  if (unit >= 1) Db_gets(out, hvac_unit_name, unit);
}

// "name padded (or cut) to `col` columns" followed by at most `room` characters of the suffix.
void Pad_suffix(char* out, const char* name, int col, const char* suffix, int room) {
  Fit_format(out, NAME_MAX + 1, "%-*.*s%.*s", col, col, name, room, suffix ? suffix : "");
}

// The suffix of a case-controller sensor: the alternative name (an item of the sensor name choices)
// or the user-defined name chosen for the circuit, else the standard word.
const char* Sensor_word(char* buf, int sg, int ct, int alt_pnum, int ud_pnum, const char* dflt) {
  const int type = Db_getval(rf16_sensor_name_type, sg, ct);
  if (type == 1) {
    const int item = Db_getval(alt_pnum, sg, ct);
    return Get_list_phrase_id(4543, item) ? Get_list_phrase(4543, item) : dflt;
  }
  if (type == 2) {
    buf[0] = '\0';
    Db_gets(buf, ud_pnum, sg, ct);
    return buf;
  }
  return dflt;
}


// A networked case controller ('16X').
void Name_case_16x(char* out, int node, int pnum) {
  char name[32], word[32];
  Node_name(name, node);
  const int sg = Db_getval(boot_octl_dim1, BPINDEX, node), ct = Db_getval(boot_octl_dim2, BPINDEX, node);
  const char* s = "";
  switch (pnum) {
    case octl_case_temp:
      s = Sensor_word(word, sg, ct, rf16_alt_case_name, rf16_ud_case_name,
                      Get_phrase(Db_getval(rf16_type, sg, ct) == 2 ? PH_SYSLIQIN : PH_CASE_TEMP));
      break;
    case octl_target_temp: s = Get_phrase(PH_TARGET); break;
    case octl_regulator_status: s = Get_phrase(PH_REG_STAT); break;
    case octl_valve_od: s = Get_phrase(PH_VALVE_OD); break;
    case octl_delta_case_temp: s = Get_phrase(PH_DELTA_TEMP); break;
    case octl_hist_liq_temp:
      s = Sensor_word(word, sg, ct, rf16_alt_liq_in_name, rf16_ud_liq_in_name,
                      Get_phrase(Db_getval(rf16_valve_type, sg, ct) == 2 ? PH_DISCH_B : PH_LIQUID_IN));
      break;
    case octl_hist_gas_temp:
      s = Sensor_word(word, sg, ct, rf16_alt_gas_out_name, rf16_ud_gas_out_name,
                      Get_phrase(Db_getval(rf16_valve_type, sg, ct) == 2 ? PH_DISCH_C : PH_GAS_OUT));
      break;
    case octl_hist_defrost_temp:
      s = Sensor_word(word, sg, ct, rf16_alt_defr_name, rf16_ud_defr_name,
                      Get_phrase(Db_getval(rf16_type, sg, ct) == 2   ? PH_SYSLIQOUT
                                 : Db_getval(rf16_show_product_temp, sg, ct) ? PH_PRODUCT
                                                                            : PH_DEFROST));
      break;
    case octl_hist_super_heat: s = Get_phrase(PH_SUPERHEAT); break;
    case octl_hist_super_heat_ref: s = Get_phrase(PH_SUPER_REF); break;
    default: break;
  }
  Pad_suffix(out, name, 15, s, 10);
}

// A rooftop controller ('RT'): the HVAC unit's name and the field's input or output.
void Name_rooftop(char* out, int node, int code) {
  const int unit = Db_getval(octl_rtc_ah_num, BPINDEX, node);
  out[0] = '\0';
  if (unit == 0) return;
  char name[32], sfx[64] = "";
  Unit_name(name, unit);
  const char *ro = Get_phrase(PH_RO), *si = Get_phrase(PH_SI), *oi = Get_phrase(PH_OI);
  const int n = sizeof sfx;
  if (code == 1 || code == 2)
    std::snprintf(sfx, n, " %s%d %s", ro, code, Get_phrase(code == 1 ? PH_FAN : PH_DAMPER));
  else if (code >= 3 && code <= 5)
    std::snprintf(sfx, n, " %s%d %s %d", ro, code, Get_phrase(PH_COOL), code - 2);
  else if (code >= 6 && code <= 8)
    std::snprintf(sfx, n, " %s%d %s %d", ro, code, Get_phrase(PH_HEAT), code - 5);
  else if (code >= 9 && code <= 16) {
    const int adjust = Db_getval(rtc_target_adjust_input, unit);
    static constexpr uint16_t words[8] = {PH_ZO1_HUMID, PH_ZO2_HUMID, PH_OUT_HUMID, PH_ZO1_TEMP,
                                          PH_ZO2_TEMP,  PH_OUT_TEMP,  PH_SUP_TEMP,  PH_RETN_TEMP};
    uint16_t w = words[code - 9];
    if (code == 10) w = adjust == 2 ? PH_SETP_ADJ : Hist_damper_for_co2(unit) ? PH_CO2_SENSR : PH_ZO2_HUMID;
    if (code == 13 && adjust == 1) w = PH_SETP_ADJ;
    std::snprintf(sfx, n, " %s%d %s", si, code - 8, Get_phrase(w));
  } else if (code == 17)
    std::snprintf(sfx, n, " %s1 %s", oi, Get_phrase(PH_FAN));
  else if (code == 18)
    std::snprintf(sfx, n, " %s2 %s 1", oi, Get_phrase(PH_COOL));
  else if (code == 19)
    std::snprintf(sfx, n, " %s3 %-9.9s", oi,
                  Get_phrase(Db_getval(rtc_oi_3_type_config, unit) ? PH_HEAT1 : PH_COOL2));
  else if (code == 20)
    std::snprintf(sfx, n, " %s4 %-9.9s", oi,
                  Get_phrase(Db_getval(rtc_oi_4_type_config, unit) ? PH_CLOGD_FILTER : PH_SMOKE_DET));
  else if (code == 21 || code == 22)
    std::snprintf(sfx, n, " %-13.13s", Get_phrase(code == 21 ? PH_IN_ENTHALPY : PH_OUT_ENTHALPY));
  else if (code >= 23 && code <= 25)
    std::snprintf(sfx, n, " %s %d", Get_phrase(PH_COOL_TARGET), code - 22);
  else if (code >= 26 && code <= 28)
    std::snprintf(sfx, n, " %s %d", Get_phrase(PH_HEAT_TARGET), code - 25);
  else if (code == 29)
    std::snprintf(sfx, n, " %s", Get_phrase(PH_OUTSIDE_DEWP));
  Pad_suffix(out, name, 11, sfx, NAME_MAX);
}

// An energy meter ('EM').
void Name_meter(char* out, int node, int pnum, int key2) {
  char name[32];
  Node_name(name, node);
  if (pnum == emon_wnp_phase_voltage || pnum == emon_wnp_phase_current) {
    if (key2 < 1 || key2 > 3) {
      Fit_format(out, NAME_MAX + 1, "%s", name);
      return;
    }
    const int first = pnum == emon_wnp_phase_voltage ? PH_PHASE_A_VOLTS : PH_PHASE_A_AMPS;
    // Phases A, B and C stand three phrases apart (volts and amps interleaved).
    Pad_suffix(out, name, 11, Get_phrase(unsigned(first + 3 * (key2 - 1))), 14);
    return;
  }
  const Word* w = Find(meter_words, std::size(meter_words), pnum);
  Pad_suffix(out, name, 11, w ? W(*w) : "", 14);
}

// A unit controller ('CT'): the HVAC unit's name and the field.
void Name_unit_ctl(char* out, int node, int code) {
  const int unit = Db_getval(hvac_ct_ah_num, BPINDEX, node);
  out[0] = '\0';
  if (unit == 0) return;
  char name[32], sfx[64];
  Unit_name(name, unit);
  const bool dewpoint = Db_getval(hvac_ct_humidity_snsr_type, unit) != 0;
  const char* word = nullptr;
  for (const Code_word& c : unit_fields)
    if (c.code == code) word = W(c.word);
  if (code == 33 || code == 43) word = W(dewpoint ? PH_DP_ZONE : PH_RH_ZONE);
  if (code == 34 || code == 44) word = W(dewpoint ? PH_DP_OUTSIDE : PH_RH_OUTSIDE);
  if (word) {
    std::snprintf(sfx, sizeof sfx, " %s", word);
  } else {
    std::snprintf(sfx, sizeof sfx, " %d", code);
    for (const Code_range& r : unit_numbered)
      if (code >= r.lo && code <= r.hi) std::snprintf(sfx, sizeof sfx, " %s %d", W(r.word), code - r.lo + 1);
  }
  Pad_suffix(out, name, 11, sfx, NAME_MAX);
}

// A display case controller ('DC'), only on a circuit of its type.
void Name_dc(char* out, int node, int code) {
  out[0] = '\0';
  const int sg = Db_getval(boot_octl_dim1, BPINDEX, node), ct = Db_getval(boot_octl_dim2, BPINDEX, node);
  if (Db_getval(rfct_type, sg, ct) != 5) return;
  char name[32], sfx[40] = "";
  Node_name(name, node);
  if (code == 1 || code == 2) std::snprintf(sfx, sizeof sfx, "%s %d", Get_phrase(PH_TARGET), code);
  for (const Code_range& r : dc_numbered)
    if (code >= r.lo && code <= r.hi) std::snprintf(sfx, sizeof sfx, "%s%d", W(r.word), code - r.lo + 1);
  for (const Code_word& c : dc_fields)
    if (c.code == code) std::snprintf(sfx, sizeof sfx, "%s", W(c.word));
  Pad_suffix(out, name, 15, sfx, NAME_MAX);
}

// A generic networked node ('GN'): its address and the device parameter's text.
void Name_generic(char* out, int node, int key2, int key3) {
  Bdpt bp;
  Bdpt_decode(&bp, 16, node);
  const int slot = Db_getval(octl_generic_file_idx, BPINDEX, node);
  if (slot < 1 || slot > 10) {
    std::snprintf(out, NAME_MAX + 1, "%3d:%.20s", int(bp.addr), Get_phrase(PH_NOT_CFG));
    return;
  }
  // The key holds the 1-based number of the device parameter.
  const char* text = Dev_parm_text(slot - 1, key2 * 256 + key3 - 1);
  if (dev_slots[slot - 1].category == GN_SELF_FORMAT) {
    char name[32];
    Node_name(name, node);
    std::snprintf(out, NAME_MAX + 1, "%-8.8s%.16s", name, text);
    return;
  }
  std::snprintf(out, NAME_MAX + 1, "%3d:%.20s", int(bp.addr), text);
}

void Name_networked(char* out, int kind, int pnum, const uint8_t key[3]) {
  const int node = key[0];
  char name[32];
  switch (kind) {
    case 4: Name_case_16x(out, node, pnum); return;
    case 5: Name_rooftop(out, node, key[1]); return;
    case 6: Name_meter(out, node, pnum, key[1]); return;
    case 7:
    case 14:
      Node_name(name, node);
      Fit_format(out, NAME_MAX + 1, "%s-%d", name, int(key[1]));
      return;
    case 8:
    case 9: {
      Node_name(name, node);
      const Word* w = kind == 8 ? Find(drive_words, std::size(drive_words), pnum)
                                : Find(screw_words, std::size(screw_words), pnum);
      Pad_suffix(out, name, 11, w ? W(*w) : "", 14);
      return;
    }
    case 10: std::snprintf(out, NAME_MAX + 1, "err"); return;
    case 11: {
      const int sg = Db_getval(boot_octl_dim1, BPINDEX, node), ct = Db_getval(boot_octl_dim2, BPINDEX, node);
      out[0] = '\0';
      if (Db_getval(rfct_type, sg, ct) != 4) return;
      Node_name(name, node);
      const int code = key[1];
      const char* s = code >= 4 && code <= 16 ? W(case_ctl_fields[code - 4]) : nullptr;
      Pad_suffix(out, name, 15, s, 10);
      return;
    }
    case 12: Name_unit_ctl(out, node, key[1]); return;
    case 13: Name_dc(out, node, key[1]); return;
    case 15: {
      const int unit = Db_getval(hvcr_ah_num, BPINDEX, node);
      out[0] = '\0';
      if (unit == 0) return;
      Unit_name(name, unit);
      const char* s = "";
      if (pnum == hvcr_nvodiscrete) {
        if (key[1] >= 1 && key[1] <= 8)
          s = W(Db_getval(hvcr_type, unit) ? discrete_typed[key[1] - 1] : discrete_plain[key[1] - 1]);
      } else if (const Word* w = Find(unit_ctl_words, std::size(unit_ctl_words), pnum)) {
        s = W(*w);
      }
      Pad_suffix(out, name, 11, s, 10);
      return;
    }
    case 16: Name_generic(out, node, key[1], key[2]); return;
    default: out[0] = '\0'; return;
  }
}

// A parameter element: the parameter's point-name builder, else its name and index text.
void Name_parameter(char* out, int pnum, const uint8_t key[3]) {
  const Parm_def* d = Db_parm_def(pnum);
  if (!d) {
    std::snprintf(out, NAME_MAX + 1, "???%d???", pnum);
    return;
  }
  const int pidx = Db_pidx(pnum);
  if (d->desc_builder) {
    Dimlist dl;
    std::memset(dl, 0, sizeof dl);
    for (int i = 0; i < d->ndims && i < 3; i++) dl[d->dim_kind[i]] = key[i];
    char buf[64] = "";
    Db_desc_req req{pnum, pidx, dl, 0, NAME_MAX, uint8_t(Mmi_display_language <= 14 ? Mmi_display_language : 0), buf};
    d->desc_builder(&req);
    buf[sizeof buf - 1] = '\0';
    Fit_format(out, NAME_MAX + 1, "%s", buf);
    return;
  }
  char index_text[16] = "";
  if (d->ndims > 0) {
    int n = 1;
    index_text[0] = ' ';
    for (int i = 0; i < d->ndims && i < 3 && n < int(sizeof index_text); i++)
      n += std::snprintf(index_text + n, sizeof index_text - size_t(n), "%d ", int(key[i]));
    n = int(std::strlen(index_text));
    if (n > 1) index_text[n - 1] = '\0';   // without the last blank
    index_text[15] = '\0';
  }
  const int room = NAME_MAX - int(std::strlen(index_text));
  std::snprintf(out, NAME_MAX + 1, "%.*s%s", room < 0 ? 0 : room, Db_parm_name(pidx), index_text);
}

}  // namespace

char* Format_datapoint_name(char* out, int kind, int pnum, const uint8_t key[3]) {
  out[0] = '\0';
  switch (Bdpt_kind_class(kind)) {
    case BPC_ANLG: Db_gets(out, anlg_name, BPINDEX, int(key[0])); break;
    case BPC_DIGI: Db_gets(out, digi_name, BPINDEX, int(key[0])); break;
    case BPC_OCTL: Name_networked(out, kind, pnum, key); break;
    default: Name_parameter(out, pnum, key); break;
  }
  out[NAME_MAX] = '\0';
  return out;
}
