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

}  // namespace
