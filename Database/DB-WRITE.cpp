// DB-WRITE.cpp -- the one door for a value written on behalf of a user (see Database/DB-WRITE.h):
// the right checked, the write through the engine, the audit record under the request's user and
// origin.
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"

Write_elem (Write_elem_dims)(int pnum, const int32_t* dims) {
  Write_elem e;
  e.pnum = pnum;
  if (dims) {
    e.words[0] = DIMLIST;
    e.words[1] = reinterpret_cast<Db_word>(dims);
    e.count = 2;
  }
  return e;
}

Write_elem (Write_elem_point)(int pnum, int point, int more, int i1, int i2) {
  Write_elem e;
  e.pnum = pnum;
  e.words[0] = BPINDEX;
  e.words[1] = point;
  e.words[2] = i1;
  e.words[3] = i2;
  e.count = 2 + (more < 0 ? 0 : more > 2 ? 2 : more);
  return e;
}

Write_elem (Write_elem_indexes)(int pnum, int n, int i1, int i2, int i3) {
  Write_elem e;
  e.pnum = pnum;
  e.words[0] = i1;
  e.words[1] = i2;
  e.words[2] = i3;
  e.count = n < 0 ? 0 : n > 3 ? 3 : n;
  return e;
}

Write_elem Write_elem_words(int pnum, const Db_word* words) {
  Write_elem e;
  e.pnum = pnum;
  e.list = words;
  return e;
}

namespace {
// ---- Guards -----------------------------------------------------------------------------------------
// The element's address words as an engine's prepared address (the words after them 0).
void prepared(Db_word* work, int count, const Db_word* words) {
  std::memset(work, 0, sizeof(Db_word) * DB_WORK_WORDS);
  for (int i = 0; i < count && i < DB_WORK_WORDS; i++) work[i] = words[i];
}
// A number parameter at the element's address; false when it cannot be read.
bool read_at(int pnum, int count, const Db_word* words, double* out) {
  Db_word work[DB_WORK_WORDS];
  prepared(work, count, words);
  float v = 0;
  if (Db_get_core(OP_Db_getfval, 2, &v, pnum, nullptr, work) != AOK) return false;
  *out = v;
  return true;
}

// The load-shed settings: each with the shed level that must be set for it (0: the level itself).
struct Shed_setting {
  int pnum, level;
};
constexpr Shed_setting shed_settings[] = {
    {hvac_shed_level, 0},          {hvac_shed_estimate, hvac_shed_level},   {hvac_lshd_dly_start, hvac_shed_level},
    {lite_shed_level, 0},          {lite_shed_estimate, lite_shed_level},   {lite_lshd_dly_start, lite_shed_level},
    {mis_ro_shed_level, 0},        {mis_ro_shed_estimate, mis_ro_shed_level}, {mis_ro_lshd_dly_start, mis_ro_shed_level},
};

// The cut-in and cut-out limits that may not cross: the limit written, its partner, whether a value
// at or below the partner is refused (else one at or above) and the reason.
struct Limit_pair {
  int edited, other;
  bool below;
  uint16_t phrase;
};
constexpr Limit_pair limit_pairs[] = {
    {rfct_leak_shutd_cutin, rfct_leak_shutd_cutout, false, FPH_Invalid_Greater_than_cutout},
    {rfct_leak_shutd_cutout, rfct_leak_shutd_cutin, true, FPH_Invalid_Less_than_cutin},
    {rfct_leak_horn_cutin, rfct_leak_horn_cutout, true, FPH_Invalid_Less_than_cutout},
    {rfct_leak_horn_cutout, rfct_leak_horn_cutin, false, FPH_Invalid_Greater_than_cutin},
    {rfct_leak_strobe_cutin, rfct_leak_strobe_cutout, true, FPH_Invalid_Less_than_cutout},
    {rfct_leak_strobe_cutout, rfct_leak_strobe_cutin, false, FPH_Invalid_Greater_than_cutin},
    {glob_leak_alarm_cutin, glob_leak_alarm_cutout, true, FPH_Invalid_Less_than_cutout},
    {glob_leak_alarm_cutout, glob_leak_alarm_cutin, false, FPH_Invalid_Greater_than_cutin},
    {glob_leak_shunt_cutin, glob_leak_shunt_cutout, true, FPH_Invalid_Less_than_cutout},
    {glob_leak_shunt_cutout, glob_leak_shunt_cutin, false, FPH_Invalid_Greater_than_cutin},
};

// The image's self-description: its rows' addresses, count, numbers, sizes and kinds, the row
// pointers of each-row parameters and the flash cache. It is the database's own (the start-up, the
// loaders and the heap keep it); a value written into it from outside would move stored values
// under the running database and leave an image that its own loader refuses.
bool self_description(int pnum) {
  return pnum == parm_addr || pnum == parm_count || (pnum >= parm_number && pnum <= parm_dbfcache);
}

// The global put of a value form.
int global_put_op(int form) {
  switch (form) {
    case FORM_BYTE: return OP_Gl_putb;
    case FORM_WORD: return OP_Gl_putw;
    case FORM_FLOAT: return OP_Gl_putfval;
    case FORM_SWORD: return OP_Gl_putt;
    case FORM_TEXT: return OP_Gl_puts;
    case FORM_RAW: return OP_Gl_puta;
    default: return OP_Gl_putval;
  }
}

// The engine's write of the element; the words after the address stay 0, as an argument list
// that ends there leaves them.
int engine_put(const Write_req& w) {
  Db_word work[DB_WORK_WORDS];
  if (w.elem.list) {
    std::memcpy(work, w.elem.list, sizeof work);
  } else {
    std::memset(work, 0, sizeof work);
    for (int i = 0; i < w.elem.count; i++) work[i] = w.elem.words[i];
  }
  if (w.op == OP_Db_putdefault) {
    int form = w.form;
    const int rc = Db_putdefault(&form, const_cast<void*>(w.value), w.elem.pnum, nullptr, work);
    if (w.form_used) *w.form_used = form;
    return rc;
  }
  return Db_put_core(w.op ? w.op : global_put_op(w.form), w.form, w.value, w.elem.pnum, nullptr, work);
}

// The number a write stores, in the stored unit (whole units for a whole-number form); false for a
// text, a record or a default.
bool number_written(const Write_req& w, double* out) {
  if (w.op == OP_Db_putdefault || !w.value) return false;
  switch (w.form) {
    case FORM_BYTE: *out = *static_cast<const uint8_t*>(w.value); return true;
    case FORM_WORD: *out = *static_cast<const uint16_t*>(w.value); return true;
    case FORM_FLOAT: *out = *static_cast<const float*>(w.value); return true;
    case FORM_SWORD: *out = *static_cast<const int16_t*>(w.value); return true;
    case FORM_TEXT:
    case FORM_RAW: return false;  // a text, raw bytes
    default: *out = *static_cast<const int32_t*>(w.value); return true;
  }
}

// The guards of an element the door writes through the engine.
bool held(const Write_req& w, Write_hold* why) {
  const Db_word* words = w.elem.list ? w.elem.list : w.elem.words;
  const int count = w.elem.list ? DB_WORK_WORDS : w.elem.count;
  if (Write_shed_held(w.elem.pnum, count, words, why)) return true;
  double v = 0;
  return number_written(w, &v) && Write_limits_cross(w.elem.pnum, count, words, v, why);
}
}  // namespace

bool Write_shed_held(int pnum, int count, const Db_word* words, Write_hold* why) {
  for (const Shed_setting& s : shed_settings) {
    if (s.pnum != pnum) continue;
    Db_word work[DB_WORK_WORDS];
    prepared(work, 0, nullptr);
    int32_t state = 0;
    work[0] = 1;
    Db_get_core(OP_Db_getval, 4, &state, lshd_syst_state, nullptr, work);
    Write_hold hold{FPH_Denied, FPH_Load_Shedding};
    bool refused = state == 1 || state == 2;
    double level = 0;
    if (!refused && s.level && read_at(s.level, count, words, &level) && level == 0) {
      refused = true;
      hold.detail = FPH_Shed_level;
    }
    if (refused && why) *why = hold;
    return refused;
  }
  return false;
}

bool Write_limits_cross(int pnum, int count, const Db_word* words, double value, Write_hold* why) {
  for (const Limit_pair& p : limit_pairs) {
    if (p.edited != pnum) continue;
    double other = 0;
    if (!read_at(p.other, count, words, &other)) return false;
    const bool refused = p.below ? value <= other : value >= other;
    if (refused && why) *why = Write_hold{p.phrase, 0};
    return refused;
  }
  return false;
}

int (Write_value)(const Write_req& w) {
  if (w.may && (w.by.level == 0 || !w.may(w.by.level, w.what))) {
    Debug_printf("Write of %d refused: user %d-%d may not write it\n", w.elem.pnum, w.by.level, w.by.account);
    return WRITE_REFUSED;
  }
  if (self_description(w.elem.pnum)) {
    Debug_printf("Write of %d refused: the image's self-description is the database's own\n", w.elem.pnum);
    return DB;
  }
  if (!w.writer) {
    Write_hold why;
    if (held(w, &why)) {
      Debug_printf("Write of %d held back: %s\n", w.elem.pnum, Get_phrase(why.detail ? why.detail : why.phrase));
      if (w.hold) *w.hold = why;
      return WRITE_HELD;
    }
  }
  const int rc = w.writer ? w.writer(w.ctx) : engine_put(w);
  if (rc != AOK) return rc;
  switch (w.record) {
    case RECORD_FIELD:
      Write_audit_record(w.by);
      break;
    case RECORD_LINES:
      Audit_lines_by(w.by, w.lines, AUDIT_LINE_COUNT);
      break;
    case RECORD_NOTICE: {
      Write_note note = w.note;
      if (w.complete) w.complete(&note, w.ctx);
      Write_notice(w.by, note.phrase, note.arg, note.second);
      break;
    }
    default:
      break;
  }
  return AOK;
}

void Write_notice(const Audit_by& by, unsigned phrase, const char* arg, const char* second) {
  // The diagnostic line names the user when it is not the panel's (a remote requester).
  const Audit_by panel = Audit_panel_user();
  if (by.level != panel.level || by.account != panel.account)
    Debug_printf("Notice %u (user %d-%d): %s %s\n", phrase, by.level, by.account, arg ? arg : "",
                 second ? second : "");
  else
    Debug_printf("Notice %u: %s %s\n", phrase, arg ? arg : "", second ? second : "");
  Audit_notice_by(by, phrase, arg, second);
}
