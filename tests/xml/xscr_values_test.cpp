// Value functions of the configuration screens that derive the shown value from the element their
// row names: object counts and their room, read-back of corrected values, override states; the
// choice lines of sensors and board points.
#include <cstring>
#include <string>
#include <vector>

#include "xscr_fixture.h"

namespace {
class XscrValues : public XscrLineTest {
 protected:
  void SetUp() override {
    XscrLineTest::SetUp();
    for (int kind : {DK_RK, DK_SG, DK_CT, DK_CA, DK_AH, DK_EM, DK_LZ, DK_GSP}) ctx[kind] = 1;
  }
  Line_record Value(unsigned code, int pnum, int bnum = 0, int over = 0, int width = 0) {
    EXPECT_NE(Scr_value_function(code), nullptr) << code;
    return Run_line(Scr_value_function(code), pnum, bnum, over, width);
  }
};

// Suction groups and circuits share 162 node addresses; a group of a type 1 rack takes none.
TEST_F(XscrValues, SuctionGroupRoomFollowsTheCircuits) {
  Db_putval(2, refr_num_of_racks);
  Db_putval(1, refr_type_of_rack, 1);
  Db_putval(0, refr_type_of_rack, 2);
  for (int g = 1; g <= 10; ++g) ASSERT_EQ(Db_putval(g, refr_sctn_grp_index, g <= 2 ? 1 : 2, g <= 2 ? g : g - 2), AOK);
  ASSERT_EQ(Db_putval(10, refr_num_of_sctn_groups), AOK);
  struct Case {
    int circuits_per_group, extra_on_group_1;
    int32_t max;
  } cases[] = {{14, 0, 12}, {15, 0, 12}, {15, 5, 10}};  // 140, 150 and 155 circuits
  for (const Case& c : cases) {
    for (int g = 1; g <= 10; ++g)
      ASSERT_EQ(Db_putval(c.circuits_per_group + (g == 1 ? c.extra_on_group_1 : 0), rfct_num_of_circuits, g), AOK);
    const Line_record line = Value(VF_Line_count_suction_groups, refr_num_of_sctn_groups);
    EXPECT_EQ(line.ival, 10);
    EXPECT_EQ(line.max, c.max) << c.circuits_per_group << "+" << c.extra_on_group_1;
  }
}

TEST_F(XscrValues, CorrectedValuesReadBackAsEntered) {
  // CT sets one higher, demand meter as Yes.
  Db_putval(1, emon_num_of_ct_sets, 1);
  EXPECT_EQ(Value(VF_Line_fetch_plus_one, emon_num_of_ct_sets).ival, 2);
  Db_putval(7, dlim_use_emon);
  EXPECT_EQ(Value(VF_Line_fetch_yes_no, dlim_use_emon).ival, 1);
  // Target mode: 1 -> item 1; 3 -> item 2; a stored 2 is item 2 and becomes 3.
  struct Mode {
    int32_t stored, item, after;
  } modes[] = {{1, 1, 1}, {3, 2, 3}, {2, 2, 3}};
  for (const Mode& m : modes) {
    Db_putval(m.stored, rfcd_target_mode, 1);
    EXPECT_EQ(Value(VF_Line_fetch_target_mode, rfcd_target_mode).ival, m.item) << m.stored;
    EXPECT_EQ(Db_getval(rfcd_target_mode, 1), m.after) << m.stored;
  }
  // Lockout bits: over 1..3 test bits 1, 2, 4; any other over bit 8 (the element is stored as a
  // flag, so only bit 1 can be set here).
  Db_putval(1, hvdm_amb_lockout_enable, DIMLIST, ctx);
  struct Bit {
    int over;
    int32_t on;
  } bits[] = {{1, 1}, {2, 0}, {3, 0}, {4, 0}};
  for (const Bit& b : bits) EXPECT_EQ(Value(VF_Line_fetch_lockout_bit, hvdm_amb_lockout_enable, 0, b.over).ival, b.on) << b.over;
  // Cooling stage delays with 4 stages and 2 outside-air coils: over 1 reads stage 3, 2 stage 4, 3 stage 3.
  Db_putval(4, hvcl_num_of_cool_stages, DIMLIST, ctx);
  Db_putval(2, hvcl_num_precond_coils, DIMLIST, ctx);
  struct Stage {
    int over, read;
  } stages[] = {{1, 3}, {2, 4}, {3, 3}};
  for (const Stage& s : stages) EXPECT_EQ(Value(VF_Line_fetch_cool_stage_delay, hvcl_predelay_interval, 0, s.over).over, s.read);
  // Minutes as hours and as hh:mm.
  Db_putval(125, lite_zstat_total_runtime, 1);
  EXPECT_EQ(Value(VF_Line_fetch_hours, lite_zstat_total_runtime).ival, 2);
  EXPECT_STREQ(Value(VF_Line_fetch_hh_mm, lite_zstat_total_runtime).format_text, "02:05");
}

TEST_F(XscrValues, OverriddenDigitalStateAndObjectCounts) {
  Free_points();
  const int point = Allocate(rfct_mon_defr_oi, 1, 1);
  ASSERT_GT(point, 0);
  Db_putval(1, digi_current_value, BPINDEX, point);
  EXPECT_EQ(Value(VF_Line_fetch_override_state, digi_current_value, rfct_mon_defr_oi).ival, 1);
  Db_putval(2, digi_override_status, BPINDEX, point);
  EXPECT_EQ(Value(VF_Line_fetch_override_state, digi_current_value, rfct_mon_defr_oi).ival, 3);
  // Object counts carry their maximum.
  struct Count {
    unsigned code;
    int pnum;
    int32_t stored, max;
  } counts[] = {{VF_Line_count_hvac_units, hvac_num_of_ahu, 3, 25},
                {VF_Line_count_lighting_zones, lite_num_of_zones, 4, 25},
                {VF_Line_count_meters, emon_num_of_meters, 5, 80},
                {VF_Line_count_leak_detectors, glob_leak_number_of_detectors, 6, 50}};
  for (const Count& c : counts) {
    ASSERT_EQ(Db_putval(c.stored, c.pnum), AOK);
    const Line_record line = Value(c.code, c.pnum);
    EXPECT_EQ(line.ival, c.stored) << c.pnum;
    EXPECT_EQ(line.max, c.max) << c.pnum;
    EXPECT_EQ(line.min, 0) << c.pnum;
  }
}
}  // namespace

// ---- Choice lines ----
namespace {
class XscrChoices : public XscrValues {
 protected:
  struct Offer {
    std::vector<std::string> texts;
    std::vector<int> values;
    int mapped = 0, position = 0;
  };
  Offer Choices(unsigned code, int pnum, int bnum = 0, int32_t ival = 0) {
    Line_record line{};
    line.context = ctx;
    line.pnum = uint16_t(pnum);
    line.bnum = uint16_t(bnum);
    line.ival = ival;
    static Phrase_list_item item;
    item = Phrase_list_item{};
    EXPECT_NE(Scr_choice_function(code), nullptr) << code;
    Scr_choice_function(code)(&line, &item);
    Offer o;
    o.mapped = item.mapped;
    o.position = line.ival;
    for (int i = 0; i < item.count; ++i) {
      o.texts.push_back(item.texts[i]);
      o.values.push_back(item.mapped ? item.values[i] : item.first + i);
    }
    return o;
  }
  // Circuit 1 of group 1 with three case sensors named S1..S3.
  std::vector<int> Three_case_sensors() {
    Free_points();
    std::vector<int> points;
    EXPECT_LE(Gl_putval(3, rfct_num_of_sensors_per_circ, 1, 1), AOKDON);
    EXPECT_LE(Gl_putval(1, rfct_defr_term_type, 1, 1), AOKDON);  // terminated on the case sensors
    for (int n = 1; n <= 3; ++n) {
      const int p = Allocate(rfct_case_temp, 1, 1, n);
      Db_puts((std::string("S") + std::to_string(n)).c_str(), anlg_name, BPINDEX, p);
      points.push_back(p);
    }
    return points;
  }
};

// The controlling-sensor choices: min/max/average (or the defrost termination modes), then each
// sensor by name; the value line names the stored choice.
TEST_F(XscrChoices, SensorChoicesListTheObjectsSensors) {
  const std::vector<int> points = Three_case_sensors();
  ASSERT_EQ(points.size(), 3u);
  const Offer control = Choices(IT_Choices_sensor, rfct_temp_cntl_method);
  EXPECT_EQ(control.texts, (std::vector<std::string>{"Min Temp", "Max Temp", "Average", "S1", "S2", "S3"}));
  EXPECT_EQ(control.values, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  const Offer defrost = Choices(IT_Choices_sensor, rfct_defr_term_method);
  EXPECT_EQ(defrost.texts, (std::vector<std::string>{"All", "Any", "Average", "One to one", "S1", "S2", "S3"}));
  EXPECT_TRUE(Choices(IT_Choices_sensor, rfct_num_of_circuits).texts.empty());
  struct Case {
    unsigned code;
    int pnum;
    int32_t stored;
    const char* text;
  } cases[] = {
      {VF_Line_temp_control_sensor, rfct_temp_cntl_method, 4, "S2"},
      {VF_Line_temp_control_sensor, rfct_temp_cntl_method, 1, "Max Temp"},
      {VF_Line_defrost_termination_sensor, rfct_defr_term_method, 3, "One to one"},
      {VF_Line_defrost_termination_sensor, rfct_defr_term_method, 6, "S3"},
      {VF_Line_leak_monitor, rfct_leak_monitor, 0, "None"},
  };
  for (const Case& c : cases) {
    ASSERT_LE(Gl_putval(c.stored, c.pnum, 1, 1), AOKDON) << c.pnum;
    const Line_record line = Value(c.code, c.pnum);
    EXPECT_EQ(line.ival, c.stored);
    EXPECT_STREQ(line.format_text, c.text) << c.pnum << " " << c.stored;
  }
}

// Board-point choices: "Not configured", then the sensors; a stored point not among them reports
// position 0; the value line shows address and name.
TEST_F(XscrChoices, BoardPointChoicesAndTheStoredPoint) {
  const std::vector<int> points = Three_case_sensors();
  ASSERT_EQ(points.size(), 3u);
  const Offer all = Choices(IT_Choices_board_point, anlg_name, rfct_case_temp, points[1]);
  ASSERT_EQ(all.texts.size(), 4u);
  EXPECT_EQ(all.texts[0], "Not configured");
  EXPECT_EQ(all.mapped, 1);
  EXPECT_EQ(all.values[2], points[1]);
  EXPECT_EQ(all.position, 2);
  EXPECT_NE(all.texts[2].find(" S2"), std::string::npos) << all.texts[2];
  EXPECT_EQ(Choices(IT_Choices_board_point, anlg_name, rfct_case_temp, 250).position, 0);
  EXPECT_EQ(Choices(IT_Choices_board_point, anlg_name, 9999).texts.size(), 1u);
  ctx[DK_CA] = 2;
  const Line_record line = Value(VF_Line_board_point_choice, anlg_name, rfct_case_temp);
  EXPECT_EQ(line.ival, points[1]);
  EXPECT_NE(std::string(line.format_text).find(" S2"), std::string::npos) << line.format_text;
}
}  // namespace
