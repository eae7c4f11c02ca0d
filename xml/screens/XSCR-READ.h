// Reads of the show-if tests: a parameter of the line's object through its selection context, with
// one index changed, or at plain indexes. A read that fails (a parameter the site lacks, an index
// outside its dimensions, no context) gives 0, so a test of it hides its rows.
#pragma once
#include <cstring>
#include <initializer_list>

#include "Database/DB.h"
#include "xml/XML.h"

namespace scr_read {
// The element of the line's object: each dimension at the context's index.
inline int32_t v(const Line_record* l, int pnum) {
  if (!l->context) return 0;
  const int32_t value = Db_getval(pnum, DIMLIST, l->context);
  return Db_last_status == AOK ? value : 0;
}
// The same with the context's index of dimension kind `kind` replaced by `index`.
inline int32_t v_in(const Line_record* l, int pnum, int kind, int index) {
  if (!l->context) return 0;
  Dimlist c;
  std::memcpy(c, l->context, sizeof c);
  c[kind] = index;
  const int32_t value = Db_getval(pnum, DIMLIST, c);
  return Db_last_status == AOK ? value : 0;
}
// The same with the parameter's last dimension at `index` (the item a repeated row stands for).
inline int32_t v_last(const Line_record* l, int pnum, int index) {
  const int dims = Db_text(11, pnum);
  if (dims < 1) return 0;
  return v_in(l, pnum, Db_text(13, pnum, dims), index);
}
inline float f(const Line_record* l, int pnum) {
  if (!l->context) return 0;
  const float value = Db_getfval(pnum, DIMLIST, l->context);
  return Db_last_status == AOK ? value : 0;
}
inline float f_last(const Line_record* l, int pnum, int index) {
  const int dims = Db_text(11, pnum);
  if (dims < 1 || !l->context) return 0;
  Dimlist c;
  std::memcpy(c, l->context, sizeof c);
  c[Db_text(13, pnum, dims)] = index;
  const float value = Db_getfval(pnum, DIMLIST, c);
  return Db_last_status == AOK ? value : 0;
}
// A parameter at plain indexes.
inline int32_t at(int pnum) {
  const int32_t value = Db_getval(pnum);
  return Db_last_status == AOK ? value : 0;
}
inline int32_t at(int pnum, int i) {
  const int32_t value = Db_getval(pnum, i);
  return Db_last_status == AOK ? value : 0;
}
inline int32_t at(int pnum, int i, int j) {
  const int32_t value = Db_getval(pnum, i, j);
  return Db_last_status == AOK ? value : 0;
}
// A value just read, or 0 when the read failed.
inline int32_t get_or_0(int32_t value) { return Db_last_status == AOK ? value : 0; }
// The context's index of a dimension kind (0 without a context).
inline int32_t ctx_at(const int32_t* context, int kind) { return context ? context[kind] : 0; }
inline int32_t ctx_at(const Line_record* l, int kind) { return ctx_at(l->context, kind); }
// The board point in a board-point parameter of the line's object is configured.
inline bool point_set(const Line_record* l, int bp_pnum) {
  return l->context && Db_checkbp(bp_pnum, DIMLIST, l->context) != 0;
}
// The board-point record of a parameter of the line's object has a point index.
inline bool point_indexed(const Line_record* l, int bp_pnum) {
  if (!l->context) return false;
  Bdpt bp;
  return Db_get_bdpt(&bp, bp_pnum, DIMLIST, l->context) == AOK && bp.bpidx != 0;
}
inline bool one_of(int32_t x, std::initializer_list<int32_t> set) {
  for (int32_t s : set)
    if (x == s) return true;
  return false;
}
}  // namespace scr_read
