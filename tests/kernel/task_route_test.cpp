// Routing by unit address.
#include "Database/DB.h"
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

// The node version table is the database value syst_74_version_info [node 0..9][3].
int32_t Version_info(int node, int k) { return Db_getval(syst_74_version_info, node + 1, k + 1); }

TEST_F(RouteTest, NodeVersionReportFixesConnectionClass) {
  this_74_addr = 1;
  Sum_msg_statistics();  // the table lives in the database
  for (int node = 0; node < 10; node++)
    for (int k = 0; k < 3; k++) Db_putval(0, syst_74_version_info, node + 1, k + 1);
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
  EXPECT_EQ(Version_info(3, 0), 1017);
  EXPECT_EQ(Version_info(3, 1), 1);
  ASSERT_EQ(Seen_log().size(), 1u);
  EXPECT_EQ(Seen_log()[0].task, ETHR);
  // A later message from node 3 with class 0 leaves with the recorded class 1.
  EXPECT_EQ(Route(101 * 256, 0, 3 * 256 + 205), ETHR);
  // Function code 815 is not noted: class 0 stays, R232.
  EXPECT_EQ(Route(101 * 256, 0, 3 * 256 + 205, 815), R232);
  // A node reporting version 2000 or later keeps the class it sends with.
  Task_msg* r = New_msg(828);
  r->source = 3 * 256 + 200;
  r->destination = 101 * 256;
  r->flags = 3 << 6;
  r->length = 16;
  r->data[2] = 1001 & 0xFF;
  r->data[3] = 1001 >> 8;
  const int32_t v2 = 2250;
  for (int i = 0; i < 4; i++) r->data[12 + i] = static_cast<uint8_t>(v2 >> (8 * i));
  Route_task_msg(r);
  EXPECT_EQ(Version_info(3, 0), 2250);
  EXPECT_EQ(Version_info(3, 1), 0);
  EXPECT_EQ(Route(101 * 256, 3, 3 * 256 + 205), MODM);
}

TEST_F(RouteTest, NoVersionTableBeforeTheDatabaseHasStarted) {
  this_74_addr = 1;
  // Before the database has started nothing is noted and the sender's class is kept.
  EXPECT_EQ(Route(101 * 256, 3, 3 * 256 + 205), MODM);
}

TEST_F(RouteTest, UndeliverableIsCountedInTheDatabaseOnceStarted) {
  Sum_msg_statistics();
  Db_putval(1, syst_bufstats_enable_pc);
  const int32_t before = Db_getval(info_msg_trashed_by_router);
  EXPECT_EQ(Route(150 * 256), 0);
  EXPECT_EQ(Db_getval(info_msg_trashed_by_router), before + 1);
  Db_putval(0, syst_bufstats_enable_pc);  // counting off: not counted
  EXPECT_EQ(Route(150 * 256), 0);
  EXPECT_EQ(Db_getval(info_msg_trashed_by_router), before + 1);
}
