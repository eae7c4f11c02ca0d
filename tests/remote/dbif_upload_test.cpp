// The controller role's link with its remote units: connect checks, the numbered block transfer of
// the quick upload and of parameter lists, resends, a unit leaving mid-upload, link supervision.
#include "remote_fixture.h"

using namespace remote_test;

namespace {
constexpr uint16_t UNIT = 100 * 256 + 200;   // node 100, task 200
constexpr uint16_t CTL = 0 * 256 + 200;

uint32_t Own_version() { return Hdr_get32(HDR_VERSION); }

class DbifUpload : public RemoteTest {
 protected:
  void Connect(uint32_t version, uint16_t from = 100 * 256 + SMON, int cls = 1) {
    To_dbif(821, from, CTL, 2, 7, Le32(version), 0, cls);
  }
  void Ack(uint8_t b, uint16_t aux = 0, std::vector<uint8_t> extra = {}) {
    std::vector<uint8_t> d{b};
    d.insert(d.end(), extra.begin(), extra.end());
    To_dbif(823, UNIT, CTL, 2, 0, d, aux);
  }
  // Acknowledges every block until the transfer ends; answers the number of stream blocks.
  int Complete_upload() {
    Ack(1, 0, {0, 0});
    int blocks = 0;
    for (int guard = 0; guard < 600 && Dbif_xfer_slot != 0; guard++) {
      const Task_msg& last = Sent().back();
      EXPECT_EQ(822, last.function_code);
      blocks++;
      Ack(last.code, last.aux);
    }
    return blocks;
  }
  int Last_status() {
    const auto notices = With_fc(0x800A);
    return notices.empty() ? -1 : notices.back().data[0];
  }
  void Set_now(int32_t secs) { Db_putval(secs, syst_current_on_sec); }
  // Runs DBIF's deadline timer at each time it was armed for, up to t.
  void Run_until(int32_t t) {
    for (int guard = 0; guard < 100 && Dbif_next_expiry > 0 && Dbif_next_expiry <= t; guard++) {
      Set_now(Dbif_next_expiry);
      Timer(Dbif_timer);
    }
    Set_now(t);
  }
};

TEST_F(DbifUpload, ConnectSendsIdentityThenTheStreamAndTheFinalAckEndsTheTransfer) {
  const int level = Db_getval(quik_rl_74);
  Connect(Own_version());
  ASSERT_EQ(1u, With_fc(0x8008).size());
  const auto first = With_fc(822);
  ASSERT_EQ(1u, first.size());
  EXPECT_EQ(1, first[0].code);
  EXPECT_EQ(43, first[0].length);
  EXPECT_EQ(UNIT, first[0].destination);   // task 200 of the unit's node, whichever task asked
  EXPECT_EQ(2, first[0].data[30]);          // connection index: slot 1 + 1
  EXPECT_EQ(20, Uconn_code(1));             // class 1, node 100
  EXPECT_EQ(level + 1, Db_getval(quik_rl_74));
  EXPECT_EQ(1, Db_getval(info_test_flag));

  const int blocks = Complete_upload();
  const auto all = With_fc(822);
  ASSERT_GE(all.size(), 3u);
  const uint8_t final_block = all.back().code;
  EXPECT_EQ(2, all[1].code);
  EXPECT_EQ(final_block, all[1].data[1]);   // the first stream block carries the final number
  EXPECT_EQ(blocks, final_block - 1);
  EXPECT_LT(all.back().length, MSG_DATA_SIZE);
  EXPECT_EQ(0, Dbif_xfer_slot);
  EXPECT_EQ(0, Db_getval(info_test_flag));
  EXPECT_EQ(final_block, Db_getval(quik_upload_info, 10));
  EXPECT_EQ(20, Uconn_code(1));             // the unit stays connected
}

TEST_F(DbifUpload, LinkSupervisionStartsAfterAnUploadWithOneOrMoreRemoteUnits) {
  // Configured for one, two and three remote units (setting 2, 3, 4): the link check and the
  // keep-alive are armed whenever at least one remote unit is configured.
  for (int units : {2, 3, 4}) {
    SetUp();
    Db_putval(units, syst_num_of_connected_units);
    Connect(Own_version());
    Complete_upload();
    EXPECT_NE(DBIF_DEADLINE_NOT_ARMED, Dbif_deadline[DL_LINK_CHECK]) << units;
    EXPECT_NE(DBIF_DEADLINE_NOT_ARMED, Dbif_deadline[DL_KEEP_ALIVE]) << units;
    TearDown();
  }
  SetUp();
}

TEST_F(DbifUpload, ConnectRefusals) {
  const uint32_t v = Own_version();
  // Only the last decimal digit of the version may differ.
  Connect(v - v % 10 + (v % 10 == 9 ? 0 : 9));
  EXPECT_EQ(-1, Last_status());
  ASSERT_NE(0, Dbif_xfer_slot);
  // Another unit (node 100 on another connection class) while the transfer runs: no connection
  // available (101), even with slots free.
  To_dbif(821, UNIT, CTL, 2, 0, Le32(v), 0, 2);
  EXPECT_EQ(101, Last_status());
  Complete_upload();
  // The same unit again: already connected (103).
  Connect(v);
  EXPECT_EQ(103, Last_status());
  // A unit whose version differs in the tens: incompatible (104).
  To_dbif(821, UNIT, CTL, 2, 0, Le32(v - 10), 0, 2);
  EXPECT_EQ(104, Last_status());
  // No free slot: 101.
  Db_putval(41, syst_uconn_info, 3);
  Db_putval(42, syst_uconn_info, 4);
  To_dbif(821, UNIT, CTL, 2, 0, Le32(v), 0, 0);
  EXPECT_EQ(101, Last_status());
  EXPECT_EQ(0, Dbif_xfer_slot);
}

TEST_F(DbifUpload, RepeatedAckIsIgnoredAndAnUnexpectedOneEndsTheConnection) {
  Connect(Own_version());
  Ack(1, 0, {0, 0});
  const size_t sent = With_fc(822).size();
  Ack(1);   // the previous number again: ignored
  EXPECT_EQ(sent, With_fc(822).size());
  EXPECT_TRUE(With_fc(814).empty());
  Ack(5);   // 2 is expected
  EXPECT_EQ(107, Last_status());
  ASSERT_EQ(1u, With_fc(814).size());
  EXPECT_EQ(UNIT, With_fc(814)[0].destination);
  EXPECT_EQ(0xFF, Uconn_code(1));
  EXPECT_EQ(0, Dbif_xfer_slot);
  EXPECT_NE(std::string::npos, Diag().find("Error: Unexpected DB_LOAD_TO_82 block: 5 (s.b. 2)"));
}

TEST_F(DbifUpload, UnitLeavingMidUploadEndsTheTransferAndLeavesTheDatabase) {
  Db_puts("Kept", syst_store_name);
  Connect(Own_version());
  Ack(1, 0, {0, 0});
  ASSERT_NE(0, Dbif_xfer_slot);
  To_dbif(814, UNIT, CTL, 2, 0, {});
  EXPECT_EQ(0, Dbif_xfer_slot);
  EXPECT_EQ(0xFF, Uconn_code(1));
  EXPECT_EQ(nullptr, Dbif_peek_head());
  char name[64] = {};
  Db_gets(name, syst_store_name);
  EXPECT_STREQ("Kept", name);
  // The next unit is served at once.
  Sent().clear();
  Connect(Own_version());
  EXPECT_EQ(1u, With_fc(822).size());
}

TEST_F(DbifUpload, AnUnansweredBlockIsResentThreeTimesThenTheTransferIsAbandoned) {
  Set_now(1000);
  Connect(Own_version());
  for (int t : {1020, 1040, 1060}) {
    Set_now(t);
    Timer(Dbif_timer);
    EXPECT_TRUE(With_fc(814).empty()) << t;
  }
  EXPECT_EQ(4u, With_fc(822).size());   // the block and three resends
  Set_now(1080);
  Timer(Dbif_timer);
  EXPECT_EQ(106, Last_status());
  EXPECT_EQ(1u, With_fc(814).size());
  EXPECT_EQ(0, Dbif_xfer_slot);
  EXPECT_EQ(0, Db_getval(info_test_flag));
}

TEST_F(DbifUpload, KeepAlivesFlowAndASilentPeerIsDropped) {
  Set_now(5000);
  Connect(Own_version());
  Complete_upload();
  Sent().clear();
  Run_until(5030);
  EXPECT_EQ(1u, With_fc(820).size());
  // The end of the transfer marked the peer alive: the first link check keeps it.
  Run_until(5120);
  EXPECT_EQ(4u, With_fc(820).size());
  EXPECT_TRUE(With_fc(814).empty());
  // A keep-alive of the unit keeps it one period more.
  To_dbif(820, UNIT, CTL, 2, 0, {});
  Run_until(5240);
  EXPECT_TRUE(With_fc(814).empty());
  Run_until(5360);
  EXPECT_EQ(106, Last_status());
  EXPECT_EQ(1u, With_fc(814).size());
  EXPECT_EQ(0xFF, Uconn_code(1));
}

TEST_F(DbifUpload, ControllerAloneRunsNoLinkSupervision) {
  // The count of connected units follows the connection records: the controller alone is 1.
  Db_putval(0xFF, syst_uconn_info, 2);
  ASSERT_EQ(1, Connected_units_setting());
  const int32_t units_pidx = Db_pidx(syst_num_of_connected_units), uconn_pidx = Db_pidx(syst_uconn_info);
  Db_raw_put(uconn_pidx, 1, 20);   // a unit recorded, the count left at 1
  Db_raw_put(units_pidx, 0, 1);
  uint8_t v = 200;
  Global_put_queue(&v, Db_pidx(syst_store_name) + 1, 0, 0, 0, 0, 0);
  EXPECT_EQ(0, gp_buf_len);
  for (int t : {130, 220, 400, 700}) {
    Set_now(t);
    Timer(Dbif_timer);
    Timer(Glput_timer);
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(DBIF_DEADLINE_NOT_ARMED, Dbif_deadline[DL_LINK_CHECK]);
  EXPECT_EQ(DBIF_DEADLINE_NOT_ARMED, Dbif_deadline[DL_KEEP_ALIVE]);
}

TEST_F(DbifUpload, ParameterListTransfer) {
  Connect(Own_version());
  Complete_upload();
  Sent().clear();
  // Not marked for list uploads: refused with an error block to the requester.
  To_dbif(831, 100 * 256 + MMIT, CTL, 2, 0x35, {0xEA, 0x03}, 0, 1);   // 1002
  auto errors = With_fc(832);
  ASSERT_EQ(1u, errors.size());
  EXPECT_EQ(0xFE, errors[0].code);
  EXPECT_EQ(MMIT, errors[0].sub_address);
  EXPECT_EQ(5, (errors[0].flags >> 2) & 15);
  EXPECT_STREQ("Error: No valid parameters in LOCAL_TO_82 request list", reinterpret_cast<const char*>(errors[0].data));
  Sent().clear();
  // syst_param_monitor_level (4851) is carried by list uploads.
  To_dbif(831, 100 * 256 + MMIT, CTL, 2, 0x35, {0xF3, 0x12}, 0, 1);
  auto blocks = With_fc(832);
  ASSERT_EQ(1u, blocks.size());
  EXPECT_EQ(1, blocks[0].code);
  const uint8_t final_block = blocks[0].data[1];
  for (uint8_t b = 1; Dbif_xfer_slot != 0 && b <= final_block; b++) To_dbif(833, UNIT, CTL, 2, 0, {b});
  EXPECT_EQ(0, Dbif_xfer_slot);
  EXPECT_EQ(final_block, With_fc(832).back().code);
}

TEST_F(DbifUpload, ListRequestWordsNameRangesOnce) {
  // 4000 THRU 4010, then 4005 again: every defined parameter of the range, once, in order.
  const std::vector<uint8_t> words{0xA0, 0x0F, 99, 0, 0xAA, 0x0F, 0xA5, 0x0F};
  const int n = Build_pnum_list(words.data(), 4, false);
  int expected = 0;
  for (int p = 4000; p <= 4010; p++) expected += Db_pidx(p) >= 0;
  EXPECT_EQ(expected, n);
  for (int i = 1; i < n; i++) EXPECT_LT(Dbif_pnum_list[i], Dbif_pnum_list[i + 1]);
  // THRU first, last or doubled is skipped.
  const std::vector<uint8_t> odd{99, 0, 0xA0, 0x0F, 99, 0, 99, 0};
  EXPECT_EQ(Db_pidx(4000) >= 0 ? 1 : 0, Build_pnum_list(odd.data(), 4, false));
}

TEST_F(DbifUpload, UnknownCodesAreReturnedAndOnlyTheFirstTenPrinted) {
  for (int i = 0; i < 11; i++) To_dbif(777, UNIT, CTL, 0, uint8_t(i), {});
  EXPECT_EQ(11, bad_msg_count);
  EXPECT_EQ(11u, With_fc(777).size());   // a write with reply goes back unchanged
  EXPECT_NE(std::string::npos, Diag().find("UNKNOWN WRITE FNC CODE (777) #=9"));
  EXPECT_EQ(std::string::npos, Diag().find("UNKNOWN WRITE FNC CODE (777) #=10"));
}

TEST(DbifHelpers, HexAndPaths) {
  EXPECT_EQ(31, Hex_pair_to_byte("1f"));
  EXPECT_EQ(160, Hex_pair_to_byte("A0"));
  char out[3];
  Byte_to_hex(out, 10);
  EXPECT_STREQ("0A", out);
  struct {
    const char* in;
    const char* out;
  } cases[] = {{"C:\\dir\\file.txt", "C:\\dir"}, {"\\file", "\\file"}, {"file", "file"}};
  for (auto& c : cases) {
    char p[64];
    std::snprintf(p, sizeof p, "%s", c.in);
    Strip_last_path_part(p);
    EXPECT_STREQ(c.out, p) << c.in;
  }
  EXPECT_EQ(10, Next_block(250));
  EXPECT_EQ(250, Prev_block(10));
}
}  // namespace

namespace {
TEST_F(DbifUpload, TheConfiguredAddressShowsUnlessItIsAllZero) {
  for (int i = 1; i <= 6; i++) Db_putval(0, ethe_mac_address, i);
  Read_mac_address();
  EXPECT_EQ(17u, std::strlen(Adapter_address_text));
  EXPECT_STREQ(Adapter_address_text, Unit_address_text);
  const uint8_t mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0xFE};
  for (int i = 1; i <= 6; i++) Db_putval(mac[i - 1], ethe_mac_address, i);
  Read_mac_address();
  EXPECT_STREQ("00-1A-2B-3C-4D-FE", Unit_address_text);
}
}  // namespace
