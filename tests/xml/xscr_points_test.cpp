// Lines of single I/O points and of the outputs they control: overrides, control point candidates,
// output limits in the control sensor's unit, override output and failsafe, generic node inputs.
#include <cstring>
#include <string>
#include <vector>

#include "xscr_fixture.h"

namespace {
class XscrPoints : public XscrLineTest {
 protected:
  int Point(int holder, int a) {
    const int n = Allocate(holder, a);
    EXPECT_GT(n, 0) << holder;
    return n;
  }
  void Set_owner(int group, int point, int owner) {
    uint8_t info[8] = {};
    Db_geta(info, dbsy_point_info, group + 1, point);
    info[7] = uint8_t(owner);
    ASSERT_EQ(Db_puta(info, dbsy_point_info, group + 1, point), AOK);
  }
  Line_record Line(int pnum, int ival = 0, int type = 256, int bnum = 0, int over = 0) {
    Line_record line{};
    line.context = ctx;
    line.pnum = uint16_t(pnum);
    line.bnum = uint16_t(bnum);
    line.over = uint16_t(over);
    line.type = uint16_t(type);
    line.ival = ival;
    return line;
  }
  void Enter(unsigned code, Line_record line) {
    Scr_line_fn fn = Scr_enter_function(code);
    ASSERT_NE(fn, nullptr) << code;
    fn(&line);
  }
  Line_record Value(unsigned code, Line_record line) {
    Scr_value_function(code)(&line);
    return line;
  }
};

TEST_F(XscrPoints, DigitalOverridesForceOrReleaseThePoint) {
  Free_points();
  const int relay = Point(mis_ro, 1), input = Point(mis_oi, 1);
  Db_putval(relay, glob_alarm_relay, 2);
  struct Case {
    const char* what;
    unsigned code;
    int point;  // the point the line addresses
    int over;
  } lines[] = {{"point screen", EF_Line_put_digital_override, input, 0},
               {"alarm relay 2", EF_Line_put_alarm_relay_override, relay, 2},
               {"relay list", EF_Line_put_listed_digital_override, relay, relay}};
  struct Choice {
    int ival;
    int32_t status, value;
  } choices[] = {{1, 2, 1}, {2, 2, 0}, {0, 0, 0}};  // "Auto" leaves the value of "Manual Off"
  for (const Case& c : lines) {
    SCOPED_TRACE(c.what);
    ctx[DK_BPIDX] = input;
    Db_putval(1, digi_current_value, BPINDEX, c.point);
    for (const Choice& ch : choices) {
      Enter(c.code, Line(digi_override_status, ch.ival, 256, c.code == EF_Line_put_alarm_relay_override ? glob_alarm_relay : 0, c.over));
      EXPECT_EQ(Db_getval(digi_override_status, BPINDEX, c.point), ch.status) << ch.ival;
      EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, c.point), ch.value) << ch.ival;
    }
  }
  // "Auto" after "Manual On" keeps the value on.
  Enter(EF_Line_put_listed_digital_override, Line(digi_override_status, 1, 256, 0, relay));
  Enter(EF_Line_put_listed_digital_override, Line(digi_override_status, 0, 256, 0, relay));
  EXPECT_EQ(Db_getval(digi_current_value, BPINDEX, relay), 1);
}

TEST_F(XscrPoints, AnalogManualClearsRawValueAndCount) {
  Free_points();
  const int sensor = Point(mis_si, 1);
  ctx[DK_BPIDX] = sensor;
  for (unsigned code : {EF_Line_put_analog_override, EF_Line_put_listed_analog_override}) {
    SCOPED_TRACE(Scr_function_name(3, code));
    Db_putval(77, anlg_raw_value, BPINDEX, sensor);
    Db_putval(5, anlg_count, BPINDEX, sensor);
    Enter(code, Line(anlg_override_status, 0, 256, 0, sensor));
    EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, sensor), 0);
    EXPECT_EQ(Db_getval(anlg_raw_value, BPINDEX, sensor), 77);
    Enter(code, Line(anlg_override_status, 1, 256, 0, sensor));
    EXPECT_EQ(Db_getval(anlg_override_status, BPINDEX, sensor), 2);
    EXPECT_EQ(Db_getval(anlg_raw_value, BPINDEX, sensor), 0);
    EXPECT_EQ(Db_getval(anlg_count, BPINDEX, sensor), 0);
  }
  // The point screen's settings by value class: a name (text) and a type (integer).
  Line_record name = Line(anlg_name, 0, 0);
  std::strcpy(name.value, "Case 12 air");
  Enter(EF_Line_put_point_value, name);
  char text[32] = "";
  Db_gets(text, anlg_name, BPINDEX, sensor);
  EXPECT_STREQ(text, "Case 12 air");
  Enter(EF_Line_put_point_value, Line(anlg_value_type, 6));
  EXPECT_EQ(Db_getval(anlg_value_type, BPINDEX, sensor), 6);
}

// The candidates of a relay output's control input: position 0 none; the digital inputs that neither
// belong to the output nor to an object the output feeds; the calculated points of digital-input
// result that do not depend on the output.
TEST_F(XscrPoints, ControlCandidatesLeaveOutWhatDependsOnTheOutput) {
  Free_points();
  ctx[DK_MISRO] = 1;
  const int first = Point(mis_oi, 1), owned = Point(mis_oi, 2), relay = Point(mis_ro, 1);
  (void)relay;
  Set_owner(1, owned, 96 + 1);  // belongs to relay output 1
  Db_puts("Door", digi_name, BPINDEX, first);
  Db_putval(0, dbsy_cal_node_type, 3);   // digital input result: offered
  Db_putval(2, dbsy_cal_node_type, 4);   // sensor result: never offered here
  Db_puts("Night", cal_formula_desc, 3);
  Db_putval(2, cal_formula_units, 3);
  Line_record line = Line(mis_ro_oi_control_point);
  int32_t refs[400];
  int count = 0;
  Build_control_candidates(&line, refs, &count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(refs[0], 0);
  EXPECT_EQ(refs[1], first);
  EXPECT_EQ(refs[2], -3);

  // The value shows the stored reference's position and text; a reference the list lacks is "err".
  struct Case {
    int32_t stored;
    int position;
    const char* shows;
  } cases[] = {{0, 0, " Not configured"}, {-3, 2, "-03  Night"}, {owned, 0, "err"}};
  for (const Case& c : cases) {
    Db_putval(c.stored, mis_ro_oi_control_point, 1);
    Line_record v = Value(VF_Line_control_point, Line(mis_ro_oi_control_point));
    EXPECT_EQ(v.ival, c.position) << c.stored;
    EXPECT_NE(std::string(v.format_text).find(c.shows), std::string::npos) << c.stored << ": " << v.format_text;
  }
  Db_putval(first, mis_ro_oi_control_point, 1);
  EXPECT_NE(std::string(Value(VF_Line_control_point, Line(mis_ro_oi_control_point)).format_text).find("Door"),
            std::string::npos);
  // The choice list shows the same candidates; the position chosen stores their reference.
  Phrase_list_item item{};
  Scr_choice_function(IT_Choices_control_point)(&line, &item);
  EXPECT_EQ(item.count, 3);
  Enter(EF_Line_put_control_point, Line(mis_ro_oi_control_point, 2));
  EXPECT_EQ(Db_getval(mis_ro_oi_control_point, 1), -3);
  Enter(EF_Line_put_control_point, Line(mis_ro_oi_control_point, 7));  // no such position
  EXPECT_EQ(Db_getval(mis_ro_oi_control_point, 1), -3);

  // A calculated point fed by the output's own point is not offered.
  Db_putval(uint32_t(0x80000000u >> 2), cal_depend_per_bpidx, 2, relay, 1);
  Build_control_candidates(&line, refs, &count);
  EXPECT_EQ(count, 2);
}

TEST_F(XscrPoints, VariableOutputLimitsOverrideAndFailsafe) {
  Free_points();
  ctx[DK_MISVO] = 1;
  const int out = Point(mis_vo, 1), sensor = Point(mis_si, 1);
  Db_putval(3, anlg_value_type, BPINDEX, sensor);  // temperature
  // Without a control sensor the limit shows nothing and is not written.
  Line_record lo = Value(VF_Line_output_limit, Line(mis_vo_si_lo_limit, 0, 512, mis_vo_si_control_point, 0));
  EXPECT_STREQ(lo.format_text, "");
  Db_putval(sensor, mis_vo_si_control_point, 1);
  Db_putfval(40.0, mis_vo_si_lo_limit, 1);
  Db_putval(4, syst_mmiunits_temp);
  lo = Value(VF_Line_output_limit, Line(mis_vo_si_lo_limit, 0, 512, mis_vo_si_control_point, 0));
  EXPECT_NEAR(lo.fval, 4.4, 0.05);
  EXPECT_EQ(std::string(lo.format_text).substr(0, 3), "4.4");
  // Written back in degrees C, stored in degrees F.
  Line_record put = Line(mis_vo_si_lo_limit, 0, 512, mis_vo_si_control_point, 0);
  put.fval = 10.0;
  Enter(EF_Line_put_output_limit, put);
  EXPECT_NEAR(Db_getfval(mis_vo_si_lo_limit, 1), 50.0, 0.01);
  Db_putval(3, syst_mmiunits_temp);

  // Labels and override voltage by the output's range.
  struct Range {
    int type;
    const char* low;
    const char* high;
    double percent;
    const char* override_text;
  } ranges[] = {{92, "Output   0% (10.0V) at", "Output 100% (0.0V) at", 25.0, "25.0% (7.5V)"},
                {93, "Output   0% (0.0V) at", "Output 100% (5.0V) at", 50.0, "50.0% (2.5V)"},
                {91, "Output   0% (0.0V) at", "Output 100% (10.0V) at", 50.0, "50.0% (5.0V)"}};
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.type);
    Db_putval(r.type, anlg_value_type, BPINDEX, out);
    Line_record label = Line(mis_vo_si_lo_limit, 0, 512, mis_vo_si_control_point, 0);
    Scr_label_function(LB_Label_output_limit)(&label);
    EXPECT_STREQ(label.format_text, r.low);
    label.over = 1;
    Scr_label_function(LB_Label_output_limit)(&label);
    EXPECT_STREQ(label.format_text, r.high);
    Db_putfval(r.percent, mis_vo_digi_override_vdc, 1);
    EXPECT_STREQ(Value(VF_Line_override_output, Line(mis_vo_digi_override_vdc)).format_text, r.override_text);
  }

  // The failsafe of the work list's output point: the predefined value in percent, stored in tenths,
  // written only with failsafe type "Predefined value".
  Db_putval(out, list_bpindex, 1);
  Db_putval(2, anlg_ao_predef_type, BPINDEX, out);
  Enter(EF_Line_put_failsafe, Line(anlg_ao_predef_value, 20));
  EXPECT_EQ(Db_getval(anlg_ao_predef_value, BPINDEX, out), 0);
  Enter(EF_Line_put_failsafe, Line(anlg_ao_predef_type, 3));
  Enter(EF_Line_put_failsafe, Line(anlg_ao_predef_value, 20));
  EXPECT_EQ(Db_getval(anlg_ao_predef_value, BPINDEX, out), 200);
  Db_putval(205, anlg_ao_predef_value, BPINDEX, out);
  Line_record shown = Value(VF_Line_failsafe_value, Line(anlg_ao_predef_value));
  EXPECT_EQ(shown.ival, 20);
  EXPECT_STREQ(shown.units, "%");
}

TEST_F(XscrPoints, GenericNodeInputsWriteTheirPoints) {
  Free_points();
  constexpr int node = 4;
  const int si = Point(mis_si, 1), oi = Point(mis_oi, 1);
  Db_putval(si, octl_generic_si_bdpt, node, 2);
  Db_putval(oi, octl_generic_oi_bdpt, node, 3);
  ctx[DK_OCTL] = node;
  ctx[DK_BPIDX] = node;
  struct Case {
    int item;
    int32_t code;
  } types[] = {{0, 24}, {1, 1}, {2, 6}, {5, 43}, {7, 23}, {9, 24}};
  for (const Case& c : types) {
    Enter(EF_Line_put_node_sensor_type, Line(anlg_value_type, c.item, 256, 0, 2));
    EXPECT_EQ(Db_getval(anlg_value_type, BPINDEX, si), c.code) << c.item;
  }
  Enter(EF_Line_put_node_digital_type, Line(digi_value_type, 12, 256, 0, 3));
  EXPECT_EQ(Db_getval(digi_value_type, BPINDEX, oi), 12);
  Line_record name = Line(anlg_name, 0, 0, 0, 2);
  std::strcpy(name.value, "Supply");
  Enter(EF_Line_put_node_sensor_name, name);
  char text[32] = "";
  Db_gets(text, anlg_name, BPINDEX, si);
  EXPECT_STREQ(text, "Supply");
  // An input without a point writes nothing.
  Enter(EF_Line_put_node_sensor_type, Line(anlg_value_type, 1, 256, 0, 5));
}
}  // namespace
