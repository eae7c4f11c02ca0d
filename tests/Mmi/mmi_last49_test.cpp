// The rooftop controllers' analog temperature control at the panel: one on/off flag for the site,
// switched on the first page of a rooftop unit's configuration behind a warning that the change
// deletes the unit's stages, and shown as a yes/no choice on the HVAC settings page.
#include <string>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned RTC_CONFIG_1 = 7413, HVAC_SETTINGS_2 = 7350, LIS_NO_YES = 4369;
constexpr int PHRASE_TEMP_CONTROL_MAN_ON = FPH_Temp_Control_Man_On;

class Mmi_last49 : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);  // a supervisor is logged on
  }
  std::string Open(unsigned code) { return Open_fresh(code); }
  static std::string Screen_text() {
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    return all;
  }
  // The first row of the screen that holds `text`, "" when none does.
  static std::string Row_with(const std::string& text) {
    for (int r = 0; r < 24; ++r)
      if (Has(Row(r), text)) return Row(r);
    return "";
  }
  static int Field_of(unsigned put) {
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].put == put) return i;
    return -1;
  }
  // Two units: unit 1 run by a rooftop controller, unit 2 by the controller itself; three cooling
  // stages each.
  static void Two_units() {
    ASSERT_EQ(Db_putval(2, hvac_num_of_ahu), AOK);
    ASSERT_EQ(Db_putval(2, hvac_cntl_mthd, 1), AOK);
    ASSERT_EQ(Db_putval(3, hvcl_num_of_cool_stages, 1), AOK);
    ASSERT_EQ(Db_putval(3, hvcl_num_of_cool_stages, 2), AOK);
  }
  Variable_field field;
};

// The flag is one value for the whole site, 0 or 1: a unit index does not choose another copy and
// 2 is refused.
TEST_F(Mmi_last49, AnalogTempControlIsOneFlagForTheSite) {
  const Parm_def* d = Db_parm_def(rtc_temp_cntl);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->ndims, 0);
  EXPECT_NE(Db_putval(2, rtc_temp_cntl), AOK);
  EXPECT_EQ(Db_getval(rtc_temp_cntl), 0);
  ASSERT_EQ(Db_putval(1, rtc_temp_cntl), AOK);
  EXPECT_EQ(Db_getval(rtc_temp_cntl), 1);
  cur_dim[DK_AH] = 3;
  EXPECT_EQ(Db_getval(rtc_temp_cntl, DIMLIST, cur_dim), 1);
}

// On the rooftop unit's first configuration page: choosing analog control asks first (key 2 keeps
// everything, key 1 switches it on and clears the rooftop unit's stages only); switching it off
// asks nothing.
TEST_F(Mmi_last49, RooftopPageSwitchesAnalogControlAfterTheWarning) {
  Two_units();
  std::string screen = Open(RTC_CONFIG_1);
  EXPECT_TRUE(Has(screen, Get_phrase(3219))) << screen;
  const int line = Field_of(6716);
  ASSERT_GE(line, 0);
  EXPECT_EQ(screen_v_flds[line].p, unsigned(rtc_temp_cntl));
  const std::string label = Get_phrase(3219);
  EXPECT_TRUE(Has(Row_with(label), Get_list_phrase(LIS_NO_YES, 0))) << Row_with(label);

  Commit(line, 1);
  EXPECT_EQ(draw_messagebox, 1);
  Update_mmi_screen();
  EXPECT_TRUE(Has(Screen_text(), "Changing to analog control")) << Screen_text();
  EXPECT_EQ(Db_getval(rtc_temp_cntl), 0);
  Mmi_key('2');
  Update_mmi_screen();
  EXPECT_EQ(draw_messagebox, 0);
  EXPECT_EQ(Db_getval(rtc_temp_cntl), 0);
  EXPECT_EQ(Db_getval(hvcl_num_of_cool_stages, 1), 3);

  screen = Open(RTC_CONFIG_1);
  Commit(Field_of(6716), 1);
  Mmi_key('1');
  Update_mmi_screen();
  EXPECT_EQ(draw_messagebox, 0);
  EXPECT_EQ(Db_getval(rtc_temp_cntl), 1);
  EXPECT_EQ(Db_getval(hvcl_num_of_cool_stages, 1), 0);
  EXPECT_EQ(Db_getval(hvcl_num_of_cool_stages, 2), 3);
  screen = Open(RTC_CONFIG_1);
  EXPECT_TRUE(Has(Row_with(label), Get_list_phrase(LIS_NO_YES, 1))) << Row_with(label);

  Commit(Field_of(6716), 0);
  EXPECT_EQ(draw_messagebox, 0);
  EXPECT_EQ(Db_getval(rtc_temp_cntl), 0);
}

// The HVAC settings page shows the flag, while it is on, as the yes/no choice it is (not as a
// temperature).
TEST_F(Mmi_last49, HvacSettingsShowTheFlagAsAChoice) {
  Two_units();
  ASSERT_EQ(Db_putval(1, rtc_temp_cntl), AOK);
  Open(HVAC_SETTINGS_2);
  int line = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count && line < 0; ++i)
    if (screen_v_flds[i].p == unsigned(rtc_temp_cntl)) line = i;
  ASSERT_GE(line, 0);
  EXPECT_EQ(screen_v_flds[line].t, FT_LI);
  const std::string row = Row_with(Get_phrase(PHRASE_TEMP_CONTROL_MAN_ON));
  EXPECT_TRUE(Has(row, Get_list_phrase(LIS_NO_YES, 1))) << row;
  EXPECT_FALSE(Has(row, ".")) << row;
}

}  // namespace
