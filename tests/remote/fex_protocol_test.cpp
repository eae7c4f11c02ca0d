// The front-end protocol: the frame checks and reply header, identification and the check of
// authorization codes under the log-in limits, the clock, point values, setpoint writes and the
// refusal of every change without the rights the XML interface asks for the same change.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Database/AUDIT.h"
#include "Database/DB-IMAGE.h"
#include "Database/DB74-DEF.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-NOTICE.h"
#include "kernel/KERN-PHRASE.h"
#include "port/PORT-LINK.h"
#include "port/PORT-PROFILE.h"
#include "remote/FEX-INT.h"
#include "remote/REMOTE.h"
#include "remote_fixture.h"
#include "xml/XML.h"

namespace remote_test {
namespace {

constexpr uint16_t kRequester = 0x0500;   // node 5, task 0

struct Reply {
  std::vector<uint8_t> f;
  int total = 0;
  int node() const { return f[0]; }
  int length_field() const { return f[2] | f[3] << 8; }
  int code() const { return f[4] | f[5] << 8; }
  int len() const { return f[6] | f[7] << 8; }
  uint8_t at(int i) const { return f[8 + i]; }
  int be16(int i) const { return int16_t(at(i) << 8 | at(i + 1)); }
  std::string text() const { return std::string(reinterpret_cast<const char*>(f.data() + 8)); }
};

// The frame of sub-code `code` with the data (its data length field dlen, -1: the data's).
std::vector<uint8_t> Frame(int code, const std::vector<uint8_t>& data, int node = 0, int dlen = -1) {
  std::vector<uint8_t> in(8 + data.size());
  in[0] = uint8_t(node);
  in[1] = 0x5A;
  const int n = dlen < 0 ? int(data.size()) : dlen;
  in[2] = uint8_t(n + 8), in[3] = uint8_t((n + 8) >> 8);
  in[4] = uint8_t(code), in[5] = uint8_t(code >> 8);
  in[6] = uint8_t(n), in[7] = uint8_t(n >> 8);
  std::copy(data.begin(), data.end(), in.begin() + 8);
  return in;
}

// A frame of sub-code `code` with the data; `received` cuts the bytes handed over (-1: all).
Reply Call(int code, const std::vector<uint8_t>& data, int node = 0, int dlen = -1, int received = -1,
           uint16_t requester = kRequester) {
  const std::vector<uint8_t> in = Frame(code, data, node, dlen);
  Reply r;
  r.f.assign(528, 0xEE);
  r.total = Fex_dispatch(requester, in.data(), received < 0 ? int(in.size()) : received, r.f.data());
  return r;
}

std::vector<uint8_t> Text(const char* s) { return std::vector<uint8_t>(s, s + std::strlen(s)); }

class FexTest : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    Load_phrases();
    Login_reset_failures();
    Fex_reset_sessions();
    Xml_register_front_end_access();
    Db_putval(1, audt_next_bnum);
    // Supervisor 12345/7, Refrig All 22222/9, HVAC Set 33333/8.
    Db_putval(12345, syst_auth_codes, 1);
    Db_putval(7, syst_acct_codes, 1, 1);
    Db_putval(22222, syst_auth_codes, 3);
    Db_putval(9, syst_acct_codes, 3, 1);
    Db_putval(33333, syst_auth_codes, 6);
    Db_putval(8, syst_acct_codes, 6, 1);
  }
  // Proves a user for the requester with sub-code 9; answers the reply text.
  static std::string Prove(const char* codes, uint16_t requester = kRequester) {
    return Call(9, Text(codes), 0, -1, -1, requester).text();
  }
  // Allocates the point of a reference element, addresses it and puts it on line; answers its
  // 4-byte point address.
  static std::vector<uint8_t> Point(int holder, int a, int b, int c = 0) {
    EXPECT_EQ(AOK, c ? Db_putval(BP_ALLOCATE, holder, a, b, c) : Db_putval(BP_ALLOCATE, holder, a, b)) << holder;
    const int n = c ? Db_getval(holder, a, b, c) : Db_getval(holder, a, b);
    const int kind = Db_parm_def(holder)->bp_kind;
    EXPECT_EQ(AOK, Db_putval(300 + 1, Bp_kind[kind].pnum[0], BPINDEX, n));
    Bdpt bp;
    Bdpt_decode(&bp, kind, n);
    Db_putval(1, dbsy_node_status, kind + 1, bp.addr);
    uint8_t addr[4];
    Fex_point_address(addr, bp);
    return {addr, addr + 4};
  }
  static int Audit_user() {
    const uint8_t* b = Audit_block(Audit_newest());
    return b ? b[8] << 8 | b[9] : -1;
  }
};

TEST_F(FexTest, FrameChecksAndReplyHeader) {
  struct Case {
    const char* what;
    int code, node, dlen, received;
    int want_code, want_total;
  };
  const Case cases[] = {
      {"another node", 1, 7, 0, -1, 0, 8},
      {"shorter than the header", 1, 0, 0, 5, 0, 8},
      {"data length above 520", 21, 0, 521, 8 + 521, 0, 8},
      {"data length 520 accepted", 21, 0, 520, 8 + 520, 21, 8},
      {"data longer than received", 21, 0, 40, 8 + 10, 0, 8},
      {"sub-code 43", 43, 0, 0, -1, 0, 8},
      {"sub-code 0", 0, 0, 0, -1, 0, 8},
      {"unknown sub-code 12", 12, 0, 0, -1, 12, 8},
  };
  for (const Case& c : cases) {
    Diag().clear();
    std::vector<uint8_t> data(size_t(c.received > 8 ? c.received - 8 : 0), 0);
    const Reply r = Call(c.code, data, c.node, c.dlen, c.received);
    EXPECT_EQ(r.total, c.want_total) << c.what;
    EXPECT_EQ(r.code(), c.want_code) << c.what;
    EXPECT_EQ(r.len(), 0) << c.what;
    EXPECT_EQ(r.length_field(), r.len() + 8) << c.what;
    if (c.received < 0 || c.received >= 2) {
      EXPECT_EQ(r.f[1], 0x5A) << c.what;
    }
    const bool message = Diag().find("Db Interface received unknown FEX sub-code:12") != std::string::npos;
    EXPECT_EQ(message, c.code == 12) << c.what << Diag();
  }
}

TEST_F(FexTest, IdentGivesSixDigitVersionAndNames) {
  Hdr_put32(HDR_VERSION, 2244);
  Db_puts("Corner Store", syst_store_name);
  Db_puts("Main", syst_vqc74_name);
  const Reply r = Call(1, {});
  EXPECT_EQ(r.text(), "version<002244> store<Corner Store> unit<Main>");
  EXPECT_EQ(r.len(), int(r.text().size()) + 1);
}

TEST_F(FexTest, AuthCheckReportsUserAndIsLimitedLikeTheXmlLogIn) {
  struct Case {
    const char* codes;
    const char* want;
  };
  const Case cases[] = {
      {"00000007", "auth:0000"},   // code 0 never matches
      {"12345007", "auth:0101"},
      {"22222009", "auth:0301"},
      {"22222007", "auth:0000"},   // account of another level
      {"1234500", "auth:0000"},    // wrong length: no data
  };
  for (const Case& c : cases) {
    const Reply r = Call(9, Text(c.codes));
    if (std::strlen(c.codes) != 8) {
      EXPECT_EQ(r.len(), 0) << c.codes;
      continue;
    }
    EXPECT_EQ(r.text(), c.want) << c.codes;
    EXPECT_EQ(r.len(), 10) << c.codes;
  }
  // Guessing from one requester locks it out: afterwards even the right codes are refused, while
  // another requester still gets in.
  for (int i = 0; i < Login_fail_limit; i++) Prove("11111007", 0x0600);
  EXPECT_EQ(Prove("12345007", 0x0600), "auth:0000");
  EXPECT_EQ(Prove("12345007", 0x0700), "auth:0101");
}

TEST_F(FexTest, ClockReadForms) {
  Db_putval(1700000000, syst_current_tot_sec);
  Db_putval(14, syst_current_day);
  Db_putval(11, syst_current_month);
  Db_putval(2023, syst_current_year);
  Db_putval(2213, syst_current_time);
  Db_putval(1, syst_dst_active);
  Reply r = Call(39, {});
  ASSERT_EQ(r.len(), 5);
  EXPECT_EQ(uint32_t(r.at(0) << 24 | r.at(1) << 16 | r.at(2) << 8 | r.at(3)), 1700000000u);
  EXPECT_EQ(r.at(4), 1);
  r = Call(39, {0});
  ASSERT_EQ(r.len(), 6);
  EXPECT_EQ(std::vector<uint8_t>(r.f.begin() + 8, r.f.begin() + 14), (std::vector<uint8_t>{14, 11, 23, 22, 13, 1}));
}

TEST_F(FexTest, SetClockCenturyFollowsTheYearAndNeedsRights) {
  std::vector<Task_msg> to_clock;
  auto clock_entry = Set_task_entry(RTIM, [](Task_msg* m) {
    if (m->type == MSG_TASK && m->function_code == 790) Sent().push_back(*m);
    Release_buffer(m, Running_task_id());
    return 0;
  });
  // Without a proved user nothing is set.
  EXPECT_EQ(Call(40, {1, 6, 69, 12, 30, 0}).len(), 0);
  Run();
  EXPECT_TRUE(With_fc(790).empty());
  ASSERT_EQ(Prove("12345007"), "auth:0101");
  struct Case {
    uint8_t year;
    uint8_t century;
  };
  for (const Case c : {Case{69, 20}, Case{70, 19}}) {
    Sent().clear();
    const Reply r = Call(40, {1, 6, c.year, 12, 30, 0});
    EXPECT_EQ(r.len(), 6);
    Run();
    const auto msgs = With_fc(790);
    ASSERT_EQ(msgs.size(), 1u) << int(c.year);
    Clock_rec rec{};
    Clock_from_bytes(msgs[0].data, rec);
    EXPECT_EQ(rec.year, c.year);
    EXPECT_EQ(rec.century, c.century);
    EXPECT_EQ(rec.day, 1);
    EXPECT_EQ(rec.month, 6);
  }
  EXPECT_EQ(pending_system_time, 0u);
  // A date that is no clock value is refused rather than setting 1970.
  Sent().clear();
  EXPECT_EQ(Call(40, {31, 2, 24, 12, 0, 0}).len(), 0);
  EXPECT_EQ(Call(40, {0, 0, 0, 0}).len(), 0);
  Run();
  EXPECT_TRUE(With_fc(790).empty());
  Set_task_entry(RTIM, clock_entry);
}

// A setpoint frame of sub-code 26 for one item.
std::vector<uint8_t> Setpoint(int pnum, int i1, int i2, int i3, int16_t tenths, uint8_t auth, uint8_t acct) {
  return {0, 0, 0, auth, acct, uint8_t(pnum >> 8), uint8_t(pnum), uint8_t(i1), uint8_t(i2), uint8_t(i3),
          uint8_t(uint16_t(tenths) >> 8), uint8_t(tenths), 0};
}

TEST_F(FexTest, SetpointWriteNeedsTheRightsOfTheSameXmlChange) {
  Db_putfval(20.0, rfct_target_temp, 1, 1);
  struct Case {
    const char* what;
    const char* codes;   // proved first ("" none)
    uint8_t auth, acct;  // bytes of the request
    bool written;
  };
  const Case cases[] = {
      {"no proved user", "", 1, 1, false},
      {"HVAC Set may not change a case", "33333008", 6, 1, false},
      {"request bytes of another user", "22222009", 1, 1, false},
      {"Refrig All", "22222009", 3, 1, true},
      {"Supervisor", "12345007", 1, 1, true},
  };
  int16_t value = 250;
  for (const Case& c : cases) {
    Fex_reset_sessions();
    if (c.codes[0]) Prove(c.codes);
    Diag().clear();
    const double before = Db_getfval(rfct_target_temp, 1, 1);
    const Reply r = Call(26, Setpoint(rfct_target_temp, 1, 1, 0, value, c.auth, c.acct));
    ASSERT_EQ(r.len(), 13) << c.what;
    if (c.written) {
      EXPECT_EQ(r.at(12), 0) << c.what;
      EXPECT_NEAR(Db_getfval(rfct_target_temp, 1, 1), value / 10.0, 0.05) << c.what;
      EXPECT_EQ(Audit_user(), c.auth << 8 | c.acct) << c.what;
      EXPECT_NE(Diag().find("Notice 4053 (user"), std::string::npos) << c.what << Diag();
      value += 10;
    } else {
      EXPECT_EQ(r.at(12), 0xFF) << c.what;
      EXPECT_DOUBLE_EQ(Db_getfval(rfct_target_temp, 1, 1), before) << c.what;
      EXPECT_EQ(Diag().find("Notice"), std::string::npos) << c.what;
    }
  }
}

TEST_F(FexTest, SetpointValuesAndStages) {
  ASSERT_EQ(Prove("12345007"), "auth:0101");
  Db_putfval(20.0, rfct_target_temp, 1, 1);
  // The present value: refused, no notice.
  Diag().clear();
  Reply r = Call(26, Setpoint(rfct_target_temp, 1, 1, 0, 200, 1, 1));
  EXPECT_EQ(r.at(12), 0xFF);
  EXPECT_EQ(Diag().find("Notice"), std::string::npos);
  // A negative number keeps its tenths.
  r = Call(26, Setpoint(rfct_target_temp, 1, 1, 0, -5, 1, 1));
  EXPECT_EQ(r.at(12), 0);
  EXPECT_NEAR(Db_getfval(rfct_target_temp, 1, 1), -0.5, 0.02);
  // An HVAC stage target carries the other stages along at the first two stages' spacing.
  Db_putfval(50.0, hvcl_target, 1, 1);
  Db_putfval(54.0, hvcl_target, 1, 2);
  r = Call(26, Setpoint(hvcl_target, 1, 1, 0, 520, 1, 1));
  ASSERT_EQ(r.len(), 13);
  EXPECT_EQ(r.at(12), 0);
  const double want[6] = {52.0, 56.0, 60.0, 64.0, 68.0, 72.0};
  for (int n = 1; n <= 6; n++) EXPECT_NEAR(Db_getfval(hvcl_target, 1, n), want[n - 1], 0.02) << n;
  // Two items: target and range; a reference that is not handled answers 0xFF.
  std::vector<uint8_t> two = Setpoint(rfct_target_temp, 1, 1, 0, 150, 1, 1);
  for (uint8_t b : {uint8_t(rfct_temp_range >> 8), uint8_t(rfct_temp_range), uint8_t(1), uint8_t(1), uint8_t(0),
                    uint8_t(0), uint8_t(40)})
    two.push_back(b);
  r = Call(26, two);
  ASSERT_EQ(r.len(), 21);
  EXPECT_EQ(r.at(12), 0);
  EXPECT_EQ(r.at(20), 0);
  EXPECT_NEAR(Db_getfval(rfct_temp_range, 1, 1), 4.0, 0.02);
  r = Call(26, Setpoint(syst_auth_level, 0, 0, 0, 10, 1, 1));
  EXPECT_EQ(r.at(12), 0xFF);
  // Wrong lengths get no data.
  EXPECT_EQ(Call(26, std::vector<uint8_t>(12, 0)).len(), 0);
  EXPECT_EQ(Call(25, std::vector<uint8_t>(18, 0)).len(), 0);
}

TEST_F(FexTest, PointLimitsGiveValueMinimumAndMaximum) {
  Db_putfval(21.5, rfct_target_temp, 2, 3);
  std::vector<uint8_t> d = {0, 0, 0, uint8_t(rfct_target_temp >> 8), uint8_t(rfct_target_temp), 2, 3, 0};
  d.resize(14, 0);
  for (uint8_t b : {uint8_t(rfct_temp_range >> 8), uint8_t(rfct_temp_range), uint8_t(2), uint8_t(3), uint8_t(0)})
    d.push_back(b);
  const Reply r = Call(25, d);
  ASSERT_EQ(r.len(), 25);
  EXPECT_EQ(r.be16(8), 215);
  EXPECT_EQ(r.be16(10), Db_text(1, rfct_target_temp));
  EXPECT_EQ(r.be16(12), Db_text(2, rfct_target_temp));
  EXPECT_EQ(r.be16(21), Db_text(1, rfct_temp_range));
  EXPECT_EQ(r.be16(23), Db_text(2, rfct_temp_range));
}

TEST_F(FexTest, ValuesOfPointsByAddress) {
  const std::vector<uint8_t> sensor = Point(rfct_case_temp, 1, 1, 1);
  const int n = Db_getval(rfct_case_temp, 1, 1, 1);
  Db_putfval(-12.5, anlg_current_value, BPINDEX, n);
  std::vector<uint8_t> req = {7, sensor[0], sensor[1], sensor[2], sensor[3], 0};
  // An address that names no point is left out; a trailing partial entry is not read.
  for (uint8_t b : {uint8_t(8), uint8_t(2), uint8_t(200), uint8_t(9), uint8_t(9), uint8_t(0), uint8_t(9), uint8_t(2)})
    req.push_back(b);
  Reply r = Call(4, req);
  ASSERT_EQ(r.len(), 4);
  EXPECT_EQ(r.at(0), 7);
  EXPECT_EQ(r.be16(1), -125);
  // A full page of sensor entries (86 of 6 bytes) fits: 4 bytes each come back.
  std::vector<uint8_t> many;
  for (int i = 0; i < 86; i++)
    for (uint8_t b : {uint8_t(i), sensor[0], sensor[1], sensor[2], sensor[3], uint8_t(0)}) many.push_back(b);
  r = Call(4, many);
  ASSERT_EQ(r.len(), 86 * 4);
  EXPECT_EQ(r.at(85 * 4), 85);
  EXPECT_EQ(r.be16(85 * 4 + 1), -125);
}

TEST_F(FexTest, AlarmLogSummaryNewestFirstFromTheCursor) {
  // Three entries with the cursor at 0: slots 249 (newest), 248 and 247; the newest and the oldest
  // are active.
  Db_putval(3, alog_count);
  Db_putval(0, alog_cursor);
  Db_putval(1, alog_status, 250);
  Db_putval(2, alog_status, 249);
  Db_putval(1, alog_status, 248);
  for (int code : {6, 7}) {
    const Reply r = Call(code, {0xFF});
    ASSERT_EQ(r.len(), 103) << code;
    EXPECT_EQ(std::vector<uint8_t>(r.f.begin() + 8, r.f.begin() + 14), (std::vector<uint8_t>{2, 0, 3, 1, 0, 1})) << code;
  }
  // An entry number beyond the entries in use: the number and an empty text.
  const Reply r = Call(6, {9});
  ASSERT_EQ(r.len(), 2);
  EXPECT_EQ(r.at(0), 9);
  EXPECT_EQ(r.at(1), 0);
  EXPECT_EQ(Call(6, {0xFE}).len(), 0);
}

TEST_F(FexTest, ContactsByNumber) {
  Db_puts("Service Co", comm_contact_name, 4);
  Db_puts("555-0100", comm_contact_phone, 4);
  for (uint8_t n : {uint8_t(0), uint8_t(5)}) EXPECT_EQ(Call(10, {n}).len(), 0) << int(n);
  EXPECT_EQ(Call(10, {4, 4}).len(), 0);
  const Reply r = Call(10, {4});
  ASSERT_GT(r.len(), 1);
  EXPECT_EQ(r.at(0), 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.f.data() + 9)), "name:Service Co\nphon:555-0100\naddr:\n");
  EXPECT_EQ(r.len(), 1 + int(std::strlen("name:Service Co\nphon:555-0100\naddr:\n")) + 1);
}

TEST_F(FexTest, CaseDetailOfACaseSensorByObject) {
  const std::vector<uint8_t> sensor = Point(rfct_case_temp, 1, 2, 1);
  const int n = Db_getval(rfct_case_temp, 1, 2, 1);
  Db_putfval(36.0, rfct_target_temp, 1, 2);
  Db_putval(0, rfct_defr_num_per_day, 1, 2);
  // Object form: type 0 (case temperature) of group 1, circuit 2, case 1.
  std::vector<uint8_t> req = {0, 0, 0, 0, 1, 2, 1};
  req.resize(15, 0);
  const Reply r = Call(14, req);
  ASSERT_GT(r.len(), 7 + 24);
  EXPECT_EQ(std::vector<uint8_t>(r.f.begin() + 11, r.f.begin() + 15), sensor);
  EXPECT_EQ(r.at(7), n);
  EXPECT_EQ(r.be16(9), rfct_target_temp);
  EXPECT_EQ(r.be16(11), rfct_temp_range);
  EXPECT_EQ(std::vector<uint8_t>(r.f.begin() + 8 + 13, r.f.begin() + 8 + 17), (std::vector<uint8_t>{1, 1, 2, 1}));
  EXPECT_EQ(r.be16(7 + 20), 360);
  EXPECT_EQ(r.at(7 + 23), 0);   // no defrost start times: the texts follow
  EXPECT_EQ(r.f[8 + r.len() - 1], 0);
  // Object types without a record (3 decodes to a TQC module, 4 has none): no data.
  for (uint8_t type : {uint8_t(3), uint8_t(4)}) {
    req[3] = type;
    EXPECT_EQ(Call(14, req).len(), 0) << int(type);
  }
}

// A sub-code 38 frame for a point address and a command.
std::vector<uint8_t> Override(const std::vector<uint8_t>& addr, uint8_t cmd) {
  return {0, 0, 0, addr[0], addr[1], addr[2], addr[3], cmd};
}

TEST_F(FexTest, OutputOverrideSetsOverrideAndValue) {
  const std::vector<uint8_t> relay = Point(rfct_defr, 1, 1);
  const int n = Db_getval(rfct_defr, 1, 1);
  ASSERT_EQ(Prove("12345007"), "auth:0101");
  struct Case {
    uint8_t cmd;
    int override_status, value;
  };
  for (const Case c : {Case{2, 2, 1}, Case{3, 2, 0}, Case{1, 0, 0}, Case{0, 0, 1}}) {
    const Reply r = Call(38, Override(relay, c.cmd));
    EXPECT_EQ(r.len(), 0) << int(c.cmd);
    EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, n), c.override_status) << int(c.cmd);
    EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, n), c.value) << int(c.cmd);
    EXPECT_EQ(Audit_user(), 0x0101) << int(c.cmd);
  }
  EXPECT_EQ(Call(38, Override(relay, 4)).len(), 1);
}

TEST_F(FexTest, EveryChangeIsRefusedWithoutRights) {
  Db_putval(2, lite_zone_status, 3);
  Db_putval(0, rfct_manual_defr_state, 1, 1);
  Db_putval(1, alog_count);
  Db_putval(1, alog_status, 1);
  const std::vector<uint8_t> relay = Point(rfct_defr, 1, 1);
  struct Case {
    const char* what;
    int code;
    std::vector<uint8_t> data;
    int want_len;
    bool any_user;   // a change every proved user may make
  };
  const std::vector<Case> cases = {
      {"setpoint", 26, Setpoint(rfct_target_temp, 1, 1, 0, 300, 1, 1), 13, false},
      {"defrost", 31, {0, 0, 0, 0, 1, 1, 1, 1, 1}, 1, false},
      {"zone override", 32, {0, 0, 0, 3, 2, 1, 1}, 1, false},
      {"output override", 38, Override(relay, 2), 1, false},
      {"set clock", 40, {1, 6, 24, 12, 30, 0}, 0, false},
      {"alarm acknowledge", 5, {0, 5, 0}, 0, true},
      {"alarm log clear", 7, {0xFE}, 0, false},
  };
  // First no proved user at all, then an HVAC-only user: none of these is an HVAC change.
  for (const char* codes : {"", "33333008"}) {
    if (codes[0]) { ASSERT_EQ(Prove(codes), "auth:0601"); }
    for (const Case& c : cases) {
      if (codes[0] && c.any_user) continue;
      Diag().clear();
      const Reply r = Call(c.code, c.data);
      EXPECT_EQ(r.code(), c.code) << c.what << codes;
      EXPECT_EQ(r.len(), c.want_len) << c.what << codes;
      EXPECT_EQ(Diag().find("Notice"), std::string::npos) << c.what << codes << Diag();
      EXPECT_NE(Diag().find("refused"), std::string::npos) << c.what << codes << Diag();
    }
  }
  EXPECT_EQ(Db_getval(lite_zone_status, 3), 2);
  EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 1), 0);
  EXPECT_EQ(Db_getval(alog_acknowledge, 1), 0);
  EXPECT_EQ(pending_system_time, 0u);
}

TEST_F(FexTest, ZoneOverrideAndDefrostWithRights) {
  ASSERT_EQ(Prove("12345007"), "auth:0101");
  // Command 0 on a zone in state 1: nothing written, no notice, the request echoed.
  Db_putval(1, lite_zone_status, 3);
  Diag().clear();
  Reply r = Call(32, {0, 0, 0, 3, 0, 1, 1});
  EXPECT_EQ(r.len(), 7);
  EXPECT_EQ(Db_getval(lite_zone_status, 3), 1);
  EXPECT_EQ(Diag().find("Notice"), std::string::npos);
  // Command 1: manual on.
  r = Call(32, {0, 0, 0, 3, 1, 1, 1});
  EXPECT_EQ(r.len(), 7);
  EXPECT_EQ(Db_getval(lite_zone_status, 3), 2);
  EXPECT_EQ(Db_getval(lite_zone_status_hist, 3), 1);
  EXPECT_NE(Diag().find("Notice 1998 (user 1-1)"), std::string::npos) << Diag();
  EXPECT_EQ(Call(32, {0, 0, 0, 26, 1, 1, 1}).len(), 1);
  // A local circuit already in the commanded state: echoed, no notice.
  Db_putval(0, rfct_type, 1, 1);
  Db_putval(0, rfct_manual_defr_state, 1, 1);
  Diag().clear();
  r = Call(31, {0, 0, 0, 0, 1, 1, 0, 1, 1});
  EXPECT_EQ(r.len(), 9);
  EXPECT_EQ(Diag().find("Notice"), std::string::npos);
  EXPECT_EQ(Call(31, {0, 0, 0, 0, 13, 1, 0, 1, 1}).len(), 1);
  EXPECT_EQ(Call(31, {0, 0, 0, 0, 1, 1, 3, 1, 1}).len(), 1);
  EXPECT_EQ(Call(31, {0, 0, 0, 0, 1, 1, 3, 1}).len(), 0);
}

TEST_F(FexTest, ShortRequestsGetNoDataInEverySubCode) {
  // Every sub-code with every data length up to 24 bytes of 0xFF: the reply never claims more
  // than the buffer and never reads past what arrived (checked by the sanitizers).
  ASSERT_EQ(Prove("12345007"), "auth:0101");
  for (int code = 1; code <= 42; code++)
    for (int n = 0; n <= 24; n++) {
      const Reply r = Call(code, std::vector<uint8_t>(size_t(n), 0xFF));
      EXPECT_LE(r.len(), 520) << code << " " << n;
      EXPECT_EQ(r.total, r.len() + 8) << code << " " << n;
    }
}

// The details of a door control unit carry the circuit's count of defrosts and each defrost's own
// start time (big-endian words after the count); the unit keeps six, a count above six sends 0 for
// the rest so that the frame still holds as many words as the count says.
TEST_F(FexTest, DoorUnitDetailsCarryEachDefrostsStart) {
  Point(rfdc_addr, 1, 1, 1);
  const int32_t starts[6] = {100, 830, 1545, 2000, 2130, 2300};
  for (int k = 1; k <= 6; ++k) ASSERT_EQ(AOK, Db_putval(starts[k - 1], rfdc_start_time, 1, 1, k)) << k;
  for (const int n : {3, 8}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(AOK, Db_putval(n, rfdm_num_of_defr, 1, 1));
    std::vector<uint8_t> req(15, 0);
    req[3] = 5, req[4] = 1, req[5] = 1, req[6] = 1;   // door control unit 1 of circuit 1 of group 1
    const Reply r = Call(FEX_CASE, req);
    constexpr int count_at = 7 + 26;                  // after the request's seven bytes
    ASSERT_GT(r.len(), count_at + 2 * n);
    EXPECT_EQ(r.at(count_at), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(r.be16(count_at + 1 + 2 * i), i < 6 ? starts[i] : 0) << "start " << i + 1;
  }
}

}  // namespace
namespace {
std::string fex_view_output;
void Capture_view_output(const char* text) { fex_view_output += text; }
}  // namespace

TEST_F(FexTest, BadHistorySamplePointGoesToTheViewOutput) {
  Remote_shell.view_output_print = Capture_view_output;
  fex_view_output.clear();
  // Data-point number 0 (bytes 3 and 4), this node: i = -1.
  std::vector<uint8_t> data(18, 0);
  data[2] = uint8_t(this_unit_addr);
  const Reply r = Call(24, data);
  EXPECT_EQ(r.len(), 2);
  EXPECT_EQ(fex_view_output, "FEX_SAMPLES BAD:-1\n");
  Remote_shell.view_output_print = nullptr;
}

namespace {
// A relay of the test's own on a loopback port, for one program: it proves the key, accepts every
// conversation the program opens and keeps the frames the program pokes on "FEX Item"; the test
// pokes frames, opens and ends conversations through it.
class Fake_relay {
 public:
  explicit Fake_relay(const char* key) : key_(key) {
    lfd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (bind(lfd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(lfd_, 1) != 0 ||
        getsockname(lfd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      return;
    port_ = ntohs(a.sin_port);
    reader_ = std::thread([this] { Serve(); });
  }
  ~Fake_relay() {
    if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
    shutdown(lfd_, SHUT_RDWR);
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) close(fd_);
    close(lfd_);
  }
  int Port() const { return port_; }
  // The program's conversation to the front end (0 none yet).
  uint16_t Fex_conv() {
    std::lock_guard<std::mutex> g(lock_);
    return fex_conv_;
  }
  // The frames the program poked on "FEX Item" so far (taken).
  std::vector<std::vector<uint8_t>> Take_replies() {
    std::lock_guard<std::mutex> g(lock_);
    return std::move(replies_);
  }
  void Poke_frame(const std::vector<uint8_t>& frame) {
    Link_frame f;
    f.kind = LINK_POKE;
    f.conv = LINK_RELAY_CONV_FIRST;
    std::snprintf(f.name1, sizeof f.name1, "%s", "FEX Item");
    std::memcpy(f.data, frame.data(), frame.size());
    f.data_len = uint16_t(frame.size());
    Send(f);
  }
  void Disconnect(uint16_t conv) {
    Link_frame f;
    f.kind = LINK_DISCONNECT;
    f.conv = conv;
    Send(f);
  }
  // Opens a conversation to the program's service, as the relay does to deliver to it.
  void Connect(const char* service, const char* topic) {
    Link_frame f;
    f.kind = LINK_CONNECT;
    f.conv = LINK_RELAY_CONV_FIRST + 1;
    std::snprintf(f.name1, sizeof f.name1, "%s", service);
    std::snprintf(f.name2, sizeof f.name2, "%s", topic);
    Send(f);
  }

 private:
  void Send(const Link_frame& f) {
    uint8_t out[LINK_MAX_BODY + 2];
    const int n = Link_encode(f, out, sizeof out);
    std::lock_guard<std::mutex> g(lock_);
    if (n > 0 && fd_ >= 0) {
      EXPECT_EQ(write(fd_, out, size_t(n)), n);
    }
  }
  void Serve() {
    const int fd = accept4(lfd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    {
      std::lock_guard<std::mutex> g(lock_);
      fd_ = fd;
    }
    Link_greeting greeting;
    std::vector<uint8_t> in;
    uint8_t buf[4096];
    for (;;) {
      const ssize_t r = read(fd, buf, sizeof buf);
      if (r <= 0) return;
      in.insert(in.end(), buf, buf + r);
      while (in.size() >= 2 && in.size() >= size_t(in[0] << 8 | in[1]) + 2) {
        const size_t len = size_t(in[0] << 8 | in[1]);
        Link_frame f, a;
        const bool ok = Link_decode(in.data() + 2, len, &f) == 0;
        in.erase(in.begin(), in.begin() + long(len + 2));
        if (!ok) return;
        if (f.kind == LINK_HELLO && Link_challenge(key_, f, &greeting, &a)) {
          Send(a);
        } else if (f.kind == LINK_PROOF_OF_KEY) {
          a.kind = LINK_HELLO_OK;
          a.ok = Link_proof_ok(key_, greeting, f) ? 1 : 0;
          Send(a);
        } else if (f.kind == LINK_CONNECT) {
          if (!std::strcmp(f.name1, "FEX")) {
            std::lock_guard<std::mutex> g(lock_);
            fex_conv_ = f.conv;
          }
          a.kind = LINK_CONNECT_ACK;
          a.conv = f.conv;
          a.ok = 1;
          Send(a);
        } else if (f.kind == LINK_POKE && !std::strcmp(f.name1, "FEX Item")) {
          std::lock_guard<std::mutex> g(lock_);
          replies_.emplace_back(f.data, f.data + f.data_len);
        }
      }
    }
  }
  const char* key_;
  int lfd_ = -1, fd_ = -1, port_ = 0;
  std::thread reader_;
  std::mutex lock_;
  uint16_t fex_conv_ = 0;
  std::vector<std::vector<uint8_t>> replies_;
};

// Runs the program's main loop (the link's frames, the tasks) until done() or 5 s have passed.
template <class Done>
bool Pump_until(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    Pump_messages();
    for (int i = 0; i < 1000 && task_queue_len > 0; i++) Run_pending_task();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}
}  // namespace

// The front end over the link (the controller talking to it directly): the user it proves belongs
// to its conversation. When the conversation ends the user is forgotten and a new conversation
// starts without one; a frame that arrives while no conversation could carry its answer is not
// handled at all. The proved user used to outlive the front end, so a later front end that only
// claimed the level and account bytes wrote under it (and unanswered).
TEST_F(FexTest, LinkLogInEndsWithItsConversation) {
  const std::string dir = (std::filesystem::temp_directory_path() / ("fex_link_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  Fake_relay relay("fex-link-test-key");
  ASSERT_GT(relay.Port(), 0);
  std::ofstream(dir + "/VQA82.INI") << "[Win 74]\nLinkKey=fex-link-test-key\nLinkPort=" << relay.Port() << "\n";
  Profile_set_folder(dir.c_str());
  struct Cleanup {
    std::string dir;
    ~Cleanup() {
      Dde_shutdown();
      Profile_set_folder(nullptr);
      std::filesystem::remove_all(dir);
    }
  } cleanup{dir};
  ASSERT_EQ(Dde_init(0, 1), 1) << Diag();
  const uint16_t first = relay.Fex_conv();
  ASSERT_NE(first, 0);
  // One frame to the controller; its reply frame, empty when none came.
  auto request = [&](int code, const std::vector<uint8_t>& data) {
    relay.Poke_frame(Frame(code, data));
    std::vector<std::vector<uint8_t>> got;
    Pump_until([&] { return !(got = relay.Take_replies()).empty(); });
    return got.empty() ? std::vector<uint8_t>{} : got[0];
  };
  auto setpoint_answer = [&](int16_t tenths) {
    const std::vector<uint8_t> rep = request(26, Setpoint(rfct_target_temp, 1, 1, 0, tenths, 1, 1));
    return rep.size() == 8 + 13 ? rep[8 + 12] : -1;
  };
  Db_putfval(20.0, rfct_target_temp, 1, 1);
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(request(9, Text("12345007")).data() + 8)), "auth:0101");
  EXPECT_EQ(setpoint_answer(250), 0);
  EXPECT_NEAR(Db_getfval(rfct_target_temp, 1, 1), 25.0, 0.02);

  // The front end leaves: the relay ends the controller's conversation to it.
  relay.Disconnect(first);
  ASSERT_TRUE(Pump_until([] { return Diag().find("FEX Server has disconnected") != std::string::npos; }));
  // A frame now has no conversation to be answered on: not handled, nothing stored.
  relay.Poke_frame(Frame(26, Setpoint(rfct_target_temp, 1, 1, 0, 260, 1, 1)));
  EXPECT_TRUE(Pump_until([] { return Diag().find("Refused a FEX frame") != std::string::npos; })) << Diag();
  EXPECT_TRUE(relay.Take_replies().empty());
  EXPECT_NEAR(Db_getfval(rfct_target_temp, 1, 1), 25.0, 0.02);

  // A new conversation (the relay delivers to the controller again, which opens one to the front
  // end) starts without a user: the same frame is refused until a user is proved over it.
  relay.Connect("VQC 74", "MsgTopic");
  ASSERT_TRUE(Pump_until([&] { return relay.Fex_conv() != first && relay.Fex_conv() != 0; })) << Diag();
  EXPECT_EQ(setpoint_answer(260), 0xFF);
  EXPECT_NEAR(Db_getfval(rfct_target_temp, 1, 1), 25.0, 0.02);
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(request(9, Text("12345007")).data() + 8)), "auth:0101");
  EXPECT_EQ(setpoint_answer(260), 0);
  EXPECT_NEAR(Db_getfval(rfct_target_temp, 1, 1), 26.0, 0.02);
}
}  // namespace remote_test
