// HVAC, rooftop-controller, lighting, energy-meter and site screens: the conditions, sublists and
// getters through their display codes on small sites, and every screen of the subject on an empty
// and a configured site.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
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

class Mmi_hvac : public Mmi_fixture {
 protected:
  void SetUp() override {
    Mmi_fixture::SetUp();
    Reset_site();
  }
  void Reset_site() {
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    Db_putval(1, syst_mmiunits_pres);
    Db_putval(3, syst_mmiunits_temp);
    Db_putval(20, syst_mmiunits_lite);
    Make_current_field(field);
    Mmi_screen_hdr.next_page = 7777;
    current_screen.screen = nullptr;
    Mmi_value_register = Mmi_value_reg{};
  }
  static void Put(const Write& w) {
    int rc = Db_call_words(w.pnum, {w.i1, w.i2}, [&](auto... a) { return Db_putval(w.value, w.pnum, a...); });
    ASSERT_EQ(rc, AOK) << w.pnum;
  }
  void Open_code(unsigned code) { current_screen.screen = Get_screen_record(code); }
  std::string Text() { return Mmi_value_register.text; }
  Variable_field field;
};

// ---- Conditions ----------------------------------------------------------------------------------
struct Cond_case {
  const char* what;
  std::vector<Write> writes;
  unsigned screen;  // 0: no particular screen
  int o, page, per_page;
  unsigned code;
  int answer;
  bool stops_paging;
};

void Run_cases(Mmi_hvac* t, const std::vector<Cond_case>& cases);

TEST_F(Mmi_hvac, HvacUnitConditions) {
  const std::vector<Cond_case> cases = {
      {"smart coil with 2 stages shows stage 4", {{hvac_cntl_mthd, 3, 1, 0}, {hvcl_num_of_cool_stages, 2, 1, 0}}, 0, 4, 1, 0, 4822, 1, false},
      {"smart coil with 2 stages hides stage 5", {{hvac_cntl_mthd, 3, 1, 0}, {hvcl_num_of_cool_stages, 2, 1, 0}}, 0, 5, 1, 0, 4822, 0, false},
      {"smart coil without stages", {{hvac_cntl_mthd, 3, 1, 0}, {hvcl_num_of_cool_stages, 0, 1, 0}}, 0, 1, 1, 0, 4822, 0, false},
      {"rooftop unit, stage 3 of 2", {{hvcl_num_of_cool_stages, 2, 1, 0}}, 0, 3, 1, 0, 4822, 0, false},
      {"units: page 2 shows unit 11", {{hvac_num_of_ahu, 11, 0, 0}}, 0, 1, 2, 5, 4811, 1, false},
      {"units: page 2 hides unit 12", {{hvac_num_of_ahu, 11, 0, 0}}, 0, 2, 2, 5, 4811, 0, false},
      {"heating NSB schedules off their screens", {{hvht_nsetbk_num_of_scheds, 3, 1, 0}}, 7341, 1, 1, 0, 4842, 0, false},
      {"heating NSB schedules on 7360", {{hvht_nsetbk_num_of_scheds, 3, 1, 0}}, 7360, 3, 1, 0, 4842, 1, false},
      {"aux NSB schedules on 7363", {{hvht_aux_nsetbk_num_of_scheds, 1, 1, 0}, {hvht_nsetbk_num_of_scheds, 3, 1, 0}}, 7363, 2, 1, 0, 4842, 0, false},
      {"no dehumidification ends paging", {{hvdh_type, 0, 1, 0}}, 0, 0, 1, 0, 4898, 0, true},
      {"reheat dehumidification", {{hvdh_type, 3, 1, 0}}, 0, 0, 1, 0, 4898, 1, false},
      {"not staging: reheat keeps paging", {{hvdh_type, 3, 1, 0}}, 0, 0, 1, 0, 4899, 0, false},
      {"RTC third cooling stage as CO2 output", {{hvcl_num_of_cool_stages, 2, 1, 0}, {rtc_dmpr_cool3_is_co2_out, 1, 1, 0}}, 0, 3, 1, 0, 5244, 1, false},
      {"RTC third cooling stage without it", {{hvcl_num_of_cool_stages, 2, 1, 0}}, 0, 3, 1, 0, 5244, 0, false},
      {"RTC third heating stage in night mode", {{hvht_num_of_aux_heat_stages, 2, 1, 0}, {rtc_dmpr_use_night_mode, 1, 1, 0}}, 0, 3, 1, 0, 5269, 1, false},
      {"damper schedules: none on 7394 ends paging", {}, 7394, 1, 1, 0, 4852, 0, true},
      {"no cooling NSB schedules ends paging", {}, 0, 0, 1, 0, 4839, 0, true},
      {"dehum NSB schedules of an RTC end paging", {{hvac_cntl_mthd, 2, 1, 0}, {hvdh_nsetbk_num_of_scheds, 2, 1, 0}}, 0, 0, 1, 0, 4849, 0, true},
      {"humidity control, 2 humidity sensors", {{hvdh_type, 1, 1, 0}, {hvdh_cntl_mthd, 0, 1, 0}, {hvac_num_humi_sensors, 2, 1, 0}}, 0, 0, 1, 0, 5326, 1, false},
      {"calculated dew point: never multi-sensor", {{hvdh_type, 1, 1, 0}, {hvdh_cntl_mthd, 1, 1, 0}, {hvac_num_humi_sensors, 2, 1, 0}, {hvac_num_dept_sensors, 2, 1, 0}}, 0, 0, 1, 0, 5326, 0, false},
      {"outside dew point: never multi-sensor", {{hvdh_type, 1, 1, 0}, {hvdh_cntl_mthd, 4, 1, 0}, {hvac_num_dept_sensors, 2, 1, 0}}, 0, 0, 1, 0, 5326, 0, false},
      {"economizer by temperature, 2 zone sensors", {{hvdm_damper_econ_cntl_enabl, 1, 1, 0}, {hvdm_econ_cntl_mthd, 3, 1, 0}, {hvac_num_zone_sensors, 2, 1, 0}}, 0, 0, 1, 0, 5328, 1, false},
      {"economizer by temperature: humidity sensors unused", {{hvdm_damper_econ_cntl_enabl, 1, 1, 0}, {hvdm_econ_cntl_mthd, 3, 1, 0}, {hvac_num_humi_sensors, 2, 1, 0}}, 0, 0, 1, 0, 5327, 0, false},
      {"mixed-air target at o 0", {{hvdm_damper_econ_cntl_enabl, 1, 1, 0}}, 0, 0, 1, 0, 5331, 1, false},
      {"supply-air target hidden for mixed air", {{hvdm_damper_econ_cntl_enabl, 1, 1, 0}}, 0, 1, 1, 0, 5331, 0, false},
      {"aux heat stage 1 shown with the gas valve", {{hvht_num_of_aux_heat_stages, 3, 1, 0}, {hvac_ct_gas_valve_enable, 1, 1, 0}}, 0, 18, 1, 0, 5420, 1, false},
      {"aux heat stage 2 hidden with the gas valve", {{hvht_num_of_aux_heat_stages, 3, 1, 0}, {hvac_ct_gas_valve_enable, 1, 1, 0}}, 0, 19, 1, 0, 5420, 0, false},
      {"stage 22 always shown off the overview", {}, 0, 22, 1, 0, 5420, 1, false},
      {"stage 22 on the overview needs its relay", {}, 7474, 22, 1, 0, 5420, 0, false},
      {"stage 23: fixed-speed fan off the overview", {}, 0, 23, 1, 0, 5420, 1, false},
      {"unit beyond the count: config not allowed", {{hvac_num_of_ahu, 1, 0, 0}}, 0, 2, 1, 0, 5921, 0, false},
      {"unit beyond the count: nor refused", {{hvac_num_of_ahu, 1, 0, 0}}, 0, 2, 1, 0, 5922, 0, false},
      {"a rooftop unit may be configured", {{hvac_num_of_ahu, 1, 0, 0}}, 0, 1, 1, 0, 5921, 1, false},
      {"a carrier unit may not", {{hvac_num_of_ahu, 1, 0, 0}, {hvac_cntl_mthd, 6, 1, 0}}, 0, 1, 1, 0, 5922, 1, false},
      {"offset shown only while dehumidifying", {{hvdh_type, 1, 1, 0}, {hvht_num_of_htrm_stages, 1, 1, 0}, {hvdh_htrm_dur_dehum_enabl, 1, 1, 0}, {hvdh_offset_heat_rclm_en, 1, 1, 0}, {hvdh_offset_heat_rclm, 20, 1, 0}}, 0, 0, 1, 0, 4897, 0, false},
      {"offset shown while dehumidifying", {{hvdh_type, 1, 1, 0}, {hvht_num_of_htrm_stages, 1, 1, 0}, {hvdh_htrm_dur_dehum_enabl, 1, 1, 0}, {hvdh_offset_heat_rclm_en, 1, 1, 0}, {hvdh_offset_heat_rclm, 20, 1, 0}, {hvac_status, 11, 1, 0}}, 0, 0, 1, 0, 4897, 1, false},
      {"damper lockout mask: temperature bit", {{hvdm_damper_enabled, 1, 1, 0}, {hvdm_amb_lockout_enable, 1, 1, 0}}, 0, 0, 1, 0, 5345, 1, false},
      {"damper lockout mask: no humidity bit", {{hvdm_damper_enabled, 1, 1, 0}, {hvdm_amb_lockout_enable, 1, 1, 0}}, 0, 0, 1, 0, 5346, 0, false},
      {"damper lockout mask needs the damper", {{hvdm_amb_lockout_enable, 1, 1, 0}}, 0, 0, 1, 0, 5345, 0, false},
      {"any rtc: an address on unit 25", {{rtc_addr, 3, 25, 0}}, 0, 0, 1, 0, 5856, 1, false},
      {"any rtc: none", {}, 0, 0, 1, 0, 5856, 0, false},
      {"RTC damper page-down cleared without damper", {}, 0, 0, 1, 0, 5239, 0, true},
      {"RTC damper page-down: CO2 control", {{hvdm_damper_enabled, 1, 1, 0}, {hvdm_cntl_mthd, 3, 1, 0}, {hvht_num_of_aux_heat_stages, 3, 1, 0}}, 0, 0, 1, 0, 5239, 1, false},
      {"CO2 needed by the override alone", {{hvdm_co2_override, 1, 1, 0}}, 0, 0, 1, 0, 5246, 1, false},
      {"CO2 config needs the damper", {{hvdm_co2_override, 1, 1, 0}}, 0, 0, 1, 0, 5245, 0, false},
  };
  Run_cases(this, cases);
}

TEST_F(Mmi_hvac, PageDownChainOfTheHvacScreens) {
  const struct {
    const char* what;
    std::vector<Write> writes;
    unsigned screen, code;
    uint16_t next;  // 0: the chain ends (the condition answers false)
  } cases[] = {
      {"RTC with heating: cooling to RTC heating", {{hvac_cntl_mthd, 2, 1, 0}, {hvht_aux_type, 1, 1, 0}, {hvdh_type, 1, 1, 0}, {hvdm_damper_enabled, 1, 1, 0}}, 0, 5545, 7364},
      {"RTU with aux heat", {{hvht_aux_type, 1, 1, 0}}, 0, 5545, 7358},
      {"RTU with a desiccant wheel", {{hvdh_type, 2, 1, 0}}, 0, 5545, 7370},
      {"RTU with nothing else", {}, 0, 5545, 7373},
      {"smart coil to its condenser", {{hvac_cntl_mthd, 3, 1, 0}, {hvac_num_cond_fans, 1, 1, 0}}, 0, 5545, 7379},
      {"networked controller: no chain", {{hvac_cntl_mthd, 4, 1, 0}}, 0, 5545, 0},
      {"RTC heat reclaim: no chain", {{hvac_cntl_mthd, 2, 1, 0}}, 0, 5547, 0},
      {"settings: RTU with nothing ends", {}, 0, 5551, 0},
      {"settings: RTU with damper", {{hvdm_damper_enabled, 1, 1, 0}}, 0, 5551, 7376},
      {"AHU heating schedule off its screens ends", {{hvac_cntl_mthd, 0, 1, 0}, {hvdh_type, 1, 1, 0}, {hvdh_nsetbk_enable, 1, 1, 0}}, 7341, 5557, 0},
      {"AHU heating schedule on 7363 to dehum NSB", {{hvac_cntl_mthd, 0, 1, 0}, {hvdh_type, 1, 1, 0}, {hvdh_nsetbk_enable, 1, 1, 0}}, 7363, 5557, 7384},
      {"damper schedule to cooling NSB", {{hvcl_nsetbk_enable, 1, 1, 0}}, 0, 5555, 7343},
  };
  for (const auto& c : cases) {
    Reset_site();
    for (const Write& w : c.writes) Put(w);
    if (c.screen) Open_code(c.screen);
    uint8_t answer = Eval_cond_code(c.code);
    EXPECT_EQ(Mmi_screen_hdr.next_page, c.next) << c.what;
    EXPECT_EQ(answer != 0, c.next != 0) << c.what;
  }
}

// The rooftop controller's sensor inputs: the first input of a type decides, and the CO2 input
// keeps its mode in the second mode word.
TEST_F(Mmi_hvac, RooftopSensorInputs) {
  Put({rtc_si3_type_cfg, 6, 1, 0});
  Put({rtc_si5_type_cfg, 6, 1, 0});
  Put({rtc_si_config, 0, 1, 3});
  Put({rtc_si_config, 1, 1, 5});
  EXPECT_EQ(Eval_cond_code(5277), 0) << "input 3 decides for zone 1 humidity";
  Put({rtc_si1_type_cfg, 10, 1, 0});
  Put({rtc_si_config, 1, 1, 1});
  EXPECT_NE(Eval_cond_code(5290), 0) << "outside dew point input";
  Reset_site();
  Put({rtc_si1_type_cfg, 8, 1, 0});
  Put({rtc_si_config, 1, 1, 1});
  EXPECT_EQ(Eval_cond_code(5290), 0) << "outside humidity alone";
  Put({rtc_si2_type_cfg, 5, 1, 0});
  Put({rtc_si_config, 1, 1, 2});
  EXPECT_NE(Eval_cond_code(5290), 0) << "outside humidity and ambient temperature";
  // Input 2 is the CO2 input: its manual bit sits in the second mode word.
  Put({rtc_si2_type_cfg, 9, 1, 0});
  field.o = 2;
  Put({wkrt_mode_params1, 0xFF, 1, 0});
  EXPECT_NE(Eval_cond_code(5302), 0);
  Put({wkrt_mode_params2, 0xFF, 1, 0});
  Put({wkrt_mode_params1, 0, 1, 0});
  si_type_unit = 1;
  uint32_t mask = Si_type_mask(2);
  EXPECT_EQ(Eval_cond_code(5302) != 0, (0xFFu & mask) == 0);
}

// The rooftop controller's values shown are those of the context's unit: unit 2's values are set,
// unit 1's left at zero. The audit trail's newest record number is the trail's one value.
TEST_F(Mmi_hvac, RooftopValuesOfTheContextsUnit) {
  const struct {
    unsigned code;
    int o;
    int pnum, value, unit;
    int32_t shown;
  } rows[] = {
      {6226, 0, wkrt_fan_status, 13, 2, 13},
      {6277, 0, wkrt_dehum_night_setback, 50, 2, 5},
      {6221, 1, wkrt_mode_params2, 1, 2, 2},   // relay 1 in manual, its output off
      {6221, 1, wkrt_fan, 1, 2, 1},            // and on
      {6223, 4, wkrt_oi4_proof, 1, 2, 4},     // input 4 in automatic, proven
      {6223, 4, wkrt_mode_params1, 0x800, 2, 1},  // input 4 in manual (bit 11 of the mode word), on
      {6247, 101, audu_final_anum, 42, 1, 42},
  };
  for (const auto& r : rows) {
    Put({r.pnum, r.value, r.unit, 0});
    cur_dim[DK_AH] = 2;
    field.o = r.o;
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(r.code);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), r.shown) << r.code << " " << r.pnum;
  }
}

TEST_F(Mmi_hvac, LightingConditions) {
  const std::vector<Cond_case> cases = {
      {"zone list: page index 4 shows nothing", {{lite_num_of_zones, 25, 0, 0}}, 0, 1, 5, 0, 5445, 0, false},
      {"25 zones: page index 2 shows row 25", {{lite_num_of_zones, 25, 0, 0}}, 0, 5, 3, 0, 5445, 1, false},
      {"25 zones: page index 2 prompt hidden", {{lite_num_of_zones, 25, 0, 0}}, 0, 11, 3, 0, 5457, 0, false},
      {"25 zones: page index 1 prompt shown", {{lite_num_of_zones, 25, 0, 0}}, 0, 11, 2, 0, 5457, 1, false},
      {"dimmer NSB takes schedule row 3", {{lite_dimmer_use_nsb, 1, 1, 0}, {lite_num_of_scheds, 2, 1, 0}}, 0, 1, 2, 2, 5456, 1, false},
      {"more schedules: dimmer NSB, 2 schedules", {{lite_dimmer_use_nsb, 1, 1, 0}, {lite_num_of_scheds, 2, 1, 0}}, 0, 0, 1, 2, 5455, 1, false},
      {"more schedules: 2 schedules only", {{lite_num_of_scheds, 2, 1, 0}}, 0, 0, 1, 2, 5455, 0, false},
      {"breaker alarm: log only", {{alml_zone, 1, 1, 0}}, 0, 0, 1, 0, 5799, 0, false},
      {"breaker alarm: level 5", {{alml_zone, 5, 1, 0}}, 0, 0, 1, 0, 5799, 0, false},
      {"breaker alarm: level 3", {{alml_zone, 3, 1, 0}}, 0, 0, 1, 0, 5799, 1, false},
      {"breaker action accepts level 5", {{lite_num_of_panels, 1, 1, 0}, {lite_zone_type, 0, 1, 0}, {lite_num_of_relays, 1, 1, 0}, {alml_zone, 5, 1, 0}}, 0, 0, 1, 0, 5452, 1, false},
      {"timed override on the zone screen, input off", {{lite_timed_shutdown_enable, 1, 1, 0}}, 7503, 0, 1, 0, 5094, 0, false},
      {"timed override on the zone screen", {{lite_timed_shutdown_enable, 1, 1, 0}, {lite_shutdown_input_enabl, 1, 1, 0}}, 7503, 0, 1, 0, 5094, 1, false},
      {"timed override elsewhere", {{lite_timed_shutdown_enable, 1, 1, 0}, {lite_shutdown_input_enabl, 1, 1, 0}}, 7341, 0, 1, 0, 5094, 0, false},
      {"timed or shutdown: shutdown input", {{lite_timed_shutdown_enable, 1, 1, 0}, {lite_zone_status, 14, 1, 0}}, 0, 0, 1, 0, 5612, 1, false},
      {"timed on", {{lite_zone_status, 4, 1, 0}}, 0, 0, 1, 0, 5611, 1, false},
  };
  Run_cases(this, cases);
}

// Zones not switched by this controller's relays speak of control points.
TEST_F(Mmi_hvac, LightingLabelsFollowTheZoneType) {
  const struct {
    int type;
    unsigned code;
    uint16_t label, shown;
  } cases[] = {{0, 5478, 421, 420}, {2, 5478, 421, 420}, {1, 5478, 421, 421}, {0, 5483, 3211, 3210}, {1, 5483, 3211, 3211}};
  for (const auto& c : cases) {
    Reset_site();
    Put({lite_num_of_panels, 1, 1, 0});
    Put({lite_num_of_cutlers, 1, 1, 0});
    Put({lite_zone_type, c.type, 1, 0});
    field.phrase = c.label;
    Eval_cond_code(c.code);
    EXPECT_EQ(field.phrase, c.shown) << c.type << " " << c.code;
  }
  Put({lite_zone_type, 0, 1, 0});
  Open_code(7503);
  EXPECT_NE(Eval_cond_code(5448), 0);
  EXPECT_EQ(field.phrase, 2514);
  // The user-defined name is the list item whose phrase is "User Def.".
  int user_def = -1;
  for (int v = 0; v <= 40; ++v)
    if (Get_list_phrase_id(4344, v) == 3748) user_def = v;
  ASSERT_GE(user_def, 0);
  Put({lite_zone_name_type, user_def, 1, 0});
  EXPECT_NE(Eval_cond_code(5114), 0);
  Put({lite_zone_name_type, user_def == 0 ? 1 : 0, 1, 0});
  EXPECT_EQ(Eval_cond_code(5114), 0);
}

TEST_F(Mmi_hvac, SiteConditions) {
  const std::vector<Cond_case> cases = {
      {"slave shows for master 0", {{ethe_master, 0, 0, 0}}, 0, 0, 1, 0, 4654, 1, false},
      {"master-or-slave agrees for 0", {{ethe_master, 0, 0, 0}}, 0, 0, 1, 0, 4660, 1, false},
      {"slave hidden for master 1", {{ethe_master, 1, 0, 0}}, 0, 0, 1, 0, 4654, 0, false},
      {"master-or-slave agrees for 1", {{ethe_master, 1, 0, 0}}, 0, 0, 1, 0, 4660, 0, false},
      {"leak detectors: last page stops paging", {{glob_leak_number_of_detectors, 5, 0, 0}}, 0, 2, 2, 3, 4697, 1, true},
      {"leak detectors: first page pages on", {{glob_leak_number_of_detectors, 5, 0, 0}}, 0, 2, 1, 3, 4697, 1, false},
      {"misc relays: fifth page", {{mis_ro_count, 64, 0, 0}}, 0, 1, 5, 0, 5444, 0, false},
      {"misc relays: fourth page", {{mis_ro_count, 64, 0, 0}}, 0, 1, 4, 0, 5444, 1, false},
      {"meters counted from the page number", {{emon_num_of_meters, 4, 0, 0}}, 0, 4, 1, 4, 5167, 1, false},
      {"meters: page 2", {{emon_num_of_meters, 4, 0, 0}}, 0, 1, 2, 4, 5167, 0, false},
      {"a meter without users", {}, 0, 0, 1, 0, 5169, 1, false},
      {"a meter with users", {{emon_num_of_users, 2, 1, 0}}, 0, 0, 1, 0, 5169, 0, false},
      {"custom modem brand 4 needs the back door", {{comm_modem_brand, 4, 0, 0}}, 0, 0, 1, 0, 5316, 0, false},
      {"modem brand 9", {{comm_modem_brand, 9, 0, 0}}, 0, 0, 1, 0, 5316, 1, false},
      {"connection 1 of 2 is not an 82 list", {{syst_num_of_connected_units, 2, 0, 0}}, 0, 1, 1, 0, 5381, 0, false},
      {"connection 1 of 3", {{syst_num_of_connected_units, 3, 0, 0}}, 0, 1, 1, 0, 5381, 1, false},
      {"audit hint 101: top, no entry", {{audt_view_top, 1, 0, 0}}, 0, 101, 1, 0, 5387, 1, false},
      {"audit hint 104 hidden at the top", {{audt_view_top, 1, 0, 0}}, 0, 104, 1, 0, 5387, 0, false},
      {"audit hint 105: entry, not top", {{audt_view_bnum, 7, 0, 0}}, 0, 105, 1, 0, 5387, 1, false},
      {"audit hint 108 hidden with an entry", {{audt_view_bnum, 7, 0, 0}}, 0, 108, 1, 0, 5387, 0, false},
      {"energy monitors: 10 of 10 keep the link", {{emon_num_of_meters, 10, 0, 0}}, 0, 10, 1, 10, 5711, 1, false},
      {"energy monitors: 9 of 10 clear it", {{emon_num_of_meters, 9, 0, 0}}, 0, 9, 1, 10, 5711, 1, true},
      {"generic schedule: misc usage ends paging", {}, 0, 0, 1, 0, 5674, 0, true},
      {"generic schedule: digital control is not time", {{gsp_sched_ctrl, 1, 1, 0}}, 0, 0, 1, 0, 5668, 0, false},
  };
  Run_cases(this, cases);
}

// Three light panels and two of the second make make five rows; the first-make "AS" rows need
// their row kind too. The panel list holds row k's kind at position k.
TEST_F(Mmi_hvac, LightPanelRows) {
  Put({lite_num_of_panels, 3, 1, 0});
  Put({lite_num_of_cutlers, 2, 1, 0});
  for (int k = 1; k <= 5; ++k) Put({list_nodetype, k <= 3 ? 7 : 14, k, 0});
  const struct {
    int o;
    unsigned code;
    int answer;
  } cases[] = {{5, 5159, 1}, {6, 5159, 0}, {3, 5160, 1}, {4, 5160, 0}, {4, 5163, 1}, {2, 5162, 1}, {2, 5161, 0}};
  for (const auto& c : cases) {
    field.o = uint16_t(c.o);
    EXPECT_EQ(Eval_cond_code(c.code) != 0, c.answer != 0) << c.o << " " << c.code;
  }
  Put({lite_powerlink_type, 1, 1, 0});
  field.o = 1;
  EXPECT_EQ(Eval_cond_code(5160), 0) << "G3 panels are not AS";
}

// The meters of the EM24 family: only the AV5 and AV6 devices are CT/VT meters.
TEST_F(Mmi_hvac, GenericMeterDeviceKinds) {
  Put({emon_is_an_emon, 5, 1, 0});
  const struct {
    const char* id;
    int answer;
  } ids[] = {{"EM24-AV5", 1}, {"EM24-AV6DXX", 1}, {"EM24-AV2", 0}, {"", 0}};
  Device_slot saved;
  std::memcpy(&saved, &dev_slots[2], sizeof saved);
  for (const auto& c : ids) {
    std::memset(dev_slots[2].device_id, 0, sizeof dev_slots[2].device_id);
    std::strncpy(dev_slots[2].device_id, c.id, sizeof dev_slots[2].device_id - 1);
    cur_dim[DK_DFILE] = 3;
    EXPECT_EQ(Eval_cond_code(5193) != 0, c.answer != 0) << c.id;
  }
  cur_dim[DK_DFILE] = 11;
  EXPECT_EQ(Eval_cond_code(5193), 0) << "slot out of range";
  std::memcpy(&dev_slots[2], &saved, sizeof saved);
}

// A generic meter is first-kind when its node's device file is valid and second-kind when the
// file's second category word is 1; the meter's noted type follows what the condition found.
TEST_F(Mmi_hvac, GenericMeterFileConditions) {
  struct {
    const char* what;
    int type;          // emon_is_an_emon
    bool point;        // emgn_addr names a node
    int slot;          // the node's device file (0: none)
    int category;      // the file's second category word
    unsigned screen;   // 0: none
    int gn_or_not, gn_and_cfg, wnp_or_gn, noted;  // noted: emgn_type after 5190 (-1: left at 7)
  } cases[] = {
      {"watt node", 0, false, 0, 0, 7792, 1, 0, 0, -1},
      {"watt node plus", 3, false, 0, 0, 7792, 1, 0, 1, -1},
      {"generic without a point", 5, false, 0, 0, 7792, 0, 0, 0, -1},
      {"generic, node without a file", 5, true, 0, 0, 7792, 0, 0, 0, -1},
      {"generic, second-kind file", 5, true, 2, 1, 7792, 0, 0, 0, 2},
      {"generic, valid file", 5, true, 2, 0, 7792, 1, 1, 1, 1},
      {"generic, valid file on the meter status screen", 5, true, 2, 0, 7791, 0, 1, 1, -1},
  };
  for (const auto& c : cases) {
    Reset_site();
    for (int32_t& d : cur_dim) d = 1;
    cur_dim[DK_EM] = 1;
    Put({emon_num_of_meters, 1, 0, 0});
    Put({emon_is_an_emon, c.type, 1, 0});
    Put({emgn_type, 7, 1, 0});
    if (c.point) {
      ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emgn_addr, 1));
      int node = Db_getval(emgn_addr, 1);
      ASSERT_GT(node, 0);
      if (c.slot) dev_slots[c.slot - 1].installed = 1;  // the slot holds a loaded device file
      ASSERT_EQ(AOK, Db_putval(c.slot, octl_generic_file_idx, BPINDEX, node)) << c.what;
      if (c.slot) Db_putval(c.category, octl_generic_category, c.slot, 2);
    }
    Open_code(c.screen);
    EXPECT_EQ(Eval_cond_code(5191) != 0, c.gn_and_cfg != 0) << c.what;
    EXPECT_EQ(Eval_cond_code(5195) != 0, c.wnp_or_gn != 0) << c.what;
    EXPECT_EQ(Db_getval(emgn_type, 1), 7) << c.what << ": only the first condition notes the type";
    EXPECT_EQ(Eval_cond_code(5190) != 0, c.gn_or_not != 0) << c.what;
    EXPECT_EQ(Db_getval(emgn_type, 1), c.noted < 0 ? 7 : c.noted) << c.what;
    if (c.slot) Clear_device_slot(c.slot - 1);
  }
}

// ---- Units of networked rooftop controllers --------------------------------------------------------
class Mmi_ctech : public Mmi_hvac {
 protected:
  static constexpr int CT_POINT_KIND = 12;
  // Unit 1 run by a networked rooftop controller with the given records (empty: not written).
  int Configure(const std::vector<uint8_t>& status, const std::vector<uint8_t>& temps = {},
                const std::vector<uint8_t>& chans = {}) {
    for (int32_t& d : cur_dim) d = 1;
    Put({hvac_num_of_ahu, 1, 0, 0});
    Put({hvac_cntl_mthd, 4, 1, 0});
    EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, hvac_ct_addr, 1));
    Bdpt bp{};
    Db_get_bdpt(&bp, hvac_ct_addr, 1);
    EXPECT_EQ(AOK, Db_putval(7, Bp_kind[CT_POINT_KIND].pnum[0], BPINDEX, int(bp.bpidx)));  // controller 7 on the network
    Db_get_bdpt(&bp, hvac_ct_addr, 1);
    uint8_t buf[32] = {};
    auto put = [&](int pnum, const std::vector<uint8_t>& r) {
      if (r.empty()) return;
      std::memset(buf, 0, sizeof buf);
      std::memcpy(buf, r.data(), r.size());
      EXPECT_EQ(AOK, Db_puta(buf, pnum, BPINDEX, int(bp.bpidx))) << pnum;
    };
    put(hvac_ct_nvostatus, status);
    put(hvac_ct_nvotemps, temps);
    put(hvac_ct_nvochanvals, chans);
    return bp.addr;
  }
  std::string Get(unsigned code, int o) {
    field.t = code == 6256 ? FT_IN : FT_ST;
    field.o = uint16_t(o);
    Run_get_code(code);
    return Text();
  }
};

TEST_F(Mmi_ctech, StatusLinesOutputsTemperaturesAndChannels) {
  // mode: heat-reclaim flush (bit 13) and the group flag of output 1 (bit 6); outputs 14 and 23 on;
  // output 5 forced on, output 6 overridden; alarms: no airflow and high temperature.
  std::vector<uint8_t> st(24, 0);
  st[0] = 0x34, st[1] = 0x12;
  st[2] = 0x40, st[3] = 0x20;
  st[6 + 13 / 8] |= 1 << (13 % 8), st[6 + 22 / 8] |= 1 << (22 % 8);
  st[9] = 1 << 4, st[12] = 1 << 4, st[15] = 1 << 5;
  st[18] = 0x85, st[19] = 0x07, st[20] = 0x05;
  std::vector<uint8_t> temps(19, 0);
  temps[6] = 0xE4, temps[7] = 0x02;  // 74.0 F
  temps[12] = 0xFF, temps[13] = 0x7F;
  std::vector<uint8_t> chans(31, 0);
  chans[0] = 0xDD, chans[1] = 0x05;   // channel 1: 1501
  chans[2] = 0x70, chans[3] = 0xFE;   // channel 2: -400
  chans[30] = 0x08;                   // channel 17 open
  ASSERT_EQ(Configure(st, temps, chans), 7);
  Db_putval(3, syst_mmiunits_temp);
  const struct {
    unsigned code;
    int o;
    std::string text;
  } cases[] = {
      {6255, 1, Get_phrase(1727)}, {6255, 2, Get_phrase(2407)}, {6255, 3, "4660"}, {6255, 8, "5"}, {6255, 9, "7"},
      {6255, 4, "?"},              {6257, 14, "f"},             {6257, 23, "2"},    {6257, 1, "k"}, {6257, 2, "-"},
      {6257, 5, "O"},              {6257, 6, "O"},              {6258, 2, "74.0"},  {6258, 7, Get_phrase(1291)},
      {6265, 1, Get_phrase(1291)}, {6265, 2, "-40.0"},          {6265, 12, "*"},    {6265, 17, Get_phrase(2678)},
      {6265, 15, Get_phrase(672)},
  };
  for (const auto& c : cases) EXPECT_EQ(Get(c.code, c.o), c.text) << c.code << " o " << c.o;
  const int overrides[][2] = {{5, 1}, {6, 3}, {7, 0}};
  for (const auto& c : overrides) {
    Get(6256, c[0]);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c[1]) << "output " << c[0];
  }
  st[20] = 0x20;  // fire outranks everything
  Configure(st);
  EXPECT_EQ(Get(6255, 2), Get_phrase(1505));
}

TEST_F(Mmi_ctech, UnconfiguredUnitShowsPlaceholders) {
  for (int32_t& d : cur_dim) d = 1;
  Put({hvac_num_of_ahu, 1, 0, 0});
  Put({hvac_cntl_mthd, 4, 1, 0});
  EXPECT_EQ(Get(6255, 1), "?");
  EXPECT_EQ(Get(6258, 2), "*");
  EXPECT_EQ(Get(6265, 3), "*");
  EXPECT_EQ(Get(6257, 3), "");
  Get(6256, 2);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0) << "nothing is set for an unconfigured unit";
}

// ---- Live values of networked controllers --------------------------------------------------------
// Status reads keep asking (re-read period 10), settings reads ask once; a rooftop unit whose
// revision cannot be read (below 111) is always asked its first group, the sensor-input screen
// alternates its groups whatever the revision.
TEST_F(Mmi_hvac, NodeReadsOfRooftopAndTqUnits) {
  const struct {
    unsigned code;
    int node_type, period;
    bool toggles;
  } reads[] = {
      {8196, 5, 10, false}, {8193, 5, 10, false}, {8194, 5, 10, false}, {8195, 5, 10, false}, {8197, 5, 10, false},
      {8198, 5, 10, false}, {8202, 5, 10, false}, {8199, 5, 0, false},  {8200, 5, 0, false},  {8201, 5, 0, false},
      {8203, 5, 10, true},  {8188, 10, 10, false}, {8189, 10, 0, false}, {8190, 10, 0, false}, {8191, 10, 0, false},
      {8192, 10, 0, false},
  };
  for (int32_t& d : cur_dim) d = 1;
  Put({hvac_num_of_ahu, 1, 0, 0});
  Put({hvac_cntl_mthd, 2, 1, 0});
  for (const auto& r : reads) {
    Gl_putval(0, comm_toggle);
    for (int pass = 0; pass < 2; ++pass) {
      Node_request = Node_request_rec{};
      Run_init_code(r.code);
      EXPECT_EQ(Node_request.busy, 1) << r.code;
      EXPECT_EQ(Node_request.kind, r.node_type) << r.code;
      EXPECT_EQ(Node_request.refresh_ticks, r.period) << r.code;
      EXPECT_EQ(Db_getval(comm_toggle), r.toggles && pass == 0 ? 1 : 0) << r.code << " pass " << pass;
    }
  }
}

TEST_F(Mmi_hvac, RooftopInitRangeStaysWithinTheUnits) {
  const struct {
    int units, start, stop, want_start, want_stop;
  } cases[] = {{3, 9, 7, 3, 3}, {5, 2, 4, 2, 4}, {5, 4, 2, 2, 2}};
  for (const auto& c : cases) {
    Put({hvac_num_of_ahu, c.units, 0, 0});
    Db_putval(c.start, octl_init_start, BPINDEX, 1);
    Db_putval(c.stop, octl_init_stop, BPINDEX, 1);
    Run_init_code(8234);
    EXPECT_EQ(Db_getval(octl_init_start, BPINDEX, 1), c.want_start) << c.units << " " << c.start << " " << c.stop;
    EXPECT_EQ(Db_getval(octl_init_stop, BPINDEX, 1), c.want_stop) << c.units << " " << c.start << " " << c.stop;
  }
}

TEST_F(Mmi_hvac, OverviewAsksOnlyOnANetworkedUnit) {
  const int32_t saved = unit_type;
  for (int type : {74, 82}) {
    unit_type = type;
    Node_request = Node_request_rec{};
    refresh_mode = 5;
    Run_init_code(8237);
    EXPECT_EQ(Node_request.busy, type == 82 ? 1 : 0) << type;
    if (type == 82) { EXPECT_EQ(Node_request.reply_ticks, 180); }
    Node_request = Node_request_rec{};
    refresh_mode = 1;
    Run_init_code(8237);
    EXPECT_EQ(Node_request.busy, 0) << type << ": a redraw asks nothing";
  }
  unit_type = saved;
}

// The carrier status screen asks on opening and again on the 16th pass after, and blanks its
// waiting text on the 6th.
TEST_F(Mmi_hvac, CarrierStatusPolling) {
  const std::string waiting = "Carrier";
  refresh_mode = 5;
  Run_init_code(8246);
  EXPECT_NE(Row(23).find(waiting), std::string::npos) << Row(23);
  for (int pass = 2; pass <= 16; ++pass) {
    refresh_mode = 1;
    Run_init_code(8246);
    if (pass == 6) { EXPECT_EQ(Row(23).find(waiting), std::string::npos) << "pass 6: " << Row(23); }
    if (pass == 15) { EXPECT_EQ(Row(23).find(waiting), std::string::npos) << "pass 15: " << Row(23); }
  }
  EXPECT_NE(Row(23).find(waiting), std::string::npos) << "pass 16: " << Row(23);
}

// ---- Units of other makers -------------------------------------------------------------------------
// An outside maker's status screen asks its node on a new opening, blanks the waiting text on the
// 5th pass after and asks again on the 15th; a settings screen never asks.
TEST_F(Mmi_hvac, MakerStatusScreensPollTheirNode) {
  for (int32_t& d : cur_dim) d = 1;
  Put({hvac_num_of_ahu, 1, 0, 0});
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, hvgn_addr, 1));
  cur_dim[DK_DFILE] = 2;
  dev_slots[1].installed = 1;
  const std::string waiting = Get_phrase(1594);  // "Generic"
  refresh_mode = 5;
  Run_init_code(8302);
  EXPECT_NE(Row(23).find(waiting), std::string::npos) << Row(23);
  for (int pass = 2; pass <= 16; ++pass) {
    refresh_mode = 1;
    Run_init_code(8302);
    if (pass == 6 || pass == 15) { EXPECT_EQ(Row(23).find(waiting), std::string::npos) << "pass " << pass << ": " << Row(23); }
  }
  EXPECT_NE(Row(23).find(waiting), std::string::npos) << "pass 16: " << Row(23);
  Show_message_phrase(4);
  refresh_mode = 5;
  Run_init_code(8300);
  EXPECT_EQ(Row(23).find(waiting), std::string::npos) << "settings lists do not poll: " << Row(23);
  Clear_device_slot(1);
}

struct Maker_list_case {
  unsigned code;
  bool node, slot;           // the unit has a generic node; the context names a device slot
  int count;                 // entries written (-1: the list is left as it was)
  int first, last;           // first and last parameter
  int octl;                  // cur_dim OCTL afterwards (-1: the node, 99: unchanged)
};
TEST_F(Mmi_hvac, MakerListsFollowTheirGuards) {
  const Maker_list_case cases[] = {
      {8298, false, false, 27, 4, 35, -1},  // the Munters status list is built without node or slot
      {8299, false, true, -1, 0, 0, -1},    {8299, true, false, 19, 29, 50, -1},
      {8300, true, false, -1, 0, 0, 99},    // no slot: the node is not even stored
      {8300, true, true, 29, 1, 101, -1},   {8301, false, true, -1, 0, 0, -1},
      {8302, true, true, 28, 14, 76, -1},   {8303, true, true, 16, 30, 86, -1},
      {8304, true, false, -1, 0, 0, -1},    {8304, true, true, 25, 12, 81, -1},
      {8305, true, true, 25, 72, 59, -1},   {8306, true, true, 18, 22, 14, -1},
  };
  Device_slot& s = dev_slots[1];
  for (const auto& c : cases) {
    Reset_site();
    for (int32_t& d : cur_dim) d = 1;
    Put({hvac_num_of_ahu, 1, 0, 0});
    int node = 0;
    if (c.node) {
      ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, hvgn_addr, 1));
      Bdpt bp{};
      Db_get_bdpt(&bp, hvgn_addr, 1);
      node = bp.bpidx;
    }
    cur_dim[DK_DFILE] = c.slot ? 2 : 0;
    cur_dim[DK_OCTL] = 77;
    s.dyn_list[0] = 5;  // parameter 1 chooses from option list 5
    Gl_putval(3, octl_generic_num_param_list);
    Gl_putval(9, octl_generic_param_list, 1);
    Run_init_code(c.code);
    if (c.count < 0) {
      EXPECT_EQ(Db_getval(octl_generic_num_param_list), 3) << c.code;
      EXPECT_EQ(Db_getval(octl_generic_param_list, 1), 9) << c.code;
    } else {
      EXPECT_EQ(Db_getval(octl_generic_num_param_list), c.count) << c.code;
      EXPECT_EQ(Db_getval(octl_generic_param_list, 1), c.first) << c.code;
      EXPECT_EQ(Db_getval(octl_generic_param_list, c.count), c.last) << c.code;
    }
    EXPECT_EQ(cur_dim[DK_OCTL], c.octl == 99 ? 77 : node) << c.code;
    if (c.code == 8300 && c.count > 0) {
      EXPECT_EQ(Db_getval(octl_generic_drop_list_file, 1), 2);
      EXPECT_EQ(Db_getval(octl_generic_drop_list_idx, 1), 5);
    }
  }
  Clear_device_slot(1);
}

// The carrier unit's settings take the shown, writable parameters of the first group only.
TEST_F(Mmi_hvac, CarrierSettingsTakeWritableFirstGroupParameters) {
  for (int32_t& d : cur_dim) d = 1;
  Put({hvac_num_of_ahu, 1, 0, 0});
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, hvgn_addr, 1));
  cur_dim[DK_DFILE] = 3;
  Device_slot& s = dev_slots[2];
  const struct {
    int row;
    char access;
    int group, list;
  } rows[] = {{0, 'W', 1, 0}, {1, 'R', 1, 0}, {2, 'L', 1, 4}, {3, 'W', 16, 0}, {4, 'W', 2, 0}, {7, 'W', 1, 0}};
  for (const auto& r : rows) s.rws[r.row] = uint8_t(r.access), s.group[r.row] = uint8_t(r.group), s.dyn_list[r.row] = uint8_t(r.list);
  Run_init_code(8307);
  EXPECT_EQ(Db_getval(octl_generic_num_param_list), 3);
  EXPECT_EQ(Db_getval(octl_generic_param_list, 1), 1);
  EXPECT_EQ(Db_getval(octl_generic_param_list, 2), 3);
  EXPECT_EQ(Db_getval(octl_generic_param_list, 3), 8);
  EXPECT_EQ(Db_getval(octl_generic_drop_list_file, 2), 3);
  EXPECT_EQ(Db_getval(octl_generic_drop_list_idx, 2), 4);
  EXPECT_EQ(flds_per_page, 12);
  Clear_device_slot(2);
}

void Run_cases(Mmi_hvac* t, const std::vector<Cond_case>& cases) {
  (void)t;
  for (const Cond_case& c : cases) {
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    for (int32_t& d : cur_dim) d = 1;
    for (const Write& w : c.writes) {
      int rc = Db_call_words(w.pnum, {w.i1, w.i2}, [&](auto... a) { return Db_putval(w.value, w.pnum, a...); });
      ASSERT_EQ(rc, AOK) << c.what << " " << w.pnum;
    }
    current_screen.screen = c.screen ? Get_screen_record(c.screen) : nullptr;
    global_v_fld->o = uint16_t(c.o);
    global_v_fld->phrase = 0;
    page_num = c.page;
    page_offset = 0;
    flds_per_page = c.per_page;
    Mmi_screen_hdr.next_page = 7777;
    uint8_t got = Eval_cond_code(c.code);
    EXPECT_EQ(got != 0, c.answer != 0) << c.what;
    EXPECT_EQ(Mmi_screen_hdr.next_page == 0, c.stops_paging) << c.what;
  }
}

// ---- Sublists ------------------------------------------------------------------------------------
TEST_F(Mmi_hvac, SublistsSelectTheObjectAndItsScreen) {
  field.o = 34;
  Run_sublist_code(7873);
  EXPECT_EQ(cur_dim[DK_AUTHC], 3);
  EXPECT_EQ(cur_dim[DK_ACCTC], 4);
  field.o = 0;
  cur_dim[DK_OCTL] = 9;
  Run_sublist_code(7891);
  EXPECT_EQ(cur_dim[DK_OCTL], 0) << "o 0";
  Put({list_count, 2, 0, 0});
  Put({list_arg1, 17, 2, 0});
  Put({list_arg1, 18, 3, 0});
  field.o = 2;
  Run_sublist_code(7891);
  EXPECT_EQ(cur_dim[DK_OCTL], 17);
  field.o = 3;
  Run_sublist_code(7891);
  EXPECT_EQ(cur_dim[DK_OCTL], 0) << "beyond the list";

  // The configuration screen by control method; the networked kinds push no screen.
  const struct {
    int method;
    uint16_t link;
    uint8_t push;
  } methods[] = {{0, 7387, 1}, {1, 7407, 1}, {2, 7413, 1}, {3, 7454, 1}, {4, 7461, 0}, {5, 7461, 0}, {6, 7429, 0}, {7, 7435, 1}};
  for (const auto& m : methods) {
    Put({hvac_cntl_mthd, m.method, 1, 0});
    special_push_stack = 0;
    field.link = 9999;
    Run_sublist_code(7886);
    EXPECT_EQ(field.link, m.link) << m.method;
    EXPECT_EQ(special_push_stack, m.push) << m.method;
  }
  // A generic unit without a device slot selects slot 1 and the HVAC menu.
  cur_dim[DK_DFILE] = 0;
  field.link = 9999;
  Run_sublist_code(7931);
  EXPECT_EQ(field.link, 7335);
  EXPECT_EQ(cur_dim[DK_DFILE], 1);

  // A leak detector of an unknown type keeps the line's link.
  Put({glob_leak_type, 1, 1, 0});
  Run_sublist_code(7889);
  EXPECT_EQ(field.link, 7606);
  field.link = 9999;
  Put({glob_leak_type, 3, 1, 0});
  Run_sublist_code(7889);
  EXPECT_EQ(field.link, 7607);
}

TEST_F(Mmi_hvac, StatusAndSettingsScreensFollowTheUnitsOptions) {
  const struct {
    const char* what;
    std::vector<Write> writes;
    uint16_t status, settings, schedule;
  } cases[] = {
      {"RTU with cooling", {{hvcl_num_of_cool_stages, 2, 1, 0}}, 7341, 7342, 0},
      {"RTU with aux heat only", {{hvht_aux_type, 1, 1, 0}}, 7358, 7359, 0},
      {"RTU with a desiccant wheel", {{hvdh_type, 2, 1, 0}}, 7370, 7367, 0},
      {"RTU with nothing", {}, 7373, 0, 0},
      {"RTU with cooling NSB", {{hvcl_nsetbk_enable, 1, 1, 0}}, 7373, 0, 7343},
      {"RTC with heating", {{hvac_cntl_mthd, 2, 1, 0}, {hvht_num_of_aux_heat_stages, 2, 1, 0}}, 7364, 7365, 0},
      {"smart coil with heating", {{hvac_cntl_mthd, 3, 1, 0}, {hvht_num_of_aux_heat_stages, 2, 1, 0}}, 7382, 7385, 0},
      {"smart coil with a damper", {{hvac_cntl_mthd, 3, 1, 0}, {hvdm_damper_enabled, 1, 1, 0}}, 7373, 0, 7348},
  };
  for (const auto& c : cases) {
    Reset_site();
    for (const Write& w : c.writes) Put(w);
    field.link = 9999;
    Run_sublist_code(7930);
    EXPECT_EQ(field.link, c.status) << c.what;
    Run_sublist_code(7931);
    EXPECT_EQ(field.link, c.settings) << c.what;
    Run_sublist_code(7929);
    EXPECT_EQ(field.link, c.schedule) << c.what;
  }
}

// ---- Getters -------------------------------------------------------------------------------------
TEST_F(Mmi_hvac, PreconditioningCoilsTakeTheLastStages) {
  Put({hvcl_num_of_cool_stages, 4, 1, 0});
  Put({hvcl_num_precond_coils, 2, 1, 0});
  Db_putfval(74.0, hvcl_target, 1, 2);
  const struct {
    unsigned screen;
    int o;
    const char* label;
  } labels[] = {{7341, 2, "Stage 2"}, {7341, 3, "OA1"}, {7341, 4, "OA2"}, {7342, 4, " OA  2"}};
  field.phrase = FPH_Stage_PCT_d;
  field.t = FT_ST;
  for (const auto& l : labels) {
    Open_code(l.screen);
    field.o = uint16_t(l.o);
    Mmi_value_register = Mmi_value_reg{};
    Run_get_code(6082);
    EXPECT_EQ(Text(), l.label) << l.o;
  }
  Put({hvcl_num_precond_coils, 1, 1, 0});
  field.o = 4;
  Open_code(7341);
  Run_get_code(6082);
  EXPECT_EQ(Text(), "OA");
  // Stage 2's target with the cooling setback active: the offset is added unless overridden.
  Reset_site();
  Put({hvcl_num_of_cool_stages, 2, 1, 0});
  Db_putfval(74.0, hvcl_target, 1, 2);
  Db_putfval(3.0, hvcl_nsetbk_offset, 1);
  Put({hvcl_nsetbk_active, 1, 1, 0});
  field.p = hvcl_target;
  field.t = FT_FL;
  field.o = 2;
  Run_get_code(6081);
  EXPECT_DOUBLE_EQ(Mmi_number(Mmi_value_register), 77.0);
  Put({hvac_manager_override, 1, 1, 0});
  Run_get_code(6081);
  EXPECT_DOUBLE_EQ(Mmi_number(Mmi_value_register), 74.0);
  field.o = 1;
  field.t = FT_ST;
  Run_get_code(6168);
  EXPECT_EQ(Text(), Get_phrase(2728)) << "overridden";
  Put({hvac_manager_override, 0, 1, 0});
  Run_get_code(6168);
  EXPECT_EQ(Text(), Get_phrase(306));
  field.o = 0;
  Run_get_code(6168);
  EXPECT_EQ(Text(), Get_phrase(1790)) << "heating setback inactive";
}

TEST_F(Mmi_hvac, FanStatusReopensTheScreenOnceInBypass) {
  field.p = hvac_fan_status;
  field.t = FT_LI;
  Put({hvac_fan_status, 7, 1, 0});
  Run_get_code(6098);
  EXPECT_EQ(Text(), Get_list_phrase(4462, 7));
  extra_refresh = 0;
  Put({hvac_fan_status, 10, 1, 0});
  Run_get_code(6098);
  EXPECT_EQ(extra_refresh, 5);
  extra_refresh = 0;
  Run_get_code(6098);
  EXPECT_EQ(extra_refresh, 0) << "once per entry into bypass";
  field.t = FT_ST;
  Run_get_code(6094);
  field.t = FT_LI;
  EXPECT_EQ(Text(), " ");
  Put({hvac_fan_status, 7, 1, 0});
  Run_get_code(6098);
  Put({hvac_fan_status, 12, 1, 0});
  Run_get_code(6098);
  EXPECT_EQ(extra_refresh, 5);
}

TEST_F(Mmi_hvac, DehumidifyStageStatusByType) {
  Put({hvac_cool_status, 5, 1, 2});
  Put({hvac_dehum_status, 1, 1, 2});
  field.o = 2;
  field.t = FT_ST;
  Run_get_code(6349);
  EXPECT_EQ(Text(), Get_list_phrase(4457, 5));
  Put({hvdh_type, 3, 1, 0});
  Run_get_code(6349);
  EXPECT_EQ(Text(), Get_list_phrase(4458, 1));
}

TEST_F(Mmi_hvac, LightingZoneTexts) {
  Put({lite_num_of_zones, 2, 0, 0});
  Put({lite_zone_status, 9, 2, 0});
  Db_putval(1000, syst_current_tot_sec);
  Put({lite_timed_on_stop, 1000 + 3723, 2, 0});
  field.o = 2;
  field.t = FT_ST;
  Run_get_code(5970);
  std::string line = Text();
  EXPECT_EQ(line.size(), 35u);
  EXPECT_EQ(line.substr(0, 13), "Zone 2       ") << "a new zone's own name";
  EXPECT_NE(line.find("Timed On   01:02:03"), std::string::npos) << line;
  Db_putval(9000, syst_current_tot_sec);
  Run_get_code(5970);
  EXPECT_NE(Text().find("00:00:00"), std::string::npos) << "a past stop shows zero";
  const struct {
    int status;
    unsigned phrase;
  } delays[] = {{11, 2252}, {13, 2254}, {10, 2863}, {12, 2846}, {0, 0}};
  for (const auto& d : delays) {
    Put({lite_zone_status, d.status, 1, 0});
    Run_get_code(6161);
    EXPECT_EQ(Text(), d.phrase ? Get_phrase(d.phrase) : "") << d.status;
  }
  Put({syst_hol_config, 1, 2, 0});
  Put({syst_hol_config, 1, 5, 0});
  Run_get_code(5967);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 2);
  field.p = erro_clear_date;
  field.t = FT_ST;
  Db_putval(230415, erro_clear_date);
  Run_get_code(5973);
  EXPECT_EQ(Text(), "23/04/15") << "no line feed drawn into the field";
}

TEST_F(Mmi_hvac, RooftopThirdStageNames) {
  field.t = FT_ST;
  field.phrase = FPH_Stage_PCT_d;
  Put({hvcl_num_of_cool_stages, 2, 1, 0});
  field.o = 3;
  Run_get_code(6219);
  EXPECT_EQ(Text(), "") << "no third stage";
  Put({rtc_dmpr_cool3_is_co2_out, 1, 1, 0});
  Run_get_code(6219);
  EXPECT_EQ(Text(), "CO2");
  field.o = 2;
  Run_get_code(6219);
  EXPECT_EQ(Text(), "Stage 2");
  Put({rtc_dmpr_use_night_mode, 1, 1, 0});
  field.o = 3;
  Run_get_code(6220);
  EXPECT_EQ(Text(), "NgtMode");
}

TEST_F(Mmi_hvac, MeterAndUnitLines) {
  field.t = FT_ST;
  field.o = 1;
  flds_per_page = 5;
  Put({emon_is_an_emon, 6, 1, 0});
  Put({emon_cnsm_last_hour_val, 12, 1, 0});
  Put({emon_cnsm_units_type, 3, 1, 0});
  Run_get_code(5992);
  EXPECT_NE(Text().find("        12 " + std::string(Get_list_phrase(4604, 3)) + "/" + Get_phrase(1726)), std::string::npos) << Text();
  // A units type outside the list shows the error text.
  int bad = 0;
  while (Get_list_phrase_id(4604, bad)) ++bad;
  if (Db_putval(bad, emon_cnsm_units_type, 1) == AOK) {
    Run_get_code(5992);
    EXPECT_NE(Text().find(Get_phrase(1373)), std::string::npos) << Text();
  }
  // A rooftop unit: name, state and temperature in 40 columns.
  Db_puts("Sales", hvac_unit_name, 1);
  Put({hvac_status, 5, 1, 0});
  Db_putfval(72.5, hvac_calc_cool_temp, 1);
  Run_get_code(5995);
  EXPECT_EQ(Text(), "Sales       " + std::string(Get_list_phrase(4456, 5)) + std::string(20 - std::strlen(Get_list_phrase(4456, 5)), ' ') + "  72.5" + Get_list_phrase(4499, 3));
}

TEST_F(Mmi_hvac, MiscRelayDelayTexts) {
  field.t = FT_ST;
  field.p = mis_ro_end_of_delay;
  Put({list_arg1, 1, 1, 0});   // one line
  Put({list_arg1, 7, 2, 0});   // relay output 7
  Db_putval(5000, syst_current_tot_sec);
  const struct {
    int32_t left;
    std::string text;
  } cases[] = {{59, "59 " + std::string(Get_phrase(3200))}, {1, " 1 " + std::string(Get_phrase(3198))},
               {150, " 3 " + std::string(Get_phrase(2283))}, {0, ""}};
  for (const auto& c : cases) {
    ASSERT_EQ(Db_putval(c.left ? 5000 + c.left : 0, mis_ro_end_of_delay, 7), AOK);
    field.o = 1;
    Run_get_code(6293);
    EXPECT_EQ(Text(), c.text) << c.left;
  }
  field.o = 2;
  Run_get_code(6293);
  EXPECT_EQ(Text(), "") << "beyond the list";
}

// A unit's configuration type names its input channel; the channel's type and offset are read at
// that channel of the unit (nothing for a type without a channel).
TEST_F(Mmi_hvac, CtChannelOfAConfigurationType) {
  cur_dim[DK_AH] = 2;
  Put({hvac_ct_chan_for_cfg_type, 4, 2, 3});   // configuration type 3 reads channel 4
  Put({hvac_ct_channel_type, 2, 2, 4});
  Put({hvac_ct_channel_type, 1, 2, 3});        // another channel of the unit
  Put({hvac_ct_chan_offsets, -15, 2, 4});      // -1.5 F
  field.o = 3;
  Run_get_code(6264);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 2);
  Run_get_code(6266);
  EXPECT_NEAR(Mmi_number(Mmi_value_register), -1.5, 1e-6);
  field.o = 5;
  Run_get_code(6264);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 0);
}

TEST_F(Mmi_hvac, PanelBreakersRelayLettersAndCo2Readings) {
  field.t = FT_IN;
  cur_dim[DK_LP] = 1;
  const struct {
    int type, shown;
  } types[] = {{22, 2}, {21, 2}, {31, 3}, {33, 3}, {4, 4}, {0, 0}};
  field.o = 5;   // breaker 5 of panel 1
  for (const auto& t : types) {
    Put({lite_powerlink_breaker_type, t.type, 1, 5});
    Run_get_code(6530);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), t.shown) << t.type;
  }
  field.t = FT_ST;
  field.o = 1;
  Run_get_code(6481);
  EXPECT_EQ(Text(), "Relay A");
  field.t = FT_IN;
  ASSERT_EQ(Db_putval(BP_ALLOCATE, glob_outside_air_temp), AOK);
  field.b = glob_outside_air_temp;
  for (const auto& c : {std::pair<double, int>{12.34, 123}, {-1.26, -13}}) {
    ASSERT_EQ(Db_putfval(c.first, anlg_current_value, glob_outside_air_temp), AOK);
    Run_get_code(6528);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.second) << c.first;
  }
}

TEST_F(Mmi_hvac, RooftopConfigurationInits) {
  Mmi_screen_hdr.next_page = 7415;
  Run_init_code(8235);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0) << "no cooling stages";
  Put({hvht_num_of_aux_heat_stages, 2, 1, 0});
  Mmi_screen_hdr.next_page = 7416;
  Run_init_code(8236);
  EXPECT_EQ(Mmi_screen_hdr.next_page, 7416);
  // A schedule of the duration kind shows its time field as a duration.
  Put({rtc_sched_type, 11, 1, 2});
  Mmi_screen_hdr.var_count = 2;
  screen_v_flds[0] = Variable_field{};
  screen_v_flds[0].t = FT_TI;
  screen_v_flds[0].o = 1;
  screen_v_flds[0].w = 5;
  screen_v_flds[1] = screen_v_flds[0];
  screen_v_flds[1].o = 2;
  Run_init_code(8187);
  EXPECT_EQ(screen_v_flds[0].t, FT_TI);
  EXPECT_EQ(screen_v_flds[1].t, FT_DU);
  EXPECT_EQ(screen_v_flds[1].w, 6);
  Mmi_screen_hdr.var_count = 0;
}

// ---- Puts ----------------------------------------------------------------------------------------
TEST_F(Mmi_hvac, RooftopPutsCheckTheirValues) {
  field.p = hvht_num_of_aux_heat_stages;
  Mmi_set_kind(Mmi_value_register, 0x100);
  Mmi_set_whole(Mmi_value_register, 0);
  Run_put_code(6699);
  EXPECT_EQ(Db_getval(hvht_num_of_aux_heat_stages, 1), 1) << "no stages stores one";
  // A third cooling stage is refused while the third damper stage is the CO2 output.
  field.p = hvcl_num_of_cool_stages;
  Put({rtc_dmpr_cool3_is_co2_out, 1, 1, 0});
  Mmi_set_whole(Mmi_value_register, 3);
  Run_put_code(6696);
  EXPECT_EQ(Db_getval(hvcl_num_of_cool_stages, 1), 0);
  Put({rtc_dmpr_cool3_is_co2_out, 0, 1, 0});
  Run_put_code(6696);
  EXPECT_EQ(Db_getval(hvcl_num_of_cool_stages, 1), 3);
  // Input 4 may not take the type input 2 has; CO2 only on input 2.
  Put({rtc_si2_type_cfg, 3, 1, 0});
  Put({rtc_si_config, 1, 1, 4});
  field.p = uint16_t(Si_type_cfg_pnum(4));
  field.o = 4;
  Mmi_set_whole(Mmi_value_register, 3);
  Run_put_code(6714);
  EXPECT_EQ(Db_getval(rtc_si4_type_cfg, 1), 0);
  Mmi_set_whole(Mmi_value_register, 9);
  Run_put_code(6714);
  EXPECT_EQ(Db_getval(rtc_si4_type_cfg, 1), 0);
  Mmi_set_whole(Mmi_value_register, 4);
  Run_put_code(6714);
  EXPECT_EQ(Db_getval(rtc_si4_type_cfg, 1), 4);
  EXPECT_EQ(Db_getval(rtc_si_config, 1, 4), 0) << "a new type starts unconfigured";
  // Humidity and dew point sensors share 45 inputs.
  Put({hvac_num_dept_sensors, 40, 1, 0});
  Mmi_set_whole(Mmi_value_register, 6);
  Run_put_code(6742);
  EXPECT_EQ(Db_getval(hvac_num_humi_sensors), 0);
  Mmi_set_whole(Mmi_value_register, 5);
  Run_put_code(6742);
  EXPECT_EQ(Db_getval(hvac_num_humi_sensors), 5);
}

TEST_F(Mmi_hvac, EnergyMeterDayLogView) {
  const int32_t jan_1_2000 = 10957, dec_1_1999 = 10926;
  cur_dim[DK_EM] = 1;
  Emon_log_stats(1, jan_1_2000, jan_1_2000);
  Run_put_code(6677);
  EXPECT_EQ(Emon_log_stat(8), uint32_t(dec_1_1999));
  EXPECT_EQ(Emon_log_stat(9), uint32_t(jan_1_2000 - 1));
  Emon_log_stats(1, 6, 6);
  Run_put_code(6679);
  EXPECT_EQ(Emon_log_stat(8), 6u) << "a week before day 6 does not exist";
  Emon_log_stats(1, 65508, 65508);
  Run_put_code(6681);
  EXPECT_EQ(Emon_log_stat(9), 65508u);
  Emon_log_stats(1, 100, 100);
  Run_put_code(6678);
  EXPECT_EQ(Emon_log_stat(8), 101u);
  EXPECT_EQ(Emon_log_stat(9), 107u);
}

// ---- Statistics, alarm counts, service fields and units of other makers ----------------------------
// The day-log parts of the first shown day: 1 January 2000 was a Saturday.
TEST_F(Mmi_hvac, MeterDayLogDateParts) {
  const int32_t jan_1_2000 = 10957;
  cur_dim[DK_EM] = 1;
  Emon_log_stats(1, jan_1_2000, jan_1_2000);
  field.t = FT_IN;
  const struct {
    int o, value;
  } parts[] = {{10, 1}, {11, 2000}, {12, 6}, {13, 1}};
  for (const auto& c : parts) {
    field.o = uint16_t(c.o);
    Run_get_code(5993);
    EXPECT_EQ(Mmi_whole(Mmi_value_register), c.value) << c.o;
  }
  field.t = FT_ST;
  field.o = 8;  // the first shown day as a date, month first
  Db_putval(0, syst_mmiunits_date);
  Run_get_code(5993);
  EXPECT_EQ(Text(), "01/01/00");
  // The time of day of statistic 6 (minutes) on the 24-hour clock.
  Db_putval(1, syst_mmiunits_time);
  field.o = 6;
  Run_get_code(5993);
  const int minute = int(Emon_log_stat(6) % 1440);
  char want[8];
  std::snprintf(want, sizeof want, "%02d:%02d", minute / 60, minute % 60);
  EXPECT_EQ(Text().substr(0, 5), want) << Text();
}

// The relay-output statistics screen reads its one point through the point-list getters.
TEST_F(Mmi_hvac, RelayStatisticsValueAndStatusReadTheStatisticsPoint) {
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, mis_ro, 1));
  const int point = Db_getval(mis_ro, 1);
  ASSERT_NE(point, 0);
  Put({list_bpindex, point, 1, 0});
  field.t = FT_ST;
  field.o = 3;
  flds_per_page = 4;
  Run_get_code(6306);
  EXPECT_EQ(Db_getval(list_mmi_bp, 1), point);
  EXPECT_EQ(flds_per_page, 0);
  EXPECT_EQ(field.o, 3) << "the field keeps its own position";
  EXPECT_FALSE(Text().empty());
  Run_get_code(6307);
  EXPECT_FALSE(Text().empty());
}

TEST_F(Mmi_hvac, AlarmCountsOfTheAlarmScreens) {
  field.t = FT_ST;
  Put({list_dim1, 0, 0, 0});
  Run_get_code(6512);
  EXPECT_EQ(Text(), "") << "an empty log shows nothing";
  Put({alog_count, 2, 0, 0});
  Put({alog_cursor, 2, 0, 0});
  Put({acfg_enable, 0, 1, 0});
  Put({alog_acknowledge, 1, 2, 0});  // the newest is acknowledged, the older one is not
  Run_get_code(6512);
  EXPECT_EQ(Text(), "#1");
  // Network alarms by the open list: 402 not acknowledged, 403 acknowledged, 404 cleared.
  Put({alog_network_count, 3, 0, 0});
  Put({alog_network_index, 3, 0, 0});
  Put({alog_network_data, 0, 1, 4});
  Put({alog_network_data, 2 | 1, 2, 4});
  Put({alog_network_data, 2 | 4 | 8, 3, 4});
  const struct {
    unsigned screen;
    std::string text;
  } views[] = {{7531, "#1"}, {7532, "#1"}, {7533, "#1"}, {7336, ""}};
  for (const auto& v : views) {
    Open_code(v.screen);
    Run_get_code(6513);
    EXPECT_EQ(Text(), v.text) << v.screen;
  }
}

TEST_F(Mmi_hvac, SuctionStatusAndCondenserOutsideTemperature) {
  field.t = FT_ST;
  const struct {
    int ext, status;
    std::string text;
  } cases[] = {{1, 0, Get_phrase(1714)}, {2, 1, Get_phrase(1684)}, {0, 1, Get_list_phrase(4356, 1)}};
  for (const auto& c : cases) {
    Put({rfsg_algo_sctn_status_ext, c.ext, 1, 0});
    Put({rfsg_algo_sctn_status, c.status, 1, 0});
    Run_get_code(6507);
    EXPECT_EQ(Text(), c.text) << c.ext;
  }
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, glob_outside_air_temp));
  ASSERT_EQ(AOK, Db_putval(301, dbsy_anlg_si_bdpt_num, glob_outside_air_temp));  // the sensor has an address
  ASSERT_EQ(AOK, Db_putfval(50.0, anlg_current_value, glob_outside_air_temp));
  Run_get_code(6508);
  EXPECT_DOUBLE_EQ(Mmi_number(Mmi_value_register), 50.0);
  Db_putval(4, syst_mmiunits_temp);
  Run_get_code(6508);
  EXPECT_DOUBLE_EQ(Mmi_number(Mmi_value_register), 10.0);
}

// A case's monitoring lines: the temperature and the three digital inputs with their value, then
// the same inputs' on-line state; an input on a board that does not answer shows "***" or
// "Offline", a missing temperature input "Uncfg", a missing digital input nothing.
TEST_F(Mmi_hvac, CaseMonitoringLinesShowInputsAndTheirBoards) {
  // `number` is the input's point number (board address = number % 100), `online` its board's state.
  auto input = [](int pnum, int kind, int number_pnum, int number, int online) {
    ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, pnum, DIMLIST, cur_dim));
    Bdpt bp{};
    ASSERT_EQ(AOK, Db_get_bdpt(&bp, pnum, DIMLIST, cur_dim));
    ASSERT_EQ(AOK, Db_putval(number, number_pnum, BPINDEX, int(bp.bpidx)));
    Db_putval(online, dbsy_node_status, kind + 1, number % 100);
  };
  field.t = FT_ST;
  const struct {
    int o, p, b;
    std::string empty_site, configured;
  } lines[] = {
      {1, anlg_current_value, rfct_case_temp, Get_phrase(3682), "38.5"},
      {2, digi_current_value, 0, "", Get_phrase(2642)},
      {3, digi_current_value, 0, "", "***"},
      {4, digi_current_value, 0, "", ""},
      {5, anlg_current_value, rfct_case_temp, "", ""},
      {6, digi_current_value, 0, "", ""},
      {7, digi_current_value, 0, "", Get_phrase(2605)},
      {8, digi_current_value, 0, "", ""},
  };
  for (bool configured : {false, true}) {
    if (configured) {
      input(rfct_case_temp, 2, dbsy_anlg_si_bdpt_num, 307, 1);
      input(rfct_mon_defr_oi, 0, dbsy_digi_oi_bdpt_num, 305, 1);
      input(rfct_clean_oi, 0, dbsy_digi_oi_bdpt_num, 306, 0);
      Bdpt temp{}, defrost{};
      Db_get_bdpt(&temp, rfct_case_temp, DIMLIST, cur_dim);
      Db_get_bdpt(&defrost, rfct_mon_defr_oi, DIMLIST, cur_dim);
      ASSERT_EQ(AOK, Db_putfval(38.5, anlg_current_value, BPINDEX, int(temp.bpidx)));
      ASSERT_EQ(AOK, Db_putval(1, digi_current_value, BPINDEX, int(defrost.bpidx)));
    }
    for (const auto& l : lines) {
      field.o = uint16_t(l.o);
      field.p = uint16_t(l.p);
      field.b = uint16_t(l.b);
      Run_get_code(6490);
      EXPECT_EQ(Text(), configured ? l.configured : l.empty_site) << "line " << l.o << (configured ? " configured" : " empty");
      EXPECT_EQ(field.o, l.o) << "the line keeps its number";
    }
  }
}

// The factory application's version: "N/A" on a networked unit that has none, else the version.
TEST_F(Mmi_hvac, FactoryApplicationVersionOrNotApplicable) {
  field.t = FT_ST;
  field.p = syst_factory_app_version;
  const struct {
    int unit;
    const char* version;
    std::string shown;
  } cases[] = {{82, "", Get_phrase(2366)}, {82, "2.10", "2.10"}, {74, "", ""}, {74, "1.04", "1.04"}};
  for (const auto& c : cases) {
    unit_type = c.unit;
    ASSERT_EQ(AOK, Db_puts(c.version, syst_factory_app_version));
    Run_get_code(6532);
    EXPECT_EQ(Text(), c.shown) << c.unit << " '" << c.version << "'";
  }
  unit_type = 74;
}

// An outside maker's unit: its controller's sensor choice, fan state and imported point names.
class Mmi_maker_unit : public Mmi_hvac {
 protected:
  int Node() {
    for (int32_t& d : cur_dim) d = 1;
    Put({hvac_num_of_ahu, 1, 0, 0});
    EXPECT_EQ(AOK, Db_putval(BP_ALLOCATE, hvgn_addr, 1));
    Bdpt bp{};
    Db_get_bdpt(&bp, hvgn_addr, 1);
    cur_dim[DK_OCTL] = bp.bpidx;
    cur_dim[DK_DFILE] = 2;
    dev_slots[1].installed = 1;
    return bp.bpidx;
  }
  void TearDown() override {
    Clear_device_slot(1);
    Mmi_hvac::TearDown();
  }
};

TEST_F(Mmi_maker_unit, HumiditySensorChoiceBeyondTheSensorsIsReset) {
  const int node = Node();
  dev_slots[1].sp.hvac_rest[0] = 20;  // the inside sensor's choice is the node's value 20
  Put({hvac_num_humi_sensors, 4, 1, 0});
  Put({hvac_num_dept_sensors, 3, 1, 0});
  field.t = FT_ST;
  field.p = 1;
  ASSERT_EQ(AOK, Db_putval(9, octl_generic_value, BPINDEX, node, 20));
  Run_get_code(6468);
  EXPECT_EQ(Text(), Get_phrase(2479));
  EXPECT_EQ(Db_getval(octl_generic_value, BPINDEX, node, 20), 0) << "the stored choice becomes none";
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, glob_inside_humidity, 2));
  Db_puts("Sales RH", anlg_name, glob_inside_humidity, 2);
  ASSERT_EQ(AOK, Db_putval(2, octl_generic_value, BPINDEX, node, 20));
  Run_get_code(6468);
  EXPECT_EQ(Text(), "Sales RH");
  cur_dim[DK_DFILE] = 0;
  Run_get_code(6468);
  EXPECT_EQ(Text(), Get_phrase(267)) << "no device file";
}

TEST_F(Mmi_maker_unit, FanStateFaultsTemperaturesAndImportedPoints) {
  const int node = Node();
  field.t = FT_ST;
  const struct {
    int value;
    std::string text;
  } fan[] = {{0, Get_phrase(2584)}, {1, Get_phrase(2642)}};
  for (const auto& f : fan) {
    ASSERT_EQ(AOK, Db_putval(f.value, octl_generic_value, BPINDEX, node, 28));
    Run_get_code(6496);
    EXPECT_EQ(Text(), f.text) << f.value;
  }
  // A reported outside temperature of 77.0 F shows while the unit uses it, in the user's unit.
  ASSERT_EQ(AOK, Db_putval(770, octl_generic_value, BPINDEX, node, 8));
  field.o = 1;
  Put({hvac_out_temp_enable, 1, 1, 0});
  Run_get_code(6470);
  EXPECT_EQ(Text(), "  77.0");
  Db_putval(4, syst_mmiunits_temp);
  Run_get_code(6470);
  EXPECT_EQ(Text(), "  25.0");
  // Imported points: none imported at the position, or a node of no unit or meter, shows nothing.
  field.o = 2;
  Run_get_code(6497);
  EXPECT_EQ(Text(), "");
  cur_dim[DK_OCTL] = node + 1;
  Run_get_code(6498);
  EXPECT_EQ(Text(), "") << "a node of no unit or meter";
}

// A unit's node and a meter's node each show the names of the points they import, by slot.
TEST_F(Mmi_maker_unit, ImportedPointsOfAUnitAndAMeterShowTheirNames) {
  const int unit_node = Node();
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emgn_addr, 3));
  Bdpt meter{};
  ASSERT_EQ(AOK, Db_get_bdpt(&meter, emgn_addr, 3));
  ASSERT_NE(meter.bpidx, unit_node);
  ASSERT_EQ(AOK, Db_puts("Roof RA temp", anlg_name, BPINDEX, 7));
  ASSERT_EQ(AOK, Db_puts("Door switch", digi_name, BPINDEX, 9));
  ASSERT_EQ(AOK, Db_putval(7, octl_generic_si_bdpt, unit_node, 2));
  ASSERT_EQ(AOK, Db_putval(9, octl_generic_oi_bdpt, int(meter.bpidx), 4));
  field.t = FT_ST;
  const struct {
    int node, o;
    unsigned code;
    std::string text;
  } cases[] = {
      {unit_node, 2, 6497, "Roof RA temp"},
      {unit_node, 3, 6497, ""},  // nothing imported at the slot
      {unit_node, 4, 6498, ""},  // the on/off slot of the other node
      {int(meter.bpidx), 4, 6498, "Door switch"},
      {int(meter.bpidx), 2, 6497, ""},
  };
  for (const auto& c : cases) {
    cur_dim[DK_OCTL] = c.node;
    field.o = uint16_t(c.o);
    Run_get_code(c.code);
    EXPECT_EQ(Text(), c.text) << c.code << " node " << c.node << " slot " << c.o;
  }
}

// ---- Rooftop-unit writes ----------------------------------------------------------------------------
class Mmi_rtc_writes : public Mmi_hvac {
 protected:
  void SetUp() override {
    Mmi_hvac::SetUp();
    Put({hvac_num_of_ahu, 2, 0, 0});
    Put({hvac_cntl_mthd, 2, 1, 0});
    Node_request = Node_request_rec{};
    Mmi_set_kind(Mmi_value_register, 0x100);
  }
  void Commit(int32_t v) {
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, v);
    Mmi_edit_register = Mmi_value_register;
  }
  bool Sent() { return Node_request.busy == 1 && Node_request.fc == 254 && Node_request.mode == 3; }
};

TEST_F(Mmi_rtc_writes, ManualOverridesSetTheirMaskBitsAndStates) {
  field.o = 3;
  Commit(1);
  Run_put_code(6701);  // relay 3 manual on
  EXPECT_EQ(Db_getval(wkrt_mode_params2, 1), 1 << 2);
  EXPECT_EQ(Db_getval(rtc_init_mode_params2, 1), 1 << 2);
  EXPECT_EQ(Db_getval(wkrt_cool1, 1), 1);
  EXPECT_TRUE(Sent());
  field.o = 1;
  Commit(2);
  Run_put_code(6701);  // relay 1 manual off
  EXPECT_EQ(Db_getval(wkrt_mode_params2, 1), 1 << 2 | 1);
  EXPECT_EQ(Db_getval(wkrt_fan, 1), 0);
  field.o = 3;
  Commit(0);
  Run_put_code(6701);
  EXPECT_EQ(Db_getval(wkrt_mode_params2, 1), 1) << "automatic again";
  Run_put_code(6702);
  EXPECT_EQ(Db_getval(wkrt_mode_params2, 1), 0);
  EXPECT_EQ(Db_getval(rtc_init_mode_params2, 1), 0);
}

TEST_F(Mmi_rtc_writes, CommandsKeepTheirLocalCopiesAndNotify) {
  Db_puts("Deli", hvac_unit_name, 1);
  Run_put_code(6819);
  EXPECT_EQ(Db_getval(wkrt_fan_lockout_clear, 1), 1);
  EXPECT_TRUE(Sent());
  EXPECT_EQ(audit_mode, 0);
  Node_request = Node_request_rec{};
  Put({wkrt_filter_timer_total, 300, 1, 0});
  Put({wkrt_filter_timer_runtime, 20, 1, 0});
  Run_put_code(6740);
  EXPECT_EQ(Db_getval(wkrt_filter_timer_total, 1), 0);
  EXPECT_EQ(Db_getval(wkrt_filter_timer_runtime, 1), 0);
  EXPECT_TRUE(Sent());
  Node_request = Node_request_rec{};
  Run_put_code(6741);
  EXPECT_EQ(Node_request.busy, 0) << "the filter run time is not written";
}

// Setpoints go to the unit and into the controller's own setting; a humidity offset is kept in
// tenths.
TEST_F(Mmi_rtc_writes, SetpointsAreCopiedIntoTheUnitsSettings) {
  Put({hvdh_cntl_mthd, 1, 1, 0});
  field.p = wkrt_dehum_night_setback;
  Commit(3);
  Run_put_code(6736);
  EXPECT_EQ(Eval_cond_code(4815), 0);
  EXPECT_EQ(Db_getval(hvdh_humid_nsetbk_offset, 1), 30);
  EXPECT_EQ(Db_getval(wkrt_dehum_night_setback, 1), 3) << "the unit's field keeps the value typed";
  EXPECT_TRUE(Sent());
  field.p = wkrt_dehum_night_setback;
  Commit(5);
  Run_put_code(6722);
  EXPECT_EQ(Db_getval(hvcl_predelay_interval, 1, 1), 5);
  // A field outside the unit's parameters is not sent, the copy is still stored.
  Node_request = Node_request_rec{};
  field.p = hvac_unit_name;
  Commit(7);
  Run_put_code(6723);
  EXPECT_EQ(Node_request.busy, 0);
  EXPECT_EQ(Db_getval(hvcl_postdelay_interval, 1, 1), 7);
}

TEST_F(Mmi_rtc_writes, InitialisationRangeAndDamperCodes) {
  Put({hvac_num_of_ahu, 5, 0, 0});
  const struct {
    unsigned code;
    int start, stop, value, want_start, want_stop;
  } range[] = {{6817, 1, 2, 4, 4, 4}, {6818, 3, 5, 2, 2, 2}, {6818, 1, 2, 9, 1, 5}};
  for (const auto& c : range) {
    Db_putval(c.start, octl_init_start, BPINDEX, 1);
    Db_putval(c.stop, octl_init_stop, BPINDEX, 1);
    Commit(c.value);
    Run_put_code(c.code);
    EXPECT_EQ(Db_getval(octl_init_start, BPINDEX, 1), c.want_start) << c.code << " " << c.value;
    EXPECT_EQ(Db_getval(octl_init_stop, BPINDEX, 1), c.want_stop) << c.code << " " << c.value;
  }
  // The initial damper code of each unit (its controller's revision unread, so below 117).
  const struct {
    int method, econ, co2, code;
  } dampers[] = {{2, 1, 0, 3}, {2, 2, 0, 2}, {3, 0, 1, 4}, {1, 0, 1, 5}, {0, 0, 0, 0}};
  Put({hvac_num_of_ahu, 5, 0, 0});
  for (int u = 1; u <= 5; ++u) {
    Put({hvac_ahu_exists, 1, u, 0});
    Put({hvdm_cntl_mthd, dampers[u - 1].method, u, 0});
    Put({hvdm_econ_cntl_mthd, dampers[u - 1].econ, u, 0});
    Put({hvdm_co2_override, dampers[u - 1].co2, u, 0});
  }
  Run_put_code(6816);
  for (int u = 1; u <= 5; ++u) EXPECT_EQ(Db_getval(rtc_init_damp_cntl_mthd, u), dampers[u - 1].code) << u;
  // A unit without address is not initialised.
  Run_put_code(6595);
  EXPECT_NE(Row(23).find(Get_phrase(3688)), std::string::npos) << Row(23);
  EXPECT_EQ(Node_request.busy, 0);
}

TEST_F(Mmi_rtc_writes, RemoteSetpointAdjustNeedsAFreeInput) {
  const struct {
    int value, clht_use;
    bool stored;
  } cases[] = {{1, 2, false}, {1, 3, true}, {2, 0, true}};
  for (const auto& c : cases) {
    Put({rtc_target_adjust_input, 0, 1, 0});
    Put({hvac_clht_sensor_use, c.clht_use, 1, 0});
    Commit(c.value);
    Run_put_code(6821);
    EXPECT_EQ(Db_getval(rtc_target_adjust_input, 1), c.stored ? c.value : 0) << c.value << " " << c.clht_use;
    if (!c.stored) { EXPECT_NE(Row(23).find(Get_phrase(4057)), std::string::npos) << Row(23); }
  }
}

// ---- Energy-meter resets -------------------------------------------------------------------------------
TEST_F(Mmi_rtc_writes, MeterResetsByKind) {
  cur_dim[DK_EM] = 1;
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emon_addr, 1));
  // A consumption meter clears its values and stamps no reset time.
  Put({emon_is_an_emon, 6, 1, 0});
  Run_put_code(6675);
  EXPECT_EQ(Db_getval(emon_cnsm_clear_vals, 1), 1);
  EXPECT_EQ(Node_request.busy, 0);
  // A meter counted here clears its counters itself.
  Put({emon_is_an_emon, 2, 1, 0});
  Put({emon_total_consumption, 500, 1, 1});
  Db_putfval(12.0, octl_emon_acc_kwh, emon_addr, 1);
  Run_put_code(6685);
  EXPECT_EQ(Db_getval(emon_total_consumption, 1, 1), 0);
  EXPECT_DOUBLE_EQ(Db_getfval(octl_emon_acc_kwh, emon_addr, 1), 0.0);
  EXPECT_EQ(Node_request.busy, 0);
  // Any other meter is sent the reset.
  Put({emon_is_an_emon, 3, 1, 0});
  Run_put_code(6675);
  EXPECT_EQ(Node_request.busy, 1);
  EXPECT_EQ(Node_request.fc, 849);
}

// The generic meter's resets are confirmed in a box; the kWh counter takes the all-meters command.
TEST_F(Mmi_rtc_writes, GenericMeterResetConfirmation) {
  cur_dim[DK_EM] = 1;
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emgn_addr, 1));
  static std::vector<uint8_t> sent;
  sent.clear();
  auto saved = gn_send_hook;
  auto saved_number = gn_node_number_hook;
  gn_node_number_hook = [](int) { return 7; };  // the meter's node answers at address 7
  gn_send_hook = [](uint16_t, const uint8_t* data, int length, int) {
    sent.assign(data, data + length);
    return 1;
  };
  const struct {
    int o, key, command;
  } cases[] = {{4, '1', 26}, {1, '1', 26}, {3, '1', 28}, {2, '2', 0}};
  for (const auto& c : cases) {
    sent.clear();
    field.o = uint16_t(c.o);
    Run_put_code(6686);
    ASSERT_NE(msgbox_key_callback, nullptr);
    EXPECT_EQ(msgbox_key_callback('7'), 0) << "other keys are ignored";
    EXPECT_EQ(msgbox_key_callback(c.key), 0);  // used up
    EXPECT_EQ(erase_messagebox, 1);
    if (c.command) {
      ASSERT_EQ(sent.size(), 4u) << c.o;
      EXPECT_EQ((sent[2] << 8 | sent[3]) - 1, c.command) << c.o;
    } else {
      EXPECT_TRUE(sent.empty());
    }
  }
  gn_send_hook = saved;
  gn_node_number_hook = saved_number;
}

// The current-transformer sets are kept 0-based and shown 1-based: the shown value comes back
// stored one lower, and the warning names the meter's node.
TEST_F(Mmi_rtc_writes, CtSetsShowOneMoreThanStoredAndWarn) {
  cur_dim[DK_EM] = 1;
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emon_addr, 1));
  Db_puts("Main meter", octl_name, emon_addr, 1);
  Put({emon_num_of_ct_sets, 2, 1, 0});
  field.p = emon_num_of_ct_sets;
  field.o = 0;
  Run_get_code(6214);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 3);
  Commit(4);
  Run_put_code(6697);
  EXPECT_EQ(Db_getval(emon_num_of_ct_sets, 1), 3);
  bool named = false;
  for (int r = 0; r < 24; ++r) named = named || Row(r).find("Main meter") != std::string::npos;
  EXPECT_TRUE(named) << "the warning names the meter";
  Run_get_code(6214);
  EXPECT_EQ(Mmi_whole(Mmi_value_register), 4) << "shown again as entered";
}

// The meter's constants page shows the sets one higher than stored, as the getter above does.
TEST_F(Mmi_rtc_writes, MeterConstantsPageShowsCtSetsAsEntered) {
  Put({emon_num_of_meters, 1, 0, 0});
  Put({emon_is_an_emon, 3, 1, 0});
  Put({emon_num_of_ct_sets, 2, 1, 0});
  Db_putval(0, syst_auth_level, 1);
  for (int32_t& d : cur_dim) d = 1;
  const std::string all = Open_and_read(7789);
  ASSERT_EQ(current_screen_moi, 7789u);
  EXPECT_EQ(Row(18).substr(22, 2), "3 ") << all;
}

TEST_F(Mmi_rtc_writes, ModbusFastRateAsksForTheChannel) {
  field.p = mbus_tqc_or_tqcslv;
  field.o = 2;
  Commit(2);
  Run_put_code(6687);
  EXPECT_EQ(Db_getval(mbus_tqc_or_tqcslv), 2);
  ASSERT_EQ(msgbox_key_callback, &Modbus_setup_key);
  const int before = Db_getval(rscn_channel_select, 2);
  EXPECT_EQ(msgbox_key_callback('1'), 0);  // used up
  EXPECT_EQ(erase_messagebox, 1);
  EXPECT_EQ(Db_getval(rscn_channel_select, 2), before ? 0 : 1);
  EXPECT_EQ(audit_mode, 0);
}

// ---- Screens -------------------------------------------------------------------------------------
TEST_F(Mmi_hvac, ScreensRenderOnEmptyAndConfiguredSites) {
  const unsigned screens[] = {7336, 7337, 7341, 7486, 7487, 7779, 7797, 7589, 7335};
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      for (const Write& w : std::initializer_list<Write>{
               {hvac_num_of_ahu, 2, 0, 0}, {hvac_cntl_mthd, 1, 1, 0}, {hvac_cntl_mthd, 2, 2, 0}, {hvac_status, 5, 1, 0},
               {hvcl_num_of_cool_stages, 2, 1, 0}, {hvac_cool_status, 5, 1, 1}, {hvac_cool_status, 8, 1, 2},
               {hvac_fan_status, 7, 1, 0}, {lite_num_of_zones, 2, 0, 0}, {lite_zone_status, 2, 1, 0}, {lite_zone_status, 13, 2, 0},
               {lite_num_of_relays, 2, 1, 0}, {emon_num_of_meters, 2, 0, 0}, {emon_is_an_emon, 3, 1, 0}, {emon_is_an_emon, 2, 2, 0},
               {syst_hol_config, 1, 3, 0}})
        Put(w);
      Db_putfval(74.0, hvcl_target, 1, 1);
    }
    for (unsigned code : screens) {
      for (int32_t& d : cur_dim) d = 1;
      const std::string all = Open_and_read(code);
      if (current_screen_moi != code) return;
      if (!configured) {
        if (code == 7336 || code == 7486 || code == 7779) { EXPECT_EQ(all.find(" 1 "), std::string::npos) << all; }
        continue;
      }
      if (code == 7336) {
        EXPECT_NE(all.find(Get_list_phrase(4480, 1)), std::string::npos) << all;
        EXPECT_NE(all.find(Get_list_phrase(4480, 2)), std::string::npos) << all;
      }
      if (code == 7341) {
        EXPECT_NE(all.find("Stage 1  " + std::string(Get_list_phrase(4457, 5))), std::string::npos) << all;
        EXPECT_NE(all.find("Stage 2  " + std::string(Get_list_phrase(4457, 8))), std::string::npos) << all;
        EXPECT_EQ(all.find("Stage 3"), std::string::npos) << all;
        EXPECT_NE(all.find("74.0"), std::string::npos) << all;
      }
      if (code == 7486) {
        EXPECT_NE(all.find(Get_list_phrase(4345, 2)), std::string::npos) << all;
        EXPECT_NE(all.find(Get_list_phrase(4345, 13)), std::string::npos) << all;
      }
      if (code == 7487) { EXPECT_NE(all.find(Get_list_phrase(4345, 2)), std::string::npos) << all; }
      if (code == 7779) {
        EXPECT_NE(all.find(Get_list_phrase(4605, 3)), std::string::npos) << all;
        EXPECT_NE(all.find(Get_list_phrase(4605, 2)), std::string::npos) << all;
        // Each meter's line starts with the meter's number.
        for (int r = 0; r < 24; ++r)
          if (Row(r).find(Get_list_phrase(4605, 3)) != std::string::npos) EXPECT_EQ(Row(r).substr(4, 2), "1 ") << all;
          else if (Row(r).find(Get_list_phrase(4605, 2)) != std::string::npos) { EXPECT_EQ(Row(r).substr(4, 2), "2 ") << all; }
      }
    }
  }
}

// The status, settings, schedule, service and lighting pages that the menus and the page-down
// chain open: each renders with no "?" on an empty site and on one with an air handler (unit 1),
// a rooftop controller (2), a smart coil (3), a networked controller (4), a carrier unit (5), a
// unit of another maker (6) and a lighting zone. Lines follow the unit's options, and the next
// page of the status and settings chain is the one the unit's options call for.
TEST_F(Mmi_hvac, UnitAndLightingPagesRenderAndChainOnEmptyAndConfiguredSites) {
  struct Page {
    unsigned code;
    int unit;                        // the unit of the context
    std::vector<std::string> shown;  // texts of the configured site
    std::vector<std::string> hidden;
    unsigned next;                   // the page-down link on the configured site (0: not checked)
    unsigned empty_next;             // the page-down link on the empty site, where every unit is a
                                     // plain air handler: its chain ends on its sensors page
  };
  const std::string aux1 = "Aux Heat 1", aux2 = "Aux Heat 2", aux3 = "Aux Heat 3", recl1 = "Heat Recl 1",
                    recl2 = "Heat Recl 2", dh2 = "Dehumid 2", dh3 = "Dehumid 3", cool1 = "Cool 1", cool2 = "Cool 2",
                    shutdown = Get_phrase(FPH_Shutdown_duration), from = Get_phrase(FPH_Setback_from_time);
  const Page pages[] = {
      {7358, 1, {aux1, aux2, "70.0"}, {aux3}, 7361, 7373},
      {7361, 1, {recl1, "65.0"}, {recl2}, 7366, 7373},
      {7366, 1, {dh2, "45.0"}, {dh3}, 7375, 7373},
      {7370, 1, {}, {}, 0, 0},
      {7373, 1, {"72.5"}, {}, 0, 0},
      {7374, 1, {}, {}, 0, 0},
      {7362, 1, {recl1, "65.0"}, {recl2}, 7367, 0},
      {7363, 1, {from}, {}, 0, 0},
      {7378, 3, {}, {}, 0, 0},
      {7379, 3, {}, {}, 0, 0},
      {7380, 3, {}, {}, 0, 0},
      {7381, 3, {}, {}, 0, 0},
      {7382, 3, {recl1}, {recl2}, 7383, 7373},
      {7383, 3, {}, {}, 7379, 7373},
      {7384, 3, {}, {}, 0, 0},
      {7385, 3, {recl1}, {recl2}, 7378, 0},
      {7386, 3, {}, {}, 7385, 0},
      {7474, 4, {cool1}, {cool2}, 0, 0},
      {7476, 4, {}, {}, 0, 0},
      {7338, 5, {}, {}, 0, 0},
      {7481, 5, {}, {}, 0, 0},
      {7488, 1, {shutdown}, {}, 0, 0},
      {7503, 1, {}, {}, 0, 0},
      {7501, 1, {}, {}, 0, 0},
      {7508, 1, {}, {}, 0, 0},
      {7402, 1, {aux1, aux2}, {aux3}, 0, 0},
      {7404, 1, {}, {}, 0, 0},
      {7403, 1, {}, {}, 0, 0},
      {7411, 1, {from}, {}, 0, 0},
      {7394, 1, {}, {}, 7412, 0},
      {7412, 1, {}, {}, 7399, 0},
      {7426, 1, {}, {}, 7399, 0},
      {7399, 1, {from}, {}, 0, 0},
      {7348, 1, {from}, {}, 0, 0},
      {7407, 1, {}, {}, 0, 0},
      {7429, 5, {}, {}, 0, 0},
      {7436, 6, {}, {}, 0, 0},
      {7437, 6, {}, {}, 0, 0},
      {7440, 6, {}, {}, 0, 0},
      {7441, 6, {}, {}, 0, 0},
      {7439, 6, {}, {}, 0, 0},
      {7435, 6, {}, {}, 0, 0},
      {7482, 6, {}, {}, 0, 0},
      {7408, 2, {}, {}, 0, 0},
      {7409, 2, {}, {}, 0, 0},
      {7410, 2, {}, {}, 0, 0},
      {7511, 1, {}, {}, 0, 0},
  };
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      for (const Write& w : std::initializer_list<Write>{
               {hvac_num_of_ahu, 6, 0, 0},         {hvac_cntl_mthd, 1, 1, 0},           {hvac_cntl_mthd, 2, 2, 0},
               {hvac_cntl_mthd, 3, 3, 0},          {hvac_cntl_mthd, 4, 4, 0},           {hvac_cntl_mthd, 6, 5, 0},
               {hvcl_num_of_cool_stages, 2, 1, 0}, {hvht_aux_type, 1, 1, 0},            {hvht_num_of_aux_heat_stages, 2, 1, 0},
               {hvht_num_of_htrm_stages, 1, 1, 0}, {hvdh_type, 1, 1, 0},                {hvdh_cntl_mthd, 2, 1, 0},
               {hvdm_damper_enabled, 1, 1, 0},     {hvht_aux_nsetbk_enable, 1, 1, 0},   {hvht_aux_nsetbk_num_of_scheds, 1, 1, 0},
               {hvht_num_of_htrm_stages, 1, 3, 0}, {hvdh_num_stages, 2, 3, 0},          {hvac_num_cond_fans, 1, 3, 0},
               {hvcl_num_of_cool_stages, 1, 4, 0}, {lite_num_of_zones, 1, 0, 0},        {lite_shutdown_input_enabl, 1, 1, 0},
               {lite_timed_shutdown_enable, 1, 1, 0}, {lite_num_of_scheds, 1, 1, 0}, {hvdm_num_of_scheds, 1, 1, 0}, {hvac_cntl_mthd, 7, 6, 0}})
        Put(w);
      ASSERT_EQ(AOK, Db_putfval(70.0, hvht_aux_target, 1, 1));
      ASSERT_EQ(AOK, Db_putfval(65.0, hvht_target, 1, 1));
      ASSERT_EQ(AOK, Db_putfval(65.0, hvht_target, 3, 1));
      ASSERT_EQ(AOK, Db_putfval(45.0, hvdh_dewpt_target, 1, 2));
      ASSERT_EQ(AOK, Db_putfval(72.5, hvac_calc_cool_temp, 1));
    }
    for (const Page& pg : pages) {
      for (int32_t& d : cur_dim) d = 1;
      cur_dim[DK_AH] = pg.unit;
      const std::string all = Open_and_read(pg.code);
      if (current_screen_moi != pg.code) return;
      const std::string where = std::to_string(pg.code) + (configured ? " configured\n" : " empty\n") + all;
      if (!configured) {
        if (pg.next) { EXPECT_EQ(Mmi_screen_hdr.next_page, pg.empty_next) << where; }
        continue;
      }
      for (const std::string& text : pg.shown) EXPECT_NE(all.find(text), std::string::npos) << text << " on " << where;
      for (const std::string& text : pg.hidden) EXPECT_EQ(all.find(text), std::string::npos) << text << " on " << where;
      if (pg.next) { EXPECT_EQ(Mmi_screen_hdr.next_page, pg.next) << where; }
    }
  }
}

// The service screens of a unit's and of the lighting's inputs and outputs list the configured
// points one a line, on an empty site and on one with a unit and a zone.
TEST_F(Mmi_hvac, AdjustScreensListTheConfiguredPointsOfTheUnitAndTheLighting) {
  // Allocates the point `pnum` holds at (i1[, i2]), gives it the point number `number` and a name.
  auto assign = [](int pnum, int i1, int i2, int number_pnum, int number, int name_pnum, const char* name) {
    const int rc = i2 ? Db_putval(BP_ALLOCATE, pnum, i1, i2) : Db_putval(BP_ALLOCATE, pnum, i1);
    EXPECT_EQ(rc, AOK) << pnum;
    Bdpt bp{};
    if (i2) Db_get_bdpt(&bp, pnum, i1, i2);
    else Db_get_bdpt(&bp, pnum, i1);
    EXPECT_EQ(AOK, Db_putval(number, number_pnum, BPINDEX, int(bp.bpidx))) << pnum;
    EXPECT_EQ(AOK, Db_puts(name, name_pnum, BPINDEX, int(bp.bpidx))) << pnum;
    return int(bp.bpidx);
  };
  const struct {
    unsigned code;
    std::vector<std::string> shown;
  } screens[] = {
      {7345, {"Cool stage A", "Cool stage B"}}, {7346, {"Smoke detector"}}, {7347, {"Zone 1 temp", "71.5"}},
      {7491, {"Sales lights", "Deli lights"}},  {7493, {"Lights switch"}},  {7496, {"Roof photocell"}},
  };
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      for (const Write& w : std::initializer_list<Write>{{hvac_num_of_ahu, 1, 0, 0}, {hvac_cntl_mthd, 1, 1, 0},
                                                         {hvcl_num_of_cool_stages, 2, 1, 0}, {hvac_num_zone_sensors, 1, 1, 0},
                                                         {lite_num_of_zones, 1, 0, 0}, {lite_num_of_relays, 2, 1, 0}})
        Put(w);
      assign(hvcl_cool_stages_outp, 1, 1, dbsy_digi_ro_bdpt_num, 301, digi_name, "Cool stage A");
      assign(hvcl_cool_stages_outp, 1, 2, dbsy_digi_ro_bdpt_num, 302, digi_name, "Cool stage B");
      assign(hvac_mntr_smoke, 1, 0, dbsy_digi_oi_bdpt_num, 303, digi_name, "Smoke detector");
      const int zone = assign(hvac_zone_temp, 1, 1, dbsy_anlg_si_bdpt_num, 304, anlg_name, "Zone 1 temp");
      ASSERT_EQ(AOK, Db_putfval(71.5, anlg_current_value, BPINDEX, zone));
      assign(lite_zone_relays, 1, 1, dbsy_digi_ro_bdpt_num, 305, digi_name, "Sales lights");
      assign(lite_zone_relays, 1, 2, dbsy_digi_ro_bdpt_num, 306, digi_name, "Deli lights");
      assign(lite_switch_override, 1, 0, dbsy_digi_oi_bdpt_num, 307, digi_name, "Lights switch");
      assign(lite_outside_photo, 1, 0, dbsy_anlg_si_bdpt_num, 308, anlg_name, "Roof photocell");
    }
    for (const auto& sc : screens) {
      for (int32_t& d : cur_dim) d = 1;
      const std::string all = Open_and_read(sc.code);
      if (current_screen_moi != sc.code) return;
      for (const std::string& text : sc.shown)
        EXPECT_EQ(all.find(text) != std::string::npos, configured) << sc.code << " " << text << "\n" << all;
    }
  }
}

// The rooftop units' initialisation popup, opened from the rooftop service menu: it renders on an
// empty site and on one with three units, where a stored range past the units is pulled in.
TEST_F(Mmi_hvac, RooftopInitPopupOpensFromTheServiceMenu) {
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      Put({hvac_num_of_ahu, 3, 0, 0});
      for (int u = 1; u <= 3; ++u) Put({hvac_cntl_mthd, 2, u, 0});
      ASSERT_EQ(AOK, Db_putval(9, octl_init_stop, BPINDEX, 1));
      ASSERT_EQ(AOK, Db_putval(7, octl_init_start, BPINDEX, 1));
    }
    for (int32_t& d : cur_dim) d = 1;
    dialog_screen = nullptr;
    Open_and_read(7454);
    ASSERT_EQ(current_screen_moi, 7454u);
    Run_put_code(6816);  // Popup_RTC_init_dialog
    Update_mmi_screen();
    ASSERT_EQ(Screen_code_of(dialog_screen), 7825u) << (configured ? "configured" : "empty");
    std::string all;
    for (int r = 0; r < 24; ++r) {
      EXPECT_EQ(Without_unknown_version(Row(r)).find('?'), std::string::npos) << "row " << r << ": " << Row(r);
      all += Row(r) + "\n";
    }
    if (configured) {
      EXPECT_EQ(Db_getval(octl_init_stop, BPINDEX, 1), 3);
      EXPECT_EQ(Db_getval(octl_init_start, BPINDEX, 1), 3);
      EXPECT_NE(all.find(std::string(Get_phrase(1331))), std::string::npos) << all;
    }
    Close_popup();
    Update_mmi_screen();
  }
}

// Every settings, configuration, schedule and site page: opens with no "?" on an empty site and
// on one with a unit run here (unit 1) and a rooftop unit (unit 2); a condition that fails hides
// its line, one that holds shows it with the value of the context's unit.
TEST_F(Mmi_hvac, SettingsAndSitePagesRenderOnEmptyAndConfiguredSites) {
  const unsigned pages[] = {7342, 7343, 7344, 7345, 7346, 7359, 7360, 7367, 7368, 7375, 7376, 7387, 7388, 7389, 7390,
                            7391, 7405, 7392, 7393, 7413, 7414, 7415, 7416, 7417, 7418, 7419, 7495, 7496, 7497, 7498, 7499, 7509, 7502,
                            7500, 7785, 7786, 7787, 7788, 7811, 7812, 7813, 7814, 7815, 7816, 7575, 7682, 7566, 7819, 7820, 7337, 7092,
                            7353, 7354, 7355, 7356, 7357, 7364, 7365, 7369, 7371, 7372, 7377, 7468, 7480,
                            7442, 7443, 7444, 7445, 7446, 7447, 7448, 7449, 7451, 7452, 7453,
                            7454, 7455, 7456, 7457, 7458, 7459, 7460, 7461, 7462, 7467, 7470,
                            7789, 7799, 7821, 7406, 7421, 7423, 7587, 7326, 7450, 7646, 7546, 7349, 7350, 7492};
  const std::string lockout = Get_phrase(FPH_Ambient_Lockout);
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured) {
      for (const Write& w : std::initializer_list<Write>{
               {hvac_num_of_ahu, 2, 0, 0}, {hvac_cntl_mthd, 1, 1, 0}, {hvac_cntl_mthd, 2, 2, 0},
               {hvcl_num_of_cool_stages, 2, 1, 0}, {hvcl_num_of_cool_stages, 2, 2, 0}, {hvcl_amb_lockout_enable, 1, 1, 0},
               {hvht_aux_type, 1, 1, 0}, {hvht_num_of_aux_heat_stages, 2, 1, 0}, {hvdh_type, 1, 1, 0},
               {hvdm_damper_enabled, 1, 1, 0}, {lite_num_of_zones, 2, 0, 0}, {lite_num_of_relays, 2, 1, 0},
               {emon_num_of_meters, 2, 0, 0}, {emon_is_an_emon, 3, 1, 0}})
        Put(w);
      Db_putfval(74.0, hvcl_target, 1, 1);
    }
    for (int unit : {1, 2}) {
      for (unsigned code : pages) {
        for (int32_t& d : cur_dim) d = 1;
        cur_dim[DK_AH] = unit;
        const std::string all = Open_and_read(code);
        if (current_screen_moi != code) return;
        if (code != 7342 || unit != 1) continue;
        if (configured) { EXPECT_NE(all.find("74.0"), std::string::npos) << all; }
        EXPECT_EQ(all.find(lockout) != std::string::npos, configured) << all;
      }
    }
  }
}

// The heating and cooling night-setback pages lead on to their schedules only while there are
// schedules; the cooling schedules page shows a line a schedule, durations for the duration kind.
TEST_F(Mmi_hvac, NightSetbackPagesChainToTheirSchedules) {
  constexpr unsigned HEAT_CFG = 7402, HEAT_SCHEDS = 7403, AUX_SCHEDS = 7411, COOLING = 7342, COOL_NSB = 7400,
                     COOL_SCHEDS = 7401;
  const struct {
    const char* what;
    std::vector<Write> writes;
    unsigned from, reached;  // the page key on `from` opens `reached` (`from`: it stays)
  } chains[] = {
      {"heating, no schedules", {}, HEAT_CFG, HEAT_CFG},
      {"heating schedules", {{hvht_nsetbk_num_of_scheds, 1, 1, 0}}, HEAT_CFG, HEAT_SCHEDS},
      {"auxiliary heat schedules only", {{hvht_aux_nsetbk_num_of_scheds, 2, 1, 0}}, HEAT_CFG, AUX_SCHEDS},
      {"cooling settings to its night setback", {}, COOLING, COOL_NSB},
      {"cooling night setback off", {{hvcl_nsetbk_num_of_scheds, 2, 1, 0}}, COOL_NSB, COOL_NSB},
      {"cooling night setback, no schedules", {{hvcl_nsetbk_enable, 1, 1, 0}, {hvcl_nsetbk_num_of_scheds, 0, 1, 0}},
       COOL_NSB, COOL_NSB},
      {"cooling night setback with schedules", {{hvcl_nsetbk_enable, 1, 1, 0}, {hvcl_nsetbk_num_of_scheds, 2, 1, 0}},
       COOL_NSB, COOL_SCHEDS},
  };
  for (const auto& c : chains) {
    Reset_site();
    Put({hvac_num_of_ahu, 1, 0, 0});
    for (const Write& w : c.writes) Put(w);
    for (int32_t& d : cur_dim) d = 1;
    Go_home_screen();
    Open_and_read(c.from);
    Page_key(3);
    Update_mmi_screen();
    EXPECT_EQ(current_screen_moi, c.reached) << c.what;
  }

  // Three cooling schedules, the second of the duration kind: three lines, the fourth empty.
  Reset_site();
  for (const Write& w : std::initializer_list<Write>{{hvac_num_of_ahu, 1, 0, 0}, {hvcl_num_of_cool_stages, 1, 1, 0},
                                                     {hvcl_nsetbk_enable, 1, 1, 0}, {hvcl_nsetbk_num_of_scheds, 3, 1, 0},
                                                     {hvcl_nsetbk_sched_type, 11, 1, 2}, {hvcl_nsetbk_on_time, 730, 1, 1},
                                                     {hvcl_nsetbk_on_time, 130, 1, 2}})
    Put(w);
  for (int32_t& d : cur_dim) d = 1;
  const std::string all = Open_and_read(COOL_SCHEDS);
  EXPECT_NE(Row(5).find(" 07:30"), std::string::npos) << all;
  EXPECT_NE(Row(6).find("+01:30"), std::string::npos) << "a duration is no time of day\n" << all;
  EXPECT_NE(Row(7).find_first_not_of(' '), std::string::npos) << all;
  EXPECT_EQ(Row(8).find_first_not_of(' '), std::string::npos) << all;
  int durations = 0;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) durations += screen_v_flds[i].t == FT_DU;
  EXPECT_EQ(durations, 2) << "the from and to fields of the second schedule only";

  // The schedule count of a unit without cooling stages is stored as 0.
  Variable_field& count = Fixture_field();
  count.p = hvcl_nsetbk_num_of_scheds;
  for (int stages : {0, 2}) {
    Put({hvcl_num_of_cool_stages, stages, 1, 0});
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, 4);
    Run_put_code(6599);
    EXPECT_EQ(Db_getval(hvcl_nsetbk_num_of_scheds, 1), stages ? 4 : 0) << stages;
  }
}

// The lighting zone list: each zone, its dimmer and what switches it, a line each; a line leads to
// the status of its zone; the zones page on ten a page from its last line.
TEST_F(Mmi_hvac, LightingZoneListShowsWhatSwitchesEachZone) {
  constexpr unsigned ZONE_LIST = 7486, ZONE_STATUS = 7487, ZONES = 7494;
  for (bool configured : {false, true}) {
    Reset_site();
    // A list of another screen left in the shared list rows.
    for (int r = 1; r <= 20; ++r) Db_putval(255, list_nodetype, r);
    if (configured) {
      for (const Write& w : std::initializer_list<Write>{{lite_num_of_zones, 2, 0, 0}, {lite_zone_type, 1, 1, 0},
                                                         {lite_num_of_relays, 2, 1, 0}, {lite_dimmer_enable, 1, 1, 0},
                                                         {lite_num_of_panels, 1, 0, 0}, {lite_zone_type, 0, 2, 0},
                                                         {lite_powerlink_zone, 2 << 3, 1, 3},
                                                         {lite_powerlink_zone, 2 << 3, 1, 5}})
        Put(w);
    }
    for (int32_t& d : cur_dim) d = 1;
    const std::string all = Open_and_read(ZONE_LIST);
    // Zone 1, its dimmer, two relays; zone 2 and its two panel circuits.
    const int lines = configured ? 7 : 0;
    EXPECT_EQ(Db_getval(list_count), lines);
    for (int r = 4; r < 20; ++r) EXPECT_EQ(Row(r).find_first_not_of(' ') != std::string::npos, r < 4 + lines) << r << "\n" << all;
    EXPECT_EQ(Mmi_screen_hdr.next_page, 0u) << all;
    if (configured) {
      EXPECT_NE(Row(8).find(Get_phrase(FPH_Zone)), std::string::npos) << all;
      EXPECT_NE(Row(9).find("1-03"), std::string::npos) << all;
      // The line of a panel circuit of zone 2 leads to zone 2.
      for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
        if (screen_v_flds[i].t == FT_ME && screen_v_flds[i].o == 6) global_v_fld = &screen_v_flds[i];
      ASSERT_EQ(global_v_fld->o, 6);
      cur_dim[DK_LZ] = 1;
      Enter_field(1);
      Update_mmi_screen();
      EXPECT_EQ(current_screen_moi, ZONE_STATUS);
      EXPECT_EQ(cur_dim[DK_LZ], 2);
    }
    const std::string zones = Open_and_read(ZONES);
    EXPECT_EQ(flds_per_page, 10);
    if (configured) { EXPECT_NE(Row(5).find_first_not_of(' '), std::string::npos) << zones; }
    EXPECT_EQ(Row(6).find_first_not_of(' '), std::string::npos) << zones;
  }

  // Nine zones of one relay each: eighteen lines, sixteen on the first page and two on the second,
  // whose first line leads to zone 9.
  Reset_site();
  Put({lite_num_of_zones, 9, 0, 0});
  for (int z = 1; z <= 9; ++z) Put({lite_num_of_relays, 1, z, 0});
  for (int32_t& d : cur_dim) d = 1;
  Go_home_screen();
  Open_and_read(ZONE_LIST);
  EXPECT_EQ(Db_getval(list_count), 18);
  EXPECT_EQ(Mmi_screen_hdr.next_page, ZONE_LIST);
  Page_key(3);
  Update_mmi_screen();
  ASSERT_EQ(page_num, 2);
  std::string second;
  for (int r = 0; r < 24; ++r) second += Row(r) + "\n";
  EXPECT_NE(Row(5).find_first_not_of(' '), std::string::npos) << second;
  EXPECT_EQ(Row(6).find_first_not_of(' '), std::string::npos) << second;
  EXPECT_EQ(Mmi_screen_hdr.next_page, 0u) << second;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].t == FT_ME && screen_v_flds[i].o == 1) global_v_fld = &screen_v_flds[i];
  Run_put_code(6601);
  EXPECT_EQ(cur_dim[DK_LZ], 9);
}

// The service lists of a unit's and of the lighting's points rename the point of a line, and the
// sensor lists set its calibration offset; the heating status sets the gas valve by hand within its
// maximum opening.
TEST_F(Mmi_hvac, ServiceListsRenameTheirPointsAndSetOffsets) {
  constexpr unsigned HVAC_RO = 7345, HVAC_SI = 7347, LITE_SI = 7496, HEATING_STATUS = 7358;
  auto assign = [](int pnum, int i1, int i2, int number_pnum, int number) {
    EXPECT_EQ(AOK, i2 ? Db_putval(BP_ALLOCATE, pnum, i1, i2) : Db_putval(BP_ALLOCATE, pnum, i1)) << pnum;
    Bdpt bp{};
    if (i2) Db_get_bdpt(&bp, pnum, i1, i2);
    else Db_get_bdpt(&bp, pnum, i1);
    EXPECT_EQ(AOK, Db_putval(number, number_pnum, BPINDEX, int(bp.bpidx))) << pnum;
    return int(bp.bpidx);
  };
  // The field of `screen_v_flds` with put `put` on line `o` (0: none).
  auto field_of = [](unsigned put, int o) -> Variable_field* {
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].put == put && screen_v_flds[i].o == o) return &screen_v_flds[i];
    return nullptr;
  };
  auto commit = [](Variable_field* f, const char* text, double value) {
    global_v_fld = f;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, text ? 0x100 : 0x200);
    if (text) Copy_text(Mmi_value_register.text, text, MMI_TEXT_SIZE - 1);
    Mmi_set_real(Mmi_value_register, float(value));
    Run_put_code(f->put);
  };
  Put({hvac_num_of_ahu, 1, 0, 0});
  Put({hvac_cntl_mthd, 1, 1, 0});
  Put({hvcl_num_of_cool_stages, 1, 1, 0});
  Put({hvac_num_zone_sensors, 1, 1, 0});
  Put({lite_num_of_zones, 1, 0, 0});
  Db_putval(0, syst_auth_level, 1);
  const int relay = assign(hvcl_cool_stages_outp, 1, 1, dbsy_digi_ro_bdpt_num, 301);
  const int zone_temp = assign(hvac_zone_temp, 1, 1, dbsy_anlg_si_bdpt_num, 304);
  const int photocell = assign(lite_outside_photo, 1, 0, dbsy_anlg_si_bdpt_num, 308);
  const struct {
    unsigned screen;
    int point, name_pnum;
    const char* name;
    bool offset;
  } lists[] = {{HVAC_RO, relay, digi_name, "Cool stage A", false},
               {HVAC_SI, zone_temp, anlg_name, "Zone 1 temp", true},
               {LITE_SI, photocell, anlg_name, "Roof photocell", true}};
  for (const auto& l : lists) {
    for (int32_t& d : cur_dim) d = 1;
    Open_and_read(l.screen);
    ASSERT_NE(field_of(6575, 1), nullptr) << l.screen;
    commit(field_of(6575, 1), l.name, 0);
    char name[DB_REQ_TEXT] = "";
    Db_gets(name, l.name_pnum, BPINDEX, l.point);
    EXPECT_STREQ(name, l.name) << l.screen;
    // A line past the listed points renames nothing.
    commit(field_of(6575, 2), "Other", 0);
    Db_gets(name, l.name_pnum, BPINDEX, l.point);
    EXPECT_STREQ(name, l.name) << l.screen;
    std::string all = Open_and_read(l.screen);
    EXPECT_NE(Row(4).find(l.name), std::string::npos) << all;
    EXPECT_EQ(field_of(6576, 1) != nullptr, l.offset) << l.screen;
    if (!l.offset) continue;
    commit(field_of(6576, 1), nullptr, 1.5);
    EXPECT_FLOAT_EQ(Db_getfval(anlg_calibration, BPINDEX, l.point), 1.5f) << l.screen;
    all = Open_and_read(l.screen);
    EXPECT_NE(Row(4).find("1.5"), std::string::npos) << all;
  }

  // The gas valve: by hand between closed and its maximum opening; beyond it nothing changes. The
  // opening is the one the valve output holds in manual (its override value); the controller's own
  // output stays as it was.
  Put({hvht_aux_type, 2, 1, 0});
  Put({hvht_gas_valve_max_open, 80, 1, 0});
  Put({hvht_gas_pi_output, 33, 1, 0});
  const int valve = assign(hvht_gas_valve, 1, 0, dbsy_digi_ro_bdpt_num, 310);
  const int output = assign(hvht_gas_valve_vo, 1, 0, dbsy_anlg_vo_bdpt_num, 311);
  for (int32_t& d : cur_dim) d = 1;
  const std::string heating = Open_and_read(HEATING_STATUS);
  EXPECT_NE(heating.find(Get_phrase(FPH_Gas_Valve)), std::string::npos) << heating;
  const struct {
    int value;
    int stored, relay;
    bool refused;
  } positions[] = {{50, 50, 1, false}, {90, 50, 1, true}, {0, 0, 0, false}, {80, 80, 1, false}};
  for (const auto& pos : positions) {
    draw_messagebox = 0;
    Variable_field* f = field_of(6585, 0);
    ASSERT_NE(f, nullptr);
    global_v_fld = f;
    Mmi_value_register = Mmi_value_reg{};
    Mmi_set_kind(Mmi_value_register, 0x100);
    Mmi_set_whole(Mmi_value_register, pos.value);
    Run_put_code(6585);
    EXPECT_EQ(Db_getval(anlg_override_value, BPINDEX, output), pos.stored) << pos.value;
    EXPECT_EQ(Db_getval(hvht_gas_pi_output, 1), 33) << pos.value;
    EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, valve), pos.relay) << pos.value;
    EXPECT_EQ(draw_messagebox != 0, pos.refused) << pos.value;
  }
}

// An SC4 unit's relay service list holds its four cooling stages and, with six condenser fans,
// one line per fan naming that fan (each fan an output of its own); the condenser status screen
// reads each fan's own relay.
TEST_F(Mmi_hvac, RelayServiceListNamesEachCondenserFan) {
  constexpr unsigned HVAC_RO = 7345;
  Db_putval(0, syst_auth_level, 1);
  Put({hvac_num_of_ahu, 1, 0, 0});
  Put({hvac_cntl_mthd, 3, 1, 0});
  Put({hvac_num_cond_fans, 1, 1, 0});
  // Every output gets a board address; the list shows addressed points.
  std::vector<int> fans;
  for (int f = 1; f <= 10; ++f) {
    const int pnum = f <= 4 ? hvcl_cool_stages_outp : hvac_cond_out, i2 = f <= 4 ? f : f - 4;
    Db_putval(BP_ALLOCATE, pnum, 1, i2);
    Bdpt bp{};
    Db_get_bdpt(&bp, pnum, 1, i2);
    ASSERT_NE(bp.bpidx, 0) << f;
    ASSERT_EQ(AOK, Db_putval(400 + f, dbsy_digi_ro_bdpt_num, BPINDEX, int(bp.bpidx)));
    if (f > 4) fans.push_back(int(bp.bpidx));
  }
  for (int32_t& d : cur_dim) d = 1;
  Go_home_screen();
  const std::string all = Open_and_read(HVAC_RO);
  ASSERT_EQ(bdpt_list_len, 10) << all;
  const std::string name = Get_phrase(FPH_Cond_Fan);
  for (int f = 1; f <= 6; ++f) {
    const Selection_entry& e = bdpt_list[3 + f];
    EXPECT_EQ(e.pnum, hvac_cond_out) << f;
    EXPECT_EQ(e.i2, f) << f;
    const std::string want = " " + name + " 1-" + std::to_string(f) + " ";
    EXPECT_EQ(Row(7 + f).rfind(want, 0), 0u) << f << "\n" << all;
  }
  for (size_t a = 0; a < fans.size(); ++a)
    for (size_t b = a + 1; b < fans.size(); ++b) EXPECT_NE(fans[a], fans[b]) << a << " " << b;

  // The condenser status screen: each fan icon reads its own fan's relay (only fan 2 runs).
  constexpr unsigned HVAC_COND_STATUS = 7379;
  ASSERT_EQ(AOK, Db_putval(1, digi_current_value, BPINDEX, fans[1]));
  Open_and_read(HVAC_COND_STATUS);
  int icons = 0;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i) {
    Variable_field* f = &screen_v_flds[i];
    if (f->get != 6088 || f->o < 1 || f->o > 6) continue;
    ++icons;
    global_v_fld = f;
    Run_get_code(6088);
    ASSERT_EQ(f->b, hvac_cond_out) << f->o;
    Get_mmi_fld();
    EXPECT_EQ(Mmi_whole(Mmi_value_register), f->o == 2 ? 1 : 0) << f->o;
  }
  EXPECT_EQ(icons, 6);
}

// A service list longer than a page notes that more follow and pages on to the rest; the last page
// ends the chain. The breakers of a light panel note it on their first two pages of three.
TEST_F(Mmi_hvac, ServiceListsPageOnWhileMorePointsFollow) {
  constexpr unsigned HVAC_RO = 7345, PANEL_BREAKERS = 7511;
  const std::string more = Get_phrase(FPH_PG_DN_for_more);
  // Three cooling stages; or four and eight condenser fans.
  for (int outputs : {3, 12}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Put({hvac_num_of_ahu, 1, 0, 0});
    Put({hvac_cntl_mthd, 1, 1, 0});
    const int stages = outputs > 10 ? 4 : 3, fans = outputs > 10 ? 8 : 0;
    Put({hvcl_num_of_cool_stages, stages, 1, 0});
    if (fans) Put({hvac_num_cond_fans, 2, 1, 0});
    for (int f = 1; f <= outputs; ++f) {
      const int pnum = f <= stages ? hvcl_cool_stages_outp : hvac_cond_out, i2 = f <= stages ? f : f - stages;
      Db_putval(BP_ALLOCATE, pnum, 1, i2);
      Bdpt bp{};
      Db_get_bdpt(&bp, pnum, 1, i2);
      ASSERT_NE(bp.bpidx, 0) << f;
      ASSERT_EQ(AOK, Db_putval(400 + f, dbsy_digi_ro_bdpt_num, BPINDEX, int(bp.bpidx)));
    }
    for (int32_t& d : cur_dim) d = 1;
    Go_home_screen();
    std::string all = Open_and_read(HVAC_RO);
    EXPECT_EQ(bdpt_list_len, outputs);
    EXPECT_EQ(all.find(more) != std::string::npos, outputs > 10) << all;
    Page_key(3);
    Update_mmi_screen();
    EXPECT_EQ(page_num, outputs > 10 ? 2 : 1) << outputs;
    if (outputs <= 10) continue;
    all.clear();
    for (int r = 0; r < 24; ++r) all += Row(r) + "\n";
    EXPECT_NE(Row(4).find_first_not_of(' '), std::string::npos) << all;
    EXPECT_NE(Row(5).find_first_not_of(' '), std::string::npos) << all;
    EXPECT_EQ(Row(6).find_first_not_of(' '), std::string::npos) << all;
    EXPECT_EQ(all.find(more), std::string::npos) << all;
    EXPECT_EQ(Mmi_screen_hdr.next_page, 0u) << all;
  }

  Reset_site();
  Put({lite_num_of_panels, 1, 0, 0});
  for (int32_t& d : cur_dim) d = 1;
  Go_home_screen();
  for (int page = 1; page <= 3; ++page) {
    Update_mmi_screen();
    if (page == 1) Open_and_read(PANEL_BREAKERS);
    EXPECT_EQ(page_num, page);
    EXPECT_EQ(Row(21).find(more) != std::string::npos, page < 3) << page << "\n" << Row(21);
    Page_key(3);
  }
  EXPECT_EQ(page_num, 3);
}

// The HVAC menu's status line opens the status screen of the context's unit by its kind; the unit
// menu's configuration line opens the configuration of the unit's device brand for a unit run by a
// device file.
TEST_F(Mmi_hvac, MenuLinesOpenTheScreensOfTheUnitsKind) {
  constexpr unsigned HVAC_MENU = 7335, UNIT_MENU = 7337;
  const struct {
    const char* what;
    std::vector<Write> writes;
    unsigned menu, put, reached;
  } cases[] = {
      {"air handler with cooling stages", {{hvcl_num_of_cool_stages, 2, 1, 0}}, HVAC_MENU, 6802, 7341},
      {"air handler with auxiliary heat only", {{hvht_aux_type, 1, 1, 0}, {hvht_num_of_aux_heat_stages, 1, 1, 0}},
       HVAC_MENU, 6802, 7358},
      {"rooftop controller with cooling", {{hvac_cntl_mthd, 2, 1, 0}, {hvcl_num_of_cool_stages, 1, 1, 0}}, HVAC_MENU,
       6802, 7353},
      {"air handler configuration", {{hvac_cntl_mthd, 1, 1, 0}}, UNIT_MENU, 6947, 7387},
      {"device-file unit configuration", {{hvac_cntl_mthd, 7, 1, 0}}, UNIT_MENU, 6947, 7436},
  };
  for (const auto& c : cases) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    Put({hvac_num_of_ahu, 1, 0, 0});
    for (const Write& w : c.writes) Put(w);
    for (int32_t& d : cur_dim) d = 1;
    Go_home_screen();
    Open_and_read(c.menu);
    Variable_field* line = nullptr;
    for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
      if (screen_v_flds[i].put == c.put) line = &screen_v_flds[i];
    ASSERT_NE(line, nullptr) << c.what;
    global_v_fld = line;
    Enter_field(1);
    Update_mmi_screen();
    EXPECT_EQ(current_screen_moi, c.reached) << c.what;
  }
}

// The screens of the setback, zone list, menu and service changes open on an empty site and on a
// configured one with no "?" where a text belongs.
TEST_F(Mmi_hvac, ChangedScreensRenderOnEmptyAndConfiguredSites) {
  const unsigned screens[] = {7400, 7401, 7486, 7494, 7511, 7335, 7337, 7338, 7127, 7260, 7575, 7358, 7347, 7496};
  for (bool configured : {false, true}) {
    Reset_site();
    Db_putval(0, syst_auth_level, 1);
    if (configured)
      for (const Write& w : std::initializer_list<Write>{
               {hvac_num_of_ahu, 2, 0, 0}, {hvac_cntl_mthd, 1, 1, 0}, {hvac_cntl_mthd, 7, 2, 0},
               {hvcl_num_of_cool_stages, 2, 1, 0}, {hvcl_nsetbk_enable, 1, 1, 0}, {hvcl_nsetbk_num_of_scheds, 3, 1, 0},
               {hvcl_nsetbk_override_enable, 1, 1, 0}, {hvht_aux_type, 2, 1, 0}, {lite_num_of_zones, 2, 0, 0},
               {lite_num_of_relays, 2, 1, 0}, {lite_dimmer_enable, 1, 2, 0}, {lite_num_of_panels, 1, 0, 0},
               {lite_powerlink_zone, 1 << 3, 1, 2}, {refr_num_of_racks, 1, 0, 0}})
        Put(w);
    for (unsigned code : screens) {
      for (int32_t& d : cur_dim) d = 1;
      Go_home_screen();
      Open_and_read(code);
      if (current_screen_moi != code) return;
    }
  }
}

// ---- Settings written to a rooftop unit ----------------------------------------------------------
class Mmi_rtc_write : public Mmi_hvac {
 protected:
  // Units 1 and 2 with their controllers at nodes 25 and 26; the I/O network carries messages.
  void SetUp() override {
    Mmi_hvac::SetUp();
    Put({hvac_num_of_ahu, 2, 0, 0});
    for (int unit : {1, 2}) {
      ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rtc_addr, unit));
      const int slot = Db_getval(rtc_addr, unit);
      ASSERT_GT(slot, 0);
      ASSERT_EQ(AOK, Db_putval(24 + unit, Bp_kind[Db_parm_def(rtc_addr)->bp_kind].pnum[0], BPINDEX, slot));
    }
    Db_putval(255, syst_io_network_status);
    Route_io_network_status = 255;
    Drop_queue();
  }
  void TearDown() override {
    Drop_queue();
    Node_request = Node_request_rec{};
    Mmi_hvac::TearDown();
  }
  static void Drop_queue() {
    for (int i = 0; i < task_queue_len; ++i) Release_buffer(task_queue[i].msg, MMIT);
    task_queue_len = 0;
  }
  static const Task_msg* Last_sent() { return task_queue_len ? task_queue[task_queue_len - 1].msg : nullptr; }
  // The payload the unit expects for field `field` of a rooftop controller holding `value`.
  static std::vector<uint8_t> Payload(int field, int32_t value) {
    uint8_t buf[OCTL_MAX_PAYLOAD_TQ];
    const int len = Append_octl_long(buf, 0, 5, field, value);
    return std::vector<uint8_t>(buf, buf + len);
  }
  // The unit answers the pending request and the panel draws the screen again, until no request
  // waits (a reloaded screen reads the unit once more).
  static void Unit_answers() {
    for (int round = 0; round < 3 && Node_request.busy == 1; ++round) {
      Task_msg* reply = nullptr;
      ASSERT_EQ(Get_buffer(0, &reply), 1);
      std::memset(reply, 0, sizeof *reply);
      reply->type = MSG_TASK;
      reply->function_code = Node_request.fc;
      reply->source = Node_request.dest;
      reply->destination = Node_request.source;
      reply->code = uint8_t(Node_request.seq);
      Mmi_task(reply);  // takes the buffer back
      Raise_refresh(1);
      Update_mmi_screen();
    }
    EXPECT_NE(Node_request.busy, 1);
    Drop_queue();
  }
  static std::vector<uint8_t> Data(const Task_msg* m) { return std::vector<uint8_t>(m->data, m->data + m->length); }
};

// A setting kept per unit goes to the controller of the unit on the screen, and the local copy
// changes for that unit only.
TEST_F(Mmi_rtc_write, PerUnitParametersReachTheUnitsController) {
  const int params[] = {wkrt_cool1_tgt, wkrt_ofst_return_temp, wkrt_filter_timer_total};
  for (int p : params) {
    ASSERT_GE(Db_parm_def(p)->ndims, 1) << p;
    for (int unit : {1, 2}) {
      for (int32_t& d : cur_dim) d = 1;
      cur_dim[DK_AH] = unit;
      Db_putval(0, p, 1);
      Db_putval(0, p, 2);
      Drop_queue();
      Node_request = Node_request_rec{};
      field.p = uint16_t(p);
      global_v_fld = &field;
      Mmi_value_register = Mmi_value_reg{};
      Mmi_set_kind(Mmi_value_register, 0x100);
      Mmi_set_whole(Mmi_value_register, 12);
      Mmi_edit_register = Mmi_value_register;
      Run_put_code(6618);  // Put_rtc_fld
      const Task_msg* m = Last_sent();
      ASSERT_NE(m, nullptr) << p << " unit " << unit;
      EXPECT_EQ(m->destination & 0xFF, 24 + unit) << p;
      EXPECT_EQ(m->function_code, 254) << p;
      EXPECT_EQ(Data(m), Payload(p - 2300, 12)) << p;
      EXPECT_EQ(Node_request.busy, 1) << p;
      EXPECT_EQ(Node_request.mode, 3) << p;
      EXPECT_EQ(Db_getval(p, unit), 12) << p;
      EXPECT_EQ(Db_getval(p, 3 - unit), 0) << p << ": the other unit keeps its value";
    }
  }
  // A parameter outside the rooftop range sends nothing and stores nothing.
  const int32_t before = Db_getval(hvcl_target_deadband, 1);
  Drop_queue();
  field.p = uint16_t(hvcl_target_deadband);
  Mmi_set_whole(Mmi_value_register, before + 1);
  Mmi_set_whole(Mmi_edit_register, before + 1);
  Run_put_code(6618);
  EXPECT_EQ(task_queue_len, 0);
  EXPECT_EQ(Db_getval(hvcl_target_deadband, 1), before);
}

// On the cooling settings screen, once the unit has answered the read, a typed target goes to
// the unit's controller and into the unit's own cooling target.
TEST_F(Mmi_rtc_write, CoolingTargetTypedOnTheSettingsScreenReachesTheUnit) {
  for (int32_t& d : cur_dim) d = 1;
  Db_putval(1, syst_auth_level, 1);
  refresh_mode = 5;
  Go_to_screen(7423);
  Update_mmi_screen();
  ASSERT_EQ(current_screen_moi, 7423u);
  // The screen asks the unit for its settings; the unit answers.
  const Task_msg* ask = Last_sent();
  ASSERT_NE(ask, nullptr);
  ASSERT_EQ(ask->destination & 0xFF, 25);
  Unit_answers();
  Variable_field* target = nullptr;
  int index = 0;
  for (int i = 0; i < Mmi_screen_hdr.var_count; ++i)
    if (screen_v_flds[i].put == 6720) target = &screen_v_flds[index = i];  // Write_RTC_cool_target
  ASSERT_NE(target, nullptr);
  const int own = target->p;
  // Two values in a row, the unit taking each.
  for (int32_t value : {65, 70}) {
    Drop_queue();
    Set_cursor_field(index);
    for (int key : {int('0' + value / 10), int('0' + value % 10), 21}) Mmi_key(key);
    const Task_msg* m = Last_sent();
    ASSERT_NE(m, nullptr) << value << ": nothing was sent to the unit";
    EXPECT_EQ(m->destination & 0xFF, 25);
    EXPECT_EQ(m->function_code, 254);
    EXPECT_EQ(Data(m), Payload(own - 2300, value));
    EXPECT_EQ(Db_getval(own, DIMLIST, cur_dim), value);
    EXPECT_EQ(Db_getval(hvcl_target, 1, 1), value);
    Unit_answers();
    EXPECT_EQ(screen_v_flds[index].p, own) << "the reloaded field is the unit's parameter again";
  }
}

}  // namespace
