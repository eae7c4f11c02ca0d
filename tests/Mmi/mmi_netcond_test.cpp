// Network, board-point, file, alarm-log and system conditions on their screens: the modem
// configuration page, the rescan's Modbus lines, the variable-output module marks, the
// miscellaneous override and conversion lines, the alarm-log detail and routing lines, the
// controller and system status lines, the languages, the Ethernet, back-door, rooftop-filter and
// history-menu lines, and the device alarm names page.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "Database/DB-IMAGE.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned COMM_MENU = 7620, GENERIC_NODES = 7621, DEVICE_ALARM_NAMES = 7297, GENERIC_POINTS = 7640, MODEM_CONFIG = 7654,
                   RESCAN = 7666, ETHERNET_2 = 7664, NETWORK_SERVICE = 7681, VARIABLE_OUTPUTS = 7627,
                   GENERIC_SERVICE = 7662, RESCAN_POPUP = 7832, MISC_VO = 7758, VO_TYPES = 7753, OVERRIDE = 7813,
                   ALARM_DETAILS = 7562, ALARM_RELAYS = 7529, ALARM_ACTIONS = 7583, SYSTEM_STATUS = 7596,
                   CONTROLLER_INFO = 7615, UNITS = 7599, CONFIG_FILE = 7684, FILE_LISTING = 7688,
                   HISTORY_MENU = 7743, HISTORY_STATS = 7744, RTC_ALARMS = 7418, HVAC_UNIT_MENU = 7337,
                   VADE_SERVICE = 7161, TQ_CONTROLLER = 7461, EMA_ALARMS = 7280, DRIVE_GRID = 7173,
                   COMM_ALARM_STATE = 7518, ACCOUNT_CODES = 7680, CONDENSER_FANS = 7178, AUTHORIZATION = 7584,
                   SI_COMM_ALARM = 7536, ETHERNET_1 = 7663, METERS_1 = 7785;

class Mmi_netcond : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    back_door_open = 0;
    read_write = 0;
  }
  void TearDown() override {
    back_door_open = 0;
    dev_slots[0] = Device_slot{};
  }
  // The screen as text, opened afresh with every context index 1.
  static std::string Open(unsigned code) {
    Reset_screen_stack();
    for (int32_t& d : cur_dim) d = 1;
    first_entry_into_page = 1;
    return Open_and_read(code);
  }
  static std::string Ph(int n) { return Get_phrase(n); }
  // Text of display row `row` from column `col`, `w` columns.
  static std::string Cells(int row, int col, int w) { return Row(row).substr(col, w); }
  Variable_field field;
};

// The screen codes the tests name stand where the screen table puts them.
TEST_F(Mmi_netcond, ScreenCodesOfTheTests) {
  const struct {
    unsigned code;
    int group, number;
  } screens[] = {{COMM_MENU, 8, 1},        {GENERIC_NODES, 8, 2},    {GENERIC_POINTS, 8, 235},
                 {MODEM_CONFIG, 8, 301},   {RESCAN, 8, 510},         {ETHERNET_2, 8, 507},
                 {NETWORK_SERVICE, 9, 302}, {VARIABLE_OUTPUTS, 8, 210}, {GENERIC_SERVICE, 8, 505},
                 {RESCAN_POPUP, 99, 206},  {MISC_VO, 11, 205}, {VO_TYPES, 11, 108},       {OVERRIDE, 13, 51},
                 {ALARM_DETAILS, 4, 1007}, {ALARM_RELAYS, 4, 302},   {ALARM_ACTIONS, 4, 1300},
                 {SYSTEM_STATUS, 6, 505},  {CONTROLLER_INFO, 7, 101}, {UNITS, 6, 601},
                 {CONFIG_FILE, 9, 351},    {FILE_LISTING, 9, 355},   {HISTORY_MENU, 10, 1},
                 {HISTORY_STATS, 10, 100}, {RTC_ALARMS, 2, 1037},    {HVAC_UNIT_MENU, 2, 3},
                 {VADE_SERVICE, 1, 255},   {TQ_CONTROLLER, 2, 1200}, {EMA_ALARMS, 1, 1059},
                 {DRIVE_GRID, 1, 286},     {COMM_ALARM_STATE, 4, 4},   {ACCOUNT_CODES, 9, 301},
                 {CONDENSER_FANS, 1, 302}, {AUTHORIZATION, 5, 101}, {SI_COMM_ALARM, 4, 503},
                 {ETHERNET_1, 8, 506},     {METERS_1, 12, 500}};
  for (const auto& s : screens) {
    const Screen_record* r = Get_screen_record(s.code);
    ASSERT_NE(r, nullptr) << s.code;
    EXPECT_EQ(r->group, s.group) << s.code;
    EXPECT_EQ(r->number, s.number) << s.code;
  }
}

// The two new pages are reached from their menus, and every screen these lines stand on renders on
// an empty site and on one with modems, points, conversions, languages and RAM-disk figures.
TEST_F(Mmi_netcond, ScreensRenderOnEmptyAndConfiguredSites) {
  EXPECT_TRUE(Links_to(COMM_MENU, MODEM_CONFIG));
  EXPECT_TRUE(Links_to(GENERIC_NODES, DEVICE_ALARM_NAMES));
  EXPECT_TRUE(Links_to(GENERIC_NODES, GENERIC_POINTS));
  EXPECT_TRUE(Links_to(MODEM_CONFIG, 7655));  // the modem log
  EXPECT_TRUE(Links_to(SI_COMM_ALARM, COMM_ALARM_STATE));
  EXPECT_TRUE(Links_to(AUTHORIZATION, ACCOUNT_CODES));
  EXPECT_TRUE(Links_to(MISC_VO, VO_TYPES));
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Db_putval(1, comm_modem_on_this_unit);
      Db_puts("ATZ", comm_init_string, 1);
      Db_putval(1, rscn_channel_select, 3);
      const int vo = Point(rfct_temp_cntl_vo, 1, 1);
      Db_puts("Misc VO 1", anlg_name, BPINDEX, vo);
      Db_putval(94, anlg_value_type, BPINDEX, vo);
      Db_putval(1, mis_vo_count);
      Db_putval(vo, mis_vo, 1);
      Db_putval(1, list_dim1);
      Db_putval(3, mis_vo_digi_override_point, 1);
      Db_putval(1, mis_conv_count);
      Db_putval(6, mis_conv_dbunits, 1);
      Db_putval(1000, syst_740_hardware_info, 8);
      Db_putval(50, syst_740_hardware_info, 9);
      Db_putval(2, alms_ramdisk_full);
      Db_putval(1, syst_file_err, 1);
      Db_putval(1, syst_lang_enabl, 1);
      Db_putval(1, syst_lang_enabl, 3);
      Db_putval(2, hvac_cntl_mthd, 1);
      Db_putval(200, rtc_filter_almstpt_total, 1);
    }
    for (unsigned code : {MODEM_CONFIG, DEVICE_ALARM_NAMES, RESCAN, RESCAN_POPUP, MISC_VO, VO_TYPES, VARIABLE_OUTPUTS, OVERRIDE,
                          ALARM_DETAILS, ALARM_RELAYS, SYSTEM_STATUS, CONTROLLER_INFO, UNITS, CONFIG_FILE, FILE_LISTING,
                          ETHERNET_2, NETWORK_SERVICE, RTC_ALARMS, HVAC_UNIT_MENU, VADE_SERVICE, TQ_CONTROLLER,
                          GENERIC_SERVICE, GENERIC_NODES, HISTORY_STATS, EMA_ALARMS, DRIVE_GRID, COMM_ALARM_STATE,
                          ACCOUNT_CODES, CONDENSER_FANS, AUTHORIZATION, SI_COMM_ALARM, ETHERNET_1, METERS_1}) {
      SCOPED_TRACE(std::to_string(code) + (configured ? " configured" : " empty"));
      Open(code);
    }
  }
}

// Each line appears exactly when its condition holds: a table of screen, set-up, display row,
// column, the text the line shows and whether it shows.
TEST_F(Mmi_netcond, LinesFollowTheirConditions) {
  using Setup = std::function<void()>;
  const Setup none = [] {};
  const struct Case {
    const char* what;
    unsigned screen;
    Setup setup;
    int row, col;
    std::string text;
    bool shown;
  } cases[] = {
      {"no modem: no brand", MODEM_CONFIG, none, 6, 1, Ph(3391), false},
      {"modem: its brand", MODEM_CONFIG, [] { Db_putval(1, comm_modem_on_this_unit); }, 6, 1, Ph(3391), true},
      {"modem: its init string", MODEM_CONFIG, [] { Db_putval(1, comm_modem_on_this_unit); Db_putval(0, comm_modem_brand); Db_puts("ATZ7", comm_init_string, 1); }, 8, 1, "ATZ7", true},
      {"a desktop unit has no modem status", MODEM_CONFIG, [] { Db_putval(1, comm_modem_on_this_unit); }, 10, 1, Ph(1388), false},
      {"Modbus scan: display line", RESCAN, [] { Db_putval(1, rscn_channel_select, 3); }, 12, 1, Ph(FPH_Display), true},
      {"no Modbus scan: no display line", RESCAN, none, 12, 1, Ph(FPH_Display), false},
      {"Modbus scan: the I/O modules", RESCAN, [] { Db_putval(1, rscn_channel_select, 3); }, 14, 4, Ph(FPH_I_O_Modules), true},
      {"Modbus scan of VURID boards: their outputs", RESCAN, [] { Db_putval(1, rscn_channel_select, 3); Db_putval(2, ecio_legacy_iotype); }, 14, 4, Ph(FPH_Variable_Outputs), true},
      {"Modbus scan of VURID boards: no module list", RESCAN, [] { Db_putval(1, rscn_channel_select, 3); Db_putval(2, ecio_legacy_iotype); }, 14, 4, Ph(FPH_I_O_Modules), false},
      {"no I/O-only rescan", RESCAN_POPUP, none, 7, 5, Ph(FPH_I_O_Network), false},
      {"no digital override: no override voltage", OVERRIDE, none, 8, 1, Ph(FPH_Misc_VarOut), false},
      {"digital override: its voltage", OVERRIDE, [] { Db_putval(4, mis_vo_digi_override_point, 1); }, 8, 1, Ph(FPH_Misc_VarOut), true},
      {"ppm conversion", OVERRIDE, [] { Db_putval(1, mis_conv_count); Db_putval(6, mis_conv_dbunits, 1); }, 17, 22, Ph(FPH_ppm), true},
      {"conversion in volts", OVERRIDE, [] { Db_putval(1, mis_conv_count); Db_putval(7, mis_conv_dbunits, 1); }, 17, 22, "V", true},
      {"no conversion: no units", OVERRIDE, none, 17, 1, Ph(FPH_Units), false},
      {"alarm still active", ALARM_DETAILS, none, 12, 21, Ph(FPH_Active), true},
      {"alarm returned to normal", ALARM_DETAILS, [] { Db_putval(1234, alog_secs_cleared, 1); }, 12, 21, Ph(FPH_Active), false},
      {"no silence key", ALARM_DETAILS, none, 22, 1, Ph(2860), false},
      {"no logger: its address unused", ALARM_RELAYS, none, 17, 20, Ph(FPH_Not_Used), true},
      {"no logger address line", ALARM_RELAYS, none, 17, 1, Ph(3139), false},
      {"routing pages on", ALARM_RELAYS, none, 21, 1, Ph(FPH_PG_DN_for_more), true},
      {"RAM disk almost full", SYSTEM_STATUS, [] { Db_putval(1000, syst_740_hardware_info, 8); Db_putval(99, syst_740_hardware_info, 9); }, 5, 28, Ph(FPH_Full), true},
      {"RAM disk with room", SYSTEM_STATUS, [] { Db_putval(1000, syst_740_hardware_info, 8); Db_putval(100, syst_740_hardware_info, 9); }, 5, 28, Ph(FPH_Full), false},
      {"RAM disk alarm on", SYSTEM_STATUS, [] { Db_putval(2, alms_ramdisk_full); }, 4, 32, Ph(FPH_Alarm), true},
      {"RAM disk alarm off", SYSTEM_STATUS, [] { Db_putval(1, alms_ramdisk_full); }, 4, 32, Ph(FPH_Alarm), false},
      {"file error", SYSTEM_STATUS, [] { Db_putval(1, syst_file_err, 1); }, 12, 28, Ph(FPH_Error_1373), true},
      {"no file error", SYSTEM_STATUS, none, 12, 28, Ph(FPH_Error_1373), false},
      {"the simulator", CONTROLLER_INFO, none, 15, 20, Ph(2859), true},
      {"a gateway unit", CONTROLLER_INFO, [] { unit_type = 82; }, 15, 20, Ph(FPH_Controller), true},
      {"build option 0", CONTROLLER_INFO, none, 16, 1, Ph(2893), false},
      {"build option 3", CONTROLLER_INFO, [] { Db_putval(3, syst_740_hardware_info, 1); }, 16, 1, Ph(2893), true},
      {"build option 0xFF", CONTROLLER_INFO, [] { Db_putval(0xFF, syst_740_hardware_info, 1); }, 16, 1, Ph(2893), false},
      {"no virtual display", CONTROLLER_INFO, none, 17, 1, Ph(3137), false},
      {"second offered language enabled", UNITS, [] { Db_putval(1, syst_lang_enabl, 1); Db_putval(1, syst_lang_enabl, 4); }, 12, 27, Ph(FPH_Enabled), true},
      {"no third enabled language", UNITS, [] { Db_putval(1, syst_lang_enabl, 1); Db_putval(1, syst_lang_enabl, 4); }, 13, 27, Ph(FPH_Enabled), false},
      {"display language enabled", UNITS, [] { Db_putval(1, syst_lang_enabl, 1); }, 10, 17, " " + Ph(FPH_Language), true},
      {"display language not enabled", UNITS, [] { Mmi_display_language = 2; }, 10, 17, " " + Ph(FPH_Language), false},
      {"reading a file", CONFIG_FILE, none, 9, 21, Ph(FPH_Read), true},
      {"writing a file", CONFIG_FILE, [] { read_write = 1; }, 9, 21, Ph(3140), true},
      {"DNS off: the server is not named", ETHERNET_2, none, 9, 22, Ph(FPH_No), true},
      {"DNS off: the by-name line stays", ETHERNET_2, none, 9, 1, Ph(2158), true},
      {"back door closed", NETWORK_SERVICE, none, 17, 1, Ph(3142), true},
      {"back door open", NETWORK_SERVICE, [] { back_door_open = 1; }, 17, 1, Ph(3141), true},
      {"filter elapsed-time alarm", RTC_ALARMS, [] { Db_putval(120, rtc_filter_almstpt_total, 1); }, 20, 1, Ph(FPH_Filter_elapsed), true},
      {"no filter elapsed-time alarm", RTC_ALARMS, none, 20, 1, Ph(FPH_Filter_elapsed), false},
      {"rooftop unit: its RTC screens", HVAC_UNIT_MENU, [] { Db_putval(2, hvac_cntl_mthd, 1); }, 17, 4, Ph(FPH_RTC), true},
      {"other unit: no RTC screens", HVAC_UNIT_MENU, [] { Db_putval(0, hvac_cntl_mthd, 1); }, 17, 4, Ph(FPH_RTC), false},
      {"no VADE channel line", VADE_SERVICE, none, 13, 1, Ph(2453), false},
      {"TQ controller temperature unread", TQ_CONTROLLER, none, 9, 22, "err", true},
      {"monitoring alarm title", EMA_ALARMS, none, 3, 1, Ph(FPH_Not_Used), false},
      {"first of two Ethernet pages", ETHERNET_1, none, 21, 1, Ph(FPH_PG_DN_for_more), true},
      {"first of four meter pages", METERS_1, none, 21, 1, Ph(FPH_PG_DN_for_more), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    unit_type = 74;
    back_door_open = 0;
    read_write = 0;
    Mmi_display_language = 0;
    c.setup();
    const std::string all = Open(c.screen);
    const std::string cells = Cells(c.row, c.col, int(c.text.size()));
    EXPECT_EQ(cells == c.text, c.shown) << "[" << cells << "]\n" << all;
  }
  unit_type = 74;
  Mmi_display_language = 0;
}

// The variable-output marks of each listed output: a stepper type, an analog-output module channel
// (boards 25 to 28 of a module), and an address at or past the first module address; the chosen
// output's stepper-module line follows its type.
TEST_F(Mmi_netcond, VariableOutputMarks) {
  const struct Case {
    const char* what;
    int address, type;
    bool step, ao, assigned;
  } cases[] = {
      {"stepper on a board", 301, 94, true, false, false},
      {"stepper on a module channel", 25103, 94, true, true, true},
      {"analog output on a module channel", 25103, 1, false, true, true},
      {"analog output on a board", 301, 1, false, false, false},
      {"module relay channel", 24103, 1, false, false, false},
  };
  const std::string yes = Ph(FPH_Yes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    const int vo = Named_output_at(c.address);
    ASSERT_GT(vo, 0);
    Db_putval(1, mis_vo_count);
    Db_putval(vo, mis_vo, 1);  // a new miscellaneous output takes the default type
    Db_putval(c.type, anlg_value_type, BPINDEX, vo);
    Db_putval(1, list_dim1);
    cur_dim[DK_MISVO] = 1;  // the list's first output chosen
    std::string all = Open(VO_TYPES);
    EXPECT_EQ(Cells(4, 26, 3) == yes, c.step) << all;
    EXPECT_EQ(Cells(4, 31, 3) == yes, c.ao) << all;
    EXPECT_EQ(Cells(4, 35, 3) == yes, c.assigned) << all;
    all = Open(MISC_VO);
    EXPECT_EQ(Has(Row(15), Ph(3134)), c.type == 94) << all;
  }
}

// The modem page stores whether this unit has a modem, and its init string is the chosen brand's.
TEST_F(Mmi_netcond, ModemPageStoresTheModemAndItsBrandsInitString) {
  Db_putval(1, comm_modem_on_this_unit);
  Db_putval(1, comm_modem_brand);
  Db_puts("ATZ-ONE", comm_init_string, 1);
  Db_puts("ATZ-TWO", comm_init_string, 2);
  std::string all = Open(MODEM_CONFIG);
  EXPECT_EQ(cur_dim[DK_MB], 2) << all;
  EXPECT_TRUE(Has(Row(8), "ATZ-TWO")) << all;
  EXPECT_TRUE(Links_to(MODEM_CONFIG, 7655));
  EXPECT_TRUE(Has(Row(12), Ph(FPH_Modem))) << all;
  Db_putval(0, comm_modem_on_this_unit);
  all = Open(MODEM_CONFIG);
  EXPECT_FALSE(Has(all, "ATZ-TWO")) << all;
  EXPECT_FALSE(Has(Row(12), Ph(FPH_Modem))) << all;
}

// The alarm relays page leads on to the alarm actions.
TEST_F(Mmi_netcond, AlarmRelaysPageDownToTheActions) {
  Open(ALARM_RELAYS);
  EXPECT_EQ(Mmi_screen_hdr.next_page, ALARM_ACTIONS);
}

// The history menu's line of the statistics shows only when the menu is not already on the way back.
TEST_F(Mmi_netcond, HistoryMenuLineOnlyOffTheMenusPath) {
  Open(HISTORY_STATS);
  Variable_field* f = nullptr;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].link == HISTORY_MENU) f = &screen_v_flds[i];
  ASSERT_NE(f, nullptr);
  global_v_fld = f;
  EXPECT_TRUE(Eval_cond_code(f->cond));
  Reset_screen_stack();
  Go_to_screen(HISTORY_MENU);
  Update_mmi_screen();
  Open_linked_screen(HISTORY_STATS);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, HISTORY_STATS);
  ASSERT_NE(Get_screen_in_history(HISTORY_MENU), 0);
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].link == HISTORY_MENU) f = &screen_v_flds[i];
  global_v_fld = f;
  EXPECT_FALSE(Eval_cond_code(f->cond));
}

// The account codes run six a page over eleven pages (66 accounts a level): the prompt shows while
// more follow, and the last page neither prompts nor pages on.
TEST_F(Mmi_netcond, AccountCodesSixAPageToTheLastAccount) {
  Db_putval(42, syst_acct_codes, 2, 7);
  Db_putval(66, syst_acct_codes, 7, 66);
  std::string all = Open(ACCOUNT_CODES);
  EXPECT_TRUE(Has(Row(20), Ph(FPH_PG_DN_for_more))) << all;
  EXPECT_EQ(Mmi_screen_hdr.next_page, ACCOUNT_CODES);
  EXPECT_EQ(Cells(4, 14, 3), "  1") << all;
  Mmi_key(18);
  Update_mmi_screen();
  all = "";
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  EXPECT_EQ(page_num, 2) << all;
  EXPECT_EQ(Cells(4, 14, 3), "  7") << all;
  EXPECT_EQ(Cells(7, 14, 3), " 42") << all;
  for (int page = 3; page <= 11; ++page) {
    Mmi_key(18);
    Update_mmi_screen();
  }
  all = "";
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  EXPECT_EQ(page_num, 11) << all;
  EXPECT_EQ(Cells(4, 34, 3), " 66") << all;
  EXPECT_EQ(Cells(12, 34, 3), " 66") << all;
  EXPECT_FALSE(Has(Row(20), Ph(FPH_PG_DN_for_more))) << all;
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0u);
}

// A sensor input board's communication alarm reads as acting only at the levels that act (2 to 4).
TEST_F(Mmi_netcond, CommAlarmStateFollowsTheAlarmLevel) {
  Point(rfsg_sctn_psi, 1);
  std::string all = Open(COMM_ALARM_STATE);
  ASSERT_GE(bdpt_list_len, 1) << all;
  const Selection_entry row = bdpt_list[0];
  const struct {
    int level;
    bool acts;
  } cases[] = {{0, false}, {1, false}, {2, true}, {4, true}, {5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Db_putval(c.level, alms_io_comm_error, row.status + 1, row.i1);
    all = Open(COMM_ALARM_STATE);
    EXPECT_EQ(Cells(4, 30, 7) == Ph(FPH_Enabled).substr(0, 7), c.acts) << all;
    EXPECT_EQ(Cells(4, 30, 8) == Ph(FPH_Disabled).substr(0, 8), !c.acts) << all;
    EXPECT_EQ(Row(5).find_first_not_of(' '), std::string::npos) << "one board\n" << all;
  }
}

// A condenser fan's proof input shows below the fan only when the fan has one.
TEST_F(Mmi_netcond, FanProofInputOnlyForAFanWithOne) {
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, rfcd_cond_style, 1);
  Db_putval(2, rfcd_num_of_fans, 1);
  std::string all = Open(CONDENSER_FANS);
  EXPECT_EQ(Cells(8, 1, 6).find_first_not_of(' '), std::string::npos) << all;
  const int proof = Point(rfcd_fan_inp, 1, 1);
  Db_putval(1, digi_current_value, BPINDEX, proof);
  all = Open(CONDENSER_FANS);
  EXPECT_TRUE(Has(Cells(8, 1, 6), Ph(FPH_On))) << all;
  EXPECT_EQ(Cells(8, 8, 6).find_first_not_of(' '), std::string::npos) << "the second fan has none\n" << all;
}

// The page tests of two- and four-page screens hold on all pages but the last.
TEST_F(Mmi_netcond, TwoAndFourPageTests) {
  constexpr unsigned PAGES_2 = 5772, PAGES_4 = 5773;
  const struct {
    int page;
    bool two, four;
  } cases[] = {{1, true, true}, {2, false, true}, {3, false, true}, {4, false, false}};
  for (const auto& c : cases) {
    Make_current_field(field);
    page_num = c.page;
    EXPECT_EQ(Eval_cond_code(PAGES_2) != 0, c.two) << c.page;
    EXPECT_EQ(Eval_cond_code(PAGES_4) != 0, c.four) << c.page;
  }
}

// The device alarm names page lists the node's alarms, sixteen a page, by the names its device
// description gives them.
TEST_F(Mmi_netcond, DeviceAlarmNamesFromTheDescription) {
  Device_slot& s = dev_slots[0];
  s.installed = 1;
  s.num_alarm = 3;
  const char* names[] = {"High Temp", "Low Temp", "Door Open"};
  for (int a = 0; a < 3; ++a)
    for (Dev_view* v : {&s.dev, &s.user}) std::snprintf(v->alarm_text[a], sizeof v->alarm_text[a], "%s", names[a]);
  Db_putval(1, octl_generic_file_idx, BPINDEX, 1);
  const std::string all = Open(DEVICE_ALARM_NAMES);
  for (int a = 0; a < 3; ++a) EXPECT_TRUE(Has(Row(4 + a), names[a])) << all;
  EXPECT_EQ(Row(7).find_first_not_of(' '), std::string::npos) << all;
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0u) << "one page";
}

// The device alarm names page of a node without a device description lists nothing.
TEST_F(Mmi_netcond, DeviceAlarmNamesWithoutADevice) {
  const std::string all = Open(DEVICE_ALARM_NAMES);
  for (int r = 4; r < 20; ++r) EXPECT_EQ(Row(r).find_first_not_of(' '), std::string::npos) << r << "\n" << all;
}

// The generic nodes' points list opens on a site without generic nodes and lists none.
TEST_F(Mmi_netcond, GenericPointsListOpensOnAnEmptySite) {
  const std::string all = Open(GENERIC_POINTS);
  for (int r = 4; r < 16; ++r) EXPECT_EQ(Row(r).find_first_not_of(' '), std::string::npos) << r << "\n" << all;
}

}  // namespace
