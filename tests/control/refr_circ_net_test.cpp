// Circuits run by networked controllers: case-controller circuits (shutdown input, skip-defrost,
// temperature record, hot-gas defrost, door alarm), generic controllers (close commands, case
// states), defrost hold of global setpoint groups and the display-case status records.
#include <vector>

#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "tests/control/refr_fixture.h"

namespace {

std::vector<Refr_record> sent;
bool no_buffer = false;   // the sends find no message buffer
int Capture(const Refr_record& r) {
  if (no_buffer) return 0;
  sent.push_back(r);
  return 1;
}
struct Gn_write {
  uint16_t dest;
  int row;
  int32_t value;
};
std::vector<Gn_write> gn_writes;
int Capture_gn(uint16_t dest, const uint8_t* d, int length, int) {
  if (length == 13 && d[0] == 6) {
    // A parameter write: the row is found by its cid, the value is bytes 9..12.
    int row = -1;
    const uint16_t cid = uint16_t(d[2] << 8 | d[3]);
    for (int r = 0; r < DEV_PARMS; ++r)
      if (dev_slots[0].cid[r] == cid) row = r;
    gn_writes.push_back({dest, row, int32_t(uint32_t(d[9]) << 24 | d[10] << 16 | d[11] << 8 | d[12])});
  }
  return 1;
}

class CircNetTest : public RefrTest {
 protected:
  void SetUp() override {
    RefrTest::SetUp();
    sent.clear();
    gn_writes.clear();
    Refr_record_sender = Capture;
    Refr_net = Refr_net_state{};
    Refr_circuit_startup();
    Configure_rack(1, 1);
    Put(rfct_num_of_circuits, 2, 1);
  }
  void TearDown() override {
    Refr_record_sender = nullptr;
    gn_send_hook = nullptr;
    std::memset(&dev_slots[0], 0, sizeof dev_slots[0]);
    RefrTest::TearDown();
  }
  // A networked controller point of `kind` (record n) at node `node`, tagged for circuit ct of
  // group 1 and reported online.
  void Controller(int kind, int n, int node, int ct = 1, int node_type = 5) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "SG01CT%02d", ct);
    // Allocated first (0), then addressed: the point list refuses an address for a free point.
    ASSERT_EQ(AOK, Db_putval(0, Bp_kind[kind].pnum[0], BPINDEX, n));
    ASSERT_EQ(AOK, Db_putval(node, Bp_kind[kind].pnum[0], BPINDEX, n));
    ASSERT_EQ(AOK, Db_puts(tag, Bp_kind[kind].pnum[1], BPINDEX, n));
    Put(dbsy_node_status, 1, node_type, node);
  }
  void Step(int ct = 1, int first = 1) {
    Refr_set_rack(1);
    Refr_set_group(1);
    Refr_set_circuit(ct);
    Case_networked_control(first);
  }
  static std::vector<Refr_record> Records(uint8_t code) {
    std::vector<Refr_record> r;
    for (const Refr_record& x : sent)
      if (x.data[0] == code) r.push_back(x);
    return r;
  }
};

TEST_F(CircNetTest, ShutdownInputChangeGoesToEveryControllerInTwoPasses) {
  Controller(4, 1, 11);
  Controller(4, 2, 12);
  const int sd = Point(rfct_shutdown_circ, 1, 1);
  Set_digi(sd, 0);
  for (int pass = 0; pass < 4; ++pass) Step();

  auto recs = Records(0x6A);
  ASSERT_EQ(4u, recs.size());   // two controllers x two passes
  EXPECT_EQ(23, recs[0].node + recs[1].node);
  EXPECT_EQ(23, recs[2].node + recs[3].node);
  for (const auto& r : recs) EXPECT_EQ(0, r.data[1]);
  sent.clear();
  Set_digi(sd, 1);
  for (int pass = 0; pass < 4; ++pass) Step();
  recs = Records(0x6A);
  ASSERT_EQ(4u, recs.size());
  for (const auto& r : recs) EXPECT_EQ(1, r.data[1]);
}

// The records of a pass that found no message buffer are dropped: the next pass sends only its own.
TEST_F(CircNetTest, RecordsWithoutBufferAreNotSentLater) {
  Controller(4, 1, 11);
  Controller(4, 2, 12);
  const int sd = Point(rfct_shutdown_circ, 1, 1);
  Set_digi(sd, 1);
  no_buffer = true;
  Step();
  no_buffer = false;
  Step();
  EXPECT_EQ(2u, Records(0x6A).size());   // the second pass's two records only
  Step();
  EXPECT_EQ(2u, Records(0x6A).size());   // the change went out in two passes, one of them lost
}

TEST_F(CircNetTest, SkipDefrostOnlyWhenEveryControllerIsReady) {
  Controller(4, 1, 11);
  Controller(4, 2, 12);
  Putf(rf16_defr_coord_defr_sp, 1.0, 1, 1);
  for (int n : {1, 2}) Put(octl_an_vqc164, 1, BPINDEX, n);
  Put(octl_group_id, 9, BPINDEX, 1);
  Put(octl_group_id, 8, BPINDEX, 2);
  Put(octl_ready_to_skip_defr, 1, BPINDEX, 2);
  Step();
  EXPECT_TRUE(Records(0x69).empty());
  Put(octl_ready_to_skip_defr, 1, BPINDEX, 1);
  Step();
  const auto recs = Records(0x69);
  ASSERT_EQ(1u, recs.size());
  EXPECT_EQ(1, recs[0].mode);   // group record to one ready controller, with its group
  EXPECT_EQ(recs[0].node == 11 ? 9 : 8, recs[0].group);
  EXPECT_EQ(1, recs[0].data[1]);
}

TEST(RefrNet, TemperatureRecordFieldsAndRanges) {
  struct Case {
    float suction, discharge;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {20.5f, 110.0f, {0xEE, 1, 0x14, 0x41, 0xA4, 0, 0, 0xF0, 1, 0x17, 0x42, 0xDC, 0, 0}},
      {100.0f, 200.0f, {0xEE, 0, 0xF0, 0}},   // both at their limits: not available
      {-99.5f, -100.0f, {0xEE, 1, 0x14, 0xC2, 0xC7, 0, 0, 0xF0, 0}},
  };
  for (const Case& c : cases) {
    uint8_t out[14] = {};
    const int n = Temperature_record(c.suction, c.discharge, out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.bytes) << c.suction << " " << c.discharge;
  }
}

TEST_F(CircNetTest, TemperatureRecordOfVqc165CircuitUsesSaturationOfSuctionPoint) {
  Controller(4, 1, 11);
  Put(octl_vqc164_ver, 3, BPINDEX, 1);
  const int p = Point(rfsg_sctn_psi, 1);   // any analog point will do as the circuit's suction point
  Set_anlg(p, 40.0);
  Put(rf16_type, 2, 1, 1);
  Putf(rf16_use_suction_pressure, 1.0, 1, 1);
  Put(rf16_suction_bdpt, p, 1, 1);
  Step();
  const auto recs = Records(0xEE);
  ASSERT_EQ(1u, recs.size());
  ASSERT_EQ(9, recs[0].length);   // suction given, discharge not used
  float t;
  const uint32_t u = uint32_t(recs[0].data[3]) << 24 | recs[0].data[4] << 16 | recs[0].data[5] << 8 | recs[0].data[6];
  std::memcpy(&t, &u, 4);
  EXPECT_FLOAT_EQ(Refrig_pres_to_temp(Get(refr_refrigerant, 1), 40.0f), t);
  EXPECT_EQ(0xF0, recs[0].data[7]);
  EXPECT_EQ(0, recs[0].data[8]);
  sent.clear();
  Put(rf16_type, 1, 1, 1);   // other controller types get no temperature record
  Step();
  EXPECT_TRUE(Records(0xEE).empty());
}

TEST_F(CircNetTest, TwoHotGasCircuitsKeepMasterValveUntilTheSecondEnds) {
  Controller(4, 1, 11, 1);
  Controller(4, 2, 12, 2);
  int relay[3] = {};
  for (int ct : {1, 2}) {
    Put(rf16_defr_hot_gas, 1, 1, ct);
    relay[ct] = Point(rfct_defr, 1, ct);
  }
  // One master valve for the rack, shared by both circuits.
  const int master = Point(rfct_defr_mast_hot_gas_vlv, 1);
  ASSERT_NE(master, relay[1]);
  Put(octl_regulator_status, 4, BPINDEX, 1);
  Put(octl_regulator_status, 17, BPINDEX, 2);
  Step(1, 1);
  Step(2, 0);
  EXPECT_EQ(1, Digi(relay[1]));
  EXPECT_EQ(1, Digi(relay[2]));
  EXPECT_EQ(1, Digi(master));
  EXPECT_EQ(2, Refr.hot_gas_use[0]);
  Step(1, 1);   // a relay already on does not count twice
  EXPECT_EQ(2, Refr.hot_gas_use[0]);
  Put(octl_regulator_status, 0, BPINDEX, 1);
  Step(1, 1);
  EXPECT_EQ(0, Digi(relay[1]));
  EXPECT_EQ(1, Digi(master));
  Put(octl_regulator_status, 0, BPINDEX, 2);
  Step(2, 0);
  EXPECT_EQ(0, Digi(relay[2]));
  EXPECT_EQ(0, Digi(master));
  EXPECT_EQ(0, Refr.hot_gas_use[0]);
}

TEST_F(CircNetTest, DoorPositionReachesAlarmExceptInDefrost) {
  Controller(4, 1, 11);
  Put(rfct_monitor_door_position, 1, 1, 1);
  const int door = Point(rfct_door_position, 1, 1);
  Set_anlg(door, 80.0);
  // Alarm 154 of case 1, configured with a limit of 50 and a two-minute delay.
  const int e = 1;
  Put(acfg_lookup, 154, e);
  Put(acfg_arg1, 1, e);
  Put(acfg_arg2, 1, e);
  Put(acfg_arg3, 1, e);
  Put(acfg_level, 2, e);
  Putf(acfg_setpoint, 50.0, e);
  Put(acfg_time_count, 2, e);
  Put(acfg_time_unit, 1, e);
  Put(acfg_node_type, Alarm_def[154].point_kind, e);
  Put(acfg_enable, 2, e);
  Alarm_parm_put(Alarm_def[154].level_pnum, 1, 1, 1, 0);
  Put(acfg_trip_timer, int32_t(ALARM_TIMER_IDLE), e);
  Put(octl_regulator_status, 4, BPINDEX, 1);   // in defrost: the door is not judged
  Step();
  EXPECT_EQ(int32_t(ALARM_TIMER_IDLE), Get(acfg_trip_timer, e));
  Put(octl_regulator_status, 0, BPINDEX, 1);
  Step();
  EXPECT_EQ(120, Get(acfg_trip_timer, e));
}

// ---- Generic controllers ---------------------------------------------------------------------
class GenericTest : public CircNetTest {
 protected:
  void SetUp() override {
    CircNetTest::SetUp();
    gn_send_hook = Capture_gn;
    Device_slot& s = dev_slots[0];
    for (int r = 0; r < DEV_PARMS; ++r) s.cid[r] = uint16_t(r + 1);
    s.sp.shutdown = 10;   // row 9
    s.max[9] = 1;
    s.min[9] = 0;
    s.sp.defrost_hold = 12;   // row 11
    s.sp.defrost = 13;        // row 12: non-zero in defrost
    s.sp.case_status[0] = 20;   // row 19, option list 3
    s.sp.case_status[1] = 21;
    s.dyn_list[19] = s.dyn_list[20] = 3;
    s.dev.list[2].count = 3;
    s.dev.list[2].value[0] = 5;   // option values 5, 6, 7 ...
    s.dev.list[2].value[1] = 6;
    s.dev.list[2].value[2] = 7;
    s.sp.status_mlc_codes[0] = 0;   // ... mean refrigerating, defrost, off
    s.sp.status_mlc_codes[1] = 2;
    s.sp.status_mlc_codes[2] = 1;
    Sp_num_of_cases_idx(s) = 30;   // row 29
  }
  // Generic controller record k (node position k - 1) at node `node` with slot 1.
  void Generic(int k, int node, int ct = 1) {
    Controller(16, k, node, ct, 17);
    Db_raw_put(Db_pidx(octl_generic_file_idx), k - 1, 1);
    Put(dbsy_octl_gn_bdpt_num, node, BPINDEX, k);
  }
};

TEST_F(GenericTest, CloseRequestCommandsEachControllerOnceAndReleases) {
  Generic(1, 21);
  Generic(2, 22);
  char id[8] = "B";
  Db_puts(id, refr_racks_id, 1);
  Put(rfsg_close_evaps_on_shutdown, 1, 1);
  Put(rfsg_sctn_grps_id, 3, 1);
  auto step = [&] {
    Refr_set_rack(1);
    Refr_set_group(1);
    Refr_set_circuit(1);
    Case_generic_control();
  };
  step();   // nothing was closed: the release goes out once
  ASSERT_EQ(2u, gn_writes.size());
  EXPECT_EQ(0, gn_writes[0].value);
  step();
  EXPECT_EQ(2u, gn_writes.size());
  gn_writes.clear();
  // The group listens to unit 2 (row 3): a word of this controller's own row does not count.
  Put(rfsg_close_evaps_address, 2, 1);
  Put(rfsg_close_evaps_status, 'B' << 8 | 3, 1, 5);
  step();
  EXPECT_EQ(0u, gn_writes.size());
  Put(rfsg_close_evaps_status, 'B' << 8 | 3, 3, 5);
  step();
  ASSERT_EQ(2u, gn_writes.size());
  for (const auto& w : gn_writes) {
    EXPECT_EQ(9, w.row);
    EXPECT_EQ(1, w.value);
  }
  EXPECT_EQ(1, Get(octl_case_close_valve, BPINDEX, 1));
  EXPECT_EQ(1, Get(octl_case_close_valve, BPINDEX, 2));
  step();
  EXPECT_EQ(2u, gn_writes.size());
  Put(dbsy_node_status, 0, 17, 22);   // offline: skipped
  Put(rfsg_close_evaps_status, 0xFFFF, 3, 5);
  gn_writes.clear();
  step();
  ASSERT_EQ(1u, gn_writes.size());
  EXPECT_EQ(0, gn_writes[0].value);
  EXPECT_EQ(0, Get(octl_case_close_valve, BPINDEX, 1));
  EXPECT_EQ(1, Get(octl_case_close_valve, BPINDEX, 2));
}

TEST_F(GenericTest, CasesAndTheirStatesFromTheDeviceDescription) {
  Put(rfgn_num_of_gn_in_circ, 2, 1, 1);
  ASSERT_EQ(AOK, Db_putval(1, rfgn_addr, 1, 1, 1));
  ASSERT_EQ(AOK, Db_putval(2, rfgn_addr, 1, 1, 2));
  Generic(1, 21);   // after the addresses: a new address releases the controller's device file
  Generic(2, 22);
  EXPECT_EQ(2, Generic_circuit_case_count(1, 1));   // two single-case controllers
  Gn_set_value(0, 19, 6);   // controller 1, case 1: option value 6 = defrost
  Gn_set_value(1, 19, 5);
  EXPECT_EQ(2, Generic_defrost_state(1, 1, 1));
  EXPECT_EQ(0, Generic_defrost_state(1, 1, 2));
  Gn_set_value(1, 19, 99);   // not in the option list
  EXPECT_EQ(1, Generic_defrost_state(1, 1, 2));
  Put(dbsy_node_status, 2, 17, 21);   // node not online (1): not refrigerating, not defrost
  EXPECT_EQ(1, Generic_defrost_state(1, 1, 1));
  // A multi-case device: its case-count parameter gives the cases, capped at four in all.
  Put(dbsy_node_status, 1, 17, 21);
  Put(octl_generic_category, 1, 1, 1);
  Gn_set_value(0, 29, 3);
  EXPECT_EQ(3, Generic_circuit_case_count(1, 1));   // the second (same device) reports 0 cases
  Gn_set_value(1, 29, 2);
  EXPECT_EQ(4, Generic_circuit_case_count(1, 1));
  Gn_set_value(0, 20, 6);   // controller 1, case 2
  EXPECT_EQ(2, Generic_defrost_state(1, 1, 2));
  ASSERT_EQ(AOK, Db_putval(0, rfgn_addr, 1, 1, 1));
  ASSERT_EQ(AOK, Db_putval(0, rfgn_addr, 1, 1, 2));
  EXPECT_EQ(0, Generic_circuit_case_count(1, 1));
}

TEST_F(GenericTest, LoadFromTheDeviceBandEitherWay) {
  Put(rfgn_num_of_gn_in_circ, 1, 1, 1);
  ASSERT_EQ(AOK, Db_putval(1, rfgn_addr, 1, 1, 1));
  Generic(1, 21);
  Device_slot& s = dev_slots[0];
  s.sp.case_temp[0] = 40;     // rows 39, 40, 41: temperature, cut-in, cut-out
  s.sp.case_cutin[0] = 41;
  s.sp.case_cutout[0] = 42;
  Gn_set_value(0, 19, 5);     // refrigerating
  Gn_set_value(0, 39, 40);
  Gn_set_value(0, 40, 32);
  Gn_set_value(0, 41, 28);
  Refr_set_rack(1);
  Refr_set_group(1);
  Refr_set_circuit(1);
  Put(rfsg_post_defrost_delay, 5, 1);
  auto load = [] { return Db_getfval(rfct_mlc_loadvalue, 1, 1, 1); };
  Circuit_load_generic();
  EXPECT_NEAR(75.0 / 11, load(), 0.06);   // (40 - 28) x 25 / (32 - 28)
  EXPECT_NEAR(30.0, Db_getfval(rfct_mlc_target, 1, 1, 1), 0.01);
  // The same band given as target 30 and range 2.
  s.sp.mlc_target_type = 1;
  Gn_set_value(0, 40, 30);
  Gn_set_value(0, 41, 2);
  Db_putfval(0.0, rfct_mlc_loadvalue, 1, 1, 1);
  Circuit_load_generic();
  EXPECT_NEAR(75.0 / 11, load(), 0.06);
  Gn_set_value(0, 19, 6);   // defrost: no load, and the suction hold starts
  Circuit_load_generic();
  EXPECT_EQ(0, Db_getval(rfct_mlc_status, 1, 1, 1));
  EXPECT_TRUE(Timer_running(Ct_timer(CT_SUCTION_HOLD)));
}

TEST_F(GenericTest, SetpointGroupDefrostHoldFollowsAnyCountingController) {
  Generic(1, 21);
  Generic(2, 22);
  Generic(3, 23);
  Put(octl_gsp_defrost, 4, BPINDEX, 1);
  Put(octl_gsp_defrost, 4, BPINDEX, 2);
  Put(octl_gsp_defrost, 5, BPINDEX, 3);   // another group
  Group_setpoint_step(4);
  EXPECT_TRUE(gn_writes.empty());
  Gn_set_value(1, 12, 1);   // controller 2 reports its defrost
  Group_setpoint_step(4);
  ASSERT_EQ(2u, gn_writes.size());   // hold to both controllers of the group
  for (const auto& w : gn_writes) {
    EXPECT_EQ(11, w.row);
    EXPECT_EQ(1, w.value);
  }
  Group_setpoint_step(4);
  EXPECT_EQ(2u, gn_writes.size());
  gn_writes.clear();
  Gn_set_value(1, 12, 0);
  Group_setpoint_step(4);
  ASSERT_EQ(2u, gn_writes.size());
  EXPECT_EQ(0, gn_writes[1].value);
}

// ---- Display-case controllers -----------------------------------------------------------------
TEST_F(CircNetTest, DisplayCaseStatusRecordStampAndCloseFlag) {
  Controller(13, 2, 31, 1, 14);
  Put(syst_current_day_min, 725);
  Put(syst_current_dow, 7);
  auto record = [] {
    std::vector<uint8_t> r(14);
    Db_geta(r.data(), octl_dc_status_out, BPINDEX, 2);
    return r;
  };
  auto word = [](const std::vector<uint8_t>& r, int at) { return uint16_t(r[at] | r[at + 1] << 8); };
  Refr_set_rack(1);
  Refr_set_group(1);
  Refr_set_circuit(1);
  Dc_status_update(1);   // stamp asked for
  auto r = record();
  EXPECT_EQ(1, word(r, 0));
  EXPECT_EQ(725, word(r, 4));
  EXPECT_EQ(0, r[6]);   // Sunday (7) modulo 7
  std::vector<uint8_t> cleared = r;
  cleared[0] = 0;
  Db_puta(cleared.data(), octl_dc_status_out, BPINDEX, 2);
  Dc_status_update(0);   // no stamp asked: the time goes to "none"
  r = record();
  EXPECT_EQ(1, word(r, 0));
  EXPECT_EQ(0x7FFF, word(r, 4));
  r[0] = 0;
  Db_puta(r.data(), octl_dc_status_out, BPINDEX, 2);
  Dc_status_update(0);   // nothing changed: not marked
  EXPECT_EQ(0, word(record(), 0));
  r[4] = 1500 & 0xFF;   // the controller asks for the time
  r[5] = 1500 >> 8;
  r[7] = 0;
  Db_puta(r.data(), octl_dc_status_out, BPINDEX, 2);
  Dc_status_update(2);   // and the evaporators are to close
  r = record();
  EXPECT_EQ(725, word(r, 4));
  EXPECT_EQ(0x40, r[7] & 0x41);
  Dc_status_update(0);
  r = record();
  EXPECT_EQ(0x01, r[7] & 0x41);   // released
}

TEST_F(CircNetTest, SuctionDewpointMessageToTheIoTask) {
  const int16_t values[REFR_GROUPS + 1] = {125, -40, 0x7FFF, 3, 4, 5, 6};
  const int32_t saved = Route_io_network_status;
  Route_io_network_status = 255;   // the I/O network is up: the router queues the message
  const int queued = task_queue_len;
  Send_suction_dewpoints(values, REFR_GROUPS + 1);
  Route_io_network_status = saved;
  ASSERT_EQ(queued + 1, task_queue_len);
  Task_msg* m = task_queue[task_queue_len - 1].msg;
  EXPECT_EQ(874, m->function_code);
  EXPECT_EQ(REFR, m->source & 0xFF);
  EXPECT_EQ(IOID, m->destination & 0xFF);
  EXPECT_EQ(13, m->code);
  EXPECT_EQ(3, m->flags);
  EXPECT_EQ(4, m->answer_code);
  ASSERT_EQ(14, m->length);
  EXPECT_EQ(7, m->data[1]);
  const uint8_t want[12] = {0, 125, 0xFF, 0xD8, 0x7F, 0xFF, 0, 3, 0, 4, 0, 5};
  EXPECT_EQ(0, std::memcmp(want, m->data + 2, 12));
  Release_buffer(m, IOID);
  --task_queue_len;
}

// The field code under which a logged point's networked value is logged, by node type.
TEST_F(CircNetTest, FieldCodeOfALoggedPoint) {
  struct Row {
    int node, pnum, arg, code;
  } rows[] = {
      {4, octl_case_temp, 0, 1},        {4, octl_regulator_status, 0, 8}, {4, octl_hist_gas_temp, 0, 4},
      {4, octl_name, 0, 0},             {5, 0, 3, 11},                    {5, 0, 12, 1},
      {5, 0, 16, 4},                    {5, 0, 20, 20},                   {5, 0, 21, 0},
      {6, octl_emon_acc_kwh_daily, 0, 3}, {7, 0, 33, 33},                 {14, 0, 200, 200},
      {8, octl_kwd_drv_current_in, 0, 3}, {9, octl_bitz_oil_valve, 0, 4}, {10, octl_case_temp, 1, 0},
      {11, 0, 16, 3},                   {11, 0, 5, 14},                   {11, 0, 6, 0},
      {12, 0, 44, 44},                  {12, 0, 45, 0},                   {13, 0, 8, 15},
      {13, 0, 26, 8},                   {13, 0, 14, 0},                   {0, octl_case_temp, 1, 0},
  };
  for (const Row& r : rows) {
    Put(hist_ldp_node_type, r.node, 7);
    if (r.pnum) Put(hist_ldp_param_num, r.pnum, 7);
    Put(hist_ldp_param_args, r.arg, 7, 2);
    EXPECT_EQ(r.code, Octl_value_code(6)) << r.node << " " << r.pnum << " " << r.arg;
  }
  EXPECT_EQ(0, Octl_value_code(600));
}

}  // namespace
