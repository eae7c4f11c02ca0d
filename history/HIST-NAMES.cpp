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
#include "kernel/PHRASE-IDS.h"

namespace {

constexpr int NAME_MAX = 25;

// A suffix text: a phrase of the display language (0: no suffix).
using Word = uint16_t;
const char* W(Word w) { return w ? Get_phrase(w) : ""; }

// The suffixes are phrases (kernel/PHRASE-IDS.h), at the numbers the point labels of the XML
// interface use for the same words. The suffixes whose texts have no number there (a node without
// a device description, an energy meter's consumption, a drive's and a screw compressor's values)
// have phrases of their own.

// Suffix by parameter number.
struct Parm_word {
  int pnum;
  Word word;
};
const Word* Names_find(const Parm_word* rows, size_t n, int pnum) {
  for (size_t i = 0; i < n; i++)
    if (rows[i].pnum == pnum) return &rows[i].word;
  return nullptr;
}

constexpr Parm_word meter_words[] = {
    {octl_emon_acc_kwh_daily, FPH_P0990},
    {octl_emon_acc_kwh_hourly, FPH_P1729},
    {octl_emon_acc_kwh, MPH_P4246},
    {octl_emon_cur_kw, FPH_P0919},
    {octl_emon_peak_kw, FPH_Peak_kW_Load},
    {emon_wnp_pfavg, FPH_P2853},
    {emon_wnp_reactive_pwr, FPH_Reactive_Power},
    {emon_wnp_phase_frequency, FPH_Frequency},
    {emon_wnp_total_pwr, FPH_Total_Power},
};
constexpr Parm_word drive_words[] = {
    {octl_kwd_output_pct_in, FPH_P0310}, {octl_kwd_output_hz_in, FPH_P0311},
    {octl_kwd_drv_current_in, FPH_Current}, {octl_kwd_reset, FPH_P0312},
    {octl_kwd_run, FPH_P2164},
};
constexpr Parm_word screw_words[] = {
    {octl_bitz_comp_status, FPH_P0313}, {octl_bitz_loader_1, FPH_P0314},
    {octl_bitz_loader_2, FPH_P0318}, {octl_bitz_oil_valve, FPH_P0320},
};
constexpr Parm_word unit_ctl_words[] = {
    {hvcr_nvospacetemp, FPH_Space_Temp}, {hvcr_nvooutsidetemp, FPH_P2722},
    {hvcr_nvotemp1, FPH_Supply_Air_3525}, {hvcr_nvotemp2, FPH_P1625},
    {hvcr_nvotemp3, FPH_Cool_Demand}, {hvcr_nvounitstatus_pri_heat, FPH_Heating},
    {hvcr_nvounitstatus_cool, FPH_Cooling}, {hvcr_nvounitstatus_econ, FPH_Economizer},
    {hvcr_nvoco2, FPH_CO2_Amount_688}, {hvcr_nvopress1, FPH_Suction_Pres},
    {hvcr_nvopress2, FPH_Cond_Pres_753},
};
// Status bits 1..8 of the unit controller's discrete word: with and without a unit type.
constexpr Word discrete_typed[8] = {FPH_Fire_Shutdown, FPH_Rem_Occupancy, FPH_P1363,     FPH_Fan_Status,
                                    FPH_P0873,         FPH_P0874,         FPH_Heating_1, FPH_Heating_2};
constexpr Word discrete_plain[8] = {FPH_Fan_Status, FPH_Heating_1, FPH_Heating_2,     FPH_P0873,
                                    FPH_P0874,      FPH_P0875,     FPH_Fire_Shutdown, FPH_P1363};

// Field codes of a case controller of the 'DM' family (4..16; 6 has no suffix).
constexpr Word case_ctl_fields[13] = {
    FPH_Valve, FPH_P0437, 0, FPH_Reg_Stat,
    FPH_Case, FPH_Target, FPH_Product, FPH_Coil_In,
    FPH_Coil_Out, FPH_P3520, FPH_Discharge, FPH_Return_3077,
    FPH_Defrost,
};

// Field codes of a unit controller ('CT') named by one word.
struct Code_word {
  int code;
  Word word;
};
constexpr Code_word unit_fields[] = {
    {1, FPH_Economizer}, {24, FPH_Gas_Valve}, {25, FPH_Fan_Speed_1464},
    {32, FPH_Return_3077}, {35, FPH_P0334}, {36, FPH_Phase_Loss},
    {37, FPH_InvFault}, {38, FPH_P2391}, {39, FPH_Fire_Stat_1510},
    {40, FPH_Zone_Temp}, {41, FPH_P2722}, {42, FPH_Discharge},
};
// Field-code ranges named by a word and a number 1..n.
struct Code_range {
  int lo, hi;
  Word word;
};
constexpr Code_range unit_numbered[] = {
    {2, 7, FPH_Cooling},   {8, 13, FPH_Dehumidify},
    {14, 17, FPH_P1638},   {18, 21, FPH_Aux_Heat},
    {22, 23, FPH_Fan},      {26, 29, FPH_Zone_Temp},
    {30, 31, FPH_Discharge},
};
// Display case controller ('DC'): "%s%d" ranges and single words.
constexpr Code_range dc_numbered[] = {
    {3, 4, FPH_Refrig}, {10, 11, FPH_P0618}, {12, 13, FPH_Suprht},
    {14, 15, FPH_P1657},     {16, 17, FPH_P2025},  {18, 19, FPH_Defrost},
    {21, 22, FPH_Valve},       {23, 24, FPH_P1381},  {25, 26, FPH_P1385},
    {27, 30, FPH_Case},
};
constexpr Code_word dc_fields[] = {
    {5, FPH_Defrost}, {6, FPH_Fan}, {7, FPH_P1996},
    {8, FPH_P0506},      {9, FPH_P0460},   {20, FPH_Suct_Temp},
    {31, FPH_Dual_Temp_1222}, {32, FPH_P1840},
};

void Node_name(char* out, int node) {
  out[0] = '\0';
  if (node >= 1) Db_gets(out, octl_name, BPINDEX, node);
}
void Unit_name_hist(char* out, int unit) {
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
    return Get_list_phrase_id(LIS_CASE_SENSOR_NAME, item) ? Get_list_phrase(LIS_CASE_SENSOR_NAME, item) : dflt;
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
                      Get_phrase(Db_getval(rf16_type, sg, ct) == 2 ? FPH_P3546 : FPH_Case_Temp));
      break;
    case octl_target_temp: s = Get_phrase(FPH_Target); break;
    case octl_regulator_status: s = Get_phrase(FPH_Reg_Stat); break;
    case octl_valve_od: s = Get_phrase(FPH_Valve_OD); break;
    case octl_delta_case_temp: s = Get_phrase(FPH_P1078); break;
    case octl_hist_liq_temp:
      s = Sensor_word(word, sg, ct, rf16_alt_liq_in_name, rf16_ud_liq_in_name,
                      Get_phrase(Db_getval(rf16_valve_type, sg, ct) == 2 ? FPH_Disch_B : FPH_Liquid_in));
      break;
    case octl_hist_gas_temp:
      s = Sensor_word(word, sg, ct, rf16_alt_gas_out_name, rf16_ud_gas_out_name,
                      Get_phrase(Db_getval(rf16_valve_type, sg, ct) == 2 ? FPH_Disch_C : FPH_Gas_out));
      break;
    case octl_hist_defrost_temp:
      s = Sensor_word(word, sg, ct, rf16_alt_defr_name, rf16_ud_defr_name,
                      Get_phrase(Db_getval(rf16_type, sg, ct) == 2   ? FPH_P3547
                                 : Db_getval(rf16_show_product_temp, sg, ct) ? FPH_Product
                                                                            : FPH_Defrost));
      break;
    case octl_hist_super_heat: s = Get_phrase(FPH_P3520); break;
    case octl_hist_super_heat_ref: s = Get_phrase(FPH_P3519); break;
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
  Unit_name_hist(name, unit);
  const char *ro = Get_phrase(FPH_P0204), *si = Get_phrase(FPH_P0212), *oi = Get_phrase(FPH_P0153);
  const int n = sizeof sfx;
  if (code == 1 || code == 2)
    std::snprintf(sfx, n, " %s%d %s", ro, code, Get_phrase(code == 1 ? FPH_Fan : FPH_Damper));
  else if (code >= 3 && code <= 5)
    std::snprintf(sfx, n, " %s%d %s %d", ro, code, Get_phrase(FPH_Cool), code - 2);
  else if (code >= 6 && code <= 8)
    std::snprintf(sfx, n, " %s%d %s %d", ro, code, Get_phrase(FPH_Heat), code - 5);
  else if (code >= 9 && code <= 16) {
    const int adjust = Db_getval(rtc_target_adjust_input, unit);
    static constexpr uint16_t words[8] = {FPH_Zo1_Humid, FPH_P3898, FPH_P2703, FPH_Zo1_Temp,
                                          FPH_P3899,  FPH_P2704,  FPH_Sup_Temp,  FPH_Retn_Temp};
    uint16_t w = words[code - 9];
    if (code == 10) w = adjust == 2 ? FPH_P3259 : Hist_damper_for_co2(unit) ? FPH_P0700 : FPH_P3898;
    if (code == 13 && adjust == 1) w = FPH_P3259;
    std::snprintf(sfx, n, " %s%d %s", si, code - 8, Get_phrase(w));
  } else if (code == 17)
    std::snprintf(sfx, n, " %s1 %s", oi, Get_phrase(FPH_Fan));
  else if (code == 18)
    std::snprintf(sfx, n, " %s2 %s 1", oi, Get_phrase(FPH_Cool));
  else if (code == 19)
    std::snprintf(sfx, n, " %s3 %-9.9s", oi,
                  Get_phrase(Db_getval(rtc_oi_3_type_config, unit) ? FPH_Heat_1 : FPH_Cool_2));
  else if (code == 20)
    std::snprintf(sfx, n, " %s4 %-9.9s", oi,
                  Get_phrase(Db_getval(rtc_oi_4_type_config, unit) ? FPH_Clogd_Filter : FPH_Smoke_Det));
  else if (code == 21 || code == 22)
    std::snprintf(sfx, n, " %-13.13s", Get_phrase(code == 21 ? FPH_P1787 : FPH_P2702));
  else if (code >= 23 && code <= 25)
    std::snprintf(sfx, n, " %s %d", Get_phrase(FPH_Cool_Target), code - 22);
  else if (code >= 26 && code <= 28)
    std::snprintf(sfx, n, " %s %d", Get_phrase(FPH_Heat_Target), code - 25);
  else if (code == 29)
    std::snprintf(sfx, n, " %s", Get_phrase(FPH_P2711));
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
    const int first = pnum == emon_wnp_phase_voltage ? FPH_P2798 : FPH_P2797;
    // Phases A, B and C stand three phrases apart (volts and amps interleaved).
    Pad_suffix(out, name, 11, Get_phrase(unsigned(first + 3 * (key2 - 1))), 14);
    return;
  }
  const Word* w = Names_find(meter_words, std::size(meter_words), pnum);
  Pad_suffix(out, name, 11, w ? W(*w) : "", 14);
}

// A unit controller ('CT'): the HVAC unit's name and the field.
void Name_unit_ctl(char* out, int node, int code) {
  const int unit = Db_getval(hvac_ct_ah_num, BPINDEX, node);
  out[0] = '\0';
  if (unit == 0) return;
  char name[32], sfx[64];
  Unit_name_hist(name, unit);
  const bool dewpoint = Db_getval(hvac_ct_humidity_snsr_type, unit) != 0;
  const char* word = nullptr;
  for (const Code_word& c : unit_fields)
    if (c.code == code) word = W(c.word);
  if (code == 33 || code == 43) word = W(dewpoint ? FPH_P1197 : FPH_RH_Zone);
  if (code == 34 || code == 44) word = W(dewpoint ? FPH_P1195 : FPH_RH_Outside);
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
  if (code == 1 || code == 2) std::snprintf(sfx, sizeof sfx, "%s %d", Get_phrase(FPH_Target), code);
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
    std::snprintf(out, NAME_MAX + 1, "%3d:%.20s", int(bp.addr), Get_phrase(FPH_P0267));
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
      const Word* w = kind == 8 ? Names_find(drive_words, std::size(drive_words), pnum)
                                : Names_find(screw_words, std::size(screw_words), pnum);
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
      Unit_name_hist(name, unit);
      const char* s = "";
      if (pnum == hvcr_nvodiscrete) {
        if (key[1] >= 1 && key[1] <= 8)
          s = W(Db_getval(hvcr_type, unit) ? discrete_typed[key[1] - 1] : discrete_plain[key[1] - 1]);
      } else if (const Word* w = Names_find(unit_ctl_words, std::size(unit_ctl_words), pnum)) {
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
