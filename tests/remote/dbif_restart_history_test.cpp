// The history across a restart of the running database by the database interface (RESET74 or LOAD
// at the console, a clear from the operator interface): the restart sets the history's working
// pages back to their defaults with every other runtime value, and the history must come back
// with every sample it had, those taken since its last backup too, unless the database is cleared.
#include <cstring>
#include <fstream>

#include "Database/DB-STARTUP.h"
#include "Database/WIN-STATE.h"
#include "remote_fixture.h"
#include "tests/history/hist_fixture.h"

using namespace remote_test;

namespace {
constexpr uint16_t CTL = 0 * 256 + 200;
constexpr uint32_t T0 = 1500000000u;

int32_t Sample(int k) { return 500 + (k * 977) % 100000; }

class DbifRestartHistory : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    dir = Temp_dir("restart_hist");
    std::strcpy(old_path, szDbPath);
    old_load = Db_load_state_file;
    std::strcpy(szDbPath, "./");
    Db_load_state_file = &Load_state_file;
    old_initialized = db_is_initialized;
    db_is_initialized = 1;   // the database runs
    Flash_files_init();
    Hist_test_restart();
    Hv_set(hist_state, 0, 5);
    Hv_set(hist_clear_time, 0, 1400000000);
    HistTest::Define(1, 1, 4);
  }
  void TearDown() override {
    Port_use_real_clock();
    load_fname12[0] = 0;
    std::strcpy(szDbPath, old_path);
    Db_load_state_file = old_load;
    db_is_initialized = old_initialized;
    Hist_test_restart();
    RemoteTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  static void Append(int from, int to) {
    for (int k = from; k < to; k++) {
      Hist_queue_clear();
      Hist_append_sample(0, T0 + uint32_t(k) * 5, Sample(k), 1, 4, 0);
    }
  }
  // The restart as DBIF runs it for a message from the operator interface.
  static void Restart(int fc) {
    Port_use_test_clock(1000);   // the restart's waits pass at once
    To_dbif(fc, 0 * 256 + MMIT, CTL, 2, 0, {});
    Port_use_real_clock();
  }
  // The samples of data point 1 at its first n instants from T0 (HIST_NO_DATA where it has none);
  // the number of instants read.
  static int Read_back(int32_t* got, int n) { return Hist_collect_samples(got, n, 1, 1, T0, T0 + uint32_t(n - 1) * 5); }

  std::string dir;
  char old_path[sizeof szDbPath] = {};
  int (*old_load)(const char*, uint8_t*, Db_version*, int) = nullptr;
  int old_initialized = 0;
};

// A reset, a good LOAD of this site's state file saved between the samples, and a LOAD that is
// refused: each keeps every sample, the backed-up ones and those taken since, and the history
// samples on after them.
TEST_F(DbifRestartHistory, ResetAndLoadKeepEverySample) {
  enum Kind { Reset, GoodLoad, RefusedLoad };
  for (const Kind kind : {Reset, GoodLoad, RefusedLoad}) {
    SCOPED_TRACE(int(kind));
    Hist_clear(0);   // a history of its own for each kind
    const int32_t cleared = Hist_raw(hist_clear_time);
    Append(0, 20);
    Hist_backup_now();
    if (kind == GoodLoad) {
      ASSERT_EQ(Save_state_file("site.s74", "this site", 0), 1);
    }
    Append(20, 30);
    Hist_backup_now();
    Append(30, 40);   // not backed up yet
    const auto want = HistTest::Page_copy(1);
    if (kind == RefusedLoad) {
      const char text[] = "hello\0this is not a database\n";
      std::ofstream(dir + "/BAD.S74", std::ios::binary).write(text, sizeof text - 1);
    }
    if (kind != Reset) std::strcpy(load_fname12, kind == GoodLoad ? "SITE.S74" : "BAD.S74");
    Diag().clear();
    Restart(FC_HARDWARE_RESET);
    EXPECT_NE(Diag().find("RESETTING"), std::string::npos);
    if (kind == GoodLoad) {
      EXPECT_NE(std::string(Hdr_text(HDR_BOOTUP_MSG)).find("DB Loaded (SITE.S74)"), std::string::npos);
    }
    if (kind == RefusedLoad) {
      EXPECT_NE(Diag().find("State file BAD.S74 was not loaded"), std::string::npos) << Diag();
    }
    EXPECT_EQ(Diag().find("Bad "), std::string::npos) << Diag();
    EXPECT_EQ(Hist_raw(hist_clear_time), cleared);   // the same history, not cleared
    EXPECT_EQ(HistTest::Page_copy(1), want);
    Append(40, 50);
    int32_t got[50];
    ASSERT_EQ(Read_back(got, 50), 50);
    for (int k = 0; k < 50; k++) EXPECT_EQ(got[k], Sample(k)) << k;
    // A start from the retained store after the restart takes them all as well.
    Hist_backup_now();
    Hist_test_restart();
    std::memset(Hist_page(0), 0, HIST_PAGE);
    std::memset(Hist_dram_rec(0), 0, 16);
    Hist_startup();
    ASSERT_EQ(Read_back(got, 50), 50);
    for (int k = 0; k < 50; k++) EXPECT_EQ(got[k], Sample(k)) << k;
  }
}

// A clear of the database from the operator interface clears the history with it, as a clear at
// start does: no data point and no sample, neither now nor at the next start.
TEST_F(DbifRestartHistory, ClearTakesTheHistoryWithIt) {
  Append(0, 30);
  Hist_backup_now();
  Append(30, 40);
  ok_to_access_db = 1;
  Restart(FC_CLEAR_DATABASE);
  EXPECT_EQ(Hist_raw(hist_num_of_ldps), 0);
  EXPECT_EQ(Ldp_create(0), 0);
  int32_t got[40];
  ASSERT_EQ(Read_back(got, 40), 40);
  for (int k = 0; k < 40; k++) EXPECT_EQ(got[k], HIST_NO_DATA) << k;
  // Nothing comes back at the next start either.
  Hist_test_restart();
  Hist_startup();
  EXPECT_EQ(Hist_raw(hist_num_of_ldps), 0);
  ASSERT_EQ(Read_back(got, 40), 40);
  for (int k = 0; k < 40; k++) EXPECT_EQ(got[k], HIST_NO_DATA) << k;
}

}  // namespace
