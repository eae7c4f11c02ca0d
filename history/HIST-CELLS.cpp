// HIST-CELLS.cpp -- the text cells of the history display (one sample of one display line), the
// cells of the store's markers, and the unit label of a data point.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "devices/DEVICES.h"
#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"
#include "kernel/PHRASE-IDS.h"

namespace {

constexpr int CELL = 64;   // room of a cell buffer before the width rules cut it

bool Configured(int d) { return d >= 1 && d <= 600 && Ldp_create(d - 1) != 0; }

// Integer form: "%5d"; with the width limit a longer text becomes "99999" or "-9999".
void Int_form(char* out, int32_t v, int w) {
  std::snprintf(out, CELL, "%5d", int(v));
  if (w && std::strlen(out) > 5) std::snprintf(out, CELL, "%s", v < -9999 ? "-9999" : "99999");
}
int32_t Round_half_away(double f) { return int32_t(f < 0 ? f - 0.5 : f + 0.5); }
// Float form: "%5.1f"; with the width limit a longer text becomes the rounded whole number.
void Float_form(char* out, double f, int w) {
  std::snprintf(out, CELL, "%5.1f", f);
  if (w && std::strlen(out) > 5) Int_form(out, Round_half_away(f), w);
}

// The analog point behind a data point of source kind 2, and the parameter it is assigned to.
int Bound_pnum(int d) { return Db_getval(boot_anlg_pnum, BPINDEX, Ldp_arg(d - 1, 0)); }

// Field 10 of a rooftop controller whose HVAC unit controls CO2 with its damper.
bool Rooftop_co2_field(int d) {
  return Ldp_pnum(d - 1) == octl_rtc_current_value && Ldp_arg(d - 1, 1) == 10 &&
         Hist_damper_for_co2(Db_getval(octl_rtc_ah_num, BPINDEX, Ldp_arg(d - 1, 0)));
}

// Device slot 1..10 of the generic node behind a data point, 0 none.
int Generic_slot(int d) {
  const int slot = Db_getval(octl_generic_file_idx, BPINDEX, Ldp_arg(d - 1, 0));
  return slot >= 1 && slot <= 10 ? slot : 0;
}
// The 0-based row of the device parameter (the key holds its 1-based number).
int Generic_row(int d) { return Ldp_arg(d - 1, 1) * 256 + Ldp_arg(d - 1, 2) - 1; }
// The description type word that makes the device format its values itself.
bool Device_formats(int slot) { return slot && dev_slots[slot - 1].category == GN_SELF_FORMAT; }

// A generic node's value (tenths) in the display's units when they are metric.
double Generic_metric(double f, int t) {
  const int temp = Db_getval(syst_mmiunits_temp);
  if (t == DT_F2DEGF && temp == 4) return (f - 32) * 5 / 9;
  if (t == DT_F2PSI && Db_getval(syst_mmiunits_pres) == 2) return f / 14.5;
  if (t == DT_F2DEGFD && temp == 4) return f * 5 / 9;
  if (t == DT_F2FC && Db_getval(syst_mmiunits_lite) == 25) return Fc_to_lux(float(f));
  return f;
}
bool Generic_converts(int t) {
  return t == DT_F2DEGF || t == DT_F2PSI || t == DT_F2DEGFD || t == DT_F2FC;
}

// The status word of a case controller: the phrase of its highest state bit 0..4, or of bit 5.
void Status_bits(char* out, int32_t v) {
  const int bits = v & 0xff;
  for (int b = 4; b >= 0; b--)
    if (bits & (1 << b)) {
      std::snprintf(out, CELL, "%s", Get_phrase(unsigned(FPH_P0261 + b)));
      break;
    }
  if (bits & 0x20) std::snprintf(out, CELL, "%s", Get_phrase(FPH_P0266));
}

void Hist_cell(char* out, int d, int32_t v, int w) {
  const int i = d - 1;
  const int kind = Ldp_kind(i), t = Hist_raw(hist_ldp_param_type, i), p = Ldp_pnum(i);
  switch (kind) {
    case 0:
      if (t == DT_BOOL) {
        std::snprintf(out, CELL, "%s", Get_phrase(v ? FPH_On : FPH_Off));
      } else if (t == DT_BLIST || t == DT_BLISTS) {
        const unsigned list = unsigned(Db_list_id_of_pnum(p, 0));
        const unsigned ph = Get_list_phrase_id(list, v);
        std::snprintf(out, CELL, "%s", Get_phrase(ph ? ph : unsigned(FPH_Error_1373)));
      } else {
        Int_form(out, v, w);
      }
      return;
    case 2:
      if (p == anlg_current_value && Ldp_node(i) == 2) {
        const int bound = Bound_pnum(d);
        if (bound == glob_leak_detect || (bound == mis_si && t == DT_F2PPM)) {
          Int_form(out, v / 10, w);
          return;
        }
        if ((bound == hvdm_inside_co2 || bound == hvdm_outside_co2) && t == DT_F2PPM) {
          Int_form(out, v, w);
          return;
        }
      }
      if (Rooftop_co2_field(d)) {
        Int_form(out, v, w);
        return;
      }
      [[fallthrough]];
    case 15:
      if (p == octl_generic_value) {
        const int slot = Generic_slot(d);
        if (Device_formats(slot)) {
          int width = 0;
          char text[CELL] = "";
          const double f = Dev_format_value(v, slot - 1, Generic_row(d), 2, text, &width);
          if (std::strlen(text) > 5)
            Float_form(out, f, w);
          else
            std::snprintf(out, CELL, "%s", text);
          return;
        }
        Float_form(out, Generic_metric(v / 10.0, t), w);
        return;
      }
      if (p == emon_wnp_pfavg) {
        const double f = Hist_value_to_display(v, d) / 100.0;
        std::snprintf(out, CELL, "%5.3f", f);
        if (w && std::strlen(out) > 5) Float_form(out, f, w);
        return;
      }
      Float_form(out, Hist_value_to_display(v, d), w);
      return;
    default:
      if (p == octl_generic_value && Generic_converts(t)) {
        const int32_t r = Unit_cnvrt_out_i(v * 10, t);
        Int_form(out, (r + (r < 0 ? -5 : 5)) / 10, w);
        return;
      }
      Int_form(out, v, w);
      return;
  }
}

}  // namespace

bool Hist_damper_for_co2(int unit) {
  return unit > 0 && Db_getval(hvdm_damper_enabled, unit) &&
         (Db_getval(hvdm_cntl_mthd, unit) == 3 || Db_getval(hvdm_co2_override, unit));
}

char* Format_hist_marker_cell(char* out, int32_t v) {
  switch (v) {
    case -2000000005: std::sprintf(out, " %.5s", Get_phrase(FPH_P0260)); break;
    case -2000000004: std::sprintf(out, " %.5s", Get_phrase(FPH_OffLn)); break;
    case -2000000003: std::strcpy(out, " *****"); break;
    case -2000000001: out[0] = '\0'; break;
    default: std::strcpy(out, " -----"); break;
  }
  return out;
}

char* Format_hist_value_cell(char* out, int line, int s, int w) {
  out[0] = '\0';
  char cell[CELL] = "";
  const int view = Db_getval(hist_disp_auto_view) ? 2 : 1;
  const int d = line >= 1 && line <= HIST_DISPLAY_LINES ? Db_getval(hist_disp_dp, line, view) : 0;
  if (!Configured(d) || s < 1 || s > 60) {
    std::strcpy(out, " -----");
    return out;
  }
  const int32_t v = Db_getval(hist_disp_sample_buf, line, s);
  if (Is_marker(v)) return Format_hist_marker_cell(out, v);
  Hist_cell(cell, d, v, w);
  const int p = Ldp_pnum(d - 1), field = Ldp_arg(d - 1, 1);
  if (p == octl_16_current_value && field == 1) Status_bits(cell, v);
  if (p == octl_dm_current_value && field == 7) {
    std::snprintf(cell, CELL, "%s", Get_phrase(FPH_OffLn));
    Status_bits(cell, v);
  }
  Fit_format(out, HIST_CELL_SIZE, "%s", cell);
  return out;
}

char* Hist_dp_units_label(char* out, int d) {
  if (!Configured(d)) return out;
  const int i = d - 1;
  const int node = Ldp_node(i), p = Ldp_pnum(i), t = Hist_raw(hist_ldp_param_type, i);
  int c = Unit_code_of_type(t);
  if (node == 16) {
    const int slot = Generic_slot(d);
    const int row = Generic_row(d);
    if (!slot || row < 0 || row >= DEV_PARMS || dev_slots[slot - 1].vq2type[row] == 'B') {
      std::strcpy(out, " ");
      return out;
    }
    c = dev_slots[slot - 1].unit[row];
    if (c == 1 || c == 2) c = Db_getval(syst_mmiunits_pres);
    else if (c == 3 || c == 4 || c == 15 || c == 16) c = Db_getval(syst_mmiunits_temp);
    else if (c == 20 || c == 25) c = Db_getval(syst_mmiunits_lite);
  } else if (p == rfsg_current_capacity) {
    const int sg = Ldp_arg(i, 0);
    if (Db_getval(rfsg_capacity_as_percentage))
      std::strcpy(out, Get_list_phrase(LIS_UNITS, 5));
    else
      std::snprintf(out, HIST_CELL_SIZE, "%s",
                    Get_list_phrase(LIS_CAPACITY_TYPE, Db_getval(rfsg_capacity_type, sg)));
    return out;
  } else if (node == 5) {
    if (Rooftop_co2_field(d)) c = 6;
  } else if (node == 6) {
    if (p == emon_wnp_reactive_pwr || p == emon_wnp_total_pwr) c = 9;
    else if (p == emon_wnp_phase_frequency) c = 11;
    else if (p == emon_wnp_phase_voltage) c = 7;
    else if (p == emon_wnp_phase_current) c = 8;
    else if (p == emon_wnp_pfavg) c = 0;
  }
  std::snprintf(out, HIST_CELL_SIZE, "%s", Get_list_phrase(LIS_UNITS, c));
  return out;
}

void Noop_report_fn() {}
