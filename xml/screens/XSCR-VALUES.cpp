// Value functions of the configuration screens: the generic fetch of a parameter element into a
// line by its storage class, the conversion into the user's display units with the unit text, the
// work-list fetches, and the few derived values, labels and texts of the time, system and alarm
// routing screens.
#include <climits>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Database/STDCNVRT.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {

// How an element is addressed.
enum Shape {
  SH_CONTEXT,       // [bnum,] LDIMLIST context over
  SH_PLAIN,         // bnum over as plain indexes
  SH_DIMLIST,       // [bnum,] DIMLIST context
  SH_FLAT,          // BPINDEX n
  SH_INDEX,         // n as the only index
  SH_THREE,         // three plain indexes
};
struct Sel {
  Shape shape;
  int a, b, c;      // indexes (SH_CONTEXT/SH_DIMLIST: a = bnum or 0; SH_CONTEXT: b = logical index)
  int32_t* ctx;
};

Sel context_sel(const Line_record* line) { return {SH_CONTEXT, line->bnum, line->over, 0, line->context}; }

// One read of the element in value form `form` into buf (text: at least 64 bytes).
int values_read(int form, void* buf, int pnum, const Sel& s) {
  switch (s.shape) {
    case SH_CONTEXT:
      return s.a ? Db_get(form, buf, pnum, s.a, LDIMLIST, s.ctx, s.b) : Db_get(form, buf, pnum, LDIMLIST, s.ctx, s.b);
    case SH_PLAIN: return Db_call_words(pnum, {s.a, s.b}, [&](auto... w_) { return Db_get(form, buf, pnum, w_...); });
    case SH_DIMLIST: return s.a ? Db_get(form, buf, pnum, s.a, DIMLIST, s.ctx) : Db_get(form, buf, pnum, DIMLIST, s.ctx);
    case SH_FLAT: return Db_call_words(pnum, {BPINDEX, s.a, 1}, [&](auto... w_) { return Db_get(form, buf, pnum, w_...); });
    case SH_INDEX: return Db_get(form, buf, pnum, s.a);
    case SH_THREE: return Db_get(form, buf, pnum, s.a, s.b, s.c);
  }
  return PNUM;
}
int base_kind(int pnum) {
  const Parm_def* d = Db_parm_def(pnum);
  return d ? d->base_kind : -1;
}
int32_t def_min(int pnum) { return Db_text(1, pnum); }
int32_t def_max(int pnum) { return Db_text(2, pnum); }

// The display settings are all base units: no value is converted.
bool base_units() {
  return Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3 && Db_getval(syst_mmiunits_lite) == 20;
}

// The float element in display units with the definition's limits, at the selection s.
int display_value(Line_record* line, int pnum, const Sel& s) {
  switch (s.shape) {
    case SH_CONTEXT:
      return s.a ? Line_get_display_value(line, pnum, s.a, LDIMLIST, s.ctx, s.b)
                 : Line_get_display_value(line, pnum, LDIMLIST, s.ctx, s.b);
    case SH_PLAIN: return Db_call_words(pnum, {s.a, s.b}, [&](auto... w) { return Line_get_display_value(line, pnum, w...); });
    case SH_DIMLIST:
      return s.a ? Line_get_display_value(line, pnum, s.a, DIMLIST, s.ctx) : Line_get_display_value(line, pnum, DIMLIST, s.ctx);
    case SH_FLAT: return Line_get_display_value(line, pnum, BPINDEX, s.a, 1);
    case SH_INDEX: return Line_get_display_value(line, pnum, s.a);
    case SH_THREE: return Line_get_display_value(line, pnum, s.a, s.b, s.c);
  }
  return PNUM;
}

// The element by its storage class: float, text, record field or integer. The flat form (the
// context point reads) sets only the lower limit of an integer.
int fetch(Line_record* line, const Sel& s, bool flat = false) {
  const int pnum = line->pnum;
  switch (base_kind(pnum)) {
    case BK_FLOAT: return display_value(line, pnum, s);
    case BK_TEXT: {
      char text[DB_MAX_ELEM_SIZE + 1] = "";
      int rc = values_read(5, text, pnum, s);
      Copy_text(line->format_text, text, sizeof line->format_text - 1);
      line->type = 0;
      return rc;
    }
    case BK_ARRAY: return -1;
    case -1: return PNUM;
    default: {
      int32_t v = 0;
      int rc = values_read(4, &v, pnum, s);
      if (rc == AOK) line->ival = v;
      line->type = 256;
      if (flat) {
        line->min = def_min(pnum) < 0 ? INT32_MIN : 0;
      } else {
        line->min = def_min(pnum);
        line->max = def_max(pnum);
      }
      return rc;
    }
  }
}

// The sign limit of a work-list read: the lowest value of the form when the definition allows
// negative values, else 0.
int32_t sign_limit(int pnum, bool real) { return def_min(pnum) < 0 ? (real ? -32768 : INT32_MIN) : 0; }

// Reads a work-list element by its storage class as step 5 of the value functions: floats through
// the display conversion unless raw, integers with the sign limit.
void worklist_read(Line_record* line, const Sel& s, bool raw_float) {
  const int pnum = line->pnum;
  if (base_kind(pnum) == BK_FLOAT) {
    if (raw_float) {
      line->fval = Db_getfval(pnum, s.a);
      line->type = 512;
    } else {
      display_value(line, pnum, s);
    }
  } else {
    fetch(line, s);
    line->min = sign_limit(pnum, false);
  }
}

int32_t list_count_value() {
  int32_t n = Db_getval(list_count);
  return Db_last_status == AOK ? n : 0;
}

int phrase_of_unit_item(int kind) {
  int item = kind;
  if (kind == 1) item = Db_getval(syst_mmiunits_pres) != 1 ? 2 : 1;
  else if (kind == 3 || kind == 15) item = Db_getval(syst_mmiunits_temp) != 3 ? 4 : kind;
  else if (kind == 20) item = Db_getval(syst_mmiunits_lite) != 20 ? 25 : 20;
  return item;
}
}  // namespace

// The float element in display units with the definition's limits (tenths; lowered by 32.0 degrees
// for a Fahrenheit temperature shown in Celsius). The selection words after pnum go unchanged to the
// read of the value and to the read of its value type.
int (Line_get_display_value)(Line_record* line, int pnum, ...) {
  va_list ap, units_ap;
  va_start(ap, pnum);
  va_copy(units_ap, ap);
  Db_word work[DB_WORK_WORDS];
  float f = 0.0f;
  const int rc = Db_get_core(OP_Db_getf, 2, &f, pnum, &ap, work);
  va_end(ap);
  if (rc == AOK) line->fval = f;
  line->min = def_min(pnum);
  line->max = def_max(pnum);
  if (!base_units()) {
    int vtype = 0;
    Db_argsrc src;
    Db_argsrc_init(&src, &units_ap, work);
    Db_get_units_src(&vtype, pnum, &src);
    line->fval = Unit_cnvrt_out_f(line->fval, vtype);
    if (vtype == DT_F2DEGF && Db_getval(syst_mmiunits_temp) == 4) {
      line->min -= 320;
      line->max -= 320;
    }
  }
  va_end(units_ap);
  line->type = 512;
  return rc;
}

void Line_unit_text(Line_record* line) {
  if (line->unit_kind == 0) return;
  Copy_text(line->units, Get_list_phrase(LIS_UNITS, phrase_of_unit_item(line->unit_kind)), sizeof line->units - 1);
}

void Line_fetch_value(Line_record* line) {
  if (base_kind(line->pnum) == BK_ARRAY) {
    Line_fetch_array_field(line);
    return;
  }
  fetch(line, context_sel(line));
}

void Line_fetch_value_at(Line_record* line) { fetch(line, {SH_PLAIN, line->bnum, line->over, 0, line->context}); }

void Line_fetch_array_field(Line_record* line) {
  uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
  values_read(6, rec, line->pnum, {SH_DIMLIST, line->bnum, 0, 0, line->context});
  const Arr_desc* d = Db_arr_fields(line->pnum);
  if (d && d->nflds > 0 && line->over >= 1 && line->over <= d->nflds) {
    const Arr_fld* f = &d->flds[line->over - 1];
    if (f->vtype == DT_FLOAT2 || f->bkind == 2) {
      line->fval = Unit_cnvrt_out(Get_arr_fld_fval(rec, f), f->vtype);
      line->type = 512;
      line->min = -32768;
    } else if (f->bkind == 5) {
      char text[DB_MAX_ELEM_SIZE + 1] = "";
      Arr_fld_to_text(text, sizeof text, rec, f);
      Copy_text(line->format_text, text, sizeof line->format_text - 1);
      line->type = 0;
    } else {
      line->ival = Get_arr_fld_val(rec, f);
      line->type = 256;
      line->min = f->bkind == 0 || f->bkind == 1 ? 0 : INT32_MIN;
    }
    return;
  }
  line->ival = 0;
  line->type = 256;
  line->min = 0;
}

void Line_fetch_scaled(Line_record* line) {
  Line_fetch_value(line);
  Line_unit_text(line);
}

void Line_fetch_scaled_at(Line_record* line) {
  Line_fetch_value_at(line);
  Line_unit_text(line);
}

void Line_fetch_max_width(Line_record* line) {
  Line_fetch_value(line);
  line->max = line->width;
}

void Line_fetch_first_index(Line_record* line) {
  uint16_t over = line->over;
  line->over = 0;
  Line_fetch_value(line);
  line->over = over;
}

void Line_fetch_scaled_first_index(Line_record* line) {
  Line_fetch_first_index(line);
  Line_unit_text(line);
}

void Line_fetch_point_list_entry(Line_record* line) {
  const int pnum = line->pnum;
  const bool real = base_kind(pnum) == BK_FLOAT;
  int32_t count = Db_getval(list_mmi_bp, 1);
  if (Db_last_status != AOK) count = 0;
  if (line->over <= count) {
    int32_t n = Db_getval(list_mmi_bp, int(line->over) + 1);
    if (Db_last_status != AOK) n = 0;
    Sel s{SH_FLAT, int(n), 0, 0, line->context};
    if (real) {
      display_value(line, pnum, s);
    } else {
      fetch(line, s);
      line->min = sign_limit(pnum, false);
      line->max = INT32_MAX;
    }
    return;
  }
  if (real) {
    line->fval = 0;
    line->type = 512;
  } else {
    line->ival = 0;
    line->type = 256;
  }
  line->min = sign_limit(pnum, real);
}

void Line_fetch_worklist_point(Line_record* line) {
  const int pnum = line->pnum;
  line->min = sign_limit(pnum, base_kind(pnum) == BK_FLOAT);
  line->max = def_max(pnum);
  if (line->over >= 1 && line->over - 1 < list_count_value()) {
    int32_t n = Db_getval(list_bpindex, int(line->over));
    if (Db_last_status != AOK) n = 0;
    worklist_read(line, {SH_FLAT, int(n), 0, 0, line->context}, false);
    return;
  }
  if (base_kind(pnum) == BK_FLOAT) {
    line->fval = 0;
    line->type = 512;
  } else if (base_kind(pnum) == BK_TEXT) {
    line->format_text[0] = '\0';
    line->type = 0;
  } else {
    line->ival = 0;
    line->type = 256;
  }
}

void Line_fetch_work_list_index(Line_record* line) {
  const int pnum = line->pnum;
  line->min = sign_limit(pnum, base_kind(pnum) == BK_FLOAT);
  line->max = def_max(pnum);
  if (line->over <= list_count_value()) {
    worklist_read(line, {SH_INDEX, line->over, 0, 0, line->context}, true);
    line->min = sign_limit(pnum, base_kind(pnum) == BK_FLOAT);
    line->max = def_max(pnum);
    return;
  }
  if (base_kind(pnum) == BK_FLOAT) {
    line->fval = 0;
    line->type = 512;
  } else {
    line->ival = 0;
    line->type = 256;
  }
}

void Line_fetch_work_list_args(Line_record* line) {
  if (!(line->over >= 1 && line->over - 1 < list_count_value())) return;
  const int pnum = line->pnum;
  line->min = sign_limit(pnum, base_kind(pnum) == BK_FLOAT);
  line->max = def_max(pnum);
  const int e = line->over;
  int a1 = Db_getval(list_arg1, e), a2 = Db_getval(list_arg2, e), a3 = Db_getval(list_arg3, e);
  worklist_read(line, {SH_THREE, a1, a2, a3, line->context}, false);
  if (pnum == almn_anlg_sensor_fail_act && base_kind(pnum) != BK_FLOAT) {
    line->min = 1;
    line->max = 8;
  }
}

void Line_fetch_context_point(Line_record* line) {
  int n = line->context ? int(line->context[DK_BPIDX]) : 0;
  fetch(line, {SH_FLAT, n, 0, 0, line->context}, true);
}

void Line_fetch_context_point_index(Line_record* line) {
  int n = line->context ? int(line->context[DK_BPIDX]) : 0;
  fetch(line, {SH_INDEX, n, 0, 0, line->context}, true);
}

void Line_fetch_rounded(Line_record* line) {
  display_value(line, line->pnum, context_sel(line));
  line->type = 256;
  line->ival = int32_t(std::lround(line->fval));
  line->min = int32_t(std::lround(line->min / 10.0));
  line->max = int32_t(std::lround(line->max / 10.0));
  if (line->unit_kind != 0)
    Copy_text(line->units, Get_list_phrase(LIS_UNITS, Db_getval(syst_mmiunits_temp) == 3 ? 3 : 4),
              sizeof line->units - 1);
}

void Line_get_raw_limits(Line_record* line) {
  const Sel s{SH_CONTEXT, 0, line->over, 0, line->context};
  float f = 0.0f;
  if (values_read(2, &f, line->pnum, s) == AOK) line->fval = f;
  line->type = 512;
  line->min = -32768;
  line->max = 32767;
  int32_t u = 0;
  if (line->bnum) values_read(4, &u, line->bnum, s);
  if (u == 6) {
    line->type = 256;
    line->min = 0;
    line->ival = int32_t((line->fval + (line->fval < 0 ? -0.05 : 0.05)) * 10);
    return;
  }
  if (Db_getval(syst_mmiunits_pres) == 1 && Db_getval(syst_mmiunits_temp) == 3 && Db_getval(syst_mmiunits_lite) == 5)
    return;
  int vtype = u == 1 || u == 2 ? DT_F2PSI : u == 3 || u == 4 ? DT_F2DEGF : u == 20 || u == 25 ? DT_F2FC : -1;
  if (vtype >= 0) line->fval = Unit_cnvrt_out_f(line->fval, vtype);
}

// ---- Values, labels and texts of the time, system and alarm routing screens -----------------------------
// The network address rows read their element like any other line.
void Line_fetch_network_address(Line_record* line) { Line_fetch_value(line); }

// The language of a language slot (bnum 1..5: the bnum-th enabled language), or of the request
// (the display language outside a request); with pnum 0 the language itself, else pnum's element of
// that language.
void Line_fetch_language(Line_record* line) {
  int p;
  if (line->bnum != 0) {
    uint8_t flags[LANG_COUNT] = {};
    for (int l = 0; l < LANG_COUNT; ++l) flags[l] = uint8_t(Db_getval(syst_lang_enabl, l + 1));
    p = Language_at(line->bnum - 1, flags, 1, 0);
  } else if (Xml_request_flag) {
    if (Check_language(Xml_language) != Xml_language) Xml_language = 0;
    p = Xml_language;
  } else {
    if (Check_language(Mmi_display_language) != Mmi_display_language) Mmi_display_language = 0;
    p = Mmi_display_language;
  }
  if (line->pnum == 0) {
    // A language slot may also be left empty (the blank entry after the languages).
    line->ival = p;
    line->max = line->bnum != 0 ? LANG_NONE : LANG_COUNT - 1;
  } else {
    line->ival = 0;
    if (p < LANG_COUNT) {
      int32_t v = Db_getval(line->pnum, LDIMLIST, line->context, p + 1);
      if (Db_last_status == AOK) line->ival = v;
    }
    line->max = def_max(line->pnum);
  }
  line->min = 0;
  line->type = 256;
}

// The number of the eight holidays that are configured (the count the "Number of holidays" line
// writes back as the first n).
void Line_count_holidays(Line_record* line) {
  int n = 0;
  for (int h = 1; h <= 8; ++h) n += Db_getval(syst_hol_config, h) != 0;
  line->ival = n;
  line->min = 0;
  line->max = 8;
  line->type = 256;
}

// The controller's date and time: seconds since 1970 and the text of layout 17.
void Line_current_date_time(Line_record* line) {
  line->ival = Db_getval(syst_current_tot_sec);
  line->type = 256;
  Clock_rec rec;
  std::memset(&rec, 0, sizeof rec);
  Secs_to_clock(&rec, uint32_t(line->ival));
  char text[FORMAT_DATE_TIME_MAX];
  Format_date_time(text, &rec, 17, Db_getval(syst_mmiunits_date), Db_getval(syst_mmiunits_time));
  Copy_text(line->format_text, text, sizeof line->format_text - 1);
}

void Channel_name_text(char* out, int channel) {
  out[0] = '\0';
  if (channel >= 1 && channel <= 10) std::snprintf(out, Xml_text_max, "%s %c", Get_phrase(FPH_Relay), 'A' + channel - 1);
  else if (channel == 11) Copy_text(out, Get_phrase(FPH_Front_LED), Xml_text_max - 1);
  else if (channel == 12) Copy_text(out, Get_phrase(FPH_Buzzer), Xml_text_max - 1);
  else if (channel >= 13 && channel <= 15) std::snprintf(out, Xml_text_max, "%s %d", Get_phrase(FPH_Phone), channel - 12);
  else if (channel >= 16 && channel <= 19) std::snprintf(out, Xml_text_max, "%s %d", Get_phrase(FPH_Network), channel - 15);
  else if (channel == 20) Copy_text(out, Get_phrase(FPH_Printer), Xml_text_max - 1);
  else if (channel == 21) Copy_text(out, Get_phrase(FPH_Int_relay), Xml_text_max - 1);
}

// The usage line of the alarm routing screen: the usage text of output channels 1..12; for the
// phone, network, printer and internal relay channels the connection's name, or the channel's name
// when it has none.
void Format_alarm_route_usage(Line_record* line) {
  int n = line->over ? line->over : (line->context ? int(line->context[DK_AACMP]) : 0);
  char text[Xml_text_max] = "";
  if (n <= 12) {
    if (n >= 1) Db_gets(text, acfg_action_use, n);
  } else {
    Db_gets(text, comm_phone_name, n - 12);
    if (text[0] == '\0' && n >= 13) Channel_name_text(text, n);
  }
  line->type = 0;
  Copy_text(line->format_text, text, sizeof line->format_text - 1);
}

// Labels.
void Label_phrase_number(Line_record* line) {
  Format_phrase(line->format_text, int(sizeof line->format_text), line->dom, Mmi_display_language, int(line->over));
}

namespace {
void day_label(Line_record* line, uint16_t phrase, const char* gap) {
  static constexpr uint16_t weekdays[7] = {2317, 3667, 3863, 3621, 1562, 3149, 3517};  // Monday first
  const char* day = line->over >= 1 && line->over <= 7 ? Get_phrase(weekdays[line->over - 1]) : "";
  std::snprintf(line->format_text, sizeof line->format_text, "%s%s%s", Get_phrase(phrase), gap, day);
}
}  // namespace

void Label_open_day(Line_record* line) { day_label(line, FPH_Open_2679, "  "); }
void Label_close_day(Line_record* line) { day_label(line, FPH_Close_669, " "); }

void Label_language_slot(Line_record* line) {
  uint8_t flags[LANG_COUNT] = {};
  for (int l = 0; l < LANG_COUNT; ++l) flags[l] = uint8_t(Db_getval(syst_lang_enabl, l + 1));
  int lang = Language_at(line->bnum - 1, flags, 1, 0);
  int32_t error = 0;
  if (lang < LANG_COUNT) {
    error = Db_call_words(syst_lang_error, {lang + 1}, [&](auto... w_) { return Db_getval(syst_lang_error, w_...); });
    if (Db_last_status != AOK) error = 0;
  }
  if (error != 0)
    std::snprintf(line->format_text, sizeof line->format_text, "%s %d (%s=%d)", Get_phrase(FPH_Enabled),
                  int(line->bnum), Get_phrase(FPH_Error_1373), int(error));
  else
    std::snprintf(line->format_text, sizeof line->format_text, "%s %d", Get_phrase(FPH_Enabled), int(line->bnum));
}
