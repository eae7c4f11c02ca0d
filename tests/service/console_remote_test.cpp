// Session commands of a unit (run mode 82) that make the controller do something: each builds one
// message, checked here as it leaves (the link driver and the unit's own DBIF only record).
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-NOTICE.h"
#include "service/SERVICE.h"
#include "tests/remote/remote_fixture.h"
#include "win/WIN-DEV.h"

using namespace remote_test;

namespace {
class ConsoleRemote : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    unit_type = 82;
    this_unit_addr = 100;
    this_74_addr = 0;
    this_74_connport = 1;
    Console_set_run_mode(82);
    saved_bootup = system_bootup;
    system_bootup = 0;   // the start-up is over: a reset request is sent
    old_dbif = Set_task_entry(DBIF, Record);
    Sent().clear();
  }
  void TearDown() override {
    Set_task_entry(DBIF, old_dbif);
    Console_set_run_mode(74);
    system_bootup = saved_bootup;  // as the program had it, for the tests that follow
    unit_type = 74;
    this_unit_addr = 0;
    top_line_msg[0] = '\0';  // a reset request writes its notice on the status row
    RemoteTest::TearDown();
  }
  const Task_msg* Only(int fc) {
    const auto m = With_fc(fc);
    if (m.size() != 1) return nullptr;
    last = m[0];
    return &last;
  }
  Task_entry old_dbif = nullptr;
  uint8_t saved_bootup = 0;
  Task_msg last{};
};

TEST_F(ConsoleRemote, FilecmdStartsTheTransferAtTheUnitsOwnDbif) {
  ASSERT_TRUE(Run_command_text(BOX_SESSION, "FILECMD RENAME a.txt b.txt"));
  const Task_msg* m = Only(863);
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(100 * 256 + 200, m->source);
  EXPECT_EQ(100 * 256 + 200, m->destination);
  EXPECT_EQ(0, m->answer_code);
  EXPECT_EQ(21, m->data[0]);
  EXPECT_EQ(4 + 6 + 6, m->length);
  EXPECT_STREQ("b.txt", reinterpret_cast<const char*>(m->data + 10));
  Sent().clear();
  ASSERT_TRUE(Run_command_text(BOX_SESSION, "FILECMD DIR"));
  ASSERT_NE(nullptr, Only(863));
  EXPECT_EQ(1, last.answer_code);
  EXPECT_EQ(13, last.data[0]);
  Sent().clear();
  EXPECT_FALSE(Run_command_text(BOX_SESSION, "FILECMD RENAME a.txt"));
  EXPECT_FALSE(Run_command_text(BOX_SESSION, "FILECMD COPY a.txt"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ConsoleRemote, Read74AndSaveparamsSendParameterWordsWithThru) {
  ASSERT_TRUE(Run_command_text(BOX_SESSION, "READ74 4900 THRU 4999"));
  const Task_msg* m = Only(831);
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(0 * 256 + 200, m->destination);
  EXPECT_EQ(6, m->length);
  EXPECT_EQ(99, Get16(m->data + 2));
  Sent().clear();
  ASSERT_TRUE(Run_command_text(BOX_SESSION, "READ74 3 4900"));
  ASSERT_NE(nullptr, Only(831));
  EXPECT_EQ(3 * 256 + 200, last.destination);
  Sent().clear();
  for (const char* bad : {"READ74 4900 THRU", "READ74 THRU THRU 4999", "READ74 999"})
    EXPECT_FALSE(Run_command_text(BOX_SESSION, bad)) << bad;
  EXPECT_TRUE(With_fc(831).empty());
  ASSERT_TRUE(Run_command_text(BOX_SESSION, "SAVEPARAMS 740 9000 THRU 9156"));
  ASSERT_NE(nullptr, Only(902));
  EXPECT_EQ(100 * 256 + MMIT, last.source);
  EXPECT_EQ(0 * 256 + 200, last.destination);
  EXPECT_EQ(9156, Get16(last.data + 4));
  Sent().clear();
  ASSERT_TRUE(Run_command_text(BOX_SESSION, "SAVEPARAMS 9000"));
  ASSERT_NE(nullptr, Only(902));
  EXPECT_EQ(100 * 256 + 200, last.destination);
}

TEST_F(ConsoleRemote, Run74AndReset74) {
  ASSERT_TRUE(Run_command_text(BOX_SESSION, "RUN74 FILECMD DIR *.txt"));
  ASSERT_NE(nullptr, Only(826));
  EXPECT_EQ(0 * 256 + OFFL, last.destination);
  EXPECT_STREQ("FILECMD DIR *.txt", reinterpret_cast<const char*>(last.data));
  Sent().clear();
  EXPECT_TRUE(Run_command_text(BOX_SESSION, "RUN74 help"));
  EXPECT_FALSE(Run_command_text(BOX_SESSION, ("RUN74 " + std::string(528, 'x')).c_str()));
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(Run_command_text(BOX_SESSION, "RESET74 B"));
  ASSERT_NE(nullptr, Only(830));
  EXPECT_EQ(1, last.length);
  EXPECT_EQ('B', last.data[0]);
  EXPECT_EQ(100 * 256 + MMIT, last.source);
  Sent().clear();
  ASSERT_TRUE(Run_command_text(BOX_SESSION, "RESET74 b"));   // a lower-case letter counts as none
  ASSERT_NE(nullptr, Only(830));
  EXPECT_EQ(0, last.length);
}

TEST_F(ConsoleRemote, FieldReadsCheckAddressAndFields) {
  EXPECT_FALSE(Run_command_text(BOX_SESSION, "READ16X 100 1"));
  EXPECT_FALSE(Run_command_text(BOX_SESSION, "READ16X 5"));
  EXPECT_FALSE(Run_command_text(BOX_SESSION, "READ16X 5 1"));   // no parameter stands behind field 1
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(Run_command_text(BOX_SESSION, "READ16X 5 2,9,21"));
  ASSERT_NE(nullptr, Only(255));
  EXPECT_EQ(0 * 256 + 5, last.destination);
  EXPECT_EQ(3, last.length);
  EXPECT_EQ(20, last.answer_code);
  EXPECT_EQ(1, last.code);
}

// A rooftop controller's field i is the row at 2300 + i: the rows of other kinds that stood in that
// block have numbers of their own, so a field number that landed on one of them names no field now
// and its write is refused, leaving the row alone; a field of the controller is sent.
TEST_F(ConsoleRemote, RooftopWritesReachOnlyTheControllersFields) {
  ASSERT_EQ(AOK, Db_putval(9, lite_cutler_state_actual, 1, 1));
  ASSERT_EQ(AOK, Db_putval(60, hvac_ct_flush_duration, 1));
  const struct {
    const char* command;
    bool sent;
  } cases[] = {{"WRITERTC 1 35 = 77", false}, {"WRITERTC 1 341 = 5", false}, {"WRITERTC 1 28 = 1", true}};
  for (const auto& c : cases) {
    Sent().clear();
    EXPECT_EQ(c.sent, Run_command_text(BOX_SESSION, c.command)) << c.command;
    EXPECT_EQ(c.sent, Only(FC_NODE_RT) != nullptr) << c.command;
  }
  EXPECT_EQ(9, Db_getval(lite_cutler_state_actual, 1, 1));
  EXPECT_EQ(60, Db_getval(hvac_ct_flush_duration, 1));
}
}  // namespace
