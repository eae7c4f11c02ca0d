// alarm_summary and alarm_detail over a small alarm log, and the walk through the ring.
#include "alarms/ALARMS.h"
#include "alarms/ALRM-PRIV.h"
#include "xml_fixture.h"

namespace {
class XmlAlarm : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Clock_rec rec{0, 30, 10, 12, 12, 26, 6, 20};
    t0_ = Clock_to_secs(&rec);
  }
  // Entry e (0-based) with reference ref, tripped at t; state by flags.
  void entry(int e, int ref, uint32_t t, bool active, bool acked, bool back, bool man) {
    Db_putval(ref, web_alog_ref_num, e + 1);
    Db_putval(int32_t(t), alog_secs_tripped, e + 1);
    Db_putval(active ? 1 : 0, alog_status, e + 1);
    Db_putval(acked ? 257 : 0, alog_acknowledge, e + 1);
    Db_putval(acked ? int32_t(t + 60) : 0, alog_secs_acked, e + 1);
    Db_putval(back ? int32_t(t + 120) : 0, alog_secs_cleared, e + 1);
    Db_putval(man ? int32_t(t + 180) : 0, alog_secs_man_cleared, e + 1);
  }
  void three_entries() {
    entry(0, 1, t0_, true, false, false, false);           // unacknowledged
    entry(1, 2, t0_ + 3600, true, true, false, false);     // acknowledged, still active
    entry(2, 3, t0_ + 7200, false, true, true, true);      // cleared
    Db_putval(3, alog_count);
    Db_putval(3, alog_cursor);
  }
  uint32_t t0_ = 0;
};

TEST_F(XmlAlarm, SummaryOfThreeEntries) {
  three_entries();
  EXPECT_EQ(Reply_body("<cmd action=\"alarm_summary\"/>"),
            Decl + "<resp action=\"alarm_summary\" error=\"0\"><total>3</total><active><ref>1</ref>"
                   "<unacknowledged>1</unacknowledged><total_active>1</total_active></active><acked><ref>2</ref>"
                   "<total_acked>1</total_acked></acked><cleared><ref>3</ref><total_cleared>1</total_cleared>"
                   "</cleared><oldest><time>10:30AM 12/12/26</time><ref>1</ref></oldest><newest>"
                   "<time>12:30PM 12/12/26</time><ref>3</ref></newest></resp>");
}

TEST_F(XmlAlarm, SummaryOfTodayOnly) {
  three_entries();
  // Today began at 11:00 (the clock stands at 13:30): entries 1 and 2 count.
  Db_putval(int32_t(t0_ + 9000), syst_current_tot_sec);
  Db_putval(2 * 3600, syst_current_day_sec);
  std::string b = Reply_body("<cmd action=\"alarm_summary\" day=\"1\"/>");
  EXPECT_NE(b.find("<total>2</total><active><unacknowledged>0</unacknowledged>"), std::string::npos) << b;
  EXPECT_NE(b.find("<oldest><time>11:30AM 12/12/26</time><ref>2</ref></oldest>"), std::string::npos) << b;
  // Two days count yesterday's too.
  b = Reply_body("<cmd action=\"alarm_summary\" day=\"2\"/>");
  EXPECT_NE(b.find("<total>3</total>"), std::string::npos) << b;
  // Counts of days reaching before anything the log can hold take every entry.
  for (const char* days : {"2147483648", "99999999999999999999", "4000000000"}) {
    b = Reply_body(std::string("<cmd action=\"alarm_summary\" day=\"") + days + "\"/>");
    EXPECT_NE(b.find("<total>3</total>"), std::string::npos) << days << "\n" << b;
  }
}

TEST_F(XmlAlarm, EmptyLog) {
  std::string b = Reply_body("<cmd action=\"alarm_summary\"/>");
  EXPECT_NE(b.find("<total>0</total><active><unacknowledged>0</unacknowledged><total_active>0</total_active>"
                   "</active><acked><total_acked>0</total_acked></acked><cleared><total_cleared>0</total_cleared>"
                   "</cleared><oldest><time>"),
            std::string::npos)
      << b;
  EXPECT_EQ(Reply_body("<cmd action=\"alarm_detail\" newest=\"1\"/>"),
            Decl + "<resp error=\"12\">Error in Finding Alarm Ref. Number</resp>");
}

TEST_F(XmlAlarm, DetailChoosesTheEntry) {
  three_entries();
  struct Case {
    const char* attrs;
    const char* ref;  // the reference answered, nullptr for error 12
  } cases[] = {
      {"newest=\"1\"", "3"},
      {"oldest=\"1\"", "1"},
      {"newest=\"1\" only=\"active\"", "2"},
      {"newest=\"1\" only=\"unacked\"", "1"},
      {"oldest=\"1\" only=\"acked\"", "2"},
      {"newest=\"1\" only=\"cleared\"", "3"},
      {"current=\"2\"", "2"},
      {"before=\"3\"", "2"},
      {"after=\"1\"", "2"},
      {"before=\"9\"", "3"},  // beyond the newest: starts at the newest itself
      {"current=\"7\"", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    std::string b = Reply_body(std::string("<cmd action=\"alarm_detail\" ") + c.attrs + "/>");
    if (c.ref) EXPECT_NE(b.find(std::string("error=\"0\"><ref>") + c.ref + "</ref>"), std::string::npos) << c.attrs << b;
    else EXPECT_EQ(b, Decl + "<resp error=\"12\">Error in Finding Alarm Ref. Number</resp>") << c.attrs;
  }
}

TEST_F(XmlAlarm, DetailOfSeveralAlarms) {
  three_entries();
  std::string b = Reply_body("<cmd action=\"alarm_detail\" count=\"3\"><alarm current=\"1\" expanded=\"4\"/>"
                          "<alarm current=\"8\" expanded=\"4\"/><alarm current=\"3\" expanded=\"4\"/></cmd>");
  EXPECT_EQ(b, Decl + "<resp action=\"alarm_detail\" count=\"3\" error=\"0\"><alarm current=\"1\" expanded=\"4\">"
                      "<name>Low case temp</name></alarm><alarm current=\"8\" expanded=\"4\"></alarm><alarm "
                      "current=\"3\" expanded=\"4\"><name>Low case temp</name></alarm></resp>");
  EXPECT_EQ(Reply_body("<cmd action=\"alarm_detail\" count=\"26\"><alarm current=\"1\"/></cmd>"),
            Decl + "<resp error=\"7\">Error in Memory Overflow</resp>");
}

TEST_F(XmlAlarm, DetailFieldsOfAnAcknowledgedEntry) {
  three_entries();
  std::string b = Reply_body("<cmd action=\"alarm_detail\" current=\"3\" expanded=\"3\" compress=\"0\"/>");
  for (const char* part : {"<status>Cleared</status>", "<ack>257</ack>", "<acknowledgement>Yes (1-1)  12/12/26 12:31PM",
                           "<occurDate>12/12/26</occurDate><occurTime>12:30PM</occurTime>",
                           "<clearDate>12/12/26</clearDate><clearTime>12:33PM</clearTime>", "<acked_state>1</acked_state>",
                           "<cleared_state>1</cleared_state>", "<ackUserAcct>1-1</ackUserAcct>",
                           "<listed_as>3</listed_as>", "<name>Low case temp</name>", "<action>Disabled</action>",
                           "<routing name=\"Phone 1\" status=\"Not Sent\"></routing>",
                           "<routing name=\"Printer\" status=\"Not Sent\"></routing></resp>"})
    EXPECT_NE(b.find(part), std::string::npos) << part << "\n" << b;
}

TEST_F(XmlAlarm, RingWalks) {
  EXPECT_EQ(Alarm_log_step(5, 0, 1), -1);  // empty log: every filtered walk fails
  EXPECT_EQ(Alarm_log_step(5, 4, 3), 4);   // filter 4 still gives the neighbour
  EXPECT_EQ(Alarm_log_step(0, 4, 3), 249);
  EXPECT_EQ(Alarm_log_step(249, 4, 4), 0);
  EXPECT_EQ(Alarm_log_step(-1, 4, 1), -1);
  Db_putval(250, alog_count);
  Db_putval(5, alog_cursor);
  EXPECT_EQ(Alarm_log_newest(), 4);
  EXPECT_EQ(Alarm_log_oldest(), 5);  // wrapped: the oldest stands at the cursor
  Db_putval(1, alog_status, 249 + 1);
  EXPECT_EQ(Alarm_log_step(0, 0, 3), 249);  // backwards from 0 continues at 249
  EXPECT_EQ(Alarm_find_ref(77, 0, 0, 4, 0), -1);
  EXPECT_EQ(Alarm_state_code("any"), 4);
  EXPECT_EQ(Alarm_state_code("unacked"), 3);
}
}  // namespace

namespace {
TEST_F(XmlAlarm, AcknowledgeOnceOnly) {
  three_entries();
  Xml_root* r = Xml_new_root("resp");
  ASSERT_TRUE(Xml_alarm_ack_reply(Xml_of(r), 0, 513));
  EXPECT_EQ(Db_getval(alog_acknowledge, 1), 513);
  ASSERT_TRUE(Xml_alarm_ack_reply(Xml_of(r), 0, 258));
  EXPECT_EQ(Db_getval(alog_acknowledge, 1), 513);  // nothing written the second time
  char* t = Xml_to_string(Xml_of(r));
  EXPECT_NE(std::string(t).find("<resp><alarm ref=\"1\">success</alarm><alarm ref=\"1\">acknowledged</alarm></resp>"),
            std::string::npos)
      << t;
  Xml_free(t);
  Xml_free_tree(r);
}

TEST_F(XmlAlarm, AcknowledgeGivesUpWithoutABuffer) {
  three_entries();
  this_uconn = 1;
  Db_putval(7, syst_auth_level, 1);
  EXPECT_EQ(Alarm_ack_entry(0, false), 0);  // nobody logged in at this connection
  Db_putval(0, syst_auth_level, 1);
  // No buffer to be had: the acknowledge waits a bounded time, changes nothing and fails.
  static int tries;
  tries = 0;
  Alarm_ack_get_buffer = [](int, Task_msg** out) {
    tries++;
    *out = nullptr;
    return 0;
  };
  uint64_t before = Port_now_ms();
  EXPECT_EQ(Alarm_ack_entry(0, false), -1);
  Alarm_ack_get_buffer = Get_buffer;
  EXPECT_EQ(tries, Alarm_ack_buffer_tries);
  EXPECT_LE(Port_now_ms() - before, uint64_t(Alarm_ack_buffer_tries) * 500);
  EXPECT_EQ(Db_getval(alog_acknowledge, 1), 0);
  // With a buffer the entry is acknowledged by the connection's user.
  Db_putval(2, syst_auth_cs_user);
  EXPECT_EQ(Alarm_ack_entry(0, false), 1);
  EXPECT_EQ(Db_getval(alog_acknowledge, 1), 2 * 256 + 257);
}

// The acknowledge tells the logger unit by the key its record of the entry carries: the unit, the
// alarm number low byte first and the three arguments, with the record's state mask and the
// acknowledged bit, so that the logger finds its row (the entry has returned to normal, whose bit
// stays).
TEST_F(XmlAlarm, AcknowledgeCarriesTheKeyOfTheLoggersRecord) {
  three_entries();
  entry(0, 1, t0_, true, false, true, false);
  Db_putval(72, alog_lookup, 1);
  Db_putval(3, alog_arg1, 1), Db_putval(4, alog_arg2, 1), Db_putval(5, alog_arg3, 1);
  this_uconn = 1;
  Db_putval(0, syst_auth_level, 1);
  const int queued = task_queue_len;
  ASSERT_EQ(Alarm_ack_entry(0, false), 1);
  const Task_msg* m = nullptr;
  for (int i = queued; i < task_queue_len; i++)
    if (task_queue[i].msg->function_code == 805) m = task_queue[i].msg;
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->length, 9);
  uint8_t rec[125];
  ASSERT_EQ(Alarm_logger_record(rec, 0, 0), 9);  // the record the logger is sent of the entry now
  for (int i = 0; i < 7; i++) EXPECT_EQ(m->data[i], rec[i]) << "byte " << i;
  EXPECT_EQ(m->data[1], 72);
  EXPECT_EQ(m->data[2], 0);
  EXPECT_EQ(m->data[3], 1 | 2 | 8);
}
}  // namespace

namespace {
std::string notices;
void capture(const char* t) { notices += t; }

TEST_F(XmlAlarm, ClearOnceWithTheOriginInTheNotice) {
  three_entries();
  notices.clear();
  Port_set_diag_sink(capture);
  Xml_root* r = Xml_new_root("resp");
  ASSERT_TRUE(Xml_alarm_clear_reply(Xml_of(r), 2, 1));  // cleared by an operator already
  EXPECT_EQ(notices.find("Alarm cleared"), std::string::npos);
  Xml_client_kind = 1;
  ASSERT_TRUE(Xml_alarm_clear_reply(Xml_of(r), 1, 1));
  Xml_client_kind = 0;
  Port_set_diag_sink(nullptr);
  char* t = Xml_to_string(Xml_of(r));
  EXPECT_NE(std::string(t).find("<resp><alarm ref=\"3\">cleared</alarm><alarm ref=\"2\">success</alarm></resp>"),
            std::string::npos)
      << t;
  Xml_free(t);
  Xml_free_tree(r);
  EXPECT_NE(notices.find("Alarm cleared(via Veri Dodedaz)"), std::string::npos) << notices;
  EXPECT_EQ(Db_getval(syst_connect_origin, 1), 0);  // put back after the notice
}
}  // namespace

namespace {
TEST_F(XmlAlarm, RecordOfASystemStatusAlarm) {
  three_entries();
  Db_putval(72, alog_lookup, 2);
  Db_putval(1, alog_status, 2);
  Db_putval(3, alms_test_alarm);
  Db_putval(5, alms_test_alarm_action);
  this_unit_addr = 4;
  Alarm_detail_record r;
  Fill_alarm_record(1, &r);
  EXPECT_STREQ(r.name, "Test Alarm");
  EXPECT_EQ(r.class_id, 12);
  EXPECT_EQ(r.nodetype, 0xFF);
  EXPECT_STREQ(r.addr, "4");
  EXPECT_STREQ(r.class_text, "System Alarms");
  EXPECT_STREQ(r.action, "Severe");
  EXPECT_EQ(r.action_number, 5);
  EXPECT_STREQ(r.value, "Trip");
  EXPECT_STREQ(r.value_number, "1");
  EXPECT_STREQ(r.status, "Active");
  EXPECT_EQ(r.listed_as, 2);
}
}  // namespace
