// The test alarm commands of the session console.
#include <vector>

#include "service/SERVICE.h"
#include "tests/alarms/alarm_fixture.h"
#include "win/WIN-DEV.h"

namespace {
std::vector<Task_msg> Seen;
// Stands in for the alarm task. The message is copied before its buffer is released, because the
// tests look at it after the queue has run.
int Recording_alrm(Task_msg* msg) {
  Seen.push_back(*msg);
  Release_buffer(msg, ALRM);
  return 0;
}

class AlarmConsole : public AlarmTest {
 protected:
  // Runs one command line and then the task queue until it is empty, so the log already shows the
  // effect of the messages when this returns. The result is true for a line with wrong arguments
  // too, so it does not prove that anything was sent.
  bool Run(const std::string& text) {
    testing::internal::CaptureStdout();
    const bool ok = Run_command_text(BOX_SESSION, text.c_str());
    out = testing::internal::GetCapturedStdout();
    while (task_queue_len > 0) Run_pending_task();
    return ok;
  }
  void Record_alrm() {
    Seen.clear();
    // Call this once per test: a second call would save the recorder itself as the entry to
    // restore.
    old_ = Set_task_entry(ALRM, Recording_alrm);
  }
  void TearDown() override {
    // The base fixture does not replace or restore the ALRM entry, so it is put back here, before
    // the base empties the queue.
    if (old_) Set_task_entry(ALRM, old_);
    AlarmTest::TearDown();
  }
  std::string out;
  Task_entry old_ = nullptr;
};
}  // namespace

TEST_F(AlarmConsole, AlarmsRaisesAndClearsTheTestAlarm) {
  EXPECT_TRUE(Run("ALARMS 72 0 0 0 1"));
  ASSERT_EQ(Db_getval(alog_count), 1);
  EXPECT_EQ(Log(alog_lookup, 0), 72);
  EXPECT_TRUE(Run("ALARMS 72 0 0 0 0"));
  EXPECT_EQ(Log(alog_status, 0), 0);
}

TEST_F(AlarmConsole, FillsPostsRaiseAndClearCountTimes) {
  EXPECT_TRUE(Run("ALARMFILLS 72 0 0 0 3"));
  // Each of the three rounds raises and clears. Without the clear in between, the later raises
  // would find the alarm active and add no entry.
  EXPECT_EQ(Db_getval(alog_count), 3);
  EXPECT_TRUE(Run("ALARMFILLS 72 0 0 0 0"));
  EXPECT_EQ(Db_getval(alog_count), 3);
}

TEST_F(AlarmConsole, AlarmAndFillcEvaluateTheConfiguredAlarm) {
  // ALARM and ALARMFILLC go through the configured check, so they need a linked slot, unlike
  // ALARMS.
  Make_slot(0, 82, 4, 1, 0, 9, 0);   // input ON alarm of digital point 4, its first slot
  EXPECT_TRUE(Run("ALARM 82 4 1 0 1"));
  EXPECT_EQ(Db_getval(alog_count), 1);
  EXPECT_TRUE(Run("ALARM 82 4 1 0 0"));
  EXPECT_EQ(Log(alog_status, 0), 0);
  EXPECT_TRUE(Run("ALARMFILLC 82 4 1 0 2"));
  // One entry from the ALARM command and two from the fill make three.
  EXPECT_EQ(Db_getval(alog_count), 3);
}

TEST_F(AlarmConsole, SyntaxMessagesSendNothing) {
  Record_alrm();
  // The lines have too few values, a value that is not a number, or a first value outside the
  // accepted range: ALARM16 refuses 99 and 119 but takes 100 in the next test.
  for (const char* line : {"ALARMS 72 0 0", "ALARM 1 x 0 0 1", "ALARM16 99 5 1", "ALARM16 119 5 1",
                           "ALARMDM 1 2 3 4 5 6", "ALARMRTC 7 300 1"}) {
    EXPECT_TRUE(Run(line)) << line;
  }
  EXPECT_TRUE(Seen.empty());
  EXPECT_EQ(Db_getval(alog_count), 0);
}

TEST_F(AlarmConsole, DeviceCommandsSendTheirMessages) {
  Record_alrm();
  struct Case {
    const char* line;
    int fc, src_low, len;
    std::vector<int> data;
  };
  // The first data byte tells the commands apart. Values above 255 take two bytes, high byte
  // first: 300 is 1, 44 and 1000 is 3, 232. Unused bytes up to the length of 6 are 0, and ALARMDM
  // needs 8.
  const Case cases[] = {
      {"ALARM16 100 5 1", 100, 5, 6, {2, 1, 100, 0, 0, 0}},
      {"ALARMRTC 7 300 1 1000", 100, 7, 6, {15, 1, 44, 1, 3, 232}},
      {"ALARMTQC 9 3 1", 9, 213, 6, {19, 9, 3, 1, 0, 0}},
      {"ALARMVQ2 9 300 1", 0, 213, 6, {26, 1, 9, 1, 44, 0}},
      {"ALARMB 9 129", 9, 213, 6, {16, 9, 129, 0, 0, 0}},
      {"ALARMDM 1 2 3 4 5 6 7", 1, 213, 8, {20, 1, 2, 3, 4, 5, 6, 7}},
      {"ALARMDC 9 3", 9, 213, 6, {22, 9, 3, 0, 0, 0}},
      {"ALARMCT 9 3", 9, 213, 6, {21, 9, 3, 0, 0, 0}},
      {"ALARMCR 9 1", 9, 213, 6, {25, 9, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Seen.clear();
    EXPECT_TRUE(Run(c.line));
    // The test has to stop here on a failure, since Seen[0] would not exist; the length check
    // below guards the indexing of c.data in the same way.
    ASSERT_EQ(Seen.size(), 1u) << c.line;
    const Task_msg& m = Seen[0];
    EXPECT_EQ(m.type, MSG_ALARM);
    EXPECT_EQ(m.function_code, c.fc) << c.line;
    EXPECT_EQ(m.source, c.src_low) << c.line;
    EXPECT_EQ(m.destination, ALRM);
    EXPECT_EQ(m.code, 'B');
    EXPECT_EQ(m.flags, 3);
    EXPECT_EQ(m.answer_code, 2);
    ASSERT_EQ(m.length, c.len) << c.line;
    for (int i = 0; i < c.len; i++) EXPECT_EQ(m.data[i], c.data[size_t(i)]) << c.line << " byte " << i;
  }
}

TEST_F(AlarmConsole, CompressorModuleBitsReachTheLog) {
  // Point 5 assigned to a compressor protection module: bits 0x81 raise alarms 118 and 125.
  Db_putval(rfcp_bitz, boot_octl_pnum, BPINDEX, 5);
  ASSERT_EQ(Db_getval(boot_octl_pnum, BPINDEX, 5), rfcp_bitz);
  Db_putval(2, almb_dirty_filter, 5);
  Db_putval(2, almb_run_proof, 5);
  EXPECT_TRUE(Run("ALARMB 5 129"));
  EXPECT_EQ(Alarm_log_find_active(118, 5, 0, 0), 1);
  EXPECT_EQ(Alarm_log_find_active(125, 5, 0, 0), 1);
  // 129 has bits 0 and 7 set and 1 has bit 0 only, so dropping bit 7 clears alarm 118 while bit 0
  // keeps 125 active.
  EXPECT_TRUE(Run("ALARMB 5 1"));
  EXPECT_EQ(Alarm_log_find_active(118, 5, 0, 0), 0);
  EXPECT_EQ(Alarm_log_find_active(125, 5, 0, 0), 1);
}
