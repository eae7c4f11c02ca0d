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
