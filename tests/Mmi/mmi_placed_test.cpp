// The screens that carry the page and init functions their pages need: the condenser, exhaust
// fan, door-unit and heating chains that page on by the configuration, the rail heaters, holidays,
// CT and Carrier units, the file list, the manual defrost that may need no log-on, and the
// rooftop unit's settings committed to the unit when they are left.
#include <unistd.h>

#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "flash/FLASH.h"
#include "kernel/KERN-SMON.h"
#include "kernel/KERNEL.h"
#include "tests/Mmi/mmi_fixture.h"
#include "tests/Mmi/mmi_running_fixture.h"

namespace {

constexpr unsigned COND_CONFIG = 7230, AVG_CONFIG = 7244, FAN_CUTIN = 7256, COND_CONFIG_2 = 7257, SPLIT = 7259,
                   EVAPORATIVE = 7260, EVAP_NZ = 7270, COND_NZ = 7255, COND_CONFIG_3 = 7258, DUMP_VALVE = 7243,
                   WC_CONFIG = 7277;

class Mmi_placed : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
  }
  static void Put(int pnum, int32_t v, int i1 = 0, int i2 = 0) {
    const int rc = i2 ? Db_putval(v, pnum, i1, i2) : i1 ? Db_putval(v, pnum, i1) : Db_putval(v, pnum);
    ASSERT_EQ(rc, AOK) << pnum;
  }
  // Rack 1 with one suction group and one circuit of sensors.
  static void One_rack() {
    Put(refr_num_of_racks, 1);
    Put(refr_rack_exists, 1, 1);
    Put(refr_num_of_sctn_grps_per_rack, 1, 1);
    Put(refr_sctn_grp_index, 1, 1, 1);
    Put(rfct_num_of_circuits, 1, 1);
    Put(rfct_type, 0, 1, 1);
  }
  // The open screen's page-down after its init has run, as Page Down would follow it.
  static unsigned Page_down_from(unsigned code) {
    Open_fresh(code);
    Run_page_code(Mmi_screen_hdr.page_code);
    return Mmi_screen_hdr.next_page;
  }
  static int Field_with_put(unsigned put) {
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].put == put) return i;
    return -1;
  }
  Variable_field field;
};

// Each screen of this subject opens on an empty site and on one with a rack, an HVAC unit, rail
// heaters and holidays, with no "?" shown.
TEST_F(Mmi_placed, ScreensOpenOnEmptyAndConfiguredSites) {
  const unsigned screens[] = {7225, COND_CONFIG, AVG_CONFIG, COND_NZ, FAN_CUTIN, EVAP_NZ, 7276, 7301, 7302, 7330, 7333,
                              7334, 7390, 7457, 7458, 7502, 7513, 7514, 7636, 7639, 7676, 7677, 7678, 7679, 7821,
                              7293, 7294, 7296, 7406, 7421, 7423, 7587, 7681, 7807, 7288, 7753};
  for (bool configured : {false, true}) {
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      One_rack();
      Put(rfcd_cond_style, 1, 1);
      Put(rfcd_num_of_fans, 3, 1);
      Put(hvac_num_of_ahu, 1);
      Put(hvac_cntl_mthd, 3, 1);
      Put(rail_relay_count, 2, 1);
      Put(syst_hol_config, 1, 1);
      Db_puts("XMAS", syst_hol_name, 1);
      Put(lite_num_of_zones, 2);
    }
    for (unsigned code : screens) {
      SCOPED_TRACE(testing::Message() << code << (configured ? " configured" : " empty"));
      const std::string all = Open_fresh(code);
      if (!configured) continue;
      if (code == 7821) {
        EXPECT_TRUE(Has(all, "XMAS")) << all;
      }
      if (code == 7677) {
        EXPECT_TRUE(Has(all, Get_phrase(FPH_Relay))) << all;
      }
    }
  }
}

// Page Down from the condenser's first page goes where the condenser's style and control lead; the
// averaging-sensor page comes first once only, and the split and neutral-zone pages redirect too.
TEST_F(Mmi_placed, CondenserConfigurationPagesOnByItsStyle) {
  struct Case {
    const char* what;
    int style, sensor, method, fan_style, target_mode;
    unsigned from, next;
  } cases[] = {
      {"water-cooled", 3, 1, 1, 0, 3, COND_CONFIG, WC_CONFIG},
      {"no condenser stays", 0, 1, 1, 0, 3, COND_CONFIG, 0},
      {"averaged sensors first", 1, 3, 1, 0, 3, COND_CONFIG, AVG_CONFIG},
      {"then the air-cooled page", 1, 3, 1, 0, 3, AVG_CONFIG, COND_CONFIG_2},
      {"air-cooled, one fan style, cut-in control", 1, 1, 1, 1, 3, COND_CONFIG, FAN_CUTIN},
      {"air-cooled, neutral zone", 1, 1, 2, 0, 1, COND_CONFIG, SPLIT},
      {"evaporative", 2, 1, 2, 0, 3, COND_CONFIG, EVAPORATIVE},
      {"evaporative, neutral zone: its own page", 2, 1, 2, 0, 1, EVAPORATIVE, EVAP_NZ},
      {"evaporative neutral zone leads to the dump valve", 2, 1, 2, 0, 1, EVAP_NZ, DUMP_VALVE},
      {"split condensers on a target: the zone's timing", 1, 1, 1, 0, 3, SPLIT, COND_NZ},
      {"second condenser page on a target: the dump valve", 1, 1, 1, 0, 3, COND_CONFIG_3, DUMP_VALVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    One_rack();
    // Written straight into storage: the write actions of these settings rewrite one another.
    Db_putval(c.style, rfcd_cond_style, 1);
    Db_putval(c.sensor, rfcd_cntl_sensor_type, 1);
    Db_putval(c.method, rfcd_cntl_mthd, 1);
    Db_putval(c.fan_style, rfcd_fan_style, 1);
    Db_putval(c.target_mode, rfcd_target_mode, 1);
    EXPECT_EQ(Page_down_from(c.from), c.next);
  }
}

// The condenser's first page shows its target as a drop-leg temperature unless the condenser runs
// on discharge pressure, where the pressure target shows.
TEST_F(Mmi_placed, CondenserFirstPageFollowsTheControlSensor) {
  One_rack();
  Db_putval(1, rfcd_cond_style, 1);
  for (int sensor : {1, 2}) {
    Db_putval(sensor, rfcd_cntl_sensor_type, 1);
    Open_fresh(COND_CONFIG);
    bool psi = false, temp = false;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) {
      psi |= screen_v_flds[i].p == rfcd_target_dsch_psi_sp;
      temp |= screen_v_flds[i].p == rfcd_target_temp;
    }
    EXPECT_EQ(psi, sensor == 1) << sensor;
    EXPECT_EQ(temp, sensor == 2) << sensor;
  }
}

// The exhaust fans' first page leads to their neutral zone when they stage on it, else to their
// ramp; the door units' defrost page to the defrost times while there are defrosts.
TEST_F(Mmi_placed, ExhaustFanAndDoorUnitPagesPageOn) {
  One_rack();
  for (int mode : {1, 2, 3}) {
    Db_putval(mode, rffn_target_mode);
    EXPECT_EQ(Page_down_from(7330), mode == 1 ? 7334u : 7333u) << mode;
  }
  for (int defrosts : {0, 3}) {
    Db_putval(defrosts, rfdm_num_of_defr, 1, 1);
    EXPECT_EQ(Page_down_from(7302), defrosts ? 7301u : 7303u) << defrosts;
  }
}

// The heating's first page leads to the auxiliary heat's page of its kind, to the night-setback
// schedules of a four-seasons unit, or nowhere without heating; the next list counts from there.
TEST_F(Mmi_placed, HeatingFirstPageLeadsToItsSecondPage) {
  Put(hvac_num_of_ahu, 1);
  struct Case {
    int method, aux_type, aux_stages, schedules;
    unsigned next;
  } cases[] = {{1, 1, 2, 0, 7402}, {1, 2, 2, 0, 7404}, {1, 0, 0, 0, 0}, {3, 0, 0, 2, 7403}};
  for (unsigned screen : {7390u, 7457u})
    for (const Case& c : cases) {
      Db_putval(c.method, hvac_cntl_mthd, 1);
      Db_putval(c.aux_type, hvht_aux_type, 1);
      Db_putval(c.aux_stages, hvht_num_of_aux_heat_stages, 1);
      Db_putval(c.schedules, hvht_nsetbk_num_of_scheds, 1);
      page_num = 1;
      EXPECT_EQ(Page_down_from(screen), c.next) << screen << " method " << c.method << " aux " << c.aux_type;
      if (c.next) {
        EXPECT_EQ(page_offset, page_num);
      }
    }
}

// Leaving the four-seasons settings takes this connection's authorization back.
TEST_F(Mmi_placed, FourSeasonsSettingsForgetTheAuthorizationWhenLeft) {
  Put(hvac_num_of_ahu, 1);
  Put(hvac_cntl_mthd, 3, 1);
  Put(hvac_s4_auth_ok, 1, this_uconn);
  std::string all = Open_fresh(7458);
  EXPECT_TRUE(Has(all, Get_phrase(FPH_Coil_Conditioning))) << all;
  Run_page_code(Mmi_screen_hdr.page_code);
  EXPECT_EQ(Db_getval(hvac_s4_auth_ok, this_uconn), 0);
  all = Open_fresh(7458);
  EXPECT_FALSE(Has(all, Get_phrase(FPH_Coil_Conditioning))) << all;
}

// The holidays: three a page, numbered on from page to page, their page count from the holidays
// in use; the schedules menu leads there.
TEST_F(Mmi_placed, HolidaysThreeAPage) {
  EXPECT_TRUE(Links_to(7822, 7821));
  for (int h = 1; h <= 7; ++h) Put(syst_hol_config, 1, h);
  Db_puts("SPRING", syst_hol_name, 4);
  Open_fresh(7821);
  EXPECT_EQ(flds_per_page, 3);
  EXPECT_EQ(total_pages, 3);
  Mmi_key(18);  // Page Down
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, 7821u);
  EXPECT_EQ(page_num, 2);
  std::string all;
  for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
  EXPECT_TRUE(Has(all, "SPRING")) << all;
  EXPECT_TRUE(Has(Row(5), "4")) << all;
}

// The configuration file screen starts with no file found on either connection.
TEST_F(Mmi_placed, ConfigFileScreenClearsTheFileCount) {
  Put(octl_dir_result_num, 5, this_uconn);
  Put(octl_dir_result_num, 4, 1);
  Open_fresh(7684);
  EXPECT_EQ(Db_getval(octl_dir_result_num, this_uconn), 0);
  EXPECT_EQ(Db_getval(octl_dir_result_num, 1), 0);
}

// A manual defrost needs a log-on unless the site allows it without one.
TEST_F(Mmi_placed, ManualDefrostNeedsALogOnUnlessAllowed) {
  constexpr unsigned DEFROST_SERVICE = 7147, SET_MANUAL_DEFROST = 6825;
  One_rack();
  Put(rfct_defr_type, 1, 1, 1);
  Put(syst_auth_level, 7, this_uconn);  // nobody logged on
  for (int allowed : {0, 1}) {
    SCOPED_TRACE(allowed);
    Put(syst_allow_unauth_man_defr, allowed);
    Put(rfct_manual_defr_state, 0, 1, 1);
    Open_fresh(DEFROST_SERVICE);
    const int at = Field_with_put(SET_MANUAL_DEFROST);
    ASSERT_GE(at, 0);
    EXPECT_EQ(screen_v_flds[at].E, allowed);
    Set_cursor_field(at);
    Enter_field(1);
    if (!allowed) {
      EXPECT_EQ(need_auth, 1);
      need_auth = 0;
      continue;
    }
    Commit(at, 1);
    EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 1), 1);
  }
}

// ---- The generic writers and readers on the screens that use them ----------------------------------

// A value committed on the open screen's field with put `put` (and list position `o` when given):
// an integer, or a real when `real`; answers false when the screen has no such field.
static bool Commit_on(unsigned put, double v, bool real = false, int o = -1) {
  int at = -1;
  for (int i = 0; i < Mmi_screen_hdr.var_count && at < 0; ++i)
    if (screen_v_flds[i].put == put && (o < 0 || screen_v_flds[i].o == o)) at = i;
  if (at < 0) return false;
  global_v_fld = &screen_v_flds[at];
  Mmi_value_register = Mmi_value_reg{};
  if (real) {
    Mmi_set_real(Mmi_value_register, v);
    Mmi_set_kind(Mmi_value_register, 0x201);
  } else {
    Mmi_set_whole(Mmi_value_register, int32_t(v));
    Mmi_set_kind(Mmi_value_register, 0x100);
  }
  Mmi_edit_register = Mmi_value_register;
  Run_put_code(put);
  return true;
}

// Each setting written from the screen that shows it, through that screen's writer: the suction
// target variance in hundredths of its stored value, the condenser drive's top speed in whole
// percent, an HVAC unit's line read and written for the context's unit (not the line's position),
// the history graph's rate without a change record, and whether an alarm relay waits for its input.
TEST_F(Mmi_placed, SettingsWrittenThroughTheirScreensWriters) {
  One_rack();
  Put(hvac_num_of_ahu, 2);
  Put(hvac_num_zone_sensors, 3, 2);
  const int32_t unit_1_sensors = Db_getval(hvac_num_zone_sensors, 1);
  Put(rfcd_cond_style, 1, 1);
  Put(rfcd_inv_cntl_type, 1, 1);
  struct Case {
    const char* what;
    unsigned screen, put;
    double value;
    bool real;
    int o;
    int pnum, i1;
    double stored;
  } cases[] = {
      {"target variance, shown in hundredths", 7763, 6534, 4.5, true, -1, rfsg_max_kelvin_variance, 1, 450.0},
      {"the same on the suction settings", 7241, 6534, 0.25, true, -1, rfsg_max_kelvin_variance, 1, 25.0},
      {"drive top speed in whole percent", 7257, 6556, 85, false, -1, rfcd_max_speed, 1, 85.0},
      {"zone sensors of the context's unit", 7387, 6642, 4, false, -1, hvac_num_zone_sensors, 2, 4},
      {"history graph rate", 7746, 6552, 5, false, -1, hist_disp_display_rate, 0, 5},
      {"relay 3 waits for its input", 7527, 6668, 1, false, 3, glob_oab_enable_oi_needed, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open_fresh(c.screen);
    cur_dim[DK_AH] = 2;
    ASSERT_TRUE(Commit_on(c.put, c.value, c.real, c.o));
    const double got = Db_parm_def(c.pnum)->base_kind == 2
                           ? double(c.i1 ? Db_getfval(c.pnum, c.i1) : Db_getfval(c.pnum))
                           : double(c.i1 ? Db_getval(c.pnum, c.i1) : Db_getval(c.pnum));
    EXPECT_NEAR(got, c.stored, 0.01);
  }
  EXPECT_EQ(Db_getval(hvac_num_zone_sensors, 1), unit_1_sensors) << "unit 1 untouched";
  EXPECT_EQ(audit_mode, 0) << "the graph's rate is a view, not a change";
}

// The address typed on a sensor input's line is refused, with the reason on the message line, when
// its module cannot carry the channel or the legacy network the node; else it is stored.
TEST_F(Mmi_placed, PointAddressTypedOnItsLineIsChecked) {
  constexpr unsigned SENSOR_INPUTS = 7625, PUT_BP_FLD = 6554;
  struct Case {
    const char* what;
    int legacy;
    int32_t number;
    unsigned phrase;  // 0: stored
  } cases[] = {
      {"channel 21 on a module of type 00", 0, 21 * 1000 + 100 + 5, 2940},
      {"node 40 on the legacy network", 2, 340, 2477},
      {"channel 20 on that module", 0, 20 * 1000 + 100 + 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear_site(field);
    Db_putval(0, syst_auth_level, 1);
    Put(ecio_legacy_iotype, c.legacy);  // before any point is in use
    // Module 1 of networked node 5 reports the type "00".
    Put(ndb_rco_module_index, 7, 5, 1);
    uint8_t type[16] = {' ', '0', '0'};
    ASSERT_EQ(Db_puta(type, ndb_rco_mdidx_type_string, 8), AOK);
    const int point = Point(rfct_case_temp, 1, 1, 1);
    const int32_t before = Db_getval(dbsy_anlg_si_bdpt_num, BPINDEX, point);
    Open_fresh(SENSOR_INPUTS);
    ASSERT_TRUE(Commit_on(PUT_BP_FLD, c.number));
    const int32_t stored = Db_getval(dbsy_anlg_si_bdpt_num, BPINDEX, point);
    if (c.phrase) {
      EXPECT_EQ(stored, before);
      Update_mmi_screen();
      EXPECT_TRUE(Has(Row(23), Get_phrase(c.phrase))) << Row(23);
    } else {
      EXPECT_EQ(stored, c.number);
    }
  }
}

// The sensor failure of a point listed for its alarms, level and action, written through the
// line's indexes; a new level redraws the screen (the action shows only for some levels).
TEST_F(Mmi_placed, SensorFailureOfAListedPoint) {
  constexpr unsigned MISC_ALARMS = 7581, VIA_ARGS = 6673;
  const int point = Point(rfct_case_temp, 1, 1, 1);
  Db_putval(1, list_count);
  Db_putval(point, list_bpindex, 1);
  Db_putval(point, list_mmi_bp, 2);
  Db_putval(1, list_mmi_bp, 1);
  Db_putval(2, list_nodetype, 1);
  Db_putval(13, list_class);
  const struct {
    int pnum, value;
    bool redraws;
  } lines[] = {{almm_anlg_sensor_fail, 2, true}, {almn_anlg_sensor_fail_act, 5, false}};
  for (const auto& l : lines) {
    Open_fresh(MISC_ALARMS);
    refresh_mode = 0;
    int at = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count && at < 0; ++i)
      if (screen_v_flds[i].put == VIA_ARGS && screen_v_flds[i].p == l.pnum) at = i;
    ASSERT_GE(at, 0) << l.pnum;
    Commit(at, l.value);
    EXPECT_EQ(Db_getval(l.pnum, point), l.value) << l.pnum;
    EXPECT_EQ(refresh_mode >= 4, l.redraws) << l.pnum;
  }
}

// The alarm relays' and their enabling inputs' names typed on their lines.
TEST_F(Mmi_placed, AlarmRelaysAndInputsNamedOnTheirLines) {
  const struct {
    unsigned screen, put;
    int holder;
  } lists[] = {{7526, 6669, glob_alarm_relay}, {7527, 6671, glob_oab_enable_oi}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.screen);
    const int point = Point(l.holder, 2);
    Open_fresh(l.screen);
    int at = -1;
    for (int i = 0; i < Mmi_screen_hdr.var_count && at < 0; ++i)
      if (screen_v_flds[i].put == l.put && screen_v_flds[i].o == 2) at = i;
    ASSERT_GE(at, 0);
    global_v_fld = &screen_v_flds[at];
    Mmi_value_register = Mmi_value_reg{};
    std::strcpy(Mmi_value_register.text, "BELL");
    Run_put_code(l.put);
    char name[20] = "";
    Db_gets(name, digi_name, BPINDEX, point);
    EXPECT_STREQ(name, "BELL");
    EXPECT_TRUE(Has(Open_fresh(l.screen), "BELL"));
  }
}

// The list writers end at the list: the 1-based writer takes the last entry, the 0-based ones stop
// before it; a sensor failure action beyond those offered is dropped.
TEST_F(Mmi_placed, ListWritersEndAtTheList) {
  Db_putval(2, list_count);
  Db_putval(4, list_arg1, 1);
  Db_putval(6, list_arg1, 2);
  field.t = FT_IN;
  Mmi_set_kind(Mmi_value_register, 0x100);
  // Put_list_fld: element o of the field's parameter.
  field.p = glob_oab_enable_oi_needed;
  for (int o : {2, 3}) {
    field.o = uint16_t(o);
    Mmi_set_whole(Mmi_value_register, 1);
    Run_put_code(6668);
  }
  EXPECT_EQ(Db_getval(glob_oab_enable_oi_needed, 2), 1);
  EXPECT_EQ(Db_getval(glob_oab_enable_oi_needed, 3), 0);
  // Put_list_fld_via_args: entry o - 1 names the point; the action is kept within those offered.
  field.p = almn_anlg_sensor_fail_act;
  const struct {
    int s5, o, value, point, stored;
  } cases[] = {{0, 1, 8, 4, 8}, {0, 1, 9, 4, 8}, {1, 2, 15, 6, 15}, {1, 2, 16, 6, 15}, {1, 3, 2, 0, 0}};
  for (const auto& c : cases) {
    Db_putval(c.s5, acfg_use_s5_extra_action);
    field.o = uint16_t(c.o);
    Mmi_set_whole(Mmi_value_register, c.value);
    Run_put_code(6673);
    if (c.point) {
      EXPECT_EQ(Db_getval(almn_anlg_sensor_fail_act, c.point), c.stored) << c.value;
    }
  }
}

// The refrigeration menu names the rack of its first line and that rack's first suction group.
TEST_F(Mmi_placed, RefrigerationMenuNamesItsFirstRackAndGroup) {
  One_rack();
  Db_puts("A", refr_racks_id, 1);
  Db_puts("LOW TEMP", rfsg_edited_name, 1);
  const std::string all = Open_fresh(7103);
  EXPECT_TRUE(Has(all, "Rack A")) << all;
  EXPECT_TRUE(Has(all, "LOW TEMP")) << all;
  EXPECT_TRUE(Has(Open_fresh(7225), "Rack A"));
  for (unsigned to : {7226u, 7227u, 7228u, 7229u, 7230u}) EXPECT_TRUE(Links_to(7225, to)) << to;
}

// Values shown in the form their lines need: the gas valve's gain in tenths, the condenser drive's
// top speed in whole percent; a node named on the upload list through the staged node list; the
// case controller's grid switched between its measurements and its settings from the screen.
TEST_F(Mmi_placed, ValuesInTheFormOfTheirLines) {
  Put(hvac_num_of_ahu, 1);
  Db_putval(2, hvht_aux_type, 1);
  Db_putval(0, hvht_ctrl_gas_from, 1);
  Db_putfval(12.5f, hvht_gas_pi_kp, 1);
  One_rack();
  Db_putval(1, rfcd_cond_style, 1);
  Db_putval(1, rfcd_inv_cntl_type, 1);
  Db_putfval(85.5f, rfcd_max_speed, 1);
  EXPECT_TRUE(Has(Open_fresh(7404), " 125")) << "tenths of 12.5";
  const std::string all = Open_fresh(7257);
  EXPECT_TRUE(Has(all, "86 ")) << all;

  // The staged node list names its node.
  const int node = Point(rfgn_pack, 1);
  Db_putval(1, list_mmi_bp2, 1);
  Db_putval(node, list_mmi_bp2, 2);
  Make_current_field(field);
  field.p = octl_name;
  field.o = 1;
  field.t = FT_ST;
  Mmi_value_register = Mmi_value_reg{};
  std::strcpy(Mmi_value_register.text, "PACK A");
  Run_put_code(6555);
  char name[20] = "";
  Db_gets(name, octl_name, BPINDEX, node);
  EXPECT_STREQ(name, "PACK A");
  Run_get_code(5953);
  EXPECT_STREQ(Mmi_value_register.text, "PACK A");

  // The detail grid's two views.
  for (int view : {1, 0}) {
    Open_fresh(7168);
    ASSERT_TRUE(Commit_on(6874, 0, false, view));
    EXPECT_EQ(view_vq2_rw, view);
  }
}

// A stepper output's number of steps shows on its type page once it has any.
TEST_F(Mmi_placed, StepperStepsShowOnceSet) {
  Put(mis_vo_count, 1);
  if (Db_getval(mis_vo, 1) == 0) { ASSERT_EQ(Db_putval(BP_ALLOCATE, mis_vo, 1), AOK); }
  const int vo = Db_getval(mis_vo, 1);
  ASSERT_GT(vo, 0);
  cur_dim[DK_MISVO] = 1;
  for (int steps : {0, 250}) {
    Db_putval(steps, anlg_max_steps, BPINDEX, vo);
    Go_to_screen(7753);
    Update_mmi_screen();
    EXPECT_EQ(Has(Row(9), "250"), steps > 0) << Row(9);
    EXPECT_EQ(Has(Row(9), Get_phrase(2888)), steps > 0) << Row(9);
  }
}

// ---- Through the running controller --------------------------------------------------------------
class Mmi_placed_running : public Mmi_running_panel {};

// Leaving a rooftop unit's settings tells the unit to keep them: the unit's node receives the write
// of its field 163.
TEST_F(Mmi_placed_running, RooftopSettingsLeftAreCommittedToTheUnit) {
  constexpr int NODE = 25;
  Db_putval(1, hvac_num_of_ahu);
  ASSERT_EQ(Db_putval(BP_ALLOCATE, rtc_addr, 1), AOK);
  const int point = Db_getval(rtc_addr, 1);
  ASSERT_GT(point, 0);
  ASSERT_EQ(Db_putval(NODE, dbsy_octl_rt_bdpt_num, BPINDEX, point), AOK);
  Db_putval(255, syst_io_network_status);
  Route_io_network_status = 255;
  char file[32];
  Ioid_node_file_name(file, 5, NODE);
  for (unsigned settings : {7354u, 7365u, 7372u}) {
    SCOPED_TRACE(settings);
    Fs_unlink(file);
    for (int32_t& d : cur_dim) d = 1;
    Push_screen(0);
    Go_to_screen(settings);
    Update_mmi_screen();
    Run_queue();
    ASSERT_EQ(current_screen_moi, settings);
    Key(16);  // leave the settings
    EXPECT_NE(current_screen_moi, settings);
    uint8_t slots[IOID_MAX_SLOTS * IOID_SLOT_SIZE] = {};
    Fs_handle h = Fs_open(file, FS_O_RDONLY | FS_O_BINARY);
    ASSERT_NE(h, -1) << "the unit's node heard nothing";
    Fs_read(h, slots, sizeof slots);
    Fs_close(h);
    const uint8_t* field = slots + 163 * IOID_SLOT_SIZE;
    EXPECT_EQ(field[0] | field[1] | field[2] | field[3], 1) << "field 163 holds 1";
  }
}

}  // namespace
