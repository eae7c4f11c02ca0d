// The archive ring, the backup into the retained ring and the heap blocks, and the start-up that
// rebuilds the current pages, with missing, damaged and old files and cut writes.
#include "tests/history/hist_fixture.h"

namespace {

constexpr uint32_t T0 = 1500000000u;

class HistStore : public HistTest {
 protected:
  static void Fill(int n, int count, uint32_t t0 = T0, int32_t base = 0) { Fill_samples(n, count, t0, base); }
  // What a restart does to the volatile state: working pages and encoder states are lost.
  static void Lose_working_memory() {
    std::memset(Hist_page(0), 0, size_t(600) * HIST_PAGE);
    std::memset(Hist_dram_rec(0), 0, size_t(600) * 16);
    for (int i = 0; i < 600; i++) Dirty_set(i, 0);
    Hist_test_restart();
  }
  static void Started_store() {
    Hv_set(hist_state, 0, 5);
    Hv_set(hist_clear_time, 0, 1400000000);
  }
};

TEST_F(HistStore, FullPageRollsIntoTheArchive) {
  Define(1, 1, 4);
  Fill(1, 200);   // 5 bytes per sample: the page fills after about 102 samples
  const Hist_trailer tr = Trailer(1);
  EXPECT_EQ(tr.prev, 2001);
  EXPECT_EQ(Hist_raw(hist_sram_next_pgnum), 2002);
  uint8_t page[HIST_PAGE];
  ASSERT_EQ(Arcpage_get(page, 2001), HIST_PAGE);
  const Hist_trailer old = Trailer_get(page + HIST_DATA);
  EXPECT_EQ(old.ldp, 1);
  EXPECT_EQ(old.oldest, T0);
  EXPECT_EQ(tr.oldest, old.newest + 5);   // the sample that did not fit starts the next page
  Hist_reader r{};
  Hist_reader_init(&r, page + HIST_DATA, page, 1, 4);
  for (uint32_t t = old.oldest; t <= old.newest; t += 5) {
    Hist_reader_seek(t, &r);
    EXPECT_EQ(r.value, int32_t(((t - T0) / 5 * 977) % 100000));
  }
  EXPECT_EQ(Read_file("arcdata.hst").size(), 512u);
  EXPECT_EQ(Read_file("archead.hst").size(), 16u);
}

TEST_F(HistStore, RingWrapsAfterTheLastPage) {
  const int last = 2000 + Hist_archive_pages();
  EXPECT_EQ(last, 18000);
  Define(1, 1, 4);
  Hv_set(hist_sram_next_pgnum, 0, last);
  Fill(1, 210);
  EXPECT_EQ(Hist_raw(hist_sram_next_pgnum), 2002);
  uint8_t h[16];
  ASSERT_EQ(Archead_get(h, last), 16);
  EXPECT_EQ(Trailer_get(h).ldp, 1);
  ASSERT_EQ(Archead_get(h, 2001), 16);
  EXPECT_EQ(Trailer_get(h).prev, last);
  uint8_t page[HIST_PAGE];
  EXPECT_EQ(Arcpage_put(page, 2000), 0);
  EXPECT_EQ(Arcpage_get(page, last + 1), 0);
  EXPECT_EQ(Archead_get(h, 2000), 0);
  EXPECT_NE(diag.find("Bad arcpage put 1: 2000"), std::string::npos);
  EXPECT_NE(diag.find("Bad archead get: 2000"), std::string::npos);
}

TEST_F(HistStore, CacheServesRepeatedReads) {
  uint8_t page[HIST_PAGE] = {};
  page[0] = 0x11;
  page[HIST_DATA + 12] = 1;
  ASSERT_EQ(Arcpage_put(page, 2040), HIST_PAGE);
  Hist_test_restart();   // empty cache
  uint8_t got[HIST_PAGE];
  ASSERT_EQ(Arcpage_get(got, 2040), HIST_PAGE);
  // Change the file behind the cache: the second read still comes from the cache ...
  {
    std::fstream f(Host("arcdata.hst"), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(39 * 512);
    f.put(char(0x22));
  }
  ASSERT_EQ(Arcpage_get(got, 2040), HIST_PAGE);
  EXPECT_EQ(got[0], 0x11);
  // ... until a page of the same slot (2072) is written in between.
  ASSERT_EQ(Arcpage_put(page, 2072), HIST_PAGE);
  ASSERT_EQ(Arcpage_get(got, 2040), HIST_PAGE);
  EXPECT_EQ(got[0], 0x22);
}

// A write cut at any of its steps leaves on disk either the old page with its header, or no valid
// header at all; never a header that describes bytes it does not own.
TEST_F(HistStore, ArchiveStaysConsistentAfterCutWrites) {
  for (int cut = 0; cut < 4; cut++) {
    uint8_t a[HIST_PAGE], b[HIST_PAGE];
    std::memset(a, 0xAA, HIST_DATA);
    std::memset(b, 0xBB, HIST_DATA);
    Hist_trailer ta{111, T0, T0 + 500, 1, 0}, tb{222, T0 + 600, T0 + 900, 2, 0};
    Trailer_put(a + HIST_DATA, ta);
    Trailer_put(b + HIST_DATA, tb);
    ASSERT_EQ(Arcpage_put(a, 2005), HIST_PAGE);
    Hist_test_restart();
    Hist_test_cut_writes(cut);
    const int rc = Arcpage_put(b, 2005);
    Hist_test_cut_writes(-1);
    Hist_test_restart();
    // The state after a restart: headers from the file, data from the file.
    const std::string head = Read_file("archead.hst"), data = Read_file("arcdata.hst");
    ASSERT_GE(head.size(), 5u * 16);
    const Hist_trailer on_disk = Trailer_get(reinterpret_cast<const uint8_t*>(head.data()) + 4 * 16);
    const uint8_t first = data.size() >= 5 * 512 ? uint8_t(data[4 * 512]) : 0;
    const uint8_t last = data.size() >= 5 * 512 ? uint8_t(data[5 * 512 - 1]) : 0;
    if (on_disk.ldp == 1) {
      EXPECT_EQ(first, 0xAA) << "cut " << cut;
      EXPECT_EQ(last, 0xAA) << "cut " << cut;
    } else if (on_disk.ldp == 2) {
      EXPECT_EQ(rc, HIST_PAGE) << "cut " << cut;
      EXPECT_EQ(first, 0xBB) << "cut " << cut;
      EXPECT_EQ(last, 0xBB) << "cut " << cut;
    } else {
      EXPECT_EQ(on_disk.ldp, 0) << "cut " << cut;
      EXPECT_EQ(rc, 0) << "cut " << cut;
    }
    if (rc == 0) { EXPECT_NE(diag.find("Bad arcpage put"), std::string::npos); }
  }
}

TEST_F(HistStore, FailedArchiveWritesAreRetriedThenCounted) {
  Define(1, 1, 4);
  Hist_test_cut_writes(0);   // every write fails from now on
  const int32_t before = hist_archive_write_failures;
  Fill(1, 110);
  Hist_test_cut_writes(-1);
  EXPECT_EQ(hist_archive_write_failures, before + 1);
  EXPECT_NE(diag.find("Bad hist archive write DP1"), std::string::npos);
  EXPECT_EQ(Trailer(1).prev, 0);   // the chain did not move on
  Fill(1, 110, T0 + 5000);
  EXPECT_EQ(Trailer(1).prev, 2001);
}

TEST_F(HistStore, BackupThenRestartRebuildsThePages) {
  Started_store();
  for (int n = 1; n <= 40; n++) Define(n, 1, 4);
  for (int n = 1; n <= 40; n++) Fill(n, 60 + n, T0, n * 1000);
  Hist_backup_now();
  // More samples after the backup, then a second backup: pieces grow in place.
  for (int n = 1; n <= 40; n++) Fill(n, 5, T0 + 2000, n * 7);
  Hist_backup_now();
  std::vector<std::vector<uint8_t>> want;
  for (int n = 1; n <= 40; n++) want.push_back(Page_copy(n));
  Lose_working_memory();
  ASSERT_EQ(Hist_load_heaps(1), 0) << diag;
  for (int n = 1; n <= 40; n++) EXPECT_EQ(Page_copy(n), want[size_t(n - 1)]) << "DP" << n;
}

TEST_F(HistStore, PiecesCoverOnlyChangedBytes) {
  Started_store();
  Define(1, 1, 4);
  Fill(1, 10);
  Hist_backup_now();
  EXPECT_EQ(Ring_used(), 6 + 49);
  // Unchanged: the piece moves unchanged to the write end.
  Hist_backup_now();
  EXPECT_EQ(Ring_used(), 6 + 49);
  // Two more samples of 5 bytes: the piece grows to cover them, still one piece.
  Fill(1, 2, T0 + 50, 5);
  Hist_backup_now();
  EXPECT_EQ(Ring_used(), 6 + 59);
  Hist_heap_check chk;
  std::vector<uint8_t> ring(static_cast<size_t>(Ring_used()));
  Ring_read(Ring_data(), ring.data(), Ring_used());
  char text[80];
  EXPECT_EQ(Hist_check_heap(&chk, 1, ring.data(), int(ring.size()), text, sizeof text), 0);
  EXPECT_EQ(chk.pieces, 1);
  EXPECT_STREQ(text, "");
}

TEST_F(HistStore, FullRingGoesIntoAHeapBlockAndCompacts) {
  Started_store();
  for (int n = 1; n <= 600; n++) Define(n, 1, 4);
  // Every page about 250 bytes: 600 pieces do not fit the ring of 16,379 bytes.
  for (int round = 0; round < 3; round++) {
    for (int n = 1; n <= 600; n++) Fill(n, 17, T0 + uint32_t(round) * 85, n + round);
    Hist_backup_now();
  }
  EXPECT_GE(Count_used_blocks(), 5);
  // Every page fills and starts anew: the pieces of the old pages are covered.
  for (int n = 1; n <= 600; n++) Fill(n, 60, T0 + 400, n);
  Hist_backup_now();
  std::vector<std::vector<uint8_t>> want;
  for (int n = 1; n <= 600; n++) want.push_back(Page_copy(n));
  // Compaction: blocks whose pieces newer pieces cover shrink and merge.
  const int before = Count_used_blocks();
  ASSERT_EQ(Hist_load_heaps(0), 0) << diag;
  EXPECT_LT(Count_used_blocks(), before);
  Lose_working_memory();
  ASSERT_EQ(Hist_load_heaps(1), 0) << diag;
  for (int n = 1; n <= 600; n++) ASSERT_EQ(Page_copy(n), want[size_t(n - 1)]) << "DP" << n;
}

TEST_F(HistStore, NoFreeBlockStopsThePassAndTheNextPassCatchesUp) {
  Started_store();
  for (int n = 1; n <= 100; n++) Define(n, 1, 4);
  // All blocks taken by someone else: the ring cannot be written out.
  for (int h = 2; h <= 50; h++) Put_le32(Hist_heap_rec(h), 1);
  for (int n = 1; n <= 100; n++) Fill(n, 40, T0, n);
  Hist_backup_now();   // stops when the ring is full
  for (int h = 2; h <= 50; h++) Put_le32(Hist_heap_rec(h), 0);
  Hist_backup_now();   // continues; the ring is written out
  Hist_backup_now();
  std::vector<std::vector<uint8_t>> want;
  for (int n = 1; n <= 100; n++) want.push_back(Page_copy(n));
  Lose_working_memory();
  ASSERT_EQ(Hist_load_heaps(1), 0) << diag;
  for (int n = 1; n <= 100; n++) EXPECT_EQ(Page_copy(n), want[size_t(n - 1)]) << "DP" << n;
}

TEST_F(HistStore, PendingAtomicRecordIsAppliedAtStart) {
  Started_store();
  Define(3, 1, 4);
  uint8_t* a = Hist_atomic_rec();
  std::memset(a, 0, 32);
  Put_le16(a + 1, 3);
  Put_le16(a + 3, 2077);
  Hist_info s;
  s.last_value = 42;
  s.run = 4;
  s.first = s.last = T0;
  Info_put(a + 5, s);
  a[0] = 2;   // written and marked, not yet applied: the stop came here
  Lose_working_memory();
  Hist_startup();
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(Sram_prev(2), 2077);
  EXPECT_EQ(Trailer(3).prev, 2077);
  EXPECT_EQ(Value_at(3, T0, 1, 4), 42);
}

TEST_F(HistStore, StartupWithDamagedOrMissingFilesClearsAndSetsAside) {
  struct Case {
    const char* name;
    void (*damage)(HistStore*);
    const char* message;
  } cases[] = {
      {"self-linked block", [](HistStore*) { Put_le16(Hist_heap_rec(2) + 6, 2); }, "(multi-linked)"},
      {"link out of range", [](HistStore*) { Put_le16(Hist_heap_rec(1) + 6, 77); }, "Bad back-link, heap 1: 77"},
      {"missing file", [](HistStore* t) { (void)std::remove(t->Host("current.hst").c_str()); }, "Bad curhist get 3"},
      {"damaged piece", [](HistStore* t) {
         std::fstream f(t->Host("current.hst"), std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(0);
         f.put(char(0xFF));
         f.put(char(0x7F));
       }, "Bad data, heap 2"},
      {"length beyond the block", [](HistStore*) { Put_le32(Hist_heap_rec(2), 0x10000); }, "Bad dataloc"},
  };
  for (const Case& c : cases) {
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    Started_store();
    for (int n = 1; n <= 600; n++) Define(n, 1, 4);
    for (int n = 1; n <= 600; n++) Fill(n, 17, T0, n);
    Hist_backup_now();
    ASSERT_GE(Count_used_blocks(), 1) << c.name;
    ASSERT_NE(Le32(Hist_heap_rec(2)), 0u) << c.name;
    Lose_working_memory();
    // The start finds the damaged records in the database image, not in the retained file.
    (void)std::remove(Host("retained.hst").c_str());
    c.damage(this);
    Hist_startup();
    EXPECT_NE(diag.find(c.message), std::string::npos) << c.name << "\n" << diag;
    // The history was cleared: new creation time for every point, empty heaps.
    EXPECT_EQ(Count_used_blocks(), 0) << c.name;
    EXPECT_NE(Ldp_create(0), 1400000000u) << c.name;
    if (std::string(c.name) != "missing file") { EXPECT_TRUE(Exists("current.bad")) << c.name; }
  }
}

TEST_F(HistStore, StartupRecountsAndConvertsTheOldArchive) {
  Started_store();
  for (int n = 1; n <= 10; n++) Define(n, 1, 4);
  Hv_set(hist_num_of_ldps, 0, 12);
  {
    std::ofstream f(Host("archive.hst"), std::ios::binary);
    for (int p = 0; p < 50; p++) {
      uint8_t rec[HIST_PAGE] = {};
      rec[0] = uint8_t(p);
      Hist_trailer t{1400000000u, T0 + uint32_t(p) * 1000, T0 + uint32_t(p) * 1000 + 500, 1, uint16_t(p ? 2000 + p : 0)};
      Trailer_put(rec + HIST_DATA, t);
      f.write(reinterpret_cast<char*>(rec), HIST_PAGE);
    }
  }
  Hist_startup();
  EXPECT_NE(diag.find("Fixed bad hist_num_of_ldps (12=>10)"), std::string::npos);
  EXPECT_EQ(Hist_raw(hist_num_of_ldps), 10);
  EXPECT_FALSE(Exists("archive.hst"));
  uint8_t page[HIST_PAGE];
  ASSERT_EQ(Arcpage_get(page, 2050), HIST_PAGE);
  EXPECT_EQ(page[0], 49);
  EXPECT_EQ(Trailer_get(page + HIST_DATA).prev, 2049);
  EXPECT_EQ(Archead_get(page, 2051), 16);
  EXPECT_EQ(Trailer_get(page).ldp, 0);
}

TEST_F(HistStore, StartupKeepsTheArchiveAcrossARestart) {
  Started_store();
  Define(1, 1, 4);
  Fill(1, 400);
  Hist_backup_now();
  const auto want = Page_copy(1);
  // A restart loses the header copy in memory too; it comes back from "archead.hst".
  std::memset(Hist_archead_store(), 0, size_t(Hist_archive_pages()) * 16);
  Lose_working_memory();
  Hist_startup();
  EXPECT_EQ(Page_copy(1), want);
  uint8_t h[16];
  ASSERT_EQ(Archead_get(h, 2001), 16);
  EXPECT_EQ(Trailer_get(h).ldp, 1);
  EXPECT_EQ(Trailer_get(h).oldest, T0);
}

}  // namespace
