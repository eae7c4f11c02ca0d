// The parameter browser: renders, as text for a 40-column service screen, one parameter's
// definition (type, limits, default, dimensions), the current index in each dimension and a grid of
// its values from those indexes. Every caller passes its own index array (one current index per
// dimension kind), so the terminal's Browse and Watch pages, PVAL and the XML console keep separate
// positions. Values are read only through the database's element storage, never by address.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB.h"
#include "port/PORT.h"
#include "kernel/KERNEL.h"
#include "service/SERVICE.h"
#include "service/TERM-INT.h"

// One current index per dimension kind, counted from 1. Slot 0 also holds the byte position within
// an array parameter, see Browse_index.
int32_t alt_browse_dim[BROWSE_DIM_KINDS];
int32_t alt_watch_dim[BROWSE_DIM_KINDS];
int32_t Xml_browse_dims[BROWSE_DIM_KINDS];

namespace {
// The text being built: bounded by its end, always NUL-terminated.
struct Out {
  char* text;
  char* end;  // last byte (kept for the NUL)
  char* at;
  int lines = 0;
  // Text that does not fit is cut without notice. Only line feeds that were really copied are
  // counted, and the renderers compare that count with their line limit.
  void put(const std::string& s) {
    const size_t room = size_t(end - at);
    const size_t n = std::min(room, s.size());
    std::memcpy(at, s.data(), n);
    at += n;
    *at = 0;
    for (size_t i = 0; i < n; ++i)
      if (s[i] == '\n') lines++;
  }
  bool full() const { return at >= end; }
};


// Serves as the field width for an index up to n, so that labels of one dimension line up: with a
// count of 12, index 3 is printed in two columns.
int Param_digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : n < 10000 ? 4 : 5; }

// Highlight pair of a field: on when the cursor is on it.
const char* On(int cursor, int field) { return cursor == field ? "\aH" : ""; }
// Closes what On opened and must get the same cursor and field, otherwise the highlight stays on
// or ends without a start.
const char* Param_off(int cursor, int field) { return cursor == field ? "\a" : ""; }

// One placed dimension with its current index.
struct Placed : Browse_dim {
  // Stays 1 for a dimension that does not exist, because Dump_db_param sets it only for placed
  // ones.
  int index = 1;  // current, 1..count
};

enum Vtype { V_BYTE, V_WORD, V_FLOAT, V_SWORD, V_INT, V_STRING, V_POINTER };

bool Is_float(int vt) { return vt == V_FLOAT; }

// The type's name: "STR_n" and "ARR_n" by size, else the value type's name, at most 7 characters.
std::string Type_name(const Parm_def& d) {
  if (d.base_kind == BK_TEXT) return Str_printf("STR_%d", int(d.elem_size));
  if (d.base_kind == BK_ARRAY) return Str_printf("ARR_%d", int(d.elem_size));
  return Str_printf("%-.7s", Data_type_def[d.value_type].name);
}
// The storage-class and attribute letters: "(K) " or "(KL)".
std::string Flags_text(int pnum) {
  const char c1 = char(Db_text(4, pnum)), c2 = char(Db_text(5, pnum));
  return c2 == ' ' ? Str_printf("(%c) ", c1) : Str_printf("(%c%c)", c1, c2);
}
}  // namespace

void Browse_init_dims(int32_t* dims) {
  for (int k = 0; k < BROWSE_DIM_KINDS; ++k) dims[k] = 1;
}

namespace {
// The constructor of the one static object below runs at program start. Without it the arrays
// would hold 0, which is outside the 1-based index range.
struct Init_dims {
  Init_dims() {
    Browse_init_dims(alt_browse_dim);
    Browse_init_dims(alt_watch_dim);
    Browse_init_dims(Xml_browse_dims);
  }
} init_dims;
}  // namespace

// Fills out as groups, rows, columns in that order. Numbers 1 to BROWSE_VIEWS are views and
// numbers from 1000 are parameters; for an unknown number no dimension exists.
void Browse_place(int pnum, Browse_dim out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = Browse_dim{};
  if (pnum >= 1 && pnum <= BROWSE_VIEWS) {
    if (pnum == 1) Init_browse_tables();
    // A view places its entry's kinds as they stand.
    for (int i = 0; i < 3; ++i) {
      const int kind = Browse_list[pnum].kind[i];
      if (!kind) continue;
      out[i].exists = true;
      out[i].kind = kind;
      // A count of at least 1 keeps the later clamp of the index to 1..count valid even for an
      // empty kind.
      out[i].count = std::max(Browse_kind_count(kind), 1);
      out[i].def_dim = i;
    }
    return;
  }
  const int pidx = pnum >= 1000 ? Db_pidx(pnum) : -1;
  if (pidx < 0) return;
  const Parm_def& d = Parm_defs[pidx];
  // One dimension uses rows, two rows and columns, three all three. An array parameter adds one
  // dimension of its bytes.
  static constexpr int order[3][3] = {{1, -1, -1}, {1, 2, -1}, {0, 1, 2}};
  // An array parameter with one dimension of its own counts as two: its dimension goes to the rows
  // and its bytes to the columns. More than three are cut to three.
  const int ndims = std::min(d.ndims + (d.base_kind == BK_ARRAY ? 1 : 0), 3);
  for (int i = 0; i < ndims; ++i) {
    Browse_dim& p = out[order[ndims - 1][i]];
    p.exists = true;
    if (i < d.ndims) {
      p.kind = d.dim_kind[i];
      p.count = std::max(Db_dim_size(d, i), 1);
      p.def_dim = i;
    } else {
      p.kind = DK_NONE;
      p.count = std::max(int(d.elem_size), 1);
      // The value 3 marks the byte dimension. Browse_index and the grid of Dump_db_param both rely
      // on it, as real dimensions use 0 to 2.
      p.def_dim = 3;
    }
  }
}

// Answers a reference, so a caller can store a corrected index. The slot is chosen by kind, so two
// dimensions of the same kind share one index, also between parameters.
int32_t& Browse_index(int32_t* dims, const Browse_dim& p) { return dims[p.def_dim == 3 ? 0 : p.kind]; }

// Writes the label of one index and answers how many columns the caller pads the following ":" to:
// 2 gives ": ", 1 gives ":" alone and 0 goes with an empty label.
int Dim_label(char* out, int out_size, bool& underline, int pnum, int kind, int index, int digits, bool header) {
  (void)header;
  (void)underline;
  if (pnum == 4945 && kind == DK_NONE) {
    std::snprintf(out, size_t(out_size), "%s", "DDHHMMSS");
    return 2;
  }
  if (kind == BK_DBDIM) {
    // Row i shows the index of dimension kind i - 1.
    if (index - 1 < BK_PKGRP) std::snprintf(out, size_t(out_size), "%*d(%-5.5s)", digits, index, Dim_kind[index - 1].name);
    else std::snprintf(out, size_t(out_size), "%*d(*****)", digits, index);
    return 2;
  }
  // An empty label makes Dump_db_param leave out the column heading when the kind is used for
  // columns.
  if (kind == DK_LCDVW || kind == BK_FBLOC) {
    out[0] = 0;
    return 0;
  }
  std::snprintf(out, size_t(out_size), "%*d", digits, index);
  return kind == DK_AUDTB || kind == DK_MB || kind == DK_POOL ? 1 : 2;
}

// Renders the page into out and answers the step for the field under the cursor: how many groups,
// rows or columns fit on one page for fields 1 to 3, otherwise 1. Indexes in dims that are out of
// range are corrected in place.
int Dump_db_param(char* out, int cursor, const char* label, int pnum, int max_lines, int width, int size,
                  int32_t* dims) {
  if (!out || size < 2) return 1;
  out[0] = 0;
  Init_browse_tables();
  // Handled before the reserve is taken off below, so a view gets the full size.
  if (pnum >= 1 && pnum <= BROWSE_VIEWS && Browse_list[pnum].type + Browse_list[pnum].size > 0)
    return Dump_browse_view(out, cursor, label, pnum, max_lines, width, size, dims);
  if (size > 80) size -= 40;  // room kept in reserve
  width = std::min(width, size);
  Out o{out, out + size - 1, out};
  const int pidx = pnum >= 1000 ? Db_pidx(pnum) : -1;
  if (pidx < 0) {
    o.put(Str_printf("%-12.12s %s%04d%s", label, On(cursor, 0), pnum, Param_off(cursor, 0)));
    return 1;
  }
  const Parm_def& d = Parm_defs[pidx];
  const bool secret = Db_parm_is_secret(pidx);

  // Value type and column width.
  int vt = d.base_kind == BK_WORD ? V_WORD : d.base_kind == BK_FLOAT ? V_FLOAT : d.base_kind == BK_SWORD ? V_SWORD
           : d.base_kind == BK_INT ? V_INT : d.base_kind == BK_TEXT ? V_STRING : V_BYTE;
  int elem_size = d.elem_size;
  int vwidth = 0;
  if (vt == V_STRING) {
    // The last byte of a text element is left for its NUL and needs no column.
    vwidth = elem_size - 1;
  } else if (pnum == parm_addr || pnum == parm_eachaddr) {
    vt = V_POINTER;
    vwidth = 8;
  } else {
    // The widest of the three limits sets the column width. A float is stored in tenths and gets
    // one more column for the point: 1000 has four digits and is shown as 100.0.
    for (int32_t v : {d.min, d.max, d.dflt}) vwidth = std::max(vwidth, int(Str_printf("%d", int(v)).size()));
    vwidth = std::max(vwidth, 1) + (Is_float(vt) ? 1 : 0);
  }
  const std::string type_name = Type_name(d);
  const int type_width = std::max(int(type_name.size()), 5);

  Placed grp, row, col;
  {
    Browse_dim placed[3];
    Browse_place(pnum, placed);
    Placed* to[3] = {&grp, &row, &col};
    for (int i = 0; i < 3; ++i) {
      // Copies only the base part, so the index of the placed dimension keeps its default of 1.
      static_cast<Browse_dim&>(*to[i]) = placed[i];
      if (!placed[i].exists) continue;
      int32_t& at = Browse_index(dims, placed[i]);
      // Writes back to the caller's array: index 12 on a dimension of 8 becomes 8 and remains 8
      // for the next parameter that uses this kind.
      at = std::clamp(at, int32_t(1), int32_t(placed[i].count));
      to[i]->index = int(at);
    }
  }
  // From here on the grid shows single bytes, 0 to 255, so three columns are enough. The type name
  // was built before this and still gives the whole element's size.
  if (d.base_kind == BK_ARRAY) {
    vt = V_BYTE;
    elem_size = 1;
    vwidth = 3;
  }
  // Leaves room for the largest index in the column heading. The byte dimension is left out, so
  // its columns stay three wide here.
  if (col.exists && col.kind != DK_NONE) vwidth = std::max(vwidth, Param_digits(col.count));

  // Line 1: label, type, number and the storage-class and attribute letters.
  const std::string flags = Flags_text(pnum);
  // Label and type share 11 columns: a five-letter type leaves six for the label, a longer type
  // takes them from the label.
  const int label_width = std::max(11 - type_width, 0);
  o.put(Str_printf("%-*.*s %s%-*.*s%s %s%04d%s %s\n", label_width, label_width, label, On(cursor, 8), type_width, 7, type_name.c_str(),
            Param_off(cursor, 8), On(cursor, 0), pnum, Param_off(cursor, 0), flags.c_str()));

  // Lines 2 to 4: groups, rows, columns with the limits at the right.
  auto limit = [&](const char* wide, const char* narrow, int32_t v) {
    // The forms are laid out for 14 columns: prefix of 3 plus 11 digits, 5 plus 9, or here 4
    // (narrow without its leading blank) plus 10 for "0x" and eight digits.
    if (vt == V_POINTER) {
      v = std::max(v, int32_t(0));  // no negative address
      return v == 0 ? Str_printf("%s      NULL", narrow + 1) : Str_printf("%s0x%08X", narrow + 1, unsigned(v));
    }
    if (Is_float(vt)) return vwidth > 9 ? Str_printf("%s%11.1f", wide, v / 10.0) : Str_printf("%s%9.1f", narrow, v / 10.0);
    // Text is excluded because its vwidth is the length of the text and says nothing about the
    // size of the limits.
    if (vwidth > 9 && vt != V_STRING) return Str_printf("%s%11d", wide, int(v));
    return Str_printf("%s%9d", narrow, int(v));
  };
  const std::string side[3] = {limit("Mn:", " Min:", d.min), limit("Mx:", " Max:", d.max),
                               limit("Df:", " Def:", d.dflt)};
  const Placed* placed[3] = {&grp, &row, &col};
  const char* names[3] = {" grps:", " rows:", " cols:"};
  for (int i = 0; i < 3; ++i) {
    const Placed& p = *placed[i];
    std::string line;
    if (p.exists) {
      const int dg = Param_digits(p.count);
      // The blanks and the index together take five columns, so the line is 26 wide before the
      // limit, the same as the blank form below; with the limit's 14 that makes 40.
      line = Str_printf("%s %-5.5s%*s%s%*d%s", names[i], Dim_kind[p.kind].name, 5 - dg, "", On(cursor, i + 1), dg, p.index,
                 Param_off(cursor, i + 1));
      line += Str_printf(" %s %s%4d%s ", "of", On(cursor, i + 4), p.count, Param_off(cursor, i + 4));
    } else {
      line = Str_printf("%s           %9s", names[i], "");
    }
    o.put(line + side[i] + "\n");
  }
  // Line 5: name, hooks and class codes; line 6: the rule.
  const char* klass = d.bp_role != BPR_NONE ? "BP" : "--";
  std::string kind_code = "--";
  // A kind found in the table takes precedence; the class decides only when the kind lies outside
  // it.
  if (d.bp_kind < NUM_BP_KINDS) kind_code = Bp_kind[d.bp_kind].name;
  else if (d.bp_class == BPC_ANLG) kind_code = "AN";
  else if (d.bp_class == BPC_DIGI) kind_code = "DG";
  else if (d.bp_class == BPC_OCTL) kind_code = "OC";
  o.put(Str_printf("%-30.30s %c%c%c %-2.2s %-2.2s\n", Db_parm_name(pidx), d.write_action ? 'P' : '-', d.read_hook ? 'G' : ' ',
            d.desc_builder ? 'N' : '-', klass, kind_code.c_str()));
  o.put(std::string(40, '_') + "\n");

  // Column header.
  bool underline = true;
  char lab[128];
  int label_col = 0, colw = vwidth;
  const int gsuffix =
      grp.exists ? Dim_label(lab, sizeof lab, underline, pnum, grp.kind, grp.index, Param_digits(grp.count), false) : 0;
  const int glen = grp.exists ? int(std::strlen(lab)) : 0;
  const int rsuffix =
      row.exists ? Dim_label(lab, sizeof lab, underline, pnum, row.kind, row.index, Param_digits(row.count), false) : 0;
  const int rlen = row.exists ? int(std::strlen(lab)) : 0;
  // Must equal the width of the prefix that the grid loop builds, or the headings shift against
  // the values. With 12 groups and 5 rows and a suffix of 2, "12," and "5: " give 6.
  label_col = glen + (row.exists ? 0 : gsuffix) + rlen + (row.exists ? rsuffix : 0) + (grp.exists && row.exists ? 1 : 0);
  if (col.exists) {
    Dim_label(lab, sizeof lab, underline, pnum, col.kind, 1, Param_digits(col.count), true);
    colw = std::max(vwidth, int(std::strlen(lab)));
    if (lab[0]) {
      std::string head(size_t(label_col), ' '), rule(size_t(label_col), ' ');
      for (int c = col.index; c <= col.count; ++c) {
        // A heading that would not fit whole is left out, while the grid below cuts its last value
        // at the edge.
        if (int(head.size()) + colw + 1 > width) break;
        Dim_label(lab, sizeof lab, underline, pnum, col.kind, c, Param_digits(col.count), true);
        head += Str_printf("%*.*s ", colw, colw, lab);
        rule += std::string(size_t(colw), '_') + " ";
      }
      o.put(head + "\n");
      if (underline) o.put(rule + "\n");
    }
  }
  const int lines_left = max_lines - o.lines;
  int step = 1;
  // A group takes its rows plus one blank line, and the last one on the page can do without that
  // line. With 20 lines left and 4 rows, 21 / 5 steps 4 groups.
  if (cursor == 1) step = lines_left >= row.count ? (lines_left + 1) / (row.count + 1) : 1;
  else if (cursor == 2) step = lines_left;
  else if (cursor == 3) step = std::max((41 - label_col) / (colw + 1), 1);
  // Answers 1 instead of a step computed from zero or negative lines.
  if (lines_left <= 0) return 1;

  // The grid.
  auto elem_text = [&](int32_t offset, int byte) -> std::string {
    // Comes before any read of the storage, so a secret value never enters the text.
    if (secret) return Str_printf("%*s ", colw, "****");
    const uint8_t* e = Db_elem_storage(pidx, offset);
    if (d.base_kind == BK_ARRAY) return Str_printf("%*d ", colw, int(e[byte]));
    int32_t v = Db_raw_get(pidx, offset);
    switch (vt) {
      case V_STRING: {
        // The length is bounded by the element size, so a text without a NUL is not read past its
        // element.
        const int n = int(strnlen(reinterpret_cast<const char*>(e), size_t(std::max(elem_size - 1, 0))));
        char shown[512];
        const int len = Term_show_controls(shown, sizeof shown, reinterpret_cast<const char*>(e), std::min(n, colw));
        std::string s(shown, size_t(std::max(len, 0)));
        // Pad by visible characters (escapes take no column).
        int visible = 0;
        // An escape is the bell character plus the character after it, if that is not another
        // bell. "\aHab\a" counts as 2 visible, so a column of 5 gets 3 blanks and the separator.
        for (size_t i = 0; i < s.size(); ++i) {
          if (s[i] == '\a') {
            if (i + 1 < s.size() && s[i + 1] != '\a') ++i;
            continue;
          }
          ++visible;
        }
        return s + std::string(size_t(std::max(colw - visible, 0) + 1), ' ');
      }
      case V_FLOAT: return Str_printf("%*.1f ", colw, v / 10.0);
      case V_POINTER: return v ? Str_printf("%0*X ", colw, unsigned(v)) : Str_printf("%*s ", colw, "NULL");
      default: return Str_printf("%*d ", colw, int(v));
    }
  };
  // A dimension that does not exist runs once with index 1, so the same loops also serve a single
  // value.
  const int first_g = grp.exists ? grp.index : 1, last_g = grp.exists ? grp.count : 1;
  for (int g = first_g; g <= last_g && o.lines < max_lines && !o.full(); ++g) {
    const int first_r = row.exists ? row.index : 1, last_r = row.exists ? row.count : 1;
    for (int r = first_r; r <= last_r && o.lines < max_lines && !o.full(); ++r) {
      std::string line;
      if (grp.exists) {
        const int sfx = Dim_label(lab, sizeof lab, underline, pnum, grp.kind, g, Param_digits(grp.count), false);
        line += lab;
        if (!row.exists) line += Str_printf("%-*s", sfx, ":");
        else line += ",";
      }
      if (row.exists) {
        const int sfx = Dim_label(lab, sizeof lab, underline, pnum, row.kind, r, Param_digits(row.count), false);
        line += lab;
        line += Str_printf("%-*s", sfx, ":");
      }
      const int first_c = col.exists ? col.index : 1;
      for (int c = first_c; c <= (col.exists ? col.count : 1); ++c) {
        int32_t offset = 0;
        int byte = 0;
        // Element offset in the definition's own dimension order.
        int32_t idx[4] = {1, 1, 1, 1};
        // Sorted by the definition's own dimension number, so the offset does not depend on where
        // a dimension is placed on the screen.
        for (const Placed* p : {&grp, &row, &col})
          if (p->exists) idx[p->def_dim] = p == &grp ? g : p == &row ? r : c;
        // The last dimension runs fastest: for 3 by 10 elements, indexes 2 and 4 give 1 * 10 + 3 =
        // 13. The byte position is kept apart, as it lies inside the element.
        for (int i = 0; i < d.ndims; ++i) offset = offset * Db_dim_size(d, i) + (idx[i] - 1);
        if (d.base_kind == BK_ARRAY) byte = idx[3] - 1;
        if (offset < 0 || offset >= Db_elem_count(d)) break;
        const std::string t = elem_text(offset, byte);
        // The one extra column is for the separator blank, so a value that ends exactly at the
        // edge still goes in whole.
        if (int(line.size() + t.size()) > width + 1) {
          line += t.substr(0, size_t(std::max(width - int(line.size()), 0)));
          break;
        }
        line += t;
        if (c == (col.exists ? col.count : 1) && !line.empty() && line.back() == ' ') line.pop_back();
      }
      o.put(line + "\n");
    }
    // This blank line is the one that the step for field 1 allows for.
    if (grp.exists && grp.count >= 2 && o.lines < max_lines) o.put("\n");
  }
  return step;
}

// The XML console's form: the cursor on no field, the console's own index array.
void Dump_db_param(char* out, int size, const char* label, int target, int max_lines, int width) {
  // A cursor of -1 matches no field, so the page header gets no highlight escapes. The step has no
  // use here and is dropped.
  Dump_db_param(out, -1, label, target, max_lines, width, size, Xml_browse_dims);
}

// Indexes Parm_defs without a check, so pidx must be a valid definition index.
void Dims_text(char* out, int out_size, int pidx) {
  std::string t;
  const Parm_def& d = Parm_defs[pidx];
  for (int i = 0; i < d.ndims; ++i) t += Str_printf(" %s (%d)", Dim_kind[d.dim_kind[i]].name, Db_dim_size(d, i));
  std::snprintf(out, size_t(out_size), "%s", t.empty() ? "(none)" : t.c_str());
}

// Writes one line such as "1234[2,4]=" followed by the values from that element on, as far as size
// allows. Unlike Dump_db_param it leaves dims unchanged and limits only its own copy of an index.
void Watch_params(char* out, int pnum, int size, const int32_t* dims) {
  if (!out || size < 1) return;
  const int pidx = pnum >= 1000 ? Db_pidx(pnum) : -1;
  if (pidx < 0) {
    std::snprintf(out, size_t(size), "%s", "Invalid Watch Parameter");
    return;
  }
  const Parm_def& d = Parm_defs[pidx];
  std::string t = Str_printf("%d", pnum);
  int32_t start = 0;
  for (int i = 0; i < d.ndims; ++i) {
    const int count = std::max(Db_dim_size(d, i), 1);
    const int32_t at = std::clamp(dims[d.dim_kind[i]], int32_t(1), int32_t(count));
    t += Str_printf("%s%d", i == 0 ? "[" : ",", int(at));
    // Builds the element offset step by step: for 3 by 10 elements at [2,4], start becomes 1 and
    // then 1 * 10 + 3 = 13.
    start = start * count + (at - 1);
  }
  if (d.ndims > 0) t += "]";
  int byte = 0;
  if (d.base_kind == BK_ARRAY) {
    // The byte position is shown counted from 1 and read counted from 0: position 5 starts at byte
    // 4.
    byte = std::min(int(dims[0]), int(d.elem_size));
    t += Str_printf("(%d)", byte);
    byte = std::max(byte - 1, 0);
  }
  t += "=";
  const bool secret = Db_parm_is_secret(pidx);
  const bool pointer = pnum == parm_addr || pnum == parm_eachaddr;
  // Stops once the text fills the buffer; the last element may run over, and the final snprintf
  // cuts it.
  for (int32_t e = start; e < Db_elem_count(d) && int(t.size()) < size - 1; ++e) {
    if (secret) {
      t += "**** ";
      continue;
    }
    const uint8_t* p = Db_elem_storage(pidx, e);
    const int32_t v = Db_raw_get(pidx, e);
    switch (d.base_kind) {
      case BK_TEXT: {
        std::string s(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), size_t(d.elem_size - 1)));
        // Bell and line feed would act as a highlight escape and a line break on the screen, so
        // they are shown as dots.
        for (char& c : s)
          if (c == '\a' || c == '\n') c = '.';
        t += s + " ";
        break;
      }
      case BK_ARRAY:
        for (int b = byte; b < d.elem_size; ++b) t += Str_printf("%d ", int(p[b]));
        // The start position applies to the first element only; the following ones are shown from
        // their first byte.
        byte = 0;
        break;
      case BK_FLOAT: t += Str_printf("%0.1f ", v / 10.0); break;
      default: t += pointer ? (v ? Str_printf("%X ", unsigned(v)) : std::string("NULL ")) : Str_printf("%d ", int(v)); break;
    }
  }
  std::snprintf(out, size_t(size), "%s", t.c_str());
}

// Lists parameters from pnum on and answers the number of characters written. With dims it starts
// with a header that holds the current values; without dims it starts with a dated title and adds
// the dimensions to the rows.
int List_params(char* out, const int32_t* dims, int pnum, int max_lines, int size) {
  if (!out || size < 1) return 0;
  out[0] = 0;
  Out o{out, out + size - 1, out};
  const int pidx = pnum >= 1000 ? Db_pidx(pnum) : -1;
  if (dims) {
    const std::string type = pidx >= 0 ? Type_name(Parm_defs[pidx]) : std::string("?????");
    const int w = std::max(int(type.size()), 5);
    o.put(Str_printf("List %*s %-*s \aH%04d\a ", 7 - w, "", w, type.c_str(), pnum));
    if (pidx < 0) return int(o.at - out);
    const Parm_def& d = Parm_defs[pidx];
    // The size in bytes of the whole parameter: 4-byte elements in 3 by 10 give 120.
    int32_t total = d.elem_size;
    for (int i = 0; i < d.ndims; ++i) total *= std::max(Db_dim_size(d, i), 1);
    char dims_text[200], watch[48];
    Dims_text(dims_text, sizeof dims_text, pidx);
    Watch_params(watch, pnum, 44, dims);
    o.put(Flags_text(pnum) + Str_printf(" Sz%06d\n", int(total)));
    o.put(Str_printf("Dims: %s\n", dims_text));
    // Skips the four digits of the parameter number, which the first line already shows, so the
    // text starts at the indexes or the equals sign.
    o.put(Str_printf("%s\n", std::strlen(watch) > 4 ? watch + 4 : ""));
    o.put(std::string(40, '_') + "\n");
  } else {
    Clock_rec c{};
    Secs_to_clock(&c, Clock_to_secs(nullptr));
    o.put(Str_printf("\nVQC74 Database Table - %02d/%02d/%02d %02d:%02d\n", c.month, c.day, c.year % 100, c.hour, c.minute));
  }
  if (pidx < 0) return int(o.at - out);
  int row = pidx;
  do {
    // A row of the form with dims takes 36 characters including its line feed, so with 41 free it
    // is not cut. The header lines count towards max_lines too.
    if (o.end - o.at < 41 || o.lines >= max_lines) break;
    std::string line = Str_printf("%04d %-30.30s", int(Parm_defs[row].pnum), Db_parm_name(row));
    if (!dims) {
      char dims_text[200];
      Dims_text(dims_text, sizeof dims_text, row);
      line += Str_printf("   %s", dims_text);
    }
    o.put(line + "\n");
    // Wraps from the last definition to the first and ends on returning to the start, so no
    // parameter is listed twice.
    row = (row + 1) % NUM_PARMS;
  } while (row != pidx);
  return int(o.at - out);
}
