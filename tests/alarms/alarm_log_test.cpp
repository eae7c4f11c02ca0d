// Posting numbered and configured alarms, the alarm log ring, acknowledgement and reset.
#include <cstring>
#include <functional>

#include "tests/alarms/alarm_fixture.h"
#include "devices/DEVICES.h"
#include "xml/XML-HANDLERS.h"

TEST_F(AlarmTest, TestAlarmRaisesOnceAndReturnsToNormal) {
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  ASSERT_EQ(Db_getval(alog_count), 1);
  EXPECT_EQ(Db_getval(alog_cursor), 1);
  EXPECT_EQ(Log(alog_lookup, 0), 72);
  EXPECT_EQ(Log(alog_status, 0), 1);
  EXPECT_EQ(Log(alog_class, 0), 12);
  EXPECT_EQ(Log(alog_config_index, 0), 0xffff);
  EXPECT_EQ(Alarm_get_tenths(alog_trip_value, 1), 1);
  EXPECT_NE(Log(alog_secs_tripped, 0), 0);
  EXPECT_EQ(Db_getval(alms_test_alarm_stat), 1);
  EXPECT_EQ(Db_getval(web_alog_ref_num, 1), 1);
  EXPECT_EQ(Alarm_log_find_active(72, 0, 0, 0), 1);

  Alarm_post(ALARM_TEST, 0, 0, 0, 1);   // already active: not logged twice
  EXPECT_EQ(Db_getval(alog_count), 1);

  Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  EXPECT_EQ(Log(alog_status, 0), 0);
  EXPECT_NE(Log(alog_secs_cleared, 0), 0);
  EXPECT_EQ(Db_getval(alms_test_alarm_stat), 2);
  EXPECT_EQ(Alarm_log_find_active(72, 0, 0, 0), 0);

  Alarm_post(ALARM_TEST, 0, 0, 0, 1);   // raised again: a second entry
  EXPECT_EQ(Db_getval(alog_count), 2);
  EXPECT_EQ(Db_getval(web_alog_ref_num, 2), 2);
}

TEST_F(AlarmTest, LevelZeroPostsNothingExceptTestAlarmAndClearAll) {
  Db_putval(0, alms_io_comm_error, 1, 1);
  Alarm_post(69, 1, 1, 0, 1);
  EXPECT_EQ(Db_getval(alog_count), 0);
  Db_putval(0, alms_test_alarm);
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  EXPECT_EQ(Db_getval(alog_count), 1);
  Db_putval(2, alms_io_comm_error, 1, 1);
  Alarm_post(69, 1, 1, 0, 1);
  EXPECT_EQ(Db_getval(alog_count), 2);
  Db_putval(0, alms_io_comm_error, 1, 1);
  Alarm_post(69, 1, 1, 0, 255);   // state 255 skips the level test
  EXPECT_EQ(Log(alog_status, 1), 0);
}

TEST_F(AlarmTest, IoNetworkFailureHoldsBackNodeAlarmRaises) {
  Db_putval(2, alms_io_comm_error, 1, 1);
  Db_putval(1, alms_io_network_fail_stat);
  Alarm_post(69, 1, 1, 0, 1);
  EXPECT_EQ(Db_getval(alog_count), 0);
}

TEST_F(AlarmTest, SuspensionDropsRaisesButNotReturns) {
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  Db_putval(1, acfg_suspend);
  Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  EXPECT_EQ(Log(alog_status, 0), 0);
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  EXPECT_EQ(Db_getval(alog_count), 1);
}

TEST_F(AlarmTest, LogFullWrapsAndOverwritesOldest) {
  for (int i = 0; i < 251; i++) {
    Alarm_post(ALARM_TEST, 0, 0, 0, 1);
    Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  }
  EXPECT_EQ(Db_getval(alog_count), 250);
  EXPECT_EQ(Db_getval(alog_cursor), 1);   // the 251st entry took slot 0
  EXPECT_EQ(Db_getval(web_alog_ref_num, 1), 251);
  EXPECT_EQ(Alarm_log_slot(0), 0);
  EXPECT_EQ(Alarm_log_slot(249), 1);
  EXPECT_EQ(Alarm_log_slot(250), -1);
}

TEST_F(AlarmTest, OverwritingTheOnlyEntryOfAnActivePointClearsItsStatus) {
  Db_putval(2, alms_io_comm_error, 1, 1);
  Alarm_post(69, 1, 1, 0, 1);   // slot 0: active
  EXPECT_EQ(Db_getval(alms_io_comm_error_stat, 1, 1), 1);
  for (int i = 0; i < 250; i++) {
    Alarm_post(ALARM_TEST, 0, 0, 0, 1);
    Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  }
  EXPECT_EQ(Log(alog_lookup, 0), 72);
  EXPECT_EQ(Db_getval(alms_io_comm_error_stat, 1, 1), 0);
}

TEST_F(AlarmTest, ReturnWithActionTwelveAcknowledgesAndResets) {
  Db_putval(12, alms_test_alarm_action);
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  EXPECT_EQ(Log(alog_action, 0), 12);
  Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  EXPECT_EQ(Log(alog_acknowledge, 0), 0x6301);
  EXPECT_NE(Log(alog_secs_man_cleared, 0), 0);
  // An entry acknowledged before keeps its word.
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  Alarm_acknowledge_slot(1, 0x0203);
  Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  EXPECT_EQ(Log(alog_acknowledge, 1), 0x0203);
}

TEST_F(AlarmTest, AcknowledgeStampsTimeAndRefusesFfff) {
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  Alarm_acknowledge_slot(0, 0xffff);
  EXPECT_EQ(Log(alog_acknowledge, 0), 0);
  Alarm_acknowledge_slot(0, 0x0105);
  EXPECT_EQ(Log(alog_acknowledge, 0), 0x0105);
  EXPECT_NE(Log(alog_secs_acked, 0), 0);
}

TEST_F(AlarmTest, ResetKindOneEmptiesLogAndStatus) {
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  Alarm_reset_system(1);
  EXPECT_EQ(Db_getval(alog_count), 0);
  EXPECT_EQ(Db_getval(alog_cursor), 0);
  EXPECT_EQ(Db_getval(alms_test_alarm_stat), 0);
  EXPECT_EQ(Log(alog_status, 0), 0);
}

TEST_F(AlarmTest, ClearingLogsFromOutsideNeedsSupervisor) {
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  Xml_session_word = 0x0301;   // Refrig All
  EXPECT_EQ(Alarm_global_command(1, 0, 1), -1);
  EXPECT_EQ(Db_getval(alog_count), 1);
  Xml_session_word = 0;
  EXPECT_EQ(Alarm_global_command(20, 0, 1), -1);
  Xml_session_word = 0x0101;   // Supervisor
  EXPECT_EQ(Alarm_global_command(1, 0, 1), 0);
  EXPECT_EQ(Db_getval(alog_count), 0);
  Xml_session_word = 0;
}

// A global alarm command runs once on this controller: through the command record's write action.
TEST_F(AlarmTest, GlobalClearCommandRunsOnce) {
  Db_putval(0, acfg_logger);   // logger records go to this controller's own alarm task
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  while (task_queue_len > 0) Run_pending_task();
  const int32_t before = Msg_stats_mem.task_msgs[ALRM - 200][0];
  Send_alarm_glcmd_20(0);
  while (task_queue_len > 0) Run_pending_task();
  EXPECT_EQ(Log(alog_status, 0), 0);
  EXPECT_EQ(Db_getval(alms_test_alarm_stat), 2);   // returned to normal
  EXPECT_EQ(Msg_stats_mem.task_msgs[ALRM - 200][0] - before, 1);   // one logger record of the clear
}

// The I/O start-up clears every node communication alarm whatever its indexes, without a
// database error for the indexes a plain post would need.
TEST_F(AlarmTest, ClearingNodeStatusesClearsTheCommunicationAlarms) {
  Db_putval(2, alms_io_comm_error, 2, 5);   // node type 1 at address 5 reports at level "Normal"
  Alarm_post(69, 2, 5, 0, 1);
  while (task_queue_len > 0) Run_pending_task();
  ASSERT_EQ(Log(alog_lookup, 0), 69);
  ASSERT_EQ(Log(alog_status, 0), 1);
  static std::string diag;
  diag.clear();
  Port_set_diag_sink([](const char* t) { diag += t; });
  Clear_node_statuses();
  while (task_queue_len > 0) Run_pending_task();
  Port_set_diag_sink(nullptr);
  EXPECT_EQ(Log(alog_status, 0), 0);
  EXPECT_EQ(diag.find("ERROR("), std::string::npos) << diag;
}

TEST_F(AlarmTest, LoggerRecordForms) {
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  uint8_t rec[125];
  EXPECT_EQ(Alarm_logger_record(rec, 0, 0), 125);
  EXPECT_EQ(rec[1], 72);
  EXPECT_EQ(rec[3], 1);
  Alarm_acknowledge_slot(0, 0x0102);
  EXPECT_EQ(Alarm_logger_record(rec, 0, 0), 9);
  EXPECT_EQ(rec[7], 1);
  EXPECT_EQ(rec[8], 2);
  Alarm_post(ALARM_TEST, 0, 0, 0, 0);
  EXPECT_EQ(Alarm_logger_record(rec, 0, 0), 7);
  // The own unit keeps the network log: the raise stored a 125-byte record.
  EXPECT_EQ(Db_getval(alog_network_count), 1);
}

// Relay commands, remote acknowledgements and logger records from the other units of the site are
// taken in; the source of the last task message is recorded while buffer statistics are on.
TEST_F(AlarmTest, NetworkMessagesFromOtherUnitsAreTakenIn) {
  Msg_db_started = true;
  Db_putval(1, syst_bufstats_enable_pc);
  auto send = [](int fc, int unit, const uint8_t* data, int length) {
    Task_msg* m = nullptr;
    ASSERT_EQ(Get_buffer(0, &m), 1);
    Fill_task_msg(m, uint16_t(fc), uint16_t((unit << 8) | ALRM), ALRM, 0, 0, 2, 2, data, uint16_t(length));
    ajsend(ALRM, 2, &m);
  };
  const uint8_t relay[3] = {1, 1, 0};
  send(769, 5, relay, 3);
  EXPECT_EQ(Db_getval(alog_unit_has_alarm, 6, 1), 1);
  EXPECT_EQ(Db_getval(acfg_last_msg_from), (5 << 8) | ALRM);
  send(769, 12, relay, 3);   // no such unit: refused
  EXPECT_EQ(Db_getval(acfg_last_msg_from), (12 << 8) | ALRM);
  EXPECT_EQ(Db_getval(alog_unit_has_alarm, 6, 1), 1);
  // A remote acknowledgement of the test alarm from unit 3.
  Alarm_post(ALARM_TEST, 0, 0, 0, 1);
  const uint8_t ack[7] = {ALARM_TEST, 0, 0, 0, 0, 0x01, 0x05};
  send(802, 3, ack, 7);
  EXPECT_EQ(Log(alog_acknowledge, 0), 0x0105);
  // A logger record of unit 4 joins the network log.
  const int before = Db_getval(alog_network_count);
  uint8_t record[125] = {};
  record[1] = ALARM_TEST;
  send(805, 4, record, 125);
  EXPECT_EQ(Db_getval(alog_network_count), before + 1);
  Db_putval(0, syst_bufstats_enable_pc);
  Msg_db_started = false;
}

// A status message of the network log changes the status byte of the rows with its key (bytes
// 0..2 and 4..6) and nothing else; the alarm warning ends once no row is active and unacknowledged.
TEST_F(AlarmTest, NetworkStatusChangesOnlyTheRowsOfItsKey) {
  auto send = [](const uint8_t* data, int length) {
    Task_msg* m = nullptr;
    ASSERT_EQ(Get_buffer(0, &m), 1);
    Fill_task_msg(m, 805, uint16_t((4 << 8) | ALRM), ALRM, 0, 0, 2, 2, data, uint16_t(length));
    ajsend(ALRM, 2, &m);
  };
  const int first = Db_getval(alog_network_count);
  // Rows: key A twice, key B (A with byte 5 changed) once; each active and unacknowledged.
  const uint8_t key_a[7] = {4, ALARM_TEST, 0, 1, 7, 8, 9};
  for (int r = 0; r < 3; r++) {
    uint8_t record[125] = {};
    std::memcpy(record, key_a, 7);
    if (r == 2) record[5] = 99;
    record[60] = uint8_t(10 + r);
    send(record, 125);
  }
  ASSERT_EQ(Db_getval(alog_network_count), first + 3);
  Db_putval(1, alog_alarm_warning);
  auto status = [](int row) { return Db_getval(alog_network_data, row + 1, 4); };
  uint8_t ack_a[7];
  std::memcpy(ack_a, key_a, 7);
  ack_a[3] = 3;  // acknowledged
  send(ack_a, 7);
  EXPECT_EQ(status(first), 3);
  EXPECT_EQ(status(first + 1), 3);
  EXPECT_EQ(status(first + 2), 1);  // key B untouched
  EXPECT_EQ(Db_getval(alog_network_data, first + 2, 61), 11);  // the rest of a changed row stays
  EXPECT_EQ(Db_getval(alog_alarm_warning), 1);                  // B still active, unacknowledged
  uint8_t ack_b[7];
  std::memcpy(ack_b, ack_a, 7);
  ack_b[5] = 99;
  send(ack_b, 7);
  EXPECT_EQ(status(first + 2), 3);
  EXPECT_EQ(Db_getval(alog_alarm_warning), 0);
}

// The alarm state of a generic device's board point with the device's alarm lists: only an alarm
// of the selected section's list (or of the general list, for a device without sections) counts,
// and the device's first alarm outside the list answers 0.
TEST_F(AlarmTest, DeviceAlarmStateWithTheDescriptionsAlarmLists) {
  constexpr int node = 5, slot = 1;
  Device_slot& d = dev_slots[slot - 1];
  d.installed = 1;
  Db_putval(slot, octl_generic_file_idx, BPINDEX, node);   // the slot loads: its description is installed
  d.sp.fex_case_alm_count[1] = 1;
  d.sp.fex_case_alm_list[1][0] = 301;   // section 1 (fields 22 and 26)
  d.fex_alm_count = 2;
  d.fex_alm_list[0] = 600;              // above 500: passed over
  d.fex_alm_list[1] = 302;
  Db_putval(301, octl_generic_alarm_list, node, 1);
  Db_putval(302, octl_generic_alarm_list, node, 2);
  // One active entry of the device: its alarm at position 2 of the node's table (302).
  Db_putval(206, alog_lookup, 1);
  Db_putval(26, alog_class, 1);
  Db_putval(1, alog_status, 1);
  Db_putval(node, alog_arg1, 1);
  Db_putval(2, alog_arg2, 1);
  Db_putval(1000, alog_secs_tripped, 1);
  Bdpt bp{};
  bp.kind = 16;
  bp.bpidx = node;
  EXPECT_EQ(Bdpt_device_status(&bp, 22, 0), 1);        // without lists every device alarm counts
  Db_putval(1, octl_generic_category, slot, 1);        // the device lists its alarms per section
  EXPECT_EQ(Bdpt_device_status(&bp, 22, 1), 0);        // 302 is not in section 1's list
  Db_putval(1, alog_arg2, 1);
  EXPECT_EQ(Bdpt_device_status(&bp, 22, 1), 1);        // 301 is
  Db_putval(0x0101, alog_acknowledge, 1);
  EXPECT_EQ(Bdpt_device_status(&bp, 26, 1), 5);
  Db_putval(0, octl_generic_category, slot, 1);        // no sections: the general list
  EXPECT_EQ(Bdpt_device_status(&bp, 22, 1), 0);
  Db_putval(2, alog_arg2, 1);
  EXPECT_EQ(Bdpt_device_status(&bp, 22, 1), 5);
  d.installed = 0;
  EXPECT_EQ(Bdpt_device_status(&bp, 22, 1), 0);        // a field needs an installed description
  std::memset(&d, 0, sizeof d);
}

// A meter counts as in alarm while the communication alarm of its node is active.
TEST_F(AlarmTest, MeterWithANodeCommunicationAlarm) {
  ASSERT_EQ(Db_putval(BP_ALLOCATE, emon_addr, 3), AOK);
  Bdpt bp;
  ASSERT_EQ(Db_get_bdpt(&bp, emon_addr, 3), AOK);
  ASSERT_EQ(Db_putval(12, Bp_kind[6].pnum[0], BPINDEX, int(bp.bpidx)), AOK);   // node address 12
  EXPECT_EQ(Alarm_find_emon(3), 0);
  Db_putval(2, alms_io_comm_error, 7, 12);   // node type 7 (energy monitors), address 12
  Alarm_post(69, 7, 12, 0, 1);
  while (task_queue_len > 0) Run_pending_task();
  EXPECT_EQ(Alarm_find_emon(3), 1);
  EXPECT_EQ(Alarm_find_emon(4), 0);
  Alarm_post(69, 7, 12, 0, 0);
  while (task_queue_len > 0) Run_pending_task();
  EXPECT_EQ(Alarm_find_emon(3), 0);
}

// The point state follows every change of the log and of the configuration slots between two
// questions: entries located by kind (a node alarm), by address (any kind) and by their
// configuration slot, acknowledged, reset, re-pointed and overwritten.
TEST_F(AlarmTest, PointStateFollowsEveryChangeOfTheLog) {
  auto entry = [](int e, int alarm, int a1, int a2) {
    Db_putval(alarm, alog_lookup, e);
    Db_putval(a1, alog_arg1, e);
    Db_putval(a2, alog_arg2, e);
    Db_putval(0, alog_config_index, e);
    Db_putval(1, alog_status, e);
    Db_putval(1000 + e, alog_secs_tripped, e);
  };
  entry(1, 39, 0, 0);    // configured alarm of slot 0: analog point 7
  Db_putval(2, acfg_node_type, 1);
  Db_putval(7, acfg_bpindex, 1);
  entry(2, 69, 17, 5);   // communication alarm of node address 5 (kind 16)
  entry(3, 166, 9, 2);   // board at address 9, module 2, whatever its kind
  auto point = [](int kind, int bpidx, int addr, int module) {
    Bdpt bp{};
    bp.kind = uint8_t(kind);
    bp.bpidx = uint8_t(bpidx);
    bp.addr = uint8_t(addr);
    bp.module = uint8_t(module);
    return Bdpt_device_ok(&bp);
  };
  const auto analog7 = [&] { return point(2, 7, 1, 1); };
  const auto analog8 = [&] { return point(2, 8, 1, 1); };
  const auto node5 = [&] { return point(16, 3, 5, 0); };
  const auto board9 = [&] { return point(3, 4, 9, 2); };
  struct Step {
    std::function<void()> change;
    int analog7, analog8, node5, board9;
  } steps[] = {
      {[] {}, 1, 0, 1, 1},
      {[] { Db_putval(0x0101, alog_acknowledge, 1); }, 5, 0, 1, 1},
      {[] { Db_putval(0, alog_status, 1); Db_putval(2000, alog_secs_man_cleared, 1); }, 0, 0, 1, 1},
      {[] { Db_putval(1, alog_status, 1); Db_putval(0, alog_secs_man_cleared, 1); }, 5, 0, 1, 1},
      {[] { Db_putval(8, acfg_bpindex, 1); }, 0, 5, 1, 1},            // the slot now names point 8
      {[] { Db_putval(71, alog_lookup, 2); Db_putval(8, alog_arg1, 2); }, 0, 5, 0, 1},  // entry 2 re-used
      {[] { Db_putval(0, alog_secs_tripped, 3); }, 0, 5, 0, 0},       // entry 3 never written
      {[] { Db_putval(17, alog_arg1, 1); Db_putval(69, alog_lookup, 1); Db_putval(5, alog_arg2, 1); }, 0, 1, 5, 0},  // entry 1 re-used
  };
  int n = 0;
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(analog7(), s.analog7) << "step " << n;
    EXPECT_EQ(analog8(), s.analog8) << "step " << n;
    EXPECT_EQ(node5(), s.node5) << "step " << n;
    EXPECT_EQ(board9(), s.board9) << "step " << n;
    ++n;
  }
}

// The log walks read fields in place: each read answers what the database's own read answers
// (value, default on a failure, and the result code), for fields of one and two dimensions, a
// stored-in-tenths field, a count without dimensions, and indexes outside the dimensions.
TEST_F(AlarmTest, InPlaceReadsAnswerAsTheDatabaseRead) {
  Db_putval(7, alog_status, 250);
  Db_putval(0x6301, alog_acknowledge, 3);
  Db_putfval(12.6, alog_trip_value, 4);
  Db_putval(2, alog_dial_flags, 5, 8);
  Db_putval(1, acfg_action_sel, 21, 8);
  Db_putval(9, alog_count);
  struct Read {
    int pnum, a, b;
  };
  for (const Read r : {Read{alog_status, 250, 0}, Read{alog_status, 1, 0}, Read{alog_status, 0, 0},
                       Read{alog_status, 251, 0}, Read{alog_acknowledge, 3, 0}, Read{alog_trip_value, 4, 0},
                       Read{alog_dial_flags, 5, 8}, Read{alog_dial_flags, 5, 9}, Read{alog_dial_flags, 251, 1},
                       Read{acfg_action_sel, 21, 8}, Read{acfg_action_sel, 22, 1}, Read{alog_count, 0, 0}}) {
    const int dims = Db_text(11, r.pnum);
    const int32_t want = dims == 0 ? Db_getval(r.pnum) : dims == 1 ? Db_getval(r.pnum, r.a) : Db_getval(r.pnum, r.a, r.b);
    const int want_status = Db_last_status;
    Db_last_status = -12345;
    EXPECT_EQ(Alarm_get_at(r.pnum, r.a, r.b), want) << r.pnum << " " << r.a << " " << r.b;
    EXPECT_EQ(Db_last_status, want_status) << r.pnum << " " << r.a << " " << r.b;
    EXPECT_EQ(Alarm_parm_get(r.pnum, r.a, r.b, 0, -1), want_status == AOK ? want : -1);
  }
}
