// Configuration-screen request context: the code conversions, the configuration type, the point
// kind by selection screen and line, the objects and screen chosen by each field kind on a small
// configured site, the group lists of networked controllers and the names of their lines.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Database/DB-IMAGE.h"
#include "Database/DB74-DEF.h"
#include "devices/DEVICES.h"
#include "kernel/KERN-TASK.h"
#include "xml_fixture.h"

namespace {

constexpr int K_NODETYPE = 32, K_GROUP = 105, K_ARG1 = 124, K_ARG2 = 125, K_ARG3 = 126, K_BPIDX = 197,
              K_INDEX = 337, K_TABLEADDRESS = 338, K_CONFIGURETYPE = 339, K_COMBO = 341, K_ISCONFIGURE = 343,
              K_OLD_CFGTYPE = 345, K_PARENTPNUM = 361, K_PARENTBNUM = 362, K_PARENTGROUP = 363,
              K_PARENTLISTINDEX = 364, K_USEPARENT = 365, K_STYPE = 369;

class XscrContext : public XmlDbTest {
 protected:
  void SetUp() override {
    XmlDbTest::SetUp();
    Db_clear(1, nullptr);
    Rebuild_bdpt_tables();
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    std::memset(&Xml_screen_state, 0, sizeof Xml_screen_state);
    slots = std::make_unique<Xml_slots>();
    Xml_clear_all_slots(slots.get());
  }
  void TearDown() override {
    for (int s = 0; s < DEV_SLOTS; ++s) Clear_device_slot(s);
    XmlDbTest::TearDown();
  }
  void Set(int id, long v) { Set(id, std::to_string(v)); }
  void Set(int id, const std::string& v) {
    slots->slot[id].set = 1;
    std::snprintf(slots->slot[id].val, sizeof slots->slot[id].val, "%s", v.c_str());
  }
  // A request line: point kind n (above 16: the indexes come as arguments), field kind f, table.
  void Line(int n, int f, uint32_t table, int line = 0, int h = 0, int l = 0, int m = 0, int configure = 0) {
    Xml_clear_all_slots(slots.get());
    Set(K_NODETYPE, n);
    Set(K_COMBO, f);
    if (table) Set(K_TABLEADDRESS, std::to_string(table));
    Set(K_INDEX, line);
    Set(K_ARG1, h);
    Set(K_ARG2, l);
    Set(K_ARG3, m);
    Set(K_ISCONFIGURE, configure);
  }
  static int32_t Dim(int kind) { return Xml_screen_state.dim[kind]; }
  static uint32_t Plain(int s) { return Scr_handle(s, 0); }

  // Rack 1 holds group 1 (condenser style 2, single-group rack), rack 2 group 2 (networked pack
  // controller), rack 3 group 3 (plain rack, condenser style 3). Circuit 2 of group 1 is of case
  // controllers; HVAC unit 2 is networked; meter 3 is a networked generic meter; leak detector 2
  // is zoned.
  void Site() {
    for (int rk = 1; rk <= 3; ++rk) ASSERT_LE(Gl_putval(1, refr_num_of_sctn_grps_per_rack, rk), AOKDON);
    ASSERT_LE(Gl_putval(1, refr_type_of_rack, 1), AOKDON);
    ASSERT_LE(Gl_putval(2, refr_type_of_rack, 2), AOKDON);
    ASSERT_LE(Gl_putval(0, refr_type_of_rack, 3), AOKDON);
    ASSERT_LE(Gl_putval(2, rfcd_cond_style, 1), AOKDON);
    ASSERT_LE(Gl_putval(3, rfcd_cond_style, 3), AOKDON);
    ASSERT_LE(Gl_putval(6, rfct_type, 1, 2), AOKDON);
    ASSERT_LE(Gl_putval(7, hvac_cntl_mthd, 2), AOKDON);
    ASSERT_LE(Gl_putval(5, emon_is_an_emon, 3), AOKDON);
    ASSERT_LE(Gl_putval(1, glob_leak_type, 2), AOKDON);
    ASSERT_EQ(Db_getval(refr_type_of_rack, 2), 2);
    ASSERT_EQ(Db_getval(rfcd_cond_style, 1), 2);
    ASSERT_EQ(Db_getval(rfcd_cond_style, 3), 3);
    ASSERT_EQ(Db_getval(rfct_type, 1, 2), 6);
    ASSERT_EQ(Db_getval(hvac_cntl_mthd, 2), 7);
    ASSERT_EQ(Db_getval(glob_leak_type, 2), 1);
    for (int r = 1; r <= 3; ++r) ASSERT_EQ(Rack_of_sctn_grp(r), r) << r;
    // Controller references: the pack controller of group 2 (its node described by slot 1) and the
    // generic meter's node (slot 2).
    if (Db_getval(rfgn_pack, 2) == 0) { ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, rfgn_pack, 2)); }
    ASSERT_EQ(AOK, Db_putval(BP_ALLOCATE, emgn_addr, 3));
    pack_node = Db_getval(rfgn_pack, 2);
    meter_node = Db_getval(emgn_addr, 3);
    ASSERT_GT(pack_node, 0);
    ASSERT_GT(meter_node, 0);
    ASSERT_NE(pack_node, meter_node);
    Db_raw_put(Db_pidx(octl_generic_file_idx), pack_node - 1, 1);
    Db_raw_put(Db_pidx(octl_generic_file_idx), meter_node - 1, 2);
  }
  // Stand-ins in the case tables for the nodes the site allocated.
  static constexpr int32_t Pack_node = -100, Meter_node = -101;
  int32_t Resolve(int32_t v) const { return v == Pack_node ? pack_node : v == Meter_node ? meter_node : v; }
  int32_t pack_node = 0, meter_node = 0;
  // Slot 0: an installed pack controller with four groups, the third hidden.
  static void Pack_slot(int groups = 4) {
    Device_slot& d = dev_slots[0];
    d.installed = 1;
    d.category = 2;
    d.num_group = uint16_t(groups);
    const char* names[4] = {"Suction", "Condenser", "Hidden", "Service"};
    for (int g = 0; g < DEV_GROUPS; ++g) {
      std::string t = g < 4 ? names[g] : "Group " + std::to_string(g + 1);
      std::snprintf(d.dev.group_text[g], 31, "%s", t.c_str());
      std::snprintf(d.user.group_text[g], 31, "%s", t.c_str());
    }
    d.group_data[2] = 1;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> v;
    for (int i = 0; i < Xml_screen_state.list_count; ++i) v.emplace_back(Xml_screen_state.group_name[i]);
    return v;
  }
  std::unique_ptr<Xml_slots> slots;
};

TEST_F(XscrContext, CodeConversionsAndFieldKinds) {
  EXPECT_EQ(Code_20_to_ff(20), 0xFF);
  EXPECT_EQ(Code_20_to_ff(21), 21);
  EXPECT_EQ(Code_ff_to_20(0xFF), 20);
  EXPECT_EQ(Code_ff_to_20(20), 20);
  const int kinds[][2] = {{1, 1},  {2, 2},   {3, 4},   {4, 5},   {5, 6},   {6, 0},   {7, 7},  {8, 8},
                          {9, 9},  {10, 0},  {11, 10}, {12, 13}, {13, 14}, {18, 24}, {21, 26}, {23, 26},
                          {24, 0}, {0, 0}};
  for (const auto& k : kinds) EXPECT_EQ(Screen_field_kind(k[0], Plain(SCR_RACK)), k[1]) << k[0];
  EXPECT_EQ(Dim(DK_CSCFG), 0);
  // The group selection edits its selection types as kind 3 with CSCFG 2; other types keep theirs.
  EXPECT_EQ(Screen_field_kind(18, Plain(SCR_GROUP_SELECT)), 3);
  EXPECT_EQ(Dim(DK_CSCFG), 2);
  EXPECT_EQ(Screen_field_kind(9, Plain(SCR_GROUP_SELECT)), 9);

  int kind = 1, code = 0;
  Screen_status_fix(Scr_alarm_state_field, 2, &kind, &code);
  EXPECT_EQ(kind, 7);
  EXPECT_EQ(code, 7);
  kind = 1;
  Screen_status_fix(Scr_alarm_state_field + 1, 2, &kind, &code);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(code, 2);
}

TEST_F(XscrContext, ConfigureTypeFfTakesOldCfgtype) {
  struct Case {
    int configuretype, old;
    int32_t cscfg;
  } cases[] = {{0xFF, 7, 7}, {0xFF, 0xFF, 20}, {5, 7, 5}, {0xFF, 20, 20}};
  for (const Case& c : cases) {
    Xml_clear_all_slots(slots.get());
    Set(K_CONFIGURETYPE, c.configuretype);
    Set(K_OLD_CFGTYPE, c.old);
    Xml_read_configuretype(slots.get());
    EXPECT_EQ(Dim(DK_CSCFG), c.cscfg) << c.configuretype << " " << c.old;
  }
  // Kind 2 of the group selection screen becomes the selection kind 2 with field kind 3.
  Xml_clear_all_slots(slots.get());
  Set(K_CONFIGURETYPE, 4);
  Set(K_TABLEADDRESS, std::to_string(Plain(SCR_GROUP_SELECT)));
  Xml_read_configuretype(slots.get());
  EXPECT_EQ(Dim(DK_CSCFG), 2);
}

TEST_F(XscrContext, PointKindBySelectionScreenAndLine) {
  struct Case {
    int screen, line;
    int32_t ntype;
  } cases[] = {
      {SCR_GROUP_SELECT, 0, 16}, {SCR_GROUP_SELECT, 1, 1},  {SCR_GROUP_SELECT, 3, 0},   {SCR_GROUP_SELECT, 4, 3},
      {SCR_GROUP_SELECT, 5, 9},  {SCR_DEVICE, 0, 0xFF},     {SCR_DEVICE, 1, 16},        {SCR_DEVICE, 6, 8},
      {SCR_DEVICE, 7, 7},        {SCR_DEVICE, 8, 0xFF},     {SCR_DEVICE, 9, 9},         {SCR_DEVICE_USER, 2, 1},
      {SCR_DEVICE_USER, 5, 3},   {SCR_ALARM_ROUTE, 0, 6},   {SCR_ALARM_ROUTE, 1, 0xFF}, {SCR_ALARM_ROUTE, 2, 9},
      {SCR_RACK, 0, 9},
  };
  for (const Case& c : cases) {
    Line(9, 0, Plain(c.screen), c.line);
    Xml_set_list_context(slots.get());
    EXPECT_EQ(Dim(DK_NTYPE), c.ntype) << int(c.screen) << " line " << c.line;
    EXPECT_EQ(Xml_screen_state.user_view, c.screen == SCR_DEVICE_USER ? 1 : 0);
  }
}

TEST_F(XscrContext, LineIndexesFromThePointTables) {
  ASSERT_EQ(AOK, Db_putval(4, boot_octl_dim1, BPINDEX, 6));
  ASSERT_EQ(AOK, Db_putval(2, boot_octl_dim2, BPINDEX, 6));
  ASSERT_EQ(AOK, Db_putval(3, boot_octl_dim3, BPINDEX, 6));
  ASSERT_EQ(AOK, Db_putval(11, boot_anlg_dim1, BPINDEX, 6));
  ASSERT_EQ(AOK, Db_putval(12, boot_digi_dim1, BPINDEX, 6));
  struct Case {
    int n;
    int32_t sg, ct, ca;
  } cases[] = {{16, 4, 2, 3}, {4, 4, 2, 3}, {2, 11, 0, 0}, {1, 12, 0, 0}, {17, 7, 8, 9}};
  for (const Case& c : cases) {
    Xml_clear_screen_state();
    Line(c.n, 4, 0, 0, 7, 8, 9);
    Set(K_BPIDX, 5);
    Xml_set_list_context(slots.get());
    EXPECT_EQ(Dim(DK_SG), c.sg) << c.n;
    EXPECT_EQ(Dim(DK_CT), c.ct) << c.n;
    EXPECT_EQ(Dim(DK_CA), c.ca) << c.n;
    EXPECT_EQ(Dim(DK_BPIDX), 6) << c.n;
  }
}

TEST_F(XscrContext, FieldKindsSetObjectsAndChooseScreens) {
  Site();
  Pack_slot();
  constexpr int none = -1;
  struct Slot {
    int kind;
    int32_t value;
  };
  struct Case {
    int f, n, h, l, m, configure;
    int screen;  // none: no screen chosen
    std::vector<Slot> want;
    int count;
  } cases[] = {
      {1, 17, 1, 0, 0, 0, SCR_COND_2, {{DK_SG, 1}, {DK_RK, 1}}, 0},
      {1, 17, 3, 0, 0, 1, SCR_COND_3, {{DK_SG, 3}, {DK_RK, 3}}, 0},
      {1, 17, 2, 0, 0, 0, SCR_COND, {{DK_SG, 2}, {DK_RK, 2}}, 0},
      {2, 17, 1, 0, 0, 1, SCR_RACK_SINGLE, {{DK_SG, 1}, {DK_RK, 1}}, 0},
      {3, 17, 2, 0, 0, 0, SCR_PACK_CTRL, {{DK_SG, 2}, {DK_RK, 2}, {DK_OCTL, Pack_node}}, 4},
      {2, 17, 3, 0, 0, 0, SCR_RACK, {{DK_SG, 3}, {DK_RK, 3}}, 0},
      {4, 17, 1, 2, 1, 0, SCR_CASE_CTRL, {{DK_SG, 1}, {DK_CT, 2}, {DK_CA, 1}, {DK_RK, 1}}, 0},
      {5, 17, 1, 1, 1, 1, SCR_CIRCUIT, {{DK_SG, 1}, {DK_CT, 1}, {DK_CA, 1}, {DK_RK, 1}}, 0},
      {6, 17, 2, 0, 0, 0, SCR_HVAC_NET, {{DK_AH, 2}}, 0},
      {6, 17, 1, 0, 0, 0, SCR_HVAC, {{DK_AH, 1}}, 0},
      {7, 17, 4, 0, 0, 0, none, {{DK_LZ, 4}}, 0},
      {8, 17, 9, 0, 0, 0, none, {{DK_GSP, 9}}, 0},
      {9, 17, 3, 0, 0, 0, none, {{DK_EM, 3}, {DK_OCTL, Meter_node}}, 0},
      {10, 7, 0, 0, 0, 0, none, {{DK_LP, 0}, {DK_CH, 0}}, 0},
      {10, 17, 2, 0, 0, 0, none, {{DK_CH, 2}, {DK_LP, 0}}, 0},
      {11, 17, 12, 0, 0, 0, none, {{DK_OCTL, 12}}, 0},
      {12, 17, 2, 3, 1, 0, none, {{DK_AH, 2}, {DK_SG, 2}, {DK_CT, 3}, {DK_CA, 1}, {DK_RFDRV, 3}, {DK_RK, 2}}, 0},
      {13, 17, 2, 0, 0, 0, SCR_LEAK_ZONED, {{DK_LEAK, 2}, {DK_ZONE, 1}}, 0},
      {13, 17, 1, 0, 0, 1, SCR_LEAK, {{DK_LEAK, 1}, {DK_ZONE, 0}}, 0},
      {14, 17, 5, 0, 0, 0, none, {{DK_CALPT, 5}}, 0},
      {15, 0, 0, 0, 0, 0, SCR_MISC_INPUT, {}, 0},
      {16, 1, 0, 0, 0, 0, SCR_MISC_RELAY, {}, 0},
      {17, 2, 0, 0, 0, 0, SCR_MISC_SENSOR, {}, 0},
      {18, 3, 0, 0, 0, 0, SCR_MISC_VAR_OUT, {}, 0},
      {19, 17, 0, 0, 0, 0, none, {{DK_BPIDX, 5}}, 0},
      {23, 2, 0, 0, 0, 0, SCR_MISC_SENSOR, {{DK_MISRO, 1}, {DK_MISVO, 1}, {DK_MISOI, 1}, {DK_MISSI, 1}}, 0},
      {24, 17, 3, 2, 0, 0, SCR_DRIVE, {{DK_SG, 3}, {DK_RFDRV, 2}, {DK_RK, 3}}, 0},
      {25, 6, 0, 0, 0, 0, none, {{DK_NTYPE, 0}, {DK_MISSI, 1}, {DK_EM, 0}}, 0},
      {25, 17, 3, 0, 0, 0, none, {{DK_NTYPE, 3}, {DK_EM, 3}, {DK_OCTL, 0}, {DK_DFILE, 0}}, 0},
      {26, 17, 2, 0, 0, 0, SCR_PACK_CTRL, {{DK_SG, 2}, {DK_RK, 2}, {DK_OCTL, Pack_node}}, 4},
      {26, 17, 3, 0, 0, 0, none, {{DK_SG, 3}, {DK_RK, 3}}, 0},
      {27, 17, 2, 0, 0, 1, SCR_PACK_CTRL, {{DK_RK, 2}, {DK_SG, 2}, {DK_OCTL, Pack_node}}, 4},
      {28, 17, 2, 3, 0, 0, SCR_PACK_CTRL, {{DK_SG, 2}, {DK_CP, 3}, {DK_RK, 2}}, 4},
      {29, 17, 2, 0, 0, 0, none, {{DK_SG, 0}}, 0},
  };
  for (const Case& c : cases) {
    Xml_clear_screen_state();
    Xml_screen_state.list_count = 99;  // left over from an earlier request
    Line(c.n, c.f, 0, 0, c.h, c.l, c.m, c.configure);
    Set(K_BPIDX, 4);
    Xml_set_list_context(slots.get());
    std::string what = "f " + std::to_string(c.f) + " n " + std::to_string(c.n) + " h " + std::to_string(c.h);
    for (const Slot& s : c.want) EXPECT_EQ(Dim(s.kind), Resolve(s.value)) << what << " kind " << s.kind;
    if (c.screen == none) {
      EXPECT_EQ(Xml_screen_state.table_chosen, 0) << what;
    } else {
      EXPECT_EQ(Xml_screen_state.table_chosen, 1) << what;
      EXPECT_EQ(Xml_screen_state.chosen_table, Scr_handle(c.screen, c.configure)) << what;
    }
    EXPECT_EQ(Xml_screen_state.list_count, c.f <= 28 ? c.count : 99) << what;
  }
  // A meter line of the plain screen: the generic meter's node and its description slot.
  ASSERT_EQ(AOK, Db_putval(3, boot_octl_dim1, BPINDEX, 5));
  Xml_clear_screen_state();
  Line(6, 25, 0, 0, 3);
  Set(K_BPIDX, 4);
  Xml_set_list_context(slots.get());
  EXPECT_EQ(Dim(DK_OCTL), meter_node);
  EXPECT_EQ(Dim(DK_DFILE), 2);
}

TEST_F(XscrContext, ScreensAreNotChosenOnTheGroupSelection) {
  Site();
  Pack_slot();
  Line(17, 3, Plain(SCR_GROUP_SELECT), 7, 2);
  Xml_set_list_context(slots.get());
  EXPECT_EQ(Xml_screen_state.table_chosen, 0);
  EXPECT_EQ(Dim(DK_SG), 2);
  EXPECT_EQ(Xml_screen_state.list_count, 0);  // the selection screen has no group list
  // ... except the miscellaneous points' flag, which names the request's own screen.
  Line(17, 15, Plain(SCR_GROUP_SELECT), 7, 4);
  Xml_set_list_context(slots.get());
  EXPECT_EQ(Xml_screen_state.table_chosen, 1);
  EXPECT_EQ(Xml_screen_state.chosen_table, Plain(SCR_GROUP_SELECT));
  EXPECT_EQ(Dim(DK_MISOI), 4);
  // The configuration variant of a circuit screen keeps the pack group's screen and list untouched.
  Xml_screen_state.table_chosen = 0;
  Line(17, 2, Scr_handle(SCR_CIRCUIT, 1), 0, 2);
  Xml_set_list_context(slots.get());
  EXPECT_EQ(Xml_screen_state.table_chosen, 0);
  EXPECT_EQ(Xml_screen_state.list_count, 0);
  EXPECT_EQ(Dim(DK_RK), 2);
}

TEST_F(XscrContext, GroupListOfANetworkedPackController) {
  Site();
  Pack_slot();
  Line(17, 2, 0, 0, 2);
  Set(K_GROUP, 2);
  Xml_set_list_context(slots.get());
  ASSERT_EQ(Xml_screen_state.group_mode, 1);
  // Visible groups (the hidden third left out) and the line for the whole controller.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Suction", "Condenser", "Service", "Parameters"}));
  EXPECT_EQ(Xml_screen_state.list_cursor, 2);
  EXPECT_EQ(Xml_screen_state.group_number, 4);  // the group under the cursor: "Service"
  EXPECT_EQ(Dev_group_number(0, 3, 1), 4);
  EXPECT_EQ(Dev_group_number(0, 3, 0), 3);  // no mask: the hidden group counts
  EXPECT_EQ(Dev_group_number(0, 4, 1), 0);

  // A cursor at or past the list's end starts again at the first line.
  for (int group : {4, 9, -1}) {
    Line(17, 2, 0, 0, 2);
    Set(K_GROUP, group);
    Xml_set_list_context(slots.get());
    EXPECT_EQ(Xml_screen_state.list_cursor, 0) << group;
    EXPECT_EQ(Xml_screen_state.group_number, 1) << group;
  }

  // Field kind 12 with stype 3: the same list, one line less.
  Line(17, 12, 0, 0, 2);
  Set(K_STYPE, 3);
  Xml_set_list_context(slots.get());
  EXPECT_EQ(Xml_screen_state.list_count, 3);
  EXPECT_EQ(Xml_screen_state.table_chosen, 0);

  // A line of the devices screen that lists board points carries no group list.
  Line(17, 2, Plain(SCR_DEVICE), 3, 2);
  Xml_set_list_context(slots.get());
  EXPECT_EQ(Xml_screen_state.list_count, 0);
  Line(17, 2, Plain(SCR_DEVICE), 1, 2);
  Xml_set_list_context(slots.get());
  EXPECT_EQ(Xml_screen_state.list_count, 4);
}

TEST_F(XscrContext, SixteenGroupsCountTheLastOnlyInUserView) {
  Site();
  Pack_slot(16);
  Line(17, 2, Plain(SCR_DEVICE), 1, 2);
  Xml_set_list_context(slots.get());
  EXPECT_EQ(Xml_screen_state.list_count, 15);  // 14 visible of the first 15, plus one
  EXPECT_EQ(Names().back(), "Parameters");
  Line(17, 2, Plain(SCR_DEVICE_USER), 1, 2);
  Xml_set_list_context(slots.get());
  EXPECT_EQ(Xml_screen_state.list_count, 16);
  EXPECT_EQ(Names()[14], "Group 16");
  EXPECT_EQ(Names().back(), "User View");
}

TEST_F(XscrContext, ControllersWithoutGroupLists) {
  Site();
  Pack_slot();
  // A case-controller kind of slot (subcategory bit 1, not a pack controller) has no group list.
  dev_slots[0].category = 1;
  dev_slots[0].sub_category = 2;
  Line(17, 2, 0, 0, 2);
  Xml_set_list_context(slots.get());
  EXPECT_EQ(Xml_screen_state.list_count, 0);
  EXPECT_EQ(Xml_screen_state.group_mode, 0);
  dev_slots[0].sub_category = 0;
  Xml_set_list_context(slots.get());
  EXPECT_EQ(Xml_screen_state.list_count, 4);
  // No description installed in the slot.
  dev_slots[0].installed = 0;
  Xml_set_list_context(slots.get());
  EXPECT_EQ(Xml_screen_state.list_count, 0);
}

TEST_F(XscrContext, ListLineNamesWithoutAController) {
  Site();
  Pack_slot();
  char out[Scr_group_name_size];
  struct Case {
    uint8_t group_mode, user_view;
    int sg, pnum;
    const char* text;
  } cases[] = {
      {0, 0, 2, rfgn_addr, "Parameters"}, {0, 0, 2, hvgn_addr, "Parameters"}, {0, 0, 2, rfgn_drive, "Parameters"},
      {0, 0, 2, emgn_addr, "err1"},       {0, 1, 2, emgn_addr, "User View"},  {1, 0, 5, rfgn_pack, "err2"},
      {1, 0, 2, rfgn_pack, "Suction"},    {1, 0, 2, emon_addr, "err2"},
  };
  for (const Case& c : cases) {
    Xml_screen_state.group_mode = c.group_mode;
    Xml_screen_state.user_view = c.user_view;
    Xml_screen_state.dim[DK_SG] = c.sg;
    Dev_list_parm_name(out, c.pnum, 1, 0);
    EXPECT_STREQ(out, c.text) << c.pnum << " mode " << int(c.group_mode);
  }
  // A node without description slot; a slot that holds no installed description.
  Xml_screen_state.group_mode = 1;
  Xml_screen_state.user_view = 0;
  ASSERT_GT(Db_getval(rfgn_pack, 3), 0);
  Xml_screen_state.dim[DK_SG] = 3;
  Dev_list_parm_name(out, rfgn_pack, 1, 0);
  EXPECT_STREQ(out, "err3");
  dev_slots[0].installed = 0;
  Xml_screen_state.dim[DK_SG] = 2;
  Dev_list_parm_name(out, rfgn_pack, 1, 0);
  EXPECT_STREQ(out, "err3");
  // Unknown field kinds fill no names.
  std::strcpy(Xml_screen_state.group_name[0], "kept");
  Dev_group_names(rfgn_pack, 1, 1, 7);
  EXPECT_STREQ(Xml_screen_state.group_name[0], "kept");
}

TEST_F(XscrContext, ParentListContext) {
  struct Case {
    int pnum, bnum, line;
    int kind;
    int32_t value;
  } cases[] = {
      {513, 0, 6, DK_GSP, 2},
      {anlg_stat_runtime_today, 14, 0, DK_ANLG, 14},
      {digi_stat_last_off_time, 9, 0, DK_DIGI, 9},
      {cal_formula_desc, 12, 0, DK_CALPT, 12},
      {mis_si, 3, 0, DK_BPIDX, 3},
      {mis_si, 3, 0, DK_NTYPE, 2},
      {smgt_tqc_lon_address, 0, 4, DK_250, 4},
      {acfg_action_use, 0, 4, DK_AACMP, 1},
      {acfg_action_use, 0, 9, DK_AACMP, 11},
      {acfg_action_use, 0, 11, DK_AACMP, 21},
      {acfg_action_use, 0, 12, DK_AACMP, 13},
      {acfg_action_use, 0, 16, DK_AACMP, 17},
      {acfg_action_use, 0, 17, DK_AACMP, 20},
  };
  for (const Case& c : cases) {
    Xml_clear_screen_state();
    Xml_clear_all_slots(slots.get());
    Set(K_USEPARENT, 1);
    Set(K_PARENTPNUM, c.pnum);
    Set(K_PARENTBNUM, c.bnum);
    Set(K_PARENTLISTINDEX, c.line);
    Xml_read_configuretype(slots.get());
    EXPECT_EQ(Dim(c.kind), c.value) << c.pnum << " line " << c.line;
  }
  // The calculation of a formula's settings comes from calptindex; the parent's group is the cursor.
  Xml_clear_all_slots(slots.get());
  Set(K_USEPARENT, 1);
  Set(K_PARENTPNUM, cal_formula_style);
  Set(349, 33);
  Set(K_PARENTGROUP, 3);
  Xml_read_configuretype(slots.get());
  EXPECT_EQ(Dim(DK_CALPT), 33);
  EXPECT_EQ(Xml_screen_state.list_cursor, 3);
  // Without useparent nothing of the parent is read.
  Xml_clear_screen_state();
  Set(K_USEPARENT, 0);
  Xml_read_configuretype(slots.get());
  EXPECT_EQ(Dim(DK_CALPT), 0);
}

TEST_F(XscrContext, ClearTouchesOnlyTheListContext) {
  Xml_screen_state.dim[DK_SG] = 3;
  Xml_screen_state.dim[DK_ZR] = 4;
  Xml_screen_state.list_count = 5;
  Xml_clear_screen_state();
  EXPECT_EQ(Dim(DK_SG), 0);
  EXPECT_EQ(Dim(DK_ZR), 0);
  EXPECT_EQ(Xml_screen_state.list_count, 5);
  // The list context is what the database reads through DIMLIST.
  ASSERT_EQ(AOK, Db_putval(7, hvac_cntl_mthd, 2));
  Xml_screen_state.dim[DK_AH] = 2;
  EXPECT_EQ(Db_getval(hvac_cntl_mthd, DIMLIST, Xml_screen_state.dim), 7);
}

}  // namespace
