// The unit role of the database-interface task: the download of the controller's database block
// by block (acknowledgements, percentages, repeats, blocks out of order), parameter-list blocks,
// and global puts passed on to the controller.
#include "Mmi/MMI-RESTART.h"
#include "remote_fixture.h"

using namespace remote_test;

namespace {
constexpr uint16_t CTL = 0 * 256 + 200;

class DbifUnit : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    // The controller's database, as its quick upload would carry it.
    Db_puts("Downloaded", syst_store_name);
    const uint16_t level = 0;
    ASSERT_EQ(0, Db_save_stream(&stream, 3, MSG_DATA_SIZE, &level));
    Db_puts("Unit own", syst_store_name);
    unit_type = 82;
    this_unit_addr = 100;
    this_74_addr = 0;
    this_74_connport = 1;
    Remote_trace_82load = 1;
    Dbif_reset_state();
  }
  void TearDown() override {
    Db_bytes_free(&stream);
    unit_type = 74;
    Remote_trace_82load = 0;
    RemoteTest::TearDown();
  }
  int Final_number() const { return 1 + (stream.len + MSG_DATA_SIZE - 1) / MSG_DATA_SIZE; }
  // Block b of the download (1: the identity block).
  std::vector<uint8_t> Block(int b, uint8_t exit_flag = 0) const {
    if (b == 1) {
      std::vector<uint8_t> d(43, 0);
      d[29] = exit_flag;
      d[30] = 2;
      return d;
    }
    const int off = (b - 2) * MSG_DATA_SIZE;
    const int n = std::min(MSG_DATA_SIZE, stream.len - off);
    std::vector<uint8_t> d(stream.data + off, stream.data + off + n);
    if (b == 2) d[1] = uint8_t(Final_number());
    return d;
  }
  void Send_block(int code, const std::vector<uint8_t>& data, int fc = 822) {
    Task_msg* m = nullptr;
    ASSERT_TRUE(Get_buffer(0, &m));
    std::memset(m, 0, MSG_HEADER_SIZE);
    m->type = MSG_TASK;
    m->function_code = uint16_t(fc);
    m->source = CTL;
    m->destination = 100 * 256 + 200;
    m->code = uint8_t(code);
    m->sub_address = MMIT;
    m->flags = uint8_t(1 << 6 | 3 << 2 | 1);
    m->answer_code = 2;
    m->length = uint16_t(data.size());
    std::memcpy(m->data, data.data(), data.size());
    Dbif_task(m);
    Run();
  }
  std::vector<int> Acks() const {
    std::vector<int> a;
    for (const Task_msg& m : With_fc(823)) a.push_back(m.data[0]);
    return a;
  }
  Db_bytes stream{};
};

TEST_F(DbifUnit, DownloadAcknowledgesEveryBlockLoadsTheDatabaseAndReportsPercentages) {
  ASSERT_GE(Final_number(), 3);
  for (int b = 1; b <= Final_number(); b++) Send_block(b, Block(b));
  const auto acks = With_fc(823);
  ASSERT_EQ(size_t(Final_number()), acks.size());
  EXPECT_EQ(3, acks[0].length);   // the identity block's acknowledgement carries the level
  EXPECT_EQ(1, acks[1].length);
  for (int b = 1; b <= Final_number(); b++) EXPECT_EQ(b, acks[b - 1].data[0]);
  char name[64] = {};
  Db_gets(name, syst_store_name);
  EXPECT_STREQ("Downloaded", name);
  // Block 1 counts against a provisional final number of 100; then b * 100 / final, 100 at the end.
  EXPECT_NE(std::string::npos, Diag().find("Loaded  next block (  1); len=43; pct=1\n")) << Diag().substr(0, 3000);
  char line[80];
  std::snprintf(line, sizeof line, "Loaded  next block (  2); len=528; pct=%d\n", 200 / Final_number());
  EXPECT_NE(std::string::npos, Diag().find(line));
  EXPECT_NE(std::string::npos, Diag().find("pct=100"));
  EXPECT_EQ(1, ok_to_access_db);
}

TEST_F(DbifUnit, RepeatedBlockIsAcknowledgedAgainAndLoadedOnce) {
  Send_block(1, Block(1));
  Send_block(2, Block(2));
  Send_block(2, Block(2));
  EXPECT_EQ((std::vector<int>{1, 2, 2}), Acks());
  for (int b = 3; b <= Final_number(); b++) Send_block(b, Block(b));
  char name[64] = {};
  Db_gets(name, syst_store_name);
  EXPECT_STREQ("Downloaded", name);
}

TEST_F(DbifUnit, BlockOutOfOrderIsAcknowledgedWithZero) {
  Send_block(1, Block(1));
  Send_block(2, Block(2));
  Send_block(3, Block(3));
  Send_block(5, Block(5));
  EXPECT_EQ((std::vector<int>{1, 2, 3, 0}), Acks());
  EXPECT_NE(std::string::npos, Diag().find("Error: Got LOAD_TO_82 block 5, expecting block 4"));
  char name[64] = {};
  Db_gets(name, syst_store_name);
  EXPECT_STREQ("Unit own", name);   // nothing of an unfinished download stays
}

TEST_F(DbifUnit, ParameterListBlockThatFailsReportsToTheRequesterAndAcknowledges254) {
  // A list stream of several blocks whose second block is damaged.
  const std::vector<uint8_t> range{0x88, 0x13, 99, 0, 0x0F, 0x27};   // 5000 THRU 9999
  ASSERT_GT(Build_pnum_list(range.data(), 3, false), 0);
  Db_bytes list{};
  ASSERT_EQ(0, Db_save_stream(&list, 4, MSG_DATA_SIZE, Dbif_pnum_list));
  ASSERT_GT(list.len, 2 * MSG_DATA_SIZE);
  std::vector<uint8_t> first(list.data, list.data + MSG_DATA_SIZE);
  first[1] = 3;
  Db_bytes_free(&list);
  const Task_entry mmit = Set_task_entry(MMIT, Record);   // the requester
  Send_block(1, first, 832);
  std::vector<uint8_t> garbage(100, 0xEE);
  Send_block(2, garbage, 832);
  Send_block(3, garbage, 832);
  const auto results = With_fc(833);
  std::vector<int> acks;
  int failures = 0;
  for (const Task_msg& m : results) {
    if (m.answer_code == 33) {
      failures++;
      EXPECT_EQ(100 * 256 + MMIT, m.destination);   // the task that asked
      EXPECT_EQ(3, m.code);                          // the requester's tag
    } else {
      acks.push_back(m.data[0]);
    }
  }
  Set_task_entry(MMIT, mmit);
  EXPECT_GE(failures, 1);
  EXPECT_EQ((std::vector<int>{1, 254, 254}), acks);
}

TEST_F(DbifUnit, GlobalPutsOfTheUnitGoToTheController) {
  Send_block(5, {0xE8, 0x03, 0x00, 7}, 829);
  const auto out = With_fc(824);
  ASSERT_EQ(1u, out.size());
  EXPECT_EQ(100 * 256 + 200, out[0].source);
  EXPECT_EQ(CTL, out[0].destination);
  EXPECT_EQ(2, out[0].answer_code);
  EXPECT_EQ(1, out[0].flags >> 6);
  EXPECT_EQ(4, out[0].length);
}
// A reset makes the queues anew: the messages they still hold and the notice kept for a transfer's
// end are released, not dropped.
TEST_F(DbifUnit, ResetReleasesTheMessagesItHolds) {
  Task_msg* held[3] = {};
  for (Task_msg*& m : held) {
    ASSERT_TRUE(Get_buffer(0, &m));
    std::memset(m, 0, MSG_HEADER_SIZE);
    m->type = MSG_TASK;
  }
  ASSERT_EQ(1, Dbif_queue_put(&Dbif_in_queue, held[0]));
  ASSERT_EQ(1, Dbif_queue_put(&Dbif_out_queue, held[1]));
  Dbif_end_notice = held[2];
  const int32_t released = dbg_buff_ajbfre_new_ok;
  Dbif_reset_state();
  EXPECT_EQ(released + 3, dbg_buff_ajbfre_new_ok);
  EXPECT_EQ(nullptr, Dbif_end_notice);
  Task_msg* m = nullptr;
  EXPECT_EQ(0, Dbif_queue_get(&Dbif_in_queue, &m));
  EXPECT_EQ(0, Dbif_queue_get(&Dbif_out_queue, &m));
}
}  // namespace

namespace {
// A rooftop controller's values reach the unit only as the answer to its READRTC: the answer of the
// controller that was asked goes into the rooftop value block (field i at 2300 + i), an answer
// nobody asked for, or from another controller, changes nothing.
TEST_F(DbifUnit, RooftopAnswerIsTakenOnlyFromTheControllerAsked) {
  const int field = 28;   // a rooftop unit's fan state (wkrt_fan, 2328)
  ASSERT_GE(Db_pidx(2300 + field), 0);
  auto answer = [&](uint8_t node, int16_t value) {
    Task_msg* m = nullptr;
    ASSERT_TRUE(Get_buffer(0, &m));
    std::memset(m, 0, MSG_HEADER_SIZE);
    m->type = MSG_TASK;
    m->function_code = FC_NODE_RT;
    m->source = uint16_t(0 * 256 + node);
    m->destination = 100 * 256 + 200;
    m->code = 1;   // a read
    m->answer_code = 32;
    m->length = 3;
    m->data[0] = uint8_t(field);
    std::memcpy(m->data + 1, &value, 2);   // the payload in host order, as after its conversion
    Dbif_task(m);
    Run();
  };
  Db_putval(0, 2300 + field, 1);
  answer(5, 7);
  EXPECT_EQ(Db_getval(2300 + field, 1), 0) << "nobody asked";
  Dbif_expect_field_answer(FC_NODE_RT, 0 * 256 + 5);
  answer(6, 8);
  EXPECT_EQ(Db_getval(2300 + field, 1), 0) << "another controller";
  answer(5, 9);
  EXPECT_EQ(Db_getval(2300 + field, 1), 9) << "the controller asked";
  answer(5, 11);
  EXPECT_EQ(Db_getval(2300 + field, 1), 9) << "asked once, answered once";
}
}  // namespace

namespace {
// The controller announces its reset (or its clear): the unit's own database restarts while it
// waits, and the operator task hears of both ends of that restart in order: first the exit that
// leaves the service terminal, then, with the database restarted and before the unit asks the
// controller for its database again, the message that starts the panel's screens afresh (without
// it the panel kept showing a screen of the old database).
TEST_F(DbifUnit, ControllerRestartStartsThePanelAfreshBeforeTheDatabaseIsAskedAgain) {
  Db_putval(0, syst_74_cpu_type);
  for (int fc : {FC_UNIT_RESETTING, FC_UNIT_CLEARING}) {
    SCOPED_TRACE(fc);
    Sent().clear();
    const Task_entry quiet = Set_task_entry(MMIT, Record);
    To_dbif(fc, CTL, 100 * 256 + 200, 0, 0, {});
    Set_task_entry(MMIT, quiet);
    std::vector<std::string> order;
    for (const Task_msg& m : Sent()) {
      if (m.function_code == FC_OPERATOR_EXIT)
        order.push_back(m.length >= 1 && m.data[0] == OPERATOR_EXIT_DATABASE_RESTARTED ? "restarted" : "exit");
      else if (m.function_code == FC_UPLOAD_CONNECT)
        order.push_back("upload");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"exit", "restarted", "upload"}));
  }
}
}  // namespace
