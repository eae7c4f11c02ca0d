// Distribution of global puts: records built and read back, the fan-out of a flushed buffer to
// every connected unit, received records applied (and passed on), refused malformed records, and
// the out-queue that holds flushes while a block transfer runs.
#include "remote_fixture.h"

using namespace remote_test;

namespace {
constexpr uint16_t CTL = 0 * 256 + 200;

// Results shared by all tests: Collect appends here and nothing empties the list between walks, so
// a test clears it before calling Glput_walk.
std::vector<Glput_record>& Walked() {
  static std::vector<Glput_record> v;
  return v;
}
void Collect(const Glput_record& r) { Walked().push_back(r); }

// A number parameter of one dimension of the given base kind and element size.
int Find_param(int base_kind, int elem_size) {
  for (int i = 0; i < NUM_PARMS; i++) {
    const Parm_def& d = Parm_defs[i];
    // Parameters with a write action or a bp_role are skipped, and the range has to hold the small
    // values that the tests store. The first match in table order wins.
    if (d.base_kind == base_kind && d.elem_size == elem_size && d.ndims == 1 && !d.write_action &&
        d.bp_role == BPR_NONE && d.max >= 400 && d.min <= 0)
      return i;
  }
  // No match; the value must not be used as an index into Parm_defs.
  return -1;
}

class GlputDistribution : public RemoteTest {
 protected:
  // Slots count from 0 but the table index counts from 1, so slot 1 is written at index 2.
  void Connect_slot(int slot, int code) { Db_putval(code, syst_uconn_info, slot + 1); }
};

TEST_F(GlputDistribution, IntegersTravelInTheSmallestWidthAndReadBackUnchanged) {
  const int pidx = Find_param(BK_INT, 4);
  ASSERT_GE(pidx, 0);
  // 200 fits an unsigned byte. -1 needs a sign and takes two bytes, 40000 is above 32767 but still
  // fits unsigned 16 bits, and 70000 needs all four bytes.
  struct {
    int32_t value;
    int kind, bytes;
  } cases[] = {{200, 0, 1}, {-1, 3, 2}, {40000, 1, 2}, {70000, 4, 4}};
  for (auto& c : cases) {
    uint8_t rec[GP_BUF_SIZE + 64];
    const int32_t words[4] = {3, 0, 0, 0};
    const int len = Global_put_record(rec, &c.value, pidx, 1, words);
    // Two bytes of parameter number, one kind byte, one two-byte index word, then the value: 70000
    // gives 9 bytes.
    EXPECT_EQ(2 + 1 + 2 + c.bytes, len) << c.value;
    // The high half of the byte is the kind and the low half the number of index words, so 40000
    // gives 0x11.
    EXPECT_EQ(c.kind * 16 + 1, rec[2]) << c.value;
    Walked().clear();
    ASSERT_EQ(1, Glput_walk(rec, len, Collect));
    const Glput_record& r = Walked()[0];
    EXPECT_EQ(Parm_defs[pidx].pnum, r.pnum);
    EXPECT_EQ(3, r.words[0]);
    const int32_t back = r.kind == 0 ? r.u8 : r.kind == 1 ? r.u16 : r.kind == 3 ? r.i16 : r.i32;
    EXPECT_EQ(c.value, back);
  }
}

TEST_F(GlputDistribution, ATenthsValueIsAppliedAsItsValue) {
  const int pidx = Find_param(BK_FLOAT, 2);
  ASSERT_GE(pidx, 0);
  uint8_t rec[GP_BUF_SIZE + 64];
  const int32_t tenths = 215, words[4] = {2, 0, 0, 0};
  const int len = Global_put_record(rec, &tenths, pidx, 1, words);
  EXPECT_EQ(2 * 16 + 1, rec[2]);
  Db_putval(0xFF, syst_uconn_info, 2);
  // The sender must be connected, or its records are ignored.
  Connect_slot(1, 20);
  To_dbif(824, 100 * 256 + 200, CTL, 2, 0, std::vector<uint8_t>(rec, rec + len));
  // The record's index 2 counts from 1, while the raw offset counts from 0, hence 1.
  EXPECT_EQ(215, Db_raw_get(pidx, 1));
}

TEST_F(GlputDistribution, AFlushReachesEveryConnectedUnitOnce) {
  Connect_slot(1, 20);   // node 100, class 1
  Connect_slot(3, 40);   // node 100, class 2
  const int32_t v = 7;
  Global_put_queue(&v, Find_param(BK_INT, 4), 1, 1, 0, 0, 0);
  Global_put_flush();
  Run();
  const auto out = With_fc(824);
  ASSERT_EQ(2u, out.size());
  // Both units share node 100, so only the class in the top two flag bits tells the copies apart.
  EXPECT_EQ(1, out[0].flags >> 6);
  EXPECT_EQ(2, out[1].flags >> 6);
  for (const Task_msg& m : out) {
    EXPECT_EQ(100 * 256 + 200, m.destination);
    EXPECT_EQ(2, m.answer_code);
    EXPECT_EQ(0, std::memcmp(out[0].data, m.data, m.length));
  }
}

TEST_F(GlputDistribution, ReceivedRecordsAreAppliedAndPassedToTheOtherUnitsOnly) {
  char text[64] = "Remote";
  uint8_t rec[GP_BUF_SIZE + 64];
  const int len = Global_put_record(rec, text, Db_pidx(syst_store_name), 0, nullptr);
  const std::vector<uint8_t> data(rec, rec + len);
  // From a unit that is not connected: ignored.
  To_dbif(824, 100 * 256 + 200, CTL, 2, 0, data, 0, 1);
  char now[64] = {};
  Db_gets(now, syst_store_name);
  EXPECT_STRNE("Remote", now);
  // Three units: A (class 1) sends; B (class 2) and C (class 0) get copies, A none.
  Connect_slot(1, 20);
  Connect_slot(2, 40);
  Connect_slot(3, 80);
  ASSERT_GT(Connected_units_setting(), 2);
  Sent().clear();
  // The last argument is the sender's class. The address alone would not single out A.
  To_dbif(824, 100 * 256 + 200, CTL, 2, 0, data, 0, 1);
  Db_gets(now, syst_store_name);
  EXPECT_STREQ("Remote", now);
  const auto copies = With_fc(824);
  ASSERT_EQ(2u, copies.size());
  for (const Task_msg& m : copies) EXPECT_NE(1, m.flags >> 6);
}

TEST_F(GlputDistribution, MalformedRecordsStopTheMessageAndAreNeverCopied) {
  const int name_pidx = Db_pidx(syst_store_name);
  const int room = Parm_defs[name_pidx].elem_size;
  uint8_t good[GP_BUF_SIZE + 64];
  const int32_t v = 9, words[4] = {1, 0, 0, 0};
  const int glen = Global_put_record(good, &v, Find_param(BK_INT, 4), 1, words);
  // Each tail follows a valid record. The first is complete but exceeds the parameter's room; 0x04
  // announces four index words, eight bytes, where one byte is left; the last announces 30
  // characters and has one.
  struct Case {
    const char* what;
    std::vector<uint8_t> tail;
  } cases[] = {
      {"text longer than its element",
       [&] {
         std::vector<uint8_t> t{uint8_t(syst_store_name), uint8_t(syst_store_name >> 8), 5 * 16, uint8_t(room + 1)};
         t.insert(t.end(), size_t(room + 1), 'x');
         return t;
       }()},
      {"kind code 9", {uint8_t(syst_store_name), uint8_t(syst_store_name >> 8), 9 * 16, 1}},
      {"index words past the end", {uint8_t(syst_store_name), uint8_t(syst_store_name >> 8), 0x04, 1}},
      {"text length past the end", {uint8_t(syst_store_name), uint8_t(syst_store_name >> 8), 5 * 16, 30, 'a'}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> msg(good, good + glen);
    msg.insert(msg.end(), c.tail.begin(), c.tail.end());
    Walked().clear();
    // The walk hands over records as it goes, so -1 does not mean that nothing was delivered.
    EXPECT_EQ(-1, Glput_walk(msg.data(), int(msg.size()), Collect)) << c.what;
    EXPECT_EQ(1u, Walked().size()) << c.what;   // the record before it stays
  }
}

TEST_F(GlputDistribution, FlushesWaitWhileABlockTransferRunsAndFollowInOrder) {
  Connect_slot(1, 20);
  // Marks a transfer as running without starting one; flushes are held until Dbif_end_transfer.
  Dbif_xfer_slot = 1;
  Dbif_xfer_code = 821;
  const int pidx = Find_param(BK_INT, 4);
  for (int32_t v : {11, 12}) {
    Global_put_queue(&v, pidx, 1, 1, 0, 0, 0);
    Global_put_flush();
  }
  Run();
  EXPECT_TRUE(With_fc(829).empty());
  EXPECT_TRUE(With_fc(824).empty());
  Dbif_end_transfer();
  Run();
  const auto out = With_fc(824);
  ASSERT_EQ(2u, out.size());
  // Byte 5 is the value, after number, kind and index word. Each flush stays a message of its own.
  EXPECT_EQ(11, out[0].data[5]);
  EXPECT_EQ(12, out[1].data[5]);
}
}  // namespace
