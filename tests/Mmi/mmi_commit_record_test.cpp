// A commit at the panel leaves one audit record however many put functions it runs: a put function
// that stores its field through the generic writer (6699 raises a count of 0 to 1 first) and the
// monitoring-point address lines (6957, which frees the lent channel and then stores the address),
// in audit mode 1 (a record when the shown value changes) and 2 (a record always).
#include <string>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned MONITORING_POINTS = 7205;
constexpr unsigned AUX_HEAT_STAGES = 6699, SET_MONITOR_BDPT = 6957, PUT_MMI_FLD = 6533;
constexpr unsigned PACK_CONFIG = 7675, RACK_INFO = 7226, NEW_RACK = 6626;
constexpr int ENTER = 21, EXIT = 16, MENU = 15;

class Mmi_commit_record : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);  // a supervisor is logged on
    for (int l = 1; l <= 15; l++) Db_putval(l == 1, audt_lang_enabl, l);
    Db_putval(1, audt_next_bnum);
    Mmi_register_audit_hook();  // the panel renders a committed value for its record
  }
  void TearDown() override {
    Audit_set_value_hook(nullptr);
    edit_mode = 0;
    audit_mode = 0;
  }
  static int Records() {
    int n = 0;
    for (int r = Audit_newest(); r != 0; r = Audit_prev(r)) ++n;
    return n;
  }
  // Commits the value typed into the cursor field as the editor hands it over (the edit open).
  static void Commit_typed(Variable_field& f, int mode, bool real, double value) {
    global_v_fld = &f;
    Mmi_edit_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_edit_register, uint16_t((real ? 2 : 1) << 8));
    if (real) Mmi_set_real(Mmi_edit_register, value);
    else Mmi_set_whole(Mmi_edit_register, int32_t(value));
    edit_mode = 0xFF;
    audit_mode = uint8_t(mode);
    Commit_field_edit();
  }
  // The Pack Config screen opened afresh with the cursor on its New Rack line, and Enter pressed.
  static void Enter_new_rack() {
    Open_fresh(PACK_CONFIG);
    int line = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count && line < 0; ++i)
      if (screen_v_flds[i].put == NEW_RACK) line = i;
    ASSERT_GE(line, 0);
    Set_cursor_field(line);
    Mmi_key(ENTER);
  }
  Variable_field field;
};

TEST_F(Mmi_commit_record, ACommitRecordsOnceWhateverItsPutFunctionRuns) {
  for (int mode : {1, 2}) {
    for (unsigned put : {PUT_MMI_FLD, AUX_HEAT_STAGES}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", put " + std::to_string(put));
      ASSERT_EQ(Db_putfval(35.0, rfct_target_temp, 1, 1), AOK);
      Variable_field& f = Install_target_screen(2);
      f.put = uint16_t(put);
      for (int32_t& d : cur_dim) d = 1;
      const int before = Records();
      Commit_typed(f, mode, true, 37.0);
      EXPECT_FLOAT_EQ(Db_getfval(rfct_target_temp, 1, 1), 37.0f);
      EXPECT_EQ(Records(), before + 1);
      // The value committed again unchanged: mode 1 records nothing, mode 2 one record.
      Commit_typed(f, mode, true, 37.0);
      EXPECT_EQ(Records(), before + 1 + (mode == 2 ? 1 : 0));
    }
  }
}

TEST_F(Mmi_commit_record, EachMonitoringPointAddressRecordsOnce) {
  Db_putval(1, refr_num_of_racks);
  const int sensor = Point(rfct_case_temp, 1, 1, 1);
  const int defrost = Point(rfct_mon_defr_oi, 1, 1);
  const int clean = Point(rfct_clean_oi, 1, 1);
  const int monitor = Point(rfct_mon_digi_oi, 1, 1);
  ASSERT_GT(sensor, 0);
  ASSERT_GT(defrost, 0);
  ASSERT_GT(clean, 0);
  ASSERT_GT(monitor, 0);
  for (int mode : {1, 2}) {
    Open_fresh(MONITORING_POINTS);
    for (int o = 1; o <= 4; ++o) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", line " + std::to_string(o));
      int line = -1;
      for (int i = 0; i < Mmi_screen_hdr.var_count && line < 0; ++i)
        if (screen_v_flds[i].put == SET_MONITOR_BDPT && screen_v_flds[i].o == o) line = i;
      ASSERT_GE(line, 0);
      Variable_field& f = screen_v_flds[line];
      const int point = Db_getval(list_mmi_bp, o + 1);
      ASSERT_GT(point, 0);
      const int32_t moved = 3 * 100 + 200 + 40 + o + 4 * (mode - 1);  // board 40, a point of its own
      const int before = Records();
      Commit_typed(f, mode, false, moved);
      EXPECT_EQ(Db_getval(f.p, BPINDEX, point), moved);
      EXPECT_EQ(Records(), before + 1);
    }
  }
}

// New Rack writes the rack's identifier and its one suction group through the write door: each a
// record of its own under the panel's log-on and origin, for the levels that may configure the
// rack; a lower level, or nobody logged on, stores nothing, records nothing, stays on the list and
// is told why.
TEST_F(Mmi_commit_record, NewRackWritesUnderThePanelsLogOn) {
  const struct {
    const char* who;
    uint16_t word;  // the panel's log-on: level row + 1, account
    bool stored;
  } cases[] = {
      {"supervisor", 0x0101, true},
      {"configuration level", 0x0304, true},
      {"set-point level", 0x0402, false},
      {"nobody logged on", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    Clear_site(field);
    Db_putval(1, audt_next_bnum);
    for (int u = 2; u <= 4; ++u) Db_putval(7, syst_auth_level, u);
    Db_putval(7, syst_auth_level, 1);
    if (c.word) {
      // A stored user of the case's level whose password matched logs on.
      Db_putval(1, syst_auth_cs_user);
      Db_putval((c.word >> 8) - 1, syst_auth_cs_level, 2);
      ASSERT_EQ(Db_putval(c.word, syst_auth_acct_level, 1), AOK);
    }
    ASSERT_EQ(Db_getval(syst_auth_level, 1), c.word ? (c.word >> 8) - 1 : 7);
    Db_putval(ORIGIN_LOCAL, syst_connect_origin, 1);
    const int before = Records();
    ASSERT_NO_FATAL_FAILURE(Enter_new_rack());
    char id[4] = "?";
    Db_gets(id, refr_racks_id, 1);
    EXPECT_STREQ(id, c.stored ? "A" : "");
    EXPECT_EQ(Db_getval(refr_num_of_sctn_grps_per_rack, 1), c.stored ? 1 : 0);
    EXPECT_EQ(Db_getval(refr_rack_exists, 1), c.stored ? 1 : 0);
    EXPECT_EQ(current_screen_moi, c.stored ? RACK_INFO : PACK_CONFIG);
    ASSERT_EQ(Records(), before + (c.stored ? 2 : 0));
    if (c.stored) {
      for (int r = Audit_newest(), k = 0; k < 2; r = Audit_prev(r), ++k) {
        const uint8_t* head = Audit_block(r);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head[8], c.word >> 8);
        EXPECT_EQ(head[9], c.word & 0xFF);
        EXPECT_EQ(head[10], ORIGIN_LOCAL);
      }
      // The newest record names the suction groups, the one before it the identifier.
      Format_audit_line(Audit_newest(), 0);
      std::string text = std::string(Audit_view_rows[1]) + Audit_view_rows[2];
      EXPECT_NE(text.find("Rack A"), std::string::npos) << text;
      EXPECT_NE(text.find("Suction Groups: 1"), std::string::npos) << text;
      Format_audit_line(Audit_prev(Audit_newest()), 0);
      text = std::string(Audit_view_rows[1]) + Audit_view_rows[2];
      EXPECT_NE(text.find("Rack: A"), std::string::npos) << text;
    } else {
      EXPECT_NE(Row(23).find("Access Denied"), std::string::npos) << Row(23);
    }
  }
}

// After New Rack, the rack's screen and Exit, the keys work on Pack Config as before: the cursor is
// back on the New Rack line, which is no menu item, so Menu leaves it there; on a menu item Menu
// goes home; and New Rack again adds the next rack at once (no question is asked before adding one).
TEST_F(Mmi_commit_record, NewRackThenExitLeavesTheKeysWorking) {
  for (int u = 2; u <= 4; ++u) Db_putval(7, syst_auth_level, u);
  ASSERT_EQ(Db_putval(0x0101, syst_auth_acct_level, 1), AOK);
  ASSERT_NO_FATAL_FAILURE(Enter_new_rack());
  ASSERT_EQ(current_screen_moi, RACK_INFO);
  Mmi_key(EXIT);
  ASSERT_EQ(current_screen_moi, PACK_CONFIG);
  EXPECT_EQ(draw_messagebox, 0);
  EXPECT_EQ(global_v_fld->put, NEW_RACK);
  Mmi_key(MENU);
  EXPECT_EQ(current_screen_moi, PACK_CONFIG);
  int menu_item = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count && menu_item < 0; ++i)
    if (screen_v_flds[i].t == FT_ME) menu_item = i;
  ASSERT_GE(menu_item, 0);
  Set_cursor_field(menu_item);
  Mmi_key(MENU);
  EXPECT_NE(current_screen_moi, PACK_CONFIG);
  ASSERT_NO_FATAL_FAILURE(Enter_new_rack());
  EXPECT_EQ(current_screen_moi, RACK_INFO);
  EXPECT_EQ(cur_dim[DK_RK], 2);
  char id[4] = "";
  Db_gets(id, refr_racks_id, 2);
  EXPECT_STREQ(id, "B");
}

}  // namespace
