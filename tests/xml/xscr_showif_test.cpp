// Show-if tests of the configuration screens, table-driven: each test under the configurations that
// flip it, read through the line's selection context; a value that cannot be read hides the row.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "alarms/ALARMS.h"
#include "devices/DEVICES.h"
#include "xml/screens/XSCR-IDS.h"
#include "xtree_golden.h"

namespace {
// Checks the functions that decide whether a configuration row is shown. A test writes settings to
// the database, points a Line_record at the index list ctx, fetches a function by its SI_ code
// through Scr_show_function and compares its answer with the expected visibility. Case and Row
// tables cover settings that flip a row; hand-written tests cover rows that move the selection,
// decimal values, allocated points and device slots. Records hold ctx by pointer, so a later
// change to ctx is seen by a record already built. Settings must be written before the call,
// because the functions read the database when called.
class XscrShowIf : public XmlDbTest {
 protected:
  // The tables and the direct writes below address group 1 and circuit 1, so the selection made
  // here has to be 1 and 1 as well; with another selection the functions would read elements that
  // the tests never wrote.
  void SetUp() override {
    XmlDbTest::SetUp();
    Load_phrases();
    ctx[DK_SG] = 1;
    ctx[DK_CT] = 1;
    // The configurations are written as they stand: the write actions that would bring dependent
    // settings along are out of the way.
    std::memcpy(saved, Db_write_actions, sizeof saved);
    // Zeroing has to come after the copy into saved. In the other order the copy would hold zeros,
    // and TearDown would put an empty table back for the tests that run later in the same process.
    std::memset(Db_write_actions, 0, sizeof Db_write_actions);
  }
  // Db_write_actions outlives the fixture, so its contents go back before the base class takes its
  // own part down. Without the copy, later tests in this process would write settings with no
  // dependent actions at all.
  void TearDown() override {
    std::memcpy(Db_write_actions, saved, sizeof saved);
    XmlDbTest::TearDown();
  }
  // One element per DK_ kind, holding the index of the selected object. The braces zero it, so a
  // kind that no SetUp or test assigns reads 0. Some show functions write to it through the
  // record, as the rack and modem rows do. The test framework builds a new fixture for each test,
  // so such a change ends with its test.
  Dimlist ctx{};
  // Holds nothing useful until SetUp fills it. Both copies take their byte count from this array,
  // so its type and length must stay those of Db_write_actions; a longer array here would make the
  // copies run past the end of the table.
  Write_action saved[DB_WRITE_ACTION_COUNT];
};

// One write of a Case. It carries no index: the loop that applies it lets Db_call_at pass the
// indexes the parameter takes, with 1 in each place.
struct Put {
  int pnum;
  int32_t value;
};
// A configuration and the visibility it must give. The listed puts are applied to cleared circuit
// settings, so an empty list means all of them at 0. Pairs with the same code and opposite results
// show which setting flips the row: one sensor per circuit hides SI_Ct_sensor_choice_on, two show
// it.
struct Case {
  unsigned code;
  std::vector<Put> puts;  // on circuit 1 of suction group 1 (other parameters: at no index)
  // Row number passed on as line.over, through a cast to uint16_t, so it must lie between 0 and
  // 65535. Counted rows are tested at the count and just past it: with four defrosts per day, row
  // 4 shows and row 5 does not.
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

// Cases are independent because the settings in circuit_parms are written to 0 before the puts of
// a case go in. A parameter used in a new case must therefore be added to circuit_parms too;
// otherwise its value stays in the database and changes the results of the cases after it.
TEST_F(XscrShowIf, CircuitTestsFollowTheirSettings) {
  // The fan rows form a chain. With defrost type 1 and fan control on, the delay line shows while
  // the fans are off during defrost. Setting rfct_defr_fans_on_during_def to 1 hides it, and
  // setting rfct_defr_stop_fan_ontemp to 1 as well brings it back. Fan control at 0 hides the
  // fans-on row even when its own setting is 1, so a case must set the whole chain to test its
  // last link.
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
  // Db_putval takes the value first, then the parameter, then its indexes; the rack count has
  // none. It is written once before the loop and is not among the cleared parameters, so it stays
  // at 2 for all the cases.
  Db_putval(2, refr_num_of_racks);
  // The loop variable must remain a reference. The trace text subtracts cases.data() from the
  // address of c to get the case number, and that gives a position in the vector only while c is
  // the element itself and not a copy.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Scr_function_name(0, c.code)) + " case " + std::to_string(&c - cases.data()));
    // The first circuit (a row kept once for the site takes no index).
    for (int p : circuit_parms) Db_call_at(p, 1, 1, 1, [&](auto... w) { return Db_putval(0, p, w...); });
    // Runs after the clearing loop, so these values replace the zeros. The generic lambda accepts
    // however many indexes Db_call_at passes, which lets circuit parameters and site-wide ones
    // share a single line. A rejected write ends the test at once, since the answer for a
    // half-written configuration would mean nothing.
    for (const Put& p : c.puts)
      ASSERT_EQ(Db_call_at(p.pnum, 1, 1, 1, [&](auto... w) { return Db_putval(p.value, p.pnum, w...); }), AOK) << p.pnum;
    // Built anew for each case, with the braces zeroing it, so fields that a case does not set,
    // such as bnum and width, are 0 and nothing carries over from the case before.
    Line_record line{};
    line.context = ctx;
    line.over = uint16_t(c.over);
    Scr_show_fn fn = Scr_show_function(c.code);
    ASSERT_NE(fn, nullptr);
    // The answer is compared with 0 before it meets the expected bool, so any non-zero return
    // counts as shown; the functions need not return exactly 1.
    EXPECT_EQ(fn(&line) != 0, c.shown);
  }
}

// The steps build on one another: one record is used to the end, and a setting keeps its value
// until a later step overwrites it. Moving or removing a write changes what the expectations below
// it test.
TEST_F(XscrShowIf, LeakZoneAndFixtureNameTests) {
  Line_record line{};
  line.context = ctx;
  // A detector of type 1 in the context: the zone monitor must be set too.
  Db_putval(1, rfct_leak_monitor, 1, 1);
  // The index 2 here must match the detector selected in ctx on the next line; the leak line reads
  // its detector type through that selection.
  Db_putval(1, glob_leak_type, 2);
  // Assigned after line.context was set, which still works because the record points at ctx and
  // does not hold a copy of it.
  ctx[DK_LEAK] = 2;
  EXPECT_TRUE(Scr_show_function(SI_Leak_zone_type_is_1)(&line));
  // The circuit's leak monitor is on, yet the row is hidden because the selected detector has type
  // 1 and the zone monitor has not been set. In the circuit table, where no detector is selected,
  // the leak monitor alone was enough.
  EXPECT_FALSE(Scr_show_function(SI_Ct_leak_line_on)(&line));
  Db_putval(1, rfct_leak_zone_monitor, 1, 1);
  EXPECT_TRUE(Scr_show_function(SI_Ct_leak_line_on)(&line));
  // Takes the type back to 0 while the detector stays selected, so the type test is seen to follow
  // the setting and not merely the presence of a detector in the context.
  Db_putval(0, glob_leak_type, 2);
  EXPECT_FALSE(Scr_show_function(SI_Leak_zone_type_is_1)(&line));
  Db_putval(0, glob_leak_number_of_detectors);
  EXPECT_TRUE(Scr_show_function(SI_Leak_none_configured)(&line));
  Db_putval(3, glob_leak_number_of_detectors);
  EXPECT_FALSE(Scr_show_function(SI_Leak_none_configured)(&line));
  // The fixture name entry whose phrase is "User Def." shows the edited name.
  const Phrase_list* names = Get_list_record(4449);
  ASSERT_NE(names, nullptr);
  // Starts as a value no list entry is expected to have, so that the check after the loop can tell
  // a missing phrase from a found one.
  int user_defined = -1;
  // A stored setting is the list's first value plus the position of the phrase, not the position
  // alone. In a list whose first value is 1, a phrase at position 4 would be stored as 5. The loop
  // has no break, so the last match would win if the phrase occurred twice.
  for (int k = 0; k < names->count; ++k)
    if (names->phrase[k] == 3748) user_defined = names->first + k;
  ASSERT_GE(user_defined, 0);
  ASSERT_EQ(Db_putval(user_defined, rfct_fixture_name_num, 1, 1), AOK) << user_defined;
  EXPECT_TRUE(Scr_show_function(SI_Ct_fixture_name_user_defined)(&line));
  // Picks a value that is certain to differ from the user-defined one: the first value of the
  // list, or the one after it when the user-defined entry is itself the first. Writing a fixed
  // number instead could hit the user-defined entry if the list changes.
  Db_putval(user_defined == names->first ? user_defined + 1 : names->first, rfct_fixture_name_num, 1, 1);
  EXPECT_FALSE(Scr_show_function(SI_Ct_fixture_name_user_defined)(&line));
  // A suction group's float type and drive count.
  Db_putval(4, rfsg_float_on_type, 1);
  // Type 4 shows the row, and the neighbouring value 3 just below hides it, so a test that merely
  // asked for a non-zero type would fail here.
  EXPECT_TRUE(Scr_show_function(SI_Sg_float_on_circuit_temp)(&line));
  Db_putval(3, rfsg_float_on_type, 1);
  EXPECT_FALSE(Scr_show_function(SI_Sg_float_on_circuit_temp)(&line));
  // Two drives are written at index 1 and read with a width of 1. Row 2 is then the last one
  // covered and row 3 the first one hidden, which pins both sides of the limit.
  Db_putval(2, rfct_num_of_drives, 1);
  line.width = 1;
  line.over = 2;
  EXPECT_TRUE(Scr_show_function(SI_Sg_drives_cover_row)(&line));
  line.over = 3;
  EXPECT_FALSE(Scr_show_function(SI_Sg_drives_cover_row)(&line));
}

// Walks the codes twice, once with a null context and once with indexes far out of range, then
// checks four rows that must stay hidden when their setting reads 0. The walk proves only that the
// calls return; visibility is checked just for those four.
TEST_F(XscrShowIf, AnUnreadableParameterHidesTheRow) {
  // No context, or a context whose indexes lie outside the parameter's dimensions: every test reads
  // 0 and none crashes; the tests that show on a cleared setting stay the only ones shown.
  Dimlist far{};
  // Group and circuit 200 stand for a selection that no longer names a real object. The other
  // kinds in the list stay at 0.
  far[DK_SG] = 200;
  far[DK_CT] = 200;
  // Both casts are needed: nullptr and an array have different types, and the braced list must
  // have a single element type for the loop to deduce it.
  for (int32_t* context : {static_cast<int32_t*>(nullptr), static_cast<int32_t*>(far)}) {
    // The range relies on the order of the SI_ codes. It includes its upper end, and the matching
    // test at the bottom starts one code later. A code inserted between these two is picked up
    // here without further work, while moving either end changes which codes are walked.
    for (unsigned code = SI_Ct_fixture_name_user_defined; code <= SI_Sg_drives_cover_row; ++code) {
      Line_record line{};
      line.context = context;
      // Row 1 is used because a count that cannot be read counts as 0 and must not reach it. Row 0
      // would not show the difference, as a count of 0 could be taken to cover it.
      line.over = 1;
      Scr_show_fn fn = Scr_show_function(code);
      ASSERT_NE(fn, nullptr) << code;
      // The answer is dropped on purpose. Some functions show their row on a cleared setting, as
      // SI_Ct_fixture_type_none does, so no single expected value fits the whole range.
      fn(&line);
    }
    Line_record line{};
    line.context = context;
    line.over = 1;
    // These four need a setting to be non-zero, so a value that reads 0 for lack of a usable index
    // has to hide them under both contexts.
    EXPECT_FALSE(Scr_show_function(SI_Ct_temp_cntl_set)(&line));
    EXPECT_FALSE(Scr_show_function(SI_Ct_defr_type_set)(&line));
    EXPECT_FALSE(Scr_show_function(SI_Ct_shut_scheds_cover_row)(&line));
    EXPECT_FALSE(Scr_show_function(SI_Ct_shutdown_input_assigned)(&line));
  }
}
}  // namespace

// ---- Tests of racks, condensers, HVAC units, lighting, meters, alarms and communication ---------------
namespace {
// A setting of the case: the parameter's element of the selected objects, its last index replaced by
// `last` when non-zero.
struct Set {
  int pnum;
  int32_t value;
  // Zero means that the selected index is kept, so a table entry cannot ask for index 0 itself. In
  // {rfcp_num_of_unld, 2, 2} the first 2 is the value and the second is the index, so it writes
  // two unloaders for compressor 2 and not for the selected compressor 1.
  int last = 0;
};
// Adds to Case the record fields bnum and width, and settings that are placed through ctx. The
// tables fill it by position, so the order of the members is part of their meaning: in {..., 2,
// true, 0, 1} the 0 is bnum and the 1 is width, and width cannot be given without bnum.
struct Row {
  unsigned code;
  std::vector<Set> sets;
  int over;
  bool shown;
  // Passed on as line.bnum. Depending on the row it chooses a compressor, a meter user, a
  // connection or a network; the tables leave it at 0 for rows that do not need it.
  int bnum = 0;
  // Cast to uint8_t on its way into the record, so a value above 255 would be cut off without any
  // error.
  int width = 0;
};

// Extends the circuit fixture to the whole site. It selects object 1 of more kinds, writes
// settings through the same ctx that the functions read, and runs Row tables. Because writer and
// reader share one selection, a table entry without its own index lands on the element that the
// function looks up.
class XscrShowIfSite : public XscrShowIf {
 protected:
  // The base SetUp must run first, since it prepares the database and clears the write actions.
  // Kinds missing from this list, such as DK_OCTL, DK_NTYPE, DK_BPIDX and DK_MISSI, stay at 0, and
  // the tests that need them select them on their own.
  void SetUp() override {
    XscrShowIf::SetUp();
    for (int kind : {DK_RK, DK_SG, DK_CT, DK_CP, DK_AH, DK_LZ, DK_EM, DK_LEAK, DK_RAIL, DK_RKHRS}) ctx[kind] = 1;
  }
  // Writes one setting at the selected objects. For {rfcp_num_of_unld, 2, 2} the parameter's last
  // dimension gets index 2 while the other index comes from ctx, so the value goes to 1, 2. The
  // result is returned and not checked here, because the clearing pass in Run ignores it while the
  // pass that sets a row insists on AOK.
  int put(const Set& s) {
    // A private copy keeps the replaced index out of ctx. Changing ctx itself would move the
    // selection that the show function reads a moment later, and that of all the rows after it.
    Dimlist c;
    std::memcpy(c, ctx, sizeof c);
    if (s.last) {
      // As used here, query 11 of Db_text gives the number of dimensions of a parameter and query
      // 13 the DK_ kind of one of them, counted from 1. Asking for number dims therefore names the
      // last one.
      const int dims = Db_text(11, s.pnum);
      // An index was requested for a parameter that takes none. Returning DIM makes the assertion
      // in Run fail with the parameter number, instead of letting the write go to the wrong place.
      if (dims < 1) return DIM;
      c[Db_text(13, s.pnum, dims)] = s.last;
    }
    return Db_putval(s.value, s.pnum, DIMLIST, c);
  }
  // Runs each row on a configuration of only its settings (every setting the table names is
  // cleared before each row).
  void Run(const std::vector<Row>& rows) {
    // Only settings that the table itself names are cleared. A setting that a function reads but
    // no row mentions keeps what the database held before, so a row that depends on one should
    // list it somewhere in the table.
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(Scr_function_name(0, r.code)) + " row " + std::to_string(&r - rows.data()));
      // Clears over the whole table and not just over the current row, so whatever an earlier row
      // wrote is gone. The last index is kept in the clearing write, because rfcp_inv_cntl_type at
      // compressor 1 and at compressor 2 are separate elements and each has to be reset at its own
      // place.
      for (const Row& other : rows)
        for (const Set& s : other.sets) put({s.pnum, 0, s.last});
      // Settings go in by their order in the row, so a later entry for the same element wins. A
      // failed assertion returns from Run only: statements that a test placed after its call to
      // Run would still be executed.
      for (const Set& s : r.sets)
        ASSERT_EQ(put(s), AOK) << s.pnum << " dims " << Db_text(11, s.pnum) << " first kind " << Db_text(13, s.pnum, 1);
      Line_record line{};
      line.context = ctx;
      line.over = uint16_t(r.over);
      line.bnum = uint16_t(r.bnum);
      line.width = uint8_t(r.width);
      Scr_show_fn fn = Scr_show_function(r.code);
      ASSERT_NE(fn, nullptr);
      EXPECT_EQ(fn(&line) != 0, r.shown);
    }
  }
};

// The unloader rows show how bnum works: two unloaders are written for compressor 2, so row 2
// shows with bnum 2 and row 3 does not, while bnum 1 hides even row 1 because nothing was written
// for compressor 1. The same setting appears in the cutout row with value 1, where one unloader on
// the second of two compressors is enough.
TEST_F(XscrShowIfSite, RackSuctionGroupAndCompressorTests) {
  // Several rows can be reached in two ways. The discharge line shows with the pressure safety
  // enabled, or without it for condenser style 1 with sensor type 2, and style 3 closes that
  // second way. The neutral zone line is the reverse kind: its own setting shows it, and an
  // inverter on compressor 1 takes it away again.
  Run({
      {SI_Rk_type_0_racks_cover_row, {{refr_num_of_racks, 2}}, 2, true},
      {SI_Rk_type_0_racks_cover_row, {{refr_num_of_racks, 2}, {refr_type_of_rack, 1}}, 2, false},
      {SI_Rk_type_1_racks_cover_row, {{refr_num_of_racks, 2}, {refr_type_of_rack, 1}}, 3, false},
      {SI_Rk_single_stage_racks_cover_row, {{refr_num_of_racks, 1}}, 1, true},
      {SI_Rk_single_stage_racks_cover_row, {{refr_num_of_racks, 1}, {refr_two_stage_cntl_enabl, 1}}, 1, false},
      {SI_Refr_phase_loss_line_on, {{refr_num_of_racks, 1}, {refr_mntr_phloss_enabl, 1}}, 1, true},
      {SI_Refr_phase_loss_line_on, {{refr_num_of_racks, 1}}, 1, false},
      {SI_Sg_float_type_not_0_or_4, {{rfsg_float_on_type, 1}}, 0, true},
      {SI_Sg_float_type_not_0_or_4, {{rfsg_float_on_type, 4}}, 0, false},
      {SI_Sg_float_on_set, {{rfsg_float_on_type, 4}}, 0, true},
      {SI_Sg_float_type_1_2_or_4, {{rfsg_float_on_type, 3}}, 0, false},
      {SI_Sg_float_type_1_2_or_4, {{rfsg_float_on_type, 2}}, 0, true},
      {SI_Sg_digital_setback_on, {{rfsg_night_setbk_enabl, 1}, {rfsg_night_setbk_digi_enabl, 1}}, 0, true},
      {SI_Sg_digital_setback_on, {{rfsg_night_setbk_enabl, 1}}, 0, false},
      {SI_Cp_unloaders_cover_row, {{rfcp_num_of_unld, 2, 2}}, 2, true, 2},
      {SI_Cp_unloaders_cover_row, {{rfcp_num_of_unld, 2, 2}}, 3, false, 2},
      {SI_Cp_unloaders_cover_row, {{rfcp_num_of_unld, 2, 2}}, 1, false, 1},
      {SI_Cp_oil_diff_line_on, {{rfcp_oil_mntr_enabl, 1}, {rfcp_lockout_on_oil_fail_enabl, 1}}, 0, true},
      {SI_Cp_oil_diff_line_on, {{rfcp_oil_mntr_enabl, 1}, {rfcp_lockout_on_oil_fail_enabl, 1}, {rfcp_oil_mntr_digi_inp_enabl, 1}}, 0, false},
      {SI_Cp_oil_lockout_line_on, {{rfcp_oil_mntr_enabl, 1}, {rfcp_oil_mntr_digi_inp_enabl, 2}}, 0, false},
      {SI_Cp_oil_lockout_line_on, {{rfcp_oil_mntr_enabl, 1}, {rfcp_oil_mntr_digi_inp_enabl, 1}}, 0, true},
      {SI_Cp_high_disch_stop_on, {{rfcp_stop_on_hi_dsch_tmp_enabl, 1}}, 0, false},
      {SI_Cp_high_disch_stop_on, {{rfcp_stop_on_hi_dsch_tmp_enabl, 1}, {rfcp_mntr_indv_dsch_temp, 1}}, 0, true},
      {SI_Cp_low_disch_stop_on, {{rfcp_stop_on_lo_dsch, 1}, {rfcp_mntr_indv_dsch_temp, 1}}, 0, true},
      {SI_Cp_first_inverter_set, {{rfcp_inv_cntl_type, 1, 1}}, 0, true},
      {SI_Cp_first_inverter_set, {{rfcp_inv_cntl_type, 1, 2}}, 0, false},
      {SI_Sg_neutral_zone_line_on, {{rfsg_use_neutral_zone, 1}}, 0, true},
      {SI_Sg_neutral_zone_line_on, {{rfsg_use_neutral_zone, 1}, {rfcp_inv_cntl_type, 1, 1}}, 0, false},
      {SI_Cp_count_covers_row, {{rfcp_num_of_comp, 2}}, 2, true},
      {SI_Cp_count_covers_row, {{rfcp_num_of_comp, 2}}, 3, false},
      {SI_Cp_unload_before_cutout_on, {{rfcp_dsch_psi_sfty_enabl, 1}, {rfcp_num_of_comp, 2}, {rfcp_num_of_unld, 1, 2}}, 0, true},
      {SI_Cp_unload_before_cutout_on, {{rfcp_dsch_psi_sfty_enabl, 1}, {rfcp_num_of_comp, 2}}, 0, false},
      {SI_Rk_exists_with_condenser, {{refr_rack_exists, 1}, {rfcd_cond_style, 3}}, 0, true},
      {SI_Rk_exists_with_condenser, {{refr_rack_exists, 1}}, 0, false},
      {SI_Rk_exists_with_condenser, {{rfcd_cond_style, 1}}, 0, false},
      {SI_Cp_proof_by_current, {{rfcp_proof_type, 2}}, 0, true},
      {SI_Cp_proof_by_relay_reset, {{rfcp_proof_type, 2}}, 0, false},
      {SI_Cp_proof_by_relay_reset, {{rfcp_proof_type, 3}}, 0, true},
      {SI_Rk_discharge_line_on, {{rfcp_dsch_psi_sfty_enabl, 1}}, 0, true},
      {SI_Rk_discharge_line_on, {{rfcd_cond_style, 1}, {rfcd_cntl_sensor_type, 2}}, 0, true},
      {SI_Rk_discharge_line_on, {{rfcd_cond_style, 3}, {rfcd_cntl_sensor_type, 2}}, 0, false},
      {SI_Sg_desuperheat_line_on, {{rfsg_monitor_despht_temp, 1}}, 0, true},
      {SI_Sg_desuperheat_control_set, {{rfsg_monitor_despht_temp, 1}}, 0, false},
      {SI_Sg_close_evaps_set, {{rfsg_close_evaps_on_shutdown, 1}}, 0, true},
      {SI_Sg_manual_patterns_set, {{refr_manual_patterns, 1}}, 0, true},
      {SI_Sg_pack_shutdown_external_set, {}, 0, false},
      {SI_Cp_inverter_line_on, {}, 0, true},
      {SI_Sg_circuits_cover_row, {{rfct_num_of_circuits, 2}}, 2, true, 0, 1},
      {SI_Sg_circuits_cover_row, {{rfct_num_of_circuits, 2}}, 3, false, 0, 1},
  });
}

// Rows that select a rack, groups of a rack, compressor rotation and the low-side group.
TEST_F(XscrShowIfSite, RackRowsReadTheirRackAndGroups) {
  // One record serves the entire test, so over and width keep their last values across the
  // sections below, and the row selection checked first also changes ctx for what follows.
  Line_record line{};
  line.context = ctx;
  // The control configuration screen: a row selects rack `over`, shown when that rack has `width`
  // groups; the rows after it read that rack whether it was shown or not.
  Db_putval(2, refr_num_of_sctn_grps_per_rack, 3);
  // One group on rack 5 does not reach the width of 2 used below, whereas the three groups of rack
  // 3 do.
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 5);
  line.over = 3;
  line.width = 2;
  EXPECT_TRUE(Scr_show_function(SI_Rk_select_rack_groups_cover_width)(&line));
  // The function stores the row number as the selected rack through line.context, which is why ctx
  // itself is inspected after the call.
  EXPECT_EQ(ctx[DK_RK], 3);
  line.over = 5;
  EXPECT_FALSE(Scr_show_function(SI_Rk_select_rack_groups_cover_width)(&line));
  // The row was hidden, yet the selection moved from 3 to 5. Rows that follow on the screen read
  // the rack named by this row, so a function that returned early without storing the number would
  // leave them on the previous rack.
  EXPECT_EQ(ctx[DK_RK], 5);
  // The auto-defrost schedule row of the group at a rack's position.
  Db_putval(7, refr_sctn_grp_index, 3, 2);
  // The lookup takes two steps: position 2 of rack 3 holds group 7, and the schedule flag is then
  // read for group 7. Here over gives the rack and width the position, so over 3 with width 2
  // shows the row.
  Db_putval(1, rfct_defr_auto_sched_enable, 7);
  line.over = 3;
  line.width = 2;
  EXPECT_TRUE(Scr_show_function(SI_Rk_group_auto_sched_on)(&line));
  // Positions count from 1, so width 0 names none; below, over 0 names no rack in the same way.
  // Both must hide the row without reading some neighbouring element.
  line.width = 0;
  EXPECT_FALSE(Scr_show_function(SI_Rk_group_auto_sched_on)(&line));
  line.width = 1;  // position 1 holds group 0
  EXPECT_FALSE(Scr_show_function(SI_Rk_group_auto_sched_on)(&line));
  line.over = 0;
  line.width = 2;
  EXPECT_FALSE(Scr_show_function(SI_Rk_group_auto_sched_on)(&line));

  // Equal compressors without an inverter may rotate; resizing one or an inverter stops it.
  ctx[DK_RK] = 1;
  Db_putval(2, rfcp_num_of_comp, 1);
  // Makes the two compressors identical in size, unloaders and inverter type, so that each later
  // change is the single difference between them.
  for (int c = 1; c <= 2; ++c) {
    ASSERT_EQ(Db_putfval(20.0, rfcp_btus, 1, c), AOK);
    Db_putval(1, rfcp_num_of_unld, 1, c);
    Db_putval(0, rfcp_inv_cntl_type, 1, c);
  }
  // Fetched once and called after every change; the function holds no answer from an earlier call,
  // as the alternating results below require.
  Scr_show_fn rotation = Scr_show_function(SI_Cp_rotation_allowed);
  EXPECT_TRUE(rotation(&line));
  Db_putfval(25.0, rfcp_btus, 1, 2);
  EXPECT_FALSE(rotation(&line));
  // Size goes back to 20 before the unloader count is changed. Left at 25, the size alone would
  // hide the row and the next expectation would prove nothing about unloaders.
  Db_putfval(20.0, rfcp_btus, 1, 2);
  Db_putval(2, rfcp_num_of_unld, 1, 2);
  EXPECT_FALSE(rotation(&line));
  Db_putval(1, rfcp_num_of_unld, 1, 2);
  Db_putval(1, rfcp_inv_cntl_type, 1, 2);
  EXPECT_FALSE(rotation(&line));
  Db_putval(0, rfcp_inv_cntl_type, 1, 2);
  // The inverter is back at 0 and the two compressors are equal again, so the row is now hidden
  // for one reason: with a single compressor there is nothing to rotate.
  Db_putval(1, rfcp_num_of_comp, 1);
  EXPECT_FALSE(rotation(&line));

  // Discharge pressure cutout: every group of a single-stage rack, not the low side of a two-stage one.
  Db_putval(1, rfcp_dsch_psi_sfty_enabl, 1);
  Db_putval(1, rfcp_dsch_psi_sfty_enabl, 2);
  // Lists groups 1 and 2 at positions 1 and 2 of rack 1, which ties the two groups to the selected
  // rack. The stage setting belongs to the rack, the low-side flag and the cutout setting to the
  // group.
  Db_putval(1, refr_sctn_grp_index, 1, 1);
  Db_putval(2, refr_sctn_grp_index, 1, 2);
  Scr_show_fn cutout = Scr_show_function(SI_Cp_disch_psi_cutout_on);
  // Runs with the two-stage setting not yet written for the rack, so both groups show the row. The
  // selection changes through ctx, which the record already points at.
  for (int sg : {1, 2}) {
    ctx[DK_SG] = sg;
    EXPECT_TRUE(cutout(&line)) << sg;
  }
  Db_putval(1, refr_two_stage_cntl_enabl, 1);
  Db_putval(0, rfsg_low_side, 1);  // the first group is not the low side: the second is
  ctx[DK_SG] = 2;
  EXPECT_FALSE(cutout(&line));
  ctx[DK_SG] = 1;
  EXPECT_TRUE(cutout(&line));
  // Moves the low side from the second group to the first one while group 1 is still selected, so
  // the same call that has just shown the row must now hide it.
  Db_putval(1, rfsg_low_side, 1);
  EXPECT_FALSE(cutout(&line));
  EXPECT_FALSE(Scr_show_function(SI_Sg_not_low_side)(&line));
  // The low-side flag of group 1 is still 1 here. The row comes back because that flag counts only
  // on a two-stage rack.
  Db_putval(0, refr_two_stage_cntl_enabl, 1);
  EXPECT_TRUE(Scr_show_function(SI_Sg_not_low_side)(&line));

  // Enable checks of the rack screens.
  Scr_show_fn some_not_1 = Scr_show_function(SI_Rk_some_not_type_1);
  // With a group count of 0 the row stays hidden before any type is looked at. Afterwards two
  // types of 1 still hide it, and changing the second one to 0 is enough to show it.
  Db_putval(0, refr_num_of_sctn_groups);
  EXPECT_FALSE(some_not_1(&line));
  Db_putval(2, refr_num_of_sctn_groups);
  Db_putval(1, refr_type_of_rack, 1);
  Db_putval(1, refr_type_of_rack, 2);
  EXPECT_FALSE(some_not_1(&line));
  Db_putval(0, refr_type_of_rack, 2);
  EXPECT_TRUE(some_not_1(&line));

  Scr_show_fn some_circuit = Scr_show_function(SI_Refr_some_circuit);
  // Clears the existence flag of twelve racks, so that rack 2, set just below, is the only one
  // that can lead to a circuit.
  for (int r = 1; r <= 12; ++r) Db_putval(0, refr_rack_exists, r);
  // The count says one rack while the rack that exists has index 2. A search that stopped at index
  // 1 because of the count would miss it and fail the test.
  Db_putval(1, refr_num_of_racks);
  Db_putval(1, refr_rack_exists, 2);
  Db_putval(1, refr_num_of_sctn_grps_per_rack, 2);
  // The path to follow is rack 2, its position 1, group 4, and then the circuit count of group 4.
  // With 0 circuits the row is hidden; with 3 it shows until the rack's existence flag is cleared.
  Db_putval(4, refr_sctn_grp_index, 2, 1);
  Db_putval(0, rfct_num_of_circuits, 4);
  EXPECT_FALSE(some_circuit(&line));
  Db_putval(3, rfct_num_of_circuits, 4);
  EXPECT_TRUE(some_circuit(&line));
  Db_putval(0, refr_rack_exists, 2);  // the rack no longer exists
  EXPECT_FALSE(some_circuit(&line));
}

// The named settings let a row read as a description of the condenser. Run clears the style along
// with the rest, so a row that names no style runs with style 0: the fan rotation rows do so, and
// they go by the number of fans and the pairing alone.
TEST_F(XscrShowIfSite, CondenserTests) {
  // Air-cooled (1), evaporative (2) and water-cooled (3) condensers; method 1 or 2; sensor types.
  const Set air{rfcd_cond_style, 1}, evap{rfcd_cond_style, 2}, water{rfcd_cond_style, 3};
  // Methods and styles are combined freely in the rows below. Method 0 is what a row gets when it
  // names neither of these two.
  const Set m1{rfcd_cntl_mthd, 1}, m2{rfcd_cntl_mthd, 2};
  // Sensor type 0 applies wherever no type is given, and it behaves as a temperature. So air with
  // method 1 shows the drop-leg setpoint, type 4 swaps it for the plain setpoint, and type 2 hides
  // the plain one. Pairs are counted by whole division: 7 paired fans make 3 pairs, so setpoint
  // row 4 is hidden, while 7 unpaired fans show it.
  Run({
      // A water-cooled condenser shows none of the fan rows.
      {SI_Cd_fan_lines_on, {water}, 0, false},
      {SI_Cd_fan_lines_on, {air}, 0, true},
      {SI_Cd_fan_count_line_on, {water, {rfcd_fan_style, 1}}, 0, false},
      {SI_Cd_fan_count_line_on, {evap, {rfcd_fan_style, 1}}, 0, true},
      {SI_Cd_fans_cover_row, {water, {rfcd_num_of_fans, 4}}, 1, false},
      {SI_Cd_fans_cover_row, {air, {rfcd_num_of_fans, 4}}, 4, true},
      {SI_Cd_method_is_2, {water, m2}, 0, false},
      {SI_Cd_method_is_2, {evap, m2}, 0, true},
      // Pairing: an air-cooled condenser with a non-zero even number of fans, not of fan style 2.
      {SI_Cd_fan_pairing_on, {air, {rfcd_num_of_fans, 5}}, 0, false},
      {SI_Cd_fan_pairing_on, {air, {rfcd_num_of_fans, 4}}, 0, true},
      {SI_Cd_fan_pairing_on, {air, {rfcd_num_of_fans, 4}, {rfcd_fan_style, 2}}, 0, false},
      {SI_Cd_fan_pairing_on, {evap, {rfcd_num_of_fans, 4}}, 0, false},
      {SI_Cd_fan_rotation_on, {{rfcd_num_of_fans, 2}}, 0, true},
      {SI_Cd_fan_rotation_on, {{rfcd_num_of_fans, 3}, {rfcd_air_paired_fans, 1}}, 0, false},
      // Per-fan setpoints count pairs: 6 or 7 paired fans show rows 1 to 3.
      {SI_Cd_fan_setpoints_cover_row, {air, m1, {rfcd_fan_style, 1}, {rfcd_num_of_fans, 6}, {rfcd_air_paired_fans, 1}}, 3, true},
      {SI_Cd_fan_setpoints_cover_row, {air, m1, {rfcd_fan_style, 1}, {rfcd_num_of_fans, 6}, {rfcd_air_paired_fans, 1}}, 4, false},
      {SI_Cd_fan_setpoints_cover_row, {air, m1, {rfcd_fan_style, 1}, {rfcd_num_of_fans, 7}, {rfcd_air_paired_fans, 1}}, 4, false},
      {SI_Cd_fan_setpoints_cover_row, {air, m1, {rfcd_fan_style, 1}, {rfcd_num_of_fans, 7}}, 4, true},
      {SI_Cd_fan_status_cover_row, {{rfcd_num_of_fans, 7}, {rfcd_air_paired_fans, 1}}, 3, true},
      // Sensor type 4: the drop-leg value row and the plain fan setpoints.
      {SI_Cd_sensor_type_2_or_4, {{rfcd_cntl_sensor_type, 4}}, 0, true},
      {SI_Cd_fan_setpoint_on, {air, m1, {rfcd_cntl_sensor_type, 4}}, 0, true},
      {SI_Cd_fan_dropleg_on, {air, m1, {rfcd_cntl_sensor_type, 4}}, 0, false},
      {SI_Cd_fan_dropleg_on, {air, m1}, 0, true},
      {SI_Cd_fan_setpoint_on, {air, m1, {rfcd_cntl_sensor_type, 2}}, 0, false},  // temperature control
      {SI_Cd_temp_control_on, {air, {rfcd_cntl_sensor_type, 3}}, 0, true},
      {SI_Cd_temp_control_on, {water, {rfcd_cntl_sensor_type, 3}}, 0, false},
      {SI_Cd_averaged_sensor_on, {evap, {rfcd_cntl_sensor_type, 3}}, 0, true},
      {SI_Cd_method_line_on, {air, {rfcd_cntl_sensor_type, 1}}, 0, true},
      {SI_Cd_method_line_on, {air, {rfcd_cntl_sensor_type, 3}}, 0, false},
      {SI_Cd_method_line_on, {air, {rfcd_cntl_sensor_type, 1}, {rfcd_fan_style, 2}}, 0, false},
      {SI_Cd_target_temp_on, {air, m2}, 0, true},
      {SI_Cd_target_psi_on, {air, m2}, 0, false},
      {SI_Cd_target_psi_on, {air, m2, {rfcd_cntl_sensor_type, 1}}, 0, true},
      {SI_Cd_target_sensor_1_or_4, {air, m2, {rfcd_cntl_sensor_type, 4}}, 0, true},
      {SI_Cd_target_other_sensor, {air, m2, {rfcd_cntl_sensor_type, 4}}, 0, false},
      {SI_Cd_inverter_set, {air, m2, {rfcd_inv_cntl_type, 1}}, 0, true},
      {SI_Cd_target_mode_line_on, {air, m2, {rfcd_inv_cntl_type, 1}}, 0, false},
      {SI_Cd_air_inverter_lines_on, {air, m2, {rfcd_inv_cntl_type, 1}}, 0, true},
      {SI_Cd_evap_inverter_lines_on, {air, m2, {rfcd_inv_cntl_type, 1}}, 0, false},
      {SI_Cd_air_inverter_line_on, {air, m2, {rfcd_target_mode, 1}}, 0, false},
      {SI_Cd_air_inverter_line_on, {air, m2, {rfcd_target_mode, 2}}, 0, true},
      {SI_Cd_ramp_lines_on, {evap, {rfcd_target_mode, 2}}, 0, true},
      {SI_Cd_two_speed_lines_on, {evap, m1, {rfcd_fan_style, 2}}, 0, true},
      {SI_Cd_evap_two_speed_on, {evap, m1, {rfcd_fan_style, 2}}, 0, true},
      {SI_Cd_air_two_speed_on, {evap, m1, {rfcd_fan_style, 2}}, 0, false},
      {SI_Cd_air_staging_on, {air, m1, {rfcd_fan_style, 2}, {rfcd_cntl_sensor_type, 2}}, 0, true},
      {SI_Cd_air_single_setpoint_on, {air, m1, {rfcd_cntl_sensor_type, 1}}, 0, true},
      {SI_Cd_air_single_dropleg_on, {air, m1, {rfcd_cntl_sensor_type, 1}}, 0, false},
      {SI_Cd_evap_two_speed_dropleg_on, {evap, m1, {rfcd_fan_style, 2}}, 0, true},
      {SI_Cd_air_two_speed_setpoint_on, {air, m1, {rfcd_fan_style, 2}, {rfcd_cntl_sensor_type, 4}}, 0, true},
      // Hot-gas and reclaim offsets: temperature for sensor types 0, 2, 3; pressure for 1 and 4 up.
      {SI_Cd_hot_gas_offset_temp, {air, {rfcd_enable_hotgas_target, 1}, {rfcd_cntl_sensor_type, 3}}, 0, true},
      {SI_Cd_hot_gas_offset_psi, {air, {rfcd_enable_hotgas_target, 1}, {rfcd_cntl_sensor_type, 3}}, 0, false},
      {SI_Cd_hot_gas_offset_psi, {air, {rfcd_enable_hotgas_target, 1}, {rfcd_cntl_sensor_type, 1}}, 0, true},
      {SI_Cd_hot_gas_offset_psi, {air, {rfcd_enable_hotgas_target, 1}, {rfcd_cntl_sensor_type, 4}}, 0, true},
      {SI_Cd_hot_gas_offset_psi, {air, {rfcd_enable_hotgas_target, 1}, {rfcd_cntl_sensor_type, 2}}, 0, false},
      {SI_Cd_reclaim_offset_line_on, {air, {rfhr_cntl_enabl, 1}}, 0, true},
      {SI_Cd_reclaim_offset_temp, {evap, {rfcd_enable_htrclm_target, 1}}, 0, true},
      {SI_Cd_reclaim_offset_psi, {evap, {rfcd_enable_htrclm_target, 1}, {rfcd_cntl_sensor_type, 4}}, 0, true},
      {SI_Cd_bypass_clear_none, {}, 0, true},
      {SI_Cd_air_bypass_set, {air, {rfcd_bypass_clear_method, 1}}, 0, true},
      {SI_Cd_air_bypass_none, {evap, {rfcd_bypass_clear_method, 1}}, 0, true},
      {SI_Cd_evap_bypass_set, {evap, {rfcd_bypass_clear_method, 1}}, 0, true},
      {SI_Cd_dropleg_status_on, {air}, 0, true},
      {SI_Cd_dropleg_status_on, {air, {rfcd_cntl_sensor_type, 1}}, 0, false},
      {SI_Cd_dropleg_status_on, {air, {rfcd_cntl_sensor_type, 1}, {rfsu_cntl_enabl, 1}}, 0, true},
      {SI_Cd_not_averaged, {air, {rfcd_cntl_sensor_type, 3}}, 0, false},
  });
}

TEST_F(XscrShowIfSite, CondenserOptionsReclaimAndSubcoolerTests) {
  const Set air{rfcd_cond_style, 1}, evap{rfcd_cond_style, 2}, water{rfcd_cond_style, 3};
  // The split valve is switched on by its own setting but belongs to air-cooled condensers: a row
  // with this setting and no style is expected to be hidden.
  const Set split{rfcd_air_split_valve_enabl, 1};
  // Reclaim stages are indexed by the last number of rfhr_type, so {rfhr_type, 5, 2} gives type 5
  // to stage 2. The setpoints of that stage stay hidden until the stage count is 2, but the HVAC
  // link row of stage 2 shows with type 4 and no stage count at all. The averaged inputs work
  // alike: of three inputs the second is excluded, so row 2 is marked and row 1 is not.
  Run({
      // Split method 2: levels 1 to 3; method 0: the single-split rows.
      {SI_Cd_split_level_temp_covers_row, {air, split, {rfcd_split_method, 2}}, 3, true},
      {SI_Cd_split_level_temp_covers_row, {air, split, {rfcd_split_method, 2}}, 4, false},
      {SI_Cd_split_level_psi_covers_row, {air, split, {rfcd_split_method, 2}}, 1, false},
      {SI_Cd_split_level_psi_covers_row, {air, split, {rfcd_split_method, 2}, {rfcd_split_sensor, 1}}, 1, true},
      {SI_Cd_split_level_temp_covers_row, {air, split}, 1, false},
      {SI_Cd_split_ambient_on, {air, split}, 0, true},
      {SI_Cd_split_pressure_on, {air, split, {rfcd_split_sensor, 1}}, 0, true},
      {SI_Cd_split_drop_fans_on, {air, split, {rfcd_split_method, 1}}, 0, false},
      {SI_Cd_split_drop_fans_on, {split}, 0, false},
      {SI_Cd_multi_split_pressure_on, {air, split, {rfcd_split_method, 1}, {rfcd_split_sensor, 1}}, 0, true},
      {SI_Cd_split_override_on, {air, split, {rfcd_air_split_psi_ovrd_enabl, 1}}, 0, true},
      {SI_Cd_bleed_split_line_on, {air, split}, 0, true},
      {SI_Cd_bleed_split_line_on, {air, split, {rfcd_enable_vozovidiraz, 1}}, 0, false},
      {SI_Cd_spr_discharge_on, {{rfcd_enable_vozovidiraz, 1}}, 0, true},
      {SI_Cd_spr_dropleg_on, {{rfcd_enable_vozovidiraz, 1}, {rfcd_spr_sensor_type, 1}}, 0, true},
      // Evaporative options.
      {SI_Cd_louver_setpoints_on, {evap, {rfcd_evap_louver_cntl_enabl, 1}, {rfcd_cntl_sensor_type, 1}}, 0, true},
      {SI_Cd_louver_dropleg_on, {evap, {rfcd_evap_louver_cntl_enabl, 1}, {rfcd_cntl_sensor_type, 1}}, 0, false},
      {SI_Cd_louver_dropleg_on, {evap, {rfcd_evap_louver_cntl_enabl, 1}}, 0, true},
      {SI_Cd_louver_dropleg_on, {air, {rfcd_evap_louver_cntl_enabl, 1}}, 0, false},
      {SI_Cd_pump_dropleg_on, {evap, {rfcd_evap_num_of_pumps, 1}}, 0, true},
      {SI_Cd_pump_setpoints_on, {evap, {rfcd_evap_num_of_pumps, 1}, {rfcd_cntl_sensor_type, 4}}, 0, true},
      {SI_Cd_pump_rotation_on, {evap, {rfcd_evap_num_of_pumps, 1}}, 0, false},
      {SI_Cd_pump_rotation_on, {evap, {rfcd_evap_num_of_pumps, 2}}, 0, true},
      {SI_Cd_sump_set, {evap, {rfcd_evap_sump_enable, 1}}, 0, true},
      {SI_Cd_freeze_protect_set, {air, {rfcd_evap_freeze_protect, 1}}, 0, false},
      {SI_Cd_pump_override_on, {evap, {rfcd_evap_freeze_protect, 1}}, 0, true},
      {SI_Cd_pump_override_on, {evap, {rfcd_evap_freeze_protect, 1}, {rfcd_evap_dump_frzprot_enabl, 1}}, 0, false},
      {SI_Cd_dump_on_freeze_line_on, {{rfcd_evap_freeze_protect, 1}, {rfcd_evap_dump_vlv_enabl, 1}}, 0, true},
      // Dump valve schedules need the schedules switched on, whatever their count.
      {SI_Cd_dump_scheds_cover_row, {{rfcd_evap_dump_vlv_num_scheds, 2}}, 1, false},
      {SI_Cd_dump_scheds_cover_row, {{rfcd_evap_dump_vlv_num_scheds, 2}, {rfcd_evap_dump_vlv_sched_enabl, 1}}, 2, true},
      {SI_Cd_dump_scheds_cover_row, {{rfcd_evap_dump_vlv_num_scheds, 2}, {rfcd_evap_dump_vlv_sched_enabl, 1}}, 3, false},
      {SI_Cd_avg_inputs_cover_row, {{rfcd_avg_cond_num, 3}}, 3, true},
      {SI_Cd_avg_input_excluded, {{rfcd_avg_cond_num, 3}, {rfcd_avg_cond_exclude, 1, 2}}, 2, true},
      {SI_Cd_avg_input_excluded, {{rfcd_avg_cond_num, 3}, {rfcd_avg_cond_exclude, 1, 2}}, 1, false},
      // Water-cooled condenser.
      {SI_Cd_wcc_pressure_control, {water}, 0, true},
      {SI_Cd_wcc_temp_control, {water, {rfcd_wcc_ctrl_snsr_type, 1}}, 0, true},
      {SI_Cd_wcc_temp_control, {air, {rfcd_wcc_ctrl_snsr_type, 1}}, 0, false},
      {SI_Cd_wcc_tower_inverter_on, {water, {rfcd_wcc_ctrl_cooling_tower, 1}, {rfcd_wcc_tower_fan_control, 1}}, 0, true},
      {SI_Cd_wcc_tower_inverter_on, {water, {rfcd_wcc_ctrl_cooling_tower, 1}}, 0, false},
      {SI_Cd_wcc_spray_set, {water, {rfcd_wcc_ctrl_cooling_tower, 1}, {rfcd_wcc_ctrl_tower_spray, 1}}, 0, true},
      {SI_Cd_wcc_alt_pumps_set, {water, {rfcd_wcc_use_alt_pumps, 1}}, 0, true},
      {SI_Cd_wcc_flow_monitor_set, {water, {rfcd_wcc_mntr_water_flow, 1}}, 0, true},
      // Heat reclaim stages: stage 1 needs only the reclaim; later stages the stage count.
      {SI_Hr_stage_setpoints_on, {{rfhr_cntl_enabl, 1}, {rfhr_type, 5, 1}}, 1, true},
      {SI_Hr_stage_setpoints_on, {{rfhr_cntl_enabl, 1}, {rfhr_type, 5, 2}}, 2, false},
      {SI_Hr_stage_setpoints_on, {{rfhr_cntl_enabl, 1}, {rfhr_num_of_stages, 2}, {rfhr_type, 5, 2}}, 2, true},
      {SI_Hr_stage_setpoints_on, {{rfhr_cntl_enabl, 1}, {rfhr_type, 4, 1}}, 1, false},
      {SI_Hr_stage_hvac_link_on, {{rfhr_cntl_enabl, 1}, {rfhr_type, 4, 2}}, 2, true},
      {SI_Hr_stage_hvac_status_on, {{rfhr_cntl_enabl, 1}, {rfhr_type, 4, 2}}, 2, false},
      {SI_Hr_stage_hvac_status_on, {{rfhr_cntl_enabl, 1}, {rfhr_type, 4, 2}, {rfhr_use_htrm_status, 1, 2}}, 2, true},
      {SI_Hr_two_stages, {{rfhr_cntl_enabl, 1}, {rfhr_num_of_stages, 2}}, 0, true},
      {SI_Hr_stages_cover_row, {{rfhr_num_of_stages, 2}}, 1, false},
      {SI_Hr_level_setpoints_on, {{rfhr_cntl_enabl, 1}, {rfhr_shut_low_liq_lvl_enabl, 1}}, 0, true},
      {SI_Hr_level_setpoints_on, {{rfhr_cntl_enabl, 1}, {rfhr_shut_low_liq_lvl_enabl, 1}, {rfsu_mntr_liq_lvl_type, 1}}, 0, false},
      {SI_Hr_min_off_line_on, {{rfhr_cntl_enabl, 1}, {rfhr_shut_hi_dsch_psi_enabl, 1}}, 0, true},
      {SI_Hr_min_off_line_on, {{rfhr_cntl_enabl, 1}}, 0, false},
      {SI_Hr_high_head_line_on, {{rfhr_shut_hi_dsch_psi_enabl, 1}}, 0, false},
      {SI_Su_control_set, {{rfsu_cntl_enabl, 1}}, 0, true},
      {SI_Su_receiver_set, {}, 0, false},
  });
}

// The water supply is owned by one rack: shown on it, or on every water-cooled rack while none owns it.
TEST_F(XscrShowIfSite, OneRackOwnsTheWaterSupply) {
  // An owner on any rack hides the row on the others, so the flag is cleared for all twelve before
  // the case without an owner is tested.
  for (int r = 1; r <= 12; ++r) Db_putval(0, rfcd_wcc_ctrl_water_supply, r);
  // Both racks get style 3, water-cooled, because the row is meant for such racks only; the style
  // must not be what separates their results.
  Db_putval(3, rfcd_cond_style, 1);
  Db_putval(3, rfcd_cond_style, 2);
  Line_record line{};
  line.context = ctx;
  Scr_show_fn fn = Scr_show_function(SI_Cd_wcc_water_supply_line_on);
  for (int rack : {1, 2}) {
    ctx[DK_RK] = rack;
    EXPECT_TRUE(fn(&line)) << rack;
  }
  // Rack 2 becomes the owner. Rack 1, which showed the row a moment ago, must now hide it although
  // none of its own settings changed.
  Db_putval(1, rfcd_wcc_ctrl_water_supply, 2);
  ctx[DK_RK] = 1;
  EXPECT_FALSE(fn(&line));
  ctx[DK_RK] = 2;
  EXPECT_TRUE(fn(&line));
}

TEST_F(XscrShowIfSite, HvacUnitTests) {
  // The plain stage rows compare the row number with stages minus coils: 3 minus 1 covers row 2,
  // while 1 minus 2 gives -1 and hides even row 0. That result needs signed arithmetic, since an
  // unsigned difference would become huge and cover everything. Setback schedules carry their
  // number as the last index, so type 10 on schedule 2 shows row 2 only if the schedule count is
  // at least 2.
  Run({
      {SI_Hv_units_present, {{hvac_num_of_ahu, 1}}, 0, true},
      {SI_Hv_units_present, {}, 0, false},
      {SI_Hv_units_cover_row, {{hvac_num_of_ahu, 2}}, 3, false},
      {SI_Fn_store_hours_speed_on, {{hvfn_fan_type, 1}}, 0, true},
      {SI_Fn_store_hours_speed_on, {{hvfn_fan_type, 1}, {hvfn_cntl_during_store_hrs, 1}}, 0, false},
      {SI_Fn_type_above_1, {{hvfn_fan_type, 2}}, 0, true},
      {SI_Fn_lockout_line_on, {{hvfn_fan_type, 3}}, 0, false},
      {SI_Fn_lockout_line_on, {{hvfn_fan_type, 1}}, 0, true},
      // Method 3 counts cooling stages as 4: 2 stages show rows 1 to 4; 0 stages none.
      {SI_Cl_stages_cover_row, {{hvac_cntl_mthd, 3}, {hvcl_num_of_cool_stages, 2}}, 4, true},
      {SI_Cl_stages_cover_row, {{hvac_cntl_mthd, 3}}, 1, false},
      {SI_Cl_stages_cover_row, {{hvcl_num_of_cool_stages, 2}}, 3, false},
      {SI_Cl_stages_unless_method_3, {{hvac_cntl_mthd, 3}, {hvcl_num_of_cool_stages, 2}}, 1, false},
      {SI_Cl_outside_coils_line_on, {{hvcl_num_of_cool_stages, 2}}, 2, true},
      {SI_Cl_outside_coils_line_on, {{hvac_cntl_mthd, 1}, {hvcl_num_of_cool_stages, 2}}, 2, false},
      // A negative difference of stages and coils hides every row.
      {SI_Cl_plain_stages_cover_row, {{hvcl_num_of_cool_stages, 1}, {hvcl_num_precond_coils, 2}}, 0, false},
      {SI_Cl_plain_stages_cover_row, {{hvcl_num_of_cool_stages, 3}, {hvcl_num_precond_coils, 1}}, 2, true},
      {SI_Cl_freeze_setpoint_on, {{hvcl_num_of_cool_stages, 1}, {hvcl_frzprot_cntl_type, 1}}, 1, true},
      {SI_Cl_freeze_setpoint_on, {{hvac_cntl_mthd, 3}, {hvcl_num_of_cool_stages, 1}, {hvcl_frzprot_cntl_type, 1}}, 1, false},
      {SI_Cl_setback_override_on, {{hvcl_num_of_cool_stages, 1}, {hvcl_nsetbk_enable, 1}, {hvcl_nsetbk_override_enable, 1}}, 0, true},
      {SI_Cl_setback_override_on, {{hvcl_nsetbk_enable, 1}, {hvcl_nsetbk_override_enable, 1}}, 0, false},
      {SI_Cl_ambient_lockout_line_on, {{hvcl_num_of_cool_stages, 2}, {hvcl_amb_lockout_enable, 1}}, 2, true},
      // Night setback schedules by type: 10 one pair of rows, 11 the other.
      {SI_Cl_setback_sched_10_covers_row, {{hvcl_nsetbk_num_of_scheds, 2}, {hvcl_nsetbk_sched_type, 10, 2}}, 2, true},
      {SI_Cl_setback_sched_11_covers_row, {{hvcl_nsetbk_num_of_scheds, 2}, {hvcl_nsetbk_sched_type, 10, 2}}, 2, false},
      {SI_Cl_setback_sched_10_covers_row, {{hvcl_nsetbk_num_of_scheds, 1}, {hvcl_nsetbk_sched_type, 10, 2}}, 2, false},
      {SI_Ht_setback_sched_11_covers_row, {{hvht_nsetbk_num_of_scheds, 3}, {hvht_nsetbk_sched_type, 11, 3}}, 3, true},
      // Heating: methods 4 and 5 have none.
      {SI_Ht_heat_present, {{hvht_aux_type, 1}}, 0, true},
      {SI_Ht_heat_present, {{hvac_cntl_mthd, 4}, {hvht_aux_type, 1}, {hvht_num_of_aux_heat_stages, 2}}, 0, false},
      {SI_Ht_heat_present, {{hvac_cntl_mthd, 3}, {hvht_aux_type, 1}}, 0, false},
      {SI_Ht_heat_present, {{hvac_cntl_mthd, 3}, {hvht_num_of_htrm_stages, 1}}, 0, true},
      // A rooftop controller: an auxiliary heat type left from the unit's earlier method is no
      // heating; its stages are.
      {SI_Ht_heat_present, {{hvac_cntl_mthd, 2}, {hvht_aux_type, 1}}, 0, false},
      {SI_Ht_heat_present, {{hvac_cntl_mthd, 2}, {hvht_aux_type, 1}, {hvht_num_of_aux_heat_stages, 1}}, 0, true},
      {SI_Ht_setback_set, {{hvac_cntl_mthd, 5}, {hvht_num_of_aux_heat_stages, 2}, {hvht_nsetbk_enable, 1}}, 0, false},
      {SI_Ht_setback_set, {{hvht_num_of_aux_heat_stages, 2}, {hvht_nsetbk_enable, 1}}, 0, true},
      {SI_Ht_aux_lockout_line_on, {{hvht_aux_type, 1}, {hvht_aux_amb_lockout, 1}}, 0, true},
      {SI_Ht_aux_lockout_line_on, {{hvac_cntl_mthd, 4}, {hvht_aux_type, 1}, {hvht_aux_amb_lockout, 1}}, 0, false},
      // Gas valve with one stage hides the range; two stages show it.
      {SI_Ht_aux_range_line_on, {{hvht_aux_type, 3}, {hvht_num_of_aux_heat_stages, 1}}, 0, false},
      {SI_Ht_aux_range_line_on, {{hvht_aux_type, 3}, {hvht_num_of_aux_heat_stages, 2}}, 0, true},
      {SI_Ht_aux_range_line_on, {{hvht_aux_type, 1}, {hvht_num_of_aux_heat_stages, 1}}, 0, true},
      {SI_Ht_gas_from_supply, {{hvht_aux_type, 2}}, 0, true},
      {SI_Ht_gas_from_zone, {{hvht_aux_type, 2}, {hvht_ctrl_gas_from, 1}}, 0, true},
      {SI_Ht_gas_from_zone, {{hvht_aux_type, 1}, {hvht_ctrl_gas_from, 1}}, 0, false},
      {SI_Ht_aux_target_covers_row, {{hvht_aux_type, 3}, {hvht_num_of_aux_heat_stages, 2}}, 1, false},
      {SI_Ht_aux_target_covers_row, {{hvht_aux_type, 1}, {hvht_num_of_aux_heat_stages, 2}}, 2, true},
      {SI_Ht_stage_target_line_on, {{hvac_cntl_mthd, 7}, {hvht_num_of_aux_heat_stages, 2}}, 0, false},
      {SI_Ht_stage_target_line_on, {{hvac_cntl_mthd, 2}, {hvht_num_of_aux_heat_stages, 2}}, 0, true},
      // A rooftop controller's stage targets: one line per stage it has.
      {SI_Ht_stage_target_line_on, {{hvac_cntl_mthd, 2}, {hvht_num_of_aux_heat_stages, 2}}, 2, true},
      {SI_Ht_stage_target_line_on, {{hvac_cntl_mthd, 2}, {hvht_num_of_aux_heat_stages, 2}}, 3, false},
      {SI_Ht_stage_target_line_on, {{hvac_cntl_mthd, 2}}, 1, false},
      {SI_Ht_stage_target_line_on, {{hvht_num_of_aux_heat_stages, 2}}, 0, false},
      {SI_Ht_fan_speed_line_on, {{hvfn_fan_type, 1}, {hvht_num_of_htrm_stages, 1}}, 0, true},
      {SI_Ht_reclaim_dehum_stage, {{hvht_num_of_htrm_stages, 1}, {hvdh_htrm_dur_dehum_enabl, 1}}, 1, true},
      {SI_Fn_lockout_clear_line_on, {{hvfn_lockout_enable, 1}, {hvac_fan_status, 13}}, 0, true},
      {SI_Fn_lockout_clear_line_on, {{hvfn_lockout_enable, 1}, {hvac_fan_status, 12}}, 0, false},
      {SI_Hv_zone_sensors_several, {{hvac_num_zone_sensors, 2}}, 0, true},
  });
}

// A rooftop unit of method 3 shows the freeze setpoint of a stage row only when that stage's coil
// sensor is configured.
TEST_F(XscrShowIfSite, FreezeSetpointOfAMethod3UnitNeedsTheRowsCoilSensor) {
  // Starts from a cleared database, with the point tables rebuilt to match it before a point is
  // allocated, so that no sensor left from before can answer for stage 1 or 3.
  Db_clear(1, nullptr);
  Rebuild_bdpt_tables();
  ASSERT_EQ(AOK, Db_putval(3, hvac_cntl_mthd, 1));
  ASSERT_EQ(AOK, Db_putval(1, hvcl_num_of_cool_stages, 1));
  ASSERT_EQ(AOK, Db_putval(1, hvcl_frzprot_cntl_type, 1));
  ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, hvcl_coil_temp, 1, 2));
  // The allocation chooses the point number, so it is read back instead of being assumed. It must
  // be above 0 before it can serve as an index in the next write.
  const int n = Db_getval(hvcl_coil_temp, 1, 2);
  ASSERT_GT(n, 0);
  ASSERT_EQ(AOK, Db_putval(301, Bp_kind[2].pnum[0], BPINDEX, n));   // board 1, point 1
  Line_record line{};
  line.context = ctx;
  // Stage 2 shows because its coil sensor was placed, and stages 1 and 3 hide for want of one.
  // With the stage count at 1, stage 1 would be the row to show if the count alone decided.
  for (const int stage : {1, 2, 3}) {
    line.over = uint16_t(stage);
    EXPECT_EQ(Scr_show_function(SI_Cl_freeze_setpoint_on)(&line) != 0, stage == 2) << stage;
  }
}

TEST_F(XscrShowIfSite, DehumidificationDamperAndRtcTests) {
  // A dewpoint setting is control method 1. Rows with type1 alone run with method 0, which goes by
  // humidity, so the two target rows can be told apart by this one setting.
  const Set type1{hvdh_type, 1}, dewpoint{hvdh_cntl_mthd, 1};
  // The sensor choice follows the control method: two humidity sensors show it for method 0, two
  // dewpoint sensors for method 2, and for method 1 it gives way to separate temperature and
  // humidity choices. The two offset rows expect hidden although all their switches are on,
  // because their decimal offset is not set. A Set holds whole numbers only, so the non-zero
  // offset is left to the next test.
  Run({
      {SI_Dh_present, {{hvac_cntl_mthd, 3}, {hvdh_num_stages, 1}}, 0, true},
      {SI_Dh_present, {{hvdh_num_stages, 1}}, 0, false},
      {SI_Dh_present, {{hvdh_type, 2}}, 0, true},
      // Method 2 shows the target of stage 1 only.
      {SI_Dh_dewpoint_target_covers_row, {{hvac_cntl_mthd, 2}, type1, dewpoint, {hvcl_num_of_cool_stages, 3}}, 1, true},
      {SI_Dh_dewpoint_target_covers_row, {{hvac_cntl_mthd, 2}, type1, dewpoint, {hvcl_num_of_cool_stages, 3}}, 2, false},
      {SI_Dh_dewpoint_target_covers_row, {type1, dewpoint, {hvcl_num_of_cool_stages, 3}}, 3, true},
      {SI_Dh_humidity_target_covers_row, {type1, {hvcl_num_of_cool_stages, 3}}, 2, true},
      {SI_Dh_humidity_target_covers_row, {{hvdh_type, 2}, {hvcl_num_of_cool_stages, 3}}, 2, false},
      // The reheat offsets show while dehumidifying with a non-zero offset.
      {SI_Dh_reclaim_offset_active,
       {type1, {hvht_num_of_htrm_stages, 1}, {hvdh_htrm_dur_dehum_enabl, 1}, {hvdh_offset_heat_rclm_en, 1}, {hvac_status, 11}}, 0, false},
      {SI_Dh_aux_offset_active,
       {type1, {hvht_num_of_aux_heat_stages, 1}, {hvdh_aux_heat_dur_dehum_enabl, 1}, {hvdh_offset_aux_heat_rclm_en, 1}, {hvac_status, 11}}, 0, false},
      {SI_Dh_sensor_choice_on, {type1, {hvac_num_humi_sensors, 2}}, 0, true},
      {SI_Dh_sensor_choice_on, {type1, {hvac_num_humi_sensors, 2}, {hvac_cntl_mthd, 2}}, 0, false},
      {SI_Dh_sensor_choice_on, {type1, {hvdh_cntl_mthd, 2}, {hvac_num_dept_sensors, 2}}, 0, true},
      {SI_Dh_sensor_choice_on, {type1, dewpoint, {hvac_num_humi_sensors, 2}}, 0, false},
      {SI_Dh_temp_sensor_choice_on, {type1, dewpoint, {hvac_num_zone_sensors, 2}}, 0, true},
      {SI_Dh_humidity_sensor_choice_on, {type1, dewpoint, {hvac_num_humi_sensors, 2}}, 0, true},
      {SI_Dh_outside_humidity_monitor_on, {type1, {hvdh_cntl_mthd, 3}}, 0, false},
      {SI_Dh_outside_dewpoint_monitor_on, {type1, {hvdh_cntl_mthd, 3}}, 0, true},
      {SI_Dh_outside_dewpoint_monitor_on, {type1, {hvdh_cntl_mthd, 4}}, 0, false},
      {SI_Dh_setback_dewpoint_on, {type1, dewpoint, {hvdh_nsetbk_enable, 1}}, 0, true},
      {SI_Dh_setback_humidity_on, {type1, dewpoint, {hvdh_nsetbk_enable, 1}}, 0, false},
      {SI_Dh_setback_override_on, {{hvdh_nsetbk_enable, 1}, {hvdh_nsetbk_override_enable, 1}}, 0, true},
      {SI_Dh_setback_override_on, {{hvac_cntl_mthd, 2}, {hvdh_nsetbk_enable, 1}, {hvdh_nsetbk_override_enable, 1}}, 0, false},
      {SI_Dh_setback_sched_11_covers_row, {{hvdh_nsetbk_num_of_scheds, 2}, {hvdh_nsetbk_sched_type, 11, 1}}, 1, true},
      {SI_Dh_aux_heat_line_on, {type1, {hvht_aux_type, 2}}, 0, true},
      // Damper lockout bits (the database keeps the temperature bit only): none without a damper.
      {SI_Dm_econ_lockout_on, {{hvdm_damper_enabled, 1}, {hvdm_amb_lockout_enable, 1}}, 0, true},
      {SI_Dm_humidity_lockout_on, {{hvdm_damper_enabled, 1}, {hvdm_amb_lockout_enable, 1}}, 0, false},
      {SI_Dm_dewpoint_lockout_on, {{hvdm_damper_enabled, 1}, {hvdm_amb_lockout_enable, 1}}, 0, false},
      {SI_Dm_co2_temp_lockout_on, {{hvdm_damper_enabled, 1}, {hvdm_amb_lockout_enable, 1}}, 0, false},
      {SI_Dm_econ_lockout_on, {{hvdm_amb_lockout_enable, 1}}, 0, false},
      {SI_Dm_night_mode_line_on, {{hvdm_damper_enabled, 1}, {hvht_num_of_aux_heat_stages, 2}}, 0, true},
      {SI_Dm_night_mode_line_on, {{hvdm_damper_enabled, 1}, {hvht_num_of_aux_heat_stages, 3}}, 0, false},
      {SI_Dm_controlled_by_line_on, {{hvdm_damper_enabled, 1}, {hvdm_cntl_mthd, 3}}, 0, true},
      {SI_Co2_override_line_on, {{hvdm_damper_enabled, 1}, {hvdm_co2_override, 1}}, 0, true},
      {SI_Dm_co2_override_line_on, {{hvdm_damper_enabled, 1}, {hvdm_cntl_mthd, 3}}, 0, false},
      {SI_Dm_econ_enthalpy_on, {{hvdm_damper_enabled, 1}, {hvdm_cntl_mthd, 2}, {hvdm_econ_cntl_mthd, 1}}, 0, true},
      {SI_Dm_econ_humidity_on, {{hvdm_damper_enabled, 1}, {hvdm_cntl_mthd, 2}}, 0, true},
      {SI_Dm_sched_10_covers_row, {{hvdm_damper_enabled, 1}, {hvdm_num_of_scheds, 2}, {hvdm_sched_type, 10, 2}}, 2, true},
      {SI_Dm_sched_10_covers_row, {{hvdm_num_of_scheds, 2}, {hvdm_sched_type, 10, 2}}, 2, false},
      {SI_Dm_sched_count_alt_on, {{rtc_dmpr_night_mode_sched, 1}}, 0, false},
      {SI_Rtc_sched_10_covers_row, {{rtc_num_of_scheds, 1}, {rtc_sched_type, 10, 1}}, 1, true},
      {SI_Rtc_sched_11_covers_row, {{rtc_num_of_scheds, 1}, {rtc_sched_type, 10, 1}}, 1, false},
      {SI_Rtc_target_adjust_set, {{rtc_target_adjust_enable, 1}}, 0, true},
  });
}

// Dehumidification offsets compare a decimal value: 0.0 hides the row even while dehumidifying.
TEST_F(XscrShowIfSite, DehumidificationOffsetIsADecimal) {
  // Puts the settings to 0 by hand, as this test does not go through Run and gets none of its
  // clearing.
  for (int p : {hvdh_type, hvht_num_of_htrm_stages, hvdh_htrm_dur_dehum_enabl, hvdh_offset_heat_rclm_en, hvac_status})
    Db_putval(0, p, 1);
  Db_putval(1, hvdh_type, 1);
  Db_putval(1, hvht_num_of_htrm_stages, 1);
  Db_putval(1, hvdh_htrm_dur_dehum_enabl, 1);
  Db_putval(1, hvdh_offset_heat_rclm_en, 1);
  // Status 11 is the value under which the offset row may show. The last step changes it to 3
  // while the offset stays at 0.5, so there the status alone hides the row.
  Db_putval(11, hvac_status, 1);
  Line_record line{};
  line.context = ctx;
  Scr_show_fn fn = Scr_show_function(SI_Dh_reclaim_offset_active);
  ASSERT_EQ(Db_putfval(0.0, hvdh_offset_heat_rclm, 1), AOK);
  EXPECT_FALSE(fn(&line));
  // One half is chosen because it would turn into 0 if the function read the offset as a whole
  // number; the row shows only if the fraction is kept.
  ASSERT_EQ(Db_putfval(0.5, hvdh_offset_heat_rclm, 1), AOK);
  EXPECT_TRUE(fn(&line));
  Db_putval(3, hvac_status, 1);
  EXPECT_FALSE(fn(&line));
}

TEST_F(XscrShowIfSite, LightingMeterAndRailTests) {
  // The line after the schedules sits at the count plus one: with two schedules row 3 shows and
  // row 2 does not. In the meter rows the last number is bnum, the user. With 2 users, user 3 is
  // hidden and user 2 shown, but with no users configured user 3 shows too, so a count of 0 sets
  // no limit there.
  Run({
      // Three relays: relay rows and trip levels 1 to 3, trip levels only with a photocell type.
      {SI_Lz_relay_lines_cover_row, {{lite_num_of_relays, 3}}, 3, true},
      {SI_Lz_relay_lines_cover_row, {{lite_num_of_relays, 3}}, 4, false},
      {SI_Lz_trip_levels_cover_row, {{lite_num_of_relays, 3}}, 1, false},
      {SI_Lz_trip_levels_cover_row, {{lite_num_of_relays, 3}, {lite_photo_type, 1}}, 3, true},
      {SI_Lz_zones_present, {{lite_num_of_zones, 1}}, 0, true},
      {SI_Lz_control_sensor_line_on, {{lite_num_of_zones, 1}, {lite_share_photocells, 1}, {lite_photo_type, 1}}, 0, true},
      {SI_Lz_control_sensor_line_on, {{lite_num_of_zones, 1}, {lite_photo_type, 1}}, 0, false},
      {SI_Lz_failsafe_line_on, {{lite_photo_type, 2}, {lite_num_of_relays, 1}}, 0, true},
      {SI_Lz_failsafe_line_on, {{lite_photo_type, 2}}, 0, false},
      {SI_Lz_keep_on_choice_on, {{lite_num_of_relays, 2}, {lite_keep_a_relay_on, 1}}, 0, true},
      {SI_Lz_keep_on_choice_on, {{lite_num_of_relays, 2}, {lite_keep_a_relay_on, 1}, {lite_auto_rotate, 1}}, 0, false},
      {SI_Lz_dimmer_target_on, {{lite_dimmer_enable, 1}}, 0, true},
      {SI_Lz_dimmer_range_on, {{lite_dimmer_enable, 1}, {lite_photo_type, 3}}, 0, true},
      {SI_Lz_dimmer_target_on, {{lite_dimmer_enable, 1}, {lite_photo_type, 3}}, 0, false},
      // Schedule start and stop rows: type 11 the first pair, any other type the second.
      {SI_Lz_sched_11_covers_row, {{lite_num_of_scheds, 2}, {lite_sched_type, 11, 2}}, 2, true},
      {SI_Lz_sched_other_covers_row, {{lite_num_of_scheds, 2}, {lite_sched_type, 11, 2}}, 2, false},
      {SI_Lz_sched_other_covers_row, {{lite_num_of_scheds, 2}, {lite_sched_type, 10, 2}}, 2, true},
      {SI_Lz_sched_other_covers_row, {{lite_num_of_scheds, 1}, {lite_sched_type, 10, 2}}, 2, false},
      {SI_Lz_line_after_scheds, {{lite_dimmer_use_nsb, 1}, {lite_num_of_scheds, 2}}, 3, true},
      {SI_Lz_line_after_scheds, {{lite_dimmer_use_nsb, 1}, {lite_num_of_scheds, 2}}, 2, false},
      {SI_Lz_control_points_on, {{lite_zone_type, 1}, {lite_num_of_relays, 1}}, 0, false},
      {SI_Lz_control_points_on, {{lite_zone_type, 2}, {lite_num_of_relays, 1}}, 0, true},
      {SI_Lz_timeout_line_on, {{lite_zone_status, 9}}, 0, true},
      {SI_Lz_timeout_line_on, {{lite_zone_status, 5}}, 0, false},
      {SI_Lz_timed_shutdown_on, {{lite_shutdown_input_enabl, 1}, {lite_timed_shutdown_enable, 1}}, 0, true},
      {SI_Lz_panels_or_cutlers, {{lite_num_of_cutlers, 1}}, 0, true},
      {SI_Lz_panels_or_cutlers, {}, 0, false},
      // Meters: a kind-5 meter with 2 users shows users 1 and 2.
      {SI_Em_kind_5_users_cover_row, {{emon_is_an_emon, 5}, {emon_num_of_users, 2}}, 2, true},
      {SI_Em_kind_5_users_cover_row, {{emon_is_an_emon, 5}, {emon_num_of_users, 2}}, 3, false},
      {SI_Em_user_values_on, {{emon_is_an_emon, 5}}, 0, true, 3},
      {SI_Em_user_values_on, {{emon_is_an_emon, 5}, {emon_num_of_users, 2}}, 0, false, 3},
      {SI_Em_user_values_on, {{emon_is_an_emon, 5}, {emon_num_of_users, 2}}, 0, true, 2},
      {SI_Em_user_values_on, {{emon_is_an_emon, 4}}, 0, false, 1},
      {SI_Em_kind_5_no_users, {{emon_is_an_emon, 5}}, 0, true},
      {SI_Em_kind_2_or_4, {{emon_is_an_emon, 4}}, 0, true},
      {SI_Em_kind_0_or_3, {{emon_is_an_emon, 4}}, 0, false},
      {SI_Em_kind_0_or_3, {}, 0, true},
      {SI_Em_kind_3_comm_set, {{emon_is_an_emon, 3}, {emon_wnp_comm_type, 1}}, 0, true},
      {SI_Em_kind_3_comm_0, {{emon_is_an_emon, 3}, {emon_wnp_comm_type, 1}}, 0, false},
      {SI_Em_meters_present, {{emon_num_of_meters, 1}}, 0, true},
      {SI_Em_ratio_lines_on, {{emon_is_an_emon, 4}}, 0, false},
      // Rails.
      {SI_Rail_dewpoint_line_on, {{rail_use_adaptive, 1}}, 0, true},
      {SI_Rail_dewpoint_line_on, {}, 0, false},
      {SI_Rail_hvac_humidity_line_on, {{rail_relay_count, 2}, {rail_dewpoint_method, 2}}, 0, false},
      {SI_Rail_hvac_humidity_line_on, {{rail_relay_count, 2}, {rail_dewpoint_method, 1}}, 0, true},
      {SI_Rail_relays_cover_row, {{rail_relay_count, 2}}, 2, true},
      {SI_Rail_adaptive_clear, {{rail_use_adaptive, 1}}, 0, false},
  });
}

// The demand limit rows show on the screen of the meter it uses; while it uses none, only the choice.
TEST_F(XscrShowIfSite, DemandLimitRowsFollowTheMeterInUse) {
  Line_record line{};
  line.context = ctx;
  // The two functions differ only while no meter is in use: the first needs the selected meter to
  // be the one in use, and the second also accepts that none is.
  Scr_show_fn uses = Scr_show_function(SI_Dl_uses_this_meter), choice = Scr_show_function(SI_Dl_meter_choice_line_on);
  // The setting holds a meter number, here 4, and takes no index. Meter 4 then shows both rows and
  // meter 2 neither; with the setting at 0, meter 2 shows the choice alone.
  ASSERT_EQ(Db_putval(4, dlim_use_emon), AOK);
  ctx[DK_EM] = 4;
  EXPECT_TRUE(uses(&line));
  EXPECT_TRUE(choice(&line));
  ctx[DK_EM] = 2;
  EXPECT_FALSE(uses(&line));
  EXPECT_FALSE(choice(&line));
  Db_putval(0, dlim_use_emon);
  EXPECT_FALSE(uses(&line));
  EXPECT_TRUE(choice(&line));
  // The meter model decides the ratio rows of a networked meter.
  Db_putval(5, emon_is_an_emon, 2);
  // The model text is compared in full or at least beyond its common beginning: both texts start
  // alike, and only the first one shows the ratio rows. The size limit keeps the text terminated
  // inside the slot.
  std::snprintf(dev_slots[1].device_id, sizeof dev_slots[1].device_id, "%s", "EM24-AV6X");
  EXPECT_TRUE(Scr_show_function(SI_Em_ratio_lines_on)(&line));
  std::snprintf(dev_slots[1].device_id, sizeof dev_slots[1].device_id, "%s", "EM24-AV7");
  EXPECT_FALSE(Scr_show_function(SI_Em_ratio_lines_on)(&line));
  // Device slots are global, and this fixture's own TearDown restores the write actions only, so
  // the test empties the model text itself.
  dev_slots[1].device_id[0] = 0;
}

TEST_F(XscrShowIfSite, AlarmHistoryLeakAndPointTests) {
  // The history rows need a non-zero hist_num_of_ldps as well as a state: state 5 offers suspend,
  // 4 resume and 1 start, but state 5 with a count of 0 offers nothing. Shunt relay rows count
  // from 0, so two relays show rows 0 and 1 and hide row 2, unlike the detector rows, which count
  // from 1 and show row 2 for two detectors.
  Run({
      {SI_Hist_suspend_line_on, {{hist_num_of_ldps, 3}, {hist_state, 5}}, 0, true},
      {SI_Hist_start_line_on, {{hist_num_of_ldps, 3}, {hist_state, 5}}, 0, false},
      {SI_Hist_resume_line_on, {{hist_num_of_ldps, 3}, {hist_state, 5}}, 0, false},
      {SI_Hist_start_line_on, {{hist_num_of_ldps, 3}, {hist_state, 1}}, 0, true},
      {SI_Hist_resume_line_on, {{hist_num_of_ldps, 3}, {hist_state, 4}}, 0, true},
      {SI_Hist_suspend_line_on, {{hist_state, 5}}, 0, false},
      {SI_Hist_start_line_on, {}, 0, false},
      // Shunt relay rows 0 to n - 1.
      {SI_Leak_shunt_relays_exceed_row, {{glob_leak_num_of_shunt_relay, 2}}, 1, true},
      {SI_Leak_shunt_relays_exceed_row, {{glob_leak_num_of_shunt_relay, 2}}, 2, false},
      {SI_Leak_detectors_cover_row, {{glob_leak_number_of_detectors, 2}}, 2, true},
      {SI_Leak_some_configured, {}, 0, false},
      {SI_Leak_type_is_2, {{glob_leak_type, 2}}, 0, true},
      {SI_Leak_alarm_relay_set, {{glob_leak_alarm_relay_enable, 1}}, 0, true},
      {SI_Mis_relays_present, {{mis_ro_count, 1}}, 0, true},
      {SI_Mis_sensors_present, {{mis_ro_count, 1}}, 0, false},
      {SI_Mis_outputs_present, {{mis_vo_count, 1}}, 0, true},
      {SI_Mis_inputs_present, {{mis_oi_count, 2}}, 0, true},
      {SI_Alm_test_by_schedule, {{alms_test_alarm, 1}, {acfg_test_select_rate, 1}}, 0, true},
      {SI_Alm_test_by_interval, {{alms_test_alarm, 1}, {acfg_test_select_rate, 1}}, 0, false},
      {SI_Alm_test_by_interval, {{acfg_test_select_rate, 2}}, 0, false},
      {SI_Alm_test_action_line_on, {{alms_test_alarm, 2}}, 0, true},
      {SI_Alm_test_action_line_on, {{alms_test_alarm, 1}}, 0, false},
      {SI_Alm_suspend_set, {{acfg_suspend, 1}}, 0, true},
      {SI_Io_net_status_below_162, {{syst_io_network_status, 161}}, 0, true},
      {SI_Io_net_status_below_162, {{syst_io_network_status, 162}}, 0, false},
      {SI_Io_net_status_1000_to_1161, {{syst_io_network_status, 255}}, 0, false},
      {SI_Io_net_status_1000_to_1161, {{syst_io_network_status, 1161}}, 0, true},
      {SI_Io_net_status_is_ff, {{syst_io_network_status, 0xFF}}, 0, true},
  });
}

// The alarm rows of a misc sensor: alarms within its count whose configuration entry is enabled; the
// action row hidden for an entry enabled as 1; no rows for an entry of 65535.
TEST_F(XscrShowIfSite, PointAlarmRowsFollowTheirEntries) {
  // A misc sensor (kind 2) on an allocated analog point with two alarms.
  Place_points({{2, 12, 0, 4, 2}});  // analog point 3
  // Must name the analog point on which the sensor was placed just above, since the alarm count
  // and the alarm indexes below are written for this point.
  const int point = 3;
  Db_putval(point, mis_si, 1);
  ASSERT_GT(point, 0);
  ASSERT_LT(point, 256);
  // Three kinds describe one sensor here: its point kind, its point number and its number among
  // the misc sensors. The first two lead to the SI_Bp_ rows, and the last one is needed by the
  // SI_Mis_ rows.
  ctx[DK_NTYPE] = 2;
  ctx[DK_BPIDX] = point;
  ctx[DK_MISSI] = 1;
  ASSERT_EQ(Db_putval(2, anlg_alarm_count, BPINDEX, point), AOK);
  // The stored index is one less than the entry it names: 4 here leads to entry 5, the one enabled
  // below and given an alarm definition further down.
  ASSERT_EQ(Db_putval(4, almm_anlg_alarm_index, point, 1), AOK);
  // The second alarm is counted but has 65535 in place of an index, so the cover test accepts row
  // 2 while the entry test refuses it.
  ASSERT_EQ(Db_putval(65535, almm_anlg_alarm_index, point, 2), AOK);
  ASSERT_EQ(Db_putval(2, acfg_enable, 5), AOK);
  Line_record line{};
  line.context = ctx;
  Scr_show_fn cover = Scr_show_function(SI_Bp_alarms_cover_row), entry = Scr_show_function(SI_Bp_alarm_entry_on);
  line.over = 2;
  EXPECT_TRUE(cover(&line));
  EXPECT_FALSE(entry(&line));  // no configuration entry
  line.over = 3;
  EXPECT_FALSE(cover(&line));
  line.over = 1;
  EXPECT_TRUE(entry(&line));
  // The parameter of the line matters as well as the entry. With the entry enabled as 2 the action
  // row shows; once it is enabled as 1 the action row goes and the level row stays.
  line.pnum = list_action;
  EXPECT_TRUE(entry(&line));
  Db_putval(1, acfg_enable, 5);
  EXPECT_FALSE(entry(&line));  // the action row of an entry enabled as 1
  line.pnum = list_level;
  EXPECT_TRUE(entry(&line));
  // A count alarm shows its cycles.
  int count_alarm = -1, value_alarm = -1;
  // Searches for the first definition of each kind instead of fixing alarm numbers, so that the
  // test survives a reordered alarm table. Alarm_def_of may return null for a number, hence the
  // check before the kind is read.
  for (int n = 0; n < NUM_ALARMS; ++n) {
    const Alarm_def_rec* d = Alarm_def_of(n);
    if (d && d->kind == 1 && count_alarm < 0) count_alarm = n;
    if (d && d->kind == 0 && value_alarm < 0) value_alarm = n;
  }
  ASSERT_GE(count_alarm, 0);
  // Points entry 5 at the alarm that was found. Only this lookup changes between the two cycle
  // checks, so the kind of the alarm is what flips the row.
  ASSERT_EQ(Db_putval(count_alarm, acfg_lookup, 5), AOK);
  EXPECT_TRUE(Scr_show_function(SI_Bp_alarm_cycles_on)(&line));
  ASSERT_EQ(Db_putval(value_alarm, acfg_lookup, 5), AOK);
  EXPECT_FALSE(Scr_show_function(SI_Bp_alarm_cycles_on)(&line));
  // A point kind above 3 has no alarm rows; a misc point index of 0 names no point.
  ctx[DK_NTYPE] = 4;
  EXPECT_FALSE(cover(&line));
  ctx[DK_NTYPE] = 2;
  // The point kind is back at 2, a kind that has alarm rows, so the two SI_Mis_ functions hide
  // because of the misc index 0 and not because of the kind.
  ctx[DK_MISSI] = 0;
  EXPECT_FALSE(Scr_show_function(SI_Mis_alarms_cover_row)(&line));
  EXPECT_FALSE(Scr_show_function(SI_Mis_alarm_entry_on)(&line));
}

// Command rows of a node: none without a device description; each by its own command entry.
TEST_F(XscrShowIfSite, NodeCommandRowsFollowTheDevice) {
  // Node 7 is selected here and used again as the index of octl_generic_file_idx below; the two
  // must agree for the functions to find the description.
  ctx[DK_OCTL] = 7;
  Line_record line{};
  line.context = ctx;
  Scr_show_fn cleaning = Scr_show_function(SI_Node_supports_cleaning), light = Scr_show_function(SI_Node_supports_light);
  Db_putval(0, octl_generic_file_idx, BPINDEX, 7);
  // The light command is present before the node is tied to a description, so the first hidden
  // result can come only from the missing link, which is 0 at that point.
  dev_slots[2].sp.light = 4;
  EXPECT_FALSE(light(&line));
  // The link counts from 1: the value 3 leads to dev_slots[2], the slot filled in by this test.
  // Light then shows, while cleaning stays hidden until its own entry is set.
  ASSERT_EQ(Db_putval(3, octl_generic_file_idx, BPINDEX, 7), AOK);
  EXPECT_TRUE(light(&line));
  EXPECT_FALSE(cleaning(&line));
  dev_slots[2].sp.clean_ctrl = 2;
  EXPECT_TRUE(cleaning(&line));
  // The slots are shared by the whole program, so both command entries go back to 0 for the tests
  // that follow.
  dev_slots[2].sp.light = 0;
  dev_slots[2].sp.clean_ctrl = 0;
}

// A node's main value of a kind is a plain number of its description: the parameter that kind names
// has the type letter 'F' and no list of its own.
TEST_F(XscrShowIfSite, NodeMainValueIsMarkedByItsDescription) {
  ctx[DK_OCTL] = 7;
  Line_record line{};
  line.context = ctx;
  line.over = 0;  // kind 0: the description's parameter 12
  Scr_show_fn marked = Scr_show_function(SI_Node_main_value_marked_f);
  ASSERT_NE(marked, nullptr);
  // A reference, so the changes below reach the global slot that the function reads through the
  // node's link.
  Device_slot& s = dev_slots[2];
  // Keeps the bytes of parameter 12, which sits at position 11 because the arrays count from 0.
  // They are written back at the end, as the slot may hold a real description that other tests
  // use.
  const uint8_t type = s.vq2type[11], list = s.dyn_list[11];
  s.vq2type[11] = 'F';
  s.dyn_list[11] = 0;
  Db_putval(0, octl_generic_file_idx, BPINDEX, 7);
  EXPECT_FALSE(marked(&line));  // no description
  ASSERT_EQ(Db_putval(3, octl_generic_file_idx, BPINDEX, 7), AOK);
  EXPECT_TRUE(marked(&line));
  // The letter is still 'F' here, so the list alone turns the answer around. The list is cleared
  // again before the letter is changed, which keeps the two conditions apart.
  s.dyn_list[11] = 2;
  EXPECT_FALSE(marked(&line));  // a value of a list
  s.dyn_list[11] = 0;
  s.vq2type[11] = 'I';
  EXPECT_FALSE(marked(&line));  // a whole number
  // The letter is valid again before the row number goes to 4, so the row is refused because of
  // the kind and not because of the letter left by the previous step.
  s.vq2type[11] = 'F';
  line.over = 4;
  EXPECT_FALSE(marked(&line));  // no such kind
  s.vq2type[11] = type;
  s.dyn_list[11] = list;
}

TEST_F(XscrShowIfSite, CommunicationTests) {
  // Each name switches on one setting, and a row without it runs with that setting at 0. That is
  // how the static address row, given net alone, is tested with DHCP off.
  const Set net{ethe_use_internet, 1}, dhcp{ethe_using_dhcp, 1}, dns{ethe_using_dns, 1}, ntp{ethe_ntp, 1};
  // For networks the last number is the connection: with 2 networks, connection 5 shows since 5 -
  // 3 = 2 is within the count, and 6 does not since 3 is beyond it. The e-mail rows start from the
  // network number instead. Network 1 reads connection 4, whose type is 0, and shows; network 2
  // reads connection 5, set to type 1, and hides; network 3 exceeds the count of 2.
  Run({
      // Without the internet every Ethernet row under it is hidden.
      {SI_Eth_dhcp_on, {dhcp}, 0, false},
      {SI_Eth_dns_on, {dns}, 0, false},
      {SI_Eth_ntp_on, {ntp}, 0, false},
      {SI_Eth_static_address_on, {}, 0, false},
      {SI_Eth_static_address_on, {net}, 0, true},
      // DHCP hides the gateway unless it resets to the backup address.
      {SI_Eth_gateway_lines_on, {net, dhcp}, 0, false},
      {SI_Eth_gateway_lines_on, {net, dhcp, {ethe_reset_on_dhcpfail, 1}}, 0, true},
      {SI_Eth_gateway_lines_on, {net}, 0, true},
      {SI_Eth_dhcp_backup_on, {dhcp, {ethe_reset_on_dhcpfail, 1}}, 0, true},
      {SI_Eth_dns_servers_on, {net, dns, dhcp}, 0, false},
      {SI_Eth_dns_servers_on, {net, dns}, 0, true},
      {SI_Eth_ntp_address_on, {net, ntp, dns}, 0, true},
      {SI_Eth_ntp_address_on, {ntp, dns}, 0, false},
      {SI_Eth_ntp_type_on, {net, ntp, dns}, 0, true},
      {SI_Eth_peer_address_on, {net, {ethe_enable_host_network, 1}}, 0, true},
      {SI_Eth_peer_address_on, {net, {ethe_enable_host_network, 1}, {ethe_master, 1}}, 0, false},
      {SI_Eth_slave_name_on, {net, dns, {ethe_enable_host_network, 1}}, 0, true},
      {SI_Eth_master_clear, {}, 0, true},
      // Connections: phones 1..3, networks 4..8 shown while the count reaches bnum - 3.
      {SI_Comm_phones_cover_bnum, {{acfg_comm_num_phones, 2}}, 0, true, 2},
      {SI_Comm_phones_cover_bnum, {{acfg_comm_num_phones, 2}}, 0, false, 3},
      {SI_Comm_nets_cover_bnum, {{acfg_comm_num_nets, 2}}, 0, true, 5},
      {SI_Comm_nets_cover_bnum, {{acfg_comm_num_nets, 2}}, 0, false, 6},
      {SI_Comm_net_type_set, {{acfg_comm_num_nets, 2}, {comm_ethernet_type, 1, 5}}, 0, true, 5},
      {SI_Comm_net_type_set, {{acfg_comm_num_nets, 2}, {comm_ethernet_type, 1, 5}}, 0, false, 4},
      // E-mail rows of network n read connection n + 3, of type 0.
      {SI_Comm_email_lines_on, {{acfg_comm_num_nets, 2}, {comm_ethernet_type, 1, 5}}, 0, true, 1},
      {SI_Comm_email_lines_on, {{acfg_comm_num_nets, 2}, {comm_ethernet_type, 1, 5}}, 0, false, 2},
      {SI_Comm_email_lines_on, {{acfg_comm_num_nets, 2}}, 0, false, 3},
      {SI_Comm_email_server_address_on, {{acfg_comm_num_nets, 1}}, 0, true, 1},
      {SI_Comm_email_server_address_on, {{acfg_comm_num_nets, 1}, {comm_ethernet_type, 1, 4}}, 0, false, 1},
      {SI_Comm_printer_set, {{acfg_comm_use_printer, 1}}, 0, true},
  });
}

// The modem row selects the brand in use for the rows after it, shown or not.
TEST_F(XscrShowIfSite, ModemRowSelectsTheBrandInUse) {
  Line_record line{};
  line.context = ctx;
  // The stored brand counts from 0 while the selection counts from 1, so a value of 2 must appear
  // in ctx as 3.
  ASSERT_EQ(Db_putval(2, comm_modem_brand), AOK);
  Db_putval(0, comm_modem_on_this_unit);
  EXPECT_FALSE(Scr_show_function(SI_Comm_modem_line_on)(&line));
  // The brand is selected although the row was hidden, because the rows after it read their values
  // through this selection.
  EXPECT_EQ(ctx[DK_MB], 3);
  Db_putval(1, comm_modem_on_this_unit);
  EXPECT_TRUE(Scr_show_function(SI_Comm_modem_line_on)(&line));
}

// No context, or a context far outside the site's objects: every test of these screens reads 0 and
// none crashes.
TEST_F(XscrShowIfSite, EveryTestSurvivesAnUnreadableContext) {
  Dimlist far{};
  for (int kind : {DK_RK, DK_SG, DK_CT, DK_CP, DK_AH, DK_LZ, DK_EM, DK_LEAK, DK_RAIL, DK_OCTL, DK_BPIDX}) far[kind] = 250;
  // Point kind 2 is a kind that does have alarm rows. It lets the alarm functions get past their
  // check of the kind and meet the unusable point number, which is the situation to be tested.
  far[DK_NTYPE] = 2;
  far[DK_MISSI] = 250;
  for (int32_t* context : {static_cast<int32_t*>(nullptr), static_cast<int32_t*>(far)}) {
    // Begins where the circuit walk ended and stops before SI_COUNT, so the two walks together
    // leave no gap between them. A new code added at the end of the list is called here
    // automatically and must have a function.
    for (unsigned code = SI_Sg_drives_cover_row + 1; code < SI_COUNT; ++code) {
      Line_record line{};
      line.context = context;
      line.over = 1;
      // These numbers are set because some rows take an index from bnum or width and not from the
      // context. The value 250 lies far outside the site's objects and still fits the narrow width
      // field.
      line.bnum = 250;
      line.width = 250;
      Scr_show_fn fn = Scr_show_function(code);
      ASSERT_NE(fn, nullptr) << code;
      // Rows that store a selection, such as those for the rack and the modem brand, write through
      // the context, so with the null one they have to return without storing anything. The answer
      // itself is not checked, as some rows show on a setting that reads 0.
      fn(&line);
    }
  }
}
}  // namespace
