// Configuration downloads of the fixed node types: message layouts, the sequences one message per
// answer, their ends and the bounded resends after a time-out.
#include "dev_fixture.h"

#include <vector>

#include "kernel/KERN-SMON.h"
#include "kernel/KERN-TASK.h"

namespace {
int Word(const Node_msg_out& m, int at) { return int16_t(m.data[at] << 8 | m.data[at + 1]); }
int rt_version = 118;
int Rt_version_of(int) { return rt_version; }
}  // namespace

class DevInit : public DevTest {
 protected:
  void SetUp() override {
    DevTest::SetUp();
    Node_setup();
    node_init = {};
    node_init.state = NODE_ONE;
    rt_version_hook = Rt_version_of;
    rt_version = 118;
  }
  void TearDown() override {
    rt_version_hook = nullptr;
    DevTest::TearDown();
  }
  // Answers every outstanding message until the sequence ends (at most `limit` answers).
  int Answer_all(int limit = 60) {
    int n = 0;
    while (Node_request.busy && n < limit) {
      Node_request_answer(1);
      ++n;
    }
    return n;
  }
};

// ---- VurivIVID ---------------------------------------------------------------------------------
// Every message has its fixed length and id; message 100 carries the control method less 3 and
// message 800 the flush start in minutes (13:45 is 825).
TEST_F(DevInit, CtechMessagesHaveTheirLayouts) {
  Db_putval(5, hvac_cntl_mthd, 4);
  Db_putval(1345, hvac_ct_flush_start_time, 4);
  Db_putval(30, hvac_ct_flush_duration, 4);
  Db_putfval(72.5, hvac_ct_occupied_setpoint, 4, 2);
  const int ids[13] = {100, 200, 300, 400, 500, 510, 600, 700, 710, 800, 900, 1000, 1200};
  const int lengths[13] = {9, 25, 12, 25, 22, 26, 16, 30, 30, 6, 8, 22, 22};
  uint8_t msg[64];
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(lengths[i], Ctech_init_msg(ids[i], msg)) << ids[i];
    EXPECT_EQ(ids[i], msg[0] << 8 | msg[1]);
  }
  Ctech_init_msg(100, msg);
  EXPECT_EQ(2, msg[2]);
  Ctech_init_msg(800, msg);
  EXPECT_EQ(825, msg[2] << 8 | msg[3]);
  EXPECT_EQ(30, msg[4]);
  EXPECT_EQ(0, msg[5]);
  Ctech_init_msg(500, msg);  // system 2 occupied: tenths of a degree, big-endian
  EXPECT_EQ(725, msg[6] << 8 | msg[7]);
  EXPECT_EQ(0, Ctech_init_msg(999, msg));
}

// On a holiday whose schedule type is 11 every start moves by the holiday's opening time; a start
// that passes midnight is sent as 0.
TEST_F(DevInit, CtechScheduleRelativeToStoreHours) {
  Db_putval(1 << 8 << 2, syst_current_bit_day);  // holiday 3
  Db_putval(11, hvac_ct_sched_type, 4, 4, 1);
  Db_putval(800, syst_hol_open_time, 3);
  Db_putval(1700, syst_hol_close_time, 3);
  Db_putval(900, syst_building_hours_open, 1);
  Db_putval(100, hvac_ct_schedule1_on_times, 4, 1, 1);   // 1:00 + 8:00
  Db_putval(2300, hvac_ct_schedule1_on_times, 4, 1, 2);  // 23:00 + 8:00 passes midnight
  Db_putval(-100, hvac_ct_schedule1_off_times, 4, 1, 1);  // an hour before closing
  uint8_t msg[64];
  ASSERT_EQ(30, Ctech_init_msg(700, msg));
  EXPECT_EQ(540, msg[2] << 8 | msg[3]);
  EXPECT_EQ(960, msg[4] << 8 | msg[5]);
  EXPECT_EQ(0, msg[6] << 8 | msg[7]);
  Db_putval(0, syst_current_bit_day);  // a normal day: type of the normal schedule, absolute times
  Ctech_init_msg(700, msg);
  EXPECT_EQ(60, msg[2] << 8 | msg[3]);
}

// A download sends the thirteen messages one per answer; the step after the last reports success
// and clears the unit's stored date. A read sends the same messages asking for the unit's values.
TEST_F(DevInit, CtechSequenceRunsToTheEnd) {
  EXPECT_EQ(0, Ctech_init_step(5));  // no node: nothing
  EXPECT_TRUE(Sent().empty());
  Point(12, 7, 33, hvac_ct_addr, 4);
  Db_putval(2024, hvac_ct_year, 4);
  Db_putval(5, hvac_ct_day, 4);
  EXPECT_EQ(1, Ctech_init_step(5));
  EXPECT_EQ(1, Node_request.busy);
  EXPECT_EQ(12, Node_request.kind);
  EXPECT_EQ(870, Sent()[0].fc);
  EXPECT_EQ(33, Sent()[0].dest & 0xFF);
  EXPECT_EQ(0, Sent()[0].answer);
  Answer_all();
  ASSERT_EQ(13u, Sent().size());
  EXPECT_EQ(1200, Word(Sent()[12], 0));
  EXPECT_EQ(0, Node_request.busy);
  EXPECT_EQ(0, Db_getval(hvac_ct_year, 4));
  EXPECT_EQ(0, Db_getval(hvac_ct_day, 4));
  EXPECT_EQ(1, Db_getval(octl_init_status, BPINDEX, 7));
  Sent().clear();
  Ctech_init_step(1);
  EXPECT_EQ(1, Sent()[0].answer);
  EXPECT_EQ(1, Node_request.mode);
  Answer_all();
  EXPECT_EQ(13u, Sent().size());
}

// ---- DCU ------------------------------------------------------------------------------------------
// Temperatures go out in tenths of a degree C and HHMM times in minutes; a system whose temperature
// unit is 3 sends them unconverted and ends message 1100 with 0.
TEST_F(DevInit, DcuMessagesConvertByTemperatureUnit) {
  Db_putval(4, syst_mmiunits_temp);
  Db_putfval(50.0, rfdc_cutin, 2, 3);           // 500 tenths F -> 100 tenths C
  Db_putfval(-4.0, rfdc_cutout, 2, 3);          // -40 tenths F -> -200 tenths C
  Db_putfval(9.0, rfdc_aux_temp_offset, 2, 3);  // difference 90 -> 50
  Db_putval(3, rfdm_num_of_defr, 2, 3);
  // Start times per defrost; the fourth lies beyond the three defrosts of the day.
  const int32_t starts[4] = {1330, 615, 2200, 1000};
  for (int k = 1; k <= 4; ++k) ASSERT_EQ(AOK, Db_putval(starts[k - 1], rfdc_start_time, 2, 3, k)) << k;
  uint8_t msg[32];
  ASSERT_EQ(16, Node_dcu_msg(1, msg));
  EXPECT_EQ(100, msg[0] << 8 | msg[1]);
  EXPECT_EQ(100, int16_t(msg[2] << 8 | msg[3]));
  EXPECT_EQ(-200, int16_t(msg[4] << 8 | msg[5]));
  EXPECT_EQ(50, int16_t(msg[8] << 8 | msg[9]));
  ASSERT_EQ(28, Node_dcu_msg(4, msg));
  const int minutes[6] = {810, 375, 1320, 0, 0, 0};   // 13:30, 6:15, 22:00, then no defrost
  for (int k = 0; k < 6; ++k) EXPECT_EQ(minutes[k], msg[4 + 2 * k] << 8 | msg[5 + 2 * k]) << "start " << k + 1;
  ASSERT_EQ(10, Node_dcu_msg(11, msg));
  EXPECT_EQ(1, msg[8]);
  Db_putval(3, syst_mmiunits_temp);
  Node_dcu_msg(1, msg);
  EXPECT_EQ(500, int16_t(msg[2] << 8 | msg[3]));
  Node_dcu_msg(11, msg);
  EXPECT_EQ(0, msg[8]);
  Node_dcu_msg(2, msg);
  EXPECT_EQ(1, msg[12]);  // the suction-group index
  EXPECT_EQ(0, Node_dcu_msg(12, msg));
}

// The eleven messages go one per answer; a time-out resends the message a bounded number of times,
// then the node is stamped failed and the request freed.
TEST_F(DevInit, DcuSequenceAndBoundedResend) {
  Point(13, 9, 41, rfdc_addr, 2, 3, 1);
  Node_init_step(13, 0);
  ASSERT_EQ(1u, Sent().size());
  EXPECT_EQ(872, Sent()[0].fc);
  EXPECT_EQ(2, Node_request.mode);
  Answer_all();
  ASSERT_EQ(11u, Sent().size());
  EXPECT_EQ(1100, Word(Sent()[10], 0));
  EXPECT_EQ(1, Db_getval(octl_init_status, BPINDEX, 9));
  Sent().clear();
  Node_init_step(13, 0);
  Node_request_answer(1);
  for (int i = 0; i < GN_MAX_RETRIES; ++i) Node_request_answer(0);
  ASSERT_EQ(size_t(2 + GN_MAX_RETRIES), Sent().size());
  EXPECT_EQ(200, Word(Sent().back(), 0));
  EXPECT_EQ(1, Node_request.busy);
  Node_request_answer(0);
  EXPECT_EQ(0, Node_request.busy);
  EXPECT_EQ(size_t(2 + GN_MAX_RETRIES), Sent().size());
  EXPECT_EQ(0, Db_getval(octl_init_status, BPINDEX, 9));
}

// ---- TQC --------------------------------------------------------------------------------------------
// One message of 36 fields with two-byte codes and values, a longer answer time; its answer ends it.
TEST_F(DevInit, TqcSendsOneMessageOfThirtySixFields) {
  Point(10, 5, 12, rftq_addr, 2, 3, 1);
  Node_init_step(10, 0);
  ASSERT_EQ(1u, Sent().size());
  EXPECT_EQ(848, Sent()[0].fc);
  EXPECT_EQ(36 * 4, Sent()[0].length);
  EXPECT_EQ(60, Node_request.reply_ticks);
  EXPECT_EQ(3, Node_request.mode);
  uint16_t first_code;
  std::memcpy(&first_code, Sent()[0].data, 2);
  EXPECT_EQ(2, first_code);
  Node_request_answer(1);
  EXPECT_EQ(0, Node_request.busy);
  EXPECT_EQ(1u, Sent().size());
}

// ---- Table-driven: rooftop controllers and energy monitors ---------------------------------------
// A rooftop controller of version 116 receives messages 0 to 28, the last carrying field 163 only.
TEST_F(DevInit, RooftopMessagesByVersion) {
  Point(5, 3, 20, rtc_addr, 4);
  rt_version = 116;
  Node_init_step(5, 4);
  EXPECT_EQ(254, Sent()[0].fc);
  Answer_all();
  ASSERT_EQ(29u, Sent().size());
  EXPECT_EQ(2, Sent()[28].length);
  EXPECT_EQ(163, Sent()[28].data[0]);
  EXPECT_EQ(1, Db_getval(octl_init_status, BPINDEX, 3));
  EXPECT_EQ(0, Node_request.busy);
}

// Without a stand-in the version is the one in the values the controller last sent (software
// version at byte 10, low byte first): 118 downloads messages 0 to 35, 116 messages 0 to 28.
TEST_F(DevInit, RooftopVersionFromTheControllersValues) {
  rt_version_hook = nullptr;
  const struct {
    int version;
    size_t messages;
  } cases[] = {{118, 36}, {117, 31}, {116, 29}, {110, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    Sent().clear();
    Point(5, 3, 20, rtc_addr, 4);
    uint8_t rec[22] = {};
    rec[10] = uint8_t(c.version), rec[11] = uint8_t(c.version >> 8);
    ASSERT_EQ(AOK, Db_puta(rec, octl_rtc_current_value2, BPINDEX, 3));
    Node_init_step(5, 4);
    Answer_all();
    EXPECT_EQ(c.messages, Sent().size());
  }
}

// A controller older than 111 cannot run variable outputs: a unit with a variable-speed fan is
// refused with the message box and nothing is sent.
TEST_F(DevInit, OldRooftopWithVariableOutputsRefused) {
  Point(5, 3, 20, rtc_addr, 4);
  rt_version = 110;
  Db_putval(2, hvfn_fan_type, 4);
  Db_putval(1, octl_init_status, BPINDEX, 3);
  Node_init_step(5, 4);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(4189u, node_box_phrase);
  EXPECT_EQ(0, Db_getval(octl_init_status, BPINDEX, 3));
  Db_putval(0, hvfn_fan_type, 4);  // without variable outputs it downloads messages 0 to 20
  Node_init_step(5, 4);
  Answer_all();
  EXPECT_EQ(21u, Sent().size());
}

// A walk whose start lies above its stop ends after the first step.
TEST_F(DevInit, RooftopWalkWithStartAboveStop) {
  Point(5, 3, 20, rtc_addr, 4);
  Db_putval(4, octl_init_start, BPINDEX, 1);
  Db_putval(2, octl_init_stop, BPINDEX, 1);
  Node_init_step(5, NODE_WALK);
  EXPECT_EQ(1u, Sent().size());
  EXPECT_EQ(NODE_WALK, node_init.state);
  Answer_all();
  EXPECT_EQ(NODE_ONE, node_init.state);
  EXPECT_EQ(0, Node_request.busy);
}

// A walk over two units: the first never answers, is resent a bounded number of times and stamped
// failed; the walk then downloads the second unit to the end.
TEST_F(DevInit, RooftopWalkMovesOnAfterAFailedUnit) {
  Point(5, 3, 20, rtc_addr, 1);
  Point(5, 4, 21, rtc_addr, 2);
  Db_putval(2, hvac_num_of_ahu);
  Db_putval(1, octl_init_start, BPINDEX, 1);
  Db_putval(2, octl_init_stop, BPINDEX, 1);
  rt_version = 100;  // messages 0 to 20
  Node_init_step(5, NODE_WALK);
  for (int i = 0; i <= GN_MAX_RETRIES; ++i) Node_request_answer(0);
  EXPECT_EQ(0, Db_getval(octl_init_status, BPINDEX, 3));
  ASSERT_EQ(size_t(2 + GN_MAX_RETRIES), Sent().size());
  EXPECT_EQ(21, Sent().back().dest & 0xFF);
  Answer_all();
  EXPECT_EQ(size_t(1 + GN_MAX_RETRIES + 21), Sent().size());
  EXPECT_EQ(1, Db_getval(octl_init_status, BPINDEX, 4));
  EXPECT_EQ(NODE_ONE, node_init.state);
}

// An energy monitor's download is its one init message.
TEST_F(DevInit, EnergyMonitorOneMessage) {
  Point(6, 2, 15, emon_addr, 1);
  node_ctx.meter = 1;
  Node_init_step(6, 1);
  ASSERT_EQ(1u, Sent().size());
  EXPECT_EQ(849, Sent()[0].fc);
  EXPECT_EQ(0, Sent()[0].data[0]);  // the CT-set field first
  Answer_all();
  EXPECT_EQ(1u, Sent().size());
  EXPECT_EQ(1, Db_getval(octl_init_status, BPINDEX, 2));
  Node_init_step(11, 0);  // no download for these types
  Node_init_step(14, 0);
  EXPECT_EQ(1u, Sent().size());
}

// ---- VQC 16x ---------------------------------------------------------------------------------------
// Controllers of one software class take every message as a group; nodes of versions 2 and 4 get
// messages 0 and 7 one by one (phrase 4186), the rest as group messages to the circuit's group.
TEST_F(DevInit, VqcGroupDownloadAndMixedVersions) {
  Point(4, 1, 51, rf16_addr, 2, 3, 1);
  Point(4, 2, 52, rf16_addr, 2, 3, 2);
  Db_putval(2, rf16_num_of_vqc161s_in_circ, 2, 3);
  Db_putval(1, rf16_type, 2, 3);
  Db_putval(9, octl_group_id, BPINDEX, 1);
  Db_putval(4, octl_vqc164_ver, BPINDEX, 1);
  Db_putval(4, octl_vqc164_ver, BPINDEX, 2);
  Node_init_step(4, 0);
  Answer_all();
  // Messages 0..6 and 8..11 to the group, message 7 to each node.
  ASSERT_EQ(13u, Sent().size());
  EXPECT_EQ(255, Sent()[0].fc);
  EXPECT_EQ(9, Sent()[0].sub);
  EXPECT_EQ(0, Sent()[7].sub);
  EXPECT_EQ(51, Sent()[7].dest & 0xFF);
  EXPECT_EQ(52, Sent()[8].dest & 0xFF);
  EXPECT_EQ(1, Db_getval(octl_init_status, BPINDEX, 2));
  EXPECT_EQ(0u, node_box_phrase);

  Sent().clear();
  Db_putval(2, octl_vqc164_ver, BPINDEX, 2);
  Node_init_step(4, 0);
  EXPECT_EQ(4186u, node_box_phrase);
  ASSERT_EQ(3u, Sent().size());  // message 0 to each node, then group message 1
  EXPECT_EQ(0, Sent()[0].sub);
  EXPECT_EQ(0, Sent()[1].sub);
  EXPECT_EQ(9, Sent()[2].sub);
  EXPECT_EQ(187, Sent()[2].data[0]);  // the first field of message 1
  Answer_all();
  EXPECT_EQ(14u, Sent().size());
}

// More than 8 defrosts a day with a controller older than version 4 is cut to 8 (phrase 4187).
TEST_F(DevInit, VqcDefrostsCutToEightForOldControllers) {
  Point(4, 1, 51, rf16_addr, 2, 3, 1);
  Db_putval(1, rf16_num_of_vqc161s_in_circ, 2, 3);
  Db_putval(1, rf16_type, 2, 3);
  ASSERT_EQ(AOK, Db_putval(10, rf16_defr_num_per_day_sp, 2, 3));
  Node_init_step(4, 0);
  EXPECT_EQ(4187u, node_box_phrase);
  EXPECT_EQ(8, Db_getval(rf16_defr_num_per_day_sp, 2, 3));
}
