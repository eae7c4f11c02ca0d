// The write path of the front ends: one value written through each front end (the panel's commit,
// an XML write_value, a front-end setpoint, a console PUT) and the audit record each leaves, byte
// for byte; and the path's own answers (a refused right, a refused value, a record left to later).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "port/PORT.h"
#include "http/HTTP.h"
#include "remote/REMOTE.h"
#include "service/SERVICE.h"
#include "tests/Mmi/mmi_fixture.h"
#include "xml/XML.h"

namespace {

class WritePath : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    Db_putval(1, syst_mmiunits_pres);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(20, syst_mmiunits_lite);
    Load_phrases();
    Port_use_test_clock(1000);
    Xml_init_tables();
    Login_reset_failures();
    Xml_register_front_end_access();
    this_unit_addr = 0;
    this_74_addr = 0;
    for (int l = 1; l <= 15; l++) Db_putval(l == 1, audt_lang_enabl, l);
    Db_putval(1, audt_next_bnum);
    // 2024-03-05 14:07.
    Db_putval(2024, syst_current_year);
    Db_putval(3, syst_current_month);
    Db_putval(5, syst_current_day);
    Db_putval(1407, syst_current_time);
    // The panel's connection: logged in as level row 2, account 7, from the keypad.
    Db_raw_put(Db_pidx(syst_auth_acct_level), 0, 3 * 256 + 7);
    Db_putval(1, syst_connect_origin, 1);  // the keypad
    // A supervisor with code 12345: account 7 at position 1, account 77 at position 2.
    Db_putval(12345, syst_auth_codes, 1);
    Db_putval(7, syst_acct_codes, 1, 1);
    Db_putval(77, syst_acct_codes, 1, 2);
    for (int32_t& d : cur_dim) d = 1;
    Mmi_register_audit_hook();  // as the program composes it: the panel renders a committed value
  }
  void TearDown() override {
    Audit_set_value_hook(nullptr);
    Mmi_screen_hdr = Screen_header{};
    global_v_fld = nullptr;
    edit_mode = 0;
    Port_use_real_clock();
  }
  // The header block of the newest record and its text bytes (up to the block after it that is
  // empty or the next header); empty when the trail holds none.
  static std::vector<uint8_t> Newest_header() {
    const uint8_t* p = Audit_block(Audit_newest());
    return Audit_newest() && p ? std::vector<uint8_t>(p, p + AUDIT_BLOCK_BYTES) : std::vector<uint8_t>();
  }
  static std::string Newest_text() {
    std::string t;
    const int n = Audit_newest();
    for (int b = n + 1; n && b <= AUDIT_BLOCK_COUNT; b++) {
      const uint8_t* p = Audit_block(b);
      if (p[0] == 0) break;
      t.append(reinterpret_cast<const char*>(p), AUDIT_BLOCK_BYTES);
    }
    while (!t.empty() && t.back() == 0) t.pop_back();
    return t;
  }

  // The panel: a circuits screen whose field holds the target temperature of circuit 1 of group 1,
  // committed with the value typed through the generic put function (display code 6533).
  static void Panel_commit(double value) {
    Install_target_screen(2);
    edit_mode = 0xFF;
    audit_mode = 1;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x200);
    Mmi_set_real(Mmi_value_register, value);
    Run_put_code(6533);
    edit_mode = 0;
  }

  // The front-end protocol: a frame of sub-code `code` from requester 0x0500 (node 5).
  static std::vector<uint8_t> Fex_call(int code, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> in(8 + data.size());
    in[1] = 0x5A;
    in[2] = uint8_t(data.size() + 8), in[3] = uint8_t((data.size() + 8) >> 8);
    in[4] = uint8_t(code), in[5] = uint8_t(code >> 8);
    in[6] = uint8_t(data.size()), in[7] = uint8_t(data.size() >> 8);
    std::copy(data.begin(), data.end(), in.begin() + 8);
    std::vector<uint8_t> reply(528, 0);
    reply.resize(size_t(Fex_dispatch(0x0500, in.data(), int(in.size()), reply.data())));
    return reply;
  }
  static void Fex_setpoint(int16_t tenths) {
    const std::string codes = "12345007";  // authorization 12345, account 7
    Fex_reset_sessions();
    Fex_call(9, std::vector<uint8_t>(codes.begin(), codes.end()));
    const int p = rfct_target_temp;
    Fex_call(26, {0, 0, 0, 1, 1, uint8_t(p >> 8), uint8_t(p), 1, 1, 0, uint8_t(uint16_t(tenths) >> 8),
                  uint8_t(tenths), 0});
  }
};

TEST_F(WritePath, EachFrontEndWritesAndRecordsUnderItsUserAndOrigin) {
  Db_putfval(35.0, rfct_target_temp, 1, 1);
  Db_putval(2, alms_host_comm_error);
  struct Case {
    const char* front_end;
    std::function<void()> write;
    std::function<bool()> written;
    std::vector<uint8_t> header;  // empty: no record
    std::string text;
  };
  // Header: 0, record number (2 bytes), year, month, day, hour, minute, level, account, origin.
  const Case cases[] = {
      {"panel", [] { Panel_commit(37.0); },
       [] { return Db_getfval(rfct_target_temp, 1, 1) == 37.0f; },
       {0, 0, 1, 24, 3, 5, 14, 7, 3, 7, 1},
       // The base row, the header row, the outer table row, the field's row before and after.
       "Circuits\nName\n\x86Target\nName\x94" "35.0\n\x98" "37.0"},
      {"XML", [] {
         const std::string q =
             "<cmd action=\"write_value\" compress=\"0\" acct=\"77\" auth=\"12345\">"
             "<setpoint tag_id=\"SYS.ALMS.ALM[1].a_a\" set=\"1\"/></cmd>";
         Xml_conn conn;
         Xml_handle_request(q.data(), q.size(), false, &conn);
       },
       [] { return Db_getval(alms_host_comm_error) == 1; },
       {0, 0, 2, 24, 3, 5, 14, 7, 1, 2, 4},
       // The title with the client's origin text, the change line.
       "Enable(via Web/XML)\nHost Comm error From Enabled To Log Only"},
      {"front-end protocol", [] { Fex_setpoint(250); },
       [] { return Db_getfval(rfct_target_temp, 1, 1) == 25.0f; },
       {0, 0, 3, 24, 3, 5, 14, 7, 1, 1, 1},
       // The notice of a setpoint: its phrase with the case's name (none here), the old and the new value.
       "Setpoint\n37.0\xB0" "F to 25.0\xB0" "F"},
      {"console", [] { Run_command_text(0, ("PUTFVAL " + std::to_string(rfct_target_temp) + " 1 1 = 30").c_str()); },
       [] { return Db_getfval(rfct_target_temp, 1, 1) == 30.0f; },
       {}, ""},
  };
  for (const Case& c : cases) {
    const int before = Audit_newest();
    c.write();
    EXPECT_TRUE(c.written()) << c.front_end;
    if (c.header.empty()) {
      EXPECT_EQ(Audit_newest(), before) << c.front_end << ": no record";
      continue;
    }
    EXPECT_NE(Audit_newest(), before) << c.front_end;
    EXPECT_EQ(Newest_header(), c.header) << c.front_end;
    EXPECT_EQ(Newest_text(), c.text) << c.front_end;
  }
}

// The path's own answers, one request each on the target temperature of circuit 1 of group 1
// (stored 35.0): the right asked for is checked against the request's user, a value the engine
// refuses and a record the writer leaves to later leave no record, and the record is made under the
// user and origin of the request with the note completed after the write.
TEST_F(WritePath, ChecksTheRightWritesAndRecordsUnderTheRequestsUser) {
  struct Case {
    const char* what;
    uint8_t level;                       // the request's user (account 5, origin modem)
    bool (*may)(int level, int what);   // null: no right asked for
    float value;
    int (*writer)(void*);
    uint8_t record;
    int result;
    float stored;
    bool recorded;
  };
  static int writer_runs;
  const auto supervisor_only = [](int level, int) { return level == 1; };
  const auto anyone = [](int, int) { return true; };
  const auto put_40 = [](void*) {
    writer_runs++;
    return Gl_putfval(40.0, rfct_target_temp, 1, 1);
  };
  const auto ask_first = [](void*) {
    writer_runs++;
    return WRITE_RECORD_LATER;
  };
  const Case cases[] = {
      {"a level the right does not admit", 3, supervisor_only, 36.0f, nullptr, RECORD_NOTICE, WRITE_REFUSED, 35.0f, false},
      {"no user where a right is asked", 0, anyone, 36.0f, nullptr, RECORD_NOTICE, WRITE_REFUSED, 35.0f, false},
      {"a value above the limit", 1, supervisor_only, 151.0f, nullptr, RECORD_NOTICE, VAL, 35.0f, false},
      {"no record asked for", 3, nullptr, 36.0f, nullptr, RECORD_NONE, AOK, 36.0f, false},
      {"the element's own writer", 1, supervisor_only, 0.0f, put_40, RECORD_NOTICE, AOK, 40.0f, true},
      {"a writer that leaves the record to later", 1, nullptr, 0.0f, ask_first, RECORD_NOTICE, WRITE_RECORD_LATER, 35.0f, false},
      {"written and recorded", 2, anyone, 37.5f, nullptr, RECORD_NOTICE, AOK, 37.5f, true},
  };
  for (const Case& c : cases) {
    Db_putfval(35.0, rfct_target_temp, 1, 1);
    writer_runs = 0;
    const int before = Audit_newest();
    static char arg[40];
    Write_req w;
    w.elem = Write_elem_indexes(rfct_target_temp, 2, 1, 1);
    w.form = 2;
    w.value = &c.value;
    w.by = Audit_by{c.level, 5, ORIGIN_MODEM};
    w.may = c.may;
    w.writer = c.writer;
    w.record = c.record;
    w.note = {FPH_PCT_s, "before", "second"};
    // The note is completed from the value as stored.
    w.complete = [](Write_note* note, void*) {
      std::snprintf(arg, sizeof arg, "now %.1f", double(Db_getfval(rfct_target_temp, 1, 1)));
      note->arg = arg;
    };
    EXPECT_EQ(Write_value(w), c.result) << c.what;
    EXPECT_EQ(Db_getfval(rfct_target_temp, 1, 1), c.stored) << c.what;
    EXPECT_EQ(writer_runs, c.writer ? 1 : 0) << c.what;
    if (!c.recorded) {
      EXPECT_EQ(Audit_newest(), before) << c.what;
      continue;
    }
    ASSERT_NE(Audit_newest(), before) << c.what;
    const std::vector<uint8_t> h = Newest_header();
    EXPECT_EQ(std::vector<uint8_t>(h.begin() + 8, h.end()), (std::vector<uint8_t>{c.level, 5, ORIGIN_MODEM})) << c.what;
    char text[40];
    std::snprintf(text, sizeof text, "now %.1f\nsecond", double(c.stored));
    EXPECT_EQ(Newest_text(), text) << c.what;
  }
}
}  // namespace
