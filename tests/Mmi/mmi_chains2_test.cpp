// Screens of configuration chains, choosers and lists: each function stands on the line or header
// it belongs to, the screens open on an empty and a configured site, and the lines store and
// choose what they should.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_chains2 : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
  }
  // A site with one rack of two suction groups, a circuit of each kind, an HVAC unit and a
  // logged point: enough for every line of these screens to have something to show.
  static void Configure_site() {
    Db_putval(1, refr_num_of_racks);
    Db_putval(1, refr_rack_exists, 1);
    Db_puts("A", refr_racks_id, 1);
    Db_putval(2, refr_num_of_sctn_grps_per_rack, 1);
    Db_puts("Low temp", rfsg_name, 1);
    Db_putval(2, rfcp_num_of_comp, 1);
    Db_putval(2, rfct_num_of_circuits, 1);
    Db_puts("Dairy", rfct_edited_name, 1, 1);
    Db_putval(2, rfct_subc_index, 1, 1);
    Db_putval(1, hvac_num_of_ahu);
  }
  // The field of the open screen whose put (or, with `link`, whose link) is `code`.
  static Variable_field* On_screen(uint16_t code, bool link = false) {
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if ((link ? screen_v_flds[i].link : screen_v_flds[i].put) == code) return &screen_v_flds[i];
    return nullptr;
  }
  // Runs the put of `f` with the integer `value`, as the editor does when the operator commits.
  static void Commit(Variable_field* f, int32_t value) {
    global_v_fld = f;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, value);
    Run_put_code(f->put);
  }
  // Puts the cursor on field `index` of the open screen, enters it and lets the screen it leads
  // to open.
  static void Enter_line(int index) {
    Set_cursor_field(index);
    Enter_field(0);
    Update_mmi_screen();
  }
  static int Index_of(const Variable_field* f) { return int(f - screen_v_flds); }
  Variable_field field;
};

constexpr unsigned SUCTION_STATUS = 7105, SUCTION_STATUS_2 = 7106, COMPRESSOR_STATUS = 7107,
                   DUMP_VALVE = 7243, SUBCOOLER = 7251, DEFROST_SETUP = 7249, SHUTDOWN = 7250,
                   EVAPORATIVE_2 = 7260, EVAPORATIVE_4 = 7261, RACK_OVERVIEWS[] = {7216, 7217, 7218, 7219};

// Every screen authored or changed for these functions opens and renders on an empty site and on
// a configured one.
TEST_F(Mmi_chains2, ScreensRenderOnEmptyAndConfiguredSites) {
  const unsigned screens[] = {SUCTION_STATUS, SUCTION_STATUS_2, DUMP_VALVE, SUBCOOLER, DEFROST_SETUP, SHUTDOWN,
                              EVAPORATIVE_2, 7216, 7217, 7218, 7219, 7247, 7264, 7559, 7620, 7187, 7417, 7114, 7813, 7738, 7742, 7671, 7225, 7226, 7480, 7167, 7534};
  for (int configured = 0; configured < 2; ++configured) {
    Clear_site(field);
    for (int32_t& d : cur_dim) d = 1;
    if (configured) Configure_site();
    for (unsigned code : screens) {
      std::string text = Open_and_read(code);
      EXPECT_FALSE(text.empty()) << code;
    }
  }
}

// The new pages hang off the screens of their subject.
TEST_F(Mmi_chains2, NewPagesAreReachable) {
  EXPECT_TRUE(Links_to(SHUTDOWN, SUBCOOLER));
  EXPECT_TRUE(Links_to(EVAPORATIVE_2, DUMP_VALVE));
  Configure_site();
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(SUCTION_STATUS);
  EXPECT_EQ(Mmi_screen_hdr.next_page, SUCTION_STATUS_2);
}

// The suction group's second status page starts the compressor pages at the first compressor and
// pages on to them unless a compressor runs on an inverter.
TEST_F(Mmi_chains2, SuctionStatusLeadsToTheCompressors) {
  const struct {
    const char* what;
    int inverter;
    unsigned next;
  } cases[] = {{"no inverter", 0, COMPRESSOR_STATUS}, {"second compressor on an inverter", 2, 0}};
  for (const auto& c : cases) {
    Clear_site(field);
    Configure_site();
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_CP] = 3;
    Db_putval(c.inverter, rfcp_inv_cntl_type, 1, 2);
    const std::string text = Open_and_read(SUCTION_STATUS_2);
    EXPECT_EQ(cur_dim[DK_CP], 1) << c.what;
    EXPECT_EQ(Mmi_screen_hdr.next_page, c.next) << c.what;
    EXPECT_NE(text.find("Low temp"), std::string::npos) << text;
  }
}

// The dump valve page leads on to the schedules only when the valve dumps on a schedule; the
// subcooler page makes the circuit's subcooler the context's one.
TEST_F(Mmi_chains2, DumpValveAndSubcoolerPages) {
  for (int on_schedule = 0; on_schedule < 2; ++on_schedule) {
    Clear_site(field);
    Configure_site();
    for (int32_t& d : cur_dim) d = 1;
    Db_putval(1, rfcd_evap_dump_vlv_enabl, 1);
    Db_putval(on_schedule, rfcd_evap_dump_vlv_sched_enabl, 1);
    Open_and_read(DUMP_VALVE);
    EXPECT_EQ(Mmi_screen_hdr.next_page, on_schedule ? EVAPORATIVE_4 : 0u) << on_schedule;
  }
  Clear_site(field);
  Configure_site();
  for (int32_t& d : cur_dim) d = 1;
  const std::string text = Open_and_read(SUBCOOLER);
  EXPECT_EQ(cur_dim[DK_SC], 2);
  EXPECT_NE(text.find("Dairy"), std::string::npos) << text;
}

// The defrost and shutdown lines of the circuit chain store their value and choose the page that
// follows: the advanced defrost set-up or the fans, the shutdown schedules or the temperature
// control.
TEST_F(Mmi_chains2, CircuitChainLinesChooseTheNextPage) {
  const struct {
    unsigned screen;
    uint16_t put;
    int pnum;
    int32_t value;
    unsigned next;
  } cases[] = {{DEFROST_SETUP, 6611, rfct_advanced_defrost, 1, 7279},
               {DEFROST_SETUP, 6611, rfct_advanced_defrost, 0, 7268},
               {SHUTDOWN, 6610, rfct_shut_num_of_scheds, 2, 7267},
               {SHUTDOWN, 6610, rfct_shut_num_of_scheds, 0, 7265}};
  for (const auto& c : cases) {
    Clear_site(field);
    Configure_site();
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_CT] = 2;
    Open_and_read(c.screen);
    Variable_field* f = On_screen(c.put);
    ASSERT_NE(f, nullptr) << c.screen;
    Commit(f, c.value);
    EXPECT_EQ(Db_getval(c.pnum, 1, 2), c.value) << c.screen << " " << c.value;
    EXPECT_EQ(Mmi_screen_hdr.next_page, c.next) << c.screen << " " << c.value;
  }
}

// The main menu's I/O network item opens the communication menu on the network's first
// controller (unit 0) and the I/O communication status menu on any other; the communication
// menu's own I/O network line opens that status menu on every unit.
TEST_F(Mmi_chains2, CommunicationMenuOpensTheIoStatus) {
  constexpr unsigned MAIN_MENU = 7092, COMM_MENU = 7620, IO_COMM_STATUS = 7623;
  for (int unit : {0, 1, 5}) {
    SCOPED_TRACE(unit);
    this_74_addr = uint8_t(unit);
    scr_depth = 0;
    Open_and_read(MAIN_MENU);
    Variable_field* f = On_screen(6633);
    ASSERT_NE(f, nullptr);
    Enter_line(Index_of(f));
    EXPECT_EQ(current_screen_moi, unit ? IO_COMM_STATUS : COMM_MENU);
    scr_depth = 0;
    Open_and_read(COMM_MENU);
    f = On_screen(7623, true);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->put, 0) << "the line needs no chooser";
    Enter_line(Index_of(f));
    EXPECT_EQ(current_screen_moi, IO_COMM_STATUS);
  }
  this_74_addr = 0;
}

// The alarm list of the compressor modules: a line per listed module, twelve a page, each leading
// to the alarm configuration of that module as a single listed point of node type 9.
TEST_F(Mmi_chains2, ModuleAlarmListConfiguresTheChosenModule) {
  constexpr unsigned MODULE_MENU = 7247, MODULE_ALARMS = 7264, ALARM_CONFIG = 7565;
  EXPECT_TRUE(Links_to(MODULE_MENU, MODULE_ALARMS));
  for (int32_t& d : cur_dim) d = 1;
  Db_putval(1, refr_rack_exists, 1);
  Db_putval(2, rfcp_num_of_comp, 1);
  const int points[] = {Point(rfcp_bitz, 1, 1), Point(rfcp_bitz, 1, 2), Point(rfcp_bitz, 2, 1)};
  for (int i = 0; i < 3; ++i) Db_putval(points[i], list_mmi_bp, i + 2);
  Db_putval(3, list_mmi_bp, 1);
  bdpt_list_len = 3;
  Open_and_read(MODULE_ALARMS);
  EXPECT_EQ(flds_per_page, 12);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);  // one page holds the whole list
  Variable_field* first = On_screen(6663);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first[1].link, ALARM_CONFIG);
  Commit(first + 1, 0);
  EXPECT_EQ(Db_getval(list_nodetype, 1), 9);
  EXPECT_EQ(Db_getval(list_count), 1);
  EXPECT_EQ(Db_getval(list_bpindex, 1), points[1]);
  Enter_line(Index_of(first) + 2);
  EXPECT_EQ(current_screen_moi, ALARM_CONFIG);
  bdpt_list_len = 0;
}

// The Return line of a controller's alarm log leaves the three levels above the controller's alarm menu
// when the log was reached from it, and does nothing otherwise.
TEST_F(Mmi_chains2, ControllerAlarmLogReturn) {
  constexpr unsigned ALARM_MENU = 7520, CONTROLLER_ALARM_LOG = 7559;
  const struct {
    bool from_alarms;
    int depth_after;
  } cases[] = {{true, 1}, {false, 4}};
  for (const auto& c : cases) {
    Clear_site(field);
    Open_and_read(CONTROLLER_ALARM_LOG);
    Screen_stack[0] = Screen_stack_entry{uint16_t(SCREEN_MAIN_MENU), 0, 1, 0, 0};
    Screen_stack[1] = Screen_stack_entry{uint16_t(c.from_alarms ? ALARM_MENU : 7105), 0, 1, 0, 0};
    Screen_stack[2] = Screen_stack_entry{7247, 0, 1, 0, 0};
    Screen_stack[3] = Screen_stack_entry{7264, 0, 1, 0, 0};
    scr_depth = 4;
    page_num = 1;
    Variable_field* f = On_screen(6560);
    ASSERT_NE(f, nullptr);
    Enter_line(Index_of(f));
    EXPECT_EQ(scr_depth, c.depth_after) << c.from_alarms;
    if (!c.from_alarms) { EXPECT_EQ(current_screen_moi, CONTROLLER_ALARM_LOG); }
    Reset_screen_stack();
  }
}

// The date column of the condenser fans' running hours: Enter on a fan's date stores today's date
// as its last clearing and clears the fan's running time; the other fans keep theirs.
TEST_F(Mmi_chains2, ClearingAFanStoresTodayAndClearsItsHours) {
  constexpr unsigned FAN_HOURS = 7187;
  for (int32_t& d : cur_dim) d = 1;
  Db_putval(1, refr_rack_exists, 1);
  Db_putval(2, rfcd_num_of_fans, 1);
  Db_putval(0, rfcd_air_paired_fans, 1);
  const int fans[] = {Point(rfcd_fan_outp, 1, 1), Point(rfcd_fan_outp, 1, 2)};
  for (int fan : fans) Db_putval(600, digi_stat_maint_mins, BPINDEX, fan);
  Db_putval(3, syst_current_month);
  Db_putval(14, syst_current_day);
  Db_putval(2026, syst_current_year);
  Open_and_read(FAN_HOURS);
  Variable_field* first = On_screen(6563);
  ASSERT_NE(first, nullptr);
  Variable_field* second = nullptr;
  for (Variable_field* f = first + 1; f < screen_v_flds + Mmi_screen_hdr.var_count && !second; ++f)
    if (f->put == 6563) second = f;
  ASSERT_NE(second, nullptr);
  // The operator puts the cursor on the second fan's icon (making it the context's fan), moves
  // right onto its date and presses Enter.
  Db_putval(0, syst_auth_level, this_uconn);
  Variable_field* icon = second - 3;
  Set_cursor_field(Index_of(icon));
  Run_sublist_code(icon->sublist);
  EXPECT_EQ(cur_dim[DK_FN], 2);
  Move_field_cursor(2);
  EXPECT_EQ(global_v_fld, second);
  Enter_field(0);
  Update_mmi_screen();
  EXPECT_EQ(Db_getval(digi_maint_last_cleared_date, BPINDEX, fans[1]), 31426);
  EXPECT_EQ(Db_getval(digi_stat_maint_mins, BPINDEX, fans[1]), 0);
  EXPECT_EQ(Db_getval(digi_maint_last_cleared_date, BPINDEX, fans[0]), 0);
  EXPECT_EQ(Db_getval(digi_stat_maint_mins, BPINDEX, fans[0]), 600);
  EXPECT_EQ(current_screen_moi, FAN_HOURS);
}

// A rooftop unit's own parameter edited on the rooftop pages is kept here and sent to the unit.
TEST_F(Mmi_chains2, RooftopParameterGoesToTheUnit) {
  constexpr unsigned RTC_PAGE_5 = 7417;
  for (int32_t& d : cur_dim) d = 1;
  Db_putval(1, hvac_num_of_ahu);
  Point(rtc_addr, 1);
  Open_and_read(RTC_PAGE_5);
  Variable_field* f = On_screen(6618);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->p, wkrt_mode_params2);
  Node_request = Node_request_rec{};
  Mmi_edit_register = Mmi_value_reg{};
  Mmi_set_kind(Mmi_edit_register, 0x100);
  Mmi_set_whole(Mmi_edit_register, 5);
  Commit(f, 5);
  EXPECT_EQ(Db_getval(wkrt_mode_params2, 1), 5);
  EXPECT_EQ(Node_request.fc, 254);  // the rooftop unit's transaction
  Node_request = Node_request_rec{};
}

// Field `f` offers the values `want` when the operator opens its list.
void Expect_offers(Variable_field* f, const std::vector<int32_t>& want) {
  global_v_fld = f;
  Run_sublist_code(f->sublist);
  EXPECT_EQ(std::vector<int32_t>(sublist_val, sublist_val + sublist_len), want);
}

// A sensor conversion's units offer the user's pressure and temperature units only, and bar or
// degrees Celsius are kept as the stored units they convert from.
TEST_F(Mmi_chains2, ConversionUnitsFollowTheUsersUnits) {
  constexpr unsigned OVERRIDES = 7813;
  for (int32_t& d : cur_dim) d = 1;
  Db_putval(2, mis_conv_count);
  cur_dim[DK_SICNV] = 2;
  Db_putval(2, syst_mmiunits_pres);
  Db_putval(3, syst_mmiunits_temp);
  Open_and_read(OVERRIDES);
  Variable_field* f = On_screen(6577);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->sublist, 7921);
  std::vector<int32_t> want = {0, 2, 3};
  for (int v = 5; v <= 14; ++v) want.push_back(v);
  for (int v = 20; v <= 25; ++v) want.push_back(v);
  Expect_offers(f, want);
  const struct {
    int32_t chosen, stored;
  } cases[] = {{2, 1}, {4, 3}, {6, 6}, {0, 0}};
  for (const auto& c : cases) {
    Commit(f, c.chosen);
    EXPECT_EQ(Db_getval(mis_conv_dbunits, 2), c.stored) << c.chosen;
    EXPECT_EQ(Db_getval(mis_conv_dbunits, 1), 0) << c.chosen;  // the other conversion keeps its units
  }
}

// The history display's scroll rate offers only the steps longer than the display's row step, up
// to the page steps at the end of the list (one step, half a page, a page).
TEST_F(Mmi_chains2, ScrollRatesLongerThanTheRowStep) {
  const struct {
    int rate;
    std::vector<int32_t> offered;
  } cases[] = {{3, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}, {11, {12, 13, 14}}, {1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}};
  for (unsigned screen : {7738u, 7742u}) {
    Open_and_read(screen);
    Variable_field* f = nullptr;
    for (int i = 0; i < Mmi_screen_hdr.var_count && !f; ++i)
      if (screen_v_flds[i].sublist == 7917) f = &screen_v_flds[i];
    ASSERT_NE(f, nullptr) << screen;
    EXPECT_EQ(f->p, hist_disp_scroll_rate);
    for (const auto& c : cases) {
      Db_putval(c.rate, hist_disp_display_rate);
      Expect_offers(f, c.offered);
    }
  }
}

// A new rack from the configuration menu: the next free slot, named after the racks in use, opens
// on its information screen; setting no suction group asks first and, confirmed, removes the rack
// when the operator leaves.
TEST_F(Mmi_chains2, NewRackAndItsSuctionGroups) {
  constexpr unsigned CONFIG_MENU = 7671, RACK_INFO = 7226, RACK_GROUPS = 7293;
  EXPECT_TRUE(Links_to(RACK_GROUPS, RACK_INFO));
  for (int32_t& d : cur_dim) d = 1;
  // The panel's supervisor is logged on: a new rack is written under the panel's log-on.
  for (int u = 1; u <= 4; ++u) Db_putval(7, syst_auth_level, u);
  ASSERT_EQ(Db_putval(0x0101, syst_auth_acct_level, this_uconn), AOK);
  for (int r = 1; r <= 2; ++r) {
    Db_putval(1, refr_rack_exists, r);
    Db_puts(r == 1 ? "A" : "B", refr_racks_id, r);
    Db_putval(1, refr_num_of_sctn_grps_per_rack, r);
  }
  Open_and_read(CONFIG_MENU);
  Variable_field* f = On_screen(6626);
  ASSERT_NE(f, nullptr);
  Enter_line(Index_of(f));
  EXPECT_EQ(current_screen_moi, RACK_INFO);
  EXPECT_EQ(cur_dim[DK_RK], 3);
  std::string text = Open_and_read(RACK_INFO);
  EXPECT_NE(Row(4).find('C'), std::string::npos) << text;

  Variable_field* groups = On_screen(6623);
  ASSERT_NE(groups, nullptr);
  Commit(groups, 2);
  EXPECT_EQ(Db_getval(refr_num_of_sctn_grps_per_rack, 3), 2);
  EXPECT_EQ(msgbox_key_callback, nullptr);

  // No suction group: asked first; key 2 keeps them, key 1 removes them.
  for (int key : {'2', '1'}) {
    Commit(groups, 0);
    ASSERT_NE(msgbox_key_callback, nullptr) << char(key);
    msgbox_key_callback(key);
    msgbox_key_callback = nullptr;
    EXPECT_EQ(Db_getval(refr_num_of_sctn_grps_per_rack, 3), key == '1' ? 0 : 2) << char(key);
  }
  // Leaving the screen removes the rack without suction groups.
  Run_page_code(Mmi_screen_hdr.page_code);
  char id[4] = "?";
  Db_gets(id, refr_racks_id, 3);
  EXPECT_STREQ(id, "");
  EXPECT_EQ(cur_dim[DK_RK], 0);
  erase_messagebox = 0;
  draw_messagebox = 0;
}

// The carrier overview of the context's unit: a line per value the unit reports, "N/A" for a value
// it does not report.
TEST_F(Mmi_chains2, CarrierOverviewShowsTheUnitsValues) {
  constexpr unsigned CARRIER_OVERVIEW = 7480;
  for (int32_t& d : cur_dim) d = 1;
  Db_putval(2, hvac_num_of_ahu);
  cur_dim[DK_AH] = 2;
  EXPECT_EQ(Db_putfval(3276.7, hvcr_nvospacetemp, 2), AOK);  // the largest value: none reported
  EXPECT_EQ(Db_putfval(72.5, hvcr_nvotemp1, 2), AOK);
  EXPECT_EQ(Db_putfval(-4.0, hvcr_nvotemp1, 1), AOK);  // another unit's value is not shown
  Open_and_read(CARRIER_OVERVIEW);
  EXPECT_NE(Row(6).find(Get_phrase(2366)), std::string::npos) << Row(6);
  EXPECT_NE(Row(8).find("72.5"), std::string::npos) << Row(8);
  EXPECT_EQ(Row(8).find("-4.0"), std::string::npos) << Row(8);
}

// The evaporator overview keeps the site's point order: by tag, or by address when asked.
TEST_F(Mmi_chains2, EvaporatorOverviewSortOrder) {
  constexpr unsigned EVAP_OVERVIEW = 7167;
  Open_and_read(EVAP_OVERVIEW);
  Variable_field* f = On_screen(6598);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->p, dbsy_bp_sort);
  for (int32_t v : {1, 0}) {
    Commit(f, v);
    EXPECT_EQ(Db_getval(dbsy_bp_sort), v);
  }
}

}  // namespace
