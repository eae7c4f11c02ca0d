// Networked rooftop units: VurivIVID schedule messages once a day, Carrier notices and occupancy,
// and the command values written for units behind generic nodes.
#include <cstring>

#include "devices/DEVICES.h"
#include "kernel/KERN-SMON.h"
#include "tests/control/hvac_fixture.h"

namespace {

// Fixture that fixes the site date at 10 June 2024, so tests of the once-a-day rule do not depend
// on the clock, and clears the device slot that some tests fill.
class HvacNet : public HvacNetTest {
 protected:
  void SetUp() override {
    HvacNetTest::SetUp();
    Put(syst_74_cpu_type, 1);
    Put(syst_current_year, 2024);
    Put(syst_current_month, 6);
    Put(syst_current_day, 10);
  }
  // dev_slots is global, so an id or hvac_rest value left in slot 0 would carry over into the next
  // test.
  void TearDown() override {
    std::memset(dev_slots[0].device_id, 0, sizeof dev_slots[0].device_id);
    dev_slots[0].sp.hvac_rest[0] = 0;
    HvacNetTest::TearDown();
  }
  // Low byte first: bytes 130 and 5 give 130 + 5 * 256 = 1410.
  static int Word(const Task_msg& m, int off) { return m.data[off] | m.data[off + 1] << 8; }
  // The point kind comes from hvac_ct_addr for each caller, so the Carrier test relies on
  // hvcr_addr points sharing that kind.
  int Node_addr(int n) { return Db_getval(Bp_kind[Db_parm_def(hvac_ct_addr)->bp_kind].pnum[0], BPINDEX, n); }
};

TEST_F(HvacNet, VurivIvidSchedulesOnceADay) {
  Put(hvac_cntl_mthd, 4, 1);
  const int n = Point(hvac_ct_addr, 1);
  const int addr = Node_addr(n);
  // Type 10 sends the times as they stand, while type 11 below adds them to the building hours.
  // Times are stored as HHMM and sent as minutes: 2330 becomes 23 * 60 + 30 = 1410.
  Db_putval(10, hvac_ct_sched_type, 1, 1, 1);
  Db_putval(-30, hvac_ct_schedule1_on_times, 1, 1, 1);
  Db_putval(2330, hvac_ct_schedule1_off_times, 1, 1, 1);
  Db_putval(11, hvac_ct_sched_type, 1, 1, 2);
  Db_putval(0, hvac_ct_schedule2_on_times, 1, 1, 1);
  Db_putval(100, hvac_ct_schedule2_off_times, 1, 1, 1);
  Db_putval(700, syst_building_hours_open, 1);
  Db_putval(2300, syst_building_hours_closed, 1);
  Hvac_ct_send_schedules(1, addr);
  // Sent hands each message over once, which is why the empty result after the second call proves
  // that nothing new was sent.
  auto sent = Sent(870);
  ASSERT_EQ(2u, sent.size());
  EXPECT_EQ(30, sent[0].length);
  EXPECT_EQ(addr, sent[0].destination & 0xff);
  EXPECT_EQ(2, sent[0].data[0]);
  EXPECT_EQ(188, sent[0].data[1]);
  EXPECT_EQ(0, Word(sent[0], 2));      // -0030: negative, sent as 0
  EXPECT_EQ(1410, Word(sent[0], 4));   // 2330
  EXPECT_EQ(198, sent[1].data[1]);
  EXPECT_EQ(420, Word(sent[1], 2));    // relative: 0000 after opening at 0700
  EXPECT_EQ(1440, Word(sent[1], 4));   // 0100 after closing at 2300
  // The date of the last send is stored per unit; its match with the site date holds back the
  // second call.
  EXPECT_EQ(2024, Get(hvac_ct_year));
  EXPECT_EQ(6, Get(hvac_ct_month));
  EXPECT_EQ(10, Get(hvac_ct_day));
  Hvac_ct_send_schedules(1, addr);
  EXPECT_TRUE(Sent(870).empty());   // today's went out already
  // Holidays: two bits at once count as none; holiday 2 takes entry 3 and its opening time.
  Db_putval(1200, hvac_ct_schedule1_off_times, 1, 3, 1);
  Db_putval(1000, syst_hol_open_time, 2);
  Db_putval(11, hvac_ct_sched_type, 1, 3, 2);
  struct Case { int bits, off1, on2; } cases[] = {{0x0300, 1410, 420}, {0x0200, 720, 600}};
  for (const Case& c : cases) {
    // A stored day other than the current 10 makes the schedules due again.
    Put(hvac_ct_day, 9, 1);
    Db_putval(0x02 | c.bits, syst_current_bit_day);
    Hvac_ct_send_schedules(1, addr);
    sent = Sent(870);
    ASSERT_EQ(2u, sent.size()) << c.bits;
    EXPECT_EQ(c.off1, Word(sent[0], 4)) << c.bits;
    EXPECT_EQ(c.on2, Word(sent[1], 2)) << c.bits;
  }
}

TEST_F(HvacNet, CarrierNoticesAndOccupancy) {
  Method(6);
  const int n = Point(hvcr_addr, 1);
  const int addr = Node_addr(n);
  Anlg(zone, 71.5);
  Put(hvcr_si_config, 1, 1, 1);
  Put(hvcr_si_recv_bdpt_config, Db_getval(Bp_kind[2].pnum[0], BPINDEX, zone), 1, 1);
  Hvac_set_unit(1);
  Put(rtc_num_of_scheds, 0, 1);
  // Notices are compared in order, so an extra, missing or swapped one fails. Count 750 falls in
  // unit 1's window again, so the windows recur.
  struct Case { uint32_t count; std::vector<int> notices; } cases[] = {
      {5, {3, 7, 10, 1}},   // unit 1 owns passes 0..29
      {30, {3, 7, 10}},
      {750, {3, 7, 10, 1}},
  };
  for (const Case& c : cases) {
    Hvac_carrier_send_inputs(1, addr, c.count);
    std::vector<int> got;
    for (const Task_msg& m : Sent(879)) got.push_back(m.data[0]);
    EXPECT_EQ(c.notices, got) << c.count;
  }
  EXPECT_NEAR(71.5, Getf(hvcr_nvispacetemp), 0.01);
  EXPECT_EQ(0, Get(hvcr_nvidiscrete, 1, 2));   // no schedule, no input: 0, still notified
  Put(rtc_num_of_scheds, 1, 1);
  // 0000 to 2359 with seven day bits set keeps the schedule active whatever the time of the run.
  Db_putval(0, rtc_sched_ontime, 1, 1);
  Db_putval(2359, rtc_sched_offtime, 1, 1);
  Db_putval(127, rtc_sched_days, 1, 1);
  // Pass 30 is outside unit 1's window, so occupancy must be refreshed without notice 1 going out.
  Hvac_carrier_send_inputs(1, addr, 30);
  EXPECT_EQ(1, Get(hvcr_nvidiscrete, 1, 2));   // an active RTC schedule means occupied
}

// A dehumidifier's inside sensor numbers the site's humidity sensors first and its dew-point
// sensors after them: number h + 2 is the second dew-point sensor.
TEST_F(HvacNet, MuntersInsideDewpointFromTheChosenSensor) {
  Put(hvac_cntl_mthd, 7, 1);
  const int n = Point(hvgn_addr, 1);
  std::strcpy(dev_slots[0].device_id, "MUN168_010x");
  dev_slots[0].sp.hvac_rest[0] = 5;
  // Point numbers count from 1 but node records from 0, hence n - 1 here and in the Gn calls.
  Db_raw_put(Db_pidx(octl_generic_file_idx), n - 1, 1);
  Put(hvac_num_humi_sensors, 1, 1);
  Put(hvac_num_dept_sensors, 2, 1);
  // The second sensor is created first, so its number in the site's list does not follow the order
  // of the points.
  const int second = Point(glob_dewpoint_sensor, 2), first = Point(glob_dewpoint_sensor, 1);
  ASSERT_NE(first, second);
  Anlg(second, 55.0);
  Anlg(first, 40.0);
  // Index 4 is value 5. With one humidity sensor, 3 - 1 = 2 picks the second dew-point sensor,
  // whose 55.0 is written in tenths as 550.
  Gn_set_value(n - 1, 4, 3);   // value 5: humidity sensor 1, then dew-point sensors 1 and 2
  Hvac_set_unit(1);
  Hvac_generic_unit();
  EXPECT_EQ(550, Gn_value(n - 1, 55));
  Gn_set_value(n - 1, 4, 2);
  Hvac_generic_unit();
  EXPECT_EQ(400, Gn_value(n - 1, 55));
}

TEST_F(HvacNet, LennoxCommandsAndEconomiser) {
  Put(hvac_cntl_mthd, 7, 1);
  const int n = Point(hvgn_addr, 1);
  std::strcpy(dev_slots[0].device_id, "LENNOX_010x");
  Db_raw_put(Db_pidx(octl_generic_file_idx), n - 1, 1);
  // Both helpers take value numbers counted from 1 and shift them to the index from 0.
  auto gv = [&](int k, int v) { Gn_set_value(n - 1, k - 1, v); };
  auto get = [&](int k) { return Gn_value(n - 1, k - 1); };
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, glob_outside_air_temp));
  const int oat = Db_getval(glob_outside_air_temp);
  Db_putval(200 + 100 * 8 + 9, Bp_kind[2].pnum[0], BPINDEX, oat);
  Anlg(oat, 95.0);
  gv(1, 3);
  gv(75, 1);
  gv(77, 1);
  gv(78, 900);
  // Mode 1 follows mode 0 on purpose: value 64 then holds 1, so the expected 0 has to be written
  // afresh.
  struct Case { int mode; int want; } cases[] = {{3, 0}, {0, 1}, {1, 0}, {2, 2}};
  for (const Case& c : cases) {
    gv(76, c.mode);
    Hvac_set_unit(1);
    Hvac_generic_unit();
    EXPECT_EQ(c.want, get(64)) << c.mode;
  }
  // The command before the limit applies, so the 6 below can only come from the demand limit.
  EXPECT_EQ(3, get(69));
  // A unit held down (demand limit) is commanded 6.
  Put(hvac_demand_limit_unit, 0, 1);
  Put(hvac_demand_limit_level, 1, 1);
  // Step 1 equals the unit's level 1, and reaching the level is enough to hold the unit down.
  Db_putval(1, dlim_current_step, 1);
  Hvac_generic_unit();
  EXPECT_EQ(6, get(69));
}

}  // namespace
