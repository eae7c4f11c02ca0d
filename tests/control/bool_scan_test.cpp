// Networked input scan: sensor and digital inputs of generic nodes copied into the I/O point
// tables, and the monitored circuits' case sensors and digital inputs carried by networked
// monitoring modules (with the node status copied to the point's module).
#include <cstring>

#include "Database/DB74-DEF.h"
#include "devices/DEVICES.h"
#include "tests/control/site_fixture.h"

namespace {

class Scan : public Site_fixture {
 protected:
  void SetUp() override {
    Site_fixture::SetUp();
    std::memset(&dev_slots[0], 0, sizeof(Device_slot));
    ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emgn_addr, 1));
    node = Db_getval(emgn_addr, 1);
    ASSERT_GT(node, 0);
    Db_raw_put(Db_pidx(octl_generic_file_idx), node - 1, 1);   // device slot 1
  }
  void TearDown() override {
    std::memset(&dev_slots[0], 0, sizeof(Device_slot));
    Site_fixture::TearDown();
  }
  static void Channel(int pnum, int n, int c, int value) { Db_raw_put(Db_pidx(pnum), (n - 1) * 16 + c, value); }
  // A fresh analog or digital point, allocated through a holder.
  static int Analog() {
    Db_putval(0, emon_pulse_input, 1);
    EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, emon_pulse_input, 1));
    return Db_getval(emon_pulse_input, 1);
  }
  static int Digital() {
    Db_putval(0, glob_leak_alarm_relay, 1);
    EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, glob_leak_alarm_relay, 1));
    return Db_getval(glob_leak_alarm_relay, 1);
  }
  static double Value(int bp) { return Db_getfval(anlg_current_value, BPINDEX, bp); }
  int node = 0;
};

TEST_F(Scan, GenericSensorValuesByTypeAndScaleFlag) {
  struct Case {
    const char* device;
    char type;
    int scaling, raw;
    double want;
  } cases[] = {
      {"", 'F', 0, 725, 72.5},              // display conversion: one decimal
      {"", 'I', 0, 42, 42.0},               // taken as it is
      {"", 'I', 1, 42, 420.0},              // scale flag on another maker's slot: times 10
      {"LENNOX_010x", 'I', 0, 725, 72.5},   // flag clear on the first maker's slot: divided by 10
      {"LENNOX_010x", 'I', 1, 725, 725.0},
      {"", 'F', 0, 50000, 3276.7},          // clamped to what a point holds
      {"", 'F', 0, -50000, -3276.8},
  };
  const int bp = Analog();
  ASSERT_GT(bp, 0);
  Channel(octl_generic_si_bdpt, node, 3, bp);
  Channel(octl_generic_si_bdpt_alloc, node, 3, 12);   // device parameter 12 (row 11)
  for (const Case& c : cases) {
    std::strcpy(dev_slots[0].device_id, c.device);
    dev_slots[0].vq2type[11] = uint8_t(c.type);
    dev_slots[0].exponent[11] = 1;
    dev_slots[0].scaling[11] = uint16_t(c.scaling);
    Gn_set_value(node - 1, 11, c.raw);
    Scan_board_inputs();
    EXPECT_NEAR(c.want, Value(bp), 0.01) << c.device << " " << c.type << " " << c.scaling << " " << c.raw;
    EXPECT_NEAR(c.want, Db_getfval(anlg_raw_value, BPINDEX, bp), 0.01) << c.raw;
  }
}

TEST_F(Scan, UnmappedChannelsAndNodesWithoutDescriptionLeaveThePointAlone) {
  const int bp = Analog();
  Db_putfval(12.5, anlg_current_value, BPINDEX, bp);
  Channel(octl_generic_si_bdpt, node, 0, bp);
  Gn_set_value(node - 1, 0, 900);
  Scan_board_inputs();   // parameter table value 0: not mapped
  EXPECT_NEAR(12.5, Value(bp), 0.01);
  Channel(octl_generic_si_bdpt_alloc, node, 0, 1);
  Db_raw_put(Db_pidx(octl_generic_file_idx), node - 1, 0);
  Scan_board_inputs();   // no device slot: not a generic node
  EXPECT_NEAR(12.5, Value(bp), 0.01);
  Db_raw_put(Db_pidx(octl_generic_file_idx), node - 1, 1);
  Scan_board_inputs();
  EXPECT_NEAR(900.0, Value(bp), 0.01);
}

TEST_F(Scan, DigitalInputsFollowTheNodeValueAndTheirValueType) {
  struct Case {
    int type, raw, want;
  } cases[] = {{11, 5, 1}, {11, 0, 0}, {12, 0, 1}, {12, 3, 0}, {14, 0, 1}};
  const int bp = Digital();
  ASSERT_GT(bp, 0);
  Channel(octl_generic_oi_bdpt, node, 15, bp);
  Channel(octl_generic_oi_bdpt_alloc, node, 15, 300);   // the last device parameter
  for (const Case& c : cases) {
    Db_putval(c.type, digi_value_type, BPINDEX, bp);
    Gn_set_value(node - 1, 299, c.raw);
    Scan_board_inputs();
    EXPECT_EQ(c.want, Db_getval(digi_current_value, BPINDEX, bp)) << c.type << " " << c.raw;
  }
}

// A standard circuit whose case sensor and defrost input sit on a networked monitoring module at
// network address 5 (module 11: slots 9..16), served by the generic node at that address.
class Scan_monitor : public Scan {
 protected:
  void SetUp() override {
    Scan::SetUp();
    ASSERT_EQ(AOK, Db_putval(5, Bp_kind[16].pnum[0], BPINDEX, node));
    Db_putval(1, refr_num_of_sctn_groups);
    Db_putval(1, rfct_num_of_circuits, 1);
    Db_putval(0, rfct_type, 1, 1);
    ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfct_case_temp, 1, 1, 1));
    sensor = Db_getval(rfct_case_temp, 1, 1, 1);
    ASSERT_GT(sensor, 0);
    // Sensor position 18 on module 11: slot 18 - 16 + 8 = 10 (table entry 9).
    ASSERT_EQ(AOK, Db_putval(18 * 1000 + 32000 + 5 + 200, Bp_kind[BPK_SI].pnum[0], BPINDEX, sensor));
    Channel(octl_monitor_si_bdpt_alloc, node, 9, 40);
    dev_slots[0].vq2type[39] = 'I';
    Db_putval(1, dbsy_node_status, 17, 5);
  }
  int sensor = 0;
};

TEST_F(Scan_monitor, CaseSensorOutOfRangeIsNotReadableInsteadOfAFixedValue) {
  Gn_set_value(node - 1, 39, 385);
  Scan_board_inputs();
  EXPECT_NEAR(38.5, Value(sensor), 0.01);
  EXPECT_EQ(0, Db_getval(anlg_value_error, BPINDEX, sensor));
  EXPECT_EQ(1, Db_getval(dbsy_node_status, BPK_SI + 1, 5));   // the node's status copied

  struct Case {
    int raw, error;
    double shown;
  } cases[] = {{40000, 1, 38.5}, {-32769, 1, 38.5}, {32767, 0, 3276.7}, {-400, 0, -40.0}};
  for (const Case& c : cases) {
    Gn_set_value(node - 1, 39, c.raw);
    Scan_board_inputs();
    EXPECT_EQ(c.error, Db_getval(anlg_value_error, BPINDEX, sensor)) << c.raw;
    EXPECT_NEAR(c.shown, Value(sensor), 0.01) << c.raw;
  }
}

TEST_F(Scan_monitor, OnlyStandardCircuitsAndMappedSlotsAreCopied) {
  Gn_set_value(node - 1, 39, 385);
  Channel(octl_monitor_si_bdpt_alloc, node, 9, 0);
  Db_putfval(20.0, anlg_current_value, BPINDEX, sensor);
  Scan_board_inputs();
  EXPECT_NEAR(20.0, Value(sensor), 0.01);
  Channel(octl_monitor_si_bdpt_alloc, node, 9, 40);
  Db_raw_put(Db_pidx(rfct_type), 0, 2);   // circuit 1 of group 1 made a networked-case circuit
  ASSERT_EQ(2, Db_getval(rfct_type, 1, 1));
  Scan_board_inputs();
  EXPECT_NEAR(20.0, Value(sensor), 0.01);
}

TEST_F(Scan_monitor, MonitoredDefrostInputIsInvertedByItsValueType) {
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfct_mon_defr_oi, 1, 1));
  const int bp = Db_getval(rfct_mon_defr_oi, 1, 1);
  ASSERT_GT(bp, 0);
  // Input position 3 on module 10: slot 3 (table entry 2).
  ASSERT_EQ(AOK, Db_putval(3 * 1000 + 32000 + 5, Bp_kind[0].pnum[0], BPINDEX, bp));
  Channel(octl_monitor_oi_bdpt_alloc, node, 2, 41);
  Db_putval(12, digi_value_type, BPINDEX, bp);
  Db_putval(0, dbsy_node_status, 1, 5);
  Gn_set_value(node - 1, 40, 0);
  Scan_board_inputs();
  EXPECT_EQ(1, Db_getval(digi_current_value, BPINDEX, bp));
  EXPECT_EQ(1, Db_getval(dbsy_node_status, 1, 5));
}

}  // namespace
