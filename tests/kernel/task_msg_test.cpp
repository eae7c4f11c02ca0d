// Message buffers, pools and statistics, builders and the network form.
#include <algorithm>
#include <string>

#include "Database/DB.h"
#include "tests/kernel/task_kernel_fixture.h"

namespace {
// Checks message buffers from taking to release, the counters kept on the way, the message
// builders, the network form and the dump texts. Counters live in program memory until
// Sum_msg_statistics moves counting to the database, so each test reads the side that is active at
// that point. Forced allocation failures exercise the failure runs and their reports. Diagnostic
// text is gathered in one string, which a capture object clears when it is made.
std::string diag;
void Capture(const char* t) { diag += t; }
struct DiagCapture {
  DiagCapture() {
    diag.clear();
    Port_set_diag_sink(Capture);
  }
  ~DiagCapture() { Port_set_diag_sink(nullptr); }
};
// Database values of the statistics (1-based indexes as the database takes them).
int32_t Db_pool(int pool, int k) { return Db_getval(info_pool_buffers, pool + 1, k + 1); }
// Database rows start at 1 for task 200, while the arrays in program memory start at 0; hence -
// 199 here and - 200 where Msg_stats_mem is read directly.
int32_t Db_task(int task_id, int k) { return Db_getval(info_task_task_buffers, task_id - 199, k + 1); }

constexpr int kThresholds[] = {syst_max_buff_fail_task, syst_max_buff_fail_timer, syst_max_buff_fail_lon,
                               syst_max_buff_fail_alarm};

// The database has started with buffer counting on, no failure run in any pool and the failure
// thresholds at their defaults.
void Start_database_counting() {
  // Element 3 is the run of failures, read as Db_pool(pool, 2) in the tests.
  for (int pool = 1; pool <= NUM_POOLS; pool++) Db_putval(0, info_pool_buffers, pool, 3);
  Sum_msg_statistics();
  Db_putval(1, syst_bufstats_enable_pc);
  for (int pnum : kThresholds) Db_setdefault(pnum);
}
}  // namespace

// The clock task's minute step (defined with the buffer statistics).

TEST_F(KernelTest, GetBufferRefusesUnknownPool) {
  // A non-null start value, so the check for nullptr shows that a refused request also clears the
  // caller's pointer.
  Task_msg* m = reinterpret_cast<Task_msg*>(0x1);
  const int32_t bad = dbg_buff_get_buffer_bad, ok = dbg_buff_get_buffer_ok;
  EXPECT_EQ(Get_buffer(5, &m), 0);
  EXPECT_EQ(m, nullptr);
  EXPECT_EQ(Get_buffer(-1, &m), 0);
  EXPECT_EQ(dbg_buff_get_buffer_bad - bad, 2);
  EXPECT_EQ(dbg_buff_get_buffer_ok, ok);
}

TEST_F(KernelTest, PoolCountersTakeReleaseAndInUse) {
  Task_msg* a = nullptr;
  Task_msg* b = nullptr;
  ASSERT_EQ(Get_buffer(1, &a), 1);
  ASSERT_EQ(Get_buffer(1, &b), 1);
  // Element 0 counts buffers taken, 1 those released and 7 those in use: 2 taken and 1 released
  // leave 1.
  EXPECT_EQ(Msg_stats_mem.pool[1][0], 2);
  EXPECT_EQ(Msg_stats_mem.pool[1][7], 2);
  a->type = MSG_TIMER;
  EXPECT_EQ(Release_buffer(a, REFR), 0);
  EXPECT_EQ(Msg_stats_mem.pool[1][1], 1);
  EXPECT_EQ(Msg_stats_mem.pool[1][7], 1);
  b->type = MSG_TIMER;
  Release_buffer(b, REFR);
  EXPECT_EQ(Msg_stats_mem.pool[1][7], 0);
}

TEST_F(KernelTest, PoolExhaustionIsCountedAndReportedPastTheThreshold) {
  DiagCapture cap;
  Start_database_counting();  // reports are made from now on
  // A report comes when the run exceeds the threshold, not when it reaches it: three failures are
  // silent and the fourth is reported. The report sets the run back to 0, adds one to the report
  // count and stores a reset cause, 6 for pool 0.
  Db_putval(3, syst_max_buff_fail_task);
  const int32_t reports = Db_pool(0, 3);
  Task_msg* m = nullptr;
  Alloc_fail_next(4);
  for (int i = 0; i < 3; i++) EXPECT_EQ(Get_buffer(0, &m), 0);
  EXPECT_EQ(Db_pool(0, 2), 3);
  EXPECT_EQ(diag, "");
  EXPECT_EQ(Get_buffer(0, &m), 0);  // the fourth failure passes the threshold
  EXPECT_EQ(diag, "ERROR: 4 Get_buffer(0) failures!\n");
  EXPECT_EQ(Db_pool(0, 2), 0);
  EXPECT_EQ(Db_pool(0, 3), reports + 1);
  EXPECT_EQ(Msg_last_reset_cause, 6);
  // A failure and then a success resets the run.
  Alloc_fail_next(1);
  EXPECT_EQ(Get_buffer(0, &m), 0);
  EXPECT_EQ(Db_pool(0, 2), 1);
  ASSERT_EQ(Get_buffer(0, &m), 1);
  EXPECT_EQ(Db_pool(0, 2), 0);
  m->type = MSG_TASK;
  Release_buffer(m, 0);
  // The clock's minute step lowers every failure run by 4, not below 0.
  Alloc_fail_next(3);
  for (int i = 0; i < 3; i++) EXPECT_EQ(Get_buffer(4, &m), 0);
  // Row 2 is pool 1. Lowering by 4 takes its run from 6 to 2, while pool 4 with its 3 failures
  // stops at 0.
  Db_putval(6, info_pool_buffers, 2, 3);
  Msg_lower_failure_runs(4);
  EXPECT_EQ(Db_pool(4, 2), 0);
  EXPECT_EQ(Db_pool(1, 2), 2);
}

// The thresholds default to 5000 failures; the database setting serves once it has started.
TEST_F(KernelTest, FailureThresholdsAreDatabaseSettings) {
  DiagCapture cap;
  Start_database_counting();
  for (int pnum : kThresholds) EXPECT_EQ(Db_getval(pnum), 5000) << pnum;
  // Only pool 1 gets the low limit. Its first failure equals the limit and stays silent; the
  // second makes the run 2 and is reported with cause 7.
  Db_putval(1, syst_max_buff_fail_timer);
  Task_msg* m = nullptr;
  Alloc_fail_next(2);
  EXPECT_EQ(Get_buffer(0, &m), 0);  // pool 0 keeps its 5000
  EXPECT_EQ(Get_buffer(1, &m), 0);
  EXPECT_EQ(diag, "");
  Alloc_fail_next(1);
  EXPECT_EQ(Get_buffer(1, &m), 0);
  EXPECT_EQ(diag, "ERROR: 2 Get_buffer(1) failures!\n");
  EXPECT_EQ(Msg_last_reset_cause, 7);
}

TEST_F(KernelTest, KeyMessageTouchesOnlyRunningTotals) {
  const Msg_stats before = Msg_stats_mem;
  const int32_t ok = dbg_buff_get_buffer_ok, rel = dbg_buff_ajbfre_new_ok;
  Task_msg* k = nullptr;
  ASSERT_EQ(Get_buffer(2, &k), 1);
  k->type = MSG_KEY;
  EXPECT_EQ(Release_buffer(k, MMIT), 0);
  // Compares the whole structure, so a key message that changed any pool or task counter would be
  // caught. Only the two running totals move.
  EXPECT_EQ(std::memcmp(&before, &Msg_stats_mem, sizeof before), 0);
  EXPECT_EQ(dbg_buff_get_buffer_ok - ok, 1);
  EXPECT_EQ(dbg_buff_ajbfre_new_ok - rel, 1);
}

TEST_F(KernelTest, CountingSwitchedOffAfterDatabaseStart) {
  Sum_msg_statistics();
  // Switched off only after the database has taken over. The database counts then stand still, but
  // the running totals go on.
  Db_putval(0, syst_bufstats_enable_pc);
  const int32_t taken = Db_pool(0, 0), released = Db_pool(0, 1), sent = Db_task(REFR, 0);
  const int32_t ok = dbg_buff_get_buffer_ok;
  Task_msg* m = nullptr;
  ASSERT_EQ(Get_buffer(0, &m), 1);
  m->type = MSG_TASK;
  Count_sent_msg(m, REFR);
  Release_buffer(m, REFR);
  EXPECT_EQ(Db_pool(0, 0), taken);
  EXPECT_EQ(Db_pool(0, 1), released);
  EXPECT_EQ(Db_task(REFR, 0), sent);
  EXPECT_EQ(dbg_buff_get_buffer_ok - ok, 1);
  // Switched on, the same steps count in the database.
  Db_putval(1, syst_bufstats_enable_pc);
  ASSERT_EQ(Get_buffer(0, &m), 1);
  m->type = MSG_TASK;
  m->source = 0x0102;
  m->answer_code = ANSWER_NO_RECEIVER;
  Count_sent_msg(m, REFR);
  EXPECT_EQ(Db_task(REFR, 2), 1);
  EXPECT_EQ(Db_task(REFR, 3), 0x0102);
  // One value holds source and count, source * 1000 + count: 0x0102 is 258, so the first such
  // message gives 258001.
  EXPECT_EQ(Db_getval(erro_no_receiver, REFR - 199), 0x0102 * 1000 + 1);
  Release_buffer(m, REFR);
  EXPECT_EQ(Db_pool(0, 0), taken + 1);
  EXPECT_EQ(Db_pool(0, 1), released + 1);
  EXPECT_EQ(Db_task(REFR, 0), sent + 1);
  // The release lowers the pending count that the send had raised to 1.
  EXPECT_EQ(Db_task(REFR, 2), 0);
}

TEST_F(KernelTest, ReleaseOfMissingOrBadBuffer) {
  Start_database_counting();
  // A null buffer is reported by the return value -55 and by the task that passed it.
  EXPECT_EQ(Release_buffer(nullptr, REFR), -55);
  EXPECT_EQ(Msg_stats_db.trashed_missing, 1);
  EXPECT_EQ(Msg_stats_db.trashed_missing_task, REFR);
  Task_msg* m = New_msg(0);
  // No message kind has type 9. The release still returns 0, but it is counted and the start of
  // the message is kept, with the type first.
  m->type = 9;
  EXPECT_EQ(Release_buffer(m, HIST), 0);
  EXPECT_EQ(Msg_stats_db.trashed_bad_type, 1);
  EXPECT_EQ(Msg_stats_db.trashed_copy[0], 9);
}

TEST_F(KernelTest, TaskMessageCountsFollowTheBuffer) {
  Task_msg* m = New_msg(777);
  m->source = 0x0102;
  Count_sent_msg(m, REFR);
  // In this record element 0 counts messages sent, 1 released and 2 pending; 3 and 4 hold the last
  // source and function code.
  const int32_t* rec = Msg_stats_mem.task_msgs[REFR - 200];
  EXPECT_EQ(rec[0], 1);
  EXPECT_EQ(rec[2], 1);
  EXPECT_EQ(rec[3], 0x0102);
  EXPECT_EQ(rec[4], 777);
  Release_buffer(m, REFR);
  EXPECT_EQ(rec[1], 1);
  EXPECT_EQ(rec[2], 0);
  // This message was never counted as sent, so the release finds pending at 0 and must leave it
  // there.
  Release_buffer(New_msg(1), REFR);  // pending never goes below 0
  EXPECT_EQ(rec[2], 0);
  Clear_msg_statistics();
  // Cleared records use -1, not 0, for the last source, as 0 could be a real address.
  EXPECT_EQ(Msg_stats_mem.task_msgs[REFR - 200][3], -1);
  EXPECT_EQ(Msg_stats_mem.entries[REFR - 200][1], -1);
}

TEST_F(KernelTest, BuilderDataLimits) {
  Seen_log().clear();
  uint8_t data[128] = {};
  struct Case {
    const char* name;
    std::function<int(uint8_t)> send;
    int limit;
  } cases[] = {
      {"Send_octl", [&](uint8_t n) { return Send_octl(REFR, data, n, SMON, 'B'); }, 22},
      {"Send_octl_sub", [&](uint8_t n) { return Send_octl_sub(REFR, 3, data, n, SMON, 'B'); }, 22},
      {"Send_octl_long", [&](uint8_t n) { return Send_octl_long(REFR, data, n, SMON, 'B'); }, 100},
      {"Send_octl_all", [&](uint8_t n) { return Send_octl_all(REFR, data, n, SMON); }, 22},
      {"Send_trans848", [&](uint8_t n) { return Send_trans848(REFR, 1, data, n, SMON, 'B'); }, 22},
  };
  // Each builder is tried one byte over its limit and then exactly at it. Over the limit it
  // returns 0 and sends nothing; at the limit the message is already in the log when the call
  // returns, with no queue run in between.
  for (const Case& c : cases) {
    Seen_log().clear();
    EXPECT_EQ(c.send(static_cast<uint8_t>(c.limit + 1)), 0) << c.name;
    EXPECT_TRUE(Seen_log().empty()) << c.name;
    EXPECT_EQ(c.send(static_cast<uint8_t>(c.limit)), 1) << c.name;
    EXPECT_EQ(Seen_log().size(), 1u) << c.name;
  }
}

TEST_F(KernelTest, BuilderHeaderFields) {
  this_74_connport = 2;
  Task_msg seen{};
  // Copies the message inside the action, because the buffer is released as soon as the action
  // returns.
  Task_action() = [&](int, Task_msg* msg) { seen = *msg; };
  const uint8_t data[3] = {1, 2, 3};
  ASSERT_EQ(Send_task_msg_bcast(REFR, data, 3, 0x0108, 860), 1);
  EXPECT_EQ(seen.type, MSG_TASK);
  EXPECT_EQ(seen.aux, 0);
  EXPECT_EQ(seen.function_code, 860);
  EXPECT_EQ(seen.source, 0x0108);
  EXPECT_EQ(seen.destination, REFR);
  EXPECT_EQ(seen.sub_address, 255);
  EXPECT_EQ(seen.code, 23);
  EXPECT_EQ(seen.answer_code, 2);
  // The connection port sits in the top two bits: port 2 gives 128, and with the low bits 2 the
  // value is 130. Send_trans831 differs in those low bits, which are 1.
  EXPECT_EQ(seen.flags, (2 << 6) | 2);
  EXPECT_EQ(seen.length, 3);
  EXPECT_EQ(seen.data[2], 3);
  ASSERT_EQ(Send_trans831(REFR, data, 1, SMON, 'M'), 1);
  EXPECT_EQ(seen.function_code, 831);
  EXPECT_EQ(seen.flags & 3, 1);
  EXPECT_EQ(seen.answer_code, 2);
}

TEST_F(KernelTest, NetworkFormOfTenDataBytes) {
  Task_msg* m = New_msg(0x1234);
  m->aux = 0xBEEF;
  m->source = 0x0108;
  m->destination = 0x65CD;
  m->sub_address = 7;
  m->code = 'N';
  m->flags = 0x42;
  m->answer_code = 2;
  m->length = 10;
  for (int i = 0; i < 10; i++) m->data[i] = static_cast<uint8_t>(i + 1);
  uint8_t out[MSG_NET_HEADER_SIZE + MSG_DATA_SIZE];
  // 14 header bytes and 10 data bytes. The message type is not sent: the first two bytes are aux,
  // low byte first, so 0xBEEF becomes EF BE.
  ASSERT_EQ(Msg_to_network(m, out, sizeof out), 24);
  const uint8_t head[14] = {0xEF, 0xBE, 0x34, 0x12, 0x08, 0x01, 0xCD, 0x65, 7, 'N', 0x42, 2, 10, 0};
  EXPECT_EQ(std::memcmp(out, head, 14), 0);
  EXPECT_EQ(out[14], 1);
  EXPECT_EQ(out[23], 10);
  // Back in: a type-0 pool-0 buffer with the same header and data.
  Task_msg* in = Msg_from_network(out, 24);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->type, MSG_TASK);
  // Skips the two bytes of the type, then compares 14 header bytes and 10 data bytes.
  EXPECT_EQ(std::memcmp(reinterpret_cast<uint8_t*>(in) + 2, reinterpret_cast<uint8_t*>(m) + 2, 14 + 10), 0);
  Release_buffer(in, 0);
  Release_buffer(m, 0);
}

TEST_F(KernelTest, NetworkFormFromOutsideIsLengthChecked) {
  DiagCapture cap;
  // Eight bytes longer than the largest message, so a declared length of 529 is refused for
  // exceeding the data size and not because bytes are missing: 14 + 529 = 543 of 550.
  uint8_t in[MSG_NET_HEADER_SIZE + MSG_DATA_SIZE + 8] = {};
  in[2] = 0x39;  // fc 825
  in[3] = 0x03;
  const int32_t taken = dbg_buff_get_buffer_ok;
  // Declared 529: refused, nothing taken.
  in[12] = 529 & 0xFF;
  in[13] = 529 >> 8;
  EXPECT_EQ(Msg_from_network(in, sizeof in), nullptr);
  EXPECT_NE(diag.find("825"), std::string::npos);
  EXPECT_NE(diag.find("529"), std::string::npos);
  // Declared 20 but only 10 data bytes arrived; a header cut short.
  in[12] = 20;
  in[13] = 0;
  // Now the length itself is allowed, but fewer bytes arrived than it declares. The next call is
  // one byte short of a header.
  EXPECT_EQ(Msg_from_network(in, MSG_NET_HEADER_SIZE + 10), nullptr);
  EXPECT_EQ(Msg_from_network(in, 13), nullptr);
  // The running total shows that none of the refused forms took a buffer.
  EXPECT_EQ(dbg_buff_get_buffer_ok, taken);
  // 528 is accepted.
  in[12] = 528 & 0xFF;
  in[13] = 528 >> 8;
  Task_msg* m = Msg_from_network(in, MSG_NET_HEADER_SIZE + 528);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->length, 528);
  Release_buffer(m, 0);
}

TEST_F(KernelTest, OverlongMessageIsCutWhenSent) {
  DiagCapture cap;
  Task_msg* m = New_msg(842);
  m->length = 600;
  uint8_t out[MSG_NET_HEADER_SIZE + MSG_DATA_SIZE];
  // The result is 14 + 528 = 542 bytes. The cut is reported with the function code and both
  // lengths.
  EXPECT_EQ(Msg_to_network(m, out, sizeof out), MSG_NET_HEADER_SIZE + MSG_DATA_SIZE);
  EXPECT_EQ(diag, "Message (fc=842) length changed from 600 to 528\n");
  Release_buffer(m, 0);
}

TEST_F(KernelTest, KeyGoesStraightToMmi) {
  Seen_log().clear();
  uint8_t key = 0;
  Task_action() = [&](int task, Task_msg* msg) {
    if (task == MMIT) key = Msg_key(msg);
  };
  EXPECT_EQ(Send_key_to_mmi('5'), 1);
  ASSERT_EQ(Seen_log().size(), 1u);
  EXPECT_EQ(Seen_log()[0].type, MSG_KEY);
  EXPECT_EQ(key, '5');
}

TEST_F(KernelTest, DumpLineFormats) {
  // SMON runs and has a REFR message queued behind it and a timer message for HIST.
  std::string stack_dump, tasks_dump;
  Task_action() = [&](int task, Task_msg* msg) {
    // An action can still be called while the teardown empties the queue, when locals captured by
    // reference are gone. For other messages it must return before touching them.
    if (task != SMON || msg->function_code != 1) return;
    // Queued from inside SMON, so it waits while SMON runs; the dump then shows SMON above MAST on
    // the stack and REFR in the queue.
    Queue_task(REFR - 199, New_msg(860));
    char out[4096] = "";
    Dump_task_stack(out, 1, 1, 18);
    stack_dump = out;
    char out2[8192] = "";
    Dump_tasks(out2, 1, 12);
    tasks_dump = out2;
  };
  Task_msg* m = New_msg(1);
  m->length = 4;
  ajsend(SMON, 0, &m);
  // Read after the send, when both messages have their serials.
  const uint32_t s = next_queue_id;  // serials: SMON's message s-2, REFR's s-1
  char want[512];
  std::snprintf(want, sizeof want,
                "S001: SMON%9u  0.000 TSK00001,L004\n"
                "S002: MAST%9u  0.000 MASTER_TASK  \n"
                "Q001: REFR%9u  0.000 TSK00860,L000\n",
                s - 2, 0u, s - 1);
  EXPECT_EQ(stack_dump, want);
  EXPECT_EQ(tasks_dump.substr(0, 51), "S 01: MAST      0.000    0.000 No  99 99\n  02: DBIF");
  EXPECT_NE(tasks_dump.find("E 10: SMON"), std::string::npos) << tasks_dump;
  EXPECT_NE(tasks_dump.find(" Q07: REFR      0.000    0.000 No  39 39\n"), std::string::npos)
      << tasks_dump;
  EXPECT_NE(tasks_dump.find("  02: DBIF      0.000    0.000 Yes  7  7\n"), std::string::npos);
  // One line for each of the 12 rows asked for.
  EXPECT_EQ(std::count(tasks_dump.begin(), tasks_dump.end(), '\n'), 12);
}

TEST(KernelMsgName, EveryMessageKind) {
  Task_msg m{};
  char out[32];
  Msg_name(out, 0, &m);
  EXPECT_STREQ(out, "MASTER_TASK");
  // An id outside the task table gives a fixed text, and so does a null message below; neither
  // reads a message.
  Msg_name(out, 104, &m);
  EXPECT_STREQ(out, "**BAD_TASK**");
  Msg_name(out, 5, nullptr);
  EXPECT_STREQ(out, "*BAD_MSG_PTR*");
  m.type = MSG_ALARM;
  m.function_code = 12;
  m.length = 3;
  Msg_name(out, 5, &m);
  EXPECT_STREQ(out, "ALM00012,L003");
  m.type = MSG_TIMER;
  // Entry 6 belongs to timer 7, as timer ids start at 1. The period 25 is in tenths and prints as
  // 2.5.
  Ktimer_table[6] = Ktimer_rec{3, 0, 25, 0, 0, nullptr};
  Msg_set_timer_id(&m, 7);
  Msg_name(out, 5, &m);
  EXPECT_STREQ(out, "TMR07(2.5)");
  m.type = MSG_KEY;
  m.aux = 'A';
  Msg_name(out, 2, &m);
  EXPECT_STREQ(out, "KEYBOARD(A)");
  // 200 is not a printable character, so a dot stands for it.
  m.aux = 200;
  Msg_name(out, 2, &m);
  EXPECT_STREQ(out, "KEYBOARD(.)");
  m.type = MSG_INITIALIZE;
  Msg_name(out, 2, &m);
  EXPECT_STREQ(out, "INITIALIZE");
  m.type = 6;
  Msg_name(out, 2, &m);
  EXPECT_STREQ(out, "?????????????");
}

TEST_F(KernelTest, DatabaseStartAddsProgramMemoryCountsAndTakesOver) {
  Task_msg* m = New_msg(5);
  m->source = 0x0203;
  Count_sent_msg(m, HIST);  // pending 1 in program memory
  // The database total is added to, not replaced: 10 held already and 1 from program memory make
  // 11.
  Db_putval(10, info_task_task_buffers, HIST - 199, 1);  // what the database held already
  Db_putval(0, info_pool_buffers, 1, 1);
  Db_putval(1, syst_bufstats_enable_pc);
  // Read before the takeover. The pool total in the database was set to 0, so the sum must equal
  // this value.
  const int32_t taken_mem = Msg_stats_mem.pool[0][0];
  Sum_msg_statistics();
  EXPECT_TRUE(Msg_db_started);
  EXPECT_EQ(Db_task(HIST, 0), 11);
  EXPECT_EQ(Db_task(HIST, 2), 1);
  EXPECT_EQ(Db_task(HIST, 3), 0x0203);
  EXPECT_EQ(Db_pool(0, 0), taken_mem);
  // From now on the database values count; program memory stays as it was.
  Release_buffer(m, HIST);
  EXPECT_EQ(Db_task(HIST, 2), 0);
  // The pending count of 1 stays here although the buffer is released, because the release now
  // counts in the database alone.
  EXPECT_EQ(Msg_stats_mem.task_msgs[HIST - 200][2], 1);
}
