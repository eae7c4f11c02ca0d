// Detail fields of the leak-detector, meter, condenser, compressor and lighting screens: lighting
// timeouts, dimmer limits in volts by the output's range, compressor capacity with unloaders, the
// fan target modes, the auto-defrost schedule errors, Carrier values without a reading, leak
// detector names and a user's authorization code.
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Mmi/MMI-INT.h"
#include "devices/DEVICES.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

class Mmi_detail : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
  }
  std::string Text(unsigned code, int o = 0, int p = 0) {
    field.o = uint16_t(o);
    field.p = uint16_t(p);
    field.t = FT_ST;
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(code);
    return Mmi_value_register.text;
  }
  Variable_field field;
};

// A timed-on zone counts down to its stop time and never below zero; other states show zero.
TEST_F(Mmi_detail, LightingTimeout) {
  cur_dim[DK_LZ] = 2;
  Db_putval(100000, syst_current_tot_sec);
  struct Case {
    int status, stop;
    const char* text;
  } cases[] = {{9, 100000 + 3725, "01:02:05"}, {9, 99000, "00:00:00"}, {1, 100000 + 3725, "00:00:00"},
               {4, 0, "00:00:00"}};  // an override countdown that does not run
  for (const Case& c : cases) {
    Db_putval(c.status, lite_zone_status, 2);
    Db_putval(c.stop, lite_timed_on_stop, 2);
    EXPECT_EQ(Text(6342), c.text) << c.status << " " << c.stop;
  }
}

// The limits are percentages of the dimmer output's range: 0..10 V, reversed 10..0 V or 0..5 V.
TEST_F(Mmi_detail, DimmerLimitInVolts) {
  cur_dim[DK_LZ] = 1;
  ASSERT_EQ(Db_putval(BP_ALLOCATE, lite_dimmer, 1), AOK);
  int out = Db_getval(lite_dimmer, 1);
  ASSERT_GT(out, 0);
  Db_putval(80, lite_dimmer_max_output, 1);
  Db_putval(20, lite_dimmer_min_output, 1);
  struct Case {
    int type, o;
    const char* text;
  } cases[] = {{1, 1, "8.0"}, {92, 1, "2.0"}, {93, 1, "4.0"}, {1, 0, "2.0"}, {93, 0, "1.0"}};
  for (const Case& c : cases) {
    Db_putval(c.type, anlg_value_type, BPINDEX, out);
    EXPECT_EQ(Text(6335, c.o), c.text) << c.type << " " << c.o;
  }
}

TEST_F(Mmi_detail, CompressorCapacityWithUnloaders) {
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CP] = 2;
  Db_putfval(12.5f, rfcp_btus, 1, 2);
  Db_putval(2, rfsg_capacity_type, 1);
  EXPECT_EQ(Text(6334), "12.5kW ");
  Db_putval(2, rfcp_num_of_unld, 1, 2);
  Db_putval(50, rfcp_unld_pct, 1, 2, 1);
  Db_putval(25, rfcp_unld_pct, 1, 2, 2);
  EXPECT_EQ(Text(6334), "12.5kW ( Unloaders 50% 25% )");
}

// Mode 2 reads as 2 and is rewritten as 3; modes 1 and 3 read as 1 and 2.
TEST_F(Mmi_detail, FanTargetModes) {
  cur_dim[DK_RK] = 3;
  struct Case {
    int mode, value, stored;
  } cases[] = {{1, 1, 1}, {3, 2, 3}, {2, 2, 3}};
  for (const Case& c : cases) {
    Db_putval(c.mode, rfcd_target_mode, 3);
    Text(6311);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.value) << c.mode;
    EXPECT_EQ(Db_getval(rfcd_target_mode, 3), c.stored) << c.mode;
  }
}

TEST_F(Mmi_detail, StateTexts) {
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CT] = 1;
  Db_putval(1, rfct_defr_auto_error, 1, 1);
  EXPECT_EQ(Text(6336), "Exceeded concurrent defrost limit!");
  Db_putval(2, rfct_defr_auto_error, 1, 1);
  EXPECT_EQ(Text(6336), "Failed to auto-configure circuit(s)");
  Db_putval(0, rfct_defr_auto_error, 1, 1);
  EXPECT_EQ(Text(6336), " ");
  // The circuit's leak detector by name; none.
  Db_puts("Freezer aisle", glob_leak_name, 2);
  Db_putval(2, rfct_leak_monitor, 1, 1);
  EXPECT_EQ(Text(6316, 0, rfct_leak_monitor), "Freezer aisle");
  Db_putval(0, rfct_leak_monitor, 1, 1);
  EXPECT_EQ(Text(6316, 0, rfct_leak_monitor), "None");
}

// The code is never shown: a set code reads as a mask, an unset one as nothing, the value is 0.
TEST_F(Mmi_detail, AuthorizationCodeIsMasked) {
  Db_putval(48213, syst_auth_codes, 3);
  EXPECT_EQ(Text(6313, 3), "*****");
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
  EXPECT_EQ(Text(6313, 9), "");
}

// ---- Restricted option lists ----------------------------------------------------------------------------
std::vector<int> Offered(unsigned code) {
  sublist_len = 0;
  dynlist_func = nullptr;
  Run_sublist_code(code);
  EXPECT_EQ(dynlist_func, &Sublist_values_gen) << code;
  return std::vector<int>(sublist_val, sublist_val + sublist_len);
}
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// Units follow the display: the unused pressure and temperature units and units 15 to 19 drop out.
TEST_F(Mmi_detail, UnitChoices) {
  Db_putval(2, syst_mmiunits_pres);
  Db_putval(3, syst_mmiunits_temp);
  std::vector<int> want = {0, 2, 3};
  for (int u : Range(5, 14)) want.push_back(u);
  for (int u : Range(20, 25)) want.push_back(u);
  EXPECT_EQ(Offered(7921), want);
  EXPECT_EQ(Offered(7919), (std::vector<int>{1, 2}));
  EXPECT_EQ(Offered(7920), (std::vector<int>{3, 4}));
}

// The scroll rates start at the one in force, to the end of the option list.
TEST_F(Mmi_detail, HistoryScrollRatesFromTheCurrentOne) {
  Db_putval(3, hist_disp_display_rate);
  EXPECT_EQ(Offered(7917), Range(4, 14));
  Db_putval(11, hist_disp_display_rate);
  EXPECT_EQ(Offered(7917), Range(12, 14));
}

// Language positions: the disabled list offers "none", the row's own language and every disabled
// one; the enabled list every language for a field without a parameter, else the enabled ones and
// the display's language.
TEST_F(Mmi_detail, LanguageChoices) {
  for (int pos = 1; pos <= 15; ++pos) Db_putval(0, syst_lang_enabl, pos);
  Db_putval(1, syst_lang_enabl, 1);  // position 0
  Db_putval(1, syst_lang_enabl, 3);  // position 2
  field.o = 2;
  field.p = 0;
  std::vector<int> want = {15, 1, 2};
  for (int pos : Range(3, 14)) want.push_back(pos);
  EXPECT_EQ(Offered(7847), want) << "the second enabled language, then the disabled ones";
  field.o = 0;
  field.p = 0;
  EXPECT_EQ(Offered(7848), Range(0, 14));
  Mmi_display_language = 5;
  field.p = 1;
  EXPECT_EQ(Offered(7848), (std::vector<int>{0, 2, 5}));
  Mmi_display_language = 0;
}


// The display-units screen's pressure and temperature fields offer only the units of their kind.
TEST_F(Mmi_detail, UnitFieldsOfferTheirKindOnly) {
  static Variable_field fields[MAX_VAR_FIELDS];
  const Screen_record* r = Get_screen_record(7599);
  ASSERT_NE(r, nullptr);
  const int n = Unpack_variable_fields(fields, r);
  int pressure = 0, temperature = 0;
  for (int i = 0; i < n; ++i) {
    if (fields[i].p == syst_mmiunits_pres && fields[i].put) pressure = fields[i].sublist;
    if (fields[i].p == syst_mmiunits_temp && fields[i].put) temperature = fields[i].sublist;
  }
  EXPECT_EQ(pressure, 7919);
  EXPECT_EQ(temperature, 7920);
}

// The field of screen `code` with sublist `sublist` (and the given o), copied; t 0 when none.
Variable_field Field_with_sublist(unsigned code, unsigned sublist, int o) {
  static Variable_field fields[MAX_VAR_FIELDS];
  Variable_field none{};
  const Screen_record* r = Get_screen_record(code);
  if (!r) return none;
  const int n = Unpack_variable_fields(fields, r);
  for (int i = 0; i < n; ++i)
    if (fields[i].sublist == sublist && fields[i].o == o) return fields[i];
  return none;
}

std::vector<int32_t> Offered() { return std::vector<int32_t>(sublist_val, sublist_val + sublist_len); }

// The display-language line offers every language; a line of the offered languages offers "none",
// its own language and the languages not yet offered, in table order.
TEST_F(Mmi_detail, LanguageLinesOfferTheirChoices) {
  for (int pos = 0; pos < 15; ++pos) Db_putval(pos == 0 || pos == 2 ? 1 : 0, syst_lang_enabl, pos + 1);
  Variable_field display = Field_with_sublist(7599, 7848, 0);
  ASSERT_EQ(display.t, FT_LI);
  global_v_fld = &display;
  Run_sublist_code(display.sublist);
  EXPECT_EQ(Offered(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(dynlist_func, Sublist_values_gen);
  struct Case {
    int o;
    std::vector<int32_t> offered;
  } cases[] = {{1, {15, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
               {2, {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
               {3, {15, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}};
  for (const Case& c : cases) {
    Variable_field line = Field_with_sublist(7599, 7847, c.o);
    ASSERT_EQ(line.t, FT_LI) << c.o;
    global_v_fld = &line;
    Run_sublist_code(line.sublist);
    EXPECT_EQ(Offered(), c.offered) << c.o;
  }
  global_v_fld = &field;
}

// A rooftop controller's dehumidification type offers "None" and "Cooling" only; another unit
// offers the whole list.
TEST_F(Mmi_detail, RooftopDehumidificationTypeOffersWhatTheControllerKnows) {
  cur_dim[DK_AH] = 2;
  for (int method : {2, 0}) {
    Db_putval(method, hvac_cntl_mthd, 2);
    Variable_field type = Field_with_sublist(7367, 7918, 0);
    ASSERT_EQ(type.p, hvdh_type);
    global_v_fld = &type;
    Run_sublist_code(type.sublist);
    if (method == 2) {
      EXPECT_EQ(Offered(), (std::vector<int32_t>{0, 1}));
      EXPECT_EQ(dynlist_func, Sublist_values_gen);
    } else {
      EXPECT_EQ(dynlist_func, nullptr);
      EXPECT_EQ(type.t, FT_LI);
    }
  }
  global_v_fld = &field;
}

// A circuit's leak detector is chosen from "None" and the detectors by name; the choice is stored
// and the line shows the chosen detector's name.
TEST_F(Mmi_detail, CircuitLeakDetectorChosenByName) {
  Variable_field line = Field_with_sublist(7265, 7944, 0);
  ASSERT_EQ(line.p, rfct_leak_monitor);
  EXPECT_EQ(line.t, FT_DY);
  EXPECT_EQ(line.get, 6316);
  cur_dim[DK_SG] = 2;
  cur_dim[DK_CT] = 3;
  struct Case {
    int detectors;
    int chosen;
    const char* shown;
  } cases[] = {{0, 0, "None"}, {2, 2, "Aisle 3"}, {2, 0, "None"}};
  for (const Case& c : cases) {
    Db_putval(c.detectors, glob_leak_number_of_detectors);
    Db_puts("Back room", glob_leak_name, 1);
    Db_puts("Aisle 3", glob_leak_name, 2);
    global_v_fld = &line;
    Run_sublist_code(line.sublist);
    ASSERT_EQ(dynlist_func, Dynlist_sensor_gen);
    Mmi_value_register = Mmi_value_reg{};
    dynlist_func(-2);
    EXPECT_EQ(dynlist_count, c.detectors + 1) << c.detectors;
    Mmi_set_whole(Mmi_value_register, c.chosen);
    Mmi_set_kind(Mmi_value_register, 0x100);
    Run_put_code(line.put);
    EXPECT_EQ(Db_getval(rfct_leak_monitor, 2, 3), c.chosen);
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(line.get);
    EXPECT_STREQ(Mmi_value_register.text, c.shown);
  }
  global_v_fld = &field;
}

// A suction group's desuperheat sensor is chosen from its inlet and outlet sensors by name, and its
// suction temperature sensor while the group monitors it.
TEST_F(Mmi_detail, DesuperheatSensorChosenByName) {
  Variable_field line = Field_with_sublist(7107, 7943, 0);
  ASSERT_EQ(line.p, rfsg_despht_sensor);
  EXPECT_EQ(line.t, FT_DY);
  cur_dim[DK_SG] = 1;
  const char* names[] = {"DSH IN", "DSH OUT", "Suction T"};
  const int holders[] = {rfsg_despht_in, rfsg_despht_out, rfsg_current_sctn_temp};
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(Db_putval(BP_ALLOCATE, holders[k], 1), AOK);
    Db_puts(names[k], anlg_name, BPINDEX, Db_getval(holders[k], 1));
  }
  struct Case {
    int monitored, count, chosen;
  } cases[] = {{0, 2, 1}, {1, 3, 2}, {0, 2, 0}};
  for (const Case& c : cases) {
    Db_putval(c.monitored, rfsg_mntr_sctn_temp_enabl, 1);
    global_v_fld = &line;
    Run_sublist_code(line.sublist);
    ASSERT_EQ(dynlist_func, Dynlist_despht_gen);
    Mmi_value_register = Mmi_value_reg{};
    dynlist_func(-2);
    EXPECT_EQ(dynlist_count, c.count) << c.monitored;
    Mmi_set_whole(Mmi_value_register, c.chosen);
    Mmi_set_kind(Mmi_value_register, 0x100);
    Run_put_code(line.put);
    EXPECT_EQ(Db_getval(rfsg_despht_sensor, 1), c.chosen);
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(line.get);
    EXPECT_STREQ(Mmi_value_register.text, names[c.chosen]);
  }
  global_v_fld = &field;
}

// A generic meter's display parameter is chosen from its device's parameters: the list offers the
// meter's device parameters after the first entry, and the choice is stored as the meter's display.
TEST_F(Mmi_detail, MeterDisplayParameterChosenFromItsDevice) {
  Variable_field line = Field_with_sublist(7789, 7997, 0);
  ASSERT_EQ(line.p, ver_default_display);
  EXPECT_EQ(line.t, FT_DY);
  cur_dim[DK_EM] = 1;
  ASSERT_EQ(Db_putval(BP_ALLOCATE, emgn_addr, 1), AOK);
  const int node = Db_getval(emgn_addr, 1);
  ASSERT_GT(node, 0);
  struct Case {
    int slot, parameters, count;
  } cases[] = {{0, 0, 1}, {2, 3, 4}};
  for (const Case& c : cases) {
    if (c.slot) {
      dev_slots[c.slot - 1].installed = 1;  // the slot holds a loaded device file
      dev_slots[c.slot - 1].num_parm = uint16_t(c.parameters);
    }
    ASSERT_EQ(Db_putval(c.slot, octl_generic_file_idx, BPINDEX, node), AOK);
    global_v_fld = &line;
    Run_sublist_code(line.sublist);
    ASSERT_EQ(dynlist_func, Dynlist_Veris_gen);
    Mmi_value_register = Mmi_value_reg{};
    dynlist_func(-2);
    EXPECT_EQ(dynlist_count, c.count) << c.slot;
    EXPECT_EQ(cur_dim[DK_DFILE], c.slot);
    Mmi_set_whole(Mmi_value_register, c.count - 1);
    Mmi_set_kind(Mmi_value_register, 0x100);
    Run_put_code(line.put);
    EXPECT_EQ(Db_getval(ver_default_display), c.count - 1);
    if (c.slot) dev_slots[c.slot - 1] = Device_slot{};
  }
  global_v_fld = &field;
}

// The humidity source an HVAC unit's networked controller uses is chosen from "None", the unit's
// humidity sensors and the dew-point sensor; the choice goes into the controller's parameter and
// the line names the chosen sensor.
TEST_F(Mmi_detail, NetworkedUnitHumiditySourceChosenByName) {
  Variable_field line = Field_with_sublist(7467, 7986, 0);
  ASSERT_EQ(line.p, 1);
  EXPECT_EQ(line.t, FT_DY);
  cur_dim[DK_AH] = 1;
  ASSERT_EQ(Db_putval(BP_ALLOCATE, hvgn_addr, 1), AOK);
  const int node = Db_getval(hvgn_addr, 1);
  ASSERT_GT(node, 0);
  dev_slots[0].installed = 1;  // the slot holds a loaded device file
  dev_slots[0].sp.hvac_rest[0] = 5;
  ASSERT_EQ(Db_putval(1, octl_generic_file_idx, BPINDEX, node), AOK);
  cur_dim[DK_DFILE] = 1;
  cur_dim[DK_OCTL] = node;
  Db_putval(2, hvac_num_humi_sensors);
  Db_putval(1, hvac_num_dept_sensors);
  ASSERT_EQ(Db_putval(BP_ALLOCATE, glob_inside_humidity, 2), AOK);
  Db_puts("Aisle RH", anlg_name, BPINDEX, Db_getval(glob_inside_humidity, 2));
  global_v_fld = &line;
  Run_sublist_code(line.sublist);
  ASSERT_EQ(dynlist_func, Hvac_humidity_gen);
  struct Case {
    int chosen;
    const char* shown;
  } cases[] = {{2, "Aisle RH"}, {0, "None"}};
  for (const Case& c : cases) {
    Mmi_value_register = Mmi_value_reg{};
    dynlist_func(-2);
    EXPECT_EQ(dynlist_count, 4);
    Mmi_set_whole(Mmi_value_register, c.chosen);
    Mmi_set_kind(Mmi_value_register, 0x100);
    Run_put_code(line.put);
    EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, node, 5), c.chosen);
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(line.get);
    EXPECT_STREQ(Mmi_value_register.text, c.shown);
  }
  dev_slots[0] = Device_slot{};
  global_v_fld = &field;
}

}  // namespace
