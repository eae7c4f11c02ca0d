// The parameter browser's text: heading lines with the limits by type, the grid from the current
// indexes of the caller's index array, column headers, secrets, paging steps, and a text too small.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "service/SERVICE.h"
#include "service/TERM-INT.h"
#include "tests/service/console_fixture.h"

#include <filesystem>
#include <fstream>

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
  const std::string t = Dump(rfsg_roc_accum_limit);
  EXPECT_EQ(t.substr(0, t.find("____")),
            "Browse BYTE  1128 (K) \n"
            " grps:                     Min:        0\n"
            " rows: SG       1 of   12  Max:      255\n"
            " cols:                     Def:        2\n"
            "rfsg_roc_accum_limit           - - -- --\n");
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
  const int pidx = Db_pidx(rfsg_roc_accum_limit);
  Db_elem_storage(pidx, 4)[0] = 77;
  dims[DK_SG] = 5;
  std::string t = Dump(rfsg_roc_accum_limit);
  EXPECT_EQ(Line(t, 2), " rows: SG       5 of   12  Max:      255");
  EXPECT_EQ(Line(t, 6), " 5:  77");
  dims[DK_SG] = 99;  // beyond the count: the last index
  t = Dump(rfsg_roc_accum_limit);
  EXPECT_EQ(Line(t, 6), "12:   0");
  EXPECT_EQ(dims[DK_SG], 12);
  // Another array keeps its own position.
  int32_t other[BROWSE_DIM_KINDS];
  Browse_init_dims(other);
  Dump_db_param(text, -1, "Param:", rfsg_roc_accum_limit, 100, 40, 4026, other);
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
  EXPECT_EQ(Dump(22), "Browse param 0022");  // no definition: label and number, nothing read
  EXPECT_EQ(Dump(999), "Browse param 0999");
  EXPECT_EQ(Dump(22, 0), "Browse param \aH0022\a");
  // A small text is cut and always ended; nothing is written past it.
  text[100] = 'Z';
  Dump(rfsg_roc_accum_limit, -1, 10000, 4000, 100);
  EXPECT_LT(std::string(text).size(), 100u);
  EXPECT_EQ(std::string(text).rfind("Browse BYTE  1128", 0), 0u);
  EXPECT_EQ(text[100], 'Z');
}

TEST_F(Browser, WatchLineShowsValuesFromTheCurrentIndexes) {
  const int pidx = Db_pidx(rfsg_roc_accum_limit);
  Db_elem_storage(pidx, 10)[0] = 42;
  dims[DK_SG] = 11;
  char line[200];
  const struct {
    int pnum;
    int size;
    const char* text;
  } rows[] = {{rfsg_roc_accum_limit, 200, "1128[11]=42 0 "},
              {rfsg_roc_accum_limit, 8, "1128[11"},  // cut to the size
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
  std::string t(text, size_t(List_params(text, dims, rfsg_roc_accum_limit, 24, 4026)));
  EXPECT_EQ(Line(t, 0), "List    BYTE  \aH1128\a (K)  Sz000012");
  EXPECT_EQ(Line(t, 1), "Dims:  SG (12)");
  EXPECT_EQ(Line(t, 2).rfind("[1]=", 0), 0u) << Line(t, 2);
  EXPECT_EQ(Line(t, 3), std::string(40, '_'));
  EXPECT_EQ(Line(t, 4), "1128 rfsg_roc_accum_limit          ");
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

// ---- The built-in views ----
namespace {
class Views : public Console_fixture {
 protected:
  void SetUp() override {
    Console_fixture::SetUp();
    Browse_init_dims(dims);
  }
  std::string View(int view, int cursor = -1) {
    step = Dump_db_param(text, cursor, "Browse param", view, 10000, 4000, sizeof text, dims);
    return text;
  }
  // The view's own text: what follows the six heading lines.
  std::string Body(int view) {
    const std::string t = View(view);
    size_t at = 0;
    for (int i = 0; i < 6; ++i) at = t.find('\n', at) + 1;
    return t.substr(at);
  }
  static void Write(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(name).parent_path().empty()
                                            ? "."
                                            : std::filesystem::path(name).parent_path());
    std::ofstream(name, std::ios::binary) << bytes;
  }
  int32_t dims[BROWSE_DIM_KINDS];
  int step = 0;
  static inline char text[1 << 16];
};

int Count_lines_starting(const std::string& t, const std::string& start) {
  int n = 0;
  for (size_t at = 0; at < t.size(); at = t.find('\n', at) + 1) {
    if (t.compare(at, start.size(), start) == 0) ++n;
    if (t.find('\n', at) == std::string::npos) break;
  }
  return n;
}
}  // namespace

TEST_F(Views, HeadingLinesNameTheViewItsIndexesAndItsSideTexts) {
  const std::string t = View(3, 2);
  EXPECT_EQ(t.substr(0, t.find("____")),
            "Brows STR_41 0003 File Dir              \n"
            " grps: FMASK    1 of    9 All User files\n"
            " rows: FILE   \aH  1\a of  999 \n"
            " cols: ACT      1 of    3 Read 1st file \n"
            "*                                       \n");
  EXPECT_EQ(step, 15);  // the file page: fifteen files
  // The mask's directory and pattern become the heading; the task views show the kernel's counts.
  dims[BK_FMASK] = 5;
  EXPECT_NE(View(3).find("\nhtml/*      "), std::string::npos) << text;
  EXPECT_NE(View(21).find(" stacklen:   0\n"), std::string::npos) << text;
  EXPECT_NE(View(21).find("  #   task   run_time waittime 82? p1 p2"), std::string::npos) << text;
  // View 6 is not used: the short line of an unknown number.
  EXPECT_EQ(View(6, 0), "Browse param \aH0006\a");
  EXPECT_EQ(step, 1);
}

TEST_F(Views, FileDirectoryCountsListsAndSumsTheMatchingFiles) {
  Write("a.hst", "12345");
  Write("b.txt", "x");
  dims[BK_FMASK] = 7;  // History files
  std::string b = Body(3);
  EXPECT_EQ(b.rfind("Directory of ./\n1..1 of 1 file;  5 bytes", 0), 0u) << b;
  EXPECT_NE(b.find("\n\na.hst                   5 "), std::string::npos) << b;
  EXPECT_EQ(b.find("b.txt"), std::string::npos) << b;

  // Twenty logos from the sixteenth: files 16 to 20 listed.
  for (int i = 0; i < 20; ++i) Write(std::string("f") + std::to_string(10 + i) + ".lgo", "ab");
  dims[BK_FMASK] = 8;
  dims[BK_FILE] = 16;
  b = Body(3);
  EXPECT_NE(b.find("16..20 of 20 files;  40 bytes"), std::string::npos) << b;
  EXPECT_EQ(Count_lines_starting(b, "f"), 5) << b;

  // Sub-directories are walked four levels below the folder; a fifth is shown and not entered.
  for (int i = 0; i < 20; ++i) std::remove((std::string("f") + std::to_string(10 + i) + ".lgo").c_str());
  std::remove("a.hst");
  std::remove("b.txt");
  Write("a/b/c/d/e/f/deep.lgo", "abc");
  Write("a/b/top.lgo", "abcd");
  dims[BK_FMASK] = 1;
  dims[BK_FILE] = 1;
  b = Body(3);
  EXPECT_NE(b.find(">>>>e"), std::string::npos) << b;
  EXPECT_NE(b.find("<DIR ...>"), std::string::npos) << b;
  EXPECT_NE(b.find(">>top.lgo"), std::string::npos) << b;
  EXPECT_EQ(b.find("deep.lgo"), std::string::npos) << b;
}

TEST_F(Views, FileActionsReadAndDeleteOnlyOnTheirKey) {
  Write("one.hst", "HISTORY TEXT");
  Write("FFSVOL.CFG", "keep");
  Write("x1.dat", "1");
  Write("x2.dat", "2");
  std::filesystem::create_directory("sub");
  dims[BK_FMASK] = 7;
  alt_key = 20;  // read the first file shown
  testing::internal::CaptureStdout();
  std::string b = Body(3);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("HISTORY TEXT"), std::string::npos) << printed;
  EXPECT_NE(b.find("1..0 of 0 files;"), std::string::npos) << b;  // the file read is not listed
  EXPECT_EQ(alt_key, 0);
  EXPECT_NE(Body(3).find("1..1 of 1 file;"), std::string::npos);  // and nothing else happens

  // Without the delete key nothing goes; "Del 1st to end" keeps the volume file and directories.
  dims[BK_FMASK] = 1;
  dims[BK_ACT] = 3;
  Body(3);
  EXPECT_TRUE(std::filesystem::exists("x1.dat"));
  alt_key = 132;
  b = Body(3);
  for (const char* gone : {"one.hst", "x1.dat", "x2.dat"}) EXPECT_FALSE(std::filesystem::exists(gone)) << gone;
  EXPECT_TRUE(std::filesystem::exists("FFSVOL.CFG"));
  EXPECT_TRUE(std::filesystem::is_directory("sub"));
  EXPECT_NE(b.find("FFSVOL.CFG"), std::string::npos) << b;
  EXPECT_NE(b.find("sub              <DIR>"), std::string::npos) << b;

  // "Del 1st file" deletes exactly one.
  Write("tx1.upd", "1");
  Write("tx2.upd", "2");
  dims[BK_FMASK] = 9;  // Text Updates
  dims[BK_ACT] = 2;
  alt_key = 132;
  EXPECT_NE(Body(3).find("1..1 of 1 file;"), std::string::npos) << text;
  EXPECT_EQ(std::filesystem::exists("tx1.upd") + std::filesystem::exists("tx2.upd"), 1);
}

TEST_F(Views, DatabaseHeaderHeapAndFlashCache) {
  const Db_image_map saved = dbparm;
  std::vector<uint8_t> image(sram, sram + SRAM_SIZE);
  // Header: 18 lines of 160 columns, unprintable bytes blanked.
  Set_bootup_msg("%s", "started\x01here");
  std::string b = Body(7);
  EXPECT_EQ(std::count(b.begin(), b.end(), '\n'), 18);
  EXPECT_EQ(b.find('\n'), 160u);
  EXPECT_NE(b.find("\nboot:started here "), std::string::npos) << b;
  EXPECT_EQ(b.rfind("signature ", 0), 0u) << b;

  // Heap: invalid without an address below its end, else its figures.
  Hdr_put32(HDR_DBHEAP, 0);
  EXPECT_EQ(Body(9), "DB Heap is invalid");
  Hdr_put32(HDR_DBHEAP, 0x8000);
  dbparm.smem_db = 256;
  dbparm.heap_end = 0x9000;
  dbparm.free_tot = 0x300;
  dbparm.free_size = 0x100;
  EXPECT_EQ(Body(9),
            "DB Heap address:   0x00008000\n"
            "offset within SRAM:     32768\n\n"
            "DB Heap capacity:        4096\n"
            "bytes being used:        3328\n"
            "bytes available:          768\n"
            "free block at end:        256");

  // Flash cache: one SAME entry of a 16-bit value.
  dbparm.cnt = 0;
  EXPECT_EQ(Body(10), "DB Flash Cache is invalid");
  dbparm.cnt = 1;
  const uint32_t start = 0x10000;
  dbparm.dbfcache[FC_START] = start;
  dbparm.dbfcache[FC_LAST] = start;
  dbparm.dbfcache[FC_FREE] = start + 10;
  dbparm.dbfcache[FC_THIRD] = start + 2000;
  dbparm.dbfcache[FC_END] = start + 6000;
  const uint8_t entry[10] = {0x23, 0x01, 0x00, 0x42, 0x34, 0x12, 7, 0, 0, 0};  // SAME, size 2, offset 0x123
  std::memcpy(sram + start, entry, sizeof entry);
  b = Body(10);
  EXPECT_NE(b.find("addr 0x00010000\nprev 0x00010000 (0)\nnext 0x0001000A (10)\n"), std::string::npos) << b;
  EXPECT_NE(b.find("First SAME     2    291       4660     7\n(only 1 entry)\n"), std::string::npos) << b;
  // An entry of size 0 is shown as such; none at all says so.
  sram[start + 3] = 0x00;
  EXPECT_NE(Body(10).find("First SOLO     0    291BAD ESIZE       1\n"), std::string::npos) << text;
  std::memset(sram + start, 0, 4);
  EXPECT_NE(Body(10).find("(no entries)\n"), std::string::npos) << text;

  std::copy(image.begin(), image.end(), sram);
  dbparm = saved;
}

TEST_F(Views, ElementViewsStopPastTheirLastItem) {
  const Db_image_map saved = dbparm;
  dbparm.cnt = 0;
  std::snprintf(dbparm.check_text, sizeof dbparm.check_text, "%s", "no parameters stored");
  EXPECT_EQ(Body(8), "   1: no parameters stored\n");
  // The history display headers wait for the database.
  const int ready = ok_to_access_db;
  ok_to_access_db = 0;
  EXPECT_EQ(Body(16), "1,1: DB not ready\n");
  ok_to_access_db = ready;
  dbparm = saved;
}

// The peek address space: the image from 0 (a parameter's stored address shows its value), the named
// variables from PEEK_VARS_BASE; an address in neither is out of bounds.
int Var_index(const char* name) {
  Init_browse_tables();
  for (int i = 0; i < Peek_var_count(); ++i)
    if (std::string(Peek_var_name(i)) == name) return i;
  return -1;
}

TEST_F(Views, PeekAndCurrentIndexesShowTheirElements) {
  std::vector<uint8_t> image(sram, sram + SRAM_SIZE);
  Hdr_put32(HDR_IMAGE_SIZE, SRAM_SIZE);
  ASSERT_TRUE(Browse_param_set_field(9, Var_index("(Static RAM)")));
  dims[BK_PKROW] = 2;
  dims[BK_PKCOL] = 3;
  const uint8_t word[4] = {0xEF, 0xBE, 0xAD, 0xDE};
  std::memcpy(sram + 0x408, word, 4);
  std::string t = View(1);
  EXPECT_NE(t.find(" cols: PKCOL    3 of  256 View :00000408\n"), std::string::npos) << t;
  EXPECT_NE(t.find("DEADBEEF"), std::string::npos) << t;
  std::copy(image.begin(), image.end(), sram);

  const int32_t kept = cur_dim[DK_RK];
  cur_dim[DK_RK] = 3;
  dims[BK_DBDIM] = DK_RK + 1;
  t = Body(2);
  EXPECT_EQ(t.substr(0, t.find('\n')), "185(RK   ):     3");
  cur_dim[DK_RK] = kept;
}

// The bytes of a secret's stored values never show through the peek, in any format, whether the
// element holds all of them or only one; the bytes around them show as they are.
TEST_F(Views, PeekMasksTheStoredValuesOfSecrets) {
  const Db_image_map saved_map = dbparm;
  const uint32_t image_size = Hdr_get32(HDR_IMAGE_SIZE);
  const Peek_settings saved_peek = Peek;
  Db_map_current();
  Hdr_put32(HDR_IMAGE_SIZE, SRAM_SIZE);
  Init_browse_tables();
  const int codes = Db_pidx(syst_auth_codes);
  ASSERT_TRUE(Db_parm_is_secret(codes));
  Db_row r;
  ASSERT_TRUE(Db_map_row(Db_row_of_pnum(syst_auth_codes), &r));
  ASSERT_EQ(Db_elem_storage(codes, 0), sram + r.addr);  // the live value is the image's
  const std::vector<uint8_t> kept(sram + r.addr - 4, sram + r.addr + 32);
  const uint8_t code[4] = {0x92, 0x10, 0x00, 0x00};  // 4242
  std::memcpy(sram + r.addr, code, 4);
  const uint8_t before[4] = {0x11, 0x22, 0x33, 0x44};
  std::memcpy(sram + r.addr - 4, before, 4);

  uint8_t b[4] = {1, 1, 1, 1};
  bool secret = false;
  ASSERT_TRUE(Peek_read(r.addr, 4, b, &secret));
  EXPECT_TRUE(secret);
  EXPECT_EQ(std::vector<uint8_t>(b, b + 4), std::vector<uint8_t>(4, 0));
  ASSERT_TRUE(Peek_read(r.addr - 4, 4, b, &secret));
  EXPECT_FALSE(secret);
  EXPECT_EQ(b[0], 0x11);

  // Two elements from the start: the grid's line (the neighbour's element as it is, the secret's
  // masked at the element's width).
  const struct {
    uint32_t start;
    int format;
    const char* line;
  } cases[] = {{r.addr - 4, PF_DWORD, "1144201745 **********"},
               {r.addr - 2, PF_DWORD, "********** **********"},  // straddles: two bytes are the code's
               {r.addr - 1, PF_BYTE, " 68 ***"},
               {r.addr - 4, PF_INT, " 1144201745 ***********"},
               {r.addr, PF_CHAR, "**"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Browse_param_set_field(7, int32_t(c.start)));
    ASSERT_TRUE(Browse_param_set_field(8, c.format));
    ASSERT_TRUE(Browse_param_set_field(4, 0));
    ASSERT_TRUE(Browse_param_set_field(5, 0));
    ASSERT_TRUE(Browse_param_set_field(6, 2));
    std::string t = Body(1);
    while (!t.empty() && t.back() == '\n') t.pop_back();
    EXPECT_EQ(t.substr(t.rfind('\n') + 1), c.line) << c.start << "\n" << t;
  }
  std::copy(kept.begin(), kept.end(), sram + r.addr - 4);
  Peek = saved_peek;
  Hdr_put32(HDR_IMAGE_SIZE, image_size);
  dbparm = saved_map;
}

// Selecting a variable takes its address, format and shape; the layout fields change the view and
// mark the heading; formats wrap; raw addresses outside the image and the variables are refused
// by the renderer, never read.
TEST_F(Views, PeekSettingsFollowTheVariableAndTheFields) {
  struct Restore {
    int32_t unit = unit_type;
    char path[DB_PATH_SIZE];
    uint32_t image_size = Hdr_get32(HDR_IMAGE_SIZE);
    Restore() { std::memcpy(path, szDbPath, sizeof path); }
    ~Restore() {
      unit_type = unit;
      std::memcpy(szDbPath, path, sizeof path);
      Hdr_put32(HDR_IMAGE_SIZE, image_size);
    }
  } restore;
  Hdr_put32(HDR_IMAGE_SIZE, 0x1000);  // the image's extent comes from its header
  Init_browse_tables();
  // Names are ordered without regard to case; the two areas come first.
  EXPECT_EQ(Peek_var_name(bo_firstname), std::string("(Dynamic RAM)"));

  unit_type = 82;
  ASSERT_TRUE(Browse_param_set_field(9, Var_index("unit_type")));
  std::string t = View(1, 9);
  EXPECT_EQ(t.substr(0, t.find('\n')), "Brow INT     0001 peek at memory        ") << t;
  EXPECT_NE(t.find("\n\aHunit_type \a\n"), std::string::npos) << t;
  EXPECT_EQ(Body(1), "         82\n") << Body(1);

  // A two-dimensional text: rows and columns, the characters run on.
  std::memset(szDbPath, 0, sizeof szDbPath);
  std::memcpy(szDbPath, "C:/DB", 5);
  const int prof = Var_index("prof_name");
  ASSERT_GE(prof, 0);
  ASSERT_TRUE(Browse_param_set_field(9, prof));
  EXPECT_EQ(Peek.kind[1], BK_PKROW);
  EXPECT_EQ(Peek.count[1], 61);
  EXPECT_EQ(Peek.kind[2], BK_PKCOL);
  EXPECT_EQ(Peek.count[2], 5);
  ASSERT_TRUE(Browse_param_set_field(9, Var_index("szDbPath")));
  EXPECT_EQ(Peek.kind[1], 0);  // one dimension of text runs along the columns
  EXPECT_EQ(Peek.count[2], DB_PATH_SIZE);
  t = Body(1);
  EXPECT_EQ(t.rfind("C:/DB\aB0\a", 0), 0u) << t;

  // Changing the format marks the heading; formats wrap at both ends; 11 is refused.
  ASSERT_TRUE(Browse_param_set_field(8, PF_WORD));
  EXPECT_STREQ(Peek.heading, "*szDbPath");
  const struct {
    int32_t value;
    bool taken;
    int format;
  } formats[] = {{-1, true, PF_POINTER}, {10, true, PF_BYTE}, {11, false, PF_BYTE}, {-2, false, PF_BYTE}};
  for (const auto& f : formats) {
    EXPECT_EQ(Browse_param_set_field(8, f.value), f.taken) << f.value;
    EXPECT_EQ(Peek.format, f.format) << f.value;
  }
  // Counts: a group count adds a dimension; 0 releases it; indexes above a new count come down.
  ASSERT_TRUE(Browse_param_set_field(4, 3));
  EXPECT_EQ(Peek.ndims, 2);
  alt_browse_dim[BK_PKCOL] = 200;
  ASSERT_TRUE(Browse_param_set_field(6, 100));
  EXPECT_EQ(alt_browse_dim[BK_PKCOL], 100);
  ASSERT_TRUE(Browse_param_set_field(4, 0));
  EXPECT_EQ(Peek.ndims, 1);
  EXPECT_EQ(Peek.kind[0], 0);
  EXPECT_FALSE(Browse_param_set_field(5, 10000));
  ASSERT_TRUE(Browse_param_set_field(6, 0));  // one element: its address alone decides

  // Raw addresses: a new address clears the heading; between the image and the variables, and past
  // the last variable, nothing is read.
  const struct {
    uint32_t addr;
    bool readable;
  } addrs[] = {{0, true}, {0xFFF, true}, {0x1000, false}, {0x00300000, false}, {PEEK_VARS_BASE, true},
               {0xFFFFFFF0u, false}};
  for (const auto& a : addrs) {
    ASSERT_TRUE(Browse_param_set_field(7, int32_t(a.addr)));
    EXPECT_STREQ(Peek.heading, "");
    uint8_t b;
    EXPECT_EQ(Peek_read(a.addr, 1, &b), a.readable) << std::hex << a.addr;
    t = Body(1);
    const bool out = t.size() >= 13 && t.compare(t.size() - 13, 13, "Out of Bounds") == 0;
    EXPECT_EQ(out, !a.readable) << std::hex << a.addr << " " << t;
  }
  // A variable read by peek address: its bytes, through the record table.
  const int unit = Var_index("unit_type");
  uint8_t b[4];
  ASSERT_TRUE(Peek_read(Peek_var_address(unit), 4, b));
  EXPECT_EQ(b[0], 82);
}

TEST_F(Views, ParmDefsListsTheStoredRowsOfAnImage) {
  const Db_image_map saved = dbparm;
  Db_map_current();
  ASSERT_GT(dbparm.cnt, 100);
  // The first rows: the parameter, its stored address, kind, size and dimensions, all as defined.
  const std::string body = Body(8);
  EXPECT_EQ(body.substr(0, body.find('\n', body.find('\n') + 1) + 1),
            "   1:  1000 00000100  IN 04 3600 0001 001\n   2:  1001 00003940  WO 02 0001 0001 001\n")
      << body;
  // A row past the last one ends the list.
  dims[DK_PARAM] = dbparm.cnt;
  const std::string last = Body(8);
  EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 1) << last;
  dbparm = saved;
}
