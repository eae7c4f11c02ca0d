// Clearing and acknowledging alarm-log entries over XML: each entry a request clears leaves one
// audit record, under the requesting user and not the panel's, and a reference number beyond the
// range of a reference finds no entry.
#include <string>
#include <vector>

#include "Database/AUDIT.h"
#include "alarms/ALARMS.h"
#include "kernel/KERN-PHRASE.h"
#include "xtree_golden.h"

namespace {
class XcmdAlarmClear : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_clear(1, nullptr);
    Load_phrases();
    for (int l = 1; l <= 15; l++) Db_putval(l == 1, audt_lang_enabl, l);
    Db_putval(1, audt_next_bnum);
    // Row 1 "Supervisor": account 50 at position 1, code 1234 (access word 1-01).
    Db_putval(1234, syst_auth_codes, 1);
    Db_putval(50, syst_acct_codes, 1, 1);
    // Someone else is logged on at the panel, from the keypad: level row 2, account 7.
    Db_raw_put(Db_pidx(syst_auth_acct_level), 0, 3 * 256 + 7);
    Db_putval(1, syst_connect_origin, 1);
  }
  // Entry e (0-based) with reference ref: the test alarm, acknowledged by the panel's user, in the
  // state given.
  static void Entry(int e, int ref, bool back, bool removed) {
    const int32_t t = 1800000000 + ref * 60;
    Db_putval(ref, web_alog_ref_num, e + 1);
    Db_putval(72, alog_lookup, e + 1);
    Db_putval(t, alog_secs_tripped, e + 1);
    Db_putval(back ? 0 : 1, alog_status, e + 1);
    Db_putval(3 * 256 + 7, alog_acknowledge, e + 1);
    Db_putval(t + 10, alog_secs_acked, e + 1);
    Db_putval(back ? t + 20 : 0, alog_secs_cleared, e + 1);
    Db_putval(removed ? t + 30 : 0, alog_secs_man_cleared, e + 1);
  }
  static void Entries(int n) {
    Db_putval(n, alog_count);
    Db_putval(n, alog_cursor);
  }
  // Header blocks of the audit trail, newest first.
  static std::vector<int> Records() {
    std::vector<int> out;
    for (int n = Audit_newest(); n && out.size() < 100; n = Audit_prev(n)) out.push_back(n);
    return out;
  }
  static std::string Text_of(int header) {
    std::string t;
    for (int b = header + 1; b <= AUDIT_BLOCK_COUNT; b++) {
      const uint8_t* p = Audit_block(b);
      if (p[0] == 0) break;
      t.append(reinterpret_cast<const char*>(p), AUDIT_BLOCK_BYTES);
    }
    while (!t.empty() && t.back() == 0) t.pop_back();
    return t;
  }
  static std::string Cmd(const std::string& action, const std::string& ref) {
    return Tree_reply(Tree_request(action, "acct=\"50\" auth=\"1234\" ref=\"" + ref + "\""));
  }
};

// One record per entry cleared, by the requesting user from the network: "Alarm cleared" with the
// request's origin, then the entry's line; an entry removed already leaves none.
TEST_F(XcmdAlarmClear, EachEntryClearedLeavesOneRecordOfTheRequestingUser) {
  struct Case {
    const char* ref;
    const char* reply;
    size_t records;
  } cases[] = {
      {"2", "<resp action=\"clear_alarms\" ref=\"2\" error=\"0\"><alarm ref=\"2\">success</alarm></resp>", 1},
      {"all",
       "<resp action=\"clear_alarms\" ref=\"all\" error=\"0\"><alarm ref=\"1\">success</alarm>"
       "<alarm ref=\"2\">success</alarm></resp>",
       2},
      {"3", "<resp action=\"clear_alarms\" ref=\"3\" error=\"0\"><alarm ref=\"3\">cleared</alarm></resp>", 0},
  };
  for (const Case& c : cases) {
    // 1 and 2 back to normal and acknowledged, 3 removed by a user already.
    Entry(0, 1, true, false);
    Entry(1, 2, true, false);
    Entry(2, 3, true, true);
    Entries(3);
    const std::vector<int> before = Records();
    EXPECT_EQ(Cmd("clear_alarms", c.ref), c.reply) << c.ref;
    const std::vector<int> after = Records();
    ASSERT_EQ(after.size(), before.size() + c.records) << c.ref;
    for (size_t i = 0; i < c.records; i++) {
      const uint8_t* h = Audit_block(after[i]);
      // Header bytes 8 to 10: level and account of the XML user (1-01), origin 4 (network).
      EXPECT_EQ(h[8], 1) << c.ref;
      EXPECT_EQ(h[9], 1) << c.ref;
      EXPECT_EQ(h[10], ORIGIN_NETWORK) << c.ref;
      const std::string text = Text_of(after[i]);
      EXPECT_EQ(text.rfind("Alarm cleared(via Web/XML)\nTest Alarm ", 0), 0u) << c.ref << ": " << text;
    }
  }
}

// A reference that does not fit a reference number is no entry's: it is refused as an unknown
// reference and nothing is cleared, acknowledged or recorded (cut to 32 bits these would name 1).
TEST_F(XcmdAlarmClear, ReferenceBeyondTheRangeFindsNoEntry) {
  const char* refused = "<resp error=\"12\">Error in Finding Alarm Ref. Number</resp>";
  for (const char* action : {"clear_alarms", "write_alarm_ack"}) {
    for (const char* ref : {"4294967297", "-4294967295", "4294967296", "99999999999999999999"}) {
      // Entry 1 as each action would act on it: clearable, or not yet acknowledged.
      const bool ack = std::string(action) == "write_alarm_ack";
      Entry(0, 1, true, false);
      if (ack) Db_putval(0, alog_acknowledge, 1);
      Entries(1);
      const size_t records = Records().size();
      const int queued = task_queue_len;
      EXPECT_EQ(Cmd(action, ref), refused) << action << " " << ref;
      EXPECT_EQ(Records().size(), records) << action << " " << ref;
      EXPECT_EQ(task_queue_len, queued) << action << " " << ref;  // no clear or acknowledge sent
      EXPECT_EQ(Db_getval(alog_acknowledge, 1), ack ? 0 : 3 * 256 + 7) << action << " " << ref;
    }
    // The entry's own reference still finds it.
    EXPECT_NE(Cmd(action, "1").find("<alarm ref=\"1\">success</alarm>"), std::string::npos) << action;
  }
}
}  // namespace
