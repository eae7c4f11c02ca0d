// DB-WRITE.cpp -- the one door for a value written on behalf of a user (see Database/DB-WRITE.h):
// the right checked, the write through the engine, the audit record under the request's user and
// origin.
#include <cstring>

#include "Database/DB.h"
#include "kernel/KERNEL.h"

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
// The global put of a value form.
int global_put_op(int form) {
  switch (form) {
    case 0: return OP_Gl_putb;
    case 1: return OP_Gl_putw;
    case 2: return OP_Gl_putfval;
    case 3: return OP_Gl_putt;
    case 5: return OP_Gl_puts;
    case 6: return OP_Gl_puta;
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
}  // namespace

int (Write_value)(const Write_req& w) {
  if (w.may && (w.by.level == 0 || !w.may(w.by.level, w.what))) {
    Debug_printf("Write of %d refused: user %d-%d may not write it\n", w.elem.pnum, w.by.level, w.by.account);
    return WRITE_REFUSED;
  }
  const int rc = w.writer ? w.writer(w.ctx) : engine_put(w);
  if (rc != AOK) return rc;
  switch (w.record) {
    case RECORD_FIELD:
      Write_audit_record(w.by);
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
