// Label functions of the configuration screens that are not tied to one screen family: the names of
// the points, nodes, detectors and zones a line belongs to, compressor and fan-stage headers, the
// weather, schedule and network-scan lines, and the value functions of the rows they label. A label
// function writes the label into format_text (the builder moves it into the line's name).
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "history/HISTORY.h"
#include "kernel/KERN-PHRASE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "kernel/TEXT-FIT.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-READ.h"

using scr_read::ctx_at;
using scr_read::get_or_0;

namespace {

void labels_put(Line_record* line, const char* text) {
  Copy_text(line->format_text, text, sizeof line->format_text - 1);
}

// The name of the point a board-point reference holder designates (the holder's indexes follow).
template <typename... A>
void point_name(Line_record* line, int name_pnum, int holder, A... index) {
  char text[DB_REQ_TEXT] = "";
  if (Db_gets(text, name_pnum, holder, index...) != AOK) text[0] = '\0';
  labels_put(line, text);
}

// The text of a unit kind of option list 4499 as the display settings show it.
const char* unit_text(int kind) {
  Line_record r{};
  r.unit_kind = uint8_t(kind);
  static char text[sizeof r.units];
  Line_unit_text(&r);
  Copy_text(text, r.units, sizeof text - 1);
  return text;
}

// The generic schedule point the operator interface has selected, its shutdown time text ("Not Sent"
// when empty) and the timer at the line's context.
void gsp_delay(const Line_record* line, bool on, char* when, int when_size, int32_t* timer) {
  char text[DB_REQ_TEXT] = "";
  if (Db_gets(text, on ? gsp_shtdn_on_time : gsp_shtdn_off_time, int(Mmi_selected(DK_GSP))) != AOK) text[0] = '\0';
  std::snprintf(when, size_t(when_size), "%s", text[0] ? text : Get_phrase(FPH_Not_Sent));
  *timer = line->context ? get_or_0(Db_getval(on ? gsp_on_timer : gsp_off_timer, LDIMLIST, line->context, int(line->over))) : 0;
}

void rail_label(Line_record* line, uint16_t phrase, const char* sign) {
  std::snprintf(line->format_text, sizeof line->format_text, "%20s%s%s", "", Get_phrase(phrase), sign);
}
}  // namespace

void Label_point_name(Line_record* line) {
  if (line->context) point_name(line, anlg_name, int(line->bnum), DIMLIST, line->context);
}

void Label_avg_condenser_sensor(Line_record* line) {
  const int rack = ctx_at(line, DK_RK), sensor = line->over;
  const bool temp = get_or_0(Db_getval(rfcd_avg_cond_type, rack, sensor)) == 1;
  point_name(line, anlg_name, temp ? rfcd_avg_cond_temp : rfcd_avg_cond_pres, rack, sensor);
}

void Format_emon_addr(Line_record* line) {
  const int meter = line->over;
  const bool node = get_or_0(Db_getval(emon_is_an_emon, meter)) == 5;
  point_name(line, octl_name, node ? emgn_addr : emon_addr, meter);
}

void Format_leak_name(Line_record* line) {
  char text[DB_REQ_TEXT] = "";
  if (Db_gets(text, glob_leak_name, int(line->over)) != AOK) text[0] = '\0';
  labels_put(line, text);
}

void Label_leak_zone_name(Line_record* line) {
  char text[DB_REQ_TEXT] = "";
  if (Db_gets(text, glob_zone_name, ctx_at(line, DK_LEAK), int(line->over)) != AOK) text[0] = '\0';
  labels_put(line, text);
}

// A zone of a zoned leak detector: "Zone" and its number.
void Label_zone_number(Line_record* line) {
  char text[Xml_text_max];
  std::snprintf(text, sizeof text, "%s %d", Get_phrase(FPH_Zone), int(line->over));
  labels_put(line, text);
}

void Label_float_on_point(Line_record* line) {
  line->format_text[0] = '\0';
  const int32_t type = line->context ? get_or_0(Db_getval(rfsg_float_on_type, DIMLIST, line->context)) : 0;
  if (type == 1 || type == 3) labels_put(line, Get_phrase(FPH_Bd_Pt));
  else if (type == 2) labels_put(line, Get_phrase(FPH_Address));
}

// One compressor: the plain label; several: the row's phrase with its first 'X' as the compressor's
// digit.
void Label_compressor(Line_record* line) {
  const int32_t count = line->context ? get_or_0(Db_getval(rfcp_num_of_comp, DIMLIST, line->context)) : 0;
  if (count < 2) {
    labels_put(line, Get_phrase(line->bnum == 0 ? FPH_Compressor_size : FPH_Compressor_Status));
    return;
  }
  labels_put(line, Get_phrase(line->dom));
  if (char* x = std::strchr(line->format_text, 'X')) *x = char('0' + line->over);
}

// Selects compressor over in the screen context (the lines after it read that compressor).
void Label_compressor_output_name(Line_record* line) {
  if (!line->context) return;
  line->context[DK_CP] = line->over;
  point_name(line, digi_name, rfcp_outp, DIMLIST, line->context);
}

void Label_schedule_previous(Line_record* line) {
  char text[HIST_LINE_SIZE];
  labels_put(line, Format_schedule_line(text, ctx_at(line, DK_LZ), 1));
}
void Label_schedule_next(Line_record* line) {
  char text[HIST_LINE_SIZE];
  labels_put(line, Format_schedule_line(text, ctx_at(line, DK_LZ), 3));
}

// The label phrase as the format of the line's own value.
void Label_with_value(Line_record* line) {
  const uint16_t phrase = line->dom;
  Line_record r = *line;
  r.format_text[0] = '\0';
  Line_fetch_value(&r);
  line->format_text[0] = '\0';
  if (r.type < 256) {
    char text[sizeof r.format_text];
    Copy_text(text, r.format_text, sizeof text - 1);
    Format_phrase(line->format_text, int(sizeof line->format_text), phrase, Mmi_display_language, static_cast<const char*>(text));
  } else if (r.type == 256) {
    Format_phrase(line->format_text, int(sizeof line->format_text), phrase, Mmi_display_language, int(r.ival));
  } else if (r.type == 512) {
    Format_phrase(line->format_text, int(sizeof line->format_text), phrase, Mmi_display_language, r.fval);
  }
}

void Label_gsp_delay_header(Line_record* line) {
  std::snprintf(line->format_text, sizeof line->format_text, "%8s     %10s        %5s     ", Get_phrase(line->dom),
                Get_phrase(FPH_Status), Get_phrase(FPH_P3634));
}

void Label_gsp_delay(Line_record* line) {
  const bool on = line->pnum == gsp_digi_pre_delay;
  if (!on && line->pnum != gsp_digi_post_delay) return;
  char when[DB_REQ_TEXT], n[16];
  int32_t timer = 0;
  gsp_delay(line, on, when, sizeof when, &timer);
  line->ival = timer;
  std::snprintf(n, sizeof n, "%d", int(timer));
  std::snprintf(line->format_text, sizeof line->format_text, on ? " %10s  %15s   %3smin" : " %10s  %15s  %3smin",
                Get_phrase(line->dom), when, n);
}

void Label_io_scan_status(Line_record* line) {
  const int32_t s = Db_getval(syst_io_network_status);
  labels_put(line, Get_phrase(s <= 161 ? FPH_Scanning : s >= 1000 && s <= 1161 ? FPH_Verifying : FPH_Last_scan));
}

// Weather lines 1..10 from the report's text elements; only line 1 shows a text until a report came.
void Label_weather(Line_record* line) {
  auto el = [](int i, char* out) {
    if (Db_gets(out, wthr_text, i) != AOK) out[0] = '\0';
    return out;
  };
  char a[DB_REQ_TEXT], b[DB_REQ_TEXT], c[DB_REQ_TEXT], d[DB_REQ_TEXT];
  const int n = line->over;
  char* out = line->format_text;
  const size_t size = sizeof line->format_text;
  if (get_or_0(Db_getval(wthr_time)) == 0) {
    labels_put(line, n == 1 ? Get_phrase(FPH_Requesting_weather_information) : "");
    return;
  }
  if (n >= 1 && n <= 3) labels_put(line, el(n, a));
  else if (n == 4) std::snprintf(out, size, "%s\xB0" "F %s", el(4, a), el(6, b));
  else if (n == 5) labels_put(line, el(7, a));
  else if (n == 6) labels_put(line, " ");
  else if (n >= 7 && n <= 10) {
    const int first = 8 + (n - 7) * 4;
    std::snprintf(out, size, "%s  %s %s  %s", el(first, a), el(first + 1, b), el(first + 2, c), el(first + 3, d));
  }
}

// Rail over, or the screen's rail on a row without an item number.
static int rail_of(const Line_record* line) { return line->over ? int(line->over) : ctx_at(line, DK_RAIL); }
void Label_rail_relay_name(Line_record* line) { point_name(line, digi_name, rail_heat_relay, rail_of(line)); }
void Label_rail_dewpoint_above(Line_record* line) {
  char name[DB_REQ_TEXT] = "";
  if (Db_gets(name, digi_name, rail_heat_relay, rail_of(line)) != AOK) name[0] = '\0';
  Fit_format(line->format_text, sizeof line->format_text, "%-20s%s >", name, Get_phrase(FPH_Dewpoint));
}
void Label_rail_dewpoint_below(Line_record* line) { rail_label(line, FPH_Dewpoint, " <"); }
void Label_rail_duty_above(Line_record* line) { rail_label(line, FPH_Duty_Cycle, " >"); }
void Label_rail_duty_below(Line_record* line) { rail_label(line, FPH_Duty_Cycle, " <"); }

// The predecessor controller of address slot over: its address, name and on-line state.
void Label_vqc74_address(Line_record* line) {
  if (line->over > get_or_0(Db_getval(syst_num_of_vqc74s))) {
    labels_put(line, " ");
    return;
  }
  const int b = get_or_0(Db_getval(syst_address_of_vqc74, int(line->over))) & 0xff;
  line->ival = b >> 7;
  const char* state = Get_list_phrase(LIS_COMM_STATUS, b >> 7);
  char name[DB_REQ_TEXT] = "";
  if (Db_gets(name, syst_vqc74_names, (b & 0x7f) + 1) != AOK) name[0] = '\0';
  if (name[0])
    Fit_format(line->format_text, sizeof line->format_text, "%s %d: %s (%s)", Get_phrase(FPH_Addr), b & 0x7f, name, state);
  else
    std::snprintf(line->format_text, sizeof line->format_text, "%s %d: (%s)", Get_phrase(FPH_Addr), b & 0x7f, state);
}

// The fan stage header: the cut-in or cut-out setpoint of the condenser's control sensor (the line
// is switched to the temperature setpoint for a temperature sensor) with its unit.
void Label_fan_stage(Line_record* line) {
  line->format_text[0] = '\0';
  if (line->pnum == rfcd_fan_ci_sp || line->pnum == rfcd_fan_co_sp) {
    if (!Cntl_sensor_type_1_or_4(line)) line->pnum = line->pnum == rfcd_fan_ci_sp ? rfcd_fan_ci_sp_dleg : rfcd_fan_co_sp_dleg;
  }
  const bool cut_in = line->pnum == rfcd_fan_ci_sp || line->pnum == rfcd_fan_ci_sp_dleg;
  const bool cut_out = line->pnum == rfcd_fan_co_sp || line->pnum == rfcd_fan_co_sp_dleg;
  if (!cut_in && !cut_out) return;
  const bool pressure = line->pnum == rfcd_fan_ci_sp || line->pnum == rfcd_fan_co_sp;
  std::snprintf(line->format_text, sizeof line->format_text, "%s %s (%s) ", Get_phrase(FPH_Stage),
                Get_phrase(cut_in ? FPH_Cutin : FPH_Cutout), unit_text(pressure ? 1 : 3));
}

void Label_rampup(Line_record* line) {
  struct Row {
    uint16_t pnum, phrase;
    const char* sign;
  };
  const Row rows[] = {{uint16_t(rtc_init_fan_dhum_aht_lat_max), FPH_Aux_Heat, ">"},
                      {uint16_t(hvfn_heat_rampup_trgt_lat), FPH_Heating, ">"},
                      {uint16_t(hvfn_dhum_rampup_trgt_lat), FPH_Dehumid, "<"},
                      {uint16_t(hvfn_cool_rampup_trgt_lat), FPH_Cooling, "<"}};
  line->format_text[0] = '\0';
  for (const Row& r : rows)
    if (r.pnum == line->pnum)
      std::snprintf(line->format_text, sizeof line->format_text, "%s %s %s", Get_phrase(r.phrase),
                    Get_phrase(FPH_ramp_up_if_LAT), r.sign);
}

// ---- Value functions of the labelled rows -----------------------------------------------------------
void Line_setup_text(Line_record* line) {
  labels_put(line, Get_phrase(FPH_P3617));
  line->type = 0;
}

void Line_vqc74_count(Line_record* line) {
  std::snprintf(line->format_text, sizeof line->format_text, "%d (%s %d)", int(get_or_0(Db_getval(syst_num_of_vqc74s))),
                Get_phrase(FPH_of), int(get_or_0(Db_getval(alms_host_cnt_physical))));
  line->type = 0;
}

void Line_gsp_delay_text(Line_record* line) {
  const bool on = line->pnum == gsp_shtdn_on_time;
  if (!on && line->pnum != gsp_shtdn_off_time) return;
  char when[DB_REQ_TEXT];
  int32_t timer = 0;
  gsp_delay(line, on, when, sizeof when, &timer);
  line->ival = timer;
  Fit_format(line->format_text, sizeof line->format_text, "%s%10d", when, int(timer));
  line->type = 0;
}
