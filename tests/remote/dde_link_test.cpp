// Task messages as pokes of the link: what goes out (cut to 528 data bytes), and what comes in
// (checked before anything is copied, routed like a local message).
#include "remote_fixture.h"

using namespace remote_test;

namespace {
// Sink is a free function with no fixture object to write to, so the log is a static; it outlives
// each test and SetUp has to empty it.
std::vector<std::vector<uint8_t>>& Pokes() {
  static std::vector<std::vector<uint8_t>> v;
  return v;
}
void Sink(const uint8_t* d, int n) { Pokes().emplace_back(d, d + n); }

class DdeLink : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    Pokes().clear();
    Dde_link_sink = Sink;
    // The previous entry is kept so that TearDown can put it back for later tests.
    old_dbif = Set_task_entry(DBIF, Record);
  }
  void TearDown() override {
    Dde_link_sink = nullptr;
    Set_task_entry(DBIF, old_dbif);
    RemoteTest::TearDown();
  }
  Task_entry old_dbif = nullptr;
};

TEST_F(DdeLink, OutgoingMessagesArePokesOfHeaderAndData) {
  struct {
    // `poke` is the expected frame size, 14 header bytes plus the data: 528 gives 542, and 600 is
    // cut to 528 and gives 542 too.
    int length, poke;
  } cases[] = {{0, 14}, {528, 542}, {600, 542}};
  for (auto& c : cases) {
    Task_msg* m = nullptr;
    ASSERT_TRUE(Get_buffer(0, &m));
    Fill_task_msg(m, 822, 200, 100 * 256 + 200, 0, 3, 1, 2, nullptr, 0);
    // Set after the fill, which was given no data, so that the message can declare even 600 bytes.
    m->length = uint16_t(c.length);
    SendViaDDE(m, ETHR);
    ASSERT_FALSE(Pokes().empty());
    EXPECT_EQ(size_t(c.poke), Pokes().back().size()) << c.length;
    EXPECT_EQ(822, Pokes().back()[2] | Pokes().back()[3] << 8);
  }
  EXPECT_NE(std::string::npos, Diag().find("Message (fc=822) length changed from 600 to 528"));
}

TEST_F(DdeLink, IncomingPokesAreCheckedBeforeTheyAreCopied) {
  // The two counts are separate so that a header can disagree with the bytes that follow it.
  auto poke = [](int declared, int data_bytes) {
    std::vector<uint8_t> p(14 + size_t(data_bytes), 0);
    p[2] = 820 & 0xFF, p[3] = 820 >> 8;
    p[4] = 200, p[5] = 100;   // from node 100, task 200
    p[6] = 200, p[7] = 0;     // to this controller's DBIF
    p[11] = 2;
    p[12] = uint8_t(declared), p[13] = uint8_t(declared >> 8);
    return p;
  };
  // 529 declared with 529 present agrees with itself, so only the size limit can refuse it.
  struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } refused[] = {
      {"shorter than its header", std::vector<uint8_t>(13, 0)},
      {"data beyond 528 bytes", poke(529, 529)},
      {"fewer data bytes than declared", poke(10, 9)},
      {"more data bytes than declared", poke(10, 11)},
  };
  for (auto& c : refused) {
    EXPECT_EQ(0, Dde_receive_msg(c.bytes.data(), c.bytes.size())) << c.what;
    // Runs the tasks first, so that an empty Sent() means nothing was queued, not just nothing
    // delivered yet.
    Run();
    EXPECT_TRUE(Sent().empty()) << c.what;
  }
  const std::vector<uint8_t> good = poke(528, 528);
  EXPECT_EQ(1, Dde_receive_msg(good.data(), good.size()));
  Run();
  ASSERT_EQ(1u, Sent().size());
  EXPECT_EQ(MSG_TASK, Sent()[0].type);
  EXPECT_EQ(528, Sent()[0].length);
}
}  // namespace
