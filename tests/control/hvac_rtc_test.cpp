// Roof-top controller units: statuses and the cooling control temperature from the controller's
// record, the safeties sent every few cycles, and the shared values packed into records.

#include "kernel/KERN-SMON.h"
#include "tests/control/hvac_fixture.h"

namespace {

class HvacRtc : public HvacNetTest {
 protected:
  void SetUp() override {
    HvacNetTest::SetUp();
    Method(2);
    node = Point(rtc_addr, 1);
    addr = Db_getval(Bp_kind[5].pnum[0], BPINDEX, node);
    Put(dbsy_node_status, 1, 6, addr);
    Db_putval(255, syst_io_network_status);
    Sent(0);
  }
  // The controller's record: zone temperatures, return air, damper and unit status nibbles.
  void Record(int z1, int z2, int ret, int status, int damper, int byte21 = 0) {
    uint8_t rec[22] = {};
    rec[6] = uint8_t(z1 & 0xff), rec[7] = uint8_t(uint16_t(z1) >> 8);
    rec[8] = uint8_t(z2 & 0xff), rec[9] = uint8_t(uint16_t(z2) >> 8);
    rec[14] = uint8_t(ret & 0xff), rec[15] = uint8_t(uint16_t(ret) >> 8);
    rec[18] = uint8_t(damper << 4);
    rec[20] = uint8_t(status << 4);
    rec[21] = uint8_t(byte21);
    ASSERT_EQ(AOK, Db_puta(rec, octl_rtc_current_value, BPINDEX, node));
  }
  static void Input(int j, int type, int config) {
    static const int kType[9] = {0, rtc_si1_type_cfg, rtc_si2_type_cfg, rtc_si3_type_cfg, rtc_si4_type_cfg,
                                 rtc_si5_type_cfg, rtc_si6_type_cfg, rtc_si7_type_cfg, rtc_si8_type_cfg};
    Put(kType[j], type, 1);
    Put(rtc_si_config, config, 1, j);
  }
  std::vector<Task_msg> Take_queued() { return Sent(254); }
  int node = 0, addr = 0;
};

TEST_F(HvacRtc, CoolingTemperatureBySensorUse) {
  Input(1, 1, 1);   // return air
  Input(2, 3, 1);   // zone 1
  Input(3, 4, 1);   // zone 2
  struct Case { int use, status; double want; } cases[] = {
      {2, 5, 75.0},   // the higher zone
      {2, 9, 72.0},   // heating: the lower
      {1, 5, 73.5},   // average
      {0, 5, 70.0},   // return air
      {3, 5, 72.0},   {4, 5, 75.0},
      {2, 13, 0.0},   // status 13: no temperature
      {9, 5, 0.0},    // unknown setting
  };
  for (const Case& c : cases) {
    Put(hvac_clht_sensor_use, c.use, 1);
    Record(720, 750, 700, c.status, 2);
    Hvac_rtc_status(1);
    EXPECT_EQ(c.status, Get(hvac_status)) << c.use;
    EXPECT_NEAR(c.want, Getf(hvac_calc_cool_temp), 0.01) << c.use << " " << c.status;
  }
  // Zone 2 not configured: the one zone is used for the average.
  Put(rtc_si_config, 0, 1, 3);
  Put(hvac_clht_sensor_use, 1, 1);
  Hvac_rtc_status(1);
  EXPECT_NEAR(72.0, Getf(hvac_calc_cool_temp), 0.01);
}

TEST_F(HvacRtc, OfflineAndCo2Damper) {
  Input(2, 3, 1);
  Put(hvac_clht_sensor_use, 3, 1);
  Record(720, 750, 700, 5, 2, 0x10);
  Hvac_rtc_status(1);
  EXPECT_EQ(2, Get(hvac_damper_status));
  Put(rtc_dmpr_cool3_is_co2_out, 1, 1);
  Hvac_rtc_status(1);
  EXPECT_EQ(6, Get(hvac_damper_status));   // third cooling output drives the CO2 damper
  Put(dbsy_node_status, 0, 6, addr);
  Hvac_rtc_status(1);
  EXPECT_EQ(12, Get(hvac_status));
  EXPECT_EQ(0, Get(hvac_damper_status));
  EXPECT_NEAR(0.0, Getf(hvac_calc_cool_temp), 0.01);
}

TEST_F(HvacRtc, SafetiesEveryIntervalOfCycles) {
  Put(syst_hvac_algo_interval, 3);
  Put(rtc_safeties_update_interval, 10);
  Put(rtc_global_update_interval, 3600);
  Start();
  int sends = 0;
  for (int s = 0; s < 90; ++s) {
    Run();
    for (const Task_msg& m : Take_queued()) {
      ++sends;
      EXPECT_EQ(addr, m.destination & 0xff);
      EXPECT_EQ(204, m.source & 0xff);
      EXPECT_EQ(15, m.length);   // fields 206, 138, 137, 139, 140: code byte + 2 value bytes
      EXPECT_EQ(206, m.data[0]);
    }
  }
  EXPECT_EQ(3, sends);   // every 30 s
  Db_putval(254, syst_io_network_status);
  for (int s = 0; s < 30; ++s) Run();
  EXPECT_TRUE(Take_queued().empty());   // dropped while the I/O network is down
}

TEST_F(HvacRtc, ReceivedInputsArePackedIntoRecords) {
  // Inputs 1..7 received from analog points of this controller, input types 1..7.
  for (int j = 1; j <= 7; ++j) {
    const int n = j == 1 ? zone : Point(hvac_zone_temp, 1, j);
    Anlg(n, 70.0 + j);
    Input(j, j, 2);
    Put(rtc_si_recv_bdpt_config, Db_getval(Bp_kind[2].pnum[0], BPINDEX, n), 1, j);
  }
  Input(8, 11, 2);   // "Setpoint Adj" has no field code: nothing sent for it
  Put(rtc_si_recv_bdpt_config, Db_getval(Bp_kind[2].pnum[0], BPINDEX, zone), 1, 8);
  Put(rtc_global_update_interval, 5);
  Hvac_timer_stop(&Hvac_timers[HT_RTC_GLOBAL]);
  Hvac_rtc_global_update();   // starts the interval
  EXPECT_TRUE(Take_queued().empty());
  for (int s = 0; s < 5; ++s) Timer_tick(&Hvac_timers[HT_RTC_GLOBAL]);
  Hvac_rtc_global_update();
  const auto sent = Take_queued();
  // Six fields of one code byte and two value bytes fill a record to 18 bytes: it goes out and
  // the seventh starts the next one.
  ASSERT_EQ(2u, sent.size());
  EXPECT_EQ(18, sent[0].length);
  EXPECT_EQ(3, sent[1].length);
  const int codes[6] = {79, 78, 75, 76, 77, 72};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(codes[k], sent[0].data[3 * k]) << k;
  EXPECT_EQ(73, sent[1].data[0]);
}

}  // namespace
