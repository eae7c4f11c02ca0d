// The parameter browser's text: heading lines with the limits by type, the grid from the current
// indexes of the caller's index array, column headers, secrets, paging steps, and a text too small.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Database/DB.h"
#include "service/SERVICE.h"

namespace {
class Browser : public ::testing::Test {
 protected:
  void SetUp() override { Browse_init_dims(dims); }
  std::string Dump(int pnum, int cursor = -1, int lines = 10000, int width = 4000, int size = 1 << 16) {
    step = Dump_db_param(text, cursor, "Browse param", pnum, lines, width, size, dims);
    return text;
  }
  static std::string Line(const std::string& t, int n) {
    size_t at = 0;
    for (int i = 0; i < n && at != std::string::npos; ++i) at = t.find('\n', at) + 1;
    return at == std::string::npos ? "" : t.substr(at, t.find('\n', at) - at);
  }
  int32_t dims[BROWSE_DIM_KINDS];
  int step = 0;
  static inline char text[1 << 16];
};

// A definition index found by shape, so the test does not hang on one parameter's number.
int Find_param(int ndims, int base_kind) {
  for (int i = 0; i < NUM_PARMS; ++i)
    if (Parm_defs[i].ndims == ndims && Parm_defs[i].base_kind == base_kind && !Db_parm_is_secret(i)) return i;
  return -1;
}
}  // namespace

TEST_F(Browser, HeadingLinesShowTypeDimensionsAndLimits) {
  const std::string t = Dump(rfsg_roc_accum_max);
  EXPECT_EQ(t.substr(0, t.find("____")),
            "Browse BYTE  1129 (K) \n"
            " grps:                     Min:        0\n"
            " rows: SG       1 of   12  Max:      255\n"
            " cols:                     Def:       25\n"
            "rfsg_roc_accum_max             - - -- --\n");
  EXPECT_EQ(Line(t, 5), std::string(40, '_'));
  EXPECT_EQ(Line(t, 6), " 1:   0");
  EXPECT_EQ(Line(t, 17), "12:   0");
  EXPECT_EQ(Line(t, 18), "");

  // Limits by type: addresses in hex or NULL, text types STR_n, a label cut to the type's room.
  const struct {
    int pnum;
    int line;
    const char* text;
  } rows[] = {{parm_addr, 0, "Browse INT   1000 (KL)"},
              {parm_addr, 1, " grps:                    Min:      NULL"},
              {parm_addr, 2, " rows: PARAM    1 of 3600 Max:0x7FFFFFFF"},
              {parm_addr, 6, "   1:     NULL"},
              {rfsg_edited_name, 0, "Brows STR_16 1108 (K) "},
              {parm_count, 2, " rows:                     Max:    65535"}};
  for (const auto& r : rows) EXPECT_EQ(Line(Dump(r.pnum), r.line), r.text) << r.pnum;
}

TEST_F(Browser, GridStartsAtTheCallersIndexesAndClampsThem) {
  const int pidx = Db_pidx(rfsg_roc_accum_max);
  Db_elem_storage(pidx, 4)[0] = 77;
  dims[DK_SG] = 5;
  std::string t = Dump(rfsg_roc_accum_max);
  EXPECT_EQ(Line(t, 2), " rows: SG       5 of   12  Max:      255");
  EXPECT_EQ(Line(t, 6), " 5:  77");
  dims[DK_SG] = 99;  // beyond the count: the last index
  t = Dump(rfsg_roc_accum_max);
  EXPECT_EQ(Line(t, 6), "12:   0");
  EXPECT_EQ(dims[DK_SG], 12);
  // Another array keeps its own position.
  int32_t other[BROWSE_DIM_KINDS];
  Browse_init_dims(other);
  Dump_db_param(text, -1, "Param:", rfsg_roc_accum_max, 100, 40, 4026, other);
  EXPECT_EQ(Line(text, 6), " 1:   0");
  Db_elem_storage(pidx, 4)[0] = 0;
}

TEST_F(Browser, ColumnsGetAHeaderAndLinesStopAtTheWidth) {
  const int pidx = Find_param(3, BK_FLOAT);
  ASSERT_GE(pidx, 0);
  const Parm_def& d = Parm_defs[pidx];
  const std::string t = Dump(d.pnum, 3, 24, 40, 4026);
  // Header (6 lines), the column labels and their rule, then one line per row within 24 lines.
  int lines = 0;
  for (char c : t) lines += c == '\n';
  EXPECT_EQ(lines, 24) << t;
  EXPECT_NE(Line(t, 6).find('1'), std::string::npos) << t;
  EXPECT_NE(Line(t, 7).find("___"), std::string::npos) << t;
  EXPECT_EQ(Line(t, 8).rfind(" 1, 1:", 0), 0u) << t;
  for (int i = 0; i < 24; ++i) {  // visible characters: escapes take no column
    std::string shown = Line(t, i);
    for (size_t at; (at = shown.find("\aH")) != std::string::npos;) shown.erase(at, 2);
    shown.erase(std::remove(shown.begin(), shown.end(), '\a'), shown.end());
    EXPECT_LE(shown.size(), 40u) << shown;
  }
  // The cursor on the column index highlights it and answers how many columns fit.
  EXPECT_NE(Line(t, 3).find("\aH1\a"), std::string::npos) << Line(t, 3);
  EXPECT_GE(step, 1);
  EXPECT_LE(step, Db_dim_size(d, 2));
  // The cursor on the group index pages by the groups that fit in the lines left.
  Dump(d.pnum, 1, 24, 40, 4026);
  const int rows_n = Db_dim_size(d, 1), left = 24 - 8;
  EXPECT_EQ(step, left >= rows_n ? (left + 1) / (rows_n + 1) : 1);
  Dump(d.pnum, 2, 24, 40, 4026);
  EXPECT_EQ(step, left);
}

TEST_F(Browser, SecretsUnknownNumbersAndSmallTexts) {
  const std::string codes = Dump(syst_auth_codes);
  EXPECT_NE(codes.find("1:  ****"), std::string::npos) << codes;
  EXPECT_EQ(Dump(7), "Browse param 0007");  // no definition: label and number, nothing read
  EXPECT_EQ(Dump(999), "Browse param 0999");
  EXPECT_EQ(Dump(7, 0), "Browse param \aH0007\a");
  // A small text is cut and always ended; nothing is written past it.
  text[100] = 'Z';
  Dump(rfsg_roc_accum_max, -1, 10000, 4000, 100);
  EXPECT_LT(std::string(text).size(), 100u);
  EXPECT_EQ(std::string(text).rfind("Browse BYTE  1129", 0), 0u);
  EXPECT_EQ(text[100], 'Z');
}

TEST_F(Browser, WatchLineShowsValuesFromTheCurrentIndexes) {
  const int pidx = Db_pidx(rfsg_roc_accum_max);
  Db_elem_storage(pidx, 10)[0] = 42;
  dims[DK_SG] = 11;
  char line[200];
  const struct {
    int pnum;
    int size;
    const char* text;
  } rows[] = {{rfsg_roc_accum_max, 200, "1129[11]=42 0 "},
              {rfsg_roc_accum_max, 8, "1129[11"},  // cut to the size
              {syst_auth_codes, 200, "4826[1]=**** **** **** **** **** **** **** "},
              {7, 200, "Invalid Watch Parameter"}};
  for (const auto& r : rows) {
    Watch_params(line, r.pnum, r.size, dims);
    EXPECT_EQ(std::string(line), r.text) << r.pnum;
  }
  Db_elem_storage(pidx, 10)[0] = 0;
  // Without dimensions: no brackets.
  Watch_params(line, parm_count, 200, dims);
  EXPECT_EQ(std::string(line).rfind("1001=", 0), 0u) << line;
  // An array shows from the byte of index element 0.
  for (int i = 0; i < NUM_PARMS; ++i) {
    if (Parm_defs[i].base_kind != BK_ARRAY || Parm_defs[i].ndims != 0 || Parm_defs[i].elem_size < 3) continue;
    dims[0] = 2;
    Watch_params(line, Parm_defs[i].pnum, 200, dims);
    const std::string t = line;
    EXPECT_EQ(t.rfind(std::to_string(Parm_defs[i].pnum) + "(2)=", 0), 0u) << t;
    int values = 0;
    for (char c : t) values += c == ' ';
    EXPECT_EQ(values, Parm_defs[i].elem_size - 1) << t;
    break;
  }
}

TEST_F(Browser, ListStartsAtTheParameterAndWrapsOnce) {
  std::string t(text, size_t(List_params(text, dims, rfsg_roc_accum_max, 24, 4026)));
  EXPECT_EQ(Line(t, 0), "List    BYTE  \aH1129\a (K)  Sz000012");
  EXPECT_EQ(Line(t, 1), "Dims:  SG (12)");
  EXPECT_EQ(Line(t, 2).rfind("[1]=", 0), 0u) << Line(t, 2);
  EXPECT_EQ(Line(t, 3), std::string(40, '_'));
  EXPECT_EQ(Line(t, 4), "1129 rfsg_roc_accum_max            ");
  int lines = 0;
  for (char c : t) lines += c == '\n';
  EXPECT_EQ(lines, 24);
  // The table listing from the last parameter: it, then from the first one, each once.
  const int last = Parm_defs[NUM_PARMS - 1].pnum;
  std::vector<char> big(4 << 20);
  t.assign(big.data(), size_t(List_params(big.data(), nullptr, last, 10000, int(big.size()))));
  EXPECT_EQ(t.rfind("\nVQC74 Database Table - ", 0), 0u);
  EXPECT_EQ(Line(t, 2).rfind(std::to_string(last) + " ", 0), 0u) << Line(t, 2);
  EXPECT_EQ(Line(t, 3).rfind("1000 parm_addr                         PARAM (3600)", 0), 0u) << Line(t, 3);
  lines = 0;
  for (char c : t) lines += c == '\n';
  EXPECT_EQ(lines, NUM_PARMS + 2);
  // A number without a definition: the heading only.
  t.assign(text, size_t(List_params(text, dims, 999, 24, 4026)));
  EXPECT_EQ(t, "List    ????? \aH0999\a ");
}
