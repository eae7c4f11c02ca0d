// Routing by unit address.
#include "tests/kernel/task_kernel_fixture.h"

namespace {
struct RouteTest : KernelTest {
  // Routes a message and answers the task that received it (0 when released).
  int Route(uint16_t dest, int conn_class = 0, uint16_t src = 0x0005, uint16_t fc = 1) {
    Seen_log().clear();
    Task_msg* m = New_msg(fc);
    m->destination = dest;
    m->source = src;
    m->flags = static_cast<uint8_t>(conn_class << 6);
    Route_task_msg(m);
    return Seen_log().empty() ? 0 : Seen_log().back().task;
  }
};
}  // namespace

TEST_F(RouteTest, LocalTasksAndDrivers) {
  Route_host_network_type = 1;
  Route_io_network_status = 0;
  this_74_addr = 1;
  struct Case {
    uint16_t dest;
    int conn_class;
    int want;
  } cases[] = {
      {205, 0, REFR},        {208, 0, SMON},      {202, 0, 0},          {57, 0, 0},
      {213, 0, 0},           {211, 0, R485},      {219, 0, R485},       {5 * 256 + 205, 0, R485},
      {0xC900, 0, DBIF},     {0xCA00, 0, R232},   {0xCA00, 1, ETHR},    {0xCA00, 3, MODM},
      {0xCB00, 0, ETHR},     {121 * 256, 0, ETHR}, {101 * 256, 0, R232}, {101 * 256, 3, MODM},
      {102 * 256, 0, R485},  {200 * 256, 0, R485}, {150 * 256, 0, 0},   {220, 0, R485},  // node 0: the host network
  };
  for (const Case& c : cases)
    EXPECT_EQ(Route(c.dest, c.conn_class, 0x0105), c.want) << std::hex << c.dest << " class " << c.conn_class;
}

TEST_F(RouteTest, HostNetworkTypeAndIoNetworkStatus) {
  Route_host_network_type = 0;
  EXPECT_EQ(Route(5 * 256 + 1), ETHL);
  Route_host_network_type = 1;
  EXPECT_EQ(Route(5 * 256 + 1), R485);
  for (int status : {255, 253}) {
    Route_io_network_status = status;
    EXPECT_EQ(Route(57), IOID) << status;
  }
  Route_io_network_status = 1;
  EXPECT_EQ(Route(57), 0);
}

TEST_F(RouteTest, RunMode82) {
  unit_type = 82;
  this_unit_addr = 101;
  EXPECT_EQ(Route(101 * 256 + 200), DBIF);
  EXPECT_EQ(Route(101 * 256 + 205), 0);  // REFR does not run in run mode 82
  EXPECT_EQ(Route(1 * 256 + 205, 0), R232);
  EXPECT_EQ(Route(1 * 256 + 205, 2), ETHR);
  EXPECT_EQ(Route(1 * 256 + 205, 3), MODM);
  EXPECT_EQ(Route(200 * 256 + 5), 0);
}

TEST_F(RouteTest, UndeliverableIsCounted) {
  const int32_t before = Msg_stats_mem.msg_trashed_by_router;
  EXPECT_EQ(Route(150 * 256), 0);
  EXPECT_EQ(Msg_stats_mem.msg_trashed_by_router, before + 1);
}

TEST_F(RouteTest, NodeVersionReportFixesConnectionClass) {
  this_74_addr = 1;
  for (auto& row : Route_version_info) row[0] = row[1] = row[2] = 0;
  // Version report from node 3 with class 1: 1017 + 3 * 100000.
  Task_msg* m = New_msg(828);
  m->source = 3 * 256 + 200;
  m->destination = 101 * 256;
  m->flags = 1 << 6;
  m->length = 16;
  m->data[2] = 1001 & 0xFF;
  m->data[3] = 1001 >> 8;
  const int32_t v = 301017;
  for (int i = 0; i < 4; i++) m->data[12 + i] = static_cast<uint8_t>(v >> (8 * i));
  Seen_log().clear();
  Route_task_msg(m);
  EXPECT_EQ(Route_version_info[3][0], 1017);
  EXPECT_EQ(Route_version_info[3][1], 1);
  ASSERT_EQ(Seen_log().size(), 1u);
  EXPECT_EQ(Seen_log()[0].task, ETHR);
  // A later message from node 3 with class 0 leaves with the recorded class 1.
  EXPECT_EQ(Route(101 * 256, 0, 3 * 256 + 205), ETHR);
  // Function code 815 is not noted: class 0 stays, R232.
  EXPECT_EQ(Route(101 * 256, 0, 3 * 256 + 205, 815), R232);
}
