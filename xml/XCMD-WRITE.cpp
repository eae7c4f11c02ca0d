// Helpers of the element-by-element settings writes: the error attribute of an element, the audit
// record of the requesting user, and a group of global puts that stands or falls together.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "xml/XML.h"

bool Xml_element_error(Xml_node* el, int code) { return Xml_set_element_error(el, code) != 0; }

// The two texts swap places on the way to the audit record. The session word is split into its
// part above the low byte and the low byte itself.
void Xml_audit_user(const char* title, const char* line) {
  Xml_audit_write(line, title, Xml_session_word >> 8, Xml_session_word & 0xff);
}

const char* Xml_phrase(int phrase, char* buf) {
  // The buffer must hold Xml_text_max bytes, since that bound is passed on. Returning it lets the
  // call stand directly as an argument.
  Xml_phrase_text(phrase, buf, Xml_text_max);
  return buf;
}

namespace {
// The address words of an entry: only the indexes given, so scalars and arrays of any dimension
// take the same calls.
int32_t get_i(int p, int a, int b, int c) {
  // The last nonzero index picks the call, so 0 means "not given": (p, 3, 0, 0) reads p at 3,
  // while a nonzero c passes all three on.
  return c ? Db_getval(p, a, b, c) : b ? Db_getval(p, a, b) : a ? Db_getval(p, a) : Db_getval(p);
}
float get_f(int p, int a, int b, int c) {
  return c ? Db_getfval(p, a, b, c) : b ? Db_getfval(p, a, b) : a ? Db_getfval(p, a) : Db_getfval(p);
}
void get_s(char* out, int p, int a, int b, int c) {
  if (c) Db_gets(out, p, a, b, c);
  else if (b) Db_gets(out, p, a, b);
  else if (a) Db_gets(out, p, a);
  else Db_gets(out, p);
}
int put_i(int32_t v, int p, int a, int b, int c) {
  return c ? Gl_putval(v, p, a, b, c) : b ? Gl_putval(v, p, a, b) : a ? Gl_putval(v, p, a) : Gl_putval(v, p);
}
int put_f(double v, int p, int a, int b, int c) {
  return c ? Gl_putfval(v, p, a, b, c) : b ? Gl_putfval(v, p, a, b) : a ? Gl_putfval(v, p, a) : Gl_putfval(v, p);
}
int put_s(const char* t, int p, int a, int b, int c) {
  return c ? Gl_puts(t, p, a, b, c) : b ? Gl_puts(t, p, a, b) : a ? Gl_puts(t, p, a) : Gl_puts(t, p);
}
}  // namespace

// The old value is saved in e[n] before the put, but n grows only after the put succeeds. A failed
// put therefore rolls back the entries before it and not itself. put_f and put_s work the same
// way.
bool Xml_put_group::put_i(int32_t v, int pnum, int i1, int i2, int i3) {
  if (n >= max_puts) return false;
  Entry& x = e[n];
  x = Entry{pnum, i1, i2, i3, 'i', get_i(pnum, i1, i2, i3), 0, ""};
  if (::put_i(v, pnum, i1, i2, i3) != 0) return undo(), false;
  n++;
  return true;
}
bool Xml_put_group::put_f(double v, int pnum, int i1, int i2, int i3) {
  if (n >= max_puts) return false;
  Entry& x = e[n];
  x = Entry{pnum, i1, i2, i3, 'f', 0, get_f(pnum, i1, i2, i3), ""};
  if (::put_f(v, pnum, i1, i2, i3) != 0) return undo(), false;
  n++;
  return true;
}
bool Xml_put_group::put_s(const char* text, int pnum, int i1, int i2, int i3) {
  if (n >= max_puts) return false;
  Entry& x = e[n];
  x = Entry{pnum, i1, i2, i3, 's', 0, 0, ""};
  get_s(x.sv, pnum, i1, i2, i3);
  if (::put_s(text, pnum, i1, i2, i3) != 0) return undo(), false;
  n++;
  return true;
}
// Restoring runs backwards so that a parameter put twice ends at its first value: 5 changed to 7
// and then 9 saves 5 and 7, and undo writes 7, then 5. Afterwards n is 0 and the group can be
// filled again.
void Xml_put_group::undo() {
  while (n > 0) {
    const Entry& x = e[--n];
    if (x.kind == 'i') ::put_i(x.iv, x.pnum, x.i1, x.i2, x.i3);
    else if (x.kind == 'f') ::put_f(double(x.fv), x.pnum, x.i1, x.i2, x.i3);
    else ::put_s(x.sv, x.pnum, x.i1, x.i2, x.i3);
  }
}

bool Xml_param_text(char* out, const char* utf8, int pnum) {
  out[0] = '\0';
  // The length is checked before the conversion writes into out. A null or too long text leaves
  // out empty.
  if (!utf8 || std::strlen(utf8) >= size_t(Xml_text_max)) return false;
  Xml_utf8_to_text(out, utf8);
  const Parm_def* d = Db_parm_def(pnum);
  // The comparison is strict to keep room for the terminating zero: an element size of 16 takes at
  // most 15 characters. When this fails, out still holds the converted text.
  return d && int(std::strlen(out)) < int(d->elem_size);
}
