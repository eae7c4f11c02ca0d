// Circuits: load values and the most loaded case, timed alarm overrides, and the records of
// circuits run by networked case controllers (retry when no buffer is free, dew-point byte order).
#include "tests/control/refr_fixture.h"

namespace {

class CircTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    Configure_rack(1, 1);
    Put(rfct_num_of_circuits, 2, 1);
    for (int ct = 1; ct <= 2; ++ct) {
      Put(rfct_type, 0, 1, ct);
      Putf(rfct_target_temp, 35.0, 1, ct);
      Putf(rfct_temp_range, 2.0, 1, ct);
    }
    Refr_circuit_startup();
    Refr_set_rack(1), Refr_set_group(1), Refr_set_circuit(1);
  }
  float Load(int ct) { return Db_getfval(rfct_mlc_loadvalue, 1, ct, 1); }
};

TEST_F(CircTest, LoadAtBandEndsAndSmoothing) {
  struct Row { double t; double load; } rows[] = {{33.0, 0.0}, {37.0, 25.0 / 11}, {37.0, 4.3}};
  for (const Row& r : rows) {
    Putf(rfct_temp_cntl_value, r.t, 1, 1);
    Circuit_load_standard();
    EXPECT_NEAR(r.load, Load(1), 0.11) << r.t;
  }
  EXPECT_EQ(1, Db_getval(rfct_mlc_status, 1, 1, 1));
  // A steady temperature at the top of the band approaches 25.
  // (the stored load has tenths, so the smoothing settles within 0.5 of it).
  for (int i = 0; i < 80; ++i) Circuit_load_standard();
  EXPECT_NEAR(25.0, Load(1), 0.55);
}

TEST_F(CircTest, NoLoadInDefrostHoldOrWithMissingSensor) {
  Putf(rfct_temp_cntl_value, 37.0, 1, 1);
  Circuit_load_standard();
  EXPECT_EQ(1, Db_getval(rfct_mlc_status, 1, 1, 1));
  Put(rfct_algo_status, 3, 1, 1);
  Circuit_load_standard();
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
  EXPECT_EQ(0.0f, Load(1));
  Put(rfct_algo_status, 0, 1, 1);
  Timer_start(Ct_timer(CT_SUCTION_HOLD), 100);
  Circuit_load_standard();
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
  Timer_stop(Ct_timer(CT_SUCTION_HOLD));
  Putf(rfct_temp_cntl_value, 100.0, 1, 1);
  Circuit_load_standard();
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
}

TEST_F(CircTest, MostLoadedCaseEqualLoadsPickLowerCircuit) {
  Put(rfsg_float_on_type, 4, 1);
  Put(syst_io_network_status, 0xFF);
  Put(syst_current_tot_sec, 100000);
  Put(syst_current_day_min, 601);
  Putf(rfct_temp_cntl_value, 45.0, 1, 1);
  Putf(rfct_temp_cntl_value, 45.0, 1, 2);
  Case_monitor_step();
  EXPECT_EQ(1, Get(rfct_mlc_circuit, 1, 1));
  EXPECT_EQ(1, Get(rfct_mlc_case, 1));
  EXPECT_EQ(2, Get(rfsg_mlc_num_cases_included, 1));
  // Circuit 2 warmer: re-chosen at the next quarter hour, not before.
  Putf(rfct_temp_cntl_value, 60.0, 1, 2);
  Put(syst_current_tot_sec, 100060);
  Put(syst_current_day_min, 602);
  Case_monitor_step();
  EXPECT_EQ(1, Get(rfct_mlc_circuit, 1, 1));
  Put(syst_current_tot_sec, 100120);
  Put(syst_current_day_min, 615);
  Case_monitor_step();
  EXPECT_EQ(2, Get(rfct_mlc_circuit, 1, 1));
  EXPECT_EQ(3, Refr.float_pi[0].state);
}

TEST_F(CircTest, RackAndCaseAlarmOverridesCountDown) {
  Put(refr_rack_alarm_duration, 2, 1);
  Put(refr_rack_alarm_override, 3, 1);
  Put(rfct_soft_alarm_duration, 1, 1, 1);
  ASSERT_EQ(AOK, Db_putval(3, rfct_soft_alarm_override, 1, 1, 2));
  Alarm_override_countdowns();
  EXPECT_EQ(1, Get(refr_rack_alarm_override, 1));
  EXPECT_TRUE(Rack_override_running());
  for (int i = 0; i < 61; ++i) {
    Refr_tick_timers();
    Alarm_override_countdowns();
  }
  EXPECT_EQ(0, Db_getval(rfct_soft_alarm_override, 1, 1, 2));
  EXPECT_EQ(1, Get(refr_rack_alarm_override, 1));
  EXPECT_EQ(59, Get(refr_rack_alarm_time_remaining, 1));
  Put(refr_rack_alarm_override, 2, 1);   // cancel
  Alarm_override_countdowns();
  EXPECT_EQ(0, Get(refr_rack_alarm_override, 1));
  Refr_set_rack(1);
  EXPECT_FALSE(Rack_override_running());
}

TEST(RefrNet, DewPointRecordMostSignificantByteFirst) {
  uint8_t rec[3];
  ASSERT_EQ(3, Dewpoint_record(int16_t(0x1234), rec));
  EXPECT_EQ(0x9F, rec[0]);
  EXPECT_EQ(0x12, rec[1]);
  EXPECT_EQ(0x34, rec[2]);
  Dewpoint_record(int16_t(-2), rec);
  EXPECT_EQ(0xFF, rec[1]);
  EXPECT_EQ(0xFE, rec[2]);
}

int buffers_free = 0;
int sent_to_node = 0;
int Fake_sender(const Refr_record& r) {
  if (!buffers_free) return 0;
  sent_to_node = r.node;
  return 1;
}

TEST_F(CircTest, RecordWithoutBufferIsKeptAndSentLater) {
  Refr_net = Refr_net_state{};
  Refr_record_sender = Fake_sender;
  buffers_free = 0;
  const uint8_t rec[2] = {0x6A, 1};
  EXPECT_EQ(0, Send_circuit_record(0, 7, 0, 2, rec));
  EXPECT_EQ(1u, Refr_net.queued);
  EXPECT_EQ(0u, Refr_net.lost);
  Circuit_records_retry();   // still no buffer: kept
  EXPECT_EQ(1u, Refr_net.queued);
  buffers_free = 1;
  Circuit_records_retry();
  EXPECT_EQ(0u, Refr_net.queued);
  EXPECT_EQ(1u, Refr_net.sent);
  EXPECT_EQ(7, sent_to_node);
  Refr_record_sender = nullptr;
}

TEST_F(CircTest, FullRetryQueueCountsLostRecords) {
  Refr_net = Refr_net_state{};
  Refr_record_sender = Fake_sender;
  buffers_free = 0;
  const uint8_t rec[2] = {0x6A, 0};
  for (int i = 0; i < REFR_RECORD_QUEUE + 3; ++i) Send_circuit_record(0, 7, 0, 2, rec);
  EXPECT_EQ(unsigned(REFR_RECORD_QUEUE), Refr_net.queued);
  EXPECT_EQ(3u, Refr_net.lost);
  Refr_record_sender = nullptr;
}

}  // namespace
