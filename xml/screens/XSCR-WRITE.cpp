// The write door of the configuration screens: one line's write (its value checked against what
// the line can show, its enter function run as the writer of one door write, one audit record),
// the stores every screen writes through, and the outcome an enter function reports.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
// The line write in progress: its user (the stores' writes are made under it) and the first store
// that failed or was held back while its enter function ran.
struct Open_write {
  bool open = false;
  Audit_by by{};
  int failed = AOK;
  Write_hold hold{};
};
Open_write open_write;

const char* store_name(int op) {
  switch (op) {
    case OP_Gl_putval: return "Scr_putval";
    case OP_Gl_putfval: return "Scr_putfval";
    case OP_Gl_puts: return "Scr_puts";
    case OP_Gl_puta: return "Scr_puta";
    case OP_Gl_putb: return "Scr_putb";
    case OP_Db_putval: return "Scr_local_putval";
    case OP_Db_putfval: return "Scr_local_putfval";
    default: return "Scr_store";
  }
}
}  // namespace

// ---- Stores --------------------------------------------------------------------------------------------
int Scr_store(int op, int form, const void* value, int pnum, int count, const Db_word* words, const char* file,
              int line) {
#ifdef DB_CHECK_WORDS
  Db_check_address_words(store_name(op), file, line, pnum, count, words);
#else
  (void)file;
  (void)line;
  (void)store_name;
#endif
  Write_req w;
  if (count < 0 || count > int(sizeof w.elem.words / sizeof w.elem.words[0])) {
    Debug_printf("Screen write of %d: %d address words\n", pnum, count);
    return DIM;
  }
  w.elem.pnum = pnum;
  w.elem.count = count;
  for (int i = 0; i < count; ++i) w.elem.words[i] = words[i];
  w.form = form;
  w.value = value;
  w.op = op;
  w.by = open_write.open ? open_write.by : Audit_by{0, 0, ORIGIN_NETWORK};
  Write_hold hold;
  w.hold = &hold;
  const int rc = Write_value(w);
  if (open_write.open && rc != AOK && rc != AOKDON && open_write.failed == AOK) {
    open_write.failed = rc;
    if (rc == WRITE_HELD) open_write.hold = hold;
  }
  return rc;
}

double Scr_display_to_stored(double value, int pnum, int count, const Db_word* words) {
  Db_word work[DB_WORK_WORDS] = {};
  for (int i = 0; i < count && i < DB_WORK_WORDS; ++i) work[i] = words[i];
  return Display_float_stored(value, pnum, work);
}

void Scr_put_digi_if_auto(int value, int point) {
  const int32_t status = Db_getval(digi_override_status, BPINDEX, point);
  if (Db_last_status != AOK || status == 2 || status == 4 || status == 5) return;
  Scr_putb(value, digi_current_value, BPINDEX, point);
}

// ---- Outcome of the line being written ------------------------------------------------------------------
void Line_set_result(Line_record* line, int rc) {
  if (line && line->out) line->out->result = rc == AOK || rc == AOKDON ? 0 : rc;
}
int32_t Line_result(const Line_record* line) { return line && line->out ? line->out->result : 0; }
void Line_set_notice(Line_record* line, int kind, const char* text) {
  if (!line || !line->out) return;
  line->out->notice = kind;
  Copy_text(line->out->message, text ? text : "", int(sizeof line->out->message) - 1);
}
void Line_set_note(Line_record* line, const char* text) {
  if (line && line->out) Copy_text(line->out->note, text ? text : "", int(sizeof line->out->note) - 1);
}

void Line_record_notice(Line_record* line, unsigned phrase, const char* arg) {
  if (!Line_by_web(line)) {
    Show_notice(phrase, arg, "");
    return;
  }
  // Over the web the notice goes into the line's one record; the diagnostic line is the one a
  // notice always gives.
  Debug_printf("Notice %u (user %d-%d): %s\n", phrase, open_write.by.level, open_write.by.account, arg ? arg : "");
  char text[2 * AUDIT_LINE_WIDTH + 1];
  Format_phrase(text, sizeof text, phrase, Mmi_display_language, arg ? arg : "");
  Line_set_note(line, text);
}

// ---- What a line can show --------------------------------------------------------------------------------
namespace {
constexpr int Class_text = 0, Class_integer = 256, Class_decimal = 512;
int value_class(const Line_record& l) { return l.type & ~0xFF; }
bool limited(int32_t v) { return v != INT32_MIN && v != INT32_MAX; }

// The times of day that close a schedule's period: 24:00 is the end of the day there (the closing
// times of the building and of the holidays and the calling windows end at 23:59, midnight is their
// 00:00).
constexpr uint16_t period_ends[] = {gsp_sched_offtime,    lite_sched_offtime,   lite_nsb_sched_offtime,
                                    lite_failsafe_sched_offtime, hvcl_nsetbk_off_time, hvht_nsetbk_off_time,
                                    hvdh_nsetbk_off_time};
bool ends_period(int pnum) {
  for (uint16_t p : period_ends)
    if (p == pnum) return true;
  return false;
}
// A time-of-day line (token 9 of width up to 8) holds hours x 100 + minutes.
bool time_of_day_line(const Line_record& l) { return l.token == 9 && l.width <= Scr_time_of_day; }
int32_t last_time_of_day(const Line_record& l) { return ends_period(l.pnum) ? 2400 : 2359; }
bool valid_time_of_day(const Line_record& l, int32_t v) {
  if (v < 0 || v > last_time_of_day(l)) return false;
  return v % 100 < 60;
}
// An offset line (token 10: the time zone, relative schedule times) holds signed hours x 100 +
// minutes, whole minutes 0 to 59.
bool valid_offset(const Line_record& l, int32_t v) {
  const int32_t a = v < 0 ? -v : v;
  if (a % 100 >= 60 || a > 2400) return false;
  return (!limited(l.min) || v >= l.min) && (!limited(l.max) || v <= l.max);
}

// The choice values the line offers (as read_list sends them in datavalue); false when the line
// offers no list to judge by.
bool offered_choice(const Line_record& built, int32_t v, bool* judged) {
  static Phrase_list_item item;
  std::memset(&item, 0, sizeof item);
  Line_record copy = built;
  copy.out = nullptr;
  *judged = Build_phrase_list_items(1, &copy, copy.context, &item) == 1;
  if (!*judged) return true;
  for (int k = 0; k < item.count && k < Scr_choices_max; ++k) {
    const int value = item.mapped && item.first + k < Scr_choices_max ? item.values[item.first + k] : item.first + k;
    if (value == v) return true;
  }
  return false;
}

// A whole decimal number of the text (blanks around it allowed); false for anything else.
bool whole_decimal(const char* text, double* out) {
  if (!text) return false;
  while (*text == ' ') ++text;
  if (!*text) return false;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  while (end && *end == ' ') ++end;
  if (!end || *end || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

void phrase_text(unsigned phrase, char* out, int size) { Xml_phrase_text(int(phrase), out, size - 1); }

// The bytes a text line's parameter stores (its element less the terminator); -1 when the line's
// parameter is no text.
int text_room(const Line_record& l) {
  const Parm_def* d = Db_parm_def(l.pnum);
  return d && d->base_kind == BK_TEXT ? d->elem_size - 1 : -1;
}
// The bytes of a text as the store keeps it: trailing blanks of a text longer than one character
// are not stored.
int stored_length(const char* text) {
  int n = int(std::strlen(text));
  if (n > 1)
    while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}
// Why a text is refused as longer than its line's parameter stores: the range error with the
// bytes it stores.
void text_room_text(const Line_record& l, char* out, int size) {
  char error[Xml_text_max], max[Xml_text_max];
  phrase_text(MPH_Error_Out_of_the_configured_ra, error, int(sizeof error));
  phrase_text(FPH_Max, max, int(sizeof max));
  // A phrase too long for the message is cut there (snprintf ends it in any case).
  if (std::snprintf(out, size_t(size), "%s %s %d", error, max, text_room(l)) >= size) out[size - 1] = 0;
}

// The value fields of the line from the request, and the check of them. False with the reason in
// out when the line cannot show the value.
bool take_value(Scr_line_request* req, Line_outcome* out) {
  Line_record& l = req->line;
  const Line_record built = l;
  Copy_text(l.value, req->value, int(sizeof l.value) - 1);
  Copy_text(l.format_text, req->value, int(sizeof l.format_text) - 1);
  l.ival = req->ival_set && req->ival_ok ? req->ival : 0;
  l.fval = req->fval_set && req->fval_ok ? req->fval : 0.0;
  const int cls = value_class(l);
  // The number the line takes must be sent whole: ival for an integer line and the choice, time and
  // mask lines, fval for a decimal line.
  const bool takes_ival = cls == Class_integer || (l.token >= 4 && l.token != 7 && l.token != 13);
  bool ok = true;
  if (takes_ival && req->ival_set && !req->ival_ok) ok = false;
  if (cls == Class_decimal && req->fval_set && !req->fval_ok) ok = false;
  if (ok && cls == Class_decimal && !req->fval_set) {
    // A decimal line written without fval takes the value text, read whole.
    double v = 0;
    ok = whole_decimal(req->value, &v);
    if (ok) l.fval = v;
  }
  // An integer line needs its ival (a decimal sent in fval would store 0).
  if (ok && cls == Class_integer && l.token != 0 && !req->ival_set) ok = false;
  if (ok && cls == Class_integer && l.token != 0 && (limited(l.min) || limited(l.max)))
    ok = (!limited(l.min) || l.ival >= l.min) && (!limited(l.max) || l.ival <= l.max);
  if (ok && req->ival_set && req->ival_ok && takes_ival) {
    switch (l.token) {
      case 4:
      case 5: {
        bool judged = false;
        ok = offered_choice(built, l.ival, &judged);
        break;
      }
      case 9: ok = !time_of_day_line(l) || valid_time_of_day(l, l.ival); break;
      case 10: ok = valid_offset(l, l.ival); break;
      case 11: ok = l.width < 1 || l.width > 30 || (l.ival >= 0 && l.ival < (int32_t(1) << l.width)); break;
      default: break;
    }
  }
  if (!ok) {
    out->result = VAL;
    out->notice = Scr_notice_refused;
    Scr_range_text(&l, out->message, int(sizeof out->message));
    return false;
  }
  // A text takes no more bytes than its parameter stores (a multi-byte character counting as the
  // bytes it is stored in): the store would cut a longer one.
  if (cls == Class_text && text_room(l) >= 0 && stored_length(req->value) > text_room(l)) {
    out->result = VAL;
    out->notice = Scr_notice_refused;
    text_room_text(l, out->message, int(sizeof out->message));
    return false;
  }
  return true;
}

// The kind of the board-point number parameter pnum (its point-number list), -1 for another.
int point_number_kind(int pnum) {
  for (int k = 0; k < NUM_BP_KINDS; ++k)
    if (Bp_kind[k].pnum[0] == pnum) return k;
  return -1;
}

// The reason of a refusal the enter function left without one, in the system's words.
void explain_refusal(const Line_record& l, Line_outcome* out) {
  if (out->notice) return;
  if (open_write.failed == WRITE_HELD && open_write.hold.phrase) {
    char first[Xml_text_max], second[Xml_text_max];
    phrase_text(open_write.hold.phrase, first, int(sizeof first));
    if (open_write.hold.detail) {
      phrase_text(open_write.hold.detail, second, int(sizeof second));
      std::snprintf(out->message, sizeof out->message, "%.90s: %.90s", first, second);
    } else {
      std::snprintf(out->message, sizeof out->message, "%.190s", first);
    }
    out->notice = Scr_notice_refused;
    return;
  }
  if (out->result == VAL) {
    // An address another point holds (or whose point digits its board does not take): explained as
    // the panel explains it, in the same words.
    const int kind = point_number_kind(l.pnum);
    if (kind >= 0 && value_class(l) == Class_integer) {
      char text[sizeof out->message];
      const bool told = Bp_refusal_text(text, int(sizeof text), kind, uint32_t(l.ival)) != 0;
      if (told) {
        out->result = Scr_result_in_use;
        out->notice = Scr_notice_refused;
        Copy_text(out->message, text, int(sizeof out->message) - 1);
        return;
      }
    }
    out->notice = Scr_notice_refused;
    Scr_range_text(&l, out->message, int(sizeof out->message));
  }
}

// The writer of a line's door write: the enter function, then the outcome it leaves.
struct Line_write {
  Scr_line_request* req;
  Line_outcome* out;
  char title[300 + Xml_text_max];
  char now[300];
  char change[700];
};
int run_enter_function(void* ctx) {
  Line_write& lw = *static_cast<Line_write*>(ctx);
  Line_record& l = lw.req->line;
  if (Scr_run_enter(Scr_enter_function(lw.req->enterfunc), &l, lw.out) != 0) return lw.out->result;
  // The record's texts, once the value is written (the title may name what the write renamed).
  lw.title[0] = lw.now[0] = '\0';
  if (lw.req->texts) lw.req->texts(lw.req->ctx, lw.title, lw.now);
  lw.change[0] = '\0';
  if (!Scr_secret_parameter(l.pnum) && l.pnum != syst_auth_cs_level_bits && (lw.req->value[0] || lw.now[0]))
    std::snprintf(lw.change, sizeof lw.change, "%.299s -> %.299s", lw.req->value, lw.now);
  return AOK;
}
}  // namespace

void Scr_range_text(const Line_record* line, char* out, int size) {
  char error[Xml_text_max];
  phrase_text(MPH_Error_Out_of_the_configured_ra, error, int(sizeof error));
  const Line_record& l = *line;
  char lo[60] = "", hi[60] = "";
  if (time_of_day_line(l)) {
    Line_record t = l;
    t.ival = 0;
    Format_line_value(&t);
    Copy_text(lo, t.format_text, int(sizeof lo) - 1);
    t.ival = last_time_of_day(l);
    Format_line_value(&t);
    Copy_text(hi, t.format_text, int(sizeof hi) - 1);
  } else if (l.token == 10) {
    Line_record t = l;
    t.ival = limited(l.min) ? l.min : -2400;
    Format_line_value(&t);
    Copy_text(lo, t.format_text, int(sizeof lo) - 1);
    t.ival = limited(l.max) ? l.max : 2400;
    Format_line_value(&t);
    Copy_text(hi, t.format_text, int(sizeof hi) - 1);
  } else if (l.token != 4 && l.token != 5 && (limited(l.min) || limited(l.max))) {
    // Decimal lines keep their limits in tenths. A line limited on one side is named with both:
    // the other is the end of the range its value is kept in (a parameter's limit may be that end).
    const bool tenths = value_class(l) == Class_decimal;
    auto text = [&](int32_t v, char* t) {
      if (tenths) std::snprintf(t, 60, "%.1f", v / 10.0);
      else std::snprintf(t, 60, "%d", int(v));
    };
    text(l.min, lo);
    text(l.max, hi);
  }
  if (!lo[0] && !hi[0]) {
    std::snprintf(out, size_t(size), "%s", error);
    return;
  }
  char min[Xml_text_max], max[Xml_text_max];
  phrase_text(FPH_Min, min, int(sizeof min));
  phrase_text(FPH_Max, max, int(sizeof max));
  int n = std::snprintf(out, size_t(size), "%s", error);
  if (lo[0] && n < size) n += std::snprintf(out + n, size_t(size - n), " %s %s", min, lo);
  if (hi[0] && n < size) std::snprintf(out + n, size_t(size - n), " %s %s", max, hi);
}

int32_t Scr_run_enter(Scr_line_fn fn, Line_record* line, Line_outcome* out) {
  Line_outcome local;
  if (!out) out = &local;
  *out = Line_outcome{};
  Line_outcome* const kept_out = line->out;
  line->out = out;
  const Open_write kept = open_write;
  open_write.open = true;
  open_write.failed = AOK;
  open_write.hold = Write_hold{};
  if (!kept.open) open_write.by = Audit_by{0, 0, ORIGIN_NETWORK};
  if (fn) fn(line);
  else out->result = TYPE;
  // A store the database refused or a guard held back fails the write even when the enter
  // function did not look at it: a failure never answers success.
  if (out->result == 0 && open_write.failed != AOK) out->result = open_write.failed;
  if (out->result != 0) explain_refusal(*line, out);
  open_write = kept;
  line->out = kept_out;
  return out->result;
}

int32_t Scr_write_line(Scr_line_request* req, Line_outcome* out) {
  *out = Line_outcome{};
  Line_record& l = req->line;
  l.out = out;
  const Scr_line_fn enter = Scr_enter_function(req->enterfunc);
  if (!enter) {
    out->result = TYPE;
    return out->result;
  }
  if (!take_value(req, out)) return out->result;
  static Line_write lw;
  std::memset(&lw, 0, sizeof lw);
  lw.req = req;
  lw.out = out;
  Write_req w;
  w.elem.pnum = l.pnum;
  w.by = req->by;
  w.writer = run_enter_function;
  w.ctx = &lw;
  w.record = RECORD_LINES;
  int n = 0;
  w.lines[n++] = lw.title;
  for (const char* a : req->audit)
    if (a && a[0]) w.lines[n++] = a;
  w.lines[n++] = out->note;  // filled by the enter function, when it leaves a note
  w.lines[n++] = lw.change;
  const Open_write kept = open_write;
  open_write.open = true;
  open_write.by = req->by;
  const int rc = Write_value(w);
  open_write = kept;
  if (rc != AOK && out->result == 0) out->result = rc;
  l.out = nullptr;
  return out->result;
}
