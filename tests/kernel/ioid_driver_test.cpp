// Driver tasks of the desktop build and the requests to networked nodes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/KERN-PHRASE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"
#include "kernel/KERN-NOTICE.h"
#include "port/PORT.h"
#include "tests/kernel/smon_test_shape.h"
#include "tests/kernel/task_start.h"

namespace {

// Sends messages to driver tasks and requests to networked nodes, then checks what comes out. The
// fixture puts recorders in place of the MMIT, REFR and IOID tasks, so a message that reaches one
// of them becomes an entry in got instead of being processed. Text written by the drivers collects
// in diag through the port's diagnostic sink. Routed messages wait for Run_queue, so the tests
// send, run the queue and only then read got. Both collections are shared by the tests and emptied
// in SetUp.
struct Got {
  int task, fc, answer, len;
  std::vector<uint8_t> data;
};
std::vector<Got> got;
std::string diag;

// A task entry receives only the message, so the task number comes in as a template argument. The
// data is copied before Release_buffer gives the buffer back. Messages of other types are released
// without being recorded.
template <int ID>
int Recorder(Task_msg* m) {
  if (m->type == MSG_TASK) got.push_back({ID, m->function_code, m->answer_code, m->length, std::vector<uint8_t>(m->data, m->data + m->length)});
  Release_buffer(m, ID);
  return 0;
}

// Only the header is cleared: without text the data bytes keep whatever the buffer held, even when
// len is above zero. Whoever receives the message must release it.
Task_msg* Msg(uint16_t fc, uint16_t src, uint16_t dst, int len = 0, const char* text = nullptr) {
  Task_msg* m = nullptr;
  EXPECT_TRUE(Get_buffer(0, &m));
  std::memset(m, 0, MSG_HEADER_SIZE);
  m->type = MSG_TASK;
  m->function_code = fc;
  m->source = src;
  m->destination = dst;
  m->length = uint16_t(len);
  if (text) std::memcpy(m->data, text, size_t(len));
  return m;
}

class Drivers : public ::testing::Test {
 protected:
  const Kernel_kept kept_;
  void SetUp() override {
    Start_stand_alone_740();
    Set_task_entry(MMIT, Recorder<MMIT>);
    Set_task_entry(REFR, Recorder<REFR>);
    Set_task_entry(IOID, Recorder<IOID>);
    Route_io_network_status = 255;
    Sdb_set(Sdb_pnum("syst_io_network_status"), 255);
    // Emptied after the start, so that nothing recorded while it ran counts in a test.
    got.clear();
    diag.clear();
    Port_set_diag_sink([](const char* t) { diag += t; });
  }
  void TearDown() override { Port_set_diag_sink(nullptr); }
};

TEST_F(Drivers, PrinterTestIsAnsweredWithTheTime) {
  // An address is unit * 256 + task. With MMIT as the source, the driver's answer comes back to a
  // recorder.
  Route_task_msg(Msg(809, uint16_t(this_unit_addr * 256 + MMIT), uint16_t(this_unit_addr * 256 + R232)));
  Run_queue();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].task, MMIT);
  EXPECT_EQ(got[0].answer, 82);
  EXPECT_NE(diag.find("*** Testing Printer "), std::string::npos);
  Route_task_msg(Msg(842, uint16_t(this_unit_addr * 256 + MMIT), uint16_t(this_unit_addr * 256 + MODM), 5, "hello"));
  Run_queue();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].answer, 48);
  EXPECT_NE(diag.find("hello"), std::string::npos);
  Route_task_msg(Msg(840, uint16_t(this_unit_addr * 256 + MMIT), uint16_t(this_unit_addr * 256 + MODM)));
  Run_queue();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2].answer, 64);
  // Function code 841 gets no answer, so the count stays at 3.
  Route_task_msg(Msg(841, uint16_t(this_unit_addr * 256 + MMIT), uint16_t(this_unit_addr * 256 + MODM)));
  Run_queue();
  EXPECT_EQ(got.size(), 3u);
}

TEST_F(Drivers, HostNetworkMessagesForNode200BecomeLocal) {
  R485_task(Msg(1, uint16_t(3 * 256 + 205), uint16_t(200 * 256 + REFR)));
  Run_queue();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].task, REFR);
  // The same message with this unit's own address as its source is not delivered, so the count
  // stays at 1.
  R485_task(Msg(1, uint16_t(this_unit_addr * 256 + 205), uint16_t(200 * 256 + REFR)));
  Run_queue();
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(Drivers, ThirtyPointRequestsGoOutAsOneMessage) {
  REQUIRE_DICT_SHAPE("dbsy_node_status", 1, 17 * 9);
  REQUIRE_DICT_SHAPE("syst_current_on_sec", 4, 1);
  Sdb_set(Sdb_pnum("syst_io_network_status"), 255);
  Sdb_set(Sdb_pnum("syst_current_on_sec"), 500);
  // Row 17 holds the generic nodes, node type 16 plus one; column 9 is the node address used in
  // the requests below.
  Sdb_set(Sdb_pnum("dbsy_node_status"), 1, 17, 9);
  ASSERT_EQ(Sdb_get(Sdb_pnum("dbsy_node_status"), 17, 9), 1) << "node status of generic node 9";
  Node_requests_reset();
  for (int p = 1; p <= 30; ++p) Request_point_value(9, p, 3, 0);
  Run_queue();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].task, IOID);
  EXPECT_EQ(got[0].fc, 890);
  // Two leading bytes, the second being the point count, then two bytes per point: 2 + 30 * 2 =
  // 62. Point 30 therefore sits at bytes 60 and 61, high byte first.
  EXPECT_EQ(got[0].len, 62);
  EXPECT_EQ(got[0].data[0], 2);
  EXPECT_EQ(got[0].data[1], 30);
  EXPECT_EQ(got[0].data[60], 0);
  EXPECT_EQ(got[0].data[61], 30);
  // Absent nodes and zero arguments are ignored.
  got.clear();
  Request_point_value(8, 1, 3, 0);
  Request_point_value(9, 0, 3, 0);
  Request_point_value(0, 0, 0, 1);
  Run_queue();
  EXPECT_TRUE(got.empty());
}

TEST_F(Drivers, ImmediateRequestIsNotRepeatedWithinFifteenSeconds) {
  REQUIRE_DICT_SHAPE("dbsy_node_status", 1, 17 * 9);
  REQUIRE_DICT_SHAPE("octl_generic_timestamp", 4, 162 * 300);
  Sdb_set(Sdb_pnum("syst_io_network_status"), 255);
  Sdb_set(Sdb_pnum("syst_current_tot_sec"), 1000000);
  Sdb_set(Sdb_pnum("dbsy_node_status"), 1, 17, 9);
  Node_requests_reset();
  EXPECT_EQ(Request_point_value_now(9, 4, 3), 0);
  // The clock has not moved since the first call, so this one also returns 0 but sends nothing.
  // The single message has one point: 2 + 2 = 4 bytes.
  EXPECT_EQ(Request_point_value_now(9, 4, 3), 0);
  Run_queue();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].len, 4);
  // 16 seconds after the first request, just past the limit, the same point is sent again.
  Sdb_set(Sdb_pnum("syst_current_tot_sec"), 1000016);
  EXPECT_EQ(Request_point_value_now(9, 4, 3), 0);
  Run_queue();
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(Drivers, UserConnectionsAndManagementCodes) {
  uint32_t codes[16];
  int n = 0;
  Snmp_code_list(codes, &n);
  EXPECT_EQ(n, 16);
  EXPECT_EQ(codes[15], 0x3000Eu);
  char out[16];
  // The full name has 16 characters and needs 17 bytes with its terminator, so the last letter is
  // cut.
  Join_host_domain("host", "example.org", out, sizeof out);
  EXPECT_STREQ(out, "host.example.or");
  // A name that resolves produces no message.
  EXPECT_EQ(Send_host_name_request(0, "localhost", 1, MMIT, 0x7F000001), -1);
  REQUIRE_DICT_SHAPE("syst_uconn_info", 1, 4);
  REQUIRE_DICT_SHAPE("syst_auth_level", 1, 4);
  Sdb_set(Sdb_pnum("syst_uconn_info"), 255, 1);
  Sdb_set(Sdb_pnum("syst_uconn_info"), 255, 2);
  Sdb_set(Sdb_pnum("syst_uconn_info"), 255, 3);
  Sdb_set(Sdb_pnum("syst_uconn_info"), 255, 4);
  Sdb_set(Sdb_pnum("syst_auth_level"), 7, 3);
  // With 255 in all four connection entries the result is 0, even though connection 3 has a level
  // set.
  EXPECT_EQ(First_logged_in_connection(), 0);
  Sdb_set(Sdb_pnum("syst_uconn_info"), 21, 3);
  Sdb_set(Sdb_pnum("syst_auth_level"), 1, 3);
  EXPECT_EQ(First_logged_in_connection(), 3);
}

TEST_F(Drivers, TimeBroadcastToCaseControllers) {
  Sdb_set(Sdb_pnum("refr_num_of_sctn_groups"), 1);
  Sdb_set(Sdb_pnum("rf16_addr"), 5, 1, 1, 1);
  Clock_rec c{};
  c.hour = 14;
  c.minute = 25;
  c.day = 12;
  c.month = 12;
  c.year = 26;
  c.century = 20;
  Clock_set_host_override(Clock_to_secs(&c));
  Set_clock_offset_secs(0);
  Update_clock(0);
  Send_time_to_nodes();
  Run_queue();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].task, IOID);
  EXPECT_EQ(got[0].fc, 255);
  ASSERT_EQ(got[0].len, 5);
  EXPECT_EQ(got[0].data[0], 165);
  int32_t v;
  // The value starts at the odd offset 1, after the field code, so it is copied out rather than
  // read through a cast pointer.
  std::memcpy(&v, got[0].data.data() + 1, 4);
  // 14:25 is packed as 14 * 100 + 25 = 1425 above the weekday byte, giving 364806.
  EXPECT_EQ(v, 1425 * 256 + 6);  // 2026-12-12 is a Saturday: weekday byte 6
  // Off the network master nothing is sent.
  got.clear();
  Sdb_set(Sdb_pnum("syst_io_network_status"), 253);
  Send_time_to_nodes();
  Run_queue();
  EXPECT_TRUE(got.empty());
  Clock_set_host_override(-1);
}

TEST_F(Drivers, ReceiveTraceLine) {
  uint8_t rec[OCTL_MAX_PAYLOAD];
  int len = Append_octl_float(rec, 0, 4, 23, 3.5f);
  Task_msg* m = Msg(255, uint16_t(3 * 256 + 1), uint16_t(this_unit_addr * 256 + DBIF), len, reinterpret_cast<char*>(rec));
  // Converts to network order first, so that the traced call below has a received message to turn
  // back. Clearing diag in between leaves only the text of that second call.
  Octl_extract(m, 0);
  diag.clear();
  Octl_extract(m, 1);
  EXPECT_EQ(diag.rfind("RD-16(# 03)[6023] ", 0), 0u) << diag;
  EXPECT_NE(diag.find("= 3.5\n"), std::string::npos) << diag;
  // This message never went through the queue, so no task releases it.
  Release_buffer(m, DBIF);
}

TEST_F(Drivers, ConnectionRequestsByFunctionCode) {
  // The fixture does not record ETHR, where these requests arrive.
  Set_task_entry(ETHR, Recorder<ETHR>);
  uint8_t d[2] = {7, 9};
  Send_connection_request(32774, d, 100, 'B', 1, MMIT, DBIF);
  Send_connection_request(32777, d, 100, 'B', 1, MMIT, DBIF);
  uint8_t status = 103;
  Send_connection_request(32778, &status, 100, 'B', 1, MMIT, DBIF);
  uint8_t other = 120;
  Send_connection_request(32778, &other, 100, 'B', 1, MMIT, DBIF);
  Run_queue();
  ASSERT_EQ(got.size(), 4u);
  // 32774 goes out as 259 with only the first data byte, while 32777 keeps its code and both
  // bytes.
  EXPECT_EQ(got[0].fc, 259);
  EXPECT_EQ(got[0].len, 1);
  EXPECT_EQ(got[0].data[0], 7);
  EXPECT_EQ(got[1].fc, 32777);
  EXPECT_EQ(got[1].len, 2);
  EXPECT_EQ(got[2].data[0], 103);
  std::string text(reinterpret_cast<const char*>(got[2].data.data() + 1));
  // One status byte, the text and its terminator.
  EXPECT_EQ(got[2].len, int(text.size()) + 2);
  EXPECT_EQ(std::string(Get_phrase(4083)), text);
  // Status 103 has a phrase of its own; 120 gets the general phrase with the number appended.
  std::string other_text(reinterpret_cast<const char*>(got[3].data.data() + 1));
  EXPECT_EQ(other_text, std::string(Get_phrase(4078)) + "120");
}

}  // namespace
