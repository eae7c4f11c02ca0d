// The software version a networked case controller or rooftop controller reported, on its status
// screen and on the rooftop unit's controller menu: "v" and the number at the end of the reported
// text, "v?.??" for a text with no version at its end, the empty text of a controller that has
// reported none included.
// The rooftop controller's software and hardware versions in the values it last sent (hundredths,
// "v%d.%02d"), and what its software version decides: a controller below 117 is an old one.
#include <cstdio>
#include <cstring>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned CASE_STATUS = 7123, CASE_165_STATUS = 7307, RTC_MENU = 7454, RTC_PAGE_7 = 7419;
constexpr unsigned CASE_DEFROST_SCHEDULE = 7144, CASE_CONTROLLER_SETUP = 7252;
constexpr unsigned DOOR_UNIT_DEFROST = 7113, DOOR_UNIT_CONFIG_6 = 7304;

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
  // The values rooftop controller `node` last sent: hardware and software version in hundredths at
  // bytes 8 and 10 (low byte first) of its second record.
  static void Rtc_versions(int node, int hardware, int software) {
    uint8_t rec[22] = {};
    rec[8] = uint8_t(hardware), rec[9] = uint8_t(hardware >> 8);
    rec[10] = uint8_t(software), rec[11] = uint8_t(software >> 8);
    ASSERT_EQ(Db_puta(rec, octl_rtc_current_value2, BPINDEX, node), AOK);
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

// On an empty site the version lines say that no version is known ("v?.??" beside the version
// label), and nothing else on the screens is missing.
TEST_F(Mmi_last49b, VersionLinesOnAnEmptySite) {
  const struct {
    unsigned code;
    int row, col;
  } lines[] = {{CASE_STATUS, 16, 20}, {CASE_165_STATUS, 10, 20}, {RTC_MENU, 21, 22}};
  for (const auto& l : lines) {
    const std::string all = Open_fresh(l.code);
    EXPECT_EQ(Trim(Row(l.row).substr(l.col)), "v?.??") << all;
    EXPECT_FALSE(Has(Without_unknown_version(all), "?")) << all;
  }
}

// The rooftop unit's controller menu shows the software and hardware versions in the values its
// controller last sent, each unit its own controller's.
TEST_F(Mmi_last49b, RooftopMenuShowsTheVersionsTheControllerSent) {
  const struct {
    int software, hardware;
    const char *sw_shown, *hw_shown;
  } cases[] = {
      {205, 100, "v2.05", "v1.00"},
      {0, 0, "v0.00", "v0.00"},  // nothing sent yet
      {118, 7, "v1.18", "v0.07"},
      {1200, 65535, "v12.00", "v655.35"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sw_shown);
    Clear_site(field);
    next_addr = 0;
    const int node = Rooftop_controller();
    ASSERT_GT(node, 0);
    Rtc_versions(node, c.hardware, c.software);
    const std::string row = Open_row(RTC_MENU, 22, 0);
    EXPECT_EQ(row.substr(1, std::strlen(Get_phrase(FPH_SW_Version))), Get_phrase(FPH_SW_Version)) << row;
    EXPECT_EQ(Trim(row.substr(13, 7)), c.sw_shown) << row;
    EXPECT_EQ(row.substr(21, 11), "HW Version:") << row;
    EXPECT_EQ(Trim(row.substr(33)), c.hw_shown) << row;
  }

  // A second unit with a controller of its own.
  Clear_site(field);
  next_addr = 0;
  ASSERT_EQ(Db_putval(2, hvac_num_of_ahu), AOK);
  ASSERT_EQ(Db_putval(2, hvac_cntl_mthd, 1), AOK);
  ASSERT_EQ(Db_putval(2, hvac_cntl_mthd, 2), AOK);
  const int first = Db_getval(rtc_addr, 1) ? Db_getval(rtc_addr, 1) : Point(rtc_addr, 1);
  const int second = Db_getval(rtc_addr, 2) ? Db_getval(rtc_addr, 2) : Point(rtc_addr, 2);
  ASSERT_NE(first, second);
  Rtc_versions(first, 100, 116);
  Rtc_versions(second, 200, 118);
  for (int unit : {1, 2}) {
    Reset_screen_stack();
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_AH] = unit;
    Open_and_read(RTC_MENU);
    EXPECT_EQ(Trim(Row(22).substr(13, 7)), unit == 1 ? "v1.16" : "v1.18") << unit;
    EXPECT_EQ(Trim(Row(22).substr(33)), unit == 1 ? "v1.00" : "v2.00") << unit;
  }
}

// A controller whose values say software version 117 or later is a new one: the initialisation
// dialog gives its unit the damper codes of the new controllers (9 for damper method 3, 8 for
// method 2 with economiser method 2); one below 117 gets the old codes (4 and 2).
TEST_F(Mmi_last49b, SoftwareVersionInTheControllersValuesDecidesNewOrOld) {
  const struct {
    int software, method3_code, method2_code;
  } cases[] = {{118, 9, 8}, {117, 9, 8}, {116, 4, 2}, {0, 4, 2}};
  Mmi_void_fn init_dialog = Mmi_code_function(6816);
  ASSERT_NE(init_dialog, nullptr);
  for (const auto& c : cases) {
    for (int method : {3, 2}) {
      SCOPED_TRACE(std::to_string(c.software) + " method " + std::to_string(method));
      Clear_site(field);
      next_addr = 0;
      const int node = Rooftop_controller();
      ASSERT_GT(node, 0);
      ASSERT_EQ(Db_putval(1, hvac_ahu_exists, 1), AOK);
      ASSERT_EQ(Db_putval(method, hvdm_cntl_mthd, 1), AOK);
      ASSERT_EQ(Db_putval(2, hvdm_econ_cntl_mthd, 1), AOK);
      Rtc_versions(node, 100, c.software);
      init_dialog();
      EXPECT_EQ(Db_getval(rtc_init_damp_cntl_mthd, 1), method == 3 ? c.method3_code : c.method2_code);
      // The dialog the function opened is closed, as its Exit does: no later test starts under it.
      Close_popup();
    }
  }
}

// The rooftop page's fan lockout line stands while the unit's controller says its fan is locked
// out (the last byte of its third record), and shows that byte; another controller's lockout does
// not bring it up.
TEST_F(Mmi_last49b, FanLockoutLineReadsTheUnitsController) {
  for (const bool locked : {true, false}) {
    SCOPED_TRACE(locked);
    Clear_site(field);
    next_addr = 0;
    ASSERT_EQ(Db_putval(2, hvac_num_of_ahu), AOK);
    ASSERT_EQ(Db_putval(2, hvac_cntl_mthd, 1), AOK);
    ASSERT_EQ(Db_putval(2, hvac_cntl_mthd, 2), AOK);
    const int first = Db_getval(rtc_addr, 1) ? Db_getval(rtc_addr, 1) : Point(rtc_addr, 1);
    const int second = Db_getval(rtc_addr, 2) ? Db_getval(rtc_addr, 2) : Point(rtc_addr, 2);
    ASSERT_NE(first, second);
    uint8_t rec[9] = {};
    rec[8] = 1;
    ASSERT_EQ(Db_puta(rec, octl_rtc_current_value3, BPINDEX, locked ? first : second), AOK);
    const std::string row = Open_row(RTC_PAGE_7, 5, 0);
    if (locked) {
      EXPECT_EQ(row.substr(1, std::strlen(Get_phrase(FPH_RTC))), Get_phrase(FPH_RTC)) << row;
      EXPECT_EQ(Trim(row.substr(22)), "1") << row;
    } else {
      EXPECT_EQ(Trim(row), "") << row;
    }
  }
}

// A case controller's defrost start times are kept per defrost of the day: the schedule screen shows
// each of the controller's defrosts on a row of its own, and the setup screen the first defrost of
// the context's circuit.
TEST_F(Mmi_last49b, DefrostStartTimesEachDefrostItsOwn) {
  ASSERT_GT(Case_controller(0), 0);
  const int times[4] = {100, 830, 1545, 2000};
  for (int k = 1; k <= 4; ++k) ASSERT_EQ(Db_putval(times[k - 1], rf16_defr_start_time_sp, 1, 1, k), AOK) << k;
  ASSERT_EQ(Db_putval(3, wk16_def_sched, 1), AOK);   // the controller holds three defrosts
  Open_fresh(CASE_DEFROST_SCHEDULE);
  const char* shown[3] = {" 01:00", " 08:30", " 15:45"};   // right-aligned in six columns
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Row(5 + k).substr(20, 6), shown[k - 1]) << Row(5 + k);
  EXPECT_EQ(Trim(Row(9)), "") << Row(9);

  // Circuit 2 of the group, whose first defrost starts at 6:15.
  ASSERT_EQ(Db_putval(2, rfct_num_of_circuits, 1), AOK);
  ASSERT_EQ(Db_putval(2, rfct_type, 1, 2), AOK);
  ASSERT_EQ(Db_putval(1, rf16_defr_cntl, 1, 2), AOK);
  ASSERT_EQ(Db_putval(2, rf16_defr_num_per_day_sp, 1, 2), AOK);
  ASSERT_EQ(Db_putval(615, rf16_defr_start_time_sp, 1, 2, 1), AOK);
  ASSERT_EQ(Db_putval(1800, rf16_defr_start_time_sp, 1, 2, 2), AOK);
  Reset_screen_stack();
  for (int32_t& d : cur_dim) d = 1;
  cur_dim[DK_CT] = 2;
  Open_and_read(CASE_CONTROLLER_SETUP);
  EXPECT_EQ(Trim(Row(20).substr(22)), "06:15") << Row(20);
}

// A door control unit's defrost start times are kept per defrost, six of them: the defrost page shows
// as many as the circuit has defrosts, three a row, each read and written at its own defrost; the
// configuration page's schedule line shows the first. A case controller's count of defrosts is a
// whole number.
TEST_F(Mmi_last49b, DoorUnitDefrostStartTimesEachDefrostItsOwn) {
  ASSERT_EQ(Db_putval(1, refr_num_of_racks), AOK);
  ASSERT_EQ(Db_putval(1, refr_rack_exists, 1), AOK);
  ASSERT_EQ(Db_putval(1, refr_num_of_sctn_grps_per_rack, 1), AOK);
  ASSERT_EQ(Db_putval(1, refr_sctn_grp_index, 1, 1), AOK);
  ASSERT_EQ(Db_putval(1, rfct_num_of_circuits, 1), AOK);
  ASSERT_EQ(Db_putval(5, rfct_type, 1, 1), AOK);
  Open_fresh(DOOR_UNIT_DEFROST);   // no defrosts yet: no start time shown
  EXPECT_EQ(Trim(Row(5)), "") << Row(5);
  EXPECT_EQ(Trim(Row(6)), "") << Row(6);

  ASSERT_EQ(Db_putval(4, rfdm_num_of_defr, 1, 1), AOK);
  const int times[6] = {100, 830, 1545, 2000, 2130, 2300};
  for (int k = 1; k <= 6; ++k) ASSERT_EQ(Db_putval(times[k - 1], rfdc_start_time, 1, 1, k), AOK) << k;
  Open_fresh(DOOR_UNIT_DEFROST);
  EXPECT_EQ(Row(5).substr(22, 17), "01:00 08:30 15:45") << Row(5);
  EXPECT_EQ(Trim(Row(6)), std::string(22, ' ') + "20:00") << Row(6);   // the fourth and last defrost

  // The fourth defrost's field writes the fourth start time only.
  int fourth = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].p == rfdc_start_time && screen_v_flds[i].o == 4) fourth = i;
  ASSERT_GE(fourth, 0);
  global_v_fld = &screen_v_flds[fourth];
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_kind(Mmi_value_register, 1 << 8);
  Mmi_set_whole(Mmi_value_register, 1415);
  Mmi_edit_register = Mmi_value_register;
  Run_put_code(screen_v_flds[fourth].put);
  const int after[6] = {100, 830, 1545, 1415, 2130, 2300};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(Db_getval(rfdc_start_time, 1, 1, k), after[k - 1]) << k;

  // With the group's defrosts scheduled automatically the scheduler sets the starts; the schedule line
  // shows the first of them, not another defrost's.
  ASSERT_EQ(Db_putval(1, rfct_defr_auto_sched_enable, 1), AOK);
  const int first = Db_getval(rfdc_start_time, 1, 1, 1);
  ASSERT_NE(first, Db_getval(rfdc_start_time, 1, 1, 2));
  char hhmm[16];
  std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", first / 100, first % 100);
  Open_fresh(DOOR_UNIT_CONFIG_6);
  EXPECT_EQ(Trim(Row(19).substr(22)), hhmm) << Row(19);

  // A case controller circuit with two defrosts a day shows the count as a whole number.
  ASSERT_EQ(Db_putval(2, rfct_type, 1, 1), AOK);
  ASSERT_EQ(Db_putval(1, rf16_defr_cntl, 1, 1), AOK);
  ASSERT_EQ(Db_putval(2, rf16_defr_num_per_day_sp, 1, 1), AOK);
  EXPECT_NE(Db_putval(13, rf16_defr_num_per_day_sp, 1, 1), AOK);   // twelve start times at most
  Open_fresh(CASE_CONTROLLER_SETUP);
  EXPECT_EQ(Trim(Row(19).substr(22)), "2") << Row(19);
}

}  // namespace
