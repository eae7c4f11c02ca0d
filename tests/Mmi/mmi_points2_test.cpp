// Point and networked-controller fields on their screens: the case-lights override inputs, the
// home-screen choice, the evaporator controller's service lines, the configuration menu's
// refrigeration line, and the address, name and state columns of the point lists.
#include <cstring>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

constexpr unsigned LIGHTING_MENU = 7485;         // 03-0001
constexpr unsigned CASE_LIGHTS_OVERRIDE = 7689;  // 09-0401
constexpr unsigned RACK_CONFIG = 7215;           // 01-0800
constexpr unsigned EVAP_CTRL_SERVICE = 7161;     // 01-0255
constexpr unsigned CONFIG_MAIN_MENU = 7671;      // 09-0001

class Mmi_points2 : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    bdpt_list_len = 0;
  }
  // The fields of screen `code`, copied.
  // The first field of screen `code` with put `put` (or sublist `sublist`); all zero when none.
  static Variable_field Field_with(unsigned code, unsigned put, unsigned sublist = 0) {
    for (const Variable_field& f : Screen_fields(code))
      if ((put && f.put == put) || (sublist && f.sublist == sublist)) return f;
    return Variable_field{};
  }
  // An on/off input with a tag and a name, on the next address.
  void Input(int n, const char* tag, const char* name) {
    ASSERT_EQ(Db_forceval(100 * n + 200 + 1, Bp_kind[0].pnum[0], BPINDEX, n), AOK);
    Db_puts(tag, Bp_kind[0].pnum[1], BPINDEX, n);
    Db_puts(name, digi_name, BPINDEX, n);
  }
  Variable_field field;
};

// ---- Case lights override ----------------------------------------------------------------------------
// The lighting menu leads to the override inputs of the case lights: the inputs tagged for rack 99
// or for no rack, two a page; an input of a rack is not among them.
TEST_F(Mmi_points2, CaseLightsOverrideListsTheRack99Inputs) {
  EXPECT_TRUE(Links_to(LIGHTING_MENU, CASE_LIGHTS_OVERRIDE));
  Open_and_read(LIGHTING_MENU);
  for (bool configured : {false, true}) {
    Clear_site(field);
    if (configured) {
      Input(1, "RK99", "Lights 99");
      Input(2, "RK00", "Common input");
      Input(3, "RK01", "Rack input");
      Input(4, "RK99", "Lights page 2");
    }
    Rebuild_bdpt_tables();
    first_entry_into_page = 1;
    const std::string all = Open_and_read(CASE_LIGHTS_OVERRIDE);
    EXPECT_EQ(flds_per_page, 2);
    EXPECT_EQ(bdpt_list_len, configured ? 3 : 0);
    EXPECT_EQ(all.find("Lights 99") != std::string::npos, configured) << all;
    EXPECT_EQ(all.find("Common input") != std::string::npos, configured) << all;
    EXPECT_EQ(all.find("Rack input"), std::string::npos) << all;
    EXPECT_EQ(all.find("Lights page 2"), std::string::npos) << "two inputs a page\n" << all;
    if (configured) {
      EXPECT_NE(all.find("Off"), std::string::npos) << all;
    }
  }
}

// ---- Home screen ------------------------------------------------------------------------------------------
// The home-screen line offers the seven fixed screens and then every suction group of the racks
// that exist; the chosen position is stored as the home type.
TEST_F(Mmi_points2, HomeScreenChosenFromTheScreensAndSuctionGroups) {
  const Variable_field line = Field_with(RACK_CONFIG, 0, 7948);
  ASSERT_EQ(line.p, syst_main_screen);
  EXPECT_EQ(line.t, FT_DY);
  EXPECT_TRUE(line.E);
  EXPECT_EQ(line.put, 6533);
  struct Case {
    int racks;       // existing racks, with two suction groups each
    int count;       // items offered
    int chosen;      // position chosen
  } cases[] = {{0, 7, 4}, {1, 9, 8}, {2, 11, 10}, {2, 11, 0}};
  for (const Case& c : cases) {
    Clear_site(field);
    Db_putval(c.racks, refr_num_of_racks);
    for (int rk = 1; rk <= c.racks; ++rk) {
      Db_putval(1, refr_rack_exists, rk);
      Db_putval(2, refr_num_of_sctn_grps_per_rack, rk);
      for (int k = 1; k <= 2; ++k) Db_putval(2 * (rk - 1) + k, refr_sctn_grp_index, rk, k);
    }
    Open_and_read(RACK_CONFIG);
    Variable_field f = line;
    global_v_fld = &f;
    Run_sublist_code(f.sublist);
    ASSERT_EQ(dynlist_func, Dynlist_start_screen_gen);
    Mmi_edit_register = Mmi_value_reg{};
    dynlist_func(-2);
    EXPECT_EQ(dynlist_count, c.count) << c.racks;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_whole(Mmi_value_register, c.chosen);
    Mmi_set_kind(Mmi_value_register, 0x100);
    Run_put_code(f.put);
    EXPECT_EQ(Db_getval(syst_main_screen), c.chosen) << c.racks;
    global_v_fld = &field;
  }
  Db_putval(4, syst_main_screen);
  EXPECT_NE(Open_and_read(RACK_CONFIG).find("Evap Overview"), std::string::npos);
}

// ---- Lines this controller leaves empty -------------------------------------------------------------------
// The service, channel and anti-sweat lines of the door-module evaporator controller and the names
// of the other controllers on the host network carry their puts, take no cursor and change
// nothing whatever is entered.
TEST_F(Mmi_points2, LinesLeftEmptyChangeNothing) {
  constexpr unsigned HOST_NETWORK = 7622;  // 08-0101
  struct Case {
    unsigned screen;
    std::vector<unsigned> puts;
  } cases[] = {{EVAP_CTRL_SERVICE, {6765, 6763, 6764, 6793}}, {HOST_NETWORK, {6841}}};
  for (const Case& c : cases)
    for (bool configured : {false, true}) {
      Clear_site(field);
      cur_dim[DK_SG] = 1;
      cur_dim[DK_CT] = 1;
      if (configured) {
        Db_putval(1, rfct_num_of_circuits, 1);
        Db_putval(4, rfct_type, 1, 1);
        Db_puts("Dairy", rfct_edited_name, 1, 1);
      }
      const std::string all = Open_and_read(c.screen);
      if (c.screen == EVAP_CTRL_SERVICE) {
        EXPECT_EQ(all.find("Dairy") != std::string::npos, configured) << all;
      }
      for (unsigned put : c.puts) {
        Variable_field f = Field_with(c.screen, put);
        ASSERT_EQ(f.put, put) << c.screen;
        EXPECT_FALSE(f.E) << put;
        std::vector<uint8_t> before(Db_ram, Db_ram + Db_ram_size);
        global_v_fld = &f;
        Mmi_value_register = Mmi_value_reg{};
        Mmi_set_whole(Mmi_value_register, 5);
        Mmi_set_kind(Mmi_value_register, 0x100);
        Run_put_code(put);
        global_v_fld = &field;
        EXPECT_EQ(std::memcmp(before.data(), Db_ram, Db_ram_size), 0) << put;
      }
    }
}

// ---- Configuration menu -----------------------------------------------------------------------------------
// The configuration menu's refrigeration line opens the pack configuration, with or without racks.
TEST_F(Mmi_points2, ConfigurationMenuRefrigerationLineOpensPackConfig) {
  for (int racks : {0, 2}) {
    Clear_site(field);
    Db_putval(racks, refr_num_of_racks);
    Open_and_read(CONFIG_MAIN_MENU);
    Variable_field f = Field_with(CONFIG_MAIN_MENU, 6614);
    ASSERT_EQ(f.put, 6614);
    global_v_fld = &f;
    Run_put_code(f.put);
    global_v_fld = &field;
    EXPECT_EQ(f.link, 7675) << racks;
    EXPECT_EQ(pending_screen_moi, 7675) << racks;
  }
}

// ---- Case alarm override input -------------------------------------------------------------------------
// The override input of a circuit's case alarms is chosen by name from the on/off inputs tagged
// "MS" (a rack's input is not offered) and stored as the circuit's override point.
TEST_F(Mmi_points2, CaseAlarmOverrideInputChosenFromTheMSInputs) {
  constexpr unsigned CASE_ALARMS = 7273;  // 01-1051
  const Variable_field line = Field_with(CASE_ALARMS, 0, 7942);
  ASSERT_EQ(line.b, rfct_alarm_override_oi_bpidx);
  EXPECT_EQ(line.t, FT_DY);
  EXPECT_TRUE(line.E);
  struct Case {
    bool configured;
    int count;   // items offered, "Not configured" first
    int chosen;  // item chosen
    int stored;  // point stored
  } cases[] = {{false, 1, 0, 0}, {true, 3, 2, 3}, {true, 3, 0, 0}};
  for (const Case& c : cases) {
    Clear_site(field);
    cur_dim[DK_SG] = 1;
    cur_dim[DK_CT] = 2;
    Db_putval(1, rfct_alarm_override_enabled, 1, 2);
    if (c.configured) {
      Input(1, "MS", "Case override A");
      Input(2, "RK01", "Rack input");
      Input(3, "MS", "Case override B");
    }
    Rebuild_bdpt_tables();
    Open_and_read(CASE_ALARMS);
    Variable_field f = line;
    global_v_fld = &f;
    Run_sublist_code(f.sublist);
    ASSERT_EQ(dynlist_func, Dynlist_bp_gen);
    Mmi_edit_register = Mmi_value_reg{};
    dynlist_func(-2);
    EXPECT_EQ(dynlist_count, c.count) << c.configured;
    dynlist_index = c.chosen;
    dynlist_func(-3);
    EXPECT_EQ(Mmi_whole(Mmi_edit_register), c.stored);
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_whole(Mmi_value_register, Mmi_whole(Mmi_edit_register));
    Mmi_set_kind(Mmi_value_register, 0x100);
    Run_put_code(f.put);
    global_v_fld = &field;
    EXPECT_EQ(Db_getval(rfct_alarm_override_oi_bpidx, 1, 2), c.stored) << c.configured;
    const std::string all = Open_and_read(CASE_ALARMS);
    if (c.stored) {
      EXPECT_NE(all.find("Case override B"), std::string::npos) << all;
    }
  }
}

// ---- Multi-section evaporator chooser ----------------------------------------------------------------
// Choosing a section leaves the chooser off the screen stack and asks for fresh overview values.
TEST_F(Mmi_points2, SectionChooserStaysOffTheScreenStack) {
  constexpr unsigned MULTI_EVAP_SELECTOR = 7169;  // 01-0282
  int lines = 0;
  for (const Variable_field& f : Screen_fields(MULTI_EVAP_SELECTOR))
    if (f.sublist == 7970) {
      EXPECT_EQ(f.put, 6882) << "section " << f.o;
      ++lines;
    }
  EXPECT_EQ(lines, 4);
  Open_and_read(MULTI_EVAP_SELECTOR);
  Variable_field f = Field_with(MULTI_EVAP_SELECTOR, 6882);
  put_screen_on_stack = 1;
  update_vq2_now = 0;
  global_v_fld = &f;
  Run_put_code(f.put);
  global_v_fld = &field;
  EXPECT_EQ(put_screen_on_stack, 0);
  EXPECT_EQ(update_vq2_now, 1);
  put_screen_on_stack = 1;
}

// ---- Points a generic node lends the controller -------------------------------------------------------
// The type of a lent point is set on the node's input screens: an analog input by the choice's
// sensor type, an on/off input by the value itself; the type line shows the choice back.
TEST_F(Mmi_points2, LentPointTypeSetOnTheNodeScreens) {
  constexpr unsigned NODE_SI = 7776, NODE_OI = 7777;  // 11-0802, 11-0803
  struct Case {
    unsigned screen;
    int holder, type_pnum;
    int choice, stored, shown;
  } cases[] = {{NODE_SI, octl_generic_si_bdpt, anlg_value_type, 3, 25, 3},
               {NODE_SI, octl_generic_si_bdpt, anlg_value_type, 7, 23, 7},
               {NODE_SI, octl_generic_si_bdpt, anlg_value_type, 9, 24, 0},
               {NODE_OI, octl_generic_oi_bdpt, digi_value_type, 2, 2, 2}};
  for (const Case& c : cases) {
    Clear_site(field);
    cur_dim[DK_OCTL] = 5;
    Open_and_read(c.screen);
    Variable_field f = Field_with(c.screen, 6941);
    ASSERT_EQ(f.o, 1) << c.screen;
    EXPECT_TRUE(f.E);
    global_v_fld = &f;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_whole(Mmi_value_register, c.choice);
    Mmi_set_kind(Mmi_value_register, 0x100);
    Run_put_code(f.put);  // no point lent yet: nothing is written
    const int point = Point(c.holder, 5, 1);
    Run_put_code(f.put);
    EXPECT_EQ(Db_getval(c.type_pnum, BPINDEX, point), c.stored) << c.screen << " " << c.choice;
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(f.get);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.shown) << c.screen << " " << c.choice;
    global_v_fld = &field;
    Open_and_read(c.screen);
  }
}

// ---- Generic case controller -----------------------------------------------------------------------------
// The parameter-group screen of a case controller leads to the sensor inputs it lends only once
// the controller has a valid address.
TEST_F(Mmi_points2, LentInputsLineNeedsAValidAddress) {
  constexpr unsigned EVAP_GENERIC_GROUP = 7283;  // 01-1070
  for (bool addressed : {false, true}) {
    Clear_site(field);
    cur_dim[DK_SG] = 1;
    cur_dim[DK_CT] = 2;
    cur_dim[DK_CA] = 1;
    if (addressed) Point(rfgn_addr, 1, 2, 1);
    Open_and_read(EVAP_GENERIC_GROUP);
    Variable_field f = Field_with(EVAP_GENERIC_GROUP, 6942);
    ASSERT_EQ(f.put, 6942);
    EXPECT_EQ(f.link, 0);
    global_v_fld = &f;
    Run_put_code(f.put);
    global_v_fld = &field;
    EXPECT_EQ(f.link, addressed ? 7776 : 0) << addressed;
  }
}

// ---- Miscellaneous variable outputs -------------------------------------------------------------------
// An output's control limits are entered in the units of its control input: a temperature input
// takes degrees of the display unit and stores Fahrenheit; an output without a control input
// keeps its limits.
TEST_F(Mmi_points2, MiscOutputLimitsInTheUnitsOfTheControlInput) {
  constexpr unsigned MISC_OUTPUTS = 7758;  // 11-0205
  struct Case {
    int control;       // reference of the control input: a calculated point as -n, 0 none
    int temp_unit;     // 3 Fahrenheit, 4 Celsius
    float entered;
    float stored_low;  // mis_vo_si_lo_limit of output 1 afterwards
  } cases[] = {{-3, 3, 10.0f, 10.0f}, {-3, 4, 10.0f, 50.0f}, {0, 4, 10.0f, 0.0f}};
  for (const Case& c : cases) {
    Clear_site(field);
    Db_putval(c.temp_unit, syst_mmiunits_temp);
    Db_putval(1, mis_vo_count);
    Point(mis_vo, 1);
    Db_putval(7, cal_formula_units, 3);  // a temperature
    ASSERT_EQ(Db_forceval(c.control, mis_vo_si_control_point, 1), AOK);
    first_entry_into_page = 1;
    Open_and_read(MISC_OUTPUTS);
    Variable_field low{}, high{};
    for (const Variable_field& f : Screen_fields(MISC_OUTPUTS))
      if (f.put == 6840 && f.o == 1) (f.p == mis_vo_si_lo_limit ? low : high) = f;
    ASSERT_EQ(low.b, mis_vo_si_control_point);
    ASSERT_EQ(high.p, mis_vo_si_hi_limit);
    global_v_fld = &low;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_real(Mmi_value_register, c.entered);
    Mmi_set_kind(Mmi_value_register, 0x201);
    Run_put_code(low.put);
    EXPECT_NEAR(Db_getfval(mis_vo_si_lo_limit, 1), c.stored_low, 0.05) << c.control << " unit " << c.temp_unit;
    if (c.control) {
      Run_get_code(low.get);
      EXPECT_NEAR(Mmi_number(Mmi_value_register), c.entered, 0.05) << "shown back";
    }
    global_v_fld = &field;
  }
}

// ---- Circuit kinds -------------------------------------------------------------------------------------
// A circuit's kind is stored from the circuit list, except the TQ and door-module kinds, which
// leave the circuit as it was.
TEST_F(Mmi_points2, CircuitKindRefusesTheTQAndDoorModuleKinds) {
  constexpr unsigned CIRCUITS = 7229;  // 01-1006
  struct Case {
    int entered, stored;
  } cases[] = {{2, 2}, {3, 1}, {4, 1}, {6, 6}, {0, 0}};
  for (const Case& c : cases) {
    Clear_site(field);
    Db_putval(1, refr_num_of_sctn_groups);
    Db_putval(2, rfct_num_of_circuits, 1);
    Db_putval(1, rfct_type, 1, 2);
    for (int32_t& d : cur_dim) d = 1;
    Open_and_read(CIRCUITS);
    Variable_field f{};
    for (const Variable_field& x : Screen_fields(CIRCUITS))
      if (x.p == rfct_type && x.o == 2) f = x;
    ASSERT_EQ(f.put, 6873);
    global_v_fld = &f;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_whole(Mmi_value_register, c.entered);
    Mmi_set_kind(Mmi_value_register, 0x100);
    Run_put_code(f.put);
    global_v_fld = &field;
    EXPECT_EQ(Db_getval(rfct_type, 1, 2), c.stored) << c.entered;
  }
}

// ---- Lighting relays of a panel circuit -----------------------------------------------------------------
// Every circuit of a panel offers the relays of the zones its panel family switches, whichever
// line of the page it stands on: the panel's kind is the one the panel's choice left in the list.
TEST_F(Mmi_points2, PanelCircuitOffersItsPanelFamilyOnEveryLine) {
  Db_putval(14, list_arg2, 1);  // a breaker panel was chosen
  Db_putval(2, lite_num_of_zones);
  Db_putval(1, lite_num_of_cutlers);
  Db_putval(2, lite_zone_type, 1);  // switched by breaker panels
  Db_putval(2, lite_num_of_relays, 1);
  Db_putval(0, lite_zone_type, 2);  // switched by power-link panels
  Db_putval(1, lite_num_of_relays, 2);
  cur_dim[DK_CH] = 1;
  page_num = 1;
  flds_per_page = 0;
  struct Case {
    int o;
    int32_t held;  // the circuit's zone and relay
    int index;     // item selected when the list opens
  } cases[] = {{1, 0, 0}, {5, 1 * 8 + 2, 2}, {9, 1 * 8 + 1, 1}};
  for (const Case& c : cases) {
    Db_putval(c.held, lite_cutler_zone, 1, c.o);
    field.o = uint16_t(c.o);
    field.w = 15;
    global_v_fld = &field;
    Mmi_edit_register = Mmi_value_reg{};
    Dynlist_lite_gen(-2);
    EXPECT_EQ(dynlist_count, 3) << "none and the two relays of zone 1, line " << c.o;
    EXPECT_EQ(dynlist_index, c.index) << c.o;
  }
}

}  // namespace
