// The flash image's change journal, its replay and its posts to a memory copy or the image file.
#include <vector>

#include "hist_fixture.h"
#include "kernel/KERN-TASK.h"

namespace {

constexpr int SIZE = 4 * 1024 + 100;   // four whole units and a short fifth

class Fmem : public HistTest {
 protected:
  std::vector<uint8_t> image = std::vector<uint8_t>(SIZE, 0);
  std::vector<uint8_t> copy = std::vector<uint8_t>(SIZE, 0xAA);

  void TearDown() override {
    Fmem_setup(nullptr, 0, nullptr, nullptr);
    HistTest::TearDown();
  }
  // Writes bytes into the image and journals them, as the database's writers do.
  void Write(int off, std::vector<uint8_t> bytes, int post = 0) {
    std::copy(bytes.begin(), bytes.end(), image.begin() + off);
    Fmem_log_change(bytes.data(), off, int(bytes.size()), post);
  }
  static std::vector<uint32_t> Headers() {
    int used = 0;
    const uint8_t* j = Fmem_journal_bytes(&used);
    std::vector<uint32_t> out;
    for (int pos = 0; pos < used;) {
      const uint32_t h = Le32(j + pos);
      out.push_back(h);
      pos += 4 + int(h >> 24 & 63) + ((h >> 30) ? 4 : 0);
    }
    return out;
  }
  static int Used() {
    int used = 0;
    Fmem_journal_bytes(&used);
    return used;
  }
  static uint32_t Count_of_last() {
    int used = 0;
    const uint8_t* j = Fmem_journal_bytes(&used);
    return Le32(j + used - 4);
  }
};

uint32_t Header(int off, int size, int kind) { return uint32_t(off) | uint32_t(size) << 24 | uint32_t(kind) << 30; }

}  // namespace

TEST_F(Fmem, ConsecutiveElementsShareOneEntry) {
  Fmem_setup(image.data(), SIZE, copy.data(), nullptr);
  // Four 4-byte zero elements: one repeat entry of count 4 (4 + 4 + 4 bytes).
  for (int i = 0; i < 4; i++) Write(100 + 4 * i, {0, 0, 0, 0});
  EXPECT_EQ(Headers(), (std::vector<uint32_t>{Header(100, 4, 1)}));
  EXPECT_EQ(Used(), 12);
  EXPECT_EQ(Count_of_last(), 4u);
  // 5, 6, 7 in three 2-byte elements: one increasing entry of count 3.
  Fmem_reset_journal();
  Write(200, {5, 0});
  Write(202, {6, 0});
  Write(204, {7, 0});
  EXPECT_EQ(Headers(), (std::vector<uint32_t>{Header(200, 2, 2)}));
  EXPECT_EQ(Count_of_last(), 3u);
  // A change before the last entry's end, one of another size and one that neither repeats nor
  // counts on: each starts a plain entry.
  Write(202, {9, 0});
  Write(204, {1});
  Write(205, {3});
  EXPECT_EQ(Headers(), (std::vector<uint32_t>{Header(200, 2, 2), Header(202, 2, 0), Header(204, 1, 0), Header(205, 1, 0)}));
}

TEST_F(Fmem, ReplayRebuildsTheImage) {
  Fmem_setup(image.data(), SIZE, copy.data(), nullptr);
  Write(10, {1, 2, 3});
  for (int i = 0; i < 300; i++) Write(1000 + i, {0x55});             // a repeat across two units
  for (int i = 0; i < 50; i++) Write(3000 + 4 * i, {uint8_t(i + 7), 0, 0, 0});   // increasing words
  std::vector<uint8_t> long_change(100);
  for (int i = 0; i < 100; i++) long_change[size_t(i)] = uint8_t(i);
  Write(4090, long_change);                                            // longer than one element
  const std::vector<uint8_t> written = image;
  std::fill(image.begin(), image.end(), 0);
  EXPECT_EQ(Fmem_replay_journal(1), 5);
  EXPECT_EQ(image, written);
}

TEST_F(Fmem, DamagedJournalIsReportedAndSetAside) {
  Fmem_setup(image.data(), SIZE, copy.data(), nullptr);
  Write(10, {1, 2, 3});
  Write(20, {4});
  // The second entry's size now reaches past the bytes in use.
  int used = 0;
  uint8_t* j = const_cast<uint8_t*>(Fmem_journal_bytes(&used));
  Put_le32(j + 7, Header(20, 40, 0));
  std::fill(image.begin(), image.end(), 0);
  EXPECT_EQ(Fmem_replay_journal(1), -1);
  EXPECT_NE(diag.find("Bad fmem journal"), std::string::npos);
  EXPECT_EQ(Used(), 0);
  EXPECT_EQ(image[10], 1);   // entries before the damage were applied
  EXPECT_EQ(image[20], 0);
}

TEST_F(Fmem, PostCopiesOnlyChangedUnits) {
  Fmem_setup(image.data(), SIZE, copy.data(), nullptr);
  image[3000] = 9;                 // changed without a journal entry: not posted
  Write(4 * 1024 + 50, {7, 7});    // in the short last unit
  Write(5, {1});
  Fmem_post(0);
  EXPECT_EQ(copy[5], 1);
  EXPECT_EQ(copy[1023], 0);        // the whole unit is copied
  EXPECT_EQ(copy[4 * 1024 + 50], 7);
  EXPECT_EQ(copy[3000], 0xAA);
  EXPECT_EQ(Used(), 0);
  uint8_t b[2] = {};
  EXPECT_EQ(Fmem_get(b, 4 * 1024 + 50, 2), 2);
  EXPECT_EQ(b[1], 7);
  EXPECT_EQ(Fmem_get(b, SIZE - 1, 2), 0);   // past the image's end
  EXPECT_NE(diag.find("Bad fmem get"), std::string::npos);
}

TEST_F(Fmem, DeferredPostRunsInTheHistoryTask) {
  Fmem_setup(image.data(), SIZE, nullptr, "flash.img");
  Port_use_test_clock(1000000);
  Task_entry saved[TASK_ROWS] = {};
  auto noop = [](Task_msg* m) {
    // A task other than HIST asks twice; only one request reaches the history task.
    if (m->type == MSG_TASK && m->function_code == 1) {
      Fmem_post(1);
      Fmem_post(1);
    }
    Release_buffer(m, Running_task_id());
    return 0;
  };
  static int hist_calls;
  hist_calls = 0;
  auto hist = [](Task_msg* m) {
    if (m->type == MSG_TASK && m->function_code == 910) hist_calls++;
    return Hist_task(m);
  };
  for (int id = TASK_ID_FIRST; id <= TASK_ID_LAST; id++)
    if (Task_table[id - 199].entry) saved[id - 199] = Set_task_entry(id, id == HIST ? hist : noop);
  Start_kernel();
  while (task_queue_len > 0) Run_pending_task();
  Write(2050, {1, 2, 3, 4});
  Task_msg* m = nullptr;
  ASSERT_EQ(Get_buffer(0, &m), 1);
  std::memset(m, 0, MSG_SIZE);
  m->type = MSG_TASK;
  m->function_code = 1;
  m->destination = MMIT;
  Route_task_msg(m);
  while (task_queue_len > 0) Run_pending_task();
  EXPECT_EQ(hist_calls, 1);
  EXPECT_EQ(Used(), 0);
  const std::string file = Read_file("flash.img");
  ASSERT_EQ(file.size(), size_t(3 * 1024));   // units 0 and 1 extended with zeros, unit 2 written
  EXPECT_EQ(uint8_t(file[2050]), 1);
  EXPECT_EQ(uint8_t(file[2053]), 4);
  uint8_t b[4] = {};
  EXPECT_EQ(Fmem_get(b, 2050, 4), 4);
  EXPECT_EQ(b[3], 4);
  for (int row = 1; row < TASK_ROWS; row++)
    if (saved[row]) Task_table[row].entry = saved[row];
  Port_use_real_clock();
}
