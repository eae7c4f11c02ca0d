// Circuits whose defrost a networked controller starts by schedule: the start record is sent once
// per matching minute, to the tagged controller with its group.
#include <vector>

#include "tests/control/refr_fixture.h"

namespace {

std::vector<Refr_record> sent;
int Capture(const Refr_record& r) {
  sent.push_back(r);
  return 1;
}

class SchedDefrostTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    sent.clear();
    Refr_record_sender = Capture;
    Refr_circuit_startup();
    Configure_rack(1, 1);
    Put(rfct_num_of_circuits, 1, 1);
    Put(rf16_defr_cntl, 1, 1, 1);
    ASSERT_EQ(AOK, Db_putval(1230, rf16_defr_start_time_sp, 1, 1, 1));   // the first defrost of the day
    Put(rf16_defr_num_per_day_sp, 1, 1, 1);
    // The controller that starts the defrost: an addressed point of its kind tagged with the
    // suction group and circuit.
    const int n = 3;
    Db_putval(0, Bp_kind[10].pnum[0], BPINDEX, n);
    Db_putval(17, Bp_kind[10].pnum[0], BPINDEX, n);
    Db_puts("SG01CT01", Bp_kind[10].pnum[1], BPINDEX, n);
    Db_putval(6, octl_group_id, BPINDEX, n);
  }
  void TearDown() override {
    Refr_record_sender = nullptr;
    RefrTest::TearDown();
  }
  // One circuit step of a pass at clock time hhmm (the first type-3 circuit of the pass).
  void Circuit_step(int hhmm) {
    Db_putval(hhmm, syst_current_time);
    Refr_set_rack(1);
    Refr_set_group(1);
    Refr_set_circuit(1);
    Case_scheduled_networked_control(1);
  }
};

TEST_F(SchedDefrostTest, StartRecordOncePerMatchingMinute) {
  Circuit_step(1229);
  EXPECT_TRUE(sent.empty());
  for (int i = 0; i < 4; ++i) Circuit_step(1230);   // the circuit step runs several times a minute
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(3, sent[0].mode);   // transaction-848 group record
  EXPECT_EQ(17, sent[0].node);
  EXPECT_EQ(6, sent[0].group);   // the controller's group
  ASSERT_EQ(4, sent[0].length);
  EXPECT_EQ(0xF5, sent[0].data[0]);
  EXPECT_EQ(0x03, sent[0].data[1]);
  EXPECT_EQ(0x01, sent[0].data[2]);
  EXPECT_EQ(0x00, sent[0].data[3]);
  Circuit_step(1231);
  Circuit_step(1230);   // the next day's start
  EXPECT_EQ(2u, sent.size());
}

TEST_F(SchedDefrostTest, NothingWithoutDefrostControl) {
  Put(rf16_defr_cntl, 0, 1, 1);
  Circuit_step(1230);
  EXPECT_TRUE(sent.empty());
}

}  // namespace
