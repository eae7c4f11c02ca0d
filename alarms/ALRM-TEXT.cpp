// Alarm texts: names and point names, the description line, readings, the condition text, the
// state, acknowledgement and time texts, and the alarm-log lines built from them. Every builder
// writes its out text on every path. Builders that take a language set Alarm_text_language for
// the call and put the previous value back on every path (Lang_scope).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "kernel/KERN-SCREEN.h"
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/TEXT-FIT.h"
#include "kernel/PHRASE-IDS.h"

// Turns entries of the alarm log and slots of the alarm configuration into text for displays,
// printed pages and records. A builder takes the entry's alarm number, fetches its definition, and
// lets the class, check and point kind there decide which parameters hold the name, address,
// setpoint and present value. Alarm_log_line sits on top: it finds the entry and joins what the
// description, reading, condition and acknowledgement builders write. They share
// Alarm_text_language, and a nonzero Alarm_text_language_held makes Alarm_log_line keep that
// language instead of switching to the display's. Out buffers belong to the caller and must hold
// the size the builder formats to.
uint8_t Alarm_text_language_held = 0;

namespace {

// A language outside 0..14, such as -1, leaves the current one in force. Scopes nest, because each
// restores the value it found when it was made, also on an early return.
struct Lang_scope {
  uint8_t saved;
  explicit Lang_scope(int lang) : saved(Alarm_text_language) {
    if (lang >= 0 && lang <= 14) Alarm_text_language = uint8_t(lang);
  }
  ~Lang_scope() { Alarm_text_language = saved; }
};

const char* Phrase_out(unsigned phrase) { return Get_phrase_out(phrase); }

// Blank fill up to a column; never a negative width (a text past the column gets no blanks).
int Pad_to(int column, const char* text) {
  // The result is used as the width of "%*s" with an empty text. printf takes a negative width as
  // left-justified with its absolute value, so a 25-byte text at column 21 would get 4 blanks if
  // the width were not held at 0.
  const int w = column - int(std::strlen(text));
  return w > 0 ? w : 0;
}

const char* Unit_label(int u) { return Get_list_phrase_out(LIS_UNITS, u); }

}  // namespace

// ---- Date and time ---------------------------------------------------------------------------

char* Format_alarm_time(char* out, uint32_t secs, int clock_flag) {
  Clock_rec rec{};
  // Zero seconds means the present time. A caller that wants an unset time to stay blank has to
  // test for 0 before calling, as layouts 5 and 16 of Alarm_log_line do.
  if (secs == 0) Get_clock(&rec);
  else Secs_to_clock(&rec, secs);
  int h = rec.hour % 100;
  if (clock_flag) {
    // The two trailing blanks stand where AM or PM would be, so both clock forms are 7 characters
    // wide and the columns behind them stay in line.
    std::snprintf(out, 16, "%02d:%02d  ", h, rec.minute);
  } else {
    // The half of the day is taken from the 24-hour value before h is folded: 00:05 becomes
    // 12:05AM, 12:05 becomes 12:05PM and 13:05 becomes 01:05PM.
    const char* ap = h >= 12 ? "PM" : "AM";
    if (h == 0) h = 12;
    else if (h > 12) h -= 12;
    std::snprintf(out, 16, "%02d:%02d%s", h, rec.minute, ap);
  }
  return out;
}

// Orders 0 and 1 put the month first, other values the day: 5 March 2024 reads 03/05/24 or
// 05/03/24. As with the time, 0 seconds gives today's date, and out must hold 16 bytes.
char* Format_alarm_date(char* out, uint32_t secs, int date_order) {
  Clock_rec rec{};
  if (secs == 0) Get_clock(&rec);
  else Secs_to_clock(&rec, secs);
  if (date_order == 0 || date_order == 1) std::snprintf(out, 16, "%02d/%02d/%02d", rec.month, rec.day, rec.year % 100);
  else std::snprintf(out, 16, "%02d/%02d/%02d", rec.day, rec.month, rec.year % 100);
  return out;
}

// Layout 15: date and time with A or P on a 12-hour clock.
static char* Format_alarm_stamp(char* out, uint32_t secs) {
  Clock_rec rec{};
  if (secs == 0) Get_clock(&rec);
  else Secs_to_clock(&rec, secs);
  const int order = Db_getval(syst_mmiunits_date);
  const bool day_first = order == 2 || order == 3;
  const bool h24 = Db_getval(syst_mmiunits_time) != 0;
  int h = rec.hour % 100;
  // On a 24-hour clock ap stays an empty text, so the stamp simply ends after the minutes.
  char ap[2] = {0, 0};
  if (!h24) {
    ap[0] = h >= 12 ? 'P' : 'A';
    if (h == 0) h = 12;
    else if (h > 12) h -= 12;
  }
  std::snprintf(out, 24, "%02d/%02d/%02d %02d:%02d%s", day_first ? rec.day : rec.month, day_first ? rec.month : rec.day,
                rec.year % 100, h, rec.minute, ap);
  return out;
}

// Formats both parts in the user's date order and clock style. Each buffer must hold 16 bytes.
static void Date_time(char* date, char* time, uint32_t secs) {
  Format_alarm_date(date, secs, Db_getval(syst_mmiunits_date));
  Format_alarm_time(time, secs, Db_getval(syst_mmiunits_time));
}

// ---- Names -----------------------------------------------------------------------------------

char* Alarm_bpidx_name(char* out, int n, int slot, int lang) {
  Lang_scope ls(lang);
  out[0] = 0;
  // The name of a generic device alarm comes from the device's description, not from the phrase
  // list, so a log slot is needed to find the node. A caller without one passes slot -1, as
  // Alarm_state_text does, and gets "type error" for this alarm.
  if (n == ALARM_GENERIC) {
    if (slot < 0 || slot >= ALARM_LOG_SIZE) {
      std::strcpy(out, "type error");
      return out;
    }
    const int node = Alarm_log_get(alog_arg1, slot);
    if (node == 0) {
      std::strcpy(out, "err bpidx");
      return out;
    }
    // File numbers count from 1, and 0 means that the node has no description. The range test
    // keeps f - 1 a usable index for Dev_alarm_text.
    const int f = Db_getval(octl_generic_file_idx, BPINDEX, node);
    if (f < 1 || f > 10) {
      std::strcpy(out, "not cfg");
      return out;
    }
    // The entry's second argument is a position in the node's alarm list, and the list holds alarm
    // numbers that count from 1. A node whose list has 12 at position 3 therefore shows the text
    // at index 11.
    const int a = Alarm_parm_get(octl_generic_alarm_list, node, Alarm_log_get(alog_arg2, slot), 0, 0);
    const char* text = Dev_alarm_text(f - 1, a - 1);
    Copy_text_pad(out, text ? text : "", 17);
    return out;
  }
  const char* name = (n >= 0 && n < NUM_ALARMS) ? Get_list_phrase_out(LIS_ALARM_TYPE, n) : "";
  if (n == 112 || n == 113) {
    // The proof inputs 3 and 4 of a rooftop controller may be configured for other uses: the
    // unit is the one of the configuration list's first line of the alarm.
    int row = 500;
    for (int i = 0; i < 500 && i < Db_getval(list_count); i++)
      if (Db_getval(list_lkup, i + 1) == n) {
        row = i;
        break;
      }
    const int unit = Db_getval(list_arg1, row + 1);
    // Only a configured type of 1 replaces the name; otherwise the one from the phrase list
    // stands.
    if (n == 112 && Db_getval(rtc_oi_3_type_config, unit) == 1) name = Phrase_out(FPH_Heat_1_proof_fail);
    if (n == 113 && Db_getval(rtc_oi_4_type_config, unit) == 1) name = Phrase_out(FPH_Clogd_Filter_fail);
  }
  Copy_text_mb(out, name ? name : "", 17);
  return out;
}

// Replaces an alarm name in place with the fail phrase and the sensor's name. The text is left as
// it was unless the node is 1..162, is assigned to rf16_addr, and the code is in the table below.
// It is cut to 17 characters on all paths, so the buffer must hold at least 18 bytes even when
// nothing is replaced.
char* Alarm_cfg_point_text(char* text, int node, int code) {
  text[17] = 0;
  if (node < 1 || node > 162 || Db_getval(boot_octl_pnum, BPINDEX, node) != rf16_addr) return text;
  const int sg = Db_getval(boot_octl_dim1, BPINDEX, node), ct = Db_getval(boot_octl_dim2, BPINDEX, node);
  // Per sensor: default phrase, the alternative-name choice and the user's name (codes 2..5).
  struct Sensor { int code; unsigned phrase; int alt, user; };
  static const Sensor sensors[] = {{2, FPH_Gas_out, rf16_alt_gas_out_name, rf16_ud_gas_out_name},
                                   {3, FPH_Case_Temp, rf16_alt_case_name, rf16_ud_case_name},
                                   {4, FPH_Liquid_in, rf16_alt_liq_in_name, rf16_ud_liq_in_name},
                                   {5, FPH_Defrost, rf16_alt_defr_name, rf16_ud_defr_name},
                                   {15, FPH_Disch_A, 0, 0},
                                   {16, FPH_Disch_B, 0, 0},
                                   {17, FPH_Disch_C, 0, 0}};
  char name[DB_REQ_TEXT] = "";
  for (const Sensor& s : sensors) {
    if (s.code != code) continue;
    // Type 1 takes the listed alternative name, type 2 the user's own, other values the default
    // phrase. Codes 15 to 17 have no alternative, so their type is 0 and the parameter is not
    // read. Code 3 with type 2, for example, takes its name from rf16_ud_case_name.
    const int type = s.alt ? Db_getval(rf16_sensor_name_type, sg, ct) : 0;
    if (type == 1) std::snprintf(name, sizeof name, "%s", Get_list_phrase_out(LIS_CASE_SENSOR_NAME, Db_getval(s.alt, sg, ct)));
    else if (type == 2) Db_gets(name, s.user, sg, ct);
    else std::snprintf(name, sizeof name, "%s", Phrase_out(s.phrase));
  }
  // An empty user name leaves the text alone, so the alarm keeps the name it came with.
  if (name[0]) Fit_format(text, 18, "%s %s", Phrase_out(FPH_Fail), name);
  text[17] = 0;
  return text;
}

char* Bpidx_name_text(char* out, int point, int kind, int lang) {
  out[0] = 0;
  char buf[DB_REQ_TEXT] = {};
  if (kind == 0 || kind == 1) Db_gets_in_lang(buf, lang, digi_name, BPINDEX, point);
  else if (kind == 2 || kind == 3) Db_gets_in_lang(buf, lang, anlg_name, BPINDEX, point);
  else if (kind == 5) std::strcpy(buf, " ");
  else if (kind >= 4 && kind <= 16) Db_gets_in_lang(buf, lang, octl_name, BPINDEX, point);
  else {
    Lang_scope ls(lang);
    std::snprintf(buf, sizeof buf, "%s bpidx:%d", Phrase_out(FPH_Error_1373), point);
  }
  std::strcpy(out, buf);
  return out;
}

// Index 0 means that no point is assigned, and stars take the place of the address, shaped like a
// plain number for kinds of class 2 and like a board-point address for the others. It returns out,
// so callers can use the call directly as a printf argument.
char* Bdpt_addr_or_stars(char* out, int kind, int point) {
  if (point == 0) {
    std::strcpy(out, Bdpt_kind_class(kind) == 2 ? "  *" : "**-*.*");
    return out;
  }
  Bdpt bp;
  Bdpt_decode(&bp, kind, point);
  Bdpt_addr_text(&bp);
  std::snprintf(out, sizeof bp.text + 1, "%s", bp.text);
  return out;
}

// The rack of networked node r for the node alarm classes: the rack that holds the suction
// group of the node's assignment, when the node is assigned to the parameter of its class.
static void Node_rack_text(char* out, int r, int cls) {
  // A node counts only when it is assigned to the parameter that belongs to the alarm's class. On
  // each early return out keeps what the caller put there, which is "***" from Alarm_point_desc.
  int pnum = 0;
  switch (cls) {
    case 0: case 1: case 2: pnum = rf16_addr; break;
    case 16: pnum = rfcp_bitz; break;
    case 19: pnum = rftq_addr; break;
    case 22: pnum = rfdc_addr; break;
    case 26: {
      const int f = (r >= 1 && r <= 162) ? Db_getval(octl_generic_file_idx, BPINDEX, r) : 0;
      if (f == 0) return;
      // For generic devices the lowest bit of the category decides between the two assignments:
      // set means rfgn_addr, clear means rfgn_pack.
      pnum = (Db_getval(octl_generic_category, f, 1) & 1) ? rfgn_addr : rfgn_pack;
      break;
    }
    default: return;
  }
  if (r < 1 || r > 162 || Db_getval(boot_octl_pnum, BPINDEX, r) != pnum) return;
  const int sg = Db_getval(boot_octl_dim1, BPINDEX, r);
  // Here i is the rack and j the place within it. The search does not stop at a match, so if
  // several places hold the group, the last one found is the one shown.
  for (int i = 1; i <= 12; i++)
    for (int j = 1; j <= 12; j++)
      if (Db_getval(refr_sctn_grp_index, i, j) == sg) {
        char id[DB_REQ_TEXT] = {};
        Db_gets(id, refr_racks_id, i);
        Fit_format(out, 64, "%s %s %s", Phrase_out(FPH_Rack), id, " ");
      }
}

// Names the place an alarm belongs to. The kind of the alarm's first index is tried first; only if
// that is not one of the three below does the class decide. In the class branches ref is handed to
// Node_rack_text as a node number, while elsewhere it is a configuration slot. "***" stays when
// nothing fits.
char* Alarm_point_desc(char* out, int ref, int n) {
  std::strcpy(out, "***");
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d) return out;
  char id[DB_REQ_TEXT] = {};
  // A ref outside the configuration gives argument 0 instead of a read past the table.
  const int a = (ref >= 0 && ref < ALARM_CFG_SLOTS) ? Db_getval(acfg_arg1, ref + 1) : 0;
  switch (d->idx_kind[0]) {
    case DK_AH:
      Db_gets(id, hvac_unit_name, a);
      Fit_format(out, 64, "%s: %s", Phrase_out(FPH_HVAC), id);
      return out;
    case DK_RK:
      Db_gets(id, refr_racks_id, a);
      Fit_format(out, 64, "%s %s", Phrase_out(FPH_Rack), id);
      return out;
    case DK_SG:
      // For a suction group the rack is read from the configuration slot, since the alarm's own
      // first argument is the group and not the rack.
      Db_gets(id, refr_racks_id, Db_getval(acfg_rack, ref + 1));
      Fit_format(out, 64, "%s %s %s", Phrase_out(FPH_Rack), id, " ");
      return out;
    default: break;
  }
  if (d->cls == 11) std::snprintf(out, 64, "%s %s", Phrase_out(FPH_HVAC), Phrase_out(FPH_Alarms));
  else if (d->cls == 12) std::snprintf(out, 64, "%s", Phrase_out(FPH_System_Alarms));
  else if (d->cls == 28) std::snprintf(out, 64, "%s %d", Phrase_out(FPH_Exhaust_Fans), a);
  else Node_rack_text(out, ref, d->cls);
  return out;
}

// ---- Condition text --------------------------------------------------------------------------

char* Sensor_type_unit_text(char* out, int n) {
  // The unit follows from the alarm number alone. The groups must stay the same as in
  // Sensor_type_unit_code, because a meter reading takes its text from here and its code from
  // there. Alarm 215, for example, gives the ampere phrase here and the code of type 22 there.
  // Numbers outside the groups give an empty text.
  if ((n >= 207 && n <= 212) || (n >= 227 && n <= 232)) std::snprintf(out, 16, "%s", Phrase_out(FPH_V));
  else if ((n >= 213 && n <= 218) || (n >= 233 && n <= 238)) std::snprintf(out, 16, "%s", Phrase_out(FPH_Amp));
  else if (n == 219 || n == 220 || n == 239 || n == 240 || n == 250 || n == 251) std::snprintf(out, 16, "%s", Phrase_out(FPH_kW));
  else if (n == 221 || n == 222 || n == 241 || n == 242) std::snprintf(out, 16, "%s", Phrase_out(FPH_kWh));
  else out[0] = 0;
  return out;
}

// The code counterpart of Sensor_type_unit_text, with the same alarm groups; 0 means that the
// alarm has no unit of its own.
int Sensor_type_unit_code(int n) {
  if ((n >= 207 && n <= 212) || (n >= 227 && n <= 232)) return Unit_code_of_type(21);
  if ((n >= 213 && n <= 218) || (n >= 233 && n <= 238)) return Unit_code_of_type(22);
  if (n == 219 || n == 220 || n == 239 || n == 240 || n == 250 || n == 251) return Unit_code_of_type(23);
  if (n == 221 || n == 222 || n == 241 || n == 242) return Unit_code_of_type(24);
  return 0;
}

// What row means depends on source: a 0-based log slot for 0, a 0-based configuration slot for 1,
// and for other values a board-point index that is used as it is. Stored values are tenths, so 385
// becomes 38.5 before it is converted to the user's unit for type vt.
double Alarm_value_of_row(int row, int vt, int source) {
  double v = 0;
  if (source == 0) {
    v = Alarm_get_tenths(alog_trip_value, row + 1) / 10.0;
  } else if (source == 1) {
    v = Alarm_get_tenths(acfg_setpoint, row + 1) / 10.0;
    // Type 15 is what Alarm_value_text passes when it found nothing more specific. The
    // definition's unit class then picks the conversion, so that the setpoint appears in the right
    // unit.
    if (vt == 15) {
      const Alarm_def_rec* d = Alarm_def_of(Db_getval(acfg_lookup, row + 1));
      if (d && d->unit_class == 2) vt = 18;
      else if (d && d->unit_class == 3) vt = 19;
      else if (d && d->unit_class == 4) vt = 17;
    }
  } else {
    float f = 0;
    Db_getf(&f, anlg_current_value, BPINDEX, row);
    v = f;
  }
  return Unit_cnvrt_out_f(v, vt);
}

// Writes the condition that trips an alarm, such as a limit with its unit, followed by the delay.
// cfg is a 0-based configuration slot and point the index used to look up an analog unit. Alarms
// with a status parameter return before cfg is read, so callers may pass 0 for them.
char* Alarm_value_text(char* out, int cfg, int n, int point, int lang) {
  Lang_scope ls(lang);
  out[0] = 0;
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (!d) {
    std::snprintf(out, 100, "%s %d", Phrase_out(FPH_Error_1373), n);
    return out;
  }
  if (n == 191) return std::strcpy(out, Phrase_out(FPH_Breaker_fault));
  if (n == 203) return std::strcpy(out, Phrase_out(FPH_Dimmer_fault));
  if (d->status_pnum != 0 || ((d->cls == 4 || d->cls == 15) && d->check == 12)) {
    std::snprintf(out, 100, "%s", Phrase_out(d->check == 9 ? FPH_Alarm_if_ON : FPH_Alarm_if_error));
    return out;
  }
  const int e = cfg + 1;
  char U[32] = "";
  int vt = 15, u = 0;
  const int k = d->check;
  // Checks 0 to 5 compare with a limit and so need a unit. The tests below are not exclusive: a
  // later one overwrites U, so the choice by alarm number must stay behind the choice by point
  // kind.
  if (k == 0 || k == 1 || k == 2 || k == 3 || k == 4 || k == 5) {
    if (d->point_kind == 2 || d->point_kind == 3) {
      u = Db_get_units(&vt, anlg_current_value, BPINDEX, point);
      std::snprintf(U, sizeof U, "%s", Unit_label(u));
    }
    if (d->point_kind == 4 || d->cls == 20 || d->cls == 21 || d->cls == 22)
      std::snprintf(U, sizeof U, "%s", Unit_label(Unit_code_of_type(18)));
    if (n == 86 || n == 87 || n == 88 || n == 94 || n == 95 || n == 102 || n == 103) std::snprintf(U, sizeof U, "%s", Phrase_out(FPH_PERCENT));
    if ((n >= 89 && n <= 93) || n == 97 || n == 98 || n == 100 || n == 105 || n == 106 || n == 114 || n == 115)
      std::snprintf(U, sizeof U, "%s", Unit_label(Unit_code_of_type(18)));
    if (n == 126) std::snprintf(U, sizeof U, "%s", Phrase_out(FPH_ppm));
    if (n == 162 || n == 163) std::snprintf(U, sizeof U, "%s", Phrase_out(FPH_hours));
    // For this range of alarms the unit follows from the number, and vt is changed too. That has
    // to happen before the setpoint is converted further down.
    if (n >= 207 && n <= 251 && n != 225 && n != 226 && n != 245 && n != 246 && n != 247 && n != 248 && n != 249) {
      if (n == 223 || n == 224 || n == 243 || n == 244) std::snprintf(U, sizeof U, "%s", Phrase_out(FPH_BLANK));
      else Sensor_type_unit_text(U, n);
      vt = 30;
    }
  } else if (d->point_kind == 4) {
    std::snprintf(U, sizeof U, "%s", Unit_label(Unit_code_of_type(18)));
  }
  char c[128];
  // sp keeps the stored number, spv is the same setpoint divided by ten and converted. Each case
  // below uses one of the two.
  const int32_t sp = Alarm_get_tenths(acfg_setpoint, e);
  const double spv = Alarm_value_of_row(cfg, vt, 1);
  switch (k) {
    case 0: case 2: case 4:
      // These alarms print the stored number as a whole one: a stored 250 reads 250, where the
      // usual path would show 25.0. Alarms 73 and 254 do so only when the point's unit code is 6.
      if (n == 126 || n == 179 || n == 180 || n == 182 || ((n == 73 || n == 254) && u == 6))
        std::snprintf(c, sizeof c, "%s %d", Phrase_out(FPH_Alarm_if_above), int(sp));
      else if (n == 252) std::snprintf(c, sizeof c, "%s %.1f", Phrase_out(FPH_Alarm_if_OFF), spv);
      else std::snprintf(c, sizeof c, "%s %.1f", Phrase_out(FPH_Alarm_if_above), spv);
      break;
    case 1: case 3: case 5:
      if (n == 74 && u == 6) std::snprintf(c, sizeof c, "%s %d", Phrase_out(FPH_Alarm_if_below), int(sp));
      else std::snprintf(c, sizeof c, "%s %.1f", Phrase_out(FPH_Alarm_if_below), spv);
      break;
    case 6: case 9: std::snprintf(c, sizeof c, "%s", Phrase_out(d->trip_word == 1 ? FPH_Alarm_if_tripped : FPH_Alarm_if_ON)); break;
    case 7: case 10: std::snprintf(c, sizeof c, "%s", Phrase_out(FPH_Alarm_if_OFF)); break;
    case 8: case 11: std::snprintf(c, sizeof c, "%s %d %s", Phrase_out(FPH_Alarm_if_above), Db_getval(acfg_cycles, e), Phrase_out(FPH_Cycles)); break;
    default: std::snprintf(c, sizeof c, "%s", Phrase_out(FPH_Alarm_if_tripped)); break;
  }
  const size_t cl = std::strlen(c);
  // The unit is appended without a blank, so any space in front of it has to come from the unit
  // text itself.
  std::snprintf(c + cl, sizeof c - cl, "%s", U);
  char dly[64] = "";
  // A count of 0 means no delay, and the text then ends after the limit.
  const int t = Db_getval(acfg_time_count, e);
  if (t != 0) {
    const int unit = Db_getval(acfg_time_unit, e);
    // Phrases by time unit, for one and for many. The unit values are 0 seconds, 1 minutes and 2
    // hours, as the factors in Alarm_state_text show. A count of 5 with unit 1 uses many[1], a
    // count of 1 uses one[1].
    static const unsigned one[3] = {3198, 2282, 1719}, many[3] = {3200, 2283, 1723};
    if (unit >= 0 && unit <= 2) {
      char w[40];
      std::snprintf(w, sizeof w, "%s %d", Phrase_out(d->kind == 1 ? FPH_in : FPH_for), t);
      std::snprintf(dly, sizeof dly, "%s %s", w, Phrase_out(t > 1 ? many[unit] : one[unit]));
    }
  }
  Fit_format(out, 100, "%s %s", c, dly);
  return out;
}

// ---- State, acknowledgement and dial texts ---------------------------------------------------

char* Alarm_state_text(char* out, int position, int line) {
  Lang_scope ls(Mmi_display_language);
  out[0] = 0;
  int cursor = Db_getval(acfg_cursor);
  int cfg = -1, counted = 0;
  // The cursor is the slot after the newest one, so the walk starts just before it and goes
  // backwards, wrapping from slot 0 to the last.
  int s = cursor == 0 ? ALARM_CFG_SLOTS - 1 : cursor - 1;
  for (int i = 0; i < ALARM_CFG_SLOTS; i++) {
    const int en = Db_getval(acfg_enable, s + 1);
    // Slots with enable 0 or 0xff are passed over without being counted. With the cursor at 3,
    // slots 2 and 0 enabled and slot 1 at 0xff, position 0 is slot 2 and position 1 is slot 0.
    if (en != 0 && en != 0xff) {
      if (counted == position) {
        cfg = s;
        break;
      }
      counted++;
    }
    s = s == 0 ? ALARM_CFG_SLOTS - 1 : s - 1;
  }
  if (cfg < 0) return std::strcpy(out, "error");
  const int e = cfg + 1;
  const int n = Db_getval(acfg_lookup, e), p = Db_getval(acfg_bpindex, e), k = Db_getval(acfg_node_type, e);
  const Alarm_def_rec* d = Alarm_def_of(n);
  if (line == 1) {
    char name[64], pt[DB_REQ_TEXT + 32] = "";
    // There is no log entry behind a configuration slot, hence slot -1.
    Alarm_bpidx_name(name, n, -1, Alarm_text_language);
    const int a = Db_getval(acfg_arg1, e);
    // The order matters here: alarms of class 12 or check 13 get no point text at all, and those
    // located by rack, unit or zone are picked out before the general case reads the board point's
    // name.
    if (d && (d->cls == 12 || d->check == 13)) pt[0] = 0;
    else if (n == 178) {
      char id[DB_REQ_TEXT] = {};
      Db_gets(id, refr_racks_id, a);
      std::snprintf(pt, sizeof pt, "%s %s", Phrase_out(FPH_Rack), id);
    } else if (d && (d->cls == 15 || d->cls == 21 || d->cls == 25)) Db_gets(pt, hvac_unit_name, a);
    else if (d && d->cls == 23 && n == 182) Db_gets(pt, glob_zone_name, a, Db_getval(acfg_arg2, e));
    else Bpidx_name_text(pt, p, k, Alarm_text_language);
    std::snprintf(out, 100, "%-17.17s %-15.15s", name, pt);
    return out;
  }
  if (line == 2) {
    // The pending-start field has three meanings: 0 is no pending condition, 1 is tripped, and
    // anything else is the time in seconds at which the delay began.
    const int32_t ps = Db_getval(acfg_pend_start, e);
    if (ps == 0) {
      std::snprintf(out, 100, "  %s", Phrase_out(FPH_OK));
      // Even with nothing pending, the alarm may still stand in the log. An active entry with the
      // same number and the same three arguments turns the text from OK to tripped.
      if (Db_getval(acfg_in_log, e) != 0) {
        for (int sl = 0; sl < ALARM_LOG_SIZE; sl++)
          if (Db_getval(alog_status, sl + 1) == 1 && Db_getval(alog_lookup, sl + 1) == n &&
              Db_getval(alog_arg1, sl + 1) == Db_getval(acfg_arg1, e) &&
              Db_getval(alog_arg2, sl + 1) == Db_getval(acfg_arg2, e) &&
              Db_getval(alog_arg3, sl + 1) == Db_getval(acfg_arg3, e)) {
            std::snprintf(out, 100, " %s", Phrase_out(FPH_Trip));
            break;
          }
      }
    } else if (ps == 1) {
      std::snprintf(out, 100, " %s", Phrase_out(FPH_Trip));
    } else {
      const int unit = Db_getval(acfg_time_unit, e);
      // The delay in seconds, worked out in 64 bits so that a large count times 3600 cannot
      // overflow. A count of 10 with unit 1 is 600 seconds; when 250 of them have passed, the line
      // shows 350, right-aligned in 5 characters.
      const int64_t delay = int64_t(Db_getval(acfg_time_count, e)) * (unit == 0 ? 1 : unit == 1 ? 60 : 3600);
      // A delay that ran out long ago shows as tripped; the text is only read, never written back
      // (the checks own the timer).
      const int64_t left = delay - (int64_t(Alarm_now()) - ps);
      if (left < 1) std::snprintf(out, 100, " %s", Phrase_out(FPH_Trip));
      else std::snprintf(out, 100, "%5u", unsigned(left));
    }
    return out;
  }
  if (line == 3) return Alarm_value_text(out, cfg, n, p, Alarm_text_language);
  std::snprintf(out, 100, "%s %d", Phrase_out(FPH_Error_1373), line);
  return out;
}

char* Alarm_ack_text(char* out, int slot, int form, int lang) {
  Lang_scope ls(lang);
  const int ack = (slot >= 0 && slot < ALARM_LOG_SIZE) ? Alarm_log_get(alog_acknowledge, slot) : 0;
  // The acknowledge word holds the access level in its high byte and the account in its low byte:
  // 0x0102 reads as level 1, account 02 in form 0 and as 1-2 in the default form. A slot outside
  // the log counts as word 0.
  const int h = (ack >> 8) & 0xff, l = ack & 0xff;
  switch (form) {
    case 0: std::snprintf(out, 100, "%s %d %s %02d", Phrase_out(FPH_Level), h, Phrase_out(FPH_Account), l); break;
    case 1: std::snprintf(out, 100, "%s %d %s%02d", Phrase_out(FPH_Lvl), h, Phrase_out(FPH_Acc), l); break;
    case 3:
      // The level selects the row of the name table, which has rows 1 to 20. Others, including the
      // 0 of an entry that is not acknowledged, get the automatic phrase, so a caller that wants
      // to tell the two apart must test the word first.
      if (h >= 1 && h <= 20) {
        char name[DB_REQ_TEXT] = {};
        Db_gets(name, syst_auth_cs_name, h);
        std::snprintf(out, 100, "%s", name);
      } else {
        std::snprintf(out, 100, "%s", Phrase_out(FPH_Auto));
      }
      break;
    case 4: {
      char st[32];
      // The time is read without a range check, so form 4 needs a slot that lies in the log.
      Format_alarm_stamp(st, uint32_t(Alarm_log_get(alog_secs_acked, slot)));
      std::snprintf(out, 100, "%s (%d-%d)", st, h, l);
      break;
    }
    default: std::snprintf(out, 100, "%d-%d", h, l); break;
  }
  return out;
}

char* Alarm_dial_time_text(char* out, int slot, int channel) {
  if (slot < 0 || slot >= ALARM_LOG_SIZE || channel < 0 || channel >= ALARM_DIAL_CHANNELS) {
    std::snprintf(out, 48, "%s", Get_phrase(FPH_Not_Sent));
    return out;
  }
  if (Db_getval(alog_dial_status, slot + 1, channel + 1) != 1) {
    std::snprintf(out, 48, "%s", Get_phrase(FPH_Not_Sent));
  } else {
    const int32_t t = Db_getval(alog_secs_dialed, slot + 1, channel + 1);
    // A time of 0 has to be caught here, because the formatting functions would print the present
    // date and time for it.
    if (t == 0) {
      std::snprintf(out, 48, "%s", Get_phrase(FPH_Not_selected_2495));
    } else {
      char date[16], time[16];
      Date_time(date, time, uint32_t(t));
      std::snprintf(out, 48, "%s %s", date, time);
    }
  }
  return out;
}

// ---- Description line and readings -----------------------------------------------------------

namespace {

// Point column of an I/O communication alarm: the kind name of the failed node (k = arg1 - 1).
void Node_kind_text(char* Pt, int size, int k, int a2) {
  const int legacy = Db_getval(ecio_legacy_iotype);
  // Phrase ids for kinds 0 to 15. Kinds 2 and 3 depend on the I/O type as well and are settled
  // first: kind 3 does not reach its table entry, and kind 2 does so only for I/O types 0 and 2.
  static const unsigned names[] = {2613, 3099, 3331, 3810, 598, 207, 3763, 1995, 3802, 96, 127, 120, 102, 119, 1995, 99};
  unsigned ph = 0;
  if (k == 2 && legacy != 0 && legacy != 2) {
    const int t = Db_getval(ecio_cfg16_chan_typ, a2);
    ph = (t == 2 || t == 4) ? 3330 : t == 3 ? 2613 : 3331;
  } else if (k == 3) {
    ph = legacy == 2 ? 3812 : 3810;
  } else if (k >= 0 && k <= 15) {
    ph = names[k];
  }
  if (ph) {
    std::snprintf(Pt, size, "%s", Phrase_out(ph));
  } else if (k == 16) {
    // A networked node has a name given by the user, so its address is first turned into a point
    // index and the name is read with that.
    Bdpt bp;
    Bdpt_from_addr(&bp, 16, a2, 0, 0);
    Bpidx_name_text(Pt, bp.bpidx, 16, Alarm_text_language);
  } else {
    std::snprintf(Pt, size, "**");
  }
}

// Columns P and A of the description of log slot `slot` (N may be replaced for the sensor
// failures of case controllers). Answers true when `whole` holds the whole line instead (the file
// error line); addr_only: the address column alone is wanted (no whole line).
bool Desc_columns(int slot, char* N, char* Pt, int psize, char* A, int asize, char* whole, bool addr_only) {
  const int n = Alarm_log_get(alog_lookup, slot);
  const Alarm_def_rec* d = Alarm_def_of(n);
  const int a1 = Alarm_log_get(alog_arg1, slot), a2 = Alarm_log_get(alog_arg2, slot);
  const int cfg = Alarm_log_get(alog_config_index, slot);
  // An entry without a configuration slot gets kind 255 and index 0. If such an entry reaches the
  // last branch, it shows the error name and a star address instead of a wrong point.
  const bool has_cfg = cfg >= 0 && cfg < ALARM_CFG_SLOTS;
  const int ck = has_cfg ? Db_getval(acfg_node_type, cfg + 1) : 255;
  const int ci = has_cfg ? Db_getval(acfg_bpindex, cfg + 1) : 0;
  const int cls = d ? d->cls : -1;
  const int own_unit = this_74_addr;
  // The branches run from single alarms to whole classes, and the first match wins. A new special
  // case must stand above the general branch of its class, or it is not reached.
  if (n == 178) {
    char id[DB_REQ_TEXT] = {};
    Db_gets(id, refr_racks_id, a1);
    std::snprintf(Pt, psize, "%s %s", Phrase_out(FPH_Rack), id);
    std::snprintf(A, asize, " %d", own_unit);
  } else if (d && d->check == 13) {
    Bpidx_name_text(Pt, a1, 4, Alarm_text_language);
    Bdpt_addr_or_stars(A, 4, a1);
    // Runs after the point columns, because it may replace the alarm name already in N with the
    // sensor's name.
    Alarm_cfg_point_text(N, a1, n);
  } else if (cls == 12 && n == 66) {
    std::snprintf(Pt, psize, "%s", Phrase_out(FPH_VQ2_SC740_Unit));
    // Alarm 66 stores the unit number plus one, so one is taken off; alarms 67 and 70 below store
    // the number itself.
    std::snprintf(A, asize, " %d", a1 - 1);
  } else if (cls == 12 && (n == 67 || n == 70)) {
    std::snprintf(Pt, psize, "%s", Phrase_out(FPH_VQ2_SC740_Unit));
    std::snprintf(A, asize, " %d", a1);
  } else if (cls == 12 && n == 69) {
    const int k = a1 - 1;
    Node_kind_text(Pt, psize, k, a2);
    // With I/O type 1 the address of kinds 0 to 3 is shown as a group of 16 and a remainder of two
    // digits: address 18 gives (18 + 15) / 16 = 2 and 18 % 16 = 2, so "202". Other addresses are
    // printed as plain numbers.
    if (Db_getval(ecio_legacy_iotype) == 1 && k < 4)
      std::snprintf(A, asize, "%d%02d", ((a2 + 15) % 256) / 16, a2 % 16);
    else
      std::snprintf(A, asize, "%3d", a2);
  } else if (cls == 12 && n == 71) {
    Bpidx_name_text(Pt, a1, 2, Alarm_text_language);
    Bdpt_addr_or_stars(A, 2, a1);
  } else if (cls == 12 && n == 166) {
    std::snprintf(Pt, psize, "%s", Phrase_out(FPH_VQ2_CM_Module));
    std::snprintf(A, asize, "%2d-%1d..", a1, a2);
  } else if (cls == 12 && n == 183) {
    // The two arguments are indexes into the table of received points, and the node kind found
    // there decides both the two-letter prefix and the shape of the address.
    const int k = Db_getval(dbsy_nclass_ntype, a1, a2);
    std::snprintf(Pt, psize, "%-2.2s %s", Get_list_phrase_out(LIS_NODE_KIND_ABRV, k), Phrase_out(FPH_Bcast_Rec));
    Bdpt_addr_or_stars(A, k, a2);
  } else if (cls == 12 && n == 184) {
    const int k = Db_getval(dbsy_cal_node_type, a1);
    const int style = Db_getval(cal_formula_style, a1);
    std::snprintf(Pt, psize, "%-2.2s %s", Get_list_phrase_out(LIS_NODE_KIND_ABRV, k), Phrase_out(style == 35 || style == 45 ? FPH_Bcast_Rec : FPH_Calculation));
    // The calculated point's label begins with its 5-character name: phrase 576's first two
    // characters, '-', the point number.
    std::snprintf(A, asize, "%-2.2s-%02d", Phrase_out(FPH_Ca), a1);
  } else if (cls == 12 && n == 225 && !addr_only) {
    const char* second;
    char file[DB_REQ_TEXT] = "";
    // Argument 11 stands for the device list and 12 for a parse error, whose file is named by
    // elements 2 and 3 of syst_file_err, the description file taking precedence over the user
    // file. Other values are themselves rows of the file name table.
    if (a1 == 11) {
      second = "device.lst";
    } else if (a1 == 12) {
      const int f = Db_getval(syst_file_err, 2), g = Db_getval(syst_file_err, 3);
      if (f) Db_gets(file, octl_generic_filename, f);
      else if (g) Db_gets(file, octl_generic_userfile, g);
      else std::snprintf(file, sizeof file, "%s", Phrase_out(FPH_Unknown));
      second = file;
    } else {
      Db_gets(file, octl_generic_filename, a1);
      second = file;
    }
    // 22 + 1 + 17 characters make the same 40 columns as an ordinary description line, and 41
    // bytes leave room for the end.
    std::snprintf(whole, 41, "%-22.22s %-17.17s", Phrase_out(a1 == 12 ? FPH_Parse_Error : FPH_Unable_to_load_file), second);
    return true;
  } else if (cls == 12) {
    std::snprintf(Pt, psize, "%s", Phrase_out(FPH_VQ2_SC740_Unit));
    std::snprintf(A, asize, " %d", own_unit);
  } else if (cls == 16) {
    Bpidx_name_text(Pt, a1, 9, Alarm_text_language);
    Bdpt_addr_or_stars(A, 9, a1);
  } else if (cls == 15 || cls == 21 || cls == 25) {
    Db_gets(Pt, hvac_unit_name, a1);
    // The name is stored per unit, but the address needs a point kind and index. Class 21 has kind
    // 12, class 25 kind 15, and class 15 takes the kind from the configuration slot; the index
    // comes from the class's own address parameter.
    const int kind = cls == 15 ? ck : cls == 21 ? 12 : 15;
    const int addr = Db_getval(cls == 15 ? rtc_addr : cls == 21 ? hvac_ct_addr : hvcr_addr, a1);
    Bdpt_addr_or_stars(A, kind, addr);
  } else if (cls == 19 || cls == 20 || cls == 22 || cls == 26) {
    const int k = cls == 19 ? 10 : cls == 20 ? 11 : cls == 22 ? 13 : 16;
    Bpidx_name_text(Pt, a1, k, Alarm_text_language);
    Bdpt_addr_or_stars(A, k, a1);
  } else if (cls == 23 && n == 182) {
    Db_gets(Pt, glob_zone_name, a1, a2);
    Bdpt_addr_or_stars(A, ck, ci);
  } else if (cls == 24) {
    const int type = Db_getval(lite_zone_name_type, a1);
    const char* item = Get_list_phrase_out(LIS_LIGHTING_ZONE, type);
    // The user's own name counts only when the zone's type is the user-defined one. That is
    // recognised by comparing texts, so both must be fetched in the same language. The address
    // column stays empty for this class.
    if (item && std::strcmp(item, Phrase_out(FPH_User_Def_)) == 0) Db_gets(Pt, lite_zone_edited_name, a1);
    else std::snprintf(Pt, psize, "%s", item ? item : "");
  } else if (cls == 3 && n == 246) {
    // The first argument of alarm 246 is a pack number, and rfgn_pack turns it into the node whose
    // name and address are shown.
    const int i = Db_getval(rfgn_pack, a1);
    Bpidx_name_text(Pt, i, 16, Alarm_text_language);
    Bdpt_addr_or_stars(A, 16, i);
  } else {
    Bpidx_name_text(Pt, ci, ck, Alarm_text_language);
    Bdpt_addr_or_stars(A, ck, ci);
  }
  return false;
}

}  // namespace

// Works out each part in two forms: s1, s2 and s3 for the printed line, and codes for the
// front-end record, with layout choosing between them at the end. A change to one branch therefore
// has to keep both forms in step. point and kind are used only when the class is not in the table
// of fixed kinds.
char* Report_device_line(char* out, int slot, int point, int kind, int layout) {
  char codes[3][DB_REQ_TEXT + 64] = {};
  char s1[64] = "", s2[DB_REQ_TEXT + 64] = "", s3[64] = "", t[DB_REQ_TEXT + 32] = "", a[32] = "";
  const int n = Alarm_log_get(alog_lookup, slot);
  const Alarm_def_rec* d = Alarm_def_of(n);
  const int a1 = Alarm_log_get(alog_arg1, slot), a2 = Alarm_log_get(alog_arg2, slot);
  const int cls = d ? d->cls : -1;
  Alarm_bpidx_name(s1, n, slot, Alarm_text_language);
  // Device and address texts (and codes) of the point a1 of kind k.
  auto Point_texts = [&](unsigned type_phrase, int k, unsigned addr_phrase, char letter) {
    Bpidx_name_text(t, a1, k, Alarm_text_language);
    std::snprintf(s2, sizeof s2, "%s: %s", Phrase_out(type_phrase), t);
    // Writing s3 also fills a with the address, and codes[2] uses it again below, so these lines
    // must keep their order.
    std::snprintf(s3, sizeof s3, "%s:%s", Phrase_out(addr_phrase), Bdpt_addr_or_stars(a, k, a1));
    std::snprintf(codes[0], sizeof codes[0], "%s", t);
    std::snprintf(codes[1], sizeof codes[1], "%03d", k);
    std::snprintf(codes[2], sizeof codes[2], "%c%s", letter, a);
  };
  if (cls == 12 || n == 178) {
    // These are defaults that name the unit itself. The alarms below overwrite only the parts that
    // differ, so alarms 183 and 184, for example, keep the default codes.
    std::snprintf(s2, sizeof s2, "%s", Phrase_out(FPH_VQ2_SC740_Unit));
    std::snprintf(s3, sizeof s3, "%s: %2d", Phrase_out(FPH_Addr), this_unit_addr);
    std::snprintf(codes[0], sizeof codes[0], "VQC74");
    std::snprintf(codes[1], sizeof codes[1], "%03d", 0xFF);
    std::snprintf(codes[2], sizeof codes[2], "A%02d", this_unit_addr);
    if (n == 178) {
      std::snprintf(s3, sizeof s3, "%s:%3d", Phrase_out(FPH_Addr), this_74_addr);
      std::snprintf(codes[2], sizeof codes[2], "A%02d", this_74_addr);
    } else if (n == 67 || n == 70 || n == 177 || n == 66) {
      const int u = n == 66 ? a1 - 1 : a1;
      std::snprintf(s3, sizeof s3, "%s:%3d", Phrase_out(FPH_Addr), u);
      std::snprintf(codes[2], sizeof codes[2], "A%02d", u);
    } else if (n == 69) {
      const int k = a1 - 1;
      Node_kind_text(s2, sizeof s2, k, a2);
      std::snprintf(codes[1], sizeof codes[1], "%03d", k);
      if (k == 16) std::snprintf(codes[0], sizeof codes[0], "%s", s2);
      // The same split address as in the description line, here with a leading B for the record:
      // address 18 gives "B202".
      if (Db_getval(ecio_legacy_iotype) == 1 && k < 4) {
        std::snprintf(s3, sizeof s3, "%s:%d%02d", Phrase_out(FPH_Addr), (a2 + 15) >> 4, a2 & 15);
        std::snprintf(codes[2], sizeof codes[2], "B%d%02d", (a2 + 15) >> 4, a2 & 15);
      } else {
        std::snprintf(s3, sizeof s3, "%s:%3d", Phrase_out(FPH_Addr), a2);
        std::snprintf(codes[2], sizeof codes[2], "B%2d", a2);
      }
    } else if (n == 166) {
      std::snprintf(s2, sizeof s2, "%s", Phrase_out(FPH_VQ2_CM_Board));
      std::snprintf(s3, sizeof s3, "%s: %2d-%1d..", Phrase_out(FPH_Addr), a1, a2);
      std::snprintf(codes[1], sizeof codes[1], "%03d", 20);
      std::snprintf(codes[2], sizeof codes[2], "B%2d-%1d..", a1, a2);
    } else if (n == 71) {
      Point_texts(3237, 2, 531, 'P');
    } else if (n == 183) {
      // A received broadcast point: its kind's two letters, and its board-point address.
      const int k = Db_getval(dbsy_nclass_ntype, a1, a2);
      std::snprintf(s2, sizeof s2, "%-2.2s %s", Get_list_phrase_out(LIS_NODE_KIND_ABRV, k), Phrase_out(FPH_Bcast_Rec));
      std::snprintf(s3, sizeof s3, "%s: %s", Phrase_out(FPH_Addr), Bdpt_addr_or_stars(a, k, a2));
    } else if (n == 184) {
      // A calculated point: received ones read as broadcast, others as calculations, with the
      // point's 5-character label as its address.
      const int k = Db_getval(dbsy_cal_node_type, a1);
      const int style = Db_getval(cal_formula_style, a1);
      char label[16];
      std::snprintf(label, sizeof label, "%-2.2s-%02d", Phrase_out(FPH_Ca), a1);
      std::snprintf(s2, sizeof s2, "%-2.2s %s", Get_list_phrase_out(LIS_NODE_KIND_ABRV, k), Phrase_out(style == 35 || style == 45 ? FPH_Bcast_Rec : FPH_Calculation));
      std::snprintf(s3, sizeof s3, "%s: %-5.5s", Phrase_out(FPH_Addr), label);
    }
  } else if (d && d->check == 13) {
    Alarm_cfg_point_text(s1, a1, n);
    Point_texts(598, 4, 315, 'X');
  } else {
    bool fixed_kind = false;
    static const struct { int cls, kind; } fixed[] = {{16, 9}, {19, 10}, {20, 11}, {21, 13}, {22, 12}, {25, 15}, {26, 16}};
    // For these classes the first argument of the entry is the point, and the class fixes its
    // kind, so the caller's values are replaced.
    for (const auto& f : fixed)
      if (f.cls == cls) {
        kind = f.kind;
        point = a1;
        fixed_kind = true;
      }
    if (cls == 23 && n == 182) {
      Db_gets(t, glob_zone_name, a1, a2);
    } else if (cls == 24) {
      const char* item = Get_list_phrase_out(LIS_LIGHTING_ZONE, Db_getval(lite_zone_name_type, a1));
      if (item && std::strcmp(item, Phrase_out(FPH_User_Def_)) == 0) Db_gets(t, lite_zone_edited_name, a1);
      else std::snprintf(t, sizeof t, "%s", item ? item : "");
    } else {
      Bpidx_name_text(t, point, kind, Alarm_text_language);
    }
    const int pt = d ? d->point_kind : 255;
    const char* word = "???";
    // The device word follows from the definition's point kind, not from the kind of the point
    // itself. Kind 16 serves two classes, and class 27 is told apart as a meter.
    switch (pt) {
      case 0: word = "On/Off Input"; break;
      case 1: word = "Relay Output"; break;
      case 2: case 4: word = "Sensor Input"; break;
      case 3: word = "Variable Output"; break;
      case 5: word = "RTC Controls"; break;
      case 6: word = "Meter"; break;
      case 7: case 14: word = "Light Panel"; break;
      case 9: word = "Bitzer"; break;
      case 10: word = "TQC"; break;
      case 11: word = "Deg Master"; break;
      case 12: word = "VurivIVID"; break;
      case 13: word = "DCU"; break;
      case 15: word = "Carrier"; break;
      case 16: word = cls == 27 ? "Meter" : "Generic"; break;
      case 20: word = "VQ2-CM"; break;
      default: break;
    }
    // Units controlled through a rooftop controller show the unit's name instead of the point's,
    // so t is replaced before s2 is put together. The unit number comes from the configuration
    // slot for kind 5 and from the entry for kinds 12 and 15.
    if (pt == 5) Db_gets(t, hvac_unit_name, Db_getval(acfg_arg1, Alarm_log_get(alog_config_index, slot) + 1));
    if (pt == 12 || pt == 15) Db_gets(t, hvac_unit_name, a1);
    std::snprintf(s2, sizeof s2, "%s: %s", word, t);
    // Networked devices have a node address and board points a board and point address; this
    // decides both the label and the X or P in front of the code.
    const bool networked = Bdpt_kind_class(kind) == 2;
    std::snprintf(s3, sizeof s3, "%s:%s", Phrase_out(networked ? FPH_Addr : FPH_Bd_Pt), Bdpt_addr_or_stars(a, kind, point));
    std::snprintf(codes[0], sizeof codes[0], "%s", t);
    std::snprintf(codes[1], sizeof codes[1], "%03d", kind);
    std::snprintf(codes[2], sizeof codes[2], "%c%s", networked || fixed_kind ? 'X' : 'P', a);
  }
  if (layout == 2) {
    std::snprintf(out, 3 * (DB_REQ_TEXT + 64) + 80, "%s\n%s\n%s\n%s\n", s1, codes[0], codes[1], codes[2]);
    return out;
  }
  // A device text without a colon has no type word yet, so the system phrase is put in front. The
  // separate buffer is needed because snprintf must not read from the text it is writing.
  if (!std::strchr(s2, ':')) {
    char tmp[sizeof s2];
    Fit_format(tmp, sizeof tmp, "%s: %s", Phrase_out(FPH_System), s2);
    std::snprintf(s2, sizeof s2, "%s", tmp);
  }
  const int l1 = int(std::strlen(s1)), l2 = int(std::strlen(s2)), l3 = int(std::strlen(s3));
  // Centres the device text on column 40. With 10 characters of name and 20 of device, w1 is 40 -
  // 10 - 10 = 20, so the device takes columns 30 to 49. With an address of 12, w2 is 80 - 10 - 20
  // - 12 - 20 = 18, which brings the address to column 68.
  const int w1 = std::max(0, 40 - l1 - l2 / 2);
  const int w2 = std::max(0, 80 - l1 - l2 - l3 - w1);
  char line[256];
  std::snprintf(line, sizeof line, "%s%*s%s%*s%12s", s1, w1, "", s2, w2, "", "");
  // The address takes columns 68..79 (cut to 12 characters); the line ends at column 80.
  const size_t len = std::strlen(line);
  // An address longer than 12 characters makes w2 smaller and the line shorter than 80. Filling it
  // with blanks first keeps the old end mark from cutting the text off before the address at
  // column 68.
  if (len < 80) {
    std::memset(line + len, ' ', 80 - len);
    line[80] = 0;
  }
  std::memcpy(line + 68, s3, size_t(std::min(l3, 12)));
  line[80] = 0;
  Fit_format(out, 90, "%s\r\n\r\n", line);
  return out;
}

char* Report_trip_value(char* out, int slot) {
  const int n = Alarm_log_get(alog_lookup, slot);
  const Alarm_def_rec* d = Alarm_def_of(n);
  const int cfg = Alarm_log_get(alog_config_index, slot);
  const bool active = Alarm_log_get(alog_status, slot) == 1;
  if (!d) return std::strcpy(out, "err");
  // Without a configuration slot there is no point whose unit could be shown, so the text only
  // says whether the alarm is still active.
  if (d->status_pnum != 0 || cfg < 0 || cfg >= ALARM_CFG_SLOTS) return std::strcpy(out, Phrase_out(active ? FPH_Trip : FPH_OK));
  const int e = cfg + 1;
  const int kind = Db_getval(acfg_node_type, e), p = Db_getval(acfg_bpindex, e);
  const double tv = Alarm_get_tenths(alog_trip_value, slot + 1) / 10.0;
  switch (kind) {
    case 0: case 1:
      // Digital points have two sorts of alarm: those of definition kind 1 count cycles and show
      // the count, the others show the state that tripped them.
      if (d->kind == 1) std::snprintf(out, 64, "%d %s", int(tv), Phrase_out(FPH_Cycles));
      else std::snprintf(out, 64, "%s", Phrase_out(tv != 0.0 ? FPH_On : FPH_Off));
      break;
    case 2: case 3: {
      int vt = DT_FLOAT2;
      const int u = Db_get_units(&vt, anlg_current_value, BPINDEX, p);
      std::snprintf(out, 64, "%3.1f %s", tv, Unit_label(u));
      break;
    }
    case 4:
      std::snprintf(out, 64, "%3.1f %s", Unit_cnvrt_out_f(tv, DT_F2DEGF), Unit_label(Unit_code_of_type(DT_F2DEGF)));
      break;
    case 5: {
      const int m = Db_getval(acfg_lookup, e);
      // Rooftop controller values carry no unit of their own, so it is chosen by alarm number:
      // percent, a temperature, or a temperature difference, with a bare number for the rest.
      if (m == 86 || m == 87 || m == 88 || m == 94 || m == 95 || m == 102 || m == 103)
        std::snprintf(out, 64, "%3.1f %s", tv, Phrase_out(FPH_PERCENT));
      else if ((m >= 89 && m <= 93) || m == 97 || m == 98 || m == 100 || m == 105 || m == 106)
        std::snprintf(out, 64, "%3.1f %s", Unit_cnvrt_out_f(tv, DT_F2DEGF), Unit_label(Unit_code_of_type(DT_F2DEGF)));
      else if (m == 114 || m == 115)
        std::snprintf(out, 64, "%3.1f %s", Unit_cnvrt_out_f(tv, DT_F2DEGFD), Unit_label(Unit_code_of_type(DT_F2DEGFD)));
      else
        std::snprintf(out, 64, "%3.1f", tv);
      break;
    }
    case 10: case 11: case 13: std::snprintf(out, 64, "%s", Phrase_out(FPH_N_A_2366)); break;   // "N/A"
    default: std::strcpy(out, "err"); break;
  }
  return out;
}

char* Alarm_desc_line(char* out, int slot, int lang) {
  // The line has fixed columns: name at 0 to 16, point at 18 to 32, address at 34 to 39, 40
  // characters in all. Alarm_log_line cuts pieces out of it by position, so a change of these
  // widths must be carried through there. When Desc_columns answers true, it has already written
  // the whole line into out.
  Lang_scope ls(lang);
  char N[64] = "", Pt[DB_REQ_TEXT + 32] = "", A[32] = "";
  Alarm_bpidx_name(N, Alarm_log_get(alog_lookup, slot), slot, Alarm_text_language);
  if (!Desc_columns(slot, N, Pt, sizeof Pt, A, sizeof A, out, false))
    std::snprintf(out, 41, "%-17.17s %-15.15s %-6.6s", N, Pt, A);
  return out;
}

char* Alarm_addr_text(char* out, int slot, int lang) {
  Lang_scope ls(lang);
  char N[64] = "", Pt[DB_REQ_TEXT + 32] = "", A[32] = "";
  // The last argument asks for the address alone, so out is not written as a whole line and always
  // receives the address column, here without the cut to 6 characters.
  Desc_columns(slot, N, Pt, sizeof Pt, A, sizeof A, out, true);
  std::snprintf(out, 32, "%s", A);
  return out;
}

namespace {

// Little-endian fields of a networked node's record.
int Rec_u8(const uint8_t* r, int off) { return r[off]; }
// Low byte first, then the sign is taken from bit 15: bytes F6 FF give -10, which is -1.0 when the
// field holds tenths.
int Rec_s16(const uint8_t* r, int off) { return int16_t(uint16_t(r[off] | (r[off + 1] << 8))); }

// One row of the rooftop controller's field table: the field's place in the node's 22-byte record.
struct Rtc_field {
  uint8_t off, len, vtype, tenths, code, shift, mask;
};
constexpr uint8_t VT_BOOL = 255, VT_BYTE = 0;
// Indexed by the field number of the alarm's definition, which counts from 1; the empty first row
// fills index 0. Row 12 reads bytes 6 and 7 as one value, so 2C 01 is 300, or 30.0. Row 21 takes
// the upper half of byte 20, so 0x35 gives 3. Rows must stay in order, since the definitions refer
// to them by position.
const Rtc_field Rtc_fields[30] = {
    {},
    {21, 1, VT_BOOL, 0, 11, 0, 0x01}, {21, 1, VT_BOOL, 0, 12, 1, 0x02}, {21, 1, VT_BOOL, 0, 13, 2, 0x04},
    {21, 1, VT_BOOL, 0, 14, 3, 0x08}, {21, 1, VT_BOOL, 0, 15, 4, 0x10}, {21, 1, VT_BOOL, 0, 16, 5, 0x20},
    {21, 1, VT_BOOL, 0, 17, 6, 0x40}, {21, 1, VT_BOOL, 0, 18, 7, 0x80},
    {0, 2, DT_F2PCT, 1, 21, 0, 0}, {2, 2, DT_F2PCT, 1, 22, 0, 0}, {4, 2, DT_F2PCT, 1, 23, 0, 0},
    {6, 2, DT_F2DEGF, 1, 24, 0, 0}, {8, 2, DT_F2DEGF, 1, 25, 0, 0}, {10, 2, DT_F2DEGF, 1, 26, 0, 0},
    {12, 2, DT_F2DEGF, 1, 27, 0, 0}, {14, 2, DT_F2DEGF, 1, 28, 0, 0},
    {20, 1, VT_BOOL, 0, 1, 0, 0x01}, {20, 1, VT_BOOL, 0, 2, 1, 0x02}, {20, 1, VT_BOOL, 0, 3, 2, 0x04},
    {20, 1, VT_BOOL, 0, 4, 3, 0x08},
    {20, 1, VT_BYTE, 0, 0, 4, 0xF0},
    {16, 1, VT_BYTE, 0, 0, 4, 0xF0}, {16, 1, VT_BYTE, 0, 0, 0, 0x0F}, {17, 1, VT_BYTE, 0, 0, 4, 0xF0},
    {17, 1, VT_BYTE, 0, 0, 0, 0x0F}, {18, 1, VT_BYTE, 0, 0, 4, 0xF0}, {18, 1, VT_BYTE, 0, 0, 0, 0x0F},
    {19, 1, VT_BYTE, 0, 0, 4, 0xF0}, {19, 1, VT_BYTE, 0, 0, 0, 0x0F},
};
// The field's value: tenths for a value field, else the masked and shifted byte.
int32_t Rtc_field_value(const uint8_t* rec, const Rtc_field& f) {
  if (f.len == 2) return Rec_s16(rec, f.off);
  const int v = Rec_u8(rec, f.off);
  // A mask of 0 means that the whole byte is the value.
  return f.mask ? (v & f.mask) >> f.shift : v;
}

// Parameter value by name at up to two indexes (only as many as it has dimensions).
int32_t Named(const char* name, int a, int b = 0) {
  return Alarm_parm_get(Db_pnum_of_name(name), a, b, 0, 0);
}

// The reading of the four communication alarms: a node's on-line state.
char* Node_status_form(char* out, int slot, int n, int with_current, int blank, bool short_form) {
  // The two arguments of the entry are the indexes of the status table that belongs to the alarm;
  // alarm 184 needs only the first.
  const int a1 = Alarm_log_get(alog_arg1, slot), a2 = Alarm_log_get(alog_arg2, slot);
  int s;
  switch (n) {
    case 69: s = Db_getval(dbsy_node_status, a1, a2); break;
    case 166: s = Db_getval(dbsy_node_status_rco, a1, a2); break;
    case 183: s = Db_getval(dbsy_point_status_rcv, a1, a2); break;
    case 184: s = Db_getval(dbsy_point_status_cal, a1); break;
    default: return std::strcpy(out, "err");
  }
  char w[16];
  // The size of 6 cuts the state word to 5 characters, which keeps the column narrow in each
  // language.
  std::snprintf(w, 6, "%s", Phrase_out(s == 0 ? FPH_OffLn : s == 1 ? FPH_OnLn : s == 2 ? FPH_Start : FPH_Error_1373));
  char C[64];
  if (short_form) return std::strcpy(out, w);
  if (with_current) {
    if (blank) return std::strcpy(out, " ");
    // On-line and starting both mean that the communication fault is over, so the word for cleared
    // is shown in place of the state.
    std::snprintf(C, sizeof C, "%s: %s", Phrase_out(FPH_Current_Value), (s == 1 || s == 2) ? Phrase_out(FPH_Cleared) : w);
    Fit_format(out, 80, " %*s%s", 20, "", C);
  } else {
    std::snprintf(C, sizeof C, "%s: %s", Phrase_out(FPH_Now), w);
    std::snprintf(out, 80, " %*s%s", 11, "", C);
  }
  return out;
}

}  // namespace

// Chooses a source by the kind of point and fills pieces of text: T the trip value, C the current
// value, N the value now and U the unit. The end joins T, C and U when with_current is set,
// otherwise T and N. The short form returns from within its branch, so a new branch must handle
// short_form itself and must set unit_out and value_out before that return.
char* Alarm_reading_form(char* out, int slot_arg, int with_current, int blank, uint8_t* unit_out, char* value_out) {
  const bool short_form = slot_arg < 0;
  // The short form is marked by a negative number shifted by one, because slot 0 has no negative:
  // -1 is slot 0 and -5 is slot 4.
  const int slot = short_form ? -slot_arg - 1 : slot_arg;
  out[0] = 0;
  const int n = Alarm_log_get(alog_lookup, slot);
  const Alarm_def_rec* d = Alarm_def_of(n);
  const bool active = Alarm_log_get(alog_status, slot) == 1;
  char T[64] = " ", C[64] = "", N[64] = "", U[32] = "";
  auto unit = [&](int code) {
    if (unit_out) *unit_out = uint8_t(code);
  };
  auto value = [&](const char* fmt, double v) {
    if (value_out) std::snprintf(value_out, 20, fmt, v);
  };
  auto ivalue = [&](int v) {
    if (value_out) std::snprintf(value_out, 20, "%d", v);
  };
  // The three state words of alarms without a value of their own.
  auto state_words = [&](unsigned on_now, unsigned off_now) {
    std::snprintf(C, sizeof C, "%s: %s", Phrase_out(FPH_Current_Value), Phrase_out(active ? FPH_Trip : FPH_Cleared));
    std::snprintf(N, sizeof N, "%s: %s", Phrase_out(FPH_Now), Phrase_out(active ? on_now : off_now));
  };
  auto error_text = [&]() {
    if (blank && with_current) return std::strcpy(out, "?");
    std::snprintf(out, 80, "%*s%s: %s", 21, "", Phrase_out(FPH_Current_Value), Phrase_out(FPH_Error_1373));
    return out;
  };
  if (!d) return std::strcpy(out, " ");
  // These four alarms have no trip value to show; their reading is the present state of the node
  // or point, taken from the status tables.
  if (n == 69 || n == 166 || n == 183 || n == 184) return Node_status_form(out, slot, n, with_current, blank, short_form);
  const int32_t tv_tenths = Alarm_get_tenths(alog_trip_value, slot + 1);
  const int cfg = Alarm_log_get(alog_config_index, slot);
  if (d->status_pnum != 0 || cfg < 0 || cfg >= ALARM_CFG_SLOTS) {   // numbered alarms: their state
    if (short_form) return std::strcpy(out, Phrase_out(active ? FPH_Trip : FPH_OK));
    state_words(3659, 2640);
  } else {
    const int e = cfg + 1;
    const int p = Db_getval(acfg_bpindex, e);
    const int kind = Db_getval(acfg_node_type, e);
    const int a1 = Db_getval(acfg_arg1, e), a2 = Db_getval(acfg_arg2, e);
    // Counts and on/off states are stored in tenths like other trip values, so 120 stands for 12
    // cycles and 10 for on.
    const int32_t t = tv_tenths / 10;
    // A value reading: T from the trip value, the present value cv; U is set by the caller. Answers
    // true when the short form is already written.
    auto value_reading = [&](double tv, double cv, const char* short_fmt, const char* now_fmt) {
      std::snprintf(T, sizeof T, "%s %3.1f%s", Phrase_out(FPH_P0464), tv, U);
      value("%3.1f", cv);
      if (short_form) return std::snprintf(out, 80, short_fmt, cv, U), true;
      // For an alarm that has returned to normal, the cleared word replaces the value, and U is
      // emptied so that no unit follows the word when the line is joined. T must be written before
      // this, since it needs the unit.
      if (!active) std::snprintf(C, sizeof C, "%s: %s", Phrase_out(FPH_Current_Value), Phrase_out(FPH_Cleared)), U[0] = 0;
      else std::snprintf(C, sizeof C, "%s: %3.1f", Phrase_out(FPH_Current_Value), cv);
      std::snprintf(N, sizeof N, now_fmt, Phrase_out(FPH_Now), cv);
      return false;
    };
    // Temperature readings of the networked case kinds: trip and present value in the user's unit.
    auto temperature = [&](double cv_degf) {
      unit(Unit_code_of_type(DT_F2DEGF));
      std::snprintf(U, sizeof U, "%s", Unit_label(Unit_code_of_type(DT_F2DEGF)));
      return value_reading(Unit_cnvrt_out_f(tv_tenths / 10.0, DT_F2DEGF), Unit_cnvrt_out_f(cv_degf, DT_F2DEGF),
                           "%3.1f %s", "%s:%3.1f");
    };
    // Meter readings: the alarm's unit text, trip value as stored.
    auto meter = [&](double cv) {
      // The unit text has to be in U before value_reading runs, because that puts it into T at
      // once.
      Sensor_type_unit_text(U, n);
      unit(Sensor_type_unit_code(n));
      return value_reading(tv_tenths / 10.0, cv, "%4.1f %s", "%s:%4.1f");
    };
    if ((kind == 0 || kind == 1) && d->kind == 1) {
      // Each cycle alarm has its own counter. Class 13 covers the user's own digital alarms and is
      // tested first; the rest are told apart by alarm number. c is the count now, while t is the
      // count that tripped the alarm.
      int c;
      if (d->cls == 13) c = Alarm_parm_get(almm_digi_cyc_count, p, a2, 0, 0);
      else if (n == 25) c = Db_getval(almr_cyc_comp_count, a1, a2);
      else if (n == 26) c = Db_getval(almr_cyc_inv_count, a1, a2);
      else if (n == 31) c = Db_getval(almr_cyc_oil_count, a1, a2);
      else if (n == 44) c = Db_getval(almr_cyc_cond_count, a1);
      else if (n == 64) c = Db_getval(almh_cyc_fan_count, a1);
      else if (n == 248) c = Alarm_parm_get(almr_cyc_exha_count, a1, 0, 0, 0);
      else c = 666;
      unit(Unit_code_of_type(DT_BYTE));
      // value_out receives the trip count here, not the present count c that the text shows.
      ivalue(t);
      if (short_form) return std::snprintf(out, 80, "%d %s", c, Phrase_out(FPH_Cycles)), out;
      if (with_current) {
        std::snprintf(T, sizeof T, "%s %d %s", Phrase_out(FPH_P0464), int(t), Phrase_out(FPH_Cycles));
        std::snprintf(C, sizeof C, "%s: %d", Phrase_out(FPH_Current_Value), c);
      } else {
        std::snprintf(T, sizeof T, "%s %d%s", Phrase_out(FPH_P0464), int(t), Phrase_out(FPH_Cyc));
        std::snprintf(N, sizeof N, "%s:%d", Phrase_out(FPH_Now), c);
      }
    } else if (kind == 0 || kind == 1) {
      const char* w = d->trip_word == 1 ? Phrase_out(FPH_trip) : Phrase_out(t ? FPH_On : FPH_Off);
      std::snprintf(T, sizeof T, "%s %s", Phrase_out(FPH_P3869), w);
      // The state is read from the point now, so it may differ from the tripped state in T. An
      // alarm that is no longer active says cleared under the current value but still shows the
      // real state in N.
      const char* now = Phrase_out(Db_getval(digi_current_value, BPINDEX, p) ? FPH_On : FPH_Off);
      ivalue(t);
      if (short_form) return std::strcpy(out, now);
      std::snprintf(C, sizeof C, "%s: %s", Phrase_out(FPH_Current_Value), active ? now : Phrase_out(FPH_Cleared));
      std::snprintf(N, sizeof N, "%s: %s", Phrase_out(FPH_Now), now);
    } else if (kind == 2 || kind == 3) {
      int vt = DT_FLOAT2;
      const int u = Db_get_units(&vt, anlg_current_value, BPINDEX, p);
      unit(u);
      std::snprintf(U, sizeof U, "%s", Unit_label(u));
      // W marks readings whose stored number is meant as a whole one, mostly the same alarms that
      // Alarm_value_text treats so. tv and cv were divided by ten on the way in, and the factor 10
      // below restores them: a stored 250 becomes 25.0 and is printed as 250.
      const bool W = n == 179 || n == 180 || n == 182 || ((n == 73 || n == 74 || n == 254) && u == 6);
      const double tv = Alarm_value_of_row(slot, vt, 0);
      double cv;
      // Leak zones and superheat have parameters of their own, found by the configuration's
      // arguments. The other alarms read the current value of the board point, converted to the
      // user's unit.
      if (n == 182) cv = Alarm_parm_get(glob_leak_zone_ppm, a1, a2, 0, 0) / 10.0;
      else if (n == 187 || n == 188) cv = Alarm_parm_get(rfsg_superheat, a1, 0, 0, 0) / 10.0;
      else cv = Alarm_value_of_row(p, vt, 2);
      if (W) std::snprintf(T, sizeof T, "%s %4d%s", Phrase_out(FPH_P0464), int(tv * 10), U);
      else std::snprintf(T, sizeof T, "%s %3.1f%s", Phrase_out(FPH_P0464), tv, U);
      value("%4.1f", W && (active || !with_current) ? cv * 10 : cv);
      if (short_form) {
        if (W) std::snprintf(out, 80, "%4d%s", int(cv * 10), U);
        else std::snprintf(out, 80, "%4.1f %s", cv, U);
        return out;
      }
      if (!active) std::snprintf(C, sizeof C, "%s: %s", Phrase_out(FPH_Current_Value), Phrase_out(FPH_Cleared)), U[0] = 0;
      else if (W) std::snprintf(C, sizeof C, "%s: %4d", Phrase_out(FPH_Current_Value), int(cv * 10));
      else std::snprintf(C, sizeof C, "%s: %3.1f", Phrase_out(FPH_Current_Value), cv);
      if (W) std::snprintf(N, sizeof N, "%s:%4d", Phrase_out(FPH_Now), int(cv * 10));
      else std::snprintf(N, sizeof N, "%s:%4.1f", Phrase_out(FPH_Now), cv);
    } else if (kind == 4) {
      float f = 0;
      // Alarms 189 and 190 watch the defrost temperature; the rest of kind 4 use the case
      // temperature.
      Db_getf(&f, (n == 189 || n == 190) ? octl_hist_defrost_temp : octl_case_temp, BPINDEX, p);
      if (temperature(f)) return out;
    } else if (kind == 5) {
      const int fi = d->field;
      const double tv = tv_tenths / 10.0;
      // These alarms have no field in the controller's record, so only state words can be shown.
      // The test also protects the table access in the other branch, where the field must be 1 to
      // 29.
      if (n == 126 || fi == 0 || fi > 29) {
        if (n == 126) {
          unit(Unit_code_of_type(DT_F2PPM));
          ivalue(int(tv) * 10);
          std::snprintf(T, sizeof T, "%s %d%s", Phrase_out(FPH_P0464), int(tv) * 10, Phrase_out(FPH_ppm));
        } else {
          ivalue(int(tv));
        }
        if (short_form) return std::strcpy(out, "---");
        state_words(3659, 2640);
      } else {
        uint8_t rec[64] = {};
        Db_geta(rec, octl_rtc_current_value, BPINDEX, p);
        const Rtc_field& f = Rtc_fields[fi];
        const int32_t raw = Rtc_field_value(rec, f);
        // Field codes below 10 are on/off states. The others are taken as tenths and converted by
        // the field's type, so a raw 725 is 72.5 before conversion.
        if (f.code < 10) {
          std::snprintf(T, sizeof T, "%s %s", Phrase_out(FPH_P3869), Phrase_out(tv == 0.0 ? FPH_Off : FPH_On));
          const char* now = Phrase_out(raw ? FPH_On : FPH_Off);
          ivalue(int(tv));
          if (short_form) return std::strcpy(out, now);
          std::snprintf(C, sizeof C, "%s: %s", Phrase_out(FPH_Current_Value), now);
          std::snprintf(N, sizeof N, "%s: %s", Phrase_out(FPH_Now), now);
        } else {
          const double cv = Unit_cnvrt_out_f(raw / 10.0, f.vtype);
          unit(Unit_code_of_type(f.vtype));
          std::snprintf(U, sizeof U, "%s", Unit_label(Unit_code_of_type(f.vtype)));
          std::snprintf(T, sizeof T, "%s %3.1f%s", Phrase_out(FPH_P0464), tv, U);
          value("%3.1f", tv);
          if (short_form) return std::snprintf(out, 80, "%4.1f %s", cv, U), out;
          std::snprintf(C, sizeof C, "%s: %3.1f", Phrase_out(FPH_Current_Value), cv);
          std::snprintf(N, sizeof N, "%s:%4.1f", Phrase_out(FPH_Now), cv);
        }
      }
    } else if (kind == 6 || (kind == 16 && d->cls == 27)) {
      // Starts as the trip value, so an alarm without a source below shows the trip value as its
      // present one.
      double cv = tv_tenths / 10.0;
      if (kind == 6) {
        // The phase readings are indexed by the arguments of the log entry, the power and energy
        // readings by the board-point index of the configuration slot.
        if (n >= 207 && n <= 212) cv = Named("emon_wnp_phase_voltage", Alarm_log_get(alog_arg1, slot), Alarm_log_get(alog_arg2, slot));
        else if (n >= 213 && n <= 218) cv = Named("emon_wnp_phase_current", Alarm_log_get(alog_arg1, slot), Alarm_log_get(alog_arg2, slot));
        else if (n == 219 || n == 220) cv = Alarm_get_tenths(octl_emon_cur_kw, BPINDEX, p) / 10.0;
        else if (n == 221 || n == 222) cv = Alarm_get_tenths(octl_emon_acc_kwh_hourly, BPINDEX, p) / 10.0;
        else if (n == 223) cv = Named("emon_wnp_pfavg", Alarm_log_get(alog_arg1, slot));
        else if (n == 224) cv = Db_getval(dlim_current_step, this_74_addr + 1);
      } else {
        // For meters on a generic device: alarm number, element of octl_generic_value and divisor.
        // Alarm 227 reads element 20 in tenths, so 1205 is 120.5; alarm 243 reads element 7 in
        // thousandths, so 950 is 0.95.
        static const struct { int n, i, div; } gv[] = {{227, 20, 10}, {230, 20, 10}, {228, 21, 10}, {231, 21, 10},
                                                         {229, 22, 10}, {232, 22, 10}, {233, 23, 10}, {236, 23, 10},
                                                         {234, 24, 10}, {237, 24, 10}, {235, 25, 10}, {238, 25, 10},
                                                         {239, 2, 10},  {240, 2, 10},  {250, 2, 10},  {251, 2, 10},
                                                         {243, 7, 1000}};
        for (const auto& g : gv)
          if (g.n == n) cv = double(Db_getval(octl_generic_value, BPINDEX, p, g.i)) / g.div;
        if (n == 241 || n == 242) cv = Alarm_get_tenths(octl_emon_acc_kwh_hourly, BPINDEX, p) / 10.0;
        if (n == 244) cv = Db_getval(dlim_current_step, this_74_addr + 1);
      }
      if (meter(cv)) return out;
    } else if (kind == 11) {
      uint8_t rec[64] = {};
      Db_geta(rec, octl_dm_current_value, BPINDEX, p);
      // The two temperatures sit at different places in the record: byte 8 for alarms 141 and 142,
      // byte 12 for the others, both as signed tenths.
      if (temperature(Rec_s16(rec, (n == 141 || n == 142) ? 8 : 12) / 10.0)) return out;
    } else if (kind == 13 && (n == 167 || n == 168)) {
      uint8_t rec[64] = {};
      Db_geta(rec, octl_dc_system_temps, BPINDEX, p);
      if (temperature(Rec_s16(rec, 0) / 10.0)) return out;
    } else if (kind == 13 && (n == 169 || n == 170)) {
      std::snprintf(T, sizeof T, "%s %s", Phrase_out(FPH_P3869), Phrase_out(FPH_On));
      // No present value is read for these two alarms; whether the entry is still active stands in
      // for it.
      ivalue(active ? 1 : 0);
      if (short_form) return std::strcpy(out, Phrase_out(active ? FPH_On : FPH_Off));
      std::snprintf(C, sizeof C, "%s: %s", Phrase_out(FPH_Current_Value), Phrase_out(active ? FPH_On : FPH_Cleared));
      std::snprintf(N, sizeof N, "%s: %s", Phrase_out(FPH_Now), Phrase_out(active ? FPH_On : FPH_Off));
    } else if (kind == 13) {
      return std::strcpy(out, "");   // other case-unit alarms have no reading
    } else if (kind == 10 || kind == 12 || kind == 14 || kind == 15) {
      return std::strcpy(out, " ");
    } else if (n == 178) {
      // The rack counts as on unless its alarm override is exactly 1. The current value goes by
      // the entry's state, the value now by the override itself.
      const bool s = Alarm_parm_get(refr_rack_alarm_override, Alarm_log_get(alog_arg1, slot), 0, 0, 0) != 1;
      ivalue(s ? 1 : 0);
      if (short_form) return std::strcpy(out, Phrase_out(s ? FPH_On : FPH_Off));
      std::snprintf(C, sizeof C, "%s: %s", Phrase_out(FPH_Current_Value), Phrase_out(active ? FPH_Off : FPH_Cleared));
      std::snprintf(N, sizeof N, "%s: %s", Phrase_out(FPH_Now), Phrase_out(s ? FPH_On : FPH_Off));
    } else {
      return error_text();
    }
  }
  if (with_current) {
    // With blank set, the caller wants the trip part alone, without the current value.
    if (blank) return std::strcpy(out, T);
    // The second part starts at column 21 here and at column 12 in the short layout below: a trip
    // text of 15 characters gets 6 blanks. A longer trip text is followed directly by the next
    // part.
    Fit_format(out, 80, "%s%*s%s%s", T, Pad_to(21, T), "", C, U);
  } else {
    Fit_format(out, 80, "%s%*s%s", T, Pad_to(12, T), "", N);
  }
  return out;
}

char* Alarm_reading_text(char* out, int slot, int lang) {
  Lang_scope ls(lang);
  return Alarm_reading_form(out, slot, 0, 0);
}

// ---- Alarm-log lines -------------------------------------------------------------------------

namespace {

// Sorts entries into three lists. 0xff shows acknowledged alarms that have returned to normal and
// were cleared, 0xfe acknowledged ones that are still active or not yet cleared, other values
// those not acknowledged. Configured alarms whose slot has enable 0xff are in none of them.
bool Shown_by_filter(int s, uint8_t filter) {
  const int n = Alarm_log_get(alog_lookup, s);
  const Alarm_def_rec* d = Alarm_def_of(n);
  const int cfg = Alarm_log_get(alog_config_index, s);
  if (d && d->status_pnum == 0 && cfg >= 0 && cfg < ALARM_CFG_SLOTS && Db_getval(acfg_enable, cfg + 1) == 0xff)
    return false;
  const bool acked = Alarm_log_get(alog_acknowledge, s) != 0;
  if (filter == 0xff) return acked && Alarm_log_get(alog_secs_cleared, s) != 0 && Alarm_log_get(alog_secs_man_cleared, s) != 0;
  if (filter == 0xfe) return acked && (Alarm_log_get(alog_status, s) != 0 || Alarm_log_get(alog_secs_man_cleared, s) == 0);
  return !acked;
}

void Condition_short(char* out, int s) {
  const int n = Alarm_log_get(alog_lookup, s);
  const Alarm_def_rec* d = Alarm_def_of(n);
  const int cfg = Alarm_log_get(alog_config_index, s);
  char c[128];
  // An entry without a configuration slot passes 0 for slot and point. For alarms with a status
  // parameter these values are not used.
  Alarm_value_text(c, cfg == ALARM_NO_SLOT ? 0 : cfg, n, cfg == ALARM_NO_SLOT ? 0 : Db_getval(acfg_bpindex, cfg + 1),
                   Alarm_text_language);
  const bool whole = d && (d->status_pnum != 0 || d->check == 9 || d->check == 10 ||
                           ((d->cls == 4 || d->cls == 15) && d->check == 12));
  // Drops the first 9 bytes, the length of an opening such as "Alarm if ", so that the limit fits
  // a narrow column. Conditions without a limit are kept whole, because little would be left of
  // them, and a text of 9 bytes or fewer gives an empty one.
  Fit_format(out, 100, "%s", whole ? c : (std::strlen(c) > 9 ? c + 9 : ""));
}

}  // namespace

// Finds a log slot, writes the layout kind for it and returns the slot, so the caller can go on
// with the same entry. A slot of 0 or more is used directly; a negative entry names one as -(slot
// + 1); a positive entry counts from 1 through the entries the filter shows, newest first. out
// should hold 100 bytes.
int Alarm_log_line(char* out, int entry, int kind, int slot, uint8_t filter, int p, int q) {
  (void)p;
  (void)q;
  // The language is put back by hand at the end, so the cases below must leave by break and not by
  // return.
  const uint8_t kept = Alarm_text_language;
  if (!Alarm_text_language_held) Alarm_text_language = Mmi_display_language;
  if (slot < 0) {
    if (entry < 0) {
      slot = -entry - 1;
    } else {
      const int count = Db_getval(alog_count);
      // The cursor is the slot after the newest entry; from 0 the walk wraps to the last slot.
      // Only alog_count entries are visited, so unused slots are not tested.
      int s = Db_getval(alog_cursor) - 1;
      if (s < 0) s = ALARM_LOG_SIZE - 1;
      int counted = 0;
      bool found = false;
      for (int i = 0; i < count; i++) {
        if (Shown_by_filter(s, filter)) {
          if (++counted == entry) {
            found = true;
            break;
          }
        }
        s = s == 0 ? ALARM_LOG_SIZE - 1 : s - 1;
      }
      (void)found;
      slot = s;
    }
  }
  if (slot >= ALARM_LOG_SIZE) slot = ALARM_LOG_SIZE - 1;
  char desc[64], date[16], time[16], buf[128];
  Date_time(date, time, uint32_t(Alarm_log_get(alog_secs_tripped, slot)));
  switch (kind) {
    case 1: Alarm_desc_line(out, slot, Alarm_text_language); break;
    case 2:
      Alarm_reading_form(buf, slot, 0, 0);
      Fit_format(out, 100, "%s %s %s", date, time, buf);
      break;
    case 3: {
      Condition_short(buf, slot);
      char A[48];
      std::snprintf(A, sizeof A, "%s: %s", Phrase_out(FPH_Ack), Phrase_out(Alarm_log_get(alog_acknowledge, slot) ? FPH_Yes : FPH_No));
      // The acknowledgement starts at column 29, or directly after a longer condition.
      Fit_format(out, 100, "%s%*s%s", buf, Pad_to(29, buf), "", A);
      break;
    }
    // Layout 4 asks for the short reading, which is marked by passing -(slot + 1).
    case 4: Alarm_reading_form(out, -(slot + 1), 0, 0); break;
    case 5:
      // An entry that is still active has no cleared time. Without the test, a time of 0 would be
      // printed as the present time.
      if (Alarm_log_get(alog_secs_cleared, slot)) Format_alarm_stamp(out, uint32_t(Alarm_log_get(alog_secs_cleared, slot)));
      else std::strcpy(out, " ");
      break;
    case 6:
      if (Alarm_log_get(alog_lookup, slot) == ALARM_GENERIC) Alarm_bpidx_name(out, ALARM_GENERIC, slot, Alarm_text_language);
      else Alarm_desc_line(out, slot, Alarm_text_language);
      break;
    case 7:
    case 8: {
      Alarm_desc_line(desc, slot, Alarm_text_language);
      // Takes the tail of the description line: from column 18 the point and address, from column
      // 35 the end of the address column. A line shorter than that gives an empty text.
      const size_t from = kind == 7 ? 18 : 35;
      const char* rest = std::strlen(desc) > from ? desc + from : "";
      if (std::strlen(rest) >= 40) std::strcpy(out, "err");
      else std::strcpy(out, rest);
      break;
    }
    case 9:
      if (Alarm_log_get(alog_lookup, slot) == ALARM_GENERIC) {
        Alarm_desc_line(desc, slot, Alarm_text_language);
        const char* rest = std::strlen(desc) > 18 ? desc + 18 : "";
        // Splits the tail by the fixed columns: 16 characters of point text with its separating
        // blank, then the address from column 34.
        if (std::strlen(rest) >= 40) std::strcpy(out, "err");
        else std::snprintf(out, 100, "%.16sAddr: %s", rest, std::strlen(desc) > 34 ? desc + 34 : "");
      } else {
        out[0] = 0;   // written on every path: an empty text for the other alarms
      }
      break;
    case 10:
      Alarm_addr_text(out, slot, Alarm_text_language);
      break;
    case 11: Condition_short(out, slot); break;
    case 12: std::snprintf(out, 100, "%s %s", date, time); break;
    case 13:
      if (Alarm_log_get(alog_acknowledge, slot)) Alarm_ack_text(out, slot, 3, Alarm_text_language);
      else std::snprintf(out, 100, "%s", Get_phrase(FPH_No));
      break;
    case 14:
      Alarm_desc_line(desc, slot, Alarm_text_language);
      std::snprintf(out, 100, "%.17s                             %s %s", desc, date, time);
      break;
    case 15:
      Alarm_desc_line(desc, slot, Alarm_text_language);
      // Date and time start at column 44, four blanks after a full description line of 40
      // characters.
      std::snprintf(out, 100, "%s%*s%s %s", desc, Pad_to(44, desc), "", date, time);
      break;
    case 16: {
      // The action decides which time ends the alarm: below 9 it is the time it was cleared, from
      // 9 on the time it was acknowledged. A time of 0 leaves the text blank.
      const int32_t t = Alarm_log_get(alog_action, slot) < 9 ? Alarm_log_get(alog_secs_man_cleared, slot) : Alarm_log_get(alog_secs_acked, slot);
      if (t) {
        const int by = Alarm_log_get(alog_cleared_by, slot);
        int h = (by >> 8) & 0xff, l = by & 0xff;
        // A high byte of 0 means that no user is recorded, and the fixed pair 99-1 is shown
        // instead. A word of 0x0203 reads (2-3), while 0 reads (99-1).
        if (h == 0) {
          h = 99;
          l = 1;
        }
        char st[32];
        Format_alarm_stamp(st, uint32_t(t));
        std::snprintf(out, 100, "%s (%d-%d)", st, h, l);
      } else {
        std::strcpy(out, " ");
      }
      break;
    }
    default: std::snprintf(out, 100, "%s %d", Phrase_out(FPH_Error_1373), kind); break;
  }
  Alarm_text_language = kept;
  return slot;
}

