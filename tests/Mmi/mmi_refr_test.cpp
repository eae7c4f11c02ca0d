// Refrigeration screens: the conditions, getters, puts and sublists of racks, suction groups,
// compressors, circuits, defrost and condensers, through their display codes on small sites.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/UTIL-DB.h"
#include "Mmi/MMI-INT.h"
#include "control/CONTROL.h"
#include "devices/DEVICES.h"
#include "tests/Mmi/mmi_fixture.h"

namespace {

struct Write {
  int pnum;
  int32_t value;
  int i1, i2;
};

class Mmi_refr : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Reset_site();
  }
  // An empty site: a cleared database, the stored units shown, every context index 1.
  void Reset_site() {
    Clear_site(field);
    Mmi_set_kind(Mmi_value_register, 0x100);  // as the getter of a list field leaves it
  }
  static void Put(const Write& w) {
    int rc = Db_call_words(w.pnum, {w.i1, w.i2}, [&](auto... a) { return Db_putval(w.value, w.pnum, a...); });
    ASSERT_EQ(rc, AOK) << w.pnum;
  }
  static void Put_all(std::initializer_list<Write> ws) {
    for (const Write& w : ws) Put(w);
  }
  // Allocates the point of a reference element, gives it an address and answers its index.
  int Point(int holder, int i1, int i2 = 0, int i3 = 0) {
    int rc = Db_call_words(holder, {i1, i2, i3}, [&](auto... a) { return Db_putval(BP_ALLOCATE, holder, a...); });
    EXPECT_EQ(rc, AOK) << holder;
    int n = Db_call_words(holder, {i1, i2, i3}, [&](auto... a) { return Db_getval(holder, a...); });
    EXPECT_GT(n, 0) << holder;
    const Parm_def* d = Db_parm_def(holder);
    int a = 1 + next_addr / 8, p = 1 + next_addr % 8;
    ++next_addr;
    if (d->bp_kind <= 3) Db_putval(p * 100 + 200 + a, Bp_kind[d->bp_kind].pnum[0], BPINDEX, n);
    else Db_putval(a, Bp_kind[d->bp_kind].pnum[0], BPINDEX, n);
    return n;
  }
  // One rack with `groups` suction groups (1, 2, ...) holding `circuits` circuits of type 0 each.
  void Configure_rack(int groups, int circuits) {
    Put_all({{refr_num_of_racks, 1, 0, 0}, {refr_rack_exists, 1, 1, 0}, {refr_num_of_sctn_grps_per_rack, groups, 1, 0}});
    for (int g = 1; g <= groups; ++g) {
      Put({refr_sctn_grp_index, g, 1, g});
      Put({rfct_num_of_circuits, circuits, g, 0});
      for (int c = 1; c <= circuits; ++c) Put({rfct_type, 0, g, c});
    }
  }
  void Open_code(unsigned code) { current_screen.screen = Get_screen_record(code); }
  // Node n described by device slot `slot` (without loading a description file).
  static void Device_slot(int n, int slot) {
    int pidx = Db_pidx(octl_generic_file_idx);
    Write_action action = Db_set_write_action(pidx, [](Db_store_req*) { return int(AOK); });
    Db_putval(slot, octl_generic_file_idx, BPINDEX, n);
    Db_set_write_action(pidx, action);
  }
  // The cursor lands on the field of the shown screen with that sublist (and `o`, when given), as a
  // key would move it there; the screen is drawn again on the next refresh pass.
  static std::string Land(unsigned sublist, int o = -1) {
    int i = 0;
    while (i < Mmi_screen_hdr.var_count && (screen_v_flds[i].sublist != sublist || (o >= 0 && screen_v_flds[i].o != o))) ++i;
    EXPECT_LT(i, Mmi_screen_hdr.var_count) << sublist << "/" << o;
    Set_cursor_field(i);
    Run_sublist_code(global_v_fld->sublist);
    if (refresh_mode < 1) refresh_mode = 1;
    Update_mmi_screen();
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    return all;
  }
  Variable_field field;
  int next_addr = 0;
};

// ---- Conditions ----------------------------------------------------------------------------------
struct Cond_case {
  const char* what;
  std::vector<Write> writes;
  unsigned screen;  // 0: no particular screen
  int o, page;
  unsigned code;
  int answer;        // -1: any non-zero
  bool stops_paging;
};

TEST_F(Mmi_refr, ConditionsReadTheContextsObjects) {
  const Cond_case cases[] = {
      {"three racks, row 3", {{refr_num_of_racks, 3, 0, 0}}, 0, 3, 1, 4728, 1, false},
      {"three racks, row 4 stops paging", {{refr_num_of_racks, 3, 0, 0}}, 0, 4, 1, 4728, 0, true},
      {"three racks, row 5", {{refr_num_of_racks, 3, 0, 0}}, 0, 5, 1, 4728, 0, true},
      {"less than twelve racks", {{refr_num_of_racks, 11, 0, 0}}, 0, 0, 1, 4729, 1, false},
      {"twelve racks", {{refr_num_of_racks, 12, 0, 0}}, 0, 0, 1, 4729, 0, false},
      {"7 fans in pairs, row 3", {{rfcd_num_of_fans, 7, 1, 0}, {rfcd_air_paired_fans, 1, 1, 0}}, 0, 3, 1, 4748, 1, false},
      {"7 fans in pairs, row 4", {{rfcd_num_of_fans, 7, 1, 0}, {rfcd_air_paired_fans, 1, 1, 0}}, 0, 4, 1, 4748, 0, false},
      {"7 single fans, row 7", {{rfcd_num_of_fans, 7, 1, 0}, {rfcd_air_paired_fans, 0, 1, 0}}, 0, 7, 1, 4748, 1, false},
      {"HVAC condenser, one condenser, row 6", {{hvac_num_cond_fans, 1, 1, 0}}, 7379, 6, 1, 4748, 1, false},
      {"HVAC condenser, one condenser, row 7", {{hvac_num_cond_fans, 1, 1, 0}}, 7379, 7, 1, 4748, 0, false},
      {"HVAC condenser, two condensers, row 8", {{hvac_num_cond_fans, 2, 1, 0}}, 7380, 8, 1, 4748, 1, false},
      {"HVAC condenser, count not set", {{rfcd_num_of_fans, 8, 1, 0}}, 7379, 1, 1, 4748, 0, false},
      {"exhaust fans count", {{rffn_num_of_fans, 2, 1, 1}, {rfcd_num_of_fans, 8, 1, 0}}, 7326, 3, 1, 4748, 0, false},
      {"split method 2, row 3", {{rfcd_cond_style, 1, 1, 0}, {rfcd_air_split_valve_enabl, 1, 1, 0}, {rfcd_split_method, 2, 1, 0}}, 0, 3, 1, 4747, 1, false},
      {"split method 2, row 4", {{rfcd_cond_style, 1, 1, 0}, {rfcd_air_split_valve_enabl, 1, 1, 0}, {rfcd_split_method, 2, 1, 0}}, 0, 4, 1, 4747, 0, false},
      {"split without a condenser", {{rfcd_air_split_valve_enabl, 1, 1, 0}, {rfcd_split_method, 2, 1, 0}}, 0, 1, 1, 4747, 0, false},
      {"low stage without two-stage control", {{rfsg_low_side, 1, 1, 0}}, 0, 0, 1, 5039, 1, false},
      {"two-stage, group 1 is the low side", {{refr_two_stage_cntl_enabl, 1, 1, 0}, {refr_sctn_grp_index, 1, 1, 1}, {refr_sctn_grp_index, 2, 1, 2}, {rfsg_low_side, 1, 1, 0}}, 0, 0, 1, 5039, 0, false},
      {"two-stage, low side is the second group", {{refr_two_stage_cntl_enabl, 1, 1, 0}, {refr_sctn_grp_index, 1, 1, 1}, {refr_sctn_grp_index, 2, 1, 2}, {rfsg_low_side, 0, 1, 0}}, 0, 0, 1, 5039, 1, false},
      {"adaptive suction: no float", {}, 0, 0, 1, 4722, 0, false},
      {"adaptive suction: float on a sensor", {{rfsg_float_on_type, 3, 1, 0}}, 0, 0, 1, 4722, 1, false},
      {"inverter on compressor 2 of the group", {{rfcp_num_of_comp, 2, 1, 0}, {rfcp_inv_cntl_type, 1, 1, 2}}, 0, 0, 1, 4679, 1, false},
      {"inverter only beyond the group's compressors", {{rfcp_num_of_comp, 1, 1, 0}, {rfcp_inv_cntl_type, 1, 1, 2}}, 0, 0, 1, 4679, 0, false},
      {"no screw compressor on the rack stops paging", {{refr_num_of_sctn_grps_per_rack, 1, 1, 0}, {refr_sctn_grp_index, 1, 1, 1}}, 0, 0, 1, 4713, 0, true},
      {"screw compressor on the rack", {{refr_num_of_sctn_grps_per_rack, 1, 1, 0}, {refr_sctn_grp_index, 1, 1, 1}, {rfcp_type, 1, 1, 1}}, 0, 0, 1, 4713, 1, false},
      {"unloader row 2 of 2", {{rfcp_num_of_unld, 2, 1, 1}}, 0, 2, 1, 4725, 1, false},
      {"unloader row 3 of 2", {{rfcp_num_of_unld, 2, 1, 1}}, 0, 3, 1, 4725, 0, false},
      {"copeland oil", {{rfcp_oil_mntr_enabl, 1, 1, 1}, {rfcp_oil_mntr_digi_inp_enabl, 2, 1, 1}}, 0, 0, 1, 4717, 1, false},
      {"oil but not copeland", {{rfcp_oil_mntr_enabl, 1, 1, 1}, {rfcp_oil_mntr_digi_inp_enabl, 2, 1, 1}}, 0, 0, 1, 4718, 0, false},
      {"digital night setback needs both", {{rfsg_night_setbk_enabl, 1, 1, 0}}, 0, 0, 1, 4990, 0, false},
      {"dual temp with on/off termination", {{rfct_defr_type, 4, 1, 1}, {rfct_dual_temp_enable, 1, 1, 1}, {rfct_defr_term_type, 2, 1, 1}}, 0, 0, 1, 4676, 0, false},
      {"dual temp with a defrost sensor", {{rfct_defr_type, 4, 1, 1}, {rfct_dual_temp_enable, 1, 1, 1}, {rfct_defr_term_type, 0, 1, 1}}, 0, 0, 1, 4676, 1, false},
      {"anti-sweat of a local circuit", {{rfct_type, 0, 1, 1}, {rfct_antisweat_enable, 1, 1, 1}, {rfct_antisweat_digi_anlg, 1, 1, 1}}, 0, 0, 1, 4666, 1, false},
      {"anti-sweat of a case-controller circuit", {{rfct_type, 2, 1, 1}, {rfct_antisweat_enable, 1, 1, 1}}, 0, 0, 1, 4665, 0, false},
      {"cut-in/cut-out needs a condenser", {{rfcd_cntl_mthd, 1, 1, 0}}, 0, 0, 1, 4755, 0, false},
      {"cut-in/cut-out", {{rfcd_cond_style, 1, 1, 0}, {rfcd_cntl_mthd, 1, 1, 0}}, 0, 0, 1, 4755, 1, false},
      {"auto rotate: 3 paired fans", {{rfcd_num_of_fans, 3, 1, 0}, {rfcd_air_paired_fans, 1, 1, 0}}, 0, 0, 1, 4750, 0, false},
      {"auto rotate: 2 single fans", {{rfcd_num_of_fans, 2, 1, 0}, {rfcd_air_paired_fans, 0, 1, 0}}, 0, 0, 1, 4750, 1, false},
      {"inverter fault cleared by status 5", {{rfcd_bypass_clear_method, 0, 1, 0}, {rfcd_inv_cntl_type, 1, 1, 0}, {rfcd_inv_status, 5, 1, 0}, {rfcd_inv_bypass_stat, 1, 1, 0}}, 0, 0, 1, 4669, 0, false},
      {"inverter fault", {{rfcd_inv_cntl_type, 1, 1, 0}, {rfcd_inv_status, 2, 1, 0}, {rfcd_inv_bypass_stat, 1, 1, 0}}, 0, 0, 1, 4669, 1, false},
      {"drop leg pressure by sensor 2", {{rfcd_cntl_sensor_type, 2, 1, 0}}, 0, 0, 1, 4820, 1, false},
      {"two-speed cut-in/cut-out display", {{rfcd_cond_style, 1, 1, 0}, {rfcd_cntl_mthd, 1, 1, 0}, {rfcd_fan_style, 2, 1, 0}, {rfcd_cntl_sensor_type, 1, 1, 0}}, 0, 0, 1, 5583, 1, false},
      {"split 2valve/2split by ambient, row 2", {{rfcd_cond_style, 1, 1, 0}, {rfcd_air_split_valve_enabl, 1, 1, 0}, {rfcd_split_method, 1, 1, 0}}, 0, 2, 1, 5513, 1, false},
      {"split 2valve/2split by ambient, row 3", {{rfcd_cond_style, 1, 1, 0}, {rfcd_air_split_valve_enabl, 1, 1, 0}, {rfcd_split_method, 1, 1, 0}}, 0, 3, 1, 5513, 0, false},
      {"split by discharge is not by ambient", {{rfcd_cond_style, 1, 1, 0}, {rfcd_air_split_valve_enabl, 1, 1, 0}, {rfcd_split_method, 1, 1, 0}, {rfcd_split_sensor, 1, 1, 0}}, 0, 1, 1, 5513, 0, false},
      {"no rack controls the water supply", {}, 0, 0, 1, 4960, 1, false},
      {"another rack controls the water supply", {{rfcd_wcc_ctrl_water_supply, 1, 3, 0}}, 0, 0, 1, 4960, 0, false},
      {"this rack controls the water supply", {{rfcd_wcc_ctrl_water_supply, 1, 1, 0}}, 0, 0, 1, 4960, 1, false},
      {"receiver: control off, level by none", {{rfsu_mntr_liq_lvl_type, 2, 1, 0}}, 0, 0, 1, 5589, 0, false},
      {"receiver: control off, level by sensor", {{rfsu_mntr_liq_lvl_type, 0, 1, 0}}, 0, 0, 1, 5589, 1, false},
      {"receiver: control on, level by none", {{rfsu_mntr_liq_lvl_type, 2, 1, 0}, {rfsu_cntl_enabl, 1, 1, 0}}, 0, 0, 1, 5589, 1, false},
      {"exhaust fans by average on their sensor page", {{rffn_exh_rm_sensors, 3, 1, 1}}, 7329, 0, 1, 5901, 0, true},
      {"exhaust fans by average elsewhere", {{rffn_exh_rm_sensors, 3, 1, 1}}, 0, 0, 1, 5901, 1, false},
      {"exhaust room sensors: row 3 of 3", {{rffn_exh_rm_sensors, 3, 1, 1}}, 0, 3, 1, 5903, 1, false},
      {"exhaust room sensors: row 4 of 3", {{rffn_exh_rm_sensors, 3, 1, 1}}, 0, 4, 1, 5903, 0, false},
      {"shutdown schedules: item 5 of 5", {{rfct_shut_num_of_scheds, 5, 1, 1}}, 0, 2, 2, 4989, 1, false},
      {"shutdown schedules: item 6 of 5", {{rfct_shut_num_of_scheds, 5, 1, 1}}, 0, 3, 2, 4989, 0, false},
      // The dew-point method: 1 calculated from temperature and humidity, 2 from a dew-point sensor.
      {"dew point calculated", {{rfct_dewpoint_method, 1, 0, 0}}, 0, 0, 1, 5350, 1, false},
      {"dew point calculated, not from a sensor", {{rfct_dewpoint_method, 1, 0, 0}}, 0, 0, 1, 5351, 0, false},
      {"dew point from a sensor", {{rfct_dewpoint_method, 2, 0, 0}}, 0, 0, 1, 5351, 1, false},
      {"dew point from a sensor, not calculated", {{rfct_dewpoint_method, 2, 0, 0}}, 0, 0, 1, 5350, 0, false},
      {"dew point method 3 is neither", {{rfct_dewpoint_method, 3, 0, 0}}, 0, 0, 1, 5350, 0, false},
      // Sensor names of a circuit's case controllers: 0 standard, 1 chosen from the alternatives,
      // 2 typed by the user.
      {"standard sensor names", {}, 0, 0, 1, 5087, 0, false},
      {"alternative sensor names", {{rf16_sensor_name_type, 1, 1, 1}}, 0, 0, 1, 5087, 1, false},
      {"user sensor names are not the alternatives", {{rf16_sensor_name_type, 2, 1, 1}}, 0, 0, 1, 5087, 0, false},
      {"user sensor names are not standard", {{rf16_sensor_name_type, 2, 1, 1}}, 0, 0, 1, 5086, 1, false},
  };
  for (const Cond_case& c : cases) {
    Reset_site();
    for (const Write& w : c.writes) Put(w);
    if (c.screen) Open_code(c.screen);
    field.o = uint16_t(c.o);
    page_num = c.page;
    flds_per_page = 3;
    uint8_t got = Eval_cond_code(c.code);
    if (c.answer < 0) EXPECT_NE(got, 0) << c.what;
    else EXPECT_EQ(got != 0, c.answer != 0) << c.what;
    EXPECT_EQ(Mmi_screen_hdr.next_page == 0, c.stops_paging) << c.what;
  }
}

// The evaporative-condenser status pages: where page-down leads from each.
TEST_F(Mmi_refr, EvaporativeCondenserPageDown) {
  const struct {
    const char* what;
    std::vector<Write> writes;
    unsigned screen;
    int fan, pump;
    uint16_t next;  // 0: the chain ends (the condition answers false)
  } cases[] = {
      {"two-speed fans: fan 1 to fan 2", {{rfcd_fan_style, 2, 1, 0}, {rfcd_evap_num_of_pumps, 1, 1, 0}}, 7189, 1, 1, 7189},
      {"two-speed fans: fan 2 to the pumps", {{rfcd_fan_style, 2, 1, 0}, {rfcd_evap_num_of_pumps, 1, 1, 0}}, 7189, 2, 1, 7190},
      {"fans to the louvers", {{rfcd_fan_style, 2, 1, 0}, {rfcd_evap_louver_cntl_enabl, 1, 1, 0}}, 7189, 2, 1, 7197},
      {"fans end the chain", {{rfcd_fan_style, 2, 1, 0}}, 7189, 2, 1, 0},
      {"pump 1 of 2 to pump 2", {{rfcd_evap_num_of_pumps, 2, 1, 0}}, 7190, 1, 1, 7190},
      {"pump 2 of 2 ends", {{rfcd_evap_num_of_pumps, 2, 1, 0}}, 7190, 1, 2, 0},
      {"status by average", {{rfcd_cntl_sensor_type, 3, 1, 0}}, 7188, 1, 1, 7182},
      {"status with a drive", {{rfcd_inv_cntl_type, 2, 1, 0}}, 7188, 1, 1, 7198},
      {"status to the fans", {}, 7188, 1, 1, 7189},
  };
  for (const auto& c : cases) {
    Reset_site();
    for (const Write& w : c.writes) Put(w);
    Open_code(c.screen);
    cur_dim[DK_FN] = c.fan;
    cur_dim[DK_PP] = c.pump;
    uint8_t answer = Eval_cond_code(5574);
    EXPECT_EQ(Mmi_screen_hdr.next_page, c.next) << c.what;
    EXPECT_EQ(answer != 0, c.next != 0) << c.what;
  }
}

// The condenser-present test answers the style itself (water-cooled answers 3, which is true).
TEST_F(Mmi_refr, CondenserStyleIsItsOwnAnswer) {
  Put({rfcd_cond_style, 3, 1, 0});
  EXPECT_EQ(Eval_cond_code(4650), 3);
  EXPECT_EQ(Eval_cond_code(4651), 0);  // but not water-cooled
}

// ---- Getters -------------------------------------------------------------------------------------
TEST_F(Mmi_refr, SuctionTargetAsTemperature) {
  Put({refr_refrigerant, 3, 1, 0});
  Db_putfval(40.0, rfsg_target_psi, 1);
  float deg_f = Refrig_pres_to_temp(3, 40.0f);
  field.t = FT_FL;
  Run_get_code(6340);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), deg_f, 0.01);
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x200u);
  Db_putval(4, syst_mmiunits_temp);
  Run_get_code(6340);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), (deg_f - 32.0) / 1.8, 0.01);
}

// The suction temperature: the monitored sensor, else the pressure's saturation, else 0.0.
TEST_F(Mmi_refr, SuctionTemperatureFallsBackToPressure) {
  Put({refr_refrigerant, 3, 1, 0});
  field.t = FT_FL;
  Put({rfsg_mntr_sctn_temp_enabl, 1, 1, 0});
  Run_get_code(6341);
  EXPECT_EQ(Mmi_number(Mmi_value_register), 0.0) << "nothing readable";
  int psi = Point(rfsg_sctn_psi, 1);
  Db_putfval(50.0, anlg_current_value, BPINDEX, psi);
  Run_get_code(6341);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), Refrig_pres_to_temp(3, 50.0f), 0.01) << "sensor enabled but unassigned";
  int temp = Point(rfsg_current_sctn_temp, 1);
  Db_putfval(12.5, anlg_current_value, BPINDEX, temp);
  Run_get_code(6341);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), 12.5, 0.01);
  Put({rfsg_mntr_sctn_temp_enabl, 0, 1, 0});
  Run_get_code(6341);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), Refrig_pres_to_temp(3, 50.0f), 0.01) << "monitor off";
}

TEST_F(Mmi_refr, SumOverTheSuctionGroupsOfARack) {
  Configure_rack(2, 1);
  Put_all({{rfcp_num_of_comp, 2, 1, 0}, {rfcp_num_of_comp, 1, 2, 0}, {rfcp_num_of_comp, 2, 3, 0}});
  Db_putfval(10.5, rfsg_target_psi, 1);
  Db_putfval(20.2, rfsg_target_psi, 2);
  cur_dim[DK_RK] = 7;
  field.o = 1;
  field.p = rfcp_num_of_comp;
  Run_get_code(5988);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 3) << "group 3 is in no rack";
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x100u);
  EXPECT_EQ(cur_dim[DK_RK], 7) << "the context's rack is restored";
  field.t = FT_FL;
  field.p = rfsg_target_psi;
  Run_get_code(5988);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), 30.7, 1e-9);
  field.o = 2;  // no second rack
  Run_get_code(5988);
  EXPECT_EQ(Mmi_number(Mmi_value_register), 0.0);
}

TEST_F(Mmi_refr, SmallRackGetters) {
  field.p = rfcp_num_of_comp;
  Put({rfcp_num_of_comp, 2, 1, 0});
  Run_get_code(5989);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 1);
  Put({rfcp_num_of_comp, 0, 1, 0});
  Run_get_code(5989);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
  field.t = FT_ST;
  char psi[MMI_TEXT_SIZE], degf[MMI_TEXT_SIZE];
  Get_unit_text(psi, 1);
  Get_unit_text(degf, 3);
  ASSERT_STRNE(psi, degf);
  for (int sensor : {1, 4}) {
    Put({rfcd_cntl_sensor_type, sensor, 1, 0});
    Run_get_code(6040);
    EXPECT_STREQ(Mmi_value_register.text, psi) << sensor;
  }
  for (int sensor : {0, 2, 3}) {
    Put({rfcd_cntl_sensor_type, sensor, 1, 0});
    Run_get_code(6040);
    EXPECT_STREQ(Mmi_value_register.text, degf) << sensor;
  }
}

// Unloader icons: one unloader shows alone and the top field disappears; a pair shows both.
TEST_F(Mmi_refr, UnloaderIcons) {
  field.t = FT_IC;
  field.o = 1;
  field.cond = 0;
  Put({rfcp_num_of_unld, 1, 1, 1});
  int u1 = Point(rfcp_unld, 1, 1, 1);
  Run_get_code(6086);
  EXPECT_EQ(field.phrase, 7039);
  Db_putval(1, digi_current_value, BPINDEX, u1);
  Run_get_code(6086);
  EXPECT_EQ(field.phrase, 7040);
  Run_get_code(6084);
  EXPECT_EQ(field.cond, 4639);
  EXPECT_EQ(field.phrase, 0);
  EXPECT_EQ(Eval_cond_code(field.cond), 0);

  field.cond = 0;
  Put({rfcp_num_of_unld, 2, 1, 1});
  int u2 = Point(rfcp_unld, 1, 1, 2);
  const struct {
    int low, high;
    uint16_t icon;
  } pairs[] = {{1, 1, 7073}, {1, 0, 7072}, {0, 1, 7071}, {0, 0, 7070}};
  for (const auto& p : pairs) {
    Db_putval(p.low, digi_current_value, BPINDEX, u1);
    Db_putval(p.high, digi_current_value, BPINDEX, u2);
    Run_get_code(6086);
    EXPECT_EQ(field.phrase, p.icon) << p.low << p.high;
  }
}

TEST_F(Mmi_refr, AnimatedIconStandsStillWhenOff) {
  field.t = FT_IC;
  field.phrase = 7040;
  field.p = rfcp_num_of_comp;
  Db_putval(7, syst_current_min_sec);
  Run_get_code(5959);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
  Put({rfcp_num_of_comp, 2, 1, 0});
  const Icon_rec* ic = Get_icon_record(field.phrase);
  ASSERT_NE(ic, nullptr);
  for (int sec : {0, 1, 2, 59}) {
    Db_putval(sec, syst_current_min_sec);
    Run_get_code(5959);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), sec % (ic->frames ? ic->frames : 1)) << sec;
  }
}

// ---- Puts ----------------------------------------------------------------------------------------
TEST_F(Mmi_refr, ManualDefrostOfALocalCircuit) {
  Configure_rack(1, 2);
  field.p = rfct_manual_defr_state;
  field.o = 0;
  field.t = FT_LI;
  Mmi_set_whole(Mmi_value_register, 2);  // stop while no defrost runs: nothing written
  Put({rfct_manual_defr_state, 0, 1, 1});
  Run_put_code(6825);
  EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 1), 0);
  Mmi_set_whole(Mmi_value_register, 1);
  Run_put_code(6825);
  EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 1), 1);
  Put({rfct_algo_status, 3, 1, 1});  // defrosting: a stop is written
  Mmi_set_whole(Mmi_value_register, 2);
  Run_put_code(6825);
  EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 1), 2);
}

// With scheduled defrosts limited, a manual defrost that would exceed the concurrent electric
// defrosts asks first; key 1 starts it anyway, key 2 cancels.
TEST_F(Mmi_refr, ManualDefrostChecksConcurrentElectricDefrosts) {
  Configure_rack(1, 2);
  cur_dim[DK_CT] = 2;  // circuit 2 is commanded; circuit 1 defrosts by schedule
  field.p = rfct_manual_defr_state;
  field.t = FT_LI;
  Put_all({{rfct_defr_auto_sched_enable, 1, 1, 0}, {rfct_defr_auto_sched_max, 1, 1, 2}, {rfct_manual_defr_interval, 30, 1, 2},
           {rfct_defr_type, 4, 1, 1}, {rfct_defr_num_per_day, 2, 1, 1}, {rfct_defr_interval, 40, 1, 1},
           {syst_current_day_min, 12 * 60 + 15, 0, 0}});
  // The automatic schedule spreads circuit 1's two defrosts over the day: 00:00 and 12:00.
  ASSERT_EQ(Db_getval(rfct_defr_start_time, 1, 1, 2), 1200);
  for (int key : {'2', '1'}) {
    Put({rfct_manual_defr_state, 0, 1, 2});
    Mmi_set_whole(Mmi_value_register, 1);
    Run_put_code(6825);
    EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 2), 0) << "asked first";
    ASSERT_NE(msgbox_key_callback, nullptr);
    EXPECT_EQ(msgbox_key_callback('7'), 0);
    EXPECT_EQ(msgbox_key_callback(key), 0);  // used up
    EXPECT_EQ(erase_messagebox, 1);
    EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 2), key == '1' ? 1 : 0) << char(key);
    msgbox_key_callback = nullptr;
  }
  // The other circuit's defrost is over by 12:40: a defrost from 12:45 fits.
  Put({syst_current_day_min, 12 * 60 + 45, 0, 0});
  Put({rfct_manual_defr_state, 0, 1, 2});
  Run_put_code(6825);
  EXPECT_EQ(Db_getval(rfct_manual_defr_state, 1, 2), 1);
  EXPECT_EQ(msgbox_key_callback, nullptr);
}

TEST_F(Mmi_refr, RefrigerationPuts) {
  Configure_rack(1, 1);
  Mmi_set_whole(Mmi_value_register, 13);
  Run_put_code(6750);
  EXPECT_EQ(cur_dim[DK_SG], 1) << "suction group 13 refused";
  Mmi_set_whole(Mmi_value_register, 4);
  Run_put_code(6750);
  EXPECT_EQ(cur_dim[DK_SG], 4);
  cur_dim[DK_SG] = 1;

  Put({rfdm_num_of_defr, 2, 1, 1});
  Mmi_set_whole(Mmi_value_register, 7);
  Run_put_code(6798);
  EXPECT_EQ(Db_getval(rfdm_num_of_defr, 1, 1), 2);
  Mmi_set_whole(Mmi_value_register, 6);
  Run_put_code(6798);
  EXPECT_EQ(Db_getval(rfdm_num_of_defr, 1, 1), 6);

  field.t = FT_ST;
  field.p = refr_racks_id;
  Mmi_set_kind(Mmi_value_register, 0);
  const struct {
    const char *typed, *stored;
  } labels[] = {{"a", "A"}, {"B", "B"}, {"9", "9"}, {"z", "Z"}};
  for (const auto& l : labels) {
    std::snprintf(Mmi_value_register.text, MMI_TEXT_SIZE, "%s", l.typed);
    Run_put_code(6805);
    char text[DB_REQ_TEXT] = "";
    Db_gets(text, refr_racks_id, 1);
    EXPECT_STREQ(text, l.stored) << l.typed;
  }

  field.link = 0;
  Run_put_code(6776);
  EXPECT_EQ(field.link, 7163) << "one suction group: the defrost map";
  Put({rfct_type, 5, 1, 3});
  field.o = 3;
  Run_put_code(6778);
  EXPECT_EQ(cur_dim[DK_CT], 3);
  EXPECT_EQ(field.link, 7153);
  EXPECT_EQ(Evap_list[0].type, 5);
}

// ---- Sublists ------------------------------------------------------------------------------------
TEST_F(Mmi_refr, CircuitLineLeadsToTheScreenOfItsKind) {
  const struct {
    int type, rf16;
    uint16_t link;
  } kinds[] = {{0, 0, 7281}, {1, 0, 7251}, {2, 2, 7242}, {2, 0, 7263}, {3, 0, 0}, {4, 0, 7292}, {5, 0, 7299}, {6, 0, 7285}};
  for (const auto& k : kinds) {
    Put({rfct_type, k.type, 1, 12});
    Put({rf16_type, k.rf16, 1, 12});
    page_num = 2;
    field.o = 2;
    field.link = 9999;
    Run_sublist_code(7859);
    EXPECT_EQ(cur_dim[DK_CT], 12);
    EXPECT_EQ(field.link, k.link) << k.type;
    cur_dim[DK_CT] = 1;
  }
}

TEST_F(Mmi_refr, RackAndSuctionGroupLines) {
  Configure_rack(2, 3);
  cur_dim[DK_RK] = 1;
  field.o = 2;
  field.link = 9999;
  Run_sublist_code(7857);
  EXPECT_EQ(field.link, 9999) << "two suction groups keep the line's link";
  Run_sublist_code(7856);
  EXPECT_EQ(cur_dim[DK_SG], 2);
  EXPECT_EQ(field.link, 0) << "no condenser";
  const struct {
    int style, paired;
    uint16_t link;
  } styles[] = {{1, 1, 7216}, {1, 0, 7218}, {2, 0, 7217}, {3, 0, 7219}};
  for (const auto& s : styles) {
    Put({rfcd_cond_style, s.style, 1, 0});
    Put({rfcd_air_paired_fans, s.paired, 1, 0});
    Run_sublist_code(7856);
    EXPECT_EQ(field.link, s.link) << s.style;
  }
  field.link = 9999;
  Run_sublist_code(7934);
  EXPECT_EQ(field.link, 9999) << "the rack has circuits";
  Put({rfct_num_of_circuits, 0, 1, 0});
  Put({rfct_num_of_circuits, 0, 2, 0});
  Run_sublist_code(7934);
  EXPECT_EQ(field.link, 0);
  field.o = 2;
  Run_sublist_code(7852);
  EXPECT_EQ(cur_dim[DK_RK], 0) << "one rack configured";
  field.o = 1;
  Run_sublist_code(7852);
  EXPECT_EQ(cur_dim[DK_RK], 1);
  EXPECT_EQ(Db_getval(list_dim1), 1);
}

}  // namespace

namespace {

// ---- Plant, circuit and case conditions -----------------------------------------------------------
struct Cond_row {
  const char* what;
  std::vector<Write> writes;
  unsigned screen;
  int o, page, per_page;
  unsigned code;
  int answer;
  uint16_t next;  // the page-down link after the call (7777: untouched)
};

TEST_F(Mmi_refr, PlantAndCircuitConditions) {
  const Cond_row cases[] = {
      {"by average on the main status: air-cooled, sensor 1, no drive", {{rfcd_cond_style, 1, 1, 0}, {rfcd_cntl_sensor_type, 1, 1, 0}}, 7177, 0, 1, 3, 5575, 0, 0},
      {"by average on the main status: average", {{rfcd_cond_style, 1, 1, 0}, {rfcd_cntl_sensor_type, 3, 1, 0}}, 7177, 0, 1, 3, 5575, 1, 7182},
      {"by average, evaporative with pumps", {{rfcd_cond_style, 2, 1, 0}, {rfcd_evap_num_of_pumps, 1, 1, 0}}, 7177, 0, 1, 3, 5575, 0, 7190},
      {"by average elsewhere leaves the link", {{rfcd_cond_style, 1, 1, 0}, {rfcd_cntl_sensor_type, 3, 1, 0}}, 0, 0, 1, 3, 5575, 1, 7777},
      {"target needed: not by average", {{rfcd_cond_style, 1, 1, 0}, {rfcd_cntl_mthd, 2, 1, 0}, {rfcd_cntl_sensor_type, 3, 1, 0}}, 0, 0, 1, 3, 5025, 0, 7777},
      {"target needed", {{rfcd_cond_style, 1, 1, 0}, {rfcd_cntl_mthd, 2, 1, 0}, {rfcd_cntl_sensor_type, 1, 1, 0}}, 0, 0, 1, 3, 5025, 1, 7777},
      {"circuits on the pack configuration, page 2 of 10 by 5", {{rfct_num_of_circuits, 10, 1, 0}}, 7313, 5, 2, 5, 4920, 1, 0},
      {"circuits on the pack configuration, page 1", {{rfct_num_of_circuits, 10, 1, 0}}, 7313, 5, 1, 5, 4920, 1, 7777},
      {"circuits elsewhere, row 11", {{rfct_num_of_circuits, 10, 1, 0}}, 0, 1, 3, 5, 4920, 0, 7777},
      {"drive page: air-cooled with a VO drive clears", {{rfcd_cond_style, 1, 1, 0}, {rfcd_inv_cntl_type, 1, 1, 0}}, 7182, 0, 1, 3, 5222, 0, 0},
      {"drive page: air-cooled with a networked drive", {{rfcd_cond_style, 1, 1, 0}, {rfcd_inv_cntl_type, 2, 1, 0}}, 7182, 0, 1, 3, 5222, 1, 7198},
      {"networked drive elsewhere leaves the link", {{rfcd_cond_style, 1, 1, 0}, {rfcd_inv_cntl_type, 1, 1, 0}}, 0, 0, 1, 3, 5222, 0, 7777},
      {"even rack: one compressor", {{rfcp_num_of_comp, 1, 1, 0}}, 0, 0, 1, 3, 5061, 0, 7777},
      {"even rack: equal pair", {{rfcp_num_of_comp, 2, 1, 0}, {rfcp_num_of_unld, 1, 1, 1}, {rfcp_num_of_unld, 1, 1, 2}}, 0, 0, 1, 3, 5061, 1, 7777},
      {"even rack: a drive", {{rfcp_num_of_comp, 2, 1, 0}, {rfcp_inv_cntl_type, 1, 1, 2}}, 0, 0, 1, 3, 5061, 0, 7777},
      {"even rack: unloaders differ", {{rfcp_num_of_comp, 2, 1, 0}, {rfcp_num_of_unld, 1, 1, 2}}, 0, 0, 1, 3, 5061, 0, 7777},
      {"hot water reclaim, stage 1 ignores the stage count", {{rfhr_cntl_enabl, 1, 1, 0}, {rfhr_type, 5, 1, 1}}, 0, 1, 1, 3, 4786, 1, 7777},
      {"hot water reclaim, stage 2 of 1", {{rfhr_cntl_enabl, 1, 1, 0}, {rfhr_type, 5, 1, 2}, {rfhr_num_of_stages, 1, 1, 0}}, 0, 2, 1, 3, 4786, 0, 7777},
      {"hot water reclaim, stage 2 of 2", {{rfhr_cntl_enabl, 1, 1, 0}, {rfhr_type, 5, 1, 2}, {rfhr_num_of_stages, 2, 1, 0}}, 0, 2, 1, 3, 4786, 1, 7777},
      {"drive kind by o: 3 is none", {{rfcp_inv_cntl_type, 2, 1, 1}}, 0, 3, 1, 3, 5104, 0, 7777},
      {"drive kind by o: 0 the compressor", {{rfcp_inv_cntl_type, 2, 1, 1}}, 0, 0, 1, 3, 5104, 1, 7777},
      {"floating suction and not EMA hides", {{rfsg_float_on_type, 1, 1, 0}}, 0, 0, 1, 3, 4999, 0, 7777},
      {"subcooler with one valve, stage 2", {{rfsc_num_of_valves, 1, 1, 1}, {rfsc_num_of_stages, 3, 1, 1}}, 0, 2, 1, 3, 5199, 0, 7777},
      {"subcooler with two valves, stage 3 of 3", {{rfsc_num_of_valves, 2, 1, 1}, {rfsc_num_of_stages, 3, 1, 1}}, 0, 3, 1, 3, 5199, 1, 7777},
      {"oil failure shown in run mode 74 with Copeland oil", {{rfcp_status, 12, 1, 1}, {rfcp_oil_mntr_enabl, 1, 1, 1}, {rfcp_oil_mntr_digi_inp_enabl, 2, 1, 1}}, 0, 0, 1, 3, 5401, 1, 7777},
      {"fan restart on sensors: discharge air ignores each-case", {{rfct_defr_type, 1, 1, 1}, {rfct_fan_control_enable, 1, 1, 1}, {rfct_defr_fans_on_during_def, 0, 1, 1}, {rfct_defr_fan_delay_cntl, 1, 1, 1}, {rfct_num_of_sensors_per_circ, 2, 1, 1}, {rfct_defr_term_type, 1, 1, 1}, {rfct_defr_strt_fan_ontime, 0, 1, 1}}, 0, 0, 1, 3, 5216, 1, 7777},
      {"fan restart on sensors: defrost sensor needs each-case", {{rfct_defr_type, 1, 1, 1}, {rfct_fan_control_enable, 1, 1, 1}, {rfct_defr_fans_on_during_def, 0, 1, 1}, {rfct_defr_fan_delay_cntl, 1, 1, 1}, {rfct_num_of_sensors_per_circ, 2, 1, 1}, {rfct_defr_term_type, 0, 1, 1}, {rfct_defr_strt_fan_ontime, 0, 1, 1}}, 0, 0, 1, 3, 5216, 0, 7777},
      {"terminated without per-case outputs", {{rfct_algo_status, 3, 1, 1}}, 0, 0, 1, 3, 4938, 1, 7777},
      {"terminated while not defrosting", {{rfct_term_output_each_case, 1, 1, 1}, {rfct_algo_status, 0, 1, 1}}, 0, 0, 1, 3, 4938, 1, 7777},
      {"not terminated: defrosting, input off", {{rfct_term_output_each_case, 1, 1, 1}, {rfct_algo_status, 4, 1, 1}}, 0, 0, 1, 3, 4938, 0, 7777},
      {"SI or OI termination without a defrost type", {{rfct_defr_type, 0, 1, 1}, {rfct_defr_term_type, 0, 1, 1}}, 0, 0, 1, 3, 4930, 1, 7777},
      {"light schedules: o 3 always", {{rf16_lite_num_of_scheds, 0, 1, 1}}, 0, 3, 1, 3, 4981, 1, 7777},
      {"light schedules: o 2 of none", {{rf16_lite_num_of_scheds, 0, 1, 1}}, 0, 2, 1, 3, 4981, 0, 7777},
      {"steps: first pattern page, row 5, no patterns", {{rfcp_num_of_comp, 2, 1, 0}}, 0, 0, 5, 3, 5502, 1, 7777},
      {"more steps: 7 patterns end on the first page", {{rfcp_num_of_comp, 2, 1, 0}, {rfcp_max_pattern, 7, 1, 0}}, 0, 0, 5, 3, 5505, 0, 0},
      {"more steps: 8 patterns", {{rfcp_num_of_comp, 2, 1, 0}, {rfcp_max_pattern, 8, 1, 0}}, 0, 0, 5, 3, 5505, 1, 7777},
      {"DCU alarms: o 5", {}, 0, 5, 1, 3, 5529, 0, 7777},
      {"pump-out defrost always", {}, 0, 0, 1, 3, 5872, 1, 7777},
      {"single compressor never; not single always", {}, 0, 0, 1, 3, 5407, 1, 7777},
      {"degree master family hides", {}, 0, 0, 1, 3, 5437, 0, 7777},
      {"subcooling valves 2 of 2", {{rfsc_num_of_valves, 2, 1, 1}}, 0, 2, 1, 3, 5021, 1, 7777},
      {"anymore oil pages: page 2 without heater", {{rfcp_oil_fan_cntl_enabl, 1, 1, 0}}, 0, 0, 2, 3, 4979, 0, 0},
      {"control sensor not drop leg nor first fan", {{rfcd_cond_style, 1, 1, 0}, {rfcd_cntl_sensor_type, 1, 1, 0}}, 0, 0, 1, 3, 5909, 1, 7777},
      {"by average, evaporative or drive: evaporative alone on the main status", {{rfcd_cond_style, 2, 1, 0}, {rfcd_evap_num_of_pumps, 0, 1, 0}, {rfcd_evap_louver_cntl_enabl, 0, 1, 0}}, 7177, 0, 1, 3, 5588, 0, 7777},
      {"by average, evaporative or drive: evaporative with louvers", {{rfcd_cond_style, 2, 1, 0}, {rfcd_evap_num_of_pumps, 0, 1, 0}, {rfcd_evap_louver_cntl_enabl, 1, 1, 0}}, 7177, 0, 1, 3, 5588, 1, 7197},
  };
  for (const Cond_row& c : cases) {
    Reset_site();
    for (const Write& w : c.writes) Put(w);
    if (c.screen) Open_code(c.screen);
    field.o = uint16_t(c.o);
    field.r = 5;
    page_num = c.page;
    page_offset = 0;
    flds_per_page = c.per_page;
    uint8_t got = Eval_cond_code(c.code);
    EXPECT_EQ(got != 0, c.answer != 0) << c.what;
    EXPECT_EQ(Mmi_screen_hdr.next_page, c.next) << c.what;
  }
}

TEST_F(Mmi_refr, ConditionsThatReadPointsListsAndModes) {
  // The case's termination input reads on: the defrost is over.
  Put_all({{rfct_term_output_each_case, 1, 1, 1}, {rfct_algo_status, 3, 1, 1}});
  int term = Point(rfct_defr_term, 1, 1, 1);
  Db_putval(1, digi_current_value, BPINDEX, term);
  EXPECT_EQ(Eval_cond_code(4938), 1);
  // A Copeland oil module reports its own failure on a networked unit.
  Put_all({{rfcp_status, 12, 1, 1}, {rfcp_oil_mntr_enabl, 1, 1, 1}, {rfcp_oil_mntr_digi_inp_enabl, 2, 1, 1}});
  unit_type = 82;
  EXPECT_EQ(Eval_cond_code(5401), 0);
  unit_type = 74;
  // The evaporator list's rows compare strictly with its next free row.
  evap_num = 4;
  page_num = 1;
  page_offset = 0;
  for (int o : {1, 3, 4}) {
    field.o = uint16_t(o);
    EXPECT_EQ(Eval_cond_code(4803) != 0, o < 4) << o;
  }
  // The sensor channel of a door controller is read for o + 1.
  Put({rfct_type, 5, 1, 1});
  Db_putval(7, rfdc_sensor_channel, 1, 1, 1);
  field.o = 0;
  EXPECT_EQ(Eval_cond_code(5609), 1);
  field.o = 1;
  EXPECT_EQ(Eval_cond_code(5609), 0);
  // Without a case controller of the lit kinds the case-light switch is turned off, once.
  Configure_rack(1, 1);
  Put({refr_case_lights_ovr_switch, 2, 0, 0});
  EXPECT_EQ(Eval_cond_code(5540), 0);
  EXPECT_EQ(Db_getval(refr_case_lights_ovr_switch), 0);
  Put_all({{rfct_type, 2, 1, 1}, {rf16_type, 1, 1, 1}});
  EXPECT_EQ(Eval_cond_code(5540), 1);
}

// A door controller channel's type reads back what the panel's put stored for it.
TEST_F(Mmi_refr, DoorControllerChannelTypeReadsBackWhatThePanelStored) {
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CT] = 2;
  Db_putval(7, rfdc_sensor_channel, 1, 2, 3);
  field.o = 3;
  Mmi_value_register = Mmi_value_reg{};
  Mmi_set_whole(Mmi_value_register, 4);
  Run_put_code(6768);
  EXPECT_EQ(Db_getval(rfdc_sensor_type, 1, 2, 7), 4);   // at the channel the slot names
  Mmi_value_register = Mmi_value_reg{};
  Run_get_code(6030);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 4);
}

// ---- Plant and case getters ---------------------------------------------------------------------
TEST_F(Mmi_refr, InverterOilAndStatusTexts) {
  // The dictionary keeps the speed at maximum in a byte: 250 RPM at 100 %.
  Put_all({{rfcp_algo_inv_status, 1, 1, 1}, {rfcp_rpm_at_max, 250, 1, 1}});
  Db_putfval(100.0, rfcp_sctn_max_speed, 1);
  Db_putfval(80.0, rfsg_target_psi, 1);
  field.p = rfsg_target_psi;
  field.t = FT_ST;
  Run_get_code(6095);
  EXPECT_STREQ(Mmi_value_register.text, " 80.0%  200 RPM");
  Put({rfcp_algo_inv_status, 3, 1, 1});
  extra_refresh = 0;
  Run_get_code(6095);
  EXPECT_EQ(extra_refresh, 5) << "from OK into a bypass the screen opens again";
  EXPECT_STREQ(Mmi_value_register.text, Get_list_phrase(4353, 3));
  extra_refresh = 0;
  Run_get_code(6095);
  EXPECT_EQ(extra_refresh, 0) << "once";

  // Oil by switch on a running compressor with a Copeland delay.
  Put_all({{rfcp_oil_mntr_digi_inp_enabl, 2, 1, 0}, {rfcp_cope_oil_timeout, 40, 1, 1}});
  int out = Point(rfcp_outp, 1, 1);
  Db_putval(1, digi_current_value, BPINDEX, out);
  Run_get_code(6109);
  EXPECT_EQ(std::string(Mmi_value_register.text), std::string(Get_phrase(2640)) + "   T:0100");

  // Oil-control page 3 ends the paging with its "No ..." title.
  page_num = 3;
  Run_get_code(6060);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);
  EXPECT_EQ(std::string(Mmi_value_register.text), std::string(Get_phrase(2404)) + " " + Get_list_phrase(4498, 3));
}

TEST_F(Mmi_refr, CondenserFanAndSplitIcons) {
  field.t = FT_IC;
  field.o = 1;
  Put_all({{rfcd_air_paired_fans, 1, 1, 0}, {rfcd_air_monitor_fans, 0, 1, 0}});
  int odd = Point(rfcd_fan_inp, 1, 1), even = Point(rfcd_fan_inp, 1, 2);
  const struct {
    int a, c;
    unsigned code;
    uint16_t icon;
  } cases[] = {{0, 1, 6088, 7046}, {0, 1, 6099, 7049}, {0, 0, 6088, 7044}, {0, 0, 6099, 7047}, {1, 0, 6088, 7045}, {1, 1, 6099, 7047}};
  for (const auto& c : cases) {
    Db_putval(c.a, digi_current_value, BPINDEX, odd);
    Db_putval(c.c, digi_current_value, BPINDEX, even);
    Run_get_code(c.code);
    EXPECT_EQ(field.phrase, c.icon) << c.a << c.c << " " << c.code;
    if (!c.a && !c.c) { EXPECT_EQ(Mmi_whole(Mmi_value_register), 0) << "stands still"; }
  }
  // A split condenser dropping the first fans.
  Put_all({{rfcd_air_monitor_fans, 1, 1, 0}, {rfcd_air_split_valve_enabl, 1, 1, 0}, {rfcd_air_split_drop_fans, 1, 1, 0}});
  int split = Point(rfcd_split_vlv, 1);
  Db_putval(1, digi_current_value, BPINDEX, split);
  Run_get_code(6088);
  EXPECT_EQ(field.phrase, 7046);
  Run_get_code(6099);
  EXPECT_EQ(field.phrase, 7049);
  Run_get_code(6100);
  EXPECT_EQ(field.phrase, 7065);
}

TEST_F(Mmi_refr, ScheduleBarsTimersAndSmallTexts) {
  Configure_rack(1, 1);
  Put_all({{rfct_defr_num_per_day, 1, 1, 1}, {rfct_defr_interval, 45, 1, 1}, {rfct_defr_dripdown_interval, 120, 1, 1}});
  Db_putval(2330, rfct_defr_start_time, 1, 1, 1);
  field.o = 1;
  page_num = 1;
  page_offset = 0;
  flds_per_page = 1;
  Run_get_code(6259);
  ASSERT_EQ(bar_sched_count, 1);
  EXPECT_EQ(bar_sched_start[0], 1410);
  EXPECT_EQ(bar_sched_stop[0], 1457);
  EXPECT_EQ(text_artwork, 6);

  field.p = rfcp_cope_oil_timeout;
  field.t = FT_IN;
  flds_per_page = 0;
  for (auto [secs, minutes] : {std::pair{61, 2}, {0xFFFF, 0}, {0, 0}}) {
    Put({rfcp_cope_oil_timeout, secs, 1, 1});
    Run_get_code(6284);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), minutes) << secs;
  }
  field.t = FT_ST;
  field.o = 108;
  Run_get_code(6247);
  EXPECT_STREQ(Mmi_value_register.text, "00000");

  // Split by two valves in three splits, only valve 1 on: split name 1.
  Put({rfcd_split_method, 2, 1, 0});
  Db_puts("Half", rfcd_split_name, 1, 1);
  int v1 = Point(rfcd_split_vlv_multi, 1, 1);
  Db_putval(1, digi_current_value, BPINDEX, v1);
  Run_get_code(6252);
  EXPECT_STREQ(Mmi_value_register.text, "Half");

  // The start screen: 6 the user screen, 9 the fourth suction group in rack order.
  Put({syst_main_screen, 6, 0, 0});
  Run_get_code(6285);
  EXPECT_STREQ(Mmi_value_register.text, Get_phrase(3752));
  Configure_rack(4, 1);
  Db_puts("Frozen", rfsg_name, 4);
  Put({syst_main_screen, 9, 0, 0});
  Run_get_code(6285);
  EXPECT_STREQ(Mmi_value_register.text, "Frozen");

  // A desuperheat sensor choice out of range shows the inlet sensor and is stored back as 0.
  Put({rfsg_despht_sensor, 3, 1, 0});
  int in = Point(rfsg_despht_in, 1);
  Db_puts("DSH IN", anlg_name, BPINDEX, in);
  Run_get_code(6233);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
  EXPECT_STREQ(Mmi_value_register.text, "DSH IN");
  EXPECT_EQ(Db_getval(rfsg_despht_sensor, 1), 0);
}

TEST_F(Mmi_refr, CircuitSummaryAndCaseFields) {
  Configure_rack(1, 2);
  // Two case sensors: the first's name without its last character, then the control value.
  Put({rfct_num_of_sensors_per_circ, 2, 1, 1});
  int s1 = Point(rfct_case_temp, 1, 1, 1);
  Db_puts("DAIRY 1", anlg_name, BPINDEX, s1);
  Db_putfval(34.5, rfct_temp_cntl_value, 1, 1);
  Put({rfct_algo_status, 4, 1, 1});
  Open_code(7218);
  screen_v_flds[0].phrase = 7002;  // the cursor stands on a circuit icon
  current_location = 0;
  cur_dim[DK_CT] = 1;
  field.t = FT_ST;
  Run_get_code(6101);
  EXPECT_EQ(std::string(Mmi_value_register.text).substr(0, 22), "DAIRY           : 34.5");
  Run_get_code(6102);
  EXPECT_STREQ(Mmi_value_register.text, Get_list_phrase(4365, 4));
  EXPECT_EQ(field.r, 22);
  Put({rfct_type, 3, 1, 2});
  cur_dim[DK_CT] = 2;
  for (unsigned code : {6101u, 6102u}) {
    Run_get_code(code);
    EXPECT_STREQ(Mmi_value_register.text, "err") << code;
  }

  // Termination sensor 5 of a circuit ending on on/off inputs names its second input.
  Put_all({{rfct_num_of_circuits, 2, 1, 0}, {rfct_type, 0, 1, 1}, {rfct_num_of_sensors_per_circ, 2, 1, 1}, {rfct_defr_term_type, 2, 1, 1},
           {rfct_defr_term_method, 5, 1, 1}});
  cur_dim[DK_CT] = 1;
  int d2 = Point(rfct_digi_defr_term, 1, 1, 2);
  Db_puts("TERM B", digi_name, BPINDEX, d2);
  Run_get_code(5981);
  EXPECT_STREQ(Mmi_value_register.text, "TERM B");
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 5);
}

// The control-method sensor texts by the method's parameter and value.
TEST_F(Mmi_refr, ControlMethodSensorTexts) {
  const struct {
    int pnum, value;
    bool dehumidify;
    unsigned phrase;  // 0: the sensor's name "S2"
  } cases[] = {{rfct_temp_cntl_method, 0, false, 2262}, {hvdm_co2_cntl_method, 1, false, 2170},
               {hvac_humi_cntl_method, 0, true, 2248}, {hvac_humi_cntl_method, 0, false, 2251},
               {hvac_supp_cntl_method, 2, false, 510}, {hvac_supp_cntl_method, 4, false, 0}};
  Db_puts("S2", anlg_name, BPINDEX, Point(hvac_supply_air_snsr, 1, 2));
  field.t = FT_ST;
  for (const auto& c : cases) {
    Db_putval(c.dehumidify ? 1 : 0, hvdh_cntl_mthd, 1);
    field.p = uint16_t(c.pnum);
    Db_putval(c.value, c.pnum, DIMLIST, cur_dim);
    Run_get_code(5983);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.value) << c.pnum;
    EXPECT_STREQ(Mmi_value_register.text, c.phrase ? Get_phrase(c.phrase) : "S2") << c.pnum << " " << c.value;
  }
}

TEST_F(Mmi_refr, EvaporatorListNamesAndRows) {
  Configure_rack(1, 2);
  // A door controller with a second evaporator: its name takes "-1".
  Put_all({{rfct_type, 5, 1, 1}, {rfdc_num_of_dc_in_circ, 1, 1, 1}, {rfdc_aux_refr_control, 3, 1, 1}});
  int node = Point(rfdc_addr, 1, 1, 1);
  Db_puts("DOORS", octl_name, BPINDEX, node);
  // A networked case controller without a description.
  Put_all({{rfct_type, 6, 1, 2}, {rfgn_num_of_gn_in_circ, 1, 1, 2}});
  int gn = Point(rfgn_addr, 1, 2, 1);
  Db_puts("GEN", octl_name, BPINDEX, gn);
  Evap_list[1] = Evap_list_entry{5, 1, 1, 1, 0};
  Evap_list[2] = Evap_list_entry{6, 1, 2, 1, 0};
  evap_num = 3;
  page_num = 1;
  page_offset = 0;
  field.t = FT_ST;
  field.o = 1;
  Run_get_code(5979);
  EXPECT_STREQ(Mmi_value_register.text, "DOORS-1");
  Put({rfdc_aux_refr_control, 0, 1, 1});
  Run_get_code(5979);
  EXPECT_STREQ(Mmi_value_register.text, "DOORS");
  field.o = 2;
  Run_get_code(5974);
  std::string row = Mmi_value_register.text;
  EXPECT_EQ(row.substr(0, 4), "GEN ") << row;
  EXPECT_EQ(row.substr(20, 9), "0     0.0") << row;
  field.o = 3;  // beyond the list
  Run_get_code(5974);
  EXPECT_STREQ(Mmi_value_register.text, "");
}

// The duplicate-address list: nodes 1 and 3 share subnet 1 address 5 (node 3 answers there);
// rows show entry page index x 12 + o - 1 with the last-message time of the node's type.
TEST_F(Mmi_refr, DuplicateAddressRows) {
  field.t = FT_ST;
  field.o = 1;
  numDupes = 0;
  Run_get_code(5975);  // an empty list
  EXPECT_STREQ(Mmi_value_register.text, "");
  const int nodes[3][3] = {{1, 5, 'I'}, {1, 7, 'I'}, {1, 5, 'R'}};
  Put({ndb_no_nodes, 3, 1, 0});
  for (int i = 0; i < 3; ++i)
    Put_all({{ndb_subnet, nodes[i][0], i + 1, 0}, {ndb_addr, nodes[i][1], i + 1, 0}, {ndb_board_type, nodes[i][2], i + 1, 0}});
  Put_all({{ndb_node_to_idx, 2, 5, 0}, {syst_current_tot_sec, 200000, 0, 0}, {syst_current_on_sec, 100000, 0, 0},
           {dbsy_last_msg_time, 99000, 2, 5}});  // 'R' is node type 1: seen 1000 s ago
  int n = 0;
  numDupes = uint8_t(Find_shared_address_nodes(Dup_node_table(), &n));
  ASSERT_EQ(numDupes, 2);
  Run_get_code(5975);
  std::string first = Mmi_value_register.text;
  ASSERT_EQ(first.size(), 39u) << first;
  EXPECT_EQ(first.substr(5, 13), " 1          5") << first;
  EXPECT_EQ(first.substr(20, 8), "-- -- --") << first;  // no time of an 'I' node seen
  EXPECT_EQ(first[34], ' ') << first;
  field.o = 2;
  Run_get_code(5975);
  std::string second = Mmi_value_register.text;
  EXPECT_NE(second.substr(20, 8), "-- -- --") << second;
  EXPECT_EQ(second[34], '*') << second;  // the node that answers at the address
  field.o = 3;  // past the list
  Run_get_code(5975);
  EXPECT_STREQ(Mmi_value_register.text, "");
  page_num = 2;  // row 12 + 1 - 1 of the second page
  field.o = 1;
  Run_get_code(5975);
  EXPECT_STREQ(Mmi_value_register.text, "");
}

// A section line of a multi-section case controller: name and suffix fill 13 columns (more when
// the name is longer), then the value in 6, then the status; no controller shows "Error".
TEST_F(Mmi_refr, MultiSectionControllerLine) {
  Configure_rack(1, 1);
  field.t = FT_ST;
  field.o = 2;
  Run_get_code(6389);
  EXPECT_STREQ(Mmi_value_register.text, Get_phrase(1373));
  Put_all({{rfct_type, 6, 1, 1}, {rfgn_num_of_gn_in_circ, 1, 1, 1}});
  int node = Point(rfgn_addr, 1, 1, 1);
  Db_puts("CASECTRL", octl_name, BPINDEX, node);
  const struct {
    const char* description;
    std::string name;  // with its suffix: '?' for a controller without a description file
  } cases[] = {{"", "CASECTRL?"}, {"Dairy", "Dairy "}, {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO "}};
  for (const auto& c : cases) {
    Db_puts(c.description, octl_description, BPINDEX, node, 2);
    Run_get_code(6389);
    const std::string line = Mmi_value_register.text;
    EXPECT_EQ(line.substr(0, c.name.size()), c.name) << line;
    const size_t value_at = std::max<size_t>(13, c.name.size());
    EXPECT_EQ(line.substr(value_at, 6), "  0.0 ") << line;
  }
}

TEST_F(Mmi_refr, EvaporatorListOfTheStoreInConfigurationOrder) {
  Configure_rack(1, 5);
  Put_all({{rfct_num_of_sensors_per_circ, 3, 1, 1}, {rfct_type, 4, 1, 2}, {rfct_type, 5, 1, 3}, {rfdc_num_of_dc_in_circ, 2, 1, 3},
           {rfct_num_of_sensors_per_circ, 0, 1, 4}, {rfct_num_of_sensors_per_circ, 0, 1, 5}});
  Point(rfct_clean_oi, 1, 4);  // circuit 4 monitors only a cleaning input; circuit 5 nothing
  Build_evap_list(0);
  const int want_ct[] = {1, 1, 1, 3, 3, 4}, want_ca[] = {1, 2, 3, 1, 2, 1}, want_ord[] = {1, 1, 1, 3, 3, 4};
  for (int n = 0; n < 6; ++n) {
    int sg = 0, ct = 0, ca = 0, ord = 0, flag = -1;
    Get_evap_list_entry(n, &sg, &ct, &ca, &ord, &flag);
    EXPECT_EQ(sg, 1) << n;
    EXPECT_EQ(ct, want_ct[n]) << n;
    EXPECT_EQ(ca, want_ca[n]) << n;
    EXPECT_EQ(ord, want_ord[n]) << n;
    EXPECT_EQ(flag, 0) << n;
  }
  int sg = -7;
  Get_evap_list_entry(418, &sg, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(sg, -7) << "row 418 writes nothing";
  Get_evap_list_entry(0, nullptr, nullptr, nullptr, nullptr, nullptr);  // no output at all
  // A type-4 circuit has no address; a case circuit without a controller shows "Monitoring".
  char text[MMI_TEXT_SIZE];
  EXPECT_STREQ(Get_circuit_addr_text(text, 1, 2, 1), " ");
  EXPECT_EQ(Find_generic_device_in_list(text, 3, 1), 1);
  EXPECT_STREQ(text, Get_phrase(2342));
}

// The evaporator grid's set-up: the list's rows over the whole store, four headed columns of 14
// rows, the status view and the first page, the section raised to 1; a second rack counts too.
TEST_F(Mmi_refr, EvaporatorListGridSetUp) {
  Configure_rack(1, 2);
  Put_all({{rfct_num_of_sensors_per_circ, 2, 1, 1}, {rfct_num_of_sensors_per_circ, 0, 1, 2}, {refr_num_of_racks, 2, 0, 0},
           {refr_rack_exists, 1, 2, 0}, {refr_num_of_sctn_grps_per_rack, 1, 2, 0}, {refr_sctn_grp_index, 2, 2, 1},
           {rfct_num_of_circuits, 1, 2, 0}, {rfct_type, 5, 2, 1}, {rfdc_num_of_dc_in_circ, 3, 2, 1}});
  Point(rfct_mon_defr_oi, 1, 2);  // circuit 2 shows its defrost input on one row
  view_vq2_rw = 1;
  group_selection = 3;
  Mmi_pagebar.page = 2;
  grid_loc = 0;
  cur_dim[DK_SECT] = 0;
  Mmi_grids[0].reset = 1;
  ASSERT_NE(Mmi_code_function(8258), nullptr);
  Run_init_code(8258);
  const Grid_rec& g = Mmi_grids[0];
  EXPECT_EQ(grid_current, &Mmi_grids[0]);
  EXPECT_EQ(g.total, 2 + 1 + 3);
  EXPECT_EQ(g.visible, 14);
  EXPECT_EQ(g.columns, 4);
  EXPECT_EQ(g.width, 38);
  const int widths[] = {3, 12, 7, 16}, heads[] = {1766, 1090, 3764, 3445};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(g.col_width[c], widths[c]) << c;
    EXPECT_EQ(g.col_phrase[c], heads[c]) << c;
  }
  EXPECT_EQ(g.refill, nullptr);
  EXPECT_EQ(view_vq2_rw, 0);
  EXPECT_EQ(group_selection, 0);
  EXPECT_EQ(Mmi_pagebar.page, 0);
  EXPECT_EQ(grid_loc, 4);
  EXPECT_EQ(cur_dim[DK_SECT], 1);
  // The list behind the grid is the store's, in configuration order.
  int sg = 0, ct = 0, ca = 0;
  Get_evap_list_entry(5, &sg, &ct, &ca, nullptr, nullptr);
  EXPECT_EQ(sg * 100 + ct * 10 + ca, 213);
  // An empty site: no rows; a section already chosen stays.
  Reset_site();
  cur_dim[DK_SECT] = 3;
  Run_init_code(8258);
  EXPECT_EQ(Mmi_grids[0].total, 0);
  EXPECT_EQ(cur_dim[DK_SECT], 3);
}

// The evaporator grid's rows: a two-case circuit grouped under its number (the second case blank in
// the first column, named after the case with its letter while it has no input), a case
// whose sensor board does not answer, and a circuit that only monitors a defrost input while its
// alarms wait to be inhibited. Each row keeps its group, circuit and case for the value requests.
TEST_F(Mmi_refr, EvaporatorGridRows) {
  Configure_rack(1, 3);
  Put_all({{rfct_num_of_sensors_per_circ, 2, 1, 1}, {rfct_num_of_sensors_per_circ, 1, 1, 2},
           {rfct_num_of_sensors_per_circ, 0, 1, 3}, {rfct_mon_pt_alrm_inhibit, 2, 1, 3}, {rfct_algo_status, 3, 1, 1}});
  auto online = [](int pnum, int i1, int i2, int i3, int state) {
    Bdpt bp{};
    ASSERT_EQ(i3 ? Db_get_bdpt(&bp, pnum, i1, i2, i3) : Db_get_bdpt(&bp, pnum, i1, i2), AOK);
    Db_putval(state, dbsy_node_status, bp.kind + 1, bp.addr);
  };
  int a = Point(rfct_case_temp, 1, 1, 1);
  Db_puts("DAIRY L", anlg_name, BPINDEX, a);
  Db_putfval(36.5, anlg_current_value, BPINDEX, a);
  next_addr = 8;  // the second case has no sensor; the second circuit's is on a board of its own  // the second circuit's sensor on a board of its own
  Point(rfct_case_temp, 1, 2, 1);
  Db_puts("DEFR 3", digi_name, BPINDEX, Point(rfct_mon_defr_oi, 1, 3));
  online(rfct_case_temp, 1, 1, 1, 1);
  online(rfct_case_temp, 1, 2, 1, 0);  // the second circuit's sensor board is lost
  online(rfct_mon_defr_oi, 1, 3, 0, 1);
  Get_case_name_text(1, 1);
  const std::string case_name = Mmi_value_register.text;
  Run_init_code(8258);
  Run_get_code(6383);
  const Grid_rec& g = Mmi_grids[0];
  ASSERT_EQ(g.total, 4);
  struct Row_want {
    int ct, ca;
    std::string id, name, value, status;
    int member, head, mark;
  };
  const Row_want want[] = {
      {1, 1, "  1", "DAIRY L", "  36.5", Get_list_phrase(4366, 3), 1, 0, 0},
      {1, 2, " ", case_name + "b", std::string(" ").append(Get_phrase(3682)), Get_phrase(3682), 1, 0, 0},
      {2, 1, "  2", "", "   ***", Get_phrase(2605), 0, 2, 1},
      {3, 1, "  3", "DEFR 3", "   " + std::string(Get_phrase(2584)), Get_phrase(1805), 0, 3, 2},
  };
  for (int r = 0; r < 4; ++r) {
    const Grid_row_rec& row = g.rows[r];
    const Row_want& w = want[r];
    EXPECT_EQ(row.limits[0][0] * 100 + row.limits[1][0] * 10 + row.limits[2][0], 100 + w.ct * 10 + w.ca) << r;
    EXPECT_EQ(row.text[0], w.id) << r;
    if (!w.name.empty()) {
      EXPECT_EQ(row.text[1], w.name) << r;
    }
    if (!w.value.empty()) {
      EXPECT_EQ(row.text[2], w.value) << r;
    }
    EXPECT_EQ(row.text[3], w.status) << r;
    EXPECT_EQ(row.member, w.member) << r;
    EXPECT_EQ(row.head, w.head) << r;
    EXPECT_EQ(row.state, w.mark) << r;
  }
  EXPECT_EQ(g.rows[0].group_size, 2);
  EXPECT_EQ(g.rows[2].group_size, 1);
  EXPECT_EQ(g.rows[0].id, g.rows[1].id) << "the cases of one circuit form one group";
  // Scrolled past its first case, the circuit's second row starts the window and shows its number.
  Mmi_grids[0].top_row = 1;
  Run_get_code(6383);
  EXPECT_EQ(std::string(g.rows[0].text[0]), "  1");
  EXPECT_EQ(std::string(g.rows[0].text[1]), case_name + "b");
  // Shown in degrees C, the temperature is converted.
  Mmi_grids[0].top_row = 0;
  Db_putval(4, syst_mmiunits_temp);
  Run_get_code(6383);
  EXPECT_EQ(std::string(g.rows[0].text[2]), "   2.5");
}

// ---- Adjust lists and case-controller lists ------------------------------------------------------
TEST_F(Mmi_refr, AdjustListsHoldOnlyAssignedPoints) {
  Configure_rack(1, 1);
  // Air-cooled condenser with 8 paired fans: fans 1 to 4; an unassigned fan leaves no gap.
  Put_all({{rfcd_cond_style, 1, 1, 0}, {rfcd_num_of_fans, 8, 1, 0}, {rfcd_air_paired_fans, 1, 1, 0}});
  for (int f : {1, 3, 4, 5}) Point(rfcd_fan_outp, 1, f);
  Run_init_code(8031);
  ASSERT_EQ(bdpt_list_len, 3);
  EXPECT_EQ(bdpt_list[0].i2, 1);
  EXPECT_EQ(bdpt_list[1].i2, 3);
  EXPECT_EQ(bdpt_list[2].i2, 4);
  EXPECT_EQ(flds_per_page, 10);
  // An HVAC unit of method 3 lists four cooling stages; auxiliary heat type 3 the valve and stages 2 on.
  Put_all({{hvac_cntl_mthd, 3, 1, 0}, {hvcl_num_of_cool_stages, 1, 1, 0}, {hvht_aux_type, 3, 1, 0}, {hvht_num_of_aux_heat_stages, 3, 1, 0}});
  for (int s = 1; s <= 4; ++s) Point(hvcl_cool_stages_outp, 1, s);
  for (int s = 1; s <= 3; ++s) Point(hvht_aux_heat_stages, 1, s);
  Point(hvht_gas_valve, 1);
  Run_init_code(8050);
  std::vector<int> stages, aux;
  bool valve = false;
  for (int i = 0; i < bdpt_list_len; ++i) {
    if (bdpt_list[i].pnum == hvcl_cool_stages_outp) stages.push_back(bdpt_list[i].i2);
    if (bdpt_list[i].pnum == hvht_aux_heat_stages) aux.push_back(bdpt_list[i].i2);
    valve = valve || bdpt_list[i].pnum == hvht_gas_valve;
  }
  EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(aux, (std::vector<int>{2, 3}));
  EXPECT_TRUE(valve);
}

// The site's humidity and CO2 sensors and its shared photocells are counted once for the site,
// whichever unit or zone the screen shows: the adjust lists hold each of them.
TEST_F(Mmi_refr, SiteSensorListsFollowTheSitesCounts) {
  Put({lite_share_photocells, 1, 0, 0});
  const struct {
    unsigned code;
    int count, point;
  } lists[] = {{8052, hvac_num_humi_sensors, glob_inside_humidity},
               {8052, hvac_num_co2_sensors, hvdm_inside_co2},
               {8023, lite_num_photocells, lite_shared_photo}};
  for (const auto& l : lists) {
    Put({l.count, 2, 1, 0});
    for (int k = 1; k <= 3; ++k) Point(l.point, k);
    cur_dim[DK_AH] = 2;
    cur_dim[DK_LZ] = 2;
    Run_init_code(l.code);
    std::vector<int> listed;
    for (int i = 0; i < bdpt_list_len; ++i)
      if (bdpt_list[i].pnum == l.point) listed.push_back(bdpt_list[i].i1);
    EXPECT_EQ(listed, (std::vector<int>{1, 2})) << l.code << " " << l.point;
  }
}

// The site's exhaust fans are one set, with no rack: the adjust lists reached from the condenser
// service menu hold each fan's (or room sensor's) point up to the set's count, the fan icon follows
// a fan's proof input, and the clear-bypass key clears the set's drive bypass.
TEST_F(Mmi_refr, ExhaustFansAreTheSitesOneSet) {
  scr_depth = 1;
  Screen_stack[0].screen = 7331;
  const struct {
    unsigned code;
    int count, point;
  } lists[] = {{8025, rffn_exh_rm_sensors, rffn_exha_rm_temp}, {8031, rffn_num_of_fans, rffn_fan_outp},
               {8032, rffn_num_of_fans, rffn_fan_inp}};
  for (const auto& l : lists) {
    Put({l.count, 3, 0, 0});
    for (int k = 1; k <= 4; ++k) Point(l.point, k);
    Run_init_code(l.code);
    std::vector<int> listed;
    for (int i = 0; i < bdpt_list_len; ++i)
      if (bdpt_list[i].pnum == l.point) listed.push_back(bdpt_list[i].i1);
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 3})) << l.code;
  }
  scr_depth = 0;
  Open_code(7326);
  Put({rffn_air_monitor_fans, 1, 0, 0});   // its write action frees the fans' inputs: give them again
  Point(rffn_fan_inp, 2);
  field.t = FT_IC;
  field.o = 2;
  field.b = 0;
  Run_get_code(6088);
  EXPECT_EQ(field.b, rffn_fan_inp);
  Run_put_code(6752);
  EXPECT_EQ(Db_getval(rffn_clear_inv_bypass), 1);
  EXPECT_EQ(Db_getval(rffn_inv_bypass_stat), 2) << "clear requested";
}

TEST_F(Mmi_refr, CaseControllerListsOfARack) {
  Configure_rack(1, 2);
  Put_all({{rfct_type, 5, 1, 1}, {rfdc_num_of_dc_in_circ, 2, 1, 1}, {rfdc_aux_refr_control, 1, 1, 1},
           {rfct_type, 2, 1, 2}, {rf16_num_of_vqc161s_in_circ, 2, 1, 2}});
  page_num = 1;
  page_offset = 0;
  for (unsigned code : {8066u, 8067u}) {
    Run_init_code(code);
    EXPECT_EQ(bdpt_list_len, 0) << code;
  }
  Run_init_code(8072);
  EXPECT_EQ(bdpt_list_len, 2) << "two controllers, one row each off the evaporator list";
  Open_code(7122);
  Run_init_code(8072);
  EXPECT_EQ(bdpt_list_len, 4) << "a second row per controller on the evaporator list";
  EXPECT_EQ(bdpt_list[1].spare, 1);
  Run_init_code(8065);
  ASSERT_EQ(bdpt_list_len, 2);
  EXPECT_EQ(bdpt_list[0].status, 1) << "the first controller of a circuit";
  EXPECT_EQ(bdpt_list[1].status, 0);
  EXPECT_EQ(flds_per_page, 8);
}


// Lines that only name an object of the context: a table of (sublist, field o, kind, value).
TEST_F(Mmi_refr, ContextOnlySublists) {
  const struct {
    unsigned code;
    int o, kind, expect;
  } rows[] = {{7849, 3, DK_2, 3}, {7850, 2, DK_4, 2}, {7851, 4, DK_FN, 4}, {7851, 4, DK_2, 4},
              {7872, 5, DK_FN, 5}, {7979, 2, DK_PP, 2}, {7875, 2, DK_PP, 2}};
  for (const auto& r : rows) {
    for (int32_t& d : cur_dim) d = 1;
    field.o = uint16_t(r.o);
    Run_sublist_code(r.code);
    EXPECT_EQ(cur_dim[r.kind], r.expect) << r.code;
  }
}

TEST_F(Mmi_refr, PerGroupLinesPassThroughTheGroupSelection) {
  Configure_rack(2, 1);
  cur_dim[DK_RK] = 1;
  field.link = 7107;
  Run_sublist_code(7933);
  EXPECT_EQ(field.link, 7224);
  EXPECT_EQ(pending_screen_moi, 7107);
  Run_sublist_code(7933);
  EXPECT_EQ(pending_screen_moi, 7107) << "re-entering keeps the remembered destination";
  field.o = 2;
  field.link = 0;
  Run_sublist_code(7855);
  EXPECT_EQ(cur_dim[DK_SG], 2);
  EXPECT_EQ(field.link, 7107);
  Put({refr_num_of_sctn_grps_per_rack, 1, 1, 0});
  cur_dim[DK_SG] = 9;
  field.link = 7107;
  Run_sublist_code(7933);
  EXPECT_EQ(field.link, 7107) << "one group: the line keeps its own link";
  EXPECT_EQ(cur_dim[DK_SG], 1);
  mmi_cells[3] = 1;
  field.o = 3;
  cur_dim[DK_RK] = cur_dim[DK_SG] = 0;
  Run_sublist_code(7853);
  EXPECT_EQ(cur_dim[DK_RK], 1);
  EXPECT_EQ(cur_dim[DK_SG], 1);
  field.link = 9999;
  Run_sublist_code(7936);
  EXPECT_EQ(field.link, 0) << "no heat reclaim";
}

TEST_F(Mmi_refr, CondenserLinesLeadToTheScreensOfTheCondensersKind) {
  Configure_rack(1, 1);
  const struct {
    int style, fans, method;
    bool exhaust;
    uint16_t status, settings, maint;
  } kinds[] = {
      {1, 0, 1, false, 7177, 7180, 7187}, {1, 1, 1, false, 7177, 7180, 7187}, {1, 2, 1, false, 7188, 7194, 7187},
      {2, 0, 1, false, 7188, 7194, 7191}, {2, 1, 1, false, 7177, 7200, 7187}, {3, 0, 1, false, 7192, 7180, 7203},
      {0, 0, 1, false, 0, 7180, 7187},    {1, 0, 1, true, 7326, 7328, 7187},  {1, 0, 2, false, 7177, 7179, 7187},
      {2, 0, 2, false, 7188, 7195, 7191},
  };
  for (const auto& k : kinds) {
    Put_all({{rfcd_cond_style, k.style, 1, 0}, {rfcd_fan_style, k.fans, 1, 0}, {rfcd_cntl_mthd, k.method, 1, 0}});
    scr_depth = k.exhaust ? 1 : 0;
    Screen_stack[0].screen = 7331;
    field.link = 9999;
    Run_sublist_code(7925);
    EXPECT_EQ(field.link, k.status) << k.style << "/" << k.fans;
    field.link = 9999;
    Run_sublist_code(7926);
    EXPECT_EQ(field.link, k.settings) << k.style << "/" << k.fans;
    field.link = 9999;
    Run_sublist_code(7927);
    EXPECT_EQ(field.link, k.maint) << k.style << "/" << k.fans;
  }
  scr_depth = 0;
}

// One maintenance-hour layout serves fans, pumps, compressors and oil equipment: the lines point
// the screen's fields at the output they stand for.
TEST_F(Mmi_refr, MaintenanceLinesRewriteTheScreensOutputs) {
  Configure_rack(1, 1);
  Mmi_screen_hdr.var_count = 3;
  auto b_words = [] { return std::vector<int>{screen_v_flds[0].b, screen_v_flds[1].b, screen_v_flds[2].b}; };
  screen_v_flds[0].b = rfcd_fan_outp;
  screen_v_flds[1].b = rfcd_fan_outp;
  screen_v_flds[2].b = 0;
  Run_sublist_code(7877);
  EXPECT_EQ(b_words(), (std::vector<int>{rfcd_evap_pump_outp, rfcd_evap_pump_outp, 0}));
  EXPECT_EQ(screen_v_flds[0].o, 2);
  EXPECT_EQ(cur_dim[DK_PP], 1);
  cur_dim[DK_FN] = 0;
  field.o = 3;
  Run_sublist_code(7928);
  EXPECT_EQ(b_words(), (std::vector<int>{rfcd_fan_outp, rfcd_fan_outp, 0}));
  EXPECT_EQ(cur_dim[DK_FN], 3);
  Run_sublist_code(7880);
  EXPECT_EQ(b_words(), (std::vector<int>{rfcp_oil_fan, rfcp_oil_fan, 0})) << "only the output words above 1800";
  EXPECT_EQ(cur_dim[DK_CP], 0);
  field.o = 2;
  Run_sublist_code(7882);
  EXPECT_EQ(b_words(), (std::vector<int>{rfcp_outp, rfcp_outp, 0}));
  EXPECT_EQ(cur_dim[DK_CP], 2);
  screen_v_flds[2].b = 0;
  Open_code(7187);
  scr_depth = 1;
  Screen_stack[0].screen = 7331;
  field.o = 2;
  Run_sublist_code(7928);
  EXPECT_EQ(b_words(), (std::vector<int>{rffn_fan_outp, rffn_fan_outp, rffn_fan_outp})) << "the exhaust fans' hours";
  EXPECT_EQ(cur_dim[DK_EF], 2);
  scr_depth = 0;
  Mmi_screen_hdr.var_count = 0;
  Run_sublist_code(7876);
  EXPECT_EQ(cur_dim[DK_PP], 1) << "no field matched: the pump stays";
}

TEST_F(Mmi_refr, EvaporatorAndDeviceLines) {
  Configure_rack(1, 2);
  Evap_list[1] = {1, 1, 2, 0, 0};
  Evap_list[2] = {2, 1, 1, 3, 0};
  Put({rfct_subc_index, 4, 1, 2});
  field.o = 1;
  Run_sublist_code(7870);
  EXPECT_EQ(current_evaporator, 1);
  EXPECT_EQ(cur_dim[DK_CT], 2);
  EXPECT_EQ(cur_dim[DK_SC], 4) << "a circuit of type 1 names its subcooler";
  field.o = 2;
  cur_dim[DK_CA] = 1;
  Run_sublist_code(7870);
  EXPECT_EQ(cur_dim[DK_CT], 1);
  EXPECT_EQ(cur_dim[DK_CA], 3);
  // Drives: a controller with a loaded device description leads to its configuration.
  int node = Point(rfgn_drive, 1, 2);
  page_num = 1;
  field.o = 2;
  field.link = 9999;
  Run_sublist_code(7860);
  EXPECT_EQ(cur_dim[DK_RFDRV], 2);
  EXPECT_EQ(cur_dim[DK_OCTL], node);
  EXPECT_EQ(field.link, 0) << "no device description";
  Device_slot(node, 3);
  Mmi_grids[1].top_row = 5;
  Run_sublist_code(7860);
  EXPECT_EQ(field.link, 7324);
  EXPECT_EQ(cur_dim[DK_DFILE], 3);
  EXPECT_EQ(Mmi_grids[1].top_row, 0);
  Put({syst_use_ema_screens, 1, 0, 0});
  int kase = Point(rfgn_addr, 1, 1, 2);
  Device_slot(kase, 5);
  flds_per_page = 4;
  field.o = 2;
  Run_sublist_code(7967);
  EXPECT_EQ(field.link, 7316);
  EXPECT_EQ(cur_dim[DK_CA], 2);
  EXPECT_EQ(cur_dim[DK_OCTL], kase);
  EXPECT_EQ(cur_dim[DK_DFILE], 5);
  EXPECT_EQ(cur_dim[DK_SECT], 1);
  field.o = 3;
  Run_sublist_code(7971);
  EXPECT_EQ(multi_evap_func, 3);
  Run_sublist_code(7970);
  EXPECT_EQ(multi_evap_func, 0);
  EXPECT_EQ(cur_dim[DK_SECT], 3);
  // The case names of the circuit's fixture kind.
  const struct {
    int kind;
    uint16_t list;
  } fixtures[] = {{0, 4443}, {1, 4444}, {3, 4446}, {5, 4448}};
  for (const auto& f : fixtures) {
    Put({rfct_fixture_type_num, f.kind, 1, 1});
    cur_dim[DK_CT] = 1;
    field.phrase = 1234;
    Run_sublist_code(7884);
    EXPECT_EQ(field.phrase, f.list) << f.kind;
  }
}

// ---- Puts: step patterns, leak limits, oil failure -------------------------------------------------
TEST_F(Mmi_refr, StepPatternEditorStepsACompressorsStages) {
  Configure_rack(1, 1);
  Put_all({{rfcp_num_of_comp, 2, 1, 0}, {rfcp_num_of_unld, 0, 1, 1}, {rfcp_num_of_unld, 2, 1, 2},
           {refr_manual_patterns, 1, 1, 0}, {rfsg_point_count, 4, 1, 0}});
  for (int j = 1; j <= 4; ++j) Db_putfval(10.0 * j, rfsg_point_capacity, 1, j);
  page_num = 5;  // the first page of patterns after 2 + 3 other pages
  field.r = 7;    // the second pattern of the page
  field.o = 2;    // the compressor with two unloaders: bits 1 to 3
  for (int expect : {1, 3, 7, 0}) {
    Run_put_code(6794);
    EXPECT_EQ(Db_getval(refr_rack_pattern2, 1, 2), expect << 1);
  }
  Run_put_code(6794);
  field.o = 1;
  Run_put_code(6794);
  EXPECT_EQ(Db_getval(refr_rack_pattern2, 1, 2), 3);
  EXPECT_EQ(Db_getval(rfsg_step_capacity2, 1, 2), 30) << "points 1 and 2";
  field.r = 5;  // pattern 1: all off
  Run_put_code(6794);
  EXPECT_EQ(Db_getval(refr_rack_pattern2, 1, 1), 0);
  EXPECT_NE(std::string(Message_line_text()).find(Get_phrase(4061)), std::string::npos);
}

// The step patterns follow the compressor pages and two pages of settings: with two compressors
// the first pattern page is page 5. Each row pair is one pattern: its number (a star on the
// pattern in force), the compressors running in it, the second compressor's unloader, its capacity.
TEST_F(Mmi_refr, StepPatternPagesFollowTheCompressorPages) {
  Configure_rack(1, 1);
  Put_all({{rfcp_num_of_comp, 2, 1, 0}, {rfcp_num_of_unld, 0, 1, 1}, {rfcp_num_of_unld, 1, 1, 2},
           {refr_manual_patterns, 1, 1, 0}, {rfcp_max_pattern2, 3, 1, 0}, {refr_rack_pattern2, 1, 1, 2},
           {refr_rack_pattern2, 7, 1, 3}, {refr_rack_pattern1_index, 2, 1, 0}, {rfsg_step_capacity2, 30, 1, 3}});
  Db_puts("COMP 2", digi_name, BPINDEX, Point(rfcp_outp, 1, 2));
  for (int32_t& d : cur_dim) d = 1;
  std::string page = Open_and_read(7228);  // compressor 1
  EXPECT_NE(page.find(Get_phrase(737)), std::string::npos) << page;
  const unsigned chain[] = {7228, 7246, 7239, 7248};  // compressor 2, settings, patterns
  for (unsigned code : chain) {
    Page_key(3);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, code);
  }
  EXPECT_EQ(page_num, 5);
  EXPECT_EQ(Row(5).substr(1, 2), " 1") << Row(5);
  EXPECT_EQ(Row(7).substr(1, 3), " 2*") << "the pattern in force: " << Row(7);
  EXPECT_EQ(Row(9).substr(1, 3), " 3 ") << Row(9);
  EXPECT_NE(Row(9).find("30"), std::string::npos) << Row(9);
  EXPECT_EQ(Row(13).find_first_not_of(' '), std::string::npos) << "beyond the patterns: " << Row(13);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0u) << "seven patterns would open the next page";
  // The icons of pattern 3 (row 9): both compressors run, the second one's unloader is loaded.
  global_v_fld = &field;
  field.r = 9;
  for (int c : {1, 2}) {
    field.o = uint8_t(c);
    Run_get_code(5959);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), 1) << c;
  }
  field.r = 7;  // pattern 2: only the first compressor
  Run_get_code(5959);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
  field.b = 2;  // unloader icons take the pattern of list position b + 1
  Run_get_code(6086);
  EXPECT_EQ(field.phrase, 7040);
  field.b = 1;
  Run_get_code(6086);
  EXPECT_EQ(field.phrase, 7039);
}

// The icons of the automatic patterns next to the one in force: the next one, or the one before it
// on row 17 (unloaders: rows 17 and 18), never below pattern 1.
TEST_F(Mmi_refr, NeighbourPatternIcons) {
  Configure_rack(1, 1);
  // Compressor 1 takes bit 0, compressor 2 bit 1 and its two unloaders bits 2 and 3.
  Put_all({{rfcp_num_of_comp, 2, 1, 0}, {rfcp_num_of_unld, 0, 1, 1}, {rfcp_num_of_unld, 2, 1, 2},
           {refr_rack_pattern1, 0x1, 1, 1}, {refr_rack_pattern1, 0xE, 1, 3}, {refr_rack_pattern1_index, 2, 1, 0}});
  const struct {
    int row, index_in_force, comp, value;
  } icons[] = {{5, 2, 2, 1}, {5, 2, 1, 0}, {17, 2, 1, 1}, {17, 2, 2, 0}, {17, 1, 1, 1}};
  for (const auto& c : icons) {
    Put({refr_rack_pattern1_index, c.index_in_force, 1, 0});
    field.r = uint8_t(c.row);
    field.o = uint8_t(c.comp);
    Run_get_code(5960);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.value) << c.row << " " << c.comp;
  }
  Put({refr_rack_pattern1_index, 2, 1, 0});
  field.o = 2;
  field.r = 6;  // pattern 3: both unloaders loaded
  Run_get_code(6087);
  EXPECT_EQ(field.phrase, 7073);
  field.r = 18;  // pattern 1: neither
  Run_get_code(6087);
  EXPECT_EQ(field.phrase, 7070);
  field.o = 1;  // no unloaders: the field goes for the rest of the screen's life
  Run_get_code(6085);
  EXPECT_EQ(field.cond, 4639);
}

TEST_F(Mmi_refr, LeakLimitsMayNotCross) {
  Configure_rack(1, 1);
  cur_dim[DK_LEAK] = 1;
  Db_putfval(50.0, rfct_leak_horn_cutout, 1, 1);
  Db_putfval(80.0, rfct_leak_shutd_cutout, 1, 1);
  Put({glob_leak_alarm_cutout, 300, 1, 0});
  const struct {
    int pnum;
    double value;
    uint16_t refusal;  // 0: written
  } rows[] = {{rfct_leak_horn_cutin, 50.0, 1865}, {rfct_leak_horn_cutin, 60.0, 0}, {rfct_leak_shutd_cutin, 80.0, 1861},
              {rfct_leak_shutd_cutin, 70.0, 0},   {glob_leak_alarm_cutin, 300, 1865}, {glob_leak_alarm_cutin, 301, 0}};
  for (const auto& r : rows) {
    field.p = uint16_t(r.pnum);
    bool real = Db_parm_def(r.pnum)->base_kind == BK_FLOAT;
    Mmi_set_kind(Mmi_value_register, real ? 0x200 : 0x100);
    if (real) Mmi_set_real(Mmi_value_register, r.value);
    else Mmi_set_whole(Mmi_value_register, int32_t(r.value));
    Show_message("");
    double before = Db_getfval(r.pnum, DIMLIST, cur_dim);
    Run_put_code(6815);
    std::string line = Message_line_text();
    double stored = Db_getfval(r.pnum, DIMLIST, cur_dim);
    if (r.refusal) {
      EXPECT_NE(line.find(Get_phrase(r.refusal)), std::string::npos) << r.pnum << " " << r.value << ": " << line;
      EXPECT_EQ(stored, before) << r.pnum;
    } else {
      EXPECT_NEAR(stored, r.value, 0.01) << r.pnum;
    }
  }
}

TEST_F(Mmi_refr, OilFailureClearRestoresTheCompressor) {
  Configure_rack(1, 1);
  Put_all({{rfcp_num_of_comp, 1, 1, 0}, {rfcp_status, 8, 1, 1}, {rfcp_num_of_oil_resets, 3, 1, 1}, {rfcp_num_of_unld, 1, 1, 1}});
  int out = Point(rfcp_outp, 1, 1);
  int unloader = Point(rfcp_unld, 1, 1, 1);
  Db_putval(2, digi_override_status, BPINDEX, out);
  Db_putval(2, digi_override_status, BPINDEX, unloader);
  Put_all({{rfcp_oil_mntr_enabl, 1, 1, 0}, {rfcp_oil_mntr_digi_inp_enabl, 2, 1, 0}});
  Run_put_code(6754);
  EXPECT_EQ(Db_getval(rfcp_status, 1, 1), 8) << "a Copeland module clears only while the output is held off";
  Put({rfcp_oil_mntr_digi_inp_enabl, 0, 1, 0});
  Run_put_code(6754);
  EXPECT_EQ(Db_getval(rfcp_status, 1, 1), 4);
  EXPECT_EQ(Db_getval(rfcp_num_of_oil_resets, 1, 1), 0);
  EXPECT_EQ(Db_getval(rfcp_clear_oil_lock, 1, 1), 1);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, out), 0);
  EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, unloader), 0);
}

TEST_F(Mmi_refr, RackAlarmSuspensionAndNextGroupOverview) {
  Configure_rack(1, 1);
  Put_all({{refr_num_of_racks, 2, 0, 0}, {refr_rack_exists, 1, 2, 0}, {refr_num_of_sctn_grps_per_rack, 1, 2, 0},
           {refr_sctn_grp_index, 2, 2, 1}, {rfcd_cond_style, 2, 2, 0}, {rfcd_air_paired_fans, 0, 1, 0}});
  Run_put_code(6797);
  EXPECT_EQ(cur_dim[DK_RK], 2);
  EXPECT_EQ(cur_dim[DK_SG], 2);
  EXPECT_EQ(field.link, 7217);
  Run_put_code(6797);
  EXPECT_EQ(cur_dim[DK_RK], 1) << "a group no rack lists: back to the first";
  EXPECT_EQ(field.link, 7218);
  Mmi_set_whole(Mmi_value_register, 1);
  Run_put_code(6796);
  EXPECT_EQ(Db_getval(rfct_soft_alarm_override, 1, 1, 1), 3);
  Mmi_set_whole(Mmi_value_register, 0);
  Run_put_code(6796);
  EXPECT_EQ(Db_getval(rfct_soft_alarm_override, 1, 1, 1), 2);
  Put({refr_shut_on_defrost, 1, 1, 0});
  Mmi_set_whole(Mmi_value_register, 45);
  Run_put_code(6814);
  EXPECT_EQ(Db_getval(refr_rack_alarm_duration, 1), 45);
  EXPECT_EQ(Db_getval(refr_rack_alarm_override, 1), 3);
  Run_put_code(6811);
  EXPECT_EQ(Db_getval(refr_rack_alarm_override, 1), 2);
}

// ---- Getters: rooftop sensor inputs, temperature-guarantee bar, pack -------------------------------
TEST_F(Mmi_refr, RooftopSensorInputsByType) {
  cur_dim[DK_AH] = 1;
  field.o = 2;
  Put_all({{rtc_si2_type_cfg, 1, 1, 0}, {wkrt_mode_params1, 128, 1, 0}, {hvac_rtc_auto_write_enable, 0, 1, 0}});
  Db_putfval(72.5, wkrt_return_temp, 1);
  Db_putfval(1.5, wkrt_ofst_return_temp, 1);
  field.N = 1;
  Run_get_code(6225);
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x200);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), 72.5, 0.01);
  EXPECT_EQ(field.N, 1) << "held in manual: highlighted";
  Run_get_code(6224);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 1);
  Run_get_code(6281);
  EXPECT_NEAR(Db_getfval(hvac_return_temp_offset, 1), 1.5, 0.01) << "the unit's own offset follows";
  Put({wkrt_mode_params1, 0, 1, 0});
  Run_get_code(6225);
  EXPECT_EQ(field.N, 0) << "automatic: not highlighted";
  Run_get_code(6224);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
  Put_all({{rtc_si2_type_cfg, 9, 1, 0}, {wkrt_co2_value, 200, 1, 0}, {wkrt_mode_params2, 0, 1, 0}});
  Run_get_code(6225);
  EXPECT_EQ(Mmi_kind(Mmi_value_register), 0x100);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 200);
  Put({rtc_si2_type_cfg, 0, 1, 0});
  Run_get_code(6225);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0) << "no type: 0";
}

TEST_F(Mmi_refr, TemperatureGuaranteeBarAndPack) {
  Configure_rack(1, 1);
  Put_all({{rfsg_mlc_num_cases_included, 1, 1, 0}, {rfct_mlc_time_length, 1, 1, 1}, {list_time, 720, 1, 0},
           {rfct_mlc_include_circuit, 1, 1, 1}});
  field.o = 1;  // the list's first line, its summary
  field.t = FT_ST;
  text_artwork = 0;
  Run_get_code(6260);
  EXPECT_EQ(text_artwork, 5);
  EXPECT_EQ(bar_graph_end, 50) << "720 of 1440 minutes";
  Put({rfsg_mlc_num_cases_included, 0, 1, 0});
  text_artwork = 0;
  Run_get_code(6260);
  EXPECT_EQ(text_artwork, 0);
  EXPECT_NE(std::string(Mmi_value_register.text).find(Get_phrase(2416)), std::string::npos) << Mmi_value_register.text;
  // A line names the circuit and case of the row it shows (line 1, row 1, is the summary).
  Put_all({{list_circ, 5, 3, 0}, {list_case, 2, 3, 0}});
  page_num = 1;
  flds_per_page = 10;
  field.o = 3;
  Run_sublist_code(7862);
  EXPECT_EQ(cur_dim[DK_CT], 5);
  EXPECT_EQ(cur_dim[DK_CA], 2);
  // A pack needs its controller's device description.
  EXPECT_EQ(Eval_cond_code(5705), 0);
  Put({refr_pack_enable, 1, 1, 0});
  Open_code(7313);
  EXPECT_EQ(Eval_cond_code(5705), 0);
  int pack = Point(rfgn_pack, 1);
  Device_slot(pack, 2);
  EXPECT_EQ(Eval_cond_code(5705), 1);
  Mmi_grids[1].top_row = 4;
  Run_sublist_code(7977);
  EXPECT_EQ(cur_dim[DK_OCTL], pack);
  EXPECT_EQ(cur_dim[DK_DFILE], 2);
  EXPECT_EQ(Mmi_grids[1].top_row, 0);
}

// A single-compressor rack's line names the rack, its group and compressor 1, and the field is
// written there.
TEST_F(Mmi_refr, SingleCompressorRackLines) {
  field.p = uint16_t(rfcp_num_of_oil_resets);
  field.o = 2;
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, 3);
  Run_put_code(6757);
  EXPECT_EQ(cur_dim[DK_RK], 2);
  EXPECT_EQ(cur_dim[DK_SG], 2);
  EXPECT_EQ(Db_getval(rfcp_num_of_oil_resets, 2, 1), 3);
  field.o = 3;
  cur_dim[DK_CT] = 5;
  Run_put_code(6758);
  EXPECT_EQ(cur_dim[DK_SG], 3);
  EXPECT_EQ(cur_dim[DK_CP], 1);
  EXPECT_EQ(cur_dim[DK_CT], 1);
}


// ---- Live values of the chosen case controller ----------------------------------------------------
// Opening a case-controller screen asks the chosen evaporator's controller for its values; the
// status and sensor screens keep asking while open, the setting screens ask once.
TEST_F(Mmi_refr, CaseControllerScreensAskTheChosenController) {
  Configure_rack(1, 1);
  Put({rfct_type, 2, 1, 1});
  Db_putval(12, dbsy_octl_16x_bdpt_num, BPINDEX, Db_getval(rf16_addr, 1, 1, 1));
  Evap_list[1] = Evap_list_entry{2, 1, 1, 1, 0};
  Evap_list[2] = Evap_list_entry{255, 0, 0, 0, 0};
  current_evaporator = 1;
  this_74_addr = 4;
  Db_putval(0, syst_auth_level, 1);
  const struct {
    unsigned screen;
    bool live, every_opening;
  } screens[] = {{7123, true, true},   {7142, true, true},  {7140, true, true},   {7307, true, true},
                 {7144, false, true},  {7128, false, true}, {7127, false, true},  {7125, false, false},
                 {7146, false, false}};
  for (const auto& c : screens) {
    SCOPED_TRACE(c.screen);
    Go_to_screen(7103);
    Update_mmi_screen();
    Node_request = Node_request_rec{};
    Open_and_read(c.screen);
    EXPECT_EQ(Node_request.busy, 1);
    EXPECT_EQ(Node_request.dest, uint16_t(4 << 8 | 12)) << "the chosen evaporator's controller";
    EXPECT_EQ(Node_request.refresh_ticks, c.live ? 10 : 0);
    Node_request = Node_request_rec{};
    Raise_refresh(4);
    Update_mmi_screen();
    EXPECT_EQ(Node_request.busy, c.every_opening ? 1 : 0) << "a redraw of the same screen";
  }
  this_74_addr = 0;
}
}  // namespace

namespace {

// ---- Screens -------------------------------------------------------------------------------------
// The refrigeration screens open and render on an empty site and on a configured one: no "?" in
// place of a text, and the configured objects' values on the rows.
// The service menu, the adjust screens of each part of the rack and the case-controller lists:
// every one opens on an empty and a configured site; configured, the lines name the points and
// controllers with their values or states.
TEST_F(Mmi_refr, AdjustScreensAndControllerLists) {
  const unsigned screens[] = {7220, 7221, 7116, 7114, 7115, 7186, 7184, 7185, 7208, 7207, 7209, 7213,
                              7212, 7214, 7134, 7135, 7145, 7138, 7148, 7238, 7271, 7275, 7286, 7289,
                              7228, 7246, 7239, 7248};
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Configure_rack(1, 2);
      Put_all({{rfcp_num_of_comp, 2, 1, 0}, {rfct_type, 5, 1, 2}, {rfdc_num_of_dc_in_circ, 1, 1, 2}});
      Db_puts("COMP 1", digi_name, BPINDEX, Point(rfcp_outp, 1, 1));
      Db_puts("COMP 2", digi_name, BPINDEX, Point(rfcp_outp, 1, 2));
      Put({digi_current_value, 1, BPINDEX, Db_getval(rfcp_outp, 1, 2)});
      Db_puts("SUCT P", anlg_name, BPINDEX, Point(rfsg_sctn_psi, 1));
      Db_puts("DOORS", octl_name, BPINDEX, Point(rfdc_addr, 1, 2, 1));
      Put({rfcp_oil_fan_cntl_enabl, 1, 1, 0});
    }
    for (unsigned code : screens) {
      for (int32_t& d : cur_dim) d = 1;
      const std::string all = Open_and_read(code);
      ASSERT_EQ(current_screen_moi, code);
      if (!configured) {
        EXPECT_EQ(all.find("COMP"), std::string::npos) << all;
        continue;
      }
      if (code == 7114) {  // suction relay outputs: one line a compressor with its state
        EXPECT_NE(all.find("COMP 1"), std::string::npos) << all;
        EXPECT_NE(all.find(Get_phrase(488)), std::string::npos) << all;  // "Auto-Off"
        EXPECT_NE(all.find(Get_phrase(489)), std::string::npos) << all;  // "Auto-On"
      }
      if (code == 7116) { EXPECT_NE(all.find("SUCT P"), std::string::npos) << all; }
      if (code == 7275) { EXPECT_NE(all.find("DOORS"), std::string::npos) << all; }
      if (code == 7238) { EXPECT_EQ(all.find("DOORS"), std::string::npos) << all; }  // a list of another kind
      if (code == 7246) {  // the oil fan's settings while it is controlled, not the pump's
        EXPECT_NE(all.find("Oil Fan Cutin"), std::string::npos) << all;
        EXPECT_EQ(all.find("Oil Pump Cutin"), std::string::npos) << all;
      }
    }
  }
  // The menu's alarm suspension opens its popup; Start suspends the rack's alarms.
  Run_put_code(6809);
  EXPECT_EQ(Screen_code_of(dialog_screen), 7824u);
  Run_put_code(6810);
  EXPECT_EQ(Db_getval(refr_rack_alarm_override, 1), 3);
  Run_put_code(6537);  // Close
  EXPECT_EQ(dialog_screen, nullptr);
}

// The evaporator grid, the settings of suction groups, compressors, heat reclaim, circuit fans,
// condensers (split, evaporative, water-cooled) and exhaust fans, and their status pages open on
// an empty and on a configured site; each line shows only where the object has what it sets, and
// the evaporative condenser's status pages lead on to the pages it has.
TEST_F(Mmi_refr, SettingsAndStatusScreens) {
  constexpr unsigned EVAP_OVERVIEW = 7167, COND_CONFIG = 7257, AVG_CONFIG = 7256, SPLIT_CONFIG = 7259,
                     EVAP_CONFIG = 7260, EVAP_CONFIG_4 = 7261, WC_CONFIG = 7277, WC_CONFIG_2 = 7278,
                     AVG_STATUS = 7182, EVAP_STATUS = 7188, FAN_STATUS = 7189, PUMP_STATUS = 7190,
                     LOUVER_STATUS = 7197, KWD_STATUS = 7198, EXHAUST_MAIN = 7326, EXHAUST_SETTINGS = 7328,
                     EXHAUST_STATUS = 7329, COND_STATUS = 7177, SERVICE_MENU = 7220, REFR_MENU = 7103,
                     SUCTION_CONFIG = 7227, COMP_CONFIG = 7240, OIL_STATUS = 7117, RECLAIM_CONFIG = 7206,
                     FANS_CONFIG = 7268, CIRCUIT_CONFIG = 7265, DEFROST_CONFIG = 7279, RECEIVER_STATUS = 7204,
                     RECLAIM_STATUS = 7210, CASE_CTRL_CONFIG = 7252, CASE_CTRL_CONFIG_3 = 7254,
                     RACKS = 7104, COND_CONFIG_2 = 7258, SUCTION_CONFIG_2 = 7241,
                     DRIVE_STATUS = 7119, SUCTION_STATUS = 7105, DCU_CONFIG = 7304,
                     CIRCUIT_MONITORING = 7150;
  const unsigned screens[] = {EVAP_OVERVIEW, COND_CONFIG,   AVG_CONFIG,    SPLIT_CONFIG,  EVAP_CONFIG,
                              EVAP_CONFIG_4, WC_CONFIG,     WC_CONFIG_2,   AVG_STATUS,    EVAP_STATUS,
                              FAN_STATUS,    PUMP_STATUS,   LOUVER_STATUS, KWD_STATUS,    EXHAUST_MAIN,
                              EXHAUST_SETTINGS, EXHAUST_STATUS, COND_STATUS, SERVICE_MENU, REFR_MENU,
                              SUCTION_CONFIG, COMP_CONFIG, OIL_STATUS, RECLAIM_CONFIG, FANS_CONFIG,
                              CIRCUIT_CONFIG, DEFROST_CONFIG, RECEIVER_STATUS, RECLAIM_STATUS,
                              CASE_CTRL_CONFIG, CASE_CTRL_CONFIG_3, RACKS, COND_CONFIG_2,
                              SUCTION_CONFIG_2, DRIVE_STATUS, SUCTION_STATUS, DCU_CONFIG,
                              CIRCUIT_MONITORING};
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Configure_rack(1, 2);
      Put_all({{rfct_num_of_sensors_per_circ, 1, 1, 1}, {rfcd_cond_style, 2, 1, 0}, {rfcd_fan_style, 1, 1, 0},
               {rfcd_num_of_fans, 4, 1, 0}, {rfcd_evap_num_of_pumps, 2, 1, 0}, {rfcd_evap_louver_cntl_enabl, 1, 1, 0},
               {rfcd_evap_sump_enable, 1, 1, 0}, {rfcd_cntl_sensor_type, 1, 1, 0}, {rfcd_cntl_mthd, 1, 1, 0}, {rffn_exhaust_fan_enabl, 1, 1, 1},
               {rffn_num_of_fans, 2, 1, 1}, {rfcp_num_of_comp, 2, 1, 0}, {rf16_defr_cntl, 1, 1, 1}});
      Db_puts("DAIRY L", anlg_name, BPINDEX, Point(rfct_case_temp, 1, 1, 1));
    }
    for (unsigned code : screens) {
      for (int32_t& d : cur_dim) d = 1;
      const std::string all = Open_and_read(code);
      ASSERT_EQ(current_screen_moi, code);
      if (!configured) {
        EXPECT_EQ(all.find(Get_phrase(231)), std::string::npos) << code << "\n" << all;  // no condenser, no fans
        continue;
      }
      switch (code) {
        case EVAP_OVERVIEW: EXPECT_NE(all.find("DAIRY L"), std::string::npos) << all; break;
        case COND_CONFIG:  // several fans: pairs and rotation; no drive for them
          EXPECT_NE(all.find(Get_phrase(231)), std::string::npos) << all;
          EXPECT_NE(all.find(Get_phrase(232)), std::string::npos) << all;
          EXPECT_EQ(all.find(Get_phrase(233)), std::string::npos) << all;
          break;
        case EVAP_CONFIG_4:  // the sump's level input shows, the dump valve's schedule does not
          EXPECT_NE(all.find(Get_phrase(243)), std::string::npos) << all;
          EXPECT_EQ(all.find(Get_phrase(FPH_Num_of_schedules)), std::string::npos) << all;
          break;
        case WC_CONFIG:  // no rack runs the water supply: this one is offered it; not water-cooled
          EXPECT_NE(all.find(Get_phrase(244)), std::string::npos) << all;
          EXPECT_EQ(all.find(Get_phrase(FPH_Inlet_Temp)), std::string::npos) << all;
          break;
        case EVAP_STATUS: EXPECT_EQ(Mmi_screen_hdr.next_page, FAN_STATUS); break;
        case FAN_STATUS: EXPECT_EQ(Mmi_screen_hdr.next_page, PUMP_STATUS); break;
        case PUMP_STATUS: EXPECT_EQ(Mmi_screen_hdr.next_page, PUMP_STATUS) << "pump 1 of 2"; break;
        case EXHAUST_SETTINGS: EXPECT_NE(all.find(Get_phrase(232)), std::string::npos) << all; break;
        case RACKS:  // the rack's two compressors and two circuits over its suction group
          EXPECT_EQ(Row(7).substr(14, 12), "2         2 ") << all;
          break;
        case CASE_CTRL_CONFIG:  // the controllers run defrost: how it ends shows
          EXPECT_NE(all.find(Get_phrase(FPH_Termination)), std::string::npos) << all;
          break;
        case COND_STATUS:  // run on discharge pressure: its reading shows; not water-cooled: no water lines
          EXPECT_NE(all.find(Get_phrase(FPH_Disch_Press)), std::string::npos) << all;
          EXPECT_EQ(all.find(Get_phrase(FPH_Cond_Wtr_Flow)), std::string::npos) << all;
          break;
        case COMP_CONFIG:  // two reciprocating compressors with no drive: unloaders, no speed limits
          EXPECT_NE(all.find(Get_phrase(FPH_Unloaders)), std::string::npos) << all;
          EXPECT_EQ(all.find(Get_phrase(235)), std::string::npos) << all;
          break;
        default: break;
      }
    }
  }
}

// The suction status shows the target pressure with the pressure unit in force, and every state a
// compressor line can take whole, beside the compressor's icon and before its unloader icons.
TEST_F(Mmi_refr, SuctionStatusShowsTheTargetUnitAndWholeCompressorStates) {
  constexpr unsigned SUCTION_STATUS = 7105;
  Db_putval(0, syst_auth_level, 1);
  Configure_rack(1, 0);
  Put({rfcp_num_of_comp, 2, 1, 0});
  for (int unit : {1, 2}) {  // psi, bar
    Db_putval(unit, syst_mmiunits_pres);
    for (int32_t& d : cur_dim) d = 1;
    const std::string all = Open_and_read(SUCTION_STATUS);
    std::string shown = Row(6).substr(25, 4);
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, Get_list_phrase(LIS_UNITS, unit)) << all;
  }
  const Phrase_list* states = Get_list_record(LIS_COMPRESSOR_STATUS);
  ASSERT_NE(states, nullptr);
  for (int v = states->first; v < states->first + states->count; ++v) {
    for (int comp = 1; comp <= 2; ++comp) Put({rfcp_status, v, 1, comp});
    for (int32_t& d : cur_dim) d = 1;
    const std::string all = Open_and_read(SUCTION_STATUS);
    const std::string state = Get_list_phrase(LIS_COMPRESSOR_STATUS, v);
    for (int row : {11, 13}) EXPECT_EQ(Row(row).substr(4, state.size() + 1), state + " ") << v << "\n" << all;
  }
}

// The circuit status labels the manual defrost command only where the circuit has a defrost to
// start: without one neither the label nor the command shows.
TEST_F(Mmi_refr, CircuitStatusLabelsManualDefrostOnlyWithADefrost) {
  constexpr unsigned CIRCUIT_STATUS = 7281;
  Db_putval(0, syst_auth_level, 1);
  Configure_rack(1, 1);
  for (int defrost : {0, 4}) {
    Put({rfct_defr_type, defrost, 1, 1});
    for (int32_t& d : cur_dim) d = 1;
    const std::string all = Open_and_read(CIRCUIT_STATUS);
    const std::string label = std::string(" ") + Get_phrase(FPH_Manual_Defrost);
    const std::string row = Row(10);
    EXPECT_EQ(row.compare(0, label.size(), label) == 0, defrost != 0) << all;
    EXPECT_EQ(row.find_first_not_of(' ', 16) != std::string::npos, defrost != 0) << all;
  }
}

TEST_F(Mmi_refr, RefrigerationScreensRenderOnEmptyAndConfiguredSites) {
  const unsigned screens[] = {7105, 7218, 7281, 7139, 7177, 7107, 7151, 7178, 7103, 7130,
                              7123, 7125, 7127, 7128, 7140, 7142, 7144, 7146, 7307};
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Configure_rack(1, 2);
      Put_all({{refr_refrigerant, 3, 1, 0}, {rfcp_num_of_comp, 2, 1, 0}, {rfcp_status, 1, 1, 2}, {rfct_algo_status, 3, 1, 2},
               {rfct_defr_type, 4, 1, 1}, {rfcd_cond_style, 1, 1, 0}, {rfcd_num_of_fans, 4, 1, 0}, {rfcd_cntl_mthd, 2, 1, 0}});
      Db_putval(13, rfct_fixture_name_num, 1, 1);  // named by the user: "User Def."
      Db_putval(13, rfct_fixture_name_num, 1, 2);
      Db_puts("Dairy", rfct_edited_name, 1, 1);
      Db_puts("Meat", rfct_edited_name, 1, 2);
      Db_puts("K", refr_racks_id, 1);
      Db_putfval(36.5, rfct_target_temp, 1, 1);
      Db_puts("COMP 1", digi_name, BPINDEX, Point(rfcp_outp, 1, 1));
      Put({rfcp_status, 3, 1, 1});
    }
    for (unsigned code : screens) {
      for (int32_t& d : cur_dim) d = 1;
      const std::string all = Open_and_read(code);
      if (current_screen_moi != code) return;
      if (!configured) continue;
      if (code == 7218) {
        EXPECT_EQ(Row(1).substr(26, 1), "K") << all;
        EXPECT_NE(all.find("Dairy"), std::string::npos) << all;
        EXPECT_NE(all.find("Meat"), std::string::npos) << all;
        EXPECT_NE(all.find(Get_list_phrase(4365, 3)), std::string::npos) << all;
      }
      if (code == 7281) {
        EXPECT_NE(all.find("Dairy"), std::string::npos) << all;
        EXPECT_NE(all.find("36.5"), std::string::npos) << all;
        EXPECT_NE(all.find(Get_phrase(FPH_Manual_Defrost)), std::string::npos) << all;
      }
      if (code == 7107) {
        EXPECT_NE(all.find("COMP 1"), std::string::npos) << all;
        EXPECT_NE(all.find(Get_list_phrase(4358, 3)), std::string::npos) << all;
      }
      if (code == 7105) { EXPECT_NE(all.find(Get_list_phrase(4368, 3)), std::string::npos) << all; }
    }
  }
}

// The device choices of a case circuit: the shown evaporator entries of the library that match the
// circuit's single or multi-section kind, numbered from element 1 as the choice popup reads them;
// a circuit's controller is then found at its choice position.
TEST_F(Mmi_refr, GenericDeviceChoicesOfACaseCircuit) {
  Configure_rack(1, 2);
  Put_all({{rfct_type, 6, 1, 1}, {rfgn_num_of_gn_in_circ, 1, 1, 1}});
  struct Entry {
    const char *id, *name, *file;
    int cat1, cat2, show;
  } entries[] = {{"EV-A", "Case A", "EVA.XML", 1, 0, 1},  {"PK-1", "Pack 1", "PK1.XML", 2, 0, 1},
                 {"EV-M", "Multi M", "EVM.XML", 1, 1, 1}, {"EV-H", "Hidden H", "EVH.XML", 1, 0, 0},
                 {"EV-B", "Case B", "EVB.XML", 1, 0, 1}};
  Put({octl_generic_devlist_num, 5, 0, 0});
  for (int i = 0; i < 5; ++i) {
    const Entry& e = entries[i];
    ASSERT_EQ(Db_puts(e.id, octl_generic_devlist_id, i + 1), AOK);
    ASSERT_EQ(Db_puts(e.name, octl_generic_devlist_name, i + 1), AOK);
    ASSERT_EQ(Db_puts(e.file, octl_generic_devlist_filename, i + 1), AOK);
    Put_all({{octl_generic_devlist_category, e.cat1, i + 1, 1}, {octl_generic_devlist_category, e.cat2, i + 1, 2},
             {octl_generic_devlist_show, e.show, i + 1, 0}});
  }
  Db_putval(1, octl_generic_list_type, BPINDEX, 1);  // left over from a pack screen
  cur_dim[DK_SG] = 1;
  cur_dim[DK_CT] = 1;
  struct Case {
    int multi;
    std::vector<int> want;  // 0-based library entries, in choice order
  } cases[] = {{0, {0, 4}}, {1, {2}}};
  for (const Case& c : cases) {
    Put({rfgn_is_multi_evap, c.multi, 1, 1});
    Run_init_code(8068);
    EXPECT_EQ(Db_getval(octl_generic_list_type, BPINDEX, 1), 0) << c.multi;
    ASSERT_EQ(Db_getval(octl_generic_list_num, BPINDEX, 1), int(c.want.size())) << c.multi;
    for (size_t k = 0; k < c.want.size(); ++k)
      EXPECT_EQ(Db_getval(octl_generic_list_idx, BPINDEX, int(k + 1)), c.want[k]) << c.multi << " " << k;
  }
  // The circuit's controller runs the description of library entry 4 ("Case B"): the second
  // choice of a single-section circuit, after "None".
  Put({rfgn_is_multi_evap, 0, 1, 1});
  Run_init_code(8068);
  const int node = Point(rfgn_addr, 1, 1, 1);
  Device_slot(node, 3);
  ASSERT_EQ(Db_puts("EV-B", octl_generic_device_id, 3), AOK);
  ASSERT_EQ(Db_puts("EVB.XML", octl_generic_filename, 3), AOK);
  ASSERT_EQ(Db_puts("Own name", octl_generic_device_name, 3), AOK);
  char text[MMI_TEXT_SIZE];
  EXPECT_EQ(Find_generic_device_in_list(text, 6, 1), 2);
  EXPECT_STREQ(text, "Case B");
  // A description no choice offers takes the position after the last choice, with its own name.
  ASSERT_EQ(Db_puts("EVM.XML", octl_generic_filename, 3), AOK);
  EXPECT_EQ(Find_generic_device_in_list(text, 6, 1), 3);
  EXPECT_STREQ(text, "Own name");
}

}  // namespace

namespace {

// ---- The plant's service screens -----------------------------------------------------------------
constexpr unsigned SERVICE_MENU = 7220, SERVICE_MENU_2 = 7222, CIRCUIT_OPTIONS = 7231, CIRCUIT_DOOR = 7232,
                   CASE_CTRL_OPTIONS = 7253, EVAP_CTRL_DEFROST = 7113, RACK_CONFIG = 7215,
                   SINGLE_COMPRESSORS = 7108, PATTERN_STATUS = 7110, SUBCOOLER = 7120, SETBACK = 7109,
                   COMP_OPTIONS = 7111, NEUTRAL_ZONE = 7112, LEAK = 7245, TEMP_GUARANTEE = 7176,
                   DEFROST_TIMELINE = 7202, COND_CONFIG_5 = 7199, FAN_HOURS = 7187, COND_SERVICE = 7331,
                   EXHAUST_MENU = 7332, HVAC_FAN_DRIVE = 7339, LIGHT_ZONE_CONTROL = 7490;

// The rack service menu pages on to its second page, whose every line leads to a screen with
// fields of its own.
TEST_F(Mmi_refr, ServiceMenuSecondPageLeadsToThePlantScreens) {
  Db_putval(0, syst_auth_level, 1);
  Open_and_read(SERVICE_MENU);
  EXPECT_EQ(Mmi_screen_hdr.next_page, SERVICE_MENU_2);
  Open_and_read(SERVICE_MENU_2);
  int links = 0;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) {
    const Variable_field& f = screen_v_flds[i];
    if (!f.E) continue;
    ++links;
    ASSERT_NE(f.link, 0) << "field " << i;
    const Screen_record* target = Get_screen_record(f.link);
    ASSERT_NE(target, nullptr) << f.link;
    Open_and_read(f.link);
    EXPECT_GT(Mmi_screen_hdr.var_count, 0) << f.link;
    Open_and_read(SERVICE_MENU_2);
  }
  EXPECT_EQ(links, 17);  // with the circuits configuration and the evaporators' service
}

// Every plant screen opens on an empty site and on a configured one with no "?" where a text is
// expected; on the configured site the lines show what the objects hold.
TEST_F(Mmi_refr, PlantServiceScreensRenderOnEmptyAndConfiguredSites) {
  const unsigned screens[] = {SERVICE_MENU_2, CIRCUIT_OPTIONS, CIRCUIT_DOOR, CASE_CTRL_OPTIONS, EVAP_CTRL_DEFROST,
                              RACK_CONFIG, SINGLE_COMPRESSORS, PATTERN_STATUS, SUBCOOLER, SETBACK, COMP_OPTIONS,
                              NEUTRAL_ZONE, LEAK, TEMP_GUARANTEE, DEFROST_TIMELINE, COND_CONFIG_5, FAN_HOURS,
                              COND_SERVICE, EXHAUST_MENU, HVAC_FAN_DRIVE, LIGHT_ZONE_CONTROL, 7210, 7239, 7337,
                              7341, 7368, 7369, 7372, 7377, 7487};
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Configure_rack(1, 2);
      Put_all({{rfct_temp_cntl_enabl, 2, 1, 1}, {rfct_fixture_type_num, 0, 1, 1}, {rfct_box_door_enable, 1, 1, 1},
               {rfct_monitor_door_position, 1, 1, 1}, {rfsg_night_setbk_enabl, 1, 1, 0}, {rfsg_num_of_setbk_scheds, 2, 1, 0},
               {rfcp_num_of_comp, 2, 1, 0}, {rfcd_cond_style, 1, 1, 0}, {rfcd_num_of_fans, 3, 1, 0},
               {syst_main_screen, 4, 0, 0}, {refr_rack_alarm_time_remaining, 61, 1, 0}, {rfdm_num_of_defr, 2, 1, 1}});
      Db_puts("Dairy", rfct_edited_name, 1, 1);
      Db_puts("COMP 1", digi_name, BPINDEX, Point(rfcp_outp, 1, 1));
      Db_puts("FAN 2", digi_name, BPINDEX, Point(rfcd_fan_outp, 1, 2));
      Db_putfval(2.5f, anlg_current_value, BPINDEX, Point(rfct_door_position, 1, 1));
    }
    for (unsigned code : screens) {
      for (int32_t& d : cur_dim) d = 1;
      const std::string all = Open_and_read(code);
      ASSERT_EQ(current_screen_moi, code);
      auto has = [&all](const std::string& s) { return all.find(s) != std::string::npos; };
      if (!configured) {
        EXPECT_FALSE(has("COMP 1")) << code;
        EXPECT_FALSE(has(Get_phrase(1074))) << code << "\n" << all;  // no valve-driven circuit
        continue;
      }
      switch (code) {
        case CIRCUIT_OPTIONS:  // the case controller drives a valve: its gains, not the cut-in range
          EXPECT_TRUE(has(Get_phrase(1074))) << all;
          EXPECT_TRUE(has(Get_phrase(1075))) << all;
          EXPECT_FALSE(has(std::string(Get_phrase(FPH_Range)) + " ")) << all;
          break;
        case CIRCUIT_DOOR:  // a box with its door position monitored: 2.5 V of 5
          EXPECT_TRUE(has(Get_phrase(FPH_Box_Door_Shutdown))) << all;
          EXPECT_TRUE(has("50%")) << all;
          break;
        case SINGLE_COMPRESSORS:  // one rack: its compressor with the suction pressure
          EXPECT_TRUE(has("COMP 1")) << all;
          break;
        case RACK_CONFIG:  // the home screen by name; 61 s of suspension left show as 2 minutes
          EXPECT_TRUE(has(Get_phrase(1389))) << all;
          EXPECT_TRUE(has("Dairy")) << all;
          EXPECT_EQ(Row(20).substr(22, 2), "2 ") << all;
          break;
        case FAN_HOURS:  // three fans: the second one's name, no fourth line
          EXPECT_TRUE(has("FAN 2")) << all;
          break;
        default: break;
      }
    }
  }
}

// The night set-back schedules of a suction group, two a page: the page-down prompt and link stay
// while schedules follow.
TEST_F(Mmi_refr, SetbackSchedulesTwoAPage) {
  Db_putval(0, syst_auth_level, 1);
  const std::string from = Get_phrase(FPH_Setback_from_time), more = Get_phrase(FPH_Schedule);
  struct Case {
    int schedules, page, shown;
    bool more;
  } cases[] = {{2, 1, 2, false}, {3, 1, 2, true}, {3, 2, 1, false}, {5, 2, 2, true}};
  for (const Case& c : cases) {
    Reset_site();
    Put_all({{rfsg_night_setbk_enabl, 1, 1, 0}, {rfsg_num_of_setbk_scheds, c.schedules, 1, 0}});
    Open_and_read(SETBACK);
    for (int p = 1; p < c.page; ++p) {
      ASSERT_EQ(Mmi_screen_hdr.next_page, SETBACK) << c.schedules;
      Mmi_key(18);  // page down
      Update_mmi_screen();
    }
    ASSERT_EQ(page_num, c.page);
    std::string all;
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    int shown = 0;
    for (size_t at = all.find(from); at != std::string::npos; at = all.find(from, at + 1)) ++shown;
    EXPECT_EQ(shown, c.shown) << c.schedules << " page " << c.page << "\n" << all;
    EXPECT_EQ(Row(15).find(more) != std::string::npos, c.more) << c.schedules << " page " << c.page << "\n" << all;
    EXPECT_EQ(Mmi_screen_hdr.next_page != 0, c.more) << c.schedules << " page " << c.page;
  }
}

// The temperature guarantee lists the group's summary line and then its cases by the time the float
// followed them, each with its share of the day; a case left out of the float shows "N/A".
TEST_F(Mmi_refr, TemperatureGuaranteeListsTheCasesByTheirShare) {
  Db_putval(0, syst_auth_level, 1);
  Configure_rack(1, 2);
  Put_all({{rfct_mlc_time_length, 1, 1, 1}, {rfct_mlc_include_circuit, 1, 1, 1}, {rfct_mlc_include_circuit, 0, 1, 2}});
  ASSERT_EQ(Db_putval(720, rfct_mlc_today_min, 1, 1, 1), AOK);
  ASSERT_EQ(Db_putval(360, rfct_mlc_today_min, 1, 2, 1), AOK);
  const std::string all = Open_and_read(TEMP_GUARANTEE);
  EXPECT_EQ(Db_getval(list_count), 3) << all;  // the summary line and the two circuits
  EXPECT_NE(Row(7).find("50.0%"), std::string::npos) << all;  // circuit 1: 720 of 1440 minutes
  EXPECT_NE(Row(8).find(Get_phrase(2366)), std::string::npos) << all;  // circuit 2 is left out
  EXPECT_EQ(Row(5).find("%"), std::string::npos) << all;  // no list line above the list
}

// The condenser service names its fans by where it was opened from: the exhaust fans from their
// configuration menu, else the condenser.
TEST_F(Mmi_refr, CondenserServiceTitleFollowsTheMenuItCameFrom) {
  Db_putval(0, syst_auth_level, 1);
  Open_and_read(COND_SERVICE);
  EXPECT_EQ(Row(3).find(Get_phrase(FPH_Exhaust_Fans)), std::string::npos) << Row(3);
  Open_and_read(EXHAUST_MENU);
  EXPECT_NE(Row(3).find(Get_phrase(773)), std::string::npos) << Row(3);  // "Config" ...
  ASSERT_EQ(Push_screen(0), 0);
  Open_and_read(COND_SERVICE);
  EXPECT_NE(Row(3).find(Get_phrase(FPH_Exhaust_Fans)), std::string::npos) << Row(3);
  scr_depth = 0;
}

// Conditions that repeat another test or are never offered answer like the test they name.
TEST_F(Mmi_refr, ConditionsThatNameAnotherTest) {
  struct Same {
    unsigned code, as;
  } same[] = {{4708, 4695}, {4911, 5016}, {5884, 5356}, {5426, 5426}};
  const std::vector<Write> sites[] = {
      {},
      {{rfsg_night_setbk_enabl, 1, 1, 0}, {rfsg_num_of_setbk_scheds, 3, 1, 0}, {rfhr_cntl_enabl, 1, 1, 0},
       {rfhr_shut_low_liq_lvl_enabl, 1, 1, 1}, {rfsg_use_neutral_zone, 1, 1, 0}, {rfct_monitor_door_position, 1, 1, 1}},
      {{rfsg_use_neutral_zone, 0, 1, 0}}};
  for (const auto& site : sites) {
    Reset_site();
    for (const Write& w : site) Put(w);
    field.o = 1;
    for (const Same& s : same) EXPECT_EQ(Eval_cond_code(s.code) != 0, Eval_cond_code(s.as) != 0) << s.code;
    for (unsigned never : {5223u, 5406u, 5409u, 5429u, 5430u, 5431u, 5432u, 5433u, 5434u, 5435u, 5436u, 5437u,
                           5438u, 5439u, 5440u, 5441u, 5442u})
      EXPECT_EQ(Eval_cond_code(never), 0) << never;
    EXPECT_EQ(Eval_cond_code(5407), 1);
  }
  // The door position is monitored only where the circuit says so.
  Reset_site();
  EXPECT_EQ(Eval_cond_code(5426), 0);
  Put({rfct_monitor_door_position, 1, 1, 1});
  EXPECT_EQ(Eval_cond_code(5426), 1);
}

// The condenser's hour and status pages of each kind open on an empty and a configured site; the
// cursor on a fan or pump line makes it the context's one and points the hour lines at its output.
TEST_F(Mmi_refr, CondenserPagesOfEachKindFollowTheCursor) {
  constexpr unsigned COND_STATUS = 7177, EVAP_STATUS = 7188, FAN_HRS = 7187, EVAP_HRS = 7191, WATER_STATUS = 7192,
                     WATER_HRS = 7203, SERVICE = 7331, DEFROST_MAP = 7163, CASE_LOADING = 7165;
  const unsigned screens[] = {COND_STATUS, EVAP_STATUS, FAN_HRS, EVAP_HRS, WATER_STATUS, WATER_HRS, SERVICE,
                              DEFROST_MAP, CASE_LOADING};
  auto has = [](const std::string& all, const std::string& s) { return all.find(s) != std::string::npos; };
  for (int style : {0, 1, 2, 3}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (style) {
      Configure_rack(1, 2);
      Put_all({{rfcd_cond_style, style, 1, 0}, {rfcd_num_of_fans, 4, 1, 0}, {rfct_defr_type, 1, 1, 2},
               {rfct_defr_num_per_day, 3, 1, 2}});
      Db_putval(13, rfct_fixture_name_num, 1, 1);  // named by the user: "User Def."
      Db_putval(13, rfct_fixture_name_num, 1, 2);
      Db_puts("Dairy", rfct_edited_name, 1, 1);
      Db_puts("Meat", rfct_edited_name, 1, 2);
      Db_puts("FAN 1", digi_name, BPINDEX, Point(rfcd_fan_outp, 1, 1));
      Db_puts("FAN 2", digi_name, BPINDEX, Point(rfcd_fan_outp, 1, 2));
      Db_puts("PUMP 2", digi_name, BPINDEX, Point(rfcd_evap_pump_outp, 1, 2));
    }
    for (unsigned code : screens) {
      for (int32_t& d : cur_dim) d = 1;
      const std::string all = Open_and_read(code);
      ASSERT_EQ(current_screen_moi, code) << style;
      if (!style) {
        EXPECT_FALSE(has(all, "FAN 1")) << code << "\n" << all;
        continue;
      }
      SCOPED_TRACE(::testing::Message() << "style " << style << " screen " << code);
      switch (code) {
        case COND_STATUS:  // the third fan's icon
          Land(7871, 3);
          EXPECT_EQ(cur_dim[DK_FN], 3);
          break;
        case EVAP_STATUS:
          if (style != 2) break;
          Land(7872, 2);
          EXPECT_EQ(cur_dim[DK_FN], 2);
          break;
        case FAN_HRS:  // the second fan's line
          Land(7928, 2);
          EXPECT_EQ(cur_dim[DK_FN], 2);
          break;
        case EVAP_HRS: {  // fan 1 first; the second pump's line points the hours at it
          EXPECT_TRUE(has(Land(7878), "FAN 1")) << all;
          const std::string pump = Land(7877);
          EXPECT_TRUE(has(pump, "PUMP 2")) << pump;
          EXPECT_FALSE(has(pump, "FAN")) << pump;
          EXPECT_EQ(cur_dim[DK_PP], 1);
          EXPECT_TRUE(has(Land(7879), "FAN 2"));
          break;
        }
        case WATER_STATUS:
          EXPECT_TRUE(has(all, Get_phrase(1797))) << all;  // "Pump 2"
          Land(7979, 2);
          EXPECT_EQ(cur_dim[DK_PP], 2);
          break;
        case WATER_HRS: {  // the lines show the pumps once the cursor is on one
          const std::string pumps = Land(7875, 1);
          EXPECT_EQ(Row(5).find("PUMP 2"), 10u) << pumps;
          EXPECT_FALSE(has(pumps, "FAN")) << pumps;
          break;
        }
        case SERVICE: {  // status and hours lead to the pages of the condenser's kind
          const unsigned status = style == 3 ? WATER_STATUS : style == 2 ? EVAP_STATUS : COND_STATUS;
          const unsigned hours = style == 3 ? WATER_HRS : style == 2 ? EVAP_HRS : FAN_HRS;
          Land(7925);
          EXPECT_EQ(global_v_fld->link, status);
          Land(7927);
          EXPECT_EQ(global_v_fld->link, hours);
          Enter_field(0);
          EXPECT_EQ(current_screen_moi, hours);
          scr_depth = 0;
          break;
        }
        case DEFROST_MAP: {  // a line a circuit with its defrosts; a line opens its schedule
          EXPECT_TRUE(has(all, "Dairy")) << all;
          EXPECT_TRUE(has(Row(6), "Meat")) << all;
          EXPECT_EQ(Row(6).substr(36, 3), "  3") << all;
          Land(7861, 2);
          EXPECT_EQ(cur_dim[DK_CT], 2);
          Enter_field(0);
          EXPECT_EQ(current_screen_moi, 7139u);
          scr_depth = 0;
          break;
        }
        default: break;
      }
    }
  }
}

// A per-group menu line passes through the group selection only on a rack with several groups; the
// selection's line leads on to the screen the menu line named, with that group as the context.
TEST_F(Mmi_refr, PerGroupMenuLinePassesThroughTheGroupSelection) {
  constexpr unsigned SERVICE = 7220, SELECT = 7224, COMP_CONFIG = 7228;
  for (int groups : {1, 2}) {
    SCOPED_TRACE(groups);
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Configure_rack(groups, 1);
    for (int32_t& d : cur_dim) d = 1;
    Open_and_read(SERVICE);
    Land(7933);
    if (groups == 1) {
      EXPECT_EQ(global_v_fld->link, COMP_CONFIG);
      EXPECT_EQ(cur_dim[DK_SG], 1);
      continue;
    }
    EXPECT_EQ(global_v_fld->link, SELECT);
    Enter_field(0);
    ASSERT_EQ(current_screen_moi, SELECT);
    const std::string all = Open_and_read(SELECT);
    EXPECT_NE(Row(5).find(" 2"), std::string::npos) << all;  // the rack's second group
    EXPECT_EQ(Row(6).find_first_not_of(' '), std::string::npos) << all;
    Land(7855, 2);
    EXPECT_EQ(cur_dim[DK_SG], 2);
    EXPECT_EQ(global_v_fld->link, COMP_CONFIG);
    Enter_field(0);
    EXPECT_EQ(current_screen_moi, COMP_CONFIG);
    scr_depth = 0;
  }
}

// The rack line of the suction status opens the overview that fits the rack's condenser straight
// away on a one-group rack, else the rack's group list, whose lines open it; each overview opens on
// an empty and a configured site.
TEST_F(Mmi_refr, RackOverviewOfTheCondensersKind) {
  constexpr unsigned SUCTION_STATUS = 7105, GROUP_LIST = 7293;
  const struct {
    int style, paired, fan_style;
    unsigned overview, one_group;  // from the group list; from the suction status of a one-group rack
  } kinds[] = {{1, 1, 0, 7216, 7216}, {1, 0, 0, 7218, 7218}, {2, 0, 0, 7217, 7217},
               {2, 0, 1, 7217, 7218}, {3, 0, 0, 7219, GROUP_LIST}, {0, 0, 0, 0, 0}};
  for (unsigned code : {7216u, 7217u, 7219u, GROUP_LIST}) {
    Reset_site();
    for (int32_t& d : cur_dim) d = 1;
    Open_and_read(code);
  }
  for (const auto& k : kinds) {
    for (int groups : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << "style " << k.style << " groups " << groups);
      Reset_site();
      Db_putval(0, syst_auth_level, 1);
      Configure_rack(groups, 2);
      // The fan style sets the number of fans, and an odd number undoes the pairing.
      Put_all({{rfcd_cond_style, k.style, 1, 0}, {rfcd_fan_style, k.fan_style, 1, 0}, {rfcd_num_of_fans, 2, 1, 0},
               {rfcd_air_paired_fans, k.paired, 1, 0}, {rfcp_num_of_comp, 2, 1, 0}, {rfcd_wcc_pump_status, 1, 1, 2}});
      Db_putval(13, rfct_fixture_name_num, groups, 1);  // named by the user: "User Def."
      Db_puts("Dairy", rfct_edited_name, groups, 1);
      Db_puts("PUMP 1", digi_name, BPINDEX, Point(rfcd_evap_pump_outp, 1, 1));
      for (int32_t& d : cur_dim) d = 1;
      unsigned overview = k.overview;
      if (groups == 1) {
        Open_and_read(SUCTION_STATUS);
        Land(7857);
        EXPECT_EQ(global_v_fld->link, k.one_group);
        if (k.one_group != GROUP_LIST) continue;
      }
      Open_and_read(GROUP_LIST);
      Land(7856, groups);
      EXPECT_EQ(cur_dim[DK_SG], groups);
      EXPECT_EQ(global_v_fld->link, overview);
      if (!overview) continue;
      Enter_field(0);
      ASSERT_EQ(current_screen_moi, overview);
      const std::string all = Open_and_read(overview);
      EXPECT_NE(all.find("Dairy"), std::string::npos) << all;  // the chosen group's circuit
      scr_depth = 0;
    }
  }
}

// One hour layout serves the group's compressors and the rack's oil fan and oil pump: the cursor
// on one points the lines at its output; the screen opens on an empty site too.
TEST_F(Mmi_refr, CompressorAndOilHoursFollowTheCursor) {
  constexpr unsigned HOURS = 7211;
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(HOURS);
  Configure_rack(1, 1);
  Put({rfcp_num_of_comp, 2, 1, 0});
  Db_puts("COMP 2", digi_name, BPINDEX, Point(rfcp_outp, 1, 2));
  Db_puts("OIL FAN", digi_name, BPINDEX, Point(rfcp_oil_fan, 1));
  Open_and_read(HOURS);
  const std::string comp = Land(7882, 2);
  EXPECT_EQ(cur_dim[DK_CP], 2);
  EXPECT_NE(Row(10).find("COMP 2"), std::string::npos) << comp;
  const std::string fan = Land(7880);
  EXPECT_EQ(cur_dim[DK_CP], 0);
  EXPECT_NE(Row(10).find("OIL FAN"), std::string::npos) << fan;
  EXPECT_EQ(fan.find("COMP"), std::string::npos) << fan;
  const std::string pump = Land(7881);
  EXPECT_EQ(pump.find("OIL FAN"), std::string::npos) << pump;
  EXPECT_EQ(pump.find("COMP"), std::string::npos) << pump;
  EXPECT_NE(Land(7882, 2).find("COMP 2"), std::string::npos) << "back on the compressor";
}

// The compressor-module list of a rack opens from the rack service menu on an empty site; a line
// makes its module and the suction group and compressor that use it the context, and the Locate
// label of a line asks for the module's service pin.
TEST_F(Mmi_refr, CompressorModuleLinesNameTheirCompressor) {
  constexpr unsigned SERVICE = 7220, MODULES = 7247;
  Db_putval(0, syst_auth_level, 1);
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(SERVICE);
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].link == MODULES) Set_cursor_field(i);
  ASSERT_EQ(global_v_fld->link, MODULES);
  Enter_field(0);
  ASSERT_EQ(current_screen_moi, MODULES);
  Open_and_read(MODULES);
  // The second module of the list (element 1 holds the count) is compressor 2 of suction group 3.
  Evap_list[2] = {0, 3, 0, 2, 0};
  ASSERT_EQ(Db_putval(9, list_mmi_bp, 3), AOK);
  Land(7916, 2);
  EXPECT_EQ(cur_dim[DK_OCTL], 9);
  EXPECT_EQ(cur_dim[DK_SG], 3);
  EXPECT_EQ(cur_dim[DK_CP], 2);
  EXPECT_NE(audit_mode, 2) << "the name line locates nothing";
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].sublist == 7916 && screen_v_flds[i].o == 2 && screen_v_flds[i].phrase == 2048) Set_cursor_field(i);
  ASSERT_EQ(global_v_fld->phrase, 2048);
  Run_sublist_code(global_v_fld->sublist);
  EXPECT_EQ(audit_mode, 2);
  audit_mode = 0;
  scr_depth = 0;
}

// The evaporator controller's defrost page leads to its service page, which names the circuit and
// leaves the controller's service line empty; it opens on an empty site too.
TEST_F(Mmi_refr, EvaporatorControllerServicePage) {
  constexpr unsigned DEFROST = 7113, SERVICE = 7161;
  Db_putval(0, syst_auth_level, 1);
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(SERVICE);
  Configure_rack(1, 1);
  Put({rfct_type, 4, 1, 1});
  Db_puts("Dairy", rfct_edited_name, 1, 1);
  Open_and_read(DEFROST);
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].link == SERVICE) Set_cursor_field(i);
  ASSERT_EQ(global_v_fld->link, SERVICE);
  Enter_field(0);
  ASSERT_EQ(current_screen_moi, SERVICE);
  const std::string all = Open_and_read(SERVICE);
  EXPECT_NE(Row(4).find("Dairy"), std::string::npos) << all;
  EXPECT_EQ(Row(7).substr(22).find_first_not_of(' '), std::string::npos) << all;
  scr_depth = 0;
}

// The suction line of the refrigeration menu opens the suction status of the first configured
// rack's first suction group, as the menu's init noted them.
TEST_F(Mmi_refr, RefrigerationMenuSuctionLineTakesTheFirstRack) {
  constexpr unsigned MENU = 7103, SUCTION_STATUS = 7105;
  Db_putval(0, syst_auth_level, 1);
  Put_all({{refr_num_of_racks, 1, 0, 0}, {refr_rack_exists, 1, 3, 0}, {refr_num_of_sctn_grps_per_rack, 1, 3, 0},
           {refr_sctn_grp_index, 4, 3, 1}});
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(MENU);
  Land(7853, 1);
  EXPECT_EQ(cur_dim[DK_RK], 3);
  EXPECT_EQ(cur_dim[DK_SG], 4);
  Enter_field(0);
  EXPECT_EQ(current_screen_moi, SUCTION_STATUS);
  Reset_site();
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(MENU);
  Land(7853, 1);
  EXPECT_EQ(cur_dim[DK_RK], 0) << "no rack";
  Enter_field(0);
  EXPECT_EQ(current_screen_moi, SUCTION_STATUS);
  Update_mmi_screen();
  for (int r = 0; r < 24; ++r) EXPECT_EQ(Row(r).find('?'), std::string::npos) << Row(r);
  scr_depth = 0;
}

}  // namespace

// The foot of a step-pattern page tells that more steps follow exactly while the next page opens:
// seven patterns fill the page, an eighth goes on to the next page.
TEST_F(Mmi_refr, StepPatternPageTellsOfMoreSteps) {
  struct Case {
    int patterns;
    bool more;
  } cases[] = {{3, false}, {7, false}, {8, true}};
  for (const Case& c : cases) {
    Reset_site();
    Configure_rack(1, 1);
    Put_all({{rfcp_num_of_comp, 2, 1, 0}, {refr_manual_patterns, 1, 1, 0}, {rfcp_max_pattern2, c.patterns, 1, 0}});
    for (int32_t& d : cur_dim) d = 1;
    Open_and_read(7228);
    for (unsigned code : {7228u, 7246u, 7239u, 7248u}) {
      Page_key(3);
      Update_mmi_screen();
      ASSERT_EQ(current_screen_moi, code) << c.patterns;
    }
    EXPECT_EQ(Row(19).find(Get_phrase(1922)) != std::string::npos, c.more) << c.patterns << ": " << Row(19);
    EXPECT_EQ(Mmi_screen_hdr.next_page != 0, c.more) << c.patterns;
  }
}

// The settings of a condenser by its kind, control method, fan style and control sensor: the status
// screen's Settings line opens the page of that condenser (set points by pressure, or by
// temperature when it is run by temperature), whose Status and Service lines, and the service
// menu's lines, lead on to the screens of the same kind. A fan's cut-in typed on the page goes to
// that fan.
TEST_F(Mmi_refr, CondenserSettingsPagesOfEachKind) {
  constexpr unsigned COND_STATUS = 7177, AIR_TARGET = 7179, AIR_CUTIN = 7180, AIR_SERVICE = 7183, AIR_HOURS = 7187,
                     EVAP_STATUS = 7188, EVAP_HOURS = 7191, EVAP_CUTIN = 7194, EVAP_TARGET = 7195, EVAP_SERVICE = 7196,
                     EVAP_FANS = 7200;
  struct Case {
    const char* what;
    int style, method, fan_style, sensor;  // sensor 1: discharge pressure, 0: drop-leg temperature
    unsigned settings, status, service, menu_settings, hours;
  } cases[] = {
      {"air, target, pressure", 1, 2, 0, 1, AIR_TARGET, COND_STATUS, AIR_SERVICE, AIR_TARGET, AIR_HOURS},
      {"air, target, temperature", 1, 2, 0, 0, AIR_TARGET, COND_STATUS, AIR_SERVICE, AIR_TARGET, AIR_HOURS},
      {"air, cut in/out", 1, 1, 0, 1, AIR_CUTIN, COND_STATUS, AIR_SERVICE, AIR_CUTIN, AIR_HOURS},
      {"air, fan style 2", 1, 1, 2, 1, EVAP_CUTIN, EVAP_STATUS, AIR_SERVICE, AIR_CUTIN, AIR_HOURS},
      {"evaporative, target", 2, 2, 0, 1, EVAP_TARGET, EVAP_STATUS, EVAP_SERVICE, EVAP_TARGET, EVAP_HOURS},
      {"evaporative, fan row, temperature", 2, 1, 1, 0, EVAP_FANS, COND_STATUS, EVAP_SERVICE, EVAP_CUTIN, EVAP_HOURS},
      {"evaporative, cut in/out", 2, 1, 0, 1, EVAP_CUTIN, EVAP_STATUS, EVAP_SERVICE, EVAP_CUTIN, EVAP_HOURS},
  };
  auto has = [](const std::string& all, const std::string& s) { return all.find(s) != std::string::npos; };
  // Enters the line of the shown screen whose put is `put`; answers the screen that opened.
  auto enter_put = [](unsigned put) {
    int i = 0;
    while (i < Mmi_screen_hdr.var_count && screen_v_flds[i].put != put) ++i;
    EXPECT_LT(i, Mmi_screen_hdr.var_count) << put;
    if (i == Mmi_screen_hdr.var_count) return 0u;
    Set_cursor_field(i);
    Run_sublist_code(global_v_fld->sublist);
    Enter_field(0);
    Update_mmi_screen();
    unsigned opened = current_screen_moi;
    scr_depth = 0;
    return opened;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Configure_rack(1, 1);
    Put_all({{rfcd_cond_style, c.style, 1, 0}, {rfcd_cntl_mthd, c.method, 1, 0}, {rfcd_fan_style, c.fan_style, 1, 0},
             {rfcd_cntl_sensor_type, c.sensor, 1, 0}, {rfcd_num_of_fans, 3, 1, 0}});
    Db_putfval(180.0, rfcd_target_dsch_psi_sp, 1);
    Db_putfval(95.5, rfcd_target_temp, 1);
    Db_putfval(190.0, rfcd_fan_ci_sp, 1, 2);
    Db_putfval(170.0, rfcd_fan_co_sp, 1, 2);
    Db_putfval(88.5, rfcd_fan_ci_sp_dleg, 1, 2);
    Db_putfval(80.5, rfcd_fan_co_sp_dleg, 1, 2);
    Db_putfval(150.0, rfcd_evap_pump_ci_sp, 1);
    Db_putfval(85.0, rfcd_evap_dleg_pump_ci_sp, 1);
    for (int32_t& d : cur_dim) d = 1;
    Open_and_read(COND_STATUS);
    Land(7926);
    Enter_field(0);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, c.settings);
    scr_depth = 0;
    const std::string page = Open_and_read(c.settings);
    const bool by_pressure = c.sensor == 1;
    if (c.method == 2) {  // the target by the control sensor
      EXPECT_TRUE(has(Row(4), by_pressure ? "180.0" : "95.5")) << page;
      EXPECT_FALSE(has(Row(4), by_pressure ? "95.5" : "180.0")) << page;
    } else {  // the second fan's cut-in and cut-out; three fans, no fourth line
      EXPECT_TRUE(has(Row(6), "Fan 2")) << page;
      EXPECT_TRUE(has(Row(6), by_pressure ? "190.0" : "88.5")) << page;
      EXPECT_TRUE(has(Row(6), by_pressure ? "170.0" : "80.5")) << page;
      if (c.settings != EVAP_CUTIN) { EXPECT_FALSE(has(Row(8), "Fan")) << page; }
    }
    if (c.style == 2) { EXPECT_TRUE(has(page, by_pressure ? "150.0" : "85.0")) << page; }  // the water pump's cut-in
    if (c.settings == AIR_CUTIN || c.settings == EVAP_FANS) {  // the third fan's cut-in goes to that fan
      int i = 0;
      while (i < Mmi_screen_hdr.var_count && !(screen_v_flds[i].o == 3 && screen_v_flds[i].c == 18)) ++i;
      ASSERT_LT(i, Mmi_screen_hdr.var_count);
      Set_cursor_field(i);
      const float other = Db_getfval(by_pressure ? rfcd_fan_ci_sp_dleg : rfcd_fan_ci_sp, 1, 3);
      Mmi_value_register = Mmi_value_reg{};
      Mmi_set_kind(Mmi_value_register, 0x200);
      Mmi_set_real(Mmi_value_register, 200.0);
      Run_put_code(global_v_fld->put);
      EXPECT_NEAR(Db_getfval(by_pressure ? rfcd_fan_ci_sp : rfcd_fan_ci_sp_dleg, 1, 3), 200.0, 0.01);
      EXPECT_EQ(Db_getfval(by_pressure ? rfcd_fan_ci_sp_dleg : rfcd_fan_ci_sp, 1, 3), other);
    }
    EXPECT_EQ(enter_put(6569), c.status);
    Open_and_read(c.settings);
    EXPECT_EQ(enter_put(6625), c.service);
    Open_and_read(c.service);
    EXPECT_EQ(enter_put(6612), c.style == 2 ? EVAP_STATUS : COND_STATUS);
    Open_and_read(c.service);
    EXPECT_EQ(enter_put(6624), c.menu_settings);
    Open_and_read(c.service);
    EXPECT_EQ(enter_put(6613), c.hours);
  }
}

// A water-cooled condenser has no settings page of these kinds: its status screen offers only its
// service menu, which leads to the adjust screens; an empty site shows the pages without a line.
TEST_F(Mmi_refr, WaterCooledCondenserAndEmptySiteSettings) {
  Db_putval(0, syst_auth_level, 1);
  for (unsigned code : {7179u, 7180u, 7183u, 7194u, 7195u, 7196u, 7200u}) {
    for (int32_t& d : cur_dim) d = 1;
    const std::string all = Open_and_read(code);
    EXPECT_EQ(all.find("Fan 1"), std::string::npos) << code << "\n" << all;
    EXPECT_EQ(all.find(Get_phrase(FPH_Water_Pump)), std::string::npos) << code << "\n" << all;
  }
  Configure_rack(1, 1);
  Put_all({{rfcd_cond_style, 3, 1, 0}, {rfcd_cntl_mthd, 1, 1, 0}, {rfcd_num_of_fans, 3, 1, 0}});
  for (int32_t& d : cur_dim) d = 1;
  const std::string status = Open_and_read(7177);
  EXPECT_FALSE(status.find(Get_phrase(FPH_Settings)) != std::string::npos) << status;
  int i = 0;
  while (i < Mmi_screen_hdr.var_count && screen_v_flds[i].put != 6625) ++i;
  ASSERT_LT(i, Mmi_screen_hdr.var_count);
  Set_cursor_field(i);
  Enter_field(0);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, 7196u);
  i = 0;  // Return goes back to the status screen
  while (i < Mmi_screen_hdr.var_count && screen_v_flds[i].put != 6557) ++i;
  ASSERT_LT(i, Mmi_screen_hdr.var_count);
  Set_cursor_field(i);
  Enter_field(0);
  Update_mmi_screen();
  EXPECT_EQ(current_screen_moi, 7177u);
  const std::string menu = Open_and_read(7196);
  EXPECT_FALSE(menu.find(Get_phrase(FPH_Status)) != std::string::npos) << menu;
  EXPECT_FALSE(menu.find(Get_phrase(FPH_hours)) != std::string::npos) << menu;
  EXPECT_TRUE(menu.find(Get_phrase(FPH_Relay_Outputs)) != std::string::npos) << menu;
  scr_depth = 0;
}

// The evaporator list's Status, Settings and Service lines choose the screen by what controls the
// evaporator the cursor was last on; a row without a controller leads nowhere, and a kind without
// such a screen keeps the line's own link.
TEST_F(Mmi_refr, EvaporatorLinesChooseTheScreenOfTheirController) {
  constexpr unsigned OWN = 7777;
  struct Case {
    int type, rf16;
    unsigned status, settings, service;
  } cases[] = {
      {0, 0, 7130, 7132, 7133}, {1, 0, 7136, 7137, 7141}, {2, 0, 7123, 7125, 7126}, {2, 2, 7307, 7125, 7126},
      {3, 0, 0, OWN, 0},        {4, 0, 7131, OWN, 7161},  {5, 0, 7149, OWN, 7154},  {9, 0, OWN, OWN, OWN},
  };
  Configure_rack(2, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " rf16 " << c.rf16);
    Put({rf16_type, c.rf16, 2, 3});
    Evap_list[4] = Evap_list_entry{uint8_t(c.type), 2, 3, 2, 0};
    current_evaporator = 4;
    const std::pair<unsigned, unsigned> choosers[] = {{6567, c.status}, {6568, c.settings}, {6570, c.service}};
    for (const auto& [put, screen] : choosers) {
      for (int32_t& d : cur_dim) d = 1;
      field.link = OWN;
      Run_put_code(put);
      EXPECT_EQ(field.link, screen) << put;
    }
    EXPECT_EQ(cur_dim[DK_SG], 1) << "only the status line takes the row's objects";
    Run_put_code(6567);
    EXPECT_EQ(cur_dim[DK_SG], 2);
    EXPECT_EQ(cur_dim[DK_CT], 3);
    EXPECT_EQ(cur_dim[DK_CA], 2);
  }
  // On the evaporator list of a rack: the second line's circuit, through the Status line.
  Reset_site();
  Configure_rack(1, 2);
  for (int32_t& d : cur_dim) d = 1;
  const std::string list = Open_and_read(7122);
  EXPECT_NE(list.find(Get_phrase(FPH_Settings)), std::string::npos) << list;
  Land(7870, 2);
  EXPECT_EQ(current_evaporator, 2);
  int i = 0;
  while (i < Mmi_screen_hdr.var_count && screen_v_flds[i].put != 6567) ++i;
  ASSERT_LT(i, Mmi_screen_hdr.var_count);
  Set_cursor_field(i);
  Enter_field(0);
  Update_mmi_screen();
  EXPECT_EQ(current_screen_moi, 7130u);
  EXPECT_EQ(cur_dim[DK_CT], 2);
  scr_depth = 0;
}

// A case-loading line opens the status screen of the circuit and case it lists: the list's row of
// that page position, the circuit's kind choosing the screen; a row without a circuit leads
// nowhere.
TEST_F(Mmi_refr, CaseLoadingLineOpensItsCircuitsStatus) {
  Configure_rack(1, 4);
  Put_all({{rfct_type, 2, 1, 3}, {rf16_type, 2, 1, 3}, {rfct_type, 1, 1, 4}});
  struct Case {
    int circuit, kase;
    unsigned link;
  } cases[] = {{2, 1, 7130}, {3, 2, 7307}, {4, 1, 0}, {0, 0, 0}};
  const int position = 17;  // page 2, the second line, fifteen a page
  for (const Case& c : cases) {
    SCOPED_TRACE(c.circuit);
    for (int32_t& d : cur_dim) d = 1;
    Put_all({{list_circ, c.circuit, position, 0}, {list_case, c.kase, position, 0}});
    flds_per_page = 15;
    page_num = 2;
    page_offset = 0;
    field.o = 2;
    field.link = 7777;
    Run_put_code(6571);
    EXPECT_EQ(field.link, c.link);
    if (!c.circuit) continue;
    EXPECT_EQ(cur_dim[DK_CT], c.circuit);
    EXPECT_EQ(cur_dim[DK_CA], c.kase);
    EXPECT_EQ(current_evaporator, 0);
    EXPECT_EQ(Evap_list[0].ct, c.circuit);
  }
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(7165);
  int lines = 0;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) lines += screen_v_flds[i].put == 6571;
  EXPECT_EQ(lines, 14);
}

// A rooftop controller under analog temperature control configures its cooling and heating on its
// own pages; any other unit keeps the menu's configuration pages.
TEST_F(Mmi_refr, RooftopControllerCoolingAndHeatingLines) {
  for (int analog : {0, 1}) {
    SCOPED_TRACE(analog);
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Put_all({{hvac_num_of_ahu, 1, 0, 0}, {rtc_temp_cntl, analog, 1, 0}});
    const std::pair<unsigned, unsigned> lines[] = {{6717, 7408u}, {6718, 7409u}};
    for (const auto& [put, screen] : lines) {
      for (int32_t& d : cur_dim) d = 1;
      Open_and_read(7407);
      int i = 0;
      while (i < Mmi_screen_hdr.var_count && screen_v_flds[i].put != put) ++i;
      ASSERT_LT(i, Mmi_screen_hdr.var_count) << put;
      const unsigned own = screen_v_flds[i].link;
      Set_cursor_field(i);
      Enter_field(0);
      Update_mmi_screen();
      EXPECT_EQ(current_screen_moi, analog ? screen : own) << put;
      scr_depth = 0;
    }
  }
}

// On the overview of a rack with an evaporative condenser the cursor lands on a fan or a spray
// pump, which becomes the context's fan or pump: the bottom lines name that device and its state.
TEST_F(Mmi_refr, EvaporativeOverviewNamesTheFanOrPumpUnderTheCursor) {
  Configure_rack(1, 1);
  Put_all({{rfcd_cond_style, 2, 1, 0}, {rfcd_num_of_fans, 4, 1, 0}, {rfcd_evap_num_of_pumps, 2, 1, 0},
           {rfcd_fan_status, 2, 1, 3}, {rfcd_evap_pump_status, 1, 1, 2}});
  Db_puts("FAN 3", digi_name, BPINDEX, Point(rfcd_fan_outp, 1, 3));
  Db_puts("FAN 1", digi_name, BPINDEX, Point(rfcd_fan_outp, 1, 1));
  Db_puts("PUMP 2", digi_name, BPINDEX, Point(rfcd_evap_pump_outp, 1, 2));
  Db_puts("PUMP 1", digi_name, BPINDEX, Point(rfcd_evap_pump_outp, 1, 1));
  ASSERT_GT(std::string(Get_list_phrase(4355, 2)).size(), 1u);
  ASSERT_GT(std::string(Get_list_phrase(4362, 1)).size(), 1u);
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(7217);
  Land(7851, 3);
  EXPECT_EQ(cur_dim[DK_FN], 3);
  EXPECT_EQ(cur_dim[DK_2], 3);
  EXPECT_NE(Row(20).find("FAN 3"), std::string::npos) << Row(20);
  EXPECT_NE(Row(21).find(Get_list_phrase(4355, 2)), std::string::npos) << Row(21);
  Land(7849, 2);
  EXPECT_EQ(cur_dim[DK_2], 2);
  EXPECT_NE(Row(20).find("PUMP 2"), std::string::npos) << Row(20);
  EXPECT_NE(Row(21).find(Get_list_phrase(4362, 1)), std::string::npos) << Row(21);
}

// The circuit configuration chain of a suction group: the circuit list ten a page (the cursor on
// the first kind from the second page on), a circuit's name opening its shutdown page, the
// shutdown schedule page only when the circuit has schedules, then the temperature control and the
// defrost set-up, which leads to the advanced defrost or to the fans by the circuit's choice.
TEST_F(Mmi_refr, CircuitConfigurationChain) {
  constexpr unsigned SERVICE_2 = 7222, CIRCUITS = 7229, SHUTDOWN = 7250, SCHEDULE = 7267, TEMP_CONTROL = 7265,
                     DEFROST = 7249, ADVANCED = 7279, FANS = 7268;
  Db_putval(0, syst_auth_level, 1);
  Configure_rack(1, 12);
  Put_all({{rfct_type, 2, 1, 11}, {rfct_shut_num_of_scheds, 1, 1, 3}, {rfct_advanced_defrost, 1, 1, 3}});
  ASSERT_EQ(Db_putval(630, rfct_shut_on_time, 1, 3, 1), AOK);  // its first shutdown schedule
  for (int c = 1; c <= 12; ++c) Db_puts(("CIRC " + std::to_string(c)).c_str(), rfct_edited_name, 1, c);
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(SERVICE_2);
  Land(7933);
  Enter_field(0);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, CIRCUITS);
  std::string page = Open_and_read(CIRCUITS);
  EXPECT_NE(Row(3).find("12"), std::string::npos) << page;
  EXPECT_NE(Row(8).find("CIRC 3"), std::string::npos) << page;
  EXPECT_EQ(page.find("CIRC 11"), std::string::npos) << page;
  EXPECT_EQ(Mmi_screen_hdr.next_page, CIRCUITS);
  Page_key(3);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, CIRCUITS);
  EXPECT_NE(Row(6).find("CIRC 11"), std::string::npos);
  EXPECT_NE(Row(7).find("CIRC 12"), std::string::npos);
  EXPECT_EQ(Row(8).find("CIRC"), std::string::npos) << Row(8);
  EXPECT_NE(Row(6).substr(24, 15).find_first_not_of(' '), std::string::npos) << "the kind shows" << Row(6);
  EXPECT_EQ(Row(6).find('?'), std::string::npos) << Row(6);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0);
  EXPECT_EQ(global_v_fld->p, rfct_type);
  EXPECT_EQ(global_v_fld->o, 1);
  Land(7861, 2);
  EXPECT_EQ(cur_dim[DK_CT], 12);
  scr_depth = 0;

  for (int circuit : {2, 3}) {  // circuit 3 has a shutdown schedule and advanced defrost
    SCOPED_TRACE(circuit);
    for (int32_t& d : cur_dim) d = 1;
    Open_and_read(CIRCUITS);
    Land(7861, circuit);
    Enter_field(0);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, SHUTDOWN);
    EXPECT_EQ(cur_dim[DK_CT], circuit);
    EXPECT_NE(Row(3).find("CIRC " + std::to_string(circuit)), std::string::npos) << Row(3);
    EXPECT_EQ(Db_getval(list_arg2, 1), circuit) << "the circuit's alarms are set up";
    if (circuit == 3) {
      ASSERT_EQ(Mmi_screen_hdr.next_page, SCHEDULE);
      Page_key(3);
      Update_mmi_screen();
      ASSERT_EQ(current_screen_moi, SCHEDULE);
      EXPECT_NE(Row(5).find("06:30"), std::string::npos) << Row(5);
    }
    EXPECT_EQ(Mmi_screen_hdr.next_page, TEMP_CONTROL);
    Page_key(3);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, TEMP_CONTROL);
    EXPECT_EQ(Mmi_screen_hdr.next_page, DEFROST);
    Page_key(3);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, DEFROST);
    EXPECT_EQ(Mmi_screen_hdr.next_page, circuit == 3 ? ADVANCED : FANS);
    scr_depth = 0;
  }
}

// The service line of a door-controlled circuit opens its controller's service page, which shows
// the overrides read from the controller's status when the page opens: a function whose status
// bit is set shows 1 (on), one offered but not set 2 (off).
TEST_F(Mmi_refr, DoorControllerServicePageShowsTheOverridesOfItsStatus) {
  Db_putval(0, syst_auth_level, 1);
  Configure_rack(1, 1);
  Put_all({{rfct_type, 5, 1, 1}, {rfdc_control_type, 3, 1, 1}});
  Point(rfdc_addr, 1, 1, 1);
  Bdpt bp;
  ASSERT_EQ(Db_get_bdpt(&bp, rfdc_addr, 1, 1, 1), AOK);
  ASSERT_NE(bp.addr, 0);
  uint8_t rec[DB_MAX_ELEM_SIZE + 1] = {};
  rec[25] = rec[26] = 0x04;  // function 2 on
  ASSERT_EQ(Db_puta(rec, octl_dc_status, BPINDEX, int(bp.bpidx)), AOK);
  int flag = 0;
  const bool offers_2 = Dcu_stat_bit(1, 1, 1, 2, &flag) != 0;
  ASSERT_TRUE(offers_2);
  for (int32_t& d : cur_dim) d = 1;
  Open_and_read(7122);
  Land(7870, 1);
  int i = 0;
  while (i < Mmi_screen_hdr.var_count && screen_v_flds[i].put != 6570) ++i;
  ASSERT_LT(i, Mmi_screen_hdr.var_count);
  Set_cursor_field(i);
  Enter_field(0);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, 7154u);
  const std::string page = Open_and_read(7154);
  EXPECT_EQ(dcu_ovrds[2], 1);
  EXPECT_NE(Row(7).find("Function 2"), std::string::npos) << page;
  EXPECT_EQ(Row(7).substr(16, 4), "   1") << page;
  for (int f = 3; f <= 4; ++f) {
    flag = 0;
    const std::string shown = Row(5 + f).substr(16, 4);
    EXPECT_EQ(shown, Dcu_stat_bit(1, 1, 1, f, &flag) ? "   2" : "   0") << f << "\n" << page;
  }
  scr_depth = 0;
}

// A compressor proven by its compressor module pages from its status to the module's page, which
// names the module and pages on to the drive status only for a compressor on a KWD drive.
TEST_F(Mmi_refr, CompressorModulePageFollowsTheCompressorStatus) {
  for (bool kwd : {false, true}) {
    SCOPED_TRACE(kwd);
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Configure_rack(1, 1);
    Put_all({{rfcp_num_of_comp, 2, 1, 0}, {rfcp_proof_type, 3, 1, 2}});
    Db_puts("COMP 2", digi_name, BPINDEX, Point(rfcp_outp, 1, 2));
    Db_puts("CM 2", octl_name, BPINDEX, Point(rfcp_bitz, 1, 2));
    if (kwd) {
      Put({rfcp_inv_cntl_type, 2, 1, 2});
      Point(rfcp_kwd_comp, 1, 2);
    }
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_CP] = 2;
    Open_and_read(7107);
    ASSERT_EQ(Mmi_screen_hdr.next_page, 7121);
    Page_key(3);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, 7121u);
    EXPECT_NE(Row(3).find("COMP 2"), std::string::npos) << Row(3);
    EXPECT_NE(Row(5).find("CM 2"), std::string::npos) << Row(5);
    EXPECT_EQ(Mmi_screen_hdr.next_page, kwd ? 7119 : 0);
    scr_depth = 0;
  }
}

// The history of an evaporator's detail grid switches between its table and its graph without
// piling the pages on the screen stack; reached otherwise, the graph's Return leaves the graph.
TEST_F(Mmi_refr, HistoryTableAndGraphSwitchWithoutPilingUp) {
  constexpr unsigned GRID = 7168, TABLE = 7745, GRAPH = 7746, HISTORY_MENU = 7743;
  auto enter_put = [](unsigned put) {
    int i = 0;
    while (i < Mmi_screen_hdr.var_count && screen_v_flds[i].put != put) ++i;
    EXPECT_LT(i, Mmi_screen_hdr.var_count) << put;
    if (i == Mmi_screen_hdr.var_count) return;
    Set_cursor_field(i);
    Enter_field(0);
    Update_mmi_screen();
  };
  for (bool from_grid : {true, false}) {
    SCOPED_TRACE(from_grid);
    scr_depth = 0;
    for (int32_t& d : cur_dim) d = 1;
    Open_and_read(from_grid ? GRID : HISTORY_MENU);
    Push_screen(0);  // the table opened from that screen
    Go_to_screen(TABLE);
    Update_mmi_screen();
    ASSERT_EQ(current_screen_moi, TABLE);
    const int depth = scr_depth;
    enter_put(6559);
    ASSERT_EQ(current_screen_moi, GRAPH);
    EXPECT_EQ(scr_depth, from_grid ? depth : depth + 1);
    enter_put(6558);
    EXPECT_EQ(current_screen_moi, TABLE);
    EXPECT_EQ(scr_depth, depth);
    if (from_grid) {  // again: the stack stays as it was
      enter_put(6559);
      enter_put(6558);
      EXPECT_EQ(current_screen_moi, TABLE);
      EXPECT_EQ(scr_depth, depth);
    }
  }
  scr_depth = 0;
}
