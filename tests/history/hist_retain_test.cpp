// The retained part of the history store in "retained.hst": a restart that loses the database
// image's history too (no SAVERAM since, or a state file loaded) takes it back from the file when
// the database holds the same history, and only then.
#include <cstring>
#include <fstream>

#include "Database/DB-STARTUP.h"
#include "Database/WIN-STATE.h"
#include "tests/history/hist_fixture.h"

namespace {

constexpr uint32_t T0 = 1500000000u;

class HistRetain : public HistTest {
 protected:
  static void Fill(int n, int count, int32_t base) { Fill_samples(n, count, T0, base); }
};

// How the database of the next start differs from the one that wrote the file.
enum class Next { Same, StateFileLoaded, OtherClearTime, OtherCreateTime, FileCut };

TEST_F(HistRetain, TakenBackOnlyForTheSameHistory) {
  struct Case {
    Next next;
    bool restored;
  };
  for (const Case& c : {Case{Next::Same, true}, Case{Next::StateFileLoaded, true}, Case{Next::OtherClearTime, false},
                        Case{Next::OtherCreateTime, false}, Case{Next::FileCut, false}}) {
    SCOPED_TRACE(int(c.next));
    for (int i = 0; i < NUM_PARMS; i++) Db_default_pidx(i, 2);
    Hist_clear(1);
    Hv_set(hist_state, 0, 5);
    Hv_set(hist_clear_time, 0, 1400000000);
    for (int n = 1; n <= 60; n++) Define(n, 1, 4);
    // Enough samples that the ring is written into blocks of "current.hst" and the pieces of the
    // newest samples stay in the ring: the file must name both.
    for (int n = 1; n <= 60; n++) Fill(n, 70, n * 1000);
    Hist_backup_now();
    for (int n = 1; n <= 60; n++) Fill(n, 90, n * 1000);
    Hist_backup_now();
    ASSERT_GT(Count_used_blocks(), 0);
    ASSERT_NE(Ring_used(), 0);
    const auto want1 = Page_copy(1), want60 = Page_copy(60);
    // The restart loses the pages and, here, the retained state of the database image as well.
    std::memset(Hist_page(0), 0, size_t(600) * HIST_PAGE);
    std::memset(Hist_dram_rec(0), 0, size_t(600) * 16);
    Hist_reset_heap_parms();
    Hist_test_restart();
    switch (c.next) {
      case Next::Same: break;
      case Next::StateFileLoaded: Hv_set(hist_clear_time, 0, 0); break;
      case Next::OtherClearTime: Hv_set(hist_clear_time, 0, 1400000001); break;
      case Next::OtherCreateTime: Hv_set(hist_ldp_create_time, 1, 1400000002); break;
      case Next::FileCut: {
        const std::string bytes = Read_file("retained.hst");
        std::ofstream(Host("retained.hst"), std::ios::binary | std::ios::trunc).write(bytes.data(), long(bytes.size() - 1));
        break;
      }
    }
    diag.clear();
    Hist_startup();
    EXPECT_EQ(Page_copy(1) == want1, c.restored);
    EXPECT_EQ(Page_copy(60) == want60, c.restored);
    // A file that is not whole is set aside with one line; another history's file is not damaged.
    if (c.next == Next::FileCut)
      EXPECT_EQ(diag.find("Bad retained history: retained.hst ("), 0u) << diag;
    else
      EXPECT_EQ(diag.find("Bad "), std::string::npos) << diag;
  }
}

// A "retained.hst" cut short anywhere in its first 16 bytes (the magic and the first parameter's
// header) is read no further than its length: the start-up goes on from the database image, and
// says so in one line, the file set aside as "retained.bad" for a look.
TEST_F(HistRetain, ACutFileIsSetAsideWithOneLine) {
  Hv_set(hist_state, 0, 5);
  Hv_set(hist_clear_time, 0, 1400000000);
  Define(1, 1, 4);
  Fill(1, 30, 500);
  Hist_backup_now();
  const std::string whole = Read_file("retained.hst");
  ASSERT_GT(whole.size(), 16u);
  for (size_t len = 0; len <= 16; len++) {
    SCOPED_TRACE(len);
    std::ofstream(Host("retained.hst"), std::ios::binary | std::ios::trunc).write(whole.data(), long(len));
    Hist_test_restart();
    diag.clear();
    Hist_startup();
    EXPECT_EQ(diag, "Bad retained history: retained.hst (" + std::to_string(len) +
                        " bytes) is damaged and not used; set aside as retained.bad\n");
    EXPECT_EQ(Read_file("retained.bad").size(), len);
    EXPECT_FALSE(Exists("retained.hst"));
  }
}

// Sampling goes on after the start from the retained file, and a later backup and start keep
// the old and the new samples alike.
TEST_F(HistRetain, SamplingGoesOnAfterTheStart) {
  Hv_set(hist_state, 0, 5);
  Hv_set(hist_clear_time, 0, 1400000000);
  Define(1, 1, 4);
  Fill(1, 30, 500);
  Hist_backup_now();
  Hist_reset_heap_parms();
  Hist_test_restart();
  Hist_startup();
  for (int k = 30; k < 50; k++) {
    Hist_queue_clear();
    Hist_append_sample(0, T0 + uint32_t(k) * 5, 500 + (k * 977) % 100000, 1, 4, 0);
  }
  Hist_backup_now();
  const auto want = Page_copy(1);
  Hist_reset_heap_parms();
  Hist_test_restart();
  Hist_startup();
  EXPECT_EQ(Page_copy(1), want);
  int32_t got[50];
  ASSERT_EQ(Hist_collect_samples(got, 50, 1, 1, T0, T0 + 49 * 5), 50);
  for (int k = 0; k < 50; k++) EXPECT_EQ(got[k], 500 + (k * 977) % 100000) << k;
}

// LOAD typed at the console of a running controller, of a file that is refused (not a database,
// cut short, damaged): the database restarts, the load is refused, and the history goes on with
// every sample of its pages, those taken since the last backup too, and samples on after them.
TEST_F(HistRetain, RefusedLoadAtARestartKeepsEverySample) {
  Db_clear(1, nullptr);
  std::strcpy(szDbPath, "./");
  Db_load_state_file = &Load_state_file;
  Hv_set(hist_state, 0, 5);
  Hv_set(hist_clear_time, 0, 1400000000);
  Define(1, 1, 4);
  auto sample = [](int k) { return 500 + (k * 977) % 100000; };
  auto append = [&](int from, int to) {
    for (int k = from; k < to; k++) {
      Hist_queue_clear();
      Hist_append_sample(0, T0 + uint32_t(k) * 5, sample(k), 1, 4, 0);
    }
  };
  append(0, 30);
  Hist_backup_now();
  append(30, 40);
  const auto want = Page_copy(1);
  const char text[] = "hello\0this is not a database\n";
  std::ofstream(Host("BAD.S74"), std::ios::binary).write(text, sizeof text - 1);
  const int was_initialized = db_is_initialized;
  db_is_initialized = 1;   // the database runs
  std::strcpy(load_fname12, "BAD.S74");
  diag.clear();
  EXPECT_EQ(Db_startup(), 0);
  db_is_initialized = was_initialized;
  EXPECT_NE(diag.find("State file BAD.S74 was not loaded"), std::string::npos) << diag;
  EXPECT_EQ(Page_copy(1), want);
  append(40, 50);
  int32_t got[50];
  ASSERT_EQ(Hist_collect_samples(got, 50, 1, 1, T0, T0 + 49 * 5), 50);
  for (int k = 0; k < 50; k++) EXPECT_EQ(got[k], sample(k)) << k;
}

}  // namespace
