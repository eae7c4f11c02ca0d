// Lines of single I/O points and of the outputs they control: a point's settings, its manual
// override (digital: auto, on, off; analog: auto or a manual value), a sensor's offset, the inputs
// of a generic networked node, and the control lines of the relay and variable outputs (control
// point chosen from a candidate list, limits in the control sensor's unit, override output,
// failsafe).
//
// The candidate list of a control line is built in one place (Build_control_candidates) for the
// value, the choice list and the enter function, so a chosen position is stored as the reference
// the list showed at that position.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::ctx_at;

namespace {
constexpr int Ref_min = -96, Ref_max = 255;
constexpr int Group_analog = 0, Group_digital = 1;
constexpr int Range_10_to_0 = 92, Range_0_to_5 = 93;
constexpr int Analog_manual = 2, Digital_manual = 2;

int32_t value_or_0(int32_t value) { return Db_last_status == AOK ? value : 0; }
int class_of(const Line_record* line) { return line->type & 0xff00; }

// A value written by its class: text, integer or decimal (display units) at the point's element.
void put_by_class(const Line_record* line, int selector_or_index, int point) {
  switch (class_of(line)) {
    case 0:
      if (selector_or_index == BPINDEX) Scr_puts(line->value, int(line->pnum), BPINDEX, point);
      else Scr_puts(line->value, int(line->pnum), point);
      break;
    case 256:
      if (selector_or_index == BPINDEX) Scr_putval(line->ival, int(line->pnum), BPINDEX, point);
      else Scr_putval(line->ival, int(line->pnum), point);
      break;
    case 512:
      if (selector_or_index == BPINDEX) Scr_put_display_float(line->fval, int(line->pnum), BPINDEX, point);
      else Scr_put_display_float(line->fval, int(line->pnum), point);
      break;
    default:
      break;
  }
}

// Choice 0 "Auto" releases the point; 1 "Manual On" and 2 "Manual Off" force it. The operation
// lines show a point in automatic (or under a remote override) as 3 or 4, which are no choice of
// the list: such a value written back leaves the point as it is rather than forcing it off.
template <typename... Address>
void digital_override(int choice, Address... address) {
  if (choice < 0 || choice > 2) return;
  if (choice == 0) {
    Scr_putval(0, digi_override_status, address...);
    return;
  }
  Scr_putval(Digital_manual, digi_override_status, address...);
  Scr_putval(choice == 1 ? 1 : 0, digi_current_value, address...);
}
// A manual analog point starts from a cleared raw value and count.
void analog_override(int choice, int point) {
  Scr_putval(choice != 0 ? Analog_manual : 0, anlg_override_status, BPINDEX, point);
  if (choice == 0) return;
  Scr_putval(0, anlg_raw_value, BPINDEX, point);
  Scr_putval(0, anlg_count, BPINDEX, point);
}

bool base_units() {
  return Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3 &&
         Db_getval(syst_mmiunits_lite) == 20;
}
// Unit code of a control reference: a calculated point's unit class, or the unit of the sensor's
// current value.
int reference_unit(int32_t r) {
  if (r < 0) {
    const int32_t c = value_or_0(Db_getval(cal_formula_units, int(-r)));
    return c == 0 || c == 2 ? 0 : int(c - 4);
  }
  return Db_get_units(nullptr, anlg_current_value, BPINDEX, int(r)) & 0xFF;
}
int convert_type_of_unit(int u) {
  if (u == 1 || u == 2) return DT_F2PSI;
  if (u == 3 || u == 4) return DT_F2DEGF;
  if (u == 20 || u == 25) return DT_F2FC;
  return -1;
}

// The variable output parameters read at the MISVO index; the others at MISRO.
bool is_variable_output_parm(int pnum) {
  return pnum == mis_vo_si_control_point || pnum == mis_vo_si_lo_limit || pnum == mis_vo_si_hi_limit ||
         pnum == mis_vo_digi_override_point;
}

struct Candidate_rule {
  int output;      // number of the relay or variable output
  int kind;        // board-point kind of the candidates
  int group;       // 0 analog, 1 digital
  int object_id;   // the output's own object id
  int own_point;   // the output's own point, 0 none
  int none_phrase; // text of position 0
};
Candidate_rule xscr_rule_of(const Line_record* line) {
  Candidate_rule r{};
  if (line->pnum == mis_ro_oi_control_point) {
    r.output = ctx_at(line, DK_MISRO);
    r.kind = 0;
    r.group = Group_digital;
    r.object_id = CALC_POINTS + r.output;
    r.own_point = value_or_0(Db_getval(mis_ro, r.output));
    r.none_phrase = FPH_Not_configured;
    return r;
  }
  r.output = ctx_at(line, DK_MISVO);
  r.object_id = 160 + r.output;
  r.own_point = value_or_0(Db_getval(mis_vo, r.output));
  if (line->pnum == mis_vo_si_control_point) {
    r.kind = 2;
    r.group = Group_analog;
    r.none_phrase = FPH_Not_configured;
  } else {
    r.kind = value_or_0(Db_getval(mis_vo_digi_override_ntype, r.output));
    r.group = Group_digital;
    r.none_phrase = FPH_Not_applicable;
  }
  return r;
}
// Bit `object` (1-based) of the output's dependency mask: the output's value feeds that object.
bool depends_on(const Candidate_rule& r, int object) {
  if (r.own_point == 0 || object < 1) return false;
  const uint32_t word =
      uint32_t(value_or_0(Db_getval(cal_depend_per_bpidx, r.group + 1, r.own_point, (object - 1) / 32 + 1)));
  return (word & (0x80000000u >> ((object - 1) % 32))) != 0;
}
int owner_of(int group, int point) {
  uint8_t info[8] = {};
  Db_geta(info, dbsy_point_info, group + 1, point);
  return info[7];
}
}  // namespace

// ---- Candidate list of a control line -------------------------------------------------------------
// refs: at least 1 + 255 + 96 entries. Position 0 is "no point" (0); then the configured points of
// the candidate kind that belong neither to the output nor to an object fed by the output; then the
// calculated points of the kind the output does not feed, as -j.
void Build_control_candidates(Line_record* line, int32_t* refs, int* count) {
  const Candidate_rule r = xscr_rule_of(line);
  int n = 0;
  refs[n++] = 0;
  uint8_t list[260] = {};
  if (Db_getbp(list, r.kind, nullptr) == AOK) {
    for (int i = 1; i <= list[0]; ++i) {
      const int p = list[i];
      const int owner = owner_of(r.group, p);
      if (owner == r.object_id) continue;
      if (owner != 0 && depends_on(r, owner)) continue;
      refs[n++] = p;
    }
  }
  for (int j = 1; j <= CALC_POINTS; ++j) {
    if (value_or_0(Db_getval(dbsy_cal_node_type, j)) != r.kind) continue;
    if (depends_on(r, j)) continue;
    refs[n++] = -j;
  }
  *count = n;
}

namespace {
constexpr int Candidates_max = 1 + 255 + CALC_POINTS;
// The calculated point's label ("Ca-05" and its description or a summary of its kind).
void calc_text(char* out, int size, int j) {
  char label[CALC_LABEL_SIZE];
  std::snprintf(out, size, "%s", Format_calc_label(label, j, 0));
}
// Text of a candidate: address and name of a point, the label of a calculated point.
void candidate_text(char* out, int size, const Candidate_rule& r, int32_t ref) {
  if (ref < 0) {
    calc_text(out, size, int(-ref));
    return;
  }
  Bdpt bp{};
  char name[64] = "";
  if (ref == 0) {
    Bdpt_invalid(&bp);
    Bdpt_addr_text(&bp);
    std::snprintf(out, size, "%-6.6s %s", bp.text, Get_phrase(unsigned(r.none_phrase)));
    return;
  }
  Bdpt_decode(&bp, r.kind, int(ref));
  Bdpt_addr_text(&bp);
  Db_gets(name, r.kind == 2 ? anlg_name : digi_name, BPINDEX, int(ref));
  std::snprintf(out, size, "%-6.6s %s", bp.text, name);
}
// Voltage of a percentage of the output in its range.
double output_volts(int range, double percent) {
  if (range == Range_10_to_0) return 10.0 - percent * 10.0 / 100.0;
  if (range == Range_0_to_5) return percent * 5.0 / 100.0;
  return percent * 10.0 / 100.0;
}
int output_range(int output) {
  const int point = value_or_0(Db_getval(mis_vo, output));
  return point ? int(value_or_0(Db_getval(anlg_value_type, BPINDEX, point))) : 0;
}
}  // namespace

// ---- Enter functions of the point screens ---------------------------------------------------------
void Line_put_point_value(Line_record* line) { put_by_class(line, BPINDEX, ctx_at(line, DK_BPIDX)); }
void Line_put_point_alarm_value(Line_record* line) { put_by_class(line, 0, ctx_at(line, DK_BPIDX)); }
void Line_put_digital_override(Line_record* line) { digital_override(line->ival, BPINDEX, ctx_at(line, DK_BPIDX)); }
// The digital point that alarm relay `over` designates.
void Line_put_alarm_relay_override(Line_record* line) { digital_override(line->ival, glob_alarm_relay, int(line->over)); }
void Line_put_listed_digital_override(Line_record* line) { digital_override(line->ival, BPINDEX, int(line->over)); }
void Line_put_analog_override(Line_record* line) { analog_override(line->ival, ctx_at(line, DK_BPIDX)); }
void Line_put_listed_analog_override(Line_record* line) {
  analog_override(line->ival, int(line->over));
  if (line->ival != 0) Show_message_phrase_centred(FPH_Enter_manual_value);
}
void Line_put_analog_value(Line_record* line) {
  Scr_put_display_float(line->fval, anlg_current_value, BPINDEX, ctx_at(line, DK_BPIDX));
}
void Line_put_analog_offset(Line_record* line) {
  Scr_put_display_float(line->fval, anlg_calibration, BPINDEX, ctx_at(line, DK_BPIDX));
}
void Line_put_listed_float(Line_record* line) { Scr_put_display_float(line->fval, int(line->pnum), BPINDEX, int(line->over)); }

// ---- Control lines of the relay and variable outputs ------------------------------------------------
void Line_put_control_point(Line_record* line) {
  static int32_t refs[Candidates_max];
  int count = 0;
  Build_control_candidates(line, refs, &count);
  if (line->ival < 0 || line->ival >= count) return;
  const int n = ctx_at(line, line->pnum == mis_ro_oi_control_point ? DK_MISRO : DK_MISVO);
  Scr_putval(refs[line->ival], int(line->pnum), n);
}
// A limit entered in the display unit of the control sensor, stored in its database unit.
void Line_put_output_limit(Line_record* line) {
  const int n = ctx_at(line, is_variable_output_parm(line->pnum) ? DK_MISVO : DK_MISRO);
  const int32_t r = Db_getval(int(line->bnum), n);
  if (Db_last_status != AOK || r == 0 || r < Ref_min || r > Ref_max) return;
  double value = line->fval;
  if (!base_units()) {
    const int type = convert_type_of_unit(reference_unit(r));
    if (type >= 0) value = Unit_cnvrt_in_f(value, type);
  }
  Scr_putfval(value, int(line->pnum), n);
}
// The failsafe of the variable output whose analog point is entry 1 of the work list; the
// predefined value is entered in percent and stored in tenths (only with failsafe type 3).
void Line_put_failsafe(Line_record* line) {
  const int p = value_or_0(Db_getval(list_bpindex, 1));
  int32_t value = line->ival;
  if (line->pnum == anlg_ao_predef_value) {
    if (value_or_0(Db_getval(anlg_ao_predef_type, BPINDEX, p)) < 3) return;
    value *= 10;
  }
  Scr_putval(value, int(line->pnum), BPINDEX, p);
}

// ---- Inputs of a generic networked node -----------------------------------------------------------
namespace {
// anlg_value_type of each item of the sensor input type list: None, Temperature, Pressure, ppm, %,
// kW, Voltage, Amp.
constexpr int32_t Sensor_type_codes[8] = {24, 1, 6, 25, 29, 43, 49, 23};
int node_point(int pnum, int node, int k) { return value_or_0(Db_getval(pnum, node, k)); }
}  // namespace

// Binds device parameter `ival` (position in the node's parameter list) to sensor input k and
// gives the input's point the type of the parameter's unit.
void Line_put_node_sensor_parameter(Line_record* line) {
  if (!line->context) return;
  const int k = line->over;
  if (line->ival == 0) {
    Scr_putval(0, int(line->pnum), LDIMLIST, line->context, k);
    return;
  }
  const int32_t x = value_or_0(Db_getval(octl_generic_param_list, int(line->ival)));
  const int file = ctx_at(line, DK_DFILE);
  int32_t type = 49;
  if (file >= 1 && file <= DEV_SLOTS) {
    uint8_t unit = 0;
    Dev_parm_unit_class(file - 1, int(x) - 1, 0xFF, &unit);
    type = unit == 9 ? 43 : unit == 7 ? 49 : 23;
  }
  Scr_putval(x, int(line->pnum), LDIMLIST, line->context, k);
  const int point = node_point(octl_generic_si_bdpt, ctx_at(line, DK_OCTL), k);
  if (point) Scr_putval(type, anlg_value_type, BPINDEX, point);
}
void Line_put_node_sensor_type(Line_record* line) {
  const int point = node_point(octl_generic_si_bdpt, ctx_at(line, DK_OCTL), line->over);
  const int32_t code = line->ival >= 0 && line->ival < 8 ? Sensor_type_codes[line->ival] : 24;
  if (point) Scr_putval(code, anlg_value_type, BPINDEX, point);
}
void Line_put_node_digital_type(Line_record* line) {
  const int point = node_point(octl_generic_oi_bdpt, ctx_at(line, DK_OCTL), line->over);
  if (point) Scr_putval(line->ival, digi_value_type, BPINDEX, point);
}
void Line_put_node_sensor_name(Line_record* line) {
  const int point = node_point(octl_generic_si_bdpt, ctx_at(line, DK_BPIDX), line->over);
  if (point) Scr_puts(line->value, anlg_name, BPINDEX, point);
}
void Line_put_node_digital_name(Line_record* line) {
  const int point = node_point(octl_generic_oi_bdpt, ctx_at(line, DK_BPIDX), line->over);
  if (point) Scr_puts(line->value, digi_name, BPINDEX, point);
}

// ---- Value, label and choice functions of the output screens -----------------------------------------
void Line_control_point(Line_record* line) {
  line->type = 256;
  line->ival = 0;
  line->format_text[0] = 0;
  const Candidate_rule rule = xscr_rule_of(line);
  const int32_t r = Db_getval(int(line->pnum), rule.output);
  if (Db_last_status != AOK || r < Ref_min || r > Ref_max) return;
  static int32_t refs[Candidates_max];
  int count = 0;
  Build_control_candidates(line, refs, &count);
  for (int i = 0; i < count; ++i) {
    if (refs[i] != r) continue;
    line->ival = i;
    candidate_text(line->format_text, sizeof line->format_text, rule, r);
    return;
  }
  std::snprintf(line->format_text, sizeof line->format_text, "err");
}
void Choices_control_point(Line_record* line, Phrase_list_item* item) {
  static int32_t refs[Candidates_max];
  int count = 0;
  Build_control_candidates(line, refs, &count);
  const Candidate_rule rule = xscr_rule_of(line);
  if (count > Scr_choices_max) count = Scr_choices_max;
  for (int i = 0; i < count; ++i) candidate_text(item->texts[i], sizeof item->texts[i], rule, refs[i]);
  item->count = uint16_t(count);
  item->first = 0;
  item->mapped = 0;
}
// The unit text of the variable output's control sensor (empty without one).
void Format_control_point_unit(Line_record* line) {
  line->format_text[0] = 0;
  const int n = ctx_at(line, DK_MISVO);
  const int32_t r = Db_getval(mis_vo_si_control_point, n);
  if (Db_last_status != AOK || r == 0 || r < Ref_min || r > Ref_max) return;
  int u;
  if (r < 0) {
    const int32_t c = value_or_0(Db_getval(cal_formula_units, int(-r)));
    if (c == 1 || c == 3 || c >= 30 || c == 0 || c == 2) return;
    u = int(c - 4);
    if (u == 1) u = Db_getval(syst_mmiunits_pres);
    else if (u == 3) u = Db_getval(syst_mmiunits_temp);
    else if (u == 20 && Db_getval(syst_mmiunits_lite) != 5) u = Db_getval(syst_mmiunits_lite);
  } else {
    u = Db_get_units(nullptr, anlg_current_value, BPINDEX, int(r)) & 0xFF;  // the unit shown
  }
  std::snprintf(line->format_text, sizeof line->format_text, "%s", Get_list_phrase(LIS_UNITS, u));
}
void Line_output_limit(Line_record* line) {
  line->fval = 0;
  line->type = 512;
  line->min = -32768;
  line->max = 32767;
  line->format_text[0] = 0;
  const int n = ctx_at(line, DK_MISVO);
  const int32_t r = Db_getval(int(line->bnum), n);
  if (Db_last_status != AOK || r == 0 || r < Ref_min || r > Ref_max) return;
  double x = Db_getfval(int(line->pnum), n);
  if (!base_units()) {
    const int type = convert_type_of_unit(reference_unit(r));
    if (type >= 0) x = Unit_cnvrt_out_f(x, type);
  }
  Format_control_point_unit(line);
  char unit[sizeof line->format_text];
  std::snprintf(unit, sizeof unit, "%s", line->format_text);
  line->fval = x;
  Fit_format(line->format_text, sizeof line->format_text, "%0.1f%s", x, unit);
}
void Label_output_limit(Line_record* line) {
  const int range = output_range(ctx_at(line, DK_MISVO));
  const char* output = Get_phrase(FPH_Output);
  const char* at = Get_phrase(FPH_P0464);
  if (line->over == 0)
    std::snprintf(line->format_text, sizeof line->format_text, "%s   0%% (%2.1fV) %s", output,
                  range == Range_10_to_0 ? 10.0 : 0.0, at);
  else
    std::snprintf(line->format_text, sizeof line->format_text, "%s 100%% (%2.1fV) %s", output,
                  range == Range_10_to_0 ? 0.0 : range == Range_0_to_5 ? 5.0 : 10.0, at);
}
void Line_override_output(Line_record* line) {
  const int n = ctx_at(line, DK_MISVO);
  line->type = 512;
  line->min = 0;
  line->max = 1000;
  const double p = Db_getfval(mis_vo_digi_override_vdc, n);
  line->fval = p;
  std::snprintf(line->format_text, sizeof line->format_text, "%0.1f%% (%2.1fV)", p, output_volts(output_range(n), p));
}
void Line_failsafe_value(Line_record* line) {
  const int p = value_or_0(Db_getval(list_bpindex, 1));
  int32_t v = value_or_0(Db_getval(int(line->pnum), BPINDEX, p));
  if (line->pnum == anlg_ao_predef_value) {
    v /= 10;
    std::snprintf(line->units, sizeof line->units, "%%");
  }
  line->ival = v;
  line->type = 256;
  line->min = 0;
}
// A dimmer limit of the lighting zone with the voltage it gives in the range of the zone's dimmer.
void Label_dimmer_output(Line_record* line) {
  static constexpr struct {
    unsigned phrase;
    int pnum;
  } limits[3] = {{FPH_Minimum_output, lite_dimmer_min_output},
                 {FPH_Maximum_output, lite_dimmer_max_output},
                 {FPH_Max_out_in_night_setback, lite_dimr_max_out_in_nsb}};
  const auto& limit = limits[line->width <= 2 ? line->width : 0];
  const int zone = ctx_at(line, DK_LZ);
  const double percent = value_or_0(Db_getval(limit.pnum, zone));
  const int dimmer = value_or_0(Db_getval(lite_dimmer, zone));
  const int range = dimmer ? int(value_or_0(Db_getval(anlg_value_type, BPINDEX, dimmer))) : 0;
  std::snprintf(line->format_text, sizeof line->format_text, "%s (%0.1fV)", Get_phrase(limit.phrase),
                output_volts(range, percent));
}
