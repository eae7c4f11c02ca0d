// Start-up order of both run modes, and the supervisor's function codes 860 and 861.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"
#include "kernel/SMON-PRIV.h"
#include "remote/DDE-LINK.h"
#include "tests/kernel/smon_test_shape.h"
#include "tests/kernel/task_start.h"

namespace {

// Runs the supervisor against recorders put in place of the tasks it starts, and checks which
// messages reach them and in what order. A recorder adds one entry to the shared list and releases
// the buffer. Tests start the kernel, run the queue, clear the list and then send one message or
// tick, so that the list holds only the step under test. The supervisor remembers whether the
// control tasks run, so the order of the 860 and 861 messages within a test matters; the setup
// resets that state.
struct Seen {
  int task;
  int type;
  int fc;
  int answer;
  int data0;
};
std::vector<Seen> seen;

// Copies the fields before the release, since the buffer must not be read after it. A message
// without data records -1, which no data byte can equal, so "no data" and "a zero byte" stay
// distinct.
int Recorder(Task_msg* msg, int task) {
  seen.push_back({task, msg->type, msg->function_code, msg->answer_code, msg->length ? msg->data[0] : -1});
  Release_buffer(msg, task);
  return 0;
}
// Expands to a lambda without captures, its task id fixed at compile time, so it converts to a
// plain function pointer. A loop variable would have to be captured and could not be used this
// way.
#define RECORDER(id) [](Task_msg* m) { return Recorder(m, id); }

const int kRecorded[] = {ALRM, MMIT, IOID, RTIM, DBIF, MODM, R232, HIST, OFFL, R485, REFR, HVAC, LITE};

// SMON is left out because its real entry is what the tests run.
void Install_recorders() {
  Set_task_entry(ALRM, RECORDER(ALRM));
  Set_task_entry(MMIT, RECORDER(MMIT));
  Set_task_entry(IOID, RECORDER(IOID));
  Set_task_entry(RTIM, RECORDER(RTIM));
  Set_task_entry(DBIF, RECORDER(DBIF));
  Set_task_entry(MODM, RECORDER(MODM));
  Set_task_entry(R232, RECORDER(R232));
  Set_task_entry(HIST, RECORDER(HIST));
  Set_task_entry(OFFL, RECORDER(OFFL));
  Set_task_entry(R485, RECORDER(R485));
  Set_task_entry(REFR, RECORDER(REFR));
  Set_task_entry(HVAC, RECORDER(HVAC));
  Set_task_entry(LITE, RECORDER(LITE));
}

// Keeps the order of arrival and repeats, so a task initialized twice appears twice.
std::vector<int> Initialized() {
  std::vector<int> v;
  for (auto& s : seen)
    if (s.type == MSG_INITIALIZE) v.push_back(s.task);
  return v;
}

// Sends a task message to SMON and runs it.
void Send_to_smon(uint16_t fc, int len, uint8_t byte0, uint8_t answer = 2) {
  Task_msg* m = nullptr;
  ASSERT_TRUE(Get_buffer(0, &m));
  // Clears the header only. Of the data, just the first byte is set below, even when len is 0.
  std::memset(m, 0, MSG_HEADER_SIZE);
  m->type = MSG_TASK;
  m->function_code = fc;
  // Addresses hold the unit in the high byte and the task in the low byte. With the unit numbers
  // at 0 from the setup, the value is simply the task id.
  m->source = uint16_t(this_74_addr * 256 + IOID);
  m->destination = uint16_t(this_unit_addr * 256 + SMON);
  m->answer_code = answer;
  m->length = uint16_t(len);
  m->data[0] = byte0;
  Route_task_msg(m);
  Run_queue();
}

class SmonStartup : public ::testing::Test {
 protected:
  const Kernel_kept kept_;
  void SetUp() override {
    seen.clear();
    unit_type = 74;
    this_unit_addr = 0;
    this_74_addr = 0;
    this_74_connport = 0;
    Smon_reset_state();
    mmi_init_counter = 1;
    Install_recorders();
  }
  // Starts the kernel in run mode 74 and handles the start-up messages.
  void Start_74() {
    unit_type = 74;
    Start_kernel();
    Run_queue();
  }
};

TEST_F(SmonStartup, RunMode74OrderOfInitializeMessages) {
  Start_74();
  // Fourteen messages for ten tasks: ALRM, MMIT, IOID and RTIM get a second one. The control tasks
  // REFR, HVAC and LITE are absent, as they wait for function code 860.
  std::vector<int> expected = {ALRM, MMIT, IOID, RTIM, DBIF, MODM, ALRM, R232, HIST, OFFL, MMIT, R485, IOID, RTIM};
  EXPECT_EQ(Initialized(), expected);
  EXPECT_EQ(system_bootup, 0);
  EXPECT_EQ(Smon_started(), 1);
  EXPECT_EQ(Sdb_get(Sdb_pnum("syst_status")), 0);
  // The task-name table names the task of each priority.
  EXPECT_STREQ(prof_name[38], "SMON");
  EXPECT_STREQ(prof_name[3], "RTIM");
  EXPECT_STREQ(prof_name[60], "WEBS");
  for (int p = 1; p <= 60; ++p) EXPECT_EQ(std::strlen(prof_name[p]) >= 3, true) << p;
}

// At file scope because the sink is a lambda without captures.
std::vector<std::vector<uint8_t>> gateway_sent;

TEST_F(SmonStartup, RunMode82InitializesOnlyMmiAndDbifAndAnnouncesItself) {
  unit_type = 82;
  this_unit_addr = 101;
  this_74_addr = 1;
  this_74_connport = 0;
  // Replaces the recorder from the setup, so it has to come before Start_kernel. R232 no longer
  // records and does not appear in the list checked below.
  Set_task_entry(R232, R232_task);  // carries the announcement to the gateway link
  gateway_sent.clear();
  Dde_link_sink = [](const uint8_t* d, int n) { gateway_sent.emplace_back(d, d + n); };
  Start_kernel();
  Run_queue();
  EXPECT_EQ(Initialized(), (std::vector<int>{MMIT, DBIF}));
  ASSERT_EQ(gateway_sent.size(), 1u);
  const auto& f = gateway_sent[0];
  // A 14-byte header and 4 data bytes, 18 in all; the version therefore sits in bytes 14 to 17.
  ASSERT_EQ(f.size(), size_t(MSG_NET_HEADER_SIZE + 4));
  // Header words travel low byte first: 821 arrives as 0x35, 0x03. The version below has the
  // opposite order, 0, 0, 0x08, 0xC4 for 2244.
  EXPECT_EQ(f[2] | (f[3] << 8), 821);                       // function code
  EXPECT_EQ(f[6] | (f[7] << 8), 1 * 256 + DBIF);            // the gateway's DBIF
  // The version number travels most significant byte first.
  uint32_t v = (uint32_t(f[14]) << 24) | (uint32_t(f[15]) << 16) | (uint32_t(f[16]) << 8) | f[17];
  EXPECT_EQ(v, 2244u);
  Dde_link_sink = nullptr;
}

TEST_F(SmonStartup, FunctionCode860StartsControlTasksOnce) {
  Start_74();
  seen.clear();
  Send_to_smon(860, 0, 0);
  EXPECT_EQ(Initialized(), (std::vector<int>{REFR, HVAC, LITE}));
  seen.clear();
  // The second 860 finds the control tasks started and initializes none of them.
  Send_to_smon(860, 0, 0);
  EXPECT_TRUE(Initialized().empty());
  // A message that found no receiver is only released.
  Send_to_smon(860, 0, 0, ANSWER_NO_RECEIVER);
  EXPECT_TRUE(seen.empty());
}

TEST_F(SmonStartup, FunctionCode861AnswersAndRestarts) {
  Start_74();
  Route_io_network_status = 255;
  Sdb_set(Sdb_pnum("syst_io_network_status"), 255);
  seen.clear();
  // Byte 0 asks for an answer only: IOID gets 854 and no task is restarted.
  Send_to_smon(861, 1, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].task, IOID);
  EXPECT_EQ(seen[0].fc, 854);
  EXPECT_EQ(seen[0].answer, 2);
  Send_to_smon(860, 0, 0);  // control tasks running
  seen.clear();
  Send_to_smon(861, 1, 1);
  std::vector<int> order;
  // Puts both kinds of message into one list: a positive number is the task of an INITIALIZE, a
  // negative one a function code. The expected -853 at the end shows that the answer follows the
  // three restarts.
  for (auto& s : seen) order.push_back(s.type == MSG_INITIALIZE ? s.task : -s.fc);
  EXPECT_EQ(order, (std::vector<int>{REFR, HVAC, LITE, -853}));
  // The restart cleared the flag, so 860 starts the control tasks once more.
  seen.clear();
  Send_to_smon(860, 0, 0);
  EXPECT_EQ(Initialized(), (std::vector<int>{REFR, HVAC, LITE}));
  // 861 with byte 1 while the control tasks are stopped answers 853 and restarts nothing.
  Send_to_smon(861, 1, 1);  // running again: restarts and clears
  seen.clear();
  Send_to_smon(861, 1, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].fc, 853);
}

TEST_F(SmonStartup, FunctionCode861IgnoredOffTheNetworkMaster) {
  Start_74();
  Route_io_network_status = 255;
  // Only this dictionary value differs from the test above, where it is 255. It alone makes the
  // supervisor ignore 861.
  Sdb_set(Sdb_pnum("syst_io_network_status"), 253);
  seen.clear();
  Send_to_smon(861, 1, 1);
  EXPECT_TRUE(seen.empty());
}

TEST_F(SmonStartup, GenericRefreshInTheFutureIsDropped) {
  // The times used here, such as 100030, do not fit in two bytes, so the test needs elements of 4
  // bytes.
  REQUIRE_DICT_SHAPE("octl_generic_refresh_time1", 4, 1);
  REQUIRE_DICT_SHAPE("octl_generic_refresh_time2", 4, 1);
  Start_74();
  int now = Sdb_pnum("syst_current_tot_sec");
  Sdb_set(now, 100000);
  Sdb_set(Sdb_pnum("octl_generic_refresh_time1"), 100030);  // clock was set back
  Sdb_set(Sdb_pnum("octl_generic_refresh_bpidx1"), 7);
  Sdb_set(Sdb_pnum("octl_generic_refresh_time2"), 99950);   // 50 s old: kept
  Sdb_set(Sdb_pnum("octl_generic_refresh_bpidx2"), 8);
  // Time 1 lies 30 s ahead of the clock, so it and its index are set to 0. Time 2 lies 50 s back
  // and keeps both values.
  Expire_generic_refresh();
  EXPECT_EQ(Sdb_get(Sdb_pnum("octl_generic_refresh_time1")), 0);
  EXPECT_EQ(Sdb_get(Sdb_pnum("octl_generic_refresh_bpidx1")), 0);
  EXPECT_EQ(Sdb_get(Sdb_pnum("octl_generic_refresh_time2")), 99950);
  EXPECT_EQ(Sdb_get(Sdb_pnum("octl_generic_refresh_bpidx2")), 8);
}

TEST_F(SmonStartup, SerialRestartOnTheNextTick) {
  Start_74();
  seen.clear();
  // Hands the supervisor a timer message directly, then runs the queue so that whatever it sent
  // reaches the recorders before the checks.
  auto tick = [] {
    Task_msg* m = nullptr;
    ASSERT_TRUE(Get_buffer(1, &m));
    std::memset(m, 0, MSG_HEADER_SIZE);
    m->type = MSG_TIMER;
    Smon_task(m);
    Run_queue();
  };
  tick();
  EXPECT_TRUE(Initialized().empty());
  Flag_serial_restart();
  tick();
  EXPECT_EQ(Initialized(), (std::vector<int>{R232, R485}));
  seen.clear();
  // The request is used up by one tick: the tick before it restarts nothing, and neither does the
  // one after.
  tick();
  EXPECT_TRUE(Initialized().empty());
}

}  // namespace
