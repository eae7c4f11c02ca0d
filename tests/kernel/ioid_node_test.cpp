// The I/O network task's simulated nodes: field-coded reads and writes answered from node files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flash/FLASH.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/SMON-PRIV.h"
#include "tests/kernel/smon_test_shape.h"
#include "tests/kernel/task_start.h"

namespace {

struct Answer {
  int fc, answer, len;
  std::vector<uint8_t> data;
};
std::vector<Answer> answers;

int Mmi_recorder(Task_msg* m) {
  if (m->type == MSG_TASK)
    answers.push_back({m->function_code, m->answer_code, m->length, std::vector<uint8_t>(m->data, m->data + m->length)});
  Release_buffer(m, MMIT);
  return 0;
}

class IoidNodes : public ::testing::Test {
 protected:
  const Kernel_kept kept_;
  std::string dir;
  void SetUp() override {
    char tmpl[] = "/tmp/ioid-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    ASSERT_EQ(Fs_set_data_dir(dir.c_str()), 0);
    Start_stand_alone_740();
    Set_task_entry(MMIT, Mmi_recorder);
    Route_io_network_status = 255;
    Sdb_set(Sdb_pnum("syst_io_network_status"), 255);
    answers.clear();
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + dir + "'";
    (void)std::system(cmd.c_str());
  }
  // A request from MMIT to node `addr` with a field-coded payload in host order.
  void Request(uint16_t fc, int addr, uint8_t answer_code, const uint8_t* data, int len, uint8_t sub = 0) {
    Task_msg* m = nullptr;
    ASSERT_TRUE(Get_buffer(0, &m));
    std::memset(m, 0, MSG_HEADER_SIZE);
    m->type = MSG_TASK;
    m->function_code = fc;
    m->source = uint16_t(this_unit_addr * 256 + MMIT);
    m->destination = uint16_t(this_unit_addr * 256 + addr);
    m->sub_address = sub;
    m->answer_code = answer_code;
    m->length = uint16_t(len);
    std::memcpy(m->data, data, size_t(len));
    Route_task_msg(m);
    Run_queue();
  }
};

TEST_F(IoidNodes, ReadOfANewNodeAnswersZero) {
  uint8_t req[] = {23};
  Request(255, 5, 1, req, 1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].fc, 255);
  EXPECT_EQ(answers[0].answer, 32);
  ASSERT_EQ(answers[0].len, 5);
  EXPECT_EQ(answers[0].data[0], 23);
  float v;
  std::memcpy(&v, answers[0].data.data() + 1, 4);
  EXPECT_EQ(v, 0.0f);
}

TEST_F(IoidNodes, WriteThenReadGivesTheValueBack) {
  uint8_t rec[OCTL_MAX_PAYLOAD];
  int len = Append_octl_float(rec, 0, 4, 23, 3.5f);
  uint8_t one = 1;
  len = Append_octl(OCTL_VK_BYTE, rec, len, 4, 246, &one);
  Request(255, 5, 0, rec, len);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].answer, 32);
  EXPECT_EQ(answers[0].len, 0);
  answers.clear();
  uint8_t req[] = {23, 246};
  Request(255, 5, 1, req, 2);
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_EQ(answers[0].len, 7);
  float v;
  std::memcpy(&v, answers[0].data.data() + 1, 4);
  EXPECT_EQ(v, 3.5f);
  EXPECT_EQ(answers[0].data[5], 246);
  EXPECT_EQ(answers[0].data[6], 1);
  // Another node of the same type keeps its own values.
  answers.clear();
  Request(255, 6, 1, req, 2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].data[6], 0);
  // The node file holds the value as it travels, most significant byte first.
  EXPECT_EQ(Fs_file_size("OCTL-16.5"), IOID_FILE_SIZE);
  Fs_handle h = Fs_open("OCTL-16.5", FS_O_RDONLY | FS_O_BINARY);
  ASSERT_NE(h, -1);
  uint8_t slots[IOID_FILE_SIZE];
  ASSERT_EQ(Fs_read(h, slots, IOID_FILE_SIZE), IOID_FILE_SIZE);
  Fs_close(h);
  EXPECT_EQ(slots[23 * IOID_SLOT_SIZE], 0x40);  // 3.5f = 0x40600000
  EXPECT_EQ(slots[23 * IOID_SLOT_SIZE + 1], 0x60);
}

TEST_F(IoidNodes, WriteWithoutAnswerChangesTheFileOnly) {
  uint8_t rec[OCTL_MAX_PAYLOAD];
  int16_t w = -7;
  int len = Append_octl(OCTL_VK_SWORD, rec, 0, 5, 300, &w);
  Request(254, 9, 2, rec, len);
  EXPECT_TRUE(answers.empty());
  char name[32];
  Ioid_node_file_name(name, 5, 9);
  EXPECT_STREQ(name, "OCTL-RT.9");
  EXPECT_EQ(Fs_file_size(name), IOID_MAX_SLOTS * IOID_SLOT_SIZE);
  uint8_t req[] = {254, 46};
  Request(254, 9, 1, req, 2);
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_EQ(answers[0].len, 4);
  int16_t back;
  std::memcpy(&back, answers[0].data.data() + 2, 2);
  EXPECT_EQ(back, -7);
}

TEST_F(IoidNodes, UnservedAnswerCodesAndBadFieldsFail) {
  uint8_t req[] = {23};
  Request(255, 5, 7, req, 1);
  EXPECT_TRUE(answers.empty());
  uint8_t bad[] = {255};
  Request(255, 5, 1, bad, 1);  // past the field count
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].answer, 33);
  answers.clear();
  uint8_t cut[] = {23, 0x40};  // value cut off by the length
  Request(255, 5, 0, cut, 2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].answer, 34);
}

TEST_F(IoidNodes, ManagementRequestsAnswered) {
  // A generic-node read to an address where no generic node is configured goes unanswered.
  uint8_t sub1[] = {1, 0};
  Request(890, 7, 2, sub1, 2);
  EXPECT_TRUE(answers.empty());
  // Generic node position 1 at address 7: a read of parameter 5 answers (5, its value).
  Sdb_set(Sdb_pnum("dbsy_octl_gn_bdpt_num"), 7, 1);
  ASSERT_EQ(Sdb_node_address(16, 1), 7);
  Sdb_set(Sdb_pnum("octl_generic_value"), 1234, 1, 5);
  Request(890, 7, 2, sub1, 2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].answer, 32);
  EXPECT_EQ(answers[0].len, 0);
  answers.clear();
  uint8_t sub2[] = {2, 1, 0, 5};
  Request(890, 7, 2, sub2, 4);
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_EQ(answers[0].len, 6);
  EXPECT_EQ(answers[0].data[1], 5);
  answers.clear();
  Request(870, 7, 19, sub1, 1);
  ASSERT_EQ(answers.size(), 1u);
  answers.clear();
  Request(870, 7, 1, sub1, 1);
  EXPECT_TRUE(answers.empty());
}

TEST_F(IoidNodes, RunMode82ReleasesEverything) {
  unit_type = 82;
  uint8_t req[] = {23};
  Task_msg* m = nullptr;
  ASSERT_TRUE(Get_buffer(0, &m));
  std::memset(m, 0, MSG_HEADER_SIZE);
  m->type = MSG_TASK;
  m->function_code = 255;
  m->answer_code = 1;
  m->length = 1;
  m->data[0] = req[0];
  Ioid_task(m);
  Run_queue();
  EXPECT_TRUE(answers.empty());
  unit_type = 74;
}

}  // namespace

namespace {

// IOID timer expiry, as its timer callback would send it.
void Ioid_tick() {
  Task_msg* m = nullptr;
  ASSERT_TRUE(Get_buffer(1, &m));
  std::memset(m, 0, MSG_HEADER_SIZE);
  m->type = MSG_TIMER;
  Ioid_task(m);
}

TEST_F(IoidNodes, ConfiguredInputNodesLookAliveAndAreRefreshedByInterval) {
  REQUIRE_DICT_SHAPE("dbsy_module_list", 1, 268 * 3);
  REQUIRE_DICT_SHAPE("dbsy_node_status", 1, 23 * 5);
  REQUIRE_DICT_SHAPE("syst_input_node_interval", 2, 1);
  int size = 0;
  uint8_t* list = Sdb_bytes(Sdb_pnum("dbsy_module_list"), &size);
  ASSERT_NE(list, nullptr);
  std::memset(list, 0, size_t(size));
  list[0] = 0;  // an input board (kind 0) at address 5
  list[1] = 5;
  int status = Sdb_pnum("dbsy_node_status");
  // A node looks alive at once only when its kind has no communication time-out.
  Sdb_set(Sdb_pnum("syst_comm_timeout_std"), 0, 1);
  Ioid_reset_points();
  EXPECT_EQ(Sdb_get(status, 1, 5), 1);
  // Every tenth tick of 7 ticks refreshes the input nodes when the interval is 70.
  Sdb_set(Sdb_pnum("syst_input_node_interval"), 70);
  Task_msg* init = nullptr;
  ASSERT_TRUE(Get_buffer(0, &init));
  std::memset(init, 0, MSG_HEADER_SIZE);
  init->type = MSG_INITIALIZE;
  Ioid_task(init);  // loads the countdowns
  Sdb_set(status, 0, 1, 5);
  for (int i = 0; i < 9; ++i) Ioid_tick();
  EXPECT_EQ(Sdb_get(status, 1, 5), 0);
  Ioid_tick();
  EXPECT_EQ(Sdb_get(status, 1, 5), 1);
}

// A networked controller addressed after the start is heard at the controllers' refresh interval,
// which is on (70 ticks) from the start.
TEST_F(IoidNodes, NetworkedNodeAddressedLaterIsHeardAtTheDefaultInterval) {
  REQUIRE_DICT_SHAPE("syst_octl_msg_interval", 2, 1);
  EXPECT_EQ(70, Sdb_get(Sdb_pnum("syst_octl_msg_interval")));
  int size = 0;
  uint8_t* list = Sdb_bytes(Sdb_pnum("dbsy_module_list"), &size);
  ASSERT_NE(list, nullptr);
  std::memset(list, 0, size_t(size));
  Ioid_reset_points();
  Task_msg* init = nullptr;
  ASSERT_TRUE(Get_buffer(0, &init));
  std::memset(init, 0, MSG_HEADER_SIZE);
  init->type = MSG_INITIALIZE;
  Ioid_task(init);  // loads the countdowns
  list[0] = 16;  // a generic controller at address 20, addressed now
  list[1] = 20;
  int status = Sdb_pnum("dbsy_node_status");
  for (int i = 0; i < 9; ++i) Ioid_tick();
  EXPECT_EQ(Sdb_get(status, 17, 20), 0);
  Ioid_tick();
  EXPECT_EQ(Sdb_get(status, 17, 20), 1);
}

TEST_F(IoidNodes, NodeWithACommunicationTimeOutWaitsForItsFirstMessage) {
  REQUIRE_DICT_SHAPE("dbsy_module_list", 1, 268 * 3);
  int size = 0;
  uint8_t* list = Sdb_bytes(Sdb_pnum("dbsy_module_list"), &size);
  ASSERT_NE(list, nullptr);
  std::memset(list, 0, size_t(size));
  list[0] = 0;
  list[1] = 5;
  Sdb_set(Sdb_pnum("syst_comm_timeout_std"), 120, 1);
  Sdb_set(Sdb_pnum("dbsy_last_msg_time"), -5, 1, 5);
  Ioid_reset_points();
  EXPECT_EQ(Sdb_get(Sdb_pnum("dbsy_node_status"), 1, 5), 0);
  EXPECT_EQ(Sdb_get(Sdb_pnum("dbsy_last_msg_time"), 1, 5), int32_t(Rtim_current_values().on_sec));
}

// Received points land in the row of their class (1 analog, 2 digital) of the per-class tables;
// a calculated point's status is one byte per calculated point, set by the received-point duty.
TEST_F(IoidNodes, ReceivedPointsUseTheirClassRowAndCalculatedPointsTheirOwnStatus) {
  REQUIRE_DICT_SHAPE("dbsy_point_status_rcv", 1, 2 * 255);
  REQUIRE_DICT_SHAPE("dbsy_point_list", 8, 768);
  int size = 0;
  uint8_t* list = Sdb_bytes(Sdb_pnum("dbsy_module_list"), &size);
  ASSERT_NE(list, nullptr);
  std::memset(list, 0, size_t(size));
  uint8_t* pl = Sdb_bytes(Sdb_pnum("dbsy_point_list"), &size);
  ASSERT_NE(pl, nullptr);
  std::memset(pl, 0, size_t(size));
  // {kind, effective kind, index, broadcast setting, address, module, point, calculation node}
  const uint8_t recs[][8] = {{2, 2, 7, 2, 1, 0, 3, 0},      // analog input 7, received
                             {0, 0, 9, 2, 1, 0, 4, 0},      // digital input 9, received
                             {0, 0, 11, 0, 1, 0, 5, 0},     // digital input 11, local
                             {2, 22, 12, 2, 0, 0, 5, 5}};   // analog 12 from calculated point 5
  std::memcpy(pl, recs, sizeof recs);
  int st = Sdb_pnum("dbsy_point_status_rcv"), tm = Sdb_pnum("dbsy_last_msg_time_rcv");
  int cal = Sdb_pnum("dbsy_point_status_cal");
  Sdb_set(Sdb_pnum("syst_comm_timeout_rcv"), 0);
  Sdb_set(Sdb_pnum("cal_depend_order"), 5, 1);
  Sdb_set(tm, -5, 2, 11);
  Sdb_set(tm, -5, 1, 7);
  Ioid_reset_points();
  const int32_t t = int32_t(Rtim_current_values().on_sec);
  EXPECT_EQ(Sdb_get(st, 1, 7), 1);
  EXPECT_EQ(Sdb_get(st, 2, 9), 1);
  EXPECT_EQ(Sdb_get(st, 2, 7), 0);
  EXPECT_EQ(Sdb_get(st, 1, 9), 0);
  EXPECT_EQ(Sdb_get(st, 2, 11), 0);
  EXPECT_EQ(Sdb_get(tm, 2, 11), t);
  EXPECT_EQ(Sdb_get(tm, 1, 7), t);
  for (int cp = 1; cp <= 96; ++cp) EXPECT_EQ(Sdb_get(cal, cp), 0) << "calculated point " << cp;
  // The received-point duty marks the calculated point itself, as a status byte.
  Sdb_set(st, 0, 1, 7);
  Sdb_set(Sdb_pnum("syst_bcast_send_interval"), 7);
  Task_msg* init = nullptr;
  ASSERT_TRUE(Get_buffer(0, &init));
  std::memset(init, 0, MSG_HEADER_SIZE);
  init->type = MSG_INITIALIZE;
  Ioid_task(init);
  Sdb_set(st, 0, 1, 7);
  Ioid_tick();
  EXPECT_EQ(Sdb_get(st, 1, 7), 1);
  EXPECT_EQ(Sdb_get(st, 2, 11), 0);
  EXPECT_EQ(Sdb_get(cal, 5), 1);
  EXPECT_EQ(Sdb_get(cal, 1), 0);
}

}  // namespace

// A complete rescan asked at the panel: the supervisor answers the I/O network task, which finds
// every configured node of the simulated network again at once and opens the rescan status the
// panel waits for; the network stays in its normal state. A query (data byte 0) changes nothing.
TEST_F(IoidNodes, CompleteRescanFindsTheNodesAgainAndOpensItsStatus) {
  REQUIRE_DICT_SHAPE("dbsy_module_list", 1, 268 * 3);
  REQUIRE_DICT_SHAPE("dbsy_node_status", 1, 23 * 5);
  REQUIRE_DICT_SHAPE("syst_pending_dialog_snum", 4, 1);
  int size = 0;
  uint8_t* list = Sdb_bytes(Sdb_pnum("dbsy_module_list"), &size);
  ASSERT_NE(list, nullptr);
  std::memset(list, 0, size_t(size));
  list[0] = 0;  // an input board (kind 0) at address 5
  list[1] = 5;
  Sdb_set(Sdb_pnum("syst_comm_timeout_std"), 0, 1);
  for (int k = 0; k < 2; ++k) {  // the supervisor's two INITIALIZE messages
    Task_msg* init = nullptr;
    ASSERT_TRUE(Get_buffer(0, &init));
    std::memset(init, 0, MSG_HEADER_SIZE);
    init->type = MSG_INITIALIZE;
    Ioid_task(init);
  }
  const int status = Sdb_pnum("dbsy_node_status"), pending = Sdb_pnum("syst_pending_dialog_snum");
  auto rescan = [&](uint8_t complete) {
    Task_msg* m = nullptr;
    ASSERT_TRUE(Get_buffer(0, &m));
    std::memset(m, 0, MSG_HEADER_SIZE);
    m->type = MSG_TASK;
    m->function_code = 861;
    m->source = uint16_t(this_unit_addr * 256 + MMIT);
    m->destination = uint16_t(this_74_addr * 256 + SMON);
    m->code = 78;
    m->answer_code = 2;
    m->length = 1;
    m->data[0] = complete;
    Route_task_msg(m);
    Run_queue();
  };
  Sdb_set(status, 0, 1, 5);
  Sdb_set(pending, 0);
  rescan(0);
  EXPECT_EQ(Sdb_get(status, 1, 5), 0);
  EXPECT_EQ(Sdb_get(pending), 0);
  rescan(1);
  EXPECT_EQ(Sdb_get(status, 1, 5), 1);
  EXPECT_EQ(Sdb_get(pending), 990207);
  EXPECT_EQ(Sdb_get(Sdb_pnum("syst_io_network_status")), 255);
}
