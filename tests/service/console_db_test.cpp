// Parameter access and listing commands of the session console against the database engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "Database/DB.h"
#include "flash/FLASH.h"
#include "port/PORT-PROFILE.h"
#include "port/PORT.h"
#include "service/SERVICE.h"
#include "win/WIN-DEV.h"
#include "tests/service/console_fixture.h"

namespace {
// Parameters used: 1128 rfsg_roc_accum_limit (byte per suction group, 12 elements, no write
// action), 1108 rfsg_edited_name (text of 16 bytes per suction group), 4851
// syst_param_monitor_level (byte per definition).
constexpr int P_BYTE_SG = 1128;
constexpr int P_TEXT_SG = 1108;
constexpr int P_MONITOR = 4851;

class ConsoleDb : public Console_fixture {
 protected:
  void SetUp() override {
    Console_fixture::SetUp();
    Ini_records[INI_PRINTF_SCRN].value = 1;
    Ini_records[INI_PRINTF_FILE].value = 0;
    Session_start(74);  // the database trace reaches the session output
  }
  void TearDown() override {
    Port_set_diag_sink(nullptr);
    Console_fixture::TearDown();
  }
  int Byte_sg(int sg) { return Db_getval(P_BYTE_SG, sg); }
};

TEST_F(ConsoleDb, PidxPrintsTheDefinitionIndex) {
  ASSERT_TRUE(Run("PIDX 1000; PIDX 999; PIDX 9899; PIDX 9900"));
  EXPECT_EQ(out, "Db_pidx(1000) = 0\nDb_pidx(999) = -1\nDb_pidx(9899) = 3583\nDb_pidx(9900) = -3585\n");
}

TEST_F(ConsoleDb, PutThenGetShowsTheValue) {
  ASSERT_TRUE(Run("PUTVAL 1128 3 = 17"));
  EXPECT_EQ(Byte_sg(3), 17);
  ASSERT_TRUE(Run("GETVAL 1128 3"));
  EXPECT_TRUE(Has("17")) << out;
  ASSERT_TRUE(Run("GETF 1128 3"));
  EXPECT_TRUE(Has("17")) << out;
}

TEST_F(ConsoleDb, EqualsSeparatesOnlyIniArguments) {
  ASSERT_TRUE(Run("INI w320=0; PUTVAL 1128 2 = 21"));
  EXPECT_EQ(Byte_sg(2), 21);
}

TEST_F(ConsoleDb, ValuesReplicateAndWarn) {
  ASSERT_TRUE(Run("PUTI 1128 RANGE 1 5 = 1 2"));
  int expect[] = {1, 2, 2, 2, 2};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Byte_sg(i + 1), expect[i]) << i;
  ASSERT_TRUE(Run("PUTI 1128 RANGE 1 5 = 1,2,3,4,5,6"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Byte_sg(i + 1), i + 1);
  EXPECT_TRUE(Has("Input list too long:  extra value(s) ignored."));
  ASSERT_TRUE(Run("PUTB 1128 6 = 300"));
  EXPECT_EQ(Byte_sg(6), 44);
  EXPECT_TRUE(Has("1 value(s) lost precision due to data-type conversion."));
  ASSERT_TRUE(Run("PUT 1128 ALL = 9"));
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(Byte_sg(i), 9);
}

TEST_F(ConsoleDb, TextValuesSplitAtBackslashZero) {
  ASSERT_TRUE(Run("PUTS 1108 RANGE 1 2 = ABCDEFGHIJKLMNOPQRS\\0 XY"));
  char text[32] = {};
  Db_gets(text, P_TEXT_SG, 1);
  EXPECT_STREQ(text, "ABCDEFGHIJKLMNO");
  Db_gets(text, P_TEXT_SG, 2);
  EXPECT_STREQ(text, "XY");
  ASSERT_TRUE(Run("PUTS 1108 RANGE 3 4 = ONE"));
  Db_gets(text, P_TEXT_SG, 4);
  EXPECT_STREQ(text, "ONE");
  EXPECT_FALSE(Run("PUTS 1108 1 ="));
  EXPECT_TRUE(Has("No string(s) specified:  nothing written."));
}

// A secret typed on the session line is written as typed, but the echo, the session log and the
// command history show "****" in its place; other commands of the line stay as they are.
TEST_F(ConsoleDb, SecretsAreMaskedInEchoLogAndHistory) {
  Ini_records[INI_PRINTF_FILE].value = 1;
  std::remove("sim74.out");
  Session_start(74);
  testing::internal::CaptureStdout();
  Session_run_input("PUTS 4902 1 = hunter2;puts 4902 1 =hunter3; PUTVAL 1128 3 = 17");
  // Refused commands: still masked.
  Session_run_input("puts 4902 1 x = hunter4");
  Session_run_input("PUTS 4902 1=hunter5");
  out = testing::internal::GetCapturedStdout();
  std::ifstream f("sim74.out");
  std::stringstream log;
  log << f.rdbuf();
  Session_history_add("CMDBUF");
  testing::internal::CaptureStdout();
  Show_command_buffer();
  std::string cmdbuf = testing::internal::GetCapturedStdout();
  for (const std::string& text : {out, log.str(), cmdbuf}) {
    EXPECT_EQ(text.find("hunter"), std::string::npos) << text;
  }
  EXPECT_TRUE(Has(">PUTS 4902 1 = ****;puts 4902 1 = ****; PUTVAL 1128 3 = 17\n")) << out;
  EXPECT_TRUE(Has(">puts 4902 1 x = ****\n")) << out;
  EXPECT_TRUE(Has(">PUTS 4902 1= ****\n")) << out;
  EXPECT_NE(cmdbuf.find("PUTS 4902 1 = ****;"), std::string::npos) << cmdbuf;
  char value[40] = "";
  Db_gets(value, 4902, 1);
  EXPECT_STREQ(value, "hunter3");
  EXPECT_EQ(Byte_sg(3), 17);
}

TEST_F(ConsoleDb, SyntaxErrorsStopTheBatch) {
  struct {
    const char* line;
    const char* message;
  } rows[] = {
      {"GETX 1128 1", "Syntax:  [A|C]GET[B|W|F|T|I|S|A]  param_num"},
      {"GET 1128 BOGUS", "Syntax:  GET  param_num  dimension_info.."},
      {"GET", "Syntax:  GET  param_num  dimension_info.."},
      {"PUTVAL 1128 1", "Syntax:  PUTVAL  param_num  dimension_info.. = value\n"},
      {"PUTI 1128 1", "Syntax:  PUTI  param_num  dimension_info.. = value(s)\n"},
      {"PUTQ 1128 1 = 2", "Syntax:     [GL|74]PUT[B|W|F|T|I|S|A]"},
      {"PUTI 1128 1 =", "No numeric input(s) specified:  nothing written."},
      {"PUTI 1128 1 = 4x", "Invalid integer value:  4x (nothing written)."},
      {"PUTF 1128 1 = abc", "Invalid float value:  abc (nothing written)."},
  };
  for (auto& row : rows) {
    EXPECT_FALSE(Run(std::string(row.line) + "; PIDX 1000")) << row.line;
    EXPECT_TRUE(Has(row.message)) << row.line << "\n" << out;
    EXPECT_FALSE(Has("Db_pidx")) << row.line;
  }
  // Database errors are only traced: the batch goes on.
  EXPECT_TRUE(Run("GET 1128 13; PIDX 1000"));
  EXPECT_TRUE(Has("Db_pidx(1000) = 0"));
}

TEST_F(ConsoleDb, PutdefaultRestoresWithoutValues) {
  ASSERT_TRUE(Run("PUT 1128 ALL = 5"));
  ASSERT_TRUE(Run("PUTDEFAULT 1128 ALL"));
  const Parm_def* d = Db_parm_def(P_BYTE_SG);
  ASSERT_NE(d, nullptr);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(Byte_sg(i), (uint8_t)d->dflt);
}

TEST_F(ConsoleDb, DimlistSetsAndPrints) {
  EXPECT_FALSE(Run("DIMLIST SG 13"));
  EXPECT_TRUE(Has("Syntax:  DIMLIST  dimension_name  new_dimension_index"));
  ASSERT_TRUE(Run("DIMLIST sg 3; DIMLIST PRINT SG"));
  EXPECT_EQ(out, "   SG = 3\n");
  ASSERT_TRUE(Run("PUTVAL 1128 3 = 33"));
  ASSERT_TRUE(Run("PUTVAL 1128 DIMLIST = 34"));
  EXPECT_EQ(Byte_sg(3), 34);
  EXPECT_FALSE(Run("DIMLIST PRINT NOKIND"));
  ASSERT_TRUE(Run("DIMLIST PRINT"));
  EXPECT_EQ((int)std::count(out.begin(), out.end(), '\n'), NUM_DIM_KINDS);
}

TEST_F(ConsoleDb, MonSetsLevels) {
  int pidx4828 = Db_pidx(4828), pidx4849 = Db_pidx(4849);
  ASSERT_TRUE(Run("MON 3 4828 4849"));
  EXPECT_EQ(Db_getval(P_MONITOR, pidx4828 + 1), 3);
  EXPECT_EQ(Db_getval(P_MONITOR, pidx4849 + 1), 3);
  EXPECT_TRUE(Run("MON 300 4828"));
  EXPECT_TRUE(Has("Monitor level for parameters must be in range 0-255."));
  EXPECT_EQ(Db_getval(P_MONITOR, pidx4828 + 1), 3);
  ASSERT_TRUE(Run("MON 1 ALL 4828"));
  EXPECT_EQ(Db_getval(P_MONITOR, 1), 1);
  EXPECT_EQ(Db_getval(P_MONITOR, pidx4828 + 1), 1);
  ASSERT_TRUE(Run("MON 2"));
  EXPECT_EQ(Get_debug_level(), 2);
  EXPECT_TRUE(Run("MON x"));
  EXPECT_TRUE(Has("Syntax:  MON level [ALL | param_list..]"));
  Set_debug_level(0);
}

TEST_F(ConsoleDb, SearchAndTestparam) {
  ASSERT_TRUE(Run("SEARCH AUTH"));
  EXPECT_TRUE(Has("4828 "));
  EXPECT_TRUE(Has(" syst_auth_level "));
  EXPECT_TRUE(Has(" syst_auth_acct_level "));
  ASSERT_TRUE(Run("SEARCH zzzznothing"));
  EXPECT_EQ(out, "Nothing found\n");
  EXPECT_TRUE(Run("TESTPARAM"));
  EXPECT_TRUE(Run("TESTPARAM 1000 1000"));
}

TEST_F(ConsoleDb, DbmemAndPmem) {
  ASSERT_TRUE(Run("DBMEM"));
  size_t dim = out.find("Memory by dimension:");
  ASSERT_NE(dim, std::string::npos);
  std::string table = out.substr(dim);
  EXPECT_EQ((int)std::count(table.begin(), table.end(), '\n'), 5 + NUM_DIM_KINDS);
  ASSERT_TRUE(Run("PMEM"));
  EXPECT_EQ(out, "parameter memory info written to .\\pmem.txt\n");
  std::ifstream f("pmem.txt");
  std::string line;
  int lines = 0;
  while (std::getline(f, line)) ++lines;
  EXPECT_EQ(lines, NUM_PARMS);
}

// PMEM writes only inside the data folder: a name that climbs out of it, or a host path that the
// data folder does not hold, is refused and no file outside is touched.
TEST_F(ConsoleDb, PmemStaysInsideTheDataFolder) {
  Fs_set_data_dir(dir.c_str());
  const std::string outside = dir + "_outside";
  {
    std::ofstream o(outside);
    o << "keep";
  }
  const std::string absolute = "/tmp/pmem_" + std::to_string(::getpid());
  for (const std::string& name : {std::string("../") + std::filesystem::path(outside).filename().string(),
                                  std::string("..\\x"), absolute}) {
    EXPECT_FALSE(Run("PMEM " + name)) << name;
    EXPECT_TRUE(Has("Cannot create file: " + name)) << out;
  }
  // A link in the data folder that leads to the file outside, or to a folder outside, is not
  // followed.
  std::filesystem::create_symlink(outside, dir + "/link.txt");
  std::filesystem::create_directory_symlink(std::filesystem::path(outside).parent_path(), dir + "/up");
  for (const std::string& name : {std::string("link.txt"), "up/" + std::filesystem::path(outside).filename().string()}) {
    EXPECT_FALSE(Run("PMEM " + name)) << name;
    EXPECT_TRUE(Has("Cannot create file: " + name)) << out;
  }
  std::ifstream i(outside);
  std::string text;
  std::getline(i, text);
  EXPECT_EQ(text, "keep");
  EXPECT_FALSE(std::filesystem::exists(absolute));
  std::filesystem::remove(outside);
  // A sub-folder of the data folder is written, whichever separator names it.
  std::filesystem::create_directory(dir + "/maps");
  ASSERT_TRUE(Run("PMEM maps\\p.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/maps/p.txt"));
}

// PVAL appends each parameter's view followed by one blank line; numbers without definition are
// skipped; the header line may be cut; ranges and names are checked before anything is written.
TEST_F(ConsoleDb, PvalPostsParameterViews) {
  const std::string data_dir = Fs_data_dir();
  Fs_set_data_dir(dir.c_str());
  ASSERT_TRUE(Run("PVAL 1128"));
  EXPECT_EQ(out, "values for 1 parameter written to .\\pval.txt\n");
  ASSERT_TRUE(Run("PVAL 1128"));
  EXPECT_EQ(out, "values for 1 parameter appended to .\\pval.txt\n");
  std::ifstream f("pval.txt");
  std::stringstream all;
  all << f.rdbuf();
  const std::string text = all.str();
  EXPECT_EQ(text.rfind("Param: BYTE  1128 (K) \r\n", 0), 0u) << text;
  EXPECT_NE(text.find("\r\n 1: "), std::string::npos) << text;  // each from its first element
  EXPECT_EQ(text.find("\r\n\r\nParam: BYTE  1128 "), text.rfind("\r\n\r\nParam: BYTE  1128 "));  // one blank line between
  EXPECT_NE(text.find("\r\n\r\nParam: BYTE  1128 "), std::string::npos);

  ASSERT_TRUE(Run("PVAL 1128-1129 8 out.txt"));
  std::ifstream g("out.txt");
  std::string first;
  std::getline(g, first);
  EXPECT_EQ(first, "Param: B\r");  // the header cut to 8 characters
  EXPECT_TRUE(Has("values for 2 parameters written to out.txt")) << out;

  std::ofstream("pnums.txt") << "1128\nnot a number\n0999\n\n1108\n";
  ASSERT_TRUE(Run("PVAL pnums.txt p2.txt"));
  EXPECT_TRUE(Has("values for 2 parameters written to p2.txt")) << out;

  const struct {
    const char* command;
    const char* message;
  } refused[] = {
      {"PVAL 4900 4901", "Syntax:  PVAL  param_range  [hdr_cols]  [outfile]"},
      {"PVAL 4900-0999", "Syntax:  PVAL"},
      {"PVAL 0999", "Syntax:  PVAL"},
      {"PVAL 4910-4900", "Syntax:  PVAL"},
      {"PVAL 4900 20 out.txt extra", "Syntax:  PVAL"},
      {"PVAL", "Syntax:  PVAL"},
      {"PVAL missing.txt", "Cannot open pnumfile: missing.txt"},
      {"PVAL 4900 ../escape.txt", "Cannot open or create outfile: ../escape.txt"},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(Run(c.command)) << c.command;
    EXPECT_TRUE(Has(c.message)) << c.command << ": " << out;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/../escape.txt"));
  Fs_set_data_dir(data_dir.c_str());
}

TEST_F(ConsoleDb, FastalgoAndUnauthWriteGlobally) {
  ASSERT_TRUE(Run("FASTALGO"));
  EXPECT_EQ(out.substr(out.size() - 47), "All control algos set to one second operation!\n");
  for (int pnum = 4921; pnum <= 4926; ++pnum) EXPECT_EQ(Db_getval(pnum), 1) << pnum;
  Console_set_run_mode(82);
  EXPECT_FALSE(Run("FASTALGO"));  // run mode 74 only
  Console_set_run_mode(74);
  ASSERT_TRUE(Run("UNAUTH"));
  // Every other connection is logged out; this one is logged in again with the supervisor word,
  // whose log-in action sets its level.
  EXPECT_EQ(Db_getval(4828, 2), 7);
}

TEST_F(ConsoleDb, CheckbpAndGetbp) {
  ASSERT_TRUE(Run("CHECKBP 1128 1"));
  EXPECT_EQ(out.rfind("Db_checkbp(1128, 1, 0, 0) = ", 0), 0u);
  EXPECT_FALSE(Run("CHECKBP x"));
  EXPECT_TRUE(Run("GETBP SI %s"));  // a text conversion is refused, the batch goes on
  EXPECT_TRUE(Has("Syntax:  GETBP  node_type  [search_tag_fmt]  [0_to_10_numeric_args..]"));
  EXPECT_TRUE(Run("GETBP NOKIND"));
  EXPECT_TRUE(Has("Syntax:  GETBP"));
  EXPECT_TRUE(Run("GETBP SI TEMP%d 3"));
  EXPECT_FALSE(Has("Syntax:  GETBP"));
}
}  // namespace
