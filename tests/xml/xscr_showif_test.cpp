// Show-if tests of the configuration screens, table-driven: each test under the configurations that
// flip it, read through the line's selection context; a value that cannot be read hides the row.
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "xml/screens/XSCR-IDS.h"
#include "xtree_golden.h"

namespace {
class XscrShowIf : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Load_phrases();
    ctx[DK_SG] = 1;
    ctx[DK_CT] = 1;
    // The configurations are written as they stand: the write actions that would bring dependent
    // settings along are out of the way.
    std::memcpy(saved, Db_write_actions, sizeof saved);
    std::memset(Db_write_actions, 0, sizeof Db_write_actions);
  }
  void TearDown() override {
    std::memcpy(Db_write_actions, saved, sizeof saved);
    XmlDbTest::TearDown();
  }
  Dimlist ctx{};
  Write_action saved[DB_WRITE_ACTION_COUNT];
};

struct Put {
  int pnum;
  int32_t value;
};
struct Case {
  unsigned code;
  std::vector<Put> puts;  // on circuit 1 of suction group 1 (other parameters: at no index)
  int over;
  bool shown;
};

// The parameters the circuit tests read, cleared before each case.
constexpr int circuit_parms[] = {
    rfct_type, rfct_temp_cntl_enabl, rf16_type, rf16_valve_type, rf16_temp_cntl_mthd, rf16_antisw_cntl,
    rfct_num_of_sensors_per_circ, rfct_fixture_type_num, rfct_box_door_enable, rfct_defr_type, rfct_defr_term_type,
    rfct_min_defr_enable, rfct_antisweat_enable, rfct_antisweat_digi_anlg, rfct_fan_control_enable,
    rfct_defr_fans_on_during_def, rfct_defr_stop_fan_ontemp, rfct_defr_fan_delay_cntl, rfct_defr_strt_fan_ontime,
    rfct_defr_num_per_day, rfct_dual_temp_enable, rfct_shut_num_of_scheds, rfct_mlc_include_circuit,
    rfct_leak_monitor, rfct_leak_zone_monitor, rfct_leak_shutdown, rfct_leak_horn_enable, rfct_leak_strobe_enable,
    rfct_term_input_each_case, rfct_monitor_door_position, rfct_dewpoint_method, rfct_defr_skip_enable,
    rfct_defr_skip_override};

TEST_F(XscrShowIf, CircuitTestsFollowTheirSettings) {
  const std::vector<Case> cases = {
      {SI_Ct_temp_cntl_set, {}, 0, false},
      {SI_Ct_temp_cntl_set, {{rfct_temp_cntl_enabl, 1}}, 0, true},
      {SI_Ct_sensor_choice_on, {{rfct_temp_cntl_enabl, 1}, {rfct_num_of_sensors_per_circ, 1}}, 0, false},
      {SI_Ct_sensor_choice_on, {{rfct_temp_cntl_enabl, 1}, {rfct_num_of_sensors_per_circ, 2}}, 0, true},
      {SI_Ct_fixture_type_none, {{rfct_fixture_type_num, 1}}, 0, false},
      {SI_Ct_fixture_type_none, {}, 0, true},
      {SI_Ct_door_shutdown_on, {{rfct_box_door_enable, 1}}, 0, true},
      {SI_Ct_door_shutdown_on, {{rfct_box_door_enable, 1}, {rfct_fixture_type_num, 2}}, 0, false},
      // The target line: own parameters, or the rf16_ ones for a circuit of another type.
      {SI_Ct_target_line_on, {{rfct_temp_cntl_enabl, 1}}, 0, true},
      {SI_Ct_target_line_on, {}, 0, false},
      {SI_Ct_target_line_on, {{rfct_type, 1}, {rf16_type, 1}, {rf16_valve_type, 2}}, 0, true},
      {SI_Ct_target_line_on, {{rfct_type, 1}, {rf16_type, 0}, {rf16_valve_type, 2}}, 0, false},
      {SI_Ct_target_line_on, {{rfct_type, 1}, {rf16_temp_cntl_mthd, 2}, {rf16_valve_type, 1}}, 0, true},
      {SI_Ct_target_line_on, {{rfct_type, 1}, {rf16_temp_cntl_mthd, 2}, {rf16_valve_type, 2}}, 0, false},
      {SI_Ct_target_line_on, {{rfct_type, 1}, {rf16_valve_type, 0}}, 0, true},
      {SI_Ct_target_line_on, {{rfct_type, 1}, {rf16_temp_cntl_mthd, 1}, {rf16_valve_type, 1}}, 0, true},
      {SI_Ct_range_line_on, {{rfct_temp_cntl_enabl, 1}}, 0, true},
      {SI_Ct_range_line_on, {{rfct_temp_cntl_enabl, 2}}, 0, false},
      {SI_Ct_circuit_relay_line_on, {{rfct_defr_type, 1}}, 0, true},
      {SI_Ct_circuit_relay_line_on, {{rfct_defr_type, 1}, {rfct_temp_cntl_enabl, 1}}, 0, false},
      // Defrost: a circuit that does not defrost shows none of the defrost rows.
      {SI_Ct_defr_type_set, {{rfct_defr_term_type, 0}}, 0, false},
      {SI_Ct_term_temp_line_on, {{rfct_defr_term_type, 0}, {rfct_num_of_sensors_per_circ, 2}}, 0, false},
      {SI_Ct_term_on_temp, {}, 0, false},
      {SI_Ct_fan_defr_on, {{rfct_fan_control_enable, 1}}, 0, false},
      {SI_Ct_defr_stats_on, {}, 0, false},
      {SI_Ct_defr_type_set, {{rfct_defr_type, 1}}, 0, true},
      {SI_Ct_term_temp_line_on, {{rfct_defr_type, 1}, {rfct_defr_term_type, 1}}, 0, true},
      {SI_Ct_term_temp_line_on, {{rfct_defr_type, 1}, {rfct_defr_term_type, 2}}, 0, false},
      {SI_Ct_term_on_digital, {{rfct_defr_type, 1}, {rfct_defr_term_type, 2}}, 0, true},
      {SI_Ct_term_on_hot_gas_return, {{rfct_defr_type, 1}, {rfct_defr_term_type, 4}}, 0, true},
      {SI_Ct_term_on_hot_gas_return, {{rfct_defr_type, 1}, {rfct_defr_term_type, 2}}, 0, false},
      {SI_Ct_term_temp_or_return, {{rfct_defr_type, 1}, {rfct_defr_term_type, 4}}, 0, true},
      {SI_Ct_term_temp_or_return, {{rfct_defr_type, 1}, {rfct_defr_term_type, 3}}, 0, false},
      // One sensor per circuit hides the per-case termination rows for every termination type.
      {SI_Ct_term_relay_each_on, {{rfct_defr_type, 1}, {rfct_defr_term_type, 1}, {rfct_num_of_sensors_per_circ, 1}}, 0, false},
      {SI_Ct_term_relay_each_on, {{rfct_defr_type, 1}, {rfct_defr_term_type, 1}, {rfct_num_of_sensors_per_circ, 2}}, 0, true},
      {SI_Ct_term_relay_each_on, {{rfct_defr_type, 1}, {rfct_defr_term_type, 4}, {rfct_num_of_sensors_per_circ, 2}}, 0, false},
      {SI_Ct_term_input_each_on, {{rfct_defr_type, 1}, {rfct_defr_term_type, 2}, {rfct_num_of_sensors_per_circ, 2}}, 0, true},
      {SI_Ct_term_input_each_on, {{rfct_defr_type, 1}, {rfct_defr_term_type, 2}, {rfct_num_of_sensors_per_circ, 1}}, 0, false},
      {SI_Ct_term_method_line_on, {{rfct_defr_type, 1}, {rfct_defr_term_type, 1}, {rfct_num_of_sensors_per_circ, 2}}, 0, true},
      {SI_Ct_term_method_line_on, {{rfct_defr_type, 1}, {rfct_defr_term_type, 0}, {rfct_num_of_sensors_per_circ, 2}}, 0, false},
      {SI_Ct_term_method_line_on,
       {{rfct_defr_type, 1}, {rfct_defr_term_type, 0}, {rfct_num_of_sensors_per_circ, 2}, {rfct_term_input_each_case, 1}}, 0, true},
      {SI_Ct_defr_stats_on, {{rfct_defr_type, 1}}, 0, true},
      {SI_Ct_defr_stats_on, {{rfct_defr_type, 2}}, 0, false},
      {SI_Ct_min_defr_time_on, {{rfct_defr_type, 1}, {rfct_min_defr_enable, 1}}, 0, true},
      {SI_Ct_min_defr_time_on, {{rfct_defr_type, 2}, {rfct_min_defr_enable, 1}}, 0, false},
      {SI_Ct_defr_type_is_1, {{rfct_defr_type, 1}}, 0, true},
      {SI_Ct_defr_type_is_1, {{rfct_defr_type, 2}}, 0, false},
      {SI_Ct_eepr_defrost_on, {{rfct_defr_type, 1}, {rfct_temp_cntl_enabl, 2}}, 0, true},
      {SI_Ct_eepr_defrost_on, {{rfct_defr_type, 1}, {rfct_temp_cntl_enabl, 1}}, 0, false},
      {SI_Ct_runtime_stats_on, {{rfct_temp_cntl_enabl, 1}}, 0, true},
      {SI_Ct_runtime_stats_on, {{rfct_temp_cntl_enabl, 2}}, 0, false},
      {SI_Ct_eepr_stats_on, {{rfct_temp_cntl_enabl, 2}}, 0, true},
      {SI_Ct_eepr_stats_on, {{rfct_temp_cntl_enabl, 1}}, 0, false},
      // The fan chain during defrost.
      {SI_Ct_fan_control_line_on, {{rfct_box_door_enable, 1}}, 0, true},
      {SI_Ct_fan_control_line_on, {}, 0, false},
      {SI_Ct_fans_on_in_defr, {{rfct_defr_type, 1}, {rfct_fan_control_enable, 1}, {rfct_defr_fans_on_during_def, 1}}, 0, true},
      {SI_Ct_fans_on_in_defr, {{rfct_defr_type, 1}, {rfct_defr_fans_on_during_def, 1}}, 0, false},
      {SI_Ct_fans_off_in_defr, {{rfct_defr_type, 1}, {rfct_fan_control_enable, 1}}, 0, true},
      {SI_Ct_fan_delay_line_on, {{rfct_defr_type, 1}, {rfct_fan_control_enable, 1}}, 0, true},
      {SI_Ct_fan_delay_line_on, {{rfct_defr_type, 1}, {rfct_fan_control_enable, 1}, {rfct_defr_fans_on_during_def, 1}}, 0, false},
      {SI_Ct_fan_stop_temp_on,
       {{rfct_defr_type, 1}, {rfct_fan_control_enable, 1}, {rfct_defr_fans_on_during_def, 1}, {rfct_defr_stop_fan_ontemp, 1}}, 0, true},
      {SI_Ct_fan_delay_line_on,
       {{rfct_defr_type, 1}, {rfct_fan_control_enable, 1}, {rfct_defr_fans_on_during_def, 1}, {rfct_defr_stop_fan_ontemp, 1}}, 0, true},
      {SI_Ct_fan_delay_time_on,
       {{rfct_defr_type, 1}, {rfct_fan_control_enable, 1}, {rfct_defr_fan_delay_cntl, 1}, {rfct_defr_strt_fan_ontime, 1}}, 0, true},
      {SI_Ct_fan_start_temp_on,
       {{rfct_defr_type, 1}, {rfct_fan_control_enable, 1}, {rfct_defr_fan_delay_cntl, 1}, {rfct_defr_strt_fan_ontime, 1}}, 0, false},
      {SI_Ct_fan_start_temp_on, {{rfct_defr_type, 1}, {rfct_fan_control_enable, 1}, {rfct_defr_fan_delay_cntl, 1}}, 0, true},
      // Rows of counted items: shown for the items configured.
      {SI_Ct_defrosts_per_day_cover_row, {{rfct_defr_type, 1}, {rfct_defr_num_per_day, 4}}, 4, true},
      {SI_Ct_defrosts_per_day_cover_row, {{rfct_defr_type, 1}, {rfct_defr_num_per_day, 4}}, 5, false},
      {SI_Ct_defrosts_per_day_cover_row, {{rfct_defr_num_per_day, 4}}, 1, false},
      {SI_Ct_shut_scheds_cover_row, {{rfct_shut_num_of_scheds, 2}}, 2, true},
      {SI_Ct_shut_scheds_cover_row, {{rfct_shut_num_of_scheds, 2}}, 3, false},
      // Antisweat: the rf16_ setting for a circuit of another type.
      {SI_Ct_antisweat_on, {{rfct_antisweat_enable, 1}}, 0, true},
      {SI_Ct_antisweat_on, {{rfct_type, 1}, {rfct_antisweat_enable, 1}}, 0, false},
      {SI_Ct_antisweat_on, {{rfct_type, 1}, {rf16_antisw_cntl, 1}}, 0, true},
      {SI_Ct_antisweat_analog_on, {{rfct_antisweat_enable, 1}, {rfct_antisweat_digi_anlg, 1}}, 0, true},
      {SI_Ct_antisweat_digital_on, {{rfct_antisweat_enable, 1}, {rfct_antisweat_digi_anlg, 1}}, 0, false},
      {SI_Ct_antisweat_digital_on, {{rfct_antisweat_enable, 1}}, 0, true},
      {SI_Ct_dual_temp_set, {{rfct_dual_temp_enable, 1}}, 0, true},
      {SI_Ct_dual_temp_set, {}, 0, false},
      {SI_Ct_mlc_target_on, {{rfct_mlc_include_circuit, 1}}, 0, true},
      {SI_Ct_mlc_target_on, {{rfct_mlc_include_circuit, 1}, {rfct_temp_cntl_enabl, 1}}, 0, false},
      {SI_Ct_mlc_sensor_choice_on, {{rfct_mlc_include_circuit, 1}, {rfct_num_of_sensors_per_circ, 2}}, 0, true},
      {SI_Ct_has_sensors, {{rfct_num_of_sensors_per_circ, 1}}, 0, true},
      {SI_Ct_has_sensors, {}, 0, false},
      {SI_Ct_door_monitor_set, {{rfct_monitor_door_position, 1}}, 0, true},
      {SI_Ct_defr_skip_enable_set, {{rfct_defr_skip_enable, 1}}, 0, true},
      {SI_Ct_defr_skip_override_set, {{rfct_defr_skip_override, 1}}, 0, true},
      {SI_Ct_defr_skip_override_set, {}, 0, false},
      // Leak monitoring: no detector in the context does not require the zone monitor.
      {SI_Ct_leak_line_on, {{rfct_leak_monitor, 1}}, 0, true},
      {SI_Ct_leak_line_on, {}, 0, false},
      {SI_Ct_leak_shutdown_on, {{rfct_leak_monitor, 1}, {rfct_leak_shutdown, 1}}, 0, true},
      {SI_Ct_leak_horn_on, {{rfct_leak_monitor, 1}}, 0, false},
      {SI_Ct_leak_strobe_on, {{rfct_leak_monitor, 1}, {rfct_leak_strobe_enable, 1}}, 0, true},
      {SI_Ct_sensor_choice_on, {}, 0, false},
      {SI_Ct_dewpoint_from_humidity, {{rfct_dewpoint_method, 1}}, 1, true},
      {SI_Ct_dewpoint_from_humidity, {{rfct_dewpoint_method, 2}}, 1, false},
      {SI_Ct_dewpoint_from_sensor, {{rfct_dewpoint_method, 2}}, 1, true},
      {SI_Ct_dewpoint_from_sensor, {{rfct_dewpoint_method, 2}}, 3, false},
  };
  Db_putval(2, refr_num_of_racks);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Scr_function_name(0, c.code)) + " case " + std::to_string(&c - cases.data()));
    for (int p : circuit_parms) Db_putval(0, p, 1, 1);
    for (const Put& p : c.puts) ASSERT_EQ(Db_putval(p.value, p.pnum, 1, 1), AOK) << p.pnum;
    Line_record line{};
    line.context = ctx;
    line.over = uint16_t(c.over);
    Scr_show_fn fn = Scr_show_function(c.code);
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn(&line) != 0, c.shown);
  }
}

TEST_F(XscrShowIf, LeakZoneAndFixtureNameTests) {
  Line_record line{};
  line.context = ctx;
  // A detector of type 1 in the context: the zone monitor must be set too.
  Db_putval(1, rfct_leak_monitor, 1, 1);
  Db_putval(1, glob_leak_type, 2);
  ctx[DK_LEAK] = 2;
  EXPECT_TRUE(Scr_show_function(SI_Leak_zone_type_is_1)(&line));
  EXPECT_FALSE(Scr_show_function(SI_Ct_leak_line_on)(&line));
  Db_putval(1, rfct_leak_zone_monitor, 1, 1);
  EXPECT_TRUE(Scr_show_function(SI_Ct_leak_line_on)(&line));
  Db_putval(0, glob_leak_type, 2);
  EXPECT_FALSE(Scr_show_function(SI_Leak_zone_type_is_1)(&line));
  Db_putval(0, glob_leak_number_of_detectors);
  EXPECT_TRUE(Scr_show_function(SI_Leak_none_configured)(&line));
  Db_putval(3, glob_leak_number_of_detectors);
  EXPECT_FALSE(Scr_show_function(SI_Leak_none_configured)(&line));
  // The fixture name entry whose phrase is "User Def." shows the edited name.
  const Phrase_list* names = Get_list_record(4449);
  ASSERT_NE(names, nullptr);
  int user_defined = -1;
  for (int k = 0; k < names->count; ++k)
    if (names->phrase[k] == 3748) user_defined = names->first + k;
  ASSERT_GE(user_defined, 0);
  ASSERT_EQ(Db_putval(user_defined, rfct_fixture_name_num, 1, 1), AOK) << user_defined;
  EXPECT_TRUE(Scr_show_function(SI_Ct_fixture_name_user_defined)(&line));
  Db_putval(user_defined == names->first ? user_defined + 1 : names->first, rfct_fixture_name_num, 1, 1);
  EXPECT_FALSE(Scr_show_function(SI_Ct_fixture_name_user_defined)(&line));
  // A suction group's float type and drive count.
  Db_putval(4, rfsg_float_on_type, 1);
  EXPECT_TRUE(Scr_show_function(SI_Sg_float_on_circuit_temp)(&line));
  Db_putval(3, rfsg_float_on_type, 1);
  EXPECT_FALSE(Scr_show_function(SI_Sg_float_on_circuit_temp)(&line));
  Db_putval(2, rfct_num_of_drives, 1);
  line.width = 1;
  line.over = 2;
  EXPECT_TRUE(Scr_show_function(SI_Sg_drives_cover_row)(&line));
  line.over = 3;
  EXPECT_FALSE(Scr_show_function(SI_Sg_drives_cover_row)(&line));
}

TEST_F(XscrShowIf, AnUnreadableParameterHidesTheRow) {
  // No context, or a context whose indexes lie outside the parameter's dimensions: every test reads
  // 0 and none crashes; the tests that show on a cleared setting stay the only ones shown.
  Dimlist far{};
  far[DK_SG] = 200;
  far[DK_CT] = 200;
  for (int32_t* context : {static_cast<int32_t*>(nullptr), static_cast<int32_t*>(far)}) {
    for (unsigned code = SI_Ct_fixture_name_user_defined; code <= SI_Sg_drives_cover_row; ++code) {
      Line_record line{};
      line.context = context;
      line.over = 1;
      Scr_show_fn fn = Scr_show_function(code);
      ASSERT_NE(fn, nullptr) << code;
      fn(&line);
    }
    Line_record line{};
    line.context = context;
    line.over = 1;
    EXPECT_FALSE(Scr_show_function(SI_Ct_temp_cntl_set)(&line));
    EXPECT_FALSE(Scr_show_function(SI_Ct_defr_type_set)(&line));
    EXPECT_FALSE(Scr_show_function(SI_Ct_shut_scheds_cover_row)(&line));
    EXPECT_FALSE(Scr_show_function(SI_Ct_shutdown_input_assigned)(&line));
  }
}
}  // namespace
