// Choice lines whose texts are not a fixed option list: the sensor that controls a circuit, an HVAC
// unit or a lighting zone (the min/max/average choices, then the object's own sensors by name), the
// defrost termination sensor, the leak detector a circuit watches, the board point a function
// uses, the overview value of a networked node, and the header rows that show a phrase or the
// controller's adapter address. Each value function stores the stored choice in ival and its text
// in format_text; each choice-list function lists every possible choice.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-TEXT.h"
#include "kernel/PHRASE-IDS.h"
#include "port/PORT.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::ctx_at;
using scr_read::get_or_0;

namespace {
constexpr int Choices_cut = 799;
constexpr int Kind_inputs = 0, Kind_sensors = 2, Sections = 1;

int32_t at_ctx(const Line_record* l, int pnum) { return l->context ? get_or_0(Db_getval(pnum, DIMLIST, l->context)) : 0; }

void set_text(Line_record* l, const char* text) { Copy_text(l->format_text, text, int(sizeof l->format_text) - 1); }

// The name of the point a board-point parameter designates (analog or digital name), "" for none.
void choices_point_name(char* out, size_t size, int name_pnum, int bp_pnum, int a, int b = -1, int c = -1) {
  out[0] = 0;
  Bdpt bp{};
  const int rc = Db_call_at(bp_pnum, a, b < 0 ? 0 : b, c < 0 ? 0 : c, [&](auto... w) { return Db_get_bdpt(&bp, bp_pnum, w...); });
  if (rc != AOK || bp.bpidx == 0) return;
  char name[DB_MAX_ELEM_SIZE + 1] = "";
  if (Db_gets(name, name_pnum, BPINDEX, int(bp.bpidx)) == AOK) std::snprintf(out, size, "%s", name);
}

// ---- Sensor choices ----
// Which texts the first choices of a sensor parameter show and where its sensors come from.
enum Sensor_set { SET_NONE, SET_CASE_TEMP, SET_DEFROST, SET_DEFROST_TEMP, SET_HUMIDITY, SET_DEWPOINT, SET_ZONE,
                  SET_RETURN, SET_SUPPLY, SET_PHOTOCELL, SET_LEAK };
struct Sensor_rule {
  Sensor_set set;
  int count;             // number of sensors
  int base;              // choices before the first sensor
  uint16_t first[4];     // texts of the choices before the sensors
};

Sensor_rule rule_of(const Line_record* l) {
  const int p = l->pnum;
  const int sg = ctx_at(l, DK_SG), ct = ctx_at(l, DK_CT), ah = ctx_at(l, DK_AH);
  const bool dewpoint_unit = get_or_0(Db_getval(hvdh_cntl_mthd, ah)) != 0;
  const int humidity_count = get_or_0(Db_getval(hvac_num_humi_sensors));
  const int dewpoint_count = get_or_0(Db_getval(hvac_num_dept_sensors));
  const int circuit_sensors = get_or_0(Db_getval(rfct_num_of_sensors_per_circ, sg, ct));
  static constexpr uint16_t temps[4] = {FPH_Min_Temp, FPH_Max_Temp, FPH_Average, 0};
  static constexpr uint16_t humidity[4] = {FPH_Min_Humidity, FPH_Max_Humidity, FPH_Average, 0};
  static constexpr uint16_t dewpoint[4] = {FPH_Min_dewpoint, FPH_Max_dewpoint, FPH_Average, 0};
  auto make = [](Sensor_set s, int count, int base, const uint16_t (&t)[4]) {
    Sensor_rule r{s, count < 0 ? 0 : count, base, {}};
    std::memcpy(r.first, t, sizeof r.first);
    return r;
  };
  if (p == rfct_temp_cntl_method) return make(SET_CASE_TEMP, circuit_sensors, 3, temps);
  if (p == rfct_defr_term_method) {
    static constexpr uint16_t term[4] = {FPH_All, FPH_Any, FPH_Average, FPH_One_to_one};
    return make(SET_DEFROST, circuit_sensors, 4, term);
  }
  // The fans start after a defrost when all, any or the average of the defrost temperatures, or one
  // of them, is below the start temperature.
  if (p == rfct_defr_fan_start_method) {
    static constexpr uint16_t fans[4] = {FPH_All, FPH_Any, FPH_Average, 0};
    return make(SET_DEFROST_TEMP, circuit_sensors, 3, fans);
  }
  // The site dew point's choices range over the sensors the refrigeration control counts: those of
  // the first unit's counts.
  if (p == rfct_humi_calc_method) return make(SET_HUMIDITY, get_or_0(Db_getval(hvac_num_humi_sensors)), 3, humidity);
  if (p == rfct_dept_sensor_to_use) return make(SET_DEWPOINT, get_or_0(Db_getval(hvac_num_dept_sensors)), 3, dewpoint);
  if (p == hvac_calc_dept_use_humi_sens) return make(SET_HUMIDITY, humidity_count, 3, humidity);
  if (p == hvac_humi_cntl_method)
    return dewpoint_unit ? make(SET_DEWPOINT, dewpoint_count, 3, dewpoint) : make(SET_HUMIDITY, humidity_count, 3, humidity);
  if (p == hvac_cool_cntl_method || p == hvac_heat_cntl_method || p == hvac_calc_dept_use_temp_sens)
    return make(SET_ZONE, get_or_0(Db_getval(hvac_num_zone_sensors, ah)), 3, temps);
  if (p == hvac_retn_cntl_method) return make(SET_RETURN, get_or_0(Db_getval(hvac_num_retn_sensors, ah)), 3, temps);
  if (p == hvac_supp_cntl_method) return make(SET_SUPPLY, get_or_0(Db_getval(hvac_num_supp_sensors, ah)), 3, temps);
  if (p == lite_control_sensor) {
    static constexpr uint16_t lite[4] = {FPH_Min, FPH_Max, FPH_Average, 0};
    return make(SET_PHOTOCELL, get_or_0(Db_getval(lite_num_photocells, ctx_at(l, DK_LZ))), 3, lite);
  }
  if (p == rfct_leak_monitor) {
    static constexpr uint16_t none[4] = {FPH_None, 0, 0, 0};
    return make(SET_LEAK, get_or_0(Db_getval(glob_leak_number_of_detectors)), 1, none);
  }
  return Sensor_rule{SET_NONE, 0, 0, {}};
}

// The name of sensor n (1-based) of a sensor set.
void sensor_name(char* out, size_t size, const Line_record* l, Sensor_set set, int n) {
  const int sg = ctx_at(l, DK_SG), ct = ctx_at(l, DK_CT), ah = ctx_at(l, DK_AH);
  out[0] = 0;
  switch (set) {
    case SET_CASE_TEMP: choices_point_name(out, size, anlg_name, rfct_case_temp, sg, ct, n); break;
    case SET_DEFROST: {
      const int type = get_or_0(Db_getval(rfct_defr_term_type, sg, ct));
      if (type == 0) choices_point_name(out, size, anlg_name, rfct_anlg_defr_term, sg, ct, n);
      else if (type == 2) choices_point_name(out, size, digi_name, rfct_digi_defr_term, sg, ct, n);
      else choices_point_name(out, size, anlg_name, rfct_case_temp, sg, ct, n);
      break;
    }
    case SET_DEFROST_TEMP: choices_point_name(out, size, anlg_name, rfct_anlg_defr_term, sg, ct, n); break;
    case SET_HUMIDITY: choices_point_name(out, size, anlg_name, glob_inside_humidity, n); break;
    case SET_DEWPOINT: choices_point_name(out, size, anlg_name, glob_dewpoint_sensor, n); break;
    case SET_ZONE: choices_point_name(out, size, anlg_name, hvac_zone_temp, ah, n); break;
    case SET_RETURN: choices_point_name(out, size, anlg_name, hvac_return_air_snsr, ah, n); break;
    case SET_SUPPLY: choices_point_name(out, size, anlg_name, hvac_supply_air_snsr, ah, n); break;
    case SET_PHOTOCELL: choices_point_name(out, size, anlg_name, lite_shared_photo, n); break;
    case SET_LEAK: {
      char name[DB_MAX_ELEM_SIZE + 1] = "";
      if (Db_gets(name, glob_leak_name, n) == AOK) std::snprintf(out, size, "%s", name);
      break;
    }
    case SET_NONE: break;
  }
}

// The text of stored choice v of a sensor line.
void sensor_choice_text(char* out, size_t size, const Line_record* l, int v) {
  const Sensor_rule r = rule_of(l);
  out[0] = 0;
  if (r.set == SET_NONE || v < 0) return;
  if (v < r.base) std::snprintf(out, size, "%s", Get_phrase(r.first[v]));
  else sensor_name(out, size, l, r.set, v - r.base + 1);
}

void sensor_value(Line_record* l) {
  // The site dew point's choices are held once for the site; every other choice belongs to the
  // context's object.
  const bool site = l->pnum == rfct_humi_calc_method || l->pnum == rfct_dept_sensor_to_use;
  l->ival = site ? get_or_0(Db_getval(l->pnum)) : at_ctx(l, l->pnum);
  l->type = 256;
  char text[64];
  sensor_choice_text(text, sizeof text, l, l->ival);
  set_text(l, text);
}

void add_choice(Phrase_list_item* item, int* n, int32_t value, const char* text) {
  if (*n >= Scr_choices_max) return;
  item->values[*n] = int16_t(value);
  Copy_text(item->texts[*n], text, int(sizeof item->texts[*n]) - 1);
  ++*n;
}

// ---- Board-point choices ----
bool digital_board_parameter(int bnum) {
  return bnum == rfct_alarm_override_oi_bpidx || bnum == hvac_mntr_phloss || bnum == gsp_oi_bpidx;
}

// The points a board-point line offers, in order (count into n, at most 255).
int board_points(int bnum, uint8_t* points) {
  int n = 0;
  uint8_t list[260] = {};
  auto take = [&](int p) {
    if (p > 0 && n < 255) points[n++] = uint8_t(p);
  };
  if (bnum == hvac_mntr_phloss) {
    const int units = get_or_0(Db_getval(hvac_num_phase_loss_monitors));
    for (int u = 1; u <= units && u <= 25; ++u) {
      Bdpt bp{};
      if (Db_get_bdpt(&bp, hvac_mntr_phloss_real_point, u) == AOK) take(bp.bpidx);
    }
  } else if (bnum == rfct_alarm_override_oi_bpidx) {
    if (Db_getbp(list, Kind_inputs, "MS") == AOK)
      for (int i = 1; i <= list[0]; ++i) take(list[i]);
  } else if (bnum == hvcl_max_suction_index) {
    for (int g = 1; g <= 12; ++g) {
      Bdpt bp{};
      if (Db_get_bdpt(&bp, rfsg_sctn_psi, g) == AOK) take(bp.bpidx);
    }
  } else if (bnum == gsp_oi_bpidx) {
    if (Db_getbp(list, Kind_inputs, "") == AOK)
      for (int i = 1; i <= list[0]; ++i) take(list[i]);
  } else if (bnum != 9999) {
    if (Db_getbp(list, Kind_sensors, nullptr) == AOK)
      for (int i = 1; i <= list[0]; ++i) take(list[i]);
  }
  return n;
}

// "%-6.6s " of the point's address followed by its name (name parameter of its kind).
void board_point_text(char* out, size_t size, int kind, int name_pnum, int p) {
  Bdpt bp{};
  Bdpt_decode(&bp, kind, p);
  Bdpt_addr_text(&bp);
  char name[DB_MAX_ELEM_SIZE + 1] = "";
  if (Db_gets(name, name_pnum, BPINDEX, p) != AOK) name[0] = 0;
  std::snprintf(out, size, "%-6.6s %s", bp.text, name);
}

void board_point_value(Line_record* l, int name_pnum) {
  const int kind = digital_board_parameter(l->bnum) ? Kind_inputs : Kind_sensors;
  int p = 0;
  if (l->context) {
    // A board-point parameter designates its point; a plain one (the phase loss monitor, the
    // schedule's input) holds the point index itself.
    Bdpt bp{};
    if (Db_get_bdpt(&bp, int(l->bnum), DIMLIST, l->context) == AOK && bp.kind != 255) p = bp.bpidx;
    else p = at_ctx(l, int(l->bnum));
    if (p < 0 || p > 255) p = 0;
  }
  l->ival = p;
  l->type = 256;
  char text[80];
  if (p == 0) std::snprintf(text, sizeof text, "%s", Get_phrase(FPH_Not_configured));
  else board_point_text(text, sizeof text, kind, name_pnum, p);
  set_text(l, text);
}
}  // namespace

// ---- Value functions -------------------------------------------------------------------------------------
// The phrase whose number is the line's pnum (a header row of channel digits).
void Line_phrase_text(Line_record* line) { set_text(line, Get_phrase(line->pnum)); }

// The host's network adapter address.
void Line_mac_address(Line_record* line) { set_text(line, Host_mac_text()); }

void Line_temp_control_sensor(Line_record* line) { sensor_value(line); }
void Line_defrost_termination_sensor(Line_record* line) { sensor_value(line); }
void Line_leak_monitor(Line_record* line) { sensor_value(line); }
void Line_sensor_choice(Line_record* line) { sensor_value(line); }
void Line_lighting_sensor_choice(Line_record* line) { sensor_value(line); }

// The board point held by parameter bnum at the context; pnum names the kind's name parameter.
void Line_board_point_choice(Line_record* line) { board_point_value(line, line->pnum); }
void Line_gsp_input_choice(Line_record* line) { board_point_value(line, digi_name); }

// The overview value of the context's networked node: "Default", "not cfg" without a description,
// else the description's parameter text. Sets the context's device-file index for the lines after.
void Line_overview_value_choice(Line_record* line) {
  const int node = ctx_at(line, DK_OCTL);
  const int slot = Node_device_slot(node);
  if (line->context) line->context[DK_DFILE] = slot + 1;
  const int32_t c = line->bnum <= 1 ? get_or_0(Db_getval(octl_status_overview_val, BPINDEX, node, Sections)) : 0;
  line->ival = c;
  line->type = 256;
  if (c == 0) set_text(line, Get_phrase(FPH_Default));
  else if (slot < 0 || slot >= DEV_SLOTS) set_text(line, Get_phrase(FPH_P0172));
  else set_text(line, Dev_parm_text(slot, int(c) - 1));
}

// ---- Choice-list functions ----------------------------------------------------------------------------------
// The min/max/average (or none) choices, then every sensor of the line's parameter by name.
void Choices_sensor(Line_record* line, Phrase_list_item* item) {
  const Sensor_rule r = rule_of(line);
  int n = 0;
  if (r.set != SET_NONE) {
    int total = r.count + r.base;
    if (total > Choices_cut) total = Choices_cut;
    for (int k = 0; k < total; ++k) {
      char text[64];
      sensor_choice_text(text, sizeof text, line, k);
      add_choice(item, &n, k, text);
    }
  }
  item->count = uint16_t(n);
  item->first = 0;
  item->mapped = 0;
}

// "Not configured", then the points the line's board-point parameter may hold; the line's ival
// becomes the position of its point among them (0 when it is not listed).
void Choices_board_point(Line_record* line, Phrase_list_item* item) {
  uint8_t points[256] = {};
  const int count = board_points(int(line->bnum), points);
  const bool digital = digital_board_parameter(line->bnum);
  const int name_pnum = digital ? digi_name : anlg_name;
  int n = 0, position = 0;
  add_choice(item, &n, 0, Get_phrase(FPH_Not_configured));
  for (int k = 0; k < count && n < Choices_cut; ++k) {
    char text[80];
    board_point_text(text, sizeof text, digital ? Kind_inputs : Kind_sensors, name_pnum, points[k]);
    if (line->ival != 0 && points[k] == line->ival && position == 0) position = n;
    add_choice(item, &n, points[k], text);
  }
  line->ival = position;
  item->count = uint16_t(n);
  item->first = 0;
  item->mapped = 1;
}

// "Default" (the overview value; "Not configured" for another parameter), then every parameter
// of the device slot the context's device-file index names.
void Choices_device_parameters(Line_record* line, Phrase_list_item* item) {
  const int slot = ctx_at(line, DK_DFILE) - 1;
  int n = 0;
  if (slot >= 0 && slot < DEV_SLOTS) {
    add_choice(item, &n, 0, Get_phrase(line->pnum == octl_status_overview_val ? FPH_Default : FPH_Not_configured));
    int count = dev_slots[slot].num_parm;
    if (count + 1 > Choices_cut) count = Choices_cut - 1;
    for (int k = 1; k <= count; ++k) add_choice(item, &n, k, Dev_parm_text(slot, k - 1));
  }
  item->count = uint16_t(n);
  item->first = 0;
  item->mapped = 0;
}

// The choices of a networked meter's device parameter line: "Off" and "On" for a yes/no line
// (token 4); otherwise the items of the dynamic list the description attaches to parameter `bnum`
// of slot `dom` (the meter's value function sets it), with the list's own values; none when the
// parameter has no list.
void Choices_device_list(Line_record* line, Phrase_list_item* item) {
  int n = 0;
  if (line->token == 4) {
    add_choice(item, &n, 0, Get_phrase(FPH_Off));
    add_choice(item, &n, 1, Get_phrase(FPH_On));
  } else {
    const int slot = line->dom, p = line->bnum;
    const int list = slot < DEV_SLOTS && p < DEV_PARMS ? dev_slots[slot].dyn_list[p] : 0;
    if (const Dev_list* l = list != 0 ? Dev_list_of(slot, list - 1) : nullptr)
      for (int k = 0; k < l->count; ++k) add_choice(item, &n, l->value[k], Dev_list_text(slot, list - 1, k));
  }
  item->count = uint16_t(n);
  item->first = 0;
  item->mapped = 1;
}
