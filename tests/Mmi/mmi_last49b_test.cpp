// The software version a networked case controller or rooftop controller reported, on its status
// screen and on the rooftop unit's controller menu: "v" and the number at the end of the reported
// text, "v?.??" while the controller has reported none (or a text with no version at its end).
#include <cstring>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned CASE_STATUS = 7123, CASE_165_STATUS = 7307, RTC_MENU = 7454;

class Mmi_last49b : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
  }
  // One rack, one suction group, circuit 1 run by one case controller of model `model`; answers the
  // controller's point.
  int Case_controller(int model) {
    EXPECT_EQ(Db_putval(1, refr_num_of_racks), AOK);
    EXPECT_EQ(Db_putval(1, refr_rack_exists, 1), AOK);
    EXPECT_EQ(Db_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOK);
    EXPECT_EQ(Db_putval(1, refr_sctn_grp_index, 1, 1), AOK);
    EXPECT_EQ(Db_putval(1, rfct_num_of_circuits, 1), AOK);
    EXPECT_EQ(Db_putval(2, rfct_type, 1, 1), AOK);
    EXPECT_EQ(Db_putval(model, rf16_type, 1, 1), AOK);
    EXPECT_EQ(Db_putval(1, rf16_num_of_vqc161s_in_circ, 1, 1), AOK);
    return Point(rf16_addr, 1, 1, 1);
  }
  // HVAC unit 1 run by a rooftop controller; answers the controller's point.
  int Rooftop_controller() {
    EXPECT_EQ(Db_putval(1, hvac_num_of_ahu), AOK);
    EXPECT_EQ(Db_putval(2, hvac_cntl_mthd, 1), AOK);
    int point = Db_getval(rtc_addr, 1);
    return point ? point : Point(rtc_addr, 1);
  }
  // Opens `code` with every context index 1 and answers the text of row `row` from column `col`.
  static std::string Open_row(unsigned code, int row, int col) {
    Open_fresh(code);
    EXPECT_EQ(current_screen_moi, code);
    Node_request = {};  // whatever the screen asked the controller for has been answered
    return Row(row).substr(col);
  }
  static std::string Trim(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  Variable_field field;
};

const struct Version_case {
  const char* reported;  // the controller's version text
  const char* shown;
} version_cases[] = {
    {"VQC161 2.31", "v2.31"},        // the number after the last blank
    {"", "v?.??"},                   // nothing reported yet
    {"RTC 12.3456", "v?.??"},        // more than five characters after the blank
    {"2.31", "v?.??"},               // no blank before the number
    {"Rel 1.2.3", "v2.3"},           // the scan stops at the second point from the end
    {"Case controller 2.31", "v2.31"},  // a text filling the whole element
};

// The status screens of both case-controller families show the reported version of the chosen
// controller under its outputs (sensor lines).
TEST_F(Mmi_last49b, CaseControllerStatusShowsItsVersion) {
  const struct {
    unsigned screen;
    int model, row;
  } screens[] = {{CASE_STATUS, 0, 16}, {CASE_165_STATUS, 2, 10}};
  for (const auto& s : screens) {
    for (const Version_case& c : version_cases) {
      SCOPED_TRACE(std::string(c.reported) + " on " + std::to_string(s.screen));
      Clear_site(field);
      next_addr = 0;
      const int node = Case_controller(s.model);
      ASSERT_GT(node, 0);
      ASSERT_EQ(Db_puts(c.reported, octl_vqc16x_rtc_version, BPINDEX, node), AOK);
      const std::string row = Open_row(s.screen, s.row, 0);
      EXPECT_EQ(row.substr(1, std::strlen(Get_phrase(FPH_Version))), Get_phrase(FPH_Version)) << row;
      EXPECT_EQ(Trim(row.substr(20)), c.shown) << row;
    }
  }
}

// The rooftop unit's controller menu shows the version its rooftop controller reported.
TEST_F(Mmi_last49b, RooftopMenuShowsTheControllerVersion) {
  for (const Version_case& c : version_cases) {
    SCOPED_TRACE(c.reported);
    Clear_site(field);
    next_addr = 0;
    const int node = Rooftop_controller();
    ASSERT_GT(node, 0);
    ASSERT_EQ(Db_puts(c.reported, octl_vqc16x_rtc_version, BPINDEX, node), AOK);
    const std::string row = Open_row(RTC_MENU, 21, 0);
    EXPECT_EQ(row.substr(1, std::strlen(Get_phrase(FPH_Version))), Get_phrase(FPH_Version)) << row;
    EXPECT_EQ(Trim(row.substr(22)), c.shown) << row;
  }
}

// Each controller shows its own version: two rooftop units with versions of their own, and a
// second case controller of the circuit chosen as the context's evaporator.
TEST_F(Mmi_last49b, VersionIsReadAtTheContextsController) {
  ASSERT_EQ(Db_putval(2, hvac_num_of_ahu), AOK);
  ASSERT_EQ(Db_putval(2, hvac_cntl_mthd, 1), AOK);
  ASSERT_EQ(Db_putval(2, hvac_cntl_mthd, 2), AOK);
  const int first = Db_getval(rtc_addr, 1) ? Db_getval(rtc_addr, 1) : Point(rtc_addr, 1);
  const int second = Db_getval(rtc_addr, 2) ? Db_getval(rtc_addr, 2) : Point(rtc_addr, 2);
  ASSERT_GT(first, 0);
  ASSERT_NE(first, second);
  Db_puts("RTC 1.17", octl_vqc16x_rtc_version, BPINDEX, first);
  Db_puts("RTC 2.05", octl_vqc16x_rtc_version, BPINDEX, second);
  for (int unit : {1, 2}) {
    Reset_screen_stack();
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_AH] = unit;
    Open_and_read(RTC_MENU);
    EXPECT_EQ(Trim(Row(21).substr(22)), unit == 1 ? "v1.17" : "v2.05") << unit;
  }

  const int node1 = Case_controller(0);
  ASSERT_EQ(Db_putval(2, rf16_num_of_vqc161s_in_circ, 1, 1), AOK);
  const int node2 = Point(rf16_addr, 1, 1, 2);
  ASSERT_GT(node2, 0);
  Db_puts("VQC 4.10", octl_vqc16x_rtc_version, BPINDEX, node1);
  Db_puts("VQC 4.12", octl_vqc16x_rtc_version, BPINDEX, node2);
  for (int evap : {1, 2}) {
    Reset_screen_stack();
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_CA] = evap;
    Open_and_read(CASE_STATUS);
    EXPECT_EQ(Trim(Row(16).substr(20)), evap == 1 ? "v4.10" : "v4.12") << evap;
  }
}

// On an empty site the version lines read as unknown, and nothing else on the screens is missing.
TEST_F(Mmi_last49b, VersionLinesOnAnEmptySite) {
  for (unsigned code : {CASE_STATUS, CASE_165_STATUS, RTC_MENU}) {
    const std::string all = Open_fresh(code);
    EXPECT_TRUE(Has(all, "v?.??")) << all;
  }
}

}  // namespace
