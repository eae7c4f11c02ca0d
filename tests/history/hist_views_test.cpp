// Service views of the values networked controllers last reported, and of the kernel's tasks.
#include <string>

#include "tests/history/hist_fixture.h"

namespace {
void Allocate(int kind, int n, int num) { Db_raw_put(Db_pidx(Bp_kind[kind].pnum[0]), n - 1, num); }
using View = char* (*)(char*, int, int);
std::string Show(View v, int n) {
  char text[2048];
  return v(text, sizeof text, n);
}
}  // namespace

TEST_F(HistTest, RooftopValuesWithAndWithoutAPoint) {
  uint8_t r[22] = {};
  auto w = [&](int at, int v) { r[at] = uint8_t(v), r[at + 1] = uint8_t(v >> 8); };
  w(0, 455);      // zone 1 humidity 45.5
  w(6, -12);      // zone 1 temperature -1.2
  r[16] = 0x21;   // fan stage 2, cool 1 stage 1
  r[20] = 0x32;   // input cool 1, HVAC state 3
  r[21] = 0x05;   // relays: fan, cool 1
  Db_puta(r, octl_rtc_current_value, BPINDEX, 4);
  // No rooftop point for controller 4: empty name, address and air handler 00, values shown.
  std::string t = Show(Dump_rtc_values, 4);
  EXPECT_EQ(t.substr(0, t.find('\n')), "Name:               address: 00   AH: 00");
  EXPECT_NE(t.find(" 1:ro_fan   =1      17:oi_fan   =0    \n"), std::string::npos);
  EXPECT_NE(t.find(" 3:ro_cool1 =1      19:oi_3     =0    \n"), std::string::npos);
  EXPECT_NE(t.find(" 5:ro_cool3 =0      21:st_hvac  =3    \n"), std::string::npos);
  EXPECT_NE(t.find(" 9:zone1_hum=45.5   25:st.cool3 =0    \n"), std::string::npos);
  EXPECT_NE(t.find("12:zone1_tmp=-1.2   28:st.heat2 =0    \n"), std::string::npos);
  EXPECT_NE(t.find(" 6:ro_heat1 =0      22:st.fan   =2    \n"), std::string::npos);
  EXPECT_NE(t.find(" 7:ro_heat2 =0      23:st.cool1 =1    \n"), std::string::npos);
  // With a rooftop point at node 9 bound to air handler 2.
  Allocate(5, 4, 9);
  Db_putval(2, octl_rtc_ah_num, BPINDEX, 4);
  Db_puts("Sales", hvac_unit_name, 2);
  t = Show(Dump_rtc_values, 4);
  EXPECT_EQ(t.substr(0, t.find('\n')), "Name: Sales         address: 09   AH: 02");
}

// The rooftop controller's second and third records and the case controller's record are read
// whole, low byte first: their last items show what the controller sent.
TEST_F(HistTest, WholeRecordsOfTheRooftopAndCaseControllers) {
  auto w = [](uint8_t* r, int at, int v) { r[at] = uint8_t(v), r[at + 1] = uint8_t(v >> 8); };
  uint8_t b[22] = {}, c[9] = {}, x[18] = {};
  w(b, 8, 205);    // hardware 2.05
  w(b, 10, 118);   // software 1.18
  w(b, 20, 725);   // cool target 3 72.5
  w(c, 6, -35);    // dew point -3.5
  c[8] = 1;        // fan locked out
  w(x, 0, -123);   // case temperature -12.3
  x[8] = 40;       // valve opening
  w(x, 16, 85);    // superheat reference 8.5
  Db_puta(b, octl_rtc_current_value2, BPINDEX, 4);
  Db_puta(c, octl_rtc_current_value3, BPINDEX, 4);
  Allocate(4, 6, 21);
  Db_puta(x, octl_16_current_value, BPINDEX, 6);
  std::string t = Show(Dump_rtc_values2, 4);
  EXPECT_NE(t.find(" 5: HW Version    = 2.05 \n"), std::string::npos) << t;
  EXPECT_NE(t.find(" 6: SW Version    = 1.18 \n"), std::string::npos) << t;
  EXPECT_NE(t.find("11: Cool Target 3 = 72.5 \n"), std::string::npos) << t;
  t = Show(Dump_rtc_values3, 4);
  EXPECT_NE(t.find("4: Dewpoint      = -3.5 \n"), std::string::npos) << t;
  EXPECT_NE(t.find("5: Fan Lockout   = 1    \n"), std::string::npos) << t;
  t = Show(Dump_case_node_values, 6);
  EXPECT_NE(t.find("01: Case Temp       = -12.3\n"), std::string::npos) << t;
  EXPECT_NE(t.find("06: Valve OD        = 40   \n"), std::string::npos) << t;
  EXPECT_NE(t.find("10: Superheat Ref   = 8.5  \n"), std::string::npos) << t;
}

// A rooftop controller's logged fields come from its three records, low byte first: zone 1
// humidity from the first, in enthalpy from the second, heat target 1 from the third.
TEST_F(HistTest, RooftopLoggedFieldsReadLowByteFirst) {
  auto w = [](uint8_t* r, int at, int v) { r[at] = uint8_t(v), r[at + 1] = uint8_t(v >> 8); };
  uint8_t a[22] = {}, b[22] = {}, c[9] = {};
  w(a, 0, 455);
  w(b, 12, -25);
  w(c, 0, 685);
  Db_puta(a, octl_rtc_current_value, BPINDEX, 4);
  Db_puta(b, octl_rtc_current_value2, BPINDEX, 4);
  Db_puta(c, octl_rtc_current_value3, BPINDEX, 4);
  Allocate(5, 4, 9);
  Db_putval(1, dbsy_node_status, 6, 9);   // the controller answers
  const struct {
    int field, pnum;
    int32_t value;
  } cases[] = {{9, octl_rtc_current_value, 455}, {21, octl_rtc_current_value2, -25}, {26, octl_rtc_current_value3, 685}};
  for (const auto& c : cases) {
    const int key[3] = {4, c.field, 0};
    Hist_write_ldp(1, 1400000000, 1, 5, 2, DT_F2DEGF, key, c.pnum);
    int32_t v = 0;
    int kind = 0, deadband = 0;
    Hist_point_value(&v, &kind, &deadband, 0);
    EXPECT_EQ(v, c.value) << c.field;
  }
}

// A rooftop controller's fields 21 to 25 are items 7 to 11 of its second record: the in and out
// enthalpy are logged as tenths, the three cool targets as temperatures in tenths.
TEST_F(HistTest, RooftopSecondRecordFieldsTakeTheirItemTypes) {
  const struct {
    int field, vtype;
  } cases[] = {{21, DT_FLOAT2}, {22, DT_FLOAT2}, {23, DT_F2DEGF}, {25, DT_F2DEGF}};
  for (const auto& c : cases) {
    ASSERT_EQ(Hist_set_datapoint(octl_rtc_current_value2, 5, 1, 4, c.field, 0, 1400000000, 0), 1) << c.field;
    int at = -1;
    for (int i = 0; i < 600; i++)
      if (Ldp_create(i) && Ldp_node(i) == 5 && Ldp_arg(i, 1) == c.field) at = i;
    ASSERT_GE(at, 0) << c.field;
    EXPECT_EQ(Hist_raw(hist_ldp_param_type, at), c.vtype) << c.field;
    EXPECT_EQ(Ldp_kind(at), 2) << c.field;
  }
}

TEST_F(HistTest, CaseControllerViews) {
  EXPECT_EQ(Show(Dump_case_node_values, 6), "Node Address: 000\nNode Type:    Not Applicable\n\n");
  Allocate(11, 6, 21);
  uint8_t r[53] = {};
  r[0] = 7;                           // version
  r[6] = 3;                           // case status
  r[8] = uint8_t(-25), r[9] = 0xff;   // case temperature -2.5
  r[26] = 75;                         // last defrost at 1:15
  Db_puta(r, octl_dm_current_value, BPINDEX, 6);
  const std::string t = Show(Dump_case_node_values, 6);
  EXPECT_EQ(t.substr(0, 47), "Node Address: 021\nNode Type:    Zirava Zavuru\n\n");
  EXPECT_NE(t.find("01: Case Temp      = -2.5 \n"), std::string::npos);
  EXPECT_NE(t.find("12: Case Stat = 3      16:Vv Cycl = 0  \n"), std::string::npos);
  EXPECT_NE(t.find("15: Ver No.   = 7  \n"), std::string::npos);
  EXPECT_NE(t.find("10: Last Defrost Time   = 1:15"), std::string::npos) << t;
  const std::string u = Show(Dump_dm_update, 6);
  EXPECT_NE(u.find("Node Address: 021\n"), std::string::npos);
  EXPECT_NE(u.find("14: Alarm Override = 0\n"), std::string::npos);
}

TEST_F(HistTest, TaskViewsAreCutToTheBuffer) {
  char text[40];
  Dump_task_list_view(text, sizeof text, 1);
  EXPECT_LT(std::string(text).size(), sizeof text);
  char big[2048];
  Dump_task_list_view(big, sizeof big, 1);
  EXPECT_NE(std::string(big).find(": DBIF"), std::string::npos);
}
